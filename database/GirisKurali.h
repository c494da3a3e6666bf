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
// Names count only as typed, compared here: the databases would also take
// another case, trailing blanks or a trailing NUL ("admin ", "ADMIN",
// "admin\0" for "admin"). A name without a usable row costs one check against
// a dummy hash, so that known and unknown names take the same time.
//
// "admin" with the installation's initial administrator password (known to
// anyone) logs in only after a new password was set: SifreDegismeli asks the
// window for it (YeniSifreHatasi, YeniSifreKaydet).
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
    // "admin" typed the installation's initial password: the login counts
    // only once a new one is stored.
    bool SifreDegismeli = false;
};

TGirisSonucu GirisDenetle(vn::db::Connection& c, const TGirisIstegi& g);

// Shortest new password.
inline constexpr int kEnKisaSifreUzunlugu = 8;
// Why a new password typed twice cannot be stored; empty when it can. Blanks
// at its ends do not count towards the length; the initial administrator
// password is refused.
QString YeniSifreHatasi(const QString& yeni, const QString& tekrar);
// Stores the user's new password as its hash; false with the reason when
// it cannot.
bool YeniSifreKaydet(vn::db::Connection& c, int KullaniciID, const QString& yeni, QString* hata = nullptr);
