#pragma once

// The item model of a DataGrid: the rows of a Dataset as table rows, read
// with Dataset::valueAt (the dataset does not scroll while the grid paints).
// On top of the dataset's own rows the model keeps the grid's view of them:
// its filter, its sort and its grouping, so the dataset's order and filter
// stay as the window set them until the window hands the grid's filter and
// sort over (GridFilter::datasetFilterText(), sortText()).
//
// Windows use the model through DataGrid; reach for it directly only for
// what the grid does not wrap (datasetRow()/modelRow() conversions, unbound
// values of a column that only the grid holds).

#include "platform/db/Dataset.h"
#include "platform/ui/Formats.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/GridFilter.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QSet>
#include <QPointer>

#include <functional>
#include <vector>

namespace vn::ui {

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(QObject* parent = nullptr);
    ~DatasetModel() override;

    void setDataset(vn::db::Dataset* ds);
    vn::db::Dataset* dataset() const { return m_ds; }

    // Columns. Without columns every field of the dataset is shown.
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return m_columns; }
    bool autoColumns() const { return m_autoColumns; }
    // Changes one column's definition without replacing the rows.
    void updateColumn(int column, const GridColumn& def);
    int columnIndex(const QString& id) const;  // by id, -1 when missing
    void setColumnVisible(int column, bool visible);
    void setColumnWidth(int column, int width);

    // Editing: off for the whole grid, or refused per row by a rule.
    void setEditable(bool on);
    bool editable() const { return m_editable; }
    void setRowEditable(std::function<bool(int datasetRow)> rule) { m_rowEditable = std::move(rule); }
    // Text colour of a row (invalid colour: the default).
    void setRowColor(std::function<QColor(int datasetRow)> rule);
    // Rows drawn in bold text.
    void setRowBold(std::function<bool(int datasetRow)> rule);

    // The check column (GridColumn::isCheck). Checks belong to dataset rows
    // and are cleared whenever the rows are replaced.
    bool isChecked(int datasetRow) const;
    void setChecked(int datasetRow, bool on);
    void setAllChecked(bool on);
    bool allChecked() const { return m_allChecked; }  // the header toggle's state
    QList<int> checkedRows() const;                     // dataset rows, in the grid's order

    // Values of columns without a field (computed and held by the grid only).
    void setUnboundValue(int datasetRow, const QString& columnId, const QVariant& v);
    QVariant unboundValue(int datasetRow, const QString& columnId) const;
    // One unbound column for many rows at once (values[i] for datasetRows[i]),
    // with one change signal: a computed column over 100,000 rows stays quick.
    void setUnboundValues(const QString& columnId, const std::vector<int>& datasetRows,
                          const std::vector<QVariant>& values);

    // The grid's view of the rows.
    void setFilter(const GridFilter& filter);
    const GridFilter& filter() const { return m_filter; }
    using SortSpec = QList<QPair<QString, Qt::SortOrder>>;  // column id, order
    void setSortColumns(const SortSpec& sort);
    const SortSpec& sortColumns() const { return m_sort; }
    // Empty: no grouping. Another column opens every group again.
    void setGroupColumn(const QString& columnId);
    QString groupColumn() const { return m_group; }
    // Groups are known by their key (the group column's text). A collapsed
    // group shows its group row only; its rows still count in the footer,
    // the checks and visibleDatasetRows. The state outlives a new filter,
    // sort or reload; groups not seen yet follow the last all-groups call.
    QStringList groupKeys() const;  // in the grid's order
    QString groupKey(int modelRow) const;  // empty for a data row
    int groupModelRow(const QString& key) const;  // -1 when not listed
    bool isGroupExpanded(const QString& key) const;
    void setGroupExpanded(const QString& key, bool on);
    void setAllGroupsExpanded(bool on);

    // A detail level: the rows of a second dataset whose detailKeyField
    // equals a master row's masterKeyField, shown indented under that row
    // once it is expanded. The columns read the detail dataset's fields of
    // the same names; a marker in markerColumnId (the first column when
    // empty) tells which master rows have details. The rows are matched in
    // one pass over the detail dataset, again whenever it is reopened.
    void setDetail(vn::db::Dataset* detail, const QString& detailKeyField, const QString& masterKeyField,
                   const QString& markerColumnId = QString());
    vn::db::Dataset* detailDataset() const { return m_detail; }
    int markerColumn() const;
    bool hasDetails(int datasetRow) const;
    std::vector<int> detailRowsOf(int datasetRow) const;  // detail dataset rows, in their order
    bool isExpanded(int datasetRow) const;
    // Expanded rows are remembered by their key, so a reload keeps them open.
    void setExpanded(int datasetRow, bool on);

    int datasetRow(int modelRow) const;  // -1 for a group or detail row or out of range
    int modelRow(int datasetRow) const;  // -1 when filtered out or in a collapsed group
    bool isGroupRow(int modelRow) const;
    int detailRow(int modelRow) const;        // the detail dataset's row, -1 for other rows
    int detailModelRow(int detailRow) const;  // -1 when its master is collapsed or hidden
    int masterOfDetail(int detailRow) const;  // the master's dataset row, -1 when none is listed
    std::vector<int> visibleDatasetRows() const;  // in the grid's order, collapsed groups' rows too
    bool inDatasetOrder() const { return !m_mapped; }  // no filter, sort, group or open detail
    int visibleRowCount() const;                   // data rows (no group rows)

    // Footer summaries over the rows the grid shows; computed once per change.
    QVariant summaryValue(int column) const;
    QString summaryText(int column) const;

    // The column that carries the text of group rows (the first one shown).
    void setGroupTextColumn(int column) { m_groupTextColumn = column; }

    // Text of a cell as shown.
    QString displayText(int datasetRow, int column) const;
    QVariant rawValue(int datasetRow, int column) const;
    int fieldIndex(int column) const;

    // QAbstractItemModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void summariesChanged();
    void checksChanged();
    void viewRebuilt();  // filter, sort or grouping applied again

private:
    struct ColCache {
        int field = -1;
        int summaryField = -1;  // the field the footer summary reads
        NumberFormat number;
        QString datePattern;
        bool numeric = false;
        bool boolean = false;
    };
    void rebuildCache();
    void rebuildView();  // inside a reset
    void reset();
    void onRowChanged(int row);
    void onRowInserted(int row);
    void onRowRemoved(int row);
    void onRowsFetched(int first, int count);
    // The rest of a background read, before the view orders every row.
    void readAllRows();
    bool needsMap() const;
    bool identity() const { return !m_mapped; }
    void invalidateSummaries();
    void computeSummaries() const;
    void foldSummaries(const std::vector<int>& datasetRows) const;
    void publishSummaries() const;
    QString groupKeyText(int datasetRow) const;
    QString masterKey(int datasetRow) const;
    void rebuildDetailIndex();
    void onDetailReset();
    void rebuildInverse();
    QVariant detailData(int detailRow, int column, int role) const;
    QString cellText(int column, const QVariant& v) const;

    QPointer<vn::db::Dataset> m_ds;
    QList<GridColumn> m_columns;
    bool m_autoColumns = true;
    std::vector<ColCache> m_cache;
    bool m_editable = false;
    std::function<bool(int)> m_rowEditable;
    std::function<QColor(int)> m_rowColor;
    std::function<bool(int)> m_rowBold;

    std::vector<char> m_checks;
    bool m_allChecked = false;
    // Per unbound column, its values by dataset row (invalid where unset).
    QHash<QString, std::vector<QVariant>> m_unbound;
    QVariant unboundAt(const QString& columnId, int datasetRow) const;

    GridFilter m_filter;
    SortSpec m_sort;
    QString m_group;
    bool m_mapped = false;
    bool m_readingAll = false;  // rows fetched now come with the rebuild that follows
    std::vector<int> m_map;       // model row -> dataset row (-1 group row, <= -2 detail row -2-r)
    std::vector<int> m_inverse;   // dataset row -> model row (-1 filtered out)
    QHash<int, QString> m_groupText;  // model row -> text
    QHash<int, QString> m_groupKeys;  // model row -> key
    std::vector<int> m_listed;        // grouped: every data row in the grid's order
    bool m_groupsCollapsed = false;   // what groups not toggled one by one are
    QSet<QString> m_groupToggled;     // keys that differ from m_groupsCollapsed
    int m_groupTextColumn = 0;

    QPointer<vn::db::Dataset> m_detail;
    QString m_detailKey, m_masterKey, m_markerColumn;
    QHash<QString, std::vector<int>> m_details;  // master key -> detail rows
    std::vector<int> m_detailField;               // column -> field of the detail dataset
    QSet<QString> m_expanded;                     // master keys
    int m_masterKeyField = -1;
    mutable QPixmap m_glyphs[4];

    mutable bool m_summaryDirty = true;
    mutable QHash<int, QVariant> m_summaries;
    // The footer's figures so far, by column: rows a background read appends
    // are added to them instead of every row being summed again.
    struct SummaryAcc {
        double sum = 0;
        int count = 0;
        QVariant min, max;
    };
    mutable QHash<int, SummaryAcc> m_acc;
    mutable int m_accRows = -1;  // dataset rows 0 .. m_accRows-1 are in m_acc (the dataset's order), else -1
};

}  // namespace vn::ui
