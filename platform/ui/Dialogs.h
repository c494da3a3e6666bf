#pragma once

// Message boxes, questions, the input box, balloon hints and desktop alerts.
// Every window shows them through these static calls, with the title and
// text exactly as the window's description gives them; a "\r" in a text is
// shown as a line break:
//
//   vn::ui::Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));   // title: program name
//   if (vn::ui::Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("Hareket Kaydını Silmek İstiyor musunuz?"))) ...
//   QString s = vn::ui::Dialogs::inputBox(title, prompt, QStringLiteral("1"));  // Cancel gives "1"
//   vn::ui::Dialogs::balloon(BTNSec, QStringLiteral("Seçim Yapın"), text, vn::ui::BalloonIcon::None, 8000);
//
// Behind the calls sits a DialogsBackend: the Qt one in the program, a
// scripted one in tests (tests/support/ScriptedDialogs.h) that records each
// call and answers questions from a queue.

#include <QString>

class QWidget;

namespace vn::ui {

enum class DialogKind {
    Message,
    Warning,
    Error,
    YesNo,
    YesNoCancel,
    OkCancel,
    Input,
    Balloon,
    DesktopAlert,
};

enum class BalloonIcon { None, Info, Warning, Error };
// Where a balloon sits beside its control; Auto chooses by the space around it.
enum class BalloonPosition { Auto, LeftDown, RightDown, LeftUp, RightUp };

class DialogsBackend {
public:
    virtual ~DialogsBackend() = default;
    // kind: Message, Warning or Error.
    virtual void message(DialogKind kind, const QString& title, const QString& text) = 0;
    // kind: YesNo, YesNoCancel or OkCancel. Returns mrYes, mrNo, mrOk or mrCancel.
    virtual int question(DialogKind kind, const QString& title, const QString& text) = 0;
    // Returns false when cancelled; `value` holds the default on entry.
    virtual bool inputBox(const QString& title, const QString& prompt, QString& value) = 0;
    // The input box for a code or password: what is typed is masked and
    // `placeholder` shows while the box is empty. A backend without one
    // takes the plain input box.
    virtual bool passwordBox(const QString& title, const QString& prompt, const QString& placeholder, QString& value)
    {
        Q_UNUSED(placeholder);
        return inputBox(title, prompt, value);
    }
    virtual void balloon(QWidget* at, const QString& title, const QString& text, BalloonIcon icon, int ms,
                         BalloonPosition position) = 0;
    virtual void cancelBalloon() = 0;
    virtual void desktopAlert(const QString& title, const QString& text, int ms) = 0;
};

class Dialogs {
public:
    // Information box; the one-argument form uses the program's name as title.
    static void message(const QString& text);
    static void message(const QString& title, const QString& text);
    static void warning(const QString& title, const QString& text);
    static void error(const QString& title, const QString& text);

    // Questions: "Evet"/"Hayır", "Evet"/"Hayır"/"İptal", "Tamam"/"İptal".
    static bool yesNo(const QString& title, const QString& text);
    static int yesNoCancel(const QString& title, const QString& text);  // mrYes, mrNo or mrCancel
    static bool okCancel(const QString& title, const QString& text);

    // The input box, telling a cancel apart: false when cancelled (value
    // unchanged); value holds the default on entry.
    static bool inputQuery(const QString& title, const QString& prompt, QString& value);
    // Cancel returns the default text, as the original input box did.
    static QString inputBox(const QString& title, const QString& prompt, const QString& defaultText);
    // A code or password, typed masked into an empty box that shows
    // `placeholder`; false when cancelled.
    static bool passwordQuery(const QString& title, const QString& prompt, const QString& placeholder, QString& value);

    // A balloon pointing at `at` for `ms` milliseconds; a new balloon replaces
    // the one showing. The side is chosen by the space around the control
    // unless a position is given.
    static void balloon(QWidget* at, const QString& title, const QString& text,
                        BalloonIcon icon = BalloonIcon::None, int ms = 5000,
                        BalloonPosition position = BalloonPosition::Auto);
    static void cancelBalloon();

    // A small window sliding in at the bottom right of the screen, closing
    // itself after `ms` milliseconds (or by its close button).
    static void desktopAlert(const QString& title, const QString& text, int ms = 10000);

    // Replaces the backend (not owned); null restores the Qt backend.
    // Returns the previous one.
    static DialogsBackend* setBackend(DialogsBackend* backend);
    static DialogsBackend& backend();

    // The title of boxes shown without one (the program's name; unset, the
    // application's name). Not Qt's application display name: that one
    // would be appended to every window's caption.
    static void setProgramTitle(const QString& title);
    static QString programTitle();

    // Loads Qt's own Turkish texts (qtbase_tr.qm) into the application.
    static bool installTranslations();
};

}  // namespace vn::ui
