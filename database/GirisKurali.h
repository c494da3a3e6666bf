#pragma once

// The login as a rule without a window: who may log in to which company and
// period. The login window reads its fields, calls Denetle and shows the
// result.
//
//   TGirisIstegi g{EdtKullanici->text(), EdtSifre->text(), sirketID, donemID, donemSirketID};
//   const TGirisSonucu s = GirisDenetle(*AnaBaglanti(), g);
//   switch (s.tur) { ... }
//
// Passwords: Kullanici.Sifre holds an Argon2id hash; the live rows of the
// typed name (bound) are read and the typed password is checked against each
// row's hash in the program. A stored value that is not a hash never matches.
// A user who is no main account may be limited to one company (the right
// ScrSirketID, read through the rights store): another company chosen is
// refused and that company offered instead.

#include <QString>

namespace vn::db {
class Connection;
}

struct TGirisIstegi {
    QString KullaniciAdi;
    QString Sifre;
    int SirketID = 0;       // the company chosen, 0 none
    int DonemID = 0;        // the period chosen, 0 none
    int DonemSirketID = 0;  // the company that period belongs to
};

struct TGirisSonucu {
    enum Tur {
        Tamam,        // log in as KullaniciID
        Hatali,       // wrong name or password: the caller reports "Hatalı kullanıcı girişi!"
        Reddedildi,   // the user is known but may not log in so: show mesaj
        SorguHatasi,  // a statement failed: show mesaj, the window stays
    };
    Tur tur = Hatali;
    int KullaniciID = 0;
    bool AnaHesap = false;
    // Reddedildi for a company limit: offer the user's own company instead
    // (YetkiliSirketID, 0 when that company is no longer in use).
    bool SirketSinirli = false;
    int YetkiliSirketID = 0;
    QString mesaj;
};

TGirisSonucu GirisDenetle(vn::db::Connection& c, const TGirisIstegi& g);
