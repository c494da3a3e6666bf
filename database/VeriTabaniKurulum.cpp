#include "database/VeriTabaniKurulum.h"

#include "core/Baglam.h"
#include "core/MenuKomutlari.h"
#include "core/ui/FormGetir.h"
#include "database/AktarPelmiraVeri.h"
#include "database/FrmHakkinda.h"
#include "database/FrmKullaniciList.h"
#include "database/FrmMSSQLConn.h"
#include "database/FrmServerClientAyar.h"
#include "database/FrmSirketDonemIslem.h"

void VeriTabaniKur()
{
    MenuKomutlari::KaydetPencere(QStringLiteral("mAyarHakkimizda"), [] { return FormGetir(FrmHakkinda); });
    // The connection settings of the kind in use; MySQL has none here.
    MenuKomutlari::KaydetPencere(QStringLiteral("mAyarBaglantiAyarlari"), []() -> vn::ui::Form* {
        switch (AktifBaglam().tur) {
        case VT_ACCESS:
            return FormGetir(FrmServerClientAyar);
        case VT_MSSQL:
            return FormGetir(FrmMSSQLConn);
        default:
            return nullptr;
        }
    });
    // The sibling product's import: shown only after its access code.
    MenuKomutlari::KaydetPencere(QStringLiteral("mAyarVPelmiraAktar"), []() -> vn::ui::Form* {
        TFrmPelmiraVeriAktar* f = FormGetir(FrmPelmiraVeriAktar);
        return f->ErisimKoduSor() ? f : nullptr;
    });
    MenuKomutlari::KaydetPencere(QStringLiteral("ServerClientAyarlar1Click"), [] { return FormGetir(FrmServerClientAyar); });
    // Users and rights: however the window ends, the rights cache is the
    // active user's again.
    MenuKomutlari::Kaydet(QStringLiteral("mAyarKullaniciIslemleri"), [] {
        struct AktifYetkiler {
            ~AktifYetkiler() { TFrmKullaniciList::YetkiCacheAc(AktifBaglam().kullaniciID); }
        } geri;
        FormGetir(FrmKullaniciList)->showModal();
    });
    // Companies and periods: the main window's company and period rows are
    // read again after the window closes (a name or logo may have changed).
    MenuKomutlari::Kaydet(QStringLiteral("mAyarSirketDonemIslem"), [] {
        struct AktifSirketDonem {
            ~AktifSirketDonem() { TFrmSirketDonemIslem::AktifSirketDonemYenile(); }
        } geri;
        FormGetir(FrmSirketDonemIslem)->showModal();
    });
}
