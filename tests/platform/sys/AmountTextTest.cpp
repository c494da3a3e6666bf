/*
 * Feeds a table of texts to parseAmountText and checks kind and value of each result. Dots group
 * thousands in threes and a comma starts the decimals, but a lone dot that cannot be a group reads
 * as a decimal point: 1.234 is 1234, 12.5 is 12.5.
 */
#include "platform/sys/AmountText.h"

#include <gtest/gtest.h>

using vn::sys::AmountText;
using vn::sys::parseAmountText;

namespace {

TEST(AmountText, TurkishFormReadsAndEverythingElseIsNotANumber)
{
    struct Case {
        const char* text;
        AmountText::Kind kind;
        double value;
    };
    const AmountText::Kind N = AmountText::Number, X = AmountText::NotANumber, E = AmountText::Empty;
    const Case cases[] = {
        {"1.234,56", N, 1234.56},
        {"0,005", N, 0.005},
        {"-12,5", N, -12.5},
        {"+7", N, 7},
        {"1.234.567,8", N, 1234567.8},
        {"1.234", N, 1234},
        {"12.5", N, 12.5},
        {",5", N, 0.5},
        {"12,", N, 12},
        {"-0", N, 0},
        {"99999999999999", N, 99999999999999.0},  // a limit is the caller's
        {"1 234,5 TL", N, 1234.5},
        {"", E, 0},
        {"  ", E, 0},
        {"1.2.3", X, 0},
        {"1e400", X, 0},
        {"1e5", X, 0},
        {"1E5", X, 0},
        {"1.23,5", X, 0},     // a group of two
        {"1234.567", X, 0},   // neither a group nor a decimal point
        {"1,2,3", X, 0},
        {"1,234.5", X, 0},
        {"-", X, 0},
        {"TL", X, 0},
        {"nan", X, 0},
        {"inf", X, 0},
        {"0x10", X, 0},
        {"--5", X, 0},
    };
    for (const Case& c : cases) {
        const AmountText a = parseAmountText(QString::fromUtf8(c.text));
        EXPECT_EQ(a.kind, c.kind) << c.text;
        // The value is checked for the refused and empty texts too: it must be 0, not a partly
        // read number.
        EXPECT_DOUBLE_EQ(a.value, c.value) << c.text;
    }
    // Digits past the range of a double are no number either.
    EXPECT_EQ(parseAmountText(QString(400, u'9')).kind, X);
    // The largest double is about 1.8e308, so 300 nines still fit and 400 do not.
    EXPECT_EQ(parseAmountText(QString(300, u'9')).kind, N);
}

}  // namespace
