// The order and quote lists, the invoice report list and the accounts with
// open order lines on the generated company, as their windows open them,
// against raw replays of the same statements.

#include "bench/suite/Bench.h"
#include "documents/BelgeListeKurali.h"
#include "documents/SiparisListKurali.h"
#include "documents/SiparisOlanCariKurali.h"

namespace {

Result slAc(Context& c, const vn::db::Query& q, const QString& bos)
{
    vn::db::Dataset ds(c.db);
    ds.setReadOnly(true);
    int satir = 0;
    const double d = medianMs(5, [&] { satir = openDataset(ds, q.sql, q.paramMap()); });
    if (satir < 0)
        return Result::skip(ds.lastError());
    if (satir == 0)
        return Result::skip(bos);
    const double r = medianMs(5, [&] { readRaw(*c.db, q.sql, q.paramMap()); });
    Result res = Result::ms(d, r);
    res.note = QStringLiteral("%1 rows").arg(satir);
    return res;
}

}  // namespace

// Received orders (quotes turned into orders among them) with their line counts.
VN_BENCHMARK(SiparisListesiTumu, "Order list opens: every received order with its invoiced and live line counts",
             Target::atMost(500))
{
    TBelgeListeFiltresi f;
    return slAc(c, BelgeListeSorgusu(SiparisListeTanimi(false), f, c.prefix, c.dialect()),
                QStringLiteral("no orders in this company"));
}

// Quotes given, every state, with their line counts.
VN_BENCHMARK(TeklifListesiTumu, "Quote list opens: every quote given, with its line counts", Target::atMost(500))
{
    TBelgeListeFiltresi f;
    f.TeklifDurumu = 0;
    return slAc(c, BelgeListeSorgusu(SiparisListeTanimi(true), f, c.prefix, c.dialect()),
                QStringLiteral("no quotes in this company"));
}

// "TÜM FATURALAR": every invoice header of non-retail accounts.
VN_BENCHMARK(FaturaRaporListesiTumu, "Invoice report list opens: every invoice, both directions", Target::atMost(500))
{
    TBelgeListeFiltresi f;
    f.IslemKodu = -1;
    return slAc(c, BelgeListeSorgusu(FaturaRaporListeTanimi(), f, c.prefix, c.dialect()),
                QStringLiteral("no invoices in this company"));
}

// The accounts with received order lines not yet invoiced, over the whole period.
VN_BENCHMARK(SiparisOlanCariler, "Accounts with open order lines: every account, whole period", Target::atMost(500))
{
    TSiparisOlanCariFiltresi f;
    return slAc(c, SiparisOlanCariSorgusu(c.prefix, f), QStringLiteral("no open order lines in this company"));
}
