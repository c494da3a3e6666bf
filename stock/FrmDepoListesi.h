#pragma once

// "Depolar": the live warehouses, their name, address and description; new,
// save and delete (through TfrmDepoSil). Opened modally from the menu.

#include "platform/ui/Form.h"

class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbEdit;
class DbMemo;
}

class TFrmDepoListesi : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmDepoListesi(QWidget* parent = nullptr);

    vn::db::Dataset* AdoDepo = nullptr;
    vn::ui::DataGrid* GrdDepo = nullptr;
    vn::ui::DbEdit* EdtDepoAdi = nullptr;   // "DEPO ADI :"
    vn::ui::DbEdit* EdtAdres = nullptr;     // "Adres :"
    vn::ui::DbMemo* MemAciklama = nullptr;  // "Açıklama :"
    QPushButton* BTNYeniDepo = nullptr;     // "YENİ DEPO"
    QPushButton* BTNKaydet = nullptr;       // "&KAYDET"
    QPushButton* BTNDepoSil = nullptr;      // "  DEPO SİL  "
    QPushButton* BTNKapat = nullptr;        // "KAPAT"

    void DepoListele();
    void BTNYeniDepoClick();
    void BTNKaydetClick();
    void BTNDepoSilClick();
    void BTNKapatClick();

protected:
    void FormShow() override;
};

extern TFrmDepoListesi* FrmDepoListesi;
