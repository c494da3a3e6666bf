#pragma once

// The event log of the active company and period (prefix + "userLog_sirket")
// as a rule: one event written on the context's connection, in the
// context's prefix at the time of the call. The log window's fnkLogKaydet
// (core/ui/FrmLogIslem.h) is the same with its error window.

#include "common/Sonuc.h"

#include <QString>

struct TBaglam;

// Length of the event text column: a longer text is cut, not refused.
inline constexpr int kLogAciklamaUzunluk = 225;

// The statement in the program's dialect for a table prefix:
// :userID, :tarihSaat, :olayKodu, :Aciklama, :TabloAdi, :TabloKayitID.
QString LogEkleSQL(const QString& onEk);

// The events, newest first.
QString LogListeSQL(const QString& onEk);

// The new row's id.
TDegerSonuc<int> LogKaydet(const TBaglam& b, int userID, const QString& OlayKodu, const QString& Aciklama,
                           const QString& TabloAdi, int TabloKayitID);
