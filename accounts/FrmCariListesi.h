#pragma once

// "Cari Hesap Listesi": the ordinary account cards with their debit and
// credit totals and balances, a page at a time, filtered by a text over
// chosen card fields, a category and its sub-categories, the balance state
// and the flags; the balance columns can count a range of movement dates
// only. From the list: add, change, delete cards, the statement, a new
// debit or credit, the notes, two prints and the export.
//
//   MenuKomutlari::KaydetPencere("mCariIslem", [] { return FormGetir(FrmCariListesi); });
//
// The search is the card search of core/CariKartArama.h with pages; the
// pages follow the grid's header sort (TGridYardimci::CxSirala) and then
// CariID, so that together they list every card once.

#include "core/CariKartArama.h"
#include "platform/ui/Form.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class TCariAramaPaneli;
class TKategoriKutusu;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbDateEdit;
class DbRadioGroup;
}  // namespace vn::ui

class TFrmCariListesi : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmCariListesi(QWidget* parent = nullptr);

    vn::db::Dataset* ADOCariKart = nullptr;
    vn::ui::DataGrid* DBGCxCariListe = nullptr;

    // ------------------------------------------------------------ "CARİ HESAP ARA"
    TCariAramaPaneli* Arama = nullptr;
    QLineEdit* EdtAraBul = nullptr;
    QPushButton* btnCariBul = nullptr;  // "CARİ HESAP BUL"
    QCheckBox* CBSikKullanilan = nullptr;
    QCheckBox* CBGrupla = nullptr;            // "Kategorileri Grup Olarak Listele"
    QCheckBox* CBEskiCarileriGoster = nullptr;
    QGroupBox* GBDigerSecenekler = nullptr;   // "DİĞER ARAMA SEÇENEKLERİ"
    vn::ui::DbRadioGroup* GBAraBakiyeDurum = nullptr;  // "Bakiye Durumu Seçenekleri"
    QGroupBox* GBKategori = nullptr;          // "Seçili Kategorilerde Ara"
    TKategoriKutusu* EdtKategori = nullptr;
    QCheckBox* CBDevirCariGoster = nullptr;   // "Devir Cari Hesabı Göster"
    QGroupBox* GBBakiyeTarih = nullptr;       // "Bakiye Kayıt Tarih Aralığı"
    vn::ui::DbDateEdit* EdtBaslangicT = nullptr;
    vn::ui::DbDateEdit* EdtBitisT = nullptr;

    // ------------------------------------------------------------ pages
    QPushButton* BTNGeri = nullptr;   // "<<"
    QLabel* LblSayfaNo = nullptr;
    QPushButton* BTNIleri = nullptr;  // ">>"
    QSpinBox* EdtKayitSayisi = nullptr;  // "Listeleme Kayıt Sayısı :"
    int SayfaNo = 1;

    // ------------------------------------------------------------ tool bar
    QPushButton* BTNCariEkle = nullptr;    // "CARİ EKLE (F3)"
    QPushButton* BTNCariDuzelt = nullptr;  // "CARİ DÜZELT (F4)"
    QPushButton* BTNCariSil = nullptr;     // "  CARİ SİL (F8) "
    QPushButton* BTNBorcAlacakIslem = nullptr;  // "BORÇ/ALACAK İŞLEMLERİ"
    QPushButton* BTNBorcAlacakEkle = nullptr;   // " BORC/ALACAK EKLE "
    QPushButton* BTNYazdir = nullptr;      // "  YAZDIR  "
    QPushButton* BTNNotlar = nullptr;      // " NOTLAR "
    QPushButton* BTNDisaVer = nullptr;     // " DIŞA VER "
    QPushButton* BTNKapat = nullptr;       // "  KAPAT (ESC) "
    QMenu* PMYazdir = nullptr;

    QString SiralamaTXT;

    TCariAramaSecenekleri AramaSecenekleri();
    // Declares the fields of ADOCariKart on a dataset.
    static void KartAlanlari(vn::db::Dataset& ds);
    void btnCariBulClick();
    void BTNGeriClick();
    void BTNIleriClick();
    void BTNCariEkleClick();
    void BTNCariDuzeltClick();
    void BTNCariSilClick();
    void BTNBorcAlacakIslemClick();
    void BTNBorcAlacakEkleClick();
    void BTNNotlarClick();
    void BTNDisaVerClick();
    void Yazdir(int baski);
    void YetkiUygula();
    void SiralamaDegisti();

    static constexpr const char* Sablonlar[2] = {"CariList-ChListesi1.fr3", "CariList-ChListesi2-kartli.fr3"};
    static QString RaporVeriAdi() { return QStringLiteral("ChList_ChKart"); }
    static QString LayoutDosyasi() { return QStringLiteral("cxCariListesi1.ini"); }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    int aktifCariID() const;
    // The list again, on the card when it is still there.
    void yenidenAc(int CariID);
    void sayfaGoster();
};

extern TFrmCariListesi* FrmCariListesi;
