/*
 * Declares the object that carries out one transfer on its own thread. Downloader hands it URL,
 * target path and limits at construction, moves it to the thread and has the thread's start call
 * run(). Outcomes travel back as signals, and done() is what makes the thread quit. The cancel
 * flag is shared by both threads, while abortNow() is queued and so arrives through the worker's
 * event loop.
 */
#pragma once

// Internal to Downloader: the object that lives on the download thread.

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>
#include <QUrl>

#include <atomic>
#include <memory>

class QNetworkAccessManager;
class QTimer;
class QNetworkReply;

namespace vn::sys {

class DownloadWorker : public QObject {
    Q_OBJECT
public:
    // What the side file remembers of the resource behind a partial file.
    struct ResourceInfo {
        QString url;
        QString etag;
        QString lastModified;
        qint64 length = -1;

        // A length counts only above 0, so the default -1 and an empty resource do not; an entry
        // holding just a URL gives false.
        bool hasValidator() const { return !etag.isEmpty() || !lastModified.isEmpty() || length > 0; }
        static ResourceInfo load(const QString& path);
        bool save(const QString& path) const;
    };

    struct Limits {
        int stallMs = 0;       // 0: none
        qint64 maxBytes = 0;   // 0: none
        int timeLimitMs = 0;   // 0: none
    };

    DownloadWorker(QUrl url, QString file, QByteArray userAgent, Limits limits,
                   std::shared_ptr<std::atomic_bool> cancel);

public slots:
    void run();
    void abortNow();

signals:
    void begun(qint64 total);
    void progress(qint64 done, qint64 total);
    void succeeded();
    void failed(const QString& error);
    void done();

private:
    void request(bool resume);
    void restart();
    bool beginFresh(qint64 length);
    bool accept();
    void onReadyRead();
    void onFinished();
    // With maxBytes 100, a size of 100 passes and 101 is over; 0 switches the cap off.
    bool overCap(qint64 size) const { return m_limits.maxBytes > 0 && size > m_limits.maxBytes; }
    bool writeChunk(const QByteArray& chunk);
    void succeed();
    void fail(const QString& error);
    void finish();
    ResourceInfo infoFromReply(qint64 length) const;

    QUrl m_url;
    QString m_path;
    QString m_sidePath;
    QByteArray m_userAgent;
    Limits m_limits;
    std::shared_ptr<std::atomic_bool> m_cancel;
    QNetworkAccessManager* m_nam = nullptr;
    QNetworkReply* m_reply = nullptr;
    QTimer* m_timeLimit = nullptr;
    QFile m_file;
    ResourceInfo m_known;
    QString m_serverError;
    qint64 m_offset = 0;
    qint64 m_done = 0;
    qint64 m_total = -1;
    bool m_resuming = false;
    bool m_accepted = false;
    bool m_complete = false;
    bool m_restarted = false;
    bool m_ended = false;
};

}  // namespace vn::sys
