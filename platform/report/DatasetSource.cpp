/*
 * Gives reports row, field and value access to a dataset by passing calls on to m_ds; without one
 * the answers are an empty list, -1, 0 or an invalid QVariant.
 */
#include "platform/db/Dataset.h"
#include "platform/report/DataSource.h"

namespace vn::report {

QStringList DatasetSource::fieldNames() const { return m_ds ? m_ds->fieldNames() : QStringList(); }

int DatasetSource::fieldIndex(const QString& name) const
{
    if (!m_ds)
        return -1;
    const vn::db::Field* f = m_ds->findField(name);
    return f ? f->index() : -1;
}

int DatasetSource::rowCount() const { return m_ds && m_ds->isOpen() ? m_ds->recordCount() : 0; }

QVariant DatasetSource::value(int row, int field) const { return m_ds ? m_ds->valueAt(row, field) : QVariant(); }

int DatasetSource::currentRow() const
{
    if (!m_ds || !m_ds->isOpen() || m_ds->rowCount() == 0)
        return -1;
    // A negative row from an open dataset that has rows is reported as row 0.
    const int r = m_ds->currentRow();
    return r >= 0 ? r : 0;
}

}  // namespace vn::report
