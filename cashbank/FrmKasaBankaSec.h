#pragma once

// The picker of a cash box or a bank ("Ödeme Yeri Seçimi"), modal:
//
//   FormGetir(FrmKasaBankaSec)->fnkAcKasaBankaListForm(KBTBanka);
//   if (FrmKasaBankaSec->CBSecimOK)
//       id = FrmKasaBankaSec->AdoKasaBankaList->field("KasaBankaID").asInteger();
//
// It lists the live places of the kind; the text above the list keeps the
// places of exactly that name, searched again on every change.

#include "cashbank/KasaBanka.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TFrmKasaBankaSec : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmKasaBankaSec(QWidget* parent = nullptr);
    ~TFrmKasaBankaSec() override;

    bool CBSecimOK = false;
    vn::db::Dataset* AdoKasaBankaList = nullptr;

    QLineEdit* EdtAra = nullptr;
    QPushButton* BTNAra = nullptr;        // "KAYIT ARA"
    vn::ui::DataGrid* cxKasaBankaList = nullptr;
    QPushButton* BTNSecimiUygula = nullptr;  // "Seçimi Uygula"

    // Loads the live places of the kind and shows the picker (unless it is
    // showing). Always 0.
    int fnkAcKasaBankaListForm(TKasaBankaTurID iTKasaBankaTurID);

    void BTNAraClick();
    void BTNSecimiUygulaClick();

protected:
    void FormShow() override;

private:
    TKasaBankaTurID m_tur = KBTKasa;
};

extern TFrmKasaBankaSec* FrmKasaBankaSec;
