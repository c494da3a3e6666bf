/*
 * Builds the stock sums of one warehouse, a row per card, as a single select. Two tables of name
 * pairs drive both the statement and the column list, so the two cannot drift apart. The local
 * engine and the servers get differently shaped statements with the same columns in the same
 * order.
 */
#include "stock/DepoStokMiktarKurali.h"

#include "common/DBAyar.h"

namespace {

struct DsmToplam {
    const char* ad;
    const char* ifade;
};
// The order here is the order of the result's columns; ifade goes into the statement as text, so
// it must stay a plain expression over the ledger's columns.
const DsmToplam kDsmToplamlar[] = {
    {"TopGiren", "GirenStokMik"},
    {"TopCikan", "CikanStokMik"},
    {"TopKalan", "GirenStokMik-CikanStokMik"},
    {"TopGirenTutar", "GirenStokTutar"},
    {"TopCikanTutar", "CikanStokTutar"},
    {"TopKalanStokTutar", "GirenStokTutar-CikanStokTutar"},
};

struct DsmKart {
    const char* ad;
    const char* kolon;
};
const DsmKart kDsmKartKolonlari[] = {
    {"HSBStokAdi", "StokAdi"},
    {"HSBStokBirim", "StokBirim"},
    {"HSBBarkod", "Barkod"},
    {"HSBStokKoduTXT", "StokKoduTXT"},
};

// A sum that reads 0 where every value of the group is empty.
QString dsmToplam(int tur, const char* ifade)
{
    // The sum is written twice, once to test and once to return: "IIF(Sum(GirenStokMik) IS NULL,
    // 0.0, Sum(GirenStokMik))" on the local engine.
    const QString s = QStringLiteral("Sum(") + QLatin1String(ifade) + u')';
    if (tur == VT_ACCESS)
        return QStringLiteral("IIF(") + s + QStringLiteral(" IS NULL, 0.0, ") + s + u')';
    return QStringLiteral("CASE WHEN ") + s + QStringLiteral(" IS NULL THEN 0 ELSE ") + s + QStringLiteral(" END");
}

}  // namespace

vn::db::Query DepoStokMiktarSQL(int tur, const QString& p, int depoID)
{
    const QString ch = p + QStringLiteral("CariHareket");
    const QString kart = p + QStringLiteral("StokKart");
    QStringList toplamlar;
    for (const DsmToplam& t : kDsmToplamlar)
        toplamlar << dsmToplam(tur, t.ifade) + QStringLiteral(" as ") + QLatin1String(t.ad);
    // DepoID is fixed by the condition but still grouped, because it is also selected. The column
    // names can stay bare as the ledger is the only table in this From.
    const QString kosul = QStringLiteral(" From ") + ch +
                          QStringLiteral(" Where Silindi=False and StokID>0 and HareketTurKodu<100 and DepoID=:DepoID "
                                         "Group By DepoID, StokID");
    QStringList kartKolonlari;
    vn::db::Query q;
    if (tur == VT_ACCESS) {
        // Both sides of the comparison name their table, since StokID exists in the card and in
        // the ledger; a bare name inside the sub-select would mean the card's own column.
        for (const DsmKart& k : kDsmKartKolonlari)
            kartKolonlari << QStringLiteral("(Select ") + QLatin1String(k.kolon) + QStringLiteral(" From ") + kart +
                                 QStringLiteral(" Where ") + kart + QStringLiteral(".StokID=") + ch +
                                 QStringLiteral(".StokID) as ") + QLatin1String(k.ad);
        q.sql = QStringLiteral("Select ") + ch + QStringLiteral(".DepoID, ") + ch + QStringLiteral(".StokID, ") +
                kartKolonlari.join(QStringLiteral(", ")) + QStringLiteral(", ") + toplamlar.join(QStringLiteral(", ")) +
                kosul;
    } else {
        // The card looked up once per group, not four times.
        QStringList disKolonlar{QStringLiteral("G.DepoID"), QStringLiteral("G.StokID")};
        for (const DsmKart& k : kDsmKartKolonlari)
            disKolonlar << QStringLiteral("K.") + QLatin1String(k.kolon) + QStringLiteral(" as ") + QLatin1String(k.ad);
        for (const DsmToplam& t : kDsmToplamlar)
            disKolonlar << QStringLiteral("G.") + QLatin1String(t.ad);
        // The sums are formed inside G before the card is joined. The LEFT JOIN keeps the stock of
        // an id that has no card row, with null names.
        q.sql = QStringLiteral("Select ") + disKolonlar.join(QStringLiteral(", ")) +
                QStringLiteral(" From (Select DepoID, StokID, ") + toplamlar.join(QStringLiteral(", ")) + kosul +
                QStringLiteral(") G LEFT JOIN ") + kart + QStringLiteral(" K ON K.StokID=G.StokID");
    }
    // Both shapes contain :DepoID once, so one binding serves either.
    q.bind(QStringLiteral("DepoID"), depoID);
    return q;
}

// Follows the select's order: the two ids, the card's columns, then the sums. A new entry in
// either table shows up here and in the statement.
QStringList DepoStokMiktarKolonlari()
{
    QStringList l{QStringLiteral("DepoID"), QStringLiteral("StokID")};
    for (const DsmKart& k : kDsmKartKolonlari)
        l << QLatin1String(k.ad);
    for (const DsmToplam& t : kDsmToplamlar)
        l << QLatin1String(t.ad);
    return l;
}
