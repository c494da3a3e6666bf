#pragma once

// The trade invoice window ("FATURA GİRİŞİ"): one sales or purchase invoice,
// its header, lines and sums, over TFaturaBelge. One instance,
// FrmFaturaGiris, made on first use:
//
//   FormGetir(FrmFaturaGiris)->FaturaIslemler(0, 0, FIYYeniFatura);
//
// The entry method returns when the window closes; called while the window
// shows (printing, paying), it reloads in place and returns at once.

#include "documents/BelgeGirisTabani.h"
#include "documents/FaturaBelge.h"
#include "documents/FaturalandirKurali.h"
#include "documents/FaturaYazdir.h"

#include <array>
#include <functional>

class QFormLayout;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class TFaturaIadeSekmesi;
namespace vn::ui {
class DataGrid;
class DbAmountEdit;
class DbDateEdit;
class DbEdit;
}  // namespace vn::ui
namespace vn::report {
class Report;
}

class TFrmFaturaGiris : public TBelgeGirisTabani {
    Q_OBJECT
public:
    explicit TFrmFaturaGiris(QWidget* parent = nullptr);

    QString FaturaIslemler(int iFaturaID, int iIslemTuru, TFaturaIslemYap FaturaIslemYap);
    QString faturaEkleDuzelt(int iFaturaID, int iCariID, int iIslemTuru, TFaturaIslemYap FaturaIslemYap);
    // The id of another live sales invoice with the number, or 0 (a check
    // that could not run is told).
    int fnkEvrakNoCTRL(const QString& iFaturaNo, int iCariHareketID, int IslemKodu);

    TFaturaBelge& Belge;
    TFaturaYazdir Yazdir;  // the account balance and dispatch notes of the print

    QLabel* LblKesintiToplam = nullptr;         // "Top.Kesinti :"
    QLabel* LblFaturaTutari = nullptr;          // "Fatura Tutarı :" beside the barcode box
    QPushButton* BTNOdeme1 = nullptr;
    QPushButton* BTNYukle = nullptr;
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
    vn::ui::DbAmountEdit* EdtIskontoTutari = nullptr;  // "Kalem Oranları": "İskonto Tutarı Girin :"
    QPushButton* BTNIskontoOranla = nullptr;       // that amount into the first rate

    // The hidden buttons' steps.
    void btnOnShow();
    void BTNAyarlariUygula();
    // The dispatch-note numbers of the invoice's lines joined with Ayirac.
    QString fnkIrsNoListTXT(const QString& Ayirac);
    void BTNHsbCariBakiye();
    void BTNIrsYenileClick();
    // An item of PopYazdir (index into FaturaYazdirKomutlari()).
    void PopYazdirClick(int komut);
    // "İrsaliye Yükle" / "Sipariş Yükle" of PopYukle: the loading dialog, then the invoice reloaded.
    void YukleClick(TFaturalandirKaynak kaynak);
    // "Ödeme Yap" / " ÖDEME YAP (F6) ".
    void BTNFaturaOdemeYapClick();
    void ButonAcKapa() override;

    // Leaving the number box: a number of another live sales invoice is cleared.
    void EdtEvrakNoExit();
    // A new line, then the stock picker for it.
    void BTNEkleClick() override;
    // The "BFiyat" button: the stock's price picker.
    void BFiyatSecClick() override;
    void AraToplamClick();      // the "Ara Toplam" button
    void IskontoTutarClick();   // the "İskonto T." button
    void IskontoOranlaClick();  // the rates tab's amount into the first rate
    void SeriNoEkleClick();     // "Seri No EKle"
    // The list of the hidden serial column "Seri No" (SeriNoTXT): the card's
    // serials in stock; a purchase line takes any typed text.
    void SeriNoListesiDoldur(QComboBox* cb);

    // The tab "İade Faturası" (returns) and its hidden buttons.
    TFaturaIadeSekmesi* IadeSekmesi = nullptr;
    void btnIadeFTRPanelAyarla();
    void btnBulIadeFaturalari();
    void btnIadeIptal();

protected:
    QString islemTuruMetni(int islemKodu) const override;
    void stokBul(const QString& alan, const QString& metin) override;
    TSonuc fiyatIskontoAktar(int cariID, int stokID, vn::db::Dataset& satir) override;
    bool satirSilmeOncesi(vn::db::Dataset& satir) override;
    void toplamlariGosterEk(const std::function<double(const char*)>& deger) override;
    void sutunDugmesi(const QString& sutun) override;

private:
    void yazdirKur();
    QWidget* ekSekmelerKur();
    void baslikSekmeleriKur();
    void satirSutunlariKur();
    void iadeSekmesiKur();
    void toplamEtiketleriKur();
    void listeSekmesiKur();
    void seriNoSutunuKur();
};

extern TFrmFaturaGiris* FrmFaturaGiris;

// The invoice's datasets on a report under the names the templates read, and
// off it again: the shared report outlives the window.
void FaturaRaporaBagla(vn::report::Report& r, TFaturaYazdir& y, TFaturaBelge& b);
void FaturaRapordanCikar(vn::report::Report& r);
