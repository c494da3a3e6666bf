// The stock list, the stock card window and the stock status list on the
// generated company: a page of the list, the card window's search and its
// row change, 500 cards of the status list, and the bulk price update of 50
// listed cards (their prices and its user put back afterwards, so the cached
// company stays as generated), and the update of cards from a sheet of
// 10,000 rows (each card's own prices written back to it).

#include "bench/suite/Bench.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/ExcelSayfa.h"
#include "stock/StokExcelGuncelleKurali.h"
#include "stock/StokKartKurali.h"
#include "stock/StokListesiKurali.h"
#include "stock/StokSecArama.h"

#include <QSqlQuery>

namespace {

using namespace vn::bench;

// Measures how stock cards are searched, opened and changed in bulk. The read benchmarks set
// search options, let the stock rules build the SQL and hand it to slListe, which times it through
// a dataset and then raw; the row change benchmark instead times a sample of cards once each. The
// two update benchmarks insert a user, put its id into the context returned here, run the rule
// once and delete the user again before judging the result. Card prices survive because one update
// is followed by writing back the saved prices and the other is fed the prices the cards already
// hold.
TBaglam slBaglam(Context& c)
{
    TBaglam b;
    b.baglanti = c.db;
    b.onEk = c.prefix;
    b.tur = c.dialect();
    return b;
}

// Runs the query kez times per measurement. A negative count means the open failed and gives a
// skip; zero rows is a valid result and is still timed.
Result slListe(Context& c, const vn::db::Query& q, int kez = 5)
{
    vn::db::Dataset ds(c.db);
    int satir = 0;
    const double d = medianMs(kez, [&] { satir = openDataset(ds, q.sql, q.paramMap()); });
    if (satir < 0)
        return Result::skip(ds.lastError());
    // The raw read happens only once the dataset has opened, so a query that fails is not run
    // again for nothing.
    Result r = Result::ms(d, medianMs(kez, [&] { readRaw(*c.db, q.sql, q.paramMap()); }));
    r.note = QStringLiteral("%1 rows").arg(satir);
    return r;
}

}  // namespace

VN_BENCHMARK(StokListesiSayfasi, "Stock list: page 3 of 50 cards by name, short balances", Target::atMost(300))
{
    TStokAramaSecenekleri s;
    s.SayfaNo = 3;
    s.SayfaBoyu = 50;
    return slListe(c, StokListesiSQL(s, c.dialect(), c.prefix, QString()));
}

VN_BENCHMARK(StokKartArama, "Stock card window: a typed name, 20 cards with balances", Target::atMost(300))
{
    TStokAramaSecenekleri s;
    s.AraBul = QStringLiteral("Çay");
    // Limits the search to the name column; the other columns a card could be found by are not
    // named here.
    s.AramaAlanlari = {QStringLiteral("StokAdi")};
    s.SayfaBoyu = 20;
    return slListe(c, TStokSecArama::AramaSQL(s, c.dialect(), c.prefix, QString()));
}

VN_BENCHMARK(StokKartSatirDegisimi, "Stock card window: a row change (balances, warehouses, special prices)",
             Target::atMost(30))
{
    // The ids are read into memory first, so the timed part below contains only the work for one
    // card and not the stepping through this query.
    QList<int> kartlar;
    QSqlQuery k = c.db->query(TFonkDB::MSSQLSorgu(
        QStringLiteral("Select StokID From ") + c.prefix + QStringLiteral("StokKart Where StokTurKodu=0 and Silindi=False"),
        c.dialect()));
    while (k.next())
        kartlar << k.value(0).toInt();
    if (kartlar.isEmpty())
        return Result::skip(QStringLiteral("no stock cards"));
    const TBaglam b = slBaglam(c);
    // Declared outside the loop and reused for all sampled cards, so a row change is measured as a
    // reopening and not as the making of new datasets.
    vn::db::Dataset bakiye(c.db), depo(c.db), ozel(c.db);
    std::vector<double> d;
    // Spreads the sample over the whole list: 10,000 cards give a step of 50 and 200 measurements.
    // Under 200 cards the division gives 0, and max lifts it to 1; with a step of 0 the loop would
    // never end.
    const int adim = std::max(1, int(kartlar.size() / 200));
    for (int i = 0; i < kartlar.size(); i += adim)
        d.push_back(timeMs([&] {
            (void)StokBakiyeHesapla(b, bakiye, kartlar[i]);
            // The dataset still holds the previous card's rows, so it is closed before it gets the
            // query for the next card.
            depo.close();
            depo.setQuery(TStokKartSQL::DepoDurumSQL(b.onEk, kartlar[i]));
            (void)TFonkDB::Ac(b, depo);
            ozel.close();
            ozel.setQuery(TStokKartSQL::OzelFiyatSQL(b.onEk, kartlar[i]));
            (void)TFonkDB::Ac(b, ozel);
        }));
    // Sorting serves both figures: the middle element is the median (index 100 of 200) and the
    // last is the slowest. d cannot be empty, as an empty card list has already returned.
    std::sort(d.begin(), d.end());
    Result res = Result::ms(d[d.size() / 2]);
    res.note = QStringLiteral("median of %1 cards, slowest %2 ms").arg(d.size()).arg(d.back(), 0, 'f', 2);
    return res;
}

VN_BENCHMARK(StokDurumListesi, "Stock status list: 500 cards with balances and open orders", Target::atMost(500))
{
    TStokAramaSecenekleri s;
    s.SayfaBoyu = kStokDurumListeSayisi;
    // Repeats three times instead of the usual five.
    return slListe(c, StokDurumListeSQL(s, c.dialect(), c.prefix, QString()), 3);
}

VN_BENCHMARK(StokTopluGuncelleme, "Bulk price update of 50 listed cards (+10 % purchase price)", Target::atMost(50))
{
    // A main account of the benchmark's own, removed afterwards.
    TBaglam b = slBaglam(c);
    if (!c.db->exec(QStringLiteral("Insert Into Kullanici (KullaniciAdi, AnaHesap) Values (?, 1)"),
                    QVariantList{QStringLiteral("bench-yonetici")}))
        return Result::skip(c.db->lastError());
    b.kullaniciID = c.db->lastInsertId().toInt();
    // Captures b by reference, so it deletes whatever id b holds when called. From here on, a
    // return without calling it would leave the user in the cached company.
    const auto kullaniciSil = [&] {
        c.db->exec(QStringLiteral("Delete From Kullanici Where KullaniciID=?"), QVariantList{b.kullaniciID});
    };
    TStokAramaSecenekleri s;
    s.SayfaNo = 2;
    vn::db::Dataset ds(c.db);
    const vn::db::Query q = StokListesiSQL(s, c.dialect(), c.prefix, QString());
    if (openDataset(ds, q.sql, q.paramMap()) < 0) {
        kullaniciSil();
        return Result::skip(ds.lastError());
    }
    // Filled side by side: idler[i] and fiyatlar[i] belong to the same card. The price restore
    // below relies on that pairing.
    QList<int> idler;
    QList<double> fiyatlar;
    // Column positions are looked up once, before the loop, instead of by name for each row.
    const int id = ds.field(QStringLiteral("StokID")).index();
    const int fiyat = ds.field(QStringLiteral("AlisFiyat1")).index();
    for (int r = 0; r < ds.rowCount(); ++r) {
        idler << ds.valueAt(r, id).toInt();
        fiyatlar << ds.valueAt(r, fiyat).toDouble();
    }
    TStokTopluGuncelleme g;
    g.AlisYuzde = 10;
    TDegerSonuc<int> sonuc;
    // A single run, because the change builds on itself: a price of 100 becomes 110, and a second
    // run would make it 121.
    const double ms = timeMs([&] { sonuc = StokTopluGuncelle(b, idler, g); });
    // The saved prices are written back whether or not the update succeeded, since the result is
    // checked only afterwards.
    for (int i = 0; i < idler.size(); ++i)
        c.db->exec(TFonkDB::MSSQLSorgu(QStringLiteral("Update ") + c.prefix +
                                           QStringLiteral("StokKart Set AlisFiyat1=:F Where StokID=:K"),
                                       c.dialect()),
                   QVariantMap{{QStringLiteral("F"), fiyatlar[i]}, {QStringLiteral("K"), idler[i]}});
    kullaniciSil();
    if (!sonuc.tamam())
        return Result::skip(sonuc.mesaj);
    Result r = Result::ms(ms);
    r.note = QStringLiteral("%1 cards").arg(sonuc.deger);
    return r;
}

VN_BENCHMARK(StokExcelGuncelleme, "Stock cards updated from a sheet of 10,000 rows by id", Target::atMost(10000))
{
    TBaglam b = slBaglam(c);
    if (!c.db->exec(QStringLiteral("Insert Into Kullanici (KullaniciAdi, AnaHesap) Values (?, 1)"),
                    QVariantList{QStringLiteral("bench-excel")}))
        return Result::skip(c.db->lastError());
    b.kullaniciID = c.db->lastInsertId().toInt();
    // Rows of the live cards with the prices they hold: the company stays as generated.
    vn::sys::Sheet sayfa;
    const auto m = [](const QString& t) { return vn::sys::Cell::string(t); };
    // The header is row 0 and fixes the column order: id in 0, purchase price in 1, sale price in
    // 2. The card rows and the column numbers given to the update must follow it.
    sayfa.rows.push_back({m(QStringLiteral("ID")), m(QStringLiteral("Alis")), m(QStringLiteral("Satis"))});
    QSqlQuery k = c.db->query(TFonkDB::MSSQLSorgu(QStringLiteral("Select StokID, AlisFiyat1, SatisFiyat1 From ") + c.prefix +
                                                      QStringLiteral("StokKart Where StokTurKodu=0 and Silindi=False"),
                                                  c.dialect()));
    // The cards are kept apart from the sheet because their rows are repeated to fill it.
    std::vector<std::vector<vn::sys::Cell>> kartlar;
    while (k.next())
        kartlar.push_back({vn::sys::Cell::number(k.value(0).toInt()), vn::sys::Cell::number(k.value(1).toDouble()),
                           vn::sys::Cell::number(k.value(2).toDouble())});
    const auto kullaniciSil = [&] {
        c.db->exec(QStringLiteral("Delete From Kullanici Where KullaniciID=?"), QVariantList{b.kullaniciID});
    };
    if (kartlar.empty()) {
        kullaniciSil();
        return Result::skip(QStringLiteral("no stock cards"));
    }
    // Goes round the cards until 10,000 rows exist. With 3,000 cards, row 3,000 is the first card
    // again, and the first 1,000 cards appear four times, the others three. Repeats write the same
    // prices, so they change nothing. An empty list must have returned before this, or the modulo
    // would divide by zero.
    for (int i = 0; i < 10000; ++i)
        sayfa.rows.push_back(kartlar[size_t(i) % kartlar.size()]);
    TStokExcelGuncelleIstek i;
    // Holds a pointer, not a copy, so sayfa has to stay alive and in place until the update has
    // returned.
    i.sayfa = &sayfa;
    i.satirlar = TExcelSayfa::Suz(sayfa, -1, {}, false);
    i.anahtarSutunu = 0;
    i.eslesme = seStokID;
    // Indexed by the update's own field number, with the sheet's column number as the value:
    // AlisFiyat1 is read from column 1 and SatisFiyat1 from column 2.
    i.sutunlar[StokGuncelleAlanNo("AlisFiyat1")] = 1;
    i.sutunlar[StokGuncelleAlanNo("SatisFiyat1")] = 2;
    TStokExcelGuncelleSonuc sonuc;
    const double ms = timeMs([&] { sonuc = StokExcelGuncelle(b, i); });
    kullaniciSil();
    if (!sonuc.tamam())
        return Result::skip(sonuc.mesaj);
    Result r = Result::ms(ms);
    // Counts rows, not distinct cards, which is why the number of cards is given beside it.
    r.note = QStringLiteral("%1 rows updated over %2 cards").arg(sonuc.guncellenen).arg(kartlar.size());
    return r;
}
