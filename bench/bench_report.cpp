// Report engine on a generated 10,000-row list: layout alone, and layout
// plus PDF (two passes for the page count, group sums and page totals).
//
//   ./vn bench                                  (all benchmarks)
//   /usr/bin/time -v build/bench/bench_report --benchmark_filter=Pdf   (peak memory)

#include "platform/report/Report.h"

#include <QApplication>
#include <QDate>

#include <benchmark/benchmark.h>

using namespace vn::report;

namespace {

// The dataset name and the field names must match setUp() and rows(). Quotes around a field are
// written as &quot; inside an attribute, where a plain quote would end the value, and plainly
// inside element text. The columns are 25 + 95 + 35 + 35 = 190 mm wide, the A4 width of 210 less
// the two margins of 10. The same SUM stands in the group footer, the page footer and the summary,
// so all three kinds of total are exercised.
const char* const kTemplate = R"(<vnreport name="Liste" doublePass="true">
  <page paper="A4" left="10" top="10" right="10" bottom="10">
    <reportTitle height="10"><text left="0" top="0" width="190" height="8" align="center" size="14" bold="true">HAREKET LİSTESİ</text></reportTitle>
    <pageHeader height="6"><text left="130" top="0" width="60" height="5" align="right" size="8">Sayfa [Page#] / [TotalPages#]</text></pageHeader>
    <columnHeader height="6">
      <text left="0" width="25" height="5" bold="true" border="bottom">Tarih</text>
      <text left="25" width="95" height="5" bold="true" border="bottom">Açıklama</text>
      <text left="120" width="35" height="5" bold="true" align="right" border="bottom">Borç</text>
      <text left="155" width="35" height="5" bold="true" align="right" border="bottom">Alacak</text>
    </columnHeader>
    <masterData dataset="Hareket" height="5">
      <group condition="[Hareket.&quot;Grup&quot;]">
        <groupHeader height="6"><text width="120" height="5" bold="true">Grup: [Hareket."Grup"]</text></groupHeader>
        <groupFooter height="6">
          <text left="120" width="35" height="5" align="right" numberFormat="###,###,##0.00">[SUM(Hareket."Borc")]</text>
          <text left="155" width="35" height="5" align="right" numberFormat="###,###,##0.00">[SUM(Hareket."Alacak")]</text>
        </groupFooter>
      </group>
      <text left="0" width="25" height="5" dateFormat="dd.mm.yyyy">[Hareket."Tarih"]</text>
      <text left="25" width="95" height="5" wrap="false">[Hareket."Aciklama"]</text>
      <text left="120" width="35" height="5" align="right" numberFormat="###,###,##0.00">[Hareket."Borc"]</text>
      <text left="155" width="35" height="5" align="right" numberFormat="###,###,##0.00">[Hareket."Alacak"]</text>
    </masterData>
    <pageFooter height="6">
      <text left="120" width="35" height="5" align="right" numberFormat="###,###,##0.00">[SUM(Hareket."Borc")]</text>
      <text left="155" width="35" height="5" align="right" numberFormat="###,###,##0.00">[SUM(Hareket."Alacak")]</text>
    </pageFooter>
    <reportSummary height="6"><text left="120" width="35" height="5" align="right" numberFormat="###,###,##0.00">[SUM(Hareket."Borc")]</text></reportSummary>
  </page>
</vnreport>)";

// Rows of one group are consecutive, 500 at a time, so 10,000 rows give 20 groups, from Grup 0 to
// Grup 19.
std::shared_ptr<TableSource> rows(int n)
{
    auto t = std::make_shared<TableSource>(QStringList{QStringLiteral("Grup"), QStringLiteral("Tarih"), QStringLiteral("Aciklama"),
                                                       QStringLiteral("Borc"), QStringLiteral("Alacak")});
    // The values follow the column order given above. Row 1234 falls in Grup 2 (1234 / 500, whole
    // part), on 19 May 2024, with Borc 100 + 1542.5 = 1642.5 and Alacak 0; only rows divisible by
    // 3 carry 75.5.
    for (int i = 0; i < n; ++i)
        t->addRow({QStringLiteral("Grup %1").arg(i / 500), QDate(2024, 1, 1).addDays(i % 365),
                   QStringLiteral("Hareket açıklaması %1 ğüşıöç").arg(i), 100.0 + i * 1.25, i % 3 ? 0.0 : 75.5});
    return t;
}

// Called before the timed loops, so parsing the template and generating the rows are not measured.
// The source is registered under the name that the template's masterData band refers to.
void setUp(Report& r, int n)
{
    Template t;
    QString err;
    t.parse(QByteArray(kTemplate), &err);
    r.setTemplate(t);
    r.setDataSource(QStringLiteral("Hareket"), rows(n));
}

void BM_ReportPrepare10k(benchmark::State& state)
{
    Report r;
    setUp(r, 10000);
    for (auto _ : state) {
        // Discards the layout of the pass before, so that each pass measures a full one.
        r.invalidate();
        benchmark::DoNotOptimize(r.prepare());
    }
    // Read after the loop, so it describes the layout of the last pass; the input is the same in
    // every pass.
    state.counters["pages"] = r.pageCount();
}
BENCHMARK(BM_ReportPrepare10k)->Unit(benchmark::kMillisecond);

// There is no separate prepare() here: pdfData() starts from an invalidated report, so the time
// covers layout and PDF writing together. Subtracting the result of BM_ReportPrepare10k gives
// roughly the share of the PDF.
void BM_ReportPdf10k(benchmark::State& state)
{
    Report r;
    setUp(r, 10000);
    // Kept outside the loop because each document is gone at the end of its pass, while the
    // counter is set afterwards.
    qint64 bytes = 0;
    for (auto _ : state) {
        r.invalidate();
        const QByteArray pdf = r.pdfData();
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["pages"] = r.pageCount();
    state.counters["pdf_kb"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_ReportPdf10k)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Lets the benchmark run without a display unless the caller has chosen a platform. It must
    // precede QApplication, which loads the platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
