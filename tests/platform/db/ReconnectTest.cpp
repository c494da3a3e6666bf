// A MariaDB connection that the server dropped (killed, idle timeout,
// restart) is opened again: a statement outside a transaction runs once
// more, a transaction in progress is lost and says so, and datasets opened
// before go on working.
#include "platform/db/Dataset.h"
#include "support/DbFixture.h"
#include "support/PrivateMariaDb.h"

#include <QSqlQuery>
#include <QThread>

#include <functional>

using vn::db::Connection;
using vn::db::Dataset;
using vn::db::Kind;
using vn::db::Transaction;

namespace {

// Part of the message that reports a lost transaction. The tests look for it with contains, so the
// words around it may change. It is a narrow literal with Turkish letters, so each use decodes it
// with fromUtf8.
const char kLost[] = "açık işlem kaydedilmedi";

int count(Connection& c)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt();
}

}  // namespace

// Each test starts with an empty table T, and drop cuts the connection under test from outside.
class ReconnectTest : public vn::test::DbTest {
protected:
    // A skip or fatal failure in the base SetUp returns only from that function, so it is asked
    // for again here before the table is created.
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execAll({QStringLiteral("CREATE TABLE T (ID INT AUTO_INCREMENT PRIMARY KEY, Ad VARCHAR(50))")});
    }
    // The server ends the connection, as a restart or an idle timeout would.
    void drop(Connection& c)
    {
        // The id belongs to the session, so c itself must be asked, and before the kill. This is a
        // statement on c too: inside a transaction it runs as part of it.
        const qlonglong id = c.scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
        ASSERT_GT(id, 0) << c.lastError().toStdString();
        // The kill comes from a second connection, so c learns of the loss only when it runs its
        // next statement.
        auto other = openAnother();
        ASSERT_TRUE(other->exec(QStringLiteral("KILL CONNECTION %1").arg(id))) << other->lastError().toStdString();
    }
};

TEST_P(ReconnectTest, StatementOutsideATransactionRunsAgainOnANewConnection)
{
    Dataset ds(&db());
    ds.setSql(QStringLiteral("Select * From T Order By ID"));
    ASSERT_TRUE(ds.open());
    ASSERT_TRUE(ds.append() && ds.field("Ad").setValue(QStringLiteral("bir")) && ds.post()) << ds.lastError().toStdString();
    // Prepared before the first drop and used by two steps below, so the same handle has to
    // outlive the session it was prepared on.
    QSqlQuery prepared = db().prepare(QStringLiteral("INSERT INTO T (Ad) VALUES (?)"));
    ASSERT_TRUE(db().lastError().isEmpty());

    struct Step {
        const char* what;
        bool dropFirst;  // else the connection is fine but statements prepared before may be stale
        std::function<bool()> run;
    };
    // The steps share one table and one dataset, so their order matters. Inserts give bir, iki,
    // üç, dört, beş; the update turns bir into BİR, the delete takes beş, the requery then counts
    // 4 rows, and the last step adds altı. The second step drops nothing: the first has already
    // replaced the session, so the connection is fine but the prepared statement is stale.
    const Step steps[] = {
        {"scalar", true, [&] { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM T")).toInt() == 1; }},
        {"statement prepared before, connection fine", false,
         [&] {
             db().bind(prepared, {QStringLiteral("iki")});
             return db().execPrepared(prepared);
         }},
        {"exec with values", true,
         [&] { return db().exec(QStringLiteral("INSERT INTO T (Ad) VALUES (?)"), {QStringLiteral("üç")}); }},
        {"statement prepared before", true,
         [&] {
             // The value is bound after the drop but before anything has noticed it, so it has to
             // reach the new connection along with the statement.
             db().bind(prepared, {QStringLiteral("dört")});
             return db().execPrepared(prepared);
         }},
        {"dataset insert", true,
         [&] { return ds.append() && ds.field("Ad").setValue(QStringLiteral("beş")) && ds.post(); }},
        {"dataset update", true,
         [&] {
             ds.first();
             return ds.edit() && ds.field("Ad").setValue(QStringLiteral("BİR")) && ds.post();
         }},
        {"dataset delete", true,
         [&] {
             // The last row is beş, which the dataset insert step added.
             ds.last();
             return ds.remove();
         }},
        {"dataset requery", true, [&] { return ds.requery() && ds.recordCount() == 4; }},
        {"transaction begun after the drop", true,
         [&] {
             // The drop came before the transaction began, so there is no work to lose and
             // beginning it may reconnect.
             Transaction tx(db());
             return tx.ok() && db().exec(QStringLiteral("INSERT INTO T (Ad) VALUES ('altı')")) && tx.commit();
         }},
    };
    int drops = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.dropFirst) {
            drop(db());
            ++drops;
        }
        EXPECT_TRUE(s.run()) << db().lastError().toStdString() << " / " << ds.lastError().toStdString();
        // One reconnect for each drop and none without: after the second step both numbers are
        // still 1.
        EXPECT_EQ(db().reconnects(), drops);
    }
    // Some rows were written past the dataset, straight through the connection, so it reads the
    // table again before the names are compared.
    ASSERT_TRUE(ds.requery());
    QStringList names;
    for (ds.first(); !ds.eof(); ds.next())
        names << ds.field("Ad").asString();
    EXPECT_EQ(names, (QStringList{"BİR", "iki", "üç", "dört", "altı"}));
}

TEST_P(ReconnectTest, DropInsideATransactionLosesItClearly)
{
    Dataset ds(&db());
    ds.setSql(QStringLiteral("Select * From T"));
    ASSERT_TRUE(ds.open());
    {
        Transaction tx(db());
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO T (Ad) VALUES ('a')")));
        drop(db());
        // Running b again on a new connection would store it without a, which went with the old
        // session.
        EXPECT_FALSE(db().exec(QStringLiteral("INSERT INTO T (Ad) VALUES ('b')")));
        EXPECT_TRUE(db().lastError().contains(QString::fromUtf8(kLost))) << db().lastError().toStdString();
        // Nothing more of it runs on the new connection, where it would commit piecemeal.
        EXPECT_FALSE(db().exec(QStringLiteral("INSERT INTO T (Ad) VALUES ('c')")));
        EXPECT_FALSE(ds.append() && ds.field("Ad").setValue(QStringLiteral("d")) && ds.post());
        EXPECT_TRUE(ds.lastError().contains(QString::fromUtf8(kLost))) << ds.lastError().toStdString();
        // Gives up the unsaved row d, so that the append of e below starts afresh.
        ds.cancel();
        EXPECT_FALSE(tx.commit());
        EXPECT_TRUE(db().lastError().contains(QString::fromUtf8(kLost))) << db().lastError().toStdString();
    }
    EXPECT_EQ(db().transactionDepth(), 0);
    // None of a, b, c or d was stored.
    EXPECT_EQ(count(db()), 0);
    ASSERT_TRUE(ds.append() && ds.field("Ad").setValue(QStringLiteral("e")) && ds.post()) << ds.lastError().toStdString();
    EXPECT_EQ(count(db()), 1);
    // The refused statements and the later ones share a single reconnect.
    EXPECT_EQ(db().reconnects(), 1);

    // The guard's rollback also ends a lost transaction.
    {
        Transaction tx(db());
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO T (Ad) VALUES ('f')")));
        drop(db());
        EXPECT_FALSE(db().exec(QStringLiteral("INSERT INTO T (Ad) VALUES ('g')")));
    }
    EXPECT_EQ(count(db()), 1);
}

// The idle night: the server ends a connection that waited past its timeout.
TEST_P(ReconnectTest, ConnectionIdlePastTheServerTimeout)
{
    // The timeout is in seconds and set for this session alone, so the connection opened
    // afterwards does not inherit it.
    ASSERT_TRUE(db().exec(QStringLiteral("SET SESSION wait_timeout=1")));
    QThread::msleep(2500);
    EXPECT_EQ(count(db()), 0) << db().lastError().toStdString();
    // A count of 0 could also come from a value that is no number, so the empty error text shows
    // that the query really ran.
    EXPECT_TRUE(db().lastError().isEmpty());
    EXPECT_EQ(db().reconnects(), 1);
}

// KILL CONNECTION and wait_timeout belong to the server engine, so the suite runs for that kind
// alone.
INSTANTIATE_TEST_SUITE_P(Engines, ReconnectTest, ::testing::Values(Kind::MySql), ::vn::test::engineName);

// A server of the test's own, stopped and started between two statements.
TEST(ReconnectPrivateServer, ServerRestartBetweenTwoStatements)
{
    const QString missing = vn::test::PrivateMariaDb::missingBinaries();
    if (!missing.isEmpty()) {
        // Without the server binaries the test is skipped, but under CI=true it fails, so that it
        // cannot drop out of the run unnoticed.
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << missing.toStdString() << " but CI=true";
        GTEST_SKIP() << missing.toStdString();
    }
    vn::test::PrivateMariaDb server;
    QString err;
    ASSERT_TRUE(server.start(&err)) << err.toStdString();
    // Declared after the server and before the dataset: locals are destroyed in reverse order, so
    // the dataset goes first, then the connection, then the server.
    auto c = Connection::open(server.params(), &err);
    ASSERT_TRUE(c) << err.toStdString();
    ASSERT_TRUE(c->exec(QStringLiteral("CREATE TABLE T (ID INT AUTO_INCREMENT PRIMARY KEY, Ad VARCHAR(50))")));
    Dataset ds(c.get());
    ds.setSql(QStringLiteral("Select * From T Order By ID"));
    ASSERT_TRUE(ds.open());
    ASSERT_TRUE(ds.append() && ds.field("Ad").setValue(QStringLiteral("önce")) && ds.post()) << ds.lastError().toStdString();

    ASSERT_TRUE(server.restart(&err)) << err.toStdString();
    EXPECT_TRUE(c->exec(QStringLiteral("INSERT INTO T (Ad) VALUES (?)"), {QStringLiteral("sonra")}))
        << c->lastError().toStdString();
    EXPECT_TRUE(ds.append() && ds.field("Ad").setValue(QStringLiteral("küme")) && ds.post())
        << ds.lastError().toStdString();

    {
        Transaction tx(*c);
        ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO T (Ad) VALUES ('işlem 1')")));
        ASSERT_TRUE(server.restart(&err)) << err.toStdString();
        EXPECT_FALSE(c->exec(QStringLiteral("INSERT INTO T (Ad) VALUES ('işlem 2')")));
        EXPECT_TRUE(c->lastError().contains(QString::fromUtf8(kLost))) << c->lastError().toStdString();
        EXPECT_FALSE(tx.commit());
    }

    // While the server is down a statement fails with a clear message; once
    // it is back the next one works.
    ASSERT_TRUE(server.stop());
    EXPECT_FALSE(c->exec(QStringLiteral("INSERT INTO T (Ad) VALUES ('yok')")));
    EXPECT_TRUE(c->lastError().contains(QStringLiteral("yeniden kurulamadı"))) << c->lastError().toStdString();
    // A failed reconnect does not close the connection object, so a later statement can try again.
    EXPECT_TRUE(c->isOpen());
    ASSERT_TRUE(server.restart(&err)) << err.toStdString();
    ASSERT_TRUE(ds.requery()) << ds.lastError().toStdString();
    QStringList names;
    for (ds.first(); !ds.eof(); ds.next())
        names << ds.field("Ad").asString();
    // Rows stored before a restart are kept. Both rows of the lost transaction are absent, and so
    // is yok, which failed while the server was down and was not run later.
    EXPECT_EQ(names, (QStringList{"önce", "sonra", "küme"}));
}
