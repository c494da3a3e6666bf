// The control panel's backup window: the saved settings decide the server
// and the database, the shared restore sequence, the memo's closing lines
// and the restore's question and audit line. A scripted server answers.
#include "common/AyarDeposu.h"
#include "common/KurulumAyar.h"
#include "controlpanel/DBIslem.h"
#include "controlpanel/FonkCtrlPanel.h"
#include "controlpanel/FrmAnaForm.h"
#include "controlpanel/YedekleDB.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/PageControl.h"
#include "support/DbFixture.h"
#include "support/UiTestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

using KontrolPanel::TfrmYedekleDB;

// Runs the backup window without a server. Settings are saved first, the database window is then
// filled with different, unsaved values, and the backup window's two hooks are replaced:
// KomutYurutucu records statements and may refuse them, SatirOkuyucu records queries and answers
// with dosyaDurumu. Tests change reddedilen and dosyaDurumu between calls and compare the recorded
// lists, the memo and the audit file.
class YedekleDBTest : public vn::test::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        KurulumAyar::yenidenYukle();
        const quint16 anahtar = KurulumAyar::ortak().sifrelemeAnahtari();
        // Name, value and whether it is stored encrypted. These values differ from the ones typed
        // into the database window below, so a statement shows which source was used.
        for (const auto& [ad, deger, sifreli] : {std::tuple{"SQLServerName", "KAYITLI\\SQL", false},
                                                  std::tuple{"SQLDataBaseName", "KayitliDB", true},
                                                  std::tuple{"SQLPassword", "Sql.Gizli.7", true}})
            ASSERT_TRUE(AyarDeposu::DosyaAyari(KontrolPanel::AyarDosyaYolu(), QString::fromLatin1(ad),
                                               QString::fromLatin1(deger), AIKaydet, sifreli, anahtar)
                            .tamam());
        m_db.reset(vn::ui::Form::create<KontrolPanel::TFrmDBIslem>());
        KontrolPanel::FrmDBIslem = m_db.get();
        // Unsaved edits of the database window: never used.
        m_db->EdtServerName->setEditText(QStringLiteral("KAYDEDILMEDI"));
        m_db->EdtDataBaseName->setText(QStringLiteral("KaydedilmemisDB"));

        m_w.reset(vn::ui::Form::create<TfrmYedekleDB>());
        // Takes the place of the server. The statement is recorded before it can be refused, so
        // komutlar also holds the ones that failed.
        m_w->KomutYurutucu = [this](const QString& sql, QList<QVariantMap>* satirlar, QString* hata) {
            komutlar << sql;
            // Matched by the beginning of the statement: "RESTORE DATABASE" refuses the restore
            // but lets "RESTORE HEADERONLY" through.
            for (const QString& r : reddedilen)
                if (sql.startsWith(r)) {
                    *hata = QStringLiteral("Sunucu reddetti: ") + r;
                    return false;
                }
            // The backup file appears to hold two backup sets, so the restore has to choose one;
            // the tests expect the last, FILE = 2. Callers that want no rows may pass null.
            if (satirlar && sql.startsWith(QLatin1String("RESTORE HEADERONLY")))
                *satirlar = {{{QStringLiteral("Position"), 1}}, {{QStringLiteral("Position"), 2}}};
            return true;
        };
        // Reads dosyaDurumu at the time of the call, so a test can change the answer after SetUp.
        m_w->SatirOkuyucu = [this](const QString& sql, const QVariantList& p) {
            sorgular << sql + QStringLiteral(" ") + p.value(0).toString();
            return dosyaDurumu;
        };
    }
    void TearDown() override
    {
        // Both windows live on until the fixture is destroyed, but the globals are cleared here so
        // that no later test finds them.
        KontrolPanel::FrmDBIslem = nullptr;
        KontrolPanel::frmYedekleDB = nullptr;
        vn::ui::ModalRunner::clearScripts();
        vn::test::verifyDialogsUsed();
    }
    vn::test::ScriptedDialogs& dialogs() { return vn::test::dialogs(); }
    QStringList memo() const { return m_w->mmOlaylar->toPlainText().split(u'\n'); }
    // A missing audit file and an empty one both give an empty list, and the newline at the end of
    // a line does not count as an entry.
    QStringList denetim() const
    {
        QFile f(KontrolPanel::DenetimDosyasi());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                           : QStringList();
    }

    std::unique_ptr<KontrolPanel::TFrmDBIslem> m_db;
    // Declared after m_db and therefore destroyed before it.
    std::unique_ptr<TfrmYedekleDB> m_w;
    QStringList komutlar;
    QStringList reddedilen;  // statements starting with one of these fail
    QStringList sorgular;
    QVariantList dosyaDurumu{1, 0, 1};  // xp_fileexist: the file is there
};

// A name with an apostrophe, double quotes and Turkish letters. Inside the N'...' literal only the
// apostrophe is doubled, so Şirket'in becomes Şirket''in; the N prefix keeps letters such as Ş
// intact whatever the server's code page.
const QString kDosya = QStringLiteral("D:\\Yedek\\Şirket'in \"günlük\".bak");
const QString kDosyaN = QStringLiteral("N'D:\\Yedek\\Şirket''in \"günlük\".bak'");

TEST_F(YedekleDBTest, BackupUsesTheSavedSettingsAndEndsTruthfully)
{
    // The same backup twice, first accepted, then refused, with the recorder and the memo set back
    // at the start of each pass.
    for (bool hatali : {false, true}) {
        SCOPED_TRACE(hatali ? "the server refuses" : "all run");
        komutlar.clear();
        reddedilen = hatali ? QStringList{QStringLiteral("BACKUP")} : QStringList();
        m_w->mmOlaylar->setPlainText(QStringLiteral("Olaylar"));
        // Needed in each pass, because the call replaces the field with the saved name. The
        // unsaved name is also handed in as the last argument, and the statement must still say
        // KayitliDB.
        m_db->EdtDataBaseName->setText(QStringLiteral("KaydedilmemisDB"));
        EXPECT_EQ(m_w->fnkDBYedekle(QStringLiteral("Şirket'in \"günlük\".bak"), QStringLiteral("D:\\Yedek"),
                                    KontrolPanel::DBiYedekle, m_db->EdtDataBaseName->text()),
                  !hatali);
        // Folder and name are joined with a backslash, and exactly one statement is sent, whether
        // or not it is refused.
        EXPECT_EQ(komutlar, QStringList{QStringLiteral("BACKUP DATABASE [KayitliDB] TO DISK = ") + kDosyaN +
                                        QStringLiteral(" WITH NOFORMAT, NOINIT, NAME = N'VelkoraDB-Full Database "
                                                       "Backup', SKIP, NOREWIND, NOUNLOAD, STATS = 10")});
        // The backup also puts the saved values into the database window, over the unsaved edits.
        EXPECT_EQ(m_db->EdtDataBaseName->text(), QStringLiteral("KayitliDB"));
        EXPECT_EQ(m_db->EdtServerName->currentText(), QStringLiteral("KAYITLI\\SQL"));
        const QStringList m = memo();
        if (hatali) {
            // New lines follow the text already in the memo. On a refusal the server's message
            // comes under "HATA :", and the closing line must not claim success.
            EXPECT_EQ(m, (QStringList{QStringLiteral("Olaylar"), QStringLiteral("HATA :"),
                                      QStringLiteral("Sunucu reddetti: BACKUP"), QStringLiteral("..."),
                                      QStringLiteral("İŞLEMLER TAMAMLANAMADI! Hatalar yukarıda.")}));
            m_w->resize(620, 420);
            m_w->PageControl1->setCurrentPage(m_w->TabYedekle);
            QCoreApplication::processEvents();
            EXPECT_TRUE(m_w->grab().save(vn::test::screenshotPath(QStringLiteral("kontrolpanel-yedekleme-hatali.png"))));
        } else {
            EXPECT_EQ(m, (QStringList{QStringLiteral("Olaylar"), QStringLiteral("..."),
                                      QStringLiteral("İŞLEMLER TAMAMLANDI!")}));
        }
    }
    // A backup asks nothing and leaves no audit line.
    EXPECT_EQ(dialogs().count(), 0);
    EXPECT_TRUE(denetim().isEmpty());
}

TEST_F(YedekleDBTest, TheMainWindowsLinkOpensTheWindowOnTheRestorePage)
{
    KontrolPanel::TFrmAnaForm ana;
    // The main window opens the form it finds in this global, so the click reaches the fixture's
    // window.
    KontrolPanel::frmYedekleDB = m_w.get();
    // Starts on the other page; otherwise the check in the script would pass even if the link did
    // not switch pages.
    m_w->PageControl1->setCurrentPage(m_w->TabYedekle);
    int gosterim = 0;
    vn::ui::ModalRunner::script(QStringLiteral("KontrolPanel::TfrmYedekleDB"), [&](vn::ui::Form&) {
        ++gosterim;
        EXPECT_EQ(m_w->PageControl1->currentIndex(), m_w->PageControl1->indexOf(m_w->TabGeriYukle));
        return vn::ui::mrCancel;
    });
    ana.LBLSQLYedeklemeClick();
    // Without this count the test would also pass if the window never opened, as the check inside
    // the script would not run.
    EXPECT_EQ(gosterim, 1);
}

TEST_F(YedekleDBTest, SaveDialogCancelDoesNothingAndANameGetsItsExtension)
{
    // An empty name stands for a cancelled dialog, and no statement may be sent then.
    m_w->YedekDosyasiSor = [] { return QString(); };
    m_w->BTNYedekleClick();
    EXPECT_TRUE(komutlar.isEmpty());
    // Without an extension ".bak" is added, and the forward slashes of the path stay as they are.
    m_w->YedekDosyasiSor = [] { return QStringLiteral("/srv/yedek/gun"); };
    m_w->BTNYedekleClick();
    ASSERT_EQ(komutlar.size(), 1);
    EXPECT_TRUE(komutlar.first().contains(QStringLiteral("TO DISK = N'/srv/yedek/gun.bak'"))) << komutlar.first().toStdString();
}

// Each case runs the whole restore click: ask the server for the file, ask the user, read the
// header, take the database offline, restore. The table gives the server's answer, the user's
// answer and the refused statements, then what must have been sent and logged.
TEST_F(YedekleDBTest, RestoreCases)
{
    const QString baslik = QStringLiteral("RESTORE HEADERONLY FROM DISK = ") + kDosyaN;
    const QString cevrimdisi = QStringLiteral("ALTER DATABASE [KayitliDB] SET OFFLINE WITH ROLLBACK IMMEDIATE");
    const QString geriYukle =
        QStringLiteral("RESTORE DATABASE [KayitliDB] FROM DISK = ") + kDosyaN + QStringLiteral(" WITH FILE = 2, NOUNLOAD, STATS = 10");
    // Expected only when the restore fails after the database went offline. A successful RESTORE
    // brings the database online by itself, so the "restored" case ends without it.
    const QString cevrimici = QStringLiteral("ALTER DATABASE [KayitliDB] SET ONLINE");
    const struct {
        const char* ne;
        QVariantList dosya;  // the server's xp_fileexist row
        int cevap;           // mrNone: no question
        QStringList reddedilen;
        QStringList komutlar;
        bool tamam;
        const char* denetimSonu;  // empty: no audit line
    } durumlar[] = {
        {"missing file", {0, 0, 1}, vn::ui::mrNone, {}, {}, false, ""},
        {"answered No", {1, 0, 1}, vn::ui::mrNo, {}, {}, false, "| Hayır | yapılmadı"},
        {"restored", {1, 0, 1}, vn::ui::mrYes, {}, {baslik, cevrimdisi, geriYukle}, true, "| Evet | tamamlandı"},
        {"RESTORE fails: online again", {1, 0, 1}, vn::ui::mrYes, {QStringLiteral("RESTORE DATABASE")},
         {baslik, cevrimdisi, geriYukle, cevrimici}, false, "| Evet | hata: Sunucu reddetti: RESTORE DATABASE"},
        // A server that does not say: the file's header is read first and
        // the database is left alone when that fails.
        {"server cannot tell, no file", {}, vn::ui::mrYes, {QStringLiteral("RESTORE HEADERONLY")}, {baslik}, false,
         "| Evet | hata: Sunucu reddetti: RESTORE HEADERONLY"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ne);
        // The audit file would otherwise grow from case to case, and the check for exactly one
        // line would fail.
        QFile::remove(KontrolPanel::DenetimDosyasi());
        komutlar.clear();
        sorgular.clear();
        dosyaDurumu = d.dosya;
        reddedilen = d.reddedilen;
        m_w->mmOlaylar->setPlainText(QStringLiteral("Olaylar"));
        dialogs().reset();
        // An answer is queued only where a question is expected; its text must name the saved
        // server and database along with the file.
        if (d.cevap != vn::ui::mrNone)
            dialogs().answer(d.cevap, QStringLiteral("Sunucu : KAYITLI\\SQL\rVeri Tabanı : KayitliDB\rDosya : ") + kDosya);
        m_w->edtBackupFileName->setText(kDosya);
        m_w->BTNGeriYukleClick();
        EXPECT_EQ(komutlar, d.komutlar);
        // The file is looked up once in every case, before any question. The path goes in as a
        // parameter, so here the apostrophe is not doubled.
        EXPECT_EQ(sorgular, QStringList{QStringLiteral("EXEC master.dbo.xp_fileexist ? ") + kDosya});
        const QStringList m = memo();
        if (d.cevap == vn::ui::mrNone) {
            EXPECT_EQ(dialogs().texts(), QStringList{kDosya + QStringLiteral(" Yedekleme Dosyası Bulunamadı. ")});
            EXPECT_EQ(m, QStringList{QStringLiteral("Olaylar")});
        } else if (d.cevap == vn::ui::mrNo) {
            EXPECT_EQ(m, QStringList{QStringLiteral("Olaylar")});
        } else {
            EXPECT_EQ(m.last(), d.tamam ? QStringLiteral("İŞLEMLER TAMAMLANDI!")
                                        : QStringLiteral("İŞLEMLER TAMAMLANAMADI! Hatalar yukarıda."));
            EXPECT_EQ(m.contains(QStringLiteral("HATA :")), !d.tamam);
            // The memo shows the restore statement between two rulers. The case that stops at the
            // header never gets that far and is left out.
            if (d.komutlar.contains(geriYukle)) {
                const qsizetype i = m.indexOf(geriYukle);
                // indexOf gives -1 when the statement is absent, and at 0 there would be no line
                // before it to compare.
                ASSERT_GT(i, 0);
                EXPECT_EQ(m.value(i - 1), QStringLiteral("-----"));
                EXPECT_EQ(m.value(i + 1), QStringLiteral("-----"));
            }
        }
        const QStringList log = denetim();
        // An empty expected ending means the restore was never put to the user, so nothing may be
        // logged. A question answered No does leave a line.
        if (!*d.denetimSonu) {
            EXPECT_TRUE(log.isEmpty());
            continue;
        }
        ASSERT_EQ(log.size(), 1);
        EXPECT_TRUE(log.first().contains(QStringLiteral("| Yedek Geri Yükle | KAYITLI\\SQL / KayitliDB <- ") + kDosya))
            << log.first().toStdString();
        EXPECT_TRUE(log.first().endsWith(QString::fromUtf8(d.denetimSonu))) << log.first().toStdString();
        // The audit line names server, database and file, but the saved password must not get into
        // it, on failure either.
        EXPECT_FALSE(log.first().contains(QStringLiteral("Sql.Gizli.7")));
    }
}

}  // namespace
