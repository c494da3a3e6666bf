/*
 * Carries the agenda into a calendar file and back, matching events by the link kept in syncId.
 * Writing first stores a link for each event that needs its own, then builds the file's events in
 * two passes, series and single events before exceptions, and writes them last. Reading parses the
 * whole file first, indexes the stored rows by link and by series and repetition, then posts the
 * events in the same order inside one transaction. Both directions collect counts and notes in a
 * TTakvimAktarimSonucu, which takvimBitti or takvimHatasi closes.
 */
#include "accounts/AjandaEslestirme.h"

#include "accounts/AjandaDepo.h"
#include "platform/sys/ICalendar.h"
#include "platform/sys/Recurrence.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

using vn::sys::CalendarEvent;
using vn::ui::SchedulerEvent;
using vn::ui::SchedulerEventType;

namespace {

const QString kUretici = QStringLiteral("-//Velkora//VNuvesta Ajanda//TR");

// The start of repetition `index` of a series row.
QDateTime tekrarBaslangici(const SchedulerEvent& seri, int index)
{
    // A rule that cannot be parsed gives an invalid time, which the caller must test for.
    const auto r = vn::sys::RecurrenceRule::parse(seri.recurrence);
    return r ? vn::sys::occurrenceStart(*r, seri.start, index) : QDateTime();
}

// Which repetition of the series starts at `an` (an all-day one: on that day); -1 when none.
int tekrarSirasi(const SchedulerEvent& seri, const QDateTime& an)
{
    const auto r = vn::sys::RecurrenceRule::parse(seri.recurrence);
    if (!r || !an.isValid())
        return -1;
    // Searches a window just wide enough for one start: the whole day for an all-day series,
    // otherwise one second, such as 14:30:00 to 14:30:01. The comparison in the loop then drops a
    // repetition that falls in the window without starting at the wanted time.
    const QDateTime a = seri.allDay ? QDateTime(an.date(), QTime(0, 0)) : an;
    const QDateTime b = seri.allDay ? a.addDays(1) : a.addSecs(1);
    for (const vn::sys::Occurrence& o : vn::sys::occurrences(*r, seri.start, 0, a, b, 2))
        if (seri.allDay ? o.start.date() == an.date() : o.start == an)
            return o.index;
    return -1;
}

// The link is a separate parameter because a changed repetition goes out under its series' link,
// not its own.
CalendarEvent takvimOlayi(const SchedulerEvent& e, const QString& uid)
{
    CalendarEvent c;
    c.uid = uid;
    c.start = e.start;
    c.end = e.finish;
    c.allDay = e.allDay;
    c.summary = e.caption;
    c.location = e.location;
    c.description = e.message;
    // A negative number means "no reminder" in the calendar event; 0 is a real reminder at the
    // start itself. ajandaOlayi reads it back by the same rule.
    c.reminderMinutes = e.reminder ? e.reminderMinutes : -1;
    if (e.type == SchedulerEventType::Pattern)
        c.rrule = e.recurrence;
    return c;
}

// The text cut to the column, with a note of it.
QString sigdir(const QString& metin, int uzunluk, const QString& ad, const QString& konu, QStringList* notlar)
{
    // The storage refuses longer texts in insertRow and updateRow, so one long description would
    // otherwise stop the whole import. A caption of 210 characters is cut to 200 and noted.
    if (metin.size() <= uzunluk)
        return metin;
    *notlar << QStringLiteral("\"%1\" olayının %2 metni %3 karaktere kısaltıldı.").arg(konu, ad).arg(uzunluk);
    return metin.left(uzunluk);
}

// The agenda's form of a file's event (repetition rule normalised as the storage keeps it).
SchedulerEvent ajandaOlayi(const CalendarEvent& c, QStringList* notlar)
{
    SchedulerEvent e;
    e.start = c.start;
    e.finish = c.end;
    e.allDay = c.allDay;
    // The notes name an event by the first 60 characters of its summary, which keeps the message
    // readable.
    const QString konu = c.summary.left(60);
    e.caption = sigdir(c.summary, TAjandaDepo::kCaptionUzunluk, QStringLiteral("konu"), konu, notlar);
    e.location = sigdir(c.location, TAjandaDepo::kLocationUzunluk, QStringLiteral("yer"), konu, notlar);
    e.message = sigdir(c.description, TAjandaDepo::kMessageUzunluk, QStringLiteral("açıklama"), konu, notlar);
    e.reminder = c.reminderMinutes >= 0;
    if (e.reminder)
        e.reminderMinutes = c.reminderMinutes;
    if (!c.rrule.isEmpty()) {
        QString neden;
        const auto r = vn::sys::RecurrenceRule::parse(c.rrule, &neden);
        // The file's start need not fit its own rule, so the event is moved to repetition 0. The
        // storage counts repetitions from there.
        const QDateTime ilk = r ? vn::sys::occurrenceStart(*r, e.start, 0) : QDateTime();
        if (r && ilk.isValid()) {
            e.type = SchedulerEventType::Pattern;
            // The text is written out from the parsed rule instead of being copied from the file,
            // so that ayniOlay compares it with a stored rule in the same form.
            e.recurrence = r->toString();
            // The length is kept and must be taken before the start moves: 09:00 to 10:30 on
            // Tuesday becomes 09:00 to 10:30 on Thursday when the first repetition falls there.
            e.finish = ilk.addSecs(e.start.secsTo(e.finish));
            e.start = ilk;
        } else {
            *notlar << QStringLiteral("\"%1\" olayının tekrarı alınamadı (%2); yalnız ilk tarihi alındı.")
                           .arg(konu, r ? QStringLiteral("uyan tarih yok") : neden);
        }
    }
    return e;
}

// What the file can change of an event: the rest (label, state) stays as the agenda has it.
bool ayniOlay(const SchedulerEvent& a, const SchedulerEvent& b)
{
    // The minutes count only while the reminder is on: a file event without a reminder carries no
    // minutes, so comparing them would report a change on each reading.
    return a.type == b.type && a.start == b.start && a.finish == b.finish && a.allDay == b.allDay &&
           a.caption == b.caption && a.location == b.location && a.message == b.message &&
           a.recurrence == b.recurrence && a.reminder == b.reminder &&
           (!a.reminder || a.reminderMinutes == b.reminderMinutes);
}

// A file's event without UID gets one from its content, so a second reading finds it again.
QString icerikKimligi(const CalendarEvent& c)
{
    // Only start, end and summary enter the hash, so a changed location still finds the same
    // event, while a new time or summary makes a new one. The link has 9 + 24 = 33 characters,
    // well inside the column.
    const QByteArray ozet = QCryptographicHash::hash(
        (c.start.toString(Qt::ISODate) + u'|' + c.end.toString(Qt::ISODate) + u'|' + c.summary).toUtf8(),
        QCryptographicHash::Sha1);
    return QStringLiteral("vnuvesta-") + QString::fromLatin1(ozet.toHex().left(24));
}

}  // namespace

namespace {

// The summary of a finished exchange: the counts, then the notes.
TTakvimAktarimSonucu takvimBitti(TTakvimAktarimSonucu s)
{
    const QString ad = QFileInfo(s.dosya).fileName();
    QString m;
    if (s.yazma)
        m = QStringLiteral("%1 olay \"%2\" takvim dosyasına yazıldı.").arg(s.yazilan).arg(ad);
    else
        m = QStringLiteral("\"%1\" takvim dosyasından %2 olay eklendi, %3 olay güncellendi, %4 olay zaten aynıydı.")
                .arg(ad)
                .arg(s.eklenen)
                .arg(s.guncellenen)
                .arg(s.ayni);
    for (const QString& n : std::as_const(s.notlar))
        m += u'\r' + n;
    // Replaces only the TSonuc part of the result; the counts, the notes and the file name stay.
    static_cast<TSonuc&>(s) = TSonuc::Basarili(m);
    return s;
}

TTakvimAktarimSonucu takvimHatasi(TTakvimAktarimSonucu s, const QString& hata)
{
    // The counts go back to 0 because a failed exchange must not report events as done. The notes
    // gathered so far are kept.
    s.yazilan = s.eklenen = s.guncellenen = s.ayni = 0;
    static_cast<TSonuc&>(s) = TSonuc::Reddet(hata);
    return s;
}

}  // namespace

// Takes all rows in one read and works on that list to the end, so the links given below are also
// the ones written to the file.
TTakvimAktarimSonucu AjandayiTakvimDosyasinaVer(TAjandaDepo& depo, const QString& yol)
{
    TTakvimAktarimSonucu s;
    s.dosya = yol;
    s.yazma = true;
    QList<SchedulerEvent> satirlar = depo.TumSatirlar();
    QHash<qint64, int> sira;  // id -> index in satirlar
    for (int i = 0; i < satirlar.size(); ++i)
        sira.insert(satirlar[i].id, i);

    // Every event that is written on its own gets its link first.
    const bool yazildi = depo.Birlikte([&] {
        for (SchedulerEvent& e : satirlar) {
            // Single events, series and changed repetitions whose series no longer exists stand
            // alone in the file. The other exceptions travel under their series and need no link.
            const bool kendi = e.type == SchedulerEventType::Normal || e.type == SchedulerEventType::Pattern ||
                               (e.type == SchedulerEventType::ChangedOccurrence && !sira.contains(e.parentId));
            // An existing link is never replaced; otherwise the copy in the mail calendar would
            // become a second event.
            if (!kendi || !e.syncId.isEmpty())
                continue;
            // The row in the list is changed along with the table, since the passes below read the
            // link from the list. It takes 36 + 9 = 45 characters.
            e.syncId = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@vnuvesta");
            if (!depo.SyncIDYaz(e.id, e.syncId))
                return false;
        }
        return true;
    });
    if (!yazildi)
        return takvimHatasi(s, depo.lastError().isEmpty() ? QStringLiteral("Ajanda okunamadı.") : depo.lastError());

    QList<CalendarEvent> olaylar;
    QHash<qint64, int> seriOlayi;  // series id -> index in olaylar
    // Series must all be in the list before the exceptions are placed, because an exception is
    // attached to its series by index.
    for (const SchedulerEvent& e : std::as_const(satirlar)) {
        if (e.type == SchedulerEventType::Normal || e.type == SchedulerEventType::Pattern) {
            // The index is taken before the event is appended: with three events already listed,
            // the series becomes number 3.
            if (e.type == SchedulerEventType::Pattern)
                seriOlayi.insert(e.id, int(olaylar.size()));
            olaylar << takvimOlayi(e, e.syncId);
        }
    }
    for (const SchedulerEvent& e : std::as_const(satirlar)) {
        if (e.type != SchedulerEventType::DeletedOccurrence && e.type != SchedulerEventType::ChangedOccurrence)
            continue;
        const auto seri = seriOlayi.constFind(e.parentId);
        if (seri == seriOlayi.cend()) {
            // A changed repetition whose series is gone stands alone.
            if (e.type == SchedulerEventType::ChangedOccurrence) {
                SchedulerEvent tek = e;
                tek.type = SchedulerEventType::Normal;
                olaylar << takvimOlayi(tek, e.syncId);
            }
            continue;
        }
        // The lookup finds its row because seriOlayi holds only ids that came from satirlar.
        const SchedulerEvent& ana = satirlar[sira.value(e.parentId)];
        // Computed from the rule, not from the exception's own start, which may have moved. A
        // repetition shifted from Monday 10:00 to Tuesday 14:00 is still identified by Monday
        // 10:00.
        const QDateTime asil = tekrarBaslangici(ana, e.recurrenceIndex);
        // The rule has no such repetition, so the file would have nothing to attach this exception
        // to.
        if (!asil.isValid())
            continue;
        if (e.type == SchedulerEventType::DeletedOccurrence) {
            olaylar[*seri].exdates << asil;
        } else {
            SchedulerEvent tek = e;
            tek.type = SchedulerEventType::Normal;
            CalendarEvent c = takvimOlayi(tek, ana.syncId);
            c.recurrenceId = asil;
            olaylar << c;
        }
    }
    QString hata;
    // The links are already committed here. When the file cannot be written they stay, and the
    // next export uses them again.
    if (!vn::sys::writeCalendarFile(yol, olaylar, kUretici, &hata))
        return takvimHatasi(s, hata);
    // Changed repetitions count as events of their own, removed ones do not: a series with two
    // changed and one removed repetition counts as 3.
    s.yazilan = int(olaylar.size());
    return takvimBitti(s);
}

TTakvimAktarimSonucu TakvimDosyasindanAjandayaAl(TAjandaDepo& depo, const QString& yol)
{
    TTakvimAktarimSonucu s;
    s.dosya = yol;
    QList<CalendarEvent> dosya;
    QString neden;
    // An unreadable file ends the import before the agenda is read or changed.
    if (!vn::sys::readCalendarFile(yol, &dosya, &neden))
        return takvimHatasi(s, QStringLiteral("Takvim dosyası alınamadı.\r") + neden);
    QString hata;

    QHash<QString, SchedulerEvent> kimlikle;           // link -> series or single event
    QHash<qint64, QHash<int, SchedulerEvent>> istisna;  // series -> repetition -> its row
    for (const SchedulerEvent& e : depo.TumSatirlar()) {
        // When several rows carry the same link, the first one by start is the one that gets
        // updated.
        if ((e.type == SchedulerEventType::Normal || e.type == SchedulerEventType::Pattern) && !e.syncId.isEmpty() &&
            !kimlikle.contains(e.syncId))
            kimlikle.insert(e.syncId, e);
        else if (e.type == SchedulerEventType::DeletedOccurrence || e.type == SchedulerEventType::ChangedOccurrence)
            istisna[e.parentId].insert(e.recurrenceIndex, e);
    }

    // Returns false so that a failing step can leave with it directly. Filling hata here keeps the
    // name of the event that stopped the import.
    auto hataIle = [&](const QString& konu) {
        hata = QStringLiteral("Takvim dosyası alınamadı: \"%1\" kaydedilemedi.\r%2").arg(konu, depo.lastError());
        return false;
    };
    // Stores a series or a single event by its link: added, changed, or left as it is.
    auto ana = [&](const CalendarEvent& c, const QString& uid) -> bool {
        // Also used for changed repetitions without a series, hence the separate uid instead of
        // the event's own.
        SchedulerEvent e = ajandaOlayi(c, &s.notlar);
        e.syncId = uid;
        const auto eski = kimlikle.constFind(uid);
        if (eski != kimlikle.cend()) {
            // The stored id makes this an update of the existing row. Label and state are taken
            // over because the calendar event does not carry them.
            e.id = eski->id;
            e.labelColor = eski->labelColor;
            e.state = eski->state;
            if (ayniOlay(*eski, e)) {
                ++s.ayni;
                return true;
            }
            if (!depo.post(e))
                return hataIle(e.caption);
            // A new rule or start removed the series' exceptions.
            if (eski->type == SchedulerEventType::Pattern &&
                (e.type != SchedulerEventType::Pattern || eski->recurrence != e.recurrence || eski->start != e.start))
                istisna.remove(e.id);
            ++s.guncellenen;
        } else {
            if (!depo.post(e))
                return hataIle(e.caption);
            ++s.eklenen;
        }
        // eski points into this table, so the insert has to wait until after its last use. From
        // here on, a later event with the same link is compared with this one.
        kimlikle.insert(uid, e);
        if (e.type != SchedulerEventType::Pattern)
            return true;
        // The repetitions the file took out.
        for (const QDateTime& x : c.exdates) {
            const int i = tekrarSirasi(e, x);
            const SchedulerEvent mevcut = istisna.value(e.id).value(i);
            // Skips a date on which the series has no repetition, and one that is already taken
            // out.
            if (i < 0 || mevcut.type == SchedulerEventType::DeletedOccurrence)
                continue;
            // A repetition with a row of its own is removed through that row. Otherwise one is
            // described from the series: parent, index, the file's date as start and the series'
            // length, so 09:00 to 10:30 gives a finish 90 minutes after that date.
            SchedulerEvent tekrar = mevcut.id > 0 ? mevcut : e;
            if (mevcut.id == 0) {
                tekrar.type = SchedulerEventType::Occurrence;
                tekrar.parentId = e.id;
                tekrar.recurrenceIndex = i;
                tekrar.start = x;
                tekrar.finish = x.addSecs(e.start.secsTo(e.finish));
            }
            if (!depo.remove(tekrar))
                return hataIle(e.caption);
            tekrar.type = SchedulerEventType::DeletedOccurrence;
            // Keeps the index in step with the storage, so the same date listed twice is skipped
            // the second time.
            istisna[e.id].insert(i, tekrar);
        }
        return true;
    };

    const bool tamam = depo.Birlikte([&] {
        // Changed repetitions wait until the rest of the file is stored, since a file may list
        // them ahead of their series. The pointers stay valid because dosya is not changed
        // meanwhile.
        QList<const CalendarEvent*> degisenler;
        for (const CalendarEvent& c : std::as_const(dosya)) {
            if (c.recurrenceId.isValid()) {
                degisenler << &c;
                continue;
            }
            if (!ana(c, c.uid.isEmpty() ? icerikKimligi(c) : c.uid))
                return false;
        }
        for (const CalendarEvent* c : std::as_const(degisenler)) {
            const SchedulerEvent seri = kimlikle.value(c->uid);
            // A link that belongs to a single event, or a date the series does not have, gives -1.
            const int i = seri.type == SchedulerEventType::Pattern ? tekrarSirasi(seri, c->recurrenceId) : -1;
            if (i < 0) {
                // No series holds that repetition: the event comes in alone.
                s.notlar << QStringLiteral("\"%1\" olayının serisi bulunamadı; tek olay olarak alındı.").arg(c->summary.left(60));
                // The original start is added to the link, so UID "abc" becomes "abc#" plus date
                // and time. Several lone repetitions of one series thus stay apart, and a second
                // reading finds each again.
                if (!ana(*c, c->uid + QStringLiteral("#") + c->recurrenceId.toString(QStringLiteral("yyyyMMddTHHmmss"))))
                    return false;
                continue;
            }
            SchedulerEvent e = ajandaOlayi(*c, &s.notlar);
            // One repetition must not bring a rule of its own; the series holds it.
            e.recurrence.clear();
            const SchedulerEvent mevcut = istisna.value(seri.id).value(i);
            if (mevcut.id > 0) {
                e.id = mevcut.id;
                e.type = SchedulerEventType::ChangedOccurrence;
                e.labelColor = mevcut.labelColor;
                e.state = mevcut.state;
                // A removed repetition that the file now shows as changed never counts as equal,
                // even with the same content, so it is posted and counted as updated.
                if (mevcut.type == SchedulerEventType::ChangedOccurrence && ayniOlay(mevcut, e)) {
                    ++s.ayni;
                    continue;
                }
                ++s.guncellenen;
            } else {
                // No row exists for this repetition yet. It is posted as an occurrence named by
                // series and index, with the label and state of the series.
                e.type = SchedulerEventType::Occurrence;
                e.id = seri.id;
                e.labelColor = seri.labelColor;
                e.state = seri.state;
                ++s.eklenen;
            }
            e.parentId = seri.id;
            e.recurrenceIndex = i;
            if (!depo.post(e))
                return hataIle(e.caption);
            istisna[seri.id].insert(i, e);
        }
        return true;
    });
    // hata is empty when all steps went through but the transaction could not be completed; the
    // general message covers that case.
    if (!tamam)
        return takvimHatasi(s, hata.isEmpty() ? QStringLiteral("Takvim dosyası alınamadı.") : hata);
    return takvimBitti(s);
}
