/*
 * Holds the rules of the technical service form as SQL and dataset steps, with no window involved.
 * A new row is filled with its defaults, saved with its header, given line amounts by the posting
 * rule, and on closing gets the sum of those amounts; invoicing then copies the lines into new
 * rows of the same movement table. Statements run through small helpers that convert the text for
 * the database kind and turn a failure into a result object. Steps that must hold together run as
 * one callback inside a transaction, so a failure result returned from a step is what stops the
 * rest.
 */
#include "documents/TServisFormuKurali.h"

#include "common/DBAyar.h"
#include "core/Baglam.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/Numaralama.h"
#include "core/ProgramAyarlari.h"
#include "core/Yetki.h"
#include "documents/BelgeKurali.h"
#include "documents/FaturaKurali.h"
#include "documents/FaturalandirKurali.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>
#include <QStringList>

#include <functional>
#include <QStringList>

using vn::db::Dataset;
using vn::db::Query;

namespace {

QString tsfTablo(const QString& onEk)
{
    return onEk + QStringLiteral("TServisFormu");
}

// This table holds the service lines as well as the invoice rows that TServisFaturalandir writes,
// so a statement on it needs a condition on the kind of row as well as on the form.
QString tsfHareket(const QString& onEk)
{
    return onEk + QStringLiteral("CariHareket");
}

TSonuc tsfBaglantiYok()
{
    return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
}

// One value of a statement (invalid when no row).
TDegerSonuc<QVariant> tsfDeger(const TBaglam& b, const QString& metin, const QVariantMap& p)
{
    // The text is converted for the database kind b.tur before it runs, and an error result
    // carries the converted text rather than the one passed in.
    const QString sql = TFonkDB::MSSQLSorgu(metin, b.tur);
    QSqlQuery q = b.baglanti->query(sql, p);
    if (!q.isActive())
        return TSonuc::Veri(b.baglanti->lastError(), sql);
    // Two empty cases stay apart: no row leaves v invalid, while a row holding NULL gives a valid
    // but null value. TServisFormuSil relies on the first to notice a missing form,
    // TServisFormuKapat on the second for a sum over no lines.
    QVariant v;
    if (q.next())
        v = q.value(0);
    // Releases the result set before the connection runs its next statement; the value is already
    // in v.
    q.finish();
    return v;
}

// Success means the statement ran, not that it changed a row. An Update that matches nothing is
// fine here, and the save counts on that for a form that has no lines yet.
TSonuc tsfCalistir(const TBaglam& b, const QString& metin, const QVariantMap& p)
{
    const QString sql = TFonkDB::MSSQLSorgu(metin, b.tur);
    if (!b.baglanti->exec(sql, p))
        return TSonuc::Veri(b.baglanti->lastError(), sql);
    return TSonuc::Basarili();
}

// The steps in one transaction: the first failure rolls all back.
TSonuc tsfIslem(const TBaglam& b, const std::function<TSonuc()>& adimlar)
{
    vn::db::Transaction t(*b.baglanti);
    if (!t.ok())
        return TSonuc::Veri(b.baglanti->lastError(), QString());
    TSonuc s = adimlar();
    // The failing step's own result goes back to the caller, and leaving without commit() is what
    // undoes the steps before it.
    if (!s)
        return s;
    if (!t.commit())
        return TSonuc::Veri(b.baglanti->lastError(), QString());
    return s;
}

// A form's lines: by account, form and code, as the Part finds them.
QString tsfSatirKosulu()
{
    // The text needs :CariID and :ServisID bound. The test for an id above 0 keeps movements
    // without a form out, and code 211 keeps out the invoice copies, which carry the same
    // TServisFormID. Silindi is not tested, so a caller that wants live lines only has to add that
    // itself.
    return QStringLiteral("CariID=:CariID and TServisFormID>0 and TServisFormID=:ServisID and HareketTurKodu=211");
}

vn::db::Field* tsfAlan(Dataset& ds, const char* ad)
{
    return ds.findField(QString::fromLatin1(ad));
}

// A column the dataset lacks is skipped without an error, so one list of writes can serve datasets
// with different columns. The price is that a misspelt name goes unnoticed.
void tsfYaz(Dataset& ds, const char* ad, const QVariant& v)
{
    if (vn::db::Field* f = tsfAlan(ds, ad))
        f->setValue(v);
}

// A missing column reads as an invalid value, which callers convert to 0, false or an empty text.
QVariant tsfOku(Dataset& ds, const char* ad)
{
    vn::db::Field* f = tsfAlan(ds, ad);
    return f ? f->value() : QVariant();
}

// The posting rule on a row given by its accessors.
void tsfSatirIsle(const std::function<QVariant(const char*)>& oku, const std::function<void(const char*, const QVariant&)>& yaz,
                  bool yuvarla)
{
    // The accessors let the same rule serve an open dataset row (TServisSatirIsle) and a plain map
    // of values (tsfIscilikSatiri). The inputs must be in the row before the call; one that is
    // missing counts as 0 or false.
    TStokSatirGirdi g;
    g.BFiyat = oku("BFiyat").toDouble();
    g.Miktar = oku("Miktar").toDouble();
    g.KdvDahil = oku("KdvDahil").toBool();
    g.KDVOran = oku("KDVOran").toDouble();
    static const char* const isk[] = {"IskOran1", "IskOran2", "IskOran3", "IskOran4", "IskOran5"};
    for (int n = 0; n < 5; ++n)
        g.IskOran[n] = oku(isk[n]).toDouble();
    g.OTVOran = oku("OTVOran").toDouble();
    g.OIVOran = oku("OIVOran").toDouble();
    g.TevkifatPayOran = oku("TevkifatPayOran").toDouble();
    g.TevkifatPaydaOran = oku("TevkifatPaydaOran").toDouble();
    const TStokSatirSonuc r = StokSatirHesapla(g, TStokSatirSecenek::OrtakHesap(yuvarla));
    // Results the arithmetic leaves unset are stored as 0, so the amount columns never receive an
    // empty value from here.
    const double net = r.HSBNetTutar.value_or(0);
    // Tutar is the column TServisFormuKapat adds up for the form's total, so it has to carry the
    // net amount just as NetTutar does.
    yaz("Tutar", net);
    yaz("NetTutar", net);
    yaz("TutarKDVHaric", r.HSBAraToplam.value_or(0));
    yaz("TutarKDVDahil", r.HSBKdvDahilFiyat.value_or(0));
    yaz("KDVTutar", r.HSBKdvTutar.value_or(0));
    yaz("IskontoTutar", r.HSBIskontoTutar.value_or(0));
    yaz("OIVTutar", r.HSBOIVTutar.value_or(0));
    yaz("OTVTutar", r.HSBOTVTutar.value_or(0));
    yaz("TevkifatTutar", r.HSBTevkifatTutar.value_or(0));
    // A service line is a sale: the form offers no other direction.
    yaz("IslemKodu", 0);
    // The line debits the account and takes stock out. With Miktar 2 and a net of 240, Borc and
    // CikanStokTutar become 240, CikanStokMik becomes 2, and Alacak and the incoming columns are
    // 0.
    yaz("Borc", net);
    yaz("Alacak", 0.0);
    yaz("GirenStokMik", 0.0);
    yaz("CikanStokMik", g.Miktar);
    yaz("GirenStokTutar", 0.0);
    yaz("CikanStokTutar", net);
    yaz("IslemTuru", QStringLiteral("MAL SATIŞ (B)"));
    // Fills an empty description only, so a text already in the row stays. An item "Filtre" with
    // unit "ADET" and a quantity printed as 2 gives "SATIŞ- Filtre 2-ADET".
    if (oku("Aciklama").toString().isEmpty())
        yaz("Aciklama", QStringLiteral("SATIŞ- ") + oku("StokAdi").toString() + u' ' + StokMiktarMetni(g.Miktar) + u'-' +
                            oku("StokBirim").toString());
    yaz("OdemeKodu", 0);
    yaz("OdemeSekli", QStringLiteral("AÇIK HESAP"));
}

// The labour line as column values, written with one insert.
TSonuc tsfIscilikSatiri(const TBaglam& b, const TServisIscilikKarti& k, int cariID, int servisID, const QVariant& tarih,
                        const QString& evrakNo)
{
    // The keys of this map become both the column names and the parameter names of the insert, so
    // a key that is not a real column would make the statement fail.
    QVariantMap v;
    const auto yaz = [&](const char* ad, const QVariant& d) { v.insert(QString::fromLatin1(ad), d); };
    const auto oku = [&](const char* ad) { return v.value(QString::fromLatin1(ad)); };
    // The posting rule would read absent rates as 0 anyway; they are set so that the insert names
    // these columns and stores 0 in them.
    for (const char* ad : {"IskOran1", "IskOran2", "IskOran3", "IskOran4", "IskOran5", "OTVOran", "OIVOran",
                           "TevkifatPayOran", "TevkifatPaydaOran"})
        yaz(ad, 0.0);
    yaz("Miktar", 1.0);
    yaz("StokID", k.StokID);
    yaz("StokAdi", k.StokAdi);
    yaz("BFiyat", k.SatisFiyat1);
    yaz("KdvDahil", k.KDVDahilSatisFiyat);
    yaz("KDVOran", k.KDVOran);
    yaz("TServisFormID", servisID);
    yaz("CariID", cariID);
    yaz("HareketTurKodu", 211);
    yaz("HareketTurAdi", QStringLiteral("TSERVISHAR"));
    yaz("Tarih", tarih);
    yaz("EvrakNo", evrakNo);
    yaz("Silindi", false);
    // The warehouse list's first row, as a line added in the window gets.
    const TDegerSonuc<QVariant> depo = tsfDeger(
        b, QStringLiteral("Select DepoID From ") + b.onEk + QStringLiteral("DepoTanim Where Silindi=False Order By DepoID"), {});
    if (!depo)
        return depo;
    // Without a live warehouse the line is still written, with DepoID 0 and with DepoAdi left out
    // of the insert.
    yaz("DepoID", depo.deger.isValid() ? depo.deger.toInt() : 0);
    if (depo.deger.isValid()) {
        const TDegerSonuc<QVariant> ad = tsfDeger(
            b, QStringLiteral("Select DepoAdi From ") + b.onEk + QStringLiteral("DepoTanim Where DepoID=:ID"),
            {{QStringLiteral("ID"), depo.deger.toInt()}});
        if (!ad)
            return ad;
        yaz("DepoAdi", ad.deger.toString());
    }
    // Has to come after the inputs above and before the column list below: it reads price,
    // quantity and rates from v and adds the computed amounts to the same map.
    tsfSatirIsle(oku, yaz, b.ayarlar().cbFTRKesinYuvarla);
    QStringList alanlar, yerler;
    // Both lists are built in one pass, so names and placeholders stay in step. The keys Borc and
    // Miktar give "(Borc,Miktar) Values (:Borc,:Miktar)", and v itself supplies the bound values.
    for (auto it = v.cbegin(); it != v.cend(); ++it) {
        alanlar << it.key();
        yerler << u':' + it.key();
    }
    return tsfCalistir(b, QStringLiteral("Insert Into ") + tsfHareket(b.onEk) + QStringLiteral(" (") + alanlar.join(u',') +
                              QStringLiteral(") Values (") + yerler.join(u',') + u')',
                       v);
}

}  // namespace

TDegerSonuc<TTServisFormuFrm> TServisModu(const TBaglam& b, TTServisFormuFrm istenen)
{
    const TDegerSonuc<QString> y = KullaniciYetkisi(b, QStringLiteral("ScrYetkiTeknikServis"));
    if (!y)
        return TSonuc(y);
    // Only this exact text restricts the user; with any other right the requested mode comes back
    // unchanged.
    if (y.deger != QStringLiteral("SALTOKUNUR"))
        return istenen;
    if (istenen == TSFYeniEkle)
        return TSonuc::Reddet(kTServisEklemeYetkisiYok);
    return TSFSaltOkunur;
}

// Asks for the same right as TServisModu, but at the moment of writing. TServisFormuSil and
// TServisFaturalandir call it before they read or change the form.
TSonuc TServisYazmaYetkisi(const TBaglam& b)
{
    const TDegerSonuc<QString> y = KullaniciYetkisi(b, QStringLiteral("ScrYetkiTeknikServis"));
    if (!y)
        return y;
    if (y.deger == QStringLiteral("SALTOKUNUR"))
        return TSonuc::Reddet(kTServisYetkiYok);
    return TSonuc::Basarili();
}

// Yields a bracketed count to be placed inside a larger statement, where tablo must be the name
// the outer From uses. The alias TSF keeps the inner rows apart from an outer CariHareket. A form
// with BagliFaturaID 50 and three live rows of FaturaID 50 gives 3; a form with link 0 gives 0,
// because FaturaID>0 stops it from matching rows that belong to no invoice.
QString TServisFaturalandiSQL(const QString& onEk, const QString& tablo)
{
    // Live rows only: a deleted invoice leaves the form to be invoiced again.
    return QStringLiteral("(Select Count(*) From ") + tsfHareket(onEk) + QStringLiteral(" TSF Where TSF.FaturaID>0 and TSF.FaturaID=") +
           tablo + QStringLiteral(".BagliFaturaID and TSF.Silindi=False)");
}

Query TServisFormuSorgusu(const QString& onEk, int servisID)
{
    const QString t = tsfTablo(onEk);
    // The person in charge is looked up among the accounts: PersonelID is compared with
    // ChKart.CariID. TTFaturalandi arrives as a count, which TServisFormuKaydet later reads from
    // the row.
    return {QStringLiteral("Select ") + t + QStringLiteral(".*, ") + TServisFaturalandiSQL(onEk, t) +
                QStringLiteral(" as TTFaturalandi, (Select Unvan From ") + onEk + QStringLiteral("ChKart Where ") + onEk +
                QStringLiteral("ChKart.CariID=") + t + QStringLiteral(".PersonelID) as TTPersAdi From ") + t +
                QStringLiteral(" Where Silindi=False and ServisID=:ServisID"),
            {{QStringLiteral("ServisID"), servisID}}};
}

Query TServisSatirSorgusu(const QString& onEk, int tur, int cariID, int servisID)
{
    const QString ch = tsfHareket(onEk);
    // The HSB_ columns take the names from the cards as they are now, next to the names stored in
    // the line. The text from FnkSQLIslemTuruTT must bring its own trailing comma, since the table
    // name follows it directly.
    return {QStringLiteral("Select (select DepoAdi from ") + onEk + QStringLiteral("DepoTanim where ") + onEk +
                QStringLiteral("DepoTanim.DepoID=") + ch + QStringLiteral(".DepoID) as HSB_DepoAdi, (select StokAdi from ") +
                onEk + QStringLiteral("StokKart where ") + onEk + QStringLiteral("StokKart.StokID=") + ch +
                QStringLiteral(".StokID) as HSB_StokAdi, ") + FnkSQLIslemTuruTT(onEk, tur) + ch +
                QStringLiteral(".* From ") + ch + QStringLiteral(" Where Silindi<>True and ") + tsfSatirKosulu() +
                QStringLiteral(" Order By CariHareketID"),
            {{QStringLiteral("CariID"), cariID}, {QStringLiteral("ServisID"), servisID}}};
}

void TServisFormuYeni(Dataset& baslik, const QDate& bugun)
{
    tsfYaz(baslik, "Tarih", QDateTime(bugun, QTime(0, 0)));
    // A proposal only: a form dated the 10th shows the 13th, and TServisFormuKaydet clears the
    // date again while TeslimEdildi is false.
    tsfYaz(baslik, "TeslimTarihi", QDateTime(bugun.addDays(3), QTime(0, 0)));
    tsfYaz(baslik, "TeslimEdildi", false);
    tsfYaz(baslik, "TanimAriza", kTServisAriza);
    tsfYaz(baslik, "TanimCozum", kTServisCozum);
    // Zero stands for "none" in these links; the checks in the save, the closing and the invoicing
    // test for values above 0.
    for (const char* ad : {"CariID", "BagliFaturaID", "BagliPeriyodID", "PersonelID", "TTFaturalandi"})
        tsfYaz(baslik, ad, 0);
    tsfYaz(baslik, "NetTutar", 0.0);
    tsfYaz(baslik, "Silindi", false);
}

TSonuc TServisCariYaz(const TBaglam& b, Dataset& baslik, int cariID)
{
    if (!b.baglanti)
        return tsfBaglantiYok();
    const QString sql = TFonkDB::MSSQLSorgu(QStringLiteral("Select Unvan, Adres1, Tel1, MailAdresi From ") + b.onEk +
                                                QStringLiteral("ChKart Where CariID=:ID"),
                                            b.tur);
    QSqlQuery q = b.baglanti->query(sql, QVariantMap{{QStringLiteral("ID"), cariID}});
    if (!q.isActive())
        return TSonuc::Veri(b.baglanti->lastError(), sql);
    // An unknown account is refused before the header is put into edit, so the row stays as it
    // was.
    if (!q.next())
        return TSonuc::Reddet(QStringLiteral("Cari Seçilmemiş"));
    // Only a browsing dataset is switched; a row already being edited or inserted keeps its state
    // and the changes made so far.
    if (baslik.state() == vn::db::DatasetState::Browse)
        baslik.edit();
    tsfYaz(baslik, "CariID", cariID);
    tsfYaz(baslik, "Unvan", q.value(0).toString());
    tsfYaz(baslik, "Adres", q.value(1).toString());
    tsfYaz(baslik, "Tel1", q.value(2).toString());
    tsfYaz(baslik, "MailAdresi", q.value(3).toString());
    return TSonuc::Basarili();
}

bool TServisSeriNoYaz(Dataset& baslik, Dataset& stok, Dataset& cari)
{
    if (baslik.state() == vn::db::DatasetState::Browse)
        baslik.edit();
    // The device is written even when no buyer follows, so a false result can still leave the
    // header in edit with new device values.
    if (stok.isOpen() && !stok.isEmpty()) {
        tsfYaz(baslik, "ServisParcaAdi", tsfOku(stok, "StokAdi"));
        tsfYaz(baslik, "ServisParcaUrunNo", tsfOku(stok, "StokKoduTXT"));
    }
    // Without a buyer the account fields keep their earlier values.
    if (!cari.isOpen() || cari.isEmpty())
        return false;
    tsfYaz(baslik, "CariID", tsfOku(cari, "CariID"));
    tsfYaz(baslik, "Unvan", tsfOku(cari, "Unvan"));
    // The separating spaces are added whatever the parts hold, so an empty city leaves two spaces
    // between street and district.
    tsfYaz(baslik, "Adres", tsfOku(cari, "Adres1").toString() + u' ' + tsfOku(cari, "Sehir1").toString() + u' ' +
                                tsfOku(cari, "Ilce1").toString());
    tsfYaz(baslik, "Tel1", tsfOku(cari, "Tel1"));
    return true;
}

TDegerSonuc<std::optional<TServisIscilikKarti>> TServisIscilikKartiOku(const TBaglam& b)
{
    if (!b.baglanti)
        return TSonuc(tsfBaglantiYok());
    const QString sql = TFonkDB::MSSQLSorgu(
        QStringLiteral("Select StokID, StokAdi, SatisFiyat1, KDVDahilSatisFiyat, KDVOran From ") + b.onEk +
            QStringLiteral("StokKart Where Silindi=False and StokTurKodu=1 and HizmetTurID=1 Order By StokID"),
        b.tur);
    QSqlQuery q = b.baglanti->query(sql, QVariantMap{});
    if (!q.isActive())
        return TSonuc(TSonuc::Veri(b.baglanti->lastError(), sql));
    // Stays empty when no card matches. That is still a success, and TServisFormuKaydet takes it
    // as "add no labour line".
    std::optional<TServisIscilikKarti> k;
    // Only the first row is read; with the order by StokID this is the matching card with the
    // lowest id.
    if (q.next())
        k = TServisIscilikKarti{q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toBool(),
                                q.value(4).toDouble()};
    q.finish();
    return k;
}

TSonuc TServisFormuKaydet(const TBaglam& b, Dataset& baslik, const std::optional<TServisIscilikKarti>& iscilik)
{
    if (!b.baglanti)
        return tsfBaglantiYok();
    if (baslik.state() == vn::db::DatasetState::Browse)
        baslik.edit();
    // An invalid value empties the column, so the proposed date of a new form does not pass for a
    // real delivery.
    if (!tsfOku(baslik, "TeslimEdildi").toBool())
        tsfYaz(baslik, "TeslimTarihi", QVariant());
    // Uses the count loaded with the row, without asking the database again. The 0 must be set
    // before post() for it to be stored with the header.
    if (tsfOku(baslik, "TTFaturalandi").toInt() <= 0)
        tsfYaz(baslik, "BagliFaturaID", 0);
    // Read before the post, when a new form has no id yet; the lambda uses it to decide whether
    // there is a stored account to compare with.
    const int servisID = tsfOku(baslik, "ServisID").toInt();
    return tsfIslem(b, [&]() -> TSonuc {
        // The stored account has to be fetched before post() overwrites it. It stays 0 for a new
        // form.
        int eskiCari = 0;
        if (servisID > 0) {
            const TDegerSonuc<QVariant> e = tsfDeger(
                b, QStringLiteral("Select CariID From ") + tsfTablo(b.onEk) + QStringLiteral(" Where ServisID=:ID"),
                {{QStringLiteral("ID"), servisID}});
            if (!e)
                return e;
            eskiCari = e.deger.toInt();
        }
        if (!baslik.post())
            return TSonuc::Veri(baslik.lastError(), baslik.sql());
        // Read again after the post, because a new row has its id only now. Without an id the
        // lines could not be tied to the form, so the save fails and is rolled back.
        const int id = tsfOku(baslik, "ServisID").toInt();
        const int cari = tsfOku(baslik, "CariID").toInt();
        if (id <= 0)
            return TSonuc::Veri(QStringLiteral("Servis formunun numarası okunamadı."), QString());
        // Lines are found by account and form: a new account takes them along.
        if (eskiCari != cari) {
            // Moving a form from account 15 to 22 sets 22 on its lines; otherwise tsfSatirKosulu,
            // which compares the account too, would no longer find them. The old account is
            // deliberately no part of the condition. For a new form with an account the update
            // runs as well and matches nothing.
            const TSonuc s = tsfCalistir(
                b, QStringLiteral("Update ") + tsfHareket(b.onEk) +
                       QStringLiteral(" Set CariID=:Yeni Where TServisFormID>0 and TServisFormID=:ServisID and HareketTurKodu=211"),
                {{QStringLiteral("Yeni"), cari}, {QStringLiteral("ServisID"), id}});
            if (!s)
                return s;
        }
        // With no labour card, or with no account to put the line on, the save ends here as a
        // success.
        if (!iscilik || cari <= 0)
            return TSonuc::Basarili();
        // Counted under the new account, so it has to follow the move above: before it, the form
        // would seem to have no lines and would get a labour line too many.
        const TDegerSonuc<QVariant> n = tsfDeger(
            b, QStringLiteral("Select Count(*) From ") + tsfHareket(b.onEk) + QStringLiteral(" Where Silindi<>True and ") +
                   tsfSatirKosulu(),
            {{QStringLiteral("CariID"), cari}, {QStringLiteral("ServisID"), id}});
        if (!n)
            return n;
        // Keeps a repeated save from adding the labour line again.
        if (n.deger.toInt() > 0)
            return TSonuc::Basarili();
        return tsfIscilikSatiri(b, *iscilik, cari, id, tsfOku(baslik, "Tarih"), tsfOku(baslik, "EvrakNo").toString());
    });
}

// Sets the fields on a row the caller has already appended and leaves the posting to the caller.
// The account and form id written here are what later lets tsfSatirKosulu find the line.
void TServisSatirYeni(Dataset& satir, int cariID, int servisID, int depoID, const QString& depoAdi)
{
    tsfYaz(satir, "TServisFormID", servisID);
    tsfYaz(satir, "CariID", cariID);
    tsfYaz(satir, "HareketTurKodu", 211);
    tsfYaz(satir, "HareketTurAdi", QStringLiteral("TSERVISHAR"));
    tsfYaz(satir, "DepoID", depoID);
    tsfYaz(satir, "DepoAdi", depoAdi);
    // HSB_DepoAdi is computed by the line query, so a row not yet read back from the database
    // would otherwise show no warehouse.
    tsfYaz(satir, "HSB_DepoAdi", depoAdi);
}

void TServisSatirIsle(Dataset& satir, int cariID, int servisID, bool yuvarla)
{
    // Written again at posting, so that a line added under another account or before the form had
    // its id still ends up with the values passed now.
    tsfYaz(satir, "CariID", cariID);
    tsfYaz(satir, "TServisFormID", servisID);
    tsfSatirIsle([&](const char* ad) { return tsfOku(satir, ad); },
                 [&](const char* ad, const QVariant& v) { tsfYaz(satir, ad, v); }, yuvarla);
}

// The checks run in a fixed order and the first one that fails is reported: a form with neither
// account nor lines gives CariYok, and SatirYok appears only once an account is set.
TServisKaydetDurumu TServisKaydetDenetle(int cariID, int satirSayisi, bool teslimEdildi, bool teslimTarihiBos)
{
    if (cariID <= 0)
        return TServisKaydetDurumu::CariYok;
    if (satirSayisi <= 0)
        return TServisKaydetDurumu::SatirYok;
    if (teslimEdildi && teslimTarihiBos)
        return TServisKaydetDurumu::TeslimTarihiYok;
    return TServisKaydetDurumu::Tamam;
}

QString TServisKaydetMesaji(TServisKaydetDurumu d)
{
    switch (d) {
    case TServisKaydetDurumu::CariYok:
        return QStringLiteral("Servis Formu Kayıtlı bir Kişi/Firma (Cari) ile ilişkilendirilmemiş\n"
                              "[Kişi/Firma Seç] butonunu tıklayarak kayıtlı hesap kartlarınızla ilişkilendirebilirsiniz. \n"
                              "Formu bu şekliyle kaydedemezsiniz!");
    case TServisKaydetDurumu::SatirYok:
        return QStringLiteral("Servis Formu Kayıtlı Servis hareketi bulunamadı.\n Lütfen servis hareketi ekleyin. ");
    case TServisKaydetDurumu::TeslimTarihiYok:
        return QStringLiteral("Teslim edilme tarihi girilmemiş..");
    // Tamam has no message and falls through to the empty text below.
    case TServisKaydetDurumu::Tamam:
        break;
    }
    return QString();
}

TSonuc TServisFormuKapat(const TBaglam& b, int servisID)
{
    if (!b.baglanti)
        return tsfBaglantiYok();
    // Closing a form that was never saved has nothing to write back, which counts as a success;
    // the same goes for a row not found or without an account below.
    if (servisID <= 0)
        return TSonuc::Basarili();
    const QString sql = TFonkDB::MSSQLSorgu(QStringLiteral("Select CariID, Tarih, EvrakNo From ") + tsfTablo(b.onEk) +
                                                QStringLiteral(" Where ServisID=:ID"),
                                            b.tur);
    QSqlQuery q = b.baglanti->query(sql, QVariantMap{{QStringLiteral("ID"), servisID}});
    if (!q.isActive())
        return TSonuc::Veri(b.baglanti->lastError(), sql);
    if (!q.next())
        return TSonuc::Basarili();
    // Taken from the stored row, not from a dataset, so changes not yet posted have no part in the
    // write-back. The values are copied out before the query is released.
    const int cari = q.value(0).toInt();
    const QVariant tarih = q.value(1);
    const QString evrakNo = q.value(2).toString();
    q.finish();
    if (cari <= 0)
        return TSonuc::Basarili();
    const QVariantMap p{{QStringLiteral("CariID"), cari}, {QStringLiteral("ServisID"), servisID}};
    return tsfIslem(b, [&]() -> TSonuc {
        // The total is read inside the transaction that stores it. Live lines of 100 and 50 give
        // 150.
        const TDegerSonuc<QVariant> toplam =
            tsfDeger(b, QStringLiteral("Select Sum(Tutar) From ") + tsfHareket(b.onEk) + QStringLiteral(" Where Silindi<>True and ") +
                            tsfSatirKosulu(),
                     p);
        if (!toplam)
            return toplam;
        // A sum over no lines is NULL and is stored as 0, so the total of a form whose lines are
        // all deleted goes back to 0.
        TSonuc s = tsfCalistir(b, QStringLiteral("Update ") + tsfTablo(b.onEk) +
                                      QStringLiteral(" Set NetTutar=:Net Where ServisID>0 and ServisID=:ServisID"),
                               {{QStringLiteral("Net"), toplam.deger.isNull() ? 0.0 : toplam.deger.toDouble()},
                                {QStringLiteral("ServisID"), servisID}});
        if (!s)
            return s;
        // The line update needs two more parameters than the total, so they go into a copy and p
        // keeps just those of the condition.
        QVariantMap p2 = p;
        p2.insert(QStringLiteral("Tarih"), tarih);
        p2.insert(QStringLiteral("EvrakNo"), evrakNo);
        // Unlike the total, this has no test on Silindi, so deleted lines receive the form's date
        // and number as well.
        return tsfCalistir(b, QStringLiteral("Update ") + tsfHareket(b.onEk) + QStringLiteral(" Set Tarih=:Tarih, EvrakNo=:EvrakNo Where ") +
                                  tsfSatirKosulu(),
                           p2);
    });
}

TSonuc TServisFormuSil(const TBaglam& b, int servisID, const QDateTime& simdi)
{
    if (!b.baglanti)
        return tsfBaglantiYok();
    const TSonuc y = TServisYazmaYetkisi(b);
    if (!y)
        return y;
    // The account is needed to find the lines further down. Since only a live form matches,
    // deleting the same form twice is refused the second time.
    const TDegerSonuc<QVariant> cari = tsfDeger(
        b, QStringLiteral("Select CariID From ") + tsfTablo(b.onEk) + QStringLiteral(" Where Silindi=False and ServisID=:ID"),
        {{QStringLiteral("ID"), servisID}});
    if (!cari)
        return cari;
    // An invalid value means no row was found. A form whose account is 0 still has a valid value
    // and can be deleted.
    if (servisID == 0 || !cari.deger.isValid())
        return TSonuc::Reddet(QStringLiteral("Silinecek Kayda Rastlanmadı"));
    // The deletion is stamped with the day at midnight, and the form and its lines share this one
    // value.
    const QVariant gun = QDateTime(simdi.date(), QTime(0, 0));
    return tsfIslem(b, [&]() -> TSonuc {
        // The row stays in the table and is only marked; the form and list queries leave marked
        // rows out.
        const TSonuc s = tsfCalistir(b, QStringLiteral("Update ") + tsfTablo(b.onEk) +
                                            QStringLiteral(" Set Silindi=True, SilmeTarih=:Gun Where ServisID<>0 and ServisID=:ServisID"),
                                     {{QStringLiteral("Gun"), gun}, {QStringLiteral("ServisID"), servisID}});
        if (!s)
            return s;
        return tsfCalistir(b, QStringLiteral("Update ") + tsfHareket(b.onEk) + QStringLiteral(" Set Silindi=True, SilmeTarih=:Gun Where ") +
                                  tsfSatirKosulu(),
                           {{QStringLiteral("Gun"), gun}, {QStringLiteral("CariID"), cari.deger.toInt()},
                            {QStringLiteral("ServisID"), servisID}});
    });
}

Query TServisListeSorgusu(const TServisListeFiltresi& f, const QString& onEk, int tur)
{
    const QString t = tsfTablo(onEk);
    // The same count serves the number column, the EVET/HAYIR text and the filter below, so the
    // three cannot disagree about a form.
    const QString fat = TServisFaturalandiSQL(onEk, t);
    // The text the grid shows, in every dialect (MySQL included).
    const QString metin = tur == VT_ACCESS
                              ? QStringLiteral("IIF(") + fat + QStringLiteral(">0, \"EVET\", \"HAYIR\")")
                              : QStringLiteral("CASE WHEN ") + fat + QStringLiteral(">0 THEN \"EVET\" ELSE \"HAYIR\" END");
    Query q;
    q.sql = QStringLiteral("Select ") + t + QStringLiteral(".*, ") + fat + QStringLiteral(" as TTFaturalandi, (Select Unvan From ") +
            onEk + QStringLiteral("ChKart Where ") + onEk + QStringLiteral("ChKart.CariID=") + t +
            QStringLiteral(".PersonelID) as TTPersAdi, ") + metin + QStringLiteral(" as ttFaturalandiTXT From ") + t +
            QStringLiteral(" Where Silindi<>True ");
    // If either day is invalid the whole date filter is dropped. The upper bound is the last
    // second of the end day, so a form stamped at 15:00 on that day is still listed.
    if (f.TarihAralik && f.Basla.isValid() && f.Bitis.isValid()) {
        q.sql += QStringLiteral("and (Tarih Between :TarihBasla And :TarihBitis) ");
        q.bind(QStringLiteral("TarihBasla"), QDateTime(f.Basla, QTime(0, 0)));
        q.bind(QStringLiteral("TarihBitis"), QDateTime(f.Bitis, QTime(23, 59, 59)));
    }
    // This switch and the next one widen the list when they are on; SadecePeriyodik narrows it.
    if (!f.TeslimEdilenler)
        q.sql += QStringLiteral("and TeslimEdildi<>True ");
    // Invoiced while the invoice has live rows, as the column reads.
    if (!f.Faturalanmislar)
        q.sql += QStringLiteral("and ") + fat + QStringLiteral("=0 ");
    if (f.SadecePeriyodik)
        q.sql += QStringLiteral("and BagliPeriyodID>0 ");
    // Values of one list are joined with "or", the two lists with "and". Cariler holding 4 and 9
    // adds "and (CariID=:CariID0 or CariID=:CariID1)". The column name in each parameter keeps the
    // two lists' parameters apart, and an empty list sets no limit.
    for (const auto& [alan, idler] : {std::pair{QStringLiteral("PersonelID"), f.Personeller},
                                      std::pair{QStringLiteral("CariID"), f.Cariler}}) {
        if (idler.isEmpty())
            continue;
        QStringList l;
        for (qsizetype i = 0; i < idler.size(); ++i) {
            const QString param = alan + QString::number(i);
            l << alan + QStringLiteral("=:") + param;
            q.bind(param, idler[i]);
        }
        q.sql += QStringLiteral("and (") + l.join(QStringLiteral(" or ")) + QStringLiteral(") ");
    }
    // A blank Siralama adds no Order By, and the row order is then up to the database.
    if (!f.Siralama.trimmed().isEmpty())
        q.sql += QStringLiteral(" Order By ") + f.Siralama;
    return q;
}

Query TServisYazdirSatirSorgusu(const QString& onEk, int tur, const QList<int>& servisIDler)
{
    // Collects the ids as digits for the IN list: 3 and 7 become "IN (3,7)". An empty list becomes
    // "IN (0)", because empty brackets are not valid SQL in every dialect.
    QStringList ids;
    for (const int id : servisIDler)
        ids << QString::number(id);
    const QString ch = tsfHareket(onEk);
    const QString t = tsfTablo(onEk);
    // The inner select compares each line's account with that of its own form, which does for many
    // forms at once what tsfSatirKosulu does for one.
    return {QStringLiteral("Select (select StokAdi from ") + onEk + QStringLiteral("StokKart where ") + onEk +
                QStringLiteral("StokKart.StokID=") + ch + QStringLiteral(".StokID) as HSB_StokAdi, ") +
                FnkSQLIslemTuruTT(onEk, tur) + ch + QStringLiteral(".* From ") + ch + QStringLiteral(" Where Silindi<>True and HareketTurKodu=211 and TServisFormID IN (") +
                (ids.isEmpty() ? QStringLiteral("0") : ids.join(u',')) +
                QStringLiteral(") and CariID=(Select CariID From ") + t + QStringLiteral(" Where ") + t +
                QStringLiteral(".ServisID=") + ch + QStringLiteral(".TServisFormID) Order By CariHareketID"),
            {}};
}

TDegerSonuc<QString> TServisFaturaNoOner(const TBaglam& b)
{
    // Kind 0 is the one TServisFaturalandir uses when it settles the number, so the proposal and
    // the final number come from the same series.
    return TNumaralama::KodVer(b, FaturalandirNumaraSerisi(0), false);
}

QString TServisFaturaAciklamasi(const QString& no)
{
    return no + QStringLiteral(" nolu Servis formu faturalandı ");
}

TDegerSonuc<int> TServisFaturalandir(const TBaglam& b, const TServisFaturaGirdi& g)
{
    if (!b.baglanti)
        return TSonuc(tsfBaglantiYok());
    TSonuc y = TServisYazmaYetkisi(b);
    if (!y)
        return y;
    // Both rights are checked before anything is read or written, so a refusal here leaves no
    // trace.
    y = FaturalandirYetkisi(b);
    if (!y)
        return y;
    // One query answers both questions: which account the form has and whether its invoice still
    // has live rows.
    const QString sql = TFonkDB::MSSQLSorgu(QStringLiteral("Select CariID, ") + TServisFaturalandiSQL(b.onEk, tsfTablo(b.onEk)) +
                                                QStringLiteral(" From ") + tsfTablo(b.onEk) +
                                                QStringLiteral(" Where Silindi=False and ServisID>0 and ServisID=:ID"),
                                            b.tur);
    QSqlQuery q = b.baglanti->query(sql, QVariantMap{{QStringLiteral("ID"), g.ServisID}});
    if (!q.isActive())
        return TSonuc(TSonuc::Veri(b.baglanti->lastError(), sql));
    // A missing or deleted form gets the same refusal as one without an account or one already
    // invoiced.
    if (!q.next())
        return TSonuc(TSonuc::Reddet(kAktarilacakHareketYok));
    const int cari = q.value(0).toInt();
    const bool faturali = q.value(1).toInt() > 0;
    q.finish();
    if (cari <= 0 || faturali)
        return TSonuc(TSonuc::Reddet(kAktarilacakHareketYok));
    const QVariantMap p{{QStringLiteral("CariID"), cari}, {QStringLiteral("ServisID"), g.ServisID}};
    // Shared by the query for the first line and by the copying, so both work on the same set of
    // live lines.
    const QString kosul = QStringLiteral("Silindi<>True and ") + tsfSatirKosulu();
    // Declared outside the steps so that the new id is still there to return after they have
    // finished.
    int yeni = 0;
    const TSonuc s = FaturaIslemi(b, [&]() -> TSonuc {
        const QString ilkSql = TFonkDB::MSSQLSorgu(QStringLiteral("Select DepoID, DepoAdi From ") + tsfHareket(b.onEk) +
                                                       QStringLiteral(" Where ") + kosul + QStringLiteral(" Order By CariHareketID"),
                                                   b.tur);
        QSqlQuery ilk = b.baglanti->query(ilkSql, p);
        if (!ilk.isActive())
            return TSonuc::Veri(b.baglanti->lastError(), ilkSql);
        // A form without live lines is refused before FaturalandirNumarasi is called, so no
        // invoice number is drawn for it.
        if (!ilk.next())
            return TSonuc::Reddet(kAktarilacakHareketYok);
        // One warehouse is taken for the whole invoice header, that of the line with the lowest
        // CariHareketID, even if later lines name others.
        const int depoID = ilk.value(0).toInt();
        const QString depoAdi = ilk.value(1).toString();
        ilk.finish();
        const TDegerSonuc<QString> no = FaturalandirNumarasi(b, g.EvrakNo, g.OnerilenNo, 0);
        if (!no)
            return no;
        const TDegerSonuc<QVariant> unvan = tsfDeger(
            b, QStringLiteral("Select Unvan From ") + b.onEk + QStringLiteral("ChKart Where CariID=:ID"), {{QStringLiteral("ID"), cari}});
        if (!unvan)
            return unvan;
        const TBelgeIsleme& fatura = BelgeBaslikIslemesi(TBelgeTuru::Fatura, 0);
        // The header row points back to the form through BagliTServisID. Its code and texts come
        // from the shared document table, while the fixed zeros mark it as a sale.
        TSonuc e = tsfCalistir(
            b, QStringLiteral("Insert Into ") + tsfHareket(b.onEk) +
                   QStringLiteral(" (BagliTServisID, CariID, FaturaTurID, IslemKodu, HareketTurKodu, HareketTurAdi, IslemTuru, "
                                  "Tarih, Aciklama, EvrakNo, DepoID, DepoAdi, ChUnvan, Silindi) Values (:ServisID, :CariID, 0, 0, "
                                  ":Kod, :Adi, :IslemTuru, :Tarih, :Aciklama, :EvrakNo, :DepoID, :DepoAdi, :ChUnvan, False)"),
            {{QStringLiteral("ServisID"), g.ServisID}, {QStringLiteral("CariID"), cari},
             {QStringLiteral("Kod"), fatura.baslikKodu}, {QStringLiteral("Adi"), QString::fromUtf8(fatura.baslikAdi)},
             {QStringLiteral("IslemTuru"), QString::fromUtf8(fatura.baslikIslemTuru)}, {QStringLiteral("Tarih"), g.Tarih},
             {QStringLiteral("Aciklama"), g.Aciklama}, {QStringLiteral("EvrakNo"), no.deger},
             {QStringLiteral("DepoID"), depoID}, {QStringLiteral("DepoAdi"), depoAdi},
             {QStringLiteral("ChUnvan"), unvan.deger.toString()}});
        if (!e)
            return e;
        // Must be read right after the insert, since a later insert on this connection, such as
        // the copying of the lines, would replace the value.
        yeni = b.baglanti->lastInsertId().toInt();
        if (yeni <= 0)
            return TSonuc::Veri(QStringLiteral("Faturanın numarası okunamadı."), QString());
        // The link in the other direction: TServisFaturalandiSQL follows BagliFaturaID to tell
        // that the form is invoiced.
        e = tsfCalistir(b, QStringLiteral("Update ") + tsfTablo(b.onEk) + QStringLiteral(" Set BagliFaturaID=:FaturaID Where ServisID=:ServisID"),
                        {{QStringLiteral("FaturaID"), yeni}, {QStringLiteral("ServisID"), g.ServisID}});
        if (!e)
            return e;
        // Needs the header's id, so it can only follow the insert. The form's own lines are the
        // source of the copies, and the list at the end names the extra column the copies keep.
        e = FaturaSatirlariniKopyala(b, kosul, p, yeni, 0, g.Tarih, g.Aciklama, {QStringLiteral("TServisFormID")});
        if (!e)
            return e;
        // Comes last because the invoice's totals are taken from the lines just copied.
        return FaturalandirGeriYaz(b, yeni);
    });
    if (!s)
        return s;
    return yeni;
}
