/*
 * Checks how two page containers pass control between the user, the code and their listeners. In
 * the wizard, a click on the next button first asks the page-changing hook, which may refuse,
 * while setCurrentIndex moves without asking; a real move then emits currentChanged. In the second
 * test a side bar and a page control are attached to each other and stay in step whichever of them
 * changes the page, even when tabs are hidden.
 */
#include "platform/ui/PageControl.h"
#include "platform/ui/Wizard.h"
#include "support/UiTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>

using namespace vn::ui;

namespace {

class WizardAndPagesTest : public vn::test::UiTest {};

TEST_F(WizardAndPagesTest, WizardButtonsAskTheHookAndCodeDoesNot)
{
    Wizard w;
    w.addPage(new QLabel(QStringLiteral("bir")), QStringLiteral("Kişi / Firma Seçin"),
              QStringLiteral("İşlem yapmak istediğiniz firmayı seçin, İLERİ butonunu tıklayın"));
    w.addPage(new QLabel(QStringLiteral("iki")), QString());
    w.setFinishText(QStringLiteral("Kaydet (F5)"));
    EXPECT_EQ(w.currentIndex(), 0);
    EXPECT_FALSE(w.backButton()->isEnabled());
    EXPECT_TRUE(w.nextButton()->isEnabled());
    EXPECT_EQ(w.finishButton()->text(), QStringLiteral("Kaydet (F5)"));

    bool allow = false;
    QList<QPair<int, int>> asked;
    QList<int> changes;
    // The hook notes the question before it answers, so refused moves are recorded as well. It
    // reads allow by reference, which lets the test change the answer later.
    w.setPageChanging([&](int from, int to) {
        asked << qMakePair(from, to);
        return allow;
    });
    QObject::connect(&w, &Wizard::currentChanged, [&](int i) { changes << i; });

    w.nextButton()->click();
    EXPECT_EQ(w.currentIndex(), 0) << "the hook refused";
    allow = true;
    w.nextButton()->click();
    EXPECT_EQ(w.currentIndex(), 1);
    EXPECT_FALSE(w.nextButton()->isEnabled());
    EXPECT_FALSE(w.next()) << "no page after the last";
    // Two clicks, two questions: the refused one and the allowed one. next() on the last page
    // fails without asking.
    EXPECT_EQ(asked, (QList<QPair<int, int>>{{0, 1}, {0, 1}}));

    int finishes = 0, cancels = 0;
    QObject::connect(&w, &Wizard::finishClicked, [&] { ++finishes; });
    QObject::connect(&w, &Wizard::cancelClicked, [&] { ++cancels; });
    w.finishButton()->click();
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(w.currentIndex(), 1) << "finish never moves the wizard";
    w.cancelButton()->click();
    EXPECT_EQ(cancels, 1);

    allow = false;
    w.setCurrentIndex(0);  // from code: the hook is not asked
    EXPECT_EQ(w.currentIndex(), 0);
    EXPECT_EQ(asked.size(), 2);
    // The refused click emitted nothing; the moves to page 1 and back to 0 emitted one signal
    // each.
    EXPECT_EQ(changes, (QList<int>{1, 0}));
}

TEST_F(WizardAndPagesTest, PagesWithHiddenTabsFollowTheSideBar)
{
    PageControl pages;
    SideBar bar;
    // Attached while there are no pages yet. The items added below refer to pages by the index
    // that addPage returned.
    bar.attach(&pages);
    const int genel = pages.addPage(new QLabel(QStringLiteral("genel")), QStringLiteral("Genel"));
    const int cari = pages.addPage(new QLabel(QStringLiteral("cari")), QStringLiteral("Cari Hesaplar"));
    const int stok = pages.addPage(new QLabel(QStringLiteral("stok")), QStringLiteral("Stok"));
    bar.addGroup(QStringLiteral("Ayarlar"));
    bar.addItem(QStringLiteral("Genel Ayarlar"), genel);
    bar.addItem(QStringLiteral("Cari Ayarları"), cari);
    bar.addGroup(QStringLiteral("Stok"));
    bar.addItem(QStringLiteral("Stok Ayarları"), stok);

    pages.setTabsVisible(false);
    EXPECT_FALSE(pages.tabsVisible());
    QList<int> shown;
    QObject::connect(&pages, &PageControl::currentChanged, [&](int i) { shown << i; });
    EXPECT_TRUE(bar.activate(QStringLiteral("Stok Ayarları")));
    EXPECT_EQ(pages.currentIndex(), stok);
    EXPECT_FALSE(bar.activate(QStringLiteral("Ayarlar"))) << "a group shows no page";
    EXPECT_EQ(pages.currentIndex(), stok);

    pages.setTabsVisible(true);
    pages.setTabVisible(cari, false);
    EXPECT_FALSE(pages.isTabVisible(cari));
    pages.setCurrentIndex(cari);  // a page with a hidden tab is still reachable
    EXPECT_EQ(pages.currentIndex(), cari);
    EXPECT_EQ(bar.currentItem()->text(0), QStringLiteral("Cari Ayarları")) << "the side bar follows the page";
    pages.tabBar()->setCurrentIndex(genel);
    EXPECT_EQ(pages.currentIndex(), genel);
    // One signal for each real change, whether it came from the side bar, from code or from the
    // tab bar. Activating the group added none.
    EXPECT_EQ(shown, (QList<int>{stok, cari, genel}));
}

}  // namespace
