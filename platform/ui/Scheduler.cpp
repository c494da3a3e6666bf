/*
 * Shows calendar events in day, work week, week, month, year and time grid views and lets the user
 * select, create, edit and delete them. Scheduler holds the shared state (date, view, selection,
 * options and the events read for the visible range), and SchedulerCanvas turns it into cells and
 * boxes. The same layout() serves painting and hit testing, so a click finds what is drawn. A new
 * view, date or set of options goes through load(), which reads the storage again before
 * scrolling. A successful edit or deletion ends in afterChange(), which reloads and tells the
 * navigator and the listeners.
 */
#include "platform/ui/Scheduler.h"

#include "platform/sys/Recurrence.h"
#include "platform/ui/DateNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SchedulerDialogs.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QVBoxLayout>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace vn::ui {

namespace {

constexpr int kHeaderH = 24;   // day header of the day views
// An hour is 40 pixels and a full day 960. Layout, painting, hit testing and the scroll range of
// the day views all count in this unit and must stay in step.
constexpr int kSlotH = 20;     // half an hour
constexpr int kRulerW = 56;
constexpr int kAllDayRowH = 20;
constexpr int kLineH = 18;     // an event line in a day cell
constexpr int kGridHourW = 80; // time grid: an hour
constexpr int kGridRowH = 24;

using EventKey = QPair<qint64, int>;

// The selection is kept by this key and not by list position, because load() replaces the event
// list. An occurrence adds its recurrence index, so occurrences with the same id stay apart; other
// events get -1.
EventKey keyOf(const SchedulerEvent& e)
{
    return {e.id, e.type == SchedulerEventType::Occurrence ? e.recurrenceIndex : -1};
}

// Qt counts Monday as 1 and Sunday as 7. A Wednesday (3) moves back 2 days, a Sunday 6, and a
// Monday stays.
QDate mondayOf(const QDate& d)
{
    return d.addDays(1 - d.dayOfWeek());
}

QDateTime dayStart(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

// Whether the event touches the day (an event ending at midnight does not touch the next one).
bool touches(const SchedulerEvent& e, const QDate& d)
{
    const QDateTime a = dayStart(d), b = dayStart(d.addDays(1));
    // An event without length is placed by its start alone. The overlap test below would lose one
    // that starts and ends exactly at midnight, since its finish is not after the start of the
    // day.
    if (e.finish <= e.start)
        return e.start >= a && e.start < b;
    return e.start < b && e.finish > a;
}

// Untimed events come first, then the earlier start, and on equal starts the longer event. Equal
// events compare false both ways, which std::sort requires.
bool drawOrder(const SchedulerEvent& a, const SchedulerEvent& b)
{
    if (a.isTimed() != b.isTimed())
        return !a.isTimed();
    if (a.start != b.start)
        return a.start < b.start;
    return a.finish > b.finish;
}

// The longest form of the day's name that fits the width.
QString dayTitle(const QDate& d, int width, const QFontMetrics& fm)
{
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    // The formats run from longest to shortest, and the 8 pixels are the 4 that paintHeader()
    // keeps free on either side. If none fits, the bare day number is returned, however narrow the
    // width.
    for (const char* f : {"dddd d MMMM", "ddd d MMM", "d MMM", "d"}) {
        const QString t = tr.toString(d, QString::fromLatin1(f));
        if (fm.horizontalAdvance(t) + 8 <= width)
            return t;
    }
    return QString::number(d.day());
}

QString shortTime(const QDateTime& t)
{
    return t.time().toString(QStringLiteral("HH:mm"));
}

// colorsFor() fills this by position, so a field added or moved here must be added or moved in
// each of its lists.
struct Colors {
    QColor headerTop, headerBottom, headerText, line, work, free, selection, selectionText, outside, today, eventLine;
};

// The look's colours; the native style takes the application's palette.
Colors colorsFor(Scheduler::Look look, bool native, const QPalette& pal)
{
    if (native)
        return {pal.button().color(), pal.button().color(), pal.buttonText().color(), pal.mid().color(),
                pal.base().color(),   pal.alternateBase().color(), pal.highlight().color(),
                pal.highlightedText().color(), pal.window().color(), pal.highlight().color().lighter(170),
                pal.dark().color()};
    switch (look) {
    case Scheduler::Look::Office11:
        return {QColor(0xE3, 0xEF, 0xFF), QColor(0xAB, 0xC7, 0xEE), Qt::black, QColor(0x8D, 0xAE, 0xD9),
                QColor(0xFF, 0xFF, 0xD5), QColor(0xFF, 0xF4, 0xBC), QColor(0x31, 0x6A, 0xC5), Qt::white,
                QColor(0xF4, 0xF7, 0xFC), QColor(0xFF, 0xD3, 0x8B), QColor(0x5D, 0x8C, 0xC9)};
    case Scheduler::Look::UltraFlat:
        return {QColor(0xF2, 0xF2, 0xF2), QColor(0xF2, 0xF2, 0xF2), QColor(0x40, 0x40, 0x40), QColor(0xCC, 0xCC, 0xCC),
                Qt::white, QColor(0xF7, 0xF7, 0xF7), QColor(0x99, 0xB4, 0xD1), Qt::black, QColor(0xFA, 0xFA, 0xFA),
                QColor(0xFF, 0xE8, 0xB0), QColor(0x99, 0x99, 0x99)};
    // These two share the colours returned after the switch. They part in paintHeader(), where
    // Standard gets a shaded panel instead of a line.
    case Scheduler::Look::Flat:
    case Scheduler::Look::Standard:
        break;
    }
    return {QColor(0xD4, 0xD0, 0xC8), QColor(0xD4, 0xD0, 0xC8), Qt::black, QColor(0x80, 0x80, 0x80), Qt::white,
            QColor(0xEE, 0xEE, 0xEE), QColor(0x0A, 0x24, 0x6A), Qt::white, QColor(0xF4, 0xF4, 0xF4),
            QColor(0xFF, 0xE0, 0x9E), QColor(0x40, 0x40, 0x40)};
}

}  // namespace

// ---------------------------------------------------------------- canvas

// Draws the current view, hit-tests it and takes the mouse. Everything is
// laid out afresh for every paint and hit test (a view holds at most a few
// hundred boxes).
class SchedulerCanvas : public QAbstractScrollArea {
public:
    explicit SchedulerCanvas(Scheduler* s) : QAbstractScrollArea(s), m_s(s)
    {
        setObjectName(QStringLiteral("SchedulerCanvas"));
        // Without tracking, move events arrive only while a button is held, which is all the drag
        // selection needs.
        viewport()->setMouseTracking(false);
        setFrameShape(QFrame::StyledPanel);
        setMinimumSize(300, 200);
        // A layout reads the scroll positions when it is made, so repainting the viewport is
        // enough to show a scroll.
        connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    }

    struct Box {
        // Valid until the next load(), which refills the event list; a Box must not be kept across
        // one.
        int event;  // index into the scheduler's events
        QRect rect;
        bool line;  // a one-line entry of a day cell
    };
    struct Cell {
        QDate day;
        QRect rect;    // the whole cell (day views: the column)
        QRect header;
        // In the year view -1 marks a cell that is a month's frame and not a day. paintYear() and
        // timeAt() test for it.
        int hidden = 0;  // events that did not fit
    };
    // Which fields count depends on the view. Hours run from h0 up to but not including h1, and
    // top is where the times begin below the fixed headers. Year layouts have cells but no boxes,
    // as no events are read for them.
    struct Layout {
        QList<Cell> cells;
        QList<Box> boxes;
        // Day views.
        int h0 = 0, h1 = 24, top = 0, allDayH = 0;
        // Time grid.
        int gridHourW = kGridHourW;
        QList<QDate> gridDays;
    };

    Layout layout() const;
    void updateScrollBars();
    // The time of a point in the day views and the time grid; the day in the others.
    std::optional<QDateTime> timeAt(const QPoint& p, bool* wholeDay) const;
    void scrollToWorkStart();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* e) override
    {
        // The ranges depend on the size of the viewport, and in the time grid so does the width of
        // an hour, so they are worked out again after each resize.
        QAbstractScrollArea::resizeEvent(e);
        updateScrollBars();
    }
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    bool dayView() const
    {
        return m_s->m_view == Scheduler::View::Day || m_s->m_view == Scheduler::View::WorkWeek;
    }
    void layoutDayView(Layout& l) const;
    void layoutCells(Layout& l) const;
    void layoutYear(Layout& l) const;
    void layoutTimeGrid(Layout& l) const;
    void fillCellLines(Layout& l, Cell& c, int firstY) const;

    void paintHeader(QPainter& p, const QRect& r, const QString& text, bool today, const Colors& c,
                     Qt::Alignment align = Qt::AlignCenter) const;
    void paintEventBox(QPainter& p, const QRect& r, const SchedulerEvent& e, bool line, const Colors& c) const;
    void paintDayView(QPainter& p, const Layout& l, const Colors& c);
    void paintCells(QPainter& p, const Layout& l, const Colors& c);
    void paintYear(QPainter& p, const Layout& l, const Colors& c);
    void paintTimeGrid(QPainter& p, const Layout& l, const Colors& c);
    bool selectedTime(const QDateTime& a, const QDateTime& b) const
    {
        // Both ranges exclude their end: a selection of 09:00 to 09:30 marks the 09:00 slot but
        // not the one that starts at 09:30.
        return m_s->m_selStart.isValid() && a < m_s->m_selFinish && b > m_s->m_selStart;
    }

    Scheduler* m_s;
    // The slot or day where a left press began a selection. It is invalid after a press on an
    // event, so that a drag from there selects no time.
    QDateTime m_anchor;
    bool m_anchorWholeDay = false;
};

// Rectangles are in viewport coordinates with the scroll position already taken off, so callers
// compare them with mouse points directly.
SchedulerCanvas::Layout SchedulerCanvas::layout() const
{
    Layout l;
    switch (m_s->m_view) {
    case Scheduler::View::Day:
    case Scheduler::View::WorkWeek:
        layoutDayView(l);
        break;
    case Scheduler::View::Week:
    case Scheduler::View::Month:
        layoutCells(l);
        break;
    case Scheduler::View::Year:
        layoutYear(l);
        break;
    case Scheduler::View::TimeGrid:
        layoutTimeGrid(l);
        break;
    }
    return l;
}

void SchedulerCanvas::layoutDayView(Layout& l) const
{
    const Scheduler::Options& o = m_s->m_options;
    const QList<QDate> days = m_s->visibleDays();
    const QList<SchedulerEvent>& ev = m_s->m_events;
    l.h0 = o.dayWorkTimeOnly ? o.workStart.hour() : 0;
    // A finish with minutes is rounded up to the next full hour: 17:30 gives 18, 17:00 stays 17,
    // and 23:30 gives 24. A finish hour not after the start still leaves one hour to show, since
    // the code below needs a range that is not empty.
    l.h1 = o.dayWorkTimeOnly ? std::min(24, o.workFinish.hour() + (o.workFinish.minute() > 0 ? 1 : 0)) : 24;
    if (l.h1 <= l.h0)
        l.h1 = std::min(24, l.h0 + 1);
    const int w = viewport()->width();
    const int n = std::max<int>(1, int(days.size()));
    // What is left after the ruler is shared equally: a viewport of 856 pixels with five days
    // gives (856 - 56) / 5 = 160 each. The minimum of 10 keeps columns usable in a very narrow
    // window.
    const int colW = std::max(10, (w - kRulerW) / n);
    auto colX = [&](int i) { return kRulerW + i * colW; };

    // The all-day area: events that are not timed, in lanes across the columns.
    QList<int> lanes;  // per all-day event box: lane
    QList<QPair<int, QPair<int, int>>> spans;  // event, first and last column
    if (o.dayAllDayArea) {
        QList<int> order;
        for (int i = 0; i < ev.size(); ++i)
            if (!ev[i].isTimed())
                order << i;
        std::sort(order.begin(), order.end(), [&](int a, int b) { return drawOrder(ev[a], ev[b]); });
        QList<int> laneEnd;  // last column used per lane
        // Each event takes the first lane whose last used column lies before its own first one.
        // With A on columns 0 to 2, B on 2 and C on 3, A gets lane 0, B gets lane 1 because lane 0
        // is used up to column 2, and C goes back to lane 0.
        for (int i : order) {
            int first = -1, last = -1;
            for (int c = 0; c < days.size(); ++c)
                if (touches(ev[i], days[c])) {
                    if (first < 0)
                        first = c;
                    last = c;
                }
            // An event that touches none of the shown days has no column to start in and gets no
            // box.
            if (first < 0)
                continue;
            int lane = 0;
            while (lane < laneEnd.size() && laneEnd[lane] >= first)
                ++lane;
            if (lane == laneEnd.size())
                laneEnd << last;
            else
                laneEnd[lane] = last;
            spans.append({i, {first, last}});
            lanes << lane;
        }
        // One lane is kept even when there are no all-day events, so the area can still be
        // clicked: one lane gives 24 pixels, three give 64.
        l.allDayH = std::max<int>(1, int(laneEnd.size())) * kAllDayRowH + 4;
    }
    l.top = kHeaderH + l.allDayH;
    for (int c = 0; c < days.size(); ++c) {
        Cell cell;
        cell.day = days[c];
        cell.rect = QRect(colX(c), 0, colW, viewport()->height());
        cell.header = QRect(colX(c), 0, colW, kHeaderH);
        l.cells << cell;
    }
    for (int k = 0; k < spans.size(); ++k) {
        const auto& [i, cols] = spans[k];
        const QRect r(colX(cols.first) + 2, kHeaderH + 2 + lanes[k] * kAllDayRowH,
                      (cols.second - cols.first + 1) * colW - 4, kAllDayRowH - 2);
        l.boxes.append({i, r, false});
    }

    // The times: per column, the segments of the day in lanes of overlapping groups.
    const int scroll = verticalScrollBar()->value();
    // Turns a time into a y position and holds times outside the shown hours at the nearest edge.
    // With h0 = 8, 09:30 is 90 minutes in, so it lies 90 * 40 / 60 = 60 pixels below top, less the
    // scroll position.
    auto yOf = [&](const QDateTime& t, const QDate& d) {
        const qint64 mins = dayStart(d).secsTo(t) / 60;
        const qint64 rel = std::clamp<qint64>(mins - l.h0 * 60, 0, (l.h1 - l.h0) * 60);
        return l.top + int(rel * kSlotH * 2 / 60) - scroll;
    };
    for (int c = 0; c < days.size(); ++c) {
        struct Seg {
            int event;
            QDateTime a, b;
            int lane = 0, lanes = 1;
        };
        QList<Seg> segs;
        for (int i = 0; i < ev.size(); ++i) {
            // With the all-day area switched off, untimed events are drawn among the times
            // instead, so they are not lost from the view.
            const bool timed = ev[i].isTimed();
            if ((!timed && o.dayAllDayArea) || !touches(ev[i], days[c]))
                continue;
            // An event is cut at midnight: one from 22:00 to 02:00 gives a segment of 22:00 to
            // 24:00 on its first day and one of 00:00 to 02:00 on the next.
            const QDateTime a = std::max(ev[i].start, dayStart(days[c]));
            const QDateTime b = std::min(ev[i].finish, dayStart(days[c].addDays(1)));
            segs.append({i, a, std::max(a, b)});
        }
        std::sort(segs.begin(), segs.end(), [](const Seg& x, const Seg& y) { return x.a < y.a || (x.a == y.a && x.b > y.b); });
        // Groups of overlapping segments share the width of the column.
        int g0 = 0;
        while (g0 < segs.size()) {
            // A segment counts as at least 15 minutes (900 seconds) long here, so two events
            // without length at the same time overlap and get lanes of their own.
            QDateTime groupEnd = std::max(segs[g0].b, segs[g0].a.addSecs(900));
            QList<QDateTime> laneEnd;
            int g1 = g0;
            // A group grows while the next segment starts before the latest end so far, which
            // relies on the sort by start. With 09:00-10:00, 09:30-11:00 and 10:00-10:30, the
            // third joins because of the second but reuses lane 0, free again at 10:00. The group
            // has two lanes, and an event at 11:00 would start a new group with the full width.
            for (; g1 < segs.size() && (g1 == g0 || segs[g1].a < groupEnd); ++g1) {
                const QDateTime end = std::max(segs[g1].b, segs[g1].a.addSecs(900));
                int lane = 0;
                while (lane < laneEnd.size() && laneEnd[lane] > segs[g1].a)
                    ++lane;
                if (lane == laneEnd.size())
                    laneEnd << end;
                else
                    laneEnd[lane] = end;
                segs[g1].lane = lane;
                groupEnd = std::max(groupEnd, end);
            }
            for (int k = g0; k < g1; ++k)
                segs[k].lanes = int(laneEnd.size());
            g0 = g1;
        }
        for (const Seg& s : segs) {
            // A column of 160 pixels with two lanes gives (160 - 8) / 2 = 76 per lane, so the
            // second starts 80 pixels into the column.
            const int laneW = std::max(6, (colW - 8) / s.lanes);
            const int y1 = yOf(s.a, days[c]);
            // A short event still gets 18 pixels of height, enough for a line of text and for a
            // click.
            const int y2 = std::max(y1 + kSlotH - 2, yOf(s.b, days[c]) - 1);
            l.boxes.append({s.event, QRect(colX(c) + 4 + s.lane * laneW, y1 + 1, laneW - 2, y2 - y1), false});
        }
    }
}

// Adds a box for each event line that fits and writes the number of the others into the cell.
// Callers append the cell to the layout after this call, as the list holds a copy.
void SchedulerCanvas::fillCellLines(Layout& l, Cell& c, int firstY) const
{
    const QList<SchedulerEvent>& ev = m_s->m_events;
    QList<int> on;
    for (int i = 0; i < ev.size(); ++i)
        if (touches(ev[i], c.day))
            on << i;
    std::sort(on.begin(), on.end(), [&](int a, int b) { return drawOrder(ev[a], ev[b]); });
    // A cell with its bottom at 99 and its first line at 17 has room for (99 - 17 - 2) / 18 = 4
    // lines. Six events then give four boxes and hidden = 2.
    const int fit = std::max(0, (c.rect.bottom() - firstY - 2) / kLineH);
    for (int k = 0; k < on.size(); ++k) {
        if (k >= fit) {
            c.hidden = int(on.size()) - k;
            break;
        }
        l.boxes.append({on[k], QRect(c.rect.left() + 3, firstY + k * kLineH, c.rect.width() - 6, kLineH - 2), true});
    }
}

void SchedulerCanvas::layoutCells(Layout& l) const
{
    const Scheduler::Options& o = m_s->m_options;
    const QList<QDate> days = m_s->visibleDays();
    const int w = viewport()->width(), h = viewport()->height();
    if (m_s->m_view == Scheduler::View::Week) {
        // Two columns (Monday..Wednesday, Thursday..Sunday) or one; the weekend in one cell when compressed.
        QList<QList<QList<int>>> columns;  // column -> rows -> days (indexes 0..6)
        if (o.weekSingleColumn) {
            QList<QList<int>> rows;
            for (int d = 0; d < 5; ++d)
                rows << QList<int>{d};
            if (o.weekCompressWeekends)
                rows << QList<int>{5, 6};
            else
                rows << QList<int>{5} << QList<int>{6};
            columns << rows;
        } else if (o.weekCompressWeekends) {
            columns << QList<QList<int>>{{0}, {1}, {2}} << QList<QList<int>>{{3}, {4}, {5, 6}};
        } else {
            columns << QList<QList<int>>{{0}, {1}, {2}, {3}} << QList<QList<int>>{{4}, {5}, {6}};
        }
        const int colW = w / int(columns.size());
        for (int c = 0; c < columns.size(); ++c) {
            const int rowH = h / int(columns[c].size());
            for (int r = 0; r < columns[c].size(); ++r) {
                // Days that share a row split its height. At a height of 600 with three rows, a
                // compressed weekend gives Saturday and Sunday 100 pixels each where the other
                // days have 200.
                const QList<int>& share = columns[c][r];
                const int partH = rowH / int(share.size());
                for (int s = 0; s < share.size(); ++s) {
                    Cell cell;
                    cell.day = days.value(share[s]);
                    cell.rect = QRect(c * colW, r * rowH + s * partH, colW, partH);
                    cell.header = QRect(cell.rect.left(), cell.rect.top(), colW, kLineH);
                    fillCellLines(l, cell, cell.rect.top() + kLineH + 2);
                    l.cells << cell;
                }
            }
        }
        return;
    }
    // Month: a header of day names, then one row per week.
    const int weeks = std::max(1, int(days.size()) / 7);
    const int cols = o.monthCompressWeekends ? 6 : 7;
    const int colW = w / cols;
    const int rowH = (h - kLineH) / weeks;
    for (int d = 0; d < days.size(); ++d) {
        // visibleDays() gives whole weeks from Monday in the month view, so the quotient is the
        // row and the remainder the weekday. With compressed weekends, Saturday (5) and Sunday (6)
        // take the upper and lower half of the sixth column.
        const int week = d / 7, wd = d % 7;
        QRect r;
        if (o.monthCompressWeekends && wd >= 5)
            r = QRect(5 * colW, kLineH + week * rowH + (wd - 5) * (rowH / 2), colW, rowH / 2);
        else
            r = QRect(wd * colW, kLineH + week * rowH, colW, rowH);
        Cell cell;
        cell.day = days[d];
        cell.rect = r;
        cell.header = QRect(r.left(), r.top(), r.width(), 16);
        fillCellLines(l, cell, r.top() + 17);
        l.cells << cell;
    }
}

void SchedulerCanvas::layoutYear(Layout& l) const
{
    const int year = m_s->m_date.year();
    const int w = viewport()->width(), h = viewport()->height();
    // A viewport at least as wide as it is high shows four by three months, a higher one three by
    // four.
    const int cols = w >= h ? 4 : 3, rows = 12 / cols;
    const int mw = w / cols, mh = h / rows;
    for (int m = 1; m <= 12; ++m) {
        const QRect block((m - 1) % cols * mw, (m - 1) / cols * mh, mw, mh);
        const QDate first(year, m, 1);
        const int cw = (block.width() - 8) / 7, ch = std::max(10, (block.height() - 40) / 6);
        Cell title;
        // The frame covers the whole block, including the days added after it, so code that
        // searches the cells for a day has to pass over it.
        title.rect = block;
        title.header = QRect(block.left() + 4, block.top() + 2, block.width() - 8, 18);
        title.day = first;
        title.hidden = -1;  // a month's frame
        l.cells << title;
        // The number of empty places before the first day. A month of 31 days that starts on a
        // Sunday has offset 6 and ends at place 36, in the sixth row, which is why the height is
        // divided by six.
        const int offset = first.dayOfWeek() - 1;
        for (int d = 0; d < first.daysInMonth(); ++d) {
            const int k = offset + d;
            Cell c;
            c.day = first.addDays(d);
            c.rect = QRect(block.left() + 4 + (k % 7) * cw, block.top() + 38 + (k / 7) * ch, cw, ch);
            l.cells << c;
        }
    }
}

void SchedulerCanvas::layoutTimeGrid(Layout& l) const
{
    const Scheduler::Options& o = m_s->m_options;
    l.gridDays = m_s->visibleDays();
    l.h0 = o.timeGridWorkTimeOnly ? o.workStart.hour() : 0;
    l.h1 = o.timeGridWorkTimeOnly ? std::min(24, o.workFinish.hour() + (o.workFinish.minute() > 0 ? 1 : 0)) : 24;
    if (l.h1 <= l.h0)
        l.h1 = std::min(24, l.h0 + 1);
    const int hours = (l.h1 - l.h0) * int(l.gridDays.size());
    // An hour is at least 80 pixels wide and grows when there is room: 45 hours take 100 pixels
    // each in a viewport of 4500, but stay at 80 in one of 900 and scroll. updateScrollBars()
    // repeats this sum, and the two must agree.
    l.gridHourW = std::max(kGridHourW, hours > 0 ? viewport()->width() / hours : kGridHourW);
    const int dayW = (l.h1 - l.h0) * l.gridHourW;
    const int scroll = horizontalScrollBar()->value();
    l.top = 2 * kHeaderH;
    auto xOf = [&](const QDateTime& t) {
        // Times outside the hours shown stick to the nearest edge of their day.
        int di = 0;
        // Finds the last shown day that has begun at this time. Midnight between two days counts
        // as the start of the later one, which is the same x as the right edge of the earlier one.
        while (di + 1 < l.gridDays.size() && t >= dayStart(l.gridDays[di + 1]))
            ++di;
        if (l.gridDays.isEmpty())
            return 0;
        // An event that began before the first day shown starts at the left edge of the grid.
        if (t < dayStart(l.gridDays.first()))
            return -scroll;
        const qint64 mins = dayStart(l.gridDays[di]).secsTo(t) / 60;
        const qint64 rel = std::clamp<qint64>(mins - l.h0 * 60, 0, (l.h1 - l.h0) * 60);
        // With hours 8 to 18 at 80 pixels a day is 800 wide, so 09:30 on the second day gives 800
        // + 90 * 80 / 60 = 920, less the scroll position.
        return di * dayW + int(rel * l.gridHourW / 60) - scroll;
    };
    for (int d = 0; d < l.gridDays.size(); ++d) {
        Cell c;
        c.day = l.gridDays[d];
        c.rect = QRect(d * dayW - scroll, 0, dayW, viewport()->height());
        c.header = QRect(c.rect.left(), 0, dayW, kHeaderH);
        l.cells << c;
    }
    const QList<SchedulerEvent>& ev = m_s->m_events;
    QList<int> order;
    for (int i = 0; i < ev.size(); ++i)
        order << i;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return ev[a].start < ev[b].start; });
    // Lanes are compared by pixels and not by times. An event widened to the minimum therefore
    // keeps its lane for its drawn width, and the next box is not drawn over it. Events must come
    // in order of their start for the first free lane to be right.
    QList<int> laneEnd;  // right edge per lane
    for (int i : order) {
        const int x1 = xOf(ev[i].start);
        // Events that fall wholly outside the shown hours shrink to one edge. The 12 pixels keep
        // them and very short events visible there.
        const int x2 = std::max(x1 + 12, xOf(ev[i].finish));
        int lane = 0;
        while (lane < laneEnd.size() && laneEnd[lane] > x1)
            ++lane;
        if (lane == laneEnd.size())
            laneEnd << x2;
        else
            laneEnd[lane] = x2;
        l.boxes.append({i, QRect(x1 + 1, l.top + 4 + lane * kGridRowH, x2 - x1 - 2, kGridRowH - 4), false});
    }
}

void SchedulerCanvas::updateScrollBars()
{
    const Scheduler::Options& o = m_s->m_options;
    if (dayView()) {
        horizontalScrollBar()->setRange(0, 0);
        // Only the hours and top are read from this layout. They do not depend on the scroll
        // position, so it does not matter that the old position is still set.
        const Layout l = layout();
        const int content = (l.h1 - l.h0) * 2 * kSlotH;
        const int page = std::max(0, viewport()->height() - l.top);
        verticalScrollBar()->setPageStep(page);
        verticalScrollBar()->setSingleStep(kSlotH);
        // The largest position puts the last slot at the bottom. A full day is 960 pixels, so with
        // 600 visible below the headers the bar runs from 0 to 360.
        verticalScrollBar()->setRange(0, std::max(0, content - page));
        return;
    }
    // Weeks, months and years are fitted into the viewport and need no bars. Resetting the range
    // also takes a position left by another view back to 0.
    verticalScrollBar()->setRange(0, 0);
    if (m_s->m_view == Scheduler::View::TimeGrid) {
        const int h0 = o.timeGridWorkTimeOnly ? o.workStart.hour() : 0;
        const int h1 = o.timeGridWorkTimeOnly ? std::min(24, o.workFinish.hour() + (o.workFinish.minute() > 0 ? 1 : 0)) : 24;
        const int hours = std::max(1, h1 - h0) * int(m_s->visibleDays().size());
        const int hourW = std::max(kGridHourW, viewport()->width() / std::max(1, hours));
        horizontalScrollBar()->setPageStep(viewport()->width());
        horizontalScrollBar()->setSingleStep(hourW);
        horizontalScrollBar()->setRange(0, std::max(0, hours * hourW - viewport()->width()));
    } else {
        horizontalScrollBar()->setRange(0, 0);
    }
}

void SchedulerCanvas::scrollToWorkStart()
{
    // The ranges must fit the current view first, because a scroll bar cuts a new value to its
    // range.
    updateScrollBars();
    const Scheduler::Options& o = m_s->m_options;
    if (dayView()) {
        const int h0 = o.dayWorkTimeOnly ? o.workStart.hour() : 0;
        // With the whole day shown, a work start of 08:00 scrolls by 8 * 40 = 320 pixels. With
        // work hours only, the difference is zero and the view starts at its top.
        verticalScrollBar()->setValue((o.workStart.hour() - h0) * 2 * kSlotH);
    } else if (m_s->m_view == Scheduler::View::TimeGrid) {
        const Layout l = layout();
        // The date may be missing from the grid, for example a Saturday when Monday to Friday are
        // shown. indexOf() then gives -1, and the first day is used.
        const int d = std::max<int>(0, int(l.gridDays.indexOf(m_s->m_date)));
        const int rel = std::max(0, o.workStart.hour() - l.h0);
        horizontalScrollBar()->setValue(d * (l.h1 - l.h0) * l.gridHourW + rel * l.gridHourW);
    }
}

// Returns the start of the half hour or day under the point, or nothing when the point lies in no
// cell. wholeDay must point to a bool; it tells the caller whether the result stands for a day or
// for half an hour.
std::optional<QDateTime> SchedulerCanvas::timeAt(const QPoint& p, bool* wholeDay) const
{
    const Layout l = layout();
    *wholeDay = true;
    if (dayView()) {
        for (const Cell& c : l.cells) {
            if (p.x() < c.rect.left() || p.x() > c.rect.right())
                continue;
            if (p.y() < l.top)
                return dayStart(c.day);
            *wholeDay = false;
            const int y = p.y() - l.top + verticalScrollBar()->value();
            // With top = 48 and a scroll of 320, a point at y = 120 gives 392, slot 19, which is
            // 09:30 when the view starts at midnight. The clamp gives the last slot for a point
            // below the times.
            const int slot = std::clamp(y / kSlotH, 0, (l.h1 - l.h0) * 2 - 1);
            return dayStart(c.day).addSecs(qint64(l.h0) * 3600 + qint64(slot) * 1800);
        }
        return std::nullopt;
    }
    if (m_s->m_view == Scheduler::View::TimeGrid) {
        for (const Cell& c : l.cells) {
            if (p.x() < c.rect.left() || p.x() > c.rect.right())
                continue;
            *wholeDay = false;
            // Doubling before the division counts half hours: 200 pixels into a day at 80 per hour
            // is slot 5, two and a half hours after h0. The height is not looked at, so a click on
            // the headers also gives a time.
            const int slot = std::clamp((p.x() - c.rect.left()) * 2 / l.gridHourW, 0, (l.h1 - l.h0) * 2 - 1);
            return dayStart(c.day).addSecs(qint64(l.h0) * 3600 + qint64(slot) * 1800);
        }
        return std::nullopt;
    }
    // Month frames are skipped because they come before their days and contain them; a click on
    // any day would otherwise give the first of the month.
    for (const Cell& c : l.cells)
        if (c.hidden >= 0 && c.rect.contains(p))
            return dayStart(c.day);
    return std::nullopt;
}

void SchedulerCanvas::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (const auto ev = m_s->eventAt(e->position().toPoint())) {
        // With Ctrl this adds the event to the selection or takes it out; without it the event
        // becomes the whole selection. The selected time stays as it was.
        m_s->selectEvent(*ev, ctrl);
        m_anchor = QDateTime();
        return;
    }
    if (!ctrl)
        m_s->clearEventSelection();
    bool whole = true;
    if (const auto t = timeAt(e->position().toPoint(), &whole)) {
        m_anchor = *t;
        m_anchorWholeDay = whole;
        m_s->selectTime(*t, whole ? t->addDays(1) : t->addSecs(1800));
        // Within the days shown; a month or a year keeps the date it shows.
        if (m_s->m_view != Scheduler::View::Month && m_s->m_view != Scheduler::View::Year)
            m_s->m_date = t->date();
    }
}

void SchedulerCanvas::mouseMoveEvent(QMouseEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton) || !m_anchor.isValid())
        return;
    bool whole = true;
    if (const auto t = timeAt(e->position().toPoint(), &whole)) {
        // The slot under the mouse belongs to the selection in either direction. A press at 10:00
        // dragged up to 09:00 selects 09:00 to 10:30, one step beyond the later of the two.
        const qint64 step = m_anchorWholeDay ? 86400 : 1800;
        const QDateTime a = std::min(m_anchor, *t);
        const QDateTime b = std::max(m_anchor, *t).addSecs(step);
        m_s->selectTime(a, b);
    }
}

void SchedulerCanvas::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    if (const auto ev = m_s->eventAt(e->position().toPoint())) {
        m_s->editEvent(*ev);
        return;
    }
    bool whole = true;
    const auto t = timeAt(e->position().toPoint(), &whole);
    if (!t)
        return;
    if (m_s->m_view == Scheduler::View::Year) {
        // The date goes first, as setView() works out the day to show and the selection from it.
        m_s->goToDate(t->date());
        m_s->setView(Scheduler::View::Day);
        return;
    }
    // The first press of the double click has already selected the slot or day under the mouse,
    // and newEvent() takes its times from that selection.
    m_s->newEvent();
}

void SchedulerCanvas::paintHeader(QPainter& p, const QRect& r, const QString& text, bool today, const Colors& c,
                                  Qt::Alignment align) const
{
    // The style draws the whole header in native mode, so the colours passed in are not used.
    // Today is shown as sunken there instead of by a colour of its own.
    if (m_s->m_native) {
        QStyleOptionHeader opt;
        opt.initFrom(viewport());
        opt.rect = r;
        opt.text = text;
        opt.textAlignment = align;
        opt.state |= QStyle::State_Raised;
        if (today)
            opt.state |= QStyle::State_Sunken;
        style()->drawControl(QStyle::CE_Header, &opt, &p, viewport());
        return;
    }
    if (today) {
        p.fillRect(r, c.today);
    } else if (c.headerTop != c.headerBottom) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, c.headerTop);
        g.setColorAt(1, c.headerBottom);
        p.fillRect(r, g);
    } else {
        p.fillRect(r, c.headerTop);
    }
    if (m_s->m_look == Scheduler::Look::Standard)
        qDrawShadePanel(&p, r, palette(), false, 1);
    else {
        p.setPen(c.line);
        // drawRect() with a one-pixel pen reaches one pixel past the right and bottom of its
        // rectangle, so the frame is made smaller to stay inside. The other frames here are
        // reduced for the same reason.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    p.setPen(c.headerText);
    p.drawText(r.adjusted(4, 0, -4, 0), int(align | Qt::AlignVCenter) | Qt::TextSingleLine, text);
}

void SchedulerCanvas::paintEventBox(QPainter& p, const QRect& r, const SchedulerEvent& e, bool line,
                                    const Colors& c) const
{
    const bool selected = m_s->m_selected.contains(keyOf(e));
    const QList<SchedulerLabel>& labels = schedulerLabels();
    // A label number outside the list falls back to the first label. The list must not be empty,
    // since first() is evaluated in either case.
    const QColor fill = QColor::fromRgb(labels.value(e.labelColor, labels.first()).rgb);
    QString text = e.caption.isEmpty() ? QStringLiteral("(konu yok)") : e.caption;
    if (!e.location.isEmpty())
        text += QStringLiteral(" (") + e.location + u')';
    // A line in a day cell has no other sign of its time, so it shows the start whatever the
    // option says. A box shows start and finish, such as 09:00-10:00, when alwaysShowTime is on.
    const bool showTime = e.isTimed() && (line || m_s->m_options.alwaysShowTime);
    if (showTime)
        text = shortTime(e.start) + (line ? QStringLiteral(" ") : u'-' + shortTime(e.finish) + u' ') + text;
    if (e.type != SchedulerEventType::Normal)
        text = QStringLiteral("↻ ") + text;

    if (line && e.isTimed()) {
        // A timed event in a day cell: a line of text with its state mark.
        if (selected)
            p.fillRect(r, c.selection);
        // A mark in a white label colour would vanish against the cell, so it takes the line
        // colour instead.
        p.fillRect(QRect(r.left(), r.top() + 3, 4, r.height() - 6), fill == Qt::white ? c.eventLine : fill);
        p.setPen(selected ? c.selectionText : Qt::black);
        p.drawText(r.adjusted(7, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   p.fontMetrics().elidedText(text, Qt::ElideRight, r.width() - 9));
        return;
    }
    p.fillRect(r, fill);
    // The state bar on the left: free, tentative, busy, out of office.
    static const QColor states[] = {Qt::white, QColor(0x9C, 0xBD, 0xE8), QColor(0x31, 0x6A, 0xC5),
                                    QColor(0x80, 0x00, 0x80)};
    const QRect bar(r.left(), r.top(), 5, r.height());
    // A state outside 0 to 3 is drawn as the nearest known one, so the array is not read past its
    // ends.
    p.fillRect(bar, states[std::clamp(e.state, 0, 3)]);
    if (m_s->m_look != Scheduler::Look::UltraFlat || selected) {
        p.setPen(QPen(selected ? Qt::black : c.eventLine, selected ? 2 : 1));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    p.setPen(Qt::black);
    // A box that starts left of the view shows its text from the view's edge.
    const QRect tr = r.adjusted(8, 1, -3, -1).intersected(QRect(3, r.top(), viewport()->width() - 3, r.height()));
    // A box higher than 36 pixels has room for at least two lines and wraps its text; a lower one
    // gets a single line cut with an ellipsis.
    const int flags = Qt::AlignLeft | Qt::AlignTop | (r.height() > 2 * kLineH ? Qt::TextWordWrap : Qt::TextSingleLine);
    p.drawText(tr, flags, r.height() > 2 * kLineH ? text : p.fontMetrics().elidedText(text, Qt::ElideRight, tr.width()));
}

void SchedulerCanvas::paintDayView(QPainter& p, const Layout& l, const Colors& c)
{
    const Scheduler::Options& o = m_s->m_options;
    const int w = viewport()->width(), h = viewport()->height();
    const int scroll = verticalScrollBar()->value();
    const QDate today = QDate::currentDate();
    // Midnight to midnight over at least one day counts as a choice of whole days. It is marked in
    // the all-day area, and the 48 half hours below are left unmarked.
    const bool wholeDays = m_s->m_selStart.isValid() && m_s->m_selStart.time() == QTime(0, 0) &&
                           m_s->m_selFinish.time() == QTime(0, 0) && m_s->m_selStart.daysTo(m_s->m_selFinish) >= 1;

    // The times, clipped below the fixed parts.
    p.save();
    p.setClipRect(QRect(0, l.top, w, h - l.top));
    for (int s = 0; s < (l.h1 - l.h0) * 2; ++s) {
        const int y = l.top + s * kSlotH - scroll;
        if (y + kSlotH < l.top || y > h)
            continue;
        const QTime t(l.h0 + s / 2, (s % 2) * 30);
        for (const Cell& cell : l.cells) {
            const QDateTime a(cell.day, t), b = a.addSecs(1800);
            // Work time is Monday to Friday, from the work start up to but not including the
            // finish. With a finish of 17:30, the 17:00 slot is still coloured as work and the
            // 17:30 slot is not.
            const bool work = cell.day.dayOfWeek() <= 5 && t >= o.workStart && t < o.workFinish;
            const QRect r(cell.rect.left(), y, cell.rect.width(), kSlotH);
            p.fillRect(r, !wholeDays && selectedTime(a, b) ? c.selection : (work ? c.work : c.free));
            p.setPen(s % 2 ? c.line.lighter(125) : c.line);
            p.drawLine(r.topLeft(), r.topRight());
            p.setPen(c.line);
            p.drawLine(r.topLeft(), r.bottomLeft());
        }
        // The ruler.
        const QRect rr(0, y, kRulerW, kSlotH);
        p.fillRect(rr, c.headerTop);
        p.setPen(c.line);
        if (s % 2 == 0) {
            p.drawLine(QPoint(4, y), QPoint(kRulerW - 2, y));
            QFont f = p.font();
            // The hour is drawn larger than the minutes. The widget's own font is set again right
            // after it, so the minutes and the next hour start from the normal size.
            f.setPointSizeF(f.pointSizeF() * 1.3);
            p.setFont(f);
            p.setPen(c.headerText);
            p.drawText(QRect(0, y, o.rulerMinutes ? kRulerW - 22 : kRulerW - 6, 2 * kSlotH),
                       Qt::AlignRight | Qt::AlignTop, QString::number(t.hour()));
            p.setFont(font());
        } else {
            p.drawLine(QPoint(kRulerW - 20, y), QPoint(kRulerW - 2, y));
        }
        if (o.rulerMinutes) {
            p.setPen(c.headerText);
            p.drawText(QRect(kRulerW - 20, y, 18, kSlotH), Qt::AlignRight | Qt::AlignVCenter,
                       t.toString(QStringLiteral("mm")));
        }
    }
    // The timed boxes are painted inside the clip, so one that is scrolled up cannot run into the
    // headers. Boxes of the all-day area wait until its background has been filled, which would
    // cover them.
    for (const Box& b : l.boxes)
        if (m_s->m_events[b.event].isTimed() || !o.dayAllDayArea)
            paintEventBox(p, b.rect, m_s->m_events[b.event], false, c);
    p.restore();

    // The headers and the all-day area (marked when whole days are selected).
    p.fillRect(QRect(0, 0, kRulerW, l.top), c.headerTop);
    for (const Cell& cell : l.cells) {
        paintHeader(p, cell.header, dayTitle(cell.day, cell.header.width(), p.fontMetrics()), cell.day == today, c);
        if (l.allDayH > 0) {
            const QRect ad(cell.rect.left(), kHeaderH, cell.rect.width(), l.allDayH);
            p.fillRect(ad, wholeDays && selectedTime(dayStart(cell.day), dayStart(cell.day.addDays(1))) ? c.selection
                                                                                                         : c.free);
            p.setPen(c.line);
            p.drawRect(ad.adjusted(0, 0, -1, -1));
        }
    }
    for (const Box& b : l.boxes)
        if (!m_s->m_events[b.event].isTimed() && o.dayAllDayArea)
            paintEventBox(p, b.rect, m_s->m_events[b.event], false, c);
}

void SchedulerCanvas::paintCells(QPainter& p, const Layout& l, const Colors& c)
{
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    const QDate today = QDate::currentDate();
    const bool month = m_s->m_view == Scheduler::View::Month;
    if (month) {
        const Scheduler::Options& o = m_s->m_options;
        const int cols = o.monthCompressWeekends ? 6 : 7;
        const int colW = viewport()->width() / cols;
        for (int d = 0; d < cols; ++d) {
            // Column 5 stands for both weekend days when they are compressed. Otherwise d + 1 is
            // Qt's day number, with 1 for Monday.
            const QString name = o.monthCompressWeekends && d == 5
                                     ? QStringLiteral("Cmt/Paz")
                                     : tr.dayName(d + 1, QLocale::LongFormat);
            paintHeader(p, QRect(d * colW, 0, colW, kLineH), name, false, c);
        }
    }
    for (const Cell& cell : l.cells) {
        const bool other = month && cell.day.month() != m_s->m_date.month();
        const bool sel = selectedTime(dayStart(cell.day), dayStart(cell.day.addDays(1)));
        p.fillRect(cell.rect, sel ? c.selection.lighter(180) : (other ? c.outside : c.work));
        p.setPen(c.line);
        p.drawRect(cell.rect.adjusted(0, 0, -1, -1));
        // In a month the first of each month carries its name, which shows where the neighbouring
        // months begin; the other days show just their number. A week has room for the full date.
        const QString head = month ? (cell.day.day() == 1 ? tr.toString(cell.day, QStringLiteral("d MMMM"))
                                                          : QString::number(cell.day.day()))
                                   : tr.toString(cell.day, QStringLiteral("dddd, d MMMM"));
        paintHeader(p, cell.header, head, cell.day == today, c, Qt::AlignRight);
        if (cell.hidden > 0) {
            p.setPen(c.headerText);
            p.drawText(cell.rect.adjusted(2, 2, -4, -2), Qt::AlignRight | Qt::AlignBottom,
                       QStringLiteral("+%1").arg(cell.hidden));
        }
    }
    for (const Box& b : l.boxes)
        paintEventBox(p, b.rect, m_s->m_events[b.event], true, c);
}

void SchedulerCanvas::paintYear(QPainter& p, const Layout& l, const Colors& c)
{
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    const QDate today = QDate::currentDate();
    for (const Cell& cell : l.cells) {
        if (cell.hidden == -1) {
            p.setPen(c.line);
            p.drawRect(cell.rect.adjusted(1, 1, -2, -2));
            paintHeader(p, cell.header, tr.standaloneMonthName(cell.day.month()), false, c);
            // The same sum as in layoutYear(), so that the weekday names stand above their
            // columns. A change to one has to be made in the other.
            const int cw = (cell.rect.width() - 8) / 7;
            p.setPen(c.headerText);
            for (int d = 0; d < 7; ++d)
                p.drawText(QRect(cell.rect.left() + 4 + d * cw, cell.rect.top() + 21, cw, 16), Qt::AlignCenter,
                           tr.dayName(d + 1, QLocale::ShortFormat).left(2));
            continue;
        }
        // Marked days come from the storage as a list of dates, as the year view reads no events.
        // A selected day shows the selection colour instead, but its number stays bold.
        const bool marked = m_s->m_markedDays.contains(cell.day);
        const bool sel = selectedTime(dayStart(cell.day), dayStart(cell.day.addDays(1)));
        if (sel)
            p.fillRect(cell.rect, c.selection);
        else if (marked)
            p.fillRect(cell.rect.adjusted(1, 1, -1, -1), c.headerBottom);
        if (cell.day == today) {
            p.setPen(QPen(c.today.darker(140), 2));
            p.drawRect(cell.rect.adjusted(1, 1, -2, -2));
        }
        QFont f = font();
        f.setBold(marked);
        p.setFont(f);
        p.setPen(sel ? c.selectionText : (cell.day.dayOfWeek() >= 6 ? QColor(0xB0, 0x20, 0x20) : QColor(Qt::black)));
        p.drawText(cell.rect, Qt::AlignCenter, QString::number(cell.day.day()));
        p.setFont(font());
    }
}

void SchedulerCanvas::paintTimeGrid(QPainter& p, const Layout& l, const Colors& c)
{
    const Scheduler::Options& o = m_s->m_options;
    const int h = viewport()->height();
    const QDate today = QDate::currentDate();
    for (const Cell& cell : l.cells) {
        for (int hr = l.h0; hr < l.h1; ++hr) {
            const QRect col(cell.rect.left() + (hr - l.h0) * l.gridHourW, l.top, l.gridHourW, h - l.top);
            for (int half = 0; half < 2; ++half) {
                const QDateTime a(cell.day, QTime(hr, half * 30)), b = a.addSecs(1800);
                // Each half hour is coloured by its own start, so a work start or finish at half
                // past splits the hour's column into two colours.
                const bool work = cell.day.dayOfWeek() <= 5 && a.time() >= o.workStart && a.time() < o.workFinish;
                const QRect r(col.left() + half * l.gridHourW / 2, l.top, l.gridHourW / 2, h - l.top);
                p.fillRect(r, selectedTime(a, b) ? c.selection : (work ? c.work : c.free));
            }
            p.setPen(c.line);
            p.drawLine(col.topLeft(), col.bottomLeft());
            paintHeader(p, QRect(col.left(), kHeaderH, l.gridHourW, kHeaderH), QTime(hr, 0).toString(QStringLiteral("HH:mm")),
                        false, c);
        }
        // The day's name stays in sight while its hours scroll by.
        const QRect gorunen = cell.header.intersected(QRect(0, 0, viewport()->width(), kHeaderH));
        // The background is drawn without text over the whole day, and the name apart from it in
        // the visible part. A day 800 pixels wide scrolled by 300 shows its last 500, and the name
        // is centred in those.
        paintHeader(p, cell.header, QString(), cell.day == today, c);
        if (!gorunen.isEmpty()) {
            p.setPen(c.headerText);
            p.drawText(gorunen.adjusted(4, 0, -4, 0), Qt::AlignCenter | Qt::TextSingleLine,
                       dayTitle(cell.day, gorunen.width(), p.fontMetrics()));
        }
    }
    for (const Box& b : l.boxes)
        paintEventBox(p, b.rect, m_s->m_events[b.event], false, c);
}

void SchedulerCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const Colors c = colorsFor(m_s->m_look, m_s->m_native, palette());
    // Column widths and row heights are whole numbers, so a few pixels may remain at the right or
    // bottom. This fill covers them and the gaps between the months of a year.
    p.fillRect(viewport()->rect(), c.outside);
    const Layout l = layout();
    switch (m_s->m_view) {
    case Scheduler::View::Day:
    case Scheduler::View::WorkWeek:
        paintDayView(p, l, c);
        break;
    case Scheduler::View::Week:
    case Scheduler::View::Month:
        paintCells(p, l, c);
        break;
    case Scheduler::View::Year:
        paintYear(p, l, c);
        break;
    case Scheduler::View::TimeGrid:
        paintTimeGrid(p, l, c);
        break;
    }
}

// ---------------------------------------------------------------- scheduler

Scheduler::Scheduler(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Scheduler"));
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_canvas = new SchedulerCanvas(this);
    m_side = new QWidget(this);
    m_side->setObjectName(QStringLiteral("SchedulerSide"));
    auto* sv = new QVBoxLayout(m_side);
    sv->setContentsMargins(0, 0, 0, 0);
    m_navigator = new DateNavigator(m_side);
    m_navigator->setObjectName(QStringLiteral("DateNavigator"));
    sv->addWidget(m_navigator);
    sv->addStretch();
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_splitter);
    layoutParts();

    // clicked comes from the user's mouse and not from setSelectedDate(), so goToDate() can update
    // the navigator without being called again by it.
    connect(m_navigator, &QCalendarWidget::clicked, this, [this](const QDate& d) { goToDate(d); });
    m_date = QDate::currentDate();
    m_navigator->setSelectedDate(m_date);
    goToDate(m_date);
}

Scheduler::~Scheduler() = default;

// insertWidget() moves a widget that is already in the splitter, so this works for the first
// layout and for a later change of sides. The stretch factors are set by position and have to
// follow the move; extra width goes to the views.
void Scheduler::layoutParts()
{
    // Order in the splitter: views and the side panel, or the other way round.
    m_splitter->insertWidget(0, m_viewsAtRight ? m_side : static_cast<QWidget*>(m_canvas));
    m_splitter->insertWidget(1, m_viewsAtRight ? static_cast<QWidget*>(m_canvas) : m_side);
    m_splitter->setStretchFactor(m_splitter->indexOf(m_canvas), 1);
    m_splitter->setStretchFactor(m_splitter->indexOf(m_side), 0);
}

void Scheduler::setStorage(SchedulerStorage* storage)
{
    m_storage = storage;
    m_navigator->setStorage(storage);
    load();
}

QWidget* Scheduler::viewWidget() const
{
    return m_canvas->viewport();
}

// The list has no gaps and is not empty while m_date is valid, and load() relies on that for its
// first and last day. A month is filled up to whole weeks: one of 31 days that starts on a Friday
// begins four days earlier and ends on its last day, a Sunday, giving 35 days in five rows.
QList<QDate> Scheduler::visibleDays() const
{
    QList<QDate> days;
    QDate a, b;
    switch (m_view) {
    case View::Day:
        a = b = m_date;
        break;
    case View::WorkWeek:
        a = mondayOf(m_date);
        b = a.addDays(4);
        break;
    case View::Week:
        a = mondayOf(m_date);
        b = a.addDays(6);
        break;
    case View::Month: {
        const QDate first(m_date.year(), m_date.month(), 1);
        a = mondayOf(first);
        b = mondayOf(QDate(m_date.year(), m_date.month(), first.daysInMonth())).addDays(6);
        break;
    }
    case View::Year:
        a = QDate(m_date.year(), 1, 1);
        b = QDate(m_date.year(), 12, 31);
        break;
    case View::TimeGrid:
        a = mondayOf(m_date);
        // The time grid leaves out the weekend when it shows work hours only, so the option
        // changes the range of events read as well as the hours.
        b = a.addDays(m_options.timeGridWorkTimeOnly ? 4 : 6);
        break;
    }
    for (QDate d = a; d <= b; d = d.addDays(1))
        days << d;
    return days;
}

void Scheduler::setView(View v)
{
    // viewChanged is sent for a real change, while the selection is reset and reported even when
    // the same view is set again. Both signals wait until the events are loaded and the view is
    // scrolled.
    const bool changed = m_view != v;
    m_view = v;
    selectDate();
    load();
    m_canvas->scrollToWorkStart();
    if (changed)
        emit viewChanged(v);
    emit selectionChanged();
}

void Scheduler::goToDate(const QDate& d)
{
    // An invalid date is ignored and the current one kept, since visibleDays() needs a valid date
    // to give a range.
    if (!d.isValid())
        return;
    m_date = d;
    if (m_navigator->selectedDate() != d)
        m_navigator->setSelectedDate(d);
    selectDate();
    load();
    m_canvas->scrollToWorkStart();
    emit selectionChanged();
}

// Changes the selected time without a signal. The callers send selectionChanged once their load is
// done, so listeners do not see the new time with the old events.
void Scheduler::selectDate()
{
    // The views of times select the work start, the others the whole day.
    if (m_view == View::Day || m_view == View::WorkWeek || m_view == View::TimeGrid) {
        m_selStart = QDateTime(m_date, m_options.workStart);
        m_selFinish = m_selStart.addSecs(1800);
    } else {
        m_selStart = dayStart(m_date);
        m_selFinish = dayStart(m_date.addDays(1));
    }
}

void Scheduler::selectTime(const QDateTime& start, const QDateTime& finish)
{
    m_selStart = start;
    // An empty or reversed range becomes half an hour from its start, so a valid start gives a
    // selection that covers something.
    m_selFinish = finish > start ? finish : start.addSecs(1800);
    m_canvas->viewport()->update();
    emit selectionChanged();
}

void Scheduler::load()
{
    const QList<QDate> days = visibleDays();
    const QDateTime a = dayStart(days.first()), b = dayStart(days.last().addDays(1));
    // Compared before the range is replaced, so rangeChanged is sent when the days differ and not
    // when the same days are read again.
    const bool moved = a != m_rangeStart || b != m_rangeFinish;
    m_rangeStart = a;
    m_rangeFinish = b;
    m_events.clear();
    m_markedDays.clear();
    if (m_storage) {
        ++m_reads;
        // A year reads just the dates that have events, which leaves m_events empty. Boxes,
        // eventsOn() and the event selection are therefore empty in that view.
        if (m_view == View::Year)
            m_markedDays = m_storage->eventDays(days.first(), days.last(), m_options.yearAllDayOnly);
        else
            m_events = m_storage->events(a, b);
    }
    // Selected events that are gone stay unselected.
    QList<EventKey> keep;
    for (const SchedulerEvent& e : std::as_const(m_events))
        if (m_selected.contains(keyOf(e)))
            keep << keyOf(e);
    m_selected = keep;
    // Comes after the events are read, because the number of all-day lanes sets the height left
    // for the times and so the range of the scroll bar.
    m_canvas->updateScrollBars();
    m_canvas->viewport()->update();
    if (moved)
        emit rangeChanged();
}

void Scheduler::refresh()
{
    load();
    m_navigator->refresh();
}

void Scheduler::setOptions(const Options& o)
{
    m_options = o;
    // The options decide which days and hours are shown, so the events and scroll ranges are
    // renewed before the view moves to the work start.
    load();
    m_canvas->scrollToWorkStart();
}

void Scheduler::setLook(Look l)
{
    m_look = l;
    // The native style takes precedence over the look when painting, so it is switched off here
    // for the chosen look to show.
    m_native = false;
    m_canvas->viewport()->update();
}

void Scheduler::setNativeStyle(bool on)
{
    m_native = on;
    m_canvas->viewport()->update();
}

void Scheduler::setNavigatorVisible(bool on)
{
    m_navigator->setVisible(on);
    // The side panel stays as long as either of its parts is shown and goes when both are hidden,
    // which gives its width to the views.
    m_side->setVisible(on || controlBoxVisible());
}

bool Scheduler::navigatorVisible() const
{
    // isVisible() would be false for as long as the window itself is not shown. isHidden() tells
    // whether this part was switched off.
    return !m_navigator->isHidden();
}

void Scheduler::setControlBox(QWidget* w)
{
    // The old box is taken out of the panel without being deleted, so whoever supplied it has to
    // keep or delete it.
    if (m_controlBox)
        m_controlBox->setParent(nullptr);
    m_controlBox = w;
    if (w) {
        auto* sv = static_cast<QVBoxLayout*>(m_side->layout());
        // Position 1 lies between the navigator and the stretch at the end. The cast relies on the
        // constructor giving the panel a QVBoxLayout.
        sv->insertWidget(1, w);
    }
}

void Scheduler::setControlBoxVisible(bool on)
{
    if (m_controlBox)
        m_controlBox->setVisible(on);
    m_side->setVisible(on || navigatorVisible());
}

bool Scheduler::controlBoxVisible() const
{
    return m_controlBox && !m_controlBox->isHidden();
}

void Scheduler::setViewsAtRight(bool on)
{
    m_viewsAtRight = on;
    layoutParts();
}

QList<SchedulerEvent> Scheduler::eventsOn(const QDate& day) const
{
    QList<SchedulerEvent> l;
    if (m_view == View::Year)
        return l;
    for (const SchedulerEvent& e : m_events)
        if (touches(e, day))
            l << e;
    std::sort(l.begin(), l.end(), drawOrder);
    return l;
}

QList<SchedulerEvent> Scheduler::selectedEvents() const
{
    QList<SchedulerEvent> l;
    for (const SchedulerEvent& e : m_events)
        if (m_selected.contains(keyOf(e)))
            l << e;
    return l;
}

void Scheduler::selectEvent(const SchedulerEvent& e, bool add)
{
    const EventKey k = keyOf(e);
    if (!add)
        m_selected = {k};
    else if (m_selected.contains(k))
        m_selected.removeAll(k);
    else
        m_selected << k;
    m_canvas->viewport()->update();
    emit selectionChanged();
}

void Scheduler::clearEventSelection()
{
    if (m_selected.isEmpty())
        return;
    m_selected.clear();
    m_canvas->viewport()->update();
    emit selectionChanged();
}

// An event over several days can have a box in each day cell or column; the first one is returned.
// The result is an empty rectangle when the event has no box, for example when it did not fit into
// its cell.
QRect Scheduler::eventRect(const SchedulerEvent& e) const
{
    const auto l = m_canvas->layout();
    for (const auto& b : l.boxes)
        if (keyOf(m_events[b.event]) == keyOf(e))
            return b.rect;
    return {};
}

std::optional<SchedulerEvent> Scheduler::eventAt(const QPoint& p) const
{
    const auto l = m_canvas->layout();
    // The last drawn is on top.
    for (qsizetype i = l.boxes.size() - 1; i >= 0; --i)
        if (l.boxes[i].rect.contains(p))
            return m_events[l.boxes[i].event];
    return std::nullopt;
}

void Scheduler::setTextLimits(int caption, int location, int message)
{
    m_limits[0] = caption;
    m_limits[1] = location;
    m_limits[2] = message;
}

// An empty text means that the times may be used. The event dialog gets this as its validator, so
// it is asked with the values being edited.
QString Scheduler::intersectionMessage(const SchedulerEvent& e) const
{
    if (m_options.allowIntersect || !m_storage || e.finish <= e.start)
        return {};
    for (const SchedulerEvent& o : m_storage->events(e.start, e.finish)) {
        // An event must not clash with its own stored copy. For an occurrence the index has to
        // match too, so another occurrence of the same series still counts as a clash.
        const bool same = o.id == e.id && (e.type != SchedulerEventType::Occurrence || o.recurrenceIndex == e.recurrenceIndex);
        // Ends are excluded: 09:00-10:00 and 10:00-11:00 do not clash, while 09:00-10:00 and
        // 09:59-11:00 do.
        if (!same && o.start < e.finish && o.finish > e.start)
            return QStringLiteral("Bu zaman aralığında başka bir olay var: %1").arg(o.caption);
    }
    return {};
}

bool Scheduler::runDialog(SchedulerEvent e, bool recurrenceAllowed)
{
    if (!m_storage)
        return false;
    SchedulerEventDialog d(window());
    d.ensureCreated();
    d.setTextLimits(m_limits[0], m_limits[1], m_limits[2]);
    d.setValidator([this](const SchedulerEvent& x) { return intersectionMessage(x); });
    d.setEvent(e, recurrenceAllowed);
    if (d.showModal() != mrOk)
        return false;
    bool ok = false;
    // A deletion asked for in the dialog also comes back as mrOk, so it is tested before anything
    // is posted. It removes the event as it was passed in, without the changes typed into the
    // dialog.
    if (d.deleteRequested()) {
        ok = m_storage->remove(e);
    } else {
        SchedulerEvent changed = d.event();
        ok = m_storage->post(changed);
    }
    if (!ok) {
        if (!m_storage->lastError().isEmpty())
            Dialogs::message(m_storage->lastError());
        return false;
    }
    afterChange();
    return true;
}

void Scheduler::afterChange()
{
    load();
    m_navigator->refresh();
    emit eventsChanged();
}

bool Scheduler::newEvent()
{
    QDateTime a = m_selStart, b = m_selFinish;
    if (!a.isValid()) {
        a = QDateTime(m_date, m_options.workStart);
        b = a.addSecs(1800);
    }
    // A whole day chosen in a view of day cells gives an all-day event.
    const bool allDay = a.time() == QTime(0, 0) && b.time() == QTime(0, 0) && a.daysTo(b) >= 1;
    return newEventAt(a, b, allDay);
}

bool Scheduler::newEventAt(const QDateTime& start, const QDateTime& finish, bool allDay)
{
    SchedulerEvent e;
    e.start = start;
    e.finish = finish.isValid() && finish > start ? finish : start.addSecs(1800);
    e.allDay = allDay;
    e.state = 2;  // busy, as calendars start a new event
    if (allDay) {
        e.start = dayStart(start.date());
        // An all-day event runs from midnight to midnight and lasts at least one day. A start at
        // 10:00 and a finish at 11:00 on the same day become that whole day.
        e.finish = std::max(dayStart(e.finish.date()), e.start.addDays(1));
    }
    return runDialog(e, true);
}

// Yes gives the occurrence itself, No sets series and gives the stored parent event, and Cancel
// gives nothing. The result is also empty when the parent is gone; the view is then reloaded, so
// the user sees the current state. The storage must be set, which both callers check first.
std::optional<SchedulerEvent> Scheduler::oneOrSeries(const SchedulerEvent& e, const QString& verb, bool* series)
{
    *series = false;
    const int r = Dialogs::yesNoCancel(
        QStringLiteral("Tekrarlanan Olay"),
        QStringLiteral("\"%1\" tekrarlanan bir olay.\rYalnız bu olayı %2 için Evet'i, tüm seriyi %2 için Hayır'ı seçin.")
            .arg(e.caption, verb));
    if (r == mrCancel)
        return std::nullopt;
    if (r != mrNo)
        return e;
    *series = true;
    const auto p = m_storage->event(e.parentId);
    if (!p) {
        Dialogs::message(QStringLiteral("Olayın serisi bulunamadı; başka biri silmiş olabilir."));
        afterChange();
    }
    return p;
}

bool Scheduler::editEvent(const SchedulerEvent& e)
{
    if (!m_storage)
        return false;
    if (e.isOccurrence()) {
        bool series = false;
        const auto t = oneOrSeries(e, QStringLiteral("açmak"), &series);
        // series is passed on as the permission to edit the recurrence: it can be changed for the
        // whole series but not for a single occurrence.
        return t && runDialog(*t, series);
    }
    // A stored event is read again: another workstation may have changed it.
    const auto fresh = m_storage->event(e.id);
    if (!fresh) {
        Dialogs::message(QStringLiteral("Olay bulunamadı; başka biri silmiş olabilir."));
        afterChange();
        return false;
    }
    return runDialog(*fresh, true);
}

bool Scheduler::deleteEvent(const SchedulerEvent& e)
{
    if (!m_storage)
        return false;
    SchedulerEvent target = e;
    // For an occurrence the question of one or all also serves as the confirmation, as Cancel
    // stops the deletion. Other events are confirmed by a plain yes or no.
    if (e.isOccurrence()) {
        bool series = false;
        const auto t = oneOrSeries(e, QStringLiteral("silmek"), &series);
        if (!t)
            return false;
        target = *t;
    } else if (!Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("\"%1\" silinsin mi?").arg(e.caption))) {
        return false;
    }
    if (!m_storage->remove(target)) {
        if (!m_storage->lastError().isEmpty())
            Dialogs::message(m_storage->lastError());
        return false;
    }
    afterChange();
    return true;
}

bool Scheduler::goToDateDialog()
{
    GoToDateDialog d(window());
    d.ensureCreated();
    d.setValues(m_date, int(m_view));
    if (d.showModal() != mrOk || !d.date().isValid())
        return false;
    // The date is set before the view, so the new view opens on it and the selection is made for
    // both together.
    goToDate(d.date());
    setView(View(d.view()));
    return true;
}

bool Scheduler::event(QEvent* e)
{
    // This event arrives both when the window gains and when it loses activation, and
    // isActiveWindow() leaves the first. The reload brings in changes stored by others in the
    // meantime; a hidden scheduler is left alone.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && m_smartRefresh && isVisible())
        refresh();
    return QWidget::event(e);
}

}  // namespace vn::ui
