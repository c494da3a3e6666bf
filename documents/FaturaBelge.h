#pragma once

// One trade invoice being worked on, without its window: the document base
// (TBelge) configured as an invoice, with what only an invoice has: the
// sales number check before the header's post, the serial number's check of
// a line, taking the dispatch notes off it. The invoice window drives it.

#include "documents/Belge.h"

class TFaturaBelge : public TBelge {
public:
    TFaturaBelge();

    // Opens an invoice (or a new one of direction iIslemTuru, written at once
    // with iCariID when that account exists) on the context. A user whose
    // invoice right is "SALTOKUNUR" cannot start one (Reddedildi, with "Yeni
    // Fatura Ekleme yetkiniz yok!") and sees the others read only.
    TDegerSonuc<TAcilis> Ac(const TBaglam& b, int iFaturaID, int iCariID, int iIslemTuru, TFaturaIslemYap mod)
    {
        return TBelge::Ac(b, iFaturaID, iCariID, iIslemTuru, static_cast<TBelgeMod>(mod));
    }
    TFaturaIslemYap Mod() const { return static_cast<TFaturaIslemYap>(BelgeModu()); }

    // Takes the invoice's dispatch notes off it (FaturaIrsaliyeCikar) and
    // opens the lines again.
    TSonuc IrsaliyeCikar();

    // The id of another live sales invoice with the number, or 0 (and a
    // failure when the check could not run).
    static TDegerSonuc<int> fnkEvrakNoCTRL(const TBaglam& b, const QString& iFaturaNo, int iCariHareketID,
                                           int IslemKodu);

    // The invoice's description: its posting rows, right, totals and write-back.
    static const TBelgeTanim& Tanimi();

protected:
    // A serial number typed into the line's column has the state the serial
    // window reads: not sold twice, not sold before it was bought.
    TSonuc satirDenetle(vn::db::Dataset& ds) override;
    // The sales number is checked before the post as well: F5 posts without
    // leaving the number box. A number another invoice has is cleared and
    // told (" nolu Fatura Zaten Mevcut").
    TSonuc baslikDenetle(bool yeni) override;
};
