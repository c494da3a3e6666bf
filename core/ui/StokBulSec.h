#pragma once

// A stock card typed on a line (code, barcode, name): found, it is put on
// the line (TfonkStok::fnkStokBulHrk); not found, the user is asked whether
// to pick it from the list ("Stok bulunamadı. Listeden Seçmek İster
// misiniz?", the stock picker through Servis::fnkStokBulSec). A failure is
// shown. True when a card was put on the line.

#include "platform/db/Dataset.h"

#include <QString>

bool StokBulVeyaSec(const QString& iFieldName, const QString& ArananKelime, const QString& iHareketTurID,
                    vn::db::Dataset& iAdoHareket, vn::db::DataType iFieldType = vn::db::DataType::String);
