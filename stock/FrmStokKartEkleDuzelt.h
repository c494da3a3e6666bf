#pragma once

// The stock card dialog "STOK KARTI": one card of StokKart shown, edited or
// created, with its balances, its balance per warehouse, its last purchases
// and sales, the special prices accounts get on it (OzelFiyatIskonto) and
// its serial numbers with their warranty state.
//
//   const int id = FormGetir(FrmStokKartEkleDuzelt)->FnkStokKartIslem(StokID, StKartDuzeltme);
//
// The result is the card's id (a new card's once it was saved, else 0); 0
// also for the refusals ("SALTOKUNUR" stock rights; no card outside the new
// mode). Saving the card and the special-price row being edited is one
// transaction: both are written or neither. The statements and the save are
// the rules of stock/StokKartKurali.h.
//
// "KAYDET > DEVİR ALIŞI YAP" opens the opening-stock entry through the hook
// DevirStokAlis; while it is not installed the button stays disabled.

#include "platform/ui/Form.h"

#include <QDate>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbAmountEdit;
class DbCheckBox;
class DbEdit;
class DbMemo;
class DbRadioGroup;
}

enum TStKartGosterTuru : int { StKartSaltOkunur = 0, StKartDuzeltme = 1, StKartYeniEkle = 2 };

class TFrmStokKartEkleDuzelt : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmStokKartEkleDuzelt(QWidget* parent = nullptr);
    ~TFrmStokKartEkleDuzelt() override;

    int FnkStokKartIslem(int StokID, TStKartGosterTuru StkKartGosterTuru);

    // The opening-stock entry for a saved new card (fnkDevirStokAlis with
    // warehouse 0 and sdaDuzelt).
    static std::function<void(int StokID)> DevirStokAlis;

    // The day the warranty states count from; today when not set.
    QDate Bugun;

    // ------------------------------------------------------------ datasets
    vn::db::Dataset* AdoStokKart = nullptr;   // the card with its category and balance columns
    vn::db::Dataset* AdoOzelFiyat = nullptr;  // its OzelFiyatIskonto rows
    vn::db::Dataset* AdoDepoDurum = nullptr;  // "Stok Depo Durumu"
    vn::db::Dataset* AdoAlisSatis = nullptr;  // the last 20 purchases and sales
    vn::db::Dataset* AdoSeriNo = nullptr;     // its serial numbers

    // ------------------------------------------------------------ controls
    QTabWidget* PageControl1 = nullptr;
    QTabWidget* PageAyarlar = nullptr;
    QWidget* PnlStokKart = nullptr;  // "STOK KART BİLGİLERİ"
    QWidget* PnlBakiye = nullptr;    // the balance panel
    vn::ui::DbEdit* EdtBarkod = nullptr;
    vn::ui::DbEdit* EdtStokKoduTXT = nullptr;
    vn::ui::DbEdit* EdtStokAdi = nullptr;
    QComboBox* EdtStokBirim = nullptr;
    vn::ui::DbAmountEdit* EdtKDVOran = nullptr;
    vn::ui::DbAmountEdit* EdtAlisFiyat1 = nullptr;
    vn::ui::DbAmountEdit* EdtSatisFiyat1 = nullptr;
    vn::ui::DbAmountEdit* EdtSatisFiyatPerakende = nullptr;
    vn::ui::DbEdit* EdtKategoriAdi = nullptr;
    vn::ui::DbMemo* EdtAciklama = nullptr;
    QLabel* ImgResim = nullptr;
    QLabel* LblEkAlan[5] = {};
    QLabel* LblEkAlanNot = nullptr;
    vn::ui::DbAmountEdit* EdtUyarMaxStokMik = nullptr;
    vn::ui::DbAmountEdit* EdtUyarMinStokMik = nullptr;
    vn::ui::DbRadioGroup* RDBarkodTurID = nullptr;
    QLabel* LblBakiye = nullptr;              // "Stok Durumu (Genel)"
    QLineEdit* EdtSeriNoAra = nullptr;        // "Seri No Ara :"
    vn::ui::DbRadioGroup* RDSeriIslemTuru = nullptr;  // "İŞLEM TÜRÜ"
    vn::ui::DataGrid* cxOzelFiyat = nullptr;
    vn::ui::DataGrid* cxDepoDurum = nullptr;
    vn::ui::DataGrid* cxAlisSatis = nullptr;
    vn::ui::DataGrid* cxSeriNo = nullptr;
    QPushButton* BTNKaydet = nullptr;          // "KAYDET (F5)"
    QPushButton* BTNKapat = nullptr;           // "KAPAT"
    QPushButton* BTNKaydetDevir = nullptr;     // "KAYDET > DEVİR ALIŞI YAP"
    QPushButton* BTNBarkodOtoKod = nullptr;    // "Oto.Kod Ver"
    QPushButton* BTNStokKoduOtoKod = nullptr;  // "Oto.Kod Ver"
    QPushButton* BTNKategoriIslem = nullptr;   // "Kategori İşlemleri"
    QPushButton* BTNResimSec = nullptr;        // "Dosyadan resim seç"
    QPushButton* BTNResimTemizle = nullptr;    // "Resmi Temizle"
    QPushButton* BTNWebKamera = nullptr;       // "Web Kamerasından görüntü al"
    QPushButton* BTNOzelFiyatEkle = nullptr;   // "Yeni Ekle"
    QPushButton* BTNOzelFiyatKaydet = nullptr; // "Kaydet"
    QPushButton* BTNOzelFiyatSil = nullptr;    // "Sil"
    QPushButton* BTNSeriNoListele = nullptr;   // "SERİ NO LİSTELE"
    QPushButton* BTNSeriNoYazdir = nullptr;    // "YAZDIR"

    // ------------------------------------------------------------ handlers
    // Saves the card (and the special-price row being edited) in one
    // transaction; false when refused, with the message shown.
    bool KartKaydet();
    void BTNKaydetClick();
    void BTNKapatClick();
    void BTNKaydetDevirClick();
    void BTNBarkodOtoKodClick();
    void BTNStokKoduOtoKodClick();
    void BTNKategoriIslemClick();
    void BTNResimSecClick();
    void BTNResimTemizleClick();
    void BTNOzelFiyatEkleClick();
    void BTNOzelFiyatKaydetClick();
    void BTNOzelFiyatSilClick();
    void BTNSeriNoListeleClick();
    void BTNSeriNoYazdirClick();
    void AlisSatisYukle();
    void LblEkAlanNotClick();

protected:
    void FormShow() override;

private:
    bool kartYukle(int StokID);
    void yeniKartDegerleri();
    void etiketleriUygula();
    void resimGoster();
    void ozelFiyatYukle(int CIskID = 0);
    void depoDurumYukle();
    void bakiyeGoster();
    bool kartDuzenleniyorsaKaydet();
    int kartID() const;
    void kodVer(vn::ui::DbEdit* edit, const QString& kodAdi);
    void seriNoHesapla(vn::db::Dataset& ds);

    TStKartGosterTuru m_tur = StKartSaltOkunur;
};

extern TFrmStokKartEkleDuzelt* FrmStokKartEkleDuzelt;
