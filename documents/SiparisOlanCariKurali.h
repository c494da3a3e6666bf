#pragma once

// The accounts with open order or quote lines, without their window: the
// accounts statement (one row per account, with the accounts grid's own
// filter), the open lines of accounts and their display amounts. An open
// line is a live line (HareketTurKodu 201) not yet invoiced; an order line
// has TeklifDurumu other than 1 (or none), a quote line 1.

#include "core/FonkStok.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QList>

namespace vn::db {
class Dataset;
}

struct TSiparisOlanCariFiltresi {
    bool teklif = false;
    int IslemKodu = 0;          // RDIslemTuru
    bool TarihAralik = false;   // CBFaturaTarihAralik
    QDate Basla, Bitis;         // both days included
    // The accounts grid's filter (TGridYardimci::CxSorguSQLYap): a condition
    // on HSB_Unvan is applied to the name itself.
    vn::db::Query gridKosulu;
};

// "Select <name> as HSB_Unvan, CariID ... Group BY CariID".
vn::db::Query SiparisOlanCariSorgusu(const QString& onEk, const TSiparisOlanCariFiltresi& f);
// Every open line of the accounts (any direction and date), by stock name.
vn::db::Query SiparisOlanSatirSorgusu(const QString& onEk, bool teklif, const QList<int>& cariIDler);
// The cards of the accounts (the detailed print).
vn::db::Query SiparisOlanCariKartSorgusu(const QString& onEk, const QList<int>& cariIDler);

// The display amounts' arithmetic: stop at a zero price, no special taxes,
// no rounding.
TStokSatirSecenek SiparisOlanSatirSecenegi();
// The six display amounts of the dataset's current row (0 at a zero price).
void SiparisOlanSatirHesapla(vn::db::Dataset& satir);
