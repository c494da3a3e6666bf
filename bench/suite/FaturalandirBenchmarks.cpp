// Invoicing of orders and dispatch notes on the generated company: a 50-line
// order and a 50-line note made invoices (the rule's database work: the
// header, the copies or the re-pointing, the flags, the totals and the
// number, one transaction), and what the loading dialog reads when it opens
// for an account with 1,000 orders (host, candidates with their line counts,
// the first candidate's lines). The documents are written inside a
// transaction that is rolled back, so the company is left as it was.

#include "bench/suite/Bench.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "documents/FaturalandirKurali.h"
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <algorithm>
#include <vector>

namespace {

using namespace vn::bench;

TBaglam flbBaglam(Context& c)
{
    TBaglam b;
    b.baglanti = c.db;
    b.onEk = c.prefix;
    b.tur = c.dialect();
    b.kullaniciID = 1;  // no rights row: the invoice right's default
    return b;
}

// A header of the kind (200 or 300) of the account with `satir` lines; its id, 0 on a failure.
int flbBelge(Context& c, int kod, int cari, int stok, int satir)
{
    vn::db::Connection& db = *c.db;
    const QString t = c.prefix + QStringLiteral("CariHareket");
    const QDateTime bugun(QDate::currentDate(), QTime(0, 0));
    if (!db.exec(TFonkDB::MSSQLSorgu(QStringLiteral("Insert Into ") + t +
                                         QStringLiteral(" (HareketTurKodu, IslemKodu, CariID, EvrakNo, Tarih, Tutar, Borc) "
                                                        "Values (?, 0, ?, 'BENCH', ?, ?, ?)"),
                                     c.dialect()),
                 {kod, cari, bugun, 10.0 * satir, 10.0 * satir}))
        return 0;
    const int id = db.lastInsertId().toInt();
    QSqlQuery q = db.prepare(TFonkDB::MSSQLSorgu(
        QStringLiteral("Insert Into ") + t +
            (kod == 200 ? QStringLiteral(" (FaturaID") : QStringLiteral(" (IrsBaslikID")) +
            QStringLiteral(", HareketTurKodu, IslemKodu, CariID, StokID, Miktar, CikanStokMik, BFiyat, Tutar, NetTutar, "
                           "TutarKDVHaric, TutarKDVDahil, Borc, Faturalanacak, Tarih) Values (?, ?, 0, ?, ?, 1, 1, 10, 10, "
                           "10, 10, 10, 10, 1, ?)"),
        c.dialect()));
    for (int i = 0; i < satir; ++i) {
        db.bind(q, {id, kod == 200 ? 201 : 3, cari, stok, bugun});
        if (!db.execPrepared(q))
            return 0;
    }
    return id;
}

struct FlbKaynak {
    int cari = 0, stok = 0;
};
FlbKaynak flbKaynak(Context& c)
{
    FlbKaynak k;
    k.cari = c.db->scalar(QStringLiteral("Select Min(CariID) From ") + c.prefix + QStringLiteral("ChKart")).toInt();
    k.stok = c.db->scalar(QStringLiteral("Select Min(StokID) From ") + c.prefix + QStringLiteral("StokKart")).toInt();
    return k;
}

// The median time of the conversion of a fresh source of `satir` lines, each in a rolled-back transaction.
Result flbDonusum(Context& c, TFaturalandirKaynak kaynak, int satir)
{
    const FlbKaynak k = flbKaynak(c);
    if (k.cari <= 0)
        return Result::skip(QStringLiteral("no account"));
    const TBaglam b = flbBaglam(c);
    std::vector<double> sureler;
    QString hata;
    for (int n = 0; n < 5 && hata.isEmpty(); ++n) {
        vn::db::Transaction tx(*c.db);
        const int id = flbBelge(c, kaynak == TFaturalandirKaynak::Siparis ? 200 : 300, k.cari, k.stok, satir);
        if (id <= 0) {
            hata = c.db->lastError();
            break;
        }
        TFaturalandirGirdi g;
        g.Kaynak = kaynak;
        g.KaynakID = id;
        g.Tarih = QDateTime(QDate::currentDate(), QTime(0, 0));
        g.Aciklama = QStringLiteral("Fatura Açıklaması");
        QElapsedTimer z;
        z.start();
        const TDegerSonuc<int> s = Faturalandir(b, g);
        sureler.push_back(z.nsecsElapsed() / 1e6);
        if (!s)
            hata = s.mesaj;
    }  // rolled back
    if (!hata.isEmpty())
        return Result::skip(hata);
    std::sort(sureler.begin(), sureler.end());
    return Result::ms(sureler[sureler.size() / 2]);
}

}  // namespace

VN_BENCHMARK(SiparisFaturalandir50, "Invoicing a 50-line order: header, copies, flags, totals, number",
             Target::atMost(20))
{
    return flbDonusum(c, TFaturalandirKaynak::Siparis, 50);
}

VN_BENCHMARK(IrsaliyeFaturalandir50, "Invoicing a 50-line dispatch note: header, lines re-pointed, totals, number",
             Target::atMost(10))
{
    return flbDonusum(c, TFaturalandirKaynak::Irsaliye, 50);
}

VN_BENCHMARK(SiparisYukleAcilis, "Order loading dialog opens for an account with 1,000 orders (its three reads)",
             Target::atMost(300))
{
    const FlbKaynak k = flbKaynak(c);
    if (k.cari <= 0)
        return Result::skip(QStringLiteral("no account"));
    vn::db::Transaction tx(*c.db);
    const int fatura = flbBelge(c, 2, k.cari, k.stok, 1);
    for (int i = 0; i < 1000 && fatura > 0; ++i)
        if (flbBelge(c, 200, k.cari, k.stok, 2) <= 0)
            return Result::skip(c.db->lastError());
    if (fatura <= 0)
        return Result::skip(c.db->lastError());
    int adaylar = 0;
    const double d = medianMs(5, [&] {
        vn::db::Dataset hedef(c.db), aday(c.db), satirlar(c.db);
        for (vn::db::Dataset* ds : {&hedef, &aday, &satirlar})
            ds->setReadOnly(true);
        const vn::db::Query h = YukleHedefSorgusu(c.prefix, c.dialect(), fatura);
        openDataset(hedef, h.sql, h.paramMap());
        const vn::db::Query a = YukleAdaySorgusu(c.prefix, c.dialect(), TFaturalandirKaynak::Siparis, k.cari, 0);
        adaylar = openDataset(aday, a.sql, a.paramMap());
        aday.first();
        const vn::db::Query s = FaturalandirSatirSorgusu(c.prefix, TFaturalandirKaynak::Siparis,
                                                         aday.field(QStringLiteral("CariHareketID")).asInteger());
        openDataset(satirlar, s.sql, s.paramMap());
    });
    if (adaylar < 1000)
        return Result::skip(QStringLiteral("%1 candidates").arg(adaylar));
    Result r = Result::ms(d);
    r.note = QStringLiteral("%1 candidates").arg(adaylar);
    return r;
}
