#pragma once

// The search of the staff picker and the two staff lists: the staff cards
// (CariHesapTurID 1) with the category, month and staff balance columns, the
// options as conditions in each window's own order, the typed text bound.
//
//   TPersAramaSecenekleri s;                 // the window's options
//   s.Ay = CBAySecim->currentIndex() + 1;
//   const TDegerSonuc<vn::db::Query> q =
//       TPersKartArama::AramaSQL(AktifBaglam(), s, TPersPencere::Liste, AdoAlanListesi(*ADOCariKart));
//
// The month columns: ttBuAyToplamTaahhut (the live salary accruals dated in
// the chosen month), ttBuAyKalanTaahhut (Prs_Maas less that) and TTBuAyAdi.
// The month's days are bound (":PersAyBasi", ":PersAySonu").

#include "core/CariKartArama.h"

#include <QDate>
#include <QString>

// The first and last day of the chosen month (1..12): the latest such month
// not after today, so December chosen in January is last December.
struct TAyAraligi {
    QDate IlkGun;
    QDate SonGun;
};
TAyAraligi PersAyAraligi(int ay, const QDate& bugun = QDate::currentDate());
// The accrual list's conditions for the month: the members whose accruals
// dated in it are below their salary (when sadeceGereken), hired before its
// last day (bound ":IseBaslamaSiniri"). For TPersAramaSecenekleri::TahakkukKosulu.
vn::db::Query PersTahakkukKosulu(bool sadeceGereken, const TAyAraligi& aralik, int tur);
// "OCAK" ... "ARALIK"; empty outside 1..12.
QString PersAyAdi(int ay);

enum class TPersPencere {
    Secici,         // TFrmPersKartSec
    Liste,          // TfrmPersListesi
    TahakkukListe,  // TfrmPersMaastahakkukList
    Kartlar,        // TFrmPersKartlari
    Hareket,        // TFrmPersHareket
};

struct TPersAramaSecenekleri : TCariAramaSecenekleri {
    TPersAramaSecenekleri() { Kimler = 1; Siralama.clear(); }
    bool IstenCikanlariListele = false;  // "İşten çıkarılanları Listele"
    int Ay = 1;                          // the month of the month columns
    vn::db::Query TahakkukKosulu;        // the accrual list's own conditions (" and ...") and values
};

class TPersKartArama {
public:
    // The whole search of the window, for a kind and prefix (the category
    // condition given), dated from bugun.
    static vn::db::Query AramaSQL(const TPersAramaSecenekleri& s, TPersPencere pencere, const QString& alanListesi,
                                  int tur, const QString& onEk, const vn::db::Query& kategoriKosulu,
                                  const QDate& bugun = QDate::currentDate());
    // The same on a context, the category condition read from the tree;
    // when it cannot be read the category alone filters (the query comes
    // with the failure).
    static TDegerSonuc<vn::db::Query> AramaSQL(const TBaglam& b, const TPersAramaSecenekleri& s, TPersPencere pencere,
                                               const QString& alanListesi);
};
