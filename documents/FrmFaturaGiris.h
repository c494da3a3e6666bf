#pragma once

// The trade invoice window ("FATURA GİRİŞİ"): one sales or purchase invoice,
// its header, lines and sums, over TFaturaBelge. One instance,
// FrmFaturaGiris, made on first use:
//
//   FormGetir(FrmFaturaGiris)->FaturaIslemler(0, 0, FIYYeniFatura);
//
// The entry method returns when the window closes; called while the window
// shows (printing, paying), it reloads in place and returns at once.

#include "documents/FaturaBelge.h"
#include "documents/FaturaYazdir.h"
#include "platform/ui/Form.h"

#include <array>
#include <functional>

class QCheckBox;
class QFormLayout;
class QHBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;
class TFaturaIadeSekmesi;
namespace vn::ui {
class DataGrid;
class DbAmountEdit;
class DbDateEdit;
class DbEdit;
class DbLookupCombo;
class PageControl;
}  // namespace vn::ui
namespace vn::report {
class Report;
}

class TFrmFaturaGiris : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmFaturaGiris(QWidget* parent = nullptr);

    QString FaturaIslemler(int iFaturaID, int iIslemTuru, TFaturaIslemYap FaturaIslemYap);
    QString faturaEkleDuzelt(int iFaturaID, int iCariID, int iIslemTuru, TFaturaIslemYap FaturaIslemYap);
    // The id of another live sales invoice with the number, or 0 (a check
    // that could not run is told).
    int fnkEvrakNoCTRL(const QString& iFaturaNo, int iCariHareketID, int IslemKodu);

    TFaturaBelge Belge;
    TFaturaYazdir Yazdir;  // the account balance and dispatch notes of the print

    QLabel* LblIslemTuru = nullptr;      // "SATIŞ FATURASI" / "ALIŞ FATURASI"
    QWidget* PNLFaturaBaslik = nullptr;
    QWidget* PNLFaturaAlt = nullptr;
    vn::ui::DbEdit* EdtCariSec = nullptr;
    QPushButton* BTNCariSecDegistir = nullptr;  // "Firma Seç"
    vn::ui::DbEdit* EdtEvrakNo = nullptr;
    vn::ui::DbDateEdit* EdtTarih = nullptr;
    vn::ui::DbEdit* EdtAciklama = nullptr;
    QLineEdit* edtHZ_Barkod = nullptr;          // "Barkod Girin :"
    vn::ui::DataGrid* DBGCxStokHareket = nullptr;
    QLabel* LblNetTutar = nullptr;              // "Net Tutar :"
    QLabel* LblToplam = nullptr;                // "Toplam :"
    QLabel* LblKDVTutar = nullptr;              // "KDV Tutarı :"
    QLabel* LblIskontoTutar = nullptr;          // "Top.İsk :"
    QLabel* LblKesintiToplam = nullptr;         // "Top.Kesinti :"
    QLabel* LblOdenenTutar = nullptr;           // "Top.Ödeme :"
    QLabel* LblKalanOdeme = nullptr;            // "Kalan B/A :"
    QLabel* LblFaturaTutari = nullptr;          // "Fatura Tutarı :" beside the barcode box
    QLabel* LblOTVTutar = nullptr;              // "ÖTV - Tevkifat" tab
    QLabel* LblOIVTutar = nullptr;
    QLabel* LblTevkifatTutar = nullptr;
    QPushButton* BTNEkle = nullptr;
    QPushButton* BTNStokDegistir = nullptr;
    QPushButton* BTNKaydet = nullptr;
    QPushButton* BTNHarSil = nullptr;
    QPushButton* BTNOdeme1 = nullptr;
    QPushButton* BTNYazdir = nullptr;
    QPushButton* BTNYukle = nullptr;
    QPushButton* Kapat = nullptr;
    QMenu* PopYazdir = nullptr;  // the print menu of " YAZDIR "
    QMenu* PopYukle = nullptr;   // " YÜKLE ": "İrsaliye Yükle", "Sipariş Yükle"

    // The tabs under the lines: deductions, extra information, dispatch notes.
    QTabWidget* PCFaturaEk = nullptr;
    std::array<QLabel*, 5> LblKesintiOran{};      // header tab: name + "%:"
    std::array<vn::ui::DbAmountEdit*, 5> EdtKesintiOran{};
    std::array<QLabel*, 5> LblKesintiTutar{};     // sums tab: name + " T.:"
    std::array<QLabel*, 5> LblKesintiTutarDeger{};
    std::array<QLabel*, 10> EkBilgiLBL{};         // "Ek Bilgiler"
    std::array<vn::ui::DbEdit*, 10> EdtEkBilgi{};
    vn::ui::DbDateEdit* EdtIrsaliyeTarihi = nullptr;  // "İrs. Tarihi"
    vn::ui::DbEdit* EdtIrsaliyeNo = nullptr;
    QPushButton* BTNIrsYenile = nullptr;              // "İrsaliyeleri Listele"
    vn::ui::DataGrid* DBGIrsaliyeList = nullptr;

    vn::ui::PageControl* PgcBaslik = nullptr;      // the header tabs
    vn::ui::DbLookupCombo* CBDepoSec = nullptr;    // the invoice's warehouse
    // "KDV&&İskonto": VAT by rate and discounts by rate set, as the lines held add them up.
    QTableWidget* DBGKDVListe = nullptr;
    QTableWidget* DBGIskontoListe = nullptr;
    vn::ui::DbAmountEdit* EdtIskontoTutari = nullptr;  // "Kalem Oranları": "İskonto Tutarı Girin :"
    QPushButton* BTNIskontoOranla = nullptr;       // that amount into the first rate
    QPushButton* BTNAyarYap = nullptr;             // " AYARLAR ": shows or hides PNLHareketAyar
    QWidget* PNLHareketAyar = nullptr;             // "[ AYARLAR ]" of line entry
    QCheckBox* CBAtlaBarkod_Miktar = nullptr;
    QCheckBox* CBAtlaStokKodu_Miktar = nullptr;
    QComboBox* CBAltSatiraAtla = nullptr;          // the column after which Enter goes to the next row
    QComboBox* CBAltSatirBasla = nullptr;          // the column the next row starts in

    // The hidden buttons' steps.
    void btnOnShow();
    void BTNAyarlariUygula();
    // The dispatch-note numbers of the invoice's lines joined with Ayirac.
    QString fnkIrsNoListTXT(const QString& Ayirac);
    void BTNHsbCariBakiye();
    void BTNIrsYenileClick();
    // An item of PopYazdir (index into FaturaYazdirKomutlari()).
    void PopYazdirClick(int komut);
    // "Ödeme Yap" / " ÖDEME YAP (F6) ".
    void BTNFaturaOdemeYapClick();
    void BTNAcFtHareket();
    void ButonAcKapa();
    void BTNBakiyeHesapla();
    void BTNFaturaKalemGuncelle();

    // Leaving the number box: a number of another live sales invoice is cleared.
    void EdtEvrakNoExit();
    void BTNCariSecDegistirClick();
    // "Oto.Kod Ver" of the number box (also Ctrl+F6 in it).
    void BTNOtoKodVerClick();
    void BTNEkleClick();
    void BTNStokDegistirClick();
    void BTNKaydetClick();
    void BTNHarSilClick();
    void edtHZ_BarkodEnter();

    // The code, barcode or name typed into a line cell: the stock found for
    // it (or offered in the picker) goes onto the line.
    void StokHucreBul(const QString& alan, const QString& metin);
    void BFiyatSecClick();      // the "BFiyat" button: the price picker
    void AraToplamClick();      // the "Ara Toplam" button
    void IskontoTutarClick();   // the "İskonto T." button
    void IskontoOranlaClick();  // the rates tab's amount into the first rate
    void SeriNoEkleClick();     // "Seri No EKle"
    // The second button of "Stk": the line's card in edit mode, then its
    // names, unit and extra fields onto the line and its price.
    void StokKartClick();
    // The list of the hidden serial column "Seri No" (SeriNoTXT): the card's
    // serials in stock; a purchase line takes any typed text.
    void SeriNoListesiDoldur(QComboBox* cb);
    // Enter in the lines grid after the cell's edit; true when it moved the focus itself.
    bool DBGCxStokHareketEnter(const QString& sutun);

    // The tab "İade Faturası" (returns) and its hidden buttons.
    TFaturaIadeSekmesi* IadeSekmesi = nullptr;
    void btnIadeFTRPanelAyarla();
    void btnBulIadeFaturalari();
    void btnIadeIptal();

protected:
    bool FormCloseQuery() override;
    void FormClose() override;

private:
    void toplamlariGoster();
    void listeleriGoster();
    void durumlariUygula();
    void yazdirKur();
    QWidget* ekSekmelerKur();
    void baslikSekmeleriKur();
    void satirAraclariKur();
    QString layoutDosyasi() const;
    void iadeSekmesiKur();
    // Runs a step that writes the stock fields itself (no cell lookup for them).
    template <class F>
    void stokYaz(F&& f);
    void toplamEtiketleriKur(QFormLayout* fa, QHBoxLayout* barkod);
    void toplamlariGosterEk(const std::function<double(const char*)>& deger);
    void listeSekmesiKur();
    void stokKartiniYaz(vn::db::Dataset& kart, bool kimlikDahil);
    void seriNoSutunuKur();
    bool m_stokYaziliyor = false;
    bool m_kapatKaydet = true;  // the close question's answer
};

extern TFrmFaturaGiris* FrmFaturaGiris;

// The invoice's datasets on a report under the names the templates read, and
// off it again: the shared report outlives the window.
void FaturaRaporaBagla(vn::report::Report& r, TFaturaYazdir& y, TFaturaBelge& b);
void FaturaRapordanCikar(vn::report::Report& r);
