#pragma once

// Events for the scheduler's and the agenda's tests: a single event, or a
// series when a repetition rule is given; the subjects of a list.

#include "platform/ui/SchedulerTypes.h"

#include <QStringList>

namespace vn::test {

inline vn::ui::SchedulerEvent schedulerEvent(const QString& caption, const QDateTime& start, const QDateTime& finish,
                                             bool allDay = false, const QString& rule = QString())
{
    vn::ui::SchedulerEvent e;
    e.caption = caption;
    e.start = start;
    e.finish = finish;
    e.allDay = allDay;
    e.recurrence = rule;
    e.type = rule.isEmpty() ? vn::ui::SchedulerEventType::Normal : vn::ui::SchedulerEventType::Pattern;
    return e;
}

// The events' subjects in their order.
inline QStringList schedulerCaptions(const QList<vn::ui::SchedulerEvent>& events)
{
    QStringList s;
    for (const vn::ui::SchedulerEvent& e : events)
        s << e.caption;
    return s;
}

}  // namespace vn::test
