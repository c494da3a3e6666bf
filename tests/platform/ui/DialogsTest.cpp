/*
 * Exercises the dialog functions in two settings: with a scripted backend that records calls and
 * hands out queued answers, and with the Qt backend that opens real boxes, balloons and alerts.
 * Scripted tests queue their answers before asking, then inspect the recorded calls. Qt tests
 * schedule a callback before each blocking call, and that callback reads the box and closes it so
 * the call can return. The backend, the program title and the showing balloon are shared between
 * tests, so what a test changes has to be put back.
 */
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DesktopAlert.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "support/UiTestSupport.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

using namespace vn::ui;
using vn::test::DialogCall;

namespace {

class DialogsTest : public vn::test::UiTest {};

TEST_F(DialogsTest, ScriptedBackendRecordsEveryCallWithItsKindTitleAndText)
{
    QWidget target;
    Dialogs::message(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
    Dialogs::message(QStringLiteral("Bilgi"), QStringLiteral("Kayıt başarıyla silindi"));
    Dialogs::warning(QStringLiteral("Uyarı"), QStringLiteral("Ödeme Tarihi Seçilmemiş."));
    Dialogs::error(QStringLiteral("Hata"), QStringLiteral("Bağlantı kurulamadı"));
    Dialogs::balloon(&target, QStringLiteral("Cari Hesap Seçin"), QStringLiteral("Firma/Cari Hesap yok."),
                     BalloonIcon::None, 8000);
    Dialogs::desktopAlert(QStringLiteral("Başlık"), QStringLiteral("İleti"), 3000);

    const auto& calls = dialogs().calls();
    ASSERT_EQ(calls.size(), 6);
    EXPECT_EQ(calls[0].kind, DialogKind::Message);
    // The form that takes only a text is recorded with an empty title.
    EXPECT_EQ(calls[0].title, QString());
    EXPECT_EQ(calls[0].text, QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
    EXPECT_EQ(calls[2].kind, DialogKind::Warning);
    EXPECT_EQ(calls[3].kind, DialogKind::Error);
    EXPECT_EQ(calls[4].kind, DialogKind::Balloon);
    EXPECT_EQ(calls[4].at, &target);
    EXPECT_EQ(calls[4].ms, 8000);
    EXPECT_EQ(calls[5].kind, DialogKind::DesktopAlert);
    // The search matches part of a recorded text: this word occurs inside "Kayıt başarıyla
    // silindi".
    EXPECT_TRUE(dialogs().shown(QStringLiteral("başarıyla")));
    EXPECT_FALSE(dialogs().shown(QStringLiteral("başarısız")));
    EXPECT_EQ(dialogs().calls(DialogKind::Message).size(), 2);
}

TEST_F(DialogsTest, QueuedAnswersAreUsedInOrder)
{
    // The text given with an answer need only be a part of the question, here the end of "Hareket
    // Kaydını Silmek İstiyor musunuz?". An answer queued without a text accepts whichever question
    // comes next.
    dialogs().answerYes(QStringLiteral("Silmek İstiyor musunuz?"));
    dialogs().answerNo();
    dialogs().answer(mrCancel);
    dialogs().answerOk(QStringLiteral("ONAY"));  // matched by the title
    dialogs().answerInput(QStringLiteral("Şükrü"));
    dialogs().cancelInput();

    EXPECT_TRUE(Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("Hareket Kaydını Silmek İstiyor musunuz?")));
    EXPECT_FALSE(Dialogs::yesNo(QStringLiteral("KAYDET"), QStringLiteral("Değişiklikleri kaydetmek istiyor musunuz?")));
    EXPECT_EQ(Dialogs::yesNoCancel(QStringLiteral("KAYDET"), QStringLiteral("Kaydedilsin mi?")), mrCancel);
    EXPECT_TRUE(Dialogs::okCancel(QStringLiteral("ONAY"), QStringLiteral("Devam edilsin mi?")));
    EXPECT_EQ(Dialogs::inputBox(QStringLiteral("Ad"), QStringLiteral("Adınız:"), QStringLiteral("x")),
              QStringLiteral("Şükrü"));
    EXPECT_EQ(Dialogs::inputBox(QStringLiteral("Adet"), QStringLiteral("Kaç adet?"), QStringLiteral("1")),
              QStringLiteral("1"))
        << "Cancel returns the default text";
    // Six answers were queued and six questions asked; a remainder would mean that a question was
    // never put.
    EXPECT_EQ(dialogs().pendingAnswers(), 0);
    EXPECT_EQ(dialogs().calls().at(0).answer, mrYes);
    EXPECT_EQ(dialogs().last().kind, DialogKind::Input);
    // After a cancel the record holds the default text that was returned to the caller.
    EXPECT_EQ(dialogs().last().input, QStringLiteral("1"));
}

TEST_F(DialogsTest, UnexpectedOrMismatchedQuestionsFailTheTest)
{
    // One misuse of the script: queue prepares the answers, ask puts the question, and failure is
    // a part of the message the backend must report.
    struct Case {
        const char* what;
        std::function<void()> queue;
        std::function<void()> ask;
        const char* failure;
    };
    const Case cases[] = {
        {"no answer queued", [] {},
         [] { EXPECT_FALSE(Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("Silinsin mi?"))); },
         "unexpected Yes/No question"},
        {"another question than expected", [] { vn::test::dialogs().answerYes(QStringLiteral("Kaydedilsin mi")); },
         [] { Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("Silinsin mi?")); }, "was expected"},
        {"an answer that does not fit", [] { vn::test::dialogs().answerOk(); },
         [] { EXPECT_FALSE(Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("Silinsin mi?"))); },
         "does not fit"},
        {"an unexpected input box", [] {},
         [] { EXPECT_EQ(Dialogs::inputBox(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("d")),
                        QStringLiteral("d")); },
         "unexpected input box"},
    };
    for (const Case& c : cases) {
        // Starts each case with an empty script, so an answer left unused by one case cannot
        // satisfy the next.
        dialogs().reset();
        c.queue();
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter rep(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            // Failures raised in here land in results instead of failing this test, including
            // those from the expectations inside ask itself.
            c.ask();
        }
        // Checked once the intercepting reporter is gone, so a failure here counts as a real one.
        // Exactly one entry also proves the fallback value where ask tests it: a wrong return
        // value would add a second entry.
        ASSERT_EQ(results.size(), 1) << c.what;
        EXPECT_THAT(results.GetTestPartResult(0).message(), ::testing::HasSubstr(c.failure)) << c.what;
    }
}

// The Qt backend, answered by clicking the box that is showing.
class QtDialogsTest : public vn::test::UiTest {
protected:
    // A null backend selects the Qt one; the call returns the backend it replaces, which is kept
    // for TearDown.
    void SetUp() override { m_previous = Dialogs::setBackend(nullptr); }
    // Closes a balloon the test left showing, then gives the earlier backend back before the base
    // class cleans up.
    void TearDown() override
    {
        BalloonHint::cancel();
        Dialogs::setBackend(m_previous);
        UiTest::TearDown();
    }
    DialogsBackend* m_previous = nullptr;
};

// Must be called before the dialog function, which blocks in its own event loop: the zero timer
// fires inside that loop, when the box is already the active modal widget. fn has to close the
// box, since the dialog function returns only then. That blocking also lets callbacks capture the
// test's locals by reference.
template <class Fn>
void whenModalShows(Fn fn)
{
    QTimer::singleShot(0, [fn] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        fn(w);
    });
}

TEST_F(QtDialogsTest, QuestionShowsTitleTextAndTurkishButtons)
{
    QStringList buttons;
    QString title, text;
    whenModalShows([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        // Clicks by caption, so the test depends neither on button order nor on button roles.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("Hayır"))
                b->click();
    });
    EXPECT_FALSE(Dialogs::yesNo(QStringLiteral("DİKKAT"), QStringLiteral("Silmek İstiyor musunuz?")));
    EXPECT_EQ(title, QStringLiteral("DİKKAT"));
    EXPECT_EQ(text, QStringLiteral("Silmek İstiyor musunuz?"));
    // Compared without order, because the arrangement of buttons varies with the platform style.
    EXPECT_THAT(buttons, ::testing::UnorderedElementsAre(QStringLiteral("Evet"), QStringLiteral("Hayır")));

    whenModalShows([&](QWidget* w) {
        // The list still holds the two captions of the first box.
        buttons.clear();
        for (QAbstractButton* b : static_cast<QMessageBox*>(w)->buttons())
            buttons << b->text();
        static_cast<QMessageBox*>(w)->reject();  // closed by Esc or the title bar
    });
    EXPECT_EQ(Dialogs::yesNoCancel(QStringLiteral("KAYDET"), QStringLiteral("Kaydedilsin mi?")), mrCancel);
    EXPECT_THAT(buttons, ::testing::UnorderedElementsAre(QStringLiteral("Evet"), QStringLiteral("Hayır"),
                                                         QStringLiteral("İptal")));
}

// The program's texts break lines with "\r": the box shows them as line
// breaks, whichever kind of box; a box without a title gets the program's.
TEST_F(QtDialogsTest, CarriageReturnsShowAsLineBreaksAndTheProgramTitleIsTheDefault)
{
    // The title is shared by the whole program, so the old one is kept and restored at the end of
    // the test.
    const QString eski = Dialogs::programTitle();
    Dialogs::setProgramTitle(QStringLiteral("Velkora Nuvesta"));
    // A lone "\r" and a "\r\n" pair each become one "\n". In the second case the pair and the
    // plain "\n" thus give two breaks, not three, and in the first a trailing break is kept.
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Veri Tabanı yapılandırması \rveya Güncelleme Yapılmış denetleme gerekiyor.\r",
         "Veri Tabanı yapılandırması \nveya Güncelleme Yapılmış denetleme gerekiyor.\n"},
        {"bir\r\niki\nüç", "bir\niki\nüç"},
        {"satır yok", "satır yok"},
    };
    for (const auto& c : cases) {
        for (const DialogKind kind : {DialogKind::Message, DialogKind::Warning, DialogKind::YesNo}) {
            // Fresh in each pass: if the callback never ran, the empty text and NoIcon would fail
            // the checks below instead of passing on values from the previous box.
            QString title, text;
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            whenModalShows([&](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                ASSERT_NE(box, nullptr);
                title = box->windowTitle();
                text = box->text();
                icon = box->icon();
                box->reject();
            });
            // Question and warning get an empty title, while the message form takes none; all
            // three must end up with the program's title. The answer to the question does not
            // matter here.
            if (kind == DialogKind::YesNo)
                Dialogs::yesNo(QString(), QString::fromUtf8(c.text));
            else if (kind == DialogKind::Warning)
                Dialogs::warning(QString(), QString::fromUtf8(c.text));
            else
                Dialogs::message(QString::fromUtf8(c.text));
            EXPECT_EQ(text, QString::fromUtf8(c.shown)) << c.text;
            EXPECT_EQ(title, QStringLiteral("Velkora Nuvesta"));
            EXPECT_EQ(icon, kind == DialogKind::Warning    ? QMessageBox::Warning
                            : kind == DialogKind::YesNo    ? QMessageBox::Question
                                                           : QMessageBox::Information);
        }
    }
    Dialogs::setProgramTitle(eski);
}

TEST_F(QtDialogsTest, InputBoxCancelGivesTheDefaultAndOkTheTypedText)
{
    whenModalShows([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(Dialogs::inputBox(QStringLiteral("Adet"), QStringLiteral("Kaç adet?"), QStringLiteral("1")),
              QStringLiteral("1"));
    // The default passed to this box is empty, so the expected result can come only from the text
    // set here.
    whenModalShows([](QWidget* w) {
        auto* dlg = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->okButtonText(), QStringLiteral("Tamam"));
        EXPECT_EQ(dlg->cancelButtonText(), QStringLiteral("İptal"));
        dlg->setTextValue(QStringLiteral("İğdır"));
        dlg->accept();
    });
    EXPECT_EQ(Dialogs::inputBox(QStringLiteral("İl"), QStringLiteral("İl adı:"), QString()), QStringLiteral("İğdır"));
}

TEST_F(QtDialogsTest, ANewBalloonReplacesTheOneShowingAndPicksItsSide)
{
    QWidget window;
    window.resize(400, 300);
    // Both fields sit near the top of the window.
    auto* first = new QLineEdit(&window);
    first->setGeometry(10, 10, 100, 20);
    auto* second = new QLineEdit(&window);
    second->setGeometry(10, 50, 100, 20);
    window.show();

    Dialogs::balloon(first, QStringLiteral("CARİ SEÇİN"), QStringLiteral("Fatura Edilecek Cariyi Seçin"));
    BalloonHint* b1 = BalloonHint::current();
    ASSERT_NE(b1, nullptr);
    // The replaced balloon may be deleted at any time after the next call. The guarded pointer
    // then turns null, where a plain one would dangle, so the check below accepts either a deleted
    // or a hidden balloon.
    QPointer<BalloonHint> firstBalloon(b1);
    Dialogs::balloon(second, QStringLiteral("Ödeme Tarihi"), QStringLiteral("Tarihi seçmeyi unutmayın!"),
                     BalloonIcon::Warning, 5000);
    BalloonHint* b2 = BalloonHint::current();
    ASSERT_NE(b2, nullptr);
    EXPECT_TRUE(!firstBalloon || !firstBalloon->isVisible()) << "only the second balloon shows";
    EXPECT_EQ(b2->target(), second);
    EXPECT_EQ(b2->title(), QStringLiteral("Ödeme Tarihi"));
    EXPECT_TRUE(b2->below()) << "room below the control: the balloon hangs below";
    // Both values are in screen coordinates, since the field's own position is relative to its
    // window.
    EXPECT_GE(b2->y(), second->mapToGlobal(QPoint(0, 0)).y());

    // A control at the bottom of the screen gets its balloon above.
    const QRect avail = window.screen()->availableGeometry();
    // Puts the window's lower edge at the end of the usable screen area. With a height of 300 the
    // new field spans 275 to 295, which leaves about 5 pixels beneath it, too little for a
    // balloon.
    window.move(avail.left(), avail.bottom() - window.height());
    // Lets the move take effect before a position on the screen is worked out from it.
    QApplication::processEvents();
    auto* bottom = new QLineEdit(&window);
    bottom->setGeometry(10, window.height() - 25, 100, 20);
    // A child added to a window that is already visible stays hidden until it is shown explicitly.
    bottom->show();
    Dialogs::balloon(bottom, QStringLiteral("Uyarı"), QStringLiteral("Teslim edilme tarihi girilmemiş.."));
    ASSERT_NE(BalloonHint::current(), nullptr);
    EXPECT_FALSE(BalloonHint::current()->below());

    Dialogs::cancelBalloon();
    EXPECT_EQ(BalloonHint::current(), nullptr);
}

TEST_F(QtDialogsTest, BalloonClosesAfterItsTime)
{
    QLineEdit edit;
    edit.show();
    Dialogs::balloon(&edit, QStringLiteral("Kayıt Sil"), QStringLiteral("Kayıt Başarıyla Silindi."), BalloonIcon::Info,
                     50);
    ASSERT_NE(BalloonHint::current(), nullptr);
    // The balloon's timer needs a running event loop; 200 ms leaves ample slack over its 50.
    vn::test::processEvents(200);
    EXPECT_EQ(BalloonHint::current(), nullptr);
}

TEST_F(QtDialogsTest, DesktopAlertsStackAndCloseThemselves)
{
    Dialogs::desktopAlert(QStringLiteral("Vadesi Gelenler"), QStringLiteral("3 kaydın vadesi bugün doluyor."), 80);
    Dialogs::desktopAlert(QStringLiteral("İkinci"), QStringLiteral("Şimdi"), 80);
    // Read before events are processed, so neither 80 ms alert can have expired yet. The list runs
    // from the oldest alert to the newest.
    const QList<DesktopAlert*> shown = DesktopAlert::showing();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.at(0)->header(), QStringLiteral("Vadesi Gelenler"));
    EXPECT_EQ(shown.at(0)->message(), QStringLiteral("3 kaydın vadesi bugün doluyor."));
    // Screen y grows downwards, so the smaller value is the higher alert.
    EXPECT_LT(shown.at(1)->y(), shown.at(0)->y()) << "a newer alert stacks above the older one";
    vn::test::processEvents(800);
    EXPECT_TRUE(DesktopAlert::showing().isEmpty());
}

TEST_F(QtDialogsTest, TurkishTranslationsOfQtAreFound)
{
    // Depends on the machine running the tests: Qt's Turkish catalogue has to be installed there.
    EXPECT_TRUE(Dialogs::installTranslations()) << "qtbase_tr.qm (qt6-translations-l10n)";
}

}  // namespace
