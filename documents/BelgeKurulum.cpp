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
#include "documents/FrmPerakendeSatis.h"
#include "documents/FrmGelGidFaturaGiris.h"
#include "documents/FrmSiparisTeslim.h"
#include "core/ui/ModulYetki.h"
#include "documents/FrmIrsaliyeGiris.h"
#include "documents/FrmIrsaliyeList.h"
#include "documents/FrmFaturaListele.h"
#include "documents/FrmSiparisList.h"
#include "documents/FrmSiparisOlanCariler.h"
#include "documents/FrmTeklifGiris.h"
#include "documents/FrmTeklifList.h"
#include "documents/FrmPerkSatisList.h"
#include "documents/FrmGelGidFaturaList.h"
#include "documents/FrmGelGidDefteri.h"
#include "documents/FrmTServisFormu.h"
#include "documents/FrmTServisList.h"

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
    // The menu's "Giden İrsaliye Ekle" (direction 0) and "Gelen İrsaliye Ekle" (1), and the note list.
    for (const char* komut : {"mIrsaliyeGidenEkle", "mIrsaliyeGelenEkle"})
        MenuKomutlari::KaydetGiris(QLatin1String(komut), [](const TGirisDegeri& d) {
            FormGetir(FrmIrsaliyeGiris)->IrsaliyeIslemler(0, d.yon, IrsIYYeniEkle);
        });
    MenuKomutlari::KaydetPencere(QStringLiteral("mIrsaliyeIslemleri"), [] { return FormGetir(FrmIrsaliyeList); });
    // The menu's "Yeni Teklif Ver" (direction 0) and "Alınan Teklif Ekle" (1), the quote, order and
    // invoice report lists and the accounts with open orders and quotes.
    for (const char* komut : {"mTeklifVer", "mTeklifAlinanEkle"})
        MenuKomutlari::KaydetGiris(QLatin1String(komut), [](const TGirisDegeri& d) {
            FormGetir(FrmTeklifGiris)->TeklifGirisForm(0, d.yon, TIYFrmYeniEkle);
        });
    MenuKomutlari::KaydetPencere(QStringLiteral("mTeklifListesi"), [] { return FormGetir(FrmTeklifList); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mSiparisListesi"), [] { return FormGetir(FrmSiparisList); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mFaturaListesi"), [] { return FormGetir(FrmFaturaListele); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mSiparisiOlanCari"), [] { return FormGetir(frmSiparisOlanCariler); });
    MenuKomutlari::KaydetPencere(QStringLiteral("mTeklifOlanCari"), [] { return FormGetir(frmTeklifOlanCariler); });
    // The menu's "Hizmet(Gelir) EKLE" (direction 0) and "Masraf (Gider) EKLE" (1).
    for (const char* komut : {"mGGGelirEkle", "mGGGiderEkle"})
        MenuKomutlari::KaydetGiris(QLatin1String(komut), [](const TGirisDegeri& d) {
            FormGetir(FrmGelGidFaturaGiris)
                ->fnkGelGidFaturaGiris(0, d.yon, TFrmGelGidFaturaGiris::GGFIYYeniFatura);
        });
    // The income and expense list (modal) and book (maximised), as the menu's table shows them.
    MenuKomutlari::KaydetPencere(QStringLiteral("mGGListesi"), [] { return FormGetir(FrmGelGidFaturaList); });
    MenuKomutlari::KaydetPencere(QStringLiteral("GelirGiderDefteri1Click"), [] { return FormGetir(frmGelGidDefteri); });
    MenuKomutlari::KaydetPencere(QStringLiteral("SipariTeslimFormu1Click"), [] { return FormGetir(frmSiparisTeslim); });
    // The technical service: "Yeni Servis Formu" and the list "Servis Formları".
    MenuKomutlari::KaydetGiris(QStringLiteral("mTServisYeniForm"), [](const TGirisDegeri&) {
        FormGetir(FrmTServisFormu)->fnkTServisFormFrm(0, 0, 0, 0, TSFYeniEkle);
    });
    MenuKomutlari::KaydetPencere(QStringLiteral("mTServisFormlari"), [] { return FormGetir(FrmTServisList); });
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
    // The till's "YENİ SATIŞ": a sale of the logged-in cashier (the login first when none).
    MenuKomutlari::KaydetGiris(QStringLiteral("mPerkYeniSatis"), [](const TGirisDegeri&) {
        FormGetir(FrmPerakendeSatis)->PerkSatisIslemler(0, 0, PsIYYeniEkle);
    });
    // The till's "SATIŞ LİSTESİ".
    MenuKomutlari::KaydetPencere(QStringLiteral("MPerkSatisListesi"), [] { return FormGetir(FrmPerkSatisList); });
    MenuKomutlari::Kaydet(QStringLiteral("cxButton2Click"), [] {
        Servis::KasiyerOturumKapat();
        vn::ui::Dialogs::message(kKasiyerOturumuKapatildi);
    });
}
