/*
 * Builds an xlsx workbook in a temporary file beside the target and renames it into place in
 * close(). The constructor makes the folder, the file, the workbook and three number formats
 * shared by the date cells; if a step fails, the reason stays in m_error and m_impl stays null,
 * which the later calls test first. Cells go to the sheet added last, and a sheet with a default
 * name is made on demand. Once close() has handed the workbook to the library, m_impl is gone and
 * further calls fail.
 */
#include "platform/sys/XlsxWriter.h"

#include "platform/sys/Spreadsheet.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vn::sys {

// The sheet and formats belong to the workbook, which frees them in workbook_close(); deleting
// Impl releases just this struct. A null sheet means that none was added yet.
struct XlsxWriter::Impl {
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* dateFormat = nullptr;
    lxw_format* dateTimeFormat = nullptr;
    lxw_format* timeFormat = nullptr;
};

namespace {

QString errorText(lxw_error e)
{
    return QString::fromUtf8(lxw_strerror(e));
}

// Returns false and leaves out untouched when the year is outside 1900 to 9999, so that the caller
// can fall back to text. An invalid time counts as midnight.
bool toLxw(const QDate& d, const QTime& t, lxw_datetime& out)
{
    if (!d.isValid() || d.year() < 1900 || d.year() > 9999)
        return false;
    out.year = d.year();
    out.month = d.month();
    out.day = d.day();
    out.hour = t.isValid() ? t.hour() : 0;
    out.min = t.isValid() ? t.minute() : 0;
    // Milliseconds become a fraction: 7 s and 250 ms give 7.25.
    out.sec = t.isValid() ? t.second() + t.msec() / 1000.0 : 0;
    return true;
}

}  // namespace

XlsxWriter::XlsxWriter(QString path)
    : m_path(std::move(path))
{
    const QFileInfo fi(m_path);
    if (!QDir().mkpath(fi.absolutePath())) {
        m_error = QStringLiteral("%1 klasörü oluşturulamadı.").arg(fi.absolutePath());
        return;
    }
    // The file lies in the target's folder so that the rename in close() stays within one file
    // system. The X's are replaced by random characters.
    QTemporaryFile tmp(fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".XXXXXX"));
    // Otherwise tmp would delete the file when the constructor returns, while m_tempPath still
    // names it.
    tmp.setAutoRemove(false);
    if (!tmp.open()) {
        m_error = QStringLiteral("%1 yazılamadı: %2").arg(m_path, tmp.errorString());
        return;
    }
    m_tempPath = tmp.fileName();
    tmp.close();
    lxw_workbook_options options{};
    // Zip64 allows archives and parts beyond 4 GB.
    options.use_zip64 = LXW_TRUE;
    m_impl = new Impl;
    m_impl->workbook = workbook_new_opt(QFile::encodeName(m_tempPath).constData(), &options);
    if (!m_impl->workbook) {
        m_error = QStringLiteral("%1 oluşturulamadı.").arg(m_path);
        delete m_impl;
        m_impl = nullptr;
        // Auto-removal is off, so the empty file has to be removed by hand.
        QFile::remove(m_tempPath);
        return;
    }
    m_impl->dateFormat = workbook_add_format(m_impl->workbook);
    format_set_num_format(m_impl->dateFormat, "dd.mm.yyyy");
    m_impl->dateTimeFormat = workbook_add_format(m_impl->workbook);
    format_set_num_format(m_impl->dateTimeFormat, "dd.mm.yyyy hh:mm:ss");
    m_impl->timeFormat = workbook_add_format(m_impl->workbook);
    format_set_num_format(m_impl->timeFormat, "hh:mm:ss");
}

XlsxWriter::~XlsxWriter()
{
    // m_impl is set only while workbook_close() has not run, so the workbook is not freed twice.
    if (m_impl) {
        // libxlsxwriter frees a workbook only by writing it: write the
        // temporary file and drop it.
        workbook_close(m_impl->workbook);
        delete m_impl;
        QFile::remove(m_tempPath);
    }
}

// Returns false so that callers can end with return fail(...).
bool XlsxWriter::fail(const QString& error)
{
    m_error = error;
    return false;
}

bool XlsxWriter::addSheet(const QString& wanted)
{
    if (!m_impl)
        return fail(m_error.isEmpty() ? QStringLiteral("Çalışma kitabı açık değil.") : m_error);
    QString name = wanted;
    for (QChar& c : name) {
        if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 32)
            c = u'_';
    }
    // Excel refuses a sheet name that begins or ends with an apostrophe.
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    while (name.endsWith(u'\''))
        name.chop(1);
    name = name.trimmed().left(31);
    // The first sheet without a usable name becomes "Sayfa1".
    if (name.isEmpty())
        name = QStringLiteral("Sayfa%1").arg(m_sheetNames.size() + 1);
    const QString base = name;
    // Excel ignores case when it compares sheet names, so "RAPOR" after "Rapor" becomes "RAPOR
    // (2)". The base is cut to make room: the four characters of " (2)" leave it at most 27 of the
    // 31.
    for (int n = 2; m_sheetNames.contains(name, Qt::CaseInsensitive); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        name = base.left(31 - suffix.size()) + suffix;
    }
    lxw_worksheet* ws = workbook_add_worksheet(m_impl->workbook, name.toUtf8().constData());
    if (!ws)
        return fail(QStringLiteral("Sayfa eklenemedi: %1").arg(name));
    m_impl->sheet = ws;
    m_sheetNames << name;
    return true;
}

bool XlsxWriter::write(int row, int column, const QVariant& value)
{
    if (!m_impl)
        return fail(m_error.isEmpty() ? QStringLiteral("Çalışma kitabı açık değil.") : m_error);
    if (!m_impl->sheet && !addSheet(QString()))
        return false;
    // Excel's sheet size. Tested before the casts, because lxw_col_t has 16 bits and a larger
    // column would wrap round.
    if (row < 0 || column < 0 || row >= 1048576 || column >= 16384)
        return fail(QStringLiteral("Hücre sayfanın dışında: satır %1, sütun %2").arg(row + 1).arg(column + 1));
    const lxw_row_t r = lxw_row_t(row);
    const lxw_col_t c = lxw_col_t(column);
    lxw_error e = LXW_NO_ERROR;
    switch (cellTypeOf(value)) {
    case CellType::Empty:
        return true;
    case CellType::Boolean:
        e = worksheet_write_boolean(m_impl->sheet, r, c, value.toBool(), nullptr);
        break;
    case CellType::Number: {
        const double d = value.toDouble();
        // A numeric cell cannot hold NaN or infinity.
        if (!std::isfinite(d))
            return fail(QStringLiteral("Sayı yazılamaz: satır %1, sütun %2").arg(row + 1).arg(column + 1));
        e = worksheet_write_number(m_impl->sheet, r, c, d, nullptr);
        break;
    }
    case CellType::DateTime: {
        if (value.typeId() == QMetaType::QTime) {
            const QTime t = value.toTime();
            // Excel keeps a time as a fraction of a day: 06:00 is 21600000 / 86400000 = 0.25.
            e = worksheet_write_number(m_impl->sheet, r, c, t.msecsSinceStartOfDay() / 86400000.0,
                                       m_impl->timeFormat);
            break;
        }
        const QDateTime dt = value.typeId() == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0))
                                                                : value.toDateTime();
        lxw_datetime lx{};
        // A date that Excel cannot hold as a number, such as one in 1850, is written as text by a
        // second call.
        if (!toLxw(dt.date(), dt.time(), lx))
            return write(row, column, dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
        // A date-time at exactly midnight is shown as a plain date; 14:30 gets the longer format.
        const bool hasTime = value.typeId() == QMetaType::QDateTime && dt.time() != QTime(0, 0);
        e = worksheet_write_datetime(m_impl->sheet, r, c, &lx,
                                     hasTime ? m_impl->dateTimeFormat : m_impl->dateFormat);
        break;
    }
    case CellType::String: {
        QString s = value.toString();
        if (s.isEmpty())
            return true;
        if (s.size() > 32767)
            s.truncate(32767);
        e = worksheet_write_string(m_impl->sheet, r, c, s.toUtf8().constData(), nullptr);
        break;
    }
    }
    if (e != LXW_NO_ERROR)
        return fail(QStringLiteral("Hücre yazılamadı (satır %1, sütun %2): %3").arg(row + 1).arg(column + 1).arg(errorText(e)));
    return true;
}

// Stops at the first cell that fails; the cells before it stay written.
bool XlsxWriter::writeRow(int row, const QVariantList& values)
{
    for (int c = 0; c < values.size(); ++c) {
        if (!write(row, c, values[c]))
            return false;
    }
    return true;
}

bool XlsxWriter::setColumnWidth(int column, double width)
{
    if (!m_impl)
        return fail(m_error.isEmpty() ? QStringLiteral("Çalışma kitabı açık değil.") : m_error);
    if (!m_impl->sheet && !addSheet(QString()))
        return false;
    if (column < 0 || column >= 16384)
        return fail(QStringLiteral("Sütun sayfanın dışında: %1").arg(column + 1));
    const lxw_col_t c = lxw_col_t(column);
    // Excel's columns are at most 255 characters wide, so 300 becomes 255.
    const lxw_error e = worksheet_set_column(m_impl->sheet, c, c, std::clamp(width, 0.0, 255.0), nullptr);
    if (e != LXW_NO_ERROR)
        return fail(QStringLiteral("Sütun genişliği verilemedi: %1").arg(errorText(e)));
    return true;
}

bool XlsxWriter::close()
{
    if (!m_impl)
        return fail(m_error.isEmpty() ? QStringLiteral("Çalışma kitabı açık değil.") : m_error);
    // Excel does not open a workbook without a sheet, so an empty one is added.
    if (!m_impl->sheet && !addSheet(QString()))
        return false;
    const lxw_error e = workbook_close(m_impl->workbook);
    // workbook_close() frees the workbook even when it reports an error. m_impl has to go on both
    // paths, or the destructor would close it again.
    delete m_impl;
    m_impl = nullptr;
    if (e != LXW_NO_ERROR) {
        QFile::remove(m_tempPath);
        return fail(QStringLiteral("%1 yazılamadı: %2").arg(m_path, errorText(e)));
    }
    // QTemporaryFile creates files for the owner alone. The wider rights are set before the
    // rename, so the target appears with them.
    QFile::setPermissions(m_tempPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // On POSIX systems this replaces an existing target in one step; if it fails, the old file
    // stays as it was.
    if (std::rename(QFile::encodeName(m_tempPath).constData(), QFile::encodeName(m_path).constData()) != 0) {
        QFile::remove(m_tempPath);
        return fail(QStringLiteral("%1 yazılamadı.").arg(m_path));
    }
    return true;
}

}  // namespace vn::sys
