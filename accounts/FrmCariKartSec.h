#pragma once

// The account picker "Cari Hesap Kartı Seçin": the one modal window through
// which every module lets the user choose a card of ChKart, or check
// several. Callers of other subsystems reach it through the slot
// Servis::FrmCariKartSecGoster (core/Servisler.h); here:
//
//   auto* sec = FormGetir(FrmCariKartSec);
//   sec->showModal();                         // showing resets the options and searches
//   if (sec->CBCariSecimOK) {
//       if (!sec->lstSelectList.isEmpty())     // several checked: Caption CariID, SubItems[0] Unvan
//           ...
//       else                                  // one card: the dataset's row
//           id = sec->ADOCariSec->field("CariID").asInteger();
//   }
//
// The chosen card is always the focused row, checked or not; the checked
// cards come separately in lstSelectList. Card passwords (Sifre) are never
// read into ADOCariSec nor handed to the print.
//
// Rights: "ScrYetkiCari" at "SALTOKUNUR" disables creating and editing cards
// (F3, F4); choosing is always allowed. The card editor is the hook
// CariProfilGoster; while it is not installed both buttons stay disabled.

#include "core/CariKartArama.h"
#include "core/Servisler.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QString>

#include <functional>

class QCheckBox;
class TCariBakiyeDolgusu;
class TCariAramaPaneli;
class TKategoriKutusu;
class QLineEdit;
class QMenu;
class QPushButton;
namespace vn::db {
class Dataset;
}
namespace vn::ui {
class DataGrid;
class DbRadioGroup;
}

class TFrmCariKartSec : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmCariKartSec(QWidget* parent = nullptr);
    ~TFrmCariKartSec() override;

    // ------------------------------------------------------------ what callers read
    bool CBCariSecimOK = false;
    vn::db::Dataset* ADOCariSec = nullptr;  // fields "CariID", "Unvan", ... (ADOCariSecCariID, ...)
    QList<TListeOgesi> lstSelectList;

    // ------------------------------------------------------------ search options
    TCariAramaPaneli* Arama = nullptr;        // the text, "CARİ HESAP BUL" and the columns; its parts:
    QLineEdit* EdtAraBul = nullptr;
    QCheckBox* CbAraUnvan = nullptr;          // "Ünvan Ara"
    QCheckBox* CBAraYetkili = nullptr;        // "Yetkili Adı Ara"
    QCheckBox* CbAraSehir = nullptr;          // "Şehir Ara"
    QCheckBox* CBAraIlce = nullptr;           // "İlçe Ara"
    QCheckBox* CBAraCariKoduTXT = nullptr;    // "Cari Kodu Ara"
    QCheckBox* CBAraAdres = nullptr;          // "Adres Ara"
    vn::ui::DbRadioGroup* RDKimler = nullptr;  // 0 "Cari Hesap Kartları", 1 "Personeller"
    QCheckBox* CBSikKullanilan = nullptr;
    QCheckBox* CBEskiCarileriGoster = nullptr;
    QCheckBox* CBDevirCariHesapGoster = nullptr;
    QCheckBox* CBKategoriAraAktif = nullptr;  // "Seçili Kategorilerde Ara"
    TKategoriKutusu* EdtKategori = nullptr;   // the account categories; item data KatID
    vn::ui::DbRadioGroup* GBAraBakiyeDurum = nullptr;  // checkable; items in TBakiyeDurumu order
    QCheckBox* CBGruplaHesapTuru = nullptr;   // groups the list by category

    vn::ui::DataGrid* cxCariKartSec1 = nullptr;
    QPushButton* btnCariBul = nullptr;        // "CARİ HESAP BUL"
    QPushButton* BTNSecimiUygula = nullptr;   // " SEÇİMİ UYGULA "
    QPushButton* BTNCariEkle = nullptr;       // "  YENİ CARİ EKLE  " (F3)
    QPushButton* BTNCariDuzelt = nullptr;     // "  CARİYİ DÜZELT  " (F4)
    QPushButton* BTNYazdir = nullptr;         // "   YAZDIR   " with its popup
    QPushButton* BTNKapat = nullptr;          // "   KAPAT   " (Esc)
    QMenu* PMYazdir = nullptr;

    // The card editor: shows the card CariID (0 with YeniKart: a new card)
    // modally and returns its CariID, 0 when nothing was stored.
    static std::function<int(int CariID, bool YeniKart)> CariProfilGoster;

    // The sort text after "SikKullanilan DESC"; " Unvan" on every show.
    QString SiralamaTXT = QStringLiteral(" Unvan");

    // The options as the widgets hold them.
    TCariAramaSecenekleri AramaSecenekleri() const;

    void btnCariBulClick();
    void BTNSecimiUygulaClick();
    void BTNCariEkleClick();
    void BTNCariDuzeltClick();
    void BTNKapatClick();
    void mYazdirDikeyClick();   // "Cari Hesap Kartları (Dikey)"
    void mYazdirYatayClick();   // "Cari Hesap Kartları (Yatay)"
    void CBGruplaHesapTuruClick();

    // Declares the fields of ADOCariSec on a dataset (its select list is
    // AdoAlanListesi of it).
    static void ADOCariSecAlanlari(vn::db::Dataset& ds);
    // Reads the right "ScrYetkiCari" of the active user; true when it is
    // "SALTOKUNUR" (or cannot be read). The account windows share it.
    static bool CariSaltOkunur();

    static QString LayoutDosyasi() { return QStringLiteral("cxCariKartSec1_band1.ini"); }

protected:
    void FormShow() override;
    void FormClose() override;

    // The sub-account picker: no check column, no new, edit or print.
    void tekSecimYap();

private:
    void yetkiUygula();
    void yazdir(const QString& sablon);
    // Opens the query; on a failure the last list comes back.
    bool ac(const vn::db::Query& q);
    int aktifCariID() const;

    bool m_cokluSecim = true;
    TCariBakiyeDolgusu* m_bakiye = nullptr;  // the balances of the rows read
    vn::db::Query m_sonSorgu;  // the last query that opened, as the engine got it
};

extern TFrmCariKartSec* FrmCariKartSec;
