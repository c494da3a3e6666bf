#pragma once

// The statements and texts of the main window's bottom tabs, without the
// window (shell/AltTablar.h): the cash boxes' balances, today's cash
// flow and the news page's address. The movements falling due come from
// accounts/VadeliHareketler.h.

#include "platform/db/Query.h"

#include <QDate>
#include <QString>
#include <QUrl>

#include <optional>

// The live cash boxes (KasaBankaTuru 1; no banks) with the sums of their
// live movements of the box's own payment way (OdemeKodu 1): TT_BorcCikan
// (out), TT_AlacakGiren (in), TT_KalanTutar (in - out).
vn::db::Query KasaDurumuSorgusu(const QString& onEk);
// "BOŞ" for a balance of 0 (to the kuruş), "NORMAL" above, "EKSİK" below.
QString KasaDurumTXT(double kalan);

// The live movements of a payment way (1 cash) with the account and box
// names; with a range, those paid from the first day's start to the end
// of the last day (23:59:59).
QString KasaGunlukAlanlari();
vn::db::Query KasaGunlukSorgusu(const QString& onEk, int odemeKodu, const std::optional<QPair<QDate, QDate>>& aralik);
// "TAHSİLAT (GİRİŞ)" for IslemKodu other than 0, "ÖDEME (ÇIKIŞ)" for 0.
QString KasaIslemTuruTXT(int IslemKodu);

// The news page: the host setting (scheme and host) + "/online/nuvesta/nuvesta-html.php"
// with padi, DbType ("Access", "MSSql", "mySQL") and surum; empty without a host.
QUrl HaberAdresi(const QString& sunucu, int veriTabaniTuru, const QString& surum);
