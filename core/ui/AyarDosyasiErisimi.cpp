/*
 * Both functions return closures that look up the global Fonk at each call, so they can be built
 * before the services exist.
 */
#include "core/ui/AyarDosyasiErisimi.h"

#include "core/AyarDepo.h"
#include "core/ui/Fonk.h"
#include "core/ui/SonucGoster.h"

TAyarOkuyucu AyarDosyasiOkuyucu()
{
    return [](const QString& ad, const QString& varsayilan, bool sifreli) {
        if (!Fonk)
            return varsayilan;
        return Fonk->fnkAyarAlKaydetAccess(ad, varsayilan, AIGeriYukle, sifreli).toString();
    };
}

TAyarYazici AyarDosyasiYazici()
{
    return [](const QList<TAyarDegeri>& degerler, QString* hata) {
        if (hata)
            hata->clear();
        if (!Fonk)
            return false;
        // SonucGoster has already shown a failed save, so only the bool goes back to the caller.
        return SonucGoster(TAyarDepo::AyarDosyasinaKaydet(degerler));
    };
}
