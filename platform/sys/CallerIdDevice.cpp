/*
 * Turns lines arriving on a local socket into callerId signals. start() opens the server, whose
 * connections may each send several lines; complete ones go to lineReceived(), which splits them
 * into fields and emits.
 */
#include "platform/sys/CallerIdDevice.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

namespace vn::sys {

LocalCallerIdDevice::LocalCallerIdDevice(const QString& socketPath, QObject* parent)
    : CallerIdDevice(parent), m_path(socketPath)
{
}

LocalCallerIdDevice::~LocalCallerIdDevice()
{
    if (m_server)
        m_server->close();
}

bool LocalCallerIdDevice::start()
{
    // A repeated call only reports how the first one went: after a failed listen the server object
    // remains, so this returns false without trying again.
    if (m_server)
        return m_server->isListening();
    m_server = new QLocalServer(this);
    // Only this user may ring: anyone else could make the desk show any account.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left behind by a process that crashed would make listen() fail.
    QLocalServer::removeServer(m_path);
    if (!m_server->listen(m_path))
        return false;
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_server->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                while (s->canReadLine()) {
                    // At most kMaxLine bytes and the newline; a cut line is refused.
                    const QByteArray line = s->readLine(kMaxLine + 2);
                    if (!line.endsWith('\n')) {
                        s->abort();
                        return;
                    }
                    lineReceived(line);
                }
                // What remains has no newline yet and is already too long, so it is refused
                // without waiting for its end.
                if (s->bytesAvailable() > kMaxLine)
                    s->abort();
            });
        }
    });
    return true;
}

void LocalCallerIdDevice::lineReceived(const QByteArray& line)
{
    QByteArray l = line;
    while (l.endsWith('\n') || l.endsWith('\r'))
        l.chop(1);
    const QList<QByteArray> f = l.split('\t');
    // Missing fields come back empty, so a line with just a number is still a call. Blanks are
    // trimmed before the cut and do not use up the bound.
    auto field = [&f](int i, int max) {
        return i < f.size() ? QString::fromUtf8(f[i]).trimmed().left(max) : QString();
    };
    const QString number = field(0, kMaxNumber);
    if (number.isEmpty())
        return;
    emit callerId(QStringLiteral("local"), QStringLiteral("1"), number, field(1, kMaxDateTime), field(2, kMaxText));
}

}  // namespace vn::sys
