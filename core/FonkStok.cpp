/*
 * Computes the amounts of a stock line, fills a line from a stock card and checks serial numbers.
 * The arithmetic and the price rules are plain functions on structs; a dataset adapter reads a row
 * into them and writes the results back, with the field positions remembered per thread. A card
 * search builds its statements for the session's database type and opens them through FonkDB, then
 * copies the card's fields and finally its prices and discounts, in that order because the price
 * step reads StokID back from the line. A price look-up that fails does not stop the fill; its
 * error is returned with whatever could be written. Serial numbers are judged by counting entries
 * against exits across two tables.
 */
#include "core/FonkStok.h"

#include "core/MetinYardimci.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Connection.h"

#include <QLocale>
#include <QSqlQuery>
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstdint>

using vn::db::Dataset;
using vn::db::DataType;
using vn::db::Field;

namespace {
TfonkStok gFonkStok;
}
// Points at an object with static storage, so nobody may delete it.
TfonkStok* fonkStok = &gFonkStok;

// ================================================================ rounding

namespace {

// Entry k is 10 to the power k, up to 15. ondalikYuvarla turns away larger exponents before it
// indexes the table.
constexpr std::int64_t kOnunKuvveti[] = {
    1LL,
    10LL,
    100LL,
    1000LL,
    10000LL,
    100000LL,
    1000000LL,
    10000000LL,
    100000000LL,
    1000000000LL,
    10000000000LL,
    100000000000LL,
    1000000000000LL,
    10000000000000LL,
    100000000000000LL,
    1000000000000000LL,
};

// a >= 0, finite: its 15-significant-digit decimal form rounded to hundredths.
double ondalikYuvarla(double a)
{
    // Sign, 15 digits, point and exponent need well under 40 characters, so the error return below
    // is a fallback that gives the value back unrounded.
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14);
    if (r.ec != std::errc())
        return a;
    // "d.dddddddddddddde[+-]xx": 15 digits and the exponent of the first one.
    std::int64_t D = 0;
    // Collects the digits and skips the point. Fifteen digits stay below 10^15, so D fits its
    // type, and so does the doubled remainder further down.
    const char* p = buf;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            D = D * 10 + (*p - '0');
    // The exponent, read up to the end of the text (buf is not terminated).
    int e = 0;
    bool eksi = false;
    for (const char* x = p + 1; x < r.ptr; ++x) {
        if (*x == '-')
            eksi = true;
        else if (*x >= '0' && *x <= '9')
            e = e * 10 + (*x - '0');
    }
    if (eksi)
        e = -e;
    // value = D * 10^(e-14); hundredths = D * 10^(e-12).
    const int k = 12 - e;
    // From 1e12 up the last of the 15 digits stands at the hundredths or left of them, so nothing
    // is left to round; the text itself is read back as the number.
    if (k <= 0) {
        double geri = a;
        std::from_chars(buf, r.ptr, geri);
        return geri;
    }
    // Here the value is below 0.001, too small to reach half a hundredth. The test also keeps the
    // table index within 15.
    if (k > 15)
        return 0;
    // Integer division with halves going up. For 1.005, D is 100500000000000 and k is 12: the
    // quotient is 100, the remainder is exactly half the divisor, so q becomes 101 and the result
    // is 1.01, although the stored binary value lies slightly below 1.005.
    const std::int64_t bolen = kOnunKuvveti[k];
    std::int64_t q = D / bolen;
    if ((D % bolen) * 2 >= bolen)
        ++q;
    return double(q) / 100.0;
}

}  // namespace

// Uses the default locale's decimal separator, leaves out the thousands separators and writes as
// few digits as identify the value: 1234.5 is "1234,5" under a Turkish locale.
QString StokMiktarMetni(double miktar)
{
    QLocale yerel;
    yerel.setNumberOptions(QLocale::OmitGroupSeparator);
    return yerel.toString(miktar, 'f', QLocale::FloatingPointShortest);
}

// Rounds to hundredths with halves away from zero, judged on the 15-digit decimal form and not on
// the binary value: 1.005 gives 1.01 and -1.005 gives -1.01. Infinity and NaN come back unchanged.
// The work is done on the absolute value and the sign is put back at the end.
double TutarYuvarla(double x)
{
    if (!std::isfinite(x))
        return x;
    const double a = std::fabs(x);
    double sonuc;
    const double s = a * 100.0;
    // Below this limit the cheap path can decide. Above it a double keeps too few bits after the
    // point for the fraction to be trusted, so the decimal form is used directly.
    if (s < 1e15) {
        // The binary value and its 15-digit decimal form differ by less than
        // 1e-14 of s; only a value that close to a half needs the decimal form.
        const double taban = std::floor(s);
        const double kesir = s - taban;
        // Far from a half, plain floor arithmetic gives the same answer: 2.344 has the fraction
        // 0.4 and becomes 2.34. Close to a half, as with 1.005, the slower decimal path decides.
        // Narrowing the margin would let binary noise choose the direction.
        if (std::fabs(kesir - 0.5) > s * 1e-13 + 1e-12)
            sonuc = (kesir > 0.5 ? taban + 1 : taban) / 100.0;
        else
            sonuc = ondalikYuvarla(a);
    } else {
        sonuc = ondalikYuvarla(a);
    }
    // A tiny negative amount such as -0.001 gives plain 0.0 here; the sign step below would make
    // it negative zero.
    if (sonuc == 0)
        return 0.0;
    return x < 0 ? -sonuc : sonuc;
}

// ================================================================ arithmetic

TStokSatirSecenek TStokSatirSecenek::OrtakHesap(bool yuvarla)
{
    // Switches on the deductions and the withholding. The dataset version of StokSatirHesapla
    // switches them off again when the row lacks their fields.
    TStokSatirSecenek s;
    s.Yuvarla = yuvarla;
    s.Kesintiler = true;
    s.Stopaj = true;
    return s;
}

// Changes nothing but the extra discount rate, which is applied after the five rates of the line.
TStokSatirSecenek TStokSatirSecenek::TamBicim(double ekIskontoOran)
{
    TStokSatirSecenek s;
    s.EkIskontoOran = ekIskontoOran;
    return s;
}

// With SifirFiyattaDur off there is no clearing step and no early return, so a line with price 0
// runs through the whole calculation. With OzelVergiler off the special tax fields need not exist
// in the dataset.
TStokSatirSecenek TStokSatirSecenek::ListeBicimi()
{
    TStokSatirSecenek s;
    s.SifirFiyattaDur = false;
    s.OzelVergiler = false;
    return s;
}

// With AraToplamHepTemizle off the clearing step zeroes the subtotal just for IslemKodu 0. That
// makes IslemKodu a required field when the line comes from a dataset.
TStokSatirSecenek TStokSatirSecenek::DepoBicimi()
{
    TStokSatirSecenek s;
    s.AraToplamHepTemizle = false;
    s.OzelVergiler = false;
    return s;
}

namespace {

// p percent of x.
inline double yuzde(double x, double p)
{
    return x * p / 100.0;
}

// A quotient of a rate; a zero denominator (or an overflow) gives 0, never
// infinity or NaN in a stored amount.
inline double oranBol(double pay, double payda)
{
    if (payda == 0)
        return 0;
    const double q = pay / payda;
    return std::isfinite(q) ? q : 0;
}

}  // namespace

// The calculation without any dataset. Example with rounding and no special taxes or deductions:
// quantity 2, price 59 including 18 percent VAT, discounts 10 and 5. The gross is 118, the VAT
// inside it 18 and the subtotal 100; the discounts take 10 and then 4.50, leaving 85.50; VAT on
// that is 15.39 and the net is 100.89.
TStokSatirSonuc StokSatirHesapla(const TStokSatirGirdi& g, const TStokSatirSecenek& s)
{
    TStokSatirSonuc r;
    // Rounds when the option asks for it. It is applied to the gross, the VAT inside it, the
    // single discounts, the discounted amount and the VAT; withholding, deductions and the special
    // taxes stay unrounded in both modes.
    const auto R = [&s](double x) { return s.Yuvarla ? TutarYuvarla(x) : x; };

    // The clearing step comes before the price test, so a line without a price leaves with zeros
    // in these amounts. With a price the calculation goes on and replaces the ones it computes.
    // Amounts not named here stay unset on the early return.
    if (s.SifirFiyattaDur) {
        if (s.Kesintiler)
            for (auto& k : r.HSBKesintiTutar)
                k = 0.0;
        if (s.AraToplamHepTemizle || g.IslemKodu == 0)
            r.HSBAraToplam = 0.0;
        r.HSBKdvTutar = 0.0;
        r.HSBKdvDahilFiyat = 0.0;
        r.HSBIskontoHaric = 0.0;
        if (s.OzelVergiler)
            r.HSBOTVTutar = 0.0;
        r.HSBNetTutar = 0.0;
        if (g.BFiyat == 0)
            return r;
    }

    // Gross, and the VAT inside it when the price includes VAT.
    const double G = R(g.Miktar * g.BFiyat);
    double V0 = 0;
    double T = G;
    if (g.KdvDahil) {
        // Takes the VAT out of a price that includes it: at 18 percent a gross of 118 holds 18 *
        // 118 / 118 = 18. T is found by subtraction, so T and V0 add up to the gross again after
        // rounding.
        V0 = R(oranBol(g.KDVOran * G, g.KDVOran + 100));
        T = G - V0;
    }
    r.HSBAraToplam = T;

    double S = 0;
    if (s.Stopaj) {
        // T plus V0 is the gross in both cases, since V0 stays 0 when the price excludes VAT. The
        // withholding is therefore taken before discounts.
        S = yuzde(T + V0, g.smm_stopaj_oran);
        r.HSBsmm_stopaj_tutar = S;
    }
    double Dk = 0;
    // The five deductions are percentages of the subtotal before discounts. The withholding joins
    // their total here, and Dk is its one way into the net: with Kesintiler off it is reported but
    // not subtracted.
    if (s.Kesintiler) {
        double toplam = 0;
        for (int n = 0; n < 5; ++n) {
            const double k = yuzde(T, g.KesintiOran[n]);
            r.HSBKesintiTutar[n] = k;
            toplam += k;
        }
        toplam += S;
        r.hsbKesintiTOPLAMTutar = toplam;
        Dk = toplam;
    }

    double OIV = 0;
    if (s.OzelVergiler) {
        // Based on the subtotal before discounts. It enters the net at the end but is no part of
        // HSBKdvDahilFiyat.
        OIV = yuzde(T, g.OIVOran);
        r.HSBOIVTutar = OIV;
    }

    // Successive discounts, each on what the earlier ones left; a rate of 0
    // or below is skipped.
    double I = 0;
    // With T at 100, rates of 10 and 5 take 10 and then 5 percent of 90, 14.50 together and not
    // 15. A rounded step feeds the next one, so the order of the rates can matter for the last
    // hundredth.
    for (double oran : g.IskOran)
        if (oran > 0)
            I += R(yuzde(T - I, oran));
    // The extra rate works on what the five line rates have left, so it has to come after the
    // loop.
    if (s.EkIskontoOran > 0)
        I += R(yuzde(T - I, s.EkIskontoOran));
    const double N = R(T - I);

    double O = 0;
    if (s.OzelVergiler) {
        // Unlike the tax above, this one is based on the amount after discounts. It must be known
        // before the VAT, whose base includes it.
        O = yuzde(T - I, g.OTVOran);
        r.HSBOTVTutar = O;
        r.HSBOTVDahilTopFiyat = O + N;
    }
    r.HSBIskontoTutar = I;

    double V = R(yuzde((T - I) + O, g.KDVOran));
    // The withheld share needs both parts of the fraction to be positive. With 5 over 10 and a VAT
    // of 18, W is 9 and V drops to 9; the stored VAT and both totals below use the reduced V.
    if (s.OzelVergiler && g.TevkifatPayOran > 0 && g.TevkifatPaydaOran > 0) {
        const double W = oranBol(g.TevkifatPayOran * V, g.TevkifatPaydaOran);
        r.HSBTevkifatTutar = W;
        V -= W;
    }
    r.HSBKdvTutar = V;
    r.HSBKdvDahilFiyat = (T - I) + V + O;
    r.HSBIskontoHaric = N;
    // Deductions come off, while VAT and both special taxes are added. For 100 after discounts, 18
    // VAT and 20 deductions the net is 98.
    r.HSBNetTutar = (N - Dk) + V + O + OIV;
    return r;
}

// ================================================================ price rules

TSatirFiyat FiyatIskontoKurali(const TStokKartFiyat& kart, const TOzelFiyatIskonto& ozel,
                               const TCariGenelIskonto& cari, int islemKodu, double bFiyat)
{
    // A member left unset means "leave the line's field as it is"; kartFiyatiAktar writes just the
    // members that hold a value.
    TSatirFiyat r;
    if (kart.KdvOran > 0)
        r.KDVOran = kart.KdvOran;
    // A price already on the line is kept, and its discounts with it. The same goes for operation
    // codes other than 0 and 1. The VAT rate above is decided earlier and so applies to these
    // lines as well.
    if (bFiyat != 0 || (islemKodu != 0 && islemKodu != 1))
        return r;
    // Code 0 picks the sales columns; past the guard above the one other code is 1, which picks
    // the purchase columns.
    const bool satis = islemKodu == 0;
    r.KdvDahil = satis ? kart.KDVDahilSatisFiyat : kart.KdvDahilAlisFiyat;
    if (ozel.CariOzelFiyatKullan)
        r.BFiyat = satis ? ozel.Satis1 : ozel.Alis1;
    else
        r.BFiyat = satis ? kart.SatisFiyat1 : kart.AlisFiyat1;
    // The general discount is written first and serves as a fallback for the first rate. With a
    // general 7 and card rates 0 and 3 the line gets 7 and 3; with card rates 5 and 3 it gets 5
    // and 3.
    if (cari.GenelIskontoKullan)
        r.IskOran[0] = satis ? cari.GenelIskontoSatis1 : cari.GenelIskontoAlis1;
    // The five rates come from one source as a set. When the account's special discounts are in
    // use, their zeros count too and the card's rates do not fill the gaps.
    const double* isk = ozel.CariOzelIskontoKullan ? (satis ? ozel.CIskontoSatis : ozel.CIskontoAlis)
                                                   : (satis ? kart.SatisIskOran : kart.AlisIskOran);
    if (isk[0] > 0)
        r.IskOran[0] = isk[0];
    // Rates two to five are set even when they are 0, so they replace older rates on the line.
    for (int i = 1; i < 5; ++i)
        r.IskOran[i] = isk[i];
    return r;
}

TSatirFiyat DevirFiyatIskontoKurali(const TStokKartFiyat& kart, const TOzelFiyatIskonto& ozel, int islemKodu,
                                    double bFiyat)
{
    TSatirFiyat r = FiyatIskontoKurali(kart, ozel, TCariGenelIskonto(), islemKodu, bFiyat);
    // Tests that a price was set, not that it differs from 0. It is set exactly when the base rule
    // got past its guard. The first rate is then written as it stands, a 0 included, where the
    // base rule would have left it unset.
    if (r.BFiyat) {
        const bool satis = islemKodu == 0;
        r.IskOran[0] = ozel.CariOzelIskontoKullan ? (satis ? ozel.CIskontoSatis[0] : ozel.CIskontoAlis[0])
                                                  : (satis ? kart.SatisIskOran[0] : kart.AlisIskOran[0]);
    }
    return r;
}

// Picks one of the card's prices by module. An empty module counts as STOKHAREKET, where code 0
// gives the sales price and other codes the purchase price. PSATIS takes the retail price, or the
// sales price when the retail price is 0, and ignores the code. Other modules give 0.
double BirimFiyatKurali(int islemKodu, const QString& modulID, double alisFiyat1, double satisFiyat1,
                        double satisFiyatPerakende)
{
    const QString modul = modulID.isEmpty() ? QStringLiteral("STOKHAREKET") : modulID;
    if (modul == QLatin1String("STOKHAREKET"))
        return islemKodu != 0 ? alisFiyat1 : satisFiyat1;
    if (modul == QLatin1String("PSATIS"))
        return satisFiyatPerakende != 0 ? satisFiyatPerakende : satisFiyat1;
    return 0;
}

// Reads the quantity that follows the card's part of a scale barcode and leaves out the last
// character. For the text 2700001012505, the card barcode 2700001 and the divisor 1000 the part is
// 01250, so the result is 1.25. Just the length of the card's barcode is used; that the text
// begins with it is up to the caller.
double TeraziMiktari(const QString& aranan, const QString& kartBarkod, double barkodMiktarBolen)
{
    const qsizetype adet = aranan.size() - kartBarkod.size() - 1;
    if (adet <= 0)
        return 0;
    QString parca = aranan.mid(kartBarkod.size(), adet).trimmed();
    bool ok = false;
    double miktar = parca.toDouble(&ok);
    // The first attempt accepts a point as decimal separator. If it fails, the text is tried again
    // with commas turned into points.
    if (!ok)
        miktar = parca.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(miktar))
        return 0;
    // A divisor of 0 or below means the number is used as it stands.
    if (barkodMiktarBolen > 0)
        miktar /= barkodMiktarBolen;
    return miktar;
}

// ================================================================ dataset adapter

namespace {

// The fields the calculation reads and writes.
enum Alan : int {
    // The order of these values must match the list in alanAdi, because each value is an index
    // into that list and into AlanHaritasi::yer. A new field has to be added at the same place in
    // both.
    aBFiyat,
    aMiktar,
    aKdvDahil,
    aKDVOran,
    aIskOran1,
    // Leaves room for the five rates, which are addressed as aIskOran1 + n: aIskOran1 is 4, so
    // this is 9. The deduction rates and amounts reserve their runs in the same way.
    aOTVOran = aIskOran1 + 5,
    aOIVOran,
    aTevkifatPayOran,
    aTevkifatPaydaOran,
    aKesintiOran1,
    aSmmStopajOran = aKesintiOran1 + 5,
    aIslemKodu,
    aHSBAraToplam,
    aHSBIskontoTutar,
    aHSBIskontoHaric,
    aHSBOTVTutar,
    aHSBOTVDahilTopFiyat,
    aHSBOIVTutar,
    aHSBKdvTutar,
    aHSBTevkifatTutar,
    aHSBKdvDahilFiyat,
    aHSBKesinti1Tutar,
    aHsbKesintiTOPLAMTutar = aHSBKesinti1Tutar + 5,
    aHSBSmmStopajTutar,
    aHSBNetTutar,
    kAlanSayisi
};

const QString& alanAdi(int a)
{
    // Built once on first use. The returned references point into this list, so they stay valid
    // while the program runs.
    static const QStringList adlar = [] {
        QStringList l;
        l << QStringLiteral("BFiyat") << QStringLiteral("Miktar") << QStringLiteral("KdvDahil")
          << QStringLiteral("KDVOran");
        for (int n = 1; n <= 5; ++n)
            l << QStringLiteral("IskOran%1").arg(n);
        l << QStringLiteral("OTVOran") << QStringLiteral("OIVOran") << QStringLiteral("TevkifatPayOran")
          << QStringLiteral("TevkifatPaydaOran");
        for (int n = 1; n <= 5; ++n)
            l << QStringLiteral("KesintiOran%1").arg(n);
        l << QStringLiteral("smm_stopaj_oran") << QStringLiteral("IslemKodu") << QStringLiteral("HSBAraToplam")
          << QStringLiteral("HSBIskontoTutar") << QStringLiteral("HSBIskontoHaric") << QStringLiteral("HSBOTVTutar")
          << QStringLiteral("HSBOTVDahilTopFiyat") << QStringLiteral("HSBOIVTutar") << QStringLiteral("HSBKdvTutar")
          << QStringLiteral("HSBTevkifatTutar") << QStringLiteral("HSBKdvDahilFiyat");
        for (int n = 1; n <= 5; ++n)
            l << QStringLiteral("HSBKesinti%1Tutar").arg(n);
        l << QStringLiteral("hsbKesintiTOPLAMTutar") << QStringLiteral("HSBsmm_stopaj_tutar")
          << QStringLiteral("HSBNetTutar");
        // Catches a list and an enum of different length in debug builds; it does not notice two
        // names that have changed places.
        Q_ASSERT(l.size() == kAlanSayisi);
        return l;
    }();
    return adlar[a];
}

// Where each field sits in a dataset. The calculation runs for every row a
// grid shows, so the names are looked up once per field layout; the layout
// is recognised by the dataset's field names in order, which a reopen with
// other columns changes.
struct AlanHaritasi {
    // Used for comparison alone. A new dataset may get the address of a destroyed one, which is
    // why the names in imza are compared as well.
    const Dataset* ds = nullptr;
    QStringList imza;
    // The index of the field in the dataset, or -1 when the dataset has no such field.
    int yer[kAlanSayisi];
    bool kesintiler = false;  // the whole deduction block is there
};

bool imzaAyni(Dataset& ds, const QStringList& imza)
{
    const int n = ds.fieldCount();
    if (n != imza.size())
        return false;
    for (int i = 0; i < n; ++i) {
        const QString& ad = ds.field(i).name();
        // Strings that share their data are equal, so the common case of an unchanged dataset is
        // settled without comparing characters.
        if (!ad.isSharedWith(imza[i]) && ad != imza[i])
            return false;
    }
    return true;
}

const AlanHaritasi& alanHaritasi(Dataset& ds)
{
    // Eight layouts are kept per thread, so no lock is needed. The returned reference stays good
    // until its slot is filled again, so it should be used for the current row and not stored.
    constexpr int kBoyut = 8;
    thread_local AlanHaritasi haritalar[kBoyut];
    thread_local int siradaki = 0;
    for (AlanHaritasi& h : haritalar)
        if (h.ds == &ds && imzaAyni(ds, h.imza))
            return h;

    AlanHaritasi* h = nullptr;
    // The dataset is known but its columns have changed. Its own slot is refilled, which keeps one
    // dataset from taking up several slots.
    for (AlanHaritasi& x : haritalar)
        if (x.ds == &ds)
            h = &x;
    if (!h) {
        // The slots are taken in turn, so the ninth dataset replaces the first.
        h = &haritalar[siradaki];
        siradaki = (siradaki + 1) % kBoyut;
    }
    h->ds = &ds;
    h->imza.clear();
    for (int i = 0; i < ds.fieldCount(); ++i)
        h->imza << ds.field(i).name();
    for (int a = 0; a < kAlanSayisi; ++a) {
        const Field* f = ds.findField(alanAdi(a));
        h->yer[a] = f ? f->index() : -1;
    }
    // The block counts as present when the total, the five rates and the five amounts are all
    // there; one missing field switches the whole block off.
    h->kesintiler = h->yer[aHsbKesintiTOPLAMTutar] >= 0;
    for (int n = 0; n < 5; ++n)
        h->kesintiler = h->kesintiler && h->yer[aKesintiOran1 + n] >= 0 && h->yer[aHSBKesinti1Tutar + n] >= 0;
    return *h;
}

// Ends the calculation with an exception instead of working on with a silent 0, so callers of the
// dataset calculation must be ready for TStokHesapHatasi.
[[noreturn]] void eksikAlan(const Dataset& ds, const QString& alan)
{
    const QString ad = ds.name().isEmpty() ? QStringLiteral("satır") : ds.name();
    throw TStokHesapHatasi(
        QStringLiteral("%1 veri kümesinde '%2' alanı yok; satır tutarları hesaplanamadı.").arg(ad, alan).toStdString());
}

// The field, or null when the dataset lacks it (an error when it must have it).
Field* alan(Dataset& ds, const AlanHaritasi& h, int a, bool gerekli)
{
    if (h.yer[a] >= 0)
        return &ds.field(h.yer[a]);
    if (gerekli)
        eksikAlan(ds, alanAdi(a));
    return nullptr;
}

double sayi(Dataset& ds, const AlanHaritasi& h, int a, bool gerekli)
{
    // A missing optional field reads as 0; a missing required one throws inside alan.
    const Field* f = alan(ds, h, a, gerekli);
    return f ? f->asFloat() : 0.0;
}

// An amount without a value is stored as null, which differs from a computed 0. A field that is
// already null is not touched.
void ciktiYaz(Dataset& ds, const AlanHaritasi& h, int a, const std::optional<double>& v, bool gerekli)
{
    Field* f = alan(ds, h, a, gerekli);
    if (!f)
        return;
    if (v)
        f->setValue(*v);
    else if (!f->isNull())
        f->clear();
}

// Reads a row into the plain input struct. With denetle a missing field is an error; the special
// tax fields are required just when ozelVergiler is set too, and IslemKodu just when islemKodu is.
// Deduction and withholding rates are optional in every case and read as 0.
TStokSatirGirdi girdiOku(Dataset& ds, const AlanHaritasi& h, bool denetle, bool ozelVergiler, bool islemKodu)
{
    TStokSatirGirdi g;
    g.BFiyat = sayi(ds, h, aBFiyat, denetle);
    g.Miktar = sayi(ds, h, aMiktar, denetle);
    const Field* kd = alan(ds, h, aKdvDahil, denetle);
    g.KdvDahil = kd && kd->asBoolean();
    g.KDVOran = sayi(ds, h, aKDVOran, denetle);
    for (int n = 0; n < 5; ++n)
        g.IskOran[n] = sayi(ds, h, aIskOran1 + n, denetle);
    g.OTVOran = sayi(ds, h, aOTVOran, denetle && ozelVergiler);
    g.OIVOran = sayi(ds, h, aOIVOran, denetle && ozelVergiler);
    g.TevkifatPayOran = sayi(ds, h, aTevkifatPayOran, denetle && ozelVergiler);
    g.TevkifatPaydaOran = sayi(ds, h, aTevkifatPaydaOran, denetle && ozelVergiler);
    for (int n = 0; n < 5; ++n)
        g.KesintiOran[n] = sayi(ds, h, aKesintiOran1 + n, false);
    g.smm_stopaj_oran = sayi(ds, h, aSmmStopajOran, false);
    if (const Field* ik = alan(ds, h, aIslemKodu, denetle && islemKodu))
        g.IslemKodu = ik->asInteger();
    return g;
}

// Puts the line in edit when it is not; false when it cannot be edited.
bool satirDuzenle(Dataset& ds)
{
    if (ds.isEditing())
        return true;
    return ds.isOpen() && ds.edit();
}

// Skips a field the dataset does not have, without an error. This lets the same fill code serve
// datasets with different columns.
void yaz(Dataset& ds, const QString& alan, const QVariant& v)
{
    if (Field* f = ds.findField(alan))
        f->setValue(v);
}

// A missing field gives an invalid value here, and 0 or false in the typed readers below, so their
// callers cannot tell a missing field from an empty one.
QVariant oku(Dataset& ds, const QString& alan)
{
    Field* f = ds.findField(alan);
    return f ? f->value() : QVariant();
}

double okuSayi(Dataset& ds, const QString& alan)
{
    Field* f = ds.findField(alan);
    return f ? f->asFloat() : 0.0;
}

int okuTamsayi(Dataset& ds, const QString& alan)
{
    Field* f = ds.findField(alan);
    return f ? f->asInteger() : 0;
}

bool okuMantik(Dataset& ds, const QString& alan)
{
    Field* f = ds.findField(alan);
    return f && f->asBoolean();
}

}  // namespace

TStokSatirGirdi TfonkStok::SatirGirdisi(vn::db::Dataset& iAdoHareket)
{
    // The first false turns the field check off: missing columns read as 0 here, while
    // StokSatirHesapla would throw for the required ones.
    return girdiOku(iAdoHareket, alanHaritasi(iAdoHareket), false, true, false);
}

int TfonkStok::StokSatirHesapla(Dataset& ds, const TStokSatirSecenek& secenek)
{
    const AlanHaritasi& h = alanHaritasi(ds);
    // Works on a copy, because the options are narrowed to what this dataset can hold; the
    // caller's wish is still needed for the clearing step below.
    TStokSatirSecenek s = secenek;
    if (!h.kesintiler)
        s.Kesintiler = false;
    if (h.yer[aSmmStopajOran] < 0)
        s.Stopaj = false;

    // Required input fields are checked here, before anything is written to the row. IslemKodu is
    // demanded just when the clearing step depends on it.
    const TStokSatirGirdi g = girdiOku(ds, h, true, s.OzelVergiler, !s.AraToplamHepTemizle);
    // The leading :: selects the free function; without it the name would be looked up among the
    // members of this class.
    TStokSatirSonuc r = ::StokSatirHesapla(g, s);
    // The clearing step zeroes whichever deduction amounts the dataset has,
    // even when the block is incomplete and not computed.
    if (secenek.Kesintiler && !h.kesintiler && s.SifirFiyattaDur)
        for (auto& k : r.HSBKesintiTutar)
            k = 0.0;

    ciktiYaz(ds, h, aHSBAraToplam, r.HSBAraToplam, true);
    ciktiYaz(ds, h, aHSBIskontoTutar, r.HSBIskontoTutar, true);
    ciktiYaz(ds, h, aHSBIskontoHaric, r.HSBIskontoHaric, true);
    // Special tax amounts are required in the dataset just when they are computed. When they are
    // switched off but the fields exist, the unset results are still written as null, so no stale
    // amounts remain.
    ciktiYaz(ds, h, aHSBOTVTutar, r.HSBOTVTutar, s.OzelVergiler);
    ciktiYaz(ds, h, aHSBOTVDahilTopFiyat, r.HSBOTVDahilTopFiyat, s.OzelVergiler);
    ciktiYaz(ds, h, aHSBOIVTutar, r.HSBOIVTutar, s.OzelVergiler);
    ciktiYaz(ds, h, aHSBKdvTutar, r.HSBKdvTutar, true);
    ciktiYaz(ds, h, aHSBTevkifatTutar, r.HSBTevkifatTutar, s.OzelVergiler);
    ciktiYaz(ds, h, aHSBKdvDahilFiyat, r.HSBKdvDahilFiyat, true);
    // Deduction and withholding fields may be missing, so they are written where they exist and
    // skipped elsewhere.
    for (int n = 0; n < 5; ++n)
        ciktiYaz(ds, h, aHSBKesinti1Tutar + n, r.HSBKesintiTutar[n], false);
    ciktiYaz(ds, h, aHsbKesintiTOPLAMTutar, r.hsbKesintiTOPLAMTutar, false);
    ciktiYaz(ds, h, aHSBSmmStopajTutar, r.HSBsmm_stopaj_tutar, false);
    ciktiYaz(ds, h, aHSBNetTutar, r.HSBNetTutar, true);
    return 0;
}

int TfonkStok::fnkStokHarCALC(Dataset& iAdoHareket)
{
    // Whether the amounts are rounded comes from the program settings, read anew on each call.
    return StokSatirHesapla(iAdoHareket, TStokSatirSecenek::OrtakHesap(ProgramAyari().cbFTRKesinYuvarla));
}

void TfonkStok::fnkStokHarOnNew(Dataset& ds)
{
    fnkStokHarOnNew(ds, ProgramAyari());
}

void TfonkStok::fnkStokHarOnNew(Dataset& ds, const TProgramAyarlari& ayar)
{
    // Integer and decimal fields are listed apart so that they get a value of their own type.
    // Names the dataset lacks are skipped by yaz.
    static const char* const sifirTamsayi[] = {"CariID", "StokID", "IslemKodu", "HareketTurKodu", "OdemeKodu",
                                               "KasaBankaID"};
    static const char* const sifirSayi[] = {
        "IskOran1",      "IskOran2",       "IskOran3",      "IskOran4",          "IskOran5",        "IskontoTutar",
        "Borc",          "Alacak",         "Tutar",         "BFiyat",            "GirenStokMik",    "CikanStokMik",
        "GirenStokTutar", "CikanStokTutar", "TutarKDVHaric", "TutarKDVDahil",     "NetTutar",        "OTVOran",
        "OTVTutar",      "OIVOran",        "OIVTutar",      "TevkifatPayOran",   "TevkifatPaydaOran", "TevkifatTutar",
    };
    for (const char* alan : sifirTamsayi)
        yaz(ds, QLatin1String(alan), 0);
    for (const char* alan : sifirSayi)
        yaz(ds, QLatin1String(alan), 0.0);
    // A new line starts with a quantity of 1, so entering a price alone already gives an amount.
    yaz(ds, QStringLiteral("Miktar"), 1.0);
    yaz(ds, QStringLiteral("KDVOran"), TProgramAyarlari::KDVOrani(ayar.edtFTDefaultKDVoran));
    yaz(ds, QStringLiteral("KdvDahil"), ayar.cbFTRdefaultKDVDahil);
    yaz(ds, QStringLiteral("Silindi"), false);
}

// ================================================================ SQL texts

namespace {

// Puts the table prefix between "Nvs_" and the procedure name. The second part also carries the
// parameter list, so it must bring its own space and @ signs.
QString exec(const QString& onEk, const QString& ad)
{
    return QStringLiteral("EXEC Nvs_") + onEk + ad;
}

}  // namespace

QList<TfonkStok::Sorgu> TfonkStok::StokBulSorgulari(int tur, const QString& onEk, const QString& alan,
                                                    DataType alanTuru, const QString& aranan, int barkodUzunlukAlt)
{
    // The field name becomes part of the SQL text, since a name cannot be a bound parameter; a
    // name that fails the check gives no queries. The searched text itself is bound.
    if (!TMetinYardimci::SQLAdiGecerli(alan))
        return {};
    const bool tamsayi = alanTuru == DataType::Integer;
    QVariant deger = aranan;
    // For an integer field, text that is not a whole number cannot match, so the search is dropped
    // here instead of failing in the database. Blanks at either end are ignored.
    if (tamsayi) {
        bool ok = false;
        const qlonglong n = aranan.trimmed().toLongLong(&ok);
        if (!ok)
            return {};
        deger = n;
    }
    // The procedure takes a parameter named after the field: for Barkod the text ends in
    // "@Barkod=:Barkod". One query is enough on this path.
    if (tur == VT_MSSQL)
        return {{exec(onEk, QStringLiteral("SPStokBul @")) + alan + QStringLiteral("=:") + alan, {{alan, deger}}}};

    const QString bas = QStringLiteral("Select top 1 * from ") + onEk + QStringLiteral("StokKart ");
    // Without a fixed order "top 1" could pick a different card from run to run when several
    // match.
    const QString sira = QStringLiteral(" Order by StokID");
    QList<Sorgu> l;
    if (tamsayi) {
        l.append({bas + QStringLiteral("Where ") + alan + QStringLiteral("=:Aranan") + sira, {{"Aranan", deger}}});
        return l;
    }
    // The exact match first: a scale card whose item part is a prefix of the
    // text must not win over the card that carries the whole text.
    l.append({bas + QStringLiteral("Where ") + alan + QStringLiteral(" = :Aranan") + sira, {{"Aranan", deger}}});
    // Finds a scale card by the first BarkodUzunluk characters: with a length of 7, the text
    // 2700001012505 matches the card 2700001. The lower limit keeps out cards with a short or zero
    // length, whose few leading characters would match far too many texts.
    l.append({bas + QStringLiteral("Where BarkodTurID=1 and BarkodUzunluk>") + QString::number(barkodUzunlukAlt)
                  + QStringLiteral(" and BarkodUzunluk IS NOT NULL  and Left(") + alan
                  + QStringLiteral(", BarkodUzunluk ) = Left(:Aranan, BarkodUzunluk )") + sira,
              {{"Aranan", deger}}});
    return l;
}

TfonkStok::Sorgu TfonkStok::StokKartSorgusu(int tur, const QString& onEk, int stokID)
{
    if (tur == VT_MSSQL)
        return {exec(onEk, QStringLiteral("SPStokBul @StokID=:StokID")), {{"StokID", stokID}}};
    return {QStringLiteral("Select * from ") + onEk + QStringLiteral("StokKart Where StokID=:StokID"),
            {{"StokID", stokID}}};
}

TfonkStok::Sorgu TfonkStok::OzelFiyatSorgusu(int tur, const QString& onEk, int cariID, int stokID)
{
    const Sorgu::Params p{{"CariID", cariID}, {"StokID", stokID}};
    if (tur == VT_MSSQL)
        return {exec(onEk, QStringLiteral("SP_OzelFiyatIskBul @CariID=:CariID, @StokID=:StokID")), p};
    // When an account has several special rows for the card, the one with the lowest CIskID is
    // used.
    return {QStringLiteral("Select Top 1 * from ") + onEk
                + QStringLiteral("OzelFiyatIskonto Where CariID=:CariID and StokID=:StokID Order by CIskID"),
            p};
}

// Takes no database type: the same plain statement is used for each of them.
TfonkStok::Sorgu TfonkStok::CariGenelIskontoSorgusu(const QString& onEk, int cariID)
{
    return {QStringLiteral("Select GenelIskontoKullan, GenelIskontoAlis1, GenelIskontoSatis1 from ") + onEk
                + QStringLiteral("ChKart Where CariID=:CariID"),
            {{"CariID", cariID}}};
}

TfonkStok::Sorgu TfonkStok::BirimFiyatSorgusu(int tur, const QString& onEk, int stokID)
{
    if (tur == VT_MSSQL)
        return {exec(onEk, QStringLiteral("SP_BirimFiyatBul @StokID=:StokID")), {{"StokID", stokID}}};
    return {QStringLiteral("Select AlisFiyat1,SatisFiyat1,SatisFiyatPerakende From ") + onEk
                + QStringLiteral("StokKart Where StokID=:StokID"),
            {{"StokID", stokID}}};
}

TfonkStok::Sorgu TfonkStok::FtBakiyeSorgusu(int tur, const QString& onEk, int faturaID)
{
    const Sorgu::Params p{{"FaturaID", faturaID}};
    if (tur == VT_MSSQL)
        return {exec(onEk, QStringLiteral("SP_FtBakiye  @FaturaID=:FaturaID")), p};
    // One expression for the sum of the five deductions and the withholding. It is used for the
    // total with deductions and for TT_KesintiTOPLAMTutar, so the two stay in step.
    const QString kesintiler =
        QStringLiteral("KesintiTutar1+KesintiTutar2+KesintiTutar3+KesintiTutar4+KesintiTutar5+smm_stopaj_tutar");
    // The same table is read twice: the outer sums cover the lines of the invoice, the inner one
    // the payments that point to it by OdemeYapilanHareketID. Both leave out deleted rows and
    // share the parameter FaturaID. The test FaturaID>0 makes an id of 0 match no lines.
    const QString tablo = onEk + QStringLiteral("CariHareket");
    return {QStringLiteral("Select Sum(TutarKDVHaric) as TT_TutarKDVHaric, ")
                + QStringLiteral("Sum(TutarKDVHaric+") + kesintiler + QStringLiteral(") as TT_TutarKDVHaricKesintiDahil, ")
                + QStringLiteral("Sum(KDVTutar) as TT_KDVTutar, ")
                + QStringLiteral("Sum(KDVTutar+TevkifatTutar) as TT_KDVTutar_TevkDahil, ")
                + QStringLiteral("Sum(TutarKDVDahil) as TT_TutarKDVDahil, ")
                + QStringLiteral("Sum(IskontoTutar) as TT_IskontoTutar, ")
                + QStringLiteral("Sum(OTVTutar) as TT_OTVTutar, ")
                + QStringLiteral("Sum(OIVTutar) as TT_OIVTutar, ")
                + QStringLiteral("Sum(TevkifatTutar) as TT_TevkifatTutar, ")
                + QStringLiteral("Sum(KesintiTutar1) as TT_KesintiTutar1, ")
                + QStringLiteral("Sum(KesintiTutar2) as TT_KesintiTutar2, ")
                + QStringLiteral("Sum(KesintiTutar3) as TT_KesintiTutar3, ")
                + QStringLiteral("Sum(KesintiTutar4) as TT_KesintiTutar4, ")
                + QStringLiteral("Sum(KesintiTutar5) as TT_KesintiTutar5, ")
                + QStringLiteral("Sum(smm_stopaj_tutar) as TT_smm_stopaj_tutar, ")
                + QStringLiteral("Sum(") + kesintiler + QStringLiteral(") as TT_KesintiTOPLAMTutar, ")
                + QStringLiteral("Sum(Tutar) as TT_NetTutar, ")
                + QStringLiteral("(Select Sum(Tutar) from ") + tablo
                + QStringLiteral(" Where Silindi<>True and OdemeYapilanHareketID=:FaturaID) as TT_OdenenTutar ")
                + QStringLiteral("from ") + tablo
                + QStringLiteral(" Where Silindi<>True and FaturaID>0 and FaturaID=:FaturaID"),
            p};
}

// ================================================================ lookups

TSonuc TfonkStok::kartAc(Dataset& ado, const QList<Sorgu>& sorgular)
{
    if (!FonkDB)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    // The queries are tried in order until one fails or finds a row. If none finds a row, the
    // result is still a success and the dataset holds the last, empty answer; callers have to test
    // isEmpty themselves.
    for (const Sorgu& q : sorgular) {
        ado.close();
        ado.setQuery(q);
        TSonuc s = FonkDB->fnkAdoAktif(ado);
        if (!s || !ado.isEmpty())
            return s;
    }
    return TSonuc::Basarili();
}

namespace {

// Prepares a local dataset for a look-up and returns the same object. The caller keeps owning it.
Dataset* ozelSorgu(Dataset& ado, const QString& ad)
{
    ado.setName(ad);
    ado.setReadOnly(true);
    return &ado;
}

TStokKartFiyat kartFiyatOku(Dataset& k)
{
    TStokKartFiyat f;
    // A failed or empty look-up gives the struct's initial values, with bulundu left as it was.
    if (!k.isOpen() || k.isEmpty())
        return f;
    f.bulundu = true;
    f.KdvOran = okuSayi(k, QStringLiteral("KdvOran"));
    f.KdvDahilAlisFiyat = okuMantik(k, QStringLiteral("KdvDahilAlisFiyat"));
    f.KDVDahilSatisFiyat = okuMantik(k, QStringLiteral("KDVDahilSatisFiyat"));
    f.AlisFiyat1 = okuSayi(k, QStringLiteral("AlisFiyat1"));
    f.SatisFiyat1 = okuSayi(k, QStringLiteral("SatisFiyat1"));
    for (int n = 0; n < 5; ++n) {
        // The columns count from 1 and the array from 0.
        f.AlisIskOran[n] = okuSayi(k, QStringLiteral("AlisIskOran%1").arg(n + 1));
        f.SatisIskOran[n] = okuSayi(k, QStringLiteral("SatisIskOran%1").arg(n + 1));
    }
    return f;
}

TOzelFiyatIskonto ozelFiyatOku(Dataset& o)
{
    TOzelFiyatIskonto f;
    if (!o.isOpen() || o.isEmpty())
        return f;
    f.bulundu = true;
    f.CariOzelFiyatKullan = okuMantik(o, QStringLiteral("CariOzelFiyatKullan"));
    f.Alis1 = okuSayi(o, QStringLiteral("Alis1"));
    f.Satis1 = okuSayi(o, QStringLiteral("Satis1"));
    f.CariOzelIskontoKullan = okuMantik(o, QStringLiteral("CariOzelIskontoKullan"));
    for (int n = 0; n < 5; ++n) {
        f.CIskontoAlis[n] = okuSayi(o, QStringLiteral("CIskontoAlis%1").arg(n + 1));
        f.CIskontoSatis[n] = okuSayi(o, QStringLiteral("CIskontoSatis%1").arg(n + 1));
    }
    return f;
}

TCariGenelIskonto cariIskontoOku(Dataset& c)
{
    TCariGenelIskonto f;
    if (!c.isOpen() || c.isEmpty())
        return f;
    f.GenelIskontoKullan = okuMantik(c, QStringLiteral("GenelIskontoKullan"));
    f.GenelIskontoAlis1 = okuSayi(c, QStringLiteral("GenelIskontoAlis1"));
    f.GenelIskontoSatis1 = okuSayi(c, QStringLiteral("GenelIskontoSatis1"));
    return f;
}

}  // namespace

// The price fill from the card, the account's special row and its general
// discount; without `fiyatIskonto` only the card's VAT rate and VAT flag
// (the till that uses no stock discounts still charges the card's VAT).
TSonuc TfonkStok::kartFiyatiAktar(int CariID, int StokID, Dataset& iAdoHareket, bool fiyatIskonto, bool devir)
{
    // A look-up that fails counts as not found; the first failure is told.
    TSonuc sonuc = TSonuc::Basarili();
    // Keeps the first error and lets the fill go on, so that a failing discount look-up does not
    // cost the line its VAT rate. Later errors are dropped.
    const auto ac = [&sonuc](Dataset& ado, const QList<Sorgu>& sorgular) {
        TSonuc s = kartAc(ado, sorgular);
        if (!s && sonuc)
            sonuc = s;
    };
    // The opening-stock form reads with plain statements, also on SQL Server.
    const int tur = devir && Oturum().VeriTabaniTuru == VT_MSSQL ? VT_ACCESS : Oturum().VeriTabaniTuru;
    Dataset kartDs;
    Dataset& kart = *ozelSorgu(kartDs, QStringLiteral("AdoStokKartFiyat"));
    ac(kart, {StokKartSorgusu(tur, Oturum().TabloOnEki, StokID)});
    const TStokKartFiyat kf = kartFiyatOku(kart);

    // Nothing has been written yet. If the line cannot be edited, the result tells only how the
    // card look-up went.
    if (!satirDuzenle(iAdoHareket))
        return sonuc;
    const int islemKodu = okuTamsayi(iAdoHareket, QStringLiteral("IslemKodu"));
    const double bFiyat = okuSayi(iAdoHareket, QStringLiteral("BFiyat"));

    TOzelFiyatIskonto ozel;
    TCariGenelIskonto cari;
    // The same condition that the price rule tests. When it fails, the rule would ignore the
    // special row and the general discount, so their queries are saved.
    if (fiyatIskonto && (islemKodu == 0 || islemKodu == 1) && bFiyat == 0) {
        Dataset ozelDs;
        Dataset& o = *ozelSorgu(ozelDs, QStringLiteral("AdoCariOzelFiyat"));
        ac(o, {OzelFiyatSorgusu(tur, Oturum().TabloOnEki, CariID, StokID)});
        ozel = ozelFiyatOku(o);
        // The opening-stock rule works with an empty general discount, so reading one would be
        // wasted.
        if (!devir) {
            Dataset cariDs;
            Dataset& c = *ozelSorgu(cariDs, QStringLiteral("AdoCariGenelIskonto"));
            ac(c, {CariGenelIskontoSorgusu(Oturum().TabloOnEki, CariID)});
            cari = cariIskontoOku(c);
        }
    }

    const TSatirFiyat f = devir ? DevirFiyatIskontoKurali(kf, ozel, islemKodu, bFiyat)
                                : FiyatIskontoKurali(kf, ozel, cari, islemKodu, bFiyat);
    // VAT rate and VAT flag are written before the test of fiyatIskonto, so they reach the line
    // even when prices and discounts are not wanted.
    if (f.KDVOran)
        yaz(iAdoHareket, QStringLiteral("KDVOran"), *f.KDVOran);
    if (f.KdvDahil)
        yaz(iAdoHareket, QStringLiteral("KdvDahil"), *f.KdvDahil);
    if (!fiyatIskonto)
        return sonuc;
    if (f.BFiyat)
        yaz(iAdoHareket, QStringLiteral("BFiyat"), *f.BFiyat);
    for (int n = 0; n < 5; ++n)
        if (f.IskOran[n])
            yaz(iAdoHareket, QStringLiteral("IskOran%1").arg(n + 1), *f.IskOran[n]);
    return sonuc;
}

// Price and discounts after the card is on the line: the price fill (in the
// till only when the setting asks for the stock discounts, and then without
// its price; otherwise the card's VAT alone), then the unit price when the
// line still has none.
TSonuc TfonkStok::fiyatAdimlari(const QString& modul, Dataset& satir)
{
    const bool perakende = modul == QLatin1String("PSATIS");
    const bool iskontolar = !perakende || ProgramAyari().cbPrk_SatistaIskontoKullan;
    TSonuc sonuc = kartFiyatiAktar(okuTamsayi(satir, QStringLiteral("CariID")),
                                   okuTamsayi(satir, QStringLiteral("StokID")), satir, iskontolar);
    // The price from the fill is thrown away on purpose: with 0 on the line, the step below looks
    // up the till's own price, which prefers SatisFiyatPerakende. The discounts from the fill
    // stay.
    if (perakende && iskontolar)
        yaz(satir, QStringLiteral("BFiyat"), 0.0);
    if (okuSayi(satir, QStringLiteral("BFiyat")) == 0 && FonkDB) {
        const TDegerSonuc<double> fiyat =
            FonkDB->BirimFiyatBul(okuTamsayi(satir, QStringLiteral("IslemKodu")),
                                  okuTamsayi(satir, QStringLiteral("StokID")), modul,
                                  okuTamsayi(satir, QStringLiteral("CariID")));
        // The price is written even after a failed look-up, in which case it is 0. The error is
        // passed on unless an earlier one is already held.
        yaz(satir, QStringLiteral("BFiyat"), fiyat.deger);
        if (!fiyat && sonuc)
            sonuc = fiyat;
    }
    return sonuc;
}


// Searches a card and copies it to the line. Aranmadi means no search took place, the search
// failed, or the line could not be edited; Bulunamadi means the search ran and found nothing.
// Bulundu can come with an error from the price step, so callers should look at both parts of the
// result.
TDegerSonuc<TfonkStok::TStokBul> TfonkStok::fnkStokBulHrk(const QString& iFieldName, const QString& ArananKelime,
                                           const QString& iHareketTurID, Dataset& iAdoHareket, DataType iFieldType)
{
    if (iFieldName.isEmpty() || ArananKelime.isEmpty())
        return TStokBul::Aranmadi;
    // The last argument is the lower limit for BarkodUzunluk: a card needs more than 2 here to
    // match by prefix, while fnkStokBulAdo asks for more than 5.
    const QList<Sorgu> sorgular =
        StokBulSorgulari(Oturum().VeriTabaniTuru, Oturum().TabloOnEki, iFieldName, iFieldType, ArananKelime, 2);
    if (sorgular.isEmpty())
        return TStokBul::Aranmadi;

    Dataset kartDs;
    Dataset& kart = *ozelSorgu(kartDs, QStringLiteral("AdoStokBulHrk"));
    TSonuc acildi = kartAc(kart, sorgular);
    if (!acildi)
        return {acildi, TStokBul::Aranmadi};
    if (kart.isEmpty())
        return TStokBul::Bulunamadi;
    if (!satirDuzenle(iAdoHareket))
        return TStokBul::Aranmadi;
    // StokID has to be on the line before fiyatAdimlari runs, since that step reads the id from
    // there.
    yaz(iAdoHareket, QStringLiteral("StokID"), okuTamsayi(kart, QStringLiteral("StokID")));
    yaz(iAdoHareket, QStringLiteral("StokKoduTXT"), oku(kart, QStringLiteral("StokKoduTXT")));
    yaz(iAdoHareket, QStringLiteral("StokAdi"), oku(kart, QStringLiteral("StokAdi")));
    yaz(iAdoHareket, QStringLiteral("Barkod"), oku(kart, QStringLiteral("Barkod")));
    yaz(iAdoHareket, QStringLiteral("StokBirim"), oku(kart, QStringLiteral("StokBirim")));
    for (int n = 1; n <= 5; ++n)
        yaz(iAdoHareket, QStringLiteral("stok_ekalan%1").arg(n), oku(kart, QStringLiteral("EkAlan%1").arg(n)));
    // For a scale card the quantity comes out of the searched text and replaces the one on the
    // line, before any price is filled in.
    if (okuTamsayi(kart, QStringLiteral("BarkodTurID")) == 1)
        yaz(iAdoHareket, QStringLiteral("Miktar"),
            TeraziMiktari(ArananKelime, oku(kart, QStringLiteral("Barkod")).toString(),
                          okuSayi(kart, QStringLiteral("BarkodMiktarBolen"))));
    return {fiyatAdimlari(iHareketTurID, iAdoHareket), TStokBul::Bulundu};
}

// Copies a card the user has already selected, so no search is run. It gives false, with the line
// unchanged, when there is no selected row or the line cannot be edited.
TDegerSonuc<bool> TfonkStok::SecilenStokAktar(Dataset& secilen, const QString& iHareketTurID, Dataset& iAdoHareket)
{
    if (!secilen.isOpen() || secilen.isEmpty() || !satirDuzenle(iAdoHareket))
        return false;
    yaz(iAdoHareket, QStringLiteral("StokID"), okuTamsayi(secilen, QStringLiteral("StokID")));
    yaz(iAdoHareket, QStringLiteral("StokKoduTXT"), oku(secilen, QStringLiteral("StokKoduTXT")));
    yaz(iAdoHareket, QStringLiteral("StokAdi"), oku(secilen, QStringLiteral("StokAdi")));
    yaz(iAdoHareket, QStringLiteral("StokBirim"), oku(secilen, QStringLiteral("StokBirim")));
    yaz(iAdoHareket, QStringLiteral("Barkod"), oku(secilen, QStringLiteral("Barkod")));
    // A provisional rate: the price step replaces it when the card it reads has a rate above 0.
    yaz(iAdoHareket, QStringLiteral("KDVOran"), okuSayi(secilen, QStringLiteral("KDVOran")));
    // Extra fields are copied just where the source has them; otherwise an empty value would
    // overwrite what the line holds.
    for (int n = 1; n <= 5; ++n)
        if (secilen.findField(QStringLiteral("EkAlan%1").arg(n)))
            yaz(iAdoHareket, QStringLiteral("stok_ekalan%1").arg(n), oku(secilen, QStringLiteral("EkAlan%1").arg(n)));
    return {fiyatAdimlari(iHareketTurID, iAdoHareket), true};
}

TSonuc TfonkStok::FnkAktarBFiyatIskonto(int CariID, int StokID, Dataset& iAdoHareket)
{
    return kartFiyatiAktar(CariID, StokID, iAdoHareket, true);
}

TSonuc TfonkStok::DevirFiyatIskontoAktar(int CariID, int StokID, Dataset& iAdoHareket)
{
    // The last argument selects the opening-stock variant, with plain statements on SQL Server too
    // and without the account's general discount.
    return kartFiyatiAktar(CariID, StokID, iAdoHareket, true, true);
}

// Leaves the found card open in AdoStokBul for the caller. False stands for "nothing to search" as
// well as for "not found"; a database error comes back as a failed result.
TDegerSonuc<bool> TfonkStok::fnkStokBulAdo(Dataset& AdoStokBul, const QString& iFieldName, DataType iFieldType,
                                           const QString& ArananKelime)
{
    if (iFieldName.isEmpty() || ArananKelime.isEmpty())
        return false;
    const QList<Sorgu> sorgular =
        StokBulSorgulari(Oturum().VeriTabaniTuru, Oturum().TabloOnEki, iFieldName, iFieldType, ArananKelime, 5);
    if (sorgular.isEmpty())
        return false;
    TSonuc s = kartAc(AdoStokBul, sorgular);
    if (!s)
        return s;
    return !AdoStokBul.isEmpty();
}

TSonuc TfonkStok::fnkHSBFtBakiye(Dataset& iAdoHSB, Dataset& iAdoFatura)
{
    if (!FonkDB)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    // The invoice is identified by the CariHareketID of its own row. If that field is missing the
    // id is 0, which matches no invoice lines.
    const Sorgu q = FtBakiyeSorgusu(Oturum().VeriTabaniTuru, Oturum().TabloOnEki, okuTamsayi(iAdoFatura, QStringLiteral("CariHareketID")));
    iAdoHSB.close();
    iAdoHSB.setQuery(q);
    return FonkDB->fnkAdoAktif(iAdoHSB);
}

// The unit price lookup of the dialect layer lives here with the other stock
// lookups.
TDegerSonuc<double> TFonkDB::BirimFiyatBul(int IslemKodu, int StokID, const QString& ModulID, int CariID)
{
    Q_UNUSED(CariID);
    // No card on the line means no price, and the database is not asked.
    if (StokID == 0)
        return 0.0;
    const TfonkStok::Sorgu q = TfonkStok::BirimFiyatSorgusu(Oturum().VeriTabaniTuru, Oturum().TabloOnEki, StokID);
    Dataset ado;
    ado.setName(QStringLiteral("AdoBirimFiyat"));
    ado.setReadOnly(true);
    ado.setQuery(q);
    TSonuc s = fnkAdoAktif(ado);
    // With zeros as prices the rule gives 0 for every module. The result s tells the two cases
    // apart: a failure for a broken query, a success for a card that was not found.
    if (!s || ado.isEmpty())
        return {s, BirimFiyatKurali(IslemKodu, ModulID, 0, 0, 0)};
    return BirimFiyatKurali(IslemKodu, ModulID, okuSayi(ado, QStringLiteral("AlisFiyat1")),
                            okuSayi(ado, QStringLiteral("SatisFiyat1")),
                            okuSayi(ado, QStringLiteral("SatisFiyatPerakende")));
}

// ================================================================ serial numbers

namespace {

// The two sources of a card's serial numbers, as one list of movements:
// SeriNoTXT, IslemKodu and its place (a movement row's column by its id
// first, then a serial row by its id). `kosul` narrows both (":StokID" always).
QString seriNoHareketleri(const QString& onEk, const QString& kosul, const QString& kolonHaric,
                          const QString& satirHaric)
{
    const QString ch = onEk + QStringLiteral("CariHareket");
    const QString sn = onEk + QStringLiteral("StokSeriNoHareket");
    // `kosul` is a pattern whose %1 becomes the alias S or H, so one condition serves both halves.
    // Serial row ids are raised by 2147483648, one more than the largest 32-bit id, so they sort
    // behind the movement rows. The two "not exists" parts drop serial rows of deleted movements
    // and stop a number from being counted twice for one line.
    return QStringLiteral("Select S.SeriNoTXT, S.IslemKodu, S.SeriNoID+2147483648 as Sira From ") + sn +
           QStringLiteral(" S Where S.StokID=:StokID and ") + kosul.arg(QStringLiteral("S")) + satirHaric +
           // A serial row of a deleted movement is gone with it (until the clean-up removes it).
           QStringLiteral(" and not exists (Select 1 From ") + ch +
           QStringLiteral(" D Where D.CariHareketID=S.CariHareketID and S.CariHareketID>0 and D.Silindi=True)"
                          " Union All Select H.SeriNoTXT, H.IslemKodu, H.CariHareketID as Sira From ") +
           ch + QStringLiteral(" H Where H.Silindi=False and H.StokID=:StokID and ") + kosul.arg(QStringLiteral("H")) +
           kolonHaric +
           // The line that has the number as a serial row too counts once.
           QStringLiteral(" and not exists (Select 1 From ") + sn +
           QStringLiteral(" T Where T.CariHareketID=H.CariHareketID and T.SeriNoTXT=H.SeriNoTXT)");
}

}  // namespace

vn::db::Query SeriNoDurumSorgusu(const QString& onEk, const QString& seriNo, int stokID, int haricKolon,
                                 int haricSatir)
{
    // Gives at most two rows, the count of exits under code 0 and of entries under code 1. The two
    // exclusions let a line be checked while it is edited: haricKolon leaves out the number held
    // in the movement itself, haricSatir the serial rows that belong to a movement.
    vn::db::Query q{QStringLiteral("Select IslemKodu, Count(*) From (") +
                        seriNoHareketleri(onEk, QStringLiteral("%1.SeriNoTXT=:SeriNo"),
                                          QStringLiteral(" and H.CariHareketID<>:HaricKolon"),
                                          QStringLiteral(" and S.CariHareketID<>:HaricSatir")) +
                        QStringLiteral(") X Where IslemKodu In (0, 1) Group By IslemKodu"),
                    {}};
    // No line to leave out: an id no row has (direct entries have 0).
    return q.bind(QStringLiteral("StokID"), stokID)
        .bind(QStringLiteral("SeriNo"), seriNo)
        .bind(QStringLiteral("HaricKolon"), haricKolon > 0 ? haricKolon : -1)
        .bind(QStringLiteral("HaricSatir"), haricSatir > 0 ? haricSatir : -1);
}

vn::db::Query StoktakiSeriNoSorgusu(int tur, const QString& onEk, int stokID)
{
    // Counts the movements of one code inside a group. Access gets IIF, other databases get CASE;
    // both add 1 for a match and 0 otherwise.
    const auto say = [tur](int islem) {
        const QString k = QStringLiteral("IslemKodu=") + QString::number(islem);
        return tur == VT_ACCESS ? QStringLiteral("Sum(IIF(") + k + QStringLiteral(", 1, 0))")
                                : QStringLiteral("Sum(CASE WHEN ") + k + QStringLiteral(" THEN 1 ELSE 0 END)");
    };
    // A number is in stock when its entries outnumber its exits: two entries and one exit list it,
    // one of each does not. The list is ordered by the smallest Sira of each number. No line is
    // left out here, so StokID is the one parameter to bind.
    vn::db::Query q{QStringLiteral("Select SeriNoTXT From (") +
                        seriNoHareketleri(onEk, QStringLiteral("%1.SeriNoTXT is not null and %1.SeriNoTXT<>''"),
                                          QString(), QString()) +
                        QStringLiteral(") X Group By SeriNoTXT Having ") + say(1) + QStringLiteral(">") + say(0) +
                        QStringLiteral(" Order By Min(Sira)"),
                    {}};
    return q.bind(QStringLiteral("StokID"), stokID);
}

TDegerSonuc<TSeriNoDurumu> SeriNoDurumu(const TBaglam& b, const QString& seriNo, int stokID, int haricKolon,
                                        int haricSatir)
{
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    const vn::db::Query q = SeriNoDurumSorgusu(b.onEk, seriNo, stokID, haricKolon, haricSatir);
    // The statement is converted for the database type before it runs, and an error report carries
    // this converted text, the one the database really saw.
    const QString sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
    QSqlQuery s = b.baglanti->query(sql, q.paramMap());
    if (!s.isActive())
        return TSonuc::Veri(b.baglanti->lastError(), sql);
    TSeriNoDurumu d;
    // The query returns no codes besides 0 and 1, so whatever is not 1 is an exit. A code without
    // a row leaves its count at the initial value.
    while (s.next())
        (s.value(0).toInt() == 1 ? d.Giris : d.Cikis) = s.value(1).toInt();
    return d;
}

TSonuc SeriNoHareketUygun(const TBaglam& b, const QString& seriNo, int stokID, int islemKodu, int haricKolon,
                          int haricSatir)
{
    // Other operation codes do not move serial numbers in or out, so they pass without a query.
    if (islemKodu != 0 && islemKodu != 1)
        return TSonuc::Basarili();
    const TDegerSonuc<TSeriNoDurumu> d = SeriNoDurumu(b, seriNo, stokID, haricKolon, haricSatir);
    if (!d)
        return d;
    // An entry is refused while the number is in stock. A number that has gone out again may come
    // in once more.
    if (islemKodu == 1)
        return d.deger.Stokta() ? TSonuc::Reddet(QStringLiteral("Seri Numarası zaten alış yapılmış.."))
                                : TSonuc::Basarili();
    // Tested before the stock check so that a number that was never bought gets its own message,
    // and not the one about an earlier sale.
    if (!d.deger.Alindi())
        return TSonuc::Reddet(QStringLiteral("Alışı yapılan böyle bir seri no yok. Alış işlemi yapılmayan ürün "
                                             "seri numarası çıkışı yapılamaz."));
    if (!d.deger.Stokta())
        return TSonuc::Reddet(QStringLiteral("Bu seri numaralı ürün satış zaten yapılmış."));
    return TSonuc::Basarili();
}
