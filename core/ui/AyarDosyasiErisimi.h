#pragma once

// The settings file as the reader and writer of the connection settings
// (core/BaglantiAyarlari.h, common/SunucuAyarlari.h), for the windows: a
// failed read or write is shown in the error window.
//
//   MSSQLAyari() = TMSSQLAyarlari::Yukle(MSSQLAyari(), AyarDosyasiOkuyucu());

#include "common/SunucuAyarlari.h"

// A key of the settings file (its default when the services are not there
// or the read fails).
TAyarOkuyucu AyarDosyasiOkuyucu();
// Several keys at once, all or none; a failed write has shown the error
// window (*hata stays empty), a refused value is told in *hata.
TAyarYazici AyarDosyasiYazici();
