#pragma once

// Events for the scheduler's and the agenda's tests: a single event, or a
// series when a repetition rule is given.

#include "platform/ui/SchedulerTypes.h"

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

}  // namespace vn::test
