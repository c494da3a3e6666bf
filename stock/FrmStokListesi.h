#pragma once

// The stock list "STOK LİSTESİ" (menu "Stok Listesi"): a paged, searchable
// list of live stock cards with their stock on hand and prices; the current
// card's stock per warehouse and earlier purchases and sales in panels that
// follow the row; nine prints; and the bulk price update of the listed cards
// (the main account only); the cards updated from a sheet on the tab
// "EXCEL Stok Güncelleme" (stock/StokExcelGuncellePaneli.h). Enter or a double click narrows the list to the
// current card and closes:
//
//   FormGetir(FrmStokListesi)->showModeless();
//
// The statements and the bulk update are the rules of
// stock/StokListesiKurali.h; the search is the one card search.

#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "stock/StokSecArama.h"

#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TStokExcelGuncellePaneli;
namespace vn::db {
class Dataset;
}
namespace vn::report {
class TableSource;
}
namespace vn::ui {
class DataGrid;
}

class TFrmStokListesi : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmStokListesi(QWidget* parent = nullptr);
    ~TFrmStokListesi() override;

    vn::db::Dataset* AdoStokKart = nullptr;     // the list
    vn::db::Dataset* AdoDepoDurum = nullptr;    // "Seçili Stok Depo Durumu"
    vn::db::Dataset* AdoAlislar = nullptr;      // "Giren Stoklar (Alışlar)"
    vn::db::Dataset* AdoSatislar = nullptr;     // "Çıkan Stoklar (Satışar)"
    vn::db::Dataset* AdoStokHareket = nullptr;  // the detailed report's movements
    std::shared_ptr<vn::report::TableSource> stkBarkodList;  // the single-card label sheet

    int iSayfaNo = 1;
    QString SiralamaTXT = QStringLiteral(" StokAdi ASC");

    // ------------------------------------------------------------ search
    QLineEdit* EdtAraBul = nullptr;
    QRadioButton* RBStokAdi = nullptr;
    QRadioButton* RBBarkod = nullptr;
    QRadioButton* RBStokKodu = nullptr;
    QCheckBox* CBEskiStoklariGoster = nullptr;
    QCheckBox* CBSikKullanilan = nullptr;
    QCheckBox* CBKategoriAraAktif = nullptr;
    QComboBox* EdtKategoriList = nullptr;
    QCheckBox* CBMiktarAraAktif = nullptr;
    QComboBox* EdtBulStkMikBK = nullptr;
    QSpinBox* EdtBulStokMiktar = nullptr;
    QSpinBox* EdtListeSayisi = nullptr;  // the page size
    QLabel* LblSayfa = nullptr;
    QPushButton* BTNStokBul = nullptr;
    QPushButton* BTNGeri = nullptr;
    QPushButton* BTNIleri = nullptr;

    // ------------------------------------------------------------ list and panels
    QTabWidget* PageControl1 = nullptr;  // the list and "EXCEL Stok Güncelleme"
    QWidget* TabExcel = nullptr;
    TStokExcelGuncellePaneli* PnlExcel = nullptr;  // "EXCEL Stok Güncelleme"
    vn::ui::DataGrid* cxStokListesi = nullptr;
    QGroupBox* PnlDepoDurum = nullptr;     // "Seçili Stok Depo Durumu"
    vn::ui::DataGrid* cxDepoDurum = nullptr;
    QGroupBox* PnlEskiAlisSatis = nullptr; // "Önceki Stok Alış Satışları"
    QTabWidget* PCAlisSatis = nullptr;
    vn::ui::DataGrid* cxAlislar = nullptr;
    vn::ui::DataGrid* cxSatislar = nullptr;

    // ------------------------------------------------------------ bulk update
    QGroupBox* PnlTopluGuncelle = nullptr;  // "Toplu Stok Kartı Güncelleme"
    QDoubleSpinBox* EdtAlisYuzde = nullptr;
    QDoubleSpinBox* EdtSatisYuzde = nullptr;
    QDoubleSpinBox* EdtPerakendeYuzde = nullptr;
    QComboBox* EdtAlisKDV = nullptr;
    QComboBox* EdtSatisKDV = nullptr;
    QComboBox* EdtPerakendeKDV = nullptr;
    QDoubleSpinBox* EdtKDVOran = nullptr;
    QPushButton* BTNListeGuncelle = nullptr;  // "LİSTEDEKİ STOKLARI GÜNCELLE"
    QPushButton* BTNTopluKapat = nullptr;     // "Kapat"

    // ------------------------------------------------------------ tool bar
    QPushButton* BTNYeniStok = nullptr;      // "YENİ STOK" (F3)
    QPushButton* BTNStokDuzelt = nullptr;    // "STOK DÜZELT" (F4)
    QPushButton* BTNStokSil = nullptr;       // " STOK SİL "
    QPushButton* BTNAlisSatis = nullptr;     // "ALIŞ/SATIŞ YAP"
    QPushButton* BTNDepoDurumu = nullptr;    // " DEPO DURUMU "
    QPushButton* BTNEskiAlisSatis = nullptr; // "Eski Alış Satışlar"
    QPushButton* BTNGuncelle = nullptr;      // "GÜNCELLE"
    QPushButton* BTNDisaAktar = nullptr;     // " DIŞA AKTAR "
    QPushButton* BTNYazdir = nullptr;        // " YAZDIR "
    QMenu* PMYazdir = nullptr;
    QPushButton* BTNExcel = nullptr;         // "Excel Stok Günelle"
    QPushButton* BTNKapat = nullptr;         // "    KAPAT    "

    TStokAramaSecenekleri AramaSecenekleri();
    void BTNStokBulClick();
    void BTNGeriClick();
    void BTNIleriClick();
    void BTNYeniStokClick();
    void BTNStokDuzeltClick();
    void BTNStokSilClick();
    void BTNAlisSatisClick();
    void BTNDepoDurumuClick();
    void BTNEskiAlisSatisClick();
    void BTNGuncelleClick();
    void BTNListeGuncelleClick();
    void BTNDisaAktarClick();
    void BTNKapatClick();
    // Shows the tab "EXCEL Stok Güncelleme", or hides it and brings the list back.
    void BTNExcelClick();
    // Enter or a double click in the list.
    void SecimiUygula();
    // The panels of the current card, each while it is shown.
    void PanelleriYenile();
    // The prints of " YAZDIR ", 0 to 8 in the menu's order.
    void Yazdir(int rapor);
    static int YazdirSayisi();

    static QString LayoutDosyasi() { return QStringLiteral("cxStokListesi1.ini"); }

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool ac(const vn::db::Query& q);
    int aktifStokID() const;
    void sayfaGoster();
    void depoDurumuHesapla();
    void alisSatisHesapla();

    vn::db::Query m_sonSorgu;
};

extern TFrmStokListesi* FrmStokListesi;
