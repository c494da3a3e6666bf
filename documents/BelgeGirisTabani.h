#pragma once

// What every document entry window shares (invoice, order, and the quote,
// dispatch-note and income/expense windows to come): a maximised window over
// one TBelge with a header panel (account, number, date, description,
// warehouse), header tabs, a sums panel, the quick barcode box, the line
// grid with its entry aids (code, barcode and name lookup, stock picker,
// the card window, the price list, the Enter flow, the line-entry settings),
// the save, delete and close steps and the function keys. The header is
// unwritten until the account is chosen; a read-only opening changes
// nothing. A window gives its document, its captions and its grid columns,
// and overrides the steps its kind does differently:
//
//   class TFrmSiparisGiris : public TBelgeGirisTabani {
//       TFrmSiparisGiris() : TBelgeGirisTabani(std::make_unique<TSiparisBelge>(), metinler, parent) { ... }
//       void stokBul(const QString& alan, const QString& metin) override;  // its own lookup
//   };

#include "documents/Belge.h"
#include "platform/ui/Form.h"

#include <functional>
#include <initializer_list>
#include <memory>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QWidget;
namespace vn::report {
class Report;
}
namespace vn::ui {
class DataGrid;
class DbDateEdit;
class DbEdit;
class DbLookupCombo;
class PageControl;
}  // namespace vn::ui

// The captions that differ between the windows.
struct TBelgeGirisMetinleri {
    QString pencere;         // the window's caption
    QString evrakNo;         // the number's label
    QString depo;            // the warehouse's label
    QString kaydedildi;      // told after the save command (empty: nothing)
    QString layoutDosyasi;   // the line grid's layout file
};

class TBelgeGirisTabani : public vn::ui::Form {
    Q_OBJECT
public:
    ~TBelgeGirisTabani() override;

    QLabel* LblIslemTuru = nullptr;
    QWidget* PNLFaturaBaslik = nullptr;
    QWidget* PNLFaturaAlt = nullptr;
    vn::ui::DbEdit* EdtCariSec = nullptr;
    QPushButton* BTNCariSecDegistir = nullptr;  // "Firma Seç"
    vn::ui::DbEdit* EdtEvrakNo = nullptr;
    vn::ui::DbDateEdit* EdtTarih = nullptr;
    vn::ui::DbEdit* EdtAciklama = nullptr;
    vn::ui::DbLookupCombo* CBDepoSec = nullptr;  // the document's warehouse
    QLineEdit* edtHZ_Barkod = nullptr;           // "Barkod Girin :"
    vn::ui::DataGrid* DBGCxStokHareket = nullptr;
    QLabel* LblToplam = nullptr;                 // "Toplam :"
    QLabel* LblKDVTutar = nullptr;               // "KDV Tutarı :"
    QLabel* LblNetTutar = nullptr;               // "Net Tutar :"
    // The other sums; each window places them.
    QLabel* LblIskontoTutar = nullptr;           // "Top.İsk :"
    QLabel* LblOTVTutar = nullptr;               // "OTV Tutarı :"
    QLabel* LblOIVTutar = nullptr;               // "OIV Tutarı :"
    QLabel* LblTevkifatTutar = nullptr;          // "Tevkifat Tutarı :"
    QLabel* LblOdenenTutar = nullptr;            // "Top.Ödeme :"
    QLabel* LblKalanOdeme = nullptr;             // "Kalan B/A :"
    QPushButton* BTNEkle = nullptr;
    QPushButton* BTNStokDegistir = nullptr;
    QPushButton* BTNKaydet = nullptr;
    QPushButton* BTNHarSil = nullptr;
    QPushButton* BTNYazdir = nullptr;
    QPushButton* Kapat = nullptr;
    QMenu* PopYazdir = nullptr;  // the print menu of " YAZDIR "
    vn::ui::PageControl* PgcBaslik = nullptr;  // the header tabs
    // "KDV&&İskonto": VAT by rate and discounts by rate set, as the lines held add them up.
    QTableWidget* DBGKDVListe = nullptr;
    QTableWidget* DBGIskontoListe = nullptr;
    QPushButton* BTNAyarYap = nullptr;          // " AYARLAR ": shows or hides PNLHareketAyar
    QWidget* PNLHareketAyar = nullptr;          // "[ AYARLAR ]" of line entry
    QCheckBox* CBAtlaBarkod_Miktar = nullptr;
    QCheckBox* CBAtlaStokKodu_Miktar = nullptr;
    QComboBox* CBAltSatiraAtla = nullptr;       // the column after which Enter goes to the next row
    QComboBox* CBAltSatirBasla = nullptr;       // the column the next row starts in
    QWidget* PNLFiyatList = nullptr;            // "FİYAT SEÇİN": the line card's prices
    vn::ui::DataGrid* DBGFiyatList = nullptr;
    vn::db::Dataset adoFiyatList;

    // The hidden buttons' steps.
    void BTNAcFtHareket();
    virtual void ButonAcKapa();
    void BTNBakiyeHesapla();
    void BTNFaturaKalemGuncelle();

    void BTNCariSecDegistirClick();
    // "Oto.Kod Ver" of the number box (also Ctrl+F6 in it).
    virtual void BTNOtoKodVerClick();
    virtual void BTNEkleClick();
    virtual void BTNStokDegistirClick();
    void BTNKaydetClick();
    void BTNHarSilClick();
    virtual void edtHZ_BarkodEnter();
    // The code, barcode or name typed into a line cell: the stock found for
    // it (or offered in the picker) goes onto the line.
    void StokHucreBul(const QString& alan, const QString& metin);
    // The "BFiyat" button: the price list PNLFiyatList at the mouse.
    virtual void BFiyatSecClick();
    // A double click in the price list: its price onto the line.
    void FiyatListSecildi();
    // The second button of "Stk": the line's card in edit mode, then its
    // names and unit onto the line and its price.
    void StokKartClick();
    // Enter in the lines grid after the cell's edit; true when it moved the focus itself.
    bool DBGCxStokHareketEnter(const QString& sutun);

protected:
    TBelgeGirisTabani(std::unique_ptr<TBelge> belge, TBelgeGirisMetinleri metinler, QWidget* parent);
    TBelge& belge() { return *m_belge; }

    // Opens the document on the active context and shows the window (or
    // reloads it in place while it shows); false when it did not open.
    bool belgeAc(int id, int cariID, int islemTuru, TBelgeMod mod, bool layoutYukle = true);
    // The window's title from the direction.
    virtual QString islemTuruMetni(int islemKodu) const = 0;
    // The stock lookup of a typed code, barcode or name onto the line,
    // offering the picker when nothing is found.
    virtual void stokBul(const QString& alan, const QString& metin) = 0;
    // The price lookup after a card was put on the line.
    virtual TSonuc fiyatIskontoAktar(int cariID, int stokID, vn::db::Dataset& satir) = 0;
    // A kind's own handling of a line before its deletion is asked (true: done).
    virtual bool satirSilmeOncesi(vn::db::Dataset&) { return false; }
    // The sums beyond the three of every window.
    virtual void toplamlariGosterEk(const std::function<double(const char*)>&) {}
    // A grid button the base does not know.
    virtual void sutunDugmesi(const QString&) {}
    void toplamlariGoster();
    void durumlariUygula();
    // The number formats of the settings on the line grid.
    void sayiBicimleriniUygula(const QString& miktarFormat, const QString& tutarFormat);
    // The card's identity (kimlikDahil), names and unit onto the line, then its price.
    void stokKartiniYaz(vn::db::Dataset& kart, bool kimlikDahil);
    // Runs a step that writes the stock fields itself (no cell lookup for them).
    void stokYaz(const std::function<void()>& f);
    // The "KDV&&İskonto" page of the header tabs.
    QWidget* kdvIskontoSayfasi();
    // A column of the line grid; a computed one is shown, never typed into.
    struct TSatirSutunu {
        const char* alan;
        const char* baslik;
        int en;
        bool gorunur;
        bool hesap;
    };
    void sutunEkle(std::initializer_list<TSatirSutunu> sutunlar);
    void dugmeSutunu(const char* ad, const char* metin, int en);
    // "1.İsk%" … "5.İsk%", the first shown.
    void iskontoSutunlari();
    // The special taxes' rates and amounts, hidden.
    void ozelVergiSutunlari();
    // The first steps of a print: pending edits posted, the sums, the
    // write-back (nothing read only). False when the document cannot print.
    bool yazdirmaOncesi();
    // The template shown with the datasets bagla puts on the shared report
    // (cikar takes them off after), the lines in the grid's filter and order.
    void sablonGoster(const QString& sablon, const std::function<void(vn::report::Report&)>& bagla,
                      const std::function<void(vn::report::Report&)>& cikar);
    // An amount as the sums show it; a failure as the error box tells it.
    static QString tutarMetni(double x);
    // A sums label: right aligned, as wide as a large amount.
    QLabel* toplamEtiketi(const char* ad);
    static QString hataMetni(const TSonuc& s);
    // Puts the parts together; alt goes below the lines.
    void yerlesimKur(QHBoxLayout* arac, QWidget* alt = nullptr);
    bool FormCloseQuery() override;
    void FormClose() override;

    QHBoxLayout* m_barkodSatiri = nullptr;  // the barcode box's row
    QFormLayout* m_baslikFormu = nullptr;
    QFormLayout* m_toplamFormu = nullptr;
    // The VAT of the sums and the VAT list with the withheld part (invoice).
    bool m_kdvTevkifatDahil = false;
    // The card's extra fields go onto the line with it (invoice).
    bool m_stokEkAlanlari = false;

private:
    void satirAyarlariKur();
    void fiyatListesiKur();
    void listeleriGoster();
    std::unique_ptr<TBelge> m_belge;
    TBelgeGirisMetinleri m_metinler;
    bool m_stokYaziliyor = false;
    bool m_kapatKaydet = true;  // the close question's answer
};
