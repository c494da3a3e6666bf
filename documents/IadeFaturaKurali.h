#pragma once

// Returns of trade invoices without their windows. A return is an invoice of
// the opposite direction linked to the invoice it returns through three
// header columns: iadeFaturaDurumKodu (0 or empty none, 1 has a return, 2 is
// a return), iadeBagliFaturaID (a return: the returned invoice; a returned
// invoice: its newest return) and iadeBagliFatura_No (that invoice's number).
// Every change of links runs in one transaction; values are bound. The
// functions that read or write work on the context given and tell their
// refusals and failures in the result.

#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <QString>

struct TBaglam;

// Which panel of the tab shows for a state: 0 none, 1 has returns, 2 is a return.
int IadePanelNo(int iadeFaturaDurumKodu);

// The rows pointing at an invoice (its returns, or on a return the invoice
// it returns); deleted ones too, so that their links can still be cut.
vn::db::Query IadeListeSorgusu(const QString& onEk, int faturaID);

// The invoice picker's list: live trade invoices of the direction (0 sales,
// 1 purchases) without any return link, not of a cashier account, whose
// number contains evrakNo (a bound value), newest first.
vn::db::Query IadeSecimSorgusu(const QString& onEk, int tur, int islemKodu, const QString& evrakNo);

// The invoice the return builder starts from: its live header row.
vn::db::Query IadeKaynakSorgusu(const QString& onEk, int faturaID);

// An invoice of state 1 that no row points at any more goes back to 0.
// deger: it changed.
TDegerSonuc<bool> IadeDurumYenile(const TBaglam& b, int faturaID);

// deger: a live trade invoice header has the id (a linked invoice may have
// been deleted).
TDegerSonuc<bool> IadeFaturaVar(const TBaglam& b, int faturaID);

// The counter the return builder's number button draws from: the source
// invoice's own series.
QString IadeNumaraSerisi(int kaynakIslemKodu);

struct TIadeGirdi {
    int KaynakID = 0;   // the invoice being returned
    QDateTime Tarih;
    QString EvrakNo;    // may be empty: the invoice window numbers it on its first post
    QString Aciklama;
};

// Builds the return: a copy of the live header and lines in the opposite
// direction (sides, stock in and out and kind texts swapped, the lines
// carrying the new header's date and number, no dispatch-note links, the
// lines' serial rows copied in the return's direction: a sale given back
// puts its serial numbers back in stock), both headers linked. One transaction; deger is the return's id. Refused with
// "İade edilecek fatura bulunamadı!", "Aktarılacak Hareket Bulunamadı" or
// "<no> nolu Fatura Zaten Mevcut"; a failed statement changes nothing.
TDegerSonuc<int> IadeFaturaOlustur(const TBaglam& b, const TIadeGirdi& g);

// Declares iadeID the return of anaID: both headers linked in one
// transaction; the lines are not touched. Done with "İşlem Başarıyla
// Tamamlandı. ..." to tell; refused for the same invoice, the same direction
// or an invoice not found.
TSonuc IadeFaturasiYap(const TBaglam& b, int iadeID, int anaID);

// Cuts the link between a returned invoice and one of its returns: the
// return goes back to 0; the returned invoice points at its newest remaining
// return, or goes back to 0 when none is left. One transaction. Nothing is
// deleted.
TSonuc IadeBaglantiKopar(const TBaglam& b, int anaID, int iadeID);

// Told after the error window when a statement of building (Olustur) or of
// linking (Yap) failed.
QString IadeOlusturHataMesaji();
QString IadeYapHataMesaji();
