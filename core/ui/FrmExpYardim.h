#pragma once

// The online help window: the browser window with its own header line and
// no toolbar. fnkYardimAc opens the help page of a help number (callers go
// through WebSayfa::YardimAc). Closing it leaves "about:blank" behind.

#include "core/ui/FrmExplorer.h"

class TFrmExpYardim : public TFrmExplorer {
    Q_OBJECT
public:
    explicit TFrmExpYardim(QWidget* parent = nullptr);

    // URLs := the help address of the number; navigates; shows the window
    // modally unless it is showing already.
    void fnkYardimAc(int YardimID);

protected:
    void FormClose() override;
};

extern TFrmExpYardim* FrmExpYardim;
