// Parses arbitrary bytes as a calendar file; what it accepts is written and
// read back, and a second round gives the same events as the first.
#include "platform/sys/ICalendar.h"
#include "platform/sys/Recurrence.h"

#include <cstddef>
#include <cstdint>

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<vn::sys::CalendarEvent> first;
    QString error;
    if (!vn::sys::readCalendar(bytes, &first, &error)) {
        check(!error.isEmpty());
        return 0;
    }
    for (const auto& e : first) {
        check(e.start.isValid() && e.end >= e.start);
        // A rule that parses expands without end into a bounded list.
        if (const auto r = vn::sys::RecurrenceRule::parse(e.rrule)) {
            check(vn::sys::RecurrenceRule::parse(r->toString()) == r);
            const auto l = vn::sys::occurrences(*r, e.start, e.start.secsTo(e.end), e.start, e.start.addYears(2), 500);
            check(l.size() <= 500);
        }
    }
    QList<vn::sys::CalendarEvent> second, third;
    check(vn::sys::readCalendar(vn::sys::writeCalendar(first, QStringLiteral("fuzz")), &second, &error));
    check(second.size() == first.size());
    check(vn::sys::readCalendar(vn::sys::writeCalendar(second, QStringLiteral("fuzz")), &third, &error));
    check(third == second);
    return 0;
}
