// The main program.
#include "shell/Baslangic.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velkora"));
    QApplication::setApplicationName(QStringLiteral("VNuvesta"));
    // The program's title for message boxes; not Qt's display name, which
    // would be appended to every window caption.
    vn::ui::Dialogs::setProgramTitle(QStringLiteral("Velkora Nuvesta"));
    QApplication::setApplicationVersion(QStringLiteral("2.9.4"));
    // Standard buttons and Qt's own texts in Turkish.
    vn::ui::Dialogs::installTranslations();
    return Baslangic::Calistir();
}
