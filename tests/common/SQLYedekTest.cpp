// SQL Server backup and restore: the statement texts (no server runs here)
// and the two sequences through a scripted executor.
#include "common/SQLYedek.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Whole texts are compared, since each one is sent to the server as it stands. The sequence tests
// below use the same builders for their expected statements and so rely on the texts being right
// here.
TEST(SQLYedekTest, StatementTexts)
{
    const QString db = QStringLiteral("VNuvestaDB");
    const QString yol = QStringLiteral("C:\\VelkoraDB\\Yedek\\2021-03-14-VNuestaSQLDB.bak");
    // A name with "]" and a blank, a path with "'", '"' and Turkish letters.
    const QString kotuAd = QStringLiteral("Nuv esta]; DROP DATABASE x;--");
    // The double quotes are there to show that only the single quote needs doubling in an N'...'
    // text.
    const QString kotuYol = QStringLiteral("D:\\Yedek\\Şirket'in \"günlük\" yedeği.bak");
    // Inside brackets a "]" is written twice. Left single, it would end the name after "Nuv esta"
    // and the rest would run as a DROP DATABASE of its own.
    const QString kotuAdK = QStringLiteral("[Nuv esta]]; DROP DATABASE x;--]");
    // The N prefix keeps the Turkish letters whatever the server's code page is.
    const QString kotuYolN = QStringLiteral("N'D:\\Yedek\\Şirket''in \"günlük\" yedeği.bak'");
    struct Durum {
        QString ne;
        QString sql;
        QString beklenen;
    };
    // The quoting depends on the place: as an identifier the name has its "]" doubled, but in the
    // history question it is a text value and keeps a single one. NOINIT appends to the file, so
    // one file can hold several sets and a restore must name its set with FILE = n. When
    // attaching, the .ldf path comes from the .mdf path in the same folder, and an ending typed as
    // .MDF comes out in small letters. The log shrink is a list of statements whose order matters:
    // recovery goes to SIMPLE before the shrink and back to FULL after it.
    const Durum durumlar[] = {
        {"backup", SQLYedek::YedekleSQL(db, yol),
         "BACKUP DATABASE [VNuvestaDB] TO DISK = N'C:\\VelkoraDB\\Yedek\\2021-03-14-VNuestaSQLDB.bak' WITH NOFORMAT, "
         "NOINIT, NAME = N'VelkoraDB-Full Database Backup', SKIP, NOREWIND, NOUNLOAD, STATS = 10"},
        {"backup, quoting", SQLYedek::YedekleSQL(kotuAd, kotuYol),
         "BACKUP DATABASE " + kotuAdK + " TO DISK = " + kotuYolN +
             " WITH NOFORMAT, NOINIT, NAME = N'VelkoraDB-Full Database Backup', SKIP, NOREWIND, NOUNLOAD, STATS = 10"},
        {"day's backup in the server's history", SQLYedek::YedekVarMiSQL(db, yol),
         "SELECT COUNT(*) AS Adet FROM msdb.dbo.backupset s INNER JOIN msdb.dbo.backupmediafamily m ON "
         "m.media_set_id = s.media_set_id WHERE s.type = 'D' AND s.database_name = N'VNuvestaDB' AND "
         "m.physical_device_name = N'C:\\VelkoraDB\\Yedek\\2021-03-14-VNuestaSQLDB.bak'"},
        {"history, quoting", SQLYedek::YedekVarMiSQL(kotuAd, kotuYol),
         "SELECT COUNT(*) AS Adet FROM msdb.dbo.backupset s INNER JOIN msdb.dbo.backupmediafamily m ON "
         "m.media_set_id = s.media_set_id WHERE s.type = 'D' AND s.database_name = N'Nuv esta]; DROP DATABASE x;--' "
         "AND m.physical_device_name = " + kotuYolN},
        {"sets of the file", SQLYedek::YedekBaslikSQL(kotuYol), "RESTORE HEADERONLY FROM DISK = " + kotuYolN},
        {"offline", SQLYedek::CevrimdisiSQL(kotuAd), "ALTER DATABASE " + kotuAdK + " SET OFFLINE WITH ROLLBACK IMMEDIATE"},
        {"restore", SQLYedek::GeriYukleSQL(db, yol, 3),
         "RESTORE DATABASE [VNuvestaDB] FROM DISK = N'C:\\VelkoraDB\\Yedek\\2021-03-14-VNuestaSQLDB.bak' WITH FILE = 3, "
         "NOUNLOAD, STATS = 10"},
        {"restore, quoting", SQLYedek::GeriYukleSQL(kotuAd, kotuYol, 1),
         "RESTORE DATABASE " + kotuAdK + " FROM DISK = " + kotuYolN + " WITH FILE = 1, NOUNLOAD, STATS = 10"},
        {"online", SQLYedek::CevrimiciSQL(kotuAd), "ALTER DATABASE " + kotuAdK + " SET ONLINE"},
        {"attach by hand: the .mdf and its .ldf", SQLYedek::ElleIliskilendirSQL(db, QStringLiteral("C:\\VelkoraDB\\VNuvestaDB.mdf")),
         "CREATE DATABASE [VNuvestaDB] ON (FILENAME = N'C:\\VelkoraDB\\VNuvestaDB.mdf'), "
         "(FILENAME = N'C:\\VelkoraDB\\VNuvestaDB.ldf') FOR ATTACH"},
        {"attach by hand, quoting", SQLYedek::ElleIliskilendirSQL(kotuAd, QStringLiteral("D:\\Veri\\Şirket'in \"eski\" verisi.MDF")),
         "CREATE DATABASE " + kotuAdK + " ON (FILENAME = N'D:\\Veri\\Şirket''in \"eski\" verisi.mdf'), "
         "(FILENAME = N'D:\\Veri\\Şirket''in \"eski\" verisi.ldf') FOR ATTACH"},
        // Words of the program's own rewrite stay as typed in a path.
        {"attach by hand, a folder with /", SQLYedek::ElleIliskilendirSQL(db, QStringLiteral("/var/opt/mssql/True False.mdf")),
         "CREATE DATABASE [VNuvestaDB] ON (FILENAME = N'/var/opt/mssql/True False.mdf'), "
         "(FILENAME = N'/var/opt/mssql/True False.ldf') FOR ATTACH"},
        {"drop", SQLYedek::VeriTabaniSilSQL(kotuAd), "DROP DATABASE " + kotuAdK},
        {"log shrink, the default names",
         SQLYedek::LogKucultSQL(QStringLiteral("SqlDBVelkora"), QStringLiteral("VNuvestaDB")).join(u'\n'),
         "USE [SqlDBVelkora]\nALTER DATABASE [SqlDBVelkora] SET RECOVERY SIMPLE WITH NO_WAIT\n"
         "DBCC SHRINKFILE(N'VNuvestaDB_log')\nALTER DATABASE [SqlDBVelkora] SET RECOVERY FULL WITH NO_WAIT"},
        {"log shrink, quoting", SQLYedek::LogKucultSQL(kotuAd, QStringLiteral("Ali'nin \"DB\"")).join(u'\n'),
         "USE " + kotuAdK + "\nALTER DATABASE " + kotuAdK + " SET RECOVERY SIMPLE WITH NO_WAIT\n"
         "DBCC SHRINKFILE(N'Ali''nin \"DB\"_log')\nALTER DATABASE " + kotuAdK + " SET RECOVERY FULL WITH NO_WAIT"},
        {"file in a Windows folder", SQLYedek::YedekDosyasi(QStringLiteral("C:\\VelkoraDB\\Yedek\\"), QStringLiteral("a")),
         "C:\\VelkoraDB\\Yedek\\a.bak"},
        {"file in a folder with /", SQLYedek::YedekDosyasi(QStringLiteral("/srv/yedek"), QStringLiteral("a")),
         "/srv/yedek/a.bak"},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(d.sql, d.beklenen) << d.ne.toStdString();
}

// A scripted server: answers by the statement's first words, records what it got.
struct Sunucu {
    // Holds refused statements too, because the text is noted before the refusal is decided.
    QStringList gelen;
    // Answer to a SELECT; by default one row that counts no backup.
    QList<QVariantMap> gecmis{{{QStringLiteral("Adet"), 0}}};
    // Answer to the other statements that ask for rows, which here means the sets listed by
    // RESTORE HEADERONLY.
    QList<QVariantMap> setler;
    QStringList reddedilen;  // statements starting with one of these fail
    // The returned function points back to this object, so the Sunucu must outlive it.
    SQLYedek::Yurutucu yurutucu()
    {
        // satirlar may be null when the caller wants no rows, but hata is written without a check
        // on refusal and must point to a text.
        return [this](const QString& sql, QList<QVariantMap>* satirlar, QString* hata) {
            gelen << sql;
            // Matching by prefix lets a test refuse one step alone: "RESTORE DATABASE" does not
            // touch "RESTORE HEADERONLY".
            for (const QString& r : reddedilen)
                if (sql.startsWith(r)) {
                    *hata = r + QStringLiteral(" reddedildi");
                    // A refusal leaves the caller's rows as they were.
                    return false;
                }
            if (satirlar)
                *satirlar = sql.startsWith(QStringLiteral("SELECT")) ? gecmis : setler;
            return true;
        };
    }
};

TEST(SQLYedekTest, DailyBackupAsksTheServerWhetherTheDayIsDone)
{
    const QString db = QStringLiteral("VNuvestaDB");
    const QString yol = QStringLiteral("C:\\Yedek\\gun.bak");
    struct Durum {
        const char* ne;
        bool gunluk;
        int gecmiste;
        QStringList reddedilen;
        QStringList gonderilen;
        bool tamam;
        bool zatenVar;
    };
    // Built by the same functions the code under test uses, so this test judges which statements
    // are sent and in what order, not their wording.
    const QString sorgu = SQLYedek::YedekVarMiSQL(db, yol);
    const QString yedek = SQLYedek::YedekleSQL(db, yol);
    // A daily backup asks first and stops when the count is above zero, which is a success with
    // zatenVar set. If the history cannot be read, nothing is backed up and the call fails. A
    // backup on demand skips the question: its row has 3 in the history and still sends the BACKUP
    // alone.
    const Durum durumlar[] = {
        {"first start of the day", true, 0, {}, {sorgu, yedek}, true, false},
        {"second start of the day", true, 1, {}, {sorgu}, true, true},
        {"history cannot be read", true, 0, {"SELECT"}, {sorgu}, false, false},
        {"server refuses the backup", true, 0, {"BACKUP"}, {sorgu, yedek}, false, false},
        {"backup on demand appends a set", false, 3, {}, {yedek}, true, false},
    };
    for (const Durum& d : durumlar) {
        Sunucu s;
        // One row with one column, as the COUNT(*) AS Adet question returns it.
        s.gecmis = {{{QStringLiteral("Adet"), d.gecmiste}}};
        s.reddedilen = d.reddedilen;
        const SQLYedek::TSonuc r = SQLYedek::YedekAl(s.yurutucu(), db, yol, d.gunluk);
        EXPECT_EQ(s.gelen, d.gonderilen) << d.ne;
        EXPECT_EQ(r.tamam, d.tamam) << d.ne;
        EXPECT_EQ(r.zatenVar, d.zatenVar) << d.ne;
        // The error text is empty exactly when the call succeeded; "already there" is no error.
        EXPECT_EQ(r.hata.isEmpty(), d.tamam) << d.ne;
        // One step is reported for each statement sent, a refused one included: a refused backup
        // gives two statements and two steps.
        EXPECT_EQ(r.adimlar.size(), s.gelen.size()) << d.ne;
    }
}

TEST(SQLYedekTest, RestoreTakesTheNewestSetAndNeverLeavesTheDatabaseOffline)
{
    const QString db = QStringLiteral("VNuvestaDB");
    const QString yol = QStringLiteral("C:\\Yedek\\gun.bak");
    const QString baslik = SQLYedek::YedekBaslikSQL(yol);
    const QString cevrimdisi = SQLYedek::CevrimdisiSQL(db);
    const QString cevrimici = SQLYedek::CevrimiciSQL(db);
    // A header row cut down to Position, the number that ends up in FILE = n.
    const auto set = [](int n) { return QVariantMap{{QStringLiteral("Position"), n}}; };
    struct Durum {
        const char* ne;
        QList<QVariantMap> setler;
        QStringList reddedilen;
        QStringList gonderilen;
        bool tamam;
    };
    // The rows 1, 3, 2 must give 3, so the highest Position wins and not the last row; the single
    // set numbered 2 must give 2, so it is not the number of rows either. The header is read
    // before the database goes offline, which leaves it untouched when the file is missing or
    // holds no set. Only a failed restore is followed by SET ONLINE: a refused OFFLINE changed
    // nothing, and a finished RESTORE without NORECOVERY brings the database up itself.
    const Durum durumlar[] = {
        {"three sets: the third", {set(1), set(3), set(2)}, {}, {baslik, cevrimdisi, SQLYedek::GeriYukleSQL(db, yol, 3)}, true},
        {"file missing on the server", {}, {"RESTORE HEADERONLY"}, {baslik}, false},
        {"file without a set", {}, {}, {baslik}, false},
        {"offline refused: database untouched", {set(1)}, {"ALTER DATABASE [VNuvestaDB] SET OFFLINE"}, {baslik, cevrimdisi}, false},
        {"restore fails: online again",
         {set(2)},
         {"RESTORE DATABASE"},
         {baslik, cevrimdisi, SQLYedek::GeriYukleSQL(db, yol, 2), cevrimici},
         false},
    };
    for (const Durum& d : durumlar) {
        Sunucu s;
        s.setler = d.setler;
        s.reddedilen = d.reddedilen;
        const SQLYedek::TSonuc r = SQLYedek::GeriYukle(s.yurutucu(), db, yol);
        EXPECT_EQ(s.gelen, d.gonderilen) << d.ne;
        EXPECT_EQ(r.tamam, d.tamam) << d.ne;
        // In the last case SET ONLINE succeeds after the failed restore, yet the result must still
        // be a failure with its error text.
        EXPECT_EQ(r.hata.isEmpty(), d.tamam) << d.ne;
    }
}

// The executor over a real connection reads the rows of every result and
// reports a failing statement (the local engine stands in for the server).
TEST(SQLYedekTest, ConnectionExecutorReadsRowsAndErrors)
{
    // Declared before the connection, so the folder is removed only after c is gone.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    vn::db::ConnectionParams p;
    p.kind = vn::db::Kind::Local;
    p.path = QDir(dir.path()).filePath(QStringLiteral("y.db"));
    auto c = vn::db::Connection::open(p);
    ASSERT_TRUE(c);
    const SQLYedek::Yurutucu y = SQLYedek::BaglantiYurutucusu(*c);
    // Starts with a stale row: the executor must replace the list, not add to it, so the size
    // below is 2 and not 3.
    QList<QVariantMap> satirlar{{{QStringLiteral("eski"), 1}}};
    QString hata;
    // The column names come from the first SELECT of the union, so the second row is read under
    // Position and Ad as well.
    ASSERT_TRUE(y(QStringLiteral("SELECT 1 AS Position, 'a' AS Ad UNION ALL SELECT 4, 'b'"), &satirlar, &hata))
        << hata.toStdString();
    ASSERT_EQ(satirlar.size(), 2);
    EXPECT_EQ(satirlar[1].value(QStringLiteral("Position")).toInt(), 4);
    EXPECT_EQ(satirlar[1].value(QStringLiteral("Ad")).toString(), QStringLiteral("b"));
    // A statement without a result may be run with no list for rows.
    EXPECT_TRUE(y(QStringLiteral("CREATE TABLE t (a int)"), nullptr, &hata));
    EXPECT_FALSE(y(QStringLiteral("INSERT INTO yok VALUES (1)"), nullptr, &hata));
    // The table name in the text shows that the engine's own message reaches the caller.
    EXPECT_TRUE(hata.contains(QStringLiteral("yok"))) << hata.toStdString();
}

}  // namespace
