// The start-up of the main program, in-process: the main window's creation,
// the connection by database kind with the setup window, the login, the
// steps after it and the company change. Modal windows (setup, login) are
// played by scripts; the end of the program is recorded, not carried out.
#include "common/KurulumAyar.h"
#include "common/SifreHash.h"
#include "core/AktifOturum.h"
#include "core/AyarDepo.h"
#include "common/AyarDosyasi.h"
#include "core/ui/Fonk.h"
#include "core/ui/FrmAyarlar.h"
#include "core/ProgramAyarlari.h"
#include "shell/FrmAnaForm.h"
#include "core/ui/FrmError.h"
#include "core/Globals.h"
#include "database/FSetupLocalM.h"
#include "database/FSetupLocalMAccess.h"
#include "database/FrmGirisPanel.h"
#include "database/FrmKullaniciList.h"
#include "database/FrmMSSQLConn.h"
#include "database/FrmMySQLConn.h"
#include "database/FrmServerClientAyar.h"
#include "database/FrmYedekle.h"
#include "database/FrmYeniSifre.h"
#include "common/SchemaBuild.h"
#include "platform/db/Dataset.h"
#include "platform/sys/FileModes.h"
#include "platform/sys/RegistryStore.h"
#include "platform/ui/ModalRunner.h"
#include "support/SchemaFixture.h"
#include "support/DbFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/UiTestSupport.h"
#include "ProgramBaslangici.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <iostream>

#include <sys/stat.h>

namespace {

using vn::ui::ModalRunner;

using vn::test::dosyaYaz;
using vn::test::hazirVeriDosyasi;
using vn::test::ilkYoneticiSifresi;
using vn::test::yeniYoneticiSifresi;
using vn::test::gecerliYoneticiSifresi;
using vn::test::programKlasoru;
using Baslangic = vn::test::ProgramBaslangici;

QStringList satirlar(const QString& yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList l;
    QTextStream s(&f);
    while (!s.atEnd())
        l << s.readLine();
    return l;
}

QString veriDosyasi()
{
    return programKlasoru() + QStringLiteral("/Veri/VNuvestaDB.data");
}

QString isaretDosyasi()
{
    return programKlasoru() + QStringLiteral("/_update.file");
}

int mailSatirlari()
{
    vn::db::Dataset q(AnaBaglanti());
    q.setSql(QStringLiteral("Select Count(*) As Sayi From ") + Oturum().TabloOnEki + QStringLiteral("MailAyar"));
    return q.open() ? q.field(QStringLiteral("Sayi")).asInteger() : -1;
}

// The default records of the active period: rows of each set.
std::string ilkKayitlar()
{
    vn::db::Connection* c = AnaBaglanti();
    const QString p = Oturum().TabloOnEki;
    const auto n = [&](const QString& sql) { return c->scalar(sql).toInt(); };
    return QStringLiteral("cari %1 stok %2 depo %3 kasa %4 kategori %5")
        .arg(n("SELECT COUNT(*) FROM " + p + "ChKart WHERE Unvan='CARİ ÜNVAN -Örnek'"))
        .arg(n("SELECT COUNT(*) FROM " + p + "StokKart WHERE StokAdi='Stok Kart Adı -Örnek'"))
        .arg(n("SELECT COUNT(*) FROM " + p + "DepoTanim WHERE DepoAdi='MERKEZ DEPO' AND VarSayilan=1"))
        .arg(n("SELECT COUNT(*) FROM " + p + "KasaBankaTanim"))
        .arg(n("SELECT COUNT(*) FROM Kategoriler"))
        .toStdString();
}

// ================================================================ on both engines

class AnaFormBaslangicTest : public vn::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        b = std::make_unique<Baslangic>(tempPath(QStringLiteral("kayit")));
        if (isLocal())
            return;
        // A MySQL installation: its database built, the connection settings saved.
        vn::test::mysqlKurulumu(db(), params());
    }
    void TearDown() override
    {
        b.reset();
        vn::test::verifyDialogsUsed();
        DbTest::TearDown();
    }

    QString beklenenBaslik() const
    {
        return isLocal() ? QStringLiteral("Velkora Nuvesta -Sürüm: Acc- 2.9.4")
                         : QStringLiteral("Velkora Nuvesta -Sürüm: mySQL- 2.9.4");
    }

    std::unique_ptr<Baslangic> b;
};

TEST_P(AnaFormBaslangicTest, FirstStartLogsAdminIntoTheExampleCompany)
{
    // The marker file counts only for the local data file.
    dosyaYaz(isaretDosyasi(), "");
    // A template shipped the older way comes into the print folder at the start.
    dosyaYaz(programKlasoru() + QStringLiteral("/Yazdir/files/Eski-Liste1.fr3"), "<vnreport/>");
    b->girisBetigi(QStringLiteral("admin"), ilkYoneticiSifresi(),
                   isLocal() ? QStringLiteral("anaform-giris.png") : QString());
    ASSERT_TRUE(b->baslat());

    EXPECT_EQ(b->cikisKodu(), -1);
    EXPECT_EQ(b->girisGosterildi, 1);
    // The initial password had to be replaced before the main window opened.
    EXPECT_EQ(b->sifreDegisti, 1);
    EXPECT_EQ(b->sunucuTaramasi, 0);
    if (isLocal()) {
        EXPECT_EQ(b->kurulumGosterildi, 1);
        EXPECT_TRUE(QFileInfo::exists(veriDosyasi()));
        EXPECT_FALSE(QFileInfo::exists(isaretDosyasi()));
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Veri Tabanı yapılandırması \rveya Güncelleme")));
        EXPECT_EQ(FrmAnaForm->BaglaAnaConnSQL->params().path, veriDosyasi());
    } else {
        EXPECT_EQ(b->kurulumGosterildi, 0);
        EXPECT_TRUE(QFileInfo::exists(isaretDosyasi()));
        EXPECT_EQ(vn::test::dialogs().count(), 0) << vn::test::dialogs().texts().join(u'|').toStdString();
        EXPECT_EQ(FrmAnaForm->BaglaAnaConnSQL->kind(), vn::db::Kind::MySql);
        EXPECT_FALSE(Oturum().BaglantiMetni.contains(params().password));
    }

    EXPECT_EQ(FrmAnaForm->windowTitle(), beklenenBaslik());
    EXPECT_TRUE(QFileInfo::exists(Klasor().YazdirDizini + QStringLiteral("/Eski-Liste1.fr3")));
    EXPECT_EQ(Oturum().TabloOnEki, vn::test::tohumOnEki(*AnaBaglanti()));
    EXPECT_EQ(FrmAnaForm->ADOAktifSirket->field(QStringLiteral("SirketUnvan")).asString(), QStringLiteral("YENİ ŞİRKET"));
    EXPECT_EQ(FrmAnaForm->AdoAktifDonem->field(QStringLiteral("DonemKodu")).asString(), QStringLiteral("2020"));
    EXPECT_EQ(FrmAnaForm->AdoAktifUser->field(QStringLiteral("KullaniciAdi")).asString(), QStringLiteral("admin"));
    EXPECT_TRUE(FrmAnaForm->adoAktifUserYetki->isOpen());
    EXPECT_TRUE(FrmAnaForm->BirKezCalisIlkAyar->isActive());
    EXPECT_TRUE(FrmAnaForm->TmrWebReklam->isActive());

    // Registry values for other tools.
    vn::sys::RegistryStore kayit;
    EXPECT_EQ(kayit.string(QStringLiteral("versiyon")), QStringLiteral("2.9.4"));
    EXPECT_EQ(kayit.string(QStringLiteral("versiyonTXT")), QStringLiteral("2.9.4"));
    EXPECT_EQ(kayit.string(QStringLiteral("DBType")), isLocal() ? QStringLiteral("Access") : QStringLiteral("mySQL"));
    EXPECT_EQ(kayit.string(QStringLiteral("AktifDizinExe")), Klasor().ProgramDizini);
    EXPECT_FALSE(kayit.boolean(QStringLiteral("AnaMakineyeBaglan"), true));
    EXPECT_EQ(ProgramBilgi().tProgramINFO_Aktif.aktifDizinExe, Klasor().ProgramDizini);
    EXPECT_EQ(ProgramBilgi().tProgramINFO_Aktif.surumTXT, QStringLiteral("2.9.4"));

    // One second later: the steps after the login make the company's mail row
    // and the default records.
    EXPECT_EQ(mailSatirlari(), 0);
    EXPECT_EQ(ilkKayitlar(), "cari 0 stok 0 depo 0 kasa 0 kategori 0");
    FrmAnaForm->BirKezCalisIlkAyar->stop();
    FrmAnaForm->BirKezCalisIlkAyarTimer();
    EXPECT_FALSE(FrmAnaForm->BirKezCalisIlkAyar->isActive());
    ASSERT_EQ(mailSatirlari(), 1);
    EXPECT_EQ(ilkKayitlar(), "cari 1 stok 1 depo 1 kasa 3 kategori 12");
    vn::db::Dataset mail(AnaBaglanti());
    mail.setSql(QStringLiteral("Select * From ") + Oturum().TabloOnEki + QStringLiteral("MailAyar"));
    ASSERT_TRUE(mail.open());
    EXPECT_EQ(mail.field(QStringLiteral("Unvan")).asString(), QStringLiteral("YENİ ŞİRKET"));
    EXPECT_EQ(mail.field(QStringLiteral("SMTPPort")).asInteger(), 587);
    EXPECT_FALSE(mail.field(QStringLiteral("SMTPHost")).asString().isEmpty());
    EXPECT_FALSE(mail.field(QStringLiteral("strMail")).asString().isEmpty());

    if (isLocal()) {
        FrmAnaForm->resize(1024, 700);
        FrmAnaForm->grab().save(vn::test::screenshotPath(QStringLiteral("anaform-ana.png")));
    }
}

TEST_P(AnaFormBaslangicTest, CompanyChangesRunTheLoginAgainAndAddNoSecondMailRow)
{
    b->girisBetigi(QStringLiteral("admin"), ilkYoneticiSifresi());
    ASSERT_TRUE(b->baslat());
    FrmAnaForm->BirKezCalisIlkAyarTimer();
    ASSERT_EQ(mailSatirlari(), 1);

    for (int i = 0; i < 2; ++i) {
        Oturum().TabloOnEki.clear();
        ASSERT_TRUE(FrmAnaForm->SirketDonemDegistir());
        EXPECT_EQ(Oturum().TabloOnEki, vn::test::tohumOnEki(*AnaBaglanti()));
        EXPECT_EQ(mailSatirlari(), 1);
        EXPECT_EQ(ilkKayitlar(), "cari 1 stok 1 depo 1 kasa 3 kategori 12");
    }
    EXPECT_EQ(b->girisGosterildi, 3);
    EXPECT_EQ(b->cikisKodu(), -1);
    // Neither the connection nor the caption is touched by a change.
    EXPECT_EQ(FrmAnaForm->windowTitle(), beklenenBaslik());

    // A login that fails on a change ends the program.
    b->girisBetigi(QStringLiteral("admin"), QStringLiteral("yanlış"));
    EXPECT_FALSE(FrmAnaForm->SirketDonemDegistir());
    EXPECT_EQ(b->cikisKodu(), TFrmAnaForm::CikisHataliGiris);
}

TEST_P(AnaFormBaslangicTest, WrongPasswordEndsTheProgramWithAnErrorCode)
{
    b->girisBetigi(QStringLiteral("admin"), QStringLiteral("yanlış şifre"));
    EXPECT_FALSE(b->baslat());

    EXPECT_EQ(b->cikisKodu(), TFrmAnaForm::CikisHataliGiris);
    EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Hatalı kullanıcı girişi!"));
    EXPECT_EQ(Fonk->fnkAyarAlKaydetAccess(QStringLiteral("AutoGirisOK"), QStringLiteral("1"), AIGeriYukle, false)
                  .toString(),
              QStringLiteral("0"));
    EXPECT_FALSE(FrmAnaForm->isVisible());
    EXPECT_FALSE(FrmAnaForm->BirKezCalisIlkAyar->isActive());
    EXPECT_TRUE(Oturum().TabloOnEki.isEmpty());
    EXPECT_EQ(FrmAnaForm->windowTitle(), QStringLiteral("Velkora Nuvesta"));
}

// A MySQL server without the program's database: the connection error, the
// settings window (confirmed as it stands), the setup window that makes the
// database, and the login.
TEST_P(AnaFormBaslangicTest, MySqlServerWithoutTheDatabaseOffersSettingsAndSetup)
{
    if (isLocal())
        GTEST_SKIP() << "MySQL kind only";
    {
        vn::db::ConnectionParams sunucu = params();
        sunucu.database.clear();
        auto c = vn::db::Connection::open(sunucu);
        ASSERT_TRUE(c && c->exec(QStringLiteral("DROP DATABASE ") + params().database));
    }
    QStringList modal;
    ModalRunner::script(QStringLiteral("TFrmMySQLConn"), [&](vn::ui::Form& f) {
        modal << QStringLiteral("ayarlar");
        EXPECT_EQ(static_cast<TFrmMySQLConn&>(f).EdtDataBaseName->text(), params().database);
        return static_cast<int>(vn::ui::mrOk);
    });
    ModalRunner::script(QStringLiteral("TFSetupLocalM"), [&](vn::ui::Form& f) {
        modal << QStringLiteral("kurulum");
        static_cast<TFSetupLocalM&>(f).BTNTaramaBaslatClick();
        return static_cast<int>(vn::ui::mrOk);
    });
    b->girisBetigi(QStringLiteral("admin"), ilkYoneticiSifresi());

    ASSERT_TRUE(b->baslat()) << vn::test::dialogs().texts().join(u'|').toStdString();
    EXPECT_EQ(modal, (QStringList{QStringLiteral("ayarlar"), QStringLiteral("kurulum")}));
    ASSERT_EQ(vn::test::dialogs().count(), 1);
    EXPECT_TRUE(vn::test::dialogs().last().text.startsWith(QStringLiteral("MYSQL bağlantı Hatası\r")));
    ASSERT_EQ(FrmAnaForm->MMLog.size(), 1);
    EXPECT_TRUE(FrmAnaForm->MMLog[0].startsWith(QStringLiteral("SQL Conn Error: ")));
    EXPECT_EQ(FrmAnaForm->BaglaAnaConnSQL->params().database, params().database);
    EXPECT_EQ(Oturum().TabloOnEki, vn::test::tohumOnEki(*AnaBaglanti()));
    EXPECT_EQ(b->cikisKodu(), -1);
    ModalRunner::removeScript(QStringLiteral("TFrmMySQLConn"));
}

VN_DB_TEST_SUITE(AnaFormBaslangicTest);

// The catalog shipped beside the program.
const vn::database::SchemaCatalog& katalog()
{
    static vn::database::SchemaCatalog c;
    static bool yuklu = false;
    if (!yuklu) {
        QString hata;
        yuklu = c.load(vn::database::SchemaCatalog::defaultPath(), &hata);
        EXPECT_TRUE(yuklu) << hata.toStdString();
    }
    return c;
}

// ================================================================ a first setup cut off

// The schema build of a first setup killed part way (the program ended, the
// machine went down) leaves no record of a complete build: the next start
// runs the scan before the login, on both engines, and the one after that
// goes straight to the login.
class AnaFormKurulumOnarimTest : public vn::test::DbTest {
protected:
    struct Olduruldu {};

    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        b = std::make_unique<Baslangic>(tempPath(QStringLiteral("kayit")));
        if (!isLocal())
            vn::test::mysqlBaglantisiniKaydet(params());
    }
    void TearDown() override
    {
        b.reset();
        vn::test::verifyDialogsUsed();
        DbTest::TearDown();
    }

    // The database the program works on: the data file, or the test's database.
    std::unique_ptr<vn::db::Connection> programinVeriTabani()
    {
        if (!isLocal())
            return openAnother();
        QDir().mkpath(QFileInfo(veriDosyasi()).absolutePath());
        vn::db::ConnectionParams p;
        p.kind = vn::db::Kind::Local;
        p.path = veriDosyasi();
        return vn::db::Connection::open(p);
    }
    void bosalt()
    {
        if (isLocal()) {
            for (const char* ek : {"", "-wal", "-shm"})
                QFile::remove(veriDosyasi() + QLatin1String(ek));
            return;
        }
        db().invalidateMetadata();
        for (const QString& t : db().tables())
            ASSERT_TRUE(db().exec(QStringLiteral("DROP TABLE ") + t)) << db().lastError().toStdString();
        db().invalidateMetadata();
        // The build's SQL functions too: a new database has none.
        QStringList fonksiyonlar;
        QSqlQuery q = db().query(
            QStringLiteral("SELECT ROUTINE_NAME FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA=DATABASE()"));
        while (q.next())
            fonksiyonlar << q.value(0).toString();
        q.finish();
        for (const QString& f : fonksiyonlar)
            ASSERT_TRUE(db().exec(QStringLiteral("DROP FUNCTION ") + f)) << db().lastError().toStdString();
    }
    // The first setup's build, stopped for good before its statement number
    // `son` (-1: complete). Returns the statements it ran; *kokSonu: how many
    // the root pass took.
    int kurulum(int son, int* kokSonu = nullptr)
    {
        auto c = programinVeriTabani();
        if (!c) {
            ADD_FAILURE() << "no database";
            return 0;
        }
        vn::database::SchemaBuild yapici(katalog(), *c);
        int sayac = 0;
        yapici.setExecutor([&](const QString& sql, QString* hata) {
            if (son >= 0 && sayac >= son)
                throw Olduruldu{};
            ++sayac;
            const bool tamam = c->exec(sql);
            if (!tamam)
                *hata = c->lastError();
            return tamam;
        });
        yapici.setProgressLog([&](const QString& satir) {
            if (kokSonu && *kokSonu < 0 && satir.startsWith(QStringLiteral("Şirket taranıyor")))
                *kokSonu = sayac;
        });
        try {
            EXPECT_TRUE(yapici.TaramaBaslat()) << yapici.report().failures.join(u'\n').toStdString();
        } catch (const Olduruldu&) {
        }
        return sayac;
    }
    // Every table of the catalog, the shared ones and those of company 1, period 1.
    QStringList eksikTablolar()
    {
        auto c = programinVeriTabani();
        QStringList eksik;
        for (const auto& t : katalog().tables())
            if (!c->hasTable((t.root ? QString() : vn::test::tohumOnEki(*c)) + t.name))
                eksik << t.name;
        return eksik;
    }
    int kurulumSayisi() const { return isLocal() ? b->kurulumGosterildi : b->sunucuTaramasi; }

    std::unique_ptr<Baslangic> b;
};

TEST_P(AnaFormKurulumOnarimTest, KilledFirstSetupIsRepairedAtTheNextStart)
{
    int kok = -1;
    const int toplam = kurulum(-1, &kok);
    ASSERT_GT(kok, 10);
    ASSERT_GT(toplam, kok + 10);
    struct Durum {
        const char* ad;
        int son;  // statements run before the kill; -1: complete, but by an older catalog
    };
    const Durum durumlar[] = {
        {"killed before its first table", 0},
        {"killed among the shared tables", kok / 3},
        {"killed after the seeds, among the company's tables", kok + 5},
        {"killed at its last table", toplam - 1},
        {"built by an older catalog", -1},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        bosalt();
        kurulum(d.son);
        if (d.son < 0) {
            auto c = programinVeriTabani();
            ASSERT_TRUE(c->exec(QStringLiteral("UPDATE VNuvestaAyar SET DegerTXT='0123456789abcdef' WHERE AyarKodu=?"),
                                {vn::database::SchemaBuild::versionKey()}));
        }
        {
            auto c = programinVeriTabani();
            ASSERT_TRUE(vn::database::SchemaBuild::needsScan(*c, katalog()));
        }
        vn::test::dialogs().reset();
        b->kurulumGosterildi = b->sunucuTaramasi = b->sifreDegisti = 0;
        b->girisBetigi(QStringLiteral("admin"), ilkYoneticiSifresi());

        ASSERT_TRUE(b->baslat()) << vn::test::dialogs().texts().join(u'|').toStdString();
        EXPECT_EQ(kurulumSayisi(), 1);
        EXPECT_EQ(Oturum().TabloOnEki, vn::test::tohumOnEki(*AnaBaglanti()));
        EXPECT_EQ(FrmAnaForm->ADOAktifSirket->field(QStringLiteral("SirketUnvan")).asString(), QStringLiteral("YENİ ŞİRKET"));
        EXPECT_EQ(eksikTablolar(), QStringList());
        {
            auto c = programinVeriTabani();
            EXPECT_FALSE(vn::database::SchemaBuild::needsScan(*c, katalog()));
        }
        b->kaldir();

        // The next start: nothing left to do (once is enough).
        if (&d == durumlar) {
            ASSERT_TRUE(b->baslat());
            EXPECT_EQ(kurulumSayisi(), 1);
            b->kaldir();
        }
    }
}

VN_DB_TEST_SUITE(AnaFormKurulumOnarimTest);

// ================================================================ the local data file

class AnaFormYerelTest : public vn::test::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        m_kayit = std::make_unique<QTemporaryDir>();
        b = std::make_unique<Baslangic>(m_kayit->path());
    }
    void TearDown() override
    {
        b.reset();
        vn::test::verifyDialogsUsed();
    }
    void hazirKurulum()
    {
        QDir().mkpath(QFileInfo(veriDosyasi()).absolutePath());
        ASSERT_TRUE(QFile::copy(hazirVeriDosyasi(), veriDosyasi()));
    }

    std::unique_ptr<QTemporaryDir> m_kayit;
    std::unique_ptr<Baslangic> b;
};

TEST_F(AnaFormYerelTest, CreationReadsTheKindFromDBAyarIni)
{
    struct Durum {
        const char* satir0;  // nullptr: no file
        int tur;
    };
    const Durum durumlar[] = {
        {nullptr, VT_ACCESS}, {"Access", VT_ACCESS}, {"msSQL", VT_MSSQL},  {"mySQL", VT_MYSQL},
        {"MSSQL", VT_ACCESS}, {"MySQL", VT_ACCESS},  {"mysql", VT_ACCESS}, {"", VT_ACCESS},
    };
    const QString ini = programKlasoru() + QStringLiteral("/DBAyar.ini");
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.satir0 ? d.satir0 : "(no file)");
        QFile::remove(ini);
        if (d.satir0)
            dosyaYaz(ini, QByteArray(d.satir0) + "\r\n\\Veri\r\n0\r\n");
        Oturum().VeriTabaniTuru = -1;
        FrmAnaForm = new TFrmAnaForm;
        EXPECT_EQ(Oturum().VeriTabaniTuru, d.tur);
        EXPECT_EQ(FrmAnaForm->LBDBAyar.value(0), d.satir0 ? QString::fromLatin1(d.satir0) : QStringLiteral("Access"));
        if (!d.satir0) {
            QStringList beklenen{QStringLiteral("Access"), QStringLiteral("\\Veri")};
            for (int i = 0; i < 23; ++i)
                beklenen << QStringLiteral("0");
            EXPECT_EQ(satirlar(ini), beklenen);
            EXPECT_EQ(FrmAnaForm->LBDBAyar, beklenen);
        }
        delete FrmAnaForm;
        FrmAnaForm = nullptr;
    }
}

TEST_F(AnaFormYerelTest, CreationPreparesFoldersSettingsFileAndServices)
{
    FrmAnaForm = new TFrmAnaForm;
    EXPECT_EQ(Klasor().ProgramDizini, programKlasoru() + u'/');
    for (const char* klasor : {"Veri", "ini", "Yazdir/Yedek", "Belgelerim", "kullaniciDosyalari/Resimler",
                               "kullaniciDosyalari/Icon", "VelkoraDB/Yedek"})
        EXPECT_TRUE(QFileInfo(programKlasoru() + u'/' + QLatin1String(klasor)).isDir()) << klasor;
    EXPECT_TRUE(QFileInfo::exists(programKlasoru() + QStringLiteral("/VNuvesta.fdb")));
    EXPECT_EQ(Klasor().AnaAyarIniYolu, programKlasoru() + QStringLiteral("/ini/FAnaAyarlar.ini"));
    EXPECT_EQ(ProgramBilgi().SurumTXT, QStringLiteral("2.9.4"));
    EXPECT_EQ(Oturum().AktifKasiyerID, 0);
    EXPECT_NE(Fonk, nullptr);
    EXPECT_NE(FrmServerClientAyar, nullptr);
    EXPECT_NE(frmYedekle, nullptr);
    EXPECT_EQ(AktifOturum->AdoAktifUser, FrmAnaForm->AdoAktifUser);
    EXPECT_EQ(FrmAnaForm->BaglaAnaConnSQL, nullptr);
    EXPECT_FALSE(FrmAnaForm->BirKezCalisIlkAyar->isActive());

    delete FrmAnaForm;
    FrmAnaForm = nullptr;
    // The services end with the main window.
    EXPECT_EQ(Fonk, nullptr);
    EXPECT_EQ(FrmServerClientAyar, nullptr);
    EXPECT_EQ(AnaBaglanti(), nullptr);
}

TEST_F(AnaFormYerelTest, MarkerFileAndMissingDataFileShowTheSetupWindow)
{
    struct Durum {
        bool veriVar;
        bool isaretVar;
        bool kurulum;  // setup window and its message shown
    };
    const Durum durumlar[] = {
        {false, false, true},
        {true, true, true},
        {false, true, true},
        {true, false, false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(testing::Message() << "data " << d.veriVar << ", marker " << d.isaretVar);
        for (const char* ek : {"", "-wal", "-shm"})
            QFile::remove(veriDosyasi() + QLatin1String(ek));
        QFile::remove(isaretDosyasi());
        if (d.veriVar)
            hazirKurulum();
        if (d.isaretVar)
            dosyaYaz(isaretDosyasi(), "1");
        vn::test::dialogs().reset();
        b->kurulumGosterildi = 0;
        b->girisBetigi(QStringLiteral("admin"), ilkYoneticiSifresi());

        ASSERT_TRUE(b->baslat());
        EXPECT_EQ(b->kurulumGosterildi, d.kurulum ? 1 : 0);
        EXPECT_EQ(vn::test::dialogs().shown(QStringLiteral("Veri Tabanı yapılandırması")), d.kurulum);
        EXPECT_FALSE(QFileInfo::exists(isaretDosyasi()));
        EXPECT_EQ(FrmAnaForm->windowTitle(), QStringLiteral("Velkora Nuvesta -Sürüm: Acc- 2.9.4"));
        b->kaldir();
    }
}

TEST_F(AnaFormYerelTest, FailedConnectionsEndTheProgramBeforeTheLogin)
{
    struct Durum {
        const char* ad;
        std::function<void()> hazirla;
        QString mesaj;  // beginning of the last message
    };
    const Durum durumlar[] = {
        {"data path that is a folder", [] { QDir().mkpath(veriDosyasi()); },
         QStringLiteral("Veri dosyası bulunamadı: ")},
        // Nothing answers on port 1 of the loopback address.
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QDir(programKlasoru()).removeRecursively();
        QDir().mkpath(programKlasoru());
        d.hazirla();
        vn::test::dialogs().reset();
        b->girisGosterildi = 0;
        b->girisBetigi(QStringLiteral("admin"), ilkYoneticiSifresi());

        EXPECT_FALSE(b->baslat());
        EXPECT_EQ(b->cikisKodu(), TFrmAnaForm::CikisBaglantiHatasi);
        EXPECT_EQ(b->girisGosterildi, 0);
        EXPECT_EQ(b->kurulumGosterildi, 0);
        ASSERT_GT(vn::test::dialogs().count(), 0);
        EXPECT_TRUE(vn::test::dialogs().last().text.startsWith(d.mesaj))
            << vn::test::dialogs().last().text.toStdString();
        EXPECT_FALSE(FrmAnaForm->isVisible());
        b->kaldir();
    }
}

// A data file the engine cannot open: a warning that names the file and the
// newest daily copy to restore from; nothing on disk changes; exit code 2.
TEST_F(AnaFormYerelTest, DamagedDataFileNamesTheNewestBackupAndTouchesNothing)
{
    const QString yedekler = programKlasoru() + QStringLiteral("/VelkoraDB/Yedek");
    auto yedek = [&](const char* gun, bool veritabani) {
        const QString yol = yedekler + u'/' + QLatin1String(gun) + QStringLiteral("-VNuvestaDB.data");
        if (veritabani)
            ASSERT_TRUE(QFile::copy(hazirVeriDosyasi(), yol));
        else
            dosyaYaz(yol, "bozuk");
    };
    const struct {
        const char* ad;
        std::function<void()> yedekle;
        const char* beklenen;  // newest usable copy; empty: none
    } durumlar[] = {
        {"no copy at all", [] {}, ""},
        {"the newest of three, a damaged newer one passed over",
         [&] {
             yedek("2024-03-01", true);
             yedek("2024-03-09", true);
             yedek("2024-03-05", true);
             yedek("2024-03-10", false);
             dosyaYaz(yedekler + QStringLiteral("/notlar-VNuvestaDB.data"), "x");
         },
         "2024-03-09"},
    };
    const QByteArray bozuk = QByteArray("bu bir veri dosyası değil ") + QByteArray(4096, 'x');
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QDir(programKlasoru()).removeRecursively();
        QDir().mkpath(yedekler);
        dosyaYaz(veriDosyasi(), bozuk);
        d.yedekle();
        const QStringList veriOnce = QDir(QFileInfo(veriDosyasi()).absolutePath()).entryList(QDir::Files);
        const QStringList yedekOnce = QDir(yedekler).entryList(QDir::Files);
        vn::test::dialogs().reset();
        b->girisBetigi(QStringLiteral("admin"), ilkYoneticiSifresi());

        EXPECT_FALSE(b->baslat());
        EXPECT_EQ(b->cikisKodu(), TFrmAnaForm::CikisBaglantiHatasi);
        EXPECT_EQ(b->girisGosterildi, 0);
        ASSERT_EQ(vn::test::dialogs().count(), 1);
        const vn::test::DialogCall m = vn::test::dialogs().last();
        EXPECT_EQ(m.kind, vn::ui::DialogKind::Warning);
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("Veri dosyası açılamadı; dosya bozulmuş olabilir:\r") +
                                      veriDosyasi() + u'\r'))
            << m.text.toStdString();
        if (*d.beklenen)
            EXPECT_TRUE(m.text.contains(QStringLiteral("Geri yükleyebileceğiniz en yeni günlük yedek:\r") + yedekler + u'/' +
                                        QLatin1String(d.beklenen) + QStringLiteral("-VNuvestaDB.data\r")))
                << m.text.toStdString();
        else
            EXPECT_TRUE(m.text.contains(QStringLiteral("günlük yedek bulunamadı:\r") + yedekler)) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(QStringLiteral("Veri dosyasında hiçbir değişiklik yapılmadı.")));
        EXPECT_TRUE(m.text.contains(QStringLiteral("Hata: ")));
        ASSERT_FALSE(FrmAnaForm->MMLog.isEmpty());
        EXPECT_TRUE(FrmAnaForm->MMLog.last().startsWith(QStringLiteral("SQL Conn Error: ")));

        QFile veri(veriDosyasi());
        ASSERT_TRUE(veri.open(QIODevice::ReadOnly));
        EXPECT_EQ(veri.readAll(), bozuk);
        EXPECT_EQ(QDir(QFileInfo(veriDosyasi()).absolutePath()).entryList(QDir::Files), veriOnce);
        EXPECT_EQ(QDir(yedekler).entryList(QDir::Files), yedekOnce) << "no copy of a damaged file";
        b->kaldir();
    }
}

// An unreachable MySQL server: the message and the settings window after
// each failure; closing the settings window ends the program.
TEST_F(AnaFormYerelTest, MySqlFailureOffersTheSettingsWindowUntilTheUserGivesUp)
{
    dosyaYaz(programKlasoru() + QStringLiteral("/DBAyar.ini"), "mySQL\r\n");
    FrmAnaForm = new TFrmAnaForm;  // makes the settings file
    // Nothing answers on port 1 of the loopback address.
    Fonk->fnkAyarAlKaydetAccess(QStringLiteral("MySQLServerName"), QStringLiteral("127.0.0.1"), AIKaydet, false);
    Fonk->fnkAyarAlKaydetAccess(QStringLiteral("MySQLPort"), QStringLiteral("1"), AIKaydet, false);
    delete FrmAnaForm;
    FrmAnaForm = nullptr;

    int pencere = 0;
    ModalRunner::script(QStringLiteral("TFrmMySQLConn"), [&](vn::ui::Form& f) {
        ++pencere;
        auto& w = static_cast<TFrmMySQLConn&>(f);
        EXPECT_EQ(w.EdtPort->value(), pencere == 1 ? 1 : 2) << "the window shows the saved settings";
        // The first time the user saves a change that does not help either.
        if (pencere == 1) {
            w.EdtPort->setValue(2);
            w.BTNTamamClick();
            return static_cast<int>(vn::ui::mrOk);
        }
        return static_cast<int>(vn::ui::mrCancel);
    });
    b->girisBetigi(QStringLiteral("admin"), ilkYoneticiSifresi());
    EXPECT_FALSE(b->baslat());
    ModalRunner::removeScript(QStringLiteral("TFrmMySQLConn"));

    EXPECT_EQ(pencere, 2);
    EXPECT_EQ(b->cikisKodu(), TFrmAnaForm::CikisBaglantiHatasi);
    EXPECT_EQ(b->girisGosterildi, 0);
    EXPECT_EQ(b->kurulumGosterildi, 0) << "no setup without a server that answers";
    const QStringList mesajlar = vn::test::dialogs().texts();
    ASSERT_EQ(mesajlar.size(), 3) << mesajlar.join(u'|').toStdString();
    EXPECT_TRUE(mesajlar[0].startsWith(QStringLiteral("MYSQL bağlantı Hatası\r")));
    EXPECT_EQ(mesajlar[1], QStringLiteral("Bağlantı Yapılandırması başarıyla kaydedildi."));
    EXPECT_TRUE(mesajlar[2].startsWith(QStringLiteral("MYSQL bağlantı Hatası\r")));
    EXPECT_EQ(FrmAnaForm->MMLog.size(), 2);
    EXPECT_EQ(MySQLAyari().EdtPort, 2);
}

TEST_F(AnaFormYerelTest, TerminalUsesTheMainMachinesFileWhenItExists)
{
    hazirKurulum();
    QTemporaryDir anaMakine;
    const QString uzak = anaMakine.filePath(QStringLiteral("VNuvestaDB.data"));
    ASSERT_TRUE(QFile::copy(hazirVeriDosyasi(), uzak));

    struct Durum {
        QString yol;
        QString kullanilan;
        bool uyari;
    };
    const Durum durumlar[] = {
        {uzak, uzak, false},
        {anaMakine.filePath(QStringLiteral("yok/VNuvestaDB.data")), veriDosyasi(), true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.yol.toStdString());
        vn::test::dialogs().reset();
        b->girisBetigi(QStringLiteral("admin"), ilkYoneticiSifresi());
        b->olustur();
        Fonk->fnkAyarAlKaydetAccess(QStringLiteral("AnaMakineyeBaglan"), QStringLiteral("-1"), AIKaydet, false);
        Fonk->fnkAyarAlKaydetAccess(QStringLiteral("AccessServerYolu"), d.yol, AIKaydet, false);
        FrmAnaForm->FormShow();

        ASSERT_TRUE(FrmAnaForm->isVisible());
        EXPECT_EQ(FrmAnaForm->BaglaAnaConnSQL->params().path, d.kullanilan);
        EXPECT_EQ(vn::test::dialogs().shown(QStringLiteral("AĞ yolu bulunamadı. Ana Makine Kapalı veya Bağlantı "
                                                           "açık değil")),
                  d.uyari);
        vn::sys::RegistryStore kayit;
        EXPECT_TRUE(kayit.boolean(QStringLiteral("AnaMakineyeBaglan")));
        EXPECT_EQ(kayit.string(QStringLiteral("AnaMakineRoot")), d.yol);
        EXPECT_TRUE(ProgramBilgi().tProgramINFO_Aktif.anaMakineBaglan);
        b->kaldir();
        Klasor().VeriDosyaYolu.clear();
    }
}

// The process mask of a test, put back when it ends.
class MaskeKoru {
public:
    explicit MaskeKoru(mode_t maske) : m_eski(::umask(maske)) {}
    ~MaskeKoru() { ::umask(m_eski); }

private:
    mode_t m_eski;
};

// Files below the folders that the group or others may read or write.
QStringList herkeseAcikDosyalar(const QStringList& klasorler, QStringList* hepsi)
{
    QStringList acik;
    for (const QString& klasor : klasorler) {
        QDirIterator it(klasor, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString yol = it.next();
            *hepsi << QDir(klasor).relativeFilePath(yol);
            if (!vn::sys::isOwnerOnly(yol))
                acik << yol;
        }
    }
    return acik;
}

// Started under a mask that lets everyone read, the program still writes
// every file the owner's only: the data file with its engine files, the
// settings file, the daily copy, the ini files, the setup log, the registry.
TEST_F(AnaFormYerelTest, EveryFileTheProgramWritesIsTheOwnersOnly)
{
    const MaskeKoru maske(022);
    b->girisBetigi(QStringLiteral("admin"), ilkYoneticiSifresi());
    ASSERT_TRUE(b->baslat());
    FrmAnaForm->BirKezCalisIlkAyarTimer();
    b->kaldir();
    // The second start makes the day's copy of the data file.
    ASSERT_TRUE(b->baslat());
    FrmAnaForm->BirKezCalisIlkAyarTimer();
    Fonk->fnkAyarAlKaydetAccess(QStringLiteral("SQLPassword"), QStringLiteral("Gizli.1"), AIKaydet, true);

    // While the program runs: the engine's files are there too.
    QStringList hepsi;
    const QStringList acik = herkeseAcikDosyalar({programKlasoru(), m_kayit->path()}, &hepsi);
    EXPECT_TRUE(acik.isEmpty()) << acik.join(u'\n').toStdString();
    for (const char* dosya : {"Veri/VNuvestaDB.data", "Veri/VNuvestaDB.data-wal", "Veri/VNuvestaDB.data-shm",
                              "VNuvesta.fdb", "DBAyar.ini", "KurulumDenetimi.log"})
        EXPECT_TRUE(hepsi.contains(QLatin1String(dosya))) << dosya << "\n" << hepsi.join(u' ').toStdString();
    EXPECT_TRUE(QFileInfo::exists(TfrmYedekle::AccessYedekDosyasi(QDate::currentDate())));
    EXPECT_TRUE(vn::sys::isOwnerOnly(TfrmYedekle::AccessYedekDosyasi(QDate::currentDate())));
    b->kaldir();
}

// Files that an older version left readable by everyone are the owner's
// only once the program has started.
TEST_F(AnaFormYerelTest, FilesOfDataAndSecretsLeftOpenAreClosedAtStart)
{
    hazirKurulum();
    const QString ayarDosyasi = programKlasoru() + QStringLiteral("/VNuvesta.fdb");
    ASSERT_TRUE(AyarDosyasiOlustur(ayarDosyasi));
    const QString yedek = programKlasoru() + QStringLiteral("/VelkoraDB/Yedek/2020-01-31-VNuvestaDB.data");
    QDir().mkpath(QFileInfo(yedek).absolutePath());
    ASSERT_TRUE(QFile::copy(hazirVeriDosyasi(), yedek));
    // Another program has the data file open: its engine files are there.
    vn::db::ConnectionParams p;
    p.kind = vn::db::Kind::Local;
    p.path = veriDosyasi();
    auto acik = vn::db::Connection::open(p);
    ASSERT_TRUE(acik);
    ASSERT_TRUE(acik->exec(QStringLiteral("UPDATE SirketKarti SET Tel1='1'")));
    const QStringList dosyalar{veriDosyasi(), veriDosyasi() + QStringLiteral("-wal"),
                               veriDosyasi() + QStringLiteral("-shm"), ayarDosyasi, yedek};
    for (const QString& d : dosyalar) {
        ASSERT_TRUE(QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther))
            << d.toStdString();
        ASSERT_FALSE(vn::sys::isOwnerOnly(d));
    }

    FrmAnaForm = new TFrmAnaForm;
    for (const QString& d : dosyalar)
        EXPECT_TRUE(vn::sys::isOwnerOnly(d)) << d.toStdString();
    // The other program goes on working with them.
    EXPECT_TRUE(acik->exec(QStringLiteral("UPDATE SirketKarti SET Tel1='2'")));
    delete FrmAnaForm;
    FrmAnaForm = nullptr;
}

// The contact image of the main window: a server that sends it drop by drop
// is given up after the window's time limit (30 s; less here).
TEST_F(AnaFormYerelTest, WebImageDownloadEndsAtItsTimeLimit)
{
    vn::test::LoopbackHttpServer sunucu;
    sunucu.setResource(QStringLiteral("/iletisim.gif"), {QByteArray(40, 'G'), "image/gif", {}, {}, true});
    sunucu.setChunking(1, 250);  // 40 bytes in ten seconds
    FrmAnaForm = new TFrmAnaForm;
    EXPECT_EQ(FrmAnaForm->WebResimSureSiniriMs, 30000);
    FrmAnaForm->WebResimSureSiniriMs = 1000;
    QLabel resim;
    QElapsedTimer saat;
    saat.start();
    EXPECT_FALSE(FrmAnaForm->fnkImgWebDownload(sunucu.url(QStringLiteral("/iletisim.gif")).toString(), &resim));
    EXPECT_LT(saat.elapsed(), 4000);
    EXPECT_EQ(resim.movie(), nullptr);
    delete FrmAnaForm;
    FrmAnaForm = nullptr;
}

TEST_F(AnaFormYerelTest, SecondStartGoesStraightToTheLogin)
{
    hazirKurulum();
    b->girisBetigi(QStringLiteral("admin"), ilkYoneticiSifresi());
    ASSERT_TRUE(b->baslat());
    EXPECT_EQ(b->kurulumGosterildi, 0);
    EXPECT_EQ(vn::test::dialogs().count(), 0);
    // The day's copy of the data file was made before the connection.
    EXPECT_TRUE(QFileInfo::exists(TfrmYedekle::AccessYedekDosyasi(QDate::currentDate())));
    std::cout << "[ start to login window: " << b->girisSuresiMs << " ms ]" << std::endl;
    RecordProperty("start_to_login_ms", static_cast<int>(b->girisSuresiMs));
}

// The start-up loads the stored settings before it connects; the main
// window reads them without the settings window.
TEST_F(AnaFormYerelTest, StartUpLoadsTheStoredSettings)
{
    hazirKurulum();
    dosyaYaz(programKlasoru() + QStringLiteral("/ini/FAnaAyarlar.ini"),
             "[GenelAyarlar]\ncbWebHaberGoster=0\n[FaturaModul]\ncbFTRKesinYuvarla=1\n");
    b->girisBetigi(QStringLiteral("admin"), ilkYoneticiSifresi());
    ASSERT_TRUE(b->baslat());
    EXPECT_FALSE(FrmAnaForm->cbWebHaberGoster());
    EXPECT_TRUE(ProgramAyari().cbFTRKesinYuvarla);
    ASSERT_NE(FrmAyarlar, nullptr);
    EXPECT_FALSE(FrmAyarlar->cbWebHaberGoster->isChecked());
}

// ================================================================ SQL Server kind

// No server answers: the connection error, the connection dialog and the
// setup window, the daily backup's message, a second attempt, and the end.
TEST_F(AnaFormYerelTest, SqlServerThatCannotBeReachedEndsTheProgram)
{
    dosyaYaz(programKlasoru() + QStringLiteral("/DBAyar.ini"), "msSQL\r\n");
    dosyaYaz(isaretDosyasi(), "");
    FrmAnaForm = new TFrmAnaForm;
    Fonk->fnkAyarAlKaydetAccess(QStringLiteral("SQLServerName"), QStringLiteral("127.0.0.1,1"), AIKaydet, false);
    Fonk->fnkAyarAlKaydetAccess(QStringLiteral("SQLDataBaseName"), QStringLiteral("VNuvestaDB"), AIKaydet, true);
    delete FrmAnaForm;
    FrmAnaForm = nullptr;

    QStringList modal;
    ModalRunner::script(QStringLiteral("TFSetupLocalM"), [&](vn::ui::Form& f) {
        modal << QStringLiteral("kurulum");
        static_cast<TFSetupLocalM&>(f).CbYapilandirmaYapildi = true;  // no scan without a server
        return static_cast<int>(vn::ui::mrCancel);
    });
    ModalRunner::script(QStringLiteral("TFrmMSSQLConn"), [&](vn::ui::Form&) {
        modal << QStringLiteral("bağlantı");
        return static_cast<int>(vn::ui::mrCancel);
    });
    b->girisBetigi(QStringLiteral("admin"), ilkYoneticiSifresi());

    EXPECT_FALSE(b->baslat());
    EXPECT_EQ(b->cikisKodu(), TFrmAnaForm::CikisBaglantiHatasi);
    EXPECT_EQ(b->girisGosterildi, 0);
    EXPECT_FALSE(QFileInfo::exists(isaretDosyasi()));
    EXPECT_EQ(modal, (QStringList{QStringLiteral("kurulum"), QStringLiteral("bağlantı"), QStringLiteral("kurulum"),
                                  QStringLiteral("bağlantı"), QStringLiteral("kurulum")}));
    const QStringList mesajlar = vn::test::dialogs().texts();
    ASSERT_EQ(mesajlar.size(), 4) << mesajlar.join(u'|').toStdString();
    EXPECT_TRUE(mesajlar[0].startsWith(QStringLiteral("Yeni Bir kurulum tespit edildi!\r")));
    EXPECT_TRUE(mesajlar[1].startsWith(QStringLiteral("DB Baglantı Hatası :\rBağlantı Ayarlarınızı Kontrol için")));
    EXPECT_TRUE(mesajlar[2].startsWith(QStringLiteral("HATA :\r1. MS-SQL Server Kurulu değil")));
    EXPECT_TRUE(mesajlar[3].startsWith(QStringLiteral("DB Baglantı Hatası :\r")));
    EXPECT_EQ(b->iletisimSayfasi, 1);
}

}  // namespace
