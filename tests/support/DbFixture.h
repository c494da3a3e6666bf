#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vn::test {

// Kinds every database test runs on: the local engine and MariaDB.
std::vector<vn::db::Kind> engines();
std::string engineName(const ::testing::TestParamInfo<vn::db::Kind>& info);

// Connection settings of the test MariaDB server from the environment that
// ./vn test exports; false when none is configured.
bool mariadbConfigured();
vn::db::ConnectionParams mariadbServerParams();

// A fresh, empty database per test: a new SQLite file, or a new scratch
// database on the MariaDB server (dropped after the test). Also points
// VNUVESTA_HOME at a fresh temporary folder.
class DbTest : public ::testing::TestWithParam<vn::db::Kind> {
protected:
    void SetUp() override;
    void TearDown() override;

    vn::db::Kind kind() const { return GetParam(); }
    bool isLocal() const { return GetParam() == vn::db::Kind::Local; }
    vn::db::Connection& db() { return *m_db; }
    const vn::db::ConnectionParams& params() const { return m_params; }
    // A second, independent connection to the same database.
    std::unique_ptr<vn::db::Connection> openAnother() const;
    QString tempPath(const QString& name = {}) const;

    // Runs statements and fails the test on the first error.
    void execAll(const QStringList& statements);
    // A trigger that refuses every insert into the table whose column holds
    // the value, given as an SQL literal ("'ABC'", "100"); error text
    // "satir reddedildi", on either engine.
    void refuseInserts(const QString& table, const QString& column, const QString& literal);
    // The same for every update of the table whose new row meets the
    // condition ("NEW.CariHareketID=5 AND NEW.Silindi<>0"); one per table.
    void refuseUpdates(const QString& table, const QString& condition);

private:
    void refuseRows(const QString& event, const QString& name, const QString& table, const QString& condition);
    std::unique_ptr<QTemporaryDir> m_tmp;
    vn::db::ConnectionParams m_params;
    std::unique_ptr<vn::db::Connection> m_db;
    QString m_scratchDb;
};

// Plain (non-database) tests that still want a private VNUVESTA_HOME.
class HomeTest : public ::testing::Test {
protected:
    void SetUp() override;
    QString home() const { return m_tmp->path(); }

private:
    std::unique_ptr<QTemporaryDir> m_tmp;
};

}  // namespace vn::test

#define VN_DB_TEST_SUITE(Suite) \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::ValuesIn(::vn::test::engines()), ::vn::test::engineName)
