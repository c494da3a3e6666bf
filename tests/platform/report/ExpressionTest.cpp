/*
 * Checks the expression language of the reports: computed values, error messages, limits on depth,
 * text with expressions in brackets, and the list of aggregates. Two tables of expressions go
 * through evalText, which parses a text, evaluates it against a fresh FakeContext and turns the
 * result into a string, so that numbers, dates and booleans can share one table. The context
 * answers for fields, variables and aggregates, so no report or data set is needed. The remaining
 * tests look at the parsed objects directly.
 */
#include "platform/report/Expression.h"

#include <QDate>
#include <QHash>

#include <gtest/gtest.h>

using namespace vn::report;

namespace {

// A context with a few fields and variables; aggregates answer 42.
struct FakeContext : EvalContext {
    // The keys are in lower case because field() lowers the names it is asked for; a key with a
    // capital would not be found. "cari.bos" exists but is null, which is not the same as an
    // unknown field.
    QHash<QString, QVariant> fields{{QStringLiteral("cari.unvan"), QStringLiteral("ÇAĞRI Ltd.")},
                                    {QStringLiteral("cari.borc"), 1500.5},
                                    {QStringLiteral("cari.alacak"), 500.0},
                                    {QStringLiteral("cari.bos"), QVariant()},
                                    {QStringLiteral("cari.tarih"), QDate(2024, 2, 29)}};
    // The space after the date is part of the value, and the table below expects it back
    // unchanged.
    QHash<QString, QVariant> vars{{QStringLiteral("tarihbasla"), QStringLiteral("01.03.2024 ")},
                                  {QStringLiteral("page#"), 3.0}};
    int aggregateCalls = 0;
    // The data set name is checked first, so a wrong name there is reported as an unknown data set
    // and not as an unknown field.
    bool field(const QString& d, const QString& f, QVariant* out, QString* error) override
    {
        if (d.compare(QLatin1String("Cari"), Qt::CaseInsensitive) != 0) {
            *error = QStringLiteral("Veri kümesi bulunamadı: ") + d;
            return false;
        }
        const QString key = d.toLower() + QLatin1Char('.') + f.toLower();
        // Asks whether the key exists, not whether the value is valid; otherwise the null field
        // would fail instead of counting as 0 in a sum.
        if (!fields.contains(key)) {
            *error = QStringLiteral("Alan bulunamadı: ") + f;
            return false;
        }
        *out = fields.value(key);
        return true;
    }
    bool variable(const QString& n, QVariant* out, QString* error) override
    {
        if (!vars.contains(n.toLower())) {
            *error = QStringLiteral("Bilinmeyen değişken: ") + n;
            return false;
        }
        *out = vars.value(n.toLower());
        return true;
    }
    // Ignores what is to be aggregated. With a fixed answer the table can check how the result is
    // used, as in SUM(...) / 2 giving 21, and the counter shows how often the evaluation asked.
    bool aggregate(const AggregateCall&, QVariant* out, QString*) override
    {
        ++aggregateCalls;
        *out = 42.0;
        return true;
    }
};

// Gives "<error>" whenever evaluation leaves a message. Texts that cannot be parsed take the same
// way, since evaluating an invalid expression has to report why.
QString evalText(const QString& text, QString* error = nullptr)
{
    FakeContext ctx;
    const Expression e = Expression::parse(text);
    QString err;
    const QVariant v = e.evaluate(ctx, &err);
    if (error)
        *error = err;
    if (!err.isEmpty())
        return QStringLiteral("<error>");
    // The type is checked before anything is converted, because toString() on the variant would
    // write numbers and dates in its own form.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Twelve significant digits hide binary rounding and drop trailing zeros, so 7.0 becomes "7"
    // and 1000.5 stays "1000.5".
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 12);
    // Date and date-time give the same text, so a case does not depend on which of them the date
    // arithmetic returns. 29.02.2024 + 1 becomes 2024-03-01.
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    return v.toString();
}

struct Case {
    const char* expr;
    const char* expected;
};

class ExpressionValues : public ::testing::TestWithParam<Case> {};

TEST_P(ExpressionValues, Evaluates)
{
    const Case c = GetParam();
    QString err;
    EXPECT_EQ(evalText(QString::fromUtf8(c.expr), &err).toStdString(), c.expected) << c.expr << " error: " << err.toStdString();
}

// Names are found in any case. "/" keeps the fraction (7 / 2 is 3.5) while div drops it (3). In a
// number mask comma and point stand for the separators, and the output uses the Turkish ones:
// 1234567.891 becomes 1.234.567,89. A mask without a 0 before the point prints no leading zero, so
// 0.5 becomes ",50".
INSTANTIATE_TEST_SUITE_P(
    Table, ExpressionValues,
    ::testing::Values(
        Case{"1 + 2 * 3", "7"}, Case{"(1 + 2) * 3", "9"}, Case{"-2 + 5", "3"}, Case{"7 / 2", "3.5"}, Case{"7 div 2", "3"},
        Case{"7 mod 4", "3"}, Case{"Cari.\"Borc\" - Cari.\"Alacak\"", "1000.5"}, Case{"cari.borc * 2", "3001"},
        Case{"Cari.\"Unvan\"", "ÇAĞRI Ltd."}, Case{"\"Cari\".\"Unvan\"", "ÇAĞRI Ltd."}, Case{"'Sayın ' + Cari.\"Unvan\"", "Sayın ÇAĞRI Ltd."},
        Case{"'It''s'", "It's"}, Case{"TarihBasla", "01.03.2024 "}, Case{"Page# + 1", "4"},
        Case{"Cari.\"Bos\" + 5", "5"},  // null counts as 0
        Case{"IIF(Cari.\"Borc\" > Cari.\"Alacak\", 'BORÇLU', 'ALACAKLI')", "BORÇLU"},
        Case{"IIF(Cari.\"Borc\" = 0, 1 / 0, 'lazy')", "lazy"},  // the branch not taken is not evaluated
        Case{"1 < 2 and not (2 < 1)", "true"}, Case{"1 > 2 or 'a' = 'a'", "true"}, Case{"'abc' <> 'abd'", "true"},
        Case{"FormatFloat('###,###,##0.00', 1234567.891)", "1.234.567,89"},
        Case{"FormatFloat('#,##0.00 TL', -12.5)", "-12,50 TL"},
        Case{"FormatFloat('###,###,###.00', 0.5)", ",50"},
        Case{"FormatDateTime('dd.mm.yyyy', Cari.\"Tarih\")", "29.02.2024"},
        Case{"FormatDateTime('dd mmmm yyyy', Cari.\"Tarih\")", "29 Şubat 2024"},
        Case{"Cari.\"Tarih\" + 1", "2024-03-01"}, Case{"SUM(Cari.\"Borc\") / 2", "21"},
        Case{"IIF(COUNT() > 0, 'var', 'yok')", "var"}));

struct ErrorCase {
    const char* expr;
    const char* messagePart;
};

class ExpressionErrors : public ::testing::TestWithParam<ErrorCase> {};

// Only a part of the message is compared, which leaves room for names and positions around it.
TEST_P(ExpressionErrors, FailWithAMessage)
{
    const ErrorCase c = GetParam();
    QString err;
    EXPECT_EQ(evalText(QString::fromUtf8(c.expr), &err), QStringLiteral("<error>")) << c.expr;
    EXPECT_TRUE(err.contains(QString::fromUtf8(c.messagePart))) << c.expr << " -> " << err.toStdString();
}

// Some cases fail while parsing, such as a missing bracket, others only when evaluated: 1 / 0
// parses, as the IIF case above shows. A quoted name without a data set in front is a syntax
// error, not a variable.
INSTANTIATE_TEST_SUITE_P(Table, ExpressionErrors,
                         ::testing::Values(ErrorCase{"1 / 0", "Sıfıra bölme"}, ErrorCase{"Yok.\"Alan\"", "Veri kümesi bulunamadı"},
                                           ErrorCase{"\"Yok Küme-1\".\"Alan\"", "Veri kümesi bulunamadı"},
                                           ErrorCase{"\"Unvan\"", "Beklenmeyen simge"},
                                           ErrorCase{"Cari.\"Yok\"", "Alan bulunamadı"},
                                           ErrorCase{"Bilinmez", "Bilinmeyen değişken"},
                                           ErrorCase{"Foo(1)", "Bilinmeyen işlev"}, ErrorCase{"(1 + 2", "')' bekleniyordu"},
                                           ErrorCase{"'açık", "Kapanmamış tırnak"}, ErrorCase{"1 +", "İfade eksik"},
                                           ErrorCase{"1 2", "Fazla ifade"}, ErrorCase{"IIF(1, 2)", "3 değer"},
                                           ErrorCase{"SUM()", "değer sayısı"}, ErrorCase{"Cari.\"Unvan\" * 2", "sayı olmayan"},
                                           ErrorCase{"", "İfade eksik"}, ErrorCase{"1 ? 2", "Beklenmeyen karakter"}));

// Texts built to exhaust the stack: nesting, long chains and long runs of
// prefix operators. Each is refused with a reason instead of crashing.
TEST(ExpressionLimits, DeepOrLongExpressionsAreRefused)
{
    // The label is printed on failure in place of the text, which can be hundreds of thousands of
    // characters long.
    struct Deep {
        const char* what;
        QString text;
    };
    // A long sum has no brackets but is refused for the same reason as nesting. The unclosed case
    // must also report the depth, not the missing bracket, so the limit has to act before the end
    // of the text is reached.
    const Deep cases[] = {
        {"5,000 nested parentheses", QString(5000, u'(') + u'1' + QString(5000, u')')},
        {"50,000-term sum", QStringLiteral("1") + QStringLiteral(" + 1").repeated(50000)},
        {"100,000 nots", QStringLiteral("not ").repeated(100000) + u'1'},
        {"100,000 minus signs", QString(100000, u'-') + u'1'},
        {"nested function calls", QStringLiteral("IIF(1, ").repeated(5000) + u'1' + QStringLiteral(", 0)").repeated(5000)},
        {"nested aggregates", QStringLiteral("SUM(").repeated(5000) + u'1' + QString(5000, u')')},
        {"unclosed nesting", QString(200000, u'(')},
    };
    for (const Deep& c : cases) {
        const Expression e = Expression::parse(c.text);
        EXPECT_FALSE(e.isValid()) << c.what;
        EXPECT_TRUE(e.error().contains(QStringLiteral("çok derin"))) << c.what << ": " << e.error().toStdString();
        // The nested SUM case would show records here if the part read before the refusal were
        // kept.
        EXPECT_TRUE(e.aggregates().empty()) << c.what;
    }
    // Within the limit they still work.
    EXPECT_EQ(evalText(QString(100, u'(') + u'7' + QString(100, u')')), QStringLiteral("7"));
    // One term plus 99 repeats makes 100 terms, hence the result.
    EXPECT_EQ(evalText(QStringLiteral("1") + QStringLiteral(" + 1").repeated(99)), QStringLiteral("100"));
    // An even number of nots leaves the value as it was.
    EXPECT_EQ(evalText(QStringLiteral("not ").repeated(100) + QStringLiteral("true")), QStringLiteral("true"));
}

TEST(TextExpression, SplitsLiteralsAndExpressions)
{
    // Literals and expressions take turns here: even indexes are text, odd ones are expressions.
    // The last expression holds quoted brackets, which must not end it.
    const TextExpression t = TextExpression::parse(QStringLiteral("Sayfa [Page#] / [TotalPages#] - [Cari.\"Unvan\"] ']' [IIF(1 > 0, ']', '[')]"));
    // A wrong count stops the test before the fixed indexes below are used.
    ASSERT_EQ(t.parts().size(), 8u);
    EXPECT_EQ(t.parts()[0].literal, QStringLiteral("Sayfa "));
    EXPECT_TRUE(t.parts()[1].isExpr);
    EXPECT_EQ(t.parts()[1].expr.text(), QStringLiteral("Page#"));
    EXPECT_TRUE(t.uses(QStringLiteral("TotalPages#")));
    EXPECT_EQ(t.parts()[6].literal, QStringLiteral(" ']' "));  // a bracket outside [...] is text
    EXPECT_EQ(t.parts()[7].expr.text(), QStringLiteral("IIF(1 > 0, ']', '[')"));
    EXPECT_TRUE(t.error().isEmpty());
    EXPECT_FALSE(TextExpression::parse(QStringLiteral("düz metin")).hasExpressions());
}

TEST(TextExpression, UnclosedBracketIsAnError)
{
    // SUM(...) is complete by itself; only the closing bracket of the text is absent. The rest
    // still becomes a second part, but one whose expression is invalid.
    const TextExpression t = TextExpression::parse(QStringLiteral("Toplam [SUM(Cari.\"Borc\")"));
    EXPECT_FALSE(t.error().isEmpty());
    ASSERT_EQ(t.parts().size(), 2u);
    EXPECT_FALSE(t.parts()[1].expr.isValid());
}

TEST(Expression, ListsAggregatesWithTheirBandAndDatasets)
{
    // A name after the comma in SUM is a band, and so is a lone name in COUNT. COUNT() has neither
    // argument nor band.
    const Expression e = Expression::parse(QStringLiteral("SUM(Cari.\"Borc\" - Cari.\"Alacak\", Satirlar) + COUNT() + COUNT(Liste)"));
    ASSERT_TRUE(e.isValid()) << e.error().toStdString();
    ASSERT_EQ(e.aggregates().size(), 3u);
    EXPECT_EQ(e.aggregates()[0].kind, AggregateKind::Sum);
    EXPECT_EQ(e.aggregates()[0].bandName, QStringLiteral("Satirlar"));
    // Cari is used twice in the argument but listed once.
    EXPECT_EQ(e.aggregates()[0].datasets, QStringList{QStringLiteral("Cari")});
    EXPECT_EQ(e.aggregates()[1].argument, nullptr);
    EXPECT_EQ(e.aggregates()[2].bandName, QStringLiteral("Liste"));
    // Copies share the parsed tree, so aggregate records stay valid.
    const Expression copy = e;
    FakeContext ctx;
    QString err;
    // Three aggregates at 42 each give 126, with one call for each.
    EXPECT_EQ(copy.evaluate(ctx, &err).toDouble(), 126.0);
    EXPECT_EQ(ctx.aggregateCalls, 3);
}

}  // namespace
