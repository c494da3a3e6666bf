#pragma once

// The cashier's login at the till: the live cashier cards (ChKart,
// PerakendeCari) of the typed login name, the first whose stored hash the
// typed password passes. The hash is read by the login query only and is
// not kept: the session's dataset reads the card again without it.
//
//   const TDegerSonuc<int> s = KasiyerGiris(AktifBaglam(), EdtKullanici->text(), EdtSifre->text());
//   if (!SonucGoster(s)) return;       // a query that failed
//   Oturum().AktifKasiyerID = s.deger; // 0: no card matched

#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <QString>

struct TBaglam;

inline const QString kKasiyerBulunamadi = QStringLiteral(
    "Üzgünüz. Kasiyer Bulunamadı! \rLütfen Yönetici hesabından girerek Kasiyer kullanıcı adı ve şifrenizin "
    "doğrulğunu kontrol edin.");
// The receipt list's delete says it with the other spelling.
inline const QString kKasiyerBulunamadiSil = QStringLiteral(
    "Üzgünüz. Kasiyer Bulunamadı! \rLütfen Yönetici hesabından girerek Kasiyer kullanıcı adı ve şifrenizin "
    "doğruluğunu kontrol edin.");
inline const QString kKasiyerOturumuKapatildi = QStringLiteral("Kasiyer Oturumu kapatıldı.");

// The cards a login name may log in as, with their hashes (":KullaniciAdi").
vn::db::Query KasiyerGirisSQL(const QString& KullaniciAdi, const QString& onEk);
// The session's row of the card (":CariID"): no password column.
vn::db::Query KasiyerOturumSQL(int CariID, const QString& onEk);

// The CariID of the card the name and password log in as, 0 for none; a
// failed query comes with its message. An unknown name costs the time of
// a password check, as a wrong password does.
TDegerSonuc<int> KasiyerGiris(const TBaglam& b, const QString& KullaniciAdi, const QString& Sifre);
