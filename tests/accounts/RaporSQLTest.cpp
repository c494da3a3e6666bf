// The reports' statements on both engines over one hand-computed company
// (RaporFixture.h): which rows each report lists, the paid and remaining
// amount per invoice, the VAT per month with the previous month's carry,
// the business status sums (NULL over no rows) and the cash and bank list;
// the computed VAT columns as a table; the SQL Server texts as text.
#include "RaporFixture.h"

#include "accounts/RaporSQL.h"
#include "core/FonkDB.h"

#include <QLocale>
#include <QSet>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

using vn::db::Dataset;
using Kume = QSet<QString>;

// Builds the expected set from plain row names, which keeps the case tables below readable; an
// empty list means that no row may be returned.
Kume kume(std::initializer_list<const char*> l)
{
    Kume k;
    for (const char* s : l)
        k.insert(QLatin1String(s));
    return k;
}

// Runs the report statements directly, without their windows. adlar() answers which rows a
// statement returns, while ac() leaves the dataset open for tests that read amounts and names from
// it.
class RaporSQLTest : public RaporFixture {
protected:
    // Opens q; the rows stay readable in ds.
    void ac(Dataset& ds, const vn::db::Query& q)
    {
        ds.setQuery(q);
        // ASSERT_TRUE needs a function returning void, hence the dataset passed in by the caller.
        // A failure leaves only this helper; the calling test goes on with a dataset that did not
        // open.
        ASSERT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString() << "\n" << q.sql.toStdString();
        // Every row is loaded at once, so that recordCount() and locate() in the tests work on the
        // whole result.
        ds.fetchAll();
    }
    // Uses a dataset of its own per call, so one test can compare many statements. The statement
    // must return the Aciklama column, since the rows are told apart by it.
    Kume adlar(const vn::db::Query& q)
    {
        Dataset ds(&db());
        ac(ds, q);
        Kume k;
        for (ds.first(); !ds.eof(); ds.next())
            k.insert(ds.field(QStringLiteral("Aciklama")).asString());
        return k;
    }
    // A member initialiser runs when the test object is constructed, before SetUp, so baglam()
    // cannot count on the rows written there. It supplies the engine kind and the table prefix
    // that each statement builder takes.
    const TBaglam b = baglam();
};

TEST_P(RaporSQLTest, StockEntriesAndExitsPerTransferChoice)
{
    // March alone has no exits: R18 is a transfer, R20 is deleted, and R2 and R3 are invoice
    // lines. With the lines switched on, R2, R3 and R23 appear, the last two dated 15:00 on the
    // final day of a month. R16 is missing there because that range ends in April.
    const struct {
        const char* iz;
        int transfer;
        QDate basla, bitis;
        bool faturaSatirlari;
        Kume cikis, giris;
    } durumlar[] = {
        // Opening and production rows in (the production at 15:00 of the last
        // day too), the transfer out, invoice lines never.
        {"March", DTTransferHaric, QDate(2024, 3, 1), QDate(2024, 3, 31), false, {}, kume({"R15", "R17"})},
        {"March to May", DTTransferHaric, QDate(2024, 3, 1), QDate(2024, 5, 31), false, kume({"R16"}),
         kume({"R15", "R17"})},
        {"only transfers", DTSadeceTransfer, QDate(2024, 3, 1), QDate(2024, 5, 31), false, kume({"R18"}),
         kume({"R19"})},
        {"every row", DTTumu, QDate(2024, 3, 1), QDate(2024, 5, 31), false, kume({"R16", "R18"}),
         kume({"R15", "R17", "R19"})},
        // The hidden choice: the lines instead of the headers (which carry no stock card).
        {"invoice lines", DTTransferHaric, QDate(2024, 3, 1), QDate(2024, 4, 30), true, kume({"R2", "R3", "R23"}),
         kume({"R15", "R17", "R5", "R24"})},
    };
    for (const auto& d : durumlar) {
        // A fresh set of options per case keeps one case's choices from leaking into the next.
        TAlisSatisSecenekleri s;
        s.Tur = ASStok;
        s.TransferTuru = d.transfer;
        s.TarihBasla = d.basla;
        s.TarihBitis = d.bitis;
        s.FaturaHareketleri = d.faturaSatirlari;
        // The second argument picks the grid, 0 for exits and 1 for entries, the same codes the
        // rows carry in IslemKodu.
        EXPECT_EQ(adlar(TRaporSQL::AlisSatisSQL(s, 0, b.tur, b.onEk)), d.cikis) << d.iz;
        EXPECT_EQ(adlar(TRaporSQL::AlisSatisSQL(s, 1, b.tur, b.onEk)), d.giris) << d.iz;
    }

    // The names beside the row.
    TAlisSatisSecenekleri s;
    s.TransferTuru = DTSadeceTransfer;
    // With the date range off and only transfers chosen, the entry side comes down to R19 alone,
    // so the single row can be read without a search.
    s.TarihAraligi = false;
    Dataset ds(&db());
    ac(ds, TRaporSQL::AlisSatisSQL(s, 1, b.tur, b.onEk));
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.field(QStringLiteral("HSB_StokAdi")).asString(), QStringLiteral("ÇAY"));
    EXPECT_EQ(ds.field(QStringLiteral("HSB_DepoAdi")).asString(), QStringLiteral("ŞUBE DEPO"));
    // The (G) marks the entry half of the pair; R19 brings the tea into the branch warehouse.
    EXPECT_EQ(ds.field(QStringLiteral("TTIslemTuruTXT")).asString(), QStringLiteral("TRANSFER(G)"));
}

TEST_P(RaporSQLTest, AccountDebitsAndCreditsHeadersOrLines)
{
    TAlisSatisSecenekleri s;
    s.Tur = ASCari;
    s.TarihBasla = QDate(2024, 3, 1);
    s.TarihBitis = QDate(2024, 3, 31);
    // No row without an account (R10, the transfer), never a deleted one;
    // the order, its line and the quote are listed.
    EXPECT_EQ(adlar(TRaporSQL::AlisSatisSQL(s, 0, b.tur, b.onEk)), kume({"R1", "R6", "R21", "R22", "R29"}));
    // The payments R7 and R8 and both cheques count as credits beside the purchase invoice. R9 is
    // missing because it is deleted, R10 because it has no account.
    EXPECT_EQ(adlar(TRaporSQL::AlisSatisSQL(s, 1, b.tur, b.onEk)), kume({"R4", "R7", "R8", "R11", "R12"}));
    // Lines now take the place of headers: R1 gives way to R2 and R3, and R4 to R5. R6 has no
    // lines, so the retail invoice drops out of the debits entirely.
    s.FaturaHareketleri = true;
    EXPECT_EQ(adlar(TRaporSQL::AlisSatisSQL(s, 0, b.tur, b.onEk)), kume({"R2", "R3", "R21", "R22", "R29"}));
    EXPECT_EQ(adlar(TRaporSQL::AlisSatisSQL(s, 1, b.tur, b.onEk)), kume({"R5", "R7", "R8", "R11", "R12"}));

    Dataset ds(&db());
    s.FaturaHareketleri = false;
    ac(ds, TRaporSQL::AlisSatisSQL(s, 0, b.tur, b.onEk));
    // The row is found by name, because the order in which the statement returns the rows is not
    // part of this test.
    ASSERT_TRUE(ds.locate(QStringLiteral("Aciklama"), QStringLiteral("R1")));
    EXPECT_EQ(ds.field(QStringLiteral("HSB_ChUnvan")).asString(), QStringLiteral("ALFA TİCARET"));
    EXPECT_EQ(ds.field(QStringLiteral("TTIslemTuruTXT")).asString(), QStringLiteral("SATIŞ-FATURASI"));
}

TEST_P(RaporSQLTest, InvoicesWithPaidAndRemaining)
{
    // Default dates go with the range switched off, and an empty number or account list filters
    // nothing. The number matches on a part, so SF-00 finds both SF-001 and SF-003. The case with
    // a quote must run without an SQL error and find nothing.
    const struct {
        const char* iz;
        int tur;
        bool aralik;
        QDate basla, bitis;
        QString no;
        QList<int> cariler;
        Kume beklenen;
    } durumlar[] = {
        // The retail account's invoice (R6) never.
        {"sales", FLSatis, false, {}, {}, {}, {}, kume({"R1", "R27"})},
        {"purchases", FLAlis, false, {}, {}, {}, {}, kume({"R4"})},
        {"all", FLTumu, false, {}, {}, {}, {}, kume({"R1", "R4", "R27"})},
        {"March", FLSatis, true, QDate(2024, 3, 1), QDate(2024, 3, 31), {}, {}, kume({"R1"})},
        // 15:00 on the end day is in.
        {"April", FLTumu, true, QDate(2024, 4, 1), QDate(2024, 4, 30), {}, {}, kume({"R27"})},
        {"number", FLTumu, false, {}, {}, QStringLiteral("SF-00"), {}, kume({"R1", "R27"})},
        {"another number", FLTumu, false, {}, {}, QStringLiteral("AF-"), {}, kume({"R4"})},
        {"number with a quote", FLTumu, false, {}, {}, QStringLiteral("F'%"), {}, {}},
        {"account", FLTumu, false, {}, {}, {}, {B}, kume({"R4"})},
        {"two accounts", FLTumu, false, {}, {}, {}, {A, B}, kume({"R1", "R4", "R27"})},
    };
    for (const auto& d : durumlar) {
        TFaturaListeSecenekleri s;
        s.Tur = d.tur;
        s.TarihAraligi = d.aralik;
        s.TarihBasla = d.basla;
        s.TarihBitis = d.bitis;
        s.FaturaNo = d.no;
        s.Cariler = d.cariler;
        EXPECT_EQ(adlar(TRaporSQL::FaturaListeSQL(s, b.tur, b.onEk)), d.beklenen) << d.iz;
    }

    // The amounts are read with every filter off, so all three invoices are in one result.
    TFaturaListeSecenekleri s;
    s.Tur = FLTumu;
    s.TarihAraligi = false;
    Dataset ds(&db());
    ac(ds, TRaporSQL::FaturaListeSQL(s, b.tur, b.onEk));
    const struct {
        const char* ad;
        double odenen, kalan;
        const char* unvan;
    } tutarlar[] = {
        // 300 + 200 paid, the deleted 100 not.
        {"R1", 500, 500, "ALFA TİCARET"},
        {"R4", 0, 2000, "BETA GIDA"},
        {"R27", 0, 500, "ALFA TİCARET"},
    };
    for (const auto& t : tutarlar) {
        // A fatal check, because the reads after it take whatever row is current and would
        // otherwise blame the wrong invoice.
        ASSERT_TRUE(ds.locate(QStringLiteral("Aciklama"), QLatin1String(t.ad))) << t.ad;
        EXPECT_NEAR(ds.field(QStringLiteral("HSB_OdenenTutar")).asFloat(), t.odenen, 0.005) << t.ad;
        EXPECT_NEAR(ds.field(QStringLiteral("HSB_KalanOdeme")).asFloat(), t.kalan, 0.005) << t.ad;
        EXPECT_EQ(ds.field(QStringLiteral("HSB_Unvan")).asString(), QString::fromUtf8(t.unvan)) << t.ad;
    }
}

TEST_P(RaporSQLTest, VatPerMonthPerScope)
{
    // In the figures below, top is hesaplanan plus indirilecek. onceki is the month before,
    // deductible less computed, so it is negative when that month had VAT to pay: March's 1000 -
    // 1800 gives April -800, and April's 900 - 500 gives May 400.
    struct Ay {
        int yil, ay;
        double top, hesaplanan, indirilecek, onceki;
    };
    // March's 1800 is the sales lines' 1000 + 800. Its onceki is 0 because February has no rows,
    // while January does find December across the change of year. In the stock scope May's onceki
    // is 0 too, since April has no stock rows to carry from.
    const struct {
        int kapsam;
        std::vector<Ay> aylar;  // newest first
    } kapsamlar[] = {
        // Invoice headers (their 1800 and 1000), documents (R29) and deleted
        // rows (R20) never; January beside December 2023.
        {KDVTumu,
         {{2024, 5, 50, 50, 0, 400},
          {2024, 4, 1400, 500, 900, -800},
          {2024, 3, 2800, 1800, 1000, 0},
          {2024, 1, 100, 100, 0, 300},
          {2023, 12, 300, 0, 300, 0}}},
        {KDVFatura,
         {{2024, 4, 1400, 500, 900, -800},
          {2024, 3, 2800, 1800, 1000, 0},
          {2024, 1, 100, 100, 0, 300},
          {2023, 12, 300, 0, 300, 0}}},
        {KDVStok, {{2024, 5, 50, 50, 0, 0}, {2024, 3, 0, 0, 0, 0}}},
    };
    for (const auto& k : kapsamlar) {
        Dataset ds(&db());
        ac(ds, TRaporSQL::KDVSQL(k.kapsam, b.tur, b.onEk));
        // The count is fatal because the loop below steps through the result row by row and must
        // not run past its end.
        ASSERT_EQ(ds.recordCount(), int(k.aylar.size())) << k.kapsam;
        ds.first();
        // Rows are compared by position and not looked up, so this also checks that the newest
        // month comes first.
        for (const Ay& a : k.aylar) {
            const QString iz = QStringLiteral("%1 %2-%3").arg(k.kapsam).arg(a.yil).arg(a.ay);
            EXPECT_EQ(ds.field(QStringLiteral("KDVYili")).asInteger(), a.yil) << iz.toStdString();
            EXPECT_EQ(ds.field(QStringLiteral("KDVAyi")).asInteger(), a.ay) << iz.toStdString();
            EXPECT_NEAR(ds.field(QStringLiteral("TopKDVTutar")).asFloat(), a.top, 0.005) << iz.toStdString();
            EXPECT_NEAR(ds.field(QStringLiteral("HesaplananKDV")).asFloat(), a.hesaplanan, 0.005) << iz.toStdString();
            EXPECT_NEAR(ds.field(QStringLiteral("IndirilecekKDV")).asFloat(), a.indirilecek, 0.005) << iz.toStdString();
            EXPECT_NEAR(ds.field(QStringLiteral("OncekiAyKDVMahsub")).asFloat(), a.onceki, 0.005) << iz.toStdString();
            ds.next();
        }
    }
}

TEST_P(RaporSQLTest, BusinessStatusOfMarchAndTheCashAndBankLists)
{
    // The expected vectors below hold bare numbers in the order of this list, so a field added or
    // moved there has to be followed in both of them.
    const QStringList alanlar = TRaporSQL::IsletmeDurumAlanlari();
    // Worked out from the fixture's March rows; NaN: empty (no row).
    const double bos = std::numeric_limits<double>::quiet_NaN();
    // The figures come in threes, the third being the balance. It is the first less the second for
    // accounts, 1000 - 3800 = -2800, but the second less the first for cash and bank, where what
    // came in stands second: 1100 - 0 = 1100.
    const std::vector<double> mart = {
        1000, 3800, -2800,   // accounts: lines 600 + 400; 2000 + 300 + 200 + 100 + 500 + 700
        1000, 2000, -1000,   // stock: the lines with a card
        1000, 2500, -1500,   // open account: + the cheque in portfolio
        0, 1100, 1100,       // cash: 300 + 100 + the collected cheque's 700
        0, 200, 200,         // bank
        1050, 2000, -950,    // invoice headers, the retail one too
        0, 500, -500,        // cheques in portfolio
        bos, bos, bos,       // no notes in March
    };
    // The cheque collected into the box: it leaves the cheques for the cash.
    std::vector<double> tahsil = mart;
    // The three cheque fields turn empty and not 0, because no cheque is left in portfolio to sum.
    for (const auto& [ad, deger] : std::initializer_list<std::pair<const char*, double>>{
             {"AcikHesapAlacak", 2000}, {"AcikHesapBakiye", -1000}, {"PesinKasaGiren", 1600}, {"PesinKasaBakiye", 1600},
             {"CekVerilenTutar", bos}, {"CekAlinanTutar", bos}, {"CekBakiye", bos}})
        tahsil[alanlar.indexOf(QLatin1String(ad))] = deger;

    // The order matters: March is checked first, then the second round changes the data for good.
    // The cast gives both pointers the same type, which the braced list needs.
    for (const std::vector<double>* beklenen : {&mart, static_cast<const std::vector<double>*>(&tahsil)}) {
        if (beklenen == &tahsil) {
            // The payment code and the box turn R11 into a collected cheque, the same two fields
            // with which the fixture writes R12.
            ASSERT_TRUE(db().exec(QStringLiteral("UPDATE Kx_1_1_CariHareket SET OdemeKodu=1, KasaBankaID=? WHERE CariHareketID=?"),
                                  {K1, R11}));
        }
        Dataset ds(&db());
        ac(ds, TRaporSQL::IsletmeDurumSQL(QDate(2024, 3, 1), QDate(2024, 3, 31), b.tur, b.onEk));
        ASSERT_EQ(ds.recordCount(), 1);
        // The sizes must agree before the loop uses one index for both lists.
        ASSERT_EQ(alanlar.size(), int(beklenen->size()));
        for (int i = 0; i < alanlar.size(); ++i) {
            const double d = (*beklenen)[i];
            const vn::db::Field& f = ds.field(alanlar[i]);
            // NaN is unequal even to itself, so it can only be recognised with isnan(). A null
            // field is asked for directly, because asFloat() alone would not show the difference
            // between empty and 0.
            if (std::isnan(d))
                EXPECT_TRUE(f.isNull()) << alanlar[i].toStdString();
            else
                EXPECT_NEAR(f.asFloat(), d, 0.005) << alanlar[i].toStdString() << (beklenen == &tahsil ? " collected" : "");
        }
    }

    // A period without rows: every figure empty.
    Dataset bosDonem(&db());
    // February 2024 lies between the January and March rows and has none of its own.
    ac(bosDonem, TRaporSQL::IsletmeDurumSQL(QDate(2024, 2, 1), QDate(2024, 2, 29), b.tur, b.onEk));
    for (const QString& a : alanlar)
        EXPECT_TRUE(bosDonem.field(a).isNull()) << a.toStdString();

    // Boxes and banks over every date: April's 150 out is in.
    const struct {
        int odeme;
        const char* ad;
        double giren, cikan, kalan;
    } yerler[] = {{1, "ÇARŞI KASA", 1600, 150, 1450}, {2, "İŞ BANKASI", 200, 0, 200}};
    // The box counts on the cheque collected above: 300 + 100 + 700 + 500 = 1600 in, less 150 out,
    // leaves 1450. Moving this part before the update would make it 1100 and 950. Each kind has
    // one place in the fixture, hence one row.
    for (const auto& y : yerler) {
        Dataset ds(&db());
        ac(ds, TRaporSQL::KasaBankaBakiyeSQL(y.odeme, b.tur, b.onEk));
        ASSERT_EQ(ds.recordCount(), 1) << y.ad;
        EXPECT_EQ(ds.field(QStringLiteral("TTKasaBankaAdi")).asString(), QString::fromUtf8(y.ad));
        EXPECT_NEAR(ds.field(QStringLiteral("TTGiren")).asFloat(), y.giren, 0.005) << y.ad;
        EXPECT_NEAR(ds.field(QStringLiteral("TTCikan")).asFloat(), y.cikan, 0.005) << y.ad;
        EXPECT_NEAR(ds.field(QStringLiteral("TTKalanTutar")).asFloat(), y.kalan, 0.005) << y.ad;
    }
}

VN_DB_TEST_SUITE(RaporSQLTest);

// Needs no database: the computed columns are a plain function of month, year and the two VAT
// sums.
TEST(RaporSQL, VatMonthComputedColumns)
{
    QLocale eski;
    // The status text prints its amount with the default locale's decimal sign, so 1234,5 depends
    // on this line.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // The difference is rounded to two decimals before it is judged: 0.1 + 0.2 - 0.3 is a tiny
    // positive number in binary, yet it must give no amount and no status text, just like 700
    // against 700. The text drops trailing zeros and has no thousands point, while 0.456 becomes
    // 0,46.
    const struct {
        int ay, yil;
        double hesaplanan, indirilecek;
        double odenecek, devreden;
        const char* durum;
        const char* ayAdi;
    } durumlar[] = {
        {3, 2024, 1800, 1000, 800, 0, "800 TL ÖDENECEK KDVniz Var (360)", "MART"},
        {4, 2024, 500, 900, 0, 400, "400 TL Devreden KDV (190)", "NİSAN"},
        {5, 2024, 700, 700, 0, 0, "", "MAYIS"},
        // A float residue is no amount: 1000.1 - 200.1 reads 800, not 800,0000000001.
        {6, 2024, 1000.1, 200.1, 800, 0, "800 TL ÖDENECEK KDVniz Var (360)", "HAZİRAN"},
        {1, 2024, 0.1 + 0.2, 0.3, 0, 0, "", "OCAK"},
        {12, 2023, 1234.5, 0, 1234.5, 0, "1234,5 TL ÖDENECEK KDVniz Var (360)", "ARALIK"},
        {2, 2024, 0, 0.456, 0, 0.46, "0,46 TL Devreden KDV (190)", "ŞUBAT"},
    };
    for (const auto& d : durumlar) {
        const TKDVAyi k = TRaporSQL::KDVAyiHesapla(d.ay, d.yil, d.hesaplanan, d.indirilecek);
        EXPECT_EQ(k.HSBKDVAyi, QString::fromUtf8(d.ayAdi));
        EXPECT_EQ(k.HSBAciklama, QString::fromUtf8(d.ayAdi) + QStringLiteral(" AYI %1 YILI KDV TUTARLARI").arg(d.yil));
        // The strict comparison is possible because the function returns rounded amounts; the raw
        // 1000.1 - 200.1 might miss 800 by a few last digits.
        EXPECT_DOUBLE_EQ(k.HSBOdenecekKDV, d.odenecek) << d.ay;
        EXPECT_DOUBLE_EQ(k.HSBMahsubEdilenKDV, d.devreden) << d.ay;
        EXPECT_EQ(k.HSBTopDevredenKDV, 0.0);
        EXPECT_EQ(k.HSBDurum, QString::fromUtf8(d.durum)) << d.ay;
    }
    QLocale::setDefault(eski);
}

TEST(RaporSQL, RangeOfTheTwoGridReport)
{
    // The start is the first day of the month that holds today - 15. From 10 March that is 24
    // February, so the range opens on 1 February. 16 March is the earliest day that stays within
    // March, and 5 January reaches back to 21 December of the year before.
    const struct {
        QDate bugun, basla, bitis;
    } durumlar[] = {
        {QDate(2024, 3, 10), QDate(2024, 2, 1), QDate(2024, 3, 31)},
        {QDate(2024, 3, 20), QDate(2024, 3, 1), QDate(2024, 3, 31)},
        {QDate(2024, 3, 16), QDate(2024, 3, 1), QDate(2024, 3, 31)},
        {QDate(2024, 1, 5), QDate(2023, 12, 1), QDate(2024, 1, 31)},
        {QDate(2024, 2, 29), QDate(2024, 2, 1), QDate(2024, 2, 29)},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(TRaporSQL::AlisSatisBaslangic(d.bugun), d.basla) << d.bugun.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(TRaporSQL::AlisSatisBitis(d.bugun), d.bitis) << d.bugun.toString(Qt::ISODate).toStdString();
    }
}

// Every statement per kind: values bound (the transfer name, the number,
// the accounts), nothing the dialect rewrite could break, SQL Server's date
// parts in its own form (it cannot run here).
TEST(RaporSQL, StatementsPerKind)
{
    TAlisSatisSecenekleri as;
    as.TarihBasla = QDate(2024, 3, 1);
    as.TarihBitis = QDate(2024, 3, 31);
    TFaturaListeSecenekleri fl;
    // This number would change the statement if it were pasted into the text. Bound as a value it
    // leaves no trace there, which the check for OR 1=1 below relies on.
    fl.FaturaNo = QStringLiteral("x' OR 1=1 --");
    fl.Cariler = {7, 9};
    fl.TarihBasla = as.TarihBasla;
    fl.TarihBitis = as.TarihBitis;
    // Only texts and parameters are examined, so all three kinds can be checked without a
    // connection.
    for (int tur : {VT_ACCESS, VT_MSSQL, VT_MYSQL}) {
        QList<vn::db::Query> l;
        // The order of appending matters, because the checks at the end of the loop use positions:
        // 1 is the transfers-only statement and 4 the invoice list.
        for (int t : {DTTumu, DTSadeceTransfer, DTTransferHaric}) {
            as.TransferTuru = t;
            l << TRaporSQL::AlisSatisSQL(as, 0, tur, QStringLiteral("K_"));
        }
        as.Tur = ASCari;
        l << TRaporSQL::AlisSatisSQL(as, 1, tur, QStringLiteral("K_"));
        // Puts the stock kind back, or the next engine's round would build its first three
        // statements for accounts.
        as.Tur = ASStok;
        l << TRaporSQL::FaturaListeSQL(fl, tur, QStringLiteral("K_"));
        for (int k : {KDVTumu, KDVFatura, KDVStok})
            l << TRaporSQL::KDVSQL(k, tur, QStringLiteral("K_"));
        l << TRaporSQL::IsletmeDurumSQL(as.TarihBasla, as.TarihBitis, tur, QStringLiteral("K_"))
          << TRaporSQL::KasaBankaBakiyeSQL(1, tur, QStringLiteral("K_"));
        for (const vn::db::Query& q : l) {
            EXPECT_FALSE(q.sql.contains(QStringLiteral("OR 1=1"))) << tur;
            // Both range dates lie in 2024, so the year in the text would mean that a date was
            // written into the statement and not bound.
            EXPECT_FALSE(q.sql.contains(QStringLiteral("2024"))) << tur;
            EXPECT_TRUE(TFonkDB::KuralTehlikeleri(q.sql, tur).isEmpty())
                << tur << ": " << TFonkDB::KuralTehlikeleri(q.sql, tur).join(u'\n').toStdString();
        }
        EXPECT_EQ(l[1].param(QStringLiteral("Transfer")), QVariant(QStringLiteral("TRANSFER")));
        // Accounts are numbered from 0, so Cari1 is the second of 7 and 9.
        EXPECT_EQ(l[4].param(QStringLiteral("Cari1")), QVariant(9));
        // The end is bound as the last second of the day; with midnight, rows at 15:00 on the
        // closing day would fall out of the range.
        EXPECT_EQ(l[4].param(QStringLiteral("Bitis")), QVariant(QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59))));
    }
    // The date parts are checked after the rewrite for SQL Server, since that is the form the
    // engine would receive. Quoted part names must be gone by then, hence the last check for a
    // double quote.
    const QString kdv = TFonkDB::MSSQLSorgu(TRaporSQL::KDVSQL(KDVTumu, VT_MSSQL, QStringLiteral("K_")).sql, VT_MSSQL);
    EXPECT_TRUE(kdv.contains(QStringLiteral("DATEPART(month,G.KDVTarih)")));
    EXPECT_TRUE(kdv.contains(QStringLiteral("DATEPART(year,G.KDVTarih)")));
    EXPECT_FALSE(kdv.contains(u'"'));
}

}  // namespace
