// The income and expense list and book on the generated company: the list's
// statement over every document, one month of the book's two grids and its
// totals over every date.
#include "bench/suite/Bench.h"
#include "documents/BelgeListeKurali.h"
#include "documents/GelGidListeKurali.h"
#include "platform/db/Dataset.h"

using namespace vn::bench;

namespace {

// Opens the statement into a dataset (median of five) with the raw read as
// its baseline; the rows read as the note.
Result ggbAc(Context& c, const QList<vn::db::Query>& sorgular)
{
    vn::db::Dataset ds(c.db);
    ds.setReadOnly(true);
    int satir = 0;
    QString hata;
    const double d = medianMs(5, [&] {
        satir = 0;
        for (const vn::db::Query& q : sorgular) {
            const int n = openDataset(ds, q.sql, q.paramMap());
            if (n < 0)
                hata = ds.lastError();
            satir += std::max(n, 0);
        }
    });
    if (!hata.isEmpty())
        return Result::skip(hata);
    if (satir == 0)
        return Result::skip(QStringLiteral("no income or expense documents in this company"));
    const double r = medianMs(5, [&] {
        for (const vn::db::Query& q : sorgular)
            readRaw(*c.db, q.sql, q.paramMap());
    });
    Result res = Result::ms(d, r);
    res.note = QStringLiteral("%1 rows").arg(satir);
    return res;
}

}  // namespace

VN_BENCHMARK(GelGidListesiTumu, "Income and expense list: every document of both directions, newest first",
             Target::atMost(500))
{
    TBelgeListeFiltresi f;
    f.IslemKodu = -1;
    f.Siralama = QStringLiteral(" Tarih Desc");
    return ggbAc(c, {BelgeListeSorgusu(GelGidListeTanimi(), f, c.prefix, c.dialect())});
}

VN_BENCHMARK(GelGidDefteriAy, "Income and expense book: one month of income and expense lines", Target::atMost(300))
{
    const auto [ilk, son] = GelGidDefterAyi(c.size.sonGun);
    return ggbAc(c, {GelGidDefterSorgusu(c.prefix, 0, {true, ilk, son}), GelGidDefterSorgusu(c.prefix, 1, {true, ilk, son})});
}

VN_BENCHMARK(GelGidDefteriToplam, "Income and expense book: income and expense totals of every date", Target::atMost(300))
{
    return ggbAc(c, {GelGidDefterToplamSorgusu(c.prefix)});
}
