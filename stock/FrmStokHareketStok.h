#pragma once

// "STOK HAREKETLERİ" of a stock card: the cards page by page on the left,
// the picked card's rows of every account on the right, read only. The
// account desk (stock/FrmStokHareketCari.h) on the card side.

#include "stock/FrmStokHareketCari.h"

class TFrmStokHareketStok : public TFrmStokHareketCari {
    Q_OBJECT
public:
    explicit TFrmStokHareketStok(QWidget* parent = nullptr);
};

extern TFrmStokHareketStok* FrmStokHareketStok;
