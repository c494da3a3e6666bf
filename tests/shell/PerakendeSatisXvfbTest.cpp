// The retail till on a virtual X display, on the local engine and on
// MariaDB, driven by keys: " MARKET " makes the first cashier (its password
// set here), "Oturum Aç", "Yeni Satış"; item A scanned twice, a scale label
// of 1,25 kg at 80, the favourite C touched: 257,50; F5: the calculator with
// 257,50, 300 handed over (change 42,50), the payment into the cashier's
// cash box, "Yeni Fiş açılsın mı?" No; "1. Perakende Satış Fişi" to PDF;
// closed. "SATIŞ LİSTESİ": the receipt paid, "Satış Listesi -1" to PDF.
// Then the cash box, the cashier's balance and the stock as stored.
// Screenshots: <build>/screenshots/perakende-*.png.
#include "ProgramXvfbTest.h"
#include "support/SchemaFixture.h"

#include "common/SifreHash.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString kSifre = QStringLiteral("Kasa.2026");
// "SATIŞ LİSTESİ" on the retail panel.
constexpr int kListeX = 76, kListeY = 152;

class PerakendeSatisXvfbTest : public vn::test::ProgramXvfbTest {
protected:
    PerakendeSatisXvfbTest() : ProgramXvfbTest({QStringLiteral("pdftotext")}, QStringLiteral("perakende")) {}
    QString tablo() { return vn::test::tohumOnEki(*m_kontrol); }
    void bekle(int ms = 400) { QThread::msleep(ms); }
    int stokEkle(const QString& barkod, const QString& ad, double fiyat, const QString& ek)
    {
        EXPECT_TRUE(m_kontrol->exec(
            QStringLiteral("insert into %1StokKart (StokKoduTXT, Barkod, StokAdi, StokBirim, KDVOran, "
                           "KDVDahilSatisFiyat, SatisFiyatPerakende, Silindi%2) values (?, ?, ?, ?, 20, 1, ?, 0%3)")
                .arg(tablo(), ek.isEmpty() ? QString() : QStringLiteral(", ") + ek.section(u'=', 0, 0),
                     ek.isEmpty() ? QString() : QStringLiteral(", ") + ek.section(u'=', 1)),
            {barkod, barkod, ad, QStringLiteral("Adet"), fiyat}))
            << m_kontrol->lastError().toStdString();
        return m_kontrol->scalar(QStringLiteral("select StokID from %1StokKart where Barkod=?").arg(tablo()), {barkod})
            .toInt();
    }
    double cikan(int stokID)
    {
        return sayi(QStringLiteral("select coalesce(sum(CikanStokMik),0) from %1CariHareket where Silindi=0 and "
                                   "HareketTurKodu=3 and StokID=?")
                        .arg(tablo()),
                    {stokID});
    }
    // The preview open: "Dışa Aktar" > PDF into the file, the preview closed;
    // the PDF's text.
    QString pdfyeAktar(const QString& dosya, const QString& resimAdi)
    {
        const QString onizleme = pencere(QStringLiteral("nizleme$"));
        EXPECT_FALSE(onizleme.isEmpty());
        resim(resimAdi);
        tikla(onizleme, 185, 14);
        bekle(300);
        tusla({QStringLiteral("Down"), QStringLiteral("Return")});
        const QString kaydet = pencere(QStringLiteral("^D.*Aktar$"));
        EXPECT_FALSE(kaydet.isEmpty());
        const QString pdf = tempPath(dosya);
        yaz(kaydet, pdf);
        tuslar(kaydet, {QStringLiteral("Return")});
        EXPECT_TRUE(kapandi(QStringLiteral("^D.*Aktar$")));
        tuslar(onizleme, {QStringLiteral("Escape")});
        EXPECT_TRUE(kapandi(QStringLiteral("nizleme$")));
        EXPECT_TRUE(QFileInfo::exists(pdf));
        QProcess metin;
        metin.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(metin.waitForFinished(15000));
        return QString::fromUtf8(metin.readAllStandardOutput());
    }
    void okut(const QString& w, const QString& barkod)
    {
        yaz(w, barkod);
        tuslar(w, {QStringLiteral("Return")});
        bekle(600);
    }
};

TEST_P(PerakendeSatisXvfbTest, ASaleByScansAScaleLabelAndAFavouritePrints)
{
    ASSERT_NO_FATAL_FAILURE(programiBaslat());
    const QString ana = ilkGiris();
    ASSERT_FALSE(ana.isEmpty());
    // " MARKET ": the first cashier; its cards window is closed again.
    tikla(ana, 202, 45);
    mesajiGec();
    const QString kartlar = pencere(QStringLiteral("^Kasiyer Kartlar"));
    ASSERT_FALSE(kartlar.isEmpty());
    bekle(800);
    tuslar(kartlar, {QStringLiteral("Escape")});
    ASSERT_TRUE(kapandi(QStringLiteral("^Kasiyer Kartlar")));
    bekle();

    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    ASSERT_TRUE(m_kontrol->exec(
        QStringLiteral("update %1ChKart set Sifre=?, PerkDuzeltYetkiID=2 where PerakendeCari=1").arg(tablo()),
        {SifreHashle(kSifre)}));
    const int a = stokEkle(QStringLiteral("8690001000025"), QStringLiteral("Ayran"), 59, QString());
    const int terazi = stokEkle(QStringLiteral("2700001"), QStringLiteral("Peynir"), 80,
                                QStringLiteral("BarkodTurID, BarkodUzunluk, BarkodMiktarBolen=1, 7, 1000"));
    const int c = stokEkle(QStringLiteral("8690003000018"), QStringLiteral("Cikolata"), 39.5,
                           QStringLiteral("PerakendeFavoriYap=1"));
    ASSERT_GT(a * terazi * c, 0);
    // The cashier pays into a cash box of its own.
    ASSERT_TRUE(m_kontrol->exec(QStringLiteral("insert into %1KasaBankaTanim (KasaBankaAdi, KasaBankaTuru, Silindi) "
                                               "values ('MARKET KASA', 1, 0)")
                                    .arg(tablo())));
    const int kasa =
        m_kontrol->scalar(QStringLiteral("select KasaBankaID from %1KasaBankaTanim where KasaBankaAdi='MARKET KASA'")
                              .arg(tablo()))
            .toInt();
    ASSERT_TRUE(m_kontrol->exec(
        QStringLiteral("update %1ChKart set DefaultKasaBankaID=? where PerakendeCari=1").arg(tablo()), {kasa}));
    const int kasiyer =
        m_kontrol->scalar(QStringLiteral("select min(CariID) from %1ChKart where PerakendeCari=1").arg(tablo())).toInt();
    m_kontrol.reset();
    resim(QStringLiteral("0-panel"));

    // "Oturum Aç".
    tikla(ana, 102, 195);
    const QString giris = pencere(QStringLiteral("^Kasiyer Giri"));
    ASSERT_FALSE(giris.isEmpty());
    bekle();
    yaz(giris, kSifre);
    tuslar(giris, {QStringLiteral("Tab"), QStringLiteral("space")});
    ASSERT_TRUE(kapandi(QStringLiteral("^Kasiyer Giri")));
    bekle();

    // "Yeni Satış".
    tikla(ana, 56, 131);
    const QString till = pencere(QStringLiteral("^PERAKENDE SAT"));
    ASSERT_FALSE(till.isEmpty());
    bekle(800);
    resim(QStringLiteral("1-yeni"));
    okut(till, QStringLiteral("8690001000025"));
    okut(till, QStringLiteral("8690001000025"));
    okut(till, QStringLiteral("2700001012505"));
    resim(QStringLiteral("2-okutuldu"));
    // The favourites panel, its one tile.
    tikla(till, 1145, 61);
    bekle(800);
    resim(QStringLiteral("3-favoriler"));
    tikla(till, 847, 365);
    bekle(800);
    resim(QStringLiteral("4-favori"));

    // F5: the calculator with the amount due; 300 handed over.
    tuslar(till, {QStringLiteral("F5")});
    const QString hesap = pencere(QStringLiteral("^Para .+st.+ Hesapla$"));
    ASSERT_FALSE(hesap.isEmpty());
    bekle(600);
    yaz(hesap, QStringLiteral("300"));
    bekle(600);
    resim(QStringLiteral("5-para-ustu"));
    tuslar(hesap, {QStringLiteral("Return")});
    ASSERT_TRUE(kapandi(QStringLiteral("^Para .+st.+ Hesapla$")));
    // The payment prepared into the cashier's cash box: F5 saves and closes.
    const QString odeme = pencere(QStringLiteral("^Perakende .+deme"));
    ASSERT_FALSE(odeme.isEmpty());
    bekle(800);
    resim(QStringLiteral("6-odeme"));
    tuslar(odeme, {QStringLiteral("F5")});
    ASSERT_TRUE(kapandi(QStringLiteral("^Perakende .+deme")));
    // "Satış kaydedildi. Yeni Fiş açılsın mı?": "Hayır" (Tab, Enter; the
    // release of an Esc would reach the till, whose Esc opens the payments).
    const QString soru = pencere(QStringLiteral("^Velkora Nuvesta$"));
    ASSERT_FALSE(soru.isEmpty());
    bekle(300);
    resim(QStringLiteral("7-soru"));
    tuslar(soru, {QStringLiteral("Tab"), QStringLiteral("Return")});
    ASSERT_TRUE(kapandi(QStringLiteral("^Velkora Nuvesta$")));
    bekle(800);

    // "YAZDIR" > "1. Perakende Satış Fişi", then the preview's "Dışa Aktar" > PDF.
    tikla(till, 51, 60);
    bekle(300);
    tusla({QStringLiteral("Down"), QStringLiteral("Return")});
    const QString yazi = pdfyeAktar(QStringLiteral("fis.pdf"), QStringLiteral("8-onizleme"));
    for (const QRegularExpression& re :
         {QRegularExpression(QStringLiteral("Ayran")), QRegularExpression(QStringLiteral("2,00 +Adet +59,00 +118,00")),
          QRegularExpression(QStringLiteral("Peynir")), QRegularExpression(QStringLiteral("1,25 +Adet +80,00 +100,00")),
          QRegularExpression(QStringLiteral("Cikolata")), QRegularExpression(QStringLiteral("TOPLAM : +257,50"))})
        EXPECT_TRUE(re.match(yazi).hasMatch()) << re.pattern().toStdString() << "\n" << yazi.toStdString();

    tikla(till, 328, 60);  // "KAPAT": paid, so no payment window
    ASSERT_TRUE(kapandi(QStringLiteral("^PERAKENDE SAT")));

    // "SATIŞ LİSTESİ": the receipt paid in full; "Satış Listesi -1" to PDF.
    tikla(ana, kListeX, kListeY);
    const QString liste = pencere(QStringLiteral("^Perakende Sat.+ Listesi$"));
    ASSERT_FALSE(liste.isEmpty());
    bekle(800);
    resim(QStringLiteral("9-liste"));
    tikla(liste, 595, 21);  // "YAZDIR"
    bekle(300);
    tusla({QStringLiteral("Down"), QStringLiteral("Return")});
    const QString listeYazi = pdfyeAktar(QStringLiteral("liste.pdf"), QStringLiteral("10-liste-onizleme"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("000001 .*257,50 +257,50 +0,00")).match(listeYazi).hasMatch())
        << listeYazi.toStdString();
    tuslar(liste, {QStringLiteral("Escape")});
    ASSERT_TRUE(kapandi(QStringLiteral("^Perakende Sat.+ Listesi$")));
    programiKapat();

    // The stock as stored: A -2, the scale item -1,25, C -1; the receipt's total.
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    EXPECT_DOUBLE_EQ(cikan(a), 2);
    EXPECT_DOUBLE_EQ(cikan(terazi), 1.25);
    EXPECT_DOUBLE_EQ(cikan(c), 1);
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select Tutar from %1CariHareket where HareketTurKodu=2 and EvrakNo='000001'")
                              .arg(tablo())),
                     257.5);
    // The cash box 257,50 up; the cashier's card even.
    EXPECT_DOUBLE_EQ(sayi(QStringLiteral("select coalesce(sum(Alacak)-sum(Borc),0) from %1CariHareket where Silindi=0 "
                                         "and HareketTurKodu<100 and OdemeKodu=1 and KasaBankaID=?")
                              .arg(tablo()),
                          {kasa}),
                     257.5);
    EXPECT_NEAR(sayi(QStringLiteral("select coalesce(sum(Borc)-sum(Alacak),0) from %1CariHareket where Silindi=0 "
                                    "and HareketTurKodu<>3 and HareketTurKodu<100 and CariID=?")
                         .arg(tablo()),
                     {kasiyer}),
                0, 0.005);
}

VN_DB_TEST_SUITE(PerakendeSatisXvfbTest);

}  // namespace
