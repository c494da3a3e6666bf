#include "core/CoreKurulum.h"

#include "core/FormGetir.h"
#include "core/FrmKategoriSec.h"
#include "core/MenuKomutlari.h"

void CoreKur()
{
    // Each window registers its command here when it is built.
    MenuKomutlari::Kaydet(QStringLiteral("MCariKategori"),
                          [] { FormGetir(FrmKategoriSec)->fnkKategoriSecBul(0, KatCariKart2); });
    MenuKomutlari::Kaydet(QStringLiteral("mStokKategori"),
                          [] { FormGetir(FrmKategoriSec)->fnkKategoriSecBul(0, KatStokKart1); });
}
