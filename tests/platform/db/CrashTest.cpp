/*
 * Kills a process in the middle of a large SQLite transaction and checks that the reopened file
 * holds the committed rows and none of the pending ones. The test creates the table, forks a child
 * that writes, and waits on a pipe for one byte: R when the child is ready, F when it failed. Only
 * then does it send SIGKILL, reap the child and open the file again.
 */
#include "platform/db/Connection.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using vn::db::Connection;
using vn::db::ConnectionParams;
using vn::db::Kind;

namespace {

constexpr int kCommitted = 100;
// Each pending row holds over 1000 characters, so 4000 of them come to more than 4 MB, well above
// the 1,000,000 bytes expected in the WAL file.
constexpr int kPending = 4000;

// Runs in the forked child: commits one batch, then writes a large batch
// inside a Transaction and reports that it is waiting to be killed.
[[noreturn]] void childWrites(const ConnectionParams& p, int reportFd)
{
    auto fail = [reportFd]() {
        const char f = 'F';
        (void)!write(reportFd, &f, 1);
        // _exit skips the exit handlers and stream buffers inherited from the test process, which
        // the child must not run or flush a second time.
        _exit(2);
    };
    auto db = Connection::open(p);
    if (!db)
        fail();
    // A small page cache makes SQLite spill the open transaction to disk.
    if (!db->exec("PRAGMA cache_size=20"))
        fail();
    {
        vn::db::Transaction tx(*db);
        for (int i = 0; i < kCommitted; ++i)
            if (!db->exec("INSERT INTO T (Grup, Veri) VALUES (1, ?)", {QString(200, u'a')}))
                fail();
        if (!tx.commit())
            fail();
    }
    vn::db::Transaction tx(*db);
    if (!tx.ok())
        fail();
    QSqlQuery q = db->prepare("INSERT INTO T (Grup, Veri) VALUES (2, ?)");
    for (int i = 0; i < kPending; ++i) {
        db->bind(q, {QString::fromUtf8("yarım kayıt O'Brien -- ; #") + QString(1000, u'x')});
        if (!db->execPrepared(q))
            fail();
    }
    const char r = 'R';
    if (write(reportFd, &r, 1) != 1)
        _exit(3);
    for (;;)
        pause();
}

TEST(CrashInTransaction, SigkillLeavesNoPartialRows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ConnectionParams p;
    p.kind = Kind::Local;
    p.path = dir.filePath("crash.data");
    {
        // This scope closes the parent's connection before fork, because an open SQLite connection
        // must not be carried into a child process.
        QString err;
        auto db = Connection::open(p, &err);
        ASSERT_TRUE(db) << err.toStdString();
        ASSERT_TRUE(db->exec("CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, Grup INTEGER, Veri TEXT)"));
    }

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        childWrites(p, fds[1]);
    }
    // With the parent's write end closed, a child that dies silently causes end of file, so read
    // returns 0 instead of blocking.
    close(fds[1]);
    pollfd pfd{fds[0], POLLIN, 0};
    char report = 0;
    const bool ready = poll(&pfd, 1, 120000) == 1 && read(fds[0], &report, 1) == 1;
    close(fds[0]);
    // Measured while the child still waits with its transaction open; reopening the database later
    // may change or remove this file.
    const qint64 walSize = QFileInfo(p.path + "-wal").size();
    kill(pid, SIGKILL);
    int status = 0;
    // Reaping comes before the checks on the report, so a failed run leaves no zombie process.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(ready) << "the child did not report";
    ASSERT_EQ(report, 'R') << "the child failed before the kill";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The open transaction really reached the disk before the kill.
    EXPECT_GT(walSize, 1'000'000);

    QString err;
    auto db = Connection::open(p, &err);
    ASSERT_TRUE(db) << err.toStdString();
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM T WHERE Grup=1").toInt(), kCommitted);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM T WHERE Grup=2").toInt(), 0);
    EXPECT_EQ(db->scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    // The file takes new work at once: no lock is left behind.
    vn::db::Transaction tx(*db);
    ASSERT_TRUE(tx.ok()) << db->lastError().toStdString();
    ASSERT_TRUE(db->exec("INSERT INTO T (Grup, Veri) VALUES (3, 'x')"));
    EXPECT_TRUE(tx.commit());
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM T").toInt(), kCommitted + 1);
}

}  // namespace
