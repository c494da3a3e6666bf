#pragma once

// The category columns of card queries, per database kind and prefix,
// without a window: rules that list cards build their select list with them.
//
//   sql = TKategoriSQL::KatTreeSQL(tur) + " Select " + TKategoriSQL::KatLevelSQL("StokKart", tur, onEk)
//         + "* From " + onEk + "StokKart ...";
//
// The category picker (core/ui/FrmKategoriSec.h) gives the same texts.

#include <QString>

class TKategoriSQL {
public:
    // The select-list columns of a card query ("CariKart" or "StokKart"),
    // each ending with a comma: TTKategoriTreeTXT (the path on SQL Server,
    // the own name elsewhere) and, for accounts, TTKategoriAdiTXT. Empty for
    // any other code.
    static QString KatLevelSQL(const QString& iTabloKodu, int tur, const QString& onEk);
    // The tree prefix the SQL Server column needs; a blank elsewhere.
    static QString KatTreeSQL(int tur);
};
