#pragma once

// Small steps the stock windows share.

#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <functional>
#include <initializer_list>

class QWidget;
struct TBaglam;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

namespace StokPencere {

// Opens one card's statement read-only on the context; the window shows a
// failure and reads an empty dataset as no card.
TSonuc kartAc(const TBaglam& b, vn::db::Dataset& ds, const vn::db::Query& q);
// Puts the window in the lower right corner of its screen, the given
// pixels from the right edge and the bottom.
void sagAltaYerlestir(QWidget* w, int sagdan, int alttan);
// The Tab order of the controls, in the order given (a grid by its view).
void sekmeSirasi(std::initializer_list<QWidget*> sira);
// The warehouse list on the right of the warehouse windows: `degisti` runs
// after a click or a released arrow key (it tells whether the warehouse is
// another one); the mouse wheel moves the list's dataset to the previous or
// next warehouse and runs it too.
void depoListesiIzle(vn::ui::DataGrid* liste, std::function<void()> degisti);

}  // namespace StokPencere
