/*
 * Runs the amount rules over tables of inputs and expected results. TutarDenetle takes a number or
 * typed text together with a condition that holds the label and whether a negative is allowed; its
 * message is compared in full, so a changed wording fails here too. The cent helpers
 * KurusaYuvarla, KurusIsaret and KurusKarsilastir are then checked with sums whose binary result
 * lies slightly off the cent. The tests share no state and can run in any order.
 */
#include "core/TutarKurali.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>

namespace {

TEST(TutarKurali, YazilanVeGelenTutarlar)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QString sayiDegil = QStringLiteral("Tutar geçerli bir sayı değil.");
    const QString yaziDegil = QStringLiteral("Tutar geçerli bir sayı değil (örnek: 1.234,56).");
    const QString buyuk = QStringLiteral("Tutar çok büyük; en çok 10.000.000.000.000 olabilir.");
    const QString eksi = QStringLiteral("Tutar eksi olamaz.");
    struct Case {
        // The alternative held picks the TutarDenetle overload. The same digits can end
        // differently: 1e308 as a number is too large, while the text "1e308" is not accepted as a
        // number at all.
        std::variant<double, const char*> girdi;  // a number from a file, or typed text
        bool eksiOlabilir;
        bool kabul;
        // Compared only when kabul is true; the 0 in a refused row says nothing about the returned
        // value.
        double tutar;
        QString mesaj;
    };
    // The limit holds in both directions: -99999999999999 is too large even where negatives are
    // allowed, while exactly 1e13 passes. An accepted amount is not rounded, as "0,005" comes back
    // as 0.005, and empty text counts as 0.
    const Case cases[] = {
        {1e308, true, false, 0, buyuk},
        {"1e308", true, false, 0, yaziDegil},
        {nan, true, false, 0, sayiDegil},
        {inf, true, false, 0, sayiDegil},
        {-inf, true, false, 0, sayiDegil},
        {-5.0, false, false, 0, eksi},
        {-5.0, true, true, -5, {}},
        {"-5", false, false, 0, eksi},
        {"-5", true, true, -5, {}},
        {"1.2.3", true, false, 0, yaziDegil},
        {"1e400", true, false, 0, yaziDegil},
        {"99999999999999", true, false, 0, buyuk},
        {"-99999999999999", true, false, 0, buyuk},
        {"10.000.000.000.000", false, true, 1e13, {}},  // the limit itself
        {1e13 + 0.01, false, false, 0, buyuk},
        {"0,005", false, true, 0.005, {}},
        {"1.234,56", false, true, 1234.56, {}},
        {"", false, true, 0, {}},
        {0.0, false, true, 0, {}},
    };
    for (const Case& c : cases) {
        const TutarKosulu kosul{QStringLiteral("Tutar"), c.eksiOlabilir};
        const TDegerSonuc<double> d = std::holds_alternative<double>(c.girdi)
            ? TutarDenetle(std::get<double>(c.girdi), kosul)
            : TutarDenetle(QString::fromUtf8(std::get<const char*>(c.girdi)), kosul);
        // Names the row in a failure, since every row runs through the same checks; typed text is
        // quoted so that an empty one still shows.
        const std::string ne = std::holds_alternative<double>(c.girdi)
            ? std::to_string(std::get<double>(c.girdi))
            : std::string("\"") + std::get<const char*>(c.girdi) + '"';
        EXPECT_EQ(d.tamam(), c.kabul) << ne;
        EXPECT_EQ(d.mesaj, c.mesaj) << ne;
        if (c.kabul) {
            EXPECT_DOUBLE_EQ(d.deger, c.tutar) << ne;
        }
    }
}

TEST(TutarKurali, MesajNeyiDenetlediginiSoyler)
{
    // The second member is left to its default, which has to forbid negatives for "-1" to be
    // refused below.
    const TutarKosulu miktar{QStringLiteral("Miktar")};
    EXPECT_EQ(TutarDenetle(QStringLiteral("-1"), miktar).mesaj, QStringLiteral("Miktar eksi olamaz."));
    EXPECT_EQ(TutarDenetle(QStringLiteral("3 adet"), miktar).mesaj,
              QStringLiteral("Miktar geçerli bir sayı değil (örnek: 1.234,56)."));
}

}  // namespace

namespace {

// Balances to the cent: the sums of real movements read as the cent they show.
TEST(TutarKurali, BakiyelerKurusunaGore)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double tutar;
        double kurus;
        int isaret;
    } cases[] = {
        {1147.05 - 400.10 - 746.95, 0, 0},         // a settled invoice: -1.1e-13
        {100.07 + 606.06, 706.13, 1},              // 706,1299999999999
        {0.004, 0, 0},
        {-0.004, 0, 0},
        {0.005, 0.01, 1},
        {-0.005, -0.01, -1},
        {-0.1, -0.1, -1},
        {1e13, 1e13, 1},
    };
    for (const auto& c : cases) {
        // Compared exactly, not within a tolerance: the rounded sum must be the same double as the
        // literal 706.13.
        EXPECT_EQ(KurusaYuvarla(c.tutar), c.kurus) << c.tutar;
        // The sign is that of the rounded amount: 0.004 gives 0, but 0.005 already counts as one
        // cent and gives 1.
        EXPECT_EQ(KurusIsaret(c.tutar), c.isaret) << c.tutar;
    }
    // Zero reads without a sign.
    EXPECT_FALSE(std::signbit(KurusaYuvarla(-1e-13)));
    // Equal at the cent is equal: a limit reached is not passed.
    EXPECT_EQ(KurusKarsilastir(200.05 + 600.60, 800.65), 0);
    // A plain comparison would call 706.13 the greater one, because the sum is stored as
    // 706.1299999999999.
    EXPECT_EQ(KurusKarsilastir(706.13, 100.07 + 606.06), 0);
    EXPECT_EQ(KurusKarsilastir(706.14, 706.13), 1);
    EXPECT_EQ(KurusKarsilastir(0.004, 0), 0);
    // No number has no cent: it is left as it is.
    EXPECT_TRUE(std::isnan(KurusaYuvarla(nan)));
}

}  // namespace
