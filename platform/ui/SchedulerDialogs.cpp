/*
 * Builds three modal forms: one for an event, one for its repetition, and one that asks for a date
 * and a view. Each is filled by a setter, shown, and read back through getters after it closes
 * with mrOk; storing and removing are left to the caller. The event form opens the repetition
 * form, and the rule passes between them as a RecurrenceRule but is kept in the event form as
 * text. An OK handler that finds an error shows a message and leaves its form open. Deleting an
 * event and removing a repetition also close with mrOk, so a flag tells them apart from plain
 * acceptance.
 */
#include "platform/ui/SchedulerDialogs.h"

#include "platform/db/Dataset.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/Dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vn::ui {

namespace {

// One row of the reminder list: the minutes become the item's data, the text is what the user
// sees.
struct ReminderChoice {
    int minutes;
    const char* text;
};
// The order here is the order in the list. Rows are found again by their minutes and not by
// position, so they may be moved or added to freely.
const ReminderChoice kReminders[] = {
    {0, "0 dakika"},  {5, "5 dakika"}, {10, "10 dakika"}, {15, "15 dakika"}, {30, "30 dakika"},
    {60, "1 saat"},   {120, "2 saat"}, {240, "4 saat"},   {480, "8 saat"},   {720, "0,5 gün"},
    {1440, "1 gün"},  {2880, "2 gün"}, {10080, "1 hafta"},
};

// A colour swatch for a label. The alpha part of rgb is ignored, so the swatch is opaque.
QIcon labelIcon(unsigned rgb)
{
    QPixmap p(14, 14);
    p.fill(QColor::fromRgb(rgb));
    QPainter g(&p);
    g.setPen(Qt::gray);
    // A one pixel outline reaches one pixel beyond the given width and height, so 13 covers the
    // edge of a 14 pixel square.
    g.drawRect(0, 0, 13, 13);
    return QIcon(p);
}

// The order is tied to ordinalFromIndex() and indexFromOrdinal(): rows 0 to 3 are the first to the
// fourth, row 4 is the last one of the month.
QStringList ordinalNames()
{
    return {QStringLiteral("birinci"), QStringLiteral("ikinci"), QStringLiteral("üçüncü"), QStringLiteral("dördüncü"),
            QStringLiteral("son")};
}

// Row 1 gives 2 (the second); row 4 gives -1, which a rule uses for the last.
int ordinalFromIndex(int i)
{
    return i >= 4 ? -1 : i + 1;
}

// The reverse of ordinalFromIndex(). Any negative number selects the row for the last, and a
// number above 4 falls back to the fourth: 2 gives row 1, -1 gives row 4, 5 gives row 3.
int indexFromOrdinal(int n)
{
    return n < 0 ? 4 : std::clamp(n, 1, 4) - 1;
}

// Days run from 1 (Monday) to 7 as in QDate::dayOfWeek(), so the row is the day less one. The
// recurrence dialog counts on that and works with the row, not the item data.
QComboBox* weekDayCombo(QWidget* parent, const char* name)
{
    auto* c = named<QComboBox>(parent, name);
    for (int d = 1; d <= 7; ++d)
        c->addItem(vn::sys::weekDayName(d), d);
    return c;
}

// The row is the month less one, which setRule() and rule() rely on. The names are Turkish
// whatever the locale of the system.
QComboBox* monthCombo(QWidget* parent, const char* name)
{
    auto* c = named<QComboBox>(parent, name);
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    for (int m = 1; m <= 12; ++m)
        c->addItem(tr.standaloneMonthName(m), m);
    return c;
}

// Both bounds are allowed values; a value set outside them is pulled to the nearest one.
QSpinBox* spin(QWidget* parent, const char* name, int lo, int hi)
{
    auto* s = named<QSpinBox>(parent, name);
    s->setRange(lo, hi);
    return s;
}

}  // namespace

// ---------------------------------------------------------------- event

SchedulerEventDialog::SchedulerEventDialog(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Olay"));
    auto* g = new QGridLayout(this);

    edtSubject = named<QLineEdit>(this, "edtSubject");
    edtLocation = named<QLineEdit>(this, "edtLocation");
    cbLabel = named<QComboBox>(this, "cbLabel");
    // The row number is what an event stores as labelColor, so the rows must keep the order of
    // schedulerLabels().
    for (const SchedulerLabel& l : schedulerLabels())
        cbLabel->addItem(labelIcon(l.rgb), l.name);
    edtStartDate = named<DbDateEdit>(this, "edtStartDate");
    edtStartTime = named<QTimeEdit>(this, "edtStartTime");
    edtEndDate = named<DbDateEdit>(this, "edtEndDate");
    edtEndTime = named<QTimeEdit>(this, "edtEndTime");
    for (QTimeEdit* t : {edtStartTime, edtEndTime})
        t->setDisplayFormat(QStringLiteral("HH:mm"));
    chkAllDay = named<QCheckBox>(this, "chkAllDay", QStringLiteral("Tüm gün olayı"));
    cbState = named<QComboBox>(this, "cbState");
    // As with the labels, the row number is stored as the event's state.
    cbState->addItems(schedulerStates());
    chkReminder = named<QCheckBox>(this, "chkReminder", QStringLiteral("Hatırlatıcı:"));
    cbReminder = named<QComboBox>(this, "cbReminder");
    for (const ReminderChoice& r : kReminders)
        cbReminder->addItem(QString::fromUtf8(r.text), r.minutes);
    memMessage = named<QPlainTextEdit>(this, "memMessage");
    lblRecurrence = named<QLabel>(this, "lblRecurrence");
    lblRecurrence->setWordWrap(true);
    btnOk = named<QPushButton>(this, "btnOk", QStringLiteral("Tamam"));
    btnCancel = named<QPushButton>(this, "btnCancel", QStringLiteral("İptal"));
    btnDelete = named<QPushButton>(this, "btnDelete", QStringLiteral("Sil"));
    btnRecurrence = named<QPushButton>(this, "btnRecurrence", QStringLiteral("Tekrar..."));

    g->addWidget(new QLabel(QStringLiteral("Konu:"), this), 0, 0);
    g->addWidget(edtSubject, 0, 1, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Yer:"), this), 1, 0);
    g->addWidget(edtLocation, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Etiket:"), this), 1, 3);
    g->addWidget(cbLabel, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Başlangıç:"), this), 2, 0);
    g->addWidget(edtStartDate, 2, 1);
    g->addWidget(edtStartTime, 2, 2);
    g->addWidget(chkAllDay, 2, 3, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Bitiş:"), this), 3, 0);
    g->addWidget(edtEndDate, 3, 1);
    g->addWidget(edtEndTime, 3, 2);
    g->addWidget(new QLabel(QStringLiteral("Durum:"), this), 4, 0);
    g->addWidget(cbState, 4, 1);
    g->addWidget(chkReminder, 4, 3);
    g->addWidget(cbReminder, 4, 4);
    g->addWidget(lblRecurrence, 5, 0, 1, 5);
    g->addWidget(memMessage, 6, 0, 1, 5);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnDelete);
    buttons->addStretch();
    buttons->addWidget(btnRecurrence);
    g->addLayout(buttons, 7, 0, 1, 5);
    g->setColumnStretch(1, 1);
    resize(560, 380);

    // toggled is sent only when the value changes. That is why setEvent() calls allDayChanged()
    // itself and also sets the enabled state of cbReminder.
    connect(chkAllDay, &QCheckBox::toggled, this, [this] { allDayChanged(); });
    connect(chkReminder, &QCheckBox::toggled, cbReminder, &QWidget::setEnabled);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { closeWithResult(mrCancel); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnRecurrence, &QPushButton::clicked, this, [this] { btnRecurrenceClick(); });
    addKey(Qt::Key_Escape, [this] { closeWithResult(mrCancel); });
    setEnterMovesFocus(false);
}

// A limit of 0 or less means none; 32767 is the normal maximum of a QLineEdit. The line edits cut
// text that is too long, while QPlainTextEdit has no such limit, so the message length is checked
// only when OK is pressed.
void SchedulerEventDialog::setTextLimits(int caption, int location, int message)
{
    m_limits[0] = caption;
    m_limits[1] = location;
    m_limits[2] = message;
    edtSubject->setMaxLength(caption > 0 ? caption : 32767);
    edtLocation->setMaxLength(location > 0 ? location : 32767);
}

// Fills every field from the event and keeps a copy of it, from which event() later starts. It
// also resets the rule and the delete flag, so the dialog can be filled again for another event.
void SchedulerEventDialog::setEvent(const SchedulerEvent& e, bool recurrenceAllowed)
{
    m_event = e;
    // Only a pattern hands its rule to the dialog; for other types the rule starts empty.
    m_rule = e.type == SchedulerEventType::Pattern ? e.recurrence : QString();
    m_delete = false;
    edtSubject->setText(e.caption);
    edtLocation->setText(e.location);
    // A stored label number outside the list selects the nearest row instead of leaving the combo
    // without a selection.
    cbLabel->setCurrentIndex(std::clamp(e.labelColor, 0, int(cbLabel->count()) - 1));
    chkAllDay->setChecked(e.allDay);
    edtStartDate->setDate(e.start.date());
    edtStartTime->setTime(e.start.time());
    // An all-day event shows its last day, not the midnight after it.
    const QDateTime end = e.allDay && e.finish > e.start ? e.finish.addDays(-1) : e.finish;
    // All day from 3 March 00:00 to 5 March 00:00 shows 4 March as its end; event() adds the day
    // again.
    edtEndDate->setDate(end.date());
    edtEndTime->setTime(end.time());
    cbState->setCurrentIndex(std::clamp(e.state, 0, 3));
    chkReminder->setChecked(e.reminder);
    int r = cbReminder->findData(e.reminderMinutes);
    // A stored value that is not in the table, such as 45 minutes, gets its own row, so that
    // opening and saving the event does not change it. The row stays in the list and is found by
    // findData() next time.
    if (r < 0) {
        cbReminder->addItem(QStringLiteral("%1 dakika").arg(e.reminderMinutes), e.reminderMinutes);
        r = cbReminder->count() - 1;
    }
    cbReminder->setCurrentIndex(r);
    cbReminder->setEnabled(e.reminder);
    memMessage->setPlainText(e.message);
    btnRecurrence->setVisible(recurrenceAllowed);
    // An event with id 0 is taken as not stored yet, so there is nothing to delete.
    btnDelete->setVisible(e.id != 0);
    // Needed even when the tick did not change, because then no toggled signal has come.
    allDayChanged();
    showRecurrence();
}

// Builds the event from the fields on top of the copy kept by setEvent(), so that members without
// a field here, such as the id, come back unchanged. It checks nothing; btnOkClick() does that on
// the result.
SchedulerEvent SchedulerEventDialog::event() const
{
    SchedulerEvent e = m_event;
    e.caption = edtSubject->text().trimmed();
    e.location = edtLocation->text().trimmed();
    e.labelColor = cbLabel->currentIndex();
    e.allDay = chkAllDay->isChecked();
    if (e.allDay) {
        e.start = QDateTime(edtStartDate->date(), QTime(0, 0));
        // The finish is exclusive: an all-day event with 3 March in both date fields runs from 3
        // March 00:00 to 4 March 00:00.
        e.finish = QDateTime(edtEndDate->date().addDays(1), QTime(0, 0));
    } else {
        e.start = QDateTime(edtStartDate->date(), edtStartTime->time());
        e.finish = QDateTime(edtEndDate->date(), edtEndTime->time());
    }
    e.state = cbState->currentIndex();
    e.reminder = chkReminder->isChecked();
    // The minutes are kept even when the reminder is off, so the chosen time is still there if it
    // is turned on later.
    e.reminderMinutes = cbReminder->currentData().toInt();
    e.message = memMessage->toPlainText();
    // A single occurrence keeps its type and recurrence as they came. For other events the rule
    // decides the type, so removing the repetition turns a pattern into a normal event.
    if (!e.isOccurrence()) {
        e.type = m_rule.isEmpty() ? SchedulerEventType::Normal : SchedulerEventType::Pattern;
        e.recurrence = m_rule;
    }
    return e;
}

// The time fields are hidden but not cleared, so unticking the box brings the earlier times back.
void SchedulerEventDialog::allDayChanged()
{
    const bool allDay = chkAllDay->isChecked();
    edtStartTime->setVisible(!allDay);
    edtEndTime->setVisible(!allDay);
}

// The label disappears when the rule is empty or cannot be parsed.
void SchedulerEventDialog::showRecurrence()
{
    const auto r = vn::sys::RecurrenceRule::parse(m_rule);
    lblRecurrence->setText(r ? QStringLiteral("Tekrar: ") + r->description() : QString());
    lblRecurrence->setVisible(r.has_value());
}

// Runs the checks in order and shows the message of the first that fails. Returns true only when
// the dialog has been closed with mrOk.
bool SchedulerEventDialog::btnOkClick()
{
    const SchedulerEvent e = event();
    QString why;
    // The dates are checked first because the comparison of start and finish below means nothing
    // with an invalid date. The caller's validator comes last and so sees only an event that
    // passed the checks before it; an empty text from it means accepted.
    if (!edtStartDate->date().isValid() || !edtEndDate->date().isValid())
        why = QStringLiteral("Başlangıç ve bitiş tarihini girin.");
    else if (e.finish < e.start)
        why = QStringLiteral("Bitiş zamanı başlangıçtan önce olamaz.");
    else if (m_limits[0] > 0 && e.caption.size() > m_limits[0])
        why = QStringLiteral("Konu en çok %1 karakter olabilir.").arg(m_limits[0]);
    else if (m_limits[1] > 0 && e.location.size() > m_limits[1])
        why = QStringLiteral("Yer en çok %1 karakter olabilir.").arg(m_limits[1]);
    else if (m_limits[2] > 0 && e.message.size() > m_limits[2])
        why = QStringLiteral("Açıklama en çok %1 karakter olabilir (şu an %2).").arg(m_limits[2]).arg(e.message.size());
    else if (m_validator)
        why = m_validator(e);
    if (!why.isEmpty()) {
        Dialogs::message(why);
        return false;
    }
    closeWithResult(mrOk);
    return true;
}

// Closes without checking the fields, as their contents no longer matter. The caller must look at
// the delete flag before it stores anything, since the result is mrOk here too.
void SchedulerEventDialog::btnDeleteClick()
{
    m_delete = true;
    closeWithResult(mrOk);
}

// Lets the user change the rule in a RecurrenceDialog. The outcome stays in this dialog's fields
// and reaches the caller only through event().
void SchedulerEventDialog::btnRecurrenceClick()
{
    RecurrenceDialog d(this);
    d.ensureCreated();
    d.setRule(vn::sys::RecurrenceRule::parse(m_rule), edtStartDate->date());
    // Cancel leaves the rule and both dates as they were.
    if (d.showModal() != mrOk)
        return;
    // Asked before rule(), because after a removal the recurrence fields may still describe a
    // usable rule.
    if (d.removeRequested()) {
        m_rule.clear();
    } else if (const auto r = d.rule()) {
        m_rule = r->toString();
        // The series starts on the day the repetition names; the event keeps its length.
        const QDate start = d.start();
        if (start.isValid() && start != edtStartDate->date()) {
            // Measured before the start date is changed, otherwise the old length would be lost.
            // An event from 3 to 5 March has 2 days; moved to 10 March it ends on 12 March.
            const qint64 days = edtStartDate->date().daysTo(edtEndDate->date());
            edtStartDate->setDate(start);
            edtEndDate->setDate(start.addDays(days));
        }
    }
    showRecurrence();
}

// ---------------------------------------------------------------- recurrence

RecurrenceDialog::RecurrenceDialog(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Olay Tekrarı"));
    auto* v = new QVBoxLayout(this);

    auto* desen = new QGroupBox(QStringLiteral("Tekrar Deseni"), this);
    auto* dh = new QHBoxLayout(desen);
    auto* secim = new QVBoxLayout;
    rbDaily = named<QRadioButton>(desen, "rbDaily", QStringLiteral("Günlük"));
    rbWeekly = named<QRadioButton>(desen, "rbWeekly", QStringLiteral("Haftalık"));
    rbMonthly = named<QRadioButton>(desen, "rbMonthly", QStringLiteral("Aylık"));
    rbYearly = named<QRadioButton>(desen, "rbYearly", QStringLiteral("Yıllık"));
    auto* sikliklar = new QButtonGroup(this);
    int i = 0;
    // The ids 0 to 3 are also the page numbers, so the buttons, the pages added below and the
    // values of Frequency must stay in the same order.
    for (QRadioButton* rb : {rbDaily, rbWeekly, rbMonthly, rbYearly}) {
        secim->addWidget(rb);
        sikliklar->addButton(rb, i++);
    }
    secim->addStretch();
    dh->addLayout(secim);
    pages = named<QStackedWidget>(desen, "pages");
    dh->addWidget(pages, 1);

    // Daily.
    {
        auto* p = new QWidget(pages);
        auto* g = new QGridLayout(p);
        // Radio buttons exclude each other among those with the same parent. With the page as
        // parent, this pair is independent of the frequency buttons and of the pairs on other
        // pages.
        rbDailyEvery = named<QRadioButton>(p, "rbDailyEvery", QStringLiteral("Her"));
        spDailyInterval = spin(p, "spDailyInterval", 1, 999);
        rbDailyWorkDays = named<QRadioButton>(p, "rbDailyWorkDays", QStringLiteral("Her hafta içi günü"));
        g->addWidget(rbDailyEvery, 0, 0);
        g->addWidget(spDailyInterval, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("günde bir"), p), 0, 2);
        g->addWidget(rbDailyWorkDays, 1, 0, 1, 3);
        g->setColumnStretch(3, 1);
        g->setRowStretch(2, 1);
        pages->addWidget(p);
    }
    // Weekly.
    {
        auto* p = new QWidget(pages);
        auto* g = new QGridLayout(p);
        spWeeklyInterval = spin(p, "spWeeklyInterval", 1, 999);
        g->addWidget(new QLabel(QStringLiteral("Her"), p), 0, 0);
        g->addWidget(spWeeklyInterval, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("haftada bir, şu günlerde:"), p), 0, 2, 1, 2);
        static const char* const names[] = {"chkMonday", "chkTuesday", "chkWednesday", "chkThursday",
                                            "chkFriday", "chkSaturday", "chkSunday"};
        for (int d = 0; d < 7; ++d) {
            chkWeekDay[d] = named<QCheckBox>(p, names[d], vn::sys::weekDayName(d + 1));
            // Four days to a row below the heading: Monday is at row 1, column 0 and Sunday (d =
            // 6) at row 2, column 2.
            g->addWidget(chkWeekDay[d], 1 + d / 4, d % 4);
        }
        g->setRowStretch(3, 1);
        pages->addWidget(p);
    }
    // Monthly.
    {
        auto* p = new QWidget(pages);
        auto* g = new QGridLayout(p);
        rbMonthlyDay = named<QRadioButton>(p, "rbMonthlyDay", QStringLiteral("Her"));
        spMonthlyInterval = spin(p, "spMonthlyInterval", 1, 999);
        spMonthlyDay = spin(p, "spMonthlyDay", 1, 31);
        rbMonthlyWeekDay = named<QRadioButton>(p, "rbMonthlyWeekDay", QStringLiteral("Her"));
        // Each of the two monthly forms has its own interval field; rule() reads the one beside
        // the checked button.
        spMonthlyInterval2 = spin(p, "spMonthlyInterval2", 1, 999);
        cbMonthlyOrdinal = named<QComboBox>(p, "cbMonthlyOrdinal");
        cbMonthlyOrdinal->addItems(ordinalNames());
        cbMonthlyWeekDay = weekDayCombo(p, "cbMonthlyWeekDay");
        g->addWidget(rbMonthlyDay, 0, 0);
        g->addWidget(spMonthlyInterval, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("ayda bir, ayın"), p), 0, 2);
        g->addWidget(spMonthlyDay, 0, 3);
        g->addWidget(new QLabel(QStringLiteral(". günü"), p), 0, 4);
        g->addWidget(rbMonthlyWeekDay, 1, 0);
        g->addWidget(spMonthlyInterval2, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("ayda bir, ayın"), p), 1, 2);
        g->addWidget(cbMonthlyOrdinal, 1, 3);
        g->addWidget(cbMonthlyWeekDay, 1, 4);
        g->setColumnStretch(5, 1);
        g->setRowStretch(2, 1);
        pages->addWidget(p);
    }
    // Yearly.
    {
        auto* p = new QWidget(pages);
        auto* g = new QGridLayout(p);
        rbYearlyDay = named<QRadioButton>(p, "rbYearlyDay", QStringLiteral("Her yıl"));
        cbYearlyMonth = monthCombo(p, "cbYearlyMonth");
        spYearlyDay = spin(p, "spYearlyDay", 1, 31);
        rbYearlyWeekDay = named<QRadioButton>(p, "rbYearlyWeekDay", QStringLiteral("Her yıl"));
        cbYearlyMonth2 = monthCombo(p, "cbYearlyMonth2");
        cbYearlyOrdinal = named<QComboBox>(p, "cbYearlyOrdinal");
        cbYearlyOrdinal->addItems(ordinalNames());
        cbYearlyWeekDay = weekDayCombo(p, "cbYearlyWeekDay");
        g->addWidget(rbYearlyDay, 0, 0);
        g->addWidget(spYearlyDay, 0, 1);
        g->addWidget(cbYearlyMonth, 0, 2);
        g->addWidget(rbYearlyWeekDay, 1, 0);
        g->addWidget(cbYearlyMonth2, 1, 1);
        g->addWidget(new QLabel(QStringLiteral("ayının"), p), 1, 2);
        g->addWidget(cbYearlyOrdinal, 1, 3);
        g->addWidget(cbYearlyWeekDay, 1, 4);
        g->setColumnStretch(5, 1);
        g->setRowStretch(2, 1);
        pages->addWidget(p);
    }
    // idClicked comes from a user's click and not from setChecked(), so setRule() has to switch
    // the page itself.
    connect(sikliklar, &QButtonGroup::idClicked, pages, &QStackedWidget::setCurrentIndex);
    v->addWidget(desen);

    auto* aralik = new QGroupBox(QStringLiteral("Tekrar Aralığı"), this);
    auto* ag = new QGridLayout(aralik);
    edtStart = named<DbDateEdit>(aralik, "edtStart");
    // The three ways to end share this group box as parent, so exactly one of them stays checked
    // once setRule() has chosen one.
    rbNoEnd = named<QRadioButton>(aralik, "rbNoEnd", QStringLiteral("Bitiş yok"));
    rbEndAfter = named<QRadioButton>(aralik, "rbEndAfter", QStringLiteral("Şu kadar tekrardan sonra bitir:"));
    spCount = spin(aralik, "spCount", 1, 99999);
    rbEndBy = named<QRadioButton>(aralik, "rbEndBy", QStringLiteral("Bitiş tarihi:"));
    edtEndBy = named<DbDateEdit>(aralik, "edtEndBy");
    ag->addWidget(new QLabel(QStringLiteral("Başlangıç:"), aralik), 0, 0);
    ag->addWidget(edtStart, 0, 1);
    ag->addWidget(rbNoEnd, 0, 2);
    ag->addWidget(rbEndAfter, 1, 2);
    ag->addWidget(spCount, 1, 3);
    ag->addWidget(rbEndBy, 2, 2);
    ag->addWidget(edtEndBy, 2, 3);
    ag->setColumnStretch(4, 1);
    v->addWidget(aralik);

    auto* buttons = new QHBoxLayout;
    btnOk = named<QPushButton>(this, "btnOk", QStringLiteral("Tamam"));
    btnCancel = named<QPushButton>(this, "btnCancel", QStringLiteral("İptal"));
    btnRemove = named<QPushButton>(this, "btnRemove", QStringLiteral("Tekrarı Kaldır"));
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnRemove);
    v->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { closeWithResult(mrCancel); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { btnRemoveClick(); });
    addKey(Qt::Key_Escape, [this] { closeWithResult(mrCancel); });
    resize(620, 340);
}

// Fills the dialog in two passes: first defaults on every page, then the values of the rule on its
// own page. Without a rule it offers a weekly one on the weekday of the start. An invalid start is
// replaced by today.
void RecurrenceDialog::setRule(const std::optional<vn::sys::RecurrenceRule>& rule, const QDate& start)
{
    using F = vn::sys::RecurrenceRule::Frequency;
    const QDate s = start.isValid() ? start : QDate::currentDate();
    m_remove = false;
    // There is something to remove only when a rule was given.
    btnRemove->setVisible(rule.has_value());
    // Defaults from the start day for the pages the rule does not use.
    spDailyInterval->setValue(1);
    rbDailyEvery->setChecked(true);
    spWeeklyInterval->setValue(1);
    for (int d = 0; d < 7; ++d)
        chkWeekDay[d]->setChecked(d + 1 == s.dayOfWeek());
    rbMonthlyDay->setChecked(true);
    spMonthlyInterval->setValue(1);
    spMonthlyInterval2->setValue(1);
    spMonthlyDay->setValue(s.day());
    // Finds which one of its weekday in the month the start is: the 17th gives 16 / 7 = 2, the
    // third; the 28th gives 3, the fourth; the 29th gives 4, the last.
    cbMonthlyOrdinal->setCurrentIndex(std::min(4, (s.day() - 1) / 7));
    cbMonthlyWeekDay->setCurrentIndex(s.dayOfWeek() - 1);
    rbYearlyDay->setChecked(true);
    cbYearlyMonth->setCurrentIndex(s.month() - 1);
    cbYearlyMonth2->setCurrentIndex(s.month() - 1);
    spYearlyDay->setValue(s.day());
    cbYearlyOrdinal->setCurrentIndex(std::min(4, (s.day() - 1) / 7));
    cbYearlyWeekDay->setCurrentIndex(s.dayOfWeek() - 1);
    edtStart->setDate(s);
    rbNoEnd->setChecked(true);
    spCount->setValue(10);
    // Only a proposal, used if the user picks an end date. addMonths() goes to the last day of a
    // shorter month, so 30 November gives the end of February.
    edtEndBy->setDate(s.addMonths(3));

    // The lambda runs even when a rule is given, as the argument of value_or() is evaluated first;
    // it must stay free of side effects.
    const vn::sys::RecurrenceRule r = rule.value_or([&] {
        vn::sys::RecurrenceRule w;
        w.frequency = F::Weekly;
        w.weekDays = {s.dayOfWeek()};
        return w;
    }());
    switch (r.frequency) {
    case F::Daily:
        rbDaily->setChecked(true);
        spDailyInterval->setValue(r.interval);
        break;
    case F::Weekly:
        rbWeekly->setChecked(true);
        spWeeklyInterval->setValue(r.interval);
        // A weekly rule without days is shown as repeating on the weekday of the start.
        for (int d = 0; d < 7; ++d)
            chkWeekDay[d]->setChecked(r.weekDays.isEmpty() ? d + 1 == s.dayOfWeek() : r.weekDays.contains(d + 1));
        break;
    case F::Monthly:
        rbMonthly->setChecked(true);
        // An ordinal other than 0 marks the form with a weekday, such as the second Tuesday; 0
        // means a fixed day of the month.
        if (r.weekDayOrdinal != 0) {
            rbMonthlyWeekDay->setChecked(true);
            spMonthlyInterval2->setValue(r.interval);
            cbMonthlyOrdinal->setCurrentIndex(indexFromOrdinal(r.weekDayOrdinal));
            // The combo holds one day, so the first of the list is shown, or Monday if the list is
            // empty.
            cbMonthlyWeekDay->setCurrentIndex(r.weekDays.value(0, 1) - 1);
        } else {
            spMonthlyInterval->setValue(r.interval);
            spMonthlyDay->setValue(r.monthDay > 0 ? r.monthDay : s.day());
        }
        break;
    case F::Yearly:
        rbYearly->setChecked(true);
        if (r.weekDayOrdinal != 0) {
            rbYearlyWeekDay->setChecked(true);
            cbYearlyMonth2->setCurrentIndex((r.month > 0 ? r.month : s.month()) - 1);
            cbYearlyOrdinal->setCurrentIndex(indexFromOrdinal(r.weekDayOrdinal));
            cbYearlyWeekDay->setCurrentIndex(r.weekDays.value(0, 1) - 1);
        } else {
            // A rule that names no month or day takes them from the start.
            cbYearlyMonth->setCurrentIndex((r.month > 0 ? r.month : s.month()) - 1);
            spYearlyDay->setValue(r.monthDay > 0 ? r.monthDay : s.day());
        }
        break;
    }
    // Relies on Frequency being numbered in the order of the pages.
    pages->setCurrentIndex(int(r.frequency));
    // A count wins over an end date. With neither, the choice of no end made among the defaults
    // stays.
    if (r.count > 0) {
        rbEndAfter->setChecked(true);
        spCount->setValue(r.count);
    } else if (r.until.isValid()) {
        rbEndBy->setChecked(true);
        edtEndBy->setDate(r.until);
    }
}

// Reads only the page of the checked frequency, and gives nullopt when the fields make no usable
// rule. The start date is not part of the rule; start() returns it.
std::optional<vn::sys::RecurrenceRule> RecurrenceDialog::rule() const
{
    using F = vn::sys::RecurrenceRule::Frequency;
    vn::sys::RecurrenceRule r;
    if (rbDaily->isChecked()) {
        // Every working day is expressed as a weekly rule on days 1 to 5. Opened again, such a
        // rule therefore appears on the weekly page with Monday to Friday ticked.
        if (rbDailyWorkDays->isChecked()) {
            r.frequency = F::Weekly;
            r.weekDays = {1, 2, 3, 4, 5};
        } else {
            r.frequency = F::Daily;
            r.interval = spDailyInterval->value();
        }
    } else if (rbWeekly->isChecked()) {
        r.frequency = F::Weekly;
        r.interval = spWeeklyInterval->value();
        for (int d = 0; d < 7; ++d)
            if (chkWeekDay[d]->isChecked())
                r.weekDays << d + 1;
        if (r.weekDays.isEmpty())
            return std::nullopt;
    } else if (rbMonthly->isChecked()) {
        r.frequency = F::Monthly;
        if (rbMonthlyWeekDay->isChecked()) {
            r.interval = spMonthlyInterval2->value();
            r.weekDayOrdinal = ordinalFromIndex(cbMonthlyOrdinal->currentIndex());
            r.weekDays = {cbMonthlyWeekDay->currentIndex() + 1};
        } else {
            r.interval = spMonthlyInterval->value();
            r.monthDay = spMonthlyDay->value();
        }
    } else {
        r.frequency = F::Yearly;
        if (rbYearlyWeekDay->isChecked()) {
            r.month = cbYearlyMonth2->currentIndex() + 1;
            r.weekDayOrdinal = ordinalFromIndex(cbYearlyOrdinal->currentIndex());
            r.weekDays = {cbYearlyWeekDay->currentIndex() + 1};
        } else {
            r.month = cbYearlyMonth->currentIndex() + 1;
            r.monthDay = spYearlyDay->value();
            // 29 February is accepted, while 30 February and 31 April are refused.
            if (!QDate(2000, r.month, r.monthDay).isValid())  // 2000: a leap year
                return std::nullopt;
        }
    }
    // At most one of count and until is set; with no end chosen both keep their defaults.
    if (rbEndAfter->isChecked())
        r.count = spCount->value();
    else if (rbEndBy->isChecked())
        r.until = edtEndBy->date();
    // The end date is tested separately because an invalid until in a rule reads as having no end,
    // so an empty date field would otherwise be taken as endless.
    if (!r.isValid() || (rbEndBy->isChecked() && !r.until.isValid()))
        return std::nullopt;
    return r;
}

QDate RecurrenceDialog::start() const
{
    return edtStart->date();
}

// Reads the rule once and tests it together with the start. The order matters: the tests that use
// *r come after the one for a missing rule, and the last one asks for occurrence 0 to see whether
// the rule gives any date at all.
bool RecurrenceDialog::btnOkClick()
{
    const auto r = rule();
    QString why;
    if (!start().isValid())
        why = QStringLiteral("Tekrarın başlangıç tarihini girin.");
    else if (!r)
        why = rbWeekly->isChecked() ? QStringLiteral("En az bir gün seçin.") : QStringLiteral("Tekrar bilgisi geçersiz.");
    else if (r->until.isValid() && r->until < start())
        why = QStringLiteral("Bitiş tarihi başlangıçtan önce olamaz.");
    else if (!vn::sys::occurrenceStart(*r, QDateTime(start(), QTime(0, 0)), 0).isValid())
        why = QStringLiteral("Bu tekrar kuralına uyan bir tarih yok.");
    if (!why.isEmpty()) {
        Dialogs::message(why);
        return false;
    }
    closeWithResult(mrOk);
    return true;
}

// Skips the checks of btnOkClick(), since the rule is to be dropped. The caller has to ask for the
// flag before it reads rule().
void RecurrenceDialog::btnRemoveClick()
{
    m_remove = true;
    closeWithResult(mrOk);
}

// ---------------------------------------------------------------- go to date

GoToDateDialog::GoToDateDialog(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Tarihe Git"));
    auto* g = new QGridLayout(this);
    edtDate = named<DbDateEdit>(this, "edtDate");
    cbView = named<QComboBox>(this, "cbView");
    // In the order of Scheduler::View.
    cbView->addItems({QStringLiteral("Gün"), QStringLiteral("Çalışma Haftası"), QStringLiteral("Hafta"),
                      QStringLiteral("Ay"), QStringLiteral("Yıl"), QStringLiteral("TimeGrid")});
    btnOk = named<QPushButton>(this, "btnOk", QStringLiteral("Tamam"));
    btnCancel = named<QPushButton>(this, "btnCancel", QStringLiteral("İptal"));
    g->addWidget(new QLabel(QStringLiteral("Tarih:"), this), 0, 0);
    g->addWidget(edtDate, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Görünüm:"), this), 1, 0);
    g->addWidget(cbView, 1, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnOk);
    b->addWidget(btnCancel);
    g->addLayout(b, 2, 0, 1, 2);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { closeWithResult(mrCancel); });
    addKey(Qt::Key_Escape, [this] { closeWithResult(mrCancel); });
}

// The view is the number of a Scheduler::View; one outside the list goes to the nearest row, so 9
// selects the last, row 5.
void GoToDateDialog::setValues(const QDate& date, int view)
{
    edtDate->setDate(date);
    cbView->setCurrentIndex(std::clamp(view, 0, int(cbView->count()) - 1));
}

QDate GoToDateDialog::date() const
{
    return edtDate->date();
}

// The row number, which the caller can turn back into a Scheduler::View because both have the same
// order.
int GoToDateDialog::view() const
{
    return cbView->currentIndex();
}

// Only the date needs a check: the view comes from a fixed list, while the date field may be left
// without a valid date.
bool GoToDateDialog::btnOkClick()
{
    if (!date().isValid()) {
        Dialogs::message(QStringLiteral("Geçerli bir tarih girin."));
        return false;
    }
    closeWithResult(mrOk);
    return true;
}

}  // namespace vn::ui
