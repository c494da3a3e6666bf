/*
 * Owns the lifetime of the global service pointers. init() fills only those that are null, so a
 * second call keeps the existing objects, and shutdown() deletes and nulls them so that init() can
 * run again.
 */
#include "core/ui/CoreServices.h"

#include "core/AktifOturum.h"
#include "core/ui/Fonk.h"
#include "core/FonkDB.h"
#include "core/ui/FrmError.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/Globals.h"
#include "core/ui/KontrolData.h"
#include "core/Yetki.h"

namespace CoreServices {

void init(vn::db::Connection* anaBaglanti)
{
    // A null argument leaves a connection set earlier in place.
    if (anaBaglanti)
        SetAnaBaglanti(anaBaglanti);
    if (!FonkDB)
        FonkDB = new TFonkDB;
    if (!Fonk)
        Fonk = new TFonk;
    if (!frmError)
        frmError = vn::ui::Form::create<TfrmError>();
    if (!AktifOturum)
        AktifOturum = new TAktifOturum;
    if (!YetkiDeposu)
        YetkiDeposu = new TYetkiDeposu;
    if (!KontrolData)
        KontrolData = new TKontrolData;
    if (!FrmYazdirDizayn)
        FrmYazdirDizayn = new TFrmYazdirDizayn;
}

void shutdown()
{
    // The services created first, Fonk and FonkDB, go last, and the connection is cleared after
    // them.
    delete KontrolData;
    KontrolData = nullptr;
    delete FrmYazdirDizayn;
    FrmYazdirDizayn = nullptr;
    delete YetkiDeposu;
    YetkiDeposu = nullptr;
    delete AktifOturum;
    AktifOturum = nullptr;
    delete frmError;
    frmError = nullptr;
    delete Fonk;
    Fonk = nullptr;
    delete FonkDB;
    FonkDB = nullptr;
    SetAnaBaglanti(nullptr);
}

}  // namespace CoreServices
