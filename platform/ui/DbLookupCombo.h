#pragma once

// A drop-down list over a second dataset: it lists `listField` of the list
// dataset and stands for the row's `keyField`; bound, the key is the value
// of the data field.
//   LCBSehir->setListSource(AdoSehirler, "SehirID", "SehirAdi");
//   LCBSehir->bind(AdoKayit, "SehirID");
// The list follows its dataset (reopening it refills the list).

#include "platform/ui/FieldLink.h"

#include <QComboBox>
#include <QPointer>

namespace vn::db {
class Dataset;
}

namespace vn::ui {

class DatasetModel;

class DbLookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DbLookupCombo(QWidget* parent = nullptr);
    void bind(vn::db::Dataset* ds, const QString& fieldName) { m_link.bind(ds, fieldName); }
    FieldLink& link() { return m_link; }

    void setListSource(vn::db::Dataset* list, const QString& keyField, const QString& listField);
    vn::db::Dataset* listDataset() const { return m_list; }

    // The key of the chosen row (null when none).
    QVariant keyValue() const;
    // Chooses the row with this key (none when missing); bound, it is written.
    void setKeyValue(const QVariant& key);
    // The row of the list dataset that matches `key`, -1 when none.
    int rowOfKey(const QVariant& key) const;

    void refresh();

signals:
    void keyChanged(const QVariant& key);

private:
    void userChose(int index);
    void showKey(const QVariant& key);

    FieldLink m_link;
    QPointer<vn::db::Dataset> m_list;
    DatasetModel* m_model;
    QString m_keyField;
    QString m_listField;
    bool m_refreshing = false;
};

}  // namespace vn::ui
