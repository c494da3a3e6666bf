// The control panel's database window: the connection settings in the
// settings file, the Yönetici code, DBAyar.ini, the SQL Server texts and
// the schema builds.
#include "common/AyarDeposu.h"
#include "common/DBAyar.h"
#include "common/KurulumAyar.h"
#include "common/KurulumAnahtari.h"
#include "common/SchemaCatalog.h"
#include "common/SifreHash.h"
#include "controlpanel/DBIslem.h"
#include "controlpanel/FonkCtrlPanel.h"
#include "platform/sys/LineListFile.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/PageControl.h"
#include "support/DbFixture.h"
#include "support/SchemaReference.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using KontrolPanel::TFrmDBIslem;
using vn::ui::ModalRunner;

// A server that refuses at once: nothing listens on port 1.
const QString kKapaliSunucu = QStringLiteral("127.0.0.1,1");

// One settings row as the file holds it, before any unscrambling, so a test can check both the
// text and the flag stored beside it.
struct Satir {
    QString deger;  // as stored
    // When true, deger is scrambled and has to go through YerelCoz with anahtar() before it can be
    // compared with plain text.
    bool sifreli = false;
};

// Fixture for the window tests. It reads and writes the settings file directly, past the window,
// so a test can seed values before opening it and look at the stored rows afterwards.
class DBIslemTest : public vn::test::HomeTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so the installation settings are reloaded only once its
        // setup is done and not carried over from an earlier test.
        HomeTest::SetUp();
        KurulumAyar::yenidenYukle();
    }
    void TearDown() override
    {
        ModalRunner::clearScripts();
        vn::test::verifyDialogsUsed();
        // One test moves the current folder to the home folder; going back keeps later tests in
        // the same process from starting there.
        QDir::setCurrent(m_eskiKlasor);
    }
    vn::test::ScriptedDialogs& dialogs() { return vn::test::dialogs(); }
    // Asked for anew on each call and not kept, because kurulumDosyasi reloads the settings in the
    // middle of a test.
    static quint16 anahtar() { return KurulumAyar::ortak().sifrelemeAnahtari(); }

    std::unique_ptr<TFrmDBIslem> pencere()
    {
        return std::unique_ptr<TFrmDBIslem>(vn::ui::Form::create<TFrmDBIslem>());
    }
    // Every row of the settings file, as stored.
    std::map<QString, Satir> ayarlar() const
    {
        // The map stays empty both when the file cannot be opened and when the table is absent, so
        // a test that relies on rows should check the size first. The connection is local and
        // closes on return.
        std::map<QString, Satir> m;
        vn::db::ConnectionParams p;
        p.path = KontrolPanel::AyarDosyaYolu();
        auto c = vn::db::Connection::open(p);
        if (!c || !c->hasTable(QStringLiteral("VNuvestaAyar")))
            return m;
        QSqlQuery q = c->query(QStringLiteral("SELECT AyarKodu, DegerTXT, Sifreli FROM VNuvestaAyar"));
        // Keyed by AyarKodu: two rows with the same code would collapse into one entry, the later
        // one winning, so size() counts distinct codes and not rows.
        while (q.next())
            m[q.value(0).toString()] = {q.value(1).toString(), q.value(2).toBool()};
        return m;
    }
    void kaydet(const QString& ad, const QString& deger, bool sifreli)
    {
        // ASSERT_TRUE leaves only this helper. A failed save marks the test as failed, but the
        // caller still runs on.
        ASSERT_TRUE(AyarDeposu::DosyaAyari(KontrolPanel::AyarDosyaYolu(), ad, deger, AIKaydet, sifreli, anahtar()).tamam());
    }
    void kurulumDosyasi(const QByteArray& satirlar)
    {
        // WriteOnly truncates, so each call replaces the whole installation file; keys from an
        // earlier call do not survive.
        QFile f(home() + QStringLiteral("/VNuvestaKurulum.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The section header is added here, so callers pass just the key lines, each with its own
        // line end and in UTF-8.
        f.write("[Kurulum]\n" + satirlar);
        // Closed before the reload, so that the buffered bytes are on disk when the settings are
        // read again.
        f.close();
        KurulumAyar::yenidenYukle();
    }
    // Taken when the fixture object is built, before SetUp and the test body, so it is the folder
    // from before any change.
    QString m_eskiKlasor = QDir::currentPath();
};

// ---------------------------------------------------------------- texts

TEST(KontrolPanelMetinleri, ConnectionStringsAndTheirPasswordlessForm)
{
    const struct {
        const char* sunucu;
        const char* vt;
        const char* kullanici;
        const char* sifre;
        // Chooses the login part. With false the text carries Trusted_Connection=Yes and drops the
        // user and password even though the first row passes "sa" and "gizli"; with true it
        // carries UID and PWD.
        bool sqlGirisi;
        // Adds no keyword to the expected text: the second row has it on and the third has it off,
        // and both follow the same pattern.
        bool internet;
        const char* metin;
        // The same text with only the PWD part cut out. Under integrated security there is none,
        // so the first row expects the text unchanged.
        const char* sifresiz;
    } durumlar[] = {
        {"SRV\\SQLVelkora", "SqlDBVelkora", "sa", "gizli", false, false,
         "DRIVER={FreeTDS};SERVER=SRV\\SQLVelkora;DATABASE=SqlDBVelkora;Trusted_Connection=Yes;TDS_Version=7.4",
         "DRIVER={FreeTDS};SERVER=SRV\\SQLVelkora;DATABASE=SqlDBVelkora;Trusted_Connection=Yes;TDS_Version=7.4"},
        {"SRV\\SQLVelkora", "master", "sa", "gizli", true, true,
         "DRIVER={FreeTDS};SERVER=SRV\\SQLVelkora;DATABASE=master;UID=sa;PWD=gizli;TDS_Version=7.4",
         "DRIVER={FreeTDS};SERVER=SRV\\SQLVelkora;DATABASE=master;UID=sa;TDS_Version=7.4"},
        // A password with ";" and "}" stays one value and adds no keyword.
        {"srv", "db", "ali", "a;b}c", true, false,
         "DRIVER={FreeTDS};SERVER=srv;DATABASE=db;UID=ali;PWD={a;b}}c};TDS_Version=7.4",
         "DRIVER={FreeTDS};SERVER=srv;DATABASE=db;UID=ali;TDS_Version=7.4"},
        {"srv", "db", "ali", "x};DATABASE=master", true, false,
         "DRIVER={FreeTDS};SERVER=srv;DATABASE=db;UID=ali;PWD={x}};DATABASE=master};TDS_Version=7.4",
         "DRIVER={FreeTDS};SERVER=srv;DATABASE=db;UID=ali;TDS_Version=7.4"},
    };
    for (const auto& d : durumlar) {
        const QString metin = TFrmDBIslem::ConnSQLStrTXT(QString::fromUtf8(d.sunucu), QString::fromUtf8(d.vt),
                                                         QString::fromUtf8(d.kullanici), QString::fromUtf8(d.sifre),
                                                         d.sqlGirisi, d.internet);
        EXPECT_EQ(metin, QString::fromUtf8(d.metin));
        // The cut has to respect the braces. In the last row the password part is
        // PWD={x}};DATABASE=master}, where "}}" is one literal brace; stopping at the first ";" or
        // "}" would leave the rest of the password in the text.
        EXPECT_EQ(OdbcBaglanti::SifresizMetin(metin), QString::fromUtf8(d.sifresiz));
    }
}

TEST(KontrolPanelMetinleri, RewriteOfTheProgramsOwnTexts)
{
    // Access-style SQL on the left, SQL Server style on the right. The DateAdd unit needs its own
    // rule: "d" becomes the bare word day, while the general change of double to single quotes, as
    // with "x", would make it the string 'd'.
    const struct {
        const char* girdi;
        const char* cikti;
    } durumlar[] = {
        {"Select DateAdd(\"d\", 1, Tarih) From T Where Silindi=False", "Select DateAdd(day, 1, Tarih) From T Where Silindi=0"},
        {"Where A=True And B=\"x\"", "Where A=1 And B='x'"},
        // Case counts: only the exact words are replaced.
        {"Where A=false And B=TRUE", "Where A=false And B=TRUE"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(TFrmDBIslem::SQLMetinMsSQL(QString::fromUtf8(d.girdi)), QString::fromUtf8(d.cikti)) << d.girdi;
    // The file-information query binds the names it looks for.
    EXPECT_EQ(TFrmDBIslem::DosyaBilgisiSQL(),
              QStringLiteral("SELECT d.name AS Name, (SELECT TOP 1 f.physical_name FROM sys.master_files f WHERE "
                             "f.database_id = d.database_id AND f.name = ?) AS FileDirDB, (SELECT TOP 1 f.physical_name "
                             "FROM sys.master_files f WHERE f.database_id = d.database_id AND f.name = ?) AS FileDirLOG "
                             "FROM sys.databases d WHERE d.name = ?"));
}

// ---------------------------------------------------------------- connection settings

TEST_F(DBIslemTest, NewSettingsFileGetsTheSixKeysWithTheDesignDefaults)
{
    // Opening the window is what writes the settings file; the rows are read below without a
    // button having been pressed.
    auto w = pencere();
    const QString sunucu = QSysInfo::machineHostName() + QStringLiteral("\\SQLVelkora");
    EXPECT_EQ(w->EdtServerName->count(), 1);
    EXPECT_EQ(w->EdtServerName->currentText(), sunucu);
    EXPECT_EQ(w->EdtPassword->echoMode(), QLineEdit::Password);
    const std::map<QString, Satir> a = ayarlar();
    ASSERT_EQ(a.size(), 6u);
    const struct {
        const char* ad;
        // The expected value in plain text, also for the scrambled rows.
        QString deger;
        bool sifreli;
    } beklenen[] = {
        {"SQLServerName", sunucu, false},
        {"SQLUserID", QStringLiteral("sa"), true},
        {"SQLPassword", KurulumAyar::ortak().sqlVarsayilanSifre(), true},
        {"SQLDataBaseName", QStringLiteral("SqlDBVelkora"), true},
        {"SQLCBSifreliGirisAcik", QStringLiteral("-1"), false},
        {"SQLCBInternetSQLAcik", QStringLiteral("0"), false},
    };
    for (const auto& b : beklenen) {
        SCOPED_TRACE(b.ad);
        // Stops here when the key is absent, since at() on the next line would throw instead of
        // reporting which key is missing.
        ASSERT_EQ(a.count(QString::fromLatin1(b.ad)), 1u);
        const Satir& s = a.at(QString::fromLatin1(b.ad));
        EXPECT_EQ(s.sifreli, b.sifreli);
        // Scrambled rows are decoded before the comparison and the others are compared as stored,
        // so a row scrambled by mistake shows up as a wrong value too.
        EXPECT_EQ(b.sifreli ? YerelCoz(s.deger, anahtar()).deger : s.deger, b.deger);
    }
    // Opening the window also leaves these two folders in place, and it does so without a dialog.
    EXPECT_TRUE(QDir(KontrolPanel::KurulumDizini()).exists());
    EXPECT_TRUE(QDir(KontrolPanel::SQLVeriDizini()).exists());
    EXPECT_EQ(dialogs().count(), 0);
}

TEST_F(DBIslemTest, SavedSettingsComeBackAndResetSavesNothing)
{
    // The rows are written before the window exists, because it reads them while it is being
    // created.
    kaydet(QStringLiteral("SQLServerName"), QStringLiteral("muhasebe\\SQL2"), false);
    kaydet(QStringLiteral("SQLUserID"), QStringLiteral("kullanıcı"), true);
    kaydet(QStringLiteral("SQLPassword"), QStringLiteral("Şifre;1}"), true);
    kaydet(QStringLiteral("SQLDataBaseName"), QStringLiteral("Firma2024"), true);
    // Check boxes are stored as text: "0" is unticked and "-1" is ticked, as the two isChecked
    // tests below show.
    kaydet(QStringLiteral("SQLCBSifreliGirisAcik"), QStringLiteral("0"), false);
    kaydet(QStringLiteral("SQLCBInternetSQLAcik"), QStringLiteral("-1"), false);
    // Taken before the window opens, so the comparison at the end covers changes made by opening
    // as well as by the reset.
    const std::map<QString, Satir> once = ayarlar();
    auto w = pencere();
    EXPECT_EQ(w->EdtServerName->currentText(), QStringLiteral("muhasebe\\SQL2"));
    EXPECT_EQ(w->EdtUserID->text(), QStringLiteral("kullanıcı"));
    // The semicolon, the brace and the Turkish letter must survive scrambling, storing and
    // decoding unchanged.
    EXPECT_EQ(w->EdtPassword->text(), QStringLiteral("Şifre;1}"));
    EXPECT_EQ(w->EdtDataBaseName->text(), QStringLiteral("Firma2024"));
    EXPECT_FALSE(w->CBSifreliGirisAcik->isChecked());
    EXPECT_TRUE(w->CBInternetSQLAcik->isChecked());
    // Unticked: integrated security, no user or password in the string.
    const TMSSQLAyarlari a = w->Ayarlar();
    // The window's rbLoginInfo goes in as the login switch, so this checks the path from the
    // stored "0" to the finished connection string.
    const QString metin = TFrmDBIslem::ConnSQLStrTXT(a.EdtServerName, a.EdtDataBaseName, a.EdtUserID, a.EdtPassword,
                                                     a.rbLoginInfo, a.CBInternetSQLAcik);
    EXPECT_TRUE(metin.contains(QLatin1String("Trusted_Connection=Yes")));
    EXPECT_FALSE(metin.contains(QLatin1String("UID=")) || metin.contains(QLatin1String("PWD=")));

    // The reset fills only the controls. A user who closes the window without saving keeps the
    // earlier settings.
    w->BTNSifirlaClick();
    EXPECT_EQ(w->EdtServerName->currentText(), QSysInfo::machineHostName() + QStringLiteral("\\SQLVelkora"));
    EXPECT_EQ(w->EdtUserID->text(), QStringLiteral("sa"));
    // The reset password comes from a different setting than the one a new settings file gets,
    // sqlVarsayilanSifre.
    EXPECT_EQ(w->EdtPassword->text(), KurulumAyar::ortak().sqlSifirlamaSifresi());
    EXPECT_EQ(w->EdtDataBaseName->text(), QStringLiteral("SqlDBVelkora"));
    EXPECT_TRUE(w->CBSifreliGirisAcik->isChecked());
    EXPECT_FALSE(w->CBInternetSQLAcik->isChecked());
    const std::map<QString, Satir> sonra = ayarlar();
    // Equal sizes together with the lookup of each earlier key below mean that no row was added or
    // lost.
    ASSERT_EQ(sonra.size(), once.size());
    for (const auto& [ad, s] : once)
        EXPECT_EQ(sonra.at(ad).deger, s.deger) << ad.toStdString();
}

TEST_F(DBIslemTest, FailedConnectionTestAsksBeforeSaving)
{
    // The same steps run once for each answer: No must leave the file alone, Yes must store the
    // values although the connection failed.
    for (bool evet : {false, true}) {
        SCOPED_TRACE(evet ? "Yes" : "No");
        // Removed so that each pass starts from the defaults which the new window writes;
        // otherwise one pass could see values saved by another.
        QFile::remove(KontrolPanel::AyarDosyaYolu());
        auto w = pencere();
        const std::map<QString, Satir> once = ayarlar();
        w->EdtServerName->setEditText(kKapaliSunucu);
        w->EdtUserID->setText(QStringLiteral("muhasebe"));
        w->EdtPassword->setText(QStringLiteral("Yeni;Şifre}"));
        w->EdtDataBaseName->setText(QStringLiteral("Firma"));
        w->CBSifreliGirisAcik->setChecked(false);
        // Drops anything recorded while the window was opening, so the counts below belong to the
        // save click alone.
        dialogs().reset();
        dialogs().answer(evet ? vn::ui::mrYes : vn::ui::mrNo, QStringLiteral("Bağlantı yapılandırmanız yanlış görünüyor"));
        w->BTNBaglantiKaydetClick();
        // An assertion and not an expectation, because first() on an empty list below would be
        // invalid.
        ASSERT_GE(dialogs().count(), 1);
        EXPECT_EQ(dialogs().calls().first().kind, vn::ui::DialogKind::YesNo);
        EXPECT_TRUE(dialogs().calls().first().text.endsWith(
            QStringLiteral("\rBağlantı yapılandırmanız yanlış görünüyor\rBağlantı ayarlarını yinede kaydetmek istiyor "
                           "musunuz.")));
        // The trailing "}" is left out of the search text on purpose of matching: escaped in a
        // connection string the password reads {Yeni;Şifre}}}, and the shorter text finds both
        // that and the plain form.
        EXPECT_FALSE(dialogs().calls().first().text.contains(QStringLiteral("Yeni;Şifre")));
        const std::map<QString, Satir> sonra = ayarlar();
        if (!evet) {
            // After No there is just the question, with no success text following it.
            EXPECT_EQ(dialogs().count(), 1);
            for (const auto& [ad, s] : once)
                EXPECT_EQ(sonra.at(ad).deger, s.deger) << ad.toStdString();
            // The checks after this point describe a completed save and apply to the Yes pass
            // only.
            continue;
        }
        // The success text must be the last dialog, after the question; other dialogs between them
        // are not ruled out here.
        EXPECT_EQ(dialogs().last().text, QStringLiteral("Bağlantı Yapılandırması başarıyla kaydedildi."));
        EXPECT_EQ(sonra.at(QStringLiteral("SQLServerName")).deger, kKapaliSunucu);
        // User, password and database name are stored scrambled and need decoding; the server name
        // and the two check box values are compared as they stand.
        EXPECT_EQ(YerelCoz(sonra.at(QStringLiteral("SQLUserID")).deger, anahtar()).deger, QStringLiteral("muhasebe"));
        EXPECT_EQ(YerelCoz(sonra.at(QStringLiteral("SQLPassword")).deger, anahtar()).deger, QStringLiteral("Yeni;Şifre}"));
        EXPECT_EQ(YerelCoz(sonra.at(QStringLiteral("SQLDataBaseName")).deger, anahtar()).deger, QStringLiteral("Firma"));
        EXPECT_EQ(sonra.at(QStringLiteral("SQLCBSifreliGirisAcik")).deger, QStringLiteral("0"));
        EXPECT_EQ(sonra.at(QStringLiteral("SQLCBInternetSQLAcik")).deger, QStringLiteral("0"));
    }
}

TEST_F(DBIslemTest, AValueTheScramblerCannotKeepSavesNothingAndKeepsTheWindow)
{
    auto w = pencere();
    const std::map<QString, Satir> once = ayarlar();
    w->EdtServerName->setEditText(kKapaliSunucu);
    // The check mark is the character the scrambler has no way to keep. The other letters of this
    // password are stored without trouble in the tests above.
    w->EdtPassword->setText(QStringLiteral("şifre ✓"));
    dialogs().answerYes(QStringLiteral("yinede kaydetmek"));
    w->BTNBaglantiKaydetClick();
    // The message has to show the offending character, so the user knows what to change.
    EXPECT_TRUE(dialogs().last().text.contains(QStringLiteral("✓"))) << dialogs().last().text.toStdString();
    // The server name was changed too and is stored unscrambled, so it could have been written by
    // itself. Finding it unchanged shows that saving is all or nothing.
    const std::map<QString, Satir> sonra = ayarlar();
    for (const auto& [ad, s] : once)
        EXPECT_EQ(sonra.at(ad).deger, s.deger) << ad.toStdString();
}

TEST_F(DBIslemTest, WrongCodeHidesExtraForOneShowing)
{
    auto w = pencere();
    const int extra = w->PageControl1->indexOf(w->TabEXTRA);
    // Collects one entry for each showing, in order.
    QList<bool> gorunur;
    // Runs in place of the modal loop whenever this window is shown. It stays registered for the
    // later showings and returns mrCancel to end each one.
    ModalRunner::script(QStringLiteral("KontrolPanel::TFrmDBIslem"), [&](vn::ui::Form&) {
        gorunur << w->PageControl1->isTabVisible(extra);
        EXPECT_EQ(w->PageControl1->currentIndex(), w->PageControl1->indexOf(w->TabSQLAyarlari));
        return vn::ui::mrCancel;
    });
    // The answer must be queued before fnkDBIslemFormAc, which asks for the code and shows the
    // window within the same call.
    dialogs().answerInput(QStringLiteral("yanlış"), QStringLiteral("Yönetici :"));
    w->fnkDBIslemFormAc(0);
    dialogs().answerInput(KurulumAyar::ortak().yoneticiKodu(), QStringLiteral("Yönetici :"));
    w->fnkDBIslemFormAc(0);
    // A cancelled question counts like a wrong code: the window still opens, but without the extra
    // tab.
    dialogs().cancelInput(QStringLiteral("Yönetici :"));
    w->fnkDBIslemFormAc(0);
    // One window object serves the three showings, so the last false proves that the tab is hidden
    // again after a correct code had opened it.
    EXPECT_EQ(gorunur, (QList<bool>{false, true, false}));
    // Asked masked, with the preset text as a placeholder only.
    const auto sorular = dialogs().calls(vn::ui::DialogKind::Input);
    ASSERT_EQ(sorular.size(), 3);
    for (const auto& s : sorular) {
        EXPECT_EQ(s.title, QStringLiteral("Yönetici"));
        EXPECT_TRUE(s.masked);
        EXPECT_EQ(s.placeholder, QStringLiteral("şifre girin"));
    }
    // A code kept as a hash in the installation file opens it too.
    kurulumDosyasi("YoneticiKodu=" + SifreHashle(QStringLiteral("Özel.Kod")).toUtf8() + "\n");
    // The typed code is the plain text, while the installation file holds only its hash; the
    // window has to verify it and not compare the strings.
    dialogs().answerInput(QStringLiteral("Özel.Kod"), QStringLiteral("Yönetici :"));
    w->fnkDBIslemFormAc(0);
    EXPECT_EQ(gorunur.last(), true);
}

// ---------------------------------------------------------------- DBAyar.ini

TEST_F(DBIslemTest, DatabaseKindFileIsWrittenOnlyBySave)
{
    auto w = pencere();
    const QString yol = KontrolPanel::DBAyarYolu();
    // Opening the window must not create this file. The first visit to its tab does, with the
    // default lines.
    ASSERT_FALSE(QFile::exists(yol));
    w->PageControl1->setCurrentPage(w->TabAyarYapilandir);
    ASSERT_TRUE(QFile::exists(yol));
    EXPECT_EQ(vn::sys::LineListFile::load(yol).value_or(QStringList()), DBAyarVarsayilan());
    EXPECT_EQ(DBAyarVarsayilan().size(), 25);
    EXPECT_EQ(w->CBDBTuru->currentText(), QStringLiteral("Access"));

    w->CBDBTuru->setCurrentIndex(w->CBDBTuru->findText(QStringLiteral("mySQL")));
    w->CBDBTuruChange();
    EXPECT_EQ(w->LBDBAyar.value(0), QStringLiteral("mySQL"));
    EXPECT_EQ(vn::sys::LineListFile::load(yol).value_or(QStringList()).value(0), QStringLiteral("Access"));
    w->BTNDBAyarKaydetClick();
    EXPECT_EQ(dialogs().last().text, QStringLiteral("Ayarlar Kaydedildi."));
    QStringList beklenen = DBAyarVarsayilan();
    // Saving may change only the first line; the other 24 default lines have to come back in the
    // same order.
    beklenen[0] = QStringLiteral("mySQL");
    EXPECT_EQ(vn::sys::LineListFile::load(yol).value_or(QStringList()), beklenen);

    // A word of another case selects nothing; the combo keeps its choice and the line stays.
    ASSERT_TRUE(vn::sys::LineListFile::save(yol, {QStringLiteral("mssql"), QStringLiteral("\\Veri")}));
    // Leaving the tab and coming back makes the window read the file again; staying on it would
    // leave the old lines in memory.
    w->PageControl1->setCurrentPage(w->TabSQLAyarlari);
    w->PageControl1->setCurrentPage(w->TabAyarYapilandir);
    EXPECT_EQ(w->CBDBTuru->currentText(), QStringLiteral("mySQL"));
    EXPECT_EQ(w->LBDBAyar, (QStringList{QStringLiteral("mssql"), QStringLiteral("\\Veri")}));
}

// ---------------------------------------------------------------- SQL Server database

class SqlServerSahtesi {
public:
    // The server's answers: whether the database exists, whether the data
    // file is in the folder, its default folders.
    bool veriTabaniVar = false;
    // Decides the answer to the xp_fileexist query, and through it whether the window attaches the
    // file or creates a new database.
    bool mdfVar = false;
    QString hataliKomut;  // a statement that contains this fails
    // Commands in the order they were issued, including those that were refused.
    QStringList komutlar;
    // Runs parallel to sorgular: the entry at an index holds the values bound to the query at the
    // same index.
    QList<QVariantList> sorguParametreleri;
    QStringList sorgular;

    // Replaces the window's two server hooks, so no server is needed. The hooks keep references to
    // this object and to the window, and both must be alive when a command or query runs.
    void bagla(TFrmDBIslem& w)
    {
        w.SunucuKomutu = [this, &w](const QString& sql, QString* hata) {
            komutlar << sql;
            // Checked at each command, because the buttons are on again by the time the click
            // returns and a test could no longer see them off.
            dugmelerKapali = dugmelerKapali && !w.BTNDBKontrol->isEnabled() && !w.BTNTaramaBaslat->isEnabled();
            if (!hataliKomut.isEmpty() && sql.contains(hataliKomut)) {
                *hata = QStringLiteral("Sunucu reddetti");
                return false;
            }
            return true;
        };
        w.SunucuSorgusu = [this](const QString& sql, const QVariantList& p) {
            sorgular << sql;
            sorguParametreleri << p;
            // The row is database name, data path, log path. The name is echoed from the third
            // bound value, p.value(2); no row at all means the database does not exist.
            if (sql == TFrmDBIslem::DosyaBilgisiSQL())
                return veriTabaniVar ? QList<QVariantList>{{p.value(2), QStringLiteral("D:\\SQL\\x_dat.mdf"),
                                                            QStringLiteral("D:\\SQL\\x_log.ldf")}}
                                     : QList<QVariantList>{};
            // The first column is the flag for an existing file, 1 or 0.
            if (sql.contains(QLatin1String("xp_fileexist")))
                return QList<QVariantList>{{mdfVar ? 1 : 0, 0, 1}};
            // Whatever else is asked is answered with the default folders, data and log apart, so
            // a test can see that each file goes to its own one.
            return QList<QVariantList>{{QStringLiteral("S:\\DATA\\"), QStringLiteral("S:\\LOG\\"), QVariant(), QVariant()}};
        };
    }
    // Starts true and can only turn false, so a single command run with either button enabled is
    // enough. It also stays true if no command runs, so check that there were commands.
    bool dugmelerKapali = true;
};

TEST_F(DBIslemTest, SqlServerDatabaseIsCreatedOrAttachedOnlyWhenMissing)
{
    const struct {
        const char* what;
        bool var;
        bool mdf;
        const char* klasor;
        const char* vt;
        const char* beklenen;  // empty: nothing runs
    } durumlar[] = {
        {"new", false, false, "C:\\VelkoraDB", "SqlDBVelkora",
         "CREATE DATABASE [SqlDBVelkora] ON ( NAME = [VNuvestaDB_dat], FILENAME = N'C:\\VelkoraDB\\VNuvestaDB.mdf', "
         "SIZE = 10, FILEGROWTH = 5 ) LOG ON ( NAME = [VNuvestaDB_log], FILENAME = N'C:\\VelkoraDB\\VNuvestaDB.ldf', "
         "SIZE = 5MB, FILEGROWTH = 5MB ) COLLATE Turkish_CI_AS"},
        {"data file in the folder", false, true, "C:\\VelkoraDB", "SqlDBVelkora",
         "EXEC sp_attach_db @dbname = N'SqlDBVelkora', @filename1 = N'C:\\VelkoraDB\\VNuvestaDB.mdf', "
         "@filename2 = N'C:\\VelkoraDB\\VNuvestaDB.ldf'"},
        {"no folder: the server's own", false, false, "", "SqlDBVelkora",
         "CREATE DATABASE [SqlDBVelkora] ON ( NAME = [VNuvestaDB_dat], FILENAME = N'S:\\DATA\\VNuvestaDB.mdf', "
         "SIZE = 10, FILEGROWTH = 5 ) LOG ON ( NAME = [VNuvestaDB_log], FILENAME = N'S:\\LOG\\VNuvestaDB.ldf', "
         "SIZE = 5MB, FILEGROWTH = 5MB ) COLLATE Turkish_CI_AS"},
        {"a folder with a quote stays a literal", false, false, "C:\\Ali'nin", "SqlDBVelkora",
         "CREATE DATABASE [SqlDBVelkora] ON ( NAME = [VNuvestaDB_dat], FILENAME = N'C:\\Ali''nin\\VNuvestaDB.mdf', "
         "SIZE = 10, FILEGROWTH = 5 ) LOG ON ( NAME = [VNuvestaDB_log], FILENAME = N'C:\\Ali''nin\\VNuvestaDB.ldf', "
         "SIZE = 5MB, FILEGROWTH = 5MB ) COLLATE Turkish_CI_AS"},
        {"exists", true, true, "C:\\VelkoraDB", "SqlDBVelkora", ""},
        {"a name that is no plain name", false, false, "C:\\VelkoraDB", "x]; DROP DATABASE y", ""},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.what);
        auto w = pencere();
        SqlServerSahtesi s;
        s.veriTabaniVar = d.var;
        s.mdfVar = d.mdf;
        s.bagla(*w);
        w->EdtDataBaseName->setText(QString::fromUtf8(d.vt));
        w->EdtDBFileDir->setText(QString::fromUtf8(d.klasor));
        dialogs().reset();
        const bool olustu = w->DBSQLOlustur(w->EdtServerName->currentText(), w->EdtDataBaseName->text(),
                                            w->EdtDBFileName->text(), w->EdtDBFileDir->text());
        // Looks at the first character: an empty expected text means that nothing may run and that
        // the call must return false.
        EXPECT_EQ(olustu, *d.beklenen != 0);
        EXPECT_EQ(s.komutlar, *d.beklenen ? QStringList{QString::fromUtf8(d.beklenen)} : QStringList());
        // The file information asked first, the names bound.
        ASSERT_FALSE(s.sorgular.isEmpty());
        EXPECT_EQ(s.sorgular.first(), TFrmDBIslem::DosyaBilgisiSQL());
        // The refused name is queried as well. It travels as a bound value and never becomes part
        // of the query text.
        EXPECT_EQ(s.sorguParametreleri.first(), (QVariantList{QStringLiteral("VNuvestaDB_dat"),
                                                              QStringLiteral("VNuvestaDB_log"), QString::fromUtf8(d.vt)}));
        if (d.var) {
            EXPECT_EQ(dialogs().texts(),
                      QStringList{QStringLiteral("DB Zaten var!\rYeniden oluşturulamaz veya düzenlenemez. ")});
            // For an existing database the paths reported by the server are shown in the grid,
            // columns 1 and 2, in place of the paths typed in the window.
            ASSERT_EQ(w->GridDosyaBilgi->rowCount(), 1);
            EXPECT_EQ(w->GridDosyaBilgi->item(0, 1)->text(), QStringLiteral("D:\\SQL\\x_dat.mdf"));
            EXPECT_EQ(w->GridDosyaBilgi->item(0, 2)->text(), QStringLiteral("D:\\SQL\\x_log.ldf"));
        } else {
            // This branch includes the refused name, which is turned down without a dialog.
            EXPECT_EQ(dialogs().count(), 0);
            EXPECT_EQ(w->GridDosyaBilgi->rowCount(), 0);
        }
    }
}

TEST_F(DBIslemTest, SqlServerMaintenanceRunShowsItsTextOnlyWhenNothingFailed)
{
    for (bool hatali : {false, true}) {
        SCOPED_TRACE(hatali ? "a statement fails" : "all run");
        auto w = pencere();
        SqlServerSahtesi s;
        s.bagla(*w);
        if (hatali)
            s.hataliKomut = QStringLiteral("ADD DonemKodu");
        dialogs().reset();
        w->BTNDBKontrolClick();
        // Guards the lookups below and shows that the build went on past creating the database.
        ASSERT_GT(s.komutlar.size(), 10);
        // The fake reports no database by default, so the maintenance run has to create it before
        // it can make tables.
        EXPECT_TRUE(s.komutlar.first().startsWith(QLatin1String("CREATE DATABASE [SqlDBVelkora]")));
        // The table starts with a single column; the others follow as separate ADD commands, which
        // is why one of them can fail alone.
        EXPECT_EQ(s.komutlar.value(1), QStringLiteral("CREATE TABLE SirketKarti (KxmID  integer) "));
        EXPECT_TRUE(s.dugmelerKapali) << "buttons off while the build runs";
        // The buttons must come back after a failed statement too, not only after a clean run.
        EXPECT_TRUE(w->BTNDBKontrol->isEnabled() && w->BTNTaramaBaslat->isEnabled());
        const QString memo = w->mmOlaylar->toPlainText();
        EXPECT_TRUE(memo.contains(QStringLiteral("SirketUnvan Alan Adı Eklendi / Düzenlendi "))) << memo.toStdString();
        EXPECT_TRUE(memo.contains(QStringLiteral("SirketID Birincil Anahtar Oluşturuldu ")));
        if (hatali) {
            // With a failure the success dialog is left out, and the memo is the only place that
            // reports it.
            EXPECT_EQ(dialogs().count(), 0) << dialogs().texts().join(u'|').toStdString();
            EXPECT_TRUE(memo.contains(QStringLiteral("ADD DonemKodu VarChar(20)  >> DonemKodu Hatalı!")))
                << memo.toStdString();
            // Only the failed count is pinned. The number of commands run is left open, so the
            // schema can grow without changing this test.
            EXPECT_TRUE(memo.contains(QStringLiteral(" komut çalıştı, 1 komut hatalı."))) << memo.toStdString();
        } else {
            EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("Şirket ve Dönem DB alanları başarıyla tarandı.")});
            EXPECT_TRUE(memo.contains(QStringLiteral(" komut çalıştı, 0 komut hatalı."))) << memo.toStdString();
        }
    }
}

// ---------------------------------------------------------------- the local data file

class AccessDenetimTest : public DBIslemTest {
protected:
    void SetUp() override
    {
        DBIslemTest::SetUp();
        // Gives the demo user a known password, which the seeding test later verifies against the
        // stored hash.
        kurulumDosyasi("DemoSifresi=Demo.Şifre.1\n");
    }
    void TearDown() override
    {
        // The settings object is shared by the whole process. Removing the file and reloading
        // takes the demo password out of it again, before the base teardown.
        QFile::remove(home() + QStringLiteral("/VNuvestaKurulum.ini"));
        KurulumAyar::yenidenYukle();
        DBIslemTest::TearDown();
    }
    // Opens a fresh connection to the data file for the checks; the caller owns it and should
    // release it before the window works on the file again.
    std::unique_ptr<vn::db::Connection> veri()
    {
        vn::db::ConnectionParams p;
        p.path = KontrolPanel::VeriDosyasi();
        return vn::db::Connection::open(p);
    }
    QString basariMesaji() const
    {
        return QStringLiteral("Access Veri Tabanı Denetimi Tamamlandı.\rdb Yolu :\r") + KontrolPanel::VeriDosyasi();
    }
};

TEST_F(AccessDenetimTest, EmptyFolderGetsTheSchemaSeedsAndDemoAndASecondCheckIssuesNothing)
{
    // A catalog in the current folder is no catalog of the program: its
    // texts would run as DDL.
    {
        vn::database::SchemaCatalog yabanci;
        QStringList hatalar;
        ASSERT_TRUE(yabanci.parseTables(QStringLiteral("table Yabanci root \"x\"\n    YabanciID ID\n"),
                                        QStringLiteral("yabanci.tables"), &hatalar));
        yabanci.renumber();
        ASSERT_TRUE(yabanci.write(home() + QStringLiteral("/KxmSQLAyar.data")));
        // Makes the foreign catalog reachable under its bare file name, which is what a lookup
        // relative to the current folder would find.
        QDir::setCurrent(home());
    }
    ASSERT_FALSE(QFile::exists(KontrolPanel::VeriDosyasi()));
    auto w = pencere();
    w->BTNTaramaBaslatClick();
    EXPECT_EQ(dialogs().texts(), QStringList{basariMesaji()});
    EXPECT_TRUE(w->mmAccess->toPlainText().endsWith(QStringLiteral(" komut çalıştı, 0 komut hatalı.")))
        << w->mmAccess->toPlainText().toStdString();
    ASSERT_TRUE(QFile::exists(KontrolPanel::VeriDosyasi()));

    auto c = veri();
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->hasTable(QStringLiteral("Yabanci")));
    for (const auto& t : vn::database::test::referenceTables()) {
        // Root tables carry their plain name; the others exist under the prefix Kx_1_1_.
        const QString ad = (t.root ? QString() : QStringLiteral("Kx_1_1_")) + QString::fromLatin1(t.name);
        const vn::db::TableInfo* info = c->tableInfo(ad);
        ASSERT_TRUE(info) << ad.toStdString();
        // Taken by value because remove() edits the string: the reference marks some columns with
        // "*", which is not part of the column name.
        for (QString sutun : vn::database::test::referenceColumns(t))
            EXPECT_GE(info->indexOf(sutun.remove(u'*')), 0) << ad.toStdString() << "." << sutun.toStdString();
    }
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT SirketUnvan FROM SirketKarti")).toString(), QStringLiteral("YENİ ŞİRKET"));
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT DonemKodu FROM CalismaYili WHERE BagliSirketID=1")).toString(),
              QStringLiteral("2015"));
    const QString sifre = c->scalar(QStringLiteral("SELECT Sifre FROM Kullanici WHERE KullaniciAdi='demo'")).toString();
    // The seed must hold a hash, so the password is checked with SifreDogrula and not by comparing
    // text.
    EXPECT_TRUE(SifreHashMi(sifre)) << sifre.toStdString();
    EXPECT_TRUE(SifreDogrula(sifre, QStringLiteral("Demo.Şifre.1")));
    // SQLite raises this number whenever the schema changes, so an equal value after the second
    // run shows that no table, column or index statement took effect.
    const int surum = c->scalar(QStringLiteral("PRAGMA schema_version")).toInt();
    const int tablolar = c->tables().size();
    // Closes the test's connection so that it holds nothing open on the file during the second
    // check.
    c.reset();

    dialogs().reset();
    w->mmAccess->clear();
    w->BTNTaramaBaslatClick();
    EXPECT_EQ(dialogs().texts(), QStringList{basariMesaji()});
    c = veri();
    EXPECT_EQ(c->scalar(QStringLiteral("PRAGMA schema_version")).toInt(), surum) << "no DDL the second time";
    EXPECT_EQ(c->tables().size(), tablolar);
    // The row counts show that the seeds are not inserted twice, which the schema number alone
    // would not reveal.
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM SirketKarti")).toInt(), 1);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM CalismaYili")).toInt(), 1);
    EXPECT_EQ(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Kullanici")).toInt(), 1);
}

TEST_F(AccessDenetimTest, AFailingStatementIsListedAndCountedWithoutTheSuccessText)
{
    // The window has not been opened yet, so the folder for the data file has to be made here.
    QDir().mkpath(KontrolPanel::VeriDizini());
    {
        vn::db::ConnectionParams p;
        p.path = KontrolPanel::VeriDosyasi();
        auto c = vn::db::Connection::open(p);
        ASSERT_TRUE(c);
        // An index of that name on another table: the catalog's index cannot be made.
        ASSERT_TRUE(c->exec(QStringLiteral("CREATE TABLE Engel (x int)")));
        // Index names are unique across a SQLite database and not per table, so this one blocks
        // the catalog's index of the same name on its own table.
        ASSERT_TRUE(c->exec(QStringLiteral("CREATE INDEX IX_Kullanici_Adi ON Engel (x)")));
    }
    auto w = pencere();
    w->BTNTaramaBaslatClick();
    EXPECT_EQ(dialogs().count(), 0) << dialogs().texts().join(u'|').toStdString();
    const QString memo = w->mmAccess->toPlainText();
    // The taken name is reported in the memo, and exactly one statement counts as failed.
    EXPECT_TRUE(memo.contains(QStringLiteral("Zaten Var :"))) << memo.toStdString();
    EXPECT_TRUE(memo.endsWith(QStringLiteral(" komut çalıştı, 1 komut hatalı."))) << memo.toStdString();
    // The rest is built.
    auto c = veri();
    // A table outside the blocked index exists, so a failing statement is counted and the build
    // carries on.
    EXPECT_TRUE(c->hasTable(QStringLiteral("Kx_1_1_CariHareket")));
}

}  // namespace
