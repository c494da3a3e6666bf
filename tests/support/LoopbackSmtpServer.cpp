/*
 * Plays the receiving side of an SMTP dialogue in a separate thread. Each accepted connection gets
 * a Session that reads line by line and treats a line as message text, a login answer or a
 * command, depending on its state. Finished mails, command lines and the STARTTLS flag go into
 * Shared under its mutex, from which the accessors return copies to the test thread.
 */
#include "LoopbackSmtpServer.h"

#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>

namespace vn::test {

struct LoopbackSmtpServer::Shared {
    // Set before the server thread starts and not changed afterwards, so sessions read it without
    // the mutex.
    Options options;
    mutable QMutex mutex;
    QList<Mail> mails;
    QStringList commands;
    bool startTlsTried = false;
};

namespace {

// An unreadable file gives an empty array and thus a null certificate, which trustTestCertificate
// checks for.
QByteArray readFixture(const char* name)
{
    QFile f(QStringLiteral(VN_TEST_DATA_DIR "/tls/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sockets that can turn to TLS after STARTTLS.
class SslServer : public QTcpServer {
protected:
    // The default implementation would create a plain QTcpSocket, which cannot switch to TLS.
    // Creating a QSslSocket here is also what makes the static_cast in the constructor below
    // valid.
    void incomingConnection(qintptr descriptor) override
    {
        auto* s = new QSslSocket(this);
        if (!s->setSocketDescriptor(descriptor)) {
            delete s;
            return;
        }
        addPendingConnection(s);
    }
};

// One client connection; lives in the server thread.
class Session : public QObject {
public:
    Session(QSslSocket* s, std::shared_ptr<LoopbackSmtpServer::Shared> shared, QObject* parent)
        : QObject(parent), m_sock(s), m_shared(std::move(shared))
    {
        // Takes the socket over from the server, so that the session's deleteLater on disconnect
        // frees both.
        m_sock->setParent(this);
        connect(m_sock, &QTcpSocket::readyRead, this, [this] { onRead(); });
        connect(m_sock, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        reply("220 loopback ESMTP");
    }

private:
    void reply(const QByteArray& line) { m_sock->write(line + "\r\n"); }

    void record(const QString& line)
    {
        QMutexLocker lock(&m_shared->mutex);
        m_shared->commands << line;
    }

    void onRead()
    {
        // With workingTls the socket delivers decrypted bytes after the handshake, and the line
        // loop below carries on unchanged.
        if (m_afterStartTls && !m_shared->options.workingTls) {
            // A TLS ClientHello, which this server cannot answer.
            m_sock->readAll();
            m_sock->disconnectFromHost();
            return;
        }
        // An incomplete line stays in the socket until its end arrives, and several lines in one
        // packet are handled in turn.
        while (m_sock->canReadLine()) {
            QByteArray line = m_sock->readLine();
            if (line.endsWith("\r\n"))
                line.chop(2);
            else if (line.endsWith('\n'))
                line.chop(1);
            if (m_inData) {
                if (line == ".") {
                    m_inData = false;
                    // Every text line is stored with a CRLF, so the last one is surplus: the lines
                    // "a" and "b" end up as "a\r\nb". Empty data stays empty.
                    m_mail.data.chop(2);  // the CRLF before the dot
                    {
                        QMutexLocker lock(&m_shared->mutex);
                        m_shared->mails << m_mail;
                    }
                    // The login fields are kept on purpose of the session state: a second mail on
                    // the same connection carries the same login.
                    m_mail.from.clear();
                    m_mail.to.clear();
                    m_mail.data.clear();
                    reply("250 OK queued");
                } else {
                    // A line "..end" is stored as ".end". The single dot that ends the message was
                    // handled above.
                    m_mail.data += (line.startsWith("..") ? line.mid(1) : line) + "\r\n";
                }
                continue;
            }
            // Message text does not get here because of the continue above, so commands() holds
            // the dialogue without the mail bodies.
            record(QString::fromUtf8(line));
            handle(line);
        }
    }

    // Login answers are checked before the command names, because a base64 line is not a command
    // and would otherwise get the 500 reply.
    void handle(const QByteArray& line)
    {
        const auto& o = m_shared->options;
        if (m_authStep == 1) {  // LOGIN user
            m_mail.authUser = QString::fromUtf8(QByteArray::fromBase64(line));
            m_authStep = 2;
            reply("334 UGFzc3dvcmQ6");
            return;
        }
        if (m_authStep == 2) {  // LOGIN password
            m_mail.authPassword = QString::fromUtf8(QByteArray::fromBase64(line));
            m_authStep = 0;
            finishAuth(QStringLiteral("LOGIN"));
            return;
        }
        // The upper-case copy serves for matching. Addresses and base64 payloads are cut from the
        // original line, where case matters.
        const QByteArray upper = line.toUpper();
        if (upper.startsWith("EHLO")) {
            // A hyphen after 250 announces a further line and a space marks the last one, so the
            // 8BITMIME reply must stay at the end.
            m_sock->write("250-loopback\r\n");
            if (o.advertiseStartTls && !m_sock->isEncrypted())
                m_sock->write("250-STARTTLS\r\n");
            if (!o.authMechanisms.isEmpty())
                m_sock->write("250-AUTH " + o.authMechanisms.join(QLatin1Char(' ')).toLatin1() + "\r\n");
            reply("250 8BITMIME");
        } else if (upper.startsWith("HELO")) {
            reply("250 loopback");
        } else if (upper == "STARTTLS" && o.advertiseStartTls) {
            {
                QMutexLocker lock(&m_shared->mutex);
                m_shared->startTlsTried = true;
            }
            m_afterStartTls = true;
            // This reply must be written before encryption starts, since the client waits for it
            // in plain text before beginning its handshake.
            reply("220 Ready to start TLS");
            if (o.workingTls) {
                m_sock->setLocalCertificate(QSslCertificate(readFixture("loopback-cert.pem")));
                m_sock->setPrivateKey(QSslKey(readFixture("loopback-key.pem"), QSsl::Rsa));
                m_sock->startServerEncryption();
            }
        } else if (upper.startsWith("AUTH PLAIN ")) {
            // The payload after the 11 characters of "AUTH PLAIN " holds three fields separated by
            // NUL. "\0ali\0gizli" splits into "", "ali" and "gizli", so user and password are at 1
            // and 2.
            const QList<QByteArray> parts = QByteArray::fromBase64(line.mid(11)).split('\0');
            m_mail.authUser = QString::fromUtf8(parts.value(1));
            m_mail.authPassword = QString::fromUtf8(parts.value(2));
            finishAuth(QStringLiteral("PLAIN"));
        } else if (upper == "AUTH LOGIN") {
            m_authStep = 1;
            reply("334 VXNlcm5hbWU6");
        } else if (upper.startsWith("MAIL FROM:")) {
            // A login is demanded when the options name a user; otherwise mail is accepted without
            // one.
            if (!o.user.isEmpty() && !m_authenticated) {
                reply("530 Authentication required");
                return;
            }
            m_mail.from = QString::fromUtf8(line.mid(10)).trimmed().remove(QLatin1Char('<')).remove(QLatin1Char('>'));
            // A new MAIL starts a new envelope, so recipients of an unfinished one must not carry
            // over.
            m_mail.to.clear();
            reply("250 OK");
        } else if (upper.startsWith("RCPT TO:")) {
            if (o.rejectRcptCode) {
                reply(QByteArray::number(o.rejectRcptCode) + " No such user");
                return;
            }
            m_mail.to << QString::fromUtf8(line.mid(8)).trimmed().remove(QLatin1Char('<')).remove(QLatin1Char('>'));
            reply("250 OK");
        } else if (upper == "DATA") {
            // From the next line on, onRead collects message text until the single dot.
            m_inData = true;
            m_mail.data.clear();
            reply("354 End data with <CR><LF>.<CR><LF>");
        } else if (upper == "RSET" || upper == "NOOP") {
            reply("250 OK");
        } else if (upper == "QUIT") {
            reply("221 Bye");
            m_sock->disconnectFromHost();
        } else {
            reply("500 Unknown command");
        }
    }

    // Ends both login mechanisms. The mechanism and encryption state are noted before the check.
    // With no user set in the options, any credentials pass.
    void finishAuth(const QString& mech)
    {
        const auto& o = m_shared->options;
        m_mail.authMechanism = mech;
        m_mail.authEncrypted = m_sock->isEncrypted();
        if (!o.user.isEmpty() && (m_mail.authUser != o.user || m_mail.authPassword != o.password)) {
            reply("535 Authentication failed");
            return;
        }
        m_authenticated = true;
        reply("235 Authentication successful");
    }

    QSslSocket* m_sock;
    std::shared_ptr<LoopbackSmtpServer::Shared> m_shared;
    LoopbackSmtpServer::Mail m_mail;
    bool m_inData = false;
    bool m_afterStartTls = false;
    bool m_authenticated = false;
    // 0: no login in progress; 1: the next line is the user; 2: the next line is the password.
    int m_authStep = 0;
};

}  // namespace

LoopbackSmtpServer::LoopbackSmtpServer() : LoopbackSmtpServer(Options{}) {}

LoopbackSmtpServer::LoopbackSmtpServer(const Options& options) : m_shared(std::make_shared<Shared>())
{
    m_shared->options = options;
    m_thread = new QThread;
    QSemaphore ready;
    auto shared = m_shared;
    quint16* port = &m_port;
    auto* server = new SslServer;
    server->moveToThread(m_thread);
    // The server is the context object and lives in the new thread, so this runs there. Capturing
    // ready by reference works because the constructor waits for its release before leaving the
    // scope.
    QObject::connect(m_thread, &QThread::started, server, [server, shared, port, &ready] {
        server->listen(QHostAddress::LocalHost, 0);
        *port = server->serverPort();
        // Connected before control returns to the event loop, so no connection is announced
        // without a listener.
        QObject::connect(server, &QTcpServer::newConnection, server, [server, shared] {
            while (QTcpSocket* s = server->nextPendingConnection())
                new Session(static_cast<QSslSocket*>(s), shared, server);
        });
        ready.release();
    });
    // Qt still carries out deferred deletions as a thread finishes, so the server and its child
    // sessions are deleted in their own thread.
    QObject::connect(m_thread, &QThread::finished, server, &QObject::deleteLater);
    m_thread->start();
    // Waits until listening has been attempted and m_port is written, so port() is usable after
    // construction.
    ready.acquire();
}

LoopbackSmtpServer::~LoopbackSmtpServer()
{
    m_thread->quit();
    // A QThread must not be deleted while it is running, hence the wait.
    m_thread->wait();
    delete m_thread;
}

QList<LoopbackSmtpServer::Mail> LoopbackSmtpServer::mails() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->mails;
}

QStringList LoopbackSmtpServer::commands() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->commands;
}

void LoopbackSmtpServer::trustTestCertificate()
{
    const QSslCertificate cert(readFixture("loopback-cert.pem"));
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    // Calling this again changes nothing, and a missing certificate file leaves the configuration
    // as it was.
    if (cert.isNull() || c.caCertificates().contains(cert))
        return;
    c.addCaCertificate(cert);
    // The default configuration applies to the whole process, for sockets created from now on.
    QSslConfiguration::setDefaultConfiguration(c);
}

bool LoopbackSmtpServer::startTlsTried() const
{
    QMutexLocker lock(&m_shared->mutex);
    return m_shared->startTlsTried;
}

}  // namespace vn::test
