#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace vn::db {

enum class SqlTarget { Sqlite, MySql };

// Turns the program's Access-dialect SQL into the target's dialect without
// ever touching text inside string literals.
//
// Both targets: #date# literals become 'yyyy-MM-dd HH:mm:ss', double-quoted
// strings become single-quoted, [name] becomes a quoted identifier, TOP n
// becomes LIMIT n at the end of the same SELECT, "--" outside literals is
// minus minus (Jet has no comments), ":name" and "?" placeholders stay.
// Local engine: & becomes a concatenation that treats NULL as empty text,
// True/False become 1/0, Left/Right/IsNull get callable names.
// MySQL: a bare * after other columns is qualified with the FROM tables,
// backslashes in literals are doubled, IIF becomes IF, DATE() CURDATE() and
// the three-argument DateDiff our own function; & is left alone.
QString translateAccessSql(const QString& sql, SqlTarget target);

// The collation the local engine registers: compares text folding case the
// Turkish way (I/ı, İ/i) and sorts in Turkish alphabetical order. Text
// columns declared with it make =, <, ORDER BY, GROUP BY and DISTINCT fold
// case as Jet did; text compared without it stays binary. LIKE always folds.
inline constexpr char kTurkishCollation[] = "TRNOCASE";

// Registers the Access functions SQLite lacks, and the Turkish text collation
// and LIKE, on one SQLite handle. Must run for every new local connection.
bool registerLocalFunctions(sqlite3* handle, QString* error = nullptr);

// Statements that create, in the current MariaDB database, the functions the
// base dialect uses and MariaDB lacks (DateAdd, DATEPART, GETDATE and the
// Access form of DateDiff). Idempotent: each function is dropped first.
// They pass unchanged through translateAccessSql(…, SqlTarget::MySql).
QStringList mysqlCompatFunctionSql();

}  // namespace vn::db
