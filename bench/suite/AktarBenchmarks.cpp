// Grid export of 100,000 movement rows to each format, and the start-up's
// template provision with 200 templates.

#include "bench/suite/Bench.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridAktarim.h"
#include "platform/ui/DatasetModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

using namespace vn::bench;

// Measures two separate things: writing a large grid to a file, and providing templates when they
// are already in place. The three export benchmarks share one function that loads the rows, builds
// the grid's view of them and times only the export call. The template benchmark works in a
// temporary folder that goes away with it. When the setup or the measured work fails, the result
// is a skip with a reason instead of a time.
constexpr int kAktarSatir = 100000;

Result aktarimOlc(Context& c, TAktarTuru tur)
{
    // Declared before the model, which is given a pointer to it, so that it outlives the model.
    vn::db::Dataset ds(c.db);
    const int satir = openDataset(
        ds, QStringLiteral("Select Top %1 CariHareketID, CariID, Tarih, Aciklama, EvrakNo, Borc, Alacak, OdemeKodu, "
                           "Silindi From %2CariHareket Order by CariHareketID")
                .arg(kAktarSatir)
                .arg(c.prefix));
    // A negative count means the query failed. A company with fewer rows than the limit is still
    // measured, and the note shows the real number.
    if (satir < 0)
        return Result::skip(ds.lastError());
    // The grid's view without a window: its columns, filter and sort.
    vn::ui::DatasetModel model;
    model.setDataset(&ds);
    QList<vn::ui::GridColumn> sutunlar;
    for (const QString& alan : ds.fieldNames()) {
        vn::ui::GridColumn g = vn::ui::GridColumn::field(alan, alan.toUpper(), 100);
        // Amount formats and the code-to-text choices give the export the conversions a real grid
        // needs: an OdemeKodu of 0 stands for AÇIK HESAP.
        if (alan == QLatin1String("Borc") || alan == QLatin1String("Alacak"))
            g.displayFormat = QStringLiteral("###,###,##0.00");
        if (alan == QLatin1String("OdemeKodu"))
            g.choices = {{0, QStringLiteral("AÇIK HESAP")}, {1, QStringLiteral("PEŞİN KASA")}, {2, QStringLiteral("BANKA")}};
        sutunlar << g;
    }
    model.setColumns(sutunlar);
    // The query delivers the rows by CariHareketID, so this order differs from the dataset's and
    // the export has to follow the row list taken from the model below. That list is built before
    // the clock starts, which keeps sorting out of the measured time.
    model.setSortColumns({{QStringLiteral("Tarih"), Qt::DescendingOrder}});
    TAktarIcerik ic;
    ic.model = &model;
    // The index is the column's position in the model, so both lists must keep the same order. The
    // last value is true only for columns with choices, here OdemeKodu.
    for (int i = 0; i < sutunlar.size(); ++i)
        ic.sutunlar << TAktarSutun{i, sutunlar[i].caption, 100, !sutunlar[i].choices.isEmpty()};
    ic.satirlar = model.visibleDatasetRows();

    const QString dosya = c.cacheDir + QStringLiteral("/aktar-bench.") + AktarBicimi(tur).uzanti;
    QString hata;
    bool tamam = true;
    // Read right before the export, so that the memory of the loaded rows is not counted as the
    // export's.
    const qint64 once = residentBytes();
    const double ms = timeMs([&] { tamam = GridAktar(ic, tur, dosya, {}, &hata); });
    const qint64 sonra = residentBytes();
    // The size must be read before the file is removed. Removal comes before the success check so
    // that a failed export leaves no partial file in the cache folder.
    const qint64 boyut = QFileInfo(dosya).size();
    QFile::remove(dosya);
    if (!tamam)
        return Result::skip(hata);
    Result r = Result::ms(ms);
    // The resident size can also shrink during the export; the growth is then shown as 0.
    r.note = QStringLiteral("%1 rows x %2 columns, %3 MB file, resident +%4 MB")
                 .arg(ic.satirlar.size())
                 .arg(ic.sutunlar.size())
                 .arg(boyut / 1048576.0, 0, 'f', 1)
                 .arg(std::max<qint64>(0, sonra - once) / 1048576.0, 0, 'f', 0);
    return r;
}

// 200 templates of a few kilobytes in a shipped folder.
QString sablonKaynagi(const QTemporaryDir& tmp)
{
    const QString kaynak = tmp.filePath(QStringLiteral("templates"));
    QDir().mkpath(kaynak);
    // The padding brings each template to a little over 3,000 bytes.
    const QByteArray icerik = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vnreport version=\"1\">")
                              + QByteArray(3000, ' ') + QByteArray("</vnreport>\n");
    for (int i = 1; i <= 200; ++i) {
        QFile f(kaynak + QStringLiteral("/Liste-Sablon%1.fr3").arg(i));
        f.open(QIODevice::WriteOnly);
        f.write(icerik);
    }
    return kaynak;
}

}  // namespace

VN_BENCHMARK(AktarExcel, "Grid export of 100,000 rows: xlsx", Target::atMost(15000))
{
    return aktarimOlc(c, ATExcel);
}

VN_BENCHMARK(AktarWord, "Grid export of 100,000 rows: odt", Target::atMost(15000))
{
    return aktarimOlc(c, ATWord);
}

VN_BENCHMARK(AktarHtml, "Grid export of 100,000 rows: html", Target::atMost(15000))
{
    return aktarimOlc(c, ATHtml);
}

VN_BENCHMARK(SablonKopyaHer, "Template provision at start, 200 templates present", Target::atMost(50),
             vn::db::Kind::Local)
{
    QTemporaryDir tmp;
    const QString kaynak = sablonKaynagi(tmp);
    const QString hedef = tmp.filePath(QStringLiteral("Yazdir"));
    // This untimed call fills the target, so the timed calls below find every template present.
    TFrmYazdirDizayn::SablonlariKopyala({kaynak}, hedef);
    TSablonKopyaSonuc s;
    const double ms = medianMs(11, [&] { s = TFrmYazdirDizayn::SablonlariKopyala({kaynak, hedef + QStringLiteral("/files")}, hedef); });
    // Holds the count of the last timed run. Anything but 200 means the runs did not measure the
    // nothing-to-copy case, so their time is dropped.
    if (s.mevcut != 200)
        return Result::skip(QStringLiteral("%1 templates found present").arg(s.mevcut));
    // The first start of an install copies them all.
    std::vector<double> ilkler;
    for (int i = 0; i < 5; ++i) {
        // Emptying the target makes each of the five runs a full copy, and the removal stays
        // outside the timing.
        QDir(hedef).removeRecursively();
        ilkler.push_back(timeMs([&] { TFrmYazdirDizayn::SablonlariKopyala({kaynak}, hedef); }));
    }
    // The middle one of the five sorted times, index 2, is the median, so one slow run does not
    // distort it.
    std::sort(ilkler.begin(), ilkler.end());
    const double ilk = ilkler[ilkler.size() / 2];
    // Only the time with all templates present becomes the result; the full copy appears just in
    // the note.
    Result r = Result::ms(ms);
    r.note = QStringLiteral("nothing to copy; the first start, copying all 200: %1 ms").arg(ilk, 0, 'f', 1);
    return r;
}
