#include "core/ui/StokBulSec.h"

#include "core/FonkStok.h"
#include "core/Servisler.h"
#include "core/ui/SonucGoster.h"
#include "platform/ui/Dialogs.h"

bool StokBulVeyaSec(const QString& iFieldName, const QString& ArananKelime, const QString& iHareketTurID,
                    vn::db::Dataset& iAdoHareket, vn::db::DataType iFieldType)
{
    if (!fonkStok)
        return false;
    const auto bul = fonkStok->fnkStokBulHrk(iFieldName, ArananKelime, iHareketTurID, iAdoHareket, iFieldType);
    SonucGoster(bul);
    if (bul.deger != TfonkStok::TStokBul::Bulunamadi)
        return bul.deger == TfonkStok::TStokBul::Bulundu;
    if (!vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Stok bulunamadı. Listeden Seçmek İster misiniz?")))
        return false;
    vn::db::Dataset* secilen = Servis::fnkStokBulSec(ArananKelime, iFieldName);
    if (!secilen)
        return false;
    const TDegerSonuc<bool> aktar = TfonkStok::SecilenStokAktar(*secilen, iHareketTurID, iAdoHareket);
    SonucGoster(aktar);
    return aktar.deger;
}
