#include "core/CariSQL.h"

#include "core/FonkDB.h"
#include "core/Globals.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <iterator>

namespace {

// The movement kinds, in the order the CASE text tests them. perakende: the
// condition ends with the retail flag of the row's account (0 False, 1
// True), -1 none. access: the Access condition where it differs.
struct IslemTuru {
    int no;
    const char* kosul;
    const char* access;
    int perakende;
    const char* cikis;  // IslemKodu 0
    const char* giris;  // any other IslemKodu
};

constexpr IslemTuru kIslemTurleri[] = {
    {1, "HareketTurKodu=0 and OdemeKodu=0", nullptr, -1, "BORÇ", "ALACAK"},
    {2, "HareketTurKodu=0 and OdemeKodu=1", nullptr, -1, "NAKİT-ÇIKIŞ", "NAKİT-GİRİŞ"},
    {3, "HareketTurKodu=0 and OdemeKodu=2", nullptr, -1, "BANKA-ÇIKIŞ", "BANKA-TAHSİL"},
    {4, "HareketTurKodu=1 and OdemeKodu=0 and HareketTurAdi=\"TRANSFER\"", nullptr, -1, "TRANSFER(Ç)", "TRANSFER(G)"},
    {5, "HareketTurKodu=1 and OdemeKodu=0", nullptr, -1, "MAL-SATIŞ", "MAL-ALIŞ"},
    {6, "HareketTurKodu=2 and OdemeKodu=0 and ", nullptr, 0, "SATIŞ-FATURASI", "ALIŞ-FATURASI"},
    {7, "HareketTurKodu=2 and ", nullptr, 1, "PERAKENDE SATIŞ", "P.SATIŞ İADE"},
    {8, "(HareketTurKodu=3 and IrsBaslikID=0) or (HareketTurKodu=3 and IrsBaslikID>0 and Faturalandi=1)",
     "(HareketTurKodu=3 and IrsBaslikID=0) or (HareketTurKodu=3 and IrsBaslikID>0 and Faturalandi=True)", -1,
     "SATIŞ-FATURASI(k)", "ALIŞ-FATURASI(k)"},
    {9, "(HareketTurKodu=3 and IrsBaslikID>0 and Faturalandi=0)",
     "(HareketTurKodu=3 and IrsBaslikID>0 and Faturalandi=False)", -1, "GİDEN-İRSALİYE(k)", "GELEN-İRSALİYE(k)"},
    {10, "HareketTurKodu=4", nullptr, -1, "BORÇ-SENETLERİ", "ALACAK-SENETLERİ"},
    {11, "HareketTurKodu=5", nullptr, -1, "VERİLEN-ÇEKLER", "ALINAN-ÇEKLER"},
    {12, "HareketTurKodu=200 and TeklifDurumu<>1", "(HareketTurKodu=200 and TeklifDurumu<>True)", -1,
     "ALINAN-SİPARİŞLER", "VERİLEN-SİPARİŞLER"},
    {13, "HareketTurKodu=201 AND TeklifDurumu<>1", "(HareketTurKodu=201 AND TeklifDurumu<>True)", -1,
     "ALINAN-SİPARİŞ(k)", "VERİLEN-SİPARİŞ(k)"},
    {14, "HareketTurKodu=200 and TeklifDurumu=1", "(HareketTurKodu=200 and TeklifDurumu=True)", -1, "VERİLEN-TEKLİF",
     "ALINAN-TEKLİF"},
    {15, "HareketTurKodu=201 AND TeklifDurumu=1", "HareketTurKodu=201 AND TeklifDurumu=True", -1, "VERİLEN-TEKLİF(k)",
     "ALINAN-TEKLİF(k)"},
    {16, "HareketTurKodu=50", nullptr, -1, "ÖDEME/AVANS", "MAAŞ/PRİM"},
    {17, "HareketTurKodu=9", nullptr, -1, "ÜRETİM-ÇIKIŞI", "ÜRETİM-GİRİŞİ"},
    {18, "HareketTurKodu=300", nullptr, -1, "GİDEN-İRSALİYE", "GELEN-İRSALİYE"},
};

// The Access text tests the cases in two stages; the first one answers
// "XXX" when none of its cases matched.
constexpr int kAccessIlkAsama[] = {1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 13, 14, 5};
constexpr int kAccessIkinciAsama[] = {15, 16, 17, 18, 7};

struct OdemeTuru {
    const char* kosul;
    const char* metin;
};

// (IslemKodu, OdemeKodu) pairs; "=01" is how the last one was always written.
constexpr OdemeTuru kOdemeTurleri[] = {
    {"IslemKodu=0 and OdemeKodu=0", "BORÇ-ODENMEDİ"},   {"IslemKodu=0 and OdemeKodu=1", "KASADAN ÖDENDİ"},
    {"IslemKodu=0 and OdemeKodu=2", "BANKADAN ÖDENDİ"}, {"IslemKodu=1 and OdemeKodu=0", "TAHSİL EDİLMEDİ"},
    {"IslemKodu=1 and OdemeKodu=1", "KASA TAHSİLATI"},  {"IslemKodu=01 and OdemeKodu=2", "BANKA TAHSİLATI"},
};

struct BakiyeKolonu {
    const char* ad;
    const char* kapanis;  // what follows the condition
    const char* ifade;    // SQL Server and MySQL
    const char* access;   // relies on the Access rewrite of "0 END" into "0.0)"
};

constexpr BakiyeKolonu kBakiyeKolonlari[] = {
    {"TTBorc", " ) as TTBorc, ", "CASE WHEN sum(Borc) IS NOT NULL THEN sum(Borc) ELSE 0 END",
     "IIF( sum(Borc) IS NOT NULL , sum(Borc) , 0.0 )"},
    {"TTAlacak", ") as TTAlacak, ", "CASE WHEN sum(Alacak) IS NOT NULL THEN sum(Alacak) ELSE 0 END",
     "IIF( sum(Alacak) IS NOT NULL , sum(Alacak) , 0.0 )"},
    {"TTBakiye", ") as TTBakiye,", "CASE WHEN sum(Borc-Alacak) IS NOT NULL THEN sum(Borc-Alacak) ELSE 0 END",
     "IIF( sum(Borc-Alacak) IS NOT NULL , sum(Borc-Alacak) , 0.0)"},
    // The state and its two amounts to the cent ($B, $A: the balance either
    // way rounded), so that a settled account left with -1e-13 reads "-" and 0.
    {"TBorcBakiyesi", ") as TBorcBakiyesi,", "CASE WHEN $B>0 THEN $B ELSE 0 END",
     "IIF( $B>0 , $B , 0 END"},
    {"TAlacakBakiyesi", ") as TAlacakBakiyesi,", "CASE WHEN $A>0 THEN $A ELSE 0 END",
     "IIF( $A>0 , $A , 0 END"},
    {"TBakiyeDurumTXT", ") as TBakiyeDurumTXT",
     "CASE WHEN $B>0 THEN \"BORÇLU\" WHEN $B<0 THEN \"ALACAKLI\" ELSE \"-\" END",
     "IIF( $B>0 , \"BORÇLU\" , IIF( $B<0 , \"ALACAKLI\" , \"-\" ))"},
};

QString u8(const char* s)
{
    return QString::fromUtf8(s);
}

// The column text with $B and $A, the balance either way to the cent.
QString kuruslu(const char* metin, int tur)
{
    return u8(metin)
        .replace(QStringLiteral("$B"), ekSQLKurus(QStringLiteral("sum(Borc-Alacak)"), tur))
        .replace(QStringLiteral("$A"), ekSQLKurus(QStringLiteral("sum(Alacak-Borc)"), tur));
}

QString tirnakli(const char* s)
{
    return u'"' + u8(s) + u'"';
}

const IslemTuru& islemTuru(int no)
{
    return kIslemTurleri[no - 1];
}

// The row's own movement read again by its id: the sub-select every kind
// and payment text is computed in.
QString hareketSatiri(const QString& p)
{
    return QStringLiteral("from ") + p + QStringLiteral("CariHareket TBLHareket where ") + p +
           QStringLiteral("CariHareket.CariHareketID=TBLHareket.CariHareketID ");
}

// The retail flag of the row's account, read by a sub-select per row.
QString perakendeAlani(const QString& p)
{
    return QStringLiteral("(select PerakendeCari from ") + p + QStringLiteral("ChKart where ") + p +
           QStringLiteral("ChKart.CariID =") + p + QStringLiteral("CariHareket.CariID)");
}

// The retail flag (an expression) compared with False or True.
QString perakendeKosulu(const QString& perakende, int deger)
{
    return perakende + u'=' + (deger ? QStringLiteral("True ") : QStringLiteral("False "));
}

// SQL Server: the CASE inside a sub-select that reads the row again by its id.
QString kendiSatirinda(const QString& durum, const QString& p, const QString& ad)
{
    return QStringLiteral(" (select") + durum + hareketSatiri(p) + QStringLiteral(" ) as ") + ad + QStringLiteral(", ");
}

// MySQL: the same CASE on the outer row itself, which is the row the
// sub-select would read again; a sub-select per row made a list of 100,000
// movements take seconds on MariaDB.
QString dogrudan(const QString& durum, const QString& ad)
{
    return durum + QStringLiteral("as ") + ad + QStringLiteral(", ");
}

QString turKosulu(const IslemTuru& t, const QString& perakende, bool access)
{
    QString k = u8(access && t.access ? t.access : t.kosul);
    if (t.perakende >= 0)
        k += perakendeKosulu(perakende, t.perakende);
    return k;
}

// IIF(c1, a1, IIF(c2, a2, ... son)).
QString accessZinciri(const int* nolar, int n, const QString& perakende, const QString& son)
{
    QString metin;
    for (int i = 0; i < n; ++i) {
        const IslemTuru& t = islemTuru(nolar[i]);
        metin += QStringLiteral("IIF(") + turKosulu(t, perakende, true) + QStringLiteral(", IIF(IslemKodu=0,") + tirnakli(t.cikis) +
                 u',' + tirnakli(t.giris) + QStringLiteral("), ");
    }
    metin += son + QString(n, u')');
    return metin;
}

QString bakiyeKosulu(const QString& p)
{
    return QStringLiteral("where ") + p + QStringLiteral("CariHareket.CariID=") + p +
           QStringLiteral("ChKart.CariID and Silindi<>True and HareketTurKodu<>3 and (HareketTurKodu < 100)");
}

// The staff balance counts the salary movements only: accruals are
// credits, payments and advances debits.
QString personelBakiyeKosulu(const QString& p)
{
    return QStringLiteral("where ") + p + QStringLiteral("CariHareket.CariID=") + p +
           QStringLiteral("ChKart.CariID and Silindi=False and HareketTurKodu=50 ");
}

QString bakiyeKolonlari(const QString& p, int tur, const QString& kosul)
{
    QString metin;
    for (const BakiyeKolonu& k : kBakiyeKolonlari)
        metin += QStringLiteral(" (select ") + kuruslu(tur == VT_ACCESS ? k.access : k.ifade, tur) + QStringLiteral(" from ") + p +
                 QStringLiteral("CariHareket ") + kosul + QLatin1String(k.kapanis);
    return metin;
}

}  // namespace

QString FnkSQLIslemTuruTT(const QString& p, int tur)
{
    return FnkSQLIslemTuruTT(p, tur, perakendeAlani(p));
}

QString FnkSQLIslemTuruTT(const QString& p, int tur, const QString& perakende)
{
    if (tur == VT_ACCESS) {
        // The first stage on the outer row: a sub-select reading the row again
        // cost two lookups of the wide row per listed movement.
        const QString ilk = QStringLiteral(" (") +
                            accessZinciri(kAccessIlkAsama, int(std::size(kAccessIlkAsama)), perakende, QStringLiteral("\"XXX\"")) +
                            QStringLiteral(") ");
        return QStringLiteral("IIF( ") + ilk + QStringLiteral("<>\"XXX\", ") + ilk + QStringLiteral(", ") +
               accessZinciri(kAccessIkinciAsama, int(std::size(kAccessIkinciAsama)), perakende, QStringLiteral("\"-\"")) +
               QStringLiteral(") as TTIslemTuruTXT,");
    }
    QString metin = QStringLiteral(" CASE");
    for (const IslemTuru& t : kIslemTurleri)
        metin += QStringLiteral(" WHEN ") + turKosulu(t, perakende, false) + QStringLiteral(" THEN CASE WHEN IslemKodu=0 THEN ") +
                 tirnakli(t.cikis) + QStringLiteral(" ELSE ") + tirnakli(t.giris) + QStringLiteral(" END");
    metin += QStringLiteral(" ELSE \"--------\" END ");
    return tur == VT_MSSQL ? kendiSatirinda(metin, p, QStringLiteral("TTIslemTuruTXT")) : dogrudan(metin, QStringLiteral("TTIslemTuruTXT"));
}

THareketAdlari ekSQLHareketAdlari(const QString& p, int adlar, int tur)
{
    struct Ad {
        int bayrak;
        const char* takma;
        const char* tablo;
        const char* anahtar;
        const char* kolonlar;  // the joined columns, renamed
        const char* kaynak;    // the name's column in its table
        const char* ad;        // the list's column
    };
    static const Ad kAdlar[] = {
        {HAUnvan, "UNV", "ChKart", "CariID", "Unvan as UNVUnvan, PerakendeCari as UNVPerakende", "Unvan", "HSB_Unvan"},
        {HAKasaBanka, "KBN", "KasaBankaTanim", "KasaBankaID", "KasaBankaAdi as KBNKasaBankaAdi", "KasaBankaAdi",
         "HSB_KasaBankaAdi"},
        {HAStok, "STK", "StokKart", "StokID", "StokAdi as STKStokAdi", "StokAdi", "HSB_StokAdi"},
    };
    THareketAdlari a;
    for (const Ad& d : kAdlar) {
        if (!(adlar & d.bayrak))
            continue;
        const QString takma = QLatin1String(d.takma);
        const QString anahtar = QLatin1String(d.anahtar);
        // Cards are numbered from 1: a row without one (0) skips the look-up,
        // most rows of a list for the box and the stock card.
        const QString kolon = p + QStringLiteral("CariHareket.") + anahtar;
        // The local engine seeks the joined table for every row, guard or
        // not; a sub-select behind the guard reads it only for rows with a
        // card. The account keeps its join: its name and flag are two
        // columns of one look-up, and every listed row has an account.
        if (tur == VT_ACCESS && !(d.bayrak & HAUnvan)) {
            a.kolonlar += QStringLiteral("IIF(") + kolon + QStringLiteral(">0, (select ") + QLatin1String(d.kaynak) +
                          QStringLiteral(" from ") + p + QLatin1String(d.tablo) + u' ' + takma + QStringLiteral(" where ") +
                          takma + u'.' + anahtar + u'=' + kolon + QStringLiteral("), NULL) as ") + QLatin1String(d.ad) +
                          QStringLiteral(", ");
            continue;
        }
        a.kolonlar += takma + u'.' + takma + QLatin1String(d.kaynak) + QStringLiteral(" as ") + QLatin1String(d.ad) +
                      QStringLiteral(", ");
        a.birlesim += QStringLiteral(" LEFT JOIN (select ") + anahtar + QStringLiteral(" as ") + takma + anahtar +
                      QStringLiteral(", ") + QLatin1String(d.kolonlar) + QStringLiteral(" from ") + p +
                      QLatin1String(d.tablo) + QStringLiteral(") ") + takma + QStringLiteral(" ON ") + kolon +
                      QStringLiteral(">0 AND ") + takma + u'.' + takma + anahtar + u'=' + kolon;
    }
    a.perakende = (adlar & HAUnvan) ? QStringLiteral("UNV.UNVPerakende") : perakendeAlani(p);
    return a;
}

QString fnkSQLOdemeTuruTXT(const QString& p, int tur)
{
    if (tur == VT_ACCESS) {
        // The innermost IIF has no third argument: no text for other pairs.
        QString metin = QStringLiteral(" (select  ");
        const int n = int(std::size(kOdemeTurleri));
        for (int i = 0; i < n; ++i) {
            const OdemeTuru& o = kOdemeTurleri[i];
            metin += QStringLiteral("IIF(") + u8(o.kosul) + QStringLiteral(", IIF(CariHareketID>0,") + tirnakli(o.metin) +
                     QStringLiteral(",\"--\")");
            if (i < n - 1)
                metin += QStringLiteral(", ");
        }
        return metin + QString(n, u')') + u' ' + hareketSatiri(p) + QStringLiteral(" ) as TTOdemeKoduTXT, ");
    }
    QString metin = QStringLiteral(" CASE");
    for (const OdemeTuru& o : kOdemeTurleri)
        metin += QStringLiteral(" WHEN ") + u8(o.kosul) + QStringLiteral("  THEN CASE WHEN CariHareketID>0 THEN ") +
                 tirnakli(o.metin) + QStringLiteral(" ELSE \"--\" END");
    metin += QStringLiteral(" ELSE \"----\" END ");
    return tur == VT_MSSQL ? kendiSatirinda(metin, p, QStringLiteral("TTOdemeKoduTXT")) : dogrudan(metin, QStringLiteral("TTOdemeKoduTXT"));
}

QString ekSQLCariBakiye(const QString& p, int tur)
{
    return bakiyeKolonlari(p, tur, bakiyeKosulu(p));
}

QString ekSQLPersonelBakiye(const QString& p, int tur)
{
    return bakiyeKolonlari(p, tur, personelBakiyeKosulu(p));
}

namespace {

// toplam: the grouped select giving BKYCariID, BKYBorc, BKYAlacak, BKYBakiye.
TCariBakiyeToplu bakiyeToplu(const QString& p, int tur, const QString& toplam)
{
    struct Kolon {
        const char* ad;
        const char* access;
        const char* diger;
    };
    // The six columns from the three sums; sum(Alacak-Borc) is the negated
    // sum(Borc-Alacak) over the same rows.
    static const Kolon kolonlar[] = {
        {"TTBorc", "IIF(BKY.BKYBorc IS NOT NULL, BKY.BKYBorc, 0.0)",
         "CASE WHEN BKY.BKYBorc IS NOT NULL THEN BKY.BKYBorc ELSE 0 END"},
        {"TTAlacak", "IIF(BKY.BKYAlacak IS NOT NULL, BKY.BKYAlacak, 0.0)",
         "CASE WHEN BKY.BKYAlacak IS NOT NULL THEN BKY.BKYAlacak ELSE 0 END"},
        {"TTBakiye", "IIF(BKY.BKYBakiye IS NOT NULL, BKY.BKYBakiye, 0.0)",
         "CASE WHEN BKY.BKYBakiye IS NOT NULL THEN BKY.BKYBakiye ELSE 0 END"},
        {"TBorcBakiyesi", "IIF($K>0, $K, 0.0)", "CASE WHEN $K>0 THEN $K ELSE 0 END"},
        {"TAlacakBakiyesi", "IIF($K<0, -$K, 0.0)", "CASE WHEN $K<0 THEN -$K ELSE 0 END"},
        {"TBakiyeDurumTXT", "IIF($K>0, \"BORÇLU\", IIF($K<0, \"ALACAKLI\", \"-\"))",
         "CASE WHEN $K>0 THEN \"BORÇLU\" WHEN $K<0 THEN \"ALACAKLI\" ELSE \"-\" END"},
    };
    // $K: the balance to the cent.
    const QString kurus = ekSQLKurus(QStringLiteral("BKY.BKYBakiye"), tur);
    QStringList l;
    for (const Kolon& k : kolonlar)
        l << u' ' + u8(tur == VT_ACCESS ? k.access : k.diger).replace(QStringLiteral("$K"), kurus) + QStringLiteral(" as ") +
                 QLatin1String(k.ad);
    return {l.join(u','), QStringLiteral(" LEFT JOIN (") + toplam + QStringLiteral(") BKY ON BKY.BKYCariID=") + p +
                              QStringLiteral("ChKart.CariID ")};
}

}  // namespace

TCariBakiyeToplu ekSQLCariBakiyeToplu(const QString& p, int tur, const QString& hareketKosulu)
{
    return bakiyeToplu(p, tur,
                       QStringLiteral("select CariID as BKYCariID, sum(Borc) as BKYBorc, sum(Alacak) as BKYAlacak, "
                                      "sum(Borc-Alacak) as BKYBakiye from ") +
                           p + QStringLiteral("CariHareket where ") + ekSQLCariBakiyeHareketleri() + hareketKosulu +
                           QStringLiteral(" group by CariID"));
}

QString ekSQLCariBakiyeHareketleri()
{
    return QStringLiteral("Silindi<>True and HareketTurKodu<>3 and (HareketTurKodu < 100)");
}

TCariBakiyeToplu ekSQLPersonelBakiyeToplu(const QString& p, int tur, const QString& hareketKosulu)
{
    return bakiyeToplu(p, tur,
                       QStringLiteral("select PK.CariID as BKYCariID, sum(PH.Borc) as BKYBorc, sum(PH.Alacak) as BKYAlacak, "
                                      "sum(PH.Borc-PH.Alacak) as BKYBakiye from ") +
                           ekSQLPersonelHareketleri(p) + hareketKosulu + QStringLiteral(" group by PK.CariID"));
}

QString ekSQLPersonelHareketleri(const QString& p)
{
    // From the staff cards to their movements, read per card through the
    // card's index; the unary plus keeps the engines from reading every
    // salary row of the company through the kind's index instead.
    return p + QStringLiteral("ChKart PK INNER JOIN ") + p +
           QStringLiteral("CariHareket PH ON PH.CariID=PK.CariID where PK.CariHesapTurID=1 and PK.Silindi=False and "
                          "PH.Silindi=False and +PH.HareketTurKodu=50");
}

QString ekSQLCariBakiyeParam(const QDate& iTarihBasla, const QDate& iTarihBitis, bool iTarihFiltreAktif,
                             const QString& p, int tur)
{
    if (!iTarihFiltreAktif)
        return ekSQLCariBakiye(p, tur);
    return bakiyeKolonlari(p, tur, bakiyeKosulu(p) + ekSQLCariTarihAraligi(iTarihBasla, iTarihBitis, p, tur));
}

QString ekSQLCariTarihAraligi(const QDate& iTarihBasla, const QDate& iTarihBitis, const QString& p, int tur)
{
    // An empty date is no bound, not an empty date literal that fails the
    // statement. The end day counts whole: a movement at 17:30 on it is inside.
    const QString tarih = p + QStringLiteral("CariHareket.Tarih ");
    const QString bas = TFonkDB::MsSQLTarih(iTarihBasla, tur);
    const QString son = TFonkDB::MsSQLTarihSaat(QDateTime(iTarihBitis, QTime(23, 59, 59)), tur);
    QString kosul;
    if (iTarihBasla.isValid() && iTarihBitis.isValid())
        kosul = tarih + QStringLiteral("Between ") + bas + QStringLiteral(" And ") + son;
    else if (iTarihBasla.isValid())
        kosul = tarih + QStringLiteral(">= ") + bas;
    else if (iTarihBitis.isValid())
        kosul = tarih + QStringLiteral("<= ") + son;
    else
        return {};
    return QStringLiteral("and (") + kosul + QStringLiteral(") ");
}

QString ekSQLKurus(const QString& ifade, int tur)
{
    // Not ROUND(x, 2): MariaDB rounds a double's half cent to even (0,005
    // reads 0), the local engine away from zero. The same steps of double
    // arithmetic on every engine, and in KurusaYuvarla, give the same cent.
    if (tur == VT_ACCESS)
        return QStringLiteral("(IIF(") + ifade + QStringLiteral("<0, -1, 1)*Int(Abs(") + ifade +
               QStringLiteral(")*100+0.5)/100.0)");
    return QStringLiteral("(CASE WHEN ") + ifade + QStringLiteral("<0 THEN -1 ELSE 1 END*FLOOR(ABS(") + ifade +
           QStringLiteral(")*100+0.5)/100)");
}
