#pragma once

// "KDV Raporu": output and input VAT per month, newest first, with the
// payable or carried amount and the status text of each month, over every
// movement in scope ("Tümünü Göster"), invoice lines or stock movements; two
// prints. Built on showing and on "KDV Raporu Oluştur".
//
//   MenuKomutlari::KaydetPencere("mRaporKDV", [] { return FormGetir(frmRaporKDV); });

#include "platform/ui/Form.h"

class QMenu;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbRadioGroup;
}  // namespace vn::ui

class TfrmRaporKDV : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TfrmRaporKDV(QWidget* parent = nullptr);

    vn::db::Dataset* fKDVRapor = nullptr;
    vn::ui::DataGrid* cxKDV = nullptr;
    vn::ui::DbRadioGroup* RGRaporlamaSekli = nullptr;  // "Raporlama Şekli"
    QPushButton* BTNRaporOlustur = nullptr;            // "KDV Raporu Oluştur"
    QPushButton* BTNYazdir = nullptr;                  // "   Raporu Yazdır   "
    QMenu* PMYazdir = nullptr;
    QPushButton* BTNKapat = nullptr;                   // "      KAPAT      "

    void BTNRaporOlusturClick();
    // "Aylık KDV Raporu 1", "Aylık KDV Raporu 2".
    void Yazdir(int baski);
    static QString RaporVeriAdi() { return QStringLiteral("fKDVRaporDS1"); }
    static QString LayoutDosyasi() { return QStringLiteral("cxRaporKDV.ini"); }

protected:
    void FormShow() override;
    void FormClose() override;
};

extern TfrmRaporKDV* frmRaporKDV;
