#include "core/CoreKurulum.h"

#include "core/FormGetir.h"
#include "core/FrmAyarlar.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"

void CoreKur()
{
    // Each window registers its command here when it is built.
    MenuKomutlari::Kaydet(QStringLiteral("mAyarProgramAyarlari"), [] {
        FormGetir(FrmAyarlar)->showModal();
        // The settings take effect at once, whatever way the window closed.
        Servis::BTNAyarlarUygula();
    });
}
