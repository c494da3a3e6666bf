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

    // A typed search text as a LIKE pattern: "%", "_", "[" and the escape
    // character itself stand for themselves on every engine, as does "\" on
    // MariaDB. Always with LikeKacisi() after the pattern:
    //   sql += "and Unvan LIKE :Ara" + TMetinYardimci::LikeKacisi();
    //   q.bind("Ara", TMetinYardimci::LikeIceren(yazilan));
    static QString LikeKacisli(const QString& metin);   // the text, escaped
    static QString LikeIceren(const QString& metin);    // "%" + escaped + "%"
    static QString LikeBasi(const QString& metin);      // escaped + "%"
    static QString LikeKacisi();                        // " ESCAPE \"!\" " in the program's dialect
};
