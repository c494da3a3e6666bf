#include "platform/db/Connection.h"

#include "platform/db/AccessSql.h"

#include <QAtomicInt>
#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QTime>

#include <sqlite3.h>

namespace vn::db {

namespace {

QAtomicInt g_connectionCounter;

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

}  // namespace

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
        for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=OFF"}) {
            if (!q.exec(QString::fromLatin1(pragma))) {
                if (error)
                    *error = q.lastError().text();
                return false;
            }
        }
    } else if (m_params.kind == Kind::MySql) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SET NAMES utf8mb4"));
    }
    return true;
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

bool Connection::isOpen() const
{
    return database().isOpen();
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

void Connection::setError(const QString& e, const QString& sql)
{
    m_lastError = e;
    m_lastSql = sql;
    if (m_txDepth > 0)
        m_txFailed = true;
}

QSqlQuery Connection::prepare(const QString& sql)
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    const QString native = nativeSql(sql);
    m_lastSql = native;
    if (!q.prepare(native))
        setError(q.lastError().text(), native);
    return q;
}

bool Connection::execPrepared(QSqlQuery& q)
{
    if (!q.exec()) {
        setError(q.lastError().text(), q.lastQuery());
        return false;
    }
    m_lastError.clear();
    m_lastInsertId = q.lastInsertId();
    return true;
}

QSqlQuery Connection::query(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    const QString native = nativeSql(sql);
    m_lastSql = native;
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(native);
    } else {
        ok = q.prepare(native);
        if (ok) {
            bind(q, params);
            ok = q.exec();
        }
    }
    if (!ok) {
        setError(q.lastError().text(), native);
    } else {
        m_lastError.clear();
        m_lastInsertId = q.lastInsertId();
    }
    return q;
}

QSqlQuery Connection::query(const QString& sql, const QVariantMap& params)
{
    QSqlQuery q(database());
    q.setForwardOnly(true);
    const QString native = nativeSql(sql);
    m_lastSql = native;
    bool ok = q.prepare(native);
    if (ok) {
        bind(q, params);
        ok = q.exec();
    }
    if (!ok) {
        setError(q.lastError().text(), native);
    } else {
        m_lastError.clear();
        m_lastInsertId = q.lastInsertId();
    }
    return q;
}

bool Connection::exec(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = query(sql, params);
    const bool ok = !q.lastError().isValid();
    q.finish();
    return ok;
}

bool Connection::exec(const QString& sql, const QVariantMap& params)
{
    QSqlQuery q = query(sql, params);
    const bool ok = !q.lastError().isValid();
    q.finish();
    return ok;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = query(sql, params);
    if (q.lastError().isValid() || !q.next())
        return {};
    QVariant v = q.value(0);
    q.finish();
    return v;
}

QStringList Connection::tables() const
{
    if (m_tablesLoaded)
        return m_tables;
    QSqlQuery q(database());
    q.setForwardOnly(true);
    switch (m_params.kind) {
    case Kind::Local:
        q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                              "ORDER BY name"));
        break;
    case Kind::MySql:
        q.exec(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA=DATABASE() "
                              "ORDER BY TABLE_NAME"));
        break;
    case Kind::SqlServer:
        q.exec(QStringLiteral("SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_TYPE='BASE TABLE' "
                              "ORDER BY TABLE_NAME"));
        break;
    }
    m_tables.clear();
    while (q.next())
        m_tables << q.value(0).toString();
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
        TableInfo info = loadTableInfo(table);
        it = m_tableCache.insert(key, info);
    }
    return it->columns.isEmpty() ? nullptr : &*it;
}

TableInfo Connection::loadTableInfo(const QString& table) const
{
    TableInfo info;
    QSqlQuery q(database());
    q.setForwardOnly(true);
    switch (m_params.kind) {
    case Kind::Local: {
        // Find the stored spelling first: SQLite names fold ASCII case only
        // (NOCASE), while lower() folds the Turkish way on the local engine.
        q.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"));
        q.addBindValue(table);
        if (!q.exec() || !q.next())
            return info;
        info.name = q.value(0).toString();
        q.finish();
        QString quoted = info.name;
        quoted.replace('"', "\"\"");
        if (!q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted)))
            return info;
        int pkCount = 0;
        while (q.next()) {
            ColumnInfo c;
            c.name = q.value(1).toString();
            c.declaredType = q.value(2).toString().toLower();
            c.nullable = q.value(3).toInt() == 0;
            c.defaultValue = parseDefault(q.value(4).toString());
            c.primaryKey = q.value(5).toInt() > 0;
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
        q.prepare(QStringLiteral(
            "SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, COLUMN_KEY, EXTRA "
            "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA=DATABASE() AND LOWER(TABLE_NAME)=LOWER(?) "
            "ORDER BY ORDINAL_POSITION"));
        q.addBindValue(table);
        if (!q.exec())
            return info;
        while (q.next()) {
            info.name = q.value(0).toString();
            ColumnInfo c;
            c.name = q.value(1).toString();
            c.declaredType = q.value(2).toString().toLower();
            c.nullable = q.value(3).toString() == QLatin1String("YES");
            c.defaultValue = q.value(4).isNull() ? QVariant() : parseDefault(q.value(4).toString());
            c.primaryKey = q.value(5).toString() == QLatin1String("PRI");
            c.identity = q.value(6).toString().contains(QLatin1String("auto_increment"), Qt::CaseInsensitive);
            info.columns << c;
        }
        break;
    }
    case Kind::SqlServer: {
        q.prepare(QStringLiteral(
            "SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE, IS_NULLABLE, COLUMN_DEFAULT, "
            "COLUMNPROPERTY(OBJECT_ID(TABLE_SCHEMA + '.' + TABLE_NAME), COLUMN_NAME, 'IsIdentity') "
            "FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME=? ORDER BY ORDINAL_POSITION"));
        q.addBindValue(table);
        if (!q.exec())
            return info;
        while (q.next()) {
            info.name = q.value(0).toString();
            ColumnInfo c;
            c.name = q.value(1).toString();
            c.declaredType = q.value(2).toString().toLower();
            c.nullable = q.value(3).toString() == QLatin1String("YES");
            c.defaultValue = q.value(4).isNull() ? QVariant() : parseDefault(q.value(4).toString());
            c.identity = q.value(5).toInt() == 1;
            c.primaryKey = c.identity;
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
    m_tables.clear();
    m_tablesLoaded = false;
}

bool Connection::beginTransaction()
{
    if (m_txDepth++ > 0)
        return true;
    m_txFailed = false;
    bool ok;
    if (m_params.kind == Kind::Local) {
        // Take the write lock at once: a deferred transaction that later
        // needs to write can fail without waiting for the busy timeout.
        QSqlQuery q(database());
        ok = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (!ok)
            setError(q.lastError().text(), QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        QSqlDatabase db = database();
        ok = db.transaction();
        if (!ok)
            setError(db.lastError().text(), QStringLiteral("BEGIN"));
    }
    if (!ok)
        m_txDepth = 0;
    return ok;
}

bool Connection::commit()
{
    if (m_txDepth <= 0)
        return false;
    if (--m_txDepth > 0)
        return true;
    bool ok;
    if (m_params.kind == Kind::Local) {
        QSqlQuery q(database());
        ok = q.exec(QStringLiteral("COMMIT"));
        if (!ok) {
            setError(q.lastError().text(), QStringLiteral("COMMIT"));
            QSqlQuery r(database());
            r.exec(QStringLiteral("ROLLBACK"));
        }
    } else {
        QSqlDatabase db = database();
        ok = db.commit();
        if (!ok) {
            setError(db.lastError().text(), QStringLiteral("COMMIT"));
            db.rollback();
        }
    }
    return ok;
}

bool Connection::rollback()
{
    if (m_txDepth <= 0)
        return false;
    // An inner rollback dooms the whole transaction: the outermost level undoes it.
    m_txDepth = 0;
    if (m_params.kind == Kind::Local) {
        QSqlQuery q(database());
        return q.exec(QStringLiteral("ROLLBACK"));
    }
    return database().rollback();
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
