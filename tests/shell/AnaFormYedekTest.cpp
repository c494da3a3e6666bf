// The daily backup the start-up takes, and the contact image the main
// window fetches one second after the login.
#include "common/KurulumAyar.h"
#include "core/AyarDepo.h"
#include "core/Fonk.h"
#include "core/shell/FrmAnaForm.h"
#include "core/Globals.h"
#include "database/FrmMSSQLConn.h"
#include "database/FrmYedekle.h"
#include "common/SQLServerDosyalari.h"
#include "support/DbFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/UiTestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMovie>

namespace {

std::unique_ptr<vn::db::Connection> yerel(const QString& yol)
{
    vn::db::ConnectionParams p;
    p.kind = vn::db::Kind::Local;
    p.path = yol;
    return vn::db::Connection::open(p);
}

int satirSayisi(const QString& yol)
{
    auto c = yerel(yol);
    return c ? c->scalar(QStringLiteral("SELECT COUNT(*) FROM Deneme")).toInt() : -1;
}

class AnaFormYedekTest : public vn::test::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        KlasorleriHazirla();
    }
    void TearDown() override { vn::test::verifyDialogsUsed(); }
};

TEST_F(AnaFormYedekTest, LocalDataFileIsCopiedOnceADayWithWhatTheLogHolds)
{
    TfrmYedekle yedek;
    const QString hedef = TfrmYedekle::AccessYedekDosyasi(QDate::currentDate());
    EXPECT_EQ(hedef, Klasor().SQLYedekDizini + u'/' + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                         QStringLiteral("-VNuvestaDB.data"));

    // No data file yet: nothing to copy.
    yedek.DBYedekleAccess();
    EXPECT_FALSE(QFileInfo::exists(hedef));

    // A writer whose rows are still in the write-ahead log.
    auto yazan = yerel(Klasor().VeriDizini + QStringLiteral("/VNuvestaDB.data"));
    ASSERT_TRUE(yazan);
    ASSERT_TRUE(yazan->exec(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
    ASSERT_TRUE(yazan->exec(QStringLiteral("CREATE TABLE Deneme (ID INTEGER PRIMARY KEY, Ad TEXT)")));
    ASSERT_TRUE(yazan->exec(QStringLiteral("INSERT INTO Deneme (Ad) VALUES (?)"), {QStringLiteral("bir")}));
    ASSERT_TRUE(QFileInfo::exists(Klasor().VeriDizini + QStringLiteral("/VNuvestaDB.data-wal")));

    yedek.DBYedekleAccess();
    ASSERT_TRUE(QFileInfo::exists(hedef));
    EXPECT_FALSE(QFileInfo::exists(hedef + QStringLiteral(".tmp")));
    EXPECT_EQ(satirSayisi(hedef), 1);

    // A second start on the same day keeps the first copy.
    ASSERT_TRUE(yazan->exec(QStringLiteral("INSERT INTO Deneme (Ad) VALUES (?)"), {QStringLiteral("iki")}));
    yedek.DBYedekleAccess();
    EXPECT_EQ(satirSayisi(hedef), 1);
    EXPECT_EQ(QDir(Klasor().SQLYedekDizini).entryList(QDir::Files).size(), 1);
}

TEST_F(AnaFormYedekTest, SqlServerStatementsQuoteNameAndPath)
{
    EXPECT_EQ(TfrmYedekle::YedekleSQL(QStringLiteral("VNuvestaDB"), QStringLiteral("C:/Yedek/2021-03-14-VNuestaSQLDB.bak")),
              QStringLiteral("Use Master BACKUP DATABASE [VNuvestaDB] TO DISK = 'C:/Yedek/2021-03-14-VNuestaSQLDB.bak' "
                             "WITH NOFORMAT, NOINIT,NAME = 'VelkoraDB-Full Database Backup', SKIP, NOREWIND, "
                             "NOUNLOAD,  STATS = 10"));
    EXPECT_EQ(TfrmYedekle::GeriYukleSQL(QStringLiteral("VNuvestaDB"), QStringLiteral("/y/a.bak")),
              QStringLiteral("alter database [VNuvestaDB] Set offline with rollback immediate alter database "
                             "[VNuvestaDB] set online RESTORE DATABASE [VNuvestaDB] FROM  DISK = '/y/a.bak' WITH  "
                             "FILE = 1,  NOUNLOAD,  STATS = 10"));
    // A name or path cannot end its quoting early.
    const QString sql = TfrmYedekle::YedekleSQL(QStringLiteral("a];DROP DATABASE x;--"), QStringLiteral("/y/o'k.bak"));
    EXPECT_TRUE(sql.contains(QStringLiteral("[a]];DROP DATABASE x;--]"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("'/y/o''k.bak'"))) << sql.toStdString();
}

// The backup runs on the server: into the folder given, else the server's
// own backup folder, and only when the server has no file of that name yet
// (a restore only when it has one).
TEST_F(AnaFormYedekTest, SqlServerBackupRunsOnlyWhenItHasSomethingToDo)
{
    FrmAnaForm = new TFrmAnaForm;
    FrmMSSQLConn = vn::ui::Form::create<TFrmMSSQLConn>();
    Fonk->fnkAyarAlKaydetAccess(QStringLiteral("SQLDataBaseName"), QStringLiteral("VNuvestaDB"), AIKaydet, true);
    int iletisim = 0;
    TfrmYedekle::IletisimSayfasiGoster = [&] { ++iletisim; };

    const QVariant yok;
    const QVariantList sunucuKlasoru{QStringLiteral("D:\\DATA\\"), yok, QStringLiteral("E:\\SQL\\Backup"), yok};
    struct Durum {
        const char* ad;
        TDBBackupRestore islem;
        const char* klasor;        // given by the caller
        QVariantList klasorler;    // the server's answer about its folders
        const char* dosya;         // the file the statement names; empty: no statement
        bool sunucudaVar;          // the server has that file
        bool basarisiz;            // the server refuses the statement
    };
    const Durum durumlar[] = {
        {"backup of a new day, the server's folder", DBiBackup, "", sunucuKlasoru, "E:\\SQL\\Backup\\gun-VNuestaSQLDB.bak",
         false, false},
        {"backup already taken", DBiBackup, "", sunucuKlasoru, "", true, false},
        {"backup into the folder given", DBiBackup, "/srv/yedek", sunucuKlasoru, "/srv/yedek/gun-VNuestaSQLDB.bak", false,
         false},
        {"a server that tells no folder", DBiBackup, "", {}, "gun-VNuestaSQLDB.bak", false, false},
        {"restore without a file", DBiRestore, "", sunucuKlasoru, "", false, false},
        {"restore of a file", DBiRestore, "", sunucuKlasoru, "E:\\SQL\\Backup\\gun-VNuestaSQLDB.bak", true, false},
        {"backup the server refuses", DBiBackup, "", sunucuKlasoru, "E:\\SQL\\Backup\\gun-VNuestaSQLDB.bak", false,
         true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QStringList calisan, sorulan;
        frmYedekle->KomutYurutucu = [&](const QString& sql, QString* hata) {
            calisan << sql;
            if (d.basarisiz)
                *hata = QStringLiteral("sunucu yok");
            return !d.basarisiz;
        };
        frmYedekle->SatirOkuyucu = [&](const QString& sql, const QVariantList& params) -> QVariantList {
            if (sql == SQLServerDosyalari::KlasorSorgusu())
                return d.klasorler;
            if (sql == SQLServerDosyalari::DosyaVarSorgusu()) {
                sorulan << params.value(0).toString();
                return {int(d.sunucudaVar), 0, 1};
            }
            return {};
        };
        vn::test::dialogs().reset();
        iletisim = 0;

        EXPECT_FALSE(frmYedekle->DBYedekle(QStringLiteral("gun-VNuestaSQLDB"), QString::fromUtf8(d.klasor), d.islem));
        const QString dosya = QString::fromUtf8(d.dosya);
        if (!dosya.isEmpty()) {
            ASSERT_EQ(calisan.size(), 1);
            EXPECT_EQ(calisan[0], d.islem == DBiBackup ? TfrmYedekle::YedekleSQL(QStringLiteral("VNuvestaDB"), dosya)
                                                       : TfrmYedekle::GeriYukleSQL(QStringLiteral("VNuvestaDB"), dosya));
            EXPECT_EQ(sorulan, QStringList{dosya}) << "the server is asked for the file";
        } else {
            EXPECT_TRUE(calisan.isEmpty());
        }
        EXPECT_EQ(vn::test::dialogs().count(), d.basarisiz ? 1 : 0);
        EXPECT_EQ(iletisim, d.basarisiz ? 1 : 0);
        if (d.basarisiz) {
            EXPECT_TRUE(vn::test::dialogs().last().text.startsWith(QStringLiteral("HATA :\r1. MS-SQL Server Kurulu")));
            EXPECT_TRUE(vn::test::dialogs().last().text.endsWith(QStringLiteral("\rsunucu yok")));
        }
    }
    // Nothing of it touched this machine's backup folder.
    EXPECT_TRUE(QDir(Klasor().SQLYedekDizini).entryList(QDir::Files).isEmpty());

    TfrmYedekle::IletisimSayfasiGoster = nullptr;
    delete FrmMSSQLConn;
    FrmMSSQLConn = nullptr;
    delete FrmAnaForm;
    FrmAnaForm = nullptr;
}

TEST_F(AnaFormYedekTest, ContactImageIsShownOnlyWhenAGifArrives)
{
    static const char kGif[] =
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!\xf9\x04\x01\x00\x00\x00\x00,"
        "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;";
    vn::test::LoopbackHttpServer sunucu;
    sunucu.setResource(QStringLiteral("/iletisim.gif"), {QByteArray(kGif, sizeof(kGif) - 1), "image/gif", {}, {}, true});
    sunucu.setResource(QStringLiteral("/sayfa.html"), {"<html></html>", "text/html", {}, {}, true});

    FrmAnaForm = new TFrmAnaForm;
    struct Durum {
        QString adres;
        bool gosterilir;
    };
    const Durum durumlar[] = {
        {sunucu.url(QStringLiteral("/iletisim.gif")).toString(), true},
        {sunucu.url(QStringLiteral("/yok.gif")).toString(), false},
        {sunucu.url(QStringLiteral("/sayfa.html")).toString(), false},
        {QString(), false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.adres.toStdString());
        QLabel resim;
        EXPECT_EQ(FrmAnaForm->fnkImgWebDownload(d.adres, &resim), d.gosterilir);
        EXPECT_EQ(resim.movie() != nullptr, d.gosterilir);
        if (d.gosterilir) {
            // A second image replaces the first.
            EXPECT_TRUE(FrmAnaForm->fnkImgWebDownload(d.adres, &resim));
            EXPECT_EQ(resim.findChildren<QMovie*>().size(), 1);
        }
    }
    delete FrmAnaForm;
    FrmAnaForm = nullptr;
}

}  // namespace
