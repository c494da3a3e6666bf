#pragma once

// Internal to WebBrowser: what the web engine module gives the browser.
//
// The engine (Qt WebEngine, a whole Chromium) lives in a module of its own,
// libvn_webengine.so beside the program, which WebBrowser loads the first
// time a page is opened: a program that never shows a page never loads it,
// and its start stays as fast as without it. The module knows nothing of
// ours but this header; events come back through plain callbacks.

#include <QString>
#include <QUrl>

#include <functional>

class QPoint;
class QPrinter;
class QWidget;

namespace vn::ui {

struct WebEngineEvents {
    std::function<void(const QString&)> titleChanged;
    std::function<void(const QUrl&)> urlChanged;
    std::function<void()> loadStarted;
    std::function<void(int)> loadProgress;  // 0..100
    std::function<void(bool)> loadFinished;
    std::function<void(const QString&)> statusText;  // the link under the mouse
    std::function<void(const QPoint&)> contextMenu;  // global position
    // The page's render process ended abnormally or could not start.
    std::function<void(const QString&)> engineFailed;
};

class WebEngineBackend {
public:
    virtual ~WebEngineBackend() = default;
    virtual QWidget* widget() = 0;
    virtual void load(const QUrl& url) = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    // The page's own dialogs (alerts, confirmations, prompts) suppressed.
    virtual void setSilent(bool silent) = 0;
    // Prints the page on the printer and waits (running events) until it is
    // done; false when printing failed.
    virtual bool print(QPrinter* printer) = 0;
};

// The module's one exported function.
using WebEngineCreateFunction = WebEngineBackend* (*)(QWidget* parent, const WebEngineEvents* events);
inline constexpr const char kWebEngineCreateSymbol[] = "vn_webengine_create";

}  // namespace vn::ui
