/*
 * Keeps the list of visible rows of a dataset and moves the cursor over it. `visible` holds
 * physical row numbers in display order, and `cur` is a position in that list, -1 when there is no
 * row. A filter or sort change goes through reapplyView, which rebuilds the list and places the
 * cursor. Navigation, locate and gotoBookmark change `cur` through moveTo, which has a pending
 * edit settled before it leaves the row. Rows may still be loading, so methods that need the whole
 * set call fetchAll first.
 */
#include "platform/db/DatasetPrivate.h"

#include <algorithm>

namespace vn::db {

using detail::isNullish;
using detail::keyPart;
using detail::splitFieldList;

// ---------------------------------------------------------------------------
// Finding rows

bool Dataset::Private::resolveName(const QString& name, int* index, DataType* type)
{
    // The outputs are written only when the field exists. Both rebuildVisible and setFilter hand
    // this to the filter as its name lookup.
    const int idx = indexOf(name);
    if (idx < 0)
        return false;
    *index = idx;
    *type = fields[size_t(idx)]->m_type;
    return true;
}

// First visible row whose key fields give `key`; -1 when none. The index
// is rebuilt after every change of the rows.
int Dataset::Private::findByKey(const QString& keyFields, const QString& key)
{
    const QString id = keyFields.toLower();
    KeyIndex& ix = keyIndexes[id];
    // The index is built on first use and again once `version` has moved on, so code that changes
    // rows must raise `version` or old keys stay in use.
    if (ix.version != version) {
        ix.rows.clear();
        ix.version = version;
        QList<Field*> kf;
        for (const QString& n : splitFieldList(keyFields)) {
            const int idx = indexOf(n);
            // The index is already empty and marked current here, so later calls with the same
            // missing field also end in -1.
            if (idx < 0)
                return -1;
            kf << fields[size_t(idx)];
        }
        ix.rows.reserve(qsizetype(visible.size()));
        for (int phys : visible) {
            const RowRef row{nullptr, phys};
            QString k;
            for (int i = 0; i < kf.size(); ++i) {
                // The separator keeps the border between parts: without it the keys 1 and 23 would
                // read the same as 12 and 3. The caller's `key` must be joined the same way.
                if (i)
                    k += QChar(0x1f);
                k += keyPart(valueIn(row, *kf[i]));
            }
            // With duplicate keys the row that comes first in display order wins.
            if (!ix.rows.contains(k))
                ix.rows.insert(k, phys);
        }
    }
    return ix.rows.value(key, -1);
}

// Visible index of the first row matching; -1 when none.
int Dataset::Private::findRow(const QList<Field*>& keyFields, const QVariantList& values, LocateOptions options)
{
    if (keyFields.isEmpty() || keyFields.size() != values.size())
        return -1;
    // Each search value is converted once, before the scan, so that the row loop only compares.
    struct Target {
        Field* f;
        QVariant v;
        bool null;
        bool text;
        QString s;
    };
    QList<Target> targets;
    for (int i = 0; i < keyFields.size(); ++i) {
        Field* f = keyFields[i];
        Target t{f, {}, isNullish(values[i]), false, {}};
        if (!t.null) {
            const DataType ty = f->m_type;
            t.text = ty == DataType::String || ty == DataType::Memo || ty == DataType::Unknown;
            if (t.text) {
                t.s = values[i].toString();
                if (options & LocateCaseInsensitive)
                    t.s = detail::foldTurkish(t.s);
            } else {
                // A value that cannot be converted to the field's type matches no row. That is a
                // plain "not found", so the error text left by coerce is taken back.
                const QString saved = q->m_lastError;
                if (!coerce(*f, values[i], &t.v)) {
                    q->m_lastError = saved;
                    return -1;
                }
                // The conversion itself may give a null, which then matches only null fields.
                t.null = isNullish(t.v);
            }
        }
        targets << t;
    }
    for (int r = 0; r < int(visible.size()); ++r) {
        const RowRef row{nullptr, visible[size_t(r)]};
        bool all = true;
        for (const Target& t : targets) {
            const QVariant v = valueIn(row, *t.f);
            if (t.null) {
                all = isNullish(v);
            } else if (isNullish(v)) {
                all = false;
            } else if (t.text) {
                // Fifteen digits hide binary rounding: a stored 0.1 + 0.2 becomes "0.3" and equals
                // the text "0.3".
                QString s = v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15) : v.toString();
                if (options & LocateCaseInsensitive)
                    s = detail::foldTurkish(s);
                // A partial key needs only the beginning, so "an" finds "ankara". Fields compared
                // as dates, booleans or numbers ignore this option.
                all = (options & LocatePartialKey) ? s.startsWith(t.s) : s == t.s;
            } else if (t.f->m_type == DataType::DateTime) {
                all = v.toDateTime() == t.v.toDateTime();
            } else if (t.f->m_type == DataType::Boolean) {
                all = v.toBool() == t.v.toBool();
            } else {
                all = v.toDouble() == t.v.toDouble();
            }
            if (!all)
                break;
        }
        if (all)
            return r;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Filter and sort

// Rebuilds the visible rows from the stored ones. False (with lastError)
// when the filter or the sort names a missing field; that part is then
// not applied.
bool Dataset::Private::rebuildVisible()
{
    bool ok = true;
    visible.clear();
    visible.reserve(size_t(rows.rowCount()));
    detail::Filter* flt = nullptr;
    if (q->m_filtered && filter && !filter->isEmpty()) {
        // The filter is resolved again on each rebuild, because its text may have been set while
        // the dataset was closed and no fields could be checked.
        QString err;
        if (filter->resolve([this](const QString& n, int* i, DataType* t) { return resolveName(n, i, t); }, &err))
            flt = filter.get();
        else {
            setError(err);
            ok = false;
        }
    }
    if (flt) {
        RowRef row;
        // The callback reads `row` by reference; the loop below only changes row.phys before each
        // match.
        const detail::Filter::ValueFn fn = [&](int idx) { return valueIn(row, *fields[size_t(idx)]); };
        for (int r = 0; r < rows.rowCount(); ++r) {
            if (!rows.alive(r))
                continue;
            row.phys = r;
            if (flt->matches(fn))
                visible.push_back(r);
        }
    } else {
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.alive(r))
                visible.push_back(r);
    }
    if (!sortKeys.isEmpty() && !sortVisible())
        ok = false;
    // Raised even when the filter or sort failed, since the list was rebuilt anyway and the key
    // indexes must follow it.
    ++version;
    return ok;
}

// Sorts `visible` by sortKeys. The values of every sort column are first read into arrays, so the
// comparison never has to compute a field or a text key again. A missing field returns false
// before `visible` is touched.
bool Dataset::Private::sortVisible()
{
    struct Col {
        Field* f;
        bool desc;
        bool text;
        std::vector<double> num;
        std::vector<QString> key;
        std::vector<uint8_t> null;
    };
    std::vector<Col> cols;
    for (const auto& k : sortKeys) {
        const int idx = indexOf(k.field);
        if (idx < 0) {
            setError(QStringLiteral("Sıralamadaki alan bulunamadı: %1").arg(k.field));
            return false;
        }
        Col c{fields[size_t(idx)], k.descending, false, {}, {}, {}};
        const DataType t = c.f->m_type;
        c.text = t == DataType::String || t == DataType::Memo || t == DataType::Blob;
        // The field has no declared type, so the first non-null value decides for the whole
        // column: a number or a date sorts by value, anything else as text.
        if (t == DataType::Unknown) {
            c.text = true;
            for (int phys : visible) {
                const QVariant v = valueIn({nullptr, phys}, *c.f);
                if (!isNullish(v)) {
                    c.text = !detail::isNumericMetaType(v.typeId()) && v.typeId() != QMetaType::QDateTime;
                    break;
                }
            }
        }
        cols.push_back(std::move(c));
    }
    const size_t n = visible.size();
    for (Col& c : cols) {
        c.null.resize(n);
        if (c.text)
            c.key.resize(n);
        else
            c.num.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const QVariant v = valueIn({nullptr, visible[i]}, *c.f);
            // A null row keeps an empty slot in the key array, so that all arrays stay aligned by
            // position.
            c.null[i] = isNullish(v);
            if (c.null[i])
                continue;
            if (c.text)
                c.key[i] = detail::turkishSortKey(v.toString());
            else if (v.typeId() == QMetaType::QDateTime)
                c.num[i] = double(v.toDateTime().toMSecsSinceEpoch());
            else
                c.num[i] = v.toDouble();
        }
    }
    // Positions are sorted instead of physical rows, because the key arrays are indexed by
    // position in the old list.
    std::vector<int> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = int(i);
    // The sort is stable, so rows equal in every key keep their physical order, the order in which
    // rebuildVisible listed them.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (const Col& c : cols) {
            int r;
            const bool na = c.null[size_t(a)], nb = c.null[size_t(b)];
            if (na || nb)
                r = na == nb ? 0 : (na ? -1 : 1);  // NULL is the smallest value
            else if (c.text)
                r = QString::compare(c.key[size_t(a)], c.key[size_t(b)]);
            else
                r = c.num[size_t(a)] < c.num[size_t(b)] ? -1 : (c.num[size_t(a)] > c.num[size_t(b)] ? 1 : 0);
            // Descending turns the result round for nulls too: they come first in ascending order
            // and last in descending order.
            if (r != 0)
                return c.desc ? r > 0 : r < 0;
        }
        return false;
    });
    // Translates positions back to rows: with visible {4,7,9} and order {2,0,1} the result is
    // {9,4,7}.
    std::vector<int> sorted(n);
    for (size_t i = 0; i < n; ++i)
        sorted[i] = visible[size_t(order[i])];
    visible.swap(sorted);
    return true;
}

// Searches the list from the start, so the cost grows with the number of visible rows. A row that
// is filtered out gives -1.
int Dataset::Private::visibleIndexOf(int phys) const
{
    const auto it = std::find(visible.begin(), visible.end(), phys);
    return it == visible.end() ? -1 : int(it - visible.begin());
}

// Applies a new view of the rows (filter or sort changed) and moves to
// `keepPhys` when still visible, else to the first row.
bool Dataset::Private::reapplyView(int keepPhys)
{
    const bool ok = rebuildVisible();
    // The position must be looked up again after the rebuild, as the same physical row may now
    // stand elsewhere.
    int pos = keepPhys >= 0 ? visibleIndexOf(keepPhys) : -1;
    if (pos < 0)
        pos = visible.empty() ? -1 : 0;
    cur = pos;
    q->m_bof = cur <= 0;
    q->m_eof = visible.empty();
    emitReset();
    emitCurrent();
    fire(q->afterScroll);
    return ok;
}

// Moves the cursor to a position, clamped into the list. False means that there are no rows, that
// the pending edit could not be settled, or that beforeScroll did not agree; `cur` is then not set
// here. The callers set m_bof and m_eof themselves afterwards.
bool Dataset::Private::moveTo(int pos)
{
    if (visible.empty())
        return false;
    pos = std::clamp(pos, 0, int(visible.size()) - 1);
    // Staying on the same row counts as success but fires no event and leaves a pending edit open.
    if (pos == cur)
        return true;
    if (!checkBrowseMode())
        return false;
    if (fire(q->beforeScroll) != Fired::Ok)
        return false;
    cur = pos;
    emitCurrent();
    fire(q->afterScroll);
    return true;
}

// ---------------------------------------------------------------------------
// Dataset: navigation, finding, bookmarks, filter and sort

void Dataset::first()
{
    if (d->visible.empty()) {
        m_bof = m_eof = true;
        return;
    }
    if (d->moveTo(0)) {
        m_bof = true;
        m_eof = false;
    }
}

// Loads the remaining rows first, as the last row is not known before that.
void Dataset::last()
{
    fetchAll();
    if (d->visible.empty()) {
        m_bof = m_eof = true;
        return;
    }
    if (d->moveTo(int(d->visible.size()) - 1)) {
        m_eof = true;
        m_bof = false;
    }
}

// Steps forward. m_eof is set only by a step tried from the last row, not by arriving on it, so a
// loop that runs until eof still handles the last row.
void Dataset::next()
{
    if (d->visible.empty()) {
        m_bof = m_eof = true;
        return;
    }
    // At the end of the loaded rows while more are coming: load them and try again. The second
    // call happens only if a next row now exists, so it does not repeat endlessly.
    if (d->cur + 1 >= int(d->visible.size()) && fetching()) {
        fetchAll();
        if (d->cur + 1 < int(d->visible.size())) {
            next();
            return;
        }
    }
    if (d->cur + 1 >= int(d->visible.size())) {
        if (d->checkBrowseMode()) {
            m_eof = true;
            m_bof = false;
        } else {
            m_eof = true;  // a refused post must not keep a loop over the rows running
        }
        return;
    }
    if (d->moveTo(d->cur + 1)) {
        m_bof = m_eof = false;
    } else {
        // A refused move also reports the end, so that a loop over the rows stops.
        m_eof = true;
    }
}

// The mirror of next: m_bof is set by a step tried from the first row, and also when the move is
// refused. No loading is needed, as earlier rows are already there.
void Dataset::prior()
{
    if (d->visible.empty()) {
        m_bof = m_eof = true;
        return;
    }
    if (d->cur <= 0) {
        d->checkBrowseMode();
        m_bof = true;
        m_eof = false;
        return;
    }
    if (d->moveTo(d->cur - 1)) {
        m_bof = m_eof = false;
    } else {
        m_bof = true;
    }
}

// Returns the distance really moved, which may be shorter than asked. With 10 rows and the cursor
// at 7, moveBy(5) aims at 12, stops at 9, sets m_eof and returns 2.
int Dataset::moveBy(int distance)
{
    if (d->visible.empty() || distance == 0)
        return 0;
    const int from = d->cur;
    const int target = from + distance;
    if (target >= int(d->visible.size()))
        fetchAll();
    const int last = int(d->visible.size()) - 1;
    if (!d->moveTo(std::clamp(target, 0, last)))
        return 0;
    m_eof = target > last;
    m_bof = target < 0;
    return d->cur - from;
}

// Loads all rows to give the full count, so it can be slow while rows are still arriving; rowCount
// gives the loaded ones only.
int Dataset::recordCount() const
{
    const_cast<Dataset*>(this)->fetchAll();
    return int(d->visible.size());
}

int Dataset::rowCount() const
{
    return int(d->visible.size());
}

// Counted from 1; 0 when there is no current row.
int Dataset::recNo() const
{
    return d->cur + 1;
}

// Takes a number counted from 1. A number outside the rows is ignored and the cursor stays.
void Dataset::setRecNo(int no)
{
    if (no > int(d->visible.size()))
        fetchAll();
    if (no < 1 || no > int(d->visible.size()))
        return;
    if (d->moveTo(no - 1)) {
        m_bof = false;
        m_eof = false;
    }
}

// A list is spread over the key fields only when several are named; otherwise the value goes on as
// a single one, and findRow rejects a count that does not match.
bool Dataset::locate(const QString& keyFields, const QVariant& value, LocateOptions options)
{
    const QStringList names = splitFieldList(keyFields);
    if (names.size() > 1 && value.typeId() == QMetaType::QVariantList)
        return locate(keyFields, value.toList(), options);
    return locate(keyFields, QVariantList{value}, options);
}

bool Dataset::locate(const QString& keyFields, const QVariantList& values, LocateOptions options)
{
    fetchAll();
    m_lastError.clear();
    if (!isOpen())
        return false;
    QList<Field*> fs;
    for (const QString& n : splitFieldList(keyFields)) {
        Field* f = findField(n);
        if (!f) {
            m_lastError = QStringLiteral("Aranan alan bulunamadı: %1").arg(n);
            return false;
        }
        fs << f;
    }
    // The edit is settled before the search, so that the search sees the row as it was finally
    // stored.
    if (!d->checkBrowseMode())
        return false;
    const int row = d->findRow(fs, values, options);
    if (row < 0)
        return false;
    if (!d->moveTo(row))
        return false;
    m_bof = row == 0;
    m_eof = false;
    return true;
}

// Finds a row like locate but leaves the cursor, the edit state and the error text as they were.
// It reads stored values, so changes still in the edit buffer are not seen.
QVariant Dataset::lookup(const QString& keyFields, const QVariant& value, const QString& resultField) const
{
    if (!isOpen())
        return {};
    QList<Field*> fs;
    auto* self = const_cast<Dataset*>(this);
    self->fetchAll();
    for (const QString& n : splitFieldList(keyFields)) {
        Field* f = self->findField(n);
        if (!f)
            return {};
        fs << f;
    }
    Field* rf = self->findField(resultField);
    if (!rf)
        return {};
    const QVariantList values = fs.size() > 1 && value.typeId() == QMetaType::QVariantList ? value.toList()
                                                                                         : QVariantList{value};
    const QString saved = m_lastError;
    const int row = d->findRow(fs, values, {});
    self->m_lastError = saved;
    if (row < 0)
        return {};
    return d->valueIn({nullptr, d->visible[size_t(row)]}, *rf);
}

// Remembers the row in two ways: by physical number, exact while the generation is the same, and
// by position, used after the rows were loaded anew.
Bookmark Dataset::bookmark() const
{
    Bookmark b;
    if (!isOpen() || d->cur < 0)
        return b;
    b.generation = d->generation;
    b.rowId = d->visible[size_t(d->cur)];
    b.ordinal = d->cur;
    return b;
}

// In the same generation the row must still be alive and visible. In another generation it is
// enough that the position exists, so the row there may be a different one.
bool Dataset::bookmarkValid(const Bookmark& b) const
{
    if (!isOpen() || !b.isValid())
        return false;
    if (b.generation == d->generation)
        return b.rowId >= 0 && b.rowId < d->rows.rowCount() && d->rows.alive(int(b.rowId))
               && d->visibleIndexOf(int(b.rowId)) >= 0;
    return b.ordinal >= 0 && b.ordinal < int(d->visible.size());
}

bool Dataset::gotoBookmark(const Bookmark& b)
{
    m_lastError.clear();
    if (!isOpen() || d->visible.empty())
        return false;
    // Only a position needs this: after a requery the wanted row may not be loaded yet.
    if (b.isValid() && b.generation != d->generation && b.ordinal >= int(d->visible.size()))
        fetchAll();
    int pos = -1;
    if (b.isValid()) {
        if (b.generation == d->generation) {
            if (b.rowId >= 0 && b.rowId < d->rows.rowCount() && d->rows.alive(int(b.rowId)))
                pos = d->visibleIndexOf(int(b.rowId));
        } else if (b.ordinal >= 0 && b.ordinal < int(d->visible.size())) {
            pos = b.ordinal;  // after a requery: the same ordinal position
        }
    }
    // When the bookmark leads nowhere the cursor goes to the first row, and the result is still
    // false.
    if (pos < 0) {
        first();
        return false;
    }
    if (!d->moveTo(pos))
        return false;
    m_bof = pos == 0;
    m_eof = false;
    return true;
}

// Parses and checks the new filter completely before anything is replaced, so a bad text leaves
// the old filter working. Blank text turns filtering off. On success the cursor goes to the first
// row.
bool Dataset::setFilter(const QString& filterText)
{
    fetchAll();
    m_lastError.clear();
    QString err;
    auto parsed = detail::Filter::parse(filterText, &err);
    if (!parsed) {
        m_lastError = err;
        return false;
    }
    // Without open fields the names cannot be checked; rebuildVisible does it later.
    if (isOpen() && !parsed->isEmpty()) {
        if (!parsed->resolve([this](const QString& n, int* i, DataType* t) { return d->resolveName(n, i, t); }, &err)) {
            m_lastError = err;
            return false;
        }
    }
    if (isOpen() && !d->checkBrowseMode())
        return false;
    d->filter = std::move(parsed);
    m_filterText = filterText;
    m_filtered = !filterText.trimmed().isEmpty();
    if (isOpen())
        d->reapplyView(-1);
    return true;
}

// Switches the stored filter on or off without losing its text. Nothing changes if a pending edit
// cannot be settled.
void Dataset::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    fetchAll();
    if (isOpen() && !d->checkBrowseMode())
        return;
    m_filtered = on;
    if (isOpen())
        d->reapplyView(-1);
}

// Checks every field name before the old sort is replaced. Unlike setFilter it keeps the cursor on
// the same record, wherever that moves.
bool Dataset::setSort(const QString& sortText)
{
    fetchAll();
    m_lastError.clear();
    QList<detail::SortKey> keys;
    QString err;
    if (!detail::parseSort(sortText, &keys, &err)) {
        m_lastError = err;
        return false;
    }
    if (isOpen()) {
        for (const auto& k : keys) {
            if (d->indexOf(k.field) < 0) {
                m_lastError = QStringLiteral("Sıralamadaki alan bulunamadı: %1").arg(k.field);
                return false;
            }
        }
        if (!d->checkBrowseMode())
            return false;
    }
    d->sortKeys = keys;
    m_sortText = sortText;
    if (isOpen()) {
        // Read after checkBrowseMode, because settling the edit may change the current row.
        const int keep = d->cur >= 0 ? d->visible[size_t(d->cur)] : -1;
        d->reapplyView(keep);
    }
    return true;
}

int Dataset::currentRow() const
{
    return d->cur;
}

// Gives the value as a grid should show it: the row being edited comes from the buffer, other rows
// from the store. An index out of range gives an invalid value.
QVariant Dataset::valueAt(int row, int fieldIndex) const
{
    if (row < 0 || row >= int(d->visible.size()) || fieldIndex < 0 || fieldIndex >= int(d->fields.size()))
        return {};
    const Field& f = *d->fields[size_t(fieldIndex)];
    if (isEditing() && row == d->cur)
        return d->valueIn({d->buffer.data(), -1}, f);
    return d->valueIn({nullptr, d->visible[size_t(row)]}, f);
}

}  // namespace vn::db
