// The balance of one cash box over a date range and a money transfer, on
// the generated company, through the dialect layer as the windows run them.

#include "bench/gen/Sorgular.h"
#include "bench/suite/Bench.h"
#include "cashbank/KasaBanka.h"
#include "core/Baglam.h"

namespace {

using namespace vn::bench;

// The box with the most movements.
int enDoluKasa(Context& c, int* satir)
{
    // ORDER BY 2 sorts on the second selected column, the count, so the fullest box comes first
    // and one next() is enough.
    QSqlQuery q = c.db->query(QStringLiteral("SELECT KasaBankaID, COUNT(*) FROM ") + c.prefix +
                              QStringLiteral("CariHareket WHERE OdemeKodu=1 GROUP BY KasaBankaID ORDER BY 2 DESC"));
    // Without a matching movement the function returns 0 and leaves *satir untouched, so the
    // caller initialises it and tests the id for 0.
    if (!q.next())
        return 0;
    *satir = q.value(1).toInt();
    return q.value(0).toInt();
}

}  // namespace

VN_BENCHMARK(KasaBakiyesi, "Cash and bank: box balance with a date range", Target::atMost(20))
{
    int satir = 0;
    const int kasa = enDoluKasa(c, &satir);
    if (kasa == 0)
        return Result::skip(QStringLiteral("no cash movement"));
    const QDate bit = c.size.sonGun;
    // The range runs from three months before the last generated day up to that day. addMonths()
    // clamps to the month's end: 31 December gives 30 September.
    const vn::db::Query q = KasaBakiyeSQL(KBTKasa, kasa, true, bit.addMonths(-3), bit, c.prefix, c.dialect());
    vn::db::Dataset ds(c.db);
    HSBKasaBakiyeAlanlari(ds);
    // The balance statement has to give exactly one row; any other count ends in a skip. This
    // first opening also stays outside the timed runs.
    if (openDataset(ds, q.sql, q.paramMap()) != 1)
        return Result::skip(ds.lastError());
    Result r = Result::ms(medianMs(15, [&] { openDataset(ds, q.sql, q.paramMap()); }),
                          medianMs(15, [&] { readRaw(*c.db, q.sql, q.paramMap()); }));
    const vn::gen::Plan p = vn::gen::plan(*c.db, {QStringLiteral("KasaBakiye"), q.sql, q.paramMap()});
    const qint64 tum = c.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + c.prefix + QStringLiteral("CariHareket"))
                           .toLongLong();
    r.note = QStringLiteral("%1 rows in the box, %2 movements; %3")
                 .arg(satir)
                 .arg(tum)
                 .arg(p.taramalar.isEmpty() ? QStringLiteral("no scan") : QStringLiteral("scans: ") + p.taramalar.join(u';'));
    return r;
}

VN_BENCHMARK(ParaTransferi, "Cash and bank: money transfer (two linked rows, one transaction)", Target::atMost(2))
{
    QSqlQuery q = c.db->query(QStringLiteral("SELECT KasaBankaID, KasaBankaTuru FROM ") + c.prefix +
                              QStringLiteral("KasaBankaTanim WHERE KasaBankaTuru IN (1, 2) ORDER BY KasaBankaTuru, KasaBankaID"));
    int kasa = 0, banka = 0;
    while (q.next()) {
        // The rows come sorted by kind and then id, and the !kasa and !banka tests keep the first
        // of each. Rows (3,1), (7,1), (4,2) give box 3 and bank 4.
        if (q.value(1).toInt() == 1 && !kasa)
            kasa = q.value(0).toInt();
        if (q.value(1).toInt() == 2 && !banka)
            banka = q.value(0).toInt();
    }
    if (!kasa || !banka)
        return Result::skip(QStringLiteral("no box or bank"));
    TParaTransferi t{KBTKasa, kasa, KBTBanka, banka, c.size.sonGun, 1.0, QStringLiteral("bench"), QStringLiteral("bench")};
    QList<int> yazilan;
    QString hata;
    TBaglam b;
    b.baglanti = c.db;
    b.onEk = c.prefix;
    b.tur = c.dialect();
    // These runs really store their rows. Both linked ids of each successful transfer are kept,
    // since they are the only handle for removing them again.
    const double ms = medianMs(25, [&] {
        const TDegerSonuc<TTransferKaydi> s = ParaTransferEt(b, t);
        if (s)
            yazilan << s.deger.kaynakHareketID << s.deger.hedefHareketID;
        else
            hata = s.mesaj + u'\n' + s.sql;
    });
    // The same work inside a transaction left open (rolled back): what the
    // commit's flush to disk adds is the difference.
    double acik = 0;
    {
        // dis leaves this block without a commit, so these runs need no ids collected. The block
        // must close before the deletes below, or they would be rolled back with it.
        vn::db::Transaction dis(*c.db);
        acik = medianMs(25, [&] { (void)ParaTransferEt(b, t); });
    }
    // The company stays as generated.
    for (int id : yazilan)
        c.db->exec(QStringLiteral("DELETE FROM ") + c.prefix + QStringLiteral("CariHareket WHERE CariHareketID=?"), {id});
    // Tested only after the deletes, so that one failed run does not leave the rows of the
    // successful ones behind.
    if (!hata.isEmpty())
        return Result::skip(hata);
    Result r = Result::ms(ms);
    r.note = QStringLiteral("without the commit: %1 ms").arg(acik, 0, 'f', 2);
    return r;
}
