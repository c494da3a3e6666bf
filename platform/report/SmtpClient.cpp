/*
 * Sends one message with a PDF attachment over SMTP, blocking the caller. send() builds the whole
 * MIME text first and then hands it to a Session, which lives for one connection. exchange() goes
 * through the dialogue in the order the protocol demands: greeting, EHLO, optional STARTTLS with a
 * second EHLO, login, envelope, DATA. Each step writes a line and checks the reply before the next
 * one starts, and the first failure ends the exchange. One timer covers the whole session, and
 * both directions are noted in the transcript with the login data masked.
 */
#include "platform/report/SmtpClient.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHostInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSslSocket>
#include <QUuid>

namespace vn::report {

namespace {

// Line breaks become spaces, since a CR or LF inside a header value would end that header and
// start a new one.
QString oneLine(const QString& s)
{
    QString out = s;
    out.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out.trimmed();
}

// MIME allows at most 76 characters in a base64 line. An input of 100 characters gives one line of
// 76 and one of 24, both ended by CRLF; an empty input gives nothing.
QByteArray wrap76(const QByteArray& base64)
{
    QByteArray out;
    for (int i = 0; i < base64.size(); i += 76)
        out += base64.mid(i, 76) + "\r\n";
    return out;
}

// Holds the settings by reference and the transcript by pointer, so both must outlive it. Use a
// new object for each message, because the timer starts in the constructor and m_error is not
// cleared.
class Session {
public:
    Session(const MailSettings& s, QStringList* transcript) : m_s(s), m_log(transcript)
    {
        m_deadline.start();
    }

    bool run(const MailMessage& m, const QByteArray& body, QString* error)
    {
        const bool ok = exchange(m, body);
        if (!ok)
            *error = m_error;
        // QUIT is sent only after success, and its reply cannot change the result: the server has
        // accepted the message by then. After a failure the connection is just closed.
        if (m_sock.state() == QAbstractSocket::ConnectedState) {
            if (ok) {
                writeLine("QUIT");
                readReply();
            }
            m_sock.disconnectFromHost();
        }
        return ok;
    }

private:
    // What is left of the one time budget: with 60 seconds set and 45 used, a wait gets 15000 ms.
    // The floor of 1 matters because Qt reads -1 as waiting without limit.
    int msLeft() const { return int(std::max<qint64>(1, qint64(m_s.timeoutSeconds) * 1000 - m_deadline.elapsed())); }

    // The first message wins, as it is closest to the cause; later failures do not overwrite it.
    bool fail(const QString& msg)
    {
        if (m_error.isEmpty())
            m_error = msg;
        return false;
    }

    // `shown` replaces the line in the transcript, so a caller that sends login data must pass a
    // mask. The loop drains everything queued on the socket, including data written before this
    // call.
    bool writeLine(const QByteArray& line, const QByteArray& shown = QByteArray())
    {
        m_log->append(QStringLiteral("C: ") + QString::fromUtf8(shown.isEmpty() ? line : shown));
        m_sock.write(line + "\r\n");
        while (m_sock.bytesToWrite() > 0)
            if (!m_sock.waitForBytesWritten(msLeft()))
                return fail(QStringLiteral("E-posta sunucusuna yazılamadı: %1").arg(m_sock.errorString()));
        return true;
    }

    // Reads one (possibly multi-line) reply; returns its code, 0 on failure.
    int readReply(QStringList* lines = nullptr)
    {
        for (;;) {
            while (!m_sock.canReadLine()) {
                // The elapsed time is checked as well, so a server that sends bytes now and then
                // without finishing a line cannot keep the loop going.
                if (m_deadline.elapsed() > qint64(m_s.timeoutSeconds) * 1000 || !m_sock.waitForReadyRead(msLeft())) {
                    fail(QStringLiteral("E-posta sunucusu yanıt vermedi: %1").arg(m_sock.errorString()));
                    return 0;
                }
            }
            const QString line = QString::fromUtf8(m_sock.readLine()).trimmed();
            m_log->append(QStringLiteral("S: ") + line);
            // The text after the code and its separator: "250-STARTTLS" gives "STARTTLS", and a
            // bare "250" gives an empty string.
            if (lines)
                lines->append(line.mid(4));
            m_lastReply = line;
            if (line.size() < 3) {
                fail(QStringLiteral("E-posta sunucusundan anlaşılmayan yanıt: %1").arg(line));
                return 0;
            }
            // A "-" after the code announces more lines: "250-SIZE" continues, "250 HELP" ends the
            // reply and returns 250.
            if (line.size() == 3 || line[3] != QLatin1Char('-'))
                return line.left(3).toInt();
        }
    }

    bool expect(int code, const QString& what)
    {
        const int got = readReply();
        if (got == 0)
            return false;
        // The first digit is enough, so a 251 passes where 250 is expected. A 334 in place of 235
        // fails, because 3 differs from 2.
        if (got / 100 != code / 100 && got != code)
            return fail(QStringLiteral("%1 reddedildi: %2").arg(what, m_lastReply));
        return true;
    }

    bool ehlo(QStringList* caps)
    {
        const QByteArray host = QHostInfo::localHostName().toLatin1();
        if (!writeLine("EHLO " + (host.isEmpty() ? QByteArray("localhost") : host)))
            return false;
        caps->clear();
        const int code = readReply(caps);
        if (code != 250)
            return code == 0 ? false : fail(QStringLiteral("EHLO reddedildi: %1").arg(m_lastReply));
        return true;
    }

    // Compares only the first word, since a capability may carry parameters after a space.
    static bool has(const QStringList& caps, const QString& word)
    {
        for (const QString& c : caps)
            if (c.split(QLatin1Char(' ')).first().compare(word, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    // Splitting at "=" too accepts both "AUTH PLAIN LOGIN" and the older form "AUTH=PLAIN LOGIN".
    // `mech` must be upper case, because the words are.
    static bool hasAuth(const QStringList& caps, const QString& mech)
    {
        for (const QString& c : caps) {
            const QStringList words = c.toUpper().split(QRegularExpression(QStringLiteral("[ =]")), Qt::SkipEmptyParts);
            if (!words.isEmpty() && words.first() == QLatin1String("AUTH") && words.contains(mech))
                return true;
        }
        return false;
    }

    bool exchange(const MailMessage& m, const QByteArray& body)
    {
        // Settings and addresses are checked before connecting, so a bad one costs no network
        // traffic.
        if (m_s.host.trimmed().isEmpty())
            return fail(QStringLiteral("E-posta sunucusu (SMTP) belirtilmemiş"));
        if (!SmtpClient::validAddress(m_s.senderAddress))
            return fail(QStringLiteral("Gönderen e-posta adresi geçersiz: %1").arg(oneLine(m_s.senderAddress)));
        if (m.to.isEmpty())
            return fail(QStringLiteral("Alıcı e-posta adresi belirtilmemiş"));
        for (const QString& to : m.to)
            if (!SmtpClient::validAddress(to))
                return fail(QStringLiteral("Alıcı e-posta adresi geçersiz: %1").arg(oneLine(to)));

        // Port 465 speaks TLS from the first byte, so the handshake comes before the greeting and
        // the startTls setting has no part in it.
        const bool implicitTls = m_s.port == 465;
        if (implicitTls)
            m_sock.connectToHostEncrypted(m_s.host, quint16(m_s.port));
        else
            m_sock.connectToHost(m_s.host, quint16(m_s.port));
        if (!m_sock.waitForConnected(msLeft()))
            return fail(QStringLiteral("E-posta sunucusuna bağlanılamadı: %1:%2 (%3)").arg(m_s.host).arg(m_s.port).arg(m_sock.errorString()));
        if (implicitTls && !m_sock.waitForEncrypted(msLeft()))
            return fail(QStringLiteral("Güvenli bağlantı kurulamadı: %1").arg(m_sock.errorString()));
        if (!expect(220, QStringLiteral("Bağlantı")))
            return false;
        QStringList caps;
        if (!ehlo(&caps))
            return false;
        bool encrypted = implicitTls;
        if (!encrypted && m_s.startTls && has(caps, QStringLiteral("STARTTLS"))) {
            if (!writeLine("STARTTLS") || !expect(220, QStringLiteral("STARTTLS")))
                return false;
            m_sock.startClientEncryption();
            if (!m_sock.waitForEncrypted(msLeft()))
                return fail(QStringLiteral("Güvenli bağlantı (STARTTLS) kurulamadı: %1").arg(m_sock.errorString()));
            encrypted = true;
            // The capabilities are asked for again because those received before the handshake no
            // longer count; servers often offer AUTH only once the connection is encrypted.
            if (!ehlo(&caps))
                return false;
        }
        // Stands apart from the login check below, so that requireTls also stops a message sent
        // without a login.
        if (!encrypted && m_s.requireTls)
            return fail(QStringLiteral("E-posta sunucusu güvenli bağlantı (STARTTLS) sunmuyor"));

        if (!m_s.login.isEmpty()) {
            // AUTH PLAIN and LOGIN carry the password readable: never without TLS.
            if (!encrypted)
                return fail(m_s.startTls ? QStringLiteral("E-posta sunucusu şifreli bağlantı (STARTTLS) sunmuyor; kullanıcı adı "
                                                          "ve şifre şifresiz bağlantıdan gönderilmez.")
                                         : QStringLiteral("Ayarlarda şifreli bağlantı (STARTTLS) kapalı; kullanıcı adı ve şifre "
                                                          "şifresiz bağlantıdan gönderilmez."));
            const QByteArray user = m_s.login.toUtf8();
            const QByteArray pass = m_s.password.toUtf8();
            if (hasAuth(caps, QStringLiteral("PLAIN"))) {
                // The form is NUL, user, NUL, password. The NULs are built by length because a
                // "\0" literal would convert to an empty array.
                const QByteArray token = (QByteArray(1, '\0') + user + QByteArray(1, '\0') + pass).toBase64();
                if (!writeLine("AUTH PLAIN " + token, "AUTH PLAIN ****") || !expect(235, QStringLiteral("Oturum açma")))
                    return false;
            } else if (hasAuth(caps, QStringLiteral("LOGIN"))) {
                if (!writeLine("AUTH LOGIN") || !expect(334, QStringLiteral("Oturum açma")))
                    return false;
                if (!writeLine(user.toBase64(), "****") || !expect(334, QStringLiteral("Oturum açma")))
                    return false;
                if (!writeLine(pass.toBase64(), "****") || !expect(235, QStringLiteral("Oturum açma")))
                    return false;
            } else {
                return fail(QStringLiteral("E-posta sunucusu bilinen bir oturum açma yöntemi sunmuyor"));
            }
        }
        if (!writeLine("MAIL FROM:<" + m_s.senderAddress.trimmed().toUtf8() + ">") || !expect(250, QStringLiteral("Gönderen")))
            return false;
        // One refused recipient ends the send before DATA, so none of the others gets the message
        // either.
        for (const QString& to : m.to)
            if (!writeLine("RCPT TO:<" + to.trimmed().toUtf8() + ">") || !expect(250, QStringLiteral("Alıcı")))
                return false;
        if (!writeLine("DATA") || !expect(354, QStringLiteral("DATA")))
            return false;
        // Dot-stuffing: a line starting with "." gets another one.
        QByteArray stuffed;
        stuffed.reserve(body.size() + 64);
        // The split leaves the CR at the end of each piece. "a\r\n.b\r\n" gives "a\r", ".b\r" and
        // an empty last piece; with the dot doubled and LF put back, the result is "a\r\n..b\r\n"
        // plus one surplus LF, which chop(1) removes.
        for (const QByteArray& line : body.split('\n')) {
            if (line.startsWith('.'))
                stuffed += '.';
            stuffed += line + '\n';
        }
        stuffed.chop(1);
        // The closing "." must stand on a line of its own, so the body has to end with CRLF.
        if (!stuffed.endsWith("\r\n"))
            stuffed += "\r\n";
        m_log->append(QStringLiteral("C: <ileti, %1 bayt>").arg(stuffed.size()));
        m_sock.write(stuffed);
        // This also waits until the queued body has been written out.
        if (!writeLine(".", "."))
            return false;
        return expect(250, QStringLiteral("İleti"));
    }

    const MailSettings& m_s;
    QStringList* m_log;
    QSslSocket m_sock;
    QElapsedTimer m_deadline;
    QString m_error;
    QString m_lastReply;
};

}  // namespace

// Surrounding blanks are allowed here, so whoever puts the address into a command or header has to
// trim it. Blanks, line breaks, angle brackets, commas, semicolons and quotes inside are refused
// because they would break the "<...>" syntax or a recipient list. A domain without a dot, as in
// "a@b", passes.
bool SmtpClient::validAddress(const QString& a)
{
    const QString s = a.trimmed();
    static const QRegularExpression re(QStringLiteral("^[^\\s<>@,;\"]+@[^\\s<>@,;\"]+$"));
    return !s.isEmpty() && re.match(s).hasMatch();
}

// Plain ASCII goes out as it is; otherwise the whole value becomes one encoded word, so "Ö" (bytes
// C3 96) gives "=?UTF-8?B?w5Y=?=".
QByteArray SmtpClient::encodeHeader(const QString& text)
{
    const QString t = oneLine(text);
    bool ascii = true;
    for (QChar c : t)
        if (c.unicode() > 126)
            ascii = false;
    if (ascii)
        return t.toLatin1();
    return "=?UTF-8?B?" + t.toUtf8().toBase64() + "?=";
}

// Takes the date and the boundary from the caller, so the same arguments give the same bytes. The
// addresses are expected to have passed validAddress().
QByteArray SmtpClient::buildMessage(const MailSettings& s, const MailMessage& m, const QByteArray& attachment,
                                    const QDateTime& date, const QByteArray& boundary)
{
    QByteArray out;
    QByteArray from = "<" + s.senderAddress.trimmed().toUtf8() + ">";
    if (!s.senderName.trimmed().isEmpty())
        from = encodeHeader(s.senderName) + " " + from;
    out += "From: " + from + "\r\n";
    QByteArrayList to;
    for (const QString& t : m.to)
        to << "<" + t.trimmed().toUtf8() + ">";
    out += "To: " + to.join(", ") + "\r\n";
    out += "Subject: " + encodeHeader(m.subject) + "\r\n";
    // The C locale gives the English day and month names mail requires, whatever the user's
    // language. The time is converted to UTC to fit the fixed "+0000": 10:30 at UTC+3 becomes
    // 07:30.
    out += "Date: " + QLocale::c().toString(date.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1()
           + " +0000\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    out += wrap76(m.body.toUtf8().toBase64());
    out += "--" + boundary + "\r\n";
    const QByteArray name = encodeHeader(m.attachmentName.isEmpty() ? QStringLiteral("rapor.pdf") : m.attachmentName);
    out += "Content-Type: application/pdf; name=\"" + name + "\"\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
    out += wrap76(attachment.toBase64());
    out += "--" + boundary + "--\r\n";
    return out;
}

bool SmtpClient::send(const MailMessage& message, const QByteArray& attachment, QString* error)
{
    m_transcript.clear();
    // Both parts are base64, which has no "_", so the boundary cannot occur inside them.
    const QByteArray boundary = "=_vn_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    const QByteArray body = buildMessage(m_s, message, attachment, QDateTime::currentDateTime(), boundary);
    Session session(m_s, &m_transcript);
    return session.run(message, body, error);
}

}  // namespace vn::report
