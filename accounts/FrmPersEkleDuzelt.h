#pragma once

// The staff card dialog "Personel EKLE / DÜZELT":
//
//   const int id = FormGetir(FrmPersEkleDuzelt)->FnkCariProfilGoster(0, PrfYeniEkle);   // 0: nothing stored
//
// The right "ScrYetkiPersoneller" at "SALTOKUNUR" refuses it. The card's
// rules (defaults, posting, cashier login and password) are in
// PersKartKurali.h; the dialog reads its widgets and calls them.

#include "accounts/ProfilGosterTuru.h"
#include "platform/ui/Form.h"

class QPushButton;
class TPersKartPaneli;
namespace vn::db {
class Dataset;
}

class TFrmPersEkleDuzelt : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmPersEkleDuzelt(QWidget* parent = nullptr);

    vn::db::Dataset* AdoCariKart = nullptr;
    TPersKartPaneli* PCPersKart = nullptr;
    QPushButton* BTNKaydet = nullptr;          // "KAYDET (F5)"
    QPushButton* BTNKapat = nullptr;           // "KAPAT" (Esc)
    QPushButton* BTNKaydetIlkMaas = nullptr;   // "KAYDET>İLK MAAŞI EKLE" (new cards only)
    QPushButton* BTNYardim = nullptr;          // "Online Yardım"

    // The card's CariID after the dialog closed; 0 without the right or for
    // an unsaved new card. PrfSaltOkunur only loads the card.
    int FnkCariProfilGoster(int CariID, TProfilGosterTuru PrflGostermeTuru);

    void BTNKaydetClick();
    void BTNKaydetIlkMaasClick();
    void BTNKapatClick();

    // The card's fields (the password never among them).
    static void AdoCariKartAlanlari(vn::db::Dataset& ds);

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    // Salary check, save, the password shown once; false when refused.
    bool kaydet(const QString& logKodu);
    TProfilGosterTuru m_tur = PrfDuzeltme;
};

extern TFrmPersEkleDuzelt* FrmPersEkleDuzelt;
