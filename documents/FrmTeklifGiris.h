#pragma once

// The quote window ("TEKLİF GİRİŞİ"): the order window configured for a
// quote over TTeklifBelge. A quote turned into an order ("Siparişe Aktar",
// TeklifDurumu 2) opens in the order window instead. One instance,
// FrmTeklifGiris, made on first use:
//
//   FormGetir(FrmTeklifGiris)->TeklifGirisForm(0, 0, TIYFrmYeniEkle);

#include "documents/FrmSiparisGiris.h"
#include "documents/TeklifBelge.h"

enum TTeklifIslemYap : int { TIYFrmSaltOkunur = 0, TIYFrmDuzelt = 1, TIYFrmYeniEkle = 2 };

// An item of the quote's print menu, in menu order.
const std::array<TSiparisYazdirKomutu, 3>& TeklifYazdirKomutlari();

class TFrmTeklifGiris : public TFrmSiparisGiris {
    Q_OBJECT
public:
    explicit TFrmTeklifGiris(QWidget* parent = nullptr);

    // Opens the quote iFaturaID or a new one of direction iIslemTuru; the
    // result is always empty.
    QString TeklifGirisForm(int iFaturaID, int iIslemTuru, TTeklifIslemYap TeklifIslemYap);

    TTeklifBelge& Teklif;

    void ButonAcKapa() override;
    // "Siparişe Aktar".
    void BTNFaturalandirClick() override;
    void TeklifYazdirClick(int komut);
};

extern TFrmTeklifGiris* FrmTeklifGiris;

void TeklifRaporaBagla(vn::report::Report& r, TFrmTeklifGiris& f);
void TeklifRapordanCikar(vn::report::Report& r);
