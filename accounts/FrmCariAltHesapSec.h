#pragma once

// The sub-account picker: the account picker (accounts/FrmCariKartSec.h)
// with one card only (no check column, lstSelectList stays empty) and
// without the new, edit and print buttons. The account card editor shows it
// to add a sub-account and posts AnaCariID on the chosen row of ADOCariSec.
// Both pickers store their list layout in the same file.

#include "accounts/FrmCariKartSec.h"

class TfrmCariAltHesapSec : public TFrmCariKartSec {
    Q_OBJECT
public:
    explicit TfrmCariAltHesapSec(QWidget* parent = nullptr);
};

extern TfrmCariAltHesapSec* frmCariAltHesapSec;
