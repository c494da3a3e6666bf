// Statement texts of the schema build: the SQL Server statements (there is no
// server here, so they are checked as texts), the type maps of the local
// engine and of MariaDB, and the refusals of names that are not plain.
#include "support/SchemaReference.h"

#include "common/SchemaBuild.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vn::database::test {
namespace {

using vn::db::Kind;

// Gives the tests one table and one procedure of each scope, small enough that every statement of
// a build can be listed. Changing a column, index or procedure here changes the expected statement
// lists and the counts of 5 and 7 in the tests below.
SchemaCatalog smallCatalog()
{
    SchemaCatalog c;
    QStringList errors;
    c.parseTables(QStringLiteral("table Kok root\n"
                                 "    KokID  ID\n"
                                 "    Adi    VarChar(50)\n"
                                 "table Hareket company\n"
                                 "    HareketID  ID\n"
                                 "    Tutar      float          default 0\n"
                                 "    Silindi    bit            default 0\n"
                                 "    Notu       NVarChar(Max)\n"
                                 "    index IX_Hareket_Tutar (Tutar, Silindi)\n"),
                  QStringLiteral("small.tables"), &errors);
    c.parseProcedure(QStringLiteral("-- name: Nvs_Ortak\n-- scope: root\n"
                                    "CREATE PROCEDURE Nvs_Ortak AS SELECT 1"),
                     QStringLiteral("o.sql"), &errors);
    c.parseProcedure(QStringLiteral("-- name: Nvs_[[KxmTBL-Eki]]SP_Liste\n-- scope: company\n"
                                    "CREATE PROCEDURE Nvs_[[KxmTBL-Eki]]SP_Liste AS SELECT * FROM [[KxmTBL-Eki]]Hareket"),
                     QStringLiteral("l.sql"), &errors);
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns one. After an error the caller still gets the partly filled catalog.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    return c;
}

// Keeps the three outputs of a build apart, each in the order of arrival, so that a test can check
// the order of statements and also which log a line went to.
struct Recorded {
    QStringList statements;
    QStringList status;
    QStringList progress;
};

// The callbacks hold a reference to r, so r must stay alive for as long as the build is run.
void record(SchemaBuild& b, Recorded& r)
{
    // Nothing is executed: the statement is stored and reported as successful. The build therefore
    // takes the path of a server that accepts everything, and the unused second parameter is where
    // a failing executor would put its error text.
    b.setExecutor([&r](const QString& sql, QString*) {
        r.statements << sql;
        return true;
    });
    b.setStatusLog([&r](const QString& l) { r.status << l; });
    b.setProgressLog([&r](const QString& l) { r.progress << l; });
}

// A pass with a company prefix builds only what has company scope, so neither Kok nor Nvs_Ortak
// appears. The order is fixed: table, columns in catalog order, indexes, procedures. An index can
// only be created once its columns exist.
TEST(SchemaSqlTextTest, SqlServerTablePassWritesTheStatementsAsGiven)
{
    const SchemaCatalog c = smallCatalog();
    SchemaBuild b(c, Kind::SqlServer);
    Recorded r;
    record(b, r);
    EXPECT_TRUE(b.TabloOlustur(QStringLiteral("Kx_1_2_"), false));
    // The table starts with KxmID alone and each catalog column is added by its own ALTER TABLE,
    // which lets the same column step serve new and existing tables. Whole strings are compared,
    // so double and trailing blanks count.
    const QStringList expected = {
        "CREATE TABLE Kx_1_2_Hareket (KxmID  integer) ",
        "ALTER TABLE Kx_1_2_Hareket  ADD HareketID int IDENTITY (1, 1) NOT NULL  PRIMARY KEY",
        "ALTER TABLE Kx_1_2_Hareket  ADD Tutar float default 0 WITH VALUES",
        "ALTER TABLE Kx_1_2_Hareket  ADD Silindi bit default 0 WITH VALUES",
        "ALTER TABLE Kx_1_2_Hareket  ADD Notu NVarChar(Max) ",
        "CREATE INDEX Kx_1_2_IX_Hareket_Tutar ON Kx_1_2_Hareket (Tutar, Silindi)",
        "CREATE PROCEDURE Nvs_Kx_1_2_SP_Liste AS SELECT * FROM Kx_1_2_Hareket",
    };
    EXPECT_EQ(r.statements, expected);
    // The status log gets a line for the identity key only, while the progress log gets one for
    // each of the four columns.
    EXPECT_EQ(r.status, QStringList{"HareketID Birincil Anahtar Oluşturuldu "});
    EXPECT_EQ(r.progress, QStringList({"HareketID Alan Adı Eklendi / Düzenlendi ", "Tutar Alan Adı Eklendi / Düzenlendi ",
                                       "Silindi Alan Adı Eklendi / Düzenlendi ", "Notu Alan Adı Eklendi / Düzenlendi "}));
    // One CREATE TABLE, four added columns, one index and one procedure make 7, so each statement
    // is counted once.
    EXPECT_EQ(b.report().statements, expected.size());
    EXPECT_TRUE(b.report().ok());
}

// The scan handles the root scope and then the shared procedures. Hareket is not created here,
// although SP_Liste selects from it; SQL Server accepts a procedure whose table does not exist yet
// and resolves the name when it runs.
TEST(SchemaSqlTextTest, SqlServerScanBuildsRootThenSharedProcedures)
{
    const SchemaCatalog c = smallCatalog();
    SchemaBuild b(c, Kind::SqlServer);
    Recorded r;
    record(b, r);
    EXPECT_TRUE(b.TaramaBaslat());
    const QStringList expected = {
        "CREATE TABLE Kok (KxmID  integer) ",
        "ALTER TABLE Kok  ADD KokID int IDENTITY (1, 1) NOT NULL  PRIMARY KEY",
        "ALTER TABLE Kok  ADD Adi VarChar(50) ",
        // The root pass re-creates the company procedures under the empty prefix.
        "CREATE PROCEDURE Nvs_SP_Liste AS SELECT * FROM Hareket",
        "CREATE PROCEDURE Nvs_Ortak AS SELECT 1",
    };
    EXPECT_EQ(r.statements, expected);
    // The closing line reports the same total as the list above: one table, two columns and two
    // procedures give 5. It must be the last status line.
    EXPECT_EQ(r.status.last(), QStringLiteral("Kurulum denetimi tamamlandı: 5 komut çalıştı, 0 komut hatalı."));
}

// Pins the exact text of each SQL Server statement, by calling the text functions directly without
// a build.
TEST(SchemaSqlTextTest, SqlServerStatementTexts)
{
    const SchemaCatalog& shipped = shippedCatalog();
    QString depoListele;
    // The warehouse procedure is taken from the shipped catalog, so its full text is pinned below
    // and an edit to its SQL source has to be repeated in that case. If no name matches, the text
    // stays empty and the comparison fails.
    for (const auto& p : shipped.procedures())
        if (p.name.endsWith(QLatin1String("SP_DepoListele")))
            depoListele = p.command;
    CatalogColumn plain{0, QStringLiteral("Aciklama"), QStringLiteral("VarChar(225)"), {}, {}};
    // A default adds WITH VALUES. Without it SQL Server would leave NULL in the existing rows of a
    // nullable column and use the default for new rows only.
    CatalogColumn withDefault{0, QStringLiteral("Silindi"), QStringLiteral("bit"), QStringLiteral("0"), {}};
    // The type ID is not written out as it stands: it turns into an int IDENTITY column that is
    // also the primary key.
    CatalogColumn identity{0, QStringLiteral("CariHareketID"), QStringLiteral("ID"), {}, {}};
    // "id" is not the identity marker on SQL Server: the type goes in as written.
    CatalogColumn lowerId{0, QStringLiteral("X"), QStringLiteral("id"), {}, {}};

    // The four sizes are data size, data growth, log size and log growth: {10, 5, 5, 5} gives SIZE
    // = 10, FILEGROWTH = 5 for the data file and 5MB twice for the log. Two kinds of quoting occur
    // as well: in an N'...' string only the single quote is doubled, and in a bracketed name only
    // the closing bracket.
    const struct {
        const char* what;
        QString produced;
        const char* expected;
    } cases[] = {
        {"create table", ddl::sqlServerCreateTable(QStringLiteral("Kx_1_1_CariHareket")),
         "CREATE TABLE Kx_1_1_CariHareket (KxmID  integer) "},
        {"add column", ddl::sqlServerAddColumn(QStringLiteral("SirketKarti"), plain),
         "ALTER TABLE SirketKarti  ADD Aciklama VarChar(225) "},
        {"add column with default", ddl::sqlServerAddColumn(QStringLiteral("SirketKarti"), withDefault),
         "ALTER TABLE SirketKarti  ADD Silindi bit default 0 WITH VALUES"},
        {"add identity", ddl::sqlServerAddColumn(QStringLiteral("Kx_1_1_CariHareket"), identity),
         "ALTER TABLE Kx_1_1_CariHareket  ADD CariHareketID int IDENTITY (1, 1) NOT NULL  PRIMARY KEY"},
        {"lower-case id", ddl::sqlServerAddColumn(QStringLiteral("T"), lowerId), "ALTER TABLE T  ADD X id "},
        {"drop procedure", ddl::sqlServerDropProcedure(QStringLiteral("Nvs_Kx_1_1_SP_DepoListele")),
         "DROP PROCEDURE Nvs_Kx_1_1_SP_DepoListele"},
        {"procedure name", ddl::withPrefix(QStringLiteral("Nvs_[[KxmTBL-Eki]]SP_FtBakiye"), QStringLiteral("Kx_3_7_")),
         "Nvs_Kx_3_7_SP_FtBakiye"},
        {"root procedure name", ddl::withPrefix(QStringLiteral("Nvs_[[KxmTBL-Eki]]SP_FtBakiye"), QString()),
         "Nvs_SP_FtBakiye"},
        {"procedure text", ddl::withPrefix(depoListele, QStringLiteral("Kx_2_3_")),
         "-- The live warehouses; callers take the first row as the default one.\n"
         "CREATE PROCEDURE Nvs_Kx_2_3_SP_DepoListele\n"
         "AS\n"
         "BEGIN\n"
         "    SET NOCOUNT ON;\n"
         "    SELECT * FROM Kx_2_3_DepoTanim\n"
         "    WHERE ISNULL(Silindi, 0) = 0\n"
         "    ORDER BY DepoID;\n"
         "END"},
        {"create database",
         ddl::sqlServerCreateDatabase(QStringLiteral("VNuvestaDB"), QStringLiteral("C:\\VelkoraDB"),
                                      QStringLiteral("VNuvestaDB")),
         "CREATE DATABASE [VNuvestaDB] ON ( NAME = [VNuvestaDB_dat], FILENAME = N'C:\\VelkoraDB\\VNuvestaDB.mdf', "
         "SIZE = 30, FILEGROWTH = 10 ) LOG ON ( NAME = [VNuvestaDB_log], "
         "FILENAME = N'C:\\VelkoraDB\\VNuvestaDB.ldf', SIZE = 30MB, FILEGROWTH = 30MB ) "
         "COLLATE Turkish_CI_AS"},
        {"create database, other sizes",
         ddl::sqlServerCreateDatabase(QStringLiteral("SqlDBVelkora"), QStringLiteral("C:\\VelkoraDB"),
                                      QStringLiteral("VNuvestaDB"), QString(), {10, 5, 5, 5}),
         "CREATE DATABASE [SqlDBVelkora] ON ( NAME = [VNuvestaDB_dat], FILENAME = N'C:\\VelkoraDB\\VNuvestaDB.mdf', "
         "SIZE = 10, FILEGROWTH = 5 ) LOG ON ( NAME = [VNuvestaDB_log], "
         "FILENAME = N'C:\\VelkoraDB\\VNuvestaDB.ldf', SIZE = 5MB, FILEGROWTH = 5MB ) "
         "COLLATE Turkish_CI_AS"},
        {"attach database",
         ddl::sqlServerAttachDatabase(QStringLiteral("VNuvestaDB"), QStringLiteral("C:\\VelkoraDB"),
                                      QStringLiteral("VNuvestaDB")),
         "EXEC sp_attach_db @dbname = N'VNuvestaDB', @filename1 = N'C:\\VelkoraDB\\VNuvestaDB.mdf', "
         "@filename2 = N'C:\\VelkoraDB\\VNuvestaDB.ldf'"},
        {"quote in a folder is doubled",
         ddl::sqlServerAttachDatabase(QStringLiteral("D"), QStringLiteral("C:\\a'b\"c"), QStringLiteral("F")),
         "EXEC sp_attach_db @dbname = N'D', @filename1 = N'C:\\a''b\"c\\F.mdf', @filename2 = N'C:\\a''b\"c\\F.ldf'"},
        {"delimited name", ddl::sqlServerName(QStringLiteral("a]b [c")), "[a]]b [c]"},
    };
    for (const auto& tc : cases)
        EXPECT_EQ(tc.produced, QString::fromUtf8(tc.expected)) << tc.what;
}

// Checks which statement DBSQLOlustur chooses, if any. An existing database is a success without a
// statement; a database or file name that is not plain is a failure without a statement. The
// second half covers the choice between attaching and creating.
TEST(SchemaSqlTextTest, SqlServerDatabaseCreationTakesOnlyPlainNames)
{
    const SchemaCatalog c = smallCatalog();
    const struct {
        const char* database;
        const char* folder;
        const char* file;
        bool exists;
        const char* expected;  // empty: nothing runs
        bool ok;
    } cases[] = {
        // No folder: the server's own default folders.
        {"VNuvestaDB", "", "", false, "CREATE DATABASE [VNuvestaDB] COLLATE Turkish_CI_AS", true},
        {"VNuvestaDB", "C:\\VelkoraDB", "VNuvestaDB", true, "", true},
        {"x; DROP DATABASE y", "C:\\VelkoraDB", "VNuvestaDB", false, "", false},
        {"VNuvestaDB", "C:\\VelkoraDB", "a b", false, "", false},
    };
    for (const auto& tc : cases) {
        // Every case gets a new build, because the failure count in the report is compared with 0
        // or 1.
        SchemaBuild b(c, Kind::SqlServer);
        QStringList run;
        const bool ok = b.DBSQLOlustur(
            QString::fromUtf8(tc.database), QString::fromUtf8(tc.folder), QString::fromUtf8(tc.file),
            [&run](const QString& sql, QString*) {
                run << sql;
                return true;
            },
            [&tc] { return tc.exists; });
        EXPECT_EQ(ok, tc.ok) << tc.database;
        // When no statement is expected the list itself must be empty; comparing with a list that
        // holds one empty string would fail.
        EXPECT_EQ(run, QString::fromUtf8(tc.expected).isEmpty() ? QStringList() : QStringList{QString::fromUtf8(tc.expected)})
            << tc.database;
        // A refused name counts as one failure even though nothing was sent to the server.
        EXPECT_EQ(b.report().failed, tc.ok ? 0 : 1) << tc.database;
    }
    // Data files already in the server's folder are attached, not created
    // again; the server is asked, this machine's disk never.
    const struct {
        // A folder without a closing separator gets one, as in D:\SQL, and the Linux folder that
        // already ends in a slash does not get a second. An empty log folder puts the .ldf next to
        // the .mdf.
        const char* folder;
        const char* logFolder;
        bool mdfOnServer;
        const char* asked;  // the path asked about; empty: nothing asked
        const char* expected;
    } files[] = {
        {"D:\\SQL", "", true, "D:\\SQL\\Veri1.mdf",
         "EXEC sp_attach_db @dbname = N'VNuvestaDB', @filename1 = N'D:\\SQL\\Veri1.mdf', "
         "@filename2 = N'D:\\SQL\\Veri1.ldf'"},
        {"D:\\SQL", "L:\\Log", true, "D:\\SQL\\Veri1.mdf",
         "EXEC sp_attach_db @dbname = N'VNuvestaDB', @filename1 = N'D:\\SQL\\Veri1.mdf', "
         "@filename2 = N'L:\\Log\\Veri1.ldf'"},
        {"/var/opt/mssql/data/", "/var/opt/mssql/log/", false, "/var/opt/mssql/data/Veri1.mdf",
         "CREATE DATABASE [VNuvestaDB] ON ( NAME = [Veri1_dat], FILENAME = N'/var/opt/mssql/data/Veri1.mdf', SIZE = 30, "
         "FILEGROWTH = 10 ) LOG ON ( NAME = [Veri1_log], FILENAME = N'/var/opt/mssql/log/Veri1.ldf', "
         "SIZE = 30MB, FILEGROWTH = 30MB ) COLLATE Turkish_CI_AS"},
        {"", "", true, "", "CREATE DATABASE [VNuvestaDB] COLLATE Turkish_CI_AS"},
    };
    for (const auto& f : files) {
        SchemaBuild b(c, Kind::SqlServer);
        QStringList run, asked;
        // The empty existence callback is accepted and the build goes on as if the database were
        // not there.
        EXPECT_TRUE(b.DBSQLOlustur(
            QStringLiteral("VNuvestaDB"), QString::fromUtf8(f.folder), QStringLiteral("Veri1"),
            [&run](const QString& sql, QString*) {
                run << sql;
                return true;
            },
            {},
            [&](const QString& path) {
                // The answer about the data file decides the statement: true leads to
                // sp_attach_db, false to CREATE DATABASE with file clauses. In the row without a
                // folder the answer would be true, but there is no path to ask about, so the plain
                // CREATE DATABASE must come out.
                asked << path;
                return f.mdfOnServer;
            },
            QString::fromUtf8(f.logFolder)));
        EXPECT_EQ(run, QStringList{QString::fromUtf8(f.expected)}) << f.folder;
        // Joining the paths also catches a repeated question, since two calls would give the path
        // twice with a bar between.
        EXPECT_EQ(asked.join(u'|'), QString::fromUtf8(f.asked)) << f.folder;
    }
}

// Only certain types are replaced; the others are just put in upper case. So varchar(500) and
// varchar(1000) shrink to VarChar(225), while varchar(2000) keeps its size as VARCHAR(2000). The
// wide NVarChar types and VarChar(Max) become NText. Replacements keep their own mixed case, which
// is why NText and NTEXT both occur.
TEST(SchemaSqlTextTest, AccessTypeMap)
{
    const struct {
        const char* catalog;
        const char* written;
    } cases[] = {
        {"NVarChar(Max)", "NText"},  {"nvarchar(max)", "NText"},     {"NVarChar(1000)", "NText"},
        {"NVARCHAR(500)", "NText"},  {"VarChar(Max)", "NText"},      {"varchar(1000)", "VarChar(225)"},
        {"varchar(500)", "VarChar(225)"}, {"VarChar(500)", "VarChar(225)"}, {"VarChar(225)", "VARCHAR(225)"},
        {"nvarchar(50)", "NVARCHAR(50)"}, {"Integer", "INTEGER"},    {"int", "INT"},
        {"float", "FLOAT"},          {"bit", "BIT"},                 {"datetime", "DATETIME"},
        {"NText", "NTEXT"},          {"ID", "ID"},                   {"id", "ID"},
        {"varchar(2000)", "VARCHAR(2000)"},
    };
    for (const auto& tc : cases)
        EXPECT_EQ(ddl::accessColumnType(QString::fromUtf8(tc.catalog)), QString::fromUtf8(tc.written)) << tc.catalog;
}

// Compares both engines side by side from the same catalog column. The local texts show the
// shortening of the Access type map, for example varchar(500) to VarChar(225), while MariaDB keeps
// the 500.
TEST(SchemaSqlTextTest, LocalAndMariaDbColumnDefinitions)
{
    // The local engine names the collation on each text column, before the default if there is
    // one. Numbers, dates and the identity column do not get it.
    const QString tr = QStringLiteral(" COLLATE ") + ddl::localTextCollation();
    // The local text is a QString because the collation is appended at run time; the others are
    // fixed strings. A bit column is NOT NULL on both engines and falls back to 0 when the catalog
    // gives no default.
    const struct {
        const char* type;
        const char* dflt;
        QString local;
        const char* mysql;
    } cases[] = {
        {"ID", "", "INTEGER PRIMARY KEY AUTOINCREMENT", "INT NOT NULL AUTO_INCREMENT PRIMARY KEY"},
        {"int", "0", "INT DEFAULT 0", "INT DEFAULT 0"},
        {"Integer", "", "INTEGER", "INT"},
        {"float", "0", "FLOAT DEFAULT 0", "DOUBLE DEFAULT 0"},
        {"bit", "0", "BIT NOT NULL DEFAULT 0", "TINYINT(1) NOT NULL DEFAULT 0"},
        {"bit", "", "BIT NOT NULL DEFAULT 0", "TINYINT(1) NOT NULL DEFAULT 0"},
        {"bit", "1", "BIT NOT NULL DEFAULT 1", "TINYINT(1) NOT NULL DEFAULT 1"},
        {"datetime", "", "DATETIME", "DATETIME"},
        {"VarChar(225)", "", "VARCHAR(225)" + tr, "VARCHAR(225)"},
        {"nvarchar(100)", "", "NVARCHAR(100)" + tr, "VARCHAR(100)"},
        {"varchar(500)", "'x'", "VarChar(225)" + tr + " DEFAULT 'x'", "VARCHAR(500) DEFAULT 'x'"},
        {"NVarChar(Max)", "", "NText" + tr, "LONGTEXT"},
        {"NText", "", "NTEXT" + tr, "LONGTEXT"},
        {"decimal(18,2)", "0", "DECIMAL(18,2) DEFAULT 0", "DECIMAL(18,2) DEFAULT 0"},
        {"money", "", "MONEY", "DECIMAL(19,4)"},
    };
    for (const auto& tc : cases) {
        // The column name A does not appear in the results: these functions return only the part
        // that follows the name.
        CatalogColumn c{0, QStringLiteral("A"), QString::fromUtf8(tc.type), QString::fromUtf8(tc.dflt), {}};
        EXPECT_EQ(ddl::localColumnDefinition(c), tc.local) << tc.type;
        EXPECT_EQ(ddl::mysqlColumnDefinition(c), QString::fromUtf8(tc.mysql)) << tc.type;
    }
}

// Creates the same index for three engines, first an ordinary one and then a unique one, where the
// engines differ in how they treat NULL.
TEST(SchemaSqlTextTest, IndexTexts)
{
    SchemaCatalog c;
    QStringList errors;
    c.parseTables(QStringLiteral("table T company\n  TID ID\n  Uzun VarChar(1000)\n  Kisa VarChar(50)\n"
                                 "  index IX_T_UzunKisa (Uzun, Kisa)\n"),
                  QStringLiteral("t"), &errors);
    // Both references point into the catalog c, so it must not be changed or destroyed while they
    // are in use.
    const CatalogTable& t = c.tables().first();
    const CatalogIndex& ix = t.indexes.first();
    // MariaDB keys are limited in bytes: long text columns get a key prefix.
    EXPECT_EQ(ddl::createIndex(Kind::MySql, QStringLiteral("Kx_1_1_"), t, ix),
              QStringLiteral("CREATE INDEX Kx_1_1_IX_T_UzunKisa ON Kx_1_1_T (Uzun(255), Kisa)"));
    // The 255 limit is applied for MariaDB only, and there only to the VarChar(1000) column; the
    // VarChar(50) column stays whole. The prefix goes in front of both the index name and the
    // table name, and an empty one leaves both as they are in the catalog.
    EXPECT_EQ(ddl::createIndex(Kind::Local, QStringLiteral("Kx_1_1_"), t, ix),
              QStringLiteral("CREATE INDEX Kx_1_1_IX_T_UzunKisa ON Kx_1_1_T (Uzun, Kisa)"));
    EXPECT_EQ(ddl::createIndex(Kind::SqlServer, QString(), t, ix),
              QStringLiteral("CREATE INDEX IX_T_UzunKisa ON T (Uzun, Kisa)"));

    // A unique index: rows without a value are never equal, on SQL Server too.
    const CatalogIndex tekil{QStringLiteral("UX_T_Kisa"), {QStringLiteral("Kisa"), QStringLiteral("TID")}, true};
    EXPECT_EQ(ddl::createIndex(Kind::MySql, QStringLiteral("Kx_1_1_"), t, tekil),
              QStringLiteral("CREATE UNIQUE INDEX Kx_1_1_UX_T_Kisa ON Kx_1_1_T (Kisa, TID)"));
    EXPECT_EQ(ddl::createIndex(Kind::Local, QString(), t, tekil),
              QStringLiteral("CREATE UNIQUE INDEX UX_T_Kisa ON T (Kisa, TID)"));
    // SQL Server treats two NULLs as equal in a unique index, so the rows with a NULL key are
    // filtered out by a WHERE clause. MariaDB and the local engine already allow several NULLs and
    // need no filter.
    EXPECT_EQ(ddl::createIndex(Kind::SqlServer, QString(), t, tekil),
              QStringLiteral("CREATE UNIQUE INDEX UX_T_Kisa ON T (Kisa, TID) WHERE Kisa IS NOT NULL AND TID IS NOT NULL"));
    // A row is deleted when another row has the same key values and a lower identity, so the
    // lowest one stays. By this pattern, with rows 3 and 7 sharing one key, row 7 goes. Rows with
    // NULL in a key column are kept, in line with the index, which does not count them as
    // duplicates.
    EXPECT_EQ(ddl::removeDuplicates(QStringLiteral("Kx_1_1_"), t, tekil),
              QStringLiteral("DELETE FROM Kx_1_1_T WHERE Kx_1_1_T.Kisa IS NOT NULL AND Kx_1_1_T.TID IS NOT NULL AND EXISTS "
                             "(SELECT 1 FROM Kx_1_1_T d WHERE d.Kisa=Kx_1_1_T.Kisa AND d.TID=Kx_1_1_T.TID AND "
                             "d.TID<Kx_1_1_T.TID)"));
}

TEST(SchemaSqlTextTest, NamesThatAreNotPlainNeverReachDdl)
{
    // A catalog edited by hand: every bad entry is refused, counted and
    // logged; the good ones are still built.
    SchemaCatalog c;
    // Filling the structures by hand goes around parseTables() and validate(), so the refusals
    // tested here are those of the build itself.
    CatalogTable bad;
    bad.name = QStringLiteral("Kötü Tablo");
    bad.columns << CatalogColumn{0, QStringLiteral("AID"), QStringLiteral("ID"), {}, {}};
    CatalogTable ok;
    ok.name = QStringLiteral("Iyi");
    // Name, type and default are each a way into the statement text, so each has its own bad
    // column. The good columns stand before and after them, to show that the build goes on past a
    // refusal.
    ok.columns << CatalogColumn{0, QStringLiteral("IyiID"), QStringLiteral("ID"), {}, {}}
               << CatalogColumn{0, QStringLiteral("A;DROP TABLE x"), QStringLiteral("int"), {}, {}}
               << CatalogColumn{0, QStringLiteral("B"), QStringLiteral("int); DROP TABLE x; --"), {}, {}}
               << CatalogColumn{0, QStringLiteral("C"), QStringLiteral("int"), QStringLiteral("0; DROP TABLE x"), {}}
               << CatalogColumn{0, QStringLiteral("D"), QStringLiteral("int"), QStringLiteral("0"), {}};
    ok.indexes << CatalogIndex{QStringLiteral("IX_Iyi_D"), {QStringLiteral("D")}}
               << CatalogIndex{QStringLiteral("IX bad"), {QStringLiteral("D")}};
    c.tables() << bad << ok;
    CatalogProcedure p;
    p.name = QStringLiteral("Nvs_[[KxmTBL-Eki]]SP; DROP");
    p.command = QStringLiteral("CREATE PROCEDURE x AS SELECT 1");
    c.procedures() << p;

    for (Kind kind : {Kind::SqlServer, Kind::Local, Kind::MySql}) {
        SchemaBuild b(c, kind);
        Recorded r;
        record(b, r);
        // The pass returns false as soon as the report has a failure, but it still works through
        // the remaining entries, as the checks for Kx_1_1_Iyi and IX_Iyi_D show.
        EXPECT_FALSE(b.TabloOlustur(QStringLiteral("Kx_1_1_"), false));
        for (const QString& s : r.statements) {
            EXPECT_FALSE(s.contains(QLatin1String("DROP"))) << s.toStdString();
            EXPECT_FALSE(s.contains(QStringLiteral("Kötü"))) << s.toStdString();
        }
        EXPECT_TRUE(r.statements.join(QLatin1Char('\n')).contains(QLatin1String("Kx_1_1_Iyi"))) << int(kind);
        EXPECT_TRUE(r.statements.join(QLatin1Char('\n')).contains(QLatin1String("IX_Iyi_D"))) << int(kind);
        // Bad table, three bad columns, bad index, and on SQL Server the bad procedure.
        EXPECT_EQ(b.report().failed, kind == Kind::SqlServer ? 6 : 5) << int(kind);
        EXPECT_EQ(b.report().failures.size(), b.report().failed);
        EXPECT_FALSE(r.status.isEmpty());
    }
    // A prefix that is not a company-and-period prefix builds nothing.
    SchemaBuild b(c, Kind::Local);
    Recorded r;
    record(b, r);
    // The text begins with a valid prefix, so this fails if only the start is matched. The single
    // failure counted below shows that the pass ends before the catalog's own bad entries are
    // reached.
    EXPECT_FALSE(b.TabloOlustur(QStringLiteral("Kx_1_1_; DROP TABLE x; --"), false));
    EXPECT_TRUE(r.statements.isEmpty());
    EXPECT_EQ(b.report().failed, 1);
}

// Sets its own executor instead of using record(), because one statement has to fail. It shows
// that a rejected statement does not stop the scan.
TEST(SchemaSqlTextTest, FailedStatementsAreCountedAndReported)
{
    const SchemaCatalog c = smallCatalog();
    SchemaBuild b(c, Kind::SqlServer);
    QStringList status;
    b.setStatusLog([&status](const QString& l) { status << l; });
    b.setExecutor([](const QString& sql, QString* error) {
        // Only the statement that adds the column Adi to Kok matches; all others succeed.
        if (sql.contains(QLatin1String("ADD Adi"))) {
            *error = QStringLiteral("sunucu reddetti");
            return false;
        }
        return true;
    });
    EXPECT_FALSE(b.TaramaBaslat());
    EXPECT_EQ(b.report().failed, 1);
    // The report keeps the statement followed by the server's error text. The statement itself
    // ends in a blank, so two blanks stand before the arrows.
    EXPECT_EQ(b.report().failures,
              QStringList{"ALTER TABLE Kok  ADD Adi VarChar(50)  >> sunucu reddetti"});
    // The status log has a different ending from the report: it names the column that failed and
    // leaves out the server's message.
    EXPECT_TRUE(status.contains(QStringLiteral("ALTER TABLE Kok  ADD Adi VarChar(50)  >> Adi Hatalı!")));
    // The total is 5 as in the scan without errors, so the failed statement is included in it and
    // both procedures were still created after it.
    EXPECT_EQ(status.last(), QStringLiteral("Kurulum denetimi tamamlandı: 5 komut çalıştı, 1 komut hatalı."));
}

}  // namespace
}  // namespace vn::database::test
