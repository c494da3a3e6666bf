#pragma once

// The rules of the cash and bank books, the movement windows and the daily
// lists: what sets a bank's windows apart from a box's (one table), the
// statements of the book's two grids and of the movement lists, the values
// of a row typed into a book, the account of a book row, and deleting a
// movement. The balance row is fnkHesaplaKasaBakiye (cashbank/KasaBanka.h).
//
//   ds.onNewRecord = [&](Dataset& d) { KasaDefterYeniSatir(d, KBTKasa, 1, kasaID, kasaAdi, QDate::currentDate()); };
//   ds.beforePost  = [&](Dataset& d) { if (!SonucGoster(KasaDefterSatirKaydetHazirla(AktifBaglam(), d, KBTKasa, 1))) throw Abort(); };
//   ds.setQuery(KasaDefterSQL(KBTKasa, 1, kasaID, true, bas, bit, AdoAlanListesi(ds), b.onEk, b.tur));
//
// Ids, kinds, dates and the chosen accounts and places are bound values; an
// end day counts to its last second.

#include "cashbank/KasaBanka.h"
#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace vn::db {
class Dataset;
}
struct TBaglam;

// A report of a print menu: the caption and the template.
struct TKasaBaski {
    const char* menu;
    const char* sablon;
};

// What the bank's book, movement window and daily list differ in from the box's.
struct TKasaDefterTanimi {
    TKasaBankaTurID tur;
    const char* hareketYetki;  // ScrYetkiKasaHareket, ScrYetkiBankaHareket
    // ---- book
    const char* defterBaslik;
    const char* defterGiren;    // HSBBakiyeGiren
    const char* defterCikan;    // HSBBakiyeCikan
    const char* defterOdemeT;   // column OdemeTarihi
    const char* defterUnvan;    // column HSB_Unvan
    const char* girisSoru;      // "SİL" in the incoming grid
    const char* cikisSoru;
    const char* defterGirenIni;
    const char* defterCikanIni;
    const char* defterVeriOnEki;  // report datasets "<>_Giren", "_Cikan", "_KasaAdi", "_Bakiye"
    bool defterSirali;            // the grids ordered by day and id
    bool defterYeniAciklama;      // "Nakit Tahsilat" / "Kasadan Ödeme" on a new row
    bool defterBildirim;          // the negative balance writes the notice
    bool defterCariKaydet;        // the ellipsis stores the row (and may make it 50)
    bool defterBosGirisSatiri;    // entering an empty grid starts a row
    bool defterYerDaralt;         // a print narrows the place list to the printed one
    TKasaBaski defterBaskilari[4];
    int defterBaskiSayisi;
    // ---- movement window
    const char* hareketBaslik;
    const char* hareketListe;     // "KASA LİSTESİ"
    const char* hareketCikis;     // direction item IslemKodu 0
    const char* hareketGiris;     // direction item IslemKodu 1
    const char* hareketGiren;     // HSBBakiyeGiren
    const char* hareketIni;
    const char* hareketVeriOnEki;  // "<>_KasaKart"/"_BankaKart", "_KasaHareket"/"_BankaHareket", "_Bakiye"
    const char* hareketKartVeri;
    const char* hareketHareketVeri;
    bool hareketBakiyeKolonu;     // HSBBakiye and its footer
    bool hareketKendiTuslari;     // F3, F4, F8, Esc; else Ctrl+Delete swallowed
    TKasaBaski hareketBaskilari[5];
    int hareketBaskiSayisi;
    // ---- daily list
    const char* gunlukBaslik;
    const char* gunlukGiris;      // direction item IslemKodu 1
    const char* gunlukYerGrubu;   // "KASA SEÇİN"
    const char* gunlukAktar;      // the export button
    const char* gunlukIni;
    const char* gunlukHareketVeri;
    const char* gunlukBakiyeVeri;
    bool gunlukEksiMesaj;         // the negative balance message
    TKasaBaski gunlukBaskilari[3];
};
const TKasaDefterTanimi& KasaDefterTanimi(TKasaBankaTurID tur);

// The negative-balance message of every cash and bank window.
QString KasaEksiMesaji();

// ---------------------------------------------------------------- statements

// One grid of a book: the live movements of the place (OdemeKodu the kind)
// in one direction (IslemKodu 1 incoming, 0 outgoing), every movement kind,
// with the account's name HSB_Unvan; with a range, OdemeTarihi from the
// start day to the end of the end day. A box's grids are ordered by day and
// id, a bank's are not.
vn::db::Query KasaDefterSQL(TKasaBankaTurID tur, int IslemKodu, int KasaBankaID, bool TarihFiltreOK,
                            const QDate& BaslaTarih, const QDate& BitisTarih, const QString& alanListesi,
                            const QString& onEk, int dbTur);
// The table a book's or list's dataset stores into.
QString KasaDefterTablosu(const QString& onEk);

// The one place, deleted or not (every column): the place list of a printed book.
vn::db::Query KasaBankaTekYerSQL(int KasaBankaID, const QString& onEk);

// The movement lists: one place's (KasaBankaID above 0) or, with places,
// those places', or every place of the kind.
struct TKasaListeSecenekleri {
    TKasaBankaTurID tur = KBTKasa;
    int KasaBankaID = 0;      // 0: not narrowed to one place (-1: no place, no row)
    int IslemKodu = -1;       // -1 every direction
    bool TarihFiltreOK = false;
    QDate BaslaTarih, BitisTarih;  // the range applies only when both hold a day
    QList<int> Cariler;       // CariID any of them, when not empty
    QList<int> Yerler;        // KasaBankaID any of them, when not empty
};
// The live movements of the options with HSB_Unvan, HSB_KasaBankaAdi and
// the kind text TTIslemTuruTXT, then the select list; no order.
vn::db::Query KasaHareketListeSQL(const TKasaListeSecenekleri& s, const QString& alanListesi, const QString& onEk,
                                  int dbTur);

// ---------------------------------------------------------------- typed rows

// The values a row appended to a book's grid starts with.
void KasaDefterYeniSatir(vn::db::Dataset& ds, TKasaBankaTurID tur, int IslemKodu, int KasaBankaID,
                         const QString& KasaBankaAdi, const QDate& bugun);
// Before a book's grid row is stored: refuses a user whose right is
// read-only ("kullanma yetkiniz yok!") and an amount the amount guard
// refuses (below zero allowed); Tutar takes the typed amount (Alacak
// incoming, Borc outgoing); a new row is stored as a plain movement
// (HareketTurKodu 0 unless set) not deleted; an empty EvrakNo takes the next
// "CariHareketEvrakNo" code.
TSonuc KasaDefterSatirKaydetHazirla(const TBaglam& b, vn::db::Dataset& ds, TKasaBankaTurID tur, int IslemKodu);

// The context's user may change the kind's movements; refused with
// "kullanma yetkiniz yok!" when the right is read-only.
TSonuc KasaHareketYetkisi(const TBaglam& b, TKasaBankaTurID tur);

// What the ellipsis of "Firma / Kişi Adı" does for the row.
enum class TKasaCariSecimi { Yok, Cari, Personel };
// Refuses a payment tied to a document ("Bu işlem için cari
// değiştiremezsiniz."); a staff row picks a staff card; other rows of kinds
// 20 and above pick nothing; the rest pick an account card.
TDegerSonuc<TKasaCariSecimi> KasaDefterCariSecimi(int OdemeYapilanHareketID, int HareketTurKodu);
// Puts the chosen card on the row (put in edit): CariID, and on a box's row
// chosen through the account picker a staff card makes it a staff row (50).
void KasaDefterCariAta(vn::db::Dataset& ds, TKasaBankaTurID tur, TKasaCariSecimi secim, int CariID,
                       int CariHesapTurID);

// ---------------------------------------------------------------- delete

enum class TKasaSilme { Yok, Silindi, Cek, Senet };
// Flags a movement deleted (Silindi, SilmeTarih the day, SilmeSaat the time
// as text). Refuses a read-only user and a cheque or note row (kind 5 or 4):
// flagging it would take the paper off its account; the values Cek and
// Senet tell the window to offer the paper's payment window (the message
// is the question to ask). A transfer leg takes its twin
// with it, in one transaction. Yok: no live row of that id.
TDegerSonuc<TKasaSilme> KasaHareketSil(const TBaglam& b, TKasaBankaTurID tur, int CariHareketID,
                                       const QDateTime& simdi);

