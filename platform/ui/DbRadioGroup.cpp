/*
 * Offers a list of labels as exclusive radio buttons and keeps the selected position in m_index. A
 * click is written to the bound field first and accepted only if that succeeds; in the other
 * direction, refresh looks for the item whose value matches the field. Both end in setItemIndex,
 * which brings the buttons and m_index into line and sends the signal. Button ids equal item
 * positions.
 */
#include "platform/ui/DbRadioGroup.h"

#include "platform/db/Dataset.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace vn::ui {

DbRadioGroup::DbRadioGroup(const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), m_link(this, [this] { refresh(); }), m_group(new QButtonGroup(this)),
      m_layout(new QGridLayout(this))
{
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, &DbRadioGroup::userClicked);
}

void DbRadioGroup::setItems(const QStringList& items)
{
    m_items = items;
    rebuild();
}

QStringList DbRadioGroup::items() const
{
    return m_items;
}

void DbRadioGroup::setItemText(int index, const QString& text)
{
    if (index < 0 || index >= m_items.size())
        return;
    m_items[index] = text;
    if (QAbstractButton* b = m_group->button(index))
        b->setText(text);
}

QString DbRadioGroup::itemText(int index) const
{
    return m_items.value(index);
}

void DbRadioGroup::setValues(const QVariantList& values)
{
    m_values = values;
    refresh();
}

void DbRadioGroup::setColumns(int columns)
{
    m_columns = qMax(1, columns);
    rebuild();
}

QVariant DbRadioGroup::valueOf(int index) const
{
    // Items beyond the given values fall back to their index: with the single value "A", item 0
    // stands for "A" and item 1 for 1.
    return index < m_values.size() ? m_values.at(index) : QVariant(index);
}

void DbRadioGroup::rebuild()
{
    for (QAbstractButton* b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    // Rounded up so that every item has a cell, filled column by column: 5 items in 2 columns give
    // 3 rows, and item 3 goes to row 0 of column 1.
    const int rows = (int(m_items.size()) + m_columns - 1) / m_columns;
    for (int i = 0; i < m_items.size(); ++i) {
        auto* b = new QRadioButton(m_items.at(i), this);
        m_group->addButton(b, i);
        m_layout->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
    }
    const int keep = m_index < m_items.size() ? m_index : -1;
    // Resetting m_index makes setItemIndex check the new button instead of returning early; a kept
    // selection is therefore signalled again.
    m_index = -1;
    setItemIndex(keep);
    refresh();
}

void DbRadioGroup::setItemIndex(int index)
{
    if (index < -1 || index >= m_items.size())
        index = -1;
    if (index == m_index)
        return;
    m_index = index;
    if (index < 0) {
        // An exclusive group doesn't let its checked button be unchecked, so exclusivity is lifted
        // meanwhile.
        m_group->setExclusive(false);
        for (QAbstractButton* b : m_group->buttons())
            b->setChecked(false);
        m_group->setExclusive(true);
    } else if (QAbstractButton* b = m_group->button(index)) {
        b->setChecked(true);
    }
    emit itemIndexChanged(index);
}

void DbRadioGroup::userClicked(int index)
{
    if (m_link.isBound()) {
        if (!m_link.write(valueOf(index))) {
            const int old = m_index;
            // The click has already moved the check mark while m_index still holds the old item,
            // so setItemIndex(old) would otherwise return early.
            m_index = -2;  // force the buttons back
            setItemIndex(old);
            refresh();
            return;
        }
    }
    setItemIndex(index);
    emit clicked(index);
}

void DbRadioGroup::refresh()
{
    if (!m_link.isBound())
        return;
    const QVariant v = m_link.value();
    int found = -1;
    if (v.isValid() && !v.isNull()) {
        for (int i = 0; i < m_items.size(); ++i) {
            const QVariant iv = valueOf(i);
            if (iv == v || iv.toString() == v.toString()) {
                found = i;
                break;
            }
        }
    }
    setItemIndex(found);
    for (QAbstractButton* b : m_group->buttons())
        b->setEnabled(true);
}

}  // namespace vn::ui
