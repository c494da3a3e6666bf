/*
 * Sets up the shared account desk with its own captions and opens it on a given account, or
 * switches it when it is already showing.
 */
#include "accounts/FrmCariHizliIslem.h"

#include "core/ui/ModulYetki.h"

TFrmCariHizliIslem* FrmCariHizliIslem = nullptr;

namespace {

// A free function, because the base constructor needs the layout before this object exists.
TCariMasaDuzen hizliDuzen()
{
    TCariMasaDuzen d;
    d.CariBilgisi = true;
    d.DegistirBaslik = QStringLiteral("CARİ DEĞİŞTİR ");
    d.DegistirAltta = true;
    return d;
}

}  // namespace

TFrmCariHizliIslem::TFrmCariHizliIslem(QWidget* parent) : TCariMasa(hizliDuzen(), parent)
{
    setObjectName(QStringLiteral("FrmCariHizliIslem"));
    setWindowTitle(QStringLiteral("Cari İşlemler"));
}

int TFrmCariHizliIslem::fnkCariIslemForm(int iCariID, int, TCariIslemForm)
{
    if (!isVisible() && !fnkModulAcik(QStringLiteral("ScrMDLCari")))
        return 0;
    // While showing, a refused switch still returns the current account.
    if (!masaGir(iCariID) && !isVisible())
        return 0;
    return AktifCariID();
}
