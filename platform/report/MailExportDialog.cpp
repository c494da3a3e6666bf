/*
 * Collects the recipients, subject and text of a report mail and checks the recipients before the
 * dialog may close with mrOk. The constructor builds the form; the send button runs
 * BTNGonderClick, which parses the fields through message() and either warns and stays open or
 * ends the dialog. Nothing is sent here: after mrOk the caller reads settings() and message().
 */
#include "platform/report/MailExportDialog.h"

#include "platform/report/SmtpClient.h"
#include "platform/ui/Dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace vn::report {

MailExportDialog::MailExportDialog(const MailSettings& settings, QWidget* parent)
    : vn::ui::Form(parent), m_settings(settings)
{
    setWindowTitle(QStringLiteral("E-posta ile Gönder"));
    setModalName(QStringLiteral("MailExportDialog"));
    resize(460, 320);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Gönderen :"),
                 new QLabel(QStringLiteral("%1 <%2>").arg(settings.senderName, settings.senderAddress), this));
    edAlici = new QLineEdit(this);
    edAlici->setPlaceholderText(QStringLiteral("Alıcı Adresi"));
    form->addRow(QStringLiteral("Alıcı :"), edAlici);
    edKonu = new QLineEdit(this);
    form->addRow(QStringLiteral("Konu :"), edKonu);
    edMetin = new QPlainTextEdit(this);
    form->addRow(QStringLiteral("Metin :"), edMetin);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Gönder"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { BTNGonderClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { setModalResult(vn::ui::mrCancel); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    addKey(Qt::Key_Escape, [this] { setModalResult(vn::ui::mrCancel); });
}

MailMessage MailExportDialog::message() const
{
    MailMessage m;
    // Semicolons and commas both separate recipients. Trimming drops the pieces that hold only
    // blanks, which SkipEmptyParts keeps: "a; ,b;" gives a and b.
    for (const QString& a : edAlici->text().split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
        if (!a.trimmed().isEmpty())
            m.to << a.trimmed();
    m.subject = edKonu->text();
    m.body = edMetin->toPlainText();
    return m;
}

void MailExportDialog::BTNGonderClick()
{
    const MailMessage m = message();
    if (m.to.isEmpty()) {
        vn::ui::Dialogs::warning(QStringLiteral("E-posta"), QStringLiteral("Alıcı adresini yazın."));
        return;
    }
    // The first bad address stops the check and leaves the dialog open with its text intact, so
    // mrOk is only set when every recipient passed validAddress.
    for (const QString& a : m.to) {
        if (!SmtpClient::validAddress(a)) {
            vn::ui::Dialogs::warning(QStringLiteral("E-posta"), QStringLiteral("Geçersiz e-posta adresi: %1").arg(a));
            return;
        }
    }
    setModalResult(vn::ui::mrOk);
}

}  // namespace vn::report
