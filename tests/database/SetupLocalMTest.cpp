// The setup windows without a database: the SQL Server scan as statement
// texts (no server here), the unattended start, the progress panel, failures
// counted and logged, an unreachable server, and the settings-file window.
#include "core/AyarDepo.h"
#include "core/ui/CoreServices.h"
#include "core/ui/Fonk.h"
#include "core/Globals.h"
#include "database/FSetupLocalM.h"
#include "database/FSetupLocalMAccess.h"
#include "database/FrmDBCreateACC.h"
#include "database/FrmMSSQLConn.h"
#include "platform/ui/ModalRunner.h"
#include "support/PaylasilanDurum.h"
#include "support/DbFixture.h"
#include "support/UiTestSupport.h"

#include <QFileInfo>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using vn::database::SchemaBuild;
using vn::ui::ModalRunner;

// Replaces the window's links to a server with functions of the test, so a scan can be judged by
// the statements it would send. The tests share the session globals and the command list, and set
// both up anew where a case depends on them.
class SetupLocalMTest : public vn::test::HomeTest {
protected:
    void SetUp() override
    {
        // The home folder comes first, then the program's folders, then the services. They are
        // started with a null database, since no test in this fixture opens the program's main
        // one.
        HomeTest::SetUp();
        KlasorleriHazirla();
        Oturum().VeriTabaniTuru = VT_MSSQL;
        CoreServices::init(nullptr);
    }
    void TearDown() override
    {
        CoreServices::shutdown();
        vn::test::verifyDialogsUsed();
    }
    vn::test::ScriptedDialogs& dialogs() { return vn::test::dialogs(); }

    // A SQL Server window whose statements are recorded; `basarisiz` fails
    // the statements that contain it.
    std::unique_ptr<TFSetupLocalM> sqlPenceresi(const QString& basarisiz = {})
    {
        // The caller owns the window. Its statement function captures the fixture to record into
        // komutlar, so the window must not outlive the test.
        std::unique_ptr<TFSetupLocalM> w(vn::ui::Form::create<TFSetupLocalM>());
        w->KomutYurutucu = [this, basarisiz](const QString& sql, QString* hata) {
            // Recorded before deciding whether to fail, so komutlar holds refused statements as
            // well as successful ones. The counts expected below rely on this.
            komutlar << sql;
            // The empty check is needed because any text contains the empty string; without it, a
            // window made with the default argument would fail each statement.
            if (!basarisiz.isEmpty() && sql.contains(basarisiz)) {
                *hata = QStringLiteral("sütun zaten var");
                return false;
            }
            return true;
        };
        // Stands in for the connection dialog's values. A test may assign its own function
        // afterwards to change single values, as the folder cases do.
        w->BaglantiKaynagi = [] {
            TKurulumBaglantisi d;
            d.serverName = QStringLiteral("SUNUCU\\SQLEXPRESS");
            d.dataBaseName = QStringLiteral("VNuvestaDB");
            d.dbFileDir = QStringLiteral("C:\\VelkoraDB");
            d.dbFileName = QStringLiteral("VNuvestaDB");
            return d;
        };
        return w;
    }

    // Runs the unattended scan: the modal showing's script fires the timer.
    bool tara(TFSetupLocalM& w)
    {
        // Uses the window's own modal name, so the helper fits whatever name the window reports.
        // The script confirms that the timer is armed for one second and then calls its slot, so
        // the test does not wait that second.
        ModalRunner::script(w.modalName(), [](vn::ui::Form& f) {
            auto& p = static_cast<TFSetupLocalM&>(f);
            EXPECT_TRUE(p.TMROtoFullTaramaBasla->isActive());
            EXPECT_EQ(p.TMROtoFullTaramaBasla->interval(), 1000);
            p.TMROtoFullTaramaBaslaTimer();
            return vn::ui::mrOk;
        });
        // Shows the window modally and thereby plays the script. The result says whether the scan
        // went through without failures.
        return w.BTNFullDBTarama();
    }

    // Grows across all windows made in one test; loops over several cases clear it first so that
    // positions and counts start from zero.
    QStringList komutlar;

private:
    vn::test::PaylasilanDurum m_durum;
};

TEST_F(SetupLocalMTest, SqlServerScanCreatesTheDatabaseThenBuildsTheTables)
{
    // The files are the server's: a folder of the settings is sent as it
    // stands, without one the server's default folders are asked of it, and
    // whether earlier data files are there too.
    const struct {
        const char* what;
        const char* klasor;     // the settings' folder
        // Answer to the folder query: the data folder first, then the log folder, followed by two
        // further values that may be null. An empty list means that the server gave no answer.
        QVariantList klasorler;  // the server's answer about its folders
        // Becomes the first of three values in the answer to the file query, so true makes the
        // scan attach existing files instead of creating new ones, provided a folder is known.
        bool mdfVar;            // the server has the data file
        QString ilk;
    } cases[] = {
        {"folder of the settings, new database", "C:\\VelkoraDB", {}, false,
         "CREATE DATABASE [VNuvestaDB] ON ( NAME = [VNuvestaDB_dat], FILENAME = N'C:\\VelkoraDB\\VNuvestaDB.mdf', "
         "SIZE = 30, FILEGROWTH = 10 ) LOG ON ( NAME = [VNuvestaDB_log], "
         "FILENAME = N'C:\\VelkoraDB\\VNuvestaDB.ldf', SIZE = 30MB, FILEGROWTH = 30MB ) "
         "COLLATE Turkish_CI_AS"},
        {"folder of the settings, files present", "C:\\VelkoraDB", {}, true,
         "EXEC sp_attach_db @dbname = N'VNuvestaDB', @filename1 = N'C:\\VelkoraDB\\VNuvestaDB.mdf', "
         "@filename2 = N'C:\\VelkoraDB\\VNuvestaDB.ldf'"},
        {"the server's folders", "", {"D:\\SQL\\DATA\\", "L:\\SQL\\LOG\\", QVariant(), QVariant()}, false,
         "CREATE DATABASE [VNuvestaDB] ON ( NAME = [VNuvestaDB_dat], FILENAME = N'D:\\SQL\\DATA\\VNuvestaDB.mdf', "
         "SIZE = 30, FILEGROWTH = 10 ) LOG ON ( NAME = [VNuvestaDB_log], "
         "FILENAME = N'L:\\SQL\\LOG\\VNuvestaDB.ldf', SIZE = 30MB, FILEGROWTH = 30MB ) "
         "COLLATE Turkish_CI_AS"},
        {"a server that tells nothing", "", {}, true, "CREATE DATABASE [VNuvestaDB] COLLATE Turkish_CI_AS"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        komutlar.clear();
        // Deliberately different from the prefix the scan uses. Were both the same, the test could
        // not see whether the scan had overwritten the session's prefix.
        Oturum().TabloOnEki = QStringLiteral("Kx_7_8_");
        auto w = sqlPenceresi();
        const QString klasor = QString::fromUtf8(tc.klasor);
        // Replaces the helper's connection values because the folder differs per case. It is
        // copied into the lambda, while the server and database names stay the same.
        w->BaglantiKaynagi = [klasor] {
            TKurulumBaglantisi d;
            d.serverName = QStringLiteral("SUNUCU\\SQLEXPRESS");
            d.dataBaseName = QStringLiteral("VNuvestaDB");
            d.dbFileDir = klasor;
            d.dbFileName = QStringLiteral("VNuvestaDB");
            return d;
        };
        // Answers the two known queries and returns an empty list for any other. In the last case
        // the file answer is 1 but no folder is known, so a plain CREATE DATABASE without file
        // names is expected.
        w->SatirOkuyucu = [&tc](const QString& sql, const QVariantList&) -> QVariantList {
            if (sql == SQLServerDosyalari::KlasorSorgusu())
                return tc.klasorler;
            if (sql == SQLServerDosyalari::DosyaVarSorgusu())
                return {int(tc.mdfVar), 0, 1};
            return {};
        };
        EXPECT_TRUE(tara(*w)) << tc.what;
        ASSERT_FALSE(komutlar.isEmpty());
        // The database has to exist before anything else is sent, so its statement must be the
        // very first. The shared company table follows directly at position 1.
        EXPECT_EQ(komutlar.first(), tc.ilk) << tc.what;
        // Then the shared tables, new columns with their defaults filled in,
        // and the procedures.
        EXPECT_EQ(komutlar.value(1), QStringLiteral("CREATE TABLE SirketKarti (KxmID  integer) "));
        // Tables start with a single column and gain the others through ALTER TABLE. WITH VALUES
        // makes SQL Server write the default into rows that already exist; without it, a nullable
        // column would stay NULL there.
        EXPECT_TRUE(komutlar.contains(QStringLiteral("ALTER TABLE SirketKarti  ADD Silindi bit default 0 WITH VALUES")));
        EXPECT_TRUE(std::any_of(komutlar.begin(), komutlar.end(), [](const QString& s) {
            return s.contains(QLatin1String("CREATE PROCEDURE Nvs_SpUserBul"));
        }));
        EXPECT_TRUE(w->report().ok());
        // Each recorded statement must be counted once, so the report and the closing line of the
        // log both have to give the length of the list.
        EXPECT_EQ(w->report().statements, komutlar.size());
        EXPECT_EQ(w->MMBilgi->toPlainText().split(u'\n').last(),
                  QStringLiteral("Kurulum denetimi tamamlandı: %1 komut çalıştı, 0 komut hatalı.").arg(komutlar.size()));
        // The window closed after its scan; the program's prefix is untouched.
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(w->CbYapilandirmaYapildi);
        EXPECT_TRUE(w->BTNTaramaBaslat->isEnabled());
        EXPECT_FALSE(w->TMROtoFullTaramaBasla->isActive());
        // The scan worked with Kx_1_1_ while the session still holds Kx_7_8_, so the scan's prefix
        // is kept apart from the program's.
        EXPECT_EQ(w->TaramaOnEki(), QStringLiteral("Kx_1_1_"));
        EXPECT_EQ(Oturum().TabloOnEki, QStringLiteral("Kx_7_8_"));
        EXPECT_EQ(ModalRunner::history().count(QStringLiteral("TFSetupLocalM")), 1);
        // The history is global to all showings. Clearing it lets the next case expect a count of
        // 1 again.
        ModalRunner::clearHistory();
    }
}

TEST_F(SetupLocalMTest, FailedStatementsAreCountedLoggedAndToldToTheCaller)
{
    // The space at the end limits the match to the column named exactly Silindi; a longer name
    // beginning with it would not be hit.
    auto w = sqlPenceresi(QStringLiteral("ADD Silindi "));
    // The expected number is taken from the window's own catalogue, not written as a constant, so
    // it follows changes of the schema. Tables without the root mark are left out of the count.
    int silindiSayisi = 0;
    for (const auto& t : w->katalog().tables())
        if (t.root && t.column(QStringLiteral("Silindi")))
            ++silindiSayisi;
    // With a count of zero the comparisons below would hold without any failure having happened.
    ASSERT_GT(silindiSayisi, 0);

    EXPECT_FALSE(tara(*w));
    // One failure per table also shows that the scan goes on after a refused statement; stopping
    // at the first would leave the count at 1.
    EXPECT_EQ(w->report().failed, silindiSayisi);
    EXPECT_EQ(w->report().failures.size(), silindiSayisi);
    const QStringList log = w->MMBilgi->toPlainText().split(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral("ALTER TABLE SirketKarti  ADD Silindi bit default 0 WITH VALUES >> Silindi Hatalı!")));
    // The first number is the length of the recorded list, so it counts the failed statements as
    // well. It is not the number of those that succeeded.
    const QString son = QStringLiteral("Kurulum denetimi tamamlandı: %1 komut çalıştı, %2 komut hatalı.")
                            .arg(komutlar.size())
                            .arg(silindiSayisi);
    EXPECT_EQ(log.last(), son);
    // The panel tells the user where to look; the log file holds the lines.
    EXPECT_TRUE(w->PNLLoadIcerikTXT->toPlainText().contains(
        QStringLiteral("Kurulum denetiminde %1 komut hatalı.").arg(silindiSayisi)));
    // The file has to repeat the closing line and the failed statement, because the window and its
    // text are gone once it is closed.
    QFile dosya(TFSetupLocalM::logDosyasi());
    ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
    const QString icerik = QString::fromUtf8(dosya.readAll());
    EXPECT_TRUE(icerik.contains(son));
    EXPECT_TRUE(icerik.contains(QStringLiteral("SirketKarti  ADD Silindi bit default 0 WITH VALUES >> Silindi Hatalı!")));

    // A scan without failures starts a new count.
    auto temiz = sqlPenceresi();
    // A new window starts with an empty report; failures of the earlier one must not be carried
    // over.
    EXPECT_TRUE(tara(*temiz));
    EXPECT_TRUE(temiz->report().ok());
}

// "Kurulum Ayarlarını Denetle" as the user presses it: the count line stands
// in the panel; a clean scan closes the window, a failed one keeps it open
// with its status log in sight.
TEST_F(SetupLocalMTest, ScanResultIsShownAndAFailureKeepsTheWindowOpen)
{
    const struct {
        const char* what;
        const char* basarisiz;
        bool acikKalir;
    } cases[] = {
        {"clean scan", "", false},
        {"failed statements", "ADD Silindi ", true},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        // A new window and an empty list per case keep the second scan from being judged by the
        // statements of the first.
        komutlar.clear();
        auto w = sqlPenceresi(QString::fromUtf8(tc.basarisiz));
        // Taken inside the script, since after showModal the window is closed in both cases and
        // its state would no longer tell them apart.
        bool acik = false, logGorunur = false;
        QString panel;
        ModalRunner::script(QStringLiteral("TFSetupLocalM"), [&](vn::ui::Form& f) {
            auto& p = static_cast<TFSetupLocalM&>(f);
            EXPECT_FALSE(p.MMBilgi->isVisibleTo(&p)) << "the log is hidden until something fails";
            // The click runs the scan to its end before returning, so visibility can be read in
            // the next line without waiting for events.
            p.BTNTaramaBaslat->click();
            acik = p.isVisible();
            logGorunur = p.MMBilgi->isVisibleTo(&p);
            panel = p.PNLLoadIcerikTXT->toPlainText();
            return static_cast<int>(vn::ui::mrCancel);  // the user closes what stays open
        });
        w->showModal();
        EXPECT_EQ(acik, tc.acikKalir);
        EXPECT_EQ(logGorunur, tc.acikKalir);
        // The numbers come from the report, so the panel has to agree with it whether or not
        // something failed. On a mismatch the last 300 characters of the panel are printed.
        EXPECT_TRUE(panel.contains(QStringLiteral("Kurulum denetimi tamamlandı: %1 komut çalıştı, %2 komut hatalı.")
                                       .arg(w->report().statements)
                                       .arg(w->report().failed)))
            << panel.right(300).toStdString();
        EXPECT_EQ(w->report().ok(), !tc.acikKalir);
    }
}

TEST_F(SetupLocalMTest, TerminalMachineCreatesNoDatabaseButStillBuildsTheTables)
{
    // Must be stored before the scan, which then reports a terminal and leaves the database alone.
    Fonk->fnkAyarAlKaydetAccess(QStringLiteral("AnaMakineyeBaglan"), QStringLiteral("-1"), AIKaydet, false);
    auto w = sqlPenceresi();
    EXPECT_TRUE(tara(*w));
    // Compares the complete list of dialog texts, so a second message would fail the test as well.
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("Terminal Makinede DB oluşturma işlemi yapılamaz.")});
    // Covers both ways of getting a database, creating it and attaching its files; neither may be
    // sent. The tables are still expected below.
    for (const QString& s : komutlar)
        EXPECT_FALSE(s.contains(QLatin1String("DATABASE")) || s.contains(QLatin1String("sp_attach_db"))) << s.toStdString();
    EXPECT_TRUE(komutlar.contains(QStringLiteral("CREATE TABLE SirketKarti (KxmID  integer) ")));
}

TEST_F(SetupLocalMTest, OneScanPerShowingHoweverTheWindowCloses)
{
    const struct {
        const char* what;
        // When false, the script returns without firing the timer. The scan then still has to
        // happen once, after the window has closed.
        bool zamanlayici;  // the timer fires; otherwise the user closes the window first
        int kapanis;
    } cases[] = {
        {"timer", true, vn::ui::mrOk},
        {"closed before the timer", false, vn::ui::mrCancel},
    };
    for (const auto& tc : cases) {
        komutlar.clear();
        auto w = sqlPenceresi();
        int ekranda = 0;
        ModalRunner::script(QStringLiteral("TFSetupLocalM"), [&](vn::ui::Form& f) {
            auto& p = static_cast<TFSetupLocalM&>(f);
            EXPECT_FALSE(p.CbYapilandirmaYapildi);
            EXPECT_EQ(p.PNLLoadBaslikTXT->text(), QStringLiteral("Kurulum Yapılandırması"));
            EXPECT_EQ(p.PNLLoadIcerikTXT->toPlainText(),
                      QStringLiteral("Denetleme Başlatı tıklayarak Kurulum ayarlarının kontrolünü başlatın "));
            // Pressed again while showing: only the timer is armed.
            p.BTNFullDBTarama();
            ekranda = ModalRunner::depth();
            if (tc.zamanlayici)
                p.TMROtoFullTaramaBaslaTimer();
            return tc.kapanis;
        });
        w->BTNFullDBTarama();
        EXPECT_EQ(ekranda, 1) << tc.what;
        EXPECT_TRUE(w->CbYapilandirmaYapildi) << tc.what;
        EXPECT_FALSE(w->TMROtoFullTaramaBasla->isActive()) << tc.what;
        // An exact count: 0 would mean that closing early lost the scan, and 2 that the timer and
        // the closing each ran one.
        EXPECT_EQ(komutlar.count(QStringLiteral("CREATE TABLE SirketKarti (KxmID  integer) ")), 1) << tc.what;
        EXPECT_FALSE(w->isVisible()) << tc.what;
    }
}

TEST_F(SetupLocalMTest, UnreachableServerEndsTheScanWithItsFailuresCounted)
{
    // The connection dialog's live values: a server on which nothing listens.
    TFrmMSSQLConn baglanti;
    // The global points at a dialog on the stack and is set back to null right after the scan,
    // before the checks, so nothing later can reach it through the global.
    FrmMSSQLConn = &baglanti;
    // Host and port are joined by a comma, as SQL Server expects. The local port has no listener,
    // so the attempt is refused without needing a network.
    baglanti.EdtServerName->setEditText(QStringLiteral("127.0.0.1,1"));
    baglanti.EdtDataBaseName->setEditText(QStringLiteral("VNuvestaDB"));
    // Created directly and not through sqlPenceresi, so the window uses its real connection code
    // and the values of the dialog above.
    std::unique_ptr<TFSetupLocalM> w(vn::ui::Form::create<TFSetupLocalM>());
    const bool tamam = tara(*w);
    FrmMSSQLConn = nullptr;

    EXPECT_FALSE(tamam);
    // Database creation on "Master" and the build each failed to connect.
    EXPECT_EQ(w->report().failed, 2);
    // value() gives an empty string when the list is too short, so a missing entry fails the
    // expectation instead of stopping the program.
    EXPECT_TRUE(w->report().failures.value(0).startsWith(QStringLiteral("CREATE DATABASE >> ")));
    EXPECT_TRUE(w->report().failures.value(1).startsWith(QStringLiteral("Bağlantı >> ")));
    const QStringList log = w->MMBilgi->toPlainText().split(u'\n');
    EXPECT_TRUE(log.first().startsWith(QStringLiteral("Hata:")));
    EXPECT_EQ(log.last(), QStringLiteral("Kurulum denetimi tamamlandı: 0 komut çalıştı, 2 komut hatalı."));
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->BTNTaramaBaslat->isEnabled());

    // Without any connection values there is nothing to connect to either.
    Oturum().VeriTabaniTuru = VT_MYSQL;
    // With another server type and an empty server name there are no settings to use. The failure
    // text then has to name the missing settings, not a network error.
    MySQLAyari().EdtServerName.clear();
    std::unique_ptr<TFSetupLocalM> bos(vn::ui::Form::create<TFSetupLocalM>());
    EXPECT_FALSE(tara(*bos));
    EXPECT_EQ(bos->report().failed, 2);
    EXPECT_TRUE(bos->report().failures.value(1).contains(QStringLiteral("Veritabanı bağlantı ayarları bulunamadı.")));
}

TEST_F(SetupLocalMTest, ProgressPanelModes)
{
    auto w = sqlPenceresi();
    // Sets the wait before the panel closes to zero milliseconds, so the LTClose case does not
    // hold up the test.
    w->PNLKapanisBeklemeMs = 0;
    const struct {
        // Each row starts from the panel as the row before left it, so the order matters. LTOpen
        // replaces the content, LTEkle adds a line, and LTClose adds a line and hides the panel.
        // An empty title keeps the old one: the second row still shows the title of the first.
        const char* baslik;
        const char* icerik;
        TLoadTipi tip;
        const char* beklenenBaslik;
        const char* beklenenIcerik;
        bool gorunur;
    } cases[] = {
        {"Başlık", "ilk", LTOpen, "Başlık", "ilk", true},
        {"", "ikinci", LTEkle, "Başlık", "ilk\nikinci", true},
        {"", "baştan", LTOpen, "Başlık", "baştan", true},
        {"Bitti", "son", LTClose, "Bitti", "baştan\nson", false},
        {"", "yine", LTEkle, "Bitti", "baştan\nson\nyine", true},
    };
    for (const auto& tc : cases) {
        w->LoadingPNL(QString::fromUtf8(tc.baslik), QString::fromUtf8(tc.icerik), tc.tip);
        EXPECT_EQ(w->PNLLoadBaslikTXT->text(), QString::fromUtf8(tc.beklenenBaslik)) << tc.icerik;
        EXPECT_EQ(w->PNLLoadIcerikTXT->toPlainText(), QString::fromUtf8(tc.beklenenIcerik)) << tc.icerik;
        // isVisibleTo asks whether the panel would be seen if the window were shown. isVisible
        // would be false throughout, because this window is never opened.
        EXPECT_EQ(w->PNLLoading->isVisibleTo(w.get()), tc.gorunur) << tc.icerik;
    }
}

TEST_F(SetupLocalMTest, LocalFormPanelCloseButtonOnlyHidesThePanel)
{
    std::unique_ptr<TFSetupLocalMAccess> w(vn::ui::Form::create<TFSetupLocalMAccess>());
    EXPECT_TRUE(w->BTNLoadKapat->isVisibleTo(w.get()));
    const QString soru =
        QStringLiteral("Kurulum devam Ediyor. Bu aşamada kurulumu durduramazsınız. Devam etmek istiyor musunuz");
    // No comes first and must leave the panel standing, Yes must hide it. LTOpen at the start of
    // each round brings the panel back, so the rounds do not depend on each other.
    for (const bool evet : {false, true}) {
        w->LoadingPNL(QStringLiteral("Database Yapılandırması"), QStringLiteral("x"), LTOpen);
        // The answer has to be waiting before the button's method runs, as that method asks the
        // question at once.
        evet ? dialogs().answerYes(soru) : dialogs().answerNo(soru);
        w->BTNLoadKapatClick();
        EXPECT_EQ(w->PNLLoading->isVisibleTo(w.get()), !evet);
    }
    // The server form has no such button.
    auto s = sqlPenceresi();
    EXPECT_FALSE(s->BTNLoadKapat->isVisibleTo(s.get()));
}

TEST_F(SetupLocalMTest, SettingsFileIsMadeOnceWithItsTable)
{
    // First start: not even the program folder exists.
    Klasor().ProgramDizini = home() + QStringLiteral("/yeni/");
    const QString yol = Klasor().ProgramDizini + QStringLiteral("VNuvesta.fdb");
    TfrmDBCreateACC w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tamir Bakım"));
    ASSERT_TRUE(w.btnCreateACC()) << w.sonHata().toStdString();
    // Comparing the whole listing also proves that no helper file was left beside the settings
    // file.
    EXPECT_EQ(QDir(Klasor().ProgramDizini).entryList(QDir::Files), QStringList{QStringLiteral("VNuvesta.fdb")});
    // SQLite keeps the text of the CREATE TABLE statement in sqlite_master, so two files can be
    // compared by their definition as plain strings. The connection is closed when the lambda
    // returns; a file that cannot be opened gives an empty string.
    const auto tabloMetni = [](const QString& dosya) {
        vn::db::ConnectionParams p;
        p.path = dosya;
        auto c = vn::db::Connection::open(p);
        return c ? c->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='VNuvestaAyar'")).toString()
                 : QString();
    };
    const QString tablo = tabloMetni(yol);
    // Masks the group and other read bits and expects neither to be set. The owner's own rights
    // are not looked at.
    EXPECT_EQ(QFileInfo(yol).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0)
        << "the settings file is readable by its owner only";
    EXPECT_TRUE(tablo.contains(QStringLiteral("AyarID INTEGER PRIMARY KEY AUTOINCREMENT"))) << tablo.toStdString();
    EXPECT_TRUE(tablo.contains(QStringLiteral("Sifreli Bit NOT NULL DEFAULT 0"))) << tablo.toStdString();

    // The settings store reads and writes it; an existing file is not touched.
    EXPECT_EQ(Fonk->fnkAyarAlKaydetAccess(QStringLiteral("SQLServerName"), QStringLiteral("varsayılan"), AIGeriYukle,
                                          false)
                  .toString(),
              QStringLiteral("varsayılan"));
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes are kept to compare the file before and after a second call. That call must report
    // success and leave the content identical, so stored settings survive a repeated start.
    const QByteArray once = f.readAll();
    f.close();
    EXPECT_TRUE(w.btnCreateACC());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), once);
    f.close();

    // The store repairs a file without the table with the very same table.
    const QString bos = home() + QStringLiteral("/bos.fdb");
    {
        vn::db::ConnectionParams p;
        p.path = bos;
        // Opening alone makes a database without any table. The connection is a temporary and is
        // closed again before the repair opens the file.
        ASSERT_TRUE(vn::db::Connection::open(p));
    }
    ASSERT_TRUE(TAyarDepo::AyarDosyasiHazirla(bos));
    // Exact equality of the two texts: whichever path creates the settings table, its columns and
    // defaults must be the same. A column added in one place has to come from the same definition
    // everywhere.
    EXPECT_EQ(tabloMetni(bos), tablo);
    // And so does the schema build's own call.
    ASSERT_TRUE(SchemaBuild::AyarDosyasiOlustur(home()));
    EXPECT_EQ(tabloMetni(home() + QStringLiteral("/VNuvesta.fdb")), tablo);

    // A program folder that cannot be made: a failure with its reason, no file.
    QFile engel(home() + QStringLiteral("/engel"));
    // An ordinary file takes the name that the folder would need, so the folder cannot be made,
    // whatever rights the user running the test has.
    ASSERT_TRUE(engel.open(QIODevice::WriteOnly));
    engel.close();
    Klasor().ProgramDizini = home() + QStringLiteral("/engel/");
    // The window is the one that succeeded earlier, so its error text has to be set by this call
    // and the result must turn to false.
    EXPECT_FALSE(w.btnCreateACC());
    EXPECT_FALSE(w.sonHata().isEmpty());
}

}  // namespace
