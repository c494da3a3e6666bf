#pragma once

// "Personel Maaş Tahakkukları" (menu "Aylık Maaş Tahakkuku"): the staff
// list with the chosen month's accrued and remaining salary, limited to the
// members hired before the month's end and, by default, to those still short.

#include "accounts/FrmPersListesi.h"

class QCheckBox;

class TfrmPersMaastahakkukList : public TfrmPersListesi {
    Q_OBJECT
public:
    explicit TfrmPersMaastahakkukList(QWidget* parent = nullptr);

    QCheckBox* CBMaasTahakkukGereken = nullptr;  // "Sadece Maaş Seçili Ay Tahakkuku Gerekenler"

    static QString LayoutDosyasi() { return QStringLiteral("cxPersMaaşTahakkukList.ini"); }

protected:
    QString layoutDosyasi() const override { return LayoutDosyasi(); }
    QString tahakkukKosulu() const override;
};

extern TfrmPersMaastahakkukList* frmPersMaastahakkukList;
