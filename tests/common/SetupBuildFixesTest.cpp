// Corrections of the schema build that the setup windows rely on.
#include "common/SchemaBuild.h"
#include "support/DbFixture.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using namespace vn::database;
using vn::db::Kind;

// Compares the SQL text made by the ddl helpers, then runs SchemaBuild in two ways. Given just a
// Kind, it hands statements to a callback or counts them in its report, so those tests open no
// connection. Given the test database, it works on a real table: one stored under a differently
// cased name has to end up in the catalog's form, rows kept. A second build on the same database
// then proves that no statement is left to run.
TEST(SetupBuildFixesTest, StatementTexts)
{
    // The default is placed in the statement as it stands, so a text default brings its own quotes
    // ('YOK') while a number has none (0).
    const CatalogColumn metin{0, QStringLiteral("Durum"), QStringLiteral("VarChar(10)"), QStringLiteral("'YOK'"), {}};
    const CatalogColumn sayi{0, QStringLiteral("Adet"), QStringLiteral("int"), QStringLiteral("0"), {}};
    const struct {
        const char* what;
        QString produced;
        const char* expected;
    } cases[] = {
        // Rows already in the table take the default instead of NULL.
        {"text default", ddl::sqlServerAddColumn(QStringLiteral("Kx_1_1_ChKart"), metin),
         "ALTER TABLE Kx_1_1_ChKart  ADD Durum VarChar(10) default 'YOK' WITH VALUES"},
        {"number default", ddl::sqlServerAddColumn(QStringLiteral("T"), sayi), "ALTER TABLE T  ADD Adet int default 0 WITH VALUES"},
        // Data file paths use the folder's own separator.
        {"folder below the program folder",
         ddl::sqlServerAttachDatabase(QStringLiteral("D"), QStringLiteral("/ev/VNuvesta/VelkoraDB"), QStringLiteral("F")),
         "EXEC sp_attach_db @dbname = N'D', @filename1 = N'/ev/VNuvesta/VelkoraDB/F.mdf', "
         "@filename2 = N'/ev/VNuvesta/VelkoraDB/F.ldf'"},
        {"folder with its separator",
         ddl::sqlServerAttachDatabase(QStringLiteral("D"), QStringLiteral("C:\\VelkoraDB\\"), QStringLiteral("F")),
         "EXEC sp_attach_db @dbname = N'D', @filename1 = N'C:\\VelkoraDB\\F.mdf', @filename2 = N'C:\\VelkoraDB\\F.ldf'"},
        {"MySQL database", ddl::mysqlCreateDatabase(QStringLiteral("vnuvestaDB")),
         "CREATE DATABASE vnuvestaDB CHARACTER SET utf8mb4 COLLATE utf8mb4_turkish_ci"},
    };
    for (const auto& tc : cases)
        EXPECT_EQ(tc.produced, QString::fromUtf8(tc.expected)) << tc.what;
}

TEST(SetupBuildFixesTest, DatabaseCreationByKind)
{
    // The catalog stays empty because the outcome here depends on the kind, the database name and
    // the answer to whether the database exists.
    const SchemaCatalog bos;
    const struct {
        Kind kind;
        const char* database;
        bool exists;
        const char* expected;  // empty: nothing runs
        bool ok;
    } cases[] = {
        {Kind::MySql, "vnuvestaDB", false, "CREATE DATABASE vnuvestaDB CHARACTER SET utf8mb4 COLLATE utf8mb4_turkish_ci", true},
        {Kind::MySql, "vnuvestaDB", true, "", true},
        {Kind::MySql, "a`; DROP DATABASE b", false, "", false},
        {Kind::Local, "", false, "", true},
    };
    for (const auto& tc : cases) {
        SchemaBuild b(bos, tc.kind);
        QStringList run;
        // The executor records and accepts whatever it gets, so a false result comes from the
        // build itself. The name with a backtick is refused before any statement is sent, not
        // quoted.
        const bool ok = b.DBSQLOlustur(
            QString::fromUtf8(tc.database), QString(), QString(),
            [&run](const QString& sql, QString*) {
                run << sql;
                return true;
            },
            [&tc] { return tc.exists; });
        EXPECT_EQ(ok, tc.ok) << tc.database;
        // Joining also checks number and order: a second statement would appear as a second line,
        // and a skipped creation gives the empty text.
        EXPECT_EQ(run.join(u'\n'), QString::fromUtf8(tc.expected)) << tc.database;
    }
}

// A failure that happened before the scan, here a database that could not be created, has to show
// in the scan's result and in its closing line.
TEST(SetupBuildFixesTest, ScanCountsWhatWasAddedToItsReport)
{
    SchemaCatalog c;
    QStringList errors;
    c.parseTables(QStringLiteral("table Kok root\n    KokID ID\n"), QStringLiteral("k"), &errors);
    SchemaBuild b(c, Kind::SqlServer);
    QStringList status;
    b.setStatusLog([&status](const QString& l) { status << l; });
    // The added report already counts one statement and one failure; the scan's own two statements
    // bring the total to 3.
    b.addToReport({1, 1, {QStringLiteral("CREATE DATABASE >> erişim yok")}});
    EXPECT_FALSE(b.TaramaBaslat());
    EXPECT_EQ(b.report().statements, 3);
    // The scan adds no failure of its own, so the carried one is what goes with the false result
    // above.
    EXPECT_EQ(b.report().failures, QStringList{QStringLiteral("CREATE DATABASE >> erişim yok")});
    EXPECT_EQ(status.last(), QStringLiteral("Kurulum denetimi tamamlandı: 3 komut çalıştı, 1 komut hatalı."));
}

// A table whose stored name differs from the catalog's in I/i case (made by
// hand or by an older build) is found, with its indexes.
class SetupTableCaseTest : public vn::test::DbTest {};

TEST_P(SetupTableCaseTest, TableStoredWithOtherCaseIsFoundWithItsIndex)
{
    // KxmID is a plain integer that the inserts leave null. The catalog wants IslemID as the
    // identity, so the build has to number the rows as well as match the name.
    execAll({QStringLiteral("CREATE TABLE Kx_1_1_islem (KxmID integer, Ad VARCHAR(20))"),
             QStringLiteral("CREATE INDEX Kx_1_1_IX_Islem_Ad ON Kx_1_1_islem (Ad)"),
             QStringLiteral("INSERT INTO Kx_1_1_islem (Ad) VALUES ('bir')"),
             QStringLiteral("INSERT INTO Kx_1_1_islem (Ad) VALUES ('iki')")});
    // The table was made with raw statements, so cached metadata is dropped before the build looks
    // for it.
    db().invalidateMetadata();
    SchemaCatalog c;
    QStringList errors;
    c.parseTables(QStringLiteral("table Islem company\n    IslemID ID\n    Ad VarChar(20)\n    index IX_Islem_Ad (Ad)\n"),
                  QStringLiteral("i"), &errors);
    ASSERT_TRUE(errors.isEmpty());
    SchemaBuild b(c, db());
    EXPECT_TRUE(b.TabloOlustur(QStringLiteral("Kx_1_1_"), false)) << b.report().failures.join(u'\n').toStdString();
    db().invalidateMetadata();
    const vn::db::TableInfo* info = db().tableInfo(QStringLiteral("Kx_1_1_Islem"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->identityColumn().toLower(), QStringLiteral("islemid"));
    QSqlQuery q = db().query(QStringLiteral("SELECT IslemID, Ad FROM Kx_1_1_Islem ORDER BY IslemID"));
    QStringList rows;
    int son = 0;
    while (q.next()) {
        // Starting from 0 and asking for a greater value accepts 1, 2 as well as 1, 3, but no
        // null, zero or repeated number.
        EXPECT_GT(q.value(0).toInt(), son) << "numbered in order, in the server's steps";
        son = q.value(0).toInt();
        rows << q.value(1).toString();
    }
    EXPECT_EQ(rows, QStringList({QStringLiteral("bir"), QStringLiteral("iki")}));
    // Nothing is left to do.
    SchemaBuild again(c, db());
    // A new SchemaBuild starts its own report, so 0 means this run found the table, its columns
    // and its index in place.
    EXPECT_TRUE(again.TabloOlustur(QStringLiteral("Kx_1_1_"), false));
    EXPECT_EQ(again.report().statements, 0);
}

VN_DB_TEST_SUITE(SetupTableCaseTest);

}  // namespace
