// The balance-limit check (it runs after every stored movement) on the
// account with the most movements of the generated company, and a transfer
// between two accounts stored with its two numbers in one transaction (its
// rows are removed afterwards).

#include "accounts/CariLimitKurali.h"
#include "accounts/CariVirmanKurali.h"
#include "bench/suite/Bench.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>

namespace {

using namespace vn::bench;

// The account with the most live movements and their number.
std::pair<int, int> enKalabalikCari(Context& c)
{
    QSqlQuery q = c.db->query(QStringLiteral("SELECT CariID, COUNT(*) AS n FROM ") + c.prefix +
                              QStringLiteral("CariHareket WHERE CariID>0 GROUP BY CariID ORDER BY n DESC"));
    return q.next() ? std::pair{q.value(0).toInt(), q.value(1).toInt()} : std::pair{0, 0};
}

}  // namespace

VN_BENCHMARK(CariLimitKontrol, "Balance-limit check of the busiest account", Target::atMost(20))
{
    const auto [cari, sayi] = enKalabalikCari(c);
    if (cari == 0)
        return Result::skip(QStringLiteral("no movements"));
    QString hata;
    const double d = medianMs(5, [&] {
        const TCariBakiyeKarti k = CariBakiyeKartiOku(*c.db, c.prefix, c.dialect(), cari, &hata);
        (void)CariLimitAsimlari(k);
    });
    if (!hata.isEmpty())
        return Result::skip(hata);
    Result r = Result::ms(d);
    r.note = QStringLiteral("%1 movements").arg(sayi);
    return r;
}

VN_BENCHMARK(CariVirmanKayit, "Transfer between two accounts stored", Target::atMost(50))
{
    QSqlQuery q = c.db->query(QStringLiteral("SELECT CariID FROM ") + c.prefix +
                              QStringLiteral("ChKart ORDER BY CariID"));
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
    const double d = medianMs(5, [&] {
        const TCariVirmanSonucu s = CariVirmanKaydet(*c.db, c.prefix, c.dialect(), v, TVirmanTuru::BorcAktarimi, false);
        if (!s.tamam)
            hata = s.hata;
        satirlar << s.KaynakHareketID << s.HedefHareketID;
    });
    for (int id : satirlar)
        c.db->exec(QStringLiteral("DELETE FROM ") + c.prefix + QStringLiteral("CariHareket WHERE CariHareketID=?"), {id});
    if (!hata.isEmpty())
        return Result::skip(hata);
    return Result::ms(d);
}
