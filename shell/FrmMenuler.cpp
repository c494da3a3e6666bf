/*
 * Builds the toolbar, drop panels and menu bar from constant tables and runs the commands behind
 * them. The constructor creates the parts, keeps them by name in m_parcalar and their clickable
 * entries by command in m_girisler, then enables the entries whose opener is registered.
 * MenuleriPasifYapClick moves the parts onto the main window, and fnkModulYetkiUygula hides what
 * the module rights close. KomutCalistir takes a command through its table row, the right, the
 * opener, the display of the window and the follow-up step. MenuKur registers the openers that the
 * shell supplies itself.
 */
#include "shell/FrmMenuler.h"

#include "core/AktifOturum.h"
#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/ui/ModulYetki.h"
#include "core/Servisler.h"
#include "shell/FrmAnaForm.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Click.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

// The openers registered by MenuKur read this when they run and test it for null. The destructor
// clears it, but only when it still points to the instance being destroyed.
TFrmMenuler* FrmMenuler = nullptr;

namespace {

// One token of the list gives both the text key (#ad) and the member function of a command, so the
// two cannot drift apart. Click handlers keep pointers to these rows; the array has static
// storage, so the pointers stay valid for the whole run.
constexpr TMenuKomutu kKomutlar[] = {
#define VN_MENU_KOMUT_SATIRI(ad, baslik, modul, acilis, yon, hedef, sonra) \
    {#ad, baslik, modul, TAcilis::acilis, yon, hedef, TSonraki::sonra, &TFrmMenuler::ad},
    VN_MENU_KOMUTLARI(VN_MENU_KOMUT_SATIRI)
#undef VN_MENU_KOMUT_SATIRI
};

// Toolbar buttons, left to right. "Kooperatif" and "Raporlar" are never
// shown and open nothing here; they are left out.
struct TAracDugmesi {
    // Object name of the button and its key in m_parcalar. kModulKurallari refers to the button by
    // this exact spelling, upper and lower case included.
    const char* ad;
    const char* baslik;
    // Must be the name of a row in kPaneller: AracDugmesiClick looks the panel up in m_parcalar by
    // this name and uses the result at once.
    const char* panel;
    const char* panel2;  // shown beside the first (the bank panel)
    bool modul;          // a module button: the rights are applied again on its click
    const char* onAdim;  // opener of its pre-step (core/MenuKomutlari.h)
    // Its length sets the letter size in dugmeResmi: one letter is drawn larger than two.
    const char* simge;   // the letters of its picture
    QRgb renk;
    // The field of the menu that receives the created button, so one loop can fill the separately
    // named fields.
    QToolButton* TFrmMenuler::*uye;
};

// A row's index is stored for its button in m_dugmeSirasi and leads back to the row on a click, so
// the order here serves both the screen and the lookup. A doubled ampersand in a caption is shown
// as one; a single one would be taken for a shortcut mark.
const TAracDugmesi kAracDugmeleri[] = {
    {"MNUBtnCariHesap", "Cari Hesap", "MNUCariPanel1", nullptr, false, nullptr, "C", 0xff2f6fb0,
     &TFrmMenuler::MNUBtnCariHesap},
    {"MNUBtnKasa", "Kasa/Banka", "mnuKasaBankaPNL", "mnuBanka1PNL", true, nullptr, "K", 0xff2e8b57,
     &TFrmMenuler::MNUBtnKasa},
    {"MNUBtnPerakendeSatis", " MARKET ", "MnuPerakendePNL", nullptr, true, "MNUBtnPerakendeSatis", "M", 0xffd2691e,
     &TFrmMenuler::MNUBtnPerakendeSatis},
    {"MnuBtnStok", "  Stok  ", "MNUStokPNL1", nullptr, true, nullptr, "S", 0xff8b5a2b, &TFrmMenuler::MnuBtnStok},
    {"MNUBtnDepo", " Depo ", "MNUDepoPNL", nullptr, true, nullptr, "D", 0xff6b6b6b, &TFrmMenuler::MNUBtnDepo},
    {"MnuBtnFatura", "Fatura", "MNUFaturaPNL", nullptr, true, nullptr, "F", 0xffb03a2e, &TFrmMenuler::MnuBtnFatura},
    {"MnuBTNCekSenet", "Çek Senet", "MNUCekSenetPNL", nullptr, true, nullptr, "ÇS", 0xff7a4fa3,
     &TFrmMenuler::MnuBTNCekSenet},
    {"MNUBtnGelirGider", "Gelir && Gider", "mnuGelirGiderPNL", nullptr, true, nullptr, "GG", 0xff1f8a8a,
     &TFrmMenuler::MNUBtnGelirGider},
    {"MnuBTNSiparis", " Sipariş ", "mnuSiparisPNL", nullptr, true, nullptr, "Si", 0xffc08b00,
     &TFrmMenuler::MnuBTNSiparis},
    {"MNUBtnTServis", "Teknik Servis", "mnuTServisPNL", nullptr, true, "MNUBtnTServis", "TS", 0xff4a6572,
     &TFrmMenuler::MNUBtnTServis},
    {"mnuBTNPersonel", "Personel", "mnuPersonelPNL", nullptr, true, nullptr, "P", 0xff3b7d3b,
     &TFrmMenuler::mnuBTNPersonel},
    {"mnuBTNUretim", "  Üretim  ", "MnuUretimPNL", nullptr, true, nullptr, "Ü", 0xff8a3b6e, &TFrmMenuler::mnuBTNUretim},
    {"MnuBTNAyarlar", " Ayarlar ", "mnuAyarlarPNL", nullptr, false, nullptr, "A", 0xff505050,
     &TFrmMenuler::MnuBTNAyarlar},
    {"MnuBtnCikis", "  Çıkış  ", "mnuCikisPNL", nullptr, false, nullptr, "X", 0xffa02020, &TFrmMenuler::MnuBtnCikis},
};

// Drop panels and their picture panels (the cheque/note and order/quote
// panels have two, side by side).
struct TAcilirPanel {
    const char* ad;
    const char* baslik;
    // Null when the picture has no name of its own; panelleriKur then makes one from the panel's
    // name, for example "MNUDepoPNLResim".
    const char* resim1;
    // Null means that the panel has one picture. Rows of kEtiketler with picture number 1 need a
    // name here, or no loop pass would ever pick them up.
    const char* resim2;
    QGroupBox* TFrmMenuler::*uye;
};

// kAracDugmeleri and kEtiketler refer to these rows by name. The destructor and
// MenuleriPasifYapClick also walk this table, so a panel added here is moved, hidden and deleted
// along with the others without further code.
const TAcilirPanel kPaneller[] = {
    {"MNUCariPanel1", "Cari Hesap", nullptr, nullptr, &TFrmMenuler::MNUCariPanel1},
    {"mnuKasaBankaPNL", "Kasa", nullptr, nullptr, &TFrmMenuler::mnuKasaBankaPNL},
    {"mnuBanka1PNL", "Banka", nullptr, nullptr, &TFrmMenuler::mnuBanka1PNL},
    {"MnuPerakendePNL", "Market", nullptr, nullptr, &TFrmMenuler::MnuPerakendePNL},
    {"MNUStokPNL1", "Stok", nullptr, nullptr, &TFrmMenuler::MNUStokPNL1},
    {"MNUDepoPNL", "Depo", nullptr, nullptr, &TFrmMenuler::MNUDepoPNL},
    {"MNUFaturaPNL", "Fatura", nullptr, nullptr, &TFrmMenuler::MNUFaturaPNL},
    {"MNUCekSenetPNL", "Çek Senet", "MNUSenetimg", "MNUCekimg", &TFrmMenuler::MNUCekSenetPNL},
    {"mnuGelirGiderPNL", "Gelir Gider", nullptr, nullptr, &TFrmMenuler::mnuGelirGiderPNL},
    {"mnuSiparisPNL", "Sipariş Teklif", "mnuSiparisImg", "mnuSiparisTeklifImg", &TFrmMenuler::mnuSiparisPNL},
    {"mnuTServisPNL", "Teknik Servis", nullptr, nullptr, &TFrmMenuler::mnuTServisPNL},
    {"mnuPersonelPNL", "Personel", nullptr, nullptr, &TFrmMenuler::mnuPersonelPNL},
    {"MnuUretimPNL", "Üretim", nullptr, nullptr, &TFrmMenuler::MnuUretimPNL},
    {"mnuAyarlarPNL", "Ayarlar", nullptr, nullptr, &TFrmMenuler::mnuAyarlarPNL},
    {"mnuCikisPNL", "Çıkış", nullptr, nullptr, &TFrmMenuler::mnuCikisPNL},
};

// Rows give the panel, the picture number, the caption, the command and, where set, that the entry
// is a push button. Entries of one picture appear from top to bottom in the order of their rows. A
// null command makes a plain heading, as "AYARLAR" does; other commands must have a row in
// kKomutlar. The same command may stand here and in kMenuOgeleri, since m_girisler keeps several
// entries for one command.
constexpr TPanelEtiketi kEtiketler[] = {
    {"MNUCariPanel1", 0, "CARİ LİSTESİ", "mCariIslem"},
    {"MNUCariPanel1", 0, "Cari Ekle", "MCariEkle"},
    {"MNUCariPanel1", 0, "Borç Alacak Ekle", "mCariBorcAlacakEKLE"},
    {"MNUCariPanel1", 0, "Cari Hareketler", "MCariHareket"},
    {"MNUCariPanel1", 0, "Cari Hesap Kartları", "MCariKartlar"},
    {"MNUCariPanel1", 0, "CARİ BAKİYE", "MCariBakiyeler"},
    {"MNUCariPanel1", 0, "Borç Alacak Listesi", "MCariTopluHareket"},
    {"MNUCariPanel1", 0, "Cari Kategorileri", "MCariKategori"},
    {"MNUCariPanel1", 0, "Excel'den Cari Aktar", "MCAriExcelAl"},
    {"mnuKasaBankaPNL", 0, "Kasa Defteri", "mKasaDefteri"},
    {"mnuKasaBankaPNL", 0, "KASA LİSTESİ", "mKasalar"},
    {"mnuKasaBankaPNL", 0, "Ödeme/Tahsilat Ekle", "mKasaYeniHareket"},
    {"mnuKasaBankaPNL", 0, "Kasa Hareketleri", "mKasaGunlukHareket"},
    {"mnuKasaBankaPNL", 0, "Kasadan Kasaya Transfer", "mKasaTransferKasaKasa"},
    {"mnuKasaBankaPNL", 0, "Kasadan Bankaya Transfer", "mKasaTransferKasaBanka"},
    {"mnuBanka1PNL", 0, "Banka Defteri", "mBankaDefteri"},
    {"mnuBanka1PNL", 0, "BANKA", "mBankalar"},
    {"mnuBanka1PNL", 0, "Ödeme/Tahsilat Ekle", "mBankaYeniHareket"},
    {"mnuBanka1PNL", 0, "Günlük Banka Raporu", "mBankaGunlukHareket"},
    {"mnuBanka1PNL", 0, "Bankadan Bankaya Transfer", "mBankaTransferBankaBanka"},
    {"mnuBanka1PNL", 0, "Bankadan Kasaya Transfer", "mBankaTransferBankaKasa"},
    {"MnuPerakendePNL", 0, "Yeni Satış", "mPerkYeniSatis"},
    {"MnuPerakendePNL", 0, "SATIŞ LİSTESİ", "MPerkSatisListesi"},
    {"MnuPerakendePNL", 0, "Kasiyer Tanımlama", "mPerkKasiyer"},
    {"MnuPerakendePNL", 0, "Oturum Aç", "cxButton1Click", true},
    {"MnuPerakendePNL", 0, "Kapat", "cxButton2Click", true},
    {"MNUStokPNL1", 0, "Stok Ekle", "MStokKartiYeni"},
    {"MNUStokPNL1", 0, "STOK LİSTESİ", "MStokListesi"},
    {"MNUStokPNL1", 0, "Stok Alış-Satış Ekle", "MStokEkleAlisSatis"},
    {"MNUStokPNL1", 0, "Stok Hareketleri", "MStokAlisSatisHareket"},
    {"MNUStokPNL1", 0, "Toplu Stok Hareket", "mStokHareketListesi"},
    {"MNUDepoPNL", 0, "Depo Stok Durumu", "mDepoStokDurum"},
    {"MNUDepoPNL", 0, "DEPO LİSTESİ", "mDepoListe"},
    {"MNUDepoPNL", 0, "Depo Stok Transferi", "mDepoTransfer"},
    {"MNUDepoPNL", 0, "Depo Stok Hareketleri", "mDepoStokHareket"},
    {"MNUDepoPNL", 0, "Depo Toplu Liste", "mDepoHareketList"},
    {"MNUFaturaPNL", 0, "Alış Faturası Ekle", "mFaturaAlisEkle"},
    {"MNUFaturaPNL", 0, "FATURA LİSTESİ", "mFaturalar"},
    {"MNUFaturaPNL", 0, "Satış Faturası Ekle", "mFaturaSatisEkle"},
    {"MNUFaturaPNL", 0, "Fatura Hareketleri", "mFaturaListesi"},
    {"MNUCekSenetPNL", 0, "Senet Ekle", "mSenetEkle"},
    {"MNUCekSenetPNL", 0, "Senet Ödeme/Tahsil", "mSenetOdemeTahsil"},
    {"MNUCekSenetPNL", 0, "SENET İŞLEMLERİ", "mSenetIslem"},
    {"MNUCekSenetPNL", 0, "Senet Raporları", "mSenetRapor"},
    {"MNUCekSenetPNL", 0, "Aylık Senet Raporu", "mSenetAylikRapor"},
    {"MNUCekSenetPNL", 1, "Çek Ekle", "mCekEkle"},
    {"MNUCekSenetPNL", 1, "ÇEK İŞLEMLERİ", "mCekIslemler"},
    {"MNUCekSenetPNL", 1, "Çek Ödeme/Tahsilat", "mCEkOdemeTahsil"},
    {"MNUCekSenetPNL", 1, "Çek Raporları", "mCekRapor"},
    {"mnuSiparisPNL", 0, "Yeni Sipariş AL", "mSiparisAl"},
    {"mnuSiparisPNL", 0, "SİPARİŞ Listesi", "mSiparisListesi"},
    {"mnuSiparisPNL", 0, "Verilen Sipariş Ekle", "mSiparisVerilenEkle"},
    {"mnuSiparisPNL", 0, "Siparişi Olan Cariler", "mSiparisiOlanCari"},
    {"mnuSiparisPNL", 0, "Sipariş Stok Durumu", "mSiparisStokDurum"},
    {"mnuSiparisPNL", 1, "Yeni Teklif Ver", "mTeklifVer"},
    {"mnuSiparisPNL", 1, "TEKLİF", "mTeklifListesi"},
    {"mnuSiparisPNL", 1, "Alınan Teklif Ekle", "mTeklifAlinanEkle"},
    {"mnuSiparisPNL", 1, "Çek Raporları", "mCekRapor"},
    {"MnuUretimPNL", 0, "Üretim Reçeteleri", "mUretimReceteler"},
    {"MnuUretimPNL", 0, "ÜRETİM Listesi", "mUretimIslemler"},
    {"MnuUretimPNL", 0, "Giriş Çıkış Listesi", "mUretimGirisCikisListe"},
    {"MnuUretimPNL", 0, "Üretim Planlama", "mUretimPlanlama"},
    {"mnuTServisPNL", 0, "Yeni Servis Formu", "mTServisYeniForm"},
    {"mnuTServisPNL", 0, "TEKNİK SERVİS", "mTServisFormlari"},
    {"mnuTServisPNL", 0, "Garanti Takibi", "mTServisGarantiTakip"},
    {"mnuTServisPNL", 0, "Periyodik Bakım", "mTServisPeriyodikBakim"},
    {"mnuTServisPNL", 0, "Seri No Takibi", "mTServisSeriNoList"},
    {"mnuTServisPNL", 0, "Servis hizmet kartı", "mTServisHizmetKartlari"},
    {"mnuPersonelPNL", 0, "Personel Ödemeleri", "mPersonelOdemeleri"},
    {"mnuPersonelPNL", 0, "PERSONEL Listesi", "MPersonelListesi"},
    {"mnuPersonelPNL", 0, "Maaş/Ödeme Listesi", "mPersonelMaasOdemeList"},
    {"mnuPersonelPNL", 0, "Aylık Maaş Tahakkuku", "mPersonelAylikMaastahakkuku"},
    {"mnuPersonelPNL", 0, "Personel Kartları", "mPersonelKartlari"},
    {"mnuGelirGiderPNL", 0, "Gelir Gider Kartları", "mGGKartlari"},
    {"mnuGelirGiderPNL", 0, "GELİR GİDER işlemleri", "mGGListesi"},
    {"mnuGelirGiderPNL", 0, "Hizmet(Gelir) Ekle", "mGGGelirEkle"},
    {"mnuGelirGiderPNL", 0, "Masraf (Gider) Ekle", "mGGGiderEkle"},
    {"mnuAyarlarPNL", 0, "AYARLAR", nullptr},
    {"mnuAyarlarPNL", 0, "Program Ayarları", "mAyarProgramAyarlari"},
    {"mnuAyarlarPNL", 0, "Kullanıcı İşlemleri", "mAyarKullaniciIslemleri"},
    {"mnuAyarlarPNL", 0, "Şirket/Dönem İşlemleri", "mAyarSirketDonemIslem"},
    {"mnuAyarlarPNL", 0, "Geri Dönüşüm Kutusu", "mAyarGeriDonusumkutusu"},
    {"mnuAyarlarPNL", 0, "İletişim", "mAyarHakkimizda"},
    {"mnuCikisPNL", 0, "Şirket/Kullanıcı Değiştir", "mCikisSirketDegistir"},
    {"mnuCikisPNL", 0, "KAPAT", "LBKapatClick"},
    {"mnuCikisPNL", 0, "Bizi Ziyaret Et", "LBBiziZiyaretEtClick"},
};

// The menu bar, in order. "Cari Hesap" and "Kasa" are never shown.
constexpr TMenuOgesi kMenuOgeleri[] = {
    {nullptr, "MNUxCariHesap", "Cari Hesap", nullptr},
    {"MNUxCariHesap", "CariHesaplemleri1", "Cari Hesap İşlemleri", "mCariIslem"},
    {"MNUxCariHesap", "BorAlacaklemleri1", "Borç Alacak İşlemleri", "MCariHareket"},
    {"MNUxCariHesap", "CariHesapEKLE1", "Cari Hesap EKLE", "MCariEkle"},
    {"MNUxCariHesap", "CariHesapKartlar1", "Cari Hesap Kartları", "MCariKartlar"},
    {"MNUxCariHesap", "CariHesapBakiyeleri1", "Cari Hesap Bakiyeleri", "MCariBakiyeler"},
    {"MNUxCariHesap", "opluBorAlacakListesi1", "Toplu Borç Alacak Listesi", "MCariTopluHareket"},
    {"MNUxCariHesap", "CariBul1", "Cari Bul", "MCariArama"},
    {"MNUxCariHesap", "CariKategorileri1", "Cari Kategorileri", "MCariKategori"},
    {"MNUxCariHesap", "ExceldenCariAktar1", "Excelden Cari Aktar", "MCAriExcelAl"},
    {nullptr, "MNUxKasa", "Kasa", nullptr},
    {"MNUxKasa", "KasaListesi1", "Kasa Listesi", "mKasalar"},
    {"MNUxKasa", "YeniKasaHareketi1", "Yeni Kasa Hareketi", "mKasaYeniHareket"},
    {"MNUxKasa", "KasaDefteri1", "Kasa Defteri", "mKasaDefteri"},
    {"MNUxKasa", "KasaHareketleri1", "Kasa Hareketleri", "mKasaHareketleri"},
    {"MNUxKasa", "GnlkKasaHareketleri1", "Günlük Kasa Hareketleri", "mKasaGunlukHareket"},
    {"MNUxKasa", "KasadanBankayaTransfer1", "Kasadan Kasaya Transfer", "mKasaTransferKasaKasa"},
    {"MNUxKasa", "K2", "Kasadan Bankaya Transfer", "mKasaTransferKasaBanka"},
    {nullptr, "MNUxBanka", "Banka", nullptr},
    {"MNUxBanka", "Bankalar1", "Bankalar", "mBankalar"},
    {"MNUxBanka", "YeniBankaHareketi1", "Yeni Banka Hareketi", "mBankaYeniHareket"},
    {"MNUxBanka", "BankaDefteri1", "Banka Defteri", "mBankaDefteri"},
    {"MNUxBanka", "BankaHareketleri1", "Banka Hareketleri", "mBankaHareketleri"},
    {"MNUxBanka", "GnlkBankaHareketleri1", "Günlük Banka Hareketleri", "mBankaGunlukHareket"},
    {"MNUxBanka", "BankadanBankayaTransfer1", "Bankadan Bankaya Transfer", "mBankaTransferBankaBanka"},
    {"MNUxBanka", "BankadanKasayatransfer1", "Bankadan Kasaya transfer", "mBankaTransferBankaKasa"},
    {nullptr, "MNUxStok", "Stok", nullptr},
    {"MNUxStok", "StokListesi1", "Stok Listesi", "MStokListesi"},
    {"MNUxStok", "StokAlSatlemleri1", "Stok Alış Satış İşlemleri", "MStokAlisSatisHareket"},
    {"MNUxStok", "YeniAlSatEkle1", "Yeni Alış / Satış Ekle", "MStokEkleAlisSatis"},
    {"MNUxStok", "StokKartlar1", "Stok Kartları", "MStokKartlari"},
    {"MNUxStok", "HizmetKartlar1", "Hizmet Kartları", "MHizmetKartlari"},
    {"MNUxStok", "YeniStokKartEkle1", "Yeni Stok Kartı Ekle", "MStokKartiYeni"},
    {"MNUxStok", "StokKategorileri1", "Stok Kategorileri", "mStokKategori"},
    {"MNUxStok", "StokHareketListesiStok1", "Stok Hareket Listesi (Stok)", "StokHareketListesiStok1Click"},
    {"MNUxStok", "StokHareketListesi1", "Stok Hareket Listesi", "mStokHareketListesi"},
    {"MNUxStok", "ExceldenStokAl1", "Excelden Stok Al", "mStokAlExcel"},
    {nullptr, "MNUxDepo", "Depo", nullptr},
    {"MNUxDepo", "DepoListesi1", "Depo Listesi", "mDepoListe"},
    {"MNUxDepo", "DepoStokDurumu1", "Depo Stok Durumu", "mDepoStokDurum"},
    {"MNUxDepo", "DepoStokHareketleri1", "Depo Stok Hareketleri", "mDepoStokHareket"},
    {"MNUxDepo", "DepoHareketListesi1", "Depo Hareket Listesi", "mDepoHareketList"},
    {"MNUxDepo", "DepoStokTransferi1", "Depo Stok Transferi", "mDepoTransfer"},
    {nullptr, "MNUxFatura", "Fatura/İrsaliye", nullptr},
    {"MNUxFatura", "Faturalemleri1", "Fatura İşlemleri", "mFaturalar"},
    {"MNUxFatura", "AlFaturasEkle1", "Alış Faturası Ekle", "mFaturaAlisEkle"},
    {"MNUxFatura", "SatFaturasEkle1", "Satış Faturası Ekle", "mFaturaSatisEkle"},
    {"MNUxFatura", "Faturalistesi1", "Fatura listesi", "mFaturaListesi"},
    {"MNUxFatura", "MnuXirsaliye", "İrsaliye", nullptr},
    {"MnuXirsaliye", "rsaliyelistesi1", "İrsaliye listesi", "mIrsaliyeIslemleri"},
    {"MnuXirsaliye", "Gelen1", "Gelen İrsaliye Ekle", "mIrsaliyeGelenEkle"},
    {"MnuXirsaliye", "GidenrsaliyeEkle1", "Giden İrsaliye Ekle", "mIrsaliyeGidenEkle"},
    {nullptr, "MnuxPerkSatis", "Hızlı Satış", nullptr},
    {"MnuxPerkSatis", "YeniSat1", "Yeni Satış", "mPerkYeniSatis"},
    {"MnuxPerkSatis", "SatListesi1", "Satış Listesi", "MPerkSatisListesi"},
    {"MnuxPerkSatis", "KasiyerKartlar1", "Kasiyer Kartları", "mPerkKasiyer"},
    {"MnuxPerkSatis", "KasiyerListesi1", "Kasiyer Listesi", "mPerkKasiyerListesi"},
    {nullptr, "MNUxSenet", "Senet", nullptr},
    {"MNUxSenet", "Senetlemleri1", "Senet İşlemleri", "mSenetIslem"},
    {"MNUxSenet", "SenetEkle1", "Senet Ekle", "mSenetEkle"},
    {"MNUxSenet", "SenetdemeTahsilat1", "Senet Ödeme / Tahsilat", "mSenetOdemeTahsil"},
    {"MNUxSenet", "SenetRaporlar1", "Senet Raporları", "mSenetRapor"},
    {"MNUxSenet", "AylkVadeliSenetRaporu1", "Aylık Vadeli Senet Raporu", "mSenetAylikRapor"},
    {nullptr, "MNUxCek", "Çek", nullptr},
    {"MNUxCek", "eklemleri1", "Çek İşlemleri", "mCekIslemler"},
    {"MNUxCek", "ekEkle1", "Çek Ekle", "mCekEkle"},
    {"MNUxCek", "EkdemeTahsilat1", "ÇEk Ödeme / Tahsilat", "mCEkOdemeTahsil"},
    {"MNUxCek", "ekRaporlar1", "Çek Raporları", "mCekRapor"},
    {nullptr, "MnuXSiparis", "Sipariş/Teklif", nullptr},
    {"MnuXSiparis", "SipariListesi1", "Sipariş Listesi", "mSiparisListesi"},
    {"MnuXSiparis", "YeniSipariAl1", "Yeni Sipariş Al", "mSiparisAl"},
    {"MnuXSiparis", "VerilenSipariEkle1", "Verilen Sipariş Ekle", "mSiparisVerilenEkle"},
    {"MnuXSiparis", "SipariiOlanCariler1", "Siparişi Olan Cariler", "mSiparisiOlanCari"},
    {"MnuXSiparis", "SipariStokdurumu1", "Sipariş Stok durumu", "mSiparisStokDurum"},
    {"MnuXSiparis", "SipariTeslimFormu1", "Sipariş Teslim Formu", "SipariTeslimFormu1Click"},
    {"MnuXSiparis", "eklifListesi1", "Teklif Listesi", "mTeklifListesi"},
    {"MnuXSiparis", "YeniTeklifVer1", "Yeni Teklif Ver", "mTeklifVer"},
    {"MnuXSiparis", "AlnanTeklifEkle1", "Alınan Teklif Ekle", "mTeklifAlinanEkle"},
    {"MnuXSiparis", "eklifiOlanCariler1", "Teklifi Olan Cariler", "mTeklifOlanCari"},
    {nullptr, "MnuXUretim", "Üretim", nullptr},
    {"MnuXUretim", "retimReeteleri1", "Üretim Reçeteleri", "mUretimReceteler"},
    {"MnuXUretim", "retimlemleri1", "Üretim İşlemleri", "mUretimIslemler"},
    {"MnuXUretim", "retimGiriklar1", "Üretim Giriş Çıkışları", "mUretimGirisCikisListe"},
    {"MnuXUretim", "retimPlanlama1", "Üretim Planlama", "mUretimPlanlama"},
    {nullptr, "MnuXTServis", "Teknik Servis", nullptr},
    {"MnuXTServis", "YeniServisFormu1", "Yeni Servis Formu", "mTServisYeniForm"},
    {"MnuXTServis", "ServisFormListesi1", "Servis Form Listesi", "mTServisFormlari"},
    {"MnuXTServis", "ServisHizmetKartlar1", "Servis Hizmet Kartları", "mTServisHizmetKartlari"},
    {"MnuXTServis", "GarantiTakipListesi1", "Garanti Takip Listesi", "mTServisGarantiTakip"},
    {"MnuXTServis", "PeriyodikBakm1", "Periyodik Bakım", "mTServisPeriyodikBakim"},
    {"MnuXTServis", "SeriNoTakibi1", "Seri No Takibi", nullptr},
    {"SeriNoTakibi1", "SeriNoListesi1", "Seri No Listesi", "mTServisSeriNoList"},
    {"SeriNoTakibi1", "FaturaszSeriNoGirii1", "Faturasız Seri No Girişi", "mTServisSeriNoEkle"},
    {nullptr, "MnuXPersonel", "Personel", nullptr},
    {"MnuXPersonel", "PersonelListesi1", "Personel Listesi", "MPersonelListesi"},
    {"MnuXPersonel", "PersonelKartlar1", "Personel Kartları", "mPersonelKartlari"},
    {"MnuXPersonel", "Personeldemeleri1", "Personel Ödemeleri", "mPersonelOdemeleri"},
    {"MnuXPersonel", "PersonelMaademeListesi1", "Personel Maaş/Ödeme Listesi", "mPersonelMaasOdemeList"},
    {"MnuXPersonel", "AylkMaaTahakkuku1", "Aylık Maaş Tahakkuku", "mPersonelAylikMaastahakkuku"},
    {nullptr, "MnuXGelirGider", "Gelir/Gider", nullptr},
    {"MnuXGelirGider", "GelirGiderlemleri1", "Gelir Gider İşlemleri", "mGGListesi"},
    {"MnuXGelirGider", "GelirGiderTanmlar1", "Gelir Gider Tanımları", "mGGKartlari"},
    {"MnuXGelirGider", "HizmetGelirEkle1", "Hizmet(Gelir) Ekle", "mGGGelirEkle"},
    {"MnuXGelirGider", "MasrafGiderEkle1", "Masraf (Gider) Ekle", "mGGGiderEkle"},
    {"MnuXGelirGider", "GelirGiderDefteri1", "Gelir /Gider Defteri", "GelirGiderDefteri1Click"},
    {nullptr, "Raporlar1", "Raporlar", nullptr},
    {"Raporlar1", "GenelRapor11", "Genel Rapor 1", "mRaporGENEL1"},
    {"Raporlar1", "CariBorAlacakRaporu1", "Cari Borç Alacak Raporu", "mRaporCariBorcAlacak"},
    {"Raporlar1", "StokGiriklar1", "Stok Giriş Çıkışları", "mRaporStokGirisCikis"},
    {"Raporlar1", "FaturaListesi2", "Fatura Listesi", "mRaporFaturaList"},
    {"Raporlar1", "KDVRaporu1", "KDV Raporu", "mRaporKDV"},
    {nullptr, "MnuXAyarlar", "Ayarlar", nullptr},
    {"MnuXAyarlar", "ProgramAyarlar1", "Program Ayarları", "mAyarProgramAyarlari"},
    {"MnuXAyarlar", "irketTanmlar1", "Ş&irket && Dönem Tanımları", "mAyarSirketDonemIslem"},
    {"MnuXAyarlar", "kKullancHesaplar1", "&Kullanıcı Hesapları", "mAyarKullaniciIslemleri"},
    {"MnuXAyarlar", "GeriDnmKutusu1", "Geri Dönüşüm Kutusu", "mAyarGeriDonusumkutusu"},
    {"MnuXAyarlar", "BalantAyarlar1", "Bağlantı Ayarları", nullptr},
    {"BalantAyarlar1", "SQLBalantAyarlar1", "Bağlantı Ayarları", "mAyarBaglantiAyarlari"},
    {"BalantAyarlar1", "ServerClientAyarlar1", "Server / Client Ayarları", "ServerClientAyarlar1Click"},
    {"MnuXAyarlar", "KavruntenVeriAktar1", "Kavrun ten Veri Aktar", "mAyarKavrunAktar"},
    {"MnuXAyarlar", "VPelmiratenVeriAktar1", "V-Pelmira'ten Veri Aktar", "mAyarVPelmiraAktar"},
    {"MnuXAyarlar", "GncellemeKontrol1", "Güncelleme Kontrolü", "GncellemeKontrol1Click"},
    {nullptr, "k1", "Çıkış", nullptr},
    {"k1", "Programdank1", "Programdan Çık", "Programdank1Click"},
    {"k1", "VelkoraHakknda1", "Velkora Hakkında", "mAyarHakkimizda"},
    {"k1", "irketDeitir1", "Şirket/Kullanıcı Değiştir", "mCikisSirketDegistir"},
};

// Used by menuCubuguKur to fill the QMenu fields once the menus exist. SeriNoTakibi1 and
// BalantAyarlar1 have no field and are reached through m_parcalar by name.
const struct {
    const char* ad;
    QMenu* TFrmMenuler::*uye;
} kMenuUyeleri[] = {
    {"MNUxCariHesap", &TFrmMenuler::MNUxCariHesap}, {"MNUxKasa", &TFrmMenuler::MNUxKasa},
    {"MNUxBanka", &TFrmMenuler::MNUxBanka},         {"MNUxStok", &TFrmMenuler::MNUxStok},
    {"MNUxDepo", &TFrmMenuler::MNUxDepo},           {"MNUxFatura", &TFrmMenuler::MNUxFatura},
    {"MnuXirsaliye", &TFrmMenuler::MnuXirsaliye},   {"MnuxPerkSatis", &TFrmMenuler::MnuxPerkSatis},
    {"MNUxSenet", &TFrmMenuler::MNUxSenet},         {"MNUxCek", &TFrmMenuler::MNUxCek},
    {"MnuXSiparis", &TFrmMenuler::MnuXSiparis},     {"MnuXUretim", &TFrmMenuler::MnuXUretim},
    {"MnuXTServis", &TFrmMenuler::MnuXTServis},     {"MnuXPersonel", &TFrmMenuler::MnuXPersonel},
    {"MnuXGelirGider", &TFrmMenuler::MnuXGelirGider}, {"Raporlar1", &TFrmMenuler::Raporlar1},
    {"MnuXAyarlar", &TFrmMenuler::MnuXAyarlar},     {"k1", &TFrmMenuler::k1},
};

// Columns: module key, alternative key, toolbar button, menu, second menu. A row hides its parts
// only when neither key is open. With cash closed and bank open, the first ScrMDLKasa row hides
// the cash menu, while the row with both keys passes and leaves the shared button visible. In the
// same way the invoice menu stays while ScrMDLIrsaliye is open, because MnuXirsaliye is a submenu
// of it.
constexpr TModulKurali kModulKurallari[] = {
    {"ScrMDLCari", nullptr, "MNUBtnCariHesap", "MNUxCariHesap", nullptr},
    {"ScrMDLKasa", nullptr, nullptr, "MNUxKasa", nullptr},
    {"ScrMDLBanka", nullptr, nullptr, "MNUxBanka", nullptr},
    {"ScrMDLKasa", "ScrMDLBanka", "MNUBtnKasa", "MNUxKasa", "MNUxBanka"},
    {"ScrMDLStok", nullptr, "MnuBtnStok", "MNUxStok", nullptr},
    {"ScrMDLIrsaliye", nullptr, nullptr, "MnuXirsaliye", nullptr},
    {"ScrMDLFatura", "ScrMDLIrsaliye", "MnuBtnFatura", "MNUxFatura", nullptr},
    {"ScrMDLSiparis", nullptr, "MnuBTNSiparis", "MnuXSiparis", nullptr},
    {"ScrMDLGelirGider", nullptr, "MNUBtnGelirGider", "MnuXGelirGider", nullptr},
    {"ScrMDLCek", nullptr, nullptr, "MNUxCek", nullptr},
    {"ScrMDLSenet", nullptr, nullptr, "MNUxSenet", nullptr},
    {"ScrMDLDepo", nullptr, "MNUBtnDepo", "MNUxDepo", nullptr},
    {"ScrMDLUretim", nullptr, "mnuBTNUretim", "MnuXUretim", nullptr},
    {"ScrMDLPerakende", nullptr, "MNUBtnPerakendeSatis", "MnuxPerkSatis", nullptr},
    {"ScrMDLPersonel", nullptr, "mnuBTNPersonel", "MnuXPersonel", nullptr},
    {"ScrMDLTServis", nullptr, "MNUBtnTServis", "MnuXTServis", nullptr},
    {"ScrMDLAyarlar", nullptr, "MnuBTNAyarlar", "MnuXAyarlar", nullptr},
};

// The picture panels' colour: that of the account panel, for all.
constexpr QRgb kResimRengi = 0xffdce8f4;

// Draws the button picture in code: white letters on a rounded square of the given colour. The
// alpha part of the colour counts, so the table values begin with ff.
QIcon dugmeResmi(const char* harfler, QRgb renk)
{
    QPixmap p(32, 32);
    // A new pixmap has undefined content; without this fill the corners outside the rounded square
    // could show anything.
    p.fill(Qt::transparent);
    QPainter r(&p);
    r.setRenderHint(QPainter::Antialiasing);
    r.setPen(Qt::NoPen);
    r.setBrush(QColor::fromRgba(renk));
    r.drawRoundedRect(QRectF(1, 1, 30, 30), 7, 7);
    r.setPen(Qt::white);
    QFont f = r.font();
    f.setBold(true);
    // The length is taken after decoding, not in bytes: "Ü" is two bytes in UTF-8 but one
    // character, so it gets 17 pixels, while "ÇS" has two characters and gets 13.
    f.setPixelSize(QString::fromUtf8(harfler).size() > 1 ? 13 : 17);
    r.setFont(f);
    r.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QString::fromUtf8(harfler));
    return QIcon(p);
}

// For texts shown to the user, which hold Turkish letters in UTF-8. Object names and commands are
// plain ASCII and mostly go through QLatin1String instead; captions read that way would come out
// garbled.
QString yazi(const char* s)
{
    return QString::fromUtf8(s);
}

}  // namespace

// ---------------------------------------------------------------- tables

std::span<const TMenuKomutu> MenuKomutTablosu()
{
    // The span refers to the constant table itself, as in the three accessors further down;
    // nothing is copied, and it stays valid for the whole run.
    return kKomutlar;
}

// Compares the names exactly, case included ("mCariIslem" and "MCariEkle" begin differently), and
// walks the table from the start. The result is null for an unknown name; otherwise it points into
// the constant table and may be kept, as the click handlers do.
const TMenuKomutu* MenuKomutuBul(const QString& komut)
{
    for (const TMenuKomutu& k : kKomutlar)
        if (komut == QLatin1String(k.komut))
            return &k;
    return nullptr;
}

std::span<const TPanelEtiketi> PanelEtiketleri()
{
    return kEtiketler;
}

std::span<const TMenuOgesi> MenuOgeleri()
{
    return kMenuOgeleri;
}

std::span<const TModulKurali> ModulKurallari()
{
    return kModulKurallari;
}

// Shared by the tooltip of a disabled entry and the dialog of KomutCalistir, so both describe a
// command without an opener in the same words.
QString HenuzKullanilamiyorMesaji()
{
    return QStringLiteral("Bu bölüm henüz kullanılamıyor.");
}

// ---------------------------------------------------------------- building

TFrmMenuler::TFrmMenuler(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmMenuler"));
    setWindowTitle(QStringLiteral("Menüler"));
    // The three builders come before the steps below: panelleriKur and menuCubuguKur fill
    // m_girisler, which girisleriGuncelle reads, and panelleriKur creates the two labels that the
    // cashier callback writes to.
    aracCubuguKur();
    panelleriKur();
    menuCubuguKur();
    // Sets the starting state for openers registered before this window existed; the callback set
    // next brings later changes for single commands.
    for (const TMenuKomutu& k : kKomutlar)
        girisleriGuncelle(QLatin1String(k.komut));
    MenuKomutlari::DegisinceHaberVer([this](const QString& komut) { girisleriGuncelle(komut); });
    // The callback holds this window and writes straight into labels of the market panel, so the
    // destructor has to take it back.
    Servis::KasiyerEtiketleriniYaz = [this](const QString& ad, const QString& unvan) {
        KullaniciAdi->setText(ad);
        Unvan->setText(unvan);
    };
}

TFrmMenuler::~TFrmMenuler()
{
    // Both callbacks hold a pointer to this window. They are dropped first, so nothing can call
    // into the menu while its parts are being taken down.
    MenuKomutlari::DegisinceHaberVer(nullptr);
    Servis::KasiyerEtiketleriniYaz = nullptr;
    // Parts laid into the main window go with the menu.
    QList<QPointer<QWidget>> tasinanlar{PNLAnaMenu, MAnaMenu};
    // Weak pointers, because the main window owns the parts once they are laid into it and may
    // already have deleted them; such entries then read as null and are passed over in the loop
    // below.
    for (const TAcilirPanel& p : kPaneller)
        tasinanlar << QPointer<QWidget>(this->*p.uye);
    // Parts that were never moved still belong to this window and are deleted with it as its
    // children, so only those sitting in another window are deleted here.
    for (const QPointer<QWidget>& w : tasinanlar)
        if (w && w->window() != this)
            delete w.data();
    // Another instance may have been stored in the global meanwhile; that pointer must be left
    // alone.
    if (FrmMenuler == this)
        FrmMenuler = nullptr;
}

void TFrmMenuler::aracCubuguKur()
{
    PNLAnaMenu = vn::ui::named<QFrame>(this, "PNLAnaMenu");
    m_parcalar.insert(QStringLiteral("PNLAnaMenu"), PNLAnaMenu);
    auto* sira = new QHBoxLayout(PNLAnaMenu);
    sira->setContentsMargins(0, 0, 0, 0);
    sira->setSpacing(0);
    // Counts in step with kAracDugmeleri; the value stored for a button has to equal its row
    // number there.
    int i = 0;
    for (const TAracDugmesi& d : kAracDugmeleri) {
        auto* b = vn::ui::named<QToolButton>(PNLAnaMenu, d.ad);
        b->setText(yazi(d.baslik));
        b->setIcon(dugmeResmi(d.simge, d.renk));
        b->setIconSize(QSize(32, 32));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        // 77 wide, wider only where the caption needs it.
        b->setFixedSize(qMax(77, b->sizeHint().width()), 55);
        // A click on the toolbar leaves the keyboard focus in the field where the user was typing.
        b->setFocusPolicy(Qt::NoFocus);
        this->*d.uye = b;
        m_parcalar.insert(QLatin1String(d.ad), b);
        m_dugmeSirasi.insert(b, i++);
        // One handler serves the whole toolbar; the button passed along tells it which row of the
        // table to use.
        connect(b, &QToolButton::clicked, this, [this, b] { AracDugmesiClick(b); });
        sira->addWidget(b);
    }
    // Takes up the spare width, so the buttons stay together at the left.
    sira->addStretch();
    // The layout makes these two visible.
    MNUBtnCariHesap->setVisible(false);
    MnuBtnCikis->setVisible(false);
}

// Builds the panels hidden. For each picture of a panel the whole of kEtiketler is scanned and the
// rows matching panel and picture number are taken, so rows of different panels may be mixed in
// the table without changing the result.
void TFrmMenuler::panelleriKur()
{
    for (const TAcilirPanel& p : kPaneller) {
        auto* kutu = vn::ui::named<QGroupBox>(this, p.ad);
        kutu->setTitle(yazi(p.baslik));
        kutu->setVisible(false);
        this->*p.uye = kutu;
        // AracDugmesiClick finds the panel again through this entry, by the name given in the
        // button's row.
        m_parcalar.insert(QLatin1String(p.ad), kutu);
        auto* yan = new QHBoxLayout(kutu);
        yan->setContentsMargins(4, 4, 4, 4);
        yan->setSpacing(4);
        const char* resimler[] = {p.resim1, p.resim2};
        QStringList resimAdlari;
        // Runs at least once, even when resim1 is null: a panel without named pictures still gets
        // one frame to hold its entries.
        for (int r = 0; r < (p.resim2 ? 2 : 1); ++r) {
            auto* resim = new QFrame(kutu);
            // The name is needed even when the table gives none, because the style sheet below
            // addresses each picture by its object name.
            resim->setObjectName(resimler[r] ? yazi(resimler[r]) : QLatin1String(p.ad) + QStringLiteral("Resim"));
            m_parcalar.insert(resim->objectName(), resim);
            resim->setFrameShape(QFrame::NoFrame);
            resimAdlari << resim->objectName();
            auto* liste = new QVBoxLayout(resim);
            liste->setContentsMargins(10, 8, 10, 8);
            liste->setSpacing(3);
            // The button row is made only when the first button of this picture turns up. It
            // therefore lands below the labels listed before it, and further buttons join the same
            // row: "Oturum Aç" and "Kapat" stand side by side.
            QHBoxLayout* dugmeler = nullptr;
            for (const TPanelEtiketi& e : kEtiketler) {
                if (qstrcmp(e.panel, p.ad) != 0 || e.resim != r)
                    continue;
                const QString baslik = yazi(e.baslik);
                if (e.dugme) {
                    if (!dugmeler) {
                        dugmeler = new QHBoxLayout;
                        liste->addLayout(dugmeler);
                    }
                    auto* b = new QPushButton(baslik, resim);
                    b->setCursor(Qt::PointingHandCursor);
                    dugmeler->addWidget(b);
                    if (qstrcmp(e.komut, "cxButton1Click") == 0)
                        cxButton1 = b;
                    else if (qstrcmp(e.komut, "cxButton2Click") == 0)
                        cxButton2 = b;
                    // Cuts off the ending "Click", five letters: "cxButton1Click" gives the object
                    // name "cxButton1". A button command with another ending would lose its last
                    // five letters instead.
                    b->setObjectName(e.komut ? QString::fromLatin1(e.komut).chopped(5) : QString());
                    m_parcalar.insert(b->objectName(), b);
                    const QString komut = QLatin1String(e.komut);
                    // Buttons run their command by name through KomutCalistir, while the labels
                    // below call the member function given in the command's row.
                    connect(b, &QPushButton::clicked, this, [this, komut] { KomutCalistir(komut); });
                    girisEkle(b, komut);
                    continue;
                }
                // The bold test below compares the caption with its upper-case form: "FATURA
                // LİSTESİ" is equal to it and turns bold, "SİPARİŞ Listesi" is not and stays
                // normal. Changing the letter case of a caption in the table thus changes its look
                // too.
                auto* l = new QLabel(baslik, resim);
                QFont f = l->font();
                f.setPointSize(10);
                // The lists of the module stand out, as their capitals say.
                f.setBold(!e.komut || baslik == baslik.toUpper());
                l->setFont(f);
                liste->addWidget(l);
                // A heading without a command gets no hand cursor, no click handler and no place
                // in m_girisler.
                if (!e.komut)
                    continue;
                // Looked up once while building; the row pointer is then kept by the handler. A
                // command missing from kKomutlar is a mistake in the tables, which the assertion
                // reports in a debug build.
                const TMenuKomutu* k = MenuKomutuBul(QLatin1String(e.komut));
                Q_ASSERT(k);
                l->setCursor(Qt::PointingHandCursor);
                vn::ui::onClick(l, [this, k] { (this->*k->calistir)(); }, this);
                girisEkle(l, QLatin1String(e.komut));
            }
            // These labels are created here in the market panel and nowhere else. The callback set
            // in the constructor fills them, so this panel must keep its name and its first
            // picture.
            if (qstrcmp(p.ad, "MnuPerakendePNL") == 0 && r == 0) {
                // The logged-in cashier: login name and name, empty without a session.
                for (QLabel** etiket : {&KullaniciAdi, &Unvan}) {
                    *etiket = new QLabel(resim);
                    (*etiket)->setObjectName(etiket == &KullaniciAdi ? QStringLiteral("KullaniciAdi")
                                                                     : QStringLiteral("Unvan"));
                    QFont f = (*etiket)->font();
                    f.setPointSize(10);
                    f.setBold(true);
                    (*etiket)->setFont(f);
                    liste->addWidget(*etiket);
                }
            }
            // Keeps the entries at the top when the picture beside it is taller, as with the five
            // note entries next to the four cheque entries.
            liste->addStretch();
            // The equal stretch factor lets two pictures share the width of the panel evenly.
            yan->addWidget(resim, 1);
        }
        // It hangs over the centre panel: a frame of its own sets it apart. One
        // style for the panel, its pictures (the account panel's colour) and labels.
        QString stil = QStringLiteral("QGroupBox#%1 { background: #f7f9fc; border: 1px solid #9fb3c8; border-radius: 4px; "
                                      "margin-top: 16px; font-weight: bold; color: #102a43; }"
                                      "QGroupBox#%1::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"
                                      "QLabel { color: #102a43; padding: 1px 2px; }"
                                      "QLabel:enabled:hover { color: red; }"
                                      "QLabel:disabled { color: #8896a5; }")
                           .arg(QLatin1String(p.ad));
        // The pictures are addressed by name because QLabel is itself derived from QFrame: a rule
        // for plain QFrame would paint the gradient behind each label as well.
        for (const QString& ad : resimAdlari)
            stil += QStringLiteral("QFrame#%1 { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %2, stop:1 "
                                   "white); border-radius: 4px; }")
                        .arg(ad, QColor::fromRgba(kResimRengi).name());
        // Set before the panel is measured, since the margins and paddings in the style add to its
        // height.
        kutu->setStyleSheet(stil);
        kutu->setFixedWidth(360);
        kutu->adjustSize();
    }
}

// Builds the menu tree in one pass. A parent is looked up by name among the parts already created,
// so in kMenuOgeleri a menu must stand before its entries: MNUxFatura, then MnuXirsaliye, then
// "rsaliyelistesi1".
void TFrmMenuler::menuCubuguKur()
{
    MAnaMenu = vn::ui::named<QMenuBar>(this, "MAnaMenu");
    m_parcalar.insert(QStringLiteral("MAnaMenu"), MAnaMenu);
    for (const TMenuOgesi& o : kMenuOgeleri) {
        const QString ad = QLatin1String(o.ad);
        QObject* ust = o.ust ? m_parcalar.value(QLatin1String(o.ust)) : MAnaMenu;
        // A row without a command is a menu. It hangs on the bar when it has no parent, otherwise
        // inside another menu, and the two classes need separate calls.
        if (!o.komut) {
            QMenu* m = nullptr;
            if (auto* cubuk = qobject_cast<QMenuBar*>(ust))
                m = cubuk->addMenu(yazi(o.baslik));
            else
                m = qobject_cast<QMenu*>(ust)->addMenu(yazi(o.baslik));
            m->setObjectName(ad);
            m->menuAction()->setObjectName(ad);
            // QMenu does not show the tooltips of its actions by default; without this the reason
            // why an entry is disabled would not appear.
            m->setToolTipsVisible(true);
            m_parcalar.insert(ad, m);
            continue;
        }
        auto* menu = qobject_cast<QMenu*>(ust);
        Q_ASSERT(menu);
        QAction* a = menu->addAction(yazi(o.baslik));
        a->setObjectName(ad);
        m_parcalar.insert(ad, a);
        const TMenuKomutu* k = MenuKomutuBul(QLatin1String(o.komut));
        Q_ASSERT(k);
        connect(a, &QAction::triggered, this, [this, k] { (this->*k->calistir)(); });
        girisEkle(a, QLatin1String(o.komut));
    }
    // Comes after the loop, when the menus named in kMenuUyeleri exist; the two lines that follow
    // already use fields filled here.
    for (const auto& u : kMenuUyeleri)
        this->*u.uye = qobject_cast<QMenu*>(m_parcalar.value(QLatin1String(u.ad)));
    // A menu on the bar is shown or hidden through its action; the visibility of the QMenu itself
    // concerns the opened popup.
    MNUxCariHesap->menuAction()->setVisible(false);
    MNUxKasa->menuAction()->setVisible(false);
}

// Links a label, button or action to its command. One command can have several entries, for
// example "mKasalar" in the cash panel and in the cash menu, and girisleriGuncelle has to reach
// them together.
void TFrmMenuler::girisEkle(QObject* giris, const QString& komut)
{
    giris->setProperty("komut", komut);
    m_girisler.insert(komut, giris);
}

// Enables the entries of a command when it has an opener, otherwise disables them and gives the
// reason as a tooltip. It is called for the whole table at the start and for single commands when
// a registration changes, so it must also clear an earlier tooltip.
void TFrmMenuler::girisleriGuncelle(const QString& komut)
{
    const TMenuKomutu* k = MenuKomutuBul(komut);
    // A name without a row in kKomutlar is ignored, so a change notice about a foreign opener does
    // no harm here.
    if (!k)
        return;
    // Commands of kind Yok need no registered opener and count as ready; KomutCalistir does
    // nothing for them.
    const bool hazir = k->acilis == TAcilis::Yok || MenuKomutlari::Kayitli(komut);
    const QString ipucu = hazir ? QString() : HenuzKullanilamiyorMesaji();
    for (QObject* g : m_girisler.values(komut)) {
        // QAction is not a QWidget, so menu entries and the labels and buttons of the panels need
        // separate branches.
        if (auto* a = qobject_cast<QAction*>(g)) {
            a->setEnabled(hazir);
            a->setToolTip(ipucu);
        } else if (auto* w = qobject_cast<QWidget*>(g)) {
            w->setEnabled(hazir);
            w->setToolTip(ipucu);
        }
    }
}

// ---------------------------------------------------------------- layout and rights

void TFrmMenuler::MenuleriPasifYapClick()
{
    // Closes the drop panels and, where still needed, moves the menu's parts onto the main window.
    // Repeated calls are expected, one on each toolbar click, so the moves below are guarded by a
    // test of the present place. Without a main window the parts stay where they are and the
    // panels are merely hidden and placed.
    MNUBtnCariHesap->setVisible(true);
    MnuBtnCikis->setVisible(true);
    TFrmAnaForm* ana = FrmAnaForm;
    if (ana && PNLAnaMenu->parentWidget() != ana->PNLAnaMenu) {
        // setParent hides a widget, so the toolbar has to be shown again after it has been put
        // into the layout.
        PNLAnaMenu->setParent(ana->PNLAnaMenu);
        ana->PNLAnaMenu->layout()->addWidget(PNLAnaMenu);
        PNLAnaMenu->show();
    }
    if (ana && ana->menuWidget() != MAnaMenu)
        ana->setMenuBar(MAnaMenu);
    // The panels hang below the toolbar, over the centre panel.
    QWidget* orta = ana ? static_cast<QWidget*>(ana->PNLOrtaPanel1) : nullptr;
    constexpr int kUst = 5;
    for (const TAcilirPanel& p : kPaneller) {
        QGroupBox* kutu = this->*p.uye;
        // Becoming children of the centre panel lets the drop panels lie over its content, and
        // their coordinates then count from its corner.
        if (orta && kutu->parentWidget() != orta)
            kutu->setParent(orta);
        kutu->setVisible(false);
        kutu->setGeometry(5, kUst, 360, kutu->sizeHint().height());
    }
    // The bank panel opens beside the cash panel, not on top of it: 5 + 360 + 5 puts its left edge
    // at 370, at the same height.
    mnuBanka1PNL->move(mnuKasaBankaPNL->x() + mnuKasaBankaPNL->width() + 5, mnuKasaBankaPNL->y());
}

void TFrmMenuler::fnkModulYetkiUygula()
{
    // First shows the parts again, then hides those without a right. Starting from the hidden
    // state of the last run would keep a module hidden after its right was granted. The cash and
    // account menus are left out below because they are never shown.
    for (const TAracDugmesi& d : kAracDugmeleri)
        (this->*d.uye)->setVisible(true);
    for (const TModulKurali& k : kModulKurallari)
        for (const char* m : {k.menu, k.menu2})
            if (m && qstrcmp(m, "MNUxCariHesap") != 0 && qstrcmp(m, "MNUxKasa") != 0)
                qobject_cast<QMenu*>(m_parcalar.value(QLatin1String(m)))->menuAction()->setVisible(true);

    // Keeps the answer for a key during this run, as ScrMDLKasa, ScrMDLBanka and ScrMDLIrsaliye
    // occur in more than one row. The store is local, so the next run asks for the rights afresh.
    QHash<QString, bool> acik;
    const auto modulAcik = [&acik](const char* anahtar) {
        const QString a = QLatin1String(anahtar);
        if (!acik.contains(a))
            acik.insert(a, fnkModulAcik(a, false));
        return acik.value(a);
    };
    for (const TModulKurali& k : kModulKurallari) {
        // One open key is enough to leave the row's parts alone; the second key is asked only when
        // the first is closed. The row for the delivery notes can still hide its submenu when the
        // invoice row itself passes.
        if (modulAcik(k.anahtar) || (k.ikinci && modulAcik(k.ikinci)))
            continue;
        // Several rows concern a menu only and have no button. A name that is given must belong to
        // a part built from the tables, since the lookup result is used directly.
        if (k.dugme)
            qobject_cast<QWidget*>(m_parcalar.value(QLatin1String(k.dugme)))->setVisible(false);
        for (const char* m : {k.menu, k.menu2})
            if (m)
                qobject_cast<QMenu*>(m_parcalar.value(QLatin1String(m)))->menuAction()->setVisible(false);
    }
}

void TFrmMenuler::AracDugmesiClick(QToolButton* dugme)
{
    // A button that is not in the toolbar table gives -1 and the click is ignored.
    const int i = m_dugmeSirasi.value(dugme, -1);
    if (i < 0)
        return;
    const TAracDugmesi& d = kAracDugmeleri[i];
    // The pre-step is optional: without a registered opener it is skipped, and if it fails, the
    // error is shown and the panel opens all the same.
    if (d.onAdim && MenuKomutlari::Kayitli(QLatin1String(d.onAdim))) {
        try {
            MenuKomutlari::Calistir(QLatin1String(d.onAdim));
        } catch (const std::exception& e) {
            vn::ui::Dialogs::message(QString::fromUtf8(e.what()));
        }
    }
    // Closes the panel left open by an earlier click before the new one is shown. A second click
    // on the same button therefore leaves its panel open instead of toggling it.
    MenuleriPasifYapClick();
    auto* panel = qobject_cast<QWidget*>(m_parcalar.value(QLatin1String(d.panel)));
    // The panels share the centre panel with other children; raising this one puts it in front of
    // them.
    panel->raise();
    panel->setVisible(true);
    if (d.panel2) {
        auto* ikinci = qobject_cast<QWidget*>(m_parcalar.value(QLatin1String(d.panel2)));
        ikinci->setVisible(true);
        ikinci->raise();
    }
    // MenuleriPasifYapClick has just shown MNUBtnCariHesap whatever the rights say; for a module
    // button, applying the rights again hides it when ScrMDLCari is closed.
    if (d.modul)
        fnkModulYetkiUygula();
}

void TFrmMenuler::mCikisSirketDegistirClick()
{
    // Calls the service directly. Going through KomutCalistir would lead to the opener registered
    // in MenuKur, which calls this method again.
    Servis::SirketDonemDegistir();
}

// ---------------------------------------------------------------- commands

void TFrmMenuler::KomutCalistir(const QString& komut)
{
    // The checks run in a fixed order: known command, module right, registered opener. Nothing of
    // the command is executed until the three have passed.
    const TMenuKomutu* k = MenuKomutuBul(komut);
    // An unknown command and one of kind Yok both end here without a message.
    if (!k || k->acilis == TAcilis::Yok)
        return;
    if (!fnkModulAcik(QLatin1String(k->modul)))
        return;
    // The entries of such a command are disabled, but the method can also be called by name from
    // code, so the check is needed here as well.
    if (!MenuKomutlari::Kayitli(komut)) {
        vn::ui::Dialogs::message(HenuzKullanilamiyorMesaji());
        return;
    }
    // One try block spans the opener, the display of the window and the follow-up step, so an
    // exception from any of them ends in a message and not in the caller.
    try {
        vn::ui::Form* pencere = MenuKomutlari::Calistir(komut, TGirisDegeri{k->yon, k->hedef});
        // Only an opener of kind Pencere has its result shown. For the other kinds the result is
        // not looked at and the follow-up step comes straight after the call.
        if (MenuKomutlari::AciciTuru(komut) == MenuKomutlari::TAcici::Pencere) {
            // No window means there is nothing to show; the follow-up step is then skipped too.
            if (!pencere)
                return;
            goster(pencere, k->acilis);
        }
        // Runs after goster has returned, and only when nothing before it threw.
        switch (k->sonra) {
        case TSonraki::Yok:
            break;
        case TSonraki::AyarlarUygula:
            if (FrmAnaForm)
                FrmAnaForm->BTNAyarlarUygula();
            break;
        case TSonraki::SirketDonemYenile:
            // Reloads the active company and period records. Both globals must exist, since one
            // does the reloading and the other holds the datasets.
            if (FonkDB && AktifOturum) {
                FonkDB->AdoReLoad(*AktifOturum->ADOAktifSirket);
                FonkDB->AdoReLoad(*AktifOturum->AdoAktifDonem);
            }
            break;
        }
    } catch (const std::exception& e) {
        // The caption of the command comes first and the reason below it, the text of the
        // exception being read as UTF-8.
        vn::ui::Dialogs::message(QStringLiteral("%1 açılamadı.\r%2").arg(yazi(k->baslik), QString::fromUtf8(e.what())));
    } catch (...) {
        // For exceptions not derived from std::exception, which carry no readable text. They must
        // not leave this method, because it runs from Qt click handlers and Qt does not support
        // exceptions passing through its event loop.
        vn::ui::Dialogs::message(QStringLiteral("%1 açılamadı.").arg(yazi(k->baslik)));
    }
}

// Turns the opening kind from the command's row into the call that shows the window. The names
// ending in Maks and Normal differ in the window state alone; KucukseMaksOnsuz differs from
// KucukseMaks in the last argument.
void TFrmMenuler::goster(vn::ui::Form* pencere, TAcilis acilis)
{
    switch (acilis) {
    case TAcilis::Modal:
        pencere->showModal();
        break;
    case TAcilis::FormGosterMaks:
        FormGoster(pencere, Qt::WindowMaximized);
        break;
    case TAcilis::FormGosterNormal:
        FormGoster(pencere, Qt::WindowNoState);
        break;
    case TAcilis::KucukseMaks:
        FormGosterKucukse(pencere, Qt::WindowMaximized, true);
        break;
    case TAcilis::KucukseNormal:
        FormGosterKucukse(pencere, Qt::WindowNoState, true);
        break;
    case TAcilis::KucukseMaksOnsuz:
        FormGosterKucukse(pencere, Qt::WindowMaximized, false);
        break;
    // Kinds without a case of their own are shown modeless, so a newly added kind lands here until
    // it gets one.
    default:
        pencere->showModeless();
        break;
    }
}

// ---------------------------------------------------------------- the shell's own commands

void MenuKur()
{
    // The openers in this function look at the global windows when they run, not when they are
    // registered. MenuKur can therefore be called before the windows exist, and the openers still
    // work after the menu is gone: here the service is then called directly.
    MenuKomutlari::Kaydet(QStringLiteral("mCikisSirketDegistir"), [] {
        if (FrmMenuler)
            FrmMenuler->mCikisSirketDegistirClick();
        else
            Servis::SirketDonemDegistir();
    });
    MenuKomutlari::Kaydet(QStringLiteral("Programdank1Click"), [] {
        if (FrmAnaForm)
            FrmAnaForm->ProgramiBitir();
    });
    // Unlike the opener above, this one stores the places of the home panels first. Without a main
    // window it does nothing.
    MenuKomutlari::Kaydet(QStringLiteral("LBKapatClick"), [] {
        if (!FrmAnaForm)
            return;
        // The save has its own try block so that a failure to write the settings cannot stop
        // ProgramiBitir from being reached.
        try {
            FrmAnaForm->iniKaydet();
        } catch (...) {
            // The home panels' places are a convenience: the program ends anyway.
        }
        FrmAnaForm->ProgramiBitir();
    });
    MenuKomutlari::Kaydet(QStringLiteral("LBBiziZiyaretEtClick"), [] {
        if (FrmAnaForm)
            FrmAnaForm->img_ReklamClick();
    });
}
