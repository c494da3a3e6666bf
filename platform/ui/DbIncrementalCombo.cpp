/*
 * An editable combo whose list is fetched anew for each typed text. Typing or opening the popup
 * runs ask(), which emits rowsWanted and, if a source function is set, fills the list through
 * setRows(). A text is accepted by picking a row, pressing Enter or leaving the box, and
 * m_acceptedText remembers the last one.
 */
#include "platform/ui/DbIncrementalCombo.h"

#include "platform/db/Dataset.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vn::ui {

DbIncrementalCombo::DbIncrementalCombo(QWidget* parent) : QComboBox(parent), m_link(this, [this] { refresh(); })
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, &DbIncrementalCombo::ask);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_filling)
            return;
        m_acceptedText = itemText(index);
        setEditText(m_acceptedText);
        emit accepted(m_acceptedText);
    });
}

void DbIncrementalCombo::ask(const QString& text)
{
    ++m_requests;
    emit rowsWanted(text);
    if (m_source)
        setRows(m_source(text));
}

void DbIncrementalCombo::setRows(const QStringList& rows)
{
    // Refilling the list changes the edit text, so what the user typed and the cursor position are
    // saved and put back.
    const QString text = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    m_filling = true;
    clear();
    addItems(rows);
    // Adding rows to an empty combo can make the first one current; typing must not select
    // anything.
    setCurrentIndex(-1);
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(cursor);
    m_filling = false;
}

QStringList DbIncrementalCombo::rows() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << itemText(i);
    return out;
}

void DbIncrementalCombo::showPopup()
{
    ask(lineEdit()->text());
    QComboBox::showPopup();
}

void DbIncrementalCombo::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        m_acceptedText = currentText();
        emit accepted(m_acceptedText);
        // The window decides where the focus goes; the event goes on up.
        e->ignore();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void DbIncrementalCombo::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    // Skips a text already accepted by Enter or a pick, so leaving does not announce it twice.
    if (currentText() != m_acceptedText && !currentText().isEmpty()) {
        m_acceptedText = currentText();
        emit accepted(m_acceptedText);
    }
}

void DbIncrementalCombo::refresh()
{
    if (!m_link.isBound())
        return;
    const QString text = m_link.value().toString();
    if (text != currentText()) {
        m_filling = true;
        setEditText(text);
        m_filling = false;
    }
    // The field's own value counts as accepted, so leaving an untouched box emits nothing.
    m_acceptedText = text;
}

}  // namespace vn::ui
