#pragma once

// "STOK HAREKET LİSTESİ" (stock/FrmStokHareketListesi.h) without its window:
// the list of every account's and card's stock rows of a period is the
// warehouse movement list over every warehouse (stock/DepoHareketKurali.h)
// with the current month; beside it the three maintenance actions on the
// rows the filter lists, each in one transaction, guarded by the right
// ScrYetkiStokHareket.

#include "common/Sonuc.h"
#include "stock/DepoHareketKurali.h"

#include <QDate>
#include <QString>

struct TBaglam;

// Every warehouse, production rows, the list form, the current month.
TDepoHareketTanimi StokHareketListesiTanimi();

// "Güncelle": the listed rows whose code or barcode differs from their
// card's take both from the card; then the listed rows with a card take the
// code of their account where it differs. The value: the rows rewritten.
TDegerSonuc<int> StokHareketKodlariniGuncelle(const TBaglam& b, const TDepoHareketFiltresi& f);
// "Açıklamaları Güncelle": the listed stock rows (kind 1) that are no
// transfer get the default text of their direction, quantity and unit,
// overwriting what was typed. The value: the rows rewritten.
TDegerSonuc<int> StokHareketAciklamalariniGuncelle(const TBaglam& b, const TDepoHareketFiltresi& f);
// "Depo Güncelle": every row without a warehouse, listed or not, of any kind
// or state, gets the given one. The value: the rows rewritten.
TDegerSonuc<int> StokHareketDepoGuncelle(const TBaglam& b, int depoID, const QString& depoAdi);
// The default text of a stock row: "ALIŞ- " / "SATIŞ- " + name + " " +
// quantity + "-" + unit.
QString StokHareketAciklamasi(int islemKodu, const QString& stokAdi, double miktar, const QString& birim);
