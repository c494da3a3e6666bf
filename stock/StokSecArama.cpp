#include "stock/StokSecArama.h"

#include "common/DBAyar.h"
#include "core/KategoriKurali.h"
#include "stock/StokBakiyeSQL.h"

namespace {

// The select list before " From" for one card: the category columns, the
// balance columns and the whole card.
QString stokSecimi(int tur, const QString& p, const QString& top)
{
    return KatTreeSQL(tur) + QStringLiteral(" Select  ") + top +
           KatLevelSQL(QStringLiteral("StokKart"), tur, p) + TStokBakiyeSQL::StokBakiyeSQL(tur, p) +
           QStringLiteral(",* From ") + p + QStringLiteral("StokKart ");
}

QString karsilastirma(const QString& k)
{
    return k == QLatin1String(">") || k == QLatin1String("<") ? k : QStringLiteral("=");
}

}  // namespace

QString TStokSecArama::AramaAlani(const QString& iFieldName)
{
    for (const char* ad : {"StokAdi", "Barkod", "StokKoduTXT"})
        if (iFieldName == QLatin1String(ad))
            return iFieldName;
    return QStringLiteral("StokAdi");
}

vn::db::Query TStokSecArama::AramaSQL(const TStokAramaSecenekleri& s, int tur, const QString& p,
                                      const QString& kategoriKosulu)
{
    vn::db::Query q;
    const int boy = s.SayfaBoyu < 1 ? 50 : s.SayfaBoyu;
    const int sayfa = s.SayfaNo < 1 ? 1 : s.SayfaNo;
    QString kosul = QStringLiteral("where  (Silindi=False and StokTurKodu=0) ");
    if (!s.EskiStoklariGoster)
        kosul += QStringLiteral("and EskiStok=False ");
    if (s.SikKullanilan)
        kosul += QStringLiteral("and SikKullanilan=True ");
    if (s.KategoriAraAktif)
        kosul += kategoriKosulu;
    if (!s.AraBul.isEmpty()) {
        kosul += QStringLiteral("and (") + AramaAlani(s.AramaAlani) + QStringLiteral(" LIKE :AraBul) ");
        q.bind(QStringLiteral("AraBul"), u'%' + s.AraBul + u'%');
    }
    if (!s.EkKosul.isEmpty()) {
        kosul += s.EkKosul.sql + u' ';
        for (const auto& [ad, deger] : s.EkKosul.params)
            q.bind(ad, deger);
    }
    if (s.MiktarAraAktif) {
        kosul += QStringLiteral("and ") + TStokBakiyeSQL::StokKalanSQL(tur, p) + karsilastirma(s.MiktarKarsilastirma) +
                 QStringLiteral(":Miktar ");
        q.bind(QStringLiteral("Miktar"), s.Miktar);
    }
    // Cards of one name keep their order between pages.
    const QString sira = s.Siralama.trimmed().isEmpty()
                             ? QString()
                             : QStringLiteral(" Order BY ") + s.Siralama + QStringLiteral(", StokID");
    const QString kart = p + QStringLiteral("StokKart ");
    // The page's cards; the balances are summed over their rows only.
    QString sayfaKartlari;
    if (tur == VT_MYSQL) {
        QString limit = QStringLiteral(" LIMIT ") + QString::number(boy);
        if (sayfa > 1)
            limit += QStringLiteral(" OFFSET ") + QString::number(qint64(boy) * (sayfa - 1));
        sayfaKartlari = QStringLiteral("select StokID from (select StokID from ") + kart + kosul + sira + limit +
                        QStringLiteral(") SAYFA");
        kosul += sira + limit;
    } else {
        if (sayfa > 1)
            kosul += QStringLiteral(" And StokID not in (select Top ") + QString::number(qint64(boy) * (sayfa - 1)) +
                     QStringLiteral(" StokID  from ") + kart + kosul + sira + QStringLiteral(" )");
        sayfaKartlari = QStringLiteral("select Top ") + QString::number(boy) + QStringLiteral(" StokID from ") + kart +
                        kosul + sira;
        kosul += sira;
    }
    const TStokBakiyeToplu b =
        TStokBakiyeSQL::StokBakiyeTopluSQL(tur, p, QStringLiteral(" and StokID IN (") + sayfaKartlari + u')');
    q.sql = KatTreeSQL(tur) + QStringLiteral(" Select  ") +
            (tur == VT_MYSQL ? QString() : QStringLiteral("Top ") + QString::number(boy) + u' ') +
            KatLevelSQL(QStringLiteral("StokKart"), tur, p) + b.kolonlar + u',' + p +
            QStringLiteral("StokKart.* From ") + kart + b.birlesim + kosul;
    return q;
}

vn::db::Query TStokSecArama::TekKartSQL(int StokID, int tur, const QString& p)
{
    vn::db::Query q;
    q.sql = stokSecimi(tur, p, tur == VT_MYSQL ? QString() : QStringLiteral("Top 1 ")) +
            QStringLiteral("where StokID=:StokID");
    q.bind(QStringLiteral("StokID"), StokID);
    return q;
}
