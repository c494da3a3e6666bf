#pragma once

// The statements every list window will be measured and planned with: the
// balance fragment of one account and of all accounts, the statement and the
// many-accounts list, the account picker's
// card search with its balance columns, the stock picker's page with its
// stock balance columns and the invoice list with its paid amounts, in the
// program's base dialect as those windows build them.
//
// Plan(): the engine's own query plan (EXPLAIN QUERY PLAN on the local
// engine, EXPLAIN on MariaDB), and whether a table of the movement ledger is
// read in full (a scan instead of an index search).

#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace vn::gen {

struct ListeSorgusu {
    QString ad;
    QString sql;  // base dialect
    QVariantMap params;
};

// The statement after the dialect layer, as the driver gets it.
QString yerelMetin(vn::db::Connection& c, const QString& sql);

ListeSorgusu birHesapBakiyesi(int tur, const QString& onEk, int cariID);
ListeSorgusu tumHesapBakiyeleri(int tur, const QString& onEk);
ListeSorgusu cariKartArama(int tur, const QString& onEk, const QString& aranan);
ListeSorgusu stokSecListe(int tur, const QString& onEk, const QString& aranan);
ListeSorgusu faturaListesi(int tur, const QString& onEk, const QDate& bas, const QDate& bit);
// The account balances list with its papers in portfolio, over every date
// or, with a range, the range's totals and the debtors over every date (an
// empty start: everything up to the end date).
ListeSorgusu cariHesapBakiyeleri(int tur, const QString& onEk, bool aralik, const QDate& bas, const QDate& bit);
// The statement of one account (its movements in date order) and the
// movements of every account over a record-date range.
ListeSorgusu cariEkstre(int tur, const QString& onEk, int cariID);
ListeSorgusu cariTopluHareketler(int tur, const QString& onEk, const QDate& bas, const QDate& bit);
// The movements falling due (the bottom tab and the due-date warning list), on the reference day.
ListeSorgusu vadeliHareketler(int tur, const QString& onEk, const QDate& bugun);
// Their number, as the warning list counts them after login.
ListeSorgusu vadeliHareketSayisi(int tur, const QString& onEk, const QDate& bugun);
// The VAT breakdown of a dispatch note's lines.
ListeSorgusu irsaliyeKdvDokumu(int tur, const QString& onEk, int irsaliyeID);
// All of them for a company (the search texts and dates typical of the data).
QList<ListeSorgusu> kontrolSorgulari(int tur, const QString& onEk, const QDate& sonGun);

struct Plan {
    QStringList satirlar;   // the plan, one line per step
    QStringList taramalar;  // steps that read a movement table in full
    QString hata;
};
Plan plan(vn::db::Connection& c, const ListeSorgusu& s);

}  // namespace vn::gen
