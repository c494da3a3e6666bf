/*
 * Binds menu command names and Servis function slots to the cash, bank, cheque and note windows.
 * KaydetPencere entries hand a window back to the menu code, while KaydetGiris entries drive the
 * window themselves, with starting values or a mode. The Servis slots take the caller's arguments
 * and lead to the same windows, so callers need only core/Servisler.h and not the window headers.
 */
#include "cashbank/KasaBankaKurulum.h"

#include "cashbank/FrmCekSenetEkleDuzelt.h"
#include "cashbank/FrmCekSenetIslem.h"
#include "cashbank/FrmCekSenetOdeme.h"
#include "cashbank/FrmCekSenetTahsilOdemeList.h"
#include "cashbank/FrmCekSenetSecFatura.h"
#include "cashbank/FrmKasaBankaTanim.h"
#include "cashbank/FrmKasaDefteri.h"
#include "cashbank/FrmKasaGirCikEkleDuzelt.h"
#include "cashbank/FrmKasaGunlukHareketler.h"
#include "cashbank/FrmKasaHareket.h"
#include "cashbank/FrmKasaParaTransfer.h"
#include "cashbank/FrmSenetAylikRapor.h"
#include "core/ui/FormGetir.h"
#include "core/ui/ModulYetki.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"

// Only stores lambdas: each FormGetir call runs when its command or slot is used, not here. Until
// this has run, the Servis slots below do not lead to these windows.
void KasaBankaKur()
{
    MenuKomutlari::KaydetPencere(QStringLiteral("mKasalar"), [] { return FormGetir(FrmKasalar); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mBankalar"), [] { return FormGetir(FrmBankalar); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mKasaDefteri"), [] {
        TfrmKasaDefteri* f = FormGetir(FrmKasaDefteri);
        // 1 is KBTKasa. It is set on each opening, before the window is handed back, so the book
        // does not depend on a kind left there earlier.
        f->RDKasaBankaTuru = 1;
        return f;
    });
    MenuKomutlari::KaydetPencere(QStringLiteral("mBankaDefteri"), [] { return FormGetir(FrmBankaDefteri); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mKasaHareketleri"), [] { return FormGetir(FrmKasaHareket); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mBankaHareketleri"), [] { return FormGetir(FrmBANKAHareket); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mKasaGunlukHareket"),
                                 [] { return FormGetir(FrmKasaGunlukHareketler); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mBankaGunlukHareket"),
                                 [] { return FormGetir(FrmBankaGunlukHareketler); });
    // Unlike the menu entries above, this checks the module itself and shows the window maximized.
    // With the module closed it returns silently, so the caller gets no sign that nothing opened.
    Servis::KasaDefteriGoster = [](int RDKasaBankaTuru) {
        // Only 2 (KBTBanka) leads to the bank book. Any other number, 0 (KBTAcik) included, falls
        // through to the cash book, which then gets kind 1 and not the number passed.
        if (RDKasaBankaTuru == KBTBanka) {
            if (fnkModulAcik(QStringLiteral("ScrMDLBanka")))
                FormGoster(FormGetir(FrmBankaDefteri), Qt::WindowMaximized);
            return;
        }
        if (!fnkModulAcik(QStringLiteral("ScrMDLKasa")))
            return;
        TfrmKasaDefteri* f = FormGetir(FrmKasaDefteri);
        f->RDKasaBankaTuru = 1;
        FormGoster(f, Qt::WindowMaximized);
    };
    // The zeros stand for CariHareketID and KasaBankaID: a new movement with no row and no place
    // given. The menu's TGirisDegeri is ignored.
    MenuKomutlari::KaydetGiris(QStringLiteral("mKasaYeniHareket"), [](const TGirisDegeri&) {
        FormGetir(FrmKasaGirCikEkleDuzelt)->FnkGirenCikanIslem(0, 0, KSHarYeniEkle);
    });
    MenuKomutlari::KaydetGiris(QStringLiteral("mBankaYeniHareket"), [](const TGirisDegeri&) {
        FormGetir(FrmBANKAGirCikEkleDuzelt)->FnkBankaGirenCikanIslem(0, 0, BNKHarYeniEkle);
    });
    // The transfers: the table gives the source kind as yon and the target's as hedef.
    for (const char* komut : {"mKasaTransferKasaKasa", "mKasaTransferKasaBanka", "mBankaTransferBankaBanka",
                              "mBankaTransferBankaKasa"})
        MenuKomutlari::KaydetGiris(QLatin1String(komut), [](const TGirisDegeri& d) {
            // One lambda serves all four commands, so the direction comes from d alone. Both kinds
            // must be set before showModal, as the window is already up after that.
            TFrmKasaParaTransfer* f = FormGetir(FrmKasaParaTransfer);
            f->RDKaynakKasaBankaTurKodu = d.yon;
            f->RDHedefKasaBankaTurKodu = d.hedef;
            f->showModal();
        });
    // No account given: the entry asks for one.
    MenuKomutlari::KaydetGiris(QStringLiteral("mCekEkle"), [](const TGirisDegeri&) {
        FormGetir(FrmCekEkleDuzelt)->FnkCekIslemForm(0, 0, CEDYeniEkle);
    });
    MenuKomutlari::KaydetGiris(QStringLiteral("mSenetEkle"), [](const TGirisDegeri&) {
        FormGetir(FrmSenetEkleDuzelt)->FnkSenetIslem(0, 0, SEDYeniEkle);
    });
    // Same window as mCekEkle, but with the caller's ids and mode, and the result goes back to the
    // caller. Both ids are int, so the compiler would not notice them swapped.
    Servis::FnkCekIslemForm = [](int iCariHareketID, int iCariID, TCekEkleDuzelForm mod) {
        return FormGetir(FrmCekEkleDuzelt)->FnkCekIslemForm(iCariHareketID, iCariID, mod);
    };
    Servis::FnkSenetIslem = [](int iCariHareketID, int iCariID, TSenetEkleDuzelForm mod) {
        return FormGetir(FrmSenetEkleDuzelt)->FnkSenetIslem(iCariHareketID, iCariID, mod);
    };
    MenuKomutlari::KaydetPencere(QStringLiteral("mCEkOdemeTahsil"), [] { return FormGetir(FrmCekTahsilOdemeList); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mSenetOdemeTahsil"),
                                 [] { return FormGetir(FrmSenetTahsilOdemeList); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mCekIslemler"), [] { return FormGetir(FrmCekIslem); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mSenetIslem"), [] { return FormGetir(FrmSenetIslem); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mSenetAylikRapor"), [] { return FormGetir(FrmSenetAylikRapor); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mCekRapor"), [] { return FormGetir(FrmCEkRapor); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mSenetRapor"), [] { return FormGetir(FrmSenetRapor); });
    Servis::fnkCekSenetSecim = [](int CariID, int IslemKodu, int FaturaID) {
        return FormGetir(frmCekSenetSecFatura)->fnkCekSenetSecim(CariID, IslemKodu, FaturaID);
    };
    // Leads to the cash entry window only, whatever kind of place KasaBankaID belongs to; the bank
    // entry window is reached here just through mBankaYeniHareket.
    Servis::FnkGirenCikanIslem = [](int CariHareketID, int KasaBankaID, THareketIslemTuru tur) {
        return FormGetir(FrmKasaGirCikEkleDuzelt)->FnkGirenCikanIslem(CariHareketID, KasaBankaID, tur);
    };
}
