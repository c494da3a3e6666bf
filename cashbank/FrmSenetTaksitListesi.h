#pragma once

// "TAKSİTLİ SENET LİSTESİ": the live notes of one instalment series of one
// account, read only, with its print.
//
//   FormGetir(FrmSenetTaksitListesi)->FnkSenetTaksitListeForm(TaksitTakipID, CariID, STLISaltOkunur);

#include "platform/db/Query.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

enum TSenetTaksitListeIslem : int { STLISaltOkunur = 0, STLIDuzeltme = 1, STLIYeniSenet = 2 };

// The notes of the series on the account: every column, HSB_Unvan; ids bound.
vn::db::Query SenetTaksitListeSQL(const QString& onEk, int TaksitTakipID, int CariID);

class TFrmSenetTaksitListesi : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmSenetTaksitListesi(QWidget* parent = nullptr);
    ~TFrmSenetTaksitListesi() override;

    // Opens the series, shows the window modally; returns 0.
    int FnkSenetTaksitListeForm(int TaksitTakipID, int CariID, TSenetTaksitListeIslem SenetTaksitListeIslem);

    vn::db::Dataset* AdoTaksitList = nullptr;  // "SenetTaksitList"
    vn::ui::DataGrid* cxTaksitList = nullptr;
    QLabel* LblUnvan = nullptr;
    QPushButton* BTNYazdir = nullptr;          // "YAZDIR"
    QPushButton* BTNKapat = nullptr;           // "KAPAT"

    void BTNYazdirClick();

protected:
    void FormShow() override;
    void FormClose() override;
};

extern TFrmSenetTaksitListesi* FrmSenetTaksitListesi;
