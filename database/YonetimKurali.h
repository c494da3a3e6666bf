#pragma once

// What a main account manages, as rules without a window: users with their
// passwords and rights, companies and their periods. Each takes the context
// (connection, kind, the acting user) and returns its result; the users
// window and the company windows read their fields, call these and show the
// result (SonucGoster):
//
//   TKullaniciKaydi k{id, EdtKullaniciAdi->text(), EdtSifre->text(), yetkiler};
//   const TDegerSonuc<int> s = KullaniciKaydet(AktifBaglam(), k);
//   if (!SonucGoster(s)) return;
//
// Every rule first asks the database whether the context's user is a live
// main account (AnaHesap), so a locked window's handler called directly
// changes nothing. All work is on the context's connection, values bound;
// what belongs together (a user and the user's rights, a company and its
// first period) is written in one transaction. A failed statement comes back
// with the engine's message and the statement; a refusal with the message the
// window shows (none: nothing to tell).
//
// Names: trimmed; two live users may not have names that differ only in
// case (Turkish rules: "İ"/"i", "I"/"ı"), as the login's comparison is
// blind to case on some engines. Passwords: Kullanici.Sifre holds the
// Argon2id hash (SifreHashle); an existing user keeps the stored password
// when none is typed.

#include "common/Sonuc.h"

#include <QList>
#include <QString>

struct TBaglam;

struct TYetkiDegeri {
    QString AyarKodu;
    QString DegerTXT;
};

struct TKullaniciKaydi {
    int KullaniciID = 0;  // 0: a new user
    QString KullaniciAdi;
    QString Sifre;                 // as typed; empty keeps an existing user's password
    QList<TYetkiDegeri> yetkiler;  // stored for the user with the row
};

// Limits of the columns and of the windows' rules.
inline constexpr int kKullaniciAdiEnAz = 3;
inline constexpr int kKullaniciAdiEnCok = 25;
inline constexpr int kSifreEnAz = 3;
inline constexpr int kSirketAdiEnAz = 5;
inline constexpr int kSirketAdiEnCok = 225;
inline constexpr int kDonemKoduEnAz = 3;
inline constexpr int kDonemKoduEnCok = 20;

// For windows only: the logged-in user of the running program
// (AktifBaglam().kullaniciID), 0 when none; defined beside the users window.
// Rules take the user from their context.
int AktifKullaniciID();
// True for a live main account (false, with the failure, when the user
// could not be read).
TDegerSonuc<bool> AnaHesapMi(const TBaglam& b, int KullaniciID);
// The name as two live users may not share it: trimmed, Turkish lower case.
QString KullaniciAdiAnahtari(const QString& ad);
// The live user other than haricID whose name is the same by that rule; 0
// when none.
TDegerSonuc<int> AdiKullananKullanici(const TBaglam& b, const QString& ad, int haricID);

// The lock message of the users window.
QString KullaniciKilitMesaji();
// The lock message of the company window.
QString SirketKilitMesaji();

// A name offered for a new user: length and duplicates.
TSonuc YeniKullaniciAdiDenetle(const TBaglam& b, const QString& ad);
// Adds (KullaniciID 0) or changes a user with the rights given; the user's
// id. The main account "admin" keeps its name.
TDegerSonuc<int> KullaniciKaydet(const TBaglam& b, const TKullaniciKaydi& k);
// Stores the rights of a live user.
TSonuc YetkileriKaydet(const TBaglam& b, int KullaniciID, const QList<TYetkiDegeri>& yetkiler);
// Marks a user deleted; a main account is refused. The rights rows stay.
TSonuc KullaniciSil(const TBaglam& b, int KullaniciID);

// A new company with its first period; the tables are the caller's (the
// schema build). isaretli: both rows are written marked deleted, for an
// import that fills the company and then makes it live
// (SirketDonemCanlandir) in the transaction of its rows.
struct [[nodiscard]] TSirketEkleSonucu : TSonuc {
    int SirketID = 0;
    int DonemID = 0;
};
TSirketEkleSonucu SirketEkle(const TBaglam& b, const QString& unvan, const QString& adres, const QString& donemKodu,
                             bool isaretli = false);
// Makes a company and its period written marked deleted live, on the
// context's connection (inside the caller's transaction); refused (without
// a message) when either was not marked.
TSonuc SirketDonemCanlandir(const TBaglam& b, int SirketID, int DonemID);
// The number of live companies (-1 with the failure).
TDegerSonuc<int> CanliSirketSayisi(const TBaglam& b);
// Marks a company deleted; refused while it is the only live one.
TSonuc SirketSil(const TBaglam& b, int SirketID);
// The number of live periods of the period's company (-1 with the failure).
TDegerSonuc<int> SirketinDonemSayisi(const TBaglam& b, int DonemID);
// Marks a period deleted; refused without a message while it is its
// company's only live period or when no row changed.
TSonuc DonemSil(const TBaglam& b, int DonemID);
// Renames a period; a name of fewer than 3 characters changes nothing
// (refused without a message).
TSonuc DonemAdiDegistir(const TBaglam& b, int DonemID, const QString& DonemKodu);

// Statements in the program's dialect, named parameters.
namespace YonetimSQL {
QString KullaniciListesi();     // live users, without their password hashes
QString KullaniciBul();         // :KullaniciID (live)
QString KullaniciAdlari();      // live users' ids and names
QString KullaniciEkle();        // :KullaniciAdi, :Sifre
QString KullaniciAdiGuncelle(); // :KullaniciAdi, :KullaniciID
QString KullaniciGuncelle();    // :KullaniciAdi, :Sifre, :KullaniciID
QString KullaniciSil();         // :KullaniciID (live, not a main account)
// isaretli: the row is written marked deleted.
QString SirketEkle(bool isaretli = false);  // :SirketUnvan, :Adres
QString DonemEkle(bool isaretli = false);   // :BagliSirketID, :DonemKodu
// A row written marked deleted made live.
QString SirketCanlandir();      // :SirketID
QString DonemCanlandir();       // :DonemID
QString SirketSayisi();         // live companies
QString SirketSil();            // :SirketID
QString DonemSayisi();          // :DonemID: live periods of its company
QString DonemSil();             // :DonemID
QString DonemAdiGuncelle();     // :DonemKodu, :DonemID
// The users window: the list with one user only (a new one, until the
// window is shown again), and the row of a name offered for a new user.
QString KullaniciListesiBir();  // :KullaniciID
QString KullaniciListesiAd();   // :KullaniciAdi
// The company windows: the live companies, a company's live periods, and
// the first company and its first period (the names a new company starts from).
QString Sirketler();            // by SirketID
QString SirketDonemleri();      // :SirketID, by DonemID
QString IlkSirket();
QString IlkDonem();             // :SirketID
// The company picker: live companies, with a name like :Ara when aramali.
QString SirketListesi(bool aramali);
}  // namespace YonetimSQL
