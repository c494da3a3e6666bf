/*
 * Checks the length limit from its parts up to real tables. The first test covers how a
 * statement's placeholders are matched to the columns they fill, the second how a value is
 * measured against a column's limit and what the message says. The fixture then creates a table
 * with limited and unlimited text columns, and the remaining tests send values at and over the
 * limit through dataset posts and bound statements, reading the table back to see that refused
 * values left no trace.
 */
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetSql.h"

#include "support/DbFixture.h"

#include <QSqlQuery>

// A text longer than its column is refused before it is written, on every
// engine alike, naming the field: through a dataset's post and through any
// INSERT or UPDATE the connection runs.

namespace {

using vn::db::detail::findWriteTarget;

TEST(TextLength, ColumnsAStatementWritesFromItsPlaceholders)
{
    using Columns = QList<QPair<QString, int>>;
    struct Case {
        const char* sql;
        const char* table;
        // Column name and the zero-based index of the placeholder that fills it.
        Columns columns;
        // Counts the placeholders that fill no listed column as well, such as those in a WHERE.
        int placeholders;
    };
    // In the first case B is given the literal 5, so A has index 0 and C index 1. With several
    // rows the index runs on: the second row's A is 2. Marks inside a quoted text are not
    // placeholders. UCase(?) uses up index 1 but is not listed, since the column gets the
    // function's result and not the bound value; C is therefore 2, and the WHERE brings the total
    // to 4.
    const Case cases[] = {
        {"INSERT INTO T (A, B, C) VALUES (?, 5, ?)", "T", {{"A", 0}, {"C", 1}}, 2},
        {"Insert Into Kx_1_1_CariHareket (IslemKodu, Aciklama) Values (:IslemKodu, :Aciklama)", "Kx_1_1_CariHareket",
         {{"IslemKodu", 0}, {"Aciklama", 1}}, 2},
        {"INSERT INTO \"T\" (\"A\",\"B\") VALUES (?,?),(?,?)", "T", {{"A", 0}, {"B", 1}, {"A", 2}, {"B", 3}}, 4},
        {"INSERT INTO T (A, B) VALUES ('x:y ? -- z', ?)", "T", {{"B", 0}}, 1},
        {"UPDATE [T] SET [A]=?, B = UCase(?), C=? WHERE ID=?", "T", {{"A", 0}, {"C", 2}}, 4},
        {"UPDATE `db`.`T` t SET t.A=? WHERE t.ID=?", "T", {{"A", 0}}, 2},
        {"UPDATE T SET A=(SELECT B FROM U WHERE C=?), D=? WHERE E=?", "T", {{"D", 1}}, 3},
        // Forms whose columns are not plain: nothing listed, the engine decides.
        {"UPDATE T INNER JOIN U ON T.K=U.K SET T.A=?", "", {}, 1},
        {"INSERT INTO T (A) SELECT ? FROM U", "", {}, 1},
        {"INSERT INTO T (A, B) VALUES (?)", "", {}, 1},
        {"SELECT * FROM T WHERE A=?", "", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const vn::db::detail::WriteTarget w = findWriteTarget(QString::fromUtf8(c.sql));
        EXPECT_EQ(w.table, QString::fromUtf8(c.table));
        EXPECT_EQ(w.columns, c.columns);
        EXPECT_EQ(w.placeholders, c.placeholders);
    }
}

TEST(TextLength, CharactersAreCountedAsTheServersCountThem)
{
    vn::db::ColumnInfo c;
    c.name = QStringLiteral("Unvan");
    c.maxLength = 3;
    EXPECT_TRUE(vn::db::textLengthError(c, QStringLiteral("şğü")).isEmpty());
    // The text is five UTF-16 units long in a QString but three characters, so it just fits the
    // limit of 3.
    EXPECT_TRUE(vn::db::textLengthError(c, QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80x")).isEmpty())
        << "two characters beyond the basic plane are two, not four";
    EXPECT_EQ(vn::db::textLengthError(c, QStringLiteral("abcd")),
              QStringLiteral("'Unvan' alanı en çok 3 karakter olabilir; 4 karakter yazıldı."));
    // A label given as third argument takes the place of the column name in the message.
    EXPECT_EQ(vn::db::textLengthError(c, QStringLiteral("abcd"), QStringLiteral("Ünvan")),
              QStringLiteral("'Ünvan' alanı en çok 3 karakter olabilir; 4 karakter yazıldı."));
    // Five digits would exceed the limit of 3 if the number were measured as text.
    EXPECT_TRUE(vn::db::textLengthError(c, 12345).isEmpty()) << "a number is no text";
    c.maxLength = 0;
    EXPECT_TRUE(vn::db::textLengthError(c, QString(5000, u'x')).isEmpty()) << "no limit";
}

class TextLengthTest : public vn::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The two forms differ in the key syntax and the character set. The limits are the same,
        // so the tests expect the same messages on every engine.
        execAll({isLocal() ? QStringLiteral("CREATE TABLE Kart (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                            "Unvan VARCHAR(200), Kod NVARCHAR(5), Notlar TEXT, Sayi INT)")
                           : QStringLiteral("CREATE TABLE Kart (ID INT AUTO_INCREMENT PRIMARY KEY, "
                                            "Unvan VARCHAR(200), Kod NVARCHAR(5), Notlar TEXT, Sayi INT) "
                                            "CHARACTER SET utf8mb4")});
    }
    int count() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kart")).toInt(); }
    // Reads the stored value from the table, not from a dataset that may hold an unsaved one.
    QString unvan(int id) { return db().scalar(QStringLiteral("SELECT Unvan FROM Kart WHERE ID=?"), {id}).toString(); }

    // Ş takes two bytes in UTF-8, so k200 is 400 bytes long and would be refused if bytes were
    // counted.
    const QString k300 = QString(300, u'Ş');
    const QString k200 = QString(200, u'Ş');
    const QString tooLong = QStringLiteral("'Unvan' alanı en çok 200 karakter olabilir; 300 karakter yazıldı.");
};

TEST_P(TextLengthTest, ADatasetPostRefusesATextLongerThanItsColumnNamingTheField)
{
    vn::db::Dataset ds(&db());
    ds.setSql(QStringLiteral("SELECT * FROM Kart"));
    ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
    // A new row.
    ASSERT_TRUE(ds.append());
    ds.field(QStringLiteral("Unvan")).setValue(k300);
    EXPECT_FALSE(ds.post());
    EXPECT_EQ(ds.lastError(), tooLong);
    ds.field(QStringLiteral("Kod")).displayLabel = QStringLiteral("Cari Kodu");
    // The refused post left the new row open, so it is corrected in place without another append.
    // Unvan has to fit now, or the next message would name it and not Kod.
    ds.field(QStringLiteral("Unvan")).setValue(k200);  // the limit itself
    ds.field(QStringLiteral("Kod")).setValue(QStringLiteral("ABCDEF"));
    EXPECT_FALSE(ds.post());
    EXPECT_EQ(ds.lastError(), QStringLiteral("'Cari Kodu' alanı en çok 5 karakter olabilir; 6 karakter yazıldı."));
    // Two posts were refused and neither wrote a row.
    EXPECT_EQ(count(), 0);
    ds.field(QStringLiteral("Kod")).setValue(QStringLiteral("ABCDE"));
    ds.field(QStringLiteral("Notlar")).setValue(QString(5000, u'x'));  // a text column without a limit
    ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
    const int id = ds.field(QStringLiteral("ID")).asInteger();
    EXPECT_EQ(unvan(id), k200);
    // A change of a stored row.
    ASSERT_TRUE(ds.edit());
    ds.field(QStringLiteral("Unvan")).setValue(k300);
    EXPECT_FALSE(ds.post());
    EXPECT_EQ(ds.lastError(), tooLong);
    // Drops the refused change; the query below shows that the stored row still has k200.
    ds.cancel();
    EXPECT_EQ(unvan(id), k200);
}

TEST_P(TextLengthTest, AStatementWithBoundValuesIsRefusedAndFailsItsTransaction)
{
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kart (Unvan) VALUES (?)"), {QStringLiteral("ilk")}));
    // Read at once, because the inserts in the loop produce newer ids.
    const int id = db().lastInsertId().toInt();
    struct Case {
        const char* what;
        vn::db::Query q;
    };
    // In the named cases Unvan is not the first placeholder, so the value has to be matched to its
    // column by more than position 0. The positional case passes its value with an empty name.
    const Case cases[] = {
        {"insert, named", {QStringLiteral("INSERT INTO Kart (Sayi, Unvan) VALUES (:Sayi, :Unvan)"),
                           {{QStringLiteral("Sayi"), 1}, {QStringLiteral("Unvan"), k300}}}},
        {"insert, positional", {QStringLiteral("INSERT INTO Kart (Unvan, Sayi) VALUES (?, 2)"), {{QString(), k300}}}},
        {"update", {QStringLiteral("UPDATE Kart SET Sayi=:Sayi, Unvan=:Unvan WHERE ID=:ID"),
                    {{QStringLiteral("Sayi"), 3}, {QStringLiteral("Unvan"), k300}, {QStringLiteral("ID"), id}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vn::db::Transaction t(db());
        // A valid row written first in each transaction; it must vanish with the refused
        // statement.
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kart (Unvan) VALUES (?)"), {QStringLiteral("önce")}));
        EXPECT_FALSE(db().exec(c.q));
        EXPECT_EQ(db().lastError(), tooLong);
        // The refusal alone marks the transaction as failed. Commit then returns false and leaves
        // the length message in place, so the caller still sees the cause.
        EXPECT_TRUE(db().transactionFailed());
        EXPECT_FALSE(t.commit());
        EXPECT_EQ(db().lastError(), tooLong);
    }
    // Only ilk is left: the three rows named önce were rolled back.
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(unvan(id), QStringLiteral("ilk"));
    // Outside a transaction, and the limit itself passes.
    EXPECT_FALSE(db().exec(QStringLiteral("UPDATE Kart SET Unvan=? WHERE ID=?"), {k300, id}));
    EXPECT_EQ(db().lastError(), tooLong);
    EXPECT_TRUE(db().exec(QStringLiteral("UPDATE Kart SET Unvan=? WHERE ID=?"), {k200, id}))
        << db().lastError().toStdString();
    EXPECT_EQ(unvan(id), k200);
}

VN_DB_TEST_SUITE(TextLengthTest);

}  // namespace
