/*
 * Writes the edited row to the database and then to the stored rows. post checks the buffer, calls
 * writeInsert or writeUpdate, and copies the buffer into the store only after that succeeded;
 * remove drops the row only after writeDelete did. The writers share checkWritable, which wants an
 * open connection and a known base table, and a cache of prepared statements executed by run. An
 * insert or update sends only columns that belong to the base table, are not identity and are
 * marked in `assigned`. A writer that fails leaves its message in lastError.
 */
#include "platform/db/DatasetPrivate.h"

#include <QSqlDriver>
#include <QSqlError>

#include <algorithm>

namespace vn::db {

using detail::isNullish;

// ---------------------------------------------------------------------------
// Statements

QString Dataset::Private::quoteTable() const
{
    return q->m_connection->database().driver()->escapeIdentifier(table.name, QSqlDriver::TableName);
}

// Quoting is left to the driver, so names with spaces or reserved words work on each kind of
// database.
QString Dataset::Private::quoteColumn(const QString& c) const
{
    return q->m_connection->database().driver()->escapeIdentifier(c, QSqlDriver::FieldName);
}

// Gives the column's name in the table, which differs from the field's name when the SELECT
// renames it. A field without a known table column falls back to its own name.
QString Dataset::Private::columnName(const Field& f) const
{
    const int col = f.m_index >= 0 && size_t(f.m_index) < tableCol.size() ? tableCol[size_t(f.m_index)] : -1;
    return col >= 0 ? table.columns[col].name : f.m_name;
}

// Prepares each SQL text once and keeps it. The pointer leads into the cache, so callers finish
// with one statement before they ask for the next. A failed prepare is not cached and is tried
// again next time.
QSqlQuery* Dataset::Private::statement(const QString& sql)
{
    auto it = statements.find(sql);
    if (it == statements.end()) {
        Connection* c = q->m_connection;
        QSqlQuery st = c->prepareNative(sql);
        if (!c->lastError().isEmpty()) {
            setError(c->lastError());
            return nullptr;
        }
        it = statements.insert(sql, std::move(st));
    }
    return &it.value();
}

// The connection prepares the statement again when it had to reconnect.
bool Dataset::Private::run(QSqlQuery* st, const QVariantList& values)
{
    q->m_connection->bind(*st, values);
    if (!q->m_connection->execPrepared(*st)) {
        setError(QStringLiteral("Kayıt yazılamadı: %1").arg(q->m_connection->lastError()));
        // Releases the result so that the cached statement can be used again.
        st->finish();
        return false;
    }
    return true;
}

// `what` is the Turkish verb that ends the message, such as "could not be added". The connection
// is checked first, as nothing can be written without it.
bool Dataset::Private::checkWritable(const char* what)
{
    if (!q->m_connection || !q->m_connection->isOpen()) {
        setError(QStringLiteral("Veritabanı bağlantısı yok."));
        return false;
    }
    if (!hasTable) {
        const QString name = baseOverride.isEmpty() ? baseRef.table : baseOverride;
        setError(name.isEmpty()
                     ? QStringLiteral("Sorgunun yazılacağı tablo belirlenemedi; kayıt %1.").arg(QLatin1String(what))
                     : QStringLiteral("'%1' tablosu bulunamadı; kayıt %2.").arg(name, QLatin1String(what)));
        return false;
    }
    return true;
}

// WHERE clause and values that find the stored row.
bool Dataset::Private::keyWhere(int phys, QString* where, QVariantList* values, const char* what)
{
    if (keyFieldIdx.isEmpty()) {
        // The prefix marks a key column that the table has but the query did not select; mid(9)
        // cuts off its nine characters to leave the name.
        if (!keyColumns.isEmpty() && keyColumns.first().startsWith(QLatin1String("?missing:")))
            setError(QStringLiteral("'%1' tablosunun anahtar alanı (%2) sorguda yok; kayıt %3.")
                         .arg(table.name, keyColumns.first().mid(9), QLatin1String(what)));
        else
            setError(QStringLiteral("'%1' tablosunda otomatik numara ya da birincil anahtar yok; kayıt %2.")
                         .arg(table.name, QLatin1String(what)));
        return false;
    }
    QStringList parts;
    for (int i = 0; i < keyFieldIdx.size(); ++i) {
        const Field& kf = *fields[size_t(keyFieldIdx[i])];
        // Reads the stored row and not the edit buffer, so a row whose key value was edited is
        // still found under its old key.
        const QVariant v = valueIn({nullptr, phys}, kf);
        // "column=?" is never true for NULL in SQL, so a null key could not find the row.
        if (isNullish(v)) {
            setError(QStringLiteral("Kaydın anahtar alanı (%1) boş; kayıt %2.").arg(kf.m_name, QLatin1String(what)));
            return false;
        }
        parts << quoteColumn(keyColumns[i]) + QStringLiteral("=?");
        *values << v;
    }
    *where = parts.join(QStringLiteral(" AND "));
    return true;
}

// Inserts the buffer as a new row, then puts the generated number and the column defaults back
// into the buffer, from where post stores them.
bool Dataset::Private::writeInsert()
{
    if (!checkWritable("eklenemedi"))
        return false;
    // The statement depends only on which columns were assigned.
    QByteArray mask(dataCount, '0');
    // `values` is filled in the same order in which the columns are listed below, so each "?"
    // meets its own value.
    QVariantList values;
    for (int i = 0; i < dataCount; ++i) {
        const Field& f = *fields[size_t(i)];
        if (f.m_inBaseTable && !f.m_identity && assigned[size_t(i)]) {
            mask[i] = '1';
            values << buffer[size_t(i)];
        }
    }
    // The mask is the cache key: with four fields, of which the second and fourth are assigned, it
    // is "0101", and the next insert with the same mask reuses the text.
    QString& sql = insertSql[mask];
    if (sql.isEmpty()) {
        QStringList cols;
        for (int i = 0; i < dataCount; ++i)
            if (mask[i] == '1')
                cols << quoteColumn(columnName(*fields[size_t(i)]));
        if (cols.isEmpty()) {
            // With no assigned column the row consists of defaults only, and MySQL has its own
            // form for that.
            sql = q->m_connection->kind() == Kind::MySql
                ? QStringLiteral("INSERT INTO %1 () VALUES ()").arg(quoteTable())
                : QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteTable());
        } else {
            // One mark per column: three columns give "?,?,?".
            QString marks = QStringLiteral("?");
            for (int i = 1; i < cols.size(); ++i)
                marks += QStringLiteral(",?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quoteTable(), cols.join(QLatin1Char(',')), marks);
        }
    }
    QSqlQuery* st = statement(sql);
    if (!st || !run(st, values))
        return false;
    // Must be read before finish, as Qt gives no id for an inactive query.
    QVariant id = st->lastInsertId();
    st->finish();
    if (identityField >= 0) {
        // Local databases can be asked for the number directly when the driver gave none.
        if (isNullish(id) && q->m_connection->kind() == Kind::Local)
            id = q->m_connection->scalar(QStringLiteral("SELECT last_insert_rowid()"));
        if (!isNullish(id))
            buffer[size_t(identityField)] = id.toLongLong();
    }
    // Columns left to the database show their literal default at once.
    for (int i = 0; i < dataCount; ++i) {
        const Field& f = *fields[size_t(i)];
        // Only base columns that were not sent and are still empty are filled; a value already in
        // the buffer stays.
        if (!f.m_inBaseTable || f.m_identity || assigned[size_t(i)] || !isNullish(buffer[size_t(i)]))
            continue;
        const int col = size_t(i) < tableCol.size() ? tableCol[size_t(i)] : -1;
        if (col < 0 || !table.columns[col].defaultValue.isValid())
            continue;
        QVariant c;
        // A default that does not convert to the field's type is skipped. The row is already
        // written, so this must not leave an error behind.
        const QString saved = q->m_lastError;
        if (coerce(f, table.columns[col].defaultValue, &c))
            buffer[size_t(i)] = c;
        q->m_lastError = saved;
    }
    return true;
}

// Updates the assigned columns of the row at editPhys. The key is checked even when there is
// nothing to set, so a row without a usable key fails in either case.
bool Dataset::Private::writeUpdate()
{
    if (!checkWritable("güncellenemedi"))
        return false;
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < dataCount; ++i) {
        const Field& f = *fields[size_t(i)];
        if (f.m_inBaseTable && !f.m_identity && assigned[size_t(i)]) {
            sets << quoteColumn(columnName(f)) + QStringLiteral("=?");
            values << buffer[size_t(i)];
        }
    }
    QString where;
    QVariantList keyValues;
    if (!keyWhere(editPhys, &where, &keyValues, "güncellenemedi"))
        return false;
    if (sets.isEmpty())
        return true;
    // The key values go last because the marks of WHERE come after those of SET: two columns and
    // one key bind as set, set, key.
    values += keyValues;
    QSqlQuery* st = statement(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoteTable(), sets.join(QLatin1Char(',')), where));
    if (!st || !run(st, values))
        return false;
    // Must be read before finish; an inactive query gives -1, and a missing row would then go
    // unnoticed.
    const int affected = st->numRowsAffected();
    st->finish();
    if (affected == 0) {
        // MariaDB counts changed rows only: an unchanged row also gives 0.
        bool exists = false;
        // A local database counts matched rows, so 0 already means that the row is gone. For the
        // others the same WHERE is asked again to tell an unchanged row from a missing one.
        if (q->m_connection->kind() != Kind::Local) {
            QSqlQuery* probe = statement(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(quoteTable(), where));
            if (probe && run(probe, keyValues)) {
                exists = probe->next();
                probe->finish();
            }
        }
        if (!exists) {
            setError(QStringLiteral(
                "Güncellenecek kayıt veritabanında bulunamadı; başka bir kullanıcı silmiş olabilir."));
            return false;
        }
    }
    return true;
}

// Deletes by key and does not look at the number of rows, so a row that is already gone from the
// database counts as deleted.
bool Dataset::Private::writeDelete(int phys)
{
    if (!checkWritable("silinemedi"))
        return false;
    QString where;
    QVariantList values;
    if (!keyWhere(phys, &where, &values, "silinemedi"))
        return false;
    QSqlQuery* st = statement(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteTable(), where));
    if (!st || !run(st, values))
        return false;
    st->finish();
    return true;
}

// ---------------------------------------------------------------------------
// Dataset: post and remove

void Dataset::setInputError(const QObject* control, const QString& message)
{
    // Holds at most one message per control. An empty message removes the entry, and a repeated
    // error replaces the text but keeps its place.
    auto& errors = d->inputErrors;
    auto it = std::find_if(errors.begin(), errors.end(), [control](const auto& e) { return e.first == control; });
    if (message.isEmpty()) {
        if (it != errors.end())
            errors.erase(it);
    } else if (it != errors.end()) {
        it->second = message;
    } else {
        errors.emplace_back(control, message);
    }
}

// The oldest message still present, the same one that post reports; empty when there is none.
QString Dataset::inputError() const
{
    return d->inputErrors.empty() ? QString() : d->inputErrors.front().second;
}

// Saves the row being edited or inserted. On failure the buffer and the state are kept, so the
// user can correct the values and post again. The row keeps its place afterwards: post itself
// neither filters nor sorts again.
bool Dataset::post()
{
    m_lastError.clear();
    if (!isOpen()) {
        m_lastError = QStringLiteral("Veri kümesi açık değil.");
        return false;
    }
    if (!isEditing()) {
        m_lastError = QStringLiteral("Kaydedilecek değişiklik yok: veri kümesi düzenleme ya da ekleme kipinde değil.");
        return false;
    }
    // Stops a beforePost handler that calls post itself from starting a second write.
    if (d->posting) {
        m_lastError = QStringLiteral("Kayıt zaten kaydediliyor.");
        return false;
    }
    if (!d->inputErrors.empty()) {
        m_lastError = d->inputErrors.front().second;
        return false;
    }
    d->posting = true;
    const Private::Fired fired = d->fire(beforePost);
    d->posting = false;
    if (fired != Private::Fired::Ok)
        return false;
    if (!isEditing())
        return false;  // the handler cancelled the row
    // The checks run after beforePost, so the handler can still fill in required fields. Identity
    // fields are exempt because the database gives their value.
    for (int i = 0; i < d->dataCount; ++i) {
        const Field& f = *d->fields[size_t(i)];
        if (f.required && !f.m_identity && isNullish(d->buffer[size_t(i)])) {
            m_lastError = QStringLiteral("'%1' alanı boş bırakılamaz.")
                              .arg(f.displayLabel.isEmpty() ? f.m_name : f.displayLabel);
            return false;
        }
    }
    // A text longer than its column, told by the field's name before anything is written.
    for (int i = 0; i < d->dataCount; ++i) {
        const Field& f = *d->fields[size_t(i)];
        const int col = size_t(i) < d->tableCol.size() ? d->tableCol[size_t(i)] : -1;
        // Only values that will be written are measured; fields without a known table column have
        // no length to compare with.
        if (col < 0 || !f.m_inBaseTable || !d->assigned[size_t(i)])
            continue;
        const QString e = textLengthError(d->table.columns[col], d->buffer[size_t(i)],
                                          f.displayLabel.isEmpty() ? f.m_name : f.displayLabel);
        if (!e.isEmpty()) {
            m_lastError = e;
            return false;
        }
    }
    const bool inserting = m_state == DatasetState::Insert;
    if (!(inserting ? d->writeInsert() : d->writeUpdate()))
        return false;
    const int phys = d->editPhys;
    // Copies the whole buffer, including the number and the defaults that writeInsert added.
    for (int i = 0; i < d->stride; ++i)
        d->rows.setValue(phys, i, d->buffer[size_t(i)]);
    d->buffer.clear();
    d->assigned.clear();
    d->editPhys = -1;
    // The key fields may have changed, so the indexes of findByKey must be rebuilt.
    ++d->version;
    d->setState(DatasetState::Browse);
    d->calculate({nullptr, phys});
    d->emitRowChanged(d->cur);
    d->fire(afterPost);
    return true;
}

// Deletes the current row, or gives up a row that is still being inserted, which has nothing in
// the database to delete.
bool Dataset::remove()
{
    fetchAll();
    m_lastError.clear();
    if (!isOpen()) {
        m_lastError = QStringLiteral("Veri kümesi açık değil.");
        return false;
    }
    if (m_readOnlyDs) {
        m_lastError = QStringLiteral("Veri kümesi salt okunur; kayıt silinemez.");
        return false;
    }
    if (m_state == DatasetState::Insert) {
        cancel();
        return !isEditing();
    }
    if (d->cur < 0) {
        m_lastError = QStringLiteral("Silinecek kayıt yok.");
        return false;
    }
    // The edit is dropped first, since its changes are of no use for a row that goes away.
    if (m_state == DatasetState::Edit) {
        cancel();
        if (isEditing())
            return false;
    }
    if (d->fire(beforeDelete) != Private::Fired::Ok)
        return false;
    const int pos = d->cur;
    const int phys = d->visible[size_t(pos)];
    if (!d->writeDelete(phys))
        return false;
    // The row is only marked dead, so the physical numbers held in `visible` and in bookmarks stay
    // right.
    d->rows.kill(phys);
    d->visible.erase(d->visible.begin() + pos);
    ++d->version;
    // The cursor takes the row that moved up. Deleting position 4 of 5 rows leaves 4, so the
    // cursor goes to 3 and m_eof is set; deleting position 1 keeps the cursor at 1.
    d->cur = d->visible.empty() ? -1 : std::min(pos, int(d->visible.size()) - 1);
    m_eof = d->visible.empty() || pos >= int(d->visible.size());
    m_bof = d->visible.empty();
    if (!d->quiet())
        emit rowRemoved(pos);
    d->emitCurrent();
    d->fire(afterDelete);
    d->fire(afterScroll);
    return true;
}

}  // namespace vn::db
