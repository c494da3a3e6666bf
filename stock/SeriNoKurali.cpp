#include "stock/SeriNoKurali.h"

#include "core/Baglam.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>

using vn::db::Query;

namespace {

// Runs the statement on the context into s, or tells the failed statement.
TSonuc snCalistir(const TBaglam& b, const Query& q, QSqlQuery& s)
{
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), q.sql);
    const QString sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
    s = b.db().query(sql, q.paramMap());
    if (!s.isActive())
        return TSonuc::Veri(b.db().lastError(), sql);
    return TSonuc::Basarili();
}

// First column of every row, or the failed statement.
TDegerSonuc<QStringList> snSutun(const TBaglam& b, const Query& q)
{
    QSqlQuery s;
    if (TSonuc r = snCalistir(b, q, s); !r)
        return r;
    QStringList l;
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

Query TSeriNoSQL::HareketSQL(int tur, const QString& onEk, int cariHareketID)
{
    const QString ch = onEk + QStringLiteral("CariHareket");
    Query q{QStringLiteral("Select (Select DepoAdi From ") + onEk + QStringLiteral("DepoTanim Where DepoID=") + ch +
                QStringLiteral(".DepoID) as HSB_DepoAdi, (Select StokAdi From ") + onEk +
                QStringLiteral("StokKart Where StokID=") + ch + QStringLiteral(".StokID) as HSB_StokAdi, ") +
                FnkSQLIslemTuruTT(onEk, tur) + QStringLiteral(" * From ") + ch +
                QStringLiteral("  Where CariHareketID=:CariHareketID"),
            {}};
    return q.bind(QStringLiteral("CariHareketID"), cariHareketID);
}

Query TSeriNoSQL::KartSQL(const QString& onEk, bool stokKarti, int id)
{
    Query q{stokKarti ? QStringLiteral("Select Top 1 * from ") + onEk + QStringLiteral("StokKart Where StokID=:ID")
                      : QStringLiteral("Select Top 1 * from ") + onEk + QStringLiteral("ChKart Where CariID=:ID"),
            {}};
    return q.bind(QStringLiteral("ID"), id);
}

TDegerSonuc<QStringList> StoktakiSeriNolar(const TBaglam& b, int stokID)
{
    QStringList l;
    for (const Query& q : TSeriNoSQL::StoktakiSQL(b.onEk, stokID)) {
        const TDegerSonuc<QStringList> s = snSutun(b, q);
        if (!s)
            return s;
        l << s.deger;
    }
    return l;
}

TDegerSonuc<QStringList> SatilanSeriNolar(const TBaglam& b, const QString& aranan)
{
    return snSutun(b, TSeriNoSQL::SatilanListeSQL(b.tur, b.onEk, aranan));
}

TSonuc SeriNoEklenebilir(const TBaglam& b, const TSeriNoSatir& satir, int mevcut, const QString& seriNo)
{
    if (mevcut >= satir.Miktar)
        return TSonuc::Reddet(kSeriNoFazlaMesaji);
    const auto sayi = [&](int islemKodu, QString* hata) {
        const TDegerSonuc<QStringList> s = snSutun(b, TSeriNoSQL::VarMiSQL(b.onEk, seriNo, satir.StokID, islemKodu));
        if (!s || s.deger.isEmpty()) {
            *hata = QStringLiteral("Seri numarası denetlenemedi: ") + s.mesaj;
            return -1;
        }
        return s.deger.first().toInt();
    };
    QString hata;
    if (satir.IslemKodu == 1) {
        const int n = sayi(1, &hata);
        if (n < 0)
            return TSonuc::Reddet(hata);
        if (n > 0)
            return TSonuc::Reddet(QStringLiteral("Seri Numarası zaten alış yapılmış.."));
    } else if (satir.IslemKodu == 0) {
        const int alis = sayi(1, &hata);
        if (alis < 0)
            return TSonuc::Reddet(hata);
        if (alis == 0)
            return TSonuc::Reddet(QStringLiteral("Alışı yapılan böyle bir seri no yok. Alış işlemi yapılmayan ürün "
                                                 "seri numarası çıkışı yapılamaz."));
        const int satis = sayi(0, &hata);
        if (satis < 0)
            return TSonuc::Reddet(hata);
        if (satis > 0)
            return TSonuc::Reddet(QStringLiteral("Bu seri numaralı ürün satış zaten yapılmış."));
    }
    return TSonuc::Basarili();
}

TDegerSonuc<int> SeriNoSatisKimlik(const TBaglam& b, const QString& seriNo, bool stokKimlik)
{
    QSqlQuery s;
    if (TSonuc r = snCalistir(b, TSeriNoSQL::SatisHareketiSQL(b.onEk, seriNo), s); !r)
        return r;
    return s.next() ? s.value(stokKimlik ? 1 : 0).toInt() : 0;
}

TSonuc SilinmisHareketSeriNolariniSil(const TBaglam& b)
{
    const Query q = TSeriNoSQL::SilinmisHareketSQL(b.onEk);
    return TFonkDB::Calistir(b, q.sql, q.paramMap());
}
