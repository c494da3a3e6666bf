/*
 * Checks the calendar writer and reader against each other and against hand-made text. Events go
 * through writeCalendar to bytes and back through readCalendar, while foreign and malformed
 * samples are spelled out as raw CRLF text. Good input passes through read(), which marks the test
 * failed when parsing fails; bad input goes to readCalendar directly and is matched on a fragment
 * of the Turkish error message. The last test repeats the size and open failures through
 * readCalendarFile.
 */
#include "platform/sys/ICalendar.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using vn::sys::CalendarEvent;

namespace {

// Gives local time, since no zone is passed; expected values built from other zones are converted
// with toLocalTime() to match.
QDateTime takvimAn(int y, int m, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi));
}

// Uses EXPECT because an ASSERT cannot return from a function with a value. After a failed parse
// the caller still gets whatever the list holds, so check its size before indexing.
QList<CalendarEvent> read(const QByteArray& data, QString* err = nullptr)
{
    QList<CalendarEvent> l;
    QString e;
    EXPECT_TRUE(vn::sys::readCalendar(data, &l, &e)) << e.toStdString();
    if (err)
        *err = e;
    return l;
}

QByteArray calendar(const QByteArray& body)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + body + "END:VCALENDAR\r\n";
}

}  // namespace

TEST(ICalendarTest, WhatIsWrittenReadsBackTheSame)
{
    CalendarEvent gun;
    gun.uid = QStringLiteral("a1");
    gun.start = takvimAn(2025, 3, 10);
    // The end is exclusive: a whole day on 10 March ends at midnight of the 11th.
    gun.end = takvimAn(2025, 3, 11);
    gun.allDay = true;
    gun.summary = QStringLiteral("Çiğdem'in doğum günü");

    CalendarEvent toplanti;
    // Semicolon, comma and backslash have a meaning in iCalendar text, so this only survives if
    // they are escaped on writing and unescaped on reading.
    toplanti.uid = QStringLiteral("b;2,\\x");
    toplanti.start = takvimAn(2025, 3, 10, 10, 0);
    toplanti.end = takvimAn(2025, 3, 10, 11, 30);
    toplanti.summary = QStringLiteral("Şube toplantısı; bütçe, plan");
    toplanti.location = QStringLiteral("İstanbul Ofis");
    // Each ı takes two bytes in UTF-8, so the tail alone is 400 bytes and forces several folds.
    toplanti.description = QStringLiteral("Gündem:\n1. Ödemeler\n2. Ğ Ü Ş İ Ö Ç ğ ü ş ı ö ç ") + QString(200, u'ı');
    toplanti.reminderMinutes = 15;

    CalendarEvent seri;
    seri.uid = QStringLiteral("c3");
    seri.start = takvimAn(2025, 3, 3, 9, 0);
    seri.end = takvimAn(2025, 3, 3, 9, 15);
    seri.summary = QStringLiteral("Kasa sayımı");
    seri.rrule = QStringLiteral("FREQ=WEEKLY;BYDAY=MO;UNTIL=20250331T235959");
    // An exception must name an exact occurrence: 17 March is one of the Mondays of the rule, at
    // the series' own 09:00.
    seri.exdates = {takvimAn(2025, 3, 17, 9, 0)};

    // A moved occurrence shares the uid of its series. recurrenceId holds the original slot, 24
    // March 09:00, while start and end hold the new one, and it carries no rule of its own.
    CalendarEvent degisen = seri;
    degisen.rrule.clear();
    degisen.exdates.clear();
    degisen.recurrenceId = takvimAn(2025, 3, 24, 9, 0);
    degisen.start = takvimAn(2025, 3, 25, 14, 0);
    degisen.end = takvimAn(2025, 3, 25, 14, 30);

    const QList<CalendarEvent> events{gun, toplanti, seri, degisen};
    const QByteArray text = vn::sys::writeCalendar(events, QStringLiteral("-//Test//TR"));
    for (const QByteArray& line : text.split('\n')) {
        EXPECT_LE(line.size(), 76) << line.constData();  // 75 + the CR
        // A fold never cuts a letter in two.
        const QByteArray body = line.startsWith(' ') ? line.mid(1) : line;
        // Half a letter would decode to the replacement character and encode back to different
        // bytes.
        EXPECT_EQ(QString::fromUtf8(body).toUtf8(), body);
    }
    EXPECT_EQ(read(text), events);
    // A second pass under another product id shows that the id does not leak into the events.
    EXPECT_EQ(read(vn::sys::writeCalendar(read(text), QStringLiteral("x"))), events);
}

TEST(ICalendarTest, ReadsWhatMailCalendarsWrite)
{
    // Three events with different time forms: a quoted Windows zone name with a DURATION, UTC
    // times, and midnight times flagged as all-day. The DTSTART inside VTIMEZONE and the VTODO
    // must not add events.
    const QByteArray outlook = calendar(
        "PRODID:-//Microsoft Corporation//Outlook 16.0 MIMEDIR//EN\r\n"
        "BEGIN:VTIMEZONE\r\nTZID:Turkey Standard Time\r\nBEGIN:STANDARD\r\nDTSTART:16010101T000000\r\n"
        "TZOFFSETFROM:+0300\r\nTZOFFSETTO:+0300\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
        "BEGIN:VEVENT\r\nUID:040000008200E00074C5B7101A82E008\r\n"
        "DTSTART;TZID=\"Turkey Standard Time\":20250310T100000\r\n"
        "DURATION:PT1H30M\r\n"
        "SUMMARY;LANGUAGE=tr-TR:M\xC3\xBC\xC5\x9Fteri ziyareti \\, \xC3\x96\r\n \xC4\x9Fle\r\n"
        "BEGIN:VALARM\r\nTRIGGER:-PT30M\r\nACTION:DISPLAY\r\nEND:VALARM\r\n"
        "END:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:g1\r\nDTSTART:20250311T070000Z\r\nDTEND:20250311T080000Z\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nUID:g2\r\nDTSTART:20250312T000000\r\nDTEND:20250313T000000\r\n"
        "X-MICROSOFT-CDO-ALLDAYEVENT:TRUE\r\nEND:VEVENT\r\n"
        "BEGIN:VTODO\r\nSUMMARY:not an event\r\nEND:VTODO\r\n");
    // A fold inside a two-byte letter ("ğ" = C4 9F) is joined before decoding.
    QByteArray cut = outlook;
    // The search bytes must stay in step with the summary above; without a match both passes would
    // test the same data.
    cut.replace("\xC3\x96\r\n \xC4\x9Fle", "\xC3\x96\xC4\r\n \x9Fle");
    for (const QByteArray& data : {outlook, cut}) {
        const QList<CalendarEvent> l = read(data);
        ASSERT_EQ(l.size(), 3);
        // The escaped comma loses its backslash, and the fold goes together with its one leading
        // space, joining Ö and ğle.
        EXPECT_EQ(l[0].summary, QStringLiteral("Müşteri ziyareti , Öğle"));
        EXPECT_EQ(l[0].end, l[0].start.addSecs(5400));
        EXPECT_EQ(l[0].reminderMinutes, 30);
        // 10:00 in Istanbul is 07:00 UTC on that day, whatever zone the test machine uses.
        EXPECT_EQ(l[0].start, QDateTime(QDate(2025, 3, 10), QTime(10, 0), QTimeZone("Europe/Istanbul")).toLocalTime());
        EXPECT_EQ(l[1].start, QDateTime(QDate(2025, 3, 11), QTime(7, 0), Qt::UTC).toLocalTime());
        EXPECT_TRUE(l[2].allDay);
        EXPECT_EQ(l[2].end, takvimAn(2025, 3, 13));
    }
}

TEST(ICalendarTest, RefusesWhatIsNotAWellFormedCalendar)
{
    struct Case {
        QByteArray data;
        const char* message;
    };
    const QByteArray ev = "BEGIN:VEVENT\r\nUID:x\r\nDTSTART:20250101T100000\r\n";
    const Case cases[] = {
        {"", "takvim (.ics) dosyası değil"},
        {"merhaba dünya\r\n", "takvim (.ics) dosyası değil"},
        {"BEGIN:VCARD\r\nEND:VCARD\r\n", "takvim (.ics) dosyası değil"},
        {"BEGIN:VCALENDAR\r\n" + ev + "END:VEVENT\r\n", "VCALENDAR kapanmamış"},
        {calendar(ev + "END:VTODO\r\n"), "6. satır"},
        {calendar(ev + "SUMMARY no colon\r\nEND:VEVENT\r\n"), "6. satır"},
        {calendar("BEGIN:VEVENT\r\nUID:x\r\nSUMMARY:s\r\nEND:VEVENT\r\n"), "başlangıç tarihi yok"},
        {calendar("BEGIN:VEVENT\r\nDTSTART:20251301T100000\r\nEND:VEVENT\r\n"), "4. satırdaki değer okunamadı"},
        {calendar(ev + "DTEND:20241231T100000\r\nEND:VEVENT\r\n"), "bitişi başlangıcından önce"},
        {calendar(ev + "DURATION:P\r\nEND:VEVENT\r\n"), "değer okunamadı"},
        {calendar(ev + "BEGIN:VALARM\r\nTRIGGER:yarın\r\nEND:VALARM\r\nEND:VEVENT\r\n"), "7. satır"},
        {calendar(QByteArray(vn::sys::kMaxCalendarBytes, 'x')), "çok büyük"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message from the previous one cannot satisfy the check.
        QList<CalendarEvent> l;
        QString err;
        EXPECT_FALSE(vn::sys::readCalendar(c.data, &l, &err)) << c.message;
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.message))) << err.toStdString();
    }
}

TEST(ICalendarTest, AFileTooLargeIsNotReadInWhole)
{
    QTemporaryDir dir;
    const QString yol = dir.filePath(QStringLiteral("buyuk.ics"));
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Sets the length without building the content in memory.
    f.resize(vn::sys::kMaxCalendarBytes + 10);
    f.close();
    QList<CalendarEvent> l;
    QString err;
    EXPECT_FALSE(vn::sys::readCalendarFile(yol, &l, &err));
    EXPECT_TRUE(err.contains(QStringLiteral("çok büyük"))) << err.toStdString();
    // The same err is passed again, so the open failure has to replace the earlier message.
    EXPECT_FALSE(vn::sys::readCalendarFile(dir.filePath(QStringLiteral("yok.ics")), &l, &err));
    EXPECT_TRUE(err.contains(QStringLiteral("açılamadı")));
}
