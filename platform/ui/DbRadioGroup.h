#pragma once

// A group of radio buttons with a caption, bound to a field or unbound.
// The items' labels can be changed at run time; the value written is the
// item's index unless values are given.
//   RDTur->setItems({QStringLiteral("BİRİNCİ"), QStringLiteral("İKİNCİ")});
//   RDTur->bind(AdoKayit, QStringLiteral("Tur"));
//   RDTur->setItemText(0, QStringLiteral("İLK"));
//   connect(RDSecenek, &DbRadioGroup::itemIndexChanged, this, ...);

#include "platform/ui/FieldLink.h"

#include <QGroupBox>
#include <QStringList>
#include <QVariantList>

class QButtonGroup;
class QGridLayout;

namespace vn::ui {

class DbRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit DbRadioGroup(const QString& caption = QString(), QWidget* parent = nullptr);
    void bind(vn::db::Dataset* ds, const QString& fieldName) { m_link.bind(ds, fieldName); }
    FieldLink& link() { return m_link; }

    void setItems(const QStringList& items);
    QStringList items() const;
    void setItemText(int index, const QString& text);
    QString itemText(int index) const;
    int count() const { return m_items.size(); }
    // Values written for the items (default: 0, 1, 2…).
    void setValues(const QVariantList& values);
    void setColumns(int columns);

    int itemIndex() const { return m_index; }
    // Selects an item from code (-1: none); does not write to the field.
    void setItemIndex(int index);

    void refresh();

signals:
    void itemIndexChanged(int index);  // by the user or by code
    void clicked(int index);           // by the user only

private:
    void rebuild();
    void userClicked(int index);
    QVariant valueOf(int index) const;

    FieldLink m_link;
    QStringList m_items;
    QVariantList m_values;
    QButtonGroup* m_group;
    QGridLayout* m_layout;
    int m_columns = 1;
    int m_index = -1;
};

}  // namespace vn::ui
