#pragma once

// The rules of the cashier cards window and the cashier list: cashiers are
// staff cards (ChKart, CariHesapTurID 1) flagged PerakendeCari. Their save is
// the staff card's (accounts/PersKartKurali.h: the login name, the
// generated password shown once, the hash only); here are the search, a new
// card's values and the retail panel's first cashier.
//
//   ADOCariSec->setQuery(TCariKartArama::AramaSQL(KasiyerAramaSecenekleri(EdtAraBul->text(), {}, " Unvan"),
//                                                 AdoAlanListesi(*ADOCariSec), b.tur, b.onEk, {}));
//   const TIlkKasiyerSonucu s = IlkKasiyerOlustur(AktifBaglam(), KurulumAyar::ortak().ilkKasiyerSifresi());

#include "common/Sonuc.h"
#include "core/CariKartArama.h"

#include <QDate>
#include <QString>

namespace vn::db {
class Dataset;
}
struct TBaglam;

inline const QString kKasiyerYetkisizMesaji = QStringLiteral(
    "Kullanıcı girişiniz bu bölümü kullanmaya yetkili değil\rLütfen Yönetici Düzeyinde Oturum Açın ");
inline const QString kIlkKasiyerMesaji = QStringLiteral(
    "Hiçbir Kasiyer Bulunamadı.\rOtomatik olarak bir kasiyer oluşturduk.\rAyarlar bölümünden kasiyerle ilgili giriş "
    "bilgilerine ulaşabilirsiniz.\r");

// The live cashier cards not marked old whose name contains the text
// (bound), with the list's own filter (ekKosul), frequently used first and
// then by siralama (empty: nothing more).
TCariAramaSecenekleri KasiyerAramaSecenekleri(const QString& AraBul, const vn::db::Query& ekKosul,
                                              const QString& siralama);

// Declares the fields of a cashier card dataset: the card columns (no
// password), the balance columns and what the staff card's save writes.
void KasiyerKartAlanlari(vn::db::Dataset& ds);

// The values of a new cashier card: staff, a cashier with both rights 2,
// paid "KASA - PEŞİN", started today.
void KasiyerYeniKartDegerleri(vn::db::Dataset& kart, const QDate& bugun = QDate::currentDate());

// The retail panel's first cashier: when the company has no live cashier
// card, a main account gets one ("PERAKENDE KASİYER ADİ", login "demo", the
// hash of sifre; no sifre: a generated one, to be shown once) in one locked
// step, so two workstations make one.
struct [[nodiscard]] TIlkKasiyerSonucu : TSonuc {
    enum TDurum { Var, Olusturuldu, Yetkisiz };
    TDurum Durum = Var;
    int CariID = 0;
    QString UretilenSifre;
};
TIlkKasiyerSonucu IlkKasiyerOlustur(const TBaglam& b, const QString& sifre, const QDate& bugun = QDate::currentDate());

// The live cashier cards of the context.
TDegerSonuc<int> KasiyerSayisi(const TBaglam& b);
