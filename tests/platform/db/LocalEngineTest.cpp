/*
 * Runs SQL through open connections and compares the results as text. One fixture opens a database
 * file under the test's home directory and checks scalar functions, collation and table lookup of
 * the local engine. The other creates and fills two small tables, on the local engine or on MySQL,
 * and runs the same statements, so one expected string has to fit both. Results pass through a
 * common formatter that evens out how the drivers type NULLs, dates and numbers. The expected rows
 * depend on the ids and values inserted during set-up.
 */
#include "platform/db/AccessSql.h"
#include "support/DbFixture.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

using vn::db::Connection;
using vn::db::ConnectionParams;
using vn::db::Kind;

namespace {

// Gives equal values equal text whatever type the driver returns. NULL is tested first, so it
// stays apart from empty text, and a plain date gets midnight added to look like a DATETIME value.
// Dates that arrive as text pass through the default branch unchanged.
QString show(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("<NULL>");
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    case QMetaType::Double:
        // Fifteen significant digits hide binary rounding noise: 0.1+0.2 prints as 0.3. A whole
        // value prints without decimals, so a DOUBLE sum of 60 reads "60".
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

// All rows of a statement: columns joined by '|', rows by ';'.
QString rowsOf(Connection& db, const QString& sql, const QVariantList& params = {})
{
    QSqlQuery q = db.query(sql, params);
    // A failed statement becomes ordinary text, so the comparison in the test fails and prints the
    // driver's message with the SQL last sent.
    if (q.lastError().isValid())
        return QStringLiteral("<ERROR> ") + q.lastError().text() + QStringLiteral(" in ") + db.lastSql();
    QStringList rows;
    while (q.next()) {
        QStringList cols;
        for (int c = 0; c < q.record().count(); ++c)
            cols << show(q.value(c));
        rows << cols.join(u'|');
    }
    // A result without rows gives empty text, which is what the tests expect when nothing should
    // match.
    return rows.join(u';');
}

// ------------------------------------------------ functions of the local engine

class LocalEngine : public vn::test::HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        ConnectionParams p;
        p.kind = Kind::Local;
        p.path = home() + QStringLiteral("/yerel.data");
        QString err;
        m_db = Connection::open(p, &err);
        // A fatal failure in SetUp keeps the test body from running, so the tests may dereference
        // the connection without checking it.
        ASSERT_TRUE(m_db) << err.toStdString();
    }
    Connection& db() { return *m_db; }
    // One expression's value as text; "<ERROR>" when the statement fails.
    QString value(const QString& expr)
    {
        // There is no FROM, so the expression is evaluated once and one row is expected. A missing
        // row counts as an error too, which keeps a failure distinct from a NULL result.
        QSqlQuery q = m_db->query(QStringLiteral("SELECT ") + expr);
        if (q.lastError().isValid() || !q.next())
            return QStringLiteral("<ERROR>");
        return show(q.value(0));
    }

private:
    std::unique_ptr<Connection> m_db;
};

// The expression is written in the Access dialect, with double-quoted strings and #dates#; the
// expected text is in the form show() prints, with <NULL> and <ERROR> as markers.
struct ExprCase {
    const char* expr;
    const char* expected;
};

// Jet semantics of the registered functions, written as the program writes SQL.
const ExprCase kFunctionCases[] = {
    // DateAdd keeps the stored text form; months end on the month's last day.
    {"DateAdd(\"d\", 1, \"2021-02-28\")", "2021-03-01 00:00:00"},
    {"DateAdd(\"m\", 1, \"2021-01-31 10:00:00\")", "2021-02-28 10:00:00"},
    {"DateAdd(\"yyyy\", 1, \"2020-02-29\")", "2021-02-28 00:00:00"},
    {"DateAdd(\"q\", -1, \"2021-05-31\")", "2021-02-28 00:00:00"},
    {"DateAdd(\"ww\", 2, \"2021-12-25\")", "2022-01-08 00:00:00"},
    {"DateAdd(\"h\", -3, \"2021-03-01 01:00:00\")", "2021-02-28 22:00:00"},
    {"DateAdd(\"n\", 90, \"2021-03-01 23:00:00\")", "2021-03-02 00:30:00"},
    {"DateAdd(\"s\", 59, \"2021-12-31 23:59:59\")", "2022-01-01 00:00:58"},
    {"DateAdd(\"d\", 1.9, #2021-03-14#)", "2021-03-15 00:00:00"},
    {"DateAdd(\"d\", 1, 2)", "1900-01-02 00:00:00"},
    {"DateAdd(\"d\", 1, NULL)", "<NULL>"},
    {"DateAdd(\"d\", 1, \"9999-12-31\")", "<NULL>"},
    {"DateAdd(\"x\", 1, \"2021-01-01\")", "<ERROR>"},
    {"DateAdd(\"d\", \"abc\", \"2021-01-01\")", "<ERROR>"},
    // DATEPART with Access codes and T-SQL names; 2021-03-14 is a Sunday.
    {"DATEPART(\"yyyy\", \"2021-03-14 09:05:07\")", "2021"},
    {"DATEPART(\"m\", \"2021-03-14 09:05:07\")", "3"},
    {"DatePart(\"month\", \"2021-03-14\")", "3"},
    {"DATEPART(\"d\", \"14.03.2021\")", "14"},
    {"DATEPART(\"q\", \"2021-03-14\")", "1"},
    {"DATEPART(\"y\", \"2021-03-14\")", "73"},
    {"DATEPART(\"w\", \"2021-03-14\")", "1"},
    {"DATEPART(\"ww\", \"2021-03-14\")", "12"},
    {"DATEPART(\"ww\", \"2021-01-02\")", "1"},
    {"DATEPART(\"h\", \"2021-03-14 09:05:07\")", "9"},
    {"DATEPART(\"n\", \"2021-03-14 09:05:07\")", "5"},
    {"DATEPART(\"s\", \"2021-03-14 09:05:07\")", "7"},
    {"DATEPART(\"m\", \"yok\")", "<NULL>"},
    // DateDiff counts boundaries crossed.
    {"DateDiff(\"d\", \"2021-02-28 23:00:00\", \"2021-03-01 01:00:00\")", "1"},
    {"DateDiff(\"d\", \"2021-03-01\", \"2021-02-28\")", "-1"},
    {"DateDiff(\"m\", \"2021-01-31\", \"2021-02-01\")", "1"},
    {"DateDiff(\"yyyy\", \"2020-12-31\", \"2021-01-01\")", "1"},
    {"DateDiff(\"ww\", \"2021-03-13\", \"2021-03-14\")", "1"},
    {"DateDiff(\"ww\", \"2021-03-14\", \"2021-03-20\")", "0"},
    {"DateDiff(\"w\", \"2021-03-13\", \"2021-03-20\")", "1"},
    {"DateDiff(\"h\", \"2021-03-14 10:59:59\", \"2021-03-14 11:00:00\")", "1"},
    {"DateDiff(\"n\", \"2021-03-14 10:59:59\", \"2021-03-14 11:00:00\")", "1"},
    {"DateDiff(\"s\", \"2021-03-14 10:59:59\", \"2021-03-14 11:00:00\")", "1"},
    {"Year(\"2021-03-14\")", "2021"},
    {"Month(\"2021-03-14 10:00:00\")", "3"},
    {"Day(#3/14/2021#)", "14"},
    {"Year(NULL)", "<NULL>"},
    {"Year(\"abc\")", "<NULL>"},
    {"Year(1e308)", "<NULL>"},
    {"Year(44269.5)", "2021"},
    // Format: Turkish names and separators.
    {"Format(\"2021-03-14 09:05:07\", \"dd.mm.yyyy\")", "14.03.2021"},
    {"Format(\"2021-03-14 09:05:07\", \"dd/mm/yyyy hh:nn:ss\")", "14.03.2021 09:05:07"},
    {"Format(\"2021-03-14 09:05:07\", \"hh:mm\")", "09:05"},
    {"Format(\"2021-03-14\", \"d mmmm yyyy dddd\")", "14 Mart 2021 Pazar"},
    {"Format(\"2021-08-02\", \"mmm yy\")", "Ağu 21"},
    {"Format(\"2021-03-14\", \"Short Date\")", "14.03.2021"},
    {"Format(\"2021-03-14\", \"yyyy-mm-dd\")", "2021-03-14"},
    {"Format(\"2021-03-14 15:00:00\", \"h AM/PM\")", "3 PM"},
    {"Format(1234.5, \"#,##0.00\")", "1.234,50"},
    {"Format(1234567, \"#,##0\")", "1.234.567"},
    {"Format(12.345, \"0.00\")", "12,35"},
    {"Format(0.5, \"0%\")", "50%"},
    {"Format(-3, \"0.00\")", "-3,00"},
    {"Format(-0.001, \"0.00\")", "0,00"},
    {"Format(0.5, \"#.##\")", ",5"},
    {"Format(-2, \"0;(0)\")", "(2)"},
    {"Format(0, \"0.0;-0.0;\"\"sıfır\"\"\")", "sıfır"},
    {"Format(7, \"0 \"\"adet\"\"\")", "7 adet"},
    {"Format(1234.5, \"Standard\")", "1.234,50"},
    {"Format(NULL, \"0\")", "<NULL>"},
    {"Format(\"abc\", \"0.00\")", "abc"},
    {"Format(2.5)", "2,5"},
    // Text functions count characters, not bytes.
    {"Len(\"çğıİ\")", "4"},
    {"Len(12)", "2"},
    {"Len(NULL)", "<NULL>"},
    {"Mid(\"İstanbul\", 2, 3)", "sta"},
    {"Mid(\"abc\", 2)", "bc"},
    {"Mid(\"abc\", 5)", ""},
    {"Mid(\"abc\", 0)", "<ERROR>"},
    {"Left(\"Çağla\", 2)", "Ça"},
    {"Left(\"ab\", 5)", "ab"},
    {"Left(\"ab\", -1)", "<ERROR>"},
    {"Right(\"Çağla\", 3)", "ğla"},
    {"Right(NULL, 1)", "<NULL>"},
    {"UCase(\"istanbul ılık\")", "İSTANBUL ILIK"},
    {"LCase(\"IŞIK İz\")", "ışık iz"},
    {"upper(\"çi\")", "Çİ"},
    {"lower(\"İI\")", "iı"},
    {"Trim(\"  a b  \")", "a b"},
    // Numbers.
    {"Val(\"  12 34abc\")", "1234"},
    {"Val(\"3.5e2x\")", "350"},
    {"Val(\"-1.5 TL\")", "-1.5"},
    {"Val(\"abc\")", "0"},
    {"Val(\"\")", "0"},
    {"Val(NULL)", "<NULL>"},
    {"Str(5)", " 5"},
    {"Str(-5)", "-5"},
    {"Str(0.5)", " .5"},
    {"Str(1.25)", " 1.25"},
    {"CStr(1.5)", "1.5"},
    {"CStr(3)", "3"},
    {"CDbl(\"1,5\")", "1.5"},
    {"CDbl(\"1.234,5\")", "1234.5"},
    {"CDbl(\"2.5\")", "2.5"},
    {"CDbl(\"x\")", "<ERROR>"},
    {"CInt(2.5)", "2"},
    {"CInt(3.5)", "4"},
    {"CInt(-2.5)", "-2"},
    {"CInt(2.6)", "3"},
    {"CInt(40000)", "<ERROR>"},
    {"Int(-2.5)", "-3"},
    {"Int(2.9)", "2"},
    {"Int(\"7.8\")", "7"},
    // Null handling and Booleans.
    {"Nz(NULL, 5)", "5"},
    {"Nz(NULL)", ""},
    {"Nz(3, 5)", "3"},
    {"IsNull(NULL)", "1"},
    {"IsNull(0)", "0"},
    {"IIF(IsNull(NULL), \"e\", \"h\")", "e"},
    {"IsNull(NULL)=True", "1"},
    {"True + False", "1"},
    // & reads NULL as empty text and binds below arithmetic.
    {"\"a\" & NULL & 1.5", "a1.5"},
    {"NULL & NULL", "<NULL>"},
    {"1 + 2 & \"x\"", "3x"},
    {"\"Toplam: \" & 2 * 3 & \" TL\"", "Toplam: 6 TL"},
    // Turkish case folding in LIKE and in the collation.
    {"\"ALİ\" LIKE \"ali\"", "1"},
    {"\"I\" LIKE \"i\"", "0"},
    {"\"ı\" LIKE \"I\"", "1"},
    {"\"ÇAĞLA ŞÜÖ\" LIKE \"çağla%şüö\"", "1"},
    {"\"abc\" LIKE \"a%c%\"", "1"},
    {"\"abc\" LIKE \"a_c\"", "1"},
    {"\"ab\" LIKE \"_\"", "0"},
    {"\"\" LIKE \"%\"", "1"},
    {"\"a_b\" LIKE \"a\\_b\" ESCAPE \"\\\"", "1"},
    {"\"axb\" LIKE \"a\\_b\" ESCAPE \"\\\"", "0"},
    {"\"x\" LIKE \"x\" ESCAPE \"ab\"", "<ERROR>"},
    {"NULL LIKE \"a\"", "<NULL>"},
    {"\"ali\" NOT LIKE \"AL%\"", "0"},
    {"\"ali\" = \"ALİ\" COLLATE TRNOCASE", "1"},
    {"\"ali\" = \"ALI\" COLLATE TRNOCASE", "0"},
    {"\"ali\" = \"ALİ\"", "0"},
    // Date literals compare as stored text.
    {"#2021-03-14# = \"2021-03-14 00:00:00\"", "1"},
};

// Worked dates: adding a month to 31 January stops at 28 February. DateDiff "d" from 23:00 to
// 01:00 the next day is 1, although two hours passed. "ww" counts Sundays crossed, so Saturday 13
// to Sunday 14 March gives 1 and 14 to 20 March gives 0; "w" counts full weeks, 1 from 13 to 20
// March. Numbers are days since 1899-12-30, so day 2 plus one day is 1900-01-02. Week 1 holds 1
// January and weeks start on Sunday, which puts 14 March 2021 in week 12.
TEST_F(LocalEngine, FunctionsFollowJet)
{
    // Unreadable dates give NULL in DatePart and Year, but an unknown interval letter or a
    // non-numeric count makes the statement fail. CInt rounds halves to the even number, so 2.5
    // gives 2 and 3.5 gives 4, and 40000 fails because it exceeds the 16-bit range. Val skips
    // blanks between digits, hence 1234 from "12 34abc". True counts as 1 here, not as Jet's -1,
    // as True + False shows. The loop goes on after a mismatch, and the expression identifies the
    // failing row.
    for (const ExprCase& c : kFunctionCases)
        EXPECT_EQ(value(QString::fromUtf8(c.expr)).toStdString(), std::string(c.expected)) << c.expr;
}

TEST_F(LocalEngine, NowAndDateAreLocalTimeInStoredForm)
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QString now = value(QStringLiteral("NOW()"));
    const QString getdate = value(QStringLiteral("GETDATE()"));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    const QDateTime parsed = QDateTime::fromString(now, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    ASSERT_TRUE(parsed.isValid()) << now.toStdString();
    // NOW() has whole seconds, so the lower bound loses its milliseconds as well. A call at
    // 10:00:05.900 returns 10:00:05; the bound, one second earlier and cut, is 10:00:04.000.
    EXPECT_GE(parsed, before.addMSecs(-before.time().msec()));
    EXPECT_LE(parsed, after);
    // Only the ten characters of the date are compared, since the second may change between the
    // two calls.
    EXPECT_EQ(getdate.left(10), now.left(10));
    EXPECT_EQ(value(QStringLiteral("DATE()")), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + " 00:00:00");
}

TEST_F(LocalEngine, CollationSortsTurkishAndServesAnIndex)
{
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TABLE K (ID INTEGER PRIMARY KEY, Ad VARCHAR(50) COLLATE %1)")
                              .arg(QLatin1String(vn::db::kTurkishCollation))));
    // The index names no collation, so SQLite gives it that of the column. That match is what lets
    // it serve the sorting and the equality tests below.
    ASSERT_TRUE(db().exec("CREATE INDEX K_Ad ON K (Ad)"));
    for (const char* ad : {"Zeynep", "çiğdem", "Cem", "İlker", "ılgın", "Ismail", "öykü", "Ozan", "şule", "Sena",
                           "ümit", "Umut", "ğ", "Gül", "hakan", "ab", "a"})
        ASSERT_TRUE(db().exec("INSERT INTO K (Ad) VALUES (?)", {QString::fromUtf8(ad)}));
    EXPECT_EQ(rowsOf(db(), "SELECT Ad FROM K ORDER BY Ad"),
              QString::fromUtf8("a;ab;Cem;çiğdem;Gül;ğ;hakan;ılgın;Ismail;İlker;Ozan;öykü;Sena;şule;Umut;ümit;Zeynep"));
    // Folding turns the stored Ismail into ISMAİL, because its first letter is dotless and its
    // second i is dotted. ILKER and ismail in the next query swap those letters and so find
    // nothing.
    EXPECT_EQ(rowsOf(db(), QString::fromUtf8("SELECT Ad FROM K WHERE Ad=\"İLKER\" OR Ad=\"ISMAİL\" ORDER BY Ad")),
              QString::fromUtf8("Ismail;İlker"));
    EXPECT_EQ(rowsOf(db(), QString::fromUtf8("SELECT Ad FROM K WHERE Ad=\"ILKER\" OR Ad=\"ismail\"")), "");
    // 'CEM' and 'cem' both match the one stored Cem, and 'ŞULE' matches şule, which makes two
    // distinct names. The IN list takes the collation of the column on its left.
    EXPECT_EQ(rowsOf(db(), "SELECT COUNT(DISTINCT Ad) FROM K WHERE Ad IN ('CEM', 'cem', 'ŞULE')"), "2");
}

// ------------------------------------------ Access statements on both engines

class AccessStatements : public vn::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so this
        // override has to stop by itself before it uses the connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        if (isLocal()) {
            const QString c = QStringLiteral(" COLLATE ") + QLatin1String(vn::db::kTurkishCollation);
            // Both branches must create the same columns in the same order, because one case
            // selects * and expects the values by position. On the local engine the text columns
            // name the Turkish collation, from which equality and ORDER BY get their case folding;
            // the MySQL columns name none, yet the same expectations apply.
            execAll({"CREATE TABLE Cari (CariID INTEGER PRIMARY KEY AUTOINCREMENT, Unvan VARCHAR(100)" + c
                         + ", Sehir VARCHAR(50)" + c + ", Silindi INTEGER NOT NULL DEFAULT 0)",
                     "CREATE TABLE Hareket (HareketID INTEGER PRIMARY KEY AUTOINCREMENT, CariID INTEGER, "
                     "Tarih DATETIME, Borc DOUBLE DEFAULT 0, Alacak DOUBLE DEFAULT 0, "
                     "Silindi INTEGER NOT NULL DEFAULT 0, Aciklama VARCHAR(100)" + c + ")"});
        } else {
            // Twice: the function statements must be repeatable.
            execAll(vn::db::mysqlCompatFunctionSql());
            execAll(vn::db::mysqlCompatFunctionSql());
            execAll({"CREATE TABLE Cari (CariID INT AUTO_INCREMENT PRIMARY KEY, Unvan VARCHAR(100), "
                     "Sehir VARCHAR(50), Silindi TINYINT(1) NOT NULL DEFAULT 0)",
                     "CREATE TABLE Hareket (HareketID INT AUTO_INCREMENT PRIMARY KEY, CariID INT, Tarih DATETIME, "
                     "Borc DOUBLE DEFAULT 0, Alacak DOUBLE DEFAULT 0, Silindi TINYINT(1) NOT NULL DEFAULT 0, "
                     "Aciklama VARCHAR(100))"});
        }
        // Columns are Unvan, Sehir and Silindi; the flag is kept as text to fit the array and
        // converted when bound. Client 4 is the only deleted one and has no movements, which the
        // balance case needs to show 0 instead of NULL.
        const char* cariler[][3] = {{"ALİ YILMAZ", "İstanbul", "0"},
                                    {"ayşe demir", "izmir", "0"},
                                    {"IŞIK LTD", "Iğdır", "0"},
                                    {"O'Brien \"x\"", "Ankara", "1"},
                                    {"çağla", "Çorum", "0"}};
        // The rows carry their ids: the expectations name them, and a server
        // may step the ids it gives (1, 4, 7 on a cluster node).
        int id = 0;
        for (const auto& r : cariler)
            ASSERT_TRUE(db().exec("INSERT INTO Cari (CariID, Unvan, Sehir, Silindi) VALUES (?, ?, ?, ?)",
                                  {++id, QString::fromUtf8(r[0]), QString::fromUtf8(r[1]),
                                   QString::fromUtf8(r[2]).toInt()}))
                << db().lastError().toStdString();
        struct H {
            int cari;
            const char* tarih;
            double borc, alacak;
            bool silindi;
            const char* aciklama;
        };
        // The values sit on the edges of the cases. Row 2 falls exactly on midnight, so it equals
        // a pure date literal once a day is added. Row 4 is one second before April and the only
        // deleted movement. Row 5 has no Aciklama. Client 1 has 100 - 40, the balance of 60
        // expected below. Changing a row means checking the expected strings in kStatements.
        const H hareketler[] = {{1, "2021-01-15 10:00:00", 100, 0, false, "a"},
                                {1, "2021-02-28 00:00:00", 0, 40, false, "b"},
                                {2, "2021-03-14 09:05:00", 50, 0, false, "#1 -- or"},
                                {2, "2021-03-31 23:59:59", 0, 0, true, "silindi"},
                                {3, "2021-12-31 00:00:00", 10, 5, false, nullptr},
                                {5, "2022-01-01 00:00:00", 7, 0, false, "O'Brien"}};
        id = 0;
        // Dates are bound as QDateTime, not as text, and a null aciklama becomes an invalid
        // QVariant, which is stored as NULL.
        for (const H& h : hareketler)
            ASSERT_TRUE(db().exec("INSERT INTO Hareket (HareketID, CariID, Tarih, Borc, Alacak, Silindi, Aciklama) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)",
                                  {++id, h.cari, QDateTime::fromString(QString::fromLatin1(h.tarih), "yyyy-MM-dd HH:mm:ss"),
                                   h.borc, h.alacak, h.silindi,
                                   h.aciklama ? QVariant(QString::fromUtf8(h.aciklama)) : QVariant()}))
                << db().lastError().toStdString();
    }
};

// The name only labels a failure; expected holds the rows in the form of rowsOf(), so the row
// order has to be fixed by the statement when it returns several.
struct StatementCase {
    const char* name;
    const char* sql;
    const char* expected;
};

// Base-dialect text, untouched by the core rewrite, with the rows it must give.
const StatementCase kStatements[] = {
    {"date literals", "SELECT HareketID FROM Hareket WHERE Tarih>=#2021-02-28# AND Tarih<#2021-04-01# ORDER BY HareketID",
     "2;3;4"},
    {"date time literal", "SELECT HareketID FROM Hareket WHERE Tarih=#2021-03-14 09:05:00#", "3"},
    {"boolean", "SELECT HareketID FROM Hareket WHERE Silindi<>True AND CariID=2", "3"},
    {"boolean count", "SELECT COUNT(*) FROM Cari WHERE Silindi=True", "1"},
    {"top 1 correlated",
     "SELECT CariID, (SELECT Top 1 Tarih FROM Hareket WHERE Hareket.CariID=Cari.CariID ORDER BY Tarih DESC) AS Son "
     "FROM Cari WHERE Silindi=False ORDER BY CariID",
     "1|2021-02-28 00:00:00;2|2021-03-31 23:59:59;3|2021-12-31 00:00:00;5|2022-01-01 00:00:00"},
    {"top 10 derived", "SELECT COUNT(*) FROM (SELECT Top 10 HareketID FROM Hareket ORDER BY HareketID) AS X", "6"},
    {"top 2 outer", "SELECT Top 2 HareketID FROM Hareket ORDER BY Borc DESC", "1;3"},
    {"top 1 scalar", "SELECT Unvan FROM Cari WHERE CariID=(SELECT TOP 1 CariID FROM Hareket ORDER BY Borc DESC)",
     "ALİ YILMAZ"},
    {"top in union", "SELECT Top 1 CariID FROM Cari WHERE CariID>=4 UNION SELECT Top 1 CariID FROM Cari ORDER BY 1",
     "1;4"},
    {"iif", "SELECT HareketID, IIF(Borc>0, \"BORÇ\", \"ALACAK\") AS T FROM Hareket WHERE HareketID<=2 ORDER BY HareketID",
     "1|BORÇ;2|ALACAK"},
    {"balance sub-select",
     "SELECT Cari.CariID, (select IIF( sum(Borc-Alacak) IS NOT NULL , sum(Borc-Alacak) , 0 ) from Hareket "
     "WHERE Hareket.CariID=Cari.CariID and Silindi<>True and (HareketID < 100) ) AS Bakiye FROM Cari ORDER BY CariID",
     "1|60;2|50;3|5;4|0;5|7"},
    {"sub-select with star", "Select (Select Unvan from Cari where Cari.CariID=Hareket.CariID) as HSB_Unvan, * "
                             "From Hareket Where HareketID=6",
     "çağla|6|5|2022-01-01 00:00:00|7|0|0|O'Brien"},
    {"dateadd day", "SELECT HareketID FROM Hareket WHERE DateAdd(\"d\", 1, Tarih) = #2021-03-01#", "2"},
    {"dateadd month end", "SELECT DateAdd(\"m\", 1, #2021-01-31#)", "2021-02-28 00:00:00"},
    {"datepart", "SELECT HareketID FROM Hareket WHERE DATEPART(\"m\", Tarih)=3 AND DATEPART(\"yyyy\", Tarih)=2021 "
                 "ORDER BY HareketID",
     "3;4"},
    {"datepart week", "SELECT DATEPART(\"ww\", Tarih), DATEPART(\"w\", Tarih) FROM Hareket WHERE HareketID=3", "12|1"},
    {"datediff", "SELECT DateDiff(\"d\", #2021-02-28#, Tarih), DateDiff(\"m\", #2020-12-31#, Tarih) FROM Hareket "
                 "WHERE HareketID=3",
     "14|3"},
    {"getdate", "SELECT COUNT(*) FROM Hareket WHERE Tarih < GETDATE() AND Tarih < NOW()", "6"},
    {"quoted strings with quote hash or dashes",
     "SELECT HareketID FROM Hareket WHERE Aciklama=\"#1 -- or\" OR Aciklama=\"O'Brien\" ORDER BY HareketID", "3;6"},
    {"correlated exists",
     "SELECT Unvan FROM Cari WHERE EXISTS (SELECT * FROM Hareket WHERE Hareket.CariID=Cari.CariID AND "
     "Hareket.Silindi=False AND Borc>=50) ORDER BY CariID",
     "ALİ YILMAZ;ayşe demir"},
    {"like dotted capital", "SELECT CariID FROM Cari WHERE Unvan LIKE \"%ali%\"", "1"},
    {"like lower to upper", "SELECT CariID FROM Cari WHERE Unvan LIKE \"%AYŞE%\"", "2"},
    {"like dotless", "SELECT CariID FROM Cari WHERE Unvan LIKE \"ışık%\"", "3"},
    {"like i is not I", "SELECT CariID FROM Cari WHERE Sehir LIKE \"i%\" ORDER BY CariID", "1;2"},
    {"like underscore", "SELECT CariID FROM Cari WHERE Unvan LIKE \"Ç_ĞLA\"", "5"},
    {"equals folds case", "SELECT CariID FROM Cari WHERE Unvan=\"ali yılmaz\"", "1"},
    {"turkish order", "SELECT Unvan FROM Cari ORDER BY Unvan",
     "ALİ YILMAZ;ayşe demir;çağla;IŞIK LTD;O'Brien \"x\""},
    {"core rewritten access form",
     "SELECT IIF (Borc>0 , 1 , 0.0) FROM Hareket WHERE HareketID=1", "1"},
};

// Top has to limit the select it stands in. In the union, the first branch gives 4 and the second
// gives 1, so "1;4" is expected; a single limit on the whole union would return one row. In the
// correlated case the sub-select yields the latest date per client, and client 4 is left out by
// Silindi=False. Top 10 in the derived table leaves the count at 6, since there are only six
// movements.
TEST_P(AccessStatements, GiveExpectedRows)
{
    // Letter case folds but the two kinds of i do not mix: "i%" finds İstanbul and izmir but not
    // Iğdır. In the balance case SUM over no rows is NULL, so IIF supplies 0 for client 4. The
    // date differences of movement 3 are 14 days from 28 February and 3 month boundaries from 31
    // December.
    for (const StatementCase& c : kStatements)
        EXPECT_EQ(rowsOf(db(), QString::fromUtf8(c.sql)).toStdString(), std::string(c.expected)) << c.name;
}

// Bound dates must reach the engine in a form that compares with the stored one. The range takes
// in row 4 at 23:59:59 on 31 March and stops before 1 April. The equality needs the exact form on
// the local engine, where dates compare as text.
TEST_P(AccessStatements, BoundDatesCompareAsJetDid)
{
    EXPECT_EQ(rowsOf(db(), "SELECT HareketID FROM Hareket WHERE Tarih >= ? AND Tarih < ? ORDER BY HareketID",
                     {QDate(2021, 3, 14), QDate(2021, 4, 1)}),
              "3;4");
    EXPECT_EQ(rowsOf(db(), "SELECT HareketID FROM Hareket WHERE Tarih = ?", {QDateTime(QDate(2021, 3, 14), QTime(9, 5))}),
              "3");
}

// Text with quotes, #, --, ; and Turkish letters comes back unchanged through
// bound values and through literals the translator rewrites.
TEST_P(AccessStatements, TextRoundTripsThroughEveryPath)
{
    const QString text = QString::fromUtf8("O'Brien \"x\" # -- ; İı \\ [a] & True");
    // Each literal form doubles its own delimiter: the copy for "..." doubles the quotes around x,
    // the copy for '...' the apostrophe in O'Brien. The rest, including the backslash that MySQL
    // treats as an escape by default, stays as typed.
    QString dq = text;
    dq.replace(u'"', QStringLiteral("\"\""));
    QString sq = text;
    sq.replace(u'\'', QStringLiteral("''"));
    ASSERT_TRUE(db().exec("INSERT INTO Cari (Unvan) VALUES (?)", {text})) << db().lastError().toStdString();
    ASSERT_TRUE(db().exec("INSERT INTO Cari (Unvan) VALUES (\"" + dq + "\")")) << db().lastError().toStdString();
    ASSERT_TRUE(db().exec("INSERT INTO Cari (Unvan) VALUES ('" + sq + "')")) << db().lastError().toStdString();
    ASSERT_TRUE(db().exec("INSERT INTO Cari (Unvan) VALUES (:u)", QVariantMap{{"u", text}}));
    // The fixture uses ids 1 to 5, so this picks just the four new rows, whatever ids the engine
    // gave them. The text contains the row separator itself, so the joined strings are compared
    // whole.
    EXPECT_EQ(rowsOf(db(), "SELECT Unvan FROM Cari WHERE CariID>5 ORDER BY CariID"),
              QStringList({text, text, text, text}).join(u';'));
    EXPECT_EQ(rowsOf(db(), "SELECT COUNT(*) FROM Cari WHERE Unvan=?", {text}), "4");
    EXPECT_EQ(rowsOf(db(), "SELECT COUNT(*) FROM Cari WHERE Unvan=\"" + dq + "\""), "4");
    // The bound pattern holds # and --, which must count as plain characters and not start a date
    // literal or a comment.
    EXPECT_EQ(rowsOf(db(), "SELECT COUNT(*) FROM Cari WHERE Unvan LIKE ?", {QStringLiteral("%# -- ;%")}), "4");
}

VN_DB_TEST_SUITE(AccessStatements);

}  // namespace

namespace {

// SQLite names fold only ASCII case; Turkish-aware lower() must not change
// how a table is found.
TEST_F(LocalEngine, TableLookupIgnoresAsciiCaseOnly)
{
    ASSERT_TRUE(db().exec("CREATE TABLE Kx_1_1_IrsaliyeSatir (ID INTEGER PRIMARY KEY, Ad TEXT)"));
    // The upper-case spelling is the telling one: ASCII folding pairs the i in Satir with I, while
    // Turkish folding would turn it into İ and miss the table.
    for (const char* name : {"Kx_1_1_IrsaliyeSatir", "KX_1_1_IRSALIYESATIR", "kx_1_1_irsaliyesatir"}) {
        const auto* info = db().tableInfo(QString::fromLatin1(name));
        ASSERT_NE(info, nullptr) << name;
        // The lookup reports the spelling used in CREATE TABLE, not the one asked for.
        EXPECT_EQ(info->name, QStringLiteral("Kx_1_1_IrsaliyeSatir"));
        // Metadata is dropped so that the next spelling has to be found afresh; info is not read
        // after this.
        db().invalidateMetadata();
    }
}

}  // namespace
