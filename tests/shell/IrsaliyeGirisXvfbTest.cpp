// An outgoing dispatch note typed in by keys on a virtual X display, on the
// local engine and on MariaDB: "Giden İrsaliye Ekle" from the menu, the
// account with Ctrl+F6, a line through the barcode box and one by code,
// "1. İrsaliye Yazdır" to PDF, part paid in cash, closed; "İrsaliye
// İşlemleri" lists it with its net total and the paid amount. Stock went
// down at once, the cash box up, and the account shows the payment only.
// Screenshots: <build>/screenshots/irsaliyegiris-*.png.
#include "ProgramXvfbTest.h"
#include "support/SchemaFixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class IrsaliyeGirisXvfbTest : public vn::test::ProgramXvfbTest {
protected:
    IrsaliyeGirisXvfbTest() : ProgramXvfbTest({QStringLiteral("pdftotext")}, QStringLiteral("irsaliyegiris")) {}
    QString igTablo() { return vn::test::tohumOnEki(*m_kontrol); }
};

TEST_P(IrsaliyeGirisXvfbTest, AnOutgoingNoteTypedInMovesStockPrintsAndIsPaid)
{
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    const QString ana = ilkGiris();
    ASSERT_FALSE(ana.isEmpty());
    ASSERT_NO_FATAL_FAILURE(cariKartiEkle(ana, QStringLiteral("C001"), QStringLiteral("Akdal Kirtasiye Ltd")));
    ASSERT_NO_FATAL_FAILURE(stokKartiEkle(ana, QStringLiteral("8690001000025"), QStringLiteral("STK-1"),
                                          QStringLiteral("Kalem kutusu"), QStringLiteral("100")));
    ASSERT_NO_FATAL_FAILURE(stokKartiEkle(ana, QStringLiteral("8690001000032"), QStringLiteral("STK-2"),
                                          QStringLiteral("Defter"), QStringLiteral("50")));

    // "Giden İrsaliye Ekle" is the third entry of "İrsaliye".
    irsaliyeMenusu(ana, 3);
    const QString irs = pencere(QStringLiteral("^İRSALİYE G"));
    ASSERT_FALSE(irs.isEmpty());
    resim(QStringLiteral("0-yeni"));
    tikla(irs, 115, 83);
    tuslar(irs, {QStringLiteral("ctrl+F6")});
    const QString secim = pencere(QStringLiteral("^Cari Hesap Kart"));
    ASSERT_FALSE(secim.isEmpty());
    yaz(secim, QStringLiteral("Kirtasiye"));
    tuslar(secim, {QStringLiteral("Return")});
    QThread::msleep(300);
    tikla(secim, 980, 617);  // "SEÇİMİ UYGULA"
    ASSERT_TRUE(kapandi(QStringLiteral("^Cari Hesap Kart")));
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    const int irsID = sonBaslik(300);
    ASSERT_GT(irsID, 0);
    const QString t = igTablo();
    m_kontrol.reset();

    // The account leaves the focus in the barcode box: a line by barcode, posted at once.
    QThread::msleep(800);
    yaz(irs, QStringLiteral("8690001000025"));
    tuslar(irs, {QStringLiteral("Return")});
    QThread::msleep(500);
    resim(QStringLiteral("1-barkod"));
    // Enter in the price cell saves the line and starts the next in its code cell.
    tikla(irs, 665, 362);
    tuslar(irs, {QStringLiteral("F2")});
    QThread::msleep(200);
    tuslar(irs, {QStringLiteral("Return")});
    QThread::msleep(500);
    tuslar(irs, {QStringLiteral("F2")});
    QThread::msleep(300);
    yaz(irs, QStringLiteral("STK-2"));
    tuslar(irs, {QStringLiteral("Return")});
    QThread::msleep(500);
    tikla(irs, 267, 41);  // "KAYDET"
    QThread::msleep(500);
    resim(QStringLiteral("2-satirlar"));

    // "YAZDIR" > "1. İrsaliye Yazdır", then the preview's "Dışa Aktar" > PDF.
    tikla(irs, 440, 41);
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
    const QString pdf = tempPath(QStringLiteral("irsaliye.pdf"));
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
         {QRegularExpression(QStringLiteral("STK-1 +Kalem kutusu +1,00 +100,00 +0 +18 +118,00")),
          QRegularExpression(QStringLiteral("STK-2 +Defter +1,00 +50,00 +0 +18 +59,00")),
          QRegularExpression(QStringLiteral("KDV %18 +27,00")), QRegularExpression(QStringLiteral("Net Tutar : +177,00")),
          QRegularExpression(QStringLiteral("Akdal Kirtasiye Ltd")), QRegularExpression(QStringLiteral("GİDEN İRSALİYE"))})
        EXPECT_TRUE(re.match(yazi).hasMatch()) << re.pattern().toStdString() << "\n" << yazi.toStdString();

    // Paid 60 in cash: the amount box has the focus and the whole sum selected.
    tikla(irs, 757, 264);  // "Ödeme Yap"
    const QString odeme = pencere(QStringLiteral("^Fatura .*deme"));
    ASSERT_FALSE(odeme.isEmpty());
    resim(QStringLiteral("4-odeme"));
    tuslar(odeme, {QStringLiteral("ctrl+a")});
    yaz(odeme, QStringLiteral("60"));
    tuslar(odeme, {QStringLiteral("F5")});
    ASSERT_TRUE(kapandi(QStringLiteral("^Fatura .*deme")));
    mesajiGec();  // "Fatura ödemesi yapıldı. Fatura Yeniden Yükleniyor."
    QThread::msleep(500);
    resim(QStringLiteral("5-odendi"));
    tikla(irs, 800, 41);  // "KAPAT"
    ASSERT_TRUE(kapandi(QStringLiteral("^İRSALİYE G")));

    // "İrsaliye İşlemleri": the note with its net total and what was paid.
    irsaliyeMenusu(ana, 1);
    const QString liste = pencere(QStringLiteral("^GELEN G"));
    ASSERT_FALSE(liste.isEmpty());
    QThread::msleep(800);
    resim(QStringLiteral("6-liste"));
    tuslar(liste, {QStringLiteral("Escape")});
    ASSERT_TRUE(kapandi(QStringLiteral("^GELEN G")));
    programiKapat();

    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    // The header took its sums at the print; the lines carry the note's number.
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select Tutar from %1CariHareket where CariHareketID=?").arg(t), {irsID}), 177.0);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select count(*) from %1CariHareket where IrsBaslikID=? and Silindi=0 and "
                                         "HareketTurKodu=3 and IrsaliyeNo=EvrakNo")
                              .arg(t),
                          {irsID}),
                     2.0);
    // One of each out of stock at once.
    for (const QString& kod : {QStringLiteral("STK-1"), QStringLiteral("STK-2")})
        EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select sum(h.GirenStokMik-h.CikanStokMik) from %1CariHareket h join "
                                             "%1StokKart k on k.StokID=h.StokID where k.StokKoduTXT=? and h.Silindi=0")
                                  .arg(t),
                              {kod}),
                         -1.0)
            << kod.toStdString();
    // The cash box holds the payment; the account shows the payment only.
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select sum(h.Alacak-h.Borc) from %1CariHareket h join %1KasaBankaTanim k on "
                                         "k.KasaBankaID=h.KasaBankaID where k.KasaBankaAdi=? and h.Silindi=0 and "
                                         "h.HareketTurKodu<100 and h.OdemeKodu=1")
                              .arg(t),
                          {QStringLiteral("MERKEZ KASA")}),
                     60.0);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select sum(Borc-Alacak) from %1CariHareket where Silindi=0 and "
                                         "HareketTurKodu<>3 and HareketTurKodu<100 and CariID=(select CariID from "
                                         "%1CariHareket where CariHareketID=?)")
                              .arg(t),
                          {irsID}),
                     -60.0);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select sum(Tutar) from %1CariHareket where OdemeYapilanHareketID=? and "
                                         "Silindi=0")
                              .arg(t),
                          {irsID}),
                     60.0);
}

VN_DB_TEST_SUITE(IrsaliyeGirisXvfbTest);

}  // namespace
