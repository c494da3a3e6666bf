// The account picker's search and the kind and payment texts of the
// movement lists, on the generated company, through the dialect layer as
// the windows open them, against the same rows read with a plain query.

#include "accounts/FrmCariKartSec.h"
#include "bench/suite/Bench.h"
#include "core/CariKartArama.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"

namespace {

using namespace vn::bench;

}  // namespace

VN_BENCHMARK(CariSecIlkArama, "Account picker: first search (all accounts, balances)", Target::atMost(500))
{
    vn::db::Dataset ds(c.db);
    TFrmCariKartSec::ADOCariSecAlanlari(ds);
    // The options a shown picker starts with: no text, account cards, frequently used first, then by name.
    const vn::db::Query q =
        TCariKartArama::AramaSQL(TCariAramaSecenekleri(), AdoAlanListesi(ds), c.dialect(), c.prefix, vn::db::Query());
    int satir = 0;
    const double ilk = timeMs([&] { satir = openDataset(ds, q.sql, q.paramMap()); });
    if (satir < 0)
        return Result::skip(ds.lastError());
    const double sonraki = medianMs(3, [&] { openDataset(ds, q.sql, q.paramMap()); });
    Result r = Result::ms(ilk, medianMs(3, [&] { readRaw(*c.db, q.sql, q.paramMap()); }));
    r.note = QStringLiteral("%1 rows; again: %2 ms").arg(satir).arg(sonraki, 0, 'f', 1);
    return r;
}

VN_BENCHMARK(HareketTurOdemeMetni, "Kind and payment texts over 100,000 movements", Target::atMost(300))
{
    // The two columns with the row's id, against the id and the codes they are made of.
    const QString kaynak = QStringLiteral(" From ") + c.prefix + QStringLiteral("CariHareket Order By CariHareketID");
    const QString sql = QStringLiteral("Select Top 100000 ") + FnkSQLIslemTuruTT(c.prefix, c.dialect()) +
                        fnkSQLOdemeTuruTXT(c.prefix, c.dialect()) + QStringLiteral(" CariHareketID") + kaynak;
    vn::db::Dataset ds(c.db);
    int satir = 0;
    const double d = medianMs(3, [&] { satir = openDataset(ds, sql); });
    if (satir < 0)
        return Result::skip(ds.lastError());
    Result r = Result::ms(d, medianMs(3, [&] {
                              readRaw(*c.db, QStringLiteral("Select Top 100000 CariHareketID, HareketTurKodu, IslemKodu, "
                                                            "OdemeKodu, TeklifDurumu") + kaynak);
                          }));
    r.note = QStringLiteral("%1 rows").arg(satir);
    return r;
}
