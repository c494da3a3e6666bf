/*
 * A date box made of a line edit and a drop-down calendar. Typed text, calendar clicks and
 * setDate() all end in apply(), which writes the bound field, shows the date and reports a change.
 * Values coming from the field take the same path through refresh(), but without the write.
 */
#include "platform/ui/DbDateEdit.h"

#include "platform/db/Dataset.h"
#include "platform/ui/Formats.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vn::ui {

DbDateEdit::DbDateEdit(QWidget* parent)
    : QWidget(parent), m_link(this, [this] { refresh(); }), m_edit(new QLineEdit(this)), m_button(new QToolButton(this))
{
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(m_edit, 1);
    lay->addWidget(m_button);
    m_button->setText(QStringLiteral("▾"));
    m_button->setFocusPolicy(Qt::NoFocus);
    m_edit->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::editingFinished, this, &DbDateEdit::commitText);
    connect(m_button, &QToolButton::clicked, this, &DbDateEdit::showCalendar);
}

void DbDateEdit::setReadOnly(bool ro)
{
    m_readOnly = ro;
    m_edit->setReadOnly(ro);
    m_button->setEnabled(!ro);
}

void DbDateEdit::setDate(const QDate& d)
{
    apply(d, true);
}

// An invalid date counts as empty and is written as null; others are written as midnight of that
// day. If the field refuses the write, refresh() puts its own value back, and since that calls
// apply() with write false, it cannot recurse.
void DbDateEdit::apply(const QDate& d, bool write)
{
    const QDate nd = d.isValid() ? d : QDate();
    if (write && m_link.isBound()) {
        if (!m_link.write(nd.isNull() ? QVariant() : QVariant(QDateTime(nd, QTime(0, 0))))) {
            refresh();
            return;
        }
    }
    m_edit->setText(formatDate(nd));
    if (nd != m_date) {
        // Stored before the signal, so that slots calling date() see the new value.
        m_date = nd;
        emit dateChanged(nd);
    }
}

void DbDateEdit::commitText()
{
    const QString t = m_edit->text().trimmed();
    if (t.isEmpty()) {
        // An already empty box is left alone, so leaving it does not write to the field.
        if (!m_date.isNull())
            apply(QDate(), true);
        return;
    }
    const QDate d = parseDate(t);
    if (!d.isValid()) {
        m_edit->setText(formatDate(m_date));  // not a date: back to the last good one
        return;
    }
    // Return ends editing even when nothing was typed, so an equal date is only reformatted and
    // the field stays untouched.
    if (d != m_date)
        apply(d, true);
    else
        m_edit->setText(formatDate(d));
}

void DbDateEdit::showCalendar()
{
    if (m_readOnly)
        return;
    auto* popup = new QFrame(this, Qt::Popup);
    // The popup frees itself on closing, and its children and the connections below, which use it
    // as context, go with it.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::Box);
    auto* cal = new QCalendarWidget(popup);
    cal->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    cal->setGridVisible(true);
    if (m_date.isValid())
        cal->setSelectedDate(m_date);
    auto* today = new QPushButton(QStringLiteral("Bugün"), popup);
    auto* clearBtn = new QPushButton(QStringLiteral("Temizle"), popup);
    today->setVisible(m_todayButton);
    auto* lay = new QVBoxLayout(popup);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->addWidget(cal);
    auto* row = new QHBoxLayout;
    row->addWidget(today);
    row->addWidget(clearBtn);
    lay->addLayout(row);
    connect(cal, &QCalendarWidget::clicked, popup, [this, popup](const QDate& d) {
        apply(d, true);
        popup->close();
    });
    connect(today, &QPushButton::clicked, popup, [this, popup] {
        apply(QDate::currentDate(), true);
        popup->close();
    });
    connect(clearBtn, &QPushButton::clicked, popup, [this, popup] {
        apply(QDate(), true);
        popup->close();
    });
    popup->adjustSize();
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
}

void DbDateEdit::refresh()
{
    if (!m_link.isBound())
        return;
    const QVariant v = m_link.value();
    QDate d;
    if (v.isValid() && !v.isNull())
        d = v.toDateTime().date();
    // Only shows the value: writing here would send back to the field what was just read from it.
    apply(d, false);
    const bool ro = !m_link.canModify();
    // Either the field or the caller's setReadOnly() is enough to lock the box.
    m_edit->setReadOnly(ro || m_readOnly);
    m_button->setEnabled(!ro && !m_readOnly);
}

}  // namespace vn::ui
