#pragma once

// "Devir Stok Girişi": the opening stock of a new card, one purchase-side
// stock row against the opening account (DevirCariHesabi). The account is
// found or created when the row is saved, in the same transaction, so that
// declining writes nothing.
//
//   FormGetir(FrmStokDevirAlis)->fnkDevirStokAlis(StokID, 0, sdaDuzelt);

#include "platform/ui/Form.h"

#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
namespace vn::db {
class Connection;
class Dataset;
}
namespace vn::ui {
class DbAmountEdit;
class DbDateEdit;
class DbEdit;
}

enum TStokDevirAlisForm : int { sdaSaltO = 0, sdaDuzelt = 1 };

inline const QString kDevirCariUnvan = QStringLiteral("DEVİR CARİ HESAP");

// The live opening account, created when there is none (under a lock, in the
// caller's transaction-free context); 0 on failure with *hata set.
int DevirCariHesabi(vn::db::Connection& c, bool olustur, QString* hata = nullptr);

// Saves the opening row: the posting rule, then in one transaction the
// opening account (found or created) put on the row and the row stored.
bool DevirSatiriKaydet(vn::db::Connection& c, vn::db::Dataset& satir, QString* hata = nullptr);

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
