#pragma once

// "Favori Stok Seç": which goods cards the till's favourites panel shows.
// Each tick of "SEÇ" is stored at once; "Sıfırla" clears them all. One
// instance, PerkFavStokSec, made on first use; shown modally, no result.

#include "platform/db/Dataset.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
namespace vn::ui {
class DataGrid;
}

class TPerkFavStokSec : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TPerkFavStokSec(QWidget* parent = nullptr);

    vn::db::Dataset AdoStokList;
    QLineEdit* EdtAra = nullptr;  // "Stok Adı veya Barkod Girin"
    QPushButton* BTNAra = nullptr;
    QPushButton* BTNSifirla = nullptr;  // "Sıfırla"
    vn::ui::DataGrid* DBGStokList = nullptr;

    // "Sıfırla" relists this long after clearing the flags.
    static constexpr int SifirlaBekleme = 500;  // ms

    void Listele();
    void BTNSifirlaClick();

protected:
    void FormShow() override;
};

extern TPerkFavStokSec* PerkFavStokSec;
