#pragma once

// The order delivery sheet "Sipariş Teslim": for the invoices chosen in the
// multi-picker, one row per account and one column per item with the
// quantity each account got (SiparisTeslimKurali), shown in a grid rebuilt
// from the sheet's columns, exported through the grid export window or
// printed from "siparis-teslim-tutanak". One instance, made on first use and
// shown modally by the menu.

#include "documents/SiparisTeslimKurali.h"
#include "platform/ui/Form.h"

class QListWidget;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TfrmSiparisTeslim : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TfrmSiparisTeslim(QWidget* parent = nullptr);

    QListWidget* EdtFaturaID = nullptr;   // the chosen ids (hidden)
    QListWidget* EdtFaturaNo = nullptr;   // "LİSTELENECEK FATURALAR": number-name, line by line
    QPushButton* SpeedButton1 = nullptr;  // add invoices
    QPushButton* SpeedButton3 = nullptr;  // clear them
    QPushButton* btnListeleSiparisTeslim = nullptr;  // "LİSTE OLUŞTUR"
    QPushButton* BitBtn2 = nullptr;       // "AKTAR"
    QPushButton* BitBtn3 = nullptr;       // "YAZDIR"
    vn::db::Dataset* adoSipTeslim = nullptr;  // the sheet, the report's siparisTeslim
    vn::ui::DataGrid* DBGCxStokListe = nullptr;

    void SpeedButton1Click();
    void SpeedButton3Click();
    void btnListeleSiparisTeslimClick();
    void BitBtn2Click();
    void BitBtn3Click();
    // The chosen ids, in the list's order.
    QList<int> SeciliFaturalar() const;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    TSiparisTeslimTablosu m_tablo;
};

extern TfrmSiparisTeslim* frmSiparisTeslim;
