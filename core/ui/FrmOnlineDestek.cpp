/*
 * Keeps one browser window for the support chat. acDestekForm brings a visible window forward or
 * shows a hidden one; only showing runs FormShow and thus BTNBaglan, so a repeated request does
 * not reload a chat in progress.
 */
#include "core/ui/FrmOnlineDestek.h"

#include "core/ui/WebSayfa.h"
#include "platform/ui/WebBrowser.h"

#include <QUrl>
#include <QVBoxLayout>

TFrmOnlineDestek* FrmOnlineDestek = nullptr;

TFrmOnlineDestek::TFrmOnlineDestek(QWidget* parent) : vn::ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmOnlineDestek"));
    setWindowTitle(QStringLiteral("Velkora Online Destek"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(420, 560);
    iWebBrowser = vn::ui::named<vn::ui::WebBrowser>(this, "iWebBrowser");
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);
    ana->addWidget(iWebBrowser);
    connect(iWebBrowser, &vn::ui::WebBrowser::titleChanged, this, [this](const QString& t) {
        // An empty title leaves the caption as it was.
        if (!t.isEmpty())
            setWindowTitle(t);
    });
}

void TFrmOnlineDestek::acDestekForm()
{
    if (isVisible()) {
        showNormal();
        raise();
        activateWindow();
        return;
    }
    // Drops a minimised or maximised state kept from before, so a hidden window comes back at
    // normal size.
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    showModeless();
    raise();
    activateWindow();
}

void TFrmOnlineDestek::FormShow()
{
    BTNBaglan();
}

void TFrmOnlineDestek::BTNBaglan()
{
    iWebBrowser->setSilent(true);
    iWebBrowser->navigate(QUrl(WebSayfa::DestekAdresi()));
    raise();
}
