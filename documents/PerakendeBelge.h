#pragma once

// One retail receipt being worked on, without its window: the document base
// (TBelge) configured as the till's receipt (TBelgeTuru::Perakende: header 2
// "P.SATIŞ" of the cashier card, lines 3 "FATURA-HAREKET", the day's number,
// the invoice's write-back with the receipt's net total). The till drives it.
//
//   TPerakendeBelge b;
//   b.Ac(AktifBaglam(), 0, 0, PsIYYeniEkle);
//   b.YeniFis(kasiyerID, unvan);   // written at once, with its number

#include "documents/Belge.h"
#include "documents/PerakendeKurali.h"

// The till's entry modes.
enum TPerkSatisIslemYap : int { PsIYSaltOkunur = 0, PsIYDuzelt = 1, PsIYYeniEkle = 2 };

class TPerakendeBelge : public TBelge {
public:
    TPerakendeBelge();

    TDegerSonuc<TAcilis> Ac(const TBaglam& b, int iFaturaID, int iIslemTuru, TPerkSatisIslemYap mod)
    {
        return TBelge::Ac(b, iFaturaID, 0, iIslemTuru, static_cast<TBelgeMod>(mod));
    }
    // The new receipt opened by Ac written at once with the cashier's card
    // and name, the day's next number drawn in the same locked transaction.
    TSonuc YeniFis(int kasiyerID, const QString& unvan);
    // An empty number is the day's next; the post and the number are one
    // locked transaction, so two tills never draw the same one.
    TSonuc BaslikKaydet() override;
    // "Oto.Kod Ver": the day's next number into the box (the header put into
    // edit); nothing when kodBossaVer and the box holds a number.
    TSonuc OtoNoVer(bool kodBossaVer);
    // A scan of the barcode box: the line it raises by one, or a new line
    // the lookup fills (bul: false when it found no card). The line is left
    // in edit for the caller's post.
    TSonuc BarkodOkut(const QString& metin, const std::function<bool(const QString& barkod)>& bul);
    // A favourite touched: its line by one, or a new line of the card.
    TSonuc StokEkle(int stokID, const std::function<bool(int stokID)>& bul);
    // The closing step, then a receipt that never got a line is removed.
    TSonuc FisKapat();

    static const TBelgeTanim& Tanimi();
};
