/*
 * Runs one transfer at a time by pairing a fresh QThread with a DownloadWorker and relaying the
 * worker's signals, tagged with the download's id, to the owner's thread. start() builds the pair,
 * cancel() asks it to stop, and cleanup() frees it once the thread has ended, whether called from
 * the destructor, the next start() or the queued end-of-thread handler.
 */
#include "platform/sys/Downloader.h"

#include "platform/sys/DownloadWorker.h"

#include <QThread>

namespace vn::sys {

Downloader::Downloader(QObject* parent)
    : QObject(parent)
{
}

Downloader::~Downloader()
{
    if (m_thread) {
        cancel();
        m_thread->wait();
    }
    cleanup();
}

QString Downloader::sideFilePath(const QString& localFile)
{
    return localFile + QStringLiteral(".dlinfo");
}

bool Downloader::start(const QUrl& url, const QString& localFile, int uniqueId)
{
    if (isRunning())
        return false;
    // A thread that has ended but whose queued handler has not run yet still leaves its pair here;
    // free it before the pointers are overwritten.
    cleanup();
    m_id = uniqueId;
    m_cancel = std::make_shared<std::atomic_bool>(false);
    m_thread = new QThread;
    m_worker = new DownloadWorker(url, localFile, m_userAgent, {m_stallTimeoutMs, m_maxBytes, m_timeLimitMs}, m_cancel);
    m_worker->moveToThread(m_thread);
    const int id = uniqueId;
    connect(m_thread, &QThread::started, m_worker, &DownloadWorker::run);
    // Direct, since the QThread object belongs to the caller's thread: a queued quit() would need
    // that thread's event loop, and a caller blocked in wait() would hang.
    connect(m_worker, &DownloadWorker::done, m_thread, &QThread::quit, Qt::DirectConnection);
    connect(m_worker, &DownloadWorker::begun, this, [this, id](qint64 total) { emit begun(id, total); },
            Qt::QueuedConnection);
    connect(m_worker, &DownloadWorker::progress, this,
            [this, id](qint64 done, qint64 total) { emit progress(id, done, total); }, Qt::QueuedConnection);
    connect(m_worker, &DownloadWorker::succeeded, this, [this, id] { emit finished(id); }, Qt::QueuedConnection);
    connect(m_worker, &DownloadWorker::failed, this, [this, id](const QString& e) { emit failed(id, e); },
            Qt::QueuedConnection);
    QThread* thread = m_thread;
    connect(thread, &QThread::finished, this, [this, id, thread] {
        if (thread == m_thread)
            cleanup();
        emit ended(id);
    }, Qt::QueuedConnection);
    m_thread->start();
    return true;
}

void Downloader::cancel()
{
    if (!m_cancel)
        return;
    // Set before the queued call, because the flag can be read at once while abortNow() has to
    // wait for the worker's event loop.
    m_cancel->store(true);
    if (m_worker)
        QMetaObject::invokeMethod(m_worker, &DownloadWorker::abortNow, Qt::QueuedConnection);
}

bool Downloader::isRunning() const
{
    return m_thread && !m_thread->isFinished();
}

bool Downloader::wait(int ms)
{
    if (!m_thread)
        return true;
    return m_thread->wait(ms < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(ms));
}

void Downloader::cleanup()
{
    if (!m_thread)
        return;
    m_thread->wait();
    // The worker's thread has ended: its objects can go from here.
    delete m_worker;
    m_worker = nullptr;
    delete m_thread;
    m_thread = nullptr;
}

}  // namespace vn::sys
