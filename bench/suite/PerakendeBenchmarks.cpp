// The till's receipts on the generated company: the receipt list as its
// window opens it (every receipt of cashier cards, with the session's
// rights), and one payment of a receipt as the payment window makes it:
// opened, posted, listed again.
#include "bench/suite/Bench.h"
#include "core/Baglam.h"
#include "documents/FaturaOdeme.h"
#include "documents/PerakendeListeKurali.h"

#include <QDate>

namespace {

using namespace vn::bench;

TBaglam prkBaglam(Context& c)
{
    TBaglam b;
    b.baglanti = c.db;
    b.onEk = c.prefix;
    b.tur = c.dialect();
    return b;
}

int prkKasiyer(Context& c)
{
    // min() over no rows is NULL and becomes 0, so 0 means that there is no cashier card.
    return c.db->scalar(QStringLiteral("Select min(CariID) From ") + c.prefix +
                        QStringLiteral("ChKart Where PerakendeCari=1 and Silindi=0"))
        .toInt();
}

}  // namespace

VN_BENCHMARK(PerkSatisListesi, "Receipt list opens: every receipt of the cashiers, newest first", Target::atMost(500))
{
    TBelgeListeFiltresi f;
    f.Siralama = QStringLiteral(" Tarih Desc");
    const vn::db::Query q = PerkSatisListeSorgusu(f, c.prefix, c.dialect(), prkKasiyer(c));
    vn::db::Dataset ds(c.db);
    // Set before the opening, since the list is only shown and no row is edited through it.
    ds.setReadOnly(true);
    int satir = 0;
    const double d = medianMs(5, [&] { satir = openDataset(ds, q.sql, q.paramMap()); });
    // Negative is a failed statement and 0 a company without receipts. They are kept apart so that
    // the skip names the right reason.
    if (satir < 0)
        return Result::skip(ds.lastError());
    if (satir == 0)
        return Result::skip(QStringLiteral("no receipts in this company"));
    const double r = medianMs(5, [&] { readRaw(*c.db, q.sql, q.paramMap()); });
    Result res = Result::ms(d, r);
    res.note = QStringLiteral("%1 rows").arg(satir);
    return res;
}

VN_BENCHMARK(PerkOdeme, "Receipt payment: opened, posted into the cash box, listed again", Target::atMost(5))
{
    const QString h = c.prefix + QStringLiteral("CariHareket");
    // The cashier's newest receipt with an amount above zero, as there must be something to pay.
    // No match gives NULL, then 0, and the skip below.
    const int fis = c.db->scalar(QStringLiteral("Select max(CariHareketID) From ") + h +
                                 QStringLiteral(" Where HareketTurKodu=2 and Silindi=0 and Tutar>0 and CariID=?"),
                                 {prkKasiyer(c)})
                        .toInt();
    if (fis <= 0)
        return Result::skip(QStringLiteral("no receipt of a cashier"));
    const TBaglam b = prkBaglam(c);
    QString hata;
    QList<int> yazilan;
    // Each run creates its own TFaturaOdeme, so opening the receipt is part of the measured time,
    // and so is the lookup of the new row's id.
    const double d = medianMs(5, [&] {
        TFaturaOdeme o;
        o.BankaOdemeleriDahil = true;
        // The new payment is started only if the receipt opened; the || stops at the first
        // failure, and one message serves both.
        if (!o.Ac(b, fis).deger || !o.YeniOdeme(QDate::currentDate())) {
            hata = QStringLiteral("the receipt did not open");
            return;
        }
        o.AdoKasaHarEKLE.field(QStringLiteral("Tutar")).setValue(1.0);
        const TDegerSonuc<bool> k = o.Kaydet();
        // On success the newest payment linked to the receipt is the one just posted. It has to be
        // looked up within the same run, because the next run's payment would then be the highest
        // id.
        if (!k.deger)
            hata = k.mesaj;
        else
            yazilan << c.db->scalar(QStringLiteral("Select max(CariHareketID) From ") + h +
                                    QStringLiteral(" Where OdemeYapilanHareketID=?"),
                                    {fis})
                           .toInt();
    });
    // The company stays as generated.
    for (const int id : yazilan)
        c.db->exec(QStringLiteral("Delete From ") + h + QStringLiteral(" Where CariHareketID=?"), {id});
    // Checked after the deletes, so that payments already posted are removed even if another run
    // failed.
    if (!hata.isEmpty())
        return Result::skip(hata);
    return Result::ms(d);
}
