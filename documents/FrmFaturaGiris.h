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
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace vn::ui {
class DataGrid;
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

    // The hidden buttons' steps.
    void btnOnShow();
    void BTNAyarlariUygula() {}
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
};

extern TFrmFaturaGiris* FrmFaturaGiris;
