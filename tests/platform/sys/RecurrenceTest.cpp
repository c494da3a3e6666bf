/*
 * Checks the calendar rules of the iCalendar RRULE form: reading and writing them, refusing what
 * cannot be held, and listing the occurrences they give. The rule() helper turns text into a
 * RecurrenceRule, which occurrences(), occurrenceStart() and lastOccurrence() then apply to a
 * first start. These three must agree with one another, since an occurrence is known by its index
 * counted from that first start. Ranges far from the start are compared with a filtered list of
 * the whole run.
 */
#include "platform/sys/Recurrence.h"

#include <gtest/gtest.h>

using vn::sys::RecurrenceRule;
using Freq = RecurrenceRule::Frequency;

namespace {

// The default of 10:00 is an arbitrary time of day that each occurrence is expected to keep.
QDateTime tekrarAn(int y, int m, int d, int h = 10, int mi = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi));
}

QList<QDate> days(const QList<vn::sys::Occurrence>& l)
{
    QList<QDate> out;
    for (const auto& o : l)
        out << o.start.date();
    return out;
}

RecurrenceRule rule(const char* text)
{
    QString err;
    // The error text is shown only if parsing fails. The test then goes on with a default rule, as
    // a function that returns a value cannot use ASSERT.
    const auto r = RecurrenceRule::parse(QString::fromLatin1(text), &err);
    EXPECT_TRUE(r.has_value()) << text << ": " << err.toStdString();
    return r.value_or(RecurrenceRule{});
}

}  // namespace

TEST(RecurrenceTest, ParsesTheRulesCalendarsWriteAndWritesThemBack)
{
    // Zero or an empty value stands for a part the text does not give, except the interval, which
    // is then 1. Weekdays are numbered from Monday as 1 and come back sorted, so WE,MO becomes {1,
    // 3}.
    struct Case {
        const char* text;
        Freq freq;
        int interval, count;
        QList<int> weekDays;
        int ordinal, monthDay, month;
        QDate until;
    };
    // Different spellings must end in the same fields: BYDAY=FR with BYSETPOS=-1 gives day 5 with
    // ordinal -1, just as -1FR would. The time in UNTIL is dropped and only its date kept. Lower
    // case is accepted.
    const Case cases[] = {
        {"FREQ=DAILY", Freq::Daily, 1, 0, {}, 0, 0, 0, {}},
        {"RRULE:FREQ=DAILY;INTERVAL=3;UNTIL=20250131", Freq::Daily, 3, 0, {}, 0, 0, 0, QDate(2025, 1, 31)},
        {"FREQ=WEEKLY;BYDAY=WE,MO;COUNT=4", Freq::Weekly, 1, 4, {1, 3}, 0, 0, 0, {}},
        {"FREQ=WEEKLY;INTERVAL=2;WKST=MO;BYDAY=FR;UNTIL=20250131T235959", Freq::Weekly, 2, 0, {5}, 0, 0, 0,
         QDate(2025, 1, 31)},
        // Some calendars write "every week day" as a daily rule.
        {"FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR", Freq::Weekly, 1, 0, {1, 2, 3, 4, 5}, 0, 0, 0, {}},
        {"FREQ=MONTHLY;BYMONTHDAY=31", Freq::Monthly, 1, 0, {}, 0, 31, 0, {}},
        {"FREQ=MONTHLY;BYDAY=2TU", Freq::Monthly, 1, 0, {2}, 2, 0, 0, {}},
        {"FREQ=MONTHLY;BYDAY=FR;BYSETPOS=-1", Freq::Monthly, 1, 0, {5}, -1, 0, 0, {}},
        {"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29;COUNT=3", Freq::Yearly, 1, 3, {}, 0, 29, 2, {}},
        {"freq=yearly;bymonth=11;byday=-1th", Freq::Yearly, 1, 0, {4}, -1, 0, 11, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RecurrenceRule r = rule(c.text);
        EXPECT_EQ(r.frequency, c.freq);
        EXPECT_EQ(r.interval, c.interval);
        EXPECT_EQ(r.count, c.count);
        EXPECT_EQ(r.weekDays, c.weekDays);
        EXPECT_EQ(r.weekDayOrdinal, c.ordinal);
        EXPECT_EQ(r.monthDay, c.monthDay);
        EXPECT_EQ(r.month, c.month);
        EXPECT_EQ(r.until, c.until);
        // The rules are compared, not the texts, because the written form may differ from the one
        // read: a daily rule with five weekdays is held as a weekly one.
        EXPECT_EQ(RecurrenceRule::parse(r.toString()), r) << r.toString().toStdString();
        EXPECT_FALSE(r.description().isEmpty());
    }
}

TEST(RecurrenceTest, RefusesWhatItCannotRepeatFaithfully)
{
    // Parts that are unknown, doubled or in conflict must refuse the whole rule, since skipping
    // them would give wrong dates. The last text shows the limit of turning daily into weekly:
    // every second day that is also a Monday comes once in 14 days, which a weekly rule with
    // interval 1 does not say.
    for (const char* text : {"", "FREQ=HOURLY", "INTERVAL=2", "FREQ=DAILY;INTERVAL=0", "FREQ=DAILY;COUNT=-1",
                             "FREQ=WEEKLY;BYDAY=XX", "FREQ=DAILY;FREQ=WEEKLY", "FREQ=MONTHLY;BYDAY=MO,TU",
                             "FREQ=WEEKLY;BYDAY=2MO", "FREQ=DAILY;BYHOUR=9", "FREQ=DAILY;UNTIL=2025", "FREQ=DAILY;X",
                             "FREQ=MONTHLY;BYDAY=2TU;BYMONTHDAY=3", "FREQ=MONTHLY;BYMONTH=3", "FREQ=DAILY;INTERVAL=2;BYDAY=MO"}) {
        QString err;
        EXPECT_FALSE(RecurrenceRule::parse(QString::fromLatin1(text), &err).has_value()) << text;
        EXPECT_FALSE(err.isEmpty()) << text;
    }
}

TEST(RecurrenceTest, OccurrencesSkipDaysAMonthLacksAndHonourTheEnd)
{
    struct Case {
        const char* rule;
        QDateTime first;
        QList<QDate> expected;  // from the first start, all of them (the rules end)
    };
    // COUNT counts only days that exist: the 31st with COUNT=3 gives January, March and May. In
    // the same way, every second month from January 2025 with a fifth Monday leaves only 31 March
    // and 29 September, and 29 February waits from 2024 to 2028.
    const Case cases[] = {
        {"FREQ=WEEKLY;BYDAY=MO,WE;COUNT=4", tekrarAn(2025, 1, 1),
         {QDate(2025, 1, 1), QDate(2025, 1, 6), QDate(2025, 1, 8), QDate(2025, 1, 13)}},
        // Days before the first start's day do not count, even in its week.
        {"FREQ=WEEKLY;BYDAY=MO,FR;COUNT=3", tekrarAn(2025, 1, 3), {QDate(2025, 1, 3), QDate(2025, 1, 6), QDate(2025, 1, 10)}},
        {"FREQ=WEEKLY;INTERVAL=2;BYDAY=TU;UNTIL=20250131", tekrarAn(2025, 1, 7),
         {QDate(2025, 1, 7), QDate(2025, 1, 21)}},
        {"FREQ=MONTHLY;BYMONTHDAY=31;COUNT=3", tekrarAn(2025, 1, 31), {QDate(2025, 1, 31), QDate(2025, 3, 31), QDate(2025, 5, 31)}},
        {"FREQ=MONTHLY;BYDAY=-1FR;COUNT=3", tekrarAn(2025, 1, 1), {QDate(2025, 1, 31), QDate(2025, 2, 28), QDate(2025, 3, 28)}},
        {"FREQ=MONTHLY;INTERVAL=2;BYDAY=5MO;UNTIL=20251231", tekrarAn(2025, 1, 1),
         {QDate(2025, 3, 31), QDate(2025, 9, 29)}},
        {"FREQ=YEARLY;COUNT=2", tekrarAn(2024, 2, 29), {QDate(2024, 2, 29), QDate(2028, 2, 29)}},
        {"FREQ=YEARLY;BYMONTH=11;BYDAY=-1TH;COUNT=2", tekrarAn(2024, 1, 10), {QDate(2024, 11, 28), QDate(2025, 11, 27)}},
        {"FREQ=DAILY;INTERVAL=3;UNTIL=20250110", tekrarAn(2025, 1, 1), {QDate(2025, 1, 1), QDate(2025, 1, 4), QDate(2025, 1, 7), QDate(2025, 1, 10)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const RecurrenceRule r = rule(c.rule);
        // The range opens at the first start and closes in 2100, long after each of these rules
        // has ended, so the list is complete.
        const auto all = vn::sys::occurrences(r, c.first, 3600, c.first, tekrarAn(2100, 1, 1));
        EXPECT_EQ(days(all), c.expected);
        for (int i = 0; i < all.size(); ++i) {
            EXPECT_EQ(all[i].index, i);
            EXPECT_EQ(all[i].start.time(), c.first.time());
            // Asking for one occurrence by its index must give the same start as the list does.
            EXPECT_EQ(vn::sys::occurrenceStart(r, c.first, i), all[i].start);
        }
        EXPECT_EQ(vn::sys::lastOccurrence(r, c.first), all.isEmpty() ? QDateTime() : all.last().start);
        // Indexes start at 0, so the size of the list is the first index past the end, and it
        // gives an invalid time.
        EXPECT_FALSE(vn::sys::occurrenceStart(r, c.first, int(all.size())).isValid());
    }
    // A rule without COUNT or UNTIL never ends, so it has no last occurrence.
    EXPECT_FALSE(vn::sys::lastOccurrence(rule("FREQ=DAILY"), tekrarAn(2025, 1, 1)).isValid());
}

// A range far from the first start is reached by a jump: it must give what a
// walk from the start gives, with the same indexes.
TEST(RecurrenceTest, ARangeFarAwayGivesWhatTheWholeWalkGives)
{
    const char* rules[] = {"FREQ=DAILY", "FREQ=DAILY;INTERVAL=3", "FREQ=WEEKLY;BYDAY=MO,WE,SU",
                           "FREQ=WEEKLY;INTERVAL=3;BYDAY=TU,SA", "FREQ=MONTHLY;BYMONTHDAY=30",
                           "FREQ=YEARLY;INTERVAL=2", "FREQ=WEEKLY;BYDAY=TH;COUNT=400"};
    // A Sunday, the last day of a week that starts on Monday, late in the evening and close to the
    // end of the year. Counting weeks, months or years from the wrong edge would show here.
    const QDateTime first = tekrarAn(2019, 12, 29, 23, 0);
    for (const char* text : rules) {
        SCOPED_TRACE(text);
        const RecurrenceRule r = rule(text);
        // A duration of zero, one that ends exactly at midnight (23:00 plus one hour), and one
        // that reaches over several days.
        for (qint64 dur : {qint64(0), qint64(3600), qint64(3 * 86400)}) {
            // The reference list runs from the first start to 2026, past the end of each range
            // tried below.
            const auto whole = vn::sys::occurrences(r, first, dur, first, tekrarAn(2026, 1, 1), 100000);
            for (const QDateTime& from : {tekrarAn(2020, 1, 1, 0), tekrarAn(2023, 6, 14, 12), tekrarAn(2025, 3, 3, 0)}) {
                const QDateTime to = from.addDays(9);
                QList<vn::sys::Occurrence> expected;
                // An occurrence is in the range if it starts before the end and ends after the
                // beginning. One from 23:00 to 00:00 is thus out of a range that begins at that
                // midnight. With no duration the end equals the start, so a start exactly at the
                // beginning has to be let in separately.
                for (const auto& o : whole)
                    if (o.start < to && (o.start.addSecs(dur) > from || (dur == 0 && o.start >= from)))
                        expected << o;
                const auto got = vn::sys::occurrences(r, first, dur, from, to);
                // ASSERT, because the loop below uses the same index in both lists.
                ASSERT_EQ(got.size(), expected.size()) << from.toString().toStdString() << " dur " << dur;
                for (int i = 0; i < got.size(); ++i) {
                    EXPECT_EQ(got[i].index, expected[i].index);
                    EXPECT_EQ(got[i].start, expected[i].start);
                }
            }
        }
    }
}

TEST(RecurrenceTest, ALongOccurrenceStartedBeforeTheRangeIsInIt)
{
    // Three-day occurrences every Saturday: the week from Monday sees the one of the Saturday before.
    const auto got = vn::sys::occurrences(rule("FREQ=WEEKLY;BYDAY=SA"), tekrarAn(2025, 1, 4, 9), 3 * 86400,
                                          tekrarAn(2025, 1, 13, 0), tekrarAn(2025, 1, 20, 0));
    // The occurrence of 11 January at 9:00 lasts until 14 January at 9:00 and so reaches into the
    // range from the 13th. The one of 4 January ended on the 7th and stays out, though it still
    // takes index 0.
    EXPECT_EQ(days(got), (QList<QDate>{QDate(2025, 1, 11), QDate(2025, 1, 18)}));
    // value(0) gives a default occurrence if the list is empty, where [0] would go out of bounds.
    EXPECT_EQ(got.value(0).index, 1);
}
