// A quote typed in by keys on a virtual X display, on the local engine and
// on MariaDB: "Yeni Teklif Ver" from the menu, the account with Ctrl+F6, X
// 2 x 50 and Y 1 x 100 (18 % excluded) through the barcode box and the
// quantity cell, "Teklif Yazdır -1" to PDF, "Siparişe Aktar" (the order
// window opens on the same rows), then "Siparişi Olan Cariler" shows the
// account. The quote and its lines are stored at state 2 and moved no
// balance. (Invoicing the order comes with the invoicing dialogs.)
// Screenshots: <build>/screenshots/teklif-*.png.
#include "ProgramXvfbTest.h"
#include "support/SchemaFixture.h"

#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class TeklifXvfbTest : public vn::test::ProgramXvfbTest {
protected:
    TeklifXvfbTest() : ProgramXvfbTest({QStringLiteral("pdftotext")}, QStringLiteral("teklif")) {}
    QString tkTablo() { return vn::test::tohumOnEki(*m_kontrol); }
    // "Sipariş/Teklif" > an entry counted from the bottom ("Teklifi Olan Cariler" is 1).
    void siparisMenusuAlttan(const QString& ana, int sira)
    {
        tikla(ana, 445, 8);
        QThread::msleep(300);
        QStringList t;
        for (int i = 0; i < sira; ++i)
            t << QStringLiteral("Up");
        tusla(t << QStringLiteral("Return"));
    }
};

TEST_P(TeklifXvfbTest, AQuoteTypedInPrintsAndIsTurnedIntoAnOrder)
{
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    const QString ana = ilkGiris();
    ASSERT_FALSE(ana.isEmpty());
    ASSERT_NO_FATAL_FAILURE(cariKartiEkle(ana, QStringLiteral("C001"), QStringLiteral("Akdal Kirtasiye Ltd")));
    ASSERT_NO_FATAL_FAILURE(stokKartiEkle(ana, QStringLiteral("8690001000025"), QStringLiteral("STK-X"),
                                          QStringLiteral("Kalem X"), QStringLiteral("50")));
    ASSERT_NO_FATAL_FAILURE(stokKartiEkle(ana, QStringLiteral("8690001000032"), QStringLiteral("STK-Y"),
                                          QStringLiteral("Defter Y"), QStringLiteral("100")));

    // "Yeni Teklif Ver": the third entry from the bottom.
    siparisMenusuAlttan(ana, 3);
    const QString teklif = pencere(QStringLiteral("^TEKLİF G"));
    ASSERT_FALSE(teklif.isEmpty());
    resim(QStringLiteral("0-yeni"));
    ASSERT_NO_FATAL_FAILURE(belgeCarisiSec(teklif, QStringLiteral("Kirtasiye")));
    QThread::msleep(800);

    // X and Y through the barcode box, then X's quantity typed in its cell.
    for (const char* barkod : {"8690001000025", "8690001000032"}) {
        tikla(teklif, 425, 316);
        yaz(teklif, QString::fromLatin1(barkod));
        tuslar(teklif, {QStringLiteral("Return")});
        QThread::msleep(600);
    }
    tikla(teklif, 335, 368);
    tuslar(teklif, {QStringLiteral("F2"), QStringLiteral("ctrl+a")});
    yaz(teklif, QStringLiteral("2"));
    tuslar(teklif, {QStringLiteral("Return")});
    QThread::msleep(300);
    tikla(teklif, 280, 46);  // "KAYDET"
    QThread::msleep(600);
    resim(QStringLiteral("1-satirlar"));

    // "YAZDIR" > "Teklif Yazdır -1", then the preview's "Dışa Aktar" > PDF.
    tikla(teklif, 450, 46);
    QThread::msleep(300);
    tusla({QStringLiteral("Down"), QStringLiteral("Return")});
    const QString yazi = onizlemeyiPdfeAktar(tempPath(QStringLiteral("teklif.pdf")));
    ASSERT_FALSE(yazi.isEmpty());
    for (const QRegularExpression& re :
         {QRegularExpression(QStringLiteral("FİYAT TEKLİFİ")), QRegularExpression(QStringLiteral("Akdal Kirtasiye Ltd")),
          QRegularExpression(QStringLiteral("Kalem X +2,00")), QRegularExpression(QStringLiteral("Defter Y +1,00")),
          QRegularExpression(QStringLiteral("236,00"))})
        EXPECT_TRUE(re.match(yazi).hasMatch()) << re.pattern().toStdString() << "\n" << yazi.toStdString();

    // "Siparişe Aktar": done, redirected, the order window on the same rows.
    tikla(teklif, 545, 46);
    // "İşlem Tamamlandı. ..." and the redirect come one right after the other.
    for (int i = 0; i < 2; ++i) {
        const QString m = pencere(QStringLiteral("^Velkora Nuvesta$"));
        ASSERT_FALSE(m.isEmpty());
        tuslar(m, {QStringLiteral("Return")});
        QThread::msleep(700);
    }
    const QString siparis = pencere(QStringLiteral("^SİPARİŞ G"));
    ASSERT_FALSE(siparis.isEmpty());
    QThread::msleep(500);
    resim(QStringLiteral("3-siparis"));
    tikla(siparis, 800, 46);  // "KAPAT"
    ASSERT_TRUE(kapandi(QStringLiteral("^SİPARİŞ G")));
    QThread::msleep(300);
    tikla(teklif, 800, 46);
    ASSERT_TRUE(kapandi(QStringLiteral("^TEKLİF G")));

    // "Siparişi Olan Cariler": the account with its open lines.
    siparisMenusuAlttan(ana, 7);
    const QString cariler = pencere(QStringLiteral("^Alınan / Verilen Sipari"));
    ASSERT_FALSE(cariler.isEmpty());
    QThread::msleep(500);
    resim(QStringLiteral("4-siparisi-olan-cariler"));
    tuslar(cariler, {QStringLiteral("Escape")});
    ASSERT_TRUE(kapandi(QStringLiteral("^Alınan / Verilen Sipari")));
    programiKapat();

    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    const int id = int(sayi(QStringLiteral("select max(CariHareketID) from %1CariHareket where HareketTurKodu=200").arg(tkTablo())));
    ASSERT_GT(id, 0);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select count(*) from %1CariHareket where HareketTurKodu=200").arg(tkTablo())), 1.0);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select TeklifDurumu from %1CariHareket where CariHareketID=?").arg(tkTablo()), {id}),
                     2.0);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select count(*) from %1CariHareket where FaturaID=? and Silindi=0 and "
                                         "TeklifDurumu=2 and HareketTurKodu=201")
                              .arg(tkTablo()),
                          {id}),
                     2.0);
    EXPECT_NEAR(sayi(QStringLiteral("select Tutar from %1CariHareket where CariHareketID=?").arg(tkTablo()), {id}), 236, 0.005);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select count(*) from %1CariHareket where HareketTurKodu<100").arg(tkTablo())), 0.0);
}

VN_DB_TEST_SUITE(TeklifXvfbTest);

}  // namespace
