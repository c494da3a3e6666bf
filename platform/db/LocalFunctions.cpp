// The Access (Jet) functions, Turkish collation and LIKE of the local engine.
#include "platform/db/AccessSql.h"

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

namespace vn::db {

namespace {

// ---------------------------------------------------------------- UTF-8

char32_t decodeUtf8(const unsigned char*& p, const unsigned char* end)
{
    // The caller must make sure p < end, because the lead byte is read unchecked. Each call
    // consumes at least one byte, so loops that run while p < end come to an end even on malformed
    // text.
    const unsigned c = *p++;
    if (c < 0x80)
        return c;
    int extra;
    char32_t cp;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        // A stray continuation byte or an impossible lead byte becomes U+FFFD, with just that one
        // byte consumed.
        return 0xFFFD;
    }
    while (extra-- > 0) {
        // On a cut or broken sequence the offending byte stays unread, so the next call starts
        // decoding at it and a valid character after the damage is kept.
        if (p >= end || (*p & 0xC0) != 0x80)
            return 0xFFFD;
        // Each continuation byte adds six bits. For ş (C5 9F) the lead leaves 5, then 5 << 6 =
        // 0x140, and OR-ing 0x1F gives 0x15F.
        cp = (cp << 6) | (*p++ & 0x3F);
    }
    return cp;
}

// The inverse of decodeUtf8: the lead byte marks the length and later bytes carry six bits each.
// 0x130 becomes C4 B0, since 0x130 >> 6 is 4 and the low six bits are 0x30.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Byte offset after n characters of UTF-8 text.
int utf8Advance(const unsigned char* s, int len, qint64 chars)
{
    // Steps over one lead byte and then its continuation bytes per character. The result is
    // clamped to len, so asking for more characters than exist gives the end of the text, and a
    // count of zero or less gives 0.
    int i = 0;
    while (i < len && chars > 0) {
        ++i;
        while (i < len && (s[i] & 0xC0) == 0x80)
            ++i;
        --chars;
    }
    return i;
}

// Counts the bytes that are not continuation bytes, that is one per character, without decoding.
// It must agree with utf8Advance about what a character is, since fnRight combines the two.
qint64 utf8Length(const unsigned char* s, int len)
{
    qint64 n = 0;
    for (int i = 0; i < len; ++i)
        n += (s[i] & 0xC0) != 0x80;
    return n;
}

// ------------------------------------------------------ Turkish case rules

constexpr char32_t kDotlessI = 0x131;  // ı
constexpr char32_t kDottedI = 0x130;   // İ

// Lower case the Turkish way: I -> ı, İ -> i.
char32_t trFold(char32_t c)
{
    if (c < 0x80) {
        if (c >= 'A' && c <= 'Z')
            return c == 'I' ? kDotlessI : c + 32;
        return c;
    }
    // Has to come before the general mapping, so that İ becomes a plain i and matches an i typed
    // in a search text.
    if (c == kDottedI)
        return 'i';
    return QChar::toLower(c);
}

// The counterpart of trFold: i goes to İ and ı to I, both caught before QChar::toUpper, which
// knows no Turkish rule for i.
char32_t trUpper(char32_t c)
{
    if (c < 0x80)
        return c == 'i' ? kDottedI : (c >= 'a' && c <= 'z' ? c - 32 : c);
    if (c == kDotlessI)
        return 'I';
    return QChar::toUpper(c);
}

// Sort weight of a folded character: Turkish alphabetical order
// (c ç d … g ğ h ı i … o ö p … s ş t u ü v), other text by code point.
uint32_t trWeightFolded(char32_t f)
{
    // Multiplying by 4 leaves gaps between neighbouring ASCII letters, where the Turkish ones fit
    // with + 2. For example c is 99 * 4 = 396, ç is 398 and d is 400.
    if (f < 0x80)
        return f * 4;
    switch (f) {
    case 0xE7:  // ç
        return 'c' * 4 + 2;
    case 0x11F:  // ğ
        return 'g' * 4 + 2;
    // Dotless ı takes 418, between h at 416 and i at 420.
    case kDotlessI:
        return 'h' * 4 + 2;
    case 0xF6:  // ö
        return 'o' * 4 + 2;
    case 0x15F:  // ş
        return 's' * 4 + 2;
    case 0xFC:  // ü
        return 'u' * 4 + 2;
    // The offset puts all other characters above the ASCII and Turkish weights, the highest of
    // which is 127 * 4 = 508, while keeping them in code point order among themselves.
    default:
        return 0x1000 + f;
    }
}

// A shortcut for trWeightFolded(trFold(c)) on ASCII input. The two must give equal weights, so a
// change to one needs the same change in the other; otherwise the order would depend on which path
// a character took.
uint32_t asciiWeight(unsigned c)
{
    if (c >= 'A' && c <= 'Z')
        return c == 'I' ? 'h' * 4 + 2 : (c + 32) * 4;
    return c * 4;
}

// The collation callback. It compares weight by weight and stops at the first difference, so case
// variants such as "IŞIK" and "ışık" compare equal. SQLite keeps indexes in collation order, so
// changing any weight means that existing indexes using this collation must be rebuilt.
int trCompare(void*, int n1, const void* v1, int n2, const void* v2)
{
    const auto* a = static_cast<const unsigned char*>(v1);
    const auto* b = static_cast<const unsigned char*>(v2);
    const unsigned char* ae = a + n1;
    const unsigned char* be = b + n2;
    while (a < ae && b < be) {
        uint32_t wa, wb;
        if (*a < 0x80)
            wa = asciiWeight(*a++);
        else
            wa = trWeightFolded(trFold(decodeUtf8(a, ae)));
        if (*b < 0x80)
            wb = asciiWeight(*b++);
        else
            wb = trWeightFolded(trFold(decodeUtf8(b, be)));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    // All shared characters were equal, so the text with characters left over sorts after its own
    // prefix.
    if (a < ae)
        return 1;
    if (b < be)
        return -1;
    return 0;
}

// ----------------------------------------------------------------- helpers

const unsigned char* textOf(sqlite3_value* v, int& len)
{
    // The text must be fetched before the byte count, because fetching can convert the value and
    // so change its length. The pointer belongs to SQLite and is meant for use within the current
    // call; results built from it are copied.
    const unsigned char* s = sqlite3_value_text(v);
    len = sqlite3_value_bytes(v);
    // SQL NULL gives a null pointer, replaced here by an empty string so that callers can do
    // pointer arithmetic and build strings without a test of their own.
    return s ? s : reinterpret_cast<const unsigned char*>("");
}

// Used by the functions that answer NULL as soon as one argument is NULL. They call it before
// reading any argument, so a NULL is not mistaken for empty text.
bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

void resultText(sqlite3_context* ctx, const std::string& s)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the string usually
    // dies when the calling function returns.
    sqlite3_result_text(ctx, s.data(), int(s.size()), SQLITE_TRANSIENT);
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// Fails the whole statement with a message such as "Taşma (CInt)". It does not leave the calling
// function, so the caller has to return right after it.
void resultError(sqlite3_context* ctx, const char* fn, const char* what)
{
    const std::string m = std::string(what) + " (" + fn + ")";
    sqlite3_result_error(ctx, m.c_str(), int(m.size()));
}

// A number as Jet writes it without a format: integers plainly, others with
// up to 15 significant digits, '.' as the decimal point whatever the locale.
std::string numberText(double v)
{
    char buf[64];
    // The limit keeps the cast to long long in range and integers within 15 digits. 1e15 itself
    // goes to the general branch and comes out as "1E+15". Negative zero becomes "0" here.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
        return std::string(buf, r.ptr);
    }
    // std::to_chars ignores the locale, and 15 digits hide binary noise: 0.1 + 0.2 reads "0.3".
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    std::string s(buf, r.ptr);
    for (char& c : s)
        if (c == 'e')
            c = 'E';
    return s;
}

// A number read from text: blanks ignored, '.' or ',' as the decimal mark
// (the one that comes last when both occur, the other grouping digits).
std::optional<double> parseNumberText(const unsigned char* s, int len)
{
    // Blanks are dropped wherever they stand, so "1 234" reads as 1234. The positions of the marks
    // refer to this stripped copy.
    std::string t;
    t.reserve(size_t(len));
    int dots = 0, commas = 0;
    int lastDot = -1, lastComma = -1;
    for (int i = 0; i < len; ++i) {
        const char c = char(s[i]);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        if (c == '.') {
            ++dots;
            lastDot = int(t.size());
        } else if (c == ',') {
            ++commas;
            lastComma = int(t.size());
        }
        t += c;
    }
    if (t.empty())
        return std::nullopt;
    // It stays 0 when one mark occurs several times and the other not at all. Then every mark is
    // dropped as grouping: "1.234.567" gives 1234567, while a single mark, as in "1.234", is a
    // decimal point.
    char decimal = 0;
    // "1.234,56" and "1,234.56" both end up as 1234.56, because the later mark wins.
    if (dots && commas)
        decimal = lastDot > lastComma ? '.' : ',';
    else if (dots == 1)
        decimal = '.';
    else if (commas == 1)
        decimal = ',';
    std::string n;
    n.reserve(t.size());
    for (char c : t) {
        // Rewrites the chosen mark to the '.' that std::from_chars expects. If that mark occurs
        // twice, as in "1,2.3.4", both are kept and the full-length test below rejects the text.
        if (c == decimal)
            n += '.';
        else if (c != '.' && c != ',')
            n += c;
    }
    // std::from_chars accepts a leading minus but no plus.
    size_t start = n[0] == '+' ? 1 : 0;
    double v = 0;
    auto r = std::from_chars(n.data() + start, n.data() + n.size(), v);
    // The whole text must be consumed, so "12 kg" is no number here; fnVal is the function that
    // accepts a numeric start.
    if (r.ec != std::errc() || r.ptr != n.data() + n.size())
        return std::nullopt;
    return v;
}

// The common reading of numeric arguments. NULL and blobs have no number, and text goes through
// parseNumberText, so "1,5" counts as 1.5. The callers decide whether an empty result means NULL,
// an error or the unchanged value.
std::optional<double> numberOf(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_TEXT: {
        int len;
        const unsigned char* s = textOf(v, len);
        return parseNumberText(s, len);
    }
    default:
        return std::nullopt;
    }
}

void resultNumber(sqlite3_context* ctx, double v)
{
    // Whole values go back as SQLite integers so that they show without ".0". The bound lies just
    // under 2^63 and keeps the cast defined; infinity fails it and stays a double.
    if (v == std::trunc(v) && std::fabs(v) < 9.2e18)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(v));
    else
        sqlite3_result_double(ctx, v);
}

// ------------------------------------------------------------------ dates

constexpr qint64 kJetEpochJd = 2415019;  // 1899-12-30, day 0 of Jet
// Both limits are inclusive. fromSerial and fnDateAdd test against them, which keeps the year at
// three or four digits for storedText.
const qint64 kMinJd = QDate(100, 1, 1).toJulianDay();
const qint64 kMaxJd = QDate(9999, 12, 31).toJulianDay();

// A point in time without a zone. secs is expected to stay within 0 to 86399; code that shifts it
// must carry whole days over into jd, as fromSerial and fnDateAdd do.
struct DateTime {
    qint64 jd = 0;  // Julian day
    int secs = 0;   // seconds into the day
};

// Reads at most maxDigits digits and leaves i on the first unread byte. It returns false when
// there was no digit. The digit limit, 4 at most in the calls here, also keeps value from
// overflowing.
bool readDigits(const unsigned char* s, int len, int& i, int maxDigits, int& value)
{
    int d = 0;
    value = 0;
    while (i < len && d < maxDigits && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + (s[i] - '0');
        ++i;
        ++d;
    }
    return d > 0;
}

// Stored text: "yyyy-MM-dd[ HH:mm[:ss[.zzz]]]" (also with T or /), or the
// Turkish "dd.MM.yyyy[ HH:mm[:ss]]".
bool parseDateText(const unsigned char* s, int len, DateTime& out)
{
    int i = 0;
    while (i < len && s[i] == ' ')
        ++i;
    int a, b, c;
    const int startA = i;
    // Text that ends right after the first digits is no date. A plain "2024" therefore fails here,
    // and dateOf goes on to read it as a serial number.
    if (!readDigits(s, len, i, 4, a) || i >= len)
        return false;
    // The number of leading digits picks the layout: four mean year first, one or two followed by
    // a dot mean day first.
    const int digitsA = i - startA;
    int y, m, d;
    if (digitsA == 4 && (s[i] == '-' || s[i] == '/')) {
        // The second separator must equal the first, so "2024-03/05" is refused.
        const unsigned char sep = s[i++];
        if (!readDigits(s, len, i, 2, b) || i >= len || s[i] != sep)
            return false;
        ++i;
        if (!readDigits(s, len, i, 2, c))
            return false;
        y = a;
        m = b;
        d = c;
    } else if (digitsA <= 2 && s[i] == '.') {
        ++i;
        if (!readDigits(s, len, i, 2, b) || i >= len || s[i] != '.')
            return false;
        ++i;
        const int startC = i;
        // The year needs exactly four digits, so "05.03.24" is refused instead of landing in the
        // first century. Decimal text such as "1.5" has already failed for lack of a second dot
        // and remains available as a number.
        if (!readDigits(s, len, i, 4, c) || i - startC != 4)
            return false;
        d = a;
        m = b;
        y = c;
    } else {
        return false;
    }
    // QDate checks the calendar itself, including leap years, so 31.02.2024 ends here.
    const QDate date(y, m, d);
    if (!date.isValid())
        return false;
    // A date without a time part means midnight.
    int h = 0, mi = 0, sec = 0;
    if (i < len && (s[i] == ' ' || s[i] == 'T')) {
        ++i;
        while (i < len && s[i] == ' ')
            ++i;
        // Nothing but blanks after the date is accepted. Once a time begins, hour and minute are
        // both required.
        if (i < len) {
            if (!readDigits(s, len, i, 2, h) || i >= len || s[i] != ':')
                return false;
            ++i;
            if (!readDigits(s, len, i, 2, mi))
                return false;
            if (i < len && s[i] == ':') {
                ++i;
                if (!readDigits(s, len, i, 2, sec))
                    return false;
                // Fractions of a second are read over and dropped, since DateTime holds whole
                // seconds.
                if (i < len && s[i] == '.') {
                    ++i;
                    while (i < len && s[i] >= '0' && s[i] <= '9')
                        ++i;
                }
            }
        }
    }
    while (i < len && s[i] == ' ')
        ++i;
    // Anything left over makes the whole text invalid. out is filled in after this test, so a
    // failed parse leaves it untouched.
    if (i != len || h > 23 || mi > 59 || sec > 59)
        return false;
    out.jd = date.toJulianDay();
    out.secs = h * 3600 + mi * 60 + sec;
    return true;
}

// Jet's serial date: whole days since 1899-12-30, the fraction the time of
// day (also for negative days).
bool fromSerial(double v, DateTime& out)
{
    // Outside 100-01-01 … 9999-12-31 Jet has no date.
    if (!std::isfinite(v) || v < -657435.0 || v > 2958466.0)
        return false;
    // Truncation goes toward zero and the fraction is taken without its sign. -1.25 is therefore
    // day -1 at 06:00, which is 1899-12-29 06:00, not 18:00 of the day before.
    double day = std::trunc(v);
    qint64 secs = std::llround(std::fabs(v - day) * 86400.0);
    // Rounding can reach a full day: 1.999999 gives 86399.91 seconds, rounded to 86400, and
    // becomes day 2 at midnight. For negative values the carry moves further from zero.
    if (secs >= 86400) {
        secs -= 86400;
        day += v < 0 ? -1 : 1;
    }
    out.jd = kJetEpochJd + static_cast<qint64>(day);
    out.secs = int(secs);
    // The first test above is a day wider on each side and mainly guards the cast. This one is
    // exact, also after a carry. out has been written by now, so it must be ignored when the
    // result is false.
    return out.jd >= kMinJd && out.jd <= kMaxJd;
}

bool dateOf(sqlite3_value* v, DateTime& out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return fromSerial(sqlite3_value_double(v), out);
    case SQLITE_TEXT: {
        int len;
        const unsigned char* s = textOf(v, len);
        // The date layouts are tried before numbers, because "12.05.2024" would otherwise read as
        // the number 12052024 with both dots taken as grouping.
        if (parseDateText(s, len, out))
            return true;
        const auto n = parseNumberText(s, len);
        return n && fromSerial(*n, out);
    }
    default:
        return false;
    }
}

// Writes the first layout that parseDateText accepts, so results can be fed back into the date
// functions. The fixed width with leading zeros makes plain text order the same as time order.
std::string storedText(const DateTime& dt)
{
    const QDate d = QDate::fromJulianDay(dt.jd);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), dt.secs / 3600,
                  (dt.secs / 60) % 60, dt.secs % 60);
    return buf;
}

DateTime nowLocal()
{
    // One reading of the clock serves both date and time. Two separate readings could fall on
    // either side of midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QTime t = now.time();
    return {now.date().toJulianDay(), t.hour() * 3600 + t.minute() * 60 + t.second()};
}

// Access weekday: 1 Sunday … 7 Saturday.
int weekdayOf(qint64 jd)
{
    // Julian day 0 was a Monday, so (jd + 1) % 7 is 0 on Sundays. Day 0 of Jet, 2415019, gives 6 +
    // 1 = 7, a Saturday.
    return int((jd + 1) % 7) + 1;
}

// Bad stands for an unknown code. Callers of unitOf turn it into an SQL error before their switch,
// so the Bad cases there do nothing.
enum class Unit { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second, Bad };

// Access interval codes, and the T-SQL names of the same parts.
Unit unitOf(sqlite3_value* v)
{
    int len;
    const unsigned char* s = textOf(v, len);
    char k[16];
    int n = 0;
    for (int i = 0; i < len; ++i) {
        if (s[i] == ' ')
            continue;
        // One byte is kept for the terminator. The longest known name has 9 letters, so 16 or more
        // non-blank characters cannot match anyway.
        if (n == int(sizeof k) - 1)
            return Unit::Bad;
        // Plain ASCII lowering is intended here: trFold would turn "MINUTE" into "mınute", which
        // is not in the table.
        k[n++] = char(s[i] >= 'A' && s[i] <= 'Z' ? s[i] + 32 : s[i]);
    }
    k[n] = 0;
    struct Name {
        const char* name;
        Unit unit;
    };
    // Matches are exact, and near spellings differ: "m" is the month but "n" the minute, "y" the
    // day of the year but "yy" the year, "w" the weekday but "ww" the week.
    static const Name names[] = {
        {"yyyy", Unit::Year},      {"yy", Unit::Year},       {"year", Unit::Year},      {"q", Unit::Quarter},
        {"qq", Unit::Quarter},     {"quarter", Unit::Quarter}, {"m", Unit::Month},      {"mm", Unit::Month},
        {"month", Unit::Month},    {"y", Unit::DayOfYear},   {"dy", Unit::DayOfYear},   {"dayofyear", Unit::DayOfYear},
        {"d", Unit::Day},          {"dd", Unit::Day},        {"day", Unit::Day},        {"w", Unit::Weekday},
        {"dw", Unit::Weekday},     {"weekday", Unit::Weekday}, {"ww", Unit::Week},      {"wk", Unit::Week},
        {"week", Unit::Week},      {"h", Unit::Hour},        {"hh", Unit::Hour},        {"hour", Unit::Hour},
        {"n", Unit::Minute},       {"mi", Unit::Minute},     {"minute", Unit::Minute},  {"s", Unit::Second},
        {"ss", Unit::Second},      {"second", Unit::Second},
    };
    for (const Name& nm : names)
        if (std::strcmp(nm.name, k) == 0)
            return nm.unit;
    return Unit::Bad;
}

// Rounds toward minus infinity where C++ division rounds toward zero: floorDiv(-30, 86400) is -1,
// not 0. Date arithmetic needs this to borrow a day for negative times.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

void fnNow(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, storedText(nowLocal()));
}

void fnDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    // Today at midnight, still written with "00:00:00", so it has the same shape as other stored
    // dates.
    DateTime dt = nowLocal();
    dt.secs = 0;
    resultText(ctx, storedText(dt));
}

// which is 0 for the year, 1 for the month and anything else for the day. A value that cannot be
// read as a date gives NULL, the same as a NULL argument.
void fnDatePartOf(sqlite3_context* ctx, sqlite3_value* v, int which)
{
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    DateTime dt;
    if (!dateOf(v, dt)) {
        sqlite3_result_null(ctx);
        return;
    }
    const QDate d = QDate::fromJulianDay(dt.jd);
    sqlite3_result_int(ctx, which == 0 ? d.year() : which == 1 ? d.month() : d.day());
}

void fnYear(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    fnDatePartOf(ctx, argv[0], 0);
}

void fnMonth(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    fnDatePartOf(ctx, argv[0], 1);
}

void fnDay(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    fnDatePartOf(ctx, argv[0], 2);
}

void fnDatePart(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const Unit u = unitOf(argv[0]);
    if (u == Unit::Bad) {
        resultError(ctx, "DatePart", "Geçersiz tarih aralığı kodu");
        return;
    }
    DateTime dt;
    // An unreadable date gives NULL here, whereas fnDateAdd and fnDateDiff raise a type error. An
    // unknown interval code is an error in all three.
    if (!dateOf(argv[1], dt)) {
        sqlite3_result_null(ctx);
        return;
    }
    const QDate d = QDate::fromJulianDay(dt.jd);
    int r = 0;
    switch (u) {
    case Unit::Year:
        r = d.year();
        break;
    case Unit::Quarter:
        r = (d.month() - 1) / 3 + 1;
        break;
    case Unit::Month:
        r = d.month();
        break;
    case Unit::DayOfYear:
        r = d.dayOfYear();
        break;
    case Unit::Day:
        r = d.day();
        break;
    case Unit::Weekday:
        r = weekdayOf(dt.jd);
        break;
    case Unit::Week: {
        // Weeks start on Sunday; week 1 holds 1 January.
        const qint64 jan1 = QDate(d.year(), 1, 1).toJulianDay();
        // weekdayOf(jan1) - 1 is the number of days of the first week that lie before 1 January.
        // In 2024 that day is a Monday, so 6 January gives (5 + 1) / 7 + 1 = 1 and Sunday the 7th
        // gives (6 + 1) / 7 + 1 = 2. formatDate repeats this formula for "ww".
        r = int((d.dayOfYear() - 1 + weekdayOf(jan1) - 1) / 7 + 1);
        break;
    }
    case Unit::Hour:
        r = dt.secs / 3600;
        break;
    case Unit::Minute:
        r = (dt.secs / 60) % 60;
        break;
    case Unit::Second:
        r = dt.secs % 60;
        break;
    case Unit::Bad:
        break;
    }
    sqlite3_result_int(ctx, r);
}

void fnDateAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const Unit u = unitOf(argv[0]);
    if (u == Unit::Bad) {
        resultError(ctx, "DateAdd", "Geçersiz tarih aralığı kodu");
        return;
    }
    const auto num = numberOf(argv[1]);
    DateTime dt;
    if (!num || !dateOf(argv[2], dt)) {
        resultError(ctx, "DateAdd", "Veri türü uyuşmazlığı");
        return;
    }
    // The fraction of the count is cut off, not rounded: 1.7 months add 1, and -1.7 take 1 away.
    const double nd = std::trunc(*num);
    // Bounds the count before the cast and the multiplications below. Even 1e9 hours, 3.6e12
    // seconds, fit in qint64.
    if (std::fabs(nd) > 1e9) {
        sqlite3_result_null(ctx);
        return;
    }
    const qint64 n = static_cast<qint64>(nd);
    switch (u) {
    case Unit::Year:
    case Unit::Quarter:
    case Unit::Month: {
        const qint64 months = u == Unit::Year ? n * 12 : u == Unit::Quarter ? n * 3 : n;
        // 120000 months are more than the whole supported range, so a larger step cannot end on a
        // valid date. The test must precede the narrowing to int.
        if (std::llabs(months) > 12 * 10000) {
            sqlite3_result_null(ctx);
            return;
        }
        // Qt keeps the day when it exists and takes the month's last day otherwise, as Jet does.
        dt.jd = QDate::fromJulianDay(dt.jd).addMonths(int(months)).toJulianDay();
        break;
    }
    // All three add calendar days; the weekday code does not skip weekends.
    case Unit::DayOfYear:
    case Unit::Day:
    case Unit::Weekday:
        dt.jd += n;
        break;
    case Unit::Week:
        dt.jd += 7 * n;
        break;
    case Unit::Hour:
    case Unit::Minute:
    case Unit::Second: {
        const qint64 mul = u == Unit::Hour ? 3600 : u == Unit::Minute ? 60 : 1;
        const qint64 total = dt.secs + n * mul;
        // total can be negative or exceed a day. One minute before 00:00:30 gives -30, so floorDiv
        // is -1: the date goes back a day and secs becomes -30 + 86400 = 86370, or 23:59:30.
        dt.jd += floorDiv(total, 86400);
        dt.secs = int(total - floorDiv(total, 86400) * 86400);
        break;
    }
    case Unit::Bad:
        break;
    }
    // The single place where the result is checked, for all units. Leaving the supported years
    // gives NULL, not an error.
    if (dt.jd < kMinJd || dt.jd > kMaxJd) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, storedText(dt));
}

void fnDateDiff(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const Unit u = unitOf(argv[0]);
    if (u == Unit::Bad) {
        resultError(ctx, "DateDiff", "Geçersiz tarih aralığı kodu");
        return;
    }
    DateTime a, b;
    // The result is the second date minus the first, so it is negative when the first is later.
    if (!dateOf(argv[1], a) || !dateOf(argv[2], b)) {
        resultError(ctx, "DateDiff", "Veri türü uyuşmazlığı");
        return;
    }
    const QDate da = QDate::fromJulianDay(a.jd), db = QDate::fromJulianDay(b.jd);
    qint64 r = 0;
    // Jet counts the boundaries crossed, not whole elapsed units.
    switch (u) {
    case Unit::Year:
        // 2023-12-31 to 2024-01-01 counts as 1 year, because just the year numbers are compared.
        r = db.year() - da.year();
        break;
    case Unit::Quarter:
        // Turns each date into a running quarter number, so that a change of year needs no special
        // case. The month case works the same way with 12.
        r = (db.year() * 4 + (db.month() - 1) / 3) - (da.year() * 4 + (da.month() - 1) / 3);
        break;
    case Unit::Month:
        r = (db.year() * 12 + db.month()) - (da.year() * 12 + da.month());
        break;
    case Unit::DayOfYear:
    case Unit::Day:
        r = b.jd - a.jd;
        break;
    case Unit::Weekday:
        // Whole steps of seven days, cut toward zero. Unlike the week case below, Saturday to the
        // next Sunday gives 0 here.
        r = (b.jd - a.jd) / 7;
        break;
    case Unit::Week:
        // jd + 1 is divisible by 7 on Sundays, so the quotient rises by one exactly when a Sunday
        // begins. Saturday to the next day gives 1.
        r = floorDiv(b.jd + 1, 7) - floorDiv(a.jd + 1, 7);  // Sundays passed
        break;
    case Unit::Hour:
        // Both sides are cut to full hours before subtracting, so 10:59 to 11:00 gives 1. Minutes
        // follow the same scheme.
        r = (b.jd * 24 + b.secs / 3600) - (a.jd * 24 + a.secs / 3600);
        break;
    case Unit::Minute:
        r = (b.jd * 1440 + b.secs / 60) - (a.jd * 1440 + a.secs / 60);
        break;
    case Unit::Second:
        r = (b.jd * 86400 + b.secs) - (a.jd * 86400 + a.secs);
        break;
    case Unit::Bad:
        break;
    }
    // A 64-bit result is needed, because seconds over a century already exceed 32 bits.
    sqlite3_result_int64(ctx, r);
}

// ------------------------------------------------------------------ Format

const char* const kMonths[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                               "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
// Indexed by month - 1, in step with kMonths. The literals are read back with QString::fromUtf8,
// so the source must stay UTF-8.
const char* const kMonthsShort[] = {"Oca", "Şub", "Mar", "Nis", "May", "Haz", "Tem", "Ağu", "Eyl", "Eki", "Kas", "Ara"};
// Starts with Sunday to fit the index weekdayOf(jd) - 1; kDaysShort shares that order.
const char* const kDays[] = {"Pazar", "Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi"};
const char* const kDaysShort[] = {"Paz", "Pzt", "Sal", "Çar", "Per", "Cum", "Cmt"};

bool formatIsNamed(QStringView f, const char* name)
{
    return f.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Named date formats, as on a Turkish system.
QString expandDateFormat(QStringView f)
{
    // Gives a pattern for formatDate to interpret. "General Date" has no entry, because its output
    // depends on the value and formatDate treats it beforehand; other text comes back unchanged as
    // a pattern of its own.
    if (formatIsNamed(f, "Short Date"))
        return QStringLiteral("dd/mm/yyyy");
    if (formatIsNamed(f, "Medium Date"))
        return QStringLiteral("dd mmm yy");
    if (formatIsNamed(f, "Long Date"))
        return QStringLiteral("d mmmm yyyy dddd");
    if (formatIsNamed(f, "Long Time"))
        return QStringLiteral("hh:nn:ss");
    if (formatIsNamed(f, "Medium Time") || formatIsNamed(f, "Short Time"))
        return QStringLiteral("hh:nn");
    return f.toString();
}

bool isNamedNumberFormat(QStringView f)
{
    for (const char* n : {"General Number", "Fixed", "Standard", "Percent"})
        if (formatIsNamed(f, n))
            return true;
    return false;
}

bool isNamedDateFormat(QStringView f)
{
    for (const char* n : {"General Date", "Short Date", "Medium Date", "Long Date", "Long Time", "Medium Time",
                          "Short Time"})
        if (formatIsNamed(f, n))
            return true;
    return false;
}

// Does a format (with no named meaning) describe a date rather than a number?
bool looksLikeDateFormat(QStringView f)
{
    bool date = false;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const char16_t c = f[i].toLower().unicode();
        if (c == u'"') {
            // Letters inside quotes are literal text and must not count as date parts. The loop
            // ends on the closing quote or at the end of an unclosed one.
            while (++i < f.size() && f[i] != u'"') {
            }
            continue;
        }
        if (c == u'\\') {
            ++i;
            continue;
        }
        // A digit place outside literals settles the matter at once, even when date letters came
        // before it.
        if (c == u'0' || c == u'#')
            return false;
        if (c == u'd' || c == u'm' || c == u'y' || c == u'h' || c == u'n' || c == u's' || c == u'q' || c == u'w')
            date = true;
    }
    return date;
}

// A format meant for dates: a named one, or one with date parts and no digit places.
bool isDateFormat(QStringView f)
{
    // The named number formats must be excluded first, because "Standard" and "Fixed" contain
    // letters that looksLikeDateFormat would take for date parts.
    return isNamedDateFormat(f) || (!isNamedNumberFormat(f) && looksLikeDateFormat(f));
}

QString twoDigits(int v)
{
    return QString::number(v).rightJustified(2, u'0');
}

QString generalDate(const DateTime& dt)
{
    const QDate d = QDate::fromJulianDay(dt.jd);
    const QTime t = QTime(0, 0).addSecs(dt.secs);
    // A serial between 0 and 1 is a bare time of day, so 0.5 shows as "12:00:00" without
    // 30.12.1899. At exactly midnight of day 0 the date is shown.
    if (dt.jd == kJetEpochJd && dt.secs != 0)
        return t.toString(QStringLiteral("HH:mm:ss"));
    QString s = d.toString(QStringLiteral("dd.MM.yyyy"));
    if (dt.secs != 0)
        s += u' ' + t.toString(QStringLiteral("HH:mm:ss"));
    return s;
}

QString formatDate(const DateTime& dt, QStringView fmtIn)
{
    if (formatIsNamed(fmtIn, "General Date"))
        return generalDate(dt);
    const QString fmt = expandDateFormat(fmtIn);
    const QDate d = QDate::fromJulianDay(dt.jd);
    const int h = dt.secs / 3600, mi = (dt.secs / 60) % 60, s = dt.secs % 60;
    // Must be known before the loop, because the hour normally stands before the AM/PM mark that
    // changes how it is written.
    const bool twelve = fmt.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive);
    QString out;
    bool afterHour = false;  // m right after h is a minute
    const qsizetype n = fmt.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = fmt[i];
        const char16_t lc = c.toLower().unicode();
        qsizetype run = 1;
        // Groups equal letters regardless of case; the length of the run selects the form, as in
        // d, dd, ddd and dddd.
        while (i + run < n && fmt[i + run].toLower() == c.toLower())
            ++run;
        if (c == u'"') {
            qsizetype j = i + 1;
            while (j < n && fmt[j] != u'"')
                out += fmt[j++];
            // With an unclosed quote j is n here, so i passes the end and the loop stops.
            i = j + 1;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < n)
                out += fmt[i + 1];
            i += 2;
            continue;
        }
        // Tested before the switch, where the M would otherwise be taken for a month. The case of
        // the first letter decides between "AM" and "am".
        if (fmt.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            const bool lower = c.isLower();
            QString ap = h < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            out += lower ? ap.toLower() : ap;
            i += 5;
            continue;
        }
        switch (lc) {
        case u'd':
            // Five d's and six or more reuse the named short and long date. Those expand to runs
            // of at most four, so the recursion goes one level deep.
            if (run == 1)
                out += QString::number(d.day());
            else if (run == 2)
                out += twoDigits(d.day());
            else if (run == 3)
                out += QString::fromUtf8(kDaysShort[weekdayOf(dt.jd) - 1]);
            else if (run == 4)
                out += QString::fromUtf8(kDays[weekdayOf(dt.jd) - 1]);
            else if (run == 5)
                out += formatDate(dt, u"Short Date");
            else
                out += formatDate(dt, u"Long Date");
            afterHour = false;
            break;
        case u'm': {
            // An m is a minute when an hour came before it or seconds come next: "hh:mm" and
            // "mm:ss" mean minutes, "dd/mm" a month. The minute does not depend on the separator
            // between them.
            bool minute = afterHour;
            if (!minute) {
                // "m" just before a seconds part is a minute too.
                qsizetype j = i + run;
                // Skips separators up to the next date letter. A quote also ends the search, so an
                // m before quoted text is not tied to seconds beyond it.
                while (j < n && !QStringView(u"dmyhnsqw\"").contains(fmt[j].toLower()))
                    ++j;
                // Runs of three or more are month names even in front of seconds, unless an hour
                // came before.
                minute = run <= 2 && j < n && fmt[j].toLower() == u's';
            }
            if (minute)
                out += run == 1 ? QString::number(mi) : twoDigits(mi);
            else if (run == 1)
                out += QString::number(d.month());
            else if (run == 2)
                out += twoDigits(d.month());
            else if (run == 3)
                out += QString::fromUtf8(kMonthsShort[d.month() - 1]);
            else
                out += QString::fromUtf8(kMonths[d.month() - 1]);
            afterHour = false;
            break;
        }
        case u'y':
            if (run == 1)
                out += QString::number(d.dayOfYear());
            else if (run <= 3)
                out += twoDigits(d.year() % 100);
            else
                out += QString::number(d.year()).rightJustified(4, u'0');
            afterHour = false;
            break;
        case u'q':
            out += QString::number((d.month() - 1) / 3 + 1);
            // Takes a single letter of the run, so "qq" prints the quarter twice.
            run = 1;
            break;
        case u'w':
            if (run == 1) {
                out += QString::number(weekdayOf(dt.jd));
            } else {
                const qint64 jan1 = QDate(d.year(), 1, 1).toJulianDay();
                out += QString::number((d.dayOfYear() - 1 + weekdayOf(jan1) - 1) / 7 + 1);
                run = 2;
            }
            break;
        case u'h': {
            int hh = h;
            if (twelve) {
                // On the 12-hour clock both 0 and 12 show as 12, and 13 shows as 1.
                hh = h % 12;
                if (hh == 0)
                    hh = 12;
            }
            out += run == 1 ? QString::number(hh) : twoDigits(hh);
            // Stays set across separators and quoted text until another day, month, year, minute
            // or second part clears it.
            afterHour = true;
            // At most two letters form one part; a third h starts a new one on the next pass.
            // Minutes and seconds do the same.
            run = std::min<qsizetype>(run, 2);
            break;
        }
        case u'n':
            out += run == 1 ? QString::number(mi) : twoDigits(mi);
            run = std::min<qsizetype>(run, 2);
            afterHour = false;
            break;
        case u's':
            out += run == 1 ? QString::number(s) : twoDigits(s);
            run = std::min<qsizetype>(run, 2);
            afterHour = false;
            break;
        case u'c':
            out += generalDate(dt);
            run = 1;
            break;
        case u'/':
            // The run length is kept, so "//" gives two dots. This also makes "dd/mm/yyyy" of the
            // short date come out as 05.03.2024.
            out += QString(run, u'.');  // the Turkish date separator
            break;
        default:
            // Copies unknown characters with the case they have in the pattern.
            out += fmt.mid(i, run);
            break;
        }
        i += run;
    }
    return out;
}

// x >= 0 in fixed notation with `places` decimals, rounded half up on its
// 15 significant digits as VBA does (12.345 gives 12.35, not 12.34).
std::string decimalFixed(double x, int places)
{
    std::string digits;
    int intDigits = 1;  // digits before the point
    if (x != 0) {
        char buf[64];
        // 14 decimals in scientific form are 15 significant digits. 12.345 is slightly less in
        // binary, but here it reads 1.23450000000000e+01, so the 5 is visible to the rounding
        // below.
        auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
        const std::string sci(buf, r.ptr);
        const auto e = sci.find('e');
        for (size_t k = 0; k < e; ++k)
            if (sci[k] != '.')
                digits += sci[k];
        // The exponent plus one is the number of digits before the point: 2 for 12.345, and -1 for
        // 0.05, meaning one zero directly after the point.
        intDigits = std::atoi(sci.c_str() + e + 1) + 1;
    } else {
        digits = "0";
    }
    const int keep = intDigits + places;  // significant digits that stay
    // The first significant digit lies more than one place beyond the last one kept, so the value
    // is under half a unit and rounds to zero: 0.001 with one place has keep = -2 + 1 = -1.
    if (keep < 0) {
        digits = "0";
        intDigits = 1;
    } else {
        // For 12.345 with two places keep is 4, and digits[4] is '5', so "1234" becomes "1235" and
        // the result "12.35". The digit must be looked at before resize cuts it off.
        const bool up = keep < int(digits.size()) && digits[size_t(keep)] >= '5';
        digits.resize(size_t(keep), '0');
        if (up) {
            int k = keep - 1;
            // Nines turn to zeros while the carry moves left. For 9.996 with two places "999"
            // becomes "000", a 1 is put in front and the point moves on, giving "10.00". With keep
            // at 0 there is no digit to raise, so 0.05 with one place becomes 0.1.
            while (k >= 0 && digits[size_t(k)] == '9')
                digits[size_t(k--)] = '0';
            if (k >= 0) {
                ++digits[size_t(k)];
            } else {
                digits.insert(digits.begin(), '1');
                ++intDigits;
            }
        }
    }
    std::string ip, fp;
    // A value below 1 needs its leading zeros restored: 0.05 has intDigits -1, so one zero goes
    // before the 5.
    if (intDigits <= 0) {
        ip = "0";
        fp = std::string(size_t(-intDigits), '0') + digits;
    } else {
        ip = digits.substr(0, size_t(std::min<int>(intDigits, int(digits.size()))));
        ip.resize(size_t(intDigits), '0');
        if (int(digits.size()) > intDigits)
            fp = digits.substr(size_t(intDigits));
    }
    fp.resize(size_t(places), '0');
    // Leading zeros go, but one digit remains. formatNumber relies on "0" as the integer part of
    // values below 1.
    const auto nz = ip.find_first_not_of('0');
    ip = nz == std::string::npos ? "0" : ip.substr(nz);
    return places > 0 ? ip + "." + fp : ip;
}

// Numbers with the Turkish separators (',' decimal, '.' thousands), from a
// pattern of 0 # . , % and literal text; sections positive;negative;zero.
QString formatNumber(double v, QStringView fmtIn)
{
    QString fmt;
    if (formatIsNamed(fmtIn, "General Number"))
        return QString::fromStdString(numberText(v)).replace(u'.', u',');
    if (formatIsNamed(fmtIn, "Fixed"))
        fmt = QStringLiteral("0.00");
    else if (formatIsNamed(fmtIn, "Standard"))
        fmt = QStringLiteral("#,##0.00");
    else if (formatIsNamed(fmtIn, "Percent"))
        fmt = QStringLiteral("0.00%");
    else
        fmt = fmtIn.toString();

    // Split into sections, respecting quoted text.
    QStringList sections;
    {
        // Quotes and backslashes stay in the section text, because the pattern reader below has to
        // see them again.
        QString cur;
        bool quoted = false;
        for (qsizetype i = 0; i < fmt.size(); ++i) {
            const QChar c = fmt[i];
            if (c == u'"')
                quoted = !quoted;
            // The backslash and its character are copied as a pair, so an escaped semicolon or
            // quote neither splits nor opens anything.
            if (c == u'\\' && i + 1 < fmt.size()) {
                cur += c;
                cur += fmt[++i];
                continue;
            }
            if (c == u';' && !quoted) {
                sections << cur;
                cur.clear();
                continue;
            }
            cur += c;
        }
        sections << cur;
    }
    // The last piece is appended even when empty, so there is at least one section.
    QString section = sections[0];
    bool sign = v < 0;
    // A section for negatives brings its own notation, so no minus is added: -5 with "0;(0)" gives
    // "(5)". If that section is empty or missing, the first one is used with a minus.
    if (v < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        section = sections[1];
        sign = false;
    } else if (v == 0 && sections.size() > 2 && !sections[2].isEmpty()) {
        section = sections[2];
    }
    double x = std::fabs(v);

    // Read the pattern.
    QString prefix, suffix;
    int intZeros = 0, intPlaces = 0, fracZeros = 0, fracPlaces = 0;
    bool grouping = false, point = false, percent = false, seenDigit = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        QString literal;
        if (c == u'"') {
            qsizetype j = i + 1;
            while (j < section.size() && section[j] != u'"')
                literal += section[j++];
            i = j;
        } else if (c == u'\\') {
            if (i + 1 < section.size())
                literal = section[++i];
        } else if (c == u'0' || c == u'#') {
            seenDigit = true;
            // Holds the position of the last 0 after the point, which is the least number of
            // decimals to show. "0.0#" has two places, of which one is required.
            if (point) {
                ++fracPlaces;
                if (c == u'0')
                    fracZeros = fracPlaces;
            } else {
                ++intPlaces;
                if (c == u'0')
                    ++intZeros;
            }
            continue;
        } else if (c == u'.' && !point) {
            // Counts as a digit so that in a pattern like ".00" the text after it goes to the
            // suffix.
            point = true;
            seenDigit = true;
            continue;
        } else if (c == u',' && seenDigit && !point) {
            // One comma among the integer places turns on grouping by threes, wherever it stands.
            // A comma before the first digit place or after the point is literal text.
            grouping = true;
            continue;
        } else {
            // The sign is also kept as literal text, so it shows up where the pattern has it. A
            // quoted or escaped % does not reach this branch and does not scale the value.
            if (c == u'%')
                percent = true;
            literal = c;
        }
        (seenDigit ? suffix : prefix) += literal;
    }
    if (!seenDigit)
        return prefix;  // a pattern of literal text only
    // Scaling must precede rounding: 0.125 with "0%" becomes 12.5 and then 13%.
    if (percent)
        x *= 100;

    // Values without a usable digit string, and those of 1e300 and more, are written plainly with
    // their own sign and without the pattern.
    if (!std::isfinite(x) || x >= 1e300)
        return QString::fromStdString(numberText(v));
    const std::string digits = decimalFixed(x, fracPlaces);
    std::string ip = digits, fp;
    if (const auto dot = digits.find('.'); dot != std::string::npos) {
        ip = digits.substr(0, dot);
        fp = digits.substr(dot + 1);
    }
    // Removes zeros that only # places asked for: 1.5 with "0.0#" arrives as "1.50" and becomes
    // "1,5".
    while (int(fp.size()) > fracZeros && !fp.empty() && fp.back() == '0')
        fp.pop_back();
    // Without a 0 before the point the lone zero disappears, so 0.5 with "#.00" gives ",50".
    if (ip == "0" && intZeros == 0)
        ip.clear();
    while (int(ip.size()) < intZeros)
        ip.insert(ip.begin(), '0');
    if (sign && digits.find_first_not_of("0.") == std::string::npos)
        sign = false;  // -0,00 reads as 0,00
    QString out = prefix;
    // The minus goes in front of the literal prefix, not between prefix and digits.
    if (sign)
        out.prepend(u'-');
    for (size_t k = 0; k < ip.size(); ++k) {
        // A dot is set when the number of digits still to come is a multiple of three: 1234567
        // gives 1.234.567. The test on k avoids a dot at the very start.
        if (grouping && k > 0 && (ip.size() - k) % 3 == 0)
            out += u'.';
        out += QChar(ip[k]);
    }
    // Depends on the pattern, not on the decimals left, so 5 with "0.##" gives "5,".
    if (point)
        out += u',';
    out += QString::fromLatin1(fp.data(), qsizetype(fp.size()));
    out += suffix;
    return out;
}

void fnFormat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QString fmt;
    // A NULL format is treated like a missing one.
    if (argc > 1 && sqlite3_value_type(argv[1]) != SQLITE_NULL) {
        int len;
        const unsigned char* f = textOf(argv[1], len);
        fmt = QString::fromUtf8(reinterpret_cast<const char*>(f), len);
    }
    DateTime dt;
    if (type == SQLITE_TEXT) {
        int len;
        const unsigned char* s = textOf(v, len);
        // Date text is recognised first and goes through formatDate whatever the format, even one
        // made of digit places.
        if (parseDateText(s, len, dt)) {
            resultText(ctx, fmt.isEmpty() ? generalDate(dt) : formatDate(dt, fmt));
            return;
        }
        const auto n = parseNumberText(s, len);
        if (!n || fmt.isEmpty()) {
            sqlite3_result_value(ctx, v);  // text that is not a number keeps its form
            return;
        }
        // The test order matters: fromSerial runs for date formats only, and a serial outside the
        // date range falls through to formatNumber.
        if (isDateFormat(fmt) && fromSerial(*n, dt)) {
            resultText(ctx, formatDate(dt, fmt));
            return;
        }
        resultText(ctx, formatNumber(*n, fmt));
        return;
    }
    const auto n = numberOf(v);
    if (!n) {
        sqlite3_result_value(ctx, v);
        return;
    }
    if (fmt.isEmpty()) {
        // Format without a pattern uses the decimal comma, unlike fnCStr and fnConcat, which keep
        // the point.
        resultText(ctx, QString::fromStdString(numberText(*n)).replace(u'.', u','));
        return;
    }
    if (isDateFormat(fmt) && fromSerial(*n, dt)) {
        resultText(ctx, formatDate(dt, fmt));
        return;
    }
    resultText(ctx, formatNumber(*n, fmt));
}

// ------------------------------------------------------- text and numbers

void fnNz(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Values pass through with their type unchanged, and so does the replacement, which may itself
    // be NULL.
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1)
        sqlite3_result_value(ctx, argv[1]);
    else
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);  // what Nz gives in a query
}

// 1/0 rather than Jet's -1/0, so that "IsNull(x)=True" holds once True is 1.
void fnIsNull(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? 1 : 0);
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (type == SQLITE_BLOB) {
        sqlite3_result_int(ctx, sqlite3_value_bytes(argv[0]));
        return;
    }
    // Measures the text that fnCStr would give: 2.0 counts as "2", one character, where SQLite's
    // own conversion has three.
    if (type == SQLITE_FLOAT) {
        sqlite3_result_int64(ctx, qint64(numberText(sqlite3_value_double(argv[0])).size()));
        return;
    }
    int len;
    const unsigned char* s = textOf(argv[0], len);
    sqlite3_result_int64(ctx, utf8Length(s, len));
}

// Reads a character count or position. On failure it has already set the SQL error, so the caller
// must return without setting another result. The bounds are tested before the cast, and a
// fraction is cut off.
bool lengthArg(sqlite3_context* ctx, sqlite3_value* v, const char* fn, qint64& out)
{
    const auto n = numberOf(v);
    if (!n) {
        resultError(ctx, fn, "Veri türü uyuşmazlığı");
        return false;
    }
    if (*n < 0 || *n > 2e9) {
        resultError(ctx, fn, "Geçersiz yordam çağrısı");
        return false;
    }
    out = static_cast<qint64>(*n);
    return true;
}

// from and to are byte offsets, not character counts. They must come from utf8Advance or be the
// ends of the text, or a character could be split.
void resultSlice(sqlite3_context* ctx, const unsigned char* s, int from, int to)
{
    sqlite3_result_text(ctx, reinterpret_cast<const char*>(s) + from, to - from, SQLITE_TRANSIENT);
}

void fnLeft(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    qint64 n;
    if (!lengthArg(ctx, argv[1], "Left", n))
        return;
    int len;
    const unsigned char* s = textOf(argv[0], len);
    resultSlice(ctx, s, 0, utf8Advance(s, len, n));
}

void fnRight(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    qint64 n;
    if (!lengthArg(ctx, argv[1], "Right", n))
        return;
    int len;
    const unsigned char* s = textOf(argv[0], len);
    const qint64 total = utf8Length(s, len);
    // Turns the count from the right into characters to skip from the left: "abcde" with 2 skips
    // 3. The max makes a count beyond the length return the whole text.
    resultSlice(ctx, s, utf8Advance(s, len, std::max<qint64>(0, total - n)), len);
}

void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // -1 means up to the end. lengthArg refuses negative numbers, so a passed count cannot be
    // confused with it.
    qint64 start, count = -1;
    if (!lengthArg(ctx, argv[1], "Mid", start))
        return;
    // Positions start at 1. lengthArg lets 0 through, because it is a valid length, so it has to
    // be refused here.
    if (start < 1) {
        resultError(ctx, "Mid", "Geçersiz yordam çağrısı");
        return;
    }
    if (argc > 2 && !lengthArg(ctx, argv[2], "Mid", count))
        return;
    int len;
    const unsigned char* s = textOf(argv[0], len);
    const int from = utf8Advance(s, len, start - 1);
    // The count is measured from the start offset. For "şeker", 2, 3 the start is byte 2, since ş
    // takes two, and three more bytes give "eke". A start past the end leaves from at len and
    // yields empty text.
    const int to = count < 0 ? len : from + utf8Advance(s + from, len - from, count);
    resultSlice(ctx, s, from, to);
}

void caseMap(sqlite3_context* ctx, sqlite3_value* v, bool upper)
{
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    int len;
    const unsigned char* s = textOf(v, len);
    const unsigned char* end = s + len;
    std::string out;
    // The slack covers a few letters that grow, such as i to the two-byte İ; more of them just
    // make the string reallocate.
    out.reserve(size_t(len) + 8);
    while (s < end) {
        // The ASCII branch has to give the same letters as trUpper and trFold, which serve the
        // rest. Malformed bytes come out as U+FFFD.
        if (*s < 0x80) {
            const unsigned c = *s++;
            if (upper) {
                if (c == 'i')
                    out += "\xC4\xB0";  // İ
                else
                    out += char(c >= 'a' && c <= 'z' ? c - 32 : c);
            } else {
                if (c == 'I')
                    out += "\xC4\xB1";  // ı
                else
                    out += char(c >= 'A' && c <= 'Z' ? c + 32 : c);
            }
            continue;
        }
        const char32_t cp = decodeUtf8(s, end);
        appendUtf8(out, upper ? trUpper(cp) : trFold(cp));
    }
    resultText(ctx, out);
}

void fnUpper(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    caseMap(ctx, argv[0], true);
}

void fnLower(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    caseMap(ctx, argv[0], false);
}

// Val: the number at the start of a text; blanks anywhere are skipped and
// reading stops at the first character that cannot continue it.
void fnVal(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        sqlite3_result_value(ctx, v);
        return;
    }
    int len;
    const unsigned char* s = textOf(v, len);
    std::string n;
    // integral stays true while neither point nor exponent was taken; it decides at the end
    // between an integer and a real result.
    bool digits = false, point = false, exp = false, integral = true;
    for (int i = 0; i < len; ++i) {
        const char c = char(s[i]);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        if (c >= '0' && c <= '9') {
            n += c;
            digits = true;
        } else if ((c == '-' || c == '+') && n.empty()) {
            n += c;
        } else if ((c == '-' || c == '+') && !n.empty() && (n.back() == 'e')) {
            // A sign is accepted again directly after the exponent mark, and nowhere else past the
            // start.
            n += c;
        } else if (c == '.' && !point && !exp) {
            n += c;
            point = true;
            integral = false;
        } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && digits && !exp) {
            // D exponents are stored as 'e', the form that std::from_chars understands.
            n += 'e';
            exp = true;
            integral = false;
        } else {
            // A comma also ends the number, so "12,5" gives 12 here while fnCDbl reads 12.5.
            break;
        }
    }
    // Drop an exponent or sign that no digit followed.
    while (!n.empty() && (n.back() == 'e' || n.back() == '+' || n.back() == '-'))
        n.pop_back();
    // Text without any digit, such as "abc" or a lone "-", is 0 and not an error.
    if (!digits) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    double value = 0;
    const size_t start = !n.empty() && n[0] == '+' ? 1 : 0;
    std::from_chars(n.data() + start, n.data() + n.size(), value);
    if (integral)
        resultNumber(ctx, value);
    else
        sqlite3_result_double(ctx, value);
}

// Str: a leading blank for numbers that are not negative; '.' as the decimal
// point and no zero before it.
void fnStr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto n = numberOf(argv[0]);
    if (!n) {
        resultError(ctx, "Str", "Veri türü uyuşmazlığı");
        return;
    }
    std::string t = numberText(*n);
    // 0.5 becomes ".5" and then " .5", while -0.5 becomes "-.5". The two prefixes need separate
    // tests because the zero sits at a different index.
    if (t.rfind("0.", 0) == 0)
        t.erase(0, 1);
    else if (t.rfind("-0.", 0) == 0)
        t.erase(1, 1);
    if (*n >= 0)
        t.insert(t.begin(), ' ');
    resultText(ctx, t);
}

void fnCStr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    case SQLITE_FLOAT:
        // Goes through numberText because SQLite's own conversion would write 2.0 as "2.0".
        resultText(ctx, numberText(sqlite3_value_double(argv[0])));
        return;
    default: {
        int len;
        const unsigned char* s = textOf(argv[0], len);
        sqlite3_result_text(ctx, reinterpret_cast<const char*>(s), len, SQLITE_TRANSIENT);
    }
    }
}

void fnCDbl(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto n = numberOf(argv[0]);
    if (!n) {
        resultError(ctx, "CDbl", "Veri türü uyuşmazlığı");
        return;
    }
    sqlite3_result_double(ctx, *n);
}

// CInt rounds halves to the even neighbour, as VBA does.
void fnCInt(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto n = numberOf(argv[0]);
    if (!n) {
        resultError(ctx, "CInt", "Veri türü uyuşmazlığı");
        return;
    }
    // For an exact half, rounding half the value and doubling it lands on an even number: 2.5
    // gives 2 * round(1.25) = 2, 3.5 gives 2 * round(1.75) = 4, and -2.5 gives -2.
    const double r = *n - std::floor(*n) == 0.5 ? 2.0 * std::round(*n / 2.0) : std::round(*n);
    // Written as a negated range so that NaN fails too. It has to stand before the cast to int.
    if (!(r >= -32768 && r <= 32767)) {
        resultError(ctx, "CInt", "Taşma");
        return;
    }
    sqlite3_result_int(ctx, int(r));
}

void fnInt(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Integers are returned as they are, because a detour through double would lose digits beyond
    // 2^53.
    if (type == SQLITE_INTEGER) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const auto n = numberOf(argv[0]);
    if (!n) {
        resultError(ctx, "Int", "Veri türü uyuşmazlığı");
        return;
    }
    // Rounds down, not toward zero: -1.5 gives -2.
    resultNumber(ctx, std::floor(*n));
}

// a & b & c: NULL reads as empty text; NULL only when every part is NULL.
void fnConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    std::string out;
    // Tells empty text from NULL: one empty string among NULLs makes the result an empty string.
    bool any = false;
    for (int i = 0; i < argc; ++i) {
        switch (sqlite3_value_type(argv[i])) {
        case SQLITE_NULL:
            break;
        case SQLITE_FLOAT:
            out += numberText(sqlite3_value_double(argv[i]));
            any = true;
            break;
        default: {
            int len;
            const unsigned char* s = textOf(argv[i], len);
            out.append(reinterpret_cast<const char*>(s), size_t(len));
            any = true;
        }
        }
    }
    if (!any)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, out);
}

// --------------------------------------------------------------------- LIKE

struct PatternItem {
    // Already folded by trFold, and meaningful for kind 0 alone.
    char32_t c;
    quint8 kind;  // 0 literal, 1 one character (_), 2 any run (%)
};

// SQLite calls this for the LIKE operator with the pattern first: "x LIKE y" arrives as like(y,
// x). Pattern and text are both folded with trFold, so matching ignores case by the Turkish rules.
void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    int plen, slen;
    const unsigned char* p = textOf(argv[0], plen);
    // A new limit of -1 reads the current one without changing it.
    const int limit = sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1);
    if (plen > limit) {
        sqlite3_result_error(ctx, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    char32_t esc = 0;
    bool hasEsc = false;
    if (argc == 3) {
        int elen;
        const unsigned char* e = textOf(argv[2], elen);
        const unsigned char* ee = e + elen;
        // The comma expression decodes one character and then checks that nothing is left, so a
        // multi-byte escape character is accepted.
        if (elen == 0 || (esc = decodeUtf8(e, ee), e != ee)) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        hasEsc = true;
    }
    QVarLengthArray<PatternItem, 128> pat;
    const unsigned char* pe = p + plen;
    while (p < pe) {
        const char32_t c = decodeUtf8(p, pe);
        // The character after the escape becomes a literal, even % or _. An escape at the very end
        // has nothing to protect and is handled like any other character. It is compared unfolded,
        // so its case matters.
        if (hasEsc && c == esc && p < pe)
            pat.append({trFold(decodeUtf8(p, pe)), 0});
        else if (c == '%')
            pat.append({0, 2});
        else if (c == '_')
            pat.append({0, 1});
        else
            pat.append({trFold(c), 0});
    }
    const unsigned char* s = textOf(argv[1], slen);
    const unsigned char* se = s + slen;
    QVarLengthArray<char32_t, 256> str;
    while (s < se)
        str.append(trFold(*s < 0x80 ? char32_t(*s++) : decodeUtf8(s, se)));

    // Greedy match that backtracks only to the last %: O(n·m) at worst.
    qsizetype i = 0, k = 0, starK = -1, starI = 0;
    const qsizetype n = str.size(), m = pat.size();
    while (i < n) {
        // Literals and _ each take one character and advance both sides.
        if (k < m && (pat[k].kind == 1 || (pat[k].kind == 0 && pat[k].c == str[i]))) {
            ++i;
            ++k;
        } else if (k < m && pat[k].kind == 2) {
            // Notes where the % stands and first lets it cover nothing. A later % overwrites the
            // earlier one, which is enough, because a shorter match for the earlier part cannot
            // hurt the rest.
            starK = k++;
            starI = i;
        } else if (starK >= 0) {
            // After a mismatch the last % swallows one more character and the rest is tried again.
            // With "%ab" on "aab" the second a fails against b, starI becomes 1, and "ab" then
            // matches to the end.
            k = starK + 1;
            i = ++starI;
        } else {
            sqlite3_result_int(ctx, 0);
            return;
        }
    }
    // The text is used up; what remains of the pattern may only be % items, which also match
    // nothing.
    while (k < m && pat[k].kind == 2)
        ++k;
    sqlite3_result_int(ctx, k == m ? 1 : 0);
}

using SqlFn = void (*)(sqlite3_context*, int, sqlite3_value**);

// One row per name and argument count; -1 accepts any number of arguments. deterministic lets
// SQLite reuse a result for equal arguments, so it must be false for functions that read the
// clock.
struct FunctionDef {
    const char* name;
    int args;
    bool deterministic;
    SqlFn fn;
};

// upper, lower and like replace SQLite's own versions on the connection, which is how the LIKE
// operator gets Turkish matching. DATE is registered without arguments only, so a call such as
// date('now') still reaches the built-in one.
const FunctionDef kFunctions[] = {
    {"NOW", 0, false, fnNow},
    {"GETDATE", 0, false, fnNow},
    {"DATE", 0, false, fnDate},
    {"DateAdd", 3, true, fnDateAdd},
    {"DATEPART", 2, true, fnDatePart},
    {"DateDiff", 3, true, fnDateDiff},
    {"Year", 1, true, fnYear},
    {"Month", 1, true, fnMonth},
    {"Day", 1, true, fnDay},
    {"Format", 1, true, fnFormat},
    {"Format", 2, true, fnFormat},
    {"Nz", 1, true, fnNz},
    {"Nz", 2, true, fnNz},
    {"vn_isnull", 1, true, fnIsNull},
    {"vn_left", 2, true, fnLeft},
    {"vn_right", 2, true, fnRight},
    {"Mid", 2, true, fnMid},
    {"Mid", 3, true, fnMid},
    {"Len", 1, true, fnLen},
    {"UCase", 1, true, fnUpper},
    {"LCase", 1, true, fnLower},
    {"upper", 1, true, fnUpper},
    {"lower", 1, true, fnLower},
    {"Val", 1, true, fnVal},
    {"Str", 1, true, fnStr},
    {"CDbl", 1, true, fnCDbl},
    {"CInt", 1, true, fnCInt},
    {"CStr", 1, true, fnCStr},
    {"Int", 1, true, fnInt},
    {"vn_concat", -1, true, fnConcat},
    {"like", 2, true, fnLike},
    {"like", 3, true, fnLike},
};

}  // namespace

// Functions and collations belong to one connection, so this must run for each one before its
// first query that uses them. It stops at the first failure, returns false and leaves what was
// registered so far in place. error may be null and is written on failure only.
bool registerLocalFunctions(sqlite3* handle, QString* error)
{
    if (!handle) {
        if (error)
            *error = QStringLiteral("Yerel veritabanı bağlantısı yok.");
        return false;
    }
    for (const FunctionDef& f : kFunctions) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        const int rc = sqlite3_create_function_v2(handle, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            if (error)
                *error = QStringLiteral("SQL işlevi tanımlanamadı: %1 (%2)")
                             .arg(QLatin1String(f.name), QString::fromUtf8(sqlite3_errstr(rc)));
            return false;
        }
    }
    // trCompare keeps no state, so neither a context pointer nor a destructor is passed.
    const int rc = sqlite3_create_collation_v2(handle, kTurkishCollation, SQLITE_UTF8, nullptr, trCompare, nullptr);
    if (rc != SQLITE_OK) {
        if (error)
            *error = QStringLiteral("Türkçe sıralama tanımlanamadı: %1").arg(QString::fromUtf8(sqlite3_errstr(rc)));
        return false;
    }
    return true;
}

}  // namespace vn::db
