// Opening a dataset on MariaDB without QtSql's per-cell work: the SELECT runs
// as a prepared statement on the connection's own client handle, its rows
// arrive in binary form into buffers of ours and go into the row store as
// the QMYSQL driver would have given them (the same types, NULLs with the
// column's type, text kept as the UTF-8 the server sends).
#include "platform/db/DatasetPrivate.h"

#include <QSqlField>
#include <QSqlRecord>

#include <mysql.h>

#include <charconv>
#include <cstring>

namespace vn::db {

namespace {

// The server's mark of a floating-point column without a fixed scale.
constexpr unsigned kFloatingScale = 31;

// How a column is fetched and what it becomes.
enum class MyRead : uint8_t { Int, UInt, Short, UShort, LongLong, ULongLong, Double, DoubleText, DateTime, Date, Text, Bytes };

struct MyColumn {
    MyRead read = MyRead::Text;
    int typeId = QMetaType::QString;  // what the driver reports, also the type of a NULL
    qint64 number = 0;
    double real = 0;
    MYSQL_TIME time{};
    std::vector<char> text;
    unsigned long length = 0;
    my_bool null = 0;
    my_bool truncated = 0;
};

// The QtSql type of a column, as the QMYSQL driver decodes it; false for
// types this reader leaves to the driver. `prepared`: the driver would have
// prepared the statement (it has values), where it gives a small integer
// as a short, else as an int.
bool myColumnPlan(const MYSQL_FIELD& f, bool prepared, MyColumn* c)
{
    const bool unsignedFlag = f.flags & UNSIGNED_FLAG;
    switch (f.type) {
    case MYSQL_TYPE_TINY:
        c->typeId = unsignedFlag ? QMetaType::UChar : QMetaType::Char;
        c->read = unsignedFlag ? MyRead::UInt : MyRead::Int;
        return true;
    case MYSQL_TYPE_SHORT:
        c->typeId = unsignedFlag ? QMetaType::UShort : QMetaType::Short;
        if (prepared)
            c->read = unsignedFlag ? MyRead::UShort : MyRead::Short;
        else
            c->read = unsignedFlag ? MyRead::UInt : MyRead::Int;
        return true;
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
        c->typeId = unsignedFlag ? QMetaType::UInt : QMetaType::Int;
        c->read = unsignedFlag ? MyRead::UInt : MyRead::Int;
        return true;
    case MYSQL_TYPE_LONGLONG:
        c->typeId = unsignedFlag ? QMetaType::ULongLong : QMetaType::LongLong;
        c->read = unsignedFlag ? MyRead::ULongLong : MyRead::LongLong;
        return true;
    case MYSQL_TYPE_DOUBLE:
        c->typeId = QMetaType::Double;
        // A fixed scale rounds the value where the driver gets it as text.
        c->read = f.decimals >= kFloatingScale ? MyRead::Double : MyRead::DoubleText;
        return true;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        c->typeId = QMetaType::Double;
        c->read = MyRead::DoubleText;
        return true;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        c->typeId = QMetaType::QDateTime;
        c->read = MyRead::DateTime;
        return true;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        c->typeId = QMetaType::QDate;
        c->read = MyRead::Date;
        return true;
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_VARCHAR:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
        c->typeId = (f.flags & BINARY_FLAG) ? QMetaType::QByteArray : QMetaType::QString;
        c->read = (f.flags & BINARY_FLAG) ? MyRead::Bytes : MyRead::Text;
        return true;
    case MYSQL_TYPE_ENUM:
    case MYSQL_TYPE_SET:
    case MYSQL_TYPE_NULL:
        c->typeId = QMetaType::QString;
        c->read = MyRead::Text;
        return true;
    default:
        return false;  // time of day, year, bit, geometry: rare, left to the driver
    }
}

void myBindColumn(MyColumn& c, MYSQL_BIND& b, const MYSQL_FIELD& f)
{
    b.length = &c.length;
    b.is_null = &c.null;
    b.error = &c.truncated;
    switch (c.read) {
    case MyRead::Int:
    case MyRead::UInt:
    case MyRead::Short:
    case MyRead::UShort:
    case MyRead::LongLong:
    case MyRead::ULongLong:
        b.buffer_type = MYSQL_TYPE_LONGLONG;
        b.is_unsigned = c.read == MyRead::UInt || c.read == MyRead::UShort || c.read == MyRead::ULongLong;
        b.buffer = &c.number;
        break;
    case MyRead::Double:
        b.buffer_type = MYSQL_TYPE_DOUBLE;
        b.buffer = &c.real;
        break;
    case MyRead::DateTime:
    case MyRead::Date:
        b.buffer_type = c.read == MyRead::Date ? MYSQL_TYPE_DATE : MYSQL_TYPE_DATETIME;
        b.buffer = &c.time;
        b.buffer_length = sizeof c.time;
        break;
    case MyRead::DoubleText:
    case MyRead::Text:
    case MyRead::Bytes:
        // Room for the usual value; a longer one is fetched again in full.
        c.text.resize(std::clamp<size_t>(f.length + 1, 16, 512));
        b.buffer_type = c.read == MyRead::Bytes ? MYSQL_TYPE_BLOB : MYSQL_TYPE_STRING;
        b.buffer = c.text.data();
        b.buffer_length = static_cast<unsigned long>(c.text.size());
        break;
    }
}

// A value bound to a statement parameter, its bytes kept alive here.
struct MyParam {
    qint64 number = 0;
    double real = 0;
    MYSQL_TIME time{};
    QByteArray bytes;
    unsigned long length = 0;
};

bool myBindParam(const QVariant& v, MyParam& p, MYSQL_BIND& b)
{
    if (!v.isValid() || v.isNull()) {
        b.buffer_type = MYSQL_TYPE_NULL;
        return true;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
        p.number = v.toLongLong();
        b.buffer_type = MYSQL_TYPE_LONGLONG;
        b.buffer = &p.number;
        return true;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
        p.number = qint64(v.toULongLong());
        b.buffer_type = MYSQL_TYPE_LONGLONG;
        b.is_unsigned = 1;
        b.buffer = &p.number;
        return true;
    case QMetaType::Double:
    case QMetaType::Float:
        p.real = v.toDouble();
        b.buffer_type = MYSQL_TYPE_DOUBLE;
        b.buffer = &p.real;
        return true;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        p.bytes = v.typeId() == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
        p.length = static_cast<unsigned long>(p.bytes.size());
        b.buffer_type = v.typeId() == QMetaType::QString ? MYSQL_TYPE_STRING : MYSQL_TYPE_BLOB;
        b.buffer = p.bytes.data();
        b.buffer_length = p.length;
        b.length = &p.length;
        return true;
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid())
            return false;
        const QDate d = dt.date();
        const QTime t = dt.time();
        p.time.year = unsigned(d.year());
        p.time.month = unsigned(d.month());
        p.time.day = unsigned(d.day());
        p.time.hour = unsigned(t.hour());
        p.time.minute = unsigned(t.minute());
        p.time.second = unsigned(t.second());
        p.time.second_part = static_cast<unsigned long>(t.msec()) * 1000;
        p.time.time_type = MYSQL_TIMESTAMP_DATETIME;
        b.buffer_type = MYSQL_TYPE_DATETIME;
        b.buffer = &p.time;
        return d.year() > 0;
    }
    default:
        return false;
    }
}

// A query whose only result is rows: procedures and the like, which may
// leave more results behind, go through the driver.
bool myRowsOnly(const QString& sql)
{
    qsizetype i = 0;
    while (i < sql.size() && (sql[i].isSpace() || sql[i] == u'('))
        ++i;
    const QStringView rest = QStringView(sql).mid(i);
    for (const char* w : {"SELECT", "WITH"}) {
        const qsizetype n = qsizetype(std::strlen(w));
        if (rest.startsWith(QLatin1StringView(w), Qt::CaseInsensitive) && (rest.size() == n || !rest[n].isLetterOrNumber()))
            return true;
    }
    return false;
}

// Closes the statement on every way out; pending rows are read off first
// by the library, so the connection is free for the driver again.
struct MyStatement {
    MYSQL_STMT* st = nullptr;
    explicit MyStatement(MYSQL* my) : st(mysql_stmt_init(my)) {}
    ~MyStatement()
    {
        if (st)
            mysql_stmt_close(st);
    }
    MyStatement(const MyStatement&) = delete;
    MyStatement& operator=(const MyStatement&) = delete;
};

}  // namespace

// A statement whose rows are being read: its buffers stay with it.
struct Dataset::Private::MyReader {
    explicit MyReader(MYSQL* my) : stmt(my) {}
    MyStatement stmt;
    std::vector<MyColumn> cols;
    std::vector<MYSQL_BIND> binds;
    bool driverPrepares = false;
};

void Dataset::Private::MyReaderFree::operator()(MyReader* r) const
{
    delete r;  // closing the statement reads and drops the rows it still has
}

// Unused when the result must come through the driver instead (a type it
// does not read, any failure before the last row): nothing of it is left in
// the dataset then. Failed only when the fields cannot be set up, which the
// driver's result would not change.
Dataset::Private::Direct Dataset::Private::openMySql(int firstRows)
{
    void* handle = nullptr;
    QString native;
    QVariantList values;
    if (!q->m_connection->directMySql(Query{q->m_sql, params}, &handle, &native, &values) || !myRowsOnly(native))
        return Direct::Unused;
    std::unique_ptr<MyReader, MyReaderFree> my(new MyReader(static_cast<MYSQL*>(handle)));
    MYSQL_STMT* st = my->stmt.st;
    const QByteArray text = native.toUtf8();
    if (!st || mysql_stmt_prepare(st, text.constData(), static_cast<unsigned long>(text.size())) != 0)
        return Direct::Unused;
    if (mysql_stmt_param_count(st) != static_cast<unsigned long>(values.size()))
        return Direct::Unused;
    // A result this reader would leave to the driver is not run twice.
    if (MYSQL_RES* described = mysql_stmt_result_metadata(st)) {
        const MYSQL_FIELD* fs = mysql_fetch_fields(described);
        MyColumn probe;
        bool readable = true;
        for (unsigned i = 0; i < mysql_num_fields(described) && readable; ++i)
            readable = myColumnPlan(fs[i], false, &probe);
        mysql_free_result(described);
        if (!readable)
            return Direct::Unused;
    } else {
        return Direct::Unused;  // no rows to read
    }
    std::vector<MyParam> paramValues(size_t(values.size()));
    std::vector<MYSQL_BIND> paramBinds(size_t(values.size()));
    for (qsizetype i = 0; i < values.size(); ++i) {
        MYSQL_BIND& b = paramBinds[size_t(i)];
        std::memset(&b, 0, sizeof b);
        if (!myBindParam(q->m_connection->toDb(values[i]), paramValues[size_t(i)], b))
            return Direct::Unused;
    }
    if (!paramBinds.empty() && mysql_stmt_bind_param(st, paramBinds.data()) != 0)
        return Direct::Unused;
    if (mysql_stmt_execute(st) != 0)
        return Direct::Unused;
    MYSQL_RES* meta = mysql_stmt_result_metadata(st);
    if (!meta)
        return Direct::Unused;  // no result set: the driver's business
    const unsigned count = mysql_num_fields(meta);
    const MYSQL_FIELD* myFields = mysql_fetch_fields(meta);
    std::vector<MyColumn>& cols = my->cols;
    std::vector<MYSQL_BIND>& binds = my->binds;
    cols.resize(count);
    binds.resize(count);
    QSqlRecord rec;
    bool planned = true;
    for (unsigned i = 0; i < count && planned; ++i) {
        const MYSQL_FIELD& f = myFields[i];
        std::memset(&binds[i], 0, sizeof(MYSQL_BIND));
        planned = myColumnPlan(f, !values.isEmpty(), &cols[i]);
        if (!planned)
            break;
        myBindColumn(cols[i], binds[i], f);
        QSqlField sf(QString::fromUtf8(f.name), QMetaType(cols[i].typeId), QString::fromUtf8(f.table));
        sf.setRequired(f.flags & NOT_NULL_FLAG);
        sf.setLength(int(f.length));
        sf.setPrecision(int(f.decimals));
        sf.setAutoValue(f.flags & AUTO_INCREMENT_FLAG);
        rec.append(sf);
    }
    mysql_free_result(meta);
    if (!planned || mysql_stmt_bind_result(st, binds.data()) != 0)
        return Direct::Unused;

    my->driverPrepares = !values.isEmpty();
    clearRows();
    if (!setupFields(rec))
        return Direct::Failed;
    rows.reset(stride);
    rows.setBulkLoad(true);
    bool more = false;
    const bool ok = readMyRows(*my, firstRows > 0 ? firstRows : -1, &more);
    if (!ok) {
        rows.setBulkLoad(false);
        clearRows();
        return Direct::Unused;
    }
    if (more)
        openMy = std::move(my);  // the rest is read later: the store stays in bulk
    else
        rows.setBulkLoad(false);
    return Direct::Read;
}

// Up to maxRows rows (all with -1) into the store; false when the fetch
// fails (the error set).
bool Dataset::Private::readMyRows(MyReader& my, int maxRows, bool* more)
{
    MYSQL_STMT* st = my.stmt.st;
    std::vector<MyColumn>& cols = my.cols;
    std::vector<MYSQL_BIND>& binds = my.binds;
    const unsigned count = unsigned(cols.size());
    const bool driverPrepares = my.driverPrepares;
    const int n = dataCount;
    *more = false;
    bool ok = true;
    for (int read = 0;; ++read) {
        if (maxRows >= 0 && read == maxRows) {
            *more = true;
            break;
        }
        const int rc = mysql_stmt_fetch(st);
        if (rc == MYSQL_NO_DATA)
            break;
        if (rc == MYSQL_DATA_TRUNCATED) {
            // Longer text than the buffer: read again whole, the buffer grows
            // for the rows after.
            for (unsigned i = 0; i < count && ok; ++i) {
                MyColumn& c = cols[i];
                if (!c.truncated || c.text.empty())
                    continue;
                c.text.resize(size_t(c.length) + 1);
                binds[i].buffer = c.text.data();
                binds[i].buffer_length = static_cast<unsigned long>(c.text.size());
                ok = mysql_stmt_fetch_column(st, &binds[i], i, 0) == 0;
            }
            if (!ok || mysql_stmt_bind_result(st, binds.data()) != 0) {
                ok = false;
                break;
            }
        } else if (rc != 0) {
            ok = false;
            break;
        }
        const int r = rows.appendRow();
        for (int k = 0; k < n; ++k) {
            const MyColumn& c = cols[size_t(sourceCol[size_t(k)])];
            if (c.null) {
                rows.setNull(r, k, c.typeId);
                continue;
            }
            switch (c.read) {
            case MyRead::Int:
                rows.setInt(r, k, int(c.number));
                break;
            case MyRead::UInt:
                rows.setUInt(r, k, uint(c.number));
                break;
            case MyRead::Short:
                rows.setValue(r, k, QVariant::fromValue(short(c.number)));
                break;
            case MyRead::UShort:
                rows.setValue(r, k, QVariant::fromValue(ushort(c.number)));
                break;
            case MyRead::LongLong:
                rows.setInteger(r, k, c.number);
                break;
            case MyRead::ULongLong:
                rows.setValue(r, k, qulonglong(c.number));
                break;
            case MyRead::Double:
                rows.setDouble(r, k, c.real);
                break;
            case MyRead::DoubleText: {
                // Unreadable text becomes an invalid value, as in the driver.
                double d = 0;
                const char* b = c.text.data();
                const char* e = b + std::min<size_t>(c.length, c.text.size());
                const auto [end, err] = std::from_chars(b, e, d);
                rows.setValue(r, k, err == std::errc() && end == e ? QVariant(d) : QVariant());
                break;
            }
            case MyRead::DateTime:
            case MyRead::Date: {
                const MYSQL_TIME& t = c.time;
                const QDate date(int(t.year), int(t.month), int(t.day));
                // A zero date: the driver keeps the time of day of it only
                // from a prepared statement.
                if (!date.isValid() && c.read == MyRead::Date)
                    rows.setValue(r, k, QDate());
                else if (!date.isValid())
                    rows.setValue(r, k, driverPrepares ? QDateTime(QDate(), QTime(int(t.hour), int(t.minute), int(t.second),
                                                                                  int(t.second_part / 1000)))
                                                       : QDateTime());
                else if (c.read == MyRead::Date)
                    rows.setValue(r, k, date);
                else if (t.second_part == 0)
                    rows.setDateTime(r, k, date, int(t.hour * 3600 + t.minute * 60 + t.second));
                else
                    rows.setValue(r, k, QDateTime(date, QTime(int(t.hour), int(t.minute), int(t.second),
                                                              int(t.second_part / 1000))));
                break;
            }
            case MyRead::Text:
                rows.setUtf8(r, k, c.text.data(), qsizetype(std::min<size_t>(c.length, c.text.size())));
                break;
            case MyRead::Bytes:
                rows.setValue(r, k, QByteArray(c.text.data(), qsizetype(std::min<size_t>(c.length, c.text.size()))));
                break;
            }
        }
    }
    if (!ok)
        setError(QStringLiteral("Satırlar okunamadı: %1").arg(QString::fromUtf8(mysql_stmt_error(st))));
    return ok;
}

}  // namespace vn::db
