#pragma once

namespace vn::ui {
class DataGrid;
}  // namespace vn::ui

// The columns of a list of cheques and notes that pay (or may pay) a
// document, as the payment window and the cheque and note picker show them.
void CekSenetListeSutunlari(vn::ui::DataGrid& grid);
