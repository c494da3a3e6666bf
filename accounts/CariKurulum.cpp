#include "accounts/CariKurulum.h"

#include "accounts/FrmCariKartSec.h"
#include "accounts/FrmGeriDonusumKutusu.h"
#include "core/FormGetir.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"

void CariKur()
{
    MenuKomutlari::KaydetPencere(QStringLiteral("MCariArama"), [] { return FormGetir(FrmCariKartSec); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mAyarGeriDonusumkutusu"), [] { return FormGetir(FrmGeriDonusumKutusu); });
    Servis::FrmCariKartSecGoster = [] {
        TFrmCariKartSec* sec = FormGetir(FrmCariKartSec);
        sec->showModal();
        return TCariKartSecimi{sec->CBCariSecimOK, sec->ADOCariSec, sec->lstSelectList};
    };
}
