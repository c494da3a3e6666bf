// Values through the dataset's compact row storage on both engines: NULLs, a
// column whose values change type from row to row (the local engine), long
// texts, the extremes of dates, and edits, inserts and deletes after the
// open, read back from the dataset and again after a requery.
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "support/DbFixture.h"

#include <QSqlQuery>

using namespace vn::db;

namespace {

// Both kinds of quote, the comment markers # and --, a semicolon, a backslash and Turkish letters
// stand in one value. The rows bind it as a parameter, so it must come back letter for letter
// without any escaping.
const QString kZorMetin = QStringLiteral("O'Brien \"x\" #1 -- ; İĞÜŞÖÇ ığüşöç \\ ₺");
// The repeated letter takes two bytes in UTF-8, so the text is over 80000 bytes, more than the
// 65535 a MySQL TEXT column holds; hence LONGTEXT in the server's table. The emoji is a surrogate
// pair, two QChars for one character.
const QString kUzunMetin = QString(40000, QChar(u'ğ')) + QStringLiteral("😀 son");

}  // namespace

class DatasetStorageTest : public vn::test::DbTest {
protected:
    // A fatal failure or a skip in the base SetUp returns from that function only, so this one
    // must look for it before it uses the connection. An assertion that fails here keeps the test
    // body from running.
    void SetUp() override
    {
        vn::test::DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Serbest has no declared type on the local engine: each value keeps its own.
        execAll({isLocal() ? QStringLiteral(
                                 "CREATE TABLE Deger (ID INTEGER PRIMARY KEY AUTOINCREMENT, Sayi INTEGER, Tutar DOUBLE, "
                                 "Ad VARCHAR(100), Notu TEXT, Tarih DATETIME, Onay BIT DEFAULT 0, Serbest, Ek BLOB)")
                           : QStringLiteral(
                                 "CREATE TABLE Deger (ID INT AUTO_INCREMENT PRIMARY KEY, Sayi BIGINT, Tutar DOUBLE, "
                                 "Ad VARCHAR(100), Notu LONGTEXT, Tarih DATETIME NULL, Onay TINYINT(1) DEFAULT 0, "
                                 "Serbest VARCHAR(50), Ek LONGBLOB)")});
        // Rows go in by list order, and the tests read them back with Order By ID. 2^53 + 1 is
        // 9007199254740993, the first whole number a double cannot hold, so a detour through a
        // double would show as a changed value.
        const QVariantList rows[] = {
            {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), false, QVariant(), QVariant()},
            {(qlonglong(1) << 53) + 1, -0.5, QStringLiteral(""), kUzunMetin,
             QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)), true, 5, QByteArray("\x00\x01\xff", 3)},
            {-1, 1e300, kZorMetin, QStringLiteral("kısa"), QDateTime(QDate(1899, 12, 30), QTime(10, 30)), false,
             QStringLiteral("abc"), QByteArray(70000, 'b')},
            {0, 0.0, QStringLiteral("a"), QStringLiteral(""), QDateTime(QDate(9999, 12, 31), QTime(0, 0)), true, 2.5,
             QByteArray()},
        };
        for (const QVariantList& r : rows)
            ASSERT_TRUE(db().exec("INSERT INTO Deger (Sayi, Tutar, Ad, Notu, Tarih, Onay, Serbest, Ek) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                                  r))
                << db().lastError().toStdString();
    }

    // Every visible row as a line: "NULL" or the field's text, long texts cut.
    static std::string snapshot(Dataset& ds)
    {
        // Walks the cursor and leaves it at the end, so a caller has to position it again. NULL
        // and an empty text give different lines, but a change after the 40th character of a field
        // does not show.
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList row;
            for (int i = 0; i < ds.fieldCount(); ++i)
                row << (ds.field(i).isNull() ? QStringLiteral("NULL") : ds.field(i).asString().left(40));
            out << row.join(u'|');
        }
        return out.join(u'\n').toStdString();
    }
};

// Two comparisons: first with the constants that were inserted, then with a plain query on the
// same connection, which also covers Serbest and Ek.
TEST_P(DatasetStorageTest, ValuesReadBackAsStored)
{
    Dataset ds(&db());
    ds.setSql("Select * From Deger Order By ID");
    ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
    ASSERT_EQ(ds.recordCount(), 4);

    // Row 1: NULL everywhere but the Boolean's default.
    for (const char* f : {"Sayi", "Tutar", "Ad", "Notu", "Tarih", "Serbest"})
        EXPECT_TRUE(ds.field(f).isNull()) << f;
    // The insert binds false to Onay, so this is a stored false that must not be taken for NULL.
    EXPECT_FALSE(ds.field("Onay").isNull());
    EXPECT_FALSE(ds.field("Onay").asBoolean());

    struct Want {
        qint64 sayi;
        double tutar;
        QString ad;
        QString notu;
        QDateTime tarih;
        bool onay;
    };
    const Want want[] = {
        {(qint64(1) << 53) + 1, -0.5, QStringLiteral(""), kUzunMetin, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)), true},
        {-1, 1e300, kZorMetin, QStringLiteral("kısa"), QDateTime(QDate(1899, 12, 30), QTime(10, 30)), false},
        {0, 0.0, QStringLiteral("a"), QStringLiteral(""), QDateTime(QDate(9999, 12, 31), QTime(0, 0)), true},
    };
    for (const Want& w : want) {
        // The cursor is still on the NULL row here, so the step comes before the checks: the first
        // pass reads row 2, the last one row 4.
        ds.next();
        SCOPED_TRACE(ds.recNo());
        EXPECT_EQ(ds.field("Sayi").asLargeInt(), w.sayi);
        EXPECT_EQ(ds.field("Tutar").asFloat(), w.tutar);
        EXPECT_EQ(ds.field("Ad").asString(), w.ad);
        // Row 2 holds an empty text in Ad; storage that kept only the letters would lose the
        // difference from NULL.
        EXPECT_FALSE(ds.field("Ad").isNull());
        EXPECT_EQ(ds.field("Notu").asString(), w.notu);
        EXPECT_EQ(ds.field("Tarih").asDateTime(), w.tarih);
        EXPECT_EQ(ds.field("Tarih").value().typeId(), QMetaType::QDateTime);
        EXPECT_EQ(ds.field("Onay").asBoolean(), w.onay);
    }

    // Columns the dataset does not convert give what the driver gives, row
    // by row (integer, text and real in one column on the local engine).
    const QStringList same{"ID", "Sayi", "Tutar", "Ad", "Notu", "Serbest", "Ek"};
    // Tarih and Onay are left out of the list because the dataset gives them as QDateTime and
    // Boolean whatever the driver's type; they were checked above.
    QSqlQuery raw = db().query("SELECT " + same.join(", ") + " FROM Deger ORDER BY ID");
    const int serbest = ds.field("Serbest").index();
    for (int r = 0; r < ds.rowCount(); ++r) {
        ASSERT_TRUE(raw.next());
        for (int c = 0; c < same.size(); ++c) {
            // Reads by row and column number, so it does not matter that the cursor stands on the
            // last row.
            const QVariant v = ds.valueAt(r, ds.field(same[c]).index());
            // The type is compared on its own because QVariant counts an integer and a double of
            // the same value as equal.
            EXPECT_EQ(v.typeId(), raw.value(c).typeId()) << r << " " << same[c].toStdString();
            EXPECT_EQ(v.isNull(), raw.value(c).isNull()) << r << " " << same[c].toStdString();
            EXPECT_EQ(v, raw.value(c)) << r << " " << same[c].toStdString();
        }
    }
    if (isLocal()) {
        // Row 0 is the NULL row, so 5, "abc" and 2.5 sit in rows 1 to 3. On the server the column
        // is VARCHAR and its values are text.
        EXPECT_EQ(ds.valueAt(1, serbest).typeId(), QMetaType::LongLong);
        EXPECT_EQ(ds.valueAt(2, serbest).typeId(), QMetaType::QString);
        EXPECT_EQ(ds.valueAt(3, serbest).typeId(), QMetaType::Double);
    }
}

// Changes rows through the dataset, takes a picture of what it holds in memory, then requeries and
// expects the same picture from the database.
TEST_P(DatasetStorageTest, EditsInsertsAndDeletesAfterTheOpenMatchARequery)
{
    Dataset ds(&db());
    ds.setSql("Select * From Deger Order By ID");
    ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();

    struct Edit {
        const char* field;
        QVariant value;
    };
    // Besides the lengths, the list covers a value turned to NULL, a date without a time, which
    // becomes midnight, and a number typed with a decimal comma, "12,75", which becomes 12.75.
    const Edit edits[] = {
        {"Ad", kZorMetin + QStringLiteral(" ve devamı")},  // longer: a new place
        {"Notu", QStringLiteral("k")},                    // shorter: the old place
        {"Sayi", QVariant()},
        {"Tarih", QDate(2020, 1, 1)},
        {"Tutar", QStringLiteral("12,75")},
        {"Onay", true},
    };
    ASSERT_TRUE(ds.locate("Ad", kZorMetin));
    ASSERT_TRUE(ds.edit());
    for (const Edit& e : edits)
        ASSERT_TRUE(ds.field(e.field).setValue(e.value)) << e.field << ds.lastError().toStdString();
    ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
    // Read before any requery, so these values come from the dataset's own row and show the
    // conversions already made.
    EXPECT_EQ(ds.field("Ad").asString(), kZorMetin + QStringLiteral(" ve devamı"));
    EXPECT_EQ(ds.field("Notu").asString(), QStringLiteral("k"));
    EXPECT_TRUE(ds.field("Sayi").isNull());
    EXPECT_EQ(ds.field("Tarih").asDateTime(), QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    EXPECT_EQ(ds.field("Tutar").asFloat(), 12.75);

    // The long text edited in place, then a row appended and one deleted.
    ASSERT_TRUE(ds.locate("Sayi", (qlonglong(1) << 53) + 1));
    // From 40006 QChars down to 100, on a row whose neighbours must stay as they were.
    ASSERT_TRUE(ds.edit() && ds.field("Notu").setValue(kUzunMetin.left(100)) && ds.post()) << ds.lastError().toStdString();
    ASSERT_TRUE(ds.append());
    ASSERT_TRUE(ds.field("Ad").setValue(QStringLiteral("yeni ığüş")));
    ASSERT_TRUE(ds.field("Tarih").setValue(QStringLiteral("2022-06-15 08:09:10")));
    ASSERT_TRUE(ds.field("Serbest").setValue(QStringLiteral("x")));
    ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
    // Four rows exist already, so the new id is above 4; the exact number is left open.
    EXPECT_GT(ds.field("ID").asInteger(), 4);
    // The row with the NULLs goes: four rows, plus one appended, minus this one, leaves the four
    // counted below.
    ds.first();
    ASSERT_TRUE(ds.remove()) << ds.lastError().toStdString();

    const std::string here = snapshot(ds);
    ASSERT_EQ(ds.recordCount(), 4);
    ASSERT_TRUE(ds.requery()) << ds.lastError().toStdString();
    EXPECT_EQ(snapshot(ds), here);
    ds.last();
    // The appended row has the highest ID, so it is the last one after the requery too.
    EXPECT_EQ(ds.field("Ad").asString(), QStringLiteral("yeni ığüş"));
    EXPECT_EQ(ds.field("Tarih").asDateTime(), QDateTime(QDate(2022, 6, 15), QTime(8, 9, 10)));
    // Onay was not set on the appended row; the false comes from the column's default.
    EXPECT_FALSE(ds.field("Onay").asBoolean());
}

VN_DB_TEST_SUITE(DatasetStorageTest);
