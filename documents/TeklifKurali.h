#pragma once

// The rules of a quote that do not need its window. A quote is stored as an
// order (header 200, lines 201 by FaturaID); TeklifDurumu tells it apart: 1
// a quote, 2 a quote turned into an order, empty or 0 an order entered as
// such. Turning a quote into an order changes no row but these two columns
// and the approval date.

#include "common/Sonuc.h"
#include "documents/FaturaKurali.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QVariant>

struct TBaglam;

// The quote states.
inline constexpr int kTeklifAcik = 1;
inline constexpr int kTeklifSipariseAktarildi = 2;

// The approval date as the lines take it: the day alone, an empty one as
// the zero date 1899-12-30.
QDateTime TeklifOnayTarihi(const QVariant& deger);

// The statement that gives the live lines the header's quote state and
// approval date.
vn::db::Query TeklifSatirDurumSorgusu(const QString& onEk, int teklifID, int durum, const QVariant& onayTarihi);

// The order's write-back with the quote state and approval date into the
// lines, in one transaction (joining the caller's).
TSonuc TeklifGeriYaz(const TBaglam& b, const TFaturaGeriYazim& v, int durum, const QVariant& onayTarihi);

// "Siparişe Aktar" once the quote is saved: the header gets state 2 and the
// approval date bugun, and the write-back carries them into the lines, all
// in one transaction. On a failure nothing changes and the quote stays 1.
// Refused for a header that is not an open quote.
TSonuc TeklifSipariseAktar(const TBaglam& b, const TFaturaGeriYazim& v, const QDate& bugun);
