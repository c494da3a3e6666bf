#pragma once

// One production order being worked on, without its window: the header (a
// CariHareket row of kind 250), its stock rows (kind 9, FaturaID the
// header's id), the warehouses and the order's totals as datasets; the
// entry modes under the right "ScrYetkiUretimIslem", the recipe put on the
// header, the production step, the warehouse change and the closing step.
// It works on the context given to Ac and tells every outcome in its
// results; the order window (stock/FrmUretEkleDuzelt.h) drives it, asks the
// user where a question is due and shows the results:
//
//   const TDegerSonuc<TUretimBelge::TUretimDurumu> d = belge.UretimKontrol();
//   if (!SonucGoster(d)) return;
//   if (!Dialogs::yesNo(...)) return;
//   if (d.deger == TUretimBelge::OncedenYapilmis && !Dialogs::yesNo(...)) return;
//   const TDegerSonuc<int> s = belge.UretimYap(QDateTime::currentDateTime());
//
// A production is one transaction: the header saved, the rows of an earlier
// run flagged, the product row and the line rows written, or nothing at all.
// A row is one line of the recipe scaled to the order's quantity
// (UretimSatirlari), stored by the posting rule's production variant.

#include "common/Sonuc.h"
#include "core/Baglam.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The modes of the production order window.
enum TUretimYapForm : int { UYFSaltOkunur = 0, UYFDuzelt = 1, UYFEkle = 2 };

// One row of a recipe as production reads it (header or line).
struct TReceteKaydi {
    int ReceteID = 0;
    int IslemKodu = 0;  // 1 produced, 0 consumed
    int StokID = 0;
    QString StokAdi, StokBirim, StokKoduTXT, Barkod;
    double Miktar = 0;
    double BFiyat = 0;
    bool KDVDahil = false;
    double KDVOran = 0;
    QString ReceteAdi;  // the header's
};

// A stock row of a production before it is stored: what the recipe row
// gives it, scaled to the order, in the order's warehouse, with the figures
// of the full line form (the order's general discount taking part). The
// direction's side, the texts and the order's id are the posting rule's.
struct TUretimSatiri {
    int IslemKodu = 0;
    int StokID = 0;
    QString StokAdi, StokBirim, StokKoduTXT, Barkod;
    double Miktar = 0;
    double BFiyat = 0;
    bool KdvDahil = false;
    double KDVOran = 0;
    int DepoID = 0;
    QString DepoAdi;
    double Tutar = 0;  // = NetTutar
    double TutarKDVHaric = 0;
    double TutarKDVDahil = 0;
    double KDVTutar = 0;
    double IskontoTutar = 0;
};

// The rows of a production of `miktar` from the recipe: the product row
// from the header (quantity the order's, priced at the recipe's unit cost),
// then one row per line in the given order with quantity miktar ÷ the
// recipe's quantity × the line's. A recipe of quantity 0 is refused with
// "Reçete miktarı sıfır olamaz.".
TDegerSonuc<QList<TUretimSatiri>> UretimSatirlari(const TReceteKaydi& baslik, const QList<TReceteKaydi>& satirlar,
                                                  double miktar, int DepoID, const QString& DepoAdi,
                                                  double IskGenelOran1 = 0);

struct TUretimSQL {
    using Sorgu = vn::db::Query;
    // The live header with its warehouse's name.
    static Sorgu BaslikSQL(const QString& onEk, int uretimID);
    // The live rows of an order in their order, with warehouse and card
    // names and the kind text.
    static Sorgu SatirlarSQL(const QString& onEk, int tur, int uretimID);
    // Uret_Bakiye: TTGirenStokTutar, TTCikanStokTutar, TTKalanStokTutar of
    // the order's live rows.
    static Sorgu BakiyeSQL(const QString& onEk, int uretimID);
    // A recipe's header and its lines (deleted ones too: an order of a
    // recipe deleted since is produced again from it), in their order.
    static Sorgu ReceteSQL(const QString& onEk, int receteID);
    // Flags the live rows of an order with the day and time.
    static Sorgu SatirlariSilindiSQL(const QString& onEk, int uretimID, const QDateTime& simdi);
    static Sorgu BaslikSilindiSQL(const QString& onEk, int uretimID, const QDateTime& simdi);
    // The rows take the warehouse (the change asked for).
    static Sorgu DepoYazSQL(const QString& onEk, int uretimID, int depoID, const QString& depoAdi);
    // The closing step: the rows take the header's date, number + " ", kind
    // 9 and warehouse.
    static Sorgu YaySQL(const QString& onEk, int uretimID, const QDateTime& tarih, const QString& evrakNo, int depoID);
};

class TUretimBelge {
public:
    enum class TAcilis { Acik, Reddedildi, Bulunamadi };
    enum TUretimDurumu { Yapilabilir, OncedenYapilmis };

    TUretimBelge();
    TUretimBelge(const TUretimBelge&) = delete;
    TUretimBelge& operator=(const TUretimBelge&) = delete;

    vn::db::Dataset AdoUretim;       // the header (one row)
    vn::db::Dataset AdoUretHareket;  // its live rows
    vn::db::Dataset AdoUretBakiye;   // its totals (Uret_Bakiye)
    vn::db::Dataset AdoDepo;         // the live warehouses

    // Opens an order (or a new one, UYFEkle: today, "ÜRETİM AÇIKLAMASI
    // GİRİN", the first warehouse; not written until saved). A user whose
    // right is "SALTOKUNUR" cannot start one (Reddedildi, "Yeni üretim yapma
    // yetkiniz bulunmuyor") and sees the others read only. An order that is
    // not there (or deleted) is Bulunamadi.
    TDegerSonuc<TAcilis> Ac(const TBaglam& b, int iUretimID, TUretimYapForm mod);
    const TBaglam& Baglam() const { return m_b; }
    TUretimYapForm Mod() const { return m_mod; }
    bool SaltOkunur() const { return m_mod == UYFSaltOkunur; }
    // The header's id, 0 before it is written.
    int BaslikID() const;
    int ReceteID() const;

    // The rows and the totals of the order.
    TSonuc SatirlariAc();
    // Saves a pending header edit: the automatic code of "UretimEvrakNo"
    // into EvrakNo (a new one unless the setting keeps a code there), then
    // the post. Nothing to save is a success.
    TSonuc BaslikKaydet();
    // The code rule alone (the code button); an empty value: nothing to do.
    TDegerSonuc<QString> EvrakNoVer();
    // The recipe chosen: its id and name, its product, and its quantity as
    // the order's.
    TSonuc ReceteAta(const TReceteKaydi& recete);
    // The warehouse chosen from the list: the header saved with it and every
    // live row moved to it, in one transaction; the rows read again.
    TSonuc DepoDegistir(int depoID, const QString& depoAdi);

    // Whether the order can be produced: refused without a recipe ("Üretim
    // yapmak için bir ürün reçetesi seçin.") or with a recipe of quantity 0
    // ("Reçete miktarı sıfır olamaz."); OncedenYapilmis when it has live rows.
    TDegerSonuc<TUretimDurumu> UretimKontrol();
    // The production, in one transaction: the header saved, the live rows
    // of an earlier run flagged, the product row and the line rows written
    // by the posting rule. The value: the rows flagged. On a failure nothing
    // is written and the header is as it was before (unsaved edits kept).
    TDegerSonuc<int> UretimYap(const QDateTime& simdi);

    // The closing step: a pending header edit is dropped, and when the order
    // has rows, they take its date, number, kind and warehouse.
    TSonuc Kapat();

private:
    struct TBaslikDurumu {
        int id = 0;
        bool duzenleniyor = false;
        QList<QPair<QString, QVariant>> degerler;
    };
    TBaslikDurumu baslikDurumu();
    void baslikGeriYukle(const TBaslikDurumu& d);
    TSonuc baslikAc(int id);
    TSonuc uretimYaz(const QDateTime& simdi, int* silinen);
    QString depoAdi(int depoID) const;

    TBaglam m_b;
    TUretimYapForm m_mod = UYFEkle;
};
