/*
 * Renders reports to PDF and to images and measures the result from outside: text, images and
 * document information come from command line tools, bars and letters from the pixels. Most tests
 * load a template or build one in code, bind table data, export through the fixture's pdf() and
 * compare normalised lines with fixed texts. Sums on the page are added up again from the printed
 * rows, so the totals are checked against what a reader sees. The tests with pixels use a known
 * scale in pixels per millimetre to turn template positions into image areas.
 */
#include "ReportTestUtil.h"

#include "platform/report/Barcode.h"
#include "platform/report/Report.h"
#include "platform/ui/Formats.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vn::report;
using namespace vn::report::test;

namespace {

// The text has a form feed after each page, which leaves an empty piece at the end of the split.
// Only that one piece is dropped, so a blank last page would still be counted.
QStringList pages(const QString& pdfText)
{
    QStringList p = pdfText.split(QLatin1Char('\f'));
    if (!p.isEmpty() && p.last().trimmed().isEmpty())
        p.removeLast();
    return p;
}

// An empty string stands for no match, so callers check isEmpty() before they take numbers from
// the line.
QString firstMatch(const QStringList& lines, const QString& prefix)
{
    for (const QString& l : lines)
        if (l.startsWith(prefix))
            return l;
    return QString();
}

// The last two numbers of a line: debit and credit.
std::pair<double, double> lastTwo(const QString& line)
{
    // Needs a line with single spaces, as normLines gives. "… 1 ğüşıöç 100,25 0,00" gives 100.25
    // and 0; with fewer than two words value() hands an empty text to trNumber instead of reading
    // outside the list.
    const QStringList w = line.split(QLatin1Char(' '));
    return {trNumber(w.value(w.size() - 2)), trNumber(w.value(w.size() - 1))};
}

class PdfRender : public ::testing::Test {
protected:
    // Uses EXPECT because a function with a return value cannot use ASSERT, so the path comes back
    // even after a failed export. The file name is fixed: a second call in the same test writes
    // over the first file.
    QString pdf(Report& r, const PdfInfo& info = {})
    {
        const QString path = dir.filePath(QStringLiteral("rapor.pdf"));
        EXPECT_TRUE(r.exportPdf(path, info)) << r.errorString().toStdString();
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(PdfRender, ListWithGroupSumsAndPageTotals)
{
    Report r;
    ASSERT_TRUE(r.load(fixture(QStringLiteral("liste-grup.fr3"))));
    r.setDataSource(QStringLiteral("Hareket"), movements(40));
    // The inner quotes make the value a string literal of the expression language; without them
    // the date would be parsed as an expression. The space at its end does not show in the
    // normalised title line below.
    r.setVariableExpression(QStringLiteral("TarihBasla"), QStringLiteral("'01.03.2024 '"));
    r.setVariableExpression(QStringLiteral("TarihBitis"), QStringLiteral("'31.03.2024 '"));
    const QStringList pg = pages(pdfText(pdf(r)));
    ASSERT_EQ(pg.size(), r.pageCount());
    ASSERT_GE(pg.size(), 3);

    const QStringList first = normLines(pg[0]);
    ASSERT_GE(first.size(), 4);
    EXPECT_EQ(first[0], QStringLiteral("CARİ HAREKET LİSTESİ ÇĞİÖŞÜ çğıöşü"));
    EXPECT_EQ(first[1], QStringLiteral("Tarih Aralığı: 01.03.2024 - 31.03.2024"));
    EXPECT_EQ(first[2], QStringLiteral("Sayfa 1 / %1").arg(pg.size()));
    EXPECT_EQ(first[3], QStringLiteral("Tarih Açıklama Borç Alacak"));
    EXPECT_EQ(first[4], QStringLiteral("Grup: Banka"));
    EXPECT_EQ(first[5], QStringLiteral("01.03.2024 Banka hareketi 1 ğüşıöç 100,25 0,00"));

    // Only data rows begin with a date and a space, which keeps headers, group lines and totals
    // out of the sums.
    const QRegularExpression row(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} "));
    // The group sums live outside the page loop because a group can run over a page break, while
    // the page sums start again on each page.
    double groupDebit = 0, groupCredit = 0, allDebit = 0, allCredit = 0;
    int groups = 0, rows = 0;
    bool sawBig = false;
    for (int i = 0; i < pg.size(); ++i) {
        double pageDebit = 0, pageCredit = 0;
        const QStringList lines = normLines(pg[i]);
        EXPECT_TRUE(lines.contains(QStringLiteral("Sayfa %1 / %2").arg(i + 1).arg(pg.size()))) << "page " << i + 1;
        EXPECT_TRUE(lines.contains(QStringLiteral("Tarih Açıklama Borç Alacak"))) << "page " << i + 1;
        for (const QString& l : lines) {
            if (row.match(l).hasMatch()) {
                const auto [d, c] = lastTwo(l);
                pageDebit += d;
                pageCredit += c;
                groupDebit += d;
                groupCredit += c;
                ++rows;
                if (l == QStringLiteral("02.03.2024 Kasa hareketi 2 ğüşıöç 1.234.567,89 0,00") || l.endsWith(QStringLiteral("Kasa hareketi 2 ğüşıöç 1.234.567,89 0,00")))
                    sawBig = true;
            } else if (l.startsWith(QStringLiteral("Grup Toplamı "))) {
                // The group total follows the last row of its group, so the sums collected up to
                // here must match. They are then cleared for the next group.
                const auto [d, c] = lastTwo(l);
                EXPECT_NEAR(d, groupDebit, 0.001) << l.toStdString();
                EXPECT_NEAR(c, groupCredit, 0.001) << l.toStdString();
                groupDebit = groupCredit = 0;
                ++groups;
            }
        }
        const QString footer = firstMatch(lines, QStringLiteral("Sayfa Toplamı "));
        ASSERT_FALSE(footer.isEmpty()) << "page " << i + 1;
        // Sums of doubles are compared with amounts printed to two decimals, so a small tolerance
        // takes up the binary rounding.
        EXPECT_NEAR(lastTwo(footer).first, pageDebit, 0.001) << "page " << i + 1;
        EXPECT_NEAR(lastTwo(footer).second, pageCredit, 0.001) << "page " << i + 1;
        allDebit += pageDebit;
        allCredit += pageCredit;
    }
    // Three groups of 40 rows each; this also shows that no row was lost or printed twice at a
    // page break.
    EXPECT_EQ(rows, 120);
    EXPECT_EQ(groups, 3);
    EXPECT_TRUE(sawBig);
    const QString total = firstMatch(normLines(pg.last()), QStringLiteral("Genel Toplam (120 kayıt) "));
    ASSERT_FALSE(total.isEmpty()) << pg.last().toStdString();
    EXPECT_NEAR(lastTwo(total).first, allDebit, 0.001);
    EXPECT_NEAR(lastTwo(total).second, allCredit, 0.001);
    // The sums above come from the same pages as the total and could be wrong together with it.
    // This fixed text ties both to the data.
    EXPECT_TRUE(total.endsWith(QStringLiteral(" 1.480.397,64 1.212,00"))) << total.toStdString();
}

TEST_F(PdfRender, MasterDetailDocumentWithLogoAndAmountInWords)
{
    Report r;
    ASSERT_TRUE(r.load(fixture(QStringLiteral("fatura.fr3"))));
    // The logo is given as a file path in a field, so the picture is loaded while the report is
    // made.
    auto firma = std::make_shared<TableSource>(QStringList{QStringLiteral("Unvan"), QStringLiteral("Adres"), QStringLiteral("LogoYolu")});
    firma->addRow({QStringLiteral("ÖZGÜR ŞİMŞEK TİCARET A.Ş."), QStringLiteral("Çarşı Mah. Gül Sok. No:5 Ümraniye/İSTANBUL"),
                   fixture(QStringLiteral("logo.png"))});
    // FaturaID also appears in the line table and decides which lines belong to which invoice: 7
    // has three, 8 has sixty.
    auto fatura = std::make_shared<TableSource>(QStringList{QStringLiteral("FaturaID"), QStringLiteral("FaturaNo"), QStringLiteral("Tarih"),
                                                            QStringLiteral("Unvan"), QStringLiteral("Tutar"), QStringLiteral("Yazi")});
    fatura->addRow({7, QStringLiteral("A-000123"), QDate(2024, 3, 15), QStringLiteral("IŞIK GÜNEŞ LTD. ŞTİ."), 1842.0,
                    QStringLiteral("BinSekizYüzKırkİki Türk Lirası Sıfır Kuruş")});
    fatura->addRow({8, QStringLiteral("A-000124"), QDate(2024, 3, 16), QStringLiteral("Çağla Öz"), 21960.0,
                    QStringLiteral("YirmiBirBinDokuzYüzAltmış Türk Lirası")});
    auto satir = std::make_shared<TableSource>(QStringList{QStringLiteral("FaturaID"), QStringLiteral("StokAdi"), QStringLiteral("Miktar"),
                                                           QStringLiteral("Fiyat"), QStringLiteral("Tutar")});
    // The amounts add up to the first invoice's total: 25 + 1500 + 10 is 1535, 20 percent of it is
    // 307, together 1842.
    satir->addRow({7, QStringLiteral("Çelik vida M8"), 10, 2.5, 25.0});
    satir->addRow({7, QStringLiteral("Somun"), 1.5, 1000.0, 1500.0});
    satir->addRow({7, QStringLiteral("Pul"), 100, 0.1, 10.0});
    // Sixty lines are enough to push the second invoice over the page end: 60 * 305 is 18300, and
    // with 20 percent 21960.
    for (int i = 1; i <= 60; ++i)
        satir->addRow({8, QStringLiteral("Ürün %1").arg(i), 1, 305.0, 305.0});
    r.setDataSource(QStringLiteral("AktifSirket"), firma);
    r.setDataSource(QStringLiteral("Fatura"), fatura);
    r.setDataSource(QStringLiteral("FaturaSatir"), satir);
    const QString path = pdf(r);
    // A written file is not enough; the report must not have collected any errors on the way
    // either.
    EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join(QLatin1Char('\n')).toStdString();
    const QStringList pg = pages(pdfText(path));
    ASSERT_EQ(pg.size(), r.pageCount());
    ASSERT_GE(pg.size(), 2);
    const QStringList first = normLines(pg[0]);
    const QStringList expected{QStringLiteral("ÖZGÜR ŞİMŞEK TİCARET A.Ş."),
                               QStringLiteral("Çarşı Mah. Gül Sok. No:5 Ümraniye/İSTANBUL"),
                               QStringLiteral("SATIŞ FATURASI"),
                               QStringLiteral("Sayın : IŞIK GÜNEŞ LTD. ŞTİ. Fatura No : A-000123"),
                               QStringLiteral("Tarih : 15.03.2024"),
                               QStringLiteral("Malın Cinsi Miktar Birim Fiyat Tutar"),
                               QStringLiteral("1. Çelik vida M8 10 2,50 25,00"),
                               QStringLiteral("2. Somun 1,5 1.000,00 1.500,00"),
                               QStringLiteral("3. Pul 100 0,10 10,00"),
                               QStringLiteral("Ara Toplam : 1.535,00"),
                               QStringLiteral("KDV (%20) : 307,00"),
                               QStringLiteral("Genel Toplam : 1.842,00 TL"),
                               QStringLiteral("Yalnız: BinSekizYüzKırkİki Türk Lirası Sıfır Kuruş"),
                               QStringLiteral("Sayın : Çağla Öz Fatura No : A-000124")};
    // Stops at the first difference, because one extra or absent line would shift all that follow.
    // value(i) gives an empty text when the page is too short.
    for (int i = 0; i < expected.size(); ++i)
        ASSERT_EQ(first.value(i), expected[i]) << "line " << i << "\n" << pg[0].toStdString();
    // The second invoice's lines run over the page; its totals and the
    // page numbers come at the end.
    const QStringList last = normLines(pg.last());
    EXPECT_TRUE(last.contains(QStringLiteral("60. Ürün 60 1 305,00 305,00"))) << pg.last().toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("Ara Toplam : 18.300,00")));
    EXPECT_TRUE(last.contains(QStringLiteral("Genel Toplam : 21.960,00 TL")));
    // The single argument fills both places, since on the last page the page number equals the
    // count.
    EXPECT_EQ(last.last(), QStringLiteral("Sayfa %1 / %1").arg(pg.size()));
    // The first page must already show the final count, which is known only once the last page has
    // been laid out.
    EXPECT_EQ(normLines(pg[0]).last(), QStringLiteral("Sayfa 1 / %1").arg(pg.size()));

    QProcess images;
    // pdfimages belongs to the Poppler tools and has to be on the path; if it cannot be started,
    // the wait fails and the test stops here.
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    ASSERT_TRUE(images.waitForFinished(30000));
    const QStringList rows = QString::fromUtf8(images.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_GE(rows.size(), 3) << "the logo is in the PDF";  // two header lines and the image
}

TEST_F(PdfRender, BarcodeLabelSheet)
{
    Report r;
    ASSERT_TRUE(r.load(fixture(QStringLiteral("barkod-etiket.fr3"))));
    auto stok = std::make_shared<TableSource>(QStringList{QStringLiteral("StokAdi"), QStringLiteral("Barkod"), QStringLiteral("Fiyat"),
                                                          QStringLiteral("StokKodu")});
    // Seven labels at three to a row give rows of 3, 3 and 1, so the last row is not full.
    const QStringList names{QStringLiteral("Çay Bardağı"), QStringLiteral("Şeker 1 kg"), QStringLiteral("Tuz"), QStringLiteral("Irmak Suyu"),
                            QStringLiteral("İğne"), QStringLiteral("Ölçü Kabı"), QStringLiteral("Üzüm")};
    // Eleven fixed digits and i make twelve; the thirteenth is the check digit. For i = 0 the
    // weighted sum is 8 + 3 * 6 + 9 = 35, so the check digit is 5.
    for (int i = 0; i < names.size(); ++i)
        stok->addRow({names[i], QStringLiteral("86900000000%1").arg(i), 12.5 * (i + 1), QStringLiteral("STK-%1").arg(i)});
    r.setDataSource(QStringLiteral("Stok"), stok);
    const QString path = pdf(r);
    EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join(QLatin1Char('\n')).toStdString();
    const QString text = pdfText(path);
    const QStringList lines = normLines(text);
    ASSERT_EQ(r.pageCount(), 1);
    // Three labels to a row.
    EXPECT_EQ(lines.value(0), QStringLiteral("Çay Bardağı Şeker 1 kg Tuz"));
    for (int i = 0; i < names.size(); ++i) {
        BarcodePattern p;
        QString err;
        // The expected number under the bars is taken from the encoder, which adds the check
        // digit, because the data holds only twelve digits.
        ASSERT_TRUE(encodeEan13(QStringLiteral("86900000000%1").arg(i), &p, &err));
        EXPECT_TRUE(text.contains(p.text)) << p.text.toStdString();
        // The prices run from 12,50 TL for the first label to 87,50 TL for the seventh.
        EXPECT_TRUE(text.contains(vn::ui::formatFloat(QStringLiteral("#,##0.00 TL"), 12.5 * (i + 1))));
    }
    EXPECT_TRUE(lines.contains(QStringLiteral("Irmak Suyu İğne Ölçü Kabı"))) << text.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Üzüm")));
}

// The bars on a rendered page have the widths of the code.
TEST_F(PdfRender, BarsPrintWithTheirModuleWidths)
{
    Report r;
    Template t;
    QString err;
    // The sizes make the pixels easy to work out: the margin is 10 mm on each side and the EAN13
    // code is 95 mm wide for its 95 modules, so one module is 1 mm.
    ASSERT_TRUE(t.parse(QByteArrayLiteral("<vnreport><page left=\"10\" top=\"10\" right=\"10\" bottom=\"10\"><reportTitle height=\"30\">"
                                          "<barcode name=\"B\" left=\"0\" top=\"0\" width=\"95\" height=\"20\" type=\"EAN13\" showText=\"false\">4006381333931</barcode>"
                                          "<barcode name=\"C\" left=\"100\" top=\"0\" width=\"80\" height=\"20\" type=\"CODE128\" showText=\"false\">VN-2024/42</barcode>"
                                          "</reportTitle></page></vnreport>"),
                        &err))
        << err.toStdString();
    r.setTemplate(t);
    QStringList files;
    const QString png = dir.filePath(QStringLiteral("b.png"));
    ASSERT_TRUE(r.exportImages(png, "PNG", 254, &files)) << r.errorString().toStdString();  // 10 px per mm
    const QImage img(files.value(0));
    ASSERT_FALSE(img.isNull());
    // Measures the lengths of dark and light stretches along one row of pixels, beginning with the
    // first dark one. The result lines up with the encoder's list of elements, which starts with a
    // bar as well.
    auto runsAt = [&](int x0, int x1, int y) {
        auto dark = [&](int x) { return qGray(img.pixel(x, y)) < 128; };
        QVector<int> runs;
        int x = x0;
        // Skips the white before the code, or the first entry would be a gap and the comparison
        // would be off by one.
        while (x < x1 && !dark(x))
            ++x;
        while (x < x1) {
            const bool d = dark(x);
            int len = 0;
            // Each pass takes at least one pixel, because the first one has the colour d by
            // definition, so the outer loop always moves on.
            while (x < x1 && dark(x) == d) {
                ++len;
                ++x;
            }
            runs << len;
        }
        // The stretches alternate and start dark, so an even number means that the last one is
        // light.
        if (runs.size() % 2 == 0 && !runs.isEmpty())
            runs.removeLast();  // the white after the last bar
        return runs;
    };
    struct Code {
        const char* type;
        const char* text;
        int left;
        int width;
    };
    // Positions and widths are in pixels at 10 per mm: the second code starts at (10 + 100) * 10 =
    // 1100 and is 80 * 10 = 800 wide.
    for (const Code c : {Code{"EAN13", "4006381333931", 100, 950}, Code{"CODE128", "VN-2024/42", 1100, 800}}) {
        BarcodePattern p;
        ASSERT_TRUE(encodeBarcode(QLatin1String(c.type), QLatin1String(c.text), &p, &err));
        // Five pixels more on each side take in bars that were rounded outwards. Row 200 is 20 mm
        // down, the middle of bars that reach from 10 to 30 mm.
        const QVector<int> runs = runsAt(c.left - 5, c.left + c.width + 5, 200);
        // Equal counts are required before the loop, which uses one index for both lists.
        ASSERT_EQ(runs.size(), p.modules.size()) << c.type;
        // For EAN13 this is 950 / 95 = 10 pixels, so a stretch of 30 counts as 3 modules.
        const double module = double(c.width) / p.totalModules();
        // The tolerance of 0.6 of a module takes up edges rounded to whole pixels.
        for (int i = 0; i < runs.size(); ++i)
            EXPECT_NEAR(runs[i] / module, p.modules[i], 0.6) << c.type << " element " << i;
    }
}

TEST_F(PdfRender, DocumentInformation)
{
    Report r;
    ASSERT_TRUE(r.load(fixture(QStringLiteral("liste-grup.fr3"))));
    r.setDataSource(QStringLiteral("Hareket"), movements(2));
    // The title prints both dates, so the variables need a value; its content does not matter
    // here.
    r.setVariable(QStringLiteral("TarihBasla"), QString());
    r.setVariable(QStringLiteral("TarihBitis"), QString());
    // The order is title, author, subject and creator, as the lines checked below show.
    const PdfInfo info{QStringLiteral("Örnek Yazılım"), QStringLiteral("Örnek Software"), QStringLiteral("Örnek PDF export"),
                       QStringLiteral("Örnek Yazılım (örnek.com.tr)")};
    const QString path = pdf(r, info);
    QProcess p;
    // With this option pdfinfo writes UTF-8, which the decoding below relies on for the Turkish
    // letters.
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0) << QString::fromUtf8(p.readAllStandardError()).toStdString();
    const QStringList lines = normLines(out);
    EXPECT_TRUE(lines.contains(QStringLiteral("Title: Örnek Yazılım"))) << out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Author: Örnek Software"))) << out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Subject: Örnek PDF export"))) << out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Creator: Örnek Yazılım (örnek.com.tr)"))) << out.toStdString();
    // A4 in points is 210 / 25.4 * 72 = 595.276 by 841.89. The number of decimals can differ
    // between versions of the tool, so the name of the format alone is enough.
    EXPECT_TRUE(lines.contains(QStringLiteral("Page size: 595.276 x 841.89 pts (A4)")) || out.contains(QStringLiteral("(A4)")))
        << out.toStdString();
    // The text is still there after the update.
    EXPECT_TRUE(pdfText(path).contains(QStringLiteral("CARİ HAREKET LİSTESİ")));
}

}  // namespace

namespace {

// The box around the dark pixels of an area of the image.
QRect inkBox(const QImage& img, const QRect& area)
{
    // Starts as a null rectangle, and joining that with a pixel gives just the pixel. It stays
    // empty when nothing dark is found. The area must lie inside the image, as nothing here clips
    // it.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

// A heading turned a quarter left: kept through the file, painted upwards on
// the page and in the PDF, its text still text there.
TEST_F(PdfRender, QuarterTurnedTextReadsUpwards)
{
    Template t;
    t.reportTitle = Band{};
    t.reportTitle->kind = BandKind::ReportTitle;
    // The band has to be as high as the turned object's box of 60 mm.
    t.reportTitle->height = 60;
    ReportObject duz;
    duz.name = QStringLiteral("Duz");
    duz.geometry = QRectF(0, 0, 60, 8);
    duz.text = QStringLiteral("DÜZ YAZI ÇĞŞ");
    // Copied from the upright text, so that the two differ only in name, place, text and rotation
    // and their shapes can be compared.
    ReportObject dik = duz;
    dik.name = QStringLiteral("Dik");
    dik.geometry = QRectF(100, 0, 8, 60);
    dik.text = QStringLiteral("YUKARI YAZI İĞŞ");
    dik.rotation = 90;
    t.reportTitle->objects = {duz, dik};

    Template okunan;
    QString hata;
    // Writes the template and reads it back, so the angle is checked as it survives in the file
    // and not only in memory.
    ASSERT_TRUE(okunan.parse(t.serialize(), &hata)) << hata.toStdString();
    EXPECT_EQ(okunan.findObject(QStringLiteral("Dik"))->rotation, 90);
    EXPECT_EQ(okunan.findObject(QStringLiteral("Duz"))->rotation, 0);
    // The upright object must leave the attribute out, so files without turned text stay as they
    // are.
    EXPECT_FALSE(t.serialize().contains("rotation=\"0\""));
    // An angle of 45 does not make the file invalid; the object is read as upright.
    ASSERT_TRUE(okunan.parse(QByteArray("<vnreport version=\"1\"><page><reportTitle height=\"10\">"
                                        "<text name=\"A\" left=\"0\" top=\"0\" width=\"5\" height=\"5\" rotation=\"45\">a</text>"
                                        "</reportTitle></page></vnreport>"),
                             &hata))
        << hata.toStdString();
    EXPECT_EQ(okunan.findObject(QStringLiteral("A"))->rotation, 0);  // only the quarter turn is known

    Report r;
    r.setTemplate(t);
    // At this scale the A4 page is 840 by 1188 pixels.
    const double s = 4;  // px per mm
    QImage img(int(210 * s), int(297 * s), QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&img);
        paintPage(p, r.prepared(), 0, s);
    }
    // The left margin is used for the top as well, so the areas below fit only while both margins
    // of the default page are equal.
    const double kenar = t.page.marginLeft * s;
    // Each area is the object's own box moved by the margin, so ink from the other object cannot
    // get into the measurement.
    const QRect duzKutu = inkBox(img, QRect(int(kenar), int(kenar), int(60 * s), int(8 * s)));
    const QRect dikKutu = inkBox(img, QRect(int(kenar + 100 * s), int(kenar), int(8 * s), int(60 * s)));
    ASSERT_FALSE(duzKutu.isEmpty());
    ASSERT_FALSE(dikKutu.isEmpty());
    // A line of text is much longer than it is high. Turned by a quarter the proportions swap,
    // which shows that the letters themselves were turned and not just broken into short lines.
    EXPECT_GT(duzKutu.width(), 3 * duzKutu.height());
    // This shape would be the same for a turn to the right. The bottom edge checked next tells
    // them apart: the text begins at the bottom, so its ink must reach into the last 10 mm of the
    // 60 mm box.
    EXPECT_GT(dikKutu.height(), 3 * dikKutu.width());
    // Upwards: the first letter at the bottom of the box.
    EXPECT_GT(dikKutu.bottom(), int(kenar + 50 * s));

    // The words must come out whole and in reading order, which would fail if the turned text were
    // drawn as a picture or as outlines.
    const QString metin = pdfText(pdf(r));
    EXPECT_TRUE(metin.contains(QStringLiteral("DÜZ YAZI ÇĞŞ"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("YUKARI YAZI İĞŞ"))) << metin.toStdString();
}
