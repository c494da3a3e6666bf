#pragma once

// Repeating events: a recurrence rule as the RRULE text of calendar files
// (RFC 5545) and the starts it gives in a time range.
//
//   auto r = vn::sys::RecurrenceRule::parse(QStringLiteral("FREQ=WEEKLY;BYDAY=MO,WE;COUNT=10"));
//   for (const auto& o : vn::sys::occurrences(*r, ilkBaslangic, sureSn, gorunumBas, gorunumBit))
//       ... o.index, o.start ...
//
// The part of RRULE that people's calendars write: every n days; every n
// weeks on some week days (weeks from Monday); every n months on a day of
// the month or on the first..fourth or last week day; every n years on a day
// of a month or such a week day of a month; ended by a count, by a last day,
// or never. A day that a month lacks (the 31st, the fifth Monday, 29 February)
// is skipped, as RFC 5545 skips it. An occurrence's index counts from 0 at
// the first one; only dates on or after the first start's day count.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vn::sys {

struct RecurrenceRule {
    enum class Frequency { Daily, Weekly, Monthly, Yearly };

    Frequency frequency = Frequency::Daily;
    int interval = 1;       // 1..999
    int count = 0;          // occurrences in all (1..99999); 0: no count
    QDate until;            // the last day that may hold one; null: none
    QList<int> weekDays;    // Weekly: 1 (Monday)..7, sorted, empty = the first start's day;
                            // Monthly/Yearly with weekDayOrdinal: exactly one
    int weekDayOrdinal = 0; // Monthly/Yearly: 1..4 or -1 (last) of weekDays[0]; 0: by monthDay
    int monthDay = 0;       // Monthly/Yearly: 1..31; 0: the first start's day
    int month = 0;          // Yearly: 1..12; 0: the first start's month

    // The rule of an RRULE text; nullopt with the reason (Turkish) for a text
    // that is not one, or asks for more than this reader does.
    static std::optional<RecurrenceRule> parse(const QString& rrule, QString* error = nullptr);
    // The RRULE text ("FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE;UNTIL=20250131").
    QString toString() const;
    // A line for people ("Her 2 haftada bir Pazartesi, Çarşamba; 10 kez").
    QString description() const;
    // Values inside their limits.
    bool isValid() const;
    bool ends() const { return count > 0 || until.isValid(); }

    friend bool operator==(const RecurrenceRule&, const RecurrenceRule&) = default;
};

struct Occurrence {
    int index = 0;
    QDateTime start;
};

// The occurrences of a series whose first occurrence starts at `first` and
// lasts `durationSecs`, that touch [from, to): starting before `to` and
// ending after `from` (a zero-length one: starting in the range). In order,
// at most `limit`.
QList<Occurrence> occurrences(const RecurrenceRule& rule, const QDateTime& first, qint64 durationSecs,
                              const QDateTime& from, const QDateTime& to, int limit = 5000);

// The start of the last occurrence; invalid for a series without end (or
// with none at all).
QDateTime lastOccurrence(const RecurrenceRule& rule, const QDateTime& first);

// The start of occurrence `index`; invalid when the series has no such one.
QDateTime occurrenceStart(const RecurrenceRule& rule, const QDateTime& first, int index);

// Turkish day names, Monday = 1.
QString weekDayName(int day);

}  // namespace vn::sys
