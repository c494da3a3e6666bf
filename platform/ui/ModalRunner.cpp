/*
 * Runs a form's modal loop and, in scripted mode, queues a callback that plays the user from
 * inside that loop. All methods share one process-wide state, so the mode and the window's script
 * must be set before run() is called. Each run adds the window's name to the history and resets
 * the form's modal result before anything else can end it.
 */
#include "platform/ui/ModalRunner.h"

#include "platform/ui/Form.h"

#include <QPointer>
#include <QTimer>
#include <QtGlobal>

namespace vn::ui {

namespace {

struct State {
    bool scripted = false;
    QHash<QString, ModalRunner::Script> scripts;
    std::function<void(const QString&)> failure;
    QStringList history;
    int depth = 0;
};

State& state()
{
    static State s;
    return s;
}

void fail(const QString& what)
{
    if (state().failure)
        state().failure(what);
    else
        qWarning("%s", qPrintable(what));
}

}  // namespace

int ModalRunner::run(Form& form)
{
    State& st = state();
    form.ensureCreated();
    const QString name = form.modalName();
    st.history << name;
    form.m_modalResult = mrNone;

    // The form may be deleted by its script or while its loop runs. The guard turns null then, and
    // it is tested before the form is touched again.
    QPointer<Form> guard(&form);
    if (st.scripted) {
        const auto it = st.scripts.constFind(name);
        if (it == st.scripts.constEnd()) {
            fail(QStringLiteral("modal window %1 was shown without a script (ModalRunner::script)").arg(name));
            return mrCancel;
        }
        const Script script = it.value();  // a copy: the script may replace itself
        // Queued before exec(), which blocks, so the callback fires once the loop handles events.
        // With the form as context, it is dropped if the form dies first.
        QTimer::singleShot(0, &form, [guard, script, name] {
            if (!guard)
                return;
            int r = script(*guard);
            if (!guard || !guard->isVisible())
                return;
            if (r == mrNone)
                r = mrCancel;
            guard->done(r);
            // A close query may refuse done() and leave the window open. forceClose() then ends
            // the loop, as exec() would otherwise keep the test waiting.
            if (guard && guard->isVisible()) {
                fail(QStringLiteral("modal window %1 refused to close after its script").arg(name));
                guard->forceClose(r);
            }
        });
    }

    ++st.depth;
    ++form.m_modalDepth;
    const int r = form.exec();
    --st.depth;
    if (guard)
        --guard->m_modalDepth;
    return r;
}

void ModalRunner::setScripted(bool on)
{
    state().scripted = on;
}

bool ModalRunner::scripted()
{
    return state().scripted;
}

void ModalRunner::script(const QString& windowName, Script s)
{
    state().scripts.insert(windowName, std::move(s));
}

void ModalRunner::removeScript(const QString& windowName)
{
    state().scripts.remove(windowName);
}

void ModalRunner::clearScripts()
{
    state().scripts.clear();
}

bool ModalRunner::hasScript(const QString& windowName)
{
    return state().scripts.contains(windowName);
}

void ModalRunner::setFailureHandler(std::function<void(const QString&)> handler)
{
    state().failure = std::move(handler);
}

QStringList ModalRunner::history()
{
    return state().history;
}

void ModalRunner::clearHistory()
{
    state().history.clear();
}

int ModalRunner::depth()
{
    return state().depth;
}

}  // namespace vn::ui
