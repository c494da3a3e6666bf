/*
 * Connects the scripted dialogs and ModalRunner to GoogleTest and gives tests helpers for keys,
 * window activation, waiting and screenshots. One shared ScriptedDialogs serves as the backend, as
 * the object tests fill through dialogs(), and as what the listener clears around a test.
 * installUiTestHooks has to run before the tests do, or dialogs would not reach that object. Key
 * events are sent straight to the widget, so their handlers have run when a helper returns.
 */
#include "UiTestSupport.h"

#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>

#include <iostream>

namespace vn::test {

namespace {

ScriptedDialogs& scripted()
{
    static ScriptedDialogs d;
    return d;
}

// Clears scripts, answers and records around every test.
class UiResetListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        scripted().reset();
        vn::ui::ModalRunner::clearScripts();
        vn::ui::ModalRunner::clearHistory();
    }
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        // TearDown has already run, so this only prints a notice for tests that do not call
        // verifyDialogsUsed themselves. It has to precede the reset, which empties the queue.
        if (scripted().pendingAnswers() > 0)
            std::cerr << "[ui] " << info.test_suite_name() << "." << info.name() << ": "
                      << scripted().pendingAnswers() << " queued dialog answer(s) not used\n";
        scripted().reset();
        vn::ui::ModalRunner::clearScripts();
    }
};

void sendKey(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text)
{
    QKeyEvent e(type, key, mods, text);
    QApplication::sendEvent(w, &e);
}

}  // namespace

void installUiTestHooks()
{
    // A second call must not append another listener, which would print the leftover notice twice.
    // GoogleTest owns the appended listener and deletes it.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    vn::ui::Dialogs::setBackend(&scripted());
    vn::ui::ModalRunner::setScripted(true);
    vn::ui::ModalRunner::setFailureHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    ::testing::UnitTest::GetInstance()->listeners().Append(new UiResetListener);
}

ScriptedDialogs& dialogs()
{
    return scripted();
}

void verifyDialogsUsed()
{
    EXPECT_EQ(scripted().pendingAnswers(), 0) << "queued dialog answers were not used";
}

void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        // Looked up again for each character, because a key can move the focus to another control.
        // Focus outside w is ignored and w gets the key itself.
        QPointer<QWidget> target = QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget())
                                       ? QApplication::focusWidget()
                                       : w;
        // Qt's key codes for Latin letters are those of the capitals: "a" is sent as key 0x41
        // (Qt::Key_A), while the event's text stays "a".
        const int key = c.isLetterOrNumber() ? int(c.toUpper().unicode()) : int(c.unicode());
        sendKey(target, QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        // Handling the press may delete the target; the QPointer is null then and no release is
        // sent.
        if (target)
            sendKey(target, QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    }
}

void pressKey(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods)
{
    QString text;
    // Return, Enter and Escape carry their control character as text; other keys are sent with
    // empty text, so use typeText for characters to be inserted.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        text = QStringLiteral("\r");
    else if (key == Qt::Key_Escape)
        text = QString(QChar(27));
    sendKey(w, QEvent::KeyPress, key, mods, text);
}

void releaseKey(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods)
{
    sendKey(w, QEvent::KeyRelease, key, mods, QString());
}

void clickKey(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods)
{
    // A press can close and delete the window, as Escape may do in a dialog, so the release is
    // sent only if w still exists.
    QPointer<QWidget> guard(w);
    pressKey(w, key, mods);
    if (guard)
        releaseKey(w, key, mods);
}

void showActive(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

void processEvents(int ms)
{
    QApplication::processEvents();
    if (ms > 0) {
        QElapsedTimer t;
        t.start();
        // Runs for the full ms even when no events arrive; it does not return early.
        while (t.elapsed() < ms) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            QTest::qWait(5);
        }
    }
}

QString screenshotPath(const QString& fileName)
{
    QDir dir(QStringLiteral(VN_BINARY_DIR "/screenshots"));
    dir.mkpath(QStringLiteral("."));
    return dir.filePath(fileName);
}

}  // namespace vn::test
