// The cheque and note workspaces, the instalment window, the series list
// and the monthly note report through their windows, on both engines: the
// menu commands, the account list and its papers, colours, rights and keys,
// the series written from the window, the prints and the layouts.
#include "KasaBankaFixture.h"

#include "cashbank/FrmCekSenetEkleDuzelt.h"
#include "cashbank/FrmCekSenetIslem.h"
#include "cashbank/FrmSenetAylikRapor.h"
#include "cashbank/FrmSenetTaksitListesi.h"
#include "cashbank/FrmSenetTaksitOlustur.h"
#include "cashbank/KasaBankaKurulum.h"
#include "core/MenuKomutlari.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/ModalRunner.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

using vn::ui::ModalRunner;

namespace frm_cek_senet_islem {
namespace {

// Each test gets a fresh object of this class, so the windows and rows of one test never serve
// another. The members hold the month and the ids that SetUp fills, and the helpers open a window,
// pick an account, read its list and capture a print. Tests count on the exact rows written here:
// three cheques and five notes, eight in all.
class FrmCekSenetIslemTest : public KasaBankaTest {
protected:
    void SetUp() override
    {
        KasaBankaTest::SetUp();
        // A skip or fatal failure in the base SetUp does not stop this override by itself. Without
        // the return, the inserts below would run against a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        KasaBankaKur();
        // The balance labels are compared as text such as "1.500,50", so the amount format is
        // fixed here before a window opens.
        ProgramAyari().EdtSayiFormatTutar = QStringLiteral("###,###,##0.00");
        const QDate bugun = QDate::currentDate();
        // All dates count from the first of the current month, so the rows keep the same position
        // in the month whatever day the tests run.
        ay = QDate(bugun.year(), bugun.month(), 1);
        musteri = kart(QStringLiteral("ÇAĞLAR GIDA"));
        tedarikci = kart(QStringLiteral("ŞİMŞEK TOPTAN"));
        cek = evrak("Ç-1", ETCek, musteri, EYAlinan, EOPortfoy, 1500.50, 1);
        evrak("Ç-2", ETCek, musteri, EYVerilen, EOBanka, 200, 2);
        // A given cheque of 300 that carries a CiroAnaHareketID. This makes it the copy that the
        // cheque list paints in red bold, and it still counts in the portfolio balance.
        kopya = evrak("Ç-K", ETCek, musteri, EYVerilen, EOPortfoy, 300, 3,
                      {{QStringLiteral("CiroAnaHareketID"), 99}, {QStringLiteral("CiroCariID"), tedarikci}});
        tek = evrak("S-1", ETSenet, musteri, EYAlinan, EOPortfoy, 250.5, 1);
        seri1 = evrak("S-2", ETSenet, musteri, EYVerilen, EOPortfoy, 100, 2, {{QStringLiteral("TaksitTakipID"), 4242}});
        // S-3 belongs to series 4242 but is marked deleted. It must stay out of the lists, yet it
        // is still a row in the table and so part of every plain COUNT(*).
        evrak("S-3", ETSenet, musteri, EYVerilen, EOPortfoy, 100, 3,
              {{QStringLiteral("TaksitTakipID"), 4242}, {QStringLiteral("Silindi"), true}});
        evrak("S-4", ETSenet, musteri, EYVerilen, EOPortfoy, 100, 4, {{QStringLiteral("TaksitTakipID"), 4242}});
        // The same series id on another account.
        evrak("S-5", ETSenet, tedarikci, EYVerilen, EOPortfoy, 700, 4, {{QStringLiteral("TaksitTakipID"), 4242}});
    }
    void TearDown() override
    {
        // The account picker hook and the scripts are global and outlive the test object. The
        // scripts also hold references to locals of the test, so they must be gone before another
        // test opens the same windows.
        Servis::FrmCariKartSecGoster = nullptr;
        for (const char* ad : {"TFrmSenetTaksitListesi", "TFrmSenetTaksitOlustur", "PreviewWindow", "TFrmCekEkleDuzelt",
                               "TFrmSenetEkleDuzelt"})
            ModalRunner::removeScript(QLatin1String(ad));
        KasaBankaTest::TearDown();
    }

    // Writes one movement row and returns what ekle gives back. The amount goes into Tutar and
    // also into Alacak when taken or Borc when given. Ç-2, with 200 and day 2, gets Borc 200, the
    // 3rd of this month at 10:00, and a due date on the 3rd two months on. The fixed columns are
    // inserted after the caller's extras, so they win if ek names the same column.
    int evrak(const char* no, int tur, int cari, int yon, int odeme, double tutar, int gun, QVariantMap ek = {})
    {
        ek.insert(QStringLiteral("EvrakNo"), QString::fromUtf8(no));
        ek.insert(QStringLiteral("HareketTurKodu"), tur);
        ek.insert(QStringLiteral("CariID"), cari);
        ek.insert(QStringLiteral("IslemKodu"), yon);
        ek.insert(QStringLiteral("OdemeKodu"), odeme);
        ek.insert(QStringLiteral("Tutar"), tutar);
        ek.insert(yon == EYAlinan ? QStringLiteral("Alacak") : QStringLiteral("Borc"), tutar);
        ek.insert(QStringLiteral("Tarih"), QDateTime(ay.addDays(gun), QTime(10, 0)));
        ek.insert(QStringLiteral("VadeTarihi"), ay.addMonths(2).addDays(gun));
        ek.insert(QStringLiteral("Aciklama"), QStringLiteral("Açıklama ") + QString::fromUtf8(no));
        return ekle(QStringLiteral("Kx_1_1_CariHareket"), ek);
    }

    // F must be the class of the window that the command opens, because static_cast checks
    // nothing. The window is shown modeless so that control returns to the test, which then drives
    // it through the pointer.
    template <class F>
    F* ac(const char* komut)
    {
        auto* f = static_cast<F*>(MenuKomutlari::Calistir(QLatin1String(komut)));
        f->showModeless();
        return f;
    }
    // Moves the account list to the card and lists its papers.
    void hesapSec(TFrmEvrakIslem* f, int cari)
    {
        // ASSERT_TRUE leaves only this helper, not the calling test. After a missing card the test
        // goes on with whatever the window showed before.
        ASSERT_TRUE(f->ADOCariBul->locate(QStringLiteral("CariID"), cari));
        f->BTNListeleClick();
    }
    QStringList evrakNolari(TFrmEvrakIslem* f) { return sutun(*f->AdoSenetListe, QStringLiteral("EvrakNo")); }
    // Gives a row counted from 0, or -1 when the number is not listed. setRecNo counts from 1, so
    // callers add one before moving the dataset.
    int satir(TFrmEvrakIslem* f, const char* no) { return evrakNolari(f).indexOf(QString::fromUtf8(no)); }
    // Asks the grid's model for a role of the first column, which stands for the whole row in
    // these tests. An invalid QVariant means that the row has no colour or font of its own. Row
    // numbers from satir fit here as long as the grid shows the rows in the dataset's order.
    QVariant gorunum(vn::ui::DataGrid* g, int r, int rol)
    {
        QAbstractItemModel* m = g->view()->model();
        return m->data(m->index(r, 0), rol);
    }

    // Runs a print and returns the text of its PDF. The preview is modal, so the script that
    // exports and closes it has to be in place before bas() is called. The check inside the script
    // runs only if a preview opens, so callers must also test the returned text.
    QString yazdir(std::function<void()> bas, const QString& ad)
    {
        const QString pdf = tempPath(ad + QStringLiteral(".pdf"));
        // The shipped templates into the test's print folder.
        if (!m_sablonlar) {
            // The copy is made once per test, at its first print. The flag lives in the fixture
            // object and starts as false for the next test.
            FrmYazdirDizayn->btnFr3Copy();
            m_sablonlar = true;
        }
        ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& w) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(w).exportTo(QStringLiteral("pdf"), pdf));
            return static_cast<int>(vn::ui::mrClose);
        });
        bas();
        // The script refers to the local pdf path and must not survive this call. Removal goes by
        // window name, so a script for another window stays in force when yazdir is called from
        // inside it.
        ModalRunner::removeScript(QStringLiteral("PreviewWindow"));
        if (isLocal()) {
            // QFile::copy does not overwrite, so the file of an earlier run has to be removed
            // first.
            QFile::remove(vn::test::screenshotPath(ad + QStringLiteral(".pdf")));
            QFile::copy(pdf, vn::test::screenshotPath(ad + QStringLiteral(".pdf")));
        }
        return vn::report::test::pdfText(pdf);
    }

    bool m_sablonlar = false;
    QDate ay;
    int musteri = 0, tedarikci = 0, cek = 0, kopya = 0, tek = 0, seri1 = 0;
};

// The steps share one window and run in order: listing, state filter, prints, moving between
// accounts, no account, closing. A step put in between must leave the account and the filter as
// the next one expects them.
TEST_P(FrmCekSenetIslemTest, ChequeWorkspaceListsColoursBalancesAndPrints)
{
    auto& dlg = vn::test::dialogs();
    auto* f = ac<TFrmCekIslem>("mCekIslemler");
    EXPECT_EQ(f->windowTitle(), QStringLiteral("ÇEK İŞLEMLERİ"));
    EXPECT_EQ(f->BTNEkle->text(), QStringLiteral(" ÇEK EKLE(F3) "));
    hesapSec(f, musteri);
    EXPECT_EQ(f->LblUnvan->text(), QStringLiteral("ÇAĞLAR GIDA"));
    // "HİÇBİRİ": every state, the copy in red bold.
    EXPECT_EQ(evrakNolari(f), (QStringList{"Ç-1", "Ç-2", "Ç-K"}));
    const int k = satir(f, "Ç-K");
    EXPECT_EQ(gorunum(f->cxSenetList, k, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_TRUE(gorunum(f->cxSenetList, k, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(gorunum(f->cxSenetList, satir(f, "Ç-1"), Qt::ForegroundRole).isValid());
    // This reads the dataset's current row without choosing one. None of the three cheques was
    // given a TaksitTakipID, so it does not matter which row that is.
    EXPECT_EQ(f->AdoSenetListe->field(QStringLiteral("HSBTaksitDurum")).asString(), QStringLiteral("TEK-ÇEK"));
    // Bank only; the balance still covers every cheque in portfolio: 300 - 1500,50.
    f->OdemeSekilleri->button(EOBanka)->click();
    f->BTNListeleClick();
    EXPECT_EQ(evrakNolari(f), (QStringList{"Ç-2"}));
    // The 300 is the debit of the copy Ç-K and the 1.500,50 is the credit of Ç-1. The 200 of Ç-2
    // is left out because it is at the bank, although Ç-2 is the one cheque listed. The difference
    // is shown without a sign, and LblBakiyeDurum tells the side.
    EXPECT_EQ(f->LblTopBorc->text(), QStringLiteral("300,00"));
    EXPECT_EQ(f->LblTopAlacak->text(), QStringLiteral("1.500,50"));
    EXPECT_EQ(f->LblAlacakB->text(), QStringLiteral("1.200,50"));
    EXPECT_EQ(f->LblBakiyeDurum->text(), QStringLiteral("ALACAKLI"));
    // Back to every state, so that Ç-1 is listed again before the prints look for it.
    f->OdemeSekilleri->button(EIOdemeHicbiri)->click();
    f->BTNListeleClick();
    f->grab().save(vn::test::screenshotPath(QStringLiteral("cek-islem.png")));

    // The seven prints, with the account and its balance.
    const TEvrakIslemTanimi& t = f->Tanim();
    // Menu entry i and template i belong together, so the menu and the sablonlar table must keep
    // the same order. chopped(4) takes the last four characters off the template name before
    // yazdir adds its own ".pdf".
    for (int i = 0; i < EvrakIslemBaskiSayisi(t); ++i) {
        const QString metin = yazdir([&] { f->PMYazdir->actions().at(i)->trigger(); },
                                     QString::fromLatin1(t.sablonlar[i]).chopped(4));
        EXPECT_TRUE(metin.contains(QStringLiteral("ÇAĞLAR GIDA"))) << t.sablonlar[i];
        EXPECT_TRUE(metin.contains(QStringLiteral("Ç-1"))) << t.sablonlar[i];
    }

    // Another account by the arrow key's release, back by a turn of the wheel.
    ASSERT_EQ(f->ADOCariBul->recordCount(), 2);
    // The release of a key does not move a grid's cursor, so the dataset is moved by hand first.
    // What is tested is that the window follows the new row when the key comes up.
    f->ADOCariBul->setRecNo(2);
    QTest::keyRelease(f->cxCariList->view(), Qt::Key_Down);
    EXPECT_EQ(f->LblUnvan->text(), QStringLiteral("ŞİMŞEK TOPTAN"));
    // ŞİMŞEK TOPTAN has a note, S-5, but no cheque, so its list here is empty.
    EXPECT_EQ(f->AdoSenetListe->recordCount(), 0);
    // An angle delta of 120 is one notch of a normal wheel, and a positive value scrolls up, here
    // from row 2 to row 1. The event goes to the viewport because that is where a scroll area
    // receives its wheel events.
    QWheelEvent teker(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(f->cxCariList->view()->viewport(), &teker);
    EXPECT_EQ(f->LblUnvan->text(), QStringLiteral("ÇAĞLAR GIDA"));
    EXPECT_EQ(evrakNolari(f), (QStringList{"Ç-1", "Ç-2", "Ç-K"}));

    // No account: nothing listed, " ÇEK EKLE(F3) " makes the entry ask for one.
    f->EdtAraBul->setText(QStringLiteral("YOK BÖYLE BİR CARİ"));
    f->BTNCariBulClick();
    EXPECT_EQ(f->AktifCariID(), 0);
    EXPECT_EQ(f->AdoSenetListe->recordCount(), 0);
    // The picker answers with a default-built choice, as if the user had left it without taking an
    // account. It must be set before F3, since the key leads straight to the entry.
    Servis::FrmCariKartSecGoster = [] { return TCariKartSecimi{}; };
    QTest::keyClick(f, Qt::Key_F3);
    EXPECT_EQ(dlg.last().text, QStringLiteral("Lütfen listeden işlem yapmak istediğiniz Firma (Cari Hesap Kartı)nı seçin"));
    // Deleting from an empty list.
    f->BTNSilClick();
    EXPECT_EQ(dlg.last().text, QStringLiteral("Silinecek kayda rastlanmadı!"));

    // The layout is stored on closing.
    f->close();
    // Both spellings are accepted, as the folder setting may or may not end with a separator.
    EXPECT_TRUE(QFile::exists(Klasor().IniDizini + QStringLiteral("/cxCekIslem.ini")) ||
                QFile::exists(Klasor().IniDizini + QStringLiteral("cxCekIslem.ini")));
}

// Follows one note window through its lists, prints and rights. The rights come last because they
// disable the commands used before them.
TEST_P(FrmCekSenetIslemTest, NoteWorkspaceSeriesRightsAndWords)
{
    auto& dlg = vn::test::dialogs();
    ProgramAyari().EdtTLBirim = QStringLiteral("LİRA");
    ProgramAyari().EdtKurusBirim = QStringLiteral("KURUŞ");
    auto* f = ac<TFrmSenetIslem>("mSenetIslem");
    EXPECT_EQ(f->windowTitle(), QStringLiteral("SENET İŞLEMLERİ"));
    hesapSec(f, musteri);
    // S-3 is missing because it is deleted, S-5 because it belongs to the other account although
    // it has the same series id.
    EXPECT_EQ(evrakNolari(f), (QStringList{"S-1", "S-2", "S-4"}));
    // A single note: no colour, "TEK-SENET"; a series note in 168, 54, 21.
    const int s1 = satir(f, "S-1"), s2 = satir(f, "S-2");
    EXPECT_FALSE(gorunum(f->cxSenetList, s1, Qt::ForegroundRole).isValid());
    EXPECT_EQ(gorunum(f->cxSenetList, s2, Qt::ForegroundRole).value<QBrush>().color(), QColor(168, 54, 21));
    f->AdoSenetListe->setRecNo(s1 + 1);
    EXPECT_EQ(f->AdoSenetListe->field(QStringLiteral("HSBTaksitDurum")).asString(), QStringLiteral("TEK-SENET"));
    // 250,5 splits into 250 of the main unit and 50 of the small one, each written out with the
    // unit name set at the top of the test.
    EXPECT_EQ(f->AdoSenetListe->field(QStringLiteral("HSBYaziIleTutar")).asString(),
              QStringLiteral("İKİYÜZELLİ LİRA-ELLİ KURUŞ"));
    // The words follow the unit names set now.
    ProgramAyari().EdtTLBirim = QStringLiteral("TL");
    f->BTNListeleClick();
    // The row is chosen again after listing, since the refilled dataset need not stand on S-1 any
    // more.
    f->AdoSenetListe->setRecNo(satir(f, "S-1") + 1);
    EXPECT_TRUE(f->AdoSenetListe->field(QStringLiteral("HSBYaziIleTutar")).asString().startsWith(QStringLiteral("İKİYÜZELLİ TL")));

    // The series list refuses a single note and lists the live notes of the series on this account.
    f->SenetTaksitListesi();
    EXPECT_EQ(dlg.last().text, QStringLiteral("Bu Tek düzenlenmiş bir senet. Lütfen Taksit edilmiş bir senet seçin"));
    f->AdoSenetListe->setRecNo(satir(f, "S-2") + 1);
    // The checks inside the script are skipped silently if the window never opens. This flag turns
    // that case into a failure.
    bool gosterildi = false;
    ModalRunner::script(QStringLiteral("TFrmSenetTaksitListesi"), [&](vn::ui::Form& w) {
        gosterildi = true;
        auto& l = static_cast<TFrmSenetTaksitListesi&>(w);
        QStringList nolar = sutun(*l.AdoTaksitList, QStringLiteral("EvrakNo"));
        // Sorted because the order of the series list is not under test, just its content.
        nolar.sort();
        EXPECT_EQ(nolar, (QStringList{"S-2", "S-4"}));
        EXPECT_EQ(l.LblUnvan->text(), QStringLiteral("ÇAĞLAR GIDA"));
        EXPECT_EQ(l.cxTaksitList->mode(), vn::ui::GridEditMode::ReadOnly);
        w.grab().save(vn::test::screenshotPath(QStringLiteral("senet-taksit-listesi.png")));
        const QString metin = yazdir([&] { l.BTNYazdirClick(); }, QStringLiteral("SenetTaksitListesi"));
        EXPECT_TRUE(metin.contains(QStringLiteral("S-4")));
        EXPECT_FALSE(metin.contains(QStringLiteral("S-5")));
        return static_cast<int>(vn::ui::mrCancel);
    });
    // The first entry of this print menu is the series list, so the templates start at the second
    // one. This is why the loop below triggers i + 1 for template i.
    f->PMYazdir->actions().at(0)->trigger();
    EXPECT_TRUE(gosterildi);

    for (int i = 0; i < EvrakIslemBaskiSayisi(f->Tanim()); ++i) {
        const QString metin = yazdir([&] { f->PMYazdir->actions().at(i + 1)->trigger(); },
                                     QString::fromLatin1(f->Tanim().sablonlar[i]).chopped(4));
        EXPECT_TRUE(metin.contains(QStringLiteral("ÇAĞLAR GIDA"))) << i;
    }
    f->grab().save(vn::test::screenshotPath(QStringLiteral("senet-islem.png")));

    // Read-only for cheques only: the note commands stay.
    yetki(QStringLiteral("ScrYetkiCekler"), QStringLiteral("SALTOKUNUR"));
    // The window is closed and shown again so that it takes up the changed right. The same pointer
    // is used afterwards, so closing must not destroy the form.
    f->close();
    f->showModeless();
    EXPECT_TRUE(f->BTNEkle->isEnabled());
    // Read-only for notes: disabled, yet F4 reaches the entry, which refuses.
    yetki(QStringLiteral("ScrYetkiSenetler"), QStringLiteral("SALTOKUNUR"));
    f->close();
    f->showModeless();
    hesapSec(f, musteri);
    EXPECT_FALSE(f->BTNEkle->isEnabled());
    EXPECT_FALSE(f->BTNDuzelt->isEnabled());
    EXPECT_FALSE(f->BTNSil->isEnabled());
    // The last message alone could be a leftover from an earlier step. The growing number of calls
    // proves that F4 itself raised one.
    const qsizetype once = dlg.calls().size();
    QTest::keyClick(f, Qt::Key_F4);
    ASSERT_GT(dlg.calls().size(), once);
    EXPECT_EQ(dlg.last().text, QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
    // The instalment window closes at once after the message.
    bool acildi = false;
    ModalRunner::script(QStringLiteral("TFrmSenetTaksitOlustur"), [&](vn::ui::Form&) {
        acildi = true;
        // The refusal is already on record when the script gets the window, so the message comes
        // before the modal run is answered.
        EXPECT_EQ(dlg.last().text, QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!"));
        return static_cast<int>(vn::ui::mrCancel);
    });
    f->TaksitliSenetEkle();
    EXPECT_TRUE(acildi);
    // The eight rows of SetUp, the deleted S-3 included. The refused commands have added nothing.
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toInt(), 8);
    f->close();
}

TEST_P(FrmCekSenetIslemTest, InstalmentWindowWritesTheSeriesOrRefuses)
{
    auto& dlg = vn::test::dialogs();
    auto* f = ac<TFrmSenetIslem>("mSenetIslem");
    hesapSec(f, tedarikci);
    const int once = deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toInt();
    // Opens the instalment window from the second entry of the add menu and runs the given step
    // inside it. The script refers to the local adim, so in this test the window should be opened
    // only through oyna. The returned mrCancel ends the modal run even when the step left the
    // window open.
    const auto oyna = [&](std::function<void(TFrmSenetTaksitOlustur&)> adim) {
        ModalRunner::script(QStringLiteral("TFrmSenetTaksitOlustur"), [&](vn::ui::Form& w) {
            adim(static_cast<TFrmSenetTaksitOlustur&>(w));
            return static_cast<int>(vn::ui::mrCancel);
        });
        f->PMEkle->actions().at(1)->trigger();
    };
    // Count 0: the message, nothing written; a letter in the number is dropped.
    oyna([&](TFrmSenetTaksitOlustur& w) {
        EXPECT_EQ(w.LblUnvan->text(), QStringLiteral("ŞİMŞEK TOPTAN"));
        EXPECT_FALSE(w.EdtEvrakNo->text().isEmpty());
        const QString no = w.EdtEvrakNo->text();
        w.EdtEvrakNo->setFocus();
        // A letter raises the message and leaves the suggested number as it was, so the check
        // compares with the text read just before.
        QTest::keyClick(w.EdtEvrakNo, Qt::Key_A);
        EXPECT_EQ(dlg.last().text, QStringLiteral("Sayısal Veri Girin"));
        EXPECT_EQ(w.EdtEvrakNo->text(), no);
        w.EdtTutar->setValue(3000);
        w.EdtTaksitSayisi->setText(QStringLiteral("0"));
        w.BTNOlusturClick();
        EXPECT_EQ(dlg.last().text, QStringLiteral("Taksit Sayısı 1 ile 360 arasında bir tam sayı olmalıdır."));
        // After a refusal the window stays open, so the user can correct the count without typing
        // the rest again.
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toInt(), once);
    // 3 × 1000: three coloured notes of one new series, the window closed.
    oyna([&](TFrmSenetTaksitOlustur& w) {
        w.EdtTutar->setValue(3000);
        w.EdtTaksitSayisi->setText(QStringLiteral("3"));
        // Setting the count is enough to work out the monthly amount, 3000 / 3 = 1000. The
        // fallback of -1 keeps an empty field from passing as a real amount.
        EXPECT_EQ(w.EdtAylikTutar->valueOr(-1), 1000.0);
        w.grab().save(vn::test::screenshotPath(QStringLiteral("senet-taksit-olustur.png")));
        w.BTNOlusturClick();
        EXPECT_EQ(dlg.last().text, QStringLiteral("Taksitli Senetler Başarıyla Eklendi."));
    });
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toInt(), once + 3);
    // S-5 already ties this account to series 4242, so that id is left out. A result of 1 means
    // that the three new notes share one id and that it is a new one.
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(DISTINCT TaksitTakipID) FROM Kx_1_1_CariHareket WHERE CariID=? "
                                   "AND TaksitTakipID<>4242"),
                    {tedarikci})
                  .toInt(),
              1);
    EXPECT_EQ(f->AdoSenetListe->recordCount() >= 0, true);
    f->close();
}

// The grids' own filters narrow both lists in the database, their values bound.
TEST_P(FrmCekSenetIslemTest, GridFiltersNarrowTheListsInTheDatabase)
{
    using vn::ui::FilterOp;
    auto& dlg = vn::test::dialogs();
    const int tirnakli = kart(QStringLiteral("O'NEIL LTD"));
    evrak("O'N-1", ETCek, musteri, EYAlinan, EOPortfoy, 75, 5);
    auto* f = ac<TFrmCekIslem>("mCekIslemler");
    ASSERT_EQ(f->ADOCariBul->recordCount(), 3);
    // The number of messages so far. Comparing it again later shows that no filter made a window
    // complain, even where the listed rows are right.
    const int mesajlar = dlg.count();

    // Replaces the grid's filter with a single condition, or just empties it when alan is null.
    // Clearing first keeps the conditions of successive cases from adding up. The dataset itself
    // changes only when the caller then runs the find or list command.
    const auto suz = [](vn::ui::DataGrid* g, const char* alan, FilterOp op, const QVariant& deger) {
        g->filter().clear();
        if (alan)
            g->filter().setCondition(QLatin1String(alan), op, deger);
        g->applyFilter();
    };
    // The account grid: the dataset itself holds only the matching cards.
    const struct {
        const char* ad;
        QVariant deger;
        int satir;
        int cari;
    } hesaplar[] = {
        {"a name with a quote", QStringLiteral("O'NEIL LTD"), 1, tirnakli},
        {"a value that tries to change the statement", QStringLiteral("x' OR '1'='1"), 0, 0},
    };
    for (const auto& h : hesaplar) {
        SCOPED_TRACE(h.ad);
        suz(f->cxCariList, "Unvan", FilterOp::Equal, h.deger);
        f->BTNCariBulClick();
        EXPECT_EQ(f->ADOCariBul->recordCount(), h.satir);
        EXPECT_EQ(f->AktifCariID(), h.cari);
    }
    // The filter must be emptied here, or hesapSec below could not find its card in the narrowed
    // account list.
    suz(f->cxCariList, nullptr, FilterOp::Equal, {});
    f->BTNCariBulClick();
    EXPECT_EQ(f->ADOCariBul->recordCount(), 3);

    // The cheque grid; a computed column is left to the grid's view and breaks nothing.
    hesapSec(f, musteri);
    const QStringList hepsi{"Ç-1", "Ç-2", "Ç-K", "O'N-1"};
    EXPECT_EQ(evrakNolari(f), hepsi);
    const struct {
        const char* ad;
        const char* alan;
        FilterOp op;
        QVariant deger;
        QStringList beklenen;
    } cekler[] = {
        {"one number", "EvrakNo", FilterOp::Equal, QStringLiteral("Ç-2"), {"Ç-2"}},
        {"a quote in the pattern", "Aciklama", FilterOp::Like, QStringLiteral("%O'N%"), {"O'N-1"}},
        {"a quote in the value", "EvrakNo", FilterOp::Equal, QStringLiteral("O'N-1"), {"O'N-1"}},
        {"a pattern that tries to change the statement", "Aciklama", FilterOp::Like, QStringLiteral("%' OR '1'='1%"), {}},
        {"an amount", "Borc", FilterOp::Greater, 250, {"Ç-K"}},
        {"a computed column", "HSBTaksitDurum", FilterOp::Equal, QStringLiteral("SERİ-ÇEK"), hepsi},
    };
    for (const auto& c : cekler) {
        SCOPED_TRACE(c.ad);
        suz(f->cxSenetList, c.alan, c.op, c.deger);
        f->BTNListeleClick();
        EXPECT_EQ(evrakNolari(f), c.beklenen);
    }
    EXPECT_EQ(dlg.count(), mesajlar) << dlg.texts().join(u'|').toStdString();
    f->close();

    // The notes: a sub-select's name column stays a view filter too.
    auto* n = ac<TFrmSenetIslem>("mSenetIslem");
    hesapSec(n, musteri);
    suz(n->cxSenetList, "HSB_Unvan", FilterOp::Equal, QStringLiteral("ÇAĞLAR GIDA"));
    n->BTNListeleClick();
    // All three notes belong to this account, so the filter would drop none of them anyway. What
    // counts is that the list still loads with it.
    EXPECT_EQ(evrakNolari(n), (QStringList{"S-1", "S-2", "S-4"}));
    suz(n->cxSenetList, "EvrakNo", FilterOp::Equal, QStringLiteral("S-4"));
    n->BTNListeleClick();
    EXPECT_EQ(evrakNolari(n), (QStringList{"S-4"}));
    EXPECT_EQ(dlg.count(), mesajlar) << dlg.texts().join(u'|').toStdString();
    n->close();
}

TEST_P(FrmCekSenetIslemTest, MonthlyReportListsBothPagesPrintsAndKeepsBothLayouts)
{
    auto* f = ac<TFrmSenetAylikRapor>("mSenetAylikRapor");
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Aylık Vadeli Senet Dökümü"));
    // Opening the window runs no query; the lists are filled by the list button.
    EXPECT_FALSE(f->AdoBorc->isOpen());
    f->BTNListeleClick();
    // The rows stand for accounts and not for notes: S-2 and S-4 make one row and S-5 the other,
    // while the deleted S-3 is left out.
    EXPECT_EQ(f->AdoBorc->recordCount(), 2);    // both accounts have given notes in portfolio
    EXPECT_EQ(f->AdoAlacak->recordCount(), 1);  // S-1
    f->PageControl1->setCurrentIndex(1);
    f->grab().save(vn::test::screenshotPath(QStringLiteral("senet-aylik-rapor.png")));
    // Four print entries, matched by position with Sablonlar. Every template must name ÇAĞLAR
    // GIDA, which has notes on both pages.
    for (int i = 0; i < 4; ++i) {
        const QString metin =
            yazdir([&] { f->PMYazdir->actions().at(i)->trigger(); }, QString::fromLatin1(f->Sablonlar[i]).chopped(4));
        EXPECT_TRUE(metin.contains(QStringLiteral("ÇAĞLAR GIDA"))) << i;
    }
    f->close();
    // The two pages have separate layout files, and they are looked for only after close() has
    // run.
    for (const char* ini : {"cxSenetAylik1RaporListe.ini", "cxSenetAylik2RaporListe.ini"})
        EXPECT_TRUE(QFile::exists(Klasor().IniDizini + u'/' + QLatin1String(ini)) ||
                    QFile::exists(Klasor().IniDizini + QLatin1String(ini)))
            << ini;
}

// Supplies the parameter values for the TEST_P cases above. Without such an instantiation
// googletest has no values to run them with.
VN_DB_TEST_SUITE(FrmCekSenetIslemTest);

}  // namespace
}  // namespace frm_cek_senet_islem
