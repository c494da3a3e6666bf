#pragma once

// "ÜRETİM YAP": one production order, new, edited or read only. The order
// is a document on its context (stock/UretimBelge.h): the window reads its
// widgets, asks the questions and shows the results.
//
//   FormGetir(FrmUretEkleDuzelt)->fnkUretimYapForm(0, UYFEkle);
//
// Ctrl+F6 acts on the button of the field that has the focus: in "Üretim
// No :" "Oto.Kod Ver", elsewhere the recipe picker.

#include "platform/ui/Form.h"
#include "stock/UretimBelge.h"

#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
namespace vn::ui {
class DataGrid;
class DbAmountEdit;
class DbDateEdit;
class DbEdit;
}

class TFrmUretEkleDuzelt : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmUretEkleDuzelt(QWidget* parent = nullptr);

    // Shows the order modally; returns an empty text. Callers reload their
    // lists afterwards.
    QString fnkUretimYapForm(int iUretimID, TUretimYapForm iUretimYapForm);

    TUretimBelge Belge;
    vn::db::Dataset* AdoUretim = &Belge.AdoUretim;
    vn::db::Dataset* AdoUretHareket = &Belge.AdoUretHareket;
    vn::db::Dataset* AdoUretBakiye = &Belge.AdoUretBakiye;

    QWidget* PnlBaslik = nullptr;
    vn::ui::DbDateEdit* EdtTarih = nullptr;       // "Tarih  :"
    vn::ui::DbEdit* EdtEvrakNo = nullptr;         // "Üretim No :"
    QPushButton* BTNOtoKod = nullptr;             // "Oto.Kod Ver"
    vn::ui::DbEdit* EdtAciklama = nullptr;        // "Açıklama :"
    QComboBox* CmbDepo = nullptr;                 // "Depo Seçin :"
    vn::ui::DbEdit* EdtReceteAdi = nullptr;       // "Ürün Reçetesi Seçin :"
    QPushButton* BTNReceteSec = nullptr;          // its first button: the picker
    QPushButton* BTNReceteAc = nullptr;           // its second button: the recipe
    vn::ui::DbEdit* EdtUrunAdi = nullptr;         // "Ürün Adı :"
    QPushButton* BTNUrunKart = nullptr;           // the product's card
    vn::ui::DbAmountEdit* EdtMiktar = nullptr;    // "İşlem Miktarı :"
    vn::ui::DbEdit* EdtBirim = nullptr;
    vn::ui::DataGrid* cxUretimHareket = nullptr;  // the rows
    QLabel* LblToplam = nullptr;
    QPushButton* BTNUretimYap = nullptr;          // "  Üretim İşlemini Yap  "
    QPushButton* BTNKaydet = nullptr;             // "  Kaydet  "
    QPushButton* BTNReceteyeBak = nullptr;        // " Reçeteye Bak "
    QPushButton* BTNYenile = nullptr;             // "   Yenile   "
    QPushButton* BTNYazdir = nullptr;             // "  Yazdır  "
    QPushButton* BTNSeriNo = nullptr;             // "Seri No Tanımla"
    QPushButton* BTNKapat = nullptr;              // "   KAPAT   "
    QPushButton* BTNYardim = nullptr;             // "Online Yardım"

    void BTNOtoKodClick();
    void BTNReceteSecClick();
    void BTNReceteAcClick();
    void BTNUrunKartClick();
    void BTNUretimYapClick();
    void BTNKaydetClick();
    void BTNYenileClick();
    void BTNYazdirClick();
    void BTNSeriNoClick();
    void BTNKapatClick();
    // A warehouse chosen in "Depo Seçin :".
    void CmbDepoSecildi(int index);

    static QString LayoutDosyasi() { return QStringLiteral("cxUretimYapEkleDuzelt1.ini"); }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void depolariDoldur();
    void kilitle(bool saltOkunur);
    void toplamGoster();
};

extern TFrmUretEkleDuzelt* FrmUretEkleDuzelt;
