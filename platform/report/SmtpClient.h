#pragma once

// A small SMTP client for the report's e-mail export: EHLO, STARTTLS when
// the server offers it, AUTH PLAIN or LOGIN, one message with a PDF
// attachment. It blocks until done or until the time-out.
//
// Certificates are checked as usual; a failed TLS handshake fails the send.
// A login is sent only over an encrypted connection (port 465 or STARTTLS):
// a server that offers no encryption gets no password, only the error. The
// password never appears in the transcript or in messages.

#include "platform/report/Report.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vn::report {

class SmtpClient {
public:
    explicit SmtpClient(const MailSettings& settings) : m_s(settings) {}

    bool send(const MailMessage& message, const QByteArray& attachment, QString* error);

    // Lines exchanged ("C: ..." and "S: ..."), with login data masked.
    QStringList transcript() const { return m_transcript; }

    // The message as it goes after DATA (without dot-stuffing); public for tests.
    static QByteArray buildMessage(const MailSettings& s, const MailMessage& m, const QByteArray& attachment,
                                   const QDateTime& date, const QByteArray& boundary);
    // A header value without line breaks, RFC 2047-encoded when not ASCII.
    static QByteArray encodeHeader(const QString& text);
    static bool validAddress(const QString& address);

private:
    MailSettings m_s;
    QStringList m_transcript;
};

}  // namespace vn::report
