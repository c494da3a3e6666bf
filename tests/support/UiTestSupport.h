#pragma once

// Window tests. Every test executable runs with the scripted Dialogs
// backend and ModalRunner in scripted mode (installed by the shared test
// main): a message box is recorded, a question needs a queued answer, and a
// modal window needs a script, or the test fails instead of hanging.
//
//   class MyWindowTest : public vn::test::UiTest {};      // or DbTest + verifyDialogsUsed()
//   TEST_F(MyWindowTest, AsksBeforeDeleting) {
//       dialogs().answerYes(QStringLiteral("Silmek İstiyor musunuz"));
//       vn::ui::ModalRunner::script("TFrmCariKartSec", [](vn::ui::Form& f) { ...; return vn::ui::mrOk; });
//       ...
//   }
//
// Scripts, answers and records are cleared before every test.

#include "ScriptedDialogs.h"

#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace vn::test {

// Installs the scripted backend, the scripted ModalRunner and the per-test
// reset; called once by the shared test main.
void installUiTestHooks();

// The scripted Dialogs backend in use.
ScriptedDialogs& dialogs();

// Fails the current test when queued answers were not used.
void verifyDialogsUsed();

// Base of plain window tests: checks at the end that every queued answer was used.
class UiTest : public ::testing::Test {
protected:
    ScriptedDialogs& dialogs() { return vn::test::dialogs(); }
    void TearDown() override { verifyDialogsUsed(); }
};

// Key helpers. typeText sends key events that carry the text, so Turkish
// letters (ğ ş ı İ) reach the widget (QTest::keyClicks cannot send them).
void typeText(QWidget* w, const QString& text);
void pressKey(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);
void releaseKey(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);
void clickKey(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);  // press + release

// Shows a window and makes it the active one, so focus changes reach its
// controls (the offscreen platform activates nothing by itself).
void showActive(QWidget* window);

// Processes pending events (and waits up to `ms` milliseconds for more).
void processEvents(int ms = 0);

// Where a test writes its screenshots: <build>/screenshots/<name>.
QString screenshotPath(const QString& fileName);

}  // namespace vn::test
