// The due-date warning list after login, the home quick panels' finds, the
// account list's pages and an account's notes on the generated company,
// through the dialect layer as the windows open them.

#include "accounts/CariKartKurali.h"
#include "accounts/CtrlVadeliHareketList.h"
#include "accounts/FrmCariListesi.h"
#include "accounts/VadeliHareketler.h"
#include "bench/suite/Bench.h"
#include "bench/suite/PencereOrtami.h"
#include "core/Baglam.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "shell/HizliBulKurali.h"

namespace {

using namespace vn::bench;

// Times the opening of q in ds and then replays the same text and parameters raw, with the same
// number of runs, so the two medians can be compared. The caller declares the fields of ds
// beforehand. A negative count skips with the database's error, while zero rows still count as a
// measured result.
Result sorguSuresi(Context& c, vn::db::Dataset& ds, const vn::db::Query& q, int kez = 5)
{
    int satir = 0;
    const double d = medianMs(kez, [&] {
        // Each run starts from a closed dataset, so no run works on the rows of the one before.
        ds.close();
        satir = openDataset(ds, q.sql, q.paramMap());
    });
    if (satir < 0)
        return Result::skip(ds.lastError());
    Result r = Result::ms(d, medianMs(kez, [&] { readRaw(*c.db, q.sql, q.paramMap()); }));
    r.note = QStringLiteral("%1 rows").arg(satir);
    return r;
}

// Gives the first column of the first row as text, and an empty string both when the read fails
// and when nothing is found, so callers have one case to test. The whole result is opened for that
// one value, which is acceptable because it happens outside the timed parts.
QString bulunacak(Context& c, const QString& sql)
{
    vn::db::Dataset ds(c.db);
    return openDataset(ds, sql) > 0 ? ds.valueAt(0, 0).toString() : QString();
}

}  // namespace

VN_BENCHMARK(VadeUyarisiGiris, "Due-date warning list: the check after login (the last day)", Target::atMost(200))
{
    // As the window checks: the count from the index, then the list's first
    // rows with the rest read in the background; reading every row is noted.
    const vn::db::Query sayi = VadeliHareketSayisiSorgusu(c.dialect(), c.prefix, c.size.sonGun);
    const vn::db::Query q = VadeliHareketSorgusu(
        c.dialect(), c.prefix,
        FnkSQLIslemTuruTT(c.prefix, c.dialect()) + VadeliHareketAlanlari() + QStringLiteral(", OdemeTarihi"),
        c.size.sonGun);
    const QString sayiSql = TFonkDB::MSSQLSorgu(sayi.sql, c.dialect());
    const QString sql = TFonkDB::MSSQLSorgu(q.sql, c.dialect());
    vn::db::Dataset hepsi(c.db);
    // This count of rows actually read is the reference that the counting statement is checked
    // against below.
    const int satir = openDataset(hepsi, q.sql, q.paramMap());
    if (satir < 0)
        return Result::skip(hepsi.lastError());
    const double tumu = medianMs(3, [&] { openDataset(hepsi, q.sql, q.paramMap()); });
    hepsi.close();
    // Opens with the parameters set by hand and returns whether that worked. Old parameters are
    // cleared first, so only those of kaynak are bound on each run.
    const auto ac = [&](vn::db::Dataset& ds, const QString& metin, const vn::db::Query& kaynak) {
        ds.close();
        ds.setSql(metin);
        ds.clearParams();
        const QVariantMap p = kaynak.paramMap();
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            ds.setParam(it.key(), it.value());
        return ds.open();
    };
    vn::db::Dataset adet(c.db), ilk(c.db);
    // Set before the first opening, so that the timed open returns with the first rows and leaves
    // the others to the background.
    ilk.setBackgroundFetch(TCtrlVadeliHareketList::IlkOkunanSatir);
    // No row count can be -1, so a count that was never read fails the comparison below instead of
    // passing as a result.
    int sayilan = -1;
    Result r = Result::ms(medianMs(5, [&] {
        if (ac(adet, sayiSql, sayi) && !adet.isEmpty())
            sayilan = adet.field(0).asInteger();
        ac(ilk, sql, q);
    }));
    // The remaining rows are not waited for; their cost is what tumu reports.
    ilk.close();
    // The count and the list are separate statements that must agree on which rows are due. If the
    // list has 120 rows and the count says 119, the time is worthless and the benchmark skips.
    if (sayilan != satir)
        return Result::skip(QStringLiteral("count %1 differs from the %2 rows").arg(sayilan).arg(satir));
    r.note = QStringLiteral("%1 rows counted, first %2 shown; all read in %3 ms")
                 .arg(satir)
                 .arg(TCtrlVadeliHareketList::IlkOkunanSatir)
                 .arg(qRound(tumu));
    return r;
}

VN_BENCHMARK(HizliCariBul, "Home panel: quick account find by a part of the title", Target::atMost(100))
{
    PencereOrtami ortam(c);
    const QString unvan = bulunacak(c, QStringLiteral("Select Unvan From ") + c.prefix +
                                           QStringLiteral("ChKart Where CariHesapTurID=0 Order By CariID"));
    // Two characters are cut from the title below, so four are needed to leave a search text of at
    // least two: "ABCD" searches for "AB".
    if (unvan.size() < 4)
        return Result::skip(QStringLiteral("no account"));
    vn::db::Dataset ds(c.db);
    TCariKartArama::AlanlariTanimla(ds, CAKategoriAgaci);
    const TDegerSonuc<vn::db::Query> q = HizliCariBulSQL(unvan.left(unvan.size() - 2), 0, AdoAlanListesi(ds), AktifBaglam());
    return sorguSuresi(c, ds, q.deger);
}

VN_BENCHMARK(HizliStokBul, "Home panel: quick stock find by barcode (price columns, stock on hand)",
             Target::atMost(50))
{
    const QString barkod = bulunacak(c, QStringLiteral("Select Barkod From ") + c.prefix +
                                            QStringLiteral("StokKart Where StokTurKodu=0 and Barkod<>'' Order By StokID"));
    if (barkod.isEmpty())
        return Result::skip(QStringLiteral("no barcode"));
    vn::db::Dataset ds(c.db);
    Result r = sorguSuresi(c, ds, HizliStokBulSQL(barkod, 0, c.dialect(), c.prefix));
    // The number of cards is read after the timing and does not add to the result.
    r.note += QStringLiteral(" of %1 cards")
                  .arg(c.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + c.prefix + QStringLiteral("StokKart")).toLongLong());
    return r;
}

namespace {

// Both page benchmarks run through here and differ only in sayfa. With 20 rows a page, page 400
// stands for rows 7,981 to 8,000 in title order, which shows what a deep page costs against the
// first. A company with fewer accounts gives "0 rows" in the note, not a skip.
Result cariListesiSayfasi(Context& c, int sayfa)
{
    PencereOrtami ortam(c);
    vn::db::Dataset ds(c.db);
    TFrmCariListesi::KartAlanlari(ds);
    TCariAramaSecenekleri s;
    s.SikKullanilanOnde = false;
    s.Siralama = QStringLiteral("Unvan ASC");
    s.SayfaBoyu = 20;
    s.SayfaNo = sayfa;
    const TDegerSonuc<vn::db::Query> q = TCariKartArama::AramaSQL(AktifBaglam(), s, AdoAlanListesi(ds));
    return sorguSuresi(c, ds, q.deger, 3);
}

}  // namespace

VN_BENCHMARK(CariListesiSayfa1, "Account list: page 1 of 20 with balances, by title", Target::atMost(300))
{
    return cariListesiSayfasi(c, 1);
}

VN_BENCHMARK(CariListesiSayfa400, "Account list: page 400 of 20 with balances, by title", Target::atMost(300))
{
    return cariListesiSayfasi(c, 400);
}

VN_BENCHMARK(CariNotlari, "Account notes: one account's card and notes", Target::atMost(50))
{
    const int id = bulunacak(c, QStringLiteral("Select CariID From ") + c.prefix +
                                    QStringLiteral("ChKart Where CariHesapTurID=0 Order By CariID"))
                       .toInt();
    // An empty text converts to 0, so this catches a failed read as well as a company without
    // accounts.
    if (id <= 0)
        return Result::skip(QStringLiteral("no account"));
    vn::db::Dataset kart(c.db), notlar(c.db);
    // Both statements are built once outside the timing, so the runs measure only closing and
    // reading.
    const vn::db::Query k = TCariKartSQL::NotKartiSQL(id, c.prefix);
    const vn::db::Query n = TCariKartSQL::NotlarSQL(id, c.prefix);
    return Result::ms(medianMs(20, [&] {
        kart.close();
        notlar.close();
        openDataset(kart, k.sql, k.paramMap());
        openDataset(notlar, n.sql, n.paramMap());
    }));
}
