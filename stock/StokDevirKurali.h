#pragma once

// Rules of the opening-stock entry (stock/FrmStokDevirAlis.h): the opening
// account (DevirCariHesabi) and the save of the opening row, on a context.
//
//   const TSonuc s = DevirSatiriKaydet(AktifBaglam(), *AdoHareket);
//   SonucGoster(s);   // "Devir hareketi kaydedildi." or why not

#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <QString>

struct TBaglam;
namespace vn::db {
class Dataset;
}

inline const QString kDevirCariUnvan = QStringLiteral("DEVİR CARİ HESAP");

struct TStokDevirSQL {
    // The live opening accounts, the first first; locking on SQL Server.
    static vn::db::Query DevirCariSQL(int tur, const QString& onEk);
    // A new opening account.
    static vn::db::Query DevirCariEkleSQL(const QString& onEk);
    // No row of CariHareket: the dataset a new opening row is added to.
    static vn::db::Query BosHareketSQL(const QString& onEk);
};

// The live opening account; with olustur, created when there is none (under
// a lock, in a transaction of its own). The value is 0 when there is none or
// on a failure.
TDegerSonuc<int> DevirCariHesabi(const TBaglam& b, bool olustur);

// Saves the opening row: the posting rule, then in one transaction the
// opening account (found or created) put on the row and the row stored.
// Told "Devir hareketi kaydedildi." on success; a failure of the account or
// the row is an error titled "Devir Stok Girişi".
TSonuc DevirSatiriKaydet(const TBaglam& b, vn::db::Dataset& satir);
