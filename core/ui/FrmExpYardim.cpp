/*
 * Reuses the browser window for help pages; fnkYardimAc navigates before showModal, which returns
 * only once the window is closed.
 */
#include "core/ui/FrmExpYardim.h"

#include "core/ui/WebSayfa.h"
#include "platform/ui/WebBrowser.h"

#include <QFrame>
#include <QLabel>
#include <QUrl>

TFrmExpYardim* FrmExpYardim = nullptr;

TFrmExpYardim::TFrmExpYardim(QWidget* parent) : TFrmExplorer(parent)
{
    setObjectName(QStringLiteral("FrmExpYardim"));
    setWindowTitle(QStringLiteral("Velkora Online Yardım"));
    LBLBaslik->setText(QStringLiteral("VELKORA ONLINE YARDIM"));
    PNLAnaButton->setVisible(false);
}

void TFrmExpYardim::fnkYardimAc(int YardimID)
{
    Git(WebSayfa::YardimAdresi(YardimID));
    if (!isVisible())
        showModal();
}

void TFrmExpYardim::FormClose()
{
    TFrmExplorer::FormClose();
    // The base class stops the running load first. Its urlChanged handler skips this address, so
    // it stays out of the history.
    WebBrowser1->navigate(QUrl(QStringLiteral("about:blank")));
}
