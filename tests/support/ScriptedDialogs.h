#pragma once

// The Dialogs backend of every test: records each call (kind, title, text)
// and answers questions from a queue. A question with no answer queued fails
// the test (and is answered No/Cancel so the code under test goes on).
//
//   auto& dlg = vn::test::dialogs();
//   dlg.answerYes(QStringLiteral("Silmek İstiyor musunuz"));   // expected text (part of it), optional
//   window.BTNSilClick();
//   EXPECT_TRUE(dlg.shown(QStringLiteral("Kayıt başarıyla silindi")));
//   EXPECT_EQ(dlg.last().title, QStringLiteral("DİKKAT"));
//
// The queue and the record are cleared before each test; answers left over
// at the end of a test fail it (in vn::test::UiTest) or are reported.

#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace vn::test {

struct DialogCall {
    vn::ui::DialogKind kind = vn::ui::DialogKind::Message;
    QString title;
    QString text;  // the prompt of an input box
    int answer = vn::ui::mrNone;  // questions: the answer given
    QString input;                // input box: the text returned
    bool masked = false;          // input box: typed masked (passwordBox)
    QString placeholder;          // masked input box: the text shown while empty
    QPointer<QWidget> at;         // balloon: the control
    vn::ui::BalloonIcon icon = vn::ui::BalloonIcon::None;
    int ms = 0;                   // balloon and desktop alert: the time
    vn::ui::BalloonPosition position = vn::ui::BalloonPosition::Auto;  // balloon
};

class ScriptedDialogs : public vn::ui::DialogsBackend {
public:
    // Answers, used in order. `expect`, when given, must be part of the
    // question's text or equal to its title.
    void answer(int modalResult, const QString& expect = QString());
    void answerYes(const QString& expect = QString()) { answer(vn::ui::mrYes, expect); }
    void answerNo(const QString& expect = QString()) { answer(vn::ui::mrNo, expect); }
    void answerOk(const QString& expect = QString()) { answer(vn::ui::mrOk, expect); }
    void answerCancel(const QString& expect = QString()) { answer(vn::ui::mrCancel, expect); }
    void answerInput(const QString& text, const QString& expect = QString());
    void cancelInput(const QString& expect = QString());
    int pendingAnswers() const { return int(m_answers.size()); }

    // The record.
    const QList<DialogCall>& calls() const { return m_calls; }
    QList<DialogCall> calls(vn::ui::DialogKind kind) const;
    DialogCall last() const { return m_calls.isEmpty() ? DialogCall() : m_calls.last(); }
    // Texts of every call, in order (input boxes: the prompt).
    QStringList texts() const;
    // True when some call's text (or title) contains `part`.
    bool shown(const QString& part) const;
    int count() const { return int(m_calls.size()); }
    // True while the last balloon has not been cancelled.
    bool balloonShowing() const { return m_balloonShowing; }

    // Clears answers and record.
    void reset();

    // Backend.
    void message(vn::ui::DialogKind kind, const QString& title, const QString& text) override;
    int question(vn::ui::DialogKind kind, const QString& title, const QString& text) override;
    bool inputBox(const QString& title, const QString& prompt, QString& value) override;
    bool passwordBox(const QString& title, const QString& prompt, const QString& placeholder, QString& value) override;
    void balloon(QWidget* at, const QString& title, const QString& text, vn::ui::BalloonIcon icon, int ms,
                 vn::ui::BalloonPosition position) override;
    void cancelBalloon() override;
    void desktopAlert(const QString& title, const QString& text, int ms) override;

private:
    struct Answer {
        enum Type { Button, Input, InputCancel } type;
        int button = vn::ui::mrNone;
        QString text;
        QString expect;
    };
    bool takeAnswer(vn::ui::DialogKind kind, const QString& title, const QString& text, Answer* out);

    QList<Answer> m_answers;
    QList<DialogCall> m_calls;
    bool m_balloonShowing = false;
};

}  // namespace vn::test
