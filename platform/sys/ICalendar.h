#pragma once

// Calendar files (.ics, RFC 5545): the events of a VCALENDAR, read and
// written, as every mail calendar exchanges them.
//
//   QList<vn::sys::CalendarEvent> olaylar;
//   QString hata;
//   if (!vn::sys::readCalendarFile(yol, &olaylar, &hata)) Dialogs::message(hata);
//   vn::sys::writeCalendarFile(yol, olaylar, &hata);
//
// A file from outside is input: it is read only up to kMaxCalendarBytes,
// with at most kMaxCalendarEvents events, and anything that is not a
// well-formed calendar is refused with a Turkish message naming the line.
// Times are local wall-clock times: a UTC time or one with a time zone
// (IANA or Windows name) is turned into local time; a time without zone
// stays as written. Times are written without zone ("floating"), so they
// come back the same. Components other than events (time zones, to-dos)
// are skipped; an event's alarm gives its reminder.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace vn::sys {

inline constexpr qint64 kMaxCalendarBytes = 8 * 1024 * 1024;
inline constexpr int kMaxCalendarEvents = 100000;

struct CalendarEvent {
    QString uid;
    QDateTime start;
    QDateTime end;         // exclusive; an all-day event ends at the next midnight
    bool allDay = false;
    QString summary;
    QString location;
    QString description;
    QString rrule;               // the RRULE value, empty for a single event
    QList<QDateTime> exdates;    // starts of deleted occurrences
    QDateTime recurrenceId;      // set: this event replaces the occurrence of `uid` that started then
    int reminderMinutes = -1;    // an alarm that many minutes before the start; -1: none

    friend bool operator==(const CalendarEvent&, const CalendarEvent&) = default;
};

// Parses a calendar; false with the reason when the data is not one.
bool readCalendar(const QByteArray& data, QList<CalendarEvent>* events, QString* error);
bool readCalendarFile(const QString& path, QList<CalendarEvent>* events, QString* error);

// The calendar text (CRLF lines, folded at 75 bytes).
QByteArray writeCalendar(const QList<CalendarEvent>& events, const QString& productId);
// Writes the file whole (beside it, then renamed); false with the reason.
bool writeCalendarFile(const QString& path, const QList<CalendarEvent>& events, const QString& productId,
                       QString* error);

}  // namespace vn::sys
