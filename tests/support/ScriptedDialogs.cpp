/*
 * Replaces real dialogs during tests with a first-in, first-out queue of prepared answers and a
 * list of recorded calls. A test queues its answers before running the code; a question or input
 * box then takes the front one through takeAnswer, while messages, balloons and desktop alerts are
 * only recorded. Mismatches are reported as nonfatal test failures and the caller still gets a
 * valid result, so the code under test runs on. Queue, record and balloon flag last until reset.
 */
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace vn::test {

using vn::ui::DialogKind;

namespace {

const char* kindName(DialogKind k)
{
    switch (k) {
    case DialogKind::Message: return "message";
    case DialogKind::Warning: return "warning";
    case DialogKind::Error: return "error";
    case DialogKind::YesNo: return "Yes/No question";
    case DialogKind::YesNoCancel: return "Yes/No/Cancel question";
    case DialogKind::OkCancel: return "OK/Cancel question";
    case DialogKind::Input: return "input box";
    case DialogKind::Balloon: return "balloon";
    case DialogKind::DesktopAlert: return "desktop alert";
    }
    return "?";
}

// Tells whether a dialog of this kind has the button b. Kinds outside the three questions accept
// none, so mrOk fits OkCancel but not Input.
bool buttonFits(DialogKind kind, int b)
{
    switch (kind) {
    case DialogKind::YesNo: return b == vn::ui::mrYes || b == vn::ui::mrNo;
    case DialogKind::YesNoCancel: return b == vn::ui::mrYes || b == vn::ui::mrNo || b == vn::ui::mrCancel;
    case DialogKind::OkCancel: return b == vn::ui::mrOk || b == vn::ui::mrCancel;
    default: return false;
    }
}

}  // namespace

void ScriptedDialogs::answer(int modalResult, const QString& expect)
{
    m_answers.append({Answer::Button, modalResult, QString(), expect});
}

void ScriptedDialogs::answerInput(const QString& text, const QString& expect)
{
    m_answers.append({Answer::Input, vn::ui::mrOk, text, expect});
}

// Cancelling an input box has its own type, and question() accepts only Button: a cancelInput
// queued for an OK/Cancel question fails there, although mrCancel itself would fit.
void ScriptedDialogs::cancelInput(const QString& expect)
{
    m_answers.append({Answer::InputCancel, vn::ui::mrCancel, QString(), expect});
}

QList<DialogCall> ScriptedDialogs::calls(DialogKind kind) const
{
    QList<DialogCall> out;
    for (const DialogCall& c : m_calls)
        if (c.kind == kind)
            out << c;
    return out;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const DialogCall& c : m_calls)
        out << c.text;
    return out;
}

// The match is case sensitive, and an empty part matches as soon as one call is recorded.
bool ScriptedDialogs::shown(const QString& part) const
{
    for (const DialogCall& c : m_calls)
        if (c.text.contains(part) || c.title.contains(part))
            return true;
    return false;
}

void ScriptedDialogs::reset()
{
    m_answers.clear();
    m_calls.clear();
    m_balloonShowing = false;
}

// Returns false, with *out untouched, only when the queue is empty. A failed expectation is
// reported but still returns true.
bool ScriptedDialogs::takeAnswer(DialogKind kind, const QString& title, const QString& text, Answer* out)
{
    if (m_answers.isEmpty()) {
        ADD_FAILURE() << "unexpected " << kindName(kind) << ": title \"" << title.toStdString() << "\", text \""
                      << text.toStdString() << "\" (no answer queued)";
        return false;
    }
    *out = m_answers.takeFirst();
    // The answer is already off the queue here, so a wrong expectation does not shift the later
    // answers. The text may merely contain expect, but the title has to equal it: with the title
    // "Delete record", expect "Delete" passes only if the text contains it.
    if (!out->expect.isEmpty() && !text.contains(out->expect) && title != out->expect) {
        ADD_FAILURE() << kindName(kind) << " \"" << text.toStdString() << "\" (title \"" << title.toStdString()
                      << "\") asked where \"" << out->expect.toStdString() << "\" was expected";
    }
    return true;
}

void ScriptedDialogs::message(DialogKind kind, const QString& title, const QString& text)
{
    DialogCall c;
    c.kind = kind;
    c.title = title;
    c.text = text;
    m_calls << c;
}

int ScriptedDialogs::question(DialogKind kind, const QString& title, const QString& text)
{
    DialogCall c;
    c.kind = kind;
    c.title = title;
    c.text = text;
    // The result when no fitting answer is found: No for YesNo, which has no Cancel button, and
    // Cancel otherwise.
    const int fallback = kind == DialogKind::YesNo ? vn::ui::mrNo : vn::ui::mrCancel;
    Answer a;
    int result = fallback;
    if (takeAnswer(kind, title, text, &a)) {
        // An answer that does not fit is used up all the same. Example: answerOk queued for a
        // YesNo reports a failure and leaves result at mrNo.
        if (a.type != Answer::Button || !buttonFits(kind, a.button)) {
            ADD_FAILURE() << "the queued answer does not fit the " << kindName(kind) << " \"" << text.toStdString()
                          << "\"";
        } else {
            result = a.button;
        }
    }
    c.answer = result;
    m_calls << c;
    return result;
}

// Writes to value only when typed text was queued; a cancelled, missing or unfitting answer leaves
// it as the caller passed it.
bool ScriptedDialogs::inputBox(const QString& title, const QString& prompt, QString& value)
{
    DialogCall c;
    c.kind = DialogKind::Input;
    c.title = title;
    c.text = prompt;
    Answer a;
    bool accepted = false;
    if (takeAnswer(DialogKind::Input, title, prompt, &a)) {
        if (a.type == Answer::Input) {
            value = a.text;
            accepted = true;
        } else if (a.type != Answer::InputCancel) {
            ADD_FAILURE() << "the queued answer does not fit the input box \"" << prompt.toStdString() << "\"";
        }
    }
    c.answer = accepted ? vn::ui::mrOk : vn::ui::mrCancel;
    // Read after the answer is applied, so it holds the new text when accepted and the caller's
    // initial value otherwise.
    c.input = value;
    m_calls << c;
    return accepted;
}

bool ScriptedDialogs::passwordBox(const QString& title, const QString& prompt, const QString& placeholder,
                                  QString& value)
{
    const bool accepted = inputBox(title, prompt, value);
    // inputBox appends one record on every path, refused ones included, so last() is this box's
    // own call. If it recorded only accepted input, these lines would mark an earlier call.
    m_calls.last().masked = true;
    m_calls.last().placeholder = placeholder;
    return accepted;
}

void ScriptedDialogs::balloon(QWidget* at, const QString& title, const QString& text, vn::ui::BalloonIcon icon, int ms,
                              vn::ui::BalloonPosition position)
{
    DialogCall c;
    c.kind = DialogKind::Balloon;
    c.title = title;
    c.text = text;
    c.at = at;
    c.icon = icon;
    c.ms = ms;
    c.position = position;
    m_calls << c;
    m_balloonShowing = true;
}

void ScriptedDialogs::cancelBalloon()
{
    // Only the flag falls; the balloon's record stays, so a test can still check its text
    // afterwards.
    m_balloonShowing = false;
}

void ScriptedDialogs::desktopAlert(const QString& title, const QString& text, int ms)
{
    DialogCall c;
    c.kind = DialogKind::DesktopAlert;
    c.title = title;
    c.text = text;
    c.ms = ms;
    m_calls << c;
}

}  // namespace vn::test
