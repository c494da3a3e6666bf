// Caller identification on both engines: which cards a calling number
// finds, the window a call brings up (known and unknown numbers, a new
// card saved or cancelled, the log), "İŞLEMLER" opening the desk, and one
// event per call after a second login.
#include "CariKartSecFixture.h"

#include "accounts/CariKurulum.h"
#include "accounts/CariMasaKurali.h"
#include "accounts/FCallerID.h"
#include "accounts/FrmCariCallerID.h"
#include "accounts/FrmCariEkleDuzelt.h"
#include "platform/sys/CallerIdDevice.h"
#include "platform/ui/ModalRunner.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using vn::ui::ModalRunner;

namespace {

// Puts fake devices in place of the real one through the TFCallerID::CihazYap factory. Whoever
// calls the factory owns the device; cihazlar keeps plain pointers in the order made, so that a
// test can ring the newest.
class CallerIdTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CariKur();
        eski = TFCallerID::CihazYap;
        // The factory is static and this lambda holds the fixture's address, so it must be
        // replaced in TearDown before the fixture goes away.
        TFCallerID::CihazYap = [this] {
            auto c = std::make_unique<vn::sys::FakeCallerIdDevice>();
            // The pointer is noted before ownership leaves with the return; it stays valid as long
            // as the new owner keeps the device.
            cihazlar.push_back(c.get());
            return c;
        };
    }
    void TearDown() override
    {
        TFCallerID::CihazYap = eski;
        // After a failed start there is no device here; deleting a null pointer does nothing.
        delete TFCallerID::cihaz();
        // A script may capture locals of the test by reference, as the desk counter below is
        // captured, so it must not outlast the test.
        ModalRunner::removeScript(QStringLiteral("TFrmCariEkleDuzelt"));
        ModalRunner::removeScript(QStringLiteral("TFrmCariCallerID"));
        if (FCallerID)
            FCallerID->hide();
        CariKartSecTest::TearDown();
    }
    vn::sys::FakeCallerIdDevice* sonCihaz() const { return cihazlar.empty() ? nullptr : cihazlar.back(); }
    std::function<std::unique_ptr<vn::sys::CallerIdDevice>()> eski;
    std::vector<vn::sys::FakeCallerIdDevice*> cihazlar;
};

TEST_P(CallerIdTest, TheNumberFindsTheFirstLiveCardHoldingItInTel1To3)
{
    const int tel1 = kart(QStringLiteral("BİR"), {{QStringLiteral("Tel1"), QStringLiteral("05321112233")}});
    // Found by 2124445566: the number looked for may be a part of a longer stored one, here the
    // part behind +90.
    const int tel2 = kart(QStringLiteral("İKİ"), {{QStringLiteral("Tel2"), QStringLiteral("+90 2124445566")}});
    const int tel3 = kart(QStringLiteral("ÜÇ"), {{QStringLiteral("Tel3"), QStringLiteral("03129998877")}});
    kart(QStringLiteral("DÖRT"), {{QStringLiteral("Tel4"), QStringLiteral("04440001122")}});
    kart(QStringLiteral("BOŞLUKLU"), {{QStringLiteral("Tel1"), QStringLiteral("0216 333 44 55")}});
    kart(QStringLiteral("SİLİNMİŞ"), {{QStringLiteral("Tel1"), QStringLiteral("05557776655")}, {QStringLiteral("Silindi"), true}});
    const int ilk = kart(QStringLiteral("ORTAK 1"), {{QStringLiteral("Tel1"), QStringLiteral("02321230000")}});
    kart(QStringLiteral("ORTAK 2"), {{QStringLiteral("Tel2"), QStringLiteral("02321230000")}});
    // Stands against the empty and blank numbers below: comparing empty with empty must not yield
    // this card.
    kart(QStringLiteral("TELEFONSUZ"), {{QStringLiteral("Tel1"), QString()}});
    struct Durum {
        const char* numara;
        int beklenen;
    };
    const Durum durumlar[] = {
        {"05321112233", tel1},  {"2124445566", tel2},   {"03129998877", tel3},
        {"04440001122", 0},     // Tel4 is not searched
        {"02163334455", 0},     // stored with blanks: plain digits do not find it
        {"05557776655", 0},     // a deleted card
        {"02321230000", ilk},   // two cards: the first
        {"", 0},                {"   ", 0},              {"%", 0},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.numara);
        const TDegerSonuc<int> r = ArayanCariBul(baglam(), QString::fromUtf8(d.numara));
        // Finding no card is a success with the value 0; a false result would mean that the lookup
        // itself failed.
        EXPECT_TRUE(r) << r.mesaj.toStdString();
        EXPECT_EQ(r.deger, d.beklenen);
    }
}

TEST_P(CallerIdTest, ACallShowsTheAccountOrOffersANewCardAndLogsTheLine)
{
    const int aksu = kart(QStringLiteral("AKSU ÇİFTLİĞİ"), {{QStringLiteral("Tel1"), QStringLiteral("05321112233")},
                                                          {QStringLiteral("Adres1"), QStringLiteral("Çarşı Cd. 4")},
                                                          {QStringLiteral("Sehir1"), QStringLiteral("ANKARA")}});
    TFCallerID* w = FormGetir(FCallerID);
    w->BtnCallerIdBaslatClick();
    // Starting makes the device through CihazYap; without one the ring below would go through a
    // null pointer.
    ASSERT_NE(sonCihaz(), nullptr);
    sonCihaz()->ring(QStringLiteral("05321112233"), QStringLiteral("18.12.2026 10:15"), QStringLiteral("Hat 1"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->pnlCariVAR->isVisible());
    EXPECT_FALSE(w->PNLCariYOK->isVisible());
    EXPECT_EQ(w->LblUnvan->text(), QStringLiteral("AKSU ÇİFTLİĞİ"));
    // The address label joins Adres1 and Sehir1 with a blank.
    EXPECT_EQ(w->LblAdres->text(), QStringLiteral("Çarşı Cd. 4 ANKARA"));
    EXPECT_EQ(w->GosterilenCariID(), aksu);
    EXPECT_EQ(w->edtPhoneNumber->text(), QStringLiteral("05321112233"));
    EXPECT_EQ(w->MMBilgi->toPlainText(), QStringLiteral("05321112233 - 18.12.2026 10:15 - Hat 1"));

    // "İŞLEMLER": the desk of the account.
    int desk = 0;
    // Runs in place of the modal desk window. The counter is needed because the check inside the
    // script would go unnoticed if the click opened nothing.
    ModalRunner::script(QStringLiteral("TFrmCariCallerID"), [&](vn::ui::Form& f) {
        ++desk;
        EXPECT_EQ(static_cast<TFrmCariCallerID&>(f).LblUnvan->text(), QStringLiteral("AKSU ÇİFTLİĞİ"));
        return vn::ui::mrOk;
    });
    w->BtnIslemler->click();
    EXPECT_EQ(desk, 1);

    // An unknown number; the new card cancelled keeps the notice.
    sonCihaz()->ring(QStringLiteral("05449990000"), QStringLiteral("18.12.2026 10:16"), QString());
    EXPECT_TRUE(w->PNLCariYOK->isVisible());
    if (isLocal()) {
        // Pending events run first, so that waiting layout work is done before the window is
        // grabbed.
        vn::test::processEvents(50);
        EXPECT_TRUE(w->grab().save(vn::test::screenshotPath(QStringLiteral("gelen-arama-kayitsiz.png"))));
    }
    EXPECT_FALSE(w->pnlCariVAR->isVisible());
    EXPECT_EQ(w->GosterilenCariID(), 0);
    ModalRunner::script(QStringLiteral("TFrmCariEkleDuzelt"), [](vn::ui::Form&) { return vn::ui::mrCancel; });
    // Answers No to the question about saving the changes, so that cancelling the new card stores
    // nothing.
    vn::test::dialogs().answerNo(QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?"));
    w->BtnCariEkleClick();
    EXPECT_TRUE(w->PNLCariYOK->isVisible());

    // Saved: the card holds the number and is shown.
    ModalRunner::script(QStringLiteral("TFrmCariEkleDuzelt"), [](vn::ui::Form& f) {
        // Saves through the button's own handler. The script still returns mrCancel, and the
        // checks below expect the stored card to be shown all the same.
        static_cast<TFrmCariEkleDuzelt&>(f).BTNKaydetClick();
        return vn::ui::mrCancel;
    });
    w->BtnCariEkleClick();
    EXPECT_TRUE(w->pnlCariVAR->isVisible());
    const int yeni = w->GosterilenCariID();
    // An id above the first card's proves that a new card is shown, not the earlier one again.
    EXPECT_GT(yeni, aksu);
    EXPECT_EQ(ArayanCariBul(baglam(), QStringLiteral("05449990000")).deger, yeni);
    // One line break means two lines: the two calls so far, with nothing added by the card
    // dialogs.
    EXPECT_EQ(w->MMBilgi->toPlainText().count(u'\n'), 1);

    if (isLocal()) {
        vn::test::processEvents(50);
        EXPECT_TRUE(w->grab().save(vn::test::screenshotPath(QStringLiteral("gelen-arama.png"))));
    }
    // An empty number matches nothing.
    sonCihaz()->ring(QString());
    EXPECT_TRUE(w->PNLCariYOK->isVisible());
    w->close();
}

TEST_P(CallerIdTest, ASecondLoginReplacesTheDeviceAndAFailingStartIsSilent)
{
    kart(QStringLiteral("AKSU"), {{QStringLiteral("Tel1"), QStringLiteral("05321112233")}});
    TFCallerID* w = FormGetir(FCallerID);
    w->BtnCallerIdBaslatClick();
    w->BtnCallerIdBaslatClick();
    ASSERT_EQ(cihazlar.size(), 2u);
    // The device in use must be the one from the second start.
    EXPECT_EQ(TFCallerID::cihaz(), sonCihaz());
    sonCihaz()->ring(QStringLiteral("05321112233"));
    // One log line for one ring shows that the call was not handled once per start.
    EXPECT_EQ(w->MMBilgi->toPlainText().count(QStringLiteral("05321112233")), 1);

    // A device that does not start: nothing said, nothing listening.
    TFCallerID::CihazYap = [] {
        // This device is not added to cihazlar, so sonCihaz() would still give an earlier one; the
        // check below asks cihaz() instead.
        auto c = std::make_unique<vn::sys::FakeCallerIdDevice>();
        c->startResult = false;
        return c;
    };
    w->BtnCallerIdBaslatClick();
    EXPECT_EQ(TFCallerID::cihaz(), nullptr);
    EXPECT_EQ(vn::test::dialogs().count(), 0);
    w->close();
}

VN_DB_TEST_SUITE(CallerIdTest);

}  // namespace
