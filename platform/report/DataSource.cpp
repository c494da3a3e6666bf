/*
 * Holds report rows in memory: a field name, compared in lower case, gives the column, and cells
 * are then read by row and column number.
 */
#include "platform/report/DataSource.h"

namespace vn::report {

TableSource::TableSource(const QStringList& fields) { setFields(fields); }

void TableSource::setFields(const QStringList& fields)
{
    m_fields = fields;
    m_index.clear();
    // When two names differ only in case, the later column wins.
    for (int i = 0; i < fields.size(); ++i)
        m_index.insert(fields[i].toLower(), i);
}

void TableSource::addRow(const QVariantList& values) { m_rows.append(values); }

int TableSource::fieldIndex(const QString& name) const { return m_index.value(name.toLower(), -1); }

QVariant TableSource::value(int row, int field) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const QVariantList& r = m_rows[row];
    // A row shorter than the field list reads as invalid values at its end.
    return field >= 0 && field < r.size() ? r[field] : QVariant();
}

int TableSource::currentRow() const
{
    if (m_rows.isEmpty())
        return -1;
    return m_current >= 0 && m_current < m_rows.size() ? m_current : 0;
}

}  // namespace vn::report
