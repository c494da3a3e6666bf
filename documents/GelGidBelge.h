#pragma once

// One income or expense document being worked on, without its window: the
// document base (TBelge) configured as TBelgeTuru::GelirGider (header 2
// "FATURA" with FaturaTurID 1, lines 3 "FATURA-HAREKET" with FaturaTurID 2,
// the invoices' series "SatisFaturaNo"/"AlisFaturaNo", the right
// "ScrYetkiGelirGiderIslem"). The account's name and address go onto the
// header, never its tax data; the lines take the header's IskGenelOran1 as a
// sixth discount; the write-back is the invoice's, as plain statements on
// every kind and with a single blank as the amount in words.

#include "documents/Belge.h"

// "Alınan Hizmet (Gider)" for an IslemKodu other than 0, else "Verilen
// Hizmet (Gelir)": the window's title (the stored IslemTuru of an expense
// ends in a blank).
QString GelGidIslemTuru(int islemKodu);

class TGelGidBelge : public TBelge {
public:
    TGelGidBelge();

    static const TBelgeTanim& Tanimi();
};
