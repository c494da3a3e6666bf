/*
 * Downloads a news page and shows it in a QTextBrowser, one request at a time. ac() drops the
 * running request and starts another; m_cevap marks the reply that still counts, and its finished
 * handler fills the widget and reports through yuklendi. Callers get the browser from
 * HaberTarayiciYap.
 */
#include "core/shell/HaberTarayici.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTextBrowser>

namespace {

// The page is read into memory up to this size.
constexpr qint64 kHaberEnFazla = 2 * 1024 * 1024;

class TMetinHaberTarayici : public THaberTarayici {
public:
    explicit TMetinHaberTarayici(QWidget* ebeveyn) : m_metin(new QTextBrowser(ebeveyn))
    {
        m_metin->setObjectName(QStringLiteral("WebHaber"));
        m_metin->setOpenExternalLinks(true);
        m_metin->setFrameShape(QFrame::NoFrame);
    }
    ~TMetinHaberTarayici() override { durdur(); }

    QWidget* widget() override { return m_metin; }

    void ac(const QUrl& adres) override
    {
        durdur();
        QNetworkRequest istek(adres);
        istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        m_cevap = m_ag.get(istek);
        QNetworkReply* cevap = m_cevap;
        // Past 2 MiB the abort ends the reply with an error, so yuklendi gets false and the old
        // text stays.
        QObject::connect(cevap, &QNetworkReply::downloadProgress, cevap, [cevap](qint64 alinan, qint64) {
            if (alinan > kHaberEnFazla)
                cevap->abort();
        });
        QObject::connect(cevap, &QNetworkReply::finished, m_metin, [this, cevap] {
            cevap->deleteLater();
            // A reply that was stopped or replaced is only deleted, without touching the widget.
            if (m_cevap != cevap)
                return;
            // Cleared before yuklendi runs, so the callback may call ac() again.
            m_cevap = nullptr;
            const bool tamam = cevap->error() == QNetworkReply::NoError;
            if (tamam)
                m_metin->setHtml(QString::fromUtf8(cevap->readAll()));
            if (yuklendi)
                yuklendi(tamam);
        });
    }

    void durdur() override
    {
        if (QNetworkReply* c = m_cevap) {
            // Cleared first because abort() emits finished at once; the handler would otherwise
            // report a cancelled load as failed.
            m_cevap = nullptr;
            c->abort();
        }
    }

private:
    QNetworkAccessManager m_ag;
    QTextBrowser* m_metin;
    QPointer<QNetworkReply> m_cevap;
};

}  // namespace

std::function<std::unique_ptr<THaberTarayici>(QWidget*)> HaberTarayiciYap = [](QWidget* ebeveyn) {
    return std::unique_ptr<THaberTarayici>(new TMetinHaberTarayici(ebeveyn));
};
