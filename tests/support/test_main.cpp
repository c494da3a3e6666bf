// Shared main() of every test executable.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <atomic>

namespace vn::test {
extern std::atomic<int> g_mariadbTestsRun;
void installUiTestHooks();  // UiTestSupport.cpp: scripted dialogs and modal windows
}

int main(int argc, char** argv)
{
    // Test discovery and IDE runs start us without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    vn::test::installUiTestHooks();
    const int rc = RUN_ALL_TESTS();
    const int mariadb = vn::test::g_mariadbTestsRun.load();
    if (mariadb > 0) {
        // ./vn test adds these up to report how many tests ran on MariaDB.
        QDir dir(QStringLiteral(VN_BINARY_DIR "/mariadb-counts"));
        dir.mkpath(QStringLiteral("."));
        QFile f(dir.filePath(QStringLiteral("%1-%2.count")
                                 .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
                                 .arg(QCoreApplication::applicationPid())));
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray::number(mariadb) + '\n');
    }
    return rc;
}
