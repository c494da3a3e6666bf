#pragma once

#include <QString>

struct sqlite3;

namespace vn::db {

enum class SqlTarget { Sqlite, MySql };

// Turns the program's Access-dialect SQL into the target's dialect without
// ever touching text inside string literals.
QString translateAccessSql(const QString& sql, SqlTarget target);

// Registers the Access functions SQLite lacks, and the Turkish text collation
// and LIKE, on one SQLite handle. Must run for every new local connection.
bool registerLocalFunctions(sqlite3* handle, QString* error = nullptr);

}  // namespace vn::db
