// The statement of one account on both engines: the entry method, shown
// once and switched in place by its quick search and "Cari Değiştir"; an
// unknown id; the list's own rules (invoice header or lines, every payment
// way, no ORDER BY after a sort click, the grid's filter as bound SQL); the
// invoice delete handed to the invoice list's delete; the card editor's
// second step; the four prints as PDF and the screenshot.
#include "CariKartSecFixture.h"

#include "accounts/CariKurulum.h"
#include "accounts/FrmCariEkleDuzelt.h"
#include "accounts/FrmCariHareketTek.h"
#include "accounts/FrmCariKartSec.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"
#include "support/CariSecimSenaryosu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>

using vn::ui::ModalRunner;

namespace {

const QString kTek = QStringLiteral("TFrmCariHareketTek");

// Holds one account with a balance, one to switch to and one without movements. Tests either run
// the window modally through a script or use acik() to keep it modeless and call its handlers
// directly.
class FrmCariHareketTekTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CariKur();
        aksu = kart(QStringLiteral("AKSU ÇİFTLİĞİ"), {{QStringLiteral("Yetkili"), QStringLiteral("Şükrü Öz")}});
        // The phone number is what the quick search finds with the fragment "555 11".
        basak = kart(QStringLiteral("BAŞAK TARIM"), {{QStringLiteral("Tel1"), QStringLiteral("0312 555 11 22")}});
        bos = kart(QStringLiteral("CEMRE ÖZEL"));
        // Debit 100 here and credit 30 on the next line give the balance of 70,00 that the tests
        // build on.
        satir(aksu, "açılış", 100, 0, 0, 0);
        satir(aksu, "tahsilat", 0, 30, 1, 0);
        satir(basak, "başak borç", 70, 0, 0, 0);
    }
    void TearDown() override
    {
        ModalRunner::removeScript(kTek);
        ModalRunner::removeScript(QStringLiteral("PreviewWindow"));
        // These hooks are global or static and would outlive the test. A test's own lambda, such
        // as the invoice delete, captures locals, so a hook left in place would refer to dead
        // variables.
        Servis::FrmCariKartSecGoster = nullptr;
        Servis::FrmPersKartSecGoster = nullptr;
        Servis::fnkFaturaSil = nullptr;
        TFrmCariKartSec::CariProfilGoster = nullptr;
        TFrmCariHareket::CariHareketGirForm = nullptr;
        TFrmCariHareket::CariVirmanForm = nullptr;
        TFrmCariEkleDuzelt::CariHareketEkle = nullptr;
        TFrmCariEkleDuzelt::CariHareketTek = nullptr;
        // The window is reached through a global pointer that is null if it was not created.
        // Hiding it here also covers a test that stopped at a failed ASSERT before its own
        // close().
        if (FrmCariHareketTek)
            FrmCariHareketTek->hide();
        CariKartSecTest::TearDown();
    }
    // Stores one movement and returns its id, which callers use to link invoice lines or payments.
    // Values in ek add further columns, but apart from Tarih they cannot override those set here.
    // A credit above zero makes IslemKodu 1: "tahsilat" with credit 30 gets 1, "açılış" with debit
    // 100 gets 0.
    int satir(int cari, const char* aciklama, double borc, double alacak, int odeme, int tur, QVariantMap ek = {})
    {
        ek.insert(QStringLiteral("CariID"), cari);
        ek.insert(QStringLiteral("Aciklama"), QString::fromUtf8(aciklama));
        // Today is the default date; a caller may pass its own.
        if (!ek.contains(QStringLiteral("Tarih")))
            ek.insert(QStringLiteral("Tarih"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
        ek.insert(QStringLiteral("Borc"), borc);
        ek.insert(QStringLiteral("Alacak"), alacak);
        ek.insert(QStringLiteral("IslemKodu"), alacak > 0 ? 1 : 0);
        ek.insert(QStringLiteral("OdemeKodu"), odeme);
        ek.insert(QStringLiteral("HareketTurKodu"), tur);
        return ekle(QStringLiteral("Kx_1_1_CariHareket"), ek);
    }
    // Returns the first column of the first row, or an invalid QVariant when there is no row,
    // which toInt() turns into 0.
    QVariant deger(const QString& sql, const QVariantList& p = {})
    {
        QSqlQuery q = db().query(sql, p);
        return q.next() ? q.value(0) : QVariant();
    }
    // The window shown without its modal loop; the entry method then switches in place.
    TFrmCariHareketTek* acik(int cari)
    {
        // The window must be visible before the entry method is called, otherwise that call would
        // start a modal loop. The caller closes the window but does not own it.
        TFrmCariHareketTek* f = FormGetir(FrmCariHareketTek);
        f->showModeless();
        vn::test::showActive(f);
        f->fnkCariHareketTekForm(cari, 0, CHTekDuzelt);
        return f;
    }
    // Rows without a description are left out, so an empty new entry row does not disturb the
    // comparison with the expected list.
    QStringList aciklamalar(TFrmCariHareketTek& f)
    {
        QStringList l;
        for (const QString& s : sutun(*f.AdoHareketCH, QStringLiteral("Aciklama")))
            if (!s.isEmpty())
                l << s;
        return l;
    }
    // Stores the right for the test's user only; a window that is already open picks it up when
    // TekYetkiler() is called.
    void yetki(const QString& d)
    {
        EXPECT_TRUE(YetkiDeposu->fnkUserYetkiIslem(QStringLiteral("ScrYetkiCariHareket"), d,
                                       QStringLiteral("Cari Hesap Menüsü Kullanabilir"), kullanici, 0, UYIKaydet, false));
    }
    int aksu = 0, basak = 0, bos = 0;
};

// All switches happen inside a single script run. The depth, the run counter and the history
// together show that neither the search nor the picker opened a second modal window.
TEST_P(FrmCariHareketTekTest, OneModalLoopTheSearchAndThePickerSwitchInPlace)
{
    int adim = 0;
    ModalRunner::script(kTek, [&](vn::ui::Form& w) {
        auto& f = static_cast<TFrmCariHareketTek&>(w);
        ++adim;
        EXPECT_EQ(f.LblUnvan->text(), QStringLiteral("AKSU ÇİFTLİĞİ"));
        EXPECT_EQ(f.LblBakiyeDurum->text(), QStringLiteral("BORÇLU"));
        // 100 debit less 30 credit.
        EXPECT_EQ(f.LblBorcB->text(), QStringLiteral("70,00"));
        // The quick search: by phone, then a failed one, then an empty text.
        f.EdtxAraCariKriter->setCurrentIndex(3);
        f.EdtxCariAramaTXT->setEditText(QStringLiteral("555 11"));
        f.BTNxCariBulClick();
        EXPECT_EQ(f.LblUnvan->text(), QStringLiteral("BAŞAK TARIM"));
        // Still one level deep: the found account replaced the shown one in the same window.
        EXPECT_EQ(ModalRunner::depth(), 1);
        f.EdtxAraCariKriter->setCurrentIndex(0);
        f.EdtxCariAramaTXT->setEditText(QStringLiteral("YOK BÖYLE"));
        f.BTNxCariBulClick();
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Kişi/Firma Bulunamadı!")));
        // A failed search must leave the previous account on screen.
        EXPECT_EQ(f.LblUnvan->text(), QStringLiteral("BAŞAK TARIM"));
        // Nothing is checked right after the empty search; a nested statement window would show up
        // in the history count at the end.
        f.EdtxCariAramaTXT->setEditText(QString());
        f.BTNxCariBulClick();
        // "Cari Değiştir": an account without movements shows one new row.
        vn::test::cariSeciciSec(bos);
        f.btnCariDegistirClick();
        EXPECT_EQ(f.LblUnvan->text(), QStringLiteral("CEMRE ÖZEL"));
        EXPECT_EQ(f.AdoHareketCH->state(), vn::db::DatasetState::Insert);
        EXPECT_EQ(f.AdoHareketCH->rowCount(), 1);
        return vn::ui::mrOk;
    });
    // The window closes with mrOk while a new row is still in Insert state, and the entry method
    // is still expected to return 0.
    EXPECT_EQ(FormGetir(FrmCariHareketTek)->fnkCariHareketTekForm(aksu, 0, CHTekDuzelt), 0);
    EXPECT_EQ(adim, 1);
    EXPECT_EQ(ModalRunner::history().count(kTek), 1);
    // The untouched new row was never stored.
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket WHERE CariID=?"), {bos}).toInt(), 0);

    // An id without a card shows nothing.
    EXPECT_EQ(FrmCariHareketTek->fnkCariHareketTekForm(987654, 0, CHTekDuzelt), 0);
    // The count is unchanged from the first call, so the unknown id did not start another modal
    // window.
    EXPECT_EQ(ModalRunner::history().count(kTek), 1);
}

// Twenty cards match, so the limit of fifteen really takes effect. The typed text must also
// survive the refilling of the list.
TEST_P(FrmCariHareketTekTest, TheSuggestionsHoldFifteenCards)
{
    // The two-digit padding gives titles from "ÖRNEK 00" to "ÖRNEK 19", all sharing the searched
    // beginning.
    for (int i = 0; i < 20; ++i)
        kart(QStringLiteral("ÖRNEK %1").arg(i, 2, 10, QChar('0')));
    TFrmCariHareketTek* f = acik(aksu);
    f->EdtxCariAramaTXT->setEditText(QStringLiteral("ÖRNEK"));
    f->EdtxCariAramaTXTChange();
    EXPECT_EQ(f->EdtxCariAramaTXT->count(), 15);
    EXPECT_EQ(f->EdtxCariAramaTXT->currentText(), QStringLiteral("ÖRNEK"));
    f->close();
}

// Runs the same movements through several filter settings and compares both the listed rows and
// the footer, then checks the sort order and the grid filter on the statement itself.
TEST_P(FrmCariHareketTekTest, TheListShowsInvoicesOnceEveryPaymentWayAndTheGridsFilter)
{
    // Header and line carry the same 300, linked by FaturaID. Listing both would count the invoice
    // twice, so the check box decides which of the two appears. The row with type 150 must not
    // appear in any of the lists.
    const int fatura = satir(aksu, "fatura başlık", 300, 0, 0, 2);
    satir(aksu, "fatura satırı", 300, 0, 0, 3, {{QStringLiteral("FaturaID"), fatura}});
    satir(aksu, "banka havale", 0, 50, 2, 0);
    satir(aksu, "sipariş", 10, 0, 0, 150);
    TFrmCariHareketTek* f = acik(aksu);
    f->CBFiltreKayitTarih->setChecked(false);
    struct Durum {
        const char* ad;
        bool satirlar;
        int odeme;  // the "ÖDEME ŞEKLİ" button; 3 "HİÇBİRİ"
        QStringList beklenen;
        const char* bakiye;  // the footer under "ÖDEME ŞEKLİ": the listed rows' debit less credit
    };
    // Expected footers follow from the listed rows. Every way: 100 - 30 + 300 - 50 = 320, the same
    // with the header or the line. Open account: 100 + 300 = 400. Cash and bank hold a single
    // credit each, hence -30 and -50.
    const Durum durumlar[] = {
        {"header, every way", false, 3,
         {QStringLiteral("açılış"), QStringLiteral("tahsilat"), QStringLiteral("fatura başlık"), QStringLiteral("banka havale")},
         "320,00"},
        {"lines, every way", true, 3,
         {QStringLiteral("açılış"), QStringLiteral("tahsilat"), QStringLiteral("fatura satırı"), QStringLiteral("banka havale")},
         "320,00"},
        {"cash", false, 1, {QStringLiteral("tahsilat")}, "-30,00"},
        {"bank", true, 2, {QStringLiteral("banka havale")}, "-50,00"},
        {"open account", false, 0, {QStringLiteral("açılış"), QStringLiteral("fatura başlık")}, "400,00"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        f->CBFaturaHareketleri->setChecked(d.satirlar);
        // The button's index equals the OdemeKodu of the rows it selects; 3 selects no single way
        // and lists them all.
        f->RBOdeme[d.odeme]->setChecked(true);
        f->BTNListeleClick();
        EXPECT_EQ(aciklamalar(*f), d.beklenen);
        EXPECT_EQ(f->cxHareket->summaryText(QStringLiteral("OdemeKodu")), QString::fromUtf8(d.bakiye));
    }
    // Back to all payment ways with the header only, so that the sort check below can expect four
    // rows.
    f->RBOdeme[3]->setChecked(true);
    f->CBFaturaHareketleri->setChecked(false);
    // A sort click: listed again in the column's order.
    f->cxHareket->view()->horizontalHeader()->sectionClicked(f->cxHareket->columnIndex(QStringLiteral("Borc")));
    EXPECT_EQ(f->HareketSiralama, QStringLiteral("Borc ASC"));
    EXPECT_TRUE(f->AdoHareketCH->sql().contains(QStringLiteral("Borc ASC"))) << f->AdoHareketCH->sql().toStdString();
    EXPECT_EQ(aciklamalar(*f).size(), 4);
    // The grid's filter goes into the statement as a bound value.
    vn::ui::GridFilter filtre;
    filtre.setCondition(QStringLiteral("Aciklama"), vn::ui::FilterOp::Like, QStringLiteral("%O'%"));
    f->cxHareket->setFilter(filtre);
    f->BTNListeleClick();
    EXPECT_FALSE(f->AdoHareketCH->sql().contains(QStringLiteral("O'")));
    // No description contains the pattern, so the list is either empty or holds just the new row
    // that the window adds to an empty list.
    EXPECT_EQ(f->AdoHareketCH->rowCount(), 0 + (f->AdoHareketCH->state() == vn::db::DatasetState::Insert ? 1 : 0));
    // Cleared because the window is global and may be used again with its grid settings.
    f->cxHareket->clearFilter();
    f->close();
}

// The invoice has a payment linked to it through OdemeYapilanHareketID. The window must still pass
// the id on without asking, and later refuse the same delete under a read-only right.
TEST_P(FrmCariHareketTekTest, AnInvoiceGoesToTheInvoiceDeleteEvenWhenPaid)
{
    const int fatura = satir(aksu, "fatura başlık", 300, 0, 0, 2);
    satir(aksu, "ödeme", 0, 100, 1, 0, {{QStringLiteral("OdemeYapilanHareketID"), fatura}, {QStringLiteral("Tutar"), 100}});
    QList<int> silinen;
    Servis::fnkFaturaSil = [&silinen](int id) {
        silinen << id;
        return true;
    };
    TFrmCariHareketTek* f = acik(aksu);
    f->CBFiltreKayitTarih->setChecked(false);
    f->BTNListeleClick();
    // The delete acts on the current row, so going on without a successful locate could delete a
    // different movement.
    ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), fatura));
    f->BTNHarSilClick();
    // The payment question is the invoice delete's own; this window asks nothing first.
    EXPECT_EQ(silinen, QList<int>{fatura});
    EXPECT_FALSE(vn::test::dialogs().shown(QStringLiteral("ÖDEME kaydı")));

    // Read only: no delete, no add, no account change.
    yetki(QStringLiteral("SALTOKUNUR"));
    f->TekYetkiler();
    EXPECT_FALSE(f->btnCariDegistir->isEnabled());
    EXPECT_FALSE(f->BTNEkle->isEnabled());
    ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), fatura));
    // The handler is called directly, past any disabled button, so it has to check the right
    // itself. The list of ids staying at one entry shows that it stopped before the hook.
    f->BTNHarSilClick();
    EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!")));
    EXPECT_EQ(silinen.size(), 1);
    f->close();
}

// Opens the statement through the hook that the card editor uses, and checks that a changed date
// box is written to the settings file once the window closes.
TEST_P(FrmCariHareketTekTest, TheCardEditorsSecondStepOpensTheStatementAndTheBoxIsRemembered)
{
    // Points the settings to a temporary file so that the test does not touch the real one.
    Klasor().AnaAyarIniYolu = tempPath(QStringLiteral("FAnaAyarlar.ini"));
    QString gorulen;
    bool kutu = false;
    ModalRunner::script(kTek, [&](vn::ui::Form& w) {
        auto& f = static_cast<TFrmCariHareketTek&>(w);
        gorulen = f.LblUnvan->text();
        kutu = f.CBFiltreKayitTarih->isChecked();
        // Flips whatever state was found, so the test does not depend on the default of the box.
        f.CBFiltreKayitTarih->setChecked(!kutu);
        return vn::ui::mrOk;
    });
    // TearDown empties this hook, so it must have been filled again during this test's SetUp.
    ASSERT_TRUE(TFrmCariEkleDuzelt::CariHareketTek);
    TFrmCariEkleDuzelt::CariHareketTek(basak);
    EXPECT_EQ(gorulen, QStringLiteral("BAŞAK TARIM"));
    vn::sys::IniFile ini(Klasor().AnaAyarIniYolu);
    // The old state is passed as the default. If nothing was written, the read would return that
    // old state and the check would fail.
    EXPECT_EQ(ini.readBool(QStringLiteral("FrmCariHareketTek"), QStringLiteral("CBFiltreKayitTarih_Checked"), kutu), !kutu);
}

// Prints each statement into a PDF and searches its text for the account, a movement and the
// totals.
TEST_P(FrmCariHareketTekTest, TheFourStatementsPrintAsPdf)
{
    FrmYazdirDizayn->btnFr3Copy();
    // 5 times 50 gives 250. Together with the opening 100 the debits are 350, and less the credit
    // of 30 the balance is 320.
    satir(aksu, "çay 5 koli", 250, 0, 0, 1, {{QStringLiteral("Miktar"), 5}, {QStringLiteral("BFiyat"), 50}});
    TFrmCariHareketTek* f = acik(aksu);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(TFrmCariHareketTek::TekBaskilar[i].sablon);
        const QString ad = QString::fromLatin1(TFrmCariHareketTek::TekBaskilar[i].sablon).replace(QStringLiteral(".fr3"), QStringLiteral(".pdf"));
        const QString pdf = tempPath(ad);
        // Registered anew for every statement because the lambda refers to this iteration's file
        // path. It must be in place before TekYazdir() opens the preview.
        ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& w) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(w).exportTo(QStringLiteral("pdf"), pdf));
            return static_cast<int>(vn::ui::mrClose);
        });
        f->TekYazdir(i);
        const QString metin = vn::report::test::normLines(vn::report::test::pdfText(pdf)).join(u'\n');
        EXPECT_TRUE(metin.contains(QStringLiteral("AKSU ÇİFTLİĞİ"))) << metin.toStdString();
        EXPECT_TRUE(metin.contains(QStringLiteral("tahsilat"))) << metin.toStdString();
        EXPECT_TRUE(metin.contains(QStringLiteral("350,00"))) << metin.toStdString();  // the debits
        EXPECT_FALSE(metin.contains(QStringLiteral("#HATA!")));
        if (TFrmCariHareketTek::TekBaskilar[i].bakiyeli) {  // the written balance after the last row
            EXPECT_TRUE(metin.contains(QStringLiteral("320,00"))) << metin.toStdString();
        }
        if (isLocal()) {
            // QFile::copy does not overwrite, so an older picture of the same name has to go
            // first.
            QFile::remove(vn::test::screenshotPath(ad));
            QFile::copy(pdf, vn::test::screenshotPath(ad));
        }
    }
    if (isLocal()) {
        f->resize(1200, 700);
        f->BTNAramaClick();
        // Lets the pending layout and paint events run after resizing, so that the picture shows
        // the finished window.
        vn::test::processEvents(50);
        EXPECT_TRUE(f->grab().save(vn::test::screenshotPath(QStringLiteral("cari-hareket-tek.png"))));
    }
    f->close();
}

VN_DB_TEST_SUITE(FrmCariHareketTekTest);

}  // namespace
