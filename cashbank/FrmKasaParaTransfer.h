#pragma once

// "PARA TRANSFERİ": moves an amount from one box or bank (the source) to
// another (the target). The menu sets the kinds first (1 box, 2 bank):
//
//   auto* f = FormGetir(FrmKasaParaTransfer);
//   f->RDKaynakKasaBankaTurKodu = 1;
//   f->RDHedefKasaBankaTurKodu = 2;
//   f->showModal();
//
// Both rows go in one transaction (ParaTransferEt, cashbank/KasaBanka.h).

#include "cashbank/KasaBanka.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DbAmountEdit;
class DbDateEdit;
class DbLookupCombo;
}  // namespace vn::ui

class TFrmKasaParaTransfer : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmKasaParaTransfer(QWidget* parent = nullptr);
    ~TFrmKasaParaTransfer() override;

    // The hidden kind selectors; back to 1 on close.
    int RDKaynakKasaBankaTurKodu = KBTKasa;
    int RDHedefKasaBankaTurKodu = KBTKasa;

    vn::db::Dataset* AdoKaynakList = nullptr;
    vn::db::Dataset* AdoHedefList = nullptr;
    vn::ui::DbLookupCombo* LCBKaynak = nullptr;
    vn::ui::DbLookupCombo* LCBHedef = nullptr;
    QLineEdit* EdtKaynakAciklama = nullptr;  // "Gönderen Kasa AÇıklaması"
    QLineEdit* EdtHedefAciklama = nullptr;
    vn::ui::DbDateEdit* EdtTransferTarihi = nullptr;
    vn::ui::DbAmountEdit* EdtTutar = nullptr;  // "TRANSFER TUTARI"
    QPushButton* BTNTransferEt = nullptr;
    QPushButton* BTNKapat = nullptr;

    void BTNTransferEtClick();
    void BTNKapatClick();
    // Both descriptions from the chosen places.
    void AciklamalariYap();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    bool m_reddedildi = false;  // the right refused this showing
};

extern TFrmKasaParaTransfer* FrmKasaParaTransfer;
