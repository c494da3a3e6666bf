// Extra buttons of the preview: a disabled one does nothing; after a handler
// that changed the report, the preview shows the new pages.
#include "ReportTestUtil.h"
#include "support/UiTestSupport.h"

#include "platform/report/PreviewWindow.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace vn::report;
using namespace vn::report::test;

namespace {

class PreviewButtons : public vn::test::UiTest {
protected:
    // Scripts are registered globally by window name and this one captures locals of the test by
    // reference. Left in place, it could answer the preview of a later test with references to
    // variables that are gone.
    void TearDown() override
    {
        vn::ui::ModalRunner::removeScript(QStringLiteral("PreviewWindow"));
        UiTest::TearDown();
    }
};

// Gives null when no action has exactly this caption; the caller has to check.
QAction* button(PreviewWindow& w, const QString& caption)
{
    for (QAction* a : w.toolBar()->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

TEST_F(PreviewButtons, ADisabledButtonDoesNothingAndAChangedReportIsShownAgain)
{
    Report r;
    ASSERT_TRUE(r.load(fixture(QStringLiteral("liste-grup.fr3"))));
    r.setDataSource(QStringLiteral("Hareket"), movements(30));
    r.setVariableExpression(QStringLiteral("TarihBasla"), QStringLiteral("'01.03.2024 '"));
    r.setVariableExpression(QStringLiteral("TarihBitis"), QStringLiteral("'31.03.2024 '"));
    int kapali = 0;
    // The last value of an entry says whether the button is enabled. The counter would reveal a
    // handler that ran all the same.
    r.setPreviewButtons({{QStringLiteral("Kapalı"), [&] { ++kapali; }, false},
                         // As the design button does: the report is loaded again, here with fewer rows.
                         {QStringLiteral("Yenile"), [&] {
                              // After the reload the data source is bound anew. One row in each
                              // group is short enough for a single page.
                              ASSERT_TRUE(r.reload());
                              r.setDataSource(QStringLiteral("Hareket"), movements(1));
                          }}});
    bool ran = false;
    // The script has to be registered before showPreview(), which runs it in place of a user; the
    // value it returns is the modal result.
    vn::ui::ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& f) {
        auto& w = static_cast<PreviewWindow&>(f);
        ran = true;
        QAction* a = button(w, QStringLiteral("Kapalı"));
        QAction* b = button(w, QStringLiteral("Yenile"));
        if (!a || !b) {
            // The ASSERT macros return nothing and so cannot be used in a lambda that returns int.
            ADD_FAILURE() << "buttons missing";
            return int(vn::ui::mrClose);
        }
        EXPECT_FALSE(a->isEnabled());
        // A disabled QAction does not emit triggered, so the handler stays uncalled.
        a->trigger();
        EXPECT_EQ(kapali, 0);
        EXPECT_GE(w.pageCount(), 2);
        // Moves to the last page first, so that the shown page no longer exists after the button
        // and the preview has to go back to page 0.
        w.goToPage(w.pageCount() - 1);
        EXPECT_TRUE(b->isEnabled());
        b->trigger();
        EXPECT_TRUE(r.isPrepared());
        EXPECT_EQ(w.pageCount(), 1);
        EXPECT_EQ(w.currentPage(), 0);
        EXPECT_TRUE(w.find(QStringLiteral("Kasa hareketi 1")));
        return int(vn::ui::mrClose);
    });
    r.showPreview();
    // Without this the test would pass even if the preview had never opened.
    EXPECT_TRUE(ran);
}

}  // namespace
