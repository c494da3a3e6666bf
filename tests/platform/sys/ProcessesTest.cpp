/*
 * Starts real programs such as sh and copies of sleep, and checks how they are waited for, listed
 * by name and ended. The fixture gives each test a home() folder for scripts, copies and marker
 * files. Tests that leave programs running put their ids into m_started, and TearDown ends
 * whatever is still there. Several checks depend on time: a delay has to be long enough for the
 * other process to reach the state under test. The last test needs no process and reads small
 * system description files instead.
 */
#include "platform/sys/Processes.h"
#include "support/DbFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

using vn::sys::Processes;

namespace {

class ProcessesTest : public vn::test::HomeTest {
protected:
    // A copy of sleep under a name nobody else uses, so that ending processes
    // by name can only touch what this test started.
    QString uniqueSleep()
    {
        // Id128 gives hex digits without braces or dashes. The name has 7 + 12 = 19 characters,
        // more than the 15 Linux keeps as a process's short name, so a lookup by that short name
        // alone would miss it.
        const QString exe = home() + "/vnuyku-" + QUuid::createUuid().toString(QUuid::Id128).left(12);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return one.
        EXPECT_TRUE(QFile::copy("/usr/bin/sleep", exe));
        QFile::setPermissions(exe, QFile::permissions(exe) | QFileDevice::ExeOwner);
        return exe;
    }
    std::vector<qint64> m_started;
    void TearDown() override
    {
        // The result is ignored: a process that the test has already ended makes terminate()
        // return false. This runs after a failed ASSERT too.
        for (qint64 pid : m_started)
            Processes::terminate(pid, 100);
    }
};

TEST_F(ProcessesTest, RunAndWaitReportsExitCodeAndKeepsEventsFlowing)
{
    bool timerRan = false;
    // Due after 10 ms, long before the program ends at about 300 ms. It fires only if runAndWait
    // lets events through; a plain blocking wait would leave the flag false.
    QTimer::singleShot(10, [&] { timerRan = true; });
    const vn::sys::RunResult r = Processes::runAndWait("/bin/sh", {"-c", "sleep 0.3; exit 7"});
    EXPECT_TRUE(r.started);
    // A failing exit code still counts as finished; the caller has to look at exitCode as well.
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 7);
    EXPECT_TRUE(timerRan);
}

TEST_F(ProcessesTest, RunAndWaitErrors)
{
    const auto missing = Processes::runAndWait(home() + "/yok-program");
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.errorText.isEmpty());

    // The time-out also ends what the program started (here: sleep).
    const QString marker = home() + "/bitti";
    // The shell puts a subshell in the background and waits for it. Ending only the shell after
    // 200 ms would leave the subshell alive, and it would create the marker at 1 s.
    const auto slow = Processes::runAndWait("/bin/sh", {"-c", "(sleep 1; touch '" + marker + "') & wait"}, {}, 200);
    EXPECT_TRUE(slow.started);
    EXPECT_FALSE(slow.finished);
    EXPECT_FALSE(slow.errorText.isEmpty());
    // By now at least 1.5 s have passed since the start, so a surviving subshell would have
    // written its marker.
    QThread::msleep(1300);
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(ProcessesTest, StartDetachedUsesTheProgramsFolder)
{
    const QString script = home() + "/yaz.sh";
    {
        // The block closes the file, which flushes the script to disk before it is started.
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The output name is relative, so the file turns up in home() only if the script runs in
        // its own folder.
        f.write("#!/bin/sh\npwd > cikti.txt\n");
    }
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    QString err;
    ASSERT_TRUE(Processes::open(script, {}, {}, &err)) << err.toStdString();
    QFile out(home() + "/cikti.txt");
    // The script runs independently of this process, so its output is awaited for up to 100 x 20
    // ms = 2 s.
    for (int i = 0; i < 100 && out.size() == 0; ++i)
        QThread::msleep(20);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll().trimmed(), home().toUtf8());

    // The place for the process id may be null, and the failure must still be reported through
    // err.
    EXPECT_FALSE(Processes::startDetached(home() + "/yok", {}, {}, nullptr, &err));
    EXPECT_FALSE(err.isEmpty());
}

TEST_F(ProcessesTest, ListFindAndTerminateByName)
{
    const QString exe = uniqueSleep();
    const QString name = QFileInfo(exe).fileName();
    qint64 a = 0, b = 0;
    ASSERT_TRUE(Processes::startDetached(exe, {"30"}, {}, &a));
    ASSERT_TRUE(Processes::startDetached(exe, {"30"}, {}, &b));
    m_started = {a, b};

    // Upper case and an added .EXE must not hinder the match, while the result below carries the
    // real path in its real spelling.
    const auto found = Processes::findByExecutableName(name.toUpper() + ".EXE");
    ASSERT_EQ(found.size(), 2u);
    for (const auto& p : found) {
        EXPECT_TRUE(p.pid == a || p.pid == b);
        EXPECT_EQ(p.executable, exe);
    }
    // A full path works as a name too.
    EXPECT_EQ(Processes::findByExecutableName(exe).size(), 2u);

    EXPECT_TRUE(Processes::terminateAll(name));
    // Looked up at once, so terminateAll must not return before the processes are gone.
    EXPECT_TRUE(Processes::findByExecutableName(name).empty());
    EXPECT_FALSE(Processes::terminateAll(name));  // none left
}

TEST_F(ProcessesTest, TerminateRefusesDangerousIdsAndEndsAStubbornProcess)
{
    // To kill(), 0 means the caller's own process group and -1 every process it may signal, while
    // 1 is the init process. None of them may get through.
    for (qint64 pid : {qint64(-1), qint64(0), qint64(1)})
        EXPECT_FALSE(Processes::terminate(pid, 10)) << pid;

    // Ignores SIGTERM: needs the SIGKILL after the grace time.
    qint64 pid = 0;
    ASSERT_TRUE(Processes::startDetached("/bin/sh", {"-c", "trap '' TERM; while :; do sleep 0.05; done"}, {}, &pid));
    m_started = {pid};
    // Gives the shell time to set its trap. A SIGTERM before that would end it in the ordinary
    // way, and the step to SIGKILL would go untested.
    QThread::msleep(200);
    EXPECT_TRUE(Processes::terminate(pid, 200));
    EXPECT_FALSE(Processes::terminate(pid, 10));  // already gone
}

TEST_F(ProcessesTest, OwnProcessIsFoundByItsExecutableName)
{
    // Not ended here: parallel test runs share this executable's name.
    const qint64 self = QCoreApplication::applicationPid();
    const auto found = Processes::findByExecutableName(Processes::ownExecutableName());
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const auto& p) { return p.pid == self; }));
}

TEST_F(ProcessesTest, OsShortName)
{
    struct Case {
        QByteArray text;
        QString shortName;
    };
    const QString path = home() + "/os-release";
    // NAME goes before ID and loses its GNU/Linux part, so the first text gives "Debian 12".
    // Without NAME the ID stands in, and without a version nothing is added. Values may be in
    // double quotes, single quotes or none.
    for (const Case& c : {Case{"NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nID=debian\n", "Debian 12"},
                          Case{"# yorum\nID=arch\n", "arch"}, Case{"ID='fedora'\nVERSION_ID=40\n", "fedora 40"},
                          Case{"", "Unknown"}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text);
        f.close();
        EXPECT_EQ(Processes::osShortName(path), c.shortName) << c.text.toStdString();
    }
    EXPECT_EQ(Processes::osShortName(home() + "/yok"), "Unknown");
    // Reads the description of the machine running the test, so only an empty answer can be ruled
    // out.
    EXPECT_NE(Processes::osShortName(), "");
}

}  // namespace
