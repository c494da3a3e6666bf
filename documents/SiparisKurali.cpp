/*
 * Derives an order's invoicing state from its lines and stores it with the header's sums.
 * SiparisGeriYaz drives the path: within one transaction it counts the live and the invoiced
 * lines, turns the counts into a state of 0, 1 or 2, and runs the two updates built from it. The
 * account card statement stands apart from that path and takes its column list from the
 * connection's table information.
 */
#include "documents/SiparisKurali.h"

#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "documents/BelgeKurali.h"
#include "platform/db/Connection.h"

#include <QSqlQuery>

using vn::db::Query;

QString SiparisIslemTuru(int islemKodu)
{
    return QString::fromUtf8(BelgeBaslikIslemesi(TBelgeTuru::Siparis, islemKodu).baslikIslemTuru);
}

int SiparisFaturaDurumu(int rcCount, int rcFaturalandi)
{
    // Equality is tested before anything else, so 0 of 0 gives 1, as 3 of 3 does; 1 of 3 gives 2
    // and 0 of 3 gives 0.
    if (rcCount == rcFaturalandi)
        return 1;
    return rcFaturalandi != 0 ? 2 : 0;
}

Query SiparisSatirSayimSorgusu(const QString& onEk, int siparisID)
{
    // Two scalar sub-selects without an outer From yield one row even for an order with no lines.
    // SiparisSatirSay reads them by position, so their order must stay RcCount, then
    // RcFaturalandi.
    const QString t = onEk + QStringLiteral("CariHareket");
    return {QStringLiteral("Select (Select Count(*) From ") + t +
                QStringLiteral(" Where FaturaID=:ID and Silindi=False) as RcCount, (Select Count(*) From ") + t +
                QStringLiteral(" Where FaturaID=:ID and Silindi=False and Faturalandi=True) as RcFaturalandi"),
            {{QStringLiteral("ID"), siparisID}}};
}

TDegerSonuc<TSiparisSayim> SiparisSatirSay(const TBaglam& b, int siparisID)
{
    if (!b.baglanti)
        return TSonuc::Veri(QStringLiteral("Veritabanı bağlantısı yok."), QString());
    const Query q = SiparisSatirSayimSorgusu(b.onEk, siparisID);
    // The converted text is kept because it is both run and reported: an error then shows the
    // statement the engine received.
    const QString sql = TFonkDB::MSSQLSorgu(q.sql, b.tur);
    QSqlQuery s = b.baglanti->query(sql, q.paramMap());
    if (!s.isActive())
        return TSonuc::Veri(b.baglanti->lastError(), sql);
    TSiparisSayim n;
    if (s.next()) {
        n.RcCount = s.value(0).toInt();
        n.RcFaturalandi = s.value(1).toInt();
    }
    // Releases the result set before SiparisGeriYaz goes on to its updates.
    s.finish();
    return n;
}

QList<Query> SiparisGeriYazimSorgulari(const QString& onEk, const TFaturaGeriYazim& v, int durum)
{
    if (v.CariHareketID == 0)
        return {};
    // The direction decides which side carries the net sum. With a NetTutar of 120, IslemKodu 0
    // gives Borc 120 and Alacak 0; another code gives Borc 0 and Alacak 120.
    const bool verilen = v.IslemKodu != 0;
    const QString tablo = onEk + QStringLiteral("CariHareket");
    // The line code is looked up with 0 for both directions, as order lines have one code. In the
    // header update Tutar and NetTutar share the parameter :Tutar, so both columns receive
    // v.NetTutar.
    return {BelgeSatirlaraYazSorgusu(onEk, v, BelgeBaslikIslemesi(TBelgeTuru::Siparis, 0).satirKodu),
            Query{QStringLiteral("Update ") + tablo +
                      QStringLiteral(" Set DepoID=:DepoID, FtLanmaDurumKodu=:Durum, Tutar=:Tutar, NetTutar=:Tutar, "
                                     "Borc=:Borc, Alacak=:Alacak, TutarKDVHaric=:TutarKDVHaric, "
                                     "TutarKDVDahil=:TutarKDVDahil, IskontoTutar=:IskontoTutar, KDVTutar=:KDVTutar "
                                     "Where Silindi=False and CariHareketID=:CariHareketID"),
                  {{QStringLiteral("DepoID"), v.DepoID},
                   {QStringLiteral("Durum"), durum},
                   {QStringLiteral("Tutar"), v.NetTutar},
                   {QStringLiteral("Borc"), verilen ? 0.0 : v.NetTutar},
                   {QStringLiteral("Alacak"), verilen ? v.NetTutar : 0.0},
                   {QStringLiteral("TutarKDVHaric"), v.TutarKDVHaric},
                   {QStringLiteral("TutarKDVDahil"), v.TutarKDVDahil},
                   {QStringLiteral("IskontoTutar"), v.IskontoTutar},
                   {QStringLiteral("KDVTutar"), v.KDVTutar},
                   {QStringLiteral("CariHareketID"), v.CariHareketID}}}};
}

TSonuc SiparisGeriYaz(const TBaglam& b, const TFaturaGeriYazim& v)
{
    // An order without an id counts as success and opens no transaction.
    if (v.CariHareketID == 0)
        return TSonuc::Basarili();
    return FaturaIslemi(b, [&]() -> TSonuc {
        // The lines are counted inside the transaction, with what it writes.
        const TDegerSonuc<TSiparisSayim> n = SiparisSatirSay(b, v.CariHareketID);
        // A failed count must end the work here: going on with counts of 0 and 0 would give state
        // 1 and mark the order as fully invoiced.
        if (!n)
            return n;
        const int durum = SiparisFaturaDurumu(n.deger.RcCount, n.deger.RcFaturalandi);
        return FaturaSorgulariCalistir(b, SiparisGeriYazimSorgulari(b.onEk, v, durum));
    });
}

vn::db::Query SiparisCariBilgiSorgusu(const TBaglam& b, int cariID)
{
    const QString tablo = b.onEk + QStringLiteral("ChKart");
    QStringList kolonlar;
    // The columns are named one by one because a "Select *" would bring Sifre along. The name is
    // compared without regard to case, so another spelling of the column is left out too.
    if (const vn::db::TableInfo* t = b.baglanti ? b.baglanti->tableInfo(tablo) : nullptr)
        for (const vn::db::ColumnInfo& c : t->columns)
            if (c.name.compare(QLatin1String("Sifre"), Qt::CaseInsensitive) != 0)
                kolonlar << c.name;
    // Without a connection or table information no names were collected; five fixed columns keep
    // the statement valid.
    if (kolonlar.isEmpty())
        kolonlar << QStringLiteral("CariID") << QStringLiteral("ChKoduTXT") << QStringLiteral("Unvan")
                 << QStringLiteral("Yetkili") << QStringLiteral("Tel1");
    vn::db::Query q{QStringLiteral("Select ") + kolonlar.join(QStringLiteral(", ")) + QStringLiteral(" From ") + tablo +
                        QStringLiteral(" Where CariID=:CariID"),
                    {}};
    q.bind(QStringLiteral("CariID"), cariID);
    return q;
}
