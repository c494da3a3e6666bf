#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <atomic>
#include <memory>

class QThread;

namespace vn::sys {

class DownloadWorker;

// Resumable download of one file on a worker thread of its own. Reports to
// the object's thread through queued signals; the worker touches nothing of
// the caller's.
//
// An existing target file is taken as a partial download and continued with
// "Range: bytes=N-" only when the side file (target + ".dlinfo") says it came
// from the same URL and the server's ETag / Last-Modified / length still
// agree. Otherwise, and whenever the server answers 200 instead of 206, the
// download starts again from zero instead of appending. A failed or cancelled
// download keeps the partial file and its side file for the next attempt; a
// finished one removes the side file.
class Downloader : public QObject {
    Q_OBJECT
public:
    explicit Downloader(QObject* parent = nullptr);
    ~Downloader() override;  // cancels and waits for the thread

    // False when a download is still running.
    bool start(const QUrl& url, const QString& localFile, int uniqueId = 1);
    // Asks the running download to stop; it ends with failed().
    void cancel();
    bool isRunning() const;
    // Waits for the thread to end (ms < 0: for ever). Queued signals are
    // still to be delivered by the caller's event loop.
    bool wait(int ms = -1);

    void setUserAgent(const QByteArray& agent) { m_userAgent = agent; }
    // No bytes for this long fails the transfer (0: wait for ever).
    void setStallTimeout(int ms) { m_stallTimeoutMs = ms; }
    // The file may not grow past this many bytes (0: no limit). A larger
    // answer fails; a file it made too large is removed.
    void setMaxSize(qint64 bytes) { m_maxBytes = bytes; }
    // The whole download must end within this time (0: no limit); a late one
    // fails and keeps its partial file for the next attempt.
    void setTimeLimit(int ms) { m_timeLimitMs = ms; }

    // A program update fits in both.
    static constexpr qint64 kDefaultMaxSize = 512LL * 1024 * 1024;
    static constexpr int kDefaultTimeLimitMs = 30 * 60 * 1000;

    static QString sideFilePath(const QString& localFile);

signals:
    void begun(int id, qint64 total);                  // total -1 when unknown
    void progress(int id, qint64 done, qint64 total);  // bytes of the whole file
    void finished(int id);
    void failed(int id, const QString& error);
    void ended(int id);  // the thread has ended, after finished or failed

private:
    void cleanup();

    QThread* m_thread = nullptr;
    DownloadWorker* m_worker = nullptr;
    std::shared_ptr<std::atomic_bool> m_cancel;
    QByteArray m_userAgent;
    int m_stallTimeoutMs = 60000;
    qint64 m_maxBytes = kDefaultMaxSize;
    int m_timeLimitMs = kDefaultTimeLimitMs;
    int m_id = 0;
};

}  // namespace vn::sys
