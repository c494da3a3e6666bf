#pragma once

// What a main account manages, as rules without a window: users with their
// passwords and rights, companies and their periods. The users window and
// the company windows read their fields, call these and show the result's
// message.
//
//   TKullaniciKaydi k{id, EdtKullaniciAdi->text(), EdtSifre->text(), yetkiler};
//   const TYonetimSonucu s = KullaniciKaydet(k, AktifKullaniciID());
//   if (!s.tamam() && !s.mesaj.isEmpty()) vn::ui::Dialogs::message(s.mesaj);
//
// Every rule first asks the database whether the acting user is a live main
// account (AnaHesap), so a locked window's handler called directly changes
// nothing. All work is on the main connection, values bound; what belongs
// together (a user and the user's rights, a company and its first period)
// is written in one transaction. A failed statement is shown by the error
// window and the result is Hata.
//
// Names: trimmed; two live users may not have names that differ only in
// case (Turkish rules: "İ"/"i", "I"/"ı"), as the login's comparison is
// blind to case on some engines. Passwords: Kullanici.Sifre holds the
// Argon2id hash (SifreHashle); an existing user keeps the stored password
// when none is typed.

#include <QList>
#include <QString>

struct TYonetimSonucu {
    enum Tur {
        Tamam,
        Reddedildi,  // bad input or not allowed: mesaj says why (empty: nothing to say)
        Hata,        // a statement failed (the error window has shown it)
    };
    Tur tur = Reddedildi;
    int id = 0;   // the user or company stored
    int id2 = 0;  // the new company's first period
    QString mesaj;
    bool tamam() const { return tur == Tamam; }
    // The windows' handling: shows mesaj of a result that is not Tamam (when
    // there is one); returns tamam().
    bool goster() const;
};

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

// The logged-in user (AktifOturum), 0 when none.
int AktifKullaniciID();
// True for a live main account.
bool AnaHesapMi(int KullaniciID);
// The name as two live users may not share it: trimmed, Turkish lower case.
QString KullaniciAdiAnahtari(const QString& ad);
// The live user other than haricID whose name is the same by that rule; 0
// when none, -1 when the users could not be read.
int AdiKullananKullanici(const QString& ad, int haricID);

// The lock message of the users window.
QString KullaniciKilitMesaji();
// The lock message of the company window.
QString SirketKilitMesaji();

// A name offered for a new user: length and duplicates.
TYonetimSonucu YeniKullaniciAdiDenetle(const QString& ad, int aktifID);
// Adds (KullaniciID 0) or changes a user with the rights given. The main
// account "admin" keeps its name.
TYonetimSonucu KullaniciKaydet(const TKullaniciKaydi& k, int aktifID);
// Stores the rights of a live user.
TYonetimSonucu YetkileriKaydet(int KullaniciID, const QList<TYetkiDegeri>& yetkiler, int aktifID);
// Marks a user deleted; a main account is refused. The rights rows stay.
TYonetimSonucu KullaniciSil(int KullaniciID, int aktifID);

// A new company with its first period (id, id2); the tables are the
// caller's (the schema build).
TYonetimSonucu SirketEkle(const QString& unvan, const QString& adres, const QString& donemKodu, int aktifID);
// The number of live companies (-1 on failure).
int CanliSirketSayisi();
// Marks a company deleted; refused while it is the only live one.
TYonetimSonucu SirketSil(int SirketID, int aktifID);
// The number of live periods of the period's company (-1 on failure).
int SirketinDonemSayisi(int DonemID);
// Marks a period deleted; nothing (Reddedildi, no message) while it is its
// company's only live period. Tamam only when a row changed.
TYonetimSonucu DonemSil(int DonemID, int aktifID);
// Renames a period; a name of fewer than 3 characters changes nothing
// (Reddedildi, no message).
TYonetimSonucu DonemAdiDegistir(int DonemID, const QString& DonemKodu, int aktifID);

// Statements in the program's dialect, named parameters.
namespace YonetimSQL {
QString KullaniciListesi();     // live users, without their password hashes
QString KullaniciBul();         // :KullaniciID (live)
QString KullaniciAdlari();      // live users' ids and names
QString KullaniciEkle();        // :KullaniciAdi, :Sifre
QString KullaniciAdiGuncelle(); // :KullaniciAdi, :KullaniciID
QString KullaniciGuncelle();    // :KullaniciAdi, :Sifre, :KullaniciID
QString KullaniciSil();         // :KullaniciID (live, not a main account)
QString SirketEkle();           // :SirketUnvan, :Adres
QString DonemEkle();            // :BagliSirketID, :DonemKodu
QString SirketSayisi();         // live companies
QString SirketSil();            // :SirketID
QString DonemSayisi();          // :DonemID: live periods of its company
QString DonemSil();             // :DonemID
QString DonemAdiGuncelle();     // :DonemKodu, :DonemID
}  // namespace YonetimSQL
