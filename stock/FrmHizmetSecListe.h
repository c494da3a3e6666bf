#pragma once

// The service/expense picker "HİZMET / MASRAF LİSTESİ (Gelir Gider
// Kartları)": the income and expense documents choose a service card of
// their direction for a line. Other subsystems reach it through
// Servis::fnkHizmetBulSec (core/Servisler.h):
//
//   if (FormGetir(FrmHizmetSecListe)->fnkStokBulSec(aranan, QStringLiteral("StokAdi"), IslemKodu, CariID))
//       id = FrmHizmetSecListe->AdoStokSec->field("StokID").asInteger();   // the only row
//
// The list holds the live service cards (StokTurKodu 1) of the direction
// chosen in "Kart İşlem Türü :"; with the caller's account, the cards of
// that account and those of none. Choosing reloads AdoStokSec with exactly
// the chosen card. The account is forgotten whenever the picker closes. F3
// and F4 open the stock card dialog (new card, the current card).

#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "stock/StokSecArama.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
}

class TFrmHizmetSecListe : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmHizmetSecListe(QWidget* parent = nullptr);
    ~TFrmHizmetSecListe() override;

    // Sets the direction (0 income, 1 expense), the account (0 none), the
    // search text and the field ("StokAdi", "Barkod", "StokKoduTXT";
    // anything else keeps the last one), shows the picker modally unless it
    // is on screen; true when a card was chosen.
    bool fnkStokBulSec(const QString& AramaTXT, const QString& iFieldName, int IslemKodu, int CariID);

    // ------------------------------------------------------------ what callers read
    vn::db::Dataset* AdoStokSec = nullptr;
    bool CBStokDegistirOnay = false;  // set only by choosing a card
    int edtBagliCariID = 0;           // the caller's account; 0 after every closing

    // ------------------------------------------------------------ controls
    QComboBox* cbIslemKodu = nullptr;         // "Kart İşlem Türü :"
    QLineEdit* EdtAraBul = nullptr;
    QRadioButton* RBStokAdi = nullptr;        // "Stok Adı Ara"
    QRadioButton* RBBarkod = nullptr;         // "Barkod Ara"
    QRadioButton* RBStokKodu = nullptr;       // "Stok Kodu Ara"
    QLineEdit* EdtListeSayisi = nullptr;      // "Listelenecek Kayıt Sayısı" (10)
    QCheckBox* CBMiktarAraAktif = nullptr;    // "Stok Miktarı"
    QComboBox* EdtBulStkMikBK = nullptr;      // "Eşittir", "Büyüktür", "Küçüktür"
    QLineEdit* EdtBulStokMiktar = nullptr;    // a whole number
    QCheckBox* CBKategoriGrupla = nullptr;    // "Kategorileri Gruplandır"
    QCheckBox* CBEskiStoklariGoster = nullptr;
    QCheckBox* CBKategoriAraAktif = nullptr;  // "Seçili Kategorilerde Ara"
    QComboBox* EdtKategoriList = nullptr;     // the stock categories; item data KatID
    QCheckBox* CBSikKullanilan = nullptr;     // "Sık Kullanılan Stok Kartlarını Listele"
    vn::ui::DataGrid* cxStokListeBul1 = nullptr;
    QPushButton* BTNStokBul = nullptr;        // "H/M BUL" (F6)
    QPushButton* BTNSecimiUygula = nullptr;   // "  SEÇİMİ UYGULA  "
    QPushButton* BTNKapat = nullptr;          // "    KAPAT    "
    QPushButton* BTNYeniHizmet = nullptr;     // "YENİ HİZMET" (F3), not shown
    QPushButton* BTNDuzelt = nullptr;         // "  DÜZELT " (F4), not shown

    // The options as the widgets hold them.
    TStokAramaSecenekleri AramaSecenekleri();

    void BTNStokBulClick();
    void BTNSecimiUygulaClick();
    void BTNKapatClick();
    void BTNYeniHizmetClick();
    void BTNDuzeltClick();

    static QString LayoutDosyasi() { return QStringLiteral("cxStokListeBul1.ini"); }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    bool ac(const vn::db::Query& q);
    int aktifStokID() const;

    vn::db::Query m_sonSorgu;
};

extern TFrmHizmetSecListe* FrmHizmetSecListe;
