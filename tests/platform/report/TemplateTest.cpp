/*
 * Checks that templates load from the fixture files, keep their content through serialize and
 * parse, and turn down bad input with a Turkish message. The round trip builds a template in
 * memory, writes it and compares what is read back; the table of bad inputs runs one parse per
 * row. Load, parse and save share one convention: they return false on failure and put the reason
 * into the string passed in. The tests match only a part of that text, so the rest of a message
 * may change freely.
 */
#include "ReportTestUtil.h"

#include "platform/report/Template.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vn::report;
using vn::report::test::fixture;

namespace {

TEST(Template, FixturesLoad)
{
    // A non-fatal check, so one broken fixture does not hide the result of the others.
    for (const char* name : {"liste-grup.fr3", "fatura.fr3", "barkod-etiket.fr3"}) {
        Template t;
        QString err;
        EXPECT_TRUE(t.load(fixture(QLatin1String(name)), &err)) << name << ": " << err.toStdString();
    }
    Template t;
    QString err;
    ASSERT_TRUE(t.load(fixture(QStringLiteral("liste-grup.fr3")), &err));
    ASSERT_EQ(t.dataBands.size(), 1u);
    const Band& data = t.dataBands[0];
    EXPECT_EQ(data.dataset, QStringLiteral("Hareket"));
    ASSERT_EQ(data.groups.size(), 1u);
    EXPECT_EQ(data.groups[0].condition, QStringLiteral("[Hareket.\"Grup\"]"));
    EXPECT_TRUE(data.groups[0].header && data.groups[0].footer);
    EXPECT_TRUE(t.reportTitle && t.pageHeader && t.columnHeader && t.pageFooter && t.reportSummary);
    EXPECT_DOUBLE_EQ(t.page.pageWidth(), 210);
    // findObject also hands back the band that holds the object. The comparison is by address: it
    // has to be the template's own band and not a copy, so the pointer goes stale once dataBands
    // is rebuilt or grows.
    Band* band = nullptr;
    ReportObject* borc = t.findObject(QStringLiteral("Borc"), &band);
    ASSERT_TRUE(borc);
    EXPECT_EQ(band, &t.dataBands[0]);
    EXPECT_EQ(borc->align, HAlign::Right);
    EXPECT_EQ(borc->numberFormat, QStringLiteral("###,###,##0.00"));
    EXPECT_EQ(borc->geometry, QRectF(120, 0, 35, 5));
}

// Everything the designer can set survives a write and a read.
TEST(Template, RoundTripKeepsEveryProperty)
{
    Template t;
    t.name = QStringLiteral("Deneme ÇĞİ");
    t.doublePass = false;
    t.page.setPaper(QStringLiteral("A5"));
    t.page.landscape = true;
    t.page.marginLeft = 12.5;
    Band title;
    title.kind = BandKind::ReportTitle;
    title.height = 20;
    ReportObject text;
    text.name = QStringLiteral("Metin1");
    text.geometry = QRectF(1.5, 2, 80.25, 6);
    // The angle brackets, ampersand, quotes and line break all have a meaning in XML or may be
    // normalised by a reader, so this text comes back unchanged only if it is escaped properly.
    text.text = QStringLiteral("Sayın [Cari.\"Unvan\"] <&> \"tırnak\"\n2. satır");
    text.fontFamily = QStringLiteral("DejaVu Serif");
    text.fontSize = 11.5;
    text.bold = text.italic = text.underline = true;
    text.color = QColor(QStringLiteral("#123456"));
    text.align = HAlign::Justify;
    text.valign = VAlign::Bottom;
    text.wordWrap = false;
    text.stretch = true;
    text.numberFormat = QStringLiteral("#,##0.00;-#,##0.00;''");
    text.dateFormat = QStringLiteral("dd mmmm yyyy");
    text.borders = BorderLeft | BorderBottom;
    text.borderWidth = 0.5;
    text.borderColor = Qt::red;
    text.fill = QColor(QStringLiteral("#eeeeee"));
    // push_back stores a copy, so text stays available as the expected value for the checks at the
    // end.
    title.objects.push_back(text);
    ReportObject line;
    line.kind = ObjectKind::Line;
    line.name = QStringLiteral("Cizgi1");
    // A horizontal line has a height of zero, and such a geometry has to be accepted when read
    // back.
    line.geometry = QRectF(0, 10, 100, 0);
    line.borderWidth = 0.8;
    title.objects.push_back(line);
    ReportObject pic;
    pic.kind = ObjectKind::Picture;
    pic.name = QStringLiteral("Logo");
    pic.geometry = QRectF(0, 0, 30, 15);
    pic.text = QStringLiteral("[AktifSirket.\"LogoYolu\"]");
    pic.keepAspect = false;
    title.objects.push_back(pic);
    ReportObject bc;
    bc.kind = ObjectKind::Barcode;
    bc.name = QStringLiteral("Barkod1");
    bc.geometry = QRectF(40, 0, 40, 15);
    bc.barcodeType = QStringLiteral("EAN13");
    bc.showText = false;
    bc.text = QStringLiteral("[Stok.\"Barkod\"]");
    title.objects.push_back(bc);
    // This copies the band, so all four objects have to be in title by now; later additions would
    // not reach the template.
    t.reportTitle = title;
    Band data;
    data.kind = BandKind::MasterData;
    data.name = QStringLiteral("Ana");
    data.dataset = QStringLiteral("Fatura");
    data.columns = 3;
    Group g;
    g.condition = QStringLiteral("[Fatura.\"Tur\"]");
    // Only the footer is created. The header stays unset, and the reader must not make an empty
    // band out of it.
    g.footer = Band{};
    g.footer->kind = BandKind::GroupFooter;
    data.groups.push_back(g);
    Band detail;
    detail.kind = BandKind::DetailData;
    detail.dataset = QStringLiteral("Satir");
    detail.masterField = QStringLiteral("FaturaID");
    detail.detailField = QStringLiteral("BagliID");
    // Details and groups are added before data itself is copied into the template below.
    data.details.push_back(detail);
    t.dataBands.push_back(data);

    Template back;
    QString err;
    ASSERT_TRUE(back.parse(t.serialize(), &err)) << err.toStdString();
    // Equal output shows that what is written is also read. A property that serialize leaves out
    // would be absent on both sides and go unnoticed, which is why single values are compared as
    // well.
    EXPECT_EQ(back.serialize(), t.serialize());
    EXPECT_EQ(back.name, t.name);
    EXPECT_FALSE(back.doublePass);
    EXPECT_TRUE(back.page.landscape);
    // A5 measures 148 x 210 mm, so a width of 210 needs both the paper and the landscape flag to
    // survive; without the flag it would be 148.
    EXPECT_DOUBLE_EQ(back.page.pageWidth(), 210);
    // Objects keep their order: 0 is the text, 1 the line, 2 the picture and 3 the barcode.
    const ReportObject& o = back.reportTitle->objects[0];
    EXPECT_EQ(o.text, text.text);
    EXPECT_EQ(o.fontFamily, text.fontFamily);
    EXPECT_EQ(o.borders, text.borders);
    EXPECT_EQ(o.fill, text.fill);
    EXPECT_EQ(o.align, HAlign::Justify);
    EXPECT_EQ(o.valign, VAlign::Bottom);
    EXPECT_FALSE(o.wordWrap);
    EXPECT_TRUE(o.stretch);
    EXPECT_EQ(back.reportTitle->objects[2].text, pic.text);
    EXPECT_FALSE(back.reportTitle->objects[3].showText);
    ASSERT_EQ(back.dataBands.size(), 1u);
    EXPECT_EQ(back.dataBands[0].columns, 3);
    EXPECT_EQ(back.dataBands[0].details[0].detailField, QStringLiteral("BagliID"));
    EXPECT_FALSE(back.dataBands[0].groups[0].header.has_value());
    EXPECT_EQ(back.allBands().size(), 4u);  // title, data, detail, group footer
}

// messagePart is UTF-8 and has to occur somewhere in the error text; for bad numbers it often
// names the attribute with its value.
struct BadCase {
    const char* xml;
    const char* messagePart;
};

class TemplateErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(TemplateErrors, AreReportedInTurkish)
{
    Template t;
    // A name set beforehand makes it visible if a failed parse has already overwritten the
    // template.
    t.name = QStringLiteral("önceki");
    QString err;
    EXPECT_FALSE(t.parse(QByteArray(GetParam().xml), &err));
    EXPECT_TRUE(err.contains(QString::fromUtf8(GetParam().messagePart))) << err.toStdString();
    EXPECT_EQ(t.name, QStringLiteral("önceki"));  // a failed read changes nothing
}

// The margin rows are about sums: on A4, 210 x 297 mm, 150 + 150 leaves no width. With landscape
// the height is 210, so 110 + 110 leaves nothing either, although it would fit upright; the check
// has to use the turned page.
INSTANTIATE_TEST_SUITE_P(
    Table, TemplateErrors,
    ::testing::Values(BadCase{"", "kök öğe"}, BadCase{"<report/>", "kök öğe"}, BadCase{"<vnreport/>", "sayfa tanımı yok"},
                      BadCase{"<vnreport><page><masterData><text>x</text>", "satır"},
                      BadCase{"<vnreport><page><bogus/></page></vnreport>", "Beklenmeyen öğe 'bogus'"},
                      BadCase{"<vnreport><page><pageHeader height=\"abc\"/></page></vnreport>", "Geçersiz sayı"},
                      BadCase{"<vnreport><page><pageHeader><text size=\"0\">x</text></pageHeader></page></vnreport>", "Geçersiz sayı"},
                      BadCase{"<vnreport><page><pageHeader><text>a<b/></text></pageHeader></page></vnreport>", "öğe olamaz"},
                      // Sizes that are not finite or beyond any paper.
                      BadCase{"<vnreport><page><masterData height=\"inf\"/></page></vnreport>", "height=\"inf\""},
                      BadCase{"<vnreport><page><masterData height=\"nan\"/></page></vnreport>", "height=\"nan\""},
                      BadCase{"<vnreport><page><pageFooter height=\"1e300\"/></page></vnreport>", "0 ile 10000 arasında"},
                      BadCase{"<vnreport><page width=\"inf\"/></vnreport>", "width=\"inf\""},
                      BadCase{"<vnreport><page paper=\"Custom\" height=\"1e9\"/></vnreport>", "height=\"1e9\""},
                      BadCase{"<vnreport><page left=\"150\" right=\"150\"/></vnreport>", "Kenar boşlukları"},
                      BadCase{"<vnreport><page orientation=\"landscape\" top=\"110\" bottom=\"110\"/></vnreport>", "Kenar boşlukları"},
                      BadCase{"<vnreport><page><masterData columns=\"inf\"/></page></vnreport>", "columns=\"inf\""},
                      BadCase{"<vnreport><page><pageHeader><text width=\"inf\">x</text></pageHeader></page></vnreport>", "width=\"inf\""},
                      BadCase{"<vnreport><page><pageHeader><text top=\"-1e12\">x</text></pageHeader></page></vnreport>", "top=\"-1e12\""},
                      BadCase{"<vnreport><page><pageHeader><text size=\"1e6\">x</text></pageHeader></page></vnreport>", "size=\"1e6\""},
                      BadCase{"<vnreport><page><pageHeader><line lineWidth=\"nan\"/></pageHeader></page></vnreport>", "lineWidth=\"nan\""}));

// Data bands nest one level per detail band: a deep nest is refused before
// it can exhaust the stack of the reader or of the engine.
TEST(Template, DeeplyNestedDetailBandsAreRefused)
{
    // Builds well-formed XML with the given number of detail bands inside one master band, so a
    // refusal can only come from the depth. For 2 levels it opens two detailData elements and
    // closes two.
    auto nested = [](int levels) {
        QByteArray xml = "<vnreport><page><masterData dataset=\"A\">";
        for (int i = 0; i < levels; ++i)
            xml += "<detailData dataset=\"A\">";
        for (int i = 0; i < levels; ++i)
            xml += "</detailData>";
        return xml + "</masterData></page></vnreport>";
    };
    Template t;
    QString err;
    EXPECT_TRUE(t.parse(nested(15), &err)) << err.toStdString();
    // 17 lies just above the accepted 15, while 100000 shows that reading stops early and does not
    // first descend through the whole nest.
    for (int levels : {17, 100000}) {
        EXPECT_FALSE(t.parse(nested(levels), &err)) << levels;
        EXPECT_TRUE(err.contains(QStringLiteral("iç içe"))) << levels << ": " << err.toStdString();
    }
}

TEST(Template, MissingFileAndAtomicSave)
{
    QTemporaryDir dir;
    Template t;
    QString err;
    EXPECT_FALSE(t.load(dir.filePath(QStringLiteral("yok.fr3")), &err));
    EXPECT_TRUE(err.startsWith(QStringLiteral("Rapor şablonu bulunamadı"))) << err.toStdString();
    // The folder does not exist, and save has to report that instead of creating it.
    EXPECT_FALSE(t.save(dir.filePath(QStringLiteral("olmayan/klasor/x.fr3")), &err));
    EXPECT_TRUE(err.startsWith(QStringLiteral("Rapor şablonu yazılamadı"))) << err.toStdString();
    // The same object is used after a failed load and a failed save, so neither may leave it
    // unusable.
    ASSERT_TRUE(t.load(fixture(QStringLiteral("fatura.fr3")), &err));
    const QString path = dir.filePath(QStringLiteral("Ana-Fatura-Formu-1.fr3"));
    ASSERT_TRUE(t.save(path, &err)) << err.toStdString();
    Template back;
    ASSERT_TRUE(back.load(path, &err)) << err.toStdString();
    // Comparing the serialized form covers the whole template without naming its fields.
    EXPECT_EQ(back.serialize(), t.serialize());
}

}  // namespace
