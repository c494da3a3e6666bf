#pragma once

// The serial list "Stok Seri No Listesi" (stock/FrmSeriNoList.h) and the
// direct serial entry "Seri No Ekle" (stock/FrmSeriNoEkleSeri.h) without
// their windows: the warranty state of a row as a pure function of its date,
// its days and now; the list's statement; the recompute that brings the
// copied columns of document serial rows up to date with their movement
// rows, cards and accounts in a few set-based statements; the rows and the
// lookups of the direct entry.

#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QString>

struct TBaglam;
namespace vn::db {
class Dataset;
}

// ---------------------------------------------------------------- warranty

struct TGarantiDurumu {
    QDateTime SonTarih;  // HSBGarantiSonTarih: the date plus the days
    QString Durum;       // TTDurumX
};
// "<n>-gün GARANTİLİ." while the end lies ahead (n: whole days between now
// and the end, plus one), "<n>-gün önce BİTTİ." after it (n: whole days
// since); a whole day is a complete 24-hour span.
TGarantiDurumu GarantiDurumu(const QDateTime& tarih, int garantiGun, const QDateTime& simdi);
// HSBIslemTuru: "SATIŞ" for 0, "ALIŞ" otherwise.
QString SeriNoIslemTuru(int islemKodu);
// Declares HSBGarantiSonTarih, TTDurumX and HSBIslemTuru on the list's
// dataset and computes them against the clock now() gives.
void SeriNoListeHesapKur(vn::db::Dataset& ds, QDateTime (*simdi)() = nullptr);

// ---------------------------------------------------------------- the list

// "SATIŞLAR", "ALIŞLAR", "Tüm Kayıtlar".
enum TSeriNoIslem : int { SNTumu = 0, SNSatis = 1, SNAlis = 2 };
struct TSeriNoListeFiltresi {
    QString AraBul;          // the serial contains it; empty: any
    bool TarihAralik = true;
    QDate Basla, Bitis;      // both days whole
    TSeriNoIslem IslemTuru = SNTumu;
};
TSeriNoListeFiltresi SeriNoListeVarsayilan(const QDate& bugun);
vn::db::Query SeriNoListeSQL(const TSeriNoListeFiltresi& f, const QString& onEk);

// "Durumu Yeniden Hesapla": in one transaction the serial rows of deleted
// movements removed, then the document rows (DirektGiris false) given the
// date, account and invoice of their movement row, the warranty days and
// name of their card and the name of their account. Direct entries keep
// what was typed. The value: whether the table had rows at all.
TDegerSonuc<bool> SeriNoDurumHesapla(const TBaglam& b);

// "Faturaya Git": the invoice of a row, or the refusal of a direct entry
// ("Faturaya bağlı giriş değil").
TDegerSonuc<int> SeriNoFaturasi(bool direktGiris, int bagliFaturaID);

// ---------------------------------------------------------------- direct entry

// The direct rows of a kind ("SERİ NO TÜRÜ": 0 "Satılan Ürün", 1 "Alınan Ürün").
vn::db::Query SeriNoDirektSQL(int islemKodu, const QString& onEk);
// A new direct row's values: no card, movement or account, today, the kind.
void SeriNoDirektYeni(vn::db::Dataset& satir, int islemKodu, const QDate& bugun = QDate::currentDate());

// The guard of a direct row being stored: an empty serial is refused; a
// direct purchase of a serial the card has in stock is refused as a document
// purchase is; a direct sale of one the card bought and sold is refused. A
// sale of a serial never bought passes: recording goods sold before serials
// were kept is what the window is for.
TSonuc SeriNoDirektEklenebilir(const TBaglam& b, int islemKodu, int stokID, const QString& seriNo, int seriNoID);

// A live card found by its exact name (accounts: Unvan; cards: StokAdi);
// the lowest id wins. Not found: id 0 and an empty name.
struct TSeriNoKart {
    int ID = 0;
    QString Ad;
};
TDegerSonuc<TSeriNoKart> SeriNoCariBul(const TBaglam& b, const QString& unvan);
TDegerSonuc<TSeriNoKart> SeriNoStokBul(const TBaglam& b, const QString& stokAdi);
