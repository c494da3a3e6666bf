#include "database/VeriTabaniKurulum.h"

#include "core/AktifOturum.h"
#include "core/FonkDB.h"
#include "core/FormGetir.h"
#include "core/MenuKomutlari.h"
#include "database/FrmKullaniciList.h"
#include "database/FrmSirketDonemIslem.h"
#include "database/YonetimKurali.h"

void VeriTabaniKur()
{
    // Users and rights: however the window ends, the rights cache is the
    // active user's again.
    MenuKomutlari::Kaydet(QStringLiteral("mAyarKullaniciIslemleri"), [] {
        struct AktifYetkiler {
            ~AktifYetkiler() { TFrmKullaniciList::YetkiCacheAc(AktifKullaniciID()); }
        } geri;
        FormGetir(FrmKullaniciList)->showModal();
    });
    // Companies and periods: the main window's company and period rows are
    // read again after the window closes (a name or logo may have changed).
    MenuKomutlari::Kaydet(QStringLiteral("mAyarSirketDonemIslem"), [] {
        struct AktifSirketDonem {
            ~AktifSirketDonem()
            {
                if (!FonkDB || !AktifOturum)
                    return;
                FonkDB->AdoReLoad(*AktifOturum->ADOAktifSirket);
                FonkDB->AdoReLoad(*AktifOturum->AdoAktifDonem);
            }
        } geri;
        FormGetir(FrmSirketDonemIslem)->showModal();
    });
}
