// A dataset read in the background: open() gives the first rows, the event
// loop brings the rest, and whatever needs every row reads the rest first.
// On both engines; MariaDB's connection takes no other statement meanwhile.
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "support/DbFixture.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QDeadlineTimer>

#include <functional>

using namespace vn::db;

namespace {

constexpr int kRows = 1200;
constexpr int kFirst = 50;

void readAllByEvents(Dataset& ds)
{
    QDeadlineTimer limit(10000);
    while (ds.fetching() && !limit.hasExpired())
        QCoreApplication::processEvents();
}

}  // namespace

class DatasetFetchTest : public vn::test::DbTest {
protected:
    void SetUp() override
    {
        vn::test::DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execAll({isLocal() ? QStringLiteral("CREATE TABLE Hrk (ID INTEGER PRIMARY KEY AUTOINCREMENT, Sira INT, "
                                            "Tutar DOUBLE, Ad VARCHAR(50), Tarih DATETIME)")
                           : QStringLiteral("CREATE TABLE Hrk (ID INT AUTO_INCREMENT PRIMARY KEY, Sira INT, "
                                            "Tutar DOUBLE, Ad VARCHAR(50), Tarih DATETIME NULL)")});
        ASSERT_TRUE(db().beginTransaction());
        for (int i = 1; i <= kRows; ++i)
            ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Hrk (Sira, Tutar, Ad, Tarih) VALUES (?, ?, ?, ?)"),
                                  {i, i * 1.5, QStringLiteral("Satır %1").arg(i),
                                   QDateTime(QDate(2025, 1, 1).addDays(i % 300), QTime(10, 0))}));
        ASSERT_TRUE(db().commit());
    }

    // Opened with the first rows only, as a busy list opens.
    void openInBackground(Dataset& ds, const QString& where = {}, int total = kRows)
    {
        ds.setConnection(&db());
        ds.setSql(QStringLiteral("SELECT ID, Sira, Tutar, Ad, Tarih FROM Hrk ") + where + QStringLiteral(" ORDER BY Sira"));
        ds.setBackgroundFetch(kFirst);
        ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
        EXPECT_TRUE(ds.fetching());
        EXPECT_EQ(ds.rowCount(), std::min(kFirst, total));
    }
};

// The rows come in order, once each, with their calculated fields, and the
// slices announce exactly the rows they added.
TEST_P(DatasetFetchTest, TheEventLoopBringsEveryRowInOrder)
{
    Dataset ds;
    ds.addCalculatedField(QStringLiteral("Iki"), DataType::Float);
    ds.onCalcFields = [](Dataset& d) {
        d.field(QStringLiteral("Iki")).setValue(d.field(QStringLiteral("Tutar")).asFloat() * 2);
    };
    int announced = 0;
    bool inOrder = true;
    QObject::connect(&ds, &Dataset::rowsFetched, [&](int first, int count) {
        inOrder = inOrder && first == kFirst + announced && count > 0 && ds.rowCount() == first + count;
        announced += count;
    });
    openInBackground(ds);
    readAllByEvents(ds);
    EXPECT_FALSE(ds.fetching());
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(announced, kRows - kFirst);
    ASSERT_EQ(ds.rowCount(), kRows);
    const int sira = ds.field(QStringLiteral("Sira")).index();
    const int iki = ds.field(QStringLiteral("Iki")).index();
    for (int r = 0; r < kRows; ++r) {
        ASSERT_EQ(ds.valueAt(r, sira).toInt(), r + 1) << r;
        ASSERT_DOUBLE_EQ(ds.valueAt(r, iki).toDouble(), (r + 1) * 3.0) << r;
    }
    EXPECT_EQ(ds.valueAt(kRows - 1, ds.field(QStringLiteral("Ad")).index()).toString(), QStringLiteral("Satır 1200"));
}

// Each of these needs every row: it reads the rest at once and acts on all.
TEST_P(DatasetFetchTest, WhatNeedsEveryRowReadsTheRestFirst)
{
    struct Case {
        const char* name;
        std::function<void(Dataset&, Connection&)> act;
        std::function<void(Dataset&)> check;
    };
    auto sira = [](Dataset& d) { return d.field(QStringLiteral("Sira")).asInteger(); };
    const Case cases[] = {
        {"recordCount", [](Dataset& d, Connection&) { EXPECT_EQ(d.recordCount(), kRows); }, {}},
        {"last", [](Dataset& d, Connection&) { d.last(); }, [&](Dataset& d) { EXPECT_EQ(sira(d), kRows); }},
        {"next past the rows read",
         [](Dataset& d, Connection&) {
             d.setRecNo(kFirst);
             d.next();
         },
         [&](Dataset& d) {
             EXPECT_FALSE(d.eof());
             EXPECT_EQ(sira(d), kFirst + 1);
         }},
        {"a loop to eof",
         [](Dataset& d, Connection&) {
             int n = 0;
             for (d.first(); !d.eof(); d.next())
                 ++n;
             EXPECT_EQ(n, kRows);
         },
         {}},
        {"moveBy past the rows read", [](Dataset& d, Connection&) { d.moveBy(kFirst + 100); },
         [&](Dataset& d) { EXPECT_EQ(sira(d), kFirst + 101); }},
        {"setRecNo past the rows read", [](Dataset& d, Connection&) { d.setRecNo(kRows); },
         [&](Dataset& d) { EXPECT_EQ(sira(d), kRows); }},
        {"locate", [](Dataset& d, Connection&) { EXPECT_TRUE(d.locate(QStringLiteral("Sira"), 1100)); },
         [&](Dataset& d) { EXPECT_EQ(sira(d), 1100); }},
        {"lookup",
         [](Dataset& d, Connection&) {
             EXPECT_EQ(d.lookup(QStringLiteral("Sira"), 1199, QStringLiteral("Ad")).toString(), QStringLiteral("Satır 1199"));
         },
         {}},
        {"filter", [](Dataset& d, Connection&) { ASSERT_TRUE(d.setFilter(QStringLiteral("Sira>=1000"))); },
         [](Dataset& d) { EXPECT_EQ(d.rowCount(), kRows - 999); }},
        {"sort", [](Dataset& d, Connection&) { ASSERT_TRUE(d.setSort(QStringLiteral("[Sira] DESC"))); },
         [&](Dataset& d) {
             d.first();
             EXPECT_EQ(sira(d), kRows);
         }},
        {"append goes after the last row",
         [](Dataset& d, Connection&) {
             ASSERT_TRUE(d.append());
             d.field(QStringLiteral("Sira")).setValue(kRows + 1);
             ASSERT_TRUE(d.post()) << d.lastError().toStdString();
         },
         [&](Dataset& d) {
             EXPECT_EQ(d.rowCount(), kRows + 1);
             EXPECT_EQ(d.valueAt(kRows, d.field(QStringLiteral("Sira")).index()).toInt(), kRows + 1);
             EXPECT_TRUE(d.remove());  // the table as it was for the next case
         }},
        {"edit",
         [](Dataset& d, Connection&) {
             ASSERT_TRUE(d.edit());
             d.field(QStringLiteral("Ad")).setValue(QStringLiteral("Değişti"));
             ASSERT_TRUE(d.post()) << d.lastError().toStdString();
         },
         [](Dataset& d) { EXPECT_EQ(d.rowCount(), kRows); }},
        {"a transaction on the connection",
         [](Dataset&, Connection& c) {
             ASSERT_TRUE(c.beginTransaction());
             ASSERT_TRUE(c.exec(QStringLiteral("UPDATE Hrk SET Tutar = 0 WHERE Sira = 1")));
             ASSERT_TRUE(c.rollback());
         },
         [](Dataset& d) { EXPECT_EQ(d.rowCount(), kRows); }},
        {"a write on the connection, seen by another at once",
         [this](Dataset&, Connection& c) {
             ASSERT_TRUE(c.exec(QStringLiteral("UPDATE Hrk SET Ad = ? WHERE Sira = ?"), {QStringLiteral("yeni"), kRows}));
             const std::unique_ptr<Connection> baska = openAnother();
             QSqlQuery q = baska->query(QStringLiteral("SELECT Ad FROM Hrk WHERE Sira = ?"), {kRows});
             ASSERT_TRUE(q.next());
             EXPECT_EQ(q.value(0).toString(), QStringLiteral("yeni"));
         },
         // Read to the end before the write ran: the row as it was.
         [](Dataset& d) {
             EXPECT_EQ(d.valueAt(kRows - 1, d.field(QStringLiteral("Ad")).index()).toString(), QStringLiteral("Satır 1200"));
         }},
        {"opened inside a transaction that is rolled back",
         [](Dataset& d, Connection& c) {
             ASSERT_TRUE(c.beginTransaction());
             ASSERT_TRUE(d.requery());
             ASSERT_TRUE(c.rollback());
         },
         [](Dataset& d) { EXPECT_EQ(d.rowCount(), kRows); }},
        {"a requery back at a far row",
         [](Dataset& d, Connection&) {
             d.setRecNo(kRows - 5);
             const Bookmark b = d.bookmark();
             ASSERT_TRUE(d.requery());
             ASSERT_TRUE(d.gotoBookmark(b));
         },
         [&](Dataset& d) { EXPECT_EQ(sira(d), kRows - 5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dataset ds;
        openInBackground(ds);
        c.act(ds, db());
        EXPECT_FALSE(ds.fetching());
        if (c.check)
            c.check(ds);
        EXPECT_TRUE(ds.lastError().isEmpty()) << ds.lastError().toStdString();
    }
}

// Closed, reopened or destroyed halfway: nothing is left holding the
// connection, and a later transaction runs.
TEST_P(DatasetFetchTest, ClosingHalfwayLeavesTheConnectionFree)
{
    {
        Dataset ds;
        openInBackground(ds);
        QCoreApplication::processEvents();
        ds.close();
        EXPECT_FALSE(ds.fetching());
        openInBackground(ds, QStringLiteral("WHERE Sira > 100"), kRows - 100);
        readAllByEvents(ds);
        EXPECT_EQ(ds.rowCount(), kRows - 100);
        openInBackground(ds);  // a new text closes the open list first
    }
    {
        Dataset ds;
        openInBackground(ds);
    }
    {
        // The connection goes first: the list is read to its end before.
        std::unique_ptr<Connection> baska = openAnother();
        Dataset ds(baska.get());
        ds.setSql(QStringLiteral("SELECT ID, Sira FROM Hrk ORDER BY Sira"));
        ds.setBackgroundFetch(kFirst);
        ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
        EXPECT_TRUE(ds.fetching());
        baska.reset();
        EXPECT_FALSE(ds.fetching());
        EXPECT_EQ(ds.rowCount(), kRows);
    }
    QCoreApplication::processEvents();
    ASSERT_TRUE(db().beginTransaction());
    EXPECT_TRUE(db().exec(QStringLiteral("DELETE FROM Hrk WHERE Sira > 1000")));
    ASSERT_TRUE(db().commit());
    Dataset ds;
    openInBackground(ds, {}, 1000);
    EXPECT_EQ(ds.recordCount(), 1000);
}

// A read that fails halfway says so: the rows before the fault stay, the
// read ends, and the failure is announced, not passed off as the whole list.
// (The local engine's abs() stops a statement on an overflow; MariaDB's
// fault would be a dropped connection, not made here.)
TEST_P(DatasetFetchTest, AReadFailingHalfwayIsAnnounced)
{
    if (!isLocal())
        GTEST_SKIP() << "no row-level fault to make on this engine";
    Dataset ds(&db());
    // abs() of the smallest integer stops the statement at row 900.
    ds.setSql(QStringLiteral("SELECT Sira, CASE WHEN Sira = 900 THEN abs(Sira * 0 - 9223372036854775807 - 1) ELSE 0 END AS Hata "
                             "FROM Hrk ORDER BY ID"));  // in the table's order: no sort reads ahead
    ds.setBackgroundFetch(kFirst);
    QString hata;
    QObject::connect(&ds, &Dataset::fetchFailed, [&](const QString& e) { hata = e; });
    ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
    readAllByEvents(ds);
    EXPECT_FALSE(ds.fetching());
    EXPECT_EQ(ds.rowCount(), 899);
    EXPECT_FALSE(hata.isEmpty());
    EXPECT_EQ(ds.lastError(), hata);
}

// A filter or sort set before open reads everything at once: the view orders every row.
TEST_P(DatasetFetchTest, AFilterOrSortAtOpenReadsEverything)
{
    Dataset ds(&db());
    ds.setSql(QStringLiteral("SELECT ID, Sira, Tutar, Ad FROM Hrk ORDER BY Sira"));
    ds.setBackgroundFetch(kFirst);
    ASSERT_TRUE(ds.setSort(QStringLiteral("[Sira] DESC")));
    ASSERT_TRUE(ds.open());
    EXPECT_FALSE(ds.fetching());
    EXPECT_EQ(ds.rowCount(), kRows);
    EXPECT_EQ(ds.field(QStringLiteral("Sira")).asInteger(), kRows);
}

// Values filled in after the rows (a list's computed columns): written
// without an edit, and waited for by whatever reads every row, not by an edit.
TEST_P(DatasetFetchTest, ValuesFilledInLaterAreWaitedForByWhatReadsEveryRow)
{
    Dataset ds(&db());
    ds.setSql(QStringLiteral("SELECT ID, Sira, Ad, NULL AS Hesap FROM Hrk ORDER BY Sira"));
    ds.setBaseTable(QStringLiteral("Hrk"));
    ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
    const int hesap = ds.field(QStringLiteral("Hesap")).index();
    int tamamlanan = 0;
    const auto doldur = [&] {
        ++tamamlanan;
        for (int r = 0; r < ds.rowCount(); ++r) {
            if (ds.valueAt(r, hesap).isNull()) {
                ASSERT_TRUE(ds.setReadValues(r, {hesap}, {r * 2.0}));
            }
        }
    };
    QList<int> degisen;
    QObject::connect(&ds, &Dataset::rowChanged, [&](int r) { degisen << r; });
    ASSERT_TRUE(ds.setReadValues(0, {hesap}, {7.0}));
    EXPECT_EQ(ds.valueAt(0, hesap), QVariant(7.0));
    EXPECT_EQ(degisen, QList<int>{0});
    EXPECT_FALSE(ds.setReadValues(kRows, {hesap}, {1.0}));
    EXPECT_FALSE(ds.setReadValues(0, {hesap}, {}));

    ds.setPendingValues(doldur);
    EXPECT_TRUE(ds.fetching());
    // An edit does not wait; the row being edited keeps a value filled in meanwhile, and posting does not write it.
    ds.setRecNo(2);
    ASSERT_TRUE(ds.edit());
    ASSERT_TRUE(ds.setReadValues(1, {hesap}, {99.0}));
    EXPECT_EQ(ds.field(QStringLiteral("Hesap")).asFloat(), 99.0);
    ds.field(QStringLiteral("Ad")).setValue(QStringLiteral("YENİ"));
    ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
    EXPECT_EQ(ds.valueAt(1, hesap), QVariant(99.0));
    EXPECT_EQ(tamamlanan, 0);
    // Counting every row fills them in, once.
    EXPECT_EQ(ds.recordCount(), kRows);
    EXPECT_EQ(tamamlanan, 1);
    EXPECT_FALSE(ds.fetching());
    EXPECT_EQ(ds.valueAt(kRows - 1, hesap), QVariant((kRows - 1) * 2.0));
    ds.fetchAll();
    EXPECT_EQ(tamamlanan, 1);
    // A new open drops the hook.
    ds.setPendingValues(doldur);
    ASSERT_TRUE(ds.requery());
    EXPECT_FALSE(ds.fetching());
    EXPECT_EQ(tamamlanan, 1);
}

VN_DB_TEST_SUITE(DatasetFetchTest);
