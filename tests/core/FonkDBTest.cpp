// The dialect layer on a real database: every kind the tests can run (the
// local engine and MariaDB), through the rewrite and the engine's last step.
#include "core/FonkDB.h"
#include "core/ui/SonucGoster.h"
#include "core/ui/FrmError.h"
#include "core/Globals.h"

#include "support/CoreFixture.h"

#include <QPlainTextEdit>

using vn::db::Dataset;

namespace {

// Reads by record number through valueAt, so the list follows the order of the query and the
// comparisons check order as well as content. A dataset that is not open gives an empty list. The
// column is looked up inside the loop: with no records it is never asked for, with records it has
// to exist under the given name.
QList<int> ints(Dataset& ado, const QString& alan)
{
    QList<int> l;
    if (!ado.isOpen())
        return l;
    for (int i = 0; i < ado.recordCount(); ++i)
        l << ado.valueAt(i, ado.findField(alan)->index()).toInt();
    return l;
}

// Gives a test three cards and an empty movement table. The expected ids in the tests follow from
// these rows: card 1 is dated 14 March 2021 10:00 with limit 0.5, card 2 is dated 1 April 2021
// midnight with limit 0, and card 3 is the deleted one, dated 31 December 2020 23:00 with limit 2.
class FonkDBTest : public vn::test::CoreDbTest {
protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or a fatal assertion in the base only returns from the base's SetUp, so it has to
        // be asked for here; otherwise the tables would be created without a usable connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable("Kx_1_1_ChKart", "CariID:id, Unvan:text, Silindi:bool, Tarih:date, Limit1:float");
        createTable("Kx_1_1_CariHareket",
                    "CariHareketID:id, CariID:int, Borc:float, Alacak:float, Silindi:bool, HareketTurKodu:int, "
                    "Aciklama:text");
        // Accounts 1, 2, 3 by their own ids: a server may step the ids it gives.
        ASSERT_TRUE(db().exec("INSERT INTO Kx_1_1_ChKart (CariID, Unvan, Silindi, Tarih, Limit1) VALUES (1, ?, ?, ?, ?)",
                              {QStringLiteral("ABC LTD"), false, QDateTime(QDate(2021, 3, 14), QTime(10, 0)), 0.5}));
        // The name is made of Turkish capitals, dotted İ included, so that text comparison and the
        // way to the database and back are tested beyond plain ASCII.
        ASSERT_TRUE(db().exec("INSERT INTO Kx_1_1_ChKart (CariID, Unvan, Silindi, Tarih, Limit1) VALUES (2, ?, ?, ?, ?)",
                              {QStringLiteral("İĞDE ŞİRKETİ"), false, QDateTime(QDate(2021, 4, 1), QTime(0, 0)), 0.0}));
        // An hour before the new year: one added day moves this row from 2020 into 2021, which the
        // DateAdd case below depends on.
        ASSERT_TRUE(db().exec("INSERT INTO Kx_1_1_ChKart (CariID, Unvan, Silindi, Tarih, Limit1) VALUES (3, ?, ?, ?, ?)",
                              {QStringLiteral("SİLİNMİŞ"), true, QDateTime(QDate(2020, 12, 31), QTime(23, 0)), 2.0}));
    }

    // Opens base-dialect SQL through the layer and returns the CariID column.
    QList<int> ac(const QString& sql)
    {
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a failed open the result is an empty list, so the caller's
        // comparison fails too wherever rows were expected.
        Dataset ado;
        ado.setName(QStringLiteral("AdoDeneme"));
        ado.setSql(sql);
        EXPECT_TRUE(FonkDB->fnkAdoAktif(ado)) << sql.toStdString() << "\n" << ado.lastError().toStdString();
        return ints(ado, QStringLiteral("CariID"));
    }
};

}  // namespace

// The statements the program writes, in the base dialect, run on each kind
// with the same rows.
TEST_P(FonkDBTest, BaseDialectStatementsGiveTheSameRowsOnEveryKind)
{
    // The blanks at both ends let the cases join column lists and conditions to it without writing
    // their own.
    const QString t = QStringLiteral(" From Kx_1_1_ChKart ");
    struct Durum {
        QString sql;
        QList<int> beklenen;
    };
    // The limits lie right on the rows. With 14 March 10:00, "<" leaves card 1 out and "<=" takes
    // it in. One day added turns card 3 into 1 January 2021 23:00, which passes ">= 1 January".
    // One day taken off turns card 1 into 13 March 10:00, which is before 14 March, while card 2
    // becomes 31 March and stays out. The CASE yields 2 for card 3 and 0 for the others, so "> 0"
    // keeps just card 3.
    const Durum durumlar[] = {
        {"Select Top 1 CariID" + t + "Where Silindi=False Order By CariID", {1}},
        {"Select top 1 CariID" + t + "Order By CariID Desc", {3}},
        {"Select Top 2 CariID" + t + "Order By CariID Desc", {3, 2}},
        {"Select CariID" + t + "Where Silindi<>True Order By CariID", {1, 2}},
        {"Select CariID" + t + "Where Silindi=True", {3}},
        {"Select CariID" + t + "Where Unvan=\"ABC LTD\"", {1}},
        {"Select CariID" + t + "Where Unvan=\"İĞDE ŞİRKETİ\"", {2}},
        {"Select CariID" + t + "Where Tarih>=" + FonkDB->MsSQLTarih(QDate(2021, 3, 14)) + " Order By CariID", {1, 2}},
        {"Select CariID" + t + "Where Tarih<" + FonkDB->MsSQLTarihSaat(QDateTime(QDate(2021, 3, 14), QTime(10, 0))),
         {3}},
        {"Select CariID" + t + "Where Tarih<=" + FonkDB->MsSQLTarihSaat(QDateTime(QDate(2021, 3, 14), QTime(10, 0))) +
             " Order By CariID",
         {1, 3}},
        {"Select CariID" + t + "Where DateAdd(\"d\",1,Tarih)>=" + FonkDB->MsSQLTarih(QDate(2021, 1, 1)) +
             " Order By CariID",
         {1, 2, 3}},
        {"Select CariID" + t + "Where DateAdd(\"d\",-1,Tarih)<" + FonkDB->MsSQLTarih(QDate(2021, 3, 14)) +
             " Order By CariID",
         {1, 3}},
        {"Select CariID" + t + "Where DATEPART(\"m\",Tarih)=3", {1}},
        {"Select CariID" + t + "Where DATEPART(\"yyyy\",Tarih)=2020", {3}},
        {"Select CariID" + t + "Where Tarih<GETDATE() Order By CariID", {1, 2, 3}},
        {"Select CariID" + t + "Where Limit1>=" + SQLSayi(0.5) + " Order By CariID", {1, 3}},
        {"Select CariID" + t + "Where Limit1<" + SQLSayi(1.25) + " Order By CariID", {1, 2}},
        {"Select CariID, CASE WHEN Limit1>1 THEN Limit1 ELSE 0 END as TTLimit" + t +
             "Where CASE WHEN Limit1>1 THEN Limit1 ELSE 0 END > 0",
         {3}},
        {"Select (Select Count(*) From Kx_1_1_CariHareket Where Kx_1_1_CariHareket.CariID=Kx_1_1_ChKart.CariID) "
         "as HSB_Adet, *" + t + "Order By CariID",
         {1, 2, 3}},
        {"Select (Select Top 1 Unvan From Kx_1_1_ChKart K Where K.CariID=Kx_1_1_ChKart.CariID) as HSB_Unvan, *" +
             t + "Where Silindi=False Order By CariID",
         {1, 2}},
    };
    // A case that fails does not stop the loop, so one run reports the failing statements
    // together, each in its base-dialect form.
    for (const Durum& d : durumlar)
        EXPECT_EQ(ac(d.sql), d.beklenen) << d.sql.toStdString();
}

TEST_P(FonkDBTest, SubSelectColumnsComeWithTheStar)
{
    Dataset ado;
    // The alias K is what ties the sub-select to the outer row: K is the inner table and the full
    // name means the outer one. The rewrite has to keep that difference while it moves or replaces
    // the inner Top 1, and the star after the computed column has to survive as well.
    ado.setSql("Select (Select Top 1 Unvan From Kx_1_1_ChKart K Where K.CariID=Kx_1_1_ChKart.CariID) as HSB_Unvan, * "
               "From Kx_1_1_ChKart Where CariID=2");
    ASSERT_TRUE(FonkDB->fnkAdoAktif(ado));
    ASSERT_EQ(ado.recordCount(), 1);
    EXPECT_EQ(ado.field("HSB_Unvan").asString(), QStringLiteral("İĞDE ŞİRKETİ"));
    // The same name read through the star; a sub-select that lost its link to the outer row could
    // return the name of another card.
    EXPECT_EQ(ado.field("Unvan").asString(), QStringLiteral("İĞDE ŞİRKETİ"));
    EXPECT_DOUBLE_EQ(ado.field("Limit1").asFloat(), 0.0);
}

// A small ledger: deleted rows, kind-3 rows (invoice lines) and kinds of 100
// and more do not count; a card without movements has balance 0.
TEST_P(FonkDBTest, BalanceFragmentGivesTheLedgerBalances)
{
    struct Hareket {
        int cari;
        double borc, alacak;
        bool silindi;
        int tur;
    };
    // Card 1 counts 100.50, 40.25 and the 10 of kind 99, giving 100.50 - 40.25 + 10 = 70.25; the
    // 999 is deleted, the 500 is kind 3, and the 70 and 30 have kinds from 100 up. Card 2 counts
    // 20 - 80 = -60. Kinds 99 and 100 stand on the two sides of the limit, and kinds 2, 4 and 5
    // around the excluded 3.
    const Hareket hareketler[] = {
        {1, 100.50, 0, false, 0},   {1, 0, 40.25, false, 2},   {1, 999, 0, true, 0},  {1, 500, 0, false, 3},
        {1, 70, 0, false, 100},     {1, 0, 30, false, 200},    {1, 10, 0, false, 99}, {2, 0, 80, false, 5},
        {2, 20, 0, false, 4},       {2, 0, 1000, false, 300},  {2, 0, 5, true, 0},
    };
    for (const Hareket& h : hareketler)
        ASSERT_TRUE(db().exec("INSERT INTO Kx_1_1_CariHareket (CariID, Borc, Alacak, Silindi, HareketTurKodu) "
                              "VALUES (?, ?, ?, ?, ?)",
                              {h.cari, h.borc, h.alacak, h.silindi, h.tur}));

    Dataset ado;
    // The fragment is a column expression that refers to the card of the outer query, so it is
    // placed in a Select over the card table. The table name is built from the session's prefix,
    // which must lead to the same Kx_1_1_ tables that SetUp filled.
    ado.setSql("Select CariID, " + FonkDB->SQLBakiyeKalanSorgu() + " as HSB_Bakiye From " + Oturum().TabloOnEki +
               "ChKart Order By CariID");
    ASSERT_TRUE(FonkDB->fnkAdoAktif(ado));
    ASSERT_EQ(ado.recordCount(), 3);
    const double beklenen[] = {100.50 - 40.25 + 10, 20 - 80, 0};
    // Row i is card i + 1 because of the Order By. The sums are floating point, so they are
    // compared with a tolerance.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(ado.valueAt(i, ado.findField("HSB_Bakiye")->index()).toDouble(), beklenen[i], 1e-9) << i;

    // As callers use it: in a condition.
    struct Kosul {
        const char* kosul;
        QList<int> cariler;
    };
    // Each text ends in a blank because "Order By" is joined directly to it. With balances 70.25,
    // -60 and 0, the first condition keeps card 1, the second card 2, the third card 3 and the
    // last one cards 1 and 2.
    const Kosul kosullar[] = {{" >=0.1 ", {1}}, {"<=-0.1 ", {2}}, {"=0 ", {3}}, {"<>0 ", {1, 2}}};
    for (const Kosul& k : kosullar)
        EXPECT_EQ(ac("Select CariID From " + Oturum().TabloOnEki + "ChKart Where " + FonkDB->SQLBakiyeKalanSorgu() +
                     QString::fromLatin1(k.kosul) + "Order By CariID"),
                  k.cariler)
            << k.kosul;
}

// A failure comes back with the message and the statement; shown, it reads in
// the error window as the message, then the statement.
TEST_P(FonkDBTest, ExecSQLfRunsAndReturnsFailuresTheErrorWindowShows)
{
    // Has to come before the first failure is shown: errorTexts() then collects what the window
    // displays, and the counts below start from zero.
    scriptErrorWindow();
    struct Durum {
        QString sql;
        bool sonuc;
    };
    // The last two fail for different reasons, a table that does not exist and a text that is no
    // statement at all. The double-quoted X is a text in the base dialect, so the third case only
    // works if the rewrite turns it into one for the engine.
    const Durum durumlar[] = {
        {"Update Kx_1_1_ChKart Set Silindi=True Where CariID=1", true},
        {"Update Kx_1_1_ChKart Set Silindi=False Where CariID=999", true},  // no row matched is no failure
        {"Update Kx_1_1_ChKart Set Unvan=\"X\" Where CariID=2", true},
        {"Update Kx_1_1_Yok Set A=1", false},
        {"Bozuk SQL metni", false},
    };
    // The number of failures shown so far. Comparing it with the window's count before SonucGoster
    // is called proves that ExecSQLf itself displayed nothing, for the failing statements too.
    int hatalar = 0;
    for (const Durum& d : durumlar) {
        const TSonuc r = FonkDB->ExecSQLf(d.sql);
        EXPECT_EQ(r.tamam(), d.sonuc) << d.sql.toStdString();
        EXPECT_EQ(errorTexts().size(), hatalar) << "the core shows nothing";
        if (!d.sonuc) {
            EXPECT_EQ(r.tur, TSonuc::VeriHatasi);
            // The result carries the statement as it was sent, after the rewrite for the session's
            // database kind, and not the text the caller passed in.
            EXPECT_EQ(r.sql, TFonkDB::MSSQLSorgu(d.sql, Oturum().VeriTabaniTuru));
            // SonucGoster displays the failure and also returns false, so a caller can show and
            // test a result in one expression.
            EXPECT_FALSE(SonucGoster(r));
            ++hatalar;
            ASSERT_EQ(errorTexts().size(), hatalar);
            const QStringList satirlar = errorTexts().last().split(u'\n');
            // At least three and not exactly three: the database's message may itself run over
            // several lines. For the same reason the statement is looked for in the last line and
            // not in the third.
            ASSERT_GE(satirlar.size(), 3);
            EXPECT_EQ(satirlar[0], QStringLiteral("HATA : "));
            EXPECT_FALSE(satirlar[1].isEmpty());  // the database's message
            EXPECT_EQ(satirlar.last(), TFonkDB::MSSQLSorgu(d.sql, Oturum().VeriTabaniTuru));
        }
    }
    EXPECT_EQ(errorTexts().size(), 2);
    // The successful cases are checked in the table as well, since a result that says success does
    // not show that the row changed.
    EXPECT_EQ(db().scalar("Select Silindi From Kx_1_1_ChKart Where CariID=1").toInt(), 1);
    EXPECT_EQ(db().scalar("Select Unvan From Kx_1_1_ChKart Where CariID=2").toString(), QStringLiteral("X"));
}

// User-typed text is bound: it reaches the row exactly, words and quotes that
// the rewrite would change included.
TEST_P(FonkDBTest, BoundValuesPassTheRewriteUnchanged)
{
    // The first text holds words, functions and quotes of the base dialect, the second a comment
    // mark, a date between hash signs and a question mark like a placeholder, the third a name
    // with a colon like a named parameter. None of them may be read as part of the statement.
    const QString metinler[] = {
        QStringLiteral("True False \"x\" 'or' 'OR' Top 1 GETDATE() CASE WHEN  THEN  ELSE 0 END"),
        QStringLiteral("O'Brien; -- #2021-03-14# ?"),
        QStringLiteral("İĞÜŞÖÇ ığüşöç :Ad"),
    };
    for (const QString& m : metinler) {
        // The statement mixes both sides: the False in its own text must be rewritten for the
        // engine, while a False inside the bound value must stay as typed.
        EXPECT_TRUE(FonkDB->ExecSQLf("Update Kx_1_1_ChKart Set Unvan=? Where CariID=1 and Silindi=False", {m}));
        EXPECT_EQ(db().scalar("Select Unvan From Kx_1_1_ChKart Where CariID=1").toString(), m);
        // The same through named parameters. The added "!" keeps card 2 different from card 1, so
        // the search by value below can find card 1 alone.
        EXPECT_TRUE(FonkDB->ExecSQLf("Update Kx_1_1_ChKart Set Unvan=:Unvan Where CariID=:ID",
                                     QVariantMap{{"Unvan", m + "!"}, {"ID", 2}}));
        EXPECT_EQ(db().scalar("Select Unvan From Kx_1_1_ChKart Where CariID=2").toString(), m + "!");

        Dataset ado;
        ado.setSql("Select CariID From Kx_1_1_ChKart Where Unvan=:Unvan and Silindi=False");
        // The third way to bind: the value is set on the dataset, and fnkAdoAktif rewrites and
        // opens it with the parameter in place. Finding the row shows that a value also compares
        // unchanged in a condition.
        ado.setParam("Unvan", m);
        ASSERT_TRUE(FonkDB->fnkAdoAktif(ado));
        EXPECT_EQ(ints(ado, "CariID"), QList<int>{1});
    }
}

TEST_P(FonkDBTest, FailedOpenLeavesTheDatasetClosedAndTheErrorWindowShowsIt)
{
    scriptErrorWindow();
    // The error window is shared and its detail memo only grows, so the earlier text is remembered
    // and the checks at the end are made relative to it.
    const QString detayOnce = frmError->mmHataDestek->toPlainText();
    Dataset ado;
    // The name is the dataset's identity in error reports: it comes back as the source of the
    // result and stands as the last line in the window.
    ado.setName(QStringLiteral("AdoBozuk"));
    ado.setSql("Select * From Kx_1_1_Yok Where Silindi=False");
    const TSonuc r = FonkDB->fnkAdoAktif(ado);
    EXPECT_FALSE(r);
    EXPECT_FALSE(ado.isOpen());
    EXPECT_EQ(r.kaynak, QStringLiteral("AdoBozuk"));
    EXPECT_TRUE(errorTexts().isEmpty()) << "the core shows nothing";
    EXPECT_FALSE(SonucGoster(r));
    ASSERT_EQ(errorTexts().size(), 1);
    const QStringList satirlar = errorTexts()[0].split(u'\n');
    // Header, database message, dataset name. Unlike a failed ExecSQLf, a failed open puts the
    // name where the statement would be; the SQL goes to the detail memo instead.
    ASSERT_EQ(satirlar.size(), 3);
    EXPECT_EQ(satirlar[0], QStringLiteral("HATA : "));
    EXPECT_FALSE(satirlar[1].isEmpty());
    EXPECT_EQ(satirlar[2], QStringLiteral("AdoBozuk"));
    // The SQL as rewritten stays in the dataset and goes to the detail memo.
    EXPECT_EQ(ado.sql(), TFonkDB::MSSQLSorgu("Select * From Kx_1_1_Yok Where Silindi=False", Oturum().VeriTabaniTuru));
    // Only the end is compared, because details of earlier errors may stand before it.
    EXPECT_TRUE(frmError->mmHataDestek->toPlainText().endsWith("SQL Ado Query Hatası\n" + ado.sql()));

    // A second failure replaces the message and adds to the details.
    ado.setName(QStringLiteral("AdoBozuk2"));
    // This time the table exists and the column does not, and the same dataset is used again after
    // its failed open.
    ado.setSql("Select Yok From Kx_1_1_ChKart");
    EXPECT_FALSE(SonucGoster(FonkDB->fnkAdoAktif(ado)));
    ASSERT_EQ(errorTexts().size(), 2);
    EXPECT_TRUE(errorTexts()[1].endsWith("AdoBozuk2"));
    // The line break is needed to tell the two names apart, since AdoBozuk is also the beginning
    // of AdoBozuk2.
    EXPECT_FALSE(errorTexts()[1].contains("AdoBozuk\n"));
    const QString detay = frmError->mmHataDestek->toPlainText();
    EXPECT_TRUE(detay.startsWith(detayOnce));
    // One heading for each of the two failures, on top of however many the memo held before the
    // test.
    EXPECT_EQ(detay.count("SQL Ado Query Hatası"), detayOnce.count("SQL Ado Query Hatası") + 2);
    EXPECT_FALSE(frmError->mmHataDestek->isVisible());
}

TEST_P(FonkDBTest, ReloadKeepsThePositionAndSeesNewRows)
{
    Dataset ado;
    ado.setSql("Select * From Kx_1_1_ChKart Order By CariID");
    ASSERT_TRUE(FonkDB->fnkAdoAktif(ado));
    // Record numbers start at 1, so this is card 2.
    ado.setRecNo(2);
    // Written past the open dataset, which cannot know of the row until it is read again. The
    // server assigns the id, and whatever its step, it is higher than 3; the row sorts last and
    // record 2 stays card 2.
    ASSERT_TRUE(db().exec("INSERT INTO Kx_1_1_ChKart (Unvan) VALUES ('YENİ')"));
    FonkDB->AdoReLoad(ado);
    EXPECT_TRUE(ado.isOpen());
    EXPECT_EQ(ado.recordCount(), 4);
    EXPECT_EQ(ado.field("CariID").asInteger(), 2);

    // Closed: nothing happens.
    Dataset kapali;
    kapali.setSql("Select * From Kx_1_1_Yok");
    FonkDB->AdoReLoad(kapali);
    FonkDB->AdoReLoadID(kapali, "CariID", 1);
    EXPECT_FALSE(kapali.isOpen());
}

TEST_P(FonkDBTest, ReloadById)
{
    // Together with the three cards of SetUp this makes ids 1 to 12, enough for ids that begin
    // with the same digit.
    for (int id = 4; id <= 12; ++id)
        ASSERT_TRUE(db().exec("INSERT INTO Kx_1_1_ChKart (CariID, Unvan) VALUES (?, 'E')", {id}));
    struct Durum {
        int baslangic;  // row to stand on before
        int id;
        int beklenen;   // CariID afterwards
    };
    // The query sorts downwards, so record n holds id 13 - n. In the first case record 3 is card
    // 10, and after the reload with id 0 the dataset stands on card 12, the first row. In the
    // fourth it starts on card 8, finds no 99 and also ends on card 12.
    const Durum durumlar[] = {
        {3, 0, 12},   // 0: reopen and stay on the first row
        {3, 2, 2},
        {1, 11, 11},
        {5, 99, 12},  // gone: the first row
        {2, 1, 1},    // exactly 1, not 12, 11 or 10 that come before it
    };
    for (const Durum& d : durumlar) {
        Dataset ado;
        ado.setSql("Select CariID, Unvan From Kx_1_1_ChKart Order By CariID Desc");
        ASSERT_TRUE(FonkDB->fnkAdoAktif(ado));
        ado.setRecNo(d.baslangic);
        // Changed behind the back of the open dataset: reading the new text on card 12 afterwards
        // shows that the rows were fetched again and not merely searched.
        ASSERT_TRUE(db().exec("Update Kx_1_1_ChKart Set Unvan='yeni' Where CariID=12"));
        FonkDB->AdoReLoadID(ado, "CariID", d.id);
        ASSERT_TRUE(ado.isOpen());
        EXPECT_EQ(ado.field("CariID").asInteger(), d.beklenen) << d.id;
        EXPECT_EQ(ado.value("Unvan").toString(), d.beklenen == 12 ? QStringLiteral("yeni") : ado.value("Unvan").toString());
    }
}

TEST_P(FonkDBTest, GoToIdNo)
{
    Dataset ado;
    ado.setSql("Select * From Kx_1_1_ChKart Order By CariID");
    EXPECT_FALSE(FonkDB->AdoGoToIdNo(ado, "CariID", 1));  // closed
    ASSERT_TRUE(FonkDB->fnkAdoAktif(ado));
    struct Durum {
        QString alan;
        int no;
        bool sonuc;
        int cari;  // row afterwards when found
    };
    // The cases share one open dataset, so a search starts wherever the one before ended: going
    // from card 3 to card 1 shows that rows before the current one are found too. Field names
    // match in any letter case. An empty or unknown field name gives false, the same as an id that
    // is not there.
    const Durum durumlar[] = {
        {"CariID", 3, true, 3},
        {"cariid", 1, true, 1},
        {"CariID", 2, true, 2},
        {"CariID", 7, false, 0},
        {"", 1, false, 0},
        {"YokAlan", 1, false, 0},
    };
    for (const Durum& d : durumlar) {
        EXPECT_EQ(FonkDB->AdoGoToIdNo(ado, d.alan, d.no), d.sonuc) << d.alan.toStdString() << d.no;
        if (d.sonuc) {
            EXPECT_EQ(ado.field("CariID").asInteger(), d.cari);
        }
    }
}

TEST_P(FonkDBTest, TabloAktarCopiesDataFieldsIntoTheEditedRow)
{
    // The target differs from the source on purpose: its identity is KopyaID, CariID is an
    // ordinary number, Silindi is absent, and Ek exists only here.
    createTable("Kx_1_1_ChKartKopya", "KopyaID:id, CariID:int, Unvan:text, Limit1:float, Tarih:date, Ek:text");
    Dataset kaynak;
    kaynak.setSql("Select * From Kx_1_1_ChKart Where CariID=1");
    ASSERT_TRUE(FonkDB->fnkAdoAktif(kaynak));
    Dataset hedef;
    hedef.setSql("Select * From Kx_1_1_ChKartKopya");
    ASSERT_TRUE(FonkDB->fnkAdoAktif(hedef));
    // The copy writes into the current edit buffer, so the target has to be in an insert or edit
    // before it is called; storing the row remains the caller's task.
    ASSERT_TRUE(hedef.append());
    // Set before the copy to show what it leaves alone: Ek has no counterpart in the source, and
    // 77 would turn into 1 if the source's identity were copied.
    hedef.field("Ek").setValue(QStringLiteral("kalır"));
    hedef.field("CariID").setValue(77);
    // The source's own field list: CariID is its identity (skipped), Silindi
    // is missing in the target (skipped).
    FonkDB->fnkTabloAktar(kaynak, hedef, kaynak);
    EXPECT_EQ(hedef.field("CariID").asInteger(), 77);
    EXPECT_EQ(hedef.field("Unvan").asString(), QStringLiteral("ABC LTD"));
    EXPECT_DOUBLE_EQ(hedef.field("Limit1").asFloat(), 0.5);
    EXPECT_EQ(hedef.field("Tarih").asDateTime(), QDateTime(QDate(2021, 3, 14), QTime(10, 0)));
    EXPECT_EQ(hedef.field("Ek").asString(), QStringLiteral("kalır"));
    ASSERT_TRUE(hedef.post()) << hedef.lastError().toStdString();
    EXPECT_EQ(db().scalar("Select Unvan From Kx_1_1_ChKartKopya").toString(), QStringLiteral("ABC LTD"));

    // A target not being edited takes nothing.
    hedef.first();
    // After the post the target is only browsing. The source is reopened on card 2, whose name
    // differs, so a copy that took place anyway would be visible.
    kaynak.close();
    kaynak.setSql("Select * From Kx_1_1_ChKart Where CariID=2");
    ASSERT_TRUE(FonkDB->fnkAdoAktif(kaynak));
    FonkDB->fnkTabloAktar(kaynak, hedef, kaynak);
    EXPECT_EQ(hedef.field("Unvan").asString(), QStringLiteral("ABC LTD"));
}

TEST_P(FonkDBTest, NotificationTableKeepsOneRow)
{
    createTable("kx_bildirim", "BildirimID:id, Baslik:text, Icerik:memo");
    // The table is still empty, so this call has to insert; the next one finds a row and must
    // overwrite it. The number is passed in two calls and left to its default in a later one.
    EXPECT_TRUE(FonkDB->fnkAndroid_BildirimEkle(QStringLiteral("İlk"), QStringLiteral("Birinci \"bildirim\" True"), 5));
    EXPECT_EQ(db().scalar("Select Count(*) From kx_bildirim").toInt(), 1);
    EXPECT_TRUE(FonkDB->fnkAndroid_BildirimEkle(QStringLiteral("Son"), QStringLiteral("O'Brien; --"), 1));
    EXPECT_EQ(db().scalar("Select Count(*) From kx_bildirim").toInt(), 1);
    EXPECT_EQ(db().scalar("Select Baslik From kx_bildirim").toString(), QStringLiteral("Son"));
    EXPECT_EQ(db().scalar("Select Icerik From kx_bildirim").toString(), QStringLiteral("O'Brien; --"));
    // Two rows left by someone else: only the first is overwritten.
    const int ilk = db().scalar("Select BildirimID From kx_bildirim").toInt();
    ASSERT_TRUE(db().exec("INSERT INTO kx_bildirim (Baslik, Icerik) VALUES ('B', 'b')"));
    // Read right after the insert, before another statement on the connection can change it.
    const int ikinci = db().lastInsertId().toInt();
    EXPECT_TRUE(FonkDB->fnkAndroid_BildirimEkle(QStringLiteral("Yeni"), QStringLiteral("y")));
    EXPECT_EQ(db().scalar("Select Count(*) From kx_bildirim").toInt(), 2);
    // Both rows are read by id, because a query without an order may return either of them first.
    EXPECT_EQ(db().scalar("Select Baslik From kx_bildirim Where BildirimID=?", {ilk}).toString(), QStringLiteral("Yeni"));
    EXPECT_EQ(db().scalar("Select Baslik From kx_bildirim Where BildirimID=?", {ikinci}).toString(), QStringLiteral("B"));
}

TEST_P(FonkDBTest, NotificationWithoutTableTellsTheError)
{
    // The table is not created in this test, so the statement fails at the database. The result
    // must hold both the message and the SQL, which is what the error window needs to show it.
    const TSonuc s = FonkDB->fnkAndroid_BildirimEkle(QStringLiteral("Başlık"), QStringLiteral("Metin"));
    EXPECT_EQ(s.tur, TSonuc::VeriHatasi);
    EXPECT_FALSE(s.mesaj.isEmpty());
    EXPECT_FALSE(s.sql.isEmpty());
}

TEST_P(FonkDBTest, FieldListBreaksEverySeventhName)
{
    QStringList kolonlar;
    // Padded to two digits, the names run from A01 to A15. Fifteen is 7 + 7 + 1, which gives two
    // full lines and a rest.
    for (int i = 1; i <= 15; ++i)
        kolonlar << QStringLiteral("A%1:int").arg(i, 2, 10, QChar(u'0'));
    createTable("Kx_1_1_Genis", kolonlar.join(u','));
    Dataset ado;
    ado.setSql("Select * From Kx_1_1_Genis");
    ASSERT_TRUE(FonkDB->fnkAdoAktif(ado));
    const QString cr(QChar(13));
    // The break is a single carriage return and comes after the comma of the 7th and 14th names;
    // the last name has neither comma nor break.
    EXPECT_EQ(AdoAlanListesi(ado), "A01,A02,A03,A04,A05,A06,A07," + cr + "A08,A09,A10,A11,A12,A13,A14," + cr + "A15");

    // Computed columns of sub-selects and calculated fields are left out,
    // wherever they stand, and no comma is left at the end.
    Dataset liste;
    liste.addCalculatedField("HSBHesap", vn::db::DataType::Float);
    // Seven columns come from the query and three remain. The computed ones stand first, in the
    // middle and last, so a comma left over at any of these places would show, and both the TT and
    // tt spellings are dropped.
    liste.setSql("Select (Select 1) as HSB_Unvan, CariID, Unvan, 0 as TTBorc, Silindi, 0 as ttbakiye, "
                 "0 as HSB_AnaCariUnvan From Kx_1_1_ChKart");
    ASSERT_TRUE(FonkDB->fnkAdoAktif(liste));
    EXPECT_EQ(AdoAlanListesi(liste), "CariID,Unvan,Silindi");
    // The list rebuilds a query that opens.
    Dataset yeniden;
    // Uses the list with its two breaks inside, which the rewrite and the engine have to accept as
    // blank space between names.
    yeniden.setSql("Select " + AdoAlanListesi(ado) + " From Kx_1_1_Genis");
    EXPECT_TRUE(FonkDB->fnkAdoAktif(yeniden));
    EXPECT_EQ(yeniden.fieldCount(), 15);
}

TEST_P(FonkDBTest, CategoriesBelowAParent)
{
    // Category 1 is the parent, with 0 as its own parent, and 2 and 3 hang below it. Asking for 1
    // therefore gives two records, without the parent itself.
    createTable("Kx_1_1_KategoriStok", "KatID:id, AnaKategoriID:int, KategoriAdi:text");
    execAll({"INSERT INTO Kx_1_1_KategoriStok (KatID, AnaKategoriID, KategoriAdi) VALUES (1, 0, 'Ana')",
             "INSERT INTO Kx_1_1_KategoriStok (KatID, AnaKategoriID, KategoriAdi) VALUES (2, 1, 'Alt 1')",
             "INSERT INTO Kx_1_1_KategoriStok (KatID, AnaKategoriID, KategoriAdi) VALUES (3, 1, 'Alt 2')"});
    Dataset ado;
    ASSERT_TRUE(FonkDB->AcKategoriDB(ado, 1));
    ASSERT_TRUE(ado.isOpen());
    EXPECT_EQ(ado.recordCount(), 2);
    EXPECT_FALSE(ado.edit());  // read-only
}

// Tests written with TEST_P run only through such an instantiation, which supplies the database
// kinds as their parameter.
VN_DB_TEST_SUITE(FonkDBTest);
