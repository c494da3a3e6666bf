#pragma once

// The benchmark suite's registration API. A benchmark is a function of the
// generated company (Context) that returns its figure and, where one exists,
// the figure of the same work done with raw SQL; the suite prints one table
// of all of them with the ratio and the target. Adding one is a few lines:
//
//   VN_BENCHMARK(CariListesi, "Cari listesi açılışı", vn::bench::Target::ratio(1.3))
//   {
//       return vn::bench::Result::ms(vn::bench::medianMs(5, [&] { /* open the list */ }),
//                                    vn::bench::medianMs(5, [&] { /* the same with QSqlQuery */ }));
//   }
//
// Work that must start in a fresh process (first opens, memory) is a child
// task (VN_BENCH_CHILD) that the benchmark runs with runChild().

#include "bench/gen/Uretici.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cmath>
#include <functional>
#include <optional>

namespace vn::bench {

// The generated company a benchmark runs on.
struct Context {
    vn::db::Connection* db = nullptr;
    vn::db::Kind kind = vn::db::Kind::Local;
    QString engine;              // "Local" or "MariaDB"
    QString prefix;              // table prefix of the company and period
    vn::gen::Hedef target;       // where it lives (child processes open it again)
    vn::gen::Secenekler size;    // what was generated
    QString cacheDir;            // the cache folder (scratch files go there too)
    int dialect() const { return int(kind); }  // VT_ACCESS or VT_MYSQL
};

struct Result {
    double value = NAN;  // the figure
    double raw = NAN;    // raw-SQL baseline of the same work, when there is one
    QString unit = QStringLiteral("ms");
    QString note;
    bool skipped = false;

    static Result ms(double value, double raw = NAN) { return {value, raw, QStringLiteral("ms"), {}, false}; }
    static Result skip(const QString& why) { return {NAN, NAN, {}, why, true}; }
};

// A target: the figure at most a value, or the figure over the raw baseline at most a ratio.
struct Target {
    double limit = NAN;
    bool isRatio = false;
    static Target none() { return {}; }
    static Target atMost(double v) { return {v, false}; }
    static Target ratio(double r) { return {r, true}; }
    QString text(const QString& unit) const;
    std::optional<bool> met(const Result& r) const;
};

using Function = std::function<Result(Context&)>;
// only: the engine the benchmark is for (default: every engine).
bool registerBenchmark(const char* name, Function f, Target target, std::optional<vn::db::Kind> only = std::nullopt);

// Child tasks: run in a fresh process on the same company; what they print
// to stdout as "name value" lines comes back from runChild.
using ChildFunction = std::function<int(Context&, const QStringList& args)>;
bool registerChild(const char* name, ChildFunction f);
struct ChildOutput {
    QHash<QString, double> values;
    QString error;
};
ChildOutput runChild(Context& c, const QString& task, const QStringList& args = {});
// In a child: reports one value.
void report(const QString& name, double value);

// Timing helpers: the median of n runs, in milliseconds.
double timeMs(const std::function<void()>& f);
double medianMs(int n, const std::function<void()>& f);
// Reads every value of every row of a statement in the base dialect with a
// plain forward query (the raw baseline); the row count, -1 on failure.
int readRaw(vn::db::Connection& c, const QString& sql, const QVariantMap& params = {});
// Opens the dataset (on its connection) on a statement in the base dialect,
// through the dialect rewrite as the windows do; the row count, -1 on failure.
int openDataset(vn::db::Dataset& ds, const QString& sql, const QVariantMap& params = {});
// Resident memory of this process, in bytes.
qint64 residentBytes();

}  // namespace vn::bench

#define VN_BENCH_CONCAT2(a, b) a##b
#define VN_BENCH_CONCAT(a, b) VN_BENCH_CONCAT2(a, b)

// VN_BENCHMARK(Id, "Name shown", target [, only this kind]) { body returning Result; Context& c in scope }
#define VN_BENCHMARK(Id, Name, ...)                                                                              \
    static vn::bench::Result VN_BENCH_CONCAT(bench_, Id)([[maybe_unused]] vn::bench::Context & c);               \
    [[maybe_unused]] static const bool VN_BENCH_CONCAT(registered_, Id) =                                        \
        vn::bench::registerBenchmark(Name, &VN_BENCH_CONCAT(bench_, Id), __VA_ARGS__);                           \
    static vn::bench::Result VN_BENCH_CONCAT(bench_, Id)([[maybe_unused]] vn::bench::Context & c)

#define VN_BENCH_CHILD(Id, Name)                                                                                 \
    static int VN_BENCH_CONCAT(child_, Id)(vn::bench::Context & c, const QStringList& args);                     \
    [[maybe_unused]] static const bool VN_BENCH_CONCAT(child_registered_, Id) =                                  \
        vn::bench::registerChild(Name, &VN_BENCH_CONCAT(child_, Id));                                            \
    static int VN_BENCH_CONCAT(child_, Id)(vn::bench::Context & c, [[maybe_unused]] const QStringList& args)
