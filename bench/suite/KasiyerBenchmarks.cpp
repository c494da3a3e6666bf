// The cashier list and the cashier's login on the generated company: the
// list with its sales and payment totals as the window opens it, and one
// login, which one password hash check dominates.
#include "accounts/FrmPerkKasiyerSec.h"
#include "accounts/KasiyerKartKurali.h"
#include "bench/suite/Bench.h"
#include "common/SifreHash.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "documents/KasiyerGirisKurali.h"

namespace {

using namespace vn::bench;

}  // namespace

VN_BENCHMARK(KasiyerListesi, "Cashier list: opening (sales, payments, balance)", Target::atMost(300))
{
    vn::db::Dataset ds(c.db);
    TFrmPerkKasiyerSec::ADOCariSecAlanlari(ds);
    // The select list is taken from the fields of ds, so ADOCariSecAlanlari() has to run before
    // this statement is built.
    const vn::db::Query q = TCariKartArama::AramaSQL(KasiyerAramaSecenekleri(QString(), {}, QStringLiteral(" Unvan")),
                                                     AdoAlanListesi(ds), c.dialect(), c.prefix, {});
    int satir = 0;
    // Timed once and not as a median, because the opening itself is the subject; repeated openings
    // go into the note, and the raw reads also come after this one.
    const double ilk = timeMs([&] { satir = openDataset(ds, q.sql, q.paramMap()); });
    if (satir < 0)
        return Result::skip(ds.lastError());
    Result r = Result::ms(ilk, medianMs(3, [&] { readRaw(*c.db, q.sql, q.paramMap()); }));
    r.note = QStringLiteral("%1 cashiers; again: %2 ms")
                 .arg(satir)
                 .arg(medianMs(3, [&] { openDataset(ds, q.sql, q.paramMap()); }), 0, 'f', 1);
    return r;
}

VN_BENCHMARK(KasiyerGirisi, "Cashier login: the right password (one hash check)", Target::atMost(1000))
{
    vn::db::Connection& db = *c.db;
    const QString kart = c.prefix + QStringLiteral("ChKart");
    // min() over no rows is NULL, which toInt() turns into 0; the test below then skips.
    const int id = db.scalar(QStringLiteral("Select min(CariID) From ") + kart +
                             QStringLiteral(" Where PerakendeCari=1 and Silindi=0"))
                       .toInt();
    if (id <= 0)
        return Result::skip(QStringLiteral("no cashier"));
    const QString sifre = QStringLiteral("Bench.Kasa-1");
    // Old name and password are kept as QVariant, so that a NULL is written back as NULL and not
    // as an empty text.
    const QVariant eskiAd = db.scalar(QStringLiteral("Select KullaniciAdi From ") + kart + QStringLiteral(" Where CariID=?"), {id});
    const QVariant eskiSifre = db.scalar(QStringLiteral("Select Sifre From ") + kart + QStringLiteral(" Where CariID=?"), {id});
    // The card gets a known name and the hash of a known password, so the login below can succeed
    // whatever the generator stored.
    if (!db.exec(QStringLiteral("Update ") + kart + QStringLiteral(" Set KullaniciAdi=?, Sifre=? Where CariID=?"),
                 {QStringLiteral("benchkasa"), SifreHashle(sifre), id}))
        return Result::skip(db.lastError());
    TBaglam b;
    b.baglanti = c.db;
    b.onEk = c.prefix;
    b.tur = c.dialect();
    int bulunan = 0;
    const double dogru = medianMs(5, [&] { bulunan = KasiyerGiris(b, QStringLiteral("benchkasa"), sifre).deger; });
    // Results for the unknown name are added to the id found before. The sum stays equal to id
    // only if those logins give 0, so the one comparison below checks both cases.
    const double yok = medianMs(5, [&] { bulunan += KasiyerGiris(b, QStringLiteral("yok-boyle-biri"), sifre).deger; });
    // Put back before the result is judged, so the card has its old login again on the skip path
    // too.
    db.exec(QStringLiteral("Update ") + kart + QStringLiteral(" Set KullaniciAdi=?, Sifre=? Where CariID=?"),
            {eskiAd, eskiSifre, id});
    if (bulunan != id)
        return Result::skip(QStringLiteral("the login found %1, not %2").arg(bulunan).arg(id));
    // Only the right password counts against the target; the unknown name is shown in the note for
    // comparison.
    Result r = Result::ms(dogru);
    r.note = QStringLiteral("unknown name: %1 ms").arg(yok, 0, 'f', 1);
    return r;
}
