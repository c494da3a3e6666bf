#pragma once

// The category tree of the shared table Kategoriler (no table prefix: common
// to every company and period) as rules on a context: the path text of a
// category, the categories of a kind, and the SQL pieces the card lists of
// every subsystem put into their statements. The picker and editor window is
// TFrmKategoriSec (core/ui/FrmKategoriSec.h); its static services call these
// with the running program's session.
//
//   q.sql = KatTreeSQL(b.tur) + " Select " + KatLevelSQL("CariKart", b.tur, b.onEk) + "* From " + ...;
//   const vn::db::Query alt = KategoriAltKosulu(b, katID);   // " and KategoriID IN (:KatAlt1, ...) "
//
// Parent chains that run in a circle (AnaKatID) end the path text and the
// subtree walk instead of hanging them.

#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <QList>
#include <QPair>
#include <QString>

struct TBaglam;
namespace vn::db {
class Dataset;
}

// The category's path from the top, names joined by two blanks; empty when
// the category does not exist.
TDegerSonuc<QString> KategoriYolu(const TBaglam& b, int KatID);
// The categories of one kind, in KatID order, opened on the dataset.
vn::db::Query KategoriListeSQL(int iKatTurID);
TSonuc KategorileriAc(const TBaglam& b, vn::db::Dataset& AdoX, int iKatTurID);

// The select-list columns of a card query ("CariKart" or "StokKart"), each
// ending with a comma: TTKategoriTreeTXT (the path on SQL Server, the own name
// elsewhere) and, for accounts, TTKategoriAdiTXT. Empty for any other code.
QString KatLevelSQL(const QString& iTabloKodu, int tur, const QString& onEk);
// The tree prefix the SQL Server column needs; a blank elsewhere.
QString KatTreeSQL(int tur);

// " and KategoriID IN (:KatAlt1, ...) ": the category and every category
// below it, bound, for a card list's condition. Without the tree (a failed
// read) the category itself still filters.
TDegerSonuc<vn::db::Query> KategoriAltKosulu(const TBaglam& b, int KatID);

// The rules behind them, without a database.
// The ids of the subtree of KatID (KatID first) over (KatID, AnaKatID) rows.
QList<int> AltAgacIDleri(int KatID, const QList<QPair<int, int>>& katAnaKat);
vn::db::Query AltAgacKosulu(const QList<int>& ids);
