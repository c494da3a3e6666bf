/*
 * Works out which events a repeating event gives in a range of time and which rows a change to it
 * leaves behind. For reading, events() gathers the rows and the exceptions of their series,
 * expand() turns them into dated events, and eventDays() reduces those to days. For writing,
 * post() and remove() choose the rows by the event's type, and a row is inserted or updated
 * together with its actualRange(). A single repetition is changed or removed through an exception
 * row with the series id and the repetition's index, by which expand() skips it.
 */
#include "platform/ui/SchedulerTypes.h"

#include "platform/sys/Recurrence.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace vn::ui {

// An invalid or reversed range gives an empty set. The range asked of events() runs to the
// midnight after `to`, because `to` is included here while events() leaves its end out.
QSet<QDate> SchedulerStorage::eventDays(const QDate& from, const QDate& to, bool allDayOnly)
{
    QSet<QDate> days;
    if (!from.isValid() || !to.isValid() || to < from)
        return days;
    const QDateTime a(from, QTime(0, 0));
    const QDateTime b(to.addDays(1), QTime(0, 0));
    for (const SchedulerEvent& e : events(a, b)) {
        if (allDayOnly && e.isTimed())
            continue;
        // Every day the event touches; an event ending at midnight does not touch the next day.
        QDate d = std::max(e.start.date(), from);
        // An event ending on 3 May at 00:00 has its last moment on 2 May at 23:59:59.999. One
        // without length counts for its start day. The days are then cut to the range asked for,
        // so a long event adds no day outside it.
        const QDateTime last = e.finish > e.start ? e.finish.addMSecs(-1) : e.start;
        const QDate end = std::min(last.date(), to);
        for (; d <= end; d = d.addDays(1))
            days.insert(d);
    }
    return days;
}

namespace {

// An event of no length is treated as a point, which belongs to the range that starts at that very
// moment. The ordinary test would drop it there, since its finish is not after `from`.
bool touchesRange(const SchedulerEvent& e, const QDateTime& from, const QDateTime& to)
{
    if (e.finish <= e.start)
        return e.start >= from && e.start < to;
    return e.start < to && e.finish > from;
}

}  // namespace

// A finite date, so the range of an endless series can be stored and compared like any other.
const QDateTime SchedulerRowStorage::kFarFuture(QDate(9000, 1, 1), QTime(0, 0));

// A weekly rule of three repetitions, first on 6 May 2024 from 10:00 to 11:00, covers 6 May 10:00
// to 20 May 11:00. A finish before the start is raised to the start, so the range is not reversed.
// A rule that cannot be parsed gets the range of a single event, which matches how expand() shows
// it.
QPair<QDateTime, QDateTime> SchedulerRowStorage::actualRange(const SchedulerEvent& e)
{
    const QDateTime finish = std::max(e.finish, e.start);
    if (e.type != SchedulerEventType::Pattern)
        return {e.start, finish};
    const auto rule = vn::sys::RecurrenceRule::parse(e.recurrence);
    if (!rule)
        return {e.start, finish};
    const QDateTime last = vn::sys::lastOccurrence(*rule, e.start);
    // Without a last occurrence there are two cases: a rule with no end reaches kFarFuture, and
    // one that does end falls back to the event's own finish.
    if (!last.isValid())
        return {e.start, rule->ends() ? finish : kFarFuture};
    return {e.start, last.addSecs(e.start.secsTo(finish))};
}

QList<SchedulerEvent> SchedulerRowStorage::expand(const QList<SchedulerEvent>& rows, const QDateTime& from,
                                                  const QDateTime& to)
{
    QHash<qint64, QSet<int>> taken;  // series -> repetitions deleted or changed
    // The exceptions are collected in a pass of their own because they may stand after their
    // pattern in rows, as they do when events() appends them.
    for (const SchedulerEvent& r : rows)
        if ((r.type == SchedulerEventType::DeletedOccurrence || r.type == SchedulerEventType::ChangedOccurrence) &&
            r.parentId != 0)
            taken[r.parentId].insert(r.recurrenceIndex);
    QList<SchedulerEvent> out;
    QSet<qint64> seen;
    for (const SchedulerEvent& r : rows) {
        // An exception can come both from rowsTouching() and from rowsOfParents(); the first copy
        // is used, so it is not shown twice.
        if (seen.contains(r.id))
            continue;
        seen.insert(r.id);
        switch (r.type) {
        case SchedulerEventType::Normal:
        case SchedulerEventType::ChangedOccurrence:
        case SchedulerEventType::Occurrence:
            if (touchesRange(r, from, to))
                out << r;
            break;
        case SchedulerEventType::Pattern: {
            const auto rule = vn::sys::RecurrenceRule::parse(r.recurrence);
            if (!rule) {
                // A rule that cannot be read shows as the single event it starts with.
                SchedulerEvent single = r;
                single.type = SchedulerEventType::Normal;
                single.recurrence.clear();
                if (touchesRange(single, from, to))
                    out << single;
                break;
            }
            const qint64 dur = r.start.secsTo(std::max(r.finish, r.start));
            const QSet<int> skip = taken.value(r.id);
            for (const vn::sys::Occurrence& o : vn::sys::occurrences(*rule, r.start, dur, from, to)) {
                if (skip.contains(o.index))
                    continue;
                // The copy keeps the pattern's id and texts, so repetitions of one series share an
                // id and differ by recurrenceIndex. insertException() relies on parentId and
                // recurrenceIndex being set here.
                SchedulerEvent x = r;
                x.type = SchedulerEventType::Occurrence;
                x.parentId = r.id;
                x.recurrenceIndex = o.index;
                x.start = o.start;
                x.finish = o.start.addSecs(dur);
                out << x;
            }
            break;
        }
        case SchedulerEventType::DeletedOccurrence:
            break;
        }
    }
    // Events with the same start are ordered by id, which gives the same order whatever order the
    // rows were read in.
    std::stable_sort(out.begin(), out.end(), [](const SchedulerEvent& a, const SchedulerEvent& b) {
        return a.start < b.start || (a.start == b.start && a.id < b.id);
    });
    return out;
}

QList<SchedulerEvent> SchedulerRowStorage::events(const QDateTime& from, const QDateTime& to)
{
    m_error.clear();
    QList<SchedulerEvent> rows = rowsTouching(from, to);
    QList<qint64> series;
    for (const SchedulerEvent& r : std::as_const(rows))
        if (r.type == SchedulerEventType::Pattern)
            series << r.id;
    // Exceptions are fetched even when they lie outside the range. If a repetition of 7 May was
    // moved to June, a view of 7 May must still know of it, or the pattern would show it on its
    // old day. expand() then leaves the moved one out of this view by its own times.
    if (!series.isEmpty())
        rows += rowsOfParents(series);
    return expand(rows, from, to);
}

std::optional<SchedulerEvent> SchedulerRowStorage::event(qint64 id)
{
    m_error.clear();
    return id > 0 ? row(id) : std::nullopt;
}

// The occurrence carries its pattern's id, so the id is cleared to get a new row; parentId and
// recurrenceIndex stay and tie that row to the series. `stored` is written only on success, so in
// post() the caller's event is unchanged when the insert fails.
bool SchedulerRowStorage::insertException(const SchedulerEvent& occurrence, SchedulerEventType type, SchedulerEvent* stored)
{
    SchedulerEvent x = occurrence;
    x.type = type;
    x.id = 0;
    x.recurrence.clear();
    if (!insertRow(x, actualRange(x)))
        return false;
    if (stored)
        *stored = x;
    return true;
}

bool SchedulerRowStorage::post(SchedulerEvent& e)
{
    m_error.clear();
    switch (e.type) {
    case SchedulerEventType::Occurrence:
        // A repetition changed: a row of its own, and the series leaves that repetition out.
        return insertException(e, SchedulerEventType::ChangedOccurrence, &e);
    case SchedulerEventType::ChangedOccurrence:
        return e.id > 0 && updateRow(e, actualRange(e));
    case SchedulerEventType::DeletedOccurrence:
        setError(QStringLiteral("Silinmiş bir tekrar kaydedilemez."));
        return false;
    case SchedulerEventType::Normal:
    case SchedulerEventType::Pattern:
        break;
    }
    if (e.type == SchedulerEventType::Pattern) {
        QString why;
        const auto rule = vn::sys::RecurrenceRule::parse(e.recurrence, &why);
        if (!rule) {
            setError(QStringLiteral("Tekrar kuralı geçersiz: ") + why);
            return false;
        }
        // The series starts with its first repetition; the event keeps its length.
        const QDateTime first = vn::sys::occurrenceStart(*rule, e.start, 0);
        if (!first.isValid()) {
            setError(QStringLiteral("Bu tekrar kuralına uyan bir tarih yok."));
            return false;
        }
        // The length is taken before the start is replaced; afterwards it would include the shift
        // to the first repetition.
        const qint64 dur = e.start.secsTo(e.finish);
        e.start = first;
        e.finish = first.addSecs(dur);
        // Stored in the form toString() gives, so the comparison with the old rule below is
        // between texts written the same way.
        e.recurrence = rule->toString();
    } else {
        e.recurrence.clear();
    }
    e.parentId = 0;
    e.recurrenceIndex = -1;
    if (e.id == 0)
        return insertRow(e, actualRange(e));
    const auto old = row(e.id);
    if (!old) {
        setError(QStringLiteral("Olay bulunamadı; başka biri silmiş olabilir."));
        return false;
    }
    // Another rule or start renumbers the repetitions: the deleted and changed ones go.
    const bool renumbered = old->type == SchedulerEventType::Pattern &&
                            (e.type != SchedulerEventType::Pattern || old->recurrence != e.recurrence || old->start != e.start);
    // The update and the removal of the old exceptions belong together. Old indexes left under a
    // new rule would hide or replace the wrong repetitions. The exceptions stay when only texts,
    // label or length change.
    return together([&] {
        if (!updateRow(e, actualRange(e)))
            return false;
        if (!renumbered)
            return true;
        QList<qint64> ids;
        for (const SchedulerEvent& x : rowsOfParents({e.id}))
            ids << x.id;
        return ids.isEmpty() || deleteRows(ids);
    });
}

bool SchedulerRowStorage::remove(const SchedulerEvent& e)
{
    m_error.clear();
    switch (e.type) {
    case SchedulerEventType::Occurrence:
        return insertException(e, SchedulerEventType::DeletedOccurrence, nullptr);
    case SchedulerEventType::ChangedOccurrence: {
        // The row is kept and turned into a deleted one. Deleting it would free its index, and
        // expand() would show the repetition again at its original time.
        SchedulerEvent d = e;
        d.type = SchedulerEventType::DeletedOccurrence;
        return updateRow(d, actualRange(d));
    }
    case SchedulerEventType::Pattern:
        return together([&] {
            // The exceptions go with the pattern, since rows left behind would point to a series
            // that is gone.
            QList<qint64> ids{e.id};
            for (const SchedulerEvent& x : rowsOfParents({e.id}))
                ids << x.id;
            return deleteRows(ids);
        });
    case SchedulerEventType::Normal:
        return e.id > 0 && deleteRows({e.id});
    case SchedulerEventType::DeletedOccurrence:
        break;
    }
    return false;
}

const QList<SchedulerLabel>& schedulerLabels()
{
    // SchedulerEvent::labelColor is an index into this list, so a changed order would relabel
    // stored events. The first entry is also the fallback of the export.
    static const QList<SchedulerLabel> labels{
        {QStringLiteral("Yok"), 0xFFFFFF},
        {QStringLiteral("Önemli"), 0xF08080},
        {QStringLiteral("İş"), 0x87B5F0},
        {QStringLiteral("Kişisel"), 0x9ED290},
        {QStringLiteral("Tatil"), 0xF0E68C},
        {QStringLiteral("Katılım Gerekli"), 0xF4B37A},
        {QStringLiteral("Seyahat Gerekli"), 0x8FD8D8},
        {QStringLiteral("Hazırlık Gerekli"), 0xB0C4DE},
        {QStringLiteral("Doğum Günü"), 0xDDA0DD},
        {QStringLiteral("Yıldönümü"), 0xA0D0A0},
        {QStringLiteral("Telefon Görüşmesi"), 0xFFD27F},
    };
    return labels;
}

// The position is the value of SchedulerEvent::state, so the order must stay.
QStringList schedulerStates()
{
    return {QStringLiteral("Serbest"), QStringLiteral("Belirsiz"), QStringLiteral("Meşgul"), QStringLiteral("Dışarıda")};
}

}  // namespace vn::ui
