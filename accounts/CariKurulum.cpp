#include "accounts/CariKurulum.h"

#include "accounts/FrmCariKartSec.h"
#include "accounts/FrmPersKartSec.h"
#include "accounts/FrmPersKartlari.h"
#include "accounts/FrmPersListesi.h"
#include "core/FormGetir.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"

void CariKur()
{
    MenuKomutlari::KaydetPencere(QStringLiteral("MCariArama"), [] { return FormGetir(FrmCariKartSec); });
    Servis::FrmCariKartSecGoster = [] {
        TFrmCariKartSec* sec = FormGetir(FrmCariKartSec);
        sec->showModal();
        return TCariKartSecimi{sec->CBCariSecimOK, sec->ADOCariSec, sec->lstSelectList};
    };
    MenuKomutlari::KaydetPencere(QStringLiteral("mPersonelKartlari"), [] { return FormGetir(FrmPersKartlari); });
    MenuKomutlari::KaydetPencere(QStringLiteral("MPersonelListesi"), [] { return FormGetir(frmPersListesi); });
    Servis::FrmPersKartSecGoster = [] {
        TFrmPersKartSec* sec = FormGetir(FrmPersKartSec);
        sec->showModal();
        return TCariKartSecimi{sec->CBCariSecimOK, sec->ADOCariSec, {}};
    };
}
