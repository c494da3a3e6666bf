#pragma once

// A list on the side of a window whose current row chooses what the rest of
// the window shows (an account, a warehouse): `degisti` runs after a click
// or a released Up/Down key; the mouse wheel moves the list's dataset one
// row up (a positive turn) or down and runs it too.
//
//   ListeSecimiIzle(cxCariList, [this] { BTNListeleClick(); });

#include <functional>

namespace vn::ui {
class DataGrid;
}

void ListeSecimiIzle(vn::ui::DataGrid* liste, std::function<void()> degisti);
