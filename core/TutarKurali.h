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
