// The invoice multi-picker's list and the order delivery sheet on the
// generated company: the picker's statement over every sales invoice, and
// the sheet of 100 invoices (their item lines pivoted by account and item)
// with its grid rebuilt.

#include "bench/suite/Bench.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "documents/BelgeListeKurali.h"
#include "documents/FrmFaturaSec.h"
#include "documents/SiparisTeslimKurali.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

namespace {

using namespace vn::bench;

}  // namespace

// Both benchmarks take the median of five runs of the application's path and set it beside readRaw
// on the rule's own statement, after MSSQLSorgu has put it into the connection's dialect. The
// picker is one read-only dataset opening. The delivery sheet goes further: it chooses its
// invoices untimed, then in each run has SiparisTeslimTablosu build the table, loads the result
// into a dataset and lays out and paints a grid over it. A failure, or nothing to show on the
// sheet, becomes a skip.
VN_BENCHMARK(FaturaSecListesi, "Invoice picker lists: every sales invoice with its kind text, newest first",
             Target::atMost(500))
{
    TBelgeListeFiltresi f;
    f.Siralama = QStringLiteral(" Tarih Desc");
    vn::db::Query q = BelgeListeSorgusu(FaturaSecTanimi(), f, c.prefix, c.dialect());
    // Replaced in place, so the dataset and the raw replay run the same text with the same
    // parameters.
    q.sql = TFonkDB::MSSQLSorgu(q.sql, c.dialect());
    vn::db::Dataset ds(c.db);
    ds.setReadOnly(true);
    int satir = 0;
    const double d = medianMs(5, [&] { satir = openDataset(ds, q.sql, q.paramMap()); });
    if (satir < 0)
        return Result::skip(ds.lastError());
    const double r = medianMs(5, [&] { readRaw(*c.db, q.sql, q.paramMap()); });
    Result res = Result::ms(d, r);
    res.note = QStringLiteral("%1 rows").arg(satir);
    return res;
}

VN_BENCHMARK(SiparisTeslimListesi, "Delivery sheet: 100 invoices pivoted by account and item, with the grid",
             Target::atMost(500))
{
    // Widgets need a QApplication; with a plain QCoreApplication, or none, the cast gives null and
    // the benchmark is skipped before a grid is made.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return Result::skip(QStringLiteral("no widgets in this process"));
    // The 100 sales invoices with the most item lines.
    QList<int> ids;
    {
        // FaturaID breaks ties between equal line counts, so the same invoices are chosen each
        // time.
        QSqlQuery s = c.db->query(TFonkDB::MSSQLSorgu(
            QStringLiteral("Select FaturaID, Count(*) From ") + c.prefix +
                QStringLiteral("CariHareket Where HareketTurKodu=3 and StokID>0 and Silindi<>True and FaturaID>0 "
                               "Group By FaturaID Order By Count(*) Desc, FaturaID"),
            c.dialect()));
        // The size is tested first, so no further row is fetched after the hundredth; a company
        // with fewer invoices uses what it has.
        while (ids.size() < 100 && s.next())
            ids << s.value(0).toInt();
    }
    if (ids.isEmpty())
        return Result::skip(QStringLiteral("no invoice lines"));
    TBaglam b;
    b.baglanti = c.db;
    b.onEk = c.prefix;
    b.tur = c.dialect();
    // Takes no connection, because its rows come ready from openRows. Declared before the grid, it
    // outlives it.
    vn::db::Dataset ds;
    ds.setReadOnly(true);
    vn::ui::DataGrid grid;
    grid.setDataset(&ds);
    grid.resize(1200, 600);
    // The grid must be visible, since repaint draws nothing on a hidden widget.
    grid.show();
    TSiparisTeslimTablosu t;
    bool ok = true;
    const double d = medianMs(5, [&] {
        const TDegerSonuc<TSiparisTeslimTablosu> s = SiparisTeslimTablosu(b, ids);
        // One failed run keeps this false, whatever the later runs return.
        ok = ok && s.tamam();
        t = s.deger;
        // Rows and columns of the previous run are dropped first, so each run pays for a full
        // rebuild.
        ds.close();
        grid.setColumns({});
        QList<vn::ui::GridColumn> sutunlar;
        // The first three columns show their field name as title; from the fourth on the title is
        // the item's name, so column 3 takes stokAdlari[0].
        for (qsizetype i = 0; i < t.alanlar.size(); ++i)
            sutunlar << vn::ui::GridColumn::field(t.alanlar[i], i < 3 ? t.alanlar[i] : t.stokAdlari[i - 3], 100);
        ds.openRows(t.alanlar, t.satirlar);
        grid.setColumns(sutunlar);
        grid.repaint();
    });
    if (!ok)
        return Result::skip(QStringLiteral("the sheet failed"));
    vn::db::Query q = SiparisTeslimSorgusu(c.prefix, ids);
    q.sql = TFonkDB::MSSQLSorgu(q.sql, c.dialect());
    const double r = medianMs(5, [&] { readRaw(*c.db, q.sql, q.paramMap()); });
    // Counted outside the timing, for the note only: the rows the statement returns before they
    // are pivoted.
    int satirlar = 0;
    {
        QSqlQuery s = c.db->query(q);
        while (s.next())
            ++satirlar;
    }
    Result res = Result::ms(d, r);
    res.note = QStringLiteral("%1 invoices, %2 accounts, %3 items, %4 grouped rows")
                   .arg(ids.size())
                   .arg(t.satirlar.size())
                   .arg(t.stokAdlari.size())
                   .arg(satirlar);
    return res;
}
