#pragma once

// Rules of the stock card dialog (stock/FrmStokKartEkleDuzelt.h), beside the
// window: its statements and those of the card's price and limit windows, a
// new card's values, the warranty state of a serial, the save of the card
// with the special-price row being edited, and the special prices accounts
// get on the card. The window reads its widgets, calls these and shows the
// result:
//
//   const TSonuc s = StokKartKaydet(AktifBaglam(), *AdoStokKart, AdoOzelFiyat);
//   if (!SonucGoster(s)) ...
//
// Statements are in the program's base dialect for a kind and a prefix,
// with bound values.

#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QString>

struct TBaglam;
struct TProgramAyarlari;
namespace vn::db {
class Dataset;
}

class TStokKartSQL {
public:
    // The card with its category and balance columns.
    static vn::db::Query KartSQL(int tur, const QString& onEk, int StokID);
    // The card's special-price rows, and an account's row on the card.
    static vn::db::Query OzelFiyatSQL(const QString& onEk, int StokID);
    static vn::db::Query OzelFiyatVarSQL(const QString& onEk, int CariID, int StokID);
    // "Stok Depo Durumu": the card's sums per warehouse.
    static vn::db::Query DepoDurumSQL(const QString& onEk, int StokID);
    // The last 20 purchases and sales of the card.
    static vn::db::Query AlisSatisSQL(int tur, const QString& onEk, int StokID);
    // islemKodu -1 all, 0 sales, 1 purchases; aranan: part of the serial.
    static vn::db::Query SeriNoSQL(const QString& onEk, int StokID, int islemKodu, const QString& aranan);
    // The card's prices with its balance columns (the price picker).
    static vn::db::Query FiyatlarSQL(int tur, const QString& onEk, int StokID);
    // The card with its balances, its remaining quantity in the warehouse
    // (HSBDepoKalanMik) and the warehouse's name (HSBDepoAdi): the limit
    // warning and the price prompt.
    static vn::db::Query DepoKartSQL(int tur, const QString& onEk, int StokID, int DepoID);
    // One price column of the card ("AlisFiyat1", "SatisFiyat1" or
    // "SatisFiyatPerakende"; any other name gives an empty statement).
    static vn::db::Query FiyatYazSQL(const QString& onEk, const QString& alan, int StokID, double fiyat);
};

// The warranty state of a serial whose warranty ends on sonGun: "N-gün
// GARANTİLİ" (days left, 0 on the last day) or "N-gün önce BİTMİŞ". Empty
// without a date.
QString GarantiDurumTXT(const QDate& sonGun, const QDate& bugun);

// A new card's values in the row being added: the settings' VAT rate (18
// when it is not a whole number), the settings' VAT-included flags, prices
// 0, a 360-day warranty and the name "YENİ STOK ADI".
void YeniStokKartDegerleri(vn::db::Dataset& kart, const TProgramAyarlari& a);

// Saves the card (its barcode length set from the barcode) when it is being
// edited and the special-price row being edited, in one transaction on the
// context's connection: both are written or neither. A failure carries the
// engine's message (an error titled "Hata"). When the card had been posted
// before the failure (it is no longer being edited), the datasets no longer
// match the database and must be loaded again. A card that is not open or
// has no row is refused without a message.
TSonuc StokKartKaydet(const TBaglam& b, vn::db::Dataset& kart, vn::db::Dataset* ozelFiyat);

// Adds the special-price row of an account on the card (the card's row in
// `kart`): refused with "Bu STOK,  Cari için önceden özel iskonto
// belirlenmiş.  " when the account has one on the card already; otherwise a
// row being edited is stored first and the new row, both prices at the
// card's purchase price, is stored. The value is the new row's CIskID.
TDegerSonuc<int> OzelFiyatEkle(const TBaglam& b, vn::db::Dataset& ozelFiyat, vn::db::Dataset& kart, int CariID,
                               const QString& unvan);
// Stores the special-price row being edited, and deletes the current row
// (an account's special prices are not kept once removed).
TSonuc OzelFiyatKaydet(vn::db::Dataset& ozelFiyat);
TSonuc OzelFiyatSil(vn::db::Dataset& ozelFiyat);

// Leaving the sale price of a card being shown: a retail price of 0 takes
// the sale price (the row is put into edit). True when it was written.
bool PerakendeFiyatiAktar(vn::db::Dataset& kart);

// "BAKİYE HESAPLA": the card's one row of balances (TStokBakiyeSQL::
// BakiyeHesaplaSQL) opened read-only on the dataset, on every kind.
TSonuc StokBakiyeHesapla(const TBaglam& b, vn::db::Dataset& bakiye, int StokID);

// The price prompt's update of one price column of the card.
TSonuc StokFiyatGuncelle(const TBaglam& b, int StokID, const QString& alan, double fiyat);
