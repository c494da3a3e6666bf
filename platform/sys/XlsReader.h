#pragma once

#include "platform/sys/BiffScan.h"
#include "platform/sys/Spreadsheet.h"

#include <QHash>

namespace vn::sys {

// Reads Excel 97-2003 (.xls) workbooks through libfreexl; cached formula
// results and Boolean cells, which freexl leaves out or gives as numbers, come
// from a scan of the workbook's records.
class XlsReader : public SpreadsheetReader {
public:
    XlsReader();
    ~XlsReader() override;

    bool open(const QString& path) override;
    QStringList sheetNames() const override;
    std::optional<Sheet> sheet(int index) override;
    using SpreadsheetReader::sheet;

private:
    void close();

    const void* m_handle = nullptr;
    QStringList m_names;
    QHash<QString, std::vector<biff::ExtraCell>> m_extras;
};

}  // namespace vn::sys
