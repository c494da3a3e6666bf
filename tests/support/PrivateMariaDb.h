#pragma once

#include "platform/db/Connection.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace vn::test {

// A MariaDB server of one test's own, in a temporary data folder on a free
// loopback port, that the test may stop and start again. Needs the server
// binaries (mariadb-install-db, mariadbd).
class PrivateMariaDb {
public:
    ~PrivateMariaDb();

    // Empty when the binaries are present; else why the server cannot run.
    static QString missingBinaries();

    // Makes the data folder and starts the server; false with *error.
    bool start(QString* error);
    bool stop();  // a clean shutdown, waited for
    bool restart(QString* error) { return stop() && startServer(error); }
    bool running() const { return m_server && m_server->state() != QProcess::NotRunning; }

    // Connection settings of a user with every right, on database "vnt".
    vn::db::ConnectionParams params() const;

private:
    bool startServer(QString* error);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_server;
    int m_port = 0;
};

}  // namespace vn::test
