// A received order typed in by keys on a virtual X display, on the local
// engine and on MariaDB: "Yeni Sipariş AL" from the menu, the account with
// Ctrl+F6, a line through the barcode box, one by code priced from the price
// list, "1. Sipariş Yazdır" to PDF, closed; the rows are stored as typed and
// no stock or balance moved. (Opening it again by the menu comes with the
// order list.)
// Screenshots: <build>/screenshots/siparisgiris-*.png.
#include "ProgramXvfbTest.h"
#include "support/SchemaFixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class SiparisGirisXvfbTest : public vn::test::ProgramXvfbTest {
protected:
    SiparisGirisXvfbTest() : ProgramXvfbTest({QStringLiteral("pdftotext")}, QStringLiteral("siparisgiris")) {}
    QString sgTablo() { return vn::test::tohumOnEki(*m_kontrol); }
    // "Sipariş/Teklif", "Yeni Sipariş Al".
    QString siparisAc(const QString& ana)
    {
        tikla(ana, 445, 8);
        QThread::msleep(300);
        // Below "Sipariş Listesi".
        tusla({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
        return pencere(QStringLiteral("^SİPARİŞ G"));
    }
};

TEST_P(SiparisGirisXvfbTest, AReceivedOrderTypedInPrintsAndIsStoredAsTyped)
{
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    const QString ana = ilkGiris();
    ASSERT_FALSE(ana.isEmpty());
    ASSERT_NO_FATAL_FAILURE(cariKartiEkle(ana, QStringLiteral("C001"), QStringLiteral("Akdal Kirtasiye Ltd")));
    ASSERT_NO_FATAL_FAILURE(stokKartiEkle(ana, QStringLiteral("8690001000025"), QStringLiteral("STK-1"),
                                          QStringLiteral("Kalem kutusu"), QStringLiteral("100")));
    ASSERT_NO_FATAL_FAILURE(stokKartiEkle(ana, QStringLiteral("8690001000032"), QStringLiteral("STK-2"),
                                          QStringLiteral("Defter"), QStringLiteral("50")));
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    const int defter =
        m_kontrol->scalar(QStringLiteral("select StokID from %1StokKart where StokKoduTXT='STK-2'").arg(sgTablo())).toInt();
    ASSERT_GT(defter, 0);
    ASSERT_TRUE(m_kontrol->exec(QStringLiteral("insert into %1StokFiyat (StokID, Fiyat) values (?, 45)").arg(sgTablo()),
                                {defter}));
    m_kontrol.reset();

    const QString siparis = siparisAc(ana);
    ASSERT_FALSE(siparis.isEmpty());
    resim(QStringLiteral("0-yeni"));
    // Ctrl+F6 in the account box brings the picker.
    tikla(siparis, 115, 83);
    tuslar(siparis, {QStringLiteral("ctrl+F6")});
    const QString secim = pencere(QStringLiteral("^Cari Hesap Kart"));
    ASSERT_FALSE(secim.isEmpty());
    yaz(secim, QStringLiteral("Kirtasiye"));
    tuslar(secim, {QStringLiteral("Return")});
    QThread::msleep(300);
    tikla(secim, 980, 617);  // "SEÇİMİ UYGULA"
    ASSERT_TRUE(kapandi(QStringLiteral("^Cari Hesap Kart")));
    // The header is written with the account, a moment after the picker closed.
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    int siparisID = 0;
    QElapsedTimer beklenen;
    beklenen.start();
    while (siparisID == 0 && beklenen.elapsed() < 10000) {
        siparisID = m_kontrol
                        ->scalar(QStringLiteral("select max(CariHareketID) from %1CariHareket where HareketTurKodu=200")
                                     .arg(sgTablo()))
                        .toInt();
        if (siparisID == 0)
            QThread::msleep(100);
    }
    ASSERT_GT(siparisID, 0);
    m_kontrol.reset();

    // A line by its name in the empty line, priced from the price list...
    QThread::msleep(800);
    tikla(siparis, 95, 368);
    tuslar(siparis, {QStringLiteral("F2")});
    QThread::msleep(300);
    yaz(siparis, QStringLiteral("Defter"));
    tuslar(siparis, {QStringLiteral("Return")});
    QThread::msleep(500);
    tikla(siparis, 523, 368);  // the price's button
    QThread::msleep(500);
    resim(QStringLiteral("1-fiyat-listesi"));
    ciftTikla(siparis, 590, 388);
    QThread::msleep(300);
    // ... and one through the barcode box, which posts both.
    tikla(siparis, 425, 316);
    yaz(siparis, QStringLiteral("8690001000025"));
    tuslar(siparis, {QStringLiteral("Return")});
    QThread::msleep(500);
    resim(QStringLiteral("2-satirlar"));

    // "YAZDIR" > "1. Sipariş Yazdır", then the preview's "Dışa Aktar" > PDF.
    tikla(siparis, 450, 46);
    QThread::msleep(300);
    tusla({QStringLiteral("Down"), QStringLiteral("Return")});
    const QString onizleme = pencere(QStringLiteral("nizleme$"));
    ASSERT_FALSE(onizleme.isEmpty());
    resim(QStringLiteral("3-onizleme"));
    tikla(onizleme, 185, 14);
    QThread::msleep(300);
    tusla({QStringLiteral("Down"), QStringLiteral("Return")});
    const QString kaydet = pencere(QStringLiteral("^D.*Aktar$"));
    ASSERT_FALSE(kaydet.isEmpty());
    const QString pdf = tempPath(QStringLiteral("siparis.pdf"));
    yaz(kaydet, pdf);
    tuslar(kaydet, {QStringLiteral("Return")});
    ASSERT_TRUE(kapandi(QStringLiteral("^D.*Aktar$")));
    tuslar(onizleme, {QStringLiteral("Escape")});
    ASSERT_TRUE(kapandi(QStringLiteral("nizleme$")));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QProcess metin;
    metin.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(metin.waitForFinished(15000));
    const QString yazi = QString::fromUtf8(metin.readAllStandardOutput());
    for (const QRegularExpression& re :
         {QRegularExpression(QStringLiteral("Defter +1,00 +45,00 +18 +53,10")),
          QRegularExpression(QStringLiteral("Kalem kutusu +1,00 +100,00 +18 +118,00")),
          QRegularExpression(QStringLiteral("KDV %18 +26,10")), QRegularExpression(QStringLiteral("Genel Toplam : +171,10")),
          QRegularExpression(QStringLiteral("Akdal Kirtasiye Ltd"))})
        EXPECT_TRUE(re.match(yazi).hasMatch()) << re.pattern().toStdString() << "\n" << yazi.toStdString();

    tikla(siparis, 800, 46);  // "KAPAT"
    ASSERT_TRUE(kapandi(QStringLiteral("^SİPARİŞ G")));
    programiKapat();

    // Stored as typed; no stock and no balance moved.
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    QSqlQuery s = m_kontrol->query(QStringLiteral("select StokAdi, BFiyat, Tutar, Borc, CikanStokMik from %1CariHareket "
                                                  "where FaturaID=? and Silindi=0 and HareketTurKodu=201 order by "
                                                  "CariHareketID")
                                       .arg(sgTablo()),
                                   {siparisID});
    QStringList satirlar;
    while (s.next())
        satirlar << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(s.value(0).toString())
                        .arg(s.value(1).toDouble())
                        .arg(s.value(2).toDouble())
                        .arg(s.value(3).toDouble())
                        .arg(s.value(4).toDouble());
    EXPECT_EQ(satirlar, (QStringList{QStringLiteral("Defter 45 53.1 53.1 1"),
                                     QStringLiteral("Kalem kutusu 100 118 118 1")}));
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select Tutar from %1CariHareket where CariHareketID=?").arg(sgTablo()),
                          {siparisID}),
                     171.1);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select count(*) from %1CariHareket where HareketTurKodu<100").arg(sgTablo())),
                     0.0);
}

VN_DB_TEST_SUITE(SiparisGirisXvfbTest);

}  // namespace
