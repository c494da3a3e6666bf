// The stock line arithmetic: 1,000,000 generated lines through the pure
// computation (rounding off and on), and a 100,000-line dataset opened with
// and without the calculated fields of the shared routine (local engine).
// The "time_per_line" counter is the time of one line.

#include "core/FonkStok.h"
#include "core/ProgramAyarlari.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

using namespace vn::db;

namespace {

constexpr int kSatir = 1000000;
// Must not exceed kSatir, because the table is filled from the first entries of the generated
// list.
constexpr int kKumeSatir = 100000;

// Lines like those of real documents: prices with cents, whole and weighed
// quantities, the usual VAT rates, some discounts, taxes and withholdings.
const std::vector<TStokSatirGirdi>& satirlar()
{
    // Generated once, on first use, and shared by the computation benchmarks and the table fill.
    // The fixed seed gives the same lines on every run, so timings of different runs stay
    // comparable.
    static const std::vector<TStokSatirGirdi> v = [] {
        std::vector<TStokSatirGirdi> l(kSatir);
        std::mt19937 rnd(12345);
        const double kdv[] = {1, 8, 10, 18, 20};
        for (TStokSatirGirdi& g : l) {
            // Whole cents from 0.00 to 4999.99: a draw that leaves 123456 becomes 1234.56.
            g.BFiyat = double(rnd() % 500000) / 100.0;
            // About three lines in four get a whole quantity from 1 to 50, the rest a weighed one
            // from 0.000 to 4.999, so zero can occur.
            g.Miktar = rnd() % 4 ? double(1 + rnd() % 50) : double(rnd() % 5000) / 1000.0;
            g.KdvDahil = rnd() % 2;
            g.KDVOran = kdv[rnd() % 5];
            // Every condition here takes a number from the same generator, and a second one where
            // it picks a random rate. Adding, removing or reordering a draw changes all the values
            // after it, and with them the measured data.
            if (rnd() % 3 == 0)
                g.IskOran[0] = double(rnd() % 20);
            if (rnd() % 6 == 0)
                g.IskOran[1] = double(rnd() % 10);
            if (rnd() % 10 == 0)
                g.OTVOran = 25;
            if (rnd() % 20 == 0)
                g.OIVOran = 7.5;
            // The two parts of the rate are set together, 5 over 10; other lines keep the defaults
            // of the structure.
            if (rnd() % 10 == 0) {
                g.TevkifatPayOran = 5;
                g.TevkifatPaydaOran = 10;
            }
            if (rnd() % 20 == 0)
                g.KesintiOran[0] = 2;
            if (rnd() % 50 == 0)
                g.smm_stopaj_oran = 20;
        }
        return l;
    }();
    return v;
}

// Measures the computation with no database or dataset involved. The lines and the options are
// prepared before the loop, so a pass is one walk over the million lines.
void SatirHesapla(benchmark::State& state, bool yuvarla)
{
    const auto& l = satirlar();
    const TStokSatirSecenek s = TStokSatirSecenek::OrtakHesap(yuvarla);
    for (auto _ : state) {
        double toplam = 0;
        for (const TStokSatirGirdi& g : l)
            toplam += *StokSatirHesapla(g, s).HSBNetTutar;
        // The sum has to count as used, or the compiler could drop the computation that is being
        // measured.
        benchmark::DoNotOptimize(toplam);
    }
    state.SetItemsProcessed(state.iterations() * kSatir);
    // kIsRate divides the line count by the elapsed time and kInvert turns the result round into
    // seconds per line. Two passes are 2,000,000 lines; in 0.5 s that is 4,000,000 per second,
    // shown as 250 ns.
    state.counters["time_per_line"] = benchmark::Counter(double(state.iterations()) * kSatir,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The directory is first asked for while the connection in baglanti() is being created. It is
// therefore complete before that connection and destroyed after it, so the file is closed by the
// time its directory goes.
QTemporaryDir& geciciKlasor()
{
    static QTemporaryDir d;
    return d;
}

// Opens and fills the database on the first call and returns the same connection later. A failed
// open is remembered too: the static keeps the null pointer, there is no second attempt, and
// callers have to test for null.
Connection* baglanti()
{
    static std::unique_ptr<Connection> c = []() -> std::unique_ptr<Connection> {
        ConnectionParams p;
        p.kind = Kind::Local;
        p.path = geciciKlasor().filePath(QStringLiteral("satir.data"));
        QString hata;
        auto c = Connection::open(p, &hata);
        if (!c) {
            std::fprintf(stderr, "open: %s\n", qPrintable(hata));
            return c;
        }
        QString kolonlar;
        // The insert below names only some of these columns. IskOran3 to IskOran5 and KesintiOran2
        // to KesintiOran5 stay at the default of 0, which matches the generated lines, where those
        // entries are not set.
        for (const char* a : {"BFiyat", "Miktar", "KDVOran", "IskOran1", "IskOran2", "IskOran3", "IskOran4",
                              "IskOran5", "OTVOran", "OIVOran", "TevkifatPayOran", "TevkifatPaydaOran",
                              "KesintiOran1", "KesintiOran2", "KesintiOran3", "KesintiOran4", "KesintiOran5",
                              "smm_stopaj_oran"})
            kolonlar += QStringLiteral(", %1 DOUBLE DEFAULT 0").arg(QLatin1String(a));
        c->exec(QStringLiteral("CREATE TABLE Satir (CariHareketID INTEGER PRIMARY KEY AUTOINCREMENT, KdvDahil BIT "
                               "DEFAULT 0%1)")
                    .arg(kolonlar));
        Transaction tx(*c);
        // Prepared once and run for each of the 100,000 rows, so the statement text is not parsed
        // again for every row.
        QSqlQuery q = c->prepare(QStringLiteral(
            "INSERT INTO Satir (BFiyat, Miktar, KdvDahil, KDVOran, IskOran1, IskOran2, OTVOran, OIVOran, "
            "TevkifatPayOran, TevkifatPaydaOran, KesintiOran1, smm_stopaj_oran) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"));
        const auto& l = satirlar();
        for (int i = 0; i < kKumeSatir; ++i) {
            const TStokSatirGirdi& g = l[size_t(i)];
            // The values must stand in the order of the column list above. The arrays count from 0
            // and the columns from 1, so IskOran[0] goes into IskOran1.
            c->bind(q, {g.BFiyat, g.Miktar, g.KdvDahil, g.KDVOran, g.IskOran[0], g.IskOran[1], g.OTVOran, g.OIVOran,
                        g.TevkifatPayOran, g.TevkifatPaydaOran, g.KesintiOran[0], g.smm_stopaj_oran});
            c->execPrepared(q);
        }
        tx.commit();
        return c;
    }();
    return c.get();
}

// Opens the whole table in each pass. The calculated fields are declared in both variants and only
// the hook differs, so the gap between the two results is the cost of calculating.
void KumeAc(benchmark::State& state, bool hesapla)
{
    Connection* c = baglanti();
    if (!c) {
        state.SkipWithError("no database");
        return;
    }
    for (auto _ : state) {
        // A new dataset for each pass: its creation, field declarations and destruction are part
        // of the measured time, equally in both variants.
        Dataset ds(c);
        ds.setSql(QStringLiteral("Select * from Satir"));
        for (const char* a : {"HSBAraToplam", "HSBIskontoTutar", "HSBIskontoHaric", "HSBOTVTutar",
                              "HSBOTVDahilTopFiyat", "HSBOIVTutar", "HSBKdvTutar", "HSBTevkifatTutar",
                              "HSBKdvDahilFiyat", "HSBKesinti1Tutar", "HSBKesinti2Tutar", "HSBKesinti3Tutar",
                              "HSBKesinti4Tutar", "HSBKesinti5Tutar", "hsbKesintiTOPLAMTutar", "HSBsmm_stopaj_tutar",
                              "HSBNetTutar"})
            ds.addCalculatedField(QLatin1String(a), DataType::Float);
        if (hesapla)
            ds.onCalcFields = [](Dataset& d) { fonkStok->fnkStokHarCALC(d); };
        // The row count is checked as well as the open, so a table that was not filled completely
        // ends the benchmark with an error instead of giving a time for fewer lines.
        if (!ds.open() || ds.recordCount() != kKumeSatir) {
            state.SkipWithError("open failed");
            return;
        }
        benchmark::DoNotOptimize(ds.recordCount());
    }
    state.counters["time_per_line"] = benchmark::Counter(double(state.iterations()) * kKumeSatir,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The adapter alone: the current row's fields read and the calculated fields
// written, over and over on one row being edited.
void Adaptor(benchmark::State& state)
{
    Connection* c = baglanti();
    if (!c) {
        state.SkipWithError("no database");
        return;
    }
    Dataset ds(c);
    // A handful of rows is enough, since the loop stays on the row that is current after the open.
    ds.setSql(QStringLiteral("Select * from Satir Where CariHareketID<=10"));
    for (const char* a : {"HSBAraToplam", "HSBIskontoTutar", "HSBIskontoHaric", "HSBOTVTutar", "HSBOTVDahilTopFiyat",
                          "HSBOIVTutar", "HSBKdvTutar", "HSBTevkifatTutar", "HSBKdvDahilFiyat", "HSBKesinti1Tutar",
                          "HSBKesinti2Tutar", "HSBKesinti3Tutar", "HSBKesinti4Tutar", "HSBKesinti5Tutar",
                          "hsbKesintiTOPLAMTutar", "HSBsmm_stopaj_tutar", "HSBNetTutar"})
        ds.addCalculatedField(QLatin1String(a), DataType::Float);
    // The row is put into edit state once, before the loop, so neither the open nor the edit call
    // is in the measured time.
    if (!ds.open() || !ds.edit()) {
        state.SkipWithError("open failed");
        return;
    }
    for (auto _ : state)
        fonkStok->fnkStokHarCALC(ds);
    // One pass calculates one line, so the iteration count is the line count and no factor is
    // needed.
    state.counters["time_per_line"] = benchmark::Counter(double(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // As in the program: rounding switched on in the live settings, which
    // the shared routine reads for every line.
    ProgramAyari().cbFTRKesinYuvarla = true;
    // Registered at run time so that one function can serve two named variants, with the last
    // argument handed on to it. This has to come before RunSpecifiedBenchmarks().
    benchmark::RegisterBenchmark("LineCalc1M/rounding_off", SatirHesapla, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LineCalc1M/rounding_on", SatirHesapla, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Adapter/fnkStokHarCALC_one_row", Adaptor);
    benchmark::RegisterBenchmark("Dataset100k/open_without_calc", KumeAc, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Dataset100k/open_with_fnkStokHarCALC", KumeAc, true)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
