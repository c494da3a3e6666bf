#pragma once

// Expressions inside report texts.
//
// A text such as  "Toplam: [SUM(Hareket."Borc")]  Sayfa [Page#]/[TotalPages#]"
// is literal text with expressions in square brackets. An expression knows:
//   numbers 12.5, strings 'abc' ('' for a quote), field references
//   Dataset."Field" (or Dataset.Field), variables and the built-ins
//   Page#, TotalPages#, Line# (row number within its data band), Date, Time;
//   + - * / mod div, = <> < > <= >=, and or not, parentheses;
//   IIF(cond, a, b), FormatFloat('###,##0.00', x), FormatDateTime('dd.mm.yyyy', d);
//   aggregates SUM(x), COUNT(), COUNT(x), MIN(x), MAX(x), AVG(x), each with an
//   optional second argument naming the data band whose rows it runs over.
// "+" joins texts when either side is text. Null counts as 0 in arithmetic.
// Names are case-insensitive.
//
// Where an aggregate stands decides what it runs over: in a group footer the
// group's rows, in the page footer the rows printed on that page, in the
// report summary all rows; elsewhere (data bands, headers) the rows printed
// so far. Without a band name it runs over the data band of the dataset its
// argument reads (COUNT(): the band the text belongs to, or the first one).

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace vn::report {

struct ExprNode;

enum class AggregateKind { Sum, Count, Min, Max, Avg };

// One aggregate call inside an expression; the engine accumulates it.
struct AggregateCall {
    AggregateKind kind = AggregateKind::Sum;
    const ExprNode* argument = nullptr;  // null for COUNT()
    QString bandName;                    // empty: chosen by the engine
    QStringList datasets;                // datasets the argument reads
};

// What an expression can ask of the one evaluating it.
class EvalContext {
public:
    virtual ~EvalContext() = default;
    virtual bool field(const QString& dataset, const QString& field, QVariant* out, QString* error) = 0;
    virtual bool variable(const QString& name, QVariant* out, QString* error) = 0;
    virtual bool aggregate(const AggregateCall& call, QVariant* out, QString* error) = 0;
};

class Expression {
public:
    // Most levels of nesting a text may have; variables that use variables
    // count their levels together (the engine keeps to it as well).
    static constexpr int maxDepth = 256;

    Expression() = default;
    // Parses; on a syntax error isValid() is false and error() tells why.
    static Expression parse(const QString& text);

    bool isValid() const { return m_root != nullptr; }
    QString error() const { return m_error; }
    QString text() const { return m_text; }
    // Levels of the parsed tree (0 when not valid).
    int depth() const;

    // Evaluates; on failure returns an invalid QVariant and sets *error.
    QVariant evaluate(EvalContext& ctx, QString* error) const;
    // Evaluates a sub-expression of this one (an aggregate's argument).
    static QVariant evaluateNode(const ExprNode* node, EvalContext& ctx, QString* error);

    const std::vector<AggregateCall>& aggregates() const { return *m_aggregates; }
    // Every "Dataset" that appears in a Dataset."Field" reference.
    QStringList datasets() const;
    // True when a built-in or variable of that name is used (e.g. "TotalPages#").
    bool uses(const QString& name) const;

private:
    friend class TextExpression;
    std::shared_ptr<const ExprNode> m_root;
    std::shared_ptr<std::vector<AggregateCall>> m_aggregates = std::make_shared<std::vector<AggregateCall>>();
    QString m_text;
    QString m_error;
};

// Literal text with [expression] parts.
class TextExpression {
public:
    struct Part {
        QString literal;
        Expression expr;  // valid when this part is an expression
        bool isExpr = false;
    };
    static TextExpression parse(const QString& text);

    const std::vector<Part>& parts() const { return m_parts; }
    bool hasExpressions() const;
    // The whole text is one expression (so its value keeps its type).
    bool isSingleExpression() const { return m_parts.size() == 1 && m_parts[0].isExpr; }
    bool uses(const QString& name) const;
    // First syntax error, empty when none.
    QString error() const;

private:
    std::vector<Part> m_parts;
};

}  // namespace vn::report
