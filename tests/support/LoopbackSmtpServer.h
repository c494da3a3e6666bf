#pragma once

// A minimal SMTP server on 127.0.0.1 for tests of mail-sending code. It runs
// in its own thread, so that a client blocking in its own waits is answered.
//
//   vn::test::LoopbackSmtpServer server({.user = "ali", .password = "gizli"});
//   settings.host = "127.0.0.1"; settings.port = server.port();
//   ... send ...
//   auto mails = server.mails();   // envelope, data and the login used
//
// It speaks EHLO/HELO, AUTH PLAIN and LOGIN, MAIL, RCPT, DATA (undoing
// dot-stuffing), RSET, NOOP and QUIT. With advertiseStartTls it offers
// STARTTLS: with workingTls it completes the handshake with a test
// certificate for 127.0.0.1 (clients trust it after trustTestCertificate()),
// otherwise it closes the connection at the first bytes of the handshake,
// recording that it was tried.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

class QThread;

namespace vn::test {

class LoopbackSmtpServer {
public:
    struct Options {
        bool advertiseStartTls = false;
        bool workingTls = false;
        QStringList authMechanisms{QStringLiteral("PLAIN"), QStringLiteral("LOGIN")};
        QString user;      // empty: any login is accepted
        QString password;
        int rejectRcptCode = 0;  // e.g. 550: refuse every recipient
    };
    struct Mail {
        QString from;
        QStringList to;
        QByteArray data;
        QString authUser;
        QString authPassword;
        QString authMechanism;
        bool authEncrypted = false;  // the login came over TLS
    };

    LoopbackSmtpServer();
    explicit LoopbackSmtpServer(const Options& options);
    ~LoopbackSmtpServer();
    LoopbackSmtpServer(const LoopbackSmtpServer&) = delete;
    LoopbackSmtpServer& operator=(const LoopbackSmtpServer&) = delete;

    quint16 port() const { return m_port; }
    QList<Mail> mails() const;
    // Command lines as received (AUTH payloads included: the test checks them).
    QStringList commands() const;
    bool startTlsTried() const;

    // Adds the test certificate to the process's trusted authorities.
    static void trustTestCertificate();

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
    QThread* m_thread = nullptr;
    quint16 m_port = 0;
};

}  // namespace vn::test
