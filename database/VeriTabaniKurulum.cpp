#include "database/VeriTabaniKurulum.h"

#include "core/FormGetir.h"
#include "core/Globals.h"
#include "core/MenuKomutlari.h"
#include "database/FrmHakkinda.h"
#include "database/FrmMSSQLConn.h"
#include "database/FrmServerClientAyar.h"

void VeriTabaniKur()
{
    MenuKomutlari::KaydetPencere(QStringLiteral("mAyarHakkimizda"), [] { return FormGetir(FrmHakkinda); });
    // The connection settings of the kind in use; MySQL has none here.
    MenuKomutlari::KaydetPencere(QStringLiteral("mAyarBaglantiAyarlari"), []() -> vn::ui::Form* {
        switch (Oturum().VeriTabaniTuru) {
        case VT_ACCESS:
            return FormGetir(FrmServerClientAyar);
        case VT_MSSQL:
            return FormGetir(FrmMSSQLConn);
        default:
            return nullptr;
        }
    });
    MenuKomutlari::KaydetPencere(QStringLiteral("ServerClientAyarlar1Click"), [] { return FormGetir(FrmServerClientAyar); });
}
