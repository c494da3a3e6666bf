/*
 * Shows web pages in a widget whose engine lives in a shared library, loaded when the first page
 * is asked for. navigate() records the address and calls ensureEngine(), which gets the creation
 * function from loadEngineModule(), ties the engine's callbacks to this widget's signals and puts
 * its view on the stack. If that fails, showFallback() shows the reason and a button that opens
 * the recorded address in the desktop browser. The loaded library is shared by the whole process,
 * while the engine and the failed state belong to one widget.
 */
#include "platform/ui/WebBrowser.h"

#include "platform/sys/Processes.h"
#include "platform/ui/WebEngineBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLibrary>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <unistd.h>

namespace vn::ui {

namespace {

// The module, loaded once per process and kept to the end.
struct EngineModule {
    QString path;
    QLibrary* library = nullptr;
    WebEngineCreateFunction create = nullptr;
    QString error;
};

// A static inside the function is built at its first use, so setModulePath() may be called at any
// time during start-up.
EngineModule& engineModule()
{
    static EngineModule m;
    return m;
}

// Only success is remembered: after a failure the next widget tries to load again. The sandbox
// variable must be set before the library is loaded and the engine starts, and a value already in
// the environment is left alone. `error` is written without a check, so it must not be null.
WebEngineCreateFunction loadEngineModule(QString* error)
{
    EngineModule& m = engineModule();
    if (m.create)
        return m.create;
    // The program does not set Qt::AA_ShareOpenGLContexts before its start:
    // that would make a GL context at every start (a fifth of a second under
    // a software display). The module makes the shared context itself.
    // Chromium refuses to start its sandbox as root; the program's own pages
    // are all it shows.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    auto* lib = new QLibrary(WebBrowser::modulePath());
    if (!lib->load()) {
        *error = QStringLiteral("Web tarayıcısı bileşeni yüklenemedi (%1).").arg(lib->errorString());
        delete lib;
        return nullptr;
    }
    auto create = reinterpret_cast<WebEngineCreateFunction>(lib->resolve(kWebEngineCreateSymbol));
    if (!create) {
        *error = QStringLiteral("Web tarayıcısı bileşeni geçersiz: %1").arg(QDir::toNativeSeparators(lib->fileName()));
        lib->unload();
        delete lib;
        return nullptr;
    }
    // The library object is kept and not unloaded, because the creation function and the engine's
    // code live in it.
    m.library = lib;
    m.create = create;
    return create;
}

}  // namespace

// Has an effect only until the module has loaded; from then on loadEngineModule() returns the
// stored function without reading the path. An empty path brings back the default beside the
// program.
void WebBrowser::setModulePath(const QString& path)
{
    engineModule().path = path;
}

QString WebBrowser::modulePath()
{
    const QString& p = engineModule().path;
    if (!p.isEmpty())
        return p;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/libvn_webengine.so");
}

bool WebBrowser::moduleLoaded()
{
    return engineModule().create != nullptr;
}

// No engine is started here, so a form holding this widget opens without that cost. The fallback
// page is built now but hidden, and the widget stays blank until a page or a failure comes.
WebBrowser::WebBrowser(QWidget* parent) : QWidget(parent)
{
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_fallback = new QWidget(this);
    m_fallbackText = new QLabel(m_fallback);
    m_fallbackText->setObjectName(QStringLiteral("LBLTarayiciYok"));
    m_fallbackText->setWordWrap(true);
    m_fallbackText->setAlignment(Qt::AlignCenter);
    m_desktopButton = new QPushButton(QStringLiteral("Masaüstü Tarayıcısında Aç"), m_fallback);
    m_desktopButton->setObjectName(QStringLiteral("BTNMasaustuTarayici"));
    auto* box = new QVBoxLayout(m_fallback);
    box->addStretch();
    box->addWidget(m_fallbackText);
    box->addWidget(m_desktopButton, 0, Qt::AlignCenter);
    box->addStretch();
    m_stack->addWidget(m_fallback);
    m_fallback->setVisible(false);
    connect(m_desktopButton, &QPushButton::clicked, this, [this] { openInDesktopBrowser(); });
}

WebBrowser::~WebBrowser() = default;

// Once m_failed is set this widget does not try again, so repeated calls to navigate() do not
// repeat the load and its error.
bool WebBrowser::ensureEngine()
{
    if (m_backend)
        return true;
    if (m_failed)
        return false;
    QString error;
    WebEngineCreateFunction create = loadEngineModule(&error);
    if (!create) {
        showFallback(error);
        return false;
    }
    WebEngineEvents ev;
    ev.titleChanged = [this](const QString& t) { emit titleChanged(t); };
    // An empty address is passed on as a signal but does not replace m_url, which
    // openInDesktopBrowser() needs to know the page.
    ev.urlChanged = [this](const QUrl& u) {
        if (!u.isEmpty())
            m_url = u;
        emit urlChanged(u);
    };
    ev.loadStarted = [this] {
        m_loading = true;
        emit loadStarted();
    };
    ev.loadProgress = [this](int p) { emit loadProgress(p); };
    ev.loadFinished = [this](bool ok) {
        m_loading = false;
        emit loadFinished(ok);
    };
    ev.statusText = [this](const QString& s) { emit statusTextChanged(s); };
    ev.contextMenu = [this](const QPoint& p) { emit contextMenuRequested(p); };
    ev.engineFailed = [this](const QString& reason) { showFallback(reason); };
    m_backend.reset(create(this, &ev));
    if (!m_backend) {
        showFallback(QStringLiteral("Web tarayıcısı başlatılamadı."));
        return false;
    }
    // setSilent() may have been called before there was an engine; the remembered value is applied
    // now.
    m_backend->setSilent(m_silent);
    m_stack->addWidget(m_backend->widget());
    m_stack->setCurrentWidget(m_backend->widget());
    return true;
}

// Reached both when the start fails and when a running engine reports a failure. The loading flag
// is cleared because no loadFinished may follow, and the signal comes last, so its receivers find
// the state and the page already changed.
void WebBrowser::showFallback(const QString& reason)
{
    m_failed = true;
    m_loading = false;
    m_engineError = reason;
    m_fallbackText->setText(reason + QStringLiteral("\nSayfayı masaüstünüzün web tarayıcısında açabilirsiniz."));
    m_fallback->setVisible(true);
    m_stack->setCurrentWidget(m_fallback);
    emit engineFailed(reason);
}

// The address is kept before the engine is tried, so the fallback button can open it even if the
// start fails. A blank page asked for before there is an engine needs none, and the start is saved
// until a real page comes.
void WebBrowser::navigate(const QUrl& url)
{
    m_url = url;
    if (!m_backend && url == QUrl(QStringLiteral("about:blank")))
        return;
    if (ensureEngine())
        m_backend->load(url);
}

void WebBrowser::reload()
{
    if (m_backend)
        m_backend->reload();
}

// The flag is cleared at once, without waiting for the engine to report the end of the load.
void WebBrowser::stop()
{
    if (m_backend)
        m_backend->stop();
    m_loading = false;
}

QString WebBrowser::title() const
{
    return m_backend ? m_backend->title() : QString();
}

void WebBrowser::setSilent(bool silent)
{
    m_silent = silent;
    if (m_backend)
        m_backend->setSilent(silent);
}

// False without an engine, that is, before the first real page, or when printer is null.
bool WebBrowser::print(QPrinter* printer)
{
    return m_backend && printer && m_backend->print(printer);
}

void WebBrowser::printWithDialog()
{
    if (!m_backend)
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        print(&printer);
}

void WebBrowser::printPreview()
{
    if (!m_backend)
        return;
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    // The preview asks for painting again when its settings change, such as the page orientation,
    // so the page is printed anew into the printer it hands over.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { print(p); });
    preview.exec();
}

// Uses the last address asked for or reported by the engine, so it works without an engine; false
// when there has been none.
bool WebBrowser::openInDesktopBrowser()
{
    if (m_url.isEmpty())
        return false;
    return vn::sys::Processes::openDocument(m_url.toString());
}

}  // namespace vn::ui
