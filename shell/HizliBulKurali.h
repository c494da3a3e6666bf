#pragma once

// The home quick panels' searches and what they show: the account found by
// name or code with its balance columns, the stock card found by barcode,
// name or code with its two price columns and its stock on hand, the
// status text and the sale amount of a typed quantity.
//
//   ADOCariKart->setQuery(HizliCariBulSQL(EdtCariBul->text(), tur, AdoAlanListesi(*ADOCariKart), b));
//   AdoStokBul->setQuery(HizliStokBulSQL(EdtStokAraBulTXT->text(), tur, b.tur, b.onEk));
//
// The typed text is a bound value (":AraBul"); an empty text lists every card.

#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <QString>

#include <optional>

struct TBaglam;

// Search kinds: the account panel 0 "Adı / Ünvan Ara", 1 "Cari Kodu Ara",
// 2 "Stok Kodu Ara" (no condition); the stock panel 0 "Barkod Ara", 1 "Stok
// Adı Ara", 2 "Stok Kodu Ara".
// Ordinary accounts (not deleted, not retail, account kind 0), by name.
TDegerSonuc<vn::db::Query> HizliCariBulSQL(const QString& metin, int aramaTuru, const QString& alanListesi,
                                           const TBaglam& b);
// Live stock cards (no service cards): HSB_SatisFiyatBul and
// HSB_SatisFiyatBulPerk (the price with VAT added unless it includes it,
// on every kind), HSB_KalanMiktar (the stock on hand), then every column.
vn::db::Query HizliStokBulSQL(const QString& metin, int aramaTuru, int tur, const QString& onEk);

// "<unit> stoklarda mevcut" while some is on hand, else "Stokta yok".
QString StokDurumuMetni(const QString& birim, double kalan);

// The amount of a quantity at the price of the choice (0 sale, 1 retail
// sale, 2 purchase); none for choice 3 "Gösterme" or a value that is not a
// finite number.
std::optional<double> HizliSatisTutari(double miktar, int fiyatSecimi, double satis, double perakende, double alis);
