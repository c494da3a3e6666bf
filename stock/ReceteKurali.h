#pragma once

// Production recipes (UrunRecete: a header row, AnaReceteID 0, and its lines,
// AnaReceteID the header's id) without their windows: a line's figures, the
// recipe's cost, a new row's values, the statements of the editor, the list
// and the picker, the saves and the deletes. The recipe windows
// (stock/FrmUrunRecete.h, FrmUrunReceteList.h, FrmUrunReceteSec.h) read their
// widgets, call these and show the results:
//
//   const TSonuc s = ReceteBaslikKaydet(AktifBaglam(), *AdoRecete);
//   if (!SonucGoster(s)) ...
//
// The cost of a recipe is its unit cost: what one unit of the product takes,
// Σ(line quantity × line price) ÷ the quantity the recipe yields, since the
// production order prices the product row with it; the net total is the sum
// of the lines' VAT-inclusive totals. Both over the live lines.

#include "common/Sonuc.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

struct TBaglam;
namespace vn::db {
class Dataset;
class Transaction;
}

// The modes of the recipe editor.
enum TUrunOlusturDuzeltForm : int { UODSaltOkunur = 0, UODDuzeltme = 1, UODYeniEkle = 2 };

inline const QString kReceteSifirMiktar = QStringLiteral("Reçete miktarı sıfır olamaz.");

// ---------------------------------------------------------------- figures

// "ÜRETİM GİRİŞİ" for a row whose stock is produced (IslemKodu not 0),
// "ÜRETİM ÇIKIŞI" for one that is consumed.
QString ReceteIslemTuru(int IslemKodu);

// The computed columns of a line (HSBKDVTutar, HSBNetTutar): empty when the
// price is 0; otherwise of the amount Miktar × BFiyat the VAT it includes
// (KDVDahil) or adds, and the net total, never rounded.
struct TReceteSatirHesap {
    std::optional<double> HSBKDVTutar;
    std::optional<double> HSBNetTutar;
};
TReceteSatirHesap ReceteSatirHesapla(double Miktar, double BFiyat, bool KDVDahil, double KDVOran);

// The cost of a recipe from its live lines and the quantity it yields: BFiyat
// Σ(Miktar × BFiyat) ÷ yield (0 for a yield of 0), NetTutar Σ NetTutar.
struct TReceteSatirDegeri {
    double Miktar = 0;
    double BFiyat = 0;
    double NetTutar = 0;
};
struct TReceteMaliyeti {
    double BFiyat = 0;
    double NetTutar = 0;
};
TReceteMaliyeti ReceteMaliyetiHesapla(double receteMiktari, const QList<TReceteSatirDegeri>& satirlar);

// ---------------------------------------------------------------- rows

// A new header: "YENİ REÇETE", produced (IslemKodu 1), quantity 1, price and
// VAT 0. A new line of the header receteID: consumed (0), quantity 1, price
// and VAT 0. In the row being added; columns the row lacks are left out.
void YeniReceteBaslikDegerleri(vn::db::Dataset& baslik);
void YeniReceteSatirDegerleri(vn::db::Dataset& satir, int receteID);
// The picked card on a header or line (the row is put in edit): its
// identity, the VAT flag of its purchase price, its VAT rate and its
// purchase price 1. Later changes of the card do not reach the recipe.
void ReceteKartiniKoy(vn::db::Dataset& satir, vn::db::Dataset& kart);

// ---------------------------------------------------------------- statements

struct TReceteSQL {
    using Sorgu = vn::db::Query;
    // The header of a recipe, whatever its flag.
    static Sorgu BaslikSQL(const QString& onEk, int receteID);
    // The live lines of a recipe, in their order, with the card's current
    // name (HSB_StokAdi) when adlar.
    static Sorgu SatirlarSQL(const QString& onEk, int receteID, bool adlar = false);
    // The live headers (the list and the picker), by name.
    static Sorgu ListeSQL(const QString& onEk);
    // What a recipe's cost is made of: Σ(Miktar × BFiyat) and Σ NetTutar of
    // its live lines, and the header's quantity.
    static Sorgu MaliyetSQL(const QString& onEk, int receteID);
    static Sorgu MaliyetYazSQL(const QString& onEk, int receteID, const TReceteMaliyeti& m);
    // A line removed from the table (the editor's delete).
    static Sorgu SatirSilSQL(const QString& onEk, int satirID);
    // The flags of a recipe's delete: its lines, then its header.
    static Sorgu SatirlariSilindiSQL(const QString& onEk, int receteID, const QDate& bugun);
    static Sorgu BaslikSilindiSQL(const QString& onEk, int receteID, const QDate& bugun);
};

// ---------------------------------------------------------------- rules

// The mode the editor opens in for the context's user: a user whose right
// "ScrYetkiUretimRecete" is "SALTOKUNUR" cannot start a recipe ("Yeni reçete
// ekleme yetkiniz bulunmuyor.") and sees the others read only.
TDegerSonuc<TUrunOlusturDuzeltForm> ReceteAcilisModu(const TBaglam& b, TUrunOlusturDuzeltForm istenen);
// The same right for the list's delete: "Reçete silme yetkiniz bulunmuyor."
// for a read-only user.
TSonuc ReceteSilmeYetkisi(const TBaglam& b);

// The cost of the recipe from its live lines, as it stands in the database.
TDegerSonuc<TReceteMaliyeti> ReceteMaliyetiOku(const TBaglam& b, int receteID, std::optional<double> receteMiktari = {});
// Reads the cost and writes it into the header row.
TDegerSonuc<TReceteMaliyeti> ReceteMaliyetiGuncelle(const TBaglam& b, int receteID);

// Saves the header: its cost once it has been saved before (with the
// quantity being typed), then the automatic code of "ReceteEvrakNo" into
// ReceteKoduTXT (a new code unless the setting "Kod bölümü boşsa otomatik
// kodu aktar." is ticked and the field holds one), then the post. The row is
// put in edit when it is not.
TSonuc ReceteBaslikKaydet(const TBaglam& b, vn::db::Dataset& baslik);
// The code rule alone (the code button): the code given, or nothing to do
// (an empty value) when the setting keeps the code there.
TDegerSonuc<QString> ReceteKodu(const TBaglam& b, const QString& mevcut);

// Every post of a recipe's lines dataset, the editor's own and its grid's,
// writes the line's VAT and net total and the header's recomputed cost in
// one transaction: the line is stored with its cost or not at all.
//
//   m_kayit.Bagla(*AdoReceteHareket, [] { return AktifBaglam(); }, [this] { return receteID(); });
//   if (!AdoReceteHareket->post()) m_kayit.Vazgec();     // a refused post ends its transaction
//
// A cost that could not be written rolls the line back: the dataset then no
// longer matches the table and is loaded again by its window (Sonuc tells).
class TReceteSatirKaydi {
public:
    TReceteSatirKaydi();
    ~TReceteSatirKaydi();
    TReceteSatirKaydi(const TReceteSatirKaydi&) = delete;
    TReceteSatirKaydi& operator=(const TReceteSatirKaydi&) = delete;

    void Bagla(vn::db::Dataset& satirlar, std::function<TBaglam()> baglam, std::function<int()> receteID);
    // A post that refused after it began (the grid's postFailed, a false
    // post()): its transaction is rolled back.
    void Vazgec();
    // After each finished post: the cost written, or why the line was rolled back.
    std::function<void(const TDegerSonuc<TReceteMaliyeti>&)> Sonuc;

private:
    std::function<TBaglam()> m_baglam;
    std::function<int()> m_receteID;
    std::unique_ptr<vn::db::Transaction> m_islem;
};

// The editor's delete of a line: the row removed ("Kayıt silindi") and the
// header's cost written again, in one transaction.
TSonuc ReceteSatirSil(const TBaglam& b, int receteID, int satirID);
// The list's delete: after the right, the lines and then the header flagged
// with the day, in one transaction; "Kayıt Başarıyla Silindi." (titled
// "Kayıt Sil") once committed. Production made with the recipe stays.
TSonuc ReceteSil(const TBaglam& b, int receteID, const QDate& bugun);
