/*
 * Checks the conversion between values and Turkish display text, in both directions, mostly with
 * tables of input and expected output. Patterns use the comma for grouping and the point for
 * decimals, while the output swaps them: 1234.5 with #,##0.00 becomes 1.234,50. Date patterns may
 * use Delphi or Qt letters. The functions take their input as arguments and share no state, so the
 * cases can stand in any order.
 */
#include "platform/ui/Formats.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vn::ui;

namespace {

// Both texts are UTF-8 bytes, which is why the loop converts the pattern with fromUtf8() and
// compares as std::string.
struct FloatCase {
    const char* pattern;
    double value;
    const char* expected;
};

TEST(Formats, NumberPatterns)
{
    // The rounding rows need the decimal value, not the binary one: 2.675 is stored slightly below
    // itself, so rounding the stored double would give 2,67 instead of 2,68. The same holds for
    // 1.005. A percent sign is plain text and does not multiply: 18 stays 18.
    const FloatCase cases[] = {
        {"###,###,##0.00", 1234567.891, "1.234.567,89"},
        {"###,###,##0.00", 0, "0,00"},
        {"###,###,##0.00", -1234.5, "-1.234,50"},
        {"###,###,##0.00", 999.999, "1.000,00"},       // carry into a new group
        {"###,###,###.00", 0, ",00"},                  // no integer '0': no integer digit
        {"###,###,###.00", 0.5, ",50"},
        {"###,###,###.00", 1234.5, "1.234,50"},
        {"#,##0.00 TL", 1234.5, "1.234,50 TL"},
        {"#,##0.00 TL", -0.004, "0,00 TL"},            // rounds to zero: no minus sign
        {"###,###,##0.00 TL", 12, "12,00 TL"},
        {"0.00", 2.675, "2,68"},                       // half away from zero on the decimal value
        {"0.00", 1.005, "1,01"},
        {"0.00", -2.675, "-2,68"},
        {"0.00", 1e9, "1000000000,00"},
        {"0", 2.5, "3"},
        {"0.##", 2.5, "2,5"},
        {"0.##", 2, "2"},
        {"#.##", 0.25, ",25"},
        {"000", 7, "007"},
        {"Kayit Sayisi ###", 5, "Kayit Sayisi 5"},
        {"Kayit Sayisi ###", 0, "Kayit Sayisi "},
        {"0.00 %", 18, "18,00 %"},
        {"%0", 18, "%18"},
        {"0.00;(0.00)", -5, "(5,00)"},
        {"0.00;(0.00);'sıfır'", 0, "sıfır"},
        {"0.00;;''", -3, "-3,00"},                     // empty negative section: the positive one with '-'
        {"0.00;;''", 0, ""},
        {"\"Tutar: \"#,##0", 12345, "Tutar: 12.345"},
        {"", 1234.5, "1234,5"},                        // general form
        {"", 0.1, "0,1"},
    };
    for (const FloatCase& c : cases)
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.pattern), c.value).toStdString(), c.expected)
            << c.pattern << " with " << c.value;
}

TEST(Formats, CompiledFormatAndDecimals)
{
    const NumberFormat f(QStringLiteral("###,###,##0.00"));
    EXPECT_EQ(f.decimals(), 2);
    EXPECT_EQ(f.format(1e6), QStringLiteral("1.000.000,00"));
    // A default format has no pattern and so no fixed number of decimals; -1 tells this apart from
    // a pattern with zero decimals.
    EXPECT_EQ(NumberFormat().decimals(), -1);
    // NaN has no digits to show and gives an empty text, just like a null value.
    EXPECT_EQ(f.format(std::nan("")), QString());
}

TEST(Formats, ValuesByType)
{
    EXPECT_EQ(formatValue(QVariant()), QString());
    // Differs from the line before: this variant has a type but no value, as a NULL number column
    // would deliver. It must not come out as 0.
    EXPECT_EQ(formatValue(QVariant(QMetaType(QMetaType::Double))), QString());  // a null number
    EXPECT_EQ(formatValue(QVariant(42)), QStringLiteral("42"));
    EXPECT_EQ(formatValue(QVariant(42), QStringLiteral("#,##0.00")), QStringLiteral("42,00"));
    EXPECT_EQ(formatValue(QVariant(1234.5), QStringLiteral("#,##0.00")), QStringLiteral("1.234,50"));
    // A time of exactly midnight is left out and any other time is shown with seconds, so a pure
    // date in a DATETIME column reads as a date.
    EXPECT_EQ(formatValue(QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0)))), QStringLiteral("05.03.2024"));
    EXPECT_EQ(formatValue(QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)))),
              QStringLiteral("05.03.2024 14:07:09"));
    EXPECT_EQ(formatValue(QVariant(QDate(2024, 3, 5)), QStringLiteral("dd.mm.yyyy")), QStringLiteral("05.03.2024"));
    EXPECT_EQ(formatValue(QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7))), QStringLiteral("dd.mm.yyyy hh:nn")),
              QStringLiteral("05.03.2024 14:07"));
    EXPECT_EQ(formatValue(QVariant(QDate(2024, 8, 5)), QStringLiteral("dd MMMM yyyy")), QStringLiteral("05 Ağustos 2024"));
    EXPECT_EQ(formatValue(QVariant(true)), QStringLiteral("Evet"));
    // For a boolean the pattern holds the texts for true and false, in that order, split by a
    // semicolon. Without a pattern true reads Evet.
    EXPECT_EQ(formatValue(QVariant(false), QStringLiteral("Var;Yok")), QStringLiteral("Yok"));
    // A number pattern is ignored for text, so the value comes back unchanged.
    EXPECT_EQ(formatValue(QVariant(QStringLiteral("ÇĞİÖŞÜ")), QStringLiteral("0.00")), QStringLiteral("ÇĞİÖŞÜ"));
}

TEST(Formats, DelphiDatePatterns)
{
    // In Delphi patterns mm means the month, except directly after an hour, where it means
    // minutes; nn is for minutes. Qt tells them apart by case, so the translation depends on what
    // came before.
    EXPECT_EQ(qtDatePattern(QStringLiteral("dd.mm.yyyy")), QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(qtDatePattern(QStringLiteral("dd/mm/yyyy hh:nn:ss")), QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    EXPECT_EQ(qtDatePattern(QStringLiteral("hh:mm")), QStringLiteral("HH:mm"));  // minutes after an hour
    EXPECT_EQ(qtDatePattern(QStringLiteral("dd.MM.yyyy")), QStringLiteral("dd.MM.yyyy"));  // already Qt
}

TEST(Formats, ParseAmounts)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // A lone point is the doubtful case: 1.234 has three digits after it and is read as 1234, 12.5
    // does not and is read as 12.5. With several points each group must have three digits, so
    // 1.23.4 is refused.
    const Case cases[] = {
        {"1.234,56", true, 1234.56},
        {"1234,56", true, 1234.56},
        {"-12,5", true, -12.5},
        {"1.234.567", true, 1234567},
        {"1.234", true, 1234},          // one point before three digits groups thousands
        {"12.5", true, 12.5},           // otherwise it is a decimal point
        {"0.75", true, 0.75},
        {",5", true, 0.5},
        {"1.234,50 TL", true, 1234.5},
        {"₺ 99,90", true, 99.9},
        {"18 %", true, 18},
        {" 7 ", true, 7},
        {"", false, 0},
        {"-", false, 0},
        {"12a", false, 0},
        {"1,2,3", false, 0},
        {"1,234.5", false, 0},          // English grouping is not a Turkish amount
        {"1.23.4", false, 0},
    };
    for (const Case& c : cases) {
        // A start value that no case expects shows that a failed parse really writes 0 instead of
        // leaving the variable alone.
        double v = -99;
        EXPECT_EQ(parseAmount(QString::fromUtf8(c.text), &v), c.ok) << c.text;
        if (c.ok)
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        else
            EXPECT_EQ(v, 0) << c.text;
    }
}

TEST(Formats, ParseDates)
{
    struct Case {
        const char* text;
        QDate expected;
    };
    // A two-digit year 24 means 2024, eight digits are read as day, month, year, and a time after
    // an ISO date is dropped. Impossible dates such as 31 February give a null QDate, not a
    // corrected one.
    const Case cases[] = {
        {"05.03.2024", QDate(2024, 3, 5)},  {"5.3.2024", QDate(2024, 3, 5)},
        {"05.03.24", QDate(2024, 3, 5)},    {"05032024", QDate(2024, 3, 5)},
        {"05/03/2024", QDate(2024, 3, 5)},  {"2024-03-05", QDate(2024, 3, 5)},
        {"2024-03-05 10:11:12", QDate(2024, 3, 5)},
        {"31.02.2024", QDate()},            {"", QDate()},
        {"bugün", QDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseDate(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(Formats, TurkishFold)
{
    EXPECT_EQ(turkishFold(QStringLiteral("IŞIK")), turkishFold(QStringLiteral("ışık")));
    EXPECT_EQ(turkishFold(QStringLiteral("İSTANBUL")), QStringLiteral("istanbul"));
    EXPECT_NE(turkishFold(QStringLiteral("I")), turkishFold(QStringLiteral("i")));
}

}  // namespace
