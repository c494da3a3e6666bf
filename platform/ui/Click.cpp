/*
 * Detects clicks with an event filter that is installed on the widget and owned by it. A press is
 * remembered in m_pressed, and the matching release runs the action.
 */
#include "platform/ui/Click.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace vn::ui {

namespace {

class ClickFilter : public QObject {
public:
    ClickFilter(QWidget* w, std::function<void()> action, QObject* context)
        : QObject(w), m_action(std::move(action)), m_context(context), m_hasContext(context != nullptr)
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* w = static_cast<QWidget*>(o);
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            // Pressing another button in between clears the mark, so the left release no longer
            // counts.
            m_pressed = static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
            break;
        case QEvent::MouseButtonRelease: {
            const auto* me = static_cast<QMouseEvent*>(e);
            const bool click = m_pressed && me->button() == Qt::LeftButton && w->rect().contains(me->position().toPoint());
            m_pressed = false;
            // A destroyed context and a missing one both read null in m_context; m_hasContext
            // tells them apart.
            if (click && w->isEnabled() && (!m_hasContext || m_context)) {
                // A copy: the action may delete the widget and this filter with it.
                const std::function<void()> action = m_action;
                action();
                // Returns without touching a member or the widget, as both may be gone by now.
                return true;
            }
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_action;
    QPointer<QObject> m_context;
    bool m_hasContext;
    bool m_pressed = false;
};

}  // namespace

void onClick(QWidget* widget, std::function<void()> action, QObject* context)
{
    new ClickFilter(widget, std::move(action), context);
}

}  // namespace vn::ui
