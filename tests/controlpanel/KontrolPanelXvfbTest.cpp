// The control panel itself on a virtual X display with a tray (trayer): the
// hidden start shows no window until the tray menu's "Tam Ekran Yap", the
// database window after a wrong Yönetici code, its pages; and "Kontrol
// Panelini Kapat" from the tray ends the program with 0. Screenshots land in
// <build>/screenshots.
#include "platform/sys/FileModes.h"
#include "support/UiTestSupport.h"
#include "support/XvfbEkrani.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString kBaslik = QStringLiteral("^Velkora Nuvesta Kontrol Paneli$");

class KontrolPanelXvfbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const QString eksik = vn::test::XvfbEkrani::eksikArac({QStringLiteral("trayer")}); !eksik.isEmpty()) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                FAIL() << eksik.toStdString();
            GTEST_SKIP() << eksik.toStdString();
        }
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/VNuvKontrolPanel");
        ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
        ASSERT_TRUE(m_tmp.isValid());
        ASSERT_TRUE(m_ekran.baslat(m_tmp.path())) << "Xvfb gave no display number";
        ASSERT_TRUE(m_ekran.tepsiBaslat()) << "trayer did not come up";
        m_panel.setProcessEnvironment(m_ekran.ortam());
        m_panel.setProgram(program);
        m_panel.setProcessChannelMode(QProcess::MergedChannels);
    }
    void TearDown() override
    {
        if (m_panel.state() != QProcess::NotRunning) {
            m_panel.kill();
            m_panel.waitForFinished(5000);
        }
    }
    // The panel's icon in the tray: its small window inside trayer, at the
    // bottom of the screen (the program's other windows are hidden or 1x1).
    QString tepsiSimgesi()
    {
        for (int i = 0; i < 200; ++i) {
            const QStringList adaylar =
                m_ekran.calistir(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                             QStringLiteral("--class"), QStringLiteral("VNuvKontrolPanel")})
                    .split(u'\n', Qt::SkipEmptyParts);
            for (const QString& w : adaylar) {
                int y = 0, genislik = 0;
                for (const QString& satir : m_ekran.calistir(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"),
                                                                                         QStringLiteral("--shell"), w})
                                                .split(u'\n')) {
                    if (satir.startsWith(QLatin1String("Y=")))
                        y = satir.mid(2).toInt();
                    else if (satir.startsWith(QLatin1String("WIDTH=")))
                        genislik = satir.mid(6).toInt();
                }
                if (y >= 700 && genislik > 8)
                    return w;
            }
            QThread::msleep(50);
        }
        return {};
    }
    // Right click on the icon, then the menu item by keys.
    void tepsiMenusu(const QString& simge, const QStringList& tuslar)
    {
        m_ekran.tikla(simge, 8, 8, 3);
        QThread::msleep(600);
        m_ekran.calistir(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                                                                QStringLiteral("100")} +
                                                        tuslar);
    }
    std::string cikti() { return m_panel.readAll().toStdString(); }

    QTemporaryDir m_tmp;
    vn::test::XvfbEkrani m_ekran;
    QProcess m_panel;
};

TEST_F(KontrolPanelXvfbTest, HiddenStartWaitsInTheTrayUntilTamEkranYap)
{
    m_panel.setArguments({QStringLiteral("SLIENT ")});
    m_panel.start();
    ASSERT_TRUE(m_panel.waitForStarted(10000));
    const QString simge = tepsiSimgesi();
    ASSERT_FALSE(simge.isEmpty()) << "no icon in the tray; " << cikti();
    QThread::msleep(1000);
    EXPECT_FALSE(m_ekran.gorunur(kBaslik)) << "the hidden start shows a window";
    EXPECT_EQ(m_panel.state(), QProcess::Running);
    // The start made the update, setup and SQL Server folders of the program folder.
    for (const char* klasor : {"VNuvesta/_UpdateFiles", "VNuvesta/Setupdir", "VNuvesta/VelkoraDB"})
        EXPECT_TRUE(QDir(m_tmp.filePath(QString::fromLatin1(klasor))).exists()) << klasor;

    tepsiMenusu(simge, {QStringLiteral("Down"), QStringLiteral("Return")});
    const QString ana = m_ekran.pencereBekle(kBaslik, 10000, &m_panel);
    ASSERT_FALSE(ana.isEmpty()) << cikti();
    m_ekran.ekranGoruntusu(QStringLiteral("kontrolpanel-xvfb-ana.png"));

    // "Database Kontrolü ": the Yönetici code first, a wrong one hides EXTRA.
    m_ekran.tikla(ana, 60, 60);
    const QString kod = m_ekran.pencereBekle(QStringLiteral("^Yönetici$"), 10000, &m_panel);
    ASSERT_FALSE(kod.isEmpty()) << cikti();
    m_ekran.ekranGoruntusu(QStringLiteral("kontrolpanel-xvfb-yonetici-kodu.png"));
    m_ekran.yaz(kod, QStringLiteral("yanlis"));
    m_ekran.tuslar(kod, {QStringLiteral("Return")});
    const QString db = m_ekran.pencereBekle(QStringLiteral("^DataBase İşlemleri$"), 10000, &m_panel);
    ASSERT_FALSE(db.isEmpty()) << cikti();
    m_ekran.ekranGoruntusu(QStringLiteral("kontrolpanel-xvfb-sql-ayarlari.png"));
    // "Access Ayarları": the check of the local data file, its message, then the memo.
    m_ekran.tikla(db, 165, 24);
    QThread::msleep(500);
    m_ekran.tikla(db, 60, 56);
    const QString mesaj = m_ekran.pencereBekle(QStringLiteral("^Velkora Nuvesta$"), 60000, &m_panel);
    ASSERT_FALSE(mesaj.isEmpty()) << cikti();
    m_ekran.ekranGoruntusu(QStringLiteral("kontrolpanel-xvfb-access-denetimi.png"));
    m_ekran.tuslar(mesaj, {QStringLiteral("Return")});
    QThread::msleep(500);
    m_ekran.ekranGoruntusu(QStringLiteral("kontrolpanel-xvfb-access-ayarlari.png"));
    EXPECT_TRUE(QFile::exists(m_tmp.filePath(QStringLiteral("VNuvesta/Veri/VNuvestaDB.data"))));
    const QString dbAyar = m_tmp.filePath(QStringLiteral("VNuvesta/DBAyar.ini"));
    EXPECT_FALSE(QFile::exists(dbAyar));
    m_ekran.tikla(db, 280, 24);
    QThread::msleep(500);
    m_ekran.ekranGoruntusu(QStringLiteral("kontrolpanel-xvfb-ayar-yapilandir.png"));
    EXPECT_TRUE(QFile::exists(dbAyar)) << "the page \"Ayar Yapılandır\" writes the missing file";
    // Files of the panel are its user's only.
    for (const char* dosya : {"VNuvesta/DBAyar.ini", "VNuvesta/VNuvesta.fdb", "VNuvesta/Veri/VNuvestaDB.data"})
        EXPECT_TRUE(vn::sys::isOwnerOnly(m_tmp.filePath(QString::fromLatin1(dosya)))) << dosya;
    EXPECT_EQ(m_panel.state(), QProcess::Running);
}

TEST_F(KontrolPanelXvfbTest, KontrolPaneliniKapatEndsTheProgramWithZero)
{
    m_panel.setArguments({QStringLiteral("slient")});
    m_panel.start();
    ASSERT_TRUE(m_panel.waitForStarted(10000));
    const QString simge = tepsiSimgesi();
    ASSERT_FALSE(simge.isEmpty()) << "no icon in the tray; " << cikti();
    tepsiMenusu(simge, {QStringLiteral("Up"), QStringLiteral("Return")});
    ASSERT_TRUE(m_panel.waitForFinished(10000)) << cikti();
    EXPECT_EQ(m_panel.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_panel.exitCode(), 0);
}

}  // namespace
