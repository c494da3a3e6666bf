#pragma once

// The price-change prompt "Fiyat Güncelleme Uyarısı": offered by the
// stock-limit check (stock/CtrlStokLimitUyar.h) when a saved line's price
// differs from the card's. Not modal, lower right, on top; it closes itself
// 25 s after it appeared, and a second difference while it is open switches
// it to the new line without restarting the time. Silenced by the setting
// "Stok fiyat değişikliklerinde uyarma" only.

#include "platform/ui/Form.h"

#include <QString>

class QLabel;
class QPushButton;
class QTimer;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DbAmountEdit;
}

class TFrmStokFiyatGuncelleSor : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmStokFiyatGuncelleSor(QWidget* parent = nullptr);

    // Shows the prompt for the movement's current line when its price
    // differs from the card's (iModulID "STOKHAREKET" or "PSATIS").
    void fnkStkFiyatGuncelleSor(vn::db::Dataset& iAdoHareket, const QString& iModulID);

    QLabel* LblStokAdi = nullptr;
    QLabel* LblMesaj = nullptr;
    vn::ui::DbAmountEdit* EdtYeniFiyat = nullptr;   // "Yeni Stok Fiyatı :"
    vn::ui::DbAmountEdit* EdtMevcutFiyat = nullptr; // "Şu anki Stok Fiyatı :"
    QPushButton* BTNGuncelle = nullptr;              // "Güncelle" (F5)
    QPushButton* BTNKapat = nullptr;                 // "KAPAT" (Esc)
    QTimer* TmrKapat = nullptr;                      // 25 s

    int StokID = 0;
    QString FiyatAlani;  // "SatisFiyat1", "AlisFiyat1" or "SatisFiyatPerakende"

    void BTNGuncelleClick();
    void BTNKapatClick();

protected:
    void FormClose() override;
};

extern TFrmStokFiyatGuncelleSor* FrmStokFiyatGuncelleSor;
