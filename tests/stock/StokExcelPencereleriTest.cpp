// The windows of the stock cards from sheets, on both engines: the stock
// list's tab "EXCEL Stok Güncelleme" (shown by its button, the two
// questions, a read-only user refused in the handler) and "Excel den Stok
// AL" (the right at the menu, a search that leaves 3 of 50 rows, "  Tümünü
// Sil  " with its count); a screenshot of each page.
#include "StokFixture.h"

#include "core/MenuKomutlari.h"
#include "core/Yetki.h"
#include "platform/sys/XlsxWriter.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/PageControl.h"
#include "stock/FrmStokALExcel.h"
#include "stock/FrmStokListesi.h"
#include "stock/StokExcelGuncellePaneli.h"
#include "stock/StokKurulum.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using vn::ui::ModalRunner;

namespace {

// Both questions of the update contain this text, so the tests queue one answer for each, in the
// order in which they are asked.
const QString kSegSoru = QStringLiteral("DEĞİŞİKLİK YAPILDIKTAN SONRA GERİ ALAMAZSINIZ.");

// Drives the real windows through the menu commands and their click handlers. What a window shows
// is compared with what the database holds, read separately.
class StokExcelPencereleriTest : public StokTest {
protected:
    void SetUp() override
    {
        StokTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Process-wide, so TearDown has to set it back.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        StokKur();
    }
    void TearDown() override
    {
        // A test that stops early can leave the list open. It is closed while the database is
        // still there, before the base TearDown.
        if (FrmStokListesi && FrmStokListesi->isVisible())
            FrmStokListesi->BTNKapatClick();
        // These hooks are global. Cleared here, they cannot carry over into the next test.
        Servis::FnkStokHareketIslem = nullptr;
        Servis::FnkStokKartIslem = nullptr;
        Servis::fnkHizmetBulSec = nullptr;
        Servis::fnkTServisKartSec = nullptr;
        Servis::fnkStokFiyatSec = nullptr;
        Servis::fnkSeriNoGirAc = nullptr;
        Servis::fnkComboBoxSeriNoStok = nullptr;
        // The script captures local variables of its test by reference. If the test ended before
        // the window was shown, a script left behind would later run on dead variables.
        ModalRunner::removeScript(QStringLiteral("TFrmStokALExcel"));
        QLocale::setDefault(QLocale::c());
        StokTest::TearDown();
    }
    QString kartAdi(int id)
    {
        // Asks the table and not the window's dataset, which could still show an old name.
        return db().scalar(QStringLiteral("Select StokAdi From Kx_1_1_StokKart Where StokID=?"), {id}).toString();
    }
    int sayi(const QString& sql) { return db().scalar(sql).toInt(); }
    void salt()
    {
        // Through the store: an earlier showing has cached (and written) the default.
        EXPECT_TRUE(YetkiDeposu->fnkUserYetkiIslem(QStringLiteral("ScrYetkiStoklar"), QStringLiteral("SALTOKUNUR"),
                                                   QStringLiteral("Acıklama"), kullanici, 0, UYIKaydet, false));
    }
    // A sheet of 50 cards; 3 of them carry "ÇAY" in their names.
    QString elliSatir()
    {
        const QString yol = tempPath(QStringLiteral("elli.xlsx"));
        vn::sys::XlsxWriter x(yol);
        EXPECT_TRUE(x.addSheet(QStringLiteral("Stoklar")));
        x.writeRow(0, {QStringLiteral("Ad"), QStringLiteral("Miktar"), QStringLiteral("Tutar")});
        // Multiples of 16 up to 50 are 16, 32 and 48, which gives the three ÇAY rows. Every row
        // has quantity 2 and amount 23.6, so each can get an opening row.
        for (int i = 1; i <= 50; ++i)
            x.writeRow(i, {i % 16 == 0 ? QStringLiteral("ÇAY %1").arg(i) : QStringLiteral("ÜRÜN %1").arg(i), 2, 23.6});
        EXPECT_TRUE(x.close()) << x.errorString().toStdString();
        return yol;
    }
};

// Follows the tab from hidden to shown, through a refused, an accepted and an incomplete update,
// and back to hidden. The last part repeats the update as a read-only user.
TEST_P(StokExcelPencereleriTest, UpdateTabAsksTwiceAndRefusesAReadOnlyUser)
{
    const int cay = stok(QStringLiteral("ÇAY ESKİ"), {{QStringLiteral("Barkod"), QStringLiteral("8690000000011")}});
    vn::ui::Form* f = MenuKomutlari::Calistir(QStringLiteral("MStokListesi"));
    ASSERT_EQ(f, FrmStokListesi);
    f->showModeless();
    TFrmStokListesi* w = FrmStokListesi;
    EXPECT_FALSE(w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->TabExcel)));
    w->BTNExcelClick();
    EXPECT_EQ(w->PageControl1->currentWidget(), w->TabExcel);
    TStokExcelGuncellePaneli* p = w->PnlExcel;
    // Replaces the file dialog and must be set before the click that would open it.
    p->dosyaSec = [] { return QStringLiteral(VN_TEST_DATA_DIR "/sheets/ikinci.xlsx"); };
    p->BTNDosyaALClick();
    EXPECT_TRUE(p->PnlEslestirme->isVisible());
    EXPECT_EQ(p->CmbSayfa->count(), 1);
    // The first argument is the target, the second the heading in the sheet. ASSERT, because
    // without both mappings the updates below would test nothing.
    ASSERT_TRUE(p->AlanEsle("Anahtar", QStringLiteral("Barkod")));
    ASSERT_TRUE(p->AlanEsle("StokAdi", QStringLiteral("StokAdi")));
    p->CmbAnahtarNuvesta->setCurrentIndex(1);  // "Stok Barkodu Eşit"
    if (isLocal()) {
        vn::test::processEvents(50);
        EXPECT_TRUE(w->grab().save(vn::test::screenshotPath(QStringLiteral("stok-listesi-excel.png"))));
    }

    auto& dlg = vn::test::dialogs();
    // Answers are queued before the click, as the questions come up inside the handler. Yes
    // followed by No must leave the card alone: the second question counts as much as the first.
    dlg.answerYes(kSegSoru);
    dlg.answerNo(kSegSoru);
    p->BTNGuncelleClick();
    EXPECT_EQ(kartAdi(cay), QStringLiteral("ÇAY ESKİ"));

    dlg.answerYes(kSegSoru);
    dlg.answerYes(kSegSoru);
    p->BTNGuncelleClick();
    EXPECT_EQ(kartAdi(cay), QStringLiteral("Çay 1 kg"));
    EXPECT_TRUE(p->MMSonuc->toPlainText().contains(QStringLiteral("Çay 1 kg - Güncellendi")));
    // The list searched again: the new name is listed.
    EXPECT_TRUE(sutun(*w->AdoStokKart, QStringLiteral("StokAdi")).contains(QStringLiteral("Çay 1 kg")));

    // A key left empty stops after the first question.
    p->CmbAnahtarExcel->setCurrentIndex(0);
    // One answer is enough here; the missing key ends the run before the second question.
    dlg.answerYes(kSegSoru);
    p->BTNGuncelleClick();
    EXPECT_TRUE(dlg.shown(QStringLiteral("Eşleştirme alanı seçilmemiş.")));

    // The same button works as a switch: a second click hides the tab and returns to the first
    // page.
    w->BTNExcelClick();
    EXPECT_EQ(w->PageControl1->currentIndex(), 0);
    EXPECT_FALSE(w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->TabExcel)));

    // Read-only: the button is disabled on the next showing, and the handler refuses.
    salt();
    // The button's state is set on showing, so the list is closed and opened again. `w` and `p`
    // are used afterwards too, which relies on the form surviving its closing.
    w->BTNKapatClick();
    MenuKomutlari::Calistir(QStringLiteral("MStokListesi"))->showModeless();
    EXPECT_FALSE(w->BTNExcel->isEnabled());
    // Puts the old name back. The earlier update had already written "Çay 1 kg", so a second one
    // slipping through would otherwise go unnoticed.
    db().exec(QStringLiteral("Update Kx_1_1_StokKart Set StokAdi='ÇAY ESKİ'"));
    // The key was emptied above. It is mapped again so that the right, and not the missing key, is
    // what stops the run.
    p->AlanEsle("Anahtar", QStringLiteral("Barkod"));
    // Calls the handler directly, past the disabled button, and with no answers queued: the
    // refusal has to come before the questions.
    p->BTNGuncelleClick();
    EXPECT_TRUE(dlg.shown(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!")));
    EXPECT_EQ(kartAdi(cay), QStringLiteral("ÇAY ESKİ"));
}

// Goes through one full session of the modal window: load 50 rows, search them down to 3, import
// these, then delete the imported cards. The checks sit in a script that runs while the window is
// shown.
TEST_P(StokExcelPencereleriTest, ImportWindowSearchesRowsAndDeletesImportedCards)
{
    ekle(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("MERKEZ DEPO")}});
    // The second depot. Choosing index 1 in the window must lead to this id in the movements,
    // which a single depot could not prove.
    const int sube = ekle(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ŞUBE")}});
    auto& dlg = vn::test::dialogs();
    bool gosterildi = false;
    // Registered before showModal, which would otherwise wait for a user. `gosterildi` proves that
    // the script ran; if it did not, none of the checks inside would have been made.
    ModalRunner::script(QStringLiteral("TFrmStokALExcel"), [&](vn::ui::Form& f) {
        gosterildi = true;
        auto& w = static_cast<TFrmStokALExcel&>(f);
        EXPECT_EQ(w.LBLDevirCari->text(), QStringLiteral("DEVİR CARİ HESAP"));
        EXPECT_EQ(w.CmbDepo->count(), 2);
        // The opening account is made with the first opening row, not on showing.
        EXPECT_EQ(sayi(QStringLiteral("Select Count(*) From Kx_1_1_ChKart")), 0);
        w.dosyaSec = [this] { return elliSatir(); };
        w.BTNDosyaALClick();
        // 50 and not 51: the heading is not a row.
        EXPECT_EQ(w.Satirlar().size(), 50);
        EXPECT_TRUE(w.AlanEsle("StokAdi", QStringLiteral("Ad")));
        EXPECT_TRUE(w.AlanEsle("Miktar", QStringLiteral("Miktar")));
        EXPECT_TRUE(w.AlanEsle("Tutar", QStringLiteral("Tutar")));
        w.CBDevirAktar->setChecked(true);
        w.CmbDepo->setCurrentIndex(1);
        if (isLocal()) {
            vn::test::processEvents(50);
            EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QStringLiteral("excelden-stok-al-eslestirme.png"))));
        }
        w.PCExcel->setCurrentPage(w.TabIcerik);
        // Lower case on purpose; it has to find "ÇAY", so the search must ignore case for Turkish
        // letters as well.
        w.EdtAranacak->setText(QStringLiteral("çay"));
        w.CmbAramaAlani->setCurrentIndex(1);
        w.BTNStokAraClick();
        EXPECT_EQ(w.Satirlar().size(), 3);
        if (isLocal()) {
            vn::test::processEvents(50);
            EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QStringLiteral("excelden-stok-al-icerik.png"))));
        }
        // The question gives the searched count. The import takes the 3 rows left by the search
        // and not the 50 of the file.
        dlg.answerYes(QStringLiteral("Excel Tablosundan 3 tane Stok Kartı Aktarılacak."));
        w.BTNTumunuAktarClick();
        EXPECT_EQ(w.AdoStokListe->recordCount(), 3) << dlg.texts().join(u'|').toStdString();
        EXPECT_EQ(w.PCExcel->currentIndex(), w.PCExcel->indexOf(w.TabStokListe));
        if (isLocal()) {
            vn::test::processEvents(50);
            EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QStringLiteral("excelden-stok-al-liste.png"))));
        }
        // One opening row for each imported card, in the depot chosen above.
        EXPECT_EQ(sayi(QStringLiteral("Select Count(*) From Kx_1_1_CariHareket Where DepoID=") + QString::number(sube)), 3);

        // One of them gets a movement: it stays.
        const int kalan = db().scalar(QStringLiteral("Select Min(StokID) From Kx_1_1_StokKart")).toInt();
        dlg.answerYes(QStringLiteral("EXCELDEN AKTARILAN TÜM STOK KARTLARI SİLİNECEK."));
        // Each of the three cards already has its opening row, which would protect them all.
        // Marking the others as deleted leaves `kalan` as the one card with a live movement, so 2
        // cards go and 1 stays.
        db().exec(QStringLiteral("Update Kx_1_1_CariHareket Set Silindi=True Where StokID<>?"), {kalan});
        w.BTNTumunuSilClick();
        EXPECT_TRUE(w.MMBilgi->toPlainText().contains(QStringLiteral("2 stok kartı silindi.")));
        EXPECT_EQ(w.AdoStokListe->recordCount(), 1);
        // The script's result ends the modal window, so showModal below returns.
        return vn::ui::mrCancel;
    });
    // Only fetches the window; the script starts with showModal.
    vn::ui::Form* f = MenuKomutlari::Calistir(QStringLiteral("mStokAlExcel"));
    ASSERT_EQ(f, FrmStokALExcel);
    f->showModal();
    EXPECT_TRUE(gosterildi);

    // Read-only: refused before it shows.
    gosterildi = false;
    // Done after the first session, so the new right has to win over the one already in use there.
    salt();
    // Nothing is returned to show: the refusal takes place in the menu command, and the script,
    // still registered, must not run again.
    EXPECT_EQ(MenuKomutlari::Calistir(QStringLiteral("mStokAlExcel")), nullptr);
    EXPECT_FALSE(gosterildi);
    EXPECT_TRUE(dlg.shown(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!")));
}

}  // namespace

VN_DB_TEST_SUITE(StokExcelPencereleriTest);
