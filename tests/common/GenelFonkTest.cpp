/*
 * Runs the functions that start, await, end and restart programs against real child processes
 * placed in the test's home folder. The children are small shell scripts or renamed copies of
 * existing programs, and their results come back through files they write, their exit status or a
 * lookup by executable name. Processes the tests launch themselves are owned by the fixture, while
 * one started by the code under test has no QProcess here and must be handed over by its id.
 * Teardown then ends whatever still runs, also when a test stopped early at a failed assertion.
 */
#include "support/DbFixture.h"
#include "support/UiTestSupport.h"

#include "common/GenelFonk.h"
#include "platform/sys/Processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <memory>
#include <vector>

using vn::sys::Processes;

namespace {

class GenelFonkTest : public vn::test::HomeTest {
protected:
    // Processes go first and the dialog check last, so a complaint about dialogs can't leave
    // children running.
    void TearDown() override
    {
        for (qint64 pid : m_kapatilacak)
            Processes::terminate(pid, 100);
        for (auto& p : m_surecler)
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(2000);
            }
        vn::test::verifyDialogsUsed();
    }

    // A copy of a program under a name no other test uses, so that ending
    // "every process of the name" reaches only this test's processes.
    QString kopya(const QString& kaynak)
    {
        // Ten hex digits after the prefix make 14 characters, within the 15 that Linux keeps as a
        // process's short name.
        const QString ad = QStringLiteral("vnt_") + QUuid::createUuid().toString(QUuid::Id128).left(10);
        const QString hedef = home() + u'/' + ad;
        EXPECT_TRUE(QFile::copy(kaynak, hedef));
        QFile::setPermissions(hedef, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return hedef;
    }
    // The fixture keeps ownership and callers must not delete the result. The vector holds
    // pointers, so its growth leaves the QProcess objects handed out earlier where they are. A
    // failed start is recorded as a test failure but still returns the object.
    QProcess* baslat(const QString& program, const QStringList& args)
    {
        m_surecler.push_back(std::make_unique<QProcess>());
        QProcess* p = m_surecler.back().get();
        p->start(program, args);
        EXPECT_TRUE(p->waitForStarted(5000)) << program.toStdString();
        return p;
    }
    static QString yardimci() { return QCoreApplication::applicationDirPath() + QStringLiteral("/vn_test_yardimci"); }
    // Polls every 20 ms and tests the condition before the clock, so one that already holds
    // returns at once. No Qt events run meanwhile: wait here for files or processes, not for a
    // signal or timer of this thread.
    static bool bekle(const std::function<bool()>& kosul, int ms = 8000)
    {
        QElapsedTimer t;
        t.start();
        while (!kosul()) {
            if (t.elapsed() > ms)
                return false;
            QThread::msleep(20);
        }
        return true;
    }
    QString betik(const QString& ad, const QString& govde)
    {
        const QString yol = home() + u'/' + ad;
        QFile f(yol);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\n" + govde + "\n").toUtf8());
        // Closing writes out the buffered text before anyone runs the script.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return yol;
    }

    std::vector<std::unique_ptr<QProcess>> m_surecler;
    // Ids of processes started by the code under test, ended in TearDown.
    std::vector<qint64> m_kapatilacak;
};

TEST_F(GenelFonkTest, SystemNameAndTheWindowsOnlyHelpers)
{
    EXPECT_EQ(WinVersiyonAdi(), Processes::osShortName());
    EXPECT_FALSE(WinVersiyonAdi().isEmpty());
    EXPECT_FALSE(Is64BitWindows());
    BellekTemizle();
    BellekTemizle();
}

TEST_F(GenelFonkTest, StartAndWaitKeepsTheWindowsResponsive)
{
    const QString iz = home() + QStringLiteral("/bitti");
    // The bar between the two parameters shows where they were split: the quoted pair of words
    // must arrive as a single $2 with its quotes removed.
    const QString b = betik(QStringLiteral("kur.sh"), QStringLiteral("sleep 0.4; echo \"$1|$2\" > '%1'").arg(iz));
    int tik = 0;
    QTimer zaman;
    QObject::connect(&zaman, &QTimer::timeout, [&] { ++tik; });
    // Ticks only if the waiting call processes events. About 20 would fit in the script's 400 ms;
    // asking for more than 3 leaves room for a slow machine.
    zaman.start(20);
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(CalistirBekle(b, QStringLiteral("/q \"iki kelime\""), 1));
    EXPECT_GE(t.elapsed(), 350);
    EXPECT_GT(tik, 3) << "events went on while waiting";
    QFile f(iz);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "finished before the call returned";
    EXPECT_EQ(f.readAll(), QByteArray("/q|iki kelime\n"));
    EXPECT_EQ(vn::test::dialogs().count(), 0);
}

TEST_F(GenelFonkTest, StartAndWaitTellsWhyTheStartFailed)
{
    const TSonuc yok = CalistirBekle(home() + QStringLiteral("/Setupdir/SQLEXPR_setup.exe"), QStringLiteral(" "));
    EXPECT_FALSE(yok);
    EXPECT_TRUE(yok.mesaj.contains(QStringLiteral("SQLEXPR_setup.exe")));

    // Found, but not a program the system can run.
    QFile bozuk(home() + QStringLiteral("/bozuk"));
    ASSERT_TRUE(bozuk.open(QIODevice::WriteOnly));
    // The literal is split because E is a hex digit and would otherwise be read as part of the \x
    // escape.
    bozuk.write("\x7f" "ELF bozuk");
    bozuk.close();
    bozuk.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    const TSonuc calismaz = CalistirBekle(bozuk.fileName(), QString());
    EXPECT_FALSE(calismaz);
    EXPECT_TRUE(calismaz.mesaj.contains(QStringLiteral("bozuk")));
    EXPECT_EQ(vn::test::dialogs().count(), 0);
}

TEST_F(GenelFonkTest, StartWithoutWaitingInTheGivenOrTheFilesFolder)
{
    const QString klasor = home() + QStringLiteral("/calisma");
    QDir().mkpath(klasor);
    const QString iz1 = home() + QStringLiteral("/iz1"), iz2 = home() + QStringLiteral("/iz2");
    // The script writes only once the test lets it: a call that waited would
    // come back with the file already there.
    const QString devam = home() + QStringLiteral("/devam");
    // The loop gives up after 200 turns of 0.05 s, about 10 seconds, so the scripts end even if
    // the test fails before creating the file they wait for.
    const QString b = betik(QStringLiteral("guncelle.sh"),
                            QStringLiteral("i=0; while [ ! -f '%1' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done; "
                                           "pwd > \"$1\"")
                                .arg(devam));

    EXPECT_GT(Calistir(b, iz1, klasor), 32);
    EXPECT_GT(Calistir(b, iz2, QString()), 32);
    EXPECT_FALSE(QFile::exists(iz1) || QFile::exists(iz2)) << "no waiting";
    // The temporary creates an empty file and closes it at once; the scripts only test that it
    // exists.
    QFile(devam).open(QIODevice::WriteOnly);
    // Size is checked rather than existence, since the shell creates the output file before pwd
    // has written to it.
    ASSERT_TRUE(bekle([&] { return QFile(iz1).size() > 0 && QFile(iz2).size() > 0; }));
    QFile f1(iz1), f2(iz2);
    ASSERT_TRUE(f1.open(QIODevice::ReadOnly) && f2.open(QIODevice::ReadOnly));
    // Canonical paths on the expected side keep a symbolic link in the home path from causing a
    // mismatch.
    EXPECT_EQ(QString::fromUtf8(f1.readAll()).trimmed(), QDir(klasor).canonicalPath());
    EXPECT_EQ(QString::fromUtf8(f2.readAll()).trimmed(), QDir(home()).canonicalPath()) << "the file's own folder";

    EXPECT_EQ(Calistir(home() + QStringLiteral("/NuvestaGuncelle.exe"), home(), QString()), int(CalistirDosyaYok));
}

TEST_F(GenelFonkTest, EndingEveryProcessOfAName)
{
    const QString uyku = kopya(QStringLiteral("/bin/sleep"));
    const QString ad = QFileInfo(uyku).fileName();
    // Thirty seconds is far longer than the 5 second waits below, so a copy that finishes in time
    // was ended and did not simply run out.
    QProcess* a = baslat(uyku, {QStringLiteral("30")});
    QProcess* b = baslat(uyku, {QStringLiteral("30")});

    EXPECT_TRUE(ProgramKapat(ad.toUpper() + QStringLiteral(".exe"))) << "case and .exe do not matter";
    EXPECT_TRUE(a->waitForFinished(5000));
    EXPECT_TRUE(b->waitForFinished(5000));
    // Comes after both waits, so the ended children have been collected and can't be found by name
    // any more.
    EXPECT_FALSE(ProgramKapat(ad)) << "none left";

    QProcess* c = baslat(uyku, {QStringLiteral("30")});
    EXPECT_TRUE(ProgramKapat(uyku)) << "by the full path";
    EXPECT_TRUE(c->waitForFinished(5000));
}

TEST_F(GenelFonkTest, AnEmptyNameEndsEveryCopyOfTheProgramTheCallerIncluded)
{
    const QString program = kopya(yardimci());
    QProcess* diger = baslat(program, {QStringLiteral("bekle")});
    // The call is made in a child because it ends its caller too. The idle copy is started first,
    // so it is already there to be ended.
    QProcess* cagiran = baslat(program, {QStringLiteral("kapat")});
    ASSERT_TRUE(cagiran->waitForFinished(10000));
    EXPECT_EQ(cagiran->exitStatus(), QProcess::CrashExit) << "ended by the signal, not by running on";
    ASSERT_TRUE(diger->waitForFinished(5000));
    EXPECT_EQ(diger->exitStatus(), QProcess::CrashExit);
}

TEST_F(GenelFonkTest, RestartingThisProgramStartsTheNewCopyBeforeEnding)
{
    const QString program = kopya(yardimci());
    // The space in the name shows that the parameter reaches the new copy as one argument.
    const QString isaret = home() + QStringLiteral("/yeni kopya");
    QProcess* eski = baslat(program, {QStringLiteral("yeniden"), isaret});
    ASSERT_TRUE(eski->waitForFinished(10000));
    EXPECT_EQ(eski->exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(bekle([&] { return QFile(isaret).size() > 0; })) << "the new copy ran with the parameters";
    QFile f(isaret);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_NE(f.readAll().toLongLong(), eski->processId());
}

TEST_F(GenelFonkTest, RestartingAnotherProgramEndsItsCopiesAndStartsItAgain)
{
    const QString uyku = kopya(QStringLiteral("/bin/sleep"));
    const QString ad = QFileInfo(uyku).fileName();
    QProcess* eski = baslat(uyku, {QStringLiteral("30")});
    ProgramYenidenBaslat(uyku, QStringLiteral("30"));
    // The old copy must be gone before the search by name below, or it would be counted with the
    // new one.
    EXPECT_TRUE(eski->waitForFinished(5000));
    std::vector<vn::sys::ProcessInfo> yeni;
    ASSERT_TRUE(bekle([&] {
        yeni = Processes::findByExecutableName(ad);
        return !yeni.empty();
    }));
    EXPECT_EQ(yeni.size(), 1u);
    // The restarted copy would otherwise sleep on after the test.
    for (const auto& p : yeni)
        m_kapatilacak.push_back(p.pid);
}

}  // namespace
