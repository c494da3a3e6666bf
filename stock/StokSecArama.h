#pragma once

// The card search of the stock picker "LİSTEDEN STOK SEÇ", and of the
// service card windows and pickers (StokTurKodu 1): one page of live cards
// of the kind with the category and balance columns and every card column,
// the options as conditions, the typed text and the card's kind, direction
// and account as bound values (":AraBul", ":StokTurKodu", ...):
//
//   TStokAramaSecenekleri s;                           // the window's options
//   s.AraBul = EdtAraBul->text();
//   AdoStokSec->setQuery(TStokSecArama::AramaSQL(s, b.tur, b.onEk, kategoriKosulu));
//   SonucGoster(FonkDB->fnkAdoAktif(*AdoStokSec));
//
// Pages: the earlier pages are left out in the same order (on SQL Server and
// the local engine by "StokID not in (select Top n StokID ...)", on MySQL by
// LIMIT and OFFSET). The order ends with StokID, so that cards of one name
// keep one order from page to page; without an order the cards come by
// StokID, so that a page and its balance columns hold the same cards. The
// balance columns of a page come from
// one grouped pass over the ledger rows of the page's cards
// (TStokBakiyeSQL::StokBakiyeTopluSQL); the single card of TekKartSQL has the
// correlated columns.

#include "platform/db/Query.h"

#include <QString>
#include <QStringList>

struct TStokAramaSecenekleri {
    QString AraBul;                               // empty: no text condition
    QString AramaAlani = QStringLiteral("StokAdi");  // "StokAdi", "Barkod" or "StokKoduTXT"
    // Not empty: each of these fields must contain the text (the service
    // cards window's ticks), in place of AramaAlani; none valid: no text condition.
    QStringList AramaAlanlari;
    bool EskiStoklariGoster = false;              // "Eski Stokları Göster"
    bool SikKullanilan = false;                   // "Sık Kullanılan Stok Kartlarını Listele"
    bool KategoriAraAktif = false;                // "Seçili Kategorilerde Ara": KatID and below
    int KatID = 0;
    bool MiktarAraAktif = false;                  // "Stok Miktarı"
    QString MiktarKarsilastirma = QStringLiteral("=");  // "=", ">" or "<"
    int Miktar = 0;
    QString Siralama = QStringLiteral(" StokAdi ASC");  // empty: no order
    int SayfaNo = 1;                              // from 1
    int SayfaBoyu = 50;
    vn::db::Query EkKosul;                        // the grid's filter (" AND (...) ") with its values
    bool TumKayitlar = false;                     // every card at once: no page, no row limit

    // The cards: 0 stock cards, 1 service and expense cards.
    int StokTurKodu = 0;
    int HizmetTurID = -1;                         // 1: the labour cards of the technical service; -1 any
    int IslemKodu = -1;                           // 0 income, 1 expense cards; -1 any
    int BagliCariID = 0;                          // not 0: the cards of this account and those of none
    bool IslemTuruTXT = false;                    // the column IslemTuruTXT ("Hizmet(Gelir)", "Masraf (Gider)")

    // The columns: the short balance columns (on MySQL only the quantity and
    // amount columns with the status), the open order columns
    // (TTSiparisGirenMik, TTSiparisCikanMik), and the card's columns named
    // ("StokID,StokAdi,..."; empty: every column).
    bool MiniBakiye = false;
    bool SiparisBakiye = false;
    QString KartAlanlari;
};

class TStokSecArama {
public:
    // The field names the search accepts; anything else searches StokAdi.
    static QString AramaAlani(const QString& iFieldName);

    // One page. kategoriKosulu: " and KategoriID IN (...) " used when
    // KategoriAraAktif is set (the window reads it from the category tree).
    static vn::db::Query AramaSQL(const TStokAramaSecenekleri& s, int tur, const QString& onEk,
                                  const QString& kategoriKosulu);
    // One card by its id (":StokID"), with the same columns (IslemTuruTXT
    // when asked for).
    static vn::db::Query TekKartSQL(int StokID, int tur, const QString& onEk, bool islemTuruTXT = false);
    // One card with the columns the options ask for, the balance columns in
    // full (a list narrowed to its chosen card).
    static vn::db::Query TekKartSQL(int StokID, const TStokAramaSecenekleri& kolonlar, int tur, const QString& onEk);
};
