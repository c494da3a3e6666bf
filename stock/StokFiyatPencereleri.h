#pragma once

// The three small windows of the line grids:
//
//   the price picker "Stok Fiyatı Seç" at the mouse, closing when it loses
//   the focus:
//     const double f = FormGetir(FrmStokFiyatSec)->fnkStokFiyatSec(StokID);   // 0: nothing chosen
//
//   the stock-limit check, run right after a stock line was saved; it warns
//   in "Stok Limit Uyarısı" (lower right, on top) and then offers the
//   price-change prompt when the line's price differs from the card's:
//     FormGetir(CtrlStokLimitUyar)->CTRLStokKontrol(*AdoHareket, QStringLiteral("STOKHAREKET"), this);
//
//   the price-change prompt "Fiyat Güncelleme Uyarısı": not modal, closes
//   itself 25 s after it appeared; a second difference while it is open
//   switches it to the new line without restarting the time.
//
// The settings: "Düşük stok miktarında uyarma" silences the warning only,
// "Stok fiyat değişikliklerinde uyarma" the prompt only.

#include "platform/db/Query.h"
#include "platform/ui/Form.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DbAmountEdit;
}

// ------------------------------------------------------------------ price picker

class TFrmStokFiyatSec : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmStokFiyatSec(QWidget* parent = nullptr);

    // The chosen price; 0 when StokID is 0, the card does not exist or
    // nothing was chosen.
    double fnkStokFiyatSec(int StokID);

    static vn::db::Query KartSQL(int tur, const QString& onEk, int StokID);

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

// ------------------------------------------------------------------ price-change prompt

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

// ------------------------------------------------------------------ stock-limit check

class TCtrlStokLimitUyar : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TCtrlStokLimitUyar(QWidget* parent = nullptr);

    // Always false; its effects are the warning and the prompt.
    bool CTRLStokKontrol(vn::db::Dataset& AdoHareket, const QString& iModulID, QWidget* iForm);

    // One card with its balances, its remaining quantity in the warehouse
    // (HSBDepoKalanMik) and the warehouse's name (HSBDepoAdi).
    static vn::db::Query KartSQL(int tur, const QString& onEk, int StokID, int DepoID);

    QLabel* LblStokAdi = nullptr;
    QLabel* LblGiren = nullptr;       // "Giren Stok Mik.:"
    QLabel* LblCikan = nullptr;       // "Çikan Stok Mik.:"
    QLabel* LblKalan = nullptr;       // "Kalan Stok Miktarı"
    QLabel* LblDepoAdi = nullptr;     // under "Seçili Depo Durumu"
    QLabel* LblDepoKalan = nullptr;   // "Depoda Kalan Stok Durumu :"
    QCheckBox* CBUyariVerme = nullptr;  // "Programı Yeniden Başlatana Kadar Uyarı Verme"
    QPushButton* BTNKapat = nullptr;
};

extern TFrmStokFiyatSec* FrmStokFiyatSec;
extern TFrmStokFiyatGuncelleSor* FrmStokFiyatGuncelleSor;
extern TCtrlStokLimitUyar* CtrlStokLimitUyar;
