#pragma once

// Small steps the stock windows share.

#include "platform/db/Query.h"

class QWidget;
namespace vn::db {
class Dataset;
}

namespace StokPencere {

// Opens one card's statement read-only; false when it gave no row.
bool kartAc(vn::db::Dataset& ds, const vn::db::Query& q);
// Puts the window in the lower right corner of its screen, the given
// pixels from the right edge and the bottom.
void sagAltaYerlestir(QWidget* w, int sagdan, int alttan);

}  // namespace StokPencere
