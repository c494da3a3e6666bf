#pragma once

// The stock-limit check, run right after a stock line was saved:
//
//   FormGetir(CtrlStokLimitUyar)->CTRLStokKontrol(*AdoHareket, QStringLiteral("STOKHAREKET"), this);
//
// It warns in "Stok Limit Uyarısı" (modal, lower right, on top) when the
// card went below 0 in all and in the line's warehouse, or left its limits,
// and then offers the price-change prompt (stock/FrmStokFiyatGuncelleSor.h)
// when the line's price differs from the card's. "Düşük stok miktarında
// uyarma" silences the warning only, not the prompt.

#include "platform/ui/Form.h"

#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
namespace vn::db {
class Dataset;
}

class TCtrlStokLimitUyar : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TCtrlStokLimitUyar(QWidget* parent = nullptr);

    // Always false; its effects are the warning and the prompt.
    bool CTRLStokKontrol(vn::db::Dataset& AdoHareket, const QString& iModulID, QWidget* iForm);

    QLabel* LblStokAdi = nullptr;
    QLabel* LblGiren = nullptr;       // "Giren Stok Mik.:"
    QLabel* LblCikan = nullptr;       // "Çikan Stok Mik.:"
    QLabel* LblKalan = nullptr;       // "Kalan Stok Miktarı"
    QLabel* LblDepoAdi = nullptr;     // under "Seçili Depo Durumu"
    QLabel* LblDepoKalan = nullptr;   // "Depoda Kalan Stok Durumu :"
    QCheckBox* CBUyariVerme = nullptr;  // "Programı Yeniden Başlatana Kadar Uyarı Verme"
    QPushButton* BTNKapat = nullptr;
};

extern TCtrlStokLimitUyar* CtrlStokLimitUyar;
