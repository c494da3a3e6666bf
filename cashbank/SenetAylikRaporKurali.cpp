/*
 * Builds one grouped statement that spreads an account's notes over twelve month columns, plus a
 * total and an open remainder. The column names come from small helpers shared with the callers,
 * so the select list and whatever reads the result use the same names. WHERE picks live notes and
 * accounts, while the date ranges act in HAVING and decide only which groups appear.
 */
#include "cashbank/SenetAylikRaporKurali.h"

#include <QDateTime>

namespace {

// The order is the calendar's, since the index plus 1 is compared with Month(). The names become
// column aliases, so they are spelled without Turkish letters.
const char* const kAyAdlari[12] = {"Ocak", "Subat", "Mart",  "Nisan", "Mayis", "Haziran",
                                   "Temmuz", "Agustos", "Eylul", "Ekim",  "Kasim", "Aralik"};

// The result is both the ledger column to sum and the ending of the aliases: 1 gives Alacak and
// ttOcakAlacak, anything else Borc and ttOcakBorc.
QString saYon(int IslemKodu) { return IslemKodu == 1 ? QStringLiteral("Alacak") : QStringLiteral("Borc"); }

}  // namespace

TSenetAylikSecenekleri SenetAylikVarsayilan(const QDate& bugun)
{
    TSenetAylikSecenekleri s;
    s.VadeBasla = s.KayitBasla = QDate(bugun.year(), 1, 1);
    // The month's end is found as the day before the next month's first. 15 February 2024 goes to
    // 1 February, 1 March and then 29 February, so month lengths and leap years need no table.
    s.VadeBitis = s.KayitBitis = QDate(bugun.year(), bugun.month(), 1).addMonths(1).addDays(-1);
    return s;
}

QStringList SenetAylikAylar(int IslemKodu)
{
    QStringList l;
    for (const char* ay : kAyAdlari)
        l << QStringLiteral("tt") + QLatin1String(ay) + saYon(IslemKodu);
    return l;
}

QString SenetAylikToplam(int IslemKodu) { return QStringLiteral("tt") + saYon(IslemKodu) + QStringLiteral("Total"); }
QString SenetAylikKalan(int IslemKodu) { return QStringLiteral("tt") + saYon(IslemKodu) + QStringLiteral("Kalan"); }

vn::db::Query SenetAylikRaporSQL(int IslemKodu, const TSenetAylikSecenekleri& s, const QString& onEk, int)
{
    const int yon = IslemKodu == 1 ? 1 : 0;
    const QString tutar = saYon(yon);
    const QString h = onEk + QStringLiteral("CariHareket");
    vn::db::Query q;
    // The sums read every live note of the account (and year); which groups
    // show is decided after grouping, by the notes that meet the filters.
    const auto kosullu = [&](const QString& kosul, const QString& deger) {
        return QStringLiteral("Sum(CASE WHEN ") + kosul + QStringLiteral(" THEN ") + deger +
               QStringLiteral(" ELSE 0 END)");
    };
    // The month columns take only notes of the direction that are still open, which here means
    // OdemeKodu 0.
    const QString acik = QStringLiteral("IslemKodu=") + QString::number(yon) + QStringLiteral(" AND OdemeKodu=0");
    QString sec = QStringLiteral("Select (select Unvan from ") + onEk + QStringLiteral("ChKart where ") + onEk +
                  QStringLiteral("ChKart.CariID =") + h + QStringLiteral(".CariID) as HSB_Unvan, ");
    const QStringList aylar = SenetAylikAylar(yon);
    // Month() ignores the year. Without the split by year, notes due in January 2024 and January
    // 2025 add up in the same column; with it they fall into separate groups.
    for (int m = 1; m <= 12; ++m)
        sec += kosullu(acik + QStringLiteral(" AND Month(VadeTarihi)=") + QString::number(m), tutar) +
               QStringLiteral(" as ") + aylar.at(m - 1) + QStringLiteral(", ");
    // The total has no test for direction or OdemeKodu, and the remainder tests only OdemeKodu.
    // They rely on the amount column: TaksitKaydet, for one, writes 0 into the column of the other
    // direction.
    sec += QStringLiteral("Sum(") + tutar + QStringLiteral(") as ") + SenetAylikToplam(yon) + QStringLiteral(", ");
    sec += kosullu(QStringLiteral("OdemeKodu=0"), tutar) + QStringLiteral(" as ") + SenetAylikKalan(yon) +
           QStringLiteral(", ");
    sec += s.YillaraAyir ? QStringLiteral("CariID, Year(VadeTarihi) as Yil ") : QStringLiteral("CariID, 0 as Yil ");

    QString nerede = QStringLiteral("Where Silindi<>True and HareketTurKodu=4 ");
    if (!s.Cariler.isEmpty()) {
        QStringList adlar;
        for (int i = 0; i < s.Cariler.size(); ++i) {
            const QString p = QStringLiteral("Cari") + QString::number(i);
            adlar << u':' + p;
            q.bind(p, s.Cariler.at(i));
        }
        nerede += QStringLiteral("and CariID IN (") + adlar.join(u',') + QStringLiteral(") ");
    }

    // A group shows when a note of the direction meets the date ranges.
    QString secilen = QStringLiteral("IslemKodu=") + QString::number(yon);
    // Both ends are inclusive, the last one at 23:59:59. An incomplete range is left out even when
    // its switch is on.
    if (s.VadeTarihOK && s.VadeBasla.isValid() && s.VadeBitis.isValid()) {
        secilen += QStringLiteral(" AND VadeTarihi>=:VadeBasla AND VadeTarihi<=:VadeBitis");
        q.bind(QStringLiteral("VadeBasla"), QDateTime(s.VadeBasla, QTime(0, 0)));
        q.bind(QStringLiteral("VadeBitis"), QDateTime(s.VadeBitis, QTime(23, 59, 59)));
    }
    if (s.KayitTarihOK && s.KayitBasla.isValid() && s.KayitBitis.isValid()) {
        secilen += QStringLiteral(" AND Tarih>=:KayitBasla AND Tarih<=:KayitBitis");
        q.bind(QStringLiteral("KayitBasla"), QDateTime(s.KayitBasla, QTime(0, 0)));
        q.bind(QStringLiteral("KayitBitis"), QDateTime(s.KayitBitis, QTime(23, 59, 59)));
    }
    // Each matching note counts 1, so >0 means at least one. An account with one note due inside
    // the range and one outside appears with both in its sums.
    QString sahip = QStringLiteral("Having ") + kosullu(secilen, QStringLiteral("1")) + QStringLiteral(">0 ");
    // This drops groups whose open amount is zero, such as an account whose notes are all settled.
    if (s.SadeceOdemesiOlanlar)
        sahip += QStringLiteral("and ") + kosullu(acik, tutar) + QStringLiteral("<>0 ");

    q.sql = sec + QStringLiteral("From ") + h + u' ' + nerede +
            (s.YillaraAyir ? QStringLiteral("Group By CariID,Year(VadeTarihi) ") : QStringLiteral("Group By CariID ")) +
            sahip;
    return q;
}
