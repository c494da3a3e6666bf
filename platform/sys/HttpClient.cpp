/*
 * Sends one GET or form POST and waits for its answer in a local event loop. Both public calls end
 * in run(), which collects the body as it arrives and watches two things itself: the body's size
 * and the total time. Either one aborts the reply and leaves a flag, from which the error text is
 * chosen after the loop. Network manager, reply and timer live for a single call.
 */
#include "platform/sys/HttpClient.h"

#include <QEventLoop>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace vn::sys {

// Whole minutes are given in minutes, the rest in seconds: 120000 gives 2 dakika, 90000 gives 90
// saniye.
QString durationText(int ms)
{
    if (ms >= 60000 && ms % 60000 == 0)
        return QStringLiteral("%1 dakika").arg(ms / 60000);
    return QStringLiteral("%1 saniye").arg(QLocale(QLocale::Turkish).toString(ms / 1000.0, 'g', 4));
}

// Parts are not percent-decoded, and encodeForm() encodes what it gets, so an input of %20 would
// be sent as %2520.
HttpClient::FormFields HttpClient::fieldsFromQuery(const QString& query)
{
    FormFields out;
    for (const QString& part : query.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq < 0)
            out.append({part, QString()});
        else
            out.append({part.left(eq), part.mid(eq + 1)});
    }
    return out;
}

QByteArray HttpClient::encodeForm(const FormFields& fields)
{
    QByteArray out;
    for (const auto& [name, value] : fields) {
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return out;
}

HttpResponse HttpClient::get(const QUrl& url) const
{
    return run(url, nullptr);
}

HttpResponse HttpClient::postForm(const QUrl& url, const FormFields& fields) const
{
    const QByteArray body = encodeForm(fields);
    return run(url, &body);
}

HttpResponse HttpClient::run(const QUrl& url, const QByteArray* postBody) const
{
    HttpResponse r;
    // QNetworkAccessManager also opens other schemes, such as file, so they are turned away first.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        r.error = QStringLiteral("Geçersiz adres: %1").arg(url.toString());
        return r;
    }
    QNetworkAccessManager nam;
    QNetworkRequest req(url);
    if (m_timeoutMs > 0)
        req.setTransferTimeout(m_timeoutMs);
    if (!m_userAgent.isEmpty())
        req.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    QNetworkReply* reply;
    if (postBody) {
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = nam.post(req, *postBody);
    } else {
        reply = nam.get(req);
    }
    bool tooLarge = false;
    bool late = false;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        late = true;
        // abort() makes the reply emit finished(), which is what ends the loop.
        reply->abort();
    });
    if (m_timeLimitMs > 0)
        limit.start(m_timeLimitMs);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        r.body += reply->readAll();
        if (r.body.size() > m_maxBody) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply already finished may not signal again, so the loop is entered only for one still
    // open.
    if (!reply->isFinished())
        loop.exec();
    limit.stop();
    if (!tooLarge && !late)
        r.body += reply->readAll();
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The flags come before reply->error(), since an abort also shows up there as a cancelled
    // operation. An HTTP error status, by contrast, keeps its body.
    if (tooLarge) {
        r.body.clear();
        r.error = QStringLiteral("Yanıt çok büyük (%1 bayttan fazla).").arg(m_maxBody);
    } else if (late) {
        r.body.clear();
        r.error = QStringLiteral("Yanıt süre sınırı içinde tamamlanmadı (%1).").arg(durationText(m_timeLimitMs));
    } else if (reply->error() != QNetworkReply::NoError) {
        r.error = r.status > 0 ? QStringLiteral("Sunucu yanıtı: %1 %2")
                                     .arg(r.status)
                                     .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                               : reply->errorString();
    } else if (r.status < 200 || r.status > 299) {
        r.error = QStringLiteral("Sunucu yanıtı: %1").arg(r.status);
    } else {
        r.ok = true;
    }
    delete reply;
    return r;
}

}  // namespace vn::sys
