#pragma once

#include <QByteArray>
#include <QString>

namespace vn::sys {

// Windows-1254 (Turkish) <-> Unicode by table. Texts that older code treats
// as 8-bit byte strings pass through here.
class CodePage1254 {
public:
    // Every byte maps to exactly one character; the five bytes the code page
    // leaves undefined map to the C1 control of the same value (as Windows
    // does), so bytes -> text -> bytes always gives the same bytes back.
    static QString toUnicode(const QByteArray& bytes);

    // Characters the code page cannot hold become '?' (one per code point);
    // *lossless tells whether that happened.
    static QByteArray fromUnicode(const QString& text, bool* lossless = nullptr);

    // Decodes a text file's bytes: UTF-8 (a leading BOM is dropped); bytes
    // that are not valid UTF-8 are read as Windows-1254 instead, so files
    // written by older Turkish tools still read correctly.
    static QString decodeUtf8Or1254(const QByteArray& bytes);
};

}  // namespace vn::sys
