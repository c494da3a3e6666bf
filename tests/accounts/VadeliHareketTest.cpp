// The movements falling due, on a built schema on both engines: one rule
// on every kind, and the SQL Server form as text.
#include "accounts/VadeliHareketler.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "platform/db/Dataset.h"
#include "support/CoreSchemaFixture.h"

#include <QSqlQuery>

namespace {

// Builds the due-movements query with VadeliHareketSorgusu for a given reference day and checks
// which rows come back. listelenen opens that query and returns the rows' descriptions, and a
// table of rows inserted on a real database says which of them belong in the list. The same test
// then switches one row's warning off through the open dataset and lists again. A second test
// needs no database: it builds the statement for three engine types and reads its text and its
// bound parameter.
class VadeliHareketTest : public vn::test::SchemaDbTest {
protected:
    QStringList listelenen(const QDate& referans)
    {
        vn::db::Dataset ds;
        ds.setQuery(VadeliHareketSorgusu(baglam().tur, QStringLiteral("Kx_1_1_"), VadeliHareketAlanlari(), referans));
        EXPECT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString();
        QStringList l;
        for (ds.first(); !ds.eof(); ds.next())
            l << ds.field(QStringLiteral("Aciklama")).asString();
        return l;
    }
};

}  // namespace

TEST_P(VadeliHareketTest, OneDueRuleOnEveryKind)
{
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kx_1_1_ChKart (Unvan) VALUES ('Çınar Ltd')")));
    const int cari = db().lastInsertId().toInt();
    const QDate r(2025, 3, 10);
    struct Satir {
        const char* ad;
        QVariant vade;
        QVariant gunOnce;
        int uyari, tur, silindi, odeme;
        bool listede;
    };
    // Dates are counted from the reference day 10 March, with an optional hour, because the time
    // of day matters at the edge. With a lead of 3 days the limit is the start of 14 March: gun(3,
    // 18) is 13 March 18:00 and is listed, gun(4) is 14 March 00:00 and is not.
    const auto gun = [&](int n, int saat = 0) { return QVariant(QDateTime(r.addDays(n), QTime(saat, 0))); };
    const Satir satirlar[] = {
        {"dün vadeli", gun(-1), 0, 1, 0, 0, 0, true},
        {"geçen yıl vadeli", gun(-365), 0, 1, 0, 0, 0, true},
        {"bugün vadeli", gun(0), 0, 1, 0, 0, 0, true},
        {"bugün akşam vadeli", gun(0, 23), 0, 1, 0, 0, 0, true},
        {"yarın vadeli, uyarı 0 gün", gun(1), 0, 1, 0, 0, 0, false},
        {"3 gün sonra, uyarı 3 gün", gun(3, 18), 3, 1, 0, 0, 0, true},
        {"4 gün sonra, uyarı 3 gün", gun(4), 3, 1, 0, 0, 0, false},
        {"uyarı günü boş", gun(0), QVariant(), 1, 0, 0, 0, false},
        {"uyarı kapalı", gun(0), 0, 0, 0, 0, 0, false},
        {"vade tarihi yok", QVariant(), 5, 1, 0, 0, 0, false},
        {"fatura satırı", gun(0), 0, 1, 3, 0, 0, false},
        {"tür 100", gun(0), 0, 1, 100, 0, 0, false},
        {"senet", gun(-2), 0, 1, 4, 0, 0, true},
        {"silinmiş", gun(0), 0, 1, 0, 1, 0, false},
        {"kasadan ödenmiş", gun(0), 0, 1, 0, 0, 1, false},
    };
    QStringList beklenen;
    for (const Satir& s : satirlar) {
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kx_1_1_CariHareket (CariID, Aciklama, VadeTarihi, GunOnceUyar, "
                                             "VadeUyariVer, HareketTurKodu, Silindi, OdemeKodu, Borc) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 100)"),
                              {cari, QString::fromUtf8(s.ad), s.vade, s.gunOnce, s.uyari, s.tur, s.silindi, s.odeme}))
            << db().lastError().toStdString();
        if (s.listede)
            beklenen << QString::fromUtf8(s.ad);
    }
    // The query's own order is not under test, so both lists are sorted before they are compared.
    QStringList l = listelenen(r);
    std::sort(l.begin(), l.end());
    std::sort(beklenen.begin(), beklenen.end());
    EXPECT_EQ(l, beklenen);

    // The account's name comes with the row; switching the warning off takes it out at the next listing.
    vn::db::Dataset ds;
    ds.setQuery(VadeliHareketSorgusu(baglam().tur, QStringLiteral("Kx_1_1_"), VadeliHareketAlanlari(), r));
    ASSERT_TRUE(FonkDB->fnkAdoAktif(ds));
    ASSERT_TRUE(ds.locate(QStringLiteral("Aciklama"), QStringLiteral("dün vadeli")));
    EXPECT_EQ(ds.field(QStringLiteral("HSB_Unvan")).asString(), QStringLiteral("Çınar Ltd"));
    const int id = ds.field(QStringLiteral("CariHareketID")).asInteger();
    // Changes the amount behind the back of the open dataset, which still holds the old 100. If
    // the warning were switched off by writing the whole row back, the 999 would be lost.
    ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_CariHareket SET Borc = 999 WHERE CariHareketID = ?"), {id}));
    ASSERT_TRUE(VadeUyarisiniDegistir(ds).tamam());
    // Only the warning was written: the amount changed meanwhile stays.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Borc FROM Kx_1_1_CariHareket WHERE CariHareketID = ?"), {id}).toDouble(), 999);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT VadeUyariVer FROM Kx_1_1_CariHareket WHERE CariHareketID = ?"), {id}).toInt(), 0);
    // The open dataset still finds the row after its warning is off; it is the fresh query in
    // listelenen that leaves it out.
    EXPECT_TRUE(ds.locate(QStringLiteral("Aciklama"), QStringLiteral("dün vadeli")));
    EXPECT_FALSE(listelenen(r).contains(QStringLiteral("dün vadeli")));
}

VN_DB_TEST_SUITE(VadeliHareketTest);

TEST(VadeliHareketSqlTest, EveryKindListsOverdueRowsWithTheRowsOwnLead)
{
    for (int tur : {VT_ACCESS, VT_MSSQL, VT_MYSQL}) {
        const vn::db::Query q = VadeliHareketSorgusu(tur, QStringLiteral("Kx_1_1_"), VadeliHareketAlanlari(), QDate(2025, 3, 10));
        // The statement is put through MSSQLSorgu for the engine type first, so the text checks
        // below read the translated form, while the parameter is read from the query itself.
        const QString sql = TFonkDB::MSSQLSorgu(q.sql, tur);
        SCOPED_TRACE(sql.toStdString());
        EXPECT_TRUE(TFonkDB::KuralTehlikeleri(q.sql, tur).isEmpty());
        // No lower bound: overdue rows stay; the lead is the row's own.
        EXPECT_FALSE(sql.contains(QStringLiteral("1800")));
        EXPECT_FALSE(sql.contains(QStringLiteral("Between")));
        EXPECT_EQ(q.param(QStringLiteral("VadeReferans")), QVariant(QDateTime(QDate(2025, 3, 10), QTime(0, 0))));
        EXPECT_TRUE(sql.contains(QStringLiteral(" and (OdemeKodu=0)")));
    }
    // The limit is the reference day plus the row's lead plus one, compared with a strict
    // less-than, so a movement due late on the last day still counts. With a lead of 0 and 1
    // January the limit is 2 January 00:00, and 1 January 23:00 is inside.
    EXPECT_TRUE(TFonkDB::MSSQLSorgu(VadeliHareketSorgusu(VT_MSSQL, QStringLiteral("P_"), QStringLiteral("Borc"), QDate(2025, 1, 1)).sql, VT_MSSQL)
                    .contains(QStringLiteral("VadeTarihi < DateAdd(day, GunOnceUyar + 1, :VadeReferans) and Silindi<>1")));
}
