// Dataset against raw QtSql: opening a large query, and posting appended rows.
// Local engine always; MariaDB too when VN_MARIADB_HOST is set (./vn bench).
// The first open of a process and the memory of a 1,000,000-row dataset are
// measured in child processes of this program, so that no earlier run has
// warmed the allocator or left pages behind.

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "support/DbFixture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

using namespace vn::db;

namespace {

constexpr int kOpenRows = 200000;
constexpr int kPostRows = 10000;
// Must be a whole multiple of kOpenRows: reportMemory fills MilyonListe with 1,000,000 / 200,000 =
// 5 copies of BuyukListe, and childMemory fails on a different row count.
constexpr int kMemoryRows = 1000000;
// Odd, so that median() picks a real middle run: index 5 / 2 = 2, the third smallest of five.
constexpr int kFreshRuns = 5;

// The order is a contract with rowValues, whose values are matched to these names by position.
// PostDataset splits the text at ", ", so the separator must stay exactly that. A new column also
// needs another "?" in both INSERT statements. ID is left out because the database assigns it.
const char* const kColumns = "CariID, Tarih, Aciklama, Borc, Alacak, Silindi, EvrakNo, HareketTurKodu";

// Owns the connection. The raw pointers handed out by engine() stay valid until
// dropScratchDatabases resets conn.
struct Engine {
    std::unique_ptr<Connection> conn;
    QString scratch;  // MariaDB scratch database
    QString source;   // what a child process opens: the data file or the scratch database
};

std::map<std::string, Engine>& engines()
{
    static std::map<std::string, Engine> e;
    return e;
}

// Made on first use and removed with its contents at process exit, so the data file is still there
// while child processes open it by path.
QTemporaryDir& tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The values depend on i alone, so the raw and the Dataset runs write identical rows. For i =
// 1234: CariID 235, Tarih 2021-05-20 (139 days after January 1), Borc 234 * 1.25 = 292.5,
// HareketTurKodu 1.
QVariantList rowValues(int i)
{
    return {i % 500 + 1,
            QDateTime(QDate(2021, 1, 1).addDays(i % 365), QTime(0, 0)),
            QStringLiteral("Hareket açıklaması %1 'tırnak' #").arg(i),
            double(i % 1000) * 1.25,
            0.0,
            false,
            QStringLiteral("EV-%1").arg(i),
            i % 3};
}

// Serves all three tables, so BuyukListe can be copied into MilyonListe column by column. Just the
// key and the boolean type differ between the engines.
bool createTable(Connection& c, const char* table)
{
    const bool local = c.kind() == Kind::Local;
    const QString id = local ? "ID INTEGER PRIMARY KEY AUTOINCREMENT" : "ID INT AUTO_INCREMENT PRIMARY KEY";
    const QString boolType = local ? "BIT" : "TINYINT(1)";
    if (!c.exec(QStringLiteral("CREATE TABLE %1 (%2, CariID INTEGER DEFAULT 0, Tarih DATETIME, "
                               "Aciklama VARCHAR(225), Borc DOUBLE DEFAULT 0, Alacak DOUBLE DEFAULT 0, "
                               "Silindi %3 DEFAULT 0, EvrakNo VARCHAR(70), HareketTurKodu INTEGER DEFAULT 0)")
                    .arg(QLatin1String(table), id, boolType))) {
        std::fprintf(stderr, "create: %s\n", qPrintable(c.lastError()));
        return false;
    }
    return true;
}

bool createTables(Connection& c)
{
    for (const char* t : {"BuyukListe", "Yazilan"})
        if (!createTable(c, t))
            return false;
    // One transaction around the 200,000 inserts spares a commit per row. It starts after the
    // tables are made, since MariaDB commits implicitly on CREATE TABLE.
    Transaction tx(c);
    QSqlQuery q = c.prepare(QStringLiteral("INSERT INTO BuyukListe (%1) VALUES (?,?,?,?,?,?,?,?)").arg(kColumns));
    for (int i = 0; i < kOpenRows; ++i) {
        c.bind(q, rowValues(i));
        if (!c.execPrepared(q)) {
            std::fprintf(stderr, "fill: %s\n", qPrintable(c.lastError()));
            return false;
        }
    }
    return tx.commit();
}

// Opens the engine and fills its tables on the first call, then returns the same connection from
// the map. Null means not configured or failed; a failure is not remembered, so the next call
// tries again. The map keeps ownership of the result.
Connection* engine(const std::string& name)
{
    auto& all = engines();
    auto it = all.find(name);
    if (it != all.end())
        return it->second.conn.get();
    Engine e;
    ConnectionParams p;
    QString err;
    if (name == "Local") {
        p.kind = Kind::Local;
        p.path = tempDir().filePath(QStringLiteral("bench.data"));
    } else {
        if (!vn::test::mariadbConfigured())
            return nullptr;
        // The scratch database has to exist before a connection can name it, so a separate server
        // connection creates it first.
        auto admin = Connection::open(vn::test::mariadbServerParams(), &err);
        if (!admin)
            return nullptr;
        // The process id keeps simultaneous runs on one server apart. Ids are reused, so a
        // database left under the same name is dropped before the new one is created.
        e.scratch = QStringLiteral("vnbench_%1").arg(QCoreApplication::applicationPid());
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(e.scratch));
        if (!admin->exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_turkish_ci")
                             .arg(e.scratch)))
            return nullptr;
        p = vn::test::mariadbServerParams();
        p.database = e.scratch;
    }
    e.source = name == "Local" ? p.path : p.database;
    e.conn = Connection::open(p, &err);
    if (!e.conn || !createTables(*e.conn)) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), qPrintable(err));
        return nullptr;
    }
    // Taken before the move below. Moving the Engine moves the unique_ptr but not the Connection
    // it points to, so c stays valid.
    Connection* c = e.conn.get();
    all.emplace(name, std::move(e));
    return c;
}

// Call it after the last benchmark and child process: it closes the connections of both engines
// and leaves the pointers from engine() dangling. It also has to run while main's QCoreApplication
// still exists.
void dropScratchDatabases()
{
    for (auto& [name, e] : engines()) {
        // Closed first, so that this program no longer uses the database it is about to drop.
        e.conn.reset();
        if (!e.scratch.isEmpty()) {
            QString err;
            if (auto admin = Connection::open(vn::test::mariadbServerParams(), &err))
                admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(e.scratch));
        }
    }
}

const QString kOpenSql = QStringLiteral("Select * From BuyukListe Order By ID");

// The baseline fetches each row and converts each column to a QVariant, since stepping through the
// rows alone would leave out the cost of reading the values. DoNotOptimize keeps the compiler from
// discarding the unused results.
void OpenRaw(benchmark::State& state, const std::string& name)
{
    Connection* c = engine(name);
    if (!c) {
        state.SkipWithError("engine not available");
        return;
    }
    for (auto _ : state) {
        QSqlQuery q = c->query(kOpenSql);
        const int cols = q.record().count();
        qint64 rows = 0;
        while (q.next()) {
            for (int i = 0; i < cols; ++i)
                benchmark::DoNotOptimize(q.value(i));
            ++rows;
        }
        // Releases the result set before the next iteration runs the same statement.
        q.finish();
        if (rows != kOpenRows)
            state.SkipWithError("row count");
    }
    // Counts rows, so the report shows rows per second rather than opens per second.
    state.SetItemsProcessed(state.iterations() * kOpenRows);
}

void OpenDataset(benchmark::State& state, const std::string& name)
{
    Connection* c = engine(name);
    if (!c) {
        state.SkipWithError("engine not available");
        return;
    }
    for (auto _ : state) {
        // Built anew in each iteration, so the time includes constructing the Dataset, loading the
        // rows and freeing them again.
        Dataset ds(c);
        ds.setSql(kOpenSql);
        if (!ds.open() || ds.recordCount() != kOpenRows)
            state.SkipWithError(qPrintable(ds.lastError()));
        benchmark::DoNotOptimize(ds.field("Tarih").asDateTime());
    }
    state.SetItemsProcessed(state.iterations() * kOpenRows);
}

void PostRaw(benchmark::State& state, const std::string& name)
{
    Connection* c = engine(name);
    if (!c) {
        state.SkipWithError("engine not available");
        return;
    }
    for (auto _ : state) {
        // Emptying the table is kept out of the time; without it later iterations would insert
        // into an ever larger table.
        state.PauseTiming();
        c->exec(QStringLiteral("DELETE FROM Yazilan"));
        state.ResumeTiming();
        Transaction tx(*c);
        QSqlQuery q = c->prepare(QStringLiteral("INSERT INTO Yazilan (%1) VALUES (?,?,?,?,?,?,?,?)").arg(kColumns));
        for (int i = 0; i < kPostRows; ++i) {
            c->bind(q, rowValues(i));
            if (!c->execPrepared(q))
                state.SkipWithError(qPrintable(c->lastError()));
            // Fetching the generated ID for each row is part of the baseline's cost.
            benchmark::DoNotOptimize(c->lastInsertId());
        }
        // The commit falls inside the timed part, here as in PostDataset.
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * kPostRows);
}

void PostDataset(benchmark::State& state, const std::string& name)
{
    Connection* c = engine(name);
    if (!c) {
        state.SkipWithError("engine not available");
        return;
    }
    const QStringList names = QString::fromLatin1(kColumns).split(QStringLiteral(", "));
    for (auto _ : state) {
        state.PauseTiming();
        c->exec(QStringLiteral("DELETE FROM Yazilan"));
        Dataset ds(c);
        ds.setSql(QStringLiteral("Select * From Yazilan"));
        if (!ds.open())
            state.SkipWithError(qPrintable(ds.lastError()));
        // The fields are looked up by name once, outside the timed part, and kept in kColumns
        // order, so that fields[f] takes v[f] in the loop below.
        QList<Field*> fields;
        for (const QString& n : names)
            fields << &ds.field(n);
        state.ResumeTiming();
        Transaction tx(*c);
        for (int i = 0; i < kPostRows; ++i) {
            const QVariantList v = rowValues(i);
            ds.append();
            for (int f = 0; f < fields.size(); ++f)
                fields[f]->setValue(v[f]);
            if (!ds.post())
                state.SkipWithError(qPrintable(ds.lastError()));
        }
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * kPostRows);
}

// Collects the mean time of each run to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The base class still prints the usual table; the loop below just collects.
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.iterations > 0) {
                std::string name = r.benchmark_name();
                // MinTime adds a suffix to the name: "Open200k_Raw/Local/min_time:2.000" becomes
                // "Open200k_Raw/Local", the key main looks up. Without the suffix find returns
                // npos and substr keeps the whole name.
                name = name.substr(0, name.find("/min_time"));
                // Time per iteration in the benchmark's unit. The ratios rely on both sides of a
                // pair being registered in the same unit, here milliseconds.
                times[name] = r.GetAdjustedRealTime();
            }
    }
    std::map<std::string, double> times;
};



// Connection of a child process to the data its parent made.
std::unique_ptr<Connection> openSource(const QString& engineName, const QString& source)
{
    // The source is Engine::source: a file path for Local, otherwise a database name on the
    // configured server.
    ConnectionParams p;
    if (engineName == QLatin1String("Local")) {
        p.kind = Kind::Local;
        p.path = source;
    } else {
        p = vn::test::mariadbServerParams();
        p.database = source;
    }
    QString err;
    auto c = Connection::open(p, &err);
    if (!c)
        std::fprintf(stderr, "open: %s\n", qPrintable(err));
    return c;
}

// Reads the second number of statm, the resident pages, and takes a page as 4096 bytes: 1200 pages
// give 4,915,200. Returns 0 where the file cannot be opened.
qint64 residentBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLongLong() * 4096 : 0;
}

// Child: one first open of kOpenSql, raw or through a Dataset; prints ms.
int childFirstOpen(const QString& engineName, const QString& mode, const QString& source)
{
    auto c = openSource(engineName, source);
    if (!c)
        return 1;
    // Started after the connection is open, so connecting is not measured.
    QElapsedTimer t;
    t.start();
    qint64 rows = 0;
    if (mode == QLatin1String("raw")) {
        QSqlQuery q = c->query(kOpenSql);
        const int cols = q.record().count();
        while (q.next()) {
            for (int i = 0; i < cols; ++i)
                benchmark::DoNotOptimize(q.value(i));
            ++rows;
        }
    } else {
        Dataset ds(c.get());
        ds.setSql(kOpenSql);
        if (!ds.open())
            std::fprintf(stderr, "open: %s\n", qPrintable(ds.lastError()));
        rows = ds.recordCount();
    }
    // Read after the branch has ended, so destroying the query or the Dataset counts in both
    // modes.
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (rows != kOpenRows) {
        std::fprintf(stderr, "rows: %lld\n", qlonglong(rows));
        return 1;
    }
    // Standard output must hold nothing but this number, because runChild parses the whole of it.
    // Messages go to stderr.
    std::printf("%.3f\n", ms);
    return 0;
}

// Child: resident memory a Dataset of the 1,000,000-row table adds, per cell.
int childMemory(const QString& engineName, const QString& source)
{
    auto c = openSource(engineName, source);
    if (!c)
        return 1;
    Dataset ds(c.get());
    ds.setSql(QStringLiteral("Select * From MilyonListe"));
    // Taken with the connection already open, so the difference is mainly what opening the Dataset
    // adds.
    const qint64 before = residentBytes();
    if (!ds.open() || ds.recordCount() != kMemoryRows) {
        std::fprintf(stderr, "open: %s\n", qPrintable(ds.lastError()));
        return 1;
    }
    const qint64 after = residentBytes();
    // Nine columns, ID included, make 9,000,000 cells; a growth of 900,000,000 bytes would print
    // 100.0.
    const double cells = double(ds.recordCount()) * ds.fieldCount();
    std::printf("%.1f\n", double(after - before) / cells);
    return 0;
}

// Runs this program as a child with the arguments; its printed number, or -1.
double runChild(const QStringList& args)
{
    QProcess p;
    // The child's messages appear on this program's stderr, while its stdout stays readable here
    // for the number.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), args);
    // Waits up to ten minutes. A timeout, a crash or a nonzero exit code all give -1.
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    bool ok = false;
    const double v = p.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? v : -1;
}

// Takes a copy, so the caller's order is kept. 310, 295, 402, 300, 298 sorts to 295, 298, 300,
// 310, 402 and gives 300. An even count gives the upper of the two middle values, an empty list
// -1.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

void reportFirstOpen(const std::string& name)
{
    // The call also creates and fills BuyukListe when needed, which must happen before a child
    // opens it.
    Connection* c = engine(name);
    if (!c)
        return;
    const QString source = engines()[name].source;
    std::vector<double> raw, ds;
    for (int i = 0; i < kFreshRuns; ++i) {
        raw.push_back(runChild({"--first-open", QString::fromStdString(name), "raw", source}));
        ds.push_back(runChild({"--first-open", QString::fromStdString(name), "dataset", source}));
    }
    const double r = median(raw), d = median(ds);
    // A printed ratio of 0.00 means that one of the medians was not positive, as when the runs
    // failed.
    std::printf("first open in a fresh process %s (median of %d): raw %.0f ms, Dataset %.0f ms, ratio %.2f\n",
                name.c_str(), kFreshRuns, r, d, r > 0 && d > 0 ? d / r : 0.0);
}

void reportMemory(const std::string& name)
{
    Connection* c = engine(name);
    if (!c)
        return;
    if (!c->hasTable(QStringLiteral("MilyonListe"))) {
        const QString cols = QString::fromLatin1(kColumns);
        bool ok = createTable(*c, "MilyonListe");
        // Each pass shifts the IDs by a further 200,000 to keep the primary key unique: with
        // BuyukListe at 1 to 200,000, pass 0 keeps those and pass 4 writes 800,001 to 1,000,000.
        // The first failure ends the loop.
        for (int i = 0; ok && i < kMemoryRows / kOpenRows; ++i)
            ok = c->exec(QStringLiteral("INSERT INTO MilyonListe (ID, %1) SELECT ID + %2, %1 FROM BuyukListe")
                             .arg(cols)
                             .arg(i * kOpenRows));
        c->invalidateMetadata();
        if (!ok) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), qPrintable(c->lastError()));
            return;
        }
    }
    const double perCell = runChild({"--memory", QString::fromStdString(name), engines()[name].source});
    std::printf("memory of a %d-row Dataset %s: %.1f bytes per cell\n", kMemoryRows, name.c_str(), perCell);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The child modes return before engine() is ever called, so a child creates no tables or
    // scratch database of its own. The five arguments are the program, the flag, the engine, the
    // mode and the source.
    if (args.size() == 5 && args[1] == QLatin1String("--first-open"))
        return childFirstOpen(args[2], args[3], args[4]);
    if (args.size() == 4 && args[1] == QLatin1String("--memory"))
        return childMemory(args[2], args[3]);

    std::vector<std::string> names{"Local"};
    if (vn::test::mariadbConfigured())
        names.push_back("MariaDB");
    for (const std::string& n : names) {
        // The names must keep the form "<what>_Raw/<engine>" and "<what>_Dataset/<engine>", from
        // which the ratio lambda below builds its keys.
        benchmark::RegisterBenchmark(("Open200k_Raw/" + n).c_str(), OpenRaw, n)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
        benchmark::RegisterBenchmark(("Open200k_Dataset/" + n).c_str(), OpenDataset, n)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
        benchmark::RegisterBenchmark(("Post10k_Raw/" + n).c_str(), PostRaw, n)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Post10k_Dataset/" + n).c_str(), PostDataset, n)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    for (const std::string& n : names) {
        reportFirstOpen(n);
        reportMemory(n);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const std::string& n : names) {
        // Prints nothing for a pair with a missing side, for instance when a filter on the command
        // line left it out or the run was skipped with an error.
        auto ratio = [&](const char* what) {
            const auto raw = reporter.times.find(std::string(what) + "_Raw/" + n);
            const auto ds = reporter.times.find(std::string(what) + "_Dataset/" + n);
            if (raw == reporter.times.end() || ds == reporter.times.end() || raw->second <= 0)
                return;
            std::printf("ratio %s %s: Dataset / raw = %.2f\n", what, n.c_str(), ds->second / raw->second);
        };
        ratio("Open200k");
        ratio("Post10k");
    }
    // The targets are printed for comparison by eye; missing one does not change the exit code.
    std::printf("targets: first open in a fresh process <= 1.30, Open200k <= 1.50, Post10k <= 2.00, "
                "memory <= 150 bytes per cell\n");
    dropScratchDatabases();
    benchmark::Shutdown();
    return 0;
}
