#pragma once

// "Borç Alacak Girişi": one plain debit or credit of an account, on open
// account or settled at once through a cash box or a bank.
//
//   FormGetir(FrmCariHareketEkleDuzelt)->CariHareketGirForm(0, CariID, CHGYeniEkle);
//   FormGetir(FrmCariHareketEkleDuzelt)->CariHareketGirForm(CariHareketID, CariID, CHGDuzelt);
//
// The rules are in accounts/CariHareketGirisKurali.h; callers reload their
// own lists afterwards.

#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DbAmountEdit;
class DbCheckBox;
class DbDateEdit;
class DbEdit;
class DbLookupCombo;
class DbRadioGroup;
class Wizard;
}  // namespace vn::ui

enum TCariHareketGirForm { CHGSaltOkunur = 0, CHGSilKayit = 1, CHGDuzelt = 2, CHGYeniEkle = 3 };

class TFrmCariHareketEkleDuzelt : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmCariHareketEkleDuzelt(QWidget* parent = nullptr);
    ~TFrmCariHareketEkleDuzelt() override;

    // Always false.
    bool CariHareketGirForm(int iHareketID, int iCariID, TCariHareketGirForm CariHareketGirForm);

    // The dialog's fields of the movement row (its statements:
    // accounts/CariHareketGirisKurali.h).
    static void HareketAlanlari(vn::db::Dataset& ds);

    void BTNKaydetClick();
    void BTNIptalClick();
    void BTNCariSecClick();
    void BTNOtoKodVerClick();
    void RDOdemeKoduChange();
    // The account box's value accepted: the card by its title.
    void CmbCariKabul();
    void BTNYardimClick();
    void ResimYukle();

    vn::db::Dataset* AdoHareketCH = nullptr;
    vn::db::Dataset* AdoCariBul = nullptr;
    vn::db::Dataset* AdoKasaBankaList = nullptr;
    vn::ui::Wizard* Wizard = nullptr;
    QLabel* LblUnvan = nullptr;
    QLabel* LblAdres = nullptr;
    QLabel* LblIlIlce = nullptr;
    QLabel* LblTelefon = nullptr;
    QLabel* ImgCariResim = nullptr;  // the account's picture (ResimYolu), hidden without one
    QPushButton* BTNCariSec = nullptr;
    // Hidden: nothing shows or presses them.
    QPushButton* BTNYardim = nullptr;      // "Online Yardım": help page 81
    QPushButton* BTNResimYukle = nullptr;  // reloads the account's picture
    QComboBox* CmbCari = nullptr;
    QCheckBox* CBSilindi = nullptr;
    QCheckBox* CBEskiCari = nullptr;
    vn::ui::DbEdit* EdtEvrakNo = nullptr;
    QPushButton* BTNOtoKodVer = nullptr;
    vn::ui::DbDateEdit* EdtTarih = nullptr;
    vn::ui::DbDateEdit* EdtVadeTarihi = nullptr;
    vn::ui::DbEdit* EdtAciklama = nullptr;
    vn::ui::DbAmountEdit* EdtTutar = nullptr;
    vn::ui::DbRadioGroup* RDIslemKodu = nullptr;
    vn::ui::DbRadioGroup* RDOdemeKodu = nullptr;
    vn::ui::DbCheckBox* CBVadeUyariVer = nullptr;
    QGroupBox* PnlKasaBanka = nullptr;
    vn::ui::DbLookupCombo* LCBKasaBanka = nullptr;
    vn::ui::DbDateEdit* EdtOdemeTarihi = nullptr;
    QGroupBox* PnlSil = nullptr;  // "CARİ HESAP HAREKET SİLME"

protected:
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    bool duzenle();
    bool kaydet();
    void cariYukle(int CariID);
    void kasaBankaListele();
    bool m_kaydedildi = false;
};

extern TFrmCariHareketEkleDuzelt* FrmCariHareketEkleDuzelt;
