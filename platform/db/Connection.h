#pragma once

#include "platform/db/Query.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace vn::db {

// Database kinds, numbered as the program stores them.
enum class Kind { Local = 0, SqlServer = 1, MySql = 2 };

struct ConnectionParams {
    Kind kind = Kind::Local;
    QString path;                  // Local: the data file
    QString host;                  // MySql
    int port = 3306;               // MySql
    QString database;              // MySql
    QString user;                  // MySql
    QString password;              // MySql
    QString odbcConnectionString;  // SqlServer: a complete ODBC string (FreeTDS)
    int loginTimeoutSeconds = 5;
    int busyTimeoutMs = 10000;     // Local
};

struct ColumnInfo {
    QString name;
    QString declaredType;  // as the database reports it, lower case
    bool identity = false;
    bool primaryKey = false;
    bool nullable = true;
    QVariant defaultValue;  // a literal default, already unquoted; invalid when none or not a literal
    int maxLength = 0;      // characters a text column holds; 0 when it has no limit
};

// The refusal of a text longer than its column holds, naming it ("'Unvan'
// alanı en çok 200 karakter olabilir; 300 karakter yazıldı."), with label
// in place of the column's name when given; empty when the value fits, is
// no text or the column has no limit.
QString textLengthError(const ColumnInfo& column, const QVariant& value, const QString& label = {});

struct TableInfo {
    QString name;  // as stored
    QList<ColumnInfo> columns;
    int indexOf(const QString& column) const;  // case-insensitive, -1 when missing
    QString identityColumn() const;            // empty when none
};

// One database connection. SQL given to exec/query is in the program's base
// (Access) dialect for the local kind and in the target dialect for the other
// kinds; nativeSql() does the last translation step. Values are always bound.
//
// A MariaDB connection that the server dropped (restart, idle timeout, kill)
// is opened again: a statement outside a transaction is run once more on the
// new connection; inside a transaction the statement fails, the transaction
// is lost (every further statement of it fails with the same message, its
// commit() too) and the statements after it run on the new connection.
// Statements prepared before are prepared again on their next execPrepared().
//
// A text longer than its column is refused before it is written, on every
// engine alike (the local engine would store it, MariaDB would not): an
// INSERT ... VALUES or an UPDATE ... SET of one table whose value is a lone
// placeholder is checked against the table's text columns, and fails as the
// engine's refusal would, with textLengthError() as the message.
//
// A statement that fails inside a transaction fails the transaction: its
// commit() rolls it back and returns false with the first failure's message.
// Where the engine has already rolled the whole transaction back (a MariaDB
// deadlock, a lock wait timeout the server answered with a rollback, an
// SQLite error that ended the transaction), every further statement of it
// fails with that message too, so that nothing of it runs outside it.
class Connection {
public:
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens a connection; on failure returns null and fills *error.
    static std::unique_ptr<Connection> open(const ConnectionParams& params, QString* error = nullptr);

    Kind kind() const { return m_params.kind; }
    const ConnectionParams& params() const { return m_params; }
    QSqlDatabase database() const;
    // True from a successful open on, also while a dropped MariaDB
    // connection waits to be opened again by the next statement.
    bool isOpen() const;

    // The text the driver receives for a statement written by the program.
    QString nativeSql(const QString& sql) const;

    // Runs a statement. Placeholders are ":name" (named) or "?" (positional).
    bool exec(const QString& sql, const QVariantList& params = {});
    bool exec(const QString& sql, const QVariantMap& params);
    bool exec(const Query& q);
    // Runs a statement and returns the query positioned before the first row
    // (forward only). Check isActive() of the result or lastError().
    QSqlQuery query(const QString& sql, const QVariantList& params = {});
    QSqlQuery query(const QString& sql, const QVariantMap& params);
    // A ":Name" missing from q.params fails with a message naming it.
    QSqlQuery query(const Query& q);
    // First column of the first row, invalid when no row or on error.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    QVariant scalar(const Query& q);

    // Prepares a reusable statement (already translated); lastError() is
    // empty when it worked. Bind with bind() and run with execPrepared(),
    // which may replace q by a new preparation of the same text after the
    // connection was opened again.
    QSqlQuery prepare(const QString& sql);
    // The same for a text already in the driver's dialect.
    QSqlQuery prepareNative(const QString& native);
    // Converts a value to what the driver must receive (dates as text on the
    // local engine, Booleans as 0/1).
    QVariant toDb(const QVariant& v) const;
    void bind(QSqlQuery& q, const QVariantList& params) const;
    void bind(QSqlQuery& q, const QVariantMap& params) const;
    bool execPrepared(QSqlQuery& q);

    // For reading a MariaDB result straight from the client library: the
    // connection's MYSQL* with the statement text and its values in order.
    // False when that cannot be done now (another kind, switched off with
    // VN_MYSQL_DIRECT=0, a dropped connection or a lost transaction waiting,
    // a missing value): query() then runs it, and reports what is wrong.
    bool directMySql(const Query& q, void** handle, QString* native, QVariantList* values);

    QVariant lastInsertId() const { return m_lastInsertId; }
    QString lastError() const { return m_lastError; }
    QString lastSql() const { return m_lastSql; }
    // The engine's code of the last error ("1213"), empty when none.
    QString lastErrorCode() const { return m_lastErrorCode; }
    // The last error is the engine rejecting the transaction for a conflict
    // with another session's (a MariaDB deadlock, a cluster node refusing
    // the commit): it was rolled back whole and may simply be run again.
    // lastError() then reads "Kayıt başka bir kullanıcının işlemiyle
    // çakıştı; lütfen tekrar deneyin." (the engine's text goes to the log),
    // so that whatever shows the failure tells the user what happened.
    bool lastErrorIsConflict() const;
    // How many statements on this connection the engine has rejected for a
    // conflict so far: a unit that failed while this grew was rejected.
    int conflicts() const { return m_conflicts; }

    // Metadata, cached until invalidateMetadata().
    QStringList tables() const;
    bool hasTable(const QString& table) const;
    const TableInfo* tableInfo(const QString& table) const;  // null when the table is missing
    void invalidateMetadata();

    // Transactions nest: only the outermost begin/commit reach the database.
    // commit() of a failed transaction (above) rolls it back and returns
    // false; so does an inner commit() once the transaction has failed.
    bool beginTransaction();
    bool commit();
    bool rollback();
    int transactionDepth() const { return m_txDepth; }
    // A statement inside the open transaction has failed.
    bool transactionFailed() const { return m_txDepth > 0 && (m_txFailed || m_txLost); }
    // For a caller that skips a row the database refused (an import): the
    // engines undo a failed statement alone, so the transaction may go on.
    // Only the failure of the last statement, and only when it was the
    // transaction's first; false (the transaction stays failed) when the
    // engine has rolled the whole transaction back or another failure came
    // first.
    bool forgiveLastFailure();
    // Runs f once the outermost transaction has ended (committed or rolled
    // back), or at once when none is open: what must outlast the caller's
    // commit (a named lock). The connection's last error, statement and
    // insert id are left as the transaction's end left them.
    void afterTransaction(std::function<void(Connection&)> f);

    // Reads still open on the connection (a list read in the background):
    // each is finished before a transaction begins or ends, before the
    // connection closes, before anything runs on MariaDB (whose connection
    // takes nothing else while rows are coming) and before anything but a
    // SELECT runs on the local engine. A write would otherwise stay
    // uncommitted while they are open (the local engine commits an implicit
    // transaction only when its last statement ends), and a rollback would
    // cut them off.
    int addOpenRead(std::function<void()> finish);
    void removeOpenRead(int id);

    // How many times the connection was opened again after the server dropped it.
    int reconnects() const { return m_reconnects; }

private:
    enum class Outcome { Failed, Retry };

    explicit Connection(const ConnectionParams& params);
    bool openDriver(QString* error);
    bool initSession(QString* error);
    void setError(const QString& e, const QString& sql, const QString& code = QString());
    void statementFailed(const QSqlError& e, const QString& sql);
    // The engine's message; for a conflict the user's (and counted).
    QString errorText(const QSqlError& e);
    bool engineEndedTransaction(const QString& code);
    void runAfterTransaction();
    bool undo();
    // Runs q: the text directly when values is empty, else prepared with the
    // values bound; with values null, q is already prepared and bound.
    bool run(QSqlQuery& q, const QString& native, const QVariantList* values, bool record = true);
    bool runMeta(QSqlQuery& q, const QString& native, const QVariantList& values = {}) const;
    TableInfo loadTableInfo(const QString& table, bool* ok) const;
    bool canRun(const QString& native, bool record);
    bool transactionLost(const QString& sql);
    void finishOpenReads();
    void finishOpenReadsBefore(const QString& native);
    Outcome afterLoss(const QString& sql);
    bool reconnect();
    bool resolve(const Query& q, QString* sql, QVariantList* values);
    bool textsFit(const QString& native, const QVariantList& values);

    ConnectionParams m_params;
    QString m_name;
    QVariant m_lastInsertId;
    QString m_lastError;
    QString m_lastSql;
    int m_txDepth = 0;
    QString m_lastErrorCode;
    bool m_txFailed = false;      // a statement of the open transaction failed
    bool m_txAborted = false;     // ... and the engine has rolled the transaction back
    QString m_txError;            // the first failure of the open transaction
    QString m_txErrorSql;
    QString m_txErrorCode;
    bool m_txLost = false;        // the server dropped the connection inside the open transaction
    int m_conflicts = 0;
    std::vector<std::function<void(Connection&)>> m_afterTx;
    bool m_reconnectDue = false;  // the last attempt to open it again failed
    QString m_reconnectError;
    std::map<int, std::function<void()>> m_openReads;
    int m_nextReadId = 0;
    int m_reconnects = 0;
    mutable QHash<QString, TableInfo> m_tableCache;  // key: lower-case name
    struct TextColumn {
        int placeholder;
        ColumnInfo column;
    };
    struct WriteCheck {
        int placeholders = 0;
        QList<TextColumn> texts;  // the limited text columns the statement writes
    };
    QHash<QString, WriteCheck> m_writeChecks;  // key: the statement as the driver gets it
    mutable QStringList m_tables;
    mutable bool m_tablesLoaded = false;
};

// Rolls back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool ok() const { return m_active; }
    bool commit();

private:
    Connection& m_c;
    bool m_active = false;
};

}  // namespace vn::db
