// The cash book, the movement window and the daily list of the generated
// company, and storing a row typed into the book, through the dialect layer
// as the windows run them.

#include "bench/gen/Sorgular.h"
#include "bench/suite/Bench.h"
#include "cashbank/KasaDefterKurali.h"
#include "core/Baglam.h"

#include <QElapsedTimer>

#include <algorithm>

namespace {

using namespace vn::bench;

// The columns the windows read.
const QString kDefterKolonlari = QStringLiteral(
    "CariHareketID, CariID, Tarih, OdemeTarihi, Aciklama, Borc, Alacak, Tutar, IslemKodu, IslemTuru, OdemeKodu, "
    "OdemeSekli, KasaBankaID, KasaBankaAdi, EvrakNo, HareketTurKodu, HareketTurAdi, Silindi, OdemeYapilanHareketID, "
    "TransferKarsiHareketID");

// The box with the most movements.
int kdEnDoluKasa(Context& c, int* satir)
{
    // Column 2 is the count, so the first row is the box with the most movements. An empty result
    // returns 0 without writing *satir.
    QSqlQuery q = c.db->query(QStringLiteral("SELECT KasaBankaID, COUNT(*) FROM ") + c.prefix +
                              QStringLiteral("CariHareket WHERE OdemeKodu=1 GROUP BY KasaBankaID ORDER BY 2 DESC"));
    if (!q.next())
        return 0;
    *satir = q.value(1).toInt();
    return q.value(0).toInt();
}

TBaglam kdBaglam(Context& c)
{
    TBaglam b;
    b.baglanti = c.db;
    b.onEk = c.prefix;
    b.tur = c.dialect();
    b.kullaniciID = 1;  // no rights row: the right's default
    return b;
}

// The last month of the generated period.
QDate kdAyBasi(Context& c)
{
    // Paired with sonGun as the end of the range: a period ending on 2024-12-31 gives 1 to 31
    // December, one ending mid-month gives only the days up to it.
    return QDate(c.size.sonGun.year(), c.size.sonGun.month(), 1);
}

// Asks the database for the plan of q, outside the timed runs, and lists the scans it reports,
// joined with semicolons; an empty list reads "no scan".
QString kdNot(Context& c, const QString& ad, const vn::db::Query& q, int satir)
{
    const vn::gen::Plan p = vn::gen::plan(*c.db, {ad, q.sql, q.paramMap()});
    return QStringLiteral("%1 rows; %2")
        .arg(satir)
        .arg(p.taramalar.isEmpty() ? QStringLiteral("no scan") : QStringLiteral("scans: ") + p.taramalar.join(u';'));
}

}  // namespace

VN_BENCHMARK(KasaDefteriAy, "Cash and bank: one box's book for a month (two grids and the balance)", Target::atMost(200))
{
    int satir = 0;
    const int kasa = kdEnDoluKasa(c, &satir);
    if (kasa == 0)
        return Result::skip(QStringLiteral("no cash movement"));
    const QDate bas = kdAyBasi(c), bit = c.size.sonGun;
    // The two grids differ only in the second argument, 1 for giren and 0 for cikan; box, dates
    // and columns must stay the same for both to show one book.
    const vn::db::Query giren = KasaDefterSQL(KBTKasa, 1, kasa, true, bas, bit, kDefterKolonlari, c.prefix, c.dialect());
    const vn::db::Query cikan = KasaDefterSQL(KBTKasa, 0, kasa, true, bas, bit, kDefterKolonlari, c.prefix, c.dialect());
    const TBaglam b = kdBaglam(c);
    // One Dataset for each grid and one for the balance, so that they stay open side by side
    // instead of replacing each other's rows.
    vn::db::Dataset g(c.db), k(c.db), bakiye(c.db);
    int listelenen = 0;
    const double ms = medianMs(9, [&] {
        // The row count is the sum of both grids; the balance is calculated in the same timed run
        // because the window needs all three.
        listelenen = openDataset(g, giren.sql, giren.paramMap()) + openDataset(k, cikan.sql, cikan.paramMap());
        (void)fnkHesaplaKasaBakiye(b, bakiye, KBTKasa, kasa, true, bas, bit);
    });
    // The raw side reads only the two grids. The gap to the first figure therefore holds the
    // balance calculation as well as the cost of the dialect layer.
    const double ham = medianMs(9, [&] {
        readRaw(*c.db, giren.sql, giren.paramMap());
        readRaw(*c.db, cikan.sql, cikan.paramMap());
    });
    Result r = Result::ms(ms, ham);
    // The plan in the note is that of the giren statement alone, while the row count covers both
    // grids.
    r.note = QStringLiteral("%1 of the box's %2; ").arg(listelenen).arg(satir) + kdNot(c, QStringLiteral("KasaDefteri"), giren, listelenen);
    return r;
}

VN_BENCHMARK(KasaHareketleriAy, "Cash and bank: the movement window of one box for a month", Target::atMost(200))
{
    int satir = 0;
    const int kasa = kdEnDoluKasa(c, &satir);
    if (kasa == 0)
        return Result::skip(QStringLiteral("no cash movement"));
    // Box and date range are the only filters set; the others keep their defaults. The balance
    // call below repeats the same box and dates so that both describe the same movements.
    TKasaListeSecenekleri s;
    s.KasaBankaID = kasa;
    s.TarihFiltreOK = true;
    s.BaslaTarih = kdAyBasi(c);
    s.BitisTarih = c.size.sonGun;
    const vn::db::Query q = KasaHareketListeSQL(s, kDefterKolonlari, c.prefix, c.dialect());
    const TBaglam b = kdBaglam(c);
    vn::db::Dataset ds(c.db), bakiye(c.db);
    int listelenen = 0;
    const double ms = medianMs(9, [&] {
        (void)fnkHesaplaKasaBakiye(b, bakiye, KBTKasa, kasa, true, s.BaslaTarih, s.BitisTarih);
        listelenen = openDataset(ds, q.sql, q.paramMap());
    });
    // The raw reads cover the list only, not the balance that the timed runs also calculate.
    Result r = Result::ms(ms, medianMs(9, [&] { readRaw(*c.db, q.sql, q.paramMap()); }));
    r.note = kdNot(c, QStringLiteral("KasaHareket"), q, listelenen);
    return r;
}

VN_BENCHMARK(KasaGunlukAy, "Cash and bank: a month's daily list over all boxes", Target::atMost(300))
{
    // KasaBankaID is left unset here, so the list is not narrowed to one box; the balance call
    // below passes 0 as the box to match.
    TKasaListeSecenekleri s;
    s.TarihFiltreOK = true;
    s.BaslaTarih = kdAyBasi(c);
    s.BitisTarih = c.size.sonGun;
    const vn::db::Query q = KasaHareketListeSQL(s, kDefterKolonlari, c.prefix, c.dialect());
    const TBaglam b = kdBaglam(c);
    vn::db::Dataset ds(c.db), bakiye(c.db);
    int listelenen = 0;
    const double ms = medianMs(7, [&] {
        (void)fnkHesaplaKasaBakiye(b, bakiye, KBTKasa, 0, true, s.BaslaTarih, s.BitisTarih);
        listelenen = openDataset(ds, q.sql, q.paramMap());
    });
    // As with the single box, the raw side leaves the balance out. Seven runs instead of nine, for
    // both sides alike.
    Result r = Result::ms(ms, medianMs(7, [&] { readRaw(*c.db, q.sql, q.paramMap()); }));
    r.note = kdNot(c, QStringLiteral("KasaGunluk"), q, listelenen);
    return r;
}

VN_BENCHMARK(KasaDefteriSatirKaydet, "Cash and bank: storing a row typed into the book, with its balance",
             Target::atMost(20))
{
    int satir = 0;
    const int kasa = kdEnDoluKasa(c, &satir);
    if (kasa == 0)
        return Result::skip(QStringLiteral("no cash movement"));
    const TBaglam b = kdBaglam(c);
    const QDate bas = kdAyBasi(c), bit = c.size.sonGun;
    vn::db::Dataset ds(c.db), bakiye(c.db);
    // The base table is named before the first append, so that post() has a table to store the row
    // in.
    ds.setBaseTable(KasaDefterTablosu(c.prefix));
    // Opened for its columns, not its rows: box -1 stands for no real box and the date filter is
    // off, which leaves the null dates unused.
    const vn::db::Query bos = KasaDefterSQL(KBTKasa, 1, -1, false, {}, {}, kDefterKolonlari, c.prefix, c.dialect());
    // Only a negative result means failure; 0 rows is the expected outcome here.
    if (openDataset(ds, bos.sql, bos.paramMap()) < 0)
        return Result::skip(ds.lastError());
    QList<int> yazilan;
    QString hata;
    QList<double> kayit;  // the store alone
    // One run follows a typed row: append, fill the defaults, enter the amount, prepare, post,
    // then recalculate the balance. The preparation has to come after the amount, because it works
    // on the row as it stands in ds.
    const double ms = medianMs(25, [&] {
        QElapsedTimer t;
        t.start();
        ds.append();
        KasaDefterYeniSatir(ds, KBTKasa, 1, kasa, QStringLiteral("bench"), bit);
        ds.field(QStringLiteral("Alacak")).setValue(12.5);
        const TSonuc s = KasaDefterSatirKaydetHazirla(b, ds, KBTKasa, 1);
        // post() runs only if the preparation succeeded, so the message comes from whichever step
        // failed. It is read before cancel(), which drops the pending row so that the next run can
        // append again.
        if (!s || !ds.post()) {
            hata = s ? ds.lastError() : s.mesaj;
            ds.cancel();
            return;
        }
        // Read after post(), when the row is stored, so that the deletes below find it.
        yazilan << ds.field(QStringLiteral("CariHareketID")).asInteger();
        // Nanoseconds to milliseconds: 2,500,000 becomes 2.5. Taken before the balance call, so
        // kayit holds the store alone while medianMs times both.
        kayit << t.nsecsElapsed() / 1e6;
        (void)fnkHesaplaKasaBakiye(b, bakiye, KBTKasa, kasa, true, bas, bit);
    });
    // The company stays as generated.
    for (int id : yazilan)
        c.db->exec(QStringLiteral("DELETE FROM ") + c.prefix + QStringLiteral("CariHareket WHERE CariHareketID=?"), {id});
    // Comes after the deletes, so the rows of the successful runs are gone even when another run
    // failed.
    if (!hata.isEmpty())
        return Result::skip(hata);
    // Sorted so that the middle element is the median: with 25 stores, index 12. value() gives 0
    // instead of failing if the list is empty.
    std::sort(kayit.begin(), kayit.end());
    Result r = Result::ms(ms);
    r.note = QStringLiteral("the store alone %1 ms, the rest the balance").arg(kayit.value(kayit.size() / 2), 0, 'f', 2);
    return r;
}
