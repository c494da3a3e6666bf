#pragma once

// Rules of the service and expense cards: the cards window "Hizmet
// Kartları" and its labour-card form "Servis Hizmet Kartları"
// (stock/FrmHizmetKarti.h), and the two pickers the documents choose them
// with (stock/FrmHizmetSecListe.h, stock/FrmTServisKartList.h). Service and
// expense cards are the rows of StokKart with StokTurKodu 1; the labour
// cards of the technical service carry HizmetTurID 1 besides. The windows
// read their widgets, call these and show the result:
//
//   TStokAramaSecenekleri s = ...;                      // the search options
//   SonucGoster(FonkDB->fnkListeAc(*AdoStokKart, HizmetListeSQL(THizmetListesi::Kartlar, s, b.tur, b.onEk),
//                                  sonSorgu, "StokID"));
//   const TSonuc k = HizmetKartKaydet(*AdoStokKart);     // "Hizmet Kartı Kaydedildi."
//
// The card's retail price and its balances are the stock card's rules
// (PerakendeFiyatiAktar, StokBakiyeHesapla in stock/StokKartKurali.h).
//
// Statements are in the program's base dialect with bound values.

#include "common/Sonuc.h"
#include "platform/db/Query.h"
#include "stock/StokSecArama.h"

#include <QString>

#include <optional>

struct TBaglam;
namespace vn::db {
class Dataset;
}

// The lists over the service cards, each with its own base condition.
enum class THizmetListesi {
    Kartlar,         // the cards window: every service and expense card
    ServisKartlari,  // its labour form: the labour cards only
    Secim,           // the service/expense picker: the direction (IslemKodu) and account given, IslemTuruTXT, no order
    ServisSecim,     // the labour-card picker: every live labour card, no options, no limit
};

// The rights of the windows (screen keys of the users' rights).
inline const QString kHizmetKartYetkisi = QStringLiteral("ScrYetkiHizmetKart");
inline const QString kTeknikServisYetkisi = QStringLiteral("ScrYetkiTeknikServis");

// The default row counts of the searches.
constexpr int kHizmetKartListeSayisi = 200;
constexpr int kHizmetSecListeSayisi = 10;

// "Listelenecek Kayıt Sayısı" as typed: a whole number above 0, else the default.
int KayitSayisiOku(const QString& metin, int varsayilan);
// "Stok Miktarı" as typed: a whole number, else none (no quantity condition).
std::optional<int> MiktarOku(const QString& metin);

// The list of one of the windows: the options with the list's kind; the
// category condition (KategoriAltKosulu) is used when KategoriAraAktif is set.
vn::db::Query HizmetListeSQL(THizmetListesi liste, TStokAramaSecenekleri s, int tur, const QString& onEk,
                             const vn::db::Query& kategoriKosulu = {});

// A new card's values in the row being added: StokTurKodu 1 (and
// HizmetTurID 1 for a labour card), "HİZMET ADI", VAT 18 with both VAT
// flags, prices 0, no stock warnings (limits 10000). Direction, category,
// supplier and the retail VAT flag are left to the table's defaults.
void YeniHizmetKartDegerleri(vn::db::Dataset& kart, bool servisHizmeti);

// "KAYDET": puts the card into edit unless it is being edited and stores
// it: "Hizmet Kartı Kaydedildi.". A list without a card is refused without
// a message; a refused post carries the engine's message.
TSonuc HizmetKartKaydet(vn::db::Dataset& kart);

// "Oto.Kod Ver" of the barcode ("Barkod") or the code ("StokKoduTXT"): the
// next code of the field's series, stored, written into the card (put into
// edit). With the setting "Kod bölümü boşsa otomatik kodu aktar." on and the
// field holding a code, nothing happens. The value: a code was written.
TDegerSonuc<bool> HizmetKodVer(const TBaglam& b, vn::db::Dataset& kart, const QString& alan);

// "Firma Seç" (an account) and "Temizle" (0 and an empty title): the card's
// supplier account, stored at once.
TSonuc HizmetFirmaBagla(vn::db::Dataset& kart, int CariID, const QString& Unvan);

// The "Teknik Servis" button's first step: when the period has no live
// labour card, one named "SERVİS HİZMETİ" is added with the labour card's
// new-card values, once even when two workstations run it together. Only
// for a user who may write in the technical service (ScrYetkiTeknikServis
// not "SALTOKUNUR"). The value: the new card's id, 0 when none was added.
TDegerSonuc<int> ServisHizmetKartiHazirla(const TBaglam& b);
