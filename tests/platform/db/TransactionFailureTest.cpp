#include "support/DbFixture.h"

#include <QSqlQuery>

#include <atomic>
#include <future>
#include <optional>
#include <thread>

// A statement that fails inside a transaction fails the transaction; where
// the engine has rolled the transaction back, nothing of it runs afterwards.

class TransactionFailureTest : public vn::test::DbTest {
protected:
    int count(const QString& table) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
};

TEST_P(TransactionFailureTest, AFailedStatementFailsTheCommitWhateverRunsAfterIt)
{
    execAll({QStringLiteral("CREATE TABLE U (K INTEGER NOT NULL PRIMARY KEY, Ad VARCHAR(20))"),
             QStringLiteral("INSERT INTO U (K, Ad) VALUES (1, 'var')")});
    struct Case {
        const char* what;
        bool nested;
    };
    for (const Case& c : {Case{"one level", false}, Case{"the failure in an inner level", true}}) {
        SCOPED_TRACE(c.what);
        vn::db::Transaction t(db());
        ASSERT_TRUE(t.ok());
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO U (K, Ad) VALUES (2, 'önce')")));
        QString hata;
        {
            std::optional<vn::db::Transaction> ic;
            if (c.nested)
                ic.emplace(db());
            EXPECT_FALSE(db().exec(QStringLiteral("INSERT INTO U (K, Ad) VALUES (1, 'aynı')")));
            hata = db().lastError();
            EXPECT_FALSE(hata.isEmpty());
            EXPECT_TRUE(db().transactionFailed());
            if (c.nested) {
                EXPECT_FALSE(ic->commit());
                EXPECT_EQ(db().lastError(), hata);
            }
        }
        // What a lock release or a log line after the failure would do: a
        // statement that works and clears the last error.
        EXPECT_TRUE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM U")).isValid());
        EXPECT_TRUE(db().lastError().isEmpty());
        EXPECT_FALSE(t.commit());
        EXPECT_EQ(db().lastError(), hata) << "the engine's message of the failed statement";
        EXPECT_EQ(db().transactionDepth(), 0);
        EXPECT_EQ(count(QStringLiteral("U")), 1) << "nothing of the failed transaction is kept";
    }
    // The next transaction starts clean.
    vn::db::Transaction t(db());
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO U (K, Ad) VALUES (3, 'sonra')")));
    EXPECT_TRUE(t.commit()) << db().lastError().toStdString();
    EXPECT_EQ(count(QStringLiteral("U")), 2);
}

// An import skips a row the database refused and goes on: only that one
// failure, the transaction's first, can be let go.
TEST_P(TransactionFailureTest, ARefusedRowCanBeSkippedButNotAFailureBeforeIt)
{
    execAll({QStringLiteral("CREATE TABLE U (K INTEGER NOT NULL PRIMARY KEY)")});
    {
        vn::db::Transaction t(db());
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO U (K) VALUES (1)")));
        EXPECT_FALSE(db().exec(QStringLiteral("INSERT INTO U (K) VALUES (1)")));
        EXPECT_TRUE(db().forgiveLastFailure());
        EXPECT_FALSE(db().transactionFailed());
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO U (K) VALUES (2)")));
        EXPECT_TRUE(t.commit()) << db().lastError().toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("U")), 2);
    {
        vn::db::Transaction t(db());
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO U (K) VALUES (3)")));
        EXPECT_FALSE(db().exec(QStringLiteral("INSERT INTO U (K) VALUES (1)")));
        EXPECT_FALSE(db().exec(QStringLiteral("INSERT INTO U (K) VALUES (2)")));
        EXPECT_FALSE(db().forgiveLastFailure()) << "an earlier failure stays";
        EXPECT_FALSE(t.commit());
    }
    EXPECT_EQ(count(QStringLiteral("U")), 2);
}

TEST_P(TransactionFailureTest, WhatRunsAfterTheTransactionEndsSeesItsOutcome)
{
    execAll({QStringLiteral("CREATE TABLE U (K INTEGER NOT NULL PRIMARY KEY)")});
    QStringList sira;
    {
        vn::db::Transaction t(db());
        db().afterTransaction([&](vn::db::Connection& c) {
            sira << QStringLiteral("sonra %1").arg(c.transactionDepth());
            c.exec(QStringLiteral("SELECT * FROM Yok"));  // its failure is its own
        });
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO U (K) VALUES (1)")));
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO U (K) VALUES (1)")) == false);
        const QString hata = db().lastError();
        sira << QStringLiteral("commit");
        EXPECT_FALSE(t.commit());
        EXPECT_EQ(db().lastError(), hata) << "left as the commit left it";
    }
    EXPECT_EQ(sira, QStringList({QStringLiteral("commit"), QStringLiteral("sonra 0")}));
    sira.clear();
    db().afterTransaction([&](vn::db::Connection&) { sira << QStringLiteral("hemen"); });
    EXPECT_EQ(sira, QStringList{QStringLiteral("hemen")}) << "outside a transaction at once";
}

// Two sessions lock two rows in opposite order: the server rolls the smaller
// transaction back whole. Its commit must fail, and nothing it ran, before or
// after the deadlock, may be stored.
TEST_P(TransactionFailureTest, TheDeadlockVictimsCommitFailsAndNothingOfItIsStored)
{
    if (isLocal())
        GTEST_SKIP() << "the local engine's transactions take the file's write lock at once";
    execAll({QStringLiteral("CREATE TABLE D (K INT PRIMARY KEY, N INT) ENGINE=InnoDB"),
             QStringLiteral("INSERT INTO D (K, N) VALUES (1, 0), (2, 0)"),
             QStringLiteral("CREATE TABLE Iz (Kim VARCHAR(10)) ENGINE=InnoDB")});
    std::promise<void> birinciTuttu, basla;
    std::future<void> baslaGeldi = basla.get_future();
    std::atomic<bool> ikinciSatir{false}, onay{false};
    std::thread diger([&] {
        auto c = vn::db::Connection::open(params());
        if (!c) {
            birinciTuttu.set_value();
            return;
        }
        vn::db::Transaction t(*c);
        // The larger transaction: the server keeps it and rolls back the other.
        for (int i = 0; i < 20; ++i)
            c->exec(QStringLiteral("INSERT INTO Iz (Kim) VALUES ('diger')"));
        c->exec(QStringLiteral("UPDATE D SET N=N+1 WHERE K=1"));
        birinciTuttu.set_value();
        baslaGeldi.wait();
        ikinciSatir = c->exec(QStringLiteral("UPDATE D SET N=N+1 WHERE K=2"));  // waits for the victim
        onay = t.commit();
    });
    vn::db::Transaction t(db());
    ASSERT_TRUE(t.ok());
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Iz (Kim) VALUES ('kurban')")));
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE D SET N=N+10 WHERE K=2")));
    birinciTuttu.get_future().wait();
    basla.set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the other waits on row 2
    const int once = db().conflicts();
    EXPECT_FALSE(db().exec(QStringLiteral("UPDATE D SET N=N+10 WHERE K=1")));
    EXPECT_TRUE(db().lastErrorIsConflict()) << db().lastErrorCode().toStdString() << " "
                                            << db().lastError().toStdString();
    EXPECT_EQ(db().conflicts(), once + 1);
    EXPECT_FALSE(db().forgiveLastFailure()) << "the server has rolled it all back";
    // The server has ended the transaction: a statement after the deadlock
    // would run, and commit, on its own.
    EXPECT_FALSE(db().exec(QStringLiteral("INSERT INTO Iz (Kim) VALUES ('kurban sonra')")));
    EXPECT_TRUE(db().lastErrorIsConflict());
    EXPECT_FALSE(t.commit());
    EXPECT_TRUE(db().lastErrorIsConflict()) << "the commit reports the deadlock";
    diger.join();
    EXPECT_TRUE(ikinciSatir);
    EXPECT_TRUE(onay);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Iz WHERE Kim LIKE 'kurban%'")).toInt(), 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Iz WHERE Kim='diger'")).toInt(), 20);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SUM(N) FROM D")).toInt(), 2) << "only the other's updates";
}

VN_DB_TEST_SUITE(TransactionFailureTest);
