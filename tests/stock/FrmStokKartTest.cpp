// The stock card window through its menu entry, on both engines: a read-only
// right closes it, the ticked fields and the pages of the search, the card
// edited in place with the retail price rule and the closing question, the
// balances against figures worked out by hand, the warehouses and special
// prices following the row, the seven prints and a screenshot of each tab.
#include "StokFixture.h"

#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/ModalRunner.h"
#include "stock/FrmStokKart.h"
#include "stock/StokKurulum.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

using vn::ui::ModalRunner;

namespace {

// Unlike a window shown modeless, the card window here runs modally, so a test hands its steps to
// menudenAc() as a lambda and checks the stored result once the window has closed. The menu
// commands, modal scripts, service pointers and default locale are process-wide, which is why
// TearDown takes back what a test has set: anything left behind would still be there for the next
// test.
class FrmStokKartTest : public StokTest {
protected:
    void SetUp() override
    {
        StokTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check the lines below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The print checks expect decimal commas, "19,90" and "6,00", which depend on this default
        // locale. TearDown puts the C locale back.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        StokKur();
    }
    void TearDown() override
    {
        // The scripts hold lambdas that refer to locals of the test body. Those are gone once the
        // body has returned, so no script may stay registered.
        ModalRunner::removeScript(QStringLiteral("TFrmStokKart"));
        ModalRunner::removeScript(QStringLiteral("PreviewWindow"));
        MenuKomutlari::Kaldir(QStringLiteral("MStokKartlari"));
        for (const char* k : {"MStokListesi", "mSiparisStokDurum"})
            MenuKomutlari::Kaldir(QLatin1String(k));
        Servis::FnkStokKartIslem = nullptr;
        QLocale::setDefault(QLocale::c());
        // The base goes last, the reverse of SetUp, so the clean-up above still has the base
        // fixture in place.
        StokTest::TearDown();
    }
    // Opens the window from its menu entry and plays oyna inside it. showModal() does not return
    // until the window closes, so the script has to be registered before it. The script answers
    // mrCancel after oyna, which starts the closing and whatever question belongs to it. False
    // means that the menu entry gave no form, and then oyna has not run, so callers must check the
    // result.
    bool menudenAc(std::function<void(TFrmStokKart&)> oyna)
    {
        vn::ui::Form* f = MenuKomutlari::Calistir(QStringLiteral("MStokKartlari"));
        if (!f)
            return false;
        // oyna is captured by value, so the script owns its copy. The cast is unchecked and relies
        // on the menu entry giving a TFrmStokKart.
        ModalRunner::script(f->modalName(), [oyna](vn::ui::Form& w) {
            oyna(static_cast<TFrmStokKart&>(w));
            return vn::ui::mrCancel;
        });
        f->showModal();
        return true;
    }
    // Reads the table directly instead of the window's dataset, so an edit that was not saved does
    // not show up here. A column name cannot be a bound parameter, so it goes into the SQL text;
    // pass only literals. The id is bound.
    QVariant kartDegeri(int StokID, const char* alan)
    {
        return db().scalar(QStringLiteral("Select %1 From Kx_1_1_StokKart Where StokID=?").arg(QLatin1String(alan)), {StokID});
    }
    // Gives the names of the loaded page in dataset order, so its size is the number of rows on
    // the page.
    static QStringList adlar(TFrmStokKart& f) { return sutun(*f.AdoStokKart, QStringLiteral("StokAdi")); }
};

TEST_P(FrmStokKartTest, ReadOnlyRightCannotOpen)
{
    stok(QStringLiteral("KALEM"));
    EXPECT_TRUE(YetkiDeposu->fnkUserYetkiIslem(QStringLiteral("ScrYetkiStoklar"), QStringLiteral("SALTOKUNUR"),
                                               QStringLiteral("Acıklama"), kullanici, 0, UYIKaydet, false));
    // Shown modeless without menudenAc(), so the call returns at once and the test can look at the
    // window afterwards.
    TFrmStokKart* f = FormGetir(FrmStokKart);
    f->showModeless();
    // Lets pending events run, so that a close queued while the window was being shown has taken
    // effect before the check.
    vn::test::processEvents(20);
    EXPECT_FALSE(f->isVisible());
    // The dataset must still be closed: the refusal has to come before any card is loaded.
    EXPECT_FALSE(f->AdoStokKart->isOpen());
    EXPECT_EQ(vn::test::dialogs().texts(), QStringList{QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!")});
}

TEST_P(FrmStokKartTest, TickedFieldsAllMatchAndPagesKeepTheNameOrder)
{
    // Inserted from 120 down to 1, so a list in insertion order would fail the name checks. The
    // zero padding makes text order equal number order. Every tenth card gets a barcode with X
    // (X10 to X120, twelve cards), the others one with B.
    for (int i = 120; i >= 1; --i)
        stok(QStringLiteral("URUN %1").arg(i, 3, 10, QLatin1Char('0')),
             {{QStringLiteral("Barkod"), i % 10 == 0 ? QStringLiteral("X%1").arg(i) : QStringLiteral("B%1").arg(i)}});
    // One card has X only in its name, the next has it in both name and barcode. Together they
    // tell a search that needs both fields from one that takes either.
    stok(QStringLiteral("X KALEM"), {{QStringLiteral("Barkod"), QStringLiteral("B1")}});
    stok(QStringLiteral("X SİLGİ"), {{QStringLiteral("Barkod"), QStringLiteral("X9")}});
    EXPECT_TRUE(menudenAc([&](TFrmStokKart& f) {
        EXPECT_EQ(f.EdtListeSayisi->text(), QStringLiteral("20"));
        // 122 cards exist, so a first page of 20 is full.
        EXPECT_EQ(adlar(f).size(), 20);
        // Name and barcode ticked: the text must be in both.
        f.CBBarkodAra->setChecked(true);
        f.EdtAraBul->setText(QStringLiteral("X"));
        f.BTNStokBulClick();
        EXPECT_EQ(adlar(f), QStringList{QStringLiteral("X SİLGİ")});
        f.CBStokAdiAra->setChecked(false);
        f.BTNStokBulClick();
        // By barcode alone: the twelve X10 to X120 cards plus X9 make 13, which still fits on one
        // page of 20.
        EXPECT_EQ(adlar(f).size(), 13);
        f.CBStokAdiAra->setChecked(true);
        f.CBBarkodAra->setChecked(false);
        // 50 a page: the third holds the last 20 names, past it nothing and page 1.
        f.EdtAraBul->setText(QStringLiteral("URUN"));
        f.EdtListeSayisi->setText(QStringLiteral("50"));
        // The 120 matches split into 1-50, 51-100 and 101-120, so two steps forward from page 1
        // reach the third page.
        f.BTNIleriClick();
        f.BTNIleriClick();
        // ASSERT inside this lambda leaves only the lambda. The script still returns mrCancel, the
        // window closes, and the checks after menudenAc() still run.
        ASSERT_EQ(f.iSayfaNo, 3);
        ASSERT_EQ(adlar(f).size(), 20);
        EXPECT_EQ(adlar(f).first(), QStringLiteral("URUN 101"));
        EXPECT_EQ(adlar(f).last(), QStringLiteral("URUN 120"));
        f.BTNIleriClick();
        EXPECT_TRUE(adlar(f).isEmpty());
        EXPECT_EQ(f.iSayfaNo, 1);
        f.BTNStokBulClick();
        EXPECT_EQ(adlar(f).first(), QStringLiteral("URUN 001"));
        // The grid's sort leaves the order text alone.
        EXPECT_EQ(f.SiralamaTXT, QStringLiteral(" StokAdi ASC"));
    }));
}

TEST_P(FrmStokKartTest, EditedInPlaceRetailRuleAndTheClosingQuestion)
{
    // This card is given no retail price, so the rule has something to fill in; the next card has
    // 5, which must survive.
    const int a = stok(QStringLiteral("A KALEM"), {{QStringLiteral("SatisFiyat1"), 10}});
    const int b = stok(QStringLiteral("B SİLGİ"), {{QStringLiteral("SatisFiyat1"), 10}, {QStringLiteral("SatisFiyatPerakende"), 5}});
    auto& dlg = vn::test::dialogs();
    EXPECT_TRUE(menudenAc([&](TFrmStokKart& f) {
        // The edits below go to the current row, so the test first makes sure that it is the first
        // card by name.
        ASSERT_EQ(f.AdoStokKart->field(QStringLiteral("StokID")).asInteger(), a);
        // Retail 0 takes the sale price on leaving it; 5 stays.
        f.EdtSatisFiyat1->setValue(12.5);
        // Setting the value does not leave the field, so the exit handler that applies the rule is
        // called directly.
        f.EdtSatisFiyat1Exit();
        EXPECT_DOUBLE_EQ(f.EdtSatisFiyatPerakende->valueOr(-1), 12.5);
        // Saved before moving on, so the only unsaved edit at closing is the one on the second
        // card.
        f.BTNKaydetClick();
        EXPECT_TRUE(f.AdoStokKart->locate(QStringLiteral("StokID"), b));
        f.EdtSatisFiyat1->setValue(20);
        f.EdtSatisFiyat1Exit();
        // The fallback -1 keeps an empty field apart from a real price, including 0.
        EXPECT_DOUBLE_EQ(f.EdtSatisFiyatPerakende->valueOr(-1), 5);
        // Edited, then closed: No leaves the card as stored.
        dlg.answerNo(QStringLiteral("Kayıt Yapılmamış Şimdi kaydetmek ister misiniz?"));
    }));
    // The whole list is compared in order, so a second question, for instance on moving from one
    // card to the other, would fail here.
    EXPECT_EQ(dlg.texts(), (QStringList{QStringLiteral("Stok Kartı Kaydedildi."),
                                        QStringLiteral("Kayıt Yapılmamış Şimdi kaydetmek ister misiniz?")}));
    EXPECT_DOUBLE_EQ(kartDegeri(a, "SatisFiyatPerakende").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(kartDegeri(a, "SatisFiyat1").toDouble(), 12.5);
    // 10 and not the typed 20: answering No dropped the edit.
    EXPECT_DOUBLE_EQ(kartDegeri(b, "SatisFiyat1").toDouble(), 10);
    // Only the card's columns were written: its balance columns are no columns of the table.
    EXPECT_EQ(kartDegeri(a, "StokAdi").toString(), QStringLiteral("A KALEM"));
}

TEST_P(FrmStokKartTest, BalancesWarehousesAndPrints)
{
    FrmYazdirDizayn->btnFr3Copy();
    const int k = stok(QStringLiteral("ÇAY 1 KG"), {{QStringLiteral("StokKoduTXT"), QStringLiteral("ÇAY-1")},
                                                      {QStringLiteral("Barkod"), QStringLiteral("8690001")},
                                                      {QStringLiteral("SatisFiyat1"), 19.9}});
    const int depo = ekle(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("MERKEZ DEPO")}});
    // In 10 for 118 with VAT 18 and a discount 2; out 4 for 94.4 with VAT 14.4.
    hareket(k, 1, 1, {{QStringLiteral("GirenStokMik"), 10}, {QStringLiteral("GirenStokTutar"), 118},
                      {QStringLiteral("KDVTutar"), 18}, {QStringLiteral("IskontoTutar"), 2}, {QStringLiteral("DepoID"), depo}});
    hareket(k, 3, 0, {{QStringLiteral("CikanStokMik"), 4}, {QStringLiteral("CikanStokTutar"), 94.4},
                      {QStringLiteral("KDVTutar"), 14.4}, {QStringLiteral("DepoID"), depo}});
    // Not counted: deleted, an invoice header.
    hareket(k, 1, 1, {{QStringLiteral("GirenStokMik"), 50}, {QStringLiteral("Silindi"), true}});
    // If this row and the deleted one counted, stock in would be 10 + 50 + 7 = 67 instead of 10.
    hareket(k, 2, 1, {{QStringLiteral("GirenStokMik"), 7}});
    // A card without movements, used below to show that the figures of the previous row do not
    // linger.
    const int bos = stok(QStringLiteral("ŞEKER"), {{QStringLiteral("Barkod"), QStringLiteral("8690002")}});
    QStringList metinler;
    EXPECT_TRUE(menudenAc([&](TFrmStokKart& f) {
        ASSERT_EQ(f.AdoStokKart->field(QStringLiteral("StokID")).asInteger(), k);
        f.BTNBakiyeHesaplaClick();
        // Reads the dataset anew on each call, so the same helper serves after the row has
        // changed.
        const auto b = [&](const char* a) { return f.HSBStokBakiye->field(QLatin1String(a)).asFloat(); };
        EXPECT_NEAR(b("HSB_GirStokMik"), 10, 0.005);
        EXPECT_NEAR(b("HSB_CikStokMik"), 4, 0.005);
        EXPECT_NEAR(b("HSB_KalanStokMik"), 6, 0.005);
        EXPECT_NEAR(b("HSB_GirStokTutar"), 118, 0.005);
        EXPECT_NEAR(b("HSB_KDVTutarAlis"), 18, 0.005);
        EXPECT_NEAR(b("HSB_KDVTutarSatis"), 14.4, 0.005);
        // Value without VAT: 118 - 18 = 100 in and 94.4 - 14.4 = 80 out. The discount of 2 is not
        // taken off again.
        EXPECT_NEAR(b("HSB_KDVSizGirenStokTutar"), 100, 0.005);
        EXPECT_NEAR(b("HSB_KDVSizCikanStokTutar"), 80, 0.005);
        // Average unit prices without VAT: 100 / 10 = 10 for stock in, 80 / 4 = 20 for stock out.
        EXPECT_NEAR(b("HSB_OrtBirimFiyatGirenKDVHaric"), 10, 0.005);
        EXPECT_NEAR(b("HSB_OrtBirimFiyatCikanKDVHaric"), 20, 0.005);
        // The warehouse's row (the header row without a warehouse has one of its own).
        ASSERT_TRUE(f.AdoDepoDurum->locate(QStringLiteral("HSBDepoAdi"), QStringLiteral("MERKEZ DEPO")));
        EXPECT_NEAR(f.AdoDepoDurum->field(QStringLiteral("TopKalan")).asFloat(), 6, 0.005);
        // The next card: the right side follows.
        EXPECT_TRUE(f.AdoStokKart->locate(QStringLiteral("StokID"), bos));
        // The calculate button is not pressed again; moving the row alone must bring the new
        // card's zero balance.
        EXPECT_NEAR(b("HSB_GirStokMik"), 0, 0.005);
        EXPECT_TRUE(f.AdoDepoDurum->isEmpty());
        EXPECT_TRUE(f.AdoStokKart->locate(QStringLiteral("StokID"), k));
        if (isLocal()) {
            for (int i = 0; i < f.PageControl1->count(); ++i) {
                f.PageControl1->setCurrentIndex(i);
                // Gives the newly chosen tab time to lay out and paint before it is grabbed.
                vn::test::processEvents(30);
                EXPECT_TRUE(f.grab().save(vn::test::screenshotPath(QStringLiteral("stok-kart-%1.png").arg(i))));
            }
        }
        // Each print needs its own script, because the lambda carries that print's path. It has to
        // be registered before Yazdir(), which brings up the preview; the PDF is read straight
        // after the call.
        for (int i = 0; i < TFrmStokKart::YazdirSayisi(); ++i) {
            const QString yol = tempPath(QStringLiteral("stok-kart-%1.pdf").arg(i));
            ModalRunner::script(QStringLiteral("PreviewWindow"), [yol](vn::ui::Form& w) {
                EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(w).exportTo(QStringLiteral("pdf"), yol));
                return int(vn::ui::mrClose);
            });
            f.Yazdir(i);
            metinler << vn::report::test::pdfText(yol);
            if (isLocal()) {
                // QFile::copy() does not overwrite, so a copy from an earlier run has to go first.
                QFile::remove(vn::test::screenshotPath(QFileInfo(yol).fileName()));
                QFile::copy(yol, vn::test::screenshotPath(QFileInfo(yol).fileName()));
            }
        }
    }));
    // Guards the fixed indexes below, and also fails if the lambda ended early on an ASSERT.
    ASSERT_EQ(metinler.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(metinler[i].contains(QStringLiteral("#HATA!"))) << i;
        EXPECT_TRUE(metinler[i].contains(QStringLiteral("ÇAY 1 KG"))) << i << metinler[i].toStdString();
        // The second card is expected too, although the first is the current row: the prints cover
        // the list and not just the selected card.
        EXPECT_TRUE(metinler[i].contains(QStringLiteral("ŞEKER"))) << i;
    }
    EXPECT_TRUE(metinler[0].contains(QStringLiteral("19,90")));
    // The balance from the movements above, 10 - 4 = 6, in two decimals.
    EXPECT_TRUE(metinler[4].contains(QStringLiteral("6,00"))) << metinler[4].toStdString();
    EXPECT_TRUE(QFileInfo::exists(Klasor().IniDizini + QStringLiteral("/cxStokKart1.ini")));
}

}  // namespace

// TEST_P bodies run only through an instantiation of their suite, so the fixture has to be named
// here.
VN_DB_TEST_SUITE(FrmStokKartTest);
