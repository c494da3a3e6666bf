#pragma once

// An embedded web browser: one widget that the program's browser windows
// share. The engine (Qt WebEngine) is a module of its own that is loaded the
// first time a page is opened, so a run that never shows a page never pays
// for it:
//
//   browser->navigate(QUrl(QStringLiteral("https://...")));
//   connect(browser, &vn::ui::WebBrowser::titleChanged, ...);
//
// As root the engine's sandbox cannot work and is switched off before the
// engine starts. When the engine cannot be loaded or its page process
// fails, the widget says so in Turkish and offers the address to the
// desktop's browser (button "Masaüstü Tarayıcısında Aç").

#include <QString>
#include <QUrl>
#include <QWidget>

#include <memory>

class QLabel;
class QPrinter;
class QPushButton;
class QStackedLayout;

namespace vn::ui {

class WebEngineBackend;

class WebBrowser : public QWidget {
    Q_OBJECT
public:
    explicit WebBrowser(QWidget* parent = nullptr);
    ~WebBrowser() override;

    // Opens the address, loading the engine on the first call. "about:blank"
    // before any page loads nothing.
    void navigate(const QUrl& url);
    void reload();
    void stop();
    // The address asked for last (the page's own once it reports one).
    QUrl url() const { return m_url; }
    QString title() const;
    bool isLoading() const { return m_loading; }

    // The page's own dialogs suppressed (kept for an engine loaded later).
    void setSilent(bool silent);
    // Prints the current page on the printer; false without a page or when
    // printing failed.
    bool print(QPrinter* printer);
    // Asks for a printer, then prints.
    void printWithDialog();
    // The print preview window.
    void printPreview();

    // True once the engine runs in this widget.
    bool engineLoaded() const { return m_backend != nullptr; }
    // Why the engine is not there (empty while it is or has not been asked for).
    QString engineError() const { return m_engineError; }
    // The fallback's parts: the message and the desktop browser button.
    QLabel* fallbackLabel() const { return m_fallbackText; }
    QPushButton* desktopButton() const { return m_desktopButton; }
    // Opens the current address in the desktop's browser.
    bool openInDesktopBrowser();

    // The module's file (default: libvn_webengine.so beside the program).
    // Tests point it elsewhere to see the fallback; takes effect for an
    // engine not loaded yet in this process.
    static void setModulePath(const QString& path);
    static QString modulePath();
    // True when the module is loaded in this process.
    static bool moduleLoaded();

signals:
    void titleChanged(const QString& title);
    void urlChanged(const QUrl& url);
    void loadStarted();
    void loadProgress(int percent);
    void loadFinished(bool ok);
    void statusTextChanged(const QString& text);
    void contextMenuRequested(const QPoint& globalPos);
    // The engine could not start or its page process failed; the fallback shows.
    void engineFailed(const QString& reason);

private:
    bool ensureEngine();
    void showFallback(const QString& reason);

    std::unique_ptr<WebEngineBackend> m_backend;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_fallback = nullptr;
    QLabel* m_fallbackText = nullptr;
    QPushButton* m_desktopButton = nullptr;
    QUrl m_url;
    QString m_engineError;
    bool m_silent = false;
    bool m_loading = false;
    bool m_failed = false;
};

}  // namespace vn::ui
