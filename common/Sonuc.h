#pragma once

// The one result of a rule or a data service. Rules never show anything:
// they return this, and the window shows it (SonucGoster, core/ui/SonucGoster.h)
// or acts on it.
//
//   const TSonuc s = CariKartKaydet(baglam, *AdoCari, ...);
//   if (!SonucGoster(s))
//       return;
//
// A failure carries the Turkish message the user reads and, for a database
// failure, the statement that failed (and the dataset whose open failed);
// the adapter shows a database failure in the error window, any other in a
// message box of its kind. A success may carry a message to show too
// (Bilgi), as "TRANSFER BAŞARIYLA GERÇEKLEŞTİ." does.

#include <QString>

#include <utility>

struct [[nodiscard]] TSonuc {
    enum Tur : unsigned char {
        Tamam,       // done, nothing to tell
        Bilgi,       // done; mesaj is shown as information
        Red,         // refused or failed; mesaj is shown in a plain message box
        Uyari,       // refused; mesaj is shown as a warning
        Hata,        // failed; mesaj is shown as an error
        VeriHatasi,  // a statement failed: the error window shows mesaj and sql
    };
    Tur tur = Tamam;
    QString mesaj;   // for the user, in Turkish; for VeriHatasi the engine's message
    QString sql;     // the statement that failed, where there is one
    QString kaynak;  // the dataset whose open failed, where there is one
    QString baslik;  // the message box's title; empty: the program's name

    bool tamam() const { return tur == Tamam || tur == Bilgi; }
    explicit operator bool() const { return tamam(); }

    static TSonuc Basarili(QString mesaj = {}) { return {mesaj.isEmpty() ? Tamam : Bilgi, std::move(mesaj), {}, {}, {}}; }
    static TSonuc Reddet(QString mesaj, QString baslik = {}) { return {Red, std::move(mesaj), {}, {}, std::move(baslik)}; }
    static TSonuc Uyar(QString mesaj, QString baslik = {}) { return {Uyari, std::move(mesaj), {}, {}, std::move(baslik)}; }
    static TSonuc Hatali(QString mesaj, QString baslik = {}) { return {Hata, std::move(mesaj), {}, {}, std::move(baslik)}; }
    static TSonuc Veri(QString mesaj, QString sql, QString kaynak = {})
    {
        return {VeriHatasi, std::move(mesaj), std::move(sql), std::move(kaynak), {}};
    }
};

// A result with the value the rule produced (a code, a setting, an id).
template <class T>
struct [[nodiscard]] TDegerSonuc : TSonuc {
    T deger{};

    TDegerSonuc() = default;
    TDegerSonuc(TSonuc s, T d = T{}) : TSonuc(std::move(s)), deger(std::move(d)) {}
    TDegerSonuc(T d) : deger(std::move(d)) {}  // success with the value
};
