#pragma once

// The salary rules of the staff windows: the pay period of a member, the
// date of a month's accrual, what is still to accrue in a month, the bulk
// accrual row, and the posting rules of the salary entry windows.
//
//   const QDate son = PersMaasGunuSON(bugun, iseBaslama, maasGunu);
//   EdtAciklama->setText(PersMaasDonemAciklamasi(bugun, iseBaslama, maasGunu));
//   const TDegerSonuc<int> r = PersMaasTahakkukEkle(AktifBaglam(), CariID, tutar, prsMaas, PersTahakkukTarihi(ay));

#include "accounts/PersKartArama.h"
#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QString>

namespace vn::db {
class Dataset;
}
struct TBaglam;

inline const QString kPersTahakkukTutarMesaji = QStringLiteral("Maaş tutarı 0 (Sıfır) veya yanlış");
inline const QString kPersTahakkukTamamMesaji = QStringLiteral("Personelin bu ayki maaşı tahakkuk ettirilmiş durumda.");
inline const QString kPersDonemYokMetni = QStringLiteral("Açıklama yazın..");

// The pay day of a month: day maasGunu of the month of ay (its year
// included), the month's last day when it has fewer days.
QDate PersMaasGunu(const QDate& ay, int maasGunu);
// The end of the current pay period: the first pay day on or after the hire
// date, or, when today is later, the first pay day on or after today. Null
// without a hire date or a pay day of 1..31.
QDate PersMaasGunuSON(const QDate& bugun, const QDate& iseBaslama, int maasGunu);
// The start: the pay day a month before the end, not before the hire date.
QDate PersMaasGunuILK(const QDate& bugun, const QDate& iseBaslama, int maasGunu);
// "<start> ile <end> Dönemleri arası maaş tahakkuku", or "Açıklama yazın.."
// when the period cannot be formed.
QString PersMaasDonemAciklamasi(const QDate& bugun, const QDate& iseBaslama, int maasGunu);

// The date of an accrual for month ay (1..12): today's day in that month
// (its last day when shorter), in the year PersAyAraligi gives.
QDate PersTahakkukTarihi(int ay, const QDate& bugun = QDate::currentDate());
// The description of a month's accrual: "MART ayı Maaş Tahakkuku".
QString PersTahakkukAciklamasi(int ay);

// Salary less what was accrued in the month, to the cent; never below 0.
double PersKalanTahakkuk(double maas, double tahakkukEdilen);

// The live accruals (IslemKodu 1) of a member dated in the month: the
// statement for the member's id as SQL text (a column or a bound name), the
// month's ends bound (":TahakkukAyBasi", ":TahakkukAySonu"), and its value.
vn::db::Query PersAyTahakkukSQL(const QString& cariID, const TAyAraligi& ay, int tur, const QString& onEk);
TDegerSonuc<double> PersAyTahakkukToplami(const TBaglam& b, int CariID, const TAyAraligi& ay);
// The card of the accrual dialog with what the month has accrued
// (TTBorcTahakkukTutar), by ":CariID".
vn::db::Query PersTahakkukKartSQL(int CariID, const TAyAraligi& ay, int tur, const QString& onEk);

// Adds one accrual row of the bulk run for the member, dated tarih: the new
// row's id. Refused (kPersTahakkukTutarMesaji) when the amount or the card's
// salary is 0 or less, or with the amount guard's message for an amount
// that is none (core/TutarKurali.h); a failed statement comes back.
TDegerSonuc<int> PersMaasTahakkukEkle(const TBaglam& b, int CariID, double tutar, double prsMaas, const QDate& tarih);

// The salary entry windows' kinds and payment ways.
QString PersIslemTuru(int IslemKodu);    // 0 "MAAŞ ÖDEME", 1 "MAAŞ / PRİM (A)"
QString PersOdemeSekli(int OdemeKodu);   // 0 "AÇIK HESAP", 1 "KASA - PEŞİN", 2 "BANKA"
// The check of "KAYDET": the refusal message, or empty. Last the amount:
// the guard of core/TutarKurali.h, no negative (the kind gives the direction).
QString PersMaasKayitKontrol(vn::db::Dataset& ds);
// The posting rules of a salary entry row: kind and way captions, the amount
// in Borc (payment) or Alacak (accrual), no cash date on open account, an
// empty EvrakNo numbered from the context's "CariHareketEvrakNo". The
// cash/bank row is set by the window.
void PersMaasKayitKurali(const TBaglam& b, vn::db::Dataset& ds);
// The salary entry windows' movement row: its fields (alanListesi) and the
// member's name (HSB_Unvan), by ":CariHareketID".
vn::db::Query PersMaasHareketSQL(int CariHareketID, const QString& alanListesi, const QString& onEk);
