// The stock windows by keys only on a virtual X display, on the local engine
// and on MariaDB: from the menu bar "Stok Listesi", a search typed into it,
// " DEPO DURUMU " reached by Shift+Tab showing the card's warehouse; then
// "Stok Kartları" showing the card with its stock on hand. The card and its
// movements are written into the company before.
// Screenshots: <build>/screenshots/stoklistesi-*.png.
#include "ProgramXvfbTest.h"
#include "support/SchemaFixture.h"

#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class StokListesiXvfbTest : public vn::test::ProgramXvfbTest {
protected:
    StokListesiXvfbTest() : ProgramXvfbTest({}, QStringLiteral("stoklistesi")) {}

    // The menu bar by keys: Alt, then "Stok" (the second menu shown), its entry `sira`.
    void stokMenusu(const QString& ana, int sira)
    {
        tuslar(ana, {QStringLiteral("alt")});
        QThread::msleep(300);
        QStringList t{QStringLiteral("Right"), QStringLiteral("Down")};
        for (int i = 0; i < sira; ++i)
            t << QStringLiteral("Down");
        tusla(t << QStringLiteral("Return"));
    }
    void tus(const QString& w, const QString& t, int kez = 1)
    {
        QStringList l;
        for (int i = 0; i < kez; ++i)
            l << t;
        tuslar(w, l);
        QThread::msleep(200);
    }
    QString onEk() { return vn::test::tohumOnEki(*m_kontrol); }
    int ekle(const QString& sql, const QVariantList& p)
    {
        EXPECT_TRUE(m_kontrol->exec(sql.arg(onEk()), p)) << m_kontrol->lastError().toStdString();
        return m_kontrol->lastInsertId().toInt();
    }
};

TEST_P(StokListesiXvfbTest, AListASearchTheWarehouseAndTheCardByKeys)
{
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    const QString ana = ilkGiris();
    ASSERT_FALSE(ana.isEmpty());
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    const int kart = ekle(QStringLiteral("insert into %1StokKart (StokAdi, StokKoduTXT, StokBirim, Silindi) values (?, ?, ?, 0)"),
                          {QStringLiteral("KIRMIZI KALEM"), QStringLiteral("KK1"), QStringLiteral("ADET")});
    ekle(QStringLiteral("insert into %1StokKart (StokAdi, StokKoduTXT, Silindi) values (?, ?, 0)"),
         {QStringLiteral("MAVI SILGI"), QStringLiteral("MS1")});
    const int depo = ekle(QStringLiteral("insert into %1DepoTanim (DepoAdi) values (?)"), {QStringLiteral("ARKA DEPO")});
    ekle(QStringLiteral("insert into %1CariHareket (StokID, HareketTurKodu, IslemKodu, GirenStokMik, DepoID, Silindi) "
                        "values (?, 1, 1, 7, ?, 0)"),
         {kart, depo});
    m_kontrol.reset();

    // "Stok Listesi": the search box has the focus; Enter searches.
    stokMenusu(ana, 0);
    const QString liste = pencere(QStringLiteral("^STOK L.{1,2}STES.{1,2}$"));
    ASSERT_FALSE(liste.isEmpty());
    QThread::msleep(600);
    yaz(liste, QStringLiteral("KIRMIZI"));
    tus(liste, QStringLiteral("Return"));
    QThread::msleep(400);
    resim(QStringLiteral("1-arama"));
    // Back to the search box; " DEPO DURUMU " is the seventh control before it.
    tus(liste, QStringLiteral("Escape"));
    tus(liste, QStringLiteral("shift+Tab"), 7);
    tus(liste, QStringLiteral("space"));
    QThread::msleep(500);
    resim(QStringLiteral("2-depo-durumu"));
    // "    KAPAT    ": six controls on, past "Excel Stok Günelle".
    tus(liste, QStringLiteral("Tab"), 6);
    tus(liste, QStringLiteral("space"));
    ASSERT_TRUE(kapandi(QStringLiteral("^STOK L.{1,2}STES.{1,2}$")));

    // "Stok Kartları" (the fourth entry shown): the first card and its quantities.
    stokMenusu(ana, 3);
    const QString kartlar = pencere(QStringLiteral("^Stok Kart$"));
    ASSERT_FALSE(kartlar.isEmpty());
    QThread::msleep(600);
    resim(QStringLiteral("3-stok-kartlari"));
    tus(kartlar, QStringLiteral("Escape"));
    programiKapat();
}

VN_DB_TEST_SUITE(StokListesiXvfbTest);

}  // namespace
