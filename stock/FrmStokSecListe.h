#pragma once

// The stock picker "LİSTEDEN STOK SEÇ": the one modal window through which
// every document grid and stock window lets the user choose a stock card.
// Other subsystems reach it through Servis::fnkStokBulSec (core/Servisler.h):
//
//   if (FormGetir(FrmStokSecListe)->fnkStokBulSec(aranan, QStringLiteral("Barkod")))
//       id = FrmStokSecListe->AdoStokSec->field("StokID").asInteger();   // the only row
//
// The list is paged (iSayfaListeSayisi rows, page iSayfaNo), live stock
// cards only (no service cards), the typed text a bound LIKE value. Choosing
// reloads AdoStokSec with exactly the chosen card and its balance columns.
//
// The card dialog is the hook StokKartIslem; while it is not installed
// "YENİ STOK" and "STOK DÜZELT" stay disabled.

#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "stock/StokSecArama.h"

#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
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

class TFrmStokSecListe : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmStokSecListe(QWidget* parent = nullptr);
    ~TFrmStokSecListe() override;

    // Puts AramaTXT into the search box, selects the field ("StokAdi",
    // "Barkod", "StokKoduTXT"; anything else keeps the last one), shows the
    // window modally unless it is on screen; true when a card was chosen.
    bool fnkStokBulSec(const QString& AramaTXT, const QString& iFieldName);

    // ------------------------------------------------------------ what callers read
    vn::db::Dataset* AdoStokSec = nullptr;
    bool CBStokDegistirOnay = false;  // set only by choosing a card

    // ------------------------------------------------------------ page and order
    int iSayfaNo = 1;
    int iSayfaListeSayisi = 50;
    QString SiralamaTXT = QStringLiteral(" StokAdi ASC");

    // ------------------------------------------------------------ controls
    QLineEdit* EdtAraBul = nullptr;
    QRadioButton* RBStokAdi = nullptr;      // "Stok Adı Ara"
    QRadioButton* RBBarkod = nullptr;       // "Barkod Ara"
    QRadioButton* RBStokKodu = nullptr;     // "Stok Kodu Ara"
    QCheckBox* CBEskiStoklariGoster = nullptr;
    QCheckBox* CBSikKullanilan = nullptr;
    QCheckBox* CBKategoriAraAktif = nullptr;  // "Seçili Kategorilerde Ara"
    QComboBox* EdtKategoriList = nullptr;     // the stock categories; item data KatID
    QCheckBox* CBKategoriGrupla = nullptr;    // "Kategorileri Gruplandır"
    QCheckBox* CBMiktarAraAktif = nullptr;    // "Stok Miktarı"
    QComboBox* EdtBulStkMikBK = nullptr;      // "Eşittir", "Büyüktür", "Küçüktür"
    QSpinBox* EdtBulStokMiktar = nullptr;
    QLabel* LblSayfa = nullptr;
    vn::ui::DataGrid* cxStokSecListe1 = nullptr;
    QPushButton* BTNStokBul = nullptr;        // "STOK BUL" (F6)
    QPushButton* BTNGeri = nullptr;           // "<<"
    QPushButton* BTNIleri = nullptr;          // ">>"
    QPushButton* BTNSecimiUygula = nullptr;   // "  SEÇİMİ UYGULA  "
    QPushButton* BTNYeniStok = nullptr;       // "YENİ STOK" (F3)
    QPushButton* BTNStokDuzelt = nullptr;     // "STOK DÜZELT" (F4)
    QPushButton* BTNStokSil = nullptr;        // " STOK SİL "
    QPushButton* BTNDisaAktar = nullptr;      // " DIŞA AKTAR "
    QPushButton* BTNKapat = nullptr;          // "    KAPAT    "

    // The card dialog: shows StokID in the mode (TStKartGosterTuru) and
    // returns the card's id, 0 when nothing was saved.
    static std::function<int(int StokID, int tur)> StokKartIslem;

    // The options as the widgets hold them.
    TStokAramaSecenekleri AramaSecenekleri();

    void BTNStokBulClick();
    void BTNGeriClick();
    void BTNIleriClick();
    void BTNSecimiUygulaClick();
    void BTNYeniStokClick();
    void BTNStokDuzeltClick();
    void BTNStokSilClick();
    void BTNDisaAktarClick();
    void BTNKapatClick();

    static QString LayoutDosyasi() { return QStringLiteral("cxStokSecListe1.ini"); }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    bool ac(const vn::db::Query& q);
    int aktifStokID() const;
    void gruplamaUygula();
    void sayfaGoster();

    vn::db::Query m_sonSorgu;  // the last query that opened, as the engine got it
};

extern TFrmStokSecListe* FrmStokSecListe;
