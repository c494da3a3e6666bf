// The statement of one account and the movements of many accounts on the
// generated company: the statement of an account with 100,000 movements
// (list without paid amounts, totals), the many-accounts list of the
// busiest month, and of a record-date range of about 100,000 rows.

#include "accounts/CariHareketKurali.h"
#include "accounts/CariTopluHareketKurali.h"
#include "accounts/FrmCariHareket.h"
#include "bench/suite/Bench.h"
#include "core/FonkDB.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <QElapsedTimer>
#include <QSqlQuery>

#include <algorithm>

namespace {

using namespace vn::bench;

// Every row under this id is deleted before and after the statement benchmark, so no real account
// may carry it.
constexpr int kEkstreCari = 900000002;

// The many-accounts list over [basla, bitis]: its time, the raw read's, and the rows.
Result topluListe(Context& c, const QDate& basla, const QDate& bitis)
{
    vn::db::Dataset ds(c.db);
    CariTopluHareketAlanlari(ds);
    TCariTopluHareketSecenekleri s;
    s.KayitTarihi = true;
    s.KayitBasla = basla;
    s.KayitBitis = bitis;
    const vn::db::Query q = CariTopluHareketSQL(s, AdoAlanListesi(ds), c.dialect(), c.prefix);
    // Converted once, and the same text is used for the dataset and the raw read, so both time the
    // same statement.
    const QString sql = TFonkDB::MSSQLSorgu(q.sql, c.dialect());
    int satir = 0;
    const double d = medianMs(3, [&] { satir = openDataset(ds, sql, q.paramMap()); });
    if (satir < 0)
        return Result::skip(ds.lastError());
    Result r = Result::ms(d, medianMs(3, [&] { readRaw(*c.db, sql, q.paramMap()); }));
    r.note = QStringLiteral("%1 rows, %2 - %3")
                 .arg(satir)
                 .arg(basla.toString(QStringLiteral("dd.MM.yyyy")), bitis.toString(QStringLiteral("dd.MM.yyyy")));
    return r;
}

// Reads one date from the first row, so "2024-05-31 00:00:00" becomes 31 May 2024. The result is
// an invalid date when there is no row, and also when MAX runs over no rows and returns NULL;
// callers must test isValid().
QDate topluTarih(Context& c, const QString& sql)
{
    // Plain SQL of both engines; the day is the text's first ten characters.
    QSqlQuery q = c.db->query(sql);
    return q.next() ? QDate::fromString(q.value(0).toString().left(10), QStringLiteral("yyyy-MM-dd")) : QDate();
}

}  // namespace

VN_BENCHMARK(CariHareketTekAc, "Statement: an account with 100,000 movements opens", Target::atMost(300))
{
    const QString ch = c.prefix + QStringLiteral("CariHareket");
    const QString kolonlar = QStringLiteral("Tarih, Aciklama, Borc, Alacak, IslemKodu, OdemeKodu, HareketTurKodu, "
                                            "EvrakNo, Tutar, Silindi, VadeTarihi");
    // Clears rows left by a run that was cut short; otherwise the copies would add up and the
    // account would hold more than 100,000 movements.
    c.db->exec(QStringLiteral("DELETE FROM ") + ch + QStringLiteral(" WHERE CariID=?"), {kEkstreCari});
    // The constant id takes the place of CariID and the shared column list keeps both sides in the
    // same order. A company with fewer matching movements gives a smaller account, and the note
    // shows the real count.
    c.db->exec(QStringLiteral("INSERT INTO ") + ch + QStringLiteral(" (CariID, ") + kolonlar +
               QStringLiteral(") SELECT Top 100000 ") + QString::number(kEkstreCari) + u',' + kolonlar +
               QStringLiteral(" FROM ") + ch + QStringLiteral(" WHERE HareketTurKodu<3"));
    // Removes the copies on every return below, the skip included. It is declared before the
    // datasets, so they are destroyed first and the rows are deleted after that.
    struct Sil {
        Context& c;
        ~Sil() { c.db->exec(QStringLiteral("DELETE FROM ") + c.prefix + QStringLiteral("CariHareket WHERE CariID=?"), {kEkstreCari}); }
    } sil{c};

    vn::db::Dataset liste(c.db);
    TFrmCariHareket::HareketAlanlari(liste);
    TCariHareketListeSecenekleri s;
    s.CariID = kEkstreCari;
    s.OdenenTutar = false;
    const vn::db::Query q = CariHareketListeSQL(s, AdoAlanListesi(liste), c.dialect(), c.prefix);
    const QString listeSql = TFonkDB::MSSQLSorgu(q.sql, c.dialect());
    vn::db::Dataset toplam(c.db);
    CariBakiyeAlanlari(toplam);
    TCariBakiyeSecenekleri b;
    b.CariID = kEkstreCari;
    const vn::db::Query toplamQ = CariBakiyeSQL(b, c.dialect(), c.prefix);
    const QString toplamSql = TFonkDB::MSSQLSorgu(toplamQ.sql, c.dialect());
    int satir = 0;
    // The shortest time of each step over the runs: where the time goes.
    double enAz[2] = {1e12, 1e12};
    // The median covers list and totals together, while enAz keeps the best of each step on its
    // own, so the two need not add up to it. Runs of 200+10, 220+8 and 210+12 ms give a median of
    // 222 with 200 and 8 in the note.
    const double d = medianMs(3, [&] {
        QElapsedTimer t;
        t.start();
        satir = openDataset(liste, listeSql, q.paramMap());
        enAz[0] = std::min(enAz[0], t.nsecsElapsed() / 1e6);
        t.restart();
        openDataset(toplam, toplamSql, toplamQ.paramMap());
        enAz[1] = std::min(enAz[1], t.nsecsElapsed() / 1e6);
    });
    // Zero rows also skip here, unlike in topluListe, because they mean that nothing was copied.
    if (satir <= 0)
        return Result::skip(satir < 0 ? liste.lastError() : QStringLiteral("no movements to copy"));
    // The raw read replays only the list statement, while d also holds the totals.
    Result r = Result::ms(d, medianMs(3, [&] { readRaw(*c.db, listeSql, q.paramMap()); }));
    r.note = QStringLiteral("%1 rows; list %2, totals %3 ms").arg(satir).arg(enAz[0], 0, 'f', 0).arg(enAz[1], 0, 'f', 1);
    return r;
}

VN_BENCHMARK(CariTopluHareketAy, "Many accounts: the movements of the busiest month", Target::atMost(500))
{
    // The month of the last generated day holds as many rows as any.
    const QDate son = topluTarih(c, QStringLiteral("SELECT MAX(Tarih) FROM ") + c.prefix +
                                        QStringLiteral("CariHareket WHERE HareketTurKodu<3"));
    if (!son.isValid())
        return Result::skip(QStringLiteral("no movements"));
    // The range runs to the end of the month even when the newest row is earlier: a newest row of
    // 10 February 2024 gives 1 to 29 February.
    return topluListe(c, QDate(son.year(), son.month(), 1), QDate(son.year(), son.month(), son.daysInMonth()));
}

VN_BENCHMARK(CariTopluHareket100Bin, "Many accounts: a record-date range of about 100,000 rows", Target::atMost(500))
{
    const QString ch = c.prefix + QStringLiteral("CariHareket");
    const QDate son = topluTarih(c, QStringLiteral("SELECT MAX(Tarih) FROM ") + ch + QStringLiteral(" WHERE HareketTurKodu<3"));
    // Skipping the newest 100,000 rows lands on the date of the next one, which becomes the start
    // of the range. The bounds are whole days, so the number of rows is only about 100,000.
    const QDate ilk = topluTarih(c, QStringLiteral("SELECT Tarih FROM ") + ch +
                                        QStringLiteral(" WHERE Silindi=0 AND CariID>0 AND HareketTurKodu<100 AND "
                                                       "HareketTurKodu<>3 ORDER BY Tarih DESC LIMIT 1 OFFSET 100000"));
    // With no row beyond the offset ilk is invalid, and the benchmark skips instead of timing a
    // shorter list.
    if (!son.isValid() || !ilk.isValid())
        return Result::skip(QStringLiteral("fewer than 100,000 movements"));
    return topluListe(c, ilk, son);
}
