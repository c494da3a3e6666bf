/*
 * Holds the invoice's rules and statements: numbers, line and header values, totals, write-back,
 * deletion and the writing of a whole invoice at once. Statements are built as text with
 * parameters, passed through TFonkDB::MSSQLSorgu for the engine in use and run on the context's
 * connection. Totals come either from lines in memory (FaturaSatirTutarlari, then
 * FaturaToplamiHesapla) or from stored rows (FaturaToplamiOku), and both give a TFaturaToplami
 * that feeds the header's statement. Changes that belong together run inside FaturaIslemi, so
 * lines and their header's totals are committed as one. Headers and lines share the table
 * CariHareket: a line's FaturaID is the CariHareketID of its header.
 */
#include "documents/FaturaKurali.h"

#include "documents/BelgeKurali.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/FonkStok.h"
#include "core/Numaralama.h"
#include "core/ProgramAyarlari.h"
#include "core/SayiYazi.h"
#include "core/TutarKurali.h"
#include "platform/db/Connection.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <QTime>

#include <algorithm>
#include <array>
#include <map>

using vn::db::Dataset;
using vn::db::Query;

namespace {

// FaturaTekSeferdeYaz starts a new header with 0 in each of these rates.
const char* const kFtrKesintiOranlari[] = {"KesintiOran1", "KesintiOran2", "KesintiOran3", "KesintiOran4",
                                           "KesintiOran5"};

// The first value of a statement's first row (invalid when none), or the
// failed statement.
TDegerSonuc<QVariant> ftrSkaler(const TBaglam& b, const Query& q)
{
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), q.sql);
    const QString sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
    QSqlQuery s = b.baglanti->query(sql, q.paramMap());
    if (!s.isActive())
        return TSonuc::Veri(b.baglanti->lastError(), sql);
    // With no row the value is invalid, and its toInt() gives 0, which the callers read as "none".
    // The statement is finished before returning, so it is not left active on the connection.
    const QVariant v = s.next() ? s.value(0) : QVariant();
    s.finish();
    return v;
}

QString ftrNumaraSerisi(int islemKodu)
{
    // The series depends on the operation code, so different codes can draw from different number
    // series.
    return QString::fromLatin1(BelgeBaslikIslemesi(TBelgeTuru::Fatura, islemKodu).numaraSerisi);
}

}  // namespace

// Runs the statements in list order and stops at the first failure. It opens no transaction, so
// what ran before the failure is undone only if the caller has one open, as FaturaIslemi does.
TSonuc FaturaSorgulariCalistir(const TBaglam& b, const QList<Query>& sorgular)
{
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    vn::db::Connection& c = *b.baglanti;
    for (const Query& q : sorgular) {
        const QString sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
        if (!c.exec(sql, q.paramMap()))
            return TSonuc::Veri(c.lastError(), sql);
    }
    return TSonuc::Basarili();
}

// Frames the steps with a transaction on the context's connection. A failed step returns before
// the commit, so nothing it did is committed. The steps may call FaturaSorgulariCalistir and
// BelgeToplamlariniYenile, since neither begins a transaction of its own.
TSonuc FaturaIslemi(const TBaglam& b, const std::function<TSonuc()>& adimlar)
{
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    vn::db::Connection& c = *b.baglanti;
    vn::db::Transaction islem(c);
    if (!islem.ok())
        return TSonuc::Veri(c.lastError(), QString());
    TSonuc s = adimlar();
    if (!s)
        return s;
    if (!islem.commit())
        return TSonuc::Veri(c.lastError(), QStringLiteral("COMMIT"));
    // The steps' own result is passed on, so a message they attached to a success is kept.
    return s;
}

namespace {

// Runs the statements in one transaction; on a failure rolls back and tells
// the engine's message and the statement.
TSonuc ftrHepsiYaDaHicbiri(const TBaglam& b, const QList<Query>& sorgular)
{
    // No statements means success without opening a transaction. FaturaGeriYaz relies on this for
    // a header without an id or account.
    if (sorgular.isEmpty())
        return TSonuc::Basarili();
    return FaturaIslemi(b, [&] { return FaturaSorgulariCalistir(b, sorgular); });
}

}  // namespace

QString FaturaIslemTuru(int islemKodu)
{
    // Read as UTF-8 because this text may hold Turkish letters.
    return QString::fromUtf8(BelgeBaslikIslemesi(TBelgeTuru::Fatura, islemKodu).baslikIslemTuru);
}

void FaturaBaslikYeni(Dataset& baslik, int depoID, const QDate& bugun)
{
    // This function and the ones after it only fix the document type to Fatura; the rules
    // themselves are shared in BelgeKurali.
    BelgeBaslikYeni(TBelgeTuru::Fatura, baslik, depoID, bugun);
}

TSonuc FaturaBaslikIsle(const TBaglam& b, Dataset& baslik)
{
    return BelgeBaslikIsle(b, TBelgeTuru::Fatura, baslik);
}

TSonuc FaturaOtoNoVer(const TBaglam& b, Dataset& baslik, bool kodBossaVer)
{
    return BelgeOtoNoVer(b, TBelgeTuru::Fatura, baslik, kodBossaVer);
}

void FaturaSatirYeni(Dataset& satir, Dataset& baslik)
{
    BelgeSatirYeni(TBelgeTuru::Fatura, satir, baslik);
}

void FaturaSatirIsle(Dataset& satir, Dataset& baslik, bool yuvarla)
{
    BelgeSatirIsle(TBelgeTuru::Fatura, satir, baslik, yuvarla);
}

void FaturaSatirIsle(QVariantMap& satir, const QVariantMap& baslik, bool yuvarla)
{
    // The same line rule for a line held as a map. FaturaTekSeferdeYaz uses this form, as it has
    // no dataset.
    BelgeSatirIsle(TBelgeTuru::Fatura, satir, baslik, yuvarla);
}

// Tells whether a post of this line can change the invoice's sums. A row in a state other than
// Edit answers true, since an inserted line has no old amounts to compare.
bool FaturaSatirTutarDegisti(Dataset& satir)
{
    if (satir.state() != vn::db::DatasetState::Edit)
        return true;
    static const char* const alanlar[] = {
        "Tutar",         "TutarKDVHaric", "TutarKDVDahil", "KDVTutar",      "IskontoTutar",  "OIVTutar",
        "OTVTutar",      "TevkifatTutar", "KesintiTutar1", "KesintiTutar2", "KesintiTutar3", "KesintiTutar4",
        "KesintiTutar5", "smm_stopaj_tutar", "KDVOran",    "IskOran1",      "IskOran2",      "IskOran3",
        "IskOran4",      "IskOran5"};
    // Values are compared as numbers, so an empty old value and a new 0 count as equal. The
    // comparison is exact, without a tolerance. Fields the dataset lacks are skipped.
    for (const char* a : alanlar) {
        const vn::db::Field* f = BelgeAlan(satir, a);
        if (f && f->oldValue().toDouble() != f->value().toDouble())
            return true;
    }
    return false;
}

// The kind is written "+0" so the local engine looks the number up by
// `IX_CariHareket_EvrakNo`; on its three equalities the invoice-list index
// looked better to it and read every sales invoice (~0.1 s per header save).
Query EvrakNoKontrolSorgusu(const QString& onEk, const QString& no, int cariHareketID, int baslikKodu)
{
    const QString h = onEk + QStringLiteral("CariHareket");
    const QString k = onEk + QStringLiteral("ChKart");
    // The left join keeps invoices whose account card is missing, while those of retail accounts
    // are left out. The last condition excludes the invoice being checked; for one not yet written
    // the id is 0.
    return {QStringLiteral("Select ") + h + QStringLiteral(".IslemKodu, ") + h + QStringLiteral(".CariHareketID From ") +
                h + QStringLiteral(" Left Join ") + k + QStringLiteral(" On ") + k + QStringLiteral(".CariID=") + h +
                QStringLiteral(".CariID Where ") + h + QStringLiteral(".Silindi<>True and ") + h +
                QStringLiteral(".HareketTurKodu+0=:BaslikKodu and ") + h + QStringLiteral(".FaturaTurID=0 and ") + h +
                QStringLiteral(".IslemKodu=0 and (") + k + QStringLiteral(".PerakendeCari Is Null or ") + k +
                QStringLiteral(".PerakendeCari=False) and ") + h + QStringLiteral(".EvrakNo=:EvrakNo and ") + h +
                QStringLiteral(".CariHareketID<>:CariHareketID"),
            {{QStringLiteral("EvrakNo"), no},
             {QStringLiteral("CariHareketID"), cariHareketID},
             {QStringLiteral("BaslikKodu"), baslikKodu}}};
}

TDegerSonuc<int> FaturaEvrakNoBul(const TBaglam& b, const QString& no, int cariHareketID, int islemKodu,
                                  int baslikKodu)
{
    // Only sales, operation code 0, with a number are checked. Purchases and empty numbers give 0,
    // the same answer as for a free number.
    if (no.isEmpty() || islemKodu != 0)
        return 0;
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    const Query q = EvrakNoKontrolSorgusu(b.onEk, no, cariHareketID, baslikKodu);
    const QString sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
    QSqlQuery s = b.baglanti->query(sql, q.paramMap());
    if (!s.isActive())
        return TSonuc::Veri(b.baglanti->lastError(), sql);
    // The statement selects IslemKodu first, so the id stands at index 1. One match is enough to
    // call the number taken, so further rows are not read.
    return s.next() ? s.value(1).toInt() : 0;
}

Query KdvListeSorgusu(const QString& onEk, int faturaID, const char* bag)
{
    // bag is a column name placed in the text as it is, so it has to be a constant from the code.
    // Lines with rate 0 are left out, as in the list FaturaToplamiHesapla makes.
    return {QStringLiteral("select Sum(KDVTutar) as KDVTutar,Sum(KDVTutar+TevkifatTutar) as KDVTutar_TevkDahil, "
                           "KDVOran from ") +
                onEk + QStringLiteral("CariHareket where Silindi=False and KDVOran>0 and ") + QLatin1String(bag) +
                QStringLiteral("=:FaturaID Group BY KDVOran"),
            {{QStringLiteral("FaturaID"), faturaID}}};
}

Query IskontoListeSorgusu(const QString& onEk, int faturaID, const char* bag)
{
    // Lines share a row only when all five rates agree. The filter looks at the first rate alone,
    // so a discount given only in a later rate is not listed; FaturaToplamiHesapla follows the
    // same condition.
    return {QStringLiteral("select IskOran1,IskOran2,IskOran3,IskOran4,IskOran5,Sum(IskontoTutar) as IskontoTutar1 "
                           "from ") +
                onEk + QStringLiteral("CariHareket where Silindi=False and IskOran1>0 and ") + QLatin1String(bag) +
                QStringLiteral("=:FaturaID Group By IskOran1,IskOran2,IskOran3,IskOran4,IskOran5"),
            {{QStringLiteral("FaturaID"), faturaID}}};
}

// Fills in the missing one of quantity and unit price from a subtotal. With a subtotal of 100, VAT
// included and a rate of 20, the amount is 100 * 120 / 100 = 120, and a unit price of 30 then
// gives the quantity 4. When both are given, or both are 0, they come back unchanged.
TAraToplamSonuc AraToplamUygula(double araToplam, bool kdvDahil, double kdvOran, double miktar, double bFiyat)
{
    double tutar = araToplam;
    if (kdvDahil)
        tutar = tutar * (kdvOran + 100) / 100;
    TAraToplamSonuc s{miktar, bFiyat};
    if (s.Miktar == 0 && s.BFiyat != 0)
        s.Miktar = tutar / s.BFiyat;
    // If the step above filled the quantity, the price was already nonzero, so at most one of the
    // two values is derived.
    if (s.Miktar != 0 && s.BFiyat == 0)
        s.BFiyat = tutar / s.Miktar;
    return s;
}

// A discount of 15 on a subtotal of 60 gives 15 * 100 / 60 = 25 percent. A subtotal of 0 or less
// answers false before the division and leaves *oran untouched. A null oran only asks whether a
// rate exists.
bool IskontoOraniHesapla(double iskontoTutar, double araToplam, double* oran)
{
    if (araToplam <= 0)
        return false;
    if (oran)
        *oran = iskontoTutar * 100 / araToplam;
    return true;
}

// The default QLocale decides the decimal and group signs, so in a Turkish locale "1.234,5" reads
// as 1234.5. Text that is no number, or not a finite one, answers false and leaves *sayi as it
// was.
bool FaturaSayiOku(const QString& metin, double* sayi)
{
    QLocale yerel;
    bool tamam = false;
    const double d = yerel.toDouble(metin.trimmed(), &tamam);
    if (!tamam || !std::isfinite(d))
        return false;
    if (sayi)
        *sayi = d;
    return true;
}

// Identity and address come from the header and the amounts from the given totals, so the header's
// own amount fields are not consulted. TutarYaziIle is not filled here; the caller sets it if it
// is to be written.
TFaturaGeriYazim TFaturaGeriYazim::Oku(Dataset& baslik, const TFaturaToplami& toplam)
{
    TFaturaGeriYazim v;
    v.CariHareketID = BelgeTamsayi(baslik, "CariHareketID");
    v.IslemKodu = BelgeTamsayi(baslik, "IslemKodu");
    v.CariID = BelgeTamsayi(baslik, "CariID");
    v.DepoID = BelgeTamsayi(baslik, "DepoID");
    // Without a date field the date keeps its initial value instead of a null field being read.
    if (vn::db::Field* f = BelgeAlan(baslik, "Tarih"))
        v.Tarih = f->value().toDateTime();
    v.EvrakNo = BelgeMetin(baslik, "EvrakNo");
    v.ChUnvan = BelgeMetin(baslik, "ChUnvan");
    v.FaturaAdresi = BelgeMetin(baslik, "FaturaAdresi");
    v.FaturaIli = BelgeMetin(baslik, "FaturaIli");
    v.FaturaIlce = BelgeMetin(baslik, "FaturaIlce");
    v.FaturaVergiNo = BelgeMetin(baslik, "FaturaVergiNo");
    v.FaturaVergiDairesi = BelgeMetin(baslik, "FaturaVergiDairesi");
    v.NetTutar = toplam.NetTutar;
    v.TutarKDVHaric = toplam.TutarKDVHaric;
    v.TutarKDVDahil = toplam.TutarKDVDahil;
    v.IskontoTutar = toplam.IskontoTutar;
    v.KDVTutar = toplam.KDVTutar;
    return v;
}

Query BelgeSatirlaraYazSorgusu(const QString& onEk, const TFaturaGeriYazim& v, int satirKodu)
{
    // Copies the header's date, number, account, warehouse and address onto its lines.
    // HareketTurKodu takes the line code from satirKodu, not the header's own. FaturaID>0 matters
    // because rows outside any invoice carry FaturaID 0: an id of 0 would otherwise match all of
    // them.
    return {QStringLiteral("Update ") + onEk +
                QStringLiteral("CariHareket Set Tarih=:Tarih, EvrakNo=:EvrakNo, CariID=:CariID, "
                               "HareketTurKodu=:HareketTurKodu, DepoID=:DepoID, ChUnvan=:ChUnvan, "
                               "FaturaAdresi=:FaturaAdresi, FaturaIli=:FaturaIli, FaturaIlce=:FaturaIlce, "
                               "FaturaVergiNo=:FaturaVergiNo, FaturaVergiDairesi=:FaturaVergiDairesi "
                               "Where Silindi<>True and FaturaID>0 and FaturaID=:FaturaID"),
            {{QStringLiteral("FaturaID"), v.CariHareketID},
             {QStringLiteral("Tarih"), v.Tarih},
             {QStringLiteral("EvrakNo"), v.EvrakNo},
             {QStringLiteral("CariID"), v.CariID},
             {QStringLiteral("HareketTurKodu"), satirKodu},
             {QStringLiteral("DepoID"), v.DepoID},
             {QStringLiteral("ChUnvan"), v.ChUnvan},
             {QStringLiteral("FaturaAdresi"), v.FaturaAdresi},
             {QStringLiteral("FaturaIli"), v.FaturaIli},
             {QStringLiteral("FaturaIlce"), v.FaturaIlce},
             {QStringLiteral("FaturaVergiNo"), v.FaturaVergiNo},
             {QStringLiteral("FaturaVergiDairesi"), v.FaturaVergiDairesi}}};
}

QList<Query> FaturaGeriYazimSorgulari(const QString& onEk, int tur, const TFaturaGeriYazim& v, bool duzIfadeler)
{
    // A header that is unwritten or has no account yields no statements, which FaturaGeriYaz
    // reports as success.
    if (v.CariHareketID == 0 || v.CariID == 0)
        return {};
    const bool alis = v.IslemKodu != 0;
    const Query satirlar = BelgeSatirlaraYazSorgusu(onEk, v, 3);
    // Operation code 0 puts the net total in Borc, any other code puts it in Alacak, and the other
    // side is 0. A total of 120 with code 0 gives Borc 120 and Alacak 0.
    const Query::Params baslik{{QStringLiteral("CariHareketID"), v.CariHareketID},
                               {QStringLiteral("DepoID"), v.DepoID},
                               {QStringLiteral("Tutar"), v.NetTutar},
                               {QStringLiteral("Borc"), alis ? 0.0 : v.NetTutar},
                               {QStringLiteral("Alacak"), alis ? v.NetTutar : 0.0},
                               {QStringLiteral("TutarKDVHaric"), v.TutarKDVHaric},
                               {QStringLiteral("TutarKDVDahil"), v.TutarKDVDahil},
                               {QStringLiteral("IskontoTutar"), v.IskontoTutar},
                               {QStringLiteral("KDVTutar"), v.KDVTutar},
                               {QStringLiteral("TutarYaziIle"), v.TutarYaziIle}};
    // Builds the procedure call from the parameter list itself, in the form "@DepoID=:DepoID,
    // @Tutar=:Tutar". The names in the list therefore have to be the procedure's own parameter
    // names, and renaming one changes the call.
    const auto exec = [&](const char* ad, const Query::Params& p) {
        QString sql = QStringLiteral("EXEC Nvs_") + onEk + QString::fromLatin1(ad);
        for (int i = 0; i < p.size(); ++i)
            sql += (i ? QStringLiteral(", @") : QStringLiteral(" @")) + p[i].first + QStringLiteral("=:") + p[i].first;
        return Query{sql, p};
    };
    // On SQL Server the two stored procedures do the work unless plain statements are asked for.
    // Both ways take the same values and write the lines before the header.
    if (tur == VT_MSSQL && !duzIfadeler)
        return {exec("SP_FtHareketGuncelle", satirlar.params), exec("SP_FtBaslikGuncelle", baslik)};
    const QString tablo = onEk + QStringLiteral("CariHareket");
    return {satirlar,
            Query{QStringLiteral("Update ") + tablo +
                      QStringLiteral(" Set DepoID=:DepoID, Tutar=:Tutar, NetTutar=:Tutar, Borc=:Borc, "
                                     "Alacak=:Alacak, TutarKDVHaric=:TutarKDVHaric, TutarKDVDahil=:TutarKDVDahil, "
                                     "IskontoTutar=:IskontoTutar, KDVTutar=:KDVTutar, TutarYaziIle=:TutarYaziIle "
                                     "Where Silindi=False and CariHareketID=:CariHareketID"),
                  baslik}};
}

TSonuc FaturaGeriYaz(const TBaglam& b, const TFaturaGeriYazim& v, bool duzIfadeler)
{
    return ftrHepsiYaDaHicbiri(b, FaturaGeriYazimSorgulari(b.onEk, b.tur, v, duzIfadeler));
}

TSonuc FaturaSatirSil(const TBaglam& b, int satirID, const QDateTime& simdi)
{
    return BelgeSatirSil(b, satirID, simdi, &FaturaBaslikToplamSorgusu);
}

TSonuc BelgeSatirSil(const TBaglam& b, int satirID, const QDateTime& simdi, TToplamSorgusu sorgu)
{
    // A line that was never stored has nothing to delete, so this is a success.
    if (satirID <= 0)
        return TSonuc::Basarili();
    const QString& onEk = b.onEk;
    const Query::Params id{{QStringLiteral("CariHareketID"), satirID}};
    // The serial number rows are really removed, while the line is only flagged. The condition
    // Silindi=False keeps the first deletion time if the same line is deleted again. The date is
    // stored with midnight as its time, and the hour goes apart as text.
    const QList<Query> sorgular{
        {QStringLiteral("Delete From ") + onEk + QStringLiteral("StokSeriNoHareket Where CariHareketID=:CariHareketID"),
         id},
        {QStringLiteral("Update ") + onEk +
             QStringLiteral("CariHareket Set Silindi=True, SilmeTarih=:SilmeTarih, SilmeSaat=:SilmeSaat "
                            "Where Silindi=False and CariHareketID=:CariHareketID"),
         {{QStringLiteral("SilmeTarih"), QDateTime(simdi.date(), QTime(0, 0))},
          {QStringLiteral("SilmeSaat"), simdi.time().toString(QStringLiteral("HH:mm:ss"))},
          {QStringLiteral("CariHareketID"), satirID}}}};
    // The totals are renewed in the same transaction, so a failed refresh also takes back the
    // deletion.
    return FaturaIslemi(b, [&] {
        TSonuc s = FaturaSorgulariCalistir(b, sorgular);
        if (!s)
            return s;
        // The header of the line (none for a line of no invoice).
        const Query q{QStringLiteral("Select FaturaID From ") + onEk +
                          QStringLiteral("CariHareket Where CariHareketID=:CariHareketID"),
                      id};
        // The line still exists as a flagged row with its FaturaID, so its header can be looked up
        // after the deletion.
        const TDegerSonuc<QVariant> fatura = ftrSkaler(b, q);
        if (!fatura)
            return TSonuc(fatura);
        const int id = fatura.deger.toInt();
        // A line outside an invoice, or a call without a totals statement, ends here with no
        // header to renew.
        return id > 0 && sorgu ? BelgeToplamlariniYenile(b, id, sorgu) : TSonuc::Basarili();
    });
}

namespace {

// The dispatch notes leave the invoice: their lines lose the invoiced state
// and the invoice (FaturaID 0), the invoice's own lines their links, the
// notes' headers theirs.
QList<Query> ftrIrsaliyeCikarSorgulari(const QString& onEk, int faturaID)
{
    const Query::Params id{{QStringLiteral("FaturaID"), faturaID}};
    const QString tablo = onEk + QStringLiteral("CariHareket");
    // The order matters between the first two statements. The first sets FaturaID to 0 on the
    // notes' lines, so the second no longer matches them and reaches only the lines that stay on
    // the invoice. The third finds the notes' headers through BagliFaturaID.
    return {
        // The notes' lines leave the invoice, so a released note cannot stay invoiced twice.
        {QStringLiteral("Update ") + tablo +
             QStringLiteral(" Set Faturalandi=0, BagliFaturaID=0, FaturaID=0 "
                            "Where FaturaID<>0 and FaturaID=:FaturaID and IrsBaslikID<>0"),
         id},
        {QStringLiteral("Update ") + tablo +
             QStringLiteral(" Set Faturalandi=0, BagliFaturaID=0 Where FaturaID<>0 and FaturaID=:FaturaID"),
         id},
        {QStringLiteral("Update ") + tablo +
             QStringLiteral(" Set Faturalandi=0, BagliFaturaID=0 Where HareketTurKodu=300 and BagliFaturaID=:FaturaID"),
         id}};
}

}  // namespace

TSonuc FaturaIrsaliyeCikar(const TBaglam& b, int faturaID)
{
    // Rows without an invoice carry FaturaID 0, so 0 is not a usable id here.
    if (faturaID == 0)
        return TSonuc::Basarili();
    return FaturaIslemi(b, [&] {
        TSonuc s = FaturaSorgulariCalistir(b, ftrIrsaliyeCikarSorgulari(b.onEk, faturaID));
        // Lines have left the invoice, so its totals are added up again before the same commit.
        return s ? FaturaToplamlariniYenile(b, faturaID) : s;
    });
}

// Flags the lines and then the header of a document as deleted, all with the same date and hour.
// The statements are only built here; the caller runs them in its transaction.
QList<Query> BelgeSatirBaslikSilSorgulari(const QString& onEk, int faturaID, const QDateTime& simdi)
{
    if (faturaID <= 0)
        return {};
    const QString tablo = onEk + QStringLiteral("CariHareket");
    const Query::Params silme{{QStringLiteral("SilmeTarih"), QDateTime(simdi.date(), QTime(0, 0))},
                              {QStringLiteral("SilmeSaat"), simdi.time().toString(QStringLiteral("HH:mm:ss"))},
                              {QStringLiteral("FaturaID"), faturaID}};
    // The shared text ends with "and ", so each use has to append its own condition.
    const QString sil = QStringLiteral("Update ") + tablo +
                        QStringLiteral(" Set Silindi=True, SilmeTarih=:SilmeTarih, SilmeSaat=:SilmeSaat Where Silindi=False and ");
    // Both statements take the same id: it is the lines' FaturaID and the header's own
    // CariHareketID.
    return {Query{sil + QStringLiteral("FaturaID<>0 and FaturaID=:FaturaID"), silme},
            Query{sil + QStringLiteral("CariHareketID=:FaturaID"), silme}};
}

QList<Query> FaturaSilSorgulari(const QString& onEk, int faturaID, const QDateTime& simdi)
{
    if (faturaID <= 0)
        return {};
    // The notes go first, so that their lines are not flagged with the
    // invoice's own; rows deleted before keep their deletion time.
    QList<Query> sorgular = ftrIrsaliyeCikarSorgulari(onEk, faturaID);
    // After the three release statements come the two deletions and then the serial number rows
    // linked to the invoice, six statements in all. BagliFaturaID>0 keeps rows without a link out
    // of the delete.
    sorgular << BelgeSatirBaslikSilSorgulari(onEk, faturaID, simdi)
             << Query{QStringLiteral("Delete From ") + onEk +
                          QStringLiteral("StokSeriNoHareket Where BagliFaturaID=:FaturaID and BagliFaturaID>0"),
                      {{QStringLiteral("FaturaID"), faturaID}}};
    return sorgular;
}

TSonuc FaturaSil(const TBaglam& b, int faturaID, const QDateTime& simdi)
{
    if (faturaID <= 0)
        return TSonuc::Basarili();
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    // A return left pointing at a deleted invoice would lose its way back.
    const Query iade{QStringLiteral("Select Count(*) From ") + b.onEk +
                         QStringLiteral("CariHareket Where Silindi=False and HareketTurKodu=2 and "
                                        "iadeFaturaDurumKodu=2 and iadeBagliFaturaID=:FaturaID and "
                                        "CariHareketID<>:FaturaID"),
                     {{QStringLiteral("FaturaID"), faturaID}}};
    // The check runs before the transaction begins, and a failed count stops the deletion just as
    // a found return does.
    const TDegerSonuc<QVariant> iadeSayisi = ftrSkaler(b, iade);
    if (!iadeSayisi)
        return iadeSayisi;
    if (iadeSayisi.deger.toInt() > 0)
        return TSonuc::Reddet(kIadeliFaturaSilinemez);
    return ftrHepsiYaDaHicbiri(b, FaturaSilSorgulari(b.onEk, faturaID, simdi));
}

// Looks a sum up by the name its column or label has. "TT_NetTutar" loses its first three
// characters and is found as NetTutar. THsbKalanOdeme is computed: 120 net with 50 paid gives 70.
// An unknown name gives 0, so a misspelt one looks like an empty amount.
double TFaturaToplami::deger(QStringView ad) const
{
    if (!ad.startsWith(u"TT_"))
        return ad == u"THsbKalanOdeme" ? NetTutar - OdenenTutar : 0.0;
    const QStringView n = ad.mid(3);
    // A sum added to TFaturaToplami also needs a row here to be found by name.
    const struct {
        const char16_t* ad;
        double deger;
    } alanlar[] = {{u"TutarKDVHaric", TutarKDVHaric},
                   {u"TutarKDVHaricKesintiDahil", TutarKDVHaricKesintiDahil},
                   {u"KDVTutar", KDVTutar},
                   {u"KDVTutar_TevkDahil", KDVTutar_TevkDahil},
                   {u"TutarKDVDahil", TutarKDVDahil},
                   {u"IskontoTutar", IskontoTutar},
                   {u"OTVTutar", OTVTutar},
                   {u"OIVTutar", OIVTutar},
                   {u"TevkifatTutar", TevkifatTutar},
                   {u"KesintiTutar1", KesintiTutar[0]},
                   {u"KesintiTutar2", KesintiTutar[1]},
                   {u"KesintiTutar3", KesintiTutar[2]},
                   {u"KesintiTutar4", KesintiTutar[3]},
                   {u"KesintiTutar5", KesintiTutar[4]},
                   {u"smm_stopaj_tutar", smm_stopaj_tutar},
                   {u"KesintiTOPLAMTutar", KesintiTOPLAMTutar},
                   {u"NetTutar", NetTutar},
                   {u"OdenenTutar", OdenenTutar}};
    for (const auto& a : alanlar)
        if (n == QStringView(a.ad))
            return a.deger;
    return 0.0;
}

// Adds up lines in one pass, together with the VAT and discount lists. OdenenTutar is not a sum of
// the lines and is not set here, so a caller that has a paid amount must carry it over.
TFaturaToplami FaturaToplamiHesapla(const QList<TFaturaSatirTutari>& satirlar)
{
    TFaturaToplami t;
    // The maps merge lines with equal rates and hand the lists out in rising order of rate. The
    // keys are exact doubles, so rates that differ in the last digit stay apart.
    std::map<double, TFaturaToplami::Kdv> kdv;
    std::map<std::array<double, 5>, double> iskonto;
    for (const TFaturaSatirTutari& s : satirlar) {
        for (int i = 0; i < 5; ++i)
            t.KesintiTutar[i] += s.KesintiTutar[i];
        // In the order the sums statement adds them.
        const double kesinti = s.KesintiTutar[0] + s.KesintiTutar[1] + s.KesintiTutar[2] + s.KesintiTutar[3] +
                               s.KesintiTutar[4] + s.smm_stopaj_tutar;
        // kesinti holds the five deductions plus smm_stopaj_tutar. A line of 100 without VAT, with
        // one deduction of 5 and a smm_stopaj_tutar of 10, adds 100 to TutarKDVHaric, 15 to
        // KesintiTOPLAMTutar and 115 to TutarKDVHaricKesintiDahil.
        t.TutarKDVHaric += s.TutarKDVHaric;
        t.TutarKDVHaricKesintiDahil += s.TutarKDVHaric + kesinti;
        t.KDVTutar += s.KDVTutar;
        // With a KDVTutar of 12 and a TevkifatTutar of 8, this sum grows by 20 while KDVTutar
        // grows by 12.
        t.KDVTutar_TevkDahil += s.KDVTutar + s.TevkifatTutar;
        t.TutarKDVDahil += s.TutarKDVDahil;
        t.IskontoTutar += s.IskontoTutar;
        t.OTVTutar += s.OTVTutar;
        t.OIVTutar += s.OIVTutar;
        t.TevkifatTutar += s.TevkifatTutar;
        t.smm_stopaj_tutar += s.smm_stopaj_tutar;
        t.KesintiTOPLAMTutar += kesinti;
        t.NetTutar += s.Tutar;
        // A line with rate 0 counts in the sums above but gets no row in the VAT list.
        if (s.KDVOran > 0) {
            TFaturaToplami::Kdv& k = kdv[s.KDVOran];
            k.KDVOran = s.KDVOran;
            k.KDVTutar += s.KDVTutar;
            k.KDVTutar_TevkDahil += s.KDVTutar + s.TevkifatTutar;
        }
        // All five rates form the key in their order. Two lines with 10 and 5 share one row, while
        // a line with 5 and 10 gets its own.
        if (s.IskOran[0] > 0)
            iskonto[{s.IskOran[0], s.IskOran[1], s.IskOran[2], s.IskOran[3], s.IskOran[4]}] += s.IskontoTutar;
    }
    for (const auto& [oran, k] : kdv)
        t.KdvListesi << k;
    for (const auto& [oranlar, tutar] : iskonto) {
        TFaturaToplami::Iskonto i;
        std::copy(oranlar.begin(), oranlar.end(), i.IskOran);
        i.IskontoTutar1 = tutar;
        t.IskontoListesi << i;
    }
    return t;
}

// Reads the amounts of each held row without moving the dataset's current row, because values are
// taken by row and field position. A closed dataset gives an empty list.
QList<TFaturaSatirTutari> FaturaSatirTutarlari(Dataset& satirlar, bool yeniSatirHaric)
{
    QList<TFaturaSatirTutari> l;
    if (!satirlar.isOpen())
        return l;
    // Positions are looked up once, before the loop over the rows. A field the dataset lacks gets
    // -1, which sayi below turns into 0.
    const auto yer = [&](const char* alan) {
        vn::db::Field* f = BelgeAlan(satirlar, alan);
        return f ? f->index() : -1;
    };
    const int tutar = yer("Tutar"), haric = yer("TutarKDVHaric"), dahil = yer("TutarKDVDahil"), kdv = yer("KDVTutar"),
              tevkifat = yer("TevkifatTutar"), iskonto = yer("IskontoTutar"), otv = yer("OTVTutar"),
              oiv = yer("OIVTutar"), stopaj = yer("smm_stopaj_tutar"), kdvOran = yer("KDVOran");
    int kesinti[5], iskOran[5];
    for (int i = 0; i < 5; ++i) {
        // The temporary name lives until the end of the statement, long enough for the lookup. The
        // fields count from 1 and the arrays from 0, so index 0 holds KesintiTutar1.
        kesinti[i] = yer(QByteArray("KesintiTutar" + QByteArray::number(i + 1)).constData());
        iskOran[i] = yer(QByteArray("IskOran" + QByteArray::number(i + 1)).constData());
    }
    const int adet = satirlar.recordCount();
    // When asked, the row still being inserted is left out, as it is not stored yet. In other
    // cases yeni is -1 and matches no row.
    const int yeni = yeniSatirHaric && satirlar.state() == vn::db::DatasetState::Insert ? satirlar.currentRow() : -1;
    l.reserve(adet);
    for (int r = 0; r < adet; ++r) {
        if (r == yeni)
            continue;
        const auto sayi = [&](int alan) { return alan < 0 ? 0.0 : satirlar.valueAt(r, alan).toDouble(); };
        TFaturaSatirTutari s;
        s.Tutar = sayi(tutar);
        s.TutarKDVHaric = sayi(haric);
        s.TutarKDVDahil = sayi(dahil);
        s.KDVTutar = sayi(kdv);
        s.TevkifatTutar = sayi(tevkifat);
        s.IskontoTutar = sayi(iskonto);
        s.OTVTutar = sayi(otv);
        s.OIVTutar = sayi(oiv);
        s.smm_stopaj_tutar = sayi(stopaj);
        s.KDVOran = sayi(kdvOran);
        for (int i = 0; i < 5; ++i) {
            s.KesintiTutar[i] = sayi(kesinti[i]);
            s.IskOran[i] = sayi(iskOran[i]);
        }
        l << s;
    }
    return l;
}

// Reads the stored sums with one aggregate statement, in contrast to FaturaToplamiHesapla, which
// adds up lines in memory. The paid amount is filled here, while the VAT and discount lists stay
// empty.
TDegerSonuc<TFaturaToplami> FaturaToplamiOku(const TBaglam& b, int faturaID)
{
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    const Query q = TfonkStok::FtBakiyeSorgusu(b.tur, b.onEk, faturaID);
    const QString sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
    QSqlQuery s = b.baglanti->query(sql, q.paramMap());
    if (!s.isActive())
        return TSonuc::Veri(b.baglanti->lastError(), sql);
    TFaturaToplami t;
    // If the statement gives no row, the totals keep their initial values and the result is still
    // a success.
    if (s.next()) {
        const auto d = [&](const char* ad) { return s.value(QString::fromLatin1(ad)).toDouble(); };
        t.TutarKDVHaric = d("TT_TutarKDVHaric");
        t.TutarKDVHaricKesintiDahil = d("TT_TutarKDVHaricKesintiDahil");
        t.KDVTutar = d("TT_KDVTutar");
        t.KDVTutar_TevkDahil = d("TT_KDVTutar_TevkDahil");
        t.TutarKDVDahil = d("TT_TutarKDVDahil");
        t.IskontoTutar = d("TT_IskontoTutar");
        t.OTVTutar = d("TT_OTVTutar");
        t.OIVTutar = d("TT_OIVTutar");
        t.TevkifatTutar = d("TT_TevkifatTutar");
        for (int i = 0; i < 5; ++i)
            t.KesintiTutar[i] = s.value(QStringLiteral("TT_KesintiTutar%1").arg(i + 1)).toDouble();
        t.smm_stopaj_tutar = d("TT_smm_stopaj_tutar");
        t.KesintiTOPLAMTutar = d("TT_KesintiTOPLAMTutar");
        t.NetTutar = d("TT_NetTutar");
        t.OdenenTutar = d("TT_OdenenTutar");
    }
    s.finish();
    return t;
}

namespace {

// Common builder of the header's totals update. A null tutarYaziIle leaves that column out of the
// statement, so its stored text stays; a pointer to a text, even an empty one, writes it.
Query ftrToplamSorgusu(const QString& onEk, int faturaID, int islemKodu, const TFaturaToplami& t,
                       const QString* tutarYaziIle)
{
    const bool alis = islemKodu != 0;
    // The net total fills both Tutar and NetTutar through one parameter. Parameters are listed in
    // the order in which they first appear in the text, which is why the optional one and the id
    // are appended afterwards.
    Query q{QStringLiteral("Update ") + onEk +
                QStringLiteral("CariHareket Set Tutar=:Tutar, NetTutar=:Tutar, Borc=:Borc, Alacak=:Alacak, "
                               "TutarKDVHaric=:TutarKDVHaric, TutarKDVDahil=:TutarKDVDahil, "
                               "IskontoTutar=:IskontoTutar, KDVTutar=:KDVTutar") +
                (tutarYaziIle ? QStringLiteral(", TutarYaziIle=:TutarYaziIle") : QString()) +
                QStringLiteral(" Where Silindi=False and CariHareketID=:CariHareketID"),
            {{QStringLiteral("Tutar"), t.NetTutar},
             {QStringLiteral("Borc"), alis ? 0.0 : t.NetTutar},
             {QStringLiteral("Alacak"), alis ? t.NetTutar : 0.0},
             {QStringLiteral("TutarKDVHaric"), t.TutarKDVHaric},
             {QStringLiteral("TutarKDVDahil"), t.TutarKDVDahil},
             {QStringLiteral("IskontoTutar"), t.IskontoTutar},
             {QStringLiteral("KDVTutar"), t.KDVTutar}}};
    if (tutarYaziIle)
        q.params.append({QStringLiteral("TutarYaziIle"), *tutarYaziIle});
    q.params.append({QStringLiteral("CariHareketID"), faturaID});
    return q;
}

}  // namespace

Query FaturaToplamSorgusu(const QString& onEk, int faturaID, int islemKodu, const TFaturaToplami& t,
                          const QString& tutarYaziIle)
{
    return ftrToplamSorgusu(onEk, faturaID, islemKodu, t, &tutarYaziIle);
}

Query FaturaBaslikToplamSorgusu(const TBaglam& b, int faturaID, int islemKodu, const TFaturaToplami& t)
{
    // The text is made from the same net total as the amounts, so the figure and its words cannot
    // differ.
    return FaturaToplamSorgusu(b.onEk, faturaID, islemKodu, t, FaturaTutarYazisi(b, t.NetTutar));
}

Query BelgeBaslikToplamSorgusu(const TBaglam& b, int faturaID, int islemKodu, const TFaturaToplami& t)
{
    // The variant for headers that keep no amount in words: same amounts, TutarYaziIle untouched.
    return ftrToplamSorgusu(b.onEk, faturaID, islemKodu, t, nullptr);
}

QString FaturaTutarYazisi(const TBaglam& b, double netTutar)
{
    // The unit names come from the context's settings, so changing them alters the text of totals
    // written from then on.
    return SayiyiYaziyaCevir(b.ayarlar().EdtTLBirim, b.ayarlar().EdtKurusBirim, 0, netTutar);
}

// Adds up the stored lines again and writes the result to the header through the given statement
// builder. It opens no transaction: call it after the line change, inside the same FaturaIslemi,
// so that the read follows the change and both are committed together.
TSonuc BelgeToplamlariniYenile(const TBaglam& b, int faturaID, TToplamSorgusu sorgu)
{
    const TDegerSonuc<TFaturaToplami> t = FaturaToplamiOku(b, faturaID);
    if (!t)
        return t;
    const Query islem{QStringLiteral("Select IslemKodu From ") + b.onEk +
                          QStringLiteral("CariHareket Where CariHareketID=:ID"),
                      {{QStringLiteral("ID"), faturaID}}};
    // The operation code is needed to choose between Borc and Alacak. For an id without a row it
    // comes out as 0, and the update that follows matches nothing.
    const TDegerSonuc<QVariant> islemKodu = ftrSkaler(b, islem);
    if (!islemKodu)
        return TSonuc(islemKodu);
    return FaturaSorgulariCalistir(b, {sorgu(b, faturaID, islemKodu.deger.toInt(), t.deger)});
}

TSonuc FaturaToplamlariniYenile(const TBaglam& b, int faturaID)
{
    return BelgeToplamlariniYenile(b, faturaID, &FaturaBaslikToplamSorgusu);
}

namespace {

// The values of a line's amounts and rates as the sums read them.
TFaturaSatirTutari ftrSatirTutari(const QVariantMap& m)
{
    // A missing key counts as 0. The map's keys are case sensitive, so the names have to be
    // spelled exactly like this for the amounts to enter the totals.
    const auto d = [&](const char* a) { return m.value(QString::fromLatin1(a)).toDouble(); };
    TFaturaSatirTutari s;
    s.Tutar = d("Tutar");
    s.TutarKDVHaric = d("TutarKDVHaric");
    s.TutarKDVDahil = d("TutarKDVDahil");
    s.KDVTutar = d("KDVTutar");
    s.TevkifatTutar = d("TevkifatTutar");
    s.IskontoTutar = d("IskontoTutar");
    s.OTVTutar = d("OTVTutar");
    s.OIVTutar = d("OIVTutar");
    s.smm_stopaj_tutar = d("smm_stopaj_tutar");
    s.KDVOran = d("KDVOran");
    for (int i = 0; i < 5; ++i) {
        s.KesintiTutar[i] = m.value(QStringLiteral("KesintiTutar%1").arg(i + 1)).toDouble();
        s.IskOran[i] = m.value(QStringLiteral("IskOran%1").arg(i + 1)).toDouble();
    }
    return s;
}

// "Insert Into t (c1,c2) Values (?,?),(?,?)" for `satir` rows of the columns.
QString ftrCokluEkleme(const QString& tablo, const QStringList& sutunlar, int satir)
{
    // The first mark is written before the loop, so the column list must hold at least one name
    // for marks and columns to agree in number.
    QString tek = QStringLiteral("(?");
    for (int i = 1; i < sutunlar.size(); ++i)
        tek += QStringLiteral(",?");
    tek += u')';
    QStringList degerler;
    for (int i = 0; i < satir; ++i)
        degerler << tek;
    return QStringLiteral("Insert Into ") + tablo + QStringLiteral(" (") + sutunlar.join(u',') +
           QStringLiteral(") Values ") + degerler.join(u',');
}

}  // namespace

// Writes a complete invoice and returns the new header's id. Line values and totals are worked out
// in memory first, so the header is inserted with its final amounts and needs no later update. The
// inserts of header and lines then share one transaction, and the lines go in blocks through
// multi-row statements.
TDegerSonuc<int> FaturaTekSeferdeYaz(const TBaglam& b, const TFaturaVerisi& v)
{
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    vn::db::Connection& c = *b.baglanti;
    const QString tablo = b.onEk + QStringLiteral("CariHareket");
    // The table's description decides below which values can be written, which column the engine
    // numbers itself and which defaults fill gaps.
    const vn::db::TableInfo* bilgi = c.tableInfo(tablo);
    if (!bilgi)
        return TSonuc::Veri(c.lastError(), QString());
    const auto ad = [](const char* a) { return QString::fromLatin1(a); };
    const bool yuvarla = b.ayarlar().cbFTRKesinYuvarla;

    // The header as a new one with its values, then the lines by their rule.
    QVariantMap baslik{{ad("HareketTurKodu"), 2},      {ad("HareketTurAdi"), QStringLiteral("FATURA")},
                       {ad("FaturaTurID"), 0},         {ad("TevkifatPayOran"), 0.0},
                       {ad("TevkifatPaydaOran"), 0.0}, {ad("autoAciklama"), false},
                       {ad("OdemeKodu"), 0},           {ad("OdemeSekli"), QStringLiteral("AÇIK HESAP")},
                       {ad("Tarih"), QDateTime(QDate::currentDate(), QTime(0, 0))}};
    for (const char* alan : kFtrKesintiOranlari)
        baslik.insert(ad(alan), 0.0);
    // The caller's values replace the defaults above. IslemTuru and the amounts are set after
    // this, so values given for those are overwritten.
    for (auto it = v.Baslik.cbegin(); it != v.Baslik.cend(); ++it)
        baslik.insert(it.key(), it.value());
    const int islem = baslik.value(ad("IslemKodu")).toInt();
    baslik.insert(ad("IslemTuru"), FaturaIslemTuru(islem));
    // The lines are worked on as a copy, so the caller's data stays as given.
    QList<QVariantMap> satirlar = v.Satirlar;
    QList<TFaturaSatirTutari> tutarlar;
    for (QVariantMap& s : satirlar) {
        // The rule sees the header before it has its totals or a drawn number, which is why the
        // lines get EvrakNo again once it is known.
        FaturaSatirIsle(s, baslik, yuvarla);
        s.remove(ad("FaturaID"));  // the header's id, known once it is written
        tutarlar << ftrSatirTutari(s);
    }
    const TFaturaToplami t = FaturaToplamiHesapla(tutarlar);
    const bool alis = islem != 0;
    baslik.insert(ad("Tutar"), t.NetTutar);
    baslik.insert(ad("NetTutar"), t.NetTutar);
    baslik.insert(ad("Borc"), alis ? 0.0 : t.NetTutar);
    baslik.insert(ad("Alacak"), alis ? t.NetTutar : 0.0);
    baslik.insert(ad("TutarKDVHaric"), t.TutarKDVHaric);
    baslik.insert(ad("TutarKDVDahil"), t.TutarKDVDahil);
    baslik.insert(ad("IskontoTutar"), t.IskontoTutar);
    baslik.insert(ad("KDVTutar"), t.KDVTutar);
    baslik.insert(ad("TutarYaziIle"), FaturaTutarYazisi(b, t.NetTutar));

    // A number given by the caller has to be free, and a taken one is refused before the
    // transaction begins. The id 0 stands for an invoice not yet stored. An empty number is not
    // checked here but drawn below.
    const QString no = baslik.value(ad("EvrakNo")).toString();
    if (!no.isEmpty()) {
        const TDegerSonuc<int> var = FaturaEvrakNoBul(b, no, 0, islem);
        if (!var)
            return var;
        if (var.deger != 0)
            return TSonuc::Reddet(no + QStringLiteral(" nolu Fatura Zaten Mevcut"));
    }

    int yeniID = 0;
    const TSonuc yazildi = FaturaIslemi(b, [&]() -> TSonuc {
        // The number is drawn only once the transaction has begun, and a failure to get one ends
        // it before any row is inserted. The value goes into baslik, from where the description
        // and the lines take it.
        if (baslik.value(ad("EvrakNo")).toString().isEmpty()) {
            const TNumaralama::KodSonucu k = TNumaralama::KodVer(b, ftrNumaraSerisi(islem), true);
            if (!k)
                return k;
            baslik.insert(ad("EvrakNo"), k.deger);
        }
        // Without a description one is made from the number, so "A15" gives "A15 nolu " followed
        // by the operation's text. It has to come after the number is drawn.
        if (baslik.value(ad("Aciklama")).toString().isEmpty())
            baslik.insert(ad("Aciklama"), baslik.value(ad("EvrakNo")).toString() + QStringLiteral(" nolu ") +
                                              FaturaIslemTuru(islem));
        // Only the table's own columns; the copies of the header on the lines follow its number.
        QStringList sutunlar;
        QVariantList degerler;
        for (auto it = baslik.cbegin(); it != baslik.cend(); ++it) {
            // Keys that are no column of the table are dropped without a message, and the identity
            // column is left to the engine. Names and values are added in pairs, so their
            // positions agree when they are bound.
            const int i = bilgi->indexOf(it.key());
            if (i >= 0 && !bilgi->columns[i].identity) {
                sutunlar << bilgi->columns[i].name;
                degerler << it.value();
            }
        }
        const QString ekle = TFonkDB::MSSQLSorgu(ftrCokluEkleme(tablo, sutunlar, 1), b.tur);
        QSqlQuery q = c.prepare(ekle);
        // prepare returns a statement and not a success flag, so the connection's error text tells
        // whether it failed.
        if (!c.lastError().isEmpty())
            return TSonuc::Veri(c.lastError(), ekle);
        c.bind(q, degerler);
        if (!c.execPrepared(q))
            return TSonuc::Veri(c.lastError(), ekle);
        // The id is read directly after the insert, before another one can replace it. Without a
        // valid id the lines could not point at their header, so the whole write is given up.
        yeniID = c.lastInsertId().toInt();
        q.finish();
        if (yeniID <= 0)
            return TSonuc::Veri(QStringLiteral("Faturanın numarası okunamadı."), ekle);
        // A header without lines is a valid invoice and is committed as it stands.
        if (satirlar.isEmpty())
            return TSonuc::Basarili();

        // One column list for every line: a column a line has no value for
        // takes the table's default.
        sutunlar.clear();
        QList<int> yerler;
        QSet<QString> anahtarlar;
        QList<QHash<QString, QVariant>> kucuk;  // each line by lower-case column name
        for (QVariantMap& s : satirlar) {
            // Now the lines get what was unknown when their rule ran: the header's id and its
            // final number.
            s.insert(ad("FaturaID"), yeniID);
            s.insert(ad("EvrakNo"), baslik.value(ad("EvrakNo")));
            QHash<QString, QVariant>& h = kucuk.emplace_back();
            for (auto it = s.cbegin(); it != s.cend(); ++it) {
                // Keys are compared in lower case, so a line may spell a column differently from
                // the table. anahtarlar collects the names used by at least one line.
                anahtarlar.insert(it.key().toLower());
                h.insert(it.key().toLower(), it.value());
            }
        }
        QStringList kucukAdlar;
        for (int i = 0; i < bilgi->columns.size(); ++i) {
            const vn::db::ColumnInfo& k = bilgi->columns[i];
            // A column takes part as soon as one line has it. sutunlar, kucukAdlar and yerler grow
            // together: the same index gives the column's name, its lower-case key and its place
            // in the table.
            if (!k.identity && anahtarlar.contains(k.name.toLower())) {
                sutunlar << k.name;
                kucukAdlar << k.name.toLower();
                yerler << i;
            }
        }
        // As many lines a statement as the engines take values (32,766 on the local engine).
        const int parca = std::max(1, int(30000 / std::max<qsizetype>(1, sutunlar.size())));
        // Statements are kept by their number of rows, as only a different count changes the text.
        // With 40 columns a block holds 30000 / 40 = 750 lines, so 1600 lines go as 750, 750 and
        // 100 with two prepared statements.
        QHash<int, QSqlQuery> hazir;
        for (int bas = 0; bas < satirlar.size(); bas += parca) {
            // The last block takes only the lines that are left.
            const int adet = std::min(parca, int(satirlar.size()) - bas);
            auto it = hazir.find(adet);
            const QString metin = TFonkDB::MSSQLSorgu(ftrCokluEkleme(tablo, sutunlar, adet), b.tur);
            if (it == hazir.end()) {
                QSqlQuery h = c.prepare(metin);
                if (!c.lastError().isEmpty())
                    return TSonuc::Veri(c.lastError(), metin);
                it = hazir.insert(adet, h);
            }
            QVariantList hepsi;
            hepsi.reserve(adet * sutunlar.size());
            // The values go in line by line and, within a line, in column order, exactly as the
            // question marks stand in the text.
            for (int r = bas; r < bas + adet; ++r) {
                const QHash<QString, QVariant>& h = kucuk[r];
                for (int i = 0; i < sutunlar.size(); ++i) {
                    // Every row of the statement names the same columns, so a line without one of
                    // them gets the table's default explicitly. A key that is present with an
                    // empty value is written as that value, not as the default.
                    const auto d = h.constFind(kucukAdlar[i]);
                    hepsi << (d != h.cend() ? d.value() : bilgi->columns[yerler[i]].defaultValue);
                }
            }
            c.bind(*it, hepsi);
            const bool tamam = c.execPrepared(*it);
            // The statement is released so that it can be bound again for the next block; its
            // outcome was kept in tamam beforehand.
            it->finish();
            if (!tamam)
                return TSonuc::Veri(c.lastError(), metin);
        }
        return TSonuc::Basarili();
    });
    if (!yazildi)
        return yazildi;
    // Reached only after the commit, so the id returned belongs to a stored invoice.
    return yeniID;
}

// Passes the line's quantity, price and amounts and then the document's totals through
// TutarDenetle, and returns the first refusal. The second text of each pair is the name handed
// over for the message.
TSonuc BelgeSatirTutarlariDenetle(vn::db::Dataset& satir, const TFaturaToplami& toplam)
{
    static const struct {
        const char* alan;
        const char* ad;
    } alanlar[] = {{"Miktar", "Miktar"},   {"BFiyat", "Birim Fiyat"},        {"Tutar", "Tutar"},
                   {"NetTutar", "Net Tutar"}, {"TutarKDVDahil", "KDV Dahil Tutar"}};
    // A field the dataset lacks is skipped, so the same check serves lines with fewer columns.
    for (const auto& a : alanlar) {
        const vn::db::Field* f = satir.findField(QLatin1String(a.alan));
        if (!f)
            continue;
        const TDegerSonuc<double> d = TutarDenetle(f->asFloat(), {QString::fromUtf8(a.ad), true});
        if (!d)
            return d;
    }
    // The totals are checked as well, because lines that each pass can still add up to a sum that
    // does not.
    for (const double t : {toplam.NetTutar, toplam.TutarKDVDahil}) {
        const TDegerSonuc<double> d = TutarDenetle(t, {QStringLiteral("Belge Toplamı"), true});
        if (!d)
            return d;
    }
    return TSonuc::Basarili();
}
