/*
 * Sends each dialog request through one replaceable backend and turns its answer into a simple
 * result. The static Dialogs calls reach it through backend(), which yields the one given to
 * setBackend or else the built-in Qt one. The Qt backend fills in missing box titles, turns
 * carriage returns into line breaks and labels its buttons in Turkish. Its message, question and
 * input boxes block until answered, while balloons and desktop alerts go to BalloonHint and
 * DesktopAlert. The backend pointer and the program title are the state shared by the calls.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/BalloonHint.h"
#include "platform/ui/DesktopAlert.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

namespace vn::ui {

namespace {

QString g_programTitle;

// Picks the first title that isn't empty: the caller's, the program title, the application name,
// then a fixed text.
QString titleOr(const QString& title)
{
    if (!title.isEmpty())
        return title;
    if (!g_programTitle.isEmpty())
        return g_programTitle;
    const QString name = QGuiApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("VNuvesta") : name;
}

// The program's texts break their lines with "\r" (and "\r\n"); a label
// shows only "\n" as a break.
QString withLineBreaks(const QString& text)
{
    QString s = text;
    // The pair goes first; otherwise "a\r\nb" would get two breaks instead of one.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

class QtBackend : public DialogsBackend {
public:
    void message(DialogKind kind, const QString& title, const QString& text) override
    {
        // The box starts with no standard button, so that the one added below carries the Turkish
        // label.
        QMessageBox box(iconOf(kind), titleOr(title), withLineBreaks(text), QMessageBox::NoButton, QApplication::activeWindow());
        box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
        box.exec();
    }

    int question(DialogKind kind, const QString& title, const QString& text) override
    {
        QMessageBox box(QMessageBox::Question, titleOr(title), withLineBreaks(text), QMessageBox::NoButton,
                        QApplication::activeWindow());
        // Buttons that the kind doesn't use stay null, so the checks after exec can compare
        // against all four kinds of answer.
        QPushButton* yes = nullptr;
        QPushButton* no = nullptr;
        QPushButton* ok = nullptr;
        QPushButton* cancel = nullptr;
        switch (kind) {
        case DialogKind::YesNoCancel:
            yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
            no = box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
            cancel = box.addButton(QStringLiteral("İptal"), QMessageBox::RejectRole);
            box.setDefaultButton(yes);
            box.setEscapeButton(cancel);
            break;
        case DialogKind::OkCancel:
            ok = box.addButton(QStringLiteral("Tamam"), QMessageBox::AcceptRole);
            cancel = box.addButton(QStringLiteral("İptal"), QMessageBox::RejectRole);
            box.setDefaultButton(ok);
            box.setEscapeButton(cancel);
            break;
        default:
            yes = box.addButton(QStringLiteral("Evet"), QMessageBox::YesRole);
            no = box.addButton(QStringLiteral("Hayır"), QMessageBox::NoRole);
            box.setDefaultButton(yes);
            box.setEscapeButton(no);
            break;
        }
        box.exec();
        // clickedButton may be null, which would equal an unused button's null pointer; hence the
        // test of c before each comparison.
        QAbstractButton* c = box.clickedButton();
        if (c && c == yes)
            return mrYes;
        if (c && c == no)
            return mrNo;
        if (c && c == ok)
            return mrOk;
        // Closing the box answers as its escape button does.
        if (kind == DialogKind::YesNo)
            return mrNo;
        // Reached by the cancel button, and by a box that closed with no button recorded.
        return mrCancel;
    }

    // value is written only on acceptance, so a cancel leaves it as it was.
    bool inputBox(const QString& title, const QString& prompt, QString& value) override
    {
        QInputDialog dlg(QApplication::activeWindow());
        dlg.setWindowTitle(titleOr(title));
        dlg.setLabelText(withLineBreaks(prompt));
        dlg.setTextValue(value);
        dlg.setOkButtonText(QStringLiteral("Tamam"));
        dlg.setCancelButtonText(QStringLiteral("İptal"));
        if (dlg.exec() != QDialog::Accepted)
            return false;
        value = dlg.textValue();
        return true;
    }

    bool passwordBox(const QString& title, const QString& prompt, const QString& placeholder, QString& value) override
    {
        QInputDialog dlg(QApplication::activeWindow());
        dlg.setWindowTitle(titleOr(title));
        dlg.setLabelText(withLineBreaks(prompt));
        dlg.setTextEchoMode(QLineEdit::Password);
        dlg.setTextValue(value);
        dlg.setOkButtonText(QStringLiteral("Tamam"));
        dlg.setCancelButtonText(QStringLiteral("İptal"));
        // The placeholder is set on the dialog's own line edit, found as a child widget; if there
        // is none, the box opens without it. It shows only while the edit is empty.
        if (auto* edit = dlg.findChild<QLineEdit*>())
            edit->setPlaceholderText(placeholder);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        value = dlg.textValue();
        return true;
    }

    void balloon(QWidget* at, const QString& title, const QString& text, BalloonIcon icon, int ms,
                 BalloonPosition position) override
    {
        BalloonHint::show(at, withLineBreaks(title), withLineBreaks(text), icon, ms, position);
    }

    void cancelBalloon() override { BalloonHint::cancel(); }

    void desktopAlert(const QString& title, const QString& text, int ms) override
    {
        DesktopAlert::show(withLineBreaks(title), withLineBreaks(text), ms);
    }

private:
    static QMessageBox::Icon iconOf(DialogKind kind)
    {
        switch (kind) {
        case DialogKind::Warning:
            return QMessageBox::Warning;
        case DialogKind::Error:
            return QMessageBox::Critical;
        default:
            return QMessageBox::Information;
        }
    }
};

// Built on the first call and kept until the program ends.
QtBackend& qtBackend()
{
    static QtBackend b;
    return b;
}

DialogsBackend* g_backend = nullptr;

}  // namespace

void Dialogs::setProgramTitle(const QString& title)
{
    g_programTitle = title;
}

QString Dialogs::programTitle()
{
    return g_programTitle;
}

DialogsBackend& Dialogs::backend()
{
    return g_backend ? *g_backend : qtBackend();
}

// Returns null when the Qt backend was in use; passing that null back restores it, so a caller can
// swap and undo without checking. The caller must keep the backend alive while it is set.
DialogsBackend* Dialogs::setBackend(DialogsBackend* backend)
{
    DialogsBackend* old = g_backend;
    g_backend = backend;
    return old;
}

void Dialogs::message(const QString& text)
{
    // The empty title is left for the backend to fill in.
    backend().message(DialogKind::Message, QString(), text);
}

void Dialogs::message(const QString& title, const QString& text)
{
    backend().message(DialogKind::Message, title, text);
}

void Dialogs::warning(const QString& title, const QString& text)
{
    backend().message(DialogKind::Warning, title, text);
}

void Dialogs::error(const QString& title, const QString& text)
{
    backend().message(DialogKind::Error, title, text);
}

bool Dialogs::yesNo(const QString& title, const QString& text)
{
    // Only mrYes counts as consent, so closing the box answers false.
    return backend().question(DialogKind::YesNo, title, text) == mrYes;
}

int Dialogs::yesNoCancel(const QString& title, const QString& text)
{
    // The code is passed on so that the caller can tell No from Cancel.
    return backend().question(DialogKind::YesNoCancel, title, text);
}

bool Dialogs::okCancel(const QString& title, const QString& text)
{
    return backend().question(DialogKind::OkCancel, title, text) == mrOk;
}

bool Dialogs::inputQuery(const QString& title, const QString& prompt, QString& value)
{
    // The backend works on a copy, so value stays unchanged on a cancel even if the backend
    // altered its argument.
    QString entered = value;
    if (!backend().inputBox(title, prompt, entered))
        return false;
    value = entered;
    return true;
}

bool Dialogs::passwordQuery(const QString& title, const QString& prompt, const QString& placeholder, QString& value)
{
    QString entered = value;
    if (!backend().passwordBox(title, prompt, placeholder, entered))
        return false;
    value = entered;
    return true;
}

QString Dialogs::inputBox(const QString& title, const QString& prompt, const QString& defaultText)
{
    QString value = defaultText;
    // A cancel returns the default, not value, which the backend may have changed. With default
    // "1", a cancel and an accepted, unedited "1" look the same to the caller; inputQuery tells
    // them apart.
    if (!backend().inputBox(title, prompt, value))
        return defaultText;
    return value;
}

void Dialogs::balloon(QWidget* at, const QString& title, const QString& text, BalloonIcon icon, int ms,
                      BalloonPosition position)
{
    backend().balloon(at, title, text, icon, ms, position);
}

void Dialogs::cancelBalloon()
{
    backend().cancelBalloon();
}

void Dialogs::desktopAlert(const QString& title, const QString& text, int ms)
{
    backend().desktopAlert(title, text, ms);
}

bool Dialogs::installTranslations()
{
    // The translator is owned by the application object, so one must exist before this call.
    if (!qApp)
        return false;
    auto* tr = new QTranslator(qApp);
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!tr->load(QStringLiteral("qtbase_tr"), dir)) {
        delete tr;
        return false;
    }
    // installTranslator doesn't take ownership; the qApp parent keeps the translator alive as long
    // as the application.
    QCoreApplication::installTranslator(tr);
    return true;
}

}  // namespace vn::ui
