// The lists of cheques and notes by payment state (their default openings
// and every paper without dates) and a cheque collected through a bank and
// put back, on the generated company.

#include "bench/suite/Bench.h"
#include "cashbank/CekSenetListeKurali.h"
#include "cashbank/CekSenetOdemeKurali.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"

namespace {

using namespace vn::bench;

// Shared by the six list benchmarks below. With tarihsiz false it times the default opening
// against a raw read; with true it widens the filter and times the opening of the first rows, with
// the full read in the note.
Result ceklAc(Context& c, TEvrakListeTuru liste, bool tarihsiz)
{
    const TEvrakListeTanimi& t = EvrakListeTanimi(liste);
    TEvrakListeSecenekleri s = EvrakListeVarsayilan(t, c.size.sonGun);
    // Starts from the defaults and loosens them: no payment state chosen, no record date limit,
    // and endorsed papers shown as well.
    if (tarihsiz) {
        s.OdemeSekli = 0;
        s.KayitTarihOK = false;
        s.CiroGoster = true;
    }
    const vn::db::Query q = EvrakListeSQL(t, s, c.prefix, c.dialect());
    const QVariantMap p = q.paramMap();
    vn::db::Dataset ds(c.db);
    EvrakListeAlanlari(ds, t);
    // An untimed opening that gives the count for the note and finds a failing statement before
    // any timing. The timed openings after it are therefore repeats.
    const int satir = openDataset(ds, q.sql, p);
    if (satir < 0)
        return Result::skip(ds.lastError());
    if (!tarihsiz) {
        // The Dataset's median comes first and the raw read of the same statement second, so the
        // result shows what the Dataset adds.
        Result r = Result::ms(medianMs(5, [&] { openDataset(ds, q.sql, p); }), medianMs(5, [&] { readRaw(*c.db, q.sql, p); }));
        r.note = QStringLiteral("%1 papers").arg(satir);
        return r;
    }
    // Every paper: the window shows its first rows and reads the rest in
    // the background, so the figure is the opening; reading every row is noted.
    const double hepsi = medianMs(3, [&] { openDataset(ds, q.sql, p); });
    // The full read is finished here. The partial opening gets a Dataset of its own, so background
    // fetching never touches the one used for the full read.
    ds.close();
    vn::db::Dataset ilk(c.db);
    EvrakListeAlanlari(ilk, t);
    ilk.setBackgroundFetch(500);
    const QString sql = TFonkDB::MSSQLSorgu(q.sql, c.dialect());
    // The Dataset is closed and given its text and parameters again in each run, so every figure
    // is a complete opening and not a continued fetch.
    Result r = Result::ms(medianMs(5, [&] {
        ilk.close();
        ilk.setSql(sql);
        ilk.clearParams();
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            ilk.setParam(it.key(), it.value());
        ilk.open();
    }));
    // The last opening may still have rows to fetch, so the Dataset is closed before the result is
    // put together.
    ilk.close();
    r.note = QStringLiteral("%1 papers, first 500 shown; all read in %2 ms").arg(satir).arg(qRound(hepsi));
    return r;
}

}  // namespace

VN_BENCHMARK(CekTahsilListesi, "Cheques and notes: cheques awaiting collection, default opening", Target::atMost(200))
{
    return ceklAc(c, ELCekTahsilOdeme, false);
}
VN_BENCHMARK(SenetTahsilListesi, "Cheques and notes: notes awaiting collection, default opening", Target::atMost(200))
{
    return ceklAc(c, ELSenetTahsilOdeme, false);
}
VN_BENCHMARK(CekRaporListesi, "Cheques and notes: cheque report, default opening", Target::atMost(200))
{
    return ceklAc(c, ELCekRapor, false);
}
VN_BENCHMARK(SenetRaporListesi, "Cheques and notes: note report, default opening", Target::atMost(200))
{
    return ceklAc(c, ELSenetRapor, false);
}
VN_BENCHMARK(CekRaporTumu, "Cheques and notes: cheque report, every state without dates", Target::atMost(500))
{
    return ceklAc(c, ELCekRapor, true);
}
VN_BENCHMARK(SenetRaporTumu, "Cheques and notes: note report, every state without dates", Target::atMost(500))
{
    return ceklAc(c, ELSenetRapor, true);
}

VN_BENCHMARK(CekTahsilEt, "Cheques and notes: collect a cheque through a bank and put it back (read and store)",
             Target::atMost(5))
{
    // Looks for a live received cheque with payment code 0 that is not itself an endorsement copy.
    // The lowest id wins, so the same cheque is used on each run over the same data.
    QSqlQuery q = c.db->query(QStringLiteral("SELECT CariHareketID FROM ") + c.prefix +
                              QStringLiteral("CariHareket WHERE HareketTurKodu=5 AND IslemKodu=1 AND OdemeKodu=0 AND "
                                             "CiroAnaHareketID=0 AND Silindi=0 ORDER BY CariHareketID"));
    const int id = q.next() ? q.value(0).toInt() : 0;
    q.finish();
    QSqlQuery y = c.db->query(QStringLiteral("SELECT KasaBankaID, KasaBankaAdi FROM ") + c.prefix +
                              QStringLiteral("KasaBankaTanim WHERE KasaBankaTuru=2 AND Silindi=0 ORDER BY KasaBankaID"));
    const int banka = y.next() ? y.value(0).toInt() : 0;
    // The name has to be read while y still stands on its row, before finish() lets the result go.
    const QString bankaAdi = banka ? y.value(1).toString() : QString();
    y.finish();
    if (!id || !banka)
        return Result::skip(QStringLiteral("no received cheque in portfolio or no bank"));
    TBaglam b;
    b.baglanti = c.db;
    b.onEk = c.prefix;
    b.tur = c.dialect();
    const TEvrakOdemeTanimi& o = EvrakOdemeTanimi(ETCek);
    const TEvrakTanimi& t = EvrakTanimi(ETCek);
    QString hata;
    // The step the next run will take. It starts with the collection and changes after each store,
    // so the runs alternate between the bank and the portfolio.
    int yol = EOBanka;
    TEvrakSatiri ilk;
    // A copy of the cheque as it was before the timing. It supplies the place for the way back and
    // is what gets stored at the end.
    EvrakOdemeOku(b, o, id, ilk);
    const double ms = medianMs(25, [&] {
        TEvrakSatiri e;
        const TDegerSonuc<TEvrakOdemeAcilis> a = EvrakOdemeOku(b, o, id, e);
        // A cheque that can't be opened for payment ends the run before anything is stored. yol
        // keeps its value, so the next run tries the same step.
        if (!a || a.deger != TEvrakOdemeAcilis::Goster) {
            hata = a.mesaj.isEmpty() ? QStringLiteral("not readable") : a.mesaj;
            return;
        }
        EvrakOdemeSekliSec(t, e, yol, 1);
        e.OdemeTarihi = c.size.sonGun;
        // Collecting names the bank found above; putting back names the place the cheque had at
        // first, taken from ilk.
        EvrakOdemeHazirla(t, e, yol == EOBanka ? banka : ilk.KasaBankaID, yol == EOBanka ? bankaAdi : ilk.KasaBankaAdi,
                          c.size.sonGun);
        const TDegerSonuc<TEvrakKaydi> s = EvrakKaydet(b, t, e);
        if (!s)
            hata = s.mesaj + u'\n' + s.sql;
        // Run 1 collects, run 2 puts back, run 3 collects again. After an odd number of runs the
        // cheque is left collected, which is why ilk has to be stored once more below.
        yol = yol == EOBanka ? EOPortfoy : EOBanka;
    });
    // Back as it was.
    EvrakKaydet(b, t, ilk);
    if (!hata.isEmpty())
        return Result::skip(hata);
    return Result::ms(ms);
}
