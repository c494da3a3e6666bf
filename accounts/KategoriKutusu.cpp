/*
 * A category combo box that works alone or bound to a dataset's KategoriID. Dataset signals lead
 * to gosterAlan, which shows the field; a user's choice leads to kullaniciSecti, which writes it.
 * m_gosteriyor keeps the second path from setting off the first.
 */
#include "accounts/KategoriKutusu.h"

#include "core/ui/FrmKategoriSec.h"
#include "platform/db/Dataset.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QSignalBlocker>

#include <functional>

using vn::db::Dataset;

TKategoriKutusu::TKategoriKutusu(QWidget* parent) : QComboBox(parent)
{
    // activated fires on a user's choice, not on setCurrentIndex, so showing a row does not write
    // to it.
    connect(this, qOverload<int>(&QComboBox::activated), this, &TKategoriKutusu::kullaniciSecti);
}

void TKategoriKutusu::doldur(int KatTurID)
{
    const QSignalBlocker b(this);
    // The shared filler keeps the chosen category; a bound box shows its field.
    TFrmKategoriSec::KategoriComboDoldur(this, KatTurID);
    if (m_ds)
        gosterAlan();
}

int TKategoriKutusu::secili() const
{
    // Without a selection the data is invalid and this gives 0.
    return currentData().toInt();
}

void TKategoriKutusu::sec(int KatID)
{
    const QSignalBlocker b(this);
    // An ID not in the list gives index -1, which clears the selection.
    setCurrentIndex(findData(KatID));
}

void TKategoriKutusu::bagla(Dataset* ds)
{
    m_ds = ds;
    connect(ds, &Dataset::dataReset, this, &TKategoriKutusu::gosterAlan);
    connect(ds, &Dataset::currentRowChanged, this, &TKategoriKutusu::gosterAlan);
    connect(ds, &Dataset::rowChanged, this, &TKategoriKutusu::gosterAlan);
    connect(ds, &Dataset::rowRemoved, this, &TKategoriKutusu::gosterAlan);
    connect(ds, &Dataset::activeChanged, this, &TKategoriKutusu::gosterAlan);
    connect(ds, &Dataset::stateChanged, this, &TKategoriKutusu::gosterAlan);
}

void TKategoriKutusu::gosterAlan()
{
    if (m_gosteriyor || !m_ds)
        return;
    const bool satir = m_ds->isOpen() && !m_ds->isEmpty();
    setEnabled(satir);
    sec(satir ? m_ds->field(QStringLiteral("KategoriID")).asInteger() : -1);
}

void TKategoriKutusu::kullaniciSecti(int index)
{
    if (!m_ds || !m_ds->isOpen() || m_ds->isEmpty() || m_ds->isReadOnly())
        return;
    const int id = itemData(index).toInt();
    // edit() and setValue can raise the signals connected in bagla; showing the field at that
    // moment could put the old category back before the new one is written.
    m_gosteriyor = true;
    const bool yazildi = (m_ds->isEditing() || m_ds->edit()) &&
                         m_ds->field(QStringLiteral("KategoriID")).setValue(id);
    if (yazildi)
        m_ds->field(QStringLiteral("KategoriAdi")).setValue(TFrmKategoriSec::fnkKategoriTXT(id));
    m_gosteriyor = false;
    // The write was refused, so the box returns to the field's value.
    if (!yazildi)
        gosterAlan();
}
