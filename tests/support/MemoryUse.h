#pragma once

// Memory a piece of code takes, for tests of limits against hostile input.
//
//   vn::test::PeakResident peak;          // starts a new peak
//   reader.sheet(0);
//   EXPECT_LT(peak.growthBytes(), 64 << 20);

#include <QByteArray>
#include <QFile>

#include <malloc.h>

namespace vn::test {

// Heap bytes in use: the main arena and blocks mapped on their own.
inline size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Resident kilobytes from /proc/self/status ("VmRSS:", "VmHWM:").
inline qint64 statusKb(const char* field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The highest resident size since construction, above the size then.
class PeakResident {
public:
    PeakResident()
    {
        malloc_trim(0);
        QFile f(QStringLiteral("/proc/self/clear_refs"));
        m_known = f.open(QIODevice::WriteOnly) && f.write("5") == 1;
        m_before = statusKb("VmRSS:");
    }
    // False where the system cannot reset the peak.
    bool known() const { return m_known && m_before >= 0; }
    qint64 growthBytes() const { return (statusKb("VmHWM:") - m_before) * 1024; }

private:
    bool m_known = false;
    qint64 m_before = -1;
};

}  // namespace vn::test
