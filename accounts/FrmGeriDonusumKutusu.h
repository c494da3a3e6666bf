#pragma once

// The window "SİLİNEN KAYITLAR": the deleted movements (CariHareket) and the
// deleted account cards (ChKart) of the active period, with filters; the
// movement list exports and prints. Nothing is restored from it. Opened by
// the menu (mAyarGeriDonusumkutusu).
//
// The lists' SQL comes from GeriDonusumSQL (accounts/GeriDonusumSQL.h) with
// the criteria read from the window.

#include "accounts/GeriDonusumSQL.h"
#include "platform/ui/Form.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbRadioGroup;
class PageControl;
}  // namespace vn::ui

class TFrmGeriDonusumKutusu : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmGeriDonusumKutusu(QWidget* parent = nullptr);

    vn::db::Dataset* AdoHareketCH = nullptr;  // also the report's CariHarToplu_Hareketler
    vn::db::Dataset* ADOCariKart = nullptr;

    vn::ui::PageControl* PCSayfalar = nullptr;
    QWidget* TabHareketler = nullptr;  // "Silinen Hareketler"
    QWidget* TabCariler = nullptr;     // "Silinen Firma/Kişiler"
    vn::ui::DataGrid* DBGCxCariHareket = nullptr;
    vn::ui::DataGrid* DBGCxCariListe = nullptr;

    // "Listeleme Kriterleri".
    QComboBox* CBOdemeSekli = nullptr;  // "ÖDEME ŞEKLİ"
    vn::ui::DbRadioGroup* RGIslemTuru = nullptr;  // "İŞLEM TÜRÜ"
    QCheckBox* CBFaturaGoster = nullptr;  // "Fatura Hareketlerini Göster"
    QGroupBox* GBKayitTarih = nullptr;    // "Kayıt Tarih Aralığı"
    QDateEdit* EDTBaslaTarih = nullptr;
    QDateEdit* EdtBitisTarih = nullptr;
    QGroupBox* GBSilmeTarih = nullptr;    // "Silme Tarih Aralığı"
    QDateEdit* EDTBaslaVadeTarih = nullptr;
    QDateEdit* EdtBitisVadeTarih = nullptr;
    QLineEdit* EdtAciklama = nullptr;
    QListWidget* EdtChKodu = nullptr;  // the chosen accounts' ids
    QListWidget* EdtChAdi = nullptr;   // and names, line by line
    QPushButton* BTNCariEkle = nullptr;
    QPushButton* BTNCariTemizle = nullptr;
    QPushButton* BTNListele = nullptr;  // "LİSTELE"
    // The account tab.
    QGroupBox* GBCariSilmeTarih = nullptr;
    QDateEdit* EdtCariBaslaTarih = nullptr;
    QDateEdit* EdtCariBitisTarih = nullptr;
    QPushButton* BTNCariListele = nullptr;  // "LİSTELE"

    QPushButton* BTNKayitListele = nullptr;  // " KAYITLARI  LİSTELE   "
    QPushButton* BTNDisaAktar = nullptr;     // " DIŞA AKTAR "
    QPushButton* BTNKapat = nullptr;         // "   KAPAT   "

    // The sort text of the movement list.
    QString SiralamaTXT;

    TGeriDonusumKriteri Kriterler() const;
    void BTNKayitListeleClick();
    void HareketListele();
    void CariListele();
    void BTNCariEkleClick();
    void BTNCariTemizleClick();
    void BTNDisaAktarClick();
    // The hidden print entries.
    void mCariHareketListesi1Click();
    void mCariHareketListesi2Click();
    void mCariHareketListesi3Click();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void yazdir(const QString& sablon);
};

extern TFrmGeriDonusumKutusu* FrmGeriDonusumKutusu;
