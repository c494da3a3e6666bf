// The account cards window and the account card editor on the generated
// company: the window's search, moving to another card (its notes and
// special prices) and the editor opening one card, through the dialect
// layer as the windows open them.

#include "accounts/CariKartKurali.h"
#include "accounts/FrmCariEkleDuzelt.h"
#include "accounts/FrmCariKartlar.h"
#include "bench/suite/Bench.h"
#include "core/CariKartArama.h"
#include "core/FonkDB.h"

#include <QList>

namespace {

using namespace vn::bench;

// Card ids spread over the company, read once.
QList<int> ornekKartlar(Context& c, int adet)
{
    QList<int> idler;
    vn::db::Dataset ds(c.db);
    // A failed read comes back negative and an empty table as 0. Both end in an empty list, which
    // the callers turn into a skip.
    if (openDataset(ds, QStringLiteral("Select CariID From ") + c.prefix +
                            QStringLiteral("ChKart Where CariHesapTurID=0 Order By CariID")) <= 0)
        return idler;
    // The step spreads the picks over the whole table: 1,000 cards and adet 50 give a step of 20,
    // so rows 0, 20, ... 980. With 30 cards the division gives 0; without the lower bound of 1 the
    // loop would add row 0 fifty times instead of taking each of the 30 cards once.
    const int adim = qMax(1, ds.recordCount() / adet);
    for (int r = 0; r < ds.recordCount() && idler.size() < adet; r += adim)
        idler << ds.valueAt(r, 0).toInt();
    return idler;
}

}  // namespace

VN_BENCHMARK(CariKartlarArama, "Account cards window: search (all accounts, balances)", Target::atMost(500))
{
    vn::db::Dataset ds(c.db);
    TFrmCariKartlar::KartAlanlari(ds);
    const vn::db::Query q = TCariKartArama::AramaSQL(TFrmCariKartlar::TemelSecenekler(), AdoAlanListesi(ds),
                                                     c.dialect(), c.prefix, vn::db::Query());
    int satir = 0;
    // The first opening is the result itself, timed once; the median of three repeats goes only
    // into the note. The raw read runs after all of these, so it does not stand for a first read.
    const double ilk = timeMs([&] { satir = openDataset(ds, q.sql, q.paramMap()); });
    if (satir < 0)
        return Result::skip(ds.lastError());
    const double sonraki = medianMs(3, [&] { openDataset(ds, q.sql, q.paramMap()); });
    Result r = Result::ms(ilk, medianMs(3, [&] { readRaw(*c.db, q.sql, q.paramMap()); }));
    r.note = QStringLiteral("%1 rows; again: %2 ms").arg(satir).arg(sonraki, 0, 'f', 1);
    return r;
}

VN_BENCHMARK(CariKartlarKartaGecis, "Account cards window: moving to another card (notes, special prices)",
             Target::atMost(30))
{
    const QList<int> idler = ornekKartlar(c, 50);
    if (idler.isEmpty())
        return Result::skip(QStringLiteral("no cards"));
    vn::db::Dataset notlar(c.db), fiyatlar(c.db);
    int i = 0;
    const auto gec = [&] {
        // The index wraps, so it stays in range however often the lambda runs. The list must not
        // be empty here, as the modulo would divide by zero; the skip above sees to that.
        const int id = idler[i++ % idler.size()];
        const vn::db::Query n = TCariKartSQL::NotlarSQL(id, c.prefix);
        const vn::db::Query f = TCariKartSQL::OzelFiyatSQL(id, c.prefix);
        // Closing the previous card's rows is part of the move and is timed with it.
        notlar.close();
        fiyatlar.close();
        openDataset(notlar, n.sql, n.paramMap());
        openDataset(fiyatlar, f.sql, f.paramMap());
    };
    return Result::ms(medianMs(int(idler.size()), gec));
}

VN_BENCHMARK(CariEkleDuzeltAcilis, "Account card editor: opening one card (balances, main account, prices)",
             Target::atMost(100))
{
    const QList<int> idler = ornekKartlar(c, 20);
    if (idler.isEmpty())
        return Result::skip(QStringLiteral("no cards"));
    vn::db::Dataset kart(c.db), fiyatlar(c.db);
    TFrmCariEkleDuzelt::KartAlanlari(kart);
    int i = 0;
    QString hata;
    const auto ac = [&] {
        const int id = idler[i++ % idler.size()];
        const vn::db::Query k = TCariKartSQL::EditorKartSQL(id, AdoAlanListesi(kart), c.dialect(), c.prefix);
        const vn::db::Query f = TCariKartSQL::OzelFiyatSQL(id, c.prefix);
        kart.close();
        fiyatlar.close();
        // An id must give exactly one card row. Anything else leaves a message in hata that later
        // successful openings do not clear, so a single bad card skips the whole benchmark after
        // the runs.
        if (openDataset(kart, k.sql, k.paramMap()) != 1)
            hata = kart.lastError().isEmpty() ? QStringLiteral("card %1 not found").arg(id) : kart.lastError();
        openDataset(fiyatlar, f.sql, f.paramMap());
    };
    const double d = medianMs(int(idler.size()), ac);
    if (!hata.isEmpty())
        return Result::skip(hata);
    return Result::ms(d);
}
