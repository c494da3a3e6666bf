#pragma once

// The order window ("SİPARİŞ GİRİŞİ"): one received or given order, its
// header, lines and sums, over TSiparisBelge. One instance, FrmSiparisGiris,
// made on first use:
//
//   FormGetir(FrmSiparisGiris)->SiparisIslemler(0, 0, SIYYeniEkle);
//
// The entry methods return when the window closes; called while the window
// shows (printing), they reload in place and return at once.

#include "documents/BelgeGirisTabani.h"
#include "documents/SiparisBelge.h"

#include <array>

class QLabel;
class QMenu;
class QPushButton;
class QAction;
namespace vn::ui {
class DbMemo;
}
namespace vn::report {
class Report;
}

// An item of the print menu, in menu order.
struct TSiparisYazdirKomutu {
    const char* ad;      // component name
    const char* baslik;  // caption
    const char* sablon;  // template in the print folder
};
const std::array<TSiparisYazdirKomutu, 6>& SiparisYazdirKomutlari();

class TFrmSiparisGiris : public TBelgeGirisTabani {
    Q_OBJECT
public:
    explicit TFrmSiparisGiris(QWidget* parent = nullptr);

    QString SiparisIslemler(int iFaturaID, int iIslemTuru, TSiparisIslemYap SiparisIslemYap);
    // For callers that know the account: a new order is written at once with it.
    QString fnkSiparisForm(int iFaturaID, int iIslemTuru, int iCariID, TSiparisIslemYap SiparisIslemYap);

    TSiparisBelge& Belge;
    vn::db::Dataset AdoCariBUL;      // the order's account card (Spr_CariBilgi)
    vn::db::Dataset HSBCariBakiye;   // Spr_CariBakiye: the templates name it, the window never opens it

    QPushButton* BTNFaturalandir = nullptr;  // "Faturalandır"
    QMenu* PopEkle = nullptr;                // "STOK HAREKETİ  Ekle", "Boş Hareket Ekle"
    vn::ui::DbMemo* EdtSiparisSartlari = nullptr;  // "Sipariş Şartları"

    // The hidden buttons' steps.
    void BTNAyarlariUygula();
    void BTNAcDepoList();
    void ButonAcKapa() override;
    void BTNAcKDV_IskListe();
    // The order's live lines and those invoiced.
    TSiparisSayim AcCtrlTablo();
    void btnCariBul();
    // An item of PopYazdir (index into SiparisYazdirKomutlari()).
    void PopYazdirClick(int komut);
    // "Faturalandır": saved and written back, the invoicing dialog, then
    // reloaded (the quote window turns the quote into an order instead).
    virtual void BTNFaturalandirClick();
    // "STOK HAREKETİ  Ekle": a line of the picked card, posted without a price.
    void StokHareketiEkleClick();

    // The line routines of the standard variant.
    void ADOStokHareketCalcFields(vn::db::Dataset& DataSet);
    void FnkAktarBFiyatIskonto(int CariID, int StokID);
    void FStokKartBul(const QString& iFieldName, const QString& ArananKelime);

protected:
    // A kind stored as an order (the quote): its document, captions and
    // line variant; the print menu and the new-line menu's items are its own.
    TFrmSiparisGiris(std::unique_ptr<TSiparisBelge> belge, TBelgeGirisMetinleri metinler, TBelgeSatirBicimi bicim,
                     QWidget* parent);
    // A line of the card picked in the stock picker, after the question soru.
    void stokHareketiEkle(const QString& soru);
    const TBelgeSatirBicimi m_bicim;

    QString islemTuruMetni(int islemKodu) const override;
    void stokBul(const QString& alan, const QString& metin) override;
    TSonuc fiyatIskontoAktar(int cariID, int stokID, vn::db::Dataset& satir) override;

private:
    QString siparisAc(int iFaturaID, int iIslemTuru, int iCariID, TSiparisIslemYap mod, bool layoutYukle);
    void sutunlariKur();
    void sekmeleriKur();
    void toplamlariKur();
    void yazdirKur();
    void ekleMenusuKur();
};

extern TFrmSiparisGiris* FrmSiparisGiris;

// The order's datasets on a report under the names the templates read, and
// off it again: the shared report outlives the window.
void SiparisRaporaBagla(vn::report::Report& r, TFrmSiparisGiris& f);
void SiparisRapordanCikar(vn::report::Report& r);
