#pragma once

// The stock status list "STOK DURUMU" (menu "Sipariş Stok Durumu"): live
// stock cards against their limits and their open orders, without pages, at
// most "Listelenecek Kayıt Sayısı" cards; the grid sorts. Searching works as
// in the stock picker; choosing narrows the list to the chosen card with the
// same columns and sets CBStokDegistirOnay:
//
//   FormGetir(FrmStokDurumListe)->showModal();
//   if (FrmStokDurumListe->CBStokDegistirOnay) ... AdoStokKart holds the card
//
// The statements are the rules of stock/StokListesiKurali.h.

#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "stock/StokSecArama.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TFrmStokDurumListe : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmStokDurumListe(QWidget* parent = nullptr);
    ~TFrmStokDurumListe() override;

    vn::db::Dataset* AdoStokKart = nullptr;
    bool CBStokDegistirOnay = false;  // set only by choosing a card

    QLineEdit* EdtAraBul = nullptr;
    QRadioButton* RBStokAdi = nullptr;        // "Stok Adı Ara"
    QRadioButton* RBBarkod = nullptr;         // "Barkod Ara"
    QRadioButton* RBStokKodu = nullptr;       // "Stok Kodu Ara"
    QCheckBox* CBEskiStoklariGoster = nullptr;
    QCheckBox* CBSikKullanilan = nullptr;
    QCheckBox* CBKategoriAraAktif = nullptr;  // "Seçili Kategorilerde Ara"
    QComboBox* EdtKategoriList = nullptr;
    QCheckBox* CBMiktarAraAktif = nullptr;    // "Stok Miktarı"
    QComboBox* EdtBulStkMikBK = nullptr;
    QSpinBox* EdtBulStokMiktar = nullptr;
    QSpinBox* EdtListeSayisi = nullptr;       // "Listelenecek Kayıt Sayısı"
    vn::ui::DataGrid* cxStokDurumListe = nullptr;
    QPushButton* BTNStokBul = nullptr;        // "STOK BUL" (F6)
    QPushButton* BTNSecimiUygula = nullptr;   // "  SEÇİMİ UYGULA  "
    QPushButton* BTNAlisSatis = nullptr;      // "ALIŞ/SATIŞ YAP"
    QPushButton* BTNYazdir = nullptr;         // "YAZDIR"
    QPushButton* BTNDisaAktar = nullptr;      // " DIŞA AKTAR "
    QPushButton* BTNKapat = nullptr;          // "    KAPAT    "

    TStokAramaSecenekleri AramaSecenekleri();
    void BTNStokBulClick();
    void BTNSecimiUygulaClick();
    void BTNAlisSatisClick();
    // F3 (new, mode 2) and F4 (edit, mode 1) of the card dialog.
    void KartIslem(int mod);
    void BTNYazdirClick();
    void BTNDisaAktarClick();
    void BTNKapatClick();

    static QString LayoutDosyasi() { return QStringLiteral("cxStokDurumListe1.ini"); }
    static QString RaporVeriAdi() { return QStringLiteral("StokDurum_StokList"); }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    bool ac(const vn::db::Query& q);
    int aktifStokID() const;

    vn::db::Query m_sonSorgu;
};

extern TFrmStokDurumListe* FrmStokDurumListe;
