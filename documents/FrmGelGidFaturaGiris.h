#pragma once

// The income and expense document window ("HİZMET / MASRAF FATURASI"): one
// document of services sold (income) or of services and costs bought
// (expense) on service cards, over TGelGidBelge. One instance,
// FrmGelGidFaturaGiris, made on first use:
//
//   FormGetir(FrmGelGidFaturaGiris)->fnkGelGidFaturaGiris(0, 1, TFrmGelGidFaturaGiris::GGFIYYeniFatura);
//
// Returns when the window closes; called while it shows (after a payment,
// when printing), it reloads the document in place and returns at once.

#include "documents/BelgeGirisTabani.h"
#include "documents/GelGidBelge.h"

class QAction;
class QLabel;
class QPushButton;
namespace vn::report {
class Report;
}

class TFrmGelGidFaturaGiris : public TBelgeGirisTabani {
    Q_OBJECT
public:
    // Its own modes: the invoice window's type of the same name is another.
    enum TFaturaIslemYap : int { GGFIYSaltOkunur = 0, GGFIYDuzelt = 1, GGFIYYeniFatura = 2 };

    explicit TFrmGelGidFaturaGiris(QWidget* parent = nullptr);

    // The document iFaturaID, or a new one of direction iIslemTuru (0
    // income, 1 expense). Always empty.
    QString fnkGelGidFaturaGiris(int iFaturaID, int iIslemTuru, TFaturaIslemYap FaturaIslemYap);

    TGelGidBelge& Belge;

    QPushButton* BTNOdeme1 = nullptr;          // "ÖDEME YAP" of the toolbar
    QPushButton* BTNFaturaOdemeYap = nullptr;  // "Ödeme Yap" beside the net total
    QLabel* LblFaturaTutari = nullptr;         // "Fatura Tutarı :" of the barcode strip
    QAction* BTNCariKart = nullptr;            // "Firma Bilgisi / Düzeltme" of the account box
    QAction* FaturaYazdir1 = nullptr;          // "1. Fatura Yazdır"

    // The hidden buttons' steps.
    void BTNAyarlariUygula();
    void BTNAcDepoList();
    void ButonAcKapa() override;
    void BTNAcKDV_IskListe();

    void BTNFaturaOdemeYapClick();
    void CariKartClick();
    void FaturaYazdirClick();
    // A new line, then its card from the service picker.
    void BTNEkleClick() override;
    // The line's card from the service picker (the header's direction and account).
    void BTNStokDegistirClick() override;
    // The "Ara Toplam" and "İskonto T." buttons.
    void AraToplamClick();
    void IskontoTutarClick();

    // The line routines of the income/expense variant.
    void ADOStokHareketCalcFields(vn::db::Dataset& DataSet);
    void FnkAktarBFiyatIskonto(int CariID, int StokID);
    void FStokKartBul(const QString& iFieldName, const QString& ArananKelime);

protected:
    QString islemTuruMetni(int islemKodu) const override;
    void stokBul(const QString& alan, const QString& metin) override;
    TSonuc fiyatIskontoAktar(int cariID, int stokID, vn::db::Dataset& satir) override;
    void sutunDugmesi(const QString& sutun) override;
    void toplamlariGosterEk(const std::function<double(const char*)>& deger) override;

private:
    void sutunlariKur();
    void toplamlariKur();
    int baslikDegeri(const char* alan);
};

extern TFrmGelGidFaturaGiris* FrmGelGidFaturaGiris;

// The document's datasets on a report under the names the template reads,
// and off it again: the shared report outlives the window.
void GelGidRaporaBagla(vn::report::Report& r, TGelGidBelge& b);
void GelGidRapordanCikar(vn::report::Report& r);
