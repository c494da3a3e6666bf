/*
 * Builds a two-page wizard window in its constructor and wires its two outcomes. Finishing runs
 * BTNBitirClick, which writes one setting through TAyarDepo, hands the result to SonucGoster and
 * closes with mrOk. Cancelling closes with mrCancel, so a caller can tell the outcomes apart by
 * the form's result.
 */
#include "database/SetupIlkAyar.h"
#include "core/ui/SonucGoster.h"

#include "core/AyarDepo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Wizard.h"

#include <QLabel>
#include <QVBoxLayout>

TFrmSetupIlkAyar* FrmSetupIlkAyar = nullptr;

TFrmSetupIlkAyar::TFrmSetupIlkAyar(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmSetupIlkAyar"));
    setWindowTitle(QStringLiteral("İlk Ayarlar"));
    resize(520, 360);
    Sihirbaz = vn::ui::named<vn::ui::Wizard>(this, "Sihirbaz");
    auto* hosgeldin = new QLabel(QStringLiteral("Bu yardımcı programın ilk ayarlarını yapar."), Sihirbaz);
    hosgeldin->setWordWrap(true);
    Sihirbaz->addPage(hosgeldin, QStringLiteral("Hoş Geldiniz"));
    Sihirbaz->addPage(new QLabel(QStringLiteral("Ayarları kaydetmek için Bitir'i tıklayın."), Sihirbaz),
                      QStringLiteral("Tamamla"), QStringLiteral("Ayarları kaydetme"));
    auto* ana = new QVBoxLayout(this);
    ana->addWidget(Sihirbaz);
    connect(Sihirbaz, &vn::ui::Wizard::finishClicked, this, &TFrmSetupIlkAyar::BTNBitirClick);
    // Cancel needs no method of its own: it closes the form without touching TAyarDepo, so
    // IlkAyarWizard keeps whatever value it had.
    connect(Sihirbaz, &vn::ui::Wizard::cancelClicked, this, [this] { closeWithResult(vn::ui::mrCancel); });
}

void TFrmSetupIlkAyar::BTNBitirClick()
{
    vn::ui::Dialogs::message(QStringLiteral("Ayarlar başarıyla Yapılandırıldı!"));
    SonucGoster(TAyarDepo::FAyarAlKaydet(QStringLiteral("IlkAyarWizard"), QStringLiteral("OK"), AIKaydet, false));
    closeWithResult(vn::ui::mrOk);
}
