// The agenda on a built schema, on both engines: events in FAjanda rows on
// the right days of the views and of a day's list, from every company; the
// exchange through .ics files; the window's commands, keys and exports.
#include "accounts/AjandaDepo.h"
#include "accounts/AjandaEslestirme.h"
#include "accounts/FAjandaMain.h"
#include "core/ui/FormGetir.h"
#include "core/Globals.h"
#include "platform/sys/ICalendar.h"
#include "platform/ui/DateNavigator.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Scheduler.h"
#include "platform/ui/SchedulerDialogs.h"
#include "support/CoreSchemaFixture.h"
#include "support/SchedulerEvents.h"
#include "support/UiTestSupport.h"
#include "support/ZipEntry.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSqlQuery>
#include <QTimeEdit>

namespace {

using vn::ui::SchedulerEvent;
using Type = vn::ui::SchedulerEventType;

// Without an hour this is midnight, so an(2025, 3, 12) and an(2025, 3, 13) bound exactly one day.
QDateTime an(int y, int m, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi));
}

// A failed ASSERT leaves this helper, not the test that called it. Truncate lets a test write the
// same name again, and the file is closed, with its content written out, when f goes out of scope.
void ajandaDosyasiYaz(const QString& yol, const QByteArray& icerik)
{
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(icerik);
}

using vn::test::schedulerCaptions;

// Gives the agenda's tests a database with the schema built and a storage that works on it. Tests
// fill it through olay or haftaKur, then read it back through the storage, the window or plain
// SQL.
class AjandaTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // The context is handed over as a function, so the storage asks for it when it needs one
        // and does not keep a copy from set-up. Capturing this is fine because depo is a member
        // and goes with the fixture.
        depo.Baglam = [this] { return baglam(); };
    }

    void TearDown() override
    {
        // Windows go before the base takes the database down, as they may still read from it.
        // Scripts are cleared so that one left unused cannot answer a window of the next test.
        FormlariKaldir();
        vn::ui::ModalRunner::clearScripts();
        SchemaDbTest::TearDown();
        vn::test::verifyDialogsUsed();
    }

    // Returns the event after post has had it, so it carries the stored id that haftaKur and later
    // changes need. The check is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    SchedulerEvent olay(const QString& konu, const QDateTime& a, const QDateTime& b, bool tumGun = false,
                        const QString& kural = QString())
    {
        SchedulerEvent e = vn::test::schedulerEvent(konu, a, b, tumGun, kural);
        EXPECT_TRUE(depo.post(e)) << depo.lastError().toStdString();
        return e;
    }

    // The week of 10 March 2025: an all-day note, one at 10:00, one over
    // three days, and Mondays at 9:00 until the 24th with the 17th removed
    // and the 24th moved to Tuesday 14:00.
    void haftaKur()
    {
        // The finish of an all-day event is the midnight after its last day: this one covers the
        // 12th and is not on the 13th.
        olay(QStringLiteral("Tüm gün"), an(2025, 3, 12), an(2025, 3, 13), true);
        olay(QStringLiteral("Saat 10"), an(2025, 3, 12, 10), an(2025, 3, 12, 11));
        olay(QStringLiteral("Üç gün"), an(2025, 3, 13, 15), an(2025, 3, 15, 12));
        // UNTIL lies at the end of the 24th, so the rule gives Mondays 3, 10, 17 and 24 March,
        // with repetition indexes 0 to 3.
        const SchedulerEvent seri = olay(QStringLiteral("Pazartesi"), an(2025, 3, 3, 9), an(2025, 3, 3, 10), false,
                                         QStringLiteral("FREQ=WEEKLY;BYDAY=MO;UNTIL=20250324T235959"));
        seriId = seri.id;
        // The range ends at midnight of the 25th and so catches two repetitions, l[0] on the 17th
        // and l[1] on the 24th. The ASSERT on the captions guards the indexing that follows.
        const QList<SchedulerEvent> l = depo.events(an(2025, 3, 17), an(2025, 3, 25));
        ASSERT_EQ(schedulerCaptions(l), (QStringList{QStringLiteral("Pazartesi"), QStringLiteral("Pazartesi")}));
        ASSERT_TRUE(depo.remove(l[0]));
        // Changing and posting a repetition leaves the series row as it was and stores an
        // exception beside it. Start and finish are both moved, to keep the hour's length.
        SchedulerEvent tasinan = l[1];
        tasinan.start = an(2025, 3, 25, 14);
        tasinan.finish = an(2025, 3, 25, 15);
        tasinan.caption = QStringLiteral("Pazartesi (salıya)");
        ASSERT_TRUE(depo.post(tasinan));
    }

    QString dosya(const QString& ad) const { return tempPath(ad); }

    TAjandaDepo depo;
    // The id of the weekly series, which its exception rows carry as ParentID; 0 until haftaKur
    // has run.
    qint64 seriId = 0;
};

}  // namespace

TEST_P(AjandaTest, EventsAreOnTheirDaysInTheViewsAndTheDayListFromEveryCompany)
{
    haftaKur();
    // What the rows hold.
    QSqlQuery q = db().query(QStringLiteral("SELECT [Type], ParentID, RecurrenceIndex, [Options], Caption FROM FAjanda ORDER BY AjandaID"));
    QStringList satirlar;
    while (q.next())
        satirlar << QStringLiteral("%1/%2/%3/%4/%5").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt())
                        .arg(q.value(3).toInt()).arg(q.value(4).toString());
    const QString s = QString::number(seriId);
    // The fields are type, parent, repetition index, options and caption. Type 1 is the series, 3
    // its removed repetition and 4 the moved one. Index 2 is the 17th and 3 the 24th, counted from
    // 0 on 3 March; -1 stands on rows that are not a repetition. The 1 in options is on the
    // all-day note.
    EXPECT_EQ(satirlar, (QStringList{QStringLiteral("0/0/-1/1/Tüm gün"), QStringLiteral("0/0/-1/0/Saat 10"),
                                     QStringLiteral("0/0/-1/0/Üç gün"), QStringLiteral("1/0/-1/0/Pazartesi"),
                                     QStringLiteral("3/%1/2/0/Pazartesi").arg(s), QStringLiteral("4/%1/3/0/Pazartesi (salıya)").arg(s)}));

    // The empty days matter as much as the full ones: the 17th was removed, the 24th moved away to
    // the 25th, and the 31st lies past UNTIL. The three-day note must show on its middle day too,
    // where it neither starts nor ends.
    const QMap<QDate, QStringList> gunler{
        {QDate(2025, 3, 3), {QStringLiteral("Pazartesi")}},
        {QDate(2025, 3, 10), {QStringLiteral("Pazartesi")}},
        {QDate(2025, 3, 11), {}},
        {QDate(2025, 3, 12), {QStringLiteral("Tüm gün"), QStringLiteral("Saat 10")}},
        {QDate(2025, 3, 13), {QStringLiteral("Üç gün")}},
        {QDate(2025, 3, 14), {QStringLiteral("Üç gün")}},
        {QDate(2025, 3, 15), {QStringLiteral("Üç gün")}},
        {QDate(2025, 3, 16), {}},
        {QDate(2025, 3, 17), {}},
        {QDate(2025, 3, 24), {}},
        {QDate(2025, 3, 25), {QStringLiteral("Pazartesi (salıya)")}},
        {QDate(2025, 3, 31), {}},
    };
    // The day's list (the bottom tab reads one day), from this company and another.
    for (const QString& onEk : {QStringLiteral("Kx_1_1_"), QStringLiteral("Kx_2_3_")}) {
        // A second storage whose context differs in its prefix alone. FAjanda has no prefix in its
        // name, so both companies must see the same events.
        TAjandaDepo baska;
        baska.Baglam = [this, onEk] {
            TBaglam b = baglam();
            b.onEk = onEk;
            return b;
        };
        for (auto it = gunler.cbegin(); it != gunler.cend(); ++it) {
            // A day is asked for from midnight to the next midnight. Both lists are sorted because
            // this part checks which events fall on the day, not their sequence.
            QStringList l = schedulerCaptions(baska.events(QDateTime(it.key(), QTime(0, 0)), QDateTime(it.key().addDays(1), QTime(0, 0))));
            QStringList b = it.value();
            std::sort(l.begin(), l.end());
            std::sort(b.begin(), b.end());
            EXPECT_EQ(l, b) << onEk.toStdString() << " " << it.key().toString().toStdString();
        }
    }
    // The views over the storage.
    vn::ui::Scheduler sch;
    sch.resize(1100, 700);
    sch.show();
    vn::test::processEvents();
    sch.setStorage(&depo);
    sch.goToDate(QDate(2025, 3, 12));
    for (auto v : {vn::ui::Scheduler::View::Day, vn::ui::Scheduler::View::Week, vn::ui::Scheduler::View::Month}) {
        sch.setView(v);
        // The month view also shows days the map does not list, and those are passed over.
        for (const QDate& d : sch.visibleDays())
            if (gunler.contains(d)) {
                // Compared without sorting, unlike the day's list above: on the 12th the all-day
                // note has to come before the one at 10:00.
                EXPECT_EQ(schedulerCaptions(sch.eventsOn(d)), gunler.value(d)) << int(v) << " " << d.toString().toStdString();
            }
    }
}

TEST_P(AjandaTest, AWeekReadsOnlyTheRowsOfItsRange)
{
    // The storage works from its context alone.
    oturumuKaldir();
    haftaKur();
    // Two hundred notes of 2020 lie outside every range of 2025.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO FAjanda ([Type], [Start], Finish, ActualStart, ActualFinish, Caption, "
                                             "[Options]) VALUES (0, ?, ?, ?, ?, 'eski', 0)"),
                              {an(2020, 1, 1, 9).addDays(i), an(2020, 1, 1, 10).addDays(i), an(2020, 1, 1, 9).addDays(i),
                               an(2020, 1, 1, 10).addDays(i)}));
    // The four are the all-day note, the one at 10:00, the three-day note and Monday the 10th. The
    // exceptions belong to the 17th and 24th and add no event to this week, yet their rows are
    // read along with the series, which the row count below includes.
    EXPECT_EQ(depo.events(an(2025, 3, 10), an(2025, 3, 17)).size(), 4);
    // The all-day note, 10:00, three days, the series and its two exceptions.
    EXPECT_EQ(depo.sonOkunanSatir(), 4 + 2);
}

TEST_P(AjandaTest, CalendarFilesGoOutAndComeBackUnchanged)
{
    haftaKur();
    // The caption holds characters that calendar text has to escape, the semicolon and comma, as
    // well as angle brackets. The event is posted a second time below with the id it got here, so
    // it is changed and not added, which the count of 6 depends on.
    SchedulerEvent hatirlat = olay(QStringLiteral("Vergi; KDV, beyanı <önemli>"), an(2025, 3, 26, 9), an(2025, 3, 26, 9, 30));
    hatirlat.reminder = true;
    hatirlat.reminderMinutes = 60;
    hatirlat.message = QStringLiteral("Satır 1\nSatır 2");
    ASSERT_TRUE(depo.post(hatirlat));
    // Taken before any file is written, as the picture that the re-imported agenda is compared
    // with.
    const auto once = depo.events(an(2025, 3, 1), an(2025, 4, 1));

    const QString yol = dosya(QStringLiteral("ajanda.ics"));
    TTakvimAktarimSonucu v = AjandayiTakvimDosyasinaVer(depo, yol);
    ASSERT_TRUE(v.tamam()) << v.mesaj.toStdString();
    EXPECT_EQ(v.tur, TSonuc::Bilgi);
    EXPECT_EQ(v.yazilan, 6);  // four events and series, the moved repetition, the reminder
    EXPECT_TRUE(v.mesaj.contains(QStringLiteral("ajanda.ics")));
    // Every event written got its link.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM FAjanda WHERE [Type] IN (0, 1) AND "
                                         "(SyncIDField IS NULL OR SyncIDField = '')")).toInt(), 0);
    QList<vn::sys::CalendarEvent> dosyadaki;
    QString hata;
    ASSERT_TRUE(vn::sys::readCalendarFile(yol, &dosyadaki, &hata));
    // The series is the one event here with a rule, so the first non-empty rrule finds it.
    const auto seri = std::find_if(dosyadaki.begin(), dosyadaki.end(), [](auto& c) { return !c.rrule.isEmpty(); });
    ASSERT_NE(seri, dosyadaki.end());
    // The excluded date is the start the repetition would have had, 9:00 on the 17th. The 24th is
    // not among them, as the moved repetition goes out as an event of its own.
    EXPECT_EQ(seri->exdates, QList<QDateTime>{an(2025, 3, 17, 9)});

    // Read back into the same agenda: nothing changes.
    TTakvimAktarimSonucu a = TakvimDosyasindanAjandayaAl(depo, yol);
    ASSERT_TRUE(a.tamam()) << a.mesaj.toStdString();
    EXPECT_EQ(a.eklenen, 0);
    EXPECT_EQ(a.guncellenen, 0);
    // All six written events are recognised as already there, the moved repetition included.
    EXPECT_EQ(a.ayni, 6);

    // Into an empty agenda: the same events; a second reading changes nothing.
    ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM FAjanda")));
    a = TakvimDosyasindanAjandayaAl(depo, yol);
    ASSERT_TRUE(a.tamam()) << a.mesaj.toStdString();
    EXPECT_EQ(a.eklenen, 6);
    const auto sonra = depo.events(an(2025, 3, 1), an(2025, 4, 1));
    // The size must be asserted first, since the loop indexes both lists. The comparison goes by
    // position, so it also needs events() to return the same sequence; ids are left out, as the
    // rows were inserted anew.
    ASSERT_EQ(sonra.size(), once.size());
    for (int i = 0; i < once.size(); ++i) {
        EXPECT_EQ(sonra[i].caption, once[i].caption);
        EXPECT_EQ(sonra[i].start, once[i].start);
        EXPECT_EQ(sonra[i].finish, once[i].finish);
        EXPECT_EQ(sonra[i].allDay, once[i].allDay);
        EXPECT_EQ(sonra[i].type, once[i].type);
        EXPECT_EQ(sonra[i].message, once[i].message);
        EXPECT_EQ(sonra[i].reminder, once[i].reminder);
    }
    // The table is counted besides the result's own figures, so a row added without being reported
    // would show, an exception row too.
    const int satir = db().scalar(QStringLiteral("SELECT COUNT(*) FROM FAjanda")).toInt();
    a = TakvimDosyasindanAjandayaAl(depo, yol);
    EXPECT_EQ(a.eklenen + a.guncellenen, 0);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM FAjanda")).toInt(), satir);

    // An event changed in the mail calendar is updated in place.
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray metin = f.readAll();
    f.close();
    // The file is changed as raw bytes and its UID stays the same, which is how the import can
    // find the event. Were the summary line not found, nothing would differ and the count of one
    // update below would fail.
    metin.replace("SUMMARY:Saat 10", "SUMMARY:Saat 10 (ertelendi)");
    const QString degisik = dosya(QStringLiteral("degisik.ics"));
    ajandaDosyasiYaz(degisik, metin);
    a = TakvimDosyasindanAjandayaAl(depo, degisik);
    EXPECT_EQ(a.guncellenen, 1);
    EXPECT_EQ(a.eklenen, 0);
    EXPECT_TRUE(schedulerCaptions(depo.events(an(2025, 3, 12), an(2025, 3, 13))).contains(QStringLiteral("Saat 10 (ertelendi)")));
}

TEST_P(AjandaTest, ABadCalendarFileIsRefusedWithoutChangingAnything)
{
    haftaKur();
    // Counted before the bad files are read; the last line compares with it.
    const int satir = db().scalar(QStringLiteral("SELECT COUNT(*) FROM FAjanda")).toInt();
    struct Case {
        QByteArray icerik;
        const char* mesaj;
    };
    // Four ways to fail: no calendar at all, an event without DTSTART, an event never closed, and
    // a file one byte over the limit.
    const Case cases[] = {
        {"bu bir takvim değil", "takvim (.ics) dosyası değil"},
        {"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nSUMMARY:x\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n", "başlangıç tarihi yok"},
        {"BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20250101T100000\r\n", "kapanmamış"},
        {QByteArray(vn::sys::kMaxCalendarBytes + 1, 'x'), "çok büyük"},
    };
    for (const Case& c : cases) {
        const QString yol = dosya(QStringLiteral("bozuk.ics"));
        ajandaDosyasiYaz(yol, c.icerik);
        const TTakvimAktarimSonucu a = TakvimDosyasindanAjandayaAl(depo, yol);
        EXPECT_FALSE(a.tamam());
        // The result must be a refusal, not merely some failure, and the message must give both
        // the general sentence and the particular reason.
        EXPECT_EQ(a.tur, TSonuc::Red);
        EXPECT_TRUE(a.mesaj.contains(QString::fromUtf8(c.mesaj))) << a.mesaj.toStdString();
        EXPECT_TRUE(a.mesaj.startsWith(QStringLiteral("Takvim dosyası alınamadı.")));
    }
    // A series whose rule cannot be read comes in as its first date, and says so.
    const QString yol = dosya(QStringLiteral("kural.ics"));
    // FREQ=HOURLY is valid in the calendar standard but not a repetition the agenda takes. The
    // import still succeeds, with a single event and a note in the message that names it.
    ajandaDosyasiYaz(yol, "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:u1\r\nDTSTART:20250101T100000\r\n"
                                "RRULE:FREQ=HOURLY\r\nSUMMARY:Saatlik\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    const TTakvimAktarimSonucu a = TakvimDosyasindanAjandayaAl(depo, yol);
    EXPECT_TRUE(a.tamam());
    EXPECT_EQ(a.eklenen, 1);
    EXPECT_TRUE(a.mesaj.contains(QStringLiteral("\"Saatlik\" olayının tekrarı alınamadı"))) << a.mesaj.toStdString();
    // One row more than at the start: the hourly event. This also shows that the four refused
    // files left nothing behind.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM FAjanda")).toInt(), satir + 1);
}

TEST_P(AjandaTest, TheWindowAsksForOneEventAndKeepsCtrlCForCopying)
{
    haftaKur();
    auto* w = FormGetir(FrmAjandaAtl);
    w->resize(1200, 760);
    w->show();
    vn::test::processEvents();
    w->Scheduler->goToDate(QDate(2025, 3, 12));
    w->Scheduler->setView(vn::ui::Scheduler::View::Week);
    // The list holds copies, in display order: gun[0] is the all-day note and gun[1] the one at
    // 10:00. The selections below rely on that.
    const QList<SchedulerEvent> gun = w->Scheduler->eventsOn(QDate(2025, 3, 12));
    ASSERT_EQ(gun.size(), 2);
    w->Scheduler->selectEvent(gun[0]);
    // The second argument adds to the selection, so two events are now selected.
    w->Scheduler->selectEvent(gun[1], true);
    w->BTNNotDuzeltClick();
    w->BTNNotSilClick();
    w->Scheduler->clearEventSelection();
    w->BTNNotSilClick();
    // Three calls, three messages: edit with two selected, delete with two, delete with none. All
    // must show the same text, and none may ask to delete.
    EXPECT_EQ(vn::test::dialogs().calls().size(), 3);
    for (const auto& c : vn::test::dialogs().calls())
        EXPECT_EQ(c.text, TFrmAjandaAtl::kSecimMesaji);
    // One selected: the note is removed after the question.
    w->Scheduler->selectEvent(gun[1]);
    // The answer has to be in place before the click, as the question is asked and answered inside
    // BTNNotSilClick.
    vn::test::dialogs().answerYes(QStringLiteral("silinsin mi"));
    w->BTNNotSilClick();
    EXPECT_EQ(schedulerCaptions(w->Scheduler->eventsOn(QDate(2025, 3, 12))), QStringList{QStringLiteral("Tüm gün")});

    // "Çıkış" has no shortcut; Ctrl+C leaves the window open, Esc closes it.
    EXPECT_TRUE(w->acCikis->shortcut().isEmpty());
    // The window is made active first so that the keys sent to the view can reach its shortcuts.
    vn::test::showActive(w);
    vn::test::clickKey(w->Scheduler->viewWidget(), Qt::Key_C, Qt::ControlModifier);
    vn::test::processEvents();
    EXPECT_TRUE(w->isVisible());
    vn::test::clickKey(w->Scheduler->viewWidget(), Qt::Key_Escape);
    vn::test::processEvents();
    EXPECT_FALSE(w->isVisible());
    // The resources menu stays hidden.
    EXPECT_FALSE(w->mnKaynaklar->menuAction()->isVisible());
}

TEST_P(AjandaTest, ExportsEveryEventInTheFourFormats)
{
    haftaKur();
    // Markup, an ampersand and a non-ASCII letter in one caption, to try the escaping and encoding
    // of the text formats.
    olay(QStringLiteral("<script>alert(1)</script> & Ş"), an(2025, 3, 20, 9), an(2025, 3, 20, 10));
    auto* w = FormGetir(FrmAjandaAtl);
    const QStringList filtreler = TFrmAjandaAtl::DisaVerFiltreleri();
    // Asserted because the loop uses the filters by index, in the same sequence as uzantilar.
    ASSERT_EQ(filtreler.size(), 4);
    EXPECT_EQ(filtreler[0], QStringLiteral("Excel Olarak Kaydet (*.xlsx)"));
    const char* adlar[] = {"ajanda", "ajanda", "ajanda", "ajanda"};
    const char* uzantilar[] = {"xlsx", "txt", "html", "xml"};
    for (int i = 0; i < 4; ++i) {
        const QString yol = dosya(QString::fromLatin1(adlar[i]));
        // Stands in for the save dialog: it checks the filters offered, picks one and returns a
        // path without extension. The window has to add the extension from the filter, since the
        // file is opened with it below. The lambda refers to i and yol of this pass, so it must be
        // called within the pass and replaced before the next use.
        w->SaveDialog1 = [&](const QString&, const QString& f, QString* secilen) {
            EXPECT_EQ(f.split(QStringLiteral(";;")), filtreler);
            *secilen = filtreler[i];
            return yol;
        };
        w->DisaVerClick();
        QFile f(yol + u'.' + QString::fromLatin1(uzantilar[i]));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QByteArray b = f.readAll();
        if (i == 0) {
            // An xlsx file is a ZIP archive, which starts with "PK". Its texts are looked for in
            // the shared strings part, so the plain text checks further down do not apply and are
            // skipped.
            EXPECT_TRUE(b.startsWith("PK"));
            const QByteArray sheet = vn::test::zipEntry(f.fileName(), QStringLiteral("xl/sharedStrings.xml"));
            EXPECT_TRUE(sheet.contains("Event 5")) << sheet.left(300).constData();
            continue;
        }
        const QString t = QString::fromUtf8(b);
        // Five events: the series once, its moved repetition, not the removed one.
        EXPECT_TRUE(t.contains(QStringLiteral("Event 6")));
        // The numbering must end at 6: three single notes, the series, its moved repetition and
        // the note added above. An Event 7 would mean that the removed repetition was written as
        // well.
        EXPECT_FALSE(t.contains(QStringLiteral("Event 7")));
        // The rule is written as a sentence, and the text, HTML and XML exports must all carry it.
        EXPECT_TRUE(t.contains(QStringLiteral("Her hafta Pazartesi; 24.03.2025 tarihine kadar")));
        if (i == 2) {
            EXPECT_FALSE(t.contains(QStringLiteral("<script>")));
            EXPECT_TRUE(t.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt; &amp; Ş")));
        }
        if (i == 3) {
            EXPECT_TRUE(t.contains(QStringLiteral("<Konu>&lt;script&gt;alert(1)&lt;/script&gt; &amp; Ş</Konu>")));
        }
    }
    // A cancelled dialog writes nothing.
    w->SaveDialog1 = [](const QString&, const QString&, QString*) { return QString(); };
    w->DisaVerClick();
}

TEST_P(AjandaTest, ScreenshotsOfTheViewsAndTheEventDialog)
{
    if (!isLocal())
        GTEST_SKIP() << "one set of pictures is enough";
    // Today's week, so that the window opens on its notes.
    const QDate pzt = QDate::currentDate().addDays(1 - QDate::currentDate().dayOfWeek());
    olay(QStringLiteral("Yıllık izin"), QDateTime(pzt, QTime(0, 0)), QDateTime(pzt.addDays(2), QTime(0, 0)), true);
    // This visit and the bank meeting below overlap from 10:30 to 11:30 on Tuesday, so the
    // pictures show two notes sharing a time.
    olay(QStringLiteral("Müşteri ziyareti: Çağlar Ltd"), QDateTime(pzt.addDays(1), QTime(10, 0)),
         QDateTime(pzt.addDays(1), QTime(11, 30)));
    olay(QStringLiteral("Banka görüşmesi"), QDateTime(pzt.addDays(1), QTime(10, 30)), QDateTime(pzt.addDays(1), QTime(12, 0)));
    // The series starts two weeks back and has no end, so this week shows its repetitions and not
    // its first date.
    olay(QStringLiteral("Kasa sayımı"), QDateTime(pzt.addDays(-14), QTime(16, 0)), QDateTime(pzt.addDays(-14), QTime(17, 0)),
         false, QStringLiteral("FREQ=WEEKLY;BYDAY=MO,TH"));
    olay(QStringLiteral("Öğle yemeği — İş Bankası"), QDateTime(pzt.addDays(3), QTime(12, 30)),
         QDateTime(pzt.addDays(3), QTime(13, 30)));
    auto* w = FormGetir(FrmAjandaAtl);
    // Pictures from an X11 display get names of their own, so they do not overwrite those of
    // another platform.
    const bool ekran = QGuiApplication::platformName() == QLatin1String("xcb");
    // Registered before showModal, which does not return until the window closes; all the work
    // happens in this script, and its result closes the window.
    vn::ui::ModalRunner::script(QStringLiteral("TFrmAjandaAtl"), [&](vn::ui::Form&) {
        const std::pair<vn::ui::Scheduler::View, const char*> gorunumler[] = {
            {vn::ui::Scheduler::View::Day, "ajanda-gun"},         {vn::ui::Scheduler::View::WorkWeek, "ajanda-calisma-haftasi"},
            {vn::ui::Scheduler::View::Week, "ajanda-hafta"},      {vn::ui::Scheduler::View::Month, "ajanda-ay"},
            {vn::ui::Scheduler::View::Year, "ajanda-yil"},        {vn::ui::Scheduler::View::TimeGrid, "ajanda-timegrid"}};
        // One size on every display; the widget drawn itself (a display's copy of a
        // window just resized can lag behind).
        w->showNormal();
        vn::test::processEvents(100);
        w->resize(1280, 800);
        for (const auto& [v, ad] : gorunumler) {
            // Day is the first view in the list, so Tuesday with its overlapping notes is chosen
            // once and the later views start from the same date.
            if (v == vn::ui::Scheduler::View::Day)
                w->Scheduler->goToDate(pzt.addDays(1));
            w->Scheduler->setView(v);
            vn::test::processEvents(100);
            const QString yol = vn::test::screenshotPath(QString::fromLatin1(ad) + (ekran ? QStringLiteral("-xvfb.png") : QStringLiteral(".png")));
            EXPECT_TRUE(w->grab().save(yol)) << yol.toStdString();
        }
        // The inner script must be in place before YeniNotEkle opens the dialog. The cast is sound
        // because the script is registered under that dialog's class name.
        vn::ui::ModalRunner::script(QStringLiteral("vn::ui::SchedulerEventDialog"), [&](vn::ui::Form& f) {
            auto& d = static_cast<vn::ui::SchedulerEventDialog&>(f);
            d.edtSubject->setText(QStringLiteral("Tedarikçi ödemesi — Güneş Gıda"));
            d.edtLocation->setText(QStringLiteral("Merkez Şube"));
            d.memMessage->setPlainText(QStringLiteral("Çek ile ödenecek; ıslak imzalı makbuz alınacak."));
            vn::test::processEvents(100);
            const QString yol = vn::test::screenshotPath(ekran ? QStringLiteral("ajanda-olay-penceresi-xvfb.png")
                                                               : QStringLiteral("ajanda-olay-penceresi.png"));
            // On X11 the picture is taken from the screen, elsewhere the dialog is drawn into one.
            EXPECT_TRUE((ekran ? d.screen()->grabWindow(d.winId()) : d.grab()).save(yol));
            // The dialog is cancelled, as the texts typed above are there for the picture alone.
            return vn::ui::mrCancel;
        });
        w->YeniNotEkle(QDateTime(pzt.addDays(2), QTime(14, 0)));
        return vn::ui::mrClose;
    });
    w->showModal();
}

// The tests above are parameterised and run only once a suite is instantiated for them; the
// parameter is the database engine.
VN_DB_TEST_SUITE(AjandaTest);
