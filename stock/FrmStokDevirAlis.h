#pragma once

// "Devir Stok Girişi": the opening stock of a new card, one purchase-side
// stock row against the opening account (DevirCariHesabi). The account is
// found or created when the row is saved, in the same transaction, so that
// declining writes nothing (the rules of stock/StokDevirKurali.h).
//
//   FormGetir(FrmStokDevirAlis)->fnkDevirStokAlis(StokID, 0, sdaDuzelt);

#include "platform/ui/Form.h"

#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DbAmountEdit;
class DbDateEdit;
class DbEdit;
}

enum TStokDevirAlisForm : int { sdaSaltO = 0, sdaDuzelt = 1 };

class TFrmStokDevirAlis : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmStokDevirAlis(QWidget* parent = nullptr);

    int fnkDevirStokAlis(int iStokID, int iDepoID, TStokDevirAlisForm iStokDevirAlisForm);
    // Price, VAT and discounts of the line for the account and the card.
    void FnkAktarBFiyatIskonto(int CariID, int StokID);

    vn::db::Dataset* AdoDepo = nullptr;
    vn::db::Dataset* AdoStokKart = nullptr;
    vn::db::Dataset* AdoHareket = nullptr;
    QLabel* LblStokAdi = nullptr;
    QLabel* LblCariUnvan = nullptr;
    QLabel* LblToplam = nullptr;               // "Toplam T."
    vn::ui::DbDateEdit* EdtTarih = nullptr;    // "Kayıt Tarihi :"
    QComboBox* CmbDepo = nullptr;              // "Depo Seçin :"
    vn::ui::DbAmountEdit* EdtMiktar = nullptr; // "Miktar :"
    vn::ui::DbAmountEdit* EdtBFiyat = nullptr; // "B.Fiyat :"
    vn::ui::DbEdit* EdtAciklama = nullptr;     // "Açıklama :"
    QPushButton* BTNKaydet = nullptr;          // "STOK GİRİŞ İŞLEMİNİ KAYDET"
    QPushButton* BTNKapat = nullptr;           // "KAPAT"

    void BTNKaydetClick();
    void BTNKapatClick();

private:
    void toplamGoster();
};

extern TFrmStokDevirAlis* FrmStokDevirAlis;
