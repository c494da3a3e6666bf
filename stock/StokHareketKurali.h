#pragma once

// The posting rule of a stock row of CariHareket: the line figures of the
// full form copied into the stored columns, the direction's side of the
// amounts and quantities, the payment columns and the document number. Every
// stock window calls it just before storing a row, with its own options.

#include "core/FonkStok.h"  // StokMiktarMetni
#include "platform/db/Dataset.h"

#include <QDateTime>
#include <QString>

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
// False when the document number could not be taken (the row is unchanged
// then in that column; the error window has told why).
bool StokHareketIsle(vn::db::Dataset& satir, const TStokIsleSecenek& secenek);
