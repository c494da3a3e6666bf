#pragma once

// "DEPO ENVANTERİ" (stock/FrmDepoStokMiktar.h) without its window: what went
// into a warehouse, went out of it and remains, per stock card, summed from
// the live ledger rows of kinds below 100 that carry a card. Nothing is
// stored. One row per (DepoID, StokID): a card whose rows balance to zero
// keeps its row; a card without rows in the warehouse has none.

#include "platform/db/Query.h"

#include <QString>
#include <QStringList>

// DepoID, StokID, HSBStokAdi, HSBStokBirim, HSBBarkod, HSBStokKoduTXT,
// TopGiren, TopCikan, TopKalan, TopGirenTutar, TopCikanTutar,
// TopKalanStokTutar. No order: the grid sorts. The card's columns are
// sub-selects by the grouped StokID on the local engine, a join of the
// grouped rows on the servers.
vn::db::Query DepoStokMiktarSQL(int tur, const QString& onEk, int depoID);
QStringList DepoStokMiktarKolonlari();
