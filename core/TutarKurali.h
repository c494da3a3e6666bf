#pragma once

// One guard for every amount and quantity that a user types or a file
// brings in: a finite number, at most 10.000.000.000.000 either way, typed in
// the Turkish form ("1.234,56"; never "1e5"), and below zero only where the
// caller allows it. An empty text reads 0: whether 0 will do is the caller's
// question.
//
//   const TDegerSonuc<double> d = TutarDenetle(EdtTutar->text(), {QStringLiteral("Tutar")});
//   if (!SonucGoster(d)) return;      // d.deger is the amount
//   const TDegerSonuc<double> m = TutarDenetle(hucre, {QStringLiteral("Miktar"), true});

#include "common/Sonuc.h"

#include <QString>

// Far above any real amount, and well inside what a double holds to the cent.
inline constexpr double kEnBuyukTutar = 1e13;

struct TutarKosulu {
    QString ad = QStringLiteral("Tutar");  // what the message calls it: "Miktar", "Fiyat"…
    bool eksiOlabilir = false;
};

// The amount accepted, or refused with why (a plain message).
TDegerSonuc<double> TutarDenetle(double tutar, const TutarKosulu& kosul = {});
TDegerSonuc<double> TutarDenetle(const QString& yazilan, const TutarKosulu& kosul = {});

// Balances to the cent. Amounts are doubles, so a sum keeps the residues of
// its parts (400,10 + 746,95 - 1.147,05 is -1,1e-13): whatever classifies or
// compares a balance or a sum of amounts does it on the value rounded to two
// decimals, as the lists show it and as the SQL form of core/CariSQL.h
// (ekSQLKurus) does in the statements. Stored values never change.
//
//   if (KurusIsaret(bakiye) > 0) durum = "BORÇLU";
//   if (KurusKarsilastir(tutar, borcBakiyesi) > 0) refuse;
double KurusaYuvarla(double tutar);            // halves away from zero; -0 reads 0
int KurusIsaret(double tutar);                 // -1, 0, 1 of the value to the cent
int KurusKarsilastir(double a, double b);      // -1, 0, 1 as a is below, at or above b to the cent
