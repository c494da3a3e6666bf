/*
 * Extracts formula results, Booleans and error values from a BIFF8 workbook stored in an OLE
 * compound file. compoundStream() follows sector chains through the file's allocation tables to
 * piece the workbook stream together, and scanWorkbook() then walks that stream record by record.
 * The first part of the stream yields the sheet offsets, formats and date system; each sheet is
 * then read from its offset, and its cells are typed with the help of those tables. Offsets and
 * counts taken from the file are checked against the data at hand, so damage ends in a missing or
 * shorter result.
 */
#include "platform/sys/BiffScan.h"

#include <cmath>
#include <cstring>

namespace vn::sys::biff {

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
// Chain values above this are markers, not sector numbers. chain() refuses them, except
// kEndOfChain, which ends a chain normally.
constexpr quint32 kMaxRegSector = 0xFFFFFFFA;

// Little-endian reader over a borrowed array, which must outlive it. A read that does not fit
// returns 0 and clears ok; ok is never set again, so a run of reads can be checked once at its
// end.
struct Bytes {
    const QByteArray& d;
    bool ok = true;
    quint8 u8(qsizetype at)
    {
        if (at < 0 || at + 1 > d.size())
            return ok = false, 0;
        return quint8(d[at]);
    }
    quint16 u16(qsizetype at)
    {
        if (at < 0 || at + 2 > d.size())
            return ok = false, 0;
        // Low byte first: 0x34, 0x12 reads as 0x1234. The casts to quint8 keep bytes from 0x80 up
        // from being sign-extended over the other half.
        return quint16(quint8(d[at]) | (quint8(d[at + 1]) << 8));
    }
    // Each half checks its own bounds. If only the low half fits, the result still holds it, so ok
    // has to be looked at, not the value.
    quint32 u32(qsizetype at) { return quint32(u16(at)) | (quint32(u16(at + 2)) << 16); }
};

// Borrows the file. sectorSize, sectors and fat must be filled in before chain() or read() is
// used; offset() needs only sectorSize, which lets the FAT itself be loaded through it.
struct Compound {
    const QByteArray& file;
    int sectorSize = 512;
    quint32 sectors = 0;
    std::vector<quint32> fat;

    // The header occupies the first block, hence the plus one: with 512-byte sectors, sector 2
    // starts at (2 + 1) * 512 = 1536.
    qsizetype offset(quint32 s) const { return (qsizetype(s) + 1) * sectorSize; }

    // The sectors of a chain; empty on a loop or a sector outside the file.
    std::optional<std::vector<quint32>> chain(const std::vector<quint32>& table, quint32 start, quint32 limit) const
    {
        std::vector<quint32> out;
        quint32 s = start;
        while (s != kEndOfChain) {
            // A list longer than the table must have visited some entry twice, which is how a loop
            // shows. limit is separate because the table may have entries for sectors that the
            // file does not contain.
            if (s > kMaxRegSector || s >= table.size() || s >= limit || out.size() > table.size())
                return std::nullopt;
            out.push_back(s);
            s = table[s];
        }
        return out;
    }

    // A negative size returns the whole sectors of the chain, for data whose length is not known
    // beforehand. Otherwise the chain must hold at least size bytes and the rest is cut: 700 bytes
    // in 512-byte sectors are read as 1024 and truncated.
    std::optional<QByteArray> read(quint32 start, qint64 size) const
    {
        const auto sectorsOfChain = chain(fat, start, sectors);
        if (!sectorsOfChain)
            return std::nullopt;
        QByteArray out;
        for (quint32 s : *sectorsOfChain)
            out += file.mid(offset(s), sectorSize);
        if (size >= 0) {
            if (out.size() < size)
                return std::nullopt;
            out.truncate(size);
        }
        return out;
    }
};

QString utf16Name(const QByteArray& entry, int bytes)
{
    QString name;
    // Stops at the stated length, at the 64 bytes the name field has, or at the first NUL,
    // whichever comes first.
    for (int i = 0; i + 1 < bytes && i + 1 < 64; i += 2) {
        const char16_t c = char16_t(quint8(entry[i]) | (quint8(entry[i + 1]) << 8));
        if (c == 0)
            break;
        name += QChar(c);
    }
    return name;
}

// XLUnicodeString body: flags then characters (compressed or UTF-16).
QString unicodeChars(const QByteArray& d, qsizetype at, int count, bool highByte)
{
    // count is in characters, so high-byte text needs twice as many bytes. Text running past the
    // end of d is returned as far as it goes.
    QString out;
    for (int i = 0; i < count; ++i) {
        if (highByte) {
            if (at + 2 > d.size())
                break;
            out += QChar(char16_t(quint8(d[at]) | (quint8(d[at + 1]) << 8)));
            at += 2;
        } else {
            if (at + 1 > d.size())
                break;
            out += QChar(char16_t(quint8(d[at])));
            at += 1;
        }
    }
    return out;
}

QString errorText(quint8 code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    // An unlisted code still shows as an error, not as an empty cell.
    default: return QStringLiteral("#ERR");
    }
}

struct Record {
    quint16 type = 0;
    QByteArray body;
};

// The record at pos, or nothing at the end or on a record past the end.
std::optional<Record> recordAt(const QByteArray& s, qsizetype& pos)
{
    // The four header bytes are the type and the body length, so a record with a 10-byte body
    // moves pos on by 14. On failure pos stays where it was.
    if (pos < 0 || pos + 4 > s.size())
        return std::nullopt;
    Bytes b{s};
    Record r;
    r.type = b.u16(pos);
    const quint16 len = b.u16(pos + 2);
    if (pos + 4 + len > s.size())
        return std::nullopt;
    r.body = s.mid(pos + 4, len);
    pos += 4 + len;
    return r;
}

}  // namespace

// Works in stages that each need the one before: header, list of FAT sectors, FAT, directory,
// stream. The names are alternatives; the first matching entry in directory order wins, whatever
// the order of names.
std::optional<QByteArray> compoundStream(const QByteArray& file, const QStringList& names)
{
    Bytes h{file};
    if (file.size() < 512 || !file.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return std::nullopt;
    const quint16 shift = h.u16(0x1E);
    if (shift != 9 && shift != 12)
        return std::nullopt;
    Compound cf{file, 512, 0, {}};
    // A shift of 9 gives 512-byte sectors, 12 gives 4096.
    cf.sectorSize = 1 << shift;
    cf.sectors = quint32(file.size() / cf.sectorSize - 1);
    const quint32 fatSectors = h.u32(0x2C);
    const quint32 firstDir = h.u32(0x30);
    const quint32 miniCutoff = h.u32(0x38);
    const quint32 firstMiniFat = h.u32(0x3C);
    quint32 difat = h.u32(0x44);
    const quint32 difatSectors = h.u32(0x48);
    if (!h.ok || fatSectors > cf.sectors || difatSectors > cf.sectors)
        return std::nullopt;

    // The header has room for 109 FAT sector numbers; any further ones come from the linked DIFAT
    // sectors.
    std::vector<quint32> fatIds;
    for (quint32 i = 0; i < 109 && i < fatSectors; ++i)
        fatIds.push_back(h.u32(0x4C + 4 * i));
    // The last 4-byte slot of a DIFAT sector names the next one, which leaves 127 numbers in a
    // 512-byte sector.
    const int perDifat = cf.sectorSize / 4 - 1;
    for (quint32 n = 0; n < difatSectors && fatIds.size() < fatSectors; ++n) {
        if (difat > kMaxRegSector || difat >= cf.sectors)
            return std::nullopt;
        for (int i = 0; i < perDifat && fatIds.size() < fatSectors; ++i)
            fatIds.push_back(h.u32(cf.offset(difat) + 4 * i));
        difat = h.u32(cf.offset(difat) + 4 * perDifat);
    }
    for (quint32 id : fatIds) {
        if (id >= cf.sectors)
            return std::nullopt;
        // Appended in the order of fatIds, so that entry n belongs to sector n. With 128 entries
        // per 512-byte sector, sector 130 is entry 2 of the second FAT sector.
        for (int i = 0; i < cf.sectorSize / 4; ++i)
            cf.fat.push_back(h.u32(cf.offset(id) + 4 * i));
    }
    if (!h.ok)
        return std::nullopt;

    const auto dir = cf.read(firstDir, -1);
    if (!dir)
        return std::nullopt;
    Bytes d{*dir};
    quint32 rootStart = kEndOfChain;
    qint64 rootSize = 0;
    for (qsizetype at = 0; at + 128 <= dir->size(); at += 128) {
        const QByteArray entry = dir->mid(at, 128);
        const quint8 type = quint8(entry[0x42]);
        const quint32 start = d.u32(at + 0x74);
        const qint64 size = d.u32(at + 0x78);
        // The root entry locates the mini stream, so it has to come before a small stream that
        // matches; otherwise the mini stream reads as empty and the lookup gives nothing.
        if (type == 5) {
            rootStart = start;
            rootSize = size;
            continue;
        }
        if (type != 2)
            continue;
        const QString name = utf16Name(entry, d.u16(at + 0x40));
        if (!names.contains(name, Qt::CaseInsensitive))
            continue;
        if (size > file.size())
            return std::nullopt;
        if (size >= miniCutoff)
            return cf.read(start, size);
        // Small streams live in the mini stream, in 64-byte pieces.
        const auto mini = cf.read(rootStart, rootSize);
        const auto miniFatBytes = cf.read(firstMiniFat, -1);
        if (!mini || !miniFatBytes)
            return std::nullopt;
        Bytes m{*miniFatBytes};
        std::vector<quint32> miniFat;
        for (qsizetype i = 0; i + 4 <= miniFatBytes->size(); i += 4)
            miniFat.push_back(m.u32(i));
        // Same chaining as the FAT, but the numbers count 64-byte pieces of the mini stream with
        // no header before them: piece 3 starts at byte 192. A 100-byte stream takes two pieces,
        // 128 bytes cut to 100.
        const auto chain = cf.chain(miniFat, start, quint32(mini->size() / 64));
        if (!chain)
            return std::nullopt;
        QByteArray out;
        for (quint32 s : *chain)
            out += mini->mid(qsizetype(s) * 64, 64);
        if (out.size() < size)
            return std::nullopt;
        out.truncate(size);
        return out;
    }
    return std::nullopt;
}

// A missing stream, another BIFF version or encryption gives an empty hash. Damage inside a sheet
// ends only that sheet, and the cells already found in it are kept.
QHash<QString, std::vector<ExtraCell>> scanWorkbook(const QByteArray& file)
{
    QHash<QString, std::vector<ExtraCell>> out;
    const auto stream = compoundStream(file, {QStringLiteral("Workbook"), QStringLiteral("Book")});
    if (!stream)
        return out;
    const QByteArray& s = *stream;

    // Globals: sheets, formats, cell styles, date system.
    qsizetype pos = 0;
    auto bof = recordAt(s, pos);
    if (!bof || bof->type != 0x0809 || Bytes{bof->body}.u16(0) != 0x0600)
        return out;  // BIFF8 only
    struct SheetRef {
        quint32 offset;
        QString name;
    };
    std::vector<SheetRef> sheets;
    QHash<int, bool> customIsDate;
    std::vector<int> xfFormats;
    bool date1904 = false;
    while (auto r = recordAt(s, pos)) {
        Bytes b{r->body};
        if (r->type == 0x000A)
            break;
        switch (r->type) {
        case 0x002F:  // FILEPASS: encrypted
            return out;
        case 0x0022:
            date1904 = b.u16(0) == 1;
            break;
        case 0x0085: {  // BOUNDSHEET
            const quint32 offset = b.u32(0);
            const quint8 type = b.u8(5);
            const quint8 count = b.u8(6);
            const quint8 flags = b.u8(7);
            if (b.ok && type == 0)
                sheets.push_back({offset, unicodeChars(r->body, 8, count, flags & 1)});
            break;
        }
        case 0x041E: {  // FORMAT
            const int id = b.u16(0);
            const int count = b.u16(2);
            const quint8 flags = b.u8(4);
            if (b.ok)
                customIsDate.insert(id, isDateFormatCode(unicodeChars(r->body, 5, count, flags & 1)));
            break;
        }
        case 0x00E0:  // XF
            // Cells refer to XF records by position, so one is pushed for each, even a short one
            // that reads as 0. Skipping one would shift the formats of the later ones.
            xfFormats.push_back(b.u16(2));
            break;
        default:
            break;
        }
    }
    // Goes from a cell's XF index to its format id. A format defined in the workbook takes
    // precedence over the built-in meaning of the same id; an index outside the table counts as no
    // date.
    const auto isDateXf = [&](int xf) {
        if (xf < 0 || size_t(xf) >= xfFormats.size())
            return false;
        const int id = xfFormats[size_t(xf)];
        return customIsDate.contains(id) ? customIsDate.value(id) : isBuiltInDateFormat(id);
    };

    for (const SheetRef& sheet : sheets) {
        std::vector<ExtraCell> cells;
        // Counted from the start of the workbook stream, not of the file.
        qsizetype p = qsizetype(sheet.offset);
        auto first = recordAt(s, p);
        if (!first || first->type != 0x0809)
            continue;
        // Substreams such as embedded charts have their own begin and end records inside the
        // sheet. Counting them keeps an inner end from ending the sheet, and cells are taken at
        // depth 1 only.
        int depth = 1;
        while (depth > 0) {
            auto r = recordAt(s, p);
            if (!r)
                break;
            Bytes b{r->body};
            if (r->type == 0x0809) {
                ++depth;
            } else if (r->type == 0x000A) {
                --depth;
            } else if (depth == 1 && r->type == 0x0006 && r->body.size() >= 20 && b.u16(2) < 256) {  // FORMULA
                ExtraCell e{b.u16(0), b.u16(2), {}};
                const int xf = b.u16(4);
                // Bytes 6 to 13 hold the cached result. 0xFFFF in the last two means it is not a
                // number and byte 6 gives its kind; as a double those bits would be a NaN, so no
                // ordinary number is mistaken for it.
                if (b.u16(12) == 0xFFFF) {
                    switch (b.u8(6)) {
                    case 0: {  // string: in the STRING record that follows
                        // Looks ahead on a copy of the position; the loop then meets the STRING
                        // record itself and passes over it.
                        qsizetype q = p;
                        auto next = recordAt(s, q);
                        if (next && next->type == 0x0207) {
                            Bytes n{next->body};
                            e.cell = Cell::string(unicodeChars(next->body, 3, n.u16(0), n.u8(2) & 1));
                        }
                        break;
                    }
                    case 1:
                        e.cell = Cell::boolean(b.u8(8) != 0);
                        break;
                    case 2:
                        e.cell = Cell::string(errorText(b.u8(8)));
                        break;
                    default:
                        break;  // empty string
                    }
                } else {
                    double d = 0;
                    // Copied because byte 6 of the body need not be aligned for a double.
                    std::memcpy(&d, r->body.constData() + 6, sizeof d);
                    // A date-formatted value that does not convert falls back to a plain number.
                    const auto dt = isDateXf(xf) ? serialToDateTime(d, date1904) : std::nullopt;
                    if (dt)
                        e.cell = Cell::dateTime(*dt);
                    else if (std::isfinite(d))
                        e.cell = Cell::number(d);
                }
                if (!e.cell.isEmpty())
                    cells.push_back(std::move(e));
            } else if (depth == 1 && r->type == 0x0205 && r->body.size() >= 8 && b.u16(2) < 256) {  // BOOLERR
                ExtraCell e{b.u16(0), b.u16(2), {}};
                // Byte 7 says how to read byte 6: 0x07 with byte 7 set is "#DIV/0!", 1 with byte 7
                // zero is true.
                e.cell = b.u8(7) ? Cell::string(errorText(b.u8(6))) : Cell::boolean(b.u8(6) != 0);
                cells.push_back(std::move(e));
            }
        }
        if (!cells.empty())
            out.insert(sheet.name, std::move(cells));
    }
    return out;
}

}  // namespace vn::sys::biff
