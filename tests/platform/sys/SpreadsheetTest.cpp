/*
 * Reads the same table from an xlsx and an xls file, writes workbooks and reads them back, and
 * feeds damaged or oversized files to the readers. Both readers give a Sheet of typed cells, so
 * one list of expected cells serves both formats. Reading has two stages: opening loads the
 * workbook and its shared strings, and sheet() parses one sheet. Damage therefore shows at either
 * stage, and many cases note which one. Broken workbooks are made by withPart(), which swaps one
 * part of a good file. The memory tests also measure how far the process grows while a file is
 * refused.
 */
#include "platform/sys/XlsReader.h"
#include "platform/sys/XlsxReader.h"
#include "platform/sys/XlsxWriter.h"
#include "support/DbFixture.h"
#include "support/MemoryUse.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <gtest/gtest.h>

using namespace vn::sys;

namespace {

// The macro has to be a string literal, as it is joined with the text after it while compiling.
const QString kSheets = QStringLiteral(VN_TEST_DATA_DIR "/sheets/");

QByteArray readFile(const QString& path)
{
    // A file that cannot be opened gives empty data, so a caller that depends on the content has
    // to check for that.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

QDateTime day(int y, int m, int d)
{
    // Goes through sheetDateTime, so that expected dates are built in one way throughout and
    // compare equal to those in the cells.
    return sheetDateTime(QDate(y, m, d));
}

// genel.csv, as the sheet program typed it.
void expectGenel(const Sheet& s)
{
    EXPECT_EQ(s.name, "genel");
    // A failed ASSERT leaves only this function, not the calling test. It stands before the cell
    // checks, which need all six rows.
    ASSERT_EQ(s.rowCount(), 6);
    EXPECT_EQ(s.columnCount(), 6);
    EXPECT_EQ(s.columnNames(), QStringList({"Kod", "Ünvan", "Tutar", "Tarih", "Aktif", "Not"}));

    struct Expect {
        int row;
        int col;
        CellType type;
        QVariant value;
    };
    const std::vector<Expect> cells = {
        {1, 0, CellType::String, "C001"},
        {1, 1, CellType::String, "ÇAĞDAŞ İNŞAAT LTD. ŞTİ."},
        {1, 2, CellType::Number, 1234.5},
        {1, 3, CellType::DateTime, day(2021, 3, 14)},
        {1, 4, CellType::Boolean, true},
        {1, 5, CellType::String, "içinde \"tırnak\" ve ; var"},
        {2, 0, CellType::String, "C002"},
        {2, 1, CellType::String, "Işık Gıda"},
        {2, 2, CellType::Number, -0.75},
        {2, 3, CellType::DateTime, day(2020, 1, 1)},
        {2, 4, CellType::Boolean, false},
        {2, 5, CellType::Empty, {}},
        {3, 1, CellType::String, "ÖZGÜR ŞEKERCİ"},
        {3, 2, CellType::Number, 1000000.0},
        {3, 3, CellType::DateTime, day(2024, 2, 29)},
        {3, 5, CellType::Number, 2.0},  // =1+1, cached
        {4, 0, CellType::Empty, {}},
        {4, 5, CellType::Empty, {}},
        {5, 0, CellType::String, "C005"},
        {5, 1, CellType::String, "Satır\niki satır"},
        {5, 2, CellType::Number, 0.0},
        {5, 3, CellType::DateTime, day(2025, 12, 31)},
        {5, 4, CellType::Boolean, false},
        {5, 5, CellType::String, "son"},
    };
    for (const Expect& e : cells) {
        // Cells listed as Empty are asked for as well, so a gap in a row must still answer with a
        // cell.
        const Cell& c = s.cell(e.row, e.col);
        SCOPED_TRACE(QStringLiteral("row %1 col %2: %3").arg(e.row).arg(e.col).arg(c.text()).toStdString());
        EXPECT_EQ(c.type, e.type);
        // For an empty cell only the type counts; what its value holds is left open.
        if (e.type != CellType::Empty) {
            EXPECT_EQ(c.value, e.value);
        }
    }
}

// ---- real files ---------------------------------------------------------

TEST(SpreadsheetTest, GenelXlsxCellByCell)
{
    XlsxReader r;
    ASSERT_TRUE(r.open(kSheets + "genel.xlsx")) << r.errorString().toStdString();
    EXPECT_EQ(r.sheetNames(), QStringList{"genel"});
    const auto s = r.sheet(0);
    ASSERT_TRUE(s) << r.errorString().toStdString();
    expectGenel(*s);
}

TEST(SpreadsheetTest, GenelXlsCellByCell)
{
    XlsReader r;
    ASSERT_TRUE(r.open(kSheets + "genel.xls")) << r.errorString().toStdString();
    EXPECT_EQ(r.sheetNames(), QStringList{"genel"});
    // Sheets are found by name regardless of case: the sheet is called genel.
    const auto s = r.sheet("GENEL");
    ASSERT_TRUE(s) << r.errorString().toStdString();
    expectGenel(*s);
}

TEST(SpreadsheetTest, IkinciXlsxAsText)
{
    // forFile only picks the reader that fits; the file still has to be opened through it.
    auto r = SpreadsheetReader::forFile(kSheets + "ikinci.xlsx");
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->open(kSheets + "ikinci.xlsx")) << r->errorString().toStdString();
    const auto s = r->sheet(0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->columnNames(), QStringList({"StokKodu", "StokAdi", "Barkod", "AlisFiyat", "SatisFiyat", "KDV"}));
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    // Numbers show a decimal comma in Turkish, and a bar code of 13 digits must appear in full,
    // without an exponent or separators.
    const QStringList row1{"S-01", "Çay 1 kg", "8690000000011", "95,5", "120", "20"};
    const QStringList row2{"S-02", "Şeker", "8690000000028", "30", "42,75", "10"};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(s->cell(1, c).text(tr), row1[c]) << c;
        EXPECT_EQ(s->cell(2, c).text(tr), row2[c]) << c;
    }
}

TEST(SpreadsheetTest, CellText)
{
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    const QLocale c = QLocale::c();
    struct Case {
        Cell cell;
        QString turkish;
        QString neutral;
    };
    // Text is made for people: 0.1 + 0.2 is slightly more than 0.3 in binary but shows as 0.3, and
    // a million has no exponent. A date at midnight shows no time. 30 December 1899 is day zero of
    // sheet dates, so a time on that day shows as a time alone. The locale changes the decimal
    // sign and the boolean words, not the dates.
    for (const Case& k : {Case{Cell::number(1234.5), "1234,5", "1234.5"}, Case{Cell::number(-0.75), "-0,75", "-0.75"},
                          Case{Cell::number(1e6), "1000000", "1000000"},
                          Case{Cell::number(0.1 + 0.2), "0,3", "0.3"},
                          Case{Cell::dateTime(day(2024, 2, 29)), "29.02.2024", "29.02.2024"},
                          Case{Cell::dateTime(sheetDateTime(QDate(2021, 3, 14), QTime(8, 5, 9))),
                               "14.03.2021 08:05:09", "14.03.2021 08:05:09"},
                          Case{Cell::dateTime(sheetDateTime(QDate(1899, 12, 30), QTime(12, 0))), "12:00:00",
                               "12:00:00"},
                          Case{Cell::boolean(true), "DOĞRU", "TRUE"}, Case{Cell::boolean(false), "YANLIŞ", "FALSE"},
                          Case{Cell(), "", ""}}) {
        EXPECT_EQ(k.cell.text(tr), k.turkish);
        EXPECT_EQ(k.cell.text(c), k.neutral);
    }
}

// ---- writer round trip --------------------------------------------------

class SpreadsheetFileTest : public vn::test::HomeTest {};

TEST_F(SpreadsheetFileTest, WrittenWorkbookReadsBack)
{
    const QString path = home() + "/cikti/liste.xlsx";
    {
        XlsxWriter w(path);
        ASSERT_TRUE(w.addSheet("Cari Hesaplar")) << w.errorString().toStdString();
        ASSERT_TRUE(w.writeRow(0, {"Kod", "Ünvan", "Bakiye", "Tarih", "Aktif", "Not"}));
        // An invalid QVariant leaves the cell empty, and the characters special to XML must
        // survive the trip.
        ASSERT_TRUE(w.writeRow(1, {"C001", "ÇAĞDAŞ \"İNŞAAT\" <&>", 1234.5, QDate(2024, 2, 29), true, QVariant()}));
        ASSERT_TRUE(w.writeRow(2, {"C002", "iki\nsatır", -0.75,
                                   QDateTime(QDate(2021, 3, 14), QTime(8, 30, 15)), false, 42}));
        ASSERT_TRUE(w.addSheet("a/b:c*?[]"));
        // Each character a sheet name may not have becomes an underscore: / : * ? [ ] are replaced
        // one by one, so the length stays the same.
        EXPECT_EQ(w.sheetName(), "a_b_c____");
        ASSERT_TRUE(w.addSheet("A_B_C____"));  // same name ignoring case
        // Sheet names must differ by more than case, so the second one gets a number.
        EXPECT_EQ(w.sheetName(), "A_B_C____ (2)");
        // Longer than a cell may be. The writer accepts the text and cuts it, as the size checked
        // at the end shows. It goes to the third sheet, the one added last.
        ASSERT_TRUE(w.write(3, 2, QString(40000, u'x')));
        // A negative row and a number that is not a number are refused one by one, and the
        // workbook can still be closed afterwards.
        EXPECT_FALSE(w.write(-1, 0, 1));
        EXPECT_FALSE(w.write(0, 0, qQNaN()));
        EXPECT_FALSE(QFileInfo::exists(path));  // nothing before close
        ASSERT_TRUE(w.close()) << w.errorString().toStdString();
    }
    // Created after the writer is gone, so it sees only what reached the disk.
    XlsxReader r;
    ASSERT_TRUE(r.open(path)) << r.errorString().toStdString();
    EXPECT_EQ(r.sheetNames(), QStringList({"Cari Hesaplar", "a_b_c____", "A_B_C____ (2)"}));
    const auto s = r.sheet(0);
    ASSERT_TRUE(s) << r.errorString().toStdString();
    EXPECT_EQ(s->columnNames(), QStringList({"Kod", "Ünvan", "Bakiye", "Tarih", "Aktif", "Not"}));
    EXPECT_EQ(s->cell(1, 1).value, "ÇAĞDAŞ \"İNŞAAT\" <&>");
    EXPECT_EQ(s->cell(1, 2).value, 1234.5);
    EXPECT_EQ(s->cell(1, 3).type, CellType::DateTime);
    // A plain date comes back as a date with time, at midnight.
    EXPECT_EQ(s->cell(1, 3).value, day(2024, 2, 29));
    EXPECT_EQ(s->cell(1, 4).value, true);
    EXPECT_TRUE(s->cell(1, 5).isEmpty());
    EXPECT_EQ(s->cell(2, 1).value, "iki\nsatır");
    EXPECT_EQ(s->cell(2, 3).value, sheetDateTime(QDate(2021, 3, 14), QTime(8, 30, 15)));
    EXPECT_EQ(s->cell(2, 4).value, false);
    // Sheets know only one kind of number, so the integer 42 returns as a double.
    EXPECT_EQ(s->cell(2, 5).value, 42.0);
    const auto third = r.sheet(2);
    ASSERT_TRUE(third);
    // 32767 characters is the most an Excel cell can hold; the other 7233 of the 40000 were cut.
    EXPECT_EQ(third->cell(3, 2).value.toString().size(), 32767);
}

TEST_F(SpreadsheetFileTest, WriterFailsCleanly)
{
    writeFile(home() + "/dosya", "x");
    XlsxWriter w(home() + "/dosya/alt/liste.xlsx");  // a file where a folder should be
    // The folder cannot be created below a file, and that already shows when the first sheet is
    // added. close() must then fail too and leave a reason.
    EXPECT_FALSE(w.addSheet("a"));
    EXPECT_FALSE(w.close());
    EXPECT_FALSE(w.errorString().isEmpty());
}

// ---- damaged files ------------------------------------------------------

// A copy of genel.xlsx with one part replaced (or removed when data is null).
QByteArray withPart(const QString& part, const QByteArray& data, const QString& dir)
{
    const QString path = dir + "/degisik.xlsx";
    // QFile::copy does not overwrite, and a copy from an earlier call may still be there.
    QFile::remove(path);
    QFile::copy(kSheets + "genel.xlsx", path);
    // The copy takes over the permissions of the test data, which may be read-only.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), 0, &err);
    if (!z)
        return {};
    const zip_int64_t i = zip_name_locate(z, part.toUtf8().constData(), 0);
    // Null and empty differ here: QByteArray() removes the part, while an empty but non-null array
    // would replace it with nothing in it.
    if (data.isNull()) {
        zip_delete(z, zip_uint64_t(i));
    } else {
        // libzip reads the buffer only in zip_close and, because of the final 1 below, releases it
        // with free(). The data therefore needs a copy of its own from malloc; passing the bytes
        // of the QByteArray would have them freed twice.
        auto* copy = static_cast<char*>(malloc(size_t(data.size())));
        memcpy(copy, data.constData(), size_t(data.size()));
        zip_source_t* src = zip_source_buffer(z, copy, zip_uint64_t(data.size()), 1);
        // Without the overwrite flag, adding a name that is already in the archive fails.
        zip_file_add(z, part.toUtf8().constData(), src, ZIP_FL_OVERWRITE);
    }
    // The changes reach the file only here, so this has to come before reading it back.
    zip_close(z);
    return readFile(path);
}

TEST_F(SpreadsheetFileTest, DamagedXlsxGivesAnError)
{
    const QByteArray good = readFile(kSheets + "genel.xlsx");
    ASSERT_FALSE(good.isEmpty());
    struct Case {
        const char* name;
        QByteArray data;
        bool opens;  // the damage shows only when the sheet is read
    };
    // The flag follows the two stages of reading: a broken workbook part stops the opening, a
    // broken sheet part only sheet(). XFE is the column right after XFD, the last of the 16384
    // columns a sheet can have. The encrypted case has its length given, because the name inside
    // is UTF-16 and its zero bytes would end a plain string early.
    const std::vector<Case> cases = {
        {"empty", QByteArray(), false},
        {"not a zip", "Kod;Ünvan\nC001;x\n", false},
        {"truncated to half", good.left(good.size() / 2), false},
        {"truncated by one byte", good.left(good.size() - 1), false},
        {"zip without a workbook", withPart("xl/workbook.xml", QByteArray(), home()), false},
        {"bad workbook XML", withPart("xl/workbook.xml", "<workbook><sheets><sheet name=", home()), false},
        {"bad sheet XML", withPart("xl/worksheets/sheet1.xml", "<worksheet><sheetData><row><c r=\"A1\"><v>1</v></row>",
                                   home()),
         true},
        {"shared string out of range",
         withPart("xl/worksheets/sheet1.xml",
                  "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>999</v></c></row></sheetData></worksheet>",
                  home()),
         true},
        {"cell address out of range",
         withPart("xl/worksheets/sheet1.xml",
                  "<worksheet><sheetData><row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row></sheetData></worksheet>", home()),
         true},
        {"old xls format", readFile(kSheets + "genel.xls"), false},
        {"encrypted package", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + QByteArray(600, '\0')
                                  + QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = home() + "/bozuk.xlsx";
        writeFile(path, c.data);
        XlsxReader r;
        const bool opened = r.open(path);
        EXPECT_EQ(opened, c.opens) << r.errorString().toStdString();
        if (opened) {
            // A damaged sheet gives no sheet at all, not the cells read up to the damage.
            EXPECT_FALSE(r.sheet(0).has_value());
        }
        // Holds for both stages, whichever one failed.
        EXPECT_FALSE(r.errorString().isEmpty());
        // The same bytes from memory behave alike.
        XlsxReader m;
        EXPECT_EQ(m.openData(c.data), c.opens);
        if (std::string(c.name) == "encrypted package") {
            // A locked file needs a message of its own, one that speaks of a password and not of
            // damage.
            EXPECT_TRUE(r.errorString().contains("parola"));
        }
    }
    XlsxReader missing;
    EXPECT_FALSE(missing.open(home() + "/yok.xlsx"));
    EXPECT_TRUE(missing.errorString().contains("bulunamadı"));
    // Asking for a sheet after a failed opening must give nothing instead of crashing.
    EXPECT_FALSE(missing.sheet(0).has_value());
}

TEST_F(SpreadsheetFileTest, ZipBombIsRefused)
{
    // 24 MB of one repeated byte packs into a few dozen kilobytes.
    const QByteArray huge(24 * 1024 * 1024, 'a');
    const QByteArray bomb = withPart("xl/sharedStrings.xml", huge, home());
    XlsxReader r;
    SheetLimits limits;
    // The part unpacks to 24 MB, six times this limit, though its packed size looks harmless.
    limits.maxPartBytes = 4 * 1024 * 1024;
    r.setLimits(limits);
    // Refused already on opening, since that is when the shared strings are read.
    EXPECT_FALSE(r.openData(bomb));
    EXPECT_TRUE(r.errorString().contains("büyük")) << r.errorString().toStdString();
}

// Each row holds one cell in the last column: a workbook of a few kilobytes
// whose rows are padded to 49 million cells (about 1.9 GB), under the cell
// limit.
QByteArray paddedRowsBomb(const QString& dir)
{
    // XFD is column 16384, so one short row element forces 16384 cells. 3000 rows make 3000 x
    // 16384 = 49,152,000 cells, at about 40 bytes each.
    QByteArray xml = "<worksheet><sheetData>";
    for (int r = 1; r <= 3000; ++r)
        xml += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"XFD" + QByteArray::number(r) + "\"><v>1</v></c></row>";
    return withPart("xl/worksheets/sheet1.xml", xml + "</sheetData></worksheet>", dir);
}

TEST_F(SpreadsheetFileTest, PaddedRowsBombIsRefusedWithLittleMemory)
{
    const QByteArray bomb = paddedRowsBomb(home());
    // Confirms that the input really is small, so its size alone gives no warning.
    ASSERT_LT(bomb.size(), 64 * 1024);
    // Zero stands for the reader's default limits; the second round sets a cap of 16 MB.
    for (const qint64 cap : {qint64(0), qint64(16) * 1024 * 1024}) {
        SCOPED_TRACE(cap);
        XlsxReader r;
        if (cap > 0) {
            SheetLimits limits;
            limits.maxMemoryBytes = cap;
            r.setLimits(limits);
        }
        // Created before opening, so that the growth measured covers both the opening and the
        // reading of the sheet.
        const vn::test::PeakResident peak;
        // Opening succeeds because the padded rows are met only when the sheet is parsed.
        ASSERT_TRUE(r.openData(bomb)) << r.errorString().toStdString();
        EXPECT_FALSE(r.sheet(0).has_value());
        EXPECT_TRUE(r.errorString().contains("bellek")) << r.errorString().toStdString();
        if (peak.known()) {
            RecordProperty(cap > 0 ? "peak MB, 16 MB cap" : "peak MB, default cap", int(peak.growthBytes() >> 20));
            // The 64 MB on top leave room for the parser and the unpacked data. Without the
            // refusal, growth would be near 1.9 GB, far beyond either bound.
            EXPECT_LT(peak.growthBytes(), (cap > 0 ? cap : SheetLimits().maxMemoryBytes) + 64 * 1024 * 1024);
        }
    }
}

// Text counts too: shared strings, inline strings and formula results.
TEST_F(SpreadsheetFileTest, TextBeyondTheMemoryCapIsRefused)
{
    const QByteArray longText(10000, 'x');
    QByteArray shared = "<sst>";
    // 1000 texts of 10000 characters make 10 million characters, which take 20 MB at the two bytes
    // a QString needs for each.
    for (int i = 0; i < 1000; ++i)
        shared += "<si><t>" + longText + "</t></si>";
    shared += "</sst>";
    QByteArray inlineRows = "<worksheet><sheetData>";
    QByteArray formulaRows = "<worksheet><sheetData>";
    for (int r = 1; r <= 1000; ++r) {
        // Rows and cells carry no address here, so the reader has to count their positions itself.
        inlineRows += "<row><c t=\"inlineStr\"><is><t>" + longText + "</t></is></c></row>";
        formulaRows += "<row><c t=\"str\"><f>A1</f><v>" + longText + "</v></c></row>";
    }
    struct Case {
        const char* what;
        QByteArray data;
        bool opens;  // shared strings are read when the workbook opens
    };
    const Case cases[] = {
        {"shared strings", withPart("xl/sharedStrings.xml", shared, home()), false},
        {"inline strings", withPart("xl/worksheets/sheet1.xml", inlineRows + "</sheetData></worksheet>", home()), true},
        {"formula results", withPart("xl/worksheets/sheet1.xml", formulaRows + "</sheetData></worksheet>", home()), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        XlsxReader r;
        SheetLimits limits;
        limits.maxMemoryBytes = 8 * 1024 * 1024;  // the text alone takes 20 MB
        r.setLimits(limits);
        EXPECT_EQ(r.openData(c.data), c.opens) << r.errorString().toStdString();
        if (c.opens) {
            EXPECT_FALSE(r.sheet(0).has_value());
        }
        // The message must name memory in all three cases, whether the refusal came on opening or
        // in sheet().
        EXPECT_TRUE(r.errorString().contains("bellek")) << r.errorString().toStdString();
        // Under a cap that holds it, the same workbook reads.
        XlsxReader roomy;
        // Keeps the default limits. This shows that the cap caused the refusal above and not some
        // fault in the hand-made XML.
        ASSERT_TRUE(roomy.openData(c.data)) << roomy.errorString().toStdString();
        EXPECT_TRUE(roomy.sheet(0).has_value()) << roomy.errorString().toStdString();
    }
}

// Entities declared in a DTD expand every reference anew; workbooks never
// carry a DTD.
TEST_F(SpreadsheetFileTest, DocumentTypeDeclarationIsRefused)
{
    // The entity has 4000 characters and is used 20000 times: about 64 KB of XML would grow to 80
    // million characters, or 160 MB as QString text.
    QByteArray shared = "<!DOCTYPE sst [<!ENTITY a \"" + QByteArray(4000, 'a') + "\">]><sst><si><t>";
    for (int i = 0; i < 20000; ++i)
        shared += "&a;";
    shared += "</t></si></sst>";
    XlsxReader r;
    const vn::test::PeakResident peak;
    EXPECT_FALSE(r.openData(withPart("xl/sharedStrings.xml", shared, home())));
    // The message has to name the DTD, because a refusal for memory would mean that the expansion
    // had already begun.
    EXPECT_TRUE(r.errorString().contains("DTD")) << r.errorString().toStdString();
    if (peak.known()) {
        // Far below the 160 MB of the expanded text, so the refusal must come before the entities
        // are expanded.
        EXPECT_LT(peak.growthBytes(), 64 * 1024 * 1024);
    }
}

TEST_F(SpreadsheetFileTest, DamagedXlsGivesAnError)
{
    const QByteArray good = readFile(kSheets + "genel.xls");
    // The last case keeps the first 1024 bytes and overwrites the rest, so the file still begins
    // like a real one and the damage sits deeper.
    for (const auto& [name, data] : std::vector<std::pair<const char*, QByteArray>>{
             {"empty", QByteArray()},
             {"truncated to half", good.left(good.size() / 2)},
             {"truncated to the header", good.left(512)},
             {"not an OLE file", QByteArray("PK\x03\x04 not xls")},
             {"scrambled body", good.left(1024) + QByteArray(good.size() - 1024, '\x55')}}) {
        SCOPED_TRACE(name);
        const QString path = home() + "/bozuk.xls";
        writeFile(path, data);
        XlsReader r;
        // Either outcome is accepted. Only a refusal has to come with an error text.
        if (r.open(path)) {
            // freexl may accept damage it does not look at; reading must not crash.
            for (int i = 0; i < r.sheetNames().size(); ++i)
                r.sheet(i);
        } else {
            EXPECT_FALSE(r.errorString().isEmpty());
        }
    }
    XlsReader missing;
    EXPECT_FALSE(missing.open(home() + "/yok.xls"));
    EXPECT_FALSE(missing.sheet(0).has_value());
    QString err;
    // For a missing file there is no reader to ask for the reason, so forFile returns null and
    // gives the text through its own argument.
    EXPECT_EQ(SpreadsheetReader::forFile(home() + "/yok.xls", &err), nullptr);
    EXPECT_FALSE(err.isEmpty());
}

TEST(SpreadsheetTest, ForFileGoesByContentNotExtension)
{
    const auto xls = SpreadsheetReader::forFile(kSheets + "genel.xls");
    ASSERT_TRUE(xls);
    // The concrete class is checked because both readers are handed out through the same base
    // type.
    EXPECT_TRUE(dynamic_cast<XlsReader*>(xls.get()));
    const auto xlsx = SpreadsheetReader::forFile(kSheets + "genel.xlsx");
    ASSERT_TRUE(xlsx);
    EXPECT_TRUE(dynamic_cast<XlsxReader*>(xlsx.get()));
    QString err;
    // Neither reader takes plain text, so the answer is null with a reason, not a reader that
    // would fail later.
    EXPECT_EQ(SpreadsheetReader::forFile(kSheets + "genel.csv", &err), nullptr);
    EXPECT_FALSE(err.isEmpty());
}

}  // namespace
