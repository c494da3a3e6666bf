// The scheduler over a storage of rows kept in memory: what a change or a
// removal of one repetition or of a series writes, which days each view
// shows an event on, that a view reads only its range, and the dialogs.
#include "platform/ui/DateNavigator.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Scheduler.h"
#include "platform/ui/SchedulerDialogs.h"
#include "support/SchedulerEvents.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>

#include <gtest/gtest.h>

using vn::ui::Scheduler;
using vn::ui::SchedulerEvent;
using Type = vn::ui::SchedulerEventType;

namespace {

// Builds a local time from plain calendar numbers. Hour and minute default to zero, so zaman(2025,
// 3, 13) is midnight, the form the tests use for the end of an all-day event and for the bounds of
// a range.
QDateTime zaman(int y, int m, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi));
}

// Implements the row primitives of SchedulerRowStorage over a list. The tests call post, remove
// and events of the base class, which come down to these overrides, so what they check is the base
// class's handling of series and exceptions, seen through the rows it leaves here.
class BellekDeposu : public vn::ui::SchedulerRowStorage {
public:
    QList<SchedulerEvent> satirlar;
    // The range the base class hands over with a row, kept by row id. For a series it reaches from
    // the first start to the last finish, while the row's own start and finish hold just the first
    // repetition.
    QHash<qint64, QPair<QDateTime, QDateTime>> aralik;
    // The bounds of the rowsTouching calls in call order, so that a test can count the reads and
    // compare their ranges.
    QList<QPair<QDateTime, QDateTime>> okunan;
    // Counts up before use, so the first row gets 1 and the id of a deleted row does not come
    // back.
    qint64 sonId = 0;

protected:
    QList<SchedulerEvent> rowsTouching(const QDateTime& from, const QDateTime& to) override
    {
        // Recorded before the filter, so a read that finds no row counts too.
        okunan.append({from, to});
        QList<SchedulerEvent> l;
        for (const SchedulerEvent& e : std::as_const(satirlar)) {
            const auto a = aralik.value(e.id);
            // Half-open overlap: an event ending on 17 March 00:00 is not found by a range that
            // starts there, because its end is not later than from. The second part keeps an event
            // of no length that lies exactly on from, which the first comparison would lose.
            if (a.first < to && (a.second > from || (a.second <= a.first && a.first >= from)))
                l << e;
        }
        return l;
    }
    // Looks at the parent alone and not at dates, so an exception is found wherever it was moved
    // to.
    QList<SchedulerEvent> rowsOfParents(const QList<qint64>& ids) override
    {
        QList<SchedulerEvent> l;
        for (const SchedulerEvent& e : std::as_const(satirlar))
            if (ids.contains(e.parentId))
                l << e;
        return l;
    }
    std::optional<SchedulerEvent> row(qint64 id) override
    {
        for (const SchedulerEvent& e : std::as_const(satirlar))
            if (e.id == id)
                return e;
        return std::nullopt;
    }
    // The new id is written into the caller's event, which is how ekle can return it after post.
    bool insertRow(SchedulerEvent& e, const QPair<QDateTime, QDateTime>& a) override
    {
        e.id = ++sonId;
        satirlar << e;
        aralik[e.id] = a;
        return true;
    }
    // Replaces the whole row together with its range. An unknown id gives false and adds nothing.
    bool updateRow(const SchedulerEvent& e, const QPair<QDateTime, QDateTime>& a) override
    {
        for (SchedulerEvent& x : satirlar)
            if (x.id == e.id) {
                x = e;
                aralik[e.id] = a;
                return true;
            }
        return false;
    }
    bool deleteRows(const QList<qint64>& ids) override
    {
        // The entries in aralik stay behind, but rowsTouching starts from satirlar and ids are not
        // reused, so they are not looked up again. An id without a row is no failure here.
        satirlar.removeIf([&](const SchedulerEvent& e) { return ids.contains(e.id); });
        return true;
    }
};

using vn::test::schedulerEvent;
using vn::test::schedulerCaptions;

// Googletest builds a new fixture object for each test, so depo starts empty and its ids start at
// 1.
class SchedulerTest : public vn::test::UiTest {
protected:
    void TearDown() override
    {
        // Scripts are registered through static functions and outlive the test object. One left
        // over from a test that stopped early must not answer a dialog of the next test.
        vn::ui::ModalRunner::clearScripts();
        UiTest::TearDown();
    }
    // Takes the event by value: post fills the id into this copy, and the return value is the way
    // the caller gets it.
    qint64 ekle(SchedulerEvent e)
    {
        EXPECT_TRUE(depo.post(e)) << depo.lastError().toStdString();
        return e.id;
    }
    // The pointer goes into the list and holds until rows are added or removed. Copy the event
    // when it is needed longer.
    const SchedulerEvent* satir(qint64 id) const
    {
        for (const SchedulerEvent& e : depo.satirlar)
            if (e.id == id)
                return &e;
        return nullptr;
    }
    BellekDeposu depo;
};

}  // namespace

TEST_F(SchedulerTest, ARepetitionChangedOrRemovedIsARowOfItsOwnAndANewRuleDropsThem)
{
    // Mondays 9:00 for four weeks, from a Wednesday: the series starts on the first Monday.
    const qint64 seri = ekle(schedulerEvent(QStringLiteral("Sayım"), zaman(2025, 3, 5, 9), zaman(2025, 3, 5, 9, 30), false,
                                  QStringLiteral("FREQ=WEEKLY;BYDAY=MO;COUNT=4")));
    ASSERT_NE(satir(seri), nullptr);
    EXPECT_EQ(satir(seri)->start, zaman(2025, 3, 10, 9));
    EXPECT_EQ(satir(seri)->finish, zaman(2025, 3, 10, 9, 30));
    // The four Mondays are 10, 17, 24 and 31 March, so the range ends with the finish of the last
    // one, 31 March 9:30.
    EXPECT_EQ(depo.aralik[seri], qMakePair(zaman(2025, 3, 10, 9), zaman(2025, 3, 31, 9, 30)));

    QList<SchedulerEvent> l = depo.events(zaman(2025, 3, 1), zaman(2025, 4, 1));
    ASSERT_EQ(l.size(), 4);
    // The second one removed, the third moved to Tuesday afternoon.
    ASSERT_TRUE(depo.remove(l[1]));
    // A copy of a repetition worked out from the rule; it has no row of its own until post stores
    // it.
    SchedulerEvent ucuncu = l[2];
    ucuncu.start = zaman(2025, 3, 25, 14);
    ucuncu.finish = zaman(2025, 3, 25, 15);
    ucuncu.caption = QStringLiteral("Sayım (ertelendi)");
    ASSERT_TRUE(depo.post(ucuncu));
    EXPECT_EQ(ucuncu.type, Type::ChangedOccurrence);
    EXPECT_EQ(ucuncu.parentId, seri);
    // Repetitions are numbered from 0: 10 March is 0, 17 March is 1 and 24 March, the one moved,
    // is 2.
    EXPECT_EQ(ucuncu.recurrenceIndex, 2);

    l = depo.events(zaman(2025, 3, 1), zaman(2025, 4, 1));
    QList<QDateTime> starts;
    for (const SchedulerEvent& e : l)
        starts << e.start;
    // 17 March is gone and 24 March is replaced by 25 March 14:00, so three starts remain of the
    // four.
    EXPECT_EQ(starts, (QList<QDateTime>{zaman(2025, 3, 10, 9), zaman(2025, 3, 25, 14), zaman(2025, 3, 31, 9)}));
    // The moved one is found from a week that only its series' range reaches.
    EXPECT_EQ(schedulerCaptions(depo.events(zaman(2025, 3, 24), zaman(2025, 3, 31))), QStringList{QStringLiteral("Sayım (ertelendi)")});

    // Changing the changed one again updates its row; removing it leaves a removal mark.
    ASSERT_TRUE(depo.remove(ucuncu));
    // The row has to stay as a mark. Without it the rule would give 24 March 9:00 again.
    EXPECT_EQ(satir(ucuncu.id)->type, Type::DeletedOccurrence);
    EXPECT_EQ(depo.events(zaman(2025, 3, 1), zaman(2025, 4, 1)).size(), 2);

    // Only the texts of the series changed: the exceptions stay.
    SchedulerEvent s = *satir(seri);
    s.caption = QStringLiteral("Kasa sayımı");
    ASSERT_TRUE(depo.post(s));
    // The three rows are the series, the mark for 17 March and the mark for 24 March.
    EXPECT_EQ(depo.satirlar.size(), 3);
    // Another rule numbers the repetitions anew: the exceptions go.
    s.recurrence = QStringLiteral("FREQ=WEEKLY;BYDAY=MO,TU;COUNT=4");
    ASSERT_TRUE(depo.post(s));
    EXPECT_EQ(depo.satirlar.size(), 1);
    // The new rule gives 10, 11, 17 and 18 March. The 17th is back because its removal mark went
    // with the old numbering.
    EXPECT_EQ(depo.events(zaman(2025, 3, 1), zaman(2025, 4, 1)).size(), 4);
    // The series removed: nothing of it remains.
    l = depo.events(zaman(2025, 3, 1), zaman(2025, 4, 1));
    // This leaves a fresh removal mark beside the series, so the next removal has to take two
    // rows.
    ASSERT_TRUE(depo.remove(l[0]));
    ASSERT_TRUE(depo.remove(*satir(seri)));
    EXPECT_TRUE(depo.satirlar.isEmpty());
}

TEST_F(SchedulerTest, RefusesARuleThatGivesNoDateOrCannotBeRead)
{
    // The rule can be read, but there is no 30 February in any year, so it yields no date. The
    // second rule below fails earlier, when it is read, and has a message of its own.
    SchedulerEvent e = schedulerEvent(QStringLiteral("x"), zaman(2025, 1, 1, 9), zaman(2025, 1, 1, 10), false,
                            QStringLiteral("FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30"));
    EXPECT_FALSE(depo.post(e));
    EXPECT_EQ(depo.lastError(), QStringLiteral("Bu tekrar kuralına uyan bir tarih yok."));
    e.recurrence = QStringLiteral("FREQ=SECONDLY");
    EXPECT_FALSE(depo.post(e));
    EXPECT_TRUE(depo.lastError().startsWith(QStringLiteral("Tekrar kuralı geçersiz")));
    EXPECT_TRUE(depo.satirlar.isEmpty());
}

// Every view shows an event on the days it touches and reads only its own range.
TEST_F(SchedulerTest, ViewsShowEventsOnTheDaysTheyTouchAndReadOnlyTheirRange)
{
    // The finish of an all-day event is the midnight after its last day, so this one belongs to 12
    // March and not to the 13th.
    ekle(schedulerEvent(QStringLiteral("Tüm gün"), zaman(2025, 3, 12), zaman(2025, 3, 13), true));
    ekle(schedulerEvent(QStringLiteral("Saat 10"), zaman(2025, 3, 12, 10), zaman(2025, 3, 12, 11)));
    ekle(schedulerEvent(QStringLiteral("Üç gün"), zaman(2025, 3, 13, 15), zaman(2025, 3, 15, 12)));
    // Ends exactly at midnight and must therefore show on the 16th but not on the 17th.
    ekle(schedulerEvent(QStringLiteral("Gece"), zaman(2025, 3, 16, 23), zaman(2025, 3, 17)));
    // UNTIL includes its own day: the Mondays are 3, 10, 17 and 24 March, and the 31st stays
    // empty.
    ekle(schedulerEvent(QStringLiteral("Pazartesi"), zaman(2025, 3, 3, 9), zaman(2025, 3, 3, 10), false,
              QStringLiteral("FREQ=WEEKLY;BYDAY=MO;UNTIL=20250324")));
    ekle(schedulerEvent(QStringLiteral("Gelecek yıl"), zaman(2026, 2, 1), zaman(2026, 2, 2), true));

    Scheduler s;
    s.resize(1100, 700);
    s.show();
    vn::test::processEvents();
    s.setStorage(&depo);
    s.goToDate(QDate(2025, 3, 12));
    struct Case {
        Scheduler::View view;
        QDate first, last;
    };
    // 12 March 2025 is a Wednesday and weeks run from Monday to Sunday. The month view is filled
    // up to whole weeks, here six of them, from 24 February to 6 April.
    const Case cases[] = {
        {Scheduler::View::Day, QDate(2025, 3, 12), QDate(2025, 3, 12)},
        {Scheduler::View::WorkWeek, QDate(2025, 3, 10), QDate(2025, 3, 14)},
        {Scheduler::View::Week, QDate(2025, 3, 10), QDate(2025, 3, 16)},
        {Scheduler::View::TimeGrid, QDate(2025, 3, 10), QDate(2025, 3, 16)},
        {Scheduler::View::Month, QDate(2025, 2, 24), QDate(2025, 4, 6)},
    };
    // Days missing here are looked up with value() and give an empty list, so the loop also proves
    // that 11 March, for example, shows nothing. The order of the captions within a day counts.
    const QMap<QDate, QStringList> beklenen{
        {QDate(2025, 3, 10), {QStringLiteral("Pazartesi")}},
        {QDate(2025, 3, 12), {QStringLiteral("Tüm gün"), QStringLiteral("Saat 10")}},
        {QDate(2025, 3, 13), {QStringLiteral("Üç gün")}},
        {QDate(2025, 3, 14), {QStringLiteral("Üç gün")}},
        {QDate(2025, 3, 15), {QStringLiteral("Üç gün")}},
        {QDate(2025, 3, 16), {QStringLiteral("Gece")}},
        {QDate(2025, 3, 17), {QStringLiteral("Pazartesi")}},
        {QDate(2025, 3, 3), {QStringLiteral("Pazartesi")}},
        {QDate(2025, 3, 24), {QStringLiteral("Pazartesi")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.view));
        // Earlier steps may have read already. After clearing, the single read expected below
        // belongs to setView, even from Week to TimeGrid, which cover the same days.
        depo.okunan.clear();
        s.setView(c.view);
        const QList<QDate> gunler = s.visibleDays();
        ASSERT_FALSE(gunler.isEmpty());
        EXPECT_EQ(gunler.first(), c.first);
        EXPECT_EQ(gunler.last(), c.last);
        ASSERT_EQ(depo.okunan.size(), 1);
        // The end is the midnight after the last day: the Day view reads from 12 March 00:00 to 13
        // March 00:00.
        EXPECT_EQ(depo.okunan[0], qMakePair(QDateTime(c.first, QTime(0, 0)), QDateTime(c.last.addDays(1), QTime(0, 0))));
        for (const QDate& d : gunler) {
            EXPECT_EQ(schedulerCaptions(s.eventsOn(d)), beklenen.value(d)) << d.toString().toStdString();
            // An event listed for a day must also have a place on the screen in that view.
            for (const SchedulerEvent& e : s.eventsOn(d))
                EXPECT_FALSE(s.eventRect(e).isEmpty()) << e.caption.toStdString();
        }
    }
    s.setView(Scheduler::View::Year);
    const QSet<QDate> isaretli = s.markedDays();
    EXPECT_TRUE(isaretli.contains(QDate(2025, 3, 14)));
    EXPECT_TRUE(isaretli.contains(QDate(2025, 3, 24)));
    // One week past UNTIL, so the series no longer marks this Monday.
    EXPECT_FALSE(isaretli.contains(QDate(2025, 3, 31)));
    EXPECT_FALSE(isaretli.contains(QDate(2025, 3, 17).addDays(1)));
    EXPECT_FALSE(isaretli.contains(QDate(2026, 2, 1)));
    // The current options are read, changed in one field and set back, so the others keep their
    // values.
    Scheduler::Options o = s.options();
    o.yearAllDayOnly = true;
    s.setOptions(o);
    // All-day and longer: the three days, not the hour of the night.
    EXPECT_EQ(s.markedDays(), (QSet<QDate>{QDate(2025, 3, 12), QDate(2025, 3, 13), QDate(2025, 3, 14), QDate(2025, 3, 15)}));
    // The navigator shows the event days of its month in bold.
    EXPECT_TRUE(s.navigator()->boldDays().contains(QDate(2025, 3, 15)));
    EXPECT_FALSE(s.navigator()->boldDays().contains(QDate(2025, 3, 11)));
}

TEST_F(SchedulerTest, TheDialogStoresAndTheRepetitionAsksWhetherOneOrAll)
{
    Scheduler s;
    s.resize(900, 600);
    s.setStorage(&depo);
    s.goToDate(QDate(2025, 3, 12));
    s.setView(Scheduler::View::Day);
    // The selection of the Day view starts at 8:00, and the dialog opened by newEvent below must
    // take that time over.
    EXPECT_EQ(s.selectionStart(), zaman(2025, 3, 12, 8));

    // A new event at the selection, repeated every day three times.
    vn::ui::ModalRunner::script(QStringLiteral("vn::ui::RecurrenceDialog"), [](vn::ui::Form& f) {
        auto& d = static_cast<vn::ui::RecurrenceDialog&>(f);
        d.rbDaily->setChecked(true);
        d.rbDailyEvery->setChecked(true);
        d.rbEndAfter->setChecked(true);
        d.spCount->setValue(3);
        d.btnOkClick();
        return vn::ui::mrOk;
    });
    // The script for the repetition dialog is registered before this one runs, because
    // btnRecurrenceClick opens that dialog while this one is still open.
    vn::ui::ModalRunner::script(QStringLiteral("vn::ui::SchedulerEventDialog"), [](vn::ui::Form& f) {
        auto& d = static_cast<vn::ui::SchedulerEventDialog&>(f);
        EXPECT_EQ(d.edtStartTime->time(), QTime(8, 0));
        d.edtSubject->setText(QStringLiteral("Günlük kontrol"));
        d.edtEndTime->setTime(QTime(9, 0));
        d.btnRecurrenceClick();
        EXPECT_TRUE(d.lblRecurrence->text().contains(QStringLiteral("3 kez")));
        d.btnOkClick();
        return vn::ui::mrOk;
    });
    ASSERT_TRUE(s.newEvent());
    ASSERT_EQ(depo.satirlar.size(), 1);
    // One row holds the three days; the further repetitions are worked out from the rule.
    EXPECT_EQ(depo.satirlar[0].recurrence, QStringLiteral("FREQ=DAILY;COUNT=3"));
    EXPECT_EQ(s.loadedEvents().size(), 1);

    // The second day: only this one changes.
    s.goToDate(QDate(2025, 3, 13));
    ASSERT_EQ(s.loadedEvents().size(), 1);
    // Copied, because the list of loaded events changes once the edit is stored.
    const SchedulerEvent ikinci = s.loadedEvents()[0];
    vn::ui::ModalRunner::script(QStringLiteral("vn::ui::SchedulerEventDialog"), [](vn::ui::Form& f) {
        auto& d = static_cast<vn::ui::SchedulerEventDialog&>(f);
        // A single repetition has no rule of its own to edit. isVisibleTo asks about the button
        // relative to the dialog, whether or not the dialog is on the screen.
        EXPECT_FALSE(d.btnRecurrence->isVisibleTo(&d));
        d.edtSubject->setText(QStringLiteral("Bugün değişti"));
        d.btnOkClick();
        return vn::ui::mrOk;
    });
    // Answers are queued before the call that asks. Yes means this repetition alone, No, as used
    // further down, means the whole series.
    dialogs().answerYes(QStringLiteral("Yalnız bu olayı açmak"));
    ASSERT_TRUE(s.editEvent(ikinci));
    // The changed row takes the place of the repetition from the rule; both together would give
    // two captions.
    EXPECT_EQ(schedulerCaptions(s.loadedEvents()), QStringList{QStringLiteral("Bugün değişti")});

    // The third day removed as one; then the whole series from the first day.
    s.goToDate(QDate(2025, 3, 14));
    dialogs().answerYes(QStringLiteral("Yalnız bu olayı silmek"));
    ASSERT_TRUE(s.deleteEvent(s.loadedEvents().value(0)));
    EXPECT_TRUE(s.loadedEvents().isEmpty());
    s.goToDate(QDate(2025, 3, 12));
    dialogs().answerNo(QStringLiteral("tüm seriyi silmek"));
    ASSERT_TRUE(s.deleteEvent(s.loadedEvents().value(0)));
    // The series row goes together with the changed 13 March and the removal mark of 14 March.
    EXPECT_TRUE(depo.satirlar.isEmpty());
}

TEST_F(SchedulerTest, TheDialogRefusesWhatCannotBeStored)
{
    Scheduler s;
    s.setStorage(&depo);
    s.setTextLimits(200, 225, 225);
    Scheduler::Options o = s.options();
    o.allowIntersect = false;
    s.setOptions(o);
    ekle(schedulerEvent(QStringLiteral("Toplantı"), zaman(2025, 3, 12, 10), zaman(2025, 3, 12, 11)));
    struct Case {
        std::function<void(vn::ui::SchedulerEventDialog&)> doldur;
        const char* mesaj;
    };
    // The dialog opens with 9:30 to 10:00. An end of 9:00 lies before the start, 226 characters
    // are one over the limit of 225, and an end of 10:30 runs into the meeting that starts at
    // 10:00.
    const Case cases[] = {
        {[](auto& d) { d.edtEndTime->setTime(QTime(9, 0)); }, "Bitiş zamanı başlangıçtan önce olamaz."},
        {[](auto& d) { d.memMessage->setPlainText(QString(226, u'ş')); }, "Açıklama en çok 225 karakter olabilir"},
        {[](auto& d) { d.edtEndTime->setTime(QTime(10, 30)); }, "Bu zaman aralığında başka bir olay var: Toplantı"},
    };
    for (const Case& c : cases) {
        // Capturing c by reference works because the script runs inside newEventAt, within the
        // same turn of the loop.
        vn::ui::ModalRunner::script(QStringLiteral("vn::ui::SchedulerEventDialog"), [&](vn::ui::Form& f) {
            auto& d = static_cast<vn::ui::SchedulerEventDialog&>(f);
            c.doldur(d);
            EXPECT_FALSE(d.btnOkClick());
            return vn::ui::mrCancel;
        });
        EXPECT_FALSE(s.newEventAt(zaman(2025, 3, 12, 9, 30), zaman(2025, 3, 12, 10), false));
        EXPECT_TRUE(dialogs().shown(QString::fromUtf8(c.mesaj))) << c.mesaj;
    }
    EXPECT_EQ(depo.satirlar.size(), 1);
}

TEST_F(SchedulerTest, TheRepetitionDialogGivesBackTheRuleItWasGiven)
{
    vn::ui::RecurrenceDialog d;
    // The dialog is not shown in this test, so it is prepared here before its controls are set and
    // read.
    d.ensureCreated();
    for (const char* text : {"FREQ=DAILY;INTERVAL=3;COUNT=5", "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,FR;UNTIL=20250630T235959",
                             "FREQ=MONTHLY;BYMONTHDAY=31", "FREQ=MONTHLY;INTERVAL=2;BYDAY=-1FR",
                             "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29", "FREQ=YEARLY;BYDAY=3TU;BYMONTH=11"}) {
        const auto r = vn::sys::RecurrenceRule::parse(QString::fromLatin1(text));
        ASSERT_TRUE(r) << text;
        d.setRule(r, QDate(2025, 3, 12));
        // Compares parsed rules and not texts, so the order of the parts does not matter.
        EXPECT_EQ(d.rule(), r) << text;
    }
    // A week without a day is no rule.
    d.setRule(std::nullopt, QDate(2025, 3, 12));
    // Without a rule the dialog proposes the weekday of the given date. Index 2 is Wednesday,
    // counted from Monday as 0, and 12 March 2025 is a Wednesday.
    EXPECT_TRUE(d.chkWeekDay[2]->isChecked());
    d.chkWeekDay[2]->setChecked(false);
    EXPECT_FALSE(d.rule());
    EXPECT_FALSE(d.btnOkClick());
    EXPECT_TRUE(dialogs().shown(QStringLiteral("En az bir gün seçin.")));
}
