/*
 * Reads a workbook in two passes over the same file: freexl supplies the sheet names and most
 * cells, and biff::scanWorkbook supplies extra cells that are laid over them. open() checks the
 * file and its password, opens the freexl handle, collects the names and runs the scan; sheet()
 * then selects a worksheet on that handle, copies its cells and adds the extras filed under the
 * sheet's name. The handle, names, extras and memory count belong to one workbook and are reset
 * together by close(), which runs at the start of each open() and on destruction.
 */
#include "platform/sys/XlsReader.h"

#include <QFile>
#include <QFileInfo>

#include <freexl.h>

namespace vn::sys {

namespace {

// Codes not listed, among them the FREEXL_CRAFTED_FILE that open() and sheet() pass in themselves,
// get the general text, which keeps the number for diagnosis.
QString freexlError(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("Dosya bulunamadı.");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("Dosya okunurken bellek yetmedi.");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
        return QStringLiteral("Dosya bir Excel 97-2003 (xls) çalışma kitabı değil.");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("Dosyada Excel çalışma kitabı bulunamadı.");
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER:
        return QStringLiteral("Dosyanın karakter kümesi okunamıyor.");
    default:
        return QStringLiteral("Dosya bozuk veya eksik (hata %1).").arg(code);
    }
}

// Converts freexl's date text according to the cell type: "2024-03-05" becomes that day at
// midnight, and "08:30:00" becomes 30 December 1899 08:30, the date Cell::text takes as the mark
// of a bare time. A null or unparsable text gives an invalid QDateTime, and sheet() then leaves
// the cell empty.
QDateTime parseFreexlDate(const char* text, unsigned char type)
{
    const QString t = QString::fromLatin1(text ? text : "");
    if (type == FREEXL_CELL_DATE) {
        const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? sheetDateTime(d) : QDateTime();
    }
    if (type == FREEXL_CELL_TIME) {
        const QTime tm = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
        return tm.isValid() ? sheetDateTime(QDate(1899, 12, 30), tm) : QDateTime();
    }
    const QDateTime dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return dt.isValid() ? sheetDateTime(dt.date(), dt.time()) : QDateTime();
}

}  // namespace

XlsReader::XlsReader() = default;

XlsReader::~XlsReader()
{
    close();
}

// Can be called in any state, also before a first open() or twice in a row. It leaves m_error
// alone, so sheet() can repeat why the last open() failed.
void XlsReader::close()
{
    if (m_handle)
        freexl_close(m_handle);
    m_handle = nullptr;
    m_names.clear();
    m_extras.clear();
    m_memory = 0;
}

bool XlsReader::open(const QString& path)
{
    close();
    m_error.clear();
    const QFileInfo fi(path);
    if (!fi.isFile())
        return setError(QStringLiteral("Dosya bulunamadı: %1").arg(path));
    if (fi.size() == 0)
        return setError(QStringLiteral("Dosya boş: %1").arg(path));
    // The record scan at the end loads the whole file into memory, so its size is limited before
    // anything is read.
    if (fi.size() > m_limits.maxTotalBytes)
        return setError(QStringLiteral("Dosya çok büyük: %1").arg(path));
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return setError(QStringLiteral("Dosya açılamadı: %1 (%2)").arg(path, f.errorString()));
        if (!f.peek(4).startsWith("\xD0\xCF\x11\xE0"))
            return setError(QStringLiteral("Dosya bir Excel 97-2003 (xls) çalışma kitabı değil."));
    }
    // Password check first: freexl reads only the headers for it.
    const void* info = nullptr;
    int rc = freexl_open_info(QFile::encodeName(path).constData(), &info);
    if (rc == FREEXL_OK) {
        unsigned int password = 0;
        freexl_get_info(info, FREEXL_BIFF_PASSWORD, &password);
        freexl_close(info);
        if (password == FREEXL_BIFF_OBFUSCATED)
            return setError(QStringLiteral("Çalışma kitabı parola korumalı; parolasız kaydedip tekrar deneyin."));
    } else {
        if (info)
            freexl_close(info);
        return setError(freexlError(rc));
    }
    rc = freexl_open(QFile::encodeName(path).constData(), &m_handle);
    if (rc != FREEXL_OK) {
        // A failed open may still leave a handle to release. It is cleared afterwards so that
        // close() does not free it a second time.
        if (m_handle)
            freexl_close(m_handle);
        m_handle = nullptr;
        return setError(freexlError(rc));
    }
    unsigned int count = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
        close();
        return setError(freexlError(FREEXL_CRAFTED_FILE));
    }
    // freexl takes the sheet index as an unsigned short, hence the cap. A null name is stored as
    // an empty string, not skipped, because positions in m_names double as freexl's sheet indexes.
    for (unsigned int i = 0; i < count && i < 65535; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(m_handle, (unsigned short)i, &name) != FREEXL_OK) {
            close();
            return setError(freexlError(FREEXL_CRAFTED_FILE));
        }
        m_names << QString::fromUtf8(name ? name : "");
    }
    if (m_names.isEmpty()) {
        close();
        return setError(QStringLiteral("Çalışma kitabında sayfa yok."));
    }
    // The scan only adds to what freexl gives: if the file cannot be opened again, m_extras stays
    // empty and open() still succeeds.
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        m_extras = biff::scanWorkbook(f.readAll());
    return true;
}

QStringList XlsReader::sheetNames() const
{
    return m_names;
}

std::optional<Sheet> XlsReader::sheet(int index)
{
    if (!m_handle) {
        setError(m_error.isEmpty() ? QStringLiteral("Çalışma kitabı açık değil.") : m_error);
        return std::nullopt;
    }
    if (index < 0 || index >= m_names.size()) {
        setError(QStringLiteral("Sayfa bulunamadı: %1").arg(index + 1));
        return std::nullopt;
    }
    // The selection is state of the handle, and the dimension and cell calls below refer to it, so
    // it has to be made anew for each sheet read.
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(m_handle, (unsigned short)index) != FREEXL_OK
        || freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK) {
        setError(freexlError(FREEXL_CRAFTED_FILE));
        return std::nullopt;
    }
    // Multiplied in 64 bits so that a large declared area cannot wrap around and pass the limit.
    // It is checked before rows are allocated or the loops start.
    if (qint64(rows) * columns > m_limits.maxCells) {
        setError(QStringLiteral("Sayfa çok büyük (%1 hücreden fazla).").arg(m_limits.maxCells));
        return std::nullopt;
    }
    Sheet s;
    s.name = m_names[index];
    if (!growRows(s.rows, rows))
        return std::nullopt;
    for (unsigned int r = 0; r < rows; ++r) {
        auto& out = s.rows[r];
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v;
            // A cell freexl cannot deliver stays empty; it does not fail the whole sheet.
            if (freexl_get_cell_value(m_handle, r, c, &v) != FREEXL_OK)
                continue;
            Cell cell;
            switch (v.type) {
            case FREEXL_CELL_INT:
                cell = Cell::number(v.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                cell = Cell::number(v.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                cell = Cell::string(QString::fromUtf8(v.value.text_value ? v.value.text_value : ""));
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: {
                const QDateTime dt = parseFreexlDate(v.value.text_value, v.type);
                if (dt.isValid())
                    cell = Cell::dateTime(dt);
                break;
            }
            default:
                break;
            }
            // Empty cells are not stored, so a row ends at its last value: values in columns 0 and
            // 3 give a row of four cells, two of them empty padding.
            if (cell.isEmpty())
                continue;
            if ((cell.type == CellType::String && !takeText(cell.value.toString())) || !growRow(out, size_t(c) + 1))
                return std::nullopt;
            out[c] = std::move(cell);
        }
    }
    // Counts the cells really held, padding included, because the extras may lie outside the area
    // freexl declared and checked above.
    qint64 cells = 0;
    for (const auto& r : s.rows)
        cells += qint64(r.size());
    for (const biff::ExtraCell& e : m_extras.value(s.name)) {
        if (!growRows(s.rows, size_t(e.row) + 1))
            return std::nullopt;
        auto& out = s.rows[size_t(e.row)];
        if (size_t(e.column) >= out.size()) {
            // Only the added width counts: an extra in column 5 of a row holding 3 cells adds 5 +
            // 1 - 3 = 3.
            cells += qint64(e.column) + 1 - qint64(out.size());
            if (cells > m_limits.maxCells) {
                setError(QStringLiteral("Sayfa çok büyük (%1 hücreden fazla).").arg(m_limits.maxCells));
                return std::nullopt;
            }
            if (!growRow(out, size_t(e.column) + 1))
                return std::nullopt;
        }
        // Replaces whatever freexl gave for this place, so the extras must come after the main
        // loop.
        out[size_t(e.column)] = e.cell;
    }
    // The declared dimensions can reach past the last value, which leaves rows without cells at
    // the end.
    while (!s.rows.empty() && s.rows.back().empty())
        s.rows.pop_back();
    return s;
}

}  // namespace vn::sys
