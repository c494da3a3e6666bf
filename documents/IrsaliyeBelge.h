#pragma once

// One dispatch note being worked on, without its window: the document base
// (TBelge) configured as a note (TBelgeTuru::Irsaliye: header 300
// "İRSALİYE", lines 3 "İRSALİYE-HAREKET" by IrsBaslikID, the series
// "GidenIrsaliyeNo"/"GelenIrsaliyeNo", the right "ScrYetkiIrsaliyeler").
// A posted line moves stock at once; the header takes its sums only at the
// write-back (printing, payment, invoicing, closing), in one transaction with
// the header's fields going into the lines. The note window drives it.

#include "documents/Belge.h"
#include "documents/IrsaliyeKurali.h"

class TIrsaliyeBelge : public TBelge {
public:
    TIrsaliyeBelge();

    TDegerSonuc<TAcilis> Ac(const TBaglam& b, int iFaturaID, int iIslemTuru, TIrsaliyeIslemYap mod)
    {
        return TBelge::Ac(b, iFaturaID, 0, iIslemTuru, static_cast<TBelgeMod>(mod));
    }
    // A new note written at once with the account (callers that know it).
    TDegerSonuc<TAcilis> Ac(const TBaglam& b, int iFaturaID, int iCariID, int iIslemTuru, TIrsaliyeIslemYap mod)
    {
        return TBelge::Ac(b, iFaturaID, iCariID, iIslemTuru, static_cast<TBelgeMod>(mod));
    }
    TIrsaliyeIslemYap Mod() const { return static_cast<TIrsaliyeIslemYap>(BelgeModu()); }
    // The note went into an invoice: it only prints and goes to the invoice.
    bool Faturalandi() const;
    int BagliFaturaID() const;
    int IslemKodu() const;
    // fnkEvrakNoCTRL for the header's number: another live outgoing note's id, or 0.
    TDegerSonuc<int> fnkEvrakNoCTRL(const QString& iFaturaNo, int iCariHareketID);
    static const TBelgeTanim& Tanimi();

protected:
    vn::db::Query raporToplamSorgusu(int id) const override;
};
