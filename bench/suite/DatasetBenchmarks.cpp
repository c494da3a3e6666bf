// The Dataset against raw QtSql on the generated ledger: opening 200,000
// rows in a fresh process and again, posting 10,000 rows, and the memory of
// 1,000,000 rows.

#include "bench/suite/Bench.h"
#include "core/FonkDB.h"

#include <QSqlQuery>

namespace {

using namespace vn::bench;

// The columns of a movement list.
QString satirlar(Context& c, int n)
{
    // The limit is on the id and not on the number of rows, so n rows come back only if the ids
    // run from 1 without gaps. Callers therefore report the count they really read. arg() applies
    // to the last literal alone, so the prefix is never searched for a place marker.
    return QStringLiteral("Select CariHareketID, CariID, Tarih, EvrakNo, Aciklama, Borc, Alacak, HareketTurKodu, "
                          "IslemKodu, OdemeKodu, Tutar, Silindi From ") +
           c.prefix + QStringLiteral("CariHareket Where CariHareketID<=%1 Order By CariHareketID").arg(n);
}
// The number of columns in the statement above, used as divisor for the bytes per cell. The two
// must change together.
constexpr int kKolon = 12;

// Each child process opens its own connection to the target. On failure the reason goes to stderr
// and the result is null, which the children answer with exit code 1.
std::unique_ptr<vn::db::Connection> ac(Context& c)
{
    QString e;
    auto db = vn::gen::hedefiAc(c.target, &e);
    if (!db)
        std::fprintf(stderr, "%s\n", qPrintable(e));
    return db;
}

}  // namespace

// args: raw|dataset, rows. Reports first and again (ms) and the row count.
VN_BENCH_CHILD(Ac, "open")
{
    auto db = ac(c);
    if (!db || args.size() < 2)
        return 1;
    const QString sql = satirlar(c, args[1].toInt());
    int satir = 0;
    // Either way "first" is the first read of the statement in this process and "again" the
    // second. Any word other than "raw" takes the Dataset way.
    if (args[0] == QLatin1String("raw")) {
        report(QStringLiteral("first"), timeMs([&] { satir = readRaw(*db, sql); }));
        report(QStringLiteral("again"), timeMs([&] { readRaw(*db, sql); }));
    } else {
        vn::db::Dataset ds(db.get());
        report(QStringLiteral("first"), timeMs([&] { satir = openDataset(ds, sql); }));
        // Lets the first rows go, so the second opening reads everything anew and doesn't hold two
        // sets of rows at once.
        ds.close();
        report(QStringLiteral("again"), timeMs([&] { openDataset(ds, sql); }));
    }
    report(QStringLiteral("rows"), satir);
    // An empty or failed read ends with code 1, so a time measured over no rows isn't taken for a
    // good one.
    return satir > 0 ? 0 : 1;
}

// args: rows. Reports the resident bytes per cell of an open Dataset.
VN_BENCH_CHILD(Bellek, "memory")
{
    auto db = ac(c);
    if (!db || args.isEmpty())
        return 1;
    vn::db::Dataset ds(db.get());
    // Taken after the connection and the empty Dataset exist, so the difference is the growth
    // caused by the opening.
    const qint64 once = residentBytes();
    const int satir = openDataset(ds, satirlar(c, args[0].toInt()));
    const qint64 sonra = residentBytes();
    report(QStringLiteral("rows"), satir);
    // Growth divided by rows times columns: 1,200,000,000 bytes over 1,000,000 rows of 12 columns
    // is 100 bytes a cell. ds is still open when the second reading is taken, so its rows are
    // counted. With no rows the figure is 0, which avoids a division by zero.
    report(QStringLiteral("perCell"), satir > 0 ? double(sonra - once) / (double(satir) * kKolon) : 0);
    return satir > 0 ? 0 : 1;
}

VN_BENCHMARK(IlkAcilis, "Open 200,000 rows in a fresh process (first open)", Target::ratio(1.3))
{
    const QString n = QString::number(200000);
    runChild(c, QStringLiteral("open"), {QStringLiteral("raw"), n});  // the file into the page cache
    // Each way runs in a new process, so neither finds memory or statements prepared by the other.
    const ChildOutput raw = runChild(c, QStringLiteral("open"), {QStringLiteral("raw"), n});
    const ChildOutput ds = runChild(c, QStringLiteral("open"), {QStringLiteral("dataset"), n});
    if (!raw.error.isEmpty() || !ds.error.isEmpty())
        return Result::skip(raw.error + ds.error);
    // The Dataset's time comes first and the raw time second as its reference: at a ratio of 1.3,
    // a raw read of 200 ms allows 260 ms.
    Result r = Result::ms(ds.values.value(QStringLiteral("first")), raw.values.value(QStringLiteral("first")));
    r.note = QStringLiteral("%1 rows x %2 columns").arg(qint64(ds.values.value(QStringLiteral("rows")))).arg(kKolon);
    return r;
}

VN_BENCHMARK(IkinciAcilis, "Open 200,000 rows again in the same process", Target::ratio(1.3))
{
    // No warming run is needed here. Only "again" is used, and each child has already read the
    // same rows once by then.
    const ChildOutput raw = runChild(c, QStringLiteral("open"), {QStringLiteral("raw"), QStringLiteral("200000")});
    const ChildOutput ds = runChild(c, QStringLiteral("open"), {QStringLiteral("dataset"), QStringLiteral("200000")});
    if (!raw.error.isEmpty() || !ds.error.isEmpty())
        return Result::skip(raw.error + ds.error);
    return Result::ms(ds.values.value(QStringLiteral("again")), raw.values.value(QStringLiteral("again")));
}

VN_BENCHMARK(Yazma, "Post 10,000 rows", Target::none())
{
    vn::db::Connection& db = *c.db;
    const QString tablo = c.prefix + QStringLiteral("CariHareket");
    // The highest id before anything is written. Rows above it count as written here, for the
    // check as well as the deletion, so new rows must get higher ids. An empty table gives 0.
    const qint64 son = db.scalar(QStringLiteral("Select Max(CariHareketID) From ") + tablo).toLongLong();
    // The order must match the values made by deger and the thirteen placeholders of the raw
    // insert, as all three are paired by position.
    const QStringList kolonlar = {"CariID", "Tarih", "EvrakNo", "Aciklama", "Borc", "Alacak", "HareketTurKodu",
                                  "HareketTurAdi", "IslemKodu", "IslemTuru", "OdemeKodu", "OdemeSekli", "Tutar"};
    auto deger = [](int i) {
        // For i = 1234 the amount is 234 * 1.25 + 10 = 302.5, the account 1 + 234 = 235 and the
        // date 139 days after 1 January 2025, which is 20 May. The quotes in the description make
        // sure that values with apostrophes are stored too.
        const double t = double(i % 1000) * 1.25 + 10;
        return QVariantList{1 + i % 500, QDateTime(QDate(2025, 1, 1).addDays(i % 365), QTime(0, 0)),
                            QStringLiteral("CH%1").arg(i), QStringLiteral("Tahsilat %1 'tırnak'").arg(i), 0.0, t, 0,
                            QStringLiteral("CARİ HESAP"), 1, QStringLiteral("ALACAK"), 0, QStringLiteral("AÇIK HESAP"), t};
    };
    auto temizle = [&] { db.exec(QStringLiteral("Delete From ") + tablo + QStringLiteral(" Where CariHareketID>?"), {son}); };
    const int n = 10000;
    const double dsMs = timeMs([&] {
        vn::db::Dataset ds(&db);
        // Asks for id 0 to get the columns without loading the ledger, since ids start above it.
        // This opening is part of the measured time.
        openDataset(ds, QStringLiteral("Select * From ") + tablo + QStringLiteral(" Where CariHareketID=0"));
        QList<vn::db::Field*> alanlar;
        // The fields are looked up by name once and then used by position, so the loop below does
        // no search by name for its 130,000 values.
        for (const QString& k : kolonlar)
            alanlar << &ds.field(k);
        // Both ways write their rows in one transaction. Otherwise the comparison would measure
        // commits and not the posting.
        vn::db::Transaction tx(db);
        for (int i = 0; i < n; ++i) {
            const QVariantList v = deger(i);
            ds.append();
            for (int f = 0; f < alanlar.size(); ++f)
                alanlar[f]->setValue(v[f]);
            ds.post();
        }
        tx.commit();
    });
    // Has to be counted before temizle removes the rows. It is the proof that post() really stored
    // each of them.
    const qint64 yazilan = db.scalar(QStringLiteral("Select Count(*) From ") + tablo + QStringLiteral(" Where CariHareketID>?"),
                                     {son})
                               .toLongLong();
    // Takes the posted rows out again, so the raw insert starts on a table with the same rows as
    // the Dataset did.
    temizle();
    const double rawMs = timeMs([&] {
        vn::db::Transaction tx(db);
        // Prepared once and bound anew for each row with the values the Dataset got, so the two
        // times differ only in the way of writing.
        QSqlQuery q = db.prepare(QStringLiteral("INSERT INTO ") + tablo + QStringLiteral(" (") + kolonlar.join(u',') +
                                 QStringLiteral(") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        for (int i = 0; i < n; ++i) {
            db.bind(q, deger(i));
            db.execPrepared(q);
        }
        tx.commit();
    });
    temizle();
    // Tested after both cleanups, so the ledger is free of these rows even when the count is wrong
    // and the benchmark is skipped.
    if (yazilan != n)
        return Result::skip(QStringLiteral("%1 rows written").arg(yazilan));
    return Result::ms(dsMs, rawMs);
}

VN_BENCHMARK(Bellek1M, "Memory of a 1,000,000-row Dataset", Target::atMost(150))
{
    const ChildOutput o = runChild(c, QStringLiteral("memory"), {QStringLiteral("1000000")});
    if (!o.error.isEmpty())
        return Result::skip(o.error);
    // Filled by hand, as the figure is bytes per cell and Result::ms would label it as a time.
    Result r;
    r.value = o.values.value(QStringLiteral("perCell"));
    r.unit = QStringLiteral("B/cell");
    // The cast makes the count print as a whole number; as a double, 1,000,000 would appear as
    // 1e+06.
    r.note = QStringLiteral("%1 rows x %2 columns").arg(qint64(o.values.value(QStringLiteral("rows")))).arg(kKolon);
    return r;
}
