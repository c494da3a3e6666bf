#pragma once

// Number and date texts as the user sees and types them, in one place for
// grids, data-aware controls, footers and reports.
//
// Numbers use Delphi-style patterns ("###,###,##0.00", "#,##0.00 TL", "0.00",
// "Kayit Sayisi ###", "0.00;-0.00;''") and always the Turkish separators:
// "." between thousands, "," before decimals. Dates default to "dd.MM.yyyy".
//
//   label->setText(vn::ui::formatFloat("###,###,##0.00 TL", 1234.5)); // "1.234,50 TL"
//   double v; if (vn::ui::parseAmount(edit->text(), &v)) ...          // "1.234,50" -> 1234.5
//
// A pattern is compiled once into a NumberFormat; code that formats many
// values with the same pattern (a grid column) keeps the NumberFormat.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

namespace vn::ui {

// A compiled Delphi-style number pattern.
//   0  a digit, written even when it is a leading or trailing zero
//   #  a digit, written only when significant
//   .  the decimal point (written ",")
//   ,  anywhere in the integer part: group thousands (written ".")
//   ;  separates the positive;negative;zero sections
//   '…' or "…"  literal text; any other character is literal as well
// With one section a negative value gets a leading "-". An empty pattern
// gives the general form (up to 15 significant digits, "," as decimal).
// Rounding is half away from zero on the 15-digit decimal value, so 2.675
// with "0.00" gives "2,68" as people expect on paper.
class NumberFormat {
public:
    NumberFormat() = default;
    explicit NumberFormat(const QString& pattern);

    QString pattern() const { return m_pattern; }
    QString format(double value) const;
    int decimals() const;  // decimals of the positive section (-1 for the general form)

private:
    struct Token {
        enum Kind { Zero, Hash, Point, Literal } kind;
        QString text;  // Literal only
    };
    struct Section {
        QVector<Token> tokens;
        bool empty = true;      // no text at all
        bool hasDigits = false; // at least one placeholder
        bool thousands = false;
        int intZeros = 0;       // '0' placeholders from the first '0' to the point
        int minDecimals = 0;
        int maxDecimals = 0;
        bool hasPoint = false;
    };
    static Section compile(const QString& text);
    static QString render(const Section& s, double absValue);

    QString m_pattern;
    QVector<Section> m_sections;
};

// Formats with a pattern (compiled on every call; keep a NumberFormat for loops).
QString formatFloat(const QString& pattern, double value);

// Qt date pattern ("dd.MM.yyyy HH:mm") or Delphi date pattern ("dd.mm.yyyy
// hh:nn") to a Qt pattern. A pattern holding an upper-case "M" is taken as Qt.
QString qtDatePattern(const QString& pattern);
QString formatDate(const QDate& date, const QString& pattern = QStringLiteral("dd.MM.yyyy"));
QString formatDateTime(const QDateTime& dt, const QString& pattern = QStringLiteral("dd.MM.yyyy HH:mm"));

// A value in a display format: numbers through the number pattern, dates
// through the date pattern (default "dd.MM.yyyy", with the time when the
// value has one), Booleans as "Evet"/"Hayır" only when a format asks for
// text; null gives an empty text. Text is returned as is.
QString formatValue(const QVariant& value, const QString& displayFormat = QString());
// The same with a compiled number pattern (used by grid columns).
QString formatValue(const QVariant& value, const NumberFormat& numberFormat, const QString& datePattern);

// Reads an amount as a Turkish user types it (vn::sys::parseAmountText):
// "1.234,56", "1234,56", "-12,5", "1.234.567", "12.5", with an optional
// currency or percent sign and blanks. False (with *out 0) for an empty text
// and for one that is not a number ("1.2.3", "1e5").
bool parseAmount(const QString& text, double* out);

// Reads a date as typed: "dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy" (20yy),
// "ddMMyyyy", "dd/MM/yyyy", "dd-MM-yyyy", "yyyy-MM-dd" (with an optional
// time). Invalid QDate when the text is not a date.
QDate parseDate(const QString& text);

// Folds text for Turkish case-insensitive comparison ("I"->"ı", "İ"->"i", then lower case).
QString turkishFold(const QString& s);

}  // namespace vn::ui
