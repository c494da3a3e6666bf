/*
 * Runs a MariaDB server as a child process of the test. start() picks a temporary folder and a
 * port, fills the data folder with the install program, writes an SQL file that creates the test
 * user and database, then hands over to startServer(), which launches the server and tries to log
 * in until it answers. A restart reuses the same folder, port and SQL file, so start() must have
 * come first.
 */
#include "PrivateMariaDb.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>

namespace vn::test {

namespace {

// Server programs often sit in sbin folders that an ordinary user's PATH leaves out.
const QStringList kSearch{QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/usr/local/bin")};
// Goes into both the SQL file and params(), which must agree; it stands inside single quotes
// there, so it must not contain one.
const char kPassword[] = "vnt-private";

// Each name is tried on PATH and then in kSearch before the next name, so the order of the names
// is their preference.
QString findProgram(std::initializer_list<const char*> names)
{
    for (const char* n : names) {
        QString p = QStandardPaths::findExecutable(QString::fromLatin1(n));
        if (p.isEmpty())
            p = QStandardPaths::findExecutable(QString::fromLatin1(n), kSearch);
        if (!p.isEmpty())
            return p;
    }
    return {};
}

QString installDb()
{
    return findProgram({"mariadb-install-db", "mysql_install_db"});
}

QString serverProgram()
{
    return findProgram({"mariadbd", "mysqld"});
}

// Listening on port 0 lets the system choose an unused port; the socket closes on return, which
// releases the number for the server. 0 means failure, and start() checks for it.
int freePort()
{
    QTcpServer s;
    return s.listen(QHostAddress::LocalHost, 0) ? s.serverPort() : 0;
}

}  // namespace

// Shuts the server down before the members go: QProcess's own destructor would kill it, and m_dir
// then deletes the data folder.
PrivateMariaDb::~PrivateMariaDb()
{
    stop();
}

QString PrivateMariaDb::missingBinaries()
{
    if (installDb().isEmpty())
        return QStringLiteral("mariadb-install-db not found");
    if (serverProgram().isEmpty())
        return QStringLiteral("mariadbd not found");
    return {};
}

bool PrivateMariaDb::start(QString* error)
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_port = freePort();
    if (!m_dir->isValid() || m_port == 0) {
        *error = QStringLiteral("no temporary folder or free port");
        return false;
    }
    const QString user = qEnvironmentVariable("USER", QStringLiteral("root"));
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(installDb(), {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + m_dir->filePath("data"),
                                QStringLiteral("--auth-root-authentication-method=normal"),
                                QStringLiteral("--skip-test-db"), QStringLiteral("--user=") + user});
    if (!install.waitForFinished(120000) || install.exitCode() != 0) {
        *error = QStringLiteral("mariadb-install-db: ") + QString::fromLocal8Bit(install.readAll());
        return false;
    }
    // Run at every start: the test user and its database.
    QFile init(m_dir->filePath(QStringLiteral("init.sql")));
    if (!init.open(QIODevice::WriteOnly)) {
        *error = init.errorString();
        return false;
    }
    init.write(QByteArrayLiteral("CREATE USER IF NOT EXISTS 'vnt'@'127.0.0.1' IDENTIFIED BY '") + kPassword
               + QByteArrayLiteral("';\nGRANT ALL PRIVILEGES ON *.* TO 'vnt'@'127.0.0.1';\n"
                                   "CREATE DATABASE IF NOT EXISTS vnt CHARACTER SET utf8mb4;\n"));
    // Closing flushes the buffered text, so the server finds the whole script when it reads
    // --init-file.
    init.close();
    return startServer(error);
}

bool PrivateMariaDb::startServer(QString* error)
{
    const QString user = qEnvironmentVariable("USER", QStringLiteral("root"));
    m_server = std::make_unique<QProcess>();
    m_server->setProcessChannelMode(QProcess::MergedChannels);
    // Output goes to a file, so no pipe has to be drained, and Append keeps the earlier runs'
    // messages after a restart.
    m_server->setStandardOutputFile(m_dir->filePath(QStringLiteral("server.log")), QIODevice::Append);
    m_server->start(serverProgram(),
                    {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + m_dir->filePath("data"),
                     QStringLiteral("--socket=") + m_dir->filePath("mysqld.sock"),
                     QStringLiteral("--port=%1").arg(m_port), QStringLiteral("--bind-address=127.0.0.1"),
                     QStringLiteral("--user=") + user, QStringLiteral("--skip-log-bin"),
                     QStringLiteral("--innodb-flush-log-at-trx-commit=2"),
                     QStringLiteral("--pid-file=") + m_dir->filePath("mysqld.pid"),
                     QStringLiteral("--init-file=") + m_dir->filePath("init.sql")});
    if (!m_server->waitForStarted(10000)) {
        *error = QStringLiteral("mariadbd did not start");
        return false;
    }
    const QDeadlineTimer deadline(60000);
    // A started process does not yet accept logins, so a full login is the test of readiness.
    while (!deadline.hasExpired()) {
        QString e;
        if (vn::db::Connection::open(params(), &e))
            return true;
        if (m_server->state() == QProcess::NotRunning)
            break;
        QThread::msleep(100);
    }
    QFile log(m_dir->filePath(QStringLiteral("server.log")));
    log.open(QIODevice::ReadOnly);
    *error = QStringLiteral("mariadbd did not answer: ") + QString::fromLocal8Bit(log.readAll().right(2000));
    return false;
}

// True also when nothing was running. False after a forced kill, which makes restart() give up
// rather than start again.
bool PrivateMariaDb::stop()
{
    if (!running())
        return true;
    m_server->terminate();
    if (!m_server->waitForFinished(60000)) {
        m_server->kill();
        m_server->waitForFinished(10000);
        return false;
    }
    return true;
}

vn::db::ConnectionParams PrivateMariaDb::params() const
{
    vn::db::ConnectionParams p;
    p.kind = vn::db::Kind::MySql;
    // The numeric address matches the host of the created user; with "localhost" the MySQL client
    // library would use a Unix socket instead of m_port.
    p.host = QStringLiteral("127.0.0.1");
    p.port = m_port;
    p.user = QStringLiteral("vnt");
    p.password = QString::fromLatin1(kPassword);
    p.database = QStringLiteral("vnt");
    p.loginTimeoutSeconds = 2;
    return p;
}

}  // namespace vn::test
