// vn-bench: every registered benchmark on the generated company of each
// engine, printed as one table. The company is generated once and kept in
// the cache folder (local) or on the server (MariaDB); a company whose
// stamp (generator options and schema catalog) differs is made again.
//
//   vn-bench [--size large] [--engine local|mariadb|all] [--filter text] [--plans] [--cache DIR]

#include "bench/suite/Bench.h"

#include "bench/gen/Sorgular.h"
#include "common/SchemaBuild.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/FonkDB.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace vn::bench {

namespace {

// One registered benchmark. An empty `only` lets it run on both engines; otherwise main skips it
// on the other kind.
struct Entry {
    QString name;
    Function f;
    Target target;
    std::optional<vn::db::Kind> only;
};

// Registration runs from static initialisers in other source files, whose order across files the
// language leaves open. A function-local static is built on the first call, so the vector exists
// however early that call comes. The order of the table's rows follows the order of registration.
std::vector<Entry>& benchmarks()
{
    static std::vector<Entry> v;
    return v;
}

// A function-local static for the same reason as benchmarks(): VN_BENCH_CHILD inserts before main
// starts.
QHash<QString, ChildFunction>& children()
{
    static QHash<QString, ChildFunction> h;
    return h;
}

void out(const QString& s)
{
    std::printf("%s\n", s.toUtf8().constData());
    // Flushed line by line, so progress shows at once even when stdout is a pipe, which C would
    // otherwise buffer in blocks.
    std::fflush(stdout);
}

// Fewer decimals as the figure grows: 250.4 gives "250", 12.5 gives "12.50", 0.25 gives "0.250".
// NaN, meaning no figure, gives "-".
QString number(double v)
{
    if (std::isnan(v))
        return QStringLiteral("-");
    if (std::fabs(v) >= 100)
        return QString::number(v, 'f', 0);
    if (std::fabs(v) >= 1)
        return QString::number(v, 'f', 2);
    return QString::number(v, 'f', 3);
}

// Text already as wide as w comes back whole, never cut; the test also keeps the fill count from
// going negative.
QString pad(const QString& s, int w)
{
    return s.size() >= w ? s : s + QString(w - s.size(), u' ');
}

QString padLeft(const QString& s, int w)
{
    return s.size() >= w ? s : QString(w - s.size(), u' ') + s;
}

// The engine's company: opened from the cache when its stamp matches,
// otherwise generated again.
std::unique_ptr<vn::db::Connection> company(Context& ctx, QString* error)
{
    QString e;
    // A target that won't open and one with another stamp are treated alike: both fall through to
    // generation, and the message in e is dropped. The connection belongs to the if statement, so
    // a stale one is closed before bosHedef works on the same target.
    if (auto c = vn::gen::hedefiAc(ctx.target, &e); c && vn::gen::damgaOku(*c) == vn::gen::damga(ctx.size)) {
        out(QStringLiteral("%1: the generated company from the cache").arg(ctx.engine));
        return c;
    }
    out(QStringLiteral("%1: generating the company (%2)").arg(ctx.engine, ctx.size.imza()));
    auto c = vn::gen::bosHedef(ctx.target, error);
    if (!c)
        return nullptr;
    vn::gen::Uretici u(*c, ctx.size);
    u.setIlerleme([&](const QString& line) { out(QStringLiteral("  ") + line); });
    QElapsedTimer t;
    t.start();
    if (!u.calistir(error))
        return nullptr;
    out(QStringLiteral("%1: generated in %2 s, %3 MB")
            .arg(ctx.engine)
            .arg(double(t.elapsed()) / 1000.0, 0, 'f', 1)
            .arg(double(vn::gen::hedefBoyutu(*c, ctx.target)) / 1048576.0, 0, 'f', 0));
    // The stamp goes in last, after calistir has succeeded. A run that fails earlier returns
    // without writing it, so half-made data is not marked as complete.
    if (!vn::gen::damgaYaz(*c, ctx.size, error))
        return nullptr;
    return c;
}

// Needs ctx.db and ctx.prefix set. A statement whose plan has entries in taramalar gets the
// full-read remark in its heading; an error is printed under the heading and the loop goes on.
void printPlans(Context& ctx)
{
    for (const vn::gen::ListeSorgusu& s : vn::gen::kontrolSorgulari(ctx.dialect(), ctx.prefix, ctx.size.sonGun)) {
        const vn::gen::Plan p = vn::gen::plan(*ctx.db, s);
        out(QStringLiteral("-- %1, %2%3").arg(s.ad, ctx.engine,
                                               p.taramalar.isEmpty() ? QString() : QStringLiteral(" (reads the ledger in full)")));
        if (!p.hata.isEmpty())
            out(QStringLiteral("   error: ") + p.hata);
        for (const QString& l : p.satirlar)
            out(QStringLiteral("   ") + l);
    }
}

}  // namespace

QString Target::text(const QString& unit) const
{
    if (std::isnan(limit))
        return {};
    return isRatio ? QStringLiteral("<= %1x raw").arg(limit) : QStringLiteral("<= %1 %2").arg(limit).arg(unit);
}

// Three outcomes: met, missed, or nothing to judge. The last covers no limit, a skipped result,
// and a ratio target without a positive baseline, which also avoids dividing by zero. With
// ratio(1.3), a value of 24 over a raw 20 is 1.2 and meets it; 30 over 20 is 1.5 and does not.
std::optional<bool> Target::met(const Result& r) const
{
    if (std::isnan(limit) || r.skipped)
        return std::nullopt;
    if (isRatio) {
        if (std::isnan(r.raw) || r.raw <= 0)
            return std::nullopt;
        return r.value / r.raw <= limit;
    }
    return r.value <= limit;
}

// The constant true exists so that the macro can initialise a static bool with this call, which is
// what makes registration happen before main.
bool registerBenchmark(const char* name, Function f, Target target, std::optional<vn::db::Kind> only)
{
    benchmarks().push_back({QString::fromUtf8(name), std::move(f), target, only});
    return true;
}

// A second registration under the same name replaces the first, as QHash::insert does.
bool registerChild(const char* name, ChildFunction f)
{
    children().insert(QString::fromUtf8(name), std::move(f));
    return true;
}

// The word "result" in front is what runChild looks for. The name must hold no space, since the
// line is split at spaces and must give exactly three words.
void report(const QString& name, double value)
{
    out(QStringLiteral("result %1 %2").arg(name).arg(value, 0, 'g', 12));
}

// Starts this same executable with --child and hands over what main needs to rebuild a Context:
// engine, file, database and prefix. The open connection, size and cache folder are not passed, so
// a task must open the company itself from c.target.
ChildOutput runChild(Context& c, const QString& task, const QStringList& args)
{
    ChildOutput o;
    QProcess p;
    QStringList a = {QStringLiteral("--child"), task, QStringLiteral("--engine"),
                     c.kind == vn::db::Kind::Local ? QStringLiteral("local") : QStringLiteral("mariadb"),
                     QStringLiteral("--file"), c.target.dosya, QStringLiteral("--database"), c.target.veritabani,
                     QStringLiteral("--prefix"), c.prefix};
    // args come after the options and reach the task as positional arguments; one starting with a
    // dash would be parsed as an option instead.
    p.start(QCoreApplication::applicationFilePath(), a + args);
    // Ten minutes at most. On a timeout the child is killed and waited for, so that it is not
    // still running when p is destroyed, and whatever it had printed is discarded.
    if (!p.waitForFinished(600000)) {
        p.kill();
        p.waitForFinished();
        o.error = QStringLiteral("child %1 did not finish").arg(task);
        return o;
    }
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    for (const QString& l : lines) {
        // Other output of the child is ignored, so a task may print freely between its results.
        const QStringList w = l.split(u' ');
        if (w.size() == 3 && w[0] == QLatin1String("result"))
            o.values.insert(w[1], w[2].toDouble());
    }
    // Values read so far are kept beside the error, so callers should look at error before using
    // them.
    if (p.exitCode() != 0)
        o.error = QStringLiteral("child %1: exit %2 %3").arg(task).arg(p.exitCode()).arg(QString::fromUtf8(p.readAllStandardError()).trimmed());
    return o;
}

double timeMs(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// f really runs n times, at least once even for n of 0 or less, so it must be repeatable and its
// side effects add up. With n = 5 the sorted times are taken at index 2; with n = 4 also at index
// 2, the upper of the two middle ones.
double medianMs(int n, const std::function<void()>& f)
{
    std::vector<double> v;
    for (int i = 0; i < std::max(1, n); ++i)
        v.push_back(timeMs(f));
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int readRaw(vn::db::Connection& c, const QString& sql, const QVariantMap& params)
{
    // The dialect rewrite takes place in here, so a caller timing this function measures it as
    // part of the baseline, just as openDataset includes it.
    QSqlQuery q = c.query(TFonkDB::MSSQLSorgu(sql, int(c.kind())), params);
    const int cols = q.record().count();
    int rows = 0;
    while (q.next()) {
        for (int i = 0; i < cols; ++i) {
            // Fetching the value is the point: stepping through rows alone would leave out the
            // cost of turning columns into QVariants.
            const QVariant v = q.value(i);
            Q_UNUSED(v);
        }
        ++rows;
    }
    // An inactive query means the statement failed, which keeps a failure (-1) apart from an empty
    // result (0).
    return q.isActive() ? rows : -1;
}

int openDataset(vn::db::Dataset& ds, const QString& sql, const QVariantMap& params)
{
    // Closed first so that each timed repetition opens the statement anew. The dataset must
    // already have a connection, because its kind picks the dialect.
    ds.close();
    ds.setSql(TFonkDB::MSSQLSorgu(sql, int(ds.connection()->kind())));
    // Drops the values of an earlier statement, so a reused dataset carries just the parameters
    // given here.
    ds.clearParams();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        ds.setParam(it.key(), it.value());
    return ds.open() ? ds.recordCount() : -1;
}

// The second field of statm is the resident set in pages, counted here as 4096 bytes each: 25600
// pages give 104857600 bytes, or 100 MB. Where the file can't be opened, as on systems without
// /proc, the result is 0.
qint64 residentBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> w = f.readAll().split(' ');
    return w.size() > 1 ? w[1].toLongLong() * 4096 : 0;
}

}  // namespace vn::bench

using namespace vn::bench;

int main(int argc, char** argv)
{
    // Must be set before QApplication is built, since the platform plugin is chosen there. A value
    // already in the environment wins, so the windows can be watched on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A widget application (offscreen): the print benchmarks lay out fonts,
    // the window benchmarks show their windows.
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("VNuvesta benchmarks on a generated company."));
    p.addHelpOption();
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("small, medium or large"), QStringLiteral("size"),
                                  QStringLiteral("large"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("generator seed"), QStringLiteral("n"),
                                  QStringLiteral("1"));
    const QCommandLineOption engine(QStringLiteral("engine"), QStringLiteral("local, mariadb or all"),
                                    QStringLiteral("engine"), QStringLiteral("all"));
    const QCommandLineOption filter(QStringLiteral("filter"), QStringLiteral("only benchmarks whose name contains this"),
                                    QStringLiteral("text"));
    const QCommandLineOption plans(QStringLiteral("plans"), QStringLiteral("print the query plans of the list statements"));
    const QCommandLineOption cache(QStringLiteral("cache"), QStringLiteral("folder of the generated companies"),
                                   QStringLiteral("dir"), QStringLiteral("."));
    const QCommandLineOption child(QStringLiteral("child"), QStringLiteral("internal: run a child task"),
                                   QStringLiteral("task"));
    const QCommandLineOption file(QStringLiteral("file"), QStringLiteral("internal"), QStringLiteral("path"));
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("internal"), QStringLiteral("name"));
    const QCommandLineOption prefix(QStringLiteral("prefix"), QStringLiteral("internal"), QStringLiteral("prefix"));
    p.addOptions({size, seed, engine, filter, plans, cache, child, file, database, prefix});
    p.process(app);

    // The child's side of runChild. It branches off before any company is opened or generated,
    // leaves c.db null, and returns the task's own result as the exit code, which runChild reports
    // as an error when it isn't 0.
    if (p.isSet(child)) {
        Context c;
        c.kind = p.value(engine) == QLatin1String("mariadb") ? vn::db::Kind::MySql : vn::db::Kind::Local;
        c.target.kind = c.kind;
        c.target.dosya = p.value(file);
        c.target.veritabani = p.value(database);
        c.prefix = p.value(prefix);
        c.engine = c.kind == vn::db::Kind::Local ? QStringLiteral("Local") : QStringLiteral("MariaDB");
        const auto f = children().value(p.value(child));
        if (!f) {
            std::fprintf(stderr, "unknown child task\n");
            return 2;
        }
        return f(c, p.positionalArguments());
    }

    vn::gen::Secenekler boyut;
    boyut.tohum = p.value(seed).toULongLong();
    if (!vn::gen::Secenekler::hazirBoyut(p.value(size), &boyut)) {
        out(QStringLiteral("unknown size: ") + p.value(size));
        return 2;
    }
    QList<vn::db::Kind> kinds;
    const QString e = p.value(engine);
    if (e == QLatin1String("local") || e == QLatin1String("all"))
        kinds << vn::db::Kind::Local;
    vn::db::ConnectionParams server;
    // With "all", MariaDB joins in only if mariadbSunucusu finds a server. Asked for by name it is
    // added without that test, and a failure then shows up as the "no company" line.
    if (e == QLatin1String("mariadb") || (e == QLatin1String("all") && vn::gen::mariadbSunucusu(&server)))
        kinds << vn::db::Kind::MySql;

    struct Row {
        QString name, engine;
        Result r;
        Target t;
    };
    std::vector<Row> rows;
    const QString cacheDir = QDir(p.value(cache)).absolutePath();
    QDir().mkpath(cacheDir);
    for (vn::db::Kind k : kinds) {
        Context ctx;
        ctx.kind = k;
        ctx.engine = k == vn::db::Kind::Local ? QStringLiteral("Local") : QStringLiteral("MariaDB");
        ctx.size = boyut;
        ctx.cacheDir = cacheDir;
        // Size and seed go into choosing the target along with the engine and cache folder.
        ctx.target = vn::gen::varsayilanHedef(k, cacheDir, p.value(size), boyut.tohum);
        QString error;
        auto db = company(ctx, &error);
        // One engine failing does not stop the others; its reason is printed and it adds no rows
        // to the table.
        if (!db) {
            out(QStringLiteral("%1: no company: %2").arg(ctx.engine, error));
            continue;
        }
        // A borrowed pointer: db owns the connection and closes it at the end of this pass. The
        // rows outlive it, as they hold copies of names, results and targets.
        ctx.db = db.get();
        ctx.prefix = vn::database::SchemaBuild::tabloOnEki(boyut.sirketId, boyut.donemId);
        if (p.isSet(plans))
            printPlans(ctx);
        for (const Entry& b : benchmarks()) {
            if (b.only && *b.only != k)
                continue;
            if (p.isSet(filter) && !b.name.contains(p.value(filter), Qt::CaseInsensitive))
                continue;
            // Printed before the run, so a slow benchmark can be told by name while it works.
            out(QStringLiteral("%1: %2 ...").arg(ctx.engine, b.name));
            rows.push_back({b.name, ctx.engine, b.f(ctx), b.target});
        }
    }

    // The table.
    const QStringList head = {QStringLiteral("Benchmark"), QStringLiteral("Engine"), QStringLiteral("Figure"),
                              QStringLiteral("Raw SQL"), QStringLiteral("Ratio"), QStringLiteral("Target"),
                              QStringLiteral("Met"), QStringLiteral("Note")};
    std::vector<QStringList> cells;
    for (const Row& r : rows) {
        const auto met = r.t.met(r.r);
        // The cells must stay in the order of head: widths and alignment go by column index.
        cells.push_back({r.name, r.engine,
                         r.r.skipped ? QStringLiteral("skipped") : number(r.r.value) + u' ' + r.r.unit,
                         std::isnan(r.r.raw) ? QStringLiteral("-") : number(r.r.raw) + u' ' + r.r.unit,
                         std::isnan(r.r.raw) || r.r.raw <= 0 ? QStringLiteral("-")
                                                             : QString::number(r.r.value / r.r.raw, 'f', 2) + u'x',
                         r.t.text(r.r.unit),
                         !met ? QString() : *met ? QStringLiteral("yes") : QStringLiteral("NO"), r.r.note});
    }
    // Each column is as wide as its longest text, heading included. A "Ratio" column holding
    // "1.25x" and "12.50x" becomes 6 wide.
    std::vector<int> w(head.size());
    for (int i = 0; i < head.size(); ++i) {
        w[size_t(i)] = int(head[i].size());
        for (const QStringList& c : cells)
            w[size_t(i)] = std::max(w[size_t(i)], int(c[i].size()));
    }
    auto line = [&](const QStringList& c) {
        QString s;
        // Columns 2 to 4 (figure, raw SQL, ratio) are set to the right so that their digits line
        // up; the rest are set to the left. The final trim removes the padding after the last
        // column.
        for (int i = 0; i < c.size(); ++i)
            s += (i >= 2 && i <= 4 ? padLeft(c[i], w[size_t(i)]) : pad(c[i], w[size_t(i)])) + QStringLiteral("  ");
        out(s.trimmed());
    };
    out(QString());
    line(head);
    QStringList rule;
    for (int x : w)
        rule << QString(x, u'-');
    line(rule);
    for (const QStringList& c : cells)
        line(c);
    // Missed targets appear as "NO" in the table and do not alter the exit code.
    return 0;
}
