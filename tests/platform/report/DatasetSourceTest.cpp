/*
 * Prints a report from live datasets on a test database and compares the text line by line. One
 * dataset feeds the data band with its filter and sort in force, while another has no band and
 * supplies its current row to the title. Afterwards both must still stand on the row they had
 * before printing. Closing a dataset and preparing again must leave just the lines outside the
 * data band.
 */
#include "support/DbFixture.h"
#include "ReportTestUtil.h"

#include "platform/db/Dataset.h"
#include "platform/report/Report.h"

#include <gtest/gtest.h>

using namespace vn::report;

namespace {

class ReportDataset : public vn::test::DbTest {};

// The report reads a window's dataset as the grid shows it: filtered,
// sorted, and without moving its current row.
TEST_P(ReportDataset, ReadsTheVisibleRowsWithoutScrolling)
{
    execAll({QStringLiteral("CREATE TABLE RaporStok (StokID INT PRIMARY KEY, Ad VARCHAR(50), Fiyat DOUBLE)"),
             QStringLiteral("INSERT INTO RaporStok (StokID, Ad, Fiyat) VALUES (1, 'Armut', 12.5)"),
             QStringLiteral("INSERT INTO RaporStok (StokID, Ad, Fiyat) VALUES (2, 'Elma', 5)"),
             QStringLiteral("INSERT INTO RaporStok (StokID, Ad, Fiyat) VALUES (3, 'Kiraz', 40)"),
             QStringLiteral("INSERT INTO RaporStok (StokID, Ad, Fiyat) VALUES (4, 'Muz', 25.25)")});
    vn::db::Dataset stok(&db());
    stok.setSql(QStringLiteral("Select StokID, Ad, Fiyat From RaporStok Order By StokID"));
    ASSERT_TRUE(stok.open()) << stok.lastError().toStdString();
    // The filter drops Elma at 5 and the descending sort leaves Kiraz 40, Muz 25.25, Armut 12.5.
    // This differs from the SQL order, so reading the query's rows directly would show.
    ASSERT_TRUE(stok.setFilter(QStringLiteral("Fiyat >= 10")));
    stok.setFiltered(true);
    ASSERT_TRUE(stok.setSort(QStringLiteral("[Fiyat] DESC")));
    stok.first();
    stok.next();  // the grid's current row: Muz
    ASSERT_EQ(stok.field(QStringLiteral("Ad")).asString(), QStringLiteral("Muz"));

    // A second dataset on the same table, placed on Elma, a row the first one filters out: the two
    // must not share a position or a filter.
    vn::db::Dataset firma(&db());
    firma.setSql(QStringLiteral("Select StokID, Ad From RaporStok Order By StokID"));
    ASSERT_TRUE(firma.open());
    ASSERT_TRUE(firma.locate(QStringLiteral("StokID"), 2));

    Template t;
    QString err;
    // The band asks for the field as \"ad\" although the column is Ad, so the lookup has to ignore
    // case.
    ASSERT_TRUE(t.parse(QByteArrayLiteral(
                            "<vnreport><page left=\"10\" top=\"10\" right=\"10\" bottom=\"10\">"
                            "<reportTitle height=\"5\"><text name=\"Bas\" width=\"90\" height=\"5\">[Firma.\"Ad\"] / [Stok.\"Ad\"]</text></reportTitle>"
                            "<masterData dataset=\"Stok\" height=\"5\">"
                            "<text name=\"Ad\" width=\"50\" height=\"5\">[Stok.\"ad\"]</text>"
                            "<text name=\"Fiyat\" left=\"50\" width=\"30\" height=\"5\" numberFormat=\"#,##0.00\">[Stok.\"Fiyat\"]</text></masterData>"
                            "<reportSummary height=\"5\"><text name=\"Top\" width=\"90\" height=\"5\" numberFormat=\"#,##0.00\">[SUM(Stok.\"Fiyat\")]</text></reportSummary>"
                            "</page></vnreport>"),
                        &err))
        << err.toStdString();
    // Declared after the datasets, the report is destroyed before them; it is handed their
    // addresses.
    Report r;
    r.setTemplate(t);
    r.setDataset(QStringLiteral("Stok"), &stok);
    r.setDataset(QStringLiteral("Firma"), &firma);
    QStringList texts;
    for (const auto& line : r.prepared().lines(0)) {
        QStringList cells;
        for (const PreparedItem* it : line)
            cells << it->text;
        texts << cells.join(QLatin1Char('|'));
    }
    // The title uses each dataset's current row, the band walks the visible rows, and the sum
    // covers those rows alone: 40 + 25.25 + 12.5 = 77.75, without Elma's 5.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Elma / Muz"), QStringLiteral("Kiraz|40,00"), QStringLiteral("Muz|25,25"),
                                  QStringLiteral("Armut|12,50"), QStringLiteral("77,75")}));
    EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(stok.field(QStringLiteral("Ad")).asString(), QStringLiteral("Muz"));
    EXPECT_EQ(firma.field(QStringLiteral("StokID")).asInteger(), 2);

    // A closed dataset prints no rows and no error.
    stok.close();
    // The dataset was closed directly, not through the report, so the prepared pages are dropped
    // by hand. The two lines left are the title and the summary.
    r.invalidate();
    EXPECT_EQ(r.prepared().lines(0).size(), 2u);
}

VN_DB_TEST_SUITE(ReportDataset);

}  // namespace
