#pragma once

// "DEPO GİRİŞ ÇIKIŞ HAREKETLERİ": the stock movements of every warehouse
// together, the warehouse a column, filtered by kind (document lines,
// production rows), direction, transfers and date (from the month of 15 days
// ago), with the totals and the delete of a transfer. The warehouse movement
// window (stock/FrmDepoHareket.h) with the list's TDepoHareketTanimi.
// Shown by the menu as an ordinary window, maximised.

#include "stock/FrmDepoHareket.h"

class TfrmDepoHareketListe : public TFrmDepoHareket {
    Q_OBJECT
public:
    explicit TfrmDepoHareketListe(QWidget* parent = nullptr);
};

extern TfrmDepoHareketListe* frmDepoHareketListe;
