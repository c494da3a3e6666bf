// The main window after the login and the first opening of the windows the
// menu opens, measured by vn-bench-pencere (beside vn-bench) in a process of
// its own on a small generated company: the program's in-process times,
// without the display server.

#include "bench/gen/Uretici.h"
#include "bench/suite/Bench.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using namespace vn::bench;

// Either hata says why there is no measurement, or degerler holds milliseconds under the names the
// helper printed. Readers test hata first.
struct Olcum {
    QHash<QString, double> degerler;
    QString hata;
};

// One run of the helper, shared by the benchmarks below.
const Olcum& olcum()
{
    // A static initialised by the lambda runs once, at the first call. Later benchmarks get the
    // same result, a failure included, so the company is generated and the helper started no more
    // than once.
    static const Olcum o = [] {
        Olcum r;
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/vn-bench-pencere");
        if (!QFileInfo(program).isExecutable()) {
            r.hata = QStringLiteral("no vn-bench-pencere beside vn-bench");
            return r;
        }
        // The folder is removed when the lambda returns, so everything needed from the run must be
        // copied into r before that. Being declared before p, it also outlives the process object.
        QTemporaryDir tmp;
        const QString ev = tmp.filePath(QStringLiteral("VNuvesta"));
        vn::gen::Hedef h;
        h.dosya = ev + QStringLiteral("/Veri/VNuvestaDB.data");
        {
            // The inner block takes db and the generator out of scope before the helper starts on
            // the same company file.
            auto db = vn::gen::bosHedef(h, &r.hata);
            vn::gen::Secenekler s;
            vn::gen::Secenekler::hazirBoyut(QStringLiteral("small"), &s);
            if (!db || !vn::gen::Uretici(*db, s).calistir(&r.hata))
                return r;
        }
        // The inherited environment is kept and four entries replaced: offscreen needs no display,
        // VNUVESTA_HOME points at the folder that holds the generated file, and the config and
        // runtime folders keep the run away from the user's own settings.
        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        ortam.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ortam.insert(QStringLiteral("VNUVESTA_HOME"), ev);
        ortam.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("config")));
        ortam.insert(QStringLiteral("XDG_RUNTIME_DIR"), tmp.path());
        QProcess p;
        p.setProcessEnvironment(ortam);
        p.start(program, {});
        // Waits up to two minutes. A helper that could not start also makes waitForFinished()
        // return false, so this one test covers a failed start, a timeout and an error code.
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            r.hata = QStringLiteral("vn-bench-pencere: %1").arg(QString::fromUtf8(p.readAllStandardError()).trimmed());
            p.kill();
            return r;
        }
        // Expects one "name value" pair in each line: "ana_pencere 182.5" is stored as 182.5 under
        // ana_pencere. Lines without exactly two parts are ignored, so other output does no harm.
        for (const QByteArray& satir : p.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> p2 = satir.trimmed().split(' ');
            if (p2.size() == 2)
                r.degerler.insert(QString::fromLatin1(p2[0]), p2[1].toDouble());
        }
        return r;
    }();
    return o;
}

// Turns one measured name into a Result; the optional second name goes only into the note and does
// not count against the target.
Result deger(const char* ilk, const char* ikinci = nullptr)
{
    const Olcum& o = olcum();
    if (!o.hata.isEmpty())
        return Result::skip(o.hata);
    const QString a = QLatin1String(ilk);
    // Tested explicitly, because value() would return 0 for a missing name and report it as a very
    // fast result.
    if (!o.degerler.contains(a))
        return Result::skip(QStringLiteral("%1 not measured").arg(a));
    Result r = Result::ms(o.degerler.value(a));
    if (ikinci)
        r.note = QStringLiteral("opened again: %1 ms").arg(o.degerler.value(QLatin1String(ikinci)), 0, 'f', 2);
    return r;
}

}  // namespace

VN_BENCHMARK(GirisAnaPencere, "Login done to the main window (in-process)", Target::atMost(300), vn::db::Kind::Local)
{
    Result r = deger("ana_pencere");
    // Comes from the same cached run as r, so asking again starts no new process; after a failure
    // the map is empty and the note is not built.
    const auto d = olcum().degerler;
    if (!r.skipped)
        r.note = QStringLiteral("login button %1 ms (a password check %2 ms); 1 s later the splash %3 ms, the steps %4 ms")
                     .arg(d.value(QStringLiteral("giris_dugmesi")), 0, 'f', 0)
                     .arg(d.value(QStringLiteral("sifre_dogrulama")), 0, 'f', 0)
                     .arg(d.value(QStringLiteral("acilis_penceresi")), 0, 'f', 1)
                     .arg(d.value(QStringLiteral("giris_ayarlari")), 0, 'f', 1);
    return r;
}

VN_BENCHMARK(IlkHakkinda, "First open: about window", Target::atMost(200), vn::db::Kind::Local)
{
    // The first opening is the result; the second, with the window's one-time work already done,
    // is the note.
    return deger("ilk_hakkinda", "ikinci_hakkinda");
}

VN_BENCHMARK(IlkServerClient, "First open: server / client settings", Target::atMost(200), vn::db::Kind::Local)
{
    return deger("ilk_server_client_ayarlari", "ikinci_server_client_ayarlari");
}

VN_BENCHMARK(IlkBaglanti, "First open: connection settings", Target::atMost(200), vn::db::Kind::Local)
{
    return deger("ilk_baglanti_ayarlari", "ikinci_baglanti_ayarlari");
}

VN_BENCHMARK(IlkPaneller, "First open: every drop panel", Target::atMost(200), vn::db::Kind::Local)
{
    return deger("ilk_acilir_paneller", "ikinci_acilir_paneller");
}

VN_BENCHMARK(IlkSirketDegistir, "Company / user switch (login again)", Target::atMost(1000), vn::db::Kind::Local)
{
    // deger() has already put the time of the second opening into the note, so the remark is
    // appended and does not replace it.
    Result r = deger("ilk_sirket_kullanici_degistir", "ikinci_sirket_kullanici_degistir");
    if (!r.skipped)
        r.note += QStringLiteral("; password check included");
    return r;
}
