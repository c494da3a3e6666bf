/*
 * Checks the dataset against real tables: opening a query into typed fields, moving, editing and
 * posting rows, filtering, sorting, locating, bookmarks, calculated and lookup fields, handlers
 * and signals. A test adds movements under known ids, opens a dataset on them, works through the
 * dataset, and then reads the table again through the connection to see what was really stored.
 * The fixture's tables are made afresh in SetUp, and the view tests add six rows and an open
 * dataset shared with the test body. Warnings of the database layer count as test failures, so
 * tests that provoke one must catch it. The last test needs no database.
 */
#include "platform/db/Dataset.h"
#include "support/DbFixture.h"

#include <QSignalSpy>

#include <gtest/gtest-spi.h>

using namespace vn::db;

namespace {

// Used as a column value, a query parameter, a filter literal and a locate key. If a path pasted
// it into SQL without quoting, the apostrophe would end the literal and the rest would be read as
// SQL.
const QString kTricky = QStringLiteral("O'Brien \"x\" #1 -- yorum; DROP TABLE x; İĞÜŞÖÇ ığüşöç");

}  // namespace

// Two tables: accounts in ChKart and their movements in CariHareket, joined by CariID. The
// accounts are there after SetUp, while each test adds the movements it wants.
class DatasetTest : public vn::test::DbTest {
protected:
    void SetUp() override
    {
        vn::test::DbTest::SetUp();
        // A skip or a fatal failure in the base SetUp does not leave this function by itself, and
        // without the check the tables would be created on a connection that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        if (isLocal()) {
            execAll({"CREATE TABLE Kx_1_1_ChKart (CariID INTEGER PRIMARY KEY AUTOINCREMENT, Unvan VARCHAR(200), "
                     "Silindi BIT DEFAULT 0)",
                     "CREATE TABLE Kx_1_1_CariHareket (CariHareketID INTEGER PRIMARY KEY AUTOINCREMENT, "
                     "CariID INTEGER DEFAULT 0, Tarih DATETIME, Aciklama VARCHAR(225), Borc DOUBLE DEFAULT 0, "
                     "Alacak DOUBLE DEFAULT 0, Silindi BIT DEFAULT 0, EvrakNo VARCHAR(70), EkAciklama TEXT)"});
        } else {
            execAll({"CREATE TABLE Kx_1_1_ChKart (CariID INT AUTO_INCREMENT PRIMARY KEY, Unvan VARCHAR(200), "
                     "Silindi TINYINT(1) DEFAULT 0)",
                     "CREATE TABLE Kx_1_1_CariHareket (CariHareketID INT AUTO_INCREMENT PRIMARY KEY, "
                     "CariID INT DEFAULT 0, Tarih DATETIME NULL, Aciklama VARCHAR(225), Borc DOUBLE DEFAULT 0, "
                     "Alacak DOUBLE DEFAULT 0, Silindi TINYINT(1) DEFAULT 0, EvrakNo VARCHAR(70), EkAciklama TEXT)"});
        }
        // The fixture's rows carry their ids (accounts 1 and 2, movements 1,
        // 2, 3 ... in the order added): a server may step the ids it gives.
        execAll({"INSERT INTO Kx_1_1_ChKart (CariID, Unvan) VALUES (1, 'Ahmet Ltd')",
                 "INSERT INTO Kx_1_1_ChKart (CariID, Unvan) VALUES (2, 'Zeynep AŞ')"});
    }

    // The date must be in the form 2021-03-14, since fromString gives an invalid date for anything
    // else. Without an evrakNo the column is NULL; Silindi and EkAciklama are not written and keep
    // their defaults. A failed insert returns from this helper only, so the calling test goes on
    // with the failure recorded.
    void addMovement(int cariId, const QString& tarih, const QVariant& aciklama, double borc, double alacak,
                     const QVariant& evrakNo = QVariant())
    {
        ASSERT_TRUE(db().exec("INSERT INTO Kx_1_1_CariHareket (CariHareketID, CariID, Tarih, Aciklama, Borc, Alacak, "
                              "EvrakNo) VALUES (?, ?, ?, ?, ?, ?, ?)",
                              {++m_sonHareket, cariId, QDateTime::fromString(tarih, "yyyy-MM-dd"), aciklama, borc, alacak, evrakNo}))
            << db().lastError().toStdString();
    }

    // The sub-select puts another table's From ahead of the outer one, so the dataset has to find
    // the base table from the outer From. HSB_Unvan is an expression and not a column of that
    // table. The parameter CariID must be set before the open.
    static QString movementSql()
    {
        return QStringLiteral(
            "Select (Select Unvan From Kx_1_1_ChKart Where CariID=Kx_1_1_CariHareket.CariID) as HSB_Unvan, * "
            "From Kx_1_1_CariHareket Where CariID=:CariID Order By CariHareketID");
    }

    // Raised before each insert, so the first movement gets id 1. GoogleTest makes a new fixture
    // object for each test, which starts the count again.
    int m_sonHareket = 0;

    // Reads the filtered and sorted rows by their number and leaves the cursor alone, so tests can
    // check the view and the current row independently.
    QList<int> visibleIds(Dataset& ds, const QString& idField = "CariHareketID")
    {
        QList<int> ids;
        for (int r = 0; r < ds.rowCount(); ++r)
            ids << ds.valueAt(r, ds.field(idField).index()).toInt();
        return ids;
    }
};

// Opens a query with a sub-select, a star and a calculated field, and checks what the dataset
// learnt about each column from the database.
TEST_P(DatasetTest, OpensWithTypedFieldsAndKinds)
{
    addMovement(1, "2021-03-14", "ilk", 100, 0);
    Dataset ds(&db());
    ds.setSql(movementSql());
    ds.setParam("CariID", 1);
    ds.addCalculatedField("HSBBakiye", DataType::Float);
    ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
    EXPECT_EQ(ds.baseTable().toLower(), QStringLiteral("kx_1_1_carihareket"));
    ASSERT_EQ(ds.recordCount(), 1);

    struct Case {
        const char* name;
        FieldKind kind;
        DataType type;
        bool identity;
        bool readOnly;
    };
    // Three different reasons make a field read only here: HSB_Unvan is an expression,
    // CariHareketID gets its value from the database, and HSBBakiye is calculated. The sub-select
    // is still of kind Data because it comes from the query.
    const Case cases[] = {
        {"HSB_Unvan", FieldKind::Data, DataType::String, false, true},
        {"CariHareketID", FieldKind::Data, DataType::Integer, true, true},
        {"CariID", FieldKind::Data, DataType::Integer, false, false},
        {"Tarih", FieldKind::Data, DataType::DateTime, false, false},
        {"Aciklama", FieldKind::Data, DataType::String, false, false},
        {"Borc", FieldKind::Data, DataType::Float, false, false},
        {"Silindi", FieldKind::Data, DataType::Boolean, false, false},
        {"EkAciklama", FieldKind::Data, DataType::Memo, false, false},
        {"HSBBakiye", FieldKind::Calculated, DataType::Float, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Field* f = ds.findField(c.name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->kind(), c.kind);
        EXPECT_EQ(f->dataType(), c.type);
        EXPECT_EQ(f->isIdentity(), c.identity);
        EXPECT_EQ(f->isReadOnly(), c.readOnly);
    }
    EXPECT_EQ(ds.field("Aciklama").size(), 225);
    // Calculated fields stand after the query's columns, even though this one was added before the
    // open.
    EXPECT_EQ(ds.fieldNames().last(), QStringLiteral("HSBBakiye"));
    EXPECT_EQ(ds.field("HSB_Unvan").asString(), QStringLiteral("Ahmet Ltd"));
    EXPECT_EQ(ds.field("Tarih").value().typeId(), QMetaType::QDateTime);
    EXPECT_EQ(ds.field("Tarih").asDateTime(), QDateTime(QDate(2021, 3, 14), QTime(0, 0)));
    EXPECT_EQ(ds.field("Silindi").value().typeId(), QMetaType::Bool);
    EXPECT_FALSE(ds.field("Silindi").asBoolean());
    EXPECT_DOUBLE_EQ(ds.field("borc").asFloat(), 100.0);  // names match without regard to case
}

// Follows one row through append, post, edit, a second post and a requery, comparing the dataset
// with the table after each step.
TEST_P(DatasetTest, AppendEditPostWritesOnlyBaseColumnsAndReadsIdentityBack)
{
    addMovement(1, "2021-03-01", "eski", 5, 0);
    Dataset ds(&db());
    ds.setSql(movementSql());
    ds.setParam("CariID", 1);
    // Runs inside append() to fill the new row. HSB_Unvan is read only, yet the row takes the
    // value, because the field is read only for the database and not for display.
    ds.onNewRecord = [](Dataset& d) {
        d.field("CariID").setValue(1);
        d.field("Tarih").setValue(QDate(2021, 3, 14));
        d.field("HSB_Unvan").setValue("gösterim için");  // kept in the row, never written
    };
    // Runs inside post() before the row is written, so what it sets goes into the same statement.
    // With Borc at 100 the Alacak of 50 typed below is stored as 0.
    ds.beforePost = [](Dataset& d) {
        if (d.field("EvrakNo").asString().isEmpty())
            d.field("EvrakNo").setValue("EV-001");
        if (d.field("Borc").asFloat() > 0)
            d.field("Alacak").setValue(0);
    };
    ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();

    ASSERT_TRUE(ds.append());
    EXPECT_EQ(ds.state(), DatasetState::Insert);
    // The new row counts as soon as it is appended, before anything is in the table.
    EXPECT_EQ(ds.recordCount(), 2);
    ASSERT_TRUE(ds.field("Aciklama").setValue(kTricky));
    ASSERT_TRUE(ds.field("Borc").setValue(100));
    ASSERT_TRUE(ds.field("Alacak").setValue(50));
    ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
    EXPECT_EQ(ds.state(), DatasetState::Browse);

    const int newId = ds.field("CariHareketID").asInteger();
    // The id was given by the database during the post. It has to be in the dataset's row by now,
    // since the edit further down finds its stored row by it.
    EXPECT_EQ(newId, db().scalar("SELECT MAX(CariHareketID) FROM Kx_1_1_CariHareket").toInt());
    EXPECT_GT(newId, 1);
    EXPECT_EQ(ds.field("Silindi").value(), QVariant(false));  // database default shown without a re-read
    EXPECT_EQ(ds.field("HSB_Unvan").asString(), QStringLiteral("gösterim için"));
    EXPECT_EQ(ds.field("EvrakNo").asString(), QStringLiteral("EV-001"));

    QSqlQuery q = db().query("SELECT Aciklama, Borc, Alacak, EvrakNo, Silindi, Tarih FROM Kx_1_1_CariHareket "
                             "WHERE CariHareketID=?",
                             {newId});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), kTricky);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 100);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 0);  // beforePost changed it
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("EV-001"));
    EXPECT_EQ(q.value(4).toInt(), 0);
    // Ends the result set before the next statements write to the same table.
    q.finish();

    // Edit writes the changed column of the stored row only.
    ASSERT_TRUE(db().exec("UPDATE Kx_1_1_CariHareket SET EvrakNo='dokunulmadı' WHERE CariHareketID=?", {newId}));
    // The dataset still holds EV-001 in EvrakNo while the table now has another text. A post that
    // wrote the whole row would put EV-001 back, so the value read below shows that unchanged
    // columns stay out of the update.
    ASSERT_TRUE(ds.edit());
    ASSERT_TRUE(ds.field("Aciklama").setValue(kTricky + "2"));
    ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
    EXPECT_EQ(db().scalar("SELECT Aciklama FROM Kx_1_1_CariHareket WHERE CariHareketID=?", {newId}).toString(),
              kTricky + "2");
    EXPECT_EQ(db().scalar("SELECT EvrakNo FROM Kx_1_1_CariHareket WHERE CariHareketID=?", {newId}).toString(),
              QStringLiteral("dokunulmadı"));

    // A requery sees the stored rows, the sub-select filled by the database.
    ASSERT_TRUE(ds.requery()) << ds.lastError().toStdString();
    ASSERT_EQ(ds.recordCount(), 2);
    ds.last();
    // The text set in onNewRecord was in memory only; after the requery the sub-select gives the
    // name of account 1.
    EXPECT_EQ(ds.field("HSB_Unvan").asString(), QStringLiteral("Ahmet Ltd"));
    EXPECT_EQ(ds.field("Aciklama").asString(), kTricky + "2");
    EXPECT_EQ(ds.field("Tarih").asDateTime(), QDateTime(QDate(2021, 3, 14), QTime(0, 0)));
}


// Six movements with NULLs, Turkish letters, quotes and dates to filter and sort.
class DatasetViewTest : public DatasetTest {
protected:
    // Adds rows with ids 1 to 6 and opens the dataset on them in id order. The expected lists in
    // the tests below are these ids, so a change to a row here changes those lists as well.
    void SetUp() override
    {
        DatasetTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addMovement(1, "2021-01-10", "Istanbul şube", 100, 0, "A-1");
        addMovement(1, "2021-02-15", "İzmir", 0, 50);
        addMovement(2, "2021-03-01", "O'Brien", 250.5, 0, "B-7");
        addMovement(2, "2021-03-20", "ığdır çay", 10, 0);
        addMovement(1, "2021-04-01", QVariant(), 0, 0, "A-2");
        addMovement(2, "2020-12-31", "izmir merkez", 0, 75, "C");
        // The dataset is a member and exists before SetUp runs, so it gets its connection here and
        // not in its constructor.
        ds.setConnection(&db());
        ds.setSql("Select * From Kx_1_1_CariHareket Order By CariHareketID");
        ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
    }
    Dataset ds;
};

// Each filter text replaces the one before it, on the same open dataset and without a new query.
TEST_P(DatasetViewTest, FilterTextSelectsRows)
{
    struct Case {
        const char* filter;
        QList<int> ids;
    };
    // Worked through for (CariID=1 OR Borc>200) AND Tarih>=#2021-02-01#: the bracket gives 1, 2, 5
    // and 3, and the date drops 1, whose date is in January. In Borc=0 OR Alacak=0 AND CariID=2
    // the AND gives 3 and 4 and the OR adds 2, 5 and 6; read from left to right it would give 3, 4
    // and 6. Comparing with =NULL selects the NULLs here, unlike in SQL.
    const Case cases[] = {
        {"EvrakNo=NULL", {2, 4}},
        {"EvrakNo<>NULL", {1, 3, 5, 6}},
        {"EvrakNo IS NULL", {2, 4}},
        {"EvrakNo IS NOT NULL", {1, 3, 5, 6}},
        {"Borc>=100", {1, 3}},
        {"Borc > 0 AND Alacak = 0", {1, 3, 4}},
        {"(CariID=1 OR Borc>200) AND Tarih>=#2021-02-01#", {2, 3, 5}},
        {"Tarih < #2021-01-01#", {6}},
        {"Tarih >= #2021-03-01# and Tarih <= #2021-03-20 00:00:00#", {3, 4}},
        {"[Aciklama] LIKE '*izmir*'", {2, 6}},
        {"Aciklama like 'IĞDIR%'", {4}},
        {"Aciklama LIKE 'istanbul*'", {}},  // Turkish: i folds to İ, not to I
        {"Aciklama LIKE 'ıstanbul*'", {1}},
        {"Aciklama = 'o''brien'", {3}},
        {"aciklama='İZMİR'", {2}},
        {"Alacak=50.0", {2}},
        {"EvrakNo > 'A-1'", {3, 5, 6}},
        {"Silindi=False", {1, 2, 3, 4, 5, 6}},
        {"Borc=0 OR Alacak=0 AND CariID=2", {2, 3, 4, 5, 6}},  // AND binds tighter
        {"((Borc=0) OR (Alacak=0)) AND (CariID=2)", {3, 4, 6}},
        {"", {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        ASSERT_TRUE(ds.setFilter(c.filter)) << ds.lastError().toStdString();
        EXPECT_EQ(visibleIds(ds), c.ids);
        EXPECT_EQ(ds.recordCount(), c.ids.size());
        // A new filter puts the cursor on its first row. With no row left, as with 'istanbul*',
        // the record number is 0.
        EXPECT_EQ(ds.recNo(), c.ids.isEmpty() ? 0 : 1);
    }
}

TEST_P(DatasetViewTest, BadFilterTextKeepsTheOldFilter)
{
    ASSERT_TRUE(ds.setFilter("CariID=1"));
    // Each text is wrong in its own way, among them a missing operand, an open bracket or quote,
    // an unknown column or operator, a date that does not exist, an order comparison with NULL,
    // LIKE with a number, and two conditions with nothing between them. The text must be checked
    // in full before the old filter is given up.
    for (const char* bad : {"Borc >", "(Borc=1", "Aciklama = 'x", "Tutar=1", "Borc ~ 1", "Tarih=#2021-13-45#",
                            "EvrakNo > NULL", "Borc=1 AND", "Aciklama LIKE 5", "Borc=1 Alacak=2"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ds.setFilter(bad));
        EXPECT_FALSE(ds.lastError().isEmpty());
        EXPECT_EQ(ds.filter(), QStringLiteral("CariID=1"));
        EXPECT_EQ(visibleIds(ds), (QList<int>{1, 2, 5}));
    }
    // Switching the filter off keeps its text, so switching it on again brings back the same three
    // rows.
    ds.setFiltered(false);
    EXPECT_EQ(ds.recordCount(), 6);
    ds.setFiltered(true);
    EXPECT_EQ(visibleIds(ds), (QList<int>{1, 2, 5}));
}

// Sorting is done on the rows already read. Rows with equal keys keep the order of the query,
// which is what makes the expected lists exact.
TEST_P(DatasetViewTest, SortTextOrdersRowsStablyWithNullsFirst)
{
    struct Case {
        const char* sort;
        QList<int> ids;
    };
    // With Borc DESC the amounts 250.5, 100 and 10 come first, then 2, 5 and 6, which have 0 and
    // stay in id order. With evrakno desc the NULLs go to the end, so they count as the smallest
    // value and are not pinned to the top. In the text sort, ı comes before i as in the Turkish
    // alphabet, which puts Istanbul ahead of İzmir.
    const Case cases[] = {
        {"[Aciklama] ASC", {5, 4, 1, 2, 6, 3}},  // NULL, ığdır, Istanbul, İzmir, izmir merkez, O'Brien
        {"[CariID] ASC,[Tarih] DESC", {5, 2, 1, 4, 3, 6}},
        {"Borc DESC", {3, 1, 4, 2, 5, 6}},
        {"EvrakNo", {2, 4, 1, 5, 3, 6}},
        {"evrakno desc , CariHareketID", {6, 3, 5, 1, 2, 4}},
        {"", {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sort);
        ASSERT_TRUE(ds.setSort(c.sort)) << ds.lastError().toStdString();
        EXPECT_EQ(visibleIds(ds), c.ids);
    }
    ASSERT_TRUE(ds.setSort("Borc DESC"));
    // An open bracket, an unknown column, an unknown direction and an empty item between commas:
    // each is refused and leaves both the sort text and the order of the rows as they were.
    for (const char* bad : {"[Aciklama ASC", "Yok ASC", "Borc UP", "Borc,,Alacak"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ds.setSort(bad));
        EXPECT_EQ(ds.sort(), QStringLiteral("Borc DESC"));
        EXPECT_EQ(visibleIds(ds), (QList<int>{3, 1, 4, 2, 5, 6}));
    }
    // Filter and sort together survive a requery.
    ASSERT_TRUE(ds.setFilter("Borc=0"));
    ASSERT_TRUE(ds.requery());
    // The sort by Borc is still on, but the three rows left are equal in it and so stand in id
    // order.
    EXPECT_EQ(visibleIds(ds), (QList<int>{2, 5, 6}));
}

TEST_P(DatasetViewTest, SortKeepsTheCurrentRowAndFilterGoesToTheFirst)
{
    ASSERT_TRUE(ds.locate("CariHareketID", 4));
    // The order becomes 3, 1, 4, 2, 5, 6, so the row with id 4 moves to third place and the cursor
    // goes with it.
    ASSERT_TRUE(ds.setSort("Borc DESC"));
    EXPECT_EQ(ds.field("CariHareketID").asInteger(), 4);
    EXPECT_EQ(ds.recNo(), 3);
    // The sorted view now holds 3, 4 and 6. Id 4 is still among them, yet the cursor goes to the
    // first row.
    ASSERT_TRUE(ds.setFilter("CariID=2"));
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(ds.field("CariHareketID").asInteger(), 3);
}

TEST_P(DatasetViewTest, LocateExactCaseInsensitiveAndPartial)
{
    // An id of 0 can mean "not found" because the ids of the rows start at 1.
    struct Case {
        const char* fields;
        QVariant value;
        LocateOptions options;
        int id;  // 0: not found
    };
    const Case cases[] = {
        {"CariHareketID", 3, {}, 3},
        {"CariHareketID", "4", {}, 4},
        {"CariHareketID", 99, {}, 0},
        {"Aciklama", "izmir", {}, 0},
        {"Aciklama", "İZMİR", LocateCaseInsensitive, 2},
        {"Aciklama", "izmir", LocateCaseInsensitive, 2},
        {"Aciklama", "IZMIR", LocateCaseInsensitive, 0},
        {"Aciklama", "izmir m", LocateCaseInsensitive | LocatePartialKey, 6},
        {"Aciklama", "O'Br", LocatePartialKey, 3},
        {"Aciklama", "o'br", LocatePartialKey, 0},
        {"Aciklama", QVariant(), {}, 5},
        {"EvrakNo", "A-2", {}, 5},
        {"Tarih", QDate(2021, 3, 20), {}, 4},
        {"Borc", 250.5, {}, 3},
        {"CariHareketID", 12, LocateCaseInsensitive | LocatePartialKey, 0},  // partial key is for text only
        {"CariHareketID", 1, LocateCaseInsensitive | LocatePartialKey, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fields) + " " + c.value.toString().toStdString());
        // Starting from the last row shows both outcomes: a hit has to move the cursor, and a miss
        // must leave it on id 6. For "izmir m" the hit is row 6 itself, so there the returned
        // value is what counts.
        ds.last();
        const bool found = ds.locate(c.fields, c.value, c.options);
        EXPECT_EQ(found, c.id != 0);
        EXPECT_EQ(ds.field("CariHareketID").asInteger(), c.id ? c.id : 6);  // not found: stays
    }
    // Several fields are separated by semicolons and take a list of values in the same order. Both
    // must match in one row: CariID is 2 in three rows, but Alacak is 75 in row 6 alone.
    EXPECT_TRUE(ds.locate("CariID;Alacak", QVariantList{2, 75}));
    EXPECT_EQ(ds.field("CariHareketID").asInteger(), 6);
    EXPECT_FALSE(ds.locate("Yok", 1));
    EXPECT_EQ(ds.lookup("CariHareketID", 3, "Aciklama").toString(), QStringLiteral("O'Brien"));
    // No match gives an invalid variant.
    EXPECT_FALSE(ds.lookup("CariHareketID", 42, "Aciklama").isValid());
    EXPECT_EQ(ds.field("CariHareketID").asInteger(), 6);  // lookup does not move
}

// A bookmark behaves in two ways: after a requery it stands for a position, while within one open
// it belongs to a row and ends with it.
TEST_P(DatasetViewTest, BookmarkReturnsToTheOrdinalPositionAfterRequery)
{
    ds.setRecNo(4);
    const Bookmark b = ds.bookmark();
    ASSERT_TRUE(b.isValid());
    ds.first();
    ASSERT_TRUE(ds.gotoBookmark(b));
    EXPECT_EQ(ds.field("CariHareketID").asInteger(), 4);

    // Another user inserts a row before ours: the ordinal position wins, as client cursors did.
    ASSERT_TRUE(db().exec("DELETE FROM Kx_1_1_CariHareket WHERE CariHareketID=1"));
    // The statement above deleted id 1, so the rows are now 2, 3, 4, 5, 6 and the fourth position
    // holds id 5, no longer id 4.
    ASSERT_TRUE(ds.requery());
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_TRUE(ds.bookmarkValid(b));
    ASSERT_TRUE(ds.gotoBookmark(b));
    EXPECT_EQ(ds.recNo(), 4);
    EXPECT_EQ(ds.field("CariHareketID").asInteger(), 5);

    // A position that is gone leaves the dataset on its first row.
    ds.last();
    // Marks the fifth position. The next delete leaves ids 2, 3 and 4, so that position no longer
    // exists.
    const Bookmark lastRow = ds.bookmark();
    ASSERT_TRUE(db().exec("DELETE FROM Kx_1_1_CariHareket WHERE CariHareketID>=5"));
    ASSERT_TRUE(ds.requery());
    // Moved to the end on purpose: the record number of 1 below can then come only from the failed
    // gotoBookmark.
    ds.last();
    EXPECT_FALSE(ds.bookmarkValid(lastRow));
    EXPECT_FALSE(ds.gotoBookmark(lastRow));
    EXPECT_EQ(ds.recNo(), 1);

    // Within one open a removed row's bookmark is no longer valid.
    ds.last();
    const Bookmark doomed = ds.bookmark();
    ASSERT_TRUE(ds.remove()) << ds.lastError().toStdString();
    EXPECT_FALSE(ds.bookmarkValid(doomed));
    EXPECT_FALSE(ds.gotoBookmark(doomed));
    EXPECT_EQ(ds.recNo(), 1);
}

// Fixes what bof, eof and the record number are at both ends; loops over a dataset rely on it.
TEST_P(DatasetViewTest, NavigationFlags)
{
    ds.first();
    EXPECT_TRUE(ds.bof());
    EXPECT_FALSE(ds.eof());
    int seen = 0;
    // Moving on from the last row sets eof but keeps the row current, so after six passes the
    // record number is still 6. If eof came on reaching the last row, the loop would miss it.
    while (!ds.eof()) {
        ++seen;
        ds.next();
    }
    EXPECT_EQ(seen, 6);
    EXPECT_EQ(ds.recNo(), 6);
    ds.prior();
    EXPECT_FALSE(ds.eof());
    EXPECT_EQ(ds.recNo(), 5);
    // The result is the distance really moved: from row 5 the cursor can go back 4 rows, and the
    // rest of the 10 is dropped.
    EXPECT_EQ(ds.moveBy(-10), -4);
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(ds.moveBy(2), 2);
    EXPECT_EQ(ds.recNo(), 3);
    ds.setRecNo(99);  // out of range: ignored
    EXPECT_EQ(ds.recNo(), 3);
    ds.last();
    // last() sets eof at once, so a loop on eof must start with first(). recNo() counts from 1 and
    // currentRow() from 0, hence 6 and 5 for the same row.
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.currentRow(), 5);
}

TEST_P(DatasetViewTest, EditAndPostEveryRowInTheViewOrder)
{
    // The running balance written into the rows: one pass over the sorted, filtered view.
    ASSERT_TRUE(ds.setFilter("CariID=1"));
    // The view is now 5, 2, 1, from the latest date to the earliest.
    ASSERT_TRUE(ds.setSort("Tarih DESC"));
    ds.disableControls();
    double balance = 0;
    int rows = 0;
    for (ds.first(); !ds.eof(); ds.next()) {
        balance += ds.field("Borc").asFloat() - ds.field("Alacak").asFloat();
        // Every pass posts before moving on. EvrakNo is neither in the filter nor in the sort, so
        // writing it does not change the rows being walked.
        ASSERT_TRUE(ds.edit());
        ASSERT_TRUE(ds.field("EvrakNo").setValue(QString::number(balance)));
        ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
        ++rows;
    }
    ds.enableControls();
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(visibleIds(ds), (QList<int>{5, 2, 1}));
    QSqlQuery q = db().query("SELECT EvrakNo FROM Kx_1_1_CariHareket WHERE CariID=1 ORDER BY Tarih DESC");
    QStringList written;
    while (q.next())
        written << q.value(0).toString();
    // Row 5 adds 0 - 0, row 2 adds 0 - 50 and row 1 adds 100 - 0, so the balance runs 0, -50, 50.
    EXPECT_EQ(written, (QStringList{"0", "-50", "50"}));
}

// Calls made in the wrong state return false and leave the state alone. The order of the checks
// matters: never opened, open but empty, inserting, read only, closed.
TEST_P(DatasetTest, EmptyDatasetAndStateMachineErrors)
{
    Dataset ds(&db());
    EXPECT_FALSE(ds.edit());
    EXPECT_FALSE(ds.post());
    EXPECT_FALSE(ds.append());
    ds.setSql("Select * From Kx_1_1_CariHareket Where CariHareketID=:id");
    // A parameter nobody set is an error that names it, not a silent NULL that would give an empty
    // result.
    EXPECT_FALSE(ds.open());  // parameter without a value
    EXPECT_NE(ds.lastError().indexOf("id"), -1);
    // The name is accepted with its colon too. No movement has id 0, so the open succeeds with no
    // rows.
    ds.setParam(":id", 0);
    ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_EQ(ds.recordCount(), 0);
    EXPECT_EQ(ds.recNo(), 0);
    EXPECT_EQ(ds.currentRow(), -1);
    EXPECT_TRUE(ds.eof());
    EXPECT_TRUE(ds.bof());
    ds.next();
    ds.prior();
    ds.last();
    // With no rows, both ends are true at once, whatever move came before.
    EXPECT_TRUE(ds.eof() && ds.bof());
    // The fields exist although there is no row, and give NULL or zero, so code that reads them
    // needs no check for an empty list.
    EXPECT_TRUE(ds.field("Aciklama").isNull());
    EXPECT_EQ(ds.field("Borc").asFloat(), 0.0);

    EXPECT_FALSE(ds.edit());  // nothing to edit
    EXPECT_FALSE(ds.lastError().isEmpty());
    EXPECT_FALSE(ds.post());  // nothing being edited
    EXPECT_FALSE(ds.lastError().isEmpty());
    EXPECT_FALSE(ds.remove());
    EXPECT_FALSE(ds.field("Aciklama").setValue("x"));  // browse state
    EXPECT_EQ(ds.state(), DatasetState::Browse);

    // The first append of an empty list, as windows do so the user can type.
    ASSERT_TRUE(ds.append());
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_FALSE(ds.eof());
    EXPECT_TRUE(ds.edit());  // already editing: nothing changes
    // edit() during an insert must not turn the state to Edit, or the post would try to update a
    // row that is not in the table yet.
    EXPECT_EQ(ds.state(), DatasetState::Insert);
    EXPECT_FALSE(ds.field("CariHareketID").setValue(5));  // identity
    // The unposted row goes away with the cancel, and the dataset is empty again as before the
    // append.
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 0);
    EXPECT_EQ(ds.recNo(), 0);
    EXPECT_TRUE(ds.eof());

    ds.setReadOnly(true);
    EXPECT_FALSE(ds.append());
    EXPECT_FALSE(ds.lastError().isEmpty());
    ds.close();
    EXPECT_FALSE(ds.isOpen());
    EXPECT_EQ(ds.state(), DatasetState::Inactive);
}

// A wrong name still gives a usable Field with index -1 that reads as NULL and refuses writes. The
// warning that goes with it is what makes the test fail, so each call here is wrapped to expect
// exactly one.
TEST_P(DatasetTest, MissingFieldNameGivesANullFieldWithoutCrash)
{
    addMovement(1, "2021-01-01", "a", 1, 0);
    Dataset ds(&db());
    ds.setSql("Select * From Kx_1_1_CariHareket");
    Field* before = nullptr;
    // The non-fatal macro runs its statement inside this function, which is why it can assign to a
    // local variable.
    EXPECT_NONFATAL_FAILURE(before = &ds.field("Aciklama"), "no field \"Aciklama\"");  // not open yet
    EXPECT_TRUE(before->isNull());
    ASSERT_TRUE(ds.open());
    Field* f = nullptr;
    EXPECT_NONFATAL_FAILURE(f = &ds.field("YokBoyleAlan"), "no field \"YokBoyleAlan\"");
    EXPECT_EQ(f->name(), QStringLiteral("YokBoyleAlan"));
    EXPECT_EQ(f->index(), -1);
    EXPECT_TRUE(f->isNull());
    EXPECT_EQ(f->asInteger(), 0);
    EXPECT_EQ(f->asString(), QString());
    EXPECT_FALSE(f->asDateTime().isValid());
    // The dataset is put into edit first, so that setValue below is refused for the missing field
    // and not for the browse state.
    ASSERT_TRUE(ds.edit());
    EXPECT_FALSE(f->setValue(3));
    // findField is the way to ask whether a field exists: it gives a null pointer and no warning.
    EXPECT_EQ(ds.findField("YokBoyleAlan"), nullptr);
    // Starts as a valid value, so the invalid one checked below must have come from the call.
    QVariant v = 1;
    EXPECT_NONFATAL_FAILURE(v = ds.value("YokBoyleAlan"), "no field \"YokBoyleAlan\"");
    EXPECT_FALSE(v.isValid());
    EXPECT_NONFATAL_FAILURE(f = &ds.field(999), "no field number 999");
    EXPECT_TRUE(f->isNull());
    ds.cancel();
}

// The test main() turns every warning of the database layer into a failure
// of the running test: a misspelt field name fails the test instead of
// comparing NULL with NULL, and so does a calculated field that a column of
// the query hides.
TEST_P(DatasetTest, MisspeltFieldNameFailsTheTest)
{
    addMovement(1, "2021-01-01", "açıklama", 1, 0);
    Dataset ds(&db());
    // The name appears in the warnings, which tell by it which dataset was meant.
    ds.setName("AdoHareket");
    ds.setSql("Select * From Kx_1_1_CariHareket");
    ds.addCalculatedField("Aciklama", DataType::String);
    // The macro accepts one non-fatal failure, the warning. If open() returned false, ASSERT_TRUE
    // would add a fatal one, so this line also checks that the open succeeds.
    EXPECT_NONFATAL_FAILURE(ASSERT_TRUE(ds.open()), "field \"Aciklama\" of \"AdoHareket\" is also a column");
    // The inner check passes, as the missing field reads as an empty text; the warning is the one
    // failure expected.
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(ds.field("Aciklma").asString().isEmpty()),
                            "no field \"Aciklma\" in \"AdoHareket\"");
    // The query's column wins over the calculated field of the same name, so the stored text is
    // read.
    EXPECT_EQ(ds.field("Aciklama").asString(), QStringLiteral("açıklama"));
}

// Abort is the way for a handler to stop an operation without a message: the call returns false
// and lastError() stays empty. Any other exception is caught as well, but leaves its text there.
TEST_P(DatasetTest, AbortInHandlersCancelsSilently)
{
    addMovement(1, "2021-01-01", "a", 1, 0);
    Dataset ds(&db());
    ds.setSql("Select * From Kx_1_1_CariHareket");
    ASSERT_TRUE(ds.open());

    ds.beforePost = [](Dataset&) { throw Abort(); };
    ASSERT_TRUE(ds.edit());
    ASSERT_TRUE(ds.field("Aciklama").setValue("değişti"));
    EXPECT_FALSE(ds.post());
    EXPECT_TRUE(ds.lastError().isEmpty());
    EXPECT_EQ(ds.state(), DatasetState::Edit);  // state unchanged
    EXPECT_EQ(db().scalar("SELECT Aciklama FROM Kx_1_1_CariHareket").toString(), QStringLiteral("a"));
    // The refused post left the changed text in the edit buffer; the cancel brings back the stored
    // one.
    ds.cancel();
    EXPECT_EQ(ds.field("Aciklama").asString(), QStringLiteral("a"));
    ds.beforePost = nullptr;

    // Throws after it has already written to the new row, so append() has to take back a
    // half-filled row and return to the row it came from.
    ds.onNewRecord = [](Dataset& d) {
        d.field("Aciklama").setValue("yarım");
        throw Abort();
    };
    EXPECT_FALSE(ds.append());
    EXPECT_EQ(ds.state(), DatasetState::Browse);
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.field("Aciklama").asString(), QStringLiteral("a"));
    ds.onNewRecord = nullptr;

    ds.beforeInsert = [](Dataset&) { throw Abort(); };
    EXPECT_FALSE(ds.insert());
    EXPECT_EQ(ds.recordCount(), 1);
    ds.beforeInsert = nullptr;

    ds.beforeDelete = [](Dataset&) { throw Abort(); };
    EXPECT_FALSE(ds.remove());
    // The handler runs before the delete statement, so the row is still in the table.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Kx_1_1_CariHareket").toInt(), 1);

    // Any other exception is a failure with a message, never an escape.
    ds.beforeDelete = [](Dataset&) { throw std::runtime_error("olmaz"); };
    EXPECT_FALSE(ds.remove());
    EXPECT_NE(ds.lastError().indexOf("olmaz"), -1);
    EXPECT_EQ(ds.recordCount(), 1);
}

TEST_P(DatasetTest, CancelOfInsertRemovesTheProvisionalRowAndRemoveDeletesTheBaseRow)
{
    addMovement(1, "2021-01-01", "a", 1, 0);
    addMovement(1, "2021-01-02", "b", 2, 0);
    Dataset ds(&db());
    ds.setSql("Select * From Kx_1_1_CariHareket Order By CariHareketID");
    ASSERT_TRUE(ds.open());
    // The spies are set up after the open, so its signals are not in the counts below.
    QSignalSpy inserted(&ds, &Dataset::rowInserted);
    QSignalSpy removed(&ds, &Dataset::rowRemoved);
    QSignalSpy states(&ds, &Dataset::stateChanged);

    ds.first();
    // The new row takes the place of the current one and pushes it down: record number 1, while
    // the signal carries the row counted from 0.
    ASSERT_TRUE(ds.insert());  // before the current row
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(ds.recordCount(), 3);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(0).toInt(), 0);
    ds.field("Aciklama").setValue("vazgeçilen");
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 2);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toInt(), 0);
    EXPECT_EQ(ds.field("Aciklama").asString(), QStringLiteral("a"));  // back on the row it left
    // Writing a field does not change the state, so the insert and the cancel are the two signals.
    EXPECT_EQ(states.count(), 2);  // Insert, Browse
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Kx_1_1_CariHareket").toInt(), 2);

    // The cancel went back to "a", so this deletes "a", and the row after it becomes current.
    ASSERT_TRUE(ds.remove()) << ds.lastError().toStdString();
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.field("Aciklama").asString(), QStringLiteral("b"));
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Kx_1_1_CariHareket").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT Aciklama FROM Kx_1_1_CariHareket").toString(), QStringLiteral("b"));
    ASSERT_TRUE(ds.remove());
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Kx_1_1_CariHareket").toInt(), 0);
}

// A move first posts what is being edited. Callers that leave a row save it by that, and one that
// wants to drop the changes must cancel first.
TEST_P(DatasetTest, MovingAwayPostsThePendingEdit)
{
    addMovement(1, "2021-01-01", "a", 1, 0);
    addMovement(1, "2021-01-02", "b", 2, 0);
    Dataset ds(&db());
    ds.setSql("Select * From Kx_1_1_CariHareket Order By CariHareketID");
    ASSERT_TRUE(ds.open());
    ASSERT_TRUE(ds.edit());
    ds.field("Borc").setValue(7);
    ds.next();
    EXPECT_EQ(ds.state(), DatasetState::Browse);
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_DOUBLE_EQ(db().scalar("SELECT Borc FROM Kx_1_1_CariHareket WHERE Aciklama='a'").toDouble(), 7);

    // A post the database refuses keeps the row in edit and the cursor where it is.
    ds.beforePost = [](Dataset&) { throw Abort(); };
    ASSERT_TRUE(ds.edit());
    ds.field("Borc").setValue(9);
    // The move asks for a post, the handler aborts it, and so the move does not take place. Going
    // on regardless would lose the value typed in.
    ds.prior();
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(ds.state(), DatasetState::Edit);
    ds.cancel();
    // The cancel restores the 2 of the second row; the 9 was in the buffer only.
    EXPECT_DOUBLE_EQ(ds.field("Borc").asFloat(), 2);
}

TEST_P(DatasetTest, CalculatedAndLookupFields)
{
    addMovement(1, "2021-01-01", "a", 100, 40);
    addMovement(2, "2021-01-02", "b", 0, 30);
    // Account 7 does not exist, which gives a row whose lookup finds nothing.
    addMovement(7, "2021-01-03", "c", 5, 0);  // no such account

    // The lookup field below works on this dataset by pointer. Declared ahead of ds, it is
    // destroyed after it.
    Dataset cards(&db());
    cards.setSql("Select CariID, Unvan From Kx_1_1_ChKart");
    ASSERT_TRUE(cards.open());

    Dataset ds(&db());
    ds.setSql("Select * From Kx_1_1_CariHareket Order By CariHareketID");
    ds.addCalculatedField("HSBBakiye", DataType::Float);
    ds.addCalculatedField("HSBBakiyeDurumTXT", DataType::String, 20);
    // The arguments say: take CariID of this dataset, find it in CariID of cards, and show Unvan
    // from there. The reference stays good after the open and is used again below.
    Field& unvan = ds.addLookupField("LkpUnvan", DataType::String, "CariID", &cards, "CariID", "Unvan");
    int calcRuns = 0;
    QList<DatasetState> statesSeen;
    int scrolls = 0;
    ds.afterScroll = [&](Dataset&) { ++scrolls; };
    // Works out both fields from the row at hand. During the call the state is CalcFields, in
    // which calculated fields take a value but data fields refuse one, so a calculation cannot
    // change the row it reads.
    ds.onCalcFields = [&](Dataset& d) {
        ++calcRuns;
        statesSeen << d.state();
        const double b = d.field("Borc").asFloat() - d.field("Alacak").asFloat();
        d.field("HSBBakiye").setValue(b);
        d.field("HSBBakiyeDurumTXT").setValue(b > 0 ? "BORÇLU" : (b < 0 ? "ALACAKLI" : "---"));
        EXPECT_FALSE(d.field("Borc").setValue(1));  // data fields stay untouched here
    };
    ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
    // Counted right after the open: one run for each of the three rows.
    EXPECT_EQ(calcRuns, 3);
    EXPECT_EQ(scrolls, 1);  // the open itself; calculation scrolls nothing
    for (DatasetState s : statesSeen)
        EXPECT_EQ(s, DatasetState::CalcFields);
    EXPECT_EQ(ds.state(), DatasetState::Browse);
    EXPECT_EQ(ds.field("HSBBakiye").kind(), FieldKind::Calculated);
    EXPECT_EQ(unvan.kind(), FieldKind::Lookup);

    struct Row {
        double bakiye;
        const char* durum;
        const char* unvan;
    };
    // 100 - 40 is 60, 0 - 30 is -30 and 5 - 0 is 5. The last row has no account, so its name is an
    // empty text.
    const Row rows[] = {{60, "BORÇLU", "Ahmet Ltd"}, {-30, "ALACAKLI", "Zeynep AŞ"}, {5, "BORÇLU", ""}};
    int r = 0;
    for (ds.first(); !ds.eof(); ds.next(), ++r) {
        SCOPED_TRACE(r);
        EXPECT_DOUBLE_EQ(ds.field("HSBBakiye").asFloat(), rows[r].bakiye);
        EXPECT_EQ(ds.field("HSBBakiyeDurumTXT").asString(), QString::fromUtf8(rows[r].durum));
        EXPECT_EQ(ds.field("LkpUnvan").asString(), QString::fromUtf8(rows[r].unvan));
        // The same lookup by row number, without help from the cursor, as a grid reads it.
        EXPECT_EQ(ds.valueAt(r, unvan.index()).toString(), QString::fromUtf8(rows[r].unvan));
    }

    // A change in the edit buffer recalculates; writing the lookup field sets its key.
    ds.first();
    ASSERT_TRUE(ds.edit());
    ASSERT_TRUE(ds.field("Alacak").setValue(150));
    // 100 - 150 gives -50 at once, before the post.
    EXPECT_DOUBLE_EQ(ds.field("HSBBakiye").asFloat(), -50);
    ASSERT_TRUE(ds.field("LkpUnvan").setValue("Zeynep AŞ"));
    // The lookup has no column of its own: the name is searched in cards, and the key found there,
    // 2, goes into CariID. A name that is not in cards has no key and is refused.
    EXPECT_EQ(ds.field("CariID").asInteger(), 2);
    EXPECT_FALSE(ds.field("LkpUnvan").setValue("Kimse"));
    ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
    EXPECT_EQ(db().scalar("SELECT CariID FROM Kx_1_1_CariHareket WHERE Aciklama='a'").toInt(), 2);
    EXPECT_EQ(ds.field("HSBBakiyeDurumTXT").asString(), QStringLiteral("ALACAKLI"));

    // Calculated and lookup fields can be filtered and sorted on.
    ASSERT_TRUE(ds.setFilter("HSBBakiye < 0 AND LkpUnvan LIKE 'zeynep*'"));
    // The first row now has -50 and account 2, the second has -30 and the same account; the third
    // has a positive balance.
    EXPECT_EQ(ds.recordCount(), 2);
    ASSERT_TRUE(ds.setSort("HSBBakiye"));
    EXPECT_DOUBLE_EQ(ds.field("HSBBakiye").asFloat(), -50);

    // The lookup follows a change of its source.
    ASSERT_TRUE(db().exec("UPDATE Kx_1_1_ChKart SET Unvan='Yeni Ad' WHERE CariID=2"));
    ASSERT_TRUE(cards.requery());
    // Requerying cards is enough. ds was not opened again, so the name is taken from cards and not
    // from a copy made when ds was opened.
    EXPECT_EQ(ds.field("LkpUnvan").asString(), QStringLiteral("Yeni Ad"));
}

// Updates and deletes need a way to name exactly one stored row. Five cases: a key of two columns,
// no key, an append without a key, an identity that was not selected, and a query with no table.
TEST_P(DatasetTest, KeyOfTheBaseTableDecidesWhetherRowsCanBeWritten)
{
    execAll({"CREATE TABLE PkTablo (Kod VARCHAR(10) NOT NULL, Sira INTEGER NOT NULL, Ad VARCHAR(50), "
             "PRIMARY KEY (Kod, Sira))",
             "CREATE TABLE Anahtarsiz (Ad VARCHAR(50), Deger INTEGER)",
             "INSERT INTO PkTablo (Kod, Sira, Ad) VALUES ('A', 1, 'bir')",
             "INSERT INTO PkTablo (Kod, Sira, Ad) VALUES ('A', 2, 'iki')",
             "INSERT INTO Anahtarsiz (Ad, Deger) VALUES ('x', 1)"});
    Dataset pk(&db());
    // Brackets around the name and an alias after it must not keep the base table from being
    // found.
    pk.setSql("Select * From [PkTablo] p Where Kod='A' Order By Sira");
    ASSERT_TRUE(pk.open()) << pk.lastError().toStdString();
    pk.last();
    ASSERT_TRUE(pk.edit());
    pk.field("Ad").setValue("İKİ");
    ASSERT_TRUE(pk.post()) << pk.lastError().toStdString();
    // Both rows have the Kod 'A', so an update by that column alone would have changed the first
    // row too. The unchanged "bir" shows that Sira was part of the condition.
    EXPECT_EQ(db().scalar("SELECT Ad FROM PkTablo WHERE Sira=2").toString(), QStringLiteral("İKİ"));
    EXPECT_EQ(db().scalar("SELECT Ad FROM PkTablo WHERE Sira=1").toString(), QStringLiteral("bir"));
    ASSERT_TRUE(pk.remove());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM PkTablo").toInt(), 1);

    Dataset nokey(&db());
    nokey.setSql("Select Ad, Deger From Anahtarsiz");
    ASSERT_TRUE(nokey.open());
    // edit() is still allowed on a table without a key; the refusal comes with the post, when a
    // stored row has to be found.
    ASSERT_TRUE(nokey.edit());
    nokey.field("Deger").setValue(2);
    EXPECT_FALSE(nokey.post());
    EXPECT_NE(nokey.lastError().indexOf("anahtar"), -1) << nokey.lastError().toStdString();
    // The failed post keeps the edit open, so the remove() further down can be tried only after a
    // cancel.
    EXPECT_EQ(nokey.state(), DatasetState::Edit);
    nokey.cancel();
    EXPECT_FALSE(nokey.remove());
    EXPECT_EQ(db().scalar("SELECT Deger FROM Anahtarsiz").toInt(), 1);
    // Appending needs no key.
    ASSERT_TRUE(nokey.append());
    nokey.field("Ad").setValue("yeni");
    EXPECT_TRUE(nokey.post()) << nokey.lastError().toStdString();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Anahtarsiz").toInt(), 2);

    // The identity missing from the column list: no update by guesswork.
    addMovement(1, "2021-01-01", "a", 1, 0);
    Dataset noid(&db());
    noid.setSql("Select Aciklama, Borc From Kx_1_1_CariHareket");
    ASSERT_TRUE(noid.open());
    ASSERT_TRUE(noid.edit());
    noid.field("Borc").setValue(3);
    // The table has an identity, but this query does not read it, so the dataset cannot tell which
    // row to write. Matching on Aciklama instead could hit several rows.
    EXPECT_FALSE(noid.post());
    EXPECT_FALSE(noid.lastError().isEmpty());
    noid.cancel();

    // A query on no table is read only for posting.
    Dataset expr(&db());
    expr.setSql("Select 1 as Bir");
    ASSERT_TRUE(expr.open()) << expr.lastError().toStdString();
    EXPECT_TRUE(expr.field("Bir").isReadOnly());
    ASSERT_TRUE(expr.edit());
    // The value may be changed in memory, but the post has no table to write it to.
    expr.field("Bir").setValue(2);
    EXPECT_FALSE(expr.post());
    EXPECT_FALSE(expr.lastError().isEmpty());
}

// Errors of the database come back as false with a text in lastError(), and the dataset stays in a
// state from which the caller can go on.
TEST_P(DatasetTest, DatabaseErrorsAreReportedNotThrown)
{
    Dataset ds(&db());
    ds.setSql("Select * From YokBoyleTablo");
    EXPECT_FALSE(ds.open());
    EXPECT_FALSE(ds.lastError().isEmpty());
    EXPECT_FALSE(ds.isOpen());

    execAll({isLocal() ? "CREATE TABLE Zorunlu (ID INTEGER PRIMARY KEY AUTOINCREMENT, Ad VARCHAR(20) NOT NULL)"
                       : "CREATE TABLE Zorunlu (ID INT AUTO_INCREMENT PRIMARY KEY, Ad VARCHAR(20) NOT NULL)"});
    // The same dataset takes a new query after the failed open.
    ds.setSql("Select * From Zorunlu");
    ASSERT_TRUE(ds.open());
    ASSERT_TRUE(ds.append());
    EXPECT_FALSE(ds.post());  // NOT NULL without a default
    EXPECT_FALSE(ds.lastError().isEmpty());
    // The row is still being inserted after the refusal, so filling in the missing field and
    // posting again is enough.
    EXPECT_EQ(ds.state(), DatasetState::Insert);
    ds.field("Ad").setValue("tamam");
    EXPECT_TRUE(ds.post()) << ds.lastError().toStdString();
    const int id = ds.field("ID").asInteger();
    // Compared with the id stored for this row and not with a fixed number, as the first attempt
    // failed.
    EXPECT_EQ(id, db().scalar("SELECT ID FROM Zorunlu WHERE Ad='tamam'").toInt()) << "the stored row's id";

    // Another user deleted the row: the update says so instead of pretending.
    ASSERT_TRUE(db().exec("DELETE FROM Zorunlu"));
    // The dataset still shows the row it read before, so the edit starts; that the stored row is
    // gone comes out at the post.
    ASSERT_TRUE(ds.edit());
    ds.field("Ad").setValue("kayıp");
    EXPECT_FALSE(ds.post());
    EXPECT_NE(ds.lastError().indexOf("bulunamadı"), -1);
    ds.cancel();
    // An update that changes nothing still finds its row (MariaDB counts changed rows only).
    ASSERT_TRUE(db().exec("INSERT INTO Zorunlu (ID, Ad) VALUES (?, 'tamam')", {id}));
    ASSERT_TRUE(ds.edit());
    ds.field("Ad").setValue("tamam");
    // The row is back under its old id with the same text. A count of 0 changed rows must
    // therefore not be taken as a missing row on its own.
    EXPECT_TRUE(ds.post()) << ds.lastError().toStdString();
}

TEST_P(DatasetTest, TrickyTextRoundTripsThroughEveryPath)
{
    addMovement(1, "2021-01-01", kTricky, 1, 0, kTricky);
    Dataset ds(&db());
    // One parameter used in two places and set once; both must get the value. Its name is found
    // without regard to case, as the "T" below shows.
    ds.setSql("Select * From Kx_1_1_CariHareket Where Aciklama=:t and EvrakNo=:t");
    ds.setParam("t", kTricky);
    ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
    ASSERT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.field("Aciklama").asString(), kTricky);
    EXPECT_EQ(ds.param("T").toString(), kTricky);

    QString quoted = kTricky;
    // Inside a filter literal an apostrophe is written twice, as in SQL.
    quoted.replace("'", "''");
    ASSERT_TRUE(ds.setFilter("Aciklama='" + quoted + "'")) << ds.lastError().toStdString();
    EXPECT_EQ(ds.recordCount(), 1);
    // After doubling, the text starts with O'' and mid(3) cuts exactly those three characters.
    // Cutting two would leave a single apostrophe, which would end the literal early.
    ASSERT_TRUE(ds.setFilter("Aciklama LIKE '*" + quoted.mid(3) + "'")) << ds.lastError().toStdString();
    EXPECT_EQ(ds.recordCount(), 1);
    ASSERT_TRUE(ds.setFilter(""));
    EXPECT_TRUE(ds.locate("EvrakNo", kTricky));
    EXPECT_EQ(ds.lookup("Aciklama", kTricky, "EvrakNo").toString(), kTricky);

    ASSERT_TRUE(ds.edit());
    ds.field("EvrakNo").setValue(kTricky + "'");
    ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
    // This row gets its id from the database, after the first one, so the query below reads the
    // edited row first and the appended one second.
    ASSERT_TRUE(ds.append());
    ds.field("Aciklama").setValue(kTricky);
    ds.field("EvrakNo").setValue(kTricky);
    ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
    QSqlQuery q = db().query("SELECT Aciklama, EvrakNo FROM Kx_1_1_CariHareket ORDER BY CariHareketID");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), kTricky);
    EXPECT_EQ(q.value(1).toString(), kTricky + "'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), kTricky);
    EXPECT_EQ(q.value(1).toString(), kTricky);
    q.finish();
    // The cursor is on the appended row, so the edited one stays.
    ASSERT_TRUE(ds.remove());
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Kx_1_1_CariHareket").toInt(), 1);
    // The accounts table was not touched by the text that names SQL commands.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Kx_1_1_ChKart").toInt(), 2);
}

// Writes down the handlers in the order they run, then checks that signals to views can be held
// back.
TEST_P(DatasetTest, EventsAndSignalsFollowTheOperations)
{
    addMovement(1, "2021-01-01", "a", 1, 0);
    Dataset ds(&db());
    ds.setSql("Select * From Kx_1_1_CariHareket");
    QStringList log;
    ds.afterOpen = [&](Dataset&) { log << "afterOpen"; };
    ds.afterScroll = [&](Dataset&) { log << "afterScroll"; };
    ds.beforeInsert = [&](Dataset&) { log << "beforeInsert"; };
    // Adds the number of the state seen inside the handler, so the expected list also fixes the
    // state in which onNewRecord runs.
    ds.onNewRecord = [&](Dataset& d) { log << "onNewRecord:" + QString::number(int(d.state())); };
    ds.afterInsert = [&](Dataset&) { log << "afterInsert"; };
    ds.beforePost = [&](Dataset&) { log << "beforePost"; };
    ds.afterPost = [&](Dataset&) { log << "afterPost"; };
    ds.beforeDelete = [&](Dataset&) { log << "beforeDelete"; };
    ds.afterDelete = [&](Dataset&) { log << "afterDelete"; };
    ds.onFieldChange = [&](Field& f) { log << "change:" + f.name(); };
    ASSERT_TRUE(ds.open());
    ASSERT_TRUE(ds.append());
    ds.field("Aciklama").setValue("x");
    ASSERT_TRUE(ds.post());
    ASSERT_TRUE(ds.remove());
    // afterScroll comes after the open, the append and the delete, each of which changes the
    // current row, but not after the post. The handler for field changes reports the one write
    // made here.
    const QStringList expected = {"afterOpen",   "afterScroll", "beforeInsert", "onNewRecord:3", "afterInsert",
                                  "afterScroll", "change:Aciklama", "beforePost", "afterPost", "beforeDelete",
                                  "afterDelete", "afterScroll"};
    EXPECT_EQ(log, expected);

    // While controls are disabled views hear nothing; enabling resets them once.
    QSignalSpy reset(&ds, &Dataset::dataReset);
    QSignalSpy current(&ds, &Dataset::currentRowChanged);
    QSignalSpy changed(&ds, &Dataset::rowChanged);
    // The calls are counted: after two of these, the first enableControls() changes nothing and
    // the second sends a single reset that stands for everything missed in between.
    ds.disableControls();
    ds.disableControls();
    ds.first();
    ASSERT_TRUE(ds.edit());
    ds.field("Borc").setValue(3);
    ASSERT_TRUE(ds.post());
    ds.enableControls();
    EXPECT_TRUE(ds.controlsDisabled());
    // Moving, editing and posting went through in the meantime; only the signals were held back.
    EXPECT_EQ(reset.count() + current.count() + changed.count(), 0);
    ds.enableControls();
    EXPECT_FALSE(ds.controlsDisabled());
    EXPECT_EQ(reset.count(), 1);
    ds.enableControls();  // unbalanced: harmless
    EXPECT_EQ(reset.count(), 1);
}

// Declared fields exist before the open, with fixed order and addresses, so code can keep
// references to them and build the query from them.
TEST_P(DatasetTest, DeclaredDataFieldsFixTheFieldListEvenWhileClosed)
{
    addMovement(1, "2021-01-01", "a", 10, 4);
    Dataset ds(&db());
    Field& id = ds.addDataField("CariHareketID");
    Field& aciklama = ds.addDataField("Aciklama", DataType::String, 225);
    Field& borc = ds.addDataField("Borc");
    ds.addDataField("HSB_Unvan", DataType::String, 200);
    ds.addCalculatedField("HSBBakiye", DataType::Float);
    borc.displayFormat = "###,###,##0.00";
    EXPECT_EQ(ds.fieldNames(), (QStringList{"CariHareketID", "Aciklama", "Borc", "HSB_Unvan", "HSBBakiye"}));
    EXPECT_EQ(ds.field(2).name(), QStringLiteral("Borc"));
    EXPECT_TRUE(ds.field(1).isData());
    EXPECT_FALSE(ds.field(4).isData());
    // Readable while closed: there is no row yet, so the value is NULL.
    EXPECT_TRUE(borc.isNull());

    // Windows build their column list from the declared fields.
    QStringList columns;
    // Collects CariHareketID, Aciklama and Borc. HSB_Unvan is a data field too, but comes from the
    // sub-select written by hand below, and the calculated field is no column at all.
    for (int i = 0; i < ds.fieldCount(); ++i)
        if (ds.field(i).isData() && !ds.field(i).name().startsWith("HSB_"))
            columns << ds.field(i).name();
    ds.setSql("Select (Select Unvan From Kx_1_1_ChKart Where CariID=Kx_1_1_CariHareket.CariID) as HSB_Unvan, "
              + columns.join(",") + ", Alacak From Kx_1_1_CariHareket");
    ds.onCalcFields = [](Dataset& d) { d.field("HSBBakiye").setValue(d.field("Borc").asFloat() * 2); };
    ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
    EXPECT_EQ(ds.fieldCount(), 5);
    // The open fills in the declared objects and does not make new ones. If it replaced them, the
    // references taken above would point to fields that are gone.
    EXPECT_EQ(&ds.field("Borc"), &borc);
    EXPECT_EQ(ds.findField("Alacak"), nullptr);  // not declared: not read
    // Declared by name alone; the open learnt from the table that it is the identity.
    EXPECT_TRUE(id.isIdentity());
    EXPECT_EQ(aciklama.size(), 225);
    EXPECT_TRUE(ds.field("HSB_Unvan").isReadOnly());
    EXPECT_EQ(ds.field("HSB_Unvan").asString(), QStringLiteral("Ahmet Ltd"));
    EXPECT_DOUBLE_EQ(ds.field("HSBBakiye").asFloat(), 20);
    ASSERT_TRUE(ds.edit());
    ASSERT_TRUE(aciklama.setValue("b"));
    ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
    EXPECT_EQ(db().scalar("SELECT Aciklama FROM Kx_1_1_CariHareket").toString(), QStringLiteral("b"));
    ASSERT_TRUE(ds.requery());
    EXPECT_EQ(&ds.field("Borc"), &borc);
    EXPECT_EQ(borc.displayFormat, QStringLiteral("###,###,##0.00"));

    // A query without a declared field does not open.
    ds.setSql("Select CariHareketID, Aciklama From Kx_1_1_CariHareket");
    // Opening must fail here, or a reference to Borc would go on reading NULL as if the column
    // were empty.
    EXPECT_FALSE(ds.open());
    EXPECT_NE(ds.lastError().indexOf("Borc"), -1);
    EXPECT_EQ(ds.fieldCount(), 5);

    // Without declarations, fields of the same name keep their settings over a requery.
    Dataset free(&db());
    free.setSql("Select * From Kx_1_1_CariHareket");
    ASSERT_TRUE(free.open());
    Field* f = &free.field("Borc");
    f->displayLabel = "BORÇ";
    ASSERT_TRUE(free.requery());
    // Settings made on a field from the query, such as its label, hold over a requery because the
    // object is kept when its name comes back.
    EXPECT_EQ(&free.field("Borc"), f);
    EXPECT_EQ(free.field("Borc").displayLabel, QStringLiteral("BORÇ"));
    free.clearFieldDefs();
    // The nine columns of the movements table.
    EXPECT_EQ(free.fieldCount(), 9);  // the columns of the last open remain listed
}

// In a join, the table after From is the one written to; columns of the other table are for
// reading.
TEST_P(DatasetTest, JoinedColumnsStayReadOnly)
{
    addMovement(2, "2021-01-01", "a", 1, 0);
    Dataset ds(&db());
    ds.setSql("Select H.*, K.Unvan, K.CariID From Kx_1_1_CariHareket H "
              "Left Join Kx_1_1_ChKart K On K.CariID=H.CariID");
    ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
    EXPECT_EQ(ds.baseTable().toLower(), QStringLiteral("kx_1_1_carihareket"));
    EXPECT_TRUE(ds.field("CariID").inBaseTable());
    EXPECT_FALSE(ds.field("Unvan").inBaseTable());
    // CariID comes twice, from H and from K. The second is listed as CariID_1, so the plain name
    // still means the column that can be written.
    ASSERT_NE(ds.findField("CariID_1"), nullptr);
    EXPECT_FALSE(ds.field("CariID_1").inBaseTable());
    EXPECT_EQ(ds.field("Unvan").asString(), QStringLiteral("Zeynep AŞ"));
    ASSERT_TRUE(ds.edit());
    // The row takes the value for display, and the post leaves it out of the update, as the check
    // on the account's name shows.
    ds.field("Unvan").setValue("yazılmaz");
    ds.field("Aciklama").setValue("yazılır");
    ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
    EXPECT_EQ(db().scalar("SELECT Aciklama FROM Kx_1_1_CariHareket").toString(), QStringLiteral("yazılır"));
    EXPECT_EQ(db().scalar("SELECT Unvan FROM Kx_1_1_ChKart WHERE CariID=2").toString(), QStringLiteral("Zeynep AŞ"));
}

VN_DB_TEST_SUITE(DatasetTest);
// TEST_P bodies run only for a suite that has its parameters, and a derived fixture is a suite of
// its own. DatasetViewTest therefore needs this line next to the one for its base.
VN_DB_TEST_SUITE(DatasetViewTest);

// Rows computed by the caller: typed by their values, NULLs kept, navigable,
// filtered and sorted like read rows; reopening takes the new fields.
TEST(DatasetOwnRows, OpenWithoutConnectionOrSql)
{
    // A plain TEST without the fixture, as these rows need neither a connection nor a table.
    Dataset ds;
    // Read only does not stop the caller from supplying rows; it makes the edit() below fail.
    ds.setReadOnly(true);
    QSignalSpy sifirlama(&ds, &Dataset::dataReset);
    ASSERT_TRUE(ds.openRows({QStringLiteral("CariID"), QStringLiteral("Unvan"), QStringLiteral("S1")},
                            {{7, kTricky, QVariant()}, {3, QStringLiteral("Ahmet"), 2.5}}));
    EXPECT_TRUE(ds.isOpen());
    EXPECT_EQ(sifirlama.count(), 1);
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.field(QStringLiteral("CariID")).dataType(), DataType::Integer);
    EXPECT_EQ(ds.field(QStringLiteral("Unvan")).dataType(), DataType::String);
    // The first row has no value in S1, so the type comes from the 2.5 in the second one.
    EXPECT_EQ(ds.field(QStringLiteral("S1")).dataType(), DataType::Float);
    EXPECT_EQ(ds.field(QStringLiteral("Unvan")).asString(), kTricky);
    EXPECT_TRUE(ds.field(QStringLiteral("S1")).isNull());
    ds.next();
    EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("S1")).asFloat(), 2.5);
    ASSERT_TRUE(ds.setSort(QStringLiteral("[CariID] ASC")));
    // The sort put 3 ahead of 7 but kept the current row, so the move to the first row shows the
    // new order.
    ds.first();
    EXPECT_EQ(ds.field(QStringLiteral("CariID")).asInteger(), 3);
    EXPECT_FALSE(ds.edit());
    // The sort names CariID, a field the next rows do not have.
    ASSERT_TRUE(ds.setSort(QString()));

    // A column with no value at all is text; the old fields are gone.
    ASSERT_TRUE(ds.openRows({QStringLiteral("A"), QStringLiteral("B")}, {{QVariant(), 1}}));
    EXPECT_EQ(ds.fieldNames(), (QStringList{"A", "B"}));
    EXPECT_EQ(ds.field(QStringLiteral("A")).dataType(), DataType::String);
    EXPECT_EQ(ds.findField(QStringLiteral("Unvan")), nullptr);
    // Field names without rows are a valid, empty dataset.
    ASSERT_TRUE(ds.openRows({QStringLiteral("A")}, {}));
    EXPECT_TRUE(ds.isEmpty());
}
