// The error window: buttons, the hidden detail memo and its access code.
#include "core/ui/FrmError.h"
#include "core/ui/WebSayfa.h"

#include "common/KurulumAyar.h"
#include "platform/ui/ModalRunner.h"
#include "support/UiTestSupport.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Checks the error window end to end against a settings file that SetUp writes into a temporary
// home. SetUp points the environment at that folder, reloads the shared settings and then creates
// the form; TearDown deletes the form and puts the shared state back. The tests press the buttons,
// or double-click the bottom panel after queuing the input box's answer, and then look at which
// memo is visible.
class FrmErrorTest : public vn::test::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_home.isValid());
        qputenv("VNUVESTA_HOME", m_home.path().toUtf8());
        // The access code is an installation setting.
        QFile f(QDir(m_home.path()).filePath(KurulumAyar::dosyaAdi()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Kurulum]\nhataDetayErisimKodu=Kod-1234\n");
        f.close();
        // The settings object is shared by the process, so the new file counts only after a
        // reload. The assertion below proves that the reload read it.
        KurulumAyar::yenidenYukle();
        ASSERT_EQ(KurulumAyar::ortak().hataDetayErisimKodu(), QStringLiteral("Kod-1234"));
        m_form = vn::ui::Form::create<TfrmError>();
    }
    void TearDown() override
    {
        delete m_form;
        WebSayfa::Acici = nullptr;
        // The variable goes before the reload; otherwise the next test would start with this
        // folder's code.
        qunsetenv("VNUVESTA_HOME");
        KurulumAyar::yenidenYukle();
        UiTest::TearDown();
    }

    QTemporaryDir m_home;
    TfrmError* m_form = nullptr;
};

}  // namespace

TEST_F(FrmErrorTest, LayoutAndCaptions)
{
    EXPECT_EQ(m_form->windowTitle(), QStringLiteral("Hata Mesajı"));
    EXPECT_EQ(m_form->BTNDestekMesaj->text(), QStringLiteral("DESTEK MESAJI GÖNDER"));
    EXPECT_EQ(m_form->BTNKapat->text(), QStringLiteral("KAPAT"));
    m_form->mmHata->setPlainText(QStringLiteral("HATA : \nno such table: Kx_1_1_Yok\nAdoCariListe"));
    m_form->show();
    EXPECT_TRUE(m_form->mmHata->isVisible());
    EXPECT_FALSE(m_form->mmHataDestek->isVisible());
    m_form->grab().save(vn::test::screenshotPath(QStringLiteral("frmError.png")));
    m_form->hide();
}

TEST_F(FrmErrorTest, AccessCodeGestureShowsTheDetails)
{
    struct Durum {
        bool iptal;
        QString girilen;
        bool gorunur;
    };
    // The rows run on one window and nothing hides the memo between them. The accepted code
    // therefore comes last: a match further up could leave the memo visible for the refusals after
    // it.
    const Durum durumlar[] = {
        {false, QStringLiteral("yanlış"), false},
        {false, QStringLiteral("kod-1234"), false},  // case matters
        {false, QStringLiteral(" Kod-1234"), false},
        {false, QString(), false},
        {true, QString(), false},                    // Cancel gives the empty default
        {false, QStringLiteral("Kod-1234"), true},
    };
    m_form->show();
    for (const Durum& d : durumlar) {
        if (d.iptal)
            dialogs().cancelInput();
        else
            dialogs().answerInput(d.girilen);
        // The gesture: a double click on the bottom panel.
        QTest::mouseDClick(m_form->PNLAlt, Qt::LeftButton);
        EXPECT_EQ(m_form->mmHataDestek->isVisible(), d.gorunur) << d.girilen.toStdString();
    }
    EXPECT_EQ(dialogs().calls(vn::ui::DialogKind::Input).size(), 6);
    m_form->hide();
}

TEST_F(FrmErrorTest, EmptyCodeNeverOpensTheDetails)
{
    // With an empty setting the empty answer below equals the stored code, so a plain comparison
    // would open the memo. The test demands a refusal.
    QFile f(QDir(m_home.path()).filePath(KurulumAyar::dosyaAdi()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Kurulum]\nhataDetayErisimKodu=\n");
    f.close();
    KurulumAyar::yenidenYukle();
    dialogs().answerInput(QString());
    m_form->PNLAltDblClick();
    // The form is not shown here, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the memo would appear with its form.
    EXPECT_FALSE(m_form->mmHataDestek->isVisibleTo(m_form));
}

TEST_F(FrmErrorTest, ButtonsCloseAndOpenTheContactPage)
{
    QStringList acilan;
    // The hook takes the place of the real page opener and holds a reference to a local list,
    // which is why TearDown clears it.
    WebSayfa::Acici = [&](TWebPencere p, const QString& url) {
        EXPECT_EQ(p, TWebPencere::Explorer);
        acilan << url;
    };
    m_form->BTNDestekMesaj->click();
    ASSERT_EQ(acilan.size(), 1);
    EXPECT_EQ(acilan[0], WebSayfa::IletisimAdresi());
    EXPECT_TRUE(acilan[0].startsWith(QStringLiteral("https://")));

    // showModal() below runs this script. The script presses the button and brings no result of
    // its own.
    vn::ui::ModalRunner::script(QStringLiteral("TfrmError"), [](vn::ui::Form& f) {
        static_cast<TfrmError&>(f).BTNKapat->click();
        return static_cast<int>(vn::ui::mrNone);
    });
    m_form->showModal();
    EXPECT_FALSE(m_form->isVisible());
    vn::ui::ModalRunner::removeScript(QStringLiteral("TfrmError"));
}
