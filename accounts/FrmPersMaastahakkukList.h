#pragma once

// "Personel Maaş Tahakkukları" (menu "Aylık Maaş Tahakkuku"): the staff
// list with the chosen month's accrued and remaining salary. Its accrual
// conditions and commands come with the salary windows (tahakkukKosulu).

#include "accounts/FrmPersListesi.h"

class TfrmPersMaastahakkukList : public TfrmPersListesi {
    Q_OBJECT
public:
    explicit TfrmPersMaastahakkukList(QWidget* parent = nullptr);

    static QString LayoutDosyasi() { return QStringLiteral("cxPersMaaşTahakkukList.ini"); }

protected:
    QString layoutDosyasi() const override { return LayoutDosyasi(); }
};

extern TfrmPersMaastahakkukList* frmPersMaastahakkukList;
