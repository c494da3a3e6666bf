#pragma once

// Rules of the stock list "STOK LİSTESİ" (stock/FrmStokListesi.h) and the
// stock status list "STOK DURUMU" (stock/FrmStokDurumListe.h): their
// searches through the one card search (stock/StokSecArama.h) with each
// list's columns, the panels of the list's current card, the label sheet and
// the bulk price update of the listed cards. The windows read their
// widgets, call these and show the result:
//
//   AdoStokKart->setQuery(StokListesiSQL(secenekler, b.tur, b.onEk, kategoriKosulu));
//   const TDegerSonuc<int> s = StokTopluGuncelle(AktifBaglam(), listelenenler, g);
//   SonucGoster(s);
//
// Statements are in the program's base dialect with bound values.

#include "common/Sonuc.h"
#include "platform/db/Query.h"
#include "stock/StokSecArama.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

struct TBaglam;
namespace vn::db {
class Dataset;
}

// ---------------------------------------------------------------- the stock list

// The card's columns the stock list reads in place of every column: those
// it shows, prints or offers in the column chooser.
QString StokListesiKartAlanlari();

// One page of the stock list: live stock cards, the short balance columns
// and the list's card columns, the options otherwise as the window holds them.
vn::db::Query StokListesiSQL(TStokAramaSecenekleri s, int tur, const QString& onEk, const QString& kategoriKosulu);
// The list narrowed to one card (a chosen card, a new card off the page):
// the same columns with the full balance columns.
vn::db::Query StokListesiKartSQL(int StokID, int tur, const QString& onEk);

// The purchases (IslemKodu 1: the 20 newest) or sales (0: every one) of a
// card among its stock and document lines, newest first, with the
// warehouse (HSB_DepoAdi), the account (HSB_ChUnvan) and the kind
// (TTIslemTuruTXT).
vn::db::Query OncekiAlisSatisSQL(int tur, const QString& onEk, int StokID, int IslemKodu);
// Every purchase and sale line of the card, newest first, with the names
// above and the card's name (HSB_StokAdi): the detailed report.
vn::db::Query StokHareketleriSQL(int tur, const QString& onEk, int StokID);

// The single-card label sheet: `adet` identical rows of the card's code,
// barcode, name and two prices.
struct TStokEtiketler {
    QStringList alanlar;            // stokKoduTXT, Barkod, StokAdi, AlisFiyat1, SatisFiyat1
    QList<QVariantList> satirlar;
};
constexpr int kStokEtiketSayisi = 51;
TStokEtiketler StokEtiketleri(vn::db::Dataset& kart, int adet = kStokEtiketSayisi);

// ---------------------------------------------------------------- bulk update

// The VAT-included choices of the bulk update.
enum TKDVDurumSecimi : int { KDVHicbirSey = 0, KDVDahilYap = 1, KDVHaricYap = 2 };

// "Toplu Stok Kartı Güncelleme": percentages (negative lowers; 0 leaves the
// price), the three VAT-included choices and a VAT rate (0 leaves it).
struct TStokTopluGuncelleme {
    double AlisYuzde = 0;
    double SatisYuzde = 0;
    double PerakendeYuzde = 0;
    int AlisKDV = KDVHicbirSey;
    int SatisKDV = KDVHicbirSey;
    int PerakendeKDV = KDVHicbirSey;
    double KDVOran = 0;

    // Something to change at all.
    bool degisiklikVar() const;
};

// The refusal of a user who is not a main account.
QString TopluGuncellemeYetkiMesaji();

// Updates exactly the cards of the ids (the listed cards), in one
// transaction: every card changes or none. Only a main account whose stock
// right is not "SALTOKUNUR" may run it (refused with
// TopluGuncellemeYetkiMesaji() or "Bu Bölüme girmeye yetkiniz Yok!").
// Changing a VAT flag does not change a price; deleted cards are left. The
// value: the number of ids run (0 when there was nothing to change).
TDegerSonuc<int> StokTopluGuncelle(const TBaglam& b, const QList<int>& StokIDleri, const TStokTopluGuncelleme& g);

// ---------------------------------------------------------------- the status list

// "Listelenecek Kayıt Sayısı" when the window is first made.
constexpr int kStokDurumListeSayisi = 500;

// The stock status list: at most `SayfaBoyu` live cards with the full
// balance columns and the open order columns, no pages, no order of the
// list's own (the grid sorts).
vn::db::Query StokDurumListeSQL(TStokAramaSecenekleri s, int tur, const QString& onEk, const QString& kategoriKosulu);
// The status list narrowed to its chosen card, with the same columns.
vn::db::Query StokDurumKartSQL(int StokID, int tur, const QString& onEk);
