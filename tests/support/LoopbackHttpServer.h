#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QThread;

namespace vn::test {

// A small HTTP/1.1 server on 127.0.0.1 for tests, running on a thread of its
// own so that blocking clients work too. One request per connection
// ("Connection: close"). Static resources answer Range / If-Range requests
// with 206 / 416 and carry ETag and Last-Modified when given.
class LoopbackHttpServer {
public:
    struct Request {
        QByteArray method;
        QByteArray path;  // without the query
        QByteArray query;
        QHash<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
    };
    struct Response {
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // The body is sent again and again until the client goes, with no
        // Content-Length of our own (a handler may declare any).
        bool endless = false;
    };
    using Handler = std::function<Response(const Request&)>;

    struct Resource {
        QByteArray body;
        QByteArray contentType = "application/octet-stream";
        QByteArray etag;          // sent as is, e.g. "\"v1\""
        QByteArray lastModified;  // sent as is
        bool ranges = true;       // false: Range is ignored (always 200)
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    quint16 port() const { return m_port; }
    QUrl url(const QString& path) const;

    void setResource(const QString& path, const Resource& resource);
    void setHandler(const QString& path, Handler handler);

    // Bodies go out in pieces of chunkBytes with delayMs between them
    // (0 bytes: in one piece).
    void setChunking(int chunkBytes, int delayMs);
    // The next answer for the path closes the connection after this many
    // body bytes, as a dropped line would.
    void cutNextResponseAfter(const QString& path, qint64 bodyBytes);

    QList<Request> requests() const;
    void clearRequests();

    struct State;  // shared with the server thread

private:
    std::shared_ptr<State> m_state;
    QThread* m_thread = nullptr;
    QObject* m_impl = nullptr;
    quint16 m_port = 0;
};

}  // namespace vn::test
