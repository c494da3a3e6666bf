// The stock-limit check, the price-change prompt and the price picker on
// both engines: the warning per warehouse and limits and its box, each
// setting silencing only its own window, the price comparison per module,
// the prompt switched in place and closed by its timer, and the picker's
// choice.
#include "StokFixture.h"

#include "core/FonkDB.h"
#include "core/ProgramAyarlari.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/ModalRunner.h"
#include "stock/CtrlStokLimitUyar.h"
#include "stock/FrmStokFiyatGuncelleSor.h"
#include "stock/FrmStokFiyatSec.h"

#include <QCheckBox>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using vn::ui::ModalRunner;

namespace {

// Drives three stock windows through FormGetir() and checks what they show, return and write back.
// SetUp() stores two warehouses and two cards whose movements make the overall stock differ from
// the stock of a warehouse. A movement from satir() is handed to CTRLStokKontrol(), which may
// raise the modal warning, answered here by a script that notes its labels in uyarilar, and the
// price prompt, which stays open after the call and is reached through its global pointer.
// ayarlar() has to come before the check, since the settings decide which of the two may appear.
class StokFiyatPencereleriTest : public StokTest {
protected:
    void SetUp() override
    {
        StokTest::SetUp();
        // A return from the base set-up ends only that function, so its skip or fatal failure has
        // to be tested again before rows are inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        depoA = ekle(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ANA DEPO")}});
        depoB = ekle(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ŞUBE DEPO")}});
        // -2 in all, 3 in A, -5 in B.
        vida = stok(QStringLiteral("VİDA M6"), {{QStringLiteral("UyarEksiStok"), true},
                                                {QStringLiteral("SatisFiyat1"), 10},
                                                {QStringLiteral("AlisFiyat1"), 6},
                                                {QStringLiteral("SatisFiyatPerakende"), 12}});
        hareket(vida, 1, 1, {{QStringLiteral("GirenStokMik"), 3}, {QStringLiteral("DepoID"), depoA}});
        // This row is of kind 3 and still counts in the stock: the warning expects -2 in all,
        // which is 3 in less 5 out.
        hareket(vida, 3, 0, {{QStringLiteral("CikanStokMik"), 5}, {QStringLiteral("DepoID"), depoB}});
        // Limits 10 to 100, 5 left.
        somun = stok(QStringLiteral("SOMUN"), {{QStringLiteral("UyarMaxMinMikAktif"), true},
                                               {QStringLiteral("UyarMinStokMik"), 10},
                                               {QStringLiteral("UyarMaxStokMik"), 100},
                                               {QStringLiteral("SatisFiyat1"), 4}});
        hareket(somun, 1, 1, {{QStringLiteral("GirenStokMik"), 5}, {QStringLiteral("DepoID"), depoA}});
        // Stands in for the user at the modal warning. The labels are joined as card, stock in
        // all, warehouse, stock in the warehouse, the form in which the tests state what they
        // expect.
        ModalRunner::script(QStringLiteral("TCtrlStokLimitUyar"), [this](vn::ui::Form& f) {
            auto& u = static_cast<TCtrlStokLimitUyar&>(f);
            uyarilar << u.LblStokAdi->text() + u'|' + u.LblKalan->text() + u'|' + u.LblDepoAdi->text() + u'|' +
                            u.LblDepoKalan->text();
            // Set before the script returns, so the check finds the user's choice when the warning
            // closes.
            u.CBUyariVerme->setChecked(kutuyuIsaretle);
            return vn::ui::mrOk;
        });
    }
    void TearDown() override
    {
        // The scripts are kept by class name outside the fixture and capture this object or locals
        // of a test, so they are taken out before those are gone.
        ModalRunner::removeScript(QStringLiteral("TCtrlStokLimitUyar"));
        ModalRunner::removeScript(QStringLiteral("TFrmStokFiyatSec"));
        // The prompt is not modal, so a test that stopped at a failed ASSERT can leave it open; it
        // is closed before the base takes the forms and the database down.
        if (FrmStokFiyatGuncelleSor)
            FrmStokFiyatGuncelleSor->close();
        StokTest::TearDown();
    }
    // A saved line, as the caller's dataset holds it.
    vn::db::Dataset& satir(int stokID, int depo, int islem, double fiyat)
    {
        // The row has a price but no quantity, so repeated calls leave the card's stock as SetUp()
        // made it.
        const int id = hareket(stokID, 3, islem, {{QStringLiteral("DepoID"), depo}, {QStringLiteral("BFiyat"), fiyat}});
        // One dataset serves every call, so a reference returned earlier shows the new row after
        // the next call.
        m_satir.close();
        m_satir.setSql(QStringLiteral("Select * From Kx_1_1_CariHareket Where CariHareketID=%1").arg(id));
        EXPECT_TRUE(FonkDB->fnkAdoAktif(m_satir));
        return m_satir;
    }
    // The pointer is tested first because the prompt need not have been created yet.
    bool istemAcik() const { return FrmStokFiyatGuncelleSor && FrmStokFiyatGuncelleSor->isVisible(); }
    // Both settings are worded in the negative: true silences the window, false lets it appear.
    void ayarlar(bool dusukStokUyarma, bool fiyatUyarma)
    {
        ProgramAyari().cbStkDusukStokUyarma = dusukStokUyarma;
        ProgramAyari().CBStkFiyatDegislikUyarma = fiyatUyarma;
    }

    int depoA = 0, depoB = 0, vida = 0, somun = 0;
    QStringList uyarilar;
    bool kutuyuIsaretle = false;
    // Held by the fixture so that the reference satir() returns stays valid while the check uses
    // it.
    vn::db::Dataset m_satir;
};

TEST_P(StokFiyatPencereleriTest, WarningPerWarehouseLimitsAndTheBox)
{
    // Limits on, both 0 (never set): no upper limit; an upper limit of 3.
    const int pul = stok(QStringLiteral("PUL"), {{QStringLiteral("UyarMaxMinMikAktif"), true}});
    hareket(pul, 1, 1, {{QStringLiteral("GirenStokMik"), 5}, {QStringLiteral("DepoID"), depoA}});
    const int ust = stok(QStringLiteral("RONDELA"), {{QStringLiteral("UyarMaxMinMikAktif"), true},
                                                     {QStringLiteral("UyarMaxStokMik"), 3}});
    hareket(ust, 1, 1, {{QStringLiteral("GirenStokMik"), 5}, {QStringLiteral("DepoID"), depoA}});
    const struct {
        const char* durum;
        bool dusukStokUyarma;
        int stok;
        // 0 is a line without a warehouse, 1 stands for depoA and 2 for depoB; the loop turns it
        // into the id.
        int depo;
        bool kutu;  // ticked by the user in this warning
        const char* uyari;  // "" none
    } durumlar[] = {
        {"defaults: no warning", true, vida, 0, false, ""},
        {"-2 in all but 3 in the line's warehouse", false, vida, 1, false, ""},
        {"negative in the line's warehouse", false, vida, 2, true, "VİDA M6|-2,00|ŞUBE DEPO|-5,00"},
        {"negative again after the box was ticked", false, vida, 2, false, ""},
        {"below the lower limit, the box ignored", false, somun, 1, false, "SOMUN|5,00|ANA DEPO|5,00"},
        {"and again after every line", false, somun, 1, false, "SOMUN|5,00|ANA DEPO|5,00"},
        {"limits of 0: no upper limit", false, pul, 1, false, ""},
        {"above an upper limit of 3", false, ust, 1, false, "RONDELA|5,00|ANA DEPO|5,00"},
    };
    // The order of the cases matters. The third ticks the box, and the fourth repeats the same
    // line to show that the negative stock warning now stays away. The SOMUN cases after it still
    // warn, so the tick does not reach the limits.
    for (const auto& d : durumlar) {
        // Price prompts are off throughout; the lines have price 0, which differs from the cards'
        // prices, and the prompt must still not open.
        ayarlar(d.dusukStokUyarma, true);
        uyarilar.clear();
        kutuyuIsaretle = d.kutu;
        vn::db::Dataset& s = satir(d.stok, d.depo == 1 ? depoA : d.depo == 2 ? depoB : 0, 0, 0);
        // False is expected with and without a warning, so the return value does not tell whether
        // one was shown; uyarilar does.
        EXPECT_FALSE(FormGetir(CtrlStokLimitUyar)->CTRLStokKontrol(s, QStringLiteral("STOKHAREKET"), nullptr));
        // A second warning for the same line would add a part after the semicolon and fail the
        // case.
        EXPECT_EQ(uyarilar.join(u';'), QString::fromUtf8(d.uyari)) << d.durum;
        EXPECT_FALSE(istemAcik()) << d.durum;
    }
}

TEST_P(StokFiyatPencereleriTest, PricePromptPerModuleAndItsOwnSetting)
{
    // The module and the direction choose the card price to compare with: SatisFiyat1 (10) for a
    // sale, AlisFiyat1 (6) for a purchase, SatisFiyatPerakende (12) for PSATIS. A purchase at 0
    // differs from 6 and still raises no prompt.
    const struct {
        const char* durum;
        bool fiyatUyarma;
        const char* modul;
        int islem;
        double fiyat;
        const char* alan;  // "" no prompt
        const char* mesaj;
    } durumlar[] = {
        {"sale at the card's price", false, "STOKHAREKET", 0, 10, "", ""},
        {"sale at another price", false, "STOKHAREKET", 0, 11, "SatisFiyat1", "Satış Fiyatı Stok kartı"},
        {"purchase at price 0", false, "STOKHAREKET", 1, 0, "", ""},
        {"purchase at another price", false, "STOKHAREKET", 1, 7, "AlisFiyat1", "Alış Fiyatı Stok kartı"},
        {"retail at the retail price", false, "PSATIS", 0, 12, "", ""},
        {"retail at another price", false, "PSATIS", 0, 13, "SatisFiyatPerakende", "Perakande Satış Fiyatı"},
        {"price prompts silenced", true, "STOKHAREKET", 0, 11, "", ""},
    };
    for (const auto& d : durumlar) {
        // Stock warnings silenced: the price prompt still has its own say.
        ayarlar(true, d.fiyatUyarma);
        vn::db::Dataset& s = satir(vida, depoA, d.islem, d.fiyat);
        FormGetir(CtrlStokLimitUyar)->CTRLStokKontrol(s, QLatin1String(d.modul), nullptr);
        EXPECT_EQ(istemAcik(), *d.alan != 0) << d.durum;
        // Guards the pointer, so a prompt that fails to open costs one failed case and not a
        // crash.
        if (istemAcik()) {
            EXPECT_EQ(FrmStokFiyatGuncelleSor->FiyatAlani, QLatin1String(d.alan)) << d.durum;
            EXPECT_TRUE(FrmStokFiyatGuncelleSor->LblMesaj->text().startsWith(QString::fromUtf8(d.mesaj))) << d.durum;
            EXPECT_EQ(FrmStokFiyatGuncelleSor->EdtYeniFiyat->valueOr(0), d.fiyat) << d.durum;
            // Closed after each case, or the next one that expects no prompt would find this one
            // still open.
            FrmStokFiyatGuncelleSor->BTNKapatClick();
        }
    }
    EXPECT_TRUE(uyarilar.isEmpty());
}

TEST_P(StokFiyatPencereleriTest, PromptSwitchesInPlaceUpdatesAndClosesByItself)
{
    ayarlar(true, false);
    FormGetir(CtrlStokLimitUyar)->CTRLStokKontrol(satir(vida, depoA, 0, 11), QStringLiteral("STOKHAREKET"), nullptr);
    ASSERT_TRUE(istemAcik());
    // The pointer is used again after the prompt has closed and reopened, so the test relies on
    // the form and its timer outliving a close.
    QTimer* zaman = FrmStokFiyatGuncelleSor->TmrKapat;
    EXPECT_EQ(zaman->interval(), 25000);
    EXPECT_TRUE(zaman->isActive());
    // Lets some of the 25 seconds pass. Had the second call restarted the timer, its remaining
    // time would be back near 25000 and above kalan.
    QTest::qWait(30);
    const int kalan = zaman->remainingTime();
    // A second difference: the open prompt shows the new card, the time runs on.
    FormGetir(CtrlStokLimitUyar)->CTRLStokKontrol(satir(somun, depoA, 0, 4.5), QStringLiteral("STOKHAREKET"), nullptr);
    EXPECT_EQ(FrmStokFiyatGuncelleSor->StokID, somun);
    EXPECT_EQ(FrmStokFiyatGuncelleSor->LblStokAdi->text(), QStringLiteral("SOMUN"));
    EXPECT_LE(zaman->remainingTime(), kalan);
    // The default of -1 tells an empty box from a price.
    EXPECT_EQ(FrmStokFiyatGuncelleSor->EdtMevcutFiyat->valueOr(-1), 4.0);
    FrmStokFiyatGuncelleSor->BTNGuncelleClick();
    EXPECT_FALSE(istemAcik());
    EXPECT_FALSE(zaman->isActive());
    // Read back from the table, so the test sees the stored 4.5 and not what the form holds.
    vn::db::Dataset kart;
    kart.setSql(QStringLiteral("Select SatisFiyat1 From Kx_1_1_StokKart Where StokID=%1").arg(somun));
    ASSERT_TRUE(FonkDB->fnkAdoAktif(kart));
    EXPECT_EQ(kart.field(QStringLiteral("SatisFiyat1")).asFloat(), 4.5);

    // Left alone, it closes by itself.
    FormGetir(CtrlStokLimitUyar)->CTRLStokKontrol(satir(vida, depoA, 1, 8), QStringLiteral("STOKHAREKET"), nullptr);
    ASSERT_TRUE(istemAcik());
    // Restarts the running timer with 20 ms in place of 25 seconds; the macro below keeps events
    // running until the prompt is gone or 2 seconds have passed.
    zaman->start(20);
    QTRY_VERIFY_WITH_TIMEOUT(!istemAcik(), 2000);
}

TEST_P(StokFiyatPencereleriTest, PricePickerReturnsTheChosenValue)
{
    // With the 3 pieces from SetUp(), which have no amount, this makes 7 pieces bought for 50, VAT
    // 8 included.
    hareket(vida, 1, 1, {{QStringLiteral("GirenStokMik"), 4}, {QStringLiteral("GirenStokTutar"), 50},
                         {QStringLiteral("KDVTutar"), 8}});
    // Cleared so that the empty history below proves that neither card 0 nor an unknown card
    // opened the window; both answer 0.
    ModalRunner::clearHistory();
    EXPECT_EQ(FormGetir(FrmStokFiyatSec)->fnkStokFiyatSec(0), 0.0);
    EXPECT_EQ(FrmStokFiyatSec->fnkStokFiyatSec(vida + 1000), 0.0);
    EXPECT_TRUE(ModalRunner::history().isEmpty());

    const struct {
        int satir;  // -1: KAPAT
        double fiyat;
    } secimler[] = {{0, 10}, {2, 12}, {4, 6}, {6, 50.0 / 7}, {-1, 0}};
    for (const auto& s : secimler) {
        QStringList basliklar;
        // Replaced in each pass, because it holds references to that pass's basliklar and s.
        ModalRunner::script(QStringLiteral("TFrmStokFiyatSec"), [&](vn::ui::Form& f) {
            auto& p = static_cast<TFrmStokFiyatSec&>(f);
            for (int r = 0; r < p.LstFiyatlar->rowCount(); ++r)
                basliklar << p.LstFiyatlar->item(r, 0)->text() + u'=' + p.LstFiyatlar->item(r, 1)->text();
            if (s.satir < 0)
                p.BTNKapatClick();
            else
                emit p.LstFiyatlar->cellDoubleClicked(s.satir, 1);
            // Cancel is returned even after a double click, so the price must come from the row
            // chosen and not from the modal result.
            return vn::ui::mrCancel;
        });
        EXPECT_DOUBLE_EQ(FrmStokFiyatSec->fnkStokFiyatSec(vida), s.fiyat) << s.satir;
        EXPECT_EQ(basliklar.value(0), QStringLiteral("Satış F.=10,00"));
        EXPECT_EQ(basliklar.value(4), QStringLiteral("Ort.Alış F.=6,00"));  // (50 - 8) / 7
        EXPECT_EQ(basliklar.size(), 7);
    }
}

TEST_P(StokFiyatPencereleriTest, PricePickerClosesWhenItLosesTheFocus)
{
    bool kapandi = false;
    ModalRunner::script(QStringLiteral("TFrmStokFiyatSec"), [&](vn::ui::Form& f) {
        vn::test::showActive(&f);
        // A second window takes the activation away from the picker; the events that follow give
        // it the chance to notice and close.
        QWidget baska;
        vn::test::showActive(&baska);
        vn::test::processEvents(100);
        // Read while the script still runs, since the window would be closed after the modal call
        // in any case.
        kapandi = !f.isVisible();
        return vn::ui::mrOk;
    });
    EXPECT_EQ(FormGetir(FrmStokFiyatSec)->fnkStokFiyatSec(vida), 0.0);
    EXPECT_TRUE(kapandi);
}

TEST_P(StokFiyatPencereleriTest, Screenshots)
{
    if (!isLocal())
        GTEST_SKIP() << "one set of pictures is enough";
    // Both windows are allowed here: the one line below, a sale at 11.5 from the warehouse that
    // stands at -5, raises the warning and then leaves the prompt open.
    ayarlar(false, false);
    // Takes the place of the script from SetUp(), which only reads labels and saves no picture.
    ModalRunner::script(QStringLiteral("TCtrlStokLimitUyar"), [](vn::ui::Form& f) {
        vn::test::showActive(&f);
        vn::test::processEvents(50);
        EXPECT_TRUE(f.grab().save(vn::test::screenshotPath(QStringLiteral("stok-limit-uyari.png"))));
        return vn::ui::mrOk;
    });
    FormGetir(CtrlStokLimitUyar)->CTRLStokKontrol(satir(vida, depoB, 0, 11.5), QStringLiteral("STOKHAREKET"), nullptr);
    ASSERT_TRUE(istemAcik());
    vn::test::processEvents(50);
    EXPECT_TRUE(FrmStokFiyatGuncelleSor->grab().save(vn::test::screenshotPath(QStringLiteral("stok-fiyat-guncelle-sor.png"))));
    FrmStokFiyatGuncelleSor->BTNKapatClick();
    ModalRunner::script(QStringLiteral("TFrmStokFiyatSec"), [](vn::ui::Form& f) {
        vn::test::showActive(&f);
        vn::test::processEvents(50);
        EXPECT_TRUE(f.grab().save(vn::test::screenshotPath(QStringLiteral("stok-fiyat-sec.png"))));
        return vn::ui::mrCancel;
    });
    FormGetir(FrmStokFiyatSec)->fnkStokFiyatSec(vida);
}

VN_DB_TEST_SUITE(StokFiyatPencereleriTest);

}  // namespace
