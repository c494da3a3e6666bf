/*
 * The account picker reduced to a single choice: the base constructor builds everything, then
 * tekSecimYap narrows it.
 */
#include "accounts/FrmCariAltHesapSec.h"

TfrmCariAltHesapSec* frmCariAltHesapSec = nullptr;

TfrmCariAltHesapSec::TfrmCariAltHesapSec(QWidget* parent) : TFrmCariKartSec(parent)
{
    setObjectName(QStringLiteral("frmCariAltHesapSec"));
    tekSecimYap();
}
