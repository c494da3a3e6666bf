/*
 * Runs a private Xvfb server and, on request, a tray host, and drives programs on it through
 * xdotool and import. baslat comes first: it learns the display number and builds the environment
 * m_ortam, which calistir and the tray then use. The window helpers all go through calistir, one
 * short-lived tool process at a time, and pass on the window id that pencereBekle returns. Tool
 * failures show only as empty output, so callers check for an empty string.
 */
#include "XvfbEkrani.h"

#include "UiTestSupport.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

namespace vn::test {

namespace {

// Asks the process to end and kills it if it is still there after 5 seconds. One that was never
// started counts as not running and is skipped.
void bitir(QProcess& p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

}  // namespace

XvfbEkrani::~XvfbEkrani()
{
    // The tray is a client of the display, so it ends first; stopping Xvfb first would cut its
    // connection.
    bitir(m_tepsi);
    bitir(m_xvfb);
}

QString XvfbEkrani::eksikArac(const QStringList& digerleri)
{
    for (const QString& arac : QStringList{QStringLiteral("Xvfb"), QStringLiteral("xdotool"), QStringLiteral("import")}
                                   + digerleri)
        if (QStandardPaths::findExecutable(arac).isEmpty())
            return arac + QStringLiteral(" is missing; ./vn setup installs it");
    return {};
}

bool XvfbEkrani::baslat(const QString& klasor)
{
    m_xvfb.setProgram(QStringLiteral("Xvfb"));
    // With -displayfd 1 the server picks a free display number itself and writes it to stdout once
    // it is ready, so parallel tests do not compete for a fixed number.
    m_xvfb.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    m_xvfb.start();
    if (!m_xvfb.waitForStarted(10000))
        return false;
    QElapsedTimer t;
    t.start();
    // Waits for a complete line, so that a number such as 12 is not read after its first digit.
    while (!m_xvfb.canReadLine() && t.elapsed() < 15000)
        m_xvfb.waitForReadyRead(200);
    const QByteArray ekran = m_xvfb.readLine().trimmed();
    if (ekran.isEmpty())
        return false;
    m_ortam = QProcessEnvironment::systemEnvironment();
    // The server prints the bare number: 99 becomes ":99".
    m_ortam.insert(QStringLiteral("DISPLAY"), u':' + QString::fromLatin1(ekran));
    // Overrides the inherited value: the test main sets "offscreen" when none is given, and a
    // program started with that would open no window on this display.
    m_ortam.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_ortam.insert(QStringLiteral("VNUVESTA_HOME"), klasor + QStringLiteral("/VNuvesta"));
    // The registry stand-in and Qt's runtime files stay in the test's folder.
    m_ortam.insert(QStringLiteral("XDG_CONFIG_HOME"), klasor + QStringLiteral("/config"));
    m_ortam.insert(QStringLiteral("XDG_RUNTIME_DIR"), klasor);
    return true;
}

// Needs a successful baslat before it, since the tray finds the display through m_ortam.
bool XvfbEkrani::tepsiBaslat()
{
    m_tepsi.setProcessEnvironment(m_ortam);
    m_tepsi.setProgram(QStringLiteral("trayer"));
    m_tepsi.setArguments({QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--align"),
                          QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                          QStringLiteral("--width"), QStringLiteral("120"), QStringLiteral("--heighttype"),
                          QStringLiteral("pixel"), QStringLiteral("--height"), QStringLiteral("32")});
    m_tepsi.start();
    if (!m_tepsi.waitForStarted(10000))
        return false;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 15000) {
        // The tray counts as ready when its window is visible, not when its process runs. The
        // anchors keep out windows that merely have "panel" in their title.
        if (!calistir(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                  QStringLiteral("--name"), QStringLiteral("^panel$")})
                 .isEmpty())
            return true;
        QThread::msleep(50);
    }
    return false;
}

// Blocks until the tool ends, at most about 15 seconds before it is killed. The exit code is not
// looked at, and a tool that cannot start gives an empty string.
QString XvfbEkrani::calistir(const QString& arac, const QStringList& argumanlar) const
{
    QProcess p;
    p.setProcessEnvironment(m_ortam);
    p.start(arac, argumanlar);
    if (!p.waitForFinished(15000)) {
        p.kill();
        p.waitForFinished(2000);
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString XvfbEkrani::pencereBekle(const QString& ad, int ms, const QProcess* program) const
{
    QElapsedTimer t;
    t.start();
    // The time is checked between searches, so a slow search can overrun ms, and with ms = 0 no
    // search is made.
    while (t.elapsed() < ms) {
        // xdotool prints one window id per line; only the first match is kept.
        const QString kimlik = calistir(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                                    QStringLiteral("--name"), ad})
                                   .section(u'\n', 0, 0);
        if (!kimlik.isEmpty()) {
            QThread::msleep(300);  // let the window take input
            return kimlik;
        }
        if (program && program->state() == QProcess::NotRunning)
            return {};
        QThread::msleep(50);
    }
    return {};
}

// Searches once without waiting; use pencereBekle for a window that is still to come.
bool XvfbEkrani::gorunur(const QString& ad) const
{
    return !calistir(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), ad})
                .isEmpty();
}

void XvfbEkrani::tuslar(const QString& pencere, const QStringList& tuslar) const
{
    // The key command names no window and goes to whichever has the focus, so --sync waits until
    // the focus has really moved.
    calistir(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), pencere});
    calistir(QStringLiteral("xdotool"),
             QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + tuslar);
}

void XvfbEkrani::yaz(const QString& pencere, const QString& metin) const
{
    calistir(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), pencere});
    calistir(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), metin});
}

void XvfbEkrani::tikla(const QString& pencere, int x, int y, int dugme) const
{
    // With --shell the geometry comes as lines such as WIDTH=640 and HEIGHT=480, which the loop
    // below picks out.
    const QStringList geo =
        calistir(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), pencere})
            .split(u'\n');
    int w = 0, h = 0;
    for (const QString& satir : geo) {
        if (satir.startsWith(QStringLiteral("WIDTH=")))
            w = satir.mid(6).toInt();
        else if (satir.startsWith(QStringLiteral("HEIGHT=")))
            h = satir.mid(7).toInt();
    }
    // In a window 640 wide, x = -10 becomes 630, while x = 0 stays the left edge. Move and click
    // share one xdotool call, so they run in order.
    calistir(QStringLiteral("xdotool"),
             {QStringLiteral("mousemove"), QStringLiteral("--window"), pencere, QString::number(x < 0 ? w + x : x),
              QString::number(y < 0 ? h + y : y), QStringLiteral("click"), QString::number(dugme)});
}

void XvfbEkrani::ekranGoruntusu(const QString& dosya) const
{
    // The root window covers the whole screen, and import takes the image format from the
    // extension of dosya.
    calistir(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), screenshotPath(dosya)});
}

}  // namespace vn::test
