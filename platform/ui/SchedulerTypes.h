#pragma once

// The events of the scheduler (platform/ui/Scheduler.h) and the storage it
// reads and writes them through. The scheduler knows nothing of tables: a
// storage maps events to its rows.
//
// A repeating event is one pattern (its first occurrence's times and an
// RRULE text, platform/sys/Recurrence.h); the storage expands it into
// occurrences for a range. An occurrence that was deleted or changed is a
// row of its own pointing at the pattern (parentId, recurrenceIndex).

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace vn::ui {

enum class SchedulerEventType {
    Normal = 0,
    Pattern = 1,             // a repeating event's rule
    Occurrence = 2,          // one repetition, made from the pattern (never stored)
    DeletedOccurrence = 3,   // a repetition taken out
    ChangedOccurrence = 4,   // a repetition with its own times or texts
};

struct SchedulerEvent {
    qint64 id = 0;  // the stored row (the pattern's for an Occurrence); 0: not stored yet
    SchedulerEventType type = SchedulerEventType::Normal;
    qint64 parentId = 0;       // occurrences: the pattern
    int recurrenceIndex = -1;  // occurrences: which repetition (0 = the first)
    QDateTime start;
    QDateTime finish;          // exclusive; an all-day event ends at a midnight
    bool allDay = false;
    QString caption;
    QString location;
    QString message;
    QString recurrence;  // Pattern: the RRULE text
    int labelColor = 0;  // index of labelColors(), 0 none
    int state = 0;       // 0 free, 1 tentative, 2 busy, 3 out of office
    bool reminder = false;
    int reminderMinutes = 15;
    QString syncId;      // the link to a copy in another calendar

    bool isOccurrence() const
    {
        return type == SchedulerEventType::Occurrence || type == SchedulerEventType::ChangedOccurrence;
    }
    // Events that the scheduler draws among the times of a day (not in the all-day area).
    bool isTimed() const { return !allDay && start.secsTo(finish) < 24 * 3600; }

    friend bool operator==(const SchedulerEvent&, const SchedulerEvent&) = default;
};

// Where the scheduler's events come from and go to.
class SchedulerStorage {
public:
    virtual ~SchedulerStorage() = default;

    // The events touching [from, to) (starting before `to`, ending after
    // `from`), repeating ones as their occurrences, sorted by start. Deleted
    // occurrences are never returned.
    virtual QList<SchedulerEvent> events(const QDateTime& from, const QDateTime& to) = 0;
    // Days of [from, to] on which some event falls (all-day only: only
    // all-day events count). By default from events().
    virtual QSet<QDate> eventDays(const QDate& from, const QDate& to, bool allDayOnly = false);
    // A stored event by id (a pattern with its rule); nullopt when gone.
    virtual std::optional<SchedulerEvent> event(qint64 id) = 0;
    // Stores a new event (id 0; the id is set), a changed one, or, for an
    // Occurrence, the repetition as a changed occurrence of its pattern.
    virtual bool post(SchedulerEvent& e) = 0;
    // Removes an event: an occurrence alone (its pattern keeps the others),
    // a pattern with all its repetitions, any other event.
    virtual bool remove(const SchedulerEvent& e) = 0;
    // Why the last call failed (Turkish), empty when it did not.
    virtual QString lastError() const { return {}; }
};

// A storage over rows of a table: the repetition rules (what a change or a
// removal of a repetition or a series writes, and the expansion into
// occurrences) are here; a subclass only reads and writes rows.
//
// A row holds, besides the event, its actual range (actualRange()): the
// first start to the last finish, for a series without end the far
// future. Views ask for rows by that range.
class SchedulerRowStorage : public SchedulerStorage {
public:
    QList<SchedulerEvent> events(const QDateTime& from, const QDateTime& to) override;
    std::optional<SchedulerEvent> event(qint64 id) override;
    bool post(SchedulerEvent& e) override;
    bool remove(const SchedulerEvent& e) override;
    QString lastError() const override { return m_error; }

    // The range a stored row covers; for a series the first start to the
    // last occurrence's finish, without end kFarFuture.
    static QPair<QDateTime, QDateTime> actualRange(const SchedulerEvent& e);
    static const QDateTime kFarFuture;
    // The occurrences and single events of stored rows touching [from, to):
    // `rows` holds the rows touching the range and every exception row of
    // the series among them. Sorted by start.
    static QList<SchedulerEvent> expand(const QList<SchedulerEvent>& rows, const QDateTime& from, const QDateTime& to);

protected:
    // Rows (any type) whose actual range touches [from, to).
    virtual QList<SchedulerEvent> rowsTouching(const QDateTime& from, const QDateTime& to) = 0;
    // Rows whose parent is one of the ids (the exceptions of those series).
    virtual QList<SchedulerEvent> rowsOfParents(const QList<qint64>& parentIds) = 0;
    virtual std::optional<SchedulerEvent> row(qint64 id) = 0;
    // Writes a new row (its id is set) or an existing one, with the actual range given.
    virtual bool insertRow(SchedulerEvent& e, const QPair<QDateTime, QDateTime>& actual) = 0;
    virtual bool updateRow(const SchedulerEvent& e, const QPair<QDateTime, QDateTime>& actual) = 0;
    // Deletes the rows of the ids.
    virtual bool deleteRows(const QList<qint64>& ids) = 0;
    // Runs the steps of one change together (all or nothing); by default just runs them.
    virtual bool together(const std::function<bool()>& steps) { return steps(); }
    void setError(const QString& e) { m_error = e; }

private:
    // A row of its own for one repetition of a series, changed or taken out.
    bool insertException(const SchedulerEvent& occurrence, SchedulerEventType type, SchedulerEvent* stored);
    QString m_error;
};

// The label colours and their names; index 0 is "Yok".
struct SchedulerLabel {
    QString name;
    unsigned rgb;
};
const QList<SchedulerLabel>& schedulerLabels();
// The names of the states, 0..3.
QStringList schedulerStates();

}  // namespace vn::ui
