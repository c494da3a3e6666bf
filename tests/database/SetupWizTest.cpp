// The SQL Server setup wizard and the first-settings wizard: pages, the
// connection test and save, the setup scan on page 4, IlkAyarWizard.
#include "database/SetupIlkAyar.h"
#include "database/SetupWiz.h"

#include "common/KurulumAnahtari.h"
#include "core/AyarDepo.h"
#include "core/BaglantiAyarlari.h"
#include "core/ui/CoreServices.h"
#include "core/ui/Fonk.h"
#include "core/Globals.h"
#include "database/FSetupLocalM.h"
#include "database/FonkSQL.h"
#include "platform/db/Connection.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Wizard.h"
#include "support/CoreFixture.h"
#include "support/DbFixture.h"
#include "support/PaylasilanDurum.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using vn::ui::ModalRunner;

// One row of the settings table as it lies on disk. var tells a missing row from a row whose value
// is empty, which the text alone could not show.
struct Saklanan {
    QString deger;
    bool sifreli = false;
    bool var = false;
};

// Reads a setting through a connection of its own to the settings file, so the tests check what
// was really written and not what the program holds in memory. A file that does not open, a
// missing table and a missing key all give a result with var false.
Saklanan saklanan(const QString& ad)
{
    vn::db::ConnectionParams p;
    p.path = TAyarDepo::AyarDosyaYolu();
    auto c = vn::db::Connection::open(p);
    Saklanan s;
    if (!c || !c->hasTable(QStringLiteral("VNuvestaAyar")))
        return s;
    QSqlQuery q = c->query(QStringLiteral("SELECT DegerTXT, Sifreli FROM VNuvestaAyar WHERE AyarKodu=?"), {ad});
    // The value is handed back as stored: when sifreli is true it is still encrypted and the
    // caller has to decode it.
    if (q.next())
        s = {q.value(0).toString(), q.value(1).toBool(), true};
    return s;
}

// Each test gets a new wizard over emptied SQL Server settings. SetUp prepares the folders, engine
// kind and services before the form is created, and TearDown takes them down in the opposite
// direction.
class SetupWizTest : public vn::test::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        KlasorleriHazirla();
        Oturum().VeriTabaniTuru = VT_MSSQL;
        CoreServices::init(nullptr);
        // These settings are global, so without the reset a test would start with the server and
        // database names an earlier one left.
        MSSQLAyari() = TMSSQLAyarlari();
        w.reset(vn::ui::Form::create<TfrmSetupWiz>());
    }
    void TearDown() override
    {
        // The wizard goes first, while the services still run. FSetupLocalM is a global that only
        // the maintenance test fills; for the others delete gets a null pointer and does nothing.
        // It is set to null so the next test cannot reach a freed window.
        w.reset();
        delete FSetupLocalM;
        FSetupLocalM = nullptr;
        ModalRunner::clearScripts();
        CoreServices::shutdown();
        vn::test::verifyDialogsUsed();
    }
    vn::test::ScriptedDialogs& dialogs() { return vn::test::dialogs(); }
    void alanlar(const QString& sunucu, bool giris, const QString& kullanici, const QString& sifre, const QString& vt)
    {
        w->EdtServerName->setText(sunucu);
        w->CBSifreliGirisAcik->setChecked(giris);
        w->EdtUserID->setText(kullanici);
        w->EdtPassword->setText(sifre);
        w->EdtDataBaseName->setText(vt);
    }

    vn::test::PaylasilanDurum m_durum;
    std::unique_ptr<TfrmSetupWiz> w;
};

TEST_F(SetupWizTest, PagesInOrderAndSqlServerIsInstalledApart)
{
    vn::ui::Wizard* s = w->Sihirbaz;
    ASSERT_EQ(s->pageCount(), 5);
    s->setCurrentIndex(0);
    // Starting at 1 makes one call fewer than there are pages: with 5 pages, four calls lead from
    // index 0 to index 4, which must be SyfTamam.
    for (int i = 1; i < s->pageCount(); ++i)
        EXPECT_TRUE(s->next());
    EXPECT_EQ(s->currentIndex(), TfrmSetupWiz::SyfTamam);
    EXPECT_EQ(w->CBSQLSurum->count(), 1);
    EXPECT_EQ(w->CBSQLSurum->itemText(0), QStringLiteral("Zaten Kurulu"));
    auto* ayri = w->findChild<QLabel*>(QStringLiteral("LBLSQLAyriKurulur"));
    ASSERT_NE(ayri, nullptr);
    EXPECT_TRUE(ayri->text().contains(QStringLiteral("ayrıca kurun")));
    EXPECT_FALSE(TFonkSQL::SQLYuklu(QStringLiteral("SQLVelkora")));

    // Every page under a virtual display, for the eye.
    w->resize(600, 460);
    // From here on nothing is asserted; the loop only writes sql-kurulum-1.png to
    // sql-kurulum-5.png.
    vn::test::showActive(w.get());
    w->AyarlariYukle();
    for (int i = 0; i < s->pageCount(); ++i) {
        s->setCurrentIndex(i);
        vn::test::processEvents();
        w->grab().save(vn::test::screenshotPath(QStringLiteral("sql-kurulum-%1.png").arg(i + 1)));
    }
}

TEST_F(SetupWizTest, ConnectionStringsOnMaster)
{
    // The database field holds VNuvestaDB in every case, yet the text must name master. Without
    // password login, UID and PWD give way to Trusted_Connection, even though both fields are
    // filled. A password with a semicolon or closing brace is put in braces and its closing brace
    // doubled: a;b}c becomes {a;b}}c}.
    const struct {
        const char* sunucu;
        bool giris;
        const char* kullanici;
        const char* sifre;
        const char* metin;
    } durumlar[] = {
        {"SUNUCU\\SQLVelkora", true, "sa", "Parola1",
         "DRIVER={FreeTDS};SERVER=SUNUCU\\SQLVelkora;DATABASE=master;UID=sa;PWD=Parola1;TDS_Version=7.4"},
        {"10.0.0.5,1433", false, "sa", "Parola1", "DRIVER={FreeTDS};SERVER=10.0.0.5,1433;DATABASE=master;Trusted_Connection=Yes;TDS_Version=7.4"},
        {"sunucu", true, "kul", "a;b}c", "DRIVER={FreeTDS};SERVER=sunucu;DATABASE=master;UID=kul;PWD={a;b}}c};TDS_Version=7.4"},
    };
    for (const auto& d : durumlar) {
        alanlar(QString::fromUtf8(d.sunucu), d.giris, QString::fromUtf8(d.kullanici), QString::fromUtf8(d.sifre),
                QStringLiteral("VNuvestaDB"));
        EXPECT_EQ(w->BaglantiMetni(), QString::fromUtf8(d.metin));
    }
}

// Nothing listens on port 1 of the loopback: the driver's error is shown
// without the password; No saves nothing, Yes saves every key.
TEST_F(SetupWizTest, UnreachableServerAsksAndSavesOnlyOnYes)
{
    // Stored as -1 beforehand, so the 0 expected at the end proves that the save changed this key.
    Fonk->fnkAyarAlKaydetAccess(QStringLiteral("AnaMakineyeBaglan"), QStringLiteral("-1"), AIKaydet, false);
    const QString sifre = QStringLiteral("Gizli.Parola-9");
    alanlar(QStringLiteral("127.0.0.1,1"), true, QStringLiteral("vnkul"), sifre, QStringLiteral("VNuvestaDB"));
    w->CBInternetSQLAcik->setChecked(true);

    dialogs().answerNo(QStringLiteral("Bağlantı ayarlarını yinede kaydetmek istiyor musunuz."));
    EXPECT_FALSE(w->BTNBaglantiKaydetClick());
    ASSERT_EQ(dialogs().calls().size(), 1);
    const QString soru = dialogs().calls()[0].text;
    EXPECT_TRUE(soru.contains(QStringLiteral("\rBağlantı yapılandırmanız yanlış görünüyor\r")));
    EXPECT_FALSE(soru.contains(sifre));
    // The server name stands for the whole save here: after No its row must not exist.
    EXPECT_FALSE(saklanan(QStringLiteral("SQLServerName")).var);

    dialogs().reset();
    dialogs().answerYes(QStringLiteral("yinede kaydetmek"));
    EXPECT_TRUE(w->BTNBaglantiKaydetClick());
    EXPECT_TRUE(dialogs().shown(QStringLiteral("Bağlantı Yapılandırması başarıyla kaydedildi.")));
    EXPECT_FALSE(dialogs().texts().join(u'\n').contains(sifre));

    // The expected plain values, with sifreli marking the keys that must be encrypted on disk.
    // Checked boxes are stored as -1.
    const struct {
        const char* ad;
        QString acik;
        bool sifreli;
    } anahtarlar[] = {
        {"SQLServerName", QStringLiteral("127.0.0.1,1"), false},
        {"SQLUserID", QStringLiteral("vnkul"), true},
        {"SQLPassword", sifre, true},
        {"SQLDataBaseName", QStringLiteral("VNuvestaDB"), true},
        {"SQLCBInternetSQLAcik", QStringLiteral("-1"), false},
        {"SQLCBSifreliGirisAcik", QStringLiteral("-1"), false},
        {"AnaMakineyeBaglan", QStringLiteral("0"), false},
    };
    for (const auto& a : anahtarlar) {
        const Saklanan s = saklanan(QString::fromLatin1(a.ad));
        ASSERT_TRUE(s.var) << a.ad;
        EXPECT_EQ(s.sifreli, a.sifreli) << a.ad;
        if (a.sifreli) {
            // Two checks are needed: the stored text must differ from the plain one, and decoding
            // it with the program's key must give the plain one back.
            EXPECT_NE(s.deger, a.acik) << a.ad;
            EXPECT_EQ(YerelCoz(s.deger, ProgramBilgi().SifrelemeAnahtari).deger, a.acik) << a.ad;
        } else {
            EXPECT_EQ(s.deger, a.acik) << a.ad;
        }
    }
    // The program connects with what the wizard saved; page 5 shows it.
    EXPECT_EQ(MSSQLAyari().EdtServerName, QStringLiteral("127.0.0.1,1"));
    // The fields are emptied first, so what they show after the page change can only come from the
    // saved settings.
    alanlar(QString(), false, QString(), QString(), QString());
    w->Sihirbaz->setCurrentIndex(TfrmSetupWiz::SyfTamam);
    EXPECT_EQ(w->EdtServerName->text(), QStringLiteral("127.0.0.1,1"));
    EXPECT_EQ(w->EdtDataBaseName->text(), QStringLiteral("VNuvestaDB"));
    EXPECT_TRUE(w->CBSifreliGirisAcik->isChecked());
}

// Runs the whole scan without a server: KomutYurutucu receives each statement and SatirOkuyucu
// answers each read, so the test can inspect the SQL and make a chosen statement fail.
TEST_F(SetupWizTest, MaintenancePageRunsTheScanAndListsTheRootPass)
{
    MSSQLAyari().EdtServerName = QStringLiteral("SUNUCU\\SQLVelkora");
    MSSQLAyari().EdtDataBaseName = QStringLiteral("VNuvestaDB");
    MSSQLAyari().EdtDBFileDir = QStringLiteral("D:\\VelkoraDB");
    FSetupLocalM = vn::ui::Form::create<TFSetupLocalM>();
    QStringList komutlar;
    FSetupLocalM->KomutYurutucu = [&](const QString& sql, QString* hata) {
        komutlar << sql;
        // Fails just the SirketUnvan column. The spaces around the name keep longer column names
        // from matching.
        if (sql.startsWith(QStringLiteral("ALTER TABLE SirketKarti")) && sql.contains(QStringLiteral(" SirketUnvan "))) {
            *hata = QStringLiteral("Column names in each table must be unique.");
            return false;
        }
        return true;
    };
    // Each read finds nothing, so the scan takes the database as absent and begins with CREATE
    // DATABASE.
    FSetupLocalM->SatirOkuyucu = [](const QString&, const QVariantList&) { return QVariantList{}; };
    // Must be registered before the click, which opens the window modally. The script starts the
    // scan itself instead of waiting for the timer.
    ModalRunner::script(QStringLiteral("TFSetupLocalM"), [](vn::ui::Form& f) {
        static_cast<TFSetupLocalM&>(f).TMROtoFullTaramaBaslaTimer();
        return static_cast<int>(vn::ui::mrOk);
    });
    w->Sihirbaz->setCurrentIndex(TfrmSetupWiz::SyfBakim);
    EXPECT_FALSE(w->BTNVeriTabaniBakimClick());  // the failed column counts
    // The wizard moves on to the last page even when the scan reports a failure.
    EXPECT_EQ(w->Sihirbaz->currentIndex(), TfrmSetupWiz::SyfTamam);

    // SQL Server's statements: the database on the server's folder, the root tables.
    ASSERT_FALSE(komutlar.isEmpty());
    EXPECT_TRUE(komutlar[0].contains(QStringLiteral("CREATE DATABASE [VNuvestaDB]"))) << komutlar[0].toStdString();
    // The path is EdtDBFileDir, a backslash, the database name and .mdf.
    EXPECT_TRUE(komutlar[0].contains(QStringLiteral("D:\\VelkoraDB\\VNuvestaDB.mdf")));
    EXPECT_TRUE(komutlar[0].contains(QStringLiteral("COLLATE Turkish_CI_AS")));
    // This compares whole list entries, so both the double space and the trailing space count.
    EXPECT_TRUE(komutlar.contains(QStringLiteral("CREATE TABLE SirketKarti (KxmID  integer) ")));
    EXPECT_TRUE(komutlar.filter(QStringLiteral("int IDENTITY (1, 1) NOT NULL  PRIMARY KEY")).size() > 0);

    const QString memo = w->MMBakim->toPlainText();
    EXPECT_TRUE(memo.contains(QStringLiteral("SirketUnvan Alan Adı Eklendi / Düzenlendi ")));
    // Exactly one line may carry this ending, which shows that one failed column neither stops the
    // pass nor spreads to other columns.
    const QStringList basarisiz = memo.split(u'\n').filter(QStringLiteral(" Zaten Var veya Yapılamadı!"));
    ASSERT_EQ(basarisiz.size(), 1);
    EXPECT_TRUE(basarisiz[0].startsWith(QStringLiteral("ALTER TABLE SirketKarti")));
    EXPECT_TRUE(basarisiz[0].endsWith(QStringLiteral(" >> SirketUnvan Zaten Var veya Yapılamadı!")));
    EXPECT_FALSE(memo.contains(QStringLiteral(" Hatalı!")));
    // The setup window outlives the wizard in TearDown, so a watcher left in place could still
    // point at the wizard's freed memo.
    EXPECT_EQ(FSetupLocalM->SatirIzleyici, nullptr);
}

// ---------------------------------------------------------------- first settings

class SetupIlkAyarTest : public vn::test::CoreDbTest {
protected:
    void TearDown() override
    {
        ModalRunner::clearScripts();
        vn::test::verifyDialogsUsed();
        CoreDbTest::TearDown();
    }
};

TEST_P(SetupIlkAyarTest, FinishStoresIlkAyarWizard)
{
    // Nothing builds the schema for this fixture, so the test creates the one table the setting is
    // stored in.
    createTable(QStringLiteral("Kx_1_1_Ayarlar"), QStringLiteral("AyarID:id, AyarKodu:text, DegerTXT:memo"));
    std::unique_ptr<TFrmSetupIlkAyar> f(vn::ui::Form::create<TFrmSetupIlkAyar>());
    f->BTNBitirClick();
    EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Ayarlar başarıyla Yapılandırıldı!")));
    // The text passed in is empty, so OK can only come from the stored row.
    EXPECT_EQ(TAyarDepo::FAyarAlKaydet(QStringLiteral("IlkAyarWizard"), QString(), AIGeriYukle, false).deger, QStringLiteral("OK"));
    // A second finish keeps one row.
    f->BTNBitirClick();
    // The second click has to update the existing row; an insert would make the count 2.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_Ayarlar WHERE AyarKodu='IlkAyarWizard'")).toInt(), 1);
}
VN_DB_TEST_SUITE(SetupIlkAyarTest);

}  // namespace
