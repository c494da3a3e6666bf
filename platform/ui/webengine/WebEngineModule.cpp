// The web engine module (libvn_webengine.so): Qt WebEngine behind the
// WebEngineBackend interface. Loaded by WebBrowser on first use only.

#include "platform/ui/WebEngineBackend.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QOpenGLContext>
#include <QEventLoop>
#include <QPrinter>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

// Qt's own (QtGui exports it; Qt WebEngine calls it when it starts with the
// application).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

// The engine wants a GL context shared by the application. Made when the
// first page opens, not at the program's start, where it would cost every
// start a fifth of a second.
void sharedContext()
{
    // A context that is already shared is kept, so later calls and an application that made its
    // own cost nothing here.
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
}

// A page whose script dialogs can be turned off. While silent, an alert vanishes, a confirmation
// answers false as if cancelled, and a prompt answers false and leaves its result string
// untouched.
class SilentPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    // Read each time a dialog comes up, so setSilent() also works on a page that is already open.
    bool silent = false;

protected:
    void javaScriptAlert(const QUrl& origin, const QString& msg) override
    {
        if (!silent)
            QWebEnginePage::javaScriptAlert(origin, msg);
    }
    bool javaScriptConfirm(const QUrl& origin, const QString& msg) override
    {
        return silent ? false : QWebEnginePage::javaScriptConfirm(origin, msg);
    }
    bool javaScriptPrompt(const QUrl& origin, const QString& msg, const QString& def, QString* result) override
    {
        return silent ? false : QWebEnginePage::javaScriptPrompt(origin, msg, def, result);
    }
};

class Backend final : public vn::ui::WebEngineBackend {
public:
    // Keeps its own copy of the callbacks, so the caller's struct may go once this returns. Each
    // signal is passed on only if its callback is set, because calling an empty std::function
    // throws. The view is the context object of these connections, so they end with it.
    Backend(QWidget* parent, const vn::ui::WebEngineEvents& events)
        : m_events(events)
        , m_view(new QWebEngineView(parent))
        , m_page(new SilentPage(QWebEngineProfile::defaultProfile(), m_view))
    {
        m_view->setPage(m_page);
        // Turns a right click into a signal instead of the engine's own menu; the position arrives
        // relative to the view and is mapped to the screen before it is passed on.
        m_view->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(m_view, &QWidget::customContextMenuRequested, m_view, [this](const QPoint& p) {
            if (m_events.contextMenu)
                m_events.contextMenu(m_view->mapToGlobal(p));
        });
        QObject::connect(m_view, &QWebEngineView::titleChanged, m_view, [this](const QString& t) {
            if (m_events.titleChanged)
                m_events.titleChanged(t);
        });
        QObject::connect(m_view, &QWebEngineView::urlChanged, m_view, [this](const QUrl& u) {
            if (m_events.urlChanged)
                m_events.urlChanged(u);
        });
        QObject::connect(m_view, &QWebEngineView::loadStarted, m_view, [this] {
            if (m_events.loadStarted)
                m_events.loadStarted();
        });
        QObject::connect(m_view, &QWebEngineView::loadProgress, m_view, [this](int p) {
            if (m_events.loadProgress)
                m_events.loadProgress(p);
        });
        QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, [this](bool ok) {
            if (m_events.loadFinished)
                m_events.loadFinished(ok);
        });
        QObject::connect(m_page, &QWebEnginePage::linkHovered, m_view, [this](const QString& s) {
            if (m_events.statusText)
                m_events.statusText(s);
        });
        // A normal end of the render process is no failure and is not reported; a crash, a kill or
        // an abnormal exit is, with its exit code in the text.
        QObject::connect(m_view, &QWebEngineView::renderProcessTerminated, m_view,
                         [this](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
                             if (status == QWebEnginePage::NormalTerminationStatus || !m_events.engineFailed)
                                 return;
                             m_events.engineFailed(
                                 QStringLiteral("Sayfa işlemi beklenmedik biçimde sona erdi (kod %1).").arg(code));
                         });
    }

    // The page was made as a child of the view, so deleting the view ends both.
    ~Backend() override
    {
        // The page before the view: the profile must not outlive its pages.
        delete m_view;
    }

    QWidget* widget() override { return m_view; }
    void load(const QUrl& url) override { m_view->load(url); }
    void reload() override { m_view->reload(); }
    void stop() override { m_view->stop(); }
    QUrl url() const override { return m_view->url(); }
    QString title() const override { return m_view->title(); }
    void setSilent(bool silent) override { m_page->silent = silent; }

    // Makes the engine's asynchronous printing look synchronous: a local event loop runs until
    // printFinished arrives. If the 60 second timer ends the loop first, ok is still false and the
    // caller sees a failed print.
    bool print(QPrinter* printer) override
    {
        QEventLoop loop;
        bool ok = false;
        // The lambda holds references to locals of this call, so the connection has the loop as
        // its receiver and is cut again before returning.
        auto c = QObject::connect(m_view, &QWebEngineView::printFinished, &loop, [&](bool success) {
            ok = success;
            loop.quit();
        });
        m_view->print(printer);
        // A page that never answers does not hold the window for ever.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(c);
        return ok;
    }

private:
    vn::ui::WebEngineEvents m_events;
    QWebEngineView* m_view;
    SilentPage* m_page;
};

}  // namespace

// C linkage keeps the name unmangled, so that it can be looked up as kWebEngineCreateSymbol. The
// caller owns the returned object; null events mean a backend that reports nothing.
extern "C" Q_DECL_EXPORT vn::ui::WebEngineBackend* vn_webengine_create(QWidget* parent,
                                                                      const vn::ui::WebEngineEvents* events)
{
    // Must come before the first view is made, since the engine looks for the shared context when
    // it starts.
    sharedContext();
    return new Backend(parent, events ? *events : vn::ui::WebEngineEvents{});
}
