#pragma once

// The login as rules without a window: the main account guarantee, the
// companies and periods offered, who may log in to which company and period,
// the user's row and a new password. Each takes the context (connection,
// kind) and returns its result; the login window reads its fields, calls them
// and shows the result (SonucGoster).
//
//   const TBaglam b = AktifBaglam();
//   TGirisIstegi g{EdtKullanici->text(), EdtSifre->text(), sirketID, donemID, donemSirketID};
//   const TGirisSonucu s = GirisDenetle(b, g);
//   if (s.HataliGiris) ...            // the caller reports "Hatalı kullanıcı girişi!"
//   else if (!SonucGoster(s)) ...     // refused: the window stays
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
// Failed logins are counted per name typed (trimmed, Turkish lower case) in
// GirisDenemesi; after 5 in a row every further attempt must wait (5 s,
// doubled with each failure, at most 5 minutes) from the last failure: it is
// refused with BeklemeSaniye and a message saying how long, whatever the
// password, without checking it. A right password resets the count.
//
// A user who is no main account may be limited to one company (the right
// ScrSirketID, read from UserYetki on the context's connection): another
// company chosen is refused and that company offered instead.

#include "common/Sonuc.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

struct TBaglam;
namespace vn::db {
class Dataset;
}

struct TGirisIstegi {
    QString KullaniciAdi;
    QString Sifre;
    int SirketID = 0;       // the company chosen, 0 none
    int DonemID = 0;        // the period chosen, 0 none
    int DonemSirketID = 0;  // the company that period belongs to
};

// Success: log in as KullaniciID. A failure is either a wrong name or
// password (HataliGiris, nothing to show: the window closes and the caller
// reports it) or a refusal with the message the window shows while it stays
// open (a known user who may not log in so, a failed statement).
struct [[nodiscard]] TGirisSonucu : TSonuc {
    bool HataliGiris = false;
    int KullaniciID = 0;
    bool AnaHesap = false;
    // Refused for a company limit: offer the user's own company instead
    // (YetkiliSirketID, 0 when that company is no longer in use).
    bool SirketSinirli = false;
    int YetkiliSirketID = 0;
    // "admin" typed the installation's initial password: the login counts
    // only once a new one is stored.
    bool SifreDegismeli = false;
    // Refused for too many failed logins of the name: the seconds left.
    int BeklemeSaniye = 0;
};

// Failed logins of a name that are let through without a wait.
inline constexpr int kSerbestHataliGiris = 5;
// The wait after hataSayisi failed logins in a row, in seconds: 0 up to
// kSerbestHataliGiris, then 5, 10, 20, ... at most 300.
int GirisBeklemesi(int hataSayisi);

// simdi: the attempt's time (invalid: the clock's).
TGirisSonucu GirisDenetle(const TBaglam& b, const TGirisIstegi& g, const QDateTime& simdi = {});

// Makes sure a live main account exists (each showing of the login window):
// when there is none at all, the main account "admin" is added with the
// installation's initial administrator password, hashed. On SQL Server the
// empty flags of the shared tables are set first (AnaHesapSQLServerSQL);
// those statements all run, the first failure is returned.
TSonuc AnaHesapGuvence(const TBaglam& b);
// Statements of the guarantee on SQL Server, in order, in the program's
// dialect; the last one takes :Sifre (the hash).
QStringList AnaHesapSQLServerSQL();

// The companies not deleted (by SirketID) into ado, on the default one
// (VarSayilan), else on the first.
TSonuc SirketleriAc(const TBaglam& b, vn::db::Dataset& ado);
// Only the company SirketID (the company a limited user may enter).
TSonuc SirketiAc(const TBaglam& b, vn::db::Dataset& ado, int SirketID);
// The periods not deleted of a company (by DonemID), on the default one
// (Varsayilan), else on the last (the newest).
TSonuc DonemleriAc(const TBaglam& b, vn::db::Dataset& ado, int SirketID);
// The live user's row after a login; a failure says the engine's message
// with " Hata3215".
TSonuc KullaniciAc(const TBaglam& b, vn::db::Dataset& ado, int KullaniciID);

// Shortest new password.
inline constexpr int kEnKisaSifreUzunlugu = 8;
// Why a new password typed twice cannot be stored; empty when it can. Blanks
// at its ends do not count towards the length; the initial administrator
// password is refused.
QString YeniSifreHatasi(const QString& yeni, const QString& tekrar);
// Stores the user's new password as its hash; a failure says
// "Yeni şifre kaydedilemedi: " and why.
TSonuc YeniSifreKaydet(const TBaglam& b, int KullaniciID, const QString& yeni);
