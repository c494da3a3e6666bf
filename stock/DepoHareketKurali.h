#pragma once

// The warehouse movement lists without their windows: "DEPO HAREKETLERİ"
// (stock/FrmDepoHareket.h, one warehouse at a time) and "DEPO GİRİŞ ÇIKIŞ
// HAREKETLERİ" (stock/FrmDepoHareketListe.h, every warehouse) are one list;
// what sets them apart is data (TDepoHareketTanimi). Beside it the delete of
// a transfer, which both windows offer.
//
//   const TDepoHareketTanimi t = DepoHareketTanimi();
//   TDepoHareketFiltresi f = DepoHareketVarsayilan(t, QDate::currentDate());
//   f.DepoID = ...;
//   ds.setQuery(DepoHareketSQL(t, f, onEk, tur));
//
// Statements in the program's dialect, typed values bound.

#include "common/Sonuc.h"
#include "core/DepoTransferTuru.h"
#include "core/FonkStok.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

struct TBaglam;
namespace vn::db {
class Dataset;
}

struct TDepoHareketTanimi {
    bool tekDepo = true;          // one warehouse (DepoID) and rows with a card only
    bool uretimSatirlari = false; // production rows (kind 9) may be listed
    int gunGeri = 0;              // the range starts on the first of the month of this many days ago
    TStokSatirSecenek bicim;      // the line arithmetic of the computed columns
    QString unvanAlani;           // the account's name column
    QString layoutDosyasi;
};
// TFrmDepoHareket: one warehouse, the warehouse form, the current month.
TDepoHareketTanimi DepoHareketTanimi();
// TfrmDepoHareketListe: every warehouse, production rows, the list form, the
// range from the month of 15 days ago.
TDepoHareketTanimi DepoHareketListeTanimi();

// "İŞLEM TÜRÜ".
enum TDepoIslemTuru : int { DITumu = 0, DICikis = 1, DIGiris = 2 };

struct TDepoHareketFiltresi {
    int DepoID = 0;                    // the warehouse of a one-warehouse list
    bool FaturaHareketleri = true;     // "Fatura Hareketlerini Göster": document lines (kind 3)
    bool UretimHareketleri = true;     // "Üretim Giriş Çıkışlarını göster": production rows (kind 9)
    TDepoTransferTuru TransferTuru = DTTumu;
    TDepoIslemTuru IslemTuru = DITumu;
    bool TarihAralik = true;           // "Kayıt Tarih Aralığı"
    QDate Basla, Bitis;                // both days included
};

// The filters a showing starts with on the day.
TDepoHareketFiltresi DepoHareketVarsayilan(const TDepoHareketTanimi& t, const QDate& bugun);

// The live stock rows with HSB_DepoAdi, HSB_StokAdi, the account's name and
// TTIslemTuruTXT. No order: the grid sorts.
vn::db::Query DepoHareketSQL(const TDepoHareketTanimi& t, const TDepoHareketFiltresi& f, const QString& onEk, int tur);
// The lists' condition (" Where ...") over onEk + "CariHareket", its values
// bound on q: the rows a list shows, for statements on those rows.
QString DepoHareketKosulu(vn::db::Query& q, const TDepoHareketTanimi& t, const TDepoHareketFiltresi& f,
                          const QString& onEk);
// Their totals: GirStokMik, CikStokMik, KalanStokMik, GirStokTutar,
// CikStokTutar, KalanStokTutar.
vn::db::Query DepoHareketToplamSQL(const TDepoHareketTanimi& t, const TDepoHareketFiltresi& f, const QString& onEk,
                                   int tur);
// The computed columns of the list (HSBAraToplam, ...), declared on the
// dataset before it opens and computed in the list's form.
QStringList DepoHareketHesapAlanlari();
void DepoHareketHesapKur(vn::db::Dataset& ds, const TDepoHareketTanimi& t);

// ---------------------------------------------------------------- "TRANSFER SİL"

inline const QString kDepoTransferSilBasligi = QStringLiteral("DİKKAT");

// Before the question: refused for a read-only ScrYetkiDepoTransfer ("Depo
// transfer yetkiniz bulunmuyor.") and for a row that is no transfer
// ("Yanlızca Transfer Hereketleri silinebilir."). The value: the row has a
// live twin in the other warehouse, which the delete flags too.
TDegerSonuc<bool> DepoTransferSilinebilir(const TBaglam& b, int cariHareketID);
// The question: with a twin both rows go; without one (older data) only
// this row, as the warning says.
QString DepoTransferSilSorusu(bool ikiz);
// Flags the row and its twin (the row its TransferKarsiHareketID names and
// that names it back), live ones only, in one transaction with the day and
// time. The value is the rows flagged; "Kayıt başarıyla silindi" only when
// one was.
TDegerSonuc<int> DepoTransferSil(const TBaglam& b, int cariHareketID, const QDateTime& simdi);

struct TDepoTransferSilSQL {
    static vn::db::Query SatirSQL(const QString& onEk, int cariHareketID);
    static vn::db::Query SilSQL(const QString& onEk, int cariHareketID, int karsiID, const QDateTime& simdi);
};
