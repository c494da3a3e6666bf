/*
 * A check box that mirrors a Boolean field: clicks are written through the link first, and the box
 * changes only as far as the field accepts.
 */
#include "platform/ui/DbCheckBox.h"

#include "platform/db/Dataset.h"

namespace vn::ui {

DbCheckBox::DbCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent), m_link(this, [this] { refresh(); })
{
}

void DbCheckBox::refresh()
{
    if (!m_link.isBound())
        return;
    const QVariant v = m_link.value();
    // A null field shows as unchecked.
    setChecked(v.isValid() && !v.isNull() && v.toBool());
}

void DbCheckBox::nextCheckState()
{
    if (!m_link.isBound()) {
        QCheckBox::nextCheckState();
        return;
    }
    // A user's click: the field decides, the box follows it.
    const bool on = !isChecked();
    if (m_link.write(on))
        setChecked(on);
    else
        refresh();
}

}  // namespace vn::ui
