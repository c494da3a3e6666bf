/*
 * Shows the rows of a dataset as a tree, linking each row to its parent through the key and
 * parent-key fields. Row inserts, removals and resets rebuild the whole model, while edits wait
 * until the dataset leaves its editing state. The current position travels both ways: a node
 * chosen in the view moves the dataset, and a move of the dataset selects the matching node. Both
 * directions share m_syncing, which stops one side's change from being answered by the other.
 */
#include "platform/ui/DatasetTreeView.h"

#include "platform/db/Dataset.h"

#include <QHash>
#include <QHeaderView>
#include <QStandardItemModel>

namespace vn::ui {

using vn::db::Dataset;

namespace {
constexpr int kRowRole = Qt::UserRole + 1;
constexpr int kKeyRole = Qt::UserRole + 2;

// Brings keys to one text form so that key and parent fields of different types still match: the
// integer 5 and the text "05" both become "5". Null gives an empty string, which counts as no
// parent.
QString keyText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    return ok ? QString::number(n) : v.toString();
}
}  // namespace

DatasetTreeView::DatasetTreeView(QWidget* parent) : QTreeView(parent), m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Connected after setModel(), which creates the selection model. rebuild() clears and refills
    // the same model, so this connection stays valid.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& cur) {
        if (m_syncing || !cur.isValid() || !m_ds)
            return;
        // kRowRole counts rows from 0, setRecNo() from 1: row 4 is record 5.
        const int row = cur.data(kRowRole).toInt();
        if (m_ds->currentRow() != row)
            m_ds->setRecNo(row + 1);
        emit currentKeyChanged(cur.data(kKeyRole));
    });
}

void DatasetTreeView::setDataset(Dataset* ds, const QString& keyField, const QString& parentField,
                                 const QString& textField)
{
    // Without this the previous dataset would go on rebuilding the tree. The lambdas below go too,
    // as they are connected with this as their context.
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = ds;
    m_key = keyField;
    m_parent = parentField;
    m_text = textField;
    if (ds) {
        connect(ds, &Dataset::dataReset, this, &DatasetTreeView::rebuild);
        connect(ds, &Dataset::rowInserted, this, &DatasetTreeView::rebuild);
        connect(ds, &Dataset::rowRemoved, this, &DatasetTreeView::rebuild);
        // Rebuilding during an edit would reshuffle the tree at each field change; stateChanged
        // below catches up once the edit ends.
        connect(ds, &Dataset::rowChanged, this, [this] {
            if (m_ds && !m_ds->isEditing())
                rebuild();
        });
        connect(ds, &Dataset::stateChanged, this, [this] {
            if (m_ds && !m_ds->isEditing())
                rebuild();
        });
        connect(ds, &Dataset::currentRowChanged, this, &DatasetTreeView::followDataset);
    }
    rebuild();
}

void DatasetTreeView::rebuild()
{
    // Every return below has to clear this flag again, or the tree would stop following the
    // dataset.
    m_syncing = true;
    m_model->clear();
    if (!m_ds || !m_ds->isOpen()) {
        m_syncing = false;
        return;
    }
    vn::db::Field* kf = m_ds->findField(m_key);
    vn::db::Field* pf = m_ds->findField(m_parent);
    vn::db::Field* tf = m_ds->findField(m_text);
    if (!kf || !pf || !tf) {
        m_syncing = false;
        return;
    }
    const int n = m_ds->rowCount();
    QHash<QString, QStandardItem*> byKey;
    QList<QStandardItem*> items;
    QStringList parents;
    // items and parents are both indexed by dataset row, which is also the number kept in
    // kRowRole.
    items.reserve(n);
    for (int r = 0; r < n; ++r) {
        auto* it = new QStandardItem(m_ds->valueAt(r, tf->index()).toString());
        const QVariant key = m_ds->valueAt(r, kf->index());
        it->setData(r, kRowRole);
        it->setData(key, kKeyRole);
        it->setEditable(false);
        items << it;
        parents << keyText(m_ds->valueAt(r, pf->index()));
        // With duplicate keys the first row gets the children; later ones still appear as nodes of
        // their own.
        if (!byKey.contains(keyText(key)))
            byKey.insert(keyText(key), it);
    }
    // A parent chain that runs in a circle would hang a naive walk: such a
    // row is shown at the top level.
    auto loops = [&](int r) {
        // Row 0 with key 1 and parent 2, row 1 with key 2 and parent 1: from row 0, seen holds 1,
        // then 2, and the next parent 1 is already there, so it loops. A row that merely hangs
        // below such a circle also returns true.
        QSet<QString> seen;
        QString k = keyText(items.at(r)->data(kKeyRole));
        QString p = parents.at(r);
        seen.insert(k);
        while (!p.isEmpty() && p != QLatin1String("0") && byKey.contains(p)) {
            if (seen.contains(p))
                return true;
            seen.insert(p);
            p = parents.at(byKey.value(p)->data(kRowRole).toInt());
        }
        return false;
    };
    // All items exist before any is attached, so a child row may come before its parent row. An
    // unknown parent key yields nullptr and a top-level node.
    for (int r = 0; r < n; ++r) {
        const QString p = parents.at(r);
        QStandardItem* parent = (p.isEmpty() || p == QLatin1String("0")) ? nullptr : byKey.value(p);
        if (parent == items.at(r) || (parent && loops(r)))
            parent = nullptr;
        if (parent)
            parent->appendRow(items.at(r));
        else
            m_model->appendRow(items.at(r));
    }
    expandAll();
    m_syncing = false;
    // Must come after m_syncing is cleared, since followDataset() returns at once while it is set.
    followDataset(m_ds->currentRow());
}

QStandardItem* DatasetTreeView::itemOfRow(int row) const
{
    if (row < 0)
        return nullptr;
    // A node's place in the tree says nothing about its dataset row, so the search goes through
    // all levels by kRowRole.
    const QModelIndexList found =
        m_model->match(m_model->index(0, 0), kRowRole, row, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : m_model->itemFromIndex(found.first());
}

void DatasetTreeView::followDataset(int row)
{
    if (m_syncing)
        return;
    QStandardItem* it = itemOfRow(row);
    if (!it)
        return;
    // Keeps the currentChanged handler from calling setRecNo() in turn. As that handler is then
    // skipped, the signal is emitted here instead.
    m_syncing = true;
    setCurrentIndex(it->index());
    scrollTo(it->index());
    m_syncing = false;
    emit currentKeyChanged(it->data(kKeyRole));
}

QVariant DatasetTreeView::currentKey() const
{
    const QModelIndex cur = currentIndex();
    return cur.isValid() ? cur.data(kKeyRole) : QVariant();
}

bool DatasetTreeView::setCurrentKey(const QVariant& key)
{
    // Compares the stored variants themselves, not their keyText() form.
    const QModelIndexList found = m_model->match(m_model->index(0, 0), kKeyRole, key, 1,
                                                 Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    // The currentChanged handler does the rest: it moves the dataset and emits currentKeyChanged.
    setCurrentIndex(found.first());
    return true;
}

QStringList DatasetTreeView::pathOf(const QVariant& key) const
{
    const QModelIndexList found = m_model->match(m_model->index(0, 0), kKeyRole, key, 1,
                                                 Qt::MatchExactly | Qt::MatchRecursive);
    QStringList out;
    if (found.isEmpty())
        return out;
    // Climbs from the node to the top, so prepending gives top-down order: C under B under A
    // returns A, B, C.
    for (QModelIndex i = found.first(); i.isValid(); i = i.parent())
        out.prepend(i.data().toString());
    return out;
}

int DatasetTreeView::nodeCount() const
{
    int n = 0;
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int r = 0; r < m_model->rowCount(parent); ++r) {
            ++n;
            walk(m_model->index(r, 0, parent));
        }
    };
    walk(QModelIndex());
    return n;
}

}  // namespace vn::ui
