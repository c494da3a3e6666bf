#pragma once

// "DEPO ENVANTERİ" ("Depoda Bulunan Stoklar"): the stock cards of the
// warehouse chosen in the list on the right (a click, an arrow key released,
// the mouse wheel) with what went in, went out and remains, in quantity and
// amount, summed each time from the ledger (stock/DepoStokMiktarKurali.h);
// the print "DepoDurumRaporu1". Opened modally from the menu, maximised.

#include "platform/ui/Form.h"

class QLabel;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TFrmDepoStokMiktar : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmDepoStokMiktar(QWidget* parent = nullptr);

    vn::db::Dataset* AdoDpStokList = nullptr;  // the cards (FrDpStokList)
    vn::db::Dataset* AdoDepo = nullptr;        // the live warehouses (FRdepoList)
    vn::ui::DataGrid* cxDpStokList = nullptr;
    vn::ui::DataGrid* cxDepoList = nullptr;
    QLabel* LblBaslik = nullptr;               // "Depoda Bulunan Stoklar"
    QLabel* LblAciklama = nullptr;             // the footer's explanation
    QPushButton* BTNYazdir = nullptr;          // "  DEPO STOK DURUMU YAZDIR  "
    QPushButton* BTNKapat = nullptr;           // "   KAPAT   "

    // The quantities of the current warehouse.
    void MiktarHesapla();
    void BTNYazdirClick();
    void BTNKapatClick();

    static QString LayoutDosyasi() { return QStringLiteral("cxDepoStokMiktar1.ini"); }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void depoDegisti();
    int m_hesaplananDepo = -1;
};

extern TFrmDepoStokMiktar* FrmDepoStokMiktar;
