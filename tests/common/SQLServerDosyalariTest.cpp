// Where SQL Server keeps its files, from the server's own answers: texts of
// the questions and what the answers make of them.
#include "common/SQLServerDosyalari.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace SQLServerDosyalari;

// A server that answers the folder and registry questions with fixed rows
// and knows a set of files; it records what it was asked.
struct SahteSunucu {
    // Values in the column order of KlasorSorgusu(): data, log, backup, master's file.
    QVariantList klasorSatiri;
    // The registry's answer: the value's name first, then its data.
    QVariantList kayitSatiri;
    QStringList dosyalar;
    QStringList klasorler;  // paths that are folders
    // Every question is noted, answered or not, so a test can also check what was not asked.
    QStringList sorular;

    // The returned function holds a pointer to this object, so the object must stay in place for
    // as long as the function is used.
    Okuyucu okuyucu()
    {
        return [this](const QString& sql, const QVariantList& params) -> QVariantList {
            sorular << sql;
            if (sql == KlasorSorgusu())
                return klasorSatiri;
            if (sql == YedekKlasoruSorgusu())
                return kayitSatiri;
            if (sql == DosyaVarSorgusu()) {
                const QString yol = params.value(0).toString();
                const bool klasor = klasorler.contains(yol);
                // Three columns as xp_fileexist gives them: exists, is a folder, parent exists. A
                // folder sets the first two, so a reader that looked at the first alone would take
                // it for a file.
                return {int(dosyalar.contains(yol) || klasor), int(klasor), 1};
            }
            return {};
        };
    }
};

TEST(SQLServerDosyalariTest, QuestionTexts)
{
    // Compared whole, because the answers carry no column names here and are read by position.
    // Database 1 is master and its file 1 the primary data file.
    EXPECT_EQ(KlasorSorgusu(),
              QStringLiteral("SELECT CAST(SERVERPROPERTY('InstanceDefaultDataPath') AS nvarchar(4000)) AS VeriKlasoru, "
                             "CAST(SERVERPROPERTY('InstanceDefaultLogPath') AS nvarchar(4000)) AS LogKlasoru, "
                             "CAST(SERVERPROPERTY('InstanceDefaultBackupPath') AS nvarchar(4000)) AS YedekKlasoru, "
                             "(SELECT physical_name FROM sys.master_files WHERE database_id = 1 AND file_id = 1) AS "
                             "MasterDosyasi"));
    EXPECT_EQ(YedekKlasoruSorgusu(),
              QStringLiteral("EXEC master.dbo.xp_instance_regread N'HKEY_LOCAL_MACHINE', "
                             "N'Software\\Microsoft\\MSSQLServer\\MSSQLServer', N'BackupDirectory'"));
    // The path is a bound value, never part of the text.
    EXPECT_EQ(DosyaVarSorgusu(), QStringLiteral("EXEC master.dbo.xp_fileexist ?"));
}

TEST(SQLServerDosyalariTest, FoldersFromTheServersAnswers)
{
    const QVariant yok;  // NULL: the server does not know the property
    // Each row takes away more of the server's answers. With the log property NULL, the log folder
    // follows the data folder; with both NULL, both become the folder of master's file, without a
    // closing separator. A NULL backup property leads to the registry, and a NULL there leaves the
    // backup folder empty.
    const struct {
        const char* what;
        QVariantList klasor;
        QVariantList kayit;
        const char* veri;
        const char* log;
        const char* yedek;
        bool kayitSorulur;
    } cases[] = {
        {"2019 and later: every folder a property",
         {"D:\\SQL\\DATA\\", "L:\\SQL\\LOG\\", "E:\\SQL\\Backup", "D:\\SQL\\DATA\\master.mdf"},
         {},
         "D:\\SQL\\DATA\\",
         "L:\\SQL\\LOG\\",
         "E:\\SQL\\Backup",
         false},
        {"2012: no backup property, the registry tells",
         {"C:\\MSSQL\\DATA\\", yok, yok, "C:\\MSSQL\\DATA\\master.mdf"},
         {"BackupDirectory", "C:\\MSSQL\\Backup"},
         "C:\\MSSQL\\DATA\\",
         "C:\\MSSQL\\DATA\\",
         "C:\\MSSQL\\Backup",
         true},
        {"2008: the folder of master's file",
         {yok, yok, yok, "C:\\Program Files\\MSSQL10\\MSSQL\\DATA\\master.mdf"},
         {"BackupDirectory", yok},
         "C:\\Program Files\\MSSQL10\\MSSQL\\DATA",
         "C:\\Program Files\\MSSQL10\\MSSQL\\DATA",
         "",
         true},
        {"on Linux", {"/var/opt/mssql/data/", "/var/opt/mssql/log/", yok, "/var/opt/mssql/data/master.mdf"},
         {"BackupDirectory", "/var/opt/mssql/data"}, "/var/opt/mssql/data/", "/var/opt/mssql/log/", "/var/opt/mssql/data",
         true},
        {"no answer at all", {}, {}, "", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled in member order: folder row, registry row, then no files, no folders and no
        // questions yet.
        SahteSunucu s{c.klasor, c.kayit, {}, {}, {}};
        const TSunucuKlasorleri k = Klasorler(s.okuyucu());
        EXPECT_EQ(k.veri, QString::fromUtf8(c.veri));
        EXPECT_EQ(k.log, QString::fromUtf8(c.log));
        EXPECT_EQ(k.yedek, QString::fromUtf8(c.yedek));
        // The registry is asked only when a folder row came back without a backup folder. In the
        // last case the row itself is empty, and no second question follows.
        EXPECT_EQ(s.sorular.contains(YedekKlasoruSorgusu()), c.kayitSorulur);
    }
    EXPECT_EQ(Klasorler({}).veri, QString()) << "nobody to ask";
}

TEST(SQLServerDosyalariTest, PathsJoinWithTheFoldersSeparatorAndFilesAreAskedOfTheServer)
{
    // The folder's own style picks the separator: one with "/" gets "/", otherwise "\" is used,
    // even for a bare "C:". A separator already at the end is not doubled, and an empty folder
    // leaves the name alone.
    const struct {
        const char* klasor;
        const char* ad;
        const char* yol;
    } yollar[] = {
        {"D:\\SQL\\Backup", "a.bak", "D:\\SQL\\Backup\\a.bak"},
        {"D:\\SQL\\Backup\\", "a.bak", "D:\\SQL\\Backup\\a.bak"},
        {"/var/opt/mssql/data", "a.bak", "/var/opt/mssql/data/a.bak"},
        {"/var/opt/mssql/data/", "a.bak", "/var/opt/mssql/data/a.bak"},
        {"C:", "a.bak", "C:\\a.bak"},
        {"", "a.bak", "a.bak"},
    };
    for (const auto& y : yollar)
        EXPECT_EQ(Yol(QString::fromUtf8(y.klasor), QString::fromUtf8(y.ad)), QString::fromUtf8(y.yol)) << y.klasor;

    // The reader looks into these lists at the time of each call, so the object is filled in and
    // used in place.
    SahteSunucu s;
    s.dosyalar << QStringLiteral("E:\\Yedek\\2024-03-09-VNuestaSQLDB.bak");
    s.klasorler << QStringLiteral("E:\\Yedek\\eski.bak");
    const Okuyucu oku = s.okuyucu();
    EXPECT_TRUE(DosyaVar(oku, QStringLiteral("E:\\Yedek\\2024-03-09-VNuestaSQLDB.bak")));
    // One day later than the known file: the whole path has to match.
    EXPECT_FALSE(DosyaVar(oku, QStringLiteral("E:\\Yedek\\2024-03-10-VNuestaSQLDB.bak")));
    EXPECT_FALSE(DosyaVar(oku, QStringLiteral("E:\\Yedek\\eski.bak"))) << "a folder is no file";
    // Without a reader the answer is "no", even for a path the fake server knows.
    EXPECT_FALSE(DosyaVar({}, QStringLiteral("E:\\Yedek\\2024-03-09-VNuestaSQLDB.bak"))) << "nobody to ask";
    EXPECT_FALSE(DosyaVar(oku, QString()));
}

}  // namespace
