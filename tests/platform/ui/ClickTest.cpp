/*
 * Sends hand-made mouse events to widgets and counts how often the action given to onClick() runs.
 * Both tests go through mouse(), which delivers a press and then a release straight to the widget,
 * so no window is shown and no event loop runs. They cover which pairs of press and release count
 * as a click, and what happens when the context or the widget is destroyed.
 */
#include "platform/ui/Click.h"
#include "support/UiTestSupport.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <memory>

namespace {

void mouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button)
{
    // The buttons argument is what is still down after the event: the button on a press, nothing
    // on a release.
    QMouseEvent e(type, at, w->mapToGlobal(at), button,
                  type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

TEST(ClickTest, RunsOnAReleaseOverTheWidgetItWasPressedOn)
{
    struct Case {
        const char* name;
        Qt::MouseButton button;
        QPointF press;
        QPointF release;
        bool enabled;
        int clicks;
    };
    const Case cases[] = {
        {"left click", Qt::LeftButton, {10, 5}, {12, 6}, true, 1},
        {"right click", Qt::RightButton, {10, 5}, {10, 5}, true, 0},
        {"released outside", Qt::LeftButton, {10, 5}, {500, 5}, true, 0},
        {"disabled widget", Qt::LeftButton, {10, 5}, {10, 5}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLabel label(QStringLiteral("Bağlantı"));
        label.resize(100, 20);
        label.setEnabled(c.enabled);
        int clicks = 0;
        vn::ui::onClick(&label, [&clicks] { ++clicks; });
        mouse(&label, QEvent::MouseButtonPress, c.press, c.button);
        mouse(&label, QEvent::MouseButtonRelease, c.release, c.button);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST(ClickTest, ActionGoesWithItsContextAndMayDeleteTheWidget)
{
    QLabel label;
    label.resize(50, 20);
    int clicks = 0;
    auto context = std::make_unique<QObject>();
    vn::ui::onClick(&label, [&clicks] { ++clicks; }, context.get());
    context.reset();
    mouse(&label, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    mouse(&label, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton);
    EXPECT_EQ(clicks, 0);

    auto* closing = new QLabel;
    closing->resize(50, 20);
    // The lambda takes the pointer by reference, so setting it to null shows the test that the
    // action ran.
    vn::ui::onClick(closing, [&closing] {
        delete closing;
        closing = nullptr;
    });
    mouse(closing, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    mouse(closing, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton);
    EXPECT_EQ(closing, nullptr);
}

}  // namespace
