/*
 * Connects the stock windows to the rest of the program by filling function hooks and registering
 * menu commands. StokKur() opens no window itself: it stores lambdas that fetch their window
 * through FormGetir at the moment they are called. Other code reaches the windows through the
 * Servis hooks, while two static hooks let one stock window start another. Menu commands are
 * stored under text keys in three shapes: a window handed back, an action given an entry value,
 * and an action without arguments. StokKur() has to run before a hook is called or a command is
 * chosen.
 */
#include "stock/StokKurulum.h"

#include "core/ui/FormGetir.h"
#include "core/Baglam.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "core/ui/ModulYetki.h"
#include "core/ui/SonucGoster.h"
#include "stock/CtrlStokLimitUyar.h"
#include "stock/FrmDepoHareket.h"
#include "stock/FrmDepoHareketListe.h"
#include "stock/FrmDepoListesi.h"
#include "stock/FrmDepoStokMiktar.h"
#include "stock/FrmDepoStokTransfer.h"
#include "stock/FrmHizmetKarti.h"
#include "stock/FrmHizmetSecListe.h"
#include "stock/FrmSeriNoEkleFatura.h"
#include "stock/FrmSeriNoEkleSeri.h"
#include "stock/FrmSeriNoList.h"
#include "stock/FrmStokALExcel.h"
#include "stock/FrmStokDevirAlis.h"
#include "stock/FrmStokDurumListe.h"
#include "stock/FrmStokKart.h"
#include "stock/FrmStokListesi.h"
#include "stock/FrmStokFiyatSec.h"
#include "stock/FrmStokHarEkleDuzelt.h"
#include "stock/FrmStokHareketCari.h"
#include "stock/FrmStokHareketListesi.h"
#include "stock/FrmStokHareketStok.h"
#include "stock/FrmStokKartEkleDuzelt.h"
#include "stock/FrmStokSecListe.h"
#include "stock/FrmTServisKarti.h"
#include "stock/FrmTServisKartList.h"
#include "stock/HizmetKartiKurali.h"
#include "stock/FrmUretimHarListesi.h"
#include "stock/FrmUretimIslemleri.h"
#include "stock/FrmUretimPlanlama.h"
#include "stock/FrmUrunReceteList.h"

// The lambdas capture nothing, so they stay valid after this function returns and hold no window
// pointer between calls.
void StokKur()
{
    // The result is the picker's own dataset, not a copy, and null when the search reports no
    // choice. Callers test for null before reading the chosen card.
    Servis::fnkStokBulSec = [](const QString& AramaTXT, const QString& iFieldName) -> vn::db::Dataset* {
        TFrmStokSecListe* sec = FormGetir(FrmStokSecListe);
        return sec->fnkStokBulSec(AramaTXT, iFieldName) ? sec->AdoStokSec : nullptr;
    };
    Servis::CTRLStokKontrol = [](vn::db::Dataset& AdoHareket, const QString& iModulID, QWidget* iForm) {
        return FormGetir(CtrlStokLimitUyar)->CTRLStokKontrol(AdoHareket, iModulID, iForm);
    };
    Servis::fnkStokFiyatSec = [](int StokID) { return FormGetir(FrmStokFiyatSec)->fnkStokFiyatSec(StokID); };
    // The serial number hooks share one window and pass the caller's dataset on by reference. They
    // return nothing, so an outcome can reach the caller only through the arguments or stored
    // data.
    Servis::fnkSeriNoGirAc = [](vn::db::Dataset& AdoHareket) {
        FormGetir(frmSeriNoEkleFatura)->fnkSeriNoGirAc(AdoHareket);
    };
    Servis::fnkComboBoxSeriNoStok = [](QComboBox* iComboBox, vn::db::Dataset& AdoHareket) {
        FormGetir(frmSeriNoEkleFatura)->fnkComboBoxSeriNoStok(iComboBox, AdoHareket);
    };
    Servis::fnkSeriNoStokKartBul = [](const QString& iSeriNo, vn::db::Dataset& iAdoStokBul) {
        FormGetir(frmSeriNoEkleFatura)->fnkSeriNoStokKartBul(iSeriNo, iAdoStokBul);
    };
    Servis::fnkSeriNoCariKartBul = [](const QString& iSeriNo, vn::db::Dataset& iAdoCariBul) {
        FormGetir(frmSeriNoEkleFatura)->fnkSeriNoCariKartBul(iSeriNo, iAdoCariBul);
    };
    Servis::fnkComboBoxSeriNoList = [](QComboBox* iComboBox) { FormGetir(frmSeriNoEkleFatura)->fnkComboBoxSeriNoList(iComboBox); };
    // A result of 0 from the card window becomes null; a nonzero result gives the window's card
    // dataset. The kind of opening travels as an int and is turned into TStKartGosterTuru here.
    Servis::FnkStokKartIslem = [](int StokID, int tur) -> vn::db::Dataset* {
        TFrmStokKartEkleDuzelt* f = FormGetir(FrmStokKartEkleDuzelt);
        return f->FnkStokKartIslem(StokID, TStKartGosterTuru(tur)) != 0 ? f->AdoStokKart : nullptr;
    };
    // The picker's own hook makes the same call as above but passes the number back unchanged, so
    // the picker gets the result itself instead of a dataset.
    TFrmStokSecListe::StokKartIslem = [](int StokID, int tur) {
        return FormGetir(FrmStokKartEkleDuzelt)->FnkStokKartIslem(StokID, TStKartGosterTuru(tur));
    };
    // A new card has no id yet, so 0 goes in with the mode StKartYeniEkle. The entry value is
    // ignored.
    MenuKomutlari::KaydetGiris(QStringLiteral("MStokKartiYeni"), [](const TGirisDegeri&) {
        FormGetir(FrmStokKartEkleDuzelt)->FnkStokKartIslem(0, StKartYeniEkle);
    });
    // Lets the card window start the opening-stock window for its card without calling that window
    // directly.
    TFrmStokKartEkleDuzelt::DevirStokAlis = [](int StokID) {
        FormGetir(FrmStokDevirAlis)->fnkDevirStokAlis(StokID, 0, sdaDuzelt);
    };
    // The four zeros are movement, account, card and warehouse, in the order of the hook below: a
    // new movement starts with none of them chosen.
    MenuKomutlari::KaydetGiris(QStringLiteral("MStokEkleAlisSatis"), [](const TGirisDegeri&) {
        FormGetir(FrmStokHarEkleDuzelt)->FnkStokHareketIslem(0, 0, 0, 0, SHGYeniEkle);
    });
    // Four neighbouring ints are passed by position. Swapping two of them still compiles, so the
    // order movement, account, card, warehouse must match the window's method.
    Servis::FnkStokHareketIslem = [](int iHareketID, int iCariID, int iStokID, int iDepoID, TStokHareketGirForm mod) {
        return FormGetir(FrmStokHarEkleDuzelt)->FnkStokHareketIslem(iHareketID, iCariID, iStokID, iDepoID, mod);
    };
    // KaydetPencere gets a lambda that returns the window and does not show it; showing is left to
    // the code that runs the command.
    MenuKomutlari::KaydetPencere(QStringLiteral("mDepoListe"), [] { return FormGetir(FrmDepoListesi); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mSiparisStokDurum"), [] { return FormGetir(FrmStokDurumListe); });
    MenuKomutlari::KaydetPencere(QStringLiteral("MStokListesi"), [] { return FormGetir(FrmStokListesi); });
    MenuKomutlari::KaydetPencere(QStringLiteral("MStokKartlari"), [] { return FormGetir(FrmStokKart); });
    // Stock cards from a sheet: refused before it shows for a read-only stock right.
    MenuKomutlari::KaydetPencere(QStringLiteral("mStokAlExcel"), []() -> vn::ui::Form* {
        TFrmStokALExcel* f = FormGetir(FrmStokALExcel);
        // Null stands for a refused right, so no window is handed over to be shown.
        return f->YetkiDenetle() ? f : nullptr;
    });
    // Transfer between warehouses (its right asked before it shows), a
    // warehouse's movements and stock, every warehouse's movements.
    MenuKomutlari::Kaydet(QStringLiteral("mDepoTransfer"), [] { FormGetir(FrmDepoStokTransfer)->DepoTransferAc(); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mDepoStokHareket"), [] { return FormGetir(FrmDepoHareket); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mDepoStokDurum"), [] { return FormGetir(FrmDepoStokMiktar); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mDepoHareketList"), [] { return FormGetir(frmDepoHareketListe); });

    // Service and expense cards, labour cards and their pickers.
    for (const char* komut : {"MHizmetKartlari", "mGGKartlari"})
        MenuKomutlari::KaydetPencere(QLatin1String(komut), [] { return FormGetir(FrmHizmetKarti); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mTServisHizmetKartlari"), [] { return FormGetir(FrmTServisKarti); });
    // "Teknik Servis": a period without a labour card gets one, shown to the user.
    MenuKomutlari::Kaydet(QStringLiteral("MNUBtnTServis"), [] {
        // This test comes before the card is prepared, so a closed module leaves without a labour
        // card being created.
        if (!fnkModulAcik(QStringLiteral("ScrMDLTServis")))
            return;
        const TDegerSonuc<int> s = ServisHizmetKartiHazirla(AktifBaglam());
        // SonucGoster runs first, so the outcome is reported even when the value is 0. The window
        // opens only for a successful result with a value above 0.
        if (SonucGoster(s) && s.deger > 0)
            FormGetir(FrmTServisKarti)->showModal();
    });
    Servis::fnkHizmetBulSec = [](const QString& AramaTXT, const QString& iFieldName, int IslemKodu,
                                 int CariID) -> vn::db::Dataset* {
        // Works like the stock card picker, with the operation code and the account as further
        // arguments to the search.
        TFrmHizmetSecListe* sec = FormGetir(FrmHizmetSecListe);
        return sec->fnkStokBulSec(AramaTXT, iFieldName, IslemKodu, CariID) ? sec->AdoStokSec : nullptr;
    };
    Servis::fnkTServisKartSec = []() -> vn::db::Dataset* {
        TFrmTServisKartList* sec = FormGetir(FrmTServisKartList);
        sec->showModal();
        // The flag is read after showModal() returns, since the user's choice is known only once
        // the window has closed. Without a confirmed choice the caller gets null.
        return sec->CBOKSecimUygula ? sec->AdoStokKart : nullptr;
    };
    // Production: the recipes, the orders, their rows and the planning.
    MenuKomutlari::KaydetPencere(QStringLiteral("mUretimReceteler"), [] { return FormGetir(FrmUrunReceteList); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mUretimIslemler"), [] { return FormGetir(FrmUretimIslemleri); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mUretimGirisCikisListe"), [] { return FormGetir(FrmUretimHarListesi); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mUretimPlanlama"), [] { return FormGetir(FrmUretimPlanlama); });
    // Stock movements of every account and card; serials without a document and the serial list.
    MenuKomutlari::KaydetPencere(QStringLiteral("mStokHareketListesi"), [] { return FormGetir(frmStokHareketListesi); });
    MenuKomutlari::KaydetPencere(QStringLiteral("MStokAlisSatisHareket"), [] { return FormGetir(FrmStokHareketCari); });
    MenuKomutlari::KaydetPencere(QStringLiteral("StokHareketListesiStok1Click"), [] { return FormGetir(FrmStokHareketStok); });
    // Opens through the window's own method, with zeros for its three arguments, so it is
    // registered as an action and not as a window to hand back.
    MenuKomutlari::KaydetGiris(QStringLiteral("mTServisSeriNoEkle"), [](const TGirisDegeri&) {
        FormGetir(FrmSeriNoEkleSeri)->fnkSeriNoEkleForm(0, 0, 0);
    });
    MenuKomutlari::KaydetPencere(QStringLiteral("mTServisSeriNoList"), [] { return FormGetir(FrmSeriNoList); });
}
