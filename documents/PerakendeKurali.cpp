/*
 * Builds and runs the statements behind the till. Most questions with a single answer go through
 * prkSkaler, which adapts the SQL to the server and returns one value; the functions around it
 * turn that value into a number, a right or a name. Matching a scan works on the barcodes already
 * in the line dataset and asks the database only in an ambiguous case. Totals and write-back reuse
 * the invoice routines after the same adjustment of the sums. Changes to several rows are handed
 * over as a list of queries, and errors return as TSonuc or TDegerSonuc.
 */
#include "documents/PerakendeKurali.h"

#include "common/DBAyar.h"
#include "common/Kilit.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "documents/BelgeKurali.h"
#include "documents/FaturaKurali.h"
#include "platform/db/Connection.h"

#include <QLocale>
#include <QSqlQuery>
#include <QTime>

using vn::db::Query;

namespace {

// Runs the query and returns the first column of its first row. No row gives a null QVariant, just
// as a NULL column does, so callers cannot tell the two apart and read both as empty or 0. Errors
// carry the SQL as it was sent, after MSSQLSorgu.
TDegerSonuc<QVariant> prkSkaler(const TBaglam& b, const Query& q)
{
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), q.sql);
    const QString sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
    QSqlQuery s = b.baglanti->query(sql, q.paramMap());
    if (!s.isActive())
        return TSonuc::Veri(b.baglanti->lastError(), sql);
    const QVariant v = s.next() ? s.value(0) : QVariant();
    s.finish();
    return v;
}

QString prkTablo(const QString& onEk)
{
    return onEk + QStringLiteral("CariHareket");
}

}  // namespace

// ---------------------------------------------------------------- number

Query PerkFisNoSorgusu(const QString& onEk, int islemKodu, const QDate& tarih)
{
    // The highest by the column's own order, as the first of a descending
    // list would be; a day is a range. The receipt-number index answers it
    // without reading a row of the table.
    const QString t = prkTablo(onEk);
    // The day is half open: from its midnight up to, but not including, the next midnight. A
    // receipt stamped 23:59:59 belongs to it, one at 00:00 the next day does not, and no function
    // has to be applied to Tarih.
    return {QStringLiteral("Select Max(") + t + QStringLiteral(".EvrakNo) From ") + t + QStringLiteral(" Where ") + t +
                QStringLiteral(".HareketTurKodu=2 and ") + t + QStringLiteral(".IslemKodu=:IslemKodu and ") + t +
                QStringLiteral(".Tarih>=:Gun and ") + t + QStringLiteral(".Tarih<:Ertesi and ") + t +
                QStringLiteral(".Silindi=False and Exists (Select 1 From ") + onEk +
                QStringLiteral("ChKart k Where k.CariID=") + t + QStringLiteral(".CariID and k.PerakendeCari=True)"),
            {{QStringLiteral("IslemKodu"), islemKodu},
             {QStringLiteral("Gun"), QDateTime(tarih, QTime(0, 0))},
             {QStringLiteral("Ertesi"), QDateTime(tarih.addDays(1), QTime(0, 0))}}};
}

// "000041" passes the digit check, is read as 41 and gives "000042"; "A12" fails it and gives
// "000001". A digit string too long for qint64 also restarts at 1. The padding only fills up: a
// number longer than haneSayisi is not cut.
QString PerkSonrakiFisNo(const QString& enBuyuk, int haneSayisi)
{
    qint64 no = 1;
    const QString metin = QStringLiteral("0") + enBuyuk;
    bool sayi = !enBuyuk.isEmpty();
    // toLongLong alone would accept blanks around the digits; this check turns such a number away.
    for (const QChar c : metin)
        if (c < u'0' || c > u'9')
            sayi = false;
    if (sayi) {
        bool tamam = false;
        const qint64 n = metin.toLongLong(&tamam);
        no = tamam ? n + 1 : 1;
    }
    return QString::number(no).rightJustified(haneSayisi, u'0');
}

TDegerSonuc<QString> fnkPerkFisNoTXT(const TBaglam& b, int islemKodu, const QDate& tarih, int HaneSayisi)
{
    const TDegerSonuc<QVariant> en = prkSkaler(b, PerkFisNoSorgusu(b.onEk, islemKodu, tarih));
    // A failed read must not look like an empty day, which would hand out number 1 again.
    if (!en)
        return {TSonuc(en), QString()};
    return PerkSonrakiFisNo(en.deger.isNull() ? QString() : en.deger.toString(), HaneSayisi);
}

// ---------------------------------------------------------------- edit right

TPerkDuzeltme PerkDuzeltmeDurumu(int yetkiID, int fisCariID, int kasiyerID)
{
    // With right 1, a receipt of account 7 opens for cashier 7 and is refused to cashier 8. A
    // value outside 0 to 2 ends in Gosterme, which has no message, so the caller must test for it
    // and not rely on a text.
    switch (yetkiID) {
    case 0:
        return TPerkDuzeltme::YetkiYok;
    case 1:
        return fisCariID == kasiyerID ? TPerkDuzeltme::Duzelt : TPerkDuzeltme::BaskaKasiyer;
    case 2:
        return TPerkDuzeltme::Duzelt;
    default:
        return TPerkDuzeltme::Gosterme;
    }
}

QString PerkDuzeltmeMesaji(TPerkDuzeltme d)
{
    switch (d) {
    case TPerkDuzeltme::YetkiYok:
        return kPerkYetkiYok;
    case TPerkDuzeltme::BaskaKasiyer:
        return kPerkBaskaKasiyer;
    default:
        return QString();
    }
}

TDegerSonuc<QString> PerkKasiyerUnvani(const TBaglam& b, int kasiyerID)
{
    const TDegerSonuc<QVariant> v = prkSkaler(
        b, {QStringLiteral("Select Unvan From ") + b.onEk + QStringLiteral("ChKart Where CariID=:CariID"),
            {{QStringLiteral("CariID"), kasiyerID}}});
    if (!v)
        return {TSonuc(v), QString()};
    // A null value becomes an empty string here, so a missing card is not an error.
    return v.deger.toString();
}

TDegerSonuc<int> PerkKasiyerYetkisi(const TBaglam& b, int kasiyerID)
{
    const TDegerSonuc<QVariant> v =
        prkSkaler(b, {QStringLiteral("Select PerkDuzeltYetkiID From ") + b.onEk +
                          QStringLiteral("ChKart Where CariID=:CariID"),
                      {{QStringLiteral("CariID"), kasiyerID}}});
    if (!v)
        return {TSonuc(v), 0};
    // 0 is also what PerkDuzeltmeDurumu takes as no right, so a cashier without a card is refused.
    return v.deger.toInt();
}

// ---------------------------------------------------------------- scanning

int PerkSatirBul(const QStringList& satirBarkodlari, const QString& metin, bool kartBarkoduTam)
{
    // Every string starts with the empty one, so without this test an empty scan would raise the
    // first line.
    if (metin.isEmpty())
        return -1;
    // All lines are tried for equality before any prefix counts: with lines "8690" and "869", a
    // scan of "869" gives index 1, not 0.
    for (int i = 0; i < satirBarkodlari.size(); ++i)
        if (satirBarkodlari[i].compare(metin, Qt::CaseInsensitive) == 0)
            return i;
    // A card with exactly this barcode is what was scanned, not a longer one's line.
    if (kartBarkoduTam)
        return -1;
    // The first line in row order wins when several barcodes begin with the text.
    for (int i = 0; i < satirBarkodlari.size(); ++i)
        if (satirBarkodlari[i].startsWith(metin, Qt::CaseInsensitive))
            return i;
    return -1;
}

TDegerSonuc<bool> PerkKartBarkoduVar(const TBaglam& b, const QString& barkod)
{
    const TDegerSonuc<QVariant> v =
        prkSkaler(b, {QStringLiteral("Select Count(*) From ") + b.onEk +
                          QStringLiteral("StokKart Where Barkod=:Barkod and Silindi=False"),
                      {{QStringLiteral("Barkod"), barkod}}});
    if (!v)
        return {TSonuc(v), false};
    return v.deger.toInt() > 0;
}

namespace {

// The lines' barcodes in row order (read without moving: the current line
// may be in edit); a line without a card has none.
QStringList prkSatirBarkodlari(vn::db::Dataset& satirlar)
{
    // The list must stay parallel to the rows, so a line without a card adds an empty string
    // instead of being left out; PerkSatirBul turns the index straight into a row number. An empty
    // entry never matches a non-empty scan. A closed dataset or a missing column gives an empty
    // list, hence a new line.
    QStringList l;
    if (!satirlar.isOpen())
        return l;
    const int stok = satirlar.fieldNames().indexOf(QStringLiteral("StokID"));
    const int barkod = satirlar.fieldNames().indexOf(QStringLiteral("Barkod"));
    if (stok < 0 || barkod < 0)
        return l;
    for (int r = 0; r < satirlar.rowCount(); ++r)
        l << (satirlar.valueAt(r, stok).toInt() > 0 ? satirlar.valueAt(r, barkod).toString() : QString());
    return l;
}

}  // namespace

TDegerSonuc<int> PerkSatirBul(const TBaglam& b, vn::db::Dataset& satirlar, const QString& metin)
{
    const QStringList barkodlar = prkSatirBarkodlari(satirlar);
    bool esit = false, onEk = false;
    for (const QString& s : barkodlar) {
        // These two flags repeat the tests of the list version only to learn whether its answer
        // would depend on the cards.
        esit = esit || s.compare(metin, Qt::CaseInsensitive) == 0;
        onEk = onEk || s.startsWith(metin, Qt::CaseInsensitive);
    }
    // The cards are asked only when a longer barcode's line could take the scan.
    bool kart = false;
    if (!esit && onEk) {
        const TDegerSonuc<bool> var = PerkKartBarkoduVar(b, metin);
        // Without the answer the scan could raise the wrong product's line, so the error is
        // returned instead of a guess.
        if (!var)
            return {TSonuc(var), 0};
        kart = var.deger;
    }
    // Turns the index into a 1-based row: -1 becomes 0 for no line, index 0 becomes row 1.
    return PerkSatirBul(barkodlar, metin, kart) + 1;
}

int PerkStokSatiriBul(vn::db::Dataset& satirlar, int stokID)
{
    if (!satirlar.isOpen() || stokID <= 0)
        return 0;
    const int stok = satirlar.fieldNames().indexOf(QStringLiteral("StokID"));
    // valueAt reads without moving the cursor, so a line in edit is not disturbed. The test on
    // stok ends the loop at once when the column is missing.
    for (int r = 0; stok >= 0 && r < satirlar.rowCount(); ++r)
        if (satirlar.valueAt(r, stok).toInt() == stokID)
            return r + 1;
    return 0;
}

// ---------------------------------------------------------------- totals

namespace {

// The sums as the receipt's header takes them.
TFaturaToplami prkBaslikToplami(const TFaturaToplami& t)
{
    // Works on a copy, so the caller's sums keep their own TutarKDVHaric. Both the totals
    // statement and the write-back go through here and must agree, or the header would change with
    // the path that wrote it last.
    TFaturaToplami p = t;
    p.TutarKDVHaric = t.NetTutar;
    return p;
}

QString prkTutarYazisi(const TBaglam& b, double net)
{
    return b.tur == VT_MSSQL ? FaturaTutarYazisi(b, net) : QStringLiteral(" ");
}

}  // namespace

Query PerkBaslikToplamSorgusu(const TBaglam& b, int faturaID, int islemKodu, const TFaturaToplami& t)
{
    return FaturaToplamSorgusu(b.onEk, faturaID, islemKodu, prkBaslikToplami(t), prkTutarYazisi(b, t.NetTutar));
}

TSonuc PerkGeriYaz(const TBaglam& b, vn::db::Dataset& baslik, const TFaturaToplami& t)
{
    TFaturaGeriYazim v = TFaturaGeriYazim::Oku(baslik, prkBaslikToplami(t));
    // Replaces whatever text Oku filled in, using the net total of the record about to be written.
    v.TutarYaziIle = prkTutarYazisi(b, v.NetTutar);
    return FaturaGeriYaz(b, v);
}

// ---------------------------------------------------------------- closing

TSonuc PerkBosFisSil(const TBaglam& b, int fisID)
{
    if (fisID <= 0)
        return TSonuc::Basarili();
    const QString t = prkTablo(b.onEk);
    // The test for lines sits inside the Delete, so no separate check can go stale before it. The
    // subquery has no Silindi condition, which is why lines marked deleted still keep their
    // receipt, and HareketTurKodu=2 stops an ID of another kind of movement from being removed.
    return FaturaSorgulariCalistir(
        b, {{QStringLiteral("Delete From ") + t +
                 QStringLiteral(" Where CariHareketID=:ID and HareketTurKodu=2 and Not Exists (Select 1 From ") + t +
                 QStringLiteral(" s Where s.FaturaID=:Fatura)"),
             {{QStringLiteral("ID"), fisID}, {QStringLiteral("Fatura"), fisID}}}});
}

// ---------------------------------------------------------------- "CARİ'YE AKTAR"

TSonuc PerkCariyeAktar(const TBaglam& b, int fisID, int cariID)
{
    if (fisID <= 0 || cariID <= 0)
        return TSonuc::Reddet({});
    vn::db::Dataset kart(b.baglanti);
    kart.setReadOnly(true);
    kart.setSql(QStringLiteral("Select Unvan, Adres1, Sehir1, Ilce1 From ") + b.onEk +
                QStringLiteral("ChKart Where CariID=:CariID"));
    kart.setParam(QStringLiteral("CariID"), cariID);
    if (TSonuc s = TFonkDB::Ac(b, kart); !s)
        return s;
    // A missing card is refused before anything is written; otherwise the receipt would get a
    // blank name and address.
    if (kart.isEmpty())
        return TSonuc::Reddet({});
    const QVariant unvan = kart.field(QStringLiteral("Unvan")).value();
    const QVariant adres = kart.field(QStringLiteral("Adres1")).value();
    const QVariant il = kart.field(QStringLiteral("Sehir1")).value();
    const QVariant ilce = kart.field(QStringLiteral("Ilce1")).value();
    const QString t = prkTablo(b.onEk);
    // Shared by the header and line updates, which set the same five columns; the payment update
    // changes only the account and so has its own shorter list.
    const Query::Params p{{QStringLiteral("CariID"), cariID},      {QStringLiteral("ChUnvan"), unvan},
                          {QStringLiteral("FaturaAdresi"), adres}, {QStringLiteral("FaturaIli"), il},
                          {QStringLiteral("FaturaIlce"), ilce},    {QStringLiteral("ID"), fisID}};
    const QString hesap = QStringLiteral(
        " Set CariID=:CariID, ChUnvan=:ChUnvan, FaturaAdresi=:FaturaAdresi, FaturaIli=:FaturaIli, "
        "FaturaIlce=:FaturaIlce Where ");
    const QList<Query> sorgular{
        {QStringLiteral("Update ") + t + hesap + QStringLiteral("Silindi=False and CariHareketID=:ID"), p},
        {QStringLiteral("Update ") + t + hesap + QStringLiteral("Silindi=False and FaturaID>0 and FaturaID=:ID"), p},
        {QStringLiteral("Update ") + t + QStringLiteral(" Set CariID=:CariID Where Silindi=False and "
                                                        "OdemeYapilanHareketID>0 and OdemeYapilanHareketID=:ID"),
         {{QStringLiteral("CariID"), cariID}, {QStringLiteral("ID"), fisID}}}};
    // The three updates belong together: if only some took effect, header, lines and payments
    // would sit on different accounts.
    return FaturaIslemi(b, [&] { return FaturaSorgulariCalistir(b, sorgular); });
}

// ---------------------------------------------------------------- favourites

Query PerkFavoriSorgusu(const QString& onEk)
{
    return {QStringLiteral("Select StokID, Barkod, StokAdi, SatisFiyatPerakende, ResimYolu From ") + onEk +
                QStringLiteral("StokKart Where Silindi<>True and Barkod<>'' and StokTurKodu=0 and "
                               "PerakendeFavoriYap=True"),
            {}};
}

Query PerkFavStokSecSorgusu(const QString& onEk, const QString& metin)
{
    // The name matches anywhere, the barcode only as a whole. An empty text gives the pattern
    // "%%", which lists every live goods card that has a name.
    return {QStringLiteral("Select StokID, PerakendeFavoriYap, Barkod, StokAdi From ") + onEk +
                QStringLiteral("StokKart Where Silindi=False and StokTurKodu=0 and (StokAdi Like :Ara or "
                               "Barkod=:Barkod)"),
            {{QStringLiteral("Ara"), QStringLiteral("%") + metin + QStringLiteral("%")},
             {QStringLiteral("Barkod"), metin}}};
}

TSonuc PerkFavoriSifirla(const TBaglam& b)
{
    return FaturaSorgulariCalistir(
        b, {{QStringLiteral("Update ") + b.onEk + QStringLiteral("StokKart Set PerakendeFavoriYap=False"), {}}});
}

TSonuc PerkFavoriYap(const TBaglam& b, int stokID, bool favori)
{
    return FaturaSorgulariCalistir(
        b, {{QStringLiteral("Update ") + b.onEk +
                 QStringLiteral("StokKart Set PerakendeFavoriYap=:Favori Where StokID=:StokID"),
             {{QStringLiteral("Favori"), favori}, {QStringLiteral("StokID"), stokID}}}});
}

QString PerkFavoriMetni(const QString& stokAdi, double fiyat)
{
    const QLocale yerel;
    // Escaping keeps a "<" or "&" in a stock name from being read as markup. The price follows the
    // default locale, so 12.5 shows as 12,50 under a Turkish one.
    return QStringLiteral("<span style=\"font-size:9pt\"><b>") + stokAdi.toHtmlEscaped() +
           QStringLiteral("</b></span><br><span style=\"font-size:15pt\"><b>") + yerel.toString(fiyat, 'f', 2) +
           QStringLiteral("</b></span>");
}
