/*
 * Parses report expressions into a tree and evaluates that tree against an EvalContext, which
 * supplies fields, variables and aggregate results. Lexer cuts the text into tokens, Parser builds
 * the nodes by recursive descent, and linkAggregates then ties each aggregate node to its record
 * in the list beside the tree. This linking has to wait until parsing is over, because the list
 * grows during it. While evaluating, a non-empty error string is the sign of failure and is
 * checked after each operand. TextExpression sits on top and splits a text into literal stretches
 * and bracketed expressions.
 */
#include "platform/report/Expression.h"

#include "platform/report/Format.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace vn::report {

enum class NodeKind { Literal, Field, Name, Unary, Binary, Call, Aggregate };

// One node of the tree, which owns its children through args. A Binary node has two, a Unary one,
// a Call as many as its function takes, and an Aggregate one or none. The fields below hold a
// meaning only for the kinds named beside them.
struct ExprNode {
    NodeKind kind = NodeKind::Literal;
    QVariant value;        // Literal
    QString name;          // Field: dataset; Name; Call: function (upper case); op for Unary/Binary
    QString fieldName;     // Field
    std::vector<std::unique_ptr<ExprNode>> args;
    // Position in the parser's aggregate list, used while that list can still move in memory;
    // linkAggregates turns it into the pointer below.
    int aggregateIndex = -1;
    const AggregateCall* aggregate = nullptr;  // Aggregate: its record beside the tree
    int depth = 1;                             // levels of the tree below and including this node
};

namespace {

// Parsing, evaluating and freeing the tree recurse once per level: the limit
// keeps a crafted text from exhausting the stack.
constexpr int kMaxDepth = Expression::maxDepth;

QString tooDeep() { return QStringLiteral("İfade çok derin iç içe (en çok %1 düzey)").arg(kMaxDepth); }

// End also serves as a stop sign: after a failure the parser sets its current token to End so that
// its loops finish.
enum class Tok { End, Number, String, Ident, QuotedName, Op, LParen, RParen, Comma, Dot, Error };

// For strings and quoted names, text holds the content without the quotes; for Error it holds the
// message to show.
struct Token {
    Tok type = Tok::End;
    QString text;
    double number = 0;
};

class Lexer {
public:
    explicit Lexer(const QString& s) : m_s(s) {}

    // Returns the next token and moves past it. At the end of the text it keeps returning End, so
    // the parser can look again without harm.
    Token next()
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
        Token t;
        if (m_i >= m_s.size())
            return t;
        const QChar c = m_s[m_i];
        // A sign is not part of the number; parseUnary and parseAdd deal with it.
        if (c.isDigit()) {
            const int start = m_i;
            while (m_i < m_s.size() && m_s[m_i].isDigit())
                ++m_i;
            // The point is taken only when a digit follows: 1.5 is one number, while "1." gives
            // the number 1 and then a Dot. The decimal sign is a point whatever the locale.
            if (m_i + 1 < m_s.size() && m_s[m_i] == QLatin1Char('.') && m_s[m_i + 1].isDigit()) {
                ++m_i;
                while (m_i < m_s.size() && m_s[m_i].isDigit())
                    ++m_i;
            }
            t.type = Tok::Number;
            t.text = m_s.mid(start, m_i - start);
            t.number = t.text.toDouble();
            return t;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // 'text' is a string; "name" is a quoted field name.
            QString out;
            ++m_i;
            for (;;) {
                if (m_i >= m_s.size()) {
                    t.type = Tok::Error;
                    t.text = QStringLiteral("Kapanmamış tırnak");
                    return t;
                }
                // A doubled quote stands for one quote character, so 'it''s' reads as it's. A
                // single one ends the token.
                if (m_s[m_i] == c) {
                    if (m_i + 1 < m_s.size() && m_s[m_i + 1] == c) {
                        out += c;
                        m_i += 2;
                        continue;
                    }
                    ++m_i;
                    break;
                }
                out += m_s[m_i++];
            }
            t.type = c == QLatin1Char('\'') ? Tok::String : Tok::QuotedName;
            t.text = out;
            return t;
        }
        // Keywords such as and, or and mod come out as Ident too, and the parser tells them apart.
        // A # is accepted after the first character but cannot start a name.
        if (c.isLetter() || c == QLatin1Char('_')) {
            const int start = m_i;
            while (m_i < m_s.size() && (m_s[m_i].isLetterOrNumber() || m_s[m_i] == QLatin1Char('_') || m_s[m_i] == QLatin1Char('#')))
                ++m_i;
            t.type = Tok::Ident;
            t.text = m_s.mid(start, m_i - start);
            return t;
        }
        // The character is consumed before the switch, so the lexer moves on even past one it does
        // not know.
        ++m_i;
        switch (c.unicode()) {
        case '(':
            t.type = Tok::LParen;
            return t;
        case ')':
            t.type = Tok::RParen;
            return t;
        case ',':
            t.type = Tok::Comma;
            return t;
        case '.':
            t.type = Tok::Dot;
            return t;
        case '+':
        case '-':
        case '*':
        case '/':
        case '=':
            t.type = Tok::Op;
            t.text = c;
            return t;
        case '<':
        case '>':
            t.type = Tok::Op;
            t.text = c;
            // Takes a second character for <=, >= and <>. The pair >< is not an operator and gives
            // two tokens.
            if (m_i < m_s.size() && (m_s[m_i] == QLatin1Char('=') || (c == QLatin1Char('<') && m_s[m_i] == QLatin1Char('>'))))
                t.text += m_s[m_i++];
            return t;
        default:
            t.type = Tok::Error;
            t.text = QStringLiteral("Beklenmeyen karakter: %1").arg(c);
            return t;
        }
    }

private:
    QString m_s;
    int m_i = 0;
};

// Each method handles one level of precedence and calls the next tighter one: or, and, not,
// comparison, + and -, * and / with mod and div, prefix sign, primary. On entry m_tok is the first
// token not yet used. A null result means failure, with the reason in m_error.
class Parser {
public:
    // Reads the first token at once, so the parse methods can look at m_tok straight away. The
    // aggregate list belongs to the caller and must outlive the parser.
    Parser(const QString& text, std::vector<AggregateCall>* aggs) : m_lex(text), m_aggs(aggs) { advance(); }

    std::unique_ptr<ExprNode> parseAll(QString* error)
    {
        auto n = parseOr();
        // A complete expression followed by more, as in "1 2", is an error and not a shorter
        // expression.
        if (n && m_tok.type != Tok::End)
            fail(QStringLiteral("Fazla ifade: %1").arg(m_tok.text));
        // The tree alone does not prove success. In "1 $" the 1 is complete before the bad
        // character turns the token into End, so only the message shows the failure.
        if (!m_error.isEmpty()) {
            *error = m_error;
            return nullptr;
        }
        return n;
    }

private:
    void advance() { m_tok = m_lex.next(); if (m_tok.type == Tok::Error) fail(m_tok.text); }
    // Keeps the first message, since later ones would only follow from it, and sets the token to
    // End so that the calling loops stop. The null result lets a caller write return fail(...).
    std::unique_ptr<ExprNode> fail(const QString& msg)
    {
        if (m_error.isEmpty())
            m_error = msg;
        m_tok.type = Tok::End;
        return nullptr;
    }
    bool isKeyword(const char* kw) const
    {
        return m_tok.type == Tok::Ident && m_tok.text.compare(QLatin1String(kw), Qt::CaseInsensitive) == 0;
    }

    // Counts the parser's own recursion (parentheses, prefix operators).
    struct Level {
        // Raises the count for as long as the object lives, so each way out of a method, early
        // returns included, lowers it again.
        explicit Level(Parser* p) : parser(p) { ++parser->m_level; }
        ~Level() { --parser->m_level; }
        bool tooDeep() const { return parser->m_level > kMaxDepth; }
        Parser* parser;
    };

    // Takes the node's children; null when the tree grows too deep (a long
    // chain such as 1 + 1 + ... nests one level per operator).
    std::unique_ptr<ExprNode> withArgs(std::unique_ptr<ExprNode> n, std::vector<std::unique_ptr<ExprNode>> args)
    {
        n->args = std::move(args);
        // A node is one level deeper than its deepest child. For 1 + 2 + 3 the inner sum has depth
        // 2 and the outer one depth 3. The children must not be null here.
        for (const auto& a : n->args)
            n->depth = std::max(n->depth, a->depth + 1);
        if (n->depth > kMaxDepth)
            return fail(tooDeep());
        return n;
    }
    std::unique_ptr<ExprNode> binary(const QString& op, std::unique_ptr<ExprNode> a, std::unique_ptr<ExprNode> b)
    {
        auto n = std::make_unique<ExprNode>();
        n->kind = NodeKind::Binary;
        n->name = op;
        std::vector<std::unique_ptr<ExprNode>> args;
        args.push_back(std::move(a));
        args.push_back(std::move(b));
        return withArgs(std::move(n), std::move(args));
    }
    std::unique_ptr<ExprNode> unary(const QString& op, std::unique_ptr<ExprNode> operand)
    {
        auto n = std::make_unique<ExprNode>();
        n->kind = NodeKind::Unary;
        n->name = op;
        std::vector<std::unique_ptr<ExprNode>> args;
        args.push_back(std::move(operand));
        return withArgs(std::move(n), std::move(args));
    }

    // Also the entry point for parentheses and function arguments, so counting the level here
    // covers both.
    std::unique_ptr<ExprNode> parseOr()
    {
        const Level level(this);
        if (level.tooDeep())
            return fail(tooDeep());
        auto left = parseAnd();
        // The loop groups from the left: a or b or c becomes (a or b) or c. The same pattern
        // serves the other binary operators.
        while (left && isKeyword("or")) {
            advance();
            auto right = parseAnd();
            // The failure has already been recorded further down, so null is simply passed up.
            if (!right)
                return nullptr;
            left = binary(QStringLiteral("or"), std::move(left), std::move(right));
        }
        return left;
    }
    std::unique_ptr<ExprNode> parseAnd()
    {
        auto left = parseNot();
        while (left && isKeyword("and")) {
            advance();
            auto right = parseNot();
            if (!right)
                return nullptr;
            left = binary(QStringLiteral("and"), std::move(left), std::move(right));
        }
        return left;
    }
    // Binds looser than a comparison: not a = b means not (a = b). It calls itself, so not not a
    // is accepted, and each repeat counts as a level.
    std::unique_ptr<ExprNode> parseNot()
    {
        if (isKeyword("not")) {
            const Level level(this);
            if (level.tooDeep())
                return fail(tooDeep());
            advance();
            auto operand = parseNot();
            if (!operand)
                return nullptr;
            return unary(QStringLiteral("not"), std::move(operand));
        }
        return parseCompare();
    }
    std::unique_ptr<ExprNode> parseCompare()
    {
        auto left = parseAdd();
        // Comparisons can be chained, but a < b < c compares the result of a < b with c.
        while (left && m_tok.type == Tok::Op
               && (m_tok.text == QLatin1String("=") || m_tok.text == QLatin1String("<>") || m_tok.text == QLatin1String("<")
                   || m_tok.text == QLatin1String(">") || m_tok.text == QLatin1String("<=") || m_tok.text == QLatin1String(">="))) {
            const QString op = m_tok.text;
            advance();
            auto right = parseAdd();
            if (!right)
                return nullptr;
            left = binary(op, std::move(left), std::move(right));
        }
        return left;
    }
    std::unique_ptr<ExprNode> parseAdd()
    {
        auto left = parseMul();
        while (left && m_tok.type == Tok::Op && (m_tok.text == QLatin1String("+") || m_tok.text == QLatin1String("-"))) {
            const QString op = m_tok.text;
            advance();
            auto right = parseMul();
            if (!right)
                return nullptr;
            left = binary(op, std::move(left), std::move(right));
        }
        return left;
    }
    std::unique_ptr<ExprNode> parseMul()
    {
        auto left = parseUnary();
        while (left
               && ((m_tok.type == Tok::Op && (m_tok.text == QLatin1String("*") || m_tok.text == QLatin1String("/")))
                   || isKeyword("mod") || isKeyword("div"))) {
            // Lower case, because evalBinary looks for "mod" and "div" in that form, while the
            // keyword may be typed in any case.
            const QString op = m_tok.text.toLower();
            advance();
            auto right = parseUnary();
            if (!right)
                return nullptr;
            left = binary(op, std::move(left), std::move(right));
        }
        return left;
    }
    // The sign binds tighter than * and /: -a * b is (-a) * b. Having its own level here also
    // allows 2 * -3.
    std::unique_ptr<ExprNode> parseUnary()
    {
        if (m_tok.type == Tok::Op && (m_tok.text == QLatin1String("-") || m_tok.text == QLatin1String("+"))) {
            const Level level(this);
            if (level.tooDeep())
                return fail(tooDeep());
            const QString op = m_tok.text;
            advance();
            auto operand = parseUnary();
            if (!operand)
                return nullptr;
            // A plus sign leaves no node, so its operand is not turned into a number: +'5' stays
            // text.
            if (op == QLatin1String("+"))
                return operand;
            return unary(QStringLiteral("-"), std::move(operand));
        }
        return parsePrimary();
    }
    std::unique_ptr<ExprNode> parsePrimary()
    {
        auto n = std::make_unique<ExprNode>();
        switch (m_tok.type) {
        case Tok::Number:
            n->kind = NodeKind::Literal;
            n->value = m_tok.number;
            advance();
            return n;
        case Tok::String:
            n->kind = NodeKind::Literal;
            n->value = m_tok.text;
            advance();
            return n;
        // Parentheses leave no node of their own; they only decide how the inner tree is grouped.
        case Tok::LParen: {
            advance();
            auto inner = parseOr();
            if (!inner)
                return nullptr;
            if (m_tok.type != Tok::RParen)
                return fail(QStringLiteral("')' bekleniyordu"));
            advance();
            return inner;
        }
        // The token after the name decides: a dot makes it a field, an opening parenthesis a call.
        // Otherwise true and false are literals, and the rest are names looked up at evaluation.
        case Tok::Ident: {
            const QString name = m_tok.text;
            advance();
            if (m_tok.type == Tok::Dot) {
                advance();
                if (m_tok.type != Tok::QuotedName && m_tok.type != Tok::Ident)
                    return fail(QStringLiteral("Alan adı bekleniyordu: %1.").arg(name));
                n->kind = NodeKind::Field;
                n->name = name;
                n->fieldName = m_tok.text;
                advance();
                return n;
            }
            if (m_tok.type == Tok::LParen)
                return parseCall(name);
            if (name.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                n->kind = NodeKind::Literal;
                n->value = name.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
                return n;
            }
            n->kind = NodeKind::Name;
            n->name = name;
            return n;
        }
        case Tok::QuotedName: {
            // A dataset whose name is no identifier: "Cari Kart-Liste"."Unvan".
            const QString name = m_tok.text;
            advance();
            // A quoted name alone is not a value; it must be followed by a dot and a field.
            if (m_tok.type != Tok::Dot)
                return fail(QStringLiteral("Beklenmeyen simge: %1").arg(name));
            advance();
            if (m_tok.type != Tok::QuotedName && m_tok.type != Tok::Ident)
                return fail(QStringLiteral("Alan adı bekleniyordu: %1.").arg(name));
            n->kind = NodeKind::Field;
            n->name = name;
            n->fieldName = m_tok.text;
            advance();
            return n;
        }
        case Tok::End:
            return fail(QStringLiteral("İfade eksik"));
        default:
            return fail(QStringLiteral("Beklenmeyen simge: %1").arg(m_tok.text));
        }
    }
    // Called with m_tok on the opening parenthesis. Function names are compared in upper case, so
    // Sum and SUM are the same, while messages show the name as it was typed.
    std::unique_ptr<ExprNode> parseCall(const QString& name)
    {
        const QString fn = name.toUpper();
        advance();  // (
        auto n = std::make_unique<ExprNode>();
        n->name = fn;
        std::vector<std::unique_ptr<ExprNode>> args;
        QString bandName;
        const bool isAgg = fn == QLatin1String("SUM") || fn == QLatin1String("COUNT") || fn == QLatin1String("MIN")
                           || fn == QLatin1String("MAX") || fn == QLatin1String("AVG");
        // An empty list skips the loop. After a comma another argument must follow, so "IIF(a,
        // b,)" fails inside parseOr.
        if (m_tok.type != Tok::RParen) {
            for (;;) {
                auto a = parseOr();
                if (!a)
                    return nullptr;
                args.push_back(std::move(a));
                if (m_tok.type == Tok::Comma) {
                    advance();
                    continue;
                }
                break;
            }
        }
        if (m_tok.type != Tok::RParen)
            return fail(QStringLiteral("%1: ')' bekleniyordu").arg(name));
        advance();
        if (isAgg) {
            // SUM(x, BandName): the last argument may name the data band.
            if (fn == QLatin1String("COUNT") && args.size() == 1 && args[0]->kind == NodeKind::Name) {
                bandName = args[0]->name;
                args.clear();
            }
            // The band name is taken out of the arguments, so it is never evaluated or looked up
            // as a variable.
            if (args.size() == 2) {
                if (args[1]->kind != NodeKind::Name)
                    return fail(QStringLiteral("%1: ikinci değer bant adı olmalı").arg(name));
                bandName = args[1]->name;
                args.pop_back();
            }
            if (args.size() > 1 || (args.empty() && fn != QLatin1String("COUNT")))
                return fail(QStringLiteral("%1: değer sayısı yanlış").arg(name));
            n->kind = NodeKind::Aggregate;
            n = withArgs(std::move(n), std::move(args));
            if (!n)
                return nullptr;
            // Only the kind and band are known for the record now. Its argument and datasets are
            // filled in by linkAggregates, once the tree is in place.
            AggregateCall call;
            call.kind = fn == QLatin1String("SUM")     ? AggregateKind::Sum
                        : fn == QLatin1String("COUNT") ? AggregateKind::Count
                        : fn == QLatin1String("MIN")   ? AggregateKind::Min
                        : fn == QLatin1String("MAX")   ? AggregateKind::Max
                                                       : AggregateKind::Avg;
            call.bandName = bandName;
            // An index and not a pointer, because a later push_back can move the records.
            // Aggregates inside the argument were added before this one and have lower indexes.
            n->aggregateIndex = int(m_aggs->size());
            m_aggs->push_back(call);
            return n;
        }
        int want = -1;
        if (fn == QLatin1String("IIF"))
            want = 3;
        else if (fn == QLatin1String("FORMATFLOAT") || fn == QLatin1String("FORMATDATETIME"))
            want = 2;
        else
            return fail(QStringLiteral("Bilinmeyen işlev: %1").arg(name));
        // The count is checked here so that eval can index args without looking at its size.
        if (int(args.size()) != want)
            return fail(QStringLiteral("%1: %2 değer bekleniyordu").arg(name).arg(want));
        n->kind = NodeKind::Call;
        return withArgs(std::move(n), std::move(args));
    }

    Lexer m_lex;
    Token m_tok;
    QString m_error;
    std::vector<AggregateCall>* m_aggs;
    int m_level = 0;
};

// Adds each dataset once, ignoring case, in the order of first use and with the spelling first
// met. It appends to the list given, and a null node adds nothing.
void collectDatasets(const ExprNode* n, QStringList* out)
{
    if (!n)
        return;
    if (n->kind == NodeKind::Field && !out->contains(n->name, Qt::CaseInsensitive))
        out->append(n->name);
    for (const auto& a : n->args)
        collectDatasets(a.get(), out);
}

// Looks at bare names only. A dataset or field of the same name does not count, nor does the band
// name of an aggregate, which is no longer in the tree.
bool usesName(const ExprNode* n, const QString& name)
{
    if (!n)
        return false;
    if (n->kind == NodeKind::Name && n->name.compare(name, Qt::CaseInsensitive) == 0)
        return true;
    for (const auto& a : n->args)
        if (usesName(a.get(), name))
            return true;
    return false;
}

// Must run after parsing, when the list has its final size: from then on the address of a record
// stays valid. The record in turn points into the tree, so the tree must live as long as the
// records are used.
void linkAggregates(ExprNode* n, std::vector<AggregateCall>* aggs)
{
    if (!n)
        return;
    if (n->kind == NodeKind::Aggregate) {
        AggregateCall& c = (*aggs)[n->aggregateIndex];
        c.argument = n->args.empty() ? nullptr : n->args[0].get();
        collectDatasets(c.argument, &c.datasets);
        n->aggregate = &c;
    }
    for (const auto& a : n->args)
        linkAggregates(a.get(), aggs);
}

bool isText(const QVariant& v) { return v.typeId() == QMetaType::QString; }
bool isDate(const QVariant& v) { return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime; }
bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Null is false and a number is true unless it is 0. A text is false when it is empty, "0" or
// "false" in any case, so 'no' and '0.0' are both true.
bool truth(const QVariant& v)
{
    if (isNull(v))
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    double d = 0;
    if (!isText(v) && toNumber(v, &d))
        return d != 0;
    const QString s = v.toString();
    return !s.isEmpty() && s.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0 && s != QLatin1String("0");
}

// Null counts as 0, so an empty field does not spoil a calculation. The operator name is used only
// in the message.
bool numeric(const QVariant& v, double* out, QString* error, const char* op)
{
    if (isNull(v)) {
        *out = 0;
        return true;
    }
    if (toNumber(v, out))
        return true;
    *error = QStringLiteral("'%1' işleminde sayı olmayan değer: %2").arg(QLatin1String(op), v.toString());
    return false;
}

// -1, 0, 1; numbers, dates, then text.
int compareValues(const QVariant& a, const QVariant& b)
{
    // Two nulls are equal. A null beside a number counts as 0 further down, so null = 0 is true.
    if (isNull(a) && isNull(b))
        return 0;
    QDateTime da, db;
    // One date is enough to try a comparison as dates. If either side cannot be converted, the
    // comparison goes on with numbers and then text.
    if (isDate(a) || isDate(b)) {
        if (toDateTime(a, &da) && toDateTime(b, &db))
            return da < db ? -1 : (da > db ? 1 : 0);
    }
    double na = 0, nb = 0;
    // Text is not read as a number here, even when it holds digits. Two texts are compared
    // character by character, so '10' comes before '9'.
    const bool an = isNull(a) || (!isText(a) && toNumber(a, &na));
    const bool bn = isNull(b) || (!isText(b) && toNumber(b, &nb));
    if (an && bn)
        return na < nb ? -1 : (na > nb ? 1 : 0);
    const int c = QString::compare(defaultText(a), defaultText(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Declared ahead because eval and evalBinary call each other.
QVariant eval(const ExprNode* n, EvalContext& ctx, QString* error);

// Expects *error to be empty on entry, since any text in it is taken as a failure of the operand
// just evaluated.
QVariant evalBinary(const ExprNode* n, EvalContext& ctx, QString* error)
{
    const QString& op = n->name;
    if (op == QLatin1String("and") || op == QLatin1String("or")) {
        const QVariant a = eval(n->args[0].get(), ctx, error);
        if (!error->isEmpty())
            return {};
        const bool av = truth(a);
        // The right side is skipped when the left already decides, so in a <> 0 and 10 / a > 2 no
        // division takes place when a is 0.
        if (op == QLatin1String("and") && !av)
            return false;
        if (op == QLatin1String("or") && av)
            return true;
        const QVariant b = eval(n->args[1].get(), ctx, error);
        if (!error->isEmpty())
            return {};
        return truth(b);
    }
    const QVariant a = eval(n->args[0].get(), ctx, error);
    if (!error->isEmpty())
        return {};
    const QVariant b = eval(n->args[1].get(), ctx, error);
    if (!error->isEmpty())
        return {};
    if (op == QLatin1String("="))
        return compareValues(a, b) == 0;
    if (op == QLatin1String("<>"))
        return compareValues(a, b) != 0;
    if (op == QLatin1String("<"))
        return compareValues(a, b) < 0;
    if (op == QLatin1String(">"))
        return compareValues(a, b) > 0;
    if (op == QLatin1String("<="))
        return compareValues(a, b) <= 0;
    if (op == QLatin1String(">="))
        return compareValues(a, b) >= 0;
    // One text operand is enough to make + a join: 'No ' + 5 joins, while 2 + 5 adds. This stands
    // before the date and number cases so that a date can be joined to text as well.
    if (op == QLatin1String("+") && (isText(a) || isText(b)))
        return defaultText(a) + defaultText(b);
    // The number is in days and may have a fraction: adding 0.5 moves the date by 43200000 ms,
    // which is 12 hours. The result has a time of day even when the operand was a plain date.
    if ((op == QLatin1String("+") || op == QLatin1String("-")) && isDate(a) && !isDate(b)) {
        double days = 0;
        if (!numeric(b, &days, error, "+"))
            return {};
        QDateTime d;
        toDateTime(a, &d);
        const qint64 ms = qint64(std::llround(days * 86400000.0));
        return d.addMSecs(op == QLatin1String("+") ? ms : -ms);
    }
    if (op == QLatin1String("-") && isDate(a) && isDate(b)) {
        QDateTime x, y;
        toDateTime(a, &x);
        toDateTime(b, &y);
        // Days from b to a, with a fraction: 36 hours give 1.5, and the result is negative when a
        // is the earlier one.
        return double(y.msecsTo(x)) / 86400000.0;
    }
    double x = 0, y = 0;
    // Held in a variable because numeric receives a pointer into its bytes.
    const QByteArray opName = op.toLatin1();
    if (!numeric(a, &x, error, opName.constData()) || !numeric(b, &y, error, opName.constData()))
        return {};
    if (op == QLatin1String("+"))
        return x + y;
    if (op == QLatin1String("-"))
        return x - y;
    if (op == QLatin1String("*"))
        return x * y;
    // One check serves /, div and mod, the three operators still left at this point.
    if (y == 0) {
        *error = QStringLiteral("Sıfıra bölme");
        return {};
    }
    if (op == QLatin1String("/"))
        return x / y;
    // Cuts towards zero, and fmod below keeps the sign of the left side: -7 div 2 is -3 and -7 mod
    // 2 is -1.
    if (op == QLatin1String("div"))
        return std::trunc(x / y);
    return std::fmod(x, y);  // mod
}

// Walks the tree from the node down and returns an invalid value on failure. Since null fields can
// also give an invalid value, callers must look at *error and not at the result.
QVariant eval(const ExprNode* n, EvalContext& ctx, QString* error)
{
    switch (n->kind) {
    case NodeKind::Literal:
        return n->value;
    case NodeKind::Field: {
        QVariant v;
        if (!ctx.field(n->name, n->fieldName, &v, error))
            return {};
        return v;
    }
    case NodeKind::Name: {
        QVariant v;
        if (!ctx.variable(n->name, &v, error))
            return {};
        return v;
    }
    case NodeKind::Unary: {
        const QVariant v = eval(n->args[0].get(), ctx, error);
        if (!error->isEmpty())
            return {};
        if (n->name == QLatin1String("not"))
            return !truth(v);
        double d = 0;
        if (!numeric(v, &d, error, "-"))
            return {};
        return -d;
    }
    case NodeKind::Binary:
        return evalBinary(n, ctx, error);
    // Leaves the switch for the code at the end, which asks the context for the finished result;
    // the argument is not evaluated here.
    case NodeKind::Aggregate:
        break;
    case NodeKind::Call: {
        if (n->name == QLatin1String("IIF")) {
            const QVariant c = eval(n->args[0].get(), ctx, error);
            if (!error->isEmpty())
                return {};
            // Only the chosen branch is evaluated, so IIF(a = 0, 0, 10 / a) does not divide by
            // zero.
            return eval(n->args[truth(c) ? 1 : 2].get(), ctx, error);
        }
        // Both format functions take the pattern first and the value second.
        const QVariant fmt = eval(n->args[0].get(), ctx, error);
        if (!error->isEmpty())
            return {};
        const QVariant v = eval(n->args[1].get(), ctx, error);
        if (!error->isEmpty())
            return {};
        if (n->name == QLatin1String("FORMATFLOAT")) {
            double d = 0;
            if (!numeric(v, &d, error, "FormatFloat"))
                return {};
            return formatFloat(fmt.toString(), d);
        }
        // A null date prints as empty text, whereas FormatFloat treats null as 0 and formats that.
        if (isNull(v))
            return QString();
        QDateTime dt;
        if (!toDateTime(v, &dt)) {
            *error = QStringLiteral("FormatDateTime: tarih olmayan değer: %1").arg(v.toString());
            return {};
        }
        return formatDateTime(fmt.toString(), dt);
    }
    }
    // Aggregate
    QVariant v;
    if (!n->aggregate || !ctx.aggregate(*n->aggregate, &v, error))
        return {};
    return v;
}

}  // namespace

// Does not throw or return null on bad text: the result then has no tree, and its message comes
// back from evaluate().
Expression Expression::parse(const QString& text)
{
    Expression e;
    e.m_text = text;
    Parser p(text, e.m_aggregates.get());
    QString err;
    auto root = p.parseAll(&err);
    if (!root) {
        e.m_error = err.isEmpty() ? QStringLiteral("İfade eksik") : err;
        // Records gathered before the failure belong to nodes that are gone, so they are dropped.
        e.m_aggregates->clear();
        return e;
    }
    // Done while the tree can still be changed; after the next line it is held as const.
    linkAggregates(root.get(), e.m_aggregates.get());
    e.m_root = std::shared_ptr<const ExprNode>(root.release());
    return e;
}

QVariant Expression::evaluate(EvalContext& ctx, QString* error) const
{
    error->clear();
    if (!m_root) {
        *error = m_error;
        return {};
    }
    QVariant v = eval(m_root.get(), ctx, error);
    // Whatever was computed before an error is thrown away, so a caller never sees a half-finished
    // value.
    return error->isEmpty() ? v : QVariant();
}

// Evaluates part of a tree, such as the argument stored in an aggregate record. A null node, as
// COUNT without an argument has, gives an invalid value and no error.
QVariant Expression::evaluateNode(const ExprNode* node, EvalContext& ctx, QString* error)
{
    error->clear();
    if (!node)
        return {};
    QVariant v = eval(node, ctx, error);
    return error->isEmpty() ? v : QVariant();
}

QStringList Expression::datasets() const
{
    QStringList out;
    collectDatasets(m_root.get(), &out);
    return out;
}

bool Expression::uses(const QString& name) const { return usesName(m_root.get(), name); }

// 0 stands for an expression that did not parse; a single literal or name has depth 1.
int Expression::depth() const { return m_root ? m_root->depth : 0; }

// Splits the text at its square brackets and keeps the order. "Toplam: [SUM(a.b)] TL" gives a
// literal, an expression and another literal. A ] outside an expression is ordinary text.
TextExpression TextExpression::parse(const QString& text)
{
    TextExpression t;
    QString literal;
    int i = 0;
    const int n = text.size();
    while (i < n) {
        const QChar c = text[i];
        if (c != QLatin1Char('[')) {
            literal += c;
            ++i;
            continue;
        }
        // Find the closing bracket outside quotes.
        int j = i + 1;
        QChar quote;
        int depth = 1;
        for (; j < n; ++j) {
            const QChar d = text[j];
            // Brackets inside quotes do not count, so ['a]b'] is one expression. A doubled quote
            // closes and opens again at once, which leaves the state right.
            if (!quote.isNull()) {
                if (d == quote)
                    quote = QChar();
                continue;
            }
            if (d == QLatin1Char('\'') || d == QLatin1Char('"'))
                quote = d;
            else if (d == QLatin1Char('['))
                ++depth;
            else if (d == QLatin1Char(']') && --depth == 0)
                break;
        }
        // The literal gathered so far must go in before the expression, or the parts would change
        // places.
        if (!literal.isEmpty()) {
            Part p;
            p.literal = literal;
            t.m_parts.push_back(p);
            literal.clear();
        }
        Part p;
        p.isExpr = true;
        // With no closing bracket the rest of the text becomes one invalid part and splitting
        // stops, since no one can tell where the expression was meant to end.
        if (j >= n) {
            p.literal = text.mid(i);
            p.expr.m_text = p.literal;
            p.expr.m_error = QStringLiteral("Kapanmamış köşeli parantez");
            t.m_parts.push_back(p);
            return t;
        }
        // The source is kept with its brackets beside the parsed form.
        p.literal = text.mid(i, j - i + 1);
        // A bad expression is stored with its own message and does not stop the split, so the
        // parts after it are still parsed.
        p.expr = Expression::parse(text.mid(i + 1, j - i - 1));
        t.m_parts.push_back(p);
        i = j + 1;
    }
    if (!literal.isEmpty()) {
        Part p;
        p.literal = literal;
        t.m_parts.push_back(p);
    }
    return t;
}

bool TextExpression::hasExpressions() const
{
    for (const auto& p : m_parts)
        if (p.isExpr)
            return true;
    return false;
}

bool TextExpression::uses(const QString& name) const
{
    for (const auto& p : m_parts)
        if (p.isExpr && p.expr.uses(name))
            return true;
    return false;
}

// Gives the message of the first invalid expression, or an empty string when each one parsed.
QString TextExpression::error() const
{
    for (const auto& p : m_parts)
        if (p.isExpr && !p.expr.isValid())
            return p.expr.error();
    return QString();
}

}  // namespace vn::report
