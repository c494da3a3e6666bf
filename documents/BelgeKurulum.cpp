#include "documents/BelgeKurulum.h"

#include "core/ui/FormGetir.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "documents/FrmFaturaGiris.h"
#include "documents/FrmFaturaList.h"
#include "documents/FrmFaturaOdeme.h"
#include "documents/FrmPerkKasiyerGiris.h"
#include "documents/KasiyerGirisKurali.h"
#include "core/Globals.h"
#include "platform/ui/Dialogs.h"
#include "documents/FrmSiparisGiris.h"
#include "documents/FrmSiparisTeslim.h"
#include "core/ui/ModulYetki.h"

void BelgeKur()
{
    // The menu's "Satış Faturası Ekle" (direction 0) and "Alış Faturası Ekle" (1).
    for (const char* komut : {"mFaturaSatisEkle", "mFaturaAlisEkle"})
        MenuKomutlari::KaydetGiris(QLatin1String(komut), [](const TGirisDegeri& d) {
            FormGetir(FrmFaturaGiris)->FaturaIslemler(0, d.yon, FIYYeniFatura);
        });
    MenuKomutlari::KaydetPencere(QStringLiteral("mFaturalar"), [] { return FormGetir(FrmFaturaList); });
    // The account windows delete invoices through the list's delete.
    Servis::fnkFaturaSil = [](int id) { return TFrmFaturaList::fnkFaturaSil(id); };
    // The account windows open, edit and add invoices in the invoice window.
    Servis::faturaEkleDuzelt = [](int iFaturaID, int iCariID, int iIslemTuru, TFaturaIslemYap mod) {
        return FormGetir(FrmFaturaGiris)->faturaEkleDuzelt(iFaturaID, iCariID, iIslemTuru, mod);
    };
    // The menu's "Yeni Sipariş AL" (direction 0) and "Verilen Sipariş Ekle" (1).
    for (const char* komut : {"mSiparisAl", "mSiparisVerilenEkle"})
        MenuKomutlari::KaydetGiris(QLatin1String(komut), [](const TGirisDegeri& d) {
            FormGetir(FrmSiparisGiris)->SiparisIslemler(0, d.yon, SIYYeniEkle);
        });
    // The account windows open and add orders in the order window.
    Servis::fnkSiparisForm = [](int iFaturaID, int iIslemTuru, int iCariID, TSiparisIslemYap mod) {
        if (!fnkModulAcik(QStringLiteral("ScrMDLSiparis")))
            return QString();
        return FormGetir(FrmSiparisGiris)->fnkSiparisForm(iFaturaID, iIslemTuru, iCariID, mod);
    };
    MenuKomutlari::KaydetPencere(QStringLiteral("SipariTeslimFormu1Click"), [] { return FormGetir(frmSiparisTeslim); });
    // The delete's payment question opens the invoice's payments.
    FaturaOdemeYap = [](int id) { return FormGetir(FrmFaturaOdeme)->FnFatOdemeYap(id); };

    // The retail panel's "Oturum Aç" and "Kapat"; a company or user switch
    // ends the session as "Kapat" does, without the message.
    MenuKomutlari::Kaydet(QStringLiteral("cxButton1Click"), [] {
        Oturum().AktifKasiyerID = FormGetir(FrmPerkKasiyerGiris)->fnkKasiyerGiris();
        if (Oturum().AktifKasiyerID == 0)
            vn::ui::Dialogs::message(kKasiyerBulunamadi);
    });
    Servis::KasiyerOturumKapat = [] {
        if (FrmPerkKasiyerGiris)
            FrmPerkKasiyerGiris->OturumKapat();
        Oturum().AktifKasiyerID = 0;
    };
    MenuKomutlari::Kaydet(QStringLiteral("cxButton2Click"), [] {
        Servis::KasiyerOturumKapat();
        vn::ui::Dialogs::message(kKasiyerOturumuKapatildi);
    });
}
