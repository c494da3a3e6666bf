#pragma once

// The rules of the windows that collect or pay a paper in portfolio
// through a cash box or a bank, or put it back into portfolio: what sets
// the cheque window apart from the note window (one table), the reading
// of the row with the refusal of a cheque's endorsement copy, and the
// values a payment is stored with. Storing itself is EvrakKaydet
// (cashbank/CekSenet.h): the paper and its endorsement copy in one
// transaction.
//
//   const TEvrakOdemeTanimi& t = EvrakOdemeTanimi(ETCek);
//   const TDegerSonuc<TEvrakOdemeAcilis> a = EvrakOdemeOku(baglam, t, id, e);
//   ... EvrakOdemeSekliSec(EvrakTanimi(t.tur), e, yol, yerSayisi) ...
//   EvrakOdemeHazirla(EvrakTanimi(t.tur), e, kasaBankaID, kasaBankaAdi, bugun);
//   EvrakKaydet(baglam, EvrakTanimi(t.tur), e);

#include "cashbank/CekSenet.h"

// The modes of the two windows; only the edit mode shows one.
enum TCekOdemeForm : int { COFSaltOkunur = 0, COFDuzeltme = 1, COFYeniEkle = 2, COFSilKayit = 3 };
enum TSenetOdemeForm : int { SOFSaltOkunur = 0, SOFDuzeltme = 1, SOFYeniEkle = 2, SOFSilKayit = 3 };

// What the cheque payment window and the note payment window differ in.
struct TEvrakOdemeTanimi {
    TEvrakTuru tur;
    const char* baslik;        // caption
    const char* ustBaslik;     // header
    const char* odemeSayfasi;  // the payment page
    const char* bilgiSayfasi;  // the page of the paper's details
    const char* tutarEtiketi;
    const char* yonMetni[2];   // HSBSenetIslemTuru by IslemKodu
    const char* kopyaReddi;    // an endorsement copy refused with this (null: paid like any paper)
    bool ilkSayfa;             // the first page comes to the front on showing
};
const TEvrakOdemeTanimi& EvrakOdemeTanimi(TEvrakTuru tur);

// The payment ways these windows offer (portfolio, cash, bank).
constexpr int kEvrakOdemeYolSayisi = 3;

// The direction as the payment page shows it.
QString HSBSenetIslemTuru(const TEvrakOdemeTanimi& t, int IslemKodu);

enum class TEvrakOdemeAcilis {
    Goster,      // the row is read into e
    Yok,         // no such row (or id 0): nothing read
    KopyaReddi,  // a cheque's endorsement copy: refused with t.kopyaReddi
};
// Reads the paper for the window. A failed query is a failure; a missing
// row, or a row of the other kind, is Yok.
TDegerSonuc<TEvrakOdemeAcilis> EvrakOdemeOku(const TBaglam& b, const TEvrakOdemeTanimi& t, int CariHareketID,
                                             TEvrakSatiri& e);

// The values a store from these windows sets: those of the entry windows
// (EvrakKaydetHazirla: leaving the endorsed state clears the endorsee, and
// EvrakKaydet then removes the copy), except that a note's endorsement copy
// paid here stays the copy of its paper (link, endorser and kind text kept).
void EvrakOdemeHazirla(const TEvrakTanimi& t, TEvrakSatiri& e, int KasaBankaID, const QString& KasaBankaAdi,
                       const QDate& bugun);
