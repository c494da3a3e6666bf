// The compact row store of the dataset: every kind of value comes back with
// its type, edits reuse or leave their places correctly, and rows survive
// chunk boundaries, deletes and a bulk read with the helper thread.
#include "platform/db/DatasetRows.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using vn::db::detail::RowStore;

namespace {

struct ValueCase {
    const char* what;
    QVariant value;
};

// The distinct tail shows a cut: a store that kept only part of the text would lose "son". The
// length is 5003 UTF-16 units, and as ş takes two bytes in UTF-8, 10003 bytes there.
const QString kLong = QString(5000, QChar(u'ş')) + QStringLiteral("son");

// An entry added here is used twice: as one more column of the single row in the first test, and
// as both the old and the new value in the overwriting test. The 33 entries give 33 x 33 = 1089
// ordered pairs there. NaN is tested apart, since it never equals itself.
const ValueCase kValues[] = {
    {"invalid", QVariant()},
    {"NULL of a text column", QVariant(QMetaType::fromType<QString>())},
    {"NULL of a date column", QVariant(QMetaType::fromType<QDateTime>())},
    {"int", int(-7)},
    {"int minimum", std::numeric_limits<int>::min()},
    {"uint maximum", std::numeric_limits<uint>::max()},
    {"small long long", qlonglong(-42)},
    {"long long beyond 47 bits", qlonglong(1) << 53},
    {"long long minimum", std::numeric_limits<qlonglong>::min()},
    {"unsigned long long beyond 47 bits", std::numeric_limits<qulonglong>::max()},
    {"double zero", 0.0},
    {"negative zero", -0.0},
    {"double", 1234.5678},
    {"double maximum", std::numeric_limits<double>::max()},
    {"infinity", -std::numeric_limits<double>::infinity()},
    {"denormal", std::numeric_limits<double>::denorm_min()},
    {"false", false},
    {"true", true},
    {"empty text", QStringLiteral("")},
    {"Turkish text", QStringLiteral("İĞÜŞÖÇ ığüşöç 'x' \"y\" \\ ₺")},
    {"text outside the basic plane", QStringLiteral("a😀b")},
    {"lone surrogate", QString(QChar(0xD800)) + QStringLiteral("x")},
    {"long text", kLong},
    {"date and time", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))},
    {"first day", QDateTime(QDate(1, 1, 1), QTime(0, 0))},
    {"last day", QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59))},
    {"time with milliseconds", QDateTime(QDate(2021, 5, 6), QTime(7, 8, 9, 123))},
    {"UTC date and time", QDateTime(QDate(2021, 5, 6), QTime(7, 8, 9), Qt::UTC)},
    {"date before year 1", QDateTime(QDate(-5, 1, 1), QTime(0, 0))},
    {"date", QDate(2023, 10, 29)},
    {"time", QTime(13, 14, 15, 16)},
    {"blob", QByteArray("\x00\x01\xff", 3)},
    {"float", 1.5f},
};

// Strict comparison of a stored value with the one put in. QVariant's own equality converts
// between number types, so an int read back as a long long would pass it; the type is therefore
// compared on its own.
void expectSame(const QVariant& got, const QVariant& want, const char* what)
{
    EXPECT_EQ(got.typeId(), want.typeId()) << what;
    EXPECT_EQ(got.isNull(), want.isNull()) << what;
    if (want.typeId() == QMetaType::Double) {
        // -0.0 == 0.0 holds, so only the sign bit tells whether the negative zero survived.
        EXPECT_EQ(std::signbit(got.toDouble()), std::signbit(want.toDouble())) << what;
        if (std::isnan(want.toDouble())) {
            EXPECT_TRUE(std::isnan(got.toDouble())) << what;
            // Leaves before the equality check below, which NaN would fail even when kept
            // correctly.
            return;
        }
    }
    EXPECT_EQ(got, want) << what;
    if (want.typeId() == QMetaType::QDateTime) {
        // Two date-times naming the same instant are equal even if one is local and the other UTC,
        // so the spec is checked separately.
        EXPECT_EQ(got.toDateTime().timeSpec(), want.toDateTime().timeSpec()) << what;
    }
}

}  // namespace

// One row holds every value side by side, and all cells are written before the first is read back,
// so a write that spoils an earlier column is noticed.
TEST(DatasetRows, EveryKindOfValueComesBackWithItsType)
{
    RowStore rows;
    const int n = int(std::size(kValues));
    rows.reset(n);
    const int r = rows.appendRow();
    for (int c = 0; c < n; ++c) {
        // A cell of a fresh row must read as NULL and as an invalid variant until it is written.
        EXPECT_TRUE(rows.isNull(r, c));
        EXPECT_FALSE(rows.value(r, c).isValid());
        rows.setValue(r, c, kValues[c].value);
    }
    for (int c = 0; c < n; ++c) {
        expectSame(rows.value(r, c), kValues[c].value, kValues[c].what);
        // Both the untyped and the typed NULLs must count as NULL, while empty text, zero and
        // false must not.
        EXPECT_EQ(rows.isNull(r, c), kValues[c].value.isNull()) << kValues[c].what;
    }
    // NaN is kept as a number.
    rows.setValue(r, 0, std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(std::isnan(rows.value(r, 0).toDouble()));
    EXPECT_FALSE(rows.isNull(r, 0));
}

// Each value written over each other value: texts that fit reuse their
// place, side-list entries are given back, nothing bleeds into a neighbour.
TEST(DatasetRows, OverwritingKeepsNeighboursIntact)
{
    RowStore rows;
    rows.reset(3);
    const int r = rows.appendRow();
    // Columns 0 and 2 are written once and not touched again, so the checks after the loops show
    // whether any write to column 1 reached past its cell.
    rows.setValue(r, 0, QStringLiteral("sol"));
    rows.setValue(r, 2, QStringLiteral("sağ"));
    for (const ValueCase& before : kValues) {
        for (const ValueCase& after : kValues) {
            rows.setValue(r, 1, before.value);
            // No reset happens between pairs, so the cell also passes from the last "after" to the
            // next "before".
            rows.setValue(r, 1, after.value);
            expectSame(rows.value(r, 1), after.value, after.what);
        }
    }
    EXPECT_EQ(rows.value(r, 0).toString(), QStringLiteral("sol"));
    EXPECT_EQ(rows.value(r, 2).toString(), QStringLiteral("sağ"));

    // A shorter text in place, then a longer one elsewhere.
    rows.setValue(r, 1, QStringLiteral("uzun bir açıklama"));
    rows.setValue(r, 1, QStringLiteral("kısa"));
    EXPECT_EQ(rows.value(r, 1).toString(), QStringLiteral("kısa"));
    // With 31 characters this text exceeds both the 4 now in the cell and the 17 it held before,
    // so neither earlier length is enough.
    rows.setValue(r, 1, QStringLiteral("yine çok daha uzun bir açıklama"));
    EXPECT_EQ(rows.value(r, 1).toString(), QStringLiteral("yine çok daha uzun bir açıklama"));
    EXPECT_EQ(rows.value(r, 0).toString(), QStringLiteral("sol"));
}

TEST(DatasetRows, RowsAcrossChunksDeletesAndABulkRead)
{
    RowStore rows;
    rows.reset(4);
    rows.setBulkLoad(true);
    const int total = 150000;  // many chunks and text blocks: the helper thread runs
    for (int i = 0; i < total; ++i) {
        const int r = rows.appendRow();
        ASSERT_EQ(r, i);
        rows.setValue(r, 0, qlonglong(i));
        rows.setValue(r, 1, QStringLiteral("Satır %1 ığüşöç").arg(i));
        if (i % 7 == 0)
            rows.setValue(r, 2, QByteArray::number(i));
        // Every third row gets a typed NULL, the others a double: row 1 holds 0.5, row 3 NULL.
        rows.setValue(r, 3, i % 3 ? QVariant(i * 0.5) : QVariant(QMetaType::fromType<double>()));
    }
    // Bulk loading is ended before anything is read back.
    rows.setBulkLoad(false);
    ASSERT_EQ(rows.rowCount(), total);
    // Killing a row must not shift the others: the samples below still find row i at index i.
    rows.kill(10);
    EXPECT_FALSE(rows.alive(10));
    EXPECT_TRUE(rows.isNull(10, 1));
    // 997 is a multiple of neither 7 nor 3, so the samples meet filled and empty cells in columns
    // 2 and 3. Row 997, for example, has no blob (997 % 7 = 3) but has a number (997 % 3 = 1).
    for (int i = 0; i < total; i += 997) {
        if (i == 10)
            continue;
        SCOPED_TRACE(i);
        EXPECT_TRUE(rows.alive(i));
        EXPECT_EQ(rows.value(i, 0).toLongLong(), i);
        EXPECT_EQ(rows.value(i, 1).toString(), QStringLiteral("Satır %1 ığüşöç").arg(i));
        EXPECT_EQ(rows.value(i, 2), i % 7 == 0 ? QVariant(QByteArray::number(i)) : QVariant());
        EXPECT_EQ(rows.isNull(i, 3), i % 3 == 0);
    }

    // Rows added and taken away again at a chunk boundary.
    const int before = rows.rowCount();
    for (int k = 0; k < 5000; ++k)
        rows.setValue(rows.appendRow(), 1, QStringLiteral("geçici"));
    for (int k = 0; k < 5000; ++k)
        rows.dropLastRow();
    EXPECT_EQ(rows.rowCount(), before);
    const int again = rows.appendRow();
    // This index was used by a dropped row whose column 1 held text; the new row must not show it.
    EXPECT_TRUE(rows.isNull(again, 1));
    rows.setValue(again, 1, QStringLiteral("son"));
    EXPECT_EQ(rows.value(again, 1).toString(), QStringLiteral("son"));
    // Holds only if the count still includes the killed row and the drops stopped short of the
    // last loaded one.
    EXPECT_EQ(rows.value(before - 1, 1).toString(), QStringLiteral("Satır %1 ığüşöç").arg(total - 1));

    // A reset of a filled store must empty it, here also with a different column count.
    rows.reset(2);
    EXPECT_EQ(rows.rowCount(), 0);
}

// setStoredDateTime returns true when it has understood and stored the text. On false the cell
// stays NULL, so the caller can still decide what to do with the text.
TEST(DatasetRows, DatesAsTheLocalEngineStoresThem)
{
    struct Case {
        const char* text;
        QDateTime want;  // invalid: left to the caller
    };
    // Accepted are a full date alone or with hours and minutes, seconds being optional, after a
    // space or a T. Refused are impossible dates and hours, fractions of a second, unpadded months
    // and other orders.
    const Case cases[] = {
        {"2024-02-29", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {"2024-02-29 13:45", QDateTime(QDate(2024, 2, 29), QTime(13, 45))},
        {"2024-02-29 13:45:59", QDateTime(QDate(2024, 2, 29), QTime(13, 45, 59))},
        {"2024-02-29T13:45:59", QDateTime(QDate(2024, 2, 29), QTime(13, 45, 59))},
        {"1899-12-30 10:30:00", QDateTime(QDate(1899, 12, 30), QTime(10, 30))},
        {"2023-02-29 00:00:00", {}},
        {"2024-02-29 24:00:00", {}},
        {"2024-02-29 13:45:59.250", {}},
        {"2024-2-29", {}},
        {"29.02.2024", {}},
        {"", {}},
        {"2024-02-29 13:4x:00", {}},
    };
    RowStore rows;
    rows.reset(1);
    for (const Case& c : cases) {
        // Each case gets its own row, so a refused text is checked against a cell that no earlier
        // case has filled.
        const int r = rows.appendRow();
        const bool stored = rows.setStoredDateTime(r, 0, QString::fromLatin1(c.text));
        EXPECT_EQ(stored, c.want.isValid()) << c.text;
        if (stored)
            expectSame(rows.value(r, 0), c.want, c.text);
        else
            EXPECT_TRUE(rows.isNull(r, 0)) << c.text;
    }
}
