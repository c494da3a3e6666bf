// The about window and the splash of the start-up: texts, the Windows line,
// the loader's lines, and closing by a click on the picture.
#include "core/ui/FormGetir.h"
#include "core/Globals.h"
#include "database/FrmHakkinda.h"
#include "platform/ui/ModalRunner.h"
#include "support/PaylasilanDurum.h"
#include "support/UiTestSupport.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>

namespace {

using vn::ui::ModalRunner;

// Drives the about window and the splash through a modal loop whose user is played by a script. A
// script is registered under the form's class name, runs with the form during showModal, and
// returns mrNone so that the result comes from the form itself. The tests then check what is left
// in the form and in ProgramBilgi(), which the whole program shares and which each test therefore
// clears first.
class HakkindaTest : public vn::test::UiTest {
protected:
    void TearDown() override
    {
        // The forms go before the base class takes down the UI surroundings they live in.
        FormlariKaldir();
        UiTest::TearDown();
    }
    vn::test::PaylasilanDurum durum;
};

TEST(HakkindaWinVer, OnlyTheFiveNamesOfThePlatformGetALine)
{
    struct Durum {
        const char* ad;
        bool bit64;
        const char* metin;
    };
    // Names match exactly and by case: "Win7" with bit64 gives "Windows 7 64bit", while "win7" and
    // "Win10" give an empty line.
    const Durum durumlar[] = {
        {"WinVista", false, "Windows Vista 32bit"}, {"WinXP", true, "Windows XP 64bit"},
        {"Win7", true, "Windows 7 64bit"},          {"Win8", false, "Windows 8 32bit"},
        {"Win81", true, "Windows 8.1 64bit"},       {"Win10", true, ""},
        {"Debian 12", false, ""},                   {"win7", true, ""},
        {"", false, ""},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(TFrmHakkinda::WinVerMetni(QLatin1String(d.ad), d.bit64), QString::fromUtf8(d.metin)) << d.ad;
}

TEST_F(HakkindaTest, AboutWindowShowsTheVersionAndClosesOnAClickOfThePicture)
{
    ProgramBilgi().SurumTXT = QStringLiteral("2.9.4");
    ProgramBilgi().mmInfo.clear();
    QStringList gorulen;
    ModalRunner::script(QStringLiteral("TFrmHakkinda"), [&gorulen](vn::ui::Form& f) {
        auto& h = static_cast<TFrmHakkinda&>(f);
        gorulen << h.LBLVersion->text() << h.LBLWinVer->text() << h.LBLWebAdresi->text();
        h.grab().save(vn::test::screenshotPath(QStringLiteral("hakkinda.png")));
        // A click anywhere on the picture, the texts over it included.
        const QPointF yer(40, 110);
        // Press and release go straight to ProgramIcon. The release names the left button but
        // holds none, as Qt reports a finished click.
        QMouseEvent bas(QEvent::MouseButtonPress, yer, h.mapToGlobal(yer), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(h.ProgramIcon, &bas);
        QMouseEvent birak(QEvent::MouseButtonRelease, yer, h.mapToGlobal(yer), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(h.ProgramIcon, &birak);
        return static_cast<int>(vn::ui::mrNone);
    });
    EXPECT_EQ(FormGetir(FrmHakkinda)->showModal(), vn::ui::mrOk);
    EXPECT_EQ(gorulen, (QStringList{QStringLiteral("Sürüm 2.9.4"), QString(), QStringLiteral("https://www.velkora.com.tr")}));
    EXPECT_FALSE(FrmHakkinda->isVisible());
    // Nothing was loaded, no window was made besides itself.
    EXPECT_FALSE(FrmHakkinda->Timer2->isActive());
    EXPECT_EQ(FrmHakkinda->MMYuklenen->toPlainText(), QStringLiteral("Başlıyor"));
    EXPECT_EQ(ProgramBilgi().mmInfo, QStringList{QStringLiteral("TFrmHakkinda Form Create")});
    // The platform's name is still recorded, although the Windows line above stayed empty.
    EXPECT_TRUE(ProgramBilgi().WinVersiyonTXT.size() > 0);
}

TEST_F(HakkindaTest, SplashWritesItsLinesAndClosesItself)
{
    ProgramBilgi().mmInfo.clear();
    auto* a = vn::ui::Form::create<TFrmHakkinda>();
    // Comes before showModal because Qt hides a visible widget when its window flags change.
    a->BTNIlkEkranClick();
    EXPECT_TRUE(a->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(a->windowFlags() & Qt::FramelessWindowHint);
    // The timer can fire only once events are processed, which happens in the script's loop below.
    a->Timer2->start();
    // The program's own modal loop: the timer runs the loader, which closes the window.
    ModalRunner::script(QStringLiteral("TFrmHakkinda"), [](vn::ui::Form& f) {
        auto& h = static_cast<TFrmHakkinda&>(f);
        h.grab().save(vn::test::screenshotPath(QStringLiteral("hakkinda-acilis.png")));
        EXPECT_FALSE(h.Sayac1->isHidden());
        EXPECT_FALSE(h.MMYuklenen->isHidden());
        // Ends as soon as the loader hides the window; the limit of 200 passes turns a loader that
        // never finishes into a failure instead of a hang.
        for (int i = 0; i < 200 && h.isVisible(); ++i)
            vn::test::processEvents(5);
        return static_cast<int>(vn::ui::mrNone);
    });
    EXPECT_EQ(a->showModal(), vn::ui::mrOk);
    const QStringList satirlar = a->MMYuklenen->toPlainText().split(u'\n');
    EXPECT_EQ(satirlar, QStringList{QStringLiteral("Yükleme başlıyor")} + TFrmHakkinda::YukleyiciSatirlari() +
                            QStringList{QStringLiteral("Yükleme Bitti")});
    // The start line, 14 loader lines and the end line.
    EXPECT_EQ(satirlar.size(), 16);
    EXPECT_EQ(a->SayacBaslangic->maximum(), 120);
    EXPECT_FALSE(a->Timer2->isActive());
    EXPECT_TRUE(ProgramBilgi().mmInfo.isEmpty());
    // The window is already closed here; a second closing must leave it hidden.
    a->BTNEkranBitisClick();
    EXPECT_FALSE(a->isVisible());
    delete a;
}

}  // namespace
