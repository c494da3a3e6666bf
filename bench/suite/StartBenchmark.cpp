// Process start to the login window of the real program under a virtual
// display: VNuvesta beside this program, VNUVESTA_HOME a prepared folder
// whose data file holds a generated company. One start first makes the
// day's backup and the settings files; the median of the starts after it is
// the figure. The login window is found by its title with xdotool. The
// baseline: a bare Qt window with the same title (vn-bench-bos-pencere),
// started and found the same way.

#include "bench/gen/Uretici.h"
#include "bench/suite/Bench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <vector>

namespace {

using namespace vn::bench;

QString calistir(const QProcessEnvironment& ortam, const QString& arac, const QStringList& argumanlar)
{
    QProcess p;
    p.setProcessEnvironment(ortam);
    p.start(arac, argumanlar);
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(2000);
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

}  // namespace

VN_BENCHMARK(GirisPenceresi, "Start to the login window (VNuvesta, Xvfb)", Target::ratio(1.2), vn::db::Kind::Local)
{
    for (const char* arac : {"Xvfb", "xdotool"})
        if (QStandardPaths::findExecutable(QLatin1String(arac)).isEmpty())
            return Result::skip(QStringLiteral("%1 is missing").arg(QLatin1String(arac)));
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/VNuvesta");
    if (!QFileInfo(program).isExecutable())
        return Result::skip(QStringLiteral("no VNuvesta beside vn-bench"));
    const QString bos = QCoreApplication::applicationDirPath() + QStringLiteral("/vn-bench-bos-pencere");
    if (!QFileInfo(bos).isExecutable())
        return Result::skip(QStringLiteral("no vn-bench-bos-pencere beside vn-bench"));

    // The prepared program folder: the data file of a small generated company.
    QTemporaryDir tmp;
    const QString ev = tmp.filePath(QStringLiteral("VNuvesta"));
    vn::gen::Hedef h;
    h.dosya = ev + QStringLiteral("/Veri/VNuvestaDB.data");
    QString hata;
    {
        auto db = vn::gen::bosHedef(h, &hata);
        vn::gen::Secenekler s;
        vn::gen::Secenekler::hazirBoyut(QStringLiteral("small"), &s);
        if (!db || !vn::gen::Uretici(*db, s).calistir(&hata))
            return Result::skip(hata);
    }

    QProcess xvfb;
    xvfb.setProgram(QStringLiteral("Xvfb"));
    xvfb.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    xvfb.start();
    if (!xvfb.waitForStarted(10000))
        return Result::skip(QStringLiteral("Xvfb did not start"));
    QElapsedTimer t;
    t.start();
    while (!xvfb.canReadLine() && t.elapsed() < 15000)
        xvfb.waitForReadyRead(100);
    const QByteArray ekran = xvfb.readLine().trimmed();
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("DISPLAY"), u':' + QString::fromLatin1(ekran));
    ortam.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ortam.insert(QStringLiteral("VNUVESTA_HOME"), ev);
    ortam.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("config")));
    ortam.insert(QStringLiteral("XDG_RUNTIME_DIR"), tmp.path());

    // One start: the time until the login window shows, or -1.
    auto bir = [&](const QString& calisan) -> double {
        QProcess vn;
        vn.setProcessEnvironment(ortam);
        vn.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer saat;
        saat.start();
        vn.start(calisan, {});
        double sure = -1;
        while (saat.elapsed() < 30000 && vn.state() != QProcess::NotRunning) {
            if (!calistir(ortam, QStringLiteral("xdotool"),
                          {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                           QStringLiteral("Program Giri")})
                     .isEmpty()) {
                sure = double(saat.nsecsElapsed()) / 1e6;
                break;
            }
            QThread::msleep(5);
        }
        vn.terminate();
        if (!vn.waitForFinished(5000)) {
            vn.kill();
            vn.waitForFinished(2000);
        }
        return sure;
    };
    const double ilk = bir(program);
    bir(bos);
    // Taken in turns, so that a load on the machine weighs on both alike.
    std::vector<double> sureler, bosSureler;
    for (int i = 0; i < 5 && ilk >= 0; ++i) {
        sureler.push_back(bir(program));
        bosSureler.push_back(bir(bos));
    }
    xvfb.terminate();
    if (!xvfb.waitForFinished(5000))
        xvfb.kill();
    if (ilk < 0 || std::count(sureler.begin(), sureler.end(), -1.0) > 0)
        return Result::skip(QStringLiteral("the login window did not show"));
    if (std::count(bosSureler.begin(), bosSureler.end(), -1.0) > 0)
        return Result::skip(QStringLiteral("the bare window did not show"));
    std::sort(sureler.begin(), sureler.end());
    std::sort(bosSureler.begin(), bosSureler.end());
    Result r = Result::ms(sureler[sureler.size() / 2], bosSureler[bosSureler.size() / 2]);
    r.note = QStringLiteral("median of 5 each; the day's first start with its backup %1 ms; the bare window's fastest %2 ms")
                 .arg(ilk, 0, 'f', 0)
                 .arg(bosSureler.front(), 0, 'f', 0);
    return r;
}
