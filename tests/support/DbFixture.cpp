/*
 * Gives each database test its own empty database and its own home folder. SetUp picks the engine
 * from the test parameter, prepares a file path or a scratch database on the server, and then
 * opens the main connection with the resulting parameters; openAnother reuses those same
 * parameters. TearDown closes the connection before it removes what lies under it. The refuse
 * helpers install triggers so that a test can make chosen writes fail.
 */
#include "DbFixture.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace vn::test {

namespace {
QAtomicInt g_scratchCounter;
}

// Goes up once a scratch database has been created, so skipped tests are not counted.
std::atomic<int> g_mariadbTestsRun{0};

std::vector<vn::db::Kind> engines()
{
    return {vn::db::Kind::Local, vn::db::Kind::MySql};
}

std::string engineName(const ::testing::TestParamInfo<vn::db::Kind>& info)
{
    switch (info.param) {
    case vn::db::Kind::Local:
        return "Local";
    case vn::db::Kind::MySql:
        return "MariaDB";
    case vn::db::Kind::SqlServer:
        return "SqlServer";
    }
    return "Unknown";
}

bool mariadbConfigured()
{
    return !qEnvironmentVariableIsEmpty("VN_MARIADB_HOST");
}

vn::db::ConnectionParams mariadbServerParams()
{
    vn::db::ConnectionParams p;
    p.kind = vn::db::Kind::MySql;
    p.host = qEnvironmentVariable("VN_MARIADB_HOST");
    p.port = qEnvironmentVariableIntValue("VN_MARIADB_PORT");
    p.user = qEnvironmentVariable("VN_MARIADB_USER");
    p.password = qEnvironmentVariable("VN_MARIADB_PASSWORD");
    return p;
}

void DbTest::SetUp()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_tmp->isValid());
    qputenv("VNUVESTA_HOME", m_tmp->path().toUtf8());
    m_params = {};
    m_params.kind = GetParam();
    if (GetParam() == vn::db::Kind::Local) {
        m_params.path = m_tmp->filePath(QStringLiteral("test.data"));
    } else if (GetParam() == vn::db::Kind::MySql) {
        if (!mariadbConfigured()) {
            // Under CI a missing server fails the test, so that the MariaDB half of the suite
            // cannot drop out unnoticed as skips.
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                FAIL() << "MariaDB is not configured (VN_MARIADB_HOST) but CI=true";
            GTEST_SKIP() << "no MariaDB server configured; run through ./vn test";
        }
        QString err;
        // Opened without a database name, because the scratch database does not exist yet.
        auto admin = vn::db::Connection::open(mariadbServerParams(), &err);
        ASSERT_TRUE(admin) << "cannot reach MariaDB: " << err.toStdString();
        // Process id plus a counter keeps names apart between parallel processes and between tests
        // of one process: the second one in process 4711 gets vnt_4711_1.
        m_scratchDb = QStringLiteral("vnt_%1_%2")
                          .arg(QCoreApplication::applicationPid())
                          .arg(g_scratchCounter.fetchAndAddRelaxed(1));
        // Process ids are reused, so a database left by an earlier run may already bear this name.
        ASSERT_TRUE(admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_scratchDb)));
        ASSERT_TRUE(admin->exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_turkish_ci")
                                    .arg(m_scratchDb)))
            << admin->lastError().toStdString();
        m_params = mariadbServerParams();
        m_params.database = m_scratchDb;
        ++g_mariadbTestsRun;
    }
    QString err;
    m_db = vn::db::Connection::open(m_params, &err);
    ASSERT_TRUE(m_db) << err.toStdString();
}

void DbTest::TearDown()
{
    // The test's own connection has to close first, as its database or the folder holding its file
    // is removed next.
    m_db.reset();
    if (!m_scratchDb.isEmpty()) {
        QString err;
        if (auto admin = vn::db::Connection::open(mariadbServerParams(), &err))
            admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_scratchDb));
        m_scratchDb.clear();
    }
    m_tmp.reset();
}

std::unique_ptr<vn::db::Connection> DbTest::openAnother() const
{
    QString err;
    auto c = vn::db::Connection::open(m_params, &err);
    EXPECT_TRUE(c) << err.toStdString();
    return c;
}

QString DbTest::tempPath(const QString& name) const
{
    return name.isEmpty() ? m_tmp->path() : m_tmp->filePath(name);
}

void DbTest::execAll(const QStringList& statements)
{
    // The assertion leaves execAll at the first failing statement, but the calling test goes on
    // unless it checks for a fatal failure itself.
    for (const QString& s : statements)
        ASSERT_TRUE(m_db->exec(s)) << s.toStdString() << "\n" << m_db->lastError().toStdString();
}

void DbTest::refuseInserts(const QString& table, const QString& column, const QString& literal)
{
    // The trigger name is built from table and column, so a second call for the same pair would
    // clash. For ChKart, Kod and 'ABC' it is red_ChKart_Kod with the condition NEW.Kod='ABC'.
    refuseRows(QStringLiteral("INSERT"), QStringLiteral("red_%1_%2").arg(table, column), table,
               QStringLiteral("NEW.%1=%2").arg(column, literal));
}

void DbTest::refuseUpdates(const QString& table, const QString& condition)
{
    refuseRows(QStringLiteral("UPDATE"), QStringLiteral("redg_%1").arg(table), table, condition);
}

void DbTest::refuseRows(const QString& event, const QString& name, const QString& table, const QString& condition)
{
    // SQLite takes the condition in a WHEN clause and aborts with RAISE; MariaDB has no such
    // clause, so the test moves into an IF in the body and SIGNAL raises the error. The single arg
    // call fills all places in one pass, so a percent sign within the condition is left as it is.
    if (isLocal())
        execAll({QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 WHEN %4 "
                                "BEGIN SELECT RAISE(ABORT, 'satir reddedildi'); END")
                     .arg(name, event, table, condition)});
    else
        execAll({QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW BEGIN IF %4 THEN "
                                "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT='satir reddedildi'; END IF; END")
                     .arg(name, event, table, condition)});
}

void HomeTest::SetUp()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_tmp->isValid());
    // Set before the test body runs, so code that reads the variable there finds the private
    // folder.
    qputenv("VNUVESTA_HOME", m_tmp->path().toUtf8());
}

}  // namespace vn::test
