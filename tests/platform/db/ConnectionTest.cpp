/*
 * Runs statements against a live database through the fixture's connection and checks what comes
 * back: bound values, generated ids, table descriptions, transactions, and queries that carry
 * their own values. The tests are parameterized, and isLocal() picks the DDL where the engines
 * differ. Each test creates its own table and works only on that. The last one also passes a query
 * to a Dataset, which runs on the same connection.
 */
#include "platform/db/Dataset.h"
#include "support/DbFixture.h"

#include <QDateTime>
#include <QSqlQuery>

using vn::db::Kind;

class ConnectionTest : public vn::test::DbTest {};

TEST_P(ConnectionTest, ExecQueryAndIdentity)
{
    // The engines spell an automatic key differently: SQLite wants INTEGER PRIMARY KEY
    // AUTOINCREMENT, MySQL wants AUTO_INCREMENT. Column names and order are the same, so the
    // checks below serve both.
    const QString ddl = isLocal()
        ? QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, Ad VARCHAR(50), Tutar DOUBLE DEFAULT 0, "
                         "Silindi INTEGER DEFAULT 0, Tarih DATETIME)")
        : QStringLiteral("CREATE TABLE T (ID INT AUTO_INCREMENT PRIMARY KEY, Ad VARCHAR(50), Tutar DOUBLE DEFAULT 0, "
                         "Silindi TINYINT(1) DEFAULT 0, Tarih DATETIME)");
    ASSERT_TRUE(db().exec(ddl)) << db().lastError().toStdString();
    // The text holds a quote, a semicolon, a comment mark and a hash. Pasted into the statement it
    // would break it; reading it back unchanged below shows that it travelled as a value.
    ASSERT_TRUE(db().exec("INSERT INTO T (Ad, Tutar, Tarih) VALUES (?, ?, ?)",
                          {QStringLiteral("O'Brien; -- #1"), 12.5, QDateTime(QDate(2021, 3, 14), QTime(9, 5, 0))}));
    // Ids as the server gives them: a cluster node steps them (1, 4, 7).
    const int ilk = db().lastInsertId().toInt();
    EXPECT_GT(ilk, 0);
    ASSERT_TRUE(db().exec("INSERT INTO T (Ad) VALUES (:ad)", QVariantMap{{"ad", QStringLiteral("İĞÜŞÖÇ ığüşöç")}}));
    const int ikinci = db().lastInsertId().toInt();
    EXPECT_GT(ikinci, ilk);
    EXPECT_EQ(db().scalar("SELECT Ad FROM T WHERE ID=?", {ikinci}).toString(), QStringLiteral("İĞÜŞÖÇ ığüşöç"));

    // Ids rise with each insert, so ordering by ID puts the O'Brien row first. The second row was
    // inserted with Ad alone, which leaves Silindi to its default.
    QSqlQuery q = db().query("SELECT Ad, Tutar, Silindi FROM T ORDER BY ID");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("O'Brien; -- #1"));
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 12.5);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("İĞÜŞÖÇ ığüşöç"));
    EXPECT_EQ(q.value(2).toInt(), 0);

    // The table was created as T and its column as Silindi; both are looked up in lower case here,
    // so the lookup must ignore case. An unknown table gives a null pointer.
    const auto* info = db().tableInfo("t");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->identityColumn(), QStringLiteral("ID"));
    EXPECT_EQ(info->columns.size(), 5);
    EXPECT_EQ(info->columns[info->indexOf("silindi")].defaultValue.toInt(), 0);
    EXPECT_EQ(db().tableInfo("Yok"), nullptr);
    EXPECT_FALSE(db().exec("SELECT * FROM Yok"));
    EXPECT_FALSE(db().lastError().isEmpty());
}

// The row with 1 is lost with its uncommitted transaction, while 2 and 3 are committed, so the
// final count is 2.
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
            // Opened while the outer transaction is still active on the same connection. Its
            // commit must succeed and still leave the outer one able to commit.
            vn::db::Transaction inner(db());
            ASSERT_TRUE(db().exec("INSERT INTO T2 (A) VALUES (3)"));
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_TRUE(tx.commit());
    }
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM T2").toInt(), 2);
}

TEST_P(ConnectionTest, QueryBindsItsValuesByNameOrInOrder)
{
    using vn::db::Query;
    ASSERT_TRUE(db().exec("CREATE TABLE T3 (A INTEGER, Ad VARCHAR(50))"));
    // The values are listed in the opposite order to the placeholders, so binding by position
    // would put the text into A. The rows run from 1, "ad 1" to 9, "ad 9", and the counts below
    // rely on that.
    for (int i = 1; i <= 9; ++i)
        ASSERT_TRUE(db().exec(Query{"INSERT INTO T3 (A, Ad) VALUES (:A, :Ad)",
                                    {{"Ad", QStringLiteral("ad %1").arg(i)}, {"A", i}}}))
            << db().lastError().toStdString();
    struct Case {
        const char* what;
        Query q;
        // A QVariant can be invalid, which keeps a failing statement apart from a valid count of
        // 0.
        QVariant count;  // invalid: the statement fails
    };
    // In the first case :Alt is 2 and :Ust is 5, so rows 2 to 5 match and :ALT + 7 adds row 9,
    // giving 5. In the literal case ':Ad' needs no value, and only the row with A = 4 counts.
    const Case cases[] = {
        {"names in another order, repeated, any case",
         {"SELECT COUNT(*) FROM T3 WHERE (A >= :Alt AND A <= :Ust) OR A = :ALT + 7", {{"Ust", 5}, {":alt", 2}}}, 5},
        {"question marks in the order of the values", {"SELECT COUNT(*) FROM T3 WHERE A >= ? AND A <= ?", {{"p1", 2}, {"p2", 3}}}, 2},
        {"value that tries to change the statement",
         {"SELECT COUNT(*) FROM T3 WHERE Ad = :Ad", {{"Ad", QStringLiteral("x' OR '1'='1")}}}, 0},
        {"name in a literal is text", {"SELECT COUNT(*) FROM T3 WHERE Ad <> ':Ad' AND A = :A", {{"A", 4}}}, 1},
        {"name without a value", {"SELECT COUNT(*) FROM T3 WHERE A = :Yok", {{"A", 1}}}, QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QVariant n = db().scalar(c.q);
        if (c.count.isValid()) {
            EXPECT_EQ(n.toInt(), c.count.toInt()) << db().lastError().toStdString();
            EXPECT_TRUE(db().query(c.q).next());
        } else {
            EXPECT_FALSE(n.isValid());
            // Read straight after scalar, so the message belongs to that call. It gives the
            // parameter's name without the colon.
            EXPECT_EQ(db().lastError(), QStringLiteral("Sorgu parametresinin değeri verilmemiş: Yok"));
            EXPECT_FALSE(db().exec(c.q));
            EXPECT_FALSE(db().query(c.q).isActive());
        }
    }

    // A dataset takes the text and the values at once; earlier values go.
    vn::db::Dataset ds(&db());
    ds.setParam("Eski", 1);
    ds.setQuery({"Select * From T3 Where A > :En Order By A", {{"En", 7}}});
    EXPECT_FALSE(ds.param("Eski").isValid());
    ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
    // A > 7 leaves rows 8 and 9. The field is read without moving first, so open must stand on the
    // first record, "ad 8".
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.field("Ad").asString(), QStringLiteral("ad 8"));
}

VN_DB_TEST_SUITE(ConnectionTest);
