// The cheque and note workspaces (the account list, one account's papers
// with its balance), an instalment series of 36 notes stored and listed,
// and the monthly note due report over every note, on the generated company.

#include "bench/suite/Bench.h"
#include "cashbank/CekSenetIslemKurali.h"
#include "cashbank/FrmSenetTaksitListesi.h"
#include "cashbank/SenetAylikRaporKurali.h"
#include "cashbank/SenetTaksitKurali.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"

#include <QSqlQuery>

namespace {

using namespace vn::bench;

TBaglam csiBaglam(Context& c)
{
    TBaglam b;
    b.baglanti = c.db;
    b.onEk = c.prefix;
    b.tur = c.dialect();
    return b;
}

// The account with the most notes.
int csiCari(Context& c)
{
    // Counts the live notes of each account and takes the first group, the largest. Without notes
    // the result is 0, which the callers turn into a skip.
    QSqlQuery q = c.db->query(QStringLiteral("SELECT CariID, COUNT(*) AS n FROM ") + c.prefix +
                              QStringLiteral("CariHareket WHERE HareketTurKodu=4 AND Silindi=0 GROUP BY CariID "
                                             "ORDER BY n DESC"));
    const int id = q.next() ? q.value(0).toInt() : 0;
    q.finish();
    return id;
}

}  // namespace

VN_BENCHMARK(SenetIslemCariListesi, "Cheques and notes: the note workspace's account list, first rows",
             Target::atMost(500))
{
    const TBaglam b = csiBaglam(c);
    vn::db::Dataset ds(c.db);
    // The fields must be defined first, because AdoAlanListesi(ds) below builds the statement's
    // column list from this Dataset.
    TCariKartArama::AlanlariTanimla(ds, CAKategoriAgaci);
    const TDegerSonuc<vn::db::Query> q =
        TCariKartArama::AramaSQL(b, EvrakCariAramaSecenekleri(TEvrakCariArama{}), AdoAlanListesi(ds));
    if (!q)
        return Result::skip(q.mesaj);
    // The translated text and the parameters are prepared once, so the timing holds the opening
    // and not the building of the search.
    const QString sql = TFonkDB::MSSQLSorgu(q.deger.sql, c.dialect());
    const QVariantMap p = q.deger.paramMap();
    // With background fetching, open() need not wait for the whole list. The figure is the time
    // until the first rows are there.
    ds.setBackgroundFetch(200);
    return Result::ms(medianMs(5, [&] {
        // Every run starts from a closed Dataset and sets text and parameters again, as a new
        // search would. Without the close, a run would meet the rows of the one before.
        ds.close();
        ds.setSql(sql);
        ds.clearParams();
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            ds.setParam(it.key(), it.value());
        ds.open();
    }));
}

VN_BENCHMARK(SenetIslemEvraklar, "Cheques and notes: one account's notes without dates and their balance",
             Target::atMost(50))
{
    const int cari = csiCari(c);
    if (!cari)
        return Result::skip(QStringLiteral("no notes"));
    const TEvrakIslemTanimi& t = EvrakIslemTanimi(ETSenet);
    TEvrakIslemSecenekleri s = EvrakIslemVarsayilan(c.size.sonGun);
    s.CariID = cari;
    // Switches off the record date filter, so the account's notes of every date are read. This is
    // the heaviest form of the list.
    s.KayitTarihOK = false;
    const vn::db::Query liste = EvrakIslemSQL(t, s, c.prefix, c.dialect());
    const vn::db::Query bakiye = EvrakIslemBakiyeSQL(t, s, c.prefix, c.dialect());
    // The list and the balance have different columns, so each gets a Dataset with its own field
    // definitions, made once before the timing.
    vn::db::Dataset ds(c.db), b(c.db);
    EvrakIslemAlanlari(ds, t, nullptr);
    EvrakIslemBakiyeAlanlari(b);
    int satir = 0;
    const double l = medianMs(7, [&] {
        satir = openDataset(ds, TFonkDB::MSSQLSorgu(liste.sql, c.dialect()), liste.paramMap());
    });
    const double k = medianMs(7, [&] { openDataset(b, TFonkDB::MSSQLSorgu(bakiye.sql, c.dialect()), bakiye.paramMap()); });
    // The workspace needs both statements, so the target applies to the sum of the two medians: 12
    // ms for the list and 3 ms for the balance give 15 ms. The note shows the parts.
    Result r = Result::ms(l + k);
    r.note = QStringLiteral("%1 notes: list %2 ms, balance %3 ms").arg(satir).arg(l, 0, 'f', 1).arg(k, 0, 'f', 1);
    return r;
}

VN_BENCHMARK(SenetTaksit36, "Cheques and notes: an instalment series of 36 notes stored, then listed",
             Target::atMost(50))
{
    const int cari = csiCari(c);
    if (!cari)
        return Result::skip(QStringLiteral("no account"));
    const TBaglam b = csiBaglam(c);
    TTaksitGirdisi g;
    g.CariID = cari;
    // The series starts on the last day of the generated ledger and not on today's date, so the
    // data doesn't depend on when the benchmark runs.
    g.Tarih = g.IlkVade = c.size.sonGun;
    g.EvrakNo = QStringLiteral("900000");
    g.Aciklama = QStringLiteral("Borç Senedi");
    g.Tutar = 36000;
    g.TaksitSayisi = QStringLiteral("36");
    QString hata;
    // Each successful run stores a series of its own and adds its TaksitTakipID here. The ids
    // serve the listing and the flagging as deleted afterwards.
    QList<int> idler;
    const double yaz = medianMs(5, [&] {
        const TDegerSonuc<TTaksitKaydi> k = TaksitKaydet(b, g);
        if (!k)
            hata = k.mesaj + u'\n' + k.sql;
        else
            idler << k.deger.TaksitTakipID;
    });
    if (!hata.isEmpty() || idler.isEmpty())
        return Result::skip(hata);
    // Lists one series, the last one stored, and not all that the runs wrote. last() needs a
    // filled list, which the test above ensures.
    const vn::db::Query q = SenetTaksitListeSQL(c.prefix, idler.last(), cari);
    vn::db::Dataset ds(c.db);
    EvrakIslemAlanlari(ds, EvrakIslemTanimi(ETSenet), nullptr);
    int satir = 0;
    // Must run before the series are flagged deleted below, while the notes are still live.
    const double liste = medianMs(7, [&] { satir = openDataset(ds, TFonkDB::MSSQLSorgu(q.sql, c.dialect()), q.paramMap()); });
    // The company as it was: the series written here flagged deleted.
    for (const int id : idler)
        c.db->exec(QStringLiteral("UPDATE ") + c.prefix + QStringLiteral("CariHareket SET Silindi=1 WHERE TaksitTakipID=?"),
                   QVariantList{id});
    // Only the storing is held against the target. The listing time and its own 20 ms aim are text
    // in the note, which no code here compares.
    Result r = Result::ms(yaz);
    r.note = QStringLiteral("listed (%1 notes) in %2 ms, target 20 ms").arg(satir).arg(liste, 0, 'f', 1);
    return r;
}

VN_BENCHMARK(SenetAylikRapor, "Cheques and notes: the monthly note due report over every note, both pages",
             Target::atMost(1000))
{
    TSenetAylikSecenekleri s;
    // One Dataset for each page of the report, so both stay open together, with the options left
    // at their defaults.
    vn::db::Dataset borc(c.db), alacak(c.db);
    const vn::db::Query qb = SenetAylikRaporSQL(0, s, c.prefix, c.dialect());
    const vn::db::Query qa = SenetAylikRaporSQL(1, s, c.prefix, c.dialect());
    int satir = 0;
    Result r = Result::ms(medianMs(3, [&] {
        // The first page assigns and the second adds, so the count starts afresh in each run:
        // pages of 40 and 25 rows give 65 after the third run too, not 195.
        satir = openDataset(borc, TFonkDB::MSSQLSorgu(qb.sql, c.dialect()), qb.paramMap());
        satir += openDataset(alacak, TFonkDB::MSSQLSorgu(qa.sql, c.dialect()), qa.paramMap());
    }));
    r.note = QStringLiteral("%1 rows").arg(satir);
    return r;
}
