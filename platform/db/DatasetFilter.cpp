/*
 * Turns a textual filter such as "[Ad] LIKE 'a*' AND No > 5" and a textual sort list into
 * structures that can be applied row by row, with Turkish letter rules for case and order. Control
 * runs in three steps: parse builds a tree of nodes, resolve writes a field index and type into
 * the comparison nodes, and matches walks the tree with values fetched by that index. Resolve
 * therefore has to come between the other two. Literals are folded, given sort keys and turned
 * into dates while parsing, and field values go through the same text and date helpers during
 * evaluation, so both sides meet in the same form. Comparisons that make no sense yield no match
 * rather than an error.
 */
#include "platform/db/DatasetFilter.h"

#include <QDate>
#include <QTime>

#include <array>
#include <optional>

namespace vn::db::detail {

namespace {

// The position in this string is the sort rank, so Ç sorts right after C and İ right after I. Its
// letters must be in the upper case that foldChar produces, because sortWeight looks up folded
// characters.
constexpr char16_t kTurkishAlphabet[] = u"ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ";

// Maps one UTF-16 unit to one unit, which lets the callers allocate an output of the input's
// length. The dotted and dotless i stay apart: 'i' becomes 'İ' and 'ı' becomes 'I'. As a result
// "title" and "TITLE" are different texts after folding, while "tıtle" and "TITLE" are the same.
char16_t foldChar(char16_t c)
{
    // ASCII is handled here because the general toUpper below would turn 'i' into a plain 'I'.
    if (c < 0x80) {
        if (c >= u'a' && c <= u'z')
            return c == u'i' ? u'İ' : char16_t(c - 32);
        return c;
    }
    if (c == u'ı')
        return u'I';
    return QChar(c).toUpper().unicode();
}

// Gives a number whose natural order is the wanted text order. The argument must already be
// folded, since lower-case letters have no entry in the table.
char16_t sortWeight(char16_t folded)
{
    // Built once, on the first call. Zero marks a character outside the alphabet, so real ranks
    // start at 0x100: A is 0x100, C is 0x102, Ç is 0x103 and D is 0x104.
    static const auto table = [] {
        std::array<char16_t, 0x200> t{};
        for (int i = 0; i < 0x200; ++i)
            t[i] = 0;
        // The array size includes the terminating zero, which must not get a rank.
        const int n = int(std::size(kTurkishAlphabet)) - 1;
        for (int i = 0; i < n; ++i)
            if (kTurkishAlphabet[i] < 0x200)
                t[kTurkishAlphabet[i]] = char16_t(0x100 + i);
        return t;
    }();
    if (folded < 0x200 && table[folded])
        return table[folded];
    // Unlisted characters keep clear of the ranks 0x100 to 0x11F. ASCII stays below them, and the
    // others are shifted up by 0x200, so 0x80 becomes 0x280. From 0xFE00 on the shift would
    // overflow 16 bits, so those characters all share 0xFFFF and tie with one another.
    if (folded < 0x80)
        return folded;  // blanks, punctuation and digits before letters
    // Letters outside the Turkish alphabet after it, in code order.
    return folded < 0xFE00 ? char16_t(folded + 0x200) : char16_t(0xFFFF);
}

// Reads exactly count ASCII digits and returns -1 if the text is too short or holds anything else.
// Callers can pass a position near the end without checking the length first.
int digitsAt(QStringView s, int pos, int count)
{
    if (pos + count > s.size())
        return -1;
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = s[pos + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// "HH:mm" or "HH:mm:ss" (optionally ".zzz") starting at pos, up to the end.
bool parseTimePart(QStringView s, int pos, QTime* t)
{
    const int h = digitsAt(s, pos, 2);
    if (h < 0 || pos + 2 >= s.size() || s[pos + 2] != u':')
        return false;
    const int m = digitsAt(s, pos + 3, 2);
    if (m < 0)
        return false;
    int sec = 0;
    int ms = 0;
    // Two digits, a colon and two digits have been read, so p is now at the end or at the colon
    // before the seconds.
    int p = pos + 5;
    if (p < s.size()) {
        if (s[p] != u':')
            return false;
        sec = digitsAt(s, p + 1, 2);
        if (sec < 0)
            return false;
        // Steps over the colon and the two second digits.
        p += 3;
        if (p < s.size()) {
            if (s[p] != u'.')
                return false;
            int digits = 0;
            ++p;
            while (p < s.size() && s[p].isDigit()) {
                // Digits after the third are accepted but dropped, so ".12345" gives 123 ms.
                if (digits < 3)
                    ms = ms * 10 + s[p].digitValue();
                ++digits;
                ++p;
            }
            if (p != s.size() || digits == 0)
                return false;
            // Scales short fractions up to milliseconds: ".5" is read as 5 with one digit, then
            // multiplied by ten twice to give 500.
            for (int i = digits; i < 3; ++i)
                ms *= 10;
        }
    }
    *t = QTime(h, m, sec, ms);
    return t->isValid();
}

}  // namespace

// Folds for equality and LIKE. The output starts uninitialized, which works because folding keeps
// the length and the loop writes every position.
QString foldTurkish(QStringView s)
{
    QString out(s.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < s.size(); ++i)
        d[i] = foldChar(s[i].unicode());
    return out;
}

// Builds a key of weights, not readable text. Comparing two keys unit by unit gives the Turkish
// order, so "Cz" comes before "Ça" because 0x102 is less than 0x103.
QString turkishSortKey(QStringView s)
{
    QString out(s.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < s.size(); ++i)
        d[i] = sortWeight(foldChar(s[i].unicode()));
    return out;
}

// Matches the whole text against a pattern in which * and % both stand for any run of characters,
// including none. Other characters must be equal unit by unit, so callers fold both sides first.
// There is no recursion: on a mismatch the latest star takes one more character and matching
// resumes behind it. Going back to an earlier star is not needed, because the latest one can
// absorb whatever the earlier one could.
bool likeMatch(QStringView text, QStringView pattern)
{
    qsizetype t = 0, p = 0;
    qsizetype starP = -1, starT = 0;
    auto isStar = [](QChar c) { return c == u'*' || c == u'%'; };
    while (t < text.size()) {
        if (p < pattern.size() && isStar(pattern[p])) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            // For "*ab" on "aab", the first 'a' matches but 'b' then meets the second 'a'. The
            // star takes the first 'a', t restarts at 1, and "ab" matches.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Stars left at the end can match nothing, so "ab*" accepts "ab".
    while (p < pattern.size() && isStar(pattern[p]))
        ++p;
    return p == pattern.size();
}

// Accepts yyyy-MM-dd with an optional time after a blank or 'T'. A date alone means midnight, and
// anything malformed or out of range gives an invalid QDateTime instead of a partial result.
QDateTime parseStoredDateTime(QStringView s)
{
    if (s.size() < 10 || s[4] != u'-' || s[7] != u'-')
        return {};
    const int y = digitsAt(s, 0, 4), mo = digitsAt(s, 5, 2), d = digitsAt(s, 8, 2);
    if (y < 0 || mo < 0 || d < 0)
        return {};
    const QDate date(y, mo, d);
    if (!date.isValid())
        return {};
    if (s.size() == 10)
        return QDateTime(date, QTime(0, 0));
    if (s[10] != u' ' && s[10] != u'T')
        return {};
    QTime t;
    if (!parseTimePart(s, 11, &t))
        return {};
    return QDateTime(date, t);
}

// Reads dates as people type them, optionally wrapped in # signs. The year-first form is tried
// first, then the separator decides the order of day and month. An invalid result means the text
// is not a date, and callers test for that.
QDateTime parseFilterDate(QStringView s)
{
    s = s.trimmed();
    if (s.size() >= 2 && s.front() == u'#' && s.back() == u'#')
        s = s.mid(1, s.size() - 2).trimmed();
    if (QDateTime dt = parseStoredDateTime(s); dt.isValid())
        return dt;
    // d.M.yyyy or M/d/yyyy, then an optional time.
    const qsizetype blank = s.indexOf(u' ');
    const QStringView datePart = blank < 0 ? s : s.left(blank);
    const QStringView timePart = blank < 0 ? QStringView() : s.mid(blank + 1).trimmed();
    // "5.3.2024" is read as 5 March, but "5/3/2024" as May 3.
    const QChar sep = datePart.contains(u'.') ? u'.' : u'/';
    const auto parts = datePart.split(sep);
    if (parts.size() != 3)
        return {};
    bool ok1, ok2, ok3;
    const int a = parts[0].toInt(&ok1), b = parts[1].toInt(&ok2), y = parts[2].toInt(&ok3);
    // The year must be written with four characters, so "5.3.24" is rejected rather than assigned
    // to a century.
    if (!ok1 || !ok2 || !ok3 || parts[2].size() != 4)
        return {};
    const QDate date = sep == u'.' ? QDate(y, b, a) : QDate(y, a, b);
    if (!date.isValid())
        return {};
    QTime t(0, 0);
    if (!timePart.isEmpty()) {
        QString tp = timePart.toString();
        // parseTimePart needs a two-digit hour. "9:05" has four characters and becomes "09:05";
        // "9:05:30" has seven and becomes "09:05:30".
        if (tp.size() == 4 || tp.size() == 7)  // H:mm or H:mm:ss
            tp.prepend(u'0');
        if (!parseTimePart(tp, 0, &t))
            return {};
    }
    return QDateTime(date, t);
}

// Reads a comma-separated list of fields, each bare or in brackets, with an optional ASC or DESC.
// Empty text is valid and gives no keys. Both pointers are written without a check, so they must
// not be null. After a failure the list still holds the keys read before the error, so use it only
// when the result is true.
bool parseSort(const QString& text, QList<SortKey>* keys, QString* error)
{
    keys->clear();
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    int i = 0;
    const int n = t.size();
    auto skipBlanks = [&] {
        while (i < n && t[i].isSpace())
            ++i;
    };
    while (true) {
        skipBlanks();
        SortKey key;
        // Brackets allow names with blanks or punctuation; a bare name ends at the first character
        // that is not a letter, digit or underscore.
        if (i < n && t[i] == u'[') {
            const int e = t.indexOf(u']', i + 1);
            if (e < 0) {
                *error = QStringLiteral("Sıralama metninde kapanmamış köşeli ayraç: %1").arg(text);
                return false;
            }
            key.field = t.mid(i + 1, e - i - 1).trimmed();
            i = e + 1;
        } else {
            const int s = i;
            while (i < n && (t[i].isLetterOrNumber() || t[i] == u'_'))
                ++i;
            key.field = t.mid(s, i - s);
        }
        // Also catches a trailing comma: after "Ad," the loop runs again, finds no name and
        // reports the missing field.
        if (key.field.isEmpty()) {
            *error = QStringLiteral("Sıralama metninde alan adı eksik: %1").arg(text);
            return false;
        }
        skipBlanks();
        const int ws = i;
        while (i < n && t[i].isLetter())
            ++i;
        const QString word = t.mid(ws, i - ws);
        // The comparison uses Qt's own case rules, not foldTurkish, as this is a keyword and not
        // data.
        if (word.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
            key.descending = true;
        else if (!word.isEmpty() && word.compare(QLatin1String("ASC"), Qt::CaseInsensitive) != 0) {
            *error = QStringLiteral("Sıralama metninde beklenmeyen sözcük: %1").arg(word);
            return false;
        }
        keys->append(key);
        skipBlanks();
        if (i >= n)
            return true;
        if (t[i] != u',') {
            *error = QStringLiteral("Sıralama metni okunamadı: %1").arg(text);
            return false;
        }
        ++i;
    }
}

// ---------------------------------------------------------------------------
// Filter parser

namespace {

// Each parenthesis is one recursion of the parser and of the evaluation.
constexpr int kMaxNesting = 100;

// Recursive descent over the text, with i as the shared read position. parseOr calls parseAnd,
// which calls parseFactor, which reads a comparison or goes back to parseOr for a parenthesis.
// Each of these returns null only after fail has recorded a reason, so callers just pass the null
// upwards. The text is held by reference and must outlive the parser.
class Parser {
public:
    explicit Parser(const QString& text) : s(text) {}

    std::unique_ptr<Filter::Node> parseAll(QString* error)
    {
        // A complete expression followed by leftovers, as in "A = 1 B", is an error too, so a node
        // is returned only if the whole text was consumed.
        auto node = parseOr();
        if (node) {
            skipBlanks();
            if (i < s.size())
                fail(QStringLiteral("beklenmeyen metin: %1").arg(s.mid(i, 20)));
        }
        if (!err.isEmpty()) {
            // A long text is quoted by its start only.
            const QString shown = s.size() > 200 ? s.left(200) + QStringLiteral("…") : s;
            *error = QStringLiteral("Süzgeç metni hatalı (%1): %2").arg(err, shown);
            return nullptr;
        }
        return node;
    }

private:
    const QString& s;
    int i = 0;
    int nesting = 0;
    QString err;

    // Keeps the first message, which is the closest to the actual cause.
    void fail(const QString& e)
    {
        if (err.isEmpty())
            err = e;
    }
    // Moves the shared position and may leave it at the end of the text, so a caller that reads
    // s[i] next has to check the bound.
    void skipBlanks()
    {
        while (i < s.size() && s[i].isSpace())
            ++i;
    }
    // Case-insensitive keyword followed by a non-word character.
    bool keyword(const char* kw)
    {
        skipBlanks();
        // The position moves past the word only on a match, so several keywords can be tried in
        // turn. The check on the following character keeps "ORDER" from being read as OR. Qt's
        // case rules apply here, so "like" matches LIKE, which Turkish folding of the i would
        // prevent.
        const int len = int(qstrlen(kw));
        if (i + len > s.size() || QStringView(s).mid(i, len).compare(QLatin1String(kw), Qt::CaseInsensitive) != 0)
            return false;
        if (i + len < s.size() && (s[i + len].isLetterOrNumber() || s[i + len] == u'_'))
            return false;
        i += len;
        return true;
    }

    // Collects operands joined by the same keyword into one flat group: "A = 1 AND B = 2 AND C =
    // 3" becomes a single And node with three children. A lone operand is returned unwrapped. Long
    // lists therefore add no depth to the tree; only parentheses do.
    std::unique_ptr<Filter::Node> combine(Filter::Node::Type type, std::unique_ptr<Filter::Node> first,
                                          std::unique_ptr<Filter::Node> (Parser::*next)(), const char* kw)
    {
        if (!first)
            return nullptr;
        std::unique_ptr<Filter::Node> group;
        while (keyword(kw)) {
            auto rhs = (this->*next)();
            if (!rhs)
                return nullptr;
            // The group is created at the first keyword, and first is moved into it there, so the
            // final return hands out whichever of the two still owns the tree.
            if (!group) {
                group = std::make_unique<Filter::Node>();
                group->type = type;
                group->children.push_back(std::move(first));
            }
            group->children.push_back(std::move(rhs));
        }
        return group ? std::move(group) : std::move(first);
    }

    // AND binds tighter because its groups are the operands of OR: "A = 1 OR B = 2 AND C = 3"
    // becomes Or(A = 1, And(B = 2, C = 3)).
    std::unique_ptr<Filter::Node> parseOr() { return combine(Filter::Node::Type::Or, parseAnd(), &Parser::parseAnd, "OR"); }
    std::unique_ptr<Filter::Node> parseAnd()
    {
        return combine(Filter::Node::Type::And, parseFactor(), &Parser::parseFactor, "AND");
    }

    std::unique_ptr<Filter::Node> parseFactor()
    {
        skipBlanks();
        if (i >= s.size()) {
            fail(QStringLiteral("koşul eksik"));
            return nullptr;
        }
        if (s[i] == u'(') {
            // The check comes before the recursion, so 100 open parentheses are accepted and the
            // 101st is refused before it uses more stack.
            if (nesting >= kMaxNesting) {
                fail(QStringLiteral("ayraçlar çok derin iç içe, en çok %1 düzey").arg(kMaxNesting));
                return nullptr;
            }
            ++i;
            ++nesting;
            auto inner = parseOr();
            --nesting;
            if (!inner)
                return nullptr;
            skipBlanks();
            if (i >= s.size() || s[i] != u')') {
                fail(QStringLiteral("kapanmamış ayraç"));
                return nullptr;
            }
            ++i;
            return inner;
        }
        return parseComparison();
    }

    // Reads field, operator and literal into one Compare node. parseFactor has already skipped
    // blanks and checked for the end of the text, which is why s[i] can be read here without a
    // bound check.
    std::unique_ptr<Filter::Node> parseComparison()
    {
        auto node = std::make_unique<Filter::Node>();
        skipBlanks();
        if (s[i] == u'[') {
            const int e = s.indexOf(u']', i + 1);
            if (e < 0) {
                fail(QStringLiteral("kapanmamış köşeli ayraç"));
                return nullptr;
            }
            node->fieldName = s.mid(i + 1, e - i - 1).trimmed();
            i = e + 1;
        } else {
            const int st = i;
            while (i < s.size() && (s[i].isLetterOrNumber() || s[i] == u'_'))
                ++i;
            node->fieldName = s.mid(st, i - st);
        }
        if (node->fieldName.isEmpty()) {
            fail(QStringLiteral("alan adı bekleniyordu"));
            return nullptr;
        }
        skipBlanks();
        if (keyword("IS")) {
            // NOT is optional, but NULL must follow in either case, so "A IS NOT" fails.
            const bool negated = keyword("NOT");
            if (!keyword("NULL")) {
                fail(QStringLiteral("IS sonrasında NULL bekleniyordu"));
                return nullptr;
            }
            node->op = negated ? Filter::Op::IsNotNull : Filter::Op::IsNull;
            return node;
        }
        if (keyword("LIKE")) {
            node->op = Filter::Op::Like;
        } else {
            skipBlanks();
            auto at = [&](const char* t) {
                const int len = int(qstrlen(t));
                if (QStringView(s).mid(i, len) == QLatin1String(t)) {
                    i += len;
                    return true;
                }
                return false;
            };
            // Two-character operators are tried before their one-character beginnings. If "<" came
            // first, "<= 5" would leave "=" to be read as the value.
            if (at("<>") || at("!="))
                node->op = Filter::Op::Ne;
            else if (at("<="))
                node->op = Filter::Op::Le;
            else if (at(">="))
                node->op = Filter::Op::Ge;
            else if (at("="))
                node->op = Filter::Op::Eq;
            else if (at("<"))
                node->op = Filter::Op::Lt;
            else if (at(">"))
                node->op = Filter::Op::Gt;
            else {
                fail(QStringLiteral("karşılaştırma işleci bekleniyordu"));
                return nullptr;
            }
        }
        if (!parseLiteral(&node->value))
            return nullptr;
        using K = Filter::Literal::Kind;
        // "A = NULL" and "A <> NULL" are rewritten as null tests, because evalNode answers false
        // for a null field in an ordinary comparison. With any other operator, LIKE included, NULL
        // is an error.
        if (node->value.kind == K::Null) {
            if (node->op == Filter::Op::Eq)
                node->op = Filter::Op::IsNull;
            else if (node->op == Filter::Op::Ne)
                node->op = Filter::Op::IsNotNull;
            else {
                fail(QStringLiteral("NULL yalnızca = ya da <> ile karşılaştırılabilir"));
                return nullptr;
            }
        }
        if (node->op == Filter::Op::Like) {
            // NULL has been refused above, so a LIKE node that gets through holds text and its
            // folded form, which evalNode uses as the pattern.
            if (node->value.kind == K::Number || node->value.kind == K::Bool || node->value.kind == K::Date) {
                fail(QStringLiteral("LIKE için tırnak içinde bir metin bekleniyordu"));
                return nullptr;
            }
        }
        return node;
    }

    // Reads one value at the current position, and its first character selects the kind. On
    // success the position is just behind the value; on failure the message has been set.
    bool parseLiteral(Filter::Literal* lit)
    {
        using K = Filter::Literal::Kind;
        skipBlanks();
        if (i >= s.size()) {
            fail(QStringLiteral("değer eksik"));
            return false;
        }
        const QChar c = s[i];
        if (c == u'\'') {
            QString text;
            ++i;
            while (true) {
                if (i >= s.size()) {
                    fail(QStringLiteral("kapanmamış tırnak"));
                    return false;
                }
                if (s[i] == u'\'') {
                    // A doubled quote stands for one quote inside the text, so 'it''s' gives it's.
                    if (i + 1 < s.size() && s[i + 1] == u'\'') {
                        text += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += s[i++];
            }
            lit->kind = K::Text;
            lit->text = text;
            // Folded form and sort key are computed once here, so evaluation does not repeat that
            // work on the literal for each row.
            lit->folded = foldTurkish(text);
            lit->sortKey = turkishSortKey(text);
            return true;
        }
        if (c == u'#') {
            const int e = s.indexOf(u'#', i + 1);
            if (e < 0) {
                fail(QStringLiteral("kapanmamış tarih"));
                return false;
            }
            // A bad date between # signs fails the whole filter at parse time. A quoted date is
            // text at this point and is interpreted only when it is compared with a date field.
            lit->date = parseFilterDate(QStringView(s).mid(i + 1, e - i - 1));
            if (!lit->date.isValid()) {
                fail(QStringLiteral("geçersiz tarih: %1").arg(s.mid(i, e - i + 1)));
                return false;
            }
            lit->kind = K::Date;
            i = e + 1;
            return true;
        }
        if (c.isDigit() || c == u'-' || c == u'+' || c == u'.') {
            const int st = i;
            if (c == u'-' || c == u'+')
                ++i;
            while (i < s.size() && (s[i].isDigit() || s[i] == u'.'))
                ++i;
            // The exponent is taken only if a digit follows. In "1e" the position stays on the
            // 'e', and the letter check below then rejects the number.
            if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
                int j = i + 1;
                if (j < s.size() && (s[j] == u'-' || s[j] == u'+'))
                    ++j;
                if (j < s.size() && s[j].isDigit()) {
                    i = j;
                    while (i < s.size() && s[i].isDigit())
                        ++i;
                }
            }
            bool ok = false;
            lit->number = s.mid(st, i - st).toDouble(&ok);
            if (!ok || (i < s.size() && (s[i].isLetter() || s[i] == u'_'))) {
                fail(QStringLiteral("geçersiz sayı: %1").arg(s.mid(st, i - st + 1)));
                return false;
            }
            lit->kind = K::Number;
            return true;
        }
        if (keyword("NULL")) {
            lit->kind = K::Null;
            return true;
        }
        if (keyword("TRUE")) {
            lit->kind = K::Bool;
            lit->boolean = true;
            return true;
        }
        if (keyword("FALSE")) {
            lit->kind = K::Bool;
            lit->boolean = false;
            return true;
        }
        fail(QStringLiteral("değer bekleniyordu"));
        return false;
    }
};

// Boolean counts as numeric, so compareValue has to single it out before it treats text as a
// number.
bool isNumericType(DataType t)
{
    return t == DataType::Integer || t == DataType::Float || t == DataType::Boolean;
}

bool isNumericVariant(const QVariant& v)
{
    return isNumericMetaType(v.typeId());
}

// Returns -1, 0 or 1 and needs only operator<, so it serves numbers and QDateTime alike.
template <typename T>
int cmp3(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The text form used for LIKE and text comparison. Dates are written year first, so LIKE
// '2024-03*' selects a month. Fifteen significant digits hide binary rounding, so 0.1 + 0.2 reads
// as "0.3".
QString variantText(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

// Compares a (non-null) field value with a literal; nullopt when they cannot
// be compared (the row then does not match).
std::optional<int> compareValue(const QVariant& v, DataType type, const Filter::Literal& lit, bool equalityOnly)
{
    using K = Filter::Literal::Kind;
    switch (lit.kind) {
    case K::Number: {
        if (isNumericVariant(v))
            return cmp3(v.toDouble(), lit.number);
        // Text fields are compared by value if they hold a number, so " 7 " equals 7. Other text
        // cannot be compared, and the row then fails even for <>.
        if (v.typeId() == QMetaType::QString) {
            bool ok = false;
            const double d = v.toString().trimmed().toDouble(&ok);
            if (ok)
                return cmp3(d, lit.number);
        }
        return std::nullopt;
    }
    case K::Bool:
        if (isNumericVariant(v))
            return cmp3(v.toDouble() != 0 ? 1 : 0, lit.boolean ? 1 : 0);
        return std::nullopt;
    case K::Date: {
        // Accepts a date with time, a date alone taken as midnight, or text that parseFilterDate
        // understands. "= #2024-03-05#" thus matches only midnight of that day.
        QDateTime d = v.typeId() == QMetaType::QDateTime ? v.toDateTime() : QDateTime();
        if (!d.isValid() && v.typeId() == QMetaType::QDate)
            d = QDateTime(v.toDate(), QTime(0, 0));
        if (!d.isValid() && v.typeId() == QMetaType::QString)
            d = parseFilterDate(v.toString());
        if (!d.isValid())
            return std::nullopt;
        return cmp3(d, lit.date);
    }
    case K::Text: {
        // Quoted numbers are compared as numbers when the field is numeric: 10 > '5' holds, though
        // "10" sorts before "5" as text. For an unknown field type the value's own type decides.
        if (isNumericType(type) || (type == DataType::Unknown && isNumericVariant(v))) {
            if (type == DataType::Boolean || v.typeId() == QMetaType::Bool) {
                const QString f = lit.folded.trimmed();
                // The literal was folded when parsed, so 'true' arrives as TRUE. Neither word
                // contains an i, so Turkish folding does not disturb them.
                if (f == QLatin1String("TRUE") || f == QLatin1String("1"))
                    return cmp3(v.toBool() ? 1 : 0, 1);
                if (f == QLatin1String("FALSE") || f == QLatin1String("0"))
                    return cmp3(v.toBool() ? 1 : 0, 0);
                return std::nullopt;
            }
            bool ok = false;
            const double d = lit.text.trimmed().toDouble(&ok);
            if (!ok)
                return std::nullopt;
            return cmp3(v.toDouble(), d);
        }
        // Text against a date field is compared as a point in time, so '5.3.2024' works as well as
        // '2024-03-05'. If either side is not a date, there is no match.
        if (type == DataType::DateTime || v.typeId() == QMetaType::QDateTime) {
            const QDateTime ld = parseFilterDate(lit.text);
            if (!ld.isValid())
                return std::nullopt;
            QDateTime d = v.typeId() == QMetaType::QDateTime ? v.toDateTime() : parseFilterDate(v.toString());
            if (!d.isValid())
                return std::nullopt;
            return cmp3(d, ld);
        }
        const QString text = variantText(v);
        // For = and <> the folded texts are compared, because sort keys can tie for different
        // characters. The 1 here means only "different", not "greater", so this path must not
        // serve the ordering operators.
        if (equalityOnly)
            return foldTurkish(text) == lit.folded ? 0 : 1;
        return QString::compare(turkishSortKey(text), lit.sortKey) < 0
            ? -1
            : (QString::compare(turkishSortKey(text), lit.sortKey) > 0 ? 1 : 0);
    }
    case K::Null:
        break;
    }
    return std::nullopt;
}

// Decides one row. And and Or stop at the first child that settles the result, so later fields may
// not be fetched at all. Comparison nodes must have been resolved, because the value is requested
// by field index.
bool evalNode(const Filter::Node& n, const Filter::ValueFn& value)
{
    switch (n.type) {
    case Filter::Node::Type::And:
        for (const auto& c : n.children)
            if (!evalNode(*c, value))
                return false;
        return true;
    case Filter::Node::Type::Or:
        for (const auto& c : n.children)
            if (evalNode(*c, value))
                return true;
        return false;
    case Filter::Node::Type::Compare:
        break;
    }
    const QVariant v = value(n.fieldIndex);
    const bool isNull = !v.isValid() || v.isNull();
    if (n.op == Filter::Op::IsNull)
        return isNull;
    if (n.op == Filter::Op::IsNotNull)
        return !isNull;
    // A null field matches nothing from here on, not even <>: "A <> 5" leaves out rows where A is
    // null. The null tests above must therefore come first.
    if (isNull)
        return false;
    if (n.op == Filter::Op::Like)
        return likeMatch(foldTurkish(variantText(v)), n.value.folded);
    const bool eqOnly = n.op == Filter::Op::Eq || n.op == Filter::Op::Ne;
    const auto c = compareValue(v, n.fieldType, n.value, eqOnly);
    // Not comparable differs from unequal, so this returns false before Ne is considered.
    if (!c)
        return false;
    switch (n.op) {
    case Filter::Op::Eq:
        return *c == 0;
    case Filter::Op::Ne:
        return *c != 0;
    case Filter::Op::Lt:
        return *c < 0;
    case Filter::Op::Gt:
        return *c > 0;
    case Filter::Op::Le:
        return *c <= 0;
    case Filter::Op::Ge:
        return *c >= 0;
    default:
        return false;
    }
}

// Writes index and type into the comparison nodes, depth first, and stops at the first field the
// resolver does not know. Nodes visited earlier keep their new values, so a tree that failed is
// only partly resolved.
bool resolveNode(Filter::Node& n, const Filter::Resolver& r, QString* error)
{
    if (n.type != Filter::Node::Type::Compare) {
        for (auto& c : n.children)
            if (!resolveNode(*c, r, error))
                return false;
        return true;
    }
    if (!r(n.fieldName, &n.fieldIndex, &n.fieldType)) {
        *error = QStringLiteral("Süzgeçteki alan bulunamadı: %1").arg(n.fieldName);
        return false;
    }
    return true;
}

}  // namespace

// Returns null only for faulty text. Blank text gives a filter without a root, which resolves
// without any lookup and matches every row. The error pointer may be null.
std::unique_ptr<Filter> Filter::parse(const QString& text, QString* error)
{
    auto f = std::make_unique<Filter>();
    if (text.trimmed().isEmpty())
        return f;
    QString err;
    Parser p(text);
    f->m_root = p.parseAll(&err);
    if (!f->m_root) {
        if (error)
            *error = err;
        return nullptr;
    }
    return f;
}

// Call this after parse and before matches, and again if the fields change position or type,
// because the nodes store both.
bool Filter::resolve(const Resolver& resolver, QString* error)
{
    if (!m_root)
        return true;
    QString err;
    if (!resolveNode(*m_root, resolver, &err)) {
        if (error)
            *error = err;
        return false;
    }
    return true;
}

bool Filter::matches(const ValueFn& value) const
{
    return !m_root || evalNode(*m_root, value);
}

// Includes Bool, so a boolean value can be compared with a number as 0 or 1. Dates and strings are
// excluded and take their own paths in compareValue.
bool isNumericMetaType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

}  // namespace vn::db::detail
