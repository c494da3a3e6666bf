#pragma once

// Rows a report reads. The report registers each under the name templates
// use ("AktifSirket", "ChHarTek_Hareketler"...). The engine only reads: it
// never moves the current row of a window's dataset.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace vn::db {
class Dataset;
}

namespace vn::report {

class DataSource {
public:
    virtual ~DataSource() = default;
    virtual QStringList fieldNames() const = 0;
    // -1 when the field does not exist (case-insensitive).
    virtual int fieldIndex(const QString& name) const = 0;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, int field) const = 0;
    // The row a text outside this source's data band reads; -1 when empty.
    virtual int currentRow() const { return rowCount() > 0 ? 0 : -1; }
};

// Rows held in memory, for values the caller computes (and for tests).
class TableSource : public DataSource {
public:
    TableSource() = default;
    explicit TableSource(const QStringList& fields);
    void setFields(const QStringList& fields);
    void addRow(const QVariantList& values);
    void clear() { m_rows.clear(); }
    void setCurrentRow(int row) { m_current = row; }

    QStringList fieldNames() const override { return m_fields; }
    int fieldIndex(const QString& name) const override;
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, int field) const override;
    int currentRow() const override;

private:
    QStringList m_fields;
    QHash<QString, int> m_index;  // lower-case name -> column
    QVector<QVariantList> m_rows;
    int m_current = -1;
};

// A window's Dataset as the report sees it: its visible rows, with the
// dataset's current filter and sort, read without scrolling it.
class DatasetSource : public DataSource {
public:
    explicit DatasetSource(vn::db::Dataset* ds) : m_ds(ds) {}
    QStringList fieldNames() const override;
    int fieldIndex(const QString& name) const override;
    int rowCount() const override;
    QVariant value(int row, int field) const override;
    int currentRow() const override;

private:
    vn::db::Dataset* m_ds;
};

}  // namespace vn::report
