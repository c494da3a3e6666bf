/*
 * Builds the statements for accounts with lines still to be invoiced and computes the display
 * amounts of one line. The accounts statement yields the CariIDs that the line and card statements
 * take as a list. One shared condition separates quotes from orders for accounts and lines alike,
 * while direction, dates and the grid's filter narrow the accounts alone. No statement is run
 * here.
 */
#include "documents/SiparisOlanCariKurali.h"

#include "platform/db/Dataset.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

using vn::db::Query;

namespace {

// Ids the window read from the accounts list: numbers only.
QString socIdler(const QList<int>& ids)
{
    QStringList l;
    for (const int id : ids)
        l << QString::number(id);
    // Ids 4 and 7 give "4,7". An empty list gives "0", because "IN ()" is not standard SQL.
    return l.isEmpty() ? QStringLiteral("0") : l.join(u',');
}

QString socTeklifKosulu(bool teklif)
{
    // The spaces at both ends matter, since the callers join further text directly to it.
    return teklif ? QStringLiteral(" and TeklifDurumu=1 ") : QStringLiteral(" and (TeklifDurumu<>1 or TeklifDurumu IS NULL) ");
}

}  // namespace

Query SiparisOlanCariSorgusu(const QString& p, const TSiparisOlanCariFiltresi& f)
{
    const QString ch = p + QStringLiteral("CariHareket");
    // Kept in a variable because it serves twice: as the selected name and, further down, inside
    // the grid's condition.
    const QString unvan = QStringLiteral("(select Unvan from ") + p + QStringLiteral("ChKart where ") + p +
                          QStringLiteral("ChKart.CariID=") + ch + QStringLiteral(".CariID)");
    Query q;
    q.sql = QStringLiteral("Select ") + unvan + QStringLiteral(" as HSB_Unvan, CariID from ") + ch +
            QStringLiteral(" Where Faturalandi=False and Silindi<>True and IslemKodu=:IslemKodu") +
            socTeklifKosulu(f.teklif) + QStringLiteral("and HareketTurKodu=201 ");
    q.bind(QStringLiteral("IslemKodu"), f.IslemKodu);
    if (f.TarihAralik) {
        q.sql += QStringLiteral("and (Tarih Between :TarihBasla And :TarihBitis) ");
        q.bind(QStringLiteral("TarihBasla"), QDateTime(f.Basla, QTime(0, 0)));
        // The last day runs to 23:59:59, so with both dates on the same day a line stamped 15:30
        // that day is still found.
        q.bind(QStringLiteral("TarihBitis"), QDateTime(f.Bitis, QTime(23, 59, 59)));
    }
    // The condition is appended directly to the Where part and has to bring its own leading "and".
    if (!f.gridKosulu.sql.trimmed().isEmpty()) {
        // The computed name has no column to test: the condition takes the sub-select.
        QString k = f.gridKosulu.sql;
        // Matches the name with or without square brackets; the word boundaries leave a longer
        // name that merely contains it alone.
        k.replace(QRegularExpression(QStringLiteral("\\[?\\bHSB_Unvan\\b\\]?")), unvan);
        q.sql += k;
        for (const auto& [ad, deger] : f.gridKosulu.params)
            q.bind(ad, deger);
    }
    // Comes last because the date and grid conditions above still belong to the Where part.
    q.sql += QStringLiteral(" Group BY CariID");
    return q;
}

Query SiparisOlanSatirSorgusu(const QString& p, bool teklif, const QList<int>& cariIDler)
{
    return {QStringLiteral("Select * from ") + p +
                QStringLiteral("CariHareket Where Silindi=False and Faturalandi=False and HareketTurKodu=201 and CariID IN (") +
                socIdler(cariIDler) + u')' + socTeklifKosulu(teklif) + QStringLiteral(" Order BY StokAdi"),
            {}};
}

Query SiparisOlanCariKartSorgusu(const QString& p, const QList<int>& cariIDler)
{
    // "CariID>0" also keeps the "0" written for an empty list from matching a card.
    return {QStringLiteral("Select CariID, Unvan, Adres1, Sehir1, Ilce1, Adres2, Sehir2, Ilce2, ChKoduTXT, Tel1, Tel2, "
                           "Tel3, Tel4, VergiDairesi, VergiNo, TCKimlik From ") +
                p + QStringLiteral("ChKart Where Silindi=False and CariID>0 and CariID IN (") + socIdler(cariIDler) +
                u')',
            {}};
}

TStokSatirSecenek SiparisOlanSatirSecenegi()
{
    TStokSatirSecenek s = TStokSatirSecenek::ListeBicimi();
    s.SifirFiyattaDur = true;
    return s;
}

void SiparisOlanSatirHesapla(vn::db::Dataset& satir)
{
    // The amounts are zeroed first because the calculation stops at a zero price and would
    // otherwise leave earlier values standing. A field the dataset lacks is skipped.
    for (const char* a : {"HSBAraToplam", "HSBIskontoTutar", "HSBIskontoHaric", "HSBKdvTutar", "HSBKdvDahilFiyat",
                          "HSBNetTutar"})
        if (vn::db::Field* f = satir.findField(QLatin1String(a)))
            f->setValue(0.0);
    TfonkStok::StokSatirHesapla(satir, SiparisOlanSatirSecenegi());
}
