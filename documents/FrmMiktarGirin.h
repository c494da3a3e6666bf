#pragma once

// "Miktar Girin": the till's quantity dialog. One instance, FrmMiktarGirin,
// made on first use; the box keeps the value of the previous use.
//
//   const double miktar = FormGetir(FrmMiktarGirin)->fnkMiktarGirin();

#include "platform/ui/Form.h"

class QDoubleSpinBox;

class TFrmMiktarGirin : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmMiktarGirin(QWidget* parent = nullptr);

    QDoubleSpinBox* EdtMiktar = nullptr;  // "Miktar Girin :"

    // Shows the dialog modally (unless it is showing) and returns the box's
    // value when it closes, however it is closed.
    double fnkMiktarGirin();

protected:
    void FormShow() override;
};

extern TFrmMiktarGirin* FrmMiktarGirin;
