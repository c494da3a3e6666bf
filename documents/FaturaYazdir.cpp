/*
 * Prepares what the invoice print forms need: the table of print commands, the account balance
 * around the invoice date, the delivery note numbers and the captions taken from the settings. The
 * balance and the delivery notes are each built as a query by a free function and opened by a
 * TFaturaYazdir method into a dataset it owns. RaporVerileri only hands out pointers under the
 * names it lists, so CariBakiyeAc and IrsNoListTXT have to run before it is used for printing.
 */
#include "documents/FaturaYazdir.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "documents/FaturaBelge.h"

#include <QDateTime>
#include <QStringList>

using vn::db::Dataset;
using vn::db::Query;

// Built once on the first call and shared by reference afterwards. The array size is fixed at 8,
// so a new command needs the size raised here and in the return type. The doubled backslash is one
// character, so each form name starts with a separator.
const std::array<TFaturaYazdirKomutu, 8>& FaturaYazdirKomutlari()
{
    static const std::array<TFaturaYazdirKomutu, 8> t{{
        {"FaturaYazdir1", "1. Fatura Yazdır", "\\Ana-Fatura-Formu-1.fr3", true},
        {"FaturaYazdir2", "2.Fatura Yazdır", "\\Ana-Fatura-Formu-2.fr3", true},
        {"FaturaYazdir3", "3. Fatura Yazdır", "\\Ana-Fatura-Formu-3.fr3", true},
        {"FaturaYazdir4", "4. Fatura Yazdır", "\\Ana-Fatura-Formu-4.fr3", true},
        {"MiniFatura", "Mini Fatura", "\\Ana-Fatura-Mini-1.fr3", false},
        {"MalAlisSatisFisi1", "Mal Alış Satış Fişi 1", "\\Ftr-MalAlisSatisFisi1.fr3", false},
        {"MalAlisSatisFisi2", "Mal Alış Satış Fişi 2", "\\Ftr-MalAlisSatisFisi2.fr3", false},
        {"FaturaZarfi", "Fatura Zarfı", "\\Fatura-FaturaZarfi.fr3", false},
    }};
    return t;
}

// Grouping folds the rows of one delivery note together: five movement rows from two notes give
// two rows. The same number with another date or IrsBaslikID stays a row of its own.
Query IrsaliyeNoListeSorgusu(const QString& onEk, int faturaID)
{
    return {QStringLiteral("Select IrsaliyeTarihi,IrsaliyeNo,IrsBaslikID from ") + onEk +
                QStringLiteral("CariHareket Where IrsaliyeNo<>\"\" and FaturaID=:FaturaID "
                               "Group By IrsaliyeTarihi,IrsaliyeNo,IrsBaslikID"),
            {{QStringLiteral("FaturaID"), faturaID}}};
}

// Takes the account's live movements and splits them around the given day. With 100 before it, 250
// on it and -50 after it, TopBakiye is 300, HSB_OncekiBakiye 100 and HSB_SonrakiBakiye -50.
Query FaturaCariBakiyeSorgusu(const QString& onEk, int tur, int cariID, const QDate& tarih)
{
    // One pass over the account's movements: the sums before and after the
    // day are conditional sums, not three more scans of an account's whole
    // ledger. No row before the invoice is a balance of 0.00: an empty value
    // printed blank on one engine and as a bare "0" on the other.
    const auto kosullu = [&](const char* karsilastir, const char* ad) {
        const QString k = QStringLiteral("Tarih") + QLatin1String(karsilastir) + QStringLiteral(":Tarih");
        // Access has no CASE, so it gets IIF. Rows outside the condition yield NULL, which Sum
        // skips, and COALESCE turns a sum without any matching row into 0.0.
        return QStringLiteral("COALESCE(") +
               (tur == VT_ACCESS ? QStringLiteral("Sum(IIF(") + k + QStringLiteral(", Borc-Alacak, NULL))")
                                 : QStringLiteral("Sum(CASE WHEN ") + k + QStringLiteral(" THEN Borc-Alacak END)")) +
               QStringLiteral(", 0.0) as ") + QLatin1String(ad);
    };
    return {QStringLiteral("Select Sum(Borc) as TopBorc,Sum(Alacak) as TopAlacak,Sum(Borc-Alacak) as TopBakiye,") +
                kosullu("<", "HSB_OncekiBakiye") + QStringLiteral(",") + kosullu(">", "HSB_SonrakiBakiye") +
                QStringLiteral(", ") + kosullu("<", "HSB_BitisTarihBakiye") + QStringLiteral(" From ") + onEk +
                QStringLiteral("CariHareket Where Silindi<>True and (HareketTurKodu < 100) and HareketTurKodu<>3 "
                               "and CariID=:CariID "),
            {{QStringLiteral("Tarih"), QDateTime(tarih, QTime(0, 0))}, {QStringLiteral("CariID"), cariID}}};
}

TFaturaYazdir::TFaturaYazdir()
{
    HSBCariBakiye.setName(QStringLiteral("HSBCariBakiye"));
    HSBCariBakiye.setReadOnly(true);
    AdoIrsliyeNoListe.setName(QStringLiteral("AdoIrsliyeNoListe"));
    AdoIrsliyeNoListe.setReadOnly(true);
    for (const char* ad : {"HSBBorcBakiye", "HSBAlacakBakiye", "HsbOncekiBorcBakiye", "HSBOncekiAlacakBakiye"})
        HSBCariBakiye.addCalculatedField(QLatin1String(ad), vn::db::DataType::Float);
    HSBCariBakiye.addCalculatedField(QStringLiteral("HSBBakiyeDurum"), vn::db::DataType::String, 20);
    // Splits the signed balance into columns of which at most one is filled: a TopBakiye of -75
    // gives HSBBorcBakiye 0, HSBAlacakBakiye 75 and the text ALACAKLI. Zero leaves both at 0 and
    // prints dashes.
    HSBCariBakiye.onCalcFields = [](Dataset& d) {
        const double bakiye = d.field(QStringLiteral("TopBakiye")).asFloat();
        const double once = d.field(QStringLiteral("HSB_OncekiBakiye")).asFloat();
        d.field(QStringLiteral("HSBBorcBakiye")).setValue(bakiye > 0 ? bakiye : 0.0);
        d.field(QStringLiteral("HSBAlacakBakiye")).setValue(bakiye < 0 ? -bakiye : 0.0);
        d.field(QStringLiteral("HSBBakiyeDurum"))
            .setValue(bakiye > 0 ? QStringLiteral("BORÇLU") : bakiye < 0 ? QStringLiteral("ALACAKLI") : QStringLiteral("---"));
        // A credit before the invoice stays negative here, as the forms print it.
        d.field(QStringLiteral("HsbOncekiBorcBakiye")).setValue(once > 0 ? once : 0.0);
        // The sign is kept on purpose, unlike HSBAlacakBakiye above: an earlier balance of -40 is
        // stored as -40, not 40.
        d.field(QStringLiteral("HSBOncekiAlacakBakiye")).setValue(once > 0 ? 0.0 : once);
    };
}

TSonuc TFaturaYazdir::CariBakiyeAc(TFaturaBelge& b)
{
    // Closed before the check, so a refused call cannot leave the previous invoice's balance for
    // the report.
    HSBCariBakiye.close();
    if (!b.AdoFatura.isOpen() || b.AdoFatura.isEmpty())
        return TSonuc::Reddet({});
    const TBaglam& baglam = b.Baglam();
    HSBCariBakiye.setConnection(baglam.baglanti);
    // Account and date come from the row the invoice dataset stands on at this moment; after a
    // move to another invoice the balance has to be opened again.
    HSBCariBakiye.setQuery(FaturaCariBakiyeSorgusu(baglam.onEk, baglam.tur,
                                                   b.AdoFatura.field(QStringLiteral("CariID")).asInteger(),
                                                   b.AdoFatura.field(QStringLiteral("Tarih")).asDateTime().date()));
    return TFonkDB::Ac(baglam, HSBCariBakiye);
}

// Returns the numbers as one text and leaves the dataset open for the report. Numbers A1 and A2
// with a separator of "-" give A1-A2, and an invoice without delivery notes gives an empty text.
TDegerSonuc<QString> TFaturaYazdir::IrsNoListTXT(const TBaglam& b, int faturaID, const QString& Ayirac)
{
    AdoIrsliyeNoListe.close();
    AdoIrsliyeNoListe.setConnection(b.baglanti);
    AdoIrsliyeNoListe.setQuery(IrsaliyeNoListeSorgusu(b.onEk, faturaID));
    TSonuc acildi = TFonkDB::Ac(b, AdoIrsliyeNoListe);
    if (!acildi)
        return acildi;
    QStringList nolar;
    for (AdoIrsliyeNoListe.first(); !AdoIrsliyeNoListe.eof(); AdoIrsliyeNoListe.next())
        nolar << AdoIrsliyeNoListe.field(QStringLiteral("IrsaliyeNo")).asString();
    // Reading the numbers ran the cursor to the end, so it is put back on the first row for
    // whoever uses the dataset next.
    AdoIrsliyeNoListe.first();
    return nolar.join(Ayirac);
}

// The pointers refer to datasets inside the given document and this object and pass on no
// ownership, so both must outlive the returned array.
std::array<TFaturaRaporVerisi, 7> TFaturaYazdir::RaporVerileri(TFaturaBelge& b)
{
    return {{{"ftrFBaslik", &b.AdoFatura},
             {"ftrFaturaKalem", &b.ADOStokHareket},
             {"ftrFaturaTutar", &b.HSBFaturaTutar},
             {"FtrKDVListe", &b.AdoKDVListe},
             {"FtrIskListe", &b.AdoIskontoListe},
             {"Ftr_CariBakiye", &HSBCariBakiye},
             {"Ftr_IrsaliyeNoList", &AdoIrsliyeNoListe}}};
}

// Copies the settings into plain values, so later changes to the settings do not show until it is
// called again.
TFaturaAyarGorunumu FaturaAyarGorunumu(const TProgramAyarlari& a)
{
    TFaturaAyarGorunumu g;
    g.miktarFormat = a.EdtSayiFormatMiktar;
    g.tutarFormat = a.EdtSayiFormatTutar;
    const QString kesinti[5] = {a.edtKesinti1_LBL, a.edtKesinti2_LBL, a.edtKesinti3_LBL, a.edtKesinti4_LBL,
                                a.edtKesinti5_LBL};
    // One settings label yields three captions: a label Fon becomes "Fon T.:", "Fon%:" and "Fon
    // Tutar".
    for (int i = 0; i < 5; ++i)
        g.kesinti[i] = {kesinti[i] + QStringLiteral(" T.:"), kesinti[i] + QStringLiteral("%:"),
                        kesinti[i] + QStringLiteral(" Tutar")};
    g.stokEkAlan = {a.edtStok_EkAlan1, a.edtStok_EkAlan2, a.edtStok_EkAlan3, a.edtStok_EkAlan4, a.edtStok_EkAlan5};
    // Flags and captions are paired by position alone, so both arrays must keep the same order.
    const bool ok[10] = {a.EkBilgiLBL1OK, a.EkBilgiLBL2OK, a.EkBilgiLBL3OK, a.EkBilgiLBL4OK, a.EkBilgiLBL5OK,
                         a.EkBilgiLBL6OK, a.EkBilgiLBL7OK, a.EkBilgiLBL8OK, a.EkBilgiLBL9OK, a.EkBilgiLBL10OK};
    const QString baslik[10] = {a.EkBilgiLBL1, a.EkBilgiLBL2, a.EkBilgiLBL3, a.EkBilgiLBL4, a.EkBilgiLBL5,
                                a.EkBilgiLBL6, a.EkBilgiLBL7, a.EkBilgiLBL8, a.EkBilgiLBL9, a.EkBilgiLBL10};
    // All ten entries are filled, also those switched off; the flag tells them apart. The numbered
    // caption counts from 1, so index 0 reads "Ek Bilgi 1 :".
    for (int i = 0; i < 10; ++i)
        g.ekBilgi[i] = {ok[i], baslik[i], QStringLiteral("Ek Bilgi %1 :").arg(i + 1)};
    return g;
}
