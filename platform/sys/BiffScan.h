#pragma once

// Internal to XlsReader: what freexl leaves out of 97-2003 workbooks.

#include "platform/sys/Spreadsheet.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace vn::sys::biff {

struct ExtraCell {
    int row = 0;     // from 0
    int column = 0;  // from 0
    Cell cell;
};

// The cells freexl does not give or types as plain numbers: cached results
// of formulas and Boolean / error cells, by sheet name. Empty when the file
// is not a plain BIFF8 workbook or anything in it does not add up.
QHash<QString, std::vector<ExtraCell>> scanWorkbook(const QByteArray& file);

// A stream of an OLE compound file by name (compared ignoring case);
// nothing when the file or the stream's chain is damaged.
std::optional<QByteArray> compoundStream(const QByteArray& file, const QStringList& names);

}  // namespace vn::sys::biff
