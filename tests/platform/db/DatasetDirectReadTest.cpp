// A dataset opened on MariaDB reads its rows straight from the client
// library; VN_MYSQL_DIRECT=0 sends them through the QtSql driver instead.
// Both must give the same fields and the same value in every cell, for every
// column type the schema uses, and fail alike. (On the local engine the
// switch changes nothing; the cases run there too.)
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "support/DbFixture.h"

#include <QSqlQuery>

using namespace vn::db;

namespace {

// Everything a dataset made of a result: its fields and each cell as stored
// and as the field gives it.
struct Opened {
    bool ok = false;
    QString error;
    QStringList fields;  // name|type|size
    std::vector<QVariantList> raw;
    std::vector<QVariantList> values;
};

Opened openWith(Connection& db, const QString& sql, const Query::Params& params, bool direct)
{
    if (direct)
        qunsetenv("VN_MYSQL_DIRECT");
    else
        qputenv("VN_MYSQL_DIRECT", "0");
    Dataset ds(&db);
    ds.setQuery(Query{sql, params});
    Opened o;
    o.ok = ds.open();
    qunsetenv("VN_MYSQL_DIRECT");
    o.error = ds.lastError();
    EXPECT_EQ(ds.isOpen(), o.ok);
    if (!o.ok) {
        EXPECT_EQ(ds.fieldCount() == 0 || ds.recordCount() == 0, true) << "a failed open left rows";
        return o;
    }
    for (int i = 0; i < ds.fieldCount(); ++i)
        o.fields << QStringLiteral("%1|%2|%3").arg(ds.field(i).name()).arg(int(ds.field(i).dataType())).arg(ds.field(i).size());
    for (int r = 0; r < ds.recordCount(); ++r) {
        QVariantList row;
        for (int i = 0; i < ds.fieldCount(); ++i)
            row << ds.valueAt(r, i);
        o.raw.push_back(row);
    }
    for (ds.first(); !ds.eof(); ds.next()) {
        QVariantList row;
        for (int i = 0; i < ds.fieldCount(); ++i)
            row << ds.field(i).value();
        o.values.push_back(row);
    }
    return o;
}

// The same value: type, NULL-ness and content (NaN-free data).
void expectSameCells(const std::vector<QVariantList>& want, const std::vector<QVariantList>& got, const QStringList& fields)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t r = 0; r < want.size(); ++r) {
        ASSERT_EQ(got[r].size(), want[r].size());
        for (qsizetype c = 0; c < want[r].size(); ++c) {
            const QVariant& a = want[r][c];
            const QVariant& b = got[r][c];
            const std::string where = "row " + std::to_string(r) + " " + fields.value(c).toStdString();
            EXPECT_EQ(b.typeId(), a.typeId()) << where;
            EXPECT_EQ(b.isNull(), a.isNull()) << where;
            EXPECT_EQ(b.isValid(), a.isValid()) << where;
            EXPECT_TRUE(b == a) << where << ": " << b.toString().left(60).toStdString() << " instead of "
                                << a.toString().left(60).toStdString();
            // Equal date-times may still differ in their time spec.
            if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime) {
                EXPECT_EQ(b.toDateTime().timeSpec(), a.toDateTime().timeSpec()) << where;
                EXPECT_EQ(b.toDateTime().time(), a.toDateTime().time()) << where;
            }
        }
    }
}

const QString kTurkce = QStringLiteral("Çağrı Şükrü İĞÜŞÖÇ ığüşöç 'x' \"y\" ₺ 😀");
const QString kUzun = QString(30000, QChar(u'ş')) + QStringLiteral(" son");

}  // namespace

class DatasetDirectReadTest : public vn::test::DbTest {
protected:
    void SetUp() override
    {
        vn::test::DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execAll({isLocal() ? QStringLiteral(
                                 "CREATE TABLE Tip (ID INTEGER PRIMARY KEY AUTOINCREMENT, Onay BIT DEFAULT 0, "
                                 "Kucuk SMALLINT, Sayi INT, Buyuk BIGINT, Tutar DOUBLE, Para MONEY, Tarih DATETIME, "
                                 "Ad VARCHAR(100), Notu TEXT, Ek BLOB)")
                           : QStringLiteral(
                                 "CREATE TABLE Tip (ID INT AUTO_INCREMENT PRIMARY KEY, Onay TINYINT(1) NOT NULL DEFAULT 0, "
                                 "Kucuk SMALLINT, Sayi INT, Buyuk BIGINT, Tutar DOUBLE, Para DECIMAL(19,4), "
                                 "Tarih DATETIME NULL, Ad VARCHAR(100), Notu LONGTEXT, Ek LONGBLOB, "
                                 "Isaretsiz INT UNSIGNED, CokBuyuk BIGINT UNSIGNED, Bayt TINYINT UNSIGNED, "
                                 "Ikili VARBINARY(20), Kesirli DATETIME(3) NULL, Gun DATE NULL, "
                                 "Kod VARCHAR(10) COLLATE utf8mb4_bin)")});
        struct Row {
            QVariant onay, kucuk, sayi, buyuk, tutar, para, tarih, ad, notu, ek;
        };
        const Row rows[] = {
            // Every column NULL but the Boolean.
            {false, {}, {}, {}, {}, {}, {}, {}, {}, {}},
            {true, -32768, -2147483647 - 1, std::numeric_limits<qlonglong>::max(), 0.1 + 0.2, 12345.6789,
             QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)), kTurkce, kUzun, QByteArray(70000, '\xfe')},
            {false, 0, 0, qlonglong(0), 0.0, 0, QDateTime(QDate(2025, 1, 1), QTime(0, 0)), QStringLiteral(""),
             QStringLiteral(""), QByteArray("")},
            {true, 7, 42, (qlonglong(1) << 53) + 1, -1e300, -0.0001, QDateTime(QDate(1899, 12, 30), QTime(10, 30)),
             QStringLiteral("a"), QStringLiteral("kısa"), QByteArray("\x00\x01\xff", 3)},
            {false, 1, 1, qlonglong(-1), 1.0 / 3, 99999999.9999, QDateTime(QDate(9999, 12, 31), QTime(0, 0)),
             QStringLiteral("ı"), kTurkce, QByteArray("z")},
        };
        // Rows 1, 2, 3 ... by their own ids: the statements below name them.
        int id = 0;
        for (const Row& r : rows)
            ASSERT_TRUE(db().exec("INSERT INTO Tip (ID, Onay, Kucuk, Sayi, Buyuk, Tutar, Para, Tarih, Ad, Notu, Ek) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                  {++id, r.onay, r.kucuk, r.sayi, r.buyuk, r.tutar, r.para, r.tarih, r.ad, r.notu, r.ek}))
                << db().lastError().toStdString();
        if (!isLocal()) {
            execAll({QStringLiteral("UPDATE Tip SET Isaretsiz = 4294967295, CokBuyuk = 18446744073709551615, "
                                    "Bayt = 255, Ikili = x'00ff41', Kesirli = '2024-05-06 07:08:09.123', "
                                    "Gun = '2024-05-06', Kod = 'Şb' WHERE ID = 2"),
                     QStringLiteral("UPDATE Tip SET Isaretsiz = 0, CokBuyuk = 0, Bayt = 0, Ikili = '', "
                                    "Kesirli = '2024-05-06 00:00:00', Gun = '1000-01-01', Kod = '' WHERE ID = 3"),
                     // A zero date: the server takes it outside the strict modes.
                     QStringLiteral("SET SESSION sql_mode = ''"),
                     QStringLiteral("UPDATE Tip SET Tarih = '0000-00-00 00:00:00', Gun = '0000-00-00' WHERE ID = 5")});
        }
    }

    qlonglong statementsExecuted()
    {
        QSqlQuery q = db().query(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_stmt_execute'"));
        return q.next() ? q.value(1).toLongLong() : -1;
    }
};

// The same query through both paths: equal fields, equal cells, equal failures.
TEST_P(DatasetDirectReadTest, BothPathsGiveTheSameDataset)
{
    struct Case {
        const char* name;
        QString sql;
        Query::Params params;
        bool mariaDbFails = false;
    };
    const QDateTime sinir(QDate(2030, 1, 1), QTime(12, 0));
    const Case cases[] = {
        {"every column", "SELECT * FROM Tip ORDER BY ID", {}},
        {"bound values of each type",
         "SELECT * FROM Tip WHERE ID > :alt AND (Tarih IS NULL OR Tarih < :sinir) AND (Ad IS NULL OR Ad <> :ad) "
         "AND (Tutar IS NULL OR Tutar < :ust) AND (Ek IS NULL OR Ek <> :ek) AND :bos IS NULL ORDER BY ID",
         {{"alt", 0}, {"sinir", sinir}, {"ad", kTurkce + "x"}, {"ust", 1e301}, {"ek", QByteArray("q")},
          {"bos", QVariant()}}},
        {"sums and counts",
         "SELECT Onay, COUNT(*) AS Adet, SUM(Tutar) AS Toplam, SUM(Sayi) AS SayiTop, SUM(Para) AS ParaTop, "
         "MAX(Tarih) AS Son, MIN(Ad) AS IlkAd FROM Tip GROUP BY Onay ORDER BY Onay",
         {}},
        {"sums and counts with a bound value",
         "SELECT Onay, COUNT(*) AS Adet, SUM(Tutar) AS Toplam, SUM(Sayi) AS SayiTop, SUM(Para) AS ParaTop, "
         "MAX(Tarih) AS Son, MIN(Kucuk) AS EnKucuk FROM Tip WHERE ID > :alt GROUP BY Onay ORDER BY Onay",
         {{"alt", 1}}},
        {"expressions", "SELECT ID, Tutar * 2 AS Iki, Sayi + 1 AS Sonraki, NULL AS Bos, Ad AS Ad2 FROM Tip ORDER BY ID", {}},
        {"expressions with a bound value",
         "SELECT ID, Tutar * :k AS Kat, Sayi + 1 AS Sonraki, NULL AS Bos, Kucuk FROM Tip ORDER BY ID",
         {{"k", 2.5}}},
        // A type the direct reader leaves to the driver.
        {"a time of day", "SELECT ID, CAST('10:30:00' AS TIME) AS Saat FROM Tip ORDER BY ID", {}},
        {"no rows", "SELECT * FROM Tip WHERE ID < 0", {}},
        {"a fault in the text", "SELECT Yok FROM Tip", {}},
        // The second row fails on the server after the first was sent.
        {"a fault after the first row",
         "SELECT t.ID, (SELECT t2.Sayi FROM Tip t2 WHERE t2.ID >= t.ID AND t2.ID <= 3 AND t.ID >= 2) AS X "
         "FROM Tip t",
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Opened viaDriver = openWith(db(), c.sql, c.params, false);
        const Opened direct = openWith(db(), c.sql, c.params, true);
        EXPECT_EQ(direct.ok, viaDriver.ok);
        EXPECT_EQ(direct.error, viaDriver.error);
        if (!isLocal() && c.mariaDbFails) {
            EXPECT_FALSE(direct.ok);
        }
        if (!direct.ok || !viaDriver.ok)
            continue;
        EXPECT_EQ(direct.fields, viaDriver.fields);
        expectSameCells(viaDriver.raw, direct.raw, direct.fields);
        expectSameCells(viaDriver.values, direct.values, direct.fields);
    }
}

// Code that reads the insert id after an open in between finds what the
// driver would have left, with and without bound values.
TEST_P(DatasetDirectReadTest, InsertIdAfterAnOpenIsTheDriversOne)
{
    const struct {
        const char* name;
        QString sql;
        Query::Params params;
    } cases[] = {
        {"plain", "SELECT * FROM Tip", {}},
        {"bound value", "SELECT * FROM Tip WHERE ID > :alt", {{"alt", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString seen[2];
        for (const bool direct : {false, true}) {
            ASSERT_TRUE(db().exec("INSERT INTO Tip (Onay) VALUES (1)")) << db().lastError().toStdString();
            const QVariant inserted = db().lastInsertId();
            ASSERT_TRUE(openWith(db(), c.sql, c.params, direct).ok);
            const QVariant after = db().lastInsertId();
            seen[direct] = !after.isValid() ? QStringLiteral("none")
                           : after == inserted ? QStringLiteral("the insert's, ") + after.typeName()
                                               : QStringLiteral("another: ") + after.toString();
        }
        EXPECT_EQ(seen[1].toStdString(), seen[0].toStdString());
    }
}

// The rows really come the direct way on MariaDB: a prepared statement is
// run where the driver would send the plain text.
TEST_P(DatasetDirectReadTest, PlainSelectRunsAsAPreparedStatement)
{
    if (isLocal())
        GTEST_SKIP() << "MariaDB only";
    ASSERT_TRUE(openWith(db(), "SELECT * FROM Tip", {}, false).ok);  // the table's description is read once
    const qlonglong before = statementsExecuted();
    const Opened viaDriver = openWith(db(), "SELECT * FROM Tip", {}, false);
    ASSERT_TRUE(viaDriver.ok);
    const qlonglong between = statementsExecuted();
    const Opened direct = openWith(db(), "SELECT * FROM Tip", {}, true);
    ASSERT_TRUE(direct.ok);
    EXPECT_EQ(between, before);
    EXPECT_EQ(statementsExecuted(), between + 1);
    EXPECT_EQ(direct.raw.size(), size_t(5));

    // A result left to the driver is run once, as plain text.
    const qlonglong beforeTime = statementsExecuted();
    ASSERT_TRUE(openWith(db(), "SELECT ID, CAST('10:30:00' AS TIME) AS Saat FROM Tip", {}, true).ok);
    EXPECT_EQ(statementsExecuted(), beforeTime);
}

VN_DB_TEST_SUITE(DatasetDirectReadTest);
