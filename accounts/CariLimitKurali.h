#pragma once

// The balance-limit rule of an account: the card's limits and its balance
// read in one statement, the limits it passes, and the store of limits
// changed in the warning window (only for users who may change cards).
//
//   const TDegerSonuc<TCariBakiyeKarti> k = CariBakiyeKartiOku(AktifBaglam(), CariID);
//   for (TCariLimitAsimi a : CariLimitAsimlari(k.deger)) { show CariLimitBasligi(a) }

#include "common/Sonuc.h"

#include <QString>

#include <vector>

struct TBaglam;

// A card with its balance (the six balance columns over its live movements).
struct TCariBakiyeKarti {
    bool bulundu = false;
    int CariID = 0;
    QString Unvan;
    QString LimitUyariTXT;
    bool LimitUyariAktif = false;
    double MaxBakiye = 0;  // highest debit balance allowed; 0 no limit
    double MinBakiye = 0;  // highest credit balance allowed, positive; 0 no limit
    double TTBorc = 0;
    double TTAlacak = 0;
    double TTBakiye = 0;
    double TBorcBakiyesi = 0;
    double TAlacakBakiyesi = 0;

    // The balance's side and amount to the cent.
    double HSBBorcBakiye() const;
    double HSBAlacakBakiye() const;
    QString HSBBakiyeDurum() const;
};

// The card CariID with its balance; bulundu false when there is none (or
// the statement failed, which comes back with it).
TDegerSonuc<TCariBakiyeKarti> CariBakiyeKartiOku(const TBaglam& b, int CariID);

enum class TCariLimitAsimi { Borc, Alacak };
// The limits the balance passes, debit first. Each limit counts on its own
// when it is non-zero; equal (to the cent) is not over; an inactive card
// never warns.
std::vector<TCariLimitAsimi> CariLimitAsimlari(const TCariBakiyeKarti& k);
// Caption and title of the warning.
QString CariLimitBasligi(TCariLimitAsimi a);

// True when a user with this ScrYetkiCari value may change the limits.
bool CariLimitDegistirebilir(const QString& ScrYetkiCari);
// Stores the limits of a card when the right allows it; otherwise the
// refusal ("Cari kartları değiştirme yetkiniz yok.") or the failed statement.
TSonuc CariLimitKaydet(const TBaglam& b, int CariID, bool LimitUyariAktif, double MaxBakiye, double MinBakiye,
                       const QString& ScrYetkiCari);
