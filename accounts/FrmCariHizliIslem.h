#pragma once

// "Cari İşlemler": the desk of one account opened by the home panel's
// quick account search. Its header shows the balance and the card's phones
// and addresses (read only); it returns the account shown last, so the
// caller can position its own list on it.
//
//   const int id = FormGetir(FrmCariHizliIslem)->fnkCariIslemForm(CariID, 0, CIFDuzelt);

#include "accounts/CariMasa.h"

class TFrmCariHizliIslem : public TCariMasa {
    Q_OBJECT
public:
    explicit TFrmCariHizliIslem(QWidget* parent = nullptr);

    // A closed accounts module is refused (0). The CariID shown when the
    // window closed (the user may have switched); 0 when the card does not
    // exist. iCariHareketID and the mode carry no behaviour. Called while the
    // window shows, it switches in place.
    int fnkCariIslemForm(int iCariID, int iCariHareketID = 0, TCariIslemForm iTCariIslemForm = CIFDuzelt);
};

extern TFrmCariHizliIslem* FrmCariHizliIslem;
