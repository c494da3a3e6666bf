#pragma once

// A data grid over a Dataset: a table view without a widget per row (200,000
// rows stay quick), with column definitions, bands over the header, three
// edit modes, footer summaries, grouping, row colours, a check column,
// incremental search, Enter moving to the next cell, a per-column filter and
// a sort that the window can hand on as texts, and layout files.
//
//   grid = new vn::ui::DataGrid(this);
//   grid->setDataset(AdoListe);
//   grid->addCheckColumn(QStringLiteral("Tümünü Seç"));
//   grid->addColumn(vn::ui::GridColumn::field("Adi", QStringLiteral("Adı"), 220));
//   grid->addColumn(vn::ui::GridColumn::field("Tutar", QStringLiteral("Tutar")));
//   grid->setSummary("Tutar", vn::ui::SummaryKind::Sum, QStringLiteral("###,###,###.00"));
//   grid->setSummary("Aciklama", vn::ui::SummaryKind::Sum, QStringLiteral("###,###,###.00"), "Bakiye");
//   grid->setMode(vn::ui::GridEditMode::ReadOnly);
//   grid->setRowColor([this](int row) { ... return QColor(0, 64, 0); });
//   grid->layoutFile(iniPath, vn::ui::LayoutOp::Restore);      // on show ("YUKLE")
//   grid->layoutFile(iniPath, vn::ui::LayoutOp::Store);        // on close ("KAYDET")
//   QString f = grid->filter().datasetFilterText();            // hand the filter to the dataset
//   QString s = grid->sortText();                              // "[Unvan] ASC,[Tarih] DESC"
//   grid->setNavigatorVisible(true);                           // the record navigator under the grid
//   grid->setNewItemRow(true, QStringLiteral("Yeni Kayıt Eklemek için tıklayın."), 1);
//   grid->addColumn(vn::ui::GridColumn::button("Sil", QStringLiteral("[ SİL ]")));  // then buttonClicked
//
// The navigator moves through the rows in the order the grid shows them and
// edits through the dataset; buttons that the mode or the position make
// useless are disabled. The new-item row stands under the column headers; a
// click on it appends a record when the mode allows adding and focuses the
// new row's first cell.
//
// The focused row follows the dataset's current row and the other way
// round; leaving an edited row posts it (a refused post keeps the focus on
// the row and shows the dataset's message).

#include "platform/db/Dataset.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/GridFilter.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTableView>
#include <QWidget>

#include <functional>

namespace vn::ui {

enum class LayoutOp { Restore, Store };

// The buttons of the grid's navigator, in the order they stand.
enum class NavigatorButton {
    First,
    PriorPage,
    Prior,
    Next,
    NextPage,
    Last,
    Insert,
    Append,
    Delete,
    Edit,
    Post,
    Cancel,
    Refresh,
    SaveBookmark,
    GotoBookmark,
    Filter,
};

class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setDataset(vn::db::Dataset* ds);
    vn::db::Dataset* dataset() const;
    DatasetModel* model() const { return m_model; }
    QTableView* view() const;

    // Columns (the design layout). Without columns every field shows.
    // Return the column's index.
    int addColumn(const GridColumn& column);
    int addCheckColumn(const QString& caption);
    void setColumns(const QList<GridColumn>& columns);
    int columnCount() const;
    int columnIndex(const QString& id) const;
    const GridColumn& column(int index) const;
    void setColumnVisible(const QString& id, bool visible);
    bool isColumnVisible(const QString& id) const;
    void setColumnWidth(const QString& id, int width);
    int columnWidth(const QString& id) const;
    void setColumnCaption(const QString& id, const QString& caption);
    void setColumnFormat(const QString& id, const QString& displayFormat);
    // Visual order of the column ids (visible and hidden).
    QStringList columnOrder() const;
    void moveColumn(const QString& id, int visualIndex);

    // Bands: captions over groups of neighbouring columns.
    void addBand(const QString& caption, const QStringList& columnIds);
    QStringList bandCaptions() const;

    void setMode(GridEditMode mode);
    GridEditMode mode() const { return m_mode; }
    // Rows where cells may be edited (e.g. only movements of one kind).
    void setRowEditable(std::function<bool(int datasetRow)> rule);
    void setRowColor(std::function<QColor(int datasetRow)> rule);
    void setRowBold(std::function<bool(int datasetRow)> rule);
    void setRowHeight(int pixels);

    // Footer.
    // `field` not empty: the summary of that dataset field, shown under the
    // column (the field needs no column of its own, nor a shown one).
    void setSummary(const QString& columnId, SummaryKind kind, const QString& format = QString(),
                    const QString& field = QString());
    QVariant summaryValue(const QString& columnId) const;
    QString summaryText(const QString& columnId) const;
    bool hasSummaries() const;

    // Grouping. A group row opens and closes with a click on its marker, a
    // double click, "+"/"-" (or Right/Left in a read-only grid). Groups are
    // known by their key, the group column's text (DatasetModel::groupKeys).
    void setGroupColumn(const QString& columnId);
    QString groupColumn() const;
    QStringList groupKeys() const { return m_model->groupKeys(); }
    bool isGroupExpanded(const QString& key) const { return m_model->isGroupExpanded(key); }
    // The focus stays on the group's row when it was inside the group.
    void setGroupExpanded(const QString& key, bool on);
    void setAllGroupsExpanded(bool on);
    // The key of the group row in focus, empty on a data row.
    QString focusedGroup() const;

    // The check column.
    bool isChecked(int datasetRow) const;
    void setChecked(int datasetRow, bool on);
    void toggleAllChecked();  // what a click on the check column's header does
    QList<int> checkedRows() const;

    // Sorting.
    void setSort(const QString& columnId, Qt::SortOrder order, bool add = false);
    void clearSort();
    DatasetModel::SortSpec sortColumns() const;
    // "[Unvan] ASC,[Tarih] DESC" over field columns; calculated and lookup
    // fields and columns without a field are left out.
    QString sortText() const;

    // Filtering: change filter() and call applyFilter(), or setFilter().
    GridFilter& filter() { return m_pendingFilter; }
    void setFilter(const GridFilter& filter);
    void applyFilter();
    void clearFilter();
    const GridFilter& activeFilter() const;
    // The text a value shows in the filter list (value, the grid's text of it).
    void setFilterValueText(std::function<QString(const QVariant&, const QString&)> f) { m_filterValueText = std::move(f); }
    const std::function<QString(const QVariant&, const QString&)>& filterValueText() const { return m_filterValueText; }
    // Distinct values of a column for the filter list (at most `limit`).
    QVariantList distinctValues(const QString& columnId, int limit = 1000) const;

    // A detail level under the rows (DatasetModel::setDetail): master rows
    // with details carry a marker; a click on it, "+"/"-" (or Right/Left in
    // a read-only grid) expand and collapse; a detail row is focused like
    // any row and reported by detailRowFocused.
    void setDetail(vn::db::Dataset* detail, const QString& detailKeyField, const QString& masterKeyField,
                   const QString& markerColumnId = QString());
    bool hasDetails(int datasetRow) const { return m_model->hasDetails(datasetRow); }
    bool isExpanded(int datasetRow) const { return m_model->isExpanded(datasetRow); }
    void setExpanded(int datasetRow, bool on) { m_model->setExpanded(datasetRow, on); }
    // The focused detail row (row of the detail dataset), -1 on a master row.
    int focusedDetailRow() const;
    // Focuses a detail row (its master expanded first); false when it has no listed master.
    bool focusDetailRow(int detailRow);

    // Rows as the grid shows them.
    std::vector<int> visibleDatasetRows() const { return m_model->visibleDatasetRows(); }
    int focusedDatasetRow() const;  // -1 on a group or detail row
    QString focusedColumn() const;
    void focusColumn(const QString& columnId);

    // Enter in a cell: the callback may take it (return true); otherwise the
    // focus moves to the next cell (the first cell of the next row after the last).
    void setEnterHandler(std::function<bool(const QString& columnId)> handler) { m_enterHandler = std::move(handler); }
    void moveToNextCell();
    // Posts the row being edited (a refusal shows the dataset's message) and
    // appends a record; focuses its first cell when asked. False when the
    // mode allows no adding or the dataset refused.
    bool appendRecord(bool focusFirstCell);

    // Incremental search in cells that cannot be edited: typed text finds
    // the next row whose text in the focused column starts with it.
    void setIncrementalSearch(bool on) { m_incSearch = on; }
    bool incrementalSearch(const QString& text);  // also callable directly
    QString searchText() const { return m_searchText; }

    // Layout files.
    bool storeLayout(const QString& path) const;
    bool restoreLayout(const QString& path);
    // Restore or store; a restore with no file first stores the design layout.
    bool layoutFile(const QString& path, LayoutOp op);

    // Column chooser.
    QStringList chooserColumns() const;  // ids the user may show or hide

    // The navigator under the grid (hidden at first; every button shown).
    void setNavigatorVisible(bool on);
    bool navigatorVisible() const;
    void setNavigatorButtonVisible(NavigatorButton button, bool on);
    bool navigatorButtonVisible(NavigatorButton button) const;
    // Presses a button as a click does; false when it is hidden or disabled.
    bool clickNavigatorButton(NavigatorButton button);
    bool navigatorButtonEnabled(NavigatorButton button) const;

    // The new-item row under the column headers: its info text and the
    // separator under it (pixels). Hidden at first.
    void setNewItemRow(bool visible, const QString& infoText = QString(), int separatorWidth = 1);
    bool newItemRowVisible() const;
    QString newItemRowText() const;
    int newItemRowSeparator() const;
    // What a click on the row does: appends a record when the mode allows
    // adding (false otherwise) and focuses its first cell.
    bool newItemRowClicked();

    // Presses the button of a button column in a row as a click does: the
    // row becomes the current one, then buttonClicked. False when there is
    // no such column or row.
    bool clickButton(const QString& columnId, int datasetRow);

signals:
    void focusedRowChanged(int datasetRow);
    void postFailed(const QString& message);
    void checksChanged();
    void buttonClicked(const QString& columnId, int datasetRow);
    void detailRowFocused(int detailRow);  // the detail dataset is on that row

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    class View;
    class Header;
    class Delegate;
    class Band;
    class Footer;
    class Navigator;
    friend class View;
    friend class Header;
    friend class Delegate;
    friend class Navigator;

    void applyColumnsToView();
    void syncFromDataset(int row);
    void onViewCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void onHeaderClicked(int section);
    void showHeaderMenu(const QPoint& pos);
    void showFilterPopup(int column);
    bool handleViewKey(class QKeyEvent* e);
    bool handleDetailKey(int key);
    bool handleGroupKey(int key);
    bool markerClicked(const QPoint& viewportPos);
    bool groupMarkerClicked(const QPoint& viewportPos, bool anywhere);
    void enterPressed();
    void updateDecorations();
    void updateNavigator();
    // Focuses the row of the grid `modelRow` (first data row at or after it,
    // or before it when none follows).
    void focusModelRow(int modelRow);
    int pageRows() const;

    DatasetModel* m_model;
    View* m_view;
    Header* m_header;
    Band* m_band;
    Footer* m_footer;
    Navigator* m_navigator;
    GridEditMode m_mode = GridEditMode::ReadOnly;
    GridFilter m_pendingFilter;
    struct BandDef {
        QString caption;
        QStringList columns;
    };
    QList<BandDef> m_bands;
    std::function<bool(const QString&)> m_enterHandler;
    std::function<QString(const QVariant&, const QString&)> m_filterValueText;
    bool m_incSearch = true;
    QString m_searchText;
    QElapsedTimer m_searchClock;
    bool m_syncing = false;
    vn::db::Bookmark m_bookmark;
};

}  // namespace vn::ui
