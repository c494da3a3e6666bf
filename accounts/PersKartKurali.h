#pragma once

// The rules of a staff card (ChKart, CariHesapTurID 1) shared by the staff
// card dialog and the staff cards window: a new card's values, what a post
// fills in, the salary check, the cashier's login and password, and the
// save with its event.
//
// The cashier password (Sifre) never leaves the database in clear: no
// dataset of a window selects it; a typed password is stored as the hash of
// SifreHashle, an empty box keeps the stored one, and a cashier without one
// gets a generated password that is shown once.

#include <QDate>
#include <QString>

#include <functional>

namespace vn::db {
class Dataset;
}

inline const QString kPersMaasMesaji = QStringLiteral("Maaş sıfırdan fazla olmalı.");

// A right of the active user ("ACIK", "SALTOKUNUR", ...), read with the key's
// default and title.
QString PersYetkiOku(const QString& anahtar);
// Whether the active user is a main administrator (AnaHesap).
bool PersAnaHesapMi();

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
// it is open account, the first live cash box when none is chosen, an empty
// login becomes CariID + "-" + a random number. Returns the password to
// store when the card has none stored and none was typed: CariID followed by
// a random number; empty otherwise. CariID is the card's id before the save
// (0 for a new card).
QString KasiyerGirisiTamamla(vn::db::Dataset& kart, bool sifreKayitli, const QString& yazilanSifre,
                             const TPersRastgele& rastgele = PersRastgeleSayi);

// Whether the card has a stored password.
bool PersSifreKayitli(int CariID);

struct TPersKayitSonucu {
    bool Kaydedildi = false;
    int CariID = 0;
    QString UretilenSifre;  // a generated password, to be shown once
};

// Posts the card being edited and stores the password hash (typed, or
// generated for a cashier) in one transaction. logKodu non-empty: writes the
// event ("PERS_EKLE" / "PERS_DUZELT") afterwards.
TPersKayitSonucu PersKartKaydet(vn::db::Dataset& kart, const QString& yazilanSifre, const QString& logKodu);
// Shows a generated password once.
void PersSifreGoster(const TPersKayitSonucu& sonuc);
