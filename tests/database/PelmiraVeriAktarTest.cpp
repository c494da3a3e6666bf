// The wizard "V-Pelmira Data Aktar" as a user drives it, on both engines:
// the access code of the menu command, the choice of company and period,
// the import with the schema build of the engine's kind, and the check.
#include "common/KurulumAyar.h"
#include "common/SifreHash.h"
#include "core/AktifOturum.h"
#include "core/Globals.h"
#include "core/MenuKomutlari.h"
#include "database/AktarPelmiraVeri.h"
#include "database/FSetupLocalM.h"
#include "database/FSetupLocalMAccess.h"
#include "database/VeriTabaniKurulum.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Wizard.h"
#include "PelmiraOrnek.h"
#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

namespace {

using vn::ui::ModalRunner;

// Logs a user in on a real database, then drives the wizard through scripts that ModalRunner plays
// while a window is modal. Windows, menu commands, scripts and session are globals, so whatever a
// test registers has to be taken back in TearDown.
class PelmiraVeriAktarTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base SetUp returns from that function alone. Without the
        // check below, the code would go on to use a database that was never opened.
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The program folder gets its trailing slash here because file names are appended to it
        // directly. The data folder and file name are split from the path of the test's own
        // database.
        Klasor().ProgramDizini = tempPath() + u'/';
        Klasor().VeriDizini = QFileInfo(params().path).absolutePath();
        ProgramBilgi().VeriDosyaAdi = QFileInfo(params().path).fileName();
        // The password is stored as a hash, and AnaHesap is 1 for this user. The id of the new row
        // is read in the next statement, before another insert could replace it.
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, Sifre, AnaHesap) VALUES ('admin', ?, 1)"),
                              {SifreHashle(QStringLiteral("Yonetici.1"))}));
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(db().lastInsertId().toInt()));
        // The user is made active first, then company 1 with period 1. The prefix returned by that
        // choice is what the session uses for its period tables.
        Oturum().TabloOnEki = AktifOturum->fnkBulAktifSirketDonem(1, 1).deger;
        VeriTabaniKur();
        // The sibling's company list on disk (its rows come from the source).
        sirketDosyasi = tempPath(QStringLiteral("pelmira/Sirket.Data"));
        // QFile does not create missing folders, so the directory has to exist before the open.
        // The file stays empty; it merely has to be found.
        QDir().mkpath(QFileInfo(sirketDosyasi).absolutePath());
        QFile f(sirketDosyasi);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void TearDown() override
    {
        // Scripts are kept by window name and would otherwise answer a window of the next test.
        // TearDown also runs after a skipped SetUp, so each step here has to cope with nothing
        // having been created.
        for (const char* s : {"TFrmPelmiraVeriAktar", "TFSetupLocalM", "TFSetupLocalMAccess"})
            ModalRunner::removeScript(QString::fromLatin1(s));
        MenuKomutlari::Kaldir(QStringLiteral("mAyarVPelmiraAktar"));
        // Deleting a null pointer is harmless, which covers tests that never opened the window.
        // Resetting the global keeps the next test from meeting a dangling one.
        delete FrmPelmiraVeriAktar;
        FrmPelmiraVeriAktar = nullptr;
        delete FSetupLocalM;
        FSetupLocalM = nullptr;
        delete FSetupLocalMAccess;
        FSetupLocalMAccess = nullptr;
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }

    // The unattended scan of the setup window of the engine's kind.
    void kurulumBetigi()
    {
        // The engine decides which window name gets the script, yet both are cast to
        // TFSetupLocalM, so the local window has to derive from it. Calling the timer's slot
        // directly starts the scan without waiting for the timer.
        const QString ad = isLocal() ? QStringLiteral("TFSetupLocalMAccess") : QStringLiteral("TFSetupLocalM");
        ModalRunner::script(ad, [](vn::ui::Form& f) {
            static_cast<TFSetupLocalM&>(f).TMROtoFullTaramaBaslaTimer();
            return static_cast<int>(vn::ui::mrOk);
        });
    }
    // The window as the menu opens it, with the right code and the test's source.
    void ac(const std::function<void(TFrmPelmiraVeriAktar&)>& adimlar)
    {
        // Registered before the menu command runs, and played when the window is shown modally.
        // The script replaces the data source and the file picker before the steps run, so no step
        // reads real sibling files or opens a file dialog.
        ModalRunner::script(QStringLiteral("TFrmPelmiraVeriAktar"), [this, adimlar](vn::ui::Form& f) {
            auto& w = static_cast<TFrmPelmiraVeriAktar&>(f);
            auto kaynak = std::make_unique<TBellekKaynagi>();
            vn::database::test::pelmiraSirketListesi(*kaynak);
            vn::database::test::pelmiraDenetimDonemi(*kaynak);
            w.KaynakDegistir(std::move(kaynak));
            w.dosyaSec = [this] { return sirketDosyasi; };
            adimlar(w);
            return static_cast<int>(vn::ui::mrOk);
        });
        // The answer is queued first because the menu command asks for the code while it runs;
        // queued later, the input box would find no answer.
        dialogs().answerInput(KurulumAyar::ortak().aktarimErisimKodu(), QStringLiteral("Yönetici :"));
        // Shown modally, as the menu's table says.
        vn::ui::Form* f = MenuKomutlari::Calistir(QStringLiteral("mAyarVPelmiraAktar"));
        ASSERT_EQ(f, FrmPelmiraVeriAktar);
        // Blocks until the script has returned mrOk, so the steps have finished when this function
        // returns and may refer to the caller's local variables.
        f->showModal();
    }
    void resim(TFrmPelmiraVeriAktar& w, const QString& ad)
    {
        // On xcb the picture is taken from the screen and includes what is really drawn there; on
        // other platforms the widget renders itself. The differing file endings keep one run from
        // overwriting the other's picture.
        const bool ekran = QGuiApplication::platformName() == QLatin1String("xcb");
        vn::test::processEvents(200);
        const QString yol = vn::test::screenshotPath(ad + (ekran ? QStringLiteral("-xvfb.png") : QStringLiteral(".png")));
        const QPixmap p = ekran ? w.screen()->grabWindow(w.winId()) : w.grab();
        EXPECT_TRUE(p.save(yol)) << yol.toStdString();
    }

    vn::test::ScriptedDialogs& dialogs() { return vn::test::dialogs(); }
    QString sirketDosyasi;
};

TEST_P(PelmiraVeriAktarTest, TheMenuAsksForTheAccessCode)
{
    // A wrong code, and the box closed: refused, nothing shown.
    dialogs().answerInput(QStringLiteral("yanlış"), QStringLiteral("Yönetici :"));
    // Each refusal shows one message box, whether the code was wrong or the box was cancelled,
    // which makes the two messages counted below.
    EXPECT_FALSE(MenuKomutlari::Calistir(QStringLiteral("mAyarVPelmiraAktar")));
    dialogs().cancelInput(QStringLiteral("Yönetici :"));
    EXPECT_FALSE(MenuKomutlari::Calistir(QStringLiteral("mAyarVPelmiraAktar")));
    EXPECT_EQ(dialogs().calls(vn::ui::DialogKind::Message).size(), 2);
    EXPECT_EQ(dialogs().last().text, QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
    EXPECT_EQ(dialogs().calls(vn::ui::DialogKind::Input).first().title, QStringLiteral("Yönetici"));
    // Steps called on the refused window do nothing.
    ASSERT_TRUE(FrmPelmiraVeriAktar);
    // A refused command still leaves the window object behind, so its steps can be called from
    // code. The company count is compared before and after to prove that the import wrote nothing.
    EXPECT_FALSE(FrmPelmiraVeriAktar->BTNSirketYeni());
    const int sirketler = db().scalar(QStringLiteral("SELECT COUNT(*) FROM SirketKarti")).toInt();
    FrmPelmiraVeriAktar->BTNAktarmayiBaslatClick();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM SirketKarti")).toInt(), sirketler);

    bool gosterildi = false;
    ac([&](TFrmPelmiraVeriAktar&) { gosterildi = true; });
    EXPECT_TRUE(gosterildi);
    // The two refused attempts must not appear in the history: one entry means that the window was
    // modal just for the right code.
    EXPECT_EQ(ModalRunner::history().count(QStringLiteral("TFrmPelmiraVeriAktar")), 1);
}

TEST_P(PelmiraVeriAktarTest, ChoosesImportsAndChecks)
{
    // Has to be registered before ac, since the import opens the setup window from inside the
    // wizard's own script and both scripts are played nested.
    kurulumBetigi();
    ac([&](TFrmPelmiraVeriAktar& w) {
        // No list file yet: the wizard stays.
        EXPECT_EQ(w.Sihirbaz->currentIndex(), 0);
        EXPECT_FALSE(w.Sihirbaz->next());
        EXPECT_EQ(dialogs().last().text, QStringLiteral("Şirket. Data dosyası bulunamadı."));

        // Choosing the file fills both lists at once. Company 1 is selected first and has the
        // periods 2019 and 2021, hence two entries.
        w.BTNKaynakDosyaSecClick();
        EXPECT_EQ(w.EdtKaynakDosya->text(), sirketDosyasi);
        ASSERT_EQ(w.CmbSirket->count(), 2);
        EXPECT_EQ(w.CmbSirket->itemText(0), QStringLiteral("Örnek Ticaret"));
        ASSERT_EQ(w.CmbDonem->count(), 2);
        EXPECT_EQ(w.CmbDonem->itemText(0), QStringLiteral("2021"));  // the newest first
        EXPECT_EQ(w.VeriKlasoru(), QFileInfo(sirketDosyasi).absolutePath() + QStringLiteral("/Veri/Firma1/2021"));
        EXPECT_EQ(w.LBLVeriYolu->text(), QDir::toNativeSeparators(w.VeriKlasoru()));
        EXPECT_TRUE(w.ConnPelmiraData());
        w.show();
        if (isLocal())
            resim(w, QStringLiteral("pelmira-aktar-kaynak"));
        EXPECT_TRUE(w.Sihirbaz->next());
        EXPECT_EQ(w.EdtYeniSirketAdi->text(), QStringLiteral("YENİ AKTARMA ŞİRKET ADI"));
        EXPECT_TRUE(w.Sihirbaz->next());
        EXPECT_EQ(w.Sihirbaz->currentIndex(), 2);

        w.BTNAktarmayiBaslatClick();
        const TPelmiraSonucu s = w.SonAktarma();
        ASSERT_TRUE(s.tamam()) << s.mesaj.toStdString();
        EXPECT_TRUE(dialogs().shown(QStringLiteral("Şimdi DB TAraması Gerçekleştirilecek.")));
        // One scan was enough: the message that announces a further one must not have appeared.
        EXPECT_FALSE(dialogs().shown(QStringLiteral("Ek Bir Tarama Daha yapılacak.")));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT SirketUnvan FROM SirketKarti WHERE SirketID=? AND Silindi=0"), {s.SirketID})
                      .toString(),
                  QStringLiteral("YENİ AKTARMA ŞİRKET ADI"));
        // The session keeps its own prefix although a new company was made. The copied tables are
        // reached through the import's OnEk below, not through the session.
        EXPECT_EQ(Oturum().TabloOnEki, QStringLiteral("Kx_1_1_"));
        const QString bilgi = w.MMBilgi->toPlainText();
        EXPECT_TRUE(bilgi.startsWith(QStringLiteral("Aktarma Şirketi Oluşturuldu\n"))) << bilgi.toStdString();
        EXPECT_TRUE(bilgi.contains(QStringLiteral("ÇAĞLAR GIDA Cari Aktarıldı-> #")));
        // Six records are the three accounts and three movements of pelmiraDenetimDonemi; its
        // empty tables add nothing.
        EXPECT_TRUE(bilgi.contains(QStringLiteral("Aktarma tamamlandı: 6 kayıt aktarıldı, 0 kayıt aktarılamadı.")))
            << bilgi.toStdString();
        EXPECT_TRUE(w.MMBilgiHata->toPlainText().isEmpty()) << w.MMBilgiHata->toPlainText().toStdString();

        // The check: equal, then one account changed.
        const int soruOnce = dialogs().calls(vn::ui::DialogKind::OkCancel).size();
        w.BTNAktarmayiDenetleClick();
        // An equal result asks no question, so the count of OK/Cancel boxes must not have moved.
        EXPECT_EQ(dialogs().calls(vn::ui::DialogKind::OkCancel).size(), soruOnce);
        EXPECT_TRUE(w.MMBilgi->toPlainText().endsWith(QStringLiteral("Denetim: 3 cari hesap, 0 uyuşmazlık.")));
        const QString onEk = w.Aktarim().OnEk();
        // Changes the copied side alone, so account 10 has 150 against the source's 200. The next
        // line turns the debit of account 12 from 50 into 60, which gives two differing accounts.
        ASSERT_TRUE(db().exec(QStringLiteral("UPDATE %1CariHareket SET Alacak=150 WHERE Alacak=200").arg(onEk)));
        ASSERT_TRUE(db().exec(QStringLiteral("UPDATE %1CariHareket SET Borc=60 WHERE Borc=50").arg(onEk)));
        // Two accounts differ; Cancel on the first ends the check.
        dialogs().answerCancel(QStringLiteral("500,00 <> 500,00 > Borç Uyuşmazlığı\r150,00 <> 200,00 > Alacak Uyuşmazlığı"));
        // In the question the copied value stands left of the source's, and the equal debit of 500
        // is listed too. Cancel stops at account 10, so the closing line counts 1 mismatch and
        // account 12 is never reported.
        w.BTNAktarmayiDenetleClick();
        EXPECT_EQ(dialogs().last().title, QStringLiteral("ÇAĞLAR GIDA"));
        EXPECT_TRUE(w.MMBilgi->toPlainText().endsWith(QStringLiteral("Denetim: 3 cari hesap, 1 uyuşmazlık.")));
        if (isLocal())
            resim(w, QStringLiteral("pelmira-aktar-sonuc"));
    });
}

VN_DB_TEST_SUITE(PelmiraVeriAktarTest);

}  // namespace
