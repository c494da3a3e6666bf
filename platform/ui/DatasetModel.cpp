/*
 * Turns the rows of a Dataset into a Qt table model with filtering, sorting, grouping, expandable
 * detail rows, check marks and footer summaries. With no such view in force, model rows equal
 * dataset rows; otherwise rebuildView() fills m_map, where a value of 0 or more is a dataset row,
 * -1 a group header and -2 or less a detail row, and m_inverse gives the way back. Column lookups
 * are cached by rebuildCache(), which has to run before rebuildView(). Dataset signals either
 * patch the map or rebuild it, and summaries are recomputed on the next read after being marked
 * dirty.
 */
#include "platform/ui/DatasetModel.h"

#include "platform/db/Dataset.h"
#include "platform/db/DatasetFilter.h"

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vn::ui {

using vn::db::Dataset;
using vn::db::DataType;

namespace {

// Both an unset variant and a typed null count as empty; sorting, summaries, choices and key
// matching share this one test.
bool isNullish(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// One precomputed value for the sort in rebuildView(). Either num or str is filled, according to
// the type of the value, and null stays true for an empty cell.
struct SortKey {
    bool null = true;
    double num = 0;
    QString str;
};

// A detail row in the row map: -2 - its row in the detail dataset.
constexpr int detailCode(int detailRow)
{
    // Detail row 0 becomes -2 and row 3 becomes -5, so the codes stay clear of dataset rows (0 and
    // up) and of the group header value -1. detailRow() undoes it with the same formula: -2 - (-5)
    // = 3.
    return -2 - detailRow;
}

// Keys compare as texts; a whole number read as a float is the same key as the integer.
QString masterDetailKey(const QVariant& v)
{
    // An empty string means "no key": callers check for it, so that empty detail keys are not
    // matched with empty master keys.
    if (isNullish(v))
        return QString();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        // 5.0 gives "5", the text an integer field gives, while 2.5 falls through to toString().
        // The size limit keeps the value well inside qint64 and in the range where a double still
        // holds whole numbers exactly.
        if (d == std::floor(d) && std::abs(d) < 1e15)
            return QString::number(qint64(d));
    }
    return v.toString();
}

constexpr int kMarkerSize = 13;

// The expand marker (a box with + or -) or blank room of the same width.
QPixmap markerGlyph(int kind)  // 0 blank, 1 collapsed, 2 expanded, 3 detail indent
{
    // The detail indent is twice as wide (26 pixels), which pushes the text of a detail row to the
    // right of its master's text.
    QPixmap pm(kind == 3 ? 2 * kMarkerSize : kMarkerSize, kMarkerSize);
    pm.fill(Qt::transparent);
    if (kind == 1 || kind == 2) {
        QPainter p(&pm);
        const QPalette pal = QApplication::palette();
        p.setPen(pal.color(QPalette::Mid));
        p.setBrush(pal.color(QPalette::Base));
        p.drawRect(2, 2, 8, 8);
        p.setPen(pal.color(QPalette::Text));
        p.drawLine(4, 6, 8, 6);
        // The vertical stroke turns the minus into a plus, so it is drawn for the collapsed state
        // alone.
        if (kind == 1)
            p.drawLine(6, 4, 6, 8);
    }
    return pm;
}

// Draws the check box of a check column's header through the application style, so it has the look
// of the platform's own check boxes.
QPixmap checkGlyph(bool on)
{
    QStyleOptionButton opt;
    opt.state = QStyle::State_Enabled | (on ? QStyle::State_On : QStyle::State_Off);
    const int s = QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth);
    opt.rect = QRect(0, 0, s, s);
    QPixmap pm(s, s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p);
    return pm;
}

}  // namespace

DatasetModel::DatasetModel(QObject* parent) : QAbstractTableModel(parent) {}

DatasetModel::~DatasetModel() = default;

void DatasetModel::setDataset(Dataset* ds)
{
    // Setting the same dataset again is a no-op, which keeps the signals from being connected
    // twice and the checks and unbound values from being dropped by reset().
    if (m_ds == ds)
        return;
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = ds;
    if (ds) {
        connect(ds, &Dataset::dataReset, this, &DatasetModel::reset);
        connect(ds, &Dataset::rowChanged, this, &DatasetModel::onRowChanged);
        connect(ds, &Dataset::rowInserted, this, &DatasetModel::onRowInserted);
        connect(ds, &Dataset::rowRemoved, this, &DatasetModel::onRowRemoved);
        connect(ds, &Dataset::rowsFetched, this, &DatasetModel::onRowsFetched);
        connect(ds, &QObject::destroyed, this, [this] { reset(); });
    }
    reset();
}

// An empty list switches to automatic columns: rebuildCache() then makes one column per dataset
// field and does so again on each reset. The cache is rebuilt before the view because sorting and
// grouping read it.
void DatasetModel::setColumns(const QList<GridColumn>& columns)
{
    beginResetModel();
    m_columns = columns;
    m_autoColumns = columns.isEmpty();
    rebuildCache();
    rebuildView();
    endResetModel();
    invalidateSummaries();
}

// Replaces one column definition in place. The row map is left as it is, so a change that affects
// sorting or grouping shows up in the row order at the next rebuild of the view.
void DatasetModel::updateColumn(int column, const GridColumn& def)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column] = def;
    // Must be cleared before rebuildCache(), which would otherwise generate the columns from the
    // fields again and lose the new definition.
    m_autoColumns = false;
    rebuildCache();
    emit headerDataChanged(Qt::Horizontal, column, column);
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
    invalidateSummaries();
}

// Ids are compared without regard to case, and the first match wins. Returns -1 for an unknown id,
// which callers have to test before indexing.
int DatasetModel::columnIndex(const QString& id) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).id().compare(id, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Stores the flag without emitting a signal; whoever shows the columns has to apply the change
// itself. setColumnWidth() works the same way.
void DatasetModel::setColumnVisible(int column, bool visible)
{
    if (column >= 0 && column < m_columns.size())
        m_columns[column].visible = visible;
}

void DatasetModel::setColumnWidth(int column, int width)
{
    if (column >= 0 && column < m_columns.size())
        m_columns[column].width = width;
}

void DatasetModel::setEditable(bool on)
{
    m_editable = on;
}

// The rule receives a dataset row, not a model row, and is called from data() for ordinary rows;
// group and detail rows do not consult it. An invalid colour means the default one. setRowBold()
// follows the same pattern.
void DatasetModel::setRowColor(std::function<QColor(int)> rule)
{
    m_rowColor = std::move(rule);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
}

void DatasetModel::setRowBold(std::function<bool(int)> rule)
{
    m_rowBold = std::move(rule);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::FontRole});
}

// --- checks -----------------------------------------------------------------

bool DatasetModel::isChecked(int datasetRow) const
{
    return datasetRow >= 0 && datasetRow < int(m_checks.size()) && m_checks[size_t(datasetRow)];
}

// Checks are stored by dataset row, so they stay with their rows through sorting and filtering. A
// row outside the range or already in the wanted state gives no signal.
void DatasetModel::setChecked(int datasetRow, bool on)
{
    if (datasetRow < 0 || datasetRow >= int(m_checks.size()) || bool(m_checks[size_t(datasetRow)]) == on)
        return;
    m_checks[size_t(datasetRow)] = on ? 1 : 0;
    // This is -1 for a row that is filtered out or inside a collapsed group. The check is still
    // stored and checksChanged() still sent; there is just no cell to repaint.
    const int mr = modelRow(datasetRow);
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns.at(c).isCheck && mr >= 0)
            emit dataChanged(index(mr, c), index(mr, c), {Qt::CheckStateRole});
    emit checksChanged();
}

// Marks every dataset row, including those the filter hides, while checkedRows() later reports
// just the ones that pass the filter. m_allChecked is the state drawn in the header check box.
void DatasetModel::setAllChecked(bool on)
{
    std::fill(m_checks.begin(), m_checks.end(), on ? 1 : 0);
    m_allChecked = on;
    for (int c = 0; c < m_columns.size(); ++c) {
        if (!m_columns.at(c).isCheck)
            continue;
        if (rowCount() > 0)
            emit dataChanged(index(0, c), index(rowCount() - 1, c), {Qt::CheckStateRole});
        emit headerDataChanged(Qt::Horizontal, c, c);
    }
    emit checksChanged();
}

QList<int> DatasetModel::checkedRows() const
{
    QList<int> out;
    // Follows the order of the view and includes rows in collapsed groups, since
    // visibleDatasetRows() returns those as well.
    for (int r : visibleDatasetRows())
        if (isChecked(r))
            out << r;
    return out;
}

// --- unbound values ---------------------------------------------------------

void DatasetModel::setUnboundValue(int datasetRow, const QString& columnId, const QVariant& v)
{
    const int c = columnIndex(columnId);
    if (c < 0)
        return;
    if (datasetRow < 0)
        return;
    // The hash is keyed by the column's own id rather than by the text passed in, because
    // columnIndex() ignores case and the hash does not.
    std::vector<QVariant>& column = m_unbound[m_columns.at(c).id()];
    // The vector grows on demand: writing row 4 into an empty column makes five entries, the first
    // four of them unset. Rows past its end read as unset too, see unboundAt().
    if (column.size() <= size_t(datasetRow))
        column.resize(size_t(datasetRow) + 1);
    column[size_t(datasetRow)] = v;
    const int mr = modelRow(datasetRow);
    if (mr >= 0)
        emit dataChanged(index(mr, c), index(mr, c), {Qt::DisplayRole});
    if (m_columns.at(c).summary != SummaryKind::None)
        invalidateSummaries();
}

void DatasetModel::setUnboundValues(const QString& columnId, const std::vector<int>& datasetRows,
                                    const std::vector<QVariant>& values)
{
    const int c = columnIndex(columnId);
    if (c < 0)
        return;
    std::vector<QVariant>& column = m_unbound[m_columns.at(c).id()];
    // With lists of different length the extra entries of the longer one are ignored.
    const size_t n = std::min(datasetRows.size(), values.size());
    int enBuyuk = -1;
    for (size_t i = 0; i < n; ++i)
        enBuyuk = std::max(enBuyuk, datasetRows[i]);
    // Sized once for the highest row in the list. With no usable row enBuyuk stays -1 and the
    // wanted size is 0, so nothing grows.
    if (column.size() <= size_t(enBuyuk + 1))
        column.resize(size_t(enBuyuk + 1));
    for (size_t i = 0; i < n; ++i)
        if (datasetRows[i] >= 0)
            column[size_t(datasetRows[i])] = values[i];
    // One signal for the whole column instead of one per row, which is why bulk filling should
    // come through here and not through setUnboundValue().
    if (rowCount() > 0)
        emit dataChanged(index(0, c), index(rowCount() - 1, c), {Qt::DisplayRole});
    if (m_columns.at(c).summary != SummaryKind::None)
        invalidateSummaries();
}

QVariant DatasetModel::unboundValue(int datasetRow, const QString& columnId) const
{
    const int c = columnIndex(columnId);
    if (c < 0)
        return {};
    return unboundAt(m_columns.at(c).id(), datasetRow);
}

// A column that has no values yet, a negative row and a row past the stored vector give the same
// unset variant, so callers need no separate range check.
QVariant DatasetModel::unboundAt(const QString& columnId, int datasetRow) const
{
    const auto it = m_unbound.constFind(columnId);
    if (it == m_unbound.cend() || datasetRow < 0 || size_t(datasetRow) >= it->size())
        return {};
    return (*it)[size_t(datasetRow)];
}

// --- view of the rows -----------------------------------------------------------

void DatasetModel::setFilter(const GridFilter& filter)
{
    // Every row only for a view that orders them (clearing reads nothing).
    if (!filter.isEmpty() || !m_sort.isEmpty() || !m_group.isEmpty() || (m_detail && !m_expanded.isEmpty()))
        readAllRows();
    // The rows were read before this point on purpose: with m_readingAll set, onRowsFetched()
    // stays silent, and this reset then tells the view about the new rows. The test above looks at
    // the new filter because m_filter still holds the old one.
    beginResetModel();
    m_filter = filter;
    rebuildView();
    endResetModel();
    invalidateSummaries();
    emit viewRebuilt();
}

// Replaces the whole sort order; an empty list gives back the dataset's order. Ids that match no
// column are kept here and skipped in rebuildView().
void DatasetModel::setSortColumns(const SortSpec& sort)
{
    if (!m_filter.isEmpty() || !sort.isEmpty() || !m_group.isEmpty() || (m_detail && !m_expanded.isEmpty()))
        readAllRows();
    beginResetModel();
    m_sort = sort;
    rebuildView();
    endResetModel();
    invalidateSummaries();
    emit viewRebuilt();
}

void DatasetModel::setGroupColumn(const QString& columnId)
{
    if (!m_filter.isEmpty() || !m_sort.isEmpty() || !columnId.isEmpty() || (m_detail && !m_expanded.isEmpty()))
        readAllRows();
    beginResetModel();
    // Collapse states are kept by group text, which means nothing for another column, so they are
    // dropped on a change. Setting the same column again keeps them.
    if (columnId.compare(m_group, Qt::CaseInsensitive) != 0) {
        m_groupsCollapsed = false;
        m_groupToggled.clear();
    }
    m_group = columnId;
    rebuildView();
    endResetModel();
    invalidateSummaries();
    emit viewRebuilt();
}

QStringList DatasetModel::groupKeys() const
{
    std::vector<int> rows;
    rows.reserve(size_t(m_groupKeys.size()));
    for (auto it = m_groupKeys.cbegin(); it != m_groupKeys.cend(); ++it)
        rows.push_back(it.key());
    // The hash has no order of its own; sorting its model rows returns the keys from top to bottom
    // as they are displayed.
    std::sort(rows.begin(), rows.end());
    QStringList out;
    for (int r : rows)
        out << m_groupKeys.value(r);
    return out;
}

QString DatasetModel::groupKey(int modelRow) const
{
    return isGroupRow(modelRow) ? m_groupKeys.value(modelRow) : QString();
}

// Linear search by the group's display text. Returns -1 when no header with that text is in the
// current view.
int DatasetModel::groupModelRow(const QString& key) const
{
    for (auto it = m_groupKeys.cbegin(); it != m_groupKeys.cend(); ++it)
        if (it.value() == key)
            return it.key();
    return -1;
}

bool DatasetModel::isGroupExpanded(const QString& key) const
{
    // m_groupToggled lists the exceptions to the default in m_groupsCollapsed. Default expanded
    // and not listed: false == false, so expanded. Default collapsed and listed: true == true, so
    // expanded as well. The two mixed cases are collapsed.
    return m_groupsCollapsed == m_groupToggled.contains(key);
}

void DatasetModel::setGroupExpanded(const QString& key, bool on)
{
    if (isGroupExpanded(key) == on)
        return;
    // Flipping membership is enough, because the early return has made sure that the state differs
    // from the wanted one.
    if (m_groupToggled.contains(key))
        m_groupToggled.remove(key);
    else
        m_groupToggled.insert(key);
    // The state is kept even with no grouping in force; there is just no view to rebuild.
    if (m_group.isEmpty())
        return;
    beginResetModel();
    rebuildView();
    endResetModel();
}

void DatasetModel::setAllGroupsExpanded(bool on)
{
    if (m_groupsCollapsed == !on && m_groupToggled.isEmpty())
        return;
    // Changes the default and drops the exceptions, so groups that appear later follow the same
    // choice without being listed.
    m_groupsCollapsed = !on;
    m_groupToggled.clear();
    if (m_group.isEmpty())
        return;
    beginResetModel();
    rebuildView();
    endResetModel();
}

int DatasetModel::datasetRow(int modelRow) const
{
    if (!m_ds || modelRow < 0)
        return -1;
    if (identity())
        return modelRow < m_ds->rowCount() ? modelRow : -1;
    // Group headers and detail rows both come out as -1 here. Callers that need to tell them apart
    // use isGroupRow() or detailRow().
    return modelRow < int(m_map.size()) ? std::max(-1, m_map[size_t(modelRow)]) : -1;
}

// Counterpart of datasetRow(). Returns -1 for a row the view does not show, either filtered out or
// in a collapsed group, so the result has to be checked before it goes into index().
int DatasetModel::modelRow(int datasetRow) const
{
    if (!m_ds || datasetRow < 0)
        return -1;
    if (identity())
        return datasetRow < m_ds->rowCount() ? datasetRow : -1;
    return datasetRow < int(m_inverse.size()) ? m_inverse[size_t(datasetRow)] : -1;
}

bool DatasetModel::isGroupRow(int modelRow) const
{
    return !identity() && modelRow >= 0 && modelRow < int(m_map.size()) && m_map[size_t(modelRow)] == -1;
}

int DatasetModel::detailRow(int modelRow) const
{
    // Values above -2 are dataset rows and group headers. The test comes first because decoding
    // them would give numbers that look like rows: -1 would decode to -1, but dataset row 0 to -2.
    if (identity() || modelRow < 0 || modelRow >= int(m_map.size()) || m_map[size_t(modelRow)] > -2)
        return -1;
    return -2 - m_map[size_t(modelRow)];
}

// Detail rows have no inverse table, so the map is searched for the code. Returns -1 while the
// master is collapsed or not in the view.
int DatasetModel::detailModelRow(int detailRow) const
{
    if (identity() || detailRow < 0)
        return -1;
    const auto it = std::find(m_map.begin(), m_map.end(), detailCode(detailRow));
    return it == m_map.end() ? -1 : int(it - m_map.begin());
}

// Finds the master through its key and not through the map, so it also works while the master is
// collapsed or filtered out. If several masters share the key, the first in dataset order is
// returned. The scan reads master rows one by one.
int DatasetModel::masterOfDetail(int detailRow) const
{
    if (!m_detail || !m_ds || !m_ds->isOpen() || detailRow < 0 || detailRow >= m_detail->rowCount())
        return -1;
    vn::db::Field* f = m_detail->findField(m_detailKey);
    if (!f)
        return -1;
    const QString key = masterDetailKey(m_detail->valueAt(detailRow, f->index()));
    if (key.isEmpty())
        return -1;
    for (int r = 0; r < m_ds->rowCount(); ++r)
        if (masterKey(r) == key)
            return r;
    return -1;
}

// --- detail level ---------------------------------------------------------------

void DatasetModel::setDetail(Dataset* detail, const QString& detailKeyField, const QString& masterKeyField,
                             const QString& markerColumnId)
{
    if (m_detail)
        disconnect(m_detail, nullptr, this, nullptr);
    m_detail = detail;
    m_detailKey = detailKeyField;
    m_masterKey = masterKeyField;
    m_markerColumn = markerColumnId;
    if (detail) {
        // Any change in the detail dataset leads to a full rebuild, since a new, removed or edited
        // row can move detail row numbers or belong to another master.
        connect(detail, &Dataset::dataReset, this, &DatasetModel::onDetailReset);
        connect(detail, &Dataset::rowChanged, this, [this](int) { onDetailReset(); });
        connect(detail, &Dataset::rowInserted, this, [this](int) { onDetailReset(); });
        connect(detail, &Dataset::rowRemoved, this, [this](int) { onDetailReset(); });
        connect(detail, &QObject::destroyed, this, [this] { onDetailReset(); });
    }
    onDetailReset();
}

// The order matters: rebuildCache() finds the master key field and the detail field of each
// column, rebuildDetailIndex() collects the rows by key, and rebuildView() uses both to place
// detail rows. m_expanded holds keys, not row numbers, so masters that still have details stay
// open.
void DatasetModel::onDetailReset()
{
    beginResetModel();
    rebuildCache();
    rebuildDetailIndex();
    rebuildView();
    endResetModel();
    invalidateSummaries();
}

void DatasetModel::rebuildDetailIndex()
{
    m_details.clear();
    if (!m_detail || !m_detail->isOpen())
        return;
    vn::db::Field* f = m_detail->findField(m_detailKey);
    if (!f)
        return;
    const int fi = f->index();
    for (int r = 0; r < m_detail->rowCount(); ++r) {
        const QString key = masterDetailKey(m_detail->valueAt(r, fi));
        // Rows are added in ascending order, which is the order they get under their master. Rows
        // without a key are left out and belong to no master.
        if (!key.isEmpty())
            m_details[key].push_back(r);
    }
}

// The single gate for everything about details: an empty result means there is no detail dataset,
// no known key field, a row out of range or an empty key. hasDetails(), detailRowsOf() and
// isExpanded() rely on that.
QString DatasetModel::masterKey(int datasetRow) const
{
    if (!m_detail || m_masterKeyField < 0 || !m_ds || datasetRow < 0 || datasetRow >= m_ds->rowCount())
        return QString();
    return masterDetailKey(m_ds->valueAt(datasetRow, m_masterKeyField));
}

int DatasetModel::markerColumn() const
{
    const int c = m_markerColumn.isEmpty() ? -1 : columnIndex(m_markerColumn);
    // Without a marker column, or with an id that matches none, the marker goes into the column
    // that carries the group text.
    return c >= 0 ? c : m_groupTextColumn;
}

bool DatasetModel::hasDetails(int datasetRow) const
{
    const QString key = masterKey(datasetRow);
    return !key.isEmpty() && m_details.contains(key);
}

std::vector<int> DatasetModel::detailRowsOf(int datasetRow) const
{
    const QString key = masterKey(datasetRow);
    return key.isEmpty() ? std::vector<int>() : m_details.value(key);
}

bool DatasetModel::isExpanded(int datasetRow) const
{
    return hasDetails(datasetRow) && m_expanded.contains(masterKey(datasetRow));
}

// Has to run after each change to m_map. Group headers and detail rows are negative and get no
// entry, so dataset rows missing from the map keep -1.
void DatasetModel::rebuildInverse()
{
    m_inverse.assign(size_t(m_ds ? m_ds->rowCount() : 0), -1);
    for (size_t i = 0; i < m_map.size(); ++i)
        if (m_map[i] >= 0 && m_map[i] < int(m_inverse.size()))
            m_inverse[size_t(m_map[i])] = int(i);
}

// Opens or closes the details of one master by inserting or removing rows, so the view keeps its
// selection and scroll position as far as the rows allow, instead of going through a reset. A
// master without details or already in the wanted state is left alone.
void DatasetModel::setExpanded(int datasetRow, bool on)
{
    if (!hasDetails(datasetRow) || isExpanded(datasetRow) == on)
        return;
    readAllRows();
    const QString key = masterKey(datasetRow);
    // Detail rows can live in m_map alone, so a view without a map gets one here. It stays in use
    // after the last master is closed, until rebuildView() decides again.
    if (!m_mapped) {
        // The same rows, now through the map: nothing the view sees changes.
        m_map.resize(size_t(m_ds->rowCount()));
        std::iota(m_map.begin(), m_map.end(), 0);
        rebuildInverse();
        m_mapped = true;
    }
    const int mr = modelRow(datasetRow);
    // Group texts and keys are stored by model row and have to move along with the rows below the
    // master. With the master at 4 and three details opened, the header at 9 moves to 12. A fresh
    // hash is filled so that a moved key cannot overwrite one still waiting to move.
    auto shiftGroupTexts = [this, mr](int delta) {
        for (QHash<int, QString>* h : {&m_groupText, &m_groupKeys}) {
            QHash<int, QString> moved;
            for (auto it = h->cbegin(); it != h->cend(); ++it)
                moved.insert(it.key() > mr ? it.key() + delta : it.key(), it.value());
            *h = moved;
        }
    };
    if (on) {
        // The key is stored even if the master is not in the view now; pushRow in rebuildView()
        // adds the details once it appears.
        m_expanded.insert(key);
        if (mr >= 0) {
            const std::vector<int>& rows = m_details[key];
            // Qt wants the announced range before the model changes. Master at 4 with three
            // details announces rows 5 to 7, and the codes then go in at position 5.
            beginInsertRows(QModelIndex(), mr + 1, mr + int(rows.size()));
            std::vector<int> codes;
            codes.reserve(rows.size());
            for (int r : rows)
                codes.push_back(detailCode(r));
            m_map.insert(m_map.begin() + mr + 1, codes.begin(), codes.end());
            rebuildInverse();
            shiftGroupTexts(int(rows.size()));
            endInsertRows();
        }
    } else {
        m_expanded.remove(key);
        if (mr >= 0) {
            int k = 0;
            // Counts what really stands under the master in the map instead of asking m_details.
            // The run ends at the next group header (-1) or dataset row (0 or more).
            while (mr + 1 + k < int(m_map.size()) && m_map[size_t(mr + 1 + k)] <= -2)
                ++k;
            if (k > 0) {
                beginRemoveRows(QModelIndex(), mr + 1, mr + k);
                m_map.erase(m_map.begin() + mr + 1, m_map.begin() + mr + 1 + k);
                rebuildInverse();
                shiftGroupTexts(-k);
                endRemoveRows();
            }
        }
    }
    // The marker in the master's cell switches between plus and minus, so that one cell is
    // repainted.
    if (mr >= 0) {
        const int c = markerColumn();
        emit dataChanged(index(mr, c), index(mr, c), {Qt::DecorationRole});
    }
}

// Dataset rows in view order, without headers and detail rows. This is the set that summaries and
// checkedRows() work on.
std::vector<int> DatasetModel::visibleDatasetRows() const
{
    std::vector<int> out;
    if (!m_ds)
        return out;
    if (identity()) {
        out.resize(size_t(m_ds->rowCount()));
        std::iota(out.begin(), out.end(), 0);
        return out;
    }
    // Collapsed groups are missing from m_map, so the grouped view answers from m_listed.
    // Collapsing a group therefore changes neither the footer nor the checked rows reported.
    if (!m_groupKeys.isEmpty())
        return m_listed;
    out.reserve(m_map.size());
    for (int r : m_map)
        if (r >= 0)
            out.push_back(r);
    return out;
}

// Gives the size of visibleDatasetRows() without building the list; the two have to keep the same
// cases.
int DatasetModel::visibleRowCount() const
{
    if (!m_ds)
        return 0;
    if (identity())
        return m_ds->rowCount();
    if (!m_groupKeys.isEmpty())
        return int(m_listed.size());
    return int(std::count_if(m_map.begin(), m_map.end(), [](int r) { return r >= 0; }));
}

// --- cache and rebuilding ---------------------------------------------------------

void DatasetModel::rebuildCache()
{
    // Automatic columns are thrown away and made again from the fields, so they follow the dataset
    // when it is reopened with other fields. With a closed dataset no columns are left.
    if (m_autoColumns) {
        m_columns.clear();
        if (m_ds && m_ds->isOpen()) {
            for (int i = 0; i < m_ds->fieldCount(); ++i) {
                const vn::db::Field& f = m_ds->field(i);
                GridColumn c = GridColumn::field(f.name());
                c.visible = f.visible;
                m_columns << c;
            }
        }
    }
    // The cache runs parallel to m_columns: the same index addresses both, so any change to the
    // number of columns has to come through here before a cell is read.
    m_cache.assign(size_t(m_columns.size()), ColCache());
    for (int c = 0; c < m_columns.size(); ++c) {
        const GridColumn& col = m_columns.at(c);
        ColCache& cc = m_cache[size_t(c)];
        QString fmt = col.displayFormat;
        if (m_ds && m_ds->isOpen() && !col.fieldName.isEmpty()) {
            if (vn::db::Field* f = m_ds->findField(col.fieldName)) {
                cc.field = f->index();
                if (fmt.isEmpty())
                    fmt = f->displayFormat;
                switch (f->dataType()) {
                case DataType::Integer:
                case DataType::Float:
                    cc.numeric = true;
                    break;
                case DataType::Boolean:
                    // A boolean with choices shows the texts of the choices; without them it is
                    // drawn as a check box, and data() then returns no display text.
                    cc.boolean = col.choices.isEmpty();
                    break;
                case DataType::DateTime:
                    cc.datePattern = fmt;
                    break;
                default:
                    break;
                }
            }
        } else if (col.fieldName.isEmpty() && !col.isCheck && col.buttonText.isEmpty()) {
            cc.numeric = true;  // values the grid holds are numbers unless they say otherwise
        }
        // A date pattern and a number format exclude each other: the number format is prepared
        // just when no date pattern was found.
        if (cc.datePattern.isEmpty())
            cc.number = NumberFormat(fmt);
        // The footer sums the column's own field unless another is named. A name that is not found
        // gives -1, and computeSummaries() then leaves that column out.
        cc.summaryField = cc.field;
        if (!col.summaryField.isEmpty()) {
            const vn::db::Field* sf = m_ds && m_ds->isOpen() ? m_ds->findField(col.summaryField) : nullptr;
            cc.summaryField = sf ? sf->index() : -1;
        }
    }
    // Detail values appear in the columns whose field name also exists in the detail dataset; the
    // others stay at -1 and show empty cells in detail rows.
    m_detailField.assign(size_t(m_columns.size()), -1);
    if (m_detail && m_detail->isOpen())
        for (int c = 0; c < m_columns.size(); ++c)
            if (!m_columns.at(c).fieldName.isEmpty())
                if (vn::db::Field* f = m_detail->findField(m_columns.at(c).fieldName))
                    m_detailField[size_t(c)] = f->index();
    m_masterKeyField = -1;
    if (m_detail && m_ds && m_ds->isOpen())
        if (vn::db::Field* f = m_ds->findField(m_masterKey))
            m_masterKeyField = f->index();
}

// Tells reset() whether the remaining rows must be read first. It looks at the settings alone,
// while rebuildView() also checks that the group column exists.
bool DatasetModel::needsMap() const
{
    return !m_filter.isEmpty() || !m_sort.isEmpty() || !m_group.isEmpty() || (m_detail && !m_expanded.isEmpty());
}

void DatasetModel::readAllRows()
{
    if (!m_ds || !m_ds->fetching())
        return;
    // While this is set onRowsFetched() returns at once, so rows arriving during fetchAll() cause
    // no inserts and no repeated rebuilds.
    m_readingAll = true;
    m_ds->fetchAll();
    m_readingAll = false;
}

void DatasetModel::onRowsFetched(int first, int count)
{
    if (!m_ds || m_readingAll || count <= 0)
        return;
    // Appended rows start unchecked; the checks of the rows already there keep their places.
    m_checks.resize(size_t(m_ds->rowCount()), 0);
    if (identity()) {
        beginInsertRows(QModelIndex(), first, first + count - 1);
        endInsertRows();
        // Holds when the figures are current and cover exactly the rows before the new ones. With
        // 100 rows counted and a batch of 50 starting at 100, rows 100 to 149 are added and
        // m_accRows becomes 150. In other cases the summaries are marked dirty for a full pass.
        if (!m_summaryDirty && m_accRows == first) {
            // Only the new rows are added to the footer's figures.
            std::vector<int> rows(static_cast<size_t>(count), 0);
            std::iota(rows.begin(), rows.end(), first);
            foldSummaries(rows);
            publishSummaries();
            m_accRows += count;
            emit summariesChanged();
            return;
        }
    } else {
        // A filter, sort or group can put the new rows anywhere, so an append would be wrong and
        // the view is built again.
        beginResetModel();
        rebuildView();
        endResetModel();
        emit viewRebuilt();
    }
    invalidateSummaries();
}

// Runs when the dataset has new contents or is replaced. Checks and unbound values go by row
// number and would land on unrelated rows, so they are dropped; filter, sort, group, group states
// and expanded keys are kept and applied to the new rows.
void DatasetModel::reset()
{
    // Done before the reset begins and before the row count is taken, because sorting and grouping
    // need the complete set of rows.
    if (needsMap())
        readAllRows();
    beginResetModel();
    rebuildCache();
    const int n = m_ds && m_ds->isOpen() ? m_ds->rowCount() : 0;
    m_checks.assign(size_t(n), 0);
    m_allChecked = false;
    m_unbound.clear();
    rebuildView();
    endResetModel();
    invalidateSummaries();
    emit checksChanged();
}

QString DatasetModel::groupKeyText(int datasetRow) const
{
    const int c = columnIndex(m_group);
    // Groups are formed by the text on display, so values that look the same under the column's
    // format and stand next to each other share one group.
    return c < 0 ? QString() : displayText(datasetRow, c);
}

// Builds the map from scratch: filter, then sort, then headers and detail rows. It emits no model
// signals, so callers wrap it in beginResetModel() and endResetModel(). Without a view setting the
// tables stay empty and rows pass through unchanged.
void DatasetModel::rebuildView()
{
    m_map.clear();
    m_inverse.clear();
    m_groupText.clear();
    m_groupKeys.clear();
    m_listed.clear();
    const int groupCol = m_group.isEmpty() ? -1 : columnIndex(m_group);
    // An unknown group column counts as no grouping here, so it does not force a map by itself.
    m_mapped = !m_filter.isEmpty() || !m_sort.isEmpty() || groupCol >= 0 || (m_detail && !m_expanded.isEmpty());
    if (!m_ds || !m_ds->isOpen()) {
        m_mapped = false;
        return;
    }
    if (!m_mapped)
        return;
    const int n = m_ds->rowCount();
    std::vector<int> rows;
    rows.reserve(size_t(n));

    // Filter: the same evaluation the dataset gives its own filter texts.
    std::unique_ptr<vn::db::detail::Filter> filter;
    if (!m_filter.isEmpty()) {
        QString err;
        filter = vn::db::detail::Filter::parse(m_filter.datasetFilterText(), &err);
        if (filter) {
            Dataset* ds = m_ds;
            // Connects the field names in the filter text with field index and type. A name the
            // dataset does not know makes this fail.
            const bool ok = filter->resolve(
                [ds](const QString& name, int* idx, DataType* type) {
                    vn::db::Field* f = ds->findField(name);
                    if (!f)
                        return false;
                    *idx = f->index();
                    *type = f->dataType();
                    return true;
                },
                &err);
            if (!ok)
                filter.reset();
        }
        // A filter that cannot be parsed or resolved is reported and then ignored, so the view
        // shows unfiltered rows instead of none.
        if (!filter)
            qWarning("grid filter not applied: %s", qPrintable(err));
    }
    if (filter) {
        Dataset* ds = m_ds;
        for (int r = 0; r < n; ++r)
            if (filter->matches([ds, r](int fi) { return ds->valueAt(r, fi); }))
                rows.push_back(r);
    } else {
        rows.resize(size_t(n));
        std::iota(rows.begin(), rows.end(), 0);
    }

    // Sort (the group column first).
    QList<QPair<int, bool>> keys;  // column, descending
    // Rows of one group have to stand together, since a header is written wherever the key
    // changes. The group column therefore leads the sort, with the direction m_sort gives it, or
    // ascending if it is not listed there.
    if (groupCol >= 0) {
        bool desc = false;
        for (const auto& s : m_sort)
            if (columnIndex(s.first) == groupCol)
                desc = s.second == Qt::DescendingOrder;
        keys << qMakePair(groupCol, desc);
    }
    for (const auto& s : m_sort) {
        const int c = columnIndex(s.first);
        // The group column is already the first key, and unknown columns are passed over.
        if (c >= 0 && c != groupCol)
            keys << qMakePair(c, s.second == Qt::DescendingOrder);
    }
    if (!keys.isEmpty()) {
        // Values are read and converted once per row here and not at each comparison. The inner
        // vectors are indexed by dataset row, not by position in rows, so they have n entries even
        // if the filter left few rows.
        std::vector<std::vector<SortKey>> table(size_t(keys.size()));
        for (int k = 0; k < keys.size(); ++k) {
            const int c = keys.at(k).first;
            const ColCache& cc = m_cache[size_t(c)];
            std::vector<SortKey>& col = table[size_t(k)];
            col.resize(size_t(n));
            for (int r : rows) {
                const QVariant v = rawValue(r, c);
                SortKey& key = col[size_t(r)];
                if (isNullish(v))
                    continue;
                key.null = false;
                switch (v.typeId()) {
                case QMetaType::QDateTime:
                    key.num = double(v.toDateTime().toMSecsSinceEpoch());
                    break;
                case QMetaType::QDate:
                    // Days times the 86400000 milliseconds of a day, which puts dates on a scale
                    // of milliseconds like the date-times above.
                    key.num = double(v.toDate().toJulianDay()) * 86400000.0;
                    break;
                case QMetaType::QString:
                    // Text in a numeric column is compared as a number, so "9" comes before "10".
                    // Text that is no number converts to 0.
                    if (cc.numeric)
                        key.num = v.toDouble();
                    else
                        key.str = vn::db::detail::turkishSortKey(v.toString());
                    break;
                default:
                    key.num = v.toDouble();
                    break;
                }
            }
        }
        // A stable sort keeps the dataset's order among rows that are equal in all keys.
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            for (int k = 0; k < keys.size(); ++k) {
                const SortKey& x = table[size_t(k)][size_t(a)];
                const SortKey& y = table[size_t(k)][size_t(b)];
                int cmp = 0;
                if (x.null != y.null)
                    cmp = x.null ? -1 : 1;  // empty values first, as the dataset sorts them
                else if (!x.null)
                    cmp = x.str.isEmpty() && y.str.isEmpty() ? (x.num < y.num ? -1 : (x.num > y.num ? 1 : 0))
                                                             : QString::compare(x.str, y.str);
                if (cmp != 0)
                    return keys.at(k).second ? cmp > 0 : cmp < 0;
            }
            // Equal rows have to answer false in both directions, or the comparison would break
            // the ordering rule std::stable_sort depends on.
            return false;
        });
    }

    // Detail rows of expanded masters right under them.
    auto pushRow = [this](int r) {
        // Adds a dataset row and, if its key is expanded, the codes of its details behind it.
        // Masters in collapsed groups do not get here, so their details stay hidden with them.
        m_map.push_back(r);
        if (m_expanded.isEmpty())
            return;
        const QString key = masterKey(r);
        if (key.isEmpty() || !m_expanded.contains(key))
            return;
        const auto it = m_details.constFind(key);
        if (it != m_details.cend())
            for (int d : *it)
                m_map.push_back(detailCode(d));
    };
    if (groupCol >= 0) {
        const QString caption = headerData(groupCol, Qt::Horizontal, Qt::DisplayRole).toString();
        m_map.reserve(rows.size() + 16);
        QString last;
        // Needed since the first key can be empty and would then equal the initial value of last,
        // leaving the first group without a header.
        bool first = true;
        bool open = true;
        for (int r : rows) {
            const QString key = groupKeyText(r);
            if (first || key != last) {
                // The map's size before the push is the model row the header will get. Rows 4 and
                // 1 in an open group A and row 7 in a collapsed group B give the map -1, 4, 1, -1,
                // with headers at 0 and 3, while m_listed holds 4, 1, 7.
                m_groupText.insert(int(m_map.size()), caption + QStringLiteral(" : ") + key);
                m_groupKeys.insert(int(m_map.size()), key);
                m_map.push_back(-1);
                last = key;
                first = false;
                open = isGroupExpanded(key);
            }
            if (open)
                pushRow(r);
        }
        m_listed = std::move(rows);
    } else if (m_detail && !m_expanded.isEmpty()) {
        m_map.reserve(rows.size() + 16);
        for (int r : rows)
            pushRow(r);
    } else {
        m_map = std::move(rows);
    }
    rebuildInverse();
}

// --- dataset signals --------------------------------------------------------------

void DatasetModel::onRowChanged(int row)
{
    // The row keeps its place even if the new value would sort, filter or group it elsewhere; that
    // waits for the next rebuild of the view.
    const int mr = modelRow(row);
    if (mr >= 0 && columnCount() > 0)
        emit dataChanged(index(mr, 0), index(mr, columnCount() - 1));
    invalidateSummaries();
}

namespace {
// A row inserted at `from` (delta +1) gets no value and moves the rows from
// there on down; a row removed (delta -1) takes its values with it.
void shiftKeys(QHash<QString, std::vector<QVariant>>& unbound, int from, int delta)
{
    if (from < 0)
        return;
    for (auto it = unbound.begin(); it != unbound.end(); ++it) {
        // Values past the end already read as unset, so a shift there changes nothing and the
        // vector can stay short.
        if (size_t(from) >= it->size())
            continue;
        if (delta > 0)
            it->insert(it->begin() + from, QVariant());
        else
            it->erase(it->begin() + from);
    }
}
}  // namespace

void DatasetModel::onRowInserted(int row)
{
    if (!m_ds)
        return;
    if (row > int(m_checks.size()))
        row = int(m_checks.size());
    // Checks and unbound values are stored by dataset row and have to shift in step with it,
    // before the view asks for cells again.
    m_checks.insert(m_checks.begin() + row, 0);
    shiftKeys(m_unbound, row, +1);
    if (identity()) {
        beginInsertRows(QModelIndex(), row, row);
        endInsertRows();
    } else if (!m_group.isEmpty()) {
        // The new row may need a new header or belong in the middle of a group, so the grouped
        // view is rebuilt.
        beginResetModel();
        rebuildView();
        endResetModel();
    } else {
        // The new row stays where it was typed until the view is built again.
        const int at = row < int(m_inverse.size()) && m_inverse[size_t(row)] >= 0 ? m_inverse[size_t(row)]
                                                                                : int(m_map.size());
        beginInsertRows(QModelIndex(), at, at);
        // Rows at or after the new one move up by one number. Map 2, 0, 1 with a row inserted at
        // 1: the old row 1 stands at position 2, the map becomes 3, 0, 2 and then 3, 0, 1, 2.
        // Negative codes are below row and stay untouched.
        for (int& v : m_map)
            if (v >= row)
                ++v;
        m_map.insert(m_map.begin() + at, row);
        m_inverse.assign(size_t(m_ds->rowCount()), -1);
        for (size_t i = 0; i < m_map.size(); ++i)
            if (m_map[i] >= 0 && m_map[i] < int(m_inverse.size()))
                m_inverse[size_t(m_map[i])] = int(i);
        endInsertRows();
    }
    invalidateSummaries();
}

void DatasetModel::onRowRemoved(int row)
{
    if (!m_ds)
        return;
    if (row >= 0 && row < int(m_checks.size()))
        m_checks.erase(m_checks.begin() + row);
    shiftKeys(m_unbound, row, -1);
    if (identity()) {
        beginRemoveRows(QModelIndex(), row, row);
        endRemoveRows();
    } else {
        // Read from the old inverse, before any renumbering. A value of -1 means the row was not
        // shown, so the view gets no signal, yet the numbers in the map still have to be
        // corrected.
        const int mr = row < int(m_inverse.size()) ? m_inverse[size_t(row)] : -1;
        if (mr >= 0) {
            beginRemoveRows(QModelIndex(), mr, mr);
            m_map.erase(m_map.begin() + mr);
        }
        // Rows after the removed one move down by one number: map 3, 0, 2, 1 without row 1 becomes
        // 3, 0, 2 and then 2, 0, 1.
        for (int& v : m_map)
            if (v > row)
                --v;
        if (!m_groupKeys.isEmpty()) {
            // m_listed holds dataset rows too, including those in collapsed groups, and needs the
            // same removal and renumbering to keep the summaries right.
            m_listed.erase(std::remove(m_listed.begin(), m_listed.end(), row), m_listed.end());
            for (int& v : m_listed)
                if (v > row)
                    --v;
        }
        m_inverse.assign(size_t(m_ds->rowCount()), -1);
        for (size_t i = 0; i < m_map.size(); ++i)
            if (m_map[i] >= 0 && m_map[i] < int(m_inverse.size()))
                m_inverse[size_t(m_map[i])] = int(i);
        // Ended after map, list and inverse agree again, because the view may read cells as soon
        // as this returns.
        if (mr >= 0)
            endRemoveRows();
    }
    invalidateSummaries();
}

// --- summaries -------------------------------------------------------------------

void DatasetModel::invalidateSummaries()
{
    // Just marks the figures as old and announces it. The work happens at the next summaryValue(),
    // so several changes in a row cost one pass.
    m_summaryDirty = true;
    emit summariesChanged();
}

// Full pass over the rows in view. It is const because it fills cached members from the const
// summaryValue().
void DatasetModel::computeSummaries() const
{
    m_summaries.clear();
    m_acc.clear();
    // -1 matches no first row, so onRowsFetched() cannot add to these figures unless the count is
    // set below, which happens when the model rows equal the dataset rows.
    m_accRows = -1;
    m_summaryDirty = false;
    if (!m_ds || !m_ds->isOpen())
        return;
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns.at(c).summary != SummaryKind::None
            && (m_columns.at(c).summaryField.isEmpty() || m_cache[size_t(c)].summaryField >= 0))
            m_acc.insert(c, SummaryAcc());  // an unknown field keeps an empty footer cell
    if (m_acc.isEmpty())
        return;
    foldSummaries(visibleDatasetRows());
    if (identity())
        m_accRows = m_ds->rowCount();
    publishSummaries();
}

// Adds to the accumulators without clearing them, so a row passed in twice would count twice.
// computeSummaries() starts from empty ones, onRowsFetched() passes just the new rows.
void DatasetModel::foldSummaries(const std::vector<int>& rows) const
{
    for (auto it = m_acc.begin(); it != m_acc.end(); ++it) {
        const int c = it.key();
        SummaryAcc& a = it.value();
        const SummaryKind kind = m_columns.at(c).summary;
        const bool ownValues = m_columns.at(c).summaryField.isEmpty();
        const int sf = m_cache[size_t(c)].summaryField;
        for (int r : rows) {
            const QVariant v = ownValues ? rawValue(r, c) : m_ds->valueAt(r, sf);
            if (isNullish(v))
                continue;
            // Empty values are skipped before this, so 10, empty, 20 gives a count of 2 and an
            // average of 15, not 10.
            ++a.count;
            if (kind == SummaryKind::Sum || kind == SummaryKind::Average) {
                a.sum += v.toDouble();
            } else if (kind == SummaryKind::Min || kind == SummaryKind::Max) {
                // Compared as variants and not as numbers, so dates and texts keep their type in
                // the footer. The first value found is taken as it is.
                if (!a.min.isValid() || QVariant::compare(v, a.min) == QPartialOrdering::Less)
                    a.min = v;
                if (!a.max.isValid() || QVariant::compare(v, a.max) == QPartialOrdering::Greater)
                    a.max = v;
            }
        }
    }
}

void DatasetModel::publishSummaries() const
{
    m_summaries.clear();
    for (auto it = m_acc.cbegin(); it != m_acc.cend(); ++it) {
        const SummaryAcc& a = it.value();
        switch (m_columns.at(it.key()).summary) {
        case SummaryKind::Sum:
            m_summaries.insert(it.key(), a.sum);
            break;
        case SummaryKind::Count:
            m_summaries.insert(it.key(), a.count);
            break;
        case SummaryKind::Average:
            // With no values the average is left unset, which avoids a division by zero and gives
            // an empty footer cell.
            m_summaries.insert(it.key(), a.count ? QVariant(a.sum / a.count) : QVariant());
            break;
        case SummaryKind::Min:
            m_summaries.insert(it.key(), a.min);
            break;
        case SummaryKind::Max:
            m_summaries.insert(it.key(), a.max);
            break;
        case SummaryKind::None:
            break;
        }
    }
}

QVariant DatasetModel::summaryValue(int column) const
{
    // The lazy half of invalidateSummaries(): the first reader after a change pays for the pass,
    // later ones use the stored result.
    if (m_summaryDirty)
        computeSummaries();
    return m_summaries.value(column);
}

QString DatasetModel::summaryText(int column) const
{
    if (column < 0 || column >= m_columns.size() || m_columns.at(column).summary == SummaryKind::None)
        return QString();
    const QVariant v = summaryValue(column);
    const GridColumn& col = m_columns.at(column);
    QString fmt = col.summaryFormat;
    // Without a summary format the footer borrows the column's number pattern, or the display
    // format of the other field it sums. A count is left out of this, since a pattern for amounts
    // would not suit a number of rows.
    if (fmt.isEmpty() && col.summary != SummaryKind::Count) {
        const int sf = m_cache[size_t(column)].summaryField;
        fmt = col.summaryField.isEmpty() || sf < 0 ? m_cache[size_t(column)].number.pattern()
                                                   : m_ds->field(sf).displayFormat;
    }
    // Minimum and maximum can be dates or texts; converting those to a double below would lose
    // them.
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QString)
        return formatValue(v, fmt);
    if (isNullish(v))
        return QString();
    return NumberFormat(fmt).format(v.toDouble());
}

// --- cells -----------------------------------------------------------------------

int DatasetModel::fieldIndex(int column) const
{
    return column >= 0 && column < int(m_cache.size()) ? m_cache[size_t(column)].field : -1;
}

// The value behind a cell before formatting, used by sorting, summaries, display and editing
// alike. It comes from the check flags, the dataset or the unbound values, depending on the
// column.
QVariant DatasetModel::rawValue(int datasetRow, int column) const
{
    if (!m_ds || column < 0 || column >= m_columns.size())
        return {};
    const GridColumn& col = m_columns.at(column);
    if (col.isCheck)
        return isChecked(datasetRow);
    const int fi = m_cache[size_t(column)].field;
    if (fi < 0) {
        // A named field that was not found gives an empty cell; unbound values are meant for
        // columns without a field name.
        if (!col.fieldName.isEmpty())
            return {};
        return unboundAt(col.id(), datasetRow);
    }
    return m_ds->valueAt(datasetRow, fi);
}

QString DatasetModel::displayText(int datasetRow, int column) const
{
    if (column < 0 || column >= m_columns.size())
        return QString();
    return cellText(column, rawValue(datasetRow, column));
}

QString DatasetModel::cellText(int column, const QVariant& v) const
{
    const GridColumn& col = m_columns.at(column);
    if (!col.choices.isEmpty()) {
        for (const auto& ch : col.choices) {
            // An empty value matches an empty choice and nothing else. Other values may match by
            // text as well, so the integer 1 finds a choice stored as "1". A value without a match
            // is shown as its plain text.
            if (isNullish(v) ? isNullish(ch.first)
                             : (!isNullish(ch.first) && (v == ch.first || v.toString() == ch.first.toString())))
                return ch.second;
        }
        return isNullish(v) ? QString() : v.toString();
    }
    const ColCache& cc = m_cache[size_t(column)];
    return formatValue(v, cc.number, cc.datePattern);
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, hence 0 for a valid parent. A closed dataset counts as empty too.
    if (parent.isValid() || !m_ds || !m_ds->isOpen())
        return 0;
    return identity() ? m_ds->rowCount() : int(m_map.size());
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_ds)
        return {};
    const int c = index.column();
    if (c < 0 || c >= m_columns.size())
        return {};
    const int dr = datasetRow(index.row());
    // Detail rows have to be handled first: datasetRow() gives -1 for them, and further down they
    // would be taken for group headers.
    if (const int det = detailRow(index.row()); det >= 0)
        return detailData(det, c, role);
    if (dr >= 0 && role == Qt::DecorationRole && m_detail && c == markerColumn()) {
        // Index into m_glyphs: blank room for a master without details, so its text lines up with
        // the others, otherwise minus or plus. Each picture is drawn at first use and then kept.
        const int kind = !hasDetails(dr) ? 0 : isExpanded(dr) ? 2 : 1;
        if (m_glyphs[kind].isNull())
            m_glyphs[kind] = markerGlyph(kind);
        return m_glyphs[kind];
    }
    if (dr < 0) {
        switch (role) {
        case Qt::DisplayRole:
            // The header text stands in one column; the other cells of the row stay empty but
            // share its bold font and background.
            return c == m_groupTextColumn ? QVariant(m_groupText.value(index.row())) : QVariant();
        case Qt::DecorationRole: {
            if (c != m_groupTextColumn)
                return {};
            const int kind = isGroupExpanded(m_groupKeys.value(index.row())) ? 2 : 1;
            if (m_glyphs[kind].isNull())
                m_glyphs[kind] = markerGlyph(kind);
            return m_glyphs[kind];
        }
        case Qt::FontRole: {
            QFont f;
            f.setBold(true);
            return f;
        }
        case Qt::BackgroundRole:
            return QBrush(QColor(232, 232, 232));
        default:
            return {};
        }
    }
    const GridColumn& col = m_columns.at(c);
    const ColCache& cc = m_cache[size_t(c)];
    switch (role) {
    case Qt::DisplayRole:
        // The check box comes from Qt::CheckStateRole, so a text such as "true" beside it is
        // suppressed.
        if (col.isCheck || cc.boolean)
            return {};
        if (!col.buttonText.isEmpty())
            return col.buttonText;
        return displayText(dr, c);
    case Qt::EditRole:
        return rawValue(dr, c);
    case Qt::CheckStateRole:
        if (col.isCheck)
            return isChecked(dr) ? Qt::Checked : Qt::Unchecked;
        if (cc.boolean)
            return rawValue(dr, c).toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (col.alignment)
            return int(col.alignment);
        if (col.isCheck || cc.boolean || !col.buttonText.isEmpty())
            return int(Qt::AlignCenter);
        // Numbers go to the right, but a numeric field shown through choices displays words and
        // goes to the left.
        return int((cc.numeric && col.choices.isEmpty() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (m_rowColor) {
            const QColor color = m_rowColor(dr);
            if (color.isValid())
                return QBrush(color);
        }
        return {};
    case Qt::FontRole:
        if (m_rowBold && m_rowBold(dr)) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

// Cells of a detail row. Values come from the detail dataset, while format, choices and alignment
// are those of the master's column. The row is checked against the current row count because the
// map may be older than the detail data.
QVariant DatasetModel::detailData(int detailRow, int c, int role) const
{
    const GridColumn& col = m_columns.at(c);
    const ColCache& cc = m_cache[size_t(c)];
    const int fi = m_detailField[size_t(c)];
    switch (role) {
    case Qt::DisplayRole:
        if (fi < 0 || cc.boolean || !m_detail || detailRow >= m_detail->rowCount())
            return {};
        return cellText(c, m_detail->valueAt(detailRow, fi));
    case Qt::EditRole:
        return fi >= 0 && m_detail && detailRow < m_detail->rowCount() ? m_detail->valueAt(detailRow, fi) : QVariant();
    case Qt::CheckStateRole:
        if (cc.boolean && fi >= 0 && m_detail && detailRow < m_detail->rowCount())
            return m_detail->valueAt(detailRow, fi).toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DecorationRole:
        if (c != markerColumn())
            return {};
        if (m_glyphs[3].isNull())
            m_glyphs[3] = markerGlyph(3);
        return m_glyphs[3];
    case Qt::BackgroundRole:
        return QBrush(QColor(240, 245, 252));
    case Qt::TextAlignmentRole:
        if (col.alignment)
            return int(col.alignment);
        return int((cc.numeric && col.choices.isEmpty() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !m_ds)
        return false;
    const int c = index.column();
    const int dr = datasetRow(index.row());
    if (dr < 0 || c < 0 || c >= m_columns.size())
        return false;
    const GridColumn& col = m_columns.at(c);
    // Check columns live in the model and not in the dataset, so they can be changed even when the
    // grid is not editable. This has to stand before the test of the flags.
    if (col.isCheck) {
        if (role != Qt::CheckStateRole && role != Qt::EditRole)
            return false;
        setChecked(dr, role == Qt::CheckStateRole ? value.toInt() == Qt::Checked : value.toBool());
        return true;
    }
    if (!(flags(index) & Qt::ItemIsEditable))
        return false;
    QVariant v = value;
    if (role == Qt::CheckStateRole)
        v = value.toInt() == Qt::Checked;
    else if (role != Qt::EditRole)
        return false;
    const int fi = m_cache[size_t(c)].field;
    if (fi < 0)
        return false;
    if (m_ds->currentRow() != dr) {
        m_ds->setRecNo(dr + 1);  // posts the row being left
        // The move can be refused, for instance when the row being left cannot be posted. Going on
        // would then write the value into the wrong record. Record numbers start at 1, rows at 0.
        if (m_ds->currentRow() != dr)
            return false;
    }
    if (!m_ds->isEditing() && !m_ds->edit())
        return false;
    // Date editors may deliver a plain date; it is stored as midnight of that day.
    if (v.typeId() == QMetaType::QDate)
        v = QDateTime(v.toDate(), QTime(0, 0));
    // Clearing a number, date or boolean cell means "no value" and writes null. In text and memo
    // fields an empty text is kept as such.
    if (v.typeId() == QMetaType::QString && v.toString().isEmpty() &&
        m_ds->field(fi).dataType() != DataType::String && m_ds->field(fi).dataType() != DataType::Memo)
        v = QVariant();
    return m_ds->field(fi).setValue(v);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const int dr = datasetRow(index.row());
    // Tested before dr, which is -1 for detail rows as well. They can be selected but not edited,
    // while group headers cannot even be selected.
    if (detailRow(index.row()) >= 0)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (dr < 0)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int c = index.column();
    const GridColumn& col = m_columns.at(c);
    if (col.isCheck)
        return f | Qt::ItemIsUserCheckable;
    const ColCache& cc = m_cache[size_t(c)];
    // Columns without a dataset field are read-only for the user; their values come in through
    // setUnboundValue().
    if (!m_editable || col.readOnly || cc.field < 0 || !m_ds || m_ds->isReadOnly())
        return f;
    if (m_ds->field(cc.field).isReadOnly())
        return f;
    // The optional rule gets the dataset row and can lock single rows. With no rule set, no row is
    // locked this way.
    if (m_rowEditable && !m_rowEditable(dr))
        return f;
    f |= Qt::ItemIsEditable;
    // A boolean field can be toggled just where editing is allowed, unlike a check column, which
    // returned above.
    if (cc.boolean)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    const GridColumn& col = m_columns.at(section);
    switch (role) {
    case Qt::DisplayRole: {
        // A check column returns its caption even when that is empty, so no field label or id
        // shows up beside the check box. Other columns fall back to the field's label and then to
        // their id.
        if (!col.caption.isEmpty() || col.isCheck)
            return col.caption;
        if (m_ds && !col.fieldName.isEmpty())
            if (vn::db::Field* f = m_ds->findField(col.fieldName); f && !f->displayLabel.isEmpty())
                return f->displayLabel;
        return col.id();
    }
    case Qt::DecorationRole:
        if (col.isCheck)
            return checkGlyph(m_allChecked);
        return {};
    case Qt::FontRole:
        // An underlined header marks a column with a filter. Filters are looked up by field name,
        // or by id for columns without a field.
        if (m_filter.column(col.fieldName.isEmpty() ? col.id() : col.fieldName)) {
            QFont f;
            f.setUnderline(true);
            return f;
        }
        return {};
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

}  // namespace vn::ui
