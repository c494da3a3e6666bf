/*
 * Translates Access (Jet) SQL for SQLite or MySQL/MariaDB by working on tokens, without building a
 * syntax tree. tokenize records where each token lies in the source; Translator::run then looks
 * which rewrites the statement needs, and these attach Edit records to token indexes while the
 * tokens themselves stay as they are. render walks the tokens once, copying the gaps between them
 * and applying the edits, so text that no rule touches comes out as it went in. Order matters:
 * parentheses are paired first, and TOP is dropped before & is handled, since dropped tokens end
 * an operand.
 */
#include "platform/db/AccessSql.h"

#include <QDate>
#include <QTime>

#include <cstring>
#include <vector>

namespace vn::db {

namespace {

// Keywords have no kind of their own. They arrive as Word and are recognised by their text and
// neighbours, so the same word can be a keyword in one place and a name in another.
enum class Tk : quint8 {
    Word,
    Number,
    Str1,       // 'text'
    Str2,       // "text"
    Bracket,    // [name]
    BackQuote,  // `name` (already MySQL)
    Date,       // #...#
    Param,      // ? or :name
    LParen,
    RParen,
    Comma,
    Semi,
    Star,
    Amp,
    Minus,
    Op,
    Raw,  // unterminated literal or other text passed through as is
};

// Holds a position and length, not text, so a token means something only together with the source
// it was cut from.
struct Token {
    Tk type;
    int pos;
    int len;
};

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// isLetter takes letters of every script, so names with Turkish letters stay one token.
bool isWordStart(QChar c)
{
    return c == u'_' || c.isLetter();
}

bool isWordChar(QChar c)
{
    return c == u'_' || c == u'$' || c.isLetterOrNumber();
}

// Case-insensitive compare of a token with an upper-case ASCII keyword.
bool eqCi(QStringView w, const char* kw)
{
    const qsizetype n = qsizetype(std::strlen(kw));
    if (w.size() != n)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = w[i].unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - 32);
        if (c != char16_t(kw[i]))
            return false;
    }
    return true;
}

bool eqAnyCi(QStringView w, std::initializer_list<const char*> kws)
{
    for (const char* k : kws)
        if (eqCi(w, k))
            return true;
    return false;
}

// Characters a #date# literal may hold; anything else means the # is not one.
bool isDateChar(char16_t c)
{
    return isAsciiDigit(c) || c == u' ' || c == u'-' || c == u'/' || c == u':' || c == u'.' || c == u'A' || c == u'a'
        || c == u'P' || c == u'p' || c == u'M' || c == u'm';
}

// Splits the text in one pass. Blanks give no token; render later recovers them from the gaps
// between positions. Each branch moves i forward, and a character that no rule knows becomes a
// one-character Op, so odd input cannot stall the loop or get lost.
std::vector<Token> tokenize(QStringView s)
{
    std::vector<Token> out;
    out.reserve(size_t(s.size() / 3 + 4));
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        const char16_t u = c.unicode();
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const int start = i;
        Tk t = Tk::Op;
        if (u == u'\'' || u == u'"' || u == u'`') {
            t = u == u'\'' ? Tk::Str1 : (u == u'"' ? Tk::Str2 : Tk::BackQuote);
            ++i;
            bool closed = false;
            while (i < n) {
                if (s[i] == c) {
                    // A doubled quote is part of the literal: 'it''s' is one token. A backslash
                    // has no special meaning here.
                    if (i + 1 < n && s[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                ++i;
            }
            // Without its closing quote the literal has swallowed the rest of the statement; as
            // Raw it is copied through and not unquoted.
            if (!closed)
                t = Tk::Raw;
        } else if (u == u'[') {
            int j = start + 1;
            while (j < n && s[j] != u']')
                ++j;
            if (j < n) {
                t = Tk::Bracket;
                i = j + 1;
            } else {
                t = Tk::Raw;
                i = n;
            }
        } else if (u == u'#') {
            int j = start + 1;
            // The closing # must come within 40 characters of the opening one, and at least one
            // digit must lie between them. ## is therefore not a date.
            const int limit = std::min(n, start + 40);
            bool digit = false;
            while (j < limit && s[j] != u'#' && isDateChar(s[j].unicode())) {
                digit = digit || isAsciiDigit(s[j].unicode());
                ++j;
            }
            if (j < limit && s[j] == u'#' && digit) {
                t = Tk::Date;
                i = j + 1;
            } else {
                // Only the # itself is taken, so what follows is split by the normal rules.
                i = start + 1;
            }
        } else if (isAsciiDigit(u) || (u == u'.' && i + 1 < n && isAsciiDigit(s[i + 1].unicode()))) {
            // Digits and dots are taken greedily, so 1.2.3 is one token. The exponent joins only
            // when digits follow it: 2.5E-3 is one number, while in 1e+ the e falls to the word
            // rule below and gives the word 1e.
            t = Tk::Number;
            while (i < n && (isAsciiDigit(s[i].unicode()) || s[i] == u'.'))
                ++i;
            if (i + 1 < n && (s[i] == u'e' || s[i] == u'E')) {
                int j = i + 1;
                if (j < n && (s[j] == u'+' || s[j] == u'-'))
                    ++j;
                if (j < n && isAsciiDigit(s[j].unicode())) {
                    while (j < n && isAsciiDigit(s[j].unicode()))
                        ++j;
                    i = j;
                }
            }
            // "1abc" is not a number followed by a word: keep it one token.
            if (i < n && isWordStart(s[i])) {
                t = Tk::Word;
                while (i < n && isWordChar(s[i]))
                    ++i;
            }
        } else if (isWordStart(c)) {
            t = Tk::Word;
            while (i < n && isWordChar(s[i]))
                ++i;
        } else if (u == u'?') {
            t = Tk::Param;
            ++i;
        } else if (u == u':' && i + 1 < n && isWordChar(s[i + 1])) {
            // A colon counts as a parameter only when a word character follows; otherwise it
            // becomes an Op.
            t = Tk::Param;
            ++i;
            while (i < n && isWordChar(s[i]))
                ++i;
        } else {
            ++i;
            switch (u) {
            case u'(':
                t = Tk::LParen;
                break;
            case u')':
                t = Tk::RParen;
                break;
            case u',':
                t = Tk::Comma;
                break;
            case u';':
                t = Tk::Semi;
                break;
            case u'*':
                t = Tk::Star;
                break;
            case u'&':
                t = Tk::Amp;
                break;
            case u'-':
                t = Tk::Minus;
                break;
            case u'<':
                // Two-character operators must stay one token, because isConcatBoundary compares
                // the whole text with <> or <=.
                if (i < n && (s[i] == u'>' || s[i] == u'='))
                    ++i;
                break;
            case u'>':
            case u'!':
                if (i < n && s[i] == u'=')
                    ++i;
                break;
            case u'|':
                if (i < n && s[i] == u'|')
                    ++i;
                break;
            default:
                break;
            }
        }
        out.push_back({t, start, i - start});
    }
    return out;
}

// Reads a run of digits; false when there is none.
bool readInt(QStringView s, int& i, int& value, int& digits)
{
    // Stops after nine digits, so value cannot overflow an int. Further digits stay unread at i,
    // where the caller meets them instead of a separator or the end and refuses the literal.
    value = 0;
    digits = 0;
    while (i < s.size() && isAsciiDigit(s[i].unicode()) && digits < 9) {
        value = value * 10 + (s[i].unicode() - u'0');
        ++digits;
        ++i;
    }
    return digits > 0;
}

void skipBlanks(QStringView s, int& i)
{
    while (i < s.size() && s[i] == u' ')
        ++i;
}

int fullYear(int y, int digits)
{
    // The number of digits decides, not the value: 29 gives 2029 and 30 gives 1930, but 0029 stays
    // the year 29.
    if (digits > 2)
        return y;
    return y < 30 ? 2000 + y : 1900 + y;  // Jet's two-digit year window
}

// The body of a #...# literal: "yyyy-mm-dd", "yyyy-mm-dd hh:nn[:ss]",
// "m/d/yyyy [time]" or a time alone, with an optional AM/PM.
bool parseDateLiteral(QStringView body, QDate& date, QTime& time)
{
    int i = 0;
    skipBlanks(body, i);
    // Jet's zero date is the default, so a time alone still gives a full timestamp: 08:30 becomes
    // 1899-12-30 08:30:00.
    date = QDate(1899, 12, 30);
    time = QTime(0, 0);
    // Is there a date part? It has - or / before any time separator.
    bool hasDate = false;
    // Looks only as far as the first blank, so a date has to come before the time.
    for (int k = i; k < body.size() && body[k] != u' '; ++k) {
        if (body[k] == u'-' || body[k] == u'/')
            hasDate = true;
        if (body[k] == u':')
            break;
    }
    if (hasDate) {
        int a, b, c, da, db, dc;
        if (!readInt(body, i, a, da) || i >= body.size())
            return false;
        const QChar sep = body[i];
        if (sep != u'-' && sep != u'/')
            return false;
        ++i;
        // The second separator must equal the first: 1/2-2024 is refused.
        if (!readInt(body, i, b, db) || i >= body.size() || body[i] != sep)
            return false;
        ++i;
        if (!readInt(body, i, c, dc))
            return false;
        // Four leading digits mean year first, with either separator. Otherwise the month leads:
        // 3/4/2024 is 4 March, and 25/12/2024 fails as month 25 instead of being tried as day
        // first.
        if (da == 4)
            date = QDate(a, b, c);
        else
            date = QDate(fullYear(c, dc), a, b);  // # literals are month/day/year
        if (!date.isValid())
            return false;
        skipBlanks(body, i);
    }
    if (i < body.size() && isAsciiDigit(body[i].unicode())) {
        int h, m = 0, sec = 0, dh, dm, ds;
        readInt(body, i, h, dh);
        if (i < body.size() && (body[i] == u':' || body[i] == u'.')) {
            const QChar tsep = body[i];
            ++i;
            if (!readInt(body, i, m, dm))
                return false;
            if (i < body.size() && body[i] == tsep) {
                ++i;
                if (!readInt(body, i, sec, ds))
                    return false;
            }
        } else if (hasDate) {
            // After a date a bare number is not accepted as a time. Alone it is an hour, so 5 PM
            // gives 17:00.
            return false;
        }
        skipBlanks(body, i);
        // 12 AM becomes 0 and 12 PM stays 12; 3 PM becomes 15. An hour above 12 with PM is kept as
        // it is.
        if (i + 1 < body.size() && (body[i + 1] == u'M' || body[i + 1] == u'm')) {
            const char16_t ap = body[i].unicode();
            if (ap == u'P' || ap == u'p') {
                if (h < 12)
                    h += 12;
            } else if (ap == u'A' || ap == u'a') {
                if (h == 12)
                    h = 0;
            } else {
                return false;
            }
            i += 2;
        }
        time = QTime(h, m, sec);
        if (!time.isValid())
            return false;
    } else if (!hasDate) {
        return false;
    }
    skipBlanks(body, i);
    // Everything must have been used up; leftover text means this was not a date literal.
    return i == body.size();
}

// Writes a single-quoted literal from text whose outer quotes are already gone. doubledQuote is
// the quote the source used: from a double-quoted O'Neil comes 'O''Neil', while text from a
// single-quoted literal already has its quotes doubled, so they are copied. doubleBackslash is for
// MySQL, which reads a backslash as an escape.
void appendQuotedText(QString& out, QStringView inner, QChar doubledQuote, bool doubleBackslash)
{
    out += u'\'';
    for (qsizetype k = 0; k < inner.size(); ++k) {
        const QChar ch = inner[k];
        if (ch == doubledQuote && doubledQuote != u'\'' && k + 1 < inner.size() && inner[k + 1] == doubledQuote) {
            out += ch;  // "" inside a double-quoted string is one "
            ++k;
        } else if (ch == u'\'' && doubledQuote != u'\'') {
            out += QLatin1String("''");
        } else if (ch == u'\\' && doubleBackslash) {
            out += QLatin1String("\\\\");
        } else {
            out += ch;
        }
    }
    out += u'\'';
}

// Serves one statement: run adds edits to the object's state. It keeps a view of the caller's
// text, so that text must outlive it.
class Translator {
public:
    Translator(QStringView sql, SqlTarget target) : m_s(sql), m_target(target), m_tok(tokenize(sql)) {}

    QString run()
    {
        const int n = int(m_tok.size());
        // One cheap scan decides which passes run at all, so a plain statement goes straight to
        // render.
        bool needMatch = false;
        bool hasTop = false, hasAmp = false, hasStar = false, hasIif = false;
        for (int i = 0; i < n; ++i) {
            switch (m_tok[i].type) {
            case Tk::LParen:
                needMatch = true;
                break;
            case Tk::Amp:
                hasAmp = true;
                break;
            case Tk::Star:
                hasStar = true;
                break;
            case Tk::Word:
                if (eqCi(text(i), "TOP"))
                    hasTop = true;
                else if (eqCi(text(i), "IIF"))
                    hasIif = true;
                break;
            default:
                break;
            }
        }
        // Must come before the rewrites: without the table, match answers -1 for every token and
        // nested parentheses could not be skipped.
        if (needMatch)
            computeMatches();
        if (hasTop)
            rewriteTop();
        if (hasStar && m_target == SqlTarget::MySql)
            qualifyStars();
        if (hasAmp && m_target == SqlTarget::Sqlite)
            rewriteConcat();
        if (hasIif && needMatch)
            completeIif();
        return render();
    }

private:
    // Changes tied to one token. prefix and suffix are written around it even when drop is set;
    // drop removes the token's own text and the gap in front of it, and repl replaces the text.
    struct Edit {
        QString prefix;
        QString suffix;
        QString repl;
        bool hasRepl = false;
        bool drop = false;
    };

    int count() const { return int(m_tok.size()); }
    QStringView text(int i) const { return m_s.mid(m_tok[i].pos, m_tok[i].len); }
    // An index outside the list reads as Raw, so type and isWord may be asked about i - 1 or i + 2
    // without a check. text and match have no such guard.
    Tk type(int i) const { return i >= 0 && i < count() ? m_tok[i].type : Tk::Raw; }
    bool isWord(int i, const char* kw) const { return type(i) == Tk::Word && eqCi(text(i), kw); }
    int match(int i) const { return m_match.empty() ? -1 : m_match[size_t(i)]; }
    bool dropped(int i) const { return !m_editOf.empty() && m_editOf[size_t(i)] >= 0 && m_edits[size_t(m_editOf[size_t(i)])].drop; }

    // Gives the token's edit, creating it on first use. The reference holds only until edit is
    // called for another token without one, because m_edits may then move its elements.
    Edit& edit(int i)
    {
        if (m_editOf.empty())
            m_editOf.assign(m_tok.size(), -1);
        int& idx = m_editOf[size_t(i)];
        if (idx < 0) {
            idx = int(m_edits.size());
            m_edits.emplace_back();
        }
        return m_edits[size_t(idx)];
    }
    const Edit* editAt(int i) const
    {
        if (m_editOf.empty() || m_editOf[size_t(i)] < 0)
            return nullptr;
        return &m_edits[size_t(m_editOf[size_t(i)])];
    }

    // Stores each pair in both directions, so walks can jump forwards and backwards. An unpaired
    // parenthesis keeps -1, and each walk has to handle that.
    void computeMatches()
    {
        m_match.assign(m_tok.size(), -1);
        std::vector<int> stack;
        for (int i = 0; i < count(); ++i) {
            if (m_tok[i].type == Tk::LParen) {
                stack.push_back(i);
            } else if (m_tok[i].type == Tk::RParen && !stack.empty()) {
                m_match[size_t(i)] = stack.back();
                m_match[size_t(stack.back())] = i;
                stack.pop_back();
            }
        }
    }

    bool isCompound(int i) const
    {
        return type(i) == Tk::Word && eqAnyCi(text(i), {"UNION", "EXCEPT", "INTERSECT", "MINUS"});
    }

    // The token after the last one of the SELECT that starts at s: a closing
    // parenthesis, a semicolon, a compound keyword or the end.
    int selectStop(int s) const
    {
        int j = s + 1;
        while (j < count()) {
            const Tk t = m_tok[j].type;
            if (t == Tk::LParen) {
                // A paired group is jumped as a whole, so a UNION inside a subquery does not end
                // the outer SELECT; an unpaired parenthesis is merely stepped over.
                j = match(j) >= 0 ? match(j) + 1 : j + 1;
                continue;
            }
            if (t == Tk::RParen || t == Tk::Semi || isCompound(j))
                break;
            ++j;
        }
        return j;
    }

    // Walks back from the SELECT to the parenthesis or semicolon that encloses it. Paired groups
    // are jumped, so a UNION inside an earlier subquery does not count.
    bool compoundBefore(int s) const
    {
        int j = s - 1;
        while (j >= 0) {
            const Tk t = m_tok[j].type;
            if (t == Tk::RParen && match(j) >= 0) {
                j = match(j) - 1;
                continue;
            }
            if (t == Tk::LParen || t == Tk::Semi)
                return false;
            if (isCompound(j))
                return true;
            --j;
        }
        return false;
    }

    // Refuses forms such as 1.5 or 1e3, which are Number tokens too; TOP followed by one of these
    // is left alone.
    bool isPlainInteger(int i) const
    {
        if (type(i) != Tk::Number)
            return false;
        for (QChar c : text(i))
            if (!isAsciiDigit(c.unicode()))
                return false;
        return true;
    }

    // SELECT [ALL|DISTINCT|DISTINCTROW] TOP n  ->  SELECT ... LIMIT n
    void rewriteTop()
    {
        for (int i = 1; i + 1 < count(); ++i) {
            // TOP n PERCENT has no LIMIT form: left for the database to refuse.
            if (!isWord(i, "TOP") || !isPlainInteger(i + 1) || isWord(i + 2, "PERCENT"))
                continue;
            int s = i - 1;
            if (isWord(s, "DISTINCT") || isWord(s, "ALL") || isWord(s, "DISTINCTROW"))
                --s;
            // TOP counts as the keyword only right after SELECT and its optional ALL or DISTINCT;
            // elsewhere it may be a name.
            if (!isWord(s, "SELECT"))
                continue;
            const QString limit = QStringLiteral(" LIMIT ") + text(i + 1).toString();
            edit(i).drop = true;
            edit(i + 1).drop = true;
            const int stop = selectStop(s);
            const int last = stop - 1;
            const bool compoundAfter = isCompound(stop);
            if (!compoundAfter && !compoundBefore(s)) {
                // SELECT TOP 5 Ad FROM T ORDER BY Ad becomes SELECT Ad FROM T ORDER BY Ad LIMIT 5.
                // The suffix hangs on the last token of this SELECT, so it lands before a closing
                // parenthesis or semicolon.
                edit(last).suffix += limit;
                continue;
            }
            // A part of a UNION cannot carry its own LIMIT: make it a derived
            // table. A trailing ORDER BY of the last part orders the whole.
            int end = last;
            // Only the last part can hold the ORDER BY of the whole UNION. One inside parentheses
            // belongs to a subquery and is jumped over.
            if (!compoundAfter) {
                for (int j = i + 2; j < stop; ++j) {
                    if (type(j) == Tk::LParen && match(j) >= 0) {
                        j = match(j);
                        continue;
                    }
                    if (isWord(j, "ORDER") && isWord(j + 1, "BY")) {
                        end = j - 1;
                        break;
                    }
                }
            }
            // A UNION SELECT TOP 2 x FROM T ORDER BY x gives A UNION SELECT * FROM (SELECT x FROM
            // T LIMIT 2) AS vn_top ORDER BY x.
            edit(s).prefix += QStringLiteral("SELECT * FROM (");
            edit(end).suffix += limit + QStringLiteral(") AS vn_top");
        }
    }

    bool isNameToken(int i) const
    {
        const Tk t = type(i);
        return t == Tk::Word || t == Tk::Bracket || t == Tk::BackQuote;
    }

    // Words that can follow a table name without being its alias. Without this list, FROM T WHERE
    // would take WHERE as the alias of T. Callers test only Word tokens against it, so a bracketed
    // [Order] is still a name.
    static bool isNotAlias(QStringView w)
    {
        return eqAnyCi(w, {"ON", "INNER", "LEFT", "RIGHT", "OUTER", "FULL", "CROSS", "NATURAL", "JOIN", "WHERE",
                           "GROUP", "ORDER", "HAVING", "UNION", "EXCEPT", "INTERSECT", "MINUS", "LIMIT", "USING",
                           "STRAIGHT_JOIN", "FOR", "LOCK", "INTO", "WINDOW", "AS"});
    }

    // Goes through emitToken, so a bracketed name gets the target's quoting, as the rest of the
    // statement does.
    QString nameText(int i) const
    {
        QString out;
        emitToken(i, out);
        return out;
    }

    // Moves j past the alias when there is one; otherwise returns empty and leaves j where it was.
    QString readAlias(int& j) const
    {
        if (isWord(j, "AS") && isNameToken(j + 1)) {
            j += 2;
            return nameText(j - 1);
        }
        if (isNameToken(j) && !(type(j) == Tk::Word && isNotAlias(text(j)))) {
            ++j;
            return nameText(j - 1);
        }
        return {};
    }

    // The names by which the columns of each table of a FROM clause can be
    // qualified (alias, else table name).
    QStringList fromRefs(int from) const
    {
        QStringList refs;
        // expect is true while a table is due: at the start and after each comma or JOIN. depth
        // counts the parentheses that Jet puts around nested joins, as in FROM (A INNER JOIN B ON
        // ...) INNER JOIN C, whose tables must all be collected.
        int j = from + 1;
        int depth = 0;
        bool expect = true;
        while (j < count()) {
            const Tk t = m_tok[j].type;
            if (t == Tk::Semi)
                break;
            if (t == Tk::RParen) {
                // At depth 0 this parenthesis closes the subquery that contains the FROM, so the
                // clause ends here.
                if (depth == 0)
                    break;
                --depth;
                ++j;
                continue;
            }
            if (depth == 0 && t == Tk::Word
                && eqAnyCi(text(j), {"WHERE", "GROUP", "ORDER", "HAVING", "UNION", "EXCEPT", "INTERSECT", "MINUS",
                                     "LIMIT", "PROCEDURE", "FOR", "WINDOW"}))
                break;
            if (expect) {
                if (t == Tk::LParen) {
                    // A derived table contributes only its alias; the tables inside it cannot be
                    // named from outside.
                    if (match(j) >= 0 && isWord(j + 1, "SELECT")) {
                        j = match(j) + 1;
                        const QString alias = readAlias(j);
                        if (!alias.isEmpty())
                            refs << alias;
                        expect = false;
                        continue;
                    }
                    ++depth;
                    ++j;
                    continue;
                }
                if (isNameToken(j) && !(t == Tk::Word && isNotAlias(text(j)))) {
                    QString name = nameText(j);
                    ++j;
                    while (type(j) == Tk::Op && text(j) == QLatin1String(".") && isNameToken(j + 1)) {
                        name += u'.' + nameText(j + 1);
                        j += 2;
                    }
                    const QString alias = readAlias(j);
                    refs << (alias.isEmpty() ? name : alias);
                    expect = false;
                    continue;
                }
                ++j;
                continue;
            }
            // With no table due, a parenthesis belongs to a join condition or the like, and its
            // content holds no table of this clause.
            if (t == Tk::LParen) {
                j = match(j) >= 0 ? match(j) + 1 : j + 1;
                continue;
            }
            if (t == Tk::Comma || isWord(j, "JOIN"))
                expect = true;
            ++j;
        }
        return refs;
    }

    // MariaDB rejects "SELECT a, * FROM T": qualify such a bare star.
    void qualifyStars()
    {
        for (int i = 1; i < count(); ++i) {
            // The comma before and the item's end after tell a bare star from a multiplication,
            // from T.* and from Count(*).
            if (m_tok[i].type != Tk::Star || m_tok[i - 1].type != Tk::Comma)
                continue;
            const Tk next = type(i + 1);
            if (!(i + 1 == count() || next == Tk::Comma || next == Tk::RParen || next == Tk::Semi || isWord(i + 1, "FROM")))
                continue;
            int s = -1;
            // Looks back for the SELECT on the same level. An opening parenthesis met first means
            // that the star sits in an argument list, which is left alone.
            for (int j = i - 1; j >= 0; --j) {
                const Tk t = m_tok[j].type;
                if (t == Tk::RParen && match(j) >= 0) {
                    j = match(j);
                    continue;
                }
                if (t == Tk::LParen || t == Tk::Semi)
                    break;
                if (isWord(j, "SELECT")) {
                    s = j;
                    break;
                }
            }
            if (s < 0)
                continue;
            int from = -1;
            for (int j = i + 1; j < count(); ++j) {
                const Tk t = m_tok[j].type;
                if (t == Tk::LParen && match(j) >= 0) {
                    j = match(j);
                    continue;
                }
                if (t == Tk::RParen || t == Tk::Semi || isCompound(j))
                    break;
                if (isWord(j, "FROM")) {
                    from = j;
                    break;
                }
            }
            if (from < 0)
                continue;
            const QStringList refs = fromRefs(from);
            if (refs.isEmpty())
                continue;
            QString repl;
            for (const QString& r : refs) {
                if (!repl.isEmpty())
                    repl += QLatin1String(", ");
                // SELECT a.ID, * FROM A AS a, B becomes SELECT a.ID, a.*, B.* FROM A AS a, B.
                repl += r + QLatin1String(".*");
            }
            Edit& e = edit(i);
            e.repl = repl;
            e.hasRepl = true;
        }
    }

    // Tokens that end an operand of &: Jet binds & below arithmetic and
    // above comparison and logic.
    bool isConcatBoundary(int i) const
    {
        switch (m_tok[i].type) {
        case Tk::Comma:
        case Tk::Semi:
        case Tk::LParen:
        case Tk::RParen:
        case Tk::Amp:
            return true;
        case Tk::Op: {
            const QStringView t = text(i);
            return t == u"=" || t == u"<" || t == u">" || t == u"<>" || t == u"<=" || t == u">=" || t == u"!=";
        }
        case Tk::Word:
            // A dropped TOP n must end the operand. Otherwise, in SELECT TOP 5 a & b, the 5 would
            // count as part of the first operand.
            if (dropped(i))
                return true;
            return eqAnyCi(text(i), {"SELECT", "DISTINCT", "DISTINCTROW", "FROM", "WHERE", "AND", "OR", "NOT", "XOR",
                                     "EQV", "IMP", "LIKE", "IS", "IN", "BETWEEN", "AS", "ON", "THEN", "ELSE", "WHEN",
                                     "END", "CASE", "ORDER", "GROUP", "BY", "HAVING", "SET", "VALUES", "INTO", "UNION",
                                     "ALL", "JOIN", "TOP", "ASC", "DESC", "LIMIT", "ESCAPE"});
        default:
            return dropped(i);
        }
    }

    // Returns the first token of the operand left of the &, or -1 when there is none. The walk
    // goes on past a paired group, so in Left(x, 2) & y the function name belongs to the operand.
    int operandStart(int amp) const
    {
        int first = -1;
        int j = amp - 1;
        while (j >= 0) {
            if (m_tok[j].type == Tk::RParen) {
                if (match(j) < 0)
                    break;
                first = match(j);
                j = first - 1;
                continue;
            }
            if (isConcatBoundary(j))
                break;
            first = j;
            --j;
        }
        return first;
    }

    // Mirror of operandStart: the last token of the operand to the right, or -1.
    int operandEnd(int amp) const
    {
        int last = -1;
        int j = amp + 1;
        while (j < count()) {
            if (m_tok[j].type == Tk::LParen) {
                if (match(j) < 0)
                    break;
                last = match(j);
                j = last + 1;
                continue;
            }
            if (isConcatBoundary(j))
                break;
            last = j;
            ++j;
        }
        return last;
    }

    // a & b & c  ->  vn_concat(a, b, c): Jet's & reads NULL as empty text and
    // binds below + and -, unlike SQLite's ||.
    void rewriteConcat()
    {
        std::vector<int> amps;
        for (int i = 0; i < count(); ++i) {
            // An & that already has an edit was handled with the chain of an earlier one.
            if (m_tok[i].type != Tk::Amp || editAt(i))
                continue;
            const int start = operandStart(i);
            if (start < 0)
                continue;
            amps.clear();
            amps.push_back(i);
            int end = operandEnd(i);
            // Each operand ends just before the next &, so the chain is followed to its end and
            // becomes one call instead of nested ones.
            while (end >= 0 && type(end + 1) == Tk::Amp) {
                amps.push_back(end + 1);
                end = operandEnd(end + 1);
            }
            // With an operand missing nothing is edited, and emitToken later writes these & as ||.
            if (end < 0)
                continue;
            edit(start).prefix += QStringLiteral("vn_concat(");
            for (int a : amps) {
                Edit& e = edit(a);
                e.repl = QStringLiteral(",");
                e.hasRepl = true;
            }
            Edit& e = edit(end);
            // Put in front of the suffix, because a LIMIT may already hang on this token: SELECT
            // TOP 5 a & b must close vn_concat before LIMIT 5.
            e.suffix.prepend(u')');
        }
    }

    // Jet takes IIF(c, a) and gives NULL when c is false; SQLite's iif and
    // MariaDB's IF want all three arguments.
    void completeIif()
    {
        for (int i = 0; i + 1 < count(); ++i) {
            if (!isWord(i, "IIF") || type(i + 1) != Tk::LParen || (i > 0 && type(i - 1) == Tk::Op && text(i - 1) == u"."))
                continue;
            // The addition goes in front of the closing parenthesis: IIF(a > 1, 5) becomes IIF(a >
            // 1, 5, NULL). The MariaDB name IF is set later by emitWord.
            if (argCount(i + 1) == 2)
                edit(match(i + 1)).prefix += QStringLiteral(", NULL");
        }
    }

    // Counts commas on the call's own level, so F(a, G(b, c)) has 2 arguments. Empty parentheses
    // give 0 and an unpaired one -1.
    int argCount(int lparen) const
    {
        const int close = match(lparen);
        if (close < 0)
            return -1;
        if (close == lparen + 1)
            return 0;
        int args = 1;
        for (int j = lparen + 1; j < close; ++j) {
            if (m_tok[j].type == Tk::LParen && match(j) >= 0)
                j = match(j);
            else if (m_tok[j].type == Tk::Comma)
                ++args;
        }
        return args;
    }

    // True when the word was replaced by another function name.
    bool emitWord(int i, QString& out) const
    {
        const QStringView w = text(i);
        // After a dot the word is a column, so T.Date is not touched.
        const bool qualified = i > 0 && m_tok[i - 1].type == Tk::Op && text(i - 1) == u".";
        const bool call = type(i + 1) == Tk::LParen;
        // The longest word handled below, DATEDIFF, has 8 letters; longer words skip the
        // comparisons. A longer name added here needs a higher limit.
        if (!qualified && w.size() <= 8) {
            if (m_target == SqlTarget::Sqlite) {
                // Returns false although the text changes: the result only tells render about a
                // renamed function, whose parenthesis must follow directly.
                if (!call && eqCi(w, "TRUE")) {
                    out += u'1';
                    return false;
                }
                if (!call && eqCi(w, "FALSE")) {
                    out += u'0';
                    return false;
                }
                // LEFT, RIGHT and ISNULL are keywords to SQLite.
                if (call && eqCi(w, "LEFT")) {
                    out += QLatin1String("vn_left");
                    return true;
                }
                if (call && eqCi(w, "RIGHT")) {
                    out += QLatin1String("vn_right");
                    return true;
                }
                if (call && eqCi(w, "ISNULL")) {
                    out += QLatin1String("vn_isnull");
                    return true;
                }
            } else if (call) {
                if (eqCi(w, "IIF")) {
                    out += QLatin1String("IF");
                    return true;
                }
                // Only the empty call means today's date; DATE with an argument is a MariaDB
                // function and stays.
                if (eqCi(w, "DATE") && argCount(i + 1) == 0) {
                    out += QLatin1String("CURDATE");
                    return true;
                }
                // MariaDB's own DATEDIFF takes two dates and cannot be replaced.
                if (eqCi(w, "DATEDIFF") && argCount(i + 1) == 3) {
                    out += QLatin1String("vn_DateDiff");
                    return true;
                }
            }
        }
        out += w;
        return false;
    }

    // Writes one token in the target's form. The result is true only when emitWord renamed a
    // function.
    bool emitToken(int i, QString& out) const
    {
        const Token& t = m_tok[i];
        const QStringView tx = text(i);
        switch (t.type) {
        case Tk::Word:
            return emitWord(i, out);
        case Tk::Str2:
            appendQuotedText(out, tx.mid(1, tx.size() - 2), u'"', m_target == SqlTarget::MySql);
            return false;
        case Tk::Str1:
            // A single-quoted literal needs work only for MySQL and only when it holds a
            // backslash; otherwise it is copied.
            if (m_target == SqlTarget::MySql && tx.contains(u'\\'))
                appendQuotedText(out, tx.mid(1, tx.size() - 2), u'\'', true);
            else
                out += tx;
            return false;
        case Tk::Bracket: {
            // The target's quote character inside the name is doubled, so that it cannot end the
            // name early.
            const QChar q = m_target == SqlTarget::MySql ? QChar(u'`') : QChar(u'"');
            out += q;
            for (QChar c : tx.mid(1, tx.size() - 2)) {
                if (c == q)
                    out += q;
                out += c;
            }
            out += q;
            return false;
        }
        case Tk::Date: {
            QDate d;
            QTime tm;
            // #3/4/2024# becomes '2024-03-04 00:00:00'. A literal that cannot be read is written
            // back unchanged.
            if (parseDateLiteral(tx.mid(1, tx.size() - 2), d, tm)) {
                out += u'\'';
                out += d.toString(QStringLiteral("yyyy-MM-dd"));
                out += u' ';
                out += tm.toString(QStringLiteral("HH:mm:ss"));
                out += u'\'';
            } else {
                out += tx;
            }
            return false;
        }
        case Tk::Amp:
            out += m_target == SqlTarget::Sqlite ? QStringView(u"||") : tx;
            return false;
        case Tk::Minus:
            // Jet has no comments: "a--1" is a minus a minus one.
            out += u'-';
            // Two adjacent minus signs would start a comment in SQLite and swallow the rest of the
            // line, so a blank goes between them.
            if (type(i + 1) == Tk::Minus && m_tok[i + 1].pos == t.pos + 1)
                out += u' ';
            return false;
        default:
            out += tx;
            return false;
        }
    }

    QString render() const
    {
        QString out;
        out.reserve(m_s.size() + 16);
        int prevEnd = 0;
        bool renamed = false;
        for (int i = 0; i < count(); ++i) {
            const Token& t = m_tok[i];
            const Edit* e = editAt(i);
            // MariaDB wants a built-in function's "(" right after its name.
            if (!(e && e->drop) && !(renamed && t.type == Tk::LParen))
                out += m_s.mid(prevEnd, t.pos - prevEnd);
            if (e)
                out += e->prefix;
            renamed = false;
            // A dropped token writes no text of its own, but its prefix and suffix still come out.
            if (e && e->drop) {
            } else if (e && e->hasRepl) {
                out += e->repl;
            } else {
                renamed = emitToken(i, out);
            }
            if (e)
                out += e->suffix;
            prevEnd = t.pos + t.len;
        }
        // Whatever follows the last token, such as a trailing line break, is kept.
        out += m_s.mid(prevEnd);
        return out;
    }

    QStringView m_s;
    SqlTarget m_target;
    std::vector<Token> m_tok;
    // Parallel to m_tok: the index of the partner parenthesis, or -1. Empty until computeMatches
    // has run.
    std::vector<int> m_match;
    std::vector<Edit> m_edits;
    // Parallel to m_tok: an index into m_edits, or -1. It stays empty until the first edit, so a
    // statement without changes costs nothing here.
    std::vector<int> m_editOf;
};

}  // namespace

// The Translator lives only within this expression, so its view of sql stays valid throughout.
QString translateAccessSql(const QString& sql, SqlTarget target)
{
    return Translator(sql, target).run();
}

}  // namespace vn::db
