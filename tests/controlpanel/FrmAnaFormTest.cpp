// The control panel's main window: how it starts, the connection of the
// configured database, the tray's "Kontrol Panelini Kapat" and the updater.
#include "common/AyarDeposu.h"
#include "common/KurulumAyar.h"
#include "controlpanel/DBIslem.h"
#include "controlpanel/FonkCtrlPanel.h"
#include "controlpanel/FrmAnaForm.h"
#include "platform/sys/LineListFile.h"
#include "platform/sys/Processes.h"
#include "platform/ui/ModalRunner.h"
#include "support/DbFixture.h"
#include "support/UiTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using KontrolPanel::TBaslangicKipi;
using KontrolPanel::TFrmAnaForm;
using KontrolPanel::TFrmDBIslem;
using vn::ui::ModalRunner;

// Each row is an argument list whose first entry is the program path, a flag for a tray, and the
// expected mode. The word is compared whole, without regard to case or outer blanks: "SLIENT " and
// " slient" both hide, while "slientx" and the differently spelled "silent" open the normal
// window. With the word but no tray the mode is Simge, so the program cannot end up out of reach.
TEST(KontrolPanelBaslangic, TheArgumentDecidesAndATrayIsNeededToHide)
{
    const struct {
        QStringList argumanlar;
        bool tepsi;
        TBaslangicKipi kip;
    } durumlar[] = {
        {{QStringLiteral("/opt/VNuvKontrolPanel"), QStringLiteral("SLIENT ")}, true, TBaslangicKipi::Tepsi},
        {{QStringLiteral("/opt/VNuvKontrolPanel"), QStringLiteral(" slient")}, true, TBaslangicKipi::Tepsi},
        {{QStringLiteral("/opt/VNuvKontrolPanel"), QStringLiteral("SLIENT ")}, false, TBaslangicKipi::Simge},
        {{QStringLiteral("/opt/VNuvKontrolPanel"), QStringLiteral("silent")}, true, TBaslangicKipi::Pencere},
        {{QStringLiteral("/opt/VNuvKontrolPanel"), QStringLiteral("normal")}, true, TBaslangicKipi::Pencere},
        {{QStringLiteral("/opt/VNuvKontrolPanel")}, true, TBaslangicKipi::Pencere},
        {{QStringLiteral("/opt/VNuvKontrolPanel"), QStringLiteral("slientx")}, true, TBaslangicKipi::Pencere},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(KontrolPanel::BaslangicKipi(d.argumanlar, d.tepsi), d.kip) << d.argumanlar.join(u'|').toStdString();
}

// Builds the main window and the database window for each test and enters both in the KontrolPanel
// globals, through which the code under test finds them. Tests then drive the window's public
// actions directly; a window opened modally is met by a function registered with ModalRunner.
class AnaFormTest : public vn::test::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        // Comes after the base SetUp and before the windows are built, so they start from settings
        // reloaded for this test.
        KurulumAyar::yenidenYukle();
        w = std::make_unique<TFrmAnaForm>();
        KontrolPanel::FrmAnaForm = w.get();
        KontrolPanel::FrmDBIslem = vn::ui::Form::create<TFrmDBIslem>(w.get());
    }
    void TearDown() override
    {
        ModalRunner::clearScripts();
        // Cleared before the main window goes, so the global is not left pointing at a database
        // window that was created under it.
        KontrolPanel::FrmDBIslem = nullptr;
        w.reset();
        vn::test::verifyDialogsUsed();
    }
    // Writes the file that selects the database kind: the first line is the kind, and for Access
    // the second is the folder. A failed ASSERT here leaves only this helper, so the calling test
    // would still run on.
    void dbAyar(const QStringList& satirlar)
    {
        ASSERT_TRUE(vn::sys::LineListFile::save(KontrolPanel::DBAyarYolu(), satirlar));
    }
    std::unique_ptr<TFrmAnaForm> w;
};

TEST_F(AnaFormTest, HiddenStartShowsNothingUntilTheTrayMenuShowsTheWindow)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Velkora Nuvesta Kontrol Paneli"));
    EXPECT_EQ(w->TrayIcon->toolTip(), QStringLiteral("Velkora Nuvesta Kontrol Paneli"));
    ASSERT_EQ(w->TrayMenu->actions().size(), 3);
    EXPECT_EQ(w->TrayMenu->actions().at(0)->text(), QStringLiteral("Tam Ekran Yap"));
    EXPECT_TRUE(w->TrayMenu->actions().at(1)->isSeparator());
    EXPECT_EQ(w->TrayMenu->actions().at(2)->text(), QStringLiteral("Kontrol Panelini Kapat"));

    // The mode is set by hand before Baslat, which acts on it, so the case does not hang on the
    // arguments of the test program.
    w->Kip = TBaslangicKipi::Tepsi;
    w->Baslat();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->TrayIcon->isVisible());
    w->mTamEkranYap->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->TrayIcon->isVisible());

    // Without a tray the hidden start is a minimised window, never an invisible one.
    TFrmAnaForm simge({QStringLiteral("SLIENT")});
    // Passing false for the tray gives the same result on every machine, whether or not it has
    // one.
    simge.Kip = KontrolPanel::BaslangicKipi({QStringLiteral("SLIENT")}, false);
    simge.Baslat();
    EXPECT_TRUE(simge.isVisible());
    // Qt counts a minimised window as visible too, so the check above alone would also pass for a
    // normal window.
    EXPECT_TRUE(simge.isMinimized());
}

TEST_F(AnaFormTest, CloseFromTheTrayWithTheDatabaseWindowOpenEndsAtOnceWithZero)
{
    bool acikti = false;
    // Runs while the database window is open modally and triggers the tray's close action from
    // inside that nested loop. It returns mrNone, so the script itself offers no result that would
    // close the window; the end has to come from the action.
    ModalRunner::script(QStringLiteral("KontrolPanel::TFrmDBIslem"), [&](vn::ui::Form& f) {
        acikti = f.isVisible();
        w->mKontrolPaneliniKapat->trigger();
        return vn::ui::mrNone;
    });
    // Queued before the click, because the link asks for the code before it opens the window.
    vn::test::dialogs().answerInput(QStringLiteral("x"), QStringLiteral("Yönetici :"));
    // Delayed until the event loop runs: an exit requested before exec() would have no effect, and
    // the test would wait for the timeout.
    QTimer::singleShot(0, w.get(), [this] { w->LBLDBKontrolClick(); });
    // A close that did not end the loops would hang here: 99 after ten seconds.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    // Exit code 0 alone would not show that the window had been open when the close came.
    EXPECT_TRUE(acikti);
}

TEST_F(AnaFormTest, ConnectionOfTheConfiguredKind)
{
    QString hata;
    // With no DBAyar.ini yet there is no connection, and the message names the file that is
    // needed.
    EXPECT_FALSE(w->fnkConnString(&hata).has_value());
    EXPECT_TRUE(hata.contains(QLatin1String("DBAyar.ini"))) << hata.toStdString();

    // The folder is stored with a backslash and taken relative to the home folder: "\Veri" becomes
    // home()/Veri, and the fixed data file name is added.
    dbAyar({QStringLiteral("Access"), QStringLiteral("\\Veri")});
    auto p = w->fnkConnString(&hata);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->kind, vn::db::Kind::Local);
    EXPECT_EQ(p->path, home() + QStringLiteral("/Veri/VNuvestaDB.data"));

    // SQL Server: the database window's controls, saved or not.
    dbAyar({QStringLiteral("msSQL")});
    KontrolPanel::FrmDBIslem->EdtServerName->setEditText(QStringLiteral("srv\\SQLVelkora"));
    KontrolPanel::FrmDBIslem->EdtDataBaseName->setText(QStringLiteral("Firma"));
    // The semicolon is there on purpose: it separates the entries of an ODBC string, so the
    // password must come out in braces, as PWD={p;w}.
    KontrolPanel::FrmDBIslem->EdtPassword->setText(QStringLiteral("p;w"));
    p = w->fnkConnString(&hata);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->kind, vn::db::Kind::SqlServer);
    EXPECT_EQ(p->odbcConnectionString,
              QStringLiteral("DRIVER={FreeTDS};SERVER=srv\\SQLVelkora;DATABASE=Firma;UID=sa;PWD={p;w};TDS_Version=7.4"));

    // Kinds are compared with case: "mssql", "MYSQL" and "access" differ from the accepted words
    // only in that, and still give no connection. Unlike the missing file, an unknown or empty
    // kind leaves hata empty, so a caller cannot rely on the text to notice the failure.
    for (const char* yanlis : {"mssql", "MYSQL", "access", ""}) {
        dbAyar({QString::fromLatin1(yanlis)});
        EXPECT_FALSE(w->fnkConnString(&hata).has_value()) << yanlis;
        EXPECT_TRUE(hata.isEmpty()) << yanlis;
    }

    // MySQL: the saved settings (the main program's keys).
    const quint16 k = KurulumAyar::ortak().sifrelemeAnahtari();
    const QString dosya = KontrolPanel::AyarDosyaYolu();
    // Each entry is name, value and whether it is stored encrypted. The key must be the one from
    // KurulumAyar, as the panel reads the password back with it; below it returns as plain text,
    // and the port text "3307" as a number.
    ASSERT_TRUE(AyarDeposu::DosyaAyarlariKaydet(dosya,
                                                {{QStringLiteral("MySQLServerName"), QStringLiteral("db.yerel"), false},
                                                 {QStringLiteral("MySQLPort"), QStringLiteral("3307"), false},
                                                 {QStringLiteral("MySQLDataBaseName"), QStringLiteral("firma"), false},
                                                 {QStringLiteral("MySQLUserID"), QStringLiteral("muhasebe"), false},
                                                 {QStringLiteral("MySQLPassword"), QStringLiteral("Gizli.1"), true}},
                                                k)
                    .tamam());
    dbAyar({QStringLiteral("mySQL")});
    p = w->fnkConnString(&hata);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->kind, vn::db::Kind::MySql);
    EXPECT_EQ(p->host, QStringLiteral("db.yerel"));
    EXPECT_EQ(p->port, 3307);
    EXPECT_EQ(p->database, QStringLiteral("firma"));
    EXPECT_EQ(p->user, QStringLiteral("muhasebe"));
    EXPECT_EQ(p->password, QStringLiteral("Gizli.1"));
}

// ---------------------------------------------------------------- the updater

class GuncellemeTest : public vn::test::HomeTest {
protected:
    // Stops the helpers started through baslat, then looks for the new updater by its path, since
    // that one was started by the code under test and has no QProcess here.
    void TearDown() override
    {
        for (auto& p : m_surecler)
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(2000);
            }
        for (const auto& p : vn::sys::Processes::findByExecutablePath(m_yeni))
            vn::sys::Processes::terminate(p.pid, 100);
    }
    // Puts a copy of the test helper into the folder under the updater's name and makes it
    // executable. QFile::copy does not overwrite, so each folder can be used once per test. EXPECT
    // is used because ASSERT cannot stand in a function that returns a value.
    QString kopya(const QString& klasor)
    {
        QDir().mkpath(klasor);
        const QString hedef = klasor + QStringLiteral("/NuvestaGuncelle");
        EXPECT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/vn_test_yardimci"), hedef));
        QFile::setPermissions(hedef, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return hedef;
    }
    QProcess* baslat(const QString& program)
    {
        // Held by unique_ptr so that the returned pointer stays valid when the vector grows with
        // the next start.
        m_surecler.push_back(std::make_unique<QProcess>());
        QProcess* p = m_surecler.back().get();
        p->start(program, {QStringLiteral("bekle")});
        EXPECT_TRUE(p->waitForStarted(5000));
        return p;
    }
    std::vector<std::unique_ptr<QProcess>> m_surecler;
    QString m_yeni;
};

TEST_F(GuncellemeTest, OnlyTheUpdaterBesideTheProgramEndsAndANewOneStartsWithTheProgramFolder)
{
    const QString programKlasoru = home() + QStringLiteral("/program");
    const QString buradaki = kopya(programKlasoru);
    // Same file name in another folder, with a blank in its path: only a comparison of the full
    // path can tell the two processes apart.
    const QString baskasi = kopya(home() + QStringLiteral("/baska yer"));
    m_yeni = buradaki;
    QProcess* eski = baslat(buradaki);
    QProcess* digeri = baslat(baskasi);
    const QString iz = KontrolPanel::ProgramDizini() + QStringLiteral("NuvestaGuncelle.iz");

    // The path carries ".exe", yet the copy on disk has no extension and is the one that runs, as
    // the trace shows below.
    EXPECT_EQ(TFrmAnaForm::GuncelleyiciYolu(programKlasoru), programKlasoru + QStringLiteral("/NuvestaGuncelle.exe"));
    EXPECT_TRUE(TFrmAnaForm::GuncelleyiciBaslat(programKlasoru));
    EXPECT_TRUE(eski->waitForFinished(5000));
    // On Unix Qt reports a process ended by a signal as CrashExit; a helper that had finished by
    // itself would give NormalExit.
    EXPECT_EQ(eski->exitStatus(), QProcess::CrashExit) << "ended by the signal";
    EXPECT_EQ(digeri->state(), QProcess::Running) << "the one of the same name elsewhere lives on";

    QElapsedTimer t;
    t.start();
    // Waits for content and not just for the file, which exists for a moment before anything is in
    // it. After eight seconds the wait ends and the checks below report the failure.
    while (QFile(iz).size() == 0 && t.elapsed() < 8000)
        QThread::msleep(20);
    QFile f(iz);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the new updater did not run";
    const QStringList satirlar = QString::fromUtf8(f.readAll()).split(u'\n');
    // The helper leaves two lines, its own path and the argument it was given, so this proves both
    // which copy was started and that it received the program folder.
    EXPECT_EQ(satirlar, (QStringList{buradaki, KontrolPanel::ProgramDizini()}));
}

}  // namespace
