/*
 * Turns raw row cells into typed field values and back, and builds the field list that gives each
 * cell its type and position. Reads go from a Field through currentRow() to valueIn(), which picks
 * the edit buffer, the row being calculated or a stored row, and computes lookup fields on the
 * spot. Writes go through setFieldValue(), which checks the state, converts the value, lets
 * onFieldChange veto it, recalculates and then tells the views. On an open, loadBaseTable() must
 * run before setupFields(), because the latter matches the result columns against the table data
 * loaded by the former. The list holds plain pointers to Field objects owned by defs or
 * dataFields, so it has to be emptied before those owners are.
 */
#include "platform/db/DatasetPrivate.h"
#include "platform/db/Log.h"

#include <QDate>
#include <QSqlField>
#include <QSqlRecord>
#include <QTime>

#include <cmath>
#include <unordered_map>

namespace vn::db {

namespace {

// Gives setupFields() its first guess at a field's type. A declared type of the base table column
// overrides it, and a type given to addDataField() overrides both.
DataType typeFromDriver(const QMetaType& mt)
{
    switch (mt.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
        return DataType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return DataType::Float;
    case QMetaType::Bool:
        return DataType::Boolean;
    case QMetaType::QString:
        return DataType::String;
    case QMetaType::QByteArray:
        return DataType::Blob;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
        return DataType::DateTime;
    default:
        return DataType::Unknown;
    }
}

// The type a declared column type stands for; Unknown when it says nothing.
DataType typeFromDeclared(const QString& declared)
{
    const QString d = declared.trimmed().toLower();
    if (d.isEmpty())
        return DataType::Unknown;
    // Most tests below compare prefixes, so their order decides the result: a more specific
    // spelling has to be tested before the general one that it begins with.
    auto starts = [&](const char* p) { return d.startsWith(QLatin1String(p)); };
    if (starts("datetime") || d == QLatin1String("date") || starts("timestamp") || d == QLatin1String("time")
        || starts("smalldatetime") || starts("datetime2"))
        return DataType::DateTime;
    // Must stay ahead of the integer test: "tinyint(1)" is a Boolean, while "tinyint(4)" falls
    // through to the "tinyint" prefix and becomes an Integer.
    if (d == QLatin1String("bit") || d == QLatin1String("bit(1)") || starts("bool") || d == QLatin1String("yesno")
        || starts("tinyint(1)") || d == QLatin1String("logical"))
        return DataType::Boolean;
    // Has to precede both the "long" prefix of the integer test, which would take "longtext" and
    // "longchar", and the "nvarchar" prefix of the string test, which would take "nvarchar(max)".
    if (d == QLatin1String("text") || d == QLatin1String("longtext") || d == QLatin1String("mediumtext")
        || d == QLatin1String("memo") || d == QLatin1String("ntext") || d == QLatin1String("longchar")
        || starts("nvarchar(max)") || starts("varchar(max)"))
        return DataType::Memo;
    if (starts("int") || starts("bigint") || starts("smallint") || starts("tinyint") || starts("mediumint")
        || d == QLatin1String("integer") || starts("counter") || starts("autoincrement") || starts("long")
        || starts("byte"))
        return DataType::Integer;
    if (starts("double") || starts("float") || starts("real") || starts("decimal") || starts("numeric")
        || starts("currency") || starts("money") || starts("smallmoney") || starts("single"))
        return DataType::Float;
    if (starts("varchar") || starts("char") || starts("nvarchar") || starts("nchar") || starts("character")
        || starts("tinytext") || starts("string"))
        return DataType::String;
    if (starts("blob") || starts("longblob") || starts("mediumblob") || starts("varbinary") || starts("binary")
        || starts("image") || starts("longbinary"))
        return DataType::Blob;
    return DataType::Unknown;
}

// Reads a single whole number between the first pair of brackets: "varchar(50)" gives 50.
// "decimal(18,2)" and "nvarchar(max)" do not convert to an int and give 0, which means that the
// size is unknown.
int sizeFromDeclared(const QString& declared)
{
    const int open = declared.indexOf(QLatin1Char('('));
    const int close = declared.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return 0;
    bool ok = false;
    const int n = declared.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Supplies the type word for the message that coerce() sets; types without a case of their own are
// reported as text.
QString typeName(DataType t)
{
    switch (t) {
    case DataType::Integer:
        return QStringLiteral("tamsayı");
    case DataType::Float:
        return QStringLiteral("sayı");
    case DataType::Boolean:
        return QStringLiteral("evet/hayır");
    case DataType::DateTime:
        return QStringLiteral("tarih");
    default:
        return QStringLiteral("metin");
    }
}

}  // namespace

namespace detail {

// Covers both an empty QVariant and a typed null, such as the null QDateTime that normalize()
// produces, so callers need not tell them apart.
bool isNullish(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// Brings a stored value into the form value() promises, in place, once.
const QVariant& normalize(QVariant& v, DataType t)
{
    // A null keeps whatever type it came with; converting it would turn a missing number into 0 or
    // a missing flag into false.
    if (isNullish(v))
        return v;
    const int id = v.typeId();
    switch (t) {
    case DataType::DateTime:
        if (id == QMetaType::QDateTime)
            return v;
        if (id == QMetaType::QString) {
            // Text that does not parse reads as a typed null. For a stored row valueIn() does not
            // write that null back, so the original text stays in the row.
            const QDateTime dt = parseStoredDateTime(v.toString());
            v = dt.isValid() ? QVariant(dt) : QVariant(QMetaType(QMetaType::QDateTime));
        } else if (id == QMetaType::QDate) {
            v = QDateTime(v.toDate(), QTime(0, 0));
        } else if (id == QMetaType::QTime) {
            // A time without a date is placed on 30 December 1899, day zero of OLE dates. coerce()
            // uses the same day, so a time that was read and one that was assigned compare equal.
            v = QDateTime(QDate(1899, 12, 30), v.toTime());
        }
        return v;
    case DataType::Boolean:
        if (id != QMetaType::Bool) {
            if (id == QMetaType::QString) {
                const QString s = v.toString().trimmed();
                // Empty text, "0" and "false" in any case are false and other text is true. This
                // is laxer than coerce(), which rejects text it does not recognise.
                v = !(s.isEmpty() || s == QLatin1String("0") || s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
            } else {
                v = v.toDouble() != 0;
            }
        }
        return v;
    // A number stays what it is when the field's type cannot hold it: the
    // type of a column without a declared one is only that of its first row.
    case DataType::Float:
        if (id != QMetaType::Double) {
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (ok)
                v = d;
        }
        return v;
    case DataType::Integer:
        if (id == QMetaType::Double) {
            const double d = v.toDouble();
            // Only whole numbers are converted: 3.0 becomes 3 but 3.5 stays a double. The limit
            // lies just under 2^63 (about 9.22e18), so the cast cannot overflow.
            if (d == std::trunc(d) && std::abs(d) < 9.2e18)
                v = qlonglong(d);
        } else if (id == QMetaType::QString) {
            bool ok = false;
            const qlonglong n = v.toString().trimmed().toLongLong(&ok);
            if (ok)
                v = n;
        }
        return v;
    default:
        return v;
    }
}

// A hash key for lookups: numbers of any type match each other.
QString keyPart(const QVariant& v)
{
    // The leading letter keeps kinds of values apart: the number 5 gives "n5" whether it is an
    // integer or a double, while the text "5" gives "s5". Null has a marker without such a letter,
    // so it cannot equal the key of an empty text, which is "s".
    if (isNullish(v))
        return QStringLiteral("\x01");
    const int id = v.typeId();
    // 17 significant digits are enough to tell any two different doubles apart.
    if (detail::isNumericMetaType(id))
        return QLatin1Char('n') + QString::number(v.toDouble(), 'g', 17);
    if (id == QMetaType::QDateTime)
        return QLatin1Char('d') + QString::number(v.toDateTime().toMSecsSinceEpoch());
    return QLatin1Char('s') + v.toString();
}

// Blanks around names and empty parts are dropped: "A; B;;" gives A and B. Order is kept, which
// matters because setLookupValue() pairs two such lists by position.
QStringList splitFieldList(const QString& s)
{
    QStringList out;
    for (const QString& p : s.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = p.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

}  // namespace detail

using detail::isNullish;
using detail::normalize;
using detail::splitFieldList;

// ---------------------------------------------------------------------------
// Values of rows

RowRef Dataset::Private::currentRow()
{
    // The state alone decides where a field reads from. While calculate() runs the state is
    // CalcFields, even in the middle of an edit, so the handler sees the row being calculated and
    // not the cursor's row.
    switch (q->m_state) {
    case DatasetState::Edit:
    case DatasetState::Insert:
        return {buffer.data(), -1};
    case DatasetState::CalcFields:
        return calcRow;
    case DatasetState::Browse:
        // cur counts visible rows, while RowRef wants the physical row, hence the step through
        // visible. With no current row the physical number is -1.
        return {nullptr, cur >= 0 ? visible[size_t(cur)] : -1};
    default:
        return {};
    }
}

QVariant Dataset::Private::valueIn(const RowRef& row, const Field& f)
{
    if (!row.valid() || f.m_index < 0)
        return {};
    // Lookup values are worked out on each read and not kept in the row, so they follow changes in
    // the key fields and in the lookup dataset.
    if (f.m_kind == FieldKind::Lookup)
        return lookupValue(f, row);
    if (row.buffer)
        return normalize(row.buffer[f.m_index], f.m_type);
    // Works on a copy, so the stored cell is touched only when the conversion changed the type and
    // left a value. A plain read can therefore write to rows, but later reads of that cell find it
    // already converted.
    QVariant v = rows.value(row.phys, f.m_index);
    const int stored = v.typeId();
    if (!isNullish(normalize(v, f.m_type)) && v.typeId() != stored)
        rows.setValue(row.phys, f.m_index, v);  // converted once, e.g. a date read as text
    return v;
}

// Writes the cell as given: conversion, state checks and signals are the caller's job. A reference
// to neither a buffer nor a stored row is ignored.
void Dataset::Private::setIn(const RowRef& row, int index, const QVariant& v)
{
    if (row.buffer)
        row.buffer[index] = v;
    else if (row.phys >= 0)
        rows.setValue(row.phys, index, v);
}

// Builds a text key from this row's key fields and asks the lookup dataset for the row with that
// key. The other dataset's cursor does not move, and anything missing on the way gives an invalid
// value instead of an error.
QVariant Dataset::Private::lookupValue(const Field& f, const RowRef& row)
{
    Dataset* src = f.lookupDataset;
    if (!src || !src->isOpen())
        return {};
    const QStringList keys = splitFieldList(f.keyFields);
    QString key;
    for (int i = 0; i < keys.size(); ++i) {
        const int idx = indexOf(keys[i]);
        // A lookup field may not serve as a key here. Otherwise a field naming itself in keyFields
        // would make valueIn() and this method call each other without end.
        if (idx < 0 || fields[size_t(idx)]->m_kind == FieldKind::Lookup)
            return {};
        // The separator keeps multi-part keys distinct. Without it the texts "a" and "sb" would
        // give "sassb", and so would "as" and "b".
        if (i)
            key += QChar(0x1f);
        key += detail::keyPart(valueIn(row, *fields[size_t(idx)]));
    }
    // The result is a physical row number and goes straight into a RowRef, unlike the visible
    // position that findRow() returns in setLookupValue().
    const int phys = src->d->findByKey(f.lookupKeyFields, key);
    if (phys < 0)
        return {};
    Field* rf = src->findField(f.lookupResultField);
    if (!rf)
        return {};
    return src->d->valueIn({nullptr, phys}, *rf);
}

// Runs onCalcFields for one row (stored or the edit buffer).
void Dataset::Private::calculate(const RowRef& row)
{
    // Switches the dataset into CalcFields for the length of the handler, which redirects its
    // reads and writes to this row. No stateChanged is emitted for the switch.
    if (!hasCalc || !q->onCalcFields || !row.valid())
        return;
    // Cleared first, so that a field the handler skips for this row ends up null instead of
    // keeping the result of an earlier run.
    for (Field* f : fields)
        if (f->m_kind == FieldKind::Calculated)
            setIn(row, f->m_index, QVariant());
    // Saved in locals and put back afterwards, so calculating in the middle of an edit returns to
    // Edit or Insert. Restoring the error text also means that a failed conversion inside the
    // handler leaves no trace in lastError().
    const RowRef savedRow = calcRow;
    const DatasetState savedState = q->m_state;
    const QString savedError = q->m_lastError;
    calcRow = row;
    q->m_state = DatasetState::CalcFields;
    fire(q->onCalcFields);
    q->m_state = savedState;
    calcRow = savedRow;
    q->m_lastError = savedError;
}

void Dataset::Private::calculateAll()
{
    if (!hasCalc || !q->onCalcFields)
        return;
    // Walks the physical rows and not the visible ones, so rows hidden by a filter get their
    // calculated values too; removed rows are skipped.
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.alive(r))
            calculate({nullptr, r});
}

// Converts an assigned value to the field's type; false when it cannot.
bool Dataset::Private::coerce(const Field& f, const QVariant& v, QVariant* out)
{
    // Null suits every type and is stored as an invalid QVariant. The result in *out counts only
    // when true is returned, since a failed conversion may have written to it as well.
    if (isNullish(v)) {
        *out = QVariant();
        return true;
    }
    const int id = v.typeId();
    bool ok = true;
    switch (f.m_type) {
    case DataType::Integer:
        if (id == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            // Empty text from a control means no value for numbers and dates; for a Boolean it
            // means false, and text fields keep it as an empty string.
            if (s.isEmpty()) {
                *out = QVariant();
                return true;
            }
            *out = s.toLongLong(&ok);
            // Second try for text with a fraction, with a comma allowed as the decimal sign:
            // "12,6" becomes 12.6 and is rounded to 13. Halves go away from zero, so "2,5" gives 3
            // and "-2,5" gives -3.
            if (!ok) {
                QString t = s;
                const double d = t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
                if (ok)
                    *out = qlonglong(std::llround(d));
            }
        } else if (id == QMetaType::Double || id == QMetaType::Float) {
            *out = qlonglong(std::llround(v.toDouble()));
        } else if (detail::isNumericMetaType(id)) {
            *out = v.toLongLong();
        } else {
            ok = false;
        }
        break;
    case DataType::Float:
        if (id == QMetaType::QString) {
            QString s = v.toString().trimmed();
            if (s.isEmpty()) {
                *out = QVariant();
                return true;
            }
            // The text is tried as it stands first, and only on failure are commas replaced: "1,5"
            // becomes 1.5. "1.234,5" turns into "1.234.5", which still does not parse and is
            // refused.
            double d = s.toDouble(&ok);
            if (!ok)
                d = s.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            *out = d;
        } else if (detail::isNumericMetaType(id)) {
            *out = v.toDouble();
        } else {
            ok = false;
        }
        break;
    case DataType::Boolean:
        if (id == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1"))
                *out = true;
            else if (s.isEmpty() || s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0
                     || s == QLatin1String("0"))
                *out = false;
            else
                ok = false;
        } else if (detail::isNumericMetaType(id)) {
            *out = v.toDouble() != 0;
        } else {
            ok = false;
        }
        break;
    case DataType::DateTime:
        if (id == QMetaType::QDateTime) {
            *out = v;
        } else if (id == QMetaType::QDate) {
            *out = QDateTime(v.toDate(), QTime(0, 0));
        } else if (id == QMetaType::QTime) {
            *out = QDateTime(QDate(1899, 12, 30), v.toTime());
        } else if (id == QMetaType::QString) {
            if (v.toString().trimmed().isEmpty()) {
                *out = QVariant();
                return true;
            }
            // Assigned text goes through parseFilterDate(), as in asDateTime(); text read from the
            // database goes through parseStoredDateTime() in normalize().
            const QDateTime dt = detail::parseFilterDate(v.toString());
            ok = dt.isValid();
            *out = dt;
        } else {
            ok = false;
        }
        break;
    case DataType::String:
    case DataType::Memo:
        // A date put into a text field is written year first, with its time even at midnight,
        // unlike the day-first form that asString() shows.
        if (id == QMetaType::QDateTime)
            *out = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        else
            *out = v.toString();
        break;
    default:
        *out = v;
        break;
    }
    // This one place reports each refused value, naming the field, the value and the expected
    // type, so callers just return false.
    if (!ok)
        setError(QStringLiteral("'%1' alanına verilen değer (%2) %3 değil.")
                     .arg(f.m_name, v.toString(), typeName(f.m_type)));
    return ok;
}

bool Dataset::Private::setFieldValue(Field& f, const QVariant& v)
{
    if (f.m_index < 0) {
        setError(QStringLiteral("'%1' adında bir alan yok.").arg(f.m_name));
        return false;
    }
    // Inside onCalcFields only calculated fields accept a value. It goes straight into the row,
    // without onFieldChange, recalculation or a signal; running calculate() again from here would
    // call the handler from within itself.
    if (q->m_state == DatasetState::CalcFields) {
        if (f.m_kind != FieldKind::Calculated || !calcRow.valid())
            return false;
        QVariant c;
        if (!coerce(f, v, &c))
            return false;
        setIn(calcRow, f.m_index, c);
        return true;
    }
    if (!editing()) {
        setError(QStringLiteral("'%1' alanı değiştirilemez: kayıt düzenleme ya da ekleme kipinde değil.")
                     .arg(f.m_name));
        return false;
    }
    if (f.m_kind == FieldKind::Lookup)
        return setLookupValue(f, v);
    // Identity is the only read-only reason refused here. Other read-only fields, such as joined
    // columns, can still take a value in the edit buffer.
    if (f.m_identity) {
        setError(QStringLiteral("'%1' alanı otomatik numaralıdır, değiştirilemez.").arg(f.m_name));
        return false;
    }
    QVariant c;
    if (!coerce(f, v, &c))
        return false;
    QVariant& slot = buffer[size_t(f.m_index)];
    const QVariant old = slot;
    // The flag records that a field was set during this edit, which the value alone cannot show
    // when null is assigned to a field that was already null. A veto has to restore both.
    const bool wasAssigned = assigned[size_t(f.m_index)];
    slot = c;
    assigned[size_t(f.m_index)] = 1;
    // Runs after the new value is in the buffer, so the handler reads it through the field. Abort
    // undoes the write silently and other exceptions undo it with a message; fields the handler
    // set itself are not rolled back.
    if (q->onFieldChange) {
        try {
            q->onFieldChange(f);
        } catch (const Abort&) {
            // Indexes the buffer again instead of using slot, because the handler is free to do
            // things that reallocate the buffer and leave the reference dangling.
            buffer[size_t(f.m_index)] = old;
            assigned[size_t(f.m_index)] = wasAssigned;
            return false;
        } catch (const std::exception& e) {
            buffer[size_t(f.m_index)] = old;
            assigned[size_t(f.m_index)] = wasAssigned;
            setError(QStringLiteral("İşlem sırasında hata oluştu: %1").arg(QString::fromUtf8(e.what())));
            return false;
        }
    }
    // Skipped for a calculated field, because calculate() starts by clearing those and would wipe
    // out the value just assigned.
    if (f.m_kind != FieldKind::Calculated)
        calculate({buffer.data(), -1});
    // Comes after the recalculation, so that views repaint the changed field and those derived
    // from it together.
    emitRowChanged(cur);
    return true;
}

// The reverse of lookupValue(): finds the source row by its result field and copies its keys here.
// With keyFields "CityId", lookupKeyFields "Id" and a source row of Id 6 named "Ankara", assigning
// "Ankara" sets CityId to 6.
bool Dataset::Private::setLookupValue(Field& f, const QVariant& v)
{
    const QStringList keys = splitFieldList(f.keyFields);
    const QStringList lkeys = splitFieldList(f.lookupKeyFields);
    // The two lists are paired by position, so they must be of equal length.
    if (keys.isEmpty() || keys.size() != lkeys.size()) {
        setError(QStringLiteral("'%1' arama alanının anahtarları tanımlı değil.").arg(f.m_name));
        return false;
    }
    Dataset* src = f.lookupDataset;
    QVariantList values;
    // Null clears the key fields, which needs no source row, so it works even while the lookup
    // dataset is closed.
    if (isNullish(v)) {
        for (int i = 0; i < keys.size(); ++i)
            values << QVariant();
    } else {
        if (!src || !src->isOpen() || !src->findField(f.lookupResultField)) {
            setError(QStringLiteral("'%1' arama alanının kaynağı açık değil.").arg(f.m_name));
            return false;
        }
        const int row = src->d->findRow({src->findField(f.lookupResultField)}, {v}, {});
        if (row < 0) {
            setError(QStringLiteral("'%1' için '%2' bulunamadı.").arg(f.m_name, v.toString()));
            return false;
        }
        for (const QString& lk : lkeys) {
            Field* kf = src->findField(lk);
            // findRow() answers with a visible position, which visible turns into the physical row
            // that valueIn() needs. A key column that the source lacks contributes a null.
            values << (kf ? src->d->valueIn({nullptr, src->d->visible[size_t(row)]}, *kf) : QVariant());
        }
    }
    // Every key value was collected before the first write, so an onFieldChange handler that moves
    // or refilters the source cannot mix keys of two rows. Each write passes through
    // setFieldValue() and so gets its conversion, veto and signal.
    for (int i = 0; i < keys.size(); ++i) {
        Field* kf = q->findField(keys[i]);
        if (!kf || !setFieldValue(*kf, values[i]))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The field list

bool Dataset::Private::persistentData() const
{
    // One declared data field is enough to switch the whole dataset to declared columns only.
    for (const auto& def : defs)
        if (def->m_kind == FieldKind::Data)
            return true;
    return false;
}

// The field list of a closed dataset: declared data fields (or those of
// the last open), then calculated and lookup fields.
void Dataset::Private::rebuildClosedFieldList()
{
    // Emptied before dataFields is, since it may point at the objects destroyed there.
    fields.clear();
    nameIndex.clear();
    const bool persistent = persistentData();
    if (persistent) {
        dataFields.clear();
        for (auto& def : defs)
            if (def->m_kind == FieldKind::Data)
                fields.push_back(def.get());
    } else {
        for (auto& f : dataFields)
            fields.push_back(f.get());
    }
    // Data fields occupy the indexes from 0 up to dataCount, with calculated and lookup fields
    // after them. Other code tells the two groups apart by this boundary, so the order of the
    // loops matters.
    dataCount = int(fields.size());
    for (auto& def : defs)
        if (def->m_kind != FieldKind::Data)
            fields.push_back(def.get());
    for (int i = 0; i < int(fields.size()); ++i) {
        fields[size_t(i)]->m_index = i;
        fields[size_t(i)]->m_dataset = q;
        nameIndex.insert(fields[size_t(i)]->m_name.toLower(), i);
    }
    stride = int(fields.size());
}

// The base table's columns, read before the query runs so that no
// metadata query interleaves with reading the rows.
void Dataset::Private::loadBaseTable()
{
    baseRef = detail::findBaseTable(q->m_sql);
    const QString baseName = baseOverride.isEmpty() ? baseRef.table : baseOverride;
    // Reset first, so that without a connection or a known table nothing remains from an earlier
    // open. setupFields() then marks every field read-only and leaves the key lists empty.
    hasTable = false;
    table = TableInfo();
    if (!baseName.isEmpty() && q->m_connection) {
        if (const TableInfo* ti = q->m_connection->tableInfo(baseName)) {
            // Copied, so later work does not depend on how long the connection keeps its own
            // record.
            table = *ti;
            hasTable = true;
        }
    }
}

// Builds the field list of an open from the result's columns; false when
// a declared data field is missing from them.
bool Dataset::Private::setupFields(const QSqlRecord& rec)
{
    const bool persistent = persistentData();
    // Fields of the previous open are set aside by name and reused below. A reopened query thus
    // keeps the same Field objects, with their labels and formats, and pointers held by controls
    // stay valid; those not claimed again are destroyed on return.
    std::unordered_map<QString, std::unique_ptr<Field>> old;
    for (auto& f : dataFields)
        old[f->m_name.toLower()] = std::move(f);
    dataFields.clear();
    fields.clear();
    nameIndex.clear();
    sourceCol.clear();

    const QString baseName = baseOverride.isEmpty() ? baseRef.table : baseOverride;
    // The alias belongs to the table found in the SQL text, so it says nothing about a base table
    // set by hand.
    const QString alias = baseOverride.isEmpty() ? baseRef.alias : QString();
    // If even one column carries a table name, the names are taken as reported and have to match
    // the base table; if none does, matching falls back to column names alone.
    bool driverNamesTables = false;
    for (int i = 0; i < rec.count(); ++i)
        if (!rec.field(i).tableName().isEmpty())
            driverNamesTables = true;
    auto sameName = [](const QString& a, const QString& b) {
        return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
    };

    // Which column feeds which data field.
    if (persistent) {
        for (auto& def : defs) {
            if (def->m_kind != FieldKind::Data)
                continue;
            // sourceCol maps a field to its result column. Declaring B then A over SELECT A, B, C
            // gives {1, 0}, and C is not read.
            int col = -1;
            for (int i = 0; i < rec.count() && col < 0; ++i)
                if (sameName(rec.fieldName(i), def->m_name))
                    col = i;
            if (col < 0) {
                setError(QStringLiteral("'%1' alanı sorgunun sonucunda yok.").arg(def->m_name));
                // Puts back a consistent closed list, because the loop may have added some fields
                // already.
                rebuildClosedFieldList();
                return false;
            }
            fields.push_back(def.get());
            sourceCol.push_back(col);
        }
    } else {
        for (int i = 0; i < rec.count(); ++i) {
            QString name = rec.fieldName(i);
            // Repeated column names get a number: three columns called Id become Id, Id_1 and
            // Id_2. The loop also steps over a suffixed name that an earlier column already uses.
            if (nameIndex.contains(name.toLower())) {
                int k = 1;
                while (nameIndex.contains(QStringLiteral("%1_%2").arg(name).arg(k).toLower()))
                    ++k;
                name = QStringLiteral("%1_%2").arg(name).arg(k);
            }
            std::unique_ptr<Field> f;
            if (auto it = old.find(name.toLower()); it != old.end())
                f = std::move(it->second);
            if (!f)
                f = std::make_unique<Field>();
            f->m_name = name;
            nameIndex.insert(name.toLower(), i);
            fields.push_back(f.get());
            dataFields.push_back(std::move(f));
            sourceCol.push_back(i);
        }
    }

    // Each base table column can belong to one field only. When a query returns Id twice and the
    // driver gives no table names, the first becomes the base column and the second stays
    // read-only.
    QSet<int> claimed;
    const QString identityName = table.identityColumn();
    identityField = -1;
    tableCol.assign(fields.size(), -1);
    for (int i = 0; i < int(fields.size()); ++i) {
        Field* f = fields[size_t(i)];
        const QSqlField sf = rec.field(sourceCol[size_t(i)]);
        f->m_dataset = q;
        f->m_index = i;
        f->m_kind = FieldKind::Data;
        f->m_type = typeFromDriver(sf.metaType());
        f->m_size = f->m_type == DataType::String && sf.length() > 0 ? sf.length() : 0;
        f->m_identity = false;
        f->m_inBaseTable = false;
        if (hasTable) {
            // Uses the name in the result, not the field's name, which may have received a suffix
            // above.
            const int col = table.indexOf(sf.name());
            const QString tn = sf.tableName();
            const bool tableOk = !driverNamesTables
                || sameName(tn, baseName) || sameName(tn, alias) || sameName(tn, table.name);
            if (col >= 0 && tableOk && !claimed.contains(col)) {
                claimed.insert(col);
                const ColumnInfo& ci = table.columns[col];
                f->m_inBaseTable = true;
                tableCol[size_t(i)] = col;
                const DataType declared = typeFromDeclared(ci.declaredType);
                if (declared != DataType::Unknown)
                    f->m_type = declared;
                const int sz = sizeFromDeclared(ci.declaredType);
                if (f->m_type == DataType::String && sz > 0)
                    f->m_size = sz;
                if (ci.identity || (!identityName.isEmpty() && sameName(ci.name, identityName))) {
                    f->m_identity = true;
                    identityField = i;
                }
            }
        }
        // Applied last, so the declaration wins over driver and table. Unknown and a size of 0
        // mean no preference and leave the values found so far.
        if (auto it = declaredTypes.constFind(f); it != declaredTypes.constEnd()) {
            if (it->first != DataType::Unknown)
                f->m_type = it->first;
            if (it->second > 0)
                f->m_size = it->second;
        }
        f->m_readOnly = f->m_identity || !f->m_inBaseTable;
        nameIndex.insert(f->m_name.toLower(), i);
    }
    dataCount = int(fields.size());
    hasCalc = false;
    for (auto& def : defs) {
        if (def->m_kind == FieldKind::Data)
            continue;
        if (nameIndex.contains(def->m_name.toLower())) {
            qCWarning(lcDb) << "field" << def->m_name << "of" << q->name()
                                 << "is also a column of the query; the column wins";
            // Index -1 takes the field out of use for this open: reads give an invalid value and
            // writes are refused.
            def->m_index = -1;
            continue;
        }
        def->m_dataset = q;
        def->m_index = int(fields.size());
        def->m_readOnly = true;
        def->m_inBaseTable = false;
        def->m_identity = false;
        // Lookup fields do not count, as they need no handler; a dataset with lookups alone skips
        // calculate() altogether.
        hasCalc = hasCalc || def->m_kind == FieldKind::Calculated;
        nameIndex.insert(def->m_name.toLower(), def->m_index);
        fields.push_back(def.get());
    }
    // Includes the calculated fields because their values are kept in the row at their own index.
    stride = int(fields.size());

    // Keys for UPDATE and DELETE: the identity, else the primary key.
    keyFieldIdx.clear();
    keyColumns.clear();
    if (hasTable) {
        if (identityField >= 0) {
            keyFieldIdx << identityField;
            keyColumns << table.columns[table.indexOf(fields[size_t(identityField)]->m_name)].name;
        } else {
            for (const ColumnInfo& ci : table.columns) {
                if (!ci.primaryKey)
                    continue;
                const int idx = indexOf(ci.name);
                // Part of a composite key could match several rows, so one absent column discards
                // the whole key. With a key of A and B and a query returning only A, no key fields
                // remain and keyColumns holds just "?missing:B". The dataCount check rejects a
                // calculated or lookup field of the same name.
                if (idx < 0 || idx >= dataCount || !fields[size_t(idx)]->m_inBaseTable) {
                    keyFieldIdx.clear();
                    keyColumns.clear();
                    keyColumns << QStringLiteral("?missing:") + ci.name;
                    break;
                }
                keyFieldIdx << idx;
                keyColumns << ci.name;
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Field

QVariant Field::value() const
{
    if (!m_dataset || m_index < 0)
        return {};
    Dataset::Private* d = m_dataset->d.get();
    return d->valueIn(d->currentRow(), *this);
}

bool Field::isNull() const
{
    return isNullish(value());
}

qint64 Field::asLargeInt() const
{
    const QVariant v = value();
    if (isNullish(v))
        return 0;
    // Rounds instead of cutting off: 2.7 gives 3 and -2.5 gives -3.
    if (v.typeId() == QMetaType::Double)
        return qint64(std::llround(v.toDouble()));
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        // Whole-number text is tried first because a detour through double would lose digits above
        // 2^53. Text that is no number at all ends up as 0.
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
        return qint64(std::llround(v.toString().trimmed().toDouble()));
    }
    return v.toLongLong();
}

int Field::asInteger() const
{
    // Narrows to int, so values beyond its range need asLargeInt().
    return int(asLargeInt());
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (isNullish(v))
        return 0;
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        bool ok = false;
        const double d = s.toDouble(&ok);
        // Accepts a decimal comma in the same way as coerce(); text that still does not parse
        // gives 0.
        return ok ? d : s.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    return v.toDouble();
}

QString Field::asString() const
{
    const QVariant v = value();
    if (isNullish(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // The time is left out at exactly midnight: 5 March 2021 00:00 shows as "05.03.2021", and
        // one second later as "05.03.2021 00:00:01".
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                        : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
        // 15 significant digits hide binary rounding noise, so the sum of 0.1 and 0.2 shows as
        // 0.3.
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    if (isNullish(v))
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        // Same rule as normalize(), for fields of other types whose value is still text.
        return !(s.isEmpty() || s == QLatin1String("0") || s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
    }
    return v.toBool();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (isNullish(v))
        return {};
    // Numbers and other types are not read as dates and give an invalid QDateTime.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QString)
        return detail::parseFilterDate(v.toString());
    return {};
}

QVariant Field::oldValue() const
{
    if (!m_dataset || m_index < 0)
        return {};
    Dataset::Private* d = m_dataset->d.get();
    switch (m_dataset->state()) {
    case DatasetState::Insert:
        return {};
    case DatasetState::Edit:
        // Edits go to the buffer, so the stored row still holds the earlier values. For a lookup
        // field this resolves the old key values, giving the old lookup result.
        return d->valueIn({nullptr, d->editPhys}, *this);
    default:
        return value();
    }
}

bool Field::setValue(const QVariant& v)
{
    if (!m_dataset)
        return false;
    return m_dataset->d->setFieldValue(*this, v);
}

// ---------------------------------------------------------------------------
// Dataset: fields

Field& Dataset::addDataField(const QString& name, DataType type, int size)
{
    // Reuses the find-or-create step, then changes the kind. The order is fixed: that call removes
    // any declaredTypes entry, so the new one must be inserted after it, and the list is rebuilt
    // again because the field now belongs among the data fields.
    Field& f = addCalculatedField(name, type, size);
    f.m_kind = FieldKind::Data;
    d->declaredTypes.insert(&f, qMakePair(type, size));
    if (!isOpen())
        d->rebuildClosedFieldList();
    return f;
}

// Declaring a name again, in any letter case, reconfigures the same Field object, so its display
// settings survive. Each Field has its own allocation, so returned references stay valid as more
// are declared.
Field& Dataset::addCalculatedField(const QString& name, DataType type, int size)
{
    Field* f = nullptr;
    for (auto& def : d->defs)
        if (def->m_name.compare(name, Qt::CaseInsensitive) == 0)
            f = def.get();
    if (!f) {
        d->defs.push_back(std::make_unique<Field>());
        f = d->defs.back().get();
        f->m_dataset = this;
        f->m_name = name;
    }
    f->m_kind = FieldKind::Calculated;
    f->m_type = type;
    f->m_size = size;
    f->m_readOnly = true;
    // Drops the preference left from an earlier declaration of this name as a data field.
    d->declaredTypes.remove(f);
    if (!isOpen())
        d->rebuildClosedFieldList();
    return *f;
}

Field& Dataset::addLookupField(const QString& name, DataType type, const QString& keyFields, Dataset* lookupDataset,
                               const QString& lookupKeyFields, const QString& lookupResultField)
{
    // The lookup dataset is kept as a plain pointer that lookupValue() follows on each read, so it
    // must outlive its use here. The second rebuild follows the change of kind.
    Field& f = addCalculatedField(name, type);
    f.m_kind = FieldKind::Lookup;
    f.keyFields = keyFields;
    f.lookupDataset = lookupDataset;
    f.lookupKeyFields = lookupKeyFields;
    f.lookupResultField = lookupResultField;
    if (!isOpen())
        d->rebuildClosedFieldList();
    return f;
}

void Dataset::clearFieldDefs()
{
    // Closing comes first because a beforeClose handler may refuse it; the definitions then stay,
    // as the open rows still depend on them.
    if (isOpen())
        close();
    if (isOpen())
        return;  // beforeClose refused
    // Has to be asked before defs is emptied, after which the answer would be false in every case.
    const bool wasPersistent = d->persistentData();
    // Holds pointers into defs, so it goes before the objects it points at.
    d->fields.clear();
    d->defs.clear();
    d->declaredTypes.clear();
    if (wasPersistent)
        d->dataFields.clear();
    d->rebuildClosedFieldList();
    d->hasCalc = false;
}

int Dataset::fieldCount() const
{
    return int(d->fields.size());
}

Field& Dataset::field(int index)
{
    if (index < 0 || index >= int(d->fields.size())) {
        qCWarning(lcDb) << "no field number" << index << "in" << name();
        d->nullField = Field();
        d->nullField.m_dataset = this;
        d->nullField.m_name = QString::number(index);
        return d->nullField;
    }
    return *d->fields[size_t(index)];
}

const Field& Dataset::field(int index) const
{
    return const_cast<Dataset*>(this)->field(index);
}

Field& Dataset::field(const QString& fieldName)
{
    const int idx = d->indexOf(fieldName);
    if (idx >= 0)
        return *d->fields[size_t(idx)];
    qCWarning(lcDb) << "no field" << fieldName << "in" << name();
    d->nullField = Field();
    d->nullField.m_dataset = this;
    d->nullField.m_name = fieldName;
    return d->nullField;
}

Field* Dataset::findField(const QString& fieldName)
{
    const int idx = d->indexOf(fieldName);
    // Reports a missing name by a null pointer and without a warning, for callers to whom absence
    // is a normal answer.
    return idx >= 0 ? d->fields[size_t(idx)] : nullptr;
}

QStringList Dataset::fieldNames() const
{
    QStringList out;
    for (const Field* f : d->fields)
        out << f->m_name;
    return out;
}

bool Dataset::setReadValues(int row, const QList<int>& fieldIndexes, const QVariantList& values)
{
    if (row < 0 || row >= int(d->visible.size()) || fieldIndexes.size() != values.size())
        return false;
    // Checks every index before the first write, so a refused call leaves the row as it was. The
    // limit is dataCount, which shuts out calculated and lookup fields.
    for (int i : fieldIndexes)
        if (i < 0 || i >= d->dataCount)
            return false;
    const int phys = d->visible[size_t(row)];
    // A row being edited exists twice, and both copies need the values: the buffer is what fields
    // show now, the stored row is what oldValue() reads. The assigned flags stay as they are, so
    // this does not count as a user's change.
    const bool buffer = isEditing() && row == d->cur && !d->buffer.empty();
    for (qsizetype k = 0; k < fieldIndexes.size(); ++k) {
        const Field& f = *d->fields[size_t(fieldIndexes[k])];
        QVariant v = values[k];
        normalize(v, f.m_type);
        d->rows.setValue(phys, f.m_index, v);
        if (buffer)
            d->buffer[size_t(f.m_index)] = v;
    }
    // The new values may feed calculated fields, so these are refreshed before views are told to
    // repaint.
    if (d->hasCalc && onCalcFields)
        d->calculate({nullptr, phys});
    ++d->version;
    d->emitRowChanged(row);
    return true;
}

QVariant Dataset::value(const QString& fieldName) const
{
    const int idx = d->indexOf(fieldName);
    if (idx < 0) {
        // Returns without touching nullField, so a reference obtained earlier from field() is not
        // overwritten by a miss here.
        qCWarning(lcDb) << "no field" << fieldName << "in" << name();
        return {};
    }
    return d->valueIn(d->currentRow(), *d->fields[size_t(idx)]);
}

}  // namespace vn::db
