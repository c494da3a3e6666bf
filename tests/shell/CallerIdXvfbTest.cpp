// Caller identification on a virtual X display, on the local engine and on
// MariaDB: a test call written to the program's stand-in socket brings up
// "Gelen Arama" with the calling account; "İŞLEMLER" (by keys) opens its
// desk "Cari Hesap İşlemleri", where a debit of 250,00 is typed and stored
// with F5: the account then owes 250,00. Screenshots:
// <build>/screenshots/arayan-*.png.
#include "ProgramBaslangici.h"
#include "ProgramXvfbTest.h"
#include "support/SchemaFixture.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString kNumara = QStringLiteral("05321112233");

class CallerIdXvfbTest : public vn::test::ProgramXvfbTest {
protected:
    CallerIdXvfbTest() : ProgramXvfbTest({}, QStringLiteral("arayan")) {}
    void tus(const QString& w, const QString& t, int kez = 1)
    {
        QStringList l;
        for (int i = 0; i < kez; ++i)
            l << t;
        tuslar(w, l);
        QThread::msleep(150);
    }
    // One line to the stand-in device, once the program listens.
    bool ara(const QString& satir)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 15000) {
            QLocalSocket s;
            s.connectToServer(vn::test::programKlasoru() + QStringLiteral("/callerid.sock"));
            if (s.waitForConnected(500)) {
                s.write(satir.toUtf8());
                s.flush();
                s.waitForBytesWritten(1000);
                s.disconnectFromServer();
                return true;
            }
            QThread::msleep(300);
        }
        return false;
    }
};

TEST_P(CallerIdXvfbTest, ACallOpensTheAccountsDeskWhereADebitIsTyped)
{
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    const QString ana = ilkGiris();
    ASSERT_FALSE(ana.isEmpty());
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    const QString onEk = vn::test::tohumOnEki(*m_kontrol);
    ASSERT_TRUE(m_kontrol->exec(QStringLiteral("INSERT INTO %1ChKart (Unvan, Tel1, Silindi) VALUES (?, ?, ?)").arg(onEk),
                                {QStringLiteral("ARAYAN TICARET"), QStringLiteral("0 ") + kNumara, false}));
    const int cari = m_kontrol->lastInsertId().toInt();

    ASSERT_TRUE(ara(kNumara + QStringLiteral("\t18.12.2026 10:15\tHat 1\n")));
    const QString gelen = pencere(QStringLiteral("^Gelen Arama$"));
    ASSERT_FALSE(gelen.isEmpty());
    QThread::msleep(600);
    resim(QStringLiteral("1-gelen-arama"));
    tus(gelen, QStringLiteral("space"));  // "İŞLEMLER" has the focus
    const QString masa = pencere(QStringLiteral("^Cari Hesap "));
    ASSERT_FALSE(masa.isEmpty());
    QThread::msleep(1000);
    resim(QStringLiteral("2-masa"));
    // The new account's grid waits on a new row: to "BORÇ", 250, then F5.
    tus(masa, QStringLiteral("Right"), 4);
    for (const QString& k : {QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("0")})
        tus(masa, k);
    tus(masa, QStringLiteral("Return"));
    tus(masa, QStringLiteral("F5"));
    QThread::msleep(800);
    resim(QStringLiteral("3-borc"));
    EXPECT_NEAR(sayi(QStringLiteral("select coalesce(sum(Borc-Alacak),0) from %1CariHareket where CariID=? and Silindi=0")
                         .arg(onEk),
                     {cari}),
                250, 0.001);
    EXPECT_NEAR(sayi(QStringLiteral("select count(*) from %1CariHareket where CariID=? and IslemTuru='BORC'").arg(onEk),
                     {cari}),
                1, 0.001);
    tus(masa, QStringLiteral("Escape"));
    EXPECT_TRUE(kapandi(QStringLiteral("^Cari Hesap ")));
    programiKapat();
}

VN_DB_TEST_SUITE(CallerIdXvfbTest);

}  // namespace
