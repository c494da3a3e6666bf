// Parses arbitrary text as a report expression and as a text with
// [expressions], and evaluates what parses against fields and variables of
// every type.
#include "platform/report/Expression.h"

#include <QDateTime>

#include <cstddef>
#include <cstdint>

using namespace vn::report;

namespace {

// The type hangs on the hash of the lower-cased name, so a name keeps its value through the whole
// run, however its case is written, and a failing input can be repeated.
QVariant valueFor(const QString& name)
{
    switch (qHash(name.toLower()) % 6) {
    case 0:
        return QVariant();
    case 1:
        return 1234.5;
    case 2:
        return QStringLiteral("ÇAĞRI Ltd.");
    case 3:
        return QDateTime(QDate(2024, 2, 29), QTime(23, 59));
    case 4:
        return true;
    default:
        return -7;
    }
}

// Answers lookups without real data. Dataset names starting with Y fail with an error text, so the
// evaluator's failure path is run as well.
struct Context : EvalContext {
    bool field(const QString& dataset, const QString& field, QVariant* out, QString* error) override
    {
        if (dataset.startsWith(u'Y')) {
            *error = QStringLiteral("Veri kümesi bulunamadı");
            return false;
        }
        *out = valueFor(field);
        return true;
    }
    bool variable(const QString& name, QVariant* out, QString*) override
    {
        *out = valueFor(name);
        return true;
    }
    bool aggregate(const AggregateCall& call, QVariant* out, QString* error) override
    {
        // Without an argument there is no node to evaluate, so a fixed number stands in.
        if (!call.argument) {
            *out = 3.0;
            return true;
        }
        *out = Expression::evaluateNode(call.argument, *this, error);
        // evaluateNode returns the value itself, so success is read from the error text.
        return error->isEmpty();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    Context ctx;
    QString err;
    const Expression e = Expression::parse(text);
    if (e.isValid()) {
        e.evaluate(ctx, &err);
        e.datasets();
        e.uses(QStringLiteral("Page#"));
        // Aggregate arguments are also evaluated directly, outside the aggregate call that holds
        // them.
        for (const AggregateCall& call : e.aggregates())
            Expression::evaluateNode(call.argument, ctx, &err);
    } else if (e.error().isEmpty()) {
        __builtin_trap();  // a refusal always says why
    }
    // The same input goes through the second parser, where literal text may surround the
    // expressions; parts that did not parse are skipped.
    const TextExpression t = TextExpression::parse(text);
    for (const auto& part : t.parts())
        if (part.isExpr && part.expr.isValid())
            part.expr.evaluate(ctx, &err);
    t.error();
    return 0;
}
