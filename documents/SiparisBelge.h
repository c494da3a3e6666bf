#pragma once

// One order being worked on, without its window: the document base (TBelge)
// configured as an order (TBelgeTuru::Siparis: header 200 "SİPARİŞ", lines
// 201 "SİPARİŞ-HAREKET", the series "SiparisNo", the right
// "ScrYetkiSiparisler") with its write-back: the header's fields into the
// lines, the invoicing state and the sums into the header. The order window
// drives it.

#include "documents/Belge.h"
#include "documents/SiparisKurali.h"

class TSiparisBelge : public TBelge {
public:
    TSiparisBelge();

    TDegerSonuc<TAcilis> Ac(const TBaglam& b, int iFaturaID, int iCariID, int iIslemTuru, TSiparisIslemYap mod)
    {
        return TBelge::Ac(b, iFaturaID, iCariID, iIslemTuru, static_cast<TBelgeMod>(mod));
    }
    TSiparisIslemYap Mod() const { return static_cast<TSiparisIslemYap>(BelgeModu()); }
    // AcCtrlTablo: the order's live lines and those invoiced.
    TDegerSonuc<TSiparisSayim> AcCtrlTablo();

    static const TBelgeTanim& Tanimi();

protected:
    // A kind stored as an order (the quote).
    explicit TSiparisBelge(const TBelgeTanim& tanim);
};
