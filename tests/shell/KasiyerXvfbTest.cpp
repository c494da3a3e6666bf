// The till's cashier on a virtual X display, on the local engine and on
// MariaDB: " MARKET " on a new company makes the first cashier and opens
// "Kasiyer Kartları", where the cashier gets a password and a default cash
// box; "Oturum Aç" with a wrong, then the right password; the panel shows
// the cashier; "Kapat". Then the card as stored: the password a hash only.
// Screenshots: <build>/screenshots/kasiyer-*.png.
#include "ProgramXvfbTest.h"
#include "support/SchemaFixture.h"

#include "common/SifreHash.h"

#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString kKasiyerSifresi = QStringLiteral("Kasa.2026");

class KasiyerXvfbTest : public vn::test::ProgramXvfbTest {
protected:
    KasiyerXvfbTest() : ProgramXvfbTest({}, QStringLiteral("kasiyer")) {}
    QString ksTablo() { return vn::test::tohumOnEki(*m_kontrol); }
    void bekle(int ms = 400) { QThread::msleep(ms); }
    // "Oturum Aç" on the retail panel, the dialog played by keys.
    void oturumAc(const QString& ana, const QString& sifre)
    {
        tikla(ana, 102, 195);  // "Oturum Aç"
        const QString g = pencere(QStringLiteral("^Kasiyer Giri"));
        ASSERT_FALSE(g.isEmpty());
        bekle();
        yaz(g, sifre);
        tuslar(g, {QStringLiteral("Tab"), QStringLiteral("space")});
        ASSERT_TRUE(kapandi(QStringLiteral("^Kasiyer Giri")));
        bekle();
    }
};

TEST_P(KasiyerXvfbTest, TheFirstCashierLogsInAndOut)
{
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    const QString ana = ilkGiris();
    ASSERT_FALSE(ana.isEmpty());
    resim(QStringLiteral("0-ana"));

    // " MARKET ": no cashier yet, one is made and the cards window opens.
    tikla(ana, 202, 45);
    mesajiGec();
    const QString kartlar = pencere(QStringLiteral("^Kasiyer Kartlar"));
    ASSERT_FALSE(kartlar.isEmpty());
    bekle(800);
    resim(QStringLiteral("1-kartlar"));
    // The card of the list: a password and the first cash box.
    tuslar(kartlar, {QStringLiteral("Return")});
    bekle();
    alanaYaz(kartlar, 588, 140, kKasiyerSifresi);
    tikla(kartlar, 545, 383);
    bekle();
    tusla({QStringLiteral("Return")});
    bekle();
    resim(QStringLiteral("2-kart"));
    tuslar(kartlar, {QStringLiteral("F5")});
    mesajiGec();
    tuslar(kartlar, {QStringLiteral("Escape")});
    ASSERT_TRUE(kapandi(QStringLiteral("^Kasiyer Kartlar")));
    bekle();
    resim(QStringLiteral("3-panel"));

    // A wrong password: no session and the message; then the right one.
    ASSERT_NO_FATAL_FAILURE(oturumAc(ana, QStringLiteral("yanlis")));
    mesajiGec();
    ASSERT_NO_FATAL_FAILURE(oturumAc(ana, kKasiyerSifresi));
    resim(QStringLiteral("4-oturum"));
    // "Kapat".
    tikla(ana, 268, 195);  // "Kapat"
    mesajiGec();
    bekle();
    resim(QStringLiteral("5-kapandi"));
    programiKapat();

    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    QSqlQuery q = m_kontrol->query(
        QStringLiteral("select Unvan, KullaniciAdi, Sifre, DefaultOdemeKodu, DefaultKasaBankaID from %1ChKart where "
                       "PerakendeCari=1 and Silindi=0")
            .arg(ksTablo()));
    ASSERT_TRUE(q.next()) << "no cashier stored";
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("PERAKENDE KASİYER ADİ"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("demo"));
    EXPECT_TRUE(SifreHashMi(q.value(2).toString()));
    EXPECT_TRUE(SifreDogrula(q.value(2).toString(), kKasiyerSifresi));
    EXPECT_EQ(q.value(3).toInt(), 1);
    EXPECT_GT(q.value(4).toInt(), 0);
    EXPECT_FALSE(q.next()) << "a second cashier";
}

VN_DB_TEST_SUITE(KasiyerXvfbTest);

}  // namespace
