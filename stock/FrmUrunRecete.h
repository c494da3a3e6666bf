#pragma once

// The recipe editor "ÜRETİM REÇETESİ": a recipe's header (the product, the
// quantity it yields, its code and cost) and the stocks it consumes, shown,
// edited or new. The rules are stock/ReceteKurali.h: every line saved (by
// the buttons or in the grid) writes its figures and the header's cost in
// one transaction.
//
//   const int id = FormGetir(FrmUrunRecete)->FnkUrunReceteIslem(0, UODYeniEkle);
//
// F6 acts on the button of the field that has the focus: in the code field
// "Oto.Kod Ver", elsewhere the product's stock picker.

#include "platform/ui/Form.h"
#include "stock/ReceteKurali.h"

class QLabel;
class QPushButton;
class QWidget;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbAmountEdit;
class DbCheckBox;
class DbEdit;
class DbRadioGroup;
}

class TFrmUrunRecete : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmUrunRecete(QWidget* parent = nullptr);

    // Shows the editor modally; the header's ReceteID when it closed (0 for
    // a new recipe never saved, and 0 without showing anything when the
    // recipe is not there or the right refuses a new one).
    int FnkUrunReceteIslem(int iReceteID, TUrunOlusturDuzeltForm iUrunOlusturDuzeltForm);

    vn::db::Dataset* AdoRecete = nullptr;         // the header
    vn::db::Dataset* AdoReceteHareket = nullptr;  // its lines

    QWidget* PnlBaslik = nullptr;                 // the header panel
    vn::ui::DbEdit* EdtReceteKodu = nullptr;      // "Reçete Kodu :"
    QPushButton* BTNOtoKod = nullptr;             // "Oto.Kod Ver" (F6)
    vn::ui::DbEdit* EdtReceteAdi = nullptr;       // "Reçete Adı :"
    vn::ui::DbEdit* EdtStokAdi = nullptr;         // "Stok Adı :"
    QPushButton* BTNStokSec = nullptr;            // "Stok Seçin  " (F6)
    vn::ui::DbAmountEdit* EdtMiktar = nullptr;    // "Miktar :"
    vn::ui::DbEdit* EdtBirim = nullptr;
    vn::ui::DbRadioGroup* RGIslemKodu = nullptr;  // what production does with the product
    vn::ui::DbEdit* EdtAciklama = nullptr;        // "Açıklama :"
    vn::ui::DbAmountEdit* EdtBFiyat = nullptr;    // "Birim Maliyet :"
    vn::ui::DbAmountEdit* EdtNetTutar = nullptr;  // "Reçete Maliyeti :"
    QWidget* PnlSatirArac = nullptr;              // the lines' toolbar
    QPushButton* BTNStokEkle = nullptr;           // "İŞLEM İÇİN STOK EKLE"
    QPushButton* BTNStokDegistir = nullptr;       // " STOK DEĞİŞTİR "
    QPushButton* BTNHareketKaydet = nullptr;      // " HAREKET KAYDET"
    QPushButton* BTNSil = nullptr;                // "     SİL (F8)     "
    vn::ui::DataGrid* cxUretRecete = nullptr;     // the lines
    QPushButton* BTNReceteKaydet = nullptr;       // "REÇETEYİ KAYDET (F5)"
    QPushButton* BTNKapat = nullptr;              // "KAPAT"
    QPushButton* BTNYardim = nullptr;             // "Online Yardım"

    TUrunOlusturDuzeltForm Mod = UODDuzeltme;

    void BTNOtoKodClick();
    void BTNStokSecClick();
    void BTNStokEkleClick();
    void BTNStokDegistirClick();
    void BTNHareketKaydetClick();
    void BTNSilClick();
    void BTNReceteKaydetClick();
    void BTNKapatClick();
    // The lines of the header.
    void SatirlariAc();
    int ReceteID() const;

    static QString LayoutDosyasi() { return QStringLiteral("cxUretRecete1.ini"); }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    bool baslikKaydet();
    bool satirKaydet();
    // The stock picker, with the filter it holds; the chosen card or null.
    vn::db::Dataset* stokSec();
    void salt(bool saltOkunur);
    TReceteSatirKaydi m_satirKaydi;
};

extern TFrmUrunRecete* FrmUrunRecete;
