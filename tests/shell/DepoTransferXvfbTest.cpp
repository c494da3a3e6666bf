// A transfer between warehouses typed in by keys on a virtual X display, on
// the local engine and on MariaDB: "Depo" > "Depo Stok Transferi", the
// target chosen with the arrow keys, the card's barcode read three times
// (one line of 3), the run and its question answered yes; then "Depo Stok
// Durumu" on both warehouses and "Depo Hareket Listesi" with both rows; then
// the two linked rows and the stock on hand as stored. The card, the second
// warehouse and the opening stock are written into the company before: the
// road is the transfer's.
// Screenshots: <build>/screenshots/depotransfer-*.png.
#include "ProgramXvfbTest.h"
#include "support/SchemaFixture.h"

#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class DepoTransferXvfbTest : public vn::test::ProgramXvfbTest {
protected:
    DepoTransferXvfbTest() : ProgramXvfbTest({}, QStringLiteral("depotransfer")) {}

    QString dtTablo() { return vn::test::tohumOnEki(*m_kontrol); }
    // "Depo" in the menu bar, its entry `sira` (1 the first).
    void depoMenusu(const QString& ana, int sira)
    {
        tikla(ana, 118, 8);
        QThread::msleep(300);
        QStringList t;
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
        QThread::msleep(150);
    }
};

TEST_P(DepoTransferXvfbTest, ATransferByKeysAndWhatTheWarehouseWindowsShow)
{
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    const QString ana = ilkGiris();
    ASSERT_FALSE(ana.isEmpty());
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    // The company's first live warehouse is the source (both lists start on it).
    QSqlQuery d = m_kontrol->query(
        QStringLiteral("select DepoID from %1DepoTanim where Silindi=0 order by DepoID").arg(dtTablo()));
    ASSERT_TRUE(d.next()) << "the company has no warehouse";
    const int kaynak = d.value(0).toInt();
    d.finish();
    ASSERT_TRUE(m_kontrol->exec(QStringLiteral("insert into %1DepoTanim (DepoAdi, Silindi) values ('SUBE DEPO', 0)").arg(dtTablo())));
    const int hedef = m_kontrol->lastInsertId().toInt();
    ASSERT_TRUE(m_kontrol->exec(QStringLiteral("insert into %1StokKart (StokAdi, StokKoduTXT, Barkod, StokBirim, Silindi) "
                                               "values ('CIVATA M8', 'CV8', '8691234500017', 'ADET', 0)")
                                    .arg(dtTablo())));
    const int stok = m_kontrol->lastInsertId().toInt();
    ASSERT_TRUE(m_kontrol->exec(QStringLiteral("insert into %1CariHareket (StokID, DepoID, HareketTurKodu, IslemKodu, "
                                               "HareketTurAdi, Tarih, Miktar, GirenStokMik, CikanStokMik, "
                                               "GirenStokTutar, CikanStokTutar, CariID, Silindi) values (?, ?, 1, 1, "
                                               "'MAL-ALIŞ', ?, 10, 10, 0, 50, 0, 0, 0)")
                                    .arg(dtTablo()),
                                {stok, kaynak, QDateTime(QDate::currentDate(), QTime(9, 0))}))
        << m_kontrol->lastError().toStdString();
    m_kontrol.reset();

    // "Depo Stok Transferi": the barcode field has the focus.
    depoMenusu(ana, 5);
    const QString transfer = pencere(QStringLiteral("^Depo Stok Transferi$"));
    ASSERT_FALSE(transfer.isEmpty());
    QThread::msleep(500);
    // Back to "Hedef Depo :" (before the number and the date, whose day,
    // month and year take a Tab each), the next warehouse, forward again to
    // the barcode.
    tus(transfer, QStringLiteral("shift+Tab"), 5);
    tus(transfer, QStringLiteral("Down"));
    tus(transfer, QStringLiteral("Tab"), 5);
    for (int i = 0; i < 3; ++i) {
        yaz(transfer, QStringLiteral("8691234500017"));
        tus(transfer, QStringLiteral("Return"));
        QThread::msleep(300);
    }
    resim(QStringLiteral("1-transfer"));
    // " TRANSFER İŞLEMİ BAŞLAT ": back past the warehouses, " Temizle ",
    // "  Kapat  " and " Yazdır " (Tab moves inside the grid of lines).
    tus(transfer, QStringLiteral("shift+Tab"), 10);
    tus(transfer, QStringLiteral("space"));
    const QString soru = pencere(QStringLiteral("^(Velkora Nuvesta|DEPO TRANSFER)$"));
    ASSERT_FALSE(soru.isEmpty());
    resim(QStringLiteral("2-soru"));
    tus(soru, QStringLiteral("Return"));
    QThread::msleep(800);
    mesajiGec();
    ASSERT_TRUE(kapandi(QStringLiteral("^Depo Stok Transferi$")));

    // "Depo Stok Durumu": the source first, then the target.
    depoMenusu(ana, 2);
    const QString durum = pencere(QStringLiteral("^DEPO ENVANTER"));
    ASSERT_FALSE(durum.isEmpty());
    QThread::msleep(500);
    resim(QStringLiteral("3-durum-kaynak"));
    tus(durum, QStringLiteral("Down"));
    QThread::msleep(500);
    resim(QStringLiteral("4-durum-hedef"));
    tus(durum, QStringLiteral("Escape"));
    ASSERT_TRUE(kapandi(QStringLiteral("^DEPO ENVANTER")));

    // "Depo Hareket Listesi": the purchase and both halves.
    depoMenusu(ana, 4);
    const QString liste = pencere(QStringLiteral("^DEPO G.*HAREKETLER"));
    ASSERT_FALSE(liste.isEmpty());
    QThread::msleep(500);
    resim(QStringLiteral("5-hareket-listesi"));
    tus(liste, QStringLiteral("Escape"));
    ASSERT_TRUE(kapandi(QStringLiteral("^DEPO G.*HAREKETLER")));
    programiKapat();

    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    QSqlQuery h = m_kontrol->query(QStringLiteral("select CariHareketID, DepoID, IslemKodu, Miktar, CariID, "
                                                  "TransferKarsiHareketID from %1CariHareket where "
                                                  "HareketTurAdi='TRANSFER' and Silindi=0 order by IslemKodu")
                                       .arg(dtTablo()));
    QList<QList<int>> satirlar;
    while (h.next())
        satirlar << QList<int>{h.value(0).toInt(), h.value(1).toInt(), h.value(2).toInt(), h.value(3).toInt(),
                               h.value(4).toInt(), h.value(5).toInt()};
    ASSERT_EQ(satirlar.size(), 2);
    EXPECT_EQ(satirlar[0].mid(1, 4), (QList<int>{kaynak, 0, 3, 0}));
    EXPECT_EQ(satirlar[1].mid(1, 4), (QList<int>{hedef, 1, 3, 0}));
    EXPECT_EQ(satirlar[0][5], satirlar[1][0]);
    EXPECT_EQ(satirlar[1][5], satirlar[0][0]);
    const auto eldeki = [&](int depo) {
        return sayi(QStringLiteral("select sum(GirenStokMik-CikanStokMik) from %1CariHareket where StokID=? and "
                                   "DepoID=? and Silindi=0 and HareketTurKodu<100")
                        .arg(dtTablo()),
                    {stok, depo});
    };
    EXPECT_DOUBLE_EQ(eldeki(kaynak), 7);
    EXPECT_DOUBLE_EQ(eldeki(hedef), 3);
}

VN_DB_TEST_SUITE(DepoTransferXvfbTest);

}  // namespace
