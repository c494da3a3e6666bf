/*
 * Builds the statement of the account balances list and defines the dataset fields that receive
 * it. The card condition is made once and used both for the outer rows and inside the grouped
 * movement passes, which are left-joined to the card table so that cards without movements stay
 * listed. A date range narrows the displayed totals, while the portfolio sums and the
 * balance-state filter look at all dates. The portfolio table feeds both the statement and the
 * field definitions, which keeps their column names in step.
 */
#include "accounts/CariBakiyeListesi.h"

#include "core/Baglam.h"
#include "core/CariSQL.h"
#include "core/KategoriKurali.h"
#include "platform/db/Dataset.h"

#include <QDateTime>
#include <QStringList>

namespace {

// A sum of a grouped pass read on the card row: 0 for a card without rows.
QString sifirdanToplam(const QString& ad, int tur)
{
    // Access SQL has no CASE, so it gets IIF. The null test matters because the left join gives
    // null for a card without movements, and a null compared with a limit would drop that card
    // from the zero-balance list.
    if (tur == VT_ACCESS)
        return QStringLiteral("IIF(") + ad + QStringLiteral(" IS NOT NULL, ") + ad + QStringLiteral(", 0.0)");
    return QStringLiteral("CASE WHEN ") + ad + QStringLiteral(" IS NOT NULL THEN ") + ad + QStringLiteral(" ELSE 0 END");
}

QString kosulluToplam(const QString& kosul, const QString& tutar, int tur)
{
    // Rows that miss the condition add 0, which lets one grouped pass deliver several different
    // sums.
    if (tur == VT_ACCESS)
        return QStringLiteral("sum(IIF(") + kosul + QStringLiteral(", ") + tutar + QStringLiteral(", 0))");
    return QStringLiteral("sum(CASE WHEN ") + kosul + QStringLiteral(" THEN ") + tutar + QStringLiteral(" ELSE 0 END)");
}

// The papers still in portfolio (OdemeKodu 0): notes (kind 4) and cheques (kind 5).
struct PortfoyToplami {
    // The output column and field name. Its first two letters are replaced by PRT for the inner
    // column, so a new entry needs a two-letter prefix as well.
    const char* ad;
    int hareketTuru;
    // The movement column that is summed, debit or credit.
    const char* tutar;
};

constexpr PortfoyToplami kPortfoyToplamlari[] = {
    {"TTSenetBorc", 4, "Borc"},
    {"TTSenetAlacak", 4, "Alacak"},
    {"TTCekBorc", 5, "Borc"},
    {"TTCekAlacak", 5, "Alacak"},
};

using vn::db::DataType;

// One field definition; boy is the text length and stays 0 for types that need none.
struct BakiyeAlani {
    const char* ad;
    DataType tur;
    int boy;
};

// The card columns of the list and its report, then the computed ones.
constexpr BakiyeAlani kBakiyeKartAlanlari[] = {
    {"CariID", DataType::Integer, 0},     {"ChKoduTXT", DataType::String, 70},
    {"Unvan", DataType::String, 200},     {"Yetkili", DataType::String, 100},
    {"Tel1", DataType::String, 20},       {"Tel2", DataType::String, 20},
    {"Tel3", DataType::String, 20},       {"Tel4", DataType::String, 20},
    {"Adres1", DataType::String, 225},    {"Sehir1", DataType::String, 70},
    {"Ilce1", DataType::String, 70},      {"Adres2", DataType::String, 225},
    {"Sehir2", DataType::String, 70},     {"Ilce2", DataType::String, 70},
    {"ResimYolu", DataType::String, 225}, {"VergiDairesi", DataType::String, 50},
    {"VergiNo", DataType::String, 50},    {"TCKimlik", DataType::String, 25},
    {"EkAciklama", DataType::Memo, 0},    {"SikKullanilan", DataType::Boolean, 0},
    {"EskiCari", DataType::Boolean, 0},   {"WebAdresi", DataType::String, 100},
    {"MailAdresi", DataType::String, 100},
};

// TTBorc and TTAlacak have to stay here, because the calculated field HSBBakiyeFark reads them.
constexpr BakiyeAlani kBakiyeHesapliAlanlar[] = {
    {"TTKategoriTreeTXT", DataType::String, 225}, {"TTKategoriAdiTXT", DataType::String, 200},
    {"TTBorc", DataType::Float, 0},               {"TTAlacak", DataType::Float, 0},
    {"TTBakiye", DataType::Float, 0},             {"TBorcBakiyesi", DataType::Float, 0},
    {"TAlacakBakiyesi", DataType::Float, 0},      {"TBakiyeDurumTXT", DataType::String, 200},
};

// The movements dated in the range (either end may be empty: no bound there),
// the ends bound on q; the end day counts whole.
QString bakiyeTarihAraligi(const QDate& basla, const QDate& bitis, const QString& p, vn::db::Query& q)
{
    const QString tarih = p + QStringLiteral("CariHareket.Tarih ");
    // An end is bound only when it is valid, matching the placeholders written below. A range of 1
    // to 31 March runs from 1 March 00:00:00 to 31 March 23:59:59.
    if (basla.isValid())
        q.bind(QStringLiteral("BakiyeBasla"), QDateTime(basla, QTime(0, 0)));
    if (bitis.isValid())
        q.bind(QStringLiteral("BakiyeBitis"), QDateTime(bitis, QTime(23, 59, 59)));
    QString kosul;
    if (basla.isValid() && bitis.isValid())
        kosul = tarih + QStringLiteral("Between :BakiyeBasla And :BakiyeBitis");
    else if (basla.isValid())
        kosul = tarih + QStringLiteral(">= :BakiyeBasla");
    else if (bitis.isValid())
        kosul = tarih + QStringLiteral("<= :BakiyeBitis");
    else
        return {};
    // The text starts with "and" and has no leading space; the caller adds one and takes an empty
    // result as "no range".
    return QStringLiteral("and (") + kosul + QStringLiteral(") ");
}

// A grouped pass joined after the card table as the alias ad.
QString gruplaBirlesim(const QString& p, const QString& ad, const QString& kolonlar, const QString& kosul,
                       const QString& kartlar)
{
    // With ad as PRT this gives "LEFT JOIN (select CariID as PRTCariID, ... group by CariID) PRT
    // ON PRT.PRTCariID=ChKart.CariID". Renaming the key keeps an unqualified CariID in the field
    // list from becoming ambiguous. kosul and kartlar are joined without a separator, so kartlar
    // must begin with a space.
    return QStringLiteral(" LEFT JOIN (select CariID as ") + ad + QStringLiteral("CariID, ") + kolonlar +
           QStringLiteral(" from ") + p + QStringLiteral("CariHareket where ") + kosul + kartlar +
           QStringLiteral(" group by CariID) ") + ad + u' ' + QStringLiteral("ON ") + ad + u'.' + ad +
           QStringLiteral("CariID=") + p + QStringLiteral("ChKart.CariID ");
}

}  // namespace

vn::db::Query TCariBakiyeListesi::ListeSQL(const TCariBakiyeListeSecenekleri& s, const QString& alanListesi, int tur,
                                           const QString& p, const vn::db::Query& kategoriKosulu)
{
    vn::db::Query q;
    // Works on a copy, so that resetting Kimler does not touch the caller's options.
    TCariAramaSecenekleri arama = s.Arama;
    arama.Kimler = 0;
    // The condition ends up in several places of the statement, all served by the same named
    // values in q. It brings its own Where, since the text around it adds none.
    const QString kosul = TCariKartArama::KartKosulu(arama, kategoriKosulu, q);
    // Each pass sums the movements of the listed cards only.
    const QString kartlar =
        QStringLiteral(" and CariID IN (select CariID from ") + p + QStringLiteral("ChKart") + kosul + u')';
    // Used for the all-time TUM pass alone; the totals pass receives its conditions from
    // ekSQLCariBakiyeToplu.
    const QString bakiyeKosulu = QStringLiteral("Silindi<>True and HareketTurKodu<>3 and (HareketTurKodu < 100)");

    // The totals over the range: a pass that reads only the range's rows
    // (the index on the card and the date).
    const QString aralik = s.TarihAraligi ? bakiyeTarihAraligi(s.TarihBasla, s.TarihBitis, p, q) : QString();
    const TCariBakiyeToplu bakiye =
        ekSQLCariBakiyeToplu(p, tur, aralik.isEmpty() ? kartlar : u' ' + aralik + kartlar);

    // The papers in portfolio over every date (the index on kind and payment).
    QString portfoy, portfoyToplam;
    // Builds two texts side by side: portfoy for the outer Select and portfoyToplam for the
    // grouped pass. TTSenetBorc becomes sum(...) as PRTSenetBorc inside and is read outside as
    // TTSenetBorc, with null turned to 0. Each outer column ends in a comma because more columns
    // follow; the inner ones get commas only between them.
    for (const PortfoyToplami& t : kPortfoyToplamlari) {
        const QString ad = QLatin1String(t.ad);
        const QString kolon = QStringLiteral("PRT") + ad.mid(2);
        portfoy += u' ' + sifirdanToplam(QStringLiteral("PRT.") + kolon, tur) + QStringLiteral(" as ") + ad + u',';
        if (!portfoyToplam.isEmpty())
            portfoyToplam += QStringLiteral(", ");
        portfoyToplam += kosulluToplam(QStringLiteral("HareketTurKodu=%1").arg(t.hareketTuru),
                                       QLatin1String(t.tutar), tur) +
                         QStringLiteral(" as ") + kolon;
    }
    // The kinds 4 and 5 in this condition must cover those in kPortfoyToplamlari: a kind added
    // only to the table would always sum to 0.
    QString birlesim = bakiye.birlesim +
                       gruplaBirlesim(p, QStringLiteral("PRT"), portfoyToplam,
                                      QStringLiteral("HareketTurKodu IN (4,5) and OdemeKodu=0 and Silindi<>True"),
                                      kartlar);

    // The balance state compares the balance over every date: the totals'
    // own without a range, a pass of its own with one.
    QString tumBakiye = QStringLiteral("BKY.BKYBakiye");
    // The extra pass is joined only when its result is needed. For example, a card owing 500 in
    // total but with no movements in March is still listed as a debtor for a March range, with
    // March totals of 0.
    if (!aralik.isEmpty() && s.Arama.BakiyeDurumu != BDYok) {
        birlesim += gruplaBirlesim(p, QStringLiteral("TUM"), QStringLiteral("sum(Borc-Alacak) as TUMBakiye"),
                                   bakiyeKosulu, kartlar);
        tumBakiye = QStringLiteral("TUM.TUMBakiye");
    }

    // Order matters here: the KatTreeSQL text comes before the Select, and the balance condition
    // begins with "and", so it has to follow the Where in kosul.
    q.sql = KatTreeSQL(tur) + QStringLiteral(" Select  ") +
            KatLevelSQL(QStringLiteral("CariKart"), tur, p) + portfoy + bakiye.kolonlar + u',' +
            alanListesi + QStringLiteral(" From ") + p + QStringLiteral("ChKart") + birlesim + kosul +
            BakiyeKosulu(s.Arama.BakiyeDurumu, sifirdanToplam(tumBakiye, tur), tur);
    return q;
}

TDegerSonuc<vn::db::Query> TCariBakiyeListesi::ListeSQL(const TBaglam& b, const TCariBakiyeListeSecenekleri& s,
                                                        const QString& alanListesi)
{
    // With the category filter off the tree is not read, and an empty query stands for success.
    const TDegerSonuc<vn::db::Query> kategori =
        s.Arama.KategoriAraAktif ? KategoriAltKosulu(b, s.Arama.KatID) : TDegerSonuc<vn::db::Query>(vn::db::Query());
    // The outcome of the category read travels with the statement, which is built either way, so a
    // caller can report the failure and still have a query.
    return {kategori, ListeSQL(s, alanListesi, b.tur, b.onEk, kategori.deger)};
}

QString TCariBakiyeListesi::BakiyeKosulu(TBakiyeDurumu d, const QString& bakiye, int tur)
{
    // One rounding for both zero lists, so each balance is in exactly one.
    const QString b = ekSQLKurus(bakiye, tur);
    // The debtor and creditor lists start at 0.10, while the other two split at zero: a balance of
    // 0.05 is in the not-zero list but in neither the debtor nor the creditor list.
    switch (d) {
    case BDBorcKalani:
        return QStringLiteral(" and (") + b + QStringLiteral(" >=0.1) ");
    case BDAlacakKalani:
        return QStringLiteral(" and (") + b + QStringLiteral(" <=-0.1) ");
    case BDSifir:
        return QStringLiteral(" and (") + b + QStringLiteral(" =0) ");
    case BDSifirDegil:
        return QStringLiteral(" and (") + b + QStringLiteral(" <>0) ");
    // No condition, so cards are listed whatever their balance.
    case BDYok:
        break;
    }
    return {};
}

void TCariBakiyeListesi::AlanlariTanimla(vn::db::Dataset& ds)
{
    for (const BakiyeAlani& a : kBakiyeKartAlanlari)
        ds.addDataField(QLatin1String(a.ad), a.tur, a.boy);
    for (const BakiyeAlani& a : kBakiyeHesapliAlanlar)
        ds.addDataField(QLatin1String(a.ad), a.tur, a.boy);
    for (const PortfoyToplami& t : kPortfoyToplamlari)
        ds.addDataField(QLatin1String(t.ad), DataType::Float);
    // Computed in the dataset and not selected, so it must not be expected in the statement.
    // TTBorc 1200 and TTAlacak 450 give 750; with a date range the difference covers that range
    // only.
    ds.addCalculatedField(QStringLiteral("HSBBakiyeFark"), DataType::Float);
    ds.onCalcFields = [](vn::db::Dataset& d) {
        d.field(QStringLiteral("HSBBakiyeFark"))
            .setValue(d.field(QStringLiteral("TTBorc")).asFloat() - d.field(QStringLiteral("TTAlacak")).asFloat());
    };
    ds.setReadOnly(true);
}
