#pragma once

// A stock card typed on a line (code, barcode, name): found, it is put on
// the line (TfonkStok::fnkStokBulHrk); not found, the user is asked whether
// to pick it from the list ("Stok bulunamadı. Listeden Seçmek İster
// misiniz?", the stock picker through Servis::fnkStokBulSec). A failure is
// shown. True when a card was put on the line.

#include "core/FonkStok.h"
#include "platform/db/Dataset.h"

#include <QString>

#include <functional>

bool StokBulVeyaSec(const QString& iFieldName, const QString& ArananKelime, const QString& iHareketTurID,
                    vn::db::Dataset& iAdoHareket, vn::db::DataType iFieldType = vn::db::DataType::String);
// The same steps with a window's own lookup (bul) and its transfer of the
// picker's card (aktar).
bool StokBulVeyaSec(const QString& iFieldName, const QString& ArananKelime,
                    const std::function<TDegerSonuc<TfonkStok::TStokBul>()>& bul,
                    const std::function<TDegerSonuc<bool>(vn::db::Dataset& secilen)>& aktar);
