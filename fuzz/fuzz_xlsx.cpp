// Feeds arbitrary bytes to the spreadsheet readers' parsers: the xlsx reader
// (zip + XML) and the record scan of 97-2003 workbooks.
#include "platform/sys/BiffScan.h"
#include "platform/sys/XlsxReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The bytes are not copied, so this array is valid only as long as data is, which covers this
    // call.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));

    vn::sys::XlsxReader reader;
    vn::sys::SheetLimits limits;
    // A small zip can unpack to a huge size; these limits keep one input from using up the memory:
    // 8 MiB a part, 32 MiB in total.
    limits.maxPartBytes = 8 * 1024 * 1024;
    limits.maxTotalBytes = 32 * 1024 * 1024;
    limits.maxCells = 1000 * 1000;
    reader.setLimits(limits);
    if (reader.openData(bytes)) {
        const QStringList names = reader.sheetNames();
        for (int i = 0; i < names.size() && i < 8; ++i) {
            const auto sheet = reader.sheet(i);
            if (!sheet)
                continue;
            sheet->columnNames();
            for (const auto& row : sheet->rows) {
                for (const auto& cell : row)
                    cell.text();
            }
        }
    }

    // The workbook scan gets the same bytes whether or not the xlsx reader accepted them.
    const auto extras = vn::sys::biff::scanWorkbook(bytes);
    for (const auto& cells : extras) {
        for (const auto& e : cells)
            e.cell.text();
    }
    return 0;
}
