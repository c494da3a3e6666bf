#pragma once

// The account-by-account workspaces of cheques ("ÇEK İŞLEMLERİ") and notes
// ("SENET İŞLEMLERİ"): one window, two configurations (TEvrakIslemTanimi).
// The rules here build the account search, the paper list of one account
// with its filters, and the account's balance of papers in portfolio.
//
//   const TEvrakIslemTanimi& t = EvrakIslemTanimi(ETSenet);
//   TEvrakIslemSecenekleri s;  s.CariID = ...;
//   ds.setQuery(EvrakIslemSQL(t, s, baglam.onEk, baglam.tur));
//   bakiye.setQuery(EvrakIslemBakiyeSQL(t, s, baglam.onEk, baglam.tur));
//
// Ids and dates are bound values; the end day counts to 23:59:59.

#include "cashbank/CekSenet.h"
#include "core/CariKartArama.h"

#include <QColor>
#include <QDate>
#include <QString>

struct TProgramAyarlari;
namespace vn::db {
class Dataset;
}

struct TEvrakIslemTanimi {
    TEvrakTuru tur;
    const char* baslik;          // caption
    const char* yetki;           // the right of the add, edit and delete commands
    const char* tekMetni;        // HSBTaksitDurum of TaksitTakipID < 1
    const char* seriMetni;       // of a series
    bool yaziIleTutar;           // HSBYaziIleTutar
    bool kopyaKirmizi;           // endorsement copies in red bold
    bool seriRenkli;             // series notes in RGB 168, 54, 21
    const char* ekleDugmesi;     // " ÇEK EKLE(F3) " / " SENET EKLE(F3) "
    const char* ini;             // grid layout
    const char* veriListe;       // report datasets
    const char* veriCari;
    const char* veriBakiye;
    const char* baskiMenusu[7];  // the print menu (null: no more items)
    const char* sablonlar[7];
};
const TEvrakIslemTanimi& EvrakIslemTanimi(TEvrakTuru tur);
int EvrakIslemBaskiSayisi(const TEvrakIslemTanimi& t);

// The colour of a series note.
inline const QColor kSeriSenetRengi(168, 54, 21);

// "ÖDEME ŞEKLİ" of the filter: 0 "PORTFÖY", 1 "KASA - PEŞİN", 2 "BANKA", 3 "HİÇBİRİ" (no condition).
enum : int { EIOdemeHicbiri = 3 };

struct TEvrakIslemSecenekleri {
    int CariID = 0;            // 0: nothing listed
    bool KayitTarihOK = true;
    QDate KayitBasla, KayitBitis;
    bool VadeTarihOK = false;
    QDate VadeBasla, VadeBitis;
    int OdemeSekli = EIOdemeHicbiri;
    QString Siralama = QStringLiteral("Tarih");  // empty: no order clause
    vn::db::Query EkKosul;     // the paper grid's filter: " AND (...) " with its bound values
};
// An opening: both ranges over bugun's month, the record range on.
TEvrakIslemSecenekleri EvrakIslemVarsayilan(const QDate& bugun);

// The account search of the left list: account cards (no staff, no
// opening-balance account), the ticked text fields, the flags, the balance
// band (to the cent) and the order by name, frequently used first.
struct TEvrakCariArama {
    QString AraBul;
    bool AraYetkili = false, AraUnvan = true, AraSehir = false, AraIlce = false, AraCariKodu = false,
         AraAdres = false;
    bool SikKullanilan = false;
    bool EskiCarileriGoster = false;
    TBakiyeDurumu BakiyeDurumu = BDYok;
    vn::db::Query EkKosul;  // the account grid's filter
};
TCariAramaSecenekleri EvrakCariAramaSecenekleri(const TEvrakCariArama& a);

// The papers of the kind of one account: every ledger column, the account's,
// the endorser's and the place's names and the movement-kind text; narrowed
// by the grid's filter, whose values stay bound.
vn::db::Query EvrakIslemSQL(const TEvrakIslemTanimi& t, const TEvrakIslemSecenekleri& s, const QString& onEk,
                            int tur);

// The balance of the account's papers of the kind in portfolio, whatever the
// filters: TopBorc, TopAlacak, TopBakiye and, with the record range on,
// HSB_OncekiBakiye (before the start day), HSB_BitisTarihBakiye (up to and
// including the end day) and HSB_SonrakiBakiye (after the end day); NULL
// with the range off.
vn::db::Query EvrakIslemBakiyeSQL(const TEvrakIslemTanimi& t, const TEvrakIslemSecenekleri& s, const QString& onEk,
                                  int tur);

// HSBBorcBakiye, HSBAlacakBakiye and HSBBakiyeDurum of a balance, classified at the cent.
struct TEvrakBakiyeDurumu {
    double BorcBakiye = 0;
    double AlacakBakiye = 0;
    QString Durum = QStringLiteral("---");
};
TEvrakBakiyeDurumu EvrakBakiyeDurumu(double TopBakiye);

// HSBTaksitDurum of the kind.
QString EvrakIslemTaksitDurum(const TEvrakIslemTanimi& t, int TaksitTakipID);

// The list's computed fields: HSBTaksitDurum, HSBTaksitAyTXT and, for notes,
// HSBYaziIleTutar in the unit names of ayar as they are when a row is read.
void EvrakIslemAlanlari(vn::db::Dataset& ds, const TEvrakIslemTanimi& t, const TProgramAyarlari* ayar);
// The balance's computed fields (HSBBorcBakiye, HSBAlacakBakiye, HSBBakiyeDurum).
void EvrakIslemBakiyeAlanlari(vn::db::Dataset& ds);
