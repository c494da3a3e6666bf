#pragma once

// The vocabulary of the rights kept in the shared table UserYetki: every key
// with its kind, default and label. The rights store of the main program
// (core/Yetki.h) and the schema build's demonstration user (read-only rows)
// both read it.

#include <QString>

#include <span>

// Kinds of rights keys.
enum class TYetkiTuru {
    Modul,   // "ScrMDL...": "ACIK" or "KAPALI" (the menu hides the module)
    Sirket,  // ScrSirketID (company number, "0" all) and ScrSirketAdi (its name)
    Ekran,   // "ScrYetki...": "ACIK" or "SALTOKUNUR" (read only)
};

struct TYetkiAnahtari {
    const char* AyarKodu;
    TYetkiTuru tur;
    const char* varsayilan;  // what a user without a row has
    const char* baslik;      // the users window's label, also the title passed as iYetkiBaslik
};

// Every rights key, in the order the users window loads and stores them: the
// 16 module keys, ScrSirketAdi, ScrSirketID, then the 23 screen keys.
std::span<const TYetkiAnahtari> YetkiAnahtarlari();
// The key's entry (exact name), or null for a name that is not a rights key.
const TYetkiAnahtari* YetkiAnahtariBul(const QString& AyarKodu);
// The value that grants nothing: "SALTOKUNUR" for screen keys, "KAPALI" for
// module keys, an empty text for the company keys and unknown names. A name
// that is not in the table is judged by its prefix ("ScrYetki", "ScrMDL").
QString YetkiRedDegeri(const QString& AyarKodu);
// The key's value for a user who may only look (the demonstration user):
// "SALTOKUNUR" for screen keys; "KAPALI" for the modules that no screen key
// can make read only (the till and the settings, which only change things);
// the default for the other modules and the company keys.
QString SaltOkurYetkiDegeri(const TYetkiAnahtari& anahtar);
