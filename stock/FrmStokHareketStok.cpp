/*
 * Shares all behaviour with its base, which SHTStok turns to stock cards.
 */
#include "stock/FrmStokHareketStok.h"

TFrmStokHareketStok* FrmStokHareketStok = nullptr;

TFrmStokHareketStok::TFrmStokHareketStok(QWidget* parent) : TFrmStokHareketCari(SHTStok, parent)
{
    setObjectName(QStringLiteral("FrmStokHareketStok"));
}
