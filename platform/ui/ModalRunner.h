#pragma once

// Runs modal windows. Form::showModal() comes here.
//
// In the program run() enters the window's own modal loop and returns its
// modal result. In tests the runner is switched to scripted mode (the test
// support does this for every test executable): a test registers, per window
// class, a script that plays the user and returns the modal result:
//
//   vn::ui::ModalRunner::script("TFrmSecici", [](vn::ui::Form& f) {
//       auto& picker = static_cast<TFrmSecici&>(f);
//       picker.EdtAra->setText("ABC");
//       picker.BTNUygulaClick();       // may close the window itself
//       return vn::ui::mrOk;                 // closes it when still open
//   });
//
// The script runs inside the window's modal loop after the window is shown
// (FormShow has run). When the script returns and the window is still open,
// it is closed with the returned result (mrNone counts as mrCancel) through
// the normal close path (close query, FormClose). A modal window without a
// script reports a failure through the failure handler and returns mrCancel
// without being shown, so the test does not hang.

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace vn::ui {

class Form;

class ModalRunner {
public:
    using Script = std::function<int(Form&)>;

    static int run(Form& form);

    // Scripted mode (tests).
    static void setScripted(bool on);
    static bool scripted();
    // Registers the script for a window class (Form::modalName(), by default
    // the class name); it stays until replaced or cleared.
    static void script(const QString& windowName, Script s);
    static void removeScript(const QString& windowName);
    static void clearScripts();
    static bool hasScript(const QString& windowName);
    // Called with a description when a modal window has no script or does not
    // close after its script; the test support turns this into a test failure.
    static void setFailureHandler(std::function<void(const QString&)> handler);
    // Names of the windows run modally, in order (scripted or not).
    static QStringList history();
    static void clearHistory();
    // Number of modal loops currently running.
    static int depth();
};

}  // namespace vn::ui
