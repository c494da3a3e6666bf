// The main road of the program, on a virtual X display with keys and clicks
// as a user would, on the local engine and on MariaDB: log in, an account
// card and two stock cards, a sales invoice from the menu with one line by
// code and one by barcode, saved, paid part in cash and part by a new
// cheque, form 1 printed to PDF through the preview's export, the invoice
// opened again from "Fatura İşlemleri"; then the account balance, the stock
// quantities and the cash balance as stored.
//
// Clicks go to places inside each window (windows open where they always
// open); every step waits for the window it brings. The save dialog of the
// export is Qt's own dialog: the path is typed into its name box.
// Screenshots: <build>/screenshots/anayol-*.png.
#include "ProgramBaslangici.h"
#include "platform/sys/RegistryStore.h"
#include "support/DbFixture.h"
#include "support/UiTestSupport.h"
#include "support/XvfbEkrani.h"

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

class AnaYolXvfbTest : public vn::test::DbTest {
protected:
    void SetUp() override
    {
        if (const QString eksik = vn::test::XvfbEkrani::eksikArac({QStringLiteral("pdftotext")}); !eksik.isEmpty()) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                FAIL() << eksik.toStdString();
            GTEST_SKIP() << eksik.toStdString();
        }
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_program = QCoreApplication::applicationDirPath() + QStringLiteral("/VNuvesta");
        ASSERT_TRUE(QFileInfo(m_program).isExecutable()) << m_program.toStdString();
        ASSERT_TRUE(m_ekran.baslat(tempPath(QStringLiteral("ekran"))));
        // A Turkish keyboard: its letters are on keys of their own. Without it
        // xdotool maps a spare key for each and the program may read the key
        // before the new map, losing the letter.
        m_ekran.calistir(QStringLiteral("setxkbmap"), {QStringLiteral("tr")});
        const QString ev = vn::test::programKlasoru();
        if (isLocal()) {
            QDir().mkpath(ev + QStringLiteral("/Veri"));
            ASSERT_TRUE(QFile::copy(vn::test::hazirVeriDosyasi(), veriDosyasi()));
        } else {
            // The program's registry stand-in is the display's, not the user's.
            vn::sys::RegistryStore::setBasePath(tempPath(QStringLiteral("ekran/config")));
            vn::test::mysqlKurulumu(db(), params());
            vn::sys::RegistryStore::setBasePath(QString());
        }
        m_ortam = m_ekran.ortam();
        m_ortam.insert(QStringLiteral("VNUVESTA_HOME"), ev);
    }

    void TearDown() override
    {
        if (m_vnuvesta.state() != QProcess::NotRunning) {
            m_vnuvesta.kill();
            m_vnuvesta.waitForFinished(5000);
        }
        DbTest::TearDown();
    }

    QString veriDosyasi() const { return vn::test::programKlasoru() + QStringLiteral("/Veri/VNuvestaDB.data"); }

    QString pencere(const QString& ad, int ms = 30000)
    {
        const QString w = m_ekran.pencereBekle(ad, ms, &m_vnuvesta);
        EXPECT_FALSE(w.isEmpty()) << "no window " << ad.toStdString() << '\n' << m_vnuvesta.readAll().toStdString();
        return w;
    }
    bool kapandi(const QString& ad, int ms = 15000)
    {
        QElapsedTimer t;
        t.start();
        while (m_ekran.gorunur(ad)) {
            if (t.elapsed() > ms)
                return false;
            QThread::msleep(50);
        }
        return true;
    }
    // The program's message box: Enter on its button.
    void mesajiGec()
    {
        const QString m = pencere(QStringLiteral("^Velkora Nuvesta$"));
        m_ekran.tuslar(m, {QStringLiteral("Return")});
        EXPECT_TRUE(kapandi(QStringLiteral("^Velkora Nuvesta$")));
    }
    void tikla(const QString& w, int x, int y) { m_ekran.tikla(w, x, y); }
    void yaz(const QString& w, const QString& metin) { m_ekran.yaz(w, metin); }
    void tuslar(const QString& w, const QStringList& t) { m_ekran.tuslar(w, t); }
    void tusla(const QStringList& t)
    {
        m_ekran.calistir(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                                                                QStringLiteral("60")} + t);
    }
    void resim(const QString& ad) { m_ekran.ekranGoruntusu(QStringLiteral("anayol-%1-%2.png").arg(motor(), ad)); }
    QString motor() const { return isLocal() ? QStringLiteral("yerel") : QStringLiteral("mysql"); }

    // A field of a window: a click in it, its text replaced.
    void alanaYaz(const QString& w, int x, int y, const QString& metin)
    {
        tikla(w, x, y);
        tusla({QStringLiteral("ctrl+a")});
        yaz(w, metin);
    }

    void stokKartiEkle(const QString& ana, const QString& barkod, const QString& kod, const QString& ad,
                       const QString& fiyat)
    {
        tikla(ana, 283, 45);  // "Stok"
        tikla(ana, 55, 131);  // "Stok Ekle"
        const QString s = pencere(QStringLiteral("^STOK KARTI$"));
        alanaYaz(s, 365, 98, barkod);
        alanaYaz(s, 365, 139, kod);
        alanaYaz(s, 365, 180, ad);
        tikla(s, 566, 344);  // the sales price without VAT
        alanaYaz(s, 365, 344, fiyat);
        tuslar(s, {QStringLiteral("F5")});
        EXPECT_TRUE(kapandi(QStringLiteral("^STOK KARTI$")));
    }

    // A connection of the test's own to the program's data.
    void kontrolAc()
    {
        QString hata;
        vn::db::ConnectionParams p = params();
        if (isLocal())
            p.path = veriDosyasi();
        m_kontrol = vn::db::Connection::open(p, &hata);
        ASSERT_TRUE(m_kontrol) << hata.toStdString();
    }
    double sayi(const QString& sql, const QVariantList& p = {})
    {
        return m_kontrol->scalar(sql, p).toDouble();
    }

    vn::test::XvfbEkrani m_ekran;
    QProcessEnvironment m_ortam;
    QProcess m_vnuvesta;
    QString m_program;
    std::unique_ptr<vn::db::Connection> m_kontrol;
};

TEST_P(AnaYolXvfbTest, AnInvoiceFromTheMenuIsSavedPaidPrintedAndOpenedAgain)
{
    QElapsedTimer saat;
    saat.start();
    m_vnuvesta.setProcessEnvironment(m_ortam);
    m_vnuvesta.setProgram(m_program);
    m_vnuvesta.setProcessChannelMode(QProcess::MergedChannels);
    m_vnuvesta.start();
    ASSERT_TRUE(m_vnuvesta.waitForStarted(10000));

    // Login: the initial password, then the new one it must be replaced with.
    const QString giris = pencere(QStringLiteral("Program Giri"), 120000);
    ASSERT_FALSE(giris.isEmpty());
    yaz(giris, QStringLiteral("admin"));
    tuslar(giris, {QStringLiteral("Tab")});
    yaz(giris, vn::test::ilkYoneticiSifresi());
    tuslar(giris, {QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                   QStringLiteral("Tab"), QStringLiteral("Return")});
    const QString yeniSifre = pencere(QStringLiteral("Yeni .*ifre Belirleyin"));
    ASSERT_FALSE(yeniSifre.isEmpty());
    yaz(yeniSifre, QStringLiteral("Yonetici.Yeni-2024"));
    tuslar(yeniSifre, {QStringLiteral("Tab")});
    yaz(yeniSifre, QStringLiteral("Yonetici.Yeni-2024"));
    tuslar(yeniSifre, {QStringLiteral("F5")});
    const QString ana = pencere(QStringLiteral("Velkora Nuvesta -S"));
    ASSERT_FALSE(ana.isEmpty());
    QThread::msleep(1500);  // the steps one second after the login
    ASSERT_TRUE(kapandi(QStringLiteral("Program Hakk")));

    // An account card: "Cari Hesap" > "Cari Ekle"; the code box has the focus.
    tikla(ana, 40, 45);
    tikla(ana, 55, 152);
    const QString cari = pencere(QStringLiteral("^Firma / Ki"));
    ASSERT_FALSE(cari.isEmpty());
    yaz(cari, QStringLiteral("C001"));
    tuslar(cari, {QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
    // Typed in ASCII: xdotool now and then drops a Turkish letter on a loaded
    // machine (the letters on the print are the program's own).
    yaz(cari, QStringLiteral("Akdal Kirtasiye Ltd"));
    tuslar(cari, {QStringLiteral("F5")});
    ASSERT_TRUE(kapandi(QStringLiteral("^Firma / Ki")));

    stokKartiEkle(ana, QStringLiteral("8690001000025"), QStringLiteral("STK-1"), QStringLiteral("Kalem kutusu"),
                  QStringLiteral("100"));
    stokKartiEkle(ana, QStringLiteral("8690001000032"), QStringLiteral("STK-2"), QStringLiteral("Defter"),
                  QStringLiteral("50"));
    resim(QStringLiteral("1-ana"));

    // "Fatura/İrsaliye" > "Satış Faturası Ekle" (the third entry).
    tikla(ana, 191, 8);
    QThread::msleep(300);
    tusla({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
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
                  ->scalar(QStringLiteral("select count(*) from Kx_1_1_CariHareket where HareketTurKodu=3 and "
                                          "Silindi=0 and StokKoduTXT in (?, ?)"),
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
    tikla(ana, 191, 8);
    QThread::msleep(300);
    tusla({QStringLiteral("Down"), QStringLiteral("Return")});
    const QString liste = pencere(QStringLiteral("Faturalar Listesi$"));
    ASSERT_FALSE(liste.isEmpty());
    QThread::msleep(300);
    resim(QStringLiteral("7-liste"));
    m_ekran.calistir(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), liste,
                                                 QStringLiteral("270"), QStringLiteral("186"), QStringLiteral("click"),
                                                 QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")});
    fatura = pencere(QStringLiteral("^FATURA G"));
    ASSERT_FALSE(fatura.isEmpty());
    QThread::msleep(300);
    resim(QStringLiteral("8-yeniden"));
    std::cout << "[ main road on " << motor().toStdString() << ": " << saat.elapsed() << " ms ]" << std::endl;
    m_vnuvesta.terminate();
    m_vnuvesta.waitForFinished(10000);

    // As stored.
    ASSERT_NO_FATAL_FAILURE(kontrolAc());
    const QString t = QStringLiteral("Kx_1_1_");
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
