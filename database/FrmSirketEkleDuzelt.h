#pragma once

// The company editor "Şirket İşlemleri": a new company with its first period
// and its tables. Made on first use:
//
//   FormGetir(FrmSirketEkleDuzelt)->fnkSirketIslem(0, 0, SIFYeniEkle);
//   const int yeni = FrmSirketEkleDuzelt->EklenenSirketID;   // 0: none added
//
// "ŞİRKET EKLE" stores the company and its first period together
// (YonetimKurali.h), then builds the tables of every company with the setup
// window of the database kind, MySQL included; the active table prefix stays
// as it is (the main window works on the company shown until the next
// change of company). The success message comes only after a build without
// a failed statement.

#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DbEdit;
class DbMemo;
}  // namespace vn::ui

enum TSirketIslemForm { SIFSaltOkunur = 0, SIFDuzeltme = 1, SIFYeniEkle = 2, SIFSilKayit = 3 };

class TFrmSirketEkleDuzelt : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmSirketEkleDuzelt(QWidget* parent = nullptr);

    vn::db::Dataset* ADOAktifSirket = nullptr;  // SirketKarti, the window's own
    vn::db::Dataset* AdoAktifDonem = nullptr;   // CalismaYili, the window's own
    vn::ui::DbEdit* EdtSirketUnvan = nullptr;   // "Şirket Adınız:"
    vn::ui::DbMemo* EdtAdres = nullptr;         // "Adres :"
    QLineEdit* EdtDonem = nullptr;              // "Çalışma dönem Kodu belirleyin"
    QPushButton* BTNSirketEkle = nullptr;       // "ŞİRKET EKLE"
    QPushButton* BTNIptal = nullptr;            // "İPTAL (Esc)"

    // SIFYeniEkle: a new company row named "ŞİRKET ADI GİRİN", the first
    // period's name of the first company offered, then the window modally.
    // The ids are not used; the other modes only load.
    void fnkSirketIslem(int iSirketID, int iDonemID, TSirketIslemForm iSirketIslemForm);

    void BTNSirketEkleClick();
    void BTNIptalClick();

    // What the last "ŞİRKET EKLE" stored; 0 when nothing.
    int EklenenSirketID = 0;
    int EklenenDonemID = 0;

protected:
    void FormClose() override;
};

extern TFrmSirketEkleDuzelt* FrmSirketEkleDuzelt;
