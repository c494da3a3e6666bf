// Sales scanned on an account's stock desk by keys on a virtual X display,
// on the local engine and on MariaDB: "Stok" > "Stok Alış Satış İşlemleri"
// on the account, the card's barcode read twice into the barcode box (two
// sales of one); then "Stok" > "Stok Hareket Listesi (Stok)" on the card
// with both rows; then the rows and the stock on hand as stored. The card,
// the account and the opening stock are written into the company before.
// Screenshots: <build>/screenshots/stokhareket-*.png.
#include "ProgramXvfbTest.h"
#include "support/SchemaFixture.h"

#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class StokHareketXvfbTest : public vn::test::ProgramXvfbTest {
protected:
    StokHareketXvfbTest() : ProgramXvfbTest({}, QStringLiteral("stokhareket")) {}

    QString shTablo() { return vn::test::tohumOnEki(*m_kontrol); }
    // "Stok" in the menu bar (left of "Depo"), its entry `sira` (1 the first).
    void stokMenusu(const QString& ana, int sira)
    {
        tikla(ana, 118, 8);
        QThread::msleep(300);
        // Opened from its neighbour the menu has its first entry chosen.
        QStringList t{QStringLiteral("Left")};
        for (int i = 1; i < sira; ++i)
            t << QStringLiteral("Down");
        tusla(t << QStringLiteral("Return"));
    }
    void tus(const QString& w, const QString& t, int kez = 1)
    {
        QStringList l;
        for (int i = 0; i < kez; ++i)
            l << t;
        tuslar(w, l);
        QThread::msleep(150);
    }
};

TEST_P(StokHareketXvfbTest, TwoScannedSalesAndTheCardsMovements)
{
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    const QString ana = ilkGiris();
    ASSERT_FALSE(ana.isEmpty());
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    QSqlQuery d = m_kontrol->query(
        QStringLiteral("select DepoID from %1DepoTanim where Silindi=0 order by DepoID").arg(shTablo()));
    ASSERT_TRUE(d.next()) << "the company has no warehouse";
    const int depo = d.value(0).toInt();
    d.finish();
    // The account first in the desk's list (frequently used), the card first in the card desk's.
    ASSERT_TRUE(m_kontrol->exec(QStringLiteral("insert into %1ChKart (Unvan, ChKoduTXT, SikKullanilan, CariHesapTurID, "
                                               "PerakendeCari, EskiCari, DevirCariHesabi, Silindi) values "
                                               "('AAA TICARET', 'C-AAA', 1, 0, 0, 0, 0, 0)")
                                    .arg(shTablo())))
        << m_kontrol->lastError().toStdString();
    const int cari = m_kontrol->lastInsertId().toInt();
    ASSERT_TRUE(m_kontrol->exec(QStringLiteral("insert into %1StokKart (StokAdi, StokKoduTXT, Barkod, StokBirim, "
                                               "SatisFiyat1, AlisFiyat1, KdvOran, StokTurKodu, EskiStok, Silindi) "
                                               "values ('AAA CIVATA M8', 'CV8', '8691234500017', 'ADET', 12, 8, 20, 0, 0, 0)")
                                    .arg(shTablo())));
    const int stok = m_kontrol->lastInsertId().toInt();
    ASSERT_TRUE(m_kontrol->exec(QStringLiteral("insert into %1CariHareket (StokID, DepoID, HareketTurKodu, IslemKodu, "
                                               "HareketTurAdi, Tarih, Miktar, GirenStokMik, CikanStokMik, "
                                               "GirenStokTutar, CikanStokTutar, CariID, Silindi) values (?, ?, 1, 1, "
                                               "'STOK', ?, 10, 10, 0, 80, 0, 0, 0)")
                                    .arg(shTablo()),
                                {stok, depo, QDateTime(QDate::currentDate(), QTime(9, 0))}))
        << m_kontrol->lastError().toStdString();
    m_kontrol.reset();

    // The account desk: the account is the first one; two sales scanned.
    stokMenusu(ana, 2);
    const QString masa = pencere(QStringLiteral("^STOK HAREKETLERİ$"));
    ASSERT_FALSE(masa.isEmpty());
    QThread::msleep(800);
    alanaYaz(masa, 700, 127, QStringLiteral("8691234500017"));
    tus(masa, QStringLiteral("Return"));
    QThread::msleep(500);
    yaz(masa, QStringLiteral("8691234500017"));
    tus(masa, QStringLiteral("Return"));
    QThread::msleep(800);
    resim(QStringLiteral("1-cari"));
    tus(masa, QStringLiteral("Escape"));
    ASSERT_TRUE(kapandi(QStringLiteral("^STOK HAREKETLERİ$")));

    // The card desk: the card is the first one, its rows listed.
    stokMenusu(ana, 8);
    const QString kart = pencere(QStringLiteral("^STOK HAREKETLERİ$"));
    ASSERT_FALSE(kart.isEmpty());
    QThread::msleep(800);
    resim(QStringLiteral("2-stok"));
    tus(kart, QStringLiteral("Escape"));
    ASSERT_TRUE(kapandi(QStringLiteral("^STOK HAREKETLERİ$")));
    programiKapat();

    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select count(*) from %1CariHareket where StokID=? and CariID=? and IslemKodu=0 "
                                         "and HareketTurKodu=1 and Silindi=0 and CikanStokMik=1")
                              .arg(shTablo()),
                          {stok, cari}),
                     2);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select sum(GirenStokMik-CikanStokMik) from %1CariHareket where StokID=? and "
                                         "Silindi=0 and HareketTurKodu<100")
                              .arg(shTablo()),
                          {stok}),
                     8);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select sum(BFiyat) from %1CariHareket where StokID=? and CariID=?").arg(shTablo()),
                          {stok, cari}),
                     24);
}

VN_DB_TEST_SUITE(StokHareketXvfbTest);

}  // namespace
