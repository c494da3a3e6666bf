#pragma once

// The main menu. The window itself is never shown: the layout step moves its
// parts into the main window: the toolbar PNLAnaMenu, one drop panel per
// module (labels that act as links, red under the mouse) and the menu bar
// MAnaMenu.
//
//   FormGetir(FrmMenuler)->MenuleriPasifYapClick();   // after the login
//   FrmMenuler->fnkModulYetkiUygula();
//
// Every command is one method named as the command (mFaturalar(),
// MCariKartlar(), ...); labels, buttons and menu items call it. The
// commands, with caption, module key and the way their window is shown, are
// the one table VN_MENU_KOMUTLARI below; the drop-panel labels and the menu
// items refer to it by name (FrmMenuler.cpp). A command runs the opener its
// subsystem registered (core/MenuKomutlari.h):
//
//   1. the module right of the command (core/ui/ModulYetki.h): a closed module
//      refuses with "Bu Bölüme girmeye yetkiniz Yok!", whatever way the
//      command was reached (a label beside an open module, a hidden menu, a
//      direct call);
//   2. a command without an opener is disabled everywhere, with the tooltip
//      "Bu bölüm henüz kullanılamıyor."; a direct call says so;
//   3. the opener: a window opener's window is shown as the table says, an
//      entry opener gets the table's direction, an action runs;
//   4. the step after it (settings applied, active company reloaded).
//   An error while making or showing the window is shown; the command stops
//   and the program goes on.
//
// Module rights hide toolbar buttons and menu entries (fnkModulYetkiUygula):
// after the login, after a change of company or user, and at every module
// toolbar click.

#include "core/MenuKomutlari.h"
#include "platform/ui/Form.h"

#include <QHash>
#include <QList>
#include <QString>

#include <span>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolButton;
class QWidget;

// How a command's window is shown.
enum class TAcilis {
    Yok,                  // no action
    Eylem,                // the opener does everything
    Giris,                // entry method: the opener gets the direction
    Modal,
    Modeless,             // shown as it is, its state untouched
    FormGosterMaks,       // FormGoster, maximised
    FormGosterNormal,     // FormGoster, normal
    KucukseMaks,          // shown; a minimised window is maximised; brought to the front
    KucukseNormal,        // shown; a minimised window is restored; brought to the front
    KucukseMaksOnsuz,     // shown; a minimised window is maximised; not brought to the front
};

// What follows a modal window.
enum class TSonraki {
    Yok,
    AyarlarUygula,        // the main window's settings-apply step
    SirketDonemYenile,    // the active company and period are read again
};

// The commands: name (the method's and the opener's), caption, module key
// ("" none), way, direction (transfers: source kind), target kind, step
// after. Own actions of labels and items are commands named after their
// component ("...Click").
#define VN_MENU_KOMUTLARI(K)                                                                                   \
    K(MCariArama, "Firma / Kişi Bul", "ScrMDLCari", Modal, 0, 0, Yok)                                          \
    K(MCAriExcelAl, "Excel''den Cari AL", "ScrMDLCari", Modeless, 0, 0, Yok)                                   \
    K(MCariKategori, "Cari Kategoriler", "ScrMDLCari", Giris, 0, 0, Yok)                                       \
    K(MStokAlisSatisHareket, "STOK ALIŞ SATIŞ İŞLEMLERİ", "ScrMDLStok", Modeless, 0, 0, Yok)                    \
    K(MStokKartlari, "Stok Kartları", "ScrMDLStok", Modeless, 0, 0, Yok)                                       \
    K(MStokKartiYeni, "Yeni Stok Kartı Ekle", "ScrMDLStok", Giris, 0, 0, Yok)                                  \
    K(MStokEkleAlisSatis, "Yeni Stok Alış/Satış Ekle", "ScrMDLStok", Giris, 0, 0, Yok)                         \
    K(MHizmetKartlari, "Hizmet Kartları", "ScrMDLStok", Modal, 0, 0, Yok)                                      \
    K(MStokListesi, "Stok Listesi", "ScrMDLStok", FormGosterMaks, 0, 0, Yok)                                   \
    K(mFaturaListesi, "Fatura Listesi", "ScrMDLFatura", Modal, 0, 0, Yok)                                      \
    K(mFaturalar, "Fatura İşlemleri", "ScrMDLFatura", FormGosterMaks, 0, 0, Yok)                               \
    K(mFaturaSatisEkle, "Satış Faturası Ekle", "ScrMDLFatura", Giris, 0, 0, Yok)                               \
    K(mFaturaAlisEkle, "Alış Faturası Ekle", "ScrMDLFatura", Giris, 1, 0, Yok)                                 \
    K(mDepoListe, "Depo Listesi", "ScrMDLDepo", Modal, 0, 0, Yok)                                              \
    K(mDepoStokHareket, "Depo Stok Hareketleri", "ScrMDLDepo", Modal, 0, 0, Yok)                               \
    K(mDepoStokDurum, "Depo Stok Durumu", "ScrMDLDepo", Modal, 0, 0, Yok)                                      \
    K(mDepoTransfer, "Depo Stok Transferi", "ScrMDLDepo", Modal, 0, 0, Yok)                                    \
    K(mDepoHareketList, "Depo Hareket Listesi", "ScrMDLDepo", FormGosterMaks, 0, 0, Yok)                       \
    K(mTeklifListesi, "Teklif Listesi", "ScrMDLSiparis", Modal, 0, 0, Yok)                                     \
    K(mTeklifAlinanEkle, "Alınan Teklif Ekle", "ScrMDLSiparis", Giris, 1, 0, Yok)                              \
    K(mTeklifVer, "Yeni Teklif Ver", "ScrMDLSiparis", Giris, 0, 0, Yok)                                        \
    K(mTeklifOlanCari, "Teklifi  Olan Cariler", "ScrMDLSiparis", Modal, 0, 0, Yok)                             \
    K(mIrsaliyeIslemleri, "İrsaliye İşlemleri", "ScrMDLIrsaliye", Modal, 0, 0, Yok)                            \
    K(mIrsaliyeGelenEkle, "Gelen İrsaliye Ekle", "ScrMDLIrsaliye", Giris, 1, 0, Yok)                           \
    K(mIrsaliyeGidenEkle, "Giden İrsaliye Ekle", "ScrMDLIrsaliye", Giris, 0, 0, Yok)                           \
    K(mCikisSirketDegistir, "Şirket Değiştir", "", Eylem, 0, 0, Yok)                                           \
    K(mPerkYeniSatis, "YENİ SATIŞ", "ScrMDLPerakende", Giris, 0, 0, Yok)                                       \
    K(MPerkSatisListesi, "SATIŞ LİSTESİ", "ScrMDLPerakende", Modal, 0, 0, Yok)                                 \
    K(mPerkKasiyer, "Kasiyer Kartları", "ScrMDLPerakende", Modal, 0, 0, Yok)                                   \
    K(mPerkKasiyerListesi, "Kasiyer Listesi", "ScrMDLPerakende", Modal, 0, 0, Yok)                             \
    K(mGGGiderEkle, "Masraf (Gider) EKLE", "ScrMDLGelirGider", Giris, 1, 0, Yok)                               \
    K(mGGKartlari, "Gelir/Gider Kartları", "ScrMDLGelirGider", Modal, 0, 0, Yok)                               \
    K(mGGListesi, "Gelir Gider Listesi", "ScrMDLGelirGider", Modal, 0, 0, Yok)                                 \
    K(mGGGelirEkle, "Hizmet(Gelir) EKLE", "ScrMDLGelirGider", Giris, 0, 0, Yok)                                \
    K(mTServisHizmetKartlari, "Servis Hizmet Kartları", "ScrMDLTServis", Modal, 0, 0, Yok)                     \
    K(mTServisFormlari, "Servis Formları", "ScrMDLTServis", Modal, 0, 0, Yok)                                  \
    K(mTServisYeniForm, "Yeni Servis Formu", "ScrMDLTServis", Giris, 0, 0, Yok)                                \
    K(mTServisGarantiTakip, "Garanti Takip Listesi", "ScrMDLTServis", Modal, 0, 0, Yok)                        \
    K(mTServisPeriyodikBakim, "Periyodik Bakım", "ScrMDLTServis", Modal, 0, 0, Yok)                            \
    K(mTServisSeriNoList, "Seri No Listesi", "ScrMDLTServis", Modeless, 0, 0, Yok)                             \
    K(mTServisSeriNoEkle, "Seri No Ekle", "ScrMDLTServis", Giris, 0, 0, Yok)                                   \
    K(mBankaYeniHareket, "Yeni Banka Hareketi", "ScrMDLBanka", Giris, 0, 0, Yok)                               \
    K(mBankaDefteri, "Banka Defteri", "ScrMDLBanka", Modeless, 0, 0, Yok)                                      \
    K(mBankalar, "Bankalar", "ScrMDLBanka", Modeless, 0, 0, Yok)                                               \
    K(mBankaGunlukHareket, "Günlük Banka Hareketleri", "ScrMDLBanka", Modeless, 0, 0, Yok)                     \
    K(mBankaHareketleri, "Banka Hareketleri", "ScrMDLBanka", Modeless, 0, 0, Yok)                              \
    K(mBankaTransferBankaBanka, "Bankadan Bankaya Transfer", "ScrMDLBanka", Giris, 2, 2, Yok)                  \
    K(mBankaTransferBankaKasa, "Bankadan KASAya Transfer", "ScrMDLBanka", Giris, 2, 1, Yok)                    \
    K(MCariBakiyeler, "Cari Hesap Bakiyeleri", "ScrMDLCari", Modeless, 0, 0, Yok)                              \
    K(MCariTopluHareket, "Toplu Borc Alacak Listesi", "ScrMDLCari", Modeless, 0, 0, Yok)                       \
    K(MCariKartlar, "Cari Hesap Kartları", "ScrMDLCari", KucukseNormal, 0, 0, Yok)                             \
    K(MCariHareket, "Borç Alacak İşlemleri", "ScrMDLCari", KucukseMaks, 0, 0, Yok)                             \
    K(MCariEkle, "Cari Hesap Ekle", "ScrMDLCari", Giris, 0, 0, Yok)                                            \
    K(mCariIslem, "Cari Hesap İşlemleri", "ScrMDLCari", FormGosterMaks, 0, 0, Yok)                             \
    K(mCariBorcAlacakEKLE, "Borç Alacak Ekle", "ScrMDLCari", Giris, 0, 0, Yok)                                 \
    K(mUretimReceteler, "Üretim Reçeteleri", "ScrMDLUretim", Modeless, 0, 0, Yok)                              \
    K(mUretimIslemler, "Üretim İşlemleri", "ScrMDLUretim", Modal, 0, 0, Yok)                                   \
    K(mUretimGirisCikisListe, "Üretim Giriş Çıkış Listesi", "ScrMDLUretim", Modal, 0, 0, Yok)                  \
    K(mUretimPlanlama, "Üretim Planlama", "ScrMDLUretim", Modal, 0, 0, Yok)                                    \
    K(mRaporStokGirisCikis, "Stok Giriş/Çıkışları", "", Modeless, 0, 0, Yok)                                   \
    K(mRaporCariBorcAlacak, "Cari Borç Alacakları", "", Modeless, 0, 0, Yok)                                   \
    K(mRaporFaturaList, "Fatura Listesi", "", Modeless, 0, 0, Yok)                                             \
    K(mRaporKDV, "KDV Raporu", "", Modeless, 0, 0, Yok)                                                        \
    K(mRaporGENEL1, "GENEL Rapor1", "", Modal, 0, 0, Yok)                                                      \
    K(mCekEkle, "Yeni Çek Ekle", "ScrMDLCek", Giris, 0, 0, Yok)                                                \
    K(mCekIslemler, "Çek İşlemleri", "ScrMDLCek", Modal, 0, 0, Yok)                                            \
    K(mCekRapor, "Çek Raporları", "ScrMDLCek", Modal, 0, 0, Yok)                                               \
    K(mCEkOdemeTahsil, "Çek Tahsilat / Ödeme", "ScrMDLCek", Modal, 0, 0, Yok)                                  \
    K(mAyarKontrolPaneli, "Kontrol Panelini Çalıştır", "ScrMDLAyarlar", Eylem, 0, 0, Yok)                      \
    K(mAyarBaglantiAyarlari, "SQL Baglantı Ayarları", "ScrMDLAyarlar", Modeless, 0, 0, Yok)                    \
    K(mAyarVPelmiraAktar, "V-Pelmira Data Aktar", "ScrMDLAyarlar", Modal, 0, 0, Yok)                           \
    K(mAyarKavrunAktar, "Kavrun Data Aktar", "ScrMDLAyarlar", Modal, 0, 0, Yok)                                \
    K(mAyarGeriDonusumkutusu, "Geri Dönüşüm Kutusu", "ScrMDLAyarlar", FormGosterMaks, 0, 0, Yok)               \
    K(mSenetIslem, "Senet İşlemleri", "ScrMDLSenet", Modal, 0, 0, Yok)                                         \
    K(mSenetRapor, "Senet Raporları", "ScrMDLSenet", Modal, 0, 0, Yok)                                         \
    K(mSenetEkle, "Yeni Senet Ekle", "ScrMDLSenet", Giris, 0, 0, Yok)                                          \
    K(mSenetOdemeTahsil, "Senet Tahsilat/Ödeme", "ScrMDLSenet", Modal, 0, 0, Yok)                              \
    K(mSenetAylikRapor, "mSenetAylikRapor", "ScrMDLSenet", Modal, 0, 0, Yok)                                   \
    K(mKasaYeniHareket, "Yeni Kasa Hareketi", "ScrMDLKasa", Giris, 0, 0, Yok)                                  \
    K(mKasaDefteri, "Kasa Defteri", "ScrMDLKasa", Modeless, 0, 0, Yok)                                         \
    K(mKasalar, "Kasalar", "ScrMDLKasa", Modeless, 0, 0, Yok)                                                  \
    K(mKasaGunlukHareket, "Günlük Kasa Hareketleri", "ScrMDLKasa", Modeless, 0, 0, Yok)                        \
    K(mKasaHareketleri, "Kasa Hareketleri", "ScrMDLKasa", Modeless, 0, 0, Yok)                                 \
    K(mKasaTransferKasaKasa, "Kasadan Kasaya Transfer", "ScrMDLKasa", Giris, 1, 1, Yok)                        \
    K(mKasaTransferKasaBanka, "Kasadan BANKAYA Transfer", "ScrMDLKasa", Giris, 1, 2, Yok)                      \
    K(mStokKategori, "Stok Kategorileri", "ScrMDLStok", Giris, 0, 0, Yok)                                      \
    K(mStokHareketListesi, "Stok Hareket Listesi", "ScrMDLStok", Modeless, 0, 0, Yok)                          \
    K(mStokAlExcel, "Excel'den Stok Al", "ScrMDLStok", Modal, 0, 0, Yok)                                       \
    K(mSiparisListesi, "Sipariş Listesi", "ScrMDLSiparis", Modeless, 0, 0, Yok)                                \
    K(mSiparisVerilenEkle, "Verilen Sipariş Ekle", "ScrMDLSiparis", Giris, 1, 0, Yok)                          \
    K(mSiparisAl, "Yeni Sipariş AL", "ScrMDLSiparis", Giris, 0, 0, Yok)                                        \
    K(mSiparisiOlanCari, "Siparişi Olan Cariler", "ScrMDLSiparis", Modal, 0, 0, Yok)                           \
    K(mSiparisStokDurum, "Sipariş Stok Durumu", "ScrMDLSiparis", Modal, 0, 0, Yok)                             \
    K(mPersonelKartlari, "Personel Kartları", "ScrMDLPersonel", FormGosterNormal, 0, 0, Yok)                   \
    K(mPersonelOdemeleri, "Personel Ödemeleri", "ScrMDLPersonel", KucukseMaksOnsuz, 0, 0, Yok)                 \
    K(MPersonelListesi, "Personel Listesi", "ScrMDLPersonel", FormGosterMaks, 0, 0, Yok)                       \
    K(mPersonelMaasOdemeList, "Personel Maaş/Ödeme Listesi", "ScrMDLPersonel", FormGosterMaks, 0, 0, Yok)      \
    K(mPersonelAylikMaastahakkuku, "Aylık Maaş Tahakkuku", "ScrMDLPersonel", Modal, 0, 0, Yok)                 \
    K(mAyarProgramAyarlari, "Program Ayarları", "ScrMDLAyarlar", Modal, 0, 0, AyarlarUygula)                   \
    K(mAyarHakkimizda, "Program Hakkında", "", Modal, 0, 0, Yok)                                               \
    K(mAyarSirketDonemIslem, "Şirket İşlemleri", "ScrMDLAyarlar", Modal, 0, 0, SirketDonemYenile)              \
    K(mAyarKullaniciIslemleri, "Kullanıcı İşlemleri", "ScrMDLAyarlar", Modal, 0, 0, Yok)                       \
    K(StokHareketListesiStok1Click, "Stok Hareket Listesi (Stok)", "ScrMDLStok", FormGosterMaks, 0, 0, Yok)    \
    K(SipariTeslimFormu1Click, "Sipariş Teslim Formu", "ScrMDLSiparis", Modal, 0, 0, Yok)                      \
    K(GelirGiderDefteri1Click, "Gelir /Gider Defteri", "ScrMDLGelirGider", FormGosterMaks, 0, 0, Yok)          \
    K(ServerClientAyarlar1Click, "Server / Client Ayarları", "ScrMDLAyarlar", Modeless, 0, 0, Yok)             \
    K(GncellemeKontrol1Click, "Güncelleme Kontrolü", "ScrMDLAyarlar", Yok, 0, 0, Yok)                          \
    K(Programdank1Click, "Programdan Çık", "", Eylem, 0, 0, Yok)                                               \
    K(LBKapatClick, "KAPAT", "", Eylem, 0, 0, Yok)                                                             \
    K(LBBiziZiyaretEtClick, "Bizi Ziyaret Et", "", Eylem, 0, 0, Yok)                                           \
    K(cxButton1Click, "Oturum Aç", "ScrMDLPerakende", Eylem, 0, 0, Yok)                                        \
    K(cxButton2Click, "Kapat", "ScrMDLPerakende", Eylem, 0, 0, Yok)

class TFrmMenuler;

struct TMenuKomutu {
    const char* komut;
    const char* baslik;
    const char* modul;  // "" for none
    TAcilis acilis;
    int yon;
    int hedef;
    TSonraki sonra;
    void (TFrmMenuler::*calistir)();
};

// A label (or button) of a drop panel.
struct TPanelEtiketi {
    const char* panel;
    int resim;           // picture panel: 0, or 1 for the second side (cheque, quote)
    const char* baslik;
    const char* komut;   // null: a heading without action
    bool dugme = false;  // a push button instead of a label
};

// An entry of the menu bar; without a command it is a (sub)menu.
struct TMenuOgesi {
    const char* ust;     // the menu it belongs to; null for the bar itself
    const char* ad;
    const char* baslik;
    const char* komut;
};

// A module right: the key (with a second key, both must be closed) and what
// it hides.
struct TModulKurali {
    const char* anahtar;
    const char* ikinci;  // null: the key alone
    const char* dugme;   // toolbar button, or null
    const char* menu;    // main-menu entry, or null
    const char* menu2;
};

std::span<const TMenuKomutu> MenuKomutTablosu();
const TMenuKomutu* MenuKomutuBul(const QString& komut);
std::span<const TPanelEtiketi> PanelEtiketleri();
std::span<const TMenuOgesi> MenuOgeleri();
std::span<const TModulKurali> ModulKurallari();

// The tooltip of a command that has no opener yet.
QString HenuzKullanilamiyorMesaji();

class TFrmMenuler : public vn::ui::Form {
    Q_OBJECT
public:
    explicit TFrmMenuler(QWidget* parent = nullptr);
    ~TFrmMenuler() override;

    // ---------------------------------------------------------------- toolbar
    QFrame* PNLAnaMenu = nullptr;
    QToolButton* MNUBtnCariHesap = nullptr;       // "Cari Hesap"
    QToolButton* MNUBtnKasa = nullptr;            // "Kasa/Banka"
    QToolButton* MNUBtnPerakendeSatis = nullptr;  // " MARKET "
    QToolButton* MnuBtnStok = nullptr;            // "  Stok  "
    QToolButton* MNUBtnDepo = nullptr;            // " Depo "
    QToolButton* MnuBtnFatura = nullptr;          // "Fatura"
    QToolButton* MnuBTNCekSenet = nullptr;        // "Çek Senet"
    QToolButton* MNUBtnGelirGider = nullptr;      // "Gelir & Gider"
    QToolButton* MnuBTNSiparis = nullptr;         // " Sipariş "
    QToolButton* MNUBtnTServis = nullptr;         // "Teknik Servis"
    QToolButton* mnuBTNPersonel = nullptr;        // "Personel"
    QToolButton* mnuBTNUretim = nullptr;          // "  Üretim  "
    QToolButton* MnuBTNAyarlar = nullptr;         // " Ayarlar "
    QToolButton* MnuBtnCikis = nullptr;           // "  Çıkış  "

    // ---------------------------------------------------------------- drop panels
    QGroupBox* MNUCariPanel1 = nullptr;
    QGroupBox* mnuKasaBankaPNL = nullptr;
    QGroupBox* mnuBanka1PNL = nullptr;
    QGroupBox* MnuPerakendePNL = nullptr;
    QGroupBox* MNUStokPNL1 = nullptr;
    QGroupBox* MNUDepoPNL = nullptr;
    QGroupBox* MNUFaturaPNL = nullptr;
    QGroupBox* MNUCekSenetPNL = nullptr;
    QGroupBox* mnuGelirGiderPNL = nullptr;
    QGroupBox* mnuSiparisPNL = nullptr;
    QGroupBox* mnuTServisPNL = nullptr;
    QGroupBox* mnuPersonelPNL = nullptr;
    QGroupBox* MnuUretimPNL = nullptr;
    QGroupBox* mnuAyarlarPNL = nullptr;
    QGroupBox* mnuCikisPNL = nullptr;
    QPushButton* cxButton1 = nullptr;  // "Oturum Aç"
    QPushButton* cxButton2 = nullptr;  // "Kapat"
    QLabel* KullaniciAdi = nullptr;    // the logged-in cashier's login name
    QLabel* Unvan = nullptr;           // and name

    // ---------------------------------------------------------------- menu bar
    QMenuBar* MAnaMenu = nullptr;
    QMenu* MNUxCariHesap = nullptr;  // never shown
    QMenu* MNUxKasa = nullptr;       // never shown
    QMenu* MNUxBanka = nullptr;
    QMenu* MNUxStok = nullptr;
    QMenu* MNUxDepo = nullptr;
    QMenu* MNUxFatura = nullptr;
    QMenu* MnuXirsaliye = nullptr;
    QMenu* MnuxPerkSatis = nullptr;
    QMenu* MNUxSenet = nullptr;
    QMenu* MNUxCek = nullptr;
    QMenu* MnuXSiparis = nullptr;
    QMenu* MnuXUretim = nullptr;
    QMenu* MnuXTServis = nullptr;
    QMenu* MnuXPersonel = nullptr;
    QMenu* MnuXGelirGider = nullptr;
    QMenu* Raporlar1 = nullptr;
    QMenu* MnuXAyarlar = nullptr;
    QMenu* k1 = nullptr;

    // Lays the parts into the main window (when there is one) and hides every
    // drop panel; running it again only does that again.
    void MenuleriPasifYapClick();
    // Shows the module entries, then hides those the active user's rights close.
    void fnkModulYetkiUygula();
    // The company and user switch: the login again (a failure ends the
    // program), then the steps after it (Servis::SirketDonemDegistir).
    void mCikisSirketDegistirClick();

    // A toolbar button's click: its pre-step, the layout, its panel, the rights.
    void AracDugmesiClick(QToolButton* dugme);

    // Runs a command of the table (see the head of this file).
    void KomutCalistir(const QString& komut);

    // The commands, each one method.
#define VN_MENU_KOMUT_METODU(ad, ...) \
    void ad() { KomutCalistir(QStringLiteral(#ad)); }
    VN_MENU_KOMUTLARI(VN_MENU_KOMUT_METODU)
#undef VN_MENU_KOMUT_METODU

    // A part by its component name (buttons, panels, menus, items).
    QObject* Parca(const QString& ad) const { return m_parcalar.value(ad); }
    // The labels, buttons and menu items that invoke a command.
    QList<QObject*> Girisler(const QString& komut) const { return m_girisler.values(komut); }

private:
    void aracCubuguKur();
    void panelleriKur();
    void menuCubuguKur();
    void girisEkle(QObject* giris, const QString& komut);
    void girisleriGuncelle(const QString& komut);
    void goster(vn::ui::Form* pencere, TAcilis acilis);

    QHash<QString, QObject*> m_parcalar;
    QMultiHash<QString, QObject*> m_girisler;
    QHash<QToolButton*, int> m_dugmeSirasi;  // button -> its row of the toolbar table
};

extern TFrmMenuler* FrmMenuler;

// Registers the commands the shell itself opens: the company and user
// switch, the exits and the maker's web site. The program block calls it
// with the subsystems' Kur() functions.
void MenuKur();
