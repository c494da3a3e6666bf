// The balance-limit check (it runs after every stored movement) on an
// account with 100,000 movements, the debit/credit entry dialog's opening
// statements on a row of that account, and a transfer between two accounts
// stored with its two numbers in one transaction (its rows are removed
// afterwards).

#include "accounts/CariHareketGirisKurali.h"
#include "accounts/CariLimitKurali.h"
#include "accounts/CariVirmanKurali.h"
#include "accounts/FrmCariHareketEkleDuzelt.h"
#include "bench/suite/Bench.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "bench/suite/KalabalikCari.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"

#include <QSqlQuery>

using namespace vn::bench;

// Each run reads the account's card and derives the warnings from it, so the median of the nine
// covers both steps. The copied movements are set up before the clock starts.
VN_BENCHMARK(CariLimitKontrol, "Balance-limit check of an account with 100,000 movements", Target::atMost(20))
{
    KalabalikCari kc(c, true);
    if (!kc.ok())
        return Result::skip(QStringLiteral("no movements to copy"));
    QString hata;
    // Keeps the warning count of the last run for the note. The runs read the same account, so one
    // count stands for them.
    size_t uyari = 0;
    const TBaglam b{c.db, c.prefix, c.dialect()};
    const double d = medianMs(9, [&] {
        const TDegerSonuc<TCariBakiyeKarti> k = CariBakiyeKartiOku(b, kc.id());
        // A failed read is remembered and the run goes on. One failure is enough to turn the whole
        // benchmark into a skip, so no time is shown for a broken statement.
        if (!k)
            hata = k.mesaj + u'\n' + k.sql;
        uyari = CariLimitAsimlari(k.deger).size();
    });
    if (!hata.isEmpty())
        return Result::skip(hata);
    Result r = Result::ms(d);
    r.note = QStringLiteral("%1 movements, %2 warnings").arg(kc.sayi()).arg(uyari);
    return r;
}

// What "DÜZELT" opens: the row, its account's card and the places of its
// payment way; then a new row (id 0) the same way.
VN_BENCHMARK(CariHareketGirisAcilis, "Debit/credit entry dialog opens (a row of an account with 100,000 movements)",
             Target::atMost(100))
{
    KalabalikCari kc(c, true);
    if (!kc.ok())
        return Result::skip(QStringLiteral("no movements to copy"));
    // The highest movement id of the account serves as the row to edit. It is looked up before the
    // timing, so the search doesn't count as part of the opening.
    const int satir = c.db->scalar(QStringLiteral("SELECT MAX(CariHareketID) FROM ") + c.prefix +
                                       QStringLiteral("CariHareket WHERE CariID=?"),
                                   {kc.id()})
                          .toInt();
    // The same three Datasets serve the edit and the new-row openings. Their field lists are kept,
    // and only the rows are read again.
    vn::db::Dataset hareket(c.db), kart(c.db), yerler(c.db);
    TFrmCariHareketEkleDuzelt::HareketAlanlari(hareket);
    QString hata;
    // One opening: the three statements are built, the Datasets closed and then opened in turn.
    // Building the statements is inside the lambda, so it counts in the time.
    const auto ac = [&](int id) {
        const vn::db::Query h = CariGirisHareketSQL(id, AdoAlanListesi(hareket), c.prefix);
        const vn::db::Query k = CariGirisKartSQL(kc.id(), c.prefix);
        const vn::db::Query y = CariGirisKasaBankaSQL(0, c.prefix);
        hareket.close();
        kart.close();
        yerler.close();
        // Only a negative count is an error here. Opening with id 0 for a new row may rightly give
        // no row.
        if (openDataset(hareket, h.sql, h.paramMap()) < 0)
            hata = hareket.lastError();
        // The card must give exactly one row. With none, the statement itself worked and
        // lastError() is empty, so a text is supplied; otherwise hata would stay empty and the
        // miss would pass unnoticed.
        if (openDataset(kart, k.sql, k.paramMap()) != 1)
            hata = kart.lastError().isEmpty() ? QStringLiteral("card not found") : kart.lastError();
        openDataset(yerler, y.sql, y.paramMap());
    };
    const double duzelt = medianMs(15, [&] { ac(satir); });
    const double yeni = medianMs(15, [&] { ac(0); });
    if (!hata.isEmpty())
        return Result::skip(hata);
    // The target is held against the edit opening alone; the new-row median only appears in the
    // note.
    Result r = Result::ms(duzelt);
    r.note = QStringLiteral("new row: %1 ms").arg(yeni, 0, 'f', 2);
    return r;
}

VN_BENCHMARK(CariVirmanKayit, "Transfer between two accounts stored", Target::atMost(50))
{
    QSqlQuery q = c.db->query(QStringLiteral("SELECT CariID FROM ") + c.prefix +
                              QStringLiteral("ChKart ORDER BY CariID"));
    // Both stay 0 until a row fills them. With a single account kaynak is set and hedef is still
    // 0, so testing hedef alone covers both shortages.
    int kaynak = 0, hedef = 0;
    if (q.next())
        kaynak = q.value(0).toInt();
    if (q.next())
        hedef = q.value(0).toInt();
    q.finish();
    if (hedef == 0)
        return Result::skip(QStringLiteral("fewer than two accounts"));
    TCariVirman v;
    v.KaynakID = kaynak;
    v.HedefID = hedef;
    v.Tutar = 1;
    v.Tarih = QDate::currentDate();
    v.KaynakAciklama = v.HedefAciklama = QStringLiteral("bench");
    QList<int> satirlar;
    QString hata;
    const TBaglam b{c.db, c.prefix, c.dialect()};
    const double d = medianMs(5, [&] {
        const TCariVirmanSonucu s = CariVirmanKaydet(b, v, TVirmanTuru::BorcAktarimi);
        if (!s)
            hata = s.mesaj + u'\n' + s.sql;
        // Each run stores a new pair of rows, so their ids are gathered for removal once the
        // timing is over.
        satirlar << s.deger.KaynakHareketID << s.deger.HedefHareketID;
    });
    // Removal comes before the error test, so the rows of good runs go even when another run
    // failed.
    for (int id : satirlar)
        c.db->exec(QStringLiteral("DELETE FROM ") + c.prefix + QStringLiteral("CariHareket WHERE CariHareketID=?"), {id});
    if (!hata.isEmpty())
        return Result::skip(hata);
    return Result::ms(d);
}
