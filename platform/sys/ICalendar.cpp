/*
 * Converts between iCalendar bytes and CalendarEvent lists. Reading goes in stages: physical lines
 * are unfolded on bytes, each content line is parsed, and a stack of open components decides where
 * a property belongs. An EventBuilder gathers one event's properties in whatever order they come,
 * and finishEvent() settles what depends on several of them when the event closes. Times are
 * turned into local time on the way in. Writing goes straight through the list, escaping text and
 * folding lines as they are appended.
 */
#include "platform/sys/ICalendar.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimeZone>
#include <QUuid>

#include <optional>

namespace vn::sys {

namespace {

// Components that may be open at once; a BEGIN that would make it 17 is refused.
constexpr int kMaxDepth = 16;
// Bytes of one unfolded line, checked as continuations are joined to it.
constexpr qsizetype kMaxLine = 1024 * 1024;

struct ContentLine {
    QString name;                       // upper case
    QList<QPair<QString, QString>> params;  // name upper case, value as written (quotes removed)
    QString value;
    int line = 0;                       // physical line where it starts

    // Gives the first match, or an empty string when there is none. Names are stored in upper
    // case, so n must be upper case too.
    QString param(const char* n) const
    {
        for (const auto& p : params)
            if (p.first == QLatin1String(n))
                return p.second;
        return {};
    }
};

// ASCII only, where QChar::isLetter() would also accept letters such as ğ.
bool nameChar(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-';
}

// Control characters other than the tab have no place in a value.
QString withoutControls(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        if (c.unicode() >= 0x20 || c == u'\t')
            if (c.unicode() != 0x7f)
                out += c;
    return out;
}

// Splits NAME;PARAM=VALUE:value. For example, DTSTART;TZID=Europe/Istanbul:20240105T090000 gives
// the name DTSTART, one parameter (TZID, Europe/Istanbul) and the value 20240105T090000. The value
// begins after the first colon outside quotes, so later colons belong to it. Returns false for a
// missing name, a parameter without '=', an unclosed quote or no colon; *out may then be partly
// filled.
bool parseContentLine(const QString& text, int line, ContentLine* out)
{
    qsizetype i = 0;
    while (i < text.size() && nameChar(text[i]))
        ++i;
    if (i == 0)
        return false;
    out->name = text.left(i).toUpper();
    out->line = line;
    out->params.clear();
    while (i < text.size() && text[i] == u';') {
        ++i;
        const qsizetype ns = i;
        while (i < text.size() && nameChar(text[i]))
            ++i;
        if (i == ns || i >= text.size() || text[i] != u'=')
            return false;
        const QString pname = text.mid(ns, i - ns).toUpper();
        ++i;
        QString pvalue;
        // One or more values, separated by commas, each perhaps quoted.
        for (;;) {
            // Inside quotes a semicolon, colon or comma is plain text, so the scan jumps to the
            // closing quote. Text directly after that quote ends the value and makes the line fail
            // at the colon test.
            if (i < text.size() && text[i] == u'"') {
                const qsizetype end = text.indexOf(u'"', i + 1);
                if (end < 0)
                    return false;
                pvalue += text.mid(i + 1, end - i - 1);
                i = end + 1;
            } else {
                const qsizetype vs = i;
                while (i < text.size() && text[i] != u';' && text[i] != u':' && text[i] != u',' && text[i] != u'"')
                    ++i;
                pvalue += text.mid(vs, i - vs);
            }
            if (i < text.size() && text[i] == u',') {
                // Several values stay in one string with their commas: "a","b" is stored as a,b,
                // no longer distinguishable from a single quoted "a,b".
                pvalue += u',';
                ++i;
                continue;
            }
            break;
        }
        out->params.append({pname, pvalue});
    }
    if (i >= text.size() || text[i] != u':')
        return false;
    out->value = text.mid(i + 1);
    return true;
}

// Reverses escapeText(). A lone backslash at the very end has nothing to escape and is kept.
QString unescapeText(const QString& v)
{
    QString out;
    out.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        if (c == u'\\' && i + 1 < v.size()) {
            const QChar n = v[++i];
            if (n == u'n' || n == u'N')
                out += u'\n';
            else
                out += n;  // \\ \; \, and anything else as itself
        } else {
            out += c;
        }
    }
    return out;
}

// Makes any text fit on one content line. Line breaks become a backslash and n, and other control
// characters except the tab are dropped, so the value cannot break the line structure.
QString escapeText(const QString& v)
{
    QString out;
    out.reserve(v.size() + 8);
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        if (c == u'\r') {
            // In a CR LF pair the LF writes the break, so the CR is skipped; a CR on its own
            // counts as a break. Thus a CR LF gives one break, not two.
            if (i + 1 < v.size() && v[i + 1] == u'\n')
                continue;
            out += QStringLiteral("\\n");
        } else if (c == u'\n') {
            out += QStringLiteral("\\n");
        } else if (c == u'\\' || c == u';' || c == u',') {
            out += u'\\';
            out += c;
        } else if (c.unicode() >= 0x20 || c == u'\t') {
            if (c.unicode() != 0x7f)
                out += c;
        }
    }
    return out;
}

// Tries the id as an IANA name first, then as a Windows one: Turkey Standard Time is found through
// its IANA equivalent. An empty or unknown id gives an invalid zone, which parseDateValue() takes
// as local time.
QTimeZone zoneOf(const QString& tzid)
{
    if (tzid.isEmpty())
        return {};
    QString id = tzid;
    if (id.startsWith(u'/'))  // some writers mark global ids this way
        id = id.mid(1);
    QTimeZone z(id.toUtf8());
    if (z.isValid())
        return z;
    const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(id.toUtf8());
    return iana.isEmpty() ? QTimeZone() : QTimeZone(iana);
}

// A DATE or DATE-TIME value; *isDate tells which.
std::optional<QDateTime> parseDateValue(const QString& value, const QString& tzid, bool* isDate)
{
    const QString v = value.trimmed();
    // The length picks the form: 8 characters for a date, 15 for a date with time, 16 for the same
    // with a closing Z. The VALUE parameter is not consulted.
    if (v.size() == 8) {
        const QDate d = QDate::fromString(v, QStringLiteral("yyyyMMdd"));
        if (!d.isValid())
            return std::nullopt;
        *isDate = true;
        return QDateTime(d, QTime(0, 0));
    }
    const bool utc = v.size() == 16 && v.endsWith(u'Z');
    if (v.size() != 15 && !utc)
        return std::nullopt;
    const QString body = v.left(15);
    if (body[8] != u'T')
        return std::nullopt;
    const QDate d = QDate::fromString(body.left(8), QStringLiteral("yyyyMMdd"));
    const QTime t = QTime::fromString(body.mid(9), QStringLiteral("HHmmss"));
    // QTime accepts seconds up to 59, so a leap second such as 235960 is refused.
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    *isDate = false;
    // Z overrides the TZID parameter. On a machine at UTC+3, 20240105T090000Z becomes 12:00 local
    // time on the same day.
    if (utc) {
        QDateTime u(d, t, Qt::UTC);
        return u.toLocalTime();
    }
    const QTimeZone z = zoneOf(tzid);
    if (z.isValid()) {
        QDateTime zt(d, t, z);
        if (zt.isValid())
            return zt.toLocalTime();
    }
    // Without a usable zone the digits are taken as local time as they stand, so an unknown TZID
    // does not make the file unreadable.
    return QDateTime(d, t);
}

// A duration ("PT15M", "-P1DT2H", "P2W") in seconds.
std::optional<qint64> parseDuration(const QString& value)
{
    // Weeks stand alone; days and time parts may be combined. Six digits per number keep the sum
    // far inside qint64. With -P1DT2H the parts give 86400 + 7200, and the sign makes it -93600.
    static const QRegularExpression re(QStringLiteral(
        "^([+-]?)P(?:(\\d{1,6})W|(?:(\\d{1,6})D)?(?:T(?:(\\d{1,6})H)?(?:(\\d{1,6})M)?(?:(\\d{1,6})S)?)?)$"));
    const QRegularExpressionMatch m = re.match(value.trimmed().toUpper());
    // Every part in the pattern is optional, so a bare P or PT would match and count as zero;
    // these endings are caught here.
    if (!m.hasMatch() || value.trimmed().endsWith(u'T') || value.trimmed().toUpper().endsWith(QLatin1String("P")))
        return std::nullopt;
    qint64 s = m.captured(2).toLongLong() * 7 * 86400 + m.captured(3).toLongLong() * 86400 +
               m.captured(4).toLongLong() * 3600 + m.captured(5).toLongLong() * 60 + m.captured(6).toLongLong();
    return m.captured(1) == QLatin1String("-") ? -s : s;
}

QString badLine(int line)
{
    return QStringLiteral("Takvim dosyası bozuk: %1. satır okunamadı.").arg(line);
}

// State of the event being read. The raw facts are kept apart from the CalendarEvent because
// DTSTART, DTEND, DURATION and the all-day flag may come in any order, and their meaning depends
// on one another.
struct EventBuilder {
    CalendarEvent e;
    int line = 0;
    bool hasStart = false, hasEnd = false, startIsDate = false;
    std::optional<qint64> duration;
    std::optional<qint64> triggerSecs;      // relative alarm
    QDateTime triggerAt;                    // absolute alarm
    bool msAllDay = false;
};

// Normalises an all-day time to its day's midnight (a time past midnight to the next one).
QDateTime dayOf(const QDateTime& t, bool roundUp)
{
    if (roundUp && t.time() != QTime(0, 0))
        return QDateTime(t.date().addDays(1), QTime(0, 0));
    return QDateTime(t.date(), QTime(0, 0));
}

// Fills in and checks what single properties could not decide. The order matters: the missing end
// is derived first, the all-day question is settled next, and only then are the times normalised,
// compared and used for the reminder. Returns false with *error set for a missing start or a bad
// end.
bool finishEvent(EventBuilder& b, QString* error)
{
    CalendarEvent& e = b.e;
    if (!b.hasStart) {
        *error = QStringLiteral("Takvim dosyası bozuk: %1. satırdaki olayın başlangıç tarihi yok.").arg(b.line);
        return false;
    }
    e.allDay = b.startIsDate;
    // A DTEND wins over a DURATION. With neither, a date-only event lasts one day and a timed one
    // ends when it starts.
    if (!b.hasEnd) {
        if (b.duration)
            e.end = e.start.addSecs(*b.duration);
        else
            e.end = e.allDay ? e.start.addDays(1) : e.start;
    }
    // The Microsoft flag turns a timed event into an all-day one only when both local times are
    // midnight and the end is later; otherwise the event stays timed.
    if (!e.allDay && b.msAllDay && e.start.time() == QTime(0, 0) && e.end.time() == QTime(0, 0) && e.end > e.start)
        e.allDay = true;
    // The end of an all-day event is exclusive: from 5 January to 6 January 10:00 becomes 5
    // January to 7 January, both at midnight. Exceptions and the recurrence id move to midnight as
    // well, so that they still match the days of the series.
    if (e.allDay) {
        e.start = dayOf(e.start, false);
        e.end = dayOf(e.end, true);
        // This runs before the end check below, so an all-day event with an end at or before its
        // start becomes one day long instead of being refused.
        if (e.end <= e.start)
            e.end = e.start.addDays(1);
        if (e.recurrenceId.isValid())
            e.recurrenceId = dayOf(e.recurrenceId, false);
        for (QDateTime& x : e.exdates)
            x = dayOf(x, false);
    }
    // Reached with a wrong end only by timed events. An end equal to the start is allowed.
    if (!e.end.isValid() || e.end < e.start) {
        *error = QStringLiteral("Takvim dosyası bozuk: %1. satırdaki olayın bitişi başlangıcından önce.").arg(b.line);
        return false;
    }
    // Seconds relative to the start become whole minutes before it, rounded down: -900 gives 15
    // and -90 gives 1. A trigger after the start counts as 0. The cap of 1000000 keeps the value
    // inside int. A relative trigger wins over an absolute one, and an absolute one after the
    // start leaves the field untouched.
    if (b.triggerSecs)
        e.reminderMinutes = *b.triggerSecs <= 0 ? int(std::min<qint64>(-*b.triggerSecs / 60, 1000000)) : 0;
    else if (b.triggerAt.isValid() && b.triggerAt <= e.start)
        e.reminderMinutes = int(std::min<qint64>(b.triggerAt.secsTo(e.start) / 60, 1000000));
    return true;
}

// Writes the clock digits of t without a Z or zone, so timed values have to be in local time, as
// readCalendar() delivers them.
QString dateText(const QDateTime& t, bool date)
{
    return date ? t.date().toString(QStringLiteral("yyyyMMdd")) : t.toString(QStringLiteral("yyyyMMdd'T'HHmmss"));
}

// Lines of at most 75 bytes, continuations starting with a space; never
// inside a UTF-8 sequence.
void appendFolded(QByteArray& out, const QString& line)
{
    const QByteArray b = line.toUtf8();
    qsizetype pos = 0;
    int limit = 75;
    while (b.size() - pos > limit) {
        qsizetype cut = pos + limit;
        // Bytes of the form 10xxxxxx continue a character, so the cut moves back to the byte that
        // starts it, at most three steps in valid UTF-8.
        while (cut > pos && (uchar(b[cut]) & 0xC0) == 0x80)
            --cut;
        out += b.mid(pos, cut - pos);
        out += "\r\n ";
        pos = cut;
        // The space that opens a continuation counts towards its 75 bytes. A line of 160 ASCII
        // bytes is cut into 75, 74 and 11.
        limit = 74;
    }
    out += b.mid(pos);
    out += "\r\n";
}

}  // namespace

// Stops at the first error. Events completed before it stay in *events, so the list may be used
// only when the result is true. error may be null; the text then goes to a local string.
bool readCalendar(const QByteArray& data, QList<CalendarEvent>* events, QString* error)
{
    QString dummy;
    QString& err = error ? *error : dummy;
    events->clear();
    if (data.size() > kMaxCalendarBytes) {
        err = QStringLiteral("Takvim dosyası çok büyük (en çok %1 MB).").arg(kMaxCalendarBytes / (1024 * 1024));
        return false;
    }
    QByteArray bytes = data;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.mid(3);

    // Physical lines, unfolded into content lines (on bytes: a fold may fall
    // inside a UTF-8 sequence).
    QList<QPair<QString, int>> lines;
    {
        QList<QPair<QByteArray, int>> logical;
        const QList<QByteArray> raw = bytes.split('\n');
        int no = 0;
        for (QByteArray l : raw) {
            ++no;
            // With the CR removed, files with CR LF and with plain LF are read alike.
            if (l.endsWith('\r'))
                l.chop(1);
            // A line starting with a space or tab continues the one before; just that one
            // character is dropped, so SUMM followed by " ARY:x" gives SUMMARY:x. With nothing
            // before it, the line stands alone and later fails to parse for lack of a name.
            if (!l.isEmpty() && (l[0] == ' ' || l[0] == '\t') && !logical.isEmpty()) {
                QByteArray& last = logical.last().first;
                last += l.mid(1);
                if (last.size() > kMaxLine) {
                    err = badLine(logical.last().second);
                    return false;
                }
                continue;
            }
            if (l.trimmed().isEmpty())
                continue;
            // The number of the first physical line goes along, so messages point into the file as
            // an editor shows it.
            logical.append({l, no});
        }
        lines.reserve(logical.size());
        for (const auto& [l, n] : logical)
            lines.append({QString::fromUtf8(l), n});
    }
    if (lines.isEmpty()) {
        err = QStringLiteral("Dosya bir takvim (.ics) dosyası değil.");
        return false;
    }

    // Names of the open components, outermost first. Its size tells the level: 1 inside VCALENDAR,
    // 2 inside an event, 3 inside an alarm of that event.
    QStringList stack;
    // Holds a value exactly while a VEVENT directly under VCALENDAR is open.
    std::optional<EventBuilder> ev;
    bool sawCalendar = false;
    ContentLine cl;
    for (const auto& [text, no] : lines) {
        if (!parseContentLine(withoutControls(text), no, &cl)) {
            // Before a calendar has begun, an unreadable line means the wrong kind of file;
            // afterwards it means a damaged one.
            err = stack.isEmpty() && !sawCalendar ? QStringLiteral("Dosya bir takvim (.ics) dosyası değil.") : badLine(no);
            return false;
        }
        if (cl.name == QLatin1String("BEGIN")) {
            const QString comp = cl.value.trimmed().toUpper();
            if (comp.isEmpty() || stack.size() >= kMaxDepth) {
                err = badLine(no);
                return false;
            }
            // Several calendars one after another are accepted and their events go into the same
            // list; one inside another is refused below.
            if (stack.isEmpty() && comp != QLatin1String("VCALENDAR")) {
                err = QStringLiteral("Dosya bir takvim (.ics) dosyası değil.");
                return false;
            }
            if (comp == QLatin1String("VCALENDAR")) {
                if (!stack.isEmpty()) {
                    err = badLine(no);
                    return false;
                }
                sawCalendar = true;
            }
            // The component is not pushed yet, so size 1 means directly under VCALENDAR. A VEVENT
            // found deeper is stepped over without building an event.
            if (comp == QLatin1String("VEVENT") && stack.size() == 1) {
                if (events->size() >= kMaxCalendarEvents) {
                    err = QStringLiteral("Takvim dosyasında çok fazla olay var (en çok %1).").arg(kMaxCalendarEvents);
                    return false;
                }
                ev.emplace();
                ev->line = no;
            }
            stack << comp;
            continue;
        }
        if (cl.name == QLatin1String("END")) {
            const QString comp = cl.value.trimmed().toUpper();
            // The END has to name the innermost open component, so crossed or surplus ends are
            // errors.
            if (stack.isEmpty() || stack.last() != comp) {
                err = badLine(no);
                return false;
            }
            stack.removeLast();
            // After the removal the level is 1 again, as it was at the matching BEGIN, which tells
            // this event from a VEVENT nested deeper.
            if (comp == QLatin1String("VEVENT") && stack.size() == 1 && ev) {
                if (!finishEvent(*ev, &err))
                    return false;
                events->append(ev->e);
                ev.reset();
            }
            continue;
        }
        if (stack.isEmpty()) {
            err = badLine(no);
            return false;
        }
        // Skips calendar properties, time zones and other components once their syntax has been
        // checked. A VTODO's properties also stand at level 2, so the level alone would not be
        // enough before ev is used.
        if (!ev)
            continue;
        const bool inEvent = stack.size() == 2;
        const bool inAlarm = stack.size() == 3 && stack.last() == QLatin1String("VALARM");
        if (inAlarm && cl.name == QLatin1String("TRIGGER")) {
            // A trigger is either a point in time or an offset. Among several alarms the last
            // absolute time stays, but the first offset does.
            if (cl.param("VALUE").compare(QLatin1String("DATE-TIME"), Qt::CaseInsensitive) == 0) {
                bool isDate = false;
                const auto t = parseDateValue(cl.value, cl.param("TZID"), &isDate);
                if (!t) {
                    err = badLine(no);
                    return false;
                }
                ev->triggerAt = *t;
            } else if (cl.param("RELATED").compare(QLatin1String("END"), Qt::CaseInsensitive) != 0) {
                // Offsets from the event's end do not get here, as the reminder is counted from
                // the start; they are skipped without being parsed.
                const auto d = parseDuration(cl.value);
                if (!d) {
                    err = badLine(no);
                    return false;
                }
                if (!ev->triggerSecs)
                    ev->triggerSecs = d;
            }
            continue;
        }
        // Alarm lines end here too, so an alarm's DESCRIPTION does not overwrite the event's own.
        if (!inEvent)
            continue;
        const QString& n = cl.name;
        // Parses the current line's value with its TZID. On failure the target keeps its old value
        // and the caller's ok turns false.
        auto dateProp = [&](QDateTime* into, bool* isDate) -> bool {
            bool d = false;
            const auto t = parseDateValue(cl.value, cl.param("TZID"), &d);
            if (!t)
                return false;
            *into = *t;
            if (isDate)
                *isDate = d;
            return true;
        };
        bool ok = true;
        if (n == QLatin1String("UID")) {
            ev->e.uid = unescapeText(cl.value);
        } else if (n == QLatin1String("SUMMARY")) {
            ev->e.summary = unescapeText(cl.value);
        } else if (n == QLatin1String("LOCATION")) {
            ev->e.location = unescapeText(cl.value);
        } else if (n == QLatin1String("DESCRIPTION")) {
            ev->e.description = unescapeText(cl.value);
        } else if (n == QLatin1String("DTSTART")) {
            ok = dateProp(&ev->e.start, &ev->startIsDate);
            ev->hasStart = ok;
        } else if (n == QLatin1String("DTEND")) {
            // The form of DTEND is not recorded: DTSTART alone says whether the event is
            // date-only.
            ok = dateProp(&ev->e.end, nullptr);
            ev->hasEnd = ok;
        } else if (n == QLatin1String("DURATION")) {
            ev->duration = parseDuration(cl.value);
            // A duration of zero is fine, but a negative one is refused, although parseDuration()
            // accepts the sign for triggers.
            ok = ev->duration.has_value() && *ev->duration >= 0;
        } else if (n == QLatin1String("RRULE")) {
            // Kept as written; the rule itself is not checked here.
            ev->e.rrule = cl.value.trimmed();
        } else if (n == QLatin1String("RECURRENCE-ID")) {
            ok = dateProp(&ev->e.recurrenceId, nullptr);
        } else if (n == QLatin1String("EXDATE")) {
            // One line may hold several dates, and further EXDATE lines add to the list. One bad
            // date fails the file.
            for (const QString& part : cl.value.split(u',', Qt::SkipEmptyParts)) {
                bool d = false;
                const auto t = parseDateValue(part, cl.param("TZID"), &d);
                if (!t) {
                    ok = false;
                    break;
                }
                // Dates past 10000 are still parsed but no longer stored, which bounds the memory
                // one event can take.
                if (ev->e.exdates.size() < 10000)
                    ev->e.exdates << *t;
            }
        } else if (n == QLatin1String("X-MICROSOFT-CDO-ALLDAYEVENT")) {
            ev->msAllDay = cl.value.trimmed().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
        }
        // Unknown properties leave ok true and are ignored.
        if (!ok) {
            err = QStringLiteral("Takvim dosyası bozuk: %1. satırdaki değer okunamadı (%2).").arg(no).arg(n);
            return false;
        }
    }
    // Data that ends with a component still open was cut short, even if complete events were
    // found.
    if (!stack.isEmpty() || !sawCalendar) {
        err = QStringLiteral("Takvim dosyası eksik: VCALENDAR kapanmamış.");
        return false;
    }
    return true;
}

// When the file cannot be opened or is too large, *events keeps its old content; it is
// readCalendar() that clears it.
bool readCalendarFile(const QString& path, QList<CalendarEvent>* events, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Dosya açılamadı: %1 (%2)").arg(path, f.errorString());
        return false;
    }
    // Checked before reading, so that a huge file is not loaded into memory first.
    if (f.size() > kMaxCalendarBytes) {
        if (error)
            *error = QStringLiteral("Takvim dosyası çok büyük (en çok %1 MB).").arg(kMaxCalendarBytes / (1024 * 1024));
        return false;
    }
    // Read one byte more than allowed: a file that grew meanwhile is refused too.
    return readCalendar(f.read(kMaxCalendarBytes + 1), events, error);
}

QByteArray writeCalendar(const QList<CalendarEvent>& events, const QString& productId)
{
    QByteArray out;
    appendFolded(out, QStringLiteral("BEGIN:VCALENDAR"));
    appendFolded(out, QStringLiteral("VERSION:2.0"));
    appendFolded(out, QStringLiteral("PRODID:") + escapeText(productId));
    appendFolded(out, QStringLiteral("CALSCALE:GREGORIAN"));
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    // Turns UNTIL=20241231T210000Z into UNTIL=20241231 by keeping just the first group.
    static const QRegularExpression untilTime(QStringLiteral("(UNTIL=\\d{8})T\\d{6}Z?"));
    for (const CalendarEvent& e : events) {
        const bool date = e.allDay;
        // Start, end, recurrence id and exceptions share this ending, so they are all dates or all
        // times within one event.
        const QString valueDate = date ? QStringLiteral(";VALUE=DATE:") : QStringLiteral(":");
        // A missing or earlier end is replaced by the start. An all-day event then gets the next
        // day, since DTEND is exclusive.
        QDateTime end = e.end.isValid() && e.end >= e.start ? e.end : e.start;
        if (date && end <= e.start)
            end = e.start.addDays(1);
        appendFolded(out, QStringLiteral("BEGIN:VEVENT"));
        // An event without a UID gets a random one, so exporting it twice gives two different
        // UIDs.
        appendFolded(out, QStringLiteral("UID:") +
                              escapeText(e.uid.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : e.uid));
        appendFolded(out, QStringLiteral("DTSTAMP:") + stamp);
        appendFolded(out, QStringLiteral("DTSTART") + valueDate + dateText(e.start, date));
        appendFolded(out, QStringLiteral("DTEND") + valueDate + dateText(end, date));
        if (e.recurrenceId.isValid())
            appendFolded(out, QStringLiteral("RECURRENCE-ID") + valueDate + dateText(e.recurrenceId, date));
        if (!e.summary.isEmpty())
            appendFolded(out, QStringLiteral("SUMMARY:") + escapeText(e.summary));
        if (!e.location.isEmpty())
            appendFolded(out, QStringLiteral("LOCATION:") + escapeText(e.location));
        if (!e.description.isEmpty())
            appendFolded(out, QStringLiteral("DESCRIPTION:") + escapeText(e.description));
        if (!e.rrule.isEmpty()) {
            // The semicolons and commas of a rule are syntax, so escapeText() would spoil it.
            // Removing control characters is still needed: a line break in the rule would begin a
            // new content line.
            QString rule = withoutControls(e.rrule);
            // An all-day series ends on a date, as its start is one.
            if (date)
                rule.replace(untilTime, QStringLiteral("\\1"));
            appendFolded(out, QStringLiteral("RRULE:") + rule);
        }
        for (const QDateTime& x : e.exdates)
            appendFolded(out, QStringLiteral("EXDATE") + valueDate + dateText(x, date));
        // A negative value means no reminder; 0 writes -PT0M, which reads back as 0.
        if (e.reminderMinutes >= 0) {
            appendFolded(out, QStringLiteral("BEGIN:VALARM"));
            appendFolded(out, QStringLiteral("ACTION:DISPLAY"));
            // A display alarm must carry a description, so an event without a summary gets a fixed
            // word.
            appendFolded(out, QStringLiteral("DESCRIPTION:") +
                                  escapeText(e.summary.isEmpty() ? QStringLiteral("Hatırlatma") : e.summary));
            appendFolded(out, QStringLiteral("TRIGGER:-PT%1M").arg(e.reminderMinutes));
            appendFolded(out, QStringLiteral("END:VALARM"));
        }
        appendFolded(out, QStringLiteral("END:VEVENT"));
    }
    appendFolded(out, QStringLiteral("END:VCALENDAR"));
    return out;
}

bool writeCalendarFile(const QString& path, const QList<CalendarEvent>& events, const QString& productId,
                       QString* error)
{
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and puts it in place at commit(). If a step fails, the
    // later ones are not run and an existing file at path stays as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(writeCalendar(events, productId)) < 0 || !f.commit()) {
        if (error)
            *error = QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(path, f.errorString());
        return false;
    }
    return true;
}

}  // namespace vn::sys
