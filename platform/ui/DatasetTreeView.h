#pragma once

// A tree over the rows of a Dataset that carry their own key and the key of
// their parent (0, empty, or a key not in the rows: a top-level row). Groups
// are always expanded; the focused node follows the dataset's current row
// and moves it.
//   tree->setDataset(AdoAgac, "ID", "UstID", "Adi");
//   int id = tree->currentKey().toInt();

#include <QPointer>
#include <QTreeView>

class QStandardItemModel;
class QStandardItem;

namespace vn::db {
class Dataset;
}

namespace vn::ui {

class DatasetTreeView : public QTreeView {
    Q_OBJECT
public:
    explicit DatasetTreeView(QWidget* parent = nullptr);

    void setDataset(vn::db::Dataset* ds, const QString& keyField, const QString& parentField,
                    const QString& textField);
    vn::db::Dataset* dataset() const { return m_ds; }

    QVariant currentKey() const;
    bool setCurrentKey(const QVariant& key);  // also moves the dataset
    // The texts from the top to the node of `key` (empty when missing).
    QStringList pathOf(const QVariant& key) const;
    int nodeCount() const;

    void rebuild();

signals:
    void currentKeyChanged(const QVariant& key);

private:
    void followDataset(int row);
    QStandardItem* itemOfRow(int row) const;

    QPointer<vn::db::Dataset> m_ds;
    QStandardItemModel* m_model;
    QString m_key, m_parent, m_text;
    bool m_syncing = false;
};

}  // namespace vn::ui
