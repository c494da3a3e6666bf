/*
 * Checks the text helpers behind datasets by feeding them strings and comparing what comes back;
 * no database is opened. The helpers find the base table of a Select, number its parameters, fold
 * and order Turkish text, and read dates, sort lists and filters. Parsing that can fail reports
 * through a return value and an error text, and the tests check both. A filter goes through three
 * steps in order: parse, resolve its field names to column indexes, then match against values.
 */
#include "platform/db/DatasetFilter.h"
#include "platform/db/DatasetSql.h"

#include <gtest/gtest.h>

using namespace vn::db::detail;

// Only a From outside parentheses, literals and quoted names counts. In the second case the From
// of the sub-select names Kx_1_1_ChKart, yet the result is the table after the outer From. A
// derived table yields an empty name, while a parenthesised join is entered and gives its first
// table.
TEST(DatasetText, BaseTableIsTheFirstTableAfterTheTopLevelFrom)
{
    struct Case {
        const char* sql;
        const char* table;
        const char* alias;
    };
    const Case cases[] = {
        {"Select * From Kx_1_1_CariHareket Where CariID=1", "Kx_1_1_CariHareket", ""},
        {"Select (Select Unvan From Kx_1_1_ChKart Where CariID=Kx_1_1_CariHareket.CariID) as HSB_Unvan, * "
         "From Kx_1_1_CariHareket Where Silindi<>True",
         "Kx_1_1_CariHareket", ""},
        {"select top 1 a.* from [Kx_1_1_ChKart] a where a.CariID=:id", "Kx_1_1_ChKart", "a"},
        {"SELECT x FROM `tablo` AS t INNER JOIN diger d ON d.id=t.id", "tablo", "t"},
        {"Select * From (Kx_1_1_StokKart Inner Join Kx_1_1_Kategori On 1=1)", "Kx_1_1_StokKart", ""},
        {"Select 'from X' as a, \"FROM Y\" as b, [from] From Gercek\nWhere 1=1", "Gercek", ""},
        {"Select * From dbo.Kullanici Order By Ad", "Kullanici", ""},
        {"Select * From T1, T2", "T1", ""},
        {"Select 1", "", ""},
        {"Select * From (Select * From T) x", "", ""},
        {"Select FromDate, * From Tablo1 Left Join T2 On 1=1", "Tablo1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const BaseTableRef r = findBaseTable(QString::fromUtf8(c.sql));
        EXPECT_EQ(r.table, QString::fromUtf8(c.table));
        EXPECT_EQ(r.alias, QString::fromUtf8(c.alias));
    }
}

TEST(DatasetText, NamedParametersBecomePositionalOutsideLiterals)
{
    QStringList names;
    const QString out = namedToPositional(
        "Select * From T Where A=:Ad and B=':yok' and C=[:yok] and D=:Ad and Tarih=#2021-01-01 10:30:00# "
        "and E=:_x1 and F=a::b",
        &names);
    // Colons inside the quoted text, the bracketed name, the date literal and the doubled :: stay
    // as they are. The names list gets one entry per question mark, in order, so a repeated :Ad
    // appears twice and values can be bound by position.
    EXPECT_EQ(out, QStringLiteral("Select * From T Where A=? and B=':yok' and C=[:yok] and D=? and "
                                  "Tarih=#2021-01-01 10:30:00# and E=? and F=a::b"));
    EXPECT_EQ(names, (QStringList{"Ad", "Ad", "_x1"}));
}

TEST(DatasetText, TurkishFoldingLikeAndOrder)
{
    EXPECT_EQ(foldTurkish(u"istanbul IĞDIR ılgaz İzmir çşöü"), QStringLiteral("İSTANBUL IĞDIR ILGAZ İZMİR ÇŞÖÜ"));

    struct Like {
        const char* text;
        const char* pattern;
        bool match;
    };
    // Both sides are folded before matching, and the pattern has to cover the whole text: "izm"
    // does not match "izmir", while "*merkez" matches its tail. Both * and % stand for a run of
    // characters, which may be empty.
    const Like likes[] = {
        {"izmir merkez", "*merkez", true}, {"izmir merkez", "%MER%", true}, {"izmir", "izmir", true},
        {"izmir", "izm", false},           {"izmir", "*", true},            {"", "%", true},
        {"abc", "a*c", true},              {"abxc", "a*b*c", true},         {"ab", "a*b*c", false},
        {"a_c", "a_c", true},              {"abc", "a_c", false},  // "_" is no wildcard here
    };
    for (const Like& l : likes) {
        SCOPED_TRACE(std::string(l.text) + " / " + l.pattern);
        EXPECT_EQ(likeMatch(foldTurkish(QString::fromUtf8(l.text)), foldTurkish(QString::fromUtf8(l.pattern))),
                  l.match);
    }

    // Turkish alphabet: c < ç < d, g < ğ < h, ı < i, o < ö < p, s < ş < t, u < ü < v; blanks and digits first.
    const char* const ordered[] = {" x", "1", "abc", "Cam", "çam", "dam", "gül", "ğ", "hak", "ırmak", "İnci",
                                   "iz",  "jale", "oda", "öde", "pul", "su", "şu", "tuz", "ufuk", "üzüm", "vazo", "zil"};
    // Starts at 1 because neighbours are compared; a strict order between neighbours proves the
    // order of the whole list.
    for (size_t i = 1; i < std::size(ordered); ++i) {
        SCOPED_TRACE(std::string(ordered[i - 1]) + " < " + ordered[i]);
        EXPECT_LT(QString::compare(turkishSortKey(QString::fromUtf8(ordered[i - 1])),
                                   turkishSortKey(QString::fromUtf8(ordered[i]))),
                  0);
    }
    EXPECT_EQ(turkishSortKey(u"İstanbul"), turkishSortKey(u"istanbul"));
}

TEST(DatasetText, DatesOfTheLocalEngineAndOfFilters)
{
    struct Case {
        const char* text;
        QDateTime expected;
    };
    const QDateTime d(QDate(2021, 3, 14), QTime(0, 0));
    const QDateTime dt(QDate(2021, 3, 14), QTime(9, 5, 7));
    // Dots mean day first and slashes month first, so 14.03.2021 and 3/14/2021 are the same day.
    // Impossible dates such as 30 February, or an hour of 25, give an invalid QDateTime, which
    // equals the default one in the table.
    const Case cases[] = {
        {"2021-03-14", d},
        {"2021-03-14 09:05:07", dt},
        {"2021-03-14T09:05:07", dt},
        {"2021-03-14 09:05", QDateTime(QDate(2021, 3, 14), QTime(9, 5))},
        {"14.03.2021", d},
        {"14.03.2021 09:05:07", dt},
        {"3/14/2021", d},
        {"#2021-03-14#", d},
        {"2021-02-30", {}},
        {"2021-03-14 25:00:00", {}},
        {"yarın", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseFilterDate(QString::fromUtf8(c.text)), c.expected);
    }
    EXPECT_EQ(parseStoredDateTime(u"2021-03-14 09:05:07.250"), QDateTime(QDate(2021, 3, 14), QTime(9, 5, 7, 250)));
    EXPECT_FALSE(parseStoredDateTime(u"14.03.2021").isValid());
}

TEST(DatasetText, SortTextParsing)
{
    QList<SortKey> keys;
    QString err;
    ASSERT_TRUE(parseSort("[Unvan] ASC,[Tarih] DESC", &keys, &err));
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys[0].field, QStringLiteral("Unvan"));
    EXPECT_FALSE(keys[0].descending);
    EXPECT_EQ(keys[1].field, QStringLiteral("Tarih"));
    EXPECT_TRUE(keys[1].descending);
    ASSERT_TRUE(parseSort("[Kalan Tutar] desc , Kod", &keys, &err));
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys[0].field, QStringLiteral("Kalan Tutar"));
    EXPECT_TRUE(keys[0].descending);
    EXPECT_FALSE(keys[1].descending);
    // Blank text is a valid sort with no keys. The two keys of the previous call must be gone, so
    // a parse replaces the list instead of adding to it.
    ASSERT_TRUE(parseSort("  ", &keys, &err));
    EXPECT_TRUE(keys.isEmpty());
    for (const char* bad : {"[Unvan", ",Unvan", "Unvan,", "Unvan ASC DESC", "Unvan;Tarih"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseSort(bad, &keys, &err));
        EXPECT_FALSE(err.isEmpty());
    }
}

// Parentheses nest one recursion each: a deep nest is refused, not a crash.
TEST(DatasetText, DeeplyNestedFilterIsRefused)
{
    struct Deep {
        const char* what;
        QString text;
    };
    // The third text opens two parentheses in each of 50,000 repeats, so its 100,000 closing ones
    // balance it; only the depth is wrong.
    const Deep cases[] = {
        {"100,000 nested parentheses", QString(100000, u'(') + QStringLiteral("A=1") + QString(100000, u')')},
        {"unclosed nesting", QString(200000, u'(')},
        {"alternating joins", QStringLiteral("(A=1 OR (A=2 AND ").repeated(50000) + QStringLiteral("A=3") + QString(100000, u')')},
    };
    for (const Deep& c : cases) {
        SCOPED_TRACE(c.what);
        QString err;
        EXPECT_EQ(Filter::parse(c.text, &err), nullptr);
        EXPECT_TRUE(err.contains(QStringLiteral("çok derin"))) << err.left(200).toStdString();
        EXPECT_LT(err.size(), 1000) << "the message quotes only the start of a long text";
    }
    QString err;
    auto f = Filter::parse(QString(100, u'(') + QStringLiteral("A=1 OR A=2") + QString(100, u')'), &err);
    ASSERT_NE(f, nullptr) << err.toStdString();
    // The resolver maps the single field A to column 0, so the lambdas below supply its value: 2
    // satisfies A=2, and 3 satisfies neither side of the OR.
    ASSERT_TRUE(f->resolve([](const QString&, int* index, vn::db::DataType* type) { *index = 0; *type = vn::db::DataType::Integer; return true; }, &err));
    EXPECT_TRUE(f->matches([](int) { return QVariant(2); }));
    EXPECT_FALSE(f->matches([](int) { return QVariant(3); }));
}
