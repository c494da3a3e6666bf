#include "accounts/CariKurulum.h"

#include "accounts/FrmCariALExcel.h"
#include "core/FormGetir.h"
#include "core/MenuKomutlari.h"

void CariKur()
{
    // Each window registers its command here when it is built.
    MenuKomutlari::KaydetPencere(QStringLiteral("MCAriExcelAl"), []() -> vn::ui::Form* {
        TFrmCariALExcel* f = FormGetir(FrmCariALExcel);
        return f->YetkiDenetle() ? f : nullptr;
    });
}
