/*
 * Turns an amount typed in Turkish notation, comma for decimals and dots for thousands, into a
 * double. The text loses its blanks, then currency or percent marks, then one leading sign. What
 * remains is split into whole and fractional digits, which are joined again with a dot for the
 * conversion.
 */
#include "platform/sys/AmountText.h"

#include <QRegularExpression>

#include <cmath>

namespace vn::sys {

namespace {

// True for an empty string too, so callers accept ",5" or "5," and leave the case of no digits at
// all to a later check.
bool allDigits(const QString& s)
{
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// "1.234.567": the first group one to three digits, the others three.
bool grouped(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{3})+$"));
    return re.match(s).hasMatch();
}

}  // namespace

AmountText parseAmountText(const QString& text)
{
    AmountText notANumber;
    notANumber.kind = AmountText::NotANumber;
    QString s = text;
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    s.remove(blanks);
    if (s.isEmpty())
        return {};
    // Marks go before the sign is read, so "-5 TL" and "TL -5" both give -5, while "-TL5" fails
    // the digit check.
    for (const QString& sign : {QStringLiteral("TL"), QStringLiteral("tl"), QStringLiteral("₺"), QStringLiteral("%")}) {
        if (s.endsWith(sign))
            s.chop(sign.size());
        if (s.startsWith(sign))
            s.remove(0, sign.size());
    }
    bool negative = false;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negative = s.at(0) == QLatin1Char('-');
        s.remove(0, 1);
    }
    QString intPart;
    QString frac;
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    // With a comma present, dots may only group the whole part: "1.234,5" gives 1234.5, "12.34,5"
    // is rejected.
    if (comma >= 0) {
        intPart = s.left(comma);
        frac = s.mid(comma + 1);
        if (!allDigits(frac))
            return notANumber;
        if (grouped(intPart))
            intPart.remove(QLatin1Char('.'));
        else if (!allDigits(intPart))
            return notANumber;
    } else if (s.count(QLatin1Char('.')) == 1) {
        const qsizetype dot = s.indexOf(QLatin1Char('.'));
        intPart = s.left(dot);
        frac = s.mid(dot + 1);
        if (!allDigits(intPart) || !allDigits(frac))
            return notANumber;
        // Other lengths stay decimals: "12.5" is 12.5, and ".234" is 0.234 as no digits precede
        // the dot.
        if (frac.size() == 3 && !intPart.isEmpty()) {
            // "1.234" is one thousand two hundred thirty-four; "1234.567" is neither.
            if (intPart.size() > 3)
                return notANumber;
            intPart += frac;
            frac.clear();
        }
    } else if (s.contains(QLatin1Char('.'))) {
        if (!grouped(s))
            return notANumber;
        intPart = s;
        intPart.remove(QLatin1Char('.'));
    } else {
        if (!allDigits(s))
            return notANumber;
        intPart = s;
    }
    // Catches a lone "," or "-", or a bare "TL".
    if (intPart.isEmpty() && frac.isEmpty())
        return notANumber;
    bool ok = false;
    const double v = (intPart.isEmpty() ? QStringLiteral("0") : intPart)
                         .append(QLatin1Char('.'))
                         .append(frac.isEmpty() ? QStringLiteral("0") : frac)
                         .toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return notANumber;
    AmountText a;
    a.kind = AmountText::Number;
    // "-0" yields plain zero, not negative zero.
    a.value = negative && v != 0 ? -v : v;
    return a;
}

}  // namespace vn::sys
