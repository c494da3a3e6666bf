/*
 * Moves stock from one warehouse to another by way of staging lines. Lines are collected in
 * DepoTransferList under the code of one opening, by card or by barcode. TDepoTransferi::Calistir
 * then turns each into two ledger rows, one out of the source and one into the target, that name
 * each other. A moved line is set Pasif instead of deleted, which is how a later run knows to
 * leave it out. Each line has its own transaction, so lines finished before a refusal or an error
 * stay moved, and the result carries their count.
 */
#include "stock/DepoTransferKurali.h"

#include "common/DBAyar.h"
#include "common/Kilit.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "stock/StokBakiyeSQL.h"
#include "stock/StokHareketKurali.h"

#include <QDateTime>
#include <QSet>
#include <QSqlQuery>
#include <QUuid>

using vn::db::Query;

namespace {

// Quantities are doubles: a remainder summed from fractions may fall a hair
// short of the quantity it equals.
constexpr double kDtkMiktarPayi = 1e-9;

const QString kDtkListeKolonlari = QStringLiteral(
    "TransferID, KaynakDepoID, HedefDepoID, StokID, StokAdi, Miktar, StokBirim, Pasif, Barkod, StokKoduTXT, "
    "DepoAdi, TransferFisNo, BFiyat, OturumKodu");

// The query comes back even when it failed; callers must test isActive() before reading from it.
QSqlQuery dtkSorgu(const TBaglam& b, const Query& q)
{
    return b.db().query(TFonkDB::MSSQLSorgu(q.sql, b.tur), q.paramMap());
}

// Takes the connection's last error, so it has to be called before another statement runs there.
TSonuc dtkVeriHatasi(const TBaglam& b, const Query& q)
{
    return TSonuc::Veri(b.db().lastError(), TFonkDB::MSSQLSorgu(q.sql, b.tur));
}

TSonuc dtkBaglantiYok()
{
    return TSonuc::Hatali(QStringLiteral("Veritabanı bağlantısı yok."), kDepoTransferBasligi);
}

}  // namespace

// A new UUID per opening keeps the lines of windows open at the same time apart; most statements
// on the staging table filter by it.
QString YeniTransferOturumu()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// ---------------------------------------------------------------- statements

Query TDepoTransferSQL::ListeSQL(const QString& p, const QString& oturum)
{
    Query q{QStringLiteral("Select ") + kDtkListeKolonlari + QStringLiteral(" From ") + p +
                QStringLiteral("DepoTransferList Where OturumKodu=:Oturum and Pasif=False Order By TransferID"),
            {}};
    return q.bind(QStringLiteral("Oturum"), oturum);
}

// Has no Pasif condition: the lines already moved go too.
Query TDepoTransferSQL::BosaltSQL(const QString& p, const QString& oturum)
{
    Query q{QStringLiteral("Delete From ") + p + QStringLiteral("DepoTransferList Where OturumKodu=:Oturum"), {}};
    return q.bind(QStringLiteral("Oturum"), oturum);
}

// A new line starts with quantity 1, written into the text; further scans raise it through
// MiktarArtirSQL.
Query TDepoTransferSQL::SatirEkleSQL(const QString& p, const QString& oturum, const TDepoTransferBaslik& baslik,
                                     const TDepoTransferKarti& kart)
{
    Query q{QStringLiteral("Insert Into ") + p +
                QStringLiteral("DepoTransferList (KaynakDepoID, HedefDepoID, StokID, StokAdi, Miktar, StokBirim, Pasif, "
                               "Barkod, StokKoduTXT, TransferFisNo, BFiyat, OturumKodu) Values (:Kaynak, :Hedef, :StokID, "
                               ":StokAdi, 1, :StokBirim, False, :Barkod, :StokKoduTXT, :FisNo, :BFiyat, :Oturum)"),
            {}};
    return q.bind(QStringLiteral("Kaynak"), baslik.KaynakDepoID)
        .bind(QStringLiteral("Hedef"), baslik.HedefDepoID)
        .bind(QStringLiteral("StokID"), kart.StokID)
        .bind(QStringLiteral("StokAdi"), kart.StokAdi)
        .bind(QStringLiteral("StokBirim"), kart.StokBirim)
        .bind(QStringLiteral("Barkod"), kart.Barkod)
        .bind(QStringLiteral("StokKoduTXT"), kart.StokKoduTXT)
        .bind(QStringLiteral("FisNo"), baslik.TransferFisNo)
        .bind(QStringLiteral("BFiyat"), kart.BFiyat)
        .bind(QStringLiteral("Oturum"), oturum);
}

// The database adds the 1 to its own value, so no quantity read earlier can overwrite a newer one.
Query TDepoTransferSQL::MiktarArtirSQL(const QString& p, const QString& oturum, int transferID)
{
    Query q{QStringLiteral("Update ") + p +
                QStringLiteral("DepoTransferList Set Miktar=Miktar+1 Where TransferID=:ID and OturumKodu=:Oturum"),
            {}};
    return q.bind(QStringLiteral("ID"), transferID).bind(QStringLiteral("Oturum"), oturum);
}

Query TDepoTransferSQL::SatirSilSQL(const QString& p, const QString& oturum, int transferID)
{
    Query q{QStringLiteral("Delete From ") + p +
                QStringLiteral("DepoTransferList Where TransferID=:ID and OturumKodu=:Oturum"),
            {}};
    return q.bind(QStringLiteral("ID"), transferID).bind(QStringLiteral("Oturum"), oturum);
}

// Pasif=False makes the affected count an answer: 1 for a line still waiting, 0 for one moved or
// removed before. Calistir relies on that difference.
Query TDepoTransferSQL::PasifSQL(const QString& p, const QString& oturum, int transferID)
{
    Query q{QStringLiteral("Update ") + p +
                QStringLiteral("DepoTransferList Set Pasif=True Where TransferID=:ID and OturumKodu=:Oturum and "
                               "Pasif=False"),
            {}};
    return q.bind(QStringLiteral("ID"), transferID).bind(QStringLiteral("Oturum"), oturum);
}

// Unlike the search among the lines, the whole barcode must match here. If several live cards
// share it, the lowest StokID wins. The text of StokBakiyeSQL stands first in the column list,
// with the comma following it.
Query TDepoTransferSQL::BarkodKartSQL(int tur, const QString& p, const QString& barkod)
{
    Query q{QStringLiteral("Select Top 1 ") + TStokBakiyeSQL::StokBakiyeSQL(tur, p) +
                QStringLiteral(", StokID, StokKoduTXT, Barkod, StokAdi, StokBirim From ") + p +
                QStringLiteral("StokKart Where Barkod=:Barkod and Silindi=False Order By StokID"),
            {}};
    return q.bind(QStringLiteral("Barkod"), barkod);
}

// Gives one row even without movements, with null sums that are read as 0. KilitIpucu's text
// stands directly after the table name and has to fit there.
Query TDepoTransferSQL::MiktarSQL(int tur, const QString& p, int depoID, int stokID)
{
    Query q{QStringLiteral("Select Sum(GirenStokMik) as TopGiren, Sum(CikanStokMik) as TopCikan, "
                           "Sum(GirenStokMik-CikanStokMik) as TopKalan From ") +
                p + QStringLiteral("CariHareket") + KilitIpucu(tur) +
                QStringLiteral(" Where StokID>0 and StokID=:StokID and HareketTurKodu<100 and Silindi=False and "
                               "DepoID>0 and DepoID=:DepoID"),
            {}};
    return q.bind(QStringLiteral("StokID"), stokID).bind(QStringLiteral("DepoID"), depoID);
}

// Returns two rows only for two different live warehouses; the same id given twice yields one.
Query TDepoTransferSQL::CanliDepolarSQL(const QString& p, int kaynakDepoID, int hedefDepoID)
{
    Query q{QStringLiteral("Select DepoID, DepoAdi From ") + p +
                QStringLiteral("DepoTanim Where (DepoID=:Kaynak or DepoID=:Hedef) and Silindi=False"),
            {}};
    return q.bind(QStringLiteral("Kaynak"), kaynakDepoID).bind(QStringLiteral("Hedef"), hedefDepoID);
}

// No row is expected: the run needs the columns of an empty dataset to append to, without loading
// the ledger.
Query TDepoTransferSQL::BosHareketSQL(const QString& p)
{
    return {QStringLiteral("Select * From ") + p + QStringLiteral("CariHareket Where CariHareketID=0"), {}};
}

// Sets one direction of the link. The run needs it for the outgoing row, whose partner has no id
// yet when that row is written.
Query TDepoTransferSQL::KarsiBaglaSQL(const QString& p, int cariHareketID, int karsiID)
{
    Query q{QStringLiteral("Update ") + p +
                QStringLiteral("CariHareket Set TransferKarsiHareketID=:Karsi Where CariHareketID=:ID"),
            {}};
    return q.bind(QStringLiteral("Karsi"), karsiID).bind(QStringLiteral("ID"), cariHareketID);
}

// ---------------------------------------------------------------- the staging lines

TSonuc DepoTransferYetkisi(const TBaglam& b)
{
    if (KullaniciYetkisi(b, QStringLiteral("ScrYetkiDepoTransfer")).deger == QLatin1String("SALTOKUNUR"))
        return TSonuc::Reddet(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
    return TSonuc::Basarili();
}

TSonuc DepoTransferBosalt(const TBaglam& b, const QString& oturum)
{
    if (!b.baglanti)
        return dtkBaglantiYok();
    const Query q = TDepoTransferSQL::BosaltSQL(b.onEk, oturum);
    return TFonkDB::Calistir(b, q.sql, q.paramMap());
}

// Lines already moved are left out by ListeSQL. The line's own warehouse ids are not read: a run
// uses those of its TDepoTransferi.
TDegerSonuc<QList<TDepoTransferSatiri>> DepoTransferSatirlari(const TBaglam& b, const QString& oturum)
{
    if (!b.baglanti)
        return dtkBaglantiYok();
    const Query q = TDepoTransferSQL::ListeSQL(b.onEk, oturum);
    QSqlQuery s = dtkSorgu(b, q);
    if (!s.isActive())
        return dtkVeriHatasi(b, q);
    QList<TDepoTransferSatiri> l;
    while (s.next()) {
        TDepoTransferSatiri t;
        t.TransferID = s.value(QStringLiteral("TransferID")).toInt();
        t.StokID = s.value(QStringLiteral("StokID")).toInt();
        t.StokAdi = s.value(QStringLiteral("StokAdi")).toString();
        t.StokBirim = s.value(QStringLiteral("StokBirim")).toString();
        t.Miktar = s.value(QStringLiteral("Miktar")).toDouble();
        t.BFiyat = s.value(QStringLiteral("BFiyat")).toDouble();
        l << t;
    }
    return l;
}

TDegerSonuc<int> DepoTransferKartEkle(const TBaglam& b, const QString& oturum, const TDepoTransferBaslik& baslik,
                                      const TDepoTransferKarti& kart)
{
    if (!b.baglanti)
        return dtkBaglantiYok();
    const Query q = TDepoTransferSQL::SatirEkleSQL(b.onEk, oturum, baslik, kart);
    if (!b.db().exec(TFonkDB::MSSQLSorgu(q.sql, b.tur), q.paramMap()))
        return dtkVeriHatasi(b, q);
    // The id must be asked for right after the insert, before another one on this connection
    // replaces it.
    return b.db().lastInsertId().toInt();
}

// Tries the opening's lines first, then the cards. The outcome is a raised line, a new line, or
// the result as constructed when the barcode is empty or unknown; an unknown barcode is not an
// error.
TDegerSonuc<TBarkodEklendi> DepoTransferBarkod(const TBaglam& b, const QString& oturum, const QString& barkod,
                                               const TDepoTransferBaslik& baslik)
{
    if (!b.baglanti)
        return dtkBaglantiYok();
    TBarkodEklendi e;
    // An empty text is a prefix of any filled barcode, so without this return it would raise the
    // first such line.
    if (barkod.isEmpty())
        return e;
    // A line of the opening whose barcode begins with the text: compared here,
    // so that no typed character acts as a wildcard.
    const Query lq = TDepoTransferSQL::ListeSQL(b.onEk, oturum);
    QSqlQuery l = dtkSorgu(b, lq);
    if (!l.isActive())
        return dtkVeriHatasi(b, lq);
    while (l.next()) {
        // With a line whose barcode is 12345, typing "123" raises that line. The lowest TransferID
        // wins when several match, as the list is ordered by it.
        if (l.value(QStringLiteral("Barkod")).toString().startsWith(barkod, Qt::CaseInsensitive)) {
            e.TransferID = l.value(QStringLiteral("TransferID")).toInt();
            break;
        }
    }
    // The loop may stop halfway through the result, so it is released before the update runs on
    // the same connection.
    l.finish();
    if (e.TransferID > 0) {
        const Query aq = TDepoTransferSQL::MiktarArtirSQL(b.onEk, oturum, e.TransferID);
        if (!b.db().exec(TFonkDB::MSSQLSorgu(aq.sql, b.tur), aq.paramMap()))
            return dtkVeriHatasi(b, aq);
        e.sonuc = TBarkodSonucu::Artirildi;
        return e;
    }
    const Query kq = TDepoTransferSQL::BarkodKartSQL(b.tur, b.onEk, barkod);
    QSqlQuery k = dtkSorgu(b, kq);
    if (!k.isActive())
        return dtkVeriHatasi(b, kq);
    if (!k.next())
        return e;
    TDepoTransferKarti kart;
    kart.StokID = k.value(QStringLiteral("StokID")).toInt();
    kart.StokKoduTXT = k.value(QStringLiteral("StokKoduTXT")).toString();
    kart.Barkod = k.value(QStringLiteral("Barkod")).toString();
    kart.StokAdi = k.value(QStringLiteral("StokAdi")).toString();
    kart.StokBirim = k.value(QStringLiteral("StokBirim")).toString();
    // This column is not named in BarkodKartSQL itself; it has to come from the text of
    // StokBakiyeSQL.
    kart.BFiyat = k.value(QStringLiteral("HSB_OrtBirimFiyatGirenKDVDahil")).toDouble();
    k.finish();
    const TDegerSonuc<int> id = DepoTransferKartEkle(b, oturum, baslik, kart);
    // The failure is reduced to its plain TSonuc, because the two results carry different value
    // types.
    if (!id)
        return TSonuc(id);
    e.sonuc = TBarkodSonucu::Eklendi;
    e.TransferID = id.deger;
    return e;
}

TSonuc DepoTransferSatirSil(const TBaglam& b, const QString& oturum, int transferID)
{
    if (!b.baglanti)
        return dtkBaglantiYok();
    const Query q = TDepoTransferSQL::SatirSilSQL(b.onEk, oturum, transferID);
    return TFonkDB::Calistir(b, q.sql, q.paramMap());
}

// ---------------------------------------------------------------- quantities

namespace {

// The sums of a stock in a warehouse on the context's connection; false on a
// failure (the connection tells why).
bool dtkMiktarOku(const TBaglam& b, int depoID, int stokID, TDepoMiktar* m)
{
    // *m is cleared only after the statement succeeded, so on false the caller's value is
    // unchanged.
    const Query q = TDepoTransferSQL::MiktarSQL(b.tur, b.onEk, depoID, stokID);
    QSqlQuery s = dtkSorgu(b, q);
    if (!s.isActive())
        return false;
    *m = {};
    if (s.next()) {
        m->TopGiren = s.value(0).toDouble();
        m->TopCikan = s.value(1).toDouble();
        m->TopKalan = s.value(2).toDouble();
    }
    return true;
}

}  // namespace

TDegerSonuc<TDepoMiktar> DepoStokMiktari(const TBaglam& b, int depoID, int stokID)
{
    if (!b.baglanti)
        return dtkBaglantiYok();
    TDepoMiktar m;
    // An id not chosen yet gives zeros without asking the database.
    if (depoID <= 0 || stokID <= 0)
        return m;
    // Building the statement again runs nothing, so the connection's error is still that of the
    // failed read.
    if (!dtkMiktarOku(b, depoID, stokID, &m))
        return dtkVeriHatasi(b, TDepoTransferSQL::MiktarSQL(b.tur, b.onEk, depoID, stokID));
    return m;
}

QString DepoTransferSorusu(const QString& kaynakAdi, const QString& hedefAdi, double miktar, const QString& stokAdi)
{
    return kaynakAdi + QStringLiteral(" adlı depodan ") + hedefAdi + QStringLiteral(" adlı depoya") + u'\n' +
           StokMiktarMetni(miktar) + QStringLiteral(" miktarında ") + stokAdi + QStringLiteral(" Stok aktarılacaktır.") +
           u'\n' + QStringLiteral("Aktarma İŞLEMİ GERÇEKLEŞTİRİLSİN Mİ? ");
}

// ---------------------------------------------------------------- the run

namespace {

// Read at the start of a run for the questions, and again within each line's transaction for the
// row texts.
struct DtkDepolar {
    QString kaynakAdi, hedefAdi;
    int canli = 0;  // how many of the two are live
};

bool dtkDepolariOku(const TBaglam& b, int kaynak, int hedef, DtkDepolar* d)
{
    const Query q = TDepoTransferSQL::CanliDepolarSQL(b.onEk, kaynak, hedef);
    QSqlQuery s = dtkSorgu(b, q);
    if (!s.isActive())
        return false;
    *d = {};
    while (s.next()) {
        const int id = s.value(0).toInt();
        // Two separate tests, not an else: with equal ids one row would fill both names.
        if (id == kaynak)
            d->kaynakAdi = s.value(1).toString();
        if (id == hedef)
            d->hedefAdi = s.value(1).toString();
        // Deleted warehouses are not in the result, so this count is what the run compares with 2.
        ++d->canli;
    }
    return true;
}

// One row of the transfer on the run's dataset, through the new-row values
// and the posting rule of the transfer window; its id, 0 on a failure.
int dtkSatirYaz(const TBaglam& b, vn::db::Dataset& ds, const TDepoTransferi& t, const TDepoTransferSatiri& s,
                bool cikis, const DtkDepolar& d, int karsiID, QString* hata)
{
    if (!ds.append()) {
        *hata = ds.lastError();
        return 0;
    }
    // The general new-row values go in first, so the transfer's own values below overwrite them
    // where they meet.
    YeniStokHareketDegerleri(ds, 0, nullptr, t.tarih);
    const auto yaz = [&ds](const char* alan, const QVariant& v) { ds.field(QLatin1String(alan)).setValue(v); };
    yaz("HareketTurAdi", QStringLiteral("TRANSFER"));
    yaz("EvrakNo", t.fisNo);
    yaz("DepoID", cikis ? t.kaynakDepoID : t.hedefDepoID);
    yaz("StokID", s.StokID);
    yaz("StokAdi", s.StokAdi);
    yaz("StokBirim", s.StokBirim);
    // 0 marks the row leaving the source and 1 the row entering the target, the codes the movement
    // list filters by. The quantity itself is positive in both.
    yaz("IslemKodu", cikis ? 0 : 1);
    yaz("Miktar", s.Miktar);
    yaz("BFiyat", s.BFiyat);
    yaz("KDVOran", 0);
    for (const char* a : {"IskOran1", "IskOran2", "IskOran3", "IskOran4", "IskOran5"})
        yaz(a, 0);
    yaz("KasaBankaAdi", QString());
    // Each row names the other warehouse: the outgoing one says where the goods went, the incoming
    // one where they came from.
    yaz("Aciklama", cikis ? d.hedefAdi + QStringLiteral(" İsimli Depoya Gönderildi")
                          : d.kaynakAdi + QStringLiteral(" İsimli Depodan Geldi. "));
    // 0 for the outgoing row, which is written first; the incoming row already gets the id of its
    // partner.
    yaz("TransferKarsiHareketID", karsiID);
    // The posting rule runs after the fields are filled and before post(). On a refusal the
    // appended record is cancelled, because the same dataset serves the next row.
    if (TSonuc r = StokHareketIsle(b, ds, TStokIsleSecenek::TransferVeExcel()); !r) {
        *hata = r.mesaj;
        ds.cancel();
        return 0;
    }
    if (!ds.post()) {
        *hata = ds.lastError();
        ds.cancel();
        return 0;
    }
    // Read after post(), once the row has been stored; the caller takes 0 or less as a failure.
    return ds.field(QStringLiteral("CariHareketID")).asInteger();
}

}  // namespace

// Checks first, then works line by line: skip lines already moved, test the quantity, ask, and
// write under a lock. The tests before the loop refuse the whole run with nothing written; those
// inside it can stop a run that has already moved lines.
TDegerSonuc<int> TDepoTransferi::Calistir(const TBaglam& b) const
{
    // A refusal keeps the count of lines moved so far, so that the caller can refresh its list
    // even when the run stopped early.
    const auto red = [](const QString& mesaj, int yazilan = 0) {
        return TDegerSonuc<int>(TSonuc::Reddet(mesaj), yazilan);
    };
    if (!b.baglanti)
        return dtkBaglantiYok();
    if (kaynakDepoID == hedefDepoID)
        return red(kDepoTransferAyniDepo);
    DtkDepolar depolar;
    if (!dtkDepolariOku(b, kaynakDepoID, hedefDepoID, &depolar))
        return dtkVeriHatasi(b, TDepoTransferSQL::CanliDepolarSQL(b.onEk, kaynakDepoID, hedefDepoID));
    if (depolar.canli < 2)
        return red(kDepoTransferDepoYok);
    if (satirlar.isEmpty())
        return red(kDepoTransferStokYok);
    // A separate pass before the loop, so that a last line without a card stops the run before the
    // first line is written.
    for (const TDepoTransferSatiri& s : satirlar)
        if (s.StokID < 1)
            return red(kDepoTransferStokYok);

    // The lines of the opening still waiting: one moved by an earlier run is
    // neither asked for nor written again.
    QSet<int> bekleyen;
    {
        const TDegerSonuc<QList<TDepoTransferSatiri>> l = DepoTransferSatirlari(b, oturum);
        if (!l)
            return TSonuc(l);
        for (const TDepoTransferSatiri& s : l.deger)
            bekleyen.insert(s.TransferID);
    }

    // Opened once and shared by the lines; each row is appended to it and posted.
    vn::db::Dataset ds(b.baglanti);
    ds.setQuery(TDepoTransferSQL::BosHareketSQL(b.onEk));
    if (TSonuc s = TFonkDB::Ac(b, ds); !s)
        return s;
    vn::db::Connection& c = b.db();
    int yazilan = 0;
    for (const TDepoTransferSatiri& s : satirlar) {
        // A line with TransferID 0 was never staged, so it cannot be looked up among the waiting
        // ones and is always taken.
        if (s.TransferID > 0 && !bekleyen.contains(s.TransferID))
            continue;
        if (s.Miktar < 1)
            return red(kDepoTransferBirdenAz, yazilan);
        // What remains after the lines before it: told before the question.
        TDepoMiktar m;
        // Lines finished earlier in this run are already in the sums. With 10 in stock and two
        // lines of 6 of one card, the first passes and leaves 4; the second is refused with the
        // value 1.
        if (!dtkMiktarOku(b, kaynakDepoID, s.StokID, &m))
            return {dtkVeriHatasi(b, TDepoTransferSQL::MiktarSQL(b.tur, b.onEk, kaynakDepoID, s.StokID)), yazilan};
        // The margin only absorbs rounding: a quantity of 3 passes against a remainder of
        // 2.9999999999 and is refused against 2.99.
        if (s.Miktar > m.TopKalan + kDtkMiktarPayi)
            return red(kDepoTransferFazla, yazilan);
        // Without a sor callback the lines are written unasked. A "no" skips just this line; it
        // stays waiting for a later run.
        if (sor && !sor(DepoTransferSorusu(depolar.kaynakAdi, depolar.hedefAdi, s.Miktar, s.StokAdi)))
            continue;

        // The line in one transaction, serialised per source and stock: the
        // remainder read again, both rows, the link both ways, the line moved.
        enum class Durum { Yazildi, Fazla, Tasinmis, DepoYok, Hata };
        // Starts as Hata, so a lock that fails before the body runs is reported as an error.
        Durum durum = Durum::Hata;
        QString mesaj, hata, sql;
        // The lock's name holds source and card, for example DepoTransfer_3_45. Two runs taking
        // the same card from the same warehouse could otherwise both see the full remainder and
        // together take out more than there is.
        const bool tamam = KilitliIslem(
            c, b.onEk + QStringLiteral("CariHareket"),
            QStringLiteral("DepoTransfer_%1_%2").arg(kaynakDepoID).arg(s.StokID),
            [&] {
                // Reset on entry, so that a repeated run of the body would not keep the outcome of
                // the one before.
                durum = Durum::Hata;
                mesaj.clear();
                // Read again because the question may have stood open for a while, and a warehouse
                // may have been deleted in that time.
                DtkDepolar simdi;
                if (!dtkDepolariOku(b, kaynakDepoID, hedefDepoID, &simdi)) {
                    mesaj = c.lastError();
                    return false;
                }
                if (simdi.canli < 2) {
                    durum = Durum::DepoYok;
                    return false;
                }
                TDepoMiktar k;
                if (!dtkMiktarOku(b, kaynakDepoID, s.StokID, &k)) {
                    mesaj = c.lastError();
                    return false;
                }
                // This is the test that counts; the one before the question only spares the user a
                // question that could not be carried out.
                if (s.Miktar > k.TopKalan + kDtkMiktarPayi) {
                    durum = Durum::Fazla;
                    return false;
                }
                // The order follows from the ids. The outgoing row gets, say, 501 and no partner,
                // the incoming row 502 with partner 501, and the update then gives 501 the partner
                // 502. The transfer delete needs both directions to recognise the twin.
                const int cikisID = dtkSatirYaz(b, ds, *this, s, true, simdi, 0, &mesaj);
                if (cikisID <= 0)
                    return false;
                const int girisID = dtkSatirYaz(b, ds, *this, s, false, simdi, cikisID, &mesaj);
                if (girisID <= 0)
                    return false;
                const Query bq = TDepoTransferSQL::KarsiBaglaSQL(b.onEk, cikisID, girisID);
                if (!c.exec(TFonkDB::MSSQLSorgu(bq.sql, b.tur), bq.paramMap())) {
                    mesaj = c.lastError();
                    return false;
                }
                if (s.TransferID > 0) {
                    const Query pq = TDepoTransferSQL::PasifSQL(b.onEk, oturum, s.TransferID);
                    // Run as a query and not with exec, because the affected count is needed
                    // below.
                    QSqlQuery p = dtkSorgu(b, pq);
                    if (!p.isActive()) {
                        mesaj = c.lastError();
                        return false;
                    }
                    // Moved by an earlier run: written once only.
                    if (p.numRowsAffected() != 1) {
                        // The two rows are already written at this point; returning false gives up
                        // the transaction, so they do not double the earlier move.
                        durum = Durum::Tasinmis;
                        return false;
                    }
                }
                durum = Durum::Yazildi;
                return true;
            },
            &hata, &sql);
        // Both conditions are needed: if the commit fails after the body has finished, durum is
        // Yazildi although nothing was kept.
        if (tamam && durum == Durum::Yazildi) {
            ++yazilan;
            continue;
        }
        // The continue inside the switch goes on with the next line of the run. Yazildi gets here
        // only when the body succeeded but KilitliIslem did not, and then shares the error return
        // below.
        switch (durum) {
        case Durum::Tasinmis:
            continue;
        case Durum::Fazla:
            return red(kDepoTransferFazla, yazilan);
        case Durum::DepoYok:
            return red(kDepoTransferDepoYok, yazilan);
        case Durum::Yazildi:
        case Durum::Hata:
            break;
        }
        // The body's own reason comes first; hata fills in when the failure arose outside it.
        return {TSonuc::Hatali(mesaj.isEmpty() ? hata : mesaj, kDepoTransferBasligi), yazilan};
    }
    // Reached when the lines were declined or already moved: no failure, but a message of its own,
    // since no stock has changed.
    if (yazilan == 0)
        return {TSonuc::Basarili(kDepoTransferYok), 0};
    return {TSonuc::Basarili(kDepoTransferBasarili), yazilan};
}
