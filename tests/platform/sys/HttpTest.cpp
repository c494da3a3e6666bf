/*
 * Tests fetching over HTTP against a loopback server: HttpClient, which returns a body in memory,
 * and Downloader, which writes to a file on a worker thread. A download leaves a side file next to
 * a partial target, recording URL, ETag and length; the next run uses it to decide between asking
 * for the rest and starting over. The server can chunk, delay, cut or endlessly continue its
 * answers, which is how the tests reach the size caps, time limits and resume paths.
 * DownloaderTest::run() is the common path for one download and gathers what the signals reported.
 */
#include "platform/sys/DownloadWorker.h"
#include "platform/sys/Downloader.h"
#include "platform/sys/HttpClient.h"
#include "platform/sys/IniFile.h"
#include "support/DbFixture.h"
#include "support/LoopbackHttpServer.h"
#include "support/MemoryUse.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpServer>
#include <QThread>

#include <gtest/gtest.h>

using vn::sys::Downloader;
using vn::sys::HttpClient;
using vn::test::LoopbackHttpServer;

namespace {

// The same seed gives the same bytes, so a test can rebuild expected content instead of storing
// it. The buffer may start uninitialized because the loop writes each byte.
QByteArray randomBytes(int n, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray out(n, Qt::Uninitialized);
    for (char& c : out)
        c = char(gen.bounded(256));
    return out;
}

// Gives empty bytes for a file that cannot be opened, so a missing file fails a comparison with
// real content.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file. The folder must exist; a failed ASSERT ends this helper, not the test.
void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// An answer that never ends (no Content-Length, or a declared one).
LoopbackHttpServer::Handler endless(const QByteArray& declaredLength = {})
{
    // The length is captured by value because the server calls the handler after this function has
    // returned. The body is a 4096-byte block sent over and over; the slow-writing test rebuilds
    // it from the same size and seed.
    return [declaredLength](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response r;
        r.body = randomBytes(4096, 7);
        r.endless = true;
        if (!declaredLength.isEmpty())
            r.headers.emplaceBack("Content-Length", declaredLength);
        return r;
    };
}

// Port 0 lets the system choose a free port. Once the socket is gone nobody listens there, so a
// connection to it is refused.
quint16 closedPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();  // closed again when s goes
}

// ---- HTTP client --------------------------------------------------------

class HttpClientTest : public vn::test::HomeTest {
protected:
    LoopbackHttpServer server;
};

TEST_F(HttpClientTest, GetIntoMemory)
{
    const QByteArray gif = randomBytes(5000, 1);
    server.setResource("/resim.gif", {gif, "image/gif", {}, {}, true});
    HttpClient http;
    const auto r = http.get(server.url("/resim.gif"));
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, gif);
    EXPECT_TRUE(r.error.isEmpty());
}

TEST_F(HttpClientTest, GetFailures)
{
    server.setResource("/buyuk", {randomBytes(4096, 2), "application/octet-stream", {}, {}, true});
    HttpClient http;
    http.setTimeout(5000);

    const auto missing = http.get(server.url("/yok"));
    EXPECT_FALSE(missing.ok);
    // The server answered, so its status is passed on although the request counts as failed; the
    // refused connection below has no answer and reports 0.
    EXPECT_EQ(missing.status, 404);
    EXPECT_TRUE(missing.error.contains("404"));

    const auto refused = http.get(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort())));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.error.isEmpty());

    // These fail without any server: a file URL must not be read as a local file, and an empty URL
    // leads nowhere.
    EXPECT_FALSE(http.get(QUrl("file:///etc/passwd")).ok);
    EXPECT_FALSE(http.get(QUrl()).ok);

    // 4096 bytes against a cap of 1000. The part already received is dropped, not returned as a
    // short body.
    http.setMaxBodySize(1000);
    const auto big = http.get(server.url("/buyuk"));
    EXPECT_FALSE(big.ok);
    EXPECT_TRUE(big.body.isEmpty());
    EXPECT_FALSE(big.error.isEmpty());
}

TEST_F(HttpClientTest, EndlessAnswerStopsAtTheSizeCapOrTheTimeLimit)
{
    struct Case {
        const char* what;
        int chunkBytes, delayMs;  // a trickle never stalls long enough for the stall time-out
        qint64 maxBody;
        int timeLimitMs;
        const char* messagePart;
        int atLeastMs;
    };
    // Each case can end in one way only. The fast one has just the 2 MB cap. The trickle sends 256
    // bytes every 20 ms, about 10 KB in 800 ms, far below its 64 MB cap, so the time limit has to
    // end it.
    const Case cases[] = {
        {"fast", 0, 0, 2 * 1024 * 1024, 0, "büyük", 0},
        {"trickle", 256, 20, 64 * 1024 * 1024, 800, "süre", 700},
    };
    server.setHandler("/sonsuz", endless());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.setChunking(c.chunkBytes, c.delayMs);
        HttpClient http;
        http.setMaxBodySize(c.maxBody);
        http.setTimeLimit(c.timeLimitMs);
        QElapsedTimer t;
        t.start();
        const auto r = http.get(server.url("/sonsuz"));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.body.isEmpty());
        EXPECT_TRUE(r.error.contains(c.messagePart)) << r.error.toStdString();
        // The lower bound sits 100 ms under the limit to allow for timer inaccuracy; the upper one
        // only shows that the endless answer was left.
        EXPECT_GE(t.elapsed(), c.atLeastMs);
        EXPECT_LT(t.elapsed(), 10000);
    }
}

TEST_F(HttpClientTest, FormPostEncodesNamesAndValues)
{
    server.setHandler("/guncelle", [](const LoopbackHttpServer::Request& req) {
        LoopbackHttpServer::Response resp;
        // Sends the received body back, so the test can check the request and the answer with one
        // exchange.
        resp.body = "yanıt:" + req.body;
        return resp;
    });
    HttpClient http;
    // Splits at each ampersand, then at the first equals sign: password=a&b=c=d becomes password
    // with a, and b with c=d. A name without an equals sign gets an empty value.
    const auto fields = HttpClient::fieldsFromQuery("islemdown=updatectrl&username=ali veli&password=a&b=c=d&bos");
    // An ASSERT, as the lines below index into the list.
    ASSERT_EQ(fields.size(), 5);
    EXPECT_EQ(fields[2], qMakePair(QString("password"), QString("a")));
    EXPECT_EQ(fields[3], qMakePair(QString("b"), QString("c=d")));
    EXPECT_EQ(fields[4], qMakePair(QString("bos"), QString()));

    const auto r = http.postForm(server.url("/guncelle"), {{"islemdown", "updatectrl"}, {"username", "Şükrü & Co"},
                                                         {"password", "p=1;x"}});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const auto req = server.requests().last();
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.headers.value("content-type"), "application/x-www-form-urlencoded");
    // Values are encoded as UTF-8 bytes, so Ş becomes %C5%9E. A space is %20, and the characters &
    // = ; are escaped so that they cannot split a field.
    EXPECT_EQ(req.body, "islemdown=updatectrl&username=%C5%9E%C3%BCkr%C3%BC%20%26%20Co&password=p%3D1%3Bx");
    EXPECT_EQ(r.body, "yanıt:" + req.body);
}

// ---- download thread ----------------------------------------------------

class DownloaderTest : public vn::test::HomeTest {
protected:
    LoopbackHttpServer server;
    // Two versions of one resource, differing in content and size, so a file mixed from both
    // matches neither.
    const QByteArray v1 = randomBytes(200 * 1024, 10);
    const QByteArray v2 = randomBytes(150 * 1024, 20);

    QString target() const { return home() + "/indir/NuvestaGuncelle.bin"; }
    QString side() const { return Downloader::sideFilePath(target()); }

    struct Outcome {
        bool finished = false;
        QString error;
        // Negative starting values make a signal that did not arrive show up in the checks.
        qint64 lastDone = -1;
        qint64 total = -2;
        int progressCount = 0;
        bool allInCallerThread = true;
    };

    // Runs one download to its end and returns what was seen. configure is called before the
    // start, for limits; onFirstProgress is called from inside the first progress signal, while
    // the download is running.
    Outcome run(const QUrl& url, std::function<void(Downloader&)> onFirstProgress = {},
                std::function<void(Downloader&)> configure = {})
    {
        Outcome o;
        Downloader dl;
        if (configure)
            configure(dl);
        // Connected without a receiver object, so the lambda runs in whichever thread emits. That
        // is what makes the thread comparison meaningful.
        QObject::connect(&dl, &Downloader::begun, [&](int id, qint64 total) {
            EXPECT_EQ(id, 1);
            o.total = total;
            o.allInCallerThread &= QThread::currentThread() == qApp->thread();
        });
        QObject::connect(&dl, &Downloader::progress, [&](int, qint64 done, qint64) {
            o.lastDone = done;
            if (o.progressCount++ == 0 && onFirstProgress)
                onFirstProgress(dl);
            o.allInCallerThread &= QThread::currentThread() == qApp->thread();
        });
        QObject::connect(&dl, &Downloader::finished, [&](int) { o.finished = true; });
        QObject::connect(&dl, &Downloader::failed, [&](int, const QString& e) { o.error = e; });
        // Created before the start so that the signal cannot be missed. Waiting on it runs the
        // event loop, which delivers the worker's reports to this thread.
        QSignalSpy ended(&dl, &Downloader::ended);
        EXPECT_TRUE(dl.start(url, target(), 1));
        EXPECT_FALSE(dl.start(url, target(), 1));  // one at a time
        EXPECT_TRUE(ended.wait(20000));
        EXPECT_FALSE(dl.isRunning());
        return o;
    }

    // Header names are looked up in lower case; a request without a range gives an empty value.
    QByteArray rangeOfLastRequest() const { return server.requests().last().headers.value("range"); }
};

TEST_F(DownloaderTest, FreshDownloadReportsProgressAndRemovesTheSideFile)
{
    server.setResource("/f", {v1, "application/octet-stream", "\"v1\"", {}, true});
    // 200 KB in pieces of 32 KB makes 7 pieces, enough for more than one progress report.
    server.setChunking(32 * 1024, 1);
    const Outcome o = run(server.url("/f"));
    EXPECT_TRUE(o.finished) << o.error.toStdString();
    EXPECT_EQ(o.total, v1.size());
    EXPECT_EQ(o.lastDone, v1.size());
    EXPECT_GE(o.progressCount, 2);
    EXPECT_TRUE(o.allInCallerThread);
    EXPECT_EQ(readAll(target()), v1);
    EXPECT_FALSE(QFileInfo::exists(side()));
    EXPECT_TRUE(rangeOfLastRequest().isEmpty());
}

TEST_F(DownloaderTest, InterruptedDownloadResumesByteIdentical)
{
    server.setResource("/f", {v1, "application/octet-stream", "\"v1\"", "Mon, 01 Jan 2024 10:00:00 GMT", true});
    server.cutNextResponseAfter("/f", v1.size() / 2);
    const Outcome first = run(server.url("/f"));
    EXPECT_FALSE(first.finished);
    EXPECT_FALSE(first.error.isEmpty());
    // The size is measured, not assumed to be half: how much was written before the cut may vary.
    const qint64 partial = QFileInfo(target()).size();
    EXPECT_GT(partial, 0);
    EXPECT_LT(partial, v1.size());
    EXPECT_EQ(readAll(target()), v1.left(partial));
    EXPECT_TRUE(QFileInfo::exists(side()));

    const Outcome second = run(server.url("/f"));
    EXPECT_TRUE(second.finished) << second.error.toStdString();
    // Asks from the first missing byte to the end: with 1000 bytes on disk that would be
    // bytes=1000-.
    EXPECT_EQ(rangeOfLastRequest(), "bytes=" + QByteArray::number(partial) + "-");
    // With If-Range the server sends the rest only if the ETag still matches, and the whole
    // resource otherwise. The ETag is used although a modification date was offered too.
    EXPECT_EQ(server.requests().last().headers.value("if-range"), "\"v1\"");
    EXPECT_EQ(second.total, v1.size());
    // Progress counts the whole file, including the bytes kept from the first run.
    EXPECT_EQ(second.lastDone, v1.size());
    EXPECT_EQ(readAll(target()), v1);
    EXPECT_FALSE(QFileInfo::exists(side()));
}

// A partial file is appended to only when it provably belongs to the same
// resource; every other case ends with exactly the server's current bytes.
TEST_F(DownloaderTest, PartialFileOfAnotherResourceIsNotAppendedTo)
{
    struct Case {
        const char* name;
        QString sideUrl;       // empty: no side file
        QString sideEtag;
        bool serverRanges;     // false: the server ignores Range
        bool serverIfRange;    // false: the server ignores If-Range (answers 206 anyway)
        bool expectRange;      // whether the first request asked for a range
        int requests;          // 2 when the answer had to be thrown away
        QByteArray expected;
    };
    const QString url = server.url("/f").toString();
    const QString otherUrl = server.url("/baska").toString();
    const std::vector<Case> cases = {
        {"no side file", {}, {}, true, true, false, 1, v2},
        {"side file of another URL", otherUrl, "\"v2\"", true, true, false, 1, v2},
        {"resource changed, server honours If-Range", url, "\"v1\"", true, true, true, 1, v2},
        {"resource changed, server ignores If-Range", url, "\"v1\"", true, false, true, 2, v2},
        {"server ignores Range", url, "\"v2\"", false, true, true, 1, v2},
        {"same resource", url, "\"v2\"", true, true, true, 1, v2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one target, so leftovers of the previous case have to go first.
        QFile::remove(target());
        QFile::remove(side());
        QDir().mkpath(QFileInfo(target()).absolutePath());
        // The partial bytes: of v1 where the test pretends another resource.
        const bool same = QString(c.name) == "same resource" || QString(c.name) == "server ignores Range";
        writeAll(target(), (same ? v2 : v1).left(1000));
        if (!c.sideUrl.isEmpty()) {
            vn::sys::IniFile ini(side());
            ini.writeString("Download", "url", c.sideUrl);
            ini.writeString("Download", "etag", c.sideEtag);
            ini.writeString("Download", "length", QString::number(same ? v2.size() : v1.size()));
        }
        // Leaves only this case's requests in the list, which first(), last() and size() below
        // depend on.
        server.clearRequests();
        if (c.serverIfRange) {
            // Clears the handler an earlier case may have set on the same path, so that the
            // resource is served.
            server.setHandler("/f", {});
            server.setResource("/f", {v2, "application/octet-stream", "\"v2\"", {}, c.serverRanges});
        } else {
            // Plays a server that sends a part of v2 even though If-Range names v1. Appending that
            // part to the old bytes would mix two versions.
            server.setHandler("/f", [this](const LoopbackHttpServer::Request& req) {
                LoopbackHttpServer::Response resp;
                // From bytes=1000- this cuts off the first 6 characters, then takes what stands
                // before the dash: 1000.
                const qint64 from = req.headers.value("range").mid(6).split('-').value(0).toLongLong();
                resp.status = 206;
                resp.headers = {{"ETag", "\"v2\""},
                                {"Content-Range", "bytes " + QByteArray::number(from) + '-'
                                                      + QByteArray::number(v2.size() - 1) + '/'
                                                      + QByteArray::number(v2.size())}};
                resp.body = req.headers.contains("range") ? v2.mid(from) : v2;
                // The repeated request carries no range and gets the complete file with status
                // 200.
                if (!req.headers.contains("range"))
                    resp.status = 200, resp.headers = {{"ETag", "\"v2\""}};
                return resp;
            });
        }
        const Outcome o = run(QUrl(url));
        EXPECT_TRUE(o.finished) << o.error.toStdString();
        ASSERT_FALSE(server.requests().isEmpty());
        EXPECT_EQ(server.requests().first().headers.value("range"), c.expectRange ? "bytes=1000-" : "");
        EXPECT_EQ(server.requests().size(), c.requests);
        // The second attempt must ask for the whole file; another range would bring the same
        // mismatch again.
        if (c.requests == 2) {
            EXPECT_TRUE(server.requests().last().headers.value("range").isEmpty());
        }
        EXPECT_EQ(readAll(target()), c.expected);
        EXPECT_FALSE(QFileInfo::exists(side()));
    }
}

TEST_F(DownloaderTest, AlreadyCompletePartialEndsAsSuccess)
{
    // Everything arrived before the last run ended: the server refuses the
    // range past the end, which means the file is complete.
    server.setResource("/f", {v1, "application/octet-stream", "\"v1\"", {}, true});
    QDir().mkpath(QFileInfo(target()).absolutePath());
    writeAll(target(), v1);
    vn::sys::IniFile ini(side());
    ini.writeString("Download", "url", server.url("/f").toString());
    ini.writeString("Download", "etag", "\"v1\"");
    // The recorded length equals the size on disk, which tells a finished file from one that is
    // merely out of step with the server.
    ini.writeString("Download", "length", QString::number(v1.size()));

    const Outcome o = run(server.url("/f"));
    EXPECT_TRUE(o.finished) << o.error.toStdString();
    // 200 x 1024 gives bytes=204800-, one past the last byte. The single request shows that
    // nothing was fetched again.
    EXPECT_EQ(rangeOfLastRequest(), "bytes=" + QByteArray::number(v1.size()) + "-");
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(readAll(target()), v1);
}

TEST_F(DownloaderTest, CancelStopsTheThreadAndKeepsThePartialFile)
{
    const QByteArray big = randomBytes(1024 * 1024, 30);
    server.setResource("/f", {big, "application/octet-stream", "\"b\"", {}, true});
    // 1 MB in pieces of 4096 bytes is 256 pieces, over 5 seconds at 20 ms each, so a cancel at the
    // first progress comes long before the end.
    server.setChunking(4096, 20);
    const Outcome o = run(server.url("/f"), [](Downloader& dl) { dl.cancel(); });
    EXPECT_FALSE(o.finished);
    EXPECT_TRUE(o.error.contains("iptal"));
    const qint64 size = QFileInfo(target()).size();
    EXPECT_LT(size, big.size());
    // What is kept must be an exact beginning of the file; together with the side file that allows
    // a later resume.
    EXPECT_EQ(readAll(target()), big.left(size));
    EXPECT_TRUE(QFileInfo::exists(side()));
}

TEST_F(DownloaderTest, ServerErrorsFailWithoutTouchingAnExistingFile)
{
    QDir().mkpath(QFileInfo(target()).absolutePath());
    writeAll(target(), "eski");
    const Outcome missing = run(server.url("/yok"));
    EXPECT_FALSE(missing.finished);
    EXPECT_TRUE(missing.error.contains("404"));
    // The body of an error answer must not replace what the user already has.
    EXPECT_EQ(readAll(target()), "eski");

    const Outcome refused = run(QUrl(QStringLiteral("http://127.0.0.1:%1/f").arg(closedPort())));
    EXPECT_FALSE(refused.finished);
    EXPECT_FALSE(refused.error.isEmpty());
    EXPECT_EQ(readAll(target()), "eski");
}

TEST_F(DownloaderTest, EndlessAnswerStopsAtTheSizeCapAndLeavesNoFile)
{
    server.setHandler("/f", endless());
    server.setChunking(16 * 1024, 1);
    QElapsedTimer t;
    t.start();
    const Outcome o = run(server.url("/f"), {}, [](Downloader& dl) { dl.setMaxSize(1024 * 1024); });
    EXPECT_FALSE(o.finished);
    EXPECT_TRUE(o.error.contains("büyük")) << o.error.toStdString();
    // The cap holds for the reported progress too, not just for the final outcome.
    EXPECT_LE(o.lastDone, 1024 * 1024);
    // Unlike a cancel or a time-out, which keep the partial file, going over the cap removes it: a
    // resume would only hit the cap again.
    EXPECT_FALSE(QFileInfo::exists(target()));
    EXPECT_FALSE(QFileInfo::exists(side()));
    EXPECT_LT(t.elapsed(), 10000);
}

TEST_F(DownloaderTest, DeclaredSizeOverTheCapFailsBeforeTouchingAnExistingFile)
{
    QDir().mkpath(QFileInfo(target()).absolutePath());
    writeAll(target(), "eski");
    // The declared length is 10 GB (10 x 1024 x 1024 x 1024), so the header alone is enough to
    // refuse, before the target is opened.
    server.setHandler("/f", endless("10737418240"));
    const Outcome o = run(server.url("/f"), {}, [](Downloader& dl) { dl.setMaxSize(1024 * 1024); });
    EXPECT_FALSE(o.finished);
    EXPECT_TRUE(o.error.contains("büyük")) << o.error.toStdString();
    EXPECT_EQ(readAll(target()), "eski");
}

TEST_F(DownloaderTest, TimeLimitEndsATrickleAndKeepsThePartialFile)
{
    server.setHandler("/f", endless());
    // About 40 KB arrive within the 800 ms limit, so the file is not empty when the time is up.
    server.setChunking(1024, 20);
    QElapsedTimer t;
    t.start();
    const Outcome o = run(server.url("/f"), {}, [](Downloader& dl) { dl.setTimeLimit(800); });
    EXPECT_FALSE(o.finished);
    EXPECT_TRUE(o.error.contains("süre")) << o.error.toStdString();
    EXPECT_GE(t.elapsed(), 700);
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_GT(QFileInfo(target()).size(), 0);
    EXPECT_TRUE(QFileInfo::exists(side()));
}

// A disk slower than the line: the worker's thread stops for a while at the
// first piece (as a write that blocks would). What the line brings meanwhile
// waits in the socket, not in memory.
TEST_F(DownloaderTest, SlowWritingHoldsTheLineNotTheMemory)
{
    // A multiple of 4096, so the check at the end can compare whole blocks.
    constexpr qint64 size = 96LL * 1024 * 1024;
    server.setHandler("/f", endless(QByteArray::number(size)));
    // Created before the download so that only growth from here on is counted.
    vn::test::PeakResident peak;
    QThread thread;
    auto cancel = std::make_shared<std::atomic_bool>(false);
    // Uses the worker without Downloader, to get at its thread. It has no parent, as moveToThread
    // requires.
    auto* worker = new vn::sys::DownloadWorker(server.url("/f"), target(), {}, {0, 0, 0}, cancel);
    worker->moveToThread(&thread);
    QObject::connect(&thread, &QThread::started, worker, &vn::sys::DownloadWorker::run);
    // Has to be direct: the QThread object belongs to the test's thread, which sits in wait()
    // without an event loop, so a queued quit would not arrive.
    QObject::connect(worker, &vn::sys::DownloadWorker::done, &thread, &QThread::quit, Qt::DirectConnection);
    bool stalled = false;
    // Direct as well, so that the sleep blocks the worker's own thread and not the test's.
    QObject::connect(worker, &vn::sys::DownloadWorker::progress, worker, [&](qint64, qint64) {
        if (!stalled) {
            stalled = true;
            QThread::msleep(1500);
        }
    }, Qt::DirectConnection);
    bool succeeded = false;
    QString error;
    QObject::connect(worker, &vn::sys::DownloadWorker::succeeded, worker, [&] { succeeded = true; }, Qt::DirectConnection);
    QObject::connect(worker, &vn::sys::DownloadWorker::failed, worker, [&](const QString& e) { error = e; },
                     Qt::DirectConnection);
    thread.start();
    ASSERT_TRUE(thread.wait(60000));
    // Deleted only after the thread has ended, when nothing can be running in the worker any more.
    delete worker;
    EXPECT_TRUE(succeeded) << error.toStdString();
    if (peak.known()) {
        // Holding the whole download in memory would add about 96 MB; a third of that leaves room
        // for ordinary buffers.
        EXPECT_LT(peak.growthBytes(), 32LL * 1024 * 1024);
    }
    // The bytes are all there, in order.
    QFile f(target());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), size);
    const QByteArray pattern = randomBytes(4096, 7);
    for (qint64 at = 0; at < size; at += 4096) {
        // Stops at the first difference; otherwise one shift could report up to 24576 blocks.
        if (f.read(4096) != pattern) {
            ADD_FAILURE() << "differs in the block at " << at;
            break;
        }
    }
}

TEST_F(DownloaderTest, DestroyingARunningDownloaderWaitsForItsThread)
{
    server.setResource("/f", {randomBytes(512 * 1024, 40), "application/octet-stream", {}, {}, true});
    server.setChunking(1024, 20);
    {
        // 512 pieces at 20 ms take over 10 seconds, so after 50 ms the download is still running
        // when the scope ends and destroys it.
        Downloader dl;
        ASSERT_TRUE(dl.start(server.url("/f"), target()));
        QThread::msleep(50);
    }
    // Getting here is the check: Qt aborts the process when a QThread is destroyed while it is
    // still running.
    SUCCEED();
}

}  // namespace
