#include "platform/ui/DbAmountEdit.h"

#include "platform/db/Dataset.h"

#include <QKeyEvent>

namespace vn::ui {

namespace {
const QString kDefaultDisplay = QStringLiteral("###,###,##0.00");
const QString kDefaultEdit = QStringLiteral("0.##########");
}  // namespace

DbAmountEdit::DbAmountEdit(QWidget* parent) : QLineEdit(parent), m_link(this, [this] { refresh(); })
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textEdited, this, &DbAmountEdit::edited);
}

void DbAmountEdit::setDisplayFormat(const QString& f)
{
    m_display = f;
    showValue();
}

void DbAmountEdit::setEditFormat(const QString& f)
{
    m_editFmt = f;
    showValue();
}

QString DbAmountEdit::displayFormat() const
{
    if (!m_display.isEmpty())
        return m_display;
    if (vn::db::Field* f = m_link.field(); f && !f->displayFormat.isEmpty())
        return f->displayFormat;
    return kDefaultDisplay;
}

QString DbAmountEdit::editFormat() const
{
    if (!m_editFmt.isEmpty())
        return m_editFmt;
    if (vn::db::Field* f = m_link.field(); f && !f->editFormat.isEmpty())
        return f->editFormat;
    return kDefaultEdit;
}

void DbAmountEdit::setValue(std::optional<double> v)
{
    if (m_link.isBound() && !m_link.write(v ? QVariant(*v) : QVariant())) {
        refresh();
        return;
    }
    const bool changed = v != m_value;
    m_value = v;
    showValue();
    if (changed)
        emit valueChanged();
}

void DbAmountEdit::showValue()
{
    QString text;
    if (m_value)
        text = NumberFormat(hasFocus() ? editFormat() : displayFormat()).format(*m_value);
    if (text != this->text())
        setText(text);
}

void DbAmountEdit::edited(const QString& text)
{
    std::optional<double> v;
    if (!text.trimmed().isEmpty()) {
        double d = 0;
        if (!parseAmount(text, &d))
            return;  // "-" or "12," while typing: written once it reads as a number
        v = d;
    }
    if (m_link.isBound() && !m_link.write(v ? QVariant(*v) : QVariant())) {
        refresh();
        return;
    }
    const bool changed = v != m_value;
    m_value = v;
    if (changed)
        emit valueChanged();
}

void DbAmountEdit::refresh()
{
    if (!m_link.isBound())
        return;
    const QVariant v = m_link.value();
    const std::optional<double> nv = (v.isValid() && !v.isNull()) ? std::optional<double>(v.toDouble()) : std::nullopt;
    const bool changed = nv != m_value;
    m_value = nv;
    showValue();
    setReadOnly(!m_link.canModify());
    if (changed)
        emit valueChanged();
}

void DbAmountEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    showValue();
    selectAll();
}

void DbAmountEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    double d = 0;
    if (!text().trimmed().isEmpty() && !parseAmount(text(), &d)) {
        showValue();  // not a number: back to the last good value
        return;
    }
    showValue();
}

void DbAmountEdit::keyPressEvent(QKeyEvent* e)
{
    // The keypad's decimal key types the Turkish decimal comma.
    if (e->key() == Qt::Key_Period && (e->modifiers() & Qt::KeypadModifier)) {
        insert(QStringLiteral(","));
        emit textEdited(text());
        return;
    }
    const QString t = e->text();
    if (!t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar c = t.at(0);
        if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('.') && c != QLatin1Char('-') &&
            c != QLatin1Char(' ')) {
            e->accept();  // letters never reach an amount
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

}  // namespace vn::ui
