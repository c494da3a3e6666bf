/*
 * Runs whole reports through the layout engine and checks the prepared pages: item text, position,
 * page and the error list. Most tests build a small template from XML, attach in-memory tables and
 * variables, then call prepared(), which lays the report out; the ListReport tests share a
 * template file and its data instead. Items are found by the name of the template object they came
 * from. Sums are recomputed from the printed text, so that formatting and page breaks are tested
 * along with the arithmetic.
 */
#include "ReportTestUtil.h"

#include "platform/report/Expression.h"
#include "platform/report/Report.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <map>

using namespace vn::report;
using namespace vn::report::test;

namespace {

// Items come back in the page's own order, which the tests rely on when they index the result. The
// pointers lead into the prepared report, so they must not be kept across a change that prepares
// it again. Items without a style have no name to match and are passed over.
std::vector<const PreparedItem*> named(const PreparedReport& r, int page, const QString& name)
{
    std::vector<const PreparedItem*> out;
    for (const PreparedItem& it : r.pages[page].items)
        if (it.style && it.style->name == name)
            out.push_back(&it);
    return out;
}

// With 10 mm margins an A4 page leaves a body 190 mm wide and 277 mm high, ending 287 mm from the
// top; the positions expected in the tests below come from these numbers. The two-argument arg()
// fills both places in one pass, so a percent sign and digit inside the bands stay as they are.
QString wrapPage(const QString& bands, const QString& page = QStringLiteral("paper=\"A4\""))
{
    return QStringLiteral("<vnreport><page %1 left=\"10\" top=\"10\" right=\"10\" bottom=\"10\">%2</page></vnreport>").arg(page, bands);
}

// A parse error is recorded here with its message, and false lets the caller's ASSERT stop the
// test before it reads pages from a report without its template.
bool loadXml(Report& r, const QString& xml)
{
    Template t;
    QString err;
    if (!t.parse(xml.toUtf8(), &err)) {
        ADD_FAILURE() << err.toStdString();
        return false;
    }
    r.setTemplate(t);
    return true;
}

// Each test gets a fresh report with the same template, rows and dates. A failed load is fatal in
// SetUp, so GoogleTest then skips the test body. The date expressions are quoted string literals
// with a space at the end, which has to survive into the printed range.
class ListReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(r.load(fixture(QStringLiteral("liste-grup.fr3")))) << r.errorString().toStdString();
        r.setDataSource(QStringLiteral("Hareket"), movements(40));
        r.setVariableExpression(QStringLiteral("TarihBasla"), QStringLiteral("'01.03.2024 '"));
        r.setVariableExpression(QStringLiteral("TarihBitis"), QStringLiteral("'31.03.2024 '"));
    }
    Report r;
};

TEST_F(ListReport, PageFootersSumTheRowsOfTheirPage)
{
    const PreparedReport& p = r.prepared();
    // With fewer pages, a footer that wrongly kept adding from page to page could go unnoticed.
    ASSERT_GE(p.pageCount(), 3);
    EXPECT_TRUE(p.errors.isEmpty()) << p.errors.join(QLatin1Char('\n')).toStdString();
    double total = 0;
    int rows = 0;
    for (int i = 0; i < p.pageCount(); ++i) {
        double sum = 0;
        // The expected sum is taken from the amounts printed on this page, read back from their
        // Turkish number format. The tolerance covers the rounding of adding doubles.
        for (const PreparedItem* it : named(p, i, QStringLiteral("Borc"))) {
            sum += trNumber(it->text);
            ++rows;
        }
        total += sum;
        const auto footer = named(p, i, QStringLiteral("SayfaBorc"));
        ASSERT_EQ(footer.size(), 1u) << "page " << i;
        EXPECT_NEAR(trNumber(footer[0]->text), sum, 0.001) << "page " << i;
    }
    EXPECT_EQ(rows, 120);
    // The grand total is looked for on the last page and must equal the sum of all pages, so a row
    // lost or printed twice at a page break shows here or in the row count.
    const auto grand = named(p, p.pageCount() - 1, QStringLiteral("GenelBorc"));
    ASSERT_EQ(grand.size(), 1u);
    EXPECT_NEAR(trNumber(grand[0]->text), total, 0.001);
    EXPECT_EQ(named(p, p.pageCount() - 1, QStringLiteral("GenelYazi"))[0]->text, QStringLiteral("Genel Toplam (120 kayıt)"));
}

TEST_F(ListReport, GroupFootersSumTheirGroupAcrossPages)
{
    const PreparedReport& p = r.prepared();
    // The sum lives outside the page loop because a group may run over a page break. It returns to
    // zero only at a group footer, which relies on the items being listed in the order they were
    // printed.
    double sum = 0;
    int groups = 0;
    QStringList names;
    for (int i = 0; i < p.pageCount(); ++i) {
        for (const PreparedItem& it : p.pages[i].items) {
            if (!it.style)
                continue;
            if (it.style->name == QLatin1String("Borc"))
                sum += trNumber(it.text);
            else if (it.style->name == QLatin1String("GrupBorc")) {
                EXPECT_NEAR(trNumber(it.text), sum, 0.001) << "group " << groups;
                sum = 0;
                ++groups;
            } else if (it.style->name == QLatin1String("GrupToplamYazi")) {
                names << it.text;
            }
        }
    }
    EXPECT_EQ(groups, 3);
    // A footer shows the group that ends, not the next one.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Grup Toplamı Banka"), QStringLiteral("Grup Toplamı Çek İşlemleri"),
                                  QStringLiteral("Grup Toplamı Kasa")}));
}

TEST_F(ListReport, BandsStayWholeAndInsideTheBody)
{
    const PreparedReport& p = r.prepared();
    // Page height less the 10 mm bottom margin and the 7 mm page footer: rows have to end at or
    // above 280 mm.
    const double footerTop = 297 - 10 - 7;
    for (int i = 0; i < p.pageCount(); ++i) {
        const auto dates = named(p, i, QStringLiteral("Tarih"));
        const auto amounts = named(p, i, QStringLiteral("Borc"));
        // Date and amount belong to the same row band. A band split by a page break would give the
        // page unequal counts or put the pair at different heights.
        ASSERT_EQ(dates.size(), amounts.size());
        for (size_t k = 0; k < dates.size(); ++k) {
            EXPECT_DOUBLE_EQ(dates[k]->rect.top(), amounts[k]->rect.top());
            EXPECT_LE(amounts[k]->rect.bottom(), footerTop + 1e-6);
        }
        // Page header, column header and footer on every page; the title on the first only.
        EXPECT_EQ(named(p, i, QStringLiteral("SayfaNo"))[0]->text, QStringLiteral("Sayfa %1 / %2").arg(i + 1).arg(p.pageCount()));
        EXPECT_EQ(named(p, i, QStringLiteral("BasBorc")).size(), 1u);
        EXPECT_EQ(named(p, i, QStringLiteral("Baslik")).size(), i == 0 ? 1u : 0u);
    }
    EXPECT_EQ(named(p, 0, QStringLiteral("TarihAraligi"))[0]->text, QStringLiteral("Tarih Aralığı: 01.03.2024  - 31.03.2024 "));
}

TEST(Engine, ExpressionErrorsPrintAMarkerAndAreListed)
{
    Report r;
    // Each object fails in its own way: an unknown field, a division by zero, a bracket left open,
    // a variable that uses itself, a barcode that isn't a number and a picture file that doesn't
    // exist. The good text sits in the same band, to show that its neighbours' errors don't stop
    // it.
    ASSERT_TRUE(loadXml(r, wrapPage(QStringLiteral(
                                        "<masterData dataset=\"T\" height=\"5\">"
                                        "<text name=\"Iyi\" width=\"50\" height=\"5\">[T.\"Ad\"]</text>"
                                        "<text name=\"Kotu\" left=\"50\" width=\"50\" height=\"5\">[T.\"Yok\"]</text>"
                                        "<text name=\"Bolme\" left=\"100\" width=\"50\" height=\"5\">[10 / T.\"Sifir\"]</text>"
                                        "<text name=\"Acik\" left=\"150\" width=\"40\" height=\"5\">[T.\"Ad\"</text>"
                                        "</masterData>"
                                        "<reportSummary height=\"5\"><text name=\"Oz\" width=\"50\" height=\"5\">[Dongu]</text>"
                                        "<barcode name=\"Bk\" left=\"60\" width=\"40\" height=\"5\" type=\"EAN13\">abc</barcode>"
                                        "<picture name=\"Rs\" left=\"100\" width=\"10\" height=\"5\" file=\"yok.png\"/></reportSummary>"))));
    auto t = std::make_shared<TableSource>(QStringList{QStringLiteral("Ad"), QStringLiteral("Sifir")});
    t->addRow({QStringLiteral("Ayşe"), 0});
    t->addRow({QStringLiteral("Fatma"), 0});
    r.setDataSource(QStringLiteral("T"), t);
    // The variable refers to itself; without a check its evaluation would never end.
    r.setVariableExpression(QStringLiteral("Dongu"), QStringLiteral("Dongu + 1"));
    const PreparedReport& p = r.prepared();
    ASSERT_EQ(p.pageCount(), 1);
    const auto good = named(p, 0, QStringLiteral("Iyi"));
    ASSERT_EQ(good.size(), 2u);
    EXPECT_EQ(good[1]->text, QStringLiteral("Fatma"));
    for (const char* bad : {"Kotu", "Bolme", "Acik", "Oz", "Bk"}) {
        const auto items = named(p, 0, QLatin1String(bad));
        ASSERT_FALSE(items.empty()) << bad;
        EXPECT_EQ(items[0]->text, errorMarker()) << bad;
        EXPECT_TRUE(items[0]->error);
    }
    // A picture that can't be read leaves no item at all, unlike the failed texts and the barcode,
    // which print the marker. It is still listed among the errors.
    EXPECT_TRUE(named(p, 0, QStringLiteral("Rs")).empty());
    // One entry per object and message, however many rows.
    const QStringList& e = p.errors;
    // Both rows fail on this field, yet one entry is expected. filter() matches part of a string,
    // so the rest of the message is free to change.
    EXPECT_EQ(e.filter(QStringLiteral("Kotu: Alan bulunamadı: T.\"Yok\"")).size(), 1) << e.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(e.filter(QStringLiteral("Bolme: Sıfıra bölme")).size(), 1);
    EXPECT_EQ(e.filter(QStringLiteral("Acik: Kapanmamış köşeli parantez")).size(), 1);
    EXPECT_EQ(e.filter(QStringLiteral("Oz: Değişken Dongu")).size(), 1);
    EXPECT_EQ(e.filter(QStringLiteral("Bk: EAN-13")).size(), 1);
    EXPECT_EQ(e.filter(QStringLiteral("Rs: Resim okunamadı")).size(), 1);
}

TEST(Engine, TooDeepExpressionsPrintAMarkerWithTheReason)
{
    Report r;
    // Two shapes of depth: 5,000 nested parentheses, and 50,000 additions in a row, which look
    // flat but form a deep tree when each sum becomes the left side of the next. Recursing through
    // either without a limit could exhaust the stack. The second stands inside SUM, so the limit
    // has to hold for an aggregate's argument too.
    const QString nested = QString(5000, u'(') + u'1' + QString(5000, u')');
    const QString sum = QStringLiteral("1") + QStringLiteral(" + 1").repeated(50000);
    ASSERT_TRUE(loadXml(r, wrapPage(QStringLiteral("<reportSummary height=\"10\">"
                                                   "<text name=\"Ic\" width=\"50\" height=\"5\">[%1]</text>"
                                                   "<text name=\"Toplam\" top=\"5\" width=\"50\" height=\"5\">[SUM(%2)]</text>"
                                                   "<text name=\"Iyi\" left=\"60\" width=\"50\" height=\"5\">[1 + 1]</text>"
                                                   "</reportSummary>")
                                        .arg(nested, sum))));
    const PreparedReport& p = r.prepared();
    ASSERT_EQ(p.pageCount(), 1);
    for (const char* bad : {"Ic", "Toplam"}) {
        const auto items = named(p, 0, QLatin1String(bad));
        ASSERT_EQ(items.size(), 1u) << bad;
        EXPECT_EQ(items[0]->text, errorMarker()) << bad;
        EXPECT_EQ(p.errors.filter(QStringLiteral("%1: İfade çok derin").arg(QLatin1String(bad))).size(), 1)
            << p.errors.join(QLatin1Char('\n')).toStdString();
    }
    // An ordinary expression in the same band still gives its value.
    EXPECT_EQ(named(p, 0, QStringLiteral("Iyi"))[0]->text, QStringLiteral("2"));
}

TEST(Engine, VariablesUsingVariablesNestUnderTheSameLimit)
{
    // V0 uses V1, ... up to the last, which is 7; each link is one level.
    auto chain = [](Report& r, const QString& prefix, int links, const QString& shape = QStringLiteral("%1")) {
        // Defines links + 1 variables, the last holding 7. The shape wraps each reference, so a
        // single link can itself be many levels deep.
        for (int i = 0; i < links; ++i)
            r.setVariableExpression(prefix + QString::number(i), shape.arg(prefix + QString::number(i + 1)));
        r.setVariableExpression(prefix + QString::number(links), QStringLiteral("7"));
    };
    Report r;
    ASSERT_TRUE(loadXml(r, wrapPage(QStringLiteral("<reportSummary height=\"25\">"
                                                   "<text name=\"Uzun\" width=\"50\" height=\"5\">[U0]</text>"
                                                   "<text name=\"Sinir\" top=\"5\" width=\"50\" height=\"5\">[S0]</text>"
                                                   "<text name=\"Asan\" top=\"10\" width=\"50\" height=\"5\">[A0]</text>"
                                                   "<text name=\"Agir\" top=\"15\" width=\"50\" height=\"5\">[G0]</text>"
                                                   "<text name=\"OrtaOnce\" left=\"60\" width=\"50\" height=\"5\">[K100]</text>"
                                                   "<text name=\"BasSonra\" left=\"60\" top=\"5\" width=\"50\" height=\"5\">[K0]</text>"
                                                   "</reportSummary>"))));
    chain(r, QStringLiteral("U"), 10000);
    // With a limit of 256 this chain has 255 links, S0 to S255, and still gives 7. The next one
    // has 256 links, A0 to A256, and must fail.
    chain(r, QStringLiteral("S"), Expression::maxDepth - 1);  // exactly the limit
    chain(r, QStringLiteral("A"), Expression::maxDepth);      // one level more
    // Every link deep in itself: the levels add up, not the count of variables.
    chain(r, QStringLiteral("G"), 200, QStringLiteral("0 + (").repeated(100) + QStringLiteral("%1") + QString(100, u')'));
    // A value kept from an earlier use still counts the levels below it.
    chain(r, QStringLiteral("K"), 300);
    const PreparedReport& p = r.prepared();
    ASSERT_EQ(p.pageCount(), 1);
    EXPECT_EQ(named(p, 0, QStringLiteral("Sinir"))[0]->text, QStringLiteral("7"));
    EXPECT_EQ(named(p, 0, QStringLiteral("OrtaOnce"))[0]->text, QStringLiteral("7"));
    for (const char* bad : {"Uzun", "Asan", "Agir", "BasSonra"}) {
        const auto items = named(p, 0, QLatin1String(bad));
        ASSERT_EQ(items.size(), 1u) << bad;
        EXPECT_EQ(items[0]->text, errorMarker()) << bad;
        EXPECT_EQ(p.errors.filter(QStringLiteral("%1: Değişken ").arg(QLatin1String(bad))).size(), 1) << bad;
    }
    // One for each of the four texts that print the marker.
    EXPECT_EQ(p.errors.filter(QStringLiteral("Değişkenler çok derin iç içe (en çok 256 düzey)")).size(), 4);
    // The message names the variable used and the one that hit the limit.
    EXPECT_EQ(p.errors.filter(QStringLiteral("Asan: Değişken A0: Değişken A255: Değişkenler çok derin")).size(), 1)
        << p.errors.join(QLatin1Char('\n')).toStdString();
}

TEST(Engine, MasterDetailLinksByKeyAndCountsLinesPerMaster)
{
    Report r;
    // Grouping by the invoice's ID makes every invoice a group, so its footer follows its detail
    // rows. SUM and COUNT there must cover just that invoice's lines. The slash between the two
    // brackets is plain text, not a division.
    ASSERT_TRUE(loadXml(r, wrapPage(QStringLiteral(
                                        "<masterData dataset=\"Fatura\" height=\"5\">"
                                        "<group condition=\"[Fatura.&quot;ID&quot;]\"><groupFooter height=\"5\">"
                                        "<text name=\"Toplam\" width=\"50\" height=\"5\">[SUM(Satir.\"Tutar\")]/[COUNT(SatirBandi)]</text>"
                                        "</groupFooter></group>"
                                        "<text name=\"No\" width=\"50\" height=\"5\">[Fatura.\"No\"]</text>"
                                        "<detailData name=\"SatirBandi\" dataset=\"Satir\" masterField=\"ID\" detailField=\"FaturaID\" height=\"5\">"
                                        "<text name=\"Kalem\" width=\"80\" height=\"5\">[Line#] [Satir.\"Ad\"]</text></detailData>"
                                        "</masterData>"))));
    auto f = std::make_shared<TableSource>(QStringList{QStringLiteral("ID"), QStringLiteral("No")});
    f->addRow({1, QStringLiteral("A-1")});
    f->addRow({2, QStringLiteral("A-2")});
    f->addRow({3, QStringLiteral("A-3")});
    auto s = std::make_shared<TableSource>(QStringList{QStringLiteral("FaturaID"), QStringLiteral("Ad"), QStringLiteral("Tutar")});
    // The detail rows are deliberately not in the order of the invoices, and the last one has a
    // key without an invoice: it must neither print nor enter a sum.
    s->addRow({2.0, QStringLiteral("vida"), 10.0});  // keys match across number types
    s->addRow({1, QStringLiteral("somun"), 5.0});
    s->addRow({2, QStringLiteral("pul"), 2.5});
    s->addRow({9, QStringLiteral("sahipsiz"), 100.0});
    r.setDataSource(QStringLiteral("Fatura"), f);
    r.setDataSource(QStringLiteral("Satir"), s);
    QStringList texts;
    for (const auto& line : r.prepared().lines(0))
        for (const PreparedItem* it : line)
            texts << it->text;
    // Line# starts again at 1 under each invoice. The second has 10 + 2.5 = 12.5 over two lines,
    // and the third, without lines, still prints its footer with zeros.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("A-1"), QStringLiteral("1 somun"), QStringLiteral("5/1"), QStringLiteral("A-2"),
                                  QStringLiteral("1 vida"), QStringLiteral("2 pul"), QStringLiteral("12,5/2"), QStringLiteral("A-3"),
                                  QStringLiteral("0/0")}));
}

TEST(Engine, ColumnsPlaceRowsSideBySide)
{
    Report r;
    ASSERT_TRUE(loadXml(r, wrapPage(QStringLiteral("<masterData dataset=\"S\" height=\"30\" columns=\"3\">"
                                                   "<text name=\"E\" width=\"50\" height=\"5\">[S.\"N\"]</text></masterData>"
                                                   "<reportSummary height=\"5\"><text name=\"Son\" width=\"50\" height=\"5\">son</text></reportSummary>"))));
    auto s = std::make_shared<TableSource>(QStringList{QStringLiteral("N")});
    // One label more than a page holds, so the second page gets a single label and an unfinished
    // row.
    for (int i = 1; i <= 28; ++i)
        s->addRow({i});
    r.setDataSource(QStringLiteral("S"), s);
    const PreparedReport& p = r.prepared();
    ASSERT_EQ(p.pageCount(), 2);  // 9 rows of 3 labels fit a page (277 mm / 30 mm)
    const auto first = named(p, 0, QStringLiteral("E"));
    ASSERT_EQ(first.size(), 27u);
    // Three columns share the 190 mm body, so neighbours stand 63.33 mm apart at the same height.
    // The fourth label, index 3, opens the second row 30 mm lower.
    EXPECT_NEAR(first[1]->rect.left() - first[0]->rect.left(), 190.0 / 3, 1e-9);
    EXPECT_DOUBLE_EQ(first[1]->rect.top(), first[0]->rect.top());
    EXPECT_NEAR(first[3]->rect.top() - first[0]->rect.top(), 30, 1e-9);
    const auto second = named(p, 1, QStringLiteral("E"));
    ASSERT_EQ(second.size(), 1u);
    // The summary goes under the unfinished row of labels.
    EXPECT_GE(named(p, 1, QStringLiteral("Son"))[0]->rect.top(), second[0]->rect.top() + 30 - 1e-6);
}

TEST(Engine, StretchedTextGrowsItsBandAndContinuesOnTheNextPage)
{
    Report r;
    ASSERT_TRUE(loadXml(r, wrapPage(QStringLiteral("<masterData dataset=\"N\" height=\"5\">"
                                                   "<text name=\"Not\" width=\"60\" height=\"5\" stretch=\"true\">[N.\"Metin\"]</text>"
                                                   "<text name=\"Kod\" left=\"70\" width=\"20\" height=\"5\">[N.\"Kod\"]</text></masterData>"))));
    // Numbered words make each one unique, so a word lost, repeated or moved at a page break
    // changes the comparison below.
    QStringList words;
    for (int i = 0; i < 1500; ++i)
        words << QStringLiteral("kelime%1").arg(i);
    auto n = std::make_shared<TableSource>(QStringList{QStringLiteral("Metin"), QStringLiteral("Kod")});
    n->addRow({QStringLiteral("kısa not"), QStringLiteral("K1")});
    n->addRow({words.join(QLatin1Char(' ')), QStringLiteral("K2")});
    n->addRow({QStringLiteral("son"), QStringLiteral("K3")});
    r.setDataSource(QStringLiteral("N"), n);
    const PreparedReport& p = r.prepared();
    ASSERT_GE(p.pageCount(), 3);
    QStringList printed;
    for (int i = 0; i < p.pageCount(); ++i)
        for (const PreparedItem* it : named(p, i, QStringLiteral("Not"))) {
            // The body ends at 297 - 10 = 287 mm; a stretched text has to be cut there and carried
            // on.
            EXPECT_LE(it->rect.bottom(), 287 + 1e-6);
            printed << it->text;
        }
    // Nothing lost, nothing twice.
    EXPECT_EQ(printed.join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("kısa"), QStringLiteral("not")} + words + QStringList{QStringLiteral("son")}));
    // The long note starts on a fresh page rather than in the rest of page one.
    EXPECT_EQ(named(p, 1, QStringLiteral("Kod"))[0]->text, QStringLiteral("K2"));
}

// Each page of a long stretched text used to lay out the whole rest again:
// 400,000 characters took over 4 s, a megabyte about a minute.
TEST(Engine, MegabyteOfStretchedTextIsPreparedInLinearTime)
{
    // Time grows with the text's length, not its square: ten times the text
    // may take about ten times as long (quadratic preparation took 100 times
    // and a megabyte never finished), whatever the machine's speed and load.
    const auto hazirla = [](int uzunluk, QString* metin, QString* basilan) {
        Report r;
        EXPECT_TRUE(loadXml(r, wrapPage(QStringLiteral("<masterData dataset=\"N\" height=\"5\">"
                                                       "<text name=\"Not\" width=\"60\" height=\"5\" stretch=\"true\">[N.\"Metin\"]</text>"
                                                       "</masterData>"))));
        QString text;
        text.reserve(uzunluk + 16);
        // Every 40th word ends with a line break, so the text has many paragraphs instead of a
        // single endless one. The reserve leaves room for the last word to pass the requested
        // length.
        for (int i = 0; text.size() < uzunluk; ++i)
            text += QStringLiteral("söz%1").arg(i) + (i % 40 == 39 ? u'\n' : u' ');
        auto n = std::make_shared<TableSource>(QStringList{QStringLiteral("Metin")});
        n->addRow({text});
        r.setDataSource(QStringLiteral("N"), n);
        QElapsedTimer t;
        // The clock covers prepared() alone; building the text, parsing the template and
        // collecting the printed pieces stay outside it.
        t.start();
        const PreparedReport& p = r.prepared();
        const qint64 ms = t.elapsed();
        // The pieces are copied out here because the report and its pages are gone once the lambda
        // returns.
        if (basilan) {
            for (int i = 0; i < p.pageCount(); ++i)
                for (const PreparedItem* it : named(p, i, QStringLiteral("Not"))) {
                    EXPECT_LE(it->rect.bottom(), 287 + 1e-6);
                    *basilan += it->text + u' ';
                }
        }
        if (metin)
            *metin = text;
        return ms;
    };
    const qint64 kisa = hazirla(100 * 1000, nullptr, nullptr);
    QString text, printed;
    const qint64 uzun = hazirla(1000 * 1000, &text, &printed);
    RecordProperty("prepare_ms", int(uzun));
    // The limit lies between linear and quadratic growth. If the short text takes 40 ms, the long
    // one may take 1,500 ms: linear growth needs about 400, quadratic about 4,000. The fixed 500
    // ms keeps a very short first measurement from making the limit too tight.
    EXPECT_LT(uzun, 25 * kisa + 500) << "100 KB: " << kisa << " ms, 1 MB: " << uzun << " ms";
    // simplified() turns each run of spaces and line breaks into one space, so the places where
    // lines and pages broke don't count as differences.
    EXPECT_EQ(printed.simplified(), text.simplified()) << "nothing lost, nothing twice";
}

TEST(Engine, EmptyAndMissingDatasets)
{
    Report r;
    // One dataset exists but has no rows; the other is named in the template and never attached.
    // Just the second is an error.
    ASSERT_TRUE(loadXml(r, wrapPage(QStringLiteral(
                                        "<masterData name=\"Satir\" dataset=\"Bos\" height=\"5\"><text name=\"SatirMetin\" width=\"50\" height=\"5\">[Bos.\"A\"]</text></masterData>"
                                        "<masterData dataset=\"Kayip\" height=\"5\"><text width=\"50\" height=\"5\">x</text></masterData>"
                                        "<reportSummary height=\"5\"><text name=\"Oz\" width=\"90\" height=\"5\">[COUNT(Satir)] kayıt, [SUM(Bos.\"A\")]; [Bos.\"A\"]</text></reportSummary>"))));
    r.setDataSource(QStringLiteral("Bos"), std::make_shared<TableSource>(QStringList{QStringLiteral("A")}));
    const PreparedReport& p = r.prepared();
    ASSERT_EQ(p.pageCount(), 1);
    EXPECT_TRUE(named(p, 0, QStringLiteral("SatirMetin")).empty());
    // Without rows the count and the sum are 0, while the plain field prints as empty text, which
    // leaves the space after the semicolon.
    EXPECT_EQ(named(p, 0, QStringLiteral("Oz"))[0]->text, QStringLiteral("0 kayıt, 0; "));
    EXPECT_EQ(p.errors.filter(QStringLiteral("Veri kümesi bulunamadı: Kayip")).size(), 1);
}

TEST(Engine, AggregatesAndTheCurrentRowOutsideBands)
{
    Report r;
    ASSERT_TRUE(loadXml(r, wrapPage(QStringLiteral(
                                        "<reportTitle height=\"5\"><text name=\"Bas\" width=\"90\" height=\"5\">[Firma.\"Unvan\"]</text></reportTitle>"
                                        "<masterData dataset=\"D\" height=\"5\"><text width=\"50\" height=\"5\">[D.\"V\"]</text></masterData>"
                                        "<reportSummary height=\"5\"><text name=\"Oz\" width=\"190\" height=\"5\" numberFormat=\"0.00\" dateFormat=\"dd.mm.yyyy\">"
                                        "[MIN(D.\"V\")] [MAX(D.\"V\")] [AVG(D.\"V\")] [COUNT(D.\"V\")] [COUNT()] [MAX(D.\"T\")] [MIN(D.\"S\")]</text></reportSummary>"))));
    // The second row has no value in V, to tell COUNT of a field, which skips it, from COUNT(),
    // which doesn't.
    auto d = std::make_shared<TableSource>(QStringList{QStringLiteral("V"), QStringLiteral("T"), QStringLiteral("S")});
    d->addRow({5.0, QDate(2024, 1, 5), QStringLiteral("elma")});
    d->addRow({QVariant(), QDate(2024, 3, 1), QStringLiteral("armut")});
    d->addRow({-2.5, QDate(2023, 12, 31), QStringLiteral("çilek")});
    auto firma = std::make_shared<TableSource>(QStringList{QStringLiteral("Unvan")});
    firma->addRow({QStringLiteral("Birinci")});
    firma->addRow({QStringLiteral("İkinci Şirket")});
    // Rows count from 0, so this picks the second one. The title is outside any data band and has
    // to show this row, not the first.
    firma->setCurrentRow(1);
    r.setDataSource(QStringLiteral("D"), d);
    r.setDataSource(QStringLiteral("Firma"), firma);
    const PreparedReport& p = r.prepared();
    EXPECT_EQ(named(p, 0, QStringLiteral("Bas"))[0]->text, QStringLiteral("İkinci Şirket"));
    // The average is (5 - 2.5) / 2 = 1.25, not divided by three. The text's number format applies
    // to the counts too, hence 2,00 and 3,00. Dates compare by time and strings by alphabet.
    EXPECT_EQ(named(p, 0, QStringLiteral("Oz"))[0]->text, QStringLiteral("-2,50 5,00 1,25 2,00 3,00 01.03.2024 armut"));
}

TEST(Engine, ChangesInvalidateThePreparedReport)
{
    Report r;
    ASSERT_TRUE(loadXml(r, wrapPage(QStringLiteral("<reportTitle height=\"5\"><text name=\"V\" width=\"90\" height=\"5\">[Ad] [Page#]/[TotalPages#]</text></reportTitle>"))));
    r.setVariable(QStringLiteral("Ad"), QStringLiteral("bir"));
    EXPECT_EQ(named(r.prepared(), 0, QStringLiteral("V"))[0]->text, QStringLiteral("bir 1/1"));
    // The name differs from the first call only in case and must replace that variable's value,
    // not add a second one. No call to invalidate() is needed here: setting a variable is enough
    // for prepared() to lay the page out again.
    r.setVariable(QStringLiteral("ad"), QStringLiteral("iki"));
    EXPECT_EQ(named(r.prepared(), 0, QStringLiteral("V"))[0]->text, QStringLiteral("iki 1/1"));
    // A load that fails returns false and explains itself through errorString(). prepared() can
    // still be called afterwards.
    EXPECT_FALSE(r.load(QStringLiteral("/yok/boyle.fr3")));
    EXPECT_TRUE(r.errorString().contains(QStringLiteral("bulunamadı")));
    EXPECT_EQ(r.prepared().pageCount(), 1);  // an empty template still gives a page
}

}  // namespace
