// Dataset against raw QtSql: opening a large query, and posting appended rows.
// Local engine always; MariaDB too when VN_MARIADB_HOST is set (./vn bench).

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "support/DbFixture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

using namespace vn::db;

namespace {

constexpr int kOpenRows = 200000;
constexpr int kPostRows = 10000;

const char* const kColumns = "CariID, Tarih, Aciklama, Borc, Alacak, Silindi, EvrakNo, HareketTurKodu";

struct Engine {
    std::unique_ptr<Connection> conn;
    QString scratch;  // MariaDB scratch database
};

std::map<std::string, Engine>& engines()
{
    static std::map<std::string, Engine> e;
    return e;
}

QTemporaryDir& tempDir()
{
    static QTemporaryDir dir;
    return dir;
}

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

bool createTables(Connection& c)
{
    const bool local = c.kind() == Kind::Local;
    const QString id = local ? "ID INTEGER PRIMARY KEY AUTOINCREMENT" : "ID INT AUTO_INCREMENT PRIMARY KEY";
    const QString boolType = local ? "BIT" : "TINYINT(1)";
    for (const char* t : {"BuyukListe", "Yazilan"}) {
        if (!c.exec(QStringLiteral("CREATE TABLE %1 (%2, CariID INTEGER DEFAULT 0, Tarih DATETIME, "
                                   "Aciklama VARCHAR(225), Borc DOUBLE DEFAULT 0, Alacak DOUBLE DEFAULT 0, "
                                   "Silindi %3 DEFAULT 0, EvrakNo VARCHAR(70), HareketTurKodu INTEGER DEFAULT 0)")
                        .arg(QLatin1String(t), id, boolType))) {
            std::fprintf(stderr, "create: %s\n", qPrintable(c.lastError()));
            return false;
        }
    }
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
        auto admin = Connection::open(vn::test::mariadbServerParams(), &err);
        if (!admin)
            return nullptr;
        e.scratch = QStringLiteral("vnbench_%1").arg(QCoreApplication::applicationPid());
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(e.scratch));
        if (!admin->exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_turkish_ci")
                             .arg(e.scratch)))
            return nullptr;
        p = vn::test::mariadbServerParams();
        p.database = e.scratch;
    }
    e.conn = Connection::open(p, &err);
    if (!e.conn || !createTables(*e.conn)) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), qPrintable(err));
        return nullptr;
    }
    Connection* c = e.conn.get();
    all.emplace(name, std::move(e));
    return c;
}

void dropScratchDatabases()
{
    for (auto& [name, e] : engines()) {
        e.conn.reset();
        if (!e.scratch.isEmpty()) {
            QString err;
            if (auto admin = Connection::open(vn::test::mariadbServerParams(), &err))
                admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(e.scratch));
        }
    }
}

const QString kOpenSql = QStringLiteral("Select * From BuyukListe Order By ID");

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
        q.finish();
        if (rows != kOpenRows)
            state.SkipWithError("row count");
    }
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
        state.PauseTiming();
        c->exec(QStringLiteral("DELETE FROM Yazilan"));
        state.ResumeTiming();
        Transaction tx(*c);
        QSqlQuery q = c->prepare(QStringLiteral("INSERT INTO Yazilan (%1) VALUES (?,?,?,?,?,?,?,?)").arg(kColumns));
        for (int i = 0; i < kPostRows; ++i) {
            c->bind(q, rowValues(i));
            if (!c->execPrepared(q))
                state.SkipWithError(qPrintable(c->lastError()));
            benchmark::DoNotOptimize(c->lastInsertId());
        }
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
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.iterations > 0) {
                std::string name = r.benchmark_name();
                name = name.substr(0, name.find("/min_time"));
                times[name] = r.GetAdjustedRealTime();
            }
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    std::vector<std::string> names{"Local"};
    if (vn::test::mariadbConfigured())
        names.push_back("MariaDB");
    for (const std::string& n : names) {
        // Several runs each: the first open of a process pays for fresh memory pages, later ones reuse them.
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
    // The very first open of the process, before any benchmark warmed the allocator.
    for (const std::string& n : names) {
        Connection* c = engine(n);
        if (!c)
            continue;
        QElapsedTimer t;
        t.start();
        {
            QSqlQuery q = c->query(kOpenSql);
            const int cols = q.record().count();
            while (q.next())
                for (int i = 0; i < cols; ++i)
                    benchmark::DoNotOptimize(q.value(i));
        }
        const qint64 raw = t.restart();
        {
            Dataset ds(c);
            ds.setSql(kOpenSql);
            ds.open();
        }
        const qint64 cold = t.elapsed();
        std::printf("first open in the process %s: raw %lld ms, Dataset %lld ms (ratio %.2f)\n", n.c_str(),
                    qlonglong(raw), qlonglong(cold), raw > 0 ? double(cold) / double(raw) : 0.0);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const std::string& n : names) {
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
    std::printf("targets: Open200k <= 1.50, Post10k <= 2.00\n");
    dropScratchDatabases();
    benchmark::Shutdown();
    return 0;
}
