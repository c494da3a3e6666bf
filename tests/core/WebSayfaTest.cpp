// The maker's pages: the addresses the one opener hands on, and the browser,
// help and support windows on pages of a loopback server.
#include "core/ui/WebSayfa.h"

#include "common/KurulumAyar.h"
#include "core/ui/FrmExpYardim.h"
#include "core/ui/FrmExplorer.h"
#include "core/ui/FrmOnlineDestek.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WebBrowser.h"
#include "support/LoopbackHttpServer.h"
#include "support/UiTestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

using vn::test::LoopbackHttpServer;

// Builds a small page whose title and heading are the same text. The tests read the title back
// from the tab or the window caption to know which page has arrived, and the charset is declared
// so that the Turkish letters survive.
QByteArray sayfa(const QByteArray& baslik)
{
    return "<html><head><meta charset=\"utf-8\"><title>" + baslik + "</title></head><body style=\"font-size:28px\">"
           "<h1>" + baslik + "</h1><p>Çağrı merkezi: ĞÜŞİÖÇ ğüşıöç</p></body></html>";
}

// Gives each test its own program folder and installation file, and removes the three global
// windows afterwards. Tests put their hosts in the file with kurulum and either replace
// WebSayfa::Acici to record what would open or let the real windows load pages from the loopback
// server.
class WebSayfaTest : public vn::test::UiTest {
protected:
    // The variable is set before the reload, so that the settings are read from the temporary
    // folder and not from the one used before.
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_home.isValid());
        qputenv("VNUVESTA_HOME", m_home.path().toUtf8());
        KurulumAyar::yenidenYukle();
    }
    // Undoes the test in order: the opener first, since it may hold references to variables of the
    // finished test, then the windows, and the settings only after the variable is gone, so that
    // the reload no longer looks in the temporary folder.
    void TearDown() override
    {
        WebSayfa::Acici = nullptr;
        // The casts give the three pointers one type, which the loop's list needs. A window the
        // test never made is null, and delete ignores that.
        for (vn::ui::Form* f : {static_cast<vn::ui::Form*>(FrmExplorer), static_cast<vn::ui::Form*>(FrmExpYardim),
                                static_cast<vn::ui::Form*>(FrmOnlineDestek)})
            delete f;
        // The globals would otherwise still point at deleted windows when the next test runs.
        FrmExplorer = nullptr;
        FrmExpYardim = nullptr;
        FrmOnlineDestek = nullptr;
        vn::ui::ModalRunner::clearScripts();
        qunsetenv("VNUVESTA_HOME");
        KurulumAyar::yenidenYukle();
        UiTest::TearDown();
    }
    // The installation file's section.
    void kurulum(const QByteArray& satirlar)
    {
        // Opening for writing empties the file, so a second call replaces the earlier settings
        // instead of adding to them.
        QFile f(QDir(m_home.path()).filePath(KurulumAyar::dosyaAdi()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Kurulum]\n" + satirlar);
        f.close();
        // Without the reload the program would go on with the settings read in SetUp.
        KurulumAyar::yenidenYukle();
    }
    // Loads the address in the window's browser and waits for the page.
    static void yukleVeBekle(TFrmExplorer* f, const QString& adres)
    {
        // The spy has to exist before Git starts the load, or a page that finishes quickly would
        // be missed and the wait would run its full 30 seconds.
        QSignalSpy bitti(f->WebBrowser1, &vn::ui::WebBrowser::loadFinished);
        f->Git(adres);
        ASSERT_TRUE(bitti.wait(30000)) << adres.toStdString();
    }

    // A new folder for each test, as GoogleTest makes a new fixture object every time; it is
    // removed with the object, after TearDown.
    QTemporaryDir m_home;
};

// One call of the opener as recorded: the window asked for and the address handed to it.
struct Acilan {
    TWebPencere pencere;
    QString adres;
};

TEST_F(WebSayfaTest, OpenerGetsTheAddressOfEachPage)
{
    // The help host ends with a slash and the support host does not; the expected addresses have a
    // single slash before the path either way.
    kurulum("YardimSunucusu=https://yardim.example/\nDestekSunucusu=https://destek.example\n"
            "DestekSayfasiAdresi=https://www.example/iletisim\n");
    QList<Acilan> acilan;
    // With the opener replaced no window is made, only the request is recorded.
    WebSayfa::Acici = [&](TWebPencere p, const QString& a) { acilan << Acilan{p, a}; };
    // One way to open a page, with the window and the address it must lead to. The help number
    // ends up in the query: YardimAc(81) gives yardimid=81.
    struct Durum {
        std::function<void()> ac;
        TWebPencere pencere;
        const char* adres;
    } durumlar[] = {
        {[] { WebSayfa::YardimAc(81); }, TWebPencere::Yardim, "https://yardim.example/html/yardimoku.php?yardimid=81"},
        {[] { WebSayfa::YardimAc(94); }, TWebPencere::Yardim, "https://yardim.example/html/yardimoku.php?yardimid=94"},
        {[] { WebSayfa::DestekAc(); }, TWebPencere::Destek,
         "https://destek.example/online/messenger-destek.php?DestekUserID=000"},
        {[] { WebSayfa::SayfaAc(WebSayfa::IletisimAdresi()); }, TWebPencere::Explorer, "https://www.example/iletisim"},
    };
    for (const Durum& d : durumlar) {
        acilan.clear();
        d.ac();
        // An assertion that stops the test, because the lines after it read the first entry.
        ASSERT_EQ(acilan.size(), 1) << d.adres;
        EXPECT_EQ(acilan[0].pencere, d.pencere) << d.adres;
        EXPECT_EQ(acilan[0].adres, QString::fromUtf8(d.adres));
    }
    EXPECT_EQ(dialogs().count(), 0);
}

TEST_F(WebSayfaTest, AHostSetEmptyOpensNothingAndSaysSo)
{
    // One host is empty and the other holds two blanks; both count as not set.
    kurulum("YardimSunucusu=\nDestekSunucusu=  \n");
    int acilan = 0;
    WebSayfa::Acici = [&](TWebPencere, const QString&) { ++acilan; };
    WebSayfa::YardimAc(81);
    WebSayfa::DestekAc();
    EXPECT_EQ(acilan, 0);
    // One message for each of the two attempts.
    EXPECT_EQ(dialogs().calls().size(), 2);
    EXPECT_TRUE(dialogs().shown(QStringLiteral("Bu sayfanın adresi ayarlanmamış")));
    // Without a host the address is empty as a whole, not a bare path.
    EXPECT_TRUE(WebSayfa::YardimAdresi(81).isEmpty());
}

// Visiting A, B, C, going back twice and opening D leaves A, D; the buttons,
// Alt+arrows, the address list and the tab's title follow.
TEST_F(WebSayfaTest, BrowserWindowKeepsItsHistory)
{
    LoopbackHttpServer sunucu;
    // Longer than 50 characters, so that the shortening of the tab's title can be seen.
    const QByteArray uzun = "Çok Uzun Başlıklı Sayfa D: ĞÜŞİÖÇ ğüşıöç ve devamı, elli harften uzun";
    for (const auto& [yol, baslik] : {std::pair{"/a", QByteArray("Sayfa A")}, std::pair{"/b", QByteArray("Sayfa B")},
                                      std::pair{"/c", QByteArray("Sayfa C")}, std::pair{"/d", uzun}})
        sunucu.setResource(QString::fromLatin1(yol), {sayfa(baslik), "text/html; charset=utf-8", {}, {}, true});
    auto adres = [&](const char* yol) { return sunucu.url(QString::fromLatin1(yol)).toString(); };

    TFrmExplorer* f = vn::ui::Form::create<TFrmExplorer>();
    // The global takes the window over, so that TearDown deletes it even if an assertion ends the
    // test early.
    FrmExplorer = f;
    f->resize(900, 600);
    vn::test::showActive(f);
    EXPECT_FALSE(f->PNLAdres->isVisible());
    EXPECT_FALSE(f->BTNGeri->isEnabled());
    EXPECT_FALSE(f->BTNIleri->isEnabled());
    for (const char* y : {"/a", "/b", "/c"})
        yukleVeBekle(f, adres(y));
    EXPECT_EQ(f->HistoryList, (QStringList{adres("/a"), adres("/b"), adres("/c")}));
    // The index counts from 0, so after three pages the current one is 2.
    EXPECT_EQ(f->HistoryIndex, 2);
    EXPECT_TRUE(f->BTNGeri->isEnabled());
    EXPECT_FALSE(f->BTNIleri->isEnabled());

    {
        QSignalSpy bitti(f->WebBrowser1, &vn::ui::WebBrowser::loadFinished);
        vn::test::clickKey(f->TBSayfa, Qt::Key_Left, Qt::AltModifier);
        ASSERT_TRUE(bitti.wait(30000));
    }
    // Going back moves only the index; C stays in the list, which is why Forward is enabled.
    EXPECT_EQ(f->HistoryIndex, 1);
    EXPECT_TRUE(f->BTNIleri->isEnabled());
    {
        QSignalSpy bitti(f->WebBrowser1, &vn::ui::WebBrowser::loadFinished);
        f->BTNGeri->click();
        ASSERT_TRUE(bitti.wait(30000));
    }
    EXPECT_EQ(f->HistoryIndex, 0);
    EXPECT_EQ(f->URLs->currentText(), adres("/a"));
    EXPECT_EQ(f->TBSayfa->tabText(0), QStringLiteral("Sayfa A..."));
    EXPECT_FALSE(f->BTNGeri->isEnabled());
    // Alt+Left on the first page does nothing.
    vn::test::clickKey(f->TBSayfa, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(f->HistoryIndex, 0);

    // Opened from index 0, D drops B and C, which lie after it, and becomes entry 1, the last one,
    // so Forward has nowhere to go.
    yukleVeBekle(f, adres("/d"));
    EXPECT_EQ(f->HistoryList, (QStringList{adres("/a"), adres("/d")}));
    EXPECT_EQ(f->HistoryIndex, 1);
    EXPECT_FALSE(f->BTNIleri->isEnabled());
    // The address list: the last address gone to first, each once.
    QStringList liste;
    for (int i = 0; i < f->URLs->count(); ++i)
        liste << f->URLs->itemText(i);
    // Going back counts as a visit here. After A, B, C the list is C, B, A; back to B makes it B,
    // C, A; back to A makes it A, B, C; D then goes first. Unlike the history, it keeps B and C.
    EXPECT_EQ(liste, (QStringList{adres("/d"), adres("/a"), adres("/b"), adres("/c")}));
    // The cut is at 50 characters, not bytes, and the dots follow short titles too, as "Sayfa
    // A..." showed.
    EXPECT_EQ(f->TBSayfa->tabText(0), QString::fromUtf8(uzun).left(50) + QStringLiteral("..."));
    EXPECT_EQ(f->SayacWeb->value(), 100);
    // The page's picture follows its load a moment later.
    vn::test::processEvents(1000);
    f->grab().save(vn::test::screenshotPath(QStringLiteral("web-tarayici.png")));
}

TEST_F(WebSayfaTest, HelpAndSupportWindowsOnTheLoopbackServer)
{
    LoopbackHttpServer sunucu;
    sunucu.setResource(QStringLiteral("/html/yardimoku.php"), {sayfa("Yardım 81"), "text/html; charset=utf-8", {}, {}, true});
    sunucu.setResource(QStringLiteral("/online/messenger-destek.php"),
                       {sayfa("Canlı Destek"), "text/html; charset=utf-8", {}, {}, true});
    // Both hosts point at the one test server; the path alone tells the two pages apart.
    const QByteArray kok = sunucu.url(QString()).toString().toUtf8();
    kurulum("YardimSunucusu=" + kok + "\nDestekSunucusu=" + kok + "\n");

    QString yardimAdresi;
    QString sekme;
    // Registered before YardimAc, because that call returns only once the window has been closed,
    // and the script is what closes it.
    vn::ui::ModalRunner::script(QStringLiteral("TFrmExpYardim"), [&](vn::ui::Form& w) {
        auto& y = static_cast<TFrmExpYardim&>(w);
        EXPECT_TRUE(QTest::qWaitFor([&] { return y.TBSayfa->tabText(0) == QStringLiteral("Yardım 81..."); }, 30000));
        // Copied out while the window is open, since closing replaces the page with an empty one.
        yardimAdresi = y.WebBrowser1->url().toString();
        sekme = y.TBSayfa->tabText(0);
        EXPECT_FALSE(y.PNLAnaButton->isVisible());
        return static_cast<int>(vn::ui::mrClose);
    });
    WebSayfa::YardimAc(81);
    ASSERT_NE(FrmExpYardim, nullptr);
    EXPECT_EQ(yardimAdresi, QString::fromUtf8(kok) + QStringLiteral("/html/yardimoku.php?yardimid=81"));
    EXPECT_EQ(sekme, QStringLiteral("Yardım 81..."));
    // Closing leaves an empty page behind.
    EXPECT_EQ(FrmExpYardim->WebBrowser1->url(), QUrl(QStringLiteral("about:blank")));

    // The support window: on top, connected once; asked for again while it
    // shows, it only comes back to normal size at the front.
    sunucu.clearRequests();
    // No script is needed: the support window is not modal, so the call returns while it is
    // showing.
    WebSayfa::DestekAc();
    ASSERT_NE(FrmOnlineDestek, nullptr);
    EXPECT_TRUE(FrmOnlineDestek->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(QTest::qWaitFor([] { return FrmOnlineDestek->windowTitle() == QStringLiteral("Canlı Destek"); }, 30000));
    // Minimised so that the second DestekAc has something to restore.
    FrmOnlineDestek->showMinimized();
    WebSayfa::DestekAc();
    vn::test::processEvents(300);
    EXPECT_TRUE(FrmOnlineDestek->isVisible());
    EXPECT_FALSE(FrmOnlineDestek->windowState() & Qt::WindowMinimized);
    int destek = 0;
    // Counts only the support page with its exact query, so other requests a browser makes do not
    // matter. A second load by the repeated DestekAc would make it 2.
    for (const auto& r : sunucu.requests())
        destek += r.path == "/online/messenger-destek.php" && r.query == "DestekUserID=000";
    EXPECT_EQ(destek, 1);
}

}  // namespace
