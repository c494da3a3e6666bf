/*
 * Writes one small report to xlsx, csv, html, odt, images and plain text, then reads the files
 * back and compares them with the data and with the report's own pages and lines. The fixture
 * loads the template, binds the rows and sets the two date variables before each test, and output
 * goes to a temporary directory. Xlsx and odt are unpacked with libzip and parsed as XML, so the
 * checks look at stored content and not at appearance. Two tests bind a longer data set before
 * exporting, which replaces the one from the fixture.
 */
#include "ReportTestUtil.h"

#include "platform/report/Report.h"
#include "platform/sys/CodePage1254.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <zip.h>

#include <map>

using namespace vn::report;
using namespace vn::report::test;

namespace {

// Gives back an empty array both when the archive does not open and when it has no such entry, so
// a caller that must tell an absent part from an unexpected one has to check for emptiness itself.
QByteArray zipEntry(const QString& zipPath, const char* entry)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray out;
    zip_stat_t st;
    if (zip_stat(z, entry, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(z, entry, 0)) {
            // The size in the entry's stat is the unpacked one, so a single read into a buffer of
            // that length takes the whole entry.
            out.resize(qsizetype(st.size));
            zip_fread(f, out.data(), st.size);
            zip_fclose(f);
        }
    }
    zip_close(z);
    return out;
}

// Cells of the first sheet: "B3" -> value (shared strings resolved; numbers as numbers).
std::map<QString, QVariant> readXlsx(const QString& path, int* rows)
{
    // String cells hold only an index into this list, so the order of the file must be kept. The
    // index fits as long as a shared string is written as a single t element.
    QStringList shared;
    QXmlStreamReader ss(zipEntry(path, "xl/sharedStrings.xml"));
    while (!ss.atEnd())
        if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == QLatin1String("t"))
            shared << ss.readElementText();
    std::map<QString, QVariant> cells;
    QXmlStreamReader x(zipEntry(path, "xl/worksheets/sheet1.xml"));
    QString ref, type;
    *rows = 0;
    // The position and the type stand on the c element and the value in a v element inside it, so
    // ref and type carry them from one loop turn to a later one. A cell without a v gets no entry
    // in the map.
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == QLatin1String("row"))
            ++*rows;
        if (x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QLatin1String("r")).toString();
            type = x.attributes().value(QLatin1String("t")).toString();
        } else if (x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            // With t="s" and a v of 3 the cell gets the fourth shared string; an index outside the
            // list gives an empty string. Other cells are read as numbers with a decimal point.
            cells[ref] = type == QLatin1String("s") ? QVariant(shared.value(v.toInt())) : QVariant(v.toDouble());
        }
    }
    return cells;
}

// Splits at semicolons outside quotes and undoes the quoting. The field "a;""b""" comes back as
// a;"b", still one field.
QStringList csvFields(const QString& line)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // The doubled quote has to be looked for before the single one, or the first of the
            // pair would close the field. The extra step of i skips the second quote.
            if (c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                cur += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cur += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // No semicolon follows the last field, so it is added here. An empty line therefore gives one
    // empty field, not an empty list.
    out << cur;
    return out;
}

class Exports : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on a
        // loaded report.
        ASSERT_TRUE(r.load(fixture(QStringLiteral("liste-grup.fr3"))));
        data = movements(3);
        // The text holds a semicolon, quotes and Turkish letters, the characters that force csv to
        // quote and that show a wrong encoding.
        data->addRow({QStringLiteral("Kasa"), QDate(2024, 3, 30), QStringLiteral("Fiş; \"özel\" açıklama"), 1.0, 2.0});
        r.setDataSource(QStringLiteral("Hareket"), data);
        r.setVariable(QStringLiteral("TarihBasla"), QStringLiteral("01.03.2024"));
        r.setVariable(QStringLiteral("TarihBitis"), QStringLiteral("31.03.2024"));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Removed with its files when the fixture is destroyed.
    QTemporaryDir dir;
    Report r;
    std::shared_ptr<TableSource> data;
};

TEST_F(Exports, XlsxHasOneRowPerPrintedLineWithTypedCells)
{
    ASSERT_TRUE(r.exportXlsx(path(QStringLiteral("a.xlsx")))) << r.errorString().toStdString();
    int rows = 0;
    auto cells = readXlsx(path(QStringLiteral("a.xlsx")), &rows);
    size_t printed = 0;
    // The expected number is taken from the prepared pages, so the check holds for whatever number
    // of lines the template prints.
    for (int p = 0; p < r.pageCount(); ++p)
        printed += r.prepared().lines(p).size();
    EXPECT_EQ(size_t(rows), printed);
    EXPECT_EQ(cells[QStringLiteral("A1")].toString(), QStringLiteral("CARİ HAREKET LİSTESİ ÇĞİÖŞÜ çğıöşü"));
    // Columns follow the left edges: date, text, debit, (page number), credit.
    int row = 0;
    // The row's position depends on the title and header lines above it, so it is looked up by its
    // text. Zero means not found, as sheet rows count from 1.
    for (int i = 1; i <= rows; ++i)
        if (cells[QStringLiteral("B%1").arg(i)].toString() == QStringLiteral("Banka hareketi 1 ğüşıöç"))
            row = i;
    ASSERT_GT(row, 0);
    // Date serials of this period count days from 30.12.1899: 1 January 2024 is 45292, and 31 + 29
    // days later is 45352.
    EXPECT_EQ(cells[QStringLiteral("A%1").arg(row)].toDouble(), 45352.0);  // 01.03.2024 as a date serial
    EXPECT_EQ(cells[QStringLiteral("C%1").arg(row)].toDouble(), 100.25);
    EXPECT_EQ(cells[QStringLiteral("E%1").arg(row)].toDouble(), 0.0);
    // Column D belongs to the page number, which a data row does not print. Looking up the missing
    // cell gives an invalid QVariant, which is what an untouched cell must be.
    EXPECT_EQ(cells[QStringLiteral("D%1").arg(row)], QVariant());
    EXPECT_EQ(r.exportXlsx(QStringLiteral("/yok/klasor/a.xlsx")), false);
    EXPECT_FALSE(r.errorString().isEmpty());
}

TEST_F(Exports, CsvUsesSemicolonsAndQuotesWhatNeedsIt)
{
    ASSERT_TRUE(r.exportCsv(path(QStringLiteral("a.csv")))) << r.errorString().toStdString();
    QFile f(path(QStringLiteral("a.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The byte order mark is three bytes long; it is cut off with mid(3) below, or it would stick
    // to the first field.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The empty fourth field keeps the place of the page number column, so the credit stays in the
    // fifth column on each line.
    EXPECT_TRUE(lines.contains(QStringLiteral("01.03.2024;Banka hareketi 1 ğüşıöç;100,25;;0,00")));
    EXPECT_TRUE(lines.contains(QStringLiteral(";Açıklama;Borç;;Alacak")) || lines.contains(QStringLiteral("Tarih;Açıklama;Borç;;Alacak")));
    bool found = false;
    for (const QString& l : lines) {
        const QStringList f2 = csvFields(l);
        // value(1) is empty for a line with a single field, so title lines drop out without a
        // length check.
        if (f2.value(1) == QStringLiteral("Fiş; \"özel\" açıklama")) {
            found = true;
            EXPECT_EQ(f2, (QStringList{QStringLiteral("30.03.2024"), QStringLiteral("Fiş; \"özel\" açıklama"), QStringLiteral("1,00"),
                                       QString(), QStringLiteral("2,00")}));
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(Exports, HtmlIsWellFormed)
{
    ASSERT_TRUE(r.exportHtml(path(QStringLiteral("a.html")))) << r.errorString().toStdString();
    QFile f(path(QStringLiteral("a.html")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // An XML parser accepts no unclosed tag or stray ampersand, so this is stricter than a browser
    // would be.
    QXmlStreamReader x(f.readAll());
    int pages = 0;
    QString text;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.attributes().value(QLatin1String("class")) == QLatin1String("page"))
            ++pages;
        // The pieces are joined without a separator because the reader may hand over one text in
        // several parts.
        if (x.isCharacters())
            text += x.text();
    }
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString() << " line " << x.lineNumber();
    EXPECT_EQ(pages, r.pageCount());
    EXPECT_TRUE(text.contains(QStringLiteral("Fiş; \"özel\" açıklama")));
    // Ten is three rows in each of the three groups plus the row added in SetUp.
    EXPECT_TRUE(text.contains(QStringLiteral("Genel Toplam (10 kayıt)")));
}

TEST_F(Exports, OdtHoldsTheText)
{
    ASSERT_TRUE(r.exportOdt(path(QStringLiteral("a.odt")))) << r.errorString().toStdString();
    const QByteArray content = zipEntry(path(QStringLiteral("a.odt")), "content.xml");
    ASSERT_FALSE(content.isEmpty());
    QXmlStreamReader x(content);
    QString text;
    // The bar marks the end of each run of text, so a search for "100,25|" does not match a longer
    // number such as 100,255.
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::Characters)
            text += x.text().toString() + QLatin1Char('|');
    EXPECT_FALSE(x.hasError());
    EXPECT_TRUE(text.contains(QStringLiteral("Banka hareketi 1 ğüşıöç|"))) << text.left(500).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("100,25|")));
}

TEST_F(Exports, ImagesOnePerPage)
{
    r.setDataSource(QStringLiteral("Hareket"), movements(30));
    const int pages = r.pageCount();
    ASSERT_GE(pages, 2);
    QStringList files;
    ASSERT_TRUE(r.exportImages(path(QStringLiteral("sayfa.png")), "PNG", 150, &files)) << r.errorString().toStdString();
    ASSERT_EQ(files.size(), pages);
    // Page numbers start at 1 and go before the extension, so index 1 is the file ending in _2.
    EXPECT_EQ(files[1], path(QStringLiteral("sayfa_2.png")));
    const QImage img(files[0]);
    // 210 mm / 25.4 * 150 is 1240.2 and 297 mm / 25.4 * 150 is 1753.9, both rounded to whole
    // pixels.
    EXPECT_EQ(img.size(), QSize(1240, 1754));  // A4 at 150 dpi
    QStringList jpg;
    ASSERT_TRUE(r.exportImages(path(QStringLiteral("s.jpg")), "JPEG", 100, &jpg));
    EXPECT_FALSE(QImage(jpg.last()).isNull());
}

TEST_F(Exports, PlainTextForDotMatrixPrinters)
{
    r.setDataSource(QStringLiteral("Hareket"), movements(30));
    ASSERT_TRUE(r.exportText(path(QStringLiteral("a.txt")))) << r.errorString().toStdString();
    QFile f(path(QStringLiteral("a.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // One form feed for each page, the last one included, so that the printer ejects that sheet as
    // well.
    EXPECT_EQ(text.count(QLatin1Char('\f')), r.pageCount());
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // 10 characters per inch: the debit column's right edge at 165 mm is column 65.
    bool found = false;
    // The debit is right-aligned, so its end is what counts: 165 / 25.4 * 10 is 64.96, rounded to
    // 65. "100,25" has six characters, hence the + 6 on its start.
    for (const QString& l : lines) {
        if (l.contains(QStringLiteral("Banka hareketi 1 ğüşıöç"))) {
            found = true;
            EXPECT_EQ(l.indexOf(QStringLiteral("01.03.2024")), 4) << l.toStdString();
            EXPECT_EQ(l.indexOf(QStringLiteral("100,25")) + 6, 65) << l.toStdString();
        }
    }
    EXPECT_TRUE(found);
    ASSERT_TRUE(r.exportText(path(QStringLiteral("b.txt")), TextEncoding::Windows1254));
    QFile g(path(QStringLiteral("b.txt")));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray bytes = g.readAll();
    // Windows-1254 has one byte for each letter, so columns keep their places. Decoding the whole
    // file must give the same text as the UTF-8 export.
    EXPECT_TRUE(bytes.contains(vn::sys::CodePage1254::fromUnicode(QStringLiteral("ğüşıöç"))));
    EXPECT_EQ(vn::sys::CodePage1254::toUnicode(bytes), text);
}

}  // namespace
