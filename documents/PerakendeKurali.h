#pragma once

// The rules of the retail till that do not need its window: the day's
// receipt number, the cashier's edit right, which line a scan raises, the
// header's totals and write-back, turning a receipt into an invoice of an
// account, dropping a receipt that never got a line, and the favourite
// stock cards.
//
// A receipt is an invoice (CariHareket, HareketTurKodu 2) whose account is a
// cashier card (ChKart.PerakendeCari); its lines have HareketTurKodu 3 and
// FaturaID = the receipt, its payments OdemeYapilanHareketID = the receipt.
//
//   const TDegerSonuc<QString> no = fnkPerkFisNoTXT(AktifBaglam(), 0, QDate::currentDate());

#include "common/Sonuc.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QString>
#include <QStringList>

struct TBaglam;
struct TFaturaToplami;

// ---------------------------------------------------------------- number

// The highest receipt number of a day and direction (NULL for none): live
// receipts of cashier cards only.
vn::db::Query PerkFisNoSorgusu(const QString& onEk, int islemKodu, const QDate& tarih);
// The next number after the day's highest (empty: none yet), left-padded with
// "0" to haneSayisi digits; a highest that is not all digits starts again at 1.
QString PerkSonrakiFisNo(const QString& enBuyuk, int haneSayisi);
// The next receipt number of the day and direction. Drawn inside the header
// insert's locked transaction (TPerakendeBelge), two tills never share one.
TDegerSonuc<QString> fnkPerkFisNoTXT(const TBaglam& b, int islemKodu, const QDate& tarih, int HaneSayisi = 6);

// ---------------------------------------------------------------- edit right

// What reopening a receipt does under the logged-in cashier's right
// PerkDuzeltYetkiID: 0 none, 1 own receipts only, 2 all.
enum class TPerkDuzeltme { Duzelt, YetkiYok, BaskaKasiyer, Gosterme };
TPerkDuzeltme PerkDuzeltmeDurumu(int yetkiID, int fisCariID, int kasiyerID);
// The message of a refusal (empty for Duzelt and Gosterme).
QString PerkDuzeltmeMesaji(TPerkDuzeltme d);
inline const QString kPerkYetkiYok = QStringLiteral("Üzgünüz!. Bu kasiyer hesabının DÜZELTME yetkisi yok!");
inline const QString kPerkBaskaKasiyer = QStringLiteral("Üzgünüz!. Bu Satış başka bir Kasiyer tarafından yapılmış");
// The cashier card's Unvan (empty for a missing card).
TDegerSonuc<QString> PerkKasiyerUnvani(const TBaglam& b, int kasiyerID);
// PerkDuzeltYetkiID of the cashier card (0 for a missing card).
TDegerSonuc<int> PerkKasiyerYetkisi(const TBaglam& b, int kasiyerID);

// ---------------------------------------------------------------- scanning

// The line a scanned text raises, as an index into the lines' barcodes, or
// -1 for a new line: a barcode equal to the text (ignoring case) first; one
// that only begins with it when no card has exactly that barcode.
int PerkSatirBul(const QStringList& satirBarkodlari, const QString& metin, bool kartBarkoduTam);
// A live stock card has exactly this barcode.
TDegerSonuc<bool> PerkKartBarkoduVar(const TBaglam& b, const QString& barkod);
// The row (1-based, 0 none) of the line dataset the scan raises.
TDegerSonuc<int> PerkSatirBul(const TBaglam& b, vn::db::Dataset& satirlar, const QString& metin);
// The row holding the stock card, 0 none.
int PerkStokSatiriBul(vn::db::Dataset& satirlar, int stokID);

// ---------------------------------------------------------------- totals

// The header's totals statement of a posted line: the invoice's, with the
// receipt's net total as TutarKDVHaric and the amount in words on SQL
// Server only (one blank elsewhere).
vn::db::Query PerkBaslikToplamSorgusu(const TBaglam& b, int faturaID, int islemKodu, const TFaturaToplami& t);
// The write-back of a receipt: the invoice's, with the same two changes.
TSonuc PerkGeriYaz(const TBaglam& b, vn::db::Dataset& baslik, const TFaturaToplami& t);

// ---------------------------------------------------------------- closing

// A receipt that never got a line (no row, live or deleted, points at it)
// is removed; one whose lines were deleted stays. Done when nothing was to do.
TSonuc PerkBosFisSil(const TBaglam& b, int fisID);

// ---------------------------------------------------------------- "CARİ'YE AKTAR"

inline const QString kPerkAktarSatisYok = QStringLiteral("İşlem Yapılacak satış yok");
inline const QString kPerkAktarSoru = QStringLiteral(
    "Bu işlem perakende Satış işlemini Fatura olarak Bir cari hesap kartına aktarır.\r Fatura olarak aktarılacak "
    "Firmayı Seçerek İşleme devam etmek istiyor musunuz. ?");
// Moves the receipt to the account in one transaction: the header (account,
// name, address), its live lines and its live payments, so the account owes
// what is left unpaid, and the cashier card's balance is as before the sale.
TSonuc PerkCariyeAktar(const TBaglam& b, int fisID, int cariID);

// ---------------------------------------------------------------- favourites

// The favourites panel: live goods cards with a barcode and the flag, with
// the card's picture path.
vn::db::Query PerkFavoriSorgusu(const QString& onEk);
// The chooser's list: live goods cards whose name contains the text or whose
// barcode equals it.
vn::db::Query PerkFavStokSecSorgusu(const QString& onEk, const QString& metin);
// "Sıfırla": the flag off on every card, deleted ones too.
TSonuc PerkFavoriSifirla(const TBaglam& b);
// The flag of one card.
TSonuc PerkFavoriYap(const TBaglam& b, int stokID, bool favori);
// A tile's rich text: the name (escaped) in bold, the retail price below.
QString PerkFavoriMetni(const QString& stokAdi, double fiyat);
