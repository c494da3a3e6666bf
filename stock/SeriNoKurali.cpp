#include "stock/SeriNoKurali.h"

#include "core/FonkDB.h"
#include "core/Globals.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>

using vn::db::Query;

namespace {

QString snSql(const Query& q)
{
    return TFonkDB::MSSQLSorgu(q.sql, Oturum().VeriTabaniTuru);
}

// First column of every row; *tamam false on a failed query.
QStringList snSutun(vn::db::Connection& c, const Query& q, bool* tamam = nullptr)
{
    QStringList l;
    QSqlQuery s = c.query(snSql(q), q.paramMap());
    if (tamam)
        *tamam = s.isActive();
    while (s.next())
        l << s.value(0).toString();
    return l;
}

}  // namespace

QList<Query> TSeriNoSQL::StoktakiSQL(const QString& onEk, int stokID)
{
    const QString ch = onEk + QStringLiteral("CariHareket");
    const QString sn = onEk + QStringLiteral("StokSeriNoHareket");
    // Sold on a live movement row or as a serial row.
    const QString satilan =
        QStringLiteral(" and SeriNoTXT not in (Select SeriNoTXT from ") + ch +
        QStringLiteral(" Where Silindi=False and StokID=:StokID and IslemKodu=0 and SeriNoTXT is not null and "
                       "SeriNoTXT<>'')") +
        QStringLiteral(" and SeriNoTXT not in (Select SeriNoTXT from ") + sn +
        QStringLiteral(" Where StokID=:StokID and IslemKodu=0 and SeriNoTXT is not null)");
    Query hareket{QStringLiteral("Select SeriNoTXT from ") + ch +
                      QStringLiteral(" Where Silindi=False and StokID=:StokID and SeriNoTXT is not null and "
                                     "SeriNoTXT<>'' and IslemKodu=1") +
                      satilan + QStringLiteral(" Order by CariHareketID"),
                  {}};
    Query seri{QStringLiteral("Select SeriNoTXT from ") + sn +
                   QStringLiteral(" Where StokID=:StokID and IslemKodu=1") + satilan +
                   QStringLiteral(" Order by SeriNoID"),
               {}};
    hareket.bind(QStringLiteral("StokID"), stokID);
    seri.bind(QStringLiteral("StokID"), stokID);
    return {hareket, seri};
}

Query TSeriNoSQL::SatilanListeSQL(int tur, const QString& onEk, const QString& aranan)
{
    const QString kosul = QStringLiteral(" SeriNoTXT from ") + onEk +
                          QStringLiteral("StokSeriNoHareket Where SeriNoID>0 and IslemKodu=0 and SeriNoTXT is not "
                                         "null and SeriNoTXT<>'' and SeriNoTXT like :Ara Order by SeriNoID");
    Query q{tur == VT_MYSQL ? QStringLiteral("Select") + kosul + QStringLiteral(" LIMIT 15")
                            : QStringLiteral("Select Top 15") + kosul,
            {}};
    return q.bind(QStringLiteral("Ara"), QStringLiteral("%") + aranan + QStringLiteral("%"));
}

Query TSeriNoSQL::VarMiSQL(const QString& onEk, const QString& seriNo, int stokID, int islemKodu)
{
    Query q{QStringLiteral("Select Count(*) from ") + onEk +
                QStringLiteral("StokSeriNoHareket Where SeriNoTXT=:SeriNo and IslemKodu=:IslemKodu and StokID=:StokID"),
            {}};
    return q.bind(QStringLiteral("SeriNo"), seriNo)
        .bind(QStringLiteral("IslemKodu"), islemKodu)
        .bind(QStringLiteral("StokID"), stokID);
}

Query TSeriNoSQL::SatisHareketiSQL(const QString& onEk, const QString& seriNo)
{
    Query q{QStringLiteral("Select H.CariID, H.StokID from ") + onEk + QStringLiteral("StokSeriNoHareket S inner join ") +
                onEk +
                QStringLiteral("CariHareket H on H.CariHareketID=S.CariHareketID Where S.SeriNoTXT=:SeriNo and "
                               "S.IslemKodu=0 and S.SeriNoID>0 Order by S.SeriNoID"),
            {}};
    return q.bind(QStringLiteral("SeriNo"), seriNo);
}

Query TSeriNoSQL::SatirSeriNolariSQL(const QString& onEk, int cariHareketID)
{
    Query q{QStringLiteral("Select * from ") + onEk +
                QStringLiteral("StokSeriNoHareket Where CariHareketID=:CariHareketID Order by SeriNoID"),
            {}};
    return q.bind(QStringLiteral("CariHareketID"), cariHareketID);
}

Query TSeriNoSQL::SilinmisHareketSQL(const QString& onEk)
{
    return {QStringLiteral("Delete from ") + onEk + QStringLiteral("StokSeriNoHareket Where CariHareketID>0 and "
                                                                   "CariHareketID in (Select CariHareketID from ") +
                onEk + QStringLiteral("CariHareket Where Silindi=True)"),
            {}};
}

QStringList StoktakiSeriNolar(vn::db::Connection& c, int stokID)
{
    QStringList l;
    for (const Query& q : TSeriNoSQL::StoktakiSQL(Oturum().TabloOnEki, stokID))
        l << snSutun(c, q);
    return l;
}

QStringList SatilanSeriNolar(vn::db::Connection& c, const QString& aranan)
{
    return snSutun(c, TSeriNoSQL::SatilanListeSQL(Oturum().VeriTabaniTuru, Oturum().TabloOnEki, aranan));
}

QString SeriNoEklenebilir(vn::db::Connection& c, const TSeriNoSatir& satir, int mevcut, const QString& seriNo)
{
    if (mevcut >= satir.Miktar)
        return kSeriNoFazlaMesaji;
    const QString onEk = Oturum().TabloOnEki;
    const auto sayi = [&](int islemKodu) {
        bool tamam = false;
        const QStringList l = snSutun(c, TSeriNoSQL::VarMiSQL(onEk, seriNo, satir.StokID, islemKodu), &tamam);
        return tamam && !l.isEmpty() ? l.first().toInt() : -1;
    };
    const QString hata = QStringLiteral("Seri numarası denetlenemedi: ");
    if (satir.IslemKodu == 1) {
        const int n = sayi(1);
        if (n < 0)
            return hata + c.lastError();
        if (n > 0)
            return QStringLiteral("Seri Numarası zaten alış yapılmış..");
    } else if (satir.IslemKodu == 0) {
        const int alis = sayi(1);
        if (alis < 0)
            return hata + c.lastError();
        if (alis == 0)
            return QStringLiteral("Alışı yapılan böyle bir seri no yok. Alış işlemi yapılmayan ürün seri numarası "
                                  "çıkışı yapılamaz.");
        const int satis = sayi(0);
        if (satis < 0)
            return hata + c.lastError();
        if (satis > 0)
            return QStringLiteral("Bu seri numaralı ürün satış zaten yapılmış.");
    }
    return {};
}

int SeriNoSatisKimlik(vn::db::Connection& c, const QString& seriNo, bool stokKimlik)
{
    const Query q = TSeriNoSQL::SatisHareketiSQL(Oturum().TabloOnEki, seriNo);
    QSqlQuery s = c.query(snSql(q), q.paramMap());
    return s.next() ? s.value(stokKimlik ? 1 : 0).toInt() : 0;
}

bool SilinmisHareketSeriNolariniSil(vn::db::Connection& c)
{
    const Query q = TSeriNoSQL::SilinmisHareketSQL(Oturum().TabloOnEki);
    return c.exec(snSql(q), q.paramMap());
}
