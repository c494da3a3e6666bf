// The stock rules on the generated company: deleting a warehouse named by
// 200,000 movements, the in-stock serial list of a card with 10,000 serial
// rows, and storing one stock row through the posting rule. Each adds its
// own rows and removes them afterwards, so the cached company stays as
// generated.

#include "bench/suite/Bench.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "stock/DepoKurali.h"
#include "stock/SeriNoKurali.h"
#include "stock/StokHareketKurali.h"

#include <QElapsedTimer>
#include <QSqlQuery>

namespace {

using namespace vn::bench;

// The context the rules take, for the benchmark's company.
TBaglam stkBaglam(Context& c)
{
    TBaglam b;
    b.baglanti = c.db;
    b.onEk = c.prefix;
    b.tur = c.dialect();
    return b;
}

// Runs a statement with named parameters after passing it through the dialect layer; false when
// the database refuses it.
bool stkCalistir(Context& c, const QString& sql, const QVariantMap& p = {})
{
    return c.db->exec(TFonkDB::MSSQLSorgu(sql, c.dialect()), p);
}

// Returns the new warehouse's id, or 0 when the insert fails, which the caller takes as the error
// mark.
int stkDepoEkle(Context& c, const QString& ad)
{
    if (!stkCalistir(c, QStringLiteral("Insert Into ") + c.prefix + QStringLiteral("DepoTanim (DepoAdi) Values (:Ad)"),
                     {{QStringLiteral("Ad"), ad}}))
        return 0;
    return c.db->lastInsertId().toInt();
}

}  // namespace

VN_BENCHMARK(DepoSilme, "Warehouse delete: 200,000 movements moved, then flagged", Target::atMost(2000))
{
    // A fresh pair of warehouses with 200,000 movements, deleted with or
    // without the steps the window takes; the time, or -1.
    TDegerSonuc<int> s;
    // Filled by the progress callback alone. The later run without steps passes no callback, so
    // the note still shows the stepped run's figures.
    int adim = 0;
    double enUzun = 0;
    // Each call makes its own two warehouses and rows and clears them again, so the second
    // measurement starts from the same state as the first. Only DepoSil is inside the timing.
    const auto olc = [&](bool adimli) -> double {
        const int eski = stkDepoEkle(c, QStringLiteral("BENCH ESKİ"));
        const int hedef = stkDepoEkle(c, QStringLiteral("BENCH HEDEF"));
        if (eski == 0 || hedef == 0)
            return -1;
        const QString ch = c.prefix + QStringLiteral("CariHareket");
        // Copies existing movements back into their own table under the old warehouse's id; a
        // company with fewer than 200,000 movements gives a smaller set.
        stkCalistir(c, QStringLiteral("Insert Into ") + ch +
                           QStringLiteral(" (StokID, CariID, DepoID, HareketTurKodu, IslemKodu, GirenStokMik, CikanStokMik) "
                                          "Select Top 200000 StokID, CariID, ") +
                           QString::number(eski) +
                           QStringLiteral(", HareketTurKodu, IslemKodu, GirenStokMik, CikanStokMik From ") + ch);
        // Zero stands for the start of the clock, so the wait before the first report counts as a
        // gap too: reports at 30, 70 and 90 ms give gaps of 30, 40 and 20, and 40 is kept.
        double sonAdim = 0;
        QElapsedTimer saat;
        saat.start();
        const double ms = timeMs([&] {
            s = adimli ? DepoSil(stkBaglam(c), eski, hedef,
                                 [&](int, int) {
                                     const double t = double(saat.nsecsElapsed()) / 1e6;
                                     enUzun = qMax(enUzun, t - sonAdim);
                                     sonAdim = t;
                                     ++adim;
                                 })
                       : DepoSil(stkBaglam(c), eski, hedef);
        });
        // The copies now stand under the target warehouse. Its id was made in this call, so the
        // generated movements do not match the filter.
        stkCalistir(c, QStringLiteral("Delete From ") + ch + QStringLiteral(" Where DepoID=") + QString::number(hedef));
        stkCalistir(c, QStringLiteral("Delete From ") + c.prefix + QStringLiteral("DepoTanim Where DepoID in (") +
                           QString::number(eski) + u',' + QString::number(hedef) + u')');
        return s.tamam() ? ms : -1;
    };
    // As the window runs it (in steps, each one told), against one statement.
    const double adimli = olc(true);
    // Taken before the next call, which overwrites s with its own result.
    const int tasinan = s.deger;
    // The rule's own message comes first; the database's error is used when the rule gave none.
    if (adimli < 0)
        return Result::skip(s.mesaj.isEmpty() ? c.db->lastError() : s.mesaj);
    const double tek = olc(false);
    // The single-statement run is only the baseline, so its failure leaves that figure as NAN and
    // does not skip the benchmark.
    Result r = Result::ms(adimli, tek < 0 ? NAN : tek);
    r.note = QStringLiteral("%1 rows moved; %2 progress reports, at most %3 ms apart; raw: one statement, no progress")
                 .arg(tasinan)
                 .arg(adim)
                 .arg(enUzun, 0, 'f', 0);
    return r;
}

VN_BENCHMARK(StoktakiSeriNolar, "In-stock serials of a card with 10,000 serial rows", Target::atMost(50))
{
    const QString sn = c.prefix + QStringLiteral("StokSeriNoHareket");
    // The removal below deletes by this id, so it must not belong to a card of the generated
    // company.
    const int stokID = 900000001;
    // All 10,000 inserts share one transaction, which spares a commit per row, and are committed
    // before the timing.
    vn::db::Transaction t(*c.db);
    // Rows 0 to 6,999 give 7,000 serials a row with IslemKodu 1. Rows 7,000 to 9,999 wrap round to
    // BSN-0 up to BSN-2999 with IslemKodu 0, which leaves 4,000 serials with the first row alone.
    for (int i = 0; i < 10000; ++i)
        stkCalistir(c, QStringLiteral("Insert Into ") + sn + QStringLiteral(" (SeriNoTXT, StokID, IslemKodu) Values (:S, :K, :I)"),
                    {{QStringLiteral("S"), QStringLiteral("BSN-%1").arg(i % 7000)},
                     {QStringLiteral("K"), stokID},
                     {QStringLiteral("I"), i < 7000 ? 1 : 0}});
    t.commit();
    int adet = 0;
    const double ms = medianMs(5, [&] { adet = StoktakiSeriNolar(stkBaglam(c), stokID).deger.size(); });
    stkCalistir(c, QStringLiteral("Delete From ") + sn + QStringLiteral(" Where StokID=") + QString::number(stokID));
    // Only the rule's time is given; there is no raw replay to compare with.
    Result r = Result::ms(ms);
    r.note = QStringLiteral("%1 in stock").arg(adet);
    return r;
}

VN_BENCHMARK(StokHareketKaydi, "Storing one stock row through the posting rule", Target::atMost(5))
{
    const TBaglam b = stkBaglam(c);
    const QString ch = c.prefix + QStringLiteral("CariHareket");
    vn::db::Dataset ds(c.db);
    // Opened for the table's columns, not for its movements: the dataset needs them before rows
    // can be appended.
    ds.setSql(TFonkDB::MSSQLSorgu(QStringLiteral("Select * From ") + ch + QStringLiteral(" Where CariHareketID=0"),
                                  c.dialect()));
    if (!ds.open())
        return Result::skip(ds.lastError());
    QList<int> eklenen;
    // Every one of the nine runs appends and stores a row of its own, so the time covers filling
    // the fields, the rule and the post.
    const double ms = medianMs(9, [&] {
        ds.append();
        ds.field(QStringLiteral("HareketTurKodu")).setValue(1);
        ds.field(QStringLiteral("IslemKodu")).setValue(0);
        ds.field(QStringLiteral("StokID")).setValue(1);
        ds.field(QStringLiteral("CariID")).setValue(1);
        ds.field(QStringLiteral("Miktar")).setValue(2);
        ds.field(QStringLiteral("BFiyat")).setValue(59);
        ds.field(QStringLiteral("KdvDahil")).setValue(true);
        ds.field(QStringLiteral("KDVOran")).setValue(18);
        // This text, together with HareketTurKodu 1, is what the removal below looks for; change
        // them in both places or the rows stay behind.
        ds.field(QStringLiteral("EvrakNo")).setValue(QStringLiteral("BENCH"));
        (void)StokHareketIsle(b, ds, TStokIsleSecenek::Diyalog());
        // Posted after StokHareketIsle, so that the rule works on the row while it is still being
        // edited; the id is read once the row is stored.
        ds.post();
        eklenen << ds.field(QStringLiteral("CariHareketID")).asInteger();
    });
    stkCalistir(c, QStringLiteral("Delete From ") + ch + QStringLiteral(" Where EvrakNo='BENCH' and HareketTurKodu=1"));
    Result r = Result::ms(ms);
    r.note = QStringLiteral("typed document number (no counter); %1 rows").arg(eklenen.size());
    return r;
}
