/*
 * Reads SQL text just closely enough to learn which table a query selects from, which named
 * parameters it has, and which column each lone placeholder of an INSERT or UPDATE fills. The
 * functions share no state and build on the same helpers for quoted runs and names.
 * findBaseTable() and namedToPositional() walk the characters directly, while findWriteTarget()
 * first cuts the statement into tokens with writeTokens() and walks those. For a form it does not
 * recognise, findWriteTarget() reports no table and no columns rather than a partial result.
 */
#include "platform/db/DatasetSql.h"

namespace vn::db::detail {

namespace {

bool isIdentStart(QChar c)
{
    // A digit does not qualify, so :1 is not read as a named parameter, while isIdentChar()
    // accepts digits further on in a name.
    return c.isLetter() || c == QLatin1Char('_');
}

bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Index just past a quoted run that starts at i ('...', "...", `...` with
// doubled closers, or [...]).
int skipQuoted(const QString& s, int i)
{
    const QChar open = s[i];
    const QChar close = open == QLatin1Char('[') ? QLatin1Char(']') : open;
    int j = i + 1;
    while (j < s.size()) {
        if (s[j] == close) {
            // A doubled closer belongs to the text: for 'it''s' the scan jumps over the pair and
            // returns 7, just past the last quote. In brackets the first ] ends the run. An
            // unclosed run reaches to the end of the text.
            if (close != QLatin1Char(']') && j + 1 < s.size() && s[j + 1] == close) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return j;
}

bool isQuoteOpen(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[');
}

QString unquoteName(const QString& n)
{
    if (n.size() >= 2) {
        const QChar a = n.front();
        const QChar b = n.back();
        if ((a == QLatin1Char('[') && b == QLatin1Char(']')) || (a == QLatin1Char('"') && b == QLatin1Char('"'))
            || (a == QLatin1Char('`') && b == QLatin1Char('`')))
            return n.mid(1, n.size() - 2);
    }
    return n;
}

// Reads one (possibly quoted, possibly dotted) name starting at i.
QString readName(const QString& s, int& i)
{
    QString last;
    while (i < s.size()) {
        int start = i;
        // i ends up behind the last part taken: dbo.[Order Items] gives Order Items. A single
        // quote opens a string, not a name, so it ends the reading, and the result is empty if
        // nothing came before it.
        if (isQuoteOpen(s[i]) && s[i] != QLatin1Char('\'')) {
            i = skipQuoted(s, i);
        } else if (isIdentChar(s[i])) {
            while (i < s.size() && isIdentChar(s[i]))
                ++i;
        } else {
            break;
        }
        last = unquoteName(s.mid(start, i - start));
        if (i < s.size() && s[i] == QLatin1Char('.'))
            ++i;  // schema.table: keep the last part
        else
            break;
    }
    return last;
}

// Words that may follow a table name directly. Without this list the WHERE in FROM Orders WHERE
// would be taken for the alias.
const char* const kNotAlias[] = {"WHERE", "INNER", "LEFT", "RIGHT", "FULL", "OUTER", "CROSS", "JOIN", "ORDER",
                                 "GROUP", "HAVING", "UNION", "LIMIT", "ON", "NATURAL", "WITH", "FOR", "PROCEDURE"};

bool isNotAlias(const QString& w)
{
    for (const char* k : kNotAlias)
        if (w.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

BaseTableRef findBaseTable(const QString& sql)
{
    BaseTableRef ref;
    int depth = 0;
    int i = 0;
    const int n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        if (isQuoteOpen(c)) {
            i = skipQuoted(sql, i);
            continue;
        }
        if (c == QLatin1Char('(')) {
            ++depth;
            ++i;
            continue;
        }
        if (c == QLatin1Char(')')) {
            --depth;
            ++i;
            continue;
        }
        if (isIdentStart(c)) {
            const int start = i;
            while (i < n && isIdentChar(sql[i]))
                ++i;
            // Only a FROM outside parentheses counts, so in SELECT (SELECT MAX(x) FROM b) FROM a
            // the table is a. A word after a dot or an @ is part of another name, even if it reads
            // FROM.
            if (depth != 0 || (start > 0 && (sql[start - 1] == QLatin1Char('.') || sql[start - 1] == QLatin1Char('@'))))
                continue;
            if (QStringView(sql).mid(start, i - start).compare(QLatin1String("FROM"), Qt::CaseInsensitive) != 0)
                continue;
            // The table: skip blanks and the opening brackets of Access-style joins.
            while (i < n && (sql[i].isSpace() || sql[i] == QLatin1Char('(')))
                ++i;
            if (i >= n || !(isIdentChar(sql[i]) || (isQuoteOpen(sql[i]) && sql[i] != QLatin1Char('\''))))
                return ref;  // a derived table or nothing
            const bool bracketed = sql[i] == QLatin1Char('[') || sql[i] == QLatin1Char('`') || sql[i] == QLatin1Char('"');
            ref.table = readName(sql, i);
            // The loop above also skips the parenthesis of a subquery, which therefore shows up as
            // a table named SELECT. A quoted [Select] is a real name and is kept.
            if (!bracketed && ref.table.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0)
                return {};  // a derived table: nothing to write to
            while (i < n && sql[i].isSpace())
                ++i;
            int j = i;
            QString word;
            if (j < n && isIdentStart(sql[j])) {
                while (j < n && isIdentChar(sql[j]))
                    ++j;
                word = sql.mid(i, j - i);
            }
            if (word.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0) {
                while (j < n && sql[j].isSpace())
                    ++j;
                ref.alias = readName(sql, j);
            } else if (!word.isEmpty() && !isNotAlias(word)) {
                ref.alias = word;
            } else if (word.isEmpty() && i < n && (sql[i] == QLatin1Char('[') || sql[i] == QLatin1Char('`'))) {
                ref.alias = readName(sql, i);
            }
            return ref;
        }
        ++i;
    }
    return ref;
}

QString namedToPositional(const QString& sql, QStringList* names)
{
    QString out;
    out.reserve(sql.size());
    int i = 0;
    const int n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        if (isQuoteOpen(c)) {
            const int e = skipQuoted(sql, i);
            out += QStringView(sql).mid(i, e - i);
            i = e;
            continue;
        }
        // The tests on the neighbours leave a double colon alone: in x::int the first colon is
        // followed by a colon and the second is preceded by one.
        if (c == QLatin1Char(':') && i + 1 < n && isIdentStart(sql[i + 1])
            && (i == 0 || (!isIdentChar(sql[i - 1]) && sql[i - 1] != QLatin1Char(':')))) {
            int j = i + 1;
            while (j < n && isIdentChar(sql[j]))
                ++j;
            // A repeated name is added again, so that the list has one entry for each ? written
            // here, in the same order: a = :x OR b = :x gives x twice.
            if (names)
                names->append(sql.mid(i + 1, j - i - 1));
            out += QLatin1Char('?');
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

namespace {

// A token of a write statement, enough to find its columns and placeholders.
struct WriteToken {
    enum Kind { Name, Placeholder, Punct, Other } kind = Other;
    QString text;  // a name unquoted; the character of a punctuation mark
};

QList<WriteToken> writeTokens(const QString& sql, int* placeholders)
{
    QList<WriteToken> out;
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int e = sql.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
        } else if (c == QLatin1Char('\'')) {
            // A string literal becomes a plain Other token, so a ? or :name inside it is not
            // counted. This branch must come before the isQuoteOpen() one, which would make it a
            // name.
            i = skipQuoted(sql, i);
            out.append(WriteToken{WriteToken::Other, {}});
        } else if (isQuoteOpen(c)) {
            const int e = skipQuoted(sql, i);
            out.append(WriteToken{WriteToken::Name, unquoteName(sql.mid(i, e - i))});
            i = e;
        } else if (c == QLatin1Char('?')) {
            ++*placeholders;
            out.append(WriteToken{WriteToken::Placeholder, {}});
            ++i;
        } else if (c == QLatin1Char(':') && i + 1 < n && isIdentStart(sql[i + 1])
                   && (i == 0 || (!isIdentChar(sql[i - 1]) && sql[i - 1] != QLatin1Char(':')))) {
            ++i;
            while (i < n && isIdentChar(sql[i]))
                ++i;
            ++*placeholders;
            out.append(WriteToken{WriteToken::Placeholder, {}});
        } else if (isIdentChar(c)) {
            const int start = i;
            while (i < n && isIdentChar(sql[i]))
                ++i;
            out.append(WriteToken{isIdentStart(c) ? WriteToken::Name : WriteToken::Other, sql.mid(start, i - start)});
        } else {
            out.append(WriteToken{WriteToken::Punct, QString(c)});
            ++i;
        }
    }
    return out;
}

}  // namespace

WriteTarget findWriteTarget(const QString& sql)
{
    // Returned whenever the statement is not understood; it carries the number of placeholders but
    // no table and no columns.
    WriteTarget none;
    const QList<WriteToken> t = writeTokens(sql, &none.placeholders);
    const int n = t.size();
    int p = 0;
    int placeholder = 0;  // placeholders passed so far
    const auto is = [&](int k, const char* word) {
        return k < n && t[k].kind == WriteToken::Name && t[k].text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    };
    const auto punct = [&](int k, char ch) { return k < n && t[k].kind == WriteToken::Punct && t[k].text[0] == QLatin1Char(ch); };
    // A possibly dotted name: its last part, empty when there is none.
    const auto name = [&]() {
        QString last;
        while (p < n && t[p].kind == WriteToken::Name) {
            last = t[p++].text;
            if (!punct(p, '.'))
                break;
            ++p;
        }
        return last;
    };
    // One value up to the top-level "," or ")" (or WHERE in an UPDATE): the
    // number of the placeholder it is made of alone, else -1.
    const auto value = [&](bool update) {
        // Placeholders inside an expression are counted but not reported: a + ? gives -1, yet the
        // next lone ? still gets the right number. The depth keeps the comma in COALESCE(?, 1)
        // from ending the value.
        const int start = p;
        int depth = 0;
        while (p < n) {
            if (depth == 0 && (punct(p, ',') || punct(p, ')') || (update && is(p, "WHERE"))))
                break;
            if (punct(p, '('))
                ++depth;
            else if (punct(p, ')'))
                --depth;
            else if (t[p].kind == WriteToken::Placeholder)
                ++placeholder;
            ++p;
        }
        // The counter was raised while passing this token, so the placeholder's own number,
        // counted from 0, is one less.
        return p == start + 1 && t[start].kind == WriteToken::Placeholder ? placeholder - 1 : -1;
    };

    WriteTarget w;
    w.placeholders = none.placeholders;
    if (is(p, "INSERT")) {
        ++p;
        // At most three words are passed over, which suffices for INSERT OR REPLACE INTO, where
        // INTO is token 3.
        while (p < n && p < 4 && !is(p, "INTO") && t[p].kind == WriteToken::Name)
            ++p;  // IGNORE, OR REPLACE
        if (!is(p, "INTO"))
            return none;
        ++p;
        w.table = name();
        // Without a column list the values cannot be matched to names, so such an INSERT is not
        // taken.
        if (w.table.isEmpty() || !punct(p, '('))
            return none;
        ++p;
        QStringList columns;
        while (true) {
            const QString c = name();
            if (c.isEmpty())
                return none;
            columns << c;
            if (punct(p, ')'))
                break;
            if (!punct(p, ','))
                return none;
            ++p;
        }
        ++p;
        if (!is(p, "VALUES") && !is(p, "VALUE"))
            return none;
        ++p;
        // One row or several.
        while (punct(p, '(')) {
            ++p;
            for (int k = 0;; ++k) {
                if (k >= columns.size())
                    return none;
                const int v = value(false);
                // k pairs the value with its column and starts again at 0 for each row. INSERT
                // INTO t (a, b) VALUES (?, 1), (?, ?) gives a with 0, a with 1 and b with 2; the
                // literal 1 adds nothing.
                if (v >= 0)
                    w.columns.append({columns[k], v});
                if (punct(p, ')')) {
                    if (k != columns.size() - 1)
                        return none;
                    break;
                }
                if (!punct(p, ','))
                    return none;
                ++p;
            }
            ++p;
            // What follows the last row is not examined; placeholders in it show only in the
            // total, w.placeholders.
            if (!punct(p, ','))
                break;
            ++p;
        }
        return w;
    }
    if (is(p, "UPDATE")) {
        ++p;
        // OR is passed together with the word after it, as in UPDATE OR IGNORE.
        while (is(p, "LOW_PRIORITY") || is(p, "IGNORE") || is(p, "OR"))
            p += is(p, "OR") ? 2 : 1;
        w.table = name();
        if (w.table.isEmpty())
            return none;
        if (!is(p, "SET") && p < n && t[p].kind == WriteToken::Name)
            ++p;  // an alias
        if (!is(p, "SET"))
            return none;  // a join or another form
        ++p;
        while (true) {
            const QString c = name();
            if (c.isEmpty() || !punct(p, '='))
                return none;
            ++p;
            // The value also ends at WHERE, so the conditions add no columns: UPDATE t SET a = ?,
            // b = b + ? WHERE id = ? gives only a with 0, while w.placeholders is 3.
            const int v = value(true);
            if (v >= 0)
                w.columns.append({c, v});
            if (!punct(p, ','))
                break;
            ++p;
        }
        return w;
    }
    return none;
}

}  // namespace vn::db::detail
