// The account balances list on the generated company: every account with
// its totals, balance and papers in portfolio, over all dates and over the
// last year, through the dialect layer as the window opens it.

#include "accounts/CariBakiyeListesi.h"
#include "bench/suite/Bench.h"
#include "core/FonkDB.h"

namespace {

using namespace vn::bench;

Result cariBakiyeleri(Context& c, bool aralik)
{
    vn::db::Dataset ds(c.db);
    TCariBakiyeListesi::AlanlariTanimla(ds);
    TCariBakiyeListeSecenekleri s;
    s.TarihAraligi = aralik;
    s.TarihBasla = c.size.sonGun.addYears(-1).addDays(1);
    s.TarihBitis = c.size.sonGun;
    const vn::db::Query q = TCariBakiyeListesi::ListeSQL(s, AdoAlanListesi(ds), c.dialect(), c.prefix, vn::db::Query());
    int satir = 0;
    const double ilk = timeMs([&] { satir = openDataset(ds, q.sql, q.paramMap()); });
    if (satir < 0)
        return Result::skip(ds.lastError());
    const double sonraki = medianMs(3, [&] { openDataset(ds, q.sql, q.paramMap()); });
    Result r = Result::ms(sonraki, medianMs(3, [&] { readRaw(*c.db, q.sql, q.paramMap()); }));
    r.note = QStringLiteral("%1 rows; first: %2 ms").arg(satir).arg(ilk, 0, 'f', 1);
    return r;
}

}  // namespace

VN_BENCHMARK(CariBakiyelerTumu, "Account balances list: all accounts, all dates", Target::atMost(500))
{
    return cariBakiyeleri(c, false);
}

VN_BENCHMARK(CariBakiyelerAralik, "Account balances list: all accounts, totals of the last year", Target::atMost(500))
{
    return cariBakiyeleri(c, true);
}
