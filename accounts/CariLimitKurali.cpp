#include "accounts/CariLimitKurali.h"

#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>
#include <QSqlRecord>

QString TCariBakiyeKarti::HSBBakiyeDurum() const
{
    if (TTBakiye > 0)
        return QStringLiteral("BORÇLU");
    if (TTBakiye < 0)
        return QStringLiteral("ALACAKLI");
    return QStringLiteral("---");
}

TCariBakiyeKarti CariBakiyeKartiOku(vn::db::Connection& c, const QString& onEk, int tur, int CariID, QString* hata)
{
    TCariBakiyeKarti k;
    // One grouped pass over the account's movements, not six sums: the check
    // runs after every stored row, also on accounts of 100,000 movements.
    const TCariBakiyeToplu b =
        ekSQLCariBakiyeToplu(onEk, tur, QStringLiteral(" and CariID=:BakiyeCariID"));
    const QString sql = TFonkDB::MSSQLSorgu(QStringLiteral("Select ") + b.kolonlar +
                                                QStringLiteral(", CariID, Unvan, LimitUyariTXT, LimitUyariAktif, "
                                                               "MaxBakiye, MinBakiye From ") +
                                                onEk + QStringLiteral("ChKart") + b.birlesim +
                                                QStringLiteral("Where CariID=:CariID"),
                                            tur);
    QSqlQuery q = c.query(sql, QVariantMap{{QStringLiteral("BakiyeCariID"), CariID}, {QStringLiteral("CariID"), CariID}});
    if (!q.isActive()) {
        if (hata)
            *hata = c.lastError() + u'\n' + sql;
        return k;
    }
    if (!q.next())
        return k;
    const QSqlRecord r = q.record();
    const auto v = [&](const char* ad) { return q.value(r.indexOf(QLatin1String(ad))); };
    k.bulundu = true;
    k.CariID = v("CariID").toInt();
    k.Unvan = v("Unvan").toString();
    k.LimitUyariTXT = v("LimitUyariTXT").toString();
    k.LimitUyariAktif = v("LimitUyariAktif").toBool();
    k.MaxBakiye = v("MaxBakiye").toDouble();
    k.MinBakiye = v("MinBakiye").toDouble();
    k.TTBorc = v("TTBorc").toDouble();
    k.TTAlacak = v("TTAlacak").toDouble();
    k.TTBakiye = v("TTBakiye").toDouble();
    k.TBorcBakiyesi = v("TBorcBakiyesi").toDouble();
    k.TAlacakBakiyesi = v("TAlacakBakiyesi").toDouble();
    return k;
}

std::vector<TCariLimitAsimi> CariLimitAsimlari(const TCariBakiyeKarti& k)
{
    std::vector<TCariLimitAsimi> l;
    if (!k.bulundu || !k.LimitUyariAktif)
        return l;
    // A limit of 0 is no limit on that side; the other side still counts.
    if (k.MaxBakiye != 0 && k.HSBBorcBakiye() > k.MaxBakiye)
        l.push_back(TCariLimitAsimi::Borc);
    if (k.MinBakiye != 0 && k.HSBAlacakBakiye() > k.MinBakiye)
        l.push_back(TCariLimitAsimi::Alacak);
    return l;
}

QString CariLimitBasligi(TCariLimitAsimi a)
{
    return a == TCariLimitAsimi::Borc ? QStringLiteral("BORÇ BAKİYESİ LİMİTİ AŞIMI")
                                      : QStringLiteral("ALACAK BAKİYESİ LİMİTİ AŞIMI");
}

bool CariLimitDegistirebilir(const QString& ScrYetkiCari)
{
    return ScrYetkiCari != QLatin1String("SALTOKUNUR");
}

bool CariLimitKaydet(vn::db::Connection& c, const QString& onEk, int tur, int CariID, bool LimitUyariAktif,
                     double MaxBakiye, double MinBakiye, const QString& ScrYetkiCari, QString* hata)
{
    if (!CariLimitDegistirebilir(ScrYetkiCari)) {
        if (hata)
            *hata = QStringLiteral("Cari kartları değiştirme yetkiniz yok.");
        return false;
    }
    const QString sql = TFonkDB::MSSQLSorgu(
        QStringLiteral("Update ") + onEk +
            QStringLiteral("ChKart Set LimitUyariAktif=:LimitUyariAktif, MaxBakiye=:MaxBakiye, MinBakiye=:MinBakiye "
                           "Where CariID=:CariID"),
        tur);
    const bool ok = c.exec(sql, QVariantMap{{QStringLiteral("LimitUyariAktif"), LimitUyariAktif},
                                            {QStringLiteral("MaxBakiye"), MaxBakiye},
                                            {QStringLiteral("MinBakiye"), MinBakiye},
                                            {QStringLiteral("CariID"), CariID}});
    if (!ok && hata)
        *hata = c.lastError() + u'\n' + sql;
    return ok;
}
