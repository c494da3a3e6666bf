#pragma once

// TfonkCari: finds an account card (ChKart of the active company) by one
// column, for the entry windows where the user types an account's title
// instead of picking it.
//
//   fonkCari->fnkCariBulADO(AdoCariBul, QStringLiteral("Unvan"), vn::db::DataType::String, text);
//   const TDegerSonuc<int> id = fonkCari->fnkCariBulHrk(QStringLiteral("Unvan"), text, AdoHareket);
//
// Both find live cards only (Silindi not true): a deleted card would tie new
// rows to an account no list shows. When the value repeats, the card with
// the lowest CariID wins, on every database kind. The typed value is always
// a bound parameter; the column name comes from the program and must be a
// plain identifier, or nothing is searched.

#include "common/Sonuc.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"

#include <QString>
#include <QVariantMap>

class TfonkCari {
public:
    TfonkCari() = default;
    TfonkCari(const TfonkCari&) = delete;
    TfonkCari& operator=(const TfonkCari&) = delete;

    // Opens the caller's query on the card whose column equals the value
    // (String: as text; Integer: as a whole number). deger: it found one.
    TDegerSonuc<bool> fnkCariBulADO(vn::db::Dataset& AdoCariBul, const QString& iFieldName,
                                    vn::db::DataType iFieldType, const QString& ArananKelime);
    // Writes the found card's CariID and Unvan into the movement row's
    // CariID and ChUnvan (0 and an empty text when none matches) and returns
    // the row's CariID. The row is put in edit unless it is being edited. A
    // lookup that cannot run (query error, bad column) changes nothing and
    // gives 0 (with the failure, for a query error).
    TDegerSonuc<int> fnkCariBulHrk(const QString& iFieldName, const QString& ArananKelime,
                                   vn::db::Dataset& iAdoHareket,
                                   vn::db::DataType iFieldType = vn::db::DataType::String);

    // The statement in the program's base dialect, for a kind and prefix;
    // the value is the parameter :Aranan. Empty sql for a column name that is
    // no plain identifier, or an integer search whose text is no integer.
    using Sorgu = vn::db::Query;
    static Sorgu CariBulSorgusu(int tur, const QString& onEk, const QString& alan, vn::db::DataType alanTuru,
                                const QString& aranan);

private:
    static TSonuc ac(vn::db::Dataset& ado, const Sorgu& s);
};

extern TfonkCari* fonkCari;
