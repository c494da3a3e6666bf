/*
 * Builds a category tree from database rows that name their parent's id, then checks that the tree
 * and its dataset keep pointing at the same record. The fixture creates and fills the table first,
 * so the test can rely on ids 1 to 7. The test opens the dataset before binding the tree, moves
 * each side in turn and reads the other, and ends by posting a new row.
 */
#include "platform/db/Dataset.h"
#include "platform/ui/DatasetTreeView.h"
#include "support/DbFixture.h"
#include "support/UiTestSupport.h"

using namespace vn::ui;

namespace {

class DatasetTreeViewTest : public vn::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base only ends the base's own function, so it is checked
        // here before any SQL runs.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The id column must number itself in both dialects, because the test later appends a row
        // without giving an id.
        execAll({isLocal() ? "CREATE TABLE Kategoriler (KatID INTEGER PRIMARY KEY AUTOINCREMENT, AnaKatID INTEGER "
                             "DEFAULT 0, KatTurID INTEGER DEFAULT 0, KategoriAdi VARCHAR(200))"
                           : "CREATE TABLE Kategoriler (KatID INT AUTO_INCREMENT PRIMARY KEY, AnaKatID INT DEFAULT 0, "
                             "KatTurID INT DEFAULT 0, KategoriAdi VARCHAR(200))"});
        // 1 Müşteriler > 3 Yurt İçi > 4 İstanbul; 2 Tedarikçiler; 5 and 6 point at each other; 7 at a missing parent.
        const char* rows[][2] = {{"0", "Müşteriler"}, {"0", "Tedarikçiler"}, {"1", "Yurt İçi"}, {"3", "İstanbul"},
                                 {"6", "Döngü A"},    {"5", "Döngü B"},      {"99", "Yetim"}};
        // The parents name ids 1 to 7: the rows take them, whatever step the server's ids have.
        int id = 0;
        for (const auto& r : rows)
            ASSERT_TRUE(db().exec(
                QStringLiteral("INSERT INTO Kategoriler (KatID, AnaKatID, KatTurID, KategoriAdi) VALUES (?, ?, 2, ?)"),
                {++id, QString::fromLatin1(r[0]).toInt(), QString::fromUtf8(r[1])}));
    }
};

TEST_P(DatasetTreeViewTest, BuildsTheTreeFollowsTheDatasetAndSurvivesBadParents)
{
    vn::db::Dataset ds(&db());
    ds.setSql(QStringLiteral("Select * from Kategoriler Where KatTurID=2 Order By KatID"));
    ASSERT_TRUE(ds.open());
    DatasetTreeView tree;
    tree.setDataset(&ds, QStringLiteral("KatID"), QStringLiteral("AnaKatID"), QStringLiteral("KategoriAdi"));

    EXPECT_EQ(tree.nodeCount(), 7) << "every row shows once, loops and orphans included";
    // Rows 1, 2 and 7 plus both loop members 5 and 6 make five; 3 and 4 sit deeper.
    EXPECT_EQ(tree.model()->rowCount(), 5) << "top level: two roots, the orphan and the broken loop";
    EXPECT_EQ(tree.pathOf(4), QStringList({QStringLiteral("Müşteriler"), QStringLiteral("Yurt İçi"),
                                            QStringLiteral("İstanbul")}));
    EXPECT_TRUE(tree.isExpanded(tree.model()->index(0, 0)));

    EXPECT_EQ(tree.currentKey().toInt(), 1);
    // Record numbers start at 1 and the query sorts by KatID, so record 4 is the row with id 4.
    ds.setRecNo(4);
    EXPECT_EQ(tree.currentKey().toInt(), 4) << "the tree follows the dataset";
    ASSERT_TRUE(tree.setCurrentKey(2));
    EXPECT_EQ(ds.field(QStringLiteral("KatID")).asInteger(), 2) << "the dataset follows the tree";
    EXPECT_FALSE(tree.setCurrentKey(1234));

    // A new sub-category appears under its parent once posted.
    ASSERT_TRUE(ds.append());
    ds.field(QStringLiteral("AnaKatID")).setValue(2);
    ds.field(QStringLiteral("KatTurID")).setValue(2);
    ds.field(QStringLiteral("KategoriAdi")).setValue(QStringLiteral("Yurt Dışı"));
    ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
    // The database assigns the id, so it can be read only after the post.
    const int id = ds.field(QStringLiteral("KatID")).asInteger();
    EXPECT_EQ(tree.pathOf(id), QStringList({QStringLiteral("Tedarikçiler"), QStringLiteral("Yurt Dışı")}));
    EXPECT_EQ(tree.currentKey().toInt(), id);
}

VN_DB_TEST_SUITE(DatasetTreeViewTest);

}  // namespace
