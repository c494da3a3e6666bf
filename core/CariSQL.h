#pragma once

// The computed columns every movement and account list shows and no table
// stores, as pieces of select list: a movement's kind text
// (TTIslemTuruTXT), its payment text (TTOdemeKoduTXT) and an account's six
// balance columns (TTBorc, TTAlacak, TTBakiye, TBorcBakiyesi,
// TAlacakBakiyesi, TBakiyeDurumTXT). They are correlated sub-selects, so the
// caller's statement must read the tables unaliased under their prefixed
// names (TabloOnEki + "CariHareket", TabloOnEki + "ChKart") and go through
// the dialect layer (FonkDB->fnkAdoAktif):
//
//   sql = " Select " + FnkSQLIslemTuruTT() + fnkSQLOdemeTuruTXT() + " * From " + onEk + "CariHareket Where ...";
//   sql = " Select " + ekSQLCariBakiye() + ", CariID, Unvan From " + onEk + "ChKart Where ...";
//
// The texts are in the program's dialect (double-quoted literals,
// True/False), one per database kind; the forms without arguments use the
// active prefix and kind. The cash, stock and document windows use them as
// well as the account windows, hence their place in core.
//
// Texts per kind: SQL Server gets the CASE texts; MySQL the same CASE, so
// it shows the real kind and payment texts, on the outer row itself rather
// than in a sub-select that reads the row again by its id (the same values,
// without a query per row). The local engine gets the IIF text, which leans
// on the dialect layer's "0 END" rule and has "-" where SQL Server has
// "--------" and no payment text (NULL) where SQL Server has "----".

#include <QDate>
#include <QString>

// The movement's kind text: ends with a comma.
QString FnkSQLIslemTuruTT(const QString& onEk, int tur);
// The same with the account's retail flag read from perakende (an
// expression on the row, e.g. THareketAdlari::perakende) instead of a
// sub-select per row.
QString FnkSQLIslemTuruTT(const QString& onEk, int tur, const QString& perakende);

// The names a movement list shows beside the ledger row, read by joins
// after the ledger table rather than by a sub-select per row (on MariaDB
// the sub-selects were a third of a 100,000-row list): the account's name
// (HSB_Unvan) and retail flag, the cash/bank name (HSB_KasaBankaAdi), the
// stock name (HSB_StokAdi). The joined columns carry names of their own, so
// the list's unqualified ledger columns stay unambiguous; a row without a
// card gets NULL, as the sub-select gave.
//   const THareketAdlari a = ekSQLHareketAdlari(onEk, HAUnvan | HAKasaBanka, tur);
//   sql = "Select " + a.kolonlar + FnkSQLIslemTuruTT(onEk, tur, a.perakende) + "* From " + onEk + "CariHareket" + a.birlesim + " Where ...";
enum THareketAdi { HAUnvan = 1, HAKasaBanka = 2, HAStok = 4 };
struct THareketAdlari {
    QString kolonlar;   // "<name> as HSB_..., " per name asked for
    QString birlesim;   // the joins, right after the ledger table
    QString perakende;  // the retail flag (joined with HAUnvan, else a sub-select)
};
// On the local engine (VT_ACCESS) the cash/bank and stock names are
// sub-selects behind the card guard instead of joins.
THareketAdlari ekSQLHareketAdlari(const QString& onEk, int adlar, int tur);

// The movement's payment text: ends with ", ".
QString fnkSQLOdemeTuruTXT(const QString& onEk, int tur);

// A balance or a sum of amounts to the cent, as an expression of the kind:
// every statement that classifies, filters or compares one does it on this
// (the balance columns' state, the balance filters of the lists), as the
// rules do with KurusIsaret of core/TutarKurali.h: the same steps of
// double arithmetic, so that a statement and a rule agree on every cent.
//   " and " + ekSQLKurus("sum(Borc-Alacak)", tur) + "=0 "
QString ekSQLKurus(const QString& ifade, int tur);

// The six balance columns of the outer card row over its live movements of
// kinds below 100 except 3; ends without a comma. TTBorc, TTAlacak and
// TTBakiye are the sums; the state and its two amounts are to the cent.
QString ekSQLCariBakiye(const QString& onEk, int tur);

// The same six columns with the same values for lists of many cards: one
// grouped pass over the movements, joined after the card table, instead of
// six sub-selects per card (the account picker lists 10,000 cards in a
// fraction of the time). kolonlar goes into the select list (no comma at
// its end), birlesim right after the card table. hareketKosulu narrows the
// movements summed (" and CariID IN (select CariID from ... <the list's
// condition>)"), so that a short list does not sum every account:
//   const TCariBakiyeToplu b = ekSQLCariBakiyeToplu(onEk, tur, " and CariID IN (select CariID from " + onEk + "ChKart" + kosul + ")");
//   sql = " Select " + b.kolonlar + ", CariID From " + onEk + "ChKart" + b.birlesim + kosul;
struct TCariBakiyeToplu {
    QString kolonlar;
    QString birlesim;
};
TCariBakiyeToplu ekSQLCariBakiyeToplu(const QString& onEk, int tur, const QString& hareketKosulu = QString());
// The movements an account balance sums (live, kinds below 100 except 3),
// a condition on the unqualified ledger columns, for a plain aggregate of
// one account: " Where CariID=:CariID and " + ekSQLCariBakiyeHareketleri().
QString ekSQLCariBakiyeHareketleri();

// The six columns of a staff card: over its live salary movements (kind 50)
// only, where accruals are credits and payments debits, so "ALACAKLI" is
// salary still owed. Every kind gets a real text (MySQL the CASE one).
QString ekSQLPersonelBakiye(const QString& onEk, int tur);
// The same values for lists, as ekSQLCariBakiyeToplu, summed for every live
// staff card; hareketKosulu narrows the movements (alias PH, the card PK).
TCariBakiyeToplu ekSQLPersonelBakiyeToplu(const QString& onEk, int tur, const QString& hareketKosulu = QString());
// The live salary movements (PH) of the live staff cards (PK): a FROM text
// with its WHERE, for grouped staff sums.
QString ekSQLPersonelHareketleri(const QString& onEk);

// "and (<prefix>CariHareket.Tarih Between start And end 23:59:59) ": the
// movements from the start day to the end of the end day. An empty start
// (or end) date leaves the range open on that side (">= start", "<= end").
QString ekSQLCariTarihAraligi(const QDate& iTarihBasla, const QDate& iTarihBitis, const QString& onEk, int tur);

// The same columns; with the flag on, only the movements dated from the
// start day to the end of the end day, both included (ekSQLCariTarihAraligi).
// With the flag off the text is ekSQLCariBakiye's.
QString ekSQLCariBakiyeParam(const QDate& iTarihBasla, const QDate& iTarihBitis, bool iTarihFiltreAktif,
                             const QString& onEk, int tur);
