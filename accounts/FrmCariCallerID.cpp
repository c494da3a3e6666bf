#include "accounts/FrmCariCallerID.h"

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
    masaGir(iCariID);
    return 0;
}
