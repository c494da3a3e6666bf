/*
 * Drives real Form windows with synthetic key strokes, mouse clicks and scripted modal sessions,
 * then reads back counters, focus and results. A modal test first registers a script with
 * ModalRunner under the window's modal name; showModal() then runs that script while the window is
 * up and turns the script's return value into the modal result. Key tests activate the window
 * first, give a control the focus and send presses and releases separately where the difference
 * matters. The form classes use Q_OBJECT inside a .cpp file, so the moc output has to be included
 * at the end.
 */
#include "platform/ui/Form.h"
#include "platform/ui/ModalRunner.h"
#include "support/UiTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTableView>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

using namespace vn::ui;
using vn::test::clickKey;
using vn::test::pressKey;
using vn::test::releaseKey;

namespace {

// A small window with a few controls and counters for its hooks.
class HookForm : public Form {
    Q_OBJECT
public:
    // The controls are created without a parent; adding them to the form's layout makes the form
    // their owner, so a HookForm on the stack deletes them with itself.
    HookForm()
    {
        auto* lay = new QVBoxLayout(this);
        edit1 = new QLineEdit;
        edit1->setObjectName(QStringLiteral("edit1"));
        edit2 = new QLineEdit;
        edit2->setObjectName(QStringLiteral("edit2"));
        memo = new QPlainTextEdit;
        check = new QCheckBox(QStringLiteral("Onay"));
        combo = new QComboBox;
        combo->addItems({QStringLiteral("Bir"), QStringLiteral("İki")});
        okButton = new QPushButton(QStringLiteral("Tamam"));
        otherButton = new QPushButton(QStringLiteral("Diğer"));
        // This order is also the tab order, because Qt chains widgets as they join their parent.
        // The Enter test relies on it: edit1 leads to edit2, edit2 to memo, and check to combo.
        // Inserting a control in between changes what those tests expect.
        for (QWidget* w : std::initializer_list<QWidget*>{edit1, edit2, memo, check, combo, okButton, otherButton})
            lay->addWidget(w);
        connect(okButton, &QPushButton::clicked, this, [this] { ++okClicks; });
        connect(otherButton, &QPushButton::clicked, this, [this] { ++otherClicks; });
    }

    QLineEdit* edit1;
    QLineEdit* edit2;
    QPlainTextEdit* memo;
    QCheckBox* check;
    QComboBox* combo;
    QPushButton* okButton;
    QPushButton* otherButton;
    // Counters start at zero per form and are never reset, so a test that shows the same form
    // twice expects running totals, such as shows == 2 after the second show.
    int created = 0, shows = 0, closeQueries = 0, closes = 0, okClicks = 0, otherClicks = 0;
    // The fixed answer to the close query, used as long as closeQuery is empty.
    bool allowClose = true;
    // When set, this takes precedence over allowClose. It lets a test run code in the middle of a
    // close, for example to set a modal result from inside the query.
    std::function<bool()> closeQuery;

protected:
    void FormCreate() override { ++created; }
    void FormShow() override { ++shows; }
    // The query is counted before it is answered, so a refused close shows up in closeQueries
    // while closes stays as it was.
    bool FormCloseQuery() override
    {
        ++closeQueries;
        return closeQuery ? closeQuery() : allowClose;
    }
    void FormClose() override { ++closes; }
};

// A second form type without counters. Q_OBJECT gives it a class name of its own in the
// meta-object, which is the name the missing-script failure has to mention.
class OtherForm : public Form {
    Q_OBJECT
public:
    using Form::Form;
};

// Collects the failures that a statement reports (instead of failing this test).
class FailureCatcher {
public:
    // The reporter writes into m_results through a pointer, so m_results must be declared first:
    // it is then built before the reporter and destroyed after it. Interception lasts as long as
    // the object lives and covers the current thread.
    FailureCatcher()
        : m_reporter(::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &m_results)
    {
    }
    int count() const { return m_results.size(); }
    std::string message(int i) const { return m_results.GetTestPartResult(i).message(); }

private:
    ::testing::TestPartResultArray m_results;
    ::testing::ScopedFakeTestPartResultReporter m_reporter;
};

// Key tests need an active window, since QApplication::focusWidget() reports a widget just for the
// window that has the activation.
void activate(QWidget* w)
{
    vn::test::showActive(w);
}

class FormTest : public vn::test::UiTest {};

// One scripted session is followed from start to end. FormCreate and FormShow have run by the time
// the script sees the window, and the script's return value then goes through the normal close
// path, so one close query and one FormClose are counted.
TEST_F(FormTest, ScriptedModalRunsHooksInOrderAndReturnsResult)
{
    HookForm f;
    // Starts at a value the counter cannot have, so a script that never ran is told apart from one
    // that ran before FormShow (0).
    int showsSeenByScript = -1;
    ModalRunner::script(QStringLiteral("HookForm"), [&](Form& form) {
        // The cast holds because the script is registered under the name HookForm and f is the one
        // form shown here.
        showsSeenByScript = static_cast<HookForm&>(form).shows;
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.isShowingModal());
        // The cast to int fixes the lambda's return type to what a script must return, instead of
        // the type of the constant.
        return int(mrYes);
    });
    EXPECT_EQ(f.showModal(), mrYes);
    EXPECT_EQ(f.modalResult(), mrYes);
    EXPECT_EQ(showsSeenByScript, 1);
    EXPECT_EQ(f.created, 1);
    EXPECT_EQ(f.closeQueries, 1);
    EXPECT_EQ(f.closes, 1);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.isShowingModal());

    // A second show: FormCreate does not run again; FormShow does.
    EXPECT_EQ(f.showModal(), mrYes);
    // The same registered script serves this second show too, so a script is not used up by one
    // run. created stays at 1 while shows goes from 1 to 2.
    EXPECT_EQ(f.created, 1);
    EXPECT_EQ(f.shows, 2);
    EXPECT_EQ(ModalRunner::history(), QStringList({QStringLiteral("HookForm"), QStringLiteral("HookForm")}));
}

// Three ways for a script to end a modal session, and which result wins. A result that closed the
// window during the script beats the value the script returns afterwards; a returned mrNone cannot
// be a final result and becomes mrCancel.
TEST_F(FormTest, ScriptClosingThroughModalResult)
{
    struct Case {
        const char* what;
        std::function<int(Form&)> script;
        int expected;
    };
    const Case cases[] = {
        {"setModalResult closes with that result",
         [](Form& f) {
             f.setModalResult(mrOk);
             EXPECT_FALSE(f.isVisible());
             return int(mrNo);  // ignored: the window is already closed
         },
         mrOk},
        {"mrNone from the script closes as Cancel", [](Form&) { return int(mrNone); }, mrCancel},
        {"close() closes as Cancel",
         [](Form& f) {
             f.close();
             return int(mrOk);
         },
         mrCancel},
    };
    for (const Case& c : cases) {
        // A fresh form per case keeps closes at zero before each run, so the check for exactly one
        // FormClose needs no difference.
        HookForm f;
        // Registering again under the same name has to replace the script of the round before;
        // otherwise the second case would still return mrOk.
        ModalRunner::script(QStringLiteral("HookForm"), c.script);
        EXPECT_EQ(f.showModal(), c.expected) << c.what;
        EXPECT_EQ(f.closes, 1) << c.what;
    }
}

// The script first meets a refusal, then closes with a query that itself sets a result. That
// second step enters the close path from inside the close path, and the window must still run
// FormClose once.
TEST_F(FormTest, CloseQueryCanRefuseThenAcceptAndMayCloseFromInside)
{
    HookForm f;
    ModalRunner::script(QStringLiteral("HookForm"), [&](Form& form) {
        // Refusal is switched on inside the script and stays on until closeQuery is set below,
        // which then answers in place of this flag.
        f.allowClose = false;
        form.setModalResult(mrOk);
        EXPECT_TRUE(form.isVisible()) << "a refused close keeps the window";
        EXPECT_EQ(form.modalResult(), mrNone) << "a refused close resets the modal result";
        // "Save changes?" answered Yes: the query saves, which itself sets the result.
        f.closeQuery = [&] {
            form.setModalResult(mrOk);
            return true;
        };
        // A plain close() would end as mrCancel, but the query runs first and sets mrOk, and that
        // result is kept. The mrNone returned next has no effect because the window is already
        // closed.
        form.close();
        return int(mrNone);
    });
    EXPECT_EQ(f.showModal(), mrOk) << "the result set by the close query wins";
    EXPECT_EQ(f.closes, 1);
}

// A modal window nobody answers must not block the test run. Both blocks expect showModal() to
// return with one reported failure that says what went wrong: no script for the window, or a
// window that would not close.
TEST_F(FormTest, UnscriptedOrStuckModalWindowFailsWithoutHanging)
{
    {
        // No script is registered under OtherForm, so the session ends as mrCancel and the failure
        // message names the class to help find the missing script.
        OtherForm f;
        FailureCatcher failures;
        EXPECT_EQ(f.showModal(), mrCancel);
        ASSERT_EQ(failures.count(), 1);
        EXPECT_THAT(failures.message(0), ::testing::HasSubstr("OtherForm"));
        EXPECT_THAT(failures.message(0), ::testing::HasSubstr("without a script"));
    }
    {
        HookForm f;
        // The close query refuses for the whole session, so the script's mrOk cannot close the
        // window in the normal way. The window is still taken down and mrOk returned, with the
        // refusal reported as a failure.
        f.allowClose = false;
        ModalRunner::script(QStringLiteral("HookForm"), [](Form&) { return int(mrOk); });
        FailureCatcher failures;
        EXPECT_EQ(f.showModal(), mrOk);
        EXPECT_FALSE(f.isVisible());
        ASSERT_EQ(failures.count(), 1);
        EXPECT_THAT(failures.message(0), ::testing::HasSubstr("refused to close"));
    }
}

// A modal window opened from the script of another one. The inner session must finish completely
// before the outer script goes on, so innerResult is already set when the outer script returns
// mrYes.
TEST_F(FormTest, NestedModalWindowsAndExplicitNames)
{
    HookForm outer;
    OtherForm inner;
    // An explicit modal name replaces the class name both for finding the script and in the
    // history, so neither uses OtherForm here.
    inner.setModalName(QStringLiteral("TFrmSecici"));
    int innerResult = -1;
    ModalRunner::script(QStringLiteral("TFrmSecici"), [](Form&) { return int(mrOk); });
    ModalRunner::script(QStringLiteral("HookForm"), [&](Form&) {
        // The depth counts the sessions in progress: 1 while the outer script runs, and back to 0
        // once both have returned.
        EXPECT_EQ(ModalRunner::depth(), 1);
        innerResult = inner.showModal();
        return int(mrYes);
    });
    EXPECT_EQ(outer.showModal(), mrYes);
    EXPECT_EQ(innerResult, mrOk);
    EXPECT_EQ(ModalRunner::depth(), 0);
    // The history is in order of opening, so the outer window comes first although it closes last.
    EXPECT_EQ(ModalRunner::history(), QStringList({QStringLiteral("HookForm"), QStringLiteral("TFrmSecici")}));
}

// A modeless window shares the show and close hooks with a modal one, one FormShow and one
// FormClose here, but it needs an explicit close() to go away.
TEST_F(FormTest, ModelessWindowKeepsModalResultAndCloses)
{
    HookForm f;
    f.showModeless();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.shows, 1);
    f.setModalResult(mrOk);
    EXPECT_TRUE(f.isVisible()) << "a modal result does not close a modeless window";
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.closes, 1);
}

TEST_F(FormTest, FunctionKeysActOnReleaseWithTheirModifierPolicy)
{
    HookForm f;
    int f5 = 0, f6 = 0, ctrlF6 = 0, esc = 0, ctrlS = 0;
    // Without a policy argument an entry for a plain F-key takes any modifiers, which is why
    // Shift+F5 further down raises the count to 2.
    f.addKey(Qt::Key_F5, [&] { ++f5; });
    // NoCtrlShift keeps this entry from also firing on Ctrl+F6, which has its own entry next. With
    // the default policy one Ctrl+F6 could match both.
    f.addKey(Qt::Key_F6, [&] { ++f6; }, KeyPolicy::NoCtrlShift);
    f.addKey(Qt::CTRL | Qt::Key_F6, [&] { ++ctrlF6; });
    f.addKey(Qt::Key_Escape, [&] { ++esc; });
    f.addKey(Qt::CTRL | Qt::Key_S, [&] { ++ctrlS; });
    activate(&f);
    f.edit1->setFocus();

    pressKey(f.edit1, Qt::Key_F5);
    EXPECT_EQ(f5, 0) << "F-keys act on release";
    releaseKey(f.edit1, Qt::Key_F5);
    EXPECT_EQ(f5, 1);
    clickKey(f.edit1, Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(f5, 2) << "F5 takes any modifier";

    clickKey(f.edit1, Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(f6, 0) << "F6 is ignored with Shift";
    clickKey(f.edit1, Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(f6, 0) << "F6 is ignored with Ctrl";
    EXPECT_EQ(ctrlF6, 1) << "Ctrl+F6 has its own entry";
    // The key goes to the combo box although edit1 has the focus: the table belongs to the window
    // and acts whichever child receives the key.
    clickKey(f.combo, Qt::Key_F6);
    EXPECT_EQ(f6, 1);

    pressKey(f.edit1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ctrlS, 1) << "Ctrl+key acts on press";
    // The release of a key that acted on its press must not act a second time, so the count stays
    // at 1.
    releaseKey(f.edit1, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ctrlS, 1);

    // An auto-repeated release does not act again.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier, QString(), true);
    // The last constructor argument marks the event as an auto-repeat. sendEvent() delivers it
    // synchronously, so an event on the stack is fine. f5 stays at the 2 reached by the plain and
    // the Shift stroke.
    QApplication::sendEvent(f.edit1, &repeat);
    EXPECT_EQ(f5, 2);

    clickKey(f.edit1, Qt::Key_Escape);
    EXPECT_EQ(esc, 1);
    EXPECT_TRUE(f.isVisible()) << "Esc runs the table entry, not the dialog's own reject";
    f.removeKey(Qt::Key_Escape);
    clickKey(f.edit1, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible()) << "without an entry Esc does nothing";
    f.close();
}

// An F-key or Esc acts on its release, but just when the same window also got the press. Without
// that pairing, a key that closed one window would go on to trigger the table of the window that
// appears beneath it.
TEST_F(FormTest, AReleaseActsOnlyInTheWindowItsPressReached)
{
    HookForm f;
    OtherForm other;
    auto* otherEdit = new QLineEdit(&other);
    int f5 = 0, esc = 0, otherF5 = 0;
    f.addKey(Qt::Key_F5, [&] { ++f5; });
    f.addKey(Qt::Key_Escape, [&] { ++esc; });
    other.addKey(Qt::Key_F5, [&] { ++otherF5; });
    activate(&f);
    f.edit1->setFocus();

    // Esc closes a message box on its press; its release then lands in the
    // window below, which must not take it for its own Esc.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Soru"), QStringLiteral("Devam?"),
                    QMessageBox::Yes | QMessageBox::No);
    box.show();
    // Esc can dismiss this box because Qt takes the single button with a reject or no role, here
    // No, as the escape button.
    pressKey(&box, Qt::Key_Escape);
    EXPECT_FALSE(box.isVisible());
    releaseKey(f.edit1, Qt::Key_Escape);
    EXPECT_EQ(esc, 0);

    // The same between two windows of the program, and for a release alone.
    activate(&other);
    pressKey(otherEdit, Qt::Key_F5);
    activate(&f);
    // This release belongs to a press the other window received, and the one after it has no press
    // at all. Both must leave f5 at 0, and otherF5 stays 0 as well because that window never sees
    // a release.
    releaseKey(f.edit1, Qt::Key_F5);
    releaseKey(f.edit1, Qt::Key_F5);
    EXPECT_EQ(f5, 0);
    EXPECT_EQ(otherF5, 0);

    // A whole key stroke still acts once, and a press elsewhere in between
    // takes the key over.
    clickKey(f.edit1, Qt::Key_Escape);
    clickKey(f.edit1, Qt::Key_F5);
    EXPECT_EQ(esc, 1);
    EXPECT_EQ(f5, 1);
    // The first press arms the key for f, the second one hands it to the other window, so the
    // release in f finds no press of its own and f5 stays at 1.
    pressKey(f.edit1, Qt::Key_F5);
    pressKey(otherEdit, Qt::Key_F5);
    releaseKey(f.edit1, Qt::Key_F5);
    EXPECT_EQ(f5, 1);
    f.close();
    other.close();
}

// Enter works like Tab in single-line controls. The exceptions are tested in turn: a memo that
// needs the key itself, a control marked with setEnterPresses(), a key table entry scoped to one
// control, and the feature switched off for the whole window.
TEST_F(FormTest, EnterMovesToTheNextControlExceptWhereItBelongs)
{
    HookForm f;
    activate(&f);

    f.edit1->setFocus();
    clickKey(f.edit1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.edit2);
    // The keypad's Enter is a different Qt key (Key_Enter with KeypadModifier) from Return, so it
    // needs its own check.
    clickKey(f.edit2, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.memo);

    f.memo->setFocus();
    vn::test::typeText(f.memo, QStringLiteral("a"));
    clickKey(f.memo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.memo) << "a memo takes Enter as a new line";
    EXPECT_EQ(f.memo->toPlainText(), QStringLiteral("a\n"));

    // A check box left at unchecked here is the starting point for the next step, where one marked
    // Enter has to turn it on and keep the focus.
    f.check->setFocus();
    clickKey(f.check, Qt::Key_Return);
    EXPECT_FALSE(f.check->isChecked()) << "Enter on a check box moves on";
    EXPECT_EQ(QApplication::focusWidget(), f.combo);
    f.setEnterPresses(f.check);
    f.check->setFocus();
    clickKey(f.check, Qt::Key_Return);
    EXPECT_TRUE(f.check->isChecked()) << "unless the window marks it";
    EXPECT_EQ(QApplication::focusWidget(), f.check);

    // A scoped Enter entry wins over moving on.
    int searches = 0;
    // The last argument limits the entry to edit1. The entry takes the key completely: it runs
    // once and the focus does not move on as it did at the start of the test.
    f.addKey(Qt::Key_Return, [&] { ++searches; }, KeyPolicy::AnyModifiers, f.edit1);
    f.edit1->setFocus();
    clickKey(f.edit1, Qt::Key_Return);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(QApplication::focusWidget(), f.edit1);

    // Turned off: Enter reaches the control.
    f.setEnterMovesFocus(false);
    int returns = 0;
    // returnPressed comes from QLineEdit itself, so counting it proves that the key reached the
    // control instead of being taken by the window.
    QObject::connect(f.edit2, &QLineEdit::returnPressed, [&] { ++returns; });
    f.edit2->setFocus();
    clickKey(f.edit2, Qt::Key_Return);
    EXPECT_EQ(returns, 1);
    f.close();
}

// Enter (and the keypad's Enter) on a focused push or tool button presses
// it, once, and leaves the focus where it is; a window's key table still wins.
TEST_F(FormTest, EnterOnAFocusedButtonPressesIt)
{
    HookForm f;
    auto* tool = new QToolButton(&f);
    tool->setText(QStringLiteral("..."));
    tool->setFocusPolicy(Qt::StrongFocus);
    f.layout()->addWidget(tool);
    int toolClicks = 0;
    QObject::connect(tool, &QToolButton::clicked, [&] { ++toolClicks; });
    activate(&f);

    // Each case reads its counter through a function, so the loop gets the current value before
    // and after the key instead of a copy made when the table was built.
    const struct {
        const char* what;
        QAbstractButton* button;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        std::function<int()> clicks;
    } cases[] = {
        {"push button, Return", f.okButton, Qt::Key_Return, Qt::NoModifier, [&] { return f.okClicks; }},
        {"push button, keypad Enter", f.otherButton, Qt::Key_Enter, Qt::KeypadModifier, [&] { return f.otherClicks; }},
        {"tool button", tool, Qt::Key_Return, Qt::NoModifier, [&] { return toolClicks; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = c.clicks();
        c.button->setFocus();
        clickKey(c.button, c.key, c.mods);
        // Compared with the count before the key, so a button that fires on both press and release
        // would show up as before + 2.
        EXPECT_EQ(c.clicks(), before + 1);
        EXPECT_EQ(QApplication::focusWidget(), c.button);
    }

    // Ctrl+Enter is no press; a key table entry for Enter wins.
    f.okButton->setFocus();
    clickKey(f.okButton, Qt::Key_Return, Qt::ControlModifier);
    // Still 1 from the single okButton case in the table above; Ctrl+Enter added nothing. The same
    // 1 is expected again after the table entry took the key.
    EXPECT_EQ(f.okClicks, 1);
    int tableEnters = 0;
    f.addKey(Qt::Key_Return, [&] { ++tableEnters; });
    clickKey(f.okButton, Qt::Key_Return);
    EXPECT_EQ(tableEnters, 1);
    EXPECT_EQ(f.okClicks, 1);
    f.close();
}

// Every control made by named<>() can be found by its component name:
// description always, name where the control shows no text of its own.
TEST_F(FormTest, NamedControlsCarryTheirNameForAccessibility)
{
    Form f;
    // Three groups are covered: controls without a caption that fall back to the component name,
    // controls whose shown text is their name, and three at the end with an empty name, where the
    // description alone carries the component name.
    const struct {
        QWidget* w;
        const char* name;  // accessible name expected: the text shown, or the component name
    } cases[] = {
        {named<QFrame>(&f, "PNLOrtaPanel1"), "PNLOrtaPanel1"},
        {named<QWidget>(&f, "pnlAltTablar"), "pnlAltTablar"},
        {named<QPlainTextEdit>(&f, "MMBilgi"), "MMBilgi"},
        {named<QProgressBar>(&f, "DownSayac"), "DownSayac"},
        {named<QTableView>(&f, "cxGrid1"), "cxGrid1"},
        {named<QPushButton>(&f, "BTNGiris", QStringLiteral("GİRİŞ YAP")), "GİRİŞ YAP"},
        {named<QLabel>(&f, "LBLBaslik", QStringLiteral("Şirket Seçin :")), "Şirket Seçin :"},
        {named<QLabel>(&f, "imgLogo"), ""},
        {named<QToolButton>(&f, "BTNLoadKapat"), ""},
        {named<QLineEdit>(&f, "EdtKullanici"), ""},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.w->objectName().toLatin1());
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(c.w->accessibleDescription(), name);
        // Reads the texts through the interface that assistive tools use, not just the widget's
        // properties, so a name that Qt does not pass on would be noticed.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.w);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Description), name);
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(c.name));
    }
    // What a window sets itself is kept.
    auto* memo = new QPlainTextEdit(&f);
    memo->setObjectName(QStringLiteral("MMNot"));
    memo->setAccessibleName(QStringLiteral("Notlar"));
    // Called directly because this memo was not made by named<>(). The name set before is kept,
    // while the still empty description is filled from the object name.
    nameForAccessibility(memo);
    EXPECT_EQ(memo->accessibleName(), QStringLiteral("Notlar"));
    EXPECT_EQ(memo->accessibleDescription(), QStringLiteral("MMNot"));
    // A timer is named too, without anything for a widget.
    EXPECT_EQ(named<QTimer>(&f, "TMRKontrol")->objectName(), QStringLiteral("TMRKontrol"));
}

// The overlay is checked from three sides: mouse clicks land on it, typing into a focused edit is
// dropped, and the window's key table goes on working.
TEST_F(FormTest, ReadOnlyOverlayBlocksInputButKeepsKeysAndAllowedWidgets)
{
    HookForm f;
    int saves = 0;
    f.addKey(Qt::Key_F5, [&] { ++saves; });
    f.resize(300, 400);
    activate(&f);
    f.setReadOnlyOverlay(true);
    EXPECT_TRUE(f.readOnlyOverlay());

    // QTest sends the click to the widget it is given, so the target is looked up with childAt()
    // to hit whatever lies on top at that point. Passing f.check directly would go past the
    // overlay.
    QTest::mouseClick(f.window()->childAt(f.check->geometry().center()), Qt::LeftButton);
    EXPECT_FALSE(f.check->isChecked()) << "the click lands on the panel";
    EXPECT_NE(f.childAt(f.check->geometry().center()), f.check);

    f.edit1->setFocus();
    vn::test::typeText(f.edit1, QStringLiteral("şğ"));
    EXPECT_EQ(f.edit1->text(), QString()) << "typing is blocked";
    clickKey(f.edit1, Qt::Key_F5);
    EXPECT_EQ(saves, 1) << "keys of the table still act";

    // After this call childAt() has to find the button itself at its centre, so the click reaches
    // it and otherClicks becomes 1.
    f.allowThroughOverlay(f.otherButton);
    QTest::mouseClick(f.childAt(f.otherButton->geometry().center()), Qt::LeftButton);
    EXPECT_EQ(f.otherClicks, 1);

    f.setReadOnlyOverlay(false);
    vn::test::typeText(f.edit1, QStringLiteral("şğ"));
    // The text is typed once here, so a single copy also shows that the input blocked earlier was
    // dropped and not held back for later.
    EXPECT_EQ(f.edit1->text(), QStringLiteral("şğ"));
    f.close();
}

// Each WaitCursor must take away just its own entry. Qt keeps override cursors on a stack and
// returns null when it is empty, so the end of the inner scope still leaves a cursor and the end
// of the outer one leaves none.
TEST_F(FormTest, WaitCursorNests)
{
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    {
        WaitCursor outer;
        {
            WaitCursor inner;
            ASSERT_NE(QApplication::overrideCursor(), nullptr);
        }
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace

#include "FormTest.moc"
