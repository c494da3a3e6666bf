// The main menu: its labels and items invoke their commands, disabled
// commands wait for their openers, windows are shown the way their command
// says, module rights hide entries and refuse commands however they are
// reached, and the shell's own commands (company and user switch, exits, the
// maker's page) do their work in the program.
#include "core/AktifOturum.h"
#include "core/ui/WebSayfa.h"
#include "core/ui/FormGetir.h"
#include "core/Globals.h"
#include "core/MenuKomutlari.h"
#include "core/ui/ModulYetki.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "shell/Baslangic.h"
#include "shell/FrmAnaForm.h"
#include "shell/FrmMenuler.h"
#include "database/FrmGirisPanel.h"
#include "database/FrmHakkinda.h"
#include "database/FrmMSSQLConn.h"
#include "database/FrmMySQLConn.h"
#include "database/FrmServerClientAyar.h"
#include "common/SchemaBuild.h"
#include "database/VeriTabaniKurulum.h"
#include "common/SifreHash.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ModalRunner.h"
#include "support/DbFixture.h"
#include "support/PaylasilanDurum.h"
#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"
#include "ProgramBaslangici.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QUrl>

#include <map>
#include <stdexcept>

// A window that commands of these tests open.
class TFrmMenuDeneme : public vn::ui::Form {
    Q_OBJECT
public:
    // Counts each construction, so a test can prove that many commands shared one window.
    TFrmMenuDeneme() { ++olusturma; }
    static inline int olusturma = 0;
};
// FormGetir fills this pointer on first use and hands out the same window afterwards; tests also
// read it to see whether a window exists yet.
TFrmMenuDeneme* FrmMenuDeneme = nullptr;

// Two windows that need each other to be made.
class TFrmMenuDonguA;
// Both names are needed before either class is complete, because each window asks for the other
// through its global pointer.
class TFrmMenuDonguB;
TFrmMenuDonguA* FrmMenuDonguA = nullptr;
TFrmMenuDonguB* FrmMenuDonguB = nullptr;
class TFrmMenuDonguA : public vn::ui::Form {
    Q_OBJECT
public:
    TFrmMenuDonguA();
};
class TFrmMenuDonguB : public vn::ui::Form {
    Q_OBJECT
public:
    TFrmMenuDonguB() { FormGetir(FrmMenuDonguA); }
};
// Defined after both classes, since making the other window needs its full type. The chain runs A,
// B, then A again while the first A is still being built; FormGetir reports that as a loop instead
// of recursing.
TFrmMenuDonguA::TFrmMenuDonguA()
{
    FormGetir(FrmMenuDonguB);
}

// A module window with an edited row: its close asks, as a card window does.
class TFrmDuzenlenen : public vn::ui::Form {
    Q_OBJECT
public:
    // Set when the question was answered with yes; the tests read it to tell a saved close from
    // one that dropped the changes.
    bool kaydedildi = false;
    // When true the window refuses to close without asking anything, so no answer may be prepared
    // for it.
    bool kapanmaz = false;

protected:
    // Both answers let the window close, and yes also marks the row as saved. The refusal comes
    // before the question, so a window that stays open shows no dialog.
    bool FormCloseQuery() override
    {
        if (kapanmaz)
            return false;
        if (vn::ui::Dialogs::yesNo(QStringLiteral("KAYDET"), QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?")))
            kaydedildi = true;
        return true;
    }
};

// Receives the addresses the program hands to the desktop.
namespace {

using vn::ui::ModalRunner;

// Sends press and release straight to the widget. sendEvent is synchronous, so the command has run
// when this returns, and the widget need not be on the screen. Qt drops mouse events for a
// disabled widget, which the test of disabled labels relies on.
void tikla(QWidget* w)
{
    const QPointF orta = QRectF(w->rect()).center();
    QMouseEvent bas(QEvent::MouseButtonPress, orta, w->mapToGlobal(orta), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(w, &bas);
    // On release the left button is the one that changed, but it is no longer among the held
    // buttons, hence NoButton as the second value.
    QMouseEvent birak(QEvent::MouseButtonRelease, orta, w->mapToGlobal(orta), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &birak);
}

// The label of a drop panel by its caption.
QLabel* etiket(const QString& panel, const QString& baslik)
{
    // Gives null when the panel does not exist or has no such caption. The search goes through
    // nested containers too, and the first label that matches wins.
    auto* kutu = qobject_cast<QWidget*>(FrmMenuler->Parca(panel));
    if (!kutu)
        return nullptr;
    for (QLabel* l : kutu->findChildren<QLabel*>())
        if (l->text() == baslik)
            return l;
    return nullptr;
}

// Parca also finds menus, panels and buttons; for a name that is not a menu item the cast gives
// null.
QAction* oge(const QString& ad)
{
    return qobject_cast<QAction*>(FrmMenuler->Parca(ad));
}

// No command has an opener.
void komutlariBosalt()
{
    // The openers are registered for the whole process and not for one menu object, so they would
    // otherwise carry over into the next test.
    for (const TMenuKomutu& k : MenuKomutTablosu())
        MenuKomutlari::Kaldir(QLatin1String(k.komut));
    // These two are the toolbar's pre-steps, registered under the names of their buttons. They are
    // removed by name, besides the commands of the table.
    for (const char* onAdim : {"MNUBtnPerakendeSatis", "MNUBtnTServis"})
        MenuKomutlari::Kaldir(QLatin1String(onAdim));
}

// How a way in reaches a command: a drop-panel label, a menu item, or the method.
enum class Yol { Etiket, Oge, Metot };

// ================================================================ the menu with a user of the database

class MenulerTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or a fatal failure in the base's SetUp returns from that function only. Without
        // this check the lines below would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Cleared before the menu is made, so its entries start without openers; a test registers
        // the ones it needs.
        komutlariBosalt();
        yonetici = kullaniciEkle(QStringLiteral("yonetici"), true);
        kisitli = kullaniciEkle(QStringLiteral("kisitli"), false);
        // The menu is created with the main account active, whose rights leave every module open
        // at this point, since no closed key has been stored for it.
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(yonetici));
        FrmMenuler = vn::ui::Form::create<TFrmMenuler>();
    }
    void TearDown() override
    {
        // The windows opened by commands go first, then the menu. The openers are removed last but
        // still before the fixture dies, because the recording ones hold a pointer to it.
        FormlariKaldir();
        delete FrmMenuler;
        komutlariBosalt();
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }

    // Adds a user and gives back its id, read by name, so names must be unique within a test. The
    // password is a plain dash, as these tests make users active by id and do not log in.
    int kullaniciEkle(const QString& ad, bool anaHesap)
    {
        EXPECT_TRUE(db().exec(
            QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, Sifre, AnaHesap, Silindi) VALUES (?, ?, ?, 0)"),
            {ad, QStringLiteral("-"), anaHesap ? 1 : 0}))
            << db().lastError().toStdString();
        return db().scalar(QStringLiteral("SELECT KullaniciID FROM Kullanici WHERE KullaniciAdi=?"), {ad}).toInt();
    }
    // The user's rights: the keys given are closed, every other one open.
    void kapali(int kullanici, const QStringList& anahtarlar)
    {
        // The old rows go first, because one user is reused for many cases. A key without a row
        // counts as open, so an empty list opens every module.
        ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM UserYetki WHERE UserID=?"), {kullanici}));
        for (const QString& a : anahtarlar)
            ASSERT_TRUE(db().exec(
                QStringLiteral("INSERT INTO UserYetki (UserID, AyarKodu, DegerTXT) VALUES (?, ?, 'KAPALI')"),
                {kullanici, a}));
    }
    // Every command opens by writing down its name.
    void kaydedicilerKur()
    {
        for (const TMenuKomutu& k : MenuKomutTablosu()) {
            const QString ad = QLatin1String(k.komut);
            // The name is captured by value, since the loop's variable is gone when the command
            // runs. The opener also keeps a pointer to the fixture and must be removed before it
            // ends.
            MenuKomutlari::Kaydet(ad, [this, ad] { acilan << ad; });
        }
    }
    // Runs the command through the way given.
    void calistir(Yol yol, const QString& nerede, const QString& komut)
    {
        // The three ways meet in the same command. Label and item go through the menu's own
        // wiring; the method is called past both, so a refusal seen there comes from the command
        // itself.
        switch (yol) {
        case Yol::Etiket: {
            QLabel* l = nullptr;
            // A command can have labels on more than one panel: mCekRapor stands on the cheque
            // panel and on the order panel. A label lies in a container inside its panel, hence
            // the parent of the parent is compared with the panel wanted.
            for (QObject* g : FrmMenuler->Girisler(komut))
                if (auto* e = qobject_cast<QLabel*>(g); e && e->parentWidget()->parentWidget() == FrmMenuler->Parca(nerede))
                    l = e;
            // An ASSERT here leaves this helper only; the calling test goes on, with the failure
            // recorded.
            ASSERT_NE(l, nullptr) << nerede.toStdString() << " " << komut.toStdString();
            tikla(l);
            break;
        }
        case Yol::Oge:
            ASSERT_NE(oge(nerede), nullptr) << nerede.toStdString();
            oge(nerede)->trigger();
            break;
        // The place is not used for this way, which is why the callers pass an empty text for it.
        case Yol::Metot:
            (FrmMenuler->*MenuKomutuBul(komut)->calistir)();
            break;
        }
    }

    int yonetici = 0;
    int kisitli = 0;
    // The names of the commands that ran, in order. Tests clear it before each step, so a command
    // that ran twice shows up as two names.
    QStringList acilan;
};

// The expected texts are walked by position, so a moved, renamed, missing or extra entry fails as
// well as one wired to the wrong command.
TEST_P(MenulerTest, LabelsAndItemsInvokeTheirCommands)
{
    // Every command of the table gets an opener, as entries without one are disabled and would not
    // react to the click.
    kaydedicilerKur();
    // Caption=command of every label of every drop panel, in their order.
    const std::map<QString, QString> paneller = {
        {QStringLiteral("MNUCariPanel1"),
         QStringLiteral("CARİ LİSTESİ=mCariIslem|Cari Ekle=MCariEkle|Borç Alacak Ekle=mCariBorcAlacakEKLE|Cari "
                        "Hareketler=MCariHareket|Cari Hesap Kartları=MCariKartlar|CARİ BAKİYE=MCariBakiyeler|Borç Alacak "
                        "Listesi=MCariTopluHareket|Cari Kategorileri=MCariKategori|Excel'den Cari Aktar=MCAriExcelAl")},
        {QStringLiteral("mnuKasaBankaPNL"),
         QStringLiteral("Kasa Defteri=mKasaDefteri|KASA LİSTESİ=mKasalar|Ödeme/Tahsilat Ekle=mKasaYeniHareket|Kasa "
                        "Hareketleri=mKasaGunlukHareket|Kasadan Kasaya Transfer=mKasaTransferKasaKasa|Kasadan Bankaya "
                        "Transfer=mKasaTransferKasaBanka")},
        {QStringLiteral("mnuBanka1PNL"),
         QStringLiteral("Banka Defteri=mBankaDefteri|BANKA=mBankalar|Ödeme/Tahsilat Ekle=mBankaYeniHareket|Günlük "
                        "Banka Raporu=mBankaGunlukHareket|Bankadan Bankaya Transfer=mBankaTransferBankaBanka|Bankadan "
                        "Kasaya Transfer=mBankaTransferBankaKasa")},
        {QStringLiteral("MnuPerakendePNL"),
         QStringLiteral("Yeni Satış=mPerkYeniSatis|SATIŞ LİSTESİ=MPerkSatisListesi|Kasiyer Tanımlama=mPerkKasiyer")},
        {QStringLiteral("MNUStokPNL1"),
         QStringLiteral("Stok Ekle=MStokKartiYeni|STOK LİSTESİ=MStokListesi|Stok Alış-Satış Ekle=MStokEkleAlisSatis|Stok "
                        "Hareketleri=MStokAlisSatisHareket|Toplu Stok Hareket=mStokHareketListesi")},
        {QStringLiteral("MNUDepoPNL"),
         QStringLiteral("Depo Stok Durumu=mDepoStokDurum|DEPO LİSTESİ=mDepoListe|Depo Stok Transferi=mDepoTransfer|Depo "
                        "Stok Hareketleri=mDepoStokHareket|Depo Toplu Liste=mDepoHareketList")},
        {QStringLiteral("MNUFaturaPNL"),
         QStringLiteral("Alış Faturası Ekle=mFaturaAlisEkle|FATURA LİSTESİ=mFaturalar|Satış Faturası "
                        "Ekle=mFaturaSatisEkle|Fatura Hareketleri=mFaturaListesi")},
        {QStringLiteral("MNUCekSenetPNL"),
         QStringLiteral("Senet Ekle=mSenetEkle|Senet Ödeme/Tahsil=mSenetOdemeTahsil|SENET İŞLEMLERİ=mSenetIslem|Senet "
                        "Raporları=mSenetRapor|Aylık Senet Raporu=mSenetAylikRapor|Çek Ekle=mCekEkle|ÇEK "
                        "İŞLEMLERİ=mCekIslemler|Çek Ödeme/Tahsilat=mCEkOdemeTahsil|Çek Raporları=mCekRapor")},
        {QStringLiteral("mnuSiparisPNL"),
         QStringLiteral("Yeni Sipariş AL=mSiparisAl|SİPARİŞ Listesi=mSiparisListesi|Verilen Sipariş "
                        "Ekle=mSiparisVerilenEkle|Siparişi Olan Cariler=mSiparisiOlanCari|Sipariş Stok "
                        "Durumu=mSiparisStokDurum|Yeni Teklif Ver=mTeklifVer|TEKLİF=mTeklifListesi|Alınan Teklif "
                        "Ekle=mTeklifAlinanEkle|Çek Raporları=mCekRapor")},
        {QStringLiteral("MnuUretimPNL"),
         QStringLiteral("Üretim Reçeteleri=mUretimReceteler|ÜRETİM Listesi=mUretimIslemler|Giriş Çıkış "
                        "Listesi=mUretimGirisCikisListe|Üretim Planlama=mUretimPlanlama")},
        {QStringLiteral("mnuTServisPNL"),
         QStringLiteral("Yeni Servis Formu=mTServisYeniForm|TEKNİK SERVİS=mTServisFormlari|Garanti "
                        "Takibi=mTServisGarantiTakip|Periyodik Bakım=mTServisPeriyodikBakim|Seri No "
                        "Takibi=mTServisSeriNoList|Servis hizmet kartı=mTServisHizmetKartlari")},
        {QStringLiteral("mnuPersonelPNL"),
         QStringLiteral("Personel Ödemeleri=mPersonelOdemeleri|PERSONEL Listesi=MPersonelListesi|Maaş/Ödeme "
                        "Listesi=mPersonelMaasOdemeList|Aylık Maaş Tahakkuku=mPersonelAylikMaastahakkuku|Personel "
                        "Kartları=mPersonelKartlari")},
        {QStringLiteral("mnuGelirGiderPNL"),
         QStringLiteral("Gelir Gider Kartları=mGGKartlari|GELİR GİDER işlemleri=mGGListesi|Hizmet(Gelir) "
                        "Ekle=mGGGelirEkle|Masraf (Gider) Ekle=mGGGiderEkle")},
        {QStringLiteral("mnuAyarlarPNL"),
         QStringLiteral("AYARLAR=|Program Ayarları=mAyarProgramAyarlari|Kullanıcı İşlemleri=mAyarKullaniciIslemleri|"
                        "Şirket/Dönem İşlemleri=mAyarSirketDonemIslem|Geri Dönüşüm Kutusu=mAyarGeriDonusumkutusu|"
                        "İletişim=mAyarHakkimizda")},
        {QStringLiteral("mnuCikisPNL"),
         QStringLiteral("Şirket/Kullanıcı Değiştir=mCikisSirketDegistir|KAPAT=LBKapatClick|Bizi Ziyaret "
                        "Et=LBBiziZiyaretEtClick")},
    };
    for (const auto& [panel, satirlar] : paneller) {
        SCOPED_TRACE(panel.toStdString());
        auto* kutu = qobject_cast<QGroupBox*>(FrmMenuler->Parca(panel));
        ASSERT_NE(kutu, nullptr);
        // The labels come from all levels below the panel, in the order the expected text lists
        // them.
        QList<QLabel*> etiketler = kutu->findChildren<QLabel*>();
        // The retail panel's cashier labels name no command.
        etiketler.removeIf([](QLabel* l) { return l == FrmMenuler->KullaniciAdi || l == FrmMenuler->Unvan; });
        const QStringList beklenen = satirlar.split(u'|');
        // Checked as fatal, because the loop below uses one index for both lists.
        ASSERT_EQ(etiketler.size(), beklenen.size());
        for (int i = 0; i < beklenen.size(); ++i) {
            const QString baslik = beklenen[i].section(u'=', 0, 0);
            // The text after the first equals sign. "CARİ LİSTESİ=mCariIslem" gives the command
            // mCariIslem, while "AYARLAR=" gives an empty one: that label is a heading, and a
            // click on it must run nothing.
            const QString komut = beklenen[i].section(u'=', 1);
            EXPECT_EQ(etiketler[i]->text(), baslik);
            acilan.clear();
            tikla(etiketler[i]);
            // Comparing the whole list also catches a click that runs its command twice.
            EXPECT_EQ(acilan, komut.isEmpty() ? QStringList() : QStringList{komut}) << baslik.toStdString();
        }
    }
    // The cashier labels follow the session the till reports.
    Servis::KasiyerEtiketleriniYaz(QStringLiteral("demo"), QStringLiteral("AYŞE KASİYER"));
    EXPECT_EQ(FrmMenuler->KullaniciAdi->text(), QStringLiteral("demo"));
    EXPECT_EQ(FrmMenuler->Unvan->text(), QStringLiteral("AYŞE KASİYER"));
    // Empty texts must clear the labels, so no earlier cashier's name stays on the panel once the
    // session is over.
    Servis::KasiyerEtiketleriniYaz(QString(), QString());
    EXPECT_TRUE(FrmMenuler->KullaniciAdi->text().isEmpty());
    EXPECT_TRUE(FrmMenuler->Unvan->text().isEmpty());
    // The retail panel's buttons.
    const std::pair<QPushButton*, const char*> dugmeler[] = {{FrmMenuler->cxButton1, "cxButton1Click"},
                                                             {FrmMenuler->cxButton2, "cxButton2Click"}};
    for (const auto& [dugme, komut] : dugmeler) {
        ASSERT_NE(dugme, nullptr);
        acilan.clear();
        // These buttons use the names of their click methods as command names, and they pass
        // through the same registration as the labels.
        dugme->click();
        EXPECT_EQ(acilan, QStringList{QLatin1String(komut)});
    }

    // Name=caption=command of every item, menu by menu, in their order.
    const std::map<QString, QString> menuler = {
        {QStringLiteral("MNUxCariHesap"),
         QStringLiteral("CariHesaplemleri1=Cari Hesap İşlemleri=mCariIslem|BorAlacaklemleri1=Borç Alacak "
                        "İşlemleri=MCariHareket|CariHesapEKLE1=Cari Hesap EKLE=MCariEkle|CariHesapKartlar1=Cari Hesap "
                        "Kartları=MCariKartlar|CariHesapBakiyeleri1=Cari Hesap Bakiyeleri=MCariBakiyeler|"
                        "opluBorAlacakListesi1=Toplu Borç Alacak Listesi=MCariTopluHareket|CariBul1=Cari "
                        "Bul=MCariArama|CariKategorileri1=Cari Kategorileri=MCariKategori|ExceldenCariAktar1=Excelden "
                        "Cari Aktar=MCAriExcelAl")},
        {QStringLiteral("MNUxKasa"),
         QStringLiteral("KasaListesi1=Kasa Listesi=mKasalar|YeniKasaHareketi1=Yeni Kasa "
                        "Hareketi=mKasaYeniHareket|KasaDefteri1=Kasa Defteri=mKasaDefteri|KasaHareketleri1=Kasa "
                        "Hareketleri=mKasaHareketleri|GnlkKasaHareketleri1=Günlük Kasa "
                        "Hareketleri=mKasaGunlukHareket|KasadanBankayaTransfer1=Kasadan Kasaya "
                        "Transfer=mKasaTransferKasaKasa|K2=Kasadan Bankaya Transfer=mKasaTransferKasaBanka")},
        {QStringLiteral("MNUxBanka"),
         QStringLiteral("Bankalar1=Bankalar=mBankalar|YeniBankaHareketi1=Yeni Banka "
                        "Hareketi=mBankaYeniHareket|BankaDefteri1=Banka Defteri=mBankaDefteri|BankaHareketleri1=Banka "
                        "Hareketleri=mBankaHareketleri|GnlkBankaHareketleri1=Günlük Banka "
                        "Hareketleri=mBankaGunlukHareket|BankadanBankayaTransfer1=Bankadan Bankaya "
                        "Transfer=mBankaTransferBankaBanka|BankadanKasayatransfer1=Bankadan Kasaya "
                        "transfer=mBankaTransferBankaKasa")},
        {QStringLiteral("MNUxStok"),
         QStringLiteral("StokListesi1=Stok Listesi=MStokListesi|StokAlSatlemleri1=Stok Alış Satış "
                        "İşlemleri=MStokAlisSatisHareket|YeniAlSatEkle1=Yeni Alış / Satış "
                        "Ekle=MStokEkleAlisSatis|StokKartlar1=Stok Kartları=MStokKartlari|HizmetKartlar1=Hizmet "
                        "Kartları=MHizmetKartlari|YeniStokKartEkle1=Yeni Stok Kartı "
                        "Ekle=MStokKartiYeni|StokKategorileri1=Stok Kategorileri=mStokKategori|"
                        "StokHareketListesiStok1=Stok Hareket Listesi (Stok)=StokHareketListesiStok1Click|"
                        "StokHareketListesi1=Stok Hareket Listesi=mStokHareketListesi|ExceldenStokAl1=Excelden Stok "
                        "Al=mStokAlExcel")},
        {QStringLiteral("MNUxDepo"),
         QStringLiteral("DepoListesi1=Depo Listesi=mDepoListe|DepoStokDurumu1=Depo Stok "
                        "Durumu=mDepoStokDurum|DepoStokHareketleri1=Depo Stok "
                        "Hareketleri=mDepoStokHareket|DepoHareketListesi1=Depo Hareket "
                        "Listesi=mDepoHareketList|DepoStokTransferi1=Depo Stok Transferi=mDepoTransfer")},
        {QStringLiteral("MNUxFatura"),
         QStringLiteral("Faturalemleri1=Fatura İşlemleri=mFaturalar|AlFaturasEkle1=Alış Faturası "
                        "Ekle=mFaturaAlisEkle|SatFaturasEkle1=Satış Faturası Ekle=mFaturaSatisEkle|"
                        "Faturalistesi1=Fatura listesi=mFaturaListesi")},
        {QStringLiteral("MnuXirsaliye"),
         QStringLiteral("rsaliyelistesi1=İrsaliye listesi=mIrsaliyeIslemleri|Gelen1=Gelen İrsaliye "
                        "Ekle=mIrsaliyeGelenEkle|GidenrsaliyeEkle1=Giden İrsaliye Ekle=mIrsaliyeGidenEkle")},
        {QStringLiteral("MnuxPerkSatis"),
         QStringLiteral("YeniSat1=Yeni Satış=mPerkYeniSatis|SatListesi1=Satış Listesi=MPerkSatisListesi|"
                        "KasiyerKartlar1=Kasiyer Kartları=mPerkKasiyer|KasiyerListesi1=Kasiyer "
                        "Listesi=mPerkKasiyerListesi")},
        {QStringLiteral("MNUxSenet"),
         QStringLiteral("Senetlemleri1=Senet İşlemleri=mSenetIslem|SenetEkle1=Senet "
                        "Ekle=mSenetEkle|SenetdemeTahsilat1=Senet Ödeme / Tahsilat=mSenetOdemeTahsil|"
                        "SenetRaporlar1=Senet Raporları=mSenetRapor|AylkVadeliSenetRaporu1=Aylık Vadeli Senet "
                        "Raporu=mSenetAylikRapor")},
        {QStringLiteral("MNUxCek"),
         QStringLiteral("eklemleri1=Çek İşlemleri=mCekIslemler|ekEkle1=Çek Ekle=mCekEkle|EkdemeTahsilat1=ÇEk "
                        "Ödeme / Tahsilat=mCEkOdemeTahsil|ekRaporlar1=Çek Raporları=mCekRapor")},
        {QStringLiteral("MnuXSiparis"),
         QStringLiteral("SipariListesi1=Sipariş Listesi=mSiparisListesi|YeniSipariAl1=Yeni Sipariş "
                        "Al=mSiparisAl|VerilenSipariEkle1=Verilen Sipariş Ekle=mSiparisVerilenEkle|"
                        "SipariiOlanCariler1=Siparişi Olan Cariler=mSiparisiOlanCari|SipariStokdurumu1=Sipariş Stok "
                        "durumu=mSiparisStokDurum|SipariTeslimFormu1=Sipariş Teslim "
                        "Formu=SipariTeslimFormu1Click|eklifListesi1=Teklif Listesi=mTeklifListesi|"
                        "YeniTeklifVer1=Yeni Teklif Ver=mTeklifVer|AlnanTeklifEkle1=Alınan Teklif "
                        "Ekle=mTeklifAlinanEkle|eklifiOlanCariler1=Teklifi Olan Cariler=mTeklifOlanCari")},
        {QStringLiteral("MnuXUretim"),
         QStringLiteral("retimReeteleri1=Üretim Reçeteleri=mUretimReceteler|retimlemleri1=Üretim "
                        "İşlemleri=mUretimIslemler|retimGiriklar1=Üretim Giriş "
                        "Çıkışları=mUretimGirisCikisListe|retimPlanlama1=Üretim Planlama=mUretimPlanlama")},
        {QStringLiteral("MnuXTServis"),
         QStringLiteral("YeniServisFormu1=Yeni Servis Formu=mTServisYeniForm|ServisFormListesi1=Servis Form "
                        "Listesi=mTServisFormlari|ServisHizmetKartlar1=Servis Hizmet "
                        "Kartları=mTServisHizmetKartlari|GarantiTakipListesi1=Garanti Takip "
                        "Listesi=mTServisGarantiTakip|PeriyodikBakm1=Periyodik Bakım=mTServisPeriyodikBakim")},
        {QStringLiteral("SeriNoTakibi1"),
         QStringLiteral("SeriNoListesi1=Seri No Listesi=mTServisSeriNoList|FaturaszSeriNoGirii1=Faturasız Seri No "
                        "Girişi=mTServisSeriNoEkle")},
        {QStringLiteral("MnuXPersonel"),
         QStringLiteral("PersonelListesi1=Personel Listesi=MPersonelListesi|PersonelKartlar1=Personel "
                        "Kartları=mPersonelKartlari|Personeldemeleri1=Personel Ödemeleri=mPersonelOdemeleri|"
                        "PersonelMaademeListesi1=Personel Maaş/Ödeme Listesi=mPersonelMaasOdemeList|"
                        "AylkMaaTahakkuku1=Aylık Maaş Tahakkuku=mPersonelAylikMaastahakkuku")},
        {QStringLiteral("MnuXGelirGider"),
         QStringLiteral("GelirGiderlemleri1=Gelir Gider İşlemleri=mGGListesi|GelirGiderTanmlar1=Gelir Gider "
                        "Tanımları=mGGKartlari|HizmetGelirEkle1=Hizmet(Gelir) Ekle=mGGGelirEkle|"
                        "MasrafGiderEkle1=Masraf (Gider) Ekle=mGGGiderEkle|GelirGiderDefteri1=Gelir /Gider "
                        "Defteri=GelirGiderDefteri1Click")},
        {QStringLiteral("Raporlar1"),
         QStringLiteral("GenelRapor11=Genel Rapor 1=mRaporGENEL1|CariBorAlacakRaporu1=Cari Borç Alacak "
                        "Raporu=mRaporCariBorcAlacak|StokGiriklar1=Stok Giriş Çıkışları=mRaporStokGirisCikis|"
                        "FaturaListesi2=Fatura Listesi=mRaporFaturaList|KDVRaporu1=KDV Raporu=mRaporKDV")},
        {QStringLiteral("MnuXAyarlar"),
         QStringLiteral("ProgramAyarlar1=Program Ayarları=mAyarProgramAyarlari|irketTanmlar1=Ş&irket && Dönem "
                        "Tanımları=mAyarSirketDonemIslem|kKullancHesaplar1=&Kullanıcı "
                        "Hesapları=mAyarKullaniciIslemleri|GeriDnmKutusu1=Geri Dönüşüm "
                        "Kutusu=mAyarGeriDonusumkutusu|KavruntenVeriAktar1=Kavrun ten Veri "
                        "Aktar=mAyarKavrunAktar|VPelmiratenVeriAktar1=V-Pelmira'ten Veri "
                        "Aktar=mAyarVPelmiraAktar|GncellemeKontrol1=Güncelleme Kontrolü=")},
        {QStringLiteral("BalantAyarlar1"),
         QStringLiteral("SQLBalantAyarlar1=Bağlantı Ayarları=mAyarBaglantiAyarlari|ServerClientAyarlar1=Server / "
                        "Client Ayarları=ServerClientAyarlar1Click")},
        {QStringLiteral("k1"),
         QStringLiteral("Programdank1=Programdan Çık=Programdank1Click|VelkoraHakknda1=Velkora "
                        "Hakkında=mAyarHakkimizda|irketDeitir1=Şirket/Kullanıcı Değiştir=mCikisSirketDegistir")},
    };
    // Counts the items compared with an expected row, for the check below that no other item
    // exists.
    int ogeler = 0;
    for (const auto& [menuAdi, satirlar] : menuler) {
        SCOPED_TRACE(menuAdi.toStdString());
        auto* menu = qobject_cast<QMenu*>(FrmMenuler->Parca(menuAdi));
        ASSERT_NE(menu, nullptr);
        // An action that carries a submenu is left out here; the submenu's items are compared
        // under its own name, as with "SeriNoTakibi1" and "BalantAyarlar1".
        QList<QAction*> kendi;
        for (QAction* a : menu->actions())
            if (!a->menu())
                kendi << a;
        const QStringList beklenen = satirlar.split(u'|');
        ASSERT_EQ(kendi.size(), beklenen.size());
        for (int i = 0; i < beklenen.size(); ++i) {
            // Three parts: object name, caption and command. "K2=Kasadan Bankaya
            // Transfer=mKasaTransferKasaBanka" fills all three. "GncellemeKontrol1=Güncelleme
            // Kontrolü=" ends in an empty third part, which means the item must run nothing.
            const QStringList p = beklenen[i].split(u'=');
            // The name is compared as it stands and need not agree with the caption:
            // KasadanBankayaTransfer1 carries "Kasadan Kasaya Transfer" and runs the transfer
            // between cash boxes.
            EXPECT_EQ(kendi[i]->objectName(), p[0]);
            // The caption is compared with its raw ampersands, since QAction::text() gives back
            // the marks for shortcut letters: "Ş&irket && Dönem Tanımları" is shown with one
            // ampersand.
            EXPECT_EQ(kendi[i]->text(), p[1]);
            acilan.clear();
            kendi[i]->trigger();
            EXPECT_EQ(acilan, p[2].isEmpty() ? QStringList() : QStringList{p[2]}) << p[0].toStdString();
            ++ogeler;
        }
    }
    // No item nor menu beyond these.
    int hepsi = 0;
    // Goes through the menus at every depth and counts the actions without a submenu. An item that
    // the table above does not list makes this sum larger than ogeler.
    for (QMenu* m : FrmMenuler->findChildren<QMenu*>())
        for (QAction* a : m->actions())
            hepsi += a->menu() ? 0 : 1;
    EXPECT_EQ(hepsi, ogeler);
    // The item count alone would not notice an empty extra menu, so the number of menus is
    // compared too.
    EXPECT_EQ(FrmMenuler->findChildren<QMenu*>().size(), qsizetype(menuler.size()));
    // The top entries, in their order.
    QStringList ust;
    // A submenu's action bears the name of its menu, so names and captions can be checked
    // together. The joined text makes the order part of the comparison.
    for (QAction* a : FrmMenuler->MAnaMenu->actions())
        ust << a->objectName() + u'=' + a->text();
    EXPECT_EQ(ust.join(u'|'), QStringLiteral("MNUxCariHesap=Cari Hesap|MNUxKasa=Kasa|MNUxBanka=Banka|MNUxStok=Stok|"
                                             "MNUxDepo=Depo|MNUxFatura=Fatura/İrsaliye|MnuxPerkSatis=Hızlı Satış|"
                                             "MNUxSenet=Senet|MNUxCek=Çek|MnuXSiparis=Sipariş/Teklif|MnuXUretim=Üretim|"
                                             "MnuXTServis=Teknik Servis|MnuXPersonel=Personel|MnuXGelirGider=Gelir/"
                                             "Gider|Raporlar1=Raporlar|MnuXAyarlar=Ayarlar|k1=Çıkış"));
}

// Commands that open an entry window hand it two numbers. The test collects the pairs and checks
// that each entry passes its own.
TEST_P(MenulerTest, EntryMethodsGetTheirDirection)
{
    QList<std::pair<int, int>> gelen;
    // Only commands of the kind Giris take these two values; the others stay without an opener
    // here. The openers refer to the local list, and TearDown removes them without calling them.
    for (const TMenuKomutu& k : MenuKomutTablosu())
        if (k.acilis == TAcilis::Giris)
            MenuKomutlari::KaydetGiris(QLatin1String(k.komut),
                                       [&gelen](const TGirisDegeri& d) { gelen << std::pair{d.yon, d.hedef}; });
    struct Durum {
        Yol yol;
        const char* nerede;
        const char* komut;
        // For the four transfers the pair follows the caption's order, with 1 on the cash side and
        // 2 on the bank side: "Kasadan Bankaya" passes 1 and 2, "Bankadan Kasaya" passes 2 and 1.
        // In the other rows the second value is 0 and the first tells the two entries of a kind
        // apart.
        int yon;
        int hedef;
    };
    const Durum durumlar[] = {
        {Yol::Etiket, "MNUFaturaPNL", "mFaturaAlisEkle", 1, 0},
        {Yol::Etiket, "MNUFaturaPNL", "mFaturaSatisEkle", 0, 0},
        {Yol::Etiket, "mnuSiparisPNL", "mSiparisAl", 0, 0},
        {Yol::Etiket, "mnuSiparisPNL", "mSiparisVerilenEkle", 1, 0},
        {Yol::Etiket, "mnuSiparisPNL", "mTeklifVer", 0, 0},
        {Yol::Etiket, "mnuSiparisPNL", "mTeklifAlinanEkle", 1, 0},
        {Yol::Oge, "GidenrsaliyeEkle1", "mIrsaliyeGidenEkle", 0, 0},
        {Yol::Oge, "Gelen1", "mIrsaliyeGelenEkle", 1, 0},
        {Yol::Etiket, "mnuGelirGiderPNL", "mGGGelirEkle", 0, 0},
        {Yol::Etiket, "mnuGelirGiderPNL", "mGGGiderEkle", 1, 0},
        {Yol::Etiket, "mnuKasaBankaPNL", "mKasaTransferKasaKasa", 1, 1},
        {Yol::Etiket, "mnuKasaBankaPNL", "mKasaTransferKasaBanka", 1, 2},
        {Yol::Etiket, "mnuBanka1PNL", "mBankaTransferBankaKasa", 2, 1},
        {Yol::Oge, "BankadanBankayaTransfer1", "mBankaTransferBankaBanka", 2, 2},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.komut);
        gelen.clear();
        calistir(d.yol, QLatin1String(d.nerede), QLatin1String(d.komut));
        // The list must hold exactly one pair, so an opener called twice or not at all fails too.
        EXPECT_EQ(gelen, (QList<std::pair<int, int>>{{d.yon, d.hedef}}));
    }
}

// All commands share one window here, so any difference in how it appears comes from the command's
// entry in the table and not from the window.
TEST_P(MenulerTest, WindowsAreMadeOnceAndShownTheWayTheirCommandSays)
{
    for (const TMenuKomutu& k : MenuKomutTablosu())
        MenuKomutlari::KaydetPencere(QLatin1String(k.komut), [] { return FormGetir(FrmMenuDeneme); });
    int modal = 0;
    // The script takes the place of the modal run and is found by the window's class name. It
    // counts the run and returns mrOk at once, so a modal row does not block the test.
    ModalRunner::script(QStringLiteral("TFrmMenuDeneme"), [&modal](vn::ui::Form&) {
        ++modal;
        return static_cast<int>(vn::ui::mrOk);
    });
    ProgramBilgi().mmInfo.clear();
    // A static counter lives as long as the process, so it is reset for the case that this test
    // has already run on another engine.
    TFrmMenuDeneme::olusturma = 0;

    struct Durum {
        Yol yol;
        const char* nerede;
        const char* komut;
        bool kucukBasla;           // the window is minimised before
        bool modal;
        Qt::WindowStates durum;    // the state afterwards (modeless)
    };
    const Durum durumlar[] = {
        // The warehouse movements, from the menu and the panel: one modal window.
        {Yol::Oge, "DepoStokHareketleri1", "mDepoStokHareket", false, true, {}},
        {Yol::Etiket, "MNUDepoPNL", "mDepoStokHareket", false, true, {}},
        // The warehouse movement list, twice: made once, maximised.
        {Yol::Oge, "DepoHareketListesi1", "mDepoHareketList", false, false, Qt::WindowMaximized},
        {Yol::Etiket, "MNUDepoPNL", "mDepoHareketList", true, false, Qt::WindowMaximized},
        {Yol::Etiket, "mnuPersonelPNL", "mPersonelKartlari", true, false, Qt::WindowNoState},
        {Yol::Etiket, "MNUCariPanel1", "MCariHareket", true, false, Qt::WindowMaximized},
        {Yol::Etiket, "MNUCariPanel1", "MCariKartlar", true, false, Qt::WindowNoState},
        {Yol::Etiket, "mnuPersonelPNL", "mPersonelOdemeleri", true, false, Qt::WindowMaximized},
        // Shown as it is.
        {Yol::Etiket, "MNUCariPanel1", "MCariBakiyeler", true, false, Qt::WindowMinimized},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.komut);
        // In the first row the window does not exist yet; its command makes it.
        if (FrmMenuDeneme) {
            FrmMenuDeneme->hide();
            // The state is set while the window is hidden and shown only when the row asks for it.
            // This way a command meets either a hidden normal window or one that the user has
            // minimised.
            FrmMenuDeneme->setWindowState(d.kucukBasla ? Qt::WindowMinimized : Qt::WindowNoState);
            if (d.kucukBasla)
                FrmMenuDeneme->show();
        }
        modal = 0;
        calistir(d.yol, QLatin1String(d.nerede), QLatin1String(d.komut));
        EXPECT_EQ(modal, d.modal ? 1 : 0);
        ASSERT_NE(FrmMenuDeneme, nullptr);
        // A modal row ends here: its script only counted the run, so there is no state to compare.
        if (!d.modal) {
            EXPECT_TRUE(FrmMenuDeneme->isVisible());
            // Other bits, such as the one for the active window, are masked out because they
            // depend on the platform. Starting minimised, mDepoHareketList must end maximised,
            // mPersonelKartlari normal, and MCariBakiyeler still minimised.
            EXPECT_EQ(FrmMenuDeneme->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), d.durum);
        }
    }
    // Nine commands ran and one window was made: FormGetir gave back the existing one in the eight
    // later rows.
    EXPECT_EQ(TFrmMenuDeneme::olusturma, 1);
    EXPECT_EQ(ProgramBilgi().mmInfo, QStringList{QStringLiteral("TFrmMenuDeneme Form Create")});
}

// An entry's state follows the registration at once in both directions, without the menu being
// made again.
TEST_P(MenulerTest, CommandsWithoutOpenerAreDisabledUntilOneIsRegistered)
{
    int girisler = 0;
    for (const TMenuKomutu& k : MenuKomutTablosu()) {
        // Commands of the kind Yok need no opener, so their entries are enabled from the start and
        // do not carry the message.
        const bool hep = k.acilis == TAcilis::Yok;
        for (QObject* g : FrmMenuler->Girisler(QLatin1String(k.komut))) {
            ++girisler;
            // An entry can be a label, a button or a menu action. They share no useful class, but
            // all have the properties "enabled" and "toolTip", which are read by name here.
            const bool acik = g->property("enabled").toBool();
            EXPECT_EQ(acik, hep) << k.komut;
            EXPECT_EQ(g->property("toolTip").toString() == HenuzKullanilamiyorMesaji(), !hep) << k.komut;
        }
    }
    // If Girisler returned nothing the loops above would pass without checking anything; this
    // lower bound prevents that.
    EXPECT_GT(girisler, 150);

    // Called anyway: it says so and opens nothing.
    FrmMenuler->mFaturalar();
    // The direct call does not pass through the disabled entry, so the command has to notice by
    // itself that no opener is registered.
    EXPECT_EQ(vn::test::dialogs().last().text, HenuzKullanilamiyorMesaji());

    // One registration enables the cheque reports' three entries.
    int acildi = 0;
    MenuKomutlari::Kaydet(QStringLiteral("mCekRapor"), [&acildi] { ++acildi; });
    const QList<QObject*> g = FrmMenuler->Girisler(QStringLiteral("mCekRapor"));
    // The three are the label on the cheque panel, the label on the order panel and the item in
    // the cheque menu.
    ASSERT_EQ(g.size(), 3);
    for (QObject* o : g) {
        EXPECT_TRUE(o->property("enabled").toBool());
        EXPECT_NE(o->property("toolTip").toString(), HenuzKullanilamiyorMesaji());
    }
    QLabel* etiketi = etiket(QStringLiteral("MNUCekSenetPNL"), QStringLiteral("Çek Raporları"));
    tikla(etiketi);
    EXPECT_EQ(acildi, 1);
    MenuKomutlari::Kaldir(QStringLiteral("mCekRapor"));
    for (QObject* o : g)
        EXPECT_FALSE(o->property("enabled").toBool());
    // A disabled label does nothing when clicked.
    tikla(etiketi);
    // Still 1: the click above reached a disabled label, and the opener is gone as well.
    EXPECT_EQ(acildi, 1);
}

// Two kinds of failure are tried, a loop between windows and an exception from an opener, and then
// a working command to show that neither leaves the menu unusable.
TEST_P(MenulerTest, AWindowThatCannotBeMadeShowsTheErrorAndTheProgramGoesOn)
{
    MenuKomutlari::KaydetPencere(QStringLiteral("mBankalar"), [] { return FormGetir(FrmMenuDonguA); });
    // The exception leaves the opener and must be caught by the command, since Qt does not support
    // exceptions passing through its event handling.
    MenuKomutlari::KaydetGiris(QStringLiteral("mBankaYeniHareket"),
                               [](const TGirisDegeri&) { throw std::runtime_error("kayıt okunamadı"); });
    int acildi = 0;
    MenuKomutlari::Kaydet(QStringLiteral("mBankaDefteri"), [&acildi] { ++acildi; });

    FrmMenuler->mBankalar();
    // The message is the command's title with "açılamadı.", a line break, and the reason with the
    // class that was asked for a second time.
    EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Bankalar açılamadı.\rPencere oluşturma döngüsü: TFrmMenuDonguA"));
    // Both pointers must be null again. If one still held a half-built window, the next request
    // would be given that instead of making a new one.
    EXPECT_EQ(FrmMenuDonguA, nullptr);
    EXPECT_EQ(FrmMenuDonguB, nullptr);
    FrmMenuler->mBankaYeniHareket();
    EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Yeni Banka Hareketi açılamadı.\rkayıt okunamadı"));
    FrmMenuler->mBankaDefteri();
    EXPECT_EQ(acildi, 1);
}

// Each button closes the panels left open by the one before, runs its pre-step if it has one, and
// then opens its own panel.
TEST_P(MenulerTest, ToolbarButtonsRunTheirPreStepThenOpenOnePanel)
{
    QStringList adimlar;
    MenuKomutlari::Kaydet(QStringLiteral("MNUBtnPerakendeSatis"), [&adimlar] {
        adimlar << QStringLiteral("kasiyer kartları");
        // Checked from inside the step: the panel is still hidden while the step runs, which
        // proves the order and not just that both happened.
        EXPECT_TRUE(FrmMenuler->MnuPerakendePNL->isHidden());
    });
    MenuKomutlari::Kaydet(QStringLiteral("MNUBtnTServis"), [] { throw std::runtime_error("Sorgu açılamadı"); });
    FrmMenuler->MNUBtnKasa->click();
    // isHidden() is asked because the menu is not inside a shown window here, where isVisible()
    // would be false for every panel.
    EXPECT_FALSE(FrmMenuler->mnuKasaBankaPNL->isHidden());
    // The cash button is the one that opens two panels, cash and bank. Both must go when another
    // button is pressed, as checked below.
    EXPECT_FALSE(FrmMenuler->mnuBanka1PNL->isHidden());
    FrmMenuler->MNUBtnPerakendeSatis->click();
    EXPECT_EQ(adimlar, QStringList{QStringLiteral("kasiyer kartları")});
    EXPECT_FALSE(FrmMenuler->MnuPerakendePNL->isHidden());
    EXPECT_TRUE(FrmMenuler->mnuKasaBankaPNL->isHidden());
    EXPECT_TRUE(FrmMenuler->mnuBanka1PNL->isHidden());
    // A failing pre-step is shown; its panel opens all the same.
    FrmMenuler->MNUBtnTServis->click();
    EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Sorgu açılamadı"));
    EXPECT_FALSE(FrmMenuler->mnuTServisPNL->isHidden());
    // The failed step must not stop the change of panels either: the retail panel is closed as
    // after any other button.
    EXPECT_TRUE(FrmMenuler->MnuPerakendePNL->isHidden());
    // Buttons without a pre-step only open their panel.
    FrmMenuler->MnuBtnStok->click();
    // Still the one step from the retail button, so opening the stock panel did not run it again.
    EXPECT_EQ(adimlar.size(), 1);
    EXPECT_FALSE(FrmMenuler->MNUStokPNL1->isHidden());
}

// One menu is used for all cases. Rights are stored, the user is made active again and the rights
// are applied, so an entry hidden in one case must also reappear in the next.
TEST_P(MenulerTest, ModuleRightsHideTheirEntries)
{
    struct Durum {
        QStringList kapali;
        bool anaHesap;
        QStringList gizli;  // buttons and menu entries hidden besides "Cari Hesap" and "Kasa" of the menu bar
    };
    const auto l = [](std::initializer_list<const char*> a) {
        QStringList s;
        for (const char* x : a)
            s << QLatin1String(x);
        return s;
    };
    // An entry that serves two modules goes only when both are closed: MNUBtnKasa stays with cash
    // or bank closed alone and is hidden with both. MnuBtnFatura behaves the same for invoices and
    // dispatch notes. For a main account the closed settings key has no effect, while a closed
    // stock key still counts.
    const Durum durumlar[] = {
        {{}, false, {}},
        {l({"ScrMDLCari"}), false, l({"MNUBtnCariHesap"})},
        {l({"ScrMDLKasa"}), false, {}},
        {l({"ScrMDLBanka"}), false, l({"MNUxBanka"})},
        {l({"ScrMDLKasa", "ScrMDLBanka"}), false, l({"MNUBtnKasa", "MNUxBanka"})},
        {l({"ScrMDLStok"}), false, l({"MnuBtnStok", "MNUxStok"})},
        {l({"ScrMDLFatura"}), false, {}},
        {l({"ScrMDLIrsaliye"}), false, l({"MnuXirsaliye"})},
        {l({"ScrMDLFatura", "ScrMDLIrsaliye"}), false, l({"MnuBtnFatura", "MNUxFatura", "MnuXirsaliye"})},
        {l({"ScrMDLSiparis"}), false, l({"MnuBTNSiparis", "MnuXSiparis"})},
        {l({"ScrMDLGelirGider"}), false, l({"MNUBtnGelirGider", "MnuXGelirGider"})},
        {l({"ScrMDLCek"}), false, l({"MNUxCek"})},
        {l({"ScrMDLSenet"}), false, l({"MNUxSenet"})},
        {l({"ScrMDLCek", "ScrMDLSenet"}), false, l({"MNUxCek", "MNUxSenet"})},
        {l({"ScrMDLDepo"}), false, l({"MNUBtnDepo", "MNUxDepo"})},
        {l({"ScrMDLUretim"}), false, l({"mnuBTNUretim", "MnuXUretim"})},
        {l({"ScrMDLPerakende"}), false, l({"MNUBtnPerakendeSatis", "MnuxPerkSatis"})},
        {l({"ScrMDLPersonel"}), false, l({"mnuBTNPersonel", "MnuXPersonel"})},
        {l({"ScrMDLTServis"}), false, l({"MNUBtnTServis", "MnuXTServis"})},
        {l({"ScrMDLAyarlar"}), false, l({"MnuBTNAyarlar", "MnuXAyarlar"})},
        {l({"ScrMDLAyarlar"}), true, {}},
        {l({"ScrMDLAyarlar", "ScrMDLStok"}), true, l({"MnuBtnStok", "MNUxStok"})},
    };
    // The names are gathered from the menu itself, so a button or top entry that is hidden by
    // mistake shows up even if no row mentions it.
    QStringList adlar;
    for (QObject* o : FrmMenuler->PNLAnaMenu->findChildren<QToolButton*>())
        adlar << o->objectName();
    for (QAction* a : FrmMenuler->MAnaMenu->actions())
        adlar << a->objectName();
    // The dispatch notes are a submenu below the invoices and not an entry of the menu bar, so
    // their name is added by hand.
    adlar << QStringLiteral("MnuXirsaliye");
    for (const Durum& d : durumlar) {
        SCOPED_TRACE((d.kapali.join(u',') + (d.anaHesap ? QStringLiteral(" main") : QString())).toStdString());
        const int kullanici = d.anaHesap ? yonetici : kisitli;
        kapali(kullanici, d.kapali);
        // The user is made active after the rows are written and before the rights are applied, so
        // that the new rights are the ones in force.
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(kullanici));
        FrmMenuler->fnkModulYetkiUygula();
        QStringList gizli;
        for (const QString& ad : adlar) {
            QObject* o = FrmMenuler->Parca(ad);
            // A menu is shown or hidden through its action in the bar or the parent menu, a button
            // by its own flag. isHidden() is needed since no window is on the screen.
            const bool gorunur = qobject_cast<QMenu*>(o) ? qobject_cast<QMenu*>(o)->menuAction()->isVisible()
                                                          : !qobject_cast<QWidget*>(o)->isHidden();
            if (!gorunur && ad != QLatin1String("MNUxCariHesap") && ad != QLatin1String("MNUxKasa"))
                gizli << ad;
        }
        QStringList beklenen = d.gizli;
        // The gathered names follow the menu's order and the expected ones the table's, so both
        // are sorted before comparing.
        beklenen.sort();
        gizli.sort();
        EXPECT_EQ(gizli, beklenen);
        // These two stay hidden in every case, even with all modules open, which is why they are
        // left out of the list above.
        EXPECT_FALSE(FrmMenuler->MNUxCariHesap->menuAction()->isVisible());
        EXPECT_FALSE(FrmMenuler->MNUxKasa->menuAction()->isVisible());
    }
}

// The rights are not applied to the menu in this test, so its entries can still be triggered and
// the refusal has to come from the command.
TEST_P(MenulerTest, ClosedModulesRefuseTheirCommandsHoweverTheyAreReached)
{
    kaydedicilerKur();
    struct Durum {
        QStringList kapali;
        bool anaHesap;
        Yol yol;
        const char* nerede;
        const char* komut;
        bool acilir;
    };
    const QStringList kasa{QStringLiteral("ScrMDLKasa")};
    const QStringList cari{QStringLiteral("ScrMDLCari")};
    const QStringList fatura{QStringLiteral("ScrMDLFatura")};
    const QStringList ayarlar{QStringLiteral("ScrMDLAyarlar")};
    // Every key of the kind Modul from the program's own table, so a module added later is closed
    // here too without changing the test.
    const QStringList hepsi = [] {
        QStringList l;
        for (const TYetkiAnahtari& a : YetkiAnahtarlari())
            if (a.tur == TYetkiTuru::Modul)
                l << QLatin1String(a.AyarKodu);
        return l;
    }();
    // The rows pair a closed module with an open neighbour on the same panel or menu, to show that
    // the command's own module decides and not the place it is called from.
    const Durum durumlar[] = {
        // Cash closed, bank open: the cash labels stand beside the bank ones.
        {kasa, false, Yol::Etiket, "mnuKasaBankaPNL", "mKasalar", false},
        {kasa, false, Yol::Oge, "KasaListesi1", "mKasalar", false},
        {kasa, false, Yol::Metot, "", "mKasalar", false},
        {kasa, false, Yol::Etiket, "mnuBanka1PNL", "mBankalar", true},
        // The account module's menu is never shown; its items still refuse.
        {cari, false, Yol::Oge, "CariHesapKartlar1", "MCariKartlar", false},
        {cari, false, Yol::Etiket, "MNUCariPanel1", "MCariKartlar", false},
        {cari, false, Yol::Metot, "", "MCariArama", false},
        // Invoices closed, dispatch notes open: the panel shows, its invoice labels refuse.
        {fatura, false, Yol::Etiket, "MNUFaturaPNL", "mFaturalar", false},
        {fatura, false, Yol::Oge, "rsaliyelistesi1", "mIrsaliyeIslemleri", true},
        // Settings: closed for a user, never for a main account.
        {ayarlar, false, Yol::Etiket, "mnuAyarlarPNL", "mAyarProgramAyarlari", false},
        {ayarlar, false, Yol::Oge, "ServerClientAyarlar1", "ServerClientAyarlar1Click", false},
        {ayarlar, true, Yol::Etiket, "mnuAyarlarPNL", "mAyarProgramAyarlari", true},
        // Reports, the about window, the switch and the exits have no module.
        {hepsi, false, Yol::Oge, "KDVRaporu1", "mRaporKDV", true},
        {hepsi, false, Yol::Etiket, "mnuAyarlarPNL", "mAyarHakkimizda", true},
        {hepsi, false, Yol::Etiket, "mnuCikisPNL", "mCikisSirketDegistir", true},
        {hepsi, false, Yol::Oge, "Programdank1", "Programdank1Click", true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::string(d.komut) + " " + d.nerede);
        const int kullanici = d.anaHesap ? yonetici : kisitli;
        kapali(kullanici, d.kapali);
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(kullanici));
        // Messages of earlier rows are dropped, otherwise a refusal already shown would count for
        // this row as well.
        vn::test::dialogs().reset();
        acilan.clear();
        calistir(d.yol, QLatin1String(d.nerede), QLatin1String(d.komut));
        EXPECT_EQ(acilan, d.acilir ? QStringList{QLatin1String(d.komut)} : QStringList());
        // The message must appear exactly when nothing opened: a silent refusal fails, and so does
        // a warning beside a command that ran.
        EXPECT_EQ(vn::test::dialogs().shown(YetkiYokMesaji()), !d.acilir);
    }
}

// One command leads to different windows, chosen by the session's kind of database at the moment
// of the call.
TEST_P(MenulerTest, ConnectionSettingsFollowTheKindOfDatabase)
{
    VeriTabaniKur();
    struct Durum {
        int tur;
        const char* pencere;
    };
    // With MySQL the command must open no window at all, which the null name stands for.
    const Durum durumlar[] = {{VT_ACCESS, "FrmServerClientAyar"}, {VT_MSSQL, "FrmMSSQLConn"}, {VT_MYSQL, nullptr}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.tur);
        // The real kind is kept and put back right after the command, so nothing else runs with
        // the pretended one.
        const int tur = Oturum().VeriTabaniTuru;
        Oturum().VeriTabaniTuru = d.tur;
        FrmMenuler->mAyarBaglantiAyarlari();
        Oturum().VeriTabaniTuru = tur;
        QStringList acik;
        // Every visible top-level window is gathered and not just the expected one, so a second
        // window opened alongside fails. They are hidden again below to leave the next row a clean
        // start.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                acik << w->objectName();
        EXPECT_EQ(acik, d.pencere ? QStringList{QLatin1String(d.pencere)} : QStringList());
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
    }
    // "Server / Client Ayarları" whatever the kind.
    FrmMenuler->ServerClientAyarlar1Click();
    // The window was made in the first row and hidden since; the pointer tells that it exists, the
    // next check that the command showed it again.
    ASSERT_NE(FrmServerClientAyar, nullptr);
    EXPECT_TRUE(FrmServerClientAyar->isVisible());
}

// The window is opened twice, by the label and by the menu item, and both times it must look the
// same.
TEST_P(MenulerTest, AboutWindowShowsItsTextsAndMakesNoOtherWindow)
{
    VeriTabaniKur();
    ProgramBilgi().SurumTXT = QStringLiteral("2.9.4");
    ProgramBilgi().mmInfo.clear();
    QStringList gorulen;
    // The script stays in place for both openings and adds three texts each time, which makes the
    // six compared below.
    ModalRunner::script(QStringLiteral("TFrmHakkinda"), [&gorulen](vn::ui::Form& f) {
        auto& h = static_cast<TFrmHakkinda&>(f);
        gorulen << h.LBLVersion->text() << h.LBLWinVer->text() << QString::number(h.MMYuklenen->isVisible());
        // The click on the icon happens while the window is open. If it made another window, the
        // creation list checked at the end would hold more than one entry.
        h.ProgramIconClick();
        return static_cast<int>(vn::ui::mrOk);
    });
    tikla(etiket(QStringLiteral("mnuAyarlarPNL"), QStringLiteral("İletişim")));
    oge(QStringLiteral("VelkoraHakknda1"))->trigger();
    EXPECT_EQ(gorulen, (QStringList{QStringLiteral("Sürüm 2.9.4"), QString(), QStringLiteral("0"),
                                    QStringLiteral("Sürüm 2.9.4"), QString(), QStringLiteral("0")}));
    // Two openings but one creation: the second reuses the window of the first.
    EXPECT_EQ(ProgramBilgi().mmInfo, QStringList{QStringLiteral("TFrmHakkinda Form Create")});
}

VN_DB_TEST_SUITE(MenulerTest);

// ================================================================ in the program

class MenuProgramTest : public vn::test::DbTest {
protected:
    // These tests start the whole program, so they need a ready database in the place where the
    // program looks for it: a file in the program folder for the local engine, saved settings for
    // MariaDB.
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        b = std::make_unique<vn::test::ProgramBaslangici>(tempPath(QStringLiteral("kayit")));
        ::Baslangic::AltSistemleriKur();
        // Emptied after the subsystems are set up, so the list holds only the windows made by the
        // start itself.
        ProgramBilgi().mmInfo.clear();
        if (isLocal()) {
            const QString veri = vn::test::programKlasoru() + QStringLiteral("/Veri/VNuvestaDB.data");
            // QFile::copy does not create folders, so the target's folder has to exist first.
            QDir().mkpath(QFileInfo(veri).absolutePath());
            ASSERT_TRUE(QFile::copy(vn::test::hazirVeriDosyasi(), veri));
            return;
        }
        vn::test::mysqlKurulumu(db(), params());
    }
    void TearDown() override
    {
        // The program is ended first, while its database still exists. Only then are the openers
        // and the cashier hook removed, as the hook may refer to a variable of the finished test.
        b.reset();
        komutlariBosalt();
        Servis::KasiyerOturumKapat = nullptr;
        vn::test::verifyDialogsUsed();
        DbTest::TearDown();
    }

    // Members are destroyed in reverse order, so the shared state declared here outlives the
    // program declared after it.
    vn::test::PaylasilanDurum durum;
    std::unique_ptr<vn::test::ProgramBaslangici> b;
};

TEST_P(MenuProgramTest, MenuIsLaidIntoTheMainWindowAndTheSplashMakesNoWindow)
{
    // The login is played by this script, so it must be set before baslat(), which opens the login
    // window.
    b->girisBetigi(QStringLiteral("admin"), vn::test::ilkYoneticiSifresi());
    ASSERT_TRUE(b->baslat());
    ASSERT_NE(FrmMenuler, nullptr);
    EXPECT_EQ(FrmAnaForm->menuWidget(), FrmMenuler->MAnaMenu);
    EXPECT_EQ(FrmMenuler->PNLAnaMenu->parentWidget(), FrmAnaForm->PNLAnaMenu);
    // isVisible() can be used here, unlike in the tests above, because the menu now sits in a main
    // window that is shown.
    EXPECT_TRUE(FrmMenuler->MNUBtnCariHesap->isVisible());
    EXPECT_TRUE(FrmMenuler->MnuBtnCikis->isVisible());
    // Only the menu and, at admin's first login, the new-password window.
    const QStringList yapilan{QStringLiteral("TFrmYeniSifre Form Create"), QStringLiteral("TFrmMenuler Form Create")};
    // The order counts too: the new password is set before the menu is made.
    EXPECT_EQ(ProgramBilgi().mmInfo, yapilan);

    // One second later the splash shows its lines, closes, and makes no window.
    FrmAnaForm->BirKezCalisIlkAyarTimer();
    // The timer's method was called directly, so the test does not wait the second; the count
    // shows that the splash ran once.
    EXPECT_EQ(b->acilisGosterildi, 1);
    EXPECT_EQ(ProgramBilgi().mmInfo, yapilan);
    // The splash is looked up as a child of the main window, where it still exists after closing.
    // Its text can therefore be read, and it can be shown to be no longer visible.
    auto* acilis = FrmAnaForm->findChild<TFrmHakkinda*>();
    ASSERT_NE(acilis, nullptr);
    EXPECT_EQ(acilis->MMYuklenen->toPlainText().split(u'\n').first(), QStringLiteral("Yükleme başlıyor"));
    EXPECT_EQ(acilis->MMYuklenen->toPlainText().split(u'\n').last(), QStringLiteral("Yükleme Bitti"));
    EXPECT_FALSE(acilis->isVisible());

    // One drop panel at a time, below the toolbar; the bank panel beside the cash panel.
    FrmMenuler->MNUBtnKasa->click();
    EXPECT_TRUE(FrmMenuler->mnuKasaBankaPNL->isVisible());
    EXPECT_TRUE(FrmMenuler->mnuBanka1PNL->isVisible());
    EXPECT_EQ(FrmMenuler->mnuKasaBankaPNL->parentWidget(), FrmAnaForm->PNLOrtaPanel1);
    // QRect::right() is the last pixel inside, hence the 1; the 5 is the gap. A cash panel at x 10
    // with width 360 has its right at 369, so the bank panel starts at 375.
    EXPECT_EQ(FrmMenuler->mnuBanka1PNL->x(), FrmMenuler->mnuKasaBankaPNL->geometry().right() + 1 + 5);
    EXPECT_EQ(FrmMenuler->mnuKasaBankaPNL->width(), 360);
    FrmMenuler->MNUBtnCariHesap->click();
    int acik = 0;
    // Only direct children are counted, so a group box inside a panel does not count as a second
    // open panel.
    for (QGroupBox* g : FrmAnaForm->PNLOrtaPanel1->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
        acik += g->isVisible() ? 1 : 0;
    EXPECT_EQ(acik, 1);
    EXPECT_TRUE(FrmMenuler->MNUCariPanel1->isVisible());
    // One picture is enough, so it is taken in the local run.
    if (isLocal()) {
        FrmAnaForm->resize(1180, 640);
        FrmAnaForm->grab().save(vn::test::screenshotPath(QStringLiteral("menu-cari-panel.png")));
    }
}

// The switch runs inside the same program: a second login, the new user's rights on the existing
// menu, and the end of the old cashier session.
TEST_P(MenuProgramTest, CompanyAndUserSwitchAppliesTheNewRightsAndLogsTheCashierOut)
{
    b->girisBetigi(QStringLiteral("admin"), vn::test::ilkYoneticiSifresi());
    ASSERT_TRUE(b->baslat());
    EXPECT_TRUE(FrmMenuler->MnuBtnStok->isVisible());

    // A user whose stock module is closed.
    vn::db::Connection& c = *AnaBaglanti();
    // The password is stored as its hash because this user really logs in, unlike the users of the
    // menu tests above.
    ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, Sifre, AnaHesap, Silindi) VALUES (?, ?, 0, 0)"),
                       {QStringLiteral("ayse"), SifreHashle(QStringLiteral("ayşe1"))}));
    const int ayse = c.scalar(QStringLiteral("SELECT KullaniciID FROM Kullanici WHERE KullaniciAdi='ayse'")).toInt();
    // Stored before the switch, since the rights must already be there when the new user becomes
    // active.
    ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO UserYetki (UserID, AyarKodu, DegerTXT) VALUES (?, 'ScrMDLStok', 'KAPALI')"),
                       {ayse}));

    // Any id other than 0 will do; it has to be seen falling back to 0 after the switch.
    Oturum().AktifKasiyerID = 7;
    int kasiyerKapandi = 0;
    Servis::KasiyerOturumKapat = [&kasiyerKapandi] { ++kasiyerKapandi; };
    // Set before the click, because the login window opens and is answered while the click is
    // still being handled.
    b->girisBetigi(QStringLiteral("ayse"), QStringLiteral("ayşe1"));
    tikla(etiket(QStringLiteral("mnuCikisPNL"), QStringLiteral("Şirket/Kullanıcı Değiştir")));
    // The count includes the login at the start, so 2 means that the switch asked once.
    EXPECT_EQ(b->girisGosterildi, 2);
    // The value -1 means that no exit was asked for: a successful switch keeps the program
    // running.
    EXPECT_EQ(b->cikisKodu(), -1);
    EXPECT_EQ(FrmAnaForm->AdoAktifUser->field(QStringLiteral("KullaniciAdi")).asString(), QStringLiteral("ayse"));
    // At once, before any toolbar click.
    EXPECT_FALSE(FrmMenuler->MnuBtnStok->isVisible());
    EXPECT_FALSE(FrmMenuler->MNUxStok->menuAction()->isVisible());
    EXPECT_EQ(Oturum().AktifKasiyerID, 0);
    EXPECT_EQ(kasiyerKapandi, 1);

    // A login closed without logging in ends the program with 1.
    ModalRunner::script(QStringLiteral("TFrmGirisPanel"), [](vn::ui::Form&) { return static_cast<int>(vn::ui::mrCancel); });
    oge(QStringLiteral("irketDeitir1"))->trigger();
    EXPECT_EQ(b->cikisKodu(), TFrmAnaForm::CikisHataliGiris);
    EXPECT_FALSE(FrmAnaForm->isVisible());
}

VN_DB_TEST_SUITE(MenuProgramTest);

// ================================================================ the exits

class MenuCikisTest : public vn::test::HomeTest {
protected:
    // No database is needed here: the main window, the menu and one open window with unsaved
    // changes are enough to try the exits.
    void SetUp() override
    {
        HomeTest::SetUp();
        komutlariBosalt();
        // Registers the menu's commands after the clearing, so the exits under test are the
        // program's own and not recorders.
        MenuKur();
        FrmAnaForm = new TFrmAnaForm;
        FrmMenuler = vn::ui::Form::create<TFrmMenuler>();
        pencere = vn::ui::Form::create<TFrmDuzenlenen>();
        pencere->showModeless();
    }
    void TearDown() override
    {
        // A test that got as far as an exit has left an exit request behind. It is taken back
        // here, before the main window that tells about it is deleted.
        if (FrmAnaForm && FrmAnaForm->cikisKodu() >= 0)
            vn::test::cikisIsteginiTemizle();
        delete pencere;
        delete FrmAnaForm;
        FrmAnaForm = nullptr;
        komutlariBosalt();
        vn::test::verifyDialogsUsed();
    }

    vn::test::PaylasilanDurum durum;
    TFrmDuzenlenen* pencere = nullptr;
};

// An exit asks every open window to close and goes on only if all agree. The same question must
// appear as when the window is closed by itself.
TEST_F(MenuCikisTest, ExitsCloseTheOpenWindowsAsTheirOwnCloseWould)
{
    struct Durum {
        Yol yol;
        bool kapanmaz;
        bool evet;
    };
    // A window that stays open keeps the program; the last exit ends it.
    const Durum durumlar[] = {{Yol::Oge, true, false}, {Yol::Etiket, true, false}, {Yol::Etiket, false, true}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(testing::Message() << int(d.yol) << d.kapanmaz << d.evet);
        pencere->kapanmaz = d.kapanmaz;
        pencere->kaydedildi = false;
        pencere->showModeless();
        // A window that refuses does not ask, so no answer is prepared for it; it would be left
        // over for the check in TearDown.
        if (!d.kapanmaz) {
            if (d.evet)
                vn::test::dialogs().answerYes(QStringLiteral("Değişiklikleri kaydetmek"));
            else
                vn::test::dialogs().answerNo(QStringLiteral("Değişiklikleri kaydetmek"));
        }
        if (d.yol == Yol::Etiket)
            tikla(etiket(QStringLiteral("mnuCikisPNL"), QStringLiteral("KAPAT")));
        else
            oge(QStringLiteral("Programdank1"))->trigger();
        EXPECT_EQ(pencere->kaydedildi, d.evet);
        EXPECT_EQ(pencere->isVisible(), d.kapanmaz);
        // A refused exit must leave the code at -1, so that the program does not end later because
        // of it.
        EXPECT_EQ(FrmAnaForm->cikisKodu(), d.kapanmaz ? -1 : TFrmAnaForm::CikisNormal);
    }
}

// The window's own close button takes the same path as the menu's exits, including the right of an
// open window to refuse.
TEST_F(MenuCikisTest, ClosingTheMainWindowIsAnExitToo)
{
    FrmAnaForm->show();
    pencere->kapanmaz = true;
    // close() returns false when the close event was refused, so the main window stays open
    // together with the window that did not want to close.
    EXPECT_FALSE(FrmAnaForm->close());
    EXPECT_EQ(FrmAnaForm->cikisKodu(), -1);
    pencere->kapanmaz = false;
    // The answer is no, so the change is dropped; that must not hold up the exit.
    vn::test::dialogs().answerNo(QStringLiteral("Değişiklikleri kaydetmek"));
    EXPECT_TRUE(FrmAnaForm->close());
    EXPECT_EQ(FrmAnaForm->cikisKodu(), TFrmAnaForm::CikisNormal);
}

// The opener is replaced by a function that notes the address, so no browser is started and the
// test needs no network.
TEST_F(MenuCikisTest, VisitUsOpensTheMakersPage)
{
    QStringList adresler;
    WebSayfa::Acici = [&](TWebPencere p, const QString& adres) {
        EXPECT_EQ(p, TWebPencere::Explorer);
        adresler << adres;
    };
    tikla(etiket(QStringLiteral("mnuCikisPNL"), QStringLiteral("Bizi Ziyaret Et")));
    // Put back before the check: the function refers to a local list and would outlive it.
    WebSayfa::Acici = nullptr;
    EXPECT_EQ(adresler, QStringList{QStringLiteral("https://www.velkora.com.tr")});
}

}  // namespace

#include "MenulerTest.moc"
