#pragma once

// The price picker "Stok Fiyatı Seç" of the line grids: at the mouse, the
// card's three prices and four average prices; a double click takes one,
// "KAPAT" or clicking elsewhere closes without a choice.
//
//   const double f = FormGetir(FrmStokFiyatSec)->fnkStokFiyatSec(StokID);   // 0: nothing chosen

#include "platform/ui/Form.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFrmStokFiyatSec : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmStokFiyatSec(QWidget* parent = nullptr);

    // The chosen price; 0 when StokID is 0, the card does not exist or
    // nothing was chosen.
    double fnkStokFiyatSec(int StokID);

    QLabel* LblStokAdi = nullptr;
    QTableWidget* LstFiyatlar = nullptr;  // the seven prices, read-only
    QLineEdit* EdtDonus = nullptr;        // the hidden return box
    QPushButton* BTNKapat = nullptr;      // "KAPAT"

    // A double click on a value: into the return box, then close.
    void FiyatSec(int satir);
    void BTNKapatClick();

protected:
    bool event(QEvent* e) override;
};

extern TFrmStokFiyatSec* FrmStokFiyatSec;
