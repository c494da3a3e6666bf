// The main road of the program, on a virtual X display with keys and clicks
// as a user would, on the local engine and on MariaDB: log in, an account
// card and two stock cards, a sales invoice from the menu with one line by
// code and one by barcode, saved, paid part in cash and part by a new
// cheque, form 1 printed to PDF through the preview's export, the invoice
// opened again from "Fatura İşlemleri"; then the account balance, the stock
// quantities and the cash balance as stored.
//
// The save dialog of the export is Qt's own dialog: the path is typed into
// its name box.
// Screenshots: <build>/screenshots/anayol-*.png.
#include "ProgramXvfbTest.h"
#include "support/SchemaFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>

namespace {

class AnaYolXvfbTest : public vn::test::ProgramXvfbTest {
protected:
    AnaYolXvfbTest() : ProgramXvfbTest({QStringLiteral("pdftotext")}, QStringLiteral("anayol")) {}
};

TEST_P(AnaYolXvfbTest, AnInvoiceFromTheMenuIsSavedPaidPrintedAndOpenedAgain)
{
    QElapsedTimer saat;
    saat.start();
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    const QString ana = ilkGiris();
    ASSERT_FALSE(ana.isEmpty());
    ASSERT_NO_FATAL_FAILURE(cariKartiEkle(ana, QStringLiteral("C001"), QStringLiteral("Akdal Kirtasiye Ltd")));

    stokKartiEkle(ana, QStringLiteral("8690001000025"), QStringLiteral("STK-1"), QStringLiteral("Kalem kutusu"),
                  QStringLiteral("100"));
    stokKartiEkle(ana, QStringLiteral("8690001000032"), QStringLiteral("STK-2"), QStringLiteral("Defter"),
                  QStringLiteral("50"));
    resim(QStringLiteral("1-ana"));

    // "Fatura/İrsaliye" > "Satış Faturası Ekle" (the third entry).
    faturaMenusu(ana, 3);
    QString fatura = pencere(QStringLiteral("^FATURA G"));
    ASSERT_FALSE(fatura.isEmpty());
    // "Firma Seç": the picker searches the titles for the word; "SEÇİMİ UYGULA".
    tikla(fatura, 167, 84);
    const QString secim = pencere(QStringLiteral("^Cari Hesap Kart"));
    ASSERT_FALSE(secim.isEmpty());
    yaz(secim, QStringLiteral("Kirtasiye"));
    tuslar(secim, {QStringLiteral("Return")});
    QThread::msleep(300);
    resim(QStringLiteral("2-cari-secimi"));
    tikla(secim, 980, 617);
    ASSERT_TRUE(kapandi(QStringLiteral("^Cari Hesap Kart")));
    // A line by its code in the code cell, then one by barcode in the
    // barcode box; a barcode that finds its card saves the invoice.
    // The window fills its empty line after the picker closed.
    QThread::msleep(800);
    tikla(fatura, 55, 363);
    // F2 opens the cell's editor first: a typed first letter that opens it
    // is now and then lost.
    tuslar(fatura, {QStringLiteral("F2")});
    QThread::msleep(300);
    yaz(fatura, QStringLiteral("STK-1"));
    tuslar(fatura, {QStringLiteral("Return")});
    tikla(fatura, 525, 317);
    yaz(fatura, QStringLiteral("8690001000032"));
    tuslar(fatura, {QStringLiteral("Return")});
    mesajiGec();  // "Fatura başarıyla kaydedildi!"
    tuslar(fatura, {QStringLiteral("F5")});
    mesajiGec();
    resim(QStringLiteral("3-fatura"));
    // Both lines are stored before anything goes on.
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    EXPECT_EQ(m_kontrol
                  ->scalar(QStringLiteral("select count(*) from %1CariHareket where HareketTurKodu=3 and "
                                          "Silindi=0 and StokKoduTXT in (?, ?)")
                               .arg(vn::test::tohumOnEki(*m_kontrol)),
                           {QStringLiteral("STK-1"), QStringLiteral("STK-2")})
                  .toInt(),
              2);

    // Paid: 60 in cash (the amount box has the focus and the whole sum selected).
    tikla(fatura, 435, 47);  // "ÖDEME YAP (F6)"
    QString odeme = pencere(QStringLiteral("^Fatura .*deme"));
    ASSERT_FALSE(odeme.isEmpty());
    resim(QStringLiteral("4-odeme"));
    tuslar(odeme, {QStringLiteral("ctrl+a")});
    yaz(odeme, QStringLiteral("60"));
    tuslar(odeme, {QStringLiteral("F5")});
    ASSERT_TRUE(kapandi(QStringLiteral("^Fatura .*deme")));
    mesajiGec();  // "Fatura ödemesi yapıldı. Fatura Yeniden Yükleniyor."
    // ... and 50 by a new cheque: "Çek Senet Ödemeleri" > "ÇEK/SENET SEÇİN" > "ÇEK EKLE".
    tikla(fatura, 435, 47);
    odeme = pencere(QStringLiteral("^Fatura .*deme"));
    ASSERT_FALSE(odeme.isEmpty());
    tikla(odeme, 254, 161);
    QThread::msleep(200);
    tikla(odeme, 83, 193);
    const QString evraklar = pencere(QStringLiteral("EK / SENET SE"));
    ASSERT_FALSE(evraklar.isEmpty());
    tikla(evraklar, 167, 21);
    const QString cek = pencere(QStringLiteral("EK EKLE / D"));
    ASSERT_FALSE(cek.isEmpty());
    yaz(cek, QStringLiteral("CK-001"));
    alanaYaz(cek, 400, 222, QStringLiteral("50"));
    tikla(cek, 582, 597);  // "KAYDET"
    ASSERT_TRUE(kapandi(QStringLiteral("EK EKLE / D")));
    QThread::msleep(300);
    tikla(evraklar, 65, 21);  // "SEÇİMİ UYGULA"
    ASSERT_TRUE(kapandi(QStringLiteral("EK / SENET SE")));
    QThread::msleep(300);
    resim(QStringLiteral("5-odeme-cek"));
    tikla(odeme, 838, 193);  // "KAPAT"
    ASSERT_TRUE(kapandi(QStringLiteral("^Fatura .*deme")));
    mesajiGec();

    // "YAZDIR" > "1. Fatura Yazdır", then the preview's "Dışa Aktar" > PDF.
    tikla(fatura, 625, 47);
    QThread::msleep(300);
    tusla({QStringLiteral("Down"), QStringLiteral("Return")});
    const QString onizleme = pencere(QStringLiteral("nizleme$"));
    ASSERT_FALSE(onizleme.isEmpty());
    resim(QStringLiteral("6-onizleme"));
    tikla(onizleme, 185, 14);
    QThread::msleep(300);
    tusla({QStringLiteral("Down"), QStringLiteral("Return")});
    const QString kaydet = pencere(QStringLiteral("^D.*Aktar$"));
    ASSERT_FALSE(kaydet.isEmpty());
    const QString pdf = tempPath(QStringLiteral("fatura.pdf"));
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
         {QRegularExpression(QStringLiteral("STK-1 +Kalem kutusu +1,00 +100,00 +18 +0 +100,00")),
          QRegularExpression(QStringLiteral("STK-2 +Defter +1,00 +50,00 +18 +0 +50,00")),
          QRegularExpression(QStringLiteral("KDV %18 : +27,00")), QRegularExpression(QStringLiteral("Toplam KDV : +27,00")),
          QRegularExpression(QStringLiteral("GENEL TOPLAM : +177,00")),
          QRegularExpression(QStringLiteral("Yalnız : +YÜZYETMİŞYEDİ -TL")),
          // The account's first invoice: nothing before it, printed as an amount.
          QRegularExpression(QStringLiteral("Önceki Bakiye : +0,00")),
          QRegularExpression(QStringLiteral("Akdal Kirtasiye Ltd"))})
        EXPECT_TRUE(re.match(yazi).hasMatch()) << re.pattern().toStdString() << "\n" << yazi.toStdString();

    // Closed, then opened again from "Fatura/İrsaliye" > "Fatura İşlemleri".
    tikla(fatura, 999, 47);
    ASSERT_TRUE(kapandi(QStringLiteral("^FATURA G")));
    faturaMenusu(ana, 1);
    const QString liste = pencere(QStringLiteral("Faturalar Listesi$"));
    ASSERT_FALSE(liste.isEmpty());
    QThread::msleep(300);
    resim(QStringLiteral("7-liste"));
    ciftTikla(liste, 270, 186);
    fatura = pencere(QStringLiteral("^FATURA G"));
    ASSERT_FALSE(fatura.isEmpty());
    QThread::msleep(300);
    resim(QStringLiteral("8-yeniden"));
    std::cout << "[ main road on " << motor().toStdString() << ": " << saat.elapsed() << " ms ]" << std::endl;
    programiKapat();

    // As stored.
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    const QString t = vn::test::tohumOnEki(*m_kontrol);
    const int cariID = m_kontrol
                           ->scalar(QStringLiteral("select CariID from %1ChKart where ChKoduTXT=?").arg(t),
                                    {QStringLiteral("C001")})
                           .toInt();
    ASSERT_GT(cariID, 0);
    // The invoice: 150 before VAT, 27 VAT, 177 in all.
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select sum(TutarKDVHaric) from %1CariHareket where CariID=? and "
                                         "HareketTurKodu=2 and Silindi=0")
                              .arg(t),
                          {cariID}),
                     150.0);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select sum(Tutar) from %1CariHareket where CariID=? and HareketTurKodu=2 and "
                                         "Silindi=0")
                              .arg(t),
                          {cariID}),
                     177.0);
    // Owed: 177 - 60 cash - 50 cheque.
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select sum(Borc-Alacak) from %1CariHareket where CariID=? and Silindi=0 and "
                                         "HareketTurKodu<>3 and HareketTurKodu<100")
                              .arg(t),
                          {cariID}),
                     67.0);
    // One of each out of stock.
    for (const QString& kod : {QStringLiteral("STK-1"), QStringLiteral("STK-2")})
        EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select sum(h.GirenStokMik-h.CikanStokMik) from %1CariHareket h join "
                                             "%1StokKart k on k.StokID=h.StokID where k.StokKoduTXT=? and h.Silindi=0")
                                  .arg(t),
                              {kod}),
                         -1.0)
            << kod.toStdString();
    // The cash box holds the cash part only; the cheque waits in the portfolio.
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select sum(h.Alacak-h.Borc) from %1CariHareket h join %1KasaBankaTanim k on "
                                         "k.KasaBankaID=h.KasaBankaID where k.KasaBankaAdi=? and h.Silindi=0 and "
                                         "h.HareketTurKodu<100 and h.OdemeKodu=1")
                              .arg(t),
                          {QStringLiteral("MERKEZ KASA")}),
                     60.0);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select sum(Tutar) from %1CariHareket where EvrakNo=? and Silindi=0").arg(t),
                          {QStringLiteral("CK-001")}),
                     50.0);
}

VN_DB_TEST_SUITE(AnaYolXvfbTest);

}  // namespace
