#pragma once

// The support chat window "Velkora Online Destek": one browser filling the
// window, on top of the others, with a minimise button and a taskbar button
// of its own. Showing it connects (BTNBaglan) to the support page; asking for
// it while it shows only brings it to the front at normal size.

#include "platform/ui/Form.h"

namespace vn::ui {
class WebBrowser;
}

class TFrmOnlineDestek : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmOnlineDestek(QWidget* parent = nullptr);

    vn::ui::WebBrowser* iWebBrowser = nullptr;

    // Brings the window up (callers go through WebSayfa::DestekAc).
    void acDestekForm();
    // The browser, silent, on the support page; then to the front.
    void BTNBaglan();

protected:
    void FormShow() override;
};

extern TFrmOnlineDestek* FrmOnlineDestek;
