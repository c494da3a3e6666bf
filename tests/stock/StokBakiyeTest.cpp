// The stock balance columns over a small ledger, on both engines: sums,
// averages, profit and the limit status per card; deleted rows and other
// kinds left out; the open-order columns, the remaining-quantity filter and
// the one-card query; the SQL Server text as text.
#include "StokFixture.h"

#include "core/FonkDB.h"
#include "stock/FrmStokKart.h"
#include "stock/StokBakiyeSQL.h"

#include <QSet>

#include <cmath>

namespace {

// The table prefix. The text test at the end spells it out inside its expected SQL, so the two
// have to change together.
const QString P = QStringLiteral("Kx_1_1_");

class StokBakiyeTest : public StokTest {
protected:
    void SetUp() override
    {
        StokTest::SetUp();
        // A skip or fatal failure in the base only returns from that function, so it has to be
        // asked for here; otherwise the inserts below would run without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Warn below 5 and above 100. Three of the cards get these limits; SIFIR and MİKTARSIZ
        // have none.
        const QVariantMap limitli{{QStringLiteral("UyarMaxMinMikAktif"), true},
                                  {QStringLiteral("UyarMinStokMik"), 5},
                                  {QStringLiteral("UyarMaxStokMik"), 100}};
        bos = stok(QStringLiteral("BOŞ"), limitli);
        sifir = stok(QStringLiteral("SIFIR"));
        dusuk = stok(QStringLiteral("DÜŞÜK"), limitli);
        yuksek = stok(QStringLiteral("YÜKSEK"), limitli);
        tutarli = stok(QStringLiteral("MİKTARSIZ"));

        // In 10 for 118 (VAT 18), out 10 for 236 (VAT 36): nothing left.
        hareket(sifir, 1, 1, {{QStringLiteral("GirenStokMik"), 10}, {QStringLiteral("GirenStokTutar"), 118},
                              {QStringLiteral("KDVTutar"), 18}, {QStringLiteral("IskontoTutar"), 2}});
        hareket(sifir, 3, 0, {{QStringLiteral("CikanStokMik"), 10}, {QStringLiteral("CikanStokTutar"), 236},
                              {QStringLiteral("KDVTutar"), 36}, {QStringLiteral("IskontoTutar"), 4}});
        // Not stock rows: deleted, an invoice header, another ledger kind.
        hareket(sifir, 1, 1, {{QStringLiteral("GirenStokMik"), 50}, {QStringLiteral("GirenStokTutar"), 500},
                              {QStringLiteral("Silindi"), true}});
        // This row and the next are left out of the balance columns, which take kinds 1, 3 and 9.
        // The remaining-quantity filter counts both, and the one-card query counts kind 5, so
        // their quantities show up in later tests.
        hareket(sifir, 2, 1, {{QStringLiteral("GirenStokMik"), 99}, {QStringLiteral("KDVTutar"), 9}});
        hareket(sifir, 5, 1, {{QStringLiteral("GirenStokMik"), 4}});
        // Orders: one open, one already invoiced.
        hareket(sifir, 201, 1, {{QStringLiteral("GirenStokMik"), 7}, {QStringLiteral("CikanStokMik"), 3}});
        hareket(sifir, 201, 1, {{QStringLiteral("GirenStokMik"), 100}, {QStringLiteral("Faturalandi"), true}});

        // 3 is below the minimum of 5; the 150 of the next card is above the maximum of 100.
        hareket(dusuk, 9, 1, {{QStringLiteral("GirenStokMik"), 3}, {QStringLiteral("GirenStokTutar"), 30}});
        hareket(yuksek, 3, 1, {{QStringLiteral("GirenStokMik"), 150}, {QStringLiteral("GirenStokTutar"), 1500}});
        // No quantity at all: this row would make an average divide by 0.
        hareket(tutarli, 1, 1, {{QStringLiteral("GirenStokTutar"), 50}});
    }

    // The fragment over every card, by StokID.
    QMap<int, QVariantMap> oku(const QString& parca, const QString& birlesim = QString())
    {
        vn::db::Dataset ds;
        // The fragment must bring StokID along, as it becomes the key below. birlesim is the join
        // text the grouped form needs after the table name.
        ds.setSql(QStringLiteral("Select ") + parca + QStringLiteral(" From ") + P + QStringLiteral("StokKart") + birlesim);
        EXPECT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString();
        QMap<int, QVariantMap> m;
        // The failed open above does not stop the helper, so the loop asks isOpen() itself and an
        // unopened query gives an empty map.
        for (int r = 0; ds.isOpen() && r < ds.rowCount(); ++r) {
            QVariantMap satir;
            for (int c = 0; c < ds.fieldCount(); ++c)
                satir.insert(ds.field(c).name(), ds.valueAt(r, c));
            // A card that came back twice would overwrite its first row here, so a map of the
            // right size does not prove that the query returned no duplicates.
            m.insert(satir.value(QStringLiteral("StokID")).toInt(), satir);
        }
        return m;
    }
    QList<int> kalanFiltresi(const QString& karsilastirma)
    {
        vn::db::Dataset ds;
        // The comparison is set directly behind the subselect, so the fragment has to be usable as
        // a value in a WHERE clause.
        ds.setSql(QStringLiteral("Select StokID From ") + P + QStringLiteral("StokKart where ") +
                  TStokBakiyeSQL::StokKalanSQL(int(kind()), P) + karsilastirma + QStringLiteral(" Order By StokID"));
        EXPECT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString();
        QList<int> l;
        for (const QString& s : sutun(ds, QStringLiteral("StokID")))
            l << s.toInt();
        return l;
    }

    int bos = 0, sifir = 0, dusuk = 0, yuksek = 0, tutarli = 0;
};

// Checks only the columns named in beklenen, so a test can list just those that matter for its
// card.
void sayilarEsit(const QVariantMap& satir, const QVariantMap& beklenen, const char* kart)
{
    for (auto it = beklenen.cbegin(); it != beklenen.cend(); ++it) {
        // Without this a misspelt or missing column would read as an invalid value, turn into 0
        // and pass wherever 0 is expected. The assertion leaves this function only; the calling
        // test goes on.
        ASSERT_TRUE(satir.contains(it.key())) << kart << ' ' << it.key().toStdString();
        EXPECT_NEAR(satir.value(it.key()).toDouble(), it.value().toDouble(), 1e-9)
            << kart << ' ' << it.key().toStdString();
    }
}

TEST_P(StokBakiyeTest, ColumnsAndLimitStatusPerCard)
{
    const QMap<int, QVariantMap> m = oku(TStokBakiyeSQL::StokBakiyeSQL(int(kind()), P) + QStringLiteral(",StokID"));
    ASSERT_EQ(m.size(), 5);
    // 19 figures, the status text and the StokID added to the fragment.
    EXPECT_EQ(m[bos].keys().size(), 21);

    // Every column of a card without rows reads 0; its status is normal
    // even with limits on.
    QVariantMap hepsiSifir;
    // The status is text and cannot be compared as a number; it is checked in the table at the end
    // of this test.
    for (const QString& ad : TStokBakiyeSQL::StokBakiyeKolonlari())
        if (ad != QLatin1String("TTLimitDurumTXT"))
            hepsiSifir.insert(ad, 0);
    sayilarEsit(m[bos], hepsiSifir, "BOŞ");

    // In: 118 - 18 = 100 without VAT, over 10 pieces an average of 10. Out: 236 - 36 = 200,
    // average 20. With VAT the averages are 11.8 and 23.6. The amount left is 118 - 236 = -118,
    // although no piece is left. The deleted row, the kinds 2 and 5 and the orders would each move
    // one of these figures.
    sayilarEsit(m[sifir],
                {{QStringLiteral("HSB_KDVTutarSatis"), 36},
                 {QStringLiteral("HSB_KDVTutarAlis"), 18},
                 {QStringLiteral("HSB_IskSatisTutar"), 4},
                 {QStringLiteral("HSB_IskAlisTutar"), 2},
                 {QStringLiteral("HSB_KDVSizGirenStokTutar"), 100},
                 {QStringLiteral("HSB_KDVSizCikanStokTutar"), 200},
                 {QStringLiteral("HSB_SatisKari"), 100},  // (20 - 10) x 10
                 {QStringLiteral("HSB_KalanStokSatisTutari"), 0},
                 {QStringLiteral("HSB_KalanStokAlisTutari"), 0},
                 {QStringLiteral("HSB_OrtBirimFiyatGirenKDVHaric"), 10},
                 {QStringLiteral("HSB_OrtBirimFiyatCikanKDVHaric"), 20},
                 {QStringLiteral("HSB_OrtBirimFiyatGirenKDVDahil"), 11.8},
                 {QStringLiteral("HSB_OrtBirimFiyatCikanKDVDahil"), 23.6},
                 {QStringLiteral("HSB_MikGirenStok"), 10},
                 {QStringLiteral("HSB_MikCikanStok"), 10},
                 {QStringLiteral("HSB_MikKalanStok"), 0},
                 {QStringLiteral("HSB_TutarGirenStok"), 118},
                 {QStringLiteral("HSB_TutarCikanStok"), 236},
                 {QStringLiteral("HSB_TutarKalanStok"), -118}},
                "SIFIR");
    // An amount without a quantity: no average, no division error.
    sayilarEsit(m[tutarli],
                {{QStringLiteral("HSB_OrtBirimFiyatGirenKDVHaric"), 0},
                 {QStringLiteral("HSB_OrtBirimFiyatGirenKDVDahil"), 0},
                 {QStringLiteral("HSB_KalanStokAlisTutari"), 0},
                 {QStringLiteral("HSB_KDVSizGirenStokTutar"), 50},
                 {QStringLiteral("HSB_TutarGirenStok"), 50}},
                "MİKTARSIZ");
    // 1500 / 150 = 10 apiece, times the 150 left gives 1500 again.
    sayilarEsit(m[yuksek], {{QStringLiteral("HSB_MikKalanStok"), 150}, {QStringLiteral("HSB_KalanStokAlisTutari"), 1500}},
                "YÜKSEK");

    // Having no rows and having nothing left are different: a card without rows is NORMAL, while
    // rows that add up to 0 give EKSİK STOK even where no limits are set. With limits on, 3 lies
    // under 5 and 150 over 100.
    const struct {
        int kart;
        const char* durum;
    } durumlar[] = {{bos, "NORMAL"}, {sifir, "EKSİK STOK"}, {dusuk, "DÜŞÜK STOK"}, {yuksek, "YÜKSEK STOK"},
                    {tutarli, "EKSİK STOK"}};
    for (const auto& d : durumlar)
        EXPECT_EQ(m[d.kart].value(QStringLiteral("TTLimitDurumTXT")).toString(), QString::fromUtf8(d.durum)) << d.durum;
}

TEST_P(StokBakiyeTest, MiniFormOpenOrdersAndQuantityFilter)
{
    const QMap<int, QVariantMap> mini = oku(TStokBakiyeSQL::StokBakiyeMiniSQL(int(kind()), P) + QStringLiteral(",StokID"));
    const QMap<int, QVariantMap> tam = oku(TStokBakiyeSQL::StokBakiyeSQL(int(kind()), P) + QStringLiteral(",StokID"));
    // On MySQL only the quantity, amount and status columns.
    EXPECT_EQ(mini[sifir].size(), kind() == vn::db::Kind::Local ? 21 : 8);
    // Runs over the short form's own columns, so it holds on both engines: whatever the short form
    // delivers must read exactly as in the full one.
    for (auto it = mini[sifir].cbegin(); it != mini[sifir].cend(); ++it)
        EXPECT_EQ(it.value().toString(), tam[sifir].value(it.key()).toString()) << it.key().toStdString();

    // The invoiced order line drops out.
    const QMap<int, QVariantMap> siparis = oku(TStokBakiyeSQL::SiparisBakiyeSQL(int(kind()), P) + QStringLiteral(",StokID"));
    // Only the open order of 7 in and 3 out; the 100 of the invoiced one would otherwise make it
    // 107.
    sayilarEsit(siparis[sifir], {{QStringLiteral("TTSiparisGirenMik"), 7}, {QStringLiteral("TTSiparisCikanMik"), 3}}, "SIFIR");
    sayilarEsit(siparis[bos], {{QStringLiteral("TTSiparisGirenMik"), 0}, {QStringLiteral("TTSiparisCikanMik"), 0}}, "BOŞ");

    // The filter counts every live kind below 100 (SIFIR: 0 + 99 + 4 left)
    // and a card without rows as 0.
    const struct {
        const char* karsilastirma;
        // In ascending StokID, which is the order in which SetUp creates the cards.
        QList<int> kartlar;
    } filtreler[] = {{">2", {sifir, dusuk, yuksek}}, {"=0", {bos, tutarli}}, {"<4", {bos, dusuk, tutarli}},
                     {"=103", {sifir}}};
    // SIFIR is 10 - 10 + 99 + 4 = 103 here although its balance column says 0. The order rows have
    // kind 201 and stay out, as does the deleted 50. MİKTARSIZ has a row but no quantity, so it
    // counts as 0 beside the empty card.
    for (const auto& f : filtreler)
        EXPECT_EQ(kalanFiltresi(QString::fromLatin1(f.karsilastirma)), f.kartlar) << f.karsilastirma;
}

// The stock card window's fragments end with the card's StokID, so a list
// joins them by the card without naming it again.
TEST_P(StokBakiyeTest, CardWindowFragmentsEndWithTheCardsStokID)
{
    // The form is used only for its SQL text and is never shown.
    TFrmStokKart f;
    for (const QString& parca : {f.fnkSQLStokBakiye(), f.fnkSQLStokBakiyeMINI(), f.fnkSQLSiparisBakiye()}) {
        vn::db::Dataset ds;
        ds.setSql(QStringLiteral("Select ") + parca + QStringLiteral(" From ") + P + QStringLiteral("StokKart"));
        ASSERT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString();
        // More than one column, so that StokID being last also means something stands before it.
        ASSERT_GT(ds.fieldCount(), 1);
        EXPECT_EQ(ds.field(ds.fieldCount() - 1).name(), QStringLiteral("StokID")) << parca.toStdString();
        // One row for each card, those without movements included.
        EXPECT_EQ(ds.rowCount(), 5);
    }
}

TEST_P(StokBakiyeTest, OneCardQuerySkipsInvoiceHeaders)
{
    vn::db::Dataset ds;
    ds.setQuery(TStokBakiyeSQL::BakiyeHesaplaSQL(int(kind()), P, sifir));
    ASSERT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString();
    ASSERT_EQ(ds.rowCount(), 1);
    // Names and order both: the column list has to be kept in step with the SELECT.
    EXPECT_EQ(ds.fieldNames(), TStokBakiyeSQL::BakiyeHesaplaKolonlari());
    // Kind 5 counts (in 4), the header of kind 2 and the deleted row do not.
    const struct {
        const char* ad;
        // In 10 + 4 = 14, out 10, 4 left. The VAT stays at 18 because the header's 9 is not
        // counted. Kind 5 brings 4 pieces without an amount, which lowers the average cost: 100 /
        // 14 = 7.14, so the profit is 200 - 71.43 = 128.57 and not the 100 of the balance columns.
        double deger;
    } beklenen[] = {{"HSB_GirStokMik", 14}, {"HSB_CikStokMik", 10}, {"HSB_KalanStokMik", 4},
                    {"HSB_GirStokTutar", 118}, {"HSB_KDVTutarAlis", 18}, {"HSB_SatisKari", 200.0 - 100.0 / 14 * 10}};
    for (const auto& b : beklenen)
        EXPECT_NEAR(ds.field(QLatin1String(b.ad)).asFloat(), b.deger, 1e-9) << b.ad;

    // A card without rows: every column 0.
    ds.setQuery(TStokBakiyeSQL::BakiyeHesaplaSQL(int(kind()), P, bos));
    ASSERT_TRUE(FonkDB->fnkAdoAktif(ds));
    for (int c = 0; c < ds.fieldCount(); ++c)
        EXPECT_EQ(ds.field(c).asFloat(), 0.0) << ds.field(c).name().toStdString();
}

TEST_P(StokBakiyeTest, GroupedFormGivesTheSameColumns)
{
    const QMap<int, QVariantMap> tek = oku(TStokBakiyeSQL::StokBakiyeSQL(int(kind()), P) + QStringLiteral(",StokID"));
    // Limited to three of the cards: the others read 0 and "NORMAL" like a card without rows.
    const TStokBakiyeToplu b = TStokBakiyeSQL::StokBakiyeTopluSQL(
        int(kind()), P, QStringLiteral(" and StokID IN (%1,%2,%3)").arg(sifir).arg(dusuk).arg(tutarli));
    // StokID is named with its table here because the joined part can bring a StokID of its own,
    // which would make the bare name ambiguous.
    const QMap<int, QVariantMap> toplu = oku(b.kolonlar + QStringLiteral(",") + P + QStringLiteral("StokKart.StokID"), b.birlesim);
    // Cards outside the limit still get a row, so the join must not drop them.
    ASSERT_EQ(toplu.size(), tek.size());
    // The empty card is not in the limit, yet agrees with the single form, since it reads 0 and
    // NORMAL either way.
    for (int kart : {sifir, dusuk, tutarli, bos})
        for (const QString& ad : TStokBakiyeSQL::StokBakiyeKolonlari())
            EXPECT_EQ(toplu[kart].value(ad).toString(), tek[kart].value(ad).toString()) << kart << ' ' << ad.toStdString();
    // This card really holds 150. Left out of the limit it looks empty, so a caller may use the
    // figures only for the cards it asked for.
    EXPECT_EQ(toplu[yuksek].value(QStringLiteral("HSB_MikKalanStok")).toDouble(), 0.0);
    EXPECT_EQ(toplu[yuksek].value(QStringLiteral("TTLimitDurumTXT")).toString(), QStringLiteral("NORMAL"));
}

VN_DB_TEST_SUITE(StokBakiyeTest);

// Compares texts only, so it needs no engine and is a plain TEST outside the suite above.
TEST(StokBakiyeMetni, SqlServerSharesTheCaseText)
{
    // One CASE text for SQL Server and MySQL, the IIF one for the local engine.
    EXPECT_EQ(TStokBakiyeSQL::StokBakiyeSQL(VT_MSSQL, P), TStokBakiyeSQL::StokBakiyeSQL(VT_MYSQL, P));
    EXPECT_EQ(TStokBakiyeSQL::SiparisBakiyeSQL(VT_MSSQL, P), TStokBakiyeSQL::SiparisBakiyeSQL(VT_MYSQL, P));
    // The two spellings must not mix: no IIF in the shared text, no CASE in the local one.
    EXPECT_FALSE(TStokBakiyeSQL::StokBakiyeSQL(VT_MSSQL, P).contains(QLatin1String("IIF(")));
    EXPECT_FALSE(TStokBakiyeSQL::StokBakiyeSQL(VT_ACCESS, P).contains(QLatin1String("CASE ")));
    // SQL Server has no shorter form: the short query is the full one there.
    EXPECT_EQ(TStokBakiyeSQL::StokBakiyeMiniSQL(VT_MSSQL, P), TStokBakiyeSQL::StokBakiyeSQL(VT_MSSQL, P));

    // Pinned letter by letter, blanks included. "Silindi<>True" is still the neutral spelling at
    // this stage; the dialect step at the end of the test rewrites it.
    const QString kalanSutunu =
        QStringLiteral(" (select CASE WHEN sum(GirenStokMik-CikanStokMik) IS NOT NULL THEN sum(GirenStokMik-CikanStokMik) ELSE 0 END"
                       " from Kx_1_1_CariHareket where Kx_1_1_CariHareket.StokID=Kx_1_1_StokKart.StokID and Silindi<>True and "
                       "(HareketTurKodu=1 or HareketTurKodu=3 or HareketTurKodu=9) ) as HSB_MikKalanStok");
    EXPECT_TRUE(TStokBakiyeSQL::StokBakiyeSQL(VT_MSSQL, P).contains(kalanSutunu));
    // Same sum as the column above but a different choice of rows: every kind below 100 instead of
    // 1, 3 and 9. That is why the filter and the column can disagree about a card, 103 against 0
    // for SIFIR.
    EXPECT_EQ(TStokBakiyeSQL::StokKalanSQL(VT_MSSQL, P),
              QStringLiteral("(select CASE WHEN sum(GirenStokMik-CikanStokMik) IS NOT NULL THEN sum(GirenStokMik-CikanStokMik) "
                             "ELSE 0 END from Kx_1_1_CariHareket where Kx_1_1_CariHareket.StokID=Kx_1_1_StokKart.StokID and "
                             "Silindi<>True and HareketTurKodu<100 ) "));
    // The dialect rewrite for SQL Server: True as 1, the status texts quoted singly.
    const QString mssql = TFonkDB::MSSQLSorgu(TStokBakiyeSQL::StokBakiyeSQL(VT_MSSQL, P), VT_MSSQL);
    EXPECT_TRUE(mssql.contains(QStringLiteral("THEN 'DÜŞÜK STOK'"))) << mssql.toStdString();
    // No double quote may be left anywhere in the statement, not only around the status text
    // checked above.
    EXPECT_FALSE(mssql.contains(u'"'));
}

}  // namespace
