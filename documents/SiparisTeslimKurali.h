#pragma once

// The order delivery sheet without a window: the quantities of the chosen
// invoices' item lines by account and item, read as one grouped statement on
// every kind and turned in code into one row per account (CariID, Unvan,
// Yetkili) and one column per item name (S1…Sn, the name as caption, in
// Turkish alphabetical order). Its print: SiparisTeslimYazdir.h.

#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

struct TBaglam;

struct TSiparisTeslimTablosu {
    QStringList alanlar;          // "CariID", "Unvan", "Yetkili", then "S1"…"Sn"
    QStringList stokAdlari;       // the names of S1…Sn, as the lines carry them
    QList<QVariantList> satirlar; // per account; NULL where it got none of an item
};

// The grouped statement: account, name, contact, item name, Σ Miktar of the
// live item lines (code 3) of the invoices, the ids bound.
vn::db::Query SiparisTeslimSorgusu(const QString& onEk, const QList<int>& faturaIDler);

// The sheet of the chosen invoices (an invoice chosen twice counts once).
// Without an invoice: "Listelenecek fatura seçilmedi.", and nothing is read.
TDegerSonuc<TSiparisTeslimTablosu> SiparisTeslimTablosu(const TBaglam& b, const QList<int>& faturaIDler);
