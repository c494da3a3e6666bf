/*
 * Shows a dataset as a table with sorting, filtering, groups, detail rows, checks, bands, a
 * footer, a navigator and stored layouts. DatasetModel maps dataset rows to model rows, which also
 * include group and detail rows, so row numbers are converted whenever they pass between view and
 * dataset. Focus travels both ways: syncFromDataset() follows the dataset, onViewCurrentChanged()
 * moves it and so posts an edited row, and m_syncing keeps one from setting off the other. The
 * header view holds the widths, order and hiding on screen, while the model keeps the column
 * definitions.
 */
#include "platform/ui/DataGrid.h"

#include "platform/db/Dataset.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Formats.h"
#include "platform/ui/GridFilterPopup.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace vn::ui {

using vn::db::Dataset;

// --- the table view ------------------------------------------------------------

class DataGrid::View : public QTableView {
public:
    explicit View(DataGrid* grid) : QTableView(grid), m_grid(grid) {}
    // state() is protected in Qt's class; the grid's key handling needs it to leave keys to an
    // open cell editor.
    bool editing() const { return state() == QAbstractItemView::EditingState; }
    // updateGeometries() is protected too. setNewItemRow() calls it so that the table makes room
    // for a header of another height.
    void relayout() { updateGeometries(); }

protected:
    // The grid sees a key first. What it does not handle goes on to the table, which moves the
    // current cell or starts an edit.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (m_grid->handleViewKey(e))
            return;
        QTableView::keyPressEvent(e);
    }

private:
    DataGrid* m_grid;
};

// --- column headers with the new-item row under them ------------------------------

// The row is part of the header: it scrolls with the columns and needs no
// room of its own in the table's geometry.
class DataGrid::Header : public QHeaderView {
public:
    explicit Header(DataGrid* grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid) {}

    // Set by setNewItemRow(), which also refreshes the geometry; changing these alone would leave
    // the header at its old height.
    bool rowVisible = false;
    QString infoText;
    int separator = 1;

    // As tall as a data row, so setRowHeight() sets this height too.
    int rowHeight() const { return m_grid->m_view->verticalHeader()->defaultSectionSize(); }
    // Layout, painting and hit tests all start from this value. With rows of 20 px and a separator
    // of 1 it is 21, and it is 0 while the row is hidden.
    int extraHeight() const { return rowVisible ? rowHeight() + separator : 0; }
    // Height of the header's own captions.
    // Room above the capitals, so that the dots of "Ö" and "İ" are not cut.
    int sectionsHeight() const { return std::max(QHeaderView::sizeHint().height(), fontMetrics().height() + 10); }
    QSize sizeHint() const override
    {
        QSize s = QHeaderView::sizeHint();
        s.rheight() = sectionsHeight() + extraHeight();
        return s;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        // The caption keeps to the part above the new-item row: in a header of 45 px with 21
        // extra, the upper 24.
        QHeaderView::paintSection(painter, rect.adjusted(0, 0, 0, -extraHeight()), logicalIndex);
    }

    void paintEvent(QPaintEvent* e) override
    {
        // The base class paints first, since the row is drawn over the bottom of the same
        // viewport.
        QHeaderView::paintEvent(e);
        if (!rowVisible)
            return;
        QPainter p(viewport());
        const int top = viewport()->height() - extraHeight();
        // The row spans the viewport and not the columns, so its text stays centred at any scroll
        // position.
        const QRect row(0, top, viewport()->width(), rowHeight());
        p.fillRect(row, palette().color(QPalette::Base));
        QFont f = font();
        f.setItalic(true);
        p.setFont(f);
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(row.adjusted(4, 0, -4, 0), Qt::AlignCenter, infoText);
        // QRect::bottom() is the last line inside the row, hence the + 1.
        if (separator > 0)
            p.fillRect(QRect(0, row.bottom() + 1, viewport()->width(), separator), palette().color(QPalette::Mid));
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        // Kept from QHeaderView, which would take the press as the start of a sort click, a resize
        // or a column move.
        if (inRow(e))
            return e->accept();  // acts on release
        QHeaderView::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (inRow(e)) {
            e->accept();
            if (e->button() == Qt::LeftButton)
                m_grid->newItemRowClicked();
            return;
        }
        QHeaderView::mouseReleaseEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (inRow(e))
            return e->accept();
        QHeaderView::mouseDoubleClickEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // A column being resized or moved follows the mouse anywhere.
        if (inRow(e) && e->buttons() == Qt::NoButton) {
            // Removes the resize cursor that the header may have set at a border between captions.
            viewport()->unsetCursor();
            return e->accept();
        }
        QHeaderView::mouseMoveEvent(e);
    }

private:
    bool inRow(const QMouseEvent* e) const
    {
        // Measured from the viewport's bottom, where paintEvent() draws the row.
        return rowVisible && e->position().y() >= viewport()->height() - extraHeight();
    }

    DataGrid* m_grid;
};

// --- cell editors ---------------------------------------------------------------

class DataGrid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(DataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // Chooses the editor in this order: free pick list, fixed choices, date editor, plain line
    // edit. setEditorData() and setModelData() recognise it again by its class and the vnPickList
    // property, so a new kind of editor has to be added in all three methods.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const GridColumn& col = m_grid->m_model->columns().at(index.column());
        if (col.pickList) {
            auto* cb = new QComboBox(parent);
            // Tells this combo box, whose value is its text, from the one for choices, whose value
            // is the item's data.
            cb->setProperty("vnPickList", true);
            cb->setEditable(true);
            // Text typed by the user is not added to the list on Enter.
            cb->setInsertPolicy(QComboBox::NoInsert);
            // Runs last, so the callback can override the settings above. The code that loads and
            // stores the value therefore asks whether the box is still editable.
            col.pickList(cb);
            return cb;
        }
        if (!col.choices.isEmpty()) {
            auto* cb = new QComboBox(parent);
            // The second member is shown, the first is stored.
            for (const auto& ch : col.choices)
                cb->addItem(ch.second, ch.first);
            return cb;
        }
        const QVariant v = index.data(Qt::EditRole);
        Dataset* ds = m_grid->dataset();
        const int fi = m_grid->m_model->fieldIndex(index.column());
        // Unknown without a dataset or a field; the cell then gets a plain text editor.
        const vn::db::DataType type = ds && fi >= 0 ? ds->field(fi).dataType() : vn::db::DataType::Unknown;
        if (type == vn::db::DataType::DateTime) {
            auto* de = new DbDateEdit(parent);
            // Without a filled background the cell's own text could show behind the editor.
            de->setAutoFillBackground(true);
            return de;
        }
        auto* le = new QLineEdit(parent);
        le->setFrame(false);
        if (type == vn::db::DataType::Float || type == vn::db::DataType::Integer)
            le->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Limits typing to the field's size; a size of 0 sets no limit.
        if (type == vn::db::DataType::String && ds && ds->field(fi).size() > 0)
            le->setMaxLength(ds->field(fi).size());
        return le;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QVariant v = index.data(Qt::EditRole);
        if (auto* cb = qobject_cast<QComboBox*>(editor); cb && cb->property("vnPickList").toBool()) {
            // The matching item is selected first and the text set after it, so a value missing
            // from an editable list is still shown. In a list-only box such a value leaves nothing
            // chosen.
            const int i = cb->findText(v.toString());
            if (i >= 0 || !cb->isEditable())
                cb->setCurrentIndex(i);
            if (cb->isEditable())
                cb->setEditText(v.toString());
        } else if (auto* cb = qobject_cast<QComboBox*>(editor)) {
            // Comparing the texts as well lets a stored number 1 match a choice keyed "1". The
            // loop runs to the end, so the last match wins; without one, the box shows no choice.
            int found = -1;
            for (int i = 0; i < cb->count(); ++i)
                if (cb->itemData(i) == v || cb->itemData(i).toString() == v.toString())
                    found = i;
            cb->setCurrentIndex(found);
        } else if (auto* de = qobject_cast<DbDateEdit*>(editor)) {
            // A null value opens the editor empty, and a time of day is left out.
            de->setDate(v.isNull() ? QDate() : v.toDateTime().date());
        } else if (auto* le = qobject_cast<QLineEdit*>(editor)) {
            if (v.isNull() || !v.isValid())
                le->clear();
            else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
                le->setText(formatFloat(QStringLiteral("0.##########"), v.toDouble()));
            else
                le->setText(v.toString());
        }
    }

    // Turns the editor's content into a value by the kind of editor and the field's type. Input
    // that gives no usable value returns early and leaves the cell unchanged.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        Dataset* ds = m_grid->dataset();
        const int fi = m_grid->m_model->fieldIndex(index.column());
        const vn::db::DataType type = ds && fi >= 0 ? ds->field(fi).dataType() : vn::db::DataType::Unknown;
        QVariant v;
        if (auto* cb = qobject_cast<QComboBox*>(editor); cb && cb->property("vnPickList").toBool()) {
            if (!cb->isEditable() && cb->currentIndex() < 0)
                return;  // a list-only drop-down with nothing chosen keeps the cell
            v = cb->currentText();
        } else if (auto* cb = qobject_cast<QComboBox*>(editor)) {
            // Nothing chosen stores null.
            v = cb->currentIndex() >= 0 ? cb->currentData() : QVariant();
        } else if (auto* de = qobject_cast<DbDateEdit*>(editor)) {
            // Raised by hand because a commit can come while the editor still has the focus;
            // whatever listens to the signal runs before date() is read.
            de->lineEdit()->editingFinished();
            // Dates go into the dataset as date-times at 00:00, and an empty editor as null.
            v = de->date().isNull() ? QVariant() : QVariant(QDateTime(de->date(), QTime(0, 0)));
        } else if (auto* le = qobject_cast<QLineEdit*>(editor)) {
            const QString t = le->text();
            // Empty text becomes null. An integer field rounds what was typed, so 2.6 is stored as
            // 3.
            if (type == vn::db::DataType::Float || type == vn::db::DataType::Integer) {
                double d = 0;
                if (t.trimmed().isEmpty())
                    v = QVariant();
                else if (parseAmount(t, &d))
                    v = type == vn::db::DataType::Integer ? QVariant(qRound64(d)) : QVariant(d);
                else
                    return;  // not a number: the cell keeps its value
            } else {
                v = t;
            }
        }
        // An unchanged value is not written, so opening and closing an editor does not start an
        // edit in the dataset. Nullness is compared separately, since a null string and an empty
        // one count as equal.
        const QVariant old = index.data(Qt::EditRole);
        if (old == v && old.isNull() == v.isNull())
            return;
        // A refused write is announced through the grid when the dataset gives a reason.
        if (!model->setData(index, v, Qt::EditRole) && ds && !ds->lastError().isEmpty())
            emit m_grid->postFailed(ds->lastError());
    }

    // Draws a push button in columns that have a button text. Rows without a dataset row, such as
    // group rows, are painted as usual. This is a picture only: the click arrives through the
    // view's clicked signal, connected in the constructor.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto& cols = m_grid->m_model->columns();
        if (index.column() < 0 || index.column() >= cols.size() || cols.at(index.column()).buttonText.isEmpty() ||
            m_grid->m_model->datasetRow(index.row()) < 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionButton b;
        b.rect = option.rect.adjusted(1, 1, -1, -1);
        b.text = cols.at(index.column()).buttonText;
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        QWidget* w = m_grid->view();
        w->style()->drawControl(QStyle::CE_PushButton, &b, painter, w);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        editor->setGeometry(option.rect);
    }

protected:
    // Enter without modifiers stores the value, closes the editor and then acts like Enter in the
    // table. Other keys take Qt's normal way.
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(e);
            if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) &&
                !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
                auto* editor = qobject_cast<QWidget*>(obj);
                // The view answers commitData by calling setModelData(), so it has to come before
                // closeEditor. NoHint keeps the view from opening another editor by itself.
                emit const_cast<Delegate*>(this)->commitData(editor);
                emit const_cast<Delegate*>(this)->closeEditor(editor, QAbstractItemDelegate::NoHint);
                QPointer<DataGrid> grid(m_grid);
                // Waits for the event loop so that the view has finished with the editor before
                // the focus moves. The guarded pointer covers a grid destroyed in the meantime.
                QTimer::singleShot(0, m_grid, [grid] {
                    if (grid)
                        grid->enterPressed();
                });
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(obj, e);
    }

private:
    DataGrid* m_grid;
};

// --- bands and footer --------------------------------------------------------------

namespace {
// Left edge of a column in the coordinates of a widget laid out at the grid's left.
int sectionLeft(QTableView* view, QWidget* grid, int logical)
{
    // The header counts from the viewport's left edge, so the viewport's offset in the grid is
    // added: an offset of 1 and a section at 120 give 121. Columns scrolled out to the left give
    // smaller or negative values, which the callers clip.
    const int vx = view->viewport()->mapTo(grid, QPoint(0, 0)).x();
    return vx + view->horizontalHeader()->sectionViewportPosition(logical);
}
}  // namespace

class DataGrid::Band : public QWidget {
public:
    explicit Band(DataGrid* grid) : QWidget(grid), m_grid(grid) {}
    QSize sizeHint() const override { return QSize(100, m_grid->m_header->sectionsHeight()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QHeaderView* header = m_grid->m_view->horizontalHeader();
        // Painting is limited to the width of the table's viewport, so that a caption of a half
        // scrolled column does not run over the vertical scroll bar.
        const int clipLeft = m_grid->m_view->viewport()->mapTo(m_grid, QPoint(0, 0)).x();
        const int clipRight = clipLeft + m_grid->m_view->viewport()->width();
        p.setClipRect(QRect(clipLeft, 0, clipRight - clipLeft, height()));
        for (const BandDef& b : m_grid->m_bands) {
            // The band reaches from the leftmost to the rightmost of its visible columns. Columns
            // at 100 to 180 and 180 to 240 give 100 to 240. A foreign column moved in between is
            // covered too.
            int left = INT_MAX, right = INT_MIN;
            for (const QString& id : b.columns) {
                const int c = m_grid->columnIndex(id);
                if (c < 0 || header->isSectionHidden(c))
                    continue;
                const int x = sectionLeft(m_grid->m_view, m_grid, c);
                left = std::min(left, x);
                right = std::max(right, x + header->sectionSize(c));
            }
            // With no visible column, left is still INT_MAX and right INT_MIN, so nothing is
            // drawn.
            if (left >= right)
                continue;
            QStyleOptionHeader opt;
            opt.initFrom(this);
            opt.rect = QRect(left, 0, right - left, height());
            opt.text = b.caption;
            opt.textAlignment = Qt::AlignCenter;
            opt.section = 0;
            opt.position = QStyleOptionHeader::Middle;
            style()->drawControl(QStyle::CE_Header, &opt, &p, this);
        }
    }

private:
    DataGrid* m_grid;
};

class DataGrid::Footer : public QWidget {
public:
    explicit Footer(DataGrid* grid) : QWidget(grid), m_grid(grid) {}
    QSize sizeHint() const override { return QSize(100, fontMetrics().height() + 8); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, 0, width(), 0);
        QHeaderView* header = m_grid->m_view->horizontalHeader();
        const int clipLeft = m_grid->m_view->viewport()->mapTo(m_grid, QPoint(0, 0)).x();
        // Set after the background and the top line, which run over the footer's whole width; just
        // the values are clipped to the columns.
        p.setClipRect(QRect(clipLeft, 0, m_grid->m_view->viewport()->width(), height()));
        p.setPen(palette().color(QPalette::ButtonText));
        QFont f = font();
        f.setBold(true);
        p.setFont(f);
        const auto& cols = m_grid->m_model->columns();
        for (int c = 0; c < cols.size(); ++c) {
            if (cols.at(c).summary == SummaryKind::None || header->isSectionHidden(c))
                continue;
            const int x = sectionLeft(m_grid->m_view, m_grid, c);
            // A margin of 3 px on both sides: a column at 50 with a width of 80 gives text from
            // 53, 74 px wide.
            const QRect r(x + 3, 1, header->sectionSize(c) - 6, height() - 2);
            p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, m_grid->m_model->summaryText(c));
        }
    }

private:
    DataGrid* m_grid;
};

// --- navigator ------------------------------------------------------------------------

namespace {
// Both strings are UTF-8 and are converted with QString::fromUtf8().
struct NavigatorButtonInfo {
    NavigatorButton button;
    const char* glyph;
    const char* hint;
};
// In the order the buttons stand.
const NavigatorButtonInfo kNavigatorButtons[] = {
    {NavigatorButton::First, "|◀", "İlk Kayıt"},
    {NavigatorButton::PriorPage, "◀◀", "Önceki Sayfa"},
    {NavigatorButton::Prior, "◀", "Önceki Kayıt"},
    {NavigatorButton::Next, "▶", "Sonraki Kayıt"},
    {NavigatorButton::NextPage, "▶▶", "Sonraki Sayfa"},
    {NavigatorButton::Last, "▶|", "Son Kayıt"},
    {NavigatorButton::Insert, "+", "Kayıt Ekle"},
    {NavigatorButton::Append, "+|", "Sona Kayıt Ekle"},
    {NavigatorButton::Delete, "−", "Kaydı Sil"},
    {NavigatorButton::Edit, "▲", "Düzenle"},
    {NavigatorButton::Post, "✓", "Kaydet"},
    {NavigatorButton::Cancel, "✗", "Vazgeç"},
    {NavigatorButton::Refresh, "↻", "Yenile"},
    {NavigatorButton::SaveBookmark, "★", "Yer İmi Koy"},
    {NavigatorButton::GotoBookmark, "→★", "Yer İmine Git"},
    {NavigatorButton::Filter, "▽", "Filtrele"},
};
// Navigator's array has this size and is indexed by the enum's value. The values therefore have to
// run from 0 without gaps, and each needs a row in the table, or button() would return null for
// it.
constexpr int kNavigatorButtonCount = int(std::size(kNavigatorButtons));
}  // namespace

class DataGrid::Navigator : public QWidget {
public:
    explicit Navigator(DataGrid* grid) : QWidget(grid)
    {
        setObjectName(QStringLiteral("navigator"));
        auto* lay = new QHBoxLayout(this);
        lay->setContentsMargins(2, 2, 2, 2);
        lay->setSpacing(1);
        for (const NavigatorButtonInfo& info : kNavigatorButtons) {
            auto* b = new QToolButton(this);
            b->setText(QString::fromUtf8(info.glyph));
            b->setToolTip(QString::fromUtf8(info.hint));
            // The glyphs say nothing to a screen reader, so the hint serves as the name.
            b->setAccessibleName(QString::fromUtf8(info.hint));
            b->setAutoRaise(true);
            // A click leaves the keyboard focus in the table.
            b->setFocusPolicy(Qt::NoFocus);
            b->setMinimumWidth(24);
            const NavigatorButton which = info.button;
            // Goes through the same method that code can call, so both obey the same checks.
            connect(b, &QToolButton::clicked, grid, [grid, which] { grid->clickNavigatorButton(which); });
            m_buttons[int(which)] = b;
            lay->addWidget(b);
        }
        lay->addStretch();
    }
    QToolButton* button(NavigatorButton b) const { return m_buttons[int(b)]; }

private:
    std::array<QToolButton*, kNavigatorButtonCount> m_buttons{};
};

// --- DataGrid ------------------------------------------------------------------------

DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent), m_model(new DatasetModel(this)), m_view(new View(this)), m_header(new Header(this)),
      m_band(new Band(this)), m_footer(new Footer(this)), m_navigator(new Navigator(this))
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(m_band);
    // The table takes the spare height; the bars keep the height of their size hints.
    lay->addWidget(m_view, 1);
    lay->addWidget(m_footer);
    lay->addWidget(m_navigator);
    // The bars start hidden. updateDecorations() shows bands and footer when there is something in
    // them, and setNavigatorVisible() the navigator.
    m_band->hide();
    m_footer->hide();
    m_navigator->hide();
    // Giving the grid the focus gives it to the table.
    setFocusProxy(m_view);

    // Has to come before header is read below: the view drops its former header here, and signals
    // connected to that one would be lost.
    m_view->setHorizontalHeader(m_header);
    m_view->setModel(m_model);
    m_view->setItemDelegate(new Delegate(this));
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setWordWrap(false);
    m_view->setTabKeyNavigation(true);
    m_view->setAlternatingRowColors(false);
    m_view->verticalHeader()->hide();
    // Fixed rows share one height, which pageRows() and the new-item row rely on.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    QHeaderView* header = m_view->horizontalHeader();
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(false);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStretchLastSection(false);

    connect(header, &QHeaderView::sectionClicked, this, &DataGrid::onHeaderClicked);
    connect(header, &QHeaderView::customContextMenuRequested, this, &DataGrid::showHeaderMenu);
    // Bands and footer are painted from the header's positions, so they need a repaint whenever a
    // column is resized or moved or the table scrolls sideways.
    auto repaintBars = [this] {
        m_band->update();
        m_footer->update();
    };
    connect(header, &QHeaderView::sectionResized, this, repaintBars);
    connect(header, &QHeaderView::sectionMoved, this, repaintBars);
    connect(header, &QHeaderView::geometriesChanged, this, repaintBars);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaintBars);
    connect(m_model, &DatasetModel::summariesChanged, m_footer, qOverload<>(&QWidget::update));
    connect(m_model, &DatasetModel::checksChanged, this, &DataGrid::checksChanged);
    // setModel() gives the view a new selection model, so this connection can be made only after
    // it.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, &DataGrid::onViewCurrentChanged);
    // Cells of button columns act on a click. A group row has no dataset row, and clickButton()
    // refuses the negative number.
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex& index) {
        const auto& cols = m_model->columns();
        if (index.isValid() && index.column() < cols.size() && !cols.at(index.column()).buttonText.isEmpty())
            clickButton(cols.at(index.column()).id(), m_model->datasetRow(index.row()));
    });
    // A reset clears the view's current cell, so the focus is taken from the dataset again. The
    // decorations are rebuilt first, because groups may have come or gone.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        updateDecorations();
        if (dataset())
            syncFromDataset(dataset()->currentRow());
        updateNavigator();
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &DataGrid::updateNavigator);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &DataGrid::updateNavigator);
    // Mouse presses and resizes of the table go to its viewport, so eventFilter() watches that and
    // not the view.
    m_view->viewport()->installEventFilter(this);
    connect(this, &DataGrid::focusedRowChanged, this, &DataGrid::updateNavigator);
    setMode(GridEditMode::ReadOnly);
}

DataGrid::~DataGrid() = default;

void DataGrid::setDataset(Dataset* ds)
{
    // Cuts all connections from the old dataset to this grid, which would otherwise still move its
    // focus.
    if (Dataset* old = m_model->dataset())
        disconnect(old, nullptr, this, nullptr);
    m_model->setDataset(ds);
    // A bookmark of the former dataset means nothing in the new one.
    m_bookmark = {};
    if (ds) {
        connect(ds, &Dataset::currentRowChanged, this, &DataGrid::syncFromDataset);
        connect(ds, &Dataset::stateChanged, this, &DataGrid::updateNavigator);
        connect(ds, &Dataset::dataReset, this, &DataGrid::updateNavigator);
    }
    // The model's columns can differ with the new dataset, so the header is set again before the
    // focus is placed.
    applyColumnsToView();
    if (ds)
        syncFromDataset(ds->currentRow());
    updateNavigator();
}

QTableView* DataGrid::view() const
{
    return m_view;
}

Dataset* DataGrid::dataset() const
{
    return m_model->dataset();
}

// --- columns ---------------------------------------------------------------------------

int DataGrid::addColumn(const GridColumn& column)
{
    // The first column added by hand replaces columns that the model made by itself: the list then
    // starts empty.
    QList<GridColumn> cols = m_model->autoColumns() ? QList<GridColumn>() : m_model->columns();
    QHeaderView* header = m_view->horizontalHeader();
    // Keep what the columns already added look like now.
    for (int i = 0; i < cols.size() && i < header->count(); ++i) {
        // setColumns() lays the header out from the definitions, so widths and hiding changed by
        // the user are copied into them first. A hidden section reports 0, which must not replace
        // the real width.
        if (!header->isSectionHidden(i) && header->sectionSize(i) > 0)
            cols[i].width = header->sectionSize(i);
        cols[i].visible = !header->isSectionHidden(i);
    }
    cols << column;
    setColumns(cols);
    return int(cols.size()) - 1;
}

// Adds a column of check marks. A click on its caption checks or unchecks the rows through
// toggleAllChecked().
int DataGrid::addCheckColumn(const QString& caption)
{
    GridColumn c;
    c.name = QStringLiteral("__check");
    c.caption = caption;
    c.isCheck = true;
    c.width = 70;
    return addColumn(c);
}

void DataGrid::setColumns(const QList<GridColumn>& columns)
{
    m_model->setColumns(columns);
    applyColumnsToView();
}

// Copies width and visibility from the definitions to the header. From then on the header is what
// the user changes and what columnWidth() reads.
void DataGrid::applyColumnsToView()
{
    QHeaderView* header = m_view->horizontalHeader();
    const auto& cols = m_model->columns();
    for (int c = 0; c < cols.size(); ++c) {
        header->resizeSection(c, cols.at(c).width);
        header->setSectionHidden(c, !cols.at(c).visible);
    }
    updateDecorations();
}

int DataGrid::columnCount() const
{
    return m_model->columnCount();
}

// Gives a negative number for an unknown id. The methods that set something by column id test this
// and do nothing.
int DataGrid::columnIndex(const QString& id) const
{
    return m_model->columnIndex(id);
}

// The index is not checked; it has to lie between 0 and columnCount() - 1.
const GridColumn& DataGrid::column(int index) const
{
    return m_model->columns().at(index);
}

void DataGrid::setColumnVisible(const QString& id, bool visible)
{
    const int c = columnIndex(id);
    if (c < 0)
        return;
    // The model and the header both hold the visibility and are changed together.
    m_model->setColumnVisible(c, visible);
    m_view->horizontalHeader()->setSectionHidden(c, !visible);
    // A section that is shown with a width of 0 would still be invisible, so it gets the width
    // from its definition.
    if (visible && m_view->horizontalHeader()->sectionSize(c) == 0)
        m_view->horizontalHeader()->resizeSection(c, m_model->columns().at(c).width);
    updateDecorations();
}

bool DataGrid::isColumnVisible(const QString& id) const
{
    const int c = columnIndex(id);
    return c >= 0 && !m_view->horizontalHeader()->isSectionHidden(c);
}

void DataGrid::setColumnWidth(const QString& id, int width)
{
    const int c = columnIndex(id);
    if (c < 0)
        return;
    // Kept in the model as well, because a hidden section has no width to read back.
    m_model->setColumnWidth(c, width);
    m_view->horizontalHeader()->resizeSection(c, width);
}

int DataGrid::columnWidth(const QString& id) const
{
    const int c = columnIndex(id);
    if (c < 0)
        return 0;
    // The header gives 0 for a hidden section. The width from the definition is returned instead,
    // so storeLayout() saves a usable number.
    if (m_view->horizontalHeader()->isSectionHidden(c))
        return m_model->columns().at(c).width;
    return m_view->horizontalHeader()->sectionSize(c);
}

void DataGrid::setColumnCaption(const QString& id, const QString& caption)
{
    const int c = columnIndex(id);
    if (c < 0)
        return;
    // A definition is changed on a copy and handed back through updateColumn(); the formats and
    // summaries are set in the same way.
    GridColumn def = m_model->columns().at(c);
    def.caption = caption;
    m_model->updateColumn(c, def);
}

void DataGrid::setColumnFormat(const QString& id, const QString& displayFormat)
{
    const int c = columnIndex(id);
    if (c < 0)
        return;
    GridColumn def = m_model->columns().at(c);
    def.displayFormat = displayFormat;
    m_model->updateColumn(c, def);
}

QStringList DataGrid::columnOrder() const
{
    QHeaderView* header = m_view->horizontalHeader();
    QStringList out;
    // Walks the columns from left to right as they stand on screen, hidden ones included.
    for (int v = 0; v < header->count(); ++v)
        out << m_model->columns().at(header->logicalIndex(v)).id();
    return out;
}

void DataGrid::moveColumn(const QString& id, int visualIndex)
{
    const int c = columnIndex(id);
    if (c < 0)
        return;
    QHeaderView* header = m_view->horizontalHeader();
    // A position outside the header is brought inside: 99 with five columns becomes 4.
    header->moveSection(header->visualIndex(c), std::clamp(visualIndex, 0, header->count() - 1));
}

void DataGrid::addBand(const QString& caption, const QStringList& columnIds)
{
    // Bands keep column ids and not positions, so they follow their columns when these are moved.
    m_bands << BandDef{caption, columnIds};
    m_band->show();
    m_band->update();
}

QStringList DataGrid::bandCaptions() const
{
    QStringList out;
    for (const BandDef& b : m_bands)
        out << b.caption;
    return out;
}

// The columns that showHeaderMenu() offers for showing and hiding.
QStringList DataGrid::chooserColumns() const
{
    QStringList out;
    for (const GridColumn& c : m_model->columns())
        if (c.chooserAllowed)
            out << c.id();
    return out;
}

// --- modes and rules ----------------------------------------------------------------------

void DataGrid::setMode(GridEditMode mode)
{
    m_mode = mode;
    const bool edit = mode != GridEditMode::ReadOnly;
    m_model->setEditable(edit);
    if (edit) {
        // Editing needs both sides: the model must report its cells as editable and the view must
        // have triggers that open an editor. The focus then marks a single cell.
        m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
        m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    } else {
        // Read only: the whole focused row is highlighted.
        m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // Insert, Append, Delete and Edit depend on the mode.
    updateNavigator();
}

void DataGrid::setRowEditable(std::function<bool(int)> rule)
{
    m_model->setRowEditable(std::move(rule));
}

void DataGrid::setRowColor(std::function<QColor(int)> rule)
{
    m_model->setRowColor(std::move(rule));
}

void DataGrid::setRowBold(std::function<bool(int)> rule)
{
    m_model->setRowBold(std::move(rule));
}

void DataGrid::setRowHeight(int pixels)
{
    // The new-item row and pageRows() take their height from this setting too.
    m_view->verticalHeader()->setDefaultSectionSize(pixels);
}

// --- summaries ---------------------------------------------------------------------------

void DataGrid::setSummary(const QString& columnId, SummaryKind kind, const QString& format, const QString& field)
{
    const int c = columnIndex(columnId);
    if (c < 0)
        return;
    GridColumn def = m_model->columns().at(c);
    def.summary = kind;
    def.summaryFormat = format;
    def.summaryField = field;
    m_model->updateColumn(c, def);
    // The footer appears with the first summary and goes when the last one is set to None.
    m_footer->setVisible(hasSummaries());
    m_footer->update();
}

QVariant DataGrid::summaryValue(const QString& columnId) const
{
    return m_model->summaryValue(columnIndex(columnId));
}

QString DataGrid::summaryText(const QString& columnId) const
{
    return m_model->summaryText(columnIndex(columnId));
}

// Hidden columns count as well, so hiding a column does not take the footer away.
bool DataGrid::hasSummaries() const
{
    for (const GridColumn& c : m_model->columns())
        if (c.summary != SummaryKind::None)
            return true;
    return false;
}

// --- grouping, checks ------------------------------------------------------------------------

void DataGrid::setGroupColumn(const QString& columnId)
{
    // An unknown or empty id turns grouping off. A known one is replaced by the column's own id(),
    // so the model gets the spelling it uses itself.
    m_model->setGroupColumn(columnIndex(columnId) >= 0 ? m_model->columns().at(columnIndex(columnId)).id() : QString());
}

QString DataGrid::groupColumn() const
{
    return m_model->groupColumn();
}

QString DataGrid::focusedGroup() const
{
    const QModelIndex cur = m_view->currentIndex();
    return cur.isValid() ? m_model->groupKey(cur.row()) : QString();
}

void DataGrid::setGroupExpanded(const QString& key, bool on)
{
    // A focus inside the closing group goes to the group's row.
    const QModelIndex cur = m_view->currentIndex();
    // Everything about the focus is read before the group opens or closes, since that shifts the
    // model rows.
    const int col = cur.isValid() ? cur.column() : m_model->markerColumn();
    const int dr = cur.isValid() ? m_model->datasetRow(cur.row()) : -1;
    const bool onGroup = cur.isValid() && m_model->groupKey(cur.row()) == key && m_model->isGroupRow(cur.row());
    // Groups are keyed by the displayed text, so a row belongs to the group when its text in the
    // group column equals the key.
    const bool inside = dr >= 0 && !groupColumn().isEmpty()
                        && m_model->displayText(dr, columnIndex(groupColumn())) == key;
    m_model->setGroupExpanded(key, on);
    // Opening a group leaves a focus among its rows alone.
    if (onGroup || (inside && !on)) {
        const int gr = m_model->groupModelRow(key);
        if (gr >= 0) {
            // The move to the group's row is no change of record: under this flag
            // onViewCurrentChanged() neither moves nor posts the dataset.
            m_syncing = true;
            m_view->setCurrentIndex(m_model->index(gr, col));
            m_syncing = false;
            m_view->scrollTo(m_model->index(gr, col));
        }
    }
    updateNavigator();
}

void DataGrid::setAllGroupsExpanded(bool on)
{
    m_model->setAllGroupsExpanded(on);
    updateNavigator();
}

bool DataGrid::isChecked(int datasetRow) const
{
    return m_model->isChecked(datasetRow);
}

void DataGrid::setChecked(int datasetRow, bool on)
{
    m_model->setChecked(datasetRow, on);
}

void DataGrid::toggleAllChecked()
{
    // When just some rows are checked, the rest get checked too; unchecking starts once all are
    // checked.
    m_model->setAllChecked(!m_model->allChecked());
}

QList<int> DataGrid::checkedRows() const
{
    return m_model->checkedRows();
}

// --- sorting ---------------------------------------------------------------------------------

void DataGrid::setSort(const QString& columnId, Qt::SortOrder order, bool add)
{
    const int c = columnIndex(columnId);
    if (c < 0)
        return;
    const QString id = m_model->columns().at(c).id();
    // With add, the present sort columns stay and this one joins them; otherwise it becomes the
    // only one.
    DatasetModel::SortSpec spec = add ? m_model->sortColumns() : DatasetModel::SortSpec();
    bool replaced = false;
    // A column that already sorts changes its direction and keeps its rank. "Ad" ascending,
    // "Tarih" ascending plus "Tarih" descending gives "Ad" ascending, "Tarih" descending.
    for (auto& s : spec)
        if (s.first.compare(id, Qt::CaseInsensitive) == 0) {
            s.second = order;
            replaced = true;
        }
    if (!replaced)
        spec << qMakePair(id, order);
    m_model->setSortColumns(spec);
}

void DataGrid::clearSort()
{
    // Without a sort there is nothing to do, and the model is spared a new order.
    if (!m_model->sortColumns().isEmpty())
        m_model->setSortColumns({});
}

DatasetModel::SortSpec DataGrid::sortColumns() const
{
    return m_model->sortColumns();
}

// Writes the sort as field names in brackets, for example "[Ad] ASC,[Tarih] DESC". Columns without
// a field are left out. While the dataset is closed the kind of a field cannot be looked up, so
// its name is taken as it is.
QString DataGrid::sortText() const
{
    QStringList parts;
    Dataset* ds = dataset();
    for (const auto& s : m_model->sortColumns()) {
        const int c = columnIndex(s.first);
        if (c < 0)
            continue;
        const GridColumn& col = m_model->columns().at(c);
        if (col.fieldName.isEmpty())
            continue;
        // Calculated and lookup fields do not exist in the query: never hand them on.
        if (ds && ds->isOpen()) {
            vn::db::Field* f = ds->findField(col.fieldName);
            if (!f || f->kind() != vn::db::FieldKind::Data)
                continue;
        }
        parts << QLatin1Char('[') + col.fieldName + QLatin1Char(']') +
                     (s.second == Qt::DescendingOrder ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    }
    return parts.join(QLatin1Char(','));
}

// --- filtering -------------------------------------------------------------------------------

void DataGrid::setFilter(const GridFilter& filter)
{
    // m_pendingFilter is the filter being put together, which the popups change column by column.
    // The model gets a new one in applyFilter(), and activeFilter() reports the model's.
    m_pendingFilter = filter;
    applyFilter();
}

void DataGrid::applyFilter()
{
    m_model->setFilter(m_pendingFilter);
}

void DataGrid::clearFilter()
{
    m_pendingFilter.clear();
    applyFilter();
}

const GridFilter& DataGrid::activeFilter() const
{
    return m_model->filter();
}

// Gives the values offered in a filter popup, without nulls. The limit counts in row order, before
// sorting: with more values than that, the list holds those met first and not the smallest.
QVariantList DataGrid::distinctValues(const QString& columnId, int limit) const
{
    QVariantList out;
    const int c = columnIndex(columnId);
    Dataset* ds = dataset();
    if (c < 0 || !ds || !ds->isOpen())
        return out;
    QSet<QString> seen;
    const int n = ds->recordCount();
    for (int r = 0; r < n && out.size() < limit; ++r) {
        const QVariant v = m_model->rawValue(r, c);
        if (!v.isValid() || v.isNull())
            continue;
        // Values count as the same when their texts are equal.
        const QString key = v.toString();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        out << v;
    }
    // Sorted as values and not as texts, so 2 comes before 10.
    std::sort(out.begin(), out.end(), [](const QVariant& a, const QVariant& b) {
        return QVariant::compare(a, b) == QPartialOrdering::Less;
    });
    return out;
}

// --- focus -----------------------------------------------------------------------------------

void DataGrid::setDetail(Dataset* detail, const QString& detailKeyField, const QString& masterKeyField,
                         const QString& markerColumnId)
{
    m_model->setDetail(detail, detailKeyField, masterKeyField, markerColumnId);
}

int DataGrid::focusedDetailRow() const
{
    const QModelIndex cur = m_view->currentIndex();
    return cur.isValid() ? m_model->detailRow(cur.row()) : -1;
}

bool DataGrid::focusDetailRow(int detailRow)
{
    const int master = m_model->masterOfDetail(detailRow);
    // A master that the model does not show, for example behind a filter, cannot be opened.
    if (master < 0 || m_model->modelRow(master) < 0)
        return false;
    // The detail has a model row only while its master is expanded, so this comes before
    // detailModelRow().
    m_model->setExpanded(master, true);
    const int mr = m_model->detailModelRow(detailRow);
    if (mr < 0)
        return false;
    const QModelIndex cur = m_view->currentIndex();
    // The column in focus is kept; without one, the marker's column is used.
    const int col = cur.isValid() ? cur.column() : m_model->markerColumn();
    m_view->setCurrentIndex(m_model->index(mr, col));
    m_view->scrollTo(m_model->index(mr, col));
    // The answer is read from the view after the move and not assumed.
    return m_model->detailRow(m_view->currentIndex().row()) == detailRow;
}

// Opens or closes a master row when the press falls on its marker, and tells whether it did. The
// position is in viewport coordinates.
bool DataGrid::markerClicked(const QPoint& viewportPos)
{
    const QModelIndex index = m_view->indexAt(viewportPos);
    if (!index.isValid() || index.column() != m_model->markerColumn())
        return false;
    const int dr = m_model->datasetRow(index.row());
    if (dr < 0 || !m_model->hasDetails(dr))
        return false;
    // The marker stands at the cell's left, after the item's margin.
    const QRect cell = m_view->visualRect(index);
    // The marker's zone is 26 px wide: in a cell starting at 40, presses up to 66 count. Further
    // right the press is an ordinary one.
    if (viewportPos.x() > cell.left() + 26)
        return false;
    m_model->setExpanded(dr, !m_model->isExpanded(dr));
    return true;
}

// Opens or closes the group under the position. With anywhere set the whole row counts, as on a
// double click; otherwise just the marker's zone does.
bool DataGrid::groupMarkerClicked(const QPoint& viewportPos, bool anywhere)
{
    const QModelIndex index = m_view->indexAt(viewportPos);
    if (!index.isValid() || !m_model->isGroupRow(index.row()))
        return false;
    // The marker stands at the left of the group's text.
    const QRect cell = m_view->visualRect(m_model->index(index.row(), m_model->markerColumn()));
    if (!anywhere && (viewportPos.x() < cell.left() || viewportPos.x() > cell.left() + 26))
        return false;
    const QString key = m_model->groupKey(index.row());
    setGroupExpanded(key, !m_model->isGroupExpanded(key));
    return true;
}

bool DataGrid::handleGroupKey(int key)
{
    // Plus and Minus work in every mode. Right and Left do so in a read-only grid; when cells can
    // be edited, those two keys have to move between them.
    const bool open = key == Qt::Key_Plus || (key == Qt::Key_Right && m_mode == GridEditMode::ReadOnly);
    const bool close = key == Qt::Key_Minus || (key == Qt::Key_Left && m_mode == GridEditMode::ReadOnly);
    const QModelIndex cur = m_view->currentIndex();
    if (!cur.isValid() || (!open && !close) || !m_model->isGroupRow(cur.row()))
        return false;
    setGroupExpanded(m_model->groupKey(cur.row()), open);
    // The key is used up even if the group was already in that state.
    return true;
}

bool DataGrid::handleDetailKey(int key)
{
    // The same keys as for groups, here on master and detail rows.
    const bool open = key == Qt::Key_Plus || (key == Qt::Key_Right && m_mode == GridEditMode::ReadOnly);
    const bool close = key == Qt::Key_Minus || (key == Qt::Key_Left && m_mode == GridEditMode::ReadOnly);
    const QModelIndex cur = m_view->currentIndex();
    if (!m_model->detailDataset() || !cur.isValid() || (!open && !close))
        return false;
    if (const int det = m_model->detailRow(cur.row()); det >= 0) {
        // A detail row has nothing to open.
        if (!close)
            return false;
        // From a detail row back to its master.
        int mr = cur.row();
        // Details stand directly below their master, so the first row upwards that is no detail is
        // the master. With the master at 4 and details at 5 to 7, row 7 leads to 4.
        while (mr > 0 && m_model->detailRow(mr) >= 0)
            --mr;
        m_view->setCurrentIndex(m_model->index(mr, cur.column()));
        return true;
    }
    const int dr = m_model->datasetRow(cur.row());
    if (dr < 0 || !m_model->hasDetails(dr))
        return false;
    m_model->setExpanded(dr, open);
    return true;
}

int DataGrid::focusedDatasetRow() const
{
    const QModelIndex cur = m_view->currentIndex();
    return cur.isValid() ? m_model->datasetRow(cur.row()) : -1;
}

QString DataGrid::focusedColumn() const
{
    const QModelIndex cur = m_view->currentIndex();
    if (!cur.isValid() || cur.column() >= m_model->columns().size())
        return QString();
    return m_model->columns().at(cur.column()).id();
}

void DataGrid::focusColumn(const QString& columnId)
{
    const int c = columnIndex(columnId);
    if (c < 0)
        return;
    // Keeps the row in focus. Without one, the dataset's current row is taken, if the model shows
    // it.
    int row = m_view->currentIndex().row();
    if (row < 0 && dataset())
        row = m_model->modelRow(dataset()->currentRow());
    if (row < 0)
        return;
    m_view->setCurrentIndex(m_model->index(row, c));
}

void DataGrid::syncFromDataset(int row)
{
    // The dataset's move was started by the grid itself, or the focus is being set here already.
    if (m_syncing)
        return;
    // The row may be filtered out or inside a closed group; the focus then stays where it is.
    const int mr = m_model->modelRow(row);
    if (mr < 0)
        return;
    int col = m_view->currentIndex().column();
    QHeaderView* header = m_view->horizontalHeader();
    // A hidden column cannot hold the focus, so the first visible one from the left is used, or
    // column 0 when none is visible.
    if (col < 0 || header->isSectionHidden(col)) {
        col = -1;
        for (int v = 0; v < header->count() && col < 0; ++v)
            if (!header->isSectionHidden(header->logicalIndex(v)))
                col = header->logicalIndex(v);
        if (col < 0)
            col = 0;
    }
    // Already there: no signal, so listeners do not see the same row announced twice.
    if (m_view->currentIndex().row() == mr && m_view->currentIndex().column() == col)
        return;
    m_syncing = true;
    // In a read-only grid the selection covers the whole row; in the editing modes it is the cell
    // alone.
    m_view->selectionModel()->setCurrentIndex(m_model->index(mr, col), QItemSelectionModel::ClearAndSelect |
                                                                           (m_mode == GridEditMode::ReadOnly
                                                                                ? QItemSelectionModel::Rows
                                                                                : QItemSelectionModel::NoUpdate));
    m_view->scrollTo(m_model->index(mr, col));
    m_syncing = false;
    // Sent after the flag is cleared, so that a listener may move the focus again.
    emit focusedRowChanged(row);
}

void DataGrid::onViewCurrentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Carries a focus change in the table over to the dataset. Leaving an edited row posts it; if
    // the post is refused, the focus goes back. Changes made under m_syncing are skipped.
    if (m_syncing || !current.isValid())
        return;
    Dataset* ds = dataset();
    const int dr = m_model->datasetRow(current.row());
    const int det = m_model->detailRow(current.row());
    // Group rows stand for no record, and a step within one row changes none.
    if ((dr < 0 && det < 0) || (previous.isValid() && previous.row() == current.row()))
        return;
    // The dataset is already on this row, so there is nothing to post and the row is just
    // announced.
    if (det < 0 && (!ds || ds->currentRow() == dr)) {
        if (ds)
            emit focusedRowChanged(dr);
        return;
    }
    bool moved = true;
    if (det >= 0) {
        // A detail row: the master dataset stays where it is, an edit there is posted.
        moved = !ds || !ds->isEditing() || ds->post();
    } else {
        m_syncing = true;
        // setRecNo() counts from 1: dataset row 4 is record 5.
        ds->setRecNo(dr + 1);  // leaving an edited row posts it
        m_syncing = false;
        // Success is judged by where the dataset stands afterwards, since a refused post keeps it
        // on the edited row.
        moved = ds->currentRow() == dr;
    }
    // moved can be false only with a dataset, so ds is not null in this branch.
    if (!moved) {
        // The post was refused: the focus stays on the edited row.
        const QString err = ds->lastError();
        const int back = m_model->modelRow(ds->currentRow());
        const int col = previous.isValid() ? previous.column() : current.column();
        QPointer<DataGrid> self(this);
        // The view is still in the middle of its own change of the current cell. Going back waits
        // for the event loop, so that the two moves do not nest.
        QTimer::singleShot(0, this, [self, back, col] {
            if (!self || back < 0)
                return;
            // Keeps the way back from being taken for another change of row.
            self->m_syncing = true;
            self->m_view->setCurrentIndex(self->m_model->index(back, col));
            self->m_syncing = false;
        });
        if (!err.isEmpty()) {
            emit postFailed(err);
            Dialogs::error(QString(), err);
        }
        return;
    }
    if (det >= 0) {
        // The detail dataset follows the focus and is left alone when it already stands there.
        if (Dataset* detail = m_model->detailDataset(); detail && detail->currentRow() != det)
            detail->setRecNo(det + 1);
        emit detailRowFocused(det);
        return;
    }
    emit focusedRowChanged(dr);
}

// --- keys --------------------------------------------------------------------------------------

bool DataGrid::handleViewKey(QKeyEvent* e)
{
    // Returns true when the key is used up. The order of the tests matters: Enter and Delete come
    // before everything else, and typed characters start a search only after groups, details and
    // editing keys have had their turn.
    Dataset* ds = dataset();
    // Without the keypad bit, the keypad's Enter, plus, minus and arrows work like the main ones.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const int key = e->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier) {
        enterPressed();
        return true;
    }
    if (key == Qt::Key_Delete && (mods == Qt::NoModifier || mods == Qt::ControlModifier))
        return true;  // rows are never deleted from the grid
    // With a cell editor open, these keys belong to the typing.
    if ((mods == Qt::NoModifier || mods == Qt::ShiftModifier) && !m_view->editing()
        && (handleGroupKey(key) || handleDetailKey(key)))
        return true;
    // New rows need the append mode. Insert puts one in through the dataset's insert().
    if (ds && ds->isOpen() && m_mode == GridEditMode::EditAppend && mods == Qt::NoModifier) {
        if (key == Qt::Key_Insert) {
            ds->insert();
            return true;
        }
        // The last row read so far is not the last row: no new one below it.
        if (key == Qt::Key_Down && ds->fetching() && m_view->currentIndex().row() == m_model->rowCount() - 1)
            ds->fetchAll();
        // Tested anew after fetchAll(): if more rows came in, the focus is no longer on the last
        // one and Down just moves on. A dataset that is already inserting gets no second new row.
        if (key == Qt::Key_Down && m_view->currentIndex().row() == m_model->rowCount() - 1 &&
            ds->state() != vn::db::DatasetState::Insert) {
            // The first cell is not sought, so the focus keeps its column when it follows the
            // dataset to the new row.
            appendRecord(false);
            return true;
        }
    }
    // While a cell editor is open, Escape is left to it. Without one, it cancels the edit of the
    // whole record.
    if (ds && ds->isOpen() && ds->isEditing() && key == Qt::Key_Escape && mods == Qt::NoModifier &&
        !m_view->editing()) {
        ds->cancel();
        return true;
    }
    const QString text = e->text();
    if (m_incSearch && !text.isEmpty() && text.at(0).isPrint() &&
        !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        const QModelIndex cur = m_view->currentIndex();
        const bool cellEditable = cur.isValid() && (m_model->flags(cur) & Qt::ItemIsEditable);
        // In an editable cell the character has to open the editor instead.
        if (!cellEditable) {
            // A pause of more than 1.5 seconds starts a new search. "a" and "n" typed quickly look
            // for "an"; a "k" two seconds later looks for "k" alone.
            if (!m_searchClock.isValid() || m_searchClock.elapsed() > 1500)
                m_searchText.clear();
            m_searchClock.restart();
            // The longer text is kept only on a hit, so a mistyped letter does not spoil the
            // search.
            incrementalSearch(m_searchText + text);
            // Used up even without a hit, which keeps the table's own keyboard search from running
            // as well.
            return true;
        }
    }
    if (key == Qt::Key_Backspace && !m_searchText.isEmpty()) {
        // Shortens the text for the next character; the focus does not move back.
        m_searchText.chop(1);
        m_searchClock.restart();
        return true;
    }
    return false;
}

// Moves the focus to the next row whose displayed text begins with the given one, and remembers
// that text for the keys that follow.
bool DataGrid::incrementalSearch(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QModelIndex cur = m_view->currentIndex();
    int col = cur.isValid() ? cur.column() : -1;
    // Without a focused column, or on a check column, the first visible column from the left that
    // holds no checks is searched.
    if (col < 0 || m_model->columns().value(col).isCheck) {
        QHeaderView* header = m_view->horizontalHeader();
        for (int v = 0; v < header->count(); ++v) {
            const int l = header->logicalIndex(v);
            if (!header->isSectionHidden(l) && !m_model->columns().at(l).isCheck) {
                col = l;
                break;
            }
        }
    }
    if (col < 0)
        return false;
    // Both sides are folded in the same way, so they can be compared letter by letter.
    const QString needle = turkishFold(text);
    const int n = m_model->rowCount();
    // Begins with the current row, so a longer text can stay on the row already found, and wraps
    // round: with 10 rows from row 8 the order is 8, 9, 0 and on to 7.
    const int start = cur.isValid() ? cur.row() : 0;
    for (int i = 0; i < n; ++i) {
        const int mr = (start + i) % n;
        const int dr = m_model->datasetRow(mr);
        // Group and detail rows are passed over.
        if (dr < 0)
            continue;
        if (turkishFold(m_model->displayText(dr, col)).startsWith(needle)) {
            m_searchText = text;
            m_view->setCurrentIndex(m_model->index(mr, col));
            m_view->scrollTo(m_model->index(mr, col));
            return true;
        }
    }
    return false;
}

void DataGrid::enterPressed()
{
    // The handler gets the id of the focused column; by returning true it takes over and the focus
    // stays.
    if (m_enterHandler && m_enterHandler(focusedColumn()))
        return;
    moveToNextCell();
}

// Steps to the next visible column by position on screen, then to the next row. On the last cell
// of the last row the focus stays.
void DataGrid::moveToNextCell()
{
    const QModelIndex cur = m_view->currentIndex();
    if (!cur.isValid())
        return;
    QHeaderView* header = m_view->horizontalHeader();
    int visual = header->visualIndex(cur.column());
    for (int v = visual + 1; v < header->count(); ++v) {
        const int l = header->logicalIndex(v);
        if (!header->isSectionHidden(l)) {
            m_view->setCurrentIndex(m_model->index(cur.row(), l));
            return;
        }
    }
    // Past the last cell: the first cell of the next data row.
    int row = cur.row() + 1;
    // Group rows have no cells to fill in.
    while (row < m_model->rowCount() && m_model->isGroupRow(row))
        ++row;
    if (row >= m_model->rowCount())
        return;
    for (int v = 0; v < header->count(); ++v) {
        const int l = header->logicalIndex(v);
        if (!header->isSectionHidden(l)) {
            m_view->setCurrentIndex(m_model->index(row, l));
            return;
        }
    }
}

// Adds a record at the end, in append mode only. Returns false when the mode, the dataset or a
// refused post prevents it.
bool DataGrid::appendRecord(bool focusFirstCell)
{
    Dataset* ds = dataset();
    if (!ds || !ds->isOpen() || m_mode != GridEditMode::EditAppend)
        return false;
    // The record being edited has to be accepted first. If it is refused, the user is told why and
    // no new one is added.
    if (ds->isEditing() && !ds->post()) {
        if (!ds->lastError().isEmpty()) {
            emit postFailed(ds->lastError());
            Dialogs::error(QString(), ds->lastError());
        }
        return false;
    }
    if (!ds->append())
        return false;
    if (focusFirstCell) {
        QHeaderView* header = m_view->horizontalHeader();
        // A new row that the model does not show gets no cell focus.
        const int mr = m_model->modelRow(ds->currentRow());
        for (int v = 0; v < header->count() && mr >= 0; ++v) {
            const int l = header->logicalIndex(v);
            if (!header->isSectionHidden(l)) {
                m_view->setCurrentIndex(m_model->index(mr, l));
                m_view->scrollTo(m_model->index(mr, l));
                break;
            }
        }
        // The call may come from the header or the navigator, so the table takes the keyboard for
        // typing.
        m_view->setFocus();
    }
    return true;
}

// --- navigator and new-item row ------------------------------------------------------------------

void DataGrid::setNavigatorVisible(bool on)
{
    m_navigator->setVisible(on);
    // updateNavigator() does nothing while the bar is hidden, so the states are brought up to date
    // when it appears.
    updateNavigator();
}

bool DataGrid::navigatorVisible() const
{
    // isHidden() tells what was asked for; isVisible() would be false as long as the window itself
    // is not shown.
    return !m_navigator->isHidden();
}

void DataGrid::setNavigatorButtonVisible(NavigatorButton button, bool on)
{
    m_navigator->button(button)->setVisible(on);
}

bool DataGrid::navigatorButtonVisible(NavigatorButton button) const
{
    return !m_navigator->button(button)->isHidden();
}

bool DataGrid::navigatorButtonEnabled(NavigatorButton button) const
{
    return m_navigator->button(button)->isEnabled();
}

// One row fewer than fits, so that a row of the old page stays in sight: 300 px with rows of 20
// gives 15 - 1 = 14. At least 1, so paging moves even in a tiny table.
int DataGrid::pageRows() const
{
    const int h = std::max(1, m_view->verticalHeader()->defaultSectionSize());
    return std::max(1, m_view->viewport()->height() / h - 1);
}

// Focuses the data row nearest to the wanted position. The number may lie outside the table and is
// clamped. Group rows are skipped downwards first; when none but groups follow, the search goes
// upwards.
void DataGrid::focusModelRow(int modelRow)
{
    const int n = m_model->rowCount();
    if (n == 0)
        return;
    int row = std::clamp(modelRow, 0, n - 1);
    int forward = row;
    while (forward < n && m_model->isGroupRow(forward))
        ++forward;
    if (forward < n) {
        row = forward;
    } else {
        while (row >= 0 && m_model->isGroupRow(row))
            --row;
        // The table shows nothing but group rows.
        if (row < 0)
            return;
    }
    int col = m_view->currentIndex().column();
    QHeaderView* header = m_view->horizontalHeader();
    if (col < 0 || header->isSectionHidden(col)) {
        col = -1;
        for (int v = 0; v < header->count() && col < 0; ++v)
            if (!header->isSectionHidden(header->logicalIndex(v)))
                col = header->logicalIndex(v);
    }
    // No column is visible to take the focus.
    if (col < 0)
        return;
    m_view->setCurrentIndex(m_model->index(row, col));
    m_view->scrollTo(m_model->index(row, col));
}

// A hidden or disabled button does nothing, so a call from code has the same effect as a click.
// updateNavigator() enables the buttons only with an open dataset, which is why ds is used below
// without a null test.
bool DataGrid::clickNavigatorButton(NavigatorButton button)
{
    if (m_navigator->isHidden() || !navigatorButtonVisible(button) || !navigatorButtonEnabled(button))
        return false;
    Dataset* ds = dataset();
    const int cur = m_view->currentIndex().row();
    auto refused = [this, ds] {
        if (!ds->lastError().isEmpty()) {
            emit postFailed(ds->lastError());
            Dialogs::error(QString(), ds->lastError());
        }
    };
    switch (button) {
    case NavigatorButton::First:
        focusModelRow(0);
        break;
    case NavigatorButton::PriorPage:
        focusModelRow(cur - pageRows());
        break;
    case NavigatorButton::Prior: {
        // focusModelRow() looks downwards first, so group rows are passed upwards here. With data
        // at 0, a group at 1 and the focus at 2, it would otherwise come back to 2.
        int r = cur - 1;
        while (r > 0 && m_model->isGroupRow(r))
            --r;
        focusModelRow(r);
        break;
    }
    case NavigatorButton::Next:
        focusModelRow(cur + 1);
        break;
    case NavigatorButton::NextPage:
        focusModelRow(cur + pageRows());
        break;
    case NavigatorButton::Last:
        // The last row is known only after the rest has been fetched.
        ds->fetchAll();
        focusModelRow(m_model->rowCount() - 1);
        break;
    case NavigatorButton::Insert:
        // A record under edit is posted before the new one; a refusal is reported and stops the
        // insert.
        if (ds->isEditing() && !ds->post())
            refused();
        else if (ds->insert())
            m_view->setFocus();
        break;
    case NavigatorButton::Append:
        appendRecord(true);
        break;
    case NavigatorButton::Delete:
        if (Dialogs::yesNo(QString(), QStringLiteral("Kayıt silinsin mi?")) && !ds->remove())
            refused();
        break;
    case NavigatorButton::Edit:
        ds->edit();
        break;
    case NavigatorButton::Post:
        if (!ds->post())
            refused();
        break;
    case NavigatorButton::Cancel:
        ds->cancel();
        break;
    case NavigatorButton::Refresh:
        ds->requery();
        break;
    case NavigatorButton::SaveBookmark:
        m_bookmark = ds->bookmark();
        break;
    case NavigatorButton::GotoBookmark:
        ds->gotoBookmark(m_bookmark);
        break;
    case NavigatorButton::Filter: {
        int col = m_view->currentIndex().column();
        // Without a focus, the leftmost column is filtered.
        if (col < 0)
            col = m_view->horizontalHeader()->logicalIndex(0);
        showFilterPopup(col);
        break;
    }
    }
    // Also covers actions after which no signal comes, such as saving a bookmark.
    updateNavigator();
    return true;
}

void DataGrid::updateNavigator()
{
    // The states need a walk over the model's rows, so a hidden bar is skipped.
    if (!m_navigator || m_navigator->isHidden())
        return;
    Dataset* ds = dataset();
    const bool open = ds && ds->isOpen();
    const bool editing = open && ds->isEditing();
    // First and last data row. Group rows do not count, so First goes grey on the first record
    // even if a group row stands above it.
    int first = -1, last = -1;
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (!m_model->isGroupRow(r)) {
            if (first < 0)
                first = r;
            last = r;
        }
    const int cur = m_view->currentIndex().row();
    // rows implies an open dataset, so the bookmark test below may use ds.
    const bool rows = open && first >= 0;
    const bool edit = open && m_mode != GridEditMode::ReadOnly;
    const bool add = open && m_mode == GridEditMode::EditAppend;
    // Without a focus cur is -1: then First, Prior and Next are off, while Last can still be used.
    // Post and Cancel need an edit under way; Delete, Edit and Refresh need that there is none.
    const std::pair<NavigatorButton, bool> states[] = {
        {NavigatorButton::First, rows && cur > first},
        {NavigatorButton::PriorPage, rows && cur > first},
        {NavigatorButton::Prior, rows && cur > first},
        {NavigatorButton::Next, rows && cur >= 0 && cur < last},
        {NavigatorButton::NextPage, rows && cur >= 0 && cur < last},
        {NavigatorButton::Last, rows && cur < last},
        {NavigatorButton::Insert, add},
        {NavigatorButton::Append, add},
        {NavigatorButton::Delete, edit && rows && !editing},
        {NavigatorButton::Edit, edit && rows && !editing},
        {NavigatorButton::Post, editing},
        {NavigatorButton::Cancel, editing},
        {NavigatorButton::Refresh, open && !editing},
        {NavigatorButton::SaveBookmark, rows},
        {NavigatorButton::GotoBookmark, rows && ds->bookmarkValid(m_bookmark)},
        {NavigatorButton::Filter, open},
    };
    for (const auto& [b, on] : states)
        m_navigator->button(b)->setEnabled(on);
}

void DataGrid::setNewItemRow(bool visible, const QString& infoText, int separatorWidth)
{
    m_header->rowVisible = visible;
    m_header->infoText = infoText;
    // A negative width counts as no separator.
    m_header->separator = std::max(0, separatorWidth);
    // The order matters: the changed size hint is announced, the table then gives the header its
    // new height, and the repaint comes last.
    m_header->updateGeometry();
    m_view->relayout();
    m_header->viewport()->update();
}

bool DataGrid::newItemRowVisible() const
{
    return m_header->rowVisible;
}

QString DataGrid::newItemRowText() const
{
    return m_header->infoText;
}

int DataGrid::newItemRowSeparator() const
{
    return m_header->separator;
}

bool DataGrid::newItemRowClicked()
{
    // Works in append mode only, as appendRecord() refuses in the others.
    return appendRecord(true);
}

// Runs the button of a column for a dataset row. Returns false for an unknown column, one without
// a button text or a row that does not exist.
bool DataGrid::clickButton(const QString& columnId, int datasetRow)
{
    const int c = columnIndex(columnId);
    Dataset* ds = dataset();
    if (c < 0 || m_model->columns().at(c).buttonText.isEmpty() || !ds || !ds->isOpen() || datasetRow < 0 ||
        datasetRow >= ds->rowCount())
        return false;
    if (ds->currentRow() != datasetRow) {
        ds->setRecNo(datasetRow + 1);  // posts the row being left
        // The move was refused, as by a failed post. No signal is sent then, because listeners may
        // count on the dataset standing on the button's row.
        if (ds->currentRow() != datasetRow)
            return false;
    }
    emit buttonClicked(m_model->columns().at(c).id(), datasetRow);
    return true;
}

// --- header ------------------------------------------------------------------------------------

void DataGrid::onHeaderClicked(int section)
{
    if (section < 0 || section >= m_model->columns().size())
        return;
    const GridColumn& col = m_model->columns().at(section);
    // The caption of a check column checks or unchecks instead of sorting.
    if (col.isCheck) {
        toggleAllChecked();
        return;
    }
    const Qt::KeyboardModifiers mods = QApplication::keyboardModifiers();
    if (mods & Qt::ControlModifier) {
        DatasetModel::SortSpec spec = m_model->sortColumns();
        // Ctrl takes this column out of the sort and leaves the others.
        spec.removeIf([&](const auto& s) { return s.first.compare(col.id(), Qt::CaseInsensitive) == 0; });
        m_model->setSortColumns(spec);
        return;
    }
    // The first click sorts ascending and another on the same column reverses it. Without Shift
    // the other sort columns are dropped.
    Qt::SortOrder order = Qt::AscendingOrder;
    for (const auto& s : m_model->sortColumns())
        if (s.first.compare(col.id(), Qt::CaseInsensitive) == 0)
            order = s.second == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    setSort(col.id(), order, mods & Qt::ShiftModifier);
}

// Brings the sort arrow, the group rows and the bars into line with the model and the header. It
// runs after a model reset and after changes of the columns.
void DataGrid::updateDecorations()
{
    QHeaderView* header = m_view->horizontalHeader();
    const auto& sort = m_model->sortColumns();
    if (sort.isEmpty()) {
        header->setSortIndicatorShown(false);
    } else {
        header->setSortIndicatorShown(true);
        // The header can show a single arrow, which goes to the first sort column.
        header->setSortIndicator(columnIndex(sort.first().first), sort.first().second);
    }
    // Group rows show their text in the first column shown.
    int first = 0;
    for (int v = 0; v < header->count(); ++v)
        if (!header->isSectionHidden(header->logicalIndex(v))) {
            first = header->logicalIndex(v);
            break;
        }
    m_model->setGroupTextColumn(first);
    // Spans are tied to row numbers, which shift when groups change, so they are all set again.
    m_view->clearSpans();
    // A span counts logical columns from 0. It covers the row as seen only if column 0 is visible
    // and stands leftmost; otherwise the group's text keeps to its own cell.
    if (!m_model->groupColumn().isEmpty() && first == 0 && header->visualIndex(0) == 0) {
        int groups = 0;
        // Stops at 2000 groups, which bounds the work; groups after that are shown without a span.
        for (int r = 0; r < m_model->rowCount() && groups < 2000; ++r)
            if (m_model->isGroupRow(r)) {
                m_view->setSpan(r, 0, 1, m_model->columnCount());
                ++groups;
            }
    }
    m_band->setVisible(!m_bands.isEmpty());
    m_footer->setVisible(hasSummaries());
    m_band->update();
    m_footer->update();
}

void DataGrid::showHeaderMenu(const QPoint& pos)
{
    QHeaderView* header = m_view->horizontalHeader();
    const int section = header->logicalIndexAt(pos);
    QMenu menu(this);
    // Sorting, grouping and filtering are offered for a column under the pointer that is no check
    // column.
    if (section >= 0 && !m_model->columns().at(section).isCheck) {
        // The actions keep a copy of the id, since they change the columns' state and a reference
        // might not outlive that.
        const QString id = m_model->columns().at(section).id();
        menu.addAction(QStringLiteral("Artan Sırala"), this, [this, id] { setSort(id, Qt::AscendingOrder); });
        menu.addAction(QStringLiteral("Azalan Sırala"), this, [this, id] { setSort(id, Qt::DescendingOrder); });
        menu.addAction(QStringLiteral("Sıralamayı Temizle"), this, [this] { clearSort(); });
        menu.addSeparator();
        if (groupColumn().compare(id, Qt::CaseInsensitive) == 0)
            menu.addAction(QStringLiteral("Gruplamayı Kaldır"), this, [this] { setGroupColumn(QString()); });
        else
            menu.addAction(QStringLiteral("Bu Kolona Göre Grupla"), this, [this, id] { setGroupColumn(id); });
        menu.addSeparator();
        menu.addAction(QStringLiteral("Filtrele..."), this, [this, section] { showFilterPopup(section); });
    }
    if (!activeFilter().isEmpty())
        menu.addAction(QStringLiteral("Filtreyi Temizle"), this, [this] { clearFilter(); });
    QMenu* chooser = menu.addMenu(QStringLiteral("Kolonlar"));
    for (int c = 0; c < m_model->columns().size(); ++c) {
        const GridColumn& col = m_model->columns().at(c);
        if (!col.chooserAllowed)
            continue;
        QAction* a = chooser->addAction(m_model->headerData(c, Qt::Horizontal).toString());
        a->setCheckable(true);
        a->setChecked(!header->isSectionHidden(c));
        const QString id = col.id();
        // Connected after setChecked(), so that setting the present state does not count as a
        // choice by the user.
        connect(a, &QAction::toggled, this, [this, id](bool on) { setColumnVisible(id, on); });
    }
    menu.exec(header->mapToGlobal(pos));
}

void DataGrid::showFilterPopup(int column)
{
    if (column < 0 || column >= m_model->columns().size())
        return;
    const GridColumn& col = m_model->columns().at(column);
    // The filter is keyed by the field name, or by the column's id where there is no field. The
    // same key finds the column's present filter and stores the new one.
    const QString field = col.fieldName.isEmpty() ? col.id() : col.fieldName;
    // Offers at most 1000 values and starts from the filter not yet cleared for this column.
    auto* popup = new GridFilterPopup(m_model->headerData(column, Qt::Horizontal).toString(),
                                      distinctValues(col.id(), 1000), m_pendingFilter.column(field), this,
                                      m_filterValueText);
    connect(popup, &GridFilterPopup::applied, this, [this, field](const ColumnFilter& f) {
        ColumnFilter cf = f;
        // The key is set here, whatever the popup put into it.
        cf.field = field;
        m_pendingFilter.setColumn(cf);
        applyFilter();
    });
    // Opens under the header, at the column's left edge.
    popup->popupAt(m_view->horizontalHeader()->mapToGlobal(
        QPoint(m_view->horizontalHeader()->sectionViewportPosition(column), m_view->horizontalHeader()->height())));
}

bool DataGrid::eventFilter(QObject* obj, QEvent* e)
{
    // Bands and footer are clipped to the viewport's width, so a new size needs a repaint.
    if (obj == m_view->viewport() && e->type() == QEvent::Resize) {
        m_band->update();
        m_footer->update();
    }
    if (obj == m_view->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(e);
        // The group's marker is tried first and the detail marker only if that was no hit. The
        // press still goes on to the table, so the focus follows it.
        if (me->button() == Qt::LeftButton && !groupMarkerClicked(me->position().toPoint(), false)
            && m_model->detailDataset())
            markerClicked(me->position().toPoint());
    }
    if (obj == m_view->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        auto* me = static_cast<QMouseEvent*>(e);
        // Used up, so that the double click does not also reach the table's own handling.
        if (me->button() == Qt::LeftButton && groupMarkerClicked(me->position().toPoint(), true))
            return true;
    }
    return QWidget::eventFilter(obj, e);
}

// --- layout files ----------------------------------------------------------------------------

namespace {
const QString kGrid = QStringLiteral("Grid");
// Each column has a section of its own: the id "Ad" gives "Column.Ad".
QString colSection(const QString& id)
{
    return QStringLiteral("Column.") + id;
}
// These words are read back from layout files, so changing one would make stored summaries of that
// kind come back as none.
QString summaryName(SummaryKind k)
{
    switch (k) {
    case SummaryKind::Sum: return QStringLiteral("Sum");
    case SummaryKind::Count: return QStringLiteral("Count");
    case SummaryKind::Min: return QStringLiteral("Min");
    case SummaryKind::Max: return QStringLiteral("Max");
    case SummaryKind::Average: return QStringLiteral("Average");
    case SummaryKind::None: break;
    }
    return QStringLiteral("None");
}
// Looks the word up through summaryName(), so the names stand in one place. Unknown text gives
// None.
SummaryKind summaryKind(const QString& s)
{
    for (SummaryKind k : {SummaryKind::Sum, SummaryKind::Count, SummaryKind::Min, SummaryKind::Max,
                          SummaryKind::Average})
        if (summaryName(k) == s)
            return k;
    return SummaryKind::None;
}
}  // namespace

// Writes order, width, visibility, sort and group column to an ini file, and returns whether the
// file could be saved.
bool DataGrid::storeLayout(const QString& path) const
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    vn::sys::IniFile ini(path);
    // Collects the changes in memory, so the file is written once by save() below.
    ini.setAutoSave(false);
    // Starts from an empty file, so columns that no longer exist leave no section behind.
    for (const QString& s : ini.sections())
        ini.removeSection(s);
    QHeaderView* header = m_view->horizontalHeader();
    const auto& cols = m_model->columns();
    ini.writeInteger(kGrid, QStringLiteral("Version"), 1);
    ini.writeInteger(kGrid, QStringLiteral("ColumnCount"), int(cols.size()));
    ini.writeString(kGrid, QStringLiteral("GroupColumn"), m_model->groupColumn());
    const auto& sort = m_model->sortColumns();
    for (int c = 0; c < cols.size(); ++c) {
        const QString sec = colSection(cols.at(c).id());
        // The position on screen, not the column's number in the model.
        ini.writeInteger(sec, QStringLiteral("Index"), header->visualIndex(c));
        ini.writeInteger(sec, QStringLiteral("Width"), columnWidth(cols.at(c).id()));
        ini.writeBool(sec, QStringLiteral("Visible"), !header->isSectionHidden(c));
        // The column's rank in the sort: 0 for the first sort column, -1 for one that does not
        // sort.
        int sortIndex = -1;
        Qt::SortOrder order = Qt::AscendingOrder;
        for (int i = 0; i < sort.size(); ++i)
            if (sort.at(i).first.compare(cols.at(c).id(), Qt::CaseInsensitive) == 0) {
                sortIndex = i;
                order = sort.at(i).second;
            }
        ini.writeInteger(sec, QStringLiteral("SortIndex"), sortIndex);
        ini.writeString(sec, QStringLiteral("SortOrder"),
                        order == Qt::DescendingOrder ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    }
    return ini.save();
}

// Applies a stored layout to the columns that exist now. Columns in the file that are unknown here
// are ignored, and columns missing from the file keep their look.
bool DataGrid::restoreLayout(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    vn::sys::IniFile ini(path);
    if (ini.readInteger(kGrid, QStringLiteral("Version"), 0) < 1)
        return false;  // not a layout file: the design layout stays
    QHeaderView* header = m_view->horizontalHeader();
    // A copy, because the loop changes the model's own list.
    const auto cols = m_model->columns();
    struct Entry {
        int column;
        int index;
    };
    QList<Entry> order;
    QList<QPair<int, QPair<QString, Qt::SortOrder>>> sorts;
    for (int c = 0; c < cols.size(); ++c) {
        const QString sec = colSection(cols.at(c).id());
        if (!ini.sectionExists(sec))
            continue;
        const bool visible = ini.readBool(sec, QStringLiteral("Visible"), !header->isSectionHidden(c));
        // Missing entries fall back to the present state.
        const int width = ini.readInteger(sec, QStringLiteral("Width"), columnWidth(cols.at(c).id()));
        // A width of 0 or less would make the column vanish without being hidden, so it is
        // ignored.
        if (width > 0) {
            m_model->setColumnWidth(c, width);
            header->resizeSection(c, width);
        }
        m_model->setColumnVisible(c, visible);
        header->setSectionHidden(c, !visible);
        // Positions are collected first and the columns moved after the loop, so the fallback
        // position is not shifted by earlier moves.
        order << Entry{c, ini.readInteger(sec, QStringLiteral("Index"), header->visualIndex(c))};
        const int si = ini.readInteger(sec, QStringLiteral("SortIndex"), -1);
        if (si >= 0)
            sorts << qMakePair(si, qMakePair(cols.at(c).id(),
                                             ini.readString(sec, QStringLiteral("SortOrder")) == QLatin1String("DESC")
                                                 ? Qt::DescendingOrder
                                                 : Qt::AscendingOrder));
    }
    // Moved in order of the target position, from the left, so each move leaves the places already
    // filled alone. With A, B, C stored as C 0, A 1, B 2, moving C to 0 gives C, A, B and the rest
    // already fits.
    std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) { return a.index < b.index; });
    for (const Entry& e : order)
        header->moveSection(header->visualIndex(e.column), std::clamp(e.index, 0, header->count() - 1));

    // SortIndex gives the rank: a column with 0 sorts before one with 1, wherever the two stand.
    std::sort(sorts.begin(), sorts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    DatasetModel::SortSpec spec;
    for (const auto& s : sorts)
        spec << s.second;
    m_model->setSortColumns(spec);
    const QString group = ini.readString(kGrid, QStringLiteral("GroupColumn"));
    // An empty name ends the grouping.
    setGroupColumn(group);

    // Filter and summaries come back only when a file holds them.
    if (ini.sectionExists(QStringLiteral("Filter"))) {
        QStringList lines;
        const int n = ini.readInteger(QStringLiteral("Filter"), QStringLiteral("Count"), 0);
        // The lines are numbered from 1: Line1, Line2 up to Count.
        for (int i = 1; i <= n; ++i)
            lines << ini.readString(QStringLiteral("Filter"), QStringLiteral("Line%1").arg(i));
        setFilter(GridFilter::fromLines(lines));
    }
    for (int c = 0; c < cols.size(); ++c) {
        const QString sec = QStringLiteral("Summary.") + cols.at(c).id();
        if (ini.sectionExists(sec))
            setSummary(cols.at(c).id(), summaryKind(ini.readString(sec, QStringLiteral("Kind"))),
                       ini.readString(sec, QStringLiteral("Format")), ini.readString(sec, QStringLiteral("Field")));
    }
    // The group column and the spans depend on which column now stands first.
    updateDecorations();
    return true;
}

// Stores or restores a layout. On the first use of a path the present layout is written, so a
// restore then finds the grid's own design.
bool DataGrid::layoutFile(const QString& path, LayoutOp op)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!QFileInfo::exists(path) && !storeLayout(path))
        return false;
    return op == LayoutOp::Restore ? restoreLayout(path) : storeLayout(path);
}

}  // namespace vn::ui
