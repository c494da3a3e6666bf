/*
 * Turns calendar RRULE text into a rule and lists the dates that rule gives.
 * RecurrenceRule::parse() returns a rule only after isValid() accepts it, and the query functions
 * test it again because the fields are public. The queries run walk(), which asks periodDates()
 * for one day, week, month or year step after another and numbers the dates from the first start
 * on. occurrences() lets startNear() skip ahead, while the other two count from period 0. Dates
 * must come in ascending order, because walk() stops at the first one past the end.
 */
#include "platform/sys/Recurrence.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace vn::sys {

namespace {

const char* const kRruleDays[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

// A period without any date that counts stops the walk after this many
// (e.g. the 31st every 2 months from a month that keeps missing it).
constexpr int kMaxPeriods = 200000;

// Gives 1 for MO to 7 for SU, the numbering of QDate::dayOfWeek(), and 0 for anything else. The
// match is case-sensitive; parse() passes upper-case text.
int rruleDay(const QString& s)
{
    for (int i = 0; i < 7; ++i)
        if (s == QLatin1String(kRruleDays[i]))
            return i + 1;
    return 0;
}

// The n-th (1..5) or last (-1) week day of a month; invalid when the month has none.
QDate nthWeekDay(int year, int month, int weekDay, int ordinal)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return {};
    if (ordinal > 0) {
        // Days from the 1st to the first wanted week day. January 2025 starts on a Wednesday (3),
        // so for Monday (1) this is (1 - 3 + 7) % 7 = 5, the 6th. Ordinal 5 would land on 3
        // February, which the month test below rejects.
        const int offset = (weekDay - first.dayOfWeek() + 7) % 7;
        const QDate d = first.addDays(offset + 7 * (ordinal - 1));
        return d.month() == month ? d : QDate();
    }
    const QDate last(year, month, first.daysInMonth());
    // Steps back 0 to 6 days from the month's end: 31 January 2025 is a Friday (5), so the last
    // Monday is (5 - 1 + 7) % 7 = 4 days earlier, the 27th.
    return last.addDays(-((last.dayOfWeek() - weekDay + 7) % 7));
}

QList<int> effectiveWeekDays(const RecurrenceRule& r, const QDate& first)
{
    return r.weekDays.isEmpty() ? QList<int>{first.dayOfWeek()} : r.weekDays;
}

QDate monthDate(const RecurrenceRule& r, const QDate& first, int year, int month)
{
    if (r.weekDayOrdinal != 0)
        return nthWeekDay(year, month, r.weekDays.value(0, first.dayOfWeek()), r.weekDayOrdinal);
    const int day = r.monthDay > 0 ? r.monthDay : first.day();
    return QDate(year, month, day);  // invalid when the month lacks the day
}

// The dates of period p (sorted); those before the first day are dropped by the walk.
QList<QDate> periodDates(const RecurrenceRule& r, const QDate& first, qint64 p)
{
    switch (r.frequency) {
    case RecurrenceRule::Frequency::Daily:
        return {first.addDays(p * r.interval)};
    case RecurrenceRule::Frequency::Weekly: {
        // Weeks count from the Monday of the first start's week, so with an interval of 2 the
        // chosen days all fall in the same alternate weeks. Period 0 can therefore hold days
        // before the first start.
        const QDate week = first.addDays(1 - first.dayOfWeek()).addDays(7 * p * r.interval);
        QList<QDate> l;
        for (int d : effectiveWeekDays(r, first))
            l << week.addDays(d - 1);
        return l;
    }
    case RecurrenceRule::Frequency::Monthly: {
        // Counting in months since year 0 carries over year ends. From November 2024 with interval
        // 3, period 1 is 2024 * 12 + 10 + 3 = 24301, which splits into year 2025 and remainder 1,
        // February.
        const qint64 m = qint64(first.year()) * 12 + (first.month() - 1) + p * r.interval;
        const QDate d = monthDate(r, first, int(m / 12), int(m % 12) + 1);
        return d.isValid() ? QList<QDate>{d} : QList<QDate>{};
    }
    case RecurrenceRule::Frequency::Yearly: {
        const QDate d = monthDate(r, first, int(first.year() + p * r.interval), r.month > 0 ? r.month : first.month());
        return d.isValid() ? QList<QDate>{d} : QList<QDate>{};
    }
    }
    return {};
}

// Walks the occurrences from period p0, whose first occurrence has index i0,
// until f returns false or the series ends.
void walk(const RecurrenceRule& r, const QDateTime& first, qint64 p0, int i0,
          const std::function<bool(int, const QDate&)>& f)
{
    const QDate day0 = first.date();
    int index = i0;
    int empty = 0;
    for (qint64 p = p0;; ++p) {
        const QList<QDate> dates = periodDates(r, day0, p);
        bool any = false;
        for (const QDate& d : dates) {
            // Dates before the first start use up no index: in a series on MO,WE begun on a
            // Wednesday, that Wednesday is number 0.
            if (!d.isValid() || d < day0)
                continue;
            any = true;
            // The until day itself still counts, whatever the time of the start.
            if (r.until.isValid() && d > r.until)
                return;
            // index is the position in the whole series, so the count holds even when the walk
            // begins at a later period. A count of 10 lets 0 to 9 through.
            if (r.count > 0 && index >= r.count)
                return;
            if (!f(index, d))
                return;
            ++index;
        }
        // Period 0 may hold only days before the start, which is normal for a weekly rule and not
        // counted as empty. A yearly rule for 30 February has no date in any period, and this
        // counter is what ends its walk.
        if (dates.isEmpty() || (!any && p > 0)) {
            if (++empty > kMaxPeriods)
                return;
        } else {
            empty = 0;
        }
        // Dates past the representable range end the walk.
        if (!dates.isEmpty() && !dates.last().isValid())
            return;
        if (p > p0 + 100000000LL)
            return;
    }
}

// A period before which no occurrence can touch `day`, and the index of its first occurrence.
void startNear(const RecurrenceRule& r, const QDate& first, const QDate& day, qint64* p0, int* i0)
{
    *p0 = 0;
    *i0 = 0;
    // Without a valid day after the start the walk begins at period 0. Monthly and yearly rules
    // begin there too: they can skip periods, so the index does not follow from the period number.
    if (!day.isValid() || day <= first)
        return;
    if (r.frequency == RecurrenceRule::Frequency::Daily) {
        // Each daily period holds one date, so its number is also the index. One period is given
        // back as margin: 10 days on at interval 3 gives p = 3 and a walk from period 2, day 6.
        const qint64 p = (first.daysTo(day)) / r.interval;
        *p0 = std::max<qint64>(0, p - 1);
        *i0 = int(std::min<qint64>(*p0, 2000000000));
    } else if (r.frequency == RecurrenceRule::Frequency::Weekly) {
        const QDate week0 = first.addDays(1 - first.dayOfWeek());
        const qint64 p = (week0.daysTo(day) / 7) / r.interval;
        // Period 0 may be only partly used, and the index formula below holds from period 1 on.
        if (p <= 1)
            return;
        // The first week adds only its days from the start on, each later period adds them all.
        // With a start on Wednesday 1 January 2025, days MO,WE and 29 January as the day, p is 4
        // and p0 is 3; inFirst is 1, so i0 = 1 + 2 * 2 = 5, the index of Monday 20 January.
        const QList<int> days = effectiveWeekDays(r, first);
        int inFirst = 0;
        for (int d : days)
            if (week0.addDays(d - 1) >= first)
                ++inFirst;
        *p0 = p - 1;
        *i0 = int(std::min<qint64>(inFirst + (*p0 - 1) * days.size(), 2000000000));
    }
}

// Accepts a plain date or a date with a time, and keeps just the day because that is all the
// rule's until holds.
QDate parseRuleDate(const QString& v, bool* ok)
{
    *ok = false;
    if (v.size() == 8) {
        const QDate d = QDate::fromString(v, QStringLiteral("yyyyMMdd"));
        *ok = d.isValid();
        return d;
    }
    if (v.size() == 15 || (v.size() == 16 && v.endsWith(u'Z'))) {
        QDateTime t = QDateTime::fromString(v.left(15), QStringLiteral("yyyyMMdd'T'HHmmss"));
        if (!t.isValid())
            return {};
        if (v.endsWith(u'Z')) {
            // Relabels the clock time as UTC before converting it. The day can change:
            // 20250131T220000Z is 1 February at UTC+3.
            t.setTimeSpec(Qt::UTC);
            t = t.toLocalTime();
        }
        *ok = true;
        return t.date();
    }
    return {};
}

// Leaves out as it was on failure, so the caller's default is not disturbed.
bool parseInt(const QString& v, int lo, int hi, int* out)
{
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok || n < lo || n > hi)
        return false;
    *out = n;
    return true;
}

QString ordinalName(int n)
{
    switch (n) {
    case 1: return QStringLiteral("birinci");
    case 2: return QStringLiteral("ikinci");
    case 3: return QStringLiteral("üçüncü");
    case 4: return QStringLiteral("dördüncü");
    case 5: return QStringLiteral("beşinci");
    case -1: return QStringLiteral("son");
    default: return QString();
    }
}

}  // namespace

QString weekDayName(int day)
{
    static const char* const names[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
    return day >= 1 && day <= 7 ? QString::fromUtf8(names[day - 1]) : QString();
}

// Works in three steps: collect the key=value parts in whatever order they come, turn BYDAY and
// BYSETPOS into week days and a single ordinal, then check that the combination suits the
// frequency. The first problem ends it, and error is written only then.
std::optional<RecurrenceRule> RecurrenceRule::parse(const QString& rrule, QString* error)
{
    auto fail = [error](const QString& why) -> std::optional<RecurrenceRule> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // QString::toUpper() ignores the locale, so "interval" becomes INTERVAL on a Turkish system as
    // well.
    QString text = rrule.trimmed().toUpper();
    if (text.startsWith(QLatin1String("RRULE:")))
        text = text.mid(6);
    if (text.isEmpty())
        return fail(QStringLiteral("Tekrar kuralı boş."));
    if (text.size() > 1000)
        return fail(QStringLiteral("Tekrar kuralı çok uzun."));

    RecurrenceRule r;
    QStringList seen;
    QString freq, byDay, bySetPos;
    for (const QString& part : text.split(u';', Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(u'=');
        // Catches a part without '=' and one with nothing before it.
        if (eq <= 0)
            return fail(QStringLiteral("Tekrar kuralı okunamadı: %1").arg(part));
        const QString key = part.left(eq);
        const QString value = part.mid(eq + 1);
        if (seen.contains(key))
            return fail(QStringLiteral("Tekrar kuralında %1 iki kez var.").arg(key));
        seen << key;
        if (key == QLatin1String("FREQ")) {
            freq = value;
        } else if (key == QLatin1String("INTERVAL")) {
            if (!parseInt(value, 1, 999, &r.interval))
                return fail(QStringLiteral("Tekrar aralığı geçersiz: %1").arg(value));
        } else if (key == QLatin1String("COUNT")) {
            if (!parseInt(value, 1, 99999, &r.count))
                return fail(QStringLiteral("Tekrar sayısı geçersiz: %1").arg(value));
        } else if (key == QLatin1String("UNTIL")) {
            bool ok = false;
            r.until = parseRuleDate(value, &ok);
            if (!ok)
                return fail(QStringLiteral("Tekrarın bitiş tarihi okunamadı: %1").arg(value));
        } else if (key == QLatin1String("BYDAY")) {
            byDay = value;
        } else if (key == QLatin1String("BYMONTHDAY")) {
            if (!parseInt(value, 1, 31, &r.monthDay))
                return fail(QStringLiteral("Desteklenmeyen tekrar kuralı: BYMONTHDAY=%1").arg(value));
        } else if (key == QLatin1String("BYMONTH")) {
            if (!parseInt(value, 1, 12, &r.month))
                return fail(QStringLiteral("Desteklenmeyen tekrar kuralı: BYMONTH=%1").arg(value));
        } else if (key == QLatin1String("BYSETPOS")) {
            bySetPos = value;
        } else if (key == QLatin1String("WKST")) {
            if (rruleDay(value) == 0)
                return fail(QStringLiteral("Tekrar kuralı okunamadı: %1").arg(part));
        } else {
            return fail(QStringLiteral("Desteklenmeyen tekrar kuralı: %1").arg(key));
        }
    }

    if (freq == QLatin1String("DAILY"))
        r.frequency = Frequency::Daily;
    else if (freq == QLatin1String("WEEKLY"))
        r.frequency = Frequency::Weekly;
    else if (freq == QLatin1String("MONTHLY"))
        r.frequency = Frequency::Monthly;
    else if (freq == QLatin1String("YEARLY"))
        r.frequency = Frequency::Yearly;
    else if (freq.isEmpty())
        return fail(QStringLiteral("Tekrar kuralında sıklık (FREQ) yok."));
    else
        return fail(QStringLiteral("Desteklenmeyen tekrar sıklığı: %1").arg(freq));

    int ordinal = 0;
    if (!byDay.isEmpty()) {
        for (const QString& item : byDay.split(u',')) {
            int i = 0;
            // Splits an item into number and day: "-1FR" stops at i = 2, leaving "-1" and "FR",
            // while a plain "MO" stops at 0 and has no ordinal.
            while (i < item.size() && (item[i].isDigit() || item[i] == u'+' || item[i] == u'-'))
                ++i;
            const int day = rruleDay(item.mid(i));
            if (day == 0)
                return fail(QStringLiteral("Tekrar günü okunamadı: %1").arg(item));
            if (i > 0) {
                int n = 0;
                if (!parseInt(item.left(i), -1, 5, &n) || n == 0)
                    return fail(QStringLiteral("Desteklenmeyen tekrar kuralı: BYDAY=%1").arg(byDay));
                // The rule holds one ordinal, so a second numbered day, as in "1MO,3MO", is
                // refused.
                if (ordinal != 0)
                    return fail(QStringLiteral("Desteklenmeyen tekrar kuralı: BYDAY=%1").arg(byDay));
                ordinal = n;
            }
            // A day listed twice would give the same date twice and shift the indexes after it.
            if (!r.weekDays.contains(day))
                r.weekDays << day;
        }
        // periodDates() gives the days in list order, and walk() needs them ascending.
        std::sort(r.weekDays.begin(), r.weekDays.end());
    }
    if (!bySetPos.isEmpty()) {
        int n = 0;
        // In a monthly rule BYDAY=FR;BYSETPOS=-1 means the same as BYDAY=-1FR, and both end as
        // ordinal -1. With several days the position would count through the mixed set, which the
        // rule cannot hold.
        if (ordinal != 0 || r.weekDays.size() != 1 || !parseInt(bySetPos, -1, 5, &n) || n == 0)
            return fail(QStringLiteral("Desteklenmeyen tekrar kuralı: BYSETPOS=%1").arg(bySetPos));
        ordinal = n;
    }

    switch (r.frequency) {
    case Frequency::Daily:
        if (r.monthDay || r.month || ordinal)
            return fail(QStringLiteral("Desteklenmeyen günlük tekrar kuralı."));
        // "Every week day" as some calendars write it: a weekly rule.
        if (!r.weekDays.isEmpty()) {
            // Every second day filtered by week day is not a fixed set of days in each week, so
            // only interval 1 can become a weekly rule.
            if (r.interval != 1)
                return fail(QStringLiteral("Desteklenmeyen günlük tekrar kuralı."));
            r.frequency = Frequency::Weekly;
        }
        break;
    case Frequency::Weekly:
        if (r.monthDay || r.month || ordinal)
            return fail(QStringLiteral("Desteklenmeyen haftalık tekrar kuralı."));
        break;
    case Frequency::Monthly:
    case Frequency::Yearly:
        if (r.frequency == Frequency::Monthly && r.month)
            return fail(QStringLiteral("Desteklenmeyen aylık tekrar kuralı."));
        // A week day without an ordinal would mean each such day of the month, but monthDate()
        // gives one date per month.
        if (!r.weekDays.isEmpty() && ordinal == 0)
            return fail(QStringLiteral("Desteklenmeyen tekrar kuralı: BYDAY=%1").arg(byDay));
        if (ordinal != 0 && r.monthDay)
            return fail(QStringLiteral("Desteklenmeyen tekrar kuralı: BYDAY ile BYMONTHDAY birlikte."));
        r.weekDayOrdinal = ordinal;
        break;
    }
    // Catches mixes that pass the switch: "1MO,TU" has an ordinal but two week days.
    if (!r.isValid())
        return fail(QStringLiteral("Tekrar kuralı geçersiz."));
    return r;
}

// Also requires fields foreign to the frequency to be unset. startNear() divides by interval and
// toString() indexes a table by week day without a check of its own, so test a rule built by hand
// before using it.
bool RecurrenceRule::isValid() const
{
    if (interval < 1 || interval > 999 || count < 0 || count > 99999)
        return false;
    for (int d : weekDays)
        if (d < 1 || d > 7)
            return false;
    if (monthDay < 0 || monthDay > 31 || month < 0 || month > 12)
        return false;
    switch (frequency) {
    case Frequency::Daily:
        return weekDays.isEmpty() && weekDayOrdinal == 0 && monthDay == 0 && month == 0;
    case Frequency::Weekly:
        return weekDayOrdinal == 0 && monthDay == 0 && month == 0;
    case Frequency::Monthly:
    case Frequency::Yearly:
        if (frequency == Frequency::Monthly && month != 0)
            return false;
        if (weekDayOrdinal == 0)
            return weekDays.isEmpty();
        return weekDays.size() == 1 && monthDay == 0 && weekDayOrdinal >= -1 && weekDayOrdinal <= 5;
    }
    return false;
}

QString RecurrenceRule::toString() const
{
    // Indexed by the Frequency value, so the order must match the enum.
    static const char* const freqs[] = {"DAILY", "WEEKLY", "MONTHLY", "YEARLY"};
    QStringList parts{QStringLiteral("FREQ=") + QLatin1String(freqs[int(frequency)])};
    if (interval > 1)
        parts << QStringLiteral("INTERVAL=%1").arg(interval);
    if (!weekDays.isEmpty()) {
        QStringList days;
        // The ordinal goes before the day, so a rule read from BYSETPOS is written back in the
        // "-1FR" form.
        for (int d : weekDays)
            days << (weekDayOrdinal != 0 ? QString::number(weekDayOrdinal) : QString()) + QLatin1String(kRruleDays[d - 1]);
        parts << QStringLiteral("BYDAY=") + days.join(u',');
    }
    if (monthDay > 0)
        parts << QStringLiteral("BYMONTHDAY=%1").arg(monthDay);
    if (month > 0)
        parts << QStringLiteral("BYMONTH=%1").arg(month);
    if (count > 0)
        parts << QStringLiteral("COUNT=%1").arg(count);
    // Written as the end of the day without a Z, so parse() reads back the same day with no time
    // zone shift.
    if (until.isValid())
        parts << QStringLiteral("UNTIL=") + until.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("T235959");
    return parts.join(u';');
}

QString RecurrenceRule::description() const
{
    // Keeps the month names Turkish whatever the system locale is.
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    QString s;
    auto weekDayPart = [&] {
        // Ordinal -1 with week day 5 gives "son Cuma günü", so a monthly rule reads "Her ayın son
        // Cuma günü".
        return ordinalName(weekDayOrdinal) + u' ' + weekDayName(weekDays.value(0)) + QStringLiteral(" günü");
    };
    switch (frequency) {
    case Frequency::Daily:
        s = interval == 1 ? QStringLiteral("Her gün") : QStringLiteral("Her %1 günde bir").arg(interval);
        break;
    case Frequency::Weekly: {
        s = interval == 1 ? QStringLiteral("Her hafta") : QStringLiteral("Her %1 haftada bir").arg(interval);
        QStringList days;
        for (int d : weekDays)
            days << weekDayName(d);
        if (!days.isEmpty())
            s += u' ' + days.join(QStringLiteral(", "));
        break;
    }
    case Frequency::Monthly:
        s = interval == 1 ? QStringLiteral("Her ayın ") : QStringLiteral("%1 ayda bir, ayın ").arg(interval);
        if (weekDayOrdinal != 0)
            s += weekDayPart();
        else if (monthDay > 0)
            s += QStringLiteral("%1. günü").arg(monthDay);
        else
            s += QStringLiteral("ilk tarihteki günü");
        break;
    case Frequency::Yearly: {
        s = interval == 1 ? QStringLiteral("Her yıl ") : QStringLiteral("%1 yılda bir, ").arg(interval);
        const QString ay = month > 0 ? tr.standaloneMonthName(month) : QStringLiteral("ilk tarihteki ay");
        if (weekDayOrdinal != 0)
            s += ay + QStringLiteral(" ayının ") + weekDayPart();
        else
            s += (monthDay > 0 ? QString::number(monthDay) : QStringLiteral("ilk tarihteki gün")) + u' ' + ay;
        break;
    }
    }
    if (count > 0)
        s += QStringLiteral("; %1 kez").arg(count);
    if (until.isValid())
        s += QStringLiteral("; %1 tarihine kadar").arg(until.toString(QStringLiteral("dd.MM.yyyy")));
    return s;
}

QList<Occurrence> occurrences(const RecurrenceRule& rule, const QDateTime& first, qint64 durationSecs,
                              const QDateTime& from, const QDateTime& to, int limit)
{
    QList<Occurrence> out;
    // limit is tested only after an append, so zero or less must be turned away here.
    if (!first.isValid() || !rule.isValid() || !to.isValid() || limit <= 0)
        return out;
    const qint64 dur = std::max<qint64>(0, durationSecs);
    qint64 p0 = 0;
    int i0 = 0;
    // An occurrence that ends after `from` starts after from - duration.
    const QDate near = from.isValid() ? from.addSecs(-dur).date().addDays(-1) : QDate();
    // Spares a long daily or weekly series the walk from its beginning; i0 keeps the indexes the
    // same as in a full walk.
    startNear(rule, first.date(), near, &p0, &i0);
    walk(rule, first, p0, i0, [&](int index, const QDate& d) {
        const QDateTime s(d, first.time());
        // Starts ascend, so the first one at or after the range's end finishes the walk.
        if (s >= to)
            return false;
        const QDateTime e = s.addSecs(dur);
        // With from at 10:00, an occurrence from 09:00 to 10:00 is left out, while a zero-length
        // one at 10:00 is kept.
        if (!from.isValid() || e > from || (dur == 0 && s >= from))
            out.append({index, s});
        return out.size() < limit;
    });
    return out;
}

QDateTime lastOccurrence(const RecurrenceRule& rule, const QDateTime& first)
{
    // The callback below never stops the walk, so the rule itself must have an end. Each call runs
    // through the whole series.
    if (!first.isValid() || !rule.isValid() || !rule.ends())
        return {};
    QDate last;
    walk(rule, first, 0, 0, [&](int, const QDate& d) {
        last = d;
        return true;
    });
    return last.isValid() ? QDateTime(last, first.time()) : QDateTime();
}

QDateTime occurrenceStart(const RecurrenceRule& rule, const QDateTime& first, int index)
{
    if (!first.isValid() || !rule.isValid() || index < 0)
        return {};
    QDate found;
    // Counts from period 0, since skipped months keep an index from being turned into a date
    // directly. found stays null when the series ends first.
    walk(rule, first, 0, 0, [&](int i, const QDate& d) {
        if (i == index)
            found = d;
        return i < index;
    });
    return found.isValid() ? QDateTime(found, first.time()) : QDateTime();
}

}  // namespace vn::sys
