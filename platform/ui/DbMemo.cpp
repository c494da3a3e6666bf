/*
 * Edits a bound field as multi-line text, writing each change at once and reloading the field's
 * value when a write is refused.
 */
#include "platform/ui/DbMemo.h"

#include "platform/db/Dataset.h"

namespace vn::ui {

DbMemo::DbMemo(QWidget* parent) : QPlainTextEdit(parent), m_link(this, [this] { refresh(); })
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_refreshing || !m_link.isBound())
            return;
        if (!m_link.write(toPlainText()))
            refresh();
    });
}

void DbMemo::refresh()
{
    if (!m_link.isBound())
        return;
    const QString text = m_link.value().toString();
    m_refreshing = true;
    // setPlainText would reset the cursor and undo history, so equal text is left alone.
    if (text != toPlainText())
        setPlainText(text);
    setReadOnly(!m_link.canModify());
    m_refreshing = false;
}

}  // namespace vn::ui
