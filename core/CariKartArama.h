#pragma once

// The card search of the account picker, also used by the account and staff
// cards windows: the SELECT over the prefixed ChKart table with the category
// and balance columns and the card columns of the window's dataset, the
// filter options as conditions, the typed text as bound LIKE values
// (":AraYetkili", ":AraUnvan", ...), frequently used cards first.
//
//   TCariAramaSecenekleri s;                       // the window's options
//   Arama->Oku(s);                                 // text and columns (accounts/CariAramaPaneli.h)
//   const TDegerSonuc<vn::db::Query> q = TCariKartArama::AramaSQL(AktifBaglam(), s, AdoAlanListesi(*ADOCariSec));
//   SonucGoster(q);                                // a category tree that could not be read
//   ADOCariSec->setQuery(q.deger);
//
// The texts are in the program's dialect; the forms taking a kind and a
// prefix build without a database (the category condition is then given).

#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace vn::db {
class Dataset;
}
struct TBaglam;

// Choices of "Bakiye Durumu Seçenekleri".
enum TBakiyeDurumu : int {
    BDYok = -1,          // no balance filter
    BDBorcKalani = 0,    // "Borç Kalanı Verenler": balance >= 0.1
    BDAlacakKalani = 1,  // "Alacak Kalanı Verenler": balance <= -0.1
    BDSifir = 2,         // "Bakiyesi Sıfır Olanlar"
    BDSifirDegil = 3,    // "Bakiyesi Sıfır OlMAyanlar"
};

struct TCariAramaSecenekleri {
    QString AraBul;                     // the search text; empty: no text condition
    bool AraYetkili = false;            // "Yetkili Adı Ara"
    bool AraUnvan = true;               // "Ünvan Ara"
    bool AraSehir = false;              // "Şehir Ara"
    bool AraIlce = false;               // "İlçe Ara"
    bool AraCariKodu = false;           // "Cari Kodu Ara"
    bool AraAdres = false;              // "Adres Ara"
    int Kimler = 0;                     // 0 account cards (no cashier cards), 1 staff cards, 2 cashier cards
    bool SikKullanilan = false;         // only frequently used cards
    bool EskiCarileriGoster = false;    // cards marked old too
    bool DevirCariHesapGoster = false;  // the opening-balance account too
    bool KategoriAraAktif = false;      // the category KatID and the ones below it
    int KatID = 0;
    TBakiyeDurumu BakiyeDurumu = BDYok;
    QString Siralama = QStringLiteral(" Unvan");  // after "SikKullanilan DESC"; empty: nothing more
    // A further condition before the order, with its bound values (the
    // cards window's column filter: " AND (Unvan LIKE :gf1) ").
    vn::db::Query EkKosul;
    // The six balance columns left empty (NULL), so that the first rows show
    // before the balances of every card are summed: TCariBakiyeDolgusu
    // (accounts/CariBakiyeDolgusu.h) reads them for the rows read. Only where
    // BakiyeSonraOkunur allows it; ignored otherwise.
    bool BakiyeSonra = false;
    // "SikKullanilan DESC" leads the order (the pickers); off: Siralama alone.
    bool SikKullanilanOnde = true;
    // Pages of SayfaBoyu cards (0: no pages, every card), SayfaNo from 1.
    // A page is ordered by Siralama and then CariID, so that the pages
    // together list every card once; its balances are summed over the
    // page's cards alone. BakiyeSonra is not used with pages.
    int SayfaNo = 1;
    int SayfaBoyu = 0;
    // The balance columns over the movements dated in this range only (an
    // invalid date leaves that side open); the balance choice still uses
    // the whole balance.
    bool BakiyeTarihAktif = false;
    QDate BakiyeTarihBasla;
    QDate BakiyeTarihBitis;
};

// Column groups a card dataset declares besides the card columns every
// caller may read (the password Sifre is never one of them).
enum TCariAlanGrubu : int {
    CAKategoriAgaci = 1,  // TTKategoriTreeTXT, TTKategoriAdiTXT
    CAAnaCari = 2,        // AnaCariID
    CAGenelIskonto = 4,   // GenelIskontoKullan, GenelIskontoAlis1, GenelIskontoSatis1
};

class TCariKartArama {
public:
    // The statement up to its condition: the category tree prefix, the
    // category and balance columns, the given card columns, " From " + the
    // card table and the balances of the cards that kartKosulu (" where ...",
    // the statement's own condition) lists.
    static QString SecimMetni(const QString& alanListesi, int tur, const QString& onEk, const QString& kartKosulu);
    // The same with the six balance columns NULL and no balance pass.
    static QString BakiyesizSecimMetni(const QString& alanListesi, int tur, const QString& onEk);
    // Whether the balances of a search can be read after its rows: no
    // balance filter, and neither the order nor the further condition names
    // a balance column (those need every card's balance in the statement).
    static bool BakiyeSonraOkunur(const TCariAramaSecenekleri& s);
    // The six balance columns of the given cards with their CariID, summed
    // over their movements alone in one grouped pass, the same values as the
    // search's (to the cent, core/CariSQL.h); the ids bound. No ids: every
    // card, in one grouped pass over the whole ledger.
    static vn::db::Query BakiyeSQL(const QList<int>& cariIDler, int tur, const QString& onEk);
    // The names of the six balance columns, in the order BakiyeSQL reads them after CariID.
    static const QStringList& BakiyeAlanlari();
    // The whole search. kategoriKosulu: the category condition
    // (" and KategoriID IN (...) ") used when KategoriAraAktif is set.
    static vn::db::Query AramaSQL(const TCariAramaSecenekleri& s, const QString& alanListesi, int tur,
                                  const QString& onEk, const vn::db::Query& kategoriKosulu);
    // One card by its id (":CariID"), with the same columns.
    static vn::db::Query TekKartSQL(int CariID, const QString& alanListesi, int tur, const QString& onEk);
    // The cards of a condition (" Where AnaCariID=:AnaCariID") and its values, with the same columns.
    static vn::db::Query KosulSQL(const QString& kosul, const QVariantMap& degerler, const QString& alanListesi,
                                  int tur, const QString& onEk);

    // " where ..." over the card table: the kind of cards, the flags, the
    // category (kategoriKosulu, when KategoriAraAktif) and the search text,
    // whose values are bound on q.
    static QString KartKosulu(const TCariAramaSecenekleri& s, const vn::db::Query& kategoriKosulu, vn::db::Query& q);
    // The conditions of the search text over the ticked fields, each one's
    // "%text%" bound on q; empty without a text.
    static QString MetinKosulu(const TCariAramaSecenekleri& s, vn::db::Query& q);
    // " and " + the balance sub-select + the choice's comparison; empty for BDYok.
    static QString BakiyeKosulu(TBakiyeDurumu d, int tur, const QString& onEk);

    // The whole search on a context: the category condition is read from
    // the category tree; when it cannot be read the category alone filters
    // (the query comes with the failure).
    static TDegerSonuc<vn::db::Query> AramaSQL(const TBaglam& b, const TCariAramaSecenekleri& s,
                                               const QString& alanListesi);

    // The comparison after the balance sub-select for a balance choice
    // (" >=0.1 ", ...); empty for BDYok.
    static QString BakiyeKarsilastirma(TBakiyeDurumu d);

    // Declares the persistent fields of a card dataset: the card columns,
    // the groups asked for (TCariAlanGrubu), then the six balance columns.
    static void AlanlariTanimla(vn::db::Dataset& ds, int gruplar);
};
