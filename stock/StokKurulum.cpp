#include "stock/StokKurulum.h"

#include "core/ui/FormGetir.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "stock/CtrlStokLimitUyar.h"
#include "stock/FrmDepoListesi.h"
#include "stock/FrmSeriNoEkleFatura.h"
#include "stock/FrmStokDevirAlis.h"
#include "stock/FrmStokFiyatSec.h"
#include "stock/FrmStokHarEkleDuzelt.h"
#include "stock/FrmStokKartEkleDuzelt.h"
#include "stock/FrmStokSecListe.h"
#include "stock/FrmUretimHarListesi.h"
#include "stock/FrmUretimIslemleri.h"
#include "stock/FrmUretimPlanlama.h"
#include "stock/FrmUrunReceteList.h"

void StokKur()
{
    Servis::fnkStokBulSec = [](const QString& AramaTXT, const QString& iFieldName) -> vn::db::Dataset* {
        TFrmStokSecListe* sec = FormGetir(FrmStokSecListe);
        return sec->fnkStokBulSec(AramaTXT, iFieldName) ? sec->AdoStokSec : nullptr;
    };
    Servis::CTRLStokKontrol = [](vn::db::Dataset& AdoHareket, const QString& iModulID, QWidget* iForm) {
        return FormGetir(CtrlStokLimitUyar)->CTRLStokKontrol(AdoHareket, iModulID, iForm);
    };
    Servis::fnkStokFiyatSec = [](int StokID) { return FormGetir(FrmStokFiyatSec)->fnkStokFiyatSec(StokID); };
    Servis::fnkSeriNoGirAc = [](vn::db::Dataset& AdoHareket) {
        FormGetir(frmSeriNoEkleFatura)->fnkSeriNoGirAc(AdoHareket);
    };
    Servis::fnkComboBoxSeriNoStok = [](QComboBox* iComboBox, vn::db::Dataset& AdoHareket) {
        FormGetir(frmSeriNoEkleFatura)->fnkComboBoxSeriNoStok(iComboBox, AdoHareket);
    };
    Servis::FnkStokKartIslem = [](int StokID, int tur) -> vn::db::Dataset* {
        TFrmStokKartEkleDuzelt* f = FormGetir(FrmStokKartEkleDuzelt);
        return f->FnkStokKartIslem(StokID, TStKartGosterTuru(tur)) != 0 ? f->AdoStokKart : nullptr;
    };
    TFrmStokSecListe::StokKartIslem = [](int StokID, int tur) {
        return FormGetir(FrmStokKartEkleDuzelt)->FnkStokKartIslem(StokID, TStKartGosterTuru(tur));
    };
    MenuKomutlari::KaydetGiris(QStringLiteral("MStokKartiYeni"), [](const TGirisDegeri&) {
        FormGetir(FrmStokKartEkleDuzelt)->FnkStokKartIslem(0, StKartYeniEkle);
    });
    TFrmStokKartEkleDuzelt::DevirStokAlis = [](int StokID) {
        FormGetir(FrmStokDevirAlis)->fnkDevirStokAlis(StokID, 0, sdaDuzelt);
    };
    MenuKomutlari::KaydetGiris(QStringLiteral("MStokEkleAlisSatis"), [](const TGirisDegeri&) {
        FormGetir(FrmStokHarEkleDuzelt)->FnkStokHareketIslem(0, 0, 0, 0, SHGYeniEkle);
    });
    Servis::FnkStokHareketIslem = [](int iHareketID, int iCariID, int iStokID, int iDepoID, TStokHareketGirForm mod) {
        return FormGetir(FrmStokHarEkleDuzelt)->FnkStokHareketIslem(iHareketID, iCariID, iStokID, iDepoID, mod);
    };
    MenuKomutlari::KaydetPencere(QStringLiteral("mDepoListe"), [] { return FormGetir(FrmDepoListesi); });
    // Production: the recipes, the orders, their rows and the planning.
    MenuKomutlari::KaydetPencere(QStringLiteral("mUretimReceteler"), [] { return FormGetir(FrmUrunReceteList); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mUretimIslemler"), [] { return FormGetir(FrmUretimIslemleri); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mUretimGirisCikisListe"), [] { return FormGetir(FrmUretimHarListesi); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mUretimPlanlama"), [] { return FormGetir(FrmUretimPlanlama); });
}
