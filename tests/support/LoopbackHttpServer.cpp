/*
 * Answers HTTP requests from a separate thread with what a test has registered. The public methods
 * write to a State guarded by its mutex. Each accepted socket gets a Connection that collects one
 * request, copies its settings out of State and writes the answer with the lock released. A
 * handler takes precedence over a resource for the same path, and a path with neither gets 404.
 */
#include "LoopbackHttpServer.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace vn::test {

// Shared by the test-facing object, the listener and the connections. The test thread writes it
// while the server thread reads it, so every access holds the mutex.
struct LoopbackHttpServer::State {
    mutable QMutex mutex;
    QHash<QByteArray, Resource> resources;
    QHash<QByteArray, Handler> handlers;
    // Body bytes to let through, by path. The next request for the path removes its entry, so a
    // cut works once.
    QHash<QByteArray, qint64> cuts;
    QList<Request> requests;
    int chunkBytes = 0;
    int delayMs = 0;
};

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 416: return "Range Not Satisfiable";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Handles one range of the form "first-last" or "first-". Other forms fall through to the full
// body with status 200: "bytes=-500" has no first number, and "bytes=0-1,5-9" splits into three
// parts.
LoopbackHttpServer::Response serveResource(const LoopbackHttpServer::Resource& r,
                                           const LoopbackHttpServer::Request& req)
{
    LoopbackHttpServer::Response resp;
    resp.headers.emplaceBack("Content-Type", r.contentType);
    if (!r.etag.isEmpty())
        resp.headers.emplaceBack("ETag", r.etag);
    if (!r.lastModified.isEmpty())
        resp.headers.emplaceBack("Last-Modified", r.lastModified);
    const qint64 size = r.body.size();
    QByteArray range = req.headers.value("range");
    const QByteArray ifRange = req.headers.value("if-range");
    // If-Range is compared byte for byte with both validators, and a match with either one keeps
    // the range.
    if (!ifRange.isEmpty() && ifRange != r.etag && ifRange != r.lastModified)
        range.clear();  // changed since: the whole resource
    if (r.ranges)
        resp.headers.emplaceBack("Accept-Ranges", "bytes");
    if (r.ranges && range.startsWith("bytes=")) {
        const QList<QByteArray> parts = range.mid(6).split('-');
        bool okFirst = false;
        const qint64 first = parts.value(0).toLongLong(&okFirst);
        bool okLast = false;
        qint64 last = parts.value(1).toLongLong(&okLast);
        // An open or too large end becomes the last byte. For a body of 1000 bytes,
        // "bytes=900-2000" gives last = 999, so 100 bytes go out as "bytes 900-999/1000".
        if (!okLast || last >= size)
            last = size - 1;
        if (okFirst && parts.size() == 2) {
            // An empty body has size 0, so even "bytes=0-" ends here with 416, as does a reversed
            // range such as "5-3".
            if (first >= size || first > last) {
                resp.status = 416;
                resp.headers.emplaceBack("Content-Range", "bytes */" + QByteArray::number(size));
                return resp;
            }
            resp.status = 206;
            resp.headers.emplaceBack("Content-Range", "bytes " + QByteArray::number(first) + '-'
                                                      + QByteArray::number(last) + '/' + QByteArray::number(size));
            resp.body = r.body.mid(first, last - first + 1);
            return resp;
        }
    }
    resp.body = r.body;
    return resp;
}

// Reads one request and answers it in the server thread. It is a child of its socket, so deleting
// the socket after the disconnect frees both.
class Connection : public QObject {
public:
    Connection(QTcpSocket* socket, std::shared_ptr<LoopbackHttpServer::State> state)
        : QObject(socket)
        , m_socket(socket)
        , m_state(std::move(state))
    {
        connect(socket, &QTcpSocket::readyRead, this, &Connection::onRead);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    void onRead()
    {
        if (m_answered)
            return;
        m_buffer += m_socket->readAll();
        // A request may arrive in several pieces. Until the blank line is there the bytes stay in
        // m_buffer, and the next readyRead looks through the whole buffer again.
        const qsizetype end = m_buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        LoopbackHttpServer::Request req;
        // Splitting at '\n' leaves a '\r' at the line ends, which trimmed() removes below.
        const QList<QByteArray> lines = m_buffer.left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        req.method = first.value(0);
        const QByteArray target = first.value(1);
        const qsizetype q = target.indexOf('?');
        req.path = q < 0 ? target : target.left(q);
        req.query = q < 0 ? QByteArray() : target.mid(q + 1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            // Names are lowered so that lookups need not care about case. A repeated header keeps
            // its last value, because insert replaces the earlier one.
            if (colon > 0)
                req.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        // A missing Content-Length converts to 0, so such a request is complete at the blank line.
        // The 4 is the length of "\r\n\r\n".
        const qint64 length = req.headers.value("content-length").toLongLong();
        if (m_buffer.size() - (end + 4) < length)
            return;
        req.body = m_buffer.mid(end + 4, length);
        m_answered = true;
        answer(req);
    }

    void answer(const LoopbackHttpServer::Request& req)
    {
        LoopbackHttpServer::Response resp;
        qint64 cut = -1;
        LoopbackHttpServer::Handler handler;
        bool haveResource = false;
        LoopbackHttpServer::Resource resource;
        {
            // Everything needed from State is copied inside this block. The handler then runs
            // without the mutex and can call methods such as setResource, which would deadlock if
            // the lock were still held.
            QMutexLocker lock(&m_state->mutex);
            // Recorded before anything is written, so a client that has its answer will find its
            // request in requests().
            m_state->requests.append(req);
            // The pacing is fixed here for this response; a later setChunking affects later
            // requests.
            m_chunk = m_state->chunkBytes;
            m_delay = m_state->delayMs;
            if (m_state->cuts.contains(req.path))
                cut = m_state->cuts.take(req.path);
            handler = m_state->handlers.value(req.path);
            haveResource = m_state->resources.contains(req.path);
            if (haveResource)
                resource = m_state->resources.value(req.path);
        }
        if (handler) {
            resp = handler(req);
        } else if (haveResource) {
            resp = serveResource(resource, req);
        } else {
            resp.status = 404;
            resp.body = "not found";
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(resp.status) + ' ' + reason(resp.status) + "\r\n";
        for (const auto& [name, value] : resp.headers)
            head += name + ": " + value + "\r\n";
        if (!resp.endless)
            head += "Content-Length: " + QByteArray::number(resp.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        m_socket->write(head);
        m_body = resp.body;
        // An endless response with an empty body must not reach sendEndless, which takes a
        // remainder by the body size. It goes to sendMore, which just closes the connection.
        if (resp.endless && !m_body.isEmpty()) {
            // Paced by what the client takes, so the server's own buffer stays small.
            connect(m_socket, &QTcpSocket::bytesWritten, this, [this] {
                // With a delay the timer in sendEndless sets the pace, so this signal must not add
                // blocks of its own.
                if (m_delay == 0)
                    sendEndless();
            });
            sendEndless();
            return;
        }
        if (cut >= 0 && cut < m_body.size())
            m_body.truncate(cut);  // Content-Length stays: the line "drops"
        sendMore();
    }

    void sendEndless()
    {
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            return;
        const qsizetype piece = m_chunk > 0 ? m_chunk : 64 * 1024;
        // Without a delay, blocks are queued until 1 MiB is waiting. A client that stops reading
        // therefore stops the loop, and bytesWritten resumes it.
        while (m_socket->bytesToWrite() < 1024 * 1024) {
            QByteArray block;
            block.reserve(piece);
            while (block.size() < piece) {
                // Copies at most up to the end of the body, then wraps. With a 10-byte body and a
                // 16-byte piece, the first block takes 10 and then 6 bytes, and the next one
                // starts at offset 6.
                const qsizetype n = qMin<qsizetype>(piece - block.size(), m_body.size() - m_sent % m_body.size());
                block.append(m_body.constData() + m_sent % m_body.size(), n);
                m_sent += n;
            }
            m_socket->write(block);
            if (m_delay > 0) {
                QPointer<Connection> self(this);
                QTimer::singleShot(m_delay, this, [self] {
                    if (self)
                        self->sendEndless();
                });
                return;
            }
        }
    }

    // Sends one piece and schedules itself until the body is used up. A 10-byte body with a chunk
    // size of 4 goes out as 4, 4 and 2 bytes. An empty body goes straight to the close.
    void sendMore()
    {
        const qsizetype n = m_chunk > 0 ? qMin<qsizetype>(m_chunk, m_body.size() - m_sent) : m_body.size() - m_sent;
        if (n > 0) {
            m_socket->write(m_body.constData() + m_sent, n);
            m_sent += n;
        }
        if (m_sent < m_body.size()) {
            QPointer<Connection> self(this);
            QTimer::singleShot(m_delay, this, [self] {
                if (self && self->m_socket->state() == QAbstractSocket::ConnectedState)
                    self->sendMore();
            });
            return;
        }
        m_socket->flush();
        // Qt closes the socket after the pending bytes have been written, so the last piece is not
        // lost.
        m_socket->disconnectFromHost();
    }

    QTcpSocket* m_socket;
    std::shared_ptr<LoopbackHttpServer::State> m_state;
    QByteArray m_buffer;
    QByteArray m_body;
    // Body bytes queued so far. For an endless response it grows past the body size and is reduced
    // by remainder to get the offset.
    qsizetype m_sent = 0;
    int m_chunk = 0;
    int m_delay = 0;
    bool m_answered = false;
};

class ServerImpl : public QTcpServer {
public:
    explicit ServerImpl(std::shared_ptr<LoopbackHttpServer::State> state)
        : m_state(std::move(state))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied.
            while (QTcpSocket* s = nextPendingConnection())
                new Connection(s, m_state);
        });
    }

private:
    std::shared_ptr<LoopbackHttpServer::State> m_state;
};

}  // namespace

LoopbackHttpServer::LoopbackHttpServer()
    : m_state(std::make_shared<State>())
{
    m_thread = new QThread;
    m_thread->start();
    auto* server = new ServerImpl(m_state);
    // Moved before listening, so that the sockets are created in the thread that serves them.
    server->moveToThread(m_thread);
    m_impl = server;
    // Blocks until the lambda has run, so m_port is set before the constructor returns and url()
    // can be used at once.
    QMetaObject::invokeMethod(
        server, [this, server] {
            // Port 0 lets the system pick a free port, which keeps parallel test runs from
            // colliding.
            server->listen(QHostAddress::LocalHost, 0);
            m_port = server->serverPort();
        },
        Qt::BlockingQueuedConnection);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    QObject* impl = m_impl;
    // The listener and its child sockets must be deleted in their own thread. This has to precede
    // quit(): without a running event loop the blocking call would not return.
    QMetaObject::invokeMethod(impl, [impl] { delete impl; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

QUrl LoopbackHttpServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

// The path is matched with the raw bytes of the request line up to '?', without percent-decoding.
// Setting the same path again replaces the resource.
void LoopbackHttpServer::setResource(const QString& path, const Resource& resource)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->resources.insert(path.toUtf8(), resource);
}

// The handler is called in the server thread, so data it shares with the test needs its own
// synchronisation.
void LoopbackHttpServer::setHandler(const QString& path, Handler handler)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->handlers.insert(path.toUtf8(), std::move(handler));
}

void LoopbackHttpServer::setChunking(int chunkBytes, int delayMs)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->chunkBytes = chunkBytes;
    m_state->delayMs = delayMs;
}

void LoopbackHttpServer::cutNextResponseAfter(const QString& path, qint64 bodyBytes)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->cuts.insert(path.toUtf8(), bodyBytes);
}

QList<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->requests;
}

void LoopbackHttpServer::clearRequests()
{
    QMutexLocker lock(&m_state->mutex);
    m_state->requests.clear();
}

}  // namespace vn::test
