#include "platform/ui/Form.h"

#include "platform/ui/ModalRunner.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace vn::ui {

namespace {

// The window each key was last pressed in. A key of the table that acts on
// release acts only when its press reached the same window: Esc that closes
// a message box must not go on to the window below once the box is gone.
QHash<int, QPointer<QWidget>>& pressedIn()
{
    static QHash<int, QPointer<QWidget>> windows;
    return windows;
}

// Sees every key event before the focused control does (the form-level key
// preview) and hands it to the Form that owns the control.
class KeyRouter : public QObject {
public:
    static void ensureInstalled()
    {
        static KeyRouter* router = nullptr;
        if (!router && qApp) {
            router = new KeyRouter(qApp);
            qApp->installEventFilter(router);
        }
    }

protected:
    explicit KeyRouter(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        const QEvent::Type t = ev->type();
        if (t != QEvent::KeyPress && t != QEvent::KeyRelease)
            return false;
        if (!obj->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(obj);
        const int key = static_cast<QKeyEvent*>(ev)->key();
        auto* form = qobject_cast<Form*>(w->window());
        if (t == QEvent::KeyPress)
            pressedIn().insert(key, w->window());  // message boxes and other windows too
        if (!form) {
            if (t == QEvent::KeyRelease && !static_cast<QKeyEvent*>(ev)->isAutoRepeat())
                pressedIn().remove(key);
            return false;
        }
        return form->handleKeyEvent(w, static_cast<QKeyEvent*>(ev));
    }
};

// The transparent panel: takes every click and wheel turn over the window.
class Overlay : public QWidget {
public:
    explicit Overlay(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("vnReadOnlyOverlay"));
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            e->accept();
            return true;
        default:
            return QWidget::event(e);
        }
    }
};

bool isFunctionKey(int key)
{
    return (key >= Qt::Key_F1 && key <= Qt::Key_F35) || key == Qt::Key_Escape;
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

constexpr Qt::KeyboardModifiers kRelevantMods = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier |
                                                Qt::MetaModifier;

// Whether a binding acts on key release (F-keys and Esc without Ctrl/Alt).
bool actsOnRelease(QKeyCombination k)
{
    return isFunctionKey(k.key()) && !(k.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

template <class T>
bool hasAncestor(QWidget* w, QWidget* stop)
{
    for (QWidget* p = w; p && p != stop; p = p->parentWidget())
        if (qobject_cast<T*>(p))
            return true;
    return false;
}

bool isInside(QWidget* w, QWidget* container)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p == container)
            return true;
    return false;
}

}  // namespace

void nameForAccessibility(QWidget* w)
{
    const QString name = w->objectName();
    if (name.isEmpty())
        return;
    if (w->accessibleDescription().isEmpty())
        w->setAccessibleDescription(name);
    if (!w->accessibleName().isEmpty())
        return;
    // Labels, buttons, edits and group boxes are named by their text, their
    // title or their label; other controls show no text of their own.
    if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
        qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QGroupBox*>(w))
        return;
    w->setAccessibleName(name);
}

Form::Form(QWidget* parent) : QDialog(parent)
{
    KeyRouter::ensureInstalled();
    // A window closes only when the program says so, not on the platform's
    // Esc/Enter defaults of a dialog.
    setSizeGripEnabled(false);
}

Form::~Form() = default;

void Form::ensureCreated()
{
    if (m_created)
        return;
    m_created = true;
    FormCreate();
}

int Form::showModal()
{
    return ModalRunner::run(*this);
}

void Form::showModeless()
{
    ensureCreated();
    show();
    raise();
    activateWindow();
}

void Form::setModalResult(int r)
{
    m_modalResult = r;
    if (r != mrNone && isShowingModal())
        done(r);
}

QString Form::modalName() const
{
    return m_modalName.isEmpty() ? QString::fromLatin1(metaObject()->className()) : m_modalName;
}

void Form::addKey(QKeyCombination key, std::function<void()> action, KeyPolicy policy, QWidget* scope)
{
    removeKey(key, scope);
    Binding b{key, policy, std::move(action), scope, scope != nullptr};
    // Scoped bindings come first so that they win over form-wide ones.
    if (scope)
        m_keys.insert(m_keys.begin(), std::move(b));
    else
        m_keys.push_back(std::move(b));
}

void Form::removeKey(QKeyCombination key, QWidget* scope)
{
    std::erase_if(m_keys, [&](const Binding& b) { return b.key == key && b.scope == scope; });
}

void Form::clearKeys()
{
    m_keys.clear();
}

void Form::setEnterPresses(QAbstractButton* button)
{
    m_enterPresses.removeAll(nullptr);
    if (!m_enterPresses.contains(button))
        m_enterPresses << button;
}

void Form::keepEnter(QWidget* w, bool keep)
{
    w->setProperty("vnKeepEnter", keep);
}

const Form::Binding* Form::findBinding(QWidget* focus, const QKeyEvent* e) const
{
    const Qt::KeyboardModifiers mods = e->modifiers() & kRelevantMods;
    for (const Binding& b : m_keys) {
        if (b.key.key() != e->key())
            continue;
        if (b.hasScope && (!b.scope || !isInside(focus, b.scope)))
            continue;
        const Qt::KeyboardModifiers want = b.key.keyboardModifiers() & kRelevantMods;
        bool match = false;
        if (want != Qt::NoModifier) {
            match = mods == want;  // Ctrl+key: exactly these modifiers
        } else {
            switch (b.policy) {
            case KeyPolicy::AnyModifiers:
                match = true;
                break;
            case KeyPolicy::NoCtrlShift:
                match = !(mods & (Qt::ControlModifier | Qt::ShiftModifier));
                break;
            case KeyPolicy::Exact:
                match = mods == Qt::NoModifier;
                break;
            }
        }
        if (match)
            return &b;
    }
    return nullptr;
}

bool Form::blockedByOverlay(QWidget* w) const
{
    if (!readOnlyOverlay())
        return false;
    for (const QPointer<QWidget>& allowed : m_overlayAllowed)
        if (allowed && isInside(w, allowed))
            return false;
    return true;
}

bool Form::handleKeyEvent(QWidget* receiver, QKeyEvent* e)
{
    const int key = e->key();
    const bool press = e->type() == QEvent::KeyPress;
    if (e->isAutoRepeat() && !press)
        return findBinding(receiver, e) != nullptr;
    bool pressedHere = false;
    if (press)
        pressedIn().insert(key, this);
    else
        pressedHere = pressedIn().take(key).data() == this;

    if (const Binding* b = findBinding(receiver, e)) {
        const bool onRelease = actsOnRelease(b->key);
        // A release whose press went to another window is swallowed unused.
        if (press ? !onRelease : onRelease && pressedHere) {
            // Copy: the action may change the key table.
            const std::function<void()> action = b->action;
            if (action)
                action();
        }
        return true;  // the other half of the key stroke is swallowed too
    }

    if (blockedByOverlay(receiver))
        return true;

    if (!press || !isEnter(key))
        return false;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
        return false;
    if (!m_enterMovesFocus)
        return false;
    for (QWidget* p = receiver; p && p != this; p = p->parentWidget())
        if (p->property("vnKeepEnter").toBool())
            return false;
    if (hasAncestor<QAbstractItemView>(receiver, this))
        return false;
    if (auto* pe = qobject_cast<QPlainTextEdit*>(receiver); pe && !pe->isReadOnly())
        return false;
    if (auto* te = qobject_cast<QTextEdit*>(receiver); te && !te->isReadOnly())
        return false;
    for (QWidget* p = receiver->parentWidget(); p && p != this; p = p->parentWidget()) {
        if (auto* pe = qobject_cast<QPlainTextEdit*>(p); pe && !pe->isReadOnly())
            return false;
        if (auto* te = qobject_cast<QTextEdit*>(p); te && !te->isReadOnly())
            return false;
    }
    // A focused button is pressed, as a user expects of Enter on it.
    if (auto* btn = qobject_cast<QAbstractButton*>(receiver);
        btn && (qobject_cast<QPushButton*>(btn) || qobject_cast<QToolButton*>(btn) || m_enterPresses.contains(btn))) {
        if (btn->isEnabled())
            btn->click();
        return true;
    }
    focusNextChild();
    return true;
}

void Form::showEvent(QShowEvent* e)
{
    ensureCreated();
    // No implicit default button: Enter belongs to the key handling above.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (!b->isDefault())
            b->setAutoDefault(false);
    QDialog::showEvent(e);
    if (m_overlay && m_overlayOn)
        placeOverlay();
    if (!e->spontaneous())
        FormShow();
}

bool Form::runCloseQuery()
{
    if (m_forcing)
        return true;
    m_inCloseQuery = true;
    bool ok = true;
    try {
        ok = FormCloseQuery();
    } catch (...) {
        m_inCloseQuery = false;
        throw;
    }
    m_inCloseQuery = false;
    return ok;
}

void Form::done(int r)
{
    if (m_inCloseQuery) {
        // The close query itself set a result (e.g. "save" answered Yes): the
        // closing already under way finishes with that result.
        m_pendingResult = r;
        return;
    }
    if (!m_forcing) {
        m_pendingResult = -1;
        if (!runCloseQuery()) {
            m_modalResult = mrNone;
            return;
        }
        if (m_pendingResult >= 0)
            r = m_pendingResult;
        FormClose();
    }
    m_modalResult = r;
    QDialog::done(r);
}

void Form::reject()
{
    done(mrCancel);
}

void Form::forceClose(int r)
{
    m_forcing = true;
    done(r);
    m_forcing = false;
}

void Form::closeEvent(QCloseEvent* e)
{
    QDialog::closeEvent(e);
}

void Form::keyPressEvent(QKeyEvent* e)
{
    // A dialog closes on Esc and presses its default button on Enter; a
    // window of this program does neither unless its key table says so.
    if (e->key() == Qt::Key_Escape) {
        e->ignore();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Form::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (m_overlay && m_overlayOn)
        placeOverlay();
}

void Form::setReadOnlyOverlay(bool on)
{
    m_overlayOn = on;
    if (on && !m_overlay)
        m_overlay = new Overlay(this);
    if (!m_overlay)
        return;
    if (on) {
        placeOverlay();
        m_overlay->show();
    } else {
        m_overlay->hide();
    }
}

void Form::allowThroughOverlay(QWidget* w)
{
    m_overlayAllowed.removeAll(nullptr);
    if (!m_overlayAllowed.contains(w))
        m_overlayAllowed << w;
    if (m_overlay && m_overlayOn)
        placeOverlay();
}

void Form::placeOverlay()
{
    m_overlay->setGeometry(rect());
    m_overlay->raise();
    // Allowed widgets stay above the panel: raise their branch under the form.
    for (const QPointer<QWidget>& w : m_overlayAllowed) {
        if (!w)
            continue;
        QWidget* top = w;
        while (top->parentWidget() && top->parentWidget() != this)
            top = top->parentWidget();
        if (top->parentWidget() == this)
            top->raise();
    }
}

void Form::closeWithResult(int r)
{
    if (isShowingModal())
        setModalResult(r);
    else
        close();
}

QCheckBox* namedCheck(QWidget* parent, const char* name, const QString& caption, bool checked)
{
    auto* cb = named<QCheckBox>(parent, name, caption);
    cb->setChecked(checked);
    return cb;
}

}  // namespace vn::ui
