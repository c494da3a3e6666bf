#pragma once

#include "platform/sys/Spreadsheet.h"

#include <QByteArray>
#include <QHash>

#include <vector>

namespace vn::sys {

// Reads xlsx workbooks: zip + XML, shared and inline strings, numbers, dates
// (from the cell style's number format), Booleans, cached formula results.
class XlsxReader : public SpreadsheetReader {
public:
    XlsxReader();
    ~XlsxReader() override;

    bool open(const QString& path) override;
    // The workbook's bytes (for tests and fuzzing).
    bool openData(const QByteArray& data);
    QStringList sheetNames() const override;
    std::optional<Sheet> sheet(int index) override;
    using SpreadsheetReader::sheet;

    // An OLE file holding an encrypted (password-protected) xlsx package.
    static bool isEncryptedPackage(const QString& path);

private:
    struct SheetRef {
        QString name;
        QString part;  // path inside the zip
    };
    bool load();
    bool readPart(const QString& name, QByteArray& out, bool required);
    bool parseWorkbook(const QByteArray& xml, QList<QPair<QString, QString>>& sheets);
    bool parseRelationships(const QByteArray& xml, const QString& baseDir, QHash<QString, QString>& targets,
                            QHash<QString, QString>* byType);
    bool parseSharedStrings(const QByteArray& xml);
    bool parseStyles(const QByteArray& xml);
    bool parseSheet(const QByteArray& xml, Sheet& sheet);
    void close();

    struct Zip;
    std::unique_ptr<Zip> m_zip;
    QByteArray m_data;  // keeps the bytes alive for an in-memory archive
    qint64 m_bytesRead = 0;
    std::vector<SheetRef> m_sheets;
    QStringList m_strings;
    std::vector<bool> m_dateStyles;  // by cellXfs index
    bool m_date1904 = false;
};

}  // namespace vn::sys
