#pragma once

// The labour-card picker "Servis Hizmet Kartları": the technical-service
// form chooses a labour card (StokTurKodu 1, HizmetTurID 1) for a line.
// Other subsystems reach it through Servis::fnkTServisKartSec
// (core/Servisler.h); the window is shown modally:
//
//   FormGetir(FrmTServisKartList)->showModal();
//   if (FrmTServisKartList->CBOKSecimUygula)
//       id = FrmTServisKartList->AdoStokKart->field("StokID").asInteger();   // the current row
//
// Every live labour card is listed, without options. "SEÇİMİ UYGULA" on an
// empty list chooses nothing.

#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TFrmTServisKartList : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmTServisKartList(QWidget* parent = nullptr);
    ~TFrmTServisKartList() override;

    vn::db::Dataset* AdoStokKart = nullptr;
    bool CBOKSecimUygula = false;  // set only by choosing a card

    vn::ui::DataGrid* cxTServisKartList = nullptr;  // " STOK ADI"
    QPushButton* BTNSecimiUygula = nullptr;         // "SEÇİMİ UYGULA"
    QPushButton* BTNKapat = nullptr;                // "KAPAT"

    void BTNStokBulClick();
    void BTNSecimiUygulaClick();
    void BTNKapatClick();

protected:
    void FormShow() override;

private:
    vn::db::Query m_sonSorgu;
};

extern TFrmTServisKartList* FrmTServisKartList;
