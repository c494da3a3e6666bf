#include "platform/ui/DateNavigator.h"

#include "platform/ui/SchedulerTypes.h"

#include <QLocale>
#include <QTextCharFormat>

namespace vn::ui {

DateNavigator::DateNavigator(QWidget* parent) : QCalendarWidget(parent)
{
    setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    setFirstDayOfWeek(Qt::Monday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(false);
    connect(this, &QCalendarWidget::currentPageChanged, this, [this] { refresh(); });
}

void DateNavigator::setStorage(SchedulerStorage* storage)
{
    m_storage = storage;
    refresh();
}

QDate DateNavigator::firstShownDay() const
{
    const QDate first(yearShown(), monthShown(), 1);
    // The page starts on the Monday of the first week, a full week earlier
    // when the month starts on a Monday (as the calendar draws it).
    int back = first.dayOfWeek() - 1;
    if (back == 0)
        back = 7;
    return first.addDays(-back);
}

QDate DateNavigator::lastShownDay() const
{
    return firstShownDay().addDays(6 * 7 - 1);
}

void DateNavigator::refresh()
{
    applyBold(m_storage ? m_storage->eventDays(firstShownDay(), lastShownDay()) : QSet<QDate>());
}

void DateNavigator::applyBold(const QSet<QDate>& days)
{
    QTextCharFormat plain;
    for (const QDate& d : std::as_const(m_bold))
        if (!days.contains(d))
            setDateTextFormat(d, plain);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (const QDate& d : days)
        setDateTextFormat(d, bold);
    m_bold = days;
}

}  // namespace vn::ui
