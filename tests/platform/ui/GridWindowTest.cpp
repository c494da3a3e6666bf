/*
 * Runs the sample window's grid against a real database, the local engine or MariaDB depending on
 * the test parameter. Each test creates the tables, fills them and only then opens the window's
 * datasets, because openAll() needs both tables to exist. One test measures a very large list; the
 * other two save screenshots and check what the window shows.
 */
#include "SampleWindow.h"
#include "support/DbFixture.h"
#include "support/UiTestSupport.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>

#include <iostream>

using namespace vn::ui;

namespace {

class GridWindowTest : public vn::test::DbTest {
protected:
    // The dialog check comes before the base class takes down its part of the fixture.
    void TearDown() override
    {
        vn::test::verifyDialogsUsed();
        DbTest::TearDown();
    }
};

TEST_P(GridWindowTest, TwoHundredThousandRowsOpenAndScroll)
{
    constexpr int kBig = 200000;
    vn::test::createSampleTables(db());
    vn::test::fillSampleRows(db(), kBig);
    vn::test::SampleWindow w(&db());
    w.show();

    // The times are printed for comparison and not checked, so a slow machine does not fail the
    // test.
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(w.openAll()) << w.rows->lastError().toStdString();
    vn::test::processEvents();
    const qint64 openMs = t.elapsed();
    EXPECT_EQ(w.grid->model()->rowCount(), kBig);
    // With 200000 rows, a limit of 200 child widgets can hold only if cells are painted by the
    // view instead of being widgets.
    EXPECT_LT(w.grid->view()->findChildren<QWidget*>().size(), 200) << "no widget per row";

    t.restart();
    w.grid->view()->scrollToBottom();
    w.rows->last();
    vn::test::processEvents();
    // Moving the scroll bar changes what is visible but not the current record, so the focused row
    // is still the last one, kBig - 1 counted from zero.
    w.grid->view()->verticalScrollBar()->setValue(w.grid->view()->verticalScrollBar()->maximum() / 2);
    vn::test::processEvents();
    const qint64 scrollMs = t.elapsed();
    EXPECT_EQ(w.grid->focusedDatasetRow(), kBig - 1);
    DatasetModel* m = w.grid->model();
    EXPECT_EQ(m->data(m->index(kBig - 1, w.grid->columnIndex(QStringLiteral("Unvan")))).toString(),
              QStringLiteral("Ilgaz Tekstil %1").arg(kBig));  // 200000 % 7 == 3
    t.restart();
    const QString sum = w.grid->summaryText(QStringLiteral("Tutar"));
    const qint64 sumMs = t.elapsed();
    EXPECT_FALSE(sum.isEmpty());
    std::cout << "[grid] " << kBig << " rows: open " << openMs << " ms, scroll " << scrollMs << " ms, footer sum "
              << sumMs << " ms\n";
    w.close();
}

TEST_P(GridWindowTest, ScreenshotShowsTurkishCaptionsAmountsAndFooterSums)
{
    vn::test::createSampleTables(db());
    vn::test::fillSampleRows(db(), 30);
    vn::test::SampleWindow w(&db());
    ASSERT_TRUE(w.openAll());
    w.grid->setChecked(2, true);
    w.rows->setRecNo(4);
    w.show();
    vn::test::processEvents(50);
    const QPixmap shot = w.grab();
    // The backend is part of the file name so that the runs on both databases do not overwrite
    // each other's picture.
    const QString path = vn::test::screenshotPath(
        QStringLiteral("ui-sample-window-%1.png").arg(isLocal() ? QStringLiteral("local") : QStringLiteral("mariadb")));
    ASSERT_TRUE(shot.save(path)) << path.toStdString();
    // Loaded back from disk, so the checks cover the saved file and not just the pixmap in memory.
    const QImage img(path);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), w.size());
    // Not blank: the grid's rows and the footer draw text.
    QSet<QRgb> colours;
    // Looking at every seventh pixel in both directions is enough to tell drawn text from an empty
    // area, and cheaper than a full scan. An evenly filled window would give just a few colours.
    for (int y = 0; y < img.height(); y += 7)
        for (int x = 0; x < img.width(); x += 7)
            colours.insert(img.pixel(x, y));
    EXPECT_GT(colours.size(), 10);
    // The count of 30 rows goes through the summary pattern that SampleWindow sets for this
    // column.
    EXPECT_EQ(w.grid->summaryText(QStringLiteral("Unvan")), QStringLiteral("Kayıt Sayısı: 30"));
    w.close();
}

// The navigator and the new-item row as a list window shows them.
TEST_P(GridWindowTest, ScreenshotShowsTheNavigatorAndTheNewItemRow)
{
    vn::test::createSampleTables(db());
    vn::test::fillSampleRows(db(), 30);
    vn::test::SampleWindow w(&db());
    ASSERT_TRUE(w.openAll());
    w.grid->setMode(GridEditMode::EditAppend);
    w.grid->setNavigatorVisible(true);
    // These seven buttons are hidden; the ones not listed, such as Next, stay as they are.
    for (NavigatorButton b : {NavigatorButton::Insert, NavigatorButton::Append, NavigatorButton::Delete,
                              NavigatorButton::Edit, NavigatorButton::Post, NavigatorButton::Cancel,
                              NavigatorButton::Refresh})
        w.grid->setNavigatorButtonVisible(b, false);
    w.grid->setNewItemRow(true, QStringLiteral("Yeni Kayıt Eklemek için tıklayın."), 1);
    w.grid->view()->verticalHeader()->show();
    w.grid->view()->verticalHeader()->setFixedWidth(15);
    // Record 4 of 30 has records after it, so the Next button has to be enabled in the check
    // below.
    w.rows->setRecNo(4);
    w.show();
    vn::test::processEvents(50);
    const QString path = vn::test::screenshotPath(QStringLiteral("ui-grid-navigator-new-item-row-%1.png")
                                                      .arg(isLocal() ? QStringLiteral("local") : QStringLiteral("mariadb")));
    ASSERT_TRUE(w.grab().save(path)) << path.toStdString();
    EXPECT_TRUE(w.grid->navigatorVisible());
    EXPECT_TRUE(w.grid->navigatorButtonEnabled(NavigatorButton::Next));
    w.close();
}

VN_DB_TEST_SUITE(GridWindowTest);

}  // namespace
