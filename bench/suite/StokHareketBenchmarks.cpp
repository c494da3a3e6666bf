// Stock movement desks, the movement list and the serials on the generated
// company: the busiest account's stock rows, a page of cards and the
// busiest card's rows, a month of the movement list, "Güncelle" over the
// whole ledger, the serial list's first search with its recompute and a
// direct serial entry. The serial rows the benchmarks need are written at
// their start and removed again, so the cached company stays as generated.

#include "bench/suite/Bench.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "stock/SeriNoListeKurali.h"
#include "stock/StokHareketCariKurali.h"
#include "stock/StokHareketListesiKurali.h"
#include "stock/StokSecArama.h"

#include <QSqlQuery>

namespace {

using namespace vn::bench;

// Measures the stock movement queries and write rules on one open company database, whose
// connection, table prefix and dialect come from the Context. The list benchmarks build a filter,
// turn it into a list query and a totals or paging query where needed, time it through a Dataset
// and then read the same SQL raw for a second figure. A negative row count from openDataset turns
// the result into a skip with the error text. The serial benchmarks share this prefix: what they
// write starts with it and shbSeriSil deletes by it, so a serial written without it would stay in
// the cached company. It holds neither % nor _, so Like matches it literally.
const QString kShbSeriOnEki = QStringLiteral("BENCH-SN-");

// Sets no user, so a rule that asks for a right needs kullaniciID filled in afterwards, as
// StokHareketGuncelle does on its own copy.
TBaglam shbBaglam(Context& c)
{
    TBaglam b;
    b.baglanti = c.db;
    b.onEk = c.prefix;
    b.tur = c.dialect();
    return b;
}

// The id (account or card) with the most live stock rows, and their count.
std::pair<int, int> shbEnYogun(Context& c, const char* kolon)
{
    // The column name is joined into the text because an SQL parameter can stand for a value but
    // not for a column. Callers pass the fixed names CariID and StokID.
    QSqlQuery q = c.db->query(TFonkDB::MSSQLSorgu(QStringLiteral("Select ") + QLatin1String(kolon) +
                                                      QStringLiteral(", Count(*) From ") + c.prefix +
                                                      QStringLiteral("CariHareket Where Silindi=False and "
                                                                     "HareketTurKodu In (1, 3) and ") +
                                                      QLatin1String(kolon) + QStringLiteral(">0 Group By ") +
                                                      QLatin1String(kolon) + QStringLiteral(" Order By Count(*) Desc"),
                                                  c.dialect()));
    // No row gives an id of 0. The query keeps ids above 0, so callers can read 0 as "nothing
    // found" and skip.
    if (!q.next())
        return {0, 0};
    return {q.value(0).toInt(), q.value(1).toInt()};
}

// Runs the totals query t and the list query q as one timed step, first through datasets and then
// raw, so both medians cover the same work.
Result shbListe(Context& c, const vn::db::Query& q, const vn::db::Query& t)
{
    // Both datasets are made once and reopened in each run, so their construction and the setup of
    // ds stay out of the measured time.
    vn::db::Dataset ds(c.db), toplam(c.db);
    StokHareketCariHesapKur(ds);
    int satir = 0;
    const double d = medianMs(5, [&] {
        openDataset(toplam, t.sql, t.paramMap());
        satir = openDataset(ds, q.sql, q.paramMap());
    });
    if (satir < 0)
        return Result::skip(ds.lastError());
    // The same two statements in the same order, without the datasets: the gap between d and r is
    // what the dataset layer adds.
    const double r = medianMs(5, [&] {
        readRaw(*c.db, t.sql, t.paramMap());
        readRaw(*c.db, q.sql, q.paramMap());
    });
    Result res = Result::ms(d, r);
    res.note = QStringLiteral("%1 rows").arg(satir);
    return res;
}

// Serial rows for the document lines of stock rows, up to n, in one
// transaction; the count written.
int shbSeriYaz(Context& c, int n)
{
    // Ordering by CariHareketID makes the choice repeatable: on unchanged data the same first n
    // lines get serials each time.
    QSqlQuery s = c.db->query(TFonkDB::MSSQLSorgu(QStringLiteral("Select CariHareketID, StokID, IslemKodu From ") + c.prefix +
                                                      QStringLiteral("CariHareket Where Silindi=False and HareketTurKodu=3 "
                                                                     "and StokID>0 Order By CariHareketID"),
                                                  c.dialect()));
    QList<QVariantList> satirlar;
    // The lines are gathered in memory and the select is finished before the transaction opens, so
    // no read cursor is left open while the inserts run.
    while (s.next() && satirlar.size() < n)
        satirlar.append({s.value(0), s.value(1), s.value(2)});
    s.finish();
    vn::db::Transaction t(*c.db);
    // Prepared once and run per row. Five values are bound by position; CariID, GarantiGun and
    // DirektGiris are the constants 0, 0 and False, so bind index 3 is SeriNoTXT and 4 is Tarih.
    QSqlQuery ekle = c.db->prepare(TFonkDB::MSSQLSorgu(
        QStringLiteral("Insert Into ") + c.prefix +
            QStringLiteral("StokSeriNoHareket (CariHareketID, StokID, IslemKodu, CariID, GarantiGun, DirektGiris, "
                           "SeriNoTXT, Tarih) Values (?, ?, ?, 0, 0, False, ?, ?)"),
        c.dialect()));
    for (const QVariantList& r : satirlar) {
        ekle.bindValue(0, r[0]);
        ekle.bindValue(1, r[1]);
        ekle.bindValue(2, r[2]);
        ekle.bindValue(3, kShbSeriOnEki + r[0].toString());
        ekle.bindValue(4, QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
        // A failed insert leaves before commit is called and reports 0, which the caller treats
        // the same as having no lines at all.
        if (!c.db->execPrepared(ekle))
            return 0;
    }
    return t.commit() ? int(satirlar.size()) : 0;
}

// Deletes by prefix rather than by remembered ids, so it also clears rows left by a run that was
// cut short, and covers both the numbered serials and the D1, D2 ones of SeriNoDirekt.
void shbSeriSil(Context& c)
{
    c.db->exec(TFonkDB::MSSQLSorgu(QStringLiteral("Delete From ") + c.prefix +
                                       QStringLiteral("StokSeriNoHareket Where SeriNoTXT Like ?"),
                                   c.dialect()),
               {kShbSeriOnEki + u'%'});
}

}  // namespace

VN_BENCHMARK(StokHareketCari, "Stock movements: the busiest account's stock rows", Target::atMost(200))
{
    const auto [cari, sayi] = shbEnYogun(c, "CariID");
    if (cari == 0)
        return Result::skip(QStringLiteral("no account with stock rows"));
    // The defaults are taken for the account view and then widened: with the date range off, the
    // account's rows are read whatever their date.
    TStokHareketCariFiltresi f = StokHareketCariVarsayilan(SHTCari, c.size.sonGun);
    f.ID = cari;
    f.FaturaHareketleri = true;
    f.TarihAralik = false;
    const vn::db::Query q = StokHareketCariSQL(f, c.prefix, c.dialect());
    Result r = shbListe(c, q, StokHareketCariToplamSQL(f, c.prefix, c.dialect()));
    // The balance panel is read with the list; the window shows the first rows first.
    const TBaglam b = shbBaglam(c);
    // The balance value itself is dropped; its time goes into the note and does not count towards
    // the measured result.
    const double bakiye = medianMs(5, [&] { (void)StokHareketBakiyeOku(b, cari, f); });
    vn::db::Dataset ilk(c.db);
    StokHareketCariHesapKur(ilk);
    // Has to be set before open, since it governs how that open fetches: the first 500 rows come
    // back and the rest is left for later.
    ilk.setBackgroundFetch(500);
    const double ilkSatirlar = medianMs(5, [&] {
        // Closing first makes each run a real reopening. Parameters are cleared and bound again,
        // so the measured time includes preparing the query, as when the window opens.
        ilk.close();
        ilk.setSql(TFonkDB::MSSQLSorgu(q.sql, c.dialect()));
        ilk.clearParams();
        const QVariantMap p = q.paramMap();
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            ilk.setParam(it.key(), it.value());
        ilk.open();
    });
    // The last run leaves the dataset open with rows possibly still to fetch, so it is closed
    // here, outside the timing.
    ilk.close();
    r.note += QStringLiteral(", balance %1 ms, first 500 rows %2 ms").arg(bakiye, 0, 'f', 1).arg(ilkSatirlar, 0, 'f', 1);
    (void)sayi;
    return r;
}

VN_BENCHMARK(StokHareketKartSayfa, "Stock movements: a page of cards", Target::atMost(100))
{
    TStokAramaSecenekleri s;
    s.SayfaBoyu = 20;
    s.SayfaNo = 3;
    s.MiniBakiye = true;
    // The last argument is an empty string, and no search text is set, so the page is cut from the
    // unsearched card list.
    const vn::db::Query q = TStokSecArama::AramaSQL(s, c.dialect(), c.prefix, QString());
    vn::db::Dataset ds(c.db);
    int satir = 0;
    const double d = medianMs(5, [&] { satir = openDataset(ds, q.sql, q.paramMap()); });
    if (satir < 0)
        return Result::skip(ds.lastError());
    Result res = Result::ms(d, medianMs(5, [&] { readRaw(*c.db, q.sql, q.paramMap()); }));
    res.note = QStringLiteral("page 3, %1 cards").arg(satir);
    return res;
}

VN_BENCHMARK(StokHareketKart, "Stock movements: the busiest card's rows", Target::atMost(200))
{
    const auto [stok, sayi] = shbEnYogun(c, "StokID");
    if (stok == 0)
        return Result::skip(QStringLiteral("no card with stock rows"));
    // Same path as the account benchmark but keyed by card: SHTStok makes ID a StokID, so the id
    // must come from shbEnYogun with that column.
    TStokHareketCariFiltresi f = StokHareketCariVarsayilan(SHTStok, c.size.sonGun);
    f.ID = stok;
    f.FaturaHareketleri = true;
    f.TarihAralik = false;
    (void)sayi;
    return shbListe(c, StokHareketCariSQL(f, c.prefix, c.dialect()), StokHareketCariToplamSQL(f, c.prefix, c.dialect()));
}

VN_BENCHMARK(StokHareketListesiAy, "Stock movements: a month of the movement list", Target::atMost(500))
{
    const TDepoHareketTanimi t = StokHareketListesiTanimi();
    const TDepoHareketFiltresi f = DepoHareketVarsayilan(t, c.size.sonGun);
    vn::db::Dataset ds(c.db), toplam(c.db);
    // The definition t drives the dataset setup, the default filter and both queries; they must
    // share it to agree on the columns.
    DepoHareketHesapKur(ds, t);
    const vn::db::Query q = DepoHareketSQL(t, f, c.prefix, c.dialect());
    const vn::db::Query tq = DepoHareketToplamSQL(t, f, c.prefix, c.dialect());
    int satir = 0;
    const double d = medianMs(5, [&] {
        // Totals first, then the list, in one timed step. satir keeps the list's row count from
        // the last run.
        openDataset(toplam, tq.sql, tq.paramMap());
        satir = openDataset(ds, q.sql, q.paramMap());
    });
    if (satir < 0)
        return Result::skip(ds.lastError());
    Result res = Result::ms(d, medianMs(5, [&] {
        readRaw(*c.db, tq.sql, tq.paramMap());
        readRaw(*c.db, q.sql, q.paramMap());
    }));
    res.note = QStringLiteral("%1 rows").arg(satir);
    return res;
}

VN_BENCHMARK(StokHareketGuncelle, "Stock movements: \"Güncelle\" of the list over a year", Target::atMost(5000))
{
    TDepoHareketFiltresi f;
    // One day is added so the range is a full year with both ends counted: a last day of 31
    // December 2024 starts it on 1 January 2024, not on 31 December 2023.
    f.Basla = c.size.sonGun.addYears(-1).addDays(1);
    f.Bitis = c.size.sonGun;
    const TBaglam b = shbBaglam(c);
    vn::db::Query say;
    say.sql = QStringLiteral("Select Count(*) From ") + c.prefix + QStringLiteral("CariHareket");
    // The condition builder receives the query as well as returning text, so paramMap must be read
    // after this call for its parameters to be included.
    say.sql += DepoHareketKosulu(say, StokHareketListesiTanimi(), f, c.prefix);
    QSqlQuery sq = c.db->query(TFonkDB::MSSQLSorgu(say.sql, c.dialect()), say.paramMap());
    const int satir = sq.next() ? sq.value(0).toInt() : 0;
    sq.finish();
    // Every listed row's code made stale: the worst case, put right by the run.
    vn::db::Query bayat;
    // Uses the same condition and filter as the count above, so the rows made stale are the rows
    // counted in satir.
    bayat.sql = QStringLiteral("Update ") + c.prefix + QStringLiteral("CariHareket Set StokKoduTXT=:Bayat");
    bayat.sql += DepoHareketKosulu(bayat, StokHareketListesiTanimi(), f, c.prefix);
    bayat.bind(QStringLiteral("Bayat"), QStringLiteral("BENCH"));
    c.db->exec(TFonkDB::MSSQLSorgu(bayat.sql, c.dialect()), bayat.paramMap());
    // The maintenance asks the user's right: a user of its own, with the default right.
    TBaglam yb = b;
    c.db->exec(QStringLiteral("Insert Into Kullanici (KullaniciAdi, AnaHesap) Values (?, 0)"), {QStringLiteral("bench-stok")});
    // The new id must be read right after the insert, before another insert on this connection
    // replaces it.
    yb.kullaniciID = c.db->lastInsertId().toInt();
    TDegerSonuc<int> s;
    // Timed once rather than as a median: after the first run the codes are right again, and a
    // second run would find nothing stale to rewrite.
    const double ms = timeMs([&] { s = StokHareketKodlariniGuncelle(yb, f); });
    // The user goes before the result is looked at, so the skip path leaves no user behind either.
    c.db->exec(QStringLiteral("Delete From Kullanici Where KullaniciID=?"), {yb.kullaniciID});
    if (!s.tamam())
        return Result::skip(s.mesaj);
    Result res = Result::ms(ms);
    res.note = QStringLiteral("%1 rows listed, %2 rewritten").arg(satir).arg(s.deger);
    return res;
}

VN_BENCHMARK(SeriNoIlkArama, "Stock movements: the serial list's first search with its recompute", Target::atMost(2000))
{
    // Leftovers from an interrupted run would otherwise be listed and recomputed together with the
    // new serials.
    shbSeriSil(c);
    // 20,000 is an upper limit; a company with fewer document lines gets one serial per line.
    const int yazilan = shbSeriYaz(c, 20000);
    if (yazilan == 0)
        return Result::skip(QStringLiteral("no document lines to give serials"));
    const TBaglam b = shbBaglam(c);
    TSeriNoListeFiltresi f = SeriNoListeVarsayilan(c.size.sonGun);
    // The test serials are dated 1 January 2020, so a range around the last day could leave them
    // out of the list.
    f.TarihAralik = false;
    const vn::db::Query q = SeriNoListeSQL(f, c.prefix);
    vn::db::Dataset ds(c.db);
    SeriNoListeHesapKur(ds);
    int satir = 0;
    bool tamam = true;
    const double ms = medianMs(3, [&] {
        // The recompute stands left of && so it runs in each pass even after a failure, while
        // tamam stays false once one pass has failed.
        tamam = SeriNoDurumHesapla(b).tamam() && tamam;
        satir = openDataset(ds, q.sql, q.paramMap());
    });
    ds.close();
    // Runs before the check below, so the serials are removed on the skip path too.
    shbSeriSil(c);
    if (!tamam || satir < 0)
        return Result::skip(QStringLiteral("the recompute or the list failed"));
    Result res = Result::ms(ms);
    res.note = QStringLiteral("%1 serial rows").arg(satir);
    return res;
}

VN_BENCHMARK(SeriNoDirekt, "Stock movements: a direct serial entry stored with its guard", Target::atMost(50))
{
    const auto [stok, sayi] = shbEnYogun(c, "StokID");
    (void)sayi;
    if (stok == 0)
        return Result::skip(QStringLiteral("no card"));
    const TBaglam b = shbBaglam(c);
    vn::db::Dataset ds(c.db);
    // The same 1 goes to this query, to the guard and to SeriNoDirektYeni; the three must agree,
    // or the new row would not belong to the list it is added to.
    const vn::db::Query q = SeriNoDirektSQL(1, c.prefix);
    if (openDataset(ds, q.sql, q.paramMap()) < 0)
        return Result::skip(ds.lastError());
    int n = 0;
    const double ms = medianMs(5, [&] {
        // Counts up before use, giving BENCH-SN-D1, BENCH-SN-D2 and so on, so a run does not offer
        // the guard a serial stored by the run before.
        const QString no = kShbSeriOnEki + QStringLiteral("D%1").arg(++n);
        // The guard is inside the timing on purpose: the target covers check and store together. A
        // refusal ends the run before a row is appended.
        if (!SeriNoDirektEklenebilir(b, 1, stok, no, 0).tamam())
            return;
        ds.append();
        // Fills the new row first; the serial and the card are set after it so that they are the
        // values posted.
        SeriNoDirektYeni(ds, 1, c.size.sonGun);
        ds.field(QStringLiteral("SeriNoTXT")).setValue(no);
        ds.field(QStringLiteral("StokID")).setValue(stok);
        (void)ds.post();
    });
    ds.close();
    shbSeriSil(c);
    return Result::ms(ms);
}
