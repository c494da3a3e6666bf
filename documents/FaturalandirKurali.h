#pragma once

// Invoicing of orders and dispatch notes without the dialogs: a source made
// a new invoice (Faturalandir), and a source loaded into an invoice that
// exists (FaturayaYukle), with the statements the dialogs list their rows by.
//
// An order's lines are copied into invoice lines (code 3), so the stock
// moves at invoicing; a dispatch note's lines are the same rows re-pointed to
// the invoice (FaturaID), their stock having moved with the note. A line
// already invoiced is never copied or re-pointed again. Each conversion and
// each loading is one transaction: the invoice header with its totals taken
// from its lines, the source's flags, the copies or the re-pointing. Values
// are bound; the failing statement comes back in the result.

#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

struct TBaglam;

// The conversion dialogs' kind: only FFTSiparisFtrlandir acts (both callers pass it).
enum TFtrLandirFormTuru : int { FFTSiparisFtrlandir = 0, FFTIrsaliyeFtrlandir = 1 };
// The loading dialogs' kind: the order dialog acts only for FFTSiparisSYFtrlandir.
enum TFtrLandirSecYukleFormTuru : int { FFTSiparisSYFtrlandir = 0, FFTIrsaliyeSYFtrlandir = 1 };

// What is invoiced: an order (header 200, lines 201 by FaturaID) or a
// dispatch note (header 300, lines 3 by IrsBaslikID).
enum class TFaturalandirKaynak { Siparis, Irsaliye };

inline const QString kAktarilacakHareketYok = QStringLiteral("Aktarılacak Hareket Bulunamadı");
inline const QString kFaturaEklemeYetkisiYok = QStringLiteral("Yeni Fatura Ekleme yetkiniz yok!");

// The columns a copy takes from its source row (header and lines alike);
// the others keep their defaults, IrsBaslikID among them.
const QStringList& FaturalandirSutunlari();

// The number series of an invoice of the direction: "SatisFaturaNo" for 0,
// else "AlisFaturaNo".
QString FaturalandirNumaraSerisi(int islemKodu);

// The source's live header row (every column).
vn::db::Query FaturalandirKaynakSorgusu(const QString& onEk, int kaynakID);
// A source's live lines in id order, with the warehouse name (HSB_DepoAdi).
vn::db::Query FaturalandirSatirSorgusu(const QString& onEk, TFaturalandirKaynak k, int kaynakID);

struct TFaturalandirGirdi {
    TFaturalandirKaynak Kaynak = TFaturalandirKaynak::Siparis;
    int KaynakID = 0;
    // The order's lines marked Faturalanacak only (the second line choice).
    bool SadeceIsaretli = false;
    QDateTime Tarih;
    QString EvrakNo;
    // The number the dialog proposed without storing it: an EvrakNo still
    // equal to it (or empty) is drawn from the series at conversion.
    QString OnerilenNo;
    QString Aciklama;
};
// Makes the invoice; deger is its id. Refused with kFaturaEklemeYetkisiYok,
// kAktarilacakHareketYok (nothing left to invoice: nothing is written) or
// "<no> nolu Fatura Zaten Mevcut"; a failed statement changes nothing.
TDegerSonuc<int> Faturalandir(const TBaglam& b, const TFaturalandirGirdi& g);

// The host document the loading dialogs show (HSB_Unvan, HSB_OdenenTutar,
// HSB_KalanOdeme, HSB_DepoAdi, TTIslemTuruTXT and its own columns).
vn::db::Query YukleHedefSorgusu(const QString& onEk, int tur, int hedefID);
// The candidates of a host of the account and direction: orders that are
// not quotes, or dispatch notes not invoiced, with RcCount and
// RcFaturalandi. durum (orders): -1 every invoicing state, else
// FtLanmaDurumKodu 0, 1 or 2.
vn::db::Query YukleAdaySorgusu(const QString& onEk, int tur, TFaturalandirKaynak k, int cariID, int islemKodu,
                               int durum = -1);

// Loads a candidate into the host: an order's lines not yet invoiced are
// copied (with the order's date and description), a note's lines
// re-pointed; the source is flagged and the host's totals follow its lines.
// Refused with kFaturaEklemeYetkisiYok or kAktarilacakHareketYok (a source
// that is not the host's candidate, or with nothing left).
TSonuc FaturayaYukle(const TBaglam& b, TFaturalandirKaynak k, int hedefID, int kaynakID);

// The pieces another source's conversion shares (the service form's): the
// invoice right; the number, drawn from the series when left as proposed
// (or empty) and refused when an invoice has it; the live rows of kosul
// (its parameters p) copied as the invoice's lines, dated and described as
// given, with ekSutunlar kept besides FaturalandirSutunlari(); the
// invoice's write-back (its fields into its lines, their totals into it).
TSonuc FaturalandirYetkisi(const TBaglam& b);
TDegerSonuc<QString> FaturalandirNumarasi(const TBaglam& b, const QString& evrakNo, const QString& onerilenNo,
                                          int islemKodu);
TSonuc FaturaSatirlariniKopyala(const TBaglam& b, const QString& kosul, const QVariantMap& p, int faturaID, int islemKodu,
                                const QDateTime& tarih, const QString& aciklama, const QStringList& ekSutunlar = {});
TSonuc FaturalandirGeriYaz(const TBaglam& b, int faturaID);
