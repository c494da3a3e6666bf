#include "core/CoreKurulum.h"

#include "common/GenelFonk.h"
#include "core/MenuKomutlari.h"

#include <QCoreApplication>

void CoreKur()
{
    // The control panel beside this program: running copies end, a new one
    // starts in its normal (not tray) mode.
    MenuKomutlari::Kaydet(QStringLiteral("mAyarKontrolPaneli"), [] {
        ProgramYenidenBaslat(QCoreApplication::applicationDirPath() + QStringLiteral("/VNuvKontrolPanel.exe"),
                             QStringLiteral("normal"));
    });
}
