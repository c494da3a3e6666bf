#include "core/ui/CoreKurulum.h"

#include "common/GenelFonk.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmAyarlar.h"
#include "core/ui/FrmKategoriSec.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"

#include <QCoreApplication>

void CoreKur()
{
    MenuKomutlari::Kaydet(QStringLiteral("mAyarProgramAyarlari"), [] {
        FormGetir(FrmAyarlar)->showModal();
        // The settings take effect at once, whatever way the window closed.
        Servis::BTNAyarlarUygula();
    });
    MenuKomutlari::Kaydet(QStringLiteral("MCariKategori"),
                          [] { FormGetir(FrmKategoriSec)->fnkKategoriSecBul(0, KatCariKart2); });
    MenuKomutlari::Kaydet(QStringLiteral("mStokKategori"),
                          [] { FormGetir(FrmKategoriSec)->fnkKategoriSecBul(0, KatStokKart1); });
    // The control panel beside this program: running copies end, a new one
    // starts in its normal (not tray) mode.
    MenuKomutlari::Kaydet(QStringLiteral("mAyarKontrolPaneli"), [] {
        ProgramYenidenBaslat(QCoreApplication::applicationDirPath() + QStringLiteral("/VNuvKontrolPanel.exe"),
                             QStringLiteral("normal"));
    });
}
