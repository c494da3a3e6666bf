/*
 * Turns typed stock text into a card on a line. The first overload wraps the stock service in two
 * lambdas and hands them to the second, which holds the steps: look up, ask, pick, transfer.
 */
#include "core/ui/StokBulSec.h"

#include "core/Servisler.h"
#include "core/ui/SonucGoster.h"
#include "platform/ui/Dialogs.h"

bool StokBulVeyaSec(const QString& iFieldName, const QString& ArananKelime, const QString& iHareketTurID,
                    vn::db::Dataset& iAdoHareket, vn::db::DataType iFieldType)
{
    if (!fonkStok)
        return false;
    return StokBulVeyaSec(
        iFieldName, ArananKelime,
        [&] { return fonkStok->fnkStokBulHrk(iFieldName, ArananKelime, iHareketTurID, iAdoHareket, iFieldType); },
        [&](vn::db::Dataset& secilen) { return TfonkStok::SecilenStokAktar(secilen, iHareketTurID, iAdoHareket); });
}

bool StokBulVeyaSec(const QString& iFieldName, const QString& ArananKelime,
                    const std::function<TDegerSonuc<TfonkStok::TStokBul>()>& bul,
                    const std::function<TDegerSonuc<bool>(vn::db::Dataset& secilen)>& aktar)
{
    const auto bulunan = bul();
    SonucGoster(bulunan);
    // Bulunamadi alone leads on to the question; Bulundu returns true and any other value false.
    if (bulunan.deger != TfonkStok::TStokBul::Bulunamadi)
        return bulunan.deger == TfonkStok::TStokBul::Bulundu;
    if (!vn::ui::Dialogs::yesNo(QString(), QStringLiteral("Stok bulunamadı. Listeden Seçmek İster misiniz?")))
        return false;
    vn::db::Dataset* secilen = Servis::fnkStokBulSec(ArananKelime, iFieldName);
    // No card came back from the picker, so the line stays as it was and nothing is reported.
    if (!secilen)
        return false;
    const TDegerSonuc<bool> aktarildi = aktar(*secilen);
    SonucGoster(aktarildi);
    return aktarildi.deger;
}
