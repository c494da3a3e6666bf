// The database window's commands on an existing database: attach by hand,
// drop, the typed command, the administrator and settings resets, the SQL
// Server installer, and the audit lines they leave. No SQL Server runs here:
// statements go to a recording executor.
#include "common/AyarDeposu.h"
#include "common/DBAyar.h"
#include "common/KurulumAyar.h"
#include "common/SifreHash.h"
#include "controlpanel/DBIslem.h"
#include "controlpanel/FonkCtrlPanel.h"
#include "platform/sys/LineListFile.h"
#include "platform/ui/PageControl.h"
#include "support/DbFixture.h"
#include "support/UiTestSupport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using KontrolPanel::TFrmDBIslem;

// Drives the database window as clicks would and compares what it sent, showed and logged.
// pencere() puts a recorder in place of the server, the scripted dialogs supply the answers, and
// the audit file is read back after the action. Settings files are written under the test's home
// before the click that depends on them. The password reset is also run directly on the suite's
// databases, without a window. A file that cannot be opened reads as empty text here, so a missing
// audit file counts as no lines.
QString dosyaMetni(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Statements land in komutlar and hataMetni decides whether the server accepts them. gtest makes a
// new fixture for each test but not for each case in a loop, so looping tests reset both by hand.
class DBKomutTest : public vn::test::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        // These settings are shared by the whole process. They are read again after the base class
        // has prepared the home, or values from an earlier test could stay in force.
        KurulumAyar::yenidenYukle();
    }
    void TearDown() override
    {
        // The file goes first and the reload follows, so the next test does not inherit this one's
        // setup values.
        QFile::remove(home() + QStringLiteral("/VNuvestaKurulum.ini"));
        KurulumAyar::yenidenYukle();
        vn::test::verifyDialogsUsed();
    }
    vn::test::ScriptedDialogs& dialogs() { return vn::test::dialogs(); }

    // The window with a recording server behind it.
    std::unique_ptr<TFrmDBIslem> pencere()
    {
        auto w = std::unique_ptr<TFrmDBIslem>(vn::ui::Form::create<TFrmDBIslem>());
        // The recorder writes into the fixture through this, so the window must not outlive the
        // test. The tests keep it as a local variable.
        w->SunucuKomutu = [this](const QString& sql, QString* hata) {
            // Recorded before the failure check, so a statement the server refuses still appears
            // in komutlar.
            komutlar << sql;
            if (!hataMetni.isEmpty()) {
                *hata = hataMetni;
                return false;
            }
            return true;
        };
        w->EdtServerName->setEditText(QStringLiteral("SUNUCU\\SQLVelkora"));
        // A recognisable password, so that tests can search the audit lines for it and prove it
        // was not written there.
        w->EdtPassword->setText(QStringLiteral("Sql.Gizli.7"));
        return w;
    }
    void dbAyar(const QString& tur)
    {
        // Starts from the default lines and replaces just the first, the database kind, so the
        // rest of the file stays complete.
        QStringList satirlar = DBAyarVarsayilan();
        satirlar[0] = tur;
        ASSERT_TRUE(vn::sys::LineListFile::save(KontrolPanel::DBAyarYolu(), satirlar));
    }
    // Callers pass just the key lines, each ending in a newline; the section header is put in
    // front. The file is closed before the reload so that buffered bytes have reached it.
    void kurulumDosyasi(const QByteArray& satirlar)
    {
        QFile f(home() + QStringLiteral("/VNuvestaKurulum.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Kurulum]\n" + satirlar);
        f.close();
        KurulumAyar::yenidenYukle();
    }
    QStringList denetimSatirlari() const
    {
        // Skipping empty parts drops the piece after the last newline, so the list size equals the
        // number of audit entries.
        return dosyaMetni(KontrolPanel::DenetimDosyasi()).split(u'\n', Qt::SkipEmptyParts);
    }

    QStringList komutlar;
    QString hataMetni;  // set: every statement fails with it
};

// ---------------------------------------------------------------- attach by hand, drop

TEST_F(DBKomutTest, AttachByHandSendsOneStatementAndReportsOnlyAnError)
{
    auto w = pencere();
    w->EdtDataBaseName->setText(QStringLiteral("Firma ]2"));
    // Stands in for the file picker, so the click gets a path without opening a window.
    w->DosyaSor = [] { return QStringLiteral("D:\\Veri\\Şirket'in.MDF"); };
    w->BTNDosyaSecClick();
    w->BTNDBIliskilendirClick();
    // Each part is quoted by its own rule: ] is doubled inside the brackets (Firma ]2 becomes
    // [Firma ]]2]) and ' is doubled inside the text. The log path is the chosen path with .ldf as
    // its ending, and .MDF comes out in lower case.
    EXPECT_EQ(komutlar, QStringList{QStringLiteral("CREATE DATABASE [Firma ]]2] ON (FILENAME = N'D:\\Veri\\Şirket''in.mdf'), "
                                                   "(FILENAME = N'D:\\Veri\\Şirket''in.ldf') FOR ATTACH")});
    // Success adds nothing: the memo still holds just its starting text.
    EXPECT_EQ(w->mmOlaylar->toPlainText(), QStringLiteral("Olaylar"));

    // The boxes are unchanged, so the server's refusal is the one difference from the first click.
    hataMetni = QStringLiteral("Dosya kullanımda");
    w->BTNDBIliskilendirClick();
    EXPECT_TRUE(w->mmOlaylar->toPlainText().endsWith(QStringLiteral("\nHata :Dosya kullanımda")));
    EXPECT_EQ(dialogs().count(), 0);
}

TEST_F(DBKomutTest, DropRunsOnlyAfterTwoYesAndLeavesAnAuditLine)
{
    const QString soru = QStringLiteral("DB ÇIKARMA İŞLEMİ VERİLERİNİZİ SİLER\rBunu Yapmak İstediğinize eminmisiniz.");
    const struct {
        const char* ne;
        QList<int> cevaplar;
        bool gonderilir;
        const char* hata;
    } durumlar[] = {
        {"No at the first question", {vn::ui::mrNo}, false, ""},
        {"No at the second question", {vn::ui::mrYes, vn::ui::mrNo}, false, ""},
        {"Yes twice", {vn::ui::mrYes, vn::ui::mrYes}, true, ""},
        {"Yes twice, the server refuses", {vn::ui::mrYes, vn::ui::mrYes}, true, "Veri tabanı kullanımda"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ne);
        // The audit file grows with each action. Removing it per case is what lets the test expect
        // exactly one line.
        QFile::remove(KontrolPanel::DenetimDosyasi());
        komutlar.clear();
        hataMetni = QString::fromUtf8(d.hata);
        auto w = pencere();
        w->EdtDataBaseName->setText(QStringLiteral("Nuv esta]x"));
        w->edtSQLDBFile->setText(QStringLiteral("C:\\VelkoraDB\\VNuvestaDB.mdf"));
        // Cleared after the window is made, so the calls counted below belong to the click.
        dialogs().reset();
        for (int c : d.cevaplar)
            dialogs().answer(c, soru);
        w->BTNDBCikarClick();
        const auto sorular = dialogs().calls(vn::ui::DialogKind::YesNo);
        // A No ends the exchange: with one scripted answer there is one question, and the second
        // is not asked.
        EXPECT_EQ(sorular.size(), d.cevaplar.size());
        EXPECT_EQ(komutlar, d.gonderilir ? QStringList{QStringLiteral("DROP DATABASE [Nuv esta]]x]")} : QStringList());
        const QStringList log = denetimSatirlari();
        // A refused question leaves a line as well, so the log shows attempts that sent nothing.
        ASSERT_EQ(log.size(), 1);
        // The audit line keeps the name as typed, Nuv esta]x, while the statement carries it with
        // the bracket doubled.
        EXPECT_TRUE(log.first().contains(QStringLiteral(" | DB ÇIKAR | SUNUCU\\SQLVelkora / Nuv esta]x | ")))
            << log.first().toStdString();
        EXPECT_TRUE(log.first().contains(d.gonderilir ? QStringLiteral("| Evet |") : QStringLiteral("| Hayır |")));
        EXPECT_FALSE(log.first().contains(QStringLiteral("Sql.Gizli.7")));
        if (!d.gonderilir)
            continue;
        // The folder of the data file has to be shown after a drop that succeeded and after one
        // the server refused.
        EXPECT_TRUE(dialogs().shown(QStringLiteral("C:\\VelkoraDB")));
        if (*d.hata) {
            EXPECT_EQ(dialogs().last().kind, vn::ui::DialogKind::Error);
            EXPECT_EQ(dialogs().last().text, hataMetni);
            EXPECT_TRUE(log.first().endsWith(QStringLiteral("| hata: Veri tabanı kullanımda")));
        } else {
            EXPECT_TRUE(log.first().endsWith(QStringLiteral("| tamamlandı")));
        }
    }
}

// ---------------------------------------------------------------- EXTRA: the shrink lines and "ÇALIŞTIR"

TEST_F(DBKomutTest, ExtraPageOffersTheLogShrinkOfTheNamesInTheBoxes)
{
    auto w = pencere();
    w->EdtDataBaseName->setText(QStringLiteral("SqlDBVelkora"));
    w->PageControl1->setCurrentPage(w->TabEXTRA);
    // The two names come from different boxes. EdtDBFileName still has its starting value, so the
    // log file is VNuvestaDB_log although the database is SqlDBVelkora.
    EXPECT_EQ(w->mmSQLKomut->toPlainText(),
              QStringLiteral("USE [SqlDBVelkora]\nALTER DATABASE [SqlDBVelkora] SET RECOVERY SIMPLE WITH NO_WAIT\n"
                             "DBCC SHRINKFILE(N'VNuvestaDB_log')\nALTER DATABASE [SqlDBVelkora] SET RECOVERY FULL WITH "
                             "NO_WAIT"));
    // Shown again: the boxes' current names.
    w->EdtDataBaseName->setText(QStringLiteral("Firma"));
    w->EdtDBFileName->setText(QStringLiteral("FirmaDosya"));
    // The text is made when the page is entered, so the test leaves the page and returns to get
    // the new names.
    w->PageControl1->setCurrentPage(w->TabSQLAyarlari);
    w->PageControl1->setCurrentPage(w->TabEXTRA);
    EXPECT_TRUE(w->mmSQLKomut->toPlainText().startsWith(QStringLiteral("USE [Firma]\n")));
    EXPECT_TRUE(w->mmSQLKomut->toPlainText().contains(QStringLiteral("DBCC SHRINKFILE(N'FirmaDosya_log')")));
}

TEST_F(DBKomutTest, TypedCommandRunsOnlyOnTheSavedSqlServerKindAfterTheQuestion)
{
    const QString red = QStringLiteral("Bu işlem yanlızca SQL veri tabanı için geçerlidir...");
    // Two statements in one text: the command must reach the server as a single string, not split
    // at the semicolon.
    const QString komut = QStringLiteral("UPDATE Kullanici SET Silindi = 0;\nSELECT 1");
    const struct {
        const char* ne;
        const char* dbAyar;        // empty: no DBAyar.ini
        const char* pencereTuru;   // the window's unsaved choice; empty: page never shown
        int cevap;                 // mrNone: no question expected
        const char* hata;
        bool gonderilir;
        const char* mesaj;
    } durumlar[] = {
        {"no DBAyar.ini", "", "", vn::ui::mrNone, "", false, "Bu işlem yanlızca"},
        {"saved Access, window never shown", "Access", "", vn::ui::mrNone, "", false, "Bu işlem yanlızca"},
        {"saved Access, msSQL chosen unsaved", "Access", "msSQL", vn::ui::mrNone, "", false, "Bu işlem yanlızca"},
        {"saved mySQL", "mySQL", "", vn::ui::mrNone, "", false, "Bu işlem yanlızca"},
        {"saved msSQL, page never shown", "msSQL", "", vn::ui::mrYes, "", true, "İşlem Başarıyla Tamamlandı!"},
        {"saved msSQL, Access chosen unsaved", "msSQL", "Access", vn::ui::mrYes, "", true, "İşlem Başarıyla Tamamlandı!"},
        {"saved msSQL, answered No", "msSQL", "", vn::ui::mrNo, "", false, ""},
        {"saved msSQL, the second statement fails", "msSQL", "", vn::ui::mrYes, "Incorrect syntax near '1'", true,
         "Hata :Incorrect syntax near '1'\r"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ne);
        // The kind file is removed too, because the first case expects none and the others write
        // their own.
        QFile::remove(KontrolPanel::DBAyarYolu());
        QFile::remove(KontrolPanel::DenetimDosyasi());
        komutlar.clear();
        hataMetni = QString::fromUtf8(d.hata);
        auto w = pencere();
        w->EdtDataBaseName->setText(QStringLiteral("Firma2024"));
        if (*d.pencereTuru) {
            w->PageControl1->setCurrentPage(w->TabAyarYapilandir);
            w->CBDBTuru->setCurrentIndex(w->CBDBTuru->findText(QString::fromUtf8(d.pencereTuru)));
            // Setting the index from code does not emit QComboBox's activated signal, so the
            // change handler is called directly.
            w->CBDBTuruChange();
        }
        // The file is written after the window and its unsaved choice exist. The msSQL cases
        // therefore pass only if the saved kind is looked up at the click.
        if (*d.dbAyar)
            dbAyar(QString::fromUtf8(d.dbAyar));
        w->mmSQLKomut->setPlainText(komut);
        dialogs().reset();
        // The question has to name server and database, so the user sees where the command will
        // run. With mrNone no answer is prepared.
        if (d.cevap != vn::ui::mrNone)
            dialogs().answer(d.cevap, QStringLiteral("Sunucu : SUNUCU\\SQLVelkora\rVeri Tabanı : Firma2024"));
        w->BTNCalistirClick();
        EXPECT_EQ(komutlar, d.gonderilir ? QStringList{komut} : QStringList());
        const QList<vn::test::DialogCall> mesajlar = dialogs().calls(vn::ui::DialogKind::Message);
        if (*d.mesaj) {
            ASSERT_EQ(mesajlar.size(), 1);
            // Compared by its beginning, since the table holds just the opening words of the
            // refusal.
            EXPECT_TRUE(mesajlar.first().text.startsWith(QString::fromUtf8(d.mesaj))) << mesajlar.first().text.toStdString();
        } else {
            EXPECT_TRUE(mesajlar.isEmpty());
        }
        // A refusal because of the kind comes before the question and leaves no audit file at all.
        if (mesajlar.size() == 1 && mesajlar.first().text == red) {
            EXPECT_FALSE(QFile::exists(KontrolPanel::DenetimDosyasi()));
        }
        // Once the question was asked there is one line, whether the answer was No, the command
        // ran or the server reported an error.
        if (d.cevap != vn::ui::mrNone) {
            const QStringList log = denetimSatirlari();
            ASSERT_EQ(log.size(), 1);
            EXPECT_TRUE(log.first().contains(QStringLiteral("| SQL DB Query | SUNUCU\\SQLVelkora / Firma2024 | ")));
            EXPECT_FALSE(log.first().contains(QStringLiteral("Sql.Gizli.7")));
        }
    }
}

// ---------------------------------------------------------------- EXTRA: the administrator password

class YoneticiSifirlamaTest : public vn::test::DbTest {
protected:
    void kullanicilar(const QStringList& adlar)
    {
        execAll({QStringLiteral("CREATE TABLE Kullanici (KullaniciID int PRIMARY KEY, KullaniciAdi varchar(25), "
                                "Sifre varchar(255))")});
        // IDs follow the list order from 1, so adlar[0] is row 1. The stored 'eski' is not a hash,
        // so no password verifies for a row until the reset has written to it.
        for (int i = 0; i < adlar.size(); ++i)
            ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciID, KullaniciAdi, Sifre) VALUES (?, ?, ?)"),
                                  {i + 1, adlar[i], QStringLiteral("eski")}))
                << db().lastError().toStdString();
    }
    // KullaniciID -> whether its password verifies.
    std::map<int, bool> dogrulananlar(const QString& sifre)
    {
        std::map<int, bool> m;
        QSqlQuery q = db().query(QStringLiteral("SELECT KullaniciID, Sifre FROM Kullanici"));
        while (q.next())
            m[q.value(0).toInt()] = SifreDogrula(q.value(1).toString(), sifre);
        return m;
    }
};

TEST_P(YoneticiSifirlamaTest, OnlyRowsNamedExactlyAdminGetTheNewPassword)
{
    const QString sifre = QStringLiteral("İlk.Şifre.1");
    // The near misses differ in case or by a trailing blank, which some servers treat as equal in
    // a comparison. Rows 1 and 5 match exactly, hence the result 2 and four rows still holding
    // 'eski'.
    kullanicilar({QStringLiteral("admin"), QStringLiteral("Admin"), QStringLiteral("ADMIN"), QStringLiteral("admin "),
                  QStringLiteral("admin"), QStringLiteral("veli")});
    QString hata;
    EXPECT_EQ(TFrmDBIslem::YoneticiSifresiSifirla(db(), sifre, &hata), 2) << hata.toStdString();
    EXPECT_EQ(dogrulananlar(sifre), (std::map<int, bool>{{1, true}, {2, false}, {3, false}, {4, false}, {5, true}, {6, false}}));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kullanici WHERE Sifre = 'eski'")).toInt(), 4);

    // Without a password nothing is stored.
    EXPECT_EQ(TFrmDBIslem::YoneticiSifresiSifirla(db(), QString(), &hata), -1);
    EXPECT_FALSE(hata.isEmpty());
    EXPECT_EQ(dogrulananlar(sifre).at(1), true);
}

TEST_P(YoneticiSifirlamaTest, NoAdminRowChangesNothing)
{
    kullanicilar({QStringLiteral("Admin"), QStringLiteral("veli")});
    // No error text is wanted here, so the pointer is null; finding no admin row is a result of 0,
    // not a failure.
    EXPECT_EQ(TFrmDBIslem::YoneticiSifresiSifirla(db(), QStringLiteral("x"), nullptr), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kullanici WHERE Sifre = 'eski'")).toInt(), 2);
}

VN_DB_TEST_SUITE(YoneticiSifirlamaTest);

TEST_F(DBKomutTest, AdminResetAsksAndTellsWhetherARowWasThere)
{
    // The new password comes from the setup file, so that file is in place before the window is
    // made.
    kurulumDosyasi("IlkYoneticiSifresi=Gizli.İlk.9\n");
    dbAyar(QStringLiteral("Access"));
    QDir().mkpath(KontrolPanel::VeriDizini());
    // Opens a new connection on each call, so a check reads what is stored in the file and not
    // what another connection holds.
    const auto veri = [] {
        vn::db::ConnectionParams p;
        p.path = KontrolPanel::VeriDosyasi();
        return vn::db::Connection::open(p);
    };
    {
        // This connection closes at the end of the block, before the window works on the same
        // file.
        auto c = veri();
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->exec(QStringLiteral("CREATE TABLE Kullanici (KullaniciID int PRIMARY KEY, KullaniciAdi "
                                           "varchar(25), Sifre varchar(255))")));
        ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO Kullanici VALUES (1, 'admin', 'eski')")));
    }
    const auto sifre = [&] { return veri()->scalar(QStringLiteral("SELECT Sifre FROM Kullanici WHERE KullaniciID = 1")).toString(); };
    auto w = pencere();

    dialogs().answerNo(QStringLiteral("\"admin\""));
    w->BTNYoneticiSifirlaClick();
    EXPECT_EQ(sifre(), QStringLiteral("eski"));

    dialogs().answerYes(QStringLiteral("\"admin\""));
    w->BTNYoneticiSifirlaClick();
    EXPECT_EQ(dialogs().last().text, QStringLiteral("İşlem Tamamlandı."));
    EXPECT_TRUE(SifreDogrula(sifre(), QStringLiteral("Gizli.İlk.9")));

    // Renaming the row to Admin leaves no exact match, and putting 'eski' back makes an unwanted
    // write visible.
    ASSERT_TRUE(veri()->exec(QStringLiteral("UPDATE Kullanici SET KullaniciAdi = 'Admin', Sifre = 'eski'")));
    dialogs().answerYes(QStringLiteral("\"admin\""));
    w->BTNYoneticiSifirlaClick();
    EXPECT_TRUE(dialogs().last().text.contains(QStringLiteral("bulunamadı"))) << dialogs().last().text.toStdString();
    EXPECT_EQ(sifre(), QStringLiteral("eski"));

    const QStringList log = denetimSatirlari();
    ASSERT_EQ(log.size(), 3);
    // With the Access kind the audit line names the data file as its target, in place of server
    // and database.
    EXPECT_TRUE(log[0].contains(QStringLiteral("| Yönetici Şifresini Sıfırla | ") + KontrolPanel::VeriDosyasi() +
                                QStringLiteral(" | Hayır | yapılmadı")))
        << log[0].toStdString();
    EXPECT_TRUE(log[1].endsWith(QStringLiteral("| Evet | 1 kayıt")));
    EXPECT_TRUE(log[2].endsWith(QStringLiteral("| Evet | 0 kayıt")));
    // Gizli is part of both the server password and the new administrator password, so one search
    // covers the two.
    EXPECT_FALSE(dosyaMetni(KontrolPanel::DenetimDosyasi()).contains(QStringLiteral("Gizli")));
}

TEST_F(DBKomutTest, SettingsResetEmptiesTheSettingsFileOnlyOnYes)
{
    auto w = pencere();  // stores the six connection settings
    const auto satirlar = [] {
        vn::db::ConnectionParams p;
        p.path = KontrolPanel::AyarDosyaYolu();
        return vn::db::Connection::open(p)->scalar(QStringLiteral("SELECT COUNT(*) FROM VNuvestaAyar")).toInt();
    };
    // Confirms the starting count, so the 0 after the Yes is known to come from the reset.
    ASSERT_EQ(satirlar(), 6);
    const QString soru = QStringLiteral("Access veri tabanı için Başka bir bilgisayara bağlantı ayarlarını sıfırlar.\r"
                                        "SQL Kullanıcıları için bağlantı ayarlarını siler .\r"
                                        "işlemi gerçekleştirmek istiyor musunuz.\r");
    dialogs().answerNo(soru);
    w->BTNAyarSifirlaClick();
    EXPECT_EQ(satirlar(), 6);
    // After a No there is just the question: no closing message follows.
    EXPECT_EQ(dialogs().count(), 1);

    dialogs().answerYes(soru);
    w->BTNAyarSifirlaClick();
    EXPECT_EQ(satirlar(), 0);
    EXPECT_EQ(dialogs().last().text, QStringLiteral("Server Ayar sıfırlama Tamamlandı."));
    // The controls keep their values until the window is made again.
    EXPECT_EQ(w->EdtServerName->currentText(), QStringLiteral("SUNUCU\\SQLVelkora"));
    EXPECT_EQ(w->EdtPassword->text(), QStringLiteral("Sql.Gizli.7"));

    const QStringList log = denetimSatirlari();
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].endsWith(QStringLiteral("| Hayır | yapılmadı")));
    EXPECT_TRUE(log[1].endsWith(QStringLiteral("| Evet | tamamlandı")));
    EXPECT_FALSE(dosyaMetni(KontrolPanel::DenetimDosyasi()).contains(QStringLiteral("Gizli")));
}

// ---------------------------------------------------------------- Microsoft SQL: the installer

TEST_F(DBKomutTest, InstallerMemoTellsHowTheInstallerEnded)
{
    const struct {
        const char* ne;
        const char* dosya;  // empty: no installer
        int kod;
        int surum;
        const char* ilkSatir;
        const char* sonSatir;
    } durumlar[] = {
        {"ends with 0", "SQLEXPR_setup.exe", 0, 0, "Microsoft SQL Server 2008 32bit Yükleme başlıyor...",
         "Yükleme başarıyla tamamlandı!.."},
        {"ends with 3", "SQLEXPR_setup", 3, 3, "Microsoft SQL Server 2012 64bit Yükleme başlıyor...",
         "Kurulum tamamlanamadı (çıkış kodu 3). "},
        {"absent", "", 0, 1, "Microsoft SQL Server 2008 64bit Yükleme başlıyor...", "Kurulum dosyası bulunamadı : "},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ne);
        // Removed so that an installer left by the case before is not found. It has to happen
        // before pencere(), which creates the folder again.
        QDir(KontrolPanel::KurulumDizini()).removeRecursively();
        auto w = pencere();  // makes the setup folder
        if (*d.dosya) {
            QFile f(QDir(KontrolPanel::KurulumDizini()).filePath(QString::fromLatin1(d.dosya)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // A small shell script plays the installer and ends with the wanted exit code, which
            // the memo's last line must reflect: 3 gives "çıkış kodu 3".
            f.write(QStringLiteral("#!/bin/sh\nexit %1\n").arg(d.kod).toUtf8());
            f.close();
            // The script needs the execute permission to be started as a program.
            f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // The memo already holds four lines when the window opens; mid(4) below leaves those that
        // the click added.
        const QStringList once = w->mmKurulum->toPlainText().split(u'\n');
        ASSERT_EQ(once.size(), 4);
        w->CBSQLSurum->setCurrentIndex(d.surum);
        w->BTNSQLKurulumClick();
        const QStringList satirlar = w->mmKurulum->toPlainText().split(u'\n').mid(4);
        // Four lines are added in all three cases. A missing installer is reported in the last
        // one, after the same start lines.
        ASSERT_EQ(satirlar.size(), 4) << satirlar.join(u'|').toStdString();
        EXPECT_EQ(satirlar[0], QString::fromUtf8(d.ilkSatir));
        EXPECT_EQ(satirlar[1], QStringLiteral("Microsoft SQL Server Yüklemesi başlatıldı.."));
        EXPECT_EQ(satirlar[2], QStringLiteral("KURULUM İŞLEMİNİ ELLE TAMAMLAMANIZ GEREKMEKTEDİR..."));
        // Compared by its beginning, because the message for a missing installer goes on after the
        // colon.
        EXPECT_TRUE(satirlar[3].startsWith(QString::fromUtf8(d.sonSatir))) << satirlar[3].toStdString();
        // The button must be usable again however the run ended, so the user can try once more.
        EXPECT_TRUE(w->BTNSQLKurulum->isEnabled());
    }
}

// ---------------------------------------------------------------- screenshots

TEST_F(DBKomutTest, ExtraAndMicrosoftSqlPagesScreenshots)
{
    auto w = pencere();
    w->resize(900, 560);
    // The administrator code is asked for in an input dialog, so the answer is queued before the
    // window is shown.
    dialogs().answerInput(KurulumAyar::ortak().yoneticiKodu(), QStringLiteral("Yönetici :"));
    w->show();
    for (auto [sayfa, ad] : {std::pair{w->TabEXTRA, "kontrolpanel-extra.png"},
                             std::pair{w->TabMicrosoftSQL, "kontrolpanel-microsoft-sql.png"}}) {
        w->PageControl1->setCurrentPage(sayfa);
        // Lets the pending layout and paint events of the page change run before the picture is
        // taken.
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->grab().save(vn::test::screenshotPath(QString::fromLatin1(ad))));
    }
    w->hide();
}

}  // namespace
