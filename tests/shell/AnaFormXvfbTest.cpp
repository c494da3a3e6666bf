// The program itself on a virtual X display, driven with keys as a user
// would: a first start on an empty program folder (the setup window's
// message, the setup and its count line, the login window, admin's login
// with Enter on "GİRİŞ YAP" and the new password that replaces the initial
// one, the main window, a drop panel of its menu and the about window), then
// a second start that goes straight to the login window and ends with an
// error code after a wrong password, then a start on a damaged data file.
// Screenshots land in
// <build>/screenshots; the time from start to the login window is printed.
#include "common/KurulumAyar.h"
#include "support/UiTestSupport.h"
#include "support/XvfbEkrani.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>

namespace {

class AnaFormXvfbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const QString eksik = vn::test::XvfbEkrani::eksikArac(); !eksik.isEmpty()) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                FAIL() << eksik.toStdString();
            GTEST_SKIP() << eksik.toStdString();
        }
        m_program = QCoreApplication::applicationDirPath() + QStringLiteral("/VNuvesta");
        ASSERT_TRUE(QFileInfo(m_program).isExecutable()) << m_program.toStdString();
        ASSERT_TRUE(m_tmp.isValid());
        ASSERT_TRUE(m_ekran.baslat(m_tmp.path())) << "Xvfb gave no display number";
    }

    void TearDown() override
    {
        if (m_vnuvesta.state() != QProcess::NotRunning) {
            m_vnuvesta.kill();
            m_vnuvesta.waitForFinished(5000);
        }
    }

    QString calistir(const QString& arac, const QStringList& argumanlar) { return m_ekran.calistir(arac, argumanlar); }
    QString pencereBekle(const QString& ad, int ms = 60000) { return m_ekran.pencereBekle(ad, ms, &m_vnuvesta); }
    void tuslar(const QString& pencere, const QStringList& tuslar) { m_ekran.tuslar(pencere, tuslar); }
    void yaz(const QString& pencere, const QString& metin) { m_ekran.yaz(pencere, metin); }
    void tikla(const QString& pencere, int x, int y) { m_ekran.tikla(pencere, x, y); }
    void ekranGoruntusu(const QString& dosya) { m_ekran.ekranGoruntusu(dosya); }
    void programiBaslat()
    {
        m_vnuvesta.setProcessEnvironment(m_ekran.ortam());
        m_vnuvesta.setProgram(m_program);
        m_vnuvesta.setProcessChannelMode(QProcess::MergedChannels);
        m_vnuvesta.start();
        ASSERT_TRUE(m_vnuvesta.waitForStarted(10000));
    }
    // Name, password, then Enter on the "GİRİŞ YAP" button (five controls
    // after the password).
    void girisYap(const QString& pencere, const QString& sifre)
    {
        yaz(pencere, QStringLiteral("admin"));
        tuslar(pencere, {QStringLiteral("Tab")});
        yaz(pencere, sifre);
        tuslar(pencere, {QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
                         QStringLiteral("Tab"), QStringLiteral("Return")});
    }
    bool gorunur(const QString& ad) { return m_ekran.gorunur(ad); }
    std::string cikti() { return m_vnuvesta.readAll().toStdString(); }

    QTemporaryDir m_tmp;
    vn::test::XvfbEkrani m_ekran;
    QProcess m_vnuvesta;
    QString m_program;
};

TEST_F(AnaFormXvfbTest, FirstStartReachesTheMainWindowAndAWrongPasswordEndsWithAnErrorCode)
{
    const QString sifre = KurulumAyar::ortak().ilkYoneticiSifresi();
    const QString baslik = QStringLiteral("Velkora Nuvesta -Sürüm: Acc- 2.9.4");

    // First start: no data file yet. Its message breaks its lines.
    programiBaslat();
    QString mesaj = pencereBekle(QStringLiteral("^Velkora Nuvesta$"));
    ASSERT_FALSE(mesaj.isEmpty()) << cikti();
    ekranGoruntusu(QStringLiteral("anaform-xvfb-ilk-mesaj.png"));
    tuslar(mesaj, {QStringLiteral("Return")});
    const QString kurulum = pencereBekle(QStringLiteral("Kurulum Yap"));
    ASSERT_FALSE(kurulum.isEmpty()) << cikti();
    EXPECT_EQ(calistir(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), kurulum}),
              QStringLiteral("Kurulum Yapılandırması"));
    // "Kurulum Ayarlarını Denetle", at the window's bottom right. The count
    // line stays in sight for a second before the window closes: the last
    // picture taken while the window shows has it.
    tikla(kurulum, -40, -23);
    const QString sonuc = vn::test::screenshotPath(QStringLiteral("anaform-xvfb-kurulum-sonuc.png"));
    const QString ara = m_tmp.filePath(QStringLiteral("kurulum.png"));
    QElapsedTimer kurulumSaati;
    kurulumSaati.start();
    while (gorunur(QStringLiteral("Kurulum Yap")) && kurulumSaati.elapsed() < 120000) {
        calistir(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), ara});
        if (gorunur(QStringLiteral("Kurulum Yap"))) {
            QFile::remove(sonuc);
            QFile::copy(ara, sonuc);
        }
    }
    QString giris = pencereBekle(QStringLiteral("Program Giri"), 120000);
    ASSERT_FALSE(giris.isEmpty()) << cikti();
    EXPECT_EQ(calistir(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), giris}),
              QStringLiteral("Program Girişi"));
    ekranGoruntusu(QStringLiteral("anaform-xvfb-giris.png"));
    girisYap(giris, sifre);
    // The initial password is replaced first: typed twice, F5 saves.
    const QString yeniSifre = pencereBekle(QStringLiteral("Yeni .*ifre Belirleyin"));
    ASSERT_FALSE(yeniSifre.isEmpty()) << cikti();
    ekranGoruntusu(QStringLiteral("anaform-xvfb-yeni-sifre.png"));
    yaz(yeniSifre, QStringLiteral("Yonetici.Yeni-2024"));
    tuslar(yeniSifre, {QStringLiteral("Tab")});
    yaz(yeniSifre, QStringLiteral("Yonetici.Yeni-2024"));
    tuslar(yeniSifre, {QStringLiteral("F5")});
    const QString ana = pencereBekle(QStringLiteral("Acc- 2\\.9\\.4"));
    ASSERT_FALSE(ana.isEmpty()) << cikti();
    // The caption as it is given, nothing appended.
    EXPECT_EQ(calistir(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), ana}), baslik);
    QThread::msleep(1500);  // the steps one second after the login
    ekranGoruntusu(QStringLiteral("anaform-xvfb-ana.png"));

    // The settings panel under " Ayarlar " with the mouse over "İletişim",
    // then the about window that label opens; a click on its picture closes it.
    tikla(ana, 1011, 46);
    QThread::msleep(300);
    calistir(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), ana,
                                         QStringLiteral("60"), QStringLiteral("239")});
    QThread::msleep(300);
    ekranGoruntusu(QStringLiteral("menu-xvfb-ayarlar-paneli.png"));
    tikla(ana, 60, 239);
    const QString hakkinda = pencereBekle(QStringLiteral("Program Hakk"), 10000);
    ASSERT_FALSE(hakkinda.isEmpty()) << cikti();
    ekranGoruntusu(QStringLiteral("menu-xvfb-hakkinda.png"));
    tikla(hakkinda, 40, 40);
    QThread::msleep(300);
    EXPECT_TRUE(calistir(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                     QStringLiteral("--name"), QStringLiteral("Program Hakk")})
                    .isEmpty());
    EXPECT_EQ(m_vnuvesta.state(), QProcess::Running);
    m_vnuvesta.terminate();
    ASSERT_TRUE(m_vnuvesta.waitForFinished(10000));

    // Second start: straight to the login window.
    QElapsedTimer saat;
    saat.start();
    programiBaslat();
    giris = pencereBekle(QStringLiteral("Program Giri"));
    const qint64 sure = saat.elapsed();
    ASSERT_FALSE(giris.isEmpty()) << cikti();
    std::cout << "[ start to login window, second start: " << sure << " ms ]" << std::endl;
    RecordProperty("start_to_login_ms", static_cast<int>(sure));

    girisYap(giris, QStringLiteral("yanlis"));
    mesaj = pencereBekle(QStringLiteral("^Velkora Nuvesta$"));
    ASSERT_FALSE(mesaj.isEmpty()) << cikti();
    ekranGoruntusu(QStringLiteral("anaform-xvfb-hatali-giris.png"));
    tuslar(mesaj, {QStringLiteral("Return")});
    ASSERT_TRUE(m_vnuvesta.waitForFinished(20000));
    EXPECT_EQ(m_vnuvesta.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_vnuvesta.exitCode(), 1);

    // A damaged data file: the warning names it and the day's copy; the
    // file stays as it was; exit code 2.
    const QString veri = m_tmp.filePath(QStringLiteral("VNuvesta/Veri/VNuvestaDB.data"));
    const QByteArray bozuk = QByteArray("bozuk ") + QByteArray(8192, '\x5a');
    {
        QFile f(veri);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bozuk);
    }
    programiBaslat();
    mesaj = pencereBekle(QStringLiteral("^Velkora Nuvesta$"));
    ASSERT_FALSE(mesaj.isEmpty()) << cikti();
    ekranGoruntusu(QStringLiteral("anaform-xvfb-bozuk-veri.png"));
    tuslar(mesaj, {QStringLiteral("Return")});
    ASSERT_TRUE(m_vnuvesta.waitForFinished(20000));
    EXPECT_EQ(m_vnuvesta.exitCode(), 2);
    QFile f(veri);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bozuk);
}

}  // namespace
