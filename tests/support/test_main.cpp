// Shared main() of every test executable.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>

namespace vn::test {
extern std::atomic<int> g_mariadbTestsRun;
void installUiTestHooks();  // UiTestSupport.cpp: scripted dialogs and modal windows
}

namespace {

QtMessageHandler g_previousHandler = nullptr;

// A warning of the database layer (a field name that does not exist, a
// calculated field hidden by a column) is a fault of the code under test:
// it fails the running test, so that a misspelt name cannot pass unseen.
void failOnDbWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QLatin1StringView category(context.category ? context.category : "");
    const bool db = category == QLatin1StringView("vn.db") || category.startsWith(QLatin1StringView("vn.db."));
    if (db && (type == QtWarningMsg || type == QtCriticalMsg) && ::testing::UnitTest::GetInstance()->current_test_info())
        ADD_FAILURE() << "warning of " << category.data() << ": " << message.toStdString();
    if (g_previousHandler) {
        g_previousHandler(type, context, message);
    } else {
        const QByteArray line = qFormatLogMessage(type, context, message).toLocal8Bit();
        std::fprintf(stderr, "%s\n", line.constData());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Test discovery and IDE runs start us without the test environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    g_previousHandler = qInstallMessageHandler(failOnDbWarnings);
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
