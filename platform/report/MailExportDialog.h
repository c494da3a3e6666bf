#pragma once

// Recipient, subject and text of the e-mail export; the server settings
// come from the caller.

#include "platform/report/Report.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPlainTextEdit;

namespace vn::report {

class MailExportDialog : public vn::ui::Form {
    Q_OBJECT
public:
    explicit MailExportDialog(const MailSettings& settings, QWidget* parent = nullptr);

    MailSettings settings() const { return m_settings; }
    MailMessage message() const;

    QLineEdit* edAlici = nullptr;
    QLineEdit* edKonu = nullptr;
    QPlainTextEdit* edMetin = nullptr;

    void BTNGonderClick();

private:
    MailSettings m_settings;
};

}  // namespace vn::report
