// The main program.
#include "core/shell/Baslangic.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velkora"));
    QApplication::setApplicationName(QStringLiteral("VNuvesta"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velkora Nuvesta"));
    QApplication::setApplicationVersion(QStringLiteral("2.9.4"));
    // Standard buttons and Qt's own texts in Turkish.
    vn::ui::Dialogs::installTranslations();
    return Baslangic::Calistir();
}
