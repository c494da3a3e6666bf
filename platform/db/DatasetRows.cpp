/*
 * Packs the rows of a result into 8-byte cells and turns cells back into QVariants on request.
 * reset() fixes the chunk and block sizes and must run before the first appendRow(); the setters
 * then overwrite the NULLs of a new row, and value() decodes them. A cell holds its value itself,
 * the address of a text record or an index into m_others. newBlock() supplies memory for chunks
 * and shared text alike. m_blocks owns it until the next reset(), so the raw addresses in cells
 * and m_chunks hold until then.
 */
#include "platform/db/DatasetRows.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace vn::db::detail {

namespace {

// A cell that is no plain double: sign, exponent and quiet bit set (a NaN
// pattern; real NaNs are stored as kNaN), a 4-bit kind, a 47-bit payload.
constexpr quint64 kBoxed = 0xFFF8000000000000ull;
// The sign bit is clear, so boxed() takes this NaN for a plain double. A NaN with both its sign
// and quiet bits set would be read as a boxed value instead.
constexpr quint64 kNaN = 0x7FF8000000000000ull;
constexpr int kKindShift = 47;
constexpr quint64 kPayload = (quint64(1) << kKindShift) - 1;

enum Kind : quint64 { Null, Int, UInt, LongLong, ULongLong, Bool, Text, DateTime, Date, Time, Other };

constexpr quint64 box(Kind k, quint64 payload)
{
    return kBoxed | (quint64(k) << kKindShift) | (payload & kPayload);
}
constexpr bool boxed(quint64 c)
{
    return (c & kBoxed) == kBoxed;
}
constexpr Kind kindOf(quint64 c)
{
    // A plain double also answers Null here, so code that must tell the two apart asks boxed() as
    // well, as value() and isNull() do.
    return boxed(c) ? Kind((c >> kKindShift) & 0xF) : Null;
}
constexpr quint64 payload(quint64 c)
{
    return c & kPayload;
}
// A 47-bit payload read back as a signed number.
constexpr qint64 signedPayload(quint64 c)
{
    // The left shift by 17 brings payload bit 46 to the sign position and the right shift copies
    // it down. A stored -1 is 47 one bits and comes back as -1, not as 140737488355327.
    return qint64(payload(c) << (64 - kKindShift)) >> (64 - kKindShift);
}
constexpr bool fitsSigned(qint64 v)
{
    return v >= -(qint64(1) << (kKindShift - 1)) && v < (qint64(1) << (kKindShift - 1));
}

constexpr size_t kChunkCells = 32768;  // at most 256 KiB of cells per chunk
constexpr size_t kOwnBlock = 8192;     // texts that may need more get a block of their own
constexpr int kPrefetchAfter = 4;      // blocks a result fills before the helper starts
constexpr size_t kPrefetchAhead = 8;   // blocks the helper keeps ready
constexpr size_t kPage = 4096;
// Date and time to the second: days since 0001-01-01 above the second of the day.
constexpr qint64 kFirstDay = 1721426;  // QDate(1, 1, 1).toJulianDay()
// 17 bits hold up to 131071, enough for the last second of a day, 86399. The largest day number
// packable() lets through is 3652058, which takes 22 bits, so both parts need 39 of the 47 payload
// bits.
constexpr int kSecondBits = 17;

quint64 packDateTime(const QDate& d, int secondOfDay)
{
    // The caller has checked the date with packable() and the second against 0 to 86399; a larger
    // second could run into the day bits. The kind bits keep the result from being 0 even for
    // midnight of the first day, which lets storedDateTime() use 0 for no match.
    return box(DateTime, (quint64(d.toJulianDay() - kFirstDay) << kSecondBits) | quint64(secondOfDay));
}
constexpr qint64 kLastDay = 5373484;  // QDate(9999, 12, 31).toJulianDay()
bool packable(const QDate& d)
{
    return d.isValid() && d.toJulianDay() >= kFirstDay && d.toJulianDay() <= kLastDay;
}

// Text records: a 4-byte length, then the UTF-8 bytes; records start 4-aligned.
size_t recordSize(size_t bytes)
{
    return (4 + bytes + 3) & ~size_t(3);
}
quint32 recordLength(const char* r)
{
    quint32 n;
    std::memcpy(&n, r, 4);
    return n;
}

// UTF-16 to UTF-8 into out (room for 3 bytes per unit); -1 on a lone surrogate.
qsizetype encodeUtf8(QStringView s, char* out)
{
    const char16_t* p = s.utf16();
    const char16_t* end = p + s.size();
    char* o = out;
    while (p < end) {
        // Four ASCII characters at a time, the common case.
        if (end - p >= 4) {
            quint64 four;
            std::memcpy(&four, p, 8);
            // The mask tests the upper nine bits of each of the four units, so a single unit of
            // 0x80 or more sends the scan to the one-character path below. The shifts take the
            // first unit from the low 16 bits, the little-endian order.
            if ((four & 0xFF80FF80FF80FF80ull) == 0) {
                o[0] = char(four);
                o[1] = char(four >> 16);
                o[2] = char(four >> 32);
                o[3] = char(four >> 48);
                o += 4;
                p += 4;
                continue;
            }
        }
        const char16_t c = *p++;
        if (c < 0x80) {
            *o++ = char(c);
        } else if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            if (!QChar::isHighSurrogate(c) || p == end || !QChar::isLowSurrogate(*p))
                return -1;
            const char32_t u = QChar::surrogateToUcs4(c, *p++);
            *o++ = char(0xF0 | (u >> 18));
            *o++ = char(0x80 | ((u >> 12) & 0x3F));
            *o++ = char(0x80 | ((u >> 6) & 0x3F));
            *o++ = char(0x80 | (u & 0x3F));
        } else {
            *o++ = char(0xE0 | (c >> 12));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
            *o++ = char(0x80 | (c & 0x3F));
        }
    }
    return o - out;
}

template <typename Ch>
int digits(const Ch* s, int pos, int count)
{
    int v = 0;
    for (int i = pos; i < pos + count; ++i) {
        const auto c = s[i];
        if (c < Ch('0') || c > Ch('9'))
            return -1;
        v = v * 10 + int(c - Ch('0'));
    }
    return v;
}

// 'yyyy-MM-dd', 'yyyy-MM-dd HH:mm' or 'yyyy-MM-dd HH:mm:ss' ('T' also
// separates) as a cell; 0 for other forms, which are left to the caller.
template <typename Ch>
quint64 storedDateTime(const Ch* s, qsizetype n)
{
    if ((n != 10 && n != 16 && n != 19) || s[4] != Ch('-') || s[7] != Ch('-'))
        return 0;
    const int y = digits(s, 0, 4), mo = digits(s, 5, 2), d = digits(s, 8, 2);
    if (y < 0 || mo < 0 || d < 0)
        return 0;
    const QDate date(y, mo, d);
    if (!packable(date))
        return 0;
    int second = 0;
    if (n > 10) {
        if ((s[10] != Ch(' ') && s[10] != Ch('T')) || s[13] != Ch(':'))
            return 0;
        const int h = digits(s, 11, 2), m = digits(s, 14, 2);
        // Only the 19-character form has seconds; a wrong separator there becomes -1 and fails the
        // range test. '2024-03-05 14:07' gives 14 * 3600 + 7 * 60 + 0 = 50820.
        const int sec = n == 19 ? (s[16] == Ch(':') ? digits(s, 17, 2) : -1) : 0;
        if (h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59)
            return 0;
        second = h * 3600 + m * 60 + sec;
    }
    return packDateTime(date, second);
}

}  // namespace

// Keeps a queue of ready blocks that run() fills on the helper thread and take() empties on the
// caller's. m_ready and m_stop are shared under m_mutex, and take() returns null at once rather
// than wait for a block.
class RowStore::Prefetcher {
public:
    explicit Prefetcher(size_t bytes) : m_bytes(bytes), m_thread([this] { run(); }) {}
    ~Prefetcher()
    {
        if (m_thread.joinable())
            finish();
    }
    // Stops the helper and hands over the blocks it has prepared.
    std::deque<std::unique_ptr<char[]>> finish()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
        return std::move(m_ready);
    }
    // A block whose pages have been written, or null when none is ready.
    std::unique_ptr<char[]> take()
    {
        std::unique_ptr<char[]> b;
        {
            std::lock_guard lock(m_mutex);
            if (m_ready.empty())
                return b;
            b = std::move(m_ready.front());
            m_ready.pop_front();
        }
        m_wake.notify_all();
        return b;
    }

private:
    void run()
    {
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || m_ready.size() < kPrefetchAhead; });
                if (m_stop)
                    return;
            }
            // Allocation and page writes run without the lock, so take() is not held up by them.
            // When memory runs out the helper just ends; take() returns null once the queue is
            // empty, and newBlock() allocates for itself.
            std::unique_ptr<char[]> b(new (std::nothrow) char[m_bytes]);
            if (!b)
                return;
            for (size_t i = 0; i < m_bytes; i += kPage)
                b[i] = 0;
            std::lock_guard lock(m_mutex);
            m_ready.push_back(std::move(b));
        }
    }

    const size_t m_bytes;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::unique_ptr<char[]>> m_ready;
    bool m_stop = false;
    std::thread m_thread;  // last: starts once the rest is ready
};

RowStore::RowStore() = default;
RowStore::~RowStore() = default;

void RowStore::setBulkLoad(bool on)
{
    m_bulk = on;
    if (!on && m_prefetch) {
        // Blocks prepared beyond the last row serve later rows and edits.
        for (auto& b : m_prefetch->finish())
            m_spareBlocks.push_back(std::move(b));
        m_prefetch.reset();
    }
}

char* RowStore::newBlock()
{
    if (m_bulk && !m_prefetch && m_blocks.size() >= size_t(kPrefetchAfter)) {
        try {
            m_prefetch = std::make_unique<Prefetcher>(m_blockBytes);
        } catch (const std::system_error&) {
            m_bulk = false;  // no thread to be had: the rows come without help
        }
    }
    // Each source gives blocks of m_blockBytes, so a block can serve as a chunk or as text
    // wherever it came from. The helper may have nothing ready, and then a spare or a fresh block
    // is used instead of waiting.
    std::unique_ptr<char[]> b = m_prefetch ? m_prefetch->take() : nullptr;
    if (!b && !m_spareBlocks.empty()) {
        b = std::move(m_spareBlocks.back());
        m_spareBlocks.pop_back();
    }
    if (!b)
        b.reset(new char[m_blockBytes]);
    m_blocks.push_back(std::move(b));
    return m_blocks.back().get();
}

void RowStore::reset(int columns)
{
    // The helper makes blocks of the old size, so it is stopped before m_blockBytes changes;
    // m_spareBlocks is emptied below for the same reason.
    m_prefetch.reset();
    m_columns = std::max(1, columns);
    m_rows = 0;
    m_shift = 0;
    // Finds the largest power of two of rows whose cells fit kChunkCells. With 10 columns the loop
    // ends at shift 11, as 2048 rows take 20480 cells and 4096 would take 40960. More than 16384
    // columns leave shift 0, one row per chunk whatever its width.
    while ((size_t(2) << m_shift) * size_t(m_columns) <= kChunkCells)
        ++m_shift;
    m_mask = (size_t(1) << m_shift) - 1;
    // Text blocks as large as a chunk, so that the helper prepares one size.
    m_blockBytes = std::max((m_mask + 1) * size_t(m_columns) * sizeof(Cell), kOwnBlock);
    m_chunks.clear();
    m_spareChunk = nullptr;
    m_alive.clear();
    m_blocks.clear();
    m_spareBlocks.clear();
    m_free = nullptr;
    m_freeLeft = 0;
    m_others.clear();
    m_freeOthers.clear();
}

int RowStore::appendRow()
{
    const size_t inChunk = size_t(m_rows) & m_mask;
    if (inChunk == 0) {
        m_chunks.push_back(m_spareChunk ? m_spareChunk : reinterpret_cast<Cell*>(newBlock()));
        m_spareChunk = nullptr;
    }
    // Fresh block memory holds no valid cells, and the setters inspect the old cell before they
    // overwrite it, so the whole row must become untyped NULLs first.
    Cell* row = m_chunks.back() + inChunk * size_t(m_columns);
    std::fill(row, row + m_columns, box(Null, 0));
    m_alive.push_back(1);
    return m_rows++;
}

void RowStore::dropLastRow()
{
    if (m_rows == 0)
        return;
    kill(m_rows - 1);
    m_alive.pop_back();
    // The count is now a multiple of the rows per chunk if the dropped row was the first of its
    // chunk. The empty chunk is kept for the next appendRow(), since m_blocks goes on owning its
    // memory anyway.
    if ((size_t(--m_rows) & m_mask) == 0) {
        m_spareChunk = m_chunks.back();
        m_chunks.pop_back();
    }
}

void RowStore::kill(int row)
{
    for (int c = 0; c < m_columns; ++c) {
        Cell& cl = cell(row, c);
        release(cl);
        cl = box(Null, 0);
    }
    m_alive[size_t(row)] = 0;
}

// A value that leaves a cell: its side-list entry is free again.
void RowStore::release(Cell old)
{
    // Only side-list entries are given back. The bytes of a text that leaves its cell stay used in
    // their block until reset().
    if (kindOf(old) == Other) {
        m_others[size_t(payload(old))] = QVariant();
        m_freeOthers.push_back(quint32(payload(old)));
    }
}

// A block of its own for a long text; the open block stays open.
char* RowStore::reserveText(size_t bytes)
{
    m_blocks.emplace_back(new char[recordSize(bytes)]);
    return m_blocks.back().get();
}

// Room for a text record of `bytes` bytes.
char* RowStore::placeText(size_t bytes)
{
    const size_t need = recordSize(bytes);
    if (need > kOwnBlock)
        return reserveText(bytes);
    // m_blockBytes is at least kOwnBlock, so the record fits a new block. The rest of the old
    // block is given up, and that is less than kOwnBlock because need is no larger than that.
    if (need > m_freeLeft) {
        m_free = newBlock();
        m_freeLeft = m_blockBytes;
    }
    char* r = m_free;
    m_free += need;
    m_freeLeft -= need;
    return r;
}

bool RowStore::putText(Cell old, QStringView s, Cell* out)
{
    if (s.isEmpty()) {
        *out = box(Text, 0);
        return true;
    }
    // At most 3 bytes per UTF-16 unit; encoded straight into the open block
    // when it has room, else measured first.
    const size_t worst = size_t(s.size()) * 3;
    char* r = nullptr;
    // The capacity is taken from the stored length, so once a shorter text is written the place
    // counts as that much smaller. The test uses the worst case: 3 characters need an old record
    // of at least 9 bytes, even if they are ASCII.
    if (kindOf(old) == Text && payload(old) != 0) {
        char* prev = reinterpret_cast<char*>(quintptr(payload(old)));
        if (worst <= recordLength(prev))
            r = prev;  // an edit that fits reuses the old place
    }
    if (!r && recordSize(worst) > m_freeLeft && recordSize(worst) <= kOwnBlock) {
        m_free = newBlock();
        m_freeLeft = m_blockBytes;
    }
    qsizetype n;
    if (r) {
        n = encodeUtf8(s, r + 4);
    } else if (recordSize(worst) <= m_freeLeft) {
        // Room for the worst case is required but only the real size is used up: 100 ASCII
        // characters need 304 free bytes and take 104. m_free stays put when the encoding fails,
        // so the next text overwrites the remains.
        r = m_free;
        n = encodeUtf8(s, r + 4);
        if (n >= 0) {
            m_free += recordSize(size_t(n));
            m_freeLeft -= recordSize(size_t(n));
        }
    } else {
        // Reached when the worst case exceeds kOwnBlock and the open block lacks room for it. The
        // real size then decides the place: 3000 ASCII characters have a worst case of 9000 bytes,
        // yet their record of 3004 goes into a shared block.
        QByteArray scratch(qsizetype(worst), Qt::Uninitialized);
        n = encodeUtf8(s, scratch.data());
        if (n >= 0) {
            r = placeText(size_t(n));
            std::memcpy(r + 4, scratch.constData(), size_t(n));
        }
    }
    if (n < 0 || quintptr(r) > kPayload)
        return false;  // a lone surrogate or an out-of-range address: kept as a QVariant
    const quint32 len = quint32(n);
    std::memcpy(r, &len, 4);
    *out = box(Text, quintptr(r));
    return true;
}

// The cell of a value that fits one; false for values kept in the side list.
bool RowStore::encode(Cell old, const QVariant& v, Cell* out)
{
    // A false result can leave a truncated cell in *out, so the caller must look at it only after
    // true. NULLs are sorted out before the switch and keep their type id as payload.
    const int id = v.typeId();
    if (v.isNull()) {
        *out = box(Null, quint64(quint32(id)));
        return true;
    }
    switch (id) {
    case QMetaType::QString:
        return putText(old, *static_cast<const QString*>(v.constData()), out);
    case QMetaType::Double: {
        const double d = *static_cast<const double*>(v.constData());
        // Any NaN is replaced by kNaN, as one with the sign bit set could pass for a boxed cell.
        if (std::isnan(d))
            *out = kNaN;
        else
            std::memcpy(out, &d, sizeof d);
        return true;
    }
    case QMetaType::Int:
        *out = box(Int, quint32(*static_cast<const int*>(v.constData())));
        return true;
    case QMetaType::UInt:
        *out = box(UInt, *static_cast<const uint*>(v.constData()));
        return true;
    case QMetaType::LongLong: {
        const qint64 x = *static_cast<const qlonglong*>(v.constData());
        *out = box(LongLong, quint64(x));
        return fitsSigned(x);
    }
    case QMetaType::ULongLong: {
        const quint64 x = *static_cast<const qulonglong*>(v.constData());
        *out = box(ULongLong, x);
        return x <= kPayload;
    }
    case QMetaType::Bool:
        *out = box(Bool, *static_cast<const bool*>(v.constData()) ? 1 : 0);
        return true;
    case QMetaType::QDateTime: {
        const QDateTime& dt = *static_cast<const QDateTime*>(v.constData());
        if (!dt.isValid() || dt.timeSpec() != Qt::LocalTime || !packable(dt.date()) || dt.time().msec() != 0)
            return false;
        *out = packDateTime(dt.date(), dt.time().msecsSinceStartOfDay() / 1000);
        return true;
    }
    case QMetaType::QDate: {
        const QDate& d = *static_cast<const QDate*>(v.constData());
        *out = box(Date, quint64(d.toJulianDay() - kFirstDay));
        return packable(d);
    }
    case QMetaType::QTime: {
        const QTime& t = *static_cast<const QTime*>(v.constData());
        *out = box(Time, quint64(t.msecsSinceStartOfDay()));
        return t.isValid();
    }
    default:
        return false;
    }
}

void RowStore::put(Cell& c, const QVariant& v)
{
    Cell n;
    if (encode(c, v, &n)) {
        if (kindOf(n) != Text || kindOf(c) != Text)
            release(c);
        c = n;
        return;
    }
    // Blobs, other time specs, out-of-range numbers and rare types.
    if (kindOf(c) == Other) {
        m_others[size_t(payload(c))] = v;
        return;
    }
    quint64 index;
    if (!m_freeOthers.empty()) {
        index = m_freeOthers.back();
        m_freeOthers.pop_back();
        m_others[size_t(index)] = v;
    } else {
        index = m_others.size();
        m_others.push_back(v);
    }
    c = box(Other, index);
}

void RowStore::setValue(int row, int column, const QVariant& v)
{
    put(cell(row, column), v);
}

bool RowStore::setStoredDateTime(int row, int column, QStringView s)
{
    const quint64 n = storedDateTime(s.utf16(), s.size());
    if (n)
        store(cell(row, column), n);
    return n != 0;
}

bool RowStore::setStoredDateTime(int row, int column, QLatin1StringView s)
{
    const quint64 n = storedDateTime(s.data(), s.size());
    if (n)
        store(cell(row, column), n);
    return n != 0;
}

void RowStore::store(Cell& c, Cell n)
{
    release(c);
    c = n;
}

void RowStore::setInteger(int row, int column, qint64 v)
{
    if (fitsSigned(v))
        store(cell(row, column), box(LongLong, quint64(v)));
    else
        setValue(row, column, qlonglong(v));
}

void RowStore::setInt(int row, int column, int v)
{
    store(cell(row, column), box(Int, quint32(v)));
}

void RowStore::setUInt(int row, int column, uint v)
{
    store(cell(row, column), box(UInt, v));
}

void RowStore::setDouble(int row, int column, double v)
{
    setValue(row, column, v);
}

void RowStore::setNull(int row, int column, int typeId)
{
    store(cell(row, column), box(Null, quint64(quint32(typeId))));
}

void RowStore::setUtf8(int row, int column, const char* data, qsizetype bytes)
{
    Cell& c = cell(row, column);
    if (bytes <= 0) {
        store(c, box(Text, 0));
        return;
    }
    // The bytes are copied as they are, so data must already be UTF-8 and may be released after
    // the call. Unlike putText(), this takes a new record even when the old text of the cell was
    // long enough.
    char* r = placeText(size_t(bytes));
    if (quintptr(r) > kPayload) {
        setValue(row, column, QString::fromUtf8(data, bytes));
        return;
    }
    const quint32 len = quint32(bytes);
    std::memcpy(r, &len, 4);
    std::memcpy(r + 4, data, size_t(bytes));
    store(c, box(Text, quintptr(r)));
}

void RowStore::setDateTime(int row, int column, const QDate& date, int secondOfDay)
{
    if (packable(date) && secondOfDay >= 0 && secondOfDay < 86400)
        store(cell(row, column), packDateTime(date, secondOfDay));
    else
        setValue(row, column, QDateTime(date, QTime::fromMSecsSinceStartOfDay(secondOfDay * 1000)));
}

QVariant RowStore::value(int row, int column) const
{
    const Cell c = cell(row, column);
    if (!boxed(c)) {
        double d;
        std::memcpy(&d, &c, sizeof d);
        return d;
    }
    switch (kindOf(c)) {
    case Null:
        return payload(c) ? QVariant(QMetaType(int(payload(c)))) : QVariant();
    case Int:
        return int(qint32(quint32(payload(c))));
    case UInt:
        return uint(payload(c));
    case LongLong:
        return qlonglong(signedPayload(c));
    case ULongLong:
        return qulonglong(payload(c));
    case Bool:
        return payload(c) != 0;
    case Text: {
        // Payload 0 is the empty text and has no record, so it must not be followed as an address.
        if (payload(c) == 0)
            return QString(QLatin1StringView(""));
        const char* r = reinterpret_cast<const char*>(quintptr(payload(c)));
        return QString::fromUtf8(r + 4, qsizetype(recordLength(r)));
    }
    case DateTime: {
        const quint64 p = payload(c);
        // Undoes packDateTime(): the low 17 bits are the second of the day, so 50820 gives 14
        // hours, 847 % 60 = 7 minutes and 0 seconds.
        const int sec = int(p & ((quint64(1) << kSecondBits) - 1));
        return QDateTime(QDate::fromJulianDay(qint64(p >> kSecondBits) + kFirstDay),
                         QTime(sec / 3600, sec / 60 % 60, sec % 60));
    }
    case Date:
        return QDate::fromJulianDay(qint64(payload(c)) + kFirstDay);
    case Time:
        return QTime::fromMSecsSinceStartOfDay(int(payload(c)));
    case Other:
        return m_others[size_t(payload(c))];
    }
    return {};
}

bool RowStore::isNull(int row, int column) const
{
    const Cell c = cell(row, column);
    return kindOf(c) == Null ? boxed(c) : (kindOf(c) == Other && m_others[size_t(payload(c))].isNull());
}

}  // namespace vn::db::detail
