/*
 * Downloads one URL into a file and continues a partial file when its side file shows that it
 * belongs to the same resource. run() sends the request, accept() judges the answer from its
 * status and headers, and onReadyRead() and onFinished() then pass the body to writeChunk(). A
 * partial answer that does not fit what is on disk leads to one restart from zero. The side file
 * is saved before any body is written and removed on success, so an interrupted download leaves
 * what a later run needs. Both outcomes, succeed() and fail(), release the network objects through
 * finish() before they signal.
 */
#include "platform/sys/DownloadWorker.h"

#include "platform/sys/Downloader.h"
#include "platform/sys/HttpClient.h"
#include "platform/sys/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QLocale>
#include <QRegularExpression>
#include <QTimer>

namespace vn::sys {

namespace {

const QString kSection = QStringLiteral("Download");

// "bytes 100-199/1000" or "bytes */1000".
struct ContentRange {
    bool valid = false;
    qint64 first = -1;
    qint64 total = -1;  // -1 for "*"
};

ContentRange parseContentRange(const QByteArray& header)
{
    static const QRegularExpression re(QStringLiteral("^\\s*bytes\\s+(?:(\\d+)-(\\d+)|\\*)/(\\d+|\\*)\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(QString::fromLatin1(header));
    ContentRange c;
    if (!m.hasMatch())
        return c;
    c.valid = true;
    if (m.capturedLength(1) > 0)
        c.first = m.captured(1).toLongLong();
    if (m.captured(3) != QLatin1String("*"))
        c.total = m.captured(3).toLongLong();
    return c;
}

// What the network layer may hold for us before it stops reading the socket:
// a disk slower than the line then slows the line, not the memory.
constexpr qint64 kReadBufferBytes = 1024 * 1024;

// Whole megabytes get no decimals: 5242880 gives "5 MB", 1572864 gives "1,5 MB".
QString megabytes(qint64 bytes)
{
    return QStringLiteral("%1 MB").arg(QLocale(QLocale::Turkish).toString(double(bytes) / (1024 * 1024), 'f', bytes % (1024 * 1024) ? 1 : 0));
}

}  // namespace

DownloadWorker::ResourceInfo DownloadWorker::ResourceInfo::load(const QString& path)
{
    ResourceInfo r;
    IniFile ini(path);
    r.url = ini.readString(kSection, QStringLiteral("url"));
    r.etag = ini.readString(kSection, QStringLiteral("etag"));
    r.lastModified = ini.readString(kSection, QStringLiteral("lastModified"));
    bool ok = false;
    r.length = ini.readString(kSection, QStringLiteral("length")).toLongLong(&ok);
    // -1 stands for an unknown length, as in the rest of the class; 0 would be taken for a real
    // size.
    if (!ok)
        r.length = -1;
    return r;
}

bool DownloadWorker::ResourceInfo::save(const QString& path) const
{
    IniFile ini(path);
    ini.setAutoSave(false);
    ini.writeString(kSection, QStringLiteral("url"), url);
    ini.writeString(kSection, QStringLiteral("etag"), etag);
    ini.writeString(kSection, QStringLiteral("lastModified"), lastModified);
    ini.writeString(kSection, QStringLiteral("length"), QString::number(length));
    return ini.save();
}

DownloadWorker::DownloadWorker(QUrl url, QString file, QByteArray userAgent, Limits limits,
                               std::shared_ptr<std::atomic_bool> cancel)
    : m_url(std::move(url))
    , m_path(std::move(file))
    , m_sidePath(Downloader::sideFilePath(m_path))
    , m_userAgent(std::move(userAgent))
    , m_limits(limits)
    , m_cancel(std::move(cancel))
{
}

// The caller supplies the length because in a partial answer Content-Length covers only the part
// sent. The URL is the one requested, so that run() finds the same text when it compares.
DownloadWorker::ResourceInfo DownloadWorker::infoFromReply(qint64 length) const
{
    ResourceInfo r;
    r.url = m_url.toString(QUrl::FullyEncoded);
    r.etag = QString::fromLatin1(m_reply->rawHeader("ETag")).trimmed();
    r.lastModified = QString::fromLatin1(m_reply->rawHeader("Last-Modified")).trimmed();
    r.length = length;
    return r;
}

void DownloadWorker::run()
{
    const QFileInfo fi(m_path);
    if (!QDir().mkpath(fi.absolutePath())) {
        fail(QStringLiteral("%1 klasörü oluşturulamadı.").arg(fi.absolutePath()));
        return;
    }
    // Created here and not in the constructor, so that it belongs to the thread run() is called
    // on.
    m_nam = new QNetworkAccessManager;
    // Zero or less means no overall limit. This clock keeps running across a restart, whereas the
    // stall timeout is set anew on each request.
    if (m_limits.timeLimitMs > 0) {
        // However steadily the bytes come, the download ends in time.
        m_timeLimit = new QTimer(this);
        m_timeLimit->setSingleShot(true);
        connect(m_timeLimit, &QTimer::timeout, this, [this] {
            if (!m_ended)
                fail(QStringLiteral("İndirme süre sınırı içinde bitmedi (%1); yarıda kesildi.").arg(durationText(m_limits.timeLimitMs)));
        });
        m_timeLimit->start(m_limits.timeLimitMs);
    }
    const ResourceInfo known = ResourceInfo::load(m_sidePath);
    const qint64 have = fi.isFile() ? fi.size() : 0;
    // A file longer than the known length cannot be the beginning of the resource. One of exactly
    // that length still qualifies: the server answers 416 and accept() takes the file as complete.
    const bool resume = have > 0 && known.url == m_url.toString(QUrl::FullyEncoded) && known.hasValidator()
        && (known.length < 0 || have <= known.length);
    if (resume) {
        m_known = known;
        m_offset = have;
    }
    request(resume);
}

void DownloadWorker::abortNow()
{
    // Aborting makes the reply finish, and onFinished() reports the end. It speaks of a
    // cancellation only if m_cancel is already set.
    if (m_reply)
        m_reply->abort();
}

void DownloadWorker::request(bool resume)
{
    // State of a single answer, reset because restart() comes through here a second time.
    m_resuming = resume;
    m_accepted = false;
    m_serverError.clear();
    m_complete = false;
    QNetworkRequest req(m_url);
    // Bytes exactly as stored: a compressed answer cannot be resumed.
    req.setRawHeader("Accept-Encoding", "identity");
    if (!m_userAgent.isEmpty())
        req.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    if (m_limits.stallMs > 0)
        req.setTransferTimeout(m_limits.stallMs);
    if (resume) {
        // With 1000 bytes on disk this asks for "bytes=1000-". A weak ETag (W/) is not allowed in
        // If-Range, so Last-Modified is used in its place.
        req.setRawHeader("Range", "bytes=" + QByteArray::number(m_offset) + '-');
        // The server itself sends the whole file when the resource changed.
        if (!m_known.etag.isEmpty() && !m_known.etag.startsWith(QLatin1String("W/")))
            req.setRawHeader("If-Range", m_known.etag.toLatin1());
        else if (!m_known.lastModified.isEmpty())
            req.setRawHeader("If-Range", m_known.lastModified.toLatin1());
    }
    m_reply = m_nam->get(req);
    m_reply->setReadBufferSize(kReadBufferBytes);
    connect(m_reply, &QNetworkReply::readyRead, this, &DownloadWorker::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &DownloadWorker::onFinished);
}

// From zero, once; a second mismatch is a failure.
void DownloadWorker::restart()
{
    if (m_restarted) {
        fail(QStringLiteral("Sunucu dosyayı tutarlı biçimde vermiyor."));
        return;
    }
    m_restarted = true;
    // The member is cleared and the signals are cut before abort(), which emits finished() at once
    // and would otherwise run onFinished() in the middle of the restart.
    QNetworkReply* old = m_reply;
    m_reply = nullptr;
    old->disconnect(this);
    if (!old->isFinished())
        old->abort();
    old->deleteLater();
    m_offset = 0;
    request(false);
}

bool DownloadWorker::beginFresh(qint64 length)
{
    m_file.close();
    m_file.setFileName(m_path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(QStringLiteral("%1 yazılamadı: %2").arg(m_path, m_file.errorString()));
        return false;
    }
    m_done = 0;
    m_total = length;
    // Saved before the first byte of the body, so an interruption from here on leaves a file that
    // run() can match to its resource.
    if (!infoFromReply(length).save(m_sidePath)) {
        fail(QStringLiteral("%1 yazılamadı.").arg(m_sidePath));
        return false;
    }
    emit begun(m_total);
    return true;
}

// Decides from the status and headers what the body is. False when the
// request was replaced or the download failed.
bool DownloadWorker::accept()
{
    // Set first, so that an answer is judged once per request. True does not mean that the body is
    // wanted: the callers still have to look at m_complete and m_serverError.
    m_accepted = true;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant lengthHeader = m_reply->header(QNetworkRequest::ContentLengthHeader);
    const qint64 length = lengthHeader.isValid() ? lengthHeader.toLongLong() : -1;
    auto refuseDeclared = [this](qint64 total) {
        fail(QStringLiteral("İndirilecek dosya çok büyük (%1; en çok %2).").arg(megabytes(total), megabytes(m_limits.maxBytes)));
        return false;
    };
    // A 200 to a resumed request means that the whole file is coming, so the partial one is
    // truncated.
    if (status == 200)
        return overCap(length) ? refuseDeclared(length) : beginFresh(length);
    if (m_resuming && status == 206) {
        const ContentRange cr = parseContentRange(m_reply->rawHeader("Content-Range"));
        const ResourceInfo now = infoFromReply(cr.total);
        // Length, ETag and date are compared only where both sides have them. The start must equal
        // m_offset exactly, or appending would leave a gap or repeat bytes.
        const bool same = cr.valid && cr.first == m_offset
            && (m_known.length < 0 || cr.total < 0 || cr.total == m_known.length)
            && (m_known.etag.isEmpty() || now.etag.isEmpty() || now.etag == m_known.etag)
            && (m_known.lastModified.isEmpty() || now.lastModified.isEmpty()
                || now.lastModified == m_known.lastModified);
        if (!same) {
            restart();
            return false;
        }
        if (overCap(cr.total))
            return refuseDeclared(cr.total);
        m_file.setFileName(m_path);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            fail(QStringLiteral("%1 yazılamadı: %2").arg(m_path, m_file.errorString()));
            return false;
        }
        m_done = m_offset;
        // Without a total in Content-Range, the length covers just the rest: 400 bytes on disk and
        // 600 to come make 1000.
        m_total = cr.total >= 0 ? cr.total : (length >= 0 ? m_offset + length : -1);
        emit begun(m_total);
        emit progress(m_done, m_total);
        return true;
    }
    if (m_resuming && status == 416) {
        // Nothing lies past our end: complete when the sizes agree.
        const ContentRange cr = parseContentRange(m_reply->rawHeader("Content-Range"));
        if (cr.valid && cr.total == m_offset && (m_known.length < 0 || m_known.length == m_offset)) {
            m_complete = true;
            return true;
        }
        restart();
        return false;
    }
    if (status == 0)
        return true;  // no answer: the error follows in onFinished()
    // Reported when the answer is over: aborting a reply that is reporting
    // its own HTTP error upsets the network layer.
    m_serverError = QStringLiteral("Sunucu yanıtı: %1 %2")
                        .arg(status)
                        .arg(m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                        .trimmed();
    return true;
}

void DownloadWorker::onReadyRead()
{
    // Only the current reply counts; one given up by restart() must not disturb the state of its
    // successor.
    if (!m_reply || sender() != m_reply)
        return;
    if (m_cancel->load()) {
        m_reply->abort();
        return;
    }
    // After false the reply has been dropped or replaced, so nothing more may be read from it
    // here.
    if (!m_accepted && !accept())
        return;
    // Read even when it is not wanted: the read buffer is limited, and an error page left in it
    // could keep the answer from finishing.
    const QByteArray chunk = m_reply->readAll();
    if (m_complete || !m_serverError.isEmpty() || !m_file.isOpen())
        return;
    writeChunk(chunk);
}

// False when the download failed.
bool DownloadWorker::writeChunk(const QByteArray& chunk)
{
    if (chunk.isEmpty())
        return true;
    // m_done includes the resumed part, so the cap applies to the whole file. This also catches
    // answers that declared no length.
    if (overCap(m_done + chunk.size())) {
        // More than any answer may be: nothing of it is worth resuming.
        m_file.close();
        QFile::remove(m_path);
        QFile::remove(m_sidePath);
        fail(QStringLiteral("İndirilen dosya çok büyük (en çok %1); indirme durduruldu.").arg(megabytes(m_limits.maxBytes)));
        return false;
    }
    if (m_file.write(chunk) != chunk.size()) {
        fail(QStringLiteral("%1 yazılamadı: %2").arg(m_path, m_file.errorString()));
        return false;
    }
    m_done += chunk.size();
    emit progress(m_done, m_total);
    return true;
}

void DownloadWorker::onFinished()
{
    if (!m_reply || sender() != m_reply)
        return;
    // Tested first, because an aborted reply also carries a network error, which would hide the
    // real reason.
    if (m_cancel->load()) {
        fail(QStringLiteral("İndirme iptal edildi."));
        return;
    }
    // An answer without a body may finish without any readyRead(), so it is judged here.
    if (!m_accepted && !accept())
        return;
    if (!m_serverError.isEmpty()) {
        fail(m_serverError);
        return;
    }
    if (m_complete) {
        succeed();
        return;
    }
    // Comes before the error test, so that the last bytes of a broken connection are kept and a
    // later run resumes after them.
    if (m_file.isOpen() && !writeChunk(m_reply->readAll()))
        return;
    if (m_reply->error() != QNetworkReply::NoError) {
        fail(m_reply->errorString());
        return;
    }
    if (!m_file.isOpen() && !beginFresh(0))  // an empty answer still makes the file
        return;
    m_file.flush();
    // Measures the whole file, resumed part included: 400 bytes kept and 600 received must match a
    // total of 1000. An unknown total (-1) is not checked.
    if (m_total >= 0 && m_file.size() != m_total) {
        fail(QStringLiteral("İndirme eksik kaldı (%1 / %2 bayt).").arg(m_file.size()).arg(m_total));
        return;
    }
    succeed();
}

void DownloadWorker::succeed()
{
    m_file.close();
    // Without the side file, a later run no longer takes the finished file for a partial one.
    QFile::remove(m_sidePath);
    finish();
    emit succeeded();
    emit done();
}

void DownloadWorker::fail(const QString& error)
{
    // The file and side file stay on disk for a later resume; writeChunk() removes both itself
    // when the cap is exceeded.
    m_file.close();
    finish();
    emit failed(error);
    emit done();
}

// Network objects go in this thread (deferred deletes run as it ends); the
// worker itself is deleted by the Downloader afterwards.
void DownloadWorker::finish()
{
    // Keeps a time limit that still fires from reporting a second end.
    m_ended = true;
    if (m_timeLimit)
        m_timeLimit->stop();
    if (m_reply) {
        // Disconnected before abort(), whose finished() would otherwise lead back into fail(). The
        // deletion is deferred because this can run inside one of the reply's own signals.
        m_reply->disconnect(this);
        if (!m_reply->isFinished())
            m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    if (m_nam) {
        m_nam->deleteLater();
        m_nam = nullptr;
    }
}

}  // namespace vn::sys
