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

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QWidget;
namespace vn::ui {
class DataGrid;
class DbAmountEdit;
class DbDateEdit;
class DbEdit;
}  // namespace vn::ui

class TFrmFaturaGiris : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmFaturaGiris(QWidget* parent = nullptr);

    QString FaturaIslemler(int iFaturaID, int iIslemTuru, TFaturaIslemYap FaturaIslemYap);
    QString faturaEkleDuzelt(int iFaturaID, int iCariID, int iIslemTuru, TFaturaIslemYap FaturaIslemYap);
    int fnkEvrakNoCTRL(const QString& iFaturaNo, int iCariHareketID, int IslemKodu)
    {
        return TFaturaBelge::fnkEvrakNoCTRL(iFaturaNo, iCariHareketID, IslemKodu);
    }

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
    void BTNEkleClick();
    void BTNStokDegistirClick();
    void BTNKaydetClick();
    void BTNHarSilClick();
    void edtHZ_BarkodEnter();

protected:
    void FormClose() override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void toplamlariGoster();
    void durumlariUygula();
    void yazdirKur();
    QWidget* ekSekmelerKur();
};

extern TFrmFaturaGiris* FrmFaturaGiris;
