#pragma once

// The first-settings wizard: a welcome page and "Tamamla"; Finish stores the
// company setting IlkAyarWizard = "OK" and says so. Nothing shows it and
// nothing reads the setting.

#include "platform/ui/Form.h"

namespace vn::ui {
class Wizard;
}

class TFrmSetupIlkAyar : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmSetupIlkAyar(QWidget* parent = nullptr);

    vn::ui::Wizard* Sihirbaz = nullptr;

    // "Ayarlar başarıyla Yapılandırıldı!", IlkAyarWizard := "OK", close.
    void BTNBitirClick();
};

extern TFrmSetupIlkAyar* FrmSetupIlkAyar;
