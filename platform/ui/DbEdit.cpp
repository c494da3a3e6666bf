#include "platform/ui/DbEdit.h"

#include "platform/db/Dataset.h"
#include "platform/ui/Formats.h"

namespace vn::ui {

DbEdit::DbEdit(QWidget* parent) : QLineEdit(parent), m_link(this, [this] { refresh(); })
{
    connect(this, &QLineEdit::textEdited, this, &DbEdit::edited);
}

void DbEdit::refresh()
{
    vn::db::Field* f = m_link.field();
    if (!m_link.isBound())
        return;
    if (!f) {
        setText(QString());
        setReadOnly(true);
        return;
    }
    const QVariant v = m_link.value();
    const bool number = f->dataType() == vn::db::DataType::Float || f->dataType() == vn::db::DataType::Integer;
    QString text;
    if (number && !hasFocus())
        text = formatValue(v, f->displayFormat);
    else if (number)
        text = formatValue(v, f->editFormat);
    else
        text = formatValue(v, f->displayFormat);
    const bool changed = text != this->text();
    if (changed)
        setText(text);
    // Setting the length moves the cursor to the end: only when it differs.
    if (f->dataType() == vn::db::DataType::String && f->size() > 0 && maxLength() != f->size())
        setMaxLength(f->size());
    // A value that came from the row (not typed here) shows from its start
    // in a narrow box, not its tail.
    if (changed)
        setCursorPosition(0);
    setReadOnly(!m_link.canModify());
}

void DbEdit::edited(const QString& text)
{
    vn::db::Field* f = m_link.field();
    if (!f)
        return;
    QVariant v = text;
    switch (f->dataType()) {
    case vn::db::DataType::Float:
    case vn::db::DataType::Integer: {
        double d = 0;
        if (text.trimmed().isEmpty())
            v = QVariant();
        else if (parseAmount(text, &d))
            v = d;
        else
            return;  // a half-typed number; written once it reads as one
        break;
    }
    case vn::db::DataType::DateTime: {
        const QDate d = parseDate(text);
        if (text.trimmed().isEmpty())
            v = QVariant();
        else if (d.isValid())
            v = QDateTime(d, QTime(0, 0));
        else
            return;
        break;
    }
    default:
        break;
    }
    if (!m_link.write(v))
        refresh();
}

void DbEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (m_link.isBound())
        refresh();
}

}  // namespace vn::ui
