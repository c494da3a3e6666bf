#pragma once

// The pieces of the category tree (the shared table Kategoriler, no table
// prefix) that the card lists of every subsystem put into their statements,
// and the subtree condition read on a context. The category picker
// (core/ui/FrmKategoriSec.h) forwards its statics here.
//
//   sql = KategoriAgaciSQL(b.tur) + " Select " + KategoriSeviyeSQL("CariKart", b.tur, b.onEk) + ...;
//   const TDegerSonuc<QString> k = KategoriAltAgacKosulu(b, KatID);   // " and KategoriID IN (...) "

#include "common/Sonuc.h"

#include <QList>
#include <QPair>
#include <QString>

struct TBaglam;

// The select-list columns of a card query ("CariKart" or "StokKart"), each
// ending with a comma: TTKategoriTreeTXT (the path on SQL Server, the own
// name elsewhere) and, for accounts, TTKategoriAdiTXT. Empty for any other code.
QString KategoriSeviyeSQL(const QString& iTabloKodu, int tur, const QString& onEk);
// The tree prefix the SQL Server column needs; a blank elsewhere.
QString KategoriAgaciSQL(int tur);

// The ids of the subtree of KatID (KatID first) over (KatID, AnaKatID) rows.
QList<int> KategoriAltAgacIDleri(int KatID, const QList<QPair<int, int>>& katAnaKat);
QString KategoriAltAgacKosulu(const QList<int>& ids);
// " and KategoriID IN (...) ": the category and every category below it,
// read on the context's connection. When the tree cannot be read the
// category itself still filters: the condition comes with the failure.
TDegerSonuc<QString> KategoriAltAgacKosulu(const TBaglam& b, int KatID);
