#pragma once

// The rules of a trade invoice (sales or purchase) that do not need its
// window: the header's defaults and posting rule, the line's copies of the
// header and its posting rule, the sales number check, the sums and the VAT
// and discount lists of the lines, the header's totals, the write-back of
// header fields into the lines and of the totals into the header, the
// deletion of a line, and an invoice written in one go.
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
#include <QVariantMap>

#include <functional>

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
// The line's posting rule: header copies (those the write-back carries
// too: the line is stored as closing would leave it, its warehouse known to
// the stock-limit check), the amounts of the shared line arithmetic (rounded
// when yuvarla), the direction's side and, with autoAciklama, the
// description.
void FaturaSatirIsle(vn::db::Dataset& satir, vn::db::Dataset& baslik, bool yuvarla);
// The same rule on a line given as column values (a document written in one
// go): the header's copies from baslik, where the line has no value of its own.
void FaturaSatirIsle(QVariantMap& satir, const QVariantMap& baslik, bool yuvarla);
// The line being posted changes what the sums or the VAT and discount lists
// add up: a new line, or a changed amount or rate.
bool FaturaSatirTutarDegisti(vn::db::Dataset& satir);

// The id of another live sales invoice with the number, or 0. Purchase
// invoices and an empty number are never checked; retail receipts (cashier
// accounts) and income/expense documents never clash. A check that could
// not run fails (with 0).
// baslikKodu: the header's HareketTurKodu (300 checks outgoing dispatch notes).
vn::db::Query EvrakNoKontrolSorgusu(const QString& onEk, const QString& no, int cariHareketID, int baslikKodu = 2);
TDegerSonuc<int> FaturaEvrakNoBul(const TBaglam& b, const QString& no, int cariHareketID, int islemKodu,
                                  int baslikKodu = 2);

// VAT amounts by rate (rates above 0) and discount amounts by rate set (first
// rate above 0) of an invoice's live lines.
// bag: the lines' column holding the header's id (BelgeSatirBagi).
vn::db::Query KdvListeSorgusu(const QString& onEk, int faturaID, const char* bag = "FaturaID");
vn::db::Query IskontoListeSorgusu(const QString& onEk, int faturaID, const char* bag = "FaturaID");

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

// What an invoice's lines add up to: the sums the window shows under the
// lines (TT_... of the sums), the VAT amounts by rate and the discount
// amounts by rate set. Computed from the lines the document holds, or read
// by one aggregate statement; never a statement per line.
struct TFaturaToplami {
    double TutarKDVHaric = 0, TutarKDVHaricKesintiDahil = 0, KDVTutar = 0, KDVTutar_TevkDahil = 0, TutarKDVDahil = 0,
           IskontoTutar = 0, OTVTutar = 0, OIVTutar = 0, TevkifatTutar = 0, smm_stopaj_tutar = 0,
           KesintiTOPLAMTutar = 0, NetTutar = 0;
    double KesintiTutar[5] = {};
    double OdenenTutar = 0;  // what the payments pointing at the invoice add up to
    struct Kdv {
        double KDVOran = 0, KDVTutar = 0, KDVTutar_TevkDahil = 0;
    };
    struct Iskonto {
        double IskOran[5] = {};
        double IskontoTutar1 = 0;
    };
    QList<Kdv> KdvListesi;          // rates above 0, ascending
    QList<Iskonto> IskontoListesi;  // rate sets whose first rate is above 0, ascending

    // A sum by its name in the sums dataset ("TT_NetTutar", "TT_KesintiTutar3",
    // "THsbKalanOdeme"); 0 for another name.
    double deger(QStringView ad) const;
};
// The stored amounts and rates of one live line.
struct TFaturaSatirTutari {
    double Tutar = 0, TutarKDVHaric = 0, TutarKDVDahil = 0, KDVTutar = 0, TevkifatTutar = 0, IskontoTutar = 0,
           OTVTutar = 0, OIVTutar = 0, smm_stopaj_tutar = 0, KDVOran = 0;
    double KesintiTutar[5] = {};
    double IskOran[5] = {};
};
// The sums and both lists of the lines, in their order.
TFaturaToplami FaturaToplamiHesapla(const QList<TFaturaSatirTutari>& satirlar);
// A line's quantity, price and amounts and the document's totals with it
// within the amount guard (finite, at most 10.000.000.000.000 either way):
// a price of 1e308 or a NaN never reaches a balance.
TSonuc BelgeSatirTutarlariDenetle(vn::db::Dataset& satir, const TFaturaToplami& toplam);
// The lines of a line dataset (every row: the one being edited with its
// edited values; an appended row that is not being posted is left out when
// yeniSatirHaric). Fields it lacks read 0.
QList<TFaturaSatirTutari> FaturaSatirTutarlari(vn::db::Dataset& satirlar, bool yeniSatirHaric);
// The sums of an invoice's live lines and what was paid on it, by one
// aggregate statement (no lists).
TDegerSonuc<TFaturaToplami> FaturaToplamiOku(const TBaglam& b, int faturaID);

// The header's totals as the lines give them: Tutar, NetTutar, the side of
// its direction, the amounts without and with VAT, the discount, the VAT and
// the amount in words. One text for every invoice, so that it is prepared
// once and run for each posted line.
vn::db::Query FaturaToplamSorgusu(const QString& onEk, int faturaID, int islemKodu, const TFaturaToplami& t,
                                  const QString& tutarYaziIle);
// The header's totals statement of a document kind, for its id, direction
// and sums; the text the same for every call (prepared once).
using TToplamSorgusu = vn::db::Query (*)(const TBaglam& b, int faturaID, int islemKodu, const TFaturaToplami& t);
// The invoice's: FaturaToplamSorgusu with the amount in words.
vn::db::Query FaturaBaslikToplamSorgusu(const TBaglam& b, int faturaID, int islemKodu, const TFaturaToplami& t);
// The same columns without the amount in words (the kinds that have none).
vn::db::Query BelgeBaslikToplamSorgusu(const TBaglam& b, int faturaID, int islemKodu, const TFaturaToplami& t);
// Reads the sums of a document's live lines (one statement) and writes them
// into its header by the kind's statement; in the caller's transaction when
// there is one.
TSonuc BelgeToplamlariniYenile(const TBaglam& b, int faturaID, TToplamSorgusu sorgu);
// Deletes a line of a document: its serial rows, its soft-delete and its
// header's totals without it, in one transaction.
TSonuc BelgeSatirSil(const TBaglam& b, int satirID, const QDateTime& simdi, TToplamSorgusu sorgu);
// The amount in words of the settings' units, as the write-back writes it.
QString FaturaTutarYazisi(const TBaglam& b, double netTutar);
// Reads the sums of the invoice's live lines (one statement) and writes them
// into its header; in the caller's transaction when there is one.
TSonuc FaturaToplamlariniYenile(const TBaglam& b, int faturaID);

// An invoice written in one go (an order or a dispatch note made an invoice,
// a till receipt, an import): the stored columns of its header and of each
// line, as they would be typed.
struct TFaturaVerisi {
    QVariantMap Baslik;           // IslemKodu, CariID, Tarih, EvrakNo, DepoID, ChUnvan, ...
    QList<QVariantMap> Satirlar;  // StokID, StokAdi, Miktar, BFiyat, KDVOran, IskOran1, ...
};
// Writes it in one transaction: the header (its defaults and posting rule,
// its totals from the lines) and the lines through the line's posting rule as
// multi-row inserts prepared once. Anything failing leaves nothing, the
// number drawn included; a sales number another invoice has is refused
// ("<no> nolu Fatura Zaten Mevcut"). deger: the header's id.
TDegerSonuc<int> FaturaTekSeferdeYaz(const TBaglam& b, const TFaturaVerisi& v);

// What the write-back writes: the header's values at that moment and the
// sums of its lines.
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

    // The header's fields from its dataset and the sums given.
    static TFaturaGeriYazim Oku(vn::db::Dataset& baslik, const TFaturaToplami& toplam);
};
// The header's fields into its live lines, which get the line code satirKodu.
vn::db::Query BelgeSatirlaraYazSorgusu(const QString& onEk, const TFaturaGeriYazim& v, int satirKodu);
// The two statements in order: header fields into the lines, totals into the
// header (stored procedures on SQL Server unless duzIfadeler: plain
// statements on every kind). Empty when the header has no id or no account.
QList<vn::db::Query> FaturaGeriYazimSorgulari(const QString& onEk, int tur, const TFaturaGeriYazim& v,
                                              bool duzIfadeler = false);
// Runs them in one transaction; on a failure nothing is changed and the
// result carries the engine's message and the statement. Done also when
// there was nothing to write.
TSonuc FaturaGeriYaz(const TBaglam& b, const TFaturaGeriYazim& v, bool duzIfadeler = false);

// Deletes a line: its serial rows, its soft-delete and its header's totals
// without it, in one transaction.
TSonuc FaturaSatirSil(const TBaglam& b, int satirID, const QDateTime& simdi);
// Takes the dispatch notes off an invoice in one transaction: the invoice's
// lines lose their invoiced state and leave the invoice (FaturaID 0), the
// notes' headers lose theirs, the header's totals follow the lines left.
TSonuc FaturaIrsaliyeCikar(const TBaglam& b, int faturaID);
// Deletes an invoice in one transaction: the dispatch notes are released as
// above (their lines go back to their notes), the invoice's own lines and
// its header are flagged deleted, its serial rows removed. Payment rows stay.
// Nothing for an id of 0. An invoice that a live return points at is
// refused (kIadeliFaturaSilinemez): the link is cut first.
QList<vn::db::Query> FaturaSilSorgulari(const QString& onEk, int faturaID, const QDateTime& simdi);
TSonuc FaturaSil(const TBaglam& b, int faturaID, const QDateTime& simdi);
inline const QString kIadeliFaturaSilinemez = QStringLiteral(
    "Bu faturaya bağlı bir iade faturası var. Faturayı silmeden önce iade faturası bağlantısını koparın.");
// The flags of a document's deletion: its lines (FaturaID), then its header;
// rows deleted before keep their deletion time. Empty for an id of 0.
QList<vn::db::Query> BelgeSatirBaslikSilSorgulari(const QString& onEk, int faturaID, const QDateTime& simdi);

// Runs the steps in one transaction (joining the caller's); the first failure
// rolls everything back and is returned.
TSonuc FaturaIslemi(const TBaglam& b, const std::function<TSonuc()>& adimlar);
// Runs the statements in order, stopping at the first failure (its message
// and statement).
TSonuc FaturaSorgulariCalistir(const TBaglam& b, const QList<vn::db::Query>& sorgular);
