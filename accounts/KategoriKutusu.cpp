#include "accounts/KategoriKutusu.h"

#include "core/FrmKategoriSec.h"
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
    connect(this, qOverload<int>(&QComboBox::activated), this, &TKategoriKutusu::kullaniciSecti);
}

void TKategoriKutusu::doldur(int KatTurID)
{
    const QSignalBlocker b(this);
    const int secilen = m_ds ? -1 : secili();
    clear();
    Dataset kat;
    if (TFrmKategoriSec::fnkAdoOPEN(kat, KatTurID)) {
        const int katSutun = kat.field(QStringLiteral("KatID")).index();
        const int anaSutun = kat.field(QStringLiteral("AnaKatID")).index();
        const int adSutun = kat.field(QStringLiteral("KategoriAdi")).index();
        QSet<int> idler;
        for (int r = 0; r < kat.rowCount(); ++r)
            idler.insert(kat.valueAt(r, katSutun).toInt());
        QHash<int, QList<QPair<int, QString>>> altlar;
        for (int r = 0; r < kat.rowCount(); ++r) {
            const int id = kat.valueAt(r, katSutun).toInt();
            int ana = kat.valueAt(r, anaSutun).toInt();
            if (!idler.contains(ana) || ana == id)
                ana = 0;  // an orphan is shown at the top
            altlar[ana].append({id, kat.valueAt(r, adSutun).toString()});
        }
        QSet<int> eklenen;
        std::function<void(int, int)> ekle = [&](int ana, int derinlik) {
            for (const auto& [id, ad] : altlar.value(ana)) {
                if (eklenen.contains(id))
                    continue;  // a loop in the parents
                eklenen.insert(id);
                addItem(QString(derinlik * 3, u' ') + ad, id);
                ekle(id, derinlik + 1);
            }
        };
        ekle(0, 0);
    }
    if (m_ds) {
        gosterAlan();
        return;
    }
    const int i = findData(secilen);
    setCurrentIndex(i >= 0 ? i : 0);
}

int TKategoriKutusu::secili() const
{
    return currentData().toInt();
}

void TKategoriKutusu::sec(int KatID)
{
    const QSignalBlocker b(this);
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
    m_gosteriyor = true;
    const bool yazildi = (m_ds->isEditing() || m_ds->edit()) &&
                         m_ds->field(QStringLiteral("KategoriID")).setValue(id);
    if (yazildi)
        m_ds->field(QStringLiteral("KategoriAdi")).setValue(TFrmKategoriSec::fnkKategoriTXT(id));
    m_gosteriyor = false;
    if (!yazildi)
        gosterAlan();
}
