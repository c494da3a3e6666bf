/*
 * Turns numbers, dates and variants into Turkish-style text (dot for thousands, comma for
 * decimals) and reads typed amounts and dates back. A NumberFormat compiles its pattern once into
 * up to three sections, for positive, negative and zero values; format() picks one and render()
 * fills it with digits. Rounding is done on decimal digit strings, not on the double, so the text
 * follows the digits a user would see. formatValue() chooses the number or the date path by the
 * variant's type, and date patterns pass through qtDatePattern() before Qt gets them.
 */
#include "platform/ui/Formats.h"

#include "platform/sys/AmountText.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace vn::ui {

namespace {

// v >= 0 as up to 15 significant decimal digits: value = 0.<digits> * 10^intLen.
void toDecimal(double v, QString& digits, int& intLen)
{
    digits.clear();
    intLen = 0;
    // Zero leaves no digits and intLen 0; the code below relies on empty digits meaning zero.
    if (!(v > 0) || !std::isfinite(v))
        return;
    const QString e = QString::number(v, 'e', 14);  // "d.dddddddddddddde+XX"
    const int ePos = e.indexOf(QLatin1Char('e'));
    digits = e.left(ePos);
    digits.remove(QLatin1Char('.'));
    // The exponent counts from the first digit, intLen from the point, hence the +1: 1234.5 gives
    // digits 12345 and intLen 4, 0.05 gives digits 5 and intLen -1.
    intLen = e.mid(ePos + 1).toInt() + 1;
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
}

// Rounds half away from zero to `decimals` places.
void roundDecimal(QString& digits, int& intLen, int decimals)
{
    // The number of digits that survive, and so the index of the one that decides: 1234.5 at 0
    // decimals has keep 4, and the 5 found there rounds it up to 1235.
    const int keep = intLen + decimals;
    if (keep >= digits.size())
        return;
    // The value is below a tenth of the last kept place, so it rounds to zero: 0.05 at 0 decimals
    // has keep -1.
    if (keep < 0) {
        digits.clear();
        intLen = 0;
        return;
    }
    const bool up = digits.at(keep) >= QLatin1Char('5');
    digits.truncate(keep);
    if (up) {
        int i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits.at(i) == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
            } else {
                digits[i] = QChar(digits.at(i).unicode() + 1);
                break;
            }
        }
        // The carry ran off the front: 99.96 at 1 decimal goes from 999 to 000, then 1000 with
        // intLen 3, which is 100. With keep 0 the loop has nothing to do, and 0.05 at 1 decimal
        // becomes 0.1 here.
        if (i < 0) {
            digits.prepend(QLatin1Char('1'));
            ++intLen;
        }
    }
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    if (digits.isEmpty())
        intLen = 0;
}

// Text for a number without a pattern: up to 15 significant digits, a decimal comma and no
// grouping.
QString generalText(double v)
{
    if (!std::isfinite(v))
        return QString();
    QString s = QString::number(v, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

}  // namespace

NumberFormat::NumberFormat(const QString& pattern) : m_pattern(pattern)
{
    // An empty section list stands for "no pattern": format() then uses generalText() and
    // decimals() returns -1.
    if (pattern.isEmpty())
        return;
    // Split into sections at ';' outside quotes.
    QStringList parts;
    QString cur;
    QChar quote;
    for (const QChar c : pattern) {
        // Quotes stay in the section text because compile() needs them to tell literals from
        // placeholders.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            cur += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            cur += c;
        } else if (c == QLatin1Char(';')) {
            parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // An empty last section still counts: "0.00;" yields two, the second marked empty. Sections
    // after the third are dropped.
    parts << cur;
    for (int i = 0; i < parts.size() && i < 3; ++i)
        m_sections << compile(parts.at(i));
}

// Turns one section into tokens plus the counts render() works from: "#,##0.00" gives thousands,
// intZeros 1 and two decimals both as minimum and maximum; "0.0#" gives minimum 1 and maximum 2.
NumberFormat::Section NumberFormat::compile(const QString& text)
{
    Section s;
    s.empty = text.isEmpty();
    bool afterPoint = false;
    bool seenZero = false;
    QString lit;
    auto flush = [&] {
        if (!lit.isEmpty()) {
            s.tokens.push_back({Token::Literal, lit});
            lit.clear();
        }
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int end = text.indexOf(c, i + 1);
            // An unclosed quote takes the rest of the section as literal text.
            const int stop = end < 0 ? text.size() : end;
            lit += text.mid(i + 1, stop - i - 1);
            i = stop;
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            flush();
            const bool zero = c == QLatin1Char('0');
            s.tokens.push_back({zero ? Token::Zero : Token::Hash, QString()});
            s.hasDigits = true;
            if (afterPoint) {
                ++s.maxDecimals;
                if (zero)
                    s.minDecimals = s.maxDecimals;
            } else {
                if (zero)
                    seenZero = true;
                // From the first 0 on, # demands a digit too: "0#" shows 5 as 05.
                if (seenZero)
                    ++s.intZeros;
            }
        } else if (c == QLatin1Char('.') && !afterPoint) {
            flush();
            s.tokens.push_back({Token::Point, QString()});
            afterPoint = true;
            s.hasPoint = true;
        } else if (c == QLatin1Char(',') && !afterPoint && s.hasDigits) {
            // The comma leaves no token, so its place among the integer digits does not matter.
            // Before the first placeholder or after the point it is a literal.
            s.thousands = true;
        } else {
            lit += c;
        }
    }
    flush();
    return s;
}

QString NumberFormat::render(const Section& s, double absValue)
{
    // A section of literals alone ignores the value: "0.00;;-" shows zero as -.
    if (!s.hasDigits) {
        QString out;
        for (const Token& t : s.tokens)
            if (t.kind == Token::Literal)
                out += t.text;
        return out;
    }
    QString digits;
    int intLen = 0;
    toDecimal(absValue, digits, intLen);
    roundDecimal(digits, intLen, s.maxDecimals);

    QString intPart;
    if (intLen > 0) {
        intPart = digits.left(intLen);
        // toDecimal() trimmed the trailing zeros: 1200 arrives as 12 with intLen 4.
        while (intPart.size() < intLen)
            intPart += QLatin1Char('0');
    }
    while (intPart.size() < s.intZeros)
        intPart.prepend(QLatin1Char('0'));
    // Grouping follows the padding so that added zeros are grouped too. A dot goes in wherever the
    // digits left are a multiple of three: 1234567 becomes 1.234.567.
    if (s.thousands && intPart.size() > 3) {
        QString grouped;
        const int n = intPart.size();
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                grouped += QLatin1Char('.');
            grouped += intPart.at(i);
        }
        intPart = grouped;
    }
    QString frac;
    for (int i = 0; i < s.maxDecimals; ++i) {
        // A negative index is a zero between the point and the first digit: 0.05 has intLen -1, so
        // its two places read 0, then 5.
        const int idx = intLen + i;
        frac += (idx >= 0 && idx < digits.size()) ? digits.at(idx) : QLatin1Char('0');
    }
    // Optional places lose their zeros: under "0.##" 1.5 gives 1,5, and 2 leaves no fraction,
    // which also drops the comma.
    while (frac.size() > s.minDecimals && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);

    // Walk the tokens: literals before the first placeholder, the integer
    // digits at the first integer placeholder, literals inside the integer
    // part after it, then the fraction and trailing literals in place.
    QString out;
    bool intWritten = false;
    bool afterPoint = false;
    int fracIdx = 0;
    for (const Token& t : s.tokens) {
        switch (t.kind) {
        case Token::Literal:
            out += t.text;
            break;
        case Token::Zero:
        case Token::Hash:
            if (!afterPoint) {
                if (!intWritten) {
                    out += intPart;
                    intWritten = true;
                }
            } else if (fracIdx < frac.size()) {
                out += frac.at(fracIdx++);
            }
            break;
        case Token::Point:
            // ".00" has no integer placeholder, so the integer digits go out at the point: 12.5
            // gives 12,50.
            if (!intWritten) {
                out += intPart;
                intWritten = true;
            }
            afterPoint = true;
            if (!frac.isEmpty())
                out += QLatin1Char(',');
            break;
        }
    }
    return out;
}

QString NumberFormat::format(double value) const
{
    if (m_sections.isEmpty())
        return generalText(value);
    if (!std::isfinite(value))
        return QString();
    const Section& pos = m_sections.at(0);
    // The third section needs an exact zero; 0.001 takes the first even if it rounds to zero.
    if (value == 0.0 && m_sections.size() >= 3 && !m_sections.at(2).empty)
        return render(m_sections.at(2), 0.0);
    if (value < 0) {
        // The negative section gets the absolute value and carries its own sign: -5 under "0;(0)"
        // gives (5).
        if (m_sections.size() >= 2 && !m_sections.at(1).empty)
            return render(m_sections.at(1), -value);
        // One section: a minus sign unless the value rounds to zero.
        QString digits;
        // Rounds as render() will, to see whether anything is left: -0.001 under "0.00" prints
        // 0,00 without a minus.
        int intLen = 0;
        toDecimal(-value, digits, intLen);
        roundDecimal(digits, intLen, pos.maxDecimals);
        const QString text = render(pos, -value);
        return digits.isEmpty() ? text : QLatin1Char('-') + text;
    }
    return render(pos, value);
}

int NumberFormat::decimals() const
{
    return m_sections.isEmpty() ? -1 : m_sections.at(0).maxDecimals;
}

QString formatFloat(const QString& pattern, double value)
{
    return NumberFormat(pattern).format(value);
}

QString qtDatePattern(const QString& pattern)
{
    // A capital M marks a pattern already written for Qt, which is returned unchanged.
    if (pattern.contains(QLatin1Char('M')))
        return pattern;
    // Delphi: m/mm/mmm/mmmm is the month unless it follows an hour, where it
    // is the minute; n/nn is the minute; '/' is the date separator.
    QString out;
    // Stays set across the separator, so mm in "hh:mm" means minutes, while "dd/mm/yyyy hh:nn"
    // becomes dd.MM.yyyy HH:mm.
    bool afterHour = false;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        int run = 1;
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == c.toLower())
            ++run;
        const QChar lc = c.toLower();
        if (lc == QLatin1Char('m')) {
            out += QString(run, afterHour && run <= 2 ? QLatin1Char('m') : QLatin1Char('M'));
            afterHour = false;
        } else if (lc == QLatin1Char('n')) {
            out += QString(qMin(run, 2), QLatin1Char('m'));
        } else if (lc == QLatin1Char('h')) {
            out += QString(qMin(run, 2), QLatin1Char('H'));
            afterHour = true;
        } else if (lc == QLatin1Char('d') || lc == QLatin1Char('y')) {
            out += QString(run, lc);
            afterHour = false;
        } else if (lc == QLatin1Char('s')) {
            out += QString(qMin(run, 2), QLatin1Char('s'));
        } else if (c == QLatin1Char('/')) {
            out += QString(run, QLatin1Char('.'));
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int end = pattern.indexOf(c, i + 1);
            const int stop = end < 0 ? pattern.size() : end;
            // Qt patterns quote literals with single quotes, so double-quoted text is rewrapped.
            out += QLatin1Char('\'') + pattern.mid(i + 1, stop - i - 1) + QLatin1Char('\'');
            i = stop + 1;
            continue;
        } else {
            out += QString(run, c);
        }
        i += run;
    }
    return out;
}

QString formatDate(const QDate& date, const QString& pattern)
{
    if (!date.isValid())
        return QString();
    // A fixed locale keeps day and month names Turkish whatever the system language.
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr.toString(date, qtDatePattern(pattern));
}

QString formatDateTime(const QDateTime& dt, const QString& pattern)
{
    if (!dt.isValid())
        return QString();
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr.toString(dt, qtDatePattern(pattern));
}

QString formatValue(const QVariant& value, const NumberFormat& numberFormat, const QString& datePattern)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!datePattern.isEmpty())
            return formatDateTime(dt, datePattern);
        // Midnight is taken as a date without a time.
        return formatDateTime(dt, dt.time() == QTime(0, 0) ? QStringLiteral("dd.MM.yyyy")
                                                           : QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case QMetaType::QDate:
        return formatDate(value.toDate(), datePattern.isEmpty() ? QStringLiteral("dd.MM.yyyy") : datePattern);
    case QMetaType::QTime:
        return value.toTime().toString(datePattern.isEmpty() ? QStringLiteral("HH:mm:ss") : qtDatePattern(datePattern));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    case QMetaType::Double:
    case QMetaType::Float:
        return numberFormat.format(value.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        // Without a pattern the integer is printed directly, since generalText() would keep just
        // 15 digits.
        if (numberFormat.pattern().isEmpty())
            return value.toString();
        return numberFormat.format(value.toDouble());
    default:
        return value.toString();
    }
}

QString formatValue(const QVariant& value, const QString& displayFormat)
{
    // A format such as "Var;Yok" gives the texts for true and false.
    if (value.typeId() == QMetaType::Bool && displayFormat.contains(QLatin1Char(';'))) {
        const QStringList p = displayFormat.split(QLatin1Char(';'));
        return value.toBool() ? p.value(0) : p.value(1);
    }
    const bool isDate = value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate ||
                        value.typeId() == QMetaType::QTime;
    // The one display format serves as date or number pattern by type; the other side gets an
    // empty one and its defaults.
    return formatValue(value, NumberFormat(isDate ? QString() : displayFormat), isDate ? displayFormat : QString());
}

bool parseAmount(const QString& text, double* out)
{
    const vn::sys::AmountText a = vn::sys::parseAmountText(text);
    // The value is stored even when the result is false, so callers must check the return value
    // before using it.
    if (out)
        *out = a.value;
    return a.isNumber();
}

QDate parseDate(const QString& text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return QDate();
    // Day first, with a two- or four-digit year; a time after the date is accepted and dropped.
    static const QRegularExpression dmy(
        QStringLiteral("^(\\d{1,2})[./-](\\d{1,2})[./-](\\d{2}|\\d{4})(?:[ T]\\d{1,2}:\\d{2}(?::\\d{2})?)?$"));
    static const QRegularExpression ymd(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T]\\d{1,2}:\\d{2}(?::\\d{2}(?:\\.\\d+)?)?)?$"));
    static const QRegularExpression packed(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    int d = 0, m = 0, y = 0;
    QRegularExpressionMatch mt = ymd.match(s);
    if (mt.hasMatch()) {
        y = mt.captured(1).toInt();
        m = mt.captured(2).toInt();
        d = mt.captured(3).toInt();
    } else if ((mt = dmy.match(s)).hasMatch() || (mt = packed.match(s)).hasMatch()) {
        d = mt.captured(1).toInt();
        m = mt.captured(2).toInt();
        y = mt.captured(3).toInt();
        // Two-digit years fall in this century: 5.3.24 is 5 March 2024, and 99 means 2099.
        if (mt.captured(3).size() == 2)
            y += 2000;
    } else {
        return QDate();
    }
    return QDate(y, m, d);  // invalid when the day or month is out of range
}

QString turkishFold(const QString& s)
{
    QString out = s;
    for (QChar& c : out) {
        if (c == QLatin1Char('I'))
            c = QChar(0x0131);
        else if (c == QChar(0x0130))
            c = QLatin1Char('i');
    }
    return out.toLower();
}

}  // namespace vn::ui
