// The maintenance program: the platform, the shared library and its own
// windows, nothing of the main program.
#include "controlpanel/FrmAnaForm.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velkora"));
    QApplication::setApplicationName(QStringLiteral("VNuvKontrolPanel"));
    vn::ui::Dialogs::setProgramTitle(QStringLiteral("Velkora Nuvesta"));
    QApplication::setApplicationVersion(QStringLiteral("2.9.4"));
    vn::ui::Dialogs::installTranslations();
    return KontrolPanel::ProgramBlogu(app.arguments());
}
