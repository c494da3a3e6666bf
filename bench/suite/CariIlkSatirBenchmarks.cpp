// The first rows of the account picker and the account cards window: the
// cards at once, the balances of the first rows read after them
// (TCariBakiyeDolgusu), against the raw replay of the same two statements.
// The note gives the rest of the balances and the search that sums every
// card's balance before its first row.

#include "accounts/CariBakiyeDolgusu.h"
#include "accounts/FrmCariKartSec.h"
#include "accounts/FrmCariKartlar.h"
#include "bench/suite/Bench.h"
#include "bench/suite/PencereOrtami.h"
#include "core/Baglam.h"
#include "core/CariKartArama.h"
#include "core/FonkDB.h"

#include <QVariantMap>

namespace {

using namespace vn::bench;

Result ilkSatirlar(Context& c, const std::function<void(vn::db::Dataset&)>& alanlar, TCariAramaSecenekleri s)
{
    vn::db::Dataset ds(c.db);
    alanlar(ds);
    const TBaglam b{c.db, c.prefix, c.dialect()};
    TCariBakiyeDolgusu dolgu(ds, [&b] { return b; });
    s.BakiyeSonra = true;
    const vn::db::Query q = TCariKartArama::AramaSQL(s, AdoAlanListesi(ds), c.dialect(), c.prefix, {});
    const vn::db::Query tam = [&] {
        TCariAramaSecenekleri t = s;
        t.BakiyeSonra = false;
        return TCariKartArama::AramaSQL(t, AdoAlanListesi(ds), c.dialect(), c.prefix, {});
    }();
    // As the windows open it: the rows, then the balances of the first ones.
    const auto ac = [&] {
        ds.close();
        ds.setSql(TFonkDB::MSSQLSorgu(q.sql, c.dialect()));
        ds.clearParams();
        for (const auto& [ad, deger] : q.params)
            ds.setParam(ad, deger);
        return ds.open();
    };
    if (!ac())
        return Result::skip(ds.lastError());
    if (ds.rowCount() == 0 || ds.valueAt(0, ds.field(QStringLiteral("TBakiyeDurumTXT")).index()).isNull())
        return Result::skip(QStringLiteral("the first rows came without their balances"));
    const double ilk = medianMs(5, ac);
    QList<int> idler;
    const int cari = ds.field(QStringLiteral("CariID")).index();
    for (int r = 0; r < qMin(ds.rowCount(), int(TCariBakiyeDolgusu::kIlkSatir)); ++r)
        idler << ds.valueAt(r, cari).toInt();
    const vn::db::Query bq = TCariKartArama::BakiyeSQL(idler, c.dialect(), c.prefix);
    const double raw = medianMs(5, [&] {
        readRaw(*c.db, q.sql, q.paramMap());
        readRaw(*c.db, bq.sql, bq.paramMap());
    });
    // The two parts: the cards alone, and the balances of the first rows.
    vn::db::Dataset kartlar(c.db);
    alanlar(kartlar);
    const double kartlarMs = medianMs(3, [&] { openDataset(kartlar, q.sql, q.paramMap()); });
    const double bakiyeMs = medianMs(5, [&] { readRaw(*c.db, bq.sql, bq.paramMap()); });
    const double kalan = timeMs([&] { dolgu.Tamamla(); });
    const int satir = ds.rowCount();
    const double butun = medianMs(3, [&] { openDataset(ds, tam.sql, tam.paramMap()); });
    Result r = Result::ms(ilk, raw);
    r.note = QStringLiteral("%1 rows (the cards %4 ms, the first %5 balances raw %6 ms); the rest of the balances "
                            "%2 ms; every balance before the first row %3 ms")
                 .arg(satir)
                 .arg(kalan, 0, 'f', 0)
                 .arg(butun, 0, 'f', 0)
                 .arg(kartlarMs, 0, 'f', 0)
                 .arg(idler.size())
                 .arg(bakiyeMs, 0, 'f', 0);
    return r;
}

}  // namespace

VN_BENCHMARK(CariSecIlkSatirlar, "Account picker: first rows with their balances", Target::atMost(300))
{
    return ilkSatirlar(c, [](vn::db::Dataset& ds) { TFrmCariKartSec::ADOCariSecAlanlari(ds); }, TCariAramaSecenekleri());
}

VN_BENCHMARK(CariKartlarIlkSatirlar, "Account cards window: first rows with their balances", Target::atMost(300))
{
    return ilkSatirlar(c, [](vn::db::Dataset& ds) { TFrmCariKartlar::KartAlanlari(ds); },
                       TFrmCariKartlar::TemelSecenekler());
}

VN_BENCHMARK(CariSecPenceresiIlkSatirlar, "Account picker window: a search to its first rows with balances",
             Target::atMost(300))
{
    PencereOrtami ortam(c);
    auto* w = new TFrmCariKartSec;
    // What the search button and the grouping after it do in the window.
    const auto ara = [&] {
        w->btnCariBulClick();
        w->CBGruplaHesapTuruClick();
    };
    ara();
    vn::db::Dataset& ds = *w->ADOCariSec;
    const int durum = ds.field(QStringLiteral("TBakiyeDurumTXT")).index();
    if (!ds.isOpen() || ds.rowCount() == 0 || ds.valueAt(0, durum).isNull()) {
        delete w;
        return Result::skip(QStringLiteral("the first rows came without their balances"));
    }
    const double ms = medianMs(5, ara);
    const bool bekliyor = ds.fetching();
    const double kalan = timeMs([&] { ds.fetchAll(); });
    const int satir = ds.rowCount();
    delete w;
    TCariAramaSecenekleri s;
    s.BakiyeSonra = true;
    vn::db::Dataset alanlar(c.db);
    TFrmCariKartSec::ADOCariSecAlanlari(alanlar);
    const vn::db::Query q = TCariKartArama::AramaSQL(s, AdoAlanListesi(alanlar), c.dialect(), c.prefix, {});
    Result r = Result::ms(ms, medianMs(5, [&] { readRaw(*c.db, q.sql, q.paramMap()); }));
    r.note = QStringLiteral("%1 rows; raw: the cards' statement; the rest of the balances %2 (%3 ms)")
                 .arg(satir)
                 .arg(bekliyor ? QStringLiteral("still to come") : QStringLiteral("already read"))
                 .arg(kalan, 0, 'f', 0);
    return r;
}
