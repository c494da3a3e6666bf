/*
 * Builds the one SELECT behind the staff windows from pieces: category columns, month columns,
 * balance columns, joins and conditions. A table gives each window its optional conditions and
 * their order, and persKosulu turns each into text while binding its values into the same query.
 * PersAyAraligi fixes the days of the chosen month, which both the month join and
 * PersTahakkukKosulu work with. The text of the latter refers to that join, so it fits only inside
 * this search.
 */
#include "accounts/PersKartArama.h"

#include "core/Baglam.h"
#include "core/CariSQL.h"
#include "core/KategoriKurali.h"

#include <QDateTime>

#include <iterator>

namespace {

constexpr const char* kPersAylar[] = {"OCAK",   "ŞUBAT",   "MART",  "NİSAN", "MAYIS", "HAZİRAN",
                                      "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM",  "KASIM", "ARALIK"};

// The optional conditions whose order differs between the windows.
enum class PersKosul { Eski, Devir, Sik, Kategori, Tahakkuk };

// adet tells how many entries of sira are in use. The unfilled ones are zero-initialised, which
// equals PersKosul::Eski, so a loop past adet would add that condition again.
struct PersKosulSirasi {
    TPersPencere pencere;
    PersKosul sira[5];
    int adet;
};

// An option missing from a window's row has no effect there: Kartlar ignores DevirCariHesapGoster,
// Hareket ignores the category, and TahakkukKosulu is used by TahakkukListe alone.
constexpr PersKosulSirasi kPersKosulSiralari[] = {
    {TPersPencere::Secici, {PersKosul::Eski, PersKosul::Devir, PersKosul::Sik, PersKosul::Kategori}, 4},
    {TPersPencere::Liste, {PersKosul::Eski, PersKosul::Devir, PersKosul::Sik, PersKosul::Kategori}, 4},
    {TPersPencere::TahakkukListe,
     {PersKosul::Sik, PersKosul::Eski, PersKosul::Devir, PersKosul::Kategori, PersKosul::Tahakkuk},
     5},
    {TPersPencere::Kartlar, {PersKosul::Sik, PersKosul::Eski, PersKosul::Kategori}, 3},
    {TPersPencere::Hareket, {PersKosul::Eski, PersKosul::Sik}, 2},
};

// Returns the text of one condition, empty when the option asks for no filter. Values are bound
// only together with the text that uses them, so no bound name is left without its placeholder.
QString persKosulu(PersKosul k, const TPersAramaSecenekleri& s, const vn::db::Query& kategoriKosulu, vn::db::Query& q)
{
    switch (k) {
    case PersKosul::Eski:
        return s.EskiCarileriGoster ? QString() : QStringLiteral("and (EskiCari<>True) ");
    case PersKosul::Devir:
        return s.DevirCariHesapGoster ? QString() : QStringLiteral(" and (DevirCariHesabi<>True) ");
    case PersKosul::Sik:
        return s.SikKullanilan ? QStringLiteral("and (SikKullanilan=True) ") : QString();
    case PersKosul::Kategori:
        if (!s.KategoriAraAktif)
            return {};
        for (const auto& [ad, deger] : kategoriKosulu.params)
            q.bind(ad, deger);
        return kategoriKosulu.sql;
    case PersKosul::Tahakkuk:
        for (const auto& [ad, deger] : s.TahakkukKosulu.params)
            q.bind(ad, deger);
        return s.TahakkukKosulu.sql;
    }
    return {};
}

// The month columns from one grouped pass over the month's salary rows,
// read through the kind and date index, joined after the card table.
// The month's accrued sum of the joined row; 0 without rows.
QString ayToplamIfadesi(int tur)
{
    // The left join leaves NULL for a card without accruals, and Prs_Maas minus NULL would be NULL
    // too. With 0 in its place the remaining amount is the full salary.
    return tur == VT_ACCESS ? QStringLiteral("IIF(AY.AYTahakkuk IS NOT NULL, AY.AYTahakkuk, 0.0)")
                            : QStringLiteral("CASE WHEN AY.AYTahakkuk IS NOT NULL THEN AY.AYTahakkuk ELSE 0 END");
}

// Returns the column text, ending in a comma, and the join that feeds it. With a salary of 700 and
// live accruals of 350 and 150 in the month, the total is 500 and the remainder 200.
TCariBakiyeToplu ayKolonlari(const TAyAraligi& aralik, int ay, int tur, const QString& p, vn::db::Query& q)
{
    const QString toplam = ayToplamIfadesi(tur);
    // A row dated on the last day at any hour belongs to the month.
    q.bind(QStringLiteral("PersAyBasi"), QDateTime(aralik.IlkGun, QTime(0, 0)));
    q.bind(QStringLiteral("PersAySonu"), QDateTime(aralik.SonGun, QTime(23, 59, 59)));
    const QString tarih = QStringLiteral(" and (Tarih Between :PersAyBasi And :PersAySonu) ");
    // The sub-select's columns have names of their own, as the outer query names card columns such
    // as Silindi and Prs_Maas without a table.
    return {u' ' + toplam + QStringLiteral(" as ttBuAyToplamTaahhut, Prs_Maas-") + toplam +
                QStringLiteral(" as ttBuAyKalanTaahhut, \"") + PersAyAdi(ay) + QStringLiteral("\" as TTBuAyAdi, "),
            QStringLiteral(" LEFT JOIN (select CariID as AYCariID, sum(Alacak) as AYTahakkuk from ") + p +
                QStringLiteral("CariHareket where Silindi=False and HareketTurKodu=50") + tarih +
                QStringLiteral(" group by CariID) AY ON AY.AYCariID=") + p + QStringLiteral("ChKart.CariID ")};
}

}  // namespace

// A month outside 1 to 12 is moved to the nearest end. On 15 March 2024, month 2 gives 1 to 29
// February 2024, month 3 the whole of March 2024 including the days to come, and month 4 April
// 2023.
TAyAraligi PersAyAraligi(int ay, const QDate& bugun)
{
    ay = qBound(1, ay, 12);
    const int yil = ay <= bugun.month() ? bugun.year() : bugun.year() - 1;
    const QDate ilk(yil, ay, 1);
    return {ilk, QDate(yil, ay, ilk.daysInMonth())};
}

// The hiring condition is added in both cases, the salary comparison only on request. Both sides
// pass through ekSQLKurus, so binary remainders of a summed double do not make a paid-up member
// look short.
vn::db::Query PersTahakkukKosulu(bool sadeceGereken, const TAyAraligi& aralik, int tur)
{
    // The month's sum comes from the list's own join of the month's rows.
    vn::db::Query q;
    // To the cent: a month accrued in parts (350,10 + 349,90 of 700) needs nothing more.
    if (sadeceGereken)
        q.sql = QStringLiteral(" and ") + ekSQLKurus(ayToplamIfadesi(tur), tur) + u'<' +
                ekSQLKurus(QStringLiteral("Prs_Maas"), tur) + u' ';
    // The bound is midnight at the start of the last day and the comparison is strict: for March,
    // a start on the 30th is listed and one on the 31st is not.
    q.sql += QStringLiteral("and (Prs_IseBaslamaTarihi<:IseBaslamaSiniri)  ");
    q.bind(QStringLiteral("IseBaslamaSiniri"), QDateTime(aralik.SonGun, QTime(0, 0)));
    return q;
}

QString PersAyAdi(int ay)
{
    if (ay < 1 || ay > int(std::size(kPersAylar)))
        return {};
    // The names hold Turkish letters in UTF-8, so a Latin-1 conversion would garble them.
    return QString::fromUtf8(kPersAylar[ay - 1]);
}

vn::db::Query TPersKartArama::AramaSQL(const TPersAramaSecenekleri& s, TPersPencere pencere,
                                       const QString& alanListesi, int tur, const QString& p,
                                       const vn::db::Query& kategoriKosulu, const QDate& bugun)
{
    vn::db::Query q;
    // Both fixed conditions are present in every search, so each later piece can begin with "and".
    QString kosul = QStringLiteral(" Where Silindi<>True and CariHesapTurID=1 ");
    if (!s.IstenCikanlariListele)
        kosul += QStringLiteral("and (Prs_IsiBirakti<>True) ");
    for (const PersKosulSirasi& k : kPersKosulSiralari) {
        if (k.pencere != pencere)
            continue;
        for (int i = 0; i < k.adet; ++i)
            kosul += persKosulu(k.sira[i], s, kategoriKosulu, q);
    }
    // The balance condition is a sub-select of the outer row and comes last.
    const QString kartKosulu = kosul + TCariKartArama::MetinKosulu(s, q);
    const TCariBakiyeToplu bakiye = ekSQLPersonelBakiyeToplu(p, tur);
    const TCariBakiyeToplu ay = ayKolonlari(PersAyAraligi(s.Ay, bugun), s.Ay, tur, p, q);
    // The pieces must keep this order: the category tree's text before SELECT, the joins between
    // the card table and the conditions. The month columns bring their own trailing comma, the
    // balance columns need one added.
    q.sql = KatTreeSQL(tur) + QStringLiteral(" SELECT ") +
            KatLevelSQL(QStringLiteral("CariKart"), tur, p) + ay.kolonlar + bakiye.kolonlar + u',' +
            alanListesi + QStringLiteral(" From ") + p + QStringLiteral("ChKart") + bakiye.birlesim + ay.birlesim +
            kartKosulu + TCariKartArama::BakiyeKosulu(s.BakiyeDurumu, tur, p) +
            QStringLiteral(" Order BY SikKullanilan DESC");
    // Frequently used cards come first in any case; the window's own order decides only among
    // equals.
    if (!s.Siralama.isEmpty())
        q.sql += u',' + s.Siralama;
    return q;
}

TDegerSonuc<vn::db::Query> TPersKartArama::AramaSQL(const TBaglam& b, const TPersAramaSecenekleri& s,
                                                    TPersPencere pencere, const QString& alanListesi)
{
    // The tree is read only when the category filter is on; otherwise an empty, successful
    // condition stands in.
    const TDegerSonuc<vn::db::Query> kategori =
        s.KategoriAraAktif ? KategoriAltKosulu(b, s.KatID) : TDegerSonuc<vn::db::Query>(vn::db::Query());
    return {kategori, AramaSQL(s, pencere, alanListesi, b.tur, b.onEk, kategori.deger)};
}
