// Stock cards from a sheet by keys only on a virtual X display, on the local
// engine and on MariaDB: "Excel'den Stok Al" from the menu bar, the file
// ikinci.xlsx typed into the file dialog, name and barcode mapped and a
// column taken as the opening quantity, the import started and agreed; then
// "Stok Listesi" finds the card with its opening stock.
// Screenshots: <build>/screenshots/stokexcel-*.png.
#include "ProgramXvfbTest.h"
#include "support/SchemaFixture.h"

#include "platform/db/Connection.h"

#include <QThread>

#include <gtest/gtest.h>

namespace {

class StokExcelXvfbTest : public vn::test::ProgramXvfbTest {
protected:
    StokExcelXvfbTest() : ProgramXvfbTest({}, QStringLiteral("stokexcel")) {}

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
};

TEST_P(StokExcelXvfbTest, ASheetBecomesCardsWithOpeningStockFoundInTheList)
{
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    const QString ana = ilkGiris();
    ASSERT_FALSE(ana.isEmpty());

    // "Excelden Stok Al", the tenth entry: "   Dosya AL   " has the focus.
    stokMenusu(ana, 9);
    const QString w = pencere(QStringLiteral("^Excel den Stok AL$"));
    ASSERT_FALSE(w.isEmpty());
    QThread::msleep(600);
    tus(w, QStringLiteral("space"));
    const QString dosya = pencere(QStringLiteral("^Excel Dosyas.{1,2} Se.{1,2}in$"));
    ASSERT_FALSE(dosya.isEmpty());
    tuslar(dosya, {QStringLiteral("ctrl+a")});
    yaz(dosya, QStringLiteral(VN_TEST_DATA_DIR "/sheets/ikinci.xlsx"));
    tuslar(dosya, {QStringLiteral("Return")});
    ASSERT_TRUE(kapandi(QStringLiteral("^Excel Dosyas.{1,2} Se.{1,2}in$")));
    QThread::msleep(500);

    // The mapping lists follow the tool bar and the page tabs: "Stok Adı",
    // "Stok Kodu", "Barkod"; a list takes the column whose name is typed.
    tus(w, QStringLiteral("Tab"), 6);
    yaz(w, QStringLiteral("StokA"));
    tus(w, QStringLiteral("Tab"), 2);
    yaz(w, QStringLiteral("Bar"));
    // "Kalan Stok Miktarını Devir Olarak Aktar", then "Stok Miktarı Alanı :".
    tus(w, QStringLiteral("Tab"), 8);
    tus(w, QStringLiteral("space"));
    tus(w, QStringLiteral("Tab"));
    yaz(w, QStringLiteral("KDV"));
    QThread::msleep(300);
    resim(QStringLiteral("1-eslestirme"));
    // " Tüm Kayıtları Aktar ", back past the lists and the tabs.
    tus(w, QStringLiteral("shift+Tab"), 15);
    tus(w, QStringLiteral("space"));
    const QString soru = pencere(QStringLiteral("^D.{1,2}KKAT$"));
    ASSERT_FALSE(soru.isEmpty());
    tuslar(soru, {QStringLiteral("Return")});
    ASSERT_TRUE(kapandi(QStringLiteral("^D.{1,2}KKAT$")));
    QThread::msleep(800);
    resim(QStringLiteral("2-aktarildi"));
    tus(w, QStringLiteral("Escape"));
    ASSERT_TRUE(kapandi(QStringLiteral("^Excel den Stok AL$")));

    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    const QString p = vn::test::tohumOnEki(*m_kontrol);
    EXPECT_EQ(sayi(QStringLiteral("select count(*) from %1StokKart where ExceldenGeldi=1 and Barkod in ('8690000000011', "
                                  "'8690000000028')")
                       .arg(p)),
              2);
    EXPECT_EQ(sayi(QStringLiteral("select sum(H.GirenStokMik) from %1CariHareket H, %1StokKart K where H.StokID=K.StokID "
                                  "and K.Barkod='8690000000011' and H.HareketTurKodu=1")
                       .arg(p)),
              20);
    m_kontrol.reset();

    // "Stok Listesi": the card by its barcode, with its stock on hand.
    stokMenusu(ana, 0);
    const QString liste = pencere(QStringLiteral("^STOK L.{1,2}STES.{1,2}$"));
    ASSERT_FALSE(liste.isEmpty());
    QThread::msleep(600);
    yaz(liste, QStringLiteral("kg"));
    tus(liste, QStringLiteral("Return"));
    QThread::msleep(500);
    resim(QStringLiteral("3-stok-listesi"));
    programiKapat();
}

VN_DB_TEST_SUITE(StokExcelXvfbTest);

}  // namespace
