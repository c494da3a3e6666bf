// The stock card dialog on both engines: the two refusals, a new card's
// defaults and save, view mode, the special prices (duplicate refused, card
// and row saved together or not at all), the serial list's warranty states
// at a fixed today and its print, and pictures of every tab.
#include "StokFixture.h"

#include "core/FonkDB.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/MenuKomutlari.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/ModalRunner.h"
#include "stock/FrmStokKartEkleDuzelt.h"
#include "stock/StokKartKurali.h"
#include "stock/FrmStokSecListe.h"
#include "stock/StokKurulum.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using vn::ui::ModalRunner;

namespace {

// Typed as a user types it (the edit's signal, Turkish letters included).
void yaz(QLineEdit* e, const QString& metin)
{
    // setText() alone does not raise textEdited, since Qt emits that signal for user input and not
    // for changes made by code. Both steps are therefore needed for the form to react as it does
    // to typing.
    e->setText(metin);
    emit e->textEdited(metin);
}

// Base for the card dialog tests. The dialog is modal, so a test hands its steps to ac(), which
// plays them inside the open form and returns the dialog's result. What was stored is then read
// back with deger().
class FrmStokKartEkleDuzeltTest : public StokTest {
protected:
    // The script and the picker slot outlive the test object. The slot's lambda holds this and a
    // pointer into m_cari, so it has to be cleared before the fixture is destroyed, or a later
    // test could call into freed memory.
    void TearDown() override
    {
        ModalRunner::removeScript(QStringLiteral("TFrmStokKartEkleDuzelt"));
        Servis::FrmCariKartSecGoster = nullptr;
        StokTest::TearDown();
    }
    // Runs oyna on the open dialog and returns what FnkStokKartIslem returns. The tests expect 0
    // for a new card closed unsaved, the new StokID after a save, and the same StokID for an
    // existing card. An ASSERT inside oyna leaves just the lambda, so the code after ac() still
    // runs.
    int ac(int StokID, TStKartGosterTuru tur, std::function<void(TFrmStokKartEkleDuzelt&)> oyna)
    {
        // oyna is captured by value because the script stays registered after ac() returns, until
        // the next call replaces it or TearDown removes it. The script answers mrCancel even when
        // oyna has saved, so the tests read the outcome from the returned number.
        ModalRunner::script(QStringLiteral("TFrmStokKartEkleDuzelt"), [oyna](vn::ui::Form& f) {
            oyna(static_cast<TFrmStokKartEkleDuzelt&>(f));
            return vn::ui::mrCancel;
        });
        return FormGetir(FrmStokKartEkleDuzelt)->FnkStokKartIslem(StokID, tur);
    }
    // First column of the first row. An empty result gives an invalid QVariant, which toInt()
    // turns into 0 and toString() into an empty text. A query that fails to open also fails the
    // test, with the database's message.
    QVariant deger(const QString& sql)
    {
        vn::db::Dataset ds;
        ds.setSql(sql);
        EXPECT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString();
        return ds.isOpen() && !ds.isEmpty() ? ds.field(0).value() : QVariant();
    }
    // Stores the right v for the stock card screen under the current user. It must be called
    // before the dialog is asked for.
    void yetki(const QString& v)
    {
        EXPECT_TRUE(YetkiDeposu->fnkUserYetkiIslem(QStringLiteral("ScrYetkiStoklar"), v, QStringLiteral("Stok Kartları"), kullanici,
                                       0, UYIKaydet, false));
    }
    // The account picker as the accounts subsystem fills its slot.
    void cariSecici(int cariID)
    {
        // The dataset is a member because the slot hands out a bare pointer to it. A local one
        // would be gone by the time the dialog reads the chosen account.
        m_cari = std::make_unique<vn::db::Dataset>();
        m_cari->setSql(QStringLiteral("Select CariID, Unvan From Kx_1_1_ChKart Where CariID=%1").arg(cariID));
        ASSERT_TRUE(FonkDB->fnkAdoAktif(*m_cari));
        // Answers at once with the account's row, so pressing the add button in a test opens no
        // picker window.
        Servis::FrmCariKartSecGoster = [this] { return TCariKartSecimi{true, m_cari.get(), {}}; };
    }
    std::unique_ptr<vn::db::Dataset> m_cari;
};

TEST_P(FrmStokKartEkleDuzeltTest, RefusalsReturnZeroWithoutShowing)
{
    // A real card, so in the first case the refusal can come from the right alone and not from a
    // missing card.
    const int kart = stok(QStringLiteral("KALEM"));
    // The rights cases expect the rights message even for a new card with StokID 0. With the right
    // open, StokID 0 is refused for editing and viewing, the two modes that need an existing card.
    const struct {
        const char* durum;
        const char* yetki;
        int stok;
        TStKartGosterTuru tur;
        const char* mesaj;
    } durumlar[] = {
        {"read-only right, view", "SALTOKUNUR", kart, StKartSaltOkunur, "Bu Bölüme girmeye yetkiniz Yok!"},
        {"read-only right, new", "SALTOKUNUR", 0, StKartYeniEkle, "Bu Bölüme girmeye yetkiniz Yok!"},
        {"no card to edit", "ACIK", 0, StKartDuzeltme,
         "Stok Kartı Bulunamadı!\rMevcut bir stoğun bilgilerini görebilirsiniz."},
        {"no card to view", "ACIK", 0, StKartSaltOkunur,
         "Stok Kartı Bulunamadı!\rMevcut bir stoğun bilgilerini görebilirsiniz."},
    };
    for (const auto& d : durumlar) {
        yetki(QLatin1String(d.yetki));
        // Clearing the history per case keeps the check below about this call. The dialog is asked
        // for directly, without ac(), because no form is expected to appear.
        ModalRunner::clearHistory();
        EXPECT_EQ(FormGetir(FrmStokKartEkleDuzelt)->FnkStokKartIslem(d.stok, d.tur), 0) << d.durum;
        EXPECT_EQ(vn::test::dialogs().last().text, QString::fromUtf8(d.mesaj)) << d.durum;
        EXPECT_FALSE(ModalRunner::history().contains(QStringLiteral("TFrmStokKartEkleDuzelt"))) << d.durum;
    }
}

TEST_P(FrmStokKartEkleDuzeltTest, NewCardDefaultsAndSave)
{
    // The VAT setting is free text. "yirmi" is not a number and an empty text has no value, so
    // both fall back to 18, while " 8 " is read as 8 despite the spaces around it.
    const struct {
        const char* ayar;
        double kdv;
    } kdvler[] = {{"yirmi", 18}, {" 8 ", 8}, {"", 18}};
    for (const auto& k : kdvler) {
        ProgramAyari().EdtKDVOran = QString::fromUtf8(k.ayar);
        // With this setting off, the new card's purchase price must start as VAT excluded. The
        // sale price is expected to start as VAT included all the same.
        ProgramAyari().cbSTKAlisKDVDahil = false;
        // Closed without saving: nothing stored, result 0.
        EXPECT_EQ(ac(0, StKartYeniEkle, [&](TFrmStokKartEkleDuzelt& f) {
                      EXPECT_EQ(f.AdoStokKart->field(QStringLiteral("KDVOran")).asFloat(), k.kdv) << k.ayar;
                      EXPECT_EQ(f.EdtStokAdi->text(), QStringLiteral("YENİ STOK ADI"));
                      EXPECT_EQ(f.AdoStokKart->field(QStringLiteral("GarantiSureGun")).asInteger(), 360);
                      EXPECT_FALSE(f.AdoStokKart->field(QStringLiteral("KdvDahilAlisFiyat")).asBoolean());
                      EXPECT_TRUE(f.AdoStokKart->field(QStringLiteral("KDVDahilSatisFiyat")).asBoolean());
                      EXPECT_TRUE(f.BTNKaydet->isEnabled());
                      f.BTNKapatClick();
                  }),
                  0);
    }
    // Three dialogs were opened and closed above, so a count of 0 shows that preparing the
    // defaults writes no row.
    EXPECT_EQ(deger(QStringLiteral("Select count(*) From Kx_1_1_StokKart")).toInt(), 0);
    // Started from a card (the picker's current row): closed unsaved is still 0.
    const int kalem = stok(QStringLiteral("KALEM"));
    // The StokID passed in does not come back here: for a new card the result speaks of the new
    // row, and none was stored.
    EXPECT_EQ(ac(kalem, StKartYeniEkle, [](TFrmStokKartEkleDuzelt& f) { f.BTNKapatClick(); }), 0);

    const int yeni = ac(0, StKartYeniEkle, [](TFrmStokKartEkleDuzelt& f) {
        // Enter goes on to the next field.
        vn::test::showActive(&f);
        // Focus moves only in a shown, active window, which is why the form is activated first.
        // The check asks that focus leaves the barcode, not which field receives it.
        f.EdtBarkod->setFocus();
        vn::test::clickKey(f.EdtBarkod, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), f.EdtBarkod);
        // This barcode has 13 digits, the number expected in BarkodUzunluk after the save. The
        // test never sets that column itself.
        yaz(f.EdtBarkod, QStringLiteral("8690000000123"));
        yaz(f.EdtStokAdi, QStringLiteral("ÇİKOLATA 80 GR"));
        f.BTNKaydetClick();
    });
    // ASSERT, because the queries below look the card up by this number and would mean nothing
    // with 0.
    ASSERT_GT(yeni, 0);
    EXPECT_EQ(deger(QStringLiteral("Select BarkodUzunluk From Kx_1_1_StokKart Where StokID=%1").arg(yeni)).toInt(), 13);
    EXPECT_EQ(deger(QStringLiteral("Select StokAdi From Kx_1_1_StokKart Where StokID=%1").arg(yeni)).toString(),
              QStringLiteral("ÇİKOLATA 80 GR"));
    EXPECT_EQ(deger(QStringLiteral("Select StokTurKodu From Kx_1_1_StokKart Where StokID=%1").arg(yeni)).toInt(), 0);
}

TEST_P(FrmStokKartEkleDuzeltTest, CodesOpeningStockAndTheMenuCommand)
{
    // An empty code gets the next one; a code kept while the setting asks
    // only for empty fields, replaced when it does not.
    const struct {
        // degisir tells whether the button must replace the code. For {true, "ELLE-1", false} the
        // field has to keep ELLE-1, so kod != onceki is false and equals degisir.
        bool bossaVer;
        const char* onceki;
        bool degisir;
    } kodlar[] = {{true, "", true}, {true, "ELLE-1", false}, {false, "ELLE-1", true}};
    for (const auto& k : kodlar) {
        ProgramAyari().CBKodBolumuBossaKodVer = k.bossaVer;
        ac(0, StKartYeniEkle, [&](TFrmStokKartEkleDuzelt& f) {
            yaz(f.EdtStokKoduTXT, QLatin1String(k.onceki));
            f.BTNStokKoduOtoKodClick();
            // The code is read from the dataset and then compared with the edit, so a code that
            // reached just one of the two fails the test.
            const QString kod = f.AdoStokKart->field(QStringLiteral("StokKoduTXT")).asString();
            EXPECT_EQ(kod != QLatin1String(k.onceki), k.degisir) << k.bossaVer << k.onceki;
            EXPECT_FALSE(kod.isEmpty());
            EXPECT_EQ(f.EdtStokKoduTXT->text(), kod);
        });
    }

    // "KAYDET > DEVİR ALIŞI YAP": new cards only, saved first.
    int devir = -1;
    // The hook is static and its lambda writes to the local devir, so it has to be reset before
    // this test returns. Starting at -1 makes a hook that was never called show up as a mismatch.
    TFrmStokKartEkleDuzelt::DevirStokAlis = [&](int id) { devir = id; };
    const int yeni = ac(0, StKartYeniEkle, [](TFrmStokKartEkleDuzelt& f) {
        EXPECT_TRUE(f.BTNKaydetDevir->isEnabled());
        f.BTNKaydetDevirClick();
    });
    EXPECT_GT(yeni, 0);
    // The hook must receive the StokID of the card just saved, which means the save has to come
    // before the call.
    EXPECT_EQ(devir, yeni);
    ac(yeni, StKartDuzeltme, [](TFrmStokKartEkleDuzelt& f) { EXPECT_FALSE(f.BTNKaydetDevir->isEnabled()); });
    TFrmStokKartEkleDuzelt::DevirStokAlis = nullptr;

    StokKur();
    ModalRunner::clearHistory();
    // The script is registered by hand here because the menu command opens the dialog, not ac().
    // The default name in the edit shows that the command opened a new card.
    ModalRunner::script(QStringLiteral("TFrmStokKartEkleDuzelt"), [](vn::ui::Form& f) {
        EXPECT_EQ(static_cast<TFrmStokKartEkleDuzelt&>(f).EdtStokAdi->text(), QStringLiteral("YENİ STOK ADI"));
        return vn::ui::mrCancel;
    });
    MenuKomutlari::Calistir(QStringLiteral("MStokKartiYeni"));
    // Comparing the whole list also proves that the command opened the dialog once and no other
    // form with it.
    EXPECT_EQ(ModalRunner::history(), QStringList{QStringLiteral("TFrmStokKartEkleDuzelt")});
    MenuKomutlari::Kaldir(QStringLiteral("MStokKartiYeni"));
    // These slots and hooks are shared by the whole program, so they are emptied for the tests
    // that follow.
    Servis::fnkStokBulSec = nullptr;
    TFrmStokSecListe::StokKartIslem = nullptr;
    TFrmStokKartEkleDuzelt::DevirStokAlis = nullptr;
}

TEST_P(FrmStokKartEkleDuzeltTest, ViewModeDisablesEditing)
{
    const int kart = stok(QStringLiteral("KALEM"), {{QStringLiteral("AlisFiyat1"), 4.5}});
    // One movement of 12 pieces in depot 0. It must give one depot row and the balance text 12,00,
    // with a decimal comma, in both modes.
    hareket(kart, 1, 1, {{QStringLiteral("GirenStokMik"), 12}, {QStringLiteral("DepoID"), 0}});
    const struct {
        TStKartGosterTuru tur;
        bool acik;
    } modlar[] = {{StKartSaltOkunur, false}, {StKartDuzeltme, true}};
    // Both modes return the card's own number although nothing is saved. The opening stock button
    // stays disabled even in edit mode, because the card already exists.
    for (const auto& m : modlar) {
        EXPECT_EQ(ac(kart, m.tur, [&](TFrmStokKartEkleDuzelt& f) {
                      EXPECT_EQ(f.PnlStokKart->isEnabled(), m.acik);
                      EXPECT_EQ(f.PnlBakiye->isEnabled(), m.acik);
                      EXPECT_EQ(f.BTNKaydet->isEnabled(), m.acik);
                      EXPECT_FALSE(f.BTNKaydetDevir->isEnabled());
                      EXPECT_EQ(f.AdoDepoDurum->rowCount(), 1);
                      EXPECT_TRUE(f.LblBakiye->text().contains(QStringLiteral("12,00")));
                  }),
                  kart);
    }
}

TEST_P(FrmStokKartEkleDuzeltTest, SpecialPricesAndOneTransaction)
{
    // The two prices differ on purpose: when both special prices come out as 4.5, they were taken
    // from AlisFiyat1 and not from SatisFiyat1.
    const int kart = stok(QStringLiteral("KALEM"), {{QStringLiteral("AlisFiyat1"), 4.5}, {QStringLiteral("SatisFiyat1"), 9}});
    const int cari = ekle(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("ÖZ KIRTASİYE")}});
    // Must be in place before the add button is pressed, as the row's account comes from this
    // slot. The same account comes back on the second press, which is what makes it a duplicate.
    cariSecici(cari);
    const auto ozelSayisi = [&] {
        return deger(QStringLiteral("Select count(*) From Kx_1_1_OzelFiyatIskonto Where StokID=%1").arg(kart)).toInt();
    };
    ac(kart, StKartDuzeltme, [&](TFrmStokKartEkleDuzelt& f) {
        f.BTNOzelFiyatEkleClick();
        ASSERT_EQ(f.AdoOzelFiyat->rowCount(), 1);
        // Both prices start at the purchase price.
        EXPECT_EQ(f.AdoOzelFiyat->field(QStringLiteral("Alis1")).asFloat(), 4.5);
        EXPECT_EQ(f.AdoOzelFiyat->field(QStringLiteral("Satis1")).asFloat(), 4.5);
        EXPECT_EQ(f.AdoOzelFiyat->field(QStringLiteral("CariUnvan")).asString(), QStringLiteral("ÖZ KIRTASİYE"));
        f.BTNOzelFiyatEkleClick();
        // The second press must give the warning and leave the row count at 1, so the check has to
        // happen before a row is added.
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Bu STOK,  Cari için önceden özel iskonto belirlenmiş.  ")));
        EXPECT_EQ(f.AdoOzelFiyat->rowCount(), 1);

        // The row's save fails: the card's change is not stored either.
        yaz(f.EdtStokAdi, QStringLiteral("KALEM YENİ"));
        ASSERT_TRUE(f.AdoOzelFiyat->edit());
        f.AdoOzelFiyat->field(QStringLiteral("Satis1")).setValue(7.25);
        // Abort thrown from beforePost stops the row's post in the middle of the save.
        // KartKaydet() must then return false and undo the card's change, so the table still reads
        // KALEM below.
        f.AdoOzelFiyat->beforePost = [](vn::db::Dataset&) { throw vn::db::Abort(); };
        EXPECT_FALSE(f.KartKaydet());
        // Without this reset the second save would be aborted in the same way.
        f.AdoOzelFiyat->beforePost = nullptr;
        EXPECT_EQ(deger(QStringLiteral("Select StokAdi From Kx_1_1_StokKart Where StokID=%1").arg(kart)).toString(),
                  QStringLiteral("KALEM"));
        // Both together.
        yaz(f.EdtStokAdi, QStringLiteral("KALEM YENİ"));
        // The name and price are entered again before the second attempt, so the test does not
        // rely on what the failed save left in the form.
        ASSERT_TRUE(f.AdoOzelFiyat->edit());
        f.AdoOzelFiyat->field(QStringLiteral("Satis1")).setValue(7.25);
        f.BTNKaydetClick();
    });
    EXPECT_EQ(ozelSayisi(), 1);
    EXPECT_EQ(deger(QStringLiteral("Select StokAdi From Kx_1_1_StokKart Where StokID=%1").arg(kart)).toString(),
              QStringLiteral("KALEM YENİ"));
    EXPECT_EQ(deger(QStringLiteral("Select Satis1 From Kx_1_1_OzelFiyatIskonto Where StokID=%1").arg(kart)).toDouble(), 7.25);

    // Deleting asks, and removes the row.
    vn::test::dialogs().answerYes(QStringLiteral("Özel iskontoyu silmek istiyor musunuz?"));
    // The lambda never presses the save button, yet the row must be gone afterwards: deleting
    // takes effect at once and does not wait for the card to be saved.
    ac(kart, StKartDuzeltme, [&](TFrmStokKartEkleDuzelt& f) { f.BTNOzelFiyatSilClick(); });
    EXPECT_EQ(ozelSayisi(), 0);
}

// Adds a card with two serials, one recorded through a sale and one entered directly, so the list
// has to find its date and account by two different routes.
class SeriNoTest : public FrmStokKartEkleDuzeltTest {
protected:
    void SetUp() override
    {
        FrmStokKartEkleDuzeltTest::SetUp();
        // A skip or a fatal failure in the base SetUp() returns from that function alone. Without
        // this check the inserts below would run without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        kart = stok(QStringLiteral("TELEFON X1"), {{QStringLiteral("GarantiSureGun"), 360}});
        musteri = ekle(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("AYŞE ÇELİK")}});
        tedarikci = ekle(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("GÜNEŞ TOPTAN")}});
        // Sold on an invoice dated ten days ago.
        const int fatura = ekle(QStringLiteral("Kx_1_1_CariHareket"),
                                {{QStringLiteral("HareketTurKodu"), 2}, {QStringLiteral("CariID"), musteri},
                                 {QStringLiteral("EvrakNo"), QStringLiteral("FT-0042")},
                                 {QStringLiteral("Tarih"), QDateTime(bugun.addDays(-10), QTime(0, 0))}});
        // The movement line ties the card to the invoice. It also carries the customer, so the
        // serial row below needs neither.
        const int satir = hareket(kart, 3, 0, {{QStringLiteral("CariID"), musteri}, {QStringLiteral("FaturaID"), fatura},
                                               {QStringLiteral("CikanStokMik"), 1}});
        // This row stores just the movement, the operation code and the serial. Account, invoice
        // number and date must be found through CariHareketID, whereas the directly entered row
        // below carries its own StokID, CariID and Tarih.
        ekle(QStringLiteral("Kx_1_1_StokSeriNoHareket"), {{QStringLiteral("CariHareketID"), satir},
                                                         {QStringLiteral("IslemKodu"), 0},
                                                         {QStringLiteral("SeriNoTXT"), QStringLiteral("SN-1001")}});
        // Bought a year ago, entered directly: its warranty ended five days ago.
        ekle(QStringLiteral("Kx_1_1_StokSeriNoHareket"),
             {{QStringLiteral("DirektGiris"), true}, {QStringLiteral("StokID"), kart}, {QStringLiteral("CariID"), tedarikci},
              {QStringLiteral("IslemKodu"), 1}, {QStringLiteral("SeriNoTXT"), QStringLiteral("SN-'2002")},
              {QStringLiteral("Tarih"), QDateTime(bugun.addDays(-365), QTime(0, 0))}});
        // Another card's serial.
        ekle(QStringLiteral("Kx_1_1_StokSeriNoHareket"), {{QStringLiteral("DirektGiris"), true},
                                                         {QStringLiteral("StokID"), kart + 1000},
                                                         {QStringLiteral("SeriNoTXT"), QStringLiteral("SN-9")}});
    }
    // Fills in the filters and presses the list button. Bugun is set first because the warranty
    // texts are worked out against it, and the real date would change them daily.
    void listele(TFrmStokKartEkleDuzelt& f, int islem, const QString& ara)
    {
        f.Bugun = bugun;
        f.RDSeriIslemTuru->setItemIndex(islem);
        yaz(f.EdtSeriNoAra, ara);
        f.BTNSeriNoListeleClick();
    }
    // The expected texts are tied to this day. The sale is on 05.03.2026, and 360 days later is
    // 28.02.2027, which leaves 350 days.
    const QDate bugun{2026, 3, 15};
    int kart = 0, musteri = 0, tedarikci = 0;
};

TEST_P(SeriNoTest, WarrantyStatesAndFilters)
{
    ac(kart, StKartSaltOkunur, [&](TFrmStokKartEkleDuzelt& f) {
        listele(f, 0, QString());
        // SN-9 belongs to another StokID and must not be listed, so two of the three serials
        // remain.
        ASSERT_EQ(f.AdoSeriNo->rowCount(), 2);
        // The row checks depend on the order: the sale is expected first and the direct purchase
        // second.
        f.AdoSeriNo->first();
        EXPECT_EQ(f.AdoSeriNo->field(QStringLiteral("TTDurumTXT")).asString(), QStringLiteral("350-gün GARANTİLİ"));
        EXPECT_EQ(f.AdoSeriNo->field(QStringLiteral("HSB_ChUnvan")).asString(), QStringLiteral("AYŞE ÇELİK"));
        EXPECT_EQ(f.AdoSeriNo->field(QStringLiteral("HSB_FaturaNo")).asString(), QStringLiteral("FT-0042"));
        EXPECT_EQ(f.AdoSeriNo->field(QStringLiteral("HSB_IslemTuruTXT")).asString(), QStringLiteral("SATIŞ"));
        EXPECT_EQ(f.AdoSeriNo->field(QStringLiteral("HSB_TarihGarantiSonGun")).asDateTime().date(), bugun.addDays(350));
        f.AdoSeriNo->next();
        EXPECT_EQ(f.AdoSeriNo->field(QStringLiteral("TTDurumTXT")).asString(), QStringLiteral("5-gün önce BİTMİŞ"));
        EXPECT_EQ(f.AdoSeriNo->field(QStringLiteral("HSB_ChUnvan")).asString(), QStringLiteral("GÜNEŞ TOPTAN"));
        EXPECT_EQ(f.AdoSeriNo->field(QStringLiteral("HSB_IslemTuruTXT")).asString(), QStringLiteral("ALIŞ"));

        // The radio index is one above the stored IslemKodu: 0 shows both kinds, 1 the sales (code
        // 0) and 2 the purchases (code 1). The search matches inside the serial, and its
        // apostrophe must be taken as plain text. In the last case both filters apply together:
        // SN-'2002 matches the text but is a purchase, so the list is empty.
        const struct {
            int islem;
            const char* ara;
            QStringList seriler;
        } filtreler[] = {{1, "", {QStringLiteral("SN-1001")}},
                         {2, "", {QStringLiteral("SN-'2002")}},
                         {0, "'20", {QStringLiteral("SN-'2002")}},
                         {1, "'20", {}}};
        for (const auto& fl : filtreler) {
            listele(f, fl.islem, QString::fromUtf8(fl.ara));
            EXPECT_EQ(sutun(*f.AdoSeriNo, QStringLiteral("SeriNoTXT")), fl.seriler) << fl.islem << fl.ara;
        }
    });
    // The day on its own: 0 on the last day of the warranty.
    EXPECT_EQ(GarantiDurumTXT(bugun, bugun), QStringLiteral("0-gün GARANTİLİ"));
    // With no date there is no warranty to count, so the text is empty and not a number of days.
    EXPECT_EQ(GarantiDurumTXT(QDate(), bugun), QString());
}

TEST_P(SeriNoTest, PrintsTheLabelsToPdf)
{
    FrmYazdirDizayn->btnFr3Copy();
    const QString pdf = tempPath(QStringLiteral("SeriNo-Etiket1.pdf"));
    // The preview opens while the card dialog is still running, so its script must be registered
    // before ac(). It exports the PDF from inside the preview and then closes it.
    ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& f) {
        EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(f).exportTo(QStringLiteral("pdf"), pdf));
        return static_cast<int>(vn::ui::mrClose);
    });
    ac(kart, StKartSaltOkunur, [&](TFrmStokKartEkleDuzelt& f) {
        listele(f, 0, QString());
        f.BTNSeriNoYazdirClick();
    });
    // TearDown() removes just the card dialog's script, so this one is removed here. Its lambda
    // refers to the local pdf.
    ModalRunner::removeScript(QStringLiteral("PreviewWindow"));
    const QString metin = vn::report::test::pdfText(pdf);
    const QStringList satirlar = vn::report::test::normLines(metin);
    // The row runs serial, card, operation, account, start date, last warranty day and state. The
    // purchase below starts on 15.03.2025, so 360 days end on 10.03.2026, five days before the
    // fixed today.
    EXPECT_TRUE(satirlar.contains(QStringLiteral("SN-1001 TELEFON X1 SATIŞ AYŞE ÇELİK 05.03.2026 28.02.2027 350-gün GARANTİLİ")))
        << metin.toStdString();
    EXPECT_TRUE(satirlar.contains(QStringLiteral("SN-'2002 TELEFON X1 ALIŞ GÜNEŞ TOPTAN 15.03.2025 10.03.2026 5-gün önce BİTMİŞ")))
        << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("Toplam (2 seri no)"))) << metin.toStdString();
    if (isLocal()) {
        // QFile::copy() does not overwrite an existing file, so the copy from an earlier run has
        // to go first.
        QFile::remove(vn::test::screenshotPath(QStringLiteral("SeriNo-Etiket1.pdf")));
        QFile::copy(pdf, vn::test::screenshotPath(QStringLiteral("SeriNo-Etiket1.pdf")));
    }
}

TEST_P(SeriNoTest, Screenshots)
{
    if (!isLocal())
        GTEST_SKIP() << "one set of pictures is enough";
    const int depo = ekle(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("MERKEZ DEPO Ğİ")}});
    // A purchase to fill the movement and balance tabs. The figures agree: 5 pieces at 11800 make
    // 59000, of which 9000 is VAT, 18 percent of the remaining 50000.
    hareket(kart, 1, 1, {{QStringLiteral("GirenStokMik"), 5}, {QStringLiteral("GirenStokTutar"), 59000},
                         {QStringLiteral("KDVTutar"), 9000}, {QStringLiteral("CariID"), tedarikci},
                         {QStringLiteral("DepoID"), depo}, {QStringLiteral("BFiyat"), 11800}, {QStringLiteral("Tutar"), 59000},
                         {QStringLiteral("Tarih"), QDateTime(bugun.addDays(-20), QTime(0, 0))}});
    cariSecici(musteri);
    ac(kart, StKartDuzeltme, [&](TFrmStokKartEkleDuzelt& f) {
        f.Bugun = bugun;
        f.resize(1000, 620);
        vn::test::showActive(&f);
        // Gives the special price tab a row to show. It needs the account slot filled above and
        // the card open for editing.
        f.BTNOzelFiyatEkleClick();
        // alt picks the inner tab and matters where sayfa is 1. For the other pages it is simply
        // 0.
        const struct {
            int sayfa;
            int alt;
            const char* dosya;
        } sekmeler[] = {{0, 0, "stok-karti-bilgiler.png"}, {1, 0, "stok-karti-ayarlar.png"},
                        {1, 1, "stok-karti-ozel-fiyat.png"}, {1, 2, "stok-karti-seri-no.png"},
                        {2, 0, "stok-karti-alis-satis.png"}, {3, 0, "stok-karti-bakiyeler.png"}};
        for (const auto& s : sekmeler) {
            f.PageControl1->setCurrentIndex(s.sayfa);
            f.PageAyarlar->setCurrentIndex(s.alt);
            // Gives the newly chosen tab time to lay out and paint before it is grabbed.
            vn::test::processEvents(50);
            EXPECT_TRUE(f.grab().save(vn::test::screenshotPath(QLatin1String(s.dosya))));
        }
        // The sale from SetUp() and the purchase added here.
        EXPECT_EQ(f.AdoAlisSatis->rowCount(), 2);
        f.BTNKapatClick();
    });
}

VN_DB_TEST_SUITE(FrmStokKartEkleDuzeltTest);
// Tests written with TEST_P run only once their suite is instantiated, and deriving from the first
// class does not pass that on. SeriNoTest therefore needs its own line, and it does not repeat the
// base class's tests.
VN_DB_TEST_SUITE(SeriNoTest);

}  // namespace
