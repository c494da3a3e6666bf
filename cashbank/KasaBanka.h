#pragma once

// The rules of cash boxes and banks, beside their windows: what sets a box's
// windows apart from a bank's (one table), the balance of a place
// (fnkHesaplaKasaBakiye, used by every cash and bank book and list), the
// statements of the card list and the place lists, the values a cash or
// bank movement gets before it is stored, and the money transfer.
//
// Statements are in the program's dialect, one per database kind, with the
// table prefix given; the place's kind and id, the dates and every typed
// text are bound. What reads or writes works on the context given and tells
// its refusals and failures in the result; the windows show them.
//
//   vn::db::Dataset HSBKasaBakiye;
//   HSBKasaBakiyeAlanlari(HSBKasaBakiye);                  // once: the computed columns
//   fnkHesaplaKasaBakiye(baglam, HSBKasaBakiye, KBTKasa, kasaID, true, bas, bit);
//   HSBKasaBakiye.field("KalanTutar").asFloat();           // the present balance

#include "common/Sonuc.h"
#include "core/Servisler.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace vn::db {
class Dataset;
}  // namespace vn::db
struct TBaglam;

// The kind of a KasaBankaTanim row; the same numbers as CariHareket.OdemeKodu.
enum TKasaBankaTurID : int { KBTAcik = 0, KBTKasa = 1, KBTBanka = 2 };

// The modes of the bank entry window: the cash window's numbers.
constexpr THareketIslemTuru BNKHarSaltOkunur = KSHarSaltOkunur;
constexpr THareketIslemTuru BNKHarDuzeltme = KSHarDuzeltme;
constexpr THareketIslemTuru BNKHarYeniEkle = KSHarYeniEkle;

// What the box windows and the bank windows differ in.
struct TKasaBankaTanimi {
    TKasaBankaTurID tur;
    // ---- card window
    const char* kartBaslik;     // caption
    const char* bilgiSekmesi;   // the tab of the fields
    const char* adEtiket;       // KasaBankaAdi
    const char* kodEtiket;      // KasaKoduTXT
    const char* mevcutEtiket;   // TT_KalanTutar
    const char* listeBaslik;
    const char* aramaPaneli;
    const char* aramaDugmesi;
    const char* yeniDugmesi;
    const char* silDugmesi;
    const char* kapatDugmesi;
    const char* yeniAd;         // name of a new row
    const char* yeniMesaj;
    const char* kartYetki;      // right of the card window
    const char* kodSerisi;      // numbering series of the code
    const char* silSoru;        // no movement
    const char* silHareketliSoru;
    const char* sablon;         // print template
    const char* raporVeri;      // its report dataset
    bool gridFiltresiYazdir;    // the print takes the grid's filter
    bool bankaAlanlari;         // BankaAdi, BankaSube, BankaHesapNo, IBANNo
    bool tuslarHerYerde;        // F3, F5, F8, Esc from any field
    const char* olusturmaSatiri;  // own line in the creation trace, or null
    // ---- entry window
    const char* girisBaslik;
    const char* girisUstBaslik;
    const char* hareketYetki;
    const char* yeniOdemeSekli;  // OdemeSekli of a new row
    const char* girisAciklama;   // default text, money in
    const char* cikisAciklama;   // default text, money out
    bool personelKarti50;        // a staff card chosen as account makes a staff row
    bool carisizTurSifir;        // no account: HareketTurKodu 0
    bool kaydetIptalTuslari;     // F5 and Esc
    bool tutarFormati;           // the amount format of the settings
    bool ikinciAciklama;         // a description field on page 2 too
};
const TKasaBankaTanimi& KasaBankaTanimi(TKasaBankaTurID tur);

// ---------------------------------------------------------------- balance

// The balance of places of one kind (KasaBankaID 0: every place of it) over
// their live movements of kinds below 100: the all-time GirenTutar,
// CikanTutar, KalanTutar and, with a range, the sums before the start day
// and after the end day (HSB_OncekiBakiyeGiren, ...Cikan,
// HSB_SonrakiBakiyeGiren, ...Cikan; null without one).
vn::db::Query KasaBakiyeSQL(int KasaBankaTuru, int KasaBankaID, bool TarihFiltreOK, const QDate& BaslaTarih,
                            const QDate& BitisTarih, const QString& onEk, int tur);
// Declares the computed columns HSBBakiyeGiren, HSBBakiyeCikan and
// HSBBakiyeDurum on a balance dataset (before it opens).
void HSBKasaBakiyeAlanlari(vn::db::Dataset& HSBKasaBakiye);
// Rebuilds and opens the balance dataset on the context; the failure when it
// could not be opened.
TSonuc fnkHesaplaKasaBakiye(const TBaglam& b, vn::db::Dataset& HSBKasaBakiye, int KasaBankaTuru, int KasaBankaID,
                            bool TarihFiltreOK, const QDate& BaslaTarih, const QDate& BitisTarih);
// "NAKİT VAR", "EKSİK BAKİYE" or "---".
QString KasaBakiyeDurumu(double KalanTutar);

// ---------------------------------------------------------------- lists

// The card list: the select list alanListesi of the places of one kind with
// TT_BorcCikan, TT_AlacakGiren and TT_KalanTutar over every live movement in
// them; deleted places too with silinmisler; names containing ara when it
// is not empty.
vn::db::Query KasaKartListeSQL(int KasaBankaTuru, bool silinmisler, const QString& ara, const QString& alanListesi,
                               const QString& onEk, int tur);
// The live places of one kind (every column), in the order they were made;
// with tamAd only the places of exactly that name.
vn::db::Query KasaBankaListeSQL(int KasaBankaTuru, const QString& tamAd, const QString& onEk);

// A place flagged deleted (not already deleted, never id 0). deger: a row was flagged.
TDegerSonuc<bool> KasaBankaSil(const TBaglam& b, int KasaBankaID, const QDateTime& simdi);

// The movement row of the entry windows: the select list alanListesi and
// the account's name HSB_CHUnvan (a bank's only from a live card).
vn::db::Query KasaHareketSQL(const QString& alanListesi, TKasaBankaTurID tur, int CariHareketID, const QString& onEk);

// ---------------------------------------------------------------- codes

// The automatic code of a field: the next code of the series (stored),
// unless the context's settings keep a code already typed. The field's text
// is returned unchanged when it keeps it, and when the numbering failed
// (with the failure).
TDegerSonuc<QString> KasaKodVer(const TBaglam& b, const QString& mevcut, const QString& seri);

// ---------------------------------------------------------------- storing a movement

// Sets, on the movement row being edited, the values a cash (or bank)
// movement is stored with, in this order: HareketTurKodu 0 without an
// account (boxes), IslemTuru, OdemeSekli, OdemeKodu, Borc and Alacak from
// Tutar and IslemKodu, KasaBankaID and KasaBankaAdi, and an empty EvrakNo
// the next "CariHareketEvrakNo" code. Refuses, before any of it, an amount
// the amount guard refuses (below zero allowed) or 0, and a place that is
// not a live one of the kind (an edited row may keep the place it was
// stored with even if deleted since). Fails with the numbering's failure
// when the number could not be given.
TSonuc KasaHareketKaydetHazirla(const TBaglam& b, vn::db::Dataset& hareket, const TKasaBankaTanimi& t,
                                int KasaBankaID, const QString& KasaBankaAdi);
// The caption of a direction: 1 "NAKİT-GİRİŞ", 0 "NAKİT-ÇIKIŞ".
QString KasaIslemTuruAdi(int IslemKodu);

// ---------------------------------------------------------------- transfer

struct TParaTransferi {
    int KaynakTuru = KBTKasa;
    int KaynakID = 0;
    int HedefTuru = KBTKasa;
    int HedefID = 0;
    QDate Tarih;
    double Tutar = 0;
    QString KaynakAciklama;
    QString HedefAciklama;
};
// The two rows a transfer wrote.
struct TTransferKaydi {
    int kaynakHareketID = 0;
    int hedefHareketID = 0;
};
// The refusals before anything is asked: no source or no target chosen
// (an empty list), the same place ("Kaynak ve hedef kasa aynı olamaz."), an
// amount the amount guard refuses (below zero too) and a zero amount
// ("Aktarma tutarı Sıfır (0) olamaz.").
TSonuc ParaTransferKontrol(const TParaTransferi& t);
// The same refusals, then, in one transaction, a source or target that is
// no live place of its kind, then writes the outgoing row of the source and
// the incoming row of the target, each holding the other's id in
// TransferKarsiHareketID; on any failure nothing stays written. Done with
// "TRANSFER BAŞARIYLA GERÇEKLEŞTİ." to tell.
TDegerSonuc<TTransferKaydi> ParaTransferEt(const TBaglam& b, const TParaTransferi& t);
// The transfer's statements, in the program's dialect.
QString ParaTransferEkleSQL(const QString& onEk);
QString ParaTransferBaglaSQL(const QString& onEk);
