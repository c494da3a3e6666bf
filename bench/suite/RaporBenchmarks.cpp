// The "Raporlar" menu's reports on the generated company, through the
// dialect layer as the windows open them: the two-grid movement reports on
// their default range, the invoice list of a month and its re-query at a key
// of the number, the monthly VAT over every year, the business status of a
// month with the cash and bank lists.

#include "accounts/RaporSQL.h"
#include "bench/suite/Bench.h"

namespace {

using namespace vn::bench;

// Opens every statement once (the first time is noted), then the median of three.
Result rprAc(Context& c, const QList<vn::db::Query>& sorgular)
{
    vn::db::Dataset ds(c.db);
    int satir = 0;
    const auto hepsi = [&] {
        satir = 0;
        for (const vn::db::Query& q : sorgular) {
            const int n = openDataset(ds, q.sql, q.paramMap());
            if (n < 0) {
                satir = -1;
                return;
            }
            satir += n;
        }
    };
    const double ilk = timeMs(hepsi);
    if (satir < 0)
        return Result::skip(ds.lastError());
    Result r = Result::ms(medianMs(3, hepsi), medianMs(3, [&] {
                              for (const vn::db::Query& q : sorgular)
                                  readRaw(*c.db, q.sql, q.paramMap());
                          }));
    r.note = QStringLiteral("%1 rows; first: %2 ms").arg(satir).arg(ilk, 0, 'f', 1);
    return r;
}

Result rprAlisSatis(Context& c, TAlisSatisTuru tur)
{
    TAlisSatisSecenekleri s;
    s.Tur = tur;
    s.TarihBasla = TRaporSQL::AlisSatisBaslangic(c.size.sonGun);
    s.TarihBitis = TRaporSQL::AlisSatisBitis(c.size.sonGun);
    return rprAc(c, {TRaporSQL::AlisSatisSQL(s, 0, c.dialect(), c.prefix),
                     TRaporSQL::AlisSatisSQL(s, 1, c.dialect(), c.prefix)});
}

TFaturaListeSecenekleri rprFaturaAyi(Context& c)
{
    TFaturaListeSecenekleri s;
    s.Tur = FLSatis;
    s.TarihBasla = QDate(c.size.sonGun.year(), c.size.sonGun.month(), 1);
    s.TarihBitis = c.size.sonGun;
    return s;
}

}  // namespace

VN_BENCHMARK(RaporStokGirisCikis, "Reports: stock entries and exits, default range", Target::atMost(500))
{
    return rprAlisSatis(c, ASStok);
}

VN_BENCHMARK(RaporCariBorcAlacak, "Reports: account debits and credits, default range", Target::atMost(500))
{
    return rprAlisSatis(c, ASCari);
}

VN_BENCHMARK(RaporFaturaListesiAy, "Reports: invoice list of a month with paid and remaining", Target::atMost(300))
{
    return rprAc(c, {TRaporSQL::FaturaListeSQL(rprFaturaAyi(c), c.dialect(), c.prefix)});
}

VN_BENCHMARK(RaporFaturaListesiTus, "Reports: invoice list of a month, a key of the number", Target::atMost(200))
{
    TFaturaListeSecenekleri s = rprFaturaAyi(c);
    s.FaturaNo = QStringLiteral("1");
    return rprAc(c, {TRaporSQL::FaturaListeSQL(s, c.dialect(), c.prefix)});
}

VN_BENCHMARK(RaporKDVTumu, "Reports: monthly VAT over every year", Target::atMost(1000))
{
    return rprAc(c, {TRaporSQL::KDVSQL(KDVTumu, c.dialect(), c.prefix)});
}

VN_BENCHMARK(RaporIsletmeDurumAy, "Reports: business status of a month", Target::atMost(300))
{
    const QDate ilk(c.size.sonGun.year(), c.size.sonGun.month(), 1);
    return rprAc(c, {TRaporSQL::IsletmeDurumSQL(ilk, ilk.addMonths(1).addDays(-1), c.dialect(), c.prefix)});
}

// What the window builds with the month: every box's and bank's balance over every date.
VN_BENCHMARK(RaporIsletmeDurumKasaBanka, "Reports: business status's cash and bank lists, all dates", Target::none())
{
    return rprAc(c, {TRaporSQL::KasaBankaBakiyeSQL(1, c.dialect(), c.prefix),
                     TRaporSQL::KasaBankaBakiyeSQL(2, c.dialect(), c.prefix)});
}
