#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace vn::sys {

enum class CellType { Empty, String, Number, DateTime, Boolean };

// One typed cell of a sheet. Formula cells hold their cached result.
struct Cell {
    CellType type = CellType::Empty;
    QVariant value;  // QString, double, QDateTime or bool

    static Cell string(const QString& s) { return {CellType::String, s}; }
    static Cell number(double d) { return {CellType::Number, d}; }
    static Cell dateTime(const QDateTime& dt) { return {CellType::DateTime, dt}; }
    static Cell boolean(bool b) { return {CellType::Boolean, b}; }

    bool isEmpty() const { return type == CellType::Empty; }

    // The cell as text, as the import windows read every cell: numbers with
    // the locale's decimal separator and no grouping (up to 15 significant
    // digits), dates "dd.MM.yyyy" (plus " HH:mm:ss" when there is a time;
    // time-only values "HH:mm:ss"), Booleans as the locale's words
    // (DOĞRU/YANLIŞ in Turkish, TRUE/FALSE otherwise).
    QString text(const QLocale& locale = QLocale()) const;
};

// The kind of cell a value makes in the writers (xlsx, ODT): numbers,
// dates, date-times and times, Booleans; a null value Empty; anything else
// text.
CellType cellTypeOf(const QVariant& value);

// Date-times of sheets carry no time zone: they are given in UTC so that no
// daylight-saving gap can move them; use date() and time().
QDateTime sheetDateTime(const QDate& date, const QTime& time = QTime(0, 0));

// Shared by the readers: whether a number format shows a date or time
// (built-in ids 14-22 and 45-47; custom codes with d, m, y, h or s outside
// quotes and brackets), and Excel's serial day numbers (1900 or 1904 based,
// with the 1900 system's phantom 29 February).
bool isDateFormatCode(const QString& code);
bool isBuiltInDateFormat(int id);
std::optional<QDateTime> serialToDateTime(double serial, bool date1904);

struct Sheet {
    QString name;
    // rows[0] is the sheet's first row; rows may be shorter than
    // columnCount(); empty rows between filled ones are kept, empty rows
    // after the last filled one are not.
    std::vector<std::vector<Cell>> rows;

    int rowCount() const { return int(rows.size()); }
    int columnCount() const;
    // An empty cell outside the filled area.
    const Cell& cell(int row, int column) const;
    // The first row's texts; a blank title becomes "F" + column number.
    QStringList columnNames() const;
};

// Limits against hostile files.
struct SheetLimits {
    qint64 maxPartBytes = 256LL * 1024 * 1024;   // one unpacked part of a workbook
    qint64 maxTotalBytes = 1024LL * 1024 * 1024;  // all parts read from one workbook
    qint64 maxCells = 50LL * 1000 * 1000;         // cells of one sheet, empty ones in rows included
    qint64 maxMemoryBytes = 256LL * 1024 * 1024;  // cells and texts held from one workbook
};

// Reads the sheets of a workbook. Bad, truncated or protected files give a
// clear error text (errorString), never a crash.
class SpreadsheetReader {
public:
    virtual ~SpreadsheetReader() = default;

    virtual bool open(const QString& path) = 0;
    virtual QStringList sheetNames() const = 0;
    virtual std::optional<Sheet> sheet(int index) = 0;
    std::optional<Sheet> sheet(const QString& name);

    const QString& errorString() const { return m_error; }
    void setLimits(const SheetLimits& limits) { m_limits = limits; }

    // A reader for the file's real format (xlsx or 97-2003 xls), whatever
    // its extension says; nullptr with *error when it is neither.
    static std::unique_ptr<SpreadsheetReader> forFile(const QString& path, QString* error = nullptr);

protected:
    bool setError(const QString& error)
    {
        m_error = error;
        return false;
    }
    // Memory the workbook's contents take, counted before it is taken: false
    // (with the error) past maxMemoryBytes. A row padded to its last column
    // costs as much as a full one.
    bool takeMemory(qint64 bytes);
    bool takeText(const QString& text);
    bool growRows(std::vector<std::vector<Cell>>& rows, size_t count);
    bool growRow(std::vector<Cell>& row, size_t count);

    QString m_error;
    SheetLimits m_limits;
    qint64 m_memory = 0;  // reset when a workbook is opened
};

}  // namespace vn::sys
