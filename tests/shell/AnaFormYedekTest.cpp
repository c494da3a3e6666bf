// The daily backup the start-up takes, and the contact image the main
// window fetches one second after the login.
#include "common/KurulumAyar.h"
#include "common/SQLYedek.h"
#include "core/ui/WebSayfa.h"
#include "core/AyarDepo.h"
#include "core/ui/Fonk.h"
#include "shell/FrmAnaForm.h"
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

// Checks the daily backup and the contact image download without a real SQL Server or an outside
// network. The local backup cases work on real SQLite files and read the copy back through a row
// count. The SQL Server cases put lambdas into the hooks of the global frmYedekle, which record
// the statements sent and script the answers; the image case serves its files from a loopback HTTP
// server. Cases that need the main form create the global FrmAnaForm at their start, then delete
// and null it at their end, because globals outlive a case.
std::unique_ptr<vn::db::Connection> yerel(const QString& yol)
{
    vn::db::ConnectionParams p;
    p.kind = vn::db::Kind::Local;
    p.path = yol;
    return vn::db::Connection::open(p);
}

// Gives -1 when the file cannot be opened, so a missing copy is told apart from an empty table.
// The connection closes on return and does not hold the copy open.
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
    // The date leads the name, so the files sort by day: 5 March 2026 gives
    // 2026-03-05-VNuvestaDB.data.
    EXPECT_EQ(hedef, Klasor().SQLYedekDizini + u'/' + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                         QStringLiteral("-VNuvestaDB.data"));

    // No data file yet: nothing to copy.
    yedek.DBYedekleAccess();
    EXPECT_FALSE(QFileInfo::exists(hedef));

    // A writer whose rows are still in the write-ahead log.
    auto yazan = yerel(Klasor().VeriDizini + QStringLiteral("/VNuvestaDB.data"));
    ASSERT_TRUE(yazan);
    // With automatic checkpoints off, the table and the row stay in the -wal file. The writer also
    // has to stay open, since SQLite folds the log into the data file when the last connection
    // closes.
    ASSERT_TRUE(yazan->exec(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
    ASSERT_TRUE(yazan->exec(QStringLiteral("CREATE TABLE Deneme (ID INTEGER PRIMARY KEY, Ad TEXT)")));
    ASSERT_TRUE(yazan->exec(QStringLiteral("INSERT INTO Deneme (Ad) VALUES (?)"), {QStringLiteral("bir")}));
    // Guards the premise: without a log file beside the data, the count below would prove nothing
    // about rows held in the log.
    ASSERT_TRUE(QFileInfo::exists(Klasor().VeriDizini + QStringLiteral("/VNuvestaDB.data-wal")));

    yedek.DBYedekleAccess();
    ASSERT_TRUE(QFileInfo::exists(hedef));
    EXPECT_FALSE(QFileInfo::exists(hedef + QStringLiteral(".tmp")));
    // The one row was only in the log, so finding it shows that more than the main data file was
    // copied.
    EXPECT_EQ(satirSayisi(hedef), 1);

    // A second start on the same day keeps the first copy.
    ASSERT_TRUE(yazan->exec(QStringLiteral("INSERT INTO Deneme (Ad) VALUES (?)"), {QStringLiteral("iki")}));
    yedek.DBYedekleAccess();
    // The source holds two rows by now; a count of 1 shows that the copy was not written again.
    EXPECT_EQ(satirSayisi(hedef), 1);
    EXPECT_EQ(QDir(Klasor().SQLYedekDizini).entryList(QDir::Files).size(), 1);
}

TEST_F(AnaFormYedekTest, FailedLocalCopyIsReported)
{
    // Something that is no folder stands where the backup folder must go.
    QDir(Klasor().SQLYedekDizini).removeRecursively();
    {
        // A plain file at the folder's path makes it impossible to create the folder or to write
        // below it, whatever rights the test runs with. The inner scope closes the file before the
        // backup runs.
        QFile engel(Klasor().SQLYedekDizini);
        ASSERT_TRUE(engel.open(QIODevice::WriteOnly));
    }
    auto veri = yerel(Klasor().VeriDizini + QStringLiteral("/VNuvestaDB.data"));
    // The data file has to exist here, as without one there is nothing to copy and so nothing that
    // can fail.
    ASSERT_TRUE(veri && veri->exec(QStringLiteral("CREATE TABLE Deneme (ID INTEGER PRIMARY KEY)")));
    TfrmYedekle yedek;
    EXPECT_FALSE(yedek.DBYedekleAccess());
    ASSERT_EQ(vn::test::dialogs().count(), 1);
    EXPECT_TRUE(vn::test::dialogs().last().text.startsWith(QStringLiteral("Günlük yedek alınamadı :\r")));
    EXPECT_TRUE(vn::test::dialogs().last().text.contains(QStringLiteral("VNuvestaDB.data")));
}

// The start-up's SQL Server backup and the hidden restore, through the
// shared sequences (their statements: tests/common/SQLYedekTest.cpp), on a
// scripted server.
TEST_F(AnaFormYedekTest, SqlServerBackupAndRestoreThroughTheServer)
{
    FrmAnaForm = new TFrmAnaForm;
    FrmMSSQLConn = vn::ui::Form::create<TFrmMSSQLConn>();
    // DBYedekle is not told the database name; the name stored here is the one the expected
    // statements carry.
    Fonk->fnkAyarAlKaydetAccess(QStringLiteral("SQLDataBaseName"), QStringLiteral("VNuvestaDB"), AIKaydet, true);
    int iletisim = 0;
    WebSayfa::Acici = [&](TWebPencere, const QString&) { ++iletisim; };
    QStringList olaylar;
    frmYedekle->AnaBaglantiyiKapat = [&] { olaylar << QStringLiteral("kapat"); };
    frmYedekle->AnaBaglantiyiAc = [&] {
        olaylar << QStringLiteral("aç");
        return true;
    };

    struct Durum {
        const char* ad;
        TDBBackupRestore islem;
        int gecmiste;        // backups of the file in the server's history
        QString reddedilen;  // statements starting with it fail
        // Counts a refused statement too, because the runner records each one before it decides to
        // refuse.
        int gonderilen;      // statements sent
        bool tamam;
    };
    // A backup asks the history first: 0 found leads on to BACKUP, 2 statements in all, while 1
    // found ends there as a success after 1. A restore reads the file's header first, so a refusal
    // there stops it after 1 of its 3 statements.
    const Durum durumlar[] = {
        {"backup of a new day", DBiBackup, 0, {}, 2, true},
        {"backup already on the server", DBiBackup, 1, {}, 1, true},
        {"backup the server refuses", DBiBackup, 0, QStringLiteral("BACKUP"), 2, false},
        {"restore of a file", DBiRestore, 0, {}, 3, true},
        {"restore of a file the server cannot read", DBiRestore, 0, QStringLiteral("RESTORE HEADERONLY"), 1, false},
    };
    // A Windows folder as the server sees it: the file is never looked for
    // on this machine.
    const QString klasor = QStringLiteral("C:\\VelkoraDB\\Yedek");
    const QString dosya = QStringLiteral("C:\\VelkoraDB\\Yedek\\gun-VNuestaSQLDB.bak");
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QStringList calisan;
        // Set anew for each case, since it captures d and calisan, which live for one pass of the
        // loop.
        frmYedekle->KomutYurutucu = [&](const QString& sql, QList<QVariantMap>* satirlar, QString* hata) {
            calisan << sql;
            // The emptiness check comes first because startsWith is true for an empty prefix,
            // which would refuse every statement.
            if (!d.reddedilen.isEmpty() && sql.startsWith(d.reddedilen)) {
                *hata = QStringLiteral("sunucu yok");
                return false;
            }
            // The pointer may be null when the caller wants no rows. One row serves both queries:
            // Adet answers the history count, Position the header.
            if (satirlar)
                *satirlar = {{{QStringLiteral("Adet"), d.gecmiste}, {QStringLiteral("Position"), 1}}};
            return true;
        };
        vn::test::dialogs().reset();
        iletisim = 0;
        olaylar.clear();

        EXPECT_EQ(frmYedekle->DBYedekle(QStringLiteral("gun-VNuestaSQLDB"), klasor, d.islem), d.tamam);
        ASSERT_EQ(calisan.size(), d.gonderilen);
        if (d.islem == DBiBackup) {
            EXPECT_EQ(calisan[0], SQLYedek::YedekVarMiSQL(QStringLiteral("VNuvestaDB"), dosya));
            if (d.gonderilen > 1) {
                EXPECT_EQ(calisan[1], SQLYedek::YedekleSQL(QStringLiteral("VNuvestaDB"), dosya));
            }
            EXPECT_TRUE(olaylar.isEmpty());
        } else {
            EXPECT_EQ(calisan[0], SQLYedek::YedekBaslikSQL(dosya));
            // The program's own connection lets go of the database and comes back.
            EXPECT_EQ(olaylar, (QStringList{QStringLiteral("kapat"), QStringLiteral("aç")}));
        }
        EXPECT_EQ(vn::test::dialogs().count(), d.tamam ? 0 : 1);
        EXPECT_EQ(iletisim, d.tamam ? 0 : 1);
        if (!d.tamam) {
            EXPECT_TRUE(vn::test::dialogs().last().text.startsWith(QStringLiteral("HATA :\r1. MS-SQL Server Kurulu")));
            // The text the runner put into *hata has to reach the user at the end of the message.
            EXPECT_TRUE(vn::test::dialogs().last().text.endsWith(QStringLiteral("\rsunucu yok")));
        }
    }

    // The lambda captures the local iletisim, so it must not outlive this case.
    WebSayfa::Acici = nullptr;
    delete FrmMSSQLConn;
    FrmMSSQLConn = nullptr;
    delete FrmAnaForm;
    FrmAnaForm = nullptr;
}

// Without a folder the backup goes to the server's own backup folder, asked
// of the server; a server that tells none gets the bare name.
TEST_F(AnaFormYedekTest, SqlServerBackupGoesToTheServersOwnFolder)
{
    FrmAnaForm = new TFrmAnaForm;
    Fonk->fnkAyarAlKaydetAccess(QStringLiteral("SQLDataBaseName"), QStringLiteral("VNuvestaDB"), AIKaydet, true);
    const QVariant yok;
    const struct {
        const char* ad;
        const char* klasor;
        QVariantList klasorler;  // the server's answer about its folders
        const char* dosya;
    } durumlar[] = {
        {"the server's folder", "", {QStringLiteral("D:\\DATA\\"), yok, QStringLiteral("E:\\SQL\\Backup"), yok},
         "E:\\SQL\\Backup\\gun-VNuestaSQLDB.bak"},
        {"the folder given", "/srv/yedek", {QStringLiteral("D:\\DATA\\"), yok, QStringLiteral("E:\\SQL\\Backup"), yok},
         "/srv/yedek/gun-VNuestaSQLDB.bak"},
        {"a server that tells no folder", "", {}, "gun-VNuestaSQLDB.bak"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QStringList calisan;
        frmYedekle->SatirOkuyucu = [&](const QString&, const QVariantList&) { return d.klasorler; };
        frmYedekle->KomutYurutucu = [&](const QString& sql, QList<QVariantMap>* satirlar, QString*) {
            calisan << sql;
            if (satirlar)
                *satirlar = {{{QStringLiteral("Adet"), 0}, {QStringLiteral("Position"), 1}}};
            return true;
        };
        EXPECT_TRUE(frmYedekle->DBYedekle(QStringLiteral("gun-VNuestaSQLDB"), QString::fromUtf8(d.klasor), DBiBackup));
        // Adet is 0 in every case, so the history never cuts the backup short and the second
        // statement is there to compare.
        ASSERT_EQ(calisan.size(), 2);
        EXPECT_EQ(calisan[1], SQLYedek::YedekleSQL(QStringLiteral("VNuvestaDB"), QString::fromUtf8(d.dosya)));
    }
    // Both hooks capture variables of the loop that are gone by now.
    frmYedekle->SatirOkuyucu = nullptr;
    frmYedekle->KomutYurutucu = nullptr;
    delete FrmAnaForm;
    FrmAnaForm = nullptr;
}

TEST_F(AnaFormYedekTest, ContactImageIsShownOnlyWhenAGifArrives)
{
    static const char kGif[] =
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!\xf9\x04\x01\x00\x00\x00\x00,"
        "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;";
    vn::test::LoopbackHttpServer sunucu;
    // The length is given because the image contains zero bytes, at which a plain C string would
    // end; the minus 1 drops the literal's terminator.
    sunucu.setResource(QStringLiteral("/iletisim.gif"), {QByteArray(kGif, sizeof(kGif) - 1), "image/gif", {}, {}, true});
    sunucu.setResource(QStringLiteral("/sayfa.html"), {"<html></html>", "text/html", {}, {}, true});

    FrmAnaForm = new TFrmAnaForm;
    struct Durum {
        QString adres;
        bool gosterilir;
    };
    // Neither the name nor a successful answer is enough: /yok.gif is not registered on the
    // server, and /sayfa.html arrives but is no image.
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
            // QLabel::setMovie does not take ownership, so a replaced movie would remain a child
            // of the label unless it is deleted; one child shows that the first is gone.
            EXPECT_EQ(resim.findChildren<QMovie*>().size(), 1);
        }
    }
    delete FrmAnaForm;
    FrmAnaForm = nullptr;
}

}  // namespace
