// Warehouses on the generated company: a transfer of 50 lines through the
// run (remainder, question, both rows and the line marked, each line in its
// transaction), a month of one warehouse's movements with their totals, the
// inventory of the busiest warehouse, and a month of every warehouse's
// movements. The transfer removes what it wrote, so the cached company stays
// as generated.

#include "bench/suite/Bench.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "stock/DepoHareketKurali.h"
#include "stock/DepoStokMiktarKurali.h"
#include "stock/DepoTransferKurali.h"

#include <QSqlQuery>

namespace {

using namespace vn::bench;

TBaglam dpBaglam(Context& c)
{
    TBaglam b;
    b.baglanti = c.db;
    b.onEk = c.prefix;
    b.tur = c.dialect();
    return b;
}

// Statements here are written with literals such as Silindi=False. Sending them through MSSQLSorgu
// first puts them into the dialect of the connection, so direct calls on c.db have to do the same.
QSqlQuery dpSorgu(Context& c, const QString& sql, const QVariantList& p = {})
{
    return c.db->query(TFonkDB::MSSQLSorgu(sql, c.dialect()), p);
}

// The live warehouse with the most stock rows, and another live one.
bool dpDepolar(Context& c, int* kaynak, int* hedef)
{
    // Ranks the warehouses by their number of stock rows. DepoID settles equal counts, so the same
    // data gives the same choice.
    QSqlQuery q = dpSorgu(c, QStringLiteral("Select DepoID, Count(*) From ") + c.prefix +
                                 QStringLiteral("CariHareket Where Silindi=False and StokID>0 and DepoID>0 and "
                                                "HareketTurKodu<100 Group By DepoID Order By Count(*) Desc, DepoID"));
    // The ids are copied and the query finished before the loop below sends further statements on
    // the same connection.
    QList<int> depolar;
    while (q.next())
        depolar << q.value(0).toInt();
    q.finish();
    *kaynak = *hedef = 0;
    for (int d : depolar) {
        // The movements may name a warehouse that is deleted or no longer defined. The count is 0
        // in both cases, so one test drops them.
        const bool canli = c.db->scalar(TFonkDB::MSSQLSorgu(QStringLiteral("Select Count(*) From ") + c.prefix +
                                                                QStringLiteral("DepoTanim Where DepoID=? and Silindi=False"),
                                                            c.dialect()),
                                        {d})
                               .toInt() > 0;
        if (!canli)
            continue;
        // The first live warehouse becomes the source, the next one the target. With the ranking
        // 3, 1, 2 and warehouse 1 deleted, the source is 3 and the target 2.
        if (*kaynak == 0)
            *kaynak = d;
        else if (*hedef == 0)
            *hedef = d;
    }
    return *kaynak > 0 && *hedef > 0;
}

// Times a list (q) together with its totals (t), since a window needs both, and then the same pair
// read raw as the reference. The row count in the note is that of the list alone.
Result dpListe(Context& c, const vn::db::Query& q, const vn::db::Query& t)
{
    vn::db::Dataset ds(c.db), toplam(c.db);
    int satir = 0;
    const double d = medianMs(5, [&] {
        openDataset(toplam, t.sql, t.paramMap());
        satir = openDataset(ds, q.sql, q.paramMap());
    });
    // Tested before the raw reads, so a failing list statement isn't timed a second time.
    if (satir < 0)
        return Result::skip(ds.lastError());
    const double r = medianMs(5, [&] {
        readRaw(*c.db, t.sql, t.paramMap());
        readRaw(*c.db, q.sql, q.paramMap());
    });
    Result res = Result::ms(d, r);
    res.note = QStringLiteral("%1 rows").arg(satir);
    return res;
}

}  // namespace

VN_BENCHMARK(DepoTransfer50, "Warehouses: a transfer of 50 lines", Target::atMost(500))
{
    int kaynak = 0, hedef = 0;
    if (!dpDepolar(c, &kaynak, &hedef))
        return Result::skip(QStringLiteral("fewer than two live warehouses with stock"));
    // 50 cards with stock on hand in the source.
    QSqlQuery s = dpSorgu(c, QStringLiteral("Select StokID, Sum(GirenStokMik-CikanStokMik) From ") + c.prefix +
                                 QStringLiteral("CariHareket Where Silindi=False and StokID>0 and DepoID=? and "
                                                "HareketTurKodu<100 Group By StokID Having Sum(GirenStokMik-CikanStokMik)>=1 "
                                                "Order By StokID"),
                          {kaynak});
    // Takes at most 50 cards, each with a balance of at least 1 in the source. Reading may stop
    // early, so the query is finished explicitly before the staging begins.
    QList<int> kartlar;
    while (s.next() && kartlar.size() < 50)
        kartlar << s.value(0).toInt();
    s.finish();
    if (kartlar.size() < 50)
        return Result::skip(QStringLiteral("%1 cards with stock in the source").arg(kartlar.size()));
    const TBaglam b = dpBaglam(c);
    // Names the staging lines of this run. The same value is used to add, read, move and empty
    // them, which keeps them apart from lines of other sessions.
    const QString oturum = YeniTransferOturumu();
    const TDepoTransferBaslik baslik{kaynak, hedef, QStringLiteral("BENCH")};
    // Staging is preparation and stays outside the timing. A refused line ends the benchmark, as a
    // shorter transfer would not be comparable.
    for (int k : kartlar) {
        TDepoTransferKarti kart;
        kart.StokID = k;
        kart.StokAdi = QStringLiteral("BENCH %1").arg(k);
        kart.BFiyat = 1;
        if (!DepoTransferKartEkle(b, oturum, baslik, kart).tamam())
            return Result::skip(QStringLiteral("the staging line was refused"));
    }
    TDepoTransferi t;
    // The lines are read back from the staging table, so the run works on what was really stored
    // and with its ids.
    t.satirlar = DepoTransferSatirlari(b, oturum).deger;
    t.kaynakDepoID = kaynak;
    t.hedefDepoID = hedef;
    t.tarih = c.size.sonGun;
    // The deletion after the run finds the written rows by this number, so both texts must stay
    // the same.
    t.fisNo = QStringLiteral("BENCH-TRANSFER");
    t.oturum = oturum;
    // Answers yes to each question of the run, as nobody is there to answer. The transfer goes on
    // past the question and is measured to its end.
    t.sor = [](const QString&) { return true; };
    TDegerSonuc<int> r;
    // Timed once and not as a median: the lines are staged for one run, and a repeat would need
    // new ones.
    const double ms = timeMs([&] { r = t.Calistir(b); });
    // What the run wrote goes again, with the lines.
    c.db->exec(TFonkDB::MSSQLSorgu(QStringLiteral("Delete From ") + c.prefix +
                                       QStringLiteral("CariHareket Where EvrakNo=? and HareketTurAdi=?"),
                                   c.dialect()),
               {QStringLiteral("BENCH-TRANSFER"), QStringLiteral("TRANSFER")});
    (void)DepoTransferBosalt(b, oturum);
    // Checked after the cleanup, so a run that stopped halfway also leaves no rows. With 48 lines
    // moved the result is a skip with the run's message and not a time that looks too good.
    if (r.deger != 50)
        return Result::skip(QStringLiteral("%1 lines moved: %2").arg(r.deger).arg(r.mesaj));
    Result res = Result::ms(ms);
    // Each line writes two rows, one for each warehouse, so 50 lines make 100.
    res.note = QStringLiteral("50 lines, 100 rows");
    return res;
}

VN_BENCHMARK(DepoHareketAy, "Warehouses: one warehouse's movements of a month", Target::atMost(300))
{
    int kaynak = 0, hedef = 0;
    if (!dpDepolar(c, &kaynak, &hedef))
        return Result::skip(QStringLiteral("no live warehouse with stock"));
    const TDepoHareketTanimi t = DepoHareketTanimi();
    // The period comes from the defaults, counted from the last day of the generated ledger, so it
    // falls where there are movements. Only the warehouse is added.
    TDepoHareketFiltresi f = DepoHareketVarsayilan(t, c.size.sonGun);
    f.DepoID = kaynak;
    // List and totals are built from the same filter, so both cover the same movements.
    return dpListe(c, DepoHareketSQL(t, f, c.prefix, c.dialect()), DepoHareketToplamSQL(t, f, c.prefix, c.dialect()));
}

VN_BENCHMARK(DepoEnvanter, "Warehouses: the inventory of the busiest warehouse", Target::atMost(500))
{
    int kaynak = 0, hedef = 0;
    if (!dpDepolar(c, &kaynak, &hedef))
        return Result::skip(QStringLiteral("no live warehouse with stock"));
    const vn::db::Query q = DepoStokMiktarSQL(c.dialect(), c.prefix, kaynak);
    vn::db::Dataset ds(c.db);
    int satir = 0;
    // Keeps the row count of the last run. A negative one means the statement failed, and the raw
    // reads are then left out.
    const double d = medianMs(5, [&] { satir = openDataset(ds, q.sql, q.paramMap()); });
    if (satir < 0)
        return Result::skip(ds.lastError());
    const double r = medianMs(5, [&] { readRaw(*c.db, q.sql, q.paramMap()); });
    Result res = Result::ms(d, r);
    res.note = QStringLiteral("%1 cards").arg(satir);
    return res;
}

VN_BENCHMARK(DepoHareketListesiAy, "Warehouses: every warehouse's movements of a month", Target::atMost(500))
{
    const TDepoHareketTanimi t = DepoHareketListeTanimi();
    // No warehouse is set here, so the list covers all of them. With an end date of 20 March the
    // start becomes 1 March, which keeps the period within one calendar month.
    TDepoHareketFiltresi f = DepoHareketVarsayilan(t, c.size.sonGun);
    // A month: the list's default reaches back into the month before on the first half.
    f.Basla = QDate(f.Bitis.year(), f.Bitis.month(), 1);
    return dpListe(c, DepoHareketSQL(t, f, c.prefix, c.dialect()), DepoHareketToplamSQL(t, f, c.prefix, c.dialect()));
}
