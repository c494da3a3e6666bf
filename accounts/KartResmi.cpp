/*
 * Shows and changes the picture path of the bound dataset's current card. Choosing and clearing
 * work on the dataset, and both end in ResimGoster, so the label follows the field even when
 * nothing was changed.
 */
#include "accounts/KartResmi.h"

#include "core/ui/ResimYardimci.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Form.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TKartResmi::TKartResmi(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("KartResmi"));
    Resim = vn::ui::named<QLabel>(this, "Resim");
    Resim->setFixedSize(150, 150);
    Resim->setScaledContents(true);
    BTNResimSec = vn::ui::named<QPushButton>(this, "BTNResimSec", QStringLiteral("Dosyadan resim seç"));
    BTNResimKamera = vn::ui::named<QPushButton>(this, "BTNResimKamera", QStringLiteral("Web Kamerasından görüntü al"));
    BTNResimTemizle = vn::ui::named<QPushButton>(this, "BTNResimTemizle", QStringLiteral("Resmi Temizle"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    // The picture keeps its place while hidden.
    auto* yer = new QWidget(this);
    yer->setFixedSize(Resim->size());
    Resim->setParent(yer);
    duzen->addWidget(yer, 0, Qt::AlignHCenter);
    for (QPushButton* b : {BTNResimSec, BTNResimKamera, BTNResimTemizle}) {
        // A click leaves the focus in the card field being typed in.
        b->setFocusPolicy(Qt::NoFocus);
        // At least 215 wide, more for a long caption: a hint of 230 gives 242.
        b->setMinimumWidth(qMax(b->sizeHint().width() + 12, 215));
        duzen->addWidget(b);
    }
}

void TKartResmi::bagla(vn::db::Dataset* ds)
{
    // Held in a QPointer, which turns null when the dataset is destroyed; kartVar then answers
    // false.
    m_ds = ds;
}

// An empty dataset still counts as having a card while it is in edit.
bool TKartResmi::kartVar() const
{
    return m_ds && m_ds->isOpen() && (!m_ds->isEmpty() || m_ds->isEditing());
}

void TKartResmi::ResimSec()
{
    if (kartVar())
        TResimYardimci::ResimYukle(*m_ds);
    ResimGoster();
}

void TKartResmi::ResimTemizle()
{
    // edit() is called only if the card is not in edit yet; if it refuses, the path stays as it
    // was.
    if (kartVar() && (m_ds->isEditing() || m_ds->edit()))
        m_ds->field(QStringLiteral("ResimYolu")).setValue(QString());
    ResimGoster();
}

void TKartResmi::ResimGoster()
{
    TResimYardimci::ResimGoster(kartVar() ? m_ds->field(QStringLiteral("ResimYolu")).asString() : QString(), Resim);
}
