// The embedded browser: the engine module loads on first use and renders a
// page of a loopback server; without the module the widget says so and
// offers the desktop's browser.
#include "platform/ui/WebBrowser.h"

#include "support/LoopbackHttpServer.h"
#include "support/UiTestSupport.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Both texts go into the page as raw bytes, so they have to be UTF-8, as the meta tag says, and
// are not escaped for HTML.
QByteArray sayfa(const char* baslik, const char* govde)
{
    return QByteArrayLiteral("<html><head><meta charset=\"utf-8\"><title>") + baslik
           + QByteArrayLiteral("</title></head><body><h1>") + govde + QByteArrayLiteral("</h1></body></html>");
}

// QDesktopServices calls its handler by slot name, so this needs Q_OBJECT and a slot. As the class
// lives in a .cpp file, its moc output is included at the end.
class UrlKaydedici : public QObject {
    Q_OBJECT
public:
    QList<QUrl> adresler;
public slots:
    void ac(const QUrl& u) { adresler << u; }
};

TEST(WebBrowserTest, LoadsTheEngineOnFirstPageAndPrintsIt)
{
    vn::test::LoopbackHttpServer sunucu;
    sunucu.setResource(QStringLiteral("/a.html"), {sayfa("Yardım Sayfası", "Merhaba ĞÜŞİÖÇ"), "text/html; charset=utf-8", {}, {}, true});
    vn::ui::WebBrowser b;
    b.resize(640, 400);
    b.show();
    // A widget that shows no page has loaded nothing.
    EXPECT_FALSE(b.engineLoaded());
    b.navigate(QUrl(QStringLiteral("about:blank")));
    // A blank address does not count as a page and must not bring the engine in.
    EXPECT_FALSE(b.engineLoaded());

    // The spies are connected before navigate, so a signal sent early is not missed.
    QSignalSpy bitti(&b, &vn::ui::WebBrowser::loadFinished);
    QSignalSpy baslik(&b, &vn::ui::WebBrowser::titleChanged);
    b.navigate(sunucu.url(QStringLiteral("/a.html")));
    ASSERT_TRUE(b.engineLoaded()) << b.engineError().toStdString();
    EXPECT_TRUE(vn::ui::WebBrowser::moduleLoaded());
    ASSERT_TRUE(bitti.wait(30000));
    EXPECT_TRUE(bitti.takeFirst().at(0).toBool());
    EXPECT_EQ(b.title(), QStringLiteral("Yardım Sayfası"));
    EXPECT_FALSE(baslik.isEmpty());
    EXPECT_EQ(b.url(), sunucu.url(QStringLiteral("/a.html")));

    // Printing goes through the engine (which hands the printer the page as
    // a picture): one page comes out.
    QTemporaryDir tmp;
    QPrinter yazici(QPrinter::HighResolution);
    yazici.setOutputFormat(QPrinter::PdfFormat);
    yazici.setOutputFileName(tmp.filePath(QStringLiteral("sayfa.pdf")));
    ASSERT_TRUE(b.print(&yazici));
    // The external pdfinfo tool counts the pages. The word boundary in the pattern keeps 10 or 12
    // pages from passing as 1.
    QProcess bilgi;
    bilgi.start(QStringLiteral("pdfinfo"), {yazici.outputFileName()});
    ASSERT_TRUE(bilgi.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(bilgi.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));
}

TEST(WebBrowserTest, WithoutTheModuleOffersTheDesktopBrowser)
{
    // The module stays loaded for the whole process, so the missing case can't be played through
    // once another test has loaded it.
    if (vn::ui::WebBrowser::moduleLoaded())
        GTEST_SKIP() << "the engine is loaded in this process already";
    const QString eski = vn::ui::WebBrowser::modulePath();
    vn::ui::WebBrowser::setModulePath(QStringLiteral("/yok/libvn_webengine.so"));
    vn::ui::WebBrowser b;
    QSignalSpy hata(&b, &vn::ui::WebBrowser::engineFailed);
    const QUrl adres(QStringLiteral("https://yardim.example/html/yardimoku.php?yardimid=7"));
    b.navigate(adres);
    // The path is static and shared by later browsers. It is put back before the first assertion
    // that could leave the test.
    vn::ui::WebBrowser::setModulePath(eski);
    EXPECT_FALSE(b.engineLoaded());
    ASSERT_EQ(hata.count(), 1);
    EXPECT_TRUE(b.fallbackLabel()->text().contains(QStringLiteral("Web tarayıcısı bileşeni yüklenemedi")));
    EXPECT_TRUE(b.fallbackLabel()->isVisibleTo(&b));

    UrlKaydedici kayit;
    // While this handler is set, the click hands the address to kayit instead of opening a
    // browser. It is unset again before kayit goes out of scope.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &kayit, "ac");
    b.desktopButton()->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(kayit.adresler, QList<QUrl>{adres});
}

}  // namespace

#include "WebBrowserTest.moc"
