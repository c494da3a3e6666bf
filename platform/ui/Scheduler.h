#pragma once

// A calendar of events over a storage (platform/ui/SchedulerTypes.h): the
// views of a day (several days side by side on a vertical time ruler), the
// working days of a week, a week of day cells, a month, a year of twelve
// small months with the event days marked, and a time grid (days on a
// horizontal time axis); a date navigator with the event days in bold; an
// event dialog with repetition.
//
//   sched = new vn::ui::Scheduler(this);
//   sched->setStorage(depo);
//   sched->setControlBox(panel);                   // under the navigator
//   sched->goToDate(QDate::currentDate());
//   sched->setView(vn::ui::Scheduler::View::Week);
//   sched->newEvent();                             // the dialog at the selected time
//
// A view reads only its own range from the storage (the Year view only the
// days that hold events), again when the range changes, after every change
// made through it, and on refresh().
//
// Double click: on an event opens it (a repetition asks whether the one or
// the series), elsewhere a new event at the selected time; in the year
// view it opens the day. Ctrl+click adds an event to the selection.

#include "platform/ui/SchedulerTypes.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QTime>
#include <QWidget>

#include <optional>

class QSplitter;

namespace vn::ui {

class DateNavigator;
class SchedulerCanvas;

class Scheduler : public QWidget {
    Q_OBJECT
public:
    enum class View { Day, WorkWeek, Week, Month, Year, TimeGrid };
    // Ways of drawing; the native style (setNativeStyle) draws with the
    // platform's style whatever the kind.
    enum class Look { Flat, Standard, UltraFlat, Office11 };

    struct Options {
        bool dayAllDayArea = true;         // day views: the all-day area above the times
        bool alwaysShowTime = false;       // day views: the time in every event box
        bool dayWorkTimeOnly = false;      // day views: only the working hours
        bool rulerMinutes = true;          // day views: minutes on the time ruler
        bool weekCompressWeekends = true;  // week: Saturday and Sunday share a cell
        bool weekSingleColumn = false;     // week: the days in one column
        bool monthCompressWeekends = true; // month: Saturday and Sunday share a column
        bool timeGridWorkTimeOnly = false; // time grid: working hours and days only
        bool yearAllDayOnly = false;       // year: only all-day events mark a day
        bool allowIntersect = true;        // two events may share a time
        QTime workStart = QTime(8, 0);
        QTime workFinish = QTime(17, 0);
        friend bool operator==(const Options&, const Options&) = default;
    };

    explicit Scheduler(QWidget* parent = nullptr);
    ~Scheduler() override;

    void setStorage(SchedulerStorage* storage);
    SchedulerStorage* storage() const { return m_storage; }

    // ---------------------------------------------------------------- views
    void setView(View v);
    View view() const { return m_view; }
    // Shows the date in the current view and selects it (at the work start
    // in the day views).
    void goToDate(const QDate& d);
    QDate date() const { return m_date; }
    // The selected time: [start, finish).
    void selectTime(const QDateTime& start, const QDateTime& finish);
    QDateTime selectionStart() const { return m_selStart; }
    QDateTime selectionFinish() const { return m_selFinish; }
    // The days the view shows (the Year view: every day of the year).
    QList<QDate> visibleDays() const;
    // The range read from the storage.
    QDateTime rangeStart() const { return m_rangeStart; }
    QDateTime rangeFinish() const { return m_rangeFinish; }
    // Reads the range again (and the navigator's days).
    void refresh();
    // How many times the storage was read (events or days).
    int readCount() const { return m_reads; }
    // On: the range is read again whenever the window becomes active, so
    // that rows stored by another workstation appear.
    void setSmartRefresh(bool on) { m_smartRefresh = on; }
    bool smartRefresh() const { return m_smartRefresh; }

    const Options& options() const { return m_options; }
    void setOptions(const Options& o);

    void setLook(Look l);
    Look look() const { return m_look; }
    void setNativeStyle(bool on);
    bool nativeStyle() const { return m_native; }

    // ---------------------------------------------------------------- parts
    DateNavigator* navigator() const { return m_navigator; }
    void setNavigatorVisible(bool on);
    bool navigatorVisible() const;
    // A panel of the caller's below the navigator.
    void setControlBox(QWidget* w);
    void setControlBoxVisible(bool on);
    bool controlBoxVisible() const;
    // The views right of the navigator (true) or left of it.
    void setViewsAtRight(bool on);
    bool viewsAtRight() const { return m_viewsAtRight; }
    // The area that draws the views.
    QWidget* viewWidget() const;

    // ---------------------------------------------------------------- events
    // The events read for the range.
    const QList<SchedulerEvent>& loadedEvents() const { return m_events; }
    // The events the view shows on a day (every event touching it; the
    // Year view: none, it marks days only), in the order drawn.
    QList<SchedulerEvent> eventsOn(const QDate& day) const;
    // The days the Year view marks.
    QSet<QDate> markedDays() const { return m_markedDays; }
    QList<SchedulerEvent> selectedEvents() const;
    void selectEvent(const SchedulerEvent& e, bool add = false);
    void clearEventSelection();
    // Where the view draws the event (first box), empty when not shown; and
    // the event at a point of viewWidget().
    QRect eventRect(const SchedulerEvent& e) const;
    std::optional<SchedulerEvent> eventAt(const QPoint& p) const;

    // ---------------------------------------------------------------- commands
    void setTextLimits(int caption, int location, int message);
    // The event dialog for a new event at the selection; true when stored.
    bool newEvent();
    bool newEventAt(const QDateTime& start, const QDateTime& finish, bool allDay);
    // Opens an event in the dialog; a repetition asks whether the one or the
    // series. True when something was stored or removed.
    bool editEvent(const SchedulerEvent& e);
    // Removes an event; a repetition asks whether the one or the series.
    bool deleteEvent(const SchedulerEvent& e);
    // "Tarihe Git": asks for a date and a view, then shows them.
    bool goToDateDialog();

signals:
    void selectionChanged();
    void rangeChanged();
    void eventsChanged();
    void viewChanged(vn::ui::Scheduler::View view);

protected:
    bool event(QEvent* e) override;

private:
    friend class SchedulerCanvas;
    void load();
    void selectDate();
    void afterChange();
    bool runDialog(SchedulerEvent e, bool recurrenceAllowed);
    // A repetition: asks whether the one or the series (verb: "açmak", "silmek");
    // the event to work on, nullopt when cancelled or the series is gone.
    std::optional<SchedulerEvent> oneOrSeries(const SchedulerEvent& e, const QString& verb, bool* series);
    QString intersectionMessage(const SchedulerEvent& e) const;
    void layoutParts();

    SchedulerStorage* m_storage = nullptr;
    SchedulerCanvas* m_canvas = nullptr;
    DateNavigator* m_navigator = nullptr;
    QWidget* m_side = nullptr;
    QPointer<QWidget> m_controlBox;
    QSplitter* m_splitter = nullptr;
    View m_view = View::Week;
    QDate m_date;
    QDateTime m_selStart, m_selFinish;
    QDateTime m_rangeStart, m_rangeFinish;
    QList<SchedulerEvent> m_events;
    QSet<QDate> m_markedDays;
    QList<QPair<qint64, int>> m_selected;  // (id, recurrence index) of selected events
    Options m_options;
    Look m_look = Look::Office11;
    bool m_native = false;
    bool m_viewsAtRight = true;
    bool m_smartRefresh = false;
    int m_reads = 0;
    int m_limits[3] = {0, 0, 0};
};

}  // namespace vn::ui
