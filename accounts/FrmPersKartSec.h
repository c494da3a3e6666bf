#pragma once

// The staff picker "Listeden Personel Seçin": other subsystems show it
// through Servis::FrmPersKartSecGoster (core/Servisler.h) and read the
// choice as the account picker's, one card only:
//
//   FormGetir(FrmPersKartSec)->showModal();
//   if (FrmPersKartSec->CBCariSecimOK)
//       id = FrmPersKartSec->ADOCariSec->field("CariID").asInteger();   // ADOCariSecCariID, ADOCariSecUnvan

#include "accounts/PersListeTabani.h"

class TFrmPersKartSec : public TPersListeTabani {
    Q_OBJECT
public:
    explicit TFrmPersKartSec(QWidget* parent = nullptr);

    bool CBCariSecimOK = false;
    vn::db::Dataset* ADOCariSec = nullptr;  // the list; after "SEÇİMİ UYGULA" the chosen card

    QPushButton* BTNSecimiUygula = nullptr;  // "SEÇİMİ UYGULA"
    QPushButton* BTNKapat = nullptr;         // "  KAPAT (ESC) "
    QPushButton* BTNPersEkle = nullptr;      // "PERS. EKLE (F3)"
    QPushButton* BTNPersDuzelt = nullptr;    // "PERS. DÜZELT (F4)"
    QPushButton* BTNPersSil = nullptr;       // "PERS. SİL (F8)"

    void BTNSecimiUygulaClick();
    void BTNKapatClick();
    void BTNPersEkleClick();
    void BTNPersDuzeltClick();
    void BTNPersSilClick();

    static QString LayoutDosyasi() { return QStringLiteral("cxPersKartSec1.ini"); }

protected:
    void FormShow() override;
    void FormClose() override;
};

extern TFrmPersKartSec* FrmPersKartSec;
