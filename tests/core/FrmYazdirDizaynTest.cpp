// The printing service: templates provided into the print folder, a print
// through the one report (company dataset, mail row, first backup), the
// e-mail export with the company's settings, and the design button that
// only a main account may use.
#include "common/MetinSifreleme.h"
#include "core/AktifOturum.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/Globals.h"

#include "platform/report/ReportTestUtil.h"
#include "support/CoreFixture.h"
#include "support/LoopbackSmtpServer.h"
#include "support/UiTestSupport.h"

#include "platform/report/DesignerWindow.h"
#include "platform/sys/FileModes.h"
#include "platform/report/MailExportDialog.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolBar>

using vn::ui::ModalRunner;
using vn::test::dialogs;

namespace {

// Tests the printing service in two parts. The first copies template files between temporary
// folders and needs no database. The second sets up a company, a period, two users and an empty
// mail table, loads the sample template and calls ShowReport. Preview, mail and designer windows
// are modal, so their scripts are registered before that call and may open one another: the
// preview's script presses the mail or design button, which runs the next script. Results are read
// from the exported PDF, the tables, the backup folder or a local mail server.
const QString kOrnek = QStringLiteral("Ornek-Liste1.fr3");
const QString kSirket = QStringLiteral("ÖZGÜR ŞİMŞEK TİCARET A.Ş.");

// The sample in the source tree is only read; tests print and design a copy and use this one as
// the reference.
QString ornekSablon()
{
    return QStringLiteral(VN_TEST_DATA_DIR "/templates/") + kOrnek;
}

// A file that cannot be opened reads as empty, so a comparison with a known text also shows that
// the file exists.
QByteArray yazdirDosyaOku(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Missing parent folders are made on the way, which lets a test build its folder tree from file
// paths alone. An existing file is replaced.
void yazdirDosyaYaz(const QString& yol, const QByteArray& veri)
{
    QDir().mkpath(QFileInfo(yol).absolutePath());
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(veri);
}

// The button is found by its caption, blanks included; null means the preview has none.
QAction* tasarlaDugmesi(vn::report::PreviewWindow& w)
{
    for (QAction* a : w.toolBar()->actions())
        if (a->text() == QLatin1String(" TASARLA "))
            return a;
    return nullptr;
}

// ---------------------------------------------------------------- provision

class SablonKopyaTest : public vn::test::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        kaynak1 = home() + QStringLiteral("/kurulum/templates");
        // The second source lies inside the target folder. A.fr3 is in both sources with different
        // contents, so the copy tells which source came first.
        kaynak2 = home() + QStringLiteral("/Yazdir/files");
        hedef = home() + QStringLiteral("/Yazdir");
        yazdirDosyaYaz(kaynak1 + QStringLiteral("/A.fr3"), "A yeni");
        yazdirDosyaYaz(kaynak1 + QStringLiteral("/B.fr3"), "B yeni");
        yazdirDosyaYaz(kaynak1 + QStringLiteral("/Buyuk.FR3"), "buyuk harfli uzanti");
        yazdirDosyaYaz(kaynak1 + QStringLiteral("/notlar.txt"), "şablon değil");
        yazdirDosyaYaz(kaynak1 + QStringLiteral("/alt/D.fr3"), "alt klasör aranmaz");
        yazdirDosyaYaz(kaynak2 + QStringLiteral("/A.fr3"), "A eski kurulum");
        yazdirDosyaYaz(kaynak2 + QStringLiteral("/E.fr3"), "E eski kurulum");
        yazdirDosyaYaz(hedef + QStringLiteral("/B.fr3"), "B kullanıcı tasarladı");
    }
    QStringList hedefDosyalari() const
    {
        // Subfolders and hidden files are left out, so the source folder inside the target does
        // not show here.
        return QDir(hedef).entryList(QDir::Files, QDir::Name);
    }
    vn::test::PaylasilanDurum durum;
    QString kaynak1, kaynak2, hedef;
};

TEST_F(SablonKopyaTest, CopiesWhatThePrintFolderLacksAndNeverOverwrites)
{
    // The last source does not exist and must be passed over without an error. The text file and
    // the template in the subfolder "alt" must not arrive either.
    TSablonKopyaSonuc s = TFrmYazdirDizayn::SablonlariKopyala({kaynak1, kaynak2, home() + QStringLiteral("/yok")}, hedef);
    EXPECT_EQ(s.kopyalanan, 3);  // A (from the first folder), Buyuk.FR3, E
    // A.fr3 is in the target by the time the second source is read, yet it is not counted again as
    // present.
    EXPECT_EQ(s.mevcut, 1);      // B
    EXPECT_TRUE(s.hatalar.isEmpty());
    EXPECT_EQ(hedefDosyalari(), (QStringList{QStringLiteral("A.fr3"), QStringLiteral("B.fr3"),
                                             QStringLiteral("Buyuk.FR3"), QStringLiteral("E.fr3")}));
    EXPECT_EQ(yazdirDosyaOku(hedef + QStringLiteral("/A.fr3")), "A yeni");
    // The owner's only, as every file the program writes.
    EXPECT_TRUE(vn::sys::isOwnerOnly(hedef + QStringLiteral("/A.fr3")));
    EXPECT_EQ(yazdirDosyaOku(hedef + QStringLiteral("/B.fr3")), "B kullanıcı tasarladı");

    // The next start: a deleted template comes back, a changed one stays.
    ASSERT_TRUE(QFile::remove(hedef + QStringLiteral("/A.fr3")));
    yazdirDosyaYaz(hedef + QStringLiteral("/E.fr3"), "E değiştirildi");
    s = TFrmYazdirDizayn::SablonlariKopyala({kaynak1, kaynak2}, hedef);
    EXPECT_EQ(s.kopyalanan, 1);
    // B, Buyuk and E were there before; A is counted as copied.
    EXPECT_EQ(s.mevcut, 3);
    EXPECT_EQ(yazdirDosyaOku(hedef + QStringLiteral("/A.fr3")), "A yeni");
    EXPECT_EQ(yazdirDosyaOku(hedef + QStringLiteral("/E.fr3")), "E değiştirildi");

    // A template that cannot be copied (a folder stands in its place) is
    // counted, the others still come.
    ASSERT_TRUE(QFile::remove(hedef + QStringLiteral("/A.fr3")));
    ASSERT_TRUE(QFile::remove(hedef + QStringLiteral("/E.fr3")));
    ASSERT_TRUE(QDir().mkpath(hedef + QStringLiteral("/A.fr3")));
    s = TFrmYazdirDizayn::SablonlariKopyala({kaynak1, kaynak2}, hedef);
    // Both sources hold an A.fr3, but the name is reported once.
    EXPECT_EQ(s.hatalar, QStringList{QStringLiteral("A.fr3")});
    EXPECT_EQ(yazdirDosyaOku(hedef + QStringLiteral("/E.fr3")), "E eski kurulum");
    // No temporary file stays behind.
    EXPECT_EQ(QDir(hedef).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(SablonKopyaTest, TheStartUpCopiesFromBesideTheProgramAndFromThePrintFoldersFiles)
{
    Klasor().YazdirDizini = hedef;
    const QStringList kaynaklar = TFrmYazdirDizayn::SablonKaynakKlasorleri();
    EXPECT_TRUE(kaynaklar.contains(QCoreApplication::applicationDirPath() + QStringLiteral("/templates")));
    // The print folder's own files come last, and the first source wins, so templates beside the
    // program go before them.
    EXPECT_EQ(kaynaklar.last(), kaynak2);
    // A missing print folder is made.
    ASSERT_TRUE(QDir(hedef).removeRecursively());
    // The source was inside the folder just removed, so it has to be written again.
    yazdirDosyaYaz(kaynak2 + QStringLiteral("/E.fr3"), "E");
    TFrmYazdirDizayn servis;
    const TSablonKopyaSonuc s = servis.btnFr3Copy();
    EXPECT_TRUE(QFileInfo::exists(hedef + QStringLiteral("/E.fr3")));
    // At least one, since the folder beside the program may add templates of its own.
    EXPECT_GE(s.kopyalanan, 1);
    EXPECT_TRUE(s.hatalar.isEmpty());
}

// ---------------------------------------------------------------- printing

class YazdirTest : public vn::test::CoreDbTest {
protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        vn::test::dialogs().reset();
        Klasor().YazdirDizini = tempPath(QStringLiteral("Yazdir"));
        Klasor().YazdirYedekDizini = tempPath(QStringLiteral("Yazdir/Yedek"));
        // The mail test encrypts its password with this value, and the service must find the same
        // one to get the clear text back.
        ProgramBilgi().SifrelemeAnahtari = 0x5A3C;
        createTable(QStringLiteral("SirketKarti"), QStringLiteral("SirketID:id, SirketUnvan:text"));
        createTable(QStringLiteral("CalismaYili"), QStringLiteral("DonemID:id, DonemAdi:text"));
        createTable(QStringLiteral("Kullanici"),
                    QStringLiteral("KullaniciID:id, KullaniciAdi:text, AnaHesap:bool, Silindi:bool"));
        createTable(QStringLiteral("UserYetki"), QStringLiteral("YetkiID:id, AyarKodu:text, DegerTXT:text, UserID:int"));
        createTable(QStringLiteral("Kx_1_1_MailAyar"),
                    QStringLiteral("MailAyarID:id, SMTPPort:int, MailAdresi:text, strMail:text, strSifre:text, "
                                   "SMTPHost:text, Unvan:text"));
        // Company, period and users 1 (and user 2) by their own ids: a server
        // may step the ids it gives.
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO SirketKarti (SirketID, SirketUnvan) VALUES (1, ?)"), {kSirket}));
        execAll({QStringLiteral("INSERT INTO CalismaYili (DonemID, DonemAdi) VALUES (1, '2024')"),
                 QStringLiteral("INSERT INTO Kullanici (KullaniciID, KullaniciAdi, AnaHesap, Silindi) VALUES (1, 'admin', 1, 0)"),
                 QStringLiteral("INSERT INTO Kullanici (KullaniciID, KullaniciAdi, AnaHesap, Silindi) VALUES (2, 'kasa', 0, 0)")});
        // Choosing the company and period reads the rows just inserted and yields the prefix under
        // which the mail table was made. It has to come after both inserts.
        ASSERT_EQ(AktifOturum->fnkBulAktifSirketDonem(1, 1).deger, QStringLiteral("Kx_1_1_"));
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(1));
        yazdirDosyaYaz(Klasor().YazdirDizini + u'/' + kOrnek, yazdirDosyaOku(ornekSablon()));

        liste = std::make_shared<vn::report::TableSource>(QStringList{QStringLiteral("Unvan"), QStringLiteral("Tutar")});
        // The two amounts add up to 3234.75, which the print test expects as "3.234,75" in the
        // total line.
        liste->addRow({QStringLiteral("IŞIK GÜNEŞ LTD. ŞTİ."), 1234.5});
        liste->addRow({QStringLiteral("Çağlar Öztürk"), 2000.25});
        FrmYazdirDizayn->frxReport1.setDataSource(QStringLiteral("OrnekListe"), liste);
    }
    void TearDown() override
    {
        // The scripts hold references to locals of the finished test, so none may stay registered
        // for the next one. All three are removed whether the test set them or not.
        for (const char* ad : {"PreviewWindow", "MailExportDialog", "DesignerWindow"})
            ModalRunner::removeScript(QLatin1String(ad));
        CoreDbTest::TearDown();
    }

    int mailSatirlari()
    {
        // -1 marks a failed query, so that it cannot pass for an empty table.
        QSqlQuery q = db().query(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_MailAyar"));
        return q.next() ? q.value(0).toInt() : -1;
    }

    std::shared_ptr<vn::report::TableSource> liste;
};

TEST_P(YazdirTest, PrintsWithTheCompanyMakesTheMailRowAndKeepsTheFirstBackup)
{
    ASSERT_TRUE(FrmYazdirDizayn->LoadFromFile(QStringLiteral("\\") + kOrnek));  // as the windows write it
    // This comes after loading because a load clears the variables. The value is an expression,
    // hence the inner quotes.
    FrmYazdirDizayn->frxReport1.setVariableExpression(QStringLiteral("TarihBasla"), QStringLiteral("'01.03.2024 '"));
    const QString pdf = tempPath(QStringLiteral("onizleme.pdf"));
    bool goruldu = false;
    // Runs inside ShowReport. The flag shows that the preview opened, as the checks in here would
    // otherwise be skipped in silence.
    ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& f) {
        auto& w = static_cast<vn::report::PreviewWindow&>(f);
        goruldu = true;
        // No mail row yet: the one made has the company's title and port 587.
        const vn::report::MailSettings& m = w.report()->mailSettings();
        EXPECT_EQ(m.senderName, kSirket);
        EXPECT_EQ(m.port, 587);
        EXPECT_EQ(m.host, QStringLiteral("smtp.ornek.com.tr"));
        EXPECT_TRUE(m.login.isEmpty());
        QAction* tasarla = tasarlaDugmesi(w);
        EXPECT_TRUE(tasarla && tasarla->isEnabled());
        EXPECT_TRUE(w.exportTo(QStringLiteral("pdf"), pdf));
        w.resize(1100, 800);
        w.setFit(vn::report::PreviewWindow::Fit::Width);
        vn::test::processEvents(50);
        // The picture is taken on the local engine alone, so a second engine does not write it
        // again.
        if (kind() == vn::db::Kind::Local) {
            EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QStringLiteral("yazdir-onizleme-tasarla.png"))));
        }
        return int(vn::ui::mrClose);
    });
    EXPECT_EQ(FrmYazdirDizayn->ShowReport(), int(vn::ui::mrClose));
    ASSERT_TRUE(goruldu);
    // The printed result is judged by the text of the exported PDF, so company name, variable,
    // number format and total are checked as a reader would see them.
    const QStringList satirlar = vn::report::test::normLines(vn::report::test::pdfText(pdf));
    EXPECT_TRUE(satirlar.contains(kSirket)) << satirlar.join(u'\n').toStdString();
    EXPECT_TRUE(satirlar.contains(QStringLiteral("ÖRNEK CARİ LİSTESİ 01.03.2024")));
    EXPECT_TRUE(satirlar.contains(QStringLiteral("IŞIK GÜNEŞ LTD. ŞTİ. 1.234,50")));
    EXPECT_TRUE(satirlar.contains(QStringLiteral("Genel Toplam 3.234,75")));
    // SetUp leaves the mail table empty, and the script already saw the settings, so the row was
    // made before the preview opened.
    EXPECT_EQ(mailSatirlari(), 1);
    QSqlQuery q = db().query(QStringLiteral("SELECT Unvan, SMTPPort FROM Kx_1_1_MailAyar"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), kSirket);
    EXPECT_EQ(q.value(1).toInt(), 587);

    const QString yedek = Klasor().YazdirYedekDizini + u'/' + kOrnek;
    const QByteArray ilk = yazdirDosyaOku(ornekSablon());
    EXPECT_EQ(yazdirDosyaOku(yedek), ilk);

    // A second print of the changed template keeps the first backup and
    // makes no second mail row; the previous template's variables are gone.
    yazdirDosyaYaz(Klasor().YazdirDizini + u'/' + kOrnek, ilk + "<!-- değişti -->\n");
    ASSERT_TRUE(FrmYazdirDizayn->LoadFromFile(kOrnek));
    ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& f) {
        auto& w = static_cast<vn::report::PreviewWindow&>(f);
        // The template still asks for TarihBasla. Since loading dropped the value, the report
        // lists the name among its errors.
        EXPECT_TRUE(w.report()->errors().join(u' ').contains(QStringLiteral("TarihBasla")));
        return int(vn::ui::mrClose);
    });
    FrmYazdirDizayn->ShowReport();
    EXPECT_EQ(yazdirDosyaOku(yedek), ilk);
    EXPECT_EQ(mailSatirlari(), 1);
}

TEST_P(YazdirTest, MailsTheReportWithTheCompanysSettingsAndTheClearPassword)
{
    // The client has to accept the local server's test certificate before it can log in over an
    // encrypted connection.
    vn::test::LoopbackSmtpServer::trustTestCertificate();
    vn::test::LoopbackSmtpServer::Options o;
    o.advertiseStartTls = true;
    o.workingTls = true;
    o.user = QStringLiteral("satis@simsek.com.tr");
    o.password = QStringLiteral("Gizli*Şifre1");
    vn::test::LoopbackSmtpServer sunucu(o);
    bool tamam = false;
    // The table holds the password encrypted, so the service has to decrypt it before logging in.
    const QString sifreli = MetinSifrele(o.password, ProgramBilgi().SifrelemeAnahtari, &tamam);
    ASSERT_TRUE(tamam);
    // The port is the one the server took at run time. As the row exists before printing, its
    // values are used and no default row is needed.
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kx_1_1_MailAyar (Unvan, SMTPHost, SMTPPort, strMail, strSifre) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                          {QStringLiteral("Şimşek Satış"), QStringLiteral("127.0.0.1"), int(sunucu.port()), o.user,
                           sifreli}));

    ASSERT_TRUE(FrmYazdirDizayn->LoadFromFile(kOrnek));
    // This dialog opens from within the preview's script below, so its script must already be
    // known when ShowReport starts.
    ModalRunner::script(QStringLiteral("MailExportDialog"), [](vn::ui::Form& f) {
        auto& d = static_cast<vn::report::MailExportDialog&>(f);
        EXPECT_EQ(d.edAlici->placeholderText(), QStringLiteral("Alıcı Adresi"));
        d.edAlici->setText(QStringLiteral("muhasebe@musteri.com.tr"));
        d.edKonu->setText(QStringLiteral("Cari Listesi"));
        d.BTNGonderClick();
        return int(vn::ui::mrNone);
    });
    ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& f) {
        auto& w = static_cast<vn::report::PreviewWindow&>(f);
        const vn::report::MailSettings& m = w.report()->mailSettings();
        EXPECT_EQ(m.host, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(m.port, int(sunucu.port()));
        EXPECT_EQ(m.senderName, QStringLiteral("Şimşek Satış"));
        EXPECT_EQ(m.senderAddress, o.user);
        EXPECT_EQ(m.login, o.user);
        // Opens the mail dialog and returns after its script has sent the message.
        w.BTNEpostaClick();
        return int(vn::ui::mrClose);
    });
    FrmYazdirDizayn->ShowReport();
    EXPECT_TRUE(dialogs().shown(QStringLiteral("E-posta gönderildi."))) << dialogs().texts().join(u'\n').toStdString();
    const auto postalar = sunucu.mails();
    ASSERT_EQ(postalar.size(), 1);
    const auto& p = postalar.first();
    EXPECT_EQ(p.from, o.user);
    EXPECT_EQ(p.to, QStringList{QStringLiteral("muhasebe@musteri.com.tr")});
    EXPECT_EQ(p.authUser, o.user);
    // The server received the clear password, and the next line checks that it came over the
    // encrypted connection.
    EXPECT_EQ(p.authPassword, o.password);
    EXPECT_TRUE(p.authEncrypted);
    EXPECT_TRUE(p.data.contains("application/pdf"));
    EXPECT_TRUE(p.data.contains("JVBERi0"));  // "%PDF-" in base64
    // The password belongs to the login and must not turn up in the message itself.
    EXPECT_FALSE(p.data.contains(o.password.toUtf8()));
}

TEST_P(YazdirTest, AMissingOrBrokenTemplateIsNamedAndNothingShows)
{
    // No script for the preview: showing it would fail the test.
    EXPECT_FALSE(FrmYazdirDizayn->LoadFromFile(QStringLiteral("Yok-Boyle1.fr3")));
    EXPECT_TRUE(dialogs().shown(Klasor().YazdirDizini + QStringLiteral("/Yok-Boyle1.fr3")));
    // After a failed load there is nothing to print, so the call returns at once with mrNone.
    EXPECT_EQ(FrmYazdirDizayn->ShowReport(), int(vn::ui::mrNone));

    // The tags are left open, so the file exists but cannot be parsed.
    yazdirDosyaYaz(Klasor().YazdirDizini + QStringLiteral("/Bozuk1.fr3"), "<vnreport><page>");
    EXPECT_FALSE(FrmYazdirDizayn->LoadFromFile(QStringLiteral("Bozuk1.fr3")));
    EXPECT_TRUE(dialogs().shown(QStringLiteral("Bozuk1.fr3")));
    EXPECT_EQ(FrmYazdirDizayn->ShowReport(), int(vn::ui::mrNone));
    // A template that failed to load must not become the first backup, because the first backup is
    // kept from then on.
    EXPECT_FALSE(QFileInfo::exists(Klasor().YazdirYedekDizini + QStringLiteral("/Bozuk1.fr3")));
}

TEST_P(YazdirTest, ABackupFolderThatCannotBeMadeIsToldAndThePreviewStillShows)
{
    // A plain file stands where the backup's parent folder would be, so the folder cannot be
    // created.
    const QString engel = tempPath(QStringLiteral("engel"));
    yazdirDosyaYaz(engel, "bir dosya");
    Klasor().YazdirYedekDizini = engel + QStringLiteral("/Yedek");
    ASSERT_TRUE(FrmYazdirDizayn->LoadFromFile(kOrnek));
    bool goruldu = false;
    ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form&) {
        goruldu = true;
        return int(vn::ui::mrClose);
    });
    FrmYazdirDizayn->ShowReport();
    EXPECT_TRUE(goruldu);
    EXPECT_TRUE(dialogs().shown(QStringLiteral("yedek klasörü oluşturulamadı")));
}

TEST_P(YazdirTest, OnlyAMainAccountOpensTheDesigner)
{
    struct Durum {
        int kullanici;  // 1 main account, 2 an ordinary user, 99 none
        bool tasarlar;
    };
    // The main account comes last because its designer saves over the template. The two refused
    // users before it compare that file with the untouched sample.
    for (const Durum d : {Durum{2, false}, Durum{99, false}, Durum{1, true}}) {
        SCOPED_TRACE(d.kullanici);
        dialogs().reset();
        // Even for 99, which has no row, the call reports success; the missing rights show later
        // in the disabled button.
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(d.kullanici));
        ASSERT_TRUE(FrmYazdirDizayn->LoadFromFile(kOrnek));
        const QString yol = FrmYazdirDizayn->frxReport1.fileName();
        int tasarim = 0;
        // Runs when the design button is pressed. It changes one text and saves, so both the file
        // and the waiting preview can be checked for the new words.
        ModalRunner::script(QStringLiteral("DesignerWindow"), [&](vn::ui::Form& f) {
            auto& dw = static_cast<vn::report::DesignerWindow&>(f);
            ++tasarim;
            EXPECT_TRUE(dw.selectObject(QStringLiteral("ToplamYazi")));
            dw.edMetin->setPlainText(QStringLiteral("TASARLANMIŞ TOPLAM"));
            EXPECT_TRUE(dw.BTNKaydetClick());
            return int(vn::ui::mrClose);
        });
        ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& f) {
            auto& w = static_cast<vn::report::PreviewWindow&>(f);
            QAction* tasarla = tasarlaDugmesi(w);
            // The lambda returns an int, so a fatal assertion cannot be used here; the failure is
            // added by hand and the preview closed before the null pointer is touched.
            if (!tasarla) {
                ADD_FAILURE() << "no design button";
                return int(vn::ui::mrClose);
            }
            EXPECT_EQ(tasarla->isEnabled(), d.tasarlar);
            tasarla->trigger();  // a disabled button does nothing
            // The designer is modal, so by this line its script has finished and saved, or was not
            // started at all.
            EXPECT_EQ(tasarim, d.tasarlar ? 1 : 0);
            // The preview shows the designed template at once.
            EXPECT_EQ(w.find(QStringLiteral("TASARLANMIŞ TOPLAM")), d.tasarlar);
            return int(vn::ui::mrClose);
        });
        FrmYazdirDizayn->ShowReport();
        if (d.tasarlar) {
            EXPECT_TRUE(dialogs().shown(QStringLiteral("Form Adresi :") + yol));
            EXPECT_TRUE(dialogs().shown(QStringLiteral("UYARI!!!\nYazdırma Formunu Tasarlama modünda açıyorsunuz.")));
        } else {
            // A direct call is refused too.
            dialogs().reset();
            // This goes round the disabled button and shows that the service checks the account
            // itself: the message appears, no designer opens and the template stays as it was.
            FrmYazdirDizayn->ToolButton1Click();
            EXPECT_TRUE(dialogs().shown(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!")));
            EXPECT_EQ(tasarim, 0);
            EXPECT_EQ(yazdirDosyaOku(yol), yazdirDosyaOku(ornekSablon()));
        }
    }
}

VN_DB_TEST_SUITE(YazdirTest);

}  // namespace
