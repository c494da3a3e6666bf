#pragma once

// The client-side copy of a dataset's rows. A value takes one 8-byte cell: a
// number as a double, or, in the space of NaN patterns a double never uses,
// a small integer, a Boolean, a date and time to the second, a NULL with its
// type, or a reference to text kept as UTF-8 in large shared blocks; anything
// else sits in a side list. Rows live in chunks that never move. Reading a
// large result so allocates a few big blocks instead of objects per cell, and
// each cell keeps the exact type the driver gave it, whatever its neighbours
// in the column hold. While a large result is read, a helper thread prepares
// the next blocks (see setBulkLoad).

#include <QDate>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

namespace vn::db::detail {

class RowStore {
public:
    RowStore();
    ~RowStore();
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    // Drops every row; rows get `columns` values from now on.
    void reset(int columns);
    int columns() const { return m_columns; }
    // Stored rows, deleted ones included (their numbers stay).
    int rowCount() const { return m_rows; }

    // On while a query's rows are read in: once the rows fill a few blocks,
    // a helper thread writes to the pages of the next blocks beforehand,
    // which is where fresh memory costs most.
    void setBulkLoad(bool on);

    // A row of NULLs at the end; returns its number.
    int appendRow();
    // Takes the last row away again (a cancelled insert).
    void dropLastRow();
    bool alive(int row) const { return m_alive[size_t(row)] != 0; }
    // A deleted row: its values go, its number stays.
    void kill(int row);

    QVariant value(int row, int column) const;
    void setValue(int row, int column, const QVariant& v);
    // A date as the local engine stores it ('yyyy-MM-dd[ HH:mm[:ss]]') kept
    // as a date and time; false (nothing stored) for any other text.
    bool setStoredDateTime(int row, int column, QStringView text);
    bool setStoredDateTime(int row, int column, QLatin1StringView text);
    // What setValue() makes of a qlonglong, a double, a NULL of a type and a
    // text, from values read straight from the local engine.
    void setInteger(int row, int column, qint64 v);
    // What setValue() makes of an int and of a uint.
    void setInt(int row, int column, int v);
    void setUInt(int row, int column, uint v);
    void setDouble(int row, int column, double v);
    void setNull(int row, int column, int typeId);
    void setUtf8(int row, int column, const char* data, qsizetype bytes);
    // A local date and time to the second, as a QDateTime of those parts reads back.
    void setDateTime(int row, int column, const QDate& date, int secondOfDay);
    bool isNull(int row, int column) const;

private:
    using Cell = quint64;
    class Prefetcher;

    Cell& cell(int row, int column)
    {
        return m_chunks[size_t(row) >> m_shift][(size_t(row) & m_mask) * size_t(m_columns) + size_t(column)];
    }
    const Cell& cell(int row, int column) const
    {
        return m_chunks[size_t(row) >> m_shift][(size_t(row) & m_mask) * size_t(m_columns) + size_t(column)];
    }
    char* newBlock();
    void put(Cell& c, const QVariant& v);
    bool encode(Cell old, const QVariant& v, Cell* out);
    bool putText(Cell old, QStringView s, Cell* out);
    char* placeText(size_t bytes);
    void store(Cell& c, Cell n);
    char* reserveText(size_t bytes);
    void release(Cell old);

    int m_columns = 0;
    int m_rows = 0;
    unsigned m_shift = 0;
    size_t m_mask = 0;
    size_t m_blockBytes = 0;  // a chunk of cells, or a block of text
    std::vector<Cell*> m_chunks;
    Cell* m_spareChunk = nullptr;
    std::vector<uint8_t> m_alive;
    // Every block; text fills the open one, a long text gets one of its own.
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::vector<std::unique_ptr<char[]>> m_spareBlocks;  // prepared, not used yet
    bool m_bulk = false;
    std::unique_ptr<Prefetcher> m_prefetch;
    char* m_free = nullptr;
    size_t m_freeLeft = 0;
    std::vector<QVariant> m_others;
    std::vector<quint32> m_freeOthers;
};

}  // namespace vn::db::detail
