// The debit/credit entry dialog's account page and keys on both engines:
// the account box (matching cards, a title accepted with Enter, the checks
// of "İleri"), the header with the account's picture, "Oto.Kod Ver" and
// Ctrl+F6 by the empty-only setting, Enter moving through the fields, the
// hidden buttons, and pictures of both pages.
#include "CariKartSecFixture.h"

#include "accounts/CariKurulum.h"
#include "accounts/FrmCariHareketEkleDuzelt.h"
#include "core/ui/FormGetir.h"
#include "core/Numaralama.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/WebSayfa.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Wizard.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using vn::ui::ModalRunner;

namespace {

// Used both to register the dialog's script and to remove it in TearDown, so the two must keep the
// same key.
const QString kGiris = QStringLiteral("TFrmCariHareketEkleDuzelt");
const QString kSeri = QStringLiteral("CariHareketEvrakNo");

// Each test gets three cards: a live one with full address data and a picture, a deleted one and
// one marked as old. The tests run inside ac(), which opens the dialog, lets the test act on it
// and drops the unsaved entry afterwards.
class FrmCariHareketEkleDuzeltTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        // A skip or fatal failure in the base only returns from the base SetUp, so it has to be
        // checked here before anything is written to the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        CariKur();
        // The picture must exist as a real file, because the card stores only its path and the
        // header is expected to show it.
        const QString resim = m_dizin.filePath(QStringLiteral("aksu.png"));
        QImage kare(48, 48, QImage::Format_RGB32);
        kare.fill(Qt::darkGreen);
        ASSERT_TRUE(kare.save(resim));
        // The header labels are later compared with exactly these values; city and district are
        // expected joined as "İZMİR ÖDEMİŞ".
        canli = kart(QStringLiteral("AKSU ÇİFTLİĞİ"),
                     {{QStringLiteral("Adres1"), QStringLiteral("Çarşı Mah. Gül Sok. 4")},
                      {QStringLiteral("Sehir1"), QStringLiteral("İZMİR")},
                      {QStringLiteral("Ilce1"), QStringLiteral("ÖDEMİŞ")},
                      {QStringLiteral("Tel1"), QStringLiteral("0232 555 10 20")},
                      {QStringLiteral("ResimYolu"), resim}});
        silinmis = kart(QStringLiteral("AKSAK SİLİNMİŞ"), {{QStringLiteral("Silindi"), true}});
        eski = kart(QStringLiteral("AKSEL ESKİ"), {{QStringLiteral("EskiCari"), true}});
    }
    void TearDown() override
    {
        // The script refers to locals of ac() that are gone by now, so it must not stay registered
        // for a later test.
        ModalRunner::removeScript(kGiris);
        WebSayfa::Acici = nullptr;
        // The setting is shared by the whole program; the number test changes it, and later tests
        // need the earlier value.
        ProgramAyari().CBKodBolumuBossaKodVer = m_bossaKodVer;
        CariKartSecTest::TearDown();
    }

    // Opens a new entry (of the caller's account, 0 none); the script plays the user on the shown dialog.
    void ac(const std::function<void(TFrmCariHareketEkleDuzelt&)>& oyna, int cari = 0)
    {
        // All checks of a test sit inside the script. Without this flag a dialog that never opened
        // would let the test pass unnoticed.
        bool gosterildi = false;
        ModalRunner::script(kGiris, [&](vn::ui::Form& w) {
            auto& e = static_cast<TFrmCariHareketEkleDuzelt&>(w);
            gosterildi = true;
            vn::test::showActive(&e);
            oyna(e);
            // The opened entry is still being edited; cancelling drops it before the dialog
            // closes, so no test leaves a movement behind.
            e.AdoHareketCH->cancel();
            return static_cast<int>(vn::ui::mrCancel);
        });
        // The script runs within this call, which is why it may capture locals by reference and
        // why the flag can be read right after it.
        FormGetir(FrmCariHareketEkleDuzelt)->CariHareketGirForm(0, cari, CHGYeniEkle);
        EXPECT_TRUE(gosterildi);
    }
    // Focus is set first so that a later odakta() check on the same widget shows whether the key
    // moved it away.
    static void enter(QWidget* w)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
    }
    // Compound editors may hand the focus to an inner line edit, so a focused descendant counts
    // too. The widget itself needs its own comparison, as isAncestorOf() is false for it; with no
    // focus at all the answer is false.
    static bool odakta(QWidget* w)
    {
        QWidget* f = QApplication::focusWidget();
        return f && (f == w || w->isAncestorOf(f));
    }

    int canli = 0, silinmis = 0, eski = 0;
    // Read when the fixture is constructed, before any test body runs, so TearDown has a valid
    // value even if SetUp returned early.
    bool m_bossaKodVer = ProgramAyari().CBKodBolumuBossaKodVer;
    QTemporaryDir m_dizin;
};

// Goes back to the account page once and tries the titles there in turn. A failed ASSERT leaves
// only the inner lambda, so ac() still cancels the entry and closes the dialog.
TEST_P(FrmCariHareketEkleDuzeltTest, AccountPageTakesATitleWithEnterAndChecksItOnNext)
{
    auto& dlg = vn::test::dialogs();
    ac([&](TFrmCariHareketEkleDuzelt& e) {
        EXPECT_EQ(e.Wizard->currentIndex(), 1);  // always opens on the movement
        ASSERT_TRUE(e.Wizard->back());
        ASSERT_EQ(e.Wizard->currentIndex(), 0);
        EXPECT_FALSE(e.ImgCariResim->isVisibleTo(&e));

        // Typing refills the drop-down with the matching cards.
        e.CmbCari->lineEdit()->setFocus();
        // Real key presses are sent here, since setting the text from code does not raise the line
        // edit's textEdited signal.
        QTest::keyClicks(e.CmbCari->lineEdit(), QStringLiteral("AKSU"));
        EXPECT_GE(e.CmbCari->findText(QStringLiteral("AKSU ÇİFTLİĞİ")), 0);

        // The order matters. The unknown title is repeated after the deleted card to prove that
        // CariID falls back from that card's id to 0 instead of keeping the old account. The live
        // card has to be last, because its "İleri" leaves the page that the other rows need.
        struct Durum {
            const char* unvan;
            int cari;
            const char* red;  // the message of "İleri", null: goes on
        } const durumlar[] = {
            {"YOK BÖYLE BİR FİRMA", 0, "Bir Kişi/Firma Seçin "},
            // A deleted card is found so that the page can say it is deleted,
            // also as the drop-down marks it.
            {"AKSAK SİLİNMİŞ", silinmis, "BU CARİ HESAP SİLİNMİŞ. Borç alacak Kaydı işlenemez."},
            {"YOK BÖYLE BİR FİRMA", 0, "Bir Kişi/Firma Seçin "},
            {"[SİLİNDİ] AKSAK SİLİNMİŞ", silinmis, "BU CARİ HESAP SİLİNMİŞ. Borç alacak Kaydı işlenemez."},
            {"AKSEL ESKİ", eski, "BU CARİ HESAP ESKİ CARİ OLARAK İŞARETLENMİŞ. Borç alacak Kaydı işlenemez."},
            {"AKSU ÇİFTLİĞİ", canli, nullptr},
        };
        for (const Durum& d : durumlar) {
            SCOPED_TRACE(d.unvan);
            e.CmbCari->setEditText(QString::fromUtf8(d.unvan));
            enter(e.CmbCari->lineEdit());
            EXPECT_FALSE(odakta(e.CmbCari));  // accepted and moved on
            EXPECT_EQ(e.AdoHareketCH->field(QStringLiteral("CariID")).asInteger(), d.cari);
            if (d.cari == canli) {
                EXPECT_EQ(e.LblUnvan->text(), QStringLiteral("AKSU ÇİFTLİĞİ"));
                EXPECT_EQ(e.LblAdres->text(), QStringLiteral("Çarşı Mah. Gül Sok. 4"));
                EXPECT_EQ(e.LblIlIlce->text(), QStringLiteral("İZMİR ÖDEMİŞ"));
                EXPECT_EQ(e.LblTelefon->text(), QStringLiteral("0232 555 10 20"));
                EXPECT_TRUE(e.ImgCariResim->isVisibleTo(&e));
                if (isLocal()) {
                    EXPECT_TRUE(e.grab().save(vn::test::screenshotPath(QStringLiteral("cari-borc-alacak-sayfa1.png"))));
                }
            }
            // Two rows expect the same message, so the count shows that this press raised a new
            // one and that last() is not left over from an earlier row.
            const qsizetype once = dlg.calls().size();
            EXPECT_EQ(e.Wizard->next(), d.red == nullptr);
            if (d.red) {
                ASSERT_GT(dlg.calls().size(), once);
                EXPECT_EQ(dlg.last().text, QString::fromUtf8(d.red));
                EXPECT_EQ(e.Wizard->currentIndex(), 0);
                EXPECT_TRUE(odakta(e.CmbCari));
            }
        }
        // Reached through the last row only, whose "İleri" succeeded; the refused rows all stayed
        // on page 0.
        EXPECT_EQ(e.Wizard->currentIndex(), 1);
        EXPECT_TRUE(odakta(e.EdtTarih));
        if (isLocal()) {
            EXPECT_TRUE(e.grab().save(vn::test::screenshotPath(QStringLiteral("cari-borc-alacak-sayfa2.png"))));
        }
    });
}

// An account handed over by the caller skips the account page, since the dialog opens on the
// movement. The test therefore steps back first, so that "İleri" runs the same check as for a
// typed title.
TEST_P(FrmCariHareketEkleDuzeltTest, DeletedAccountOfTheCallerIsRefusedByNext)
{
    auto& dlg = vn::test::dialogs();
    ac([&](TFrmCariHareketEkleDuzelt& e) {
        EXPECT_EQ(e.LblUnvan->text(), QStringLiteral("AKSAK SİLİNMİŞ"));
        ASSERT_TRUE(e.Wizard->back());
        EXPECT_FALSE(e.Wizard->next());
        EXPECT_EQ(dlg.last().text, QStringLiteral("BU CARİ HESAP SİLİNMİŞ. Borç alacak Kaydı işlenemez."));
        EXPECT_EQ(e.Wizard->currentIndex(), 0);
    }, silinmis);
}

// Covers both ways to ask for a number. With the setting off a filled "EL-7" is replaced; with it
// on "EL-7" stays and the series does not advance, while an empty field still gets a number.
TEST_P(FrmCariHareketEkleDuzeltTest, NumberButtonAndCtrlF6FollowTheEmptyOnlySetting)
{
    struct Durum {
        const char* ad;
        bool bossaKodVer;
        const char* onceki;
        bool ctrlF6;  // the key, otherwise the button
        bool verilir;
    } const durumlar[] = {
        {"empty, button", false, "", false, true},
        {"filled, Ctrl+F6 replaces", false, "EL-7", true, true},
        {"filled, empty-only keeps", true, "EL-7", false, false},
        {"empty, empty-only, Ctrl+F6", true, "", true, true},
    };
    ac([&](TFrmCariHareketEkleDuzelt& e) {
        for (const Durum& d : durumlar) {
            SCOPED_TRACE(d.ad);
            // Changed while the dialog is open, so the setting has to be read at the moment of the
            // press and not when the dialog is built.
            ProgramAyari().CBKodBolumuBossaKodVer = d.bossaKodVer;
            e.AdoHareketCH->field(QStringLiteral("EvrakNo")).setValue(QString::fromUtf8(d.onceki));
            // With false the call serves as a peek at the next number. The comparison after the
            // press relies on that: if peeking consumed a number, the kept case would fail.
            const QString sonraki = TNumaralama::OtoKodVer(kSeri, false).deger;
            if (d.ctrlF6) {
                e.EdtEvrakNo->setFocus();
                QTest::keyClick(e.EdtEvrakNo, Qt::Key_F6, Qt::ControlModifier);
            } else {
                e.BTNOtoKodVer->click();
            }
            EXPECT_EQ(e.AdoHareketCH->field(QStringLiteral("EvrakNo")).asString(),
                      d.verilir ? sonraki : QString::fromUtf8(d.onceki));
            // A given number is consumed, a kept one is not.
            EXPECT_EQ(TNumaralama::OtoKodVer(kSeri, false).deger != sonraki, d.verilir);
        }
    });
}

TEST_P(FrmCariHareketEkleDuzeltTest, EnterMovesOnAndHiddenButtonsStayHidden)
{
    auto& dlg = vn::test::dialogs();
    QStringList acilan;
    // The opener is replaced so that no browser starts; only help addresses are collected. It
    // refers to the local list, and TearDown clears it.
    WebSayfa::Acici = [&](TWebPencere p, const QString& adres) {
        if (p == TWebPencere::Yardim)
            acilan << adres;
    };
    ac([&](TFrmCariHareketEkleDuzelt& e) {
        // Each target is the source of the next pair, so the chain runs date, due date,
        // description, amount.
        const std::pair<QWidget*, QWidget*> adimlar[] = {
            {e.EdtTarih, e.EdtVadeTarihi},
            {e.EdtVadeTarihi, e.EdtAciklama},
            {e.EdtAciklama, e.EdtTutar},
        };
        for (const auto& [kaynak, hedef] : adimlar) {
            SCOPED_TRACE(kaynak->objectName().toStdString());
            enter(kaynak);
            EXPECT_TRUE(odakta(hedef));
        }
        // Enter in the amount and the number moves on; nothing is pressed or stored.
        const QString sonraki = TNumaralama::OtoKodVer(kSeri, false).deger;
        // Only leaving the field is required here; where the focus lands is left open.
        for (QWidget* w : std::initializer_list<QWidget*>{e.EdtTutar, e.EdtEvrakNo}) {
            enter(w);
            EXPECT_FALSE(odakta(w));
        }
        // An unchanged next number proves that Enter did not trigger "Oto.Kod Ver" on the way.
        EXPECT_EQ(TNumaralama::OtoKodVer(kSeri, false).deger, sonraki);

        // Enter on "Cari Seç" moves on: no question, no picker.
        const qsizetype once = dlg.calls().size();
        enter(e.BTNCariSec);
        EXPECT_EQ(dlg.calls().size(), once);
        EXPECT_FALSE(odakta(e.BTNCariSec));

        EXPECT_FALSE(e.BTNYardim->isVisibleTo(&e));
        EXPECT_FALSE(e.BTNResimYukle->isVisibleTo(&e));
        // click() works on a hidden button as long as it is enabled, so the help address can be
        // checked although the user never sees the button.
        e.BTNYardim->click();
    });
    // Asserted rather than expected, because the next line reads the first element.
    ASSERT_EQ(acilan.size(), 1);
    EXPECT_TRUE(acilan[0].endsWith(QStringLiteral("yardimid=81"))) << acilan[0].toStdString();
}

VN_DB_TEST_SUITE(FrmCariHareketEkleDuzeltTest);

}  // namespace
