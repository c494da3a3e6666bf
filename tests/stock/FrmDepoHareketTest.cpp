// The warehouse transfer, movement and inventory windows through their
// handlers, on both engines: the menu opens them; the transfer window's
// barcode, run and question, its refusal for a read-only right and its
// warehouses (live ones only); "TRANSFER SİL" from the movement list; the
// inventory following the warehouse list. Then the five prints to PDF (text
// checked with pdftotext) and a screenshot of each of the four windows.
#include "DepoFixture.h"

#include "core/MenuKomutlari.h"
#include "core/ProgramAyarlari.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Formats.h"
#include "platform/ui/ModalRunner.h"
#include "stock/FrmDepoHareket.h"
#include "stock/FrmDepoHareketListe.h"
#include "stock/FrmDepoStokMiktar.h"
#include "stock/FrmDepoStokTransfer.h"
#include "stock/StokKurulum.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using depo_test::kDP;
using vn::ui::ModalRunner;

// The keys TearDown passes to MenuKomutlari::Kaldir. A further warehouse command tested here
// belongs in this list too, or its entry outlives the test that registered it.
const char* const kDepoKomutlari[] = {"mDepoTransfer", "mDepoStokHareket", "mDepoStokDurum", "mDepoHareketList"};
// ModalRunner finds a script by these exact names, so the small f of TfrmDepoHareketListe matters.
// PreviewWindow is among them because pdf() scripts it.
const char* const kDepoPencereleri[] = {"TFrmDepoStokTransfer", "TFrmDepoHareket", "TFrmDepoStokMiktar",
                                        "TfrmDepoHareketListe", "PreviewWindow"};

// Every window is driven from inside a ModalRunner script: a helper registers the lambda, shows
// the window, and the lambda plays the handlers while the window is up. What must hold after
// closing is then read from the database through the fixture.
class FrmDepoHareketTest : public depo_test::DepoFixture<StokTest> {
protected:
    void SetUp() override
    {
        // The base comes first because it may skip the test or fail, and the locale is only
        // touched once it has succeeded.
        DepoFixture::SetUp();
        // A skip or fatal failure in the base returns from the base's SetUp alone, so it has to be
        // asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The default locale is process-wide. Turkish gives the decimal comma that the print test
        // looks for in 13,00.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    }
    // GoogleTest calls this even after a skipped or failed SetUp, so each step here also runs for
    // scripts and commands that were never registered.
    void TearDown() override
    {
        // The helpers leave their scripts registered, and those lambdas hold references to the
        // locals of a finished test. Removing them here keeps a later window of the same name from
        // running one.
        for (const char* ad : kDepoPencereleri)
            ModalRunner::removeScript(QLatin1String(ad));
        for (const char* k : kDepoKomutlari)
            MenuKomutlari::Kaldir(QLatin1String(k));
        // Sets the C locale outright; the default that was in force before SetUp is not
        // remembered.
        QLocale::setDefault(QLocale::c());
        DepoFixture::TearDown();
    }

    // The transfer window opened from its command, played, closed.
    void transferPenceresi(const std::function<void(TFrmDepoStokTransfer&)>& oyna)
    {
        // The script holds its own copy of oyna, but whatever oyna captured by reference must live
        // until the window closes. The cast is unchecked and rests on the name registered here.
        // Registering again for the same name makes the later script the one that runs, which lets
        // a test open the window twice with different actions.
        ModalRunner::script(QStringLiteral("TFrmDepoStokTransfer"), [oyna](vn::ui::Form& f) {
            auto& w = static_cast<TFrmDepoStokTransfer&>(f);
            oyna(w);
            return int(vn::ui::mrCancel);
        });
        // Opens through DepoTransferAc and not through showModal, because that is the entry where
        // the user's right is tested; the read-only case below depends on it.
        FormGetir(FrmDepoStokTransfer)->DepoTransferAc();
    }
    // For windows shown directly. F is named by the caller and has to be the class called ad,
    // since the cast is not checked; P is deduced from the pointer.
    template <class F, class P>
    void modal(const char* ad, P* pencere, std::function<void(F&)> oyna)
    {
        ModalRunner::script(QLatin1String(ad), [oyna](vn::ui::Form& f) {
            oyna(static_cast<F&>(f));
            return int(vn::ui::mrCancel);
        });
        pencere->showModal();
    }
    // Chooses a warehouse as a user would, by its visible name, so a test does not depend on the
    // order of the box.
    static void depoSec(TFrmDepoStokTransfer& w, QComboBox* cmb, const QString& ad)
    {
        // findText gives -1 for a name that is not in the box.
        const int i = cmb->findText(ad);
        // ASSERT leaves only this helper; the calling test goes on with the old choice and the
        // failure already recorded.
        ASSERT_GE(i, 0) << ad.toStdString();
        cmb->setCurrentIndex(i);
        // Qt emits activated for a user's choice and not for setCurrentIndex, so it is emitted by
        // hand to reach the handlers connected to it.
        emit cmb->activated(i);
        (void)w;
    }
    // Fills the box and calls the key handler directly, as no real key event is sent. One call
    // stands for one scan.
    static void barkod(TFrmDepoStokTransfer& w, const QString& metin)
    {
        w.EdtBarkod->setText(metin);
        w.EdtBarkodKeyPress();
    }
    // Runs a print and returns the text of its PDF. The preview is modal, so its script must be in
    // place before yazdir is called; the export happens inside that script, while the preview is
    // alive, and the text is read after both have returned. It can be used inside another window's
    // script, which then nests one modal window in the other.
    QString pdf(const char* sablon, const std::function<void()>& yazdir)
    {
        // The PDF takes the template's name, DepoTrans-Listesi1.fr3 becoming
        // DepoTrans-Listesi1.pdf, so prints from different templates do not overwrite each other.
        const QString yol = tempPath(QString::fromLatin1(sablon).replace(QStringLiteral(".fr3"), QStringLiteral(".pdf")));
        ModalRunner::script(QStringLiteral("PreviewWindow"), [yol](vn::ui::Form& w) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(w).exportTo(QStringLiteral("pdf"), yol));
            return int(vn::ui::mrClose);
        });
        yazdir();
        const QString metin = vn::report::test::pdfText(yol);
        // The marker anywhere in the text fails the print, and the message names the template it
        // came from.
        EXPECT_FALSE(metin.contains(QStringLiteral("#HATA!"))) << sablon;
        // Copies are kept for one engine only; both would write the same file names.
        if (isLocal()) {
            const QString ad = QFileInfo(yol).fileName();
            // QFile::copy refuses to overwrite, so without this removal the PDF of an earlier run
            // would stay.
            QFile::remove(vn::test::screenshotPath(ad));
            QFile::copy(yol, vn::test::screenshotPath(ad));
        }
        return metin;
    }
};

// Three commands hand back a window that can be compared by class. The transfer command is an
// action, so its proof is that the window's script ran.
TEST_P(FrmDepoHareketTest, TheMenuOpensTheFourWindows)
{
    // Registers the menu entries that the lookups below need.
    StokKur();
    EXPECT_EQ(MenuKomutlari::AciciTuru(QStringLiteral("mDepoTransfer")), MenuKomutlari::TAcici::Eylem);
    const struct {
        const char* komut;
        const char* sinif;
    } komutlar[] = {{"mDepoStokHareket", "TFrmDepoHareket"},
                    {"mDepoStokDurum", "TFrmDepoStokMiktar"},
                    {"mDepoHareketList", "TfrmDepoHareketListe"}};
    for (const auto& k : komutlar) {
        EXPECT_EQ(MenuKomutlari::AciciTuru(QLatin1String(k.komut)), MenuKomutlari::TAcici::Pencere) << k.komut;
        vn::ui::Form* f = MenuKomutlari::Calistir(QLatin1String(k.komut));
        // Stops the test on a null window, since the next line dereferences it.
        ASSERT_TRUE(f) << k.komut;
        EXPECT_EQ(QString::fromLatin1(f->metaObject()->className()), QLatin1String(k.sinif));
    }
    // Set only by the script, so it stays false if the command opens nothing.
    bool acildi = false;
    ModalRunner::script(QStringLiteral("TFrmDepoStokTransfer"), [&](vn::ui::Form&) {
        acildi = true;
        return int(vn::ui::mrCancel);
    });
    MenuKomutlari::Calistir(QStringLiteral("mDepoTransfer"));
    EXPECT_TRUE(acildi);
}

// ---------------------------------------------------------------- the transfer window

TEST_P(FrmDepoHareketTest, TransferByBarcodeAskedAndWritten)
{
    // Ten for 40 makes a unit price of 4, which the line's price and total are checked against
    // below.
    alis(vida, merkez, 10, 40);
    auto& dlg = vn::test::dialogs();
    // Registered ahead because the question comes up inside BTNTransferBaslatClick. Matching is by
    // a part of the text; this part holds both names, so a question with source and target swapped
    // would not fit it.
    dlg.answerYes(QStringLiteral("MERKEZ DEPO adlı depodan ŞUBE DEPOSU adlı depoya"));
    QString oturum;
    transferPenceresi([&](TFrmDepoStokTransfer& w) {
        // The code is taken while the window is open, because the last check counts this opening's
        // rows after it has closed.
        oturum = w.OturumKodu();
        // Live warehouses only.
        QStringList adlar;
        for (int i = 0; i < w.CmbKaynakDepo->count(); ++i)
            adlar << w.CmbKaynakDepo->itemText(i);
        EXPECT_EQ(adlar, (QStringList{QStringLiteral("MERKEZ DEPO"), QStringLiteral("ŞUBE DEPOSU")}));
        EXPECT_EQ(w.CmbHedefDepo->count(), 2);
        EXPECT_EQ(w.EdtTarih->date(), QDate::currentDate());
        depoSec(w, w.CmbKaynakDepo, QStringLiteral("MERKEZ DEPO"));
        depoSec(w, w.CmbHedefDepo, QStringLiteral("ŞUBE DEPOSU"));
        barkod(w, QStringLiteral("8690001000016"));
        // These eleven digits begin both 8690001000016 and the 8690001000023 used in the print
        // test. The expected single line therefore means that a partial code counts up the article
        // already listed.
        barkod(w, QStringLiteral("86900010000"));  // a part: one more on that line
        barkod(w, QStringLiteral("8690001000016"));
        EXPECT_TRUE(w.EdtBarkod->text().isEmpty());
        // An assertion, because the field reads that follow need a current row.
        ASSERT_EQ(w.AdoTransferList->recordCount(), 1);
        // Three scans of one each give 3; the price is 40 / 10 = 4 and the line's total 3 × 4 =
        // 12.
        EXPECT_DOUBLE_EQ(w.AdoTransferList->value(QStringLiteral("Miktar")).toDouble(), 3);
        EXPECT_DOUBLE_EQ(w.AdoTransferList->value(QStringLiteral("BFiyat")).toDouble(), 4);
        EXPECT_DOUBLE_EQ(w.AdoTransferList->value(QStringLiteral("HSBNetFiyat")).toDouble(), 12);
        // The quantities panel: the source and the line's stock.
        EXPECT_EQ(w.LblDepoAdi->text(), QStringLiteral("MERKEZ DEPO"));
        EXPECT_EQ(w.LblStokAdi->text(), QStringLiteral("VİDA M6"));
        // Still the full 10, since listing a line moves nothing yet. Only the beginning is
        // compared, which leaves decimals and any unit open.
        EXPECT_TRUE(w.LblKalan->text().startsWith(QStringLiteral("10"))) << w.LblKalan->text().toStdString();
        w.BTNTransferBaslatClick();
        // After a successful run the window hides itself, before the script returns mrCancel.
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(dlg.shown(kDepoTransferBasarili));
    // The source drops from 10 to 7 and the target, empty before, holds 3.
    EXPECT_DOUBLE_EQ(kalan(vida, merkez), 7);
    EXPECT_DOUBLE_EQ(kalan(vida, sube), 3);
    // Closed: the opening's lines are gone.
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From %1DepoTransferList Where OturumKodu=?").arg(kDP), {oturum})
                  .toInt(),
              0);
}

TEST_P(FrmDepoHareketTest, TransferWindowRefusalsAndTheOtherUsersLines)
{
    alis(vida, merkez, 10);
    // Another opening's line stays through this opening, " Temizle " and the close.
    const QString baskasi = YeniTransferOturumu();
    // A line of another article, written straight through the rule and not through a window. It
    // uses the same kullanici, so the opening's code is what keeps it apart from the window's
    // lines.
    TDepoTransferKarti k;
    k.StokID = somun;
    ASSERT_TRUE(DepoTransferKartEkle(baglam(kullanici), baskasi, {merkez, sube, QStringLiteral("01")}, k).tamam());
    auto& dlg = vn::test::dialogs();
    // The run is declined and the line's deletion accepted. Both answers wait until their question
    // appears, whichever handler asks it.
    dlg.answerNo(QStringLiteral("Aktarma İŞLEMİ GERÇEKLEŞTİRİLSİN Mİ?"));
    dlg.answerYes(QStringLiteral("Seçili kaydı silecekmisiniz?"));
    transferPenceresi([&](TFrmDepoStokTransfer& w) {
        // The other opening's line exists already and must not show here.
        EXPECT_EQ(w.AdoTransferList->recordCount(), 0);
        depoSec(w, w.CmbKaynakDepo, QStringLiteral("MERKEZ DEPO"));
        depoSec(w, w.CmbHedefDepo, QStringLiteral("ŞUBE DEPOSU"));
        // With nothing listed the run is refused. Both warehouses are chosen and differ, so the
        // empty list is the only reason left.
        w.BTNTransferBaslatClick();
        EXPECT_TRUE(dlg.shown(kDepoTransferStokYok));
        // A line is needed before the next refusal, otherwise the empty list would be reported
        // again and not the equal warehouses.
        barkod(w, QStringLiteral("8690001000016"));
        depoSec(w, w.CmbHedefDepo, QStringLiteral("MERKEZ DEPO"));
        w.BTNTransferBaslatClick();
        EXPECT_TRUE(dlg.shown(kDepoTransferAyniDepo));
        // Makes the transfer valid again, so that the next run gets as far as the question.
        depoSec(w, w.CmbHedefDepo, QStringLiteral("ŞUBE DEPOSU"));
        // Declined: no success, the window stays with its line.
        w.BTNTransferBaslatClick();
        EXPECT_TRUE(dlg.shown(kDepoTransferYok));
        EXPECT_FALSE(dlg.shown(kDepoTransferBasarili));
        EXPECT_EQ(w.AdoTransferList->recordCount(), 1);
        w.SilClick();
        EXPECT_EQ(w.AdoTransferList->recordCount(), 0);
        // The deletion emptied the list; a new line gives the clear button something to remove.
        barkod(w, QStringLiteral("8690001000016"));
        w.BTNTemizleClick();
        EXPECT_EQ(w.AdoTransferList->recordCount(), 0);
        w.BTNKapatClick();
    });
    // Two refusals and a declined run leave the purchased 10 where it was.
    EXPECT_DOUBLE_EQ(kalan(vida, merkez), 10);
    // Clearing and closing removed this opening's lines only.
    EXPECT_EQ(DepoTransferSatirlari(baglam(kullanici), baskasi).deger.size(), 1);

    // A read-only right: the window does not open.
    yetkiSaltOkunur("ScrYetkiDepoTransfer");
    bool acildi = false;
    // Takes over from the script the helper left behind, so that an opening would be recorded here
    // and not replay the earlier steps.
    ModalRunner::script(QStringLiteral("TFrmDepoStokTransfer"), [&](vn::ui::Form&) {
        acildi = true;
        return int(vn::ui::mrCancel);
    });
    FormGetir(FrmDepoStokTransfer)->DepoTransferAc();
    EXPECT_FALSE(acildi);
    EXPECT_TRUE(dlg.shown(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!")));
}

// ---------------------------------------------------------------- the movement windows

TEST_P(FrmDepoHareketTest, TransferDeletedFromTheListWithBothHalves)
{
    // The purchase has two uses: it is the stock to transfer and, later, the movement that the
    // delete button must refuse.
    alis(vida, merkez, 10);
    auto& dlg = vn::test::dialogs();
    dlg.answerYes(QStringLiteral("Aktarma İŞLEMİ GERÇEKLEŞTİRİLSİN Mİ?"));
    transferPenceresi([&](TFrmDepoStokTransfer& w) {
        depoSec(w, w.CmbKaynakDepo, QStringLiteral("MERKEZ DEPO"));
        depoSec(w, w.CmbHedefDepo, QStringLiteral("ŞUBE DEPOSU"));
        barkod(w, QStringLiteral("8690001000016"));
        w.BTNTransferBaslatClick();
    });
    // Without a written transfer the rest of the test would prove nothing, so it ends here.
    ASSERT_DOUBLE_EQ(kalan(vida, sube), 1);
    TfrmDepoHareketListe* l = FormGetir(frmDepoHareketListe);
    l->showModeless();
    // The list of every warehouse: both halves, each with its warehouse.
    l->RBTransferTuru[1]->setChecked(true);
    // The rows come from this button; choosing the radio button above it is only the filter.
    l->BTNListeleClick();
    // One transferred line is stored as two movements, one out of the source and one into the
    // target.
    ASSERT_EQ(l->AdoDepoHar->recordCount(), 2);
    QStringList depolar = sutun(*l->AdoDepoHar, QStringLiteral("HSB_DepoAdi"));
    // Sorted because the order of the two halves is not part of what is checked.
    depolar.sort();
    EXPECT_EQ(depolar, (QStringList{QStringLiteral("MERKEZ DEPO"), QStringLiteral("ŞUBE DEPOSU")}));
    // The purchase is no transfer.
    l->AdoDepoHar->first();
    dlg.answerYes(kDepoTransferSilBasligi);
    l->BTNTransferSilClick();
    EXPECT_TRUE(dlg.shown(QStringLiteral("Kayıt başarıyla silindi")));
    // Deleting from one half removes the other as well; the stock returns to 10 and 0 because both
    // are gone.
    EXPECT_EQ(l->AdoDepoHar->recordCount(), 0);
    EXPECT_DOUBLE_EQ(kalan(vida, merkez), 10);
    EXPECT_DOUBLE_EQ(kalan(vida, sube), 0);
    l->RBTransferTuru[0]->setChecked(true);
    l->BTNListeleClick();
    // Under the other filter the purchase is the one movement left, and so the current row for the
    // next deletion.
    ASSERT_EQ(l->AdoDepoHar->recordCount(), 1);
    l->BTNTransferSilClick();
    EXPECT_TRUE(dlg.shown(QStringLiteral("Yanlızca Transfer Hereketleri silinebilir.")));
    l->BTNKapatClick();
}

TEST_P(FrmDepoHareketTest, TheWarehouseListChoosesWhatIsShown)
{
    alis(vida, merkez, 10, 40);
    alis(somun, sube, 4, 8);
    // An outgoing row of 1 for 3 in the branch. Together with the purchase of SOMUN M6 it makes
    // two movements there, and its amount is the sales total expected below.
    satir(vida, sube, 0, 1, 3, 1);
    TFrmDepoHareket* h = FormGetir(FrmDepoHareket);
    modal<TFrmDepoHareket>("TFrmDepoHareket", h, [&](TFrmDepoHareket& w) {
        ASSERT_EQ(w.AdoDepo->recordCount(), 2);  // live warehouses
        EXPECT_FALSE(w.PnlArama->isVisible());
        w.BTNAramaClick();
        EXPECT_TRUE(w.PnlArama->isVisible());
        // The listing follows the current row of the warehouse list, so the cursor is moved first.
        // Asserted, because a failed locate would list some other warehouse.
        ASSERT_TRUE(w.AdoDepo->locate(QStringLiteral("DepoID"), merkez));
        w.BTNListeleClick();
        EXPECT_EQ(w.AdoDepoHar->recordCount(), 1);
        // The expected text is built with the program's own format setting, so the check holds for
        // whatever number of decimals is set.
        EXPECT_EQ(w.LblAlisToplami->text(), vn::ui::formatFloat(ProgramAyari().EdtSayiFormatTutar, 40));
        ASSERT_TRUE(w.AdoDepo->locate(QStringLiteral("DepoID"), sube));
        w.BTNListeleClick();
        EXPECT_EQ(w.AdoDepoHar->recordCount(), 2);
        EXPECT_EQ(w.LblSatisToplami->text(), vn::ui::formatFloat(ProgramAyari().EdtSayiFormatTutar, 3));
    });
    TFrmDepoStokMiktar* m = FormGetir(FrmDepoStokMiktar);
    modal<TFrmDepoStokMiktar>("TFrmDepoStokMiktar", m, [&](TFrmDepoStokMiktar& w) {
        ASSERT_TRUE(w.AdoDepo->locate(QStringLiteral("DepoID"), sube));
        w.MiktarHesapla();
        QStringList adlar = sutun(*w.AdoDpStokList, QStringLiteral("HSBStokAdi"));
        adlar.sort();
        // VİDA M6 belongs to the branch's inventory although its only movement there is outgoing.
        EXPECT_EQ(adlar, (QStringList{QStringLiteral("SOMUN M6"), QStringLiteral("VİDA M6")}));
    });
}

// ---------------------------------------------------------------- prints and pictures

TEST_P(FrmDepoHareketTest, TheFivePrintsRenderTheirData)
{
    FrmYazdirDizayn->btnFr3Copy();
    // The two purchases fix the unit prices: 40 / 10 = 4 and 30 / 6 = 5. They are the factors in
    // the total of 13,00.
    alis(vida, merkez, 10, 40);
    alis(somun, merkez, 6, 30);
    // The transfer's list.
    QString liste;
    transferPenceresi([&](TFrmDepoStokTransfer& w) {
        depoSec(w, w.CmbKaynakDepo, QStringLiteral("MERKEZ DEPO"));
        depoSec(w, w.CmbHedefDepo, QStringLiteral("ŞUBE DEPOSU"));
        w.EdtTransferFisNo->setText(QStringLiteral("TRF-42"));
        barkod(w, QStringLiteral("8690001000016"));
        barkod(w, QStringLiteral("8690001000016"));
        barkod(w, QStringLiteral("8690001000023"));
        // Printed while the window is open, since its lines are deleted on closing.
        liste = pdf("DepoTrans-Listesi1.fr3", [&] { w.BTNYazdirClick(); });
        // Closed without a run, so this first opening moves no stock.
        w.BTNKapatClick();
    });
    // The literals hold UTF-8 Turkish letters, hence fromUtf8; a Latin-1 conversion would break
    // ŞUBE and VİDA.
    for (const char* s : {"MERKEZ DEPO", "ŞUBE DEPOSU", "TRF-42", "VİDA M6", "SOMUN M6", "8690001000016"})
        EXPECT_TRUE(liste.contains(QString::fromUtf8(s))) << s << "\n" << liste.toStdString();
    EXPECT_TRUE(liste.contains(QStringLiteral("13,00"))) << liste.toStdString();  // 2 × 4 + 1 × 5

    auto& dlg = vn::test::dialogs();
    // Given without a text, the answer is not tied to the wording of the question.
    dlg.answerYes();
    transferPenceresi([&](TFrmDepoStokTransfer& w) {
        depoSec(w, w.CmbKaynakDepo, QStringLiteral("MERKEZ DEPO"));
        depoSec(w, w.CmbHedefDepo, QStringLiteral("ŞUBE DEPOSU"));
        barkod(w, QStringLiteral("8690001000016"));
        w.BTNTransferBaslatClick();
    });
    TFrmDepoHareket* h = FormGetir(FrmDepoHareket);
    QStringList hareket;
    modal<TFrmDepoHareket>("TFrmDepoHareket", h, [&](TFrmDepoHareket& w) {
        ASSERT_TRUE(w.AdoDepo->locate(QStringLiteral("DepoID"), merkez));
        w.BTNListeleClick();
        // The index picks both the template name for the PDF and the report to print, so the two
        // must stay in step.
        for (int i = 0; i < 3; ++i)
            hareket << pdf(TFrmDepoHareket::Baskilar[i], [&] { w.Yazdir(i); });
    });
    for (const QString& m : hareket) {
        EXPECT_TRUE(m.contains(QStringLiteral("MERKEZ DEPO"))) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("VİDA M6"))) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("SOMUN M6"))) << m.toStdString();
    }
    // Only the third report is checked for the transfer's description; this is why a transfer was
    // really run above.
    EXPECT_TRUE(hareket[2].contains(QStringLiteral("ŞUBE DEPOSU İsimli Depoya Gönderildi"))) << hareket[2].toStdString();
    TFrmDepoStokMiktar* m = FormGetir(FrmDepoStokMiktar);
    QString durum;
    modal<TFrmDepoStokMiktar>("TFrmDepoStokMiktar", m, [&](TFrmDepoStokMiktar& w) {
        ASSERT_TRUE(w.AdoDepo->locate(QStringLiteral("DepoID"), merkez));
        w.MiktarHesapla();
        durum = pdf("DepoDurumRaporu1.fr3", [&] { w.BTNYazdirClick(); });
    });
    for (const char* s : {"MERKEZ DEPO", "VİDA M6", "SOMUN M6", "VD-6"})
        EXPECT_TRUE(durum.contains(QString::fromUtf8(s))) << s << "\n" << durum.toStdString();
}

TEST_P(FrmDepoHareketTest, Screenshots)
{
    if (!isLocal())
        GTEST_SKIP() << "one picture is enough";
    alis(vida, merkez, 120, 1440);
    alis(somun, merkez, 40, 620.5);
    satir(vida, merkez, 0, 12, 180, 3, {{QStringLiteral("Aciklama"), QStringLiteral("Satış faturası Ç-001")}});
    // Shows the window, lets its events run so that it is painted, and saves what it draws. It
    // works for a scripted modal window and for a modeless one alike.
    const auto resim = [](QWidget* w, const char* ad) {
        // Maximised on the test's small screen the filters would be cut:
        // pictured at the size of an ordinary screen.
        if (w->windowState() & Qt::WindowMaximized) {
            w->setWindowState(Qt::WindowNoState);
            w->resize(1240, 720);
        }
        vn::test::showActive(w);
        vn::test::processEvents(50);
        EXPECT_TRUE(w->grab().save(vn::test::screenshotPath(QLatin1String(ad))));
    };
    auto& dlg = vn::test::dialogs();
    dlg.answerYes();
    dlg.answerYes();
    transferPenceresi([&](TFrmDepoStokTransfer& w) {
        depoSec(w, w.CmbKaynakDepo, QStringLiteral("MERKEZ DEPO"));
        depoSec(w, w.CmbHedefDepo, QStringLiteral("ŞUBE DEPOSU"));
        w.EdtTransferFisNo->setText(QStringLiteral("TRF-0042"));
        for (int i = 0; i < 3; ++i)
            barkod(w, QStringLiteral("8690001000016"));
        barkod(w, QStringLiteral("8690001000023"));
        // Taken before the run, because a successful run hides the window.
        resim(&w, "depo-stok-transferi.png");
        w.BTNTransferBaslatClick();
    });
    TFrmDepoHareket* h = FormGetir(FrmDepoHareket);
    modal<TFrmDepoHareket>("TFrmDepoHareket", h, [&](TFrmDepoHareket& w) {
        w.BTNAramaClick();
        resim(&w, "depo-hareketleri.png");
    });
    TFrmDepoStokMiktar* m = FormGetir(FrmDepoStokMiktar);
    modal<TFrmDepoStokMiktar>("TFrmDepoStokMiktar", m, [&](TFrmDepoStokMiktar& w) { resim(&w, "depo-envanteri.png"); });
    TfrmDepoHareketListe* l = FormGetir(frmDepoHareketListe);
    l->showModeless();
    resim(l, "depo-hareket-listesi.png");
    // The close has to precede the loop below, which looks for the layout file this window writes
    // then.
    l->BTNKapatClick();
    // The layouts are stored on close.
    for (const char* ini : {"cxDepoStokTransfer1.ini", "cxDepoHareket1.ini", "cxDepoStokMiktar1.ini",
                            "cxDepoHareketListesi1.ini"})
        EXPECT_TRUE(QFile::exists(Klasor().IniDizini + u'/' + QLatin1String(ini))) << ini;
}

// TEST_P bodies run only for the parameters of an instantiation; this macro supplies them.
VN_DB_TEST_SUITE(FrmDepoHareketTest);

}  // namespace
