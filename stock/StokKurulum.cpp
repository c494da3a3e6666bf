#include "stock/StokKurulum.h"

#include "core/FormGetir.h"
#include "core/Servisler.h"
#include "stock/FrmStokSecListe.h"

void StokKur()
{
    Servis::fnkStokBulSec = [](const QString& AramaTXT, const QString& iFieldName) -> vn::db::Dataset* {
        TFrmStokSecListe* sec = FormGetir(FrmStokSecListe);
        return sec->fnkStokBulSec(AramaTXT, iFieldName) ? sec->AdoStokSec : nullptr;
    };
}
