#pragma once

// The line routines of the document windows that carry their own variant
// (order, quote, dispatch note: standard; income/expense: service cards and
// a header discount): the line computation, the price lookup and the stock
// lookup on the current line of the window's line dataset. The invoice and
// the till use TfonkStok's shared routines instead.
//
//   standard: the full arithmetic, never rounded; the price and discounts of
//             a live card or the account's special row, copied as they are
//             (DevirFiyatIskontoKurali); the card found by the exact text,
//             deleted cards too, no scale barcode.
//   quote:    the same, but the line's HSB_StokAdi is left alone.
//   income/expense: a sixth, header-level discount; live service cards only.

#include "common/Sonuc.h"
#include "core/FonkStok.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"

#include <QString>

struct TBaglam;

enum class TBelgeSatirBicimi { Standart, Teklif, GelirGider };

// ADOStokHareketCalcFields: the calculated fields of the current row;
// baslikIskonto is the header's IskGenelOran1 (income/expense only).
void BelgeSatirHesapla(vn::db::Dataset& satir, TBelgeSatirBicimi bicim, double baslikIskonto = 0);

// FnkAktarBFiyatIskonto: the card's VAT rate when above 0; for a line of
// direction 0 or 1 without a price, its VAT flag, price and five discounts
// from the account's special row where it is used, else from the card. The
// line is put into edit.
TSonuc BelgeFiyatIskontoAktar(const TBaglam& b, TBelgeSatirBicimi bicim, int CariID, int StokID,
                              vn::db::Dataset& satir);

// FStokKartBul without its question: the first card whose column iFieldName
// ("Barkod", "StokKoduTXT" or "StokAdi") equals the text goes onto the line
// (put into edit), then its price (the price lookup, then the unit price
// "STOKHAREKET" when still 0).
// deger: Bulundu, Bulunamadi (the window then offers the picker) or
// Aranmadi (nothing to look for, or the search failed).
TDegerSonuc<TfonkStok::TStokBul> BelgeStokKartBul(const TBaglam& b, TBelgeSatirBicimi bicim, const QString& iFieldName,
                                   const QString& ArananKelime, vn::db::Dataset& satir);
// The picker's current card onto the line (StokID, StokKoduTXT, StokAdi,
// HSB_StokAdi, StokBirim, Barkod, KDVOran), then the same price steps.
TDegerSonuc<bool> BelgeSecilenStokAktar(const TBaglam& b, TBelgeSatirBicimi bicim, vn::db::Dataset& secilen,
                             vn::db::Dataset& satir);

// The card's prices of the price list (PNLFiyatList): its live StokFiyat rows.
vn::db::Query StokFiyatListeSorgusu(const QString& onEk, int stokID);

// "Ara Toplam" typed for the current line (the answer as typed, a number in
// the user's locale): with a VAT-included price it is taken with the VAT; a
// line without a quantity gets one from its price, a line without a price
// one from its quantity. True when it differs from the line's HSBAraToplam
// and the line was put into edit (the caller posts it); anything not a
// number, or the same value, changes nothing.
bool BelgeAraToplamGir(vn::db::Dataset& satir, const QString& cevap);
// "İskonto Tutarı" typed for the current line: a number other than its
// stored IskontoTutar becomes IskOran1 over its subtotal, rates 2 to 5 go to
// 0, the line put into edit (deger true; the caller posts it). A line
// without a positive subtotal is refused ("Iskonto uygulanacak bir tutar
// yok") and left alone.
TDegerSonuc<bool> BelgeIskontoTutariGir(vn::db::Dataset& satir, const QString& cevap);
