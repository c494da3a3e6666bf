#pragma once

// One guard for every amount and quantity that a user types or a file
// brings in: a finite number, at most 10.000.000.000.000 either way, typed in
// the Turkish form ("1.234,56"; never "1e5"), and below zero only where the
// caller allows it. An empty text reads 0: whether 0 will do is the caller's
// question.
//
//   const TutarDenetimi d = TutarDenetle(EdtTutar->text(), {QStringLiteral("Tutar")});
//   if (!d.kabul) { ...show d.mesaj...; return; }
//   const TutarDenetimi m = TutarDenetle(hucre, {QStringLiteral("Miktar"), true});

#include <QString>

// Far above any real amount, and well inside what a double holds to the cent.
inline constexpr double kEnBuyukTutar = 1e13;

struct TutarKosulu {
    QString ad = QStringLiteral("Tutar");  // what the message calls it: "Miktar", "Fiyat"…
    bool eksiOlabilir = false;
};

struct TutarDenetimi {
    bool kabul = false;
    double tutar = 0;  // the value, when accepted
    QString mesaj;     // why not, when refused
};

TutarDenetimi TutarDenetle(double tutar, const TutarKosulu& kosul = {});
TutarDenetimi TutarDenetle(const QString& yazilan, const TutarKosulu& kosul = {});
