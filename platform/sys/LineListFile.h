#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace vn::sys {

// A plain text file of lines, one value a line (UTF-8; files that are not
// valid UTF-8 are read as Windows-1254). Line breaks may be CR LF, LF or CR;
// a break after the last line does not add an empty line. Written with LF
// after every line, atomically (temp file + rename), creating the folder.
class LineListFile {
public:
    // The lines, or nothing when the file is missing or unreadable.
    static std::optional<QStringList> load(const QString& path, QString* error = nullptr);

    // A line break inside a value would turn it into two lines and shift every
    // line after it, so breaks inside values are written as blanks.
    static bool save(const QString& path, const QStringList& lines, QString* error = nullptr);

    // Writes the defaults when the file is missing, then reads it.
    static std::optional<QStringList> loadOrCreate(const QString& path, const QStringList& defaults,
                                                   QString* error = nullptr);
};

}  // namespace vn::sys
