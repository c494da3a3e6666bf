#pragma once

// "Cari Hesap Türleri": the free list of account type names of the company
// and period (CariHesapTuru). Rows are added with the down arrow past the
// last row or with Insert, edited in place and deleted with Ctrl+Del after
// the grid's question; "Kapat" posts the row being edited and closes. Nothing
// links to the names: a card's kind is its CariHesapTurID.
//
//   FormGetir(FrmCariHesapTurleri)->showModal();

#include "platform/ui/Form.h"

class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TFrmCariHesapTurleri : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmCariHesapTurleri(QWidget* parent = nullptr);

    vn::db::Dataset* AdoHesapTurleri = nullptr;
    vn::ui::DataGrid* cxHesapTurleri = nullptr;
    QPushButton* BTNKapat = nullptr;  // "Kapat"

    void BTNKapatClick();
    // Ctrl+Del in the grid: the row after the grid's question.
    void SatirSil();

protected:
    void FormShow() override;
};

extern TFrmCariHesapTurleri* FrmCariHesapTurleri;
