// The two programs meet through the program folder: what the control panel
// saves the main program reads, and back. The panel's classes live in their
// own namespace beside the main program's windows of the same names.
#include "common/KurulumAyar.h"
#include "controlpanel/DBIslem.h"
#include "controlpanel/FonkCtrlPanel.h"
#include "controlpanel/FrmAnaForm.h"
#include "core/ui/CoreServices.h"
#include "core/Globals.h"
#include "shell/FrmAnaForm.h"
#include "database/FSetupLocalM.h"
#include "database/FrmMSSQLConn.h"
#include "platform/ui/ModalRunner.h"
#include "platform/sys/FileModes.h"
#include "platform/ui/PageControl.h"
#include "support/DbFixture.h"
#include "support/PaylasilanDurum.h"
#include "support/UiTestSupport.h"
#include "ProgramBaslangici.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

namespace {

// The comma is SQL Server's host,port form: port 1 on this machine, where no server is expected.
// Saving with it therefore has to pass the "yinede kaydetmek" question, which the test answers
// with yes.
const QString kKapaliSunucu = QStringLiteral("127.0.0.1,1");

class KontrolPanelOrtakTest : public vn::test::HomeTest {
protected:
    void SetUp() override
    {
        // The base comes first because home() is used below. The settings are then reloaded, so
        // nothing cached from an earlier home folder remains.
        HomeTest::SetUp();
        KurulumAyar::yenidenYukle();
        Klasor().ProgramDizini = home() + u'/';
        // Taken from the settings just reloaded, so this line must stay after yenidenYukle().
        ProgramBilgi().SifrelemeAnahtari = KurulumAyar::ortak().sifrelemeAnahtari();
        CoreServices::init(nullptr);
    }
    void TearDown() override
    {
        vn::ui::ModalRunner::clearScripts();
        CoreServices::shutdown();
        vn::test::verifyDialogsUsed();
    }
    // Gives a new window, owned by the caller, on each call. The test calls no load method: it
    // relies on a new panel showing what is stored, so a read back needs a fresh panel and not the
    // one that saved.
    std::unique_ptr<KontrolPanel::TFrmDBIslem> panel()
    {
        return std::unique_ptr<KontrolPanel::TFrmDBIslem>(vn::ui::Form::create<KontrolPanel::TFrmDBIslem>());
    }
    // As a member it exists before SetUp changes the global folder, key and session values, and it
    // outlives TearDown.
    vn::test::PaylasilanDurum m_durum;
};

// Each case makes a round trip: the panel saves, the main program reads and saves changed values,
// and a new panel reads those. The login kind is flipped on the way back, so a value left over
// from the first half would be noticed.
TEST_F(KontrolPanelOrtakTest, MainProgramReadsThePanelsSqlServerSettingsAndBack)
{
    // The semicolon and the brace have a meaning of their own in a connection string, so this
    // password shows whether the text survives storing and reading. The empty password checks that
    // a login without one is still a login.
    const struct {
        bool sqlGirisi;
        const char* sifre;
    } durumlar[] = {
        {true, "Gizli;1}"},
        // Integrated security although a user and a password are stored.
        {false, "Gizli;1}"},
        {true, ""},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(std::string(d.sqlGirisi ? "login" : "integrated") + "/" + d.sifre);
        // Each case starts without the file of the case before it, so the values read below are
        // the ones this panel saved.
        QFile::remove(KontrolPanel::AyarDosyaYolu());
        {
            auto w = panel();
            w->EdtServerName->setEditText(kKapaliSunucu);
            w->EdtUserID->setText(QStringLiteral("muhasebe"));
            w->EdtPassword->setText(QString::fromUtf8(d.sifre));
            w->EdtDataBaseName->setText(QStringLiteral("Firma"));
            w->CBSifreliGirisAcik->setChecked(d.sqlGirisi);
            w->CBInternetSQLAcik->setChecked(true);
            vn::test::dialogs().reset();
            vn::test::dialogs().answerYes(QStringLiteral("yinede kaydetmek"));
            w->BTNBaglantiKaydetClick();
        }
        // The settings in memory are emptied, so the values checked below have to come from what
        // the panel stored.
        MSSQLAyari() = TMSSQLAyarlari{};
        TFrmMSSQLConn ana;
        const QString metin = ana.MSSQLBagla(QString());
        EXPECT_EQ(ana.EdtServerName->currentText(), kKapaliSunucu);
        EXPECT_EQ(ana.EdtDataBaseName->currentText(), QStringLiteral("Firma"));
        EXPECT_EQ(ana.EdtUserID->text(), QStringLiteral("muhasebe"));
        EXPECT_EQ(ana.EdtPassword->text(), QString::fromUtf8(d.sifre));
        EXPECT_EQ(ana.rbLoginInfo->isChecked(), d.sqlGirisi);
        EXPECT_TRUE(ana.CBInternetSQLAcik->isChecked());
        // The flag must follow the stored choice and not the other fields: the second case has a
        // user and a password and is still integrated, the third has an empty password and is
        // still a login.
        EXPECT_EQ(metin.contains(QLatin1String("Trusted_Connection=Yes")), !d.sqlGirisi) << metin.toStdString();

        // Saved by the main program, read by the panel.
        ana.EdtServerName->setEditText(QStringLiteral("ana\\SQL"));
        ana.EdtDataBaseName->setEditText(QStringLiteral("AnaFirma"));
        (d.sqlGirisi ? ana.rbTrustedConnection : ana.rbLoginInfo)->setChecked(true);
        ana.EdtPassword->setText(QStringLiteral("Ana.Şifre"));
        ana.CBInternetSQLAcik->setChecked(false);
        // Clears the panel's prepared answer, so the main program's save has to succeed without
        // it.
        vn::test::dialogs().reset();
        ASSERT_TRUE(ana.BTNKaydetConnStrClick());
        auto w = panel();
        EXPECT_EQ(w->EdtServerName->currentText(), QStringLiteral("ana\\SQL"));
        EXPECT_EQ(w->EdtDataBaseName->text(), QStringLiteral("AnaFirma"));
        // The user was not touched in the main program's window, so the panel's first value must
        // come back unchanged through both saves.
        EXPECT_EQ(w->EdtUserID->text(), QStringLiteral("muhasebe"));
        EXPECT_EQ(w->EdtPassword->text(), QStringLiteral("Ana.Şifre"));
        EXPECT_EQ(w->CBSifreliGirisAcik->isChecked(), !d.sqlGirisi);
        EXPECT_FALSE(w->CBInternetSQLAcik->isChecked());
    }
}

// ---------------------------------------------------------------- MySQL

// The panel's record of drops and resets is a file of its own, only ever
// appended to and the owner's only: the main program's setup scan, which
// rewrites its own log every time, leaves it alone.
TEST_F(KontrolPanelOrtakTest, AuditLinesOfThePanelSurviveTheSetupScan)
{
    // With mask 022 a new file would be readable by group and others, so the owner-only checks
    // pass only if the program sets the mode itself. The mask belongs to the whole process; the
    // destructor puts it back even when an ASSERT leaves the test early.
    struct Maske {
        mode_t onceki = umask(022);
        ~Maske() { umask(onceki); }
    } maske;
    // A missing file gives an empty list, and the empty piece after the last line break is
    // dropped, so the size is the number of records.
    auto satirlar = [] {
        QFile f(KontrolPanel::DenetimDosyasi());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts) : QStringList();
    };
    KontrolPanel::DenetimKaydet(QStringLiteral("Veritabanını sil"), QStringLiteral("SUNUCU / Firma"),
                                QStringLiteral("Evet"), QStringLiteral("tamam"));
    ASSERT_EQ(satirlar().size(), 1);
    EXPECT_TRUE(vn::sys::isOwnerOnly(KontrolPanel::DenetimDosyasi()));

    KlasorleriHazirla();
    Oturum().VeriTabaniTuru = VT_MSSQL;
    std::unique_ptr<TFSetupLocalM> w(vn::ui::Form::create<TFSetupLocalM>());
    // Every command is reported as successful and none is run, so the scan needs no server.
    w->KomutYurutucu = [](const QString&, QString*) { return true; };
    w->BaglantiKaynagi = [] {
        TKurulumBaglantisi d;
        d.serverName = QStringLiteral("SUNUCU");
        d.dataBaseName = QStringLiteral("Firma");
        d.dbFileName = QStringLiteral("VNuvestaDB");
        return d;
    };
    // The modal window is not waited for: the script calls the timer's method directly, and the
    // whole scan has run before mrOk is returned.
    vn::ui::ModalRunner::script(w->modalName(), [](vn::ui::Form& f) {
        static_cast<TFSetupLocalM&>(f).TMROtoFullTaramaBaslaTimer();
        return vn::ui::mrOk;
    });
    EXPECT_TRUE(w->BTNFullDBTarama());
    ASSERT_TRUE(QFile::exists(TFSetupLocalM::logDosyasi()));
    // Canonical paths are compared, so two spellings of one file or a link cannot pass as two
    // files.
    EXPECT_NE(QFileInfo(TFSetupLocalM::logDosyasi()).canonicalFilePath(),
              QFileInfo(KontrolPanel::DenetimDosyasi()).canonicalFilePath());

    KontrolPanel::DenetimKaydet(QStringLiteral("Veritabanını sıfırla"), QStringLiteral("SUNUCU / Firma"),
                                QStringLiteral("Evet"), QStringLiteral("tamam"));
    const QStringList l = satirlar();
    ASSERT_EQ(l.size(), 2);
    EXPECT_TRUE(l[0].contains(QStringLiteral("| Veritabanını sil | SUNUCU / Firma | Evet | tamam")));
    EXPECT_TRUE(l[1].contains(QStringLiteral("| Veritabanını sıfırla |")));
    EXPECT_TRUE(vn::sys::isOwnerOnly(KontrolPanel::DenetimDosyasi()));
}

class KontrolPanelMySqlTest : public vn::test::DbTest {
protected:
    void TearDown() override
    {
        // The started program goes first, before the base class takes down the database it is
        // connected to.
        b.reset();
        vn::ui::ModalRunner::clearScripts();
        vn::test::verifyDialogsUsed();
        DbTest::TearDown();
    }
    std::unique_ptr<vn::test::ProgramBaslangici> b;
};

// "mySQL" chosen in the panel and saved: the panel's connection and the main
// program's next start both reach the database of the saved MySQL settings.
TEST_P(KontrolPanelMySqlTest, MySqlChosenInThePanelIsWhereBothProgramsConnect)
{
    if (isLocal())
        GTEST_SKIP() << "MySQL only";
    b = std::make_unique<vn::test::ProgramBaslangici>(tempPath(QStringLiteral("kayit")));
    // A built database whose settings the main program saved; no kind chosen yet.
    vn::test::mysqlKurulumu(db(), params());
    // Without this file no kind of database is chosen, so the MySQL connection found later must
    // come from the panel's save.
    QFile::remove(vn::test::programKlasoru() + QStringLiteral("/DBAyar.ini"));
    {
        KontrolPanel::TFrmAnaForm anaForm;
        // The panel's code reaches its windows through these globals, so they are set by hand
        // here. FrmDBIslem is a child of anaForm and is deleted with it.
        KontrolPanel::FrmAnaForm = &anaForm;
        KontrolPanel::FrmDBIslem = vn::ui::Form::create<KontrolPanel::TFrmDBIslem>(&anaForm);
        KontrolPanel::FrmDBIslem->PageControl1->setCurrentPage(KontrolPanel::FrmDBIslem->TabAyarYapilandir);
        // No connection parameters at all also count as "not MySQL" here.
        EXPECT_FALSE(anaForm.fnkConnString().value_or(vn::db::ConnectionParams{}).kind == vn::db::Kind::MySql);
        auto* tur = KontrolPanel::FrmDBIslem->CBDBTuru;
        tur->setCurrentIndex(tur->findText(QStringLiteral("mySQL")));
        KontrolPanel::FrmDBIslem->CBDBTuruChange();
        KontrolPanel::FrmDBIslem->BTNDBAyarKaydetClick();
        const auto p = anaForm.fnkConnString();
        ASSERT_TRUE(p.has_value());
        QString hata;
        auto c = vn::db::Connection::open(*p, &hata);
        ASSERT_TRUE(c) << hata.toStdString();
        EXPECT_EQ(c->params().database, params().database);
        EXPECT_TRUE(c->hasTable(QStringLiteral("SirketKarti")));
        // Cleared before anaForm leaves its scope, otherwise both globals would point to destroyed
        // windows.
        KontrolPanel::FrmDBIslem = nullptr;
        KontrolPanel::FrmAnaForm = nullptr;
    }
    vn::test::dialogs().reset();
    b->girisBetigi(QStringLiteral("admin"), vn::test::ilkYoneticiSifresi());
    ASSERT_TRUE(b->baslat());
    // Without the namespace this is the main program's window, not the panel's one of the same
    // name.
    ASSERT_TRUE(FrmAnaForm->BaglaAnaConnSQL);
    EXPECT_EQ(FrmAnaForm->BaglaAnaConnSQL->kind(), vn::db::Kind::MySql);
    EXPECT_EQ(FrmAnaForm->BaglaAnaConnSQL->params().database, params().database);
}

VN_DB_TEST_SUITE(KontrolPanelMySqlTest);

}  // namespace
