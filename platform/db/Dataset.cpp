/*
 * Loads a query result or a given list of rows into an in-memory row store and keeps the current
 * row, the edit buffer and the open/edit states over it. Rows have a physical index in the store;
 * the visible list maps positions on screen to those indexes, and cur is such a position. open()
 * reads the first rows, and a zero-interval timer may read the rest in slices until endFetch()
 * runs. Inserts and edits work in a separate buffer, so they first read everything still pending.
 * Handlers run around each step and may refuse it; signals are held back while the dataset is
 * quiet.
 */
#include "platform/db/DatasetPrivate.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace vn::db {

using detail::isNullish;

// ---------------------------------------------------------------------------
// State and events

Dataset::Private::Fired Dataset::Private::fire(const Handler& h)
{
    // A missing handler counts as agreement. Of the other results, Aborted leaves no message of
    // its own, while Failed sets the error. Callers that ask permission go on only with Ok, except
    // close(), which stops only for Aborted.
    if (!h)
        return Fired::Ok;
    const DatasetState st = q->m_state;
    try {
        h(*q);
        return Fired::Ok;
    } catch (const Abort&) {
        return Fired::Aborted;
    } catch (const std::exception& e) {
        // An exception can leave the dataset in CalcFields, in which case the state held on entry
        // is put back.
        if (q->m_state == DatasetState::CalcFields)
            q->m_state = st;
        setError(QStringLiteral("İşlem sırasında hata oluştu: %1").arg(QString::fromUtf8(e.what())));
        return Fired::Failed;
    } catch (...) {
        setError(QStringLiteral("İşlem sırasında beklenmeyen bir hata oluştu."));
        return Fired::Failed;
    }
}

void Dataset::Private::setState(DatasetState s)
{
    // Listeners hear of real changes only. While quiet the state still changes, and
    // enableControls() makes up for the missed signal.
    if (q->m_state == s)
        return;
    q->m_state = s;
    if (!quiet())
        emit q->stateChanged(s);
}

void Dataset::Private::emitCurrent()
{
    if (!quiet())
        emit q->currentRowChanged(cur);
}

void Dataset::Private::emitReset()
{
    if (!quiet())
        emit q->dataReset();
}

void Dataset::Private::emitRowChanged(int row)
{
    if (!quiet() && row >= 0)
        emit q->rowChanged(row);
}

namespace {

// The SQLite statement behind a query of the local engine; null for other kinds.
sqlite3_stmt* localStatement(const QSqlQuery& query)
{
    // The driver wraps its native handle in a variant. The type name is checked before the cast
    // because another driver's handle has a different type; constData() points at the stored
    // pointer, hence the extra dereference.
    const QVariant h = query.result() ? query.result()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(h.constData());
}

}  // namespace

// Copies the result into the store; false (with the error) when reading fails.
bool Dataset::Private::readRows(QSqlQuery& query, int firstRows, bool* more)
{
    // With firstRows 0 everything is read. Otherwise reading may stop early with *more true, and
    // the caller must then keep the query alive.
    rows.reset(stride);
    if (more)
        *more = false;
    const int n = dataCount;
    // One flag per column, worked out once so that the cell loops need not ask the field each
    // time.
    std::vector<uint8_t> dates(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c)
        dates[size_t(c)] = fields[size_t(c)]->m_type == DataType::DateTime;
    sqlite3_stmt* st = localStatement(query);
    rows.setBulkLoad(true);
    bool ok = true;
    // On the local engine this loop normally runs once: next() delivers the first row, and
    // readLocalRows() takes over from there. For other drivers it reads the whole result.
    while (query.next()) {
        const int r = rows.appendRow();
        for (int c = 0; c < n; ++c) {
            const QVariant v = query.value(sourceCol[size_t(c)]);
            // The local engine gives dates as text: kept as dates at once.
            if (dates[size_t(c)] && v.typeId() == QMetaType::QString
                && rows.setStoredDateTime(r, c, *static_cast<const QString*>(v.constData())))
                continue;
            rows.setValue(r, c, v);
        }
        // The statement stands on the row the driver has given: the rest
        // is read from it straight.
        if (st && sqlite3_data_count(st) == query.record().count()) {
            // One row is already in the store, so a limit of 100 leaves 99 to read. A limit of 1
            // leaves 0, which stops before another step; no limit becomes -1.
            ok = readLocalRows(st, dates, firstRows > 0 ? firstRows - 1 : -1, more);
            break;
        }
    }
    // next() returns false both at the end and on an error, and only lastError() tells them apart.
    if (ok && query.lastError().isValid()) {
        setError(query.lastError().text());
        ok = false;
    }
    if (more && *more) {
        openDates = std::move(dates);  // the rows go on being read in: the store stays in bulk
        return ok;
    }
    rows.setBulkLoad(false);
    return ok;
}

// The local engine's rows after the current one, as the QtSql driver gives
// them (an integer as qlonglong, a real as double, text, a blob as
// QByteArray, NULL as a null text) but without a QVariant and a QString per
// cell; text goes into the store as the UTF-8 SQLite keeps.
bool Dataset::Private::readLocalRows(sqlite3_stmt* st, const std::vector<uint8_t>& dates, int maxRows, bool* more)
{
    const int n = dataCount;
    if (more)
        *more = false;
    for (int read = 0;; ++read) {
        // The limit is tested before stepping, so the row after the last one read is not lost. It
        // also means *more can be true with no row left; the next call then simply meets
        // SQLITE_DONE.
        if (maxRows >= 0 && read == maxRows) {
            if (more)
                *more = true;
            return true;
        }
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            return true;
        if (rc != SQLITE_ROW) {
            setError(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(st))));
            return false;
        }
        const int r = rows.appendRow();
        for (int c = 0; c < n; ++c) {
            // The store's column order can differ from the statement's, so the cell is looked up
            // through sourceCol.
            const int col = sourceCol[size_t(c)];
            switch (sqlite3_column_type(st, col)) {
            case SQLITE_INTEGER:
                rows.setInteger(r, c, sqlite3_column_int64(st, col));
                break;
            case SQLITE_FLOAT:
                rows.setDouble(r, c, sqlite3_column_double(st, col));
                break;
            case SQLITE_NULL:
                rows.setNull(r, c, QMetaType::QString);
                break;
            case SQLITE_BLOB: {
                const char* b = static_cast<const char*>(sqlite3_column_blob(st, col));
                rows.setValue(r, c, QByteArray(b, sqlite3_column_bytes(st, col)));
                break;
            }
            default: {
                // The text must be fetched before its length: the call may convert the value to
                // UTF-8, and the byte count then applies to that form.
                const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
                const int bytes = sqlite3_column_bytes(st, col);
                // Text that cannot be stored as a date is kept as it was read, so an odd value in
                // a date column is not lost.
                if (!dates[size_t(c)] || !rows.setStoredDateTime(r, c, QLatin1StringView(t, bytes)))
                    rows.setUtf8(r, c, t, bytes);
                break;
            }
            }
        }
    }
}

void Dataset::Private::clearRows()
{
    // Whatever depends on the old rows goes with them: the pending completion, positions, edit
    // buffer, prepared statements and key indexes. A background read is not ended here, so close()
    // calls endFetch() first.
    pendingValues = nullptr;
    rows.reset(stride);
    visible.clear();
    cur = -1;
    buffer.clear();
    assigned.clear();
    editPhys = -1;
    statements.clear();
    insertSql.clear();
    keyIndexes.clear();
    ++version;
}

// append (at the end) or insert (before the current row): a provisional
// row that post() writes and cancel() takes away again.
bool Dataset::Private::newRow(bool atEnd)
{
    // The rest of the result is read first, because background reading also appends to the store
    // and would put rows behind the provisional one.
    fetchSlice(-1);
    q->m_lastError.clear();
    if (!q->isOpen()) {
        setError(QStringLiteral("Veri kümesi açık değil."));
        return false;
    }
    if (q->m_readOnlyDs) {
        setError(QStringLiteral("Veri kümesi salt okunur; kayıt eklenemez."));
        return false;
    }
    if (!checkBrowseMode())
        return false;
    // Both handlers run before anything is changed, so a refusal leaves the rows and the position
    // as they were.
    if (fire(q->beforeInsert) != Fired::Ok)
        return false;
    if (fire(q->beforeScroll) != Fired::Ok)
        return false;
    const int phys = rows.appendRow();
    // With 5 visible rows and cur 2, insert puts the new row at 2 and the old one moves to 3,
    // while append uses 5. Without a current row insert also goes to the end.
    const int pos = atEnd || cur < 0 ? int(visible.size()) : cur;
    visible.insert(visible.begin() + pos, phys);
    insertPrevCur = cur;  // where the old current row is again once this one is gone
    cur = pos;
    // The values live in the buffer, which starts out empty with no field marked as assigned.
    buffer.assign(size_t(stride), QVariant());
    assigned.assign(size_t(stride), 0);
    editPhys = phys;
    q->m_bof = q->m_eof = false;
    if (!quiet())
        emit q->rowInserted(pos);
    setState(DatasetState::Insert);
    emitCurrent();
    const Fired f = fire(q->onNewRecord);
    if (f != Fired::Ok) {
        // The message is saved because listeners called by the signals below may change it.
        const QString err = q->m_lastError;
        const int gone = dropInsertedRow();
        q->m_bof = cur <= 0;
        q->m_eof = visible.empty();
        setState(DatasetState::Browse);
        emitRemoved(gone);
        emitCurrent();
        q->m_lastError = err;
        return false;
    }
    // Runs after onNewRecord so that calculated fields see the defaults set there. The -1 stands
    // for no stored row: the values come from the buffer.
    calculate({buffer.data(), -1});
    // From here the row exists, so the results of these two handlers do not undo the insert.
    fire(q->afterInsert);
    fire(q->afterScroll);
    return true;
}

// Removes the provisional row of an insert and returns its position; the
// caller announces it once the state is Browse again, so that a view moving
// its current row on the news cannot post the row that is gone.
int Dataset::Private::dropInsertedRow()
{
    const int pos = cur;
    const int phys = editPhys;
    if (pos >= 0 && pos < int(visible.size()))
        visible.erase(visible.begin() + pos);
    if (phys >= 0) {
        // Only the last physical row can be taken off without shifting others. A row further up is
        // killed in place, which keeps the indexes in visible valid.
        if (phys == rows.rowCount() - 1)
            rows.dropLastRow();
        else
            rows.kill(phys);
    }
    editPhys = -1;
    buffer.clear();
    assigned.clear();
    // After an append from row 1 of 3, the current row is 1 again. The clamp turns a former -1
    // into 0 when rows exist.
    cur = visible.empty() ? -1 : std::clamp(insertPrevCur, 0, int(visible.size()) - 1);
    ++version;
    return pos;
}

void Dataset::Private::emitRemoved(int pos)
{
    if (!quiet() && pos >= 0)
        emit q->rowRemoved(pos);
}

// ---------------------------------------------------------------------------
// Dataset

Dataset::Dataset(Connection* connection, QObject* parent)
    : QObject(parent), m_connection(connection), d(std::make_unique<Private>(this))
{
    d->nullField.m_dataset = this;
}

Dataset::~Dataset()
{
    // The connection holds a callback that captures this object, so the read must be unregistered
    // before the dataset is gone.
    d->endFetch();
    d->statements.clear();
}

// ---------------------------------------------------------------------------
// Reading in the background

namespace {
// A slice of reading between two turns of the event loop: short enough
// for scrolling to stay smooth, long enough that the repaint after each
// slice does not cost more than the reading.
constexpr qint64 kFetchSliceNs = 40'000'000;
// The clock is read only between steps, so a slice can overrun its time by the length of one step.
constexpr int kFetchStep = 256;  // rows read between two looks at the clock
}  // namespace

void Dataset::Private::startFetch()
{
    // Created once and reused by later reads; the dataset owns it as parent. An interval of 0
    // gives a slice per turn of the event loop.
    if (!fetchTimer) {
        fetchTimer = new QTimer(q);
        fetchTimer->setInterval(0);
        QObject::connect(fetchTimer, &QTimer::timeout, q, [this] { fetchSlice(kFetchSliceNs); });
    }
    fetchTimer->start();
    // The connection calls this when it needs the read out of the way, for instance before a
    // transaction begins, and fetchAll() then reads to the end at once.
    if (q->m_connection)
        openReadId = q->m_connection->addOpenRead([this] { q->fetchAll(); });
}

bool Dataset::Private::fetchSlice(qint64 budgetNs)
{
    // Having nothing to read is success. A negative budget means reading to the end without
    // looking at the clock.
    if (!pendingRead())
        return true;
    const int from = rows.rowCount();
    QElapsedTimer clock;
    clock.start();
    bool more = true;
    bool ok = true;
    while (more && ok && (budgetNs < 0 || clock.nsecsElapsed() < budgetNs))
        ok = openMy ? readMyRows(*openMy, kFetchStep, &more) : readLocalRows(openStmt, openDates, kFetchStep, &more);
    // Copied now, since the calculation handlers and listeners below may overwrite the dataset's
    // error.
    const QString err = ok ? QString() : q->m_lastError;
    // Ended before the handlers and signals below, so that after the last slice they find no read
    // open on the connection.
    if (!more || !ok)
        endFetch();
    const int to = rows.rowCount();
    // Rows read before a failure are still shown; the failure is announced after them.
    if (to > from) {
        if (hasCalc && q->onCalcFields)
            for (int r = from; r < to; ++r)
                calculate({nullptr, r});
        // Filter and sort read every row first: the new rows go at the end.
        const int at = int(visible.size());
        for (int r = from; r < to; ++r)
            visible.push_back(r);
        ++version;
        if (!quiet())
            emit q->rowsFetched(at, to - from);
    }
    // Not held back by quiet(): the failure may come from a timer slice, where nobody looks at the
    // return value.
    if (!ok)
        emit q->fetchFailed(err);
    return ok;
}

void Dataset::Private::endFetch()
{
    if (!pendingRead())
        return;
    if (fetchTimer)
        fetchTimer->stop();
    // The query is finished and released first; openStmt points into it and is cleared right
    // after, so it is not used again.
    if (openRead)
        openRead->finish();
    openRead.reset();
    openMy.reset();
    openStmt = nullptr;
    openDates.clear();
    // readRows() leaves the store in bulk mode when rows remain, and this is where that mode ends.
    rows.setBulkLoad(false);
    // This may run inside the connection's own callback, through fetchAll() and fetchSlice(), so
    // the connection must tolerate removal at that point. An id of 0 means nothing is registered.
    if (openReadId && q->m_connection)
        q->m_connection->removeOpenRead(openReadId);
    openReadId = 0;
}

bool Dataset::fetching() const
{
    return d->pendingRead() || d->pendingValues;
}

void Dataset::fetchAll()
{
    d->fetchSlice(-1);
    // The member is emptied before the call, so a nested fetchAll() from inside the completion
    // cannot run it a second time.
    if (d->pendingValues)
        std::exchange(d->pendingValues, nullptr)();
}

void Dataset::setPendingValues(std::function<void()> complete)
{
    d->pendingValues = std::move(complete);
}

void Dataset::setConnection(Connection* c)
{
    if (c == m_connection)
        return;
    close();
    fetchAll();  // a close refused by its handler: the list is read whole on the old connection
    // Prepared statements belong to the old connection and are dropped before the pointer changes,
    // even when the close was refused.
    d->statements.clear();
    d->insertSql.clear();
    m_connection = c;
}

void Dataset::setSql(const QString& sql)
{
    if (isOpen())
        close();
    m_sql = sql;
}

void Dataset::setQuery(const Query& query)
{
    setSql(query.sql);
    clearParams();
    for (const Query::Param& p : query.params)
        setParam(p.first, p.second);
}

void Dataset::setParam(const QString& name, const QVariant& v)
{
    // The list is lent to a temporary Query and taken back, so parameters follow the same name
    // rules as Query::bind().
    Query q{QString(), std::move(d->params)};
    q.bind(name, v);
    d->params = std::move(q.params);
}

QVariant Dataset::param(const QString& name) const
{
    return Query{QString(), d->params}.param(name);
}

void Dataset::clearParams()
{
    d->params.clear();
}

void Dataset::setBaseTable(const QString& table)
{
    d->baseOverride = table.trimmed();
}

QString Dataset::baseTable() const
{
    // An explicit name wins, then the table found when opening; before that the name is taken from
    // the SQL text.
    if (!d->baseOverride.isEmpty())
        return d->baseOverride;
    if (d->hasTable)
        return d->table.name;
    return detail::findBaseTable(m_sql).table;
}

bool Dataset::open()
{
    m_lastError.clear();
    if (isOpen())
        return true;
    if (!m_connection || !m_connection->isOpen()) {
        m_lastError = QStringLiteral("Veritabanı bağlantısı yok.");
        return false;
    }
    if (m_sql.trimmed().isEmpty()) {
        m_lastError = QStringLiteral("Sorgu metni boş.");
        return false;
    }
    // A handler that aborts adds no message, so false with an empty lastError() can mean a refusal
    // rather than a fault.
    if (d->fire(beforeOpen) != Private::Fired::Ok)
        return false;

    d->loadBaseTable();
    // A partial first read is possible only when rows can be shown in the order they arrive. A
    // limit of 200 gives 200 rows at once and the rest later; with a filter or sort it becomes 0,
    // which reads all.
    const int first = m_fetchFirst > 0 && !d->viewOrdered() ? m_fetchFirst : 0;
    const Private::Direct direct = d->openMySql(first);
    if (direct == Private::Direct::Failed)
        return false;
    // Unused means the direct route does not apply and the driver runs the query. Otherwise the
    // rows have already been taken in by openMySql().
    if (direct == Private::Direct::Unused) {
        QSqlQuery query = m_connection->query(Query{m_sql, d->params});
        if (query.lastError().isValid() || !query.isActive()) {
            // The connection's text is preferred because for a conflict it holds the message meant
            // for the user, not the engine's.
            m_lastError = m_connection->lastError().isEmpty() ? query.lastError().text() : m_connection->lastError();
            return false;
        }
        const QSqlRecord rec = query.record();
        d->clearRows();
        if (!d->setupFields(rec))
            return false;

        bool more = false;
        if (!d->readRows(query, first, &more)) {
            d->clearRows();
            d->rows.setBulkLoad(false);
            return false;
        }
        if (more) {
            // The query moves to the heap to outlive this call, since the statement belongs to it.
            // The pointer is then taken from the query at its new place.
            d->openRead = std::make_unique<QSqlQuery>(std::move(query));
            d->openStmt = localStatement(*d->openRead);
        } else {
            // Releases the statement at once, so that a fully read result does not stay open on
            // the connection.
            query.finish();
        }
    }
    if (d->pendingRead())
        d->startFetch();
    return d->opened();
}

bool Dataset::openRows(const QStringList& fieldNames, const QList<QVariantList>& rows)
{
    close();
    if (isOpen())
        return false;  // beforeClose refused
    m_lastError.clear();
    if (d->fire(beforeOpen) != Private::Fired::Ok)
        return false;
    // Rows given by the caller come from no table, so what an earlier open() found out is
    // forgotten.
    d->baseRef = {};
    d->hasTable = false;
    d->table = TableInfo();
    QSqlRecord rec;
    for (int c = 0; c < fieldNames.size(); ++c) {
        // A column takes the type of its first non-null value: null, 5, 7 gives an integer column.
        // One with no such value becomes text.
        QMetaType type = QMetaType::fromType<QString>();
        for (const QVariantList& r : rows)
            if (c < r.size() && !r[c].isNull()) {
                type = r[c].metaType();
                break;
            }
        rec.append(QSqlField(fieldNames[c], type));
    }
    d->clearRows();
    if (!d->setupFields(rec))
        return false;
    d->rows.reset(d->stride);
    for (const QVariantList& r : rows) {
        const int n = d->rows.appendRow();
        // A row shorter than the field list is allowed: value() yields an invalid variant beyond
        // its end.
        for (int c = 0; c < d->dataCount; ++c)
            d->rows.setValue(n, c, r.value(d->sourceCol[size_t(c)]));
    }
    return d->opened();
}

bool Dataset::Private::opened()
{
    ++generation;
    // Set directly, not through setState(), so that activeChanged goes out before stateChanged.
    q->m_state = DatasetState::Browse;
    calculateAll();
    // A calculation error does not stop the opening. It is kept aside and restored at the end
    // unless a later step has left its own message.
    const QString err = q->m_lastError;
    rebuildVisible();
    cur = visible.empty() ? -1 : 0;
    q->m_bof = true;
    q->m_eof = visible.empty();
    if (!quiet()) {
        emit q->activeChanged(true);
        emit q->stateChanged(q->m_state);
        emit q->dataReset();
        emit q->currentRowChanged(cur);
    }
    fire(q->afterOpen);
    fire(q->afterScroll);
    if (q->m_lastError.isEmpty())
        q->m_lastError = err;
    return true;
}

void Dataset::close()
{
    if (!isOpen())
        return;
    // Only Abort keeps the dataset open; a handler that failed leaves its error but does not
    // prevent closing.
    if (d->fire(beforeClose) == Private::Fired::Aborted)
        return;
    // Must come before clearRows(), because the background read still appends to the store and
    // uses its bulk mode.
    d->endFetch();
    d->clearRows();
    m_state = DatasetState::Inactive;
    m_bof = m_eof = true;
    if (!d->quiet()) {
        emit activeChanged(false);
        emit stateChanged(m_state);
        emit dataReset();
    }
    d->fire(afterClose);
}

bool Dataset::requery()
{
    if (isOpen()) {
        // A pending edit has to be settled first; if that fails, the present rows stay.
        if (!d->checkBrowseMode())
            return false;
        close();
        if (isOpen())
            return false;  // beforeClose refused
    }
    return open();
}

bool Dataset::append()
{
    return d->newRow(true);
}

bool Dataset::insert()
{
    return d->newRow(false);
}

bool Dataset::edit()
{
    d->fetchSlice(-1);
    m_lastError.clear();
    if (!isOpen()) {
        m_lastError = QStringLiteral("Veri kümesi açık değil.");
        return false;
    }
    // True during an insert as well, so a caller can use edit() before changing fields without
    // asking for the state.
    if (isEditing())
        return true;
    if (m_readOnlyDs) {
        m_lastError = QStringLiteral("Veri kümesi salt okunur; kayıt değiştirilemez.");
        return false;
    }
    if (d->cur < 0) {
        m_lastError = QStringLiteral("Düzenlenecek kayıt yok.");
        return false;
    }
    if (d->fire(beforeEdit) != Private::Fired::Ok)
        return false;
    // cur counts visible rows, while the store needs the physical index.
    const int phys = d->visible[size_t(d->cur)];
    d->buffer.resize(size_t(d->stride));
    // The whole row is copied, and the stored one stays as it is, which is why cancel() only has
    // to discard the buffer.
    for (int i = 0; i < d->stride; ++i)
        d->buffer[size_t(i)] = d->rows.value(phys, i);
    d->assigned.assign(size_t(d->stride), 0);
    d->editPhys = phys;
    d->setState(DatasetState::Edit);
    d->fire(afterEdit);
    return true;
}

void Dataset::cancel()
{
    m_lastError.clear();
    if (!isEditing())
        return;
    // An abort and a failure both leave the edit going with its buffer intact.
    if (d->fire(beforeCancel) != Private::Fired::Ok)
        return;
    if (m_state == DatasetState::Insert) {
        const int gone = d->dropInsertedRow();
        m_bof = d->cur <= 0;
        m_eof = d->visible.empty();
        d->setState(DatasetState::Browse);
        d->emitRemoved(gone);
        d->emitCurrent();
    } else {
        d->buffer.clear();
        d->assigned.clear();
        d->editPhys = -1;
        d->setState(DatasetState::Browse);
        d->emitRowChanged(d->cur);
    }
    d->fire(afterCancel);
}

void Dataset::disableControls()
{
    // Calls nest, and only the outermost one records the state to compare with later.
    if (m_disableCount++ == 0)
        d->stateAtDisable = m_state;
}

void Dataset::enableControls()
{
    // A call without a matching disableControls() is ignored, so the count cannot go below zero.
    if (m_disableCount == 0)
        return;
    if (--m_disableCount > 0)
        return;
    if (d->stateAtDisable != m_state) {
        // activeChanged is sent only when the dataset went from closed to open or back. Browse to
        // Edit sends just stateChanged.
        if ((d->stateAtDisable == DatasetState::Inactive) != (m_state == DatasetState::Inactive))
            emit activeChanged(isOpen());
        emit stateChanged(m_state);
    }
    // Sent even when the state is the same, since rows may have changed, or the dataset been
    // closed and opened again, in the meantime.
    emit dataReset();
    emit currentRowChanged(d->cur);
}

}  // namespace vn::db
