/*
 * Generates the SQL expressions for a stock card's balance: quantities, amounts, averages, profit
 * and limit status. BakiyeLehcesi writes each expression in the engine's dialect and
 * bakiyeKolonlari lists them once in a fixed order. The public methods wrap that list in three
 * ways: a sub-select per column tied to StokKart, a join on one grouped sub-select, or a direct
 * query for one card. Nothing is executed here. List order is shared knowledge, since the one-card
 * query and the name lists pick columns by index.
 */
#include "stock/StokBakiyeSQL.h"

#include "common/DBAyar.h"

#include <QMap>
#include <QStringList>

namespace {

// The two forms of the same expressions: IIF with 0.0 on the local engine,
// CASE with 0 on SQL Server and MySQL.
struct BakiyeLehcesi {
    bool iif;
    // The grouped form: every sum is a column of the grouped sub-select
    // BKY, collected here by its name.
    QMap<QString, QString>* toplamlar = nullptr;

    // The arguments are pasted in as they are, so calls can be nested, as limitDurumu does.
    QString eger(const QString& kosul, const QString& evet, const QString& hayir) const
    {
        return iif ? QStringLiteral("IIF(") + kosul + QStringLiteral(", ") + evet + QStringLiteral(", ") + hayir + u')'
                   : QStringLiteral("CASE WHEN ") + kosul + QStringLiteral(" THEN ") + evet + QStringLiteral(" ELSE ") +
                         hayir + QStringLiteral(" END");
    }
    QString sifir() const { return iif ? QStringLiteral("0.0") : QStringLiteral("0"); }
    // A sum that reads 0 over no rows.
    QString toplam(const QString& ifade) const
    {
        // The expression appears twice in the text. sum gives null over no rows, and a BKY column
        // is null for a card the join did not match; both become zero here.
        return eger(ifade + QStringLiteral(" IS NOT NULL"), ifade, sifir());
    }
    // sum(kolon) over the rows of one direction (-1: all rows).
    QString sum(const QString& kolon, int islemKodu = -1) const
    {
        // For KDVTutar and direction 1 on SQL Server this gives sum(CASE WHEN IslemKodu=1 THEN
        // KDVTutar ELSE 0 END).
        const QString ifade =
            islemKodu < 0 ? QStringLiteral("sum(") + kolon + u')'
                          : QStringLiteral("sum(") +
                                eger(QStringLiteral("IslemKodu=") + QString::number(islemKodu), kolon, QStringLiteral("0")) + u')';
        if (!toplamlar)
            return ifade;
        // The minus sign cannot stand in a plain column name, so GirenStokMik-CikanStokMik becomes
        // BKYGirenStokMik_CikanStokMik; KDVTutar with direction 1 becomes BKYKDVTutar_1.
        QString ad = QStringLiteral("BKY") + QString(kolon).replace(u'-', u'_');
        if (islemKodu >= 0)
            ad += u'_' + QString::number(islemKodu);
        // The method is const but writes through the pointer. A sum used by several columns lands
        // on the same key, so the sub-select computes it once; this holds because the name is
        // derived from everything that shapes the expression.
        toplamlar->insert(ad, ifade);
        return QStringLiteral("BKY.") + ad;
    }
    // Net amount of a direction: its amounts less its VAT, 0 unless above 0.
    QString netTutar(const QString& tutar, int islemKodu) const
    {
        // With amounts of 118 and VAT of 18 the result is 100. Over no rows the difference is
        // null, the comparison is not true and zero comes out, so no toplam is needed.
        const QString fark = u'(' + sum(tutar, islemKodu) + u'-' + sum(QStringLiteral("KDVTutar"), islemKodu) + u')';
        return eger(fark + QStringLiteral(">0"), fark, sifir());
    }
    // a / b, 0 unless both are above 0.
    QString ortalama(const QString& a, const QString& b) const
    {
        // The test on b also prevents a division by zero. An amount of 200 over a quantity of 4
        // gives 50; a quantity of 0 gives 0. A compound a must arrive in parentheses, or the
        // division would bind to its last term only.
        return eger(a + QStringLiteral(">0 and ") + b + QStringLiteral(">0"), a + u'/' + b, sifir());
    }
    QString ortAlisNet() const
    {
        return ortalama(u'(' + netFark(QStringLiteral("GirenStokTutar"), 1) + u')', sum(QStringLiteral("GirenStokMik")));
    }
    QString ortSatisNet() const
    {
        return ortalama(u'(' + netFark(QStringLiteral("CikanStokTutar"), 0) + u')', sum(QStringLiteral("CikanStokMik")));
    }
    QString netFark(const QString& tutar, int islemKodu) const
    {
        // Returned without parentheses; both averages add them before they divide.
        return sum(tutar, islemKodu) + u'-' + sum(QStringLiteral("KDVTutar"), islemKodu);
    }
    // Null over no rows: callers that need a number wrap it in toplam, while limitDurumu relies on
    // the null.
    QString kalan() const { return sum(QStringLiteral("GirenStokMik-CikanStokMik")); }
};

// The position in the list counts as much as the name: kSira and BakiyeHesaplaKolonlari address
// these entries by index, so a new column must not shift the old ones unless both are changed too.
struct BakiyeKolonu {
    QString ad;     // in the list fragment
    QString ifade;  // over the card's rows
};

// Columns 1..19 of the balance, by the names of the list fragment.
QList<BakiyeKolonu> bakiyeKolonlari(const BakiyeLehcesi& l)
{
    // Shared by the remaining quantity and the two remaining values. The profit column multiplies
    // the difference of the net averages by the quantity sold: 15 against 10 with 4 sold gives 20.
    const QString kalan = l.toplam(l.kalan());
    return {
        {QStringLiteral("HSB_KDVTutarSatis"), l.toplam(l.sum(QStringLiteral("KDVTutar"), 0))},
        {QStringLiteral("HSB_KDVTutarAlis"), l.toplam(l.sum(QStringLiteral("KDVTutar"), 1))},
        {QStringLiteral("HSB_IskSatisTutar"), l.toplam(l.sum(QStringLiteral("IskontoTutar"), 0))},
        {QStringLiteral("HSB_IskAlisTutar"), l.toplam(l.sum(QStringLiteral("IskontoTutar"), 1))},
        {QStringLiteral("HSB_KDVSizGirenStokTutar"), l.netTutar(QStringLiteral("GirenStokTutar"), 1)},
        {QStringLiteral("HSB_KDVSizCikanStokTutar"), l.netTutar(QStringLiteral("CikanStokTutar"), 0)},
        {QStringLiteral("HSB_SatisKari"), u'(' + l.ortSatisNet() + u'-' + l.ortAlisNet() + QStringLiteral(")*") +
                                               l.toplam(l.sum(QStringLiteral("CikanStokMik")))},
        {QStringLiteral("HSB_KalanStokSatisTutari"), l.ortSatisNet() + u'*' + kalan},
        {QStringLiteral("HSB_KalanStokAlisTutari"), l.ortAlisNet() + u'*' + kalan},
        {QStringLiteral("HSB_OrtBirimFiyatGirenKDVHaric"), l.ortAlisNet()},
        {QStringLiteral("HSB_OrtBirimFiyatCikanKDVHaric"), l.ortSatisNet()},
        {QStringLiteral("HSB_OrtBirimFiyatGirenKDVDahil"),
         l.ortalama(l.sum(QStringLiteral("GirenStokTutar")), l.sum(QStringLiteral("GirenStokMik")))},
        {QStringLiteral("HSB_OrtBirimFiyatCikanKDVDahil"),
         l.ortalama(l.sum(QStringLiteral("CikanStokTutar")), l.sum(QStringLiteral("CikanStokMik")))},
        {QStringLiteral("HSB_MikGirenStok"), l.toplam(l.sum(QStringLiteral("GirenStokMik")))},
        {QStringLiteral("HSB_MikCikanStok"), l.toplam(l.sum(QStringLiteral("CikanStokMik")))},
        {QStringLiteral("HSB_MikKalanStok"), kalan},
        {QStringLiteral("HSB_TutarGirenStok"), l.toplam(l.sum(QStringLiteral("GirenStokTutar")))},
        {QStringLiteral("HSB_TutarCikanStok"), l.toplam(l.sum(QStringLiteral("CikanStokTutar")))},
        {QStringLiteral("HSB_TutarKalanStok"), l.toplam(l.sum(QStringLiteral("GirenStokTutar-CikanStokTutar")))},
    };
}

// The limit status over the card's rows: a card without rows compares
// nothing true and stays "NORMAL". An upper limit of 0 is no upper limit
// (0 is the value of a limit never set, as for account limits).
QString limitDurumu(const BakiyeLehcesi& l, const QString& p)
{
    // These columns come from the outer query, so StokKart has to be in its From under its full,
    // unaliased name.
    const QString kart = p + QStringLiteral("StokKart.");
    const QString kalan = l.kalan();
    const QString aktif = kart + QStringLiteral("UyarMaxMinMikAktif=True and ");
    // The first match wins. With active limits of 100 and 10, a balance of 120 is high, 5 is low
    // and 50 is normal. The test below 0.1 ignores the active flag, so a balance of 0 without
    // active limits is reported as missing stock; with them it is already low.
    return l.eger(aktif + kart + QStringLiteral("UyarMaxStokMik>0 and ") + kalan + u'>' + kart +
                      QStringLiteral("UyarMaxStokMik"),
                  QStringLiteral("\"YÜKSEK STOK\""),
                  l.eger(aktif + kalan + u'<' + kart + QStringLiteral("UyarMinStokMik"), QStringLiteral("\"DÜŞÜK STOK\""),
                         l.eger(kalan + QStringLiteral("<0.1"), QStringLiteral("\"EKSİK STOK\""),
                                QStringLiteral("\"NORMAL\""))));
}

QString kartSatiri(const QString& p)
{
    // The trailing space lets callers append further conditions that start with "and".
    return QStringLiteral(" from ") + p + QStringLiteral("CariHareket where ") + p + QStringLiteral("CariHareket.StokID=") +
           p + QStringLiteral("StokKart.StokID ");
}

QString stokSatirlari(const QString& p)
{
    // Only these three movement codes count towards the list balance; StokKalanSQL and
    // BakiyeHesaplaSQL draw the line elsewhere, so their figures can differ from it.
    return kartSatiri(p) + QStringLiteral("and Silindi<>True and (HareketTurKodu=1 or HareketTurKodu=3 or HareketTurKodu=9) ");
}

QString altSecim(const QString& ifade, const QString& satirlar, const QString& ad)
{
    return QStringLiteral(" (select ") + ifade + satirlar + QStringLiteral(") as ") + ad;
}

// The quantity and amount columns the short fragment keeps on MySQL.
bool miniKolon(const QString& ad)
{
    // Only the start of the name counts: HSB_MikKalanStok is kept, while HSB_KalanStokSatisTutari
    // is not, although it holds an amount.
    return ad.startsWith(QLatin1String("HSB_Mik")) || ad.startsWith(QLatin1String("HSB_Tutar"));
}

// The names the one-card query gives columns 14..19.
const char* const kHesaplaAdlari[] = {"HSB_GirStokMik",   "HSB_CikStokMik",   "HSB_KalanStokMik",
                                      "HSB_GirStokTutar", "HSB_CikStokTutar", "HSB_KalanStokTutar"};

}  // namespace

QString TStokBakiyeSQL::StokBakiyeSQL(int tur, const QString& p)
{
    // No map is given, so the sums stay inside each sub-select.
    const BakiyeLehcesi l{tur == VT_ACCESS};
    const QString satirlar = stokSatirlari(p);
    QStringList kolonlar;
    for (const BakiyeKolonu& k : bakiyeKolonlari(l))
        kolonlar << altSecim(k.ifade, satirlar, k.ad);
    kolonlar << altSecim(limitDurumu(l, p), satirlar, QStringLiteral("TTLimitDurumTXT"));
    return kolonlar.join(u',');
}

QString TStokBakiyeSQL::StokBakiyeMiniSQL(int tur, const QString& p)
{
    // The short form exists only for MySQL; any other engine gets the full column list.
    if (tur != VT_MYSQL)
        return StokBakiyeSQL(tur, p);
    const BakiyeLehcesi l{false};
    const QString satirlar = stokSatirlari(p);
    QStringList kolonlar;
    for (const BakiyeKolonu& k : bakiyeKolonlari(l))
        if (miniKolon(k.ad))
            kolonlar << altSecim(k.ifade, satirlar, k.ad);
    // Added outside the filter, so the short form also carries the limit status.
    kolonlar << altSecim(limitDurumu(l, p), satirlar, QStringLiteral("TTLimitDurumTXT"));
    return kolonlar.join(u',');
}

QString TStokBakiyeSQL::SiparisBakiyeSQL(int tur, const QString& p)
{
    const BakiyeLehcesi l{tur == VT_ACCESS};
    // Rows already marked Faturalandi are left out, so each quantity falls once its row gets that
    // mark.
    const QString satirlar = kartSatiri(p) + QStringLiteral("and Silindi<>True and (HareketTurKodu=201) and Faturalandi<>True ");
    return altSecim(l.toplam(l.sum(QStringLiteral("GirenStokMik"))), satirlar, QStringLiteral("TTSiparisGirenMik")) +
           u',' + altSecim(l.toplam(l.sum(QStringLiteral("CikanStokMik"))), satirlar, QStringLiteral("TTSiparisCikanMik"));
}

QString TStokBakiyeSQL::StokKalanSQL(int tur, const QString& p)
{
    const BakiyeLehcesi l{tur == VT_ACCESS};
    // Has no alias, so the caller can use it as a plain value or name it. Every movement code
    // below 100 counts here.
    return QStringLiteral("(select ") + l.toplam(l.kalan()) + kartSatiri(p) +
           QStringLiteral("and Silindi<>True and HareketTurKodu<100 ) ");
}

TStokBakiyeToplu TStokBakiyeSQL::StokBakiyeTopluSQL(int tur, const QString& p, const QString& hareketKosulu, bool mini)
{
    // Must outlive the dialect object, which holds its address. Building the columns fills it as a
    // side effect, so the sub-select can be written only after the last column, the limit status
    // included.
    QMap<QString, QString> toplamlar;
    const BakiyeLehcesi l{tur == VT_ACCESS, &toplamlar};
    QStringList kolonlar;
    for (const BakiyeKolonu& k : bakiyeKolonlari(l))
        if (!mini || tur != VT_MYSQL || miniKolon(k.ad))
            kolonlar << u' ' + k.ifade + QStringLiteral(" as ") + k.ad;
    kolonlar << u' ' + limitDurumu(l, p) + QStringLiteral(" as TTLimitDurumTXT");
    QStringList secim{QStringLiteral("StokID as BKYStokID")};
    // Adds one column for each sum the chosen columns really used, so the short form also gets a
    // smaller sub-select.
    for (auto it = toplamlar.cbegin(); it != toplamlar.cend(); ++it)
        secim << it.value() + QStringLiteral(" as ") + it.key();
    // The left join keeps cards without movements; their null sums turn into zeros and the status
    // NORMAL. The extra condition is appended directly after a bracket inside the grouped select,
    // so it must be empty or begin with " and", and it narrows the rows before they are summed.
    return {kolonlar.join(u','),
            QStringLiteral(" LEFT JOIN (select ") + secim.join(QStringLiteral(", ")) + QStringLiteral(" from ") + p +
                QStringLiteral("CariHareket where Silindi<>True and (HareketTurKodu=1 or HareketTurKodu=3 or HareketTurKodu=9)") +
                hareketKosulu + QStringLiteral(" group by StokID) BKY ON BKY.BKYStokID=") + p +
                QStringLiteral("StokKart.StokID ")};
}

QString TStokBakiyeSQL::KartIDSutunu(const QString& p)
{
    // The leading comma means it can only follow another column.
    return QStringLiteral(",") + p + QStringLiteral("StokKart.StokID");
}

vn::db::Query TStokBakiyeSQL::BakiyeHesaplaSQL(int tur, const QString& p, int stokID)
{
    const BakiyeLehcesi l{tur == VT_ACCESS};
    const QList<BakiyeKolonu> k = bakiyeKolonlari(l);
    // Columns 1..4, then profit and remaining values, the net amounts, the averages, the sums.
    static const int kSira[] = {0, 1, 2, 3, 6, 7, 8, 4, 5, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    QStringList kolonlar;
    for (int i : kSira) {
        // Indexes 13 to 18 map to names 0 to 5: column 13, HSB_MikGirenStok in the list, is called
        // HSB_GirStokMik here.
        const QString ad = i >= 13 ? QLatin1String(kHesaplaAdlari[i - 13]) : k[i].ad;
        kolonlar << u' ' + k[i].ifade + QStringLiteral(" as ") + ad;
    }
    vn::db::Query q;
    // Without a group by, the query returns exactly one row even for a card with no movements.
    // StokKart is not in the From, so the limit status cannot be added here.
    q.sql = QStringLiteral("Select") + kolonlar.join(u',') + QStringLiteral(" From ") + p +
            QStringLiteral("CariHareket Where StokID=:StokID and HareketTurKodu<100 and HareketTurKodu<>2 and Silindi<>True");
    q.bind(QStringLiteral("StokID"), stokID);
    return q;
}

QStringList TStokBakiyeSQL::StokBakiyeKolonlari()
{
    // The dialect does not matter here, as only the names are taken.
    QStringList l;
    for (const BakiyeKolonu& k : bakiyeKolonlari(BakiyeLehcesi{true}))
        l << k.ad;
    return l << QStringLiteral("TTLimitDurumTXT");
}

QStringList TStokBakiyeSQL::BakiyeHesaplaKolonlari()
{
    const QStringList adlar = StokBakiyeKolonlari();
    // Repeats the order of kSira by hand; the two must change together, or names and values of the
    // one-card query drift apart.
    QStringList l{adlar[0], adlar[1], adlar[2], adlar[3], adlar[6], adlar[7], adlar[8],
                  adlar[4], adlar[5], adlar[9], adlar[10], adlar[11], adlar[12]};
    for (const char* ad : kHesaplaAdlari)
        l << QLatin1String(ad);
    return l;
}

bool TStokBakiyeSQL::LimitDisinda(const QString& limitDurumu)
{
    // The texts have no quotes here, unlike in limitDurumu, because this compares a value read
    // from a result. "EKSİK STOK" does not count as outside the limits.
    return limitDurumu == QStringLiteral("YÜKSEK STOK") || limitDurumu == QStringLiteral("DÜŞÜK STOK");
}
