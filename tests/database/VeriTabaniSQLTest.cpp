// Statements about a whole database: the name or file a statement is about
// is bound, never part of its text. Run on the test's engine: the existence
// check on MariaDB, the local copy on the local engine.
#include "database/VeriTabaniSQL.h"

#include "support/DbFixture.h"

#include <QFileInfo>

namespace {

class VeriTabaniSQLTest : public vn::test::DbTest {};

TEST_P(VeriTabaniSQLTest, NamesAndFilesAreBound)
{
    if (!isLocal()) {
        const struct {
            QString ad;
            int sayi;
        } durumlar[] = {
            {params().database, 1},
            {params().database + QStringLiteral("x"), 0},
            {QStringLiteral("x' OR '1'='1"), 0},
            {QString(), 0},
        };
        for (const auto& d : durumlar) {
            const vn::db::Query q = VeriTabaniSQL::VeriTabaniVarMi(vn::db::Kind::MySql, d.ad);
            EXPECT_FALSE(q.sql.contains(d.ad.isEmpty() ? QStringLiteral("''") : d.ad)) << q.sql.toStdString();
            EXPECT_EQ(db().scalar(q).toInt(), d.sayi) << d.ad.toStdString() << " " << db().lastError().toStdString();
        }
        return;
    }
    execAll({QStringLiteral("CREATE TABLE Deneme (A INTEGER)"), QStringLiteral("INSERT INTO Deneme VALUES (7)")});
    // A file name that would end a literal.
    const QString hedef = tempPath(QStringLiteral("kopya 'x'.data"));
    const vn::db::Query q = VeriTabaniSQL::YerelKopya(hedef);
    EXPECT_FALSE(q.sql.contains(hedef));
    ASSERT_TRUE(db().exec(q)) << db().lastError().toStdString();
    ASSERT_TRUE(QFileInfo::exists(hedef));
    vn::db::ConnectionParams p;
    p.path = hedef;
    QString hata;
    auto kopya = vn::db::Connection::open(p, &hata);
    ASSERT_TRUE(kopya) << hata.toStdString();
    EXPECT_EQ(kopya->scalar(QStringLiteral("SELECT A FROM Deneme")).toInt(), 7);
}

VN_DB_TEST_SUITE(VeriTabaniSQLTest);

// The SQL Server statements in that server's dialect: literals in single
// quotes; the existence check asks sys.databases.
TEST(VeriTabaniSQLMetin, SqlServerStatements)
{
    const QString ozellik = VeriTabaniSQL::SunucuOzellikleri().sql;
    EXPECT_FALSE(ozellik.contains(u'"')) << ozellik.toStdString();
    EXPECT_TRUE(ozellik.contains(QStringLiteral("SERVERPROPERTY('EngineEdition') AS EngineEdition"))) << ozellik.toStdString();
    const vn::db::Query var = VeriTabaniSQL::VeriTabaniVarMi(vn::db::Kind::SqlServer, QStringLiteral("VNuvesta"));
    EXPECT_EQ(var.sql, QStringLiteral("SELECT COUNT(*) FROM sys.databases WHERE name = ?"));
    EXPECT_EQ(var.values(), QVariantList{QStringLiteral("VNuvesta")});
}

}  // namespace
