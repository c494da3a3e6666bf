#pragma once

// The rules of a trade invoice (sales or purchase) that do not need its
// window: the header's defaults and posting rule, the line's copies of the
// header and its posting rule, the sales number check, the VAT and discount
// lists, the write-back of header fields into the lines and of the totals
// into the header, and the deletion of a line.
//
// A header is a CariHareket row with HareketTurKodu 2 and FaturaTurID 0; its
// lines have HareketTurKodu 3 and FaturaID = the header's CariHareketID.
// Every value goes into the statements as a bound parameter. What reads or
// writes the database works on the context given and tells its failure in
// the result.

#include "common/Sonuc.h"
#include "core/Servisler.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

struct TBaglam;

// The window's modes (TFaturaIslemYap) are core's: the account windows open it too.

// "SATIŞ FATURASI" for IslemKodu 0, else "ALIŞ FATURASI".
QString FaturaIslemTuru(int islemKodu);

// A new header's values (fields the dataset lacks are skipped).
void FaturaBaslikYeni(vn::db::Dataset& baslik, int depoID, const QDate& bugun);
// The header's posting rule: IslemTuru, autoAciklama, the number of an empty
// EvrakNo from "SatisFaturaNo"/"AlisFaturaNo" (counter stored), Aciklama.
// Fails with the numbering's failure when no number could be taken.
TSonuc FaturaBaslikIsle(const TBaglam& b, vn::db::Dataset& baslik);
// "Oto.Kod Ver" of the number box: the next number of the invoice's series
// into the header (put into edit), the counter stored. Nothing (a refusal
// without a message) when kodBossaVer (give a code only to an empty box) and
// the box holds a number.
TSonuc FaturaOtoNoVer(const TBaglam& b, vn::db::Dataset& baslik, bool kodBossaVer);

// A new line's copies of the header (after TfonkStok::fnkStokHarOnNew).
void FaturaSatirYeni(vn::db::Dataset& satir, vn::db::Dataset& baslik);
// The line's posting rule: header copies, the amounts of the shared line
// arithmetic (rounded when yuvarla), the direction's side and, with
// autoAciklama, the description.
void FaturaSatirIsle(vn::db::Dataset& satir, vn::db::Dataset& baslik, bool yuvarla);
// The line being posted changes what the sums or the VAT and discount lists
// add up: a new line, or a changed amount or rate.
bool FaturaSatirTutarDegisti(vn::db::Dataset& satir);

// The id of another live sales invoice with the number, or 0. Purchase
// invoices and an empty number are never checked; retail receipts (cashier
// accounts) and income/expense documents never clash. A check that could
// not run fails (with 0).
vn::db::Query EvrakNoKontrolSorgusu(const QString& onEk, const QString& no, int cariHareketID);
TDegerSonuc<int> FaturaEvrakNoBul(const TBaglam& b, const QString& no, int cariHareketID, int islemKodu);

// VAT amounts by rate (rates above 0) and discount amounts by rate set (first
// rate above 0) of an invoice's live lines.
vn::db::Query KdvListeSorgusu(const QString& onEk, int faturaID);
vn::db::Query IskontoListeSorgusu(const QString& onEk, int faturaID);

// "Ara Toplam" typed for a line: the quantity or the unit price it gives.
struct TAraToplamSonuc {
    double Miktar = 0;
    double BFiyat = 0;
};
TAraToplamSonuc AraToplamUygula(double araToplam, bool kdvDahil, double kdvOran, double miktar, double bFiyat);

// A discount amount typed for a line: the first rate it gives over the
// line's subtotal; false when the subtotal is 0 or below.
bool IskontoOraniHesapla(double iskontoTutar, double araToplam, double* oran);

// A number typed by the user in the locale's form; false for anything else
// ("1.2.3", "-", empty).
bool FaturaSayiOku(const QString& metin, double* sayi);

// What the write-back writes: the header's values at that moment and the
// sums last opened.
struct TFaturaGeriYazim {
    int CariHareketID = 0;
    int IslemKodu = 0;
    int CariID = 0;
    int DepoID = 0;
    QDateTime Tarih;
    QString EvrakNo, ChUnvan, FaturaAdresi, FaturaIli, FaturaIlce, FaturaVergiNo, FaturaVergiDairesi;
    double NetTutar = 0;  // TT_NetTutar
    double TutarKDVHaric = 0, TutarKDVDahil = 0, IskontoTutar = 0, KDVTutar = 0;
    QString TutarYaziIle;

    // The header's fields from its dataset and the sums from HSBFaturaTutar.
    static TFaturaGeriYazim Oku(vn::db::Dataset& baslik, vn::db::Dataset& toplam);
};
// The two statements in order: header fields into the lines, totals into the
// header (stored procedures on SQL Server). Empty when the header has no id
// or no account.
QList<vn::db::Query> FaturaGeriYazimSorgulari(const QString& onEk, int tur, const TFaturaGeriYazim& v);
// Runs them in one transaction; on a failure nothing is changed and the
// result carries the engine's message and the statement. Done also when
// there was nothing to write.
TSonuc FaturaGeriYaz(const TBaglam& b, const TFaturaGeriYazim& v);

// Deletes a line: its serial rows and its soft-delete in one transaction.
TSonuc FaturaSatirSil(const TBaglam& b, int satirID, const QDateTime& simdi);
// Takes the dispatch notes off an invoice in one transaction: the invoice's
// lines lose their invoiced state and leave the invoice (FaturaID 0), the
// notes' headers lose theirs.
TSonuc FaturaIrsaliyeCikar(const TBaglam& b, int faturaID);
// Deletes an invoice in one transaction: the dispatch notes are released as
// above (their lines go back to their notes), the invoice's own lines and
// its header are flagged deleted, its serial rows removed. Payment rows stay.
// Nothing for an id of 0.
QList<vn::db::Query> FaturaSilSorgulari(const QString& onEk, int faturaID, const QDateTime& simdi);
TSonuc FaturaSil(const TBaglam& b, int faturaID, const QDateTime& simdi);
