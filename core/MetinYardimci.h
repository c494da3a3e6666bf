#pragma once

// Small text helpers: month and movement kind names, text checks.

#include <QString>

class QDate;

class TMetinYardimci {
public:
    static QString AylarTXTAyGir(int Ay);                 // "OCAK" … "ARALIK", otherwise "-"
    static QString AylarTXT(const QDate& Tarih);
    static QString HareketTuruIDtoTXT(int HareketTurID);  // unknown kinds: empty
    static QString SQLMetinDuzelt(const QString& Metin);  // ' and " become "-"
    static bool IsNumeric(const QString& Metin);
    // A column or table name the code may write into SQL text: letters,
    // digits and "_", not starting with a digit, at most 64 characters.
    static bool SQLAdiGecerli(const QString& Ad);
};
