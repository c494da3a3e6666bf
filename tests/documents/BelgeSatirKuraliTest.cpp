// The line routines of the order, quote and income/expense windows: the
// arithmetic of each variant as one table, then the price and stock lookups
// on both engines, from the context alone.
#include "documents/BelgeSatirKurali.h"

#include "core/Baglam.h"
#include "core/FonkStok.h"
#include "core/ProgramAyarlari.h"
#include "documents/BelgeKurali.h"
#include "platform/db/Connection.h"

#include "support/CoreSchemaFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each row runs StokSatirHesapla once and compares its optional fields with hand-worked amounts.
// Sums that don't come out even, such as 30 x 8 / 108, are left as expressions in the table, so a
// result rounded to two decimals would fail.
TEST(BelgeSatirHesabi, VariantsComputeTheLineUnrounded)
{
    // The order's arithmetic is the same with rounding asked for.
    TProgramAyarlari yuvarlayan;
    // Rounding is switched on only here, so the order options built from these settings show that
    // they ignore it: 3 x 10 at 8 % must still give 2.222... of VAT, not 2.22.
    yuvarlayan.cbFTRKesinYuvarla = true;
    const TStokSatirSecenek standart = BelgeSatirSecenegi(TBelgeTuru::Siparis, yuvarlayan);
    // The 10 is the header's discount rate. It applies to what the line discounts leave: 100 less
    // 10 % is 90, less 10 % of 90 is 81, so the discounts add up to 19.
    const TStokSatirSecenek gelirGider = TStokSatirSecenek::TamBicim(10);
    // Rates fill IskOran from index 0 in the order given, and slots not listed keep their default.
    // The list must not be longer than that array.
    const auto girdi = [](double miktar, double fiyat, bool dahil, double kdv, std::initializer_list<double> isk) {
        TStokSatirGirdi g;
        g.Miktar = miktar;
        g.BFiyat = fiyat;
        g.KdvDahil = dahil;
        g.KDVOran = kdv;
        int i = 0;
        for (double o : isk)
            g.IskOran[i++] = o;
        return g;
    };
    // 2 x 118 with 18 % included is 200 plus 36 VAT. Withholding 5/10 of the VAT takes 18, which
    // leaves 18 as VAT and 218 as net.
    TStokSatirGirdi tevkifat = girdi(2, 118, true, 18, {});
    tevkifat.TevkifatPayOran = 5;
    tevkifat.TevkifatPaydaOran = 10;
    TStokSatirGirdi paydasiz = tevkifat;
    // A zero denominator means no withholding at all: the VAT stays 36, the net 236, and the
    // withholding field is empty rather than 0.
    paydasiz.TevkifatPaydaOran = 0;
    // The discount and OTV rates are set on purpose, so the empty discount field checked below
    // comes from the zero price and not from a missing rate.
    TStokSatirGirdi sifir = girdi(4, 0, true, 18, {50});
    sifir.OTVOran = 10;
    const struct {
        const char* durum;
        TStokSatirGirdi g;
        TStokSatirSecenek s;
        double ara, iskonto, kdv, net;
        double tevkifat;  // NAN: empty
    } durumlar[] = {
        {"2 x 118 with 18 % included", girdi(2, 118, true, 18, {}), standart, 200, 0, 36, 236, NAN},
        {"3 x 10 with 8 % included", girdi(3, 10, true, 8, {}), standart, 30 - 8 * 30 / 108.0, 0, 30 * 8 / 108.0, 30,
         NAN},
        {"10 % then 10 %", girdi(1, 100, false, 0, {10, 10}), standart, 100, 19, 0, 81, NAN},
        {"a 0 between two rates", girdi(1, 100, false, 0, {10, 0, 10}), standart, 100, 19, 0, 81, NAN},
        {"withholding 5/10", tevkifat, standart, 200, 0, 18, 218, 18},
        {"withholding without a denominator", paydasiz, standart, 200, 0, 36, 236, NAN},
        {"income/expense header 10 % on 90", girdi(1, 100, false, 0, {10}), gelirGider, 100, 19, 0, 81, NAN},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.durum);
        const TStokSatirSonuc r = StokSatirHesapla(d.g, d.s);
        // An empty field turns into -1, which no row expects, so a missing result can't pass for a
        // computed 0.
        EXPECT_DOUBLE_EQ(r.HSBAraToplam.value_or(-1), d.ara);
        EXPECT_DOUBLE_EQ(r.HSBIskontoTutar.value_or(-1), d.iskonto);
        EXPECT_DOUBLE_EQ(r.HSBKdvTutar.value_or(-1), d.kdv);
        EXPECT_DOUBLE_EQ(r.HSBNetTutar.value_or(-1), d.net);
        // NAN never compares equal to itself, so the table's "empty" mark has to be tested with
        // isnan.
        EXPECT_EQ(r.HSBTevkifatTutar.has_value(), !std::isnan(d.tevkifat));
        if (!std::isnan(d.tevkifat)) {
            EXPECT_DOUBLE_EQ(*r.HSBTevkifatTutar, d.tevkifat);
        }
        EXPECT_FALSE(r.hsbKesintiTOPLAMTutar.has_value());
    }
    // Price 0: the six main fields 0, the rest empty.
    const TStokSatirSonuc r = StokSatirHesapla(sifir, standart);
    // Again -1 stands for empty: these six must hold a real 0, not merely lack a value.
    for (const auto& f : {r.HSBAraToplam, r.HSBKdvTutar, r.HSBKdvDahilFiyat, r.HSBIskontoHaric, r.HSBNetTutar,
                          r.HSBOTVTutar})
        EXPECT_EQ(f.value_or(-1), 0.0);
    for (const auto& f : {r.HSBOIVTutar, r.HSBIskontoTutar, r.HSBOTVDahilTopFiyat, r.HSBTevkifatTutar})
        EXPECT_FALSE(f.has_value());
}

// Holds three stock cards that differ in their deleted mark and type, one account, and a line
// dataset that is edited but never posted. The lookups write into that dataset's current line, and
// the tests read the fields back from it.
class BelgeSatirKuraliTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("ÖZEL")}});
        canli = kart("CANLI", 0, 0);
        silinmis = kart("SİLİK", 1, 0);
        hizmet = kart("HİZMET", 0, 1);
        // The rows go in first; after this call the tests have only the context built on the next
        // line to work from.
        oturumuKaldir();
        b0 = baglam(0);
        satir.setConnection(b0.baglanti);
        // The condition 1=0 returns no rows but still gives the dataset all its columns, including
        // HSB_StokAdi, the shown name that has no column of its own in the table.
        satir.setSql(QStringLiteral("Select (select StokAdi from Kx_1_1_StokKart where StokID=Kx_1_1_CariHareket.StokID) "
                                    "as HSB_StokAdi, Kx_1_1_CariHareket.* From Kx_1_1_CariHareket Where 1=0"));
        ASSERT_TRUE(satir.open());
    }
    // All cards share prices, rates and unit; only the code, the deleted mark and the type differ.
    // Name and barcode derive from the code: CANLI gives "CANLI ADI" and "CANLI-B". The returned
    // id serves as the StokID.
    int kart(const char* kod, int silindi, int tur)
    {
        return ekleSatir(QStringLiteral("Kx_1_1_StokKart"),
                         {{QStringLiteral("StokKoduTXT"), QString::fromUtf8(kod)},
                          {QStringLiteral("StokAdi"), QString::fromUtf8(kod) + QStringLiteral(" ADI")},
                          {QStringLiteral("Barkod"), QString::fromUtf8(kod) + QStringLiteral("-B")},
                          {QStringLiteral("StokBirim"), QStringLiteral("Adet")},
                          {QStringLiteral("KdvOran"), 8},
                          {QStringLiteral("SatisFiyat1"), 40},
                          {QStringLiteral("AlisFiyat1"), 30},
                          {QStringLiteral("SatisIskOran1"), 0},
                          {QStringLiteral("SatisIskOran2"), 5},
                          {QStringLiteral("Silindi"), silindi},
                          {QStringLiteral("StokTurKodu"), tur}});
    }
    // A new line of the direction, with what the user typed first.
    void yeniSatir(int islem, double fiyat = 0)
    {
        // The line left by the previous case is dropped, so each case starts from fresh fields and
        // nothing reaches the table.
        if (satir.isEditing())
            satir.cancel();
        satir.append();
        satir.field(QStringLiteral("IslemKodu")).setValue(islem);
        satir.field(QStringLiteral("CariID")).setValue(cari);
        // The typed 18 % VAT, VAT-included mark and 7 % discount all differ from what a lookup
        // fills in, so every overwrite and every untouched field can be seen.
        satir.field(QStringLiteral("KDVOran")).setValue(18.0);
        satir.field(QStringLiteral("KdvDahil")).setValue(true);
        satir.field(QStringLiteral("BFiyat")).setValue(fiyat);
        satir.field(QStringLiteral("IskOran1")).setValue(7.0);
    }
    double sayi(const char* alan) { return satir.field(QLatin1String(alan)).asFloat(); }
    int cari = 0, canli = 0, silinmis = 0, hizmet = 0;
    TBaglam b0;
    // Declared after b0 and therefore destroyed before it, as the dataset uses the connection held
    // by that context.
    vn::db::Dataset satir;
};

TEST_P(BelgeSatirKuraliTest, PriceLookupFillsOnlyALineWithoutAPrice)
{
    // The special price is switched off, so 99 must not appear and the card's 40 is used. The
    // special discounts are switched on, so 0 and 3 replace both the typed 7 and the card's 0 and
    // 5.
    ekleSatir(QStringLiteral("Kx_1_1_OzelFiyatIskonto"),
              {{QStringLiteral("CariID"), cari}, {QStringLiteral("StokID"), canli},
               {QStringLiteral("CariOzelFiyatKullan"), false}, {QStringLiteral("Satis1"), 99},
               {QStringLiteral("CariOzelIskontoKullan"), true}, {QStringLiteral("CIskontoSatis1"), 0},
               {QStringLiteral("CIskontoSatis2"), 3}});
    // The direction picks the price: 0 takes the sales price 40, 1 the purchase price 30, and 2
    // takes none. Where no price is filled in, the typed discount 7 and the VAT-included mark
    // survive as well.
    const struct {
        const char* durum;
        int islem;
        double yazilan;
        double fiyat, isk1, isk2;
        bool kdvDahil;
    } durumlar[] = {
        // The card's price with the special discounts, zeros included.
        {"sale without a price", 0, 0, 40, 0, 3, false},
        {"purchase without a price", 1, 0, 30, 0, 0, false},
        // Only the VAT rate follows the card.
        {"typed price kept", 0, 12, 12, 7, 0, true},
        {"another direction", 2, 0, 0, 7, 0, true},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.durum);
        yeniSatir(d.islem, d.yazilan);
        // The call succeeds even when it leaves the price alone; only the fields tell the two
        // outcomes apart.
        EXPECT_TRUE(BelgeFiyatIskontoAktar(b0, TBelgeSatirBicimi::Standart, cari, canli, satir));
        EXPECT_EQ(sayi("KDVOran"), 8);
        EXPECT_EQ(sayi("BFiyat"), d.fiyat);
        EXPECT_EQ(sayi("IskOran1"), d.isk1);
        EXPECT_EQ(sayi("IskOran2"), d.isk2);
        EXPECT_EQ(satir.field(QStringLiteral("KdvDahil")).asBoolean(), d.kdvDahil);
    }
}

TEST_P(BelgeSatirKuraliTest, StockLookupByExactTextPerVariant)
{
    using TStokBul = TfonkStok::TStokBul;
    // The income/expense variant finds only the service card, while the standard one also accepts
    // a deleted card. StokID is not a column that can be searched by, which gives Aranmadi instead
    // of Bulunamadi.
    const struct {
        const char* durum;
        TBelgeSatirBicimi bicim;
        const char* alan;
        const char* metin;
        TStokBul sonuc;
        int stok;
        double fiyat;
        const char* hsbAdi;
    } durumlar[] = {
        {"code", TBelgeSatirBicimi::Standart, "StokKoduTXT", "CANLI", TStokBul::Bulundu, 0, 40, "CANLI ADI"},
        {"name, whole", TBelgeSatirBicimi::Standart, "StokAdi", "CANLI ADI", TStokBul::Bulundu, 0, 40, "CANLI ADI"},
        {"part of a name", TBelgeSatirBicimi::Standart, "StokAdi", "CANLI", TStokBul::Bulunamadi, 0, 0, ""},
        {"quote leaves the shown name", TBelgeSatirBicimi::Teklif, "Barkod", "CANLI-B", TStokBul::Bulundu, 0, 40, ""},
        // A deleted card is found; its price then comes from the unit price.
        {"deleted card, standard", TBelgeSatirBicimi::Standart, "Barkod", "SİLİK-B", TStokBul::Bulundu, 1, 40,
         "SİLİK ADI"},
        {"deleted card, income/expense", TBelgeSatirBicimi::GelirGider, "Barkod", "SİLİK-B", TStokBul::Bulunamadi, 0,
         0, ""},
        {"stock card, income/expense", TBelgeSatirBicimi::GelirGider, "Barkod", "CANLI-B", TStokBul::Bulunamadi, 0, 0,
         ""},
        {"service card, income/expense", TBelgeSatirBicimi::GelirGider, "Barkod", "HİZMET-B", TStokBul::Bulundu, 2, 40,
         "HİZMET ADI"},
        {"no column", TBelgeSatirBicimi::Standart, "StokID", "1", TStokBul::Aranmadi, 0, 0, ""},
    };
    // The card ids are known only at run time, so the table's stok value is an index into this
    // array: 0 live, 1 deleted, 2 service.
    const int kartlar[] = {canli, silinmis, hizmet};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.durum);
        // A sale line with price 0, so that a found card is free to fill in its price of 40.
        yeniSatir(0);
        const auto s = BelgeStokKartBul(b0, d.bicim, QString::fromUtf8(d.alan), QString::fromUtf8(d.metin), satir);
        // Not finding a card, or not searching, is still a successful call; the outcome is in
        // deger.
        EXPECT_TRUE(s);
        EXPECT_EQ(s.deger, d.sonuc);
        if (d.sonuc != TStokBul::Bulundu) {
            // yeniSatir never sets StokID, so 0 here means the lookup left the line without a
            // card.
            EXPECT_EQ(satir.field(QStringLiteral("StokID")).asInteger(), 0);
            continue;
        }
        EXPECT_EQ(satir.field(QStringLiteral("StokID")).asInteger(), kartlar[d.stok]);
        EXPECT_EQ(satir.field(QStringLiteral("StokBirim")).asString(), QStringLiteral("Adet"));
        EXPECT_EQ(sayi("BFiyat"), d.fiyat);
        EXPECT_EQ(satir.field(QStringLiteral("HSB_StokAdi")).asString(), QString::fromUtf8(d.hsbAdi));
    }
}

}  // namespace

// TEST_P bodies run only when their suite is instantiated, so the two lookup tests depend on this
// line. The arithmetic test is a plain TEST and does not.
VN_DB_TEST_SUITE(BelgeSatirKuraliTest);
