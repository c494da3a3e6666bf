#pragma once

// An amount box. Without the focus it shows the display format (default
// "###,###,##0.00", e.g. "1.234,50" or with "###,###,##0.00 TL" "1.234,50 TL");
// with the focus the edit format (default "0.##": "1234,5") so the user types
// plain numbers with "," as decimal point (the keypad's "." types ",").
// Empty is allowed. Bound to a number field or unbound.
//   EdtTutar->setDisplayFormat(settings.amountFormat);
//   EdtTutar->bind(AdoHareketCH, QStringLiteral("Tutar"));
//
// Text that is not a number ("1.2.3", "1e5"; vn::sys::parseAmountText) stays
// as typed, framed red (property "invalid" true, the message as tool tip);
// value() and the bound field keep the value from before the typing, and the
// bound dataset refuses to post with the message until the text reads again.

#include "platform/ui/FieldLink.h"
#include "platform/ui/Formats.h"

#include <QLineEdit>
#include <optional>

namespace vn::ui {

class DbAmountEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DbAmountEdit(QWidget* parent = nullptr);
    ~DbAmountEdit() override;
    void bind(vn::db::Dataset* ds, const QString& fieldName);
    FieldLink& link() { return m_link; }

    // Empty formats fall back to the bound field's formats, then the defaults.
    void setDisplayFormat(const QString& f);
    void setEditFormat(const QString& f);
    QString displayFormat() const;
    QString editFormat() const;

    std::optional<double> value() const { return m_value; }
    double valueOr(double def = 0) const { return m_value.value_or(def); }
    void setValue(std::optional<double> v);  // from code; bound, written to the field

    void refresh();

    // False while the text is not a number; inputError() then tells why.
    bool isInputValid() const { return m_inputError.isEmpty(); }
    QString inputError() const { return m_inputError; }

signals:
    void valueChanged();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void edited(const QString& text);
    void showValue();
    void typedNotANumber(const QString& text);
    void setInputError(const QString& message);

    FieldLink m_link;
    QString m_display;
    QString m_editFmt;
    std::optional<double> m_value;
    std::optional<double> m_kept;  // the value before the current typing
    QString m_inputError;
    int m_invalidRow = -1;         // the bound dataset's row the text was typed on
    QString m_ownSheet;            // style sheet and tool tip of the valid box
    QString m_ownTip;
};

}  // namespace vn::ui
