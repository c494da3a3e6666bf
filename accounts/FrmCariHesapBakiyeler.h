#pragma once

// "Cari Hesap Bakiyeleri": a read-only list of the account cards with their
// debit and credit totals, balance and its state, and the notes and cheques
// each still has in portfolio (accounts/CariBakiyeListesi.h). Filters by
// text, category (and its sub-categories), balance state and a date range
// of the counted movements; prints four balance reports and exports the
// grid.
//
//   MenuKomutlari::KaydetPencere("MCariBakiyeler", [] { return FormGetir(FrmCariHesapBakiyeler); });
//
// Every show clears the date range and the category choice and lists again;
// the other options keep their state. A sort click lists again (the grid
// keeps its own sort); a wheel notch over the grid moves one row.

#include "accounts/CariBakiyeListesi.h"
#include "platform/ui/Form.h"

class QCheckBox;
class TCariAramaPaneli;
class QLineEdit;
class QMenu;
class QPushButton;
class TKategoriKutusu;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbDateEdit;
class DbRadioGroup;
}  // namespace vn::ui

class TFrmCariHesapBakiyeler : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmCariHesapBakiyeler(QWidget* parent = nullptr);
    ~TFrmCariHesapBakiyeler() override;

    vn::db::Dataset* ADOCariKart = nullptr;

    TCariAramaPaneli* Arama = nullptr;  // the text, "CARİ HESAP BUL" and the columns; its parts:
    QLineEdit* EdtAraBul = nullptr;
    QPushButton* btnCariBul = nullptr;  // "CARİ HESAP BUL"
    QCheckBox* CbAraUnvan = nullptr;
    QCheckBox* CBAraYetkili = nullptr;
    QCheckBox* CbAraSehir = nullptr;
    QCheckBox* CBAraIlce = nullptr;
    QCheckBox* CBAraCariKoduTXT = nullptr;
    QCheckBox* CBAraAdres = nullptr;
    QCheckBox* CBSikKullanilan = nullptr;
    QCheckBox* CBEskiCarileriGoster = nullptr;
    QCheckBox* CBDevirCariHesapGoster = nullptr;  // "Devir Cari Hesabı Göster"
    QCheckBox* CBGrupla = nullptr;                // "Kategorileri Grup Olarak Listele"
    QCheckBox* CBKategoriAraAktif = nullptr;      // "Seçili Kategorilerde Ara"
    TKategoriKutusu* EdtKategoriList = nullptr;
    vn::ui::DbRadioGroup* GBAraBakiyeDurum = nullptr;  // "Bakiye Durumu Seçenekleri"
    QCheckBox* CBTarihAraligi = nullptr;               // "Bakiye Kayıt Tarih Aralığı"
    vn::ui::DbDateEdit* EdtTarihBasla = nullptr;
    vn::ui::DbDateEdit* EdtTarihBitis = nullptr;

    vn::ui::DataGrid* cxCariBakiyeler = nullptr;

    QPushButton* BTNYazdir = nullptr;  // "YAZDIR"
    QPushButton* BTNDisaAktar = nullptr;  // "DIŞA AKTAR"
    QPushButton* BTNKapat = nullptr;   // "KAPAT"
    QMenu* PMYazdir = nullptr;

    TCariBakiyeListeSecenekleri Secenekler() const;
    void btnCariBulClick();
    void BTNAcKategoriBulClick();
    void BTNAyarUygulaClick();
    void BTNDisaAktarClick();
    void CBGruplaClick();

    struct TBaski {
        const char* menu;
        const char* sablon;
    };
    static const TBaski Baskilar[4];
    void Yazdir(int baski);
    static QString RaporVeriAdi() { return QStringLiteral("ChBakiye_ChKart"); }
    static QString LayoutDosyasi() { return QStringLiteral("cxCariBakiyeler1.ini"); }

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* obj, QEvent* e) override;
};

extern TFrmCariHesapBakiyeler* FrmCariHesapBakiyeler;
