#pragma once

// The rules of the single-account desk (the caller window and the quick
// operations window): the orders tab's list and its status texts, the
// delete of an order with its lines, and the look-up of a calling number
// among the account cards.
//
//   adoSiparis->setQuery(CariMasaSiparisSQL(s, b.tur, b.onEk));
//   const TDegerSonuc<int> n = CariMasaSiparisSil(AktifBaglam(), SiparisID);
//   ADOCariKart->setQuery(ArayanCariSQL(numara, AdoAlanListesi(*ADOCariKart), b.onEk));
//
// Values are bound; a range's end day counts to its last second.

#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QString>

namespace vn::db {
class Dataset;
}  // namespace vn::db
struct TBaglam;

// The orders tab: the order headers of every account (the account's title
// in a column), newest ids last.
struct TCariMasaSiparisSecenekleri {
    bool KayitTarihi = false;  // "Kayıt Tarih Aralığı"
    QDate KayitBasla, KayitBitis;
};
vn::db::Query CariMasaSiparisSQL(const TCariMasaSiparisSecenekleri& s, int tur, const QString& onEk);
// Declares the orders dataset's fields, calculated ones included, and its onCalcFields.
void CariMasaSiparisAlanlari(vn::db::Dataset& ds);
// "FATURALANDI" when every line is invoiced (also for none), "BİR KISMI
// FATURALANDI" when some are, else "BEKLİYOR".
QString CariMasaFaturalanmaDurumu(int RcCount, int RcFaturalandi);
// "VERİLEN SİPARİŞLER" for a given order (IslemKodu not 0), else "ALINAN SİPARİŞLER".
QString CariMasaSiparisTuru(int IslemKodu);

// Flags the order's lines and then its header deleted (Silindi, SilmeTarih
// now) in one transaction. The number of rows flagged: 0 when the order
// was no longer there; a failure flags nothing.
TDegerSonuc<int> CariMasaSiparisSil(const TBaglam& b, int SiparisID);

// The cards whose Tel1, Tel2 or Tel3 holds the number, deleted cards left
// out, lowest id first; the number is bound as it came (no reformatting).
// An empty or blank number, or one holding a LIKE wildcard, matches nothing.
vn::db::Query ArayanCariSQL(const QString& numara, const QString& alanListesi, const QString& onEk);
// The first card of ArayanCariSQL; 0 when none holds the number.
TDegerSonuc<int> ArayanCariBul(const TBaglam& b, const QString& numara);
