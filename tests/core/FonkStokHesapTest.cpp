// The line arithmetic without a database: money rounding, a table of lines
// with every output, the window forms, and the forms agreeing where their
// rules agree.
#include "core/FonkStok.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using Opt = std::optional<double>;
// Marks an output that must stay empty. The checks tell it apart from 0: a field that was never
// set and a field that was calculated as zero are different results throughout these tables.
constexpr std::nullopt_t BOS = std::nullopt;

// ---------------------------------------------------------------- rounding

TEST(TutarYuvarla, HalvesGoAwayFromZeroOnTheDecimalValue)
{
    // x is the input and beklenen the exact result. Both are decimal literals, so a row reads as
    // the decimal rule it tests even where the stored double lies slightly off that decimal.
    struct Durum {
        double x, beklenen;
    };
    // The doubles nearest 2.675, 1.005, 0.285, 1.115 and 8.345 lie below the
    // decimal; rounding the binary value would give 2.67, 1.00, 0.28, ...
    const Durum durumlar[] = {
        {2.675, 2.68},   {1.005, 1.01},    {-2.675, -2.68},  {0.125, 0.13},   {0.285, 0.29},
        {1.115, 1.12},   {8.345, 8.35},    {0.005, 0.01},    {-0.005, -0.01}, {2.67499, 2.67},
        {99.999, 100.0}, {171.0, 171.0},   {30.5084745762711, 30.51},         {1e-300, 0.0},
        {123456789012.345, 123456789012.35},
        {0.1 + 0.2, 0.3}, {1e20, 1e20},
    };
    // The comparison is exact, without a tolerance: the result must be the very double that the
    // decimal literal gives. So 0.1 + 0.2, which is not the double 0.3, must come back as 0.3, and
    // 1e20, which has no cents to round, must come back unchanged.
    for (const Durum& d : durumlar)
        EXPECT_EQ(TutarYuvarla(d.x), d.beklenen) << d.x;
}

// A minus zero would carry its sign into printed or stored amounts, so the sign of the zero is
// tested as well as its value.
TEST(TutarYuvarla, AnAmountThatRoundsToZeroIsPlusZero)
{
    for (double x : {-0.004, -0.0, -1e-12, 0.004}) {
        EXPECT_EQ(TutarYuvarla(x), 0.0) << x;
        // -0.0 == 0.0 holds in floating point, so the equality check above would accept a minus
        // zero; the sign bit is what shows the difference.
        EXPECT_FALSE(std::signbit(TutarYuvarla(x))) << x;
    }
}

TEST(TutarYuvarla, NonFiniteValuesPassUnchanged)
{
    // NaN is unequal to itself, so EXPECT_EQ could never pass here; the infinities compare
    // normally.
    EXPECT_TRUE(std::isnan(TutarYuvarla(std::nan(""))));
    EXPECT_EQ(TutarYuvarla(INFINITY), INFINITY);
    EXPECT_EQ(TutarYuvarla(-INFINITY), -INFINITY);
}

// Every amount with three or six decimals, against integer arithmetic on its
// decimal digits: k/1000 rounds to (|k| + 5) / 10 hundredths.
TEST(TutarYuvarla, MatchesDecimalArithmeticOnThousandthsAndMillionths)
{
    // Runs through -2000.000 to 2000.000 in steps of one thousandth, about four million amounts.
    // ASSERT ends the test at the first wrong one instead of printing a message for each.
    for (long long k = -2000000; k <= 2000000; ++k) {
        const double x = double(k) / 1000.0;
        // Works on the magnitude so that halves go away from zero on both sides: k = -2675 gives
        // (2675 + 5) / 10 = 268, and the next line puts the sign back, -2.68.
        const long long q = (std::llabs(k) + 5) / 10;
        // For k from -4 to -1 the quotient is 0 and negating it would make the expected value
        // -0.0; the first case keeps it a plain 0.0.
        const double beklenen = q == 0 ? 0.0 : (k < 0 ? -double(q) / 100.0 : double(q) / 100.0);
        ASSERT_EQ(TutarYuvarla(x), beklenen) << k << "/1000";
    }
    // The seed is fixed and the sequence of mt19937_64 is set by the C++ standard, so a failing
    // amount turns up again on the next run.
    std::mt19937_64 rnd(20240611);
    for (int i = 0; i < 500000; ++i) {
        // The remainder is converted to a signed type before the subtraction; in unsigned
        // arithmetic the lower half of the range would wrap to huge values instead of going
        // negative.
        const long long k = (long long)(rnd() % 2000000000000000ULL) - 1000000000000000LL;  // |k| < 1e15
        const bool milyon = i % 2;
        // These k stay below 2^53, so double(k) is exact and the single division gives the double
        // nearest to the decimal amount, just as a literal would.
        const double x = double(k) / (milyon ? 1e6 : 1e3);
        // b is how many units of k make one hundredth: 10000 millionths or 10 thousandths. Adding
        // b / 2 before the integer division rounds halves up in magnitude: 2675000 millionths give
        // (2675000 + 5000) / 10000 = 268, so 2.68.
        const long long b = milyon ? 10000 : 10;
        const long long q = (std::llabs(k) + b / 2) / b;
        const double beklenen = q == 0 ? 0.0 : (k < 0 ? -double(q) / 100.0 : double(q) / 100.0);
        ASSERT_EQ(TutarYuvarla(x), beklenen) << k << (milyon ? "/1e6" : "/1e3");
    }
}

// ---------------------------------------------------------------- the table

void ayni(const char* alan, const Opt& gercek, const Opt& beklenen, const char* satir)
{
    // An empty expectation demands an empty output, so a 0 in its place fails. The message reads
    // *gercek, but gtest builds it only when the check has failed, which means that a value is
    // there.
    if (!beklenen) {
        EXPECT_FALSE(gercek.has_value()) << satir << ": " << alan << " should be empty, is " << *gercek;
        return;
    }
    // The values are dereferenced below, so an empty output must stop here. ASSERT leaves only
    // this function; the caller goes on with the next amount of the same line.
    ASSERT_TRUE(gercek.has_value()) << satir << ": " << alan << " is empty, expected " << *beklenen;
    // The tolerance absorbs binary noise in sums such as 40.951 + 59.049 but is far below a
    // hundredth, so a wrongly rounded cent still fails.
    EXPECT_NEAR(*gercek, *beklenen, 1e-9) << satir << ": " << alan;
}

// Fields are compared one by one, r being the calculated line and b the expected one. A field
// added to TStokSatirSonuc stays untested until it is added both here and in sonuc.
void karsilastir(const TStokSatirSonuc& r, const TStokSatirSonuc& b, const char* satir)
{
    ayni("HSBAraToplam", r.HSBAraToplam, b.HSBAraToplam, satir);
    ayni("HSBIskontoTutar", r.HSBIskontoTutar, b.HSBIskontoTutar, satir);
    ayni("HSBIskontoHaric", r.HSBIskontoHaric, b.HSBIskontoHaric, satir);
    ayni("HSBOTVTutar", r.HSBOTVTutar, b.HSBOTVTutar, satir);
    ayni("HSBOTVDahilTopFiyat", r.HSBOTVDahilTopFiyat, b.HSBOTVDahilTopFiyat, satir);
    ayni("HSBOIVTutar", r.HSBOIVTutar, b.HSBOIVTutar, satir);
    ayni("HSBKdvTutar", r.HSBKdvTutar, b.HSBKdvTutar, satir);
    ayni("HSBTevkifatTutar", r.HSBTevkifatTutar, b.HSBTevkifatTutar, satir);
    ayni("HSBKdvDahilFiyat", r.HSBKdvDahilFiyat, b.HSBKdvDahilFiyat, satir);
    // The five deductions share one name in the message, so a failure here does not say which
    // index differs.
    for (int n = 0; n < 5; ++n)
        ayni("HSBKesintiTutar", r.HSBKesintiTutar[n], b.HSBKesintiTutar[n], satir);
    ayni("hsbKesintiTOPLAMTutar", r.hsbKesintiTOPLAMTutar, b.hsbKesintiTOPLAMTutar, satir);
    ayni("HSBsmm_stopaj_tutar", r.HSBsmm_stopaj_tutar, b.HSBsmm_stopaj_tutar, satir);
    ayni("HSBNetTutar", r.HSBNetTutar, b.HSBNetTutar, satir);
}

// Expected outputs in the order of TStokSatirSonuc; deductions as one value
// for all five unless given.
TStokSatirSonuc sonuc(Opt araToplam, Opt iskonto, Opt iskontoHaric, Opt otv, Opt otvDahil, Opt oiv, Opt kdv,
                      Opt tevkifat, Opt kdvDahil, std::array<Opt, 5> kesinti, Opt kesintiToplam, Opt stopaj, Opt net)
{
    // The single amounts all have the type Opt, so the compiler cannot notice two expected values
    // in the wrong order; the argument order has to be kept by hand when a row is added.
    TStokSatirSonuc r;
    r.HSBAraToplam = araToplam;
    r.HSBIskontoTutar = iskonto;
    r.HSBIskontoHaric = iskontoHaric;
    r.HSBOTVTutar = otv;
    r.HSBOTVDahilTopFiyat = otvDahil;
    r.HSBOIVTutar = oiv;
    r.HSBKdvTutar = kdv;
    r.HSBTevkifatTutar = tevkifat;
    r.HSBKdvDahilFiyat = kdvDahil;
    for (int n = 0; n < 5; ++n)
        r.HSBKesintiTutar[n] = kesinti[size_t(n)];
    r.hsbKesintiTOPLAMTutar = kesintiToplam;
    r.HSBsmm_stopaj_tutar = stopaj;
    r.HSBNetTutar = net;
    return r;
}

// For the forms that calculate the deductions or clear them: each one is present with the value 0.
const std::array<Opt, 5> SIFIR5{0.0, 0.0, 0.0, 0.0, 0.0};
// For the forms that leave the deductions out: value initialisation makes all five empty, which
// ayni does not accept as 0.
const std::array<Opt, 5> BOS5{};

// One row of a table. The rows run in a single loop, so ad is what identifies a failing one.
// Members of girdi that a row does not name keep the defaults of TStokSatirGirdi.
struct Satir {
    const char* ad;
    TStokSatirGirdi girdi;
    TStokSatirSecenek secenek;
    TStokSatirSonuc beklenen;
};

// The rows expect two sums to hold whenever there is a price: HSBKdvDahilFiyat is
// HSBOTVDahilTopFiyat plus HSBKdvTutar, and HSBNetTutar is that plus HSBOIVTutar minus
// hsbKesintiTOPLAMTutar. In the row with communication tax this is 90 + 18 = 108, then 108 + 7.5 -
// 0 = 115.5.
TEST(StokSatirHesapla, TableOfLines)
{
    const auto ortak = TStokSatirSecenek::OrtakHesap;
    // HSBKdvTutar holds the VAT that remains after withholding, so 30.78 splits into 15.39
    // withheld and 15.39 kept. Without withholding, or with a denominator of 0, HSBTevkifatTutar
    // is empty and not 0, and the VAT stays whole. HSBIskontoTutar is the sum of the discount
    // steps, each taken from what the earlier ones left.
    const Satir satirlar[] = {
        // G 200; discounts R(10% of 200) = 20 and R(5% of 180) = 9; N 171;
        // VAT R(18% of 171) = 30.78.
        {"KDV haric, iki iskonto, yuvarlama acik",
         {.BFiyat = 100, .Miktar = 2, .KDVOran = 18, .IskOran = {10, 5}},
         ortak(true),
         sonuc(200, 29, 171, 0, 171, 0, 30.78, BOS, 201.78, SIFIR5, 0, 0, 201.78)},
        // G 200; included VAT R(18 * 200 / 118 = 30.5084...) = 30.51, T 169.49;
        // R(10% of 169.49 = 16.949) = 16.95; R(5% of 152.54 = 7.627) = 7.63;
        // I 24.58, N 144.91; VAT R(18% of 144.91 = 26.0838) = 26.08.
        {"KDV dahil, iki iskonto, yuvarlama acik",
         {.BFiyat = 100, .Miktar = 2, .KdvDahil = true, .KDVOran = 18, .IskOran = {10, 5}},
         ortak(true),
         sonuc(169.49, 24.58, 144.91, 0, 144.91, 0, 26.08, BOS, 170.99, SIFIR5, 0, 0, 170.99)},
        // VAT 30.78 of the first line, 5/10 of it withheld.
        {"Tevkifat 5/10",
         {.BFiyat = 100, .Miktar = 2, .KDVOran = 18, .IskOran = {10, 5}, .TevkifatPayOran = 5,
          .TevkifatPaydaOran = 10},
         ortak(true),
         sonuc(200, 29, 171, 0, 171, 0, 15.39, 15.39, 186.39, SIFIR5, 0, 0, 186.39)},
        // Special consumption tax 10% of 100; VAT 18% of 110 = 19.8.
        {"OTV ve KDV",
         {.BFiyat = 100, .Miktar = 1, .KDVOran = 18, .OTVOran = 10},
         ortak(false),
         sonuc(100, 0, 100, 10, 110, 0, 19.8, BOS, 129.8, SIFIR5, 0, 0, 129.8)},
        // Communication tax on the amount before discounts: 7.5% of 100, while
        // VAT is on 90; it only adds to the net: 90 + 18 + 7.5.
        {"OIV iskontodan once",
         {.BFiyat = 50, .Miktar = 2, .KDVOran = 20, .IskOran = {10}, .OIVOran = 7.5},
         ortak(false),
         sonuc(100, 10, 90, 0, 90, 7.5, 18, BOS, 108, SIFIR5, 0, 0, 115.5)},
        // Deductions on T: 10, 20, 0, 0, 5; freelance withholding 20% of
        // (T + V0) = 200; the total 235 comes off the net: 1000 - 235 + 180.
        {"Kesintiler ve serbest meslek stopaji",
         {.BFiyat = 1000, .Miktar = 1, .KDVOran = 18, .KesintiOran = {1, 2, 0, 0, 0.5}, .smm_stopaj_oran = 20},
         ortak(true),
         sonuc(1000, 0, 1000, 0, 1000, 0, 180, BOS, 1180, {10, 20, 0, 0, 5}, 235, 200, 945)},
        // With VAT included the withholding is on the gross: 20% of 1180 = 236.
        {"Stopaj KDV dahil tutardan",
         {.BFiyat = 1180, .Miktar = 1, .KdvDahil = true, .KDVOran = 18, .smm_stopaj_oran = 20},
         ortak(true),
         sonuc(1000, 0, 1000, 0, 1000, 0, 180, BOS, 1180, SIFIR5, 236, 236, 944)},
        {"Yuvarlama kapali: 3 x 33.333",
         {.BFiyat = 33.333, .Miktar = 3},
         ortak(false),
         sonuc(99.999, 0, 99.999, 0, 99.999, 0, 0, BOS, 99.999, SIFIR5, 0, 0, 99.999)},
        {"Yuvarlama acik: 3 x 33.333",
         {.BFiyat = 33.333, .Miktar = 3},
         ortak(true),
         sonuc(100, 0, 100, 0, 100, 0, 0, BOS, 100, SIFIR5, 0, 0, 100)},
        {"Yuvarlama acik: 2.675 yukari",
         {.BFiyat = 2.675, .Miktar = 1},
         ortak(true),
         sonuc(2.68, 0, 2.68, 0, 2.68, 0, 0, BOS, 2.68, SIFIR5, 0, 0, 2.68)},
        {"Yuvarlama acik: eksi miktar sifirdan uzaga",
         {.BFiyat = 2.675, .Miktar = -1},
         ortak(true),
         sonuc(-2.68, 0, -2.68, 0, -2.68, 0, 0, BOS, -2.68, SIFIR5, 0, 0, -2.68)},
        // Only the clearing step runs: the six main amounts and the deductions
        // are 0, the rest stays empty.
        {"Sifir fiyat",
         {.BFiyat = 0, .Miktar = 5, .KDVOran = 18, .IskOran = {10}, .OIVOran = 5, .KesintiOran = {1},
          .smm_stopaj_oran = 20},
         ortak(true),
         sonuc(0, BOS, 0, 0, BOS, BOS, 0, BOS, 0, SIFIR5, BOS, BOS, 0)},
        // 0 and -5 are skipped; 10% of 100, then 10% of 90.
        {"Sifir ve eksi iskonto atlanir",
         {.BFiyat = 100, .Miktar = 1, .IskOran = {0, 10, -5, 10}},
         ortak(false),
         sonuc(100, 19, 81, 0, 81, 0, 0, BOS, 81, SIFIR5, 0, 0, 81)},
        // KDVOran + 100 = 0: the included VAT is 0 instead of a division by
        // zero; the line stays finite.
        {"KDV orani -100, fiyata dahil",
         {.BFiyat = 50, .Miktar = 1, .KdvDahil = true, .KDVOran = -100},
         ortak(true),
         sonuc(50, 0, 50, 0, 50, 0, -50, BOS, 0, SIFIR5, 0, 0, 0)},
        {"Tevkifat paydasi 0: tevkifat yok",
         {.BFiyat = 100, .Miktar = 1, .KDVOran = 20, .TevkifatPayOran = 5, .TevkifatPaydaOran = 0},
         ortak(false),
         sonuc(100, 0, 100, 0, 100, 0, 20, BOS, 120, SIFIR5, 0, 0, 120)},
        // Header discount 10 after the line's own 10: 10 + 9.
        {"Belge iskontosu (gelir/gider)",
         {.BFiyat = 100, .Miktar = 1, .KDVOran = 18, .IskOran = {10}},
         TStokSatirSecenek::TamBicim(10),
         sonuc(100, 19, 81, 0, 81, 0, 14.58, BOS, 95.58, BOS5, BOS, BOS, 95.58)},
        // Five discounts, each on what is left: 10, 9, 8.1, 7.29, 6.561.
        {"Bes iskonto",
         {.BFiyat = 100, .Miktar = 1, .IskOran = {10, 10, 10, 10, 10}},
         ortak(false),
         sonuc(100, 40.951, 59.049, 0, 59.049, 0, 0, BOS, 59.049, SIFIR5, 0, 0, 59.049)},
        // The same rounded: 10, 9, 8.10, 7.29, R(6.561) = 6.56.
        {"Bes iskonto, yuvarlama acik",
         {.BFiyat = 100, .Miktar = 1, .IskOran = {10, 10, 10, 10, 10}},
         ortak(true),
         sonuc(100, 40.95, 59.05, 0, 59.05, 0, 0, BOS, 59.05, SIFIR5, 0, 0, 59.05)},
    };
    // The checks inside karsilastir do not end the test, so one run reports every failing row.
    for (const Satir& s : satirlar)
        karsilastir(StokSatirHesapla(s.girdi, s.secenek), s.beklenen, s.ad);
}

// The window forms fill fewer outputs than the shared routine, and which fields stay empty is part
// of what each row tests.
TEST(StokSatirHesapla, WindowForms)
{
    // Carries special taxes and withholding so that the list form has something to ignore. Were
    // the 10% consumption tax applied, VAT would be 18% of 110 = 19.8; the row expects 18% of 100
    // = 18, with the special tax fields and the withholding empty.
    const TStokSatirGirdi vergili{.BFiyat = 100, .Miktar = 1, .KDVOran = 18, .OTVOran = 10, .OIVOran = 5,
                                  .TevkifatPayOran = 5, .TevkifatPaydaOran = 10};
    // On a zero price the warehouse form depends on the direction: IslemKodu 0 sets HSBAraToplam
    // to 0, while IslemKodu 1 leaves it empty. Both leave the discount amount empty, whereas the
    // list form calculates it as 0 because it runs through to the end.
    const Satir satirlar[] = {
        // Stock window full form: 2 x 59 with 18% included is 100 + 18.
        {"Tam bicim, KDV dahil",
         {.BFiyat = 59, .Miktar = 2, .KdvDahil = true, .KDVOran = 18},
         TStokSatirSecenek::TamBicim(),
         sonuc(100, 0, 100, 0, 100, 0, 18, BOS, 118, BOS5, BOS, BOS, 118)},
        {"Tam bicim, tevkifat 5/10",
         {.BFiyat = 100, .Miktar = 1, .KDVOran = 20, .TevkifatPayOran = 5, .TevkifatPaydaOran = 10},
         TStokSatirSecenek::TamBicim(),
         sonuc(100, 0, 100, 0, 100, 0, 10, 10, 110, BOS5, BOS, BOS, 110)},
        {"Tam bicim, sifir fiyat", {.BFiyat = 0, .Miktar = 3, .KDVOran = 18}, TStokSatirSecenek::TamBicim(),
         sonuc(0, BOS, 0, 0, BOS, BOS, 0, BOS, 0, BOS5, BOS, BOS, 0)},
        // The list form ignores the special taxes and the withholding.
        {"Liste bicimi, ozel vergiler yok sayilir", vergili, TStokSatirSecenek::ListeBicimi(),
         sonuc(100, 0, 100, BOS, BOS, BOS, 18, BOS, 118, BOS5, BOS, BOS, 118)},
        // ... and neither clears nor stops on a zero price.
        {"Liste bicimi, sifir fiyat", {.BFiyat = 0, .Miktar = 3, .KDVOran = 18}, TStokSatirSecenek::ListeBicimi(),
         sonuc(0, 0, 0, BOS, BOS, BOS, 0, BOS, 0, BOS5, BOS, BOS, 0)},
        {"Depo bicimi, satis, sifir fiyat", {.BFiyat = 0, .Miktar = 3, .IslemKodu = 0},
         TStokSatirSecenek::DepoBicimi(), sonuc(0, BOS, 0, BOS, BOS, BOS, 0, BOS, 0, BOS5, BOS, BOS, 0)},
        {"Depo bicimi, alis, sifir fiyat", {.BFiyat = 0, .Miktar = 3, .IslemKodu = 1},
         TStokSatirSecenek::DepoBicimi(), sonuc(BOS, BOS, 0, BOS, BOS, BOS, 0, BOS, 0, BOS5, BOS, BOS, 0)},
        {"Depo bicimi, alis", {.BFiyat = 10, .Miktar = 3, .KDVOran = 10, .IslemKodu = 1},
         TStokSatirSecenek::DepoBicimi(), sonuc(30, 0, 30, BOS, BOS, BOS, 3, BOS, 33, BOS5, BOS, BOS, 33)},
    };
    for (const Satir& s : satirlar)
        karsilastir(StokSatirHesapla(s.girdi, s.secenek), s.beklenen, s.ad);
}

// Without rounding and without deductions the shared routine and the stock
// window's full form follow the same rules: every amount they both give must
// be the same double, so the stored rows agree to the last bit.
TEST(StokSatirHesapla, SharedRoutineAndFullFormAgreeBitForBit)
{
    // A fixed seed starts the same engine sequence on each run, so the line number in a message
    // can be traced back.
    std::mt19937_64 rnd(77);
    // The quantity range reaches below zero, so returned goods are compared too; prices start
    // above zero because the zero price is put in separately.
    std::uniform_real_distribution<double> fiyat(0.01, 5000), miktar(-20, 200), oran(0, 40);
    const double kdvler[] = {0, 1, 8, 10, 18, 20};
    for (int i = 0; i < 20000; ++i) {
        TStokSatirGirdi g;
        // Each seventeenth line gets price 0, which the random range cannot give, so the clearing
        // path of both forms is compared as well.
        g.BFiyat = i % 17 == 0 ? 0 : fiyat(rnd);
        g.Miktar = miktar(rnd);
        g.KdvDahil = rnd() % 2;
        g.KDVOran = kdvler[rnd() % 6];
        // About two in three rates are 0, so the lines mix used and skipped discounts in varying
        // positions.
        for (double& isk : g.IskOran)
            isk = rnd() % 3 ? 0 : oran(rnd);
        g.OTVOran = rnd() % 4 ? 0 : oran(rnd);
        g.OIVOran = rnd() % 4 ? 0 : oran(rnd);
        if (rnd() % 3 == 0) {
            // The numerator runs from 1 to 9 over a denominator of 10, so part of the VAT is
            // withheld but never all of it. Other lines keep the default values.
            g.TevkifatPayOran = double(1 + rnd() % 9);
            g.TevkifatPaydaOran = 10;
        }
        // Rounding is off and the deduction rates of g stay untouched; with either in play the two
        // forms would follow different rules and the nets could differ.
        const TStokSatirSonuc a = StokSatirHesapla(g, TStokSatirSecenek::OrtakHesap(false));
        const TStokSatirSonuc b = StokSatirHesapla(g, TStokSatirSecenek::TamBicim());
        // The deductions and the freelance withholding are left out on purpose: the shared routine
        // gives them as 0 while the full form leaves them empty, so the has_value comparison would
        // fail on them.
        const std::pair<const char*, std::pair<Opt, Opt>> alanlar[] = {
            {"HSBAraToplam", {a.HSBAraToplam, b.HSBAraToplam}},
            {"HSBIskontoTutar", {a.HSBIskontoTutar, b.HSBIskontoTutar}},
            {"HSBIskontoHaric", {a.HSBIskontoHaric, b.HSBIskontoHaric}},
            {"HSBOTVTutar", {a.HSBOTVTutar, b.HSBOTVTutar}},
            {"HSBOTVDahilTopFiyat", {a.HSBOTVDahilTopFiyat, b.HSBOTVDahilTopFiyat}},
            {"HSBOIVTutar", {a.HSBOIVTutar, b.HSBOIVTutar}},
            {"HSBKdvTutar", {a.HSBKdvTutar, b.HSBKdvTutar}},
            {"HSBTevkifatTutar", {a.HSBTevkifatTutar, b.HSBTevkifatTutar}},
            {"HSBKdvDahilFiyat", {a.HSBKdvDahilFiyat, b.HSBKdvDahilFiyat}},
            {"HSBNetTutar", {a.HSBNetTutar, b.HSBNetTutar}},
        };
        for (const auto& [alan, ab] : alanlar) {
            // Both sides must be filled or both empty. This also guards the dereference of
            // ab.second below, where only ab.first is tested.
            ASSERT_EQ(ab.first.has_value(), ab.second.has_value()) << alan << " line " << i;
            if (ab.first) {
                ASSERT_EQ(*ab.first, *ab.second) << alan << " line " << i;
            }
        }
        // Two equal infinities would pass the comparison above, so finiteness is checked
        // separately; empty amounts are let through.
        for (const Opt& v : {a.HSBNetTutar, a.HSBKdvTutar, a.HSBKdvDahilFiyat})
            ASSERT_TRUE(!v || std::isfinite(*v)) << "line " << i;
    }
}

// ---------------------------------------------------------------- price rules

TEST(FiyatIskontoKurali, TableOfCases)
{
    // Sale and purchase values differ on purpose, so a mix-up of the directions shows. The
    // purchase flag for included VAT is left at its default, and the purchase rows expect KdvDahil
    // false.
    TStokKartFiyat kart;
    kart.bulundu = true;
    kart.KdvOran = 20;
    kart.KDVDahilSatisFiyat = true;
    kart.SatisFiyat1 = 100;
    kart.AlisFiyat1 = 60;
    // The arrays count from 0 and the rates from 1: index 1 here is IskOran2, which is why the
    // sale rows expect 5 in second place.
    kart.SatisIskOran[1] = 5;
    kart.AlisIskOran[0] = 3;
    kart.AlisIskOran[2] = 2;

    // Only the special price is switched on. The sale row must take 80 from here but keep the
    // card's 5 as the second rate, not the 7 below.
    TOzelFiyatIskonto ozelFiyat;
    ozelFiyat.bulundu = true;
    ozelFiyat.CariOzelFiyatKullan = true;
    ozelFiyat.Satis1 = 80;
    ozelFiyat.Alis1 = 55;
    ozelFiyat.CIskontoSatis[1] = 7;  // not used: CariOzelIskontoKullan off

    // The opposite case: only the special discounts are switched on, so the price must stay the
    // card's 100 although a 70 is present.
    TOzelFiyatIskonto ozelIskonto;
    ozelIskonto.bulundu = true;
    ozelIskonto.CariOzelIskontoKullan = true;
    ozelIskonto.Satis1 = 70;  // not used: CariOzelFiyatKullan off
    ozelIskonto.CIskontoSatis[0] = 0;
    ozelIskonto.CIskontoSatis[1] = 4;
    ozelIskonto.CIskontoSatis[4] = 1;

    // The purchase rate comes before the sale rate: the sale rows expect 10, and in purchase the
    // 2.5 gives way to the card's 3.
    const TCariGenelIskonto genel{true, 2.5, 10};
    const TOzelFiyatIskonto yok;
    const TCariGenelIskonto genelYok;

    // The upper members are the inputs and the optional ones the expected result. Empty means that
    // the rule supplies no value for that field, which is not the same as supplying 0.
    struct Durum {
        const char* ad;
        TOzelFiyatIskonto ozel;
        TCariGenelIskonto cari;
        int islemKodu;
        double bFiyat;
        TStokKartFiyat kart;
        std::optional<double> KDVOran;
        std::optional<bool> KdvDahil;
        std::optional<double> BFiyat;
        std::array<std::optional<double>, 5> isk;
    };
    // A copy, so that the other rows keep the card with rate 20. With a card rate of 0 the rule
    // must give no VAT rate at all.
    TStokKartFiyat kdvsizKart = kart;
    kdvsizKart.KdvOran = 0;
    const TStokKartFiyat kartYok;
    // A price already entered (12.5) and a direction other than 0 or 1 have the same outcome: only
    // the VAT rate is supplied. Without a card the special price 80 is still used, while rates 2
    // to 5 become 0 and rate 1 stays empty.
    const Durum durumlar[] = {
        {"satis, kart fiyati", yok, genelYok, 0, 0, kart, 20, true, 100, {BOS, 5, 0, 0, 0}},
        {"satis, ozel fiyat karttan once", ozelFiyat, genelYok, 0, 0, kart, 20, true, 80, {BOS, 5, 0, 0, 0}},
        // General 10 stays in IskOran1 because the card's rate 1 is 0.
        {"satis, genel iskonto", yok, genel, 0, 0, kart, 20, true, 100, {10, 5, 0, 0, 0}},
        // Special discounts: rate 1 of 0 leaves the general discount, 2..5 copied.
        {"satis, ozel iskonto", ozelIskonto, genel, 0, 0, kart, 20, true, 100, {10, 4, 0, 0, 1}},
        {"satis, ozel iskonto, genel yok", ozelIskonto, genelYok, 0, 0, kart, 20, true, 100, {BOS, 4, 0, 0, 1}},
        // Purchase: the card's rate 1 (3) wins over the general 2.5.
        {"alis, kart", yok, genel, 1, 0, kart, 20, false, 60, {3, 0, 2, 0, 0}},
        {"alis, ozel fiyat", ozelFiyat, genelYok, 1, 0, kart, 20, false, 55, {3, 0, 2, 0, 0}},
        {"fiyat girilmis: yalniz KDV orani", ozelFiyat, genel, 0, 12.5, kart, 20, BOS, BOS, {BOS, BOS, BOS, BOS, BOS}},
        {"baska yon: yalniz KDV orani", yok, genel, 2, 0, kart, 20, BOS, BOS, {BOS, BOS, BOS, BOS, BOS}},
        {"kart KDV orani 0: satirinki kalir", yok, genelYok, 0, 0, kdvsizKart, BOS, true, 100, {BOS, 5, 0, 0, 0}},
        {"kart yok: sifirlar, ozel fiyat kullanilir", ozelFiyat, genelYok, 0, 0, kartYok, BOS, false, 80,
         {BOS, 0, 0, 0, 0}},
    };
    for (const Durum& d : durumlar) {
        const TSatirFiyat f = FiyatIskontoKurali(d.kart, d.ozel, d.cari, d.islemKodu, d.bFiyat);
        // Comparing optionals treats two empty ones as equal and an empty one as different from 0,
        // so BOS and 0 are not interchangeable in the rows.
        EXPECT_EQ(f.KDVOran, d.KDVOran) << d.ad;
        EXPECT_EQ(f.KdvDahil, d.KdvDahil) << d.ad;
        EXPECT_EQ(f.BFiyat, d.BFiyat) << d.ad;
        for (int n = 0; n < 5; ++n)
            EXPECT_EQ(f.IskOran[n], d.isk[size_t(n)]) << d.ad << " IskOran" << n + 1;
    }
}

// The purchase price is fixed at 60 and the sale price at 100, so the result alone shows which
// price was picked.
TEST(BirimFiyatKurali, ByModuleWord)
{
    struct Durum {
        int islemKodu;
        const char* modul;
        double perakende;
        double beklenen;
    };
    // STOKHAREKET and the empty word choose by direction: 0 takes the sale price, 1 and 3 the
    // purchase price. PSATIS takes the retail price in both directions, and the sale price when
    // retail is 0. The match is case sensitive, and a word that is not known gives 0.
    const Durum durumlar[] = {
        {0, "STOKHAREKET", 45, 100}, {1, "STOKHAREKET", 45, 60}, {3, "STOKHAREKET", 45, 60},
        {0, "", 45, 100},            {1, "", 0, 60},             {0, "PSATIS", 45, 45},
        {1, "PSATIS", 45, 45},       {0, "PSATIS", 0, 100},      {0, "psatis", 45, 0},
        {0, "SIPARIS", 45, 0},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(BirimFiyatKurali(d.islemKodu, QString::fromLatin1(d.modul), 60, 100, d.perakende), d.beklenen)
            << d.islemKodu << " " << d.modul;
}

TEST(TeraziMiktari, WeightFromTheTailOfTheBarcode)
{
    // aranan is the scanned text and bolen the divisor applied to the weight digits.
    struct Durum {
        const char* aranan;
        double bolen;
        double beklenen;
    };
    // Item part "2740071", then five digits of weight and a check digit.
    const Durum durumlar[] = {
        {"2740071008756", 1000, 0.875}, {"2740071008756", 0, 875},  {"2740071012345", 1000, 1.234},
        {"2740071008756", -5, 875},     {"27400710AB7C6", 1000, 0}, {"2740071", 1000, 0},
        {"27400715", 1000, 0},          {"274007155", 1, 5},         {"2740071inf5", 1, 0},
    };
    // The weights come out of a division, so the comparison allows a few units in the last place.
    for (const Durum& d : durumlar)
        EXPECT_DOUBLE_EQ(TeraziMiktari(QString::fromLatin1(d.aranan), QStringLiteral("2740071"), d.bolen), d.beklenen)
            << d.aranan << " / " << d.bolen;
}

}  // namespace
