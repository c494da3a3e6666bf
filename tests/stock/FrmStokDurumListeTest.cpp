// The stock status list through its window, on both engines: opened from
// the menu, the limits and open orders of its columns, Enter narrowing to
// the card with the order columns and setting the flag, "ALIŞ/SATIŞ YAP"
// and F4 reaching their dialogs and reloading, the print, a screenshot.
#include "StokFixture.h"

#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"
#include "stock/FrmStokDurumListe.h"
#include "stock/StokKurulum.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using vn::ui::ModalRunner;

namespace {

// Tests the stock status list as a user reaches it: a menu command yields the window, and ac runs
// the test's steps inside its modal run. The tests store cards and movements first, then compare
// the status text, balance and open-order quantity the list works out from them. The dialogs
// behind the buttons are replaced by lambdas in Servis that change the database, so a changed
// figure proves that the list was read again. The print goes through a second script, which turns
// the preview into a PDF.
class FrmStokDurumListeTest : public StokTest {
protected:
    void SetUp() override
    {
        StokTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The print is checked for numbers with a decimal comma, such as "12,50". The default
        // locale is global to the process, so TearDown puts the C locale back.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    }
    void TearDown() override
    {
        // The lambdas set by a test hold references to its local variables, which are gone by now;
        // left in place, a later call would use dead memory.
        Servis::FnkStokHareketIslem = nullptr;
        Servis::FnkStokKartIslem = nullptr;
        MenuKomutlari::Kaldir(QStringLiteral("mSiparisStokDurum"));
        for (const char* k : {"TFrmStokDurumListe", "PreviewWindow"})
            ModalRunner::removeScript(QLatin1String(k));
        QLocale::setDefault(QLocale::c());
        StokTest::TearDown();
    }
    // Opens the window from the menu with a script.
    void ac(std::function<void(TFrmStokDurumListe&)> oyna)
    {
        ModalRunner::script(QStringLiteral("TFrmStokDurumListe"), [oyna](vn::ui::Form& f) {
            oyna(static_cast<TFrmStokDurumListe&>(f));
            return int(vn::ui::mrCancel);
        });
        vn::ui::Form* f = MenuKomutlari::Calistir(QStringLiteral("mSiparisStokDurum"));
        // ASSERT_NE leaves only this helper, not the test that called it; it is there to keep
        // showModal off a null pointer.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f, FrmStokDurumListe);
        f->showModal();
    }
    static double sayi(TFrmStokDurumListe& w, const char* alan)
    {
        // Reads the row the dataset stands on, so a caller has to locate the card first.
        return w.AdoStokKart->field(QLatin1String(alan)).asFloat();
    }
};

TEST_P(FrmStokDurumListeTest, LimitsOrdersChoosingAndTheDialogs)
{
    const auto k = [](const char* a) { return QString::fromLatin1(a); };
    // Both limited cards hold 5. This one has no maximum and counts as normal, while the next has
    // a maximum of 3 and is over it.
    const int normal = stok(QStringLiteral("NORMAL KART"), {{k("UyarMaxMinMikAktif"), true}});
    hareket(normal, 1, 1, {{k("GirenStokMik"), 5}});
    const int yuksek = stok(QStringLiteral("YÜKSEK KART"), {{k("UyarMaxMinMikAktif"), true}, {k("UyarMaxStokMik"), 3}});
    hareket(yuksek, 1, 1, {{k("GirenStokMik"), 5}});
    // This card has 10 in stock and an open order of 4 going out, which must show in its own
    // column and leave the balance alone.
    const int sipli = stok(QStringLiteral("SİPARİŞLİ KART"));
    hareket(sipli, 1, 1, {{k("GirenStokMik"), 10}});
    hareket(sipli, 201, 0, {{k("CikanStokMik"), 4}});
    StokKur();
    int hareketKarti = -1, kartDialogu = -1;
    // Assigned after StokKur, so this lambda is the one in force whatever StokKur has set. It
    // notes the card it was given and stores a purchase of 5 for it.
    Servis::FnkStokHareketIslem = [&](int, int, int StokID, int, TStokHareketGirForm) {
        hareketKarti = StokID;
        hareket(StokID, 3, 1, {{k("GirenStokMik"), 5}});
        return 1;
    };
    Servis::FnkStokKartIslem = [&](int StokID, int mod) -> vn::db::Dataset* {
        kartDialogu = mod;
        // Raising the maximum from 3 to 50 makes a stock of 5 normal again, a change the list can
        // show only after reading the database anew.
        db().exec(QStringLiteral("Update Kx_1_1_StokKart Set UyarMaxStokMik=50 Where StokID=?"), {StokID});
        return nullptr;
    };

    // Starts as true, so the false expected after the run can only come from the script having
    // read a cleared flag.
    bool onay = true;
    ac([&](TFrmStokDurumListe& w) {
        onay = w.CBStokDegistirOnay;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("STOK DURUMU"));
        EXPECT_EQ(w.AdoStokKart->rowCount(), 3);
        // Looking up a status also moves the dataset to that card. The F4 press further down
        // relies on this: it acts on the card asked for last, yuksek.
        const auto durum = [&](int id) {
            EXPECT_TRUE(w.AdoStokKart->locate(k("StokID"), id));
            return w.AdoStokKart->field(k("TTLimitDurumTXT")).asString();
        };
        EXPECT_EQ(durum(normal), QStringLiteral("NORMAL"));
        EXPECT_EQ(durum(yuksek), QStringLiteral("YÜKSEK STOK"));
        // F4 on the card: the dialog in edit mode, the list reloaded in place.
        QTest::keyClick(w.cxStokDurumListe->view(), Qt::Key_F4);
        EXPECT_EQ(kartDialogu, 1);
        EXPECT_EQ(durum(yuksek), QStringLiteral("NORMAL"));
        EXPECT_EQ(w.AdoStokKart->field(k("StokID")).asInteger(), yuksek);
        // A purchase of 5 is shown at once, on the same card.
        EXPECT_TRUE(w.AdoStokKart->locate(k("StokID"), sipli));
        w.BTNAlisSatisClick();
        EXPECT_EQ(hareketKarti, sipli);
        EXPECT_EQ(w.AdoStokKart->field(k("StokID")).asInteger(), sipli);
        // 10 from the start plus the 5 just bought; the open order of 4 is not taken off.
        EXPECT_DOUBLE_EQ(sayi(w, "HSB_MikKalanStok"), 15);
        EXPECT_DOUBLE_EQ(sayi(w, "TTSiparisCikanMik"), 4);
        // The count limits the list.
        w.EdtListeSayisi->setValue(2);
        w.BTNStokBulClick();
        EXPECT_EQ(w.AdoStokKart->rowCount(), 2);
        w.EdtListeSayisi->setValue(500);
        w.EdtAraBul->setText(QStringLiteral("SİPARİŞ"));
        QTest::keyClick(w.EdtAraBul, Qt::Key_Return);
        ASSERT_EQ(w.AdoStokKart->rowCount(), 1);
        // Enter in the list chooses and closes.
        w.cxStokDurumListe->view()->setFocus();
        QTest::keyClick(w.cxStokDurumListe->view(), Qt::Key_Return);
    });
    EXPECT_FALSE(onay);  // cleared on opening
    // The form object outlives its modal run, and its dataset still stands on the chosen card,
    // which is how a caller gets the result.
    TFrmStokDurumListe* w = FrmStokDurumListe;
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->CBStokDegistirOnay);
    ASSERT_EQ(w->AdoStokKart->rowCount(), 1);
    EXPECT_EQ(w->AdoStokKart->field(k("StokID")).asInteger(), sipli);
    EXPECT_DOUBLE_EQ(sayi(*w, "TTSiparisCikanMik"), 4);
    EXPECT_DOUBLE_EQ(sayi(*w, "HSB_MikKalanStok"), 15);
    EXPECT_TRUE(QFileInfo::exists(Klasor().IniDizini + QStringLiteral("/") + TFrmStokDurumListe::LayoutDosyasi()))
        << Klasor().IniDizini.toStdString();
}

TEST_P(FrmStokDurumListeTest, PrintAndScreenshot)
{
    FrmYazdirDizayn->btnFr3Copy();
    // 12.5 in stock lies under the minimum of 20, which gives DÜŞÜK STOK. The print should show
    // 12,50 for the stock, 7,00 for the open order and 20,00 for the minimum.
    const int k = stok(QStringLiteral("ÇAY 1 KG"), {{QStringLiteral("StokKoduTXT"), QStringLiteral("ÇAY-1")},
                                                      {QStringLiteral("UyarMaxMinMikAktif"), true},
                                                      {QStringLiteral("UyarMinStokMik"), 20}});
    hareket(k, 1, 1, {{QStringLiteral("GirenStokMik"), 12.5}});
    hareket(k, 201, 0, {{QStringLiteral("CikanStokMik"), 7}});
    // In and out again: nothing left.
    const int seker = stok(QStringLiteral("ŞEKER"));
    // 3 in and 3 out leave 0, the case expected to print as EKSİK STOK.
    hareket(seker, 1, 1, {{QStringLiteral("GirenStokMik"), 3}});
    hareket(seker, 3, 0, {{QStringLiteral("CikanStokMik"), 3}});
    StokKur();
    const QString yol = tempPath(QStringLiteral("StokDurum-LimitDurumu.pdf"));
    // The preview opens while the list's own script is still running, so its script has to be
    // registered before ac starts.
    ModalRunner::script(QStringLiteral("PreviewWindow"), [yol](vn::ui::Form& w) {
        EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(w).exportTo(QStringLiteral("pdf"), yol));
        return int(vn::ui::mrClose);
    });
    ac([&](TFrmStokDurumListe& w) {
        vn::test::processEvents(50);
        if (isLocal()) {
            EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QStringLiteral("stok-durum-liste.png"))));
        }
        w.BTNYazdirClick();
    });
    const QString metin = vn::report::test::pdfText(yol);
    EXPECT_FALSE(metin.contains(QStringLiteral("#HATA!")));
    for (const char* s : {"STOK DURUMU", "ÇAY-1", "ÇAY 1 KG", "12,50", "DÜŞÜK STOK", "7,00", "20,00", "ŞEKER", "EKSİK STOK"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(s))) << s << "\n" << metin.toStdString();
    if (isLocal()) {
        // QFile::copy does not overwrite, so a file from an earlier run has to go first.
        QFile::remove(vn::test::screenshotPath(QStringLiteral("StokDurum-LimitDurumu.pdf")));
        QFile::copy(yol, vn::test::screenshotPath(QStringLiteral("StokDurum-LimitDurumu.pdf")));
    }
}

}  // namespace

// The TEST_P bodies above are only patterns; this line gives them the databases to run on.
VN_DB_TEST_SUITE(FrmStokDurumListeTest);
