#pragma once

// A single-line edit bound to a field (or used unbound as a plain edit).
//   EdtKod->bind(AdoKayit, QStringLiteral("Kod"));
// Typing puts the dataset into edit state and writes on every change; a text
// field's size limits the length. Number fields take Turkish amounts.

#include "platform/ui/FieldLink.h"

#include <QLineEdit>

namespace vn::ui {

class DbEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DbEdit(QWidget* parent = nullptr);
    void bind(vn::db::Dataset* ds, const QString& fieldName) { m_link.bind(ds, fieldName); }
    FieldLink& link() { return m_link; }
    // Refreshes from the field (called by the link).
    void refresh();

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void edited(const QString& text);
    FieldLink m_link;
    bool m_userReadOnly = false;
};

}  // namespace vn::ui
