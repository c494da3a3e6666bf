// The ODF text writer: the package an office program expects, typed cells,
// text that stays text, and no file where a write failed.
#include "platform/sys/OdtWriter.h"
#include "support/OdtTable.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vn::sys::OdtWriter;

namespace {

// The document is written cell by cell, closed, and then unpacked again by the zipEntries,
// zipEntry and odtTable helpers, so the checks look at the finished package and not at the state
// of the writer.
TEST(OdtWriter, WritesAPackageWithATypedTableWhoseTextsStayText)
{
    QTemporaryDir tmp;
    const QString yol = tmp.filePath(QStringLiteral("liste.odt"));
    OdtWriter w(yol);
    w.setTitle(QStringLiteral("Cari Listesi"));
    // Four headings fix the row width at four cells. The second list has only two entries, and
    // beginTable must accept that.
    ASSERT_TRUE(w.beginTable({QStringLiteral("Ünvan"), QStringLiteral("Bakiye"), QStringLiteral("Tarih"),
                              QStringLiteral("Aktif")},
                             {60, 30}));
    // Each cell pairs a typed value with the text to show. The value decides the cell type, and
    // the text goes in as given. Markup characters, quotes and Turkish letters in the first cell
    // must come back letter for letter.
    ASSERT_TRUE(w.writeRow({{QStringLiteral("<b>x</b> & \"ŞİĞ\""), QStringLiteral("<b>x</b> & \"ŞİĞ\"")},
                            {1234.5, QStringLiteral("1.234,50")},
                            {QDateTime(QDate(2024, 3, 15), QTime(0, 0)), QStringLiteral("15.03.2024")},
                            {true, QStringLiteral("Evet")}}));
    // Line breaks stay, characters XML cannot carry become blanks, a short
    // row gets empty cells.
    ASSERT_TRUE(w.writeRow({{QStringLiteral("bir\niki\x01üç"), QStringLiteral("bir\niki\x01üç")}}));
    ASSERT_TRUE(w.close()) << w.errorString().toStdString();

    const QStringList girdiler = vn::test::zipEntries(yol);
    ASSERT_FALSE(girdiler.isEmpty());
    // ODF wants this entry first and uncompressed, so that a program can tell the file type from
    // bytes near the start without unpacking anything.
    EXPECT_EQ(girdiler.first(), QStringLiteral("mimetype"));
    for (const char* g : {"META-INF/manifest.xml", "content.xml", "styles.xml", "meta.xml"})
        EXPECT_TRUE(girdiler.contains(QLatin1String(g))) << g;
    // Starts as false, so the later check passes only if zipEntry reports the entry as stored
    // without compression.
    bool saklanmis = false;
    EXPECT_EQ(vn::test::zipEntry(yol, QStringLiteral("mimetype"), &saklanmis),
              QByteArray("application/vnd.oasis.opendocument.text"));
    EXPECT_TRUE(saklanmis);
    EXPECT_TRUE(vn::test::zipEntry(yol, QStringLiteral("meta.xml")).contains("<dc:title>Cari Listesi</dc:title>"));

    const vn::test::OdtTable tablo = vn::test::odtTable(yol);
    EXPECT_TRUE(tablo.error.isEmpty()) << tablo.error.toStdString();
    EXPECT_TRUE(tablo.otherElements.isEmpty()) << tablo.otherElements.join(u',').toStdString();
    const auto& satirlar = tablo.rows;
    // One heading row and the two written rows.
    ASSERT_EQ(satirlar.size(), 3);
    ASSERT_EQ(satirlar[0].size(), 4);
    EXPECT_EQ(satirlar[0][0].text, QStringLiteral("Ünvan"));
    const auto& s = satirlar[1];
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(s[0].type, QStringLiteral("string"));
    EXPECT_EQ(s[0].text, QStringLiteral("<b>x</b> & \"ŞİĞ\""));
    EXPECT_EQ(s[1].type, QStringLiteral("float"));
    // Compared as a number, so the spelling of the stored value is free, while the shown text must
    // keep its Turkish form 1.234,50.
    EXPECT_EQ(s[1].value.toDouble(), 1234.5);
    EXPECT_EQ(s[1].text, QStringLiteral("1.234,50"));
    EXPECT_EQ(s[2].type, QStringLiteral("date"));
    // A date at midnight still carries its time part in the stored value.
    EXPECT_EQ(s[2].value, QStringLiteral("2024-03-15T00:00:00"));
    EXPECT_EQ(s[3].type, QStringLiteral("boolean"));
    EXPECT_EQ(s[3].value, QStringLiteral("true"));
    ASSERT_EQ(satirlar[2].size(), 4);
    // Of the two control characters only the line break survives; \x01 has turned into one blank.
    EXPECT_EQ(satirlar[2][0].text, QStringLiteral("bir\niki üç"));
    // Only one cell was given for this row, so columns 1 to 3 were filled up to the width of the
    // headings.
    EXPECT_EQ(satirlar[2][3].text, QString());
}

TEST(OdtWriter, AFailedWriteLeavesNoDocument)
{
    QTemporaryDir tmp;
    // The folder cannot be made: a file stands where it would be.
    QFile engel(tmp.filePath(QStringLiteral("engel")));
    ASSERT_TRUE(engel.open(QIODevice::WriteOnly));
    engel.close();
    OdtWriter a(tmp.filePath(QStringLiteral("engel/liste.odt")));
    // The missing folder shows at the first call that starts the document, and the later calls
    // must go on failing instead of starting anew.
    EXPECT_FALSE(a.beginTable({QStringLiteral("A")}));
    EXPECT_FALSE(a.errorString().isEmpty());
    EXPECT_FALSE(a.writeRow({{1, QStringLiteral("1")}}));
    EXPECT_FALSE(a.close());

    // The target is a folder: the package cannot take its place.
    const QString klasor = tmp.filePath(QStringLiteral("klasor.odt"));
    ASSERT_TRUE(QDir().mkpath(klasor));
    OdtWriter b(klasor);
    ASSERT_TRUE(b.beginTable({QStringLiteral("A")}));
    // Starting the table and writing rows still succeed here, so this failure can come to light
    // only in close(), which callers therefore have to check.
    ASSERT_TRUE(b.writeRow({{1, QStringLiteral("1")}}));
    EXPECT_FALSE(b.close());
    EXPECT_FALSE(b.errorString().isEmpty());
    EXPECT_TRUE(QFileInfo(klasor).isDir());
    // Nothing half written stays beside it.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("engel")});

    // Never closed: nothing written.
    {
        // The inner block destroys the writer without close(), and its destructor must not finish
        // the document on its own.
        OdtWriter c(tmp.filePath(QStringLiteral("yarim.odt")));
        ASSERT_TRUE(c.beginTable({QStringLiteral("A")}));
    }
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("yarim.odt"))));
}

}  // namespace
