#pragma once

// An editable combo box whose list comes from its owner: on every keystroke
// and before the list drops down it asks for the rows matching the text
// (the owner queries its table and calls setRows). The typed text and
// the cursor stay where the user left them.
//   CBAra->setRowSource([this](const QString& text) { return namesLike(text); });
//   connect(CBAra, &DbIncrementalCombo::accepted, this, &TFrmOrnek::secildi);
// Bound, it shows the field's text; it writes nothing itself (the owner
// looks the typed name up and fills the row).

#include "platform/ui/FieldLink.h"

#include <QComboBox>
#include <functional>

namespace vn::ui {

class DbIncrementalCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DbIncrementalCombo(QWidget* parent = nullptr);
    void bind(vn::db::Dataset* ds, const QString& fieldName) { m_link.bind(ds, fieldName); }
    FieldLink& link() { return m_link; }

    using RowSource = std::function<QStringList(const QString& text)>;
    void setRowSource(RowSource source) { m_source = std::move(source); }
    // Replaces the list, keeping the typed text and cursor.
    void setRows(const QStringList& rows);
    QStringList rows() const;
    // How many times the owner was asked (for tests and diagnostics).
    int requests() const { return m_requests; }

    void showPopup() override;
    void refresh();

signals:
    void rowsWanted(const QString& text);  // also emitted when a source is set
    void accepted(const QString& text);    // Enter, a pick from the list, or leaving a changed text

protected:
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ask(const QString& text);

    FieldLink m_link;
    RowSource m_source;
    int m_requests = 0;
    bool m_filling = false;
    QString m_acceptedText;
};

}  // namespace vn::ui
