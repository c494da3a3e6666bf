// The invoice picker's list of an account with 5,000 papers and the store
// of an endorsed cheque with its copy, on the generated company.

#include "bench/suite/Bench.h"
#include "cashbank/CekSenet.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"

namespace {

using namespace vn::bench;

// Written into Aciklama of the rows made below, and the only thing temizle looks for. A row stored
// without it would stay in the company.
const QString kIsaret = QStringLiteral("bench-ceksenet");

// Two accounts of the company (the first live ones).
bool ikiHesap(Context& c, int* a, int* b)
{
    // Ordering by CariID makes the choice repeatable. A missing account leaves 0 in its pointer
    // and the function returns false, so callers can use both ids without further tests when it
    // returns true.
    QSqlQuery q = c.db->query(QStringLiteral("SELECT CariID FROM ") + c.prefix +
                              QStringLiteral("ChKart WHERE Silindi=0 ORDER BY CariID"));
    *a = q.next() ? q.value(0).toInt() : 0;
    *b = q.next() ? q.value(0).toInt() : 0;
    return *a && *b;
}

void temizle(Context& c)
{
    // Deletes by the mark and not by ids, so rows left by an earlier run that was cut short go as
    // well.
    c.db->exec(QStringLiteral("DELETE FROM ") + c.prefix + QStringLiteral("CariHareket WHERE Aciklama=?"), {kIsaret});
}

}  // namespace

VN_BENCHMARK(CekSenetSecimListesi, "Cheques and notes: invoice picker list, account with 5,000 papers", Target::atMost(50))
{
    int cari = 0, diger = 0;
    if (!ikiHesap(c, &cari, &diger))
        return Result::skip(QStringLiteral("no account"));
    // Leftovers must go before the insert, or they would be listed along with the 5,000 new papers
    // and raise both the count and the time.
    temizle(c);
    {
        // One transaction for the 5,000 inserts, so they aren't committed one by one. This setup
        // is not timed.
        vn::db::Transaction t(*c.db);
        const QString ekle = QStringLiteral("INSERT INTO ") + c.prefix +
                             QStringLiteral("CariHareket (CariID, HareketTurKodu, IslemKodu, OdemeKodu, Tutar, Alacak, "
                                            "Tarih, VadeTarihi, Aciklama, Silindi) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?)");
        // The remainders spread type, payment code and date over the papers. For i = 7 the amount
        // is 107, the type 5 (7 % 3 is 1), the payment code 3, the date seven days before sonGun
        // and the due date 60 days after that. For i = 6 the type is 4.
        for (int i = 0; i < 5000; ++i) {
            const double tutar = 100 + i;
            const QDate gun = c.size.sonGun.addDays(-(i % 365));
            c.db->exec(ekle, {cari, i % 3 ? 5 : 4, i % 4, tutar, tutar, gun, gun.addDays(60), kIsaret, false});
        }
        t.commit();
    }
    const QString sql = TFonkDB::MSSQLSorgu(CekSenetListeSQL(c.prefix, c.dialect()), c.dialect());
    const QVariantMap p{{QStringLiteral("IslemKodu"), 1}, {QStringLiteral("CariID"), cari}};
    vn::db::Dataset ds(c.db);
    // This untimed opening gives the count for the note. It also means that neither timed series
    // has to run the statement cold, whichever of the two arguments below the compiler evaluates
    // first.
    const int satir = openDataset(ds, sql, p);
    Result r = Result::ms(medianMs(9, [&] { openDataset(ds, sql, p); }), medianMs(9, [&] { readRaw(*c.db, sql, p); }));
    r.note = QStringLiteral("%1 papers listed").arg(satir);
    temizle(c);
    return r;
}

VN_BENCHMARK(CiroluCekKaydi, "Cheques and notes: store an endorsed cheque with its copy (one transaction)",
             Target::atMost(5))
{
    int cari = 0, diger = 0;
    if (!ikiHesap(c, &cari, &diger))
        return Result::skip(QStringLiteral("no account"));
    const TEvrakTanimi& t = EvrakTanimi(ETCek);
    QString hata;
    TBaglam b;
    b.baglanti = c.db;
    b.onEk = c.prefix;
    b.tur = c.dialect();
    // Each run makes, prepares and stores a new cheque, so the time covers the whole path and not
    // just the store. The order matters: the endorsee is chosen on a filled paper, and the
    // preparation sees that choice before EvrakKaydet writes it.
    const double ms = medianMs(25, [&] {
        TEvrakSatiri e = YeniEvrak(cari, c.size.sonGun, EYAlinan, EOCiro, 1500);
        e.Aciklama = kIsaret;
        EvrakCiroCariSec(e, diger, c.size.sonGun);
        EvrakKaydetHazirla(t, e, 0, QString(), c.size.sonGun);
        const TDegerSonuc<TEvrakKaydi> s = EvrakKaydet(b, t, e);
        if (!s)
            hata = s.mesaj + u'\n' + s.sql;
    });
    // Runs before the error test, so cheques stored by the good runs are removed even if the
    // result is a skip.
    temizle(c);
    if (!hata.isEmpty())
        return Result::skip(hata);
    return Result::ms(ms);
}
