#pragma once

// Returns of trade invoices without their windows. A return is an invoice of
// the opposite direction linked to the invoice it returns through three
// header columns: iadeFaturaDurumKodu (0 or empty none, 1 has a return, 2 is
// a return), iadeBagliFaturaID (a return: the returned invoice; a returned
// invoice: its newest return) and iadeBagliFatura_No (that invoice's number).
// Every change of links runs in one transaction; values are bound.

#include "platform/db/Query.h"

#include <QDateTime>
#include <QString>

namespace vn::db {
class Connection;
}

// Which panel of the tab shows for a state: 0 none, 1 has returns, 2 is a return.
int IadePanelNo(int iadeFaturaDurumKodu);

// The rows pointing at an invoice (its returns, or on a return the invoice
// it returns); deleted ones too, so that their links can still be cut.
vn::db::Query IadeListeSorgusu(const QString& onEk, int faturaID);

// The invoice picker's list: live trade invoices of the direction (0 sales,
// 1 purchases) without any return link, not of a cashier account, whose
// number contains evrakNo (a bound value), newest first.
vn::db::Query IadeSecimSorgusu(const QString& onEk, int tur, int islemKodu, const QString& evrakNo);

// An invoice of state 1 that no row points at any more goes back to 0.
// True when nothing failed; *degisti tells whether it changed.
bool IadeDurumYenile(vn::db::Connection& c, const QString& onEk, int tur, int faturaID, bool* degisti = nullptr,
                     QString* hata = nullptr);

// A live trade invoice header has the id (a linked invoice may have been deleted).
bool IadeFaturaVar(vn::db::Connection& c, const QString& onEk, int tur, int faturaID);

// The counter the return builder's number button draws from: the source
// invoice's own series.
QString IadeNumaraSerisi(int kaynakIslemKodu);

struct TIadeGirdi {
    int KaynakID = 0;   // the invoice being returned
    QDateTime Tarih;
    QString EvrakNo;    // may be empty: the invoice window numbers it on its first post
    QString Aciklama;
};

enum class TIadeOlusturSonuc { Tamam, Bulunamadi, HareketYok, NoMevcut, Hata };

// Builds the return: a copy of the live header and lines in the opposite
// direction (sides, stock in and out and kind texts swapped, the lines
// carrying the new header's date and number, no dispatch-note links), both
// headers linked. One transaction; *yeniID is the return's id.
TIadeOlusturSonuc IadeFaturaOlustur(vn::db::Connection& c, const QString& onEk, int tur, const TIadeGirdi& g,
                                    int* yeniID, QString* hata = nullptr);

enum class TIadeYapSonuc { Tamam, AyniFatura, AyniYon, Bulunamadi, Hata };

// Declares iadeID the return of anaID: both headers linked in one
// transaction; the lines are not touched.
TIadeYapSonuc IadeFaturasiYap(vn::db::Connection& c, const QString& onEk, int tur, int iadeID, int anaID,
                              QString* hata = nullptr);

// Cuts the link between a returned invoice and one of its returns: the
// return goes back to 0; the returned invoice points at its newest remaining
// return, or goes back to 0 when none is left. One transaction. Nothing is
// deleted.
bool IadeBaglantiKopar(vn::db::Connection& c, const QString& onEk, int tur, int anaID, int iadeID,
                       QString* hata = nullptr);

// The messages of the results above.
QString IadeMesaji(TIadeOlusturSonuc s, const QString& evrakNo);
QString IadeMesaji(TIadeYapSonuc s);
