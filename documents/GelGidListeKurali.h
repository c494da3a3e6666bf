#pragma once

// The income and expense documents' list and book without a window.
//
// The list reads the headers (HareketTurKodu 2, FaturaTurID 1) of
// non-retail accounts over the document list statement; its delete flags
// the lines and the header in one transaction and leaves the payments.
//
// The book reads the lines (HareketTurKodu 3) whose header is an income or
// expense header, one direction a grid (IslemKodu 0 income, 1 expense), and
// the totals over every date:
//
//   ds.setQuery(GelGidDefterSorgusu(b.onEk, 0, {true, ilk, son}));
//   ds.setQuery(GelGidDefterToplamSorgusu(b.onEk));
//
// Dates are bound values; an end day counts to its last second.

#include "common/Sonuc.h"
#include "documents/BelgeListeKurali.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <utility>

struct TBaglam;

TBelgeListeTanimi GelGidListeTanimi();

// The lines' flags, then the header's; nothing for an id of 0.
QList<vn::db::Query> GelGidFaturaSilSorgulari(const QString& onEk, int faturaID, const QDateTime& simdi);
// Runs them in one transaction: a failure rolls both back and is returned.
// Payment rows, serial rows and dispatch notes are not touched.
TSonuc GelGidFaturaSil(const TBaglam& b, int faturaID, const QDateTime& simdi);

// The book's range: without TarihAralik every date.
struct TGelGidDefterAraligi {
    bool TarihAralik = true;
    QDate Basla, Bitis;
};
// The first and the last day of the month of bugun.
std::pair<QDate, QDate> GelGidDefterAyi(const QDate& bugun);

// The live lines of one direction with HSB_Unvan, HSB_DepoAdi and
// HSB_StokAdi; no order.
vn::db::Query GelGidDefterSorgusu(const QString& onEk, int islemKodu, const TGelGidDefterAraligi& a);
// One row: GelirTutar, GiderTutar and KalanTutar of every date.
vn::db::Query GelGidDefterToplamSorgusu(const QString& onEk);
