/*
 * Mails a loaded report through a loopback SMTP server and checks both ends: what the server
 * recorded (commands, login, addresses, data) and which error text the client left. The Mail
 * fixture prepares the report, settingsFor points the client at the server, message supplies the
 * content, and mimeParts takes the received data apart so that text and PDF can be compared. A
 * server has to be running before settingsFor is called, because its port is read there. The last
 * test drives SmtpClient directly, without a report.
 */
#include "support/LoopbackSmtpServer.h"
#include "ReportTestUtil.h"

#include "platform/report/Report.h"
#include "platform/report/SmtpClient.h"

#include <QElapsedTimer>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace vn::report;
using namespace vn::report::test;
using vn::test::LoopbackSmtpServer;

namespace {

// The password holds a colon and a non-ASCII letter, so it matches on the server only if the
// client encodes it as UTF-8 and leaves the colon alone. The timeout of 10 seconds lies above the
// limits of the timed tests (8000 and 5000 ms), so a client that merely waits for it to run out
// fails them.
MailSettings settingsFor(const LoopbackSmtpServer& server)
{
    MailSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = server.port();
    s.senderName = QStringLiteral("Özgür Ticaret");
    s.senderAddress = QStringLiteral("satis@ornek.com.tr");
    s.login = QStringLiteral("satis@ornek.com.tr");
    s.password = QStringLiteral("Gizli:Şifre!1");
    s.timeoutSeconds = 10;
    return s;
}

// The second body line begins with a dot, which SMTP treats specially at the start of a line. The
// subject is written out again where the encoded header is checked, so both places have to change
// together.
MailMessage message()
{
    MailMessage m;
    m.to = {QStringLiteral("muhasebe@musteri.com")};
    m.subject = QStringLiteral("Fatura Ağustos");
    m.body = QStringLiteral("Merhaba,\n.satır nokta ile başlar\nİyi çalışmalar");
    m.attachmentName = QStringLiteral("Fatura-A1.pdf");
    return m;
}

// Parts of a multipart message: headers -> body (decoded from base64).
std::vector<std::pair<QByteArray, QByteArray>> mimeParts(const QByteArray& data)
{
    std::vector<std::pair<QByteArray, QByteArray>> out;
    const int b = data.indexOf("boundary=\"");
    // Data without a boundary gives an empty list, which the caller's check on the number of parts
    // then reports.
    if (b < 0)
        return out;
    // The 10 is the length of boundary=" so the value starts right behind the quote and runs up to
    // the next one. From boundary="abc" the delimiter becomes --abc.
    const QByteArray boundary = "--" + data.mid(b + 10, data.indexOf('"', b + 10) - b - 10);
    const QList<QByteArray> chunks = data.split('\n');
    QByteArray cur;
    bool in = false;
    // Headers end at the first blank line, and sep + 4 skips its four characters. A part without a
    // blank line is dropped. The base64 decoder skips the line breaks inside the body.
    auto flush = [&] {
        const int sep = cur.indexOf("\r\n\r\n");
        if (sep >= 0)
            out.emplace_back(cur.left(sep), QByteArray::fromBase64(cur.mid(sep + 4)));
        cur.clear();
    };
    for (QByteArray line : chunks) {
        // split removed the newline; without it the blank line that flush looks for would not be
        // found.
        line += '\n';
        if (line.startsWith(boundary)) {
            // Text before the first delimiter is skipped, since nothing is open yet. The closing
            // delimiter, with two more dashes, stores the last part and ends collecting; if it is
            // absent, the last part is not returned.
            if (in)
                flush();
            in = !line.startsWith(boundary + "--");
            continue;
        }
        if (in)
            cur += line;
    }
    return out;
}

// A server that offers STARTTLS with the trusted test certificate.
LoopbackSmtpServer::Options tlsOptions()
{
    LoopbackSmtpServer::trustTestCertificate();
    LoopbackSmtpServer::Options o;
    o.advertiseStartTls = true;
    o.workingTls = true;
    return o;
}

// GoogleTest builds a new fixture for each test, so the report is shared by the rounds of a loop
// inside one test but not between tests. If the template does not load, the fatal check in SetUp
// keeps the test body from running.
class Mail : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(r.load(fixture(QStringLiteral("liste-grup.fr3"))));
        r.setDataSource(QStringLiteral("Hareket"), movements(2));
        r.setVariable(QStringLiteral("TarihBasla"), QStringLiteral("01.03.2024"));
        r.setVariable(QStringLiteral("TarihBitis"), QStringLiteral("31.03.2024"));
    }
    Report r;
};

TEST_F(Mail, SendsThePdfWithAuthPlainOrLogin)
{
    // The server offers one mechanism per round, so the client has to follow the offer and not a
    // fixed choice. Both rounds export from the same report, which also shows that it can be sent
    // twice.
    for (const QString& mech : {QStringLiteral("PLAIN"), QStringLiteral("LOGIN")}) {
        LoopbackSmtpServer::Options o = tlsOptions();
        o.authMechanisms = {mech};
        o.user = QStringLiteral("satis@ornek.com.tr");
        o.password = QStringLiteral("Gizli:Şifre!1");
        LoopbackSmtpServer server(o);
        ASSERT_TRUE(r.exportMail(settingsFor(server), message())) << mech.toStdString() << ": " << r.errorString().toStdString();
        const auto mails = server.mails();
        ASSERT_EQ(mails.size(), 1);
        const auto& m = mails[0];
        EXPECT_EQ(m.authMechanism, mech);
        EXPECT_EQ(m.authPassword, QStringLiteral("Gizli:Şifre!1"));
        EXPECT_TRUE(m.authEncrypted);
        EXPECT_EQ(m.from, QStringLiteral("satis@ornek.com.tr"));
        EXPECT_EQ(m.to, QStringList{QStringLiteral("muhasebe@musteri.com")});
        EXPECT_TRUE(m.data.contains("Subject: =?UTF-8?B?" + QStringLiteral("Fatura Ağustos").toUtf8().toBase64() + "?=\r\n"));
        EXPECT_TRUE(m.data.contains("From: =?UTF-8?B?"));
        const auto parts = mimeParts(m.data);
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_TRUE(parts[0].first.contains("text/plain; charset=UTF-8"));
        EXPECT_EQ(QString::fromUtf8(parts[0].second), message().body);  // the dot line survived
        EXPECT_TRUE(parts[1].first.contains("application/pdf"));
        // Start and end marker together catch an attachment that was cut short; trimmed allows for
        // a line break after the end marker.
        EXPECT_TRUE(parts[1].second.startsWith("%PDF-"));
        EXPECT_TRUE(parts[1].second.trimmed().endsWith("%%EOF"));
    }
}

TEST_F(Mail, TriesStartTlsWhenOfferedAndNeverSendsTheLoginInClearAfterwards)
{
    LoopbackSmtpServer::Options o;
    // Only the offer is switched on; workingTls keeps its default. The failed upgrade has to end
    // the attempt: falling back to the plain connection would show up as an AUTH command or a
    // delivered mail.
    o.advertiseStartTls = true;
    LoopbackSmtpServer server(o);
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(r.exportMail(settingsFor(server), message()));
    EXPECT_LT(t.elapsed(), 8000);
    EXPECT_TRUE(server.startTlsTried());
    EXPECT_TRUE(r.errorString().contains(QStringLiteral("STARTTLS"))) << r.errorString().toStdString();
    for (const QString& c : server.commands())
        EXPECT_FALSE(c.startsWith(QStringLiteral("AUTH"))) << c.toStdString();
    EXPECT_TRUE(server.mails().isEmpty());
}

// A login never goes over a connection without encryption, whatever the
// settings say; a message without a login may.
TEST_F(Mail, TheLoginIsNeverSentWithoutEncryption)
{
    // One row is one combination of server offer, client setting and login, with the expected
    // outcome in sent. In the third row the server offers no STARTTLS, but login is false, so one
    // mail must still arrive.
    struct Case {
        const char* what;
        bool serverTls;
        bool clientStartTls;
        bool login;
        bool sent;
    };
    const Case cases[] = {
        {"server offers no STARTTLS", false, true, true, false},
        {"STARTTLS switched off in the settings", true, false, true, false},
        {"no login over a plain connection", false, true, false, true},
        {"login over STARTTLS", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackSmtpServer server(c.serverTls ? tlsOptions() : LoopbackSmtpServer::Options{});
        MailSettings s = settingsFor(server);
        s.startTls = c.clientStartTls;
        if (!c.login) {
            s.login.clear();
            s.password.clear();
        }
        EXPECT_EQ(r.exportMail(s, message()), c.sent) << r.errorString().toStdString();
        EXPECT_EQ(server.mails().size(), c.sent ? 1 : 0);
        for (const QString& cmd : server.commands())
            if (cmd.startsWith(QStringLiteral("AUTH"))) {
                // A fatal check, because the next line reads the first mail and must not run on an
                // empty list.
                ASSERT_FALSE(server.mails().isEmpty());
                EXPECT_TRUE(server.mails()[0].authEncrypted);
            }
        if (!c.sent) {
            EXPECT_TRUE(r.errorString().contains(QStringLiteral("şifreli bağlantı"))) << r.errorString().toStdString();
            // Rows that are not sent keep their login, so the password is not empty here; an empty
            // one would be found in any text and fail the check.
            EXPECT_FALSE(r.errorString().contains(s.password));
            for (const QString& cmd : server.commands())
                EXPECT_FALSE(cmd.startsWith(QStringLiteral("AUTH"))) << cmd.toStdString();
        }
    }
}

TEST_F(Mail, PlainServerWhenTlsIsRequiredIsRefused)
{
    LoopbackSmtpServer server;
    MailSettings s = settingsFor(server);
    // The wording expected below differs from that of a refused login, so the two reasons can be
    // told apart.
    s.requireTls = true;
    EXPECT_FALSE(r.exportMail(s, message()));
    EXPECT_TRUE(r.errorString().contains(QStringLiteral("güvenli bağlantı"))) << r.errorString().toStdString();
    for (const QString& c : server.commands())
        EXPECT_FALSE(c.startsWith(QStringLiteral("AUTH")));
}

TEST_F(Mail, FailuresAreReportedWithoutThePassword)
{
    using Options = LoopbackSmtpServer::Options;
    // server changes the server options before the start, change the settings or message before
    // sending; a null function leaves them as they are.
    struct Case {
        const char* what;
        std::function<void(Options&)> server;
        std::function<void(MailSettings&, MailMessage&)> change;
        const char* messagePart;
    };
    // In the first row the client keeps its usual password while the server expects another one.
    // The header injection row puts a line break into the recipient, which would otherwise add a
    // Bcc header; the address itself has to be refused.
    const std::vector<Case> cases{
        {"wrong password", [](Options& o) { o.user = QStringLiteral("satis@ornek.com.tr"); o.password = QStringLiteral("başka"); }, nullptr,
         "Oturum açma reddedildi"},
        {"recipient refused", [](Options& o) { o.rejectRcptCode = 550; }, nullptr, "Alıcı reddedildi"},
        {"no auth offered", [](Options& o) { o.authMechanisms.clear(); }, nullptr, "oturum açma yöntemi"},
        {"header injection", nullptr, [](MailSettings&, MailMessage& m) { m.to = {QStringLiteral("a@b.com\r\nBcc: x@y.com")}; },
         "Alıcı e-posta adresi geçersiz"},
        {"bad sender", nullptr, [](MailSettings& s, MailMessage&) { s.senderAddress = QStringLiteral("yok"); }, "Gönderen e-posta adresi geçersiz"},
        {"no recipient", nullptr, [](MailSettings&, MailMessage& m) { m.to.clear(); }, "Alıcı e-posta adresi belirtilmemiş"},
        {"no host", nullptr, [](MailSettings& s, MailMessage&) { s.host.clear(); }, "SMTP"},
    };
    for (const Case& c : cases) {
        Options options = tlsOptions();
        if (c.server)
            c.server(options);
        LoopbackSmtpServer server(options);
        MailSettings s = settingsFor(server);
        MailMessage m = message();
        if (c.change)
            c.change(s, m);
        EXPECT_FALSE(r.exportMail(s, m)) << c.what;
        EXPECT_TRUE(r.errorString().contains(QString::fromUtf8(c.messagePart))) << c.what << ": " << r.errorString().toStdString();
        EXPECT_FALSE(r.errorString().contains(s.password)) << c.what;
        EXPECT_TRUE(server.mails().isEmpty()) << c.what;
    }
}

TEST(SmtpClientTest, TranscriptMasksTheLoginAndNoServerFailsFast)
{
    LoopbackSmtpServer server(tlsOptions());
    SmtpClient client(settingsFor(server));
    QString err;
    ASSERT_TRUE(client.send(message(), QByteArray("%PDF-1.4 test"), &err)) << err.toStdString();
    const QString transcript = client.transcript().join(QLatin1Char('\n'));
    // The command and its mechanism stay readable in the transcript, while the data behind them is
    // replaced.
    EXPECT_TRUE(transcript.contains(QStringLiteral("C: AUTH PLAIN ****")));
    EXPECT_FALSE(transcript.contains(QStringLiteral("Gizli")));
    EXPECT_FALSE(transcript.contains(QString::fromLatin1(QStringLiteral("Gizli:Şifre!1").toUtf8().toBase64())));

    // A port where nobody listens.
    QTcpServer probe;
    // Port 0 lets the system pick a free port. Closing the probe leaves a number on which nothing
    // listens, so the connection is refused at once and the 10 second timeout is not needed.
    probe.listen(QHostAddress::LocalHost, 0);
    MailSettings s = settingsFor(server);
    s.port = probe.serverPort();
    probe.close();
    QElapsedTimer t;
    t.start();
    SmtpClient none(s);
    EXPECT_FALSE(none.send(message(), QByteArray("x"), &err));
    EXPECT_TRUE(err.contains(QStringLiteral("bağlanılamadı"))) << err.toStdString();
    EXPECT_LT(t.elapsed(), 5000);
}

}  // namespace
