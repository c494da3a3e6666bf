#pragma once

// The posting rules the trade documents share: one table of what a document
// kind writes for each direction (the header's and the line's codes and
// names, the number series, the line's side and its stock direction), and
// the header's and the line's defaults and posting rules read from it. The
// invoice and the order are its kinds; a document window adds a row, not a
// copy of the rules.
//
// A header is a CariHareket row; its lines have FaturaID = the header's
// CariHareketID. Fields a dataset lacks are skipped.

#include "common/Sonuc.h"
#include "platform/db/Dataset.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

struct TBaglam;
struct TStokSatirSecenek;
struct TProgramAyarlari;

enum class TBelgeTuru { Fatura, Siparis, Irsaliye, Perakende, GelirGider };

// A rule's access to a row by column name: a column the dataset lacks reads
// empty and takes no value.
vn::db::Field* BelgeAlan(vn::db::Dataset& ds, const char* alan);
QString BelgeMetin(vn::db::Dataset& ds, const char* alan);
int BelgeTamsayi(vn::db::Dataset& ds, const char* alan);
void BelgeYaz(vn::db::Dataset& ds, const char* alan, const QVariant& deger);

// One row: a kind in one direction (IslemKodu 0 sale or received, 1
// purchase or given).
struct TBelgeIsleme {
    TBelgeTuru tur;
    int islemKodu;
    int baslikKodu;               // the header's HareketTurKodu
    const char* baslikAdi;        // its HareketTurAdi
    const char* baslikIslemTuru;  // its IslemTuru, the window's title
    const char* numaraSerisi;     // the series of an empty EvrakNo
    int satirKodu;                // the line's HareketTurKodu
    const char* satirAdi;         // its HareketTurAdi
    const char* satirIslemTuru;   // its IslemTuru
    const char* aciklamaOnEki;    // the start of its generated Aciklama
    bool borc;                    // the line total is a debit (else a credit)
    bool cikan;                   // the quantity goes out of stock (else in)
    // The shared line arithmetic with the settings' rounding and the
    // deductions (invoice); otherwise the full form, never rounded.
    bool ortakHesap;
    // TutarKDVHaric is the amount after discounts (invoice) or the subtotal
    // before them.
    bool haricIskontoSonrasi;
    // The line's Aciklama is written only when the header's autoAciklama
    // asks for it (invoice); otherwise on every post.
    bool otoAciklamaSorulur;
};

// The row of a kind and direction; nullptr for a direction other than 0 and 1.
const TBelgeIsleme* BelgeIslemeBul(TBelgeTuru tur, int islemKodu);
// The row a header of the direction takes: every direction but 0 is the second.
const TBelgeIsleme& BelgeBaslikIslemesi(TBelgeTuru tur, int islemKodu);

// The line's column that holds its header's id: IrsBaslikID for a dispatch
// note (its FaturaID is the invoice it goes into), FaturaID otherwise.
const char* BelgeSatirBagi(TBelgeTuru tur);

// The line arithmetic of the kind: the invoice's shared form (rounded when
// the settings say so) or the full form; the income/expense kind adds the
// header's general discount rate (baslikIskonto) as a sixth one.
TStokSatirSecenek BelgeSatirSecenegi(TBelgeTuru tur, const TProgramAyarlari& ayar, double baslikIskonto = 0);
// The header's general discount rate a line of the kind takes (IskGenelOran1
// of the income/expense kind, else 0).
double BelgeBaslikIskontosu(TBelgeTuru tur, vn::db::Dataset& baslik);

// A new header's values.
void BelgeBaslikYeni(TBelgeTuru tur, vn::db::Dataset& baslik, int depoID, const QDate& bugun);
// The header's posting rule: IslemTuru, the number of an empty EvrakNo from
// the kind's series (counter stored), an empty Aciklama as "<no> nolu
// <IslemTuru>". Fails when no number could be taken.
TSonuc BelgeBaslikIsle(const TBaglam& b, TBelgeTuru tur, vn::db::Dataset& baslik);
// The number button: the next number of the header's series into it (put
// into edit), the counter stored; a refusal without a message when
// kodBossaVer and the box holds a number.
TSonuc BelgeOtoNoVer(const TBaglam& b, TBelgeTuru tur, vn::db::Dataset& baslik, bool kodBossaVer);

// A new line's copies of the header (after TfonkStok::fnkStokHarOnNew).
void BelgeSatirYeni(TBelgeTuru tur, vn::db::Dataset& satir, vn::db::Dataset& baslik);
// The line's posting rule: the header's copies (those the write-back
// carries too, so the line is stored as closing would leave it), the
// amounts of the kind's arithmetic, the direction's side and description.
void BelgeSatirIsle(TBelgeTuru tur, vn::db::Dataset& satir, vn::db::Dataset& baslik, bool yuvarla);
// The same on a line given as column values (a document written in one go).
void BelgeSatirIsle(TBelgeTuru tur, QVariantMap& satir, const QVariantMap& baslik, bool yuvarla);
