#pragma once

// The posting rule of a stock row of CariHareket: the line figures of the
// full form copied into the stored columns, the direction's side of the
// amounts and quantities, the payment columns and the document number. Every
// stock window calls it just before storing a row, with its own options.
// Beside it, the values a new stock row starts with in the stock windows and
// the statements, save and delete of the stock movement dialog
// (stock/FrmStokHarEkleDuzelt.h).

#include "common/Sonuc.h"
#include "core/FonkStok.h"  // StokMiktarMetni
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QDateTime>
#include <QString>

struct TBaglam;

#include <optional>

struct TStokIsleSecenek {
    bool VarsayilanAciklama = true;  // empty Aciklama -> "SATIŞ- ..." / "ALIŞ- ..."
    bool AciklamaStokAdi = false;    // empty Aciklama -> StokAdi alone (after the payment columns)
    bool KasaBankaAdiYaz = true;     // clear KasaBankaAdi
    bool EvrakNoVer = true;          // number an empty EvrakNo from "CariHareketEvrakNo"
    std::optional<int> CariID;       // the window's account put on the row first
    // A production line: the order header's id, date and warehouse, and its
    // general discount as a sixth discount.
    struct Uretim {
        int FaturaID = 0;
        QDateTime Tarih;
        int DepoID = 0;
        double IskGenelOran1 = 0;
    };
    std::optional<Uretim> UretimBaslik;

    static TStokIsleSecenek Diyalog() { return {}; }
    static TStokIsleSecenek Devir(int devirCariID);
    static TStokIsleSecenek HareketCari();
    static TStokIsleSecenek TransferVeExcel();
    static TStokIsleSecenek UretimSatiri(const Uretim& baslik);
};

// Applies the rule to the current row, which is put in edit when it is not.
// Fails with the numbering's failure when the document number could not be
// taken (the row is unchanged then in that column).
TSonuc StokHareketIsle(const TBaglam& b, vn::db::Dataset& satir, const TStokIsleSecenek& secenek);

// The values a new stock row starts with in the stock windows, in the row
// being added: the account, the day, a purchase (IslemKodu 1) of kind 1
// "STOK" on open account, quantity 1 at price 0 with VAT included, and the
// current warehouse of `depo` when it has one (DepoID, DepoAdi,
// HSB_DepoAdi). Columns the row does not have are left out.
void YeniStokHareketDegerleri(vn::db::Dataset& satir, int cariID, vn::db::Dataset* depo,
                              const QDate& bugun = QDate::currentDate());
// The card's identity on the row: StokID, Barkod, StokKoduTXT, StokAdi,
// StokBirim (and HSB_StokAdi where the row has it).
void StokKartiniSatiraKoy(vn::db::Dataset& satir, vn::db::Dataset& kart);

struct TStokHareketSQL {
    // The dialog's row: the three name sub-selects and the row's columns. A
    // new row (yeni) names the card and account given, a stored one its own.
    static vn::db::Query HareketSQL(const QString& onEk, int iHareketID, int iCariID, int iStokID, bool yeni);
    // The account the row is shown with.
    static vn::db::Query CariSQL(const QString& onEk, int CariID);
    // Flags a live row deleted with the day and time.
    static vn::db::Query SilSQL(const QString& onEk, int CariHareketID, const QDateTime& simdi);
};

// The dialog's save: refused without an account ("Firma/Cari Hesap yok. ...")
// or a card ("Stok Seçilmemiş. Lüften stok seçin"); then the posting rule
// and the row stored (a failure titled "Stok Alış / Satış").
TSonuc StokHareketKaydet(const TBaglam& b, vn::db::Dataset& satir);
// The dialog's delete: the live row flagged; the value is the rows flagged,
// and only a flagged row is told "Kayıt başarıyla silindi".
TDegerSonuc<int> StokHareketSil(const TBaglam& b, int CariHareketID, const QDateTime& simdi);
