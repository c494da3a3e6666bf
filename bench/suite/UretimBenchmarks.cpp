// Production on the generated company: producing from a recipe of 50 lines
// through the order's rule (one transaction), a year of orders with what
// each produced and consumed, a month of production rows with their totals,
// the plan of a 50-line recipe, and the recipe list with the lines of a
// recipe as the list and the picker open them. The production removes what
// it wrote, so the cached company stays as generated.

#include "bench/suite/Bench.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "stock/ReceteKurali.h"
#include "stock/UretimBelge.h"
#include "stock/UretimListeKurali.h"

#include <QSqlQuery>

#include <algorithm>
#include <vector>

namespace {

using namespace vn::bench;

// Measures production through the same rule and query builders the order, list, plan and recipe
// views rely on. Most benchmarks start from urtBuyukRecete, which picks the recipe to work on, or
// from a date range ending on the company's last day, and time their SQL through a dataset and
// then raw. Only the producing benchmark writes: it opens a fresh order per run under a temporary
// user, times UretimYap alone, remembers the header ids and deletes their rows before reporting.
// The user id is 0 unless the caller passes one, which the reading benchmarks do not need.
TBaglam urtBaglam(Context& c, int kullaniciID = 0)
{
    TBaglam b;
    b.baglanti = c.db;
    b.onEk = c.prefix;
    b.tur = c.dialect();
    b.kullaniciID = kullaniciID;
    return b;
}

// A user for the order's right (the generated company has none); removed again.
struct UrtKullanici {
    // A reference, so the Context must outlive this object; the destructor still uses its
    // connection.
    Context& c;
    int id = 0;
    // If the insert fails, id stays 0 and the benchmark goes on with a context that names no user.
    explicit UrtKullanici(Context& cc) : c(cc)
    {
        if (c.db->exec(QStringLiteral("Insert Into Kullanici (KullaniciAdi) Values (?)"), {QStringLiteral("bench-uretim")}))
            id = c.db->lastInsertId().toInt();
    }
    // As a destructor it runs on each way out of the benchmark, early skips included. Rights rows
    // are deleted before the user they point to.
    ~UrtKullanici()
    {
        c.db->exec(QStringLiteral("Delete From UserYetki Where UserID=?"), {id});
        c.db->exec(QStringLiteral("Delete From Kullanici Where KullaniciID=?"), {id});
    }
};

// The live recipe with the most lines (the generator makes some of 50).
int urtBuyukRecete(Context& c, int* satir)
{
    // Ties on the line count are settled by the lower AnaReceteID, so the same recipe is measured
    // on every run over the same data.
    QSqlQuery q = c.db->query(TFonkDB::MSSQLSorgu(QStringLiteral("Select AnaReceteID, Count(*) as Adet From ") + c.prefix +
                                                      QStringLiteral("UrunRecete Where AnaReceteID>0 and Silindi=False "
                                                                     "Group By AnaReceteID Order By Count(*) Desc, "
                                                                     "AnaReceteID"),
                                                  c.dialect()));
    // With no recipe the function returns 0 and leaves *satir untouched, so callers must set it to
    // 0 beforehand, as they do.
    if (!q.next())
        return 0;
    *satir = q.value(1).toInt();
    return q.value(0).toInt();
}

// Times one query kez times through a dataset and as often raw. A failed open returns a skip
// before the raw pass; the row count in the note is that of the last run.
Result urtListe(Context& c, const vn::db::Query& q, int kez = 5)
{
    vn::db::Dataset ds(c.db);
    int satir = 0;
    const double d = medianMs(kez, [&] { satir = openDataset(ds, q.sql, q.paramMap()); });
    if (satir < 0)
        return Result::skip(ds.lastError());
    const double r = medianMs(kez, [&] { readRaw(*c.db, q.sql, q.paramMap()); });
    Result res = Result::ms(d, r);
    res.note = QStringLiteral("%1 rows").arg(satir);
    return res;
}

}  // namespace

VN_BENCHMARK(UretimYap50, "Production: producing from a 50-line recipe", Target::atMost(50))
{
    int satir = 0;
    const int receteID = urtBuyukRecete(c, &satir);
    if (receteID == 0)
        return Result::skip(QStringLiteral("no recipe"));
    // Declared before the orders, so it is destroyed after them and the user exists for as long as
    // an order may ask for its right.
    const UrtKullanici kullanici(c);
    const TBaglam b = urtBaglam(c, kullanici.id);
    QSqlQuery r = c.db->query(TFonkDB::MSSQLSorgu(TReceteSQL::BaslikSQL(c.prefix, receteID).sql, c.dialect()),
                              TReceteSQL::BaslikSQL(c.prefix, receteID).paramMap());
    if (!r.next())
        return Result::skip(QStringLiteral("no recipe header"));
    // Filled once from the header and given to each order, so reading the recipe header is not
    // part of the timed runs.
    TReceteKaydi k;
    k.ReceteID = receteID;
    k.ReceteAdi = r.value(QStringLiteral("ReceteAdi")).toString();
    k.StokID = r.value(QStringLiteral("StokID")).toInt();
    k.StokAdi = r.value(QStringLiteral("StokAdi")).toString();
    k.StokBirim = r.value(QStringLiteral("StokBirim")).toString();
    k.Miktar = r.value(QStringLiteral("Miktar")).toDouble();
    r.finish();
    // Header ids of all runs, kept so that the rows can be counted and deleted after the timing.
    QList<int> basliklar;
    QString hata;
    std::vector<double> sureler;
    // Up to seven orders, a new one per run, because a produced order cannot stand for a fresh
    // one. The first error ends the loop but not the function, as the cleanup still has to run.
    for (int i = 0; i < 7 && hata.isEmpty(); ++i) {
        TUretimBelge u;
        const TDegerSonuc<TUretimBelge::TAcilis> a = u.Ac(b, 0, UYFEkle);
        // Compares the opening state itself: any state other than Acik leaves no order to work on,
        // and the message goes into the skip.
        if (a.deger != TUretimBelge::TAcilis::Acik) {
            hata = QStringLiteral("the order did not open: ") + a.mesaj;
            break;
        }
        (void)u.ReceteAta(k);
        // A typed number: the bench draws nothing from the company's counter.
        u.AdoUretim.field(QStringLiteral("EvrakNo")).setValue(QStringLiteral("BENCH"));
        // Set after the recipe is assigned so that this amount stands. A recipe for 10 units is
        // produced for 30, so line amounts have to be scaled and not just copied.
        u.AdoUretim.field(QStringLiteral("Miktar")).setValue(k.Miktar * 3);
        TDegerSonuc<int> s;
        // The production alone: the header saved, the rows written, the rows read back.
        sureler.push_back(timeMs([&] { s = u.UretimYap(QDateTime::currentDateTime()); }));
        if (!s.tamam())
            hata = s.mesaj;
        // Added even when the production failed, because a header may have been saved before the
        // error and must be deleted too.
        basliklar << u.BaslikID();
    }
    std::sort(sureler.begin(), sureler.end());
    // The middle of seven sorted times is index 3. If the first order did not open there are no
    // times; NAN then stands in, but hata is set and the result is a skip.
    const double ms = sureler.empty() ? NAN : sureler[sureler.size() / 2];
    int yazilan = 0;
    for (const int id : basliklar) {
        // An order whose header was never saved has no id. Letting 0 through would make the delete
        // below hit rows of other documents that carry FaturaID 0.
        if (id <= 0)
            continue;
        // Has to come before the delete, or there would be nothing left to count.
        yazilan += c.db->scalar(TFonkDB::MSSQLSorgu(QStringLiteral("Select Count(*) From ") + c.prefix +
                                                        QStringLiteral("CariHareket Where FaturaID=?"),
                                                    c.dialect()),
                                {id})
                       .toInt();
        // One statement takes both parts of an order: its rows refer to the header by FaturaID,
        // and the header is itself a row of CariHareket with that id.
        c.db->exec(TFonkDB::MSSQLSorgu(QStringLiteral("Delete From ") + c.prefix +
                                           QStringLiteral("CariHareket Where FaturaID=? or CariHareketID=?"),
                                       c.dialect()),
                   {id, id});
    }
    // Checked only after the cleanup, so a failed run leaves no production rows behind.
    if (!hata.isEmpty())
        return Result::skip(hata);
    Result res = Result::ms(ms);
    // An average in whole numbers: 357 rows over 7 runs are shown as 51 a run.
    res.note = QStringLiteral("%1 lines, %2 rows a run").arg(satir).arg(basliklar.isEmpty() ? 0 : yazilan / int(basliklar.size()));
    return res;
}

VN_BENCHMARK(UretimListesiYil, "Production: the orders of a year with their costs", Target::atMost(300))
{
    TUretimListeFiltresi f;
    f.Bitis = c.size.sonGun;
    // The added day keeps the range at one year with both ends counted: a last day of 30 June 2025
    // starts it on 1 July 2024.
    f.Basla = f.Bitis.addYears(-1).addDays(1);
    return urtListe(c, UretimListeSQL(f, c.prefix, c.dialect()), 3);
}

VN_BENCHMARK(UretimHareketAy, "Production: the rows of a month with their totals", Target::atMost(300))
{
    TUretimHarFiltresi f;
    f.Bitis = c.size.sonGun;
    // Starts on the first of the last day's own month, so the range is shorter than a month when
    // the data ends inside one: 17 June gives 1 to 17 June.
    f.Basla = QDate(f.Bitis.year(), f.Bitis.month(), 1);
    vn::db::Dataset ds(c.db), toplam(c.db);
    const vn::db::Query q = UretimHarListeSQL(f, c.prefix, c.dialect());
    const vn::db::Query t = UretimHarToplamSQL(f, c.prefix, c.dialect());
    int satir = 0;
    // Totals and rows count as one step, and the raw pass below repeats the same pair so the two
    // medians can be compared.
    const double d = medianMs(5, [&] {
        openDataset(toplam, t.sql, t.paramMap());
        satir = openDataset(ds, q.sql, q.paramMap());
    });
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

VN_BENCHMARK(UretimPlani50, "Production: the plan of a 50-line recipe", Target::atMost(200))
{
    int satir = 0;
    const int receteID = urtBuyukRecete(c, &satir);
    if (receteID == 0)
        return Result::skip(QStringLiteral("no recipe"));
    // The amount the recipe itself is written for, read from its header row; the plan needs it to
    // relate the wanted amount to the line amounts.
    const double miktar =
        c.db->scalar(TFonkDB::MSSQLSorgu(QStringLiteral("Select Miktar From ") + c.prefix +
                                             QStringLiteral("UrunRecete Where ReceteID=?"),
                                         c.dialect()),
                     {receteID})
            .toDouble();
    // Asks for twenty times the recipe: one written for 5 units is planned for 100, with 5 passed
    // as the base amount.
    return urtListe(c, UretimPlanSQL(receteID, miktar * 20, miktar, c.prefix, c.dialect()));
}

VN_BENCHMARK(ReceteListesi, "Production: the recipe list and picker with one recipe's lines", Target::atMost(100))
{
    int satir = 0;
    const int receteID = urtBuyukRecete(c, &satir);
    const vn::db::Query liste = TReceteSQL::ListeSQL(c.prefix);
    const vn::db::Query satirlar = TReceteSQL::SatirlarSQL(c.prefix, receteID, true);
    vn::db::Dataset ds(c.db), hareket(c.db);
    int adet = 0;
    // Opening the recipe list and the lines of one recipe is timed together; adet takes its count
    // from the list, not from the lines.
    const double d = medianMs(5, [&] {
        adet = openDataset(ds, liste.sql, liste.paramMap());
        openDataset(hareket, satirlar.sql, satirlar.paramMap());
    });
    if (adet < 0)
        return Result::skip(ds.lastError());
    const double r = medianMs(5, [&] {
        readRaw(*c.db, liste.sql, liste.paramMap());
        readRaw(*c.db, satirlar.sql, satirlar.paramMap());
    });
    Result res = Result::ms(d, r);
    // The line count is read from the dataset as the last timed run left it, so hareket must still
    // be open here.
    res.note = QStringLiteral("%1 recipes, %2 lines").arg(adet).arg(hareket.recordCount());
    return res;
}
