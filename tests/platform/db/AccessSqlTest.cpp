/*
 * Checks the exact text that translateAccessSql returns for SQLite and for MySQL, without opening
 * a database. A table of rows feeds one parameterized test, which translates each input once per
 * target, so a further case needs only a further row. Two plain tests cover MySQL text with little
 * or nothing left to translate: a statement that is already rewritten, and the statements of
 * mysqlCompatFunctionSql, which must come back unchanged.
 */
#include "platform/db/AccessSql.h"

#include <gtest/gtest.h>

using vn::db::SqlTarget;
using vn::db::translateAccessSql;

namespace {

// The comparison is exact, so spacing and keyword case count: "Select Top 1 * from T" must become
// "Select * from T LIMIT 1", with its lower-case from kept. Words and signs inside quotes are not
// taken for syntax, so "#1 -- or" keeps its hash, dashes and or.
struct Case {
    // Must stay unique after the name generator below has replaced spaces with underscores: "top
    // 1" and "top_1" would collide.
    const char* name;
    // Input that does not parse is expected back as it stands, not as an error: #2021-02-30# keeps
    // its hashes because February has no 30th day, and a literal without its closing quote stays
    // open.
    const char* in;
    // A TOP count moves to the end of its own SELECT, so an inner TOP 2 becomes LIMIT 2 before the
    // closing parenthesis while the outer TOP 5 lands after ORDER BY. SQLite accepts no LIMIT
    // before UNION, hence the derived tables in that row. A chain of & becomes one vn_concat call
    // that ends at a comparison: a + 1 & "x" = "2x" gives vn_concat(a + 1 , 'x') = '2x'.
    const char* sqlite;
    // Needed where MySQL reads the same text differently. A backslash in a literal is an escape
    // there, so it is doubled, and quoted names take backticks. A bare star is accepted only as
    // the first select item, so a later one is spelled out per table or alias: 1 AS k, * over A, x
    // and C gives A.*, x.*, C.*.
    const char* mysql;  // nullptr: same as the local engine's text
};

// Input text -> what each engine receives.
const Case kCases[] = {
    {"plain", "SELECT a FROM T WHERE b=1", "SELECT a FROM T WHERE b=1", nullptr},
    {"date", "WHERE Tarih>=#2021-03-14#", "WHERE Tarih>='2021-03-14 00:00:00'", nullptr},
    {"date time", "WHERE Tarih<#2021-03-14 09:05:07#", "WHERE Tarih<'2021-03-14 09:05:07'", nullptr},
    {"date us", "WHERE Tarih=#3/4/2021#", "WHERE Tarih='2021-03-04 00:00:00'", nullptr},
    {"date us pm", "WHERE Tarih=#3/4/2021 1:30 PM#", "WHERE Tarih='2021-03-04 13:30:00'", nullptr},
    {"date dotted time", "WHERE Tarih=#2021-03-14 10.30.00#", "WHERE Tarih='2021-03-14 10:30:00'", nullptr},
    {"time only", "WHERE Saat=#10:30:00#", "WHERE Saat='1899-12-30 10:30:00'", nullptr},
    {"bad date kept", "WHERE a=#2021-02-30#", "WHERE a=#2021-02-30#", nullptr},
    {"hash not date", "WHERE a=# b", "WHERE a=# b", nullptr},
    {"double quoted", "WHERE Ad=\"Ali\"", "WHERE Ad='Ali'", nullptr},
    {"quote inside", "WHERE Ad=\"O'Brien\"", "WHERE Ad='O''Brien'", nullptr},
    {"doubled double quote", "WHERE Ad=\"say \"\"hi\"\"\"", "WHERE Ad='say \"hi\"'", nullptr},
    {"single with double inside", "WHERE Ad='a\"b'", "WHERE Ad='a\"b'", nullptr},
    {"literal with hash comment or", "WHERE Ad=\"#1 -- or\"", "WHERE Ad='#1 -- or'", nullptr},
    {"literal with semicolon", "WHERE Ad=\"a;b\" AND c=1", "WHERE Ad='a;b' AND c=1", nullptr},
    {"literal with brackets and top", "WHERE Ad='[x] Top 5 & True'", "WHERE Ad='[x] Top 5 & True'", nullptr},
    {"backslash", "WHERE Yol=\"C:\\new\" OR Yol='C:\\x'", "WHERE Yol='C:\\new' OR Yol='C:\\x'",
     "WHERE Yol='C:\\\\new' OR Yol='C:\\\\x'"},
    {"bracket", "SELECT [Ad Soyad] FROM [Cari Kart]", "SELECT \"Ad Soyad\" FROM \"Cari Kart\"",
     "SELECT `Ad Soyad` FROM `Cari Kart`"},
    {"booleans", "WHERE Silindi<>True AND Eski=False", "WHERE Silindi<>1 AND Eski=0",
     "WHERE Silindi<>True AND Eski=False"},
    {"boolean qualified kept", "WHERE T.True=1", "WHERE T.True=1", nullptr},
    {"top 1", "Select Top 1 * from T", "Select * from T LIMIT 1", nullptr},
    {"top any case and n", "SELECT top 25 a FROM T ORDER BY a DESC", "SELECT a FROM T ORDER BY a DESC LIMIT 25",
     nullptr},
    {"top distinct", "SELECT DISTINCT TOP 3 a FROM T;", "SELECT DISTINCT a FROM T LIMIT 3;", nullptr},
    {"top in sub-selects",
     "SELECT (select Top 1 Unvan from C where C.ID=T.CID ORDER BY x) as U, (SELECT TOP 10 SUM(b) FROM D) AS S, * "
     "FROM T WHERE Silindi=False",
     "SELECT (select Unvan from C where C.ID=T.CID ORDER BY x LIMIT 1) as U, (SELECT SUM(b) FROM D LIMIT 10) AS S, * "
     "FROM T WHERE Silindi=0",
     "SELECT (select Unvan from C where C.ID=T.CID ORDER BY x LIMIT 1) as U, (SELECT SUM(b) FROM D LIMIT 10) AS S, "
     "T.* FROM T WHERE Silindi=False"},
    {"nested top", "SELECT TOP 5 a FROM T WHERE b IN (SELECT TOP 2 c FROM U) ORDER BY a",
     "SELECT a FROM T WHERE b IN (SELECT c FROM U LIMIT 2) ORDER BY a LIMIT 5", nullptr},
    {"top in union parts", "SELECT TOP 2 a FROM T UNION SELECT TOP 3 b FROM U ORDER BY 1",
     "SELECT * FROM (SELECT a FROM T LIMIT 2) AS vn_top UNION SELECT * FROM (SELECT b FROM U LIMIT 3) AS vn_top "
     "ORDER BY 1",
     nullptr},
    {"top percent kept", "SELECT TOP 10 PERCENT a FROM T", "SELECT TOP 10 PERCENT a FROM T", nullptr},
    {"top word not select", "SELECT Top FROM T", "SELECT Top FROM T", nullptr},
    {"concat", "SELECT Ad & \" \" & Soyad AS Tam FROM T", "SELECT vn_concat(Ad , ' ' , Soyad) AS Tam FROM T",
     "SELECT Ad & ' ' & Soyad AS Tam FROM T"},
    {"concat precedence", "WHERE a + 1 & \"x\" = \"2x\" AND Left(b, 2) & c <> d",
     "WHERE vn_concat(a + 1 , 'x') = '2x' AND vn_concat(vn_left(b, 2) , c) <> d",
     "WHERE a + 1 & 'x' = '2x' AND Left(b, 2) & c <> d"},
    {"concat nested", "SELECT IIF(x, (a & b) & c, d)", "SELECT IIF(x, vn_concat((vn_concat(a , b)) , c), d)",
     "SELECT IF(x, (a & b) & c, d)"},
    {"concat with top", "SELECT TOP 1 \"a\" & b", "SELECT vn_concat('a' , b) LIMIT 1", "SELECT 'a' & b LIMIT 1"},
    {"double minus", "SET Tutar=Tutar--5 WHERE ID=1", "SET Tutar=Tutar- -5 WHERE ID=1", nullptr},
    {"placeholders", "WHERE a=:ad AND b=? AND c=':x'", "WHERE a=:ad AND b=? AND c=':x'", nullptr},
    {"functions", "WHERE IsNull(a) AND Right(b,1)='x' AND DateAdd(\"d\", 1, c) > DATE()",
     "WHERE vn_isnull(a) AND vn_right(b,1)='x' AND DateAdd('d', 1, c) > DATE()",
     "WHERE IsNull(a) AND Right(b,1)='x' AND DateAdd('d', 1, c) > CURDATE()"},
    {"iif spaced", "SELECT IIF (a>0 , 1 , 0.0) FROM T", "SELECT IIF (a>0 , 1 , 0.0) FROM T",
     "SELECT IF(a>0 , 1 , 0.0) FROM T"},
    {"iif two arguments", "SELECT IIF(a>0, \"x\") FROM T", "SELECT IIF(a>0, 'x', NULL) FROM T",
     "SELECT IF(a>0, 'x', NULL) FROM T"},
    {"iif two arguments nested", "SELECT IIF(a, 1, IIF(b, (c), IIF(d, 3) ))", "SELECT IIF(a, 1, IIF(b, (c), IIF(d, 3, NULL) ))",
     "SELECT IF(a, 1, IF(b, (c), IF(d, 3, NULL) ))"},
    {"datediff", "SELECT DateDiff(\"d\", a, NOW()), DATEDIFF(a, b)", "SELECT DateDiff('d', a, NOW()), DATEDIFF(a, b)",
     "SELECT vn_DateDiff('d', a, NOW()), DATEDIFF(a, b)"},
    {"left join kept", "FROM A LEFT JOIN B ON A.x=B.x", "FROM A LEFT JOIN B ON A.x=B.x", nullptr},
    {"star with alias", "Select (Select Unvan from C where C.ID=T.CID) as HSB_Unvan, * From Kx_1_1_CariHareket T",
     "Select (Select Unvan from C where C.ID=T.CID) as HSB_Unvan, * From Kx_1_1_CariHareket T",
     "Select (Select Unvan from C where C.ID=T.CID) as HSB_Unvan, T.* From Kx_1_1_CariHareket T"},
    {"star with joins", "SELECT 1 AS k, * FROM (A INNER JOIN [B b] AS x ON A.id=x.id) LEFT JOIN C ON C.id=A.id",
     "SELECT 1 AS k, * FROM (A INNER JOIN \"B b\" AS x ON A.id=x.id) LEFT JOIN C ON C.id=A.id",
     "SELECT 1 AS k, A.*, x.*, C.* FROM (A INNER JOIN `B b` AS x ON A.id=x.id) LEFT JOIN C ON C.id=A.id"},
    {"star first and multiply kept", "SELECT *, a*2 FROM T", "SELECT *, a*2 FROM T", nullptr},
    {"star from derived table", "SELECT x, * FROM (SELECT a FROM T) AS d", "SELECT x, * FROM (SELECT a FROM T) AS d",
     "SELECT x, d.* FROM (SELECT a FROM T) AS d"},
    {"unterminated literal", "WHERE a='abc", "WHERE a='abc", nullptr},
    {"turkish words", "SELECT Ünvan, İl FROM Şube WHERE Ünvan=\"İĞ\"", "SELECT Ünvan, İl FROM Şube WHERE Ünvan='İĞ'",
     nullptr},
    {"empty", "", "", nullptr},
};

class AccessSqlTranslate : public ::testing::TestWithParam<Case> {};

// Uses EXPECT for both targets, so a wrong SQLite text does not hide the MySQL result. The input
// is printed on failure because the test name alone does not show it.
TEST_P(AccessSqlTranslate, BothTargets)
{
    const Case& c = GetParam();
    // Decoding as UTF-8 matters for the row with Turkish letters; toStdString turns the result
    // back into UTF-8 for the comparison.
    const QString in = QString::fromUtf8(c.in);
    EXPECT_EQ(translateAccessSql(in, SqlTarget::Sqlite).toStdString(), std::string(c.sqlite)) << c.in;
    // The fallback also keeps a null pointer out of the std::string constructor below, where it
    // would be undefined behaviour.
    const char* my = c.mysql ? c.mysql : c.sqlite;
    EXPECT_EQ(translateAccessSql(in, SqlTarget::MySql).toStdString(), std::string(my)) << c.in;
}

INSTANTIATE_TEST_SUITE_P(Cases, AccessSqlTranslate, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "left join kept" becomes left_join_kept.
                             std::string n;
                             // The cast in the loop is needed because isalnum is undefined for
                             // negative char values.
                             for (const char* p = info.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

// Text that the core rewrite has already turned into the MySQL form.
TEST(AccessSqlMySql, AfterCoreRewrite)
{
    // The outer star follows another column, so it is the one thing left to change. It takes the
    // outer table's name, T, and not C from the sub-select; the double space after Select has to
    // survive.
    const QString in = QStringLiteral("Select  (select Unvan from C where C.ID=T.CID) as HSB_Unvan,* from T "
                                      "Where Silindi<>1 and Ad='x' and DATEPART('m',Tarih)=3");
    EXPECT_EQ(translateAccessSql(in, SqlTarget::MySql),
              QStringLiteral("Select  (select Unvan from C where C.ID=T.CID) as HSB_Unvan,T.* from T "
                             "Where Silindi<>1 and Ad='x' and DATEPART('m',Tarih)=3"));
}

}  // namespace

namespace {

// The schema build runs these through Connection::exec, which translates.
TEST(AccessSqlMySql, CompatFunctionsPassUnchanged)
{
    const QStringList stmts = vn::db::mysqlCompatFunctionSql();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(stmts.isEmpty());
    // Any translation rule that starts to match text inside one of these statements shows up here,
    // before it can alter what the server is given.
    for (const QString& s : stmts)
        EXPECT_EQ(translateAccessSql(s, SqlTarget::MySql), s) << s.toStdString();
}

}  // namespace
