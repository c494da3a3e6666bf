// A quote typed in by keys on a virtual X display, on the local engine and
// on MariaDB, up to its invoices: "Yeni Teklif Ver" from the menu, the
// account with Ctrl+F6, X 2 x 50 and Y 1 x 100 (18 % excluded) through the
// barcode box and the quantity cell, "Teklif Yazdır -1" to PDF, "Siparişe
// Aktar" (the order window opens on the same rows); Y's "Faturalanacak"
// ticked off, "Faturalandır" with "Sadece Faturalandırılacak..." invoices X
// alone (118); a "Giden İrsaliye Ekle" note of Y 1 x 100 through
// " FATURALANDIR " is the second invoice (118). "Sipariş Listesi" shows the
// order half invoiced, "Teklif Listesi" the quote under "Tamamlanmış
// Teklifler", "Siparişi Olan Cariler" the account with Y still open.
// The account owes 236; X and Y each left stock once.
// Screenshots: <build>/screenshots/teklif-*.png.
#include "ProgramXvfbTest.h"
#include "documents/SiparisListKurali.h"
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
    // The invoicing dialog's "ŞİMDİ FATURALANDIR" (a button without a key) at y; the
    // invoice window that opens is closed, then the source window reloads.
    void simdiFaturalandir(const QString& dlg, const QString& baslik, int y, const QString& ad)
    {
        tikla(dlg, 354, y);
        const QString fatura = pencere(QStringLiteral("^FATURA G"));
        ASSERT_FALSE(fatura.isEmpty());
        QThread::msleep(500);
        resim(ad);
        tikla(fatura, 999, 47);  // "KAPAT"
        ASSERT_TRUE(kapandi(QStringLiteral("^FATURA G")));
        ASSERT_TRUE(kapandi(baslik));
        mesajiGec();  // "İşlem Tamamlandı. Kayıtlar Yeniden Yüklenecek."
        QThread::msleep(500);
    }
};

TEST_P(TeklifXvfbTest, AQuoteTypedInPrintsBecomesAnOrderAndIsInvoicedInTwoParts)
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

    // Y's "Faturalanacak" ticked off by keys: from X's quantity one row
    // down, ten cells right, Space.
    tikla(siparis, 335, 368);
    QStringList sag{QStringLiteral("Down")};
    for (int i = 0; i < 10; ++i)
        sag << QStringLiteral("Right");
    tuslar(siparis, sag << QStringLiteral("space"));
    QThread::msleep(300);
    resim(QStringLiteral("4-faturalanacak"));

    // "Faturalandır" > "Sadece Faturalandırılacak Olarak İşaretlenmiş Hareketler": X alone.
    tikla(siparis, 537, 46);
    const QString dlg = pencere(QStringLiteral("^SİPARİŞ FATURALANDIR$"));
    ASSERT_FALSE(dlg.isEmpty());
    tikla(dlg, 31, 302);
    QThread::msleep(200);
    resim(QStringLiteral("5-sadece-isaretli"));
    ASSERT_NO_FATAL_FAILURE(simdiFaturalandir(dlg, QStringLiteral("^SİPARİŞ FATURALANDIR$"), 397,
                                              QStringLiteral("6-fatura-x")));
    resim(QStringLiteral("7-siparis-faturalandi"));
    tikla(siparis, 800, 46);  // "KAPAT"
    ASSERT_TRUE(kapandi(QStringLiteral("^SİPARİŞ G")));
    QThread::msleep(300);
    tikla(teklif, 800, 46);
    ASSERT_TRUE(kapandi(QStringLiteral("^TEKLİF G")));

    // "Giden İrsaliye Ekle": Y 1 x 100 by barcode, " FATURALANDIR ".
    irsaliyeMenusu(ana, 3);
    const QString irs = pencere(QStringLiteral("^İRSALİYE G"));
    ASSERT_FALSE(irs.isEmpty());
    ASSERT_NO_FATAL_FAILURE(belgeCarisiSec(irs, QStringLiteral("Kirtasiye")));
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    const int irsID = sonBaslik(300);
    ASSERT_GT(irsID, 0);
    m_kontrol.reset();
    QThread::msleep(800);
    // The account leaves the focus in the barcode box.
    yaz(irs, QStringLiteral("8690001000032"));
    tuslar(irs, {QStringLiteral("Return")});
    QThread::msleep(500);
    tikla(irs, 267, 41);  // "KAYDET"
    QThread::msleep(500);
    resim(QStringLiteral("8-irsaliye"));
    tikla(irs, 537, 41);  // " FATURALANDIR "
    const QString idlg = pencere(QStringLiteral("^İRSALİYEYİ FATURALANDIR$"));
    ASSERT_FALSE(idlg.isEmpty());
    QThread::msleep(300);
    resim(QStringLiteral("9-irsaliye-faturalandir"));
    ASSERT_NO_FATAL_FAILURE(simdiFaturalandir(idlg, QStringLiteral("^İRSALİYEYİ FATURALANDIR$"), 357,
                                              QStringLiteral("10-fatura-y")));
    tikla(irs, 800, 41);  // "KAPAT"
    ASSERT_TRUE(kapandi(QStringLiteral("^İRSALİYE G")));

    // "Sipariş Listesi" (the first entry): the order half invoiced.
    tikla(ana, 445, 8);
    QThread::msleep(300);
    tusla({QStringLiteral("Down"), QStringLiteral("Return")});
    const QString liste = pencere(QStringLiteral("^Sipariş Listesi$"));
    ASSERT_FALSE(liste.isEmpty());
    QThread::msleep(800);
    resim(QStringLiteral("11-siparis-listesi"));
    tuslar(liste, {QStringLiteral("Escape")});
    ASSERT_TRUE(kapandi(QStringLiteral("^Sipariş Listesi$")));

    // "Teklif Listesi" (fourth from the bottom) > "Tamamlanmış Teklifler": the quote.
    siparisMenusuAlttan(ana, 4);
    const QString teklifler = pencere(QStringLiteral("^Teklif Listesi$"));
    ASSERT_FALSE(teklifler.isEmpty());
    QThread::msleep(500);
    tikla(teklifler, 270, 129);  // a radio button without a key
    QThread::msleep(800);
    resim(QStringLiteral("12-teklif-listesi"));
    tuslar(teklifler, {QStringLiteral("Escape")});
    ASSERT_TRUE(kapandi(QStringLiteral("^Teklif Listesi$")));

    // "Siparişi Olan Cariler": the account with Y still open.
    siparisMenusuAlttan(ana, 7);
    const QString cariler = pencere(QStringLiteral("^Alınan / Verilen Sipari"));
    ASSERT_FALSE(cariler.isEmpty());
    QThread::msleep(500);
    resim(QStringLiteral("13-siparisi-olan-cariler"));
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
    const QString t = tkTablo();
    // X invoiced, Y not: the list's "BİR KISMI FATURALANDI".
    for (const auto& [kod, faturalandi] : {std::pair{"STK-X", 1.0}, std::pair{"STK-Y", 0.0}})
        EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select count(*) from %1CariHareket where FaturaID=? and Silindi=0 and "
                                             "Faturalandi=True and StokKoduTXT=?")
                                  .arg(t),
                              {id, QString::fromLatin1(kod)}),
                         faturalandi)
            << kod;
    const int satir = int(sayi(QStringLiteral("select count(*) from %1CariHareket where FaturaID=? and Silindi=0").arg(t), {id}));
    const int faturali = int(sayi(
        QStringLiteral("select count(*) from %1CariHareket where FaturaID=? and Silindi=0 and Faturalandi=True").arg(t), {id}));
    EXPECT_EQ(SiparisFtrldirmaDurumTXT(satir, faturali), QStringLiteral("BİR KISMI FATURALANDI"));
    // Two invoices of 118; the note points at the second.
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select count(*) from %1CariHareket where HareketTurKodu=2 and Silindi=0").arg(t)),
                     2.0);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select count(*) from %1CariHareket where HareketTurKodu=2 and Silindi=0 and "
                                         "Tutar>117.995 and Tutar<118.005")
                              .arg(t)),
                     2.0);
    EXPECT_GT(sayi(QStringLiteral("select BagliFaturaID from %1CariHareket where CariHareketID=?").arg(t), {irsID}), 0.0);
    // The account owes both invoices.
    EXPECT_NEAR(sayi(QStringLiteral("select sum(Borc-Alacak) from %1CariHareket where Silindi=0 and HareketTurKodu<>3 and "
                                    "HareketTurKodu<100 and CariID=(select CariID from %1CariHareket where CariHareketID=?)")
                         .arg(t),
                     {id}),
                236, 0.005);
    // Each item left stock once: X by its invoice, Y by the note.
    for (const auto& [kod, miktar] : {std::pair{"STK-X", -2.0}, std::pair{"STK-Y", -1.0}}) {
        const QString k = QString::fromLatin1(kod);
        const QString kosul = QStringLiteral("from %1CariHareket where Silindi=0 and HareketTurKodu<100 and "
                                             "GirenStokMik-CikanStokMik<>0 and StokID=(select StokID from %1StokKart "
                                             "where StokKoduTXT=?)")
                                  .arg(t);
        EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select count(*) ") + kosul, {k}), 1.0) << kod;
        EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select sum(GirenStokMik-CikanStokMik) ") + kosul, {k}), miktar) << kod;
    }
}

VN_DB_TEST_SUITE(TeklifXvfbTest);

}  // namespace
