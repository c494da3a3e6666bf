/*
 * Gives the workbook readers their common ground: recognising date formats, converting day
 * serials, rendering cells as text and charging memory before it is allocated. forFile picks a
 * reader from the file's first bytes and returns it unopened, so open() must follow before a sheet
 * is asked for. While a reader fills a Sheet it calls growRows, growRow and takeText, which charge
 * new memory through takeMemory and return false with the error set once the limit is passed. The
 * finished Sheet is then read through cell() and columnNames(), which accept rows of unequal
 * length.
 */
#include "platform/sys/Spreadsheet.h"

#include "platform/sys/XlsReader.h"
#include "platform/sys/XlsxReader.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vn::sys {

QDateTime sheetDateTime(const QDate& date, const QTime& time)
{
    return QDateTime(date, time, Qt::UTC);
}

// Looks for a date letter in the first section, jumping over literal text. 0 "days" gives false
// because the quoted part is skipped, [Red]0.00 gives false because the bracket is skipped whole,
// and [h]:mm gives true at the bracket. An unclosed quote or bracket ends the scan with false.
bool isDateFormatCode(const QString& code)
{
    if (code.startsWith(QLatin1String("General"), Qt::CaseInsensitive))
        return false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u';')
            break;  // the first section decides
        if (c == u'"') {
            const qsizetype end = code.indexOf(u'"', i + 1);
            if (end < 0)
                break;
            i = end;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;  // the next character is literal (or a fill/width mark)
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i + 1);
            if (end < 0)
                break;
            const QString inside = code.mid(i + 1, end - i - 1).toLower();
            // [h], [mm], [ss]: elapsed time; colours and locales are not.
            if (!inside.isEmpty() && inside.count(inside[0]) == inside.size()
                && (inside[0] == u'h' || inside[0] == u'm' || inside[0] == u's'))
                return true;
            i = end;
        } else {
            switch (c.toLower().unicode()) {
            case u'd':
            case u'm':
            case u'y':
            case u'h':
            case u's':
                return true;
            default:
                break;
            }
        }
    }
    return false;
}

bool isBuiltInDateFormat(int id)
{
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
}

std::optional<QDateTime> serialToDateTime(double serial, bool date1904)
{
    // The bound is one past 2958465, which is 31 December 9999 in the 1900 system. Refusing
    // negative and non-finite input here also keeps the rounding and the remainder below in range.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466)
        return std::nullopt;
    // Rounding to whole milliseconds before the split lets a fraction just short of a full day
    // carry into the next date. 45292.5 becomes day 45292 and 43200000 ms, that is 1 January 2024
    // 12:00.
    const qint64 ms = std::llround(serial * 86400000.0);
    const qint64 days = ms / 86400000;
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(ms % 86400000));
    // Excel counts serial 60 as 29 February 1900, a day that never existed, so the base moves by
    // one after it: 59 gives 28 February, while 60 and 61 both give 1 March 1900.
    QDate date;
    if (date1904)
        date = QDate(1904, 1, 1).addDays(days);
    else if (days == 0)
        date = QDate(1899, 12, 30);  // a time of day without a date
    else if (days <= 60)
        date = QDate(1899, 12, 31).addDays(days);  // before the year 1900's phantom 29 February
    else
        date = QDate(1899, 12, 30).addDays(days);
    return sheetDateTime(date, time);
}

// Goes by the stored type, not by what the value could be converted to: the text "12" stays a
// String.
CellType cellTypeOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return CellType::Empty;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return CellType::Boolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return CellType::Number;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return CellType::DateTime;
    default:
        return CellType::String;
    }
}

QString Cell::text(const QLocale& locale) const
{
    switch (type) {
    case CellType::Empty:
        return {};
    case CellType::String:
        return value.toString();
    case CellType::Number: {
        const double d = value.toDouble();
        // The checks must precede the cast, which is undefined for NaN, infinities and values
        // beyond qint64. Whole numbers below 1e15 print all their digits; 1e15 itself falls
        // through and prints as 1e+15.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        // Fifteen digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3, or 0,3 where the
        // locale has a decimal comma.
        QString s = QString::number(d, 'g', 15);
        s.replace(u'.', locale.decimalPoint());
        return s;
    }
    case CellType::DateTime: {
        const QDateTime dt = value.toDateTime();
        const bool hasTime = dt.time() != QTime(0, 0);
        // The date that serialToDateTime (1900 system) and the xls reader give to a bare time; all
        // three places must agree on it.
        if (dt.date() == QDate(1899, 12, 30))
            return dt.time().toString(QStringLiteral("HH:mm:ss"));
        return dt.toString(hasTime ? QStringLiteral("dd.MM.yyyy HH:mm:ss") : QStringLiteral("dd.MM.yyyy"));
    }
    case CellType::Boolean:
        if (locale.language() == QLocale::Turkish)
            return value.toBool() ? QStringLiteral("DOĞRU") : QStringLiteral("YANLIŞ");
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    return {};
}

int Sheet::columnCount() const
{
    size_t n = 0;
    for (const auto& r : rows)
        n = std::max(n, r.size());
    return int(n);
}

// The result refers into rows or to one shared empty cell, so it must not be kept after the sheet
// is destroyed or its rows change.
const Cell& Sheet::cell(int row, int column) const
{
    static const Cell empty;
    if (row < 0 || column < 0 || row >= int(rows.size()) || column >= int(rows[size_t(row)].size()))
        return empty;
    return rows[size_t(row)][size_t(column)];
}

// Covers the widest row, not just the header row, so data beyond the last title still gets a name:
// a lone title "A" over rows of three columns gives A, F2, F3.
QStringList Sheet::columnNames() const
{
    QStringList names;
    const int n = columnCount();
    for (int c = 0; c < n; ++c) {
        const QString t = cell(0, c).text().trimmed();
        names << (t.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : t);
    }
    return names;
}

// The total rises even when the answer is false and is not lowered here. After one refusal, later
// requests under the same limit fail too until the workbook is reopened, and a sheet read twice
// counts twice.
bool SpreadsheetReader::takeMemory(qint64 bytes)
{
    m_memory += bytes;
    if (m_memory <= m_limits.maxMemoryBytes)
        return true;
    return setError(QStringLiteral("Çalışma kitabı çok büyük: okumak için %1 MB'tan fazla bellek gerekiyor.")
                        .arg(m_limits.maxMemoryBytes / (1024 * 1024)));
}

bool SpreadsheetReader::takeText(const QString& text)
{
    // The string object, its block header and UTF-16 characters.
    return takeMemory(qint64(sizeof(QString)) + 32 + 2 * qint64(text.size()));
}

// Charges only for the row objects; their cells are charged by growRow. sizeof does not evaluate
// rows[0], so an empty vector is fine.
bool SpreadsheetReader::growRows(std::vector<std::vector<Cell>>& rows, size_t count)
{
    if (count <= rows.size())
        return true;
    if (!takeMemory(qint64(count - rows.size()) * qint64(sizeof(rows[0]))))
        return false;
    rows.resize(count);
    return true;
}

bool SpreadsheetReader::growRow(std::vector<Cell>& row, size_t count)
{
    if (count <= row.size())
        return true;
    // Memory is charged when capacity grows, not per cell: a full row of 10 asked for 11 pays for
    // 10 more cells, and growing within that capacity is then free.
    if (count > row.capacity()) {
        // What resize() allocates: at least twice the present size.
        const size_t grown = std::max(count, 2 * row.size());
        if (!takeMemory(qint64(grown - row.capacity()) * qint64(sizeof(Cell))))
            return false;
    }
    row.resize(count);
    return true;
}

std::optional<Sheet> SpreadsheetReader::sheet(const QString& name)
{
    const QStringList names = sheetNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return sheet(i);
    }
    setError(QStringLiteral("Sayfa bulunamadı: %1").arg(name));
    return std::nullopt;
}

std::unique_ptr<SpreadsheetReader> SpreadsheetReader::forFile(const QString& path, QString* error)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Dosya bulunamadı veya açılamadı: %1").arg(path);
        return nullptr;
    }
    const QByteArray head = f.read(8);
    // Every zip archive gets this reader; whether it holds a workbook only shows in open().
    if (head.startsWith("PK"))
        return std::make_unique<XlsxReader>();
    if (head.startsWith("\xD0\xCF\x11\xE0")) {
        // A 97-2003 workbook, or an encrypted xlsx (which the xlsx reader
        // recognises and reports).
        if (XlsxReader::isEncryptedPackage(path))
            return std::make_unique<XlsxReader>();
        return std::make_unique<XlsReader>();
    }
    if (error)
        *error = head.isEmpty() ? QStringLiteral("Dosya boş: %1").arg(path)
                                : QStringLiteral("Dosya bir Excel çalışma kitabı değil: %1").arg(path);
    return nullptr;
}

}  // namespace vn::sys
