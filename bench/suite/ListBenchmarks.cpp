// Balances and the statements of the account, stock and invoice lists, on
// the generated company: the Dataset through the dialect layer, as the
// windows open them, against the same work with a plain query.

#include "bench/gen/Sorgular.h"
#include "bench/suite/Bench.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "stock/HizmetKartiKurali.h"
#include "stock/StokKartKurali.h"

#include <QSqlQuery>

namespace {

using namespace vn::bench;

// A spread of account ids over the cards.
QList<int> hesaplar(Context& c, int n)
{
    QList<int> l;
    // At least 1, because the count is the divisor below.
    const int kartlar = std::max(1, c.size.cariSayisi);
    // Steps of 7919, wrapped at the card count, spread the ids. With 1000 cards the first three
    // are 1, 920 and 839. The product is taken in 64 bits so that it cannot overflow, and adding 1
    // keeps the ids within 1 to kartlar.
    for (int i = 0; i < n; ++i)
        l << 1 + int((qint64(i) * 7919) % kartlar);
    return l;
}

// Times one statement twice, through a Dataset and as a plain read, with the same text and
// parameters, so that the difference is the layer's own cost. kez is the number of runs for each
// side.
Result liste(Context& c, const vn::gen::ListeSorgusu& s, int kez = 5)
{
    vn::db::Dataset ds(c.db);
    int satir = 0;
    const double d = medianMs(kez, [&] { satir = openDataset(ds, s.sql, s.params); });
    // A negative count is a failed opening; skipping here avoids timing the raw read of a
    // statement that does not work.
    if (satir < 0)
        return Result::skip(ds.lastError());
    const double r = medianMs(kez, [&] { readRaw(*c.db, s.sql, s.params); });
    Result res = Result::ms(d, r);
    res.note = QStringLiteral("%1 rows").arg(satir);
    return res;
}

}  // namespace

VN_BENCHMARK(BirHesapBakiyesi, "Balance of one account", Target::atMost(1))
{
    const QList<int> ids = hesaplar(c, 200);
    vn::db::Dataset ds(c.db);
    std::vector<double> d, r;
    // The raw baseline: the same sum with a plain prepared query.
    QSqlQuery q = c.db->prepare(TFonkDB::MSSQLSorgu(
        QStringLiteral("Select Sum(Borc-Alacak) From ") + c.prefix +
            QStringLiteral("CariHareket Where CariID=? and Silindi<>True and HareketTurKodu<>3 and HareketTurKodu<100"),
        c.dialect()));
    // Both sides are timed account by account in the same loop, so they see the same ids in the
    // same order.
    for (int id : ids) {
        const vn::gen::ListeSorgusu s = vn::gen::birHesapBakiyesi(c.dialect(), c.prefix, id);
        d.push_back(timeMs([&] { openDataset(ds, s.sql, s.params); }));
        r.push_back(timeMs([&] {
            // The raw side rebinds one statement prepared outside the timing, so its figure holds
            // execution and fetch but no preparation.
            q.bindValue(0, id);
            q.exec();
            q.next();
            // Reading the value keeps the fetch and the conversion inside the raw timing; the
            // number itself is not needed.
            const double b = q.value(0).toDouble();
            Q_UNUSED(b);
        }));
    }
    std::sort(d.begin(), d.end());
    std::sort(r.begin(), r.end());
    // Both lists are sorted first, so index 100 of 200 is the median, the upper of the two middle
    // values.
    Result res = Result::ms(d[d.size() / 2], r[r.size() / 2]);
    res.note = QStringLiteral("median of 200 accounts");
    return res;
}

VN_BENCHMARK(TumHesapBakiyeleri, "Balances of all accounts, one query", Target::atMost(500))
{
    // liste() already times a raw run of this same statement; that figure is replaced below by a
    // simpler grouped sum, which shows what the statement costs beyond one pass.
    Result res = liste(c, vn::gen::tumHesapBakiyeleri(c.dialect(), c.prefix), 3);
    // The raw baseline: one grouped pass over the ledger.
    res.raw = medianMs(3, [&] {
        readRaw(*c.db, QStringLiteral("Select CariID, Sum(Borc-Alacak) From ") + c.prefix +
                           QStringLiteral("CariHareket Where Silindi<>True and HareketTurKodu<>3 and HareketTurKodu<100 "
                                          "Group By CariID"));
    });
    return res;
}

VN_BENCHMARK(CariKartArama, "Account picker search with balances", Target::none())
{
    return liste(c, vn::gen::cariKartArama(c.dialect(), c.prefix, QStringLiteral("yıl")));
}

VN_BENCHMARK(StokSecListe, "Stock picker: typed search, first page with stock balances", Target::atMost(50))
{
    return liste(c, vn::gen::stokSecListe(c.dialect(), c.prefix, QStringLiteral("Çay")));
}

VN_BENCHMARK(HizmetKartlari, "Service cards window: search with balance columns, 200 rows", Target::atMost(300))
{
    // The window's own statement as it opens: every service card, name order.
    TStokAramaSecenekleri s;
    // The page size comes from the window's own constant, so the benchmark follows when the
    // window's limit changes.
    s.SayfaBoyu = kHizmetKartListeSayisi;
    const vn::db::Query q = HizmetListeSQL(THizmetListesi::Kartlar, s, c.dialect(), c.prefix);
    return liste(c, {QStringLiteral("Hizmet kartları"), q.sql, q.paramMap()});
}

VN_BENCHMARK(HizmetSecListe, "Service/expense picker: an expense document's first 10 cards", Target::atMost(200))
{
    TStokAramaSecenekleri s;
    // This is the only filter that sets the picker apart from an unfiltered list: it asks for the
    // cards offered to an expense document.
    s.IslemKodu = 1;
    s.SayfaBoyu = kHizmetSecListeSayisi;
    const vn::db::Query q = HizmetListeSQL(THizmetListesi::Secim, s, c.dialect(), c.prefix);
    return liste(c, {QStringLiteral("Hizmet seçme listesi"), q.sql, q.paramMap()});
}

VN_BENCHMARK(HizmetBakiyeHesapla, "\"BAKİYE HESAPLA\" of one service card", Target::atMost(5))
{
    // A spread of about 200 service cards over the list.
    QList<int> kartlar;
    // Collects the real ids first, because service cards share the table with other stock cards
    // and their ids cannot be calculated.
    QSqlQuery k = c.db->query(TFonkDB::MSSQLSorgu(
        QStringLiteral("Select StokID From ") + c.prefix + QStringLiteral("StokKart Where StokTurKodu=1 and Silindi=False"),
        c.dialect()));
    while (k.next())
        kartlar << k.value(0).toInt();
    if (kartlar.isEmpty())
        return Result::skip(QStringLiteral("no service cards"));
    TBaglam b;
    b.baglanti = c.db;
    b.onEk = c.prefix;
    b.tur = c.dialect();
    vn::db::Dataset ds(c.db);
    std::vector<double> d;
    // The step thins the list without going below 1. 1000 cards give step 5 and 200 measurements;
    // 399 cards still give step 1, so up to 399 are measured.
    const int adim = std::max(1, int(kartlar.size() / 200));
    // Each card is timed once, with the same Dataset reused, so the median is over different cards
    // and not over repeats of one.
    for (int i = 0; i < kartlar.size(); i += adim)
        d.push_back(timeMs([&] { (void)StokBakiyeHesapla(b, ds, kartlar[i]); }));
    std::sort(d.begin(), d.end());
    Result res = Result::ms(d[d.size() / 2]);
    // d is sorted, so its last element is the slowest card.
    res.note = QStringLiteral("median of %1 cards, slowest %2 ms").arg(d.size()).arg(d.back(), 0, 'f', 2);
    return res;
}

VN_BENCHMARK(FaturaListesi, "Invoice list, last three months", Target::none())
{
    const QDate son = c.size.sonGun;
    // The start is moved back to the first of its month: for a last day of 31 December,
    // addMonths(-3) gives 30 September and the range starts on 1 September, so it can cover nearly
    // four calendar months.
    return liste(c, vn::gen::faturaListesi(c.dialect(), c.prefix, QDate(son.addMonths(-3).year(), son.addMonths(-3).month(), 1),
                                           son));
}
