/*
 * Builds the context a rule takes from the running session, and supplies default settings to a
 * context that carries none.
 */
#include "core/Baglam.h"

#include "core/AktifOturum.h"
#include "core/Globals.h"
#include "core/ProgramAyarlari.h"

const TProgramAyarlari& TBaglam::ayarlar() const
{
    static const TProgramAyarlari varsayilan;
    return ayar ? *ayar : varsayilan;
}

TBaglam AktifBaglam()
{
    TBaglam b;
    b.baglanti = AnaBaglanti();
    b.onEk = Oturum().TabloOnEki;
    b.tur = Oturum().VeriTabaniTuru;
    b.ayar = &ProgramAyari();
    vn::db::Dataset* kullanici = AktifOturum ? AktifOturum->AdoAktifUser : nullptr;
    // Without an open user row the context keeps kullaniciID 0 and anaHesap false.
    if (kullanici && kullanici->isOpen() && !kullanici->isEmpty()) {
        b.kullaniciID = kullanici->field(QStringLiteral("KullaniciID")).asInteger();
        // A row without the AnaHesap column counts as not a main account.
        const vn::db::Field* ana = kullanici->findField(QStringLiteral("AnaHesap"));
        b.anaHesap = ana && ana->asBoolean();
    }
    return b;
}
