#pragma once

// The window "SİLİNEN KAYITLAR": the deleted movements (CariHareket) and the
// deleted account cards (ChKart) of the active period, with filters; the
// movement list exports and prints. Nothing is restored from it. Opened by
// the menu (mAyarGeriDonusumkutusu).
//
// The lists' SQL comes from GeriDonusumSQL (below) with the criteria read
// from the window: values typed by the user are bound, dates are literals
// of the kind, an end date includes its whole day.

#include "platform/ui/Form.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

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

// The criteria of the movement list ("Listeleme Kriterleri").
struct TGeriDonusumKriteri {
    int OdemeSekli = 0;  // "ÖDEME ŞEKLİ" item: 0 all, i > 0 OdemeKodu i - 1
    int IslemTuru = 0;   // "İŞLEM TÜRÜ": 0 all, 1 debit (IslemKodu 0), 2 credit (IslemKodu 1)
    bool FaturaGoster = true;  // "Fatura Hareketlerini Göster": off leaves kinds 2 and 3 out
    bool KayitTarihAktif = false;
    QDate KayitBasla, KayitBitis;  // Tarih
    bool SilmeTarihAktif = false;
    QDate SilmeBasla, SilmeBitis;  // SilmeTarih
    QString Aciklama;              // a part of Aciklama
    QList<int> Cariler;            // "LİSTELENECEK CARİLER"
    QString Siralama;              // " Order By " + this when not empty
};

struct TGeriDonusumSorgu {
    QString sql;  // the program's dialect
    QVariantMap params;
};

namespace GeriDonusumSQL {
TGeriDonusumSorgu Hareketler(const TGeriDonusumKriteri& k, const QString& onEk, int tur);
// The deleted cards with their category and balance columns; with the flag,
// those deleted between the two days.
TGeriDonusumSorgu Cariler(bool tarihAktif, const QDate& basla, const QDate& bitis, const QString& onEk, int tur);
}  // namespace GeriDonusumSQL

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
