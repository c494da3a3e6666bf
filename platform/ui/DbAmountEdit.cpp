#include "platform/ui/DbAmountEdit.h"

#include "platform/db/Dataset.h"
#include "platform/sys/AmountText.h"

#include <QKeyEvent>

namespace vn::ui {

namespace {
const QString kDefaultDisplay = QStringLiteral("###,###,##0.00");
const QString kDefaultEdit = QStringLiteral("0.##########");
const QString kInvalidSheet = QStringLiteral(" QLineEdit { border: 2px solid #d32f2f; }");

std::optional<double> amountOf(const QVariant& v)
{
    return (v.isValid() && !v.isNull()) ? std::optional<double>(v.toDouble()) : std::nullopt;
}

QVariant variantOf(std::optional<double> v) { return v ? QVariant(*v) : QVariant(); }
}  // namespace

DbAmountEdit::DbAmountEdit(QWidget* parent) : QLineEdit(parent), m_link(this, [this] { refresh(); })
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setProperty("invalid", false);
    connect(this, &QLineEdit::textEdited, this, &DbAmountEdit::edited);
}

DbAmountEdit::~DbAmountEdit()
{
    if (vn::db::Dataset* ds = m_link.dataset())
        ds->setInputError(this, QString());
}

void DbAmountEdit::bind(vn::db::Dataset* ds, const QString& fieldName)
{
    setInputError(QString());  // the old dataset's refusal goes with the old binding
    m_link.bind(ds, fieldName);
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
    setInputError(QString());
    m_kept = v;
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
    if (!isInputValid())
        return;  // the typed text stays for the user to correct
    QString text;
    if (m_value)
        text = NumberFormat(hasFocus() ? editFormat() : displayFormat()).format(*m_value);
    if (text != this->text())
        setText(text);
}

void DbAmountEdit::edited(const QString& text)
{
    const vn::sys::AmountText a = vn::sys::parseAmountText(text);
    if (a.kind == vn::sys::AmountText::NotANumber) {
        typedNotANumber(text);
        return;
    }
    setInputError(QString());
    const std::optional<double> v = a.isNumber() ? std::optional<double>(a.value) : std::nullopt;
    if (m_link.isBound() && !m_link.write(variantOf(v))) {
        refresh();
        return;
    }
    const bool changed = v != m_value;
    m_value = v;
    if (changed)
        emit valueChanged();
}

// Nothing of the text is taken (not even the part that read as a number
// while it was typed): the field goes back to its value from before.
void DbAmountEdit::typedNotANumber(const QString& text)
{
    if (m_link.isBound()) {
        vn::db::Dataset* ds = m_link.dataset();
        // Written even when equal: the row is being edited, so a window
        // that saves only edited rows still tries, and is refused.
        if (m_link.canModify() && (!ds->isEditing() || amountOf(m_link.value()) != m_kept))
            m_link.write(variantOf(m_kept));
        m_invalidRow = ds->currentRow();
    }
    QString label;
    if (const vn::db::Field* f = m_link.field())
        label = f->displayLabel.isEmpty() ? f->name() : f->displayLabel;
    const QString shown = text.trimmed();
    setInputError(label.isEmpty()
                      ? QStringLiteral("\"%1\" geçerli bir sayı değil (örnek: 1.234,56).").arg(shown)
                      : QStringLiteral("'%1' alanına yazılan \"%2\" geçerli bir sayı değil (örnek: 1.234,56).").arg(label, shown));
    const bool changed = m_value != m_kept;
    m_value = m_kept;
    if (changed)
        emit valueChanged();
}

void DbAmountEdit::setInputError(const QString& message)
{
    if (message == m_inputError)
        return;
    const bool wasValid = m_inputError.isEmpty();
    m_inputError = message;
    if (vn::db::Dataset* ds = m_link.dataset())
        ds->setInputError(this, message);
    setProperty("invalid", !message.isEmpty());
    if (message.isEmpty()) {
        setStyleSheet(m_ownSheet);
        setToolTip(m_ownTip);
        return;
    }
    if (wasValid) {
        m_ownSheet = styleSheet();
        m_ownTip = toolTip();
        setStyleSheet(m_ownSheet + kInvalidSheet);
    }
    setToolTip(message);
}

void DbAmountEdit::refresh()
{
    if (!m_link.isBound())
        return;
    const std::optional<double> nv = amountOf(m_link.value());
    if (!isInputValid()) {
        // Other fields of the row changing keep the typed text; this field
        // changing, another row, a cancel or a closed dataset replace it.
        const vn::db::Dataset* ds = m_link.dataset();
        if (ds && ds->isEditing() && ds->currentRow() == m_invalidRow && nv == m_kept) {
            setReadOnly(!m_link.canModify());
            return;
        }
        setInputError(QString());
    }
    m_kept = nv;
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
    if (isInputValid())
        m_kept = m_value;  // what a text that does not read falls back to
    showValue();
    selectAll();
}

void DbAmountEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    showValue();  // text that is not a number stays, framed, until corrected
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
        // Letters never reach an amount, but for the exponent's: dropped, it
        // would turn "1e5" into 15; kept, the box shows the text is no amount.
        if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('.') && c != QLatin1Char('-') &&
            c != QLatin1Char(' ') && c != QLatin1Char('e') && c != QLatin1Char('E')) {
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

}  // namespace vn::ui
