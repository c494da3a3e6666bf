#pragma once

// "Cari Hesap Kartları": the module window in which the user browses,
// searches and maintains the account cards. The list on the left is the
// picker's card search (core/CariKartArama.h) for accounts only, the
// opening-balance carrier included, with the list's column filter as a
// bound condition; the tabs on the right show the card under the cursor,
// its settings, balances, notes and special prices.
//
//   MenuKomutlari::KaydetPencere("MCariKartlar", [] { return FormGetir(FrmCariKartlar); });
//
// A user whose "ScrYetkiCari" is "SALTOKUNUR" cannot open it. Moving to
// another card is a click on a row, releasing the up or down arrow in the
// list or a wheel notch over it: the card's picture, notes and special
// prices follow. The card's password (Sifre) is never read into the list.

#include "core/CariKartArama.h"
#include "platform/ui/Form.h"

#include <QString>

class QCheckBox;
class TCariAramaPaneli;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class TCariAyarPaneli;
class TCariKartBilgiPaneli;
class TCariOzelFiyatPaneli;
class TKategoriKutusu;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbEdit;
class DbRadioGroup;
}  // namespace vn::ui

class TFrmCariKartlar : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmCariKartlar(QWidget* parent = nullptr);
    ~TFrmCariKartlar() override;

    vn::db::Dataset* ADOCariKart = nullptr;
    vn::db::Dataset* adoCariNotlar = nullptr;

    // ------------------------------------------------------------ search
    TCariAramaPaneli* Arama = nullptr;  // the text, "ŞİMDİ BUL" and the columns; its parts:
    QLineEdit* EdtAraBul = nullptr;
    QPushButton* btnCariBul = nullptr;  // "ŞİMDİ BUL"
    QCheckBox* CbAraUnvan = nullptr;
    QCheckBox* CBAraYetkili = nullptr;
    QCheckBox* CbAraSehir = nullptr;
    QCheckBox* CBAraIlce = nullptr;
    QCheckBox* CBAraCariKoduTXT = nullptr;
    QCheckBox* CBAraAdres = nullptr;
    QCheckBox* CBAramaGenislet = nullptr;  // "Arama Seçeneklerini Genişlet"
    QGroupBox* GBDigerSecenekler = nullptr;  // "DİĞER ARAMA SEÇENEKLERİ"
    QCheckBox* CBSikKullanilan = nullptr;
    QCheckBox* CBEskiCarileriGoster = nullptr;
    QCheckBox* CBGruplaHesapTuru = nullptr;
    QCheckBox* CBKategoriAraAktif = nullptr;
    TKategoriKutusu* EdtKategori = nullptr;
    vn::ui::DbRadioGroup* GBAraBakiyeDurum = nullptr;

    vn::ui::DataGrid* cxCariKartlar = nullptr;

    // ------------------------------------------------------------ the card
    QTabWidget* Sayfalar = nullptr;
    TCariKartBilgiPaneli* Bilgi = nullptr;      // "Kişi Kartı Bilgileri "
    TCariAyarPaneli* Ayarlar = nullptr;         // "Ayarlar"
    QWidget* TabBakiyeler = nullptr;            // "Bakiyeler"
    vn::ui::DbEdit* EdtBorcBakiyesi = nullptr;
    vn::ui::DbEdit* EdtAlacakBakiyesi = nullptr;
    vn::ui::DbEdit* EdtBakiyeDurum = nullptr;
    QWidget* TabNotlar = nullptr;               // "Notlar"
    vn::ui::DataGrid* cxNotlar = nullptr;
    QPushButton* BTNNotEkle = nullptr;
    QPushButton* BTNNotKaydet = nullptr;
    QPushButton* BTNNotSil = nullptr;
    TCariOzelFiyatPaneli* OzelFiyat = nullptr;  // "Ozel Stok.İsk."

    // ------------------------------------------------------------ tool bar
    QPushButton* BTNFirmaEkle = nullptr;  // "FİRMA EKLE (F3)"
    QPushButton* BTNKaydet = nullptr;     // "   KAYDET (F5)   "
    QPushButton* BTNCariSil = nullptr;    // "  CARİ SİL (F8) "
    QPushButton* BTNYazdir = nullptr;     // "  YAZDIR  "
    QPushButton* BTNKapat = nullptr;      // "  KAPAT (ESC) "
    QMenu* PMYazdir = nullptr;

    QString SiralamaTXT = QStringLiteral(" Unvan");

    TCariAramaSecenekleri AramaSecenekleri();
    // What the search of this window always asks: accounts only, the
    // opening-balance carrier included.
    static TCariAramaSecenekleri TemelSecenekler();
    // Declares the fields of ADOCariKart on a dataset.
    static void KartAlanlari(vn::db::Dataset& ds);
    void btnCariBulClick();
    void BTNFirmaEkleClick();
    void BTNKaydetClick();
    void BTNCariSilClick();
    void BTNNotEkleClick();
    void BTNNotKaydetClick();
    void BTNNotSilClick();
    void CBAramaGenisletClick();
    // The picture, notes and special prices of the current card.
    void KartaGecildi();
    // A change of the list's sort order by the user.
    void SiralamaDegisti();

    // The print commands: the template's file name and whether the list's
    // own filter is applied while printing.
    struct TBaski {
        const char* menu;
        const char* sablon;
        bool filtreli;
    };
    static const TBaski Baskilar[5];
    void Yazdir(int baski);
    static QString RaporVeriAdi() { return QStringLiteral("ChKart-Cari Kart Listesi"); }

    static QString LayoutDosyasi() { return QStringLiteral("cxCariKartlar1.ini"); }
    static QString NotLayoutDosyasi() { return QStringLiteral("cxCariNotlar1.ini"); }

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    int aktifCariID() const;
    void notlariYukle();
    bool kartiKaydet();
    bool m_yetkisiz = false;
};

extern TFrmCariKartlar* FrmCariKartlar;
