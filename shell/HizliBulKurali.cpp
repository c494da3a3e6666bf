/*
 * Builds the queries behind two quick searches and turns stock and price values into a status text
 * and a sale amount. The account search fills an options record and leaves the SQL to
 * TCariKartArama, while the stock search writes its own, with both prices computed per row.
 * Nothing is run or remembered here, so opening the query is left to the caller.
 */
#include "shell/HizliBulKurali.h"

#include "common/DBAyar.h"
#include "core/Baglam.h"
#include "core/CariKartArama.h"
#include "core/MetinYardimci.h"
#include "stock/StokBakiyeSQL.h"

#include <cmath>

TDegerSonuc<vn::db::Query> HizliCariBulSQL(const QString& metin, int aramaTuru, const QString& alanListesi,
                                           const TBaglam& b)
{
    TCariAramaSecenekleri s;
    s.Kimler = 0;
    s.EskiCarileriGoster = true;
    s.DevirCariHesapGoster = true;
    s.AraUnvan = aramaTuru == 0;
    s.AraCariKodu = aramaTuru == 1;
    // The text is passed on for kinds 0 and 1 only. With any other kind both column flags are
    // false as well, so typed text does not narrow the list.
    s.AraBul = aramaTuru == 0 || aramaTuru == 1 ? metin : QString();
    s.SikKullanilanOnde = false;
    s.Siralama = QStringLiteral("Unvan");
    return TCariKartArama::AramaSQL(b, s, alanListesi);
}

vn::db::Query HizliStokBulSQL(const QString& metin, int aramaTuru, int tur, const QString& p)
{
    // The price with VAT: as it stands when it includes VAT, else VAT added.
    const auto fiyat = [tur](const char* fiyatAlani, const char* kdvDahil, const char* ad) {
        // Multiplying before dividing gives the plain percentage: a price of 100 at a KDVOran of
        // 20 becomes 100 + 100 * 20 / 100 = 120.
        const QString f = QLatin1String(fiyatAlani), d = QLatin1String(kdvDahil);
        // In parentheses: the dialect's "0 END" rule must not meet the 100.
        const QString ekli = u'(' + f + QStringLiteral(" + ") + f + QStringLiteral(" * KDVOran / 100)");
        if (tur == VT_ACCESS)
            return QStringLiteral("IIF(") + d + QStringLiteral("=True, ") + f + QStringLiteral(", ") + ekli +
                   QStringLiteral(") as ") + QLatin1String(ad);
        return QStringLiteral("CASE WHEN ") + d + QStringLiteral("=True THEN ") + f + QStringLiteral(" ELSE ") + ekli +
               QStringLiteral(" END as ") + QLatin1String(ad);
    };
    static const char* const kAlanlar[] = {"Barkod", "StokAdi", "StokKoduTXT"};
    // A kind outside 0 to 2 falls back to Barkod, so the index stays inside the array.
    const char* alan = kAlanlar[aramaTuru >= 0 && aramaTuru <= 2 ? aramaTuru : 0];
    vn::db::Query q;
    q.sql = QStringLiteral(" Select  ") + fiyat("SatisFiyat1", "KDVDahilSatisFiyat", "HSB_SatisFiyatBul") +
            QStringLiteral(", ") + fiyat("SatisFiyatPerakende", "KDVDahilPerkSatisFiyat", "HSB_SatisFiyatBulPerk") +
            QStringLiteral(", ") + TStokBakiyeSQL::StokKalanSQL(tur, p) + QStringLiteral("as HSB_KalanMiktar, * From ") +
            p + QStringLiteral("StokKart where Silindi=False and StokTurKodu=0 ");
    if (!metin.isEmpty()) {
        q.sql += QStringLiteral("and ") + QLatin1String(alan) + QStringLiteral(" LIKE :AraBul") +
                 TMetinYardimci::LikeKacisi() + u' ';
        // Bound only where the placeholder was added, so an empty text leaves no parameter without
        // a place in the SQL.
        q.bind(QStringLiteral("AraBul"), TMetinYardimci::LikeIceren(metin));
    }
    return q;
}

QString StokDurumuMetni(const QString& birim, double kalan)
{
    // Zero, negative, NaN and infinite quantities all fall through to the text below.
    if (std::isfinite(kalan) && kalan > 0)
        return birim + QStringLiteral(" stoklarda mevcut");
    return QStringLiteral("Stokta yok");
}

std::optional<double> HizliSatisTutari(double miktar, int fiyatSecimi, double satis, double perakende, double alis)
{
    double fiyat = 0;
    switch (fiyatSecimi) {
    case 0:
        fiyat = satis;
        break;
    case 1:
        fiyat = perakende;
        break;
    case 2:
        fiyat = alis;
        break;
    default:
        return std::nullopt;
    }
    const double tutar = miktar * fiyat;
    // Testing the product covers NaN or infinite inputs and an overflow in one check; 3 at 12.5
    // passes as 37.5.
    if (!std::isfinite(tutar))
        return std::nullopt;
    return tutar;
}
