// Balloon warnings: the position group's items, one balloon at a time, the
// cancel; the desktop alert with the composer's defaults.
#include "core/ui/FrmUyariVer.h"

#include "support/UiTestSupport.h"

#include "platform/ui/BalloonHint.h"

#include <QLineEdit>
#include <QPointer>

using vn::ui::BalloonHint;
using vn::ui::Dialogs;

namespace {

// Shows real balloons on two line edits in a small window and inspects the one that
// BalloonHint::current() reports. For this the fixture takes away the recording dialog backend and
// gives it back afterwards. FrmUyariVer is shared between tests, so the open balloon and the
// position setting are cleared before the backend returns. The desktop alert is tested outside the
// fixture, where the backend records the call.
class UyariVerTest : public vn::test::UiTest {
protected:
    void SetUp() override
    {
        m_onceki = Dialogs::setBackend(nullptr);  // the real balloons
        pencere.resize(500, 400);
        // The window owns both edits, so they go with it and are not deleted in TearDown.
        birinci = new QLineEdit(&pencere);
        birinci->setGeometry(200, 150, 100, 20);
        ikinci = new QLineEdit(&pencere);
        ikinci->setGeometry(200, 200, 100, 20);
        pencere.show();
    }
    void TearDown() override
    {
        FrmUyariVer->CancelHint();
        FrmUyariVer->RDBalonPozisyon = 0;
        Dialogs::setBackend(m_onceki);
        UiTest::TearDown();
    }
    vn::ui::DialogsBackend* m_onceki = nullptr;
    QWidget pencere;
    QLineEdit* birinci = nullptr;
    QLineEdit* ikinci = nullptr;
};

TEST_F(UyariVerTest, TwoBalloonsInARowLeaveOnlyTheSecond)
{
    FrmUyariVer->UyariVerBalon(birinci, QStringLiteral("Fatura Edilecek Cariyi Seçin (Kısayol Ctrl+F6)"), 5000,
                               QStringLiteral("CARİ SEÇİN"));
    // A guarded pointer, because the second warning may delete the first balloon; it then turns
    // null and does not dangle.
    QPointer<BalloonHint> ilk = BalloonHint::current();
    ASSERT_TRUE(ilk);
    FrmUyariVer->UyariVerBalon(ikinci, QStringLiteral("Kayıt Başarıyla Silindi."), 5000, QStringLiteral("Kayıt Sil"));
    BalloonHint* son = BalloonHint::current();
    ASSERT_NE(son, nullptr);
    // Deleted or merely hidden, both count as gone.
    EXPECT_TRUE(!ilk || !ilk->isVisible());
    EXPECT_EQ(son->target(), ikinci);
    EXPECT_EQ(son->title(), QStringLiteral("Kayıt Sil"));
    EXPECT_EQ(son->text(), QStringLiteral("Kayıt Başarıyla Silindi."));
    FrmUyariVer->CancelHint();
    EXPECT_EQ(BalloonHint::current(), nullptr);
}

TEST_F(UyariVerTest, ThePositionGroupPlacesTheBalloon)
{
    struct Durum {
        int ItemIndex;
        bool altta;
        bool sagda;
    };
    // Room all around the control: "Auto" (and no or an unknown item) hangs
    // the balloon below, to the right.
    const Durum durumlar[] = {{0, true, true},  {1, true, false}, {2, true, true}, {3, false, false},
                              {4, false, true}, {-1, true, true}, {5, true, true}};
    // Items 1 to 4 mean below left, below right, above left and above right. The position is read
    // when a balloon is made, so it is set before the call, and each new balloon replaces the one
    // of the row before.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ItemIndex);
        FrmUyariVer->RDBalonPozisyon = d.ItemIndex;
        FrmUyariVer->UyariVerBalon(birinci, QStringLiteral("Tarihi seçmeyi unutmayın!"), 5000,
                                   QStringLiteral("Ödeme Tarihi"));
        BalloonHint* b = BalloonHint::current();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->below(), d.altta);
        EXPECT_EQ(b->toRight(), d.sagda);
    }
}

TEST(UyariVer, TheDesktopAlertCarriesTheCountAndTenSeconds)
{
    // Calls recorded by earlier tests are dropped first.
    vn::test::dialogs().reset();
    FrmUyariVer->UyariVer(QStringLiteral("Vade Uyarısı"), QStringLiteral("Günü gelen 3 hareket var."));
    const auto cagri = vn::test::dialogs().last();
    EXPECT_EQ(cagri.kind, vn::ui::DialogKind::DesktopAlert);
    // The number is added to the title by the service and has nothing to do with the 3 in the
    // text.
    EXPECT_EQ(cagri.title, QStringLiteral("Vade Uyarısı (1)"));
    EXPECT_EQ(cagri.text, QStringLiteral("Günü gelen 3 hareket var."));
    EXPECT_EQ(cagri.ms, 10000);
}

}  // namespace
