#pragma once

// The rules of a staff card (ChKart, CariHesapTurID 1) shared by the staff
// card dialog and the staff cards window: a new card's values, what a post
// fills in, the salary check, the cashier's login and password, and the
// save with its event.
//
// The cashier password (Sifre) never leaves the database in clear: no
// dataset of a window selects it; a typed password is stored as the hash of
// SifreHashle, an empty box keeps the stored one, and a cashier without one
// gets a generated password that the window shows once.
//
//   const TPersKayitSonucu s = PersKartKaydet(AktifBaglam(), *AdoCariKart, EdtSifre->text(), "PERS_EKLE");
//   if (!SonucGoster(s)) return;

#include "common/SifreHash.h"
#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QString>

#include <functional>

namespace vn::db {
class Dataset;
}
struct TBaglam;

inline const QString kPersMaasMesaji = QStringLiteral("Maaş sıfırdan fazla olmalı.");

// The values of a new staff card.
void PersYeniKartDegerleri(vn::db::Dataset& kart, const QDate& bugun = QDate::currentDate());
// Before a staff card is posted: the kind, an empty start day becomes
// today, the leaving day today when the flag is set and empty, emptied when
// the flag is clear.
void PersKartPostOncesi(vn::db::Dataset& kart, const QDate& bugun = QDate::currentDate());
// Salary greater than 0.
bool PersMaasGecerli(const vn::db::Dataset& kart);

// A whole number from 0 to 99999 (QRandomGenerator::system by default).
using TPersRastgele = std::function<int()>;
int PersRastgeleSayi();

// Before a cashier card (PerakendeCari) is posted: the payment way cash when
// it is open account, the first live cash box of the context when none is
// chosen, an empty login becomes CariID + "-" + a random number. Returns the
// password to store when the card has none stored and none was typed: CariID
// followed by a random number; empty otherwise. CariID is the card's id
// before the save (0 for a new card).
QString KasiyerGirisiTamamla(const TBaglam& b, vn::db::Dataset& kart, bool sifreKayitli, const QString& yazilanSifre,
                             const TPersRastgele& rastgele = PersRastgeleSayi);

// Whether the card has a stored password.
TDegerSonuc<bool> PersSifreKayitli(const TBaglam& b, int CariID);

// The save: done, or why not (a refusal without a message when there was
// nothing to save; an error titled "KAYDET" with the database's message).
struct [[nodiscard]] TPersKayitSonucu : TSonuc {
    int CariID = 0;
    QString UretilenSifre;  // a generated password, to be shown once
    TSonuc Log;             // the event's write, after a save with an event
};

// Posts the card being edited and stores the password hash (typed, or
// generated for a cashier) in one transaction on the context's connection;
// a hash that could not be made stores nothing, as the account card editor
// does. logKodu non-empty: writes the event ("PERS_EKLE" / "PERS_DUZELT")
// of the context's user afterwards. hashle: SifreHashle but in tests.
using TSifreHashle = std::function<QString(const QString&)>;
TPersKayitSonucu PersKartKaydet(const TBaglam& b, vn::db::Dataset& kart, const QString& yazilanSifre,
                                const QString& logKodu, const TSifreHashle& hashle = SifreHashle);

// The live cash boxes or banks of a payment way (":Tur") for the staff
// card's default place.
vn::db::Query PersKasaBankaSQL(int OdemeKodu, const QString& onEk);
