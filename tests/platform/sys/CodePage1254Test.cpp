/*
 * Checks the conversion between Windows-1254 bytes and Unicode in both directions, the flag that
 * reports loss, and the decoding of file text that may be in either UTF-8 or 1254.
 */
#include "platform/sys/CodePage1254.h"

#include <gtest/gtest.h>

using vn::sys::CodePage1254;

namespace {

TEST(CodePage1254Test, TurkishLettersAndSpecialBytes)
{
    struct Case {
        QByteArray bytes;
        QString text;
    };
    for (const Case& c : {Case{"\xC7\xD0\xDD\xD6\xDE\xDC", "ÇĞİÖŞÜ"}, Case{"\xE7\xF0\xFD\xF6\xFE\xFC", "çğıöşü"},
                          Case{"\x80\x85\x93\x94\x9F", "€…“”Ÿ"}, Case{"abc 123", "abc 123"},
                          Case{QByteArray("a\0b", 3), QString(QChar('a')) + QChar(0) + QChar('b')}}) {
        EXPECT_EQ(CodePage1254::toUnicode(c.bytes), c.text) << c.text.toStdString();
        bool lossless = false;
        EXPECT_EQ(CodePage1254::fromUnicode(c.text, &lossless), c.bytes) << c.text.toStdString();
        EXPECT_TRUE(lossless);
    }
}

TEST(CodePage1254Test, EveryByteRoundTrips)
{
    QByteArray all;
    // The counter is an int because a char could not reach 256 to end the loop.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = CodePage1254::toUnicode(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0x81), QChar(0x81));  // undefined byte keeps its value
    bool lossless = false;
    EXPECT_EQ(CodePage1254::fromUnicode(text, &lossless), all);
    EXPECT_TRUE(lossless);
}

TEST(CodePage1254Test, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    bool lossless = true;
    // The emoji takes two UTF-16 units but yields one question mark, so three characters give
    // three marks.
    EXPECT_EQ(CodePage1254::fromUnicode(QString::fromUtf8("a€ā😀Ω"), &lossless), QByteArray("a\x80") + "???");
    EXPECT_FALSE(lossless);
}

TEST(CodePage1254Test, FileTextDecoding)
{
    EXPECT_EQ(CodePage1254::decodeUtf8Or1254("\xEF\xBB\xBFŞeker"), "Şeker");
    // Not valid UTF-8, so it is read as 1254. The e is written as an escape because a plain e
    // would extend the hex escape before it.
    EXPECT_EQ(CodePage1254::decodeUtf8Or1254("\xDE\x65ker"), "Şeker");
    EXPECT_EQ(CodePage1254::decodeUtf8Or1254(""), "");
}

}  // namespace
