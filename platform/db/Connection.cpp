#include "platform/db/Connection.h"

#include "platform/db/AccessSql.h"
#include "platform/db/DatasetSql.h"
#include "platform/db/Log.h"

#include <QAtomicInt>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QTime>

#include <mysql.h>
#include <sqlite3.h>

namespace vn::db {

namespace {

QAtomicInt g_connectionCounter;

const QString kTransactionLost = QStringLiteral(
    "Veritabanı bağlantısı koptu; açık işlem kaydedilmedi, değişiklikleri geri alındı. İşlemi yeniden yapın.");
const QString kCommitLost = QStringLiteral(
    "Veritabanı bağlantısı işlem onaylanırken koptu; işlemin kaydedilip kaydedilmediği doğrulanamadı. "
    "Kayıtları kontrol edin.");
const QString kReconnectFailed = QStringLiteral("Veritabanı bağlantısı koptu ve yeniden kurulamadı: %1");

// MariaDB's deadlock: the server has rolled the whole transaction back.
const QString kDeadlock = QStringLiteral("1213");
// What the user reads for it (a cluster node refuses a commit that
// conflicts with another node's the same way); the engine's text is logged.
const QString kConflict = QStringLiteral("Kayıt başka bir kullanıcının işlemiyle çakıştı; lütfen tekrar deneyin.");

// MariaDB errors of a connection that is gone: the server went away, the
// connection was lost or killed, or the statement was prepared on a
// connection that has since been closed.
bool connectionLost(const QSqlError& e)
{
    static const QStringList codes{QStringLiteral("2006"), QStringLiteral("2013"), QStringLiteral("2055"),
                                   QStringLiteral("2056"), QStringLiteral("1927")};
    return e.isValid() && codes.contains(e.nativeErrorCode());
}

Query::Params toParams(const QVariantMap& map)
{
    Query::Params out;
    for (auto it = map.begin(); it != map.end(); ++it)
        out.append({it.key(), it.value()});
    return out;
}

// A literal column default as reported by a catalog: 0, (0), ((0)), 'x', ('x').
QVariant parseDefault(QString d)
{
    d = d.trimmed();
    while (d.size() >= 2 && d.startsWith('(') && d.endsWith(')'))
        d = d.mid(1, d.size() - 2).trimmed();
    if (d.isEmpty() || d.compare("NULL", Qt::CaseInsensitive) == 0)
        return {};
    if (d.size() >= 2 && d.startsWith('\'') && d.endsWith('\''))
        return d.mid(1, d.size() - 2).replace("''", "'");
    bool ok = false;
    const qlonglong i = d.toLongLong(&ok);
    if (ok)
        return i;
    const double f = d.toDouble(&ok);
    if (ok)
        return f;
    if (d.compare("true", Qt::CaseInsensitive) == 0)
        return 1;
    if (d.compare("false", Qt::CaseInsensitive) == 0)
        return 0;
    return {};  // an expression such as current_timestamp(): left to the database
}

// The characters a column of a declared type holds: n of char(n),
// varchar(n), nvarchar(n); 0 for any other type.
int declaredTextLength(const QString& declaredType)
{
    static const QRegularExpression sized(QStringLiteral("^\\s*n?(?:var)?char\\s*\\(\\s*([0-9]+)\\s*\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = sized.match(declaredType);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Characters as the servers count them: a pair of surrogates is one.
qsizetype characters(const QString& s)
{
    qsizetype n = s.size();
    for (const QChar c : s)
        if (c.isLowSurrogate())
            --n;
    return n;
}

// Statements kept for their text checks, at most; beyond, the cache starts again.
constexpr int kWriteChecksKept = 2000;

}  // namespace

QString textLengthError(const ColumnInfo& column, const QVariant& value, const QString& label)
{
    if (column.maxLength <= 0 || value.typeId() != QMetaType::QString)
        return {};
    const QString text = value.toString();
    if (text.size() <= column.maxLength)
        return {};
    const qsizetype n = characters(text);
    if (n <= column.maxLength)
        return {};
    return QStringLiteral("'%1' alanı en çok %2 karakter olabilir; %3 karakter yazıldı.")
        .arg(label.isEmpty() ? column.name : label)
        .arg(column.maxLength)
        .arg(n);
}

int TableInfo::indexOf(const QString& column) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TableInfo::identityColumn() const
{
    for (const auto& c : columns)
        if (c.identity)
            return c.name;
    return {};
}

Connection::Connection(const ConnectionParams& params)
    : m_params(params), m_name(QStringLiteral("vn_conn_%1").arg(g_connectionCounter.fetchAndAddRelaxed(1)))
{
}

Connection::~Connection()
{
    finishOpenReads();  // no list is left reading from a closed handle
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen()) {
            if (m_txDepth > 0)
                db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_name);
}

std::unique_ptr<Connection> Connection::open(const ConnectionParams& params, QString* error)
{
    std::unique_ptr<Connection> c(new Connection(params));
    if (!c->openDriver(error))
        return nullptr;
    return c;
}

bool Connection::openDriver(QString* error)
{
    QSqlDatabase db;
    switch (m_params.kind) {
    case Kind::Local:
        db = QSqlDatabase::addDatabase("QSQLITE", m_name);
        db.setDatabaseName(m_params.path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_params.busyTimeoutMs));
        break;
    case Kind::MySql:
        db = QSqlDatabase::addDatabase("QMYSQL", m_name);
        db.setHostName(m_params.host);
        db.setPort(m_params.port);
        db.setDatabaseName(m_params.database);
        db.setUserName(m_params.user);
        db.setPassword(m_params.password);
        db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(m_params.loginTimeoutSeconds));
        break;
    case Kind::SqlServer:
        db = QSqlDatabase::addDatabase("QODBC", m_name);
        db.setDatabaseName(m_params.odbcConnectionString);
        db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1")
                                 .arg(m_params.loginTimeoutSeconds));
        break;
    }
    if (!db.isValid()) {
        if (error)
            *error = QStringLiteral("Veritabanı sürücüsü yüklenemedi.");
        return false;
    }
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    return initSession(error);
}

// What every new session needs before the program's first statement.
bool Connection::initSession(QString* error)
{
    QSqlDatabase db = database();
    if (m_params.kind == Kind::Local) {
        QVariant h = db.driver()->handle();
        sqlite3* handle = nullptr;
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            handle = *static_cast<sqlite3**>(h.data());
        QString fnError;
        if (!handle || !registerLocalFunctions(handle, &fnError)) {
            if (error)
                *error = fnError.isEmpty() ? QStringLiteral("Yerel veritabanı hazırlanamadı.") : fnError;
            return false;
        }
        QSqlQuery q(db);
        // Long ledgers are read row by row through an index: mapped pages and a
        // larger page cache spare a read call per page of a wide table.
        for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=OFF",
                                   "PRAGMA mmap_size=1073741824", "PRAGMA cache_size=-32768"}) {
            if (!q.exec(QString::fromLatin1(pragma))) {
                if (error)
                    *error = q.lastError().text();
                return false;
            }
        }
    } else if (m_params.kind == Kind::MySql) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SET NAMES utf8mb4"))) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
    }
    return true;
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

bool Connection::isOpen() const
{
    return m_reconnectDue || database().isOpen();
}

QString Connection::nativeSql(const QString& sql) const
{
    switch (m_params.kind) {
    case Kind::Local:
        return translateAccessSql(sql, SqlTarget::Sqlite);
    case Kind::MySql:
        return translateAccessSql(sql, SqlTarget::MySql);
    case Kind::SqlServer:
        break;
    }
    return sql;
}

QVariant Connection::toDb(const QVariant& v) const
{
    if (!v.isValid() || v.isNull())
        return v;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::QDateTime:
        if (m_params.kind == Kind::Local)
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return v;
    case QMetaType::QDate:
        if (m_params.kind == Kind::Local)
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        // A time of day alone is a date-time on the base date, as Jet kept it.
        if (m_params.kind == Kind::Local)
            return QStringLiteral("1899-12-30 ") + v.toTime().toString(QStringLiteral("HH:mm:ss"));
        return QDateTime(QDate(1899, 12, 30), v.toTime());
    default:
        return v;
    }
}

void Connection::bind(QSqlQuery& q, const QVariantList& params) const
{
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, toDb(params[i]));
}

void Connection::bind(QSqlQuery& q, const QVariantMap& params) const
{
    for (auto it = params.begin(); it != params.end(); ++it) {
        const QString key = it.key().startsWith(':') ? it.key() : QStringLiteral(":") + it.key();
        q.bindValue(key, toDb(it.value()));
    }
}

void Connection::setError(const QString& e, const QString& sql, const QString& code)
{
    m_lastError = e;
    m_lastSql = sql;
    m_lastErrorCode = code;
    if (m_txDepth > 0 && !m_txFailed) {
        m_txFailed = true;
        m_txError = e;
        m_txErrorSql = sql;
        m_txErrorCode = code;
    }
}

bool Connection::forgiveLastFailure()
{
    if (m_txDepth == 0 || !m_txFailed)
        return true;
    if (m_txAborted || m_txLost || m_lastError != m_txError || m_lastSql != m_txErrorSql)
        return false;
    m_txFailed = false;
    m_txError.clear();
    m_txErrorSql.clear();
    m_txErrorCode.clear();
    return true;
}

QString Connection::errorText(const QSqlError& e)
{
    if (m_params.kind != Kind::MySql || e.nativeErrorCode() != kDeadlock)
        return e.text();
    ++m_conflicts;
    qCInfo(lcDb) << "transaction rejected for a conflict:" << e.text();
    return kConflict;
}

bool Connection::lastErrorIsConflict() const
{
    return m_params.kind == Kind::MySql && m_lastErrorCode == kDeadlock;
}

// A statement the engine refused: inside a transaction, whether the engine
// has rolled the transaction back too (its further statements would then
// run, and commit, on their own).
void Connection::statementFailed(const QSqlError& e, const QString& sql)
{
    const QString code = e.nativeErrorCode();
    setError(errorText(e), sql, code);
    if (m_txDepth > 0 && !m_txAborted && engineEndedTransaction(code))
        m_txAborted = true;
}

bool Connection::engineEndedTransaction(const QString& code)
{
    switch (m_params.kind) {
    case Kind::MySql: {
        if (code == kDeadlock)
            return true;
        // A lock wait timeout ends the transaction when the server is set to
        // roll back on it; the server says whether one is still open.
        QSqlQuery q(database());
        return q.exec(QStringLiteral("SELECT @@in_transaction")) && q.next() && q.value(0).toInt() == 0;
    }
    case Kind::Local: {
        // SQLite rolls back by itself on a few errors (a full disk, I/O).
        const QVariant h = database().driver()->handle();
        if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
            return false;
        sqlite3* handle = *static_cast<sqlite3* const*>(h.constData());
        return handle && sqlite3_get_autocommit(handle) != 0;
    }
    case Kind::SqlServer:
        break;
    }
    return false;
}

bool Connection::transactionLost(const QString& sql)
{
    setError(kTransactionLost, sql);
    return false;
}

bool Connection::reconnect()
{
    QSqlDatabase db = database();
    db.close();
    QString error;
    if (!db.open() || !initSession(&error)) {
        m_reconnectDue = true;
        m_reconnectError = error.isEmpty() ? db.lastError().text() : error;
        return false;
    }
    m_reconnectDue = false;
    m_reconnectError.clear();
    ++m_reconnects;
    qCInfo(lcDb) << "connection to" << m_params.host << "opened again";
    return true;
}

// After a statement failed because the connection is gone (or was prepared
// on one that is gone): whether to run it once more.
Connection::Outcome Connection::afterLoss(const QString& sql)
{
    if (m_reconnects > 0) {
        // Prepared on an earlier connection while this one still answers.
        QSqlQuery probe(database());
        if (probe.exec(QStringLiteral("SELECT 1")))
            return Outcome::Retry;
    }
    if (m_txDepth > 0) {
        // The server has rolled the transaction back: nothing of it may run
        // on the new connection, where it would commit piecemeal.
        m_txLost = true;
        reconnect();
        transactionLost(sql);
        return Outcome::Failed;
    }
    if (!reconnect()) {
        setError(kReconnectFailed.arg(m_reconnectError), sql);
        return Outcome::Failed;
    }
    return Outcome::Retry;
}

// Refuses a statement that cannot run now; false with the error set.
bool Connection::canRun(const QString& native, bool record)
{
    if (m_txLost && m_txDepth > 0) {
        if (record)
            transactionLost(native);
        return false;
    }
    if (m_txAborted && m_txDepth > 0) {
        if (record) {
            m_lastError = m_txError;
            m_lastSql = native;
            m_lastErrorCode = m_txErrorCode;
        }
        return false;
    }
    if (m_reconnectDue && m_txDepth == 0 && !reconnect()) {
        if (record)
            setError(kReconnectFailed.arg(m_reconnectError), native);
        return false;
    }
    return true;
}

bool Connection::run(QSqlQuery& q, const QString& native, const QVariantList* values, bool record)
{
    finishOpenReadsBefore(native);
    if (record)
        m_lastSql = native;
    if (!canRun(native, record))
        return false;
    if (record && !textsFit(native, values ? *values : q.boundValues()))
        return false;
    for (int attempt = 0;; ++attempt) {
        bool ok;
        if (!values) {
            ok = q.exec();
        } else if (values->isEmpty()) {
            ok = q.exec(native);
        } else {
            ok = q.prepare(native);
            if (ok) {
                bind(q, *values);
                ok = q.exec();
            }
        }
        if (ok) {
            if (record) {
                m_lastError.clear();
                m_lastErrorCode.clear();
                m_lastInsertId = q.lastInsertId();
            }
            return true;
        }
        if (attempt == 0 && m_params.kind == Kind::MySql && connectionLost(q.lastError())) {
            if (afterLoss(native) == Outcome::Failed)
                return false;
            QSqlQuery fresh(database());
            fresh.setForwardOnly(q.isForwardOnly());
            if (!values) {
                const QVariantList bound = q.boundValues();
                if (fresh.prepare(native))
                    for (int i = 0; i < bound.size(); ++i)
                        fresh.bindValue(i, bound[i]);
            }
            q = std::move(fresh);
            continue;
        }
        if (record)
            statementFailed(q.lastError(), native);
        return false;
    }
}

// A text too long for its column fails the statement before the engine sees it.
bool Connection::textsFit(const QString& native, const QVariantList& values)
{
    if (values.isEmpty())
        return true;
    QStringView head = QStringView(native).trimmed();
    if (!head.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive)
        && !head.startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive))
        return true;
    auto it = m_writeChecks.constFind(native);
    if (it == m_writeChecks.constEnd()) {
        const detail::WriteTarget w = detail::findWriteTarget(native);
        WriteCheck check;
        check.placeholders = w.placeholders;
        const TableInfo* t = w.table.isEmpty() ? nullptr : tableInfo(w.table);
        if (!w.table.isEmpty() && !t)
            return true;  // no such table (the engine says so) or not readable now: asked again next time
        if (t)
            for (const auto& [column, placeholder] : w.columns) {
                const int i = t->indexOf(column);
                if (i >= 0 && t->columns[i].maxLength > 0)
                    check.texts.append({placeholder, t->columns[i]});
            }
        if (m_writeChecks.size() >= kWriteChecksKept)
            m_writeChecks.clear();
        it = m_writeChecks.insert(native, check);
    }
    if (it->placeholders != values.size())
        return true;  // bound some other way than the text says: left to the engine
    for (const TextColumn& c : it->texts) {
        const QString e = textLengthError(c.column, values[c.placeholder]);
        if (!e.isEmpty()) {
            setError(e, native);
            return false;
        }
    }
    return true;
}

bool Connection::resolve(const Query& q, QString* sql, QVariantList* values)
{
    QString missing;
    if (q.positional(sql, values, &missing))
        return true;
    setError(QStringLiteral("Sorgu parametresinin değeri verilmemiş: %1").arg(missing), q.sql);
    return false;
}

QSqlQuery Connection::prepare(const QString& sql)
{
    return prepareNative(nativeSql(sql));
}

QSqlQuery Connection::prepareNative(const QString& native)
{
    finishOpenReadsBefore(native);
    m_lastSql = native;
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!canRun(native, true))
        return q;
    if (q.prepare(native)) {
        m_lastError.clear();
        m_lastErrorCode.clear();
        return q;
    }
    if (m_params.kind == Kind::MySql && connectionLost(q.lastError())) {
        if (afterLoss(native) == Outcome::Failed)
            return q;
        q = QSqlQuery(database());
        q.setForwardOnly(true);
        if (q.prepare(native)) {
            m_lastError.clear();
            return q;
        }
    }
    statementFailed(q.lastError(), native);
    return q;
}

bool Connection::directMySql(const Query& q, void** handle, QString* native, QVariantList* values)
{
    if (m_params.kind != Kind::MySql || qEnvironmentVariable("VN_MYSQL_DIRECT") == QLatin1String("0"))
        return false;
    if (m_reconnectDue || ((m_txLost || m_txAborted) && m_txDepth > 0))
        return false;
    finishOpenReads();
    QString missing;
    QString sql;
    if (!q.positional(&sql, values, &missing))
        return false;
    const QVariant h = database().driver()->handle();
    if (!h.isValid() || (qstrcmp(h.typeName(), "st_mysql*") != 0 && qstrcmp(h.typeName(), "MYSQL*") != 0))
        return false;
    *handle = *static_cast<void* const*>(h.constData());
    if (!*handle)
        return false;
    *native = nativeSql(sql);
    // As run() leaves them for a statement that worked; a fallback to query()
    // sets them again. After a query the driver reports the connection's
    // last insert id, which a SELECT keeps.
    m_lastSql = *native;
    m_lastError.clear();
    m_lastErrorCode.clear();
    const my_ulonglong id = mysql_insert_id(static_cast<MYSQL*>(*handle));
    m_lastInsertId = id ? QVariant(qulonglong(id)) : QVariant();
    return true;
}

bool Connection::execPrepared(QSqlQuery& q)
{
    return run(q, q.lastQuery(), nullptr);
}

QSqlQuery Connection::query(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    run(q, nativeSql(sql), &params);
    return q;
}

QSqlQuery Connection::query(const QString& sql, const QVariantMap& params)
{
    return query(Query{sql, toParams(params)});
}

QSqlQuery Connection::query(const Query& q)
{
    QSqlQuery r(database());
    r.setForwardOnly(true);
    QString sql;
    QVariantList values;
    if (resolve(q, &sql, &values))
        run(r, nativeSql(sql), &values);
    return r;
}

bool Connection::exec(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    const bool ok = run(q, nativeSql(sql), &params);
    q.finish();
    return ok;
}

bool Connection::exec(const QString& sql, const QVariantMap& params)
{
    return exec(Query{sql, toParams(params)});
}

bool Connection::exec(const Query& q)
{
    QString sql;
    QVariantList values;
    return resolve(q, &sql, &values) && exec(sql, values);
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (!run(q, nativeSql(sql), &params) || !q.next())
        return {};
    QVariant v = q.value(0);
    q.finish();
    return v;
}

QVariant Connection::scalar(const Query& q)
{
    QString sql;
    QVariantList values;
    return resolve(q, &sql, &values) ? scalar(sql, values) : QVariant();
}

QStringList Connection::tables() const
{
    if (m_tablesLoaded)
        return m_tables;
    QSqlQuery q(database());
    q.setForwardOnly(true);
    QString sql;
    switch (m_params.kind) {
    case Kind::Local:
        sql = QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                             "ORDER BY name");
        break;
    case Kind::MySql:
        sql = QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA=DATABASE() "
                             "ORDER BY TABLE_NAME");
        break;
    case Kind::SqlServer:
        sql = QStringLiteral("SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_TYPE='BASE TABLE' "
                             "ORDER BY TABLE_NAME");
        break;
    }
    QStringList names;
    if (!runMeta(q, sql))
        return names;  // not cached: the next call asks again
    while (q.next())
        names << q.value(0).toString();
    m_tables = names;
    m_tablesLoaded = true;
    return m_tables;
}

bool Connection::hasTable(const QString& table) const
{
    return tableInfo(table) != nullptr;
}

const TableInfo* Connection::tableInfo(const QString& table) const
{
    const QString key = table.toLower();
    auto it = m_tableCache.constFind(key);
    if (it == m_tableCache.constEnd()) {
        bool ok = false;
        TableInfo info = loadTableInfo(table, &ok);
        if (!ok)
            return nullptr;  // not cached: the next call asks again
        it = m_tableCache.insert(key, info);
    }
    return it->columns.isEmpty() ? nullptr : &*it;
}

bool Connection::runMeta(QSqlQuery& q, const QString& native, const QVariantList& values) const
{
    return const_cast<Connection*>(this)->run(q, native, &values, false);
}

TableInfo Connection::loadTableInfo(const QString& table, bool* ok) const
{
    TableInfo info;
    QSqlQuery q(database());
    q.setForwardOnly(true);
    *ok = false;
    switch (m_params.kind) {
    case Kind::Local: {
        // Find the stored spelling first: SQLite names fold ASCII case only
        // (NOCASE), while lower() folds the Turkish way on the local engine.
        if (!runMeta(q, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"),
                     {table}))
            return info;
        *ok = true;
        if (!q.next())
            return info;
        info.name = q.value(0).toString();
        q.finish();
        QString quoted = info.name;
        quoted.replace('"', "\"\"");
        if (!runMeta(q, QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted))) {
            *ok = false;
            return info;
        }
        int pkCount = 0;
        while (q.next()) {
            ColumnInfo c;
            c.name = q.value(1).toString();
            c.declaredType = q.value(2).toString().toLower();
            c.nullable = q.value(3).toInt() == 0;
            c.defaultValue = parseDefault(q.value(4).toString());
            c.primaryKey = q.value(5).toInt() > 0;
            c.maxLength = declaredTextLength(c.declaredType);  // the engine keeps it, never enforces it
            pkCount += c.primaryKey ? 1 : 0;
            info.columns << c;
        }
        // An INTEGER PRIMARY KEY alone is the rowid: the identity column.
        if (pkCount == 1)
            for (auto& c : info.columns)
                if (c.primaryKey && c.declaredType == QLatin1String("integer"))
                    c.identity = true;
        break;
    }
    case Kind::MySql: {
        if (!runMeta(q,
                     QStringLiteral(
                         "SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, COLUMN_KEY, EXTRA "
                         "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA=DATABASE() AND LOWER(TABLE_NAME)=LOWER(?) "
                         "ORDER BY ORDINAL_POSITION"),
                     {table}))
            return info;
        *ok = true;
        while (q.next()) {
            info.name = q.value(0).toString();
            ColumnInfo c;
            c.name = q.value(1).toString();
            c.declaredType = q.value(2).toString().toLower();
            c.nullable = q.value(3).toString() == QLatin1String("YES");
            c.defaultValue = q.value(4).isNull() ? QVariant() : parseDefault(q.value(4).toString());
            c.primaryKey = q.value(5).toString() == QLatin1String("PRI");
            c.identity = q.value(6).toString().contains(QLatin1String("auto_increment"), Qt::CaseInsensitive);
            c.maxLength = declaredTextLength(c.declaredType);
            info.columns << c;
        }
        break;
    }
    case Kind::SqlServer: {
        if (!runMeta(q,
                     QStringLiteral(
                         "SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE, IS_NULLABLE, COLUMN_DEFAULT, "
                         "COLUMNPROPERTY(OBJECT_ID(TABLE_SCHEMA + '.' + TABLE_NAME), COLUMN_NAME, 'IsIdentity'), "
                         "CHARACTER_MAXIMUM_LENGTH "
                         "FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME=? ORDER BY ORDINAL_POSITION"),
                     {table}))
            return info;
        *ok = true;
        while (q.next()) {
            info.name = q.value(0).toString();
            ColumnInfo c;
            c.name = q.value(1).toString();
            c.declaredType = q.value(2).toString().toLower();
            c.nullable = q.value(3).toString() == QLatin1String("YES");
            c.defaultValue = q.value(4).isNull() ? QVariant() : parseDefault(q.value(4).toString());
            c.identity = q.value(5).toInt() == 1;
            c.primaryKey = c.identity;
            // -1 for (max); a text type only (binary columns have a length too).
            if (c.declaredType.contains(QLatin1String("char")))
                c.maxLength = qMax(0, q.value(6).toInt());
            info.columns << c;
        }
        break;
    }
    }
    return info;
}

void Connection::invalidateMetadata()
{
    m_tableCache.clear();
    m_writeChecks.clear();
    m_tables.clear();
    m_tablesLoaded = false;
}

int Connection::addOpenRead(std::function<void()> finish)
{
    m_openReads.emplace(++m_nextReadId, std::move(finish));
    return m_nextReadId;
}

void Connection::removeOpenRead(int id)
{
    m_openReads.erase(id);
}

void Connection::finishOpenReadsBefore(const QString& native)
{
    if (m_openReads.empty())
        return;
    // A MariaDB connection takes nothing else while rows are still coming.
    if (m_params.kind == Kind::Local) {
        QStringView text = QStringView(native).trimmed();
        while (text.startsWith(u'('))
            text = text.mid(1).trimmed();
        if (text.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
            return;
    }
    finishOpenReads();
}

void Connection::finishOpenReads()
{
    while (!m_openReads.empty()) {
        const auto it = m_openReads.begin();
        const std::function<void()> finish = it->second;
        m_openReads.erase(it);
        finish();
    }
}

bool Connection::beginTransaction()
{
    if (m_txDepth == 0)
        finishOpenReads();
    if (m_txDepth++ > 0)
        return true;
    m_txFailed = false;
    m_txAborted = false;
    m_txError.clear();
    m_txErrorSql.clear();
    m_txErrorCode.clear();
    m_txLost = false;
    auto begin = [this](QSqlError* err) {
        if (m_params.kind == Kind::Local) {
            // Take the write lock at once: a deferred transaction that later
            // needs to write can fail without waiting for the busy timeout.
            QSqlQuery q(database());
            if (q.exec(QStringLiteral("BEGIN IMMEDIATE")))
                return true;
            *err = q.lastError();
            return false;
        }
        QSqlDatabase db = database();
        if (db.transaction())
            return true;
        *err = db.lastError();
        return false;
    };
    const QString sql = m_params.kind == Kind::Local ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
    QSqlError err;
    bool ok = (!m_reconnectDue || reconnect()) && begin(&err);
    // Nothing of the transaction has run yet: a dropped connection is simply opened again.
    if (!ok && m_params.kind == Kind::MySql && (m_reconnectDue || connectionLost(err)) && reconnect())
        ok = begin(&err);
    if (!ok) {
        m_txDepth = 0;
        setError(m_reconnectDue ? kReconnectFailed.arg(m_reconnectError) : err.text(), sql);
    }
    return ok;
}

bool Connection::commit()
{
    if (m_txDepth <= 0)
        return false;
    if (--m_txDepth > 0) {
        if (!m_txFailed && !m_txLost)
            return true;
        // The caller learns why the transaction cannot be committed.
        m_lastError = m_txError;
        m_lastSql = m_txErrorSql;
        m_lastErrorCode = m_txErrorCode;
        return false;
    }
    finishOpenReads();  // one opened inside the transaction
    bool ok = false;
    if (m_txLost) {
        m_txLost = false;
        transactionLost(QStringLiteral("COMMIT"));
    } else if (m_txFailed) {
        // Nothing of a transaction with a failed statement is kept: what ran
        // before the failure is undone too.
        undo();
        m_lastError = m_txError;
        m_lastSql = m_txErrorSql;
        m_lastErrorCode = m_txErrorCode;
    } else if (m_params.kind == Kind::Local) {
        QSqlQuery q(database());
        ok = q.exec(QStringLiteral("COMMIT"));
        if (!ok) {
            setError(q.lastError().text(), QStringLiteral("COMMIT"), q.lastError().nativeErrorCode());
            QSqlQuery r(database());
            r.exec(QStringLiteral("ROLLBACK"));
        }
    } else {
        QSqlDatabase db = database();
        ok = db.commit();
        if (!ok) {
            const QSqlError err = db.lastError();
            if (m_params.kind == Kind::MySql && connectionLost(err)) {
                reconnect();
                setError(kCommitLost, QStringLiteral("COMMIT"));
            } else {
                // A cluster refuses a commit that conflicts with another
                // node's as a deadlock.
                setError(errorText(err), QStringLiteral("COMMIT"), err.nativeErrorCode());
                db.rollback();
            }
        }
    }
    runAfterTransaction();
    return ok;
}

// Rolls the open transaction back on the database; the engine may have done
// it already.
bool Connection::undo()
{
    if (m_txAborted && m_params.kind == Kind::Local)
        return true;  // SQLite has no transaction left to roll back
    if (m_params.kind == Kind::Local) {
        QSqlQuery q(database());
        return q.exec(QStringLiteral("ROLLBACK"));
    }
    QSqlDatabase db = database();
    if (db.rollback())
        return true;
    if (m_params.kind == Kind::MySql && connectionLost(db.lastError())) {
        reconnect();  // a dropped connection takes its transaction with it
        return true;
    }
    return false;
}

bool Connection::rollback()
{
    if (m_txDepth <= 0)
        return false;
    // An inner rollback dooms the whole transaction: the outermost level undoes it.
    m_txDepth = 0;
    finishOpenReads();  // one opened inside the transaction would be cut off
    bool ok = true;
    if (m_txLost)
        m_txLost = false;  // the server has already undone it
    else
        ok = undo();
    runAfterTransaction();
    return ok;
}

void Connection::afterTransaction(std::function<void(Connection&)> f)
{
    if (m_txDepth == 0) {
        f(*this);
        return;
    }
    m_afterTx.push_back(std::move(f));
}

void Connection::runAfterTransaction()
{
    if (m_afterTx.empty() || m_txDepth > 0)
        return;
    const QString error = m_lastError;
    const QString sql = m_lastSql;
    const QString code = m_lastErrorCode;
    const QVariant id = m_lastInsertId;
    const std::vector<std::function<void(Connection&)>> pending = std::move(m_afterTx);
    m_afterTx.clear();
    for (const auto& f : pending)
        f(*this);
    m_lastError = error;
    m_lastSql = sql;
    m_lastErrorCode = code;
    m_lastInsertId = id;
}

Transaction::Transaction(Connection& c) : m_c(c)
{
    m_active = m_c.beginTransaction();
}

Transaction::~Transaction()
{
    if (m_active)
        m_c.rollback();
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    return m_c.commit();
}

}  // namespace vn::db
