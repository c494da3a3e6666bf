/*
 * Checks DataGrid with its model, filters, sorting, layout files, footer, group rows and detail
 * rows against thirty generated records. Gen repeats the generator's formulas, so a test can work
 * out from an ID what the grid, a second Dataset and plain SQL must return, and compare them.
 * Three kinds of row number occur: IDs start at 1, dataset rows start at 0, and model rows also
 * count group and detail rows; ids(), datasetRow() and modelRow() lead from one to another. The
 * fixtures open a fresh SampleWindow for each test and destroy it before the database.
 */
#include "SampleWindow.h"
#include "support/DbFixture.h"
#include "support/UiTestSupport.h"

#include "platform/db/DatasetFilter.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/GridFilterPopup.h"

#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <numeric>
#include <set>

using namespace vn::ui;
using vn::db::Dataset;
using vn::db::DatasetState;

namespace {

// Several expectations below hold numbers that follow from thirty rows: 465 as the sum of the IDs,
// six rows for each city, two negative amounts (IDs 13 and 26). A change here must be carried into
// them.
constexpr int kRows = 30;

// The generator of fillSampleRows, row i (1-based = ID).
struct Gen {
    // True for IDs 7, 14, 21 and 28, so 26 of the thirty rows have a Kod.
    static bool kodNull(int i) { return i % 7 == 0; }
    // 0 stands for no city; 1 to 4 are Ankara, İstanbul, İzmir and Çorum. ID 28 gives 3, so İzmir.
    static int city(int i) { return i % 5; }
    // ID 1 falls on 2 January 2024 and ID 30 on 31 January, so no date occurs twice and a sort by
    // Tarih has no ties.
    static QDate tarih(int i) { return QDate(2024, 1, 1).addDays(i % 365); }
    // ID 1 gives 37 / 4 = 9.25, ID 13 gives 481 / 4 - 500 = -379.75 and ID 26 gives 962 / 4 - 500
    // = -259.5. The last two are the only negative amounts among thirty rows. Quarters are exact
    // in binary, so sums of these amounts do not depend on the order of adding.
    static double tutar(int i) { return double((i * 37) % 10000) / 4.0 - (i % 13 == 0 ? 500.0 : 0.0); }
    static int tur(int i) { return i % 3; }
};

class DataGridTest : public vn::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in DbTest::SetUp() ends only that call. Without this line the
        // setup would go on without a usable database; the derived fixture asks again for the same
        // reason.
        if (IsSkipped() || HasFatalFailure())
            return;
        vn::test::createSampleTables(db());
        vn::test::fillSampleRows(db(), kRows);
        window = std::make_unique<vn::test::SampleWindow>(&db());
        ASSERT_TRUE(window->openAll()) << window->rows->lastError().toStdString();
    }
    void TearDown() override
    {
        // The datasets and the grid work on db(), so they are destroyed while it still exists. The
        // dialog check comes after anything the window does while closing.
        window.reset();
        vn::test::verifyDialogsUsed();
        DbTest::TearDown();
    }

    DataGrid& grid() { return *window->grid; }
    Dataset& rows() { return *window->rows; }

    // IDs of dataset rows, in the order given.
    std::vector<int> ids(const std::vector<int>& datasetRows)
    {
        std::vector<int> out;
        const int fi = rows().field(QStringLiteral("ID")).index();
        for (int r : datasetRows)
            out.push_back(rows().valueAt(r, fi).toInt());
        return out;
    }
    // visibleDatasetRows() gives the rows that pass the filter in the grid's order. Rows in
    // collapsed groups are included, group and detail rows are not.
    std::vector<int> gridIds() { return ids(grid().visibleDatasetRows()); }
    std::vector<int> datasetIds(Dataset& ds)
    {
        std::vector<int> out;
        const int fi = ds.field(QStringLiteral("ID")).index();
        for (int r = 0; r < ds.rowCount(); ++r)
            out.push_back(ds.valueAt(r, fi).toInt());
        return out;
    }
    // Runs the grid's condition as a real query with its values bound by name, so that the
    // database can confirm what the grid shows. A failed query is recorded here, because the empty
    // list it leads to can also be a correct answer.
    std::vector<int> whereIds(const BoundCondition& cond)
    {
        QString sql = QStringLiteral("SELECT ID FROM Ornek");
        if (!cond.isEmpty())
            sql += QStringLiteral(" WHERE ") + cond.sql;
        sql += QStringLiteral(" ORDER BY ID");
        QSqlQuery q = db().query(sql, cond.paramMap());
        EXPECT_TRUE(q.isActive()) << sql.toStdString() << " " << db().lastError().toStdString();
        std::vector<int> out;
        while (q.next())
            out.push_back(q.value(0).toInt());
        return out;
    }
    // Applies the rule to IDs 1 to kRows in rising order, which matches the unsorted grid and the
    // ORDER BY ID of the queries.
    static std::vector<int> expected(const std::function<bool(int)>& pred)
    {
        std::vector<int> out;
        for (int i = 1; i <= kRows; ++i)
            if (pred(i))
                out.push_back(i);
        return out;
    }
    static std::vector<int> sorted(std::vector<int> v)
    {
        std::sort(v.begin(), v.end());
        return v;
    }

    std::unique_ptr<vn::test::SampleWindow> window;
};

TEST_P(DataGridTest, FilterTextsAndBoundConditionOfAnEmptyAndANotEmptyColumn)
{
    grid().filter().setCondition(QStringLiteral("Unvan"), FilterOp::Like, QStringLiteral("%Çelik%"));
    grid().filter().setNotEmpty(QStringLiteral("Kod"));
    grid().filter().setEmpty(QStringLiteral("Sehir"));
    grid().applyFilter();

    // One filter gives three texts. filterText() writes IS NULL, datasetFilterText() writes the
    // =NULL and <>NULL that Dataset parses, and whereCondition() is for SQL, with the value taken
    // out into a parameter.
    EXPECT_EQ(grid().activeFilter().filterText(),
              QStringLiteral("([Unvan] LIKE '%Çelik%') AND ([Kod] IS NOT NULL) AND ([Sehir] IS NULL)"));
    EXPECT_EQ(grid().activeFilter().datasetFilterText(),
              QStringLiteral("([Unvan] LIKE '%Çelik%') AND ([Kod] <>NULL) AND ([Sehir] =NULL)"));
    // Only the LIKE value becomes a parameter; the two tests for emptiness carry none, hence a
    // single entry in params.
    const BoundCondition cond = grid().activeFilter().whereCondition();
    EXPECT_EQ(cond.sql, QStringLiteral("(Unvan LIKE :gf1) AND (Kod IS NOT NULL) AND (Sehir IS NULL)"));
    ASSERT_EQ(cond.params.size(), 1);
    EXPECT_EQ(cond.params.at(0).first, QStringLiteral("gf1"));
    EXPECT_EQ(cond.params.at(0).second.toString(), QStringLiteral("%Çelik%"));
    // With true as the second argument the values are marked by question marks, so the p given
    // here does not appear in the text.
    const BoundCondition positional = grid().activeFilter().whereCondition(QStringLiteral("p"), true);
    EXPECT_EQ(positional.sql, QStringLiteral("(Unvan LIKE ?) AND (Kod IS NOT NULL) AND (Sehir IS NULL)"));

    // The names repeat every seven IDs and Çelik has remainder 2: 2, 9, 16, 23 and 30. Of these
    // only 30 is divisible by 5 and so has no city, and its Kod is filled. The expected list is
    // the single ID 30; the check that it is not empty keeps the comparison from matching nothing
    // with nothing.
    const auto want = expected([](int i) { return i % 7 == 2 && !Gen::kodNull(i) && Gen::city(i) == 0; });
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(gridIds(), want);
    EXPECT_EQ(whereIds(cond), want);
    Dataset copy(&db());
    copy.setSql(QStringLiteral("Select * From Ornek Order By ID"));
    ASSERT_TRUE(copy.open());
    ASSERT_TRUE(copy.setFilter(grid().activeFilter().datasetFilterText())) << copy.lastError().toStdString();
    EXPECT_EQ(datasetIds(copy), want) << "the dataset reads the handed-on text as the grid does";
    EXPECT_EQ(rows().rowCount(), kRows) << "the grid's filter leaves the window's dataset alone";
}

TEST_P(DataGridTest, FilterCasesAgreeOnGridDatasetAndDatabase)
{
    // set builds the filter and pred states the same rule over the generator's numbers. The IDs
    // that pass pred are the one expected answer for the grid, the database and the second
    // dataset.
    struct Case {
        const char* what;
        std::function<void(GridFilter&)> set;
        std::function<bool(int)> pred;
    };
    // Worked limits: 100.5 lets in ID 11 (101.75) but not ID 10 (92.5), nor 13 and 26 with their
    // negative amounts. A date before 10 January takes IDs 1 to 8, since ID 9 falls on the 10th.
    // More than 10 and less than 50 takes IDs 2 to 5, from 18.5 to 46.25. An invalid QVariant
    // among the chosen values stands for the empty entry.
    const Case cases[] = {
        {"text contains", [](GridFilter& f) { f.setCondition("Unvan", FilterOp::Like, QStringLiteral("%Çelik%")); },
         [](int i) { return i % 7 == 2; }},
        {"is empty", [](GridFilter& f) { f.setEmpty("Kod"); }, [](int i) { return Gen::kodNull(i); }},
        {"values chosen from the list",
         [](GridFilter& f) { f.setValues("Sehir", {QStringLiteral("Ankara"), QStringLiteral("İzmir")}); },
         [](int i) { return Gen::city(i) == 1 || Gen::city(i) == 3; }},
        {"the empty entry chosen with a value",
         [](GridFilter& f) { f.setValues("Sehir", {QVariant(), QStringLiteral("Çorum")}); },
         [](int i) { return Gen::city(i) == 0 || Gen::city(i) == 4; }},
        {"number typed", [](GridFilter& f) { f.setCondition("Tutar", FilterOp::GreaterEqual, 100.5); },
         [](int i) { return Gen::tutar(i) >= 100.5; }},
        {"negative numbers", [](GridFilter& f) { f.setCondition("Tutar", FilterOp::Less, 0); },
         [](int i) { return Gen::tutar(i) < 0; }},
        {"date typed",
         [](GridFilter& f) { f.setCondition("Tarih", FilterOp::Less, QDateTime(QDate(2024, 1, 10), QTime(0, 0))); },
         [](int i) { return Gen::tarih(i) < QDate(2024, 1, 10); }},
        {"not equal integer", [](GridFilter& f) { f.setCondition("Tur", FilterOp::NotEqual, 0); },
         [](int i) { return Gen::tur(i) != 0; }},
        {"a quote in a value", [](GridFilter& f) { f.setCondition("Unvan", FilterOp::Equal, QStringLiteral("O'Brien")); },
         [](int) { return false; }},
        {"text that tries to change the statement",
         [](GridFilter& f) {
             // The quotes belong to the value. Bound as a parameter, it is compared as one text
             // that no name equals; written into the statement, its OR would let each row through.
             f.setCondition("Unvan", FilterOp::Equal, QStringLiteral("x' OR '1'='1"));
         },
         [](int) { return false; }},
        {"a typed join of two conditions",
         [](GridFilter& f) {
             // Two conditions on one column go in through setColumn(). The false at the end joins
             // them with AND; under OR each row would pass, as no amount is both at most 10 and at
             // least 50.
             f.setColumn(ColumnFilter{QStringLiteral("Tutar"),
                                      {FilterCondition{FilterOp::Greater, 10.0}, FilterCondition{FilterOp::Less, 50.0}},
                                      false});
         },
         [](int i) { return Gen::tutar(i) > 10 && Gen::tutar(i) < 50; }},
    };
    for (const Case& c : cases) {
        GridFilter f;
        c.set(f);
        grid().setFilter(f);
        const auto want = expected(c.pred);
        EXPECT_EQ(gridIds(), want) << c.what << ": " << f.filterText().toStdString();
        EXPECT_EQ(whereIds(f.whereCondition()), want) << c.what << ": " << f.whereCondition().sql.toStdString();
        Dataset copy(&db());
        copy.setSql(QStringLiteral("Select * From Ornek Order By ID"));
        ASSERT_TRUE(copy.open());
        ASSERT_TRUE(copy.setFilter(f.datasetFilterText())) << c.what << ": " << copy.lastError().toStdString();
        EXPECT_EQ(datasetIds(copy), want) << c.what;
        EXPECT_FALSE(f.whereCondition().sql.contains(QLatin1Char('\''))) << c.what << ": no literal reaches SQL";
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Ornek")).toInt(), kRows);
    grid().clearFilter();
    EXPECT_EQ(int(gridIds().size()), kRows);
}

// The dataset form writes "is empty" as "=NULL"; a typed value that happens
// to contain the words stays as it was typed.
TEST(GridFilterText, OnlyTheOperatorIsRewrittenNeverAValue)
{
    struct Case {
        FilterOp op;
        const char* value;
        const char* expected;
    };
    // The first three values hold the very words that the dataset form replaces. A replacement
    // over the finished text would turn 'Kod IS NULL' into 'Kod =NULL', and the comparison below
    // would catch it.
    const Case cases[] = {
        {FilterOp::Equal, "Kod IS NULL", "([Unvan] = 'Kod IS NULL')"},
        {FilterOp::Like, "%IS NOT NULL%", "([Unvan] LIKE '%IS NOT NULL%')"},
        {FilterOp::NotEqual, "x IS NOT NULL y IS NULL", "([Unvan] <> 'x IS NOT NULL y IS NULL')"},
        {FilterOp::IsNull, nullptr, "([Unvan] =NULL)"},
        {FilterOp::IsNotNull, nullptr, "([Unvan] <>NULL)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        GridFilter f;
        const QVariant value = c.value ? QVariant(QString::fromUtf8(c.value)) : QVariant();
        f.setCondition(QStringLiteral("Unvan"), c.op, value);
        EXPECT_EQ(f.datasetFilterText().toStdString(), c.expected);
        // The dataset reads it back as the same condition.
        QString err;
        auto parsed = vn::db::detail::Filter::parse(f.datasetFilterText(), &err);
        ASSERT_NE(parsed, nullptr) << err.toStdString();
        // resolve() asks for the index and type of a column by its name. One text column is enough
        // here, so each name is answered with index 0 and String, and no dataset is needed.
        ASSERT_TRUE(parsed->resolve(
            [](const QString&, int* index, vn::db::DataType* type) {
                *index = 0;
                *type = vn::db::DataType::String;
                return true;
            },
            &err));
        // The cell handed to matches() is the filter's own value. Equal and Like therefore hold,
        // as does IsNull with its invalid value, while NotEqual and IsNotNull must fail on the
        // same cell.
        const bool wantMatch = c.op != FilterOp::NotEqual && c.op != FilterOp::IsNotNull;
        EXPECT_EQ(parsed->matches([&](int) { return value; }), wantMatch);
    }
}

TEST_P(DataGridTest, FilterPopupBuildsConditionsFromTicksAndTypedText)
{
    const QVariantList cities = grid().distinctValues(QStringLiteral("Sehir"));
    // There are four cities although every fifth row has none: distinctValues() leaves the empty
    // value out, and the popup offers it as an entry of its own.
    ASSERT_EQ(cities.size(), 4);
    GridFilterPopup popup(QStringLiteral("Şehir"), cities, nullptr);
    popup.valueList()->item(0)->setCheckState(Qt::Checked);  // (Boş olanlar)
    // The values start at item 2, after the popup's own entries, so item 2 belongs to
    // cities.at(0). Each tick becomes a condition, and the empty entry becomes IsNull instead of a
    // comparison with a value.
    popup.valueList()->item(2)->setCheckState(Qt::Checked);  // the first city
    ColumnFilter f = popup.result();
    ASSERT_EQ(f.conditions.size(), 2);
    EXPECT_EQ(f.conditions.at(0).op, FilterOp::IsNull);
    EXPECT_EQ(f.conditions.at(1).value, cities.at(0));

    GridFilterPopup typed(QStringLiteral("Tutar"), grid().distinctValues(QStringLiteral("Tutar")), nullptr);
    typed.operatorBox()->setCurrentIndex(typed.operatorBox()->findText(QStringLiteral(">=")));
    // Nothing is ticked, so the operator and the typed text alone make the condition. The point
    // groups thousands and the comma is the decimal sign.
    typed.valueEdit()->setText(QStringLiteral("1.234,5"));
    f = typed.result();
    ASSERT_EQ(f.conditions.size(), 1);
    EXPECT_EQ(f.conditions.at(0).op, FilterOp::GreaterEqual);
    EXPECT_DOUBLE_EQ(f.conditions.at(0).value.toDouble(), 1234.5) << "a typed amount in Turkish form";

    // The window may choose the listed texts; a tick still gives the value itself.
    GridFilterPopup shown(QStringLiteral("Tutar"), {12.5, 7}, nullptr, nullptr,
                          [](const QVariant& v, const QString& s) { return s + u'|' + v.toString(); });
    // The function given to the constructor gets the value and its usual text and returns the text
    // to list. The items keep the order given, 12.5 before 7, so the popup does not sort them.
    EXPECT_TRUE(shown.valueList()->item(2)->text().endsWith(QStringLiteral("|12.5")));
    EXPECT_TRUE(shown.valueList()->item(3)->text().endsWith(QStringLiteral("|7")));
    shown.valueList()->item(2)->setCheckState(Qt::Checked);
    ASSERT_EQ(shown.result().conditions.size(), 1);
    EXPECT_DOUBLE_EQ(shown.result().conditions.at(0).value.toDouble(), 12.5);

    GridFilterPopup contains(QStringLiteral("Ünvan"), {}, nullptr);
    contains.valueEdit()->setText(QStringLiteral("ılgaz"));
    EXPECT_EQ(contains.result().conditions.at(0).value.toString(), QStringLiteral("%ılgaz%"));
    grid().setFilter([&] {
        GridFilter g;
        // The popup was given only a caption, so the field name is put in before the condition
        // reaches the grid. In Turkish ı is the small form of I, so ılgaz finds the Ilgaz names of
        // IDs 3, 10, 17 and 24.
        ColumnFilter cf = contains.result();
        cf.field = QStringLiteral("Unvan");
        g.setColumn(cf);
        return g;
    }());
    EXPECT_EQ(gridIds(), expected([](int i) { return i % 7 == 3; })) << "LIKE is Turkish case-insensitive in the grid";
}

TEST_P(DataGridTest, SortTextFollowsTheGridSortAndLeavesCalculatedFieldsOut)
{
    window->rows->close();
    rows().addCalculatedField(QStringLiteral("Hesap"), vn::db::DataType::Float);
    rows().onCalcFields = [](Dataset& ds) {
        ds.field(QStringLiteral("Hesap")).setValue(ds.field(QStringLiteral("Tutar")).asFloat() * 2);
    };
    ASSERT_TRUE(window->openAll());
    grid().addColumn(GridColumn::field(QStringLiteral("Hesap"), QStringLiteral("Hesap")));

    grid().setSort(QStringLiteral("Unvan"), Qt::AscendingOrder);
    // true adds the column to the sort. Without it setSort() replaces the sort, as the call with
    // Tutar further down shows.
    grid().setSort(QStringLiteral("Tarih"), Qt::DescendingOrder, true);
    EXPECT_EQ(grid().sortText(), QStringLiteral("[Unvan] ASC,[Tarih] DESC"));
    grid().setSort(QStringLiteral("Hesap"), Qt::AscendingOrder, true);
    EXPECT_EQ(grid().sortText(), QStringLiteral("[Unvan] ASC,[Tarih] DESC")) << "no calculated field reaches the query";

    // Turkish alphabetical order: A, Ç, G, I, İ, Ö, Ş.
    const auto order = gridIds();
    ASSERT_EQ(int(order.size()), kRows);
    QStringList firstLetters;
    // A letter is kept only when it differs from the one before, which shrinks thirty names to the
    // run of their initials. An initial that came back later would appear twice, so the comparison
    // also proves that equal initials stay together.
    for (int id : order) {
        const QString u = db().scalar(QStringLiteral("SELECT Unvan FROM Ornek WHERE ID=?"), {id}).toString();
        if (firstLetters.isEmpty() || firstLetters.last() != u.left(1))
            firstLetters << u.left(1);
    }
    EXPECT_EQ(firstLetters.join(QString()), QStringLiteral("AÇGIİÖŞ"));

    Dataset copy(&db());
    copy.setSql(QStringLiteral("Select * From Ornek"));
    ASSERT_TRUE(copy.open());
    // The text lacks Hesap although the grid has it as third sort column. The orders still agree
    // because no two rows share a date, so Unvan and Tarih decide before Hesap is reached.
    ASSERT_TRUE(copy.setSort(grid().sortText()));
    EXPECT_EQ(datasetIds(copy), order) << "the dataset sorts by the text as the grid shows";

    grid().setSort(QStringLiteral("Tutar"), Qt::DescendingOrder);
    EXPECT_EQ(grid().sortText(), QStringLiteral("[Tutar] DESC"));
    grid().clearSort();
    EXPECT_EQ(grid().sortText(), QString());
    EXPECT_EQ(gridIds(), expected([](int) { return true; }));
}

TEST_P(DataGridTest, FirstRestoreWritesTheDesignLayoutAndRestoresItUnchanged)
{
    const QString path = tempPath(QStringLiteral("ini/cxOrnekListe1.ini"));
    const QStringList designOrder = grid().columnOrder();
    const int designWidth = grid().columnWidth(QStringLiteral("Unvan"));
    ASSERT_FALSE(QFile::exists(path));
    // Neither the folder nor the file exists yet. Restore then writes the design layout instead of
    // failing, and the checks below make sure that this changed nothing in the grid.
    ASSERT_TRUE(grid().layoutFile(path, LayoutOp::Restore));
    EXPECT_TRUE(QFile::exists(path)) << "the folder and the file are created";
    EXPECT_EQ(grid().columnOrder(), designOrder);
    EXPECT_EQ(grid().columnWidth(QStringLiteral("Unvan")), designWidth);
    EXPECT_FALSE(grid().isColumnVisible(QStringLiteral("Notlar")));
    EXPECT_TRUE(grid().sortColumns().isEmpty());

    // The user's changes survive a store and a restore in a new window.
    grid().moveColumn(QStringLiteral("Tutar"), 1);
    grid().setColumnWidth(QStringLiteral("Unvan"), 250);
    grid().setColumnVisible(QStringLiteral("Sehir"), false);
    grid().setColumnVisible(QStringLiteral("Notlar"), true);
    grid().setSort(QStringLiteral("Unvan"), Qt::DescendingOrder);
    grid().setSort(QStringLiteral("Tarih"), Qt::AscendingOrder, true);
    grid().setGroupColumn(QStringLiteral("Tur"));
    grid().filter().setEmpty(QStringLiteral("Kod"));
    grid().applyFilter();
    const QStringList changedOrder = grid().columnOrder();
    ASSERT_TRUE(grid().layoutFile(path, LayoutOp::Store));
    vn::sys::IniFile ini(path);
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("Filter"))) << "storing leaves the filter out";

    // A new window starts from the design layout, so whatever differs from it here must have come
    // from the file.
    vn::test::SampleWindow second(&db());
    ASSERT_TRUE(second.openAll());
    ASSERT_TRUE(second.grid->layoutFile(path, LayoutOp::Restore));
    EXPECT_EQ(second.grid->columnOrder(), changedOrder);
    EXPECT_EQ(second.grid->columnWidth(QStringLiteral("Unvan")), 250);
    EXPECT_FALSE(second.grid->isColumnVisible(QStringLiteral("Sehir")));
    EXPECT_TRUE(second.grid->isColumnVisible(QStringLiteral("Notlar")));
    EXPECT_EQ(second.grid->sortText(), QStringLiteral("[Unvan] DESC,[Tarih] ASC"));
    EXPECT_EQ(second.grid->groupColumn(), QStringLiteral("Tur"));
    // The first grid was filtered when its layout was stored. The second must still show each row,
    // or records would be hidden by a filter that was never set in that window.
    EXPECT_TRUE(second.grid->activeFilter().isEmpty());

    // A file that holds a filter and summaries gives them back on restore.
    ini.writeInteger(QStringLiteral("Filter"), QStringLiteral("Count"), 1);
    GridFilter f;
    // The value contains | and =, so the comparison after the restore also shows that a stored
    // filter line brings such characters back unchanged.
    f.setCondition(QStringLiteral("Unvan"), FilterOp::Like, QStringLiteral("%a|b=c%"));
    ini.writeString(QStringLiteral("Filter"), QStringLiteral("Line1"), f.toLines().value(0));
    ini.writeString(QStringLiteral("Summary.Kod"), QStringLiteral("Kind"), QStringLiteral("Count"));
    ini.writeString(QStringLiteral("Summary.Kod"), QStringLiteral("Format"), QStringLiteral("0 kod"));
    vn::test::SampleWindow third(&db());
    ASSERT_TRUE(third.openAll());
    ASSERT_TRUE(third.grid->restoreLayout(path));
    EXPECT_EQ(third.grid->activeFilter(), f);
    // No name contains a|b=c, so the restored filter leaves no row, and the 0 in the format is
    // filled with a count of 0.
    EXPECT_EQ(third.grid->summaryText(QStringLiteral("Kod")), QStringLiteral("0 kod"));
}

TEST_P(DataGridTest, AnUnreadableLayoutFileLeavesTheDesignLayout)
{
    const QString path = tempPath(QStringLiteral("bozuk.ini"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\x00\x01 not a layout [[[\n=\n");
    file.close();
    const QStringList order = grid().columnOrder();
    EXPECT_FALSE(grid().restoreLayout(path));
    EXPECT_FALSE(grid().layoutFile(path, LayoutOp::Restore));
    EXPECT_EQ(grid().columnOrder(), order);
    // Unlike layoutFile() with Restore, restoreLayout() does not create a missing file; it returns
    // false.
    EXPECT_FALSE(grid().restoreLayout(tempPath(QStringLiteral("yok/olmayan.ini"))));
}

TEST_P(DataGridTest, FooterSumsFollowFilterAndEdits)
{
    // all comes to 37 * 465 / 4 less 1000 for IDs 13 and 26, that is 3301.25. negatives is -379.75
    // - 259.5 = -639.25.
    double all = 0;
    for (int i = 1; i <= kRows; ++i)
        all += Gen::tutar(i);
    EXPECT_DOUBLE_EQ(grid().summaryValue(QStringLiteral("Tutar")).toDouble(), all);
    EXPECT_EQ(grid().summaryText(QStringLiteral("Tutar")), formatFloat(QStringLiteral("###,###,##0.00 TL"), all));
    EXPECT_EQ(grid().summaryText(QStringLiteral("Unvan")), QStringLiteral("Kayıt Sayısı: 30"));

    grid().filter().setCondition(QStringLiteral("Tutar"), FilterOp::Less, 0);
    grid().applyFilter();
    double negatives = 0;
    for (int i = 1; i <= kRows; ++i)
        if (Gen::tutar(i) < 0)
            negatives += Gen::tutar(i);
    EXPECT_DOUBLE_EQ(grid().summaryValue(QStringLiteral("Tutar")).toDouble(), negatives);
    grid().clearFilter();

    // An edit through the grid changes the sum at once.
    grid().setMode(GridEditMode::EditOnly);
    DatasetModel* m = grid().model();
    const QModelIndex cell = m->index(0, grid().columnIndex(QStringLiteral("Tutar")));
    // setData() puts the row into edit state and the footer counts the new amount before any post:
    // 9.25 goes out and 1000 comes in, which gives 4292 instead of 3301.25.
    ASSERT_TRUE(m->setData(cell, 1000.0));
    EXPECT_DOUBLE_EQ(grid().summaryValue(QStringLiteral("Tutar")).toDouble(), all - Gen::tutar(1) + 1000.0);
    EXPECT_EQ(m->data(cell).toString(), QStringLiteral("1.000,00 TL"));
    EXPECT_EQ(rows().state(), DatasetState::Edit);
    rows().cancel();
}

// Rows read in the background: the grid grows as they come, its footer
// adds them up to the same figures as a full count; a sort or the filter
// popup takes every row at once.
TEST_P(DataGridTest, RowsReadInTheBackgroundFillTheGridAndItsFooter)
{
    // The first part is IDs 1 to 7, whose amounts add up to 28 * 9.25 = 259. The loop puts the
    // later rows into all and the line after it adds the first part, so all ends as the full sum.
    constexpr int kIlk = 7;
    double ilk = 0, all = 0;
    for (int i = 1; i <= kRows; ++i)
        (i <= kIlk ? ilk : all) += Gen::tutar(i);
    all += ilk;
    rows().setBackgroundFetch(kIlk);
    ASSERT_TRUE(rows().requery());
    EXPECT_EQ(grid().model()->rowCount(), kIlk);
    EXPECT_DOUBLE_EQ(grid().summaryValue(QStringLiteral("Tutar")).toDouble(), ilk);
    // The remaining rows arrive through the event loop, which is turned here by hand. The limit of
    // ten seconds keeps a read that does not end from hanging the run; the row count below then
    // fails instead.
    QDeadlineTimer sinir(10000);
    while (rows().fetching() && !sinir.hasExpired())
        QCoreApplication::processEvents();
    EXPECT_EQ(grid().model()->rowCount(), kRows);
    EXPECT_DOUBLE_EQ(grid().summaryValue(QStringLiteral("Tutar")).toDouble(), all);
    EXPECT_EQ(grid().summaryText(QStringLiteral("Unvan")), QStringLiteral("Kayıt Sayısı: 30"));

    const QVariantList tutarlar = grid().distinctValues(QStringLiteral("Tutar"));
    // Clearing a grouping, sort or filter that is not there reads nothing.
    ASSERT_TRUE(rows().requery());
    // If these calls rebuilt the grid like a real change, they would fetch the remaining rows
    // first, and fetching() would be false afterwards.
    grid().setGroupColumn(QString());
    grid().clearSort();
    grid().clearFilter();
    EXPECT_TRUE(rows().fetching());
    EXPECT_EQ(grid().model()->rowCount(), kIlk);
    // Sorting seven of thirty rows would give an order that the later rows upset, so the sort
    // completes the read before it returns.
    grid().setSort(QStringLiteral("Tutar"), Qt::DescendingOrder);
    EXPECT_FALSE(rows().fetching());
    EXPECT_EQ(gridIds().size(), size_t(kRows));
    grid().clearSort();

    ASSERT_TRUE(rows().requery());
    // tutarlar was taken with all rows present. This call starts in the middle of a read and must
    // give the same list, so it has to complete the read itself.
    EXPECT_EQ(grid().distinctValues(QStringLiteral("Tutar")), tutarlar);
    EXPECT_EQ(grid().model()->rowCount(), kRows);
}

TEST_P(DataGridTest, FooterShowsAFieldsSummaryUnderAnotherColumn)
{
    double all = 0, negatives = 0;
    int kodlar = 0;
    for (int i = 1; i <= kRows; ++i) {
        all += Gen::tutar(i);
        negatives += Gen::tutar(i) < 0 ? Gen::tutar(i) : 0;
        kodlar += Gen::kodNull(i) ? 0 : 1;
    }
    // The sum of Tutar under the payment column, in its own format; the
    // source column may be hidden and keeps its own sum.
    grid().setSummary(QStringLiteral("Tur"), SummaryKind::Sum, QStringLiteral("###,###,###.00"), QStringLiteral("Tutar"));
    grid().setColumnVisible(QStringLiteral("Tutar"), false);
    EXPECT_DOUBLE_EQ(grid().summaryValue(QStringLiteral("Tur")).toDouble(), all);
    EXPECT_EQ(grid().summaryText(QStringLiteral("Tur")), formatFloat(QStringLiteral("###,###,###.00"), all));
    EXPECT_EQ(grid().summaryText(QStringLiteral("Tutar")), formatFloat(QStringLiteral("###,###,##0.00 TL"), all));
    grid().filter().setCondition(QStringLiteral("Tutar"), FilterOp::Less, 0);
    grid().applyFilter();
    EXPECT_DOUBLE_EQ(grid().summaryValue(QStringLiteral("Tur")).toDouble(), negatives);
    grid().clearFilter();

    struct Case {
        const char* column;
        SummaryKind kind;
        const char* format;
        const char* field;
        QVariant value;
        QString text;
    };
    rows().field(QStringLiteral("ID")).displayFormat = QStringLiteral("###,##0 no");
    const Case cases[] = {
        // A field with no column: an empty format takes the field's display format.
        {"Sehir", SummaryKind::Sum, "", "ID", kRows * (kRows + 1) / 2.0, QStringLiteral("465 no")},
        // A count skips the field's empty values, not the column's.
        {"Tarih", SummaryKind::Count, "0 kod", "Kod", kodlar, QString::number(kodlar) + QStringLiteral(" kod")},
        // An unknown field leaves the cell empty.
        {"Kod", SummaryKind::Sum, "0.00", "Yok", QVariant(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        grid().setSummary(QLatin1String(c.column), c.kind, QString::fromUtf8(c.format), QLatin1String(c.field));
        // An invalid QVariant reads as 0.0, so for the unknown field this line accepts both an
        // empty value and a zero. The empty text checked next tells them apart.
        EXPECT_EQ(grid().summaryValue(QLatin1String(c.column)).toDouble(), c.value.toDouble());
        EXPECT_EQ(grid().summaryText(QLatin1String(c.column)), c.text);
    }

    // A layout file names the field too.
    const QString path = tempPath(QStringLiteral("ini/alanToplam.ini"));
    ASSERT_TRUE(grid().storeLayout(path));
    // Opened after storeLayout() has created the file. The entries for Sehir are replaced here,
    // and save() must come before the other window reads the file.
    vn::sys::IniFile ini(path);
    ini.writeString(QStringLiteral("Summary.Sehir"), QStringLiteral("Kind"), QStringLiteral("Sum"));
    ini.writeString(QStringLiteral("Summary.Sehir"), QStringLiteral("Format"), QStringLiteral("###,###,###.00"));
    ini.writeString(QStringLiteral("Summary.Sehir"), QStringLiteral("Field"), QStringLiteral("Tutar"));
    ASSERT_TRUE(ini.save());
    vn::test::SampleWindow other(&db());
    ASSERT_TRUE(other.openAll());
    ASSERT_TRUE(other.grid->restoreLayout(path));
    EXPECT_EQ(other.grid->summaryText(QStringLiteral("Sehir")), formatFloat(QStringLiteral("###,###,###.00"), all));
}

TEST_P(DataGridTest, UnboundColumnSetForManyRowsAtOnce)
{
    // A column without a field: the model keeps its values by dataset row and no query fills them.
    // Its name is what the calls below and the footer find it by.
    GridColumn c;
    c.name = QStringLiteral("Hesap");
    c.summary = SummaryKind::Sum;
    grid().addColumn(c);
    DatasetModel* m = grid().model();
    m->setUnboundValue(0, QStringLiteral("Hesap"), 1000.0);  // replaced below
    const std::vector<int> satirlar = grid().visibleDatasetRows();
    std::vector<QVariant> degerler;
    for (size_t i = 0; i < satirlar.size(); ++i)
        degerler.push_back(double(i + 1));
    // Attached after the single write above, so it sees only the calls for many rows: thirty
    // values must cause one dataChanged and not thirty.
    QSignalSpy degisti(m, &QAbstractItemModel::dataChanged);
    m->setUnboundValues(QStringLiteral("Hesap"), satirlar, degerler);
    EXPECT_EQ(degisti.count(), 1);
    for (size_t i = 0; i < satirlar.size(); ++i)
        EXPECT_DOUBLE_EQ(m->unboundValue(satirlar[i], QStringLiteral("Hesap")).toDouble(), double(i + 1));
    EXPECT_DOUBLE_EQ(grid().summaryValue(QStringLiteral("Hesap")).toDouble(), kRows * (kRows + 1) / 2.0);
    m->setUnboundValues(QStringLiteral("Yok"), satirlar, degerler);  // an unknown column changes nothing
    EXPECT_EQ(degisti.count(), 1);

    // A row typed in between has no value and moves the later rows' values
    // along with their rows; dropping it moves them back.
    const auto hesap = [&](int r) { return m->unboundValue(r, QStringLiteral("Hesap")); };
    // Dataset rows 2 and 3 hold 3.0 and 4.0. insert() puts the new row in front of the current
    // one, so both values are found one row further on until cancel() takes it out.
    const QVariant ikinci = hesap(2), ucuncu = hesap(3);
    rows().setRecNo(3);  // the third row, dataset row 2
    ASSERT_TRUE(rows().insert());
    const int yeni = rows().currentRow();
    EXPECT_FALSE(hesap(yeni).isValid());
    EXPECT_EQ(hesap(yeni + 1), ikinci);
    EXPECT_EQ(hesap(yeni + 2), ucuncu);
    rows().cancel();
    EXPECT_EQ(hesap(2), ikinci);
    EXPECT_EQ(hesap(3), ucuncu);
    EXPECT_FALSE(hesap(kRows + 5).isValid());
}

TEST_P(DataGridTest, GroupingInsertsExpandedGroupRowsInOrder)
{
    grid().setGroupColumn(QStringLiteral("Sehir"));
    DatasetModel* m = grid().model();
    QStringList groups;
    int dataRows = 0;
    // Group rows exist only in the model, so the walk goes over model rows. Five groups stand over
    // thirty data rows, the empty city first and then the names in Turkish order, with Ç before İ.
    for (int r = 0; r < m->rowCount(); ++r) {
        if (m->isGroupRow(r))
            groups << m->data(m->index(r, 0)).toString();
        else
            ++dataRows;
    }
    EXPECT_EQ(groups, QStringList({QStringLiteral("Şehir : "), QStringLiteral("Şehir : Ankara"),
                                   QStringLiteral("Şehir : Çorum"), QStringLiteral("Şehir : İstanbul"),
                                   QStringLiteral("Şehir : İzmir")}));
    EXPECT_EQ(dataRows, kRows);
    EXPECT_EQ(int(grid().visibleDatasetRows().size()), kRows);
    // Row 0 is the group row of the empty city; no record stands behind it, so it cannot be
    // selected.
    EXPECT_EQ(m->flags(m->index(0, 2)) & Qt::ItemIsSelectable, Qt::ItemFlags());
    // The rows of one group stay together.
    const auto order = gridIds();
    for (size_t k = 1; k < order.size(); ++k)
        EXPECT_LE(Gen::city(order[k - 1]) == 0 ? 0 : 1, Gen::city(order[k]) == 0 ? 0 : 1);
    grid().setGroupColumn(QString());
    EXPECT_EQ(m->rowCount(), kRows);
}

TEST_P(DataGridTest, CollapsedGroupsHideTheirRowsButKeepSumsThroughFilterAndSort)
{
    const QString sehir = QStringLiteral("Sehir");
    const auto cityName = [](int id) -> QString {
        static const char* const names[] = {"", "Ankara", "İstanbul", "İzmir", "Çorum"};
        return QString::fromUtf8(names[Gen::city(id)]);
    };
    DatasetModel* m = grid().model();
    grid().setGroupColumn(sehir);
    // A newly set group column starts with open groups, so closing them has to come after it.
    grid().setAllGroupsExpanded(false);

    // One state after another; each step checks what the grid shows under it.
    struct Step {
        const char* what;
        // An ASSERT inside it leaves only the step's own function; the checks after the call still
        // run.
        std::function<void()> act;
        std::vector<int> listed;  // ids that pass the filter
        QStringList open;         // groups shown open
    };
    std::vector<int> all(kRows), noKod;
    std::iota(all.begin(), all.end(), 1);
    // Takes the IDs whose Kod is empty: 7, 14, 21 and 28, which lie in İstanbul, Çorum, Ankara and
    // İzmir. Under that filter the empty city has no row, so its group must vanish and four keys
    // remain.
    std::copy_if(all.begin(), all.end(), std::back_inserter(noKod), Gen::kodNull);
    const QString izmir = QStringLiteral("İzmir"), ankara = QStringLiteral("Ankara");
    // The steps build on each other and cannot change places: the third needs İzmir open from the
    // second, the fourth clears the third's filter, and the sort it sets is still in force after
    // the loop.
    const std::vector<Step> steps = {
        {"all collapsed", [] {}, all, {}},
        {"one opened", [&] { grid().setGroupExpanded(izmir, true); }, all, {izmir}},
        {"a filter keeps it open",
         [&] {
             grid().filter().setEmpty(QStringLiteral("Kod"));
             grid().applyFilter();
         },
         noKod, {izmir}},
        {"a sort keeps it open",
         [&] {
             grid().clearFilter();
             grid().setSort(QStringLiteral("Tutar"), Qt::DescendingOrder);
         },
         all, {izmir}},
        {"a second one, the first closed",
         [&] {
             grid().setGroupExpanded(ankara, true);
             grid().setGroupExpanded(izmir, false);
         },
         all, {ankara}},
        {"a reload keeps the state", [&] { ASSERT_TRUE(rows().requery()); }, all, {ankara}},
        {"all opened", [&] { grid().setAllGroupsExpanded(true); }, all,
         {QString(), ankara, QStringLiteral("Çorum"), QStringLiteral("İstanbul"), izmir}},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.act();
        QStringList keys;
        // Collects the cities of the listed rows once each. Sorting them with the dataset's own
        // Turkish key gives the order in which the groups must stand.
        for (int id : st.listed)
            if (!keys.contains(cityName(id)))
                keys << cityName(id);
        std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
            return vn::db::detail::turkishSortKey(a) < vn::db::detail::turkishSortKey(b);
        });
        EXPECT_EQ(grid().groupKeys(), keys);
        // Every listed row still counts: the rows handed on and the footer.
        std::vector<int> listed = gridIds();
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, st.listed);
        double sum = 0;
        for (int id : st.listed)
            sum += Gen::tutar(id);
        EXPECT_NEAR(grid().summaryValue(QStringLiteral("Tutar")).toDouble(), sum, 0.005);
        // Shown: each group's row, then its rows only when it is open.
        int shown = 0;
        QString group;
        // group holds the last group row passed, so each data row is checked against the group it
        // stands under. A row under a closed group fails here, and the totals below catch one that
        // is missing.
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->isGroupRow(r)) {
                group = m->groupKey(r);
                EXPECT_EQ(grid().isGroupExpanded(group), st.open.contains(group)) << group.toStdString();
                continue;
            }
            ++shown;
            const int id = ids({m->datasetRow(r)}).front();
            EXPECT_EQ(cityName(id), group) << id;
            EXPECT_TRUE(st.open.contains(group)) << id;
        }
        int expectedShown = 0;
        for (int id : st.listed)
            expectedShown += st.open.contains(cityName(id)) ? 1 : 0;
        EXPECT_EQ(shown, expectedShown);
        // With İzmir open this is 6 + 5 = 11. With the filter as well it is 1 + 4 = 5, since only
        // ID 28 is an İzmir row without a Kod.
        EXPECT_EQ(m->rowCount(), shown + int(keys.size()));
        // modelRow() is negative for a row in a closed group: it still passes the filter but has
        // no place in the model.
        for (int r : grid().visibleDatasetRows())
            EXPECT_EQ(m->modelRow(r) >= 0, st.open.contains(cityName(ids({r}).front())));
    }
    // The rows of an open group follow the sort.
    std::vector<int> tutarlar;
    // Starts below İzmir's group row and stops at the next one. Times 4 turns the quarters into
    // whole numbers, so the cast loses nothing: IDs 28, 23, 18, 8, 3 and 13 give 1036, 851, 666,
    // 296, 111 and -1519, falling like the sort.
    for (int r = m->groupModelRow(izmir) + 1; r < m->rowCount() && !m->isGroupRow(r); ++r)
        tutarlar.push_back(int(Gen::tutar(ids({m->datasetRow(r)}).front()) * 4));
    EXPECT_EQ(tutarlar.size(), 6u);
    EXPECT_TRUE(std::is_sorted(tutarlar.rbegin(), tutarlar.rend()));

    // Another group column starts with every group open.
    grid().setAllGroupsExpanded(false);
    grid().setGroupColumn(QStringLiteral("Tur"));
    EXPECT_EQ(m->rowCount(), kRows + 3);
}

TEST_P(DataGridTest, GroupRowsOpenAndCloseByKeysAndMouse)
{
    auto& w = *window;
    vn::test::showActive(&w);
    grid().setMode(GridEditMode::ReadOnly);
    grid().setGroupColumn(QStringLiteral("Sehir"));
    grid().setAllGroupsExpanded(false);
    QTableView* v = grid().view();
    DatasetModel* m = grid().model();
    const QString ankara = QStringLiteral("Ankara");
    const int unvan = grid().columnIndex(QStringLiteral("Unvan"));
    // Asked again at each use, because opening or closing a group moves the model rows below it.
    const auto groupRow = [&] { return m->groupModelRow(ankara); };

    v->setFocus();
    v->setCurrentIndex(m->index(groupRow(), unvan));
    ASSERT_EQ(grid().focusedGroup(), ankara);
    struct Press {
        Qt::Key key;
        bool open;
    };
    // Each key starts from the state the one before left behind. The focus must stay on the group
    // row, or the next key would act on another row.
    for (const Press& p : {Press{Qt::Key_Right, true}, Press{Qt::Key_Left, false}, Press{Qt::Key_Plus, true},
                           Press{Qt::Key_Minus, false}}) {
        vn::test::clickKey(v, p.key);
        EXPECT_EQ(grid().isGroupExpanded(ankara), p.open) << p.key;
        EXPECT_EQ(grid().focusedGroup(), ankara) << p.key;
    }
    EXPECT_EQ(m->rowCount(), 5);

    // A click on the marker or a double click anywhere on the row toggles; a plain click does not.
    const int first = m->markerColumn();
    QRect cell = v->visualRect(m->index(groupRow(), first));
    // 200 pixels from the left is on the row but past the marker, 10 pixels is on the marker.
    // Opening Ankara then adds its six records, IDs 1, 6, 11, 16, 21 and 26, to the five group
    // rows.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 200, cell.center().y()));
    EXPECT_FALSE(grid().isGroupExpanded(ankara));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 10, cell.center().y()));
    EXPECT_TRUE(grid().isGroupExpanded(ankara));
    EXPECT_EQ(m->rowCount(), 5 + 6);
    cell = v->visualRect(m->index(groupRow(), first));
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 200, cell.center().y()));
    EXPECT_FALSE(grid().isGroupExpanded(ankara));

    // Closing the group the focus is in moves the focus to its row; the checks still see every row.
    grid().setGroupExpanded(ankara, true);
    v->setCurrentIndex(m->index(groupRow() + 2, unvan));
    const int inside = grid().focusedDatasetRow();
    ASSERT_GE(inside, 0);
    EXPECT_EQ(rows().currentRow(), inside);
    grid().setGroupExpanded(ankara, false);
    EXPECT_EQ(grid().focusedGroup(), ankara);
    // -1 means that no record has the focus, only a group row.
    EXPECT_EQ(grid().focusedDatasetRow(), -1);
    // Works on the rows that pass the filter and not on those shown, so records in closed groups
    // are checked too.
    grid().toggleAllChecked();
    EXPECT_EQ(grid().checkedRows().size(), kRows);
}

TEST_P(DataGridTest, CheckColumnTogglesFromTheHeaderAndClearsOnReopen)
{
    DatasetModel* m = grid().model();
    const int check = grid().columnIndex(QStringLiteral("__check"));
    ASSERT_EQ(check, 0);
    grid().setSort(QStringLiteral("Tutar"), Qt::DescendingOrder);
    EXPECT_TRUE(m->flags(m->index(0, check)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(m->flags(m->index(0, 2)) & Qt::ItemIsEditable) << "read only except the check column";

    // Emitting the header's signal stands in for a click on the caption. The first click checks
    // each row, and with all of them checked the second clears them.
    emit grid().view()->horizontalHeader()->sectionClicked(check);
    EXPECT_EQ(grid().checkedRows().size(), kRows);
    emit grid().view()->horizontalHeader()->sectionClicked(check);
    EXPECT_TRUE(grid().checkedRows().isEmpty());

    ASSERT_TRUE(m->setData(m->index(5, check), Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(m->setData(m->index(2, check), Qt::Checked, Qt::CheckStateRole));
    const QList<int> checked = grid().checkedRows();
    ASSERT_EQ(checked.size(), 2);
    EXPECT_EQ(m->modelRow(checked.at(0)), 2) << "checked rows come in the grid's order";
    EXPECT_EQ(m->modelRow(checked.at(1)), 5);
    EXPECT_EQ(rows().state(), DatasetState::Browse) << "checking does not edit the row";

    ASSERT_TRUE(rows().requery());
    // Checked rows are dataset row numbers, and after a reload the same number may mean another
    // record.
    EXPECT_TRUE(grid().checkedRows().isEmpty());
}

TEST_P(DataGridTest, ModesDecideEditingAndAppending)
{
    auto& w = *window;
    vn::test::showActive(&w);
    QTableView* view = grid().view();
    DatasetModel* m = grid().model();
    const int unvan = grid().columnIndex(QStringLiteral("Unvan"));

    struct Case {
        GridEditMode mode;
        bool editable;
        bool appends;
    };
    // EditAppend has to come last: its new record is posted and stays, which would upset the row
    // counts of a case after it.
    for (const Case& c : {Case{GridEditMode::ReadOnly, false, false}, Case{GridEditMode::EditOnly, true, false},
                          Case{GridEditMode::EditAppend, true, true}}) {
        grid().setMode(c.mode);
        EXPECT_EQ(bool(m->flags(m->index(0, unvan)) & Qt::ItemIsEditable), c.editable) << int(c.mode);
        rows().last();
        view->setFocus();
        // Down on the last row has no row to go to. Only EditAppend answers with a new record, the
        // 31st, at dataset row 30.
        vn::test::clickKey(view, Qt::Key_Down);
        EXPECT_EQ(rows().state() == DatasetState::Insert, c.appends) << int(c.mode);
        EXPECT_EQ(rows().rowCount(), kRows + (c.appends ? 1 : 0));
        if (rows().state() == DatasetState::Insert) {
            EXPECT_EQ(grid().focusedDatasetRow(), kRows) << "the new row takes the focus";
            ASSERT_TRUE(m->setData(m->index(kRows, unvan), QStringLiteral("Yeni Şirket")));
            vn::test::clickKey(view, Qt::Key_Up);  // leaving the row posts it
            EXPECT_EQ(rows().state(), DatasetState::Browse) << rows().lastError().toStdString();
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Ornek WHERE Unvan=?"),
                                  {QStringLiteral("Yeni Şirket")})
                          .toInt(),
                      1);
        }
        vn::test::clickKey(view, Qt::Key_Delete);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Ornek")).toInt(), kRows + (c.appends ? 1 : 0))
            << "the grid never deletes";
    }

    // A rule can keep rows read only.
    grid().setRowEditable([this](int row) { return rows().valueAt(row, rows().field("Tur").index()).toInt() == 0; });
    // The grid is still in EditAppend, so a row that cannot be edited owes it to the rule alone.
    EXPECT_FALSE(m->flags(m->index(0, unvan)) & Qt::ItemIsEditable);  // ID 1: Tur 1
    EXPECT_TRUE(m->flags(m->index(2, unvan)) & Qt::ItemIsEditable);   // ID 3: Tur 0
    w.close();
}

// The navigator moves in the order the grid shows the rows (sorted here),
// its buttons follow the position and the mode, and its edit buttons work
// through the dataset.
TEST_P(DataGridTest, NavigatorMovesInTheGridsOrderAndFollowsModeAndPosition)
{
    auto& w = *window;
    vn::test::showActive(&w);
    grid().setNavigatorVisible(true);
    grid().setSort(QStringLiteral("Tutar"), Qt::DescendingOrder);
    // Highest amount first: ID 30 with 277.5 leads and ID 13 with -379.75 is last. The positions
    // below are indexes into this list.
    const std::vector<int> order = gridIds();
    auto focusedId = [&] { return ids({grid().focusedDatasetRow()}).front(); };
    using B = NavigatorButton;

    grid().setMode(GridEditMode::ReadOnly);
    const struct {
        B button;
        int position;  // index into the grid's order afterwards
    } moves[] = {
        {B::Last, kRows - 1}, {B::First, 0}, {B::Next, 1}, {B::Next, 2}, {B::Prior, 1},
        {B::NextPage, -1},  // some rows further: checked below
        {B::Last, kRows - 1},
    };
    for (const auto& m : moves) {
        // Read before the click, since NextPage is judged by how far it moves from here.
        const int before = grid().view()->currentIndex().row();
        ASSERT_TRUE(grid().clickNavigatorButton(m.button)) << int(m.button);
        if (m.position >= 0)
            EXPECT_EQ(focusedId(), order[m.position]) << int(m.button);
        else
            EXPECT_GT(grid().view()->currentIndex().row(), before + 1) << "a page is more than one row";
        EXPECT_EQ(rows().field(QStringLiteral("ID")).asInteger(), focusedId()) << "the dataset follows";
    }
    // At the end: nothing further; read only: nothing to edit.
    for (B b : {B::Next, B::NextPage, B::Last, B::Insert, B::Append, B::Delete, B::Edit, B::Post, B::Cancel})
        EXPECT_FALSE(grid().navigatorButtonEnabled(b)) << int(b);
    // The moves ended on the last row. A click on a disabled button is refused, which the false
    // reports.
    EXPECT_FALSE(grid().clickNavigatorButton(B::Next));
    EXPECT_TRUE(grid().navigatorButtonEnabled(B::First));
    EXPECT_FALSE(grid().navigatorButtonEnabled(B::GotoBookmark)) << "no bookmark yet";

    // A bookmark brings the row back.
    ASSERT_TRUE(grid().clickNavigatorButton(B::SaveBookmark));
    grid().clickNavigatorButton(B::First);
    ASSERT_TRUE(grid().clickNavigatorButton(B::GotoBookmark));
    EXPECT_EQ(focusedId(), order.back());

    // Edit only: edit, then post or cancel; no adding.
    grid().setMode(GridEditMode::EditOnly);
    EXPECT_FALSE(grid().navigatorButtonEnabled(B::Append));
    ASSERT_TRUE(grid().clickNavigatorButton(B::Edit));
    EXPECT_EQ(rows().state(), DatasetState::Edit);
    EXPECT_TRUE(grid().navigatorButtonEnabled(B::Post));
    EXPECT_FALSE(grid().navigatorButtonEnabled(B::Edit));
    // This text is cancelled and the next one is posted. The two counts below show that only the
    // posted one reached the table.
    rows().field(QStringLiteral("Unvan")).setValue(QStringLiteral("Gezgin Düzeltti"));
    ASSERT_TRUE(grid().clickNavigatorButton(B::Cancel));
    EXPECT_EQ(rows().state(), DatasetState::Browse);
    grid().clickNavigatorButton(B::Edit);
    rows().field(QStringLiteral("Unvan")).setValue(QStringLiteral("Gezgin Kaydetti"));
    ASSERT_TRUE(grid().clickNavigatorButton(B::Post));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Ornek WHERE Unvan=?"), {QStringLiteral("Gezgin Kaydetti")})
                  .toInt(),
              1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Ornek WHERE Unvan=?"), {QStringLiteral("Gezgin Düzeltti")})
                  .toInt(),
              0);

    // Edit and add: the new record takes the focus on its first cell.
    grid().setMode(GridEditMode::EditAppend);
    grid().clickNavigatorButton(B::First);
    ASSERT_TRUE(grid().clickNavigatorButton(B::Append));
    EXPECT_EQ(rows().state(), DatasetState::Insert);
    EXPECT_EQ(grid().focusedDatasetRow(), rows().currentRow());
    EXPECT_EQ(grid().focusedColumn(), grid().columnOrder().front());
    EXPECT_FALSE(grid().navigatorButtonEnabled(B::Refresh)) << "no refresh over an unsaved row";

    // Hidden buttons do nothing.
    grid().setNavigatorButtonVisible(B::Cancel, false);
    EXPECT_FALSE(grid().navigatorButtonVisible(B::Cancel));
    // A record is being added, so there is something to cancel; the refusal comes from hiding the
    // button. The record is then dropped through the dataset.
    EXPECT_FALSE(grid().clickNavigatorButton(B::Cancel));
    EXPECT_EQ(rows().state(), DatasetState::Insert);
    rows().cancel();
    w.close();
}

// The new-item row under the captions: its click appends in the edit-and-add
// mode only; a click on the captions above it still sorts.
TEST_P(DataGridTest, NewItemRowAppendsOnAClickWhenAddingIsAllowed)
{
    auto& w = *window;
    vn::test::showActive(&w);
    QHeaderView* header = grid().view()->horizontalHeader();
    const int captions = header->height();
    EXPECT_FALSE(grid().newItemRowVisible());
    grid().setNewItemRow(true, QStringLiteral("Yeni Kayıt Eklemek için tıklayın."), 1);
    vn::test::processEvents();
    EXPECT_EQ(grid().newItemRowText(), QStringLiteral("Yeni Kayıt Eklemek için tıklayın."));
    // The new row lies inside the header, below the captions, so the header grows by a row height
    // and 1 more. Where a click falls in that height decides what it does.
    EXPECT_EQ(header->height(), captions + grid().view()->verticalHeader()->defaultSectionSize() + 1);
    // Four pixels above the lower edge of the header, so inside the new row.
    const QPoint satir(header->viewport()->width() / 2, header->viewport()->height() - 4);

    const struct {
        GridEditMode mode;
        bool appends;
    } cases[] = {{GridEditMode::ReadOnly, false}, {GridEditMode::EditOnly, false}, {GridEditMode::EditAppend, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mode));
        grid().setMode(c.mode);
        // Starts from the first row: the new record must still be added at the end, as dataset row
        // 30.
        rows().first();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, satir);
        EXPECT_EQ(rows().state() == DatasetState::Insert, c.appends);
        EXPECT_EQ(rows().rowCount(), kRows + (c.appends ? 1 : 0));
        EXPECT_TRUE(grid().sortColumns().isEmpty()) << "the row is no caption";
        if (c.appends) {
            EXPECT_EQ(grid().focusedDatasetRow(), kRows);
            EXPECT_EQ(grid().focusedColumn(), grid().columnOrder().front());
            rows().cancel();
        }
    }
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(grid().columnIndex(QStringLiteral("Unvan"))) + 10,
                             captions / 2));
    EXPECT_FALSE(grid().sortColumns().isEmpty()) << "the captions above it sort as before";

    grid().setNewItemRow(false, grid().newItemRowText(), 1);
    vn::test::processEvents();
    EXPECT_EQ(header->height(), captions);
    w.close();
}

TEST_P(DataGridTest, ARefusedPostKeepsTheFocusOnTheEditedRow)
{
    auto& w = *window;
    vn::test::showActive(&w);
    grid().setMode(GridEditMode::EditOnly);
    // An exception from beforePost refuses the post, and its message appears in the error dialog
    // checked below.
    rows().beforePost = [](Dataset& ds) {
        if (ds.field(QStringLiteral("Unvan")).asString().isEmpty())
            throw std::runtime_error("Ünvan boş olamaz");
    };
    DatasetModel* m = grid().model();
    const int unvan = grid().columnIndex(QStringLiteral("Unvan"));
    grid().view()->setCurrentIndex(m->index(1, unvan));
    ASSERT_TRUE(m->setData(m->index(1, unvan), QString()));
    ASSERT_EQ(rows().state(), DatasetState::Edit);

    // Leaving row 1 posts it, and the post fails. The focus must then go back, otherwise the view
    // and the dataset would stand on different records.
    grid().view()->setCurrentIndex(m->index(4, unvan));
    vn::test::processEvents();
    EXPECT_EQ(rows().currentRow(), 1);
    EXPECT_EQ(grid().view()->currentIndex().row(), 1) << "the focus goes back to the row being edited";
    EXPECT_EQ(rows().state(), DatasetState::Edit);
    // One dialog and no more: setting the focus back must not start a second post.
    ASSERT_EQ(vn::test::dialogs().calls(DialogKind::Error).size(), 1);
    EXPECT_TRUE(vn::test::dialogs().last().text.contains(QStringLiteral("Ünvan boş olamaz")));

    ASSERT_TRUE(m->setData(m->index(1, unvan), QStringLiteral("Düzeltildi")));
    grid().view()->setCurrentIndex(m->index(4, unvan));
    EXPECT_EQ(rows().currentRow(), 4);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Unvan FROM Ornek WHERE ID=2")).toString(), QStringLiteral("Düzeltildi"));
    w.close();
}

TEST_P(DataGridTest, EnterMovesToTheNextCellAndIncrementalSearchFindsRows)
{
    auto& w = *window;
    vn::test::showActive(&w);
    QTableView* view = grid().view();
    DatasetModel* m = grid().model();
    const int kod = grid().columnIndex(QStringLiteral("Kod"));
    const int unvan = grid().columnIndex(QStringLiteral("Unvan"));
    view->setFocus();
    view->setCurrentIndex(m->index(0, kod));
    vn::test::clickKey(view, Qt::Key_Return);
    EXPECT_EQ(view->currentIndex().column(), unvan);
    EXPECT_EQ(view->currentIndex().row(), 0);

    // From the last shown column to the first one of the next row.
    const QStringList order = grid().columnOrder();
    QString lastShown;
    // columnOrder() lists hidden columns too, so the last visible one has to be searched for.
    for (const QString& id : order)
        if (grid().isColumnVisible(id))
            lastShown = id;
    grid().focusColumn(lastShown);
    vn::test::clickKey(view, Qt::Key_Return);
    EXPECT_EQ(view->currentIndex().row(), 1);
    EXPECT_EQ(grid().focusedColumn(), QStringLiteral("__check"));
    EXPECT_EQ(rows().currentRow(), 1);

    // The window may take Enter in a column.
    QStringList seen;
    // The handler gets the column and returns true to keep Enter for itself, in which case the
    // focus stays where it is.
    grid().setEnterHandler([&](const QString& col) {
        seen << col;
        return col == QStringLiteral("Tutar");
    });
    grid().focusColumn(QStringLiteral("Tutar"));
    vn::test::clickKey(view, Qt::Key_Return);
    EXPECT_EQ(grid().focusedColumn(), QStringLiteral("Tutar"));
    EXPECT_EQ(seen, QStringList({QStringLiteral("Tutar")}));

    // Read only: typing finds the next row starting with the text (Turkish folding).
    grid().setMode(GridEditMode::ReadOnly);
    grid().focusColumn(QStringLiteral("Unvan"));
    vn::test::typeText(view, QStringLiteral("İn"));
    EXPECT_EQ(grid().searchText(), QStringLiteral("İn"));
    EXPECT_TRUE(m->displayText(grid().focusedDatasetRow(), unvan).startsWith(QStringLiteral("İnci")));
    EXPECT_TRUE(grid().incrementalSearch(QStringLiteral("ılgaz")));
    EXPECT_TRUE(m->displayText(grid().focusedDatasetRow(), unvan).startsWith(QStringLiteral("Ilgaz")));
    const int before = grid().focusedDatasetRow();
    EXPECT_FALSE(grid().incrementalSearch(QStringLiteral("Yok Böyle")));
    EXPECT_EQ(grid().focusedDatasetRow(), before);
    w.close();
}

TEST_P(DataGridTest, RowColoursAndChoiceTextsComeFromTheRules)
{
    DatasetModel* m = grid().model();
    const int tutar = grid().columnIndex(QStringLiteral("Tutar"));
    const int tur = grid().columnIndex(QStringLiteral("Tur"));
    const int negRow = 12;  // ID 13: 13 % 13 == 0, so the amount is negative
    ASSERT_LT(Gen::tutar(13), 0);
    EXPECT_EQ(m->data(m->index(negRow, tutar), Qt::ForegroundRole).value<QBrush>().color(), QColor(160, 0, 0));
    // ID 1 has 9.25, so no colour rule applies; the model returns an invalid value and leaves the
    // colour to the view.
    EXPECT_FALSE(m->data(m->index(0, tutar), Qt::ForegroundRole).isValid());
    // The cell shows a text for the stored number: ID 1 has Tur 1, and ID 3 in row 2 has Tur 0.
    EXPECT_EQ(m->data(m->index(0, tur)).toString(), QStringLiteral("KASA İŞLEMİ"));
    EXPECT_EQ(m->data(m->index(2, tur)).toString(), QStringLiteral("---"));
    EXPECT_EQ(m->data(m->index(0, tutar), Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
    EXPECT_EQ(m->headerData(grid().columnIndex(QStringLiteral("Unvan")), Qt::Horizontal).toString(),
              QStringLiteral("Firma Adı / Ünvanı"));
    EXPECT_EQ(grid().bandCaptions(), QStringList({QStringLiteral("Kimlik Bilgileri"), QStringLiteral("Hesap Özeti")}));
}

// A button column answers a mouse click with the row under it in the grid's
// order (sorted here), made current first; a pick-list cell takes the
// combo's text, and a list-only combo with nothing chosen keeps the value.
TEST_P(DataGridTest, ButtonColumnAndPickListCells)
{
    grid().addColumn(GridColumn::button(QStringLiteral("Sil"), QStringLiteral("[ SİL ]")));
    auto kodSec = GridColumn::field(QStringLiteral("Kod"), QStringLiteral("Kod"), 80);
    // The column needs a name of its own, apart from its field Kod, because columnIndex() finds it
    // by that name.
    kodSec.name = QStringLiteral("KodSec");
    bool yalnizListe = true;
    // Runs for each editor that opens and reads yalnizListe through the reference, so the loop
    // below can switch between a fixed list and free text without building the column again.
    kodSec.pickList = [&](QComboBox* cb) {
        cb->setEditable(!yalnizListe);
        cb->addItems({QStringLiteral("K-ÇAY"), QStringLiteral("K-ŞEKER")});
    };
    grid().addColumn(kodSec);
    grid().setSort(QStringLiteral("Tutar"), Qt::DescendingOrder);
    window->show();
    vn::test::processEvents(20);
    DatasetModel* m = grid().model();
    QTableView* v = grid().view();
    const int dugme = grid().columnIndex(QStringLiteral("Sil"));
    const int kod = grid().columnIndex(QStringLiteral("KodSec"));
    EXPECT_EQ(m->data(m->index(3, dugme)).toString(), QStringLiteral("[ SİL ]"));
    EXPECT_FALSE(m->flags(m->index(3, dugme)) & Qt::ItemIsEditable);

    QList<std::pair<QString, int>> tiklanan;
    QObject::connect(&grid(), &DataGrid::buttonClicked, [&](const QString& id, int r) { tiklanan.append({id, r}); });
    // The column may lie outside the viewport, where a click would miss it, so the cell is
    // scrolled into view first.
    v->scrollTo(m->index(3, dugme));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(m->index(3, dugme)).center());
    ASSERT_EQ(tiklanan.size(), 1);
    EXPECT_EQ(tiklanan.at(0).first, QStringLiteral("Sil"));
    // By falling Tutar the order begins 30, 29, 28, 27, so model row 3 is ID 27, which is dataset
    // row 26. The signal carries the dataset row, not the place in the grid.
    EXPECT_EQ(tiklanan.at(0).second, m->datasetRow(3));
    EXPECT_EQ(rows().currentRow(), m->datasetRow(3));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(m->index(3, 1)).center());
    EXPECT_EQ(tiklanan.size(), 1) << "other columns are no buttons";

    grid().setMode(GridEditMode::EditOnly);
    const int dr = m->datasetRow(0);
    // Read before an editor opens, because the first case must leave this value untouched.
    const QVariant once = rows().valueAt(dr, rows().field(QStringLiteral("Kod")).index());
    struct Durum {
        bool yalnizListe;
        int secilen;
        const char* yazilan;
        QVariant sonra;
    };
    // All three cases write the same cell. The one with nothing chosen goes first, while the cell
    // still holds its loaded value; the last types a text that the list does not have.
    for (const Durum& d : {Durum{true, -1, nullptr, once}, Durum{true, 1, nullptr, QStringLiteral("K-ŞEKER")},
                           Durum{false, -1, "K-BAL", QStringLiteral("K-BAL")}}) {
        yalnizListe = d.yalnizListe;
        const QModelIndex i = m->index(0, kod);
        v->setCurrentIndex(i);
        v->edit(i);
        auto* cb = v->viewport()->findChild<QComboBox*>();
        ASSERT_NE(cb, nullptr);
        EXPECT_EQ(cb->isEditable(), !d.yalnizListe);
        EXPECT_EQ(cb->count(), 2);
        cb->setCurrentIndex(d.secilen);
        if (d.yazilan)
            cb->setEditText(QString::fromUtf8(d.yazilan));
        v->itemDelegate()->setModelData(cb, m, i);
        EXPECT_EQ(rows().valueAt(dr, rows().field(QStringLiteral("Kod")).index()).toString(), d.sonra.toString());
        // Closed by hand and followed by a turn of the event loop, so that findChild() in the next
        // case does not meet the old combo box.
        emit v->itemDelegate()->closeEditor(cb, QAbstractItemDelegate::NoHint);
        vn::test::processEvents(10);
    }
    rows().cancel();
}

// Detail rows: Ornek rows 21..30 keyed by Tur, under the master row whose ID
// equals their Tur: ID 1 gets 22, 25, 28; ID 2 gets 23, 26, 29; no master has ID 0.
class DataGridDetailTest : public DataGridTest {
protected:
    void SetUp() override
    {
        DataGridTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // With the window as parent it is destroyed together with it in the base TearDown(),
        // before the database goes.
        detail = new Dataset(&db(), window.get());
        detail->setSql(QStringLiteral("Select ID, Unvan, Tutar, Tur From Ornek Where ID > 20 Order By ID"));
        ASSERT_TRUE(detail->open()) << detail->lastError().toStdString();
        // The names are the detail's key field, the master's key field and the column that carries
        // the marker.
        grid().setDetail(detail, QStringLiteral("Tur"), QStringLiteral("ID"), QStringLiteral("Unvan"));
    }
    // Gives the dataset row, or -1 for an unknown ID. It is not a model row, which shifts as soon
    // as details open above it.
    int masterRow(int id)
    {
        const int fi = rows().field(QStringLiteral("ID")).index();
        for (int r = 0; r < rows().rowCount(); ++r)
            if (rows().valueAt(r, fi).toInt() == id)
                return r;
        return -1;
    }
    // The grid's rows as IDs, detail rows negative.
    std::vector<int> shown()
    {
        DatasetModel* m = grid().model();
        std::vector<int> out;
        for (int r = 0; r < m->rowCount(); ++r) {
            // The detail question comes first, since datasetRow() is -1 for a detail row. Group
            // rows answer neither and are left out, so lists taken with and without grouping can
            // be compared.
            if (const int d = m->detailRow(r); d >= 0)
                out.push_back(-detail->valueAt(d, detail->field(QStringLiteral("ID")).index()).toInt());
            else if (m->datasetRow(r) >= 0)
                out.push_back(ids({m->datasetRow(r)}).front());
        }
        return out;
    }
    // Collects the negative entries right after the master and turns their sign back. {-1} means
    // that the master is not listed, an empty list that it is there with no details shown.
    std::vector<int> under(int id)
    {
        const std::vector<int> all = shown();
        std::vector<int> out;
        auto it = std::find(all.begin(), all.end(), id);
        if (it == all.end())
            return {-1};
        for (++it; it != all.end() && *it < 0; ++it)
            out.push_back(-*it);
        return out;
    }
    // True when at least one pixel is not fully transparent. A value without a pixmap gives an
    // empty image, so the loops do not run and the answer is false.
    static bool drawn(const QVariant& decoration)
    {
        const QImage img = decoration.value<QPixmap>().toImage();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qAlpha(img.pixel(x, y)) != 0)
                    return true;
        return false;
    }
    Dataset* detail = nullptr;
};

TEST_P(DataGridDetailTest, MarkersAndDetailRowsFollowExpandSortFilterAndReload)
{
    DatasetModel* m = grid().model();
    const int unvan = grid().columnIndex(QStringLiteral("Unvan"));
    struct Case {
        int id;
        bool details;
    };
    // ID 3 has no details because Tur ends at 2. ID 22 is itself a detail of ID 1, but no row has
    // 22 as its Tur.
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{3, false}, Case{22, false}}) {
        SCOPED_TRACE(c.id);
        const int r = masterRow(c.id);
        EXPECT_EQ(grid().hasDetails(r), c.details);
        EXPECT_EQ(drawn(m->data(m->index(m->modelRow(r), unvan), Qt::DecorationRole)), c.details);
    }
    EXPECT_EQ(m->rowCount(), kRows);  // all collapsed at first

    grid().setExpanded(masterRow(1), true);
    EXPECT_EQ(under(1), (std::vector<int>{22, 25, 28}));
    EXPECT_EQ(m->rowCount(), kRows + 3);
    EXPECT_EQ(int(grid().visibleDatasetRows().size()), kRows);  // summaries and checks see masters only
    const int first = m->modelRow(masterRow(1)) + 1;
    EXPECT_EQ(m->data(m->index(first, unvan)).toString(), detail->valueAt(m->detailRow(first), 1).toString());
    EXPECT_FALSE(m->flags(m->index(first, unvan)) & Qt::ItemIsEditable);
    EXPECT_EQ(m->datasetRow(first), -1);
    EXPECT_FALSE(m->isGroupRow(first));

    // Sorted, filtered and grouped, details stay under their master.
    grid().setSort(QStringLiteral("Tarih"), Qt::DescendingOrder);  // ID 1 last
    EXPECT_EQ(under(1), (std::vector<int>{22, 25, 28}));
    // ID 1 has the earliest date and stands last, followed by its details. These keep the detail
    // dataset's order, 22, 25, 28, and do not follow the grid's falling dates.
    EXPECT_EQ(shown().back(), -28);
    grid().setGroupColumn(QStringLiteral("Sehir"));
    EXPECT_EQ(under(1), (std::vector<int>{22, 25, 28}));
    grid().setGroupColumn(QString());
    // Takes out master ID 1 by its own name. Its details must go with it, since a detail has no
    // place without its master, and 29 masters remain.
    grid().filter().setCondition(QStringLiteral("Unvan"), vn::ui::FilterOp::NotEqual,
                                 rows().valueAt(masterRow(1), rows().field(QStringLiteral("Unvan")).index()));
    grid().applyFilter();
    const std::vector<int> filtered = shown();
    EXPECT_EQ(std::count_if(filtered.begin(), filtered.end(), [](int v) { return v < 0; }), 0);
    EXPECT_EQ(filtered.size(), size_t(kRows - 1));
    grid().clearFilter();
    grid().clearSort();

    // Collapsing takes the rows out; expanding a row without details does nothing.
    grid().setExpanded(masterRow(2), true);
    grid().setExpanded(masterRow(1), false);
    grid().setExpanded(masterRow(3), true);
    EXPECT_EQ(under(1), std::vector<int>{});
    EXPECT_EQ(under(2), (std::vector<int>{23, 26, 29}));
    EXPECT_EQ(m->rowCount(), kRows + 3);

    // Reopening either dataset keeps the expanded master open; a new detail shows.
    db().exec(QStringLiteral("UPDATE Ornek SET Tur=2 WHERE ID=30"));
    // The update moves ID 30 to master 2 in the table only. Reloading the master dataset does not
    // reread the details, so three remain until the detail dataset is read again as well.
    ASSERT_TRUE(rows().requery());
    EXPECT_EQ(under(2), (std::vector<int>{23, 26, 29}));
    ASSERT_TRUE(detail->requery());
    EXPECT_EQ(under(2), (std::vector<int>{23, 26, 29, 30}));
    EXPECT_TRUE(grid().isExpanded(masterRow(2)));
}

TEST_P(DataGridDetailTest, MouseAndKeysExpandAndFocusDetailRows)
{
    auto& w = *window;
    vn::test::showActive(&w);
    grid().setMode(GridEditMode::ReadOnly);
    QTableView* v = grid().view();
    DatasetModel* m = grid().model();
    const int unvan = grid().columnIndex(QStringLiteral("Unvan"));
    QSignalSpy focused(&grid(), &DataGrid::detailRowFocused);
    QSignalSpy masters(&grid(), &DataGrid::focusedRowChanged);

    // A click on the text selects; a click on the marker expands and collapses.
    const int one = m->modelRow(masterRow(1));
    const QRect cell = v->visualRect(m->index(one, unvan));
    // Near the right edge is the text, ten pixels from the left is the marker. One rectangle
    // serves both clicks, as the first opens nothing.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 4, cell.center().y()));
    EXPECT_FALSE(grid().isExpanded(masterRow(1)));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 10, cell.center().y()));
    EXPECT_TRUE(grid().isExpanded(masterRow(1)));
    EXPECT_EQ(grid().focusedDatasetRow(), masterRow(1));
    EXPECT_EQ(grid().focusedDetailRow(), -1);

    // Down into the detail rows: the detail dataset follows, the master dataset stays.
    masters.clear();
    v->setFocus();
    vn::test::clickKey(v, Qt::Key_Down);
    EXPECT_EQ(grid().focusedDatasetRow(), -1);
    ASSERT_EQ(grid().focusedDetailRow(), 1);  // ID 22 is the detail dataset's second row
    EXPECT_EQ(detail->currentRow(), 1);
    EXPECT_EQ(rows().currentRow(), masterRow(1));
    ASSERT_EQ(focused.count(), 1);
    EXPECT_EQ(focused.takeFirst().at(0).toInt(), 1);
    vn::test::clickKey(v, Qt::Key_Down);
    // The next detail of ID 1 is ID 25, the fifth row of a dataset that begins with ID 21, so
    // index 4.
    EXPECT_EQ(grid().focusedDetailRow(), 4);
    // Walking through the details must not report a new master, or listeners would run again for a
    // master that has not changed.
    EXPECT_TRUE(masters.isEmpty());

    // Minus on a detail row goes back to its master, minus there collapses,
    // plus expands again; Right and Left do the same in a read-only grid.
    vn::test::clickKey(v, Qt::Key_Minus);
    EXPECT_EQ(grid().focusedDatasetRow(), masterRow(1));
    EXPECT_TRUE(grid().isExpanded(masterRow(1)));
    vn::test::clickKey(v, Qt::Key_Minus);
    EXPECT_FALSE(grid().isExpanded(masterRow(1)));
    vn::test::clickKey(v, Qt::Key_Plus);
    EXPECT_TRUE(grid().isExpanded(masterRow(1)));
    vn::test::clickKey(v, Qt::Key_Left);
    EXPECT_FALSE(grid().isExpanded(masterRow(1)));
    vn::test::clickKey(v, Qt::Key_Right);
    EXPECT_TRUE(grid().isExpanded(masterRow(1)));
    EXPECT_EQ(grid().focusedDatasetRow(), masterRow(1));

    // Back up from a detail row to a master row loads the master again.
    ASSERT_TRUE(grid().focusDetailRow(4));
    EXPECT_EQ(detail->currentRow(), 4);
    masters.clear();
    // The way up goes from detail row 4 to row 1 and then to the master. That is the grid's top
    // row, so the third press has nowhere to go, and the master is reported once.
    vn::test::clickKey(v, Qt::Key_Up);
    vn::test::clickKey(v, Qt::Key_Up);
    vn::test::clickKey(v, Qt::Key_Up);
    EXPECT_EQ(grid().focusedDatasetRow(), masterRow(1));
    EXPECT_EQ(masters.count(), 1);
    // A detail of a master that is not listed cannot be focused.
    EXPECT_FALSE(grid().focusDetailRow(0));  // ID 21, Tur 0
    w.close();
}

VN_DB_TEST_SUITE(DataGridTest);
// The derived fixture is a suite of its own, so the line for its base does not run its tests.
VN_DB_TEST_SUITE(DataGridDetailTest);

}  // namespace
