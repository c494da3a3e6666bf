#pragma once

// The stock movement desks without their windows: "STOK HAREKETLERİ" of an
// account (stock/FrmStokHareketCari.h: rows typed, scanned and picked) and
// of a stock card (the same window, read only, every account's rows of the
// card). One list, the side (account or card) as data; beside it the
// balance panel of an account, the store and delete of a row with the
// right ScrYetkiStokHareket checked in the rule itself, so that every way
// into a store (grid, F5, barcode box, the close question) is guarded alike.
//
//   TStokHareketCariFiltresi f = StokHareketCariVarsayilan(SHTCari, QDate::currentDate());
//   f.ID = cariID;
//   AdoHareket->setQuery(StokHareketCariSQL(f, b.onEk, b.tur));
//
// Statements in the program's dialect, typed values bound.

#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

struct TBaglam;
namespace vn::db {
class Dataset;
}

// Whose rows: an account's (CariID) or a card's (StokID).
enum TStokHareketTaraf : int { SHTCari = 0, SHTStok = 1 };
// "İŞLEM TÜRÜ": "Tüm Kayıtlar", "SATIŞLAR", "ALIŞLAR".
enum TStokHareketIslem : int { SHITumu = 0, SHISatis = 1, SHIAlis = 2 };

struct TStokHareketCariFiltresi {
    TStokHareketTaraf Taraf = SHTCari;
    int ID = 0;                       // the account or the card
    bool FaturaHareketleri = false;   // "Fatura Hareketlerini Göster": document lines (kind 3) too
    TStokHareketIslem IslemTuru = SHITumu;
    bool TarihAralik = true;          // "Kayıt Tarih Aralığı"
    QDate Basla, Bitis;               // both days whole
};

// The current month on the day.
TStokHareketCariFiltresi StokHareketCariVarsayilan(TStokHareketTaraf taraf, const QDate& bugun);

// The rows with HSB_DepoAdi, HSB_StokAdi and HSB_ChUnvan, TTIslemTuruTXT and
// every column of the row (the account desk stores them). No order.
vn::db::Query StokHareketCariSQL(const TStokHareketCariFiltresi& f, const QString& onEk, int tur);
// GirStokMik, CikStokMik, KalanStokMik, GirStokTutar, CikStokTutar, KalanStokTutar.
vn::db::Query StokHareketCariToplamSQL(const TStokHareketCariFiltresi& f, const QString& onEk, int tur);
// The calculated columns of the list (the full form of the line arithmetic).
void StokHareketCariHesapKur(vn::db::Dataset& ds);

// ---------------------------------------------------------------- the balance panel

// Money movements of the account (kinds below 100 but 3). Without a date
// range the three stock-row buckets are empty; with one every live stock row
// lies in exactly one of before, within and after, and BitisTarih is before
// plus within (everything up to the end of the end day).
struct TStokHareketBakiye {
    double TopBorc = 0;
    double TopAlacak = 0;
    double TopBakiye = 0;
    std::optional<double> Onceki;     // HSB_OncekiBakiye
    std::optional<double> Sonraki;    // HSB_SonrakiBakiye
    std::optional<double> BitisTarih; // HSB_BitisTarihBakiye
    // The shown values.
    double BorcBakiye() const;        // HSBBorcBakiye
    double AlacakBakiye() const;      // HSBAlacakBakiye
    QString Durum() const;            // HSBBakiyeDurum: "BORÇLU", "ALACAKLI", "---"
    double OncekiBorc() const;        // HsbOncekiBorcBakiye
    double OncekiAlacak() const;      // HSBOncekiAlacakBakiye (not negated)
};
vn::db::Query StokHareketBakiyeSQL(int cariID, const TStokHareketCariFiltresi& f, const QString& onEk, int tur);
TDegerSonuc<TStokHareketBakiye> StokHareketBakiyeOku(const TBaglam& b, int cariID, const TStokHareketCariFiltresi& f);

// ---------------------------------------------------------------- store and delete

inline const QString kStokHareketYetkiYok = QStringLiteral("İşlem yapmaya yetkiniz yok");

// Refused with kStokHareketYetkiYok for a read-only ScrYetkiStokHareket.
TSonuc StokHareketYazilabilir(const TBaglam& b);
// A row of the desk about to be stored, whatever asked for it (the grid
// leaving the row too): the right, a row of kind 1 only (document lines are
// read only here) with a card, then the posting rule in the desk's variant.
TSonuc StokHareketCariHazirla(const TBaglam& b, vn::db::Dataset& satir);
// The same and the row posted. Nothing to store (no row, not being edited)
// is success.
TSonuc StokHareketCariKaydet(const TBaglam& b, vn::db::Dataset& satir);
// The row flagged deleted with the day and time and its serial rows
// removed, in one transaction; kind 1 rows only. The value is the rows
// flagged; "Kayıt başarıyla silindi" only when one was.
TDegerSonuc<int> StokHareketCariSil(const TBaglam& b, int cariHareketID, const QDateTime& simdi);

