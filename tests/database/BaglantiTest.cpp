// Connection settings: the SQL Server dialog, the terminal settings and the
// MySQL settings, kept in the settings file of a private program folder.
#include "common/KurulumAnahtari.h"
#include "core/AyarDepo.h"
#include "core/ui/CoreServices.h"
#include "core/ui/Fonk.h"
#include "core/Globals.h"
#include "database/FrmMSSQLConn.h"
#include "database/FrmMySQLConn.h"
#include "database/FrmServerClientAyar.h"
#include "platform/ui/ModalRunner.h"
#include "support/PaylasilanDurum.h"
#include "support/DbFixture.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>

namespace {

using vn::ui::ModalRunner;

// What the settings file holds for a name, as stored (scrambled values stay
// scrambled); empty when there is no row.
QString saklanan(const QString& ad)
{
    // Opens the file on a connection of its own, so the tests see what was really written and not
    // what the program holds in memory.
    vn::db::ConnectionParams p;
    p.path = TAyarDepo::AyarDosyaYolu();
    auto c = vn::db::Connection::open(p);
    // A file without the table reads like a missing row. A caller cannot tell either from a value
    // stored empty.
    if (!c || !c->hasTable(QStringLiteral("VNuvestaAyar")))
        return {};
    return c->scalar(QStringLiteral("SELECT DegerTXT FROM VNuvestaAyar WHERE AyarKodu=?"), {ad}).toString();
}

// Counts the stored settings, 0 when there is no table yet. Tests compare it before and after a
// refused save to show that no row was added.
int ayarSayisi()
{
    vn::db::ConnectionParams p;
    p.path = TAyarDepo::AyarDosyaYolu();
    auto c = vn::db::Connection::open(p);
    if (!c || !c->hasTable(QStringLiteral("VNuvestaAyar")))
        return 0;
    return c->scalar(QStringLiteral("SELECT COUNT(*) FROM VNuvestaAyar")).toInt();
}

// Runs the connection windows against a settings file in a private folder. Tests write rows with
// ayar or through a window, then read them back raw with saklanan, so both the stored form and the
// restored form can be checked.
class BaglantiTest : public vn::test::HomeTest {
protected:
    void SetUp() override
    {
        // The base class goes first because home() is used right after it. The folder and the
        // database kind are set before the core services start, so that these start with the
        // test's values.
        HomeTest::SetUp();
        Klasor().ProgramDizini = home() + u'/';
        Oturum().VeriTabaniTuru = VT_ACCESS;
        CoreServices::init(nullptr);
    }
    void TearDown() override
    {
        // Scripts left over from a test that ended early would otherwise answer a window of the
        // next one.
        ModalRunner::clearScripts();
        CoreServices::shutdown();
        vn::test::verifyDialogsUsed();
    }
    vn::test::ScriptedDialogs& dialogs() { return vn::test::dialogs(); }
    // As a member it is made before SetUp changes the globals and destroyed after TearDown, so the
    // shared state it puts back is the one from before the test.
    vn::test::PaylasilanDurum m_durum;
    void ayar(const QString& ad, const QString& deger, bool sifreli = false)
    {
        // Stores one setting directly, without a window. With sifreli set the value goes in
        // scrambled, the form in which the windows keep the user, the password and the database
        // name.
        Fonk->fnkAyarAlKaydetAccess(ad, deger, AIKaydet, sifreli);
    }
};

// A server that refuses at once: nothing listens on port 1.
const QString kKapaliSunucu = QStringLiteral("127.0.0.1,1");

// Covers the text of the connection string without opening a window or a connection, which is why
// it needs no fixture. Each row gives the parts, the full string and the string with the password
// taken out.
TEST(SqlServerBaglantiMetni, StringsAndTheirPasswordlessForm)
{
    const struct {
        const char* sunucu;
        // When empty, the DATABASE keyword is left out altogether.
        const char* vt;
        // When false, Trusted_Connection=Yes takes the place of UID and PWD, and the user name
        // passed in is ignored.
        bool sqlGirisi;
        const char* kullanici;
        const char* sifre;
        const char* metin;
        const char* sifresiz;
    } durumlar[] = {
        {"SRV\\SQLEXPRESS", "VNuvestaDB", false, "sa", "",
         "DRIVER={FreeTDS};SERVER=SRV\\SQLEXPRESS;DATABASE=VNuvestaDB;Trusted_Connection=Yes;TDS_Version=7.4",
         "DRIVER={FreeTDS};SERVER=SRV\\SQLEXPRESS;DATABASE=VNuvestaDB;Trusted_Connection=Yes;TDS_Version=7.4"},
        {"10.0.0.5,1433", "", true, "sa", "gizli",
         "DRIVER={FreeTDS};SERVER=10.0.0.5,1433;UID=sa;PWD=gizli;TDS_Version=7.4",
         "DRIVER={FreeTDS};SERVER=10.0.0.5,1433;UID=sa;TDS_Version=7.4"},
        // Values that would end early or add keywords stay one value.
        {"srv", "Muhasebe;X", true, "ali", "p;w=1",
         "DRIVER={FreeTDS};SERVER=srv;DATABASE={Muhasebe;X};UID=ali;PWD={p;w=1};TDS_Version=7.4",
         "DRIVER={FreeTDS};SERVER=srv;DATABASE={Muhasebe;X};UID=ali;TDS_Version=7.4"},
        {"srv", "db", true, "ali", "x};DATABASE=master;PWD={y",
         "DRIVER={FreeTDS};SERVER=srv;DATABASE=db;UID=ali;PWD={x}};DATABASE=master;PWD={y};TDS_Version=7.4",
         "DRIVER={FreeTDS};SERVER=srv;DATABASE=db;UID=ali;TDS_Version=7.4"},
        {"srv", "db", true, "ali", " a ", "DRIVER={FreeTDS};SERVER=srv;DATABASE=db;UID=ali;PWD={ a };TDS_Version=7.4",
         "DRIVER={FreeTDS};SERVER=srv;DATABASE=db;UID=ali;TDS_Version=7.4"},
    };
    for (const auto& d : durumlar) {
        const QString metin =
            TFrmMSSQLConn::OdbcMetni(QString::fromUtf8(d.sunucu), QString::fromUtf8(d.vt), d.sqlGirisi,
                                     QString::fromUtf8(d.kullanici), QString::fromUtf8(d.sifre));
        // Values with a semicolon, a brace or outer blanks are put in braces, and a closing brace
        // inside is doubled: x};DATABASE=master;PWD={y becomes {x}};DATABASE=master;PWD={y}, one
        // password and no second DATABASE.
        EXPECT_EQ(metin, QString::fromUtf8(d.metin));
        // Works on the finished string, so it must follow the same brace rules. Stopping at the
        // first closing brace or semicolon would leave part of the password p;w=1 in the text.
        EXPECT_EQ(TFrmMSSQLConn::SifresizMetin(metin), QString::fromUtf8(d.sifresiz));
    }
    // The kind does not depend on the text, which is not even a connection string here.
    EXPECT_EQ(TFrmMSSQLConn::BaglantiParametreleri(QStringLiteral("X")).kind, vn::db::Kind::SqlServer);
}

TEST(SqlServerBaglantiMetni, CheckBoxValuesOfTheSettingsStore)
{
    // Blanks around the number are ignored and both 1 and -1 mean checked. Text that is neither a
    // number nor a known word, like "abc", reads as unchecked, as does an empty value.
    const struct {
        const char* deger;
        bool durum;
    } durumlar[] = {{"-1", true}, {"0", false}, {"1", true}, {"", false}, {"True", true}, {"abc", false}, {" -1 ", true}};
    for (const auto& d : durumlar)
        EXPECT_EQ(AyarMantiksal(QString::fromLatin1(d.deger)), d.durum) << d.deger;
    // Written in one form only, though several are read; both forms written here are among those
    // read back above.
    EXPECT_EQ(AyarMantiksalMetin(true), QStringLiteral("-1"));
    EXPECT_EQ(AyarMantiksalMetin(false), QStringLiteral("0"));
}

// Saved settings come back in a fresh dialog: names scrambled where the
// store says so, the choice of login as it was saved (the control panel
// reads and writes the same key).
TEST_F(BaglantiTest, SqlServerSettingsSavedAndRestored)
{
    // Each row is saved in one window and restored in another. The choice of login is varied apart
    // from the password, so that neither can be derived from the other.
    const struct {
        const char* kullanici;
        const char* sifre;
        bool internet;
        bool sqlGirisi;
    } durumlar[] = {
        {"sa", "", false, false},
        {"sa", "", false, true},  // a login without a password stays one
        {"sa", "Gizli.1", true, true},
        {"sa", "Gizli.1", false, false},  // integrated security whatever the stored login
        {"", "Gizli.2", false, true},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(std::string(d.kullanici) + "/" + d.sifre + (d.sqlGirisi ? " login" : " integrated"));
        {
            // Lives in its own block, so the saving window is gone before the restoring one is
            // made.
            TFrmMSSQLConn w;
            w.EdtServerName->setEditText(kKapaliSunucu);
            w.EdtDataBaseName->setEditText(QStringLiteral("VNuvestaDB"));
            (d.sqlGirisi ? w.rbLoginInfo : w.rbTrustedConnection)->setChecked(true);
            w.EdtUserID->setText(QString::fromLatin1(d.kullanici));
            w.EdtPassword->setText(QString::fromLatin1(d.sifre));
            w.CBInternetSQLAcik->setChecked(d.internet);
            // Emptied in every round, because the whole list of messages is compared after the
            // save.
            dialogs().reset();
            w.BTNKaydetConnStrClick();
            EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("Bağlantı Yapılandırması başarıyla kaydedildi.")});
        }
        // The server name is stored as typed; the user, the password and the database name below
        // have to be unscrambled with the program's key first.
        EXPECT_EQ(saklanan(QStringLiteral("SQLServerName")), kKapaliSunucu);
        EXPECT_EQ(YerelCoz(saklanan(QStringLiteral("SQLUserID")), ProgramBilgi().SifrelemeAnahtari).deger, QString::fromLatin1(d.kullanici));
        EXPECT_EQ(YerelCoz(saklanan(QStringLiteral("SQLPassword")), ProgramBilgi().SifrelemeAnahtari).deger, QString::fromLatin1(d.sifre));
        EXPECT_EQ(YerelCoz(saklanan(QStringLiteral("SQLDataBaseName")), ProgramBilgi().SifrelemeAnahtari).deger, QStringLiteral("VNuvestaDB"));
        // Reading back correctly would not show on its own that the name was scrambled, so the
        // stored text must also differ from the typed one.
        EXPECT_NE(saklanan(QStringLiteral("SQLDataBaseName")), QStringLiteral("VNuvestaDB"));
        if (*d.sifre) {
            EXPECT_NE(saklanan(QStringLiteral("SQLPassword")), QString::fromLatin1(d.sifre));
        }
        // Check boxes are stored as "-1" and "0", the form AyarMantiksalMetin writes.
        EXPECT_EQ(saklanan(QStringLiteral("SQLCBInternetSQLAcik")), d.internet ? QStringLiteral("-1") : QStringLiteral("0"));
        EXPECT_EQ(saklanan(QStringLiteral("SQLCBSifreliGirisAcik")), d.sqlGirisi ? QStringLiteral("-1") : QStringLiteral("0"));

        // The settings are also held in this shared object. Without the reset the second window
        // could show values left in memory and the test would not prove that the file was read.
        MSSQLAyari() = TMSSQLAyarlari{};  // a new run starts from the design values
        TFrmMSSQLConn w;
        // Fills the window from the stored settings and returns the connection string built from
        // them, so one call lets both be checked.
        const QString metin = w.MSSQLBagla(QString());
        EXPECT_EQ(w.rbLoginInfo->isChecked(), d.sqlGirisi);
        EXPECT_EQ(w.CBInternetSQLAcik->isChecked(), d.internet);
        EXPECT_EQ(w.EdtServerName->currentText(), kKapaliSunucu);
        // The server cannot be reached: the list holds the saved name only.
        EXPECT_EQ(w.EdtDataBaseName->count(), 1);
        EXPECT_EQ(w.EdtDataBaseName->currentText(), QStringLiteral("VNuvestaDB"));
        // The string names master although the saved database is VNuvestaDB; the saved name is
        // only shown in the window's list.
        EXPECT_TRUE(metin.contains(QStringLiteral(";DATABASE=master;"))) << metin.toStdString();
        // Exactly one login form fits each row: integrated security when sqlGirisi is false, user
        // and password otherwise.
        EXPECT_EQ(metin.contains(QStringLiteral("Trusted_Connection=Yes")), !d.sqlGirisi) << metin.toStdString();
        // The server-only string uses the same login.
        EXPECT_EQ(w.SQLConnSelf(kKapaliSunucu).contains(QStringLiteral("Trusted_Connection=Yes")), !d.sqlGirisi);
        // SQLConnSelf names no database at all, unlike the string from MSSQLBagla.
        EXPECT_FALSE(w.SQLConnSelf(kKapaliSunucu).contains(QStringLiteral("DATABASE=")));
    }
}

// A settings file of an older program has no login key: the login is
// chosen when user and password are both stored, and the key is then kept.
TEST_F(BaglantiTest, SqlServerSettingsWithoutTheLoginKey)
{
    // Only the first row has both parts. "sa" without a password and a password without a user
    // both fall back to integrated security.
    const struct {
        const char* kullanici;
        const char* sifre;
        bool sqlGirisi;
    } durumlar[] = {{"sa", "Gizli.1", true}, {"sa", "", false}, {"", "Gizli.1", false}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(std::string(d.kullanici) + "/" + d.sifre);
        // The round before has stored the login key, so the file is removed to start again without
        // it.
        QFile::remove(TAyarDepo::AyarDosyaYolu());
        // The rows are written directly because saving through the window would also store the
        // login key that has to be absent.
        ayar(QStringLiteral("SQLServerName"), kKapaliSunucu);
        ayar(QStringLiteral("SQLUserID"), QString::fromLatin1(d.kullanici), true);
        ayar(QStringLiteral("SQLPassword"), QString::fromLatin1(d.sifre), true);
        ayar(QStringLiteral("SQLDataBaseName"), QStringLiteral("VNuvestaDB"), true);
        MSSQLAyari() = TMSSQLAyarlari{};
        TFrmMSSQLConn w;
        // Reading is enough to fill in the missing key; no save button is pressed before the
        // stored value is checked below.
        w.MSSQLBagla(QString());
        EXPECT_EQ(w.rbLoginInfo->isChecked(), d.sqlGirisi);
        EXPECT_EQ(saklanan(QStringLiteral("SQLCBSifreliGirisAcik")), d.sqlGirisi ? QStringLiteral("-1") : QStringLiteral("0"));
    }
}

TEST_F(BaglantiTest, SqlServerSaveNeedsADatabaseAndEndsTheTerminalSetting)
{
    // The only row in the file, so the count of 1 further down shows that the refused save wrote
    // nothing, not even the server name.
    ayar(QStringLiteral("AnaMakineyeBaglan"), QStringLiteral("-1"));
    TFrmMSSQLConn w;
    w.EdtServerName->setEditText(QStringLiteral("srv"));
    w.EdtDataBaseName->setEditText(QString());
    w.BTNKaydetConnStrClick();
    // Without a database name the save stops silently, with no message.
    EXPECT_EQ(dialogs().count(), 0);
    EXPECT_EQ(ayarSayisi(), 1);
    EXPECT_EQ(saklanan(QStringLiteral("AnaMakineyeBaglan")), QStringLiteral("-1"));

    w.EdtDataBaseName->setEditText(QStringLiteral("VNuvestaDB"));
    w.BTNKaydetConnStrClick();
    EXPECT_EQ(dialogs().count(), 1);
    // A successful save turns the terminal connection off: the "-1" stored at the start is now
    // "0".
    EXPECT_EQ(saklanan(QStringLiteral("AnaMakineyeBaglan")), QStringLiteral("0"));
}

// A password (or another scrambled value) with a character the scrambler
// cannot keep would never read back: both windows say which characters, save
// nothing and stay open; the saved settings are those of before.
TEST_F(BaglantiTest, ValuesTheScramblerCannotKeepAreRefusedWhereTyped)
{
    {
        // Saves a good password first, so there is something a refused save could damage. Its
        // Turkish letter is one the scrambler keeps, which shows that not every letter outside
        // ASCII is refused.
        TFrmMSSQLConn w;
        w.EdtServerName->setEditText(kKapaliSunucu);
        w.EdtDataBaseName->setEditText(QStringLiteral("VNuvestaDB"));
        w.rbLoginInfo->setChecked(true);
        w.EdtPassword->setText(QStringLiteral("Eski.Şifre"));
        // Returns true only when the settings were saved. The test stops otherwise, as there would
        // be no old value to compare with.
        ASSERT_TRUE(w.BTNKaydetConnStrClick());
    }
    TFrmMySQLConn my;
    my.EdtPassword->setText(QStringLiteral("Eski.Şifre"));
    ASSERT_TRUE(my.BTNKaydetConnStrClick());
    // Kept in the stored, scrambled form and compared as it is, so a refused save has to leave the
    // very same text in the file.
    const QString eski = saklanan(QStringLiteral("SQLPassword"));
    const QString eskiMy = saklanan(QStringLiteral("MySQLPassword"));
    // Catches a save that stores some of its rows before it reaches the refused value.
    const int sayi = ayarSayisi();

    // The message lists just the characters that cannot be kept: for "emoji💡ve€" it names 💡 but
    // not €. Each field has its own wording, so the user knows where to look. The MySQL row's vt
    // is not typed into its window.
    const struct {
        const char* pencere;
        const char* kullanici;
        const char* sifre;
        const char* vt;
        const char* mesaj;
    } durumlar[] = {
        {"msSQL", "sa", "Yeni ✓ Şifre", "VNuvestaDB", "Şifrede kullanılamayan karakter var: ✓"},
        {"msSQL", "sa", "emoji💡ve€", "VNuvestaDB", "Şifrede kullanılamayan karakter var: 💡"},
        {"msSQL", "kullanıcı✓", "Yeni", "VNuvestaDB", "Kullanıcı adında kullanılamayan karakter var: ✓"},
        {"msSQL", "sa", "Yeni", "Veri→Tabanı", "Veri tabanı adında kullanılamayan karakter var: →"},
        {"mySQL", "root", "Yeni ✓ Şifre", "vnuvestaDB", "Şifrede kullanılamayan karakter var: ✓"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.mesaj);
        dialogs().reset();
        bool acik = true;
        // The user types into the shown window, then presses "Tamam".
        if (QByteArray(d.pencere) == "msSQL") {
            TFrmMSSQLConn w;
            // The script is tied to the window by its class name and has to be registered before
            // showModal, which returns only after the script has ended the window.
            ModalRunner::script(QStringLiteral("TFrmMSSQLConn"), [&](vn::ui::Form& f) {
                auto& p = static_cast<TFrmMSSQLConn&>(f);
                p.EdtUserID->setText(QString::fromUtf8(d.kullanici));
                p.EdtPassword->setText(QString::fromUtf8(d.sifre));
                p.EdtDataBaseName->setEditText(QString::fromUtf8(d.vt));
                p.BTNTamamClick();
                // Read right after the button: a successful save would have closed the window, a
                // refused one leaves it open for correction.
                acik = f.isVisible();
                // Closes the window without another attempt to save.
                return static_cast<int>(vn::ui::mrCancel);
            });
            w.showModal();
        } else {
            TFrmMySQLConn w;
            // The same steps for the MySQL window, which has its own class name and its own save.
            ModalRunner::script(QStringLiteral("TFrmMySQLConn"), [&](vn::ui::Form& f) {
                auto& p = static_cast<TFrmMySQLConn&>(f);
                p.EdtUserID->setText(QString::fromUtf8(d.kullanici));
                p.EdtPassword->setText(QString::fromUtf8(d.sifre));
                p.BTNTamamClick();
                acik = f.isVisible();
                return static_cast<int>(vn::ui::mrCancel);
            });
            w.showModal();
        }
        EXPECT_TRUE(acik);
        // Exactly one message: a refusal must not be followed by the one that reports success.
        EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8(d.mesaj)});
        EXPECT_EQ(saklanan(QStringLiteral("SQLPassword")), eski);
        // Both passwords are checked in every round, so neither window may touch the settings of
        // the other.
        EXPECT_EQ(saklanan(QStringLiteral("MySQLPassword")), eskiMy);
        EXPECT_EQ(ayarSayisi(), sayi);
    }
    // Shows that the value compared above is the readable old password and not something already
    // damaged at the first save.
    EXPECT_EQ(YerelCoz(eski, ProgramBilgi().SifrelemeAnahtari).deger, QStringLiteral("Eski.Şifre"));
}

TEST_F(BaglantiTest, SqlServerUnreachable)
{
    TFrmMSSQLConn w;
    // The name that takes the place of the server's own list when the server cannot be asked.
    w.SonDataBaseAdi = QStringLiteral("Son");
    QStringList liste{QStringLiteral("önceki")};
    QElapsedTimer t;
    t.start();
    w.DatabasesOnServer(liste, kKapaliSunucu);
    // The remembered name is added after what the caller's list already held; nothing is removed
    // from it.
    EXPECT_EQ(liste, (QStringList{QStringLiteral("önceki"), QStringLiteral("Son")}));
    // The port refuses at once, so the call must come back within 8 seconds and not wait out a
    // long timeout with the window blocked.
    EXPECT_LT(t.elapsed(), 8000);

    // "DBListele": the list for the typed server; an empty server does nothing.
    w.EdtServerName->setEditText(QString());
    // A marker entry: if the button cleared the list before looking at the server name, it would
    // be gone.
    w.EdtDataBaseName->addItem(QStringLiteral("kalsin"));
    w.BTNDBListeleClick();
    EXPECT_EQ(w.EdtDataBaseName->count(), 1);
    w.EdtServerName->setEditText(kKapaliSunucu);
    w.BTNDBListeleClick();
    // Still one entry, but another one: with a server typed in, the list is filled anew, so
    // "kalsin" has given way to the remembered name.
    EXPECT_EQ(w.EdtDataBaseName->count(), 1);
    EXPECT_EQ(w.EdtDataBaseName->currentText(), QStringLiteral("Son"));

    // The test uses the saved settings; it fails here.
    ayar(QStringLiteral("SQLServerName"), kKapaliSunucu);
    w.BTNBaglantiTestiClick();
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("Bağlantı Başarısız..")});
}

// The terminal tab is never shown while the kind is SQL Server; the settings
// are stored as "-1"/"0" and a path.
TEST_F(BaglantiTest, TerminalSettings)
{
    // The two kinds take the same path and differ only in whether the tab shows, so the hidden tab
    // is tied to the kind.
    for (int tur : {VT_MSSQL, VT_ACCESS}) {
        Oturum().VeriTabaniTuru = tur;
        TFrmServerClientAyar w;
        bool gorunur = true;
        ModalRunner::script(QStringLiteral("TFrmServerClientAyar"), [&](vn::ui::Form& f) {
            auto& a = static_cast<TFrmServerClientAyar&>(f);
            // Has to be read inside the script, while the window is showing; afterwards the answer
            // is different.
            gorunur = a.Sayfalar->isTabVisible(a.Sayfalar->indexOf(a.TBClientAyar));
            return static_cast<int>(vn::ui::mrCancel);
        });
        w.showModal();
        EXPECT_EQ(gorunur, tur != VT_MSSQL);
        // Once the window has closed, the tab is visible for both kinds, so the hiding lasts only
        // as long as the window is shown.
        EXPECT_TRUE(w.Sayfalar->isTabVisible(w.Sayfalar->indexOf(w.TBClientAyar)));
    }

    const QString yol = QStringLiteral("/mnt/anamakine/Veri/VNuvestaDB.data");
    {
        TFrmServerClientAyar w;
        // With nothing stored yet, loading also writes the defaults, which is why a "0" can be
        // read from the file before any save.
        w.btnAyarGeriYukleServerCClick();
        EXPECT_EQ(saklanan(QStringLiteral("AnaMakineyeBaglan")), QStringLiteral("0"));
        EXPECT_EQ(w.edtDBYoluServer->text(), QStringLiteral("\\\\Local\\Velkora\\Nuvesta"));
        // Stands in for the file dialog. An empty path means cancelled and must leave the path in
        // the field alone.
        w.dosyaSec = [] { return QString(); };  // cancelled
        w.BTNYolSecClick();
        EXPECT_EQ(w.edtDBYoluServer->text(), QStringLiteral("\\\\Local\\Velkora\\Nuvesta"));
        w.dosyaSec = [yol] { return yol; };
        w.BTNYolSecClick();
        EXPECT_EQ(w.edtDBYoluServer->text(), yol);
        w.CBAnaMakineyeBaglan->setChecked(true);
        // Nothing before this stores the new path; choosing a file only changes the field.
        w.BTNKaydetClick();
    }
    EXPECT_EQ(saklanan(QStringLiteral("AnaMakineyeBaglan")), QStringLiteral("-1"));
    EXPECT_EQ(saklanan(QStringLiteral("AccessServerYolu")), yol);
    TFrmServerClientAyar w;
    // A new window with the design values, so the checks below can only pass with what was read
    // from the file.
    w.btnAyarGeriYukleServerCClick();
    EXPECT_TRUE(w.CBAnaMakineyeBaglan->isChecked());
    EXPECT_EQ(w.edtDBYoluServer->text(), yol);
}

TEST_F(BaglantiTest, MySqlSettingsSavedAndRestored)
{
    {
        TFrmMySQLConn w;
        // Nothing is stored yet, so these are the default settings, returned as parameters and not
        // as a connection string.
        const vn::db::ConnectionParams p = w.MySQLBagla();
        EXPECT_EQ(p.kind, vn::db::Kind::MySql);
        EXPECT_EQ(p.host, QStringLiteral("localhost"));
        EXPECT_EQ(p.port, 3306);
        EXPECT_EQ(p.database, QStringLiteral("vnuvestaDB"));
        EXPECT_EQ(p.user, QStringLiteral("root"));
        EXPECT_EQ(p.password, QString());
        // Reading created the settings with their defaults.
        EXPECT_EQ(saklanan(QStringLiteral("MySQLPort")), QStringLiteral("3306"));

        // Bad input is refused and nothing changes.
        const struct {
            // The first row has no server; in the second the database name is a single blank,
            // which counts as empty.
            const char* sunucu;
            const char* vt;
            const char* mesaj;
        } hatalar[] = {{"", "x", "Sunucu adı boş olamaz."}, {"h", " ", "Veri tabanı adı boş olamaz."}};
        for (const auto& h : hatalar) {
            w.EdtServerName->setText(QString::fromLatin1(h.sunucu));
            w.EdtDataBaseName->setText(QString::fromLatin1(h.vt));
            dialogs().reset();
            w.BTNTamamClick();
            EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8(h.mesaj)});
            // In the second row the server "h" is acceptable by itself, yet localhost stays
            // stored: the fields are checked before the first one is written.
            EXPECT_EQ(saklanan(QStringLiteral("MySQLServerName")), QStringLiteral("localhost"));
        }

        w.EdtServerName->setText(QStringLiteral("db.ofis"));
        w.EdtPort->setValue(3307);
        w.EdtDataBaseName->setText(QStringLiteral("muhasebe"));
        w.EdtUserID->setText(QStringLiteral("vn"));
        // Holds a semicolon and a letter outside ASCII, two things that could break a password
        // when it is stored or put into a connection text.
        w.EdtPassword->setText(QStringLiteral("Çok;Gizli"));
        dialogs().reset();
        EXPECT_TRUE(w.BTNKaydetConnStrClick());
        EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("Bağlantı Yapılandırması başarıyla kaydedildi.")});
    }
    // The stored text must differ from the typed one, and the next line shows that it still leads
    // back to it.
    EXPECT_NE(saklanan(QStringLiteral("MySQLPassword")), QStringLiteral("Çok;Gizli"));
    EXPECT_EQ(YerelCoz(saklanan(QStringLiteral("MySQLPassword")), ProgramBilgi().SifrelemeAnahtari).deger, QStringLiteral("Çok;Gizli"));

    TFrmMySQLConn w;
    const vn::db::ConnectionParams p = w.MySQLBagla();
    EXPECT_EQ(p.host, QStringLiteral("db.ofis"));
    EXPECT_EQ(p.port, 3307);
    EXPECT_EQ(p.database, QStringLiteral("muhasebe"));
    EXPECT_EQ(p.user, QStringLiteral("vn"));
    EXPECT_EQ(p.password, QStringLiteral("Çok;Gizli"));
    // The description meant for display must not hold the password; looking for a part of it also
    // finds one that was cut at the semicolon.
    EXPECT_FALSE(TFrmMySQLConn::BaglantiTanimi(p).contains(QStringLiteral("Gizli")));

    // A port that is no number falls back to the default.
    ayar(QStringLiteral("MySQLPort"), QStringLiteral("abc"));
    // The port stored before was 3307, so 3306 shows that the default is used and not the last
    // good value.
    EXPECT_EQ(w.MySQLBagla().port, 3306);
}

// The connection test against the test server: success shows the
// connection without its password, a wrong password fails.
TEST_F(BaglantiTest, MySqlConnectionTest)
{
    // Without a server the test is skipped on a developer's machine but fails when CI is "true",
    // so a build there cannot pass without having tried the connection.
    if (!vn::test::mariadbConfigured()) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << "MariaDB is not configured (VN_MARIADB_HOST) but CI=true";
        GTEST_SKIP() << "no MariaDB server configured; run through ./vn test";
    }
    const vn::db::ConnectionParams sunucu = vn::test::mariadbServerParams();
    const struct {
        bool dogruSifre;
        const char* mesaj;
    } durumlar[] = {{true, "Bağlantı Başarılı! \r"}, {false, "Bağlantı Başarısız.."}};
    // The two rounds differ in the password alone, so the failure in the second has no other
    // cause.
    for (const auto& d : durumlar) {
        // Written to the file and not typed into the window, because the test button works with
        // the stored settings.
        ayar(QStringLiteral("MySQLServerName"), sunucu.host);
        ayar(QStringLiteral("MySQLPort"), QString::number(sunucu.port));
        // The server's own system database, so no database has to be made for the test.
        ayar(QStringLiteral("MySQLDataBaseName"), QStringLiteral("mysql"));
        ayar(QStringLiteral("MySQLUserID"), sunucu.user);
        // An added letter makes the password wrong whatever the real one is, even if that is
        // empty.
        ayar(QStringLiteral("MySQLPassword"), d.dogruSifre ? sunucu.password : sunucu.password + QStringLiteral("x"),
             true);
        TFrmMySQLConn w;
        dialogs().reset();
        w.BTNBaglantiTestiClick();
        ASSERT_EQ(dialogs().count(), 1);
        // Only the beginning is compared, as the success message goes on with the description of
        // the connection.
        EXPECT_TRUE(dialogs().last().text.startsWith(QString::fromUtf8(d.mesaj))) << dialogs().last().text.toStdString();
        if (d.dogruSifre) {
            EXPECT_TRUE(dialogs().last().text.contains(QStringLiteral("DATABASE=mysql")));
            // Every text contains an empty string, so with an empty password the check below would
            // fail without reason.
            if (!sunucu.password.isEmpty()) {
                EXPECT_FALSE(dialogs().last().text.contains(sunucu.password));
            }
        }
    }
}

}  // namespace
