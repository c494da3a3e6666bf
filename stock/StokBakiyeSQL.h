#pragma once

// The balance columns every stock list, picker and dialog reads with its
// cards. Stock on hand is never stored: each column is a correlated
// sub-select over the card's rows of CariHareket, so the statement reads the
// prefixed StokKart table without an alias:
//
//   sql = " Select  Top 50 " + KatLevelSQL("StokKart", tur, onEk)
//         + TStokBakiyeSQL::StokBakiyeSQL(tur, onEk) + ",* From " + onEk + "StokKart where ...";
//   sql += " and " + TStokBakiyeSQL::StokKalanSQL(tur, onEk) + ">5";      // the quantity filter
//
// Each takes a kind (VT_ACCESS, VT_MSSQL, VT_MYSQL) and a prefix and gives
// the program's base dialect (the opening rewrites it). Texts per kind: one
// CASE text for SQL Server and MySQL, the IIF text for the local engine. A
// sum over no rows reads 0 in every column; the limit status of a card
// without rows is "NORMAL"; an upper limit of 0 is no upper limit. The
// remaining-quantity filter counts a card without rows as 0 left.

#include "platform/db/Query.h"

#include <QString>
#include <QStringList>

// The balance columns of a list from one grouped pass over the ledger rows
// of the listed cards, for long lists (a correlated sub-select per column
// and card costs a pass per column):
//   const TStokBakiyeToplu b = TStokBakiyeSQL::StokBakiyeTopluSQL(tur, onEk, " and StokID IN (...)");
//   sql = " Select " + b.kolonlar + ",* From " + onEk + "StokKart" + b.birlesim + kosul;
struct TStokBakiyeToplu {
    QString kolonlar;  // the 20 columns of StokBakiyeSQL, same names and values
    QString birlesim;  // the join of the grouped sums, alias BKY
};

class TStokBakiyeSQL {
public:
    // The 20 balance columns (HSB_KDVTutarSatis ... TTLimitDurumTXT).
    static QString StokBakiyeSQL(int tur, const QString& onEk);
    // The same; on MySQL only the quantity and amount columns with the status.
    static QString StokBakiyeMiniSQL(int tur, const QString& onEk);
    // TTSiparisGirenMik, TTSiparisCikanMik (open order lines).
    static QString SiparisBakiyeSQL(int tur, const QString& onEk);
    // The remaining quantity of the outer card over its live rows of kinds
    // below 100, in parentheses followed by a blank.
    static QString StokKalanSQL(int tur, const QString& onEk);
    // hareketKosulu: " and ..." limiting the ledger rows (to the listed cards).
    // mini: the columns of StokBakiyeMiniSQL.
    static TStokBakiyeToplu StokBakiyeTopluSQL(int tur, const QString& onEk, const QString& hareketKosulu,
                                               bool mini = false);
    // "BAKİYE HESAPLA": one row of sums over the card's live rows of kinds
    // below 100 except invoice headers (":StokID").
    static vn::db::Query BakiyeHesaplaSQL(int tur, const QString& onEk, int stokID);
    // A limit status (TTLimitDurumTXT) outside the card's limits: "YÜKSEK
    // STOK" or "DÜŞÜK STOK", which only cards with limit warnings on get.
    static bool LimitDisinda(const QString& limitDurumu);
    // The columns of the list fragment and of the one-card query, in order.
    static QStringList StokBakiyeKolonlari();
    // ",<prefix>StokKart.StokID": the stock card window's fragments end with
    // it, so a list joins them by the card.
    static QString KartIDSutunu(const QString& onEk);
    static QStringList BakiyeHesaplaKolonlari();
};
