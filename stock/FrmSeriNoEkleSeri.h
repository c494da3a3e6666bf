#pragma once

// "Seri No Ekle": serial numbers recorded without a document, for goods
// bought or sold before serials were kept. Such rows move no stock and no
// money but count in the serial checks of document lines. An editable grid
// of the direct rows of one kind ("Satılan Ürün" / "Alınan Ürün"), the
// account and card typed with drop-downs or picked, each row guarded before
// it is stored (stock/SeriNoListeKurali.h).
//
//   FormGetir(FrmSeriNoEkleSeri)->fnkSeriNoEkleForm(0, 0, 0);

#include "platform/ui/Form.h"

class QComboBox;
class QPushButton;
namespace vn::db {
class Dataset;
class Field;
}
namespace vn::ui {
class DataGrid;
}

class TFrmSeriNoEkleSeri : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmSeriNoEkleSeri(QWidget* parent = nullptr);

    // CariID and StokID are accepted and not used; IslemKodu: 0 sold, 1 bought.
    void fnkSeriNoEkleForm(int CariID, int StokID, int IslemKodu);

    vn::db::Dataset* AdoSeriNo = nullptr;
    vn::ui::DataGrid* cxSeriNo = nullptr;
    QComboBox* CmbSeriNoTuru = nullptr;   // "SERİ NO TÜRÜ"
    QPushButton* BTNYeniEkle = nullptr;   // "YENİ EKLE"
    QPushButton* BTNKaydet = nullptr;     // "KAYDET"
    QPushButton* BTNKapat = nullptr;      // "   KAPAT   "

    void Listele();
    void BTNYeniEkleClick();
    void BTNKaydetClick();
    void BTNKapatClick();
    // The "İşlemler" buttons of the current row.
    void BTNSilClick();
    void BTNCariBulClick();
    void BTNStokBulClick();
    void BTNStokGosterClick();

private:
    int islemKodu() const;
    void alanDegisti(vn::db::Field& f);
    bool kaydet();
    bool m_yaziliyor = false;
};

extern TFrmSeriNoEkleSeri* FrmSeriNoEkleSeri;
