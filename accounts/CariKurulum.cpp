/*
 * Connects the account, personnel, report and cashier windows to the program's menu and to each
 * other. CariKur registers handlers under menu names and fills function hooks in Servis and in the
 * static members of some windows, so that a caller reaches a window through a hook. The handlers
 * capture nothing and fetch their window with FormGetir when they run, so CariKur itself opens no
 * window. It has to run before a menu command or a hook is used. The hooks are plain assignments,
 * so a later assignment to the same one replaces the handler set here.
 */
#include "accounts/CariKurulum.h"

#include "accounts/AktarKavrunNuvesta.h"
#include "accounts/FrmCariALExcel.h"
#include "accounts/FrmCariEkleDuzelt.h"
#include "accounts/FrmCariHareket.h"
#include "accounts/FrmCariHareketEkleDuzelt.h"
#include "accounts/FrmCariHareketTek.h"
#include "accounts/FrmCariHesapBakiyeler.h"
#include "accounts/FrmCariKartSec.h"
#include "accounts/FrmCariKartlar.h"
#include "accounts/FrmCariListesi.h"
#include "accounts/FrmCariTopluHareket.h"
#include "accounts/FrmCariVirman.h"
#include "accounts/FrmPersKartSec.h"
#include "accounts/FrmPersKartlari.h"
#include "accounts/FrmPersListesi.h"
#include "accounts/FrmPersHareket.h"
#include "accounts/FrmPersMaastahakkukList.h"
#include "accounts/FrmPersTopluMaasHareket.h"
#include "accounts/FrmGeriDonusumKutusu.h"
#include "accounts/FrmPerkKasiyerCari.h"
#include "accounts/FrmPerkKasiyerSec.h"
#include "accounts/FrmRaporIsletmeDurum.h"
#include "accounts/FrmRaporKDV.h"
#include "accounts/RaporFaturaListele.h"
#include "accounts/RaporStokAlisSatis.h"
#include "accounts/KasiyerKartKurali.h"
#include "common/GenelFonk.h"
#include "common/KurulumAyar.h"
#include "core/Baglam.h"
#include "core/ui/ModulYetki.h"
#include "core/ui/SonucGoster.h"
#include "platform/ui/Dialogs.h"
#include "core/ui/FormGetir.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"

void CariKur()
{
    MenuKomutlari::KaydetPencere(QStringLiteral("MCariArama"), [] { return FormGetir(FrmCariKartSec); });
    // The permission check is a method of the window, so the window is fetched first and then
    // asked. A refusal returns nullptr in place of the window, so whatever runs this command has
    // to accept a null result.
    MenuKomutlari::KaydetPencere(QStringLiteral("MCAriExcelAl"), []() -> vn::ui::Form* {
        TFrmCariALExcel* f = FormGetir(FrmCariALExcel);
        return f->YetkiDenetle() ? f : nullptr;
    });
    MenuKomutlari::KaydetPencere(QStringLiteral("MCariKartlar"), [] { return FormGetir(FrmCariKartlar); });
    // BellekTemizle runs on every use of this command, before the list window is fetched, and not
    // once at registration.
    MenuKomutlari::KaydetPencere(QStringLiteral("mCariIslem"), [] {
        BellekTemizle();
        return FormGetir(FrmCariListesi);
    });
    MenuKomutlari::KaydetPencere(QStringLiteral("MCariHareket"), [] { return FormGetir(FrmCariHareket); });
    MenuKomutlari::KaydetPencere(QStringLiteral("MCariTopluHareket"), [] { return FormGetir(FrmCariTopluHareket); });
    MenuKomutlari::KaydetPencere(QStringLiteral("MCariBakiyeler"), [] { return FormGetir(FrmCariHesapBakiyeler); });
    // Registered with KaydetGiris because the handler opens the editor itself, in a given mode,
    // and has no window to return. The input value is ignored; card id 0 goes together with
    // PrfYeniEkle for a new card.
    MenuKomutlari::KaydetGiris(QStringLiteral("MCariEkle"), [](const TGirisDegeri&) {
        FormGetir(FrmCariEkleDuzelt)->FnkCariProfilGoster(0, PrfYeniEkle);
    });
    MenuKomutlari::KaydetPencere(QStringLiteral("mAyarGeriDonusumkutusu"), [] { return FormGetir(FrmGeriDonusumKutusu); });
    // The older product's accounts and movements.
    MenuKomutlari::KaydetPencere(QStringLiteral("mAyarKavrunAktar"), [] { return FormGetir(FAktarKavrunNuvesta); });
    // The three values are read from the picker after showModal has returned. Building the result
    // earlier would hand back the state from before the user's choice.
    Servis::FrmCariKartSecGoster = [] {
        TFrmCariKartSec* sec = FormGetir(FrmCariKartSec);
        sec->showModal();
        return TCariKartSecimi{sec->CBCariSecimOK, sec->ADOCariSec, sec->lstSelectList};
    };
    // The document windows' "Firma Bilgisi / Düzeltme".
    Servis::FnkCariProfilDuzelt = [](int CariID) {
        return FormGetir(FrmCariEkleDuzelt)->FnkCariProfilGoster(CariID, PrfDuzeltme);
    };
    // The cheque and note workspaces' account information button.
    Servis::FnkCariProfilGoster = [](int CariID, int PrflGostermeTuru) {
        // The mode arrives as a plain int and is cast without a range check, so callers must pass
        // a number that is a TProfilGosterTuru value.
        return FormGetir(FrmCariEkleDuzelt)->FnkCariProfilGoster(CariID, TProfilGosterTuru(PrflGostermeTuru));
    };
    // The picker's F3 and F4.
    TFrmCariKartSec::CariProfilGoster = [](int CariID, bool YeniKart) {
        // A new card drops the id it was given: (57, true) becomes (0, PrfYeniEkle), while (57,
        // false) becomes (57, PrfDuzeltme).
        return FormGetir(FrmCariEkleDuzelt)->FnkCariProfilGoster(YeniKart ? 0 : CariID,
                                                                 YeniKart ? PrfYeniEkle : PrfDuzeltme);
    };
    // Only the movement id is dropped for a new entry; the account is kept. With movement 12 on
    // account 57, yeni true calls (0, 57, CHGYeniEkle) and yeni false calls (12, 57, CHGDuzelt).
    TFrmCariHareket::CariHareketGirForm = [](int CariHareketID, int CariID, bool yeni) {
        FormGetir(FrmCariHareketEkleDuzelt)->CariHareketGirForm(yeni ? 0 : CariHareketID, CariID, yeni ? CHGYeniEkle : CHGDuzelt);
    };
    TFrmCariEkleDuzelt::CariHareketEkle = [](int CariID) {
        FormGetir(FrmCariHareketEkleDuzelt)->CariHareketGirForm(0, CariID, CHGYeniEkle);
    };
    TFrmCariEkleDuzelt::CariHareketTek = [](int CariID) {
        FormGetir(FrmCariHareketTek)->fnkCariHareketTekForm(CariID, 0, CHTekDuzelt);
    };
    // Started from the menu there is no current account, so both ids are 0, unlike the card
    // editor's hook above, which passes its CariID.
    MenuKomutlari::KaydetGiris(QStringLiteral("mCariBorcAlacakEKLE"), [](const TGirisDegeri&) {
        FormGetir(FrmCariHareketEkleDuzelt)->CariHareketGirForm(0, 0, CHGYeniEkle);
    });
    TFrmCariHareket::CariVirmanForm = [](int CariID) { FormGetir(frmCariVirman)->fnkCariVirmanForm(CariID, 0); };
    MenuKomutlari::KaydetPencere(QStringLiteral("mPersonelKartlari"), [] { return FormGetir(FrmPersKartlari); });
    MenuKomutlari::KaydetPencere(QStringLiteral("MPersonelListesi"), [] { return FormGetir(frmPersListesi); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mPersonelOdemeleri"), [] { return FormGetir(FrmPersHareket); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mPersonelMaasOdemeList"),
                                 [] { return FormGetir(FrmPersTopluMaasHareket); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mPersonelAylikMaastahakkuku"),
                                 [] { return FormGetir(frmPersMaastahakkukList); });
    // Uses the same result type as the account picker, so callers can treat both alike. The third
    // member is left empty here: this picker gives back the confirmation and the dataset, but no
    // selection list.
    Servis::FrmPersKartSecGoster = [] {
        TFrmPersKartSec* sec = FormGetir(FrmPersKartSec);
        sec->showModal();
        return TCariKartSecimi{sec->CBCariSecimOK, sec->ADOCariSec, {}};
    };

    // The "Raporlar" menu's reports.
    MenuKomutlari::KaydetPencere(QStringLiteral("mRaporStokGirisCikis"), [] { return FormGetir(RaporStokAlisSatis); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mRaporCariBorcAlacak"), [] { return FormGetir(RaporCariBorcAlacak); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mRaporFaturaList"), [] { return FormGetir(RaporFaturaListele); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mRaporKDV"), [] { return FormGetir(frmRaporKDV); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mRaporGENEL1"), [] { return FormGetir(FrmRaporIsletmeDurum); });

    MenuKomutlari::KaydetPencere(QStringLiteral("mPerkKasiyer"), [] { return FormGetir(FrmPerkKasiyerCari); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mPerkKasiyerListesi"), [] { return FormGetir(FrmPerkKasiyerSec); });
    // " MARKET ": a company without cashiers gets a first one, made by a main
    // account only; anyone else meets the cards window's refusal.
    MenuKomutlari::Kaydet(QStringLiteral("MNUBtnPerakendeSatis"), [] {
        // The module check comes before the cashier is created, so a company with this module
        // closed gets no cashier record from a click on the menu.
        if (!fnkModulAcik(QStringLiteral("ScrMDLPerakende")))
            return;
        const TIlkKasiyerSonucu s = IlkKasiyerOlustur(AktifBaglam(), KurulumAyar::ortak().ilkKasiyerSifresi());
        // SonucGoster is called first, so it sees the result in all cases; a false from it ends
        // the command. Var ends it as well, without a message or window from this handler. Any
        // other state goes on to the cards window, and the messages in between belong to
        // Olusturuldu alone.
        if (!SonucGoster(s) || s.Durum == TIlkKasiyerSonucu::Var)
            return;
        if (s.Durum == TIlkKasiyerSonucu::Olusturuldu) {
            vn::ui::Dialogs::message(kIlkKasiyerMesaji);
            // UretilenSifre may be empty, and then this message is left out. The result is local
            // to the handler, so the password has to be shown here, before the handler ends.
            if (!s.UretilenSifre.isEmpty())
                vn::ui::Dialogs::message(QStringLiteral("Kasiyer Şifresi"),
                                         QStringLiteral("Kasiyerin giriş şifresi: ") + s.UretilenSifre +
                                             QStringLiteral("\nBu şifre bir daha gösterilmeyecek; lütfen not edin."));
        }
        FormGetir(FrmPerkKasiyerCari)->showModal();
    });
}
