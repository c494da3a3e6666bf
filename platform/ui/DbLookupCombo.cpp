/*
 * Shows a list dataset's text column as a drop-down and translates between the chosen row and that
 * row's key. A user's pick goes through userChose to the bound field, and the field's value comes
 * back through refresh and showKey. Combo row numbers are used directly as row numbers of the list
 * dataset. Without a bound field the combo keeps its own choice.
 */
#include "platform/ui/DbLookupCombo.h"

#include "platform/db/Dataset.h"
#include "platform/ui/DatasetModel.h"

namespace vn::ui {

DbLookupCombo::DbLookupCombo(QWidget* parent)
    : QComboBox(parent), m_link(this, [this] { refresh(); }), m_model(new DatasetModel(this))
{
    setModel(m_model);
    connect(this, &QComboBox::activated, this, &DbLookupCombo::userChose);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // The list was reopened: show the bound key (or nothing) again.
        if (m_link.isBound())
            refresh();
        else
            setCurrentIndex(-1);
    });
}

void DbLookupCombo::setListSource(vn::db::Dataset* list, const QString& keyField, const QString& listField)
{
    // These are set before the model because a model reset runs refresh, whose key lookup reads
    // them.
    m_list = list;
    m_keyField = keyField;
    m_listField = listField;
    m_model->setColumns({GridColumn::field(listField)});
    m_model->setDataset(list);
    setModelColumn(0);
    refresh();
}

int DbLookupCombo::rowOfKey(const QVariant& key) const
{
    if (!m_list || !m_list->isOpen() || !key.isValid() || key.isNull())
        return -1;
    vn::db::Field* kf = m_list->findField(m_keyField);
    if (!kf)
        return -1;
    const int fi = kf->index();
    const int n = m_list->rowCount();
    for (int r = 0; r < n; ++r) {
        const QVariant v = m_list->valueAt(r, fi);
        // The text comparison lets keys match across types, so 12 matches the text "12"; the first
        // matching row wins.
        if (v == key || (!v.isNull() && v.toString() == key.toString()))
            return r;
    }
    return -1;
}

QVariant DbLookupCombo::keyValue() const
{
    const int r = currentIndex();
    if (r < 0 || !m_list)
        return QVariant();
    vn::db::Field* kf = m_list->findField(m_keyField);
    return kf ? m_list->valueAt(r, kf->index()) : QVariant();
}

void DbLookupCombo::showKey(const QVariant& key)
{
    m_refreshing = true;
    // The old key is kept so that keyChanged fires only when the key itself differs.
    const QVariant old = keyValue();
    setCurrentIndex(rowOfKey(key));
    m_refreshing = false;
    if (keyValue() != old)
        emit keyChanged(keyValue());
}

void DbLookupCombo::setKeyValue(const QVariant& key)
{
    if (m_link.isBound() && !m_link.write(key)) {
        refresh();
        return;
    }
    showKey(key);
}

void DbLookupCombo::userChose(int index)
{
    if (m_refreshing)
        return;
    QVariant key;
    if (index >= 0 && m_list)
        if (vn::db::Field* kf = m_list->findField(m_keyField))
            key = m_list->valueAt(index, kf->index());
    // The combo already shows the pick here, so a refused write needs refresh to bring back the
    // field's row.
    if (m_link.isBound() && !m_link.write(key)) {
        refresh();
        return;
    }
    emit keyChanged(key);
}

void DbLookupCombo::refresh()
{
    if (!m_link.isBound())
        return;
    showKey(m_link.value());
    setEnabled(m_link.canModify());
}

}  // namespace vn::ui
