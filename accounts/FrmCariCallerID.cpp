/*
 * Opens the TCariMasa desk for one account, in a layout with the orders button and the orders tab
 * after a delete.
 */
#include "accounts/FrmCariCallerID.h"

#include "core/ui/ModulYetki.h"

TFrmCariCallerID* FrmCariCallerID = nullptr;

namespace {

TCariMasaDuzen callerDuzen()
{
    TCariMasaDuzen d;
    d.SiparislerDugmesi = true;
    d.SilinceSiparisSekmesi = true;
    return d;
}

}  // namespace

TFrmCariCallerID::TFrmCariCallerID(QWidget* parent) : TCariMasa(callerDuzen(), parent)
{
    setObjectName(QStringLiteral("FrmCariCallerID"));
    setWindowTitle(QStringLiteral("Cari Hesap İşlemleri"));
}

int TFrmCariCallerID::fnkCariCallerIDForm(int iCariID, int, TCallerIDFormCari)
{
    // The module is checked only while the window is hidden; a desk already open goes straight to
    // the new account.
    if (!isVisible() && !fnkModulAcik(QStringLiteral("ScrMDLCari")))
        return 0;
    masaGir(iCariID);
    return 0;
}
