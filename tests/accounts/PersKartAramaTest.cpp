// The staff search as text: the month of the month columns, each window's
// order of the conditions, the typed text only bound, real texts on MySQL.
#include "accounts/PersKartArama.h"
#include "accounts/PersListeTabani.h"
#include "core/CariSQL.h"
#include "core/FonkDB.h"
#include "core/Globals.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

// Every builder below gets this table prefix, so the card table appears as K_ChKart in the
// generated texts. The search for the outer condition depends on that spelling, so changing the
// prefix means changing those literals too.
const QString PP = QStringLiteral("K_");

// The rule is the latest month with the given number whose first day is not after today. Month 5
// on 10 May 2026 stays in 2026 although its last day is still to come, while month 6 on 31 May
// 2026 goes back to June 2025. The February rows check that the last day follows the year found,
// not the current one: from 31 January 2025 the answer is 29 February 2024.
TEST(PersAyAraligi, TheLatestSuchMonthNotAfterToday)
{
    struct Durum {
        int ay;
        QDate bugun, ilk, son;
    };
    const Durum durumlar[] = {
        {3, {2026, 5, 10}, {2026, 3, 1}, {2026, 3, 31}},
        {5, {2026, 5, 10}, {2026, 5, 1}, {2026, 5, 31}},    // this month
        {12, {2026, 1, 15}, {2025, 12, 1}, {2025, 12, 31}},  // December in January: last December
        {6, {2026, 5, 31}, {2025, 6, 1}, {2025, 6, 30}},
        {2, {2023, 3, 1}, {2023, 2, 1}, {2023, 2, 28}},
        {2, {2024, 3, 1}, {2024, 2, 1}, {2024, 2, 29}},      // leap year
        {2, {2025, 1, 31}, {2024, 2, 1}, {2024, 2, 29}},
        {1, {2026, 1, 1}, {2026, 1, 1}, {2026, 1, 31}},
    };
    for (const Durum& d : durumlar) {
        const TAyAraligi a = PersAyAraligi(d.ay, d.bugun);
        EXPECT_EQ(a.IlkGun, d.ilk) << d.ay << ' ' << d.bugun.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(a.SonGun, d.son) << d.ay << ' ' << d.bugun.toString(Qt::ISODate).toStdString();
    }
}

TEST(PersAyAraligi, TheMonthChoice)
{
    QComboBox cb;
    // The date is passed in, so the preselected entry does not depend on the day the test runs. An
    // entry's index is the month number minus one: August gives 7, and index 1 carries the
    // two-digit text 02.
    CBAySecimDoldur(cb, QDate(2026, 8, 20));
    ASSERT_EQ(cb.count(), 12);
    EXPECT_EQ(cb.currentIndex(), 7);
    EXPECT_EQ(cb.itemText(1), QStringLiteral("ŞUBAT"));
    EXPECT_EQ(cb.itemData(1).toString(), QStringLiteral("02"));
    EXPECT_EQ(cb.itemText(11), QStringLiteral("ARALIK"));
    EXPECT_EQ(cb.itemData(11).toString(), QStringLiteral("12"));
    // Month numbers just outside 1 to 12 give an empty name rather than a wrapped or neighbouring
    // month.
    EXPECT_TRUE(PersAyAdi(0).isEmpty());
    EXPECT_TRUE(PersAyAdi(13).isEmpty());
}

// The order of the optional conditions, per window.
TEST(PersKartArama, EachWindowsOrderOfTheConditions)
{
    // TAHAKKUK and KATEGORI are bare marker words in place of real conditions. Only where each
    // fragment lands in the statement matters here, so the text is never run.
    TPersAramaSecenekleri s;
    s.SikKullanilan = s.KategoriAraAktif = true;
    s.TahakkukKosulu.sql = QStringLiteral(" and TAHAKKUK ");
    const vn::db::Query kategori{QStringLiteral(" and KATEGORI "), {}};
    struct Durum {
        TPersPencere pencere;
        QStringList sira;
    };
    const Durum durumlar[] = {
        {TPersPencere::Secici, {"(EskiCari<>True)", "(DevirCariHesabi<>True)", "(SikKullanilan=True)", "KATEGORI"}},
        {TPersPencere::Liste, {"(EskiCari<>True)", "(DevirCariHesabi<>True)", "(SikKullanilan=True)", "KATEGORI"}},
        {TPersPencere::TahakkukListe,
         {"(SikKullanilan=True)", "(EskiCari<>True)", "(DevirCariHesabi<>True)", "KATEGORI", "TAHAKKUK"}},
        {TPersPencere::Kartlar, {"(SikKullanilan=True)", "(EskiCari<>True)", "KATEGORI"}},
    };
    for (const Durum& d : durumlar) {
        const QString sql = TPersKartArama::AramaSQL(s, d.pencere, QStringLiteral("CariID"), VT_ACCESS, PP, kategori).sql;
        // The outer condition: after the last join.
        const QString kosul = sql.mid(sql.lastIndexOf(QStringLiteral("AY.AYCariID=K_ChKart.CariID")));
        // The fixed part of the condition is the same for the four windows and must come first.
        // Checking it with startsWith also proves that the last join was found, because a failed
        // search would not leave this text at the front.
        EXPECT_TRUE(kosul.startsWith(QStringLiteral("AY.AYCariID=K_ChKart.CariID  Where Silindi<>True and "
                                                     "CariHesapTurID=1 and (Prs_IsiBirakti<>True) ")))
            << kosul.toStdString();
        // Starting at -1 lets a part at position 0 pass. A missing part makes indexOf return -1,
        // which is never greater than the previous position, so one comparison catches both a
        // wrong order and an absent condition.
        int onceki = -1;
        for (const QString& parca : d.sira) {
            const int yer = kosul.indexOf(parca);
            EXPECT_GT(yer, onceki) << int(d.pencere) << ' ' << parca.toStdString() << '\n' << kosul.toStdString();
            onceki = yer;
        }
        // Two conditions depend on the window. The cards window leaves out the carried-over
        // account condition, and only the accrual list takes the accrual condition, even though
        // the options carry it for all four.
        EXPECT_EQ(kosul.contains(QStringLiteral("DevirCariHesabi")), d.pencere != TPersPencere::Kartlar);
        EXPECT_EQ(kosul.contains(QStringLiteral("TAHAKKUK")), d.pencere == TPersPencere::TahakkukListe);
        EXPECT_TRUE(kosul.endsWith(QStringLiteral(" Order BY SikKullanilan DESC"))) << kosul.toStdString();
    }
}

TEST(PersKartArama, TheSearchTextIsBoundAndTheOptionsAreConditions)
{
    TPersAramaSecenekleri s;
    // The text holds both kinds of quote, so it would break a statement that pasted it between
    // either of them.
    s.AraBul = QStringLiteral("O'NE\"IL");
    s.AraSehir = true;
    s.IstenCikanlariListele = s.EskiCarileriGoster = s.DevirCariHesapGoster = true;
    s.BakiyeDurumu = BDAlacakKalani;
    s.Siralama = QStringLiteral(" Unvan");
    for (int tur : {VT_ACCESS, VT_MSSQL, VT_MYSQL}) {
        const vn::db::Query q = TPersKartArama::AramaSQL(s, TPersPencere::Liste, QStringLiteral("CariID"), tur, PP, {});
        EXPECT_FALSE(q.sql.contains(QStringLiteral("O'NE"))) << q.sql.toStdString();
        // The bound value is the typed text between two percent signs with its quotes unchanged.
        // Each ticked field has its own parameter, so the title and the city both carry the same
        // pattern.
        EXPECT_EQ(q.param(QStringLiteral("AraUnvan")).toString(), QStringLiteral("%O'NE\"IL%"));
        EXPECT_EQ(q.param(QStringLiteral("AraSehir1")).toString(), QStringLiteral("%O'NE\"IL%"));
        // Switching an option on removes its condition: listing staff who left means the flag is
        // not mentioned at all, rather than compared with another value.
        EXPECT_FALSE(q.sql.contains(QStringLiteral("Prs_IsiBirakti")));
        EXPECT_FALSE(q.sql.contains(QStringLiteral("EskiCari<>True")));
        EXPECT_TRUE(q.sql.contains(TCariKartArama::BakiyeKosulu(BDAlacakKalani, tur, PP)));
        // The chosen order follows the frequently used flag and does not replace it, so those
        // cards stay on top whatever the sort.
        EXPECT_TRUE(q.sql.endsWith(QStringLiteral(" Order BY SikKullanilan DESC, Unvan")));
    }
}

// Every kind gets the staff balance and the month columns as real texts.
TEST(PersKartArama, EveryKindHasTheColumns)
{
    TPersAramaSecenekleri s;
    // Month 2 seen from 1 May 2024 is February 2024, a leap month, so the bound end below must be
    // the 29th.
    s.Ay = 2;
    for (int tur : {VT_ACCESS, VT_MSSQL, VT_MYSQL}) {
        const QString bakiye = ekSQLPersonelBakiye(PP, tur);
        for (const char* ad : {"TTBorc", "TTAlacak", "TTBakiye", "TBorcBakiyesi", "TAlacakBakiyesi", "TBakiyeDurumTXT"})
            EXPECT_TRUE(bakiye.contains(QStringLiteral(" as ") + QLatin1String(ad))) << tur << ad;
        // Counting the conditions, not just finding one, catches a single place that lost its
        // movement kind or its deleted-row filter while the others kept theirs.
        EXPECT_EQ(bakiye.count(QStringLiteral("HareketTurKodu=50")), 6);
        EXPECT_EQ(bakiye.count(QStringLiteral("Silindi=False")), 6);
        EXPECT_FALSE(bakiye.contains(QStringLiteral("HareketTurKodu<>3")));
        // Access SQL has no CASE WHEN, so its text must get by without it, while the other two
        // engines use it.
        EXPECT_EQ(bakiye.contains(QStringLiteral("CASE WHEN")), tur != VT_ACCESS);

        const vn::db::Query q = TPersKartArama::AramaSQL(s, TPersPencere::Liste, QStringLiteral("CariID"), tur, PP, {},
                                                         QDate(2024, 5, 1));
        const QString& sql = q.sql;
        for (const char* ad : {"ttBuAyToplamTaahhut", "ttBuAyKalanTaahhut", "TTBuAyAdi"})
            EXPECT_TRUE(sql.contains(QStringLiteral(" as ") + QLatin1String(ad))) << tur << ad;
        EXPECT_TRUE(sql.contains(QStringLiteral("\"ŞUBAT\" as TTBuAyAdi")));
        // The month's days are bound: its first day, its last day to the last second.
        EXPECT_TRUE(sql.contains(QStringLiteral("Tarih Between :PersAyBasi And :PersAySonu")));
        EXPECT_EQ(q.param(QStringLiteral("PersAyBasi")).toDateTime(), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
        EXPECT_EQ(q.param(QStringLiteral("PersAySonu")).toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
        // No year in the text means the dates reached the statement only as parameters, so no
        // engine's date literal format is involved.
        EXPECT_FALSE(sql.contains(QStringLiteral("2024"))) << tur;
        EXPECT_TRUE(TFonkDB::KuralTehlikeleri(sql, tur).isEmpty()) << tur;
    }
    // The list's field list leaves the computed month columns out.
    vn::db::Dataset ds;
    // The names mix stored and computed columns, and the computed ones differ in letter case at
    // the start. Only CariID and Unvan may remain, in their original order.
    for (const char* ad : {"CariID", "ttBuAyToplamTaahhut", "ttBuAyKalanTaahhut", "TTBuAyAdi", "Unvan"})
        ds.addDataField(QLatin1String(ad));
    EXPECT_EQ(AdoAlanListesi(ds), QStringLiteral("CariID,Unvan"));
}

}  // namespace
