#pragma once

// The retail till ("PERAKENDE SATIŞ"): one receipt of the logged-in cashier,
// its lines by barcode, favourites or the grid, its sums, saving, printing
// and turning it into an invoice of an account, over TPerakendeBelge. One
// instance, FrmPerakendeSatis, made on first use:
//
//   FormGetir(FrmPerakendeSatis)->PerkSatisIslemler(0, 0, PsIYYeniEkle);
//
// The entry method returns when the window closes; called while the window
// shows (saving, printing), it reloads in place and returns at once.

#include "documents/BelgeGirisTabani.h"
#include "documents/PerakendeBelge.h"

#include <array>

class QLabel;
class QLineEdit;
class QHBoxLayout;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;
namespace vn::report {
class Report;
}

// An item of the print menu, in menu order.
struct TPerkYazdirKomutu {
    const char* ad;      // component name
    const char* baslik;  // caption
    const char* sablon;  // template in the print folder
};
const std::array<TPerkYazdirKomutu, 3>& PerkYazdirKomutlari();

class TFrmPerakendeSatis : public TBelgeGirisTabani {
    Q_OBJECT
public:
    explicit TFrmPerakendeSatis(QWidget* parent = nullptr);

    QString PerkSatisIslemler(int iFaturaID, int iIslemTuru, TPerkSatisIslemYap PerkSatisIslemYap);

    TPerakendeBelge& Belge;
    vn::db::Dataset adoStokFavori;   // the favourites panel's cards
    vn::db::Dataset HSBCariBakiye;   // Prk_CariBakiye: the templates name it, the till never opens it

    QPushButton* BTNPerkKaydet = nullptr;     // "KAYDET (F5)"
    QPushButton* BTNCariyeAktar = nullptr;    // "CARİ'YE AKTAR"
    QPushButton* BTNFaturaOdemeYap = nullptr; // "Ödeme Yap"
    QPushButton* BTNMiktarGir = nullptr;      // "+"
    QLabel* LblFisToplam = nullptr;           // TT_NetTutar in large type
    QToolButton* BTNFavoriAcKapa = nullptr;   // the menu image: the favourites panel
    QWidget* PNLFavori = nullptr;             // "Ürün Seçin"
    QListWidget* LstFavori = nullptr;
    QPushButton* BTNFavoriDegistir = nullptr; // "Favori Listesini Değiştir"
    // The change box "Para Üstü Hesaplama" and "P" beside the barcode box.
    QLineEdit* EdtVerilenPara = nullptr;      // "Verilen Para Girin :"
    QLineEdit* EdtParaUstu = nullptr;         // "Para Üstü :"
    QPushButton* BTNParaUstuHesapla = nullptr; // "Hesapla"
    QPushButton* BTNParaUstuP = nullptr;      // "P"

    // The hidden buttons' steps.
    void BTNAyarlariUygula();
    void btnAcStokFavori();
    void ButonAcKapa() override;

    void BTNPerkKaydetClick();
    void BTNFaturaOdemeYapClick();
    void BTNCariyeAktarClick();
    void KapatClick();
    // An item of PopYazdir (index into PerkYazdirKomutlari()).
    void PopYazdirClick(int komut);
    void BTNMiktarGirClick();
    // A favourite touched: its line by one, or a new line of the card.
    void FavoriSec(int stokID);
    void FavoriAcKapa();
    void BTNFavoriDegistirClick();
    void BTNParaUstuHesaplaClick();
    void BTNParaUstuPClick();
    void edtHZ_BarkodEnter() override;
    void BTNOtoKodVerClick() override;
    void BTNEkleClick() override;
    // The picker's card onto the line at its retail price.
    void BTNStokDegistirClick() override;

protected:
    QString islemTuruMetni(int islemKodu) const override;
    void stokBul(const QString& alan, const QString& metin) override;
    TSonuc fiyatIskontoAktar(int cariID, int stokID, vn::db::Dataset& satir) override;
    void toplamlariGosterEk(const std::function<double(const char*)>& deger) override;
    void sutunDugmesi(const QString& sutun) override;
    bool FormCloseQuery() override;
    void FormClose() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void sutunlariKur();
    void sekmeleriKur();
    void favoriPaneliKur();
    // One tile of the panel for the current card: picture, name and price.
    QWidget* favoriKutusu(vn::db::Dataset& kart);
    void yazdirKur();
    void paraUstuKur(QHBoxLayout* arac);
    // The retail payment window when the receipt's total and its payments
    // differ (always when herZaman).
    void odemeAc(bool herZaman);
    // The toolbar's "KAYDET": the header, then the current line.
    bool satirKaydet();
    // The focus back into the barcode box.
    void barkodaDon();
    // The receipt reloaded as the entry method does (the right checked again).
    void yenidenYukle();
    // Whether the receipt has a stored line.
    bool satirVar();
    QWidget* m_tutarSayfasi = nullptr;  // "Tutar Bilgisi": the sums go there once laid out
};

extern TFrmPerakendeSatis* FrmPerakendeSatis;

// The receipt's datasets on a report under the names the templates read, and
// off it again: the shared report outlives the window.
void PerkRaporaBagla(vn::report::Report& r, TFrmPerakendeSatis& f);
void PerkRapordanCikar(vn::report::Report& r);
