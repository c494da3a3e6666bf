#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace vn::sys {

// "30 dakika", "0,8 saniye": a time limit as the messages give it.
QString durationText(int ms);

struct HttpResponse {
    bool ok = false;  // transfer complete and status 2xx
    int status = 0;   // HTTP status, 0 when no answer came
    QByteArray body;
    QString error;  // empty when ok
};

// Blocking-style HTTP requests for the calling thread: each call runs a local
// event loop until the answer is complete (other events of the thread go on
// meanwhile).
class HttpClient {
public:
    using FormFields = QList<QPair<QString, QString>>;

    // No bytes for this long ends the request (0: no limit).
    void setTimeout(int ms) { m_timeoutMs = ms; }
    // The whole request must end within this time (0: no limit), however
    // steadily the bytes come.
    void setTimeLimit(int ms) { m_timeLimitMs = ms; }
    // Answers larger than this are cut off with an error (memory guard).
    void setMaxBodySize(qint64 bytes) { m_maxBody = bytes; }
    void setUserAgent(const QByteArray& agent) { m_userAgent = agent; }

    HttpResponse get(const QUrl& url) const;
    // application/x-www-form-urlencoded, names and values percent-encoded.
    HttpResponse postForm(const QUrl& url, const FormFields& fields) const;

    // "a=1&b=x=y" -> (a, 1), (b, x=y): split at '&', then at the first '='.
    static FormFields fieldsFromQuery(const QString& query);
    static QByteArray encodeForm(const FormFields& fields);

private:
    HttpResponse run(const QUrl& url, const QByteArray* postBody) const;

    int m_timeoutMs = 30000;
    int m_timeLimitMs = 30 * 60 * 1000;
    qint64 m_maxBody = 64 * 1024 * 1024;
    QByteArray m_userAgent;
};

}  // namespace vn::sys
