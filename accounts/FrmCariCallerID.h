#pragma once

// "Cari Hesap İşlemleri": the desk of the calling account, opened by
// "İŞLEMLER" of the caller identification window. Its tool bars switch
// between movements and orders; an order delete brings the orders tab
// to the front.
//
//   FormGetir(FrmCariCallerID)->fnkCariCallerIDForm(CariID, 0, CIFDuzelt);

#include "accounts/CariMasa.h"

class TFrmCariCallerID : public TCariMasa {
    Q_OBJECT
public:
    explicit TFrmCariCallerID(QWidget* parent = nullptr);

    // A closed accounts module is refused. Always 0; iCariHareketID and the
    // mode carry no behaviour. Called while the window shows, the new account
    // replaces the shown one in place.
    int fnkCariCallerIDForm(int iCariID, int iCariHareketID = 0, TCallerIDFormCari iTCallerIDFormCari = CIFDuzelt);
};

extern TFrmCariCallerID* FrmCariCallerID;
