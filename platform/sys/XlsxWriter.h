#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace vn::sys {

// Writes an xlsx workbook through libxlsxwriter. The file appears complete
// on close() (written beside it and renamed), never half written.
class XlsxWriter {
public:
    explicit XlsxWriter(QString path);
    ~XlsxWriter();  // without close() nothing is written
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    // Starts a sheet; later writes go to it. Names that Excel refuses
    // (characters []:*?/\, more than 31 characters, empty, a duplicate) are
    // adjusted; sheetName() tells the name used.
    bool addSheet(const QString& name);
    QString sheetName() const { return m_sheetNames.value(m_sheetNames.size() - 1); }

    // Texts, numbers, Booleans, dates and date-times (dd.mm.yyyy[ hh:mm:ss]);
    // a null value writes nothing. Texts longer than a cell can hold (32767
    // characters) are cut. Row and column count from 0.
    bool write(int row, int column, const QVariant& value);
    bool writeRow(int row, const QVariantList& values);
    // Width of a column of the current sheet, in characters of the default font.
    bool setColumnWidth(int column, double width);

    bool close();
    const QString& errorString() const { return m_error; }

private:
    struct Impl;
    bool fail(const QString& error);

    QString m_path;
    QString m_tempPath;
    Impl* m_impl = nullptr;
    QStringList m_sheetNames;
    QString m_error;
};

}  // namespace vn::sys
