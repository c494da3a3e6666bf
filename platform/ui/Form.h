#pragma once

// Base of every window of the program.
//
// A window derives from Form, builds its controls in its constructor and
// overrides the hooks it needs:
//
//   class TFrmOrnek : public vn::ui::Form {
//       Q_OBJECT
//   public:
//       TFrmOrnek() {
//           setWindowTitle(QStringLiteral("Örnek"));
//           addKey(Qt::Key_F5, [this] { BTNKaydetClick(); });
//           addKey(Qt::Key_Escape, [this] { close(); });
//           addKey(Qt::Key_F6, [this] { ... }, vn::ui::KeyPolicy::NoCtrlShift);
//           addKey(Qt::CTRL | Qt::Key_F6, [this] { ... });   // Ctrl+key: acts on press
//       }
//   protected:
//       void FormCreate() override;          // once, before the first show
//       void FormShow() override;            // every time the window is shown
//       bool FormCloseQuery() override;      // false keeps the window open
//       void FormClose() override;           // the window is closing
//   };
//
//   int r = FrmOrnek->showModal();            // through ModalRunner; returns mrOk, mrCancel, ...
//   FrmOrnek->showModeless();
//   setModalResult(mrOk);                    // inside a modal window: closes it (close query first)
//
// Keys: the window sees keys before its controls. F-keys and Esc of the key
// table act on key release; other keys (Ctrl+key, Enter bound to a widget)
// act on press. Enter on a push or tool button presses it; in a single-line
// control, a check box or a radio button it moves the focus to the next
// control (setEnterMovesFocus(false) turns this off); it is left alone in
// multi-line editors, in grids and in widgets marked with keepEnter(widget).
// setEnterPresses(button) makes a check box or radio button take Enter as a
// press too.
//
// setReadOnlyOverlay(true) lays a transparent panel over the window: the
// data stays visible, clicks and typing do nothing; keys of the key table
// still work, and widgets passed to allowThroughOverlay() stay usable.

#include "platform/sys/WaitCursor.h"

#include <QDialog>
#include <QKeySequence>
#include <QPointer>
#include <QSet>

#include <functional>
#include <type_traits>
#include <vector>

class QCheckBox;

class QAbstractButton;

namespace vn::ui {

// Results of a modal window, numbered as the original program's platform did.
enum ModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
    mrClose = 11,
};

// How a key of the table reacts to Ctrl and Shift.
enum class KeyPolicy {
    AnyModifiers,  // F5 and Shift+F5 both act
    NoCtrlShift,   // ignored while Ctrl or Shift is held
    Exact,         // acts only with exactly the modifiers given
};

// Gives a control its component name for assistive tools and UI tests: as
// accessible description always, and as accessible name when the control
// shows no text of its own (panels, memos, grids, progress bars, images
// that are no label); labels, buttons, edits, combo and spin boxes and group
// boxes keep their text, title or label as name. Values already set are kept.
void nameForAccessibility(QWidget* w);

// Creates a child control with its component name, as a designed form did:
// `EdtUnvan = named<QLineEdit>(this, "EdtUnvan");`. Arguments go before the
// parent, in the order of the control's own constructor. A widget is found
// by its name through accessibility too (nameForAccessibility).
template <class W, class... Args>
W* named(QWidget* parent, const char* name, Args&&... args)
{
    W* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    if constexpr (std::is_base_of_v<QWidget, W>)
        nameForAccessibility(w);
    return w;
}

// A named check box, ticked or not, as a designed form had it.
QCheckBox* namedCheck(QWidget* parent, const char* name, const QString& caption, bool checked = false);

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Creates a window and runs its FormCreate hook, as a form's creation did.
    template <class T, class... Args>
    static T* create(Args&&... args)
    {
        T* f = new T(std::forward<Args>(args)...);
        f->ensureCreated();
        return f;
    }
    // Runs FormCreate once; showModal/showModeless call it too.
    void ensureCreated();

    // Shows the window modally through ModalRunner and returns its modal result.
    int showModal();
    void showModeless();
    // True while the window runs modally.
    bool isShowingModal() const { return m_modalDepth > 0; }

    int modalResult() const { return m_modalResult; }
    // In a modal window a result other than mrNone closes the window (the
    // close query may refuse; the result then returns to mrNone). In a
    // modeless window it is only stored.
    void setModalResult(int r);
    // Ends the window with a result whether it runs modally or not: a modal
    // window through setModalResult, a modeless one by close().
    void closeWithResult(int r);

    // The name ModalRunner scripts use; by default the class name as
    // metaObject()->className() gives it (with its namespace, if any).
    QString modalName() const;
    void setModalName(const QString& name) { m_modalName = name; }

    // Key table. `key` may carry modifiers (Qt::CTRL | Qt::Key_S).
    // `scope`: the binding acts only while the focus is in that widget.
    void addKey(QKeyCombination key, std::function<void()> action, KeyPolicy policy = KeyPolicy::AnyModifiers,
                QWidget* scope = nullptr);
    void addKey(Qt::Key key, std::function<void()> action, KeyPolicy policy = KeyPolicy::AnyModifiers,
                QWidget* scope = nullptr)
    {
        addKey(QKeyCombination(key), std::move(action), policy, scope);
    }
    void removeKey(QKeyCombination key, QWidget* scope = nullptr);
    void clearKeys();

    void setEnterMovesFocus(bool on) { m_enterMovesFocus = on; }
    bool enterMovesFocus() const { return m_enterMovesFocus; }
    // Enter on this check box or radio button presses it instead of moving on
    // (push and tool buttons always take Enter).
    void setEnterPresses(QAbstractButton* button);
    // Enter in this widget (and its children) reaches the widget itself.
    static void keepEnter(QWidget* w, bool keep = true);

    // The transparent panel.
    void setReadOnlyOverlay(bool on);
    bool readOnlyOverlay() const { return m_overlay != nullptr && m_overlayOn; }
    void allowThroughOverlay(QWidget* w);

    // Handles a key event aimed at a widget of this window; true when the
    // event was consumed. Called by the application-wide key filter.
    bool handleKeyEvent(QWidget* receiver, class QKeyEvent* e);
    // True when the overlay blocks input to this widget.
    bool blockedByOverlay(QWidget* w) const;

    void done(int r) override;
    void reject() override;

protected:
    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual bool FormCloseQuery() { return true; }
    virtual void FormClose() {}

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class ModalRunner;
    struct Binding {
        QKeyCombination key;
        KeyPolicy policy;
        std::function<void()> action;
        QPointer<QWidget> scope;
        bool hasScope = false;
    };
    const Binding* findBinding(QWidget* focus, const QKeyEvent* e) const;
    bool runCloseQuery();
    void forceClose(int r);  // closes without asking (used by ModalRunner)
    void placeOverlay();

    std::vector<Binding> m_keys;
    // Guarded pointers, no destroyed() connections: children die after the
    // Form's own members.
    QList<QPointer<QAbstractButton>> m_enterPresses;
    QList<QPointer<QWidget>> m_overlayAllowed;
    QWidget* m_overlay = nullptr;
    QString m_modalName;
    int m_modalResult = mrNone;
    int m_pendingResult = -1;
    int m_modalDepth = 0;
    bool m_created = false;
    bool m_overlayOn = false;
    bool m_enterMovesFocus = true;
    bool m_inCloseQuery = false;
    bool m_forcing = false;
};

// Shows the wait cursor while alive.
using WaitCursor = vn::sys::WaitCursor;

}  // namespace vn::ui
