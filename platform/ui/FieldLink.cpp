/*
 * Ties one control to one named field of a Dataset. The dataset signals connected in bind() lead
 * to changed(), which runs the control's refresh callback. Reads and writes both go through
 * field(), which looks the field up by name at each call, so no field pointer is kept across a
 * reopen. write() mutes the callback while the control itself is the source of the change.
 */
#include "platform/ui/FieldLink.h"

#include "platform/db/Dataset.h"

#include <QWidget>

namespace vn::ui {

using vn::db::Dataset;

FieldLink::FieldLink(QWidget* control, std::function<void()> refresh)
    : QObject(control), m_control(control), m_refresh(std::move(refresh))
{
}

void FieldLink::bind(Dataset* ds, const QString& fieldName)
{
    // Rebinding drops the old connections first, or the previous dataset would go on refreshing
    // this control.
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = ds;
    m_field = fieldName;
    if (ds) {
        connect(ds, &Dataset::dataReset, this, &FieldLink::changed);
        connect(ds, &Dataset::currentRowChanged, this, &FieldLink::changed);
        connect(ds, &Dataset::stateChanged, this, &FieldLink::changed);
        connect(ds, &Dataset::activeChanged, this, &FieldLink::changed);
        connect(ds, &Dataset::rowChanged, this, [this](int row) {
            if (m_ds && row == m_ds->currentRow())
                changed();
        });
    }
    changed();
}

vn::db::Field* FieldLink::field() const
{
    if (!m_ds || !m_ds->isOpen() || m_field.isEmpty())
        return nullptr;
    return m_ds->findField(m_field);
}

QVariant FieldLink::value() const
{
    vn::db::Field* f = field();
    // While editing, the value is read even when currentRow() is negative.
    if (!f || (m_ds->currentRow() < 0 && !m_ds->isEditing()))
        return QVariant();
    return f->value();
}

bool FieldLink::canModify() const
{
    vn::db::Field* f = field();
    if (!f || m_ds->isReadOnly())
        return false;
    if (f->isIdentity() || f->kind() == vn::db::FieldKind::Calculated)
        return false;
    if (f->kind() == vn::db::FieldKind::Data && !f->inBaseTable())
        return false;
    return m_ds->isEditing() || m_ds->currentRow() >= 0;
}

bool FieldLink::write(const QVariant& v)
{
    if (!canModify())
        return false;
    // Signals raised by edit() or setValue() must not refresh the control while its own input is
    // being stored.
    m_writing = true;
    bool ok = m_ds->isEditing() || m_ds->edit();
    if (ok)
        ok = field()->setValue(v);
    m_writing = false;
    return ok;
}

void FieldLink::changed()
{
    if (m_writing || !m_refresh)
        return;
    m_refresh();
}

}  // namespace vn::ui
