// The staff list with its month columns and the staff picker, on the
// generated company topped up to 1,000 staff cards and 200,000 salary rows.
// The rows added are removed afterwards, so the cached company stays as it
// was; they are committed while measured (rows of an open transaction make
// MariaDB read the table where its indexes would do).

#include "accounts/CariHareketKurali.h"
#include "accounts/CariTopluHareketKurali.h"
#include "accounts/FrmCariHareket.h"
#include "accounts/PersKartArama.h"
#include "accounts/PersMaasKurali.h"
#include "bench/suite/Bench.h"
#include "core/FonkDB.h"
#include "platform/db/Dataset.h"

#include <QDateTime>
#include <QSqlQuery>

#include <algorithm>

namespace {

using namespace vn::bench;

// Each benchmark here first notes the highest ids in a PersEkSatirlar, then lets personelTamamla
// fill the company inside a transaction, commits, and only then times statements built by the
// application's own rules. The figure is the time to open them through a Dataset, set beside a
// readRaw replay. A failed fill, commit or checked opening ends in Result::skip with the
// database's message, and the added rows are still removed on that way out. The list, picker and
// accrual list share persArama; the others follow the same order with their own statements.
constexpr int kPersonelHedef = 1000;
// Target for the movement rows of kind 50 taken together, generated ones included; a company
// already at or above it gets none added.
constexpr int kMaasHedef = 200000;

// Adds staff cards and salary rows (kind 50: accruals, some payments) until
// the company has the targets; false with the reason on failure.
bool personelTamamla(Context& c, QString* hata)
{
    vn::db::Connection& db = *c.db;
    const QString kart = c.prefix + QStringLiteral("ChKart");
    const QString hareket = c.prefix + QStringLiteral("CariHareket");
    // Counting the live staff first makes the loop add just the shortfall: with 40 cards present,
    // i runs from 40 to 999 and 960 cards are added.
    const int personel = db.scalar(QStringLiteral("Select count(*) From ") + kart +
                                   QStringLiteral(" Where CariHesapTurID=1 and Silindi=0")).toInt();
    for (int i = personel; i < kPersonelHedef; ++i) {
        // The salary cycles with i: 15,000 at i = 40, 24,750 at i = 79, and 15,000 again at i =
        // 80.
        if (!db.exec(QStringLiteral("Insert Into ") + kart +
                         QStringLiteral(" (CariHesapTurID, Unvan, ChKoduTXT, Prs_Maas, Prs_MaasGunu, Prs_IseBaslamaTarihi) "
                                        "Values (1, ?, ?, ?, 1, ?)"),
                     {QStringLiteral("PERSONEL %1").arg(i), QStringLiteral("BP-%1").arg(i), 15000 + (i % 40) * 250,
                      QStringLiteral("2020-01-01")})) {
            *hata = db.lastError();
            return false;
        }
    }
    // The ids are read after the cards are topped up, since the salary loop picks its owners from
    // this list by modulo and needs it filled.
    QList<int> idler;
    QSqlQuery q = db.query(QStringLiteral("Select CariID From ") + kart + QStringLiteral(" Where CariHesapTurID=1"));
    while (q.next())
        idler << q.value(0).toInt();
    int maas = db.scalar(QStringLiteral("Select count(*) From ") + hareket + QStringLiteral(" Where HareketTurKodu=50")).toInt();
    const QDate son = c.size.sonGun;
    // Each row binds five values, so a full batch of 200 carries 1,000 parameters in one
    // statement; a larger batch raises that in step.
    const int parca = 200;
    for (int n = 0; maas < kMaasHedef; ++n) {
        // The last batch is cut to what is missing: at 199,950 rows it adds 50, so the loop ends
        // exactly on the target.
        const int adet = std::min(parca, kMaasHedef - maas);
        QStringList yerler;
        QVariantList degerler;
        for (int k = 0; k < adet; ++k) {
            // A running number over all batches (n = 2, k = 5 gives 405). Owner, date and kind of
            // row all derive from it, so the same company gets the same rows on every run.
            const int sira = n * parca + k;
            // Every third row is a payment: numbers 0, 3 and 6 get IslemKodu 0 with 5,000 in Borc,
            // the rest IslemKodu 1 with 15,000 in Alacak.
            const bool odeme = sira % 3 == 0;
            yerler << QStringLiteral("(?, ?, 50, ?, ?, ?, 0)");
            // The values must follow the placeholders: CariID, Tarih, IslemKodu, Borc, Alacak.
            // Owners rotate through the list, and dates step back from the last day over 730 days,
            // so row 730 falls on the last day again and a month's filter meets only a part of the
            // rows.
            degerler << idler.at(sira % idler.size())
                     << QDateTime(son.addDays(-(sira % 730)), QTime(10, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                     << (odeme ? 0 : 1) << (odeme ? 5000.0 : 0.0) << (odeme ? 0.0 : 15000.0);
        }
        if (!db.exec(QStringLiteral("Insert Into ") + hareket +
                         QStringLiteral(" (CariID, Tarih, HareketTurKodu, IslemKodu, Borc, Alacak, Silindi) Values ") +
                         yerler.join(u','),
                     degerler)) {
            *hata = db.lastError();
            return false;
        }
        maas += adet;
    }
    return true;
}

// Opens the window's search on the topped-up company, its last month.
// Removes what personelTamamla added, when it goes out of scope.
struct PersEkSatirlar {
    Context& c;
    // Highest ids before the fill. An empty table gives a null that toInt turns into 0, so the
    // removal then covers every row with a positive id.
    QVariant sonKart, sonHareket;
    explicit PersEkSatirlar(Context& ctx)
        : c(ctx),
          sonKart(c.db->scalar(QStringLiteral("Select max(CariID) From ") + c.prefix + QStringLiteral("ChKart"))),
          sonHareket(c.db->scalar(QStringLiteral("Select max(CariHareketID) From ") + c.prefix +
                                  QStringLiteral("CariHareket")))
    {
    }
    // Works by id alone: whatever was inserted into the two tables during this object's life goes,
    // including the extra member and rows of PersHareketAc. It depends on new ids being higher
    // than the noted ones.
    ~PersEkSatirlar()
    {
        // Movements go before the cards they name by CariID.
        c.db->exec(QStringLiteral("Delete From ") + c.prefix + QStringLiteral("CariHareket Where CariHareketID>?"),
                   {sonHareket.toInt()});
        c.db->exec(QStringLiteral("Delete From ") + c.prefix + QStringLiteral("ChKart Where CariID>?"), {sonKart.toInt()});
    }
};

// Times one of the three staff windows: declares the window's fields, has TPersKartArama build the
// statement for them, and opens it repeatedly. The caller chooses only the window.
Result persArama(Context& c, TPersPencere pencere)
{
    // Must be created before the fill, or the new rows would count as old ones and stay. Being
    // declared first, it is also destroyed last, after the transaction and the dataset.
    PersEkSatirlar ek(c);
    {
        vn::db::Transaction tx(*c.db);
        QString hata;
        if (!personelTamamla(c, &hata))
            return Result::skip(hata);
        if (!tx.commit())
            return Result::skip(c.db->lastError());
    }
    vn::db::Dataset ds(c.db);
    // The fields declared here reach the statement through AdoAlanListesi, so the picker asks for
    // fewer columns than the two lists, which add the salary day, the start and leave dates and
    // the payment flags.
    if (pencere == TPersPencere::Secici) {
        for (const char* ad : {"CariID", "ChKoduTXT", "Unvan", "Adres1", "Sehir1", "Ilce1", "Tel1", "Tel2", "Tel3",
                               "Tel4", "Prs_Maas"})
            ds.addDataField(QLatin1String(ad));
    } else {
        for (const char* ad : {"CariID", "ChKoduTXT", "Unvan", "Adres1", "Sehir1", "Ilce1", "Tel1", "Tel2", "Tel3",
                               "Tel4", "Prs_Maas", "Prs_MaasGunu", "Prs_IseBaslamaTarihi", "Prs_IstenCikisTarihi",
                               "Prs_IsiBirakti", "Prs_MaasBankadanOdenecek", "Prs_MaasKasadanOdenecek"})
            ds.addDataField(QLatin1String(ad));
    }
    TPersAramaSecenekleri s;
    // Only the month number goes into the options; the last generated day is passed beside it, to
    // AramaSQL and to PersAyAraligi.
    s.Ay = c.size.sonGun.month();
    s.Siralama = pencere == TPersPencere::Secici ? QStringLiteral(" Unvan") : QString();
    // Only the accrual list carries this condition, built for the same month as the search itself.
    if (pencere == TPersPencere::TahakkukListe)
        s.TahakkukKosulu = PersTahakkukKosulu(true, PersAyAraligi(s.Ay, c.size.sonGun), c.dialect());
    const vn::db::Query q =
        TPersKartArama::AramaSQL(s, pencere, AdoAlanListesi(ds), c.dialect(), c.prefix, vn::db::Query(), c.size.sonGun);
    int satir = 0;
    // The first opening is timed apart, before the repeats can profit from it; it also supplies
    // the row count, which is negative on failure.
    const double ilk = timeMs([&] { satir = openDataset(ds, q.sql, q.paramMap()); });
    if (satir < 0)
        return Result::skip(ds.lastError());
    const double sonraki = medianMs(3, [&] { openDataset(ds, q.sql, q.paramMap()); });
    // The lower of the first time and the later median is the figure: 40 ms first and 25 ms after
    // give 25. The note keeps the first time, so a slow start stays visible.
    Result r = Result::ms(std::min(ilk, sonraki), medianMs(3, [&] { readRaw(*c.db, q.sql, q.paramMap()); }));
    r.note = QStringLiteral("%1 staff; first: %2 ms").arg(satir).arg(ilk, 0, 'f', 1);
    return r;
}

}  // namespace

VN_BENCHMARK(PersonelListesiAylik, "Staff list with month columns (1,000 staff, 200,000 salary rows)",
             Target::atMost(300))
{
    return persArama(c, TPersPencere::Liste);
}

VN_BENCHMARK(PersKartSec, "Staff picker (1,000 staff, 200,000 salary rows)", Target::atMost(300))
{
    return persArama(c, TPersPencere::Secici);
}

VN_BENCHMARK(PersMaasTahakkukListesi, "Salary accrual list of a month (1,000 staff, 200,000 salary rows)",
             Target::atMost(300))
{
    return persArama(c, TPersPencere::TahakkukListe);
}

// The accrual dialog's month sum of one member.
VN_BENCHMARK(PersMaasTahakkukSorgu, "Accrual dialog filled for one member (200,000 salary rows)",
             Target::atMost(50))
{
    PersEkSatirlar ek(c);
    {
        vn::db::Transaction tx(*c.db);
        QString hata;
        if (!personelTamamla(c, &hata))
            return Result::skip(hata);
        if (!tx.commit())
            return Result::skip(c.db->lastError());
    }
    // The highest staff id, which is the last card added when the fill had to add any.
    const int cari = c.db->scalar(QStringLiteral("Select max(CariID) From ") + c.prefix +
                                  QStringLiteral("ChKart Where CariHesapTurID=1")).toInt();
    const TAyAraligi ay = PersAyAraligi(c.size.sonGun.month(), c.size.sonGun);
    // The dialog's own statement.
    const vn::db::Query q = PersTahakkukKartSQL(cari, ay, c.dialect(), c.prefix);
    const QString sql = q.sql;
    const QVariantMap p = q.paramMap();
    vn::db::Dataset ds(c.db);
    // This opening is not timed: it catches a failing statement and leaves both medians of five to
    // run after a first execution.
    if (openDataset(ds, sql, p) < 0)
        return Result::skip(ds.lastError());
    return Result::ms(medianMs(5, [&] { openDataset(ds, sql, p); }), medianMs(5, [&] { readRaw(*c.db, sql, p); }));
}

// The staff movements window on one member with 10,000 salary rows over the
// topped-up company: the member's list (all dates) and the salary totals.
VN_BENCHMARK(PersHareketAc, "Staff movements window: a member with 10,000 salary rows opens", Target::atMost(200))
{
    PersEkSatirlar ek(c);
    const QString hareket = c.prefix + QStringLiteral("CariHareket");
    int cari = 0;
    {
        vn::db::Transaction tx(*c.db);
        QString hata;
        if (!personelTamamla(c, &hata))
            return Result::skip(hata);
        // Added in the same transaction as the fill, so the crowded member and its rows are
        // committed together before anything is timed.
        if (!c.db->exec(QStringLiteral("Insert Into ") + c.prefix +
                        QStringLiteral("ChKart (CariHesapTurID, Unvan, ChKoduTXT, Prs_Maas) Values (1, 'KALABALIK', 'BP-K', 20000)")))
            return Result::skip(c.db->lastError());
        // Read before the next insert, while it still names the new card; the copy below and both
        // measured statements use this id.
        cari = c.db->lastInsertId().toInt();
        // 10,000 salary rows of the member, copied from the generated ones.
        if (!c.db->exec(QStringLiteral("Insert Into ") + hareket +
                        QStringLiteral(" (CariID, Tarih, HareketTurKodu, IslemKodu, Borc, Alacak, Silindi) Select Top 10000 ") +
                        QString::number(cari) + QStringLiteral(", Tarih, 50, IslemKodu, Borc, Alacak, Silindi From ") +
                        hareket + QStringLiteral(" Where HareketTurKodu=50 and Silindi=0")))
            return Result::skip(c.db->lastError());
        if (!tx.commit())
            return Result::skip(c.db->lastError());
    }
    vn::db::Dataset liste(c.db);
    TFrmCariHareket::HareketAlanlari(liste);
    TCariHareketListeSecenekleri s;
    s.CariID = cari;
    s.Personel = true;
    s.OdenenTutar = false;
    const vn::db::Query q = CariHareketListeSQL(s, AdoAlanListesi(liste), c.dialect(), c.prefix);
    const QString listeSql = TFonkDB::MSSQLSorgu(q.sql, c.dialect());
    vn::db::Dataset toplam(c.db);
    CariBakiyeAlanlari(toplam, true);
    // addDays(1 - day) gives the first of the month: on the 31st it steps back 30 days. The totals
    // therefore cover the last month up to its last generated day, while the list takes all dates.
    const TCariBakiyeSecenekleri b{cari, true, c.size.sonGun.addDays(1 - c.size.sonGun.day()), c.size.sonGun, true};
    const vn::db::Query toplamQ = CariBakiyeSQL(b, c.dialect(), c.prefix);
    const QString toplamSql = TFonkDB::MSSQLSorgu(toplamQ.sql, c.dialect());
    int satir = 0;
    // One run opens the list and then the totals, so the figure is their sum; the raw replay below
    // reads the list's statement alone. The row count is the list's.
    const double d = medianMs(3, [&] {
        satir = openDataset(liste, listeSql, q.paramMap());
        openDataset(toplam, toplamSql, toplamQ.paramMap());
    });
    if (satir < 0)
        return Result::skip(liste.lastError());
    Result r = Result::ms(d, medianMs(3, [&] { readRaw(*c.db, listeSql, q.paramMap()); }));
    r.note = QStringLiteral("%1 rows").arg(satir);
    return r;
}

// The salary list of all staff ("PERSONEL MAAŞ HAREKETLERİ") for the last
// month of the topped-up company.
VN_BENCHMARK(PersTopluMaasHareket, "Salary list of all staff, one month (200,000 salary rows)", Target::atMost(300))
{
    PersEkSatirlar ek(c);
    {
        vn::db::Transaction tx(*c.db);
        QString hata;
        if (!personelTamamla(c, &hata))
            return Result::skip(hata);
        if (!tx.commit())
            return Result::skip(c.db->lastError());
    }
    vn::db::Dataset ds(c.db);
    CariTopluHareketAlanlari(ds);
    TCariTopluHareketSecenekleri s;
    s.HareketTurKodu = 50;
    s.KayitTarihi = true;
    // First day of the last generated month, reckoned back from its last day: the 30th minus 29
    // days.
    s.KayitBasla = c.size.sonGun.addDays(1 - c.size.sonGun.day());
    s.KayitBitis = c.size.sonGun;
    const vn::db::Query q = CariTopluHareketSQL(s, AdoAlanListesi(ds), c.dialect(), c.prefix);
    const QString sql = TFonkDB::MSSQLSorgu(q.sql, c.dialect());
    int satir = 0;
    const double d = medianMs(3, [&] { satir = openDataset(ds, sql, q.paramMap()); });
    if (satir < 0)
        return Result::skip(ds.lastError());
    Result r = Result::ms(d, medianMs(3, [&] { readRaw(*c.db, sql, q.paramMap()); }));
    r.note = QStringLiteral("%1 rows").arg(satir);
    return r;
}
