#pragma once

// "Üretim Planlaması": whether a recipe can be produced in a planned
// quantity from the stock on hand: per stock it consumes, what is needed,
// what is on hand and what is missing, with a result word and a sentence.
// It writes nothing. Opened modally from the menu.

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TFrmUretimPlanlama : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmUretimPlanlama(QWidget* parent = nullptr);

    vn::db::Dataset* AdoRecete = nullptr;  // the recipe's header (UretimPlanReceteBilgi)
    vn::db::Dataset* AdoPlan = nullptr;    // the plan rows (UretimPlanDokum)

    QLineEdit* EdtReceteAdi = nullptr;          // "Reçete Adı :"
    QPushButton* BTNReceteSec = nullptr;        // "Üretim Reçetesi Seçin"
    QLabel* LblUrun = nullptr;                  // the product and its unit
    QLineEdit* EdtPlanlananMiktar = nullptr;    // "Planlanan Miktar :"
    QPushButton* BTNSorgula = nullptr;          // "  ÜRETİM DURUMUNU SORGULA   "
    vn::ui::DataGrid* cxUretimPlanlama = nullptr;
    QPushButton* BTNYazdir = nullptr;           // "    YAZDIR    "
    QPushButton* BTNKapat = nullptr;            // "  Kapat  "
    QPushButton* BTNYardim = nullptr;           // "Online Yardım"

    void BTNReceteSecClick();
    // Loads a recipe's header (the picker's choice).
    void ReceteYukle(int receteID);
    void BTNSorgulaClick();
    void BTNYazdirClick();
    void BTNKapatClick();

    static QString LayoutDosyasi() { return QStringLiteral("cxUretimPlanlama1.ini"); }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    bool sorgula();
    int receteID() const;
    QString m_planlanan;  // the planned quantity's text of the last query
};

extern TFrmUretimPlanlama* FrmUretimPlanlama;
