#include "shell/HaberTarayici.h"

#include "platform/ui/WebBrowser.h"

namespace {

// The program's web browser, silent: a news page has no say over dialogs.
class TWebHaberTarayici : public THaberTarayici {
public:
    explicit TWebHaberTarayici(QWidget* ebeveyn) : m_web(new vn::ui::WebBrowser(ebeveyn))
    {
        m_web->setObjectName(QStringLiteral("WebHaber"));
        m_web->setSilent(true);
        QObject::connect(m_web, &vn::ui::WebBrowser::loadFinished, m_web, [this](bool tamam) { bitti(tamam); });
        QObject::connect(m_web, &vn::ui::WebBrowser::engineFailed, m_web, [this](const QString&) { bitti(false); });
    }
    ~TWebHaberTarayici() override { durdur(); }

    QWidget* widget() override { return m_web; }

    void ac(const QUrl& adres) override
    {
        m_bekliyor = true;
        m_web->navigate(adres);
        // The engine could not start: navigate showed its fallback at once.
        if (!m_web->engineLoaded())
            bitti(false);
    }

    void durdur() override
    {
        m_bekliyor = false;
        if (m_web->engineLoaded())
            m_web->stop();
    }

private:
    // One answer per page asked for.
    void bitti(bool tamam)
    {
        if (!m_bekliyor)
            return;
        m_bekliyor = false;
        if (yuklendi)
            yuklendi(tamam);
    }

    vn::ui::WebBrowser* m_web;
    bool m_bekliyor = false;
};

}  // namespace

std::function<std::unique_ptr<THaberTarayici>(QWidget*)> HaberTarayiciYap = [](QWidget* ebeveyn) {
    return std::unique_ptr<THaberTarayici>(new TWebHaberTarayici(ebeveyn));
};
