#include "support/DbFixture.h"

#include <QDateTime>
#include <QSqlQuery>

using vn::db::Kind;

class ConnectionTest : public vn::test::DbTest {};

TEST_P(ConnectionTest, ExecQueryAndIdentity)
{
    const QString ddl = isLocal()
        ? QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, Ad VARCHAR(50), Tutar DOUBLE DEFAULT 0, "
                         "Silindi INTEGER DEFAULT 0, Tarih DATETIME)")
        : QStringLiteral("CREATE TABLE T (ID INT AUTO_INCREMENT PRIMARY KEY, Ad VARCHAR(50), Tutar DOUBLE DEFAULT 0, "
                         "Silindi TINYINT(1) DEFAULT 0, Tarih DATETIME)");
    ASSERT_TRUE(db().exec(ddl)) << db().lastError().toStdString();
    ASSERT_TRUE(db().exec("INSERT INTO T (Ad, Tutar, Tarih) VALUES (?, ?, ?)",
                          {QStringLiteral("O'Brien; -- #1"), 12.5, QDateTime(QDate(2021, 3, 14), QTime(9, 5, 0))}));
    EXPECT_EQ(db().lastInsertId().toInt(), 1);
    ASSERT_TRUE(db().exec("INSERT INTO T (Ad) VALUES (:ad)", QVariantMap{{"ad", QStringLiteral("İĞÜŞÖÇ ığüşöç")}}));
    EXPECT_EQ(db().lastInsertId().toInt(), 2);

    QSqlQuery q = db().query("SELECT Ad, Tutar, Silindi FROM T ORDER BY ID");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("O'Brien; -- #1"));
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 12.5);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("İĞÜŞÖÇ ığüşöç"));
    EXPECT_EQ(q.value(2).toInt(), 0);

    const auto* info = db().tableInfo("t");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->identityColumn(), QStringLiteral("ID"));
    EXPECT_EQ(info->columns.size(), 5);
    EXPECT_EQ(info->columns[info->indexOf("silindi")].defaultValue.toInt(), 0);
    EXPECT_EQ(db().tableInfo("Yok"), nullptr);
    EXPECT_FALSE(db().exec("SELECT * FROM Yok"));
    EXPECT_FALSE(db().lastError().isEmpty());
}

TEST_P(ConnectionTest, TransactionRollsBackUnlessCommitted)
{
    ASSERT_TRUE(db().exec("CREATE TABLE T2 (A INTEGER)"));
    {
        vn::db::Transaction tx(db());
        ASSERT_TRUE(tx.ok());
        ASSERT_TRUE(db().exec("INSERT INTO T2 (A) VALUES (1)"));
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM T2").toInt(), 0);
    {
        vn::db::Transaction tx(db());
        ASSERT_TRUE(db().exec("INSERT INTO T2 (A) VALUES (2)"));
        {
            vn::db::Transaction inner(db());
            ASSERT_TRUE(db().exec("INSERT INTO T2 (A) VALUES (3)"));
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_TRUE(tx.commit());
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM T2").toInt(), 2);
}

VN_DB_TEST_SUITE(ConnectionTest);
