// Opening a 200,000-row query in a shown data grid against opening the same
// Dataset alone (local engine). The grid's share is the model reset, the
// footer sums and the first paint; the target is at most 1.2 times the
// dataset's own open time.

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace vn::db;

namespace {

constexpr int kRows = 200000;
const QString kSql = QStringLiteral("Select * From Hareket Order By ID");

struct Data {
    // Members are destroyed in reverse order, so the connection closes before the temporary
    // directory and the database file in it are removed.
    QTemporaryDir dir;
    std::unique_ptr<Connection> conn;
};

// Built on the first call and handed out as it is afterwards. The test is on the connection, not
// on a separate flag, so a call after main() has reset the connection would open and fill again.
Data& data()
{
    static Data d;
    if (!d.conn) {
        ConnectionParams p;
        p.kind = Kind::Local;
        p.path = d.dir.filePath(QStringLiteral("grid.data"));
        QString err;
        d.conn = Connection::open(p, &err);
        if (!d.conn)
            qFatal("open: %s", qPrintable(err));
        d.conn->exec(QStringLiteral("CREATE TABLE Hareket (ID INTEGER PRIMARY KEY AUTOINCREMENT, EvrakNo VARCHAR(70), "
                                    "Tarih DATETIME, Aciklama VARCHAR(225), Borc DOUBLE, Alacak DOUBLE, "
                                    "Silindi BIT DEFAULT 0, Tur INTEGER)"));
        // One transaction spans the whole fill, so the 400 insert statements share a single
        // commit.
        Transaction tx(*d.conn);
        for (int start = 0; start < kRows; start += 500) {
            QString sql = QStringLiteral("INSERT INTO Hareket (EvrakNo, Tarih, Aciklama, Borc, Alacak, Tur) VALUES ");
            QVariantList v;
            // The second condition cuts the last batch short when kRows is not a multiple of 500.
            // With 200,000 rows every batch is full: 500 rows of 6 values, 3,000 bound values per
            // statement.
            for (int k = 0; k < 500 && start + k < kRows; ++k) {
                const int i = start + k;
                sql += (k ? QStringLiteral(",(?,?,?,?,?,?)") : QStringLiteral("(?,?,?,?,?,?)"));
                // The six values follow the column list of the insert; ID and Silindi are left to
                // the table. Row 1234 gets EV-1234, 20 May 2021 (1234 % 365 = 139 days after 1
                // January), Borc 234 * 1.25 = 292.5, Alacak 2 * 3.5 = 7 and Tur 1.
                v << QStringLiteral("EV-%1").arg(i) << QDateTime(QDate(2021, 1, 1).addDays(i % 365), QTime(0, 0))
                  << QStringLiteral("Hareket açıklaması %1 ğüşiöç").arg(i) << double(i % 1000) * 1.25
                  << double(i % 7) * 3.5 << i % 3;
            }
            if (!d.conn->exec(sql, v))
                qFatal("fill: %s", qPrintable(d.conn->lastError()));
        }
        tx.commit();
        // Warm the file cache so that neither measurement pays for it.
        Dataset warm(d.conn.get());
        warm.setSql(kSql);
        warm.open();
    }
    return d;
}

// Mean open times in milliseconds, carried from the two benchmarks to the ratio line in main().
// Zero means that the benchmark did not run, for example because a filter left it out.
double g_datasetMs = 0;
double g_gridMs = 0;

void BM_DatasetOpen(benchmark::State& state)
{
    Dataset ds(data().conn.get());
    ds.setSql(kSql);
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!ds.open())
            state.SkipWithError(qPrintable(ds.lastError()));
        total += double(t.nsecsElapsed()) / 1e6;
        ++n;
        // Closing stays out of both figures: the timer has been read already and the library's
        // clock is paused.
        state.PauseTiming();
        ds.close();
        state.ResumeTiming();
    }
    g_datasetMs = total / n;
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_DatasetOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

// Uses the same statement and connection as BM_DatasetOpen, so what differs between the two means
// is the grid attached to the dataset and the forced paint.
void BM_GridOpen(benchmark::State& state)
{
    QWidget window;
    // The grid and the layout belong to the window on the stack and are deleted with it.
    auto* grid = new vn::ui::DataGrid(&window);
    auto* lay = new QVBoxLayout(&window);
    lay->addWidget(grid);
    Dataset ds(data().conn.get());
    ds.setSql(kSql);
    grid->addCheckColumn(QStringLiteral("Seç"));
    grid->addColumn(vn::ui::GridColumn::field(QStringLiteral("EvrakNo"), QStringLiteral("Evrak No")));
    grid->addColumn(vn::ui::GridColumn::field(QStringLiteral("Tarih"), QStringLiteral("Tarih")));
    grid->addColumn(vn::ui::GridColumn::field(QStringLiteral("Aciklama"), QStringLiteral("Açıklama"), 220));
    for (const char* f : {"Borc", "Alacak"}) {
        auto c = vn::ui::GridColumn::field(QString::fromLatin1(f), QString::fromLatin1(f));
        c.displayFormat = QStringLiteral("###,###,##0.00");
        grid->addColumn(c);
        grid->setSummary(QString::fromLatin1(f), vn::ui::SummaryKind::Sum, QStringLiteral("###,###,###.00"));
    }
    grid->setSummary(QStringLiteral("EvrakNo"), vn::ui::SummaryKind::Count, QStringLiteral("Kayit Sayisi ###"));
    // Attached while the dataset is still closed, so each open in the loop happens with the grid
    // already listening and its columns and sums in place.
    grid->setDataset(&ds);
    window.resize(1000, 700);
    window.show();
    // Handles the pending show and layout events now, so that the first timed pass does not pay
    // for them.
    QApplication::processEvents();
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!ds.open())
            state.SkipWithError(qPrintable(ds.lastError()));
        // repaint() paints before it returns, whereas update() would only queue the work and the
        // timer would miss it.
        window.repaint();  // first paint of rows and footer sums
        total += double(t.nsecsElapsed()) / 1e6;
        ++n;
        state.PauseTiming();
        ds.close();
        // Events left by the close are handled while the clock is paused and do not spill into the
        // next pass.
        QApplication::processEvents();
        state.ResumeTiming();
    }
    g_gridMs = total / n;
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_GridOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    // The platform plugin is chosen when QApplication is constructed, so the variable has to be
    // set before it. A value given by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Creates and fills the database before any benchmark starts; otherwise the first one would do
    // it during its setup.
    data();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A ratio needs both means. For example, 118 ms against 100 ms prints 1.18, within the target.
    if (g_datasetMs > 0 && g_gridMs > 0)
        std::printf("grid open %.1f ms, dataset open %.1f ms: ratio %.2f (target <= 1.20) over %d rows\n", g_gridMs,
                    g_datasetMs, g_gridMs / g_datasetMs, kRows);
    std::fflush(stdout);
    data().conn.reset();  // before the application object goes
    return 0;
}
