#pragma once

// The company picker "Şirket Seçimi": the live companies, filtered by the
// search box (part of the name). The caller shows it modally and reads the
// current row when CBSecimOK is set:
//
//   TFrmSirketListeSec* s = FormGetir(FrmSirketListeSec);
//   s->showModal();
//   if (s->CBSecimOK) { id = s->ADOSirketSec->field("SirketID").asInteger(); ... }

#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TFrmSirketListeSec : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmSirketListeSec(QWidget* parent = nullptr);

    vn::db::Dataset* ADOSirketSec = nullptr;  // SirketKarti
    vn::ui::DataGrid* grdSirketSec = nullptr; // "Sirket Ünvanı"
    QLineEdit* EdtAra = nullptr;              // search text
    QPushButton* BTNSirketAra = nullptr;      // "ŞİRKET ARA"
    QPushButton* BTNSecimiUygula = nullptr;   // "Seçimi Uygula"
    // Set when the window closed with a company chosen.
    bool CBSecimOK = false;

    void BTNSirketAraClick();
    void BTNSecimiUygulaClick();

protected:
    void FormShow() override;
};

extern TFrmSirketListeSec* FrmSirketListeSec;
