// The till on both engines, for its wiring: a sale by scans, a scale label
// and a favourite, printed to PDF; a cashier without the edit right left
// read only after saving and after printing; the quantity key; the three
// templates; the card's picture on a favourite tile; the chooser's reset;
// pictures of the till, the quantity dialog and the chooser.
#include "documents/FrmPerakendeSatis.h"

#include "core/AktifOturum.h"
#include "core/Globals.h"
#include "core/Servisler.h"
#include "core/ui/FormGetir.h"
#include "documents/FrmMiktarGirin.h"
#include "documents/FrmParaUstu.h"
#include "documents/FrmPerkOdeme.h"
#include "documents/PerkFavStokSec.h"
#include "platform/db/Connection.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/ModalRunner.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QAction>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using vn::ui::ModalRunner;

// Gives the tests a cashier and three stock cards: one sold by the piece, one by weight and one
// marked as a favourite. As in the note tests, oyna() registers what happens in the modal till and
// PerkSatisIslemler() then runs it; stock and sums are checked in the table after the till has
// closed.
class FrmPerakendeSatisTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // Returning here keeps the inserts away from a database that the base class has skipped or
        // failed to set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        Klasor().IniDizini = tempPath(QStringLiteral("ini"));
        Klasor().YazdirDizini = QStringLiteral(VN_SOURCE_DIR "/templates");
        Klasor().YazdirYedekDizini = tempPath(QStringLiteral("yedek"));
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        // lastInsertId() must still mean the user's row here, so put no other insert above this
        // line.
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(db().lastInsertId().toInt()));
        ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("MAĞAZA")}});
        // Right 2 lets the cashier go on editing a receipt that is saved or printed; the read-only
        // test adds another cashier with 0.
        kasiyer = kasiyerEkle(QStringLiteral("KASA ÇAĞRI"), 2);
        a = stok({{QStringLiteral("Barkod"), QStringLiteral("8690001")},
                  {QStringLiteral("StokAdi"), QStringLiteral("Ayran Şişe")},
                  {QStringLiteral("SatisFiyatPerakende"), 59.0}});
        // A scale label carries the weight behind the card's barcode. For 2700001012505 the first
        // 7 digits find this card, the next five, 01250, divided by 1000 give 1.25 kg, and the
        // last digit does not enter the quantity. At 80 a kilo the line comes to 100.
        terazi = stok({{QStringLiteral("Barkod"), QStringLiteral("2700001")},
                       {QStringLiteral("StokAdi"), QStringLiteral("Beyaz Peynir")},
                       {QStringLiteral("StokBirim"), QStringLiteral("Kg")},
                       {QStringLiteral("BarkodTurID"), 1},
                       {QStringLiteral("BarkodUzunluk"), 7},
                       {QStringLiteral("BarkodMiktarBolen"), 1000.0},
                       {QStringLiteral("SatisFiyatPerakende"), 80.0}});
        // The only favourite among the three, so the favourites panel starts with one tile. The
        // angle brackets in the name would vanish if a tile or the receipt took the name for
        // markup.
        c = stok({{QStringLiteral("Barkod"), QStringLiteral("8690003")},
                  {QStringLiteral("StokAdi"), QStringLiteral("Çikolata <Bitter>")},
                  {QStringLiteral("SatisFiyatPerakende"), 39.5},
                  {QStringLiteral("PerakendeFavoriYap"), true}});
        // The till opens for the cashier held in the session, so this is set before a test opens
        // it.
        Oturum().AktifKasiyerID = kasiyer;
    }
    void TearDown() override
    {
        // The session outlives the fixture, and the cashier's id means nothing once this database
        // is gone.
        Oturum().AktifKasiyerID = 0;
        FormlariKaldir();
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }
    int kasiyerEkle(const QString& unvan, int yetki)
    {
        return ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), unvan},
                                                          {QStringLiteral("PerakendeCari"), true},
                                                          {QStringLiteral("PerkDuzeltYetkiID"), yetki}});
    }
    // Adds the fields that all the cards share. The prices include the 20 % VAT, so a card at 59
    // adds exactly 59 to a receipt and totals can be summed from the card prices. The map is taken
    // by value, so the caller's copy stays as it was.
    int stok(QVariantMap alanlar)
    {
        alanlar.insert(QStringLiteral("KDVDahilSatisFiyat"), true);
        alanlar.insert(QStringLiteral("KDVOran"), 20.0);
        // A unit given by the caller is kept, as the cheese sold by Kg needs; the VAT fields above
        // replace whatever the caller passed.
        if (!alanlar.contains(QStringLiteral("StokBirim")))
            alanlar.insert(QStringLiteral("StokBirim"), QStringLiteral("Adet"));
        return ekleSatir(QStringLiteral("Kx_1_1_StokKart"), alanlar);
    }
    void oyna(std::function<void(TFrmPerakendeSatis&)> f)
    {
        // The steps are stored for the next opening of the till, which they end with mrCancel. A
        // failing ASSERT leaves the callback only, so tests check values filled in it again after
        // the till has closed.
        ModalRunner::script(QStringLiteral("TFrmPerakendeSatis"), [f](vn::ui::Form& w) {
            f(static_cast<TFrmPerakendeSatis&>(w));
            return static_cast<int>(vn::ui::mrCancel);
        });
    }
    // A scanner types the code and ends it with Return, and the Return is what looks the card up.
    static void okut(TFrmPerakendeSatis& w, const QString& barkod)
    {
        w.edtHZ_Barkod->setText(barkod);
        QTest::keyClick(w.edtHZ_Barkod, Qt::Key_Return);
    }
    double stokCikan(int stokID)
    {
        // Net quantity sold: out minus in, over stock lines that are not deleted. With no such
        // line the sum is null and reads as 0.
        return db().scalar(QStringLiteral("Select Sum(CikanStokMik) - Sum(GirenStokMik) From Kx_1_1_CariHareket "
                                          "Where Silindi=False and HareketTurKodu=3 and StokID=?"),
                           {stokID})
            .toDouble();
    }
    QString pdfMetni(const QString& pdf) { return vn::report::test::normLines(vn::report::test::pdfText(pdf)).join(u'\n'); }
    int kasiyer = 0, a = 0, terazi = 0, c = 0;
};

TEST_P(FrmPerakendeSatisTest, SaleByScansScaleLabelAndFavouritePrinted)
{
    int fis = 0;
    const QString pdf = tempPath(QStringLiteral("fis.pdf"));
    oyna([&](TFrmPerakendeSatis& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("PERAKENDE SATIŞ"));
        EXPECT_EQ(w.LblIslemTuru->text(), QStringLiteral("PERAKENDE SATIŞ"));
        EXPECT_EQ(w.EdtCariSec->text(), QStringLiteral("KASA ÇAĞRI"));
        // The first receipt in an empty table gets this number.
        EXPECT_EQ(w.EdtEvrakNo->text(), QStringLiteral("000001"));
        fis = w.Belge.BaslikID();
        // Two scans of the same barcode end up on one line with quantity 2, which is why three
        // lines are expected below after four additions.
        okut(w, QStringLiteral("8690001"));
        okut(w, QStringLiteral("8690001"));
        okut(w, QStringLiteral("2700001012505"));
        w.BTNFavoriAcKapa->click();
        ASSERT_TRUE(w.PNLFavori->isVisible());
        ASSERT_EQ(w.LstFavori->count(), 1);
        // A touch on the tile (its text included).
        QListWidgetItem* oge = w.LstFavori->item(0);
        // An item view takes its mouse events on the viewport, and visualItemRect() is in viewport
        // coordinates, so the click is sent there.
        QTest::mouseClick(w.LstFavori->viewport(), Qt::LeftButton, {}, w.LstFavori->visualItemRect(oge).center());
        // 2 × 59 is 118, 1.25 × 80 is 100 and the favourite adds 39.50, together 257.50.
        EXPECT_EQ(w.LblFisToplam->text(), QLocale().toString(257.5, 'f', 2) + QStringLiteral(" ₺"));
        EXPECT_EQ(w.Belge.ADOStokHareket.recordCount(), 3);
        if (isLocal()) {
            w.resize(1400, 700);
            vn::test::processEvents(50);
            EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QStringLiteral("perakende_satis_favori.png"))));
        }
        // Registered ahead of the trigger because the preview runs modally inside it.
        ModalRunner::script(QStringLiteral("PreviewWindow"), [pdf](vn::ui::Form& f) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(f).exportTo(QStringLiteral("pdf"), pdf));
            return int(vn::ui::mrClose);
        });
        w.PopYazdir->findChild<QAction*>(QStringLiteral("PerkFis1"))->trigger();
        EXPECT_TRUE(w.BTNPerkKaydet->isEnabled()) << "right 2: still editable after printing";
    });
    FormGetir(FrmPerakendeSatis)->PerkSatisIslemler(0, 0, PsIYYeniEkle);
    ASSERT_GT(fis, 0);
    const QString metin = pdfMetni(pdf);
    for (const char* s : {"Ayran Şişe", "Beyaz Peynir", "Çikolata <Bitter>", "000001", "KASA ÇAĞRI", "257,50"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(s))) << s << "\n" << metin.toStdString();
    EXPECT_DOUBLE_EQ(stokCikan(a), 2);
    EXPECT_DOUBLE_EQ(stokCikan(terazi), 1.25);
    EXPECT_DOUBLE_EQ(stokCikan(c), 1);
    // The header's own sum agrees with the label, so the total was written back and not merely
    // shown.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("Select Tutar From Kx_1_1_CariHareket Where CariHareketID=?"), {fis})
                         .toDouble(),
                     257.5);
}

TEST_P(FrmPerakendeSatisTest, SavedUnpaidTheCalculatorAndThePaymentComeBeforeTheNewReceiptQuestion)
{
    // The texts below, such as 218,00, are written with a decimal comma, so the default locale is
    // fixed to Turkish for this test. It is global and is put back once the till has closed.
    const QLocale yerel;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const int kasa = ekleSatir(QStringLiteral("Kx_1_1_KasaBankaTanim"),
                               {{QStringLiteral("KasaBankaTuru"), 1}, {QStringLiteral("KasaBankaAdi"), QStringLiteral("ÇEKMECE")}});
    // The payment window takes its cash box from the cashier's card, which is how ÇEKMECE appears
    // there without being chosen.
    ASSERT_TRUE(db().exec(QStringLiteral("Update Kx_1_1_ChKart Set DefaultKasaBankaID=? Where CariID=?"), {kasa, kasiyer}));
    // Collects what the nested windows show in the order they open, so one comparison at the end
    // checks both their values and their sequence.
    QStringList sira;
    int fis = 0;
    oyna([&](TFrmPerakendeSatis& w) {
        vn::test::ScriptedDialogs& dlg = vn::test::dialogs();
        fis = w.Belge.BaslikID();
        okut(w, QStringLiteral("8690001"));
        okut(w, QStringLiteral("8690001"));
        okut(w, QStringLiteral("2700001012505"));
        // The change box follows the total: 300 handed over on 218,00.
        QTest::keyClicks(w.EdtVerilenPara, QStringLiteral("300"));
        EXPECT_EQ(w.EdtParaUstu->text(), QStringLiteral("82,00"));
        // "P": the amount asked; text that is not a number changes nothing.
        dlg.answerInput(QStringLiteral("1.2.3"), QStringLiteral("Verilen Parayı Girin"));
        w.BTNParaUstuP->click();
        EXPECT_EQ(w.EdtVerilenPara->text(), QStringLiteral("300"));
        // 250 handed over on 218 leaves 32.
        dlg.answerInput(QStringLiteral("250"), QStringLiteral("Verilen Parayı Girin"));
        w.BTNParaUstuP->click();
        EXPECT_EQ(dlg.last().text, QStringLiteral("250 TL aldığınız paranın Para üstü \r 32,00-TL dir"));
        // F5 in the till opens the calculator and then the payment window, both within the key
        // press, so both scripts must be waiting before it is sent.
        ModalRunner::script(QStringLiteral("TFrmParaUstu"), [&](vn::ui::Form& f) {
            auto& p = static_cast<TFrmParaUstu&>(f);
            sira << QStringLiteral("hesap ") + p.edtOdenecekTutar->text();
            p.EdtParaVerilen->setText(QStringLiteral("300"));
            // The calculator is handed the total of 218; with 300 paid the change is 82.
            QTest::keyClick(p.EdtParaVerilen, Qt::Key_F5);
            sira << QStringLiteral("üstü ") + p.EdtParaUstu->text();
            return int(vn::ui::mrOk);
        });
        ModalRunner::script(QStringLiteral("TFrmPerkOdeme"), [&](vn::ui::Form& f) {
            auto& o = static_cast<TFrmPerkOdeme&>(f);
            sira << QStringLiteral("ödeme ") + o.Odeme.AdoKasaHarEKLE.field(QStringLiteral("KasaBankaAdi")).asString();
            // F5 books the payment in this window. The mrCancel that follows just closes it; the
            // booked amount stays, as the sum at the end shows.
            QTest::keyClick(&o, Qt::Key_F5);
            return int(vn::ui::mrCancel);
        });
        // "No" keeps the paid receipt open, so the steps below go on with the same one.
        dlg.answerNo(QStringLiteral("Satış kaydedildi. Yeni Fiş açılsın mı?"));
        QTest::keyClick(&w, Qt::Key_F5);
        // Paid in full: F5 again asks only the question; Esc opens the payments anyway.
        ModalRunner::script(QStringLiteral("TFrmPerkOdeme"), [&](vn::ui::Form& f) {
            sira << QStringLiteral("esc ") + static_cast<TFrmPerkOdeme&>(f).LblOdenenTutar->text();
            return int(vn::ui::mrCancel);
        });
        dlg.answerNo(QStringLiteral("Satış kaydedildi. Yeni Fiş açılsın mı?"));
        QTest::keyClick(&w, Qt::Key_F5);
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    FormGetir(FrmPerakendeSatis)->PerkSatisIslemler(0, 0, PsIYYeniEkle);
    // Done before the checks, so a failure among them cannot leave the Turkish locale to later
    // tests.
    QLocale::setDefault(yerel);
    EXPECT_EQ(sira, (QStringList{"hesap 218,00", "üstü 82,00", "ödeme ÇEKMECE", "esc 218,00"}));
    // One payment of the full 218. Had the second F5 or the Esc booked it again, the sum would be
    // 436.
    EXPECT_EQ(db().scalar(QStringLiteral("Select Sum(Alacak) From Kx_1_1_CariHareket Where OdemeYapilanHareketID=? "
                                         "and KasaBankaID=? and HareketTurKodu=0 and Silindi=0"),
                          {fis, kasa})
                  .toDouble(),
              218);
}

TEST_P(FrmPerakendeSatisTest, WithoutTheEditRightTheTillIsReadOnlyAfterSavingAndPrinting)
{
    // Replaces the cashier from SetUp before the till opens; TearDown clears the session whichever
    // one is set.
    Oturum().AktifKasiyerID = kasiyerEkle(QStringLiteral("KASA SIFIR"), 0);
    const QString pdf = tempPath(QStringLiteral("fis.pdf"));
    oyna([&](TFrmPerakendeSatis& w) {
        vn::test::ScriptedDialogs& dlg = vn::test::dialogs();
        // "+" before any line.
        ModalRunner::script(QStringLiteral("TFrmMiktarGirin"), [](vn::ui::Form&) { return int(vn::ui::mrOk); });
        w.BTNMiktarGirClick();
        EXPECT_TRUE(dlg.shown(QStringLiteral("Miktar girişi başarısız. Seçilmiş bir satış stoğu yok.")));
        okut(w, QStringLiteral("8690001"));
        // "+": the quantity of the line.
        ModalRunner::script(QStringLiteral("TFrmMiktarGirin"), [](vn::ui::Form& f) {
            // Sets the quantity of the scanned line and does not add to it: 4 × 59 is 236, where
            // adding would give 5 × 59, or 295.
            static_cast<TFrmMiktarGirin&>(f).EdtMiktar->setValue(4);
            return int(vn::ui::mrOk);
        });
        w.BTNMiktarGirClick();
        EXPECT_EQ(w.LblFisToplam->text(), QLocale().toString(236.0, 'f', 2) + QStringLiteral(" ₺"));
        // F5: unpaid, so the calculator and the payment window (closed
        // unpaid); "No": the receipt reloads under the right, which refuses.
        ModalRunner::script(QStringLiteral("TFrmParaUstu"), [](vn::ui::Form&) { return int(vn::ui::mrOk); });
        ModalRunner::script(QStringLiteral("TFrmPerkOdeme"), [](vn::ui::Form&) { return int(vn::ui::mrCancel); });
        dlg.answerNo(QStringLiteral("Satış kaydedildi. Yeni Fiş açılsın mı?"));
        QTest::keyClick(&w, Qt::Key_F5);
        EXPECT_TRUE(dlg.shown(kPerkYetkiYok));
        EXPECT_TRUE(w.Belge.SaltOkunur());
        EXPECT_FALSE(w.BTNPerkKaydet->isEnabled());
        EXPECT_FALSE(w.edtHZ_Barkod->isEnabled());
        // Reading and leaving stay possible: printing and closing are still enabled.
        EXPECT_TRUE(w.BTNYazdir->isEnabled());
        EXPECT_TRUE(w.Kapat->isEnabled());
        okut(w, QStringLiteral("8690001"));
        EXPECT_EQ(w.Belge.ADOStokHareket.recordCount(), 1) << "read only: a scan adds nothing";
        // Printing reloads again and stays read only.
        ModalRunner::script(QStringLiteral("PreviewWindow"), [pdf](vn::ui::Form& f) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(f).exportTo(QStringLiteral("pdf"), pdf));
            return int(vn::ui::mrClose);
        });
        w.PopYazdir->findChild<QAction*>(QStringLiteral("PerkFis2"))->trigger();
        EXPECT_TRUE(w.Belge.SaltOkunur());
        EXPECT_FALSE(w.BTNPerkKaydet->isEnabled());
    });
    FormGetir(FrmPerakendeSatis)->PerkSatisIslemler(0, 0, PsIYYeniEkle);
    EXPECT_TRUE(pdfMetni(pdf).contains(QStringLiteral("236,00")));
    // Four pieces from the quantity window. The scan made in read-only state would have raised
    // this to 5.
    EXPECT_DOUBLE_EQ(stokCikan(a), 4);
}

TEST_P(FrmPerakendeSatisTest, ANewReceiptClosedEmptyLeavesNothingAndTheNumberIsDigitsOnly)
{
    oyna([&](TFrmPerakendeSatis& w) {
        vn::test::ScriptedDialogs& dlg = vn::test::dialogs();
        // The number box filters single key presses, so the letter is sent as a key and not set as
        // text, which would bypass the filter.
        w.EdtEvrakNo->setFocus();
        QTest::keyClick(w.EdtEvrakNo, Qt::Key_A);
        EXPECT_TRUE(dlg.shown(QStringLiteral("Sayısal Bir Karakter girin")));
        EXPECT_EQ(w.EdtEvrakNo->text(), QStringLiteral("000001"));
        // F5 on a receipt without lines stops at the message, so no calculator, payment window or
        // question has to be scripted.
        QTest::keyClick(&w, Qt::Key_F5);
        EXPECT_TRUE(dlg.shown(QStringLiteral("Fiş içeriği boş.")));
    });
    FormGetir(FrmPerakendeSatis)->PerkSatisIslemler(0, 0, PsIYYeniEkle);
    // The count has no filter on Silindi, so a header left behind and merely marked as deleted
    // would fail it as well.
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From Kx_1_1_CariHareket")).toInt(), 0);
}

TEST_P(FrmPerakendeSatisTest, EscClosingAMessageBoxDoesNotReachTheTill)
{
    oyna([&](TFrmPerakendeSatis& w) {
        // A line is needed because Esc leads to the calculator and the payments when there is
        // something unpaid. With an empty receipt the check that the release does nothing would
        // prove little.
        okut(w, QStringLiteral("8690001"));
        w.edtHZ_Barkod->setFocus();
        // These two wait until the last key click. If the stray release opened a window, it would
        // use them up and appear in the history.
        ModalRunner::script(QStringLiteral("TFrmParaUstu"), [](vn::ui::Form&) { return int(vn::ui::mrOk); });
        ModalRunner::script(QStringLiteral("TFrmPerkOdeme"), [](vn::ui::Form&) { return int(vn::ui::mrCancel); });
        // From here the history holds only what the Esc keys cause.
        ModalRunner::clearHistory();
        // A question box answered with Esc: the press closes it, the release
        // comes to the till below.
        QMessageBox soru(QMessageBox::Question, QStringLiteral("VNuvesta"), QStringLiteral("Devam edilsin mi?"),
                         QMessageBox::Yes | QMessageBox::No, &w);
        // Shown with show(), because exec() would block and leave the test no chance to send the
        // press and the release separately.
        soru.show();
        QTest::keyPress(&soru, Qt::Key_Escape);
        EXPECT_FALSE(soru.isVisible());
        QTest::keyRelease(w.edtHZ_Barkod, Qt::Key_Escape);
        EXPECT_EQ(ModalRunner::history(), QStringList());
        // The till's own Esc still opens the calculator and the payments.
        QTest::keyClick(w.edtHZ_Barkod, Qt::Key_Escape);
        EXPECT_EQ(ModalRunner::history(), (QStringList{"TFrmParaUstu", "TFrmPerkOdeme"}));
    });
    FormGetir(FrmPerakendeSatis)->PerkSatisIslemler(0, 0, PsIYYeniEkle);
}

TEST_P(FrmPerakendeSatisTest, TransferToAnAccountOpensTheInvoiceAndClosesTheTill)
{
    const int cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("ŞÜKRÜ ĞÜNEŞ")},
                                                                {QStringLiteral("Adres1"), QStringLiteral("Gül Sk. 3")}});
    // The two stubs below capture locals of this test by reference, so they must be cleared before
    // it ends.
    vn::db::Dataset secilen;
    Servis::FrmCariKartSecGoster = [&] {
        secilen.close();
        secilen.setSql(QStringLiteral("Select * From Kx_1_1_ChKart Where CariID=%1").arg(cari));
        secilen.setConnection(&db());
        secilen.open();
        TCariKartSecimi s;
        s.CBCariSecimOK = true;
        s.ADOCariSec = &secilen;
        return s;
    };
    int acilan = 0;
    // Takes the place of the invoice window and records which document it is asked to open. The
    // transfer must ask for an existing one to edit, not for a new one.
    Servis::faturaEkleDuzelt = [&](int id, int, int, TFaturaIslemYap m) {
        EXPECT_EQ(m, FIYDuzelt);
        acilan = id;
        return QString();
    };
    int fis = 0;
    oyna([&](TFrmPerakendeSatis& w) {
        vn::test::ScriptedDialogs& dlg = vn::test::dialogs();
        // With no sale on the receipt the button stops at a message, before any question or
        // customer choice.
        w.BTNCariyeAktar->click();
        EXPECT_TRUE(dlg.shown(kPerkAktarSatisYok));
        okut(w, QStringLiteral("8690001"));
        fis = w.Belge.BaslikID();
        // Matched by part of its text; the question must have its answer before the click, which
        // waits for it.
        dlg.answerYes(QStringLiteral("Bu işlem perakende Satış"));
        w.BTNCariyeAktar->click();
    });
    FormGetir(FrmPerakendeSatis)->PerkSatisIslemler(0, 0, PsIYYeniEkle);
    // Gives queued work a turn while the stub is still in place, so an invoice opening posted
    // during the close is recorded. The stubs are cleared next, ahead of the ASSERT that could
    // leave the test early.
    QCoreApplication::processEvents();
    Servis::FrmCariKartSecGoster = nullptr;
    Servis::faturaEkleDuzelt = nullptr;
    ASSERT_GT(fis, 0);
    // The receipt itself becomes the invoice: the id opened is the id the till had.
    EXPECT_EQ(acilan, fis);
    // Closing wrote the header back with the account, not the cashier.
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From Kx_1_1_CariHareket Where CariID=? and (CariHareketID=? or "
                                         "FaturaID=?)"),
                          {cari, fis, fis})
                  .toInt(),
              2);
    EXPECT_EQ(db().scalar(QStringLiteral("Select ChUnvan From Kx_1_1_CariHareket Where FaturaID=?"), {fis}).toString(),
              QStringLiteral("ŞÜKRÜ ĞÜNEŞ"));
}

TEST_P(FrmPerakendeSatisTest, ChangingTheStockTakesItsRetailPrice)
{
    vn::db::Dataset secilen;
    // Answers the stock picker with the favourite card, whatever was searched. The till receives a
    // pointer to secilen, so the dataset has to live until the till has closed.
    Servis::fnkStokBulSec = [&](const QString&, const QString&) {
        secilen.close();
        secilen.setSql(QStringLiteral("Select * From Kx_1_1_StokKart Where StokID=%1").arg(c));
        secilen.setConnection(&db());
        secilen.open();
        return &secilen;
    };
    oyna([&](TFrmPerakendeSatis& w) {
        // The scanned line must stay as it is; the picked card belongs on a second one.
        okut(w, QStringLiteral("8690001"));
        // "YEN HAREKET": a new line, the picker's card on it at 39,50.
        w.BTNEkle->click();
        vn::db::Dataset& satir = w.Belge.ADOStokHareket;
        EXPECT_EQ(satir.field(QStringLiteral("StokID")).asInteger(), c);
        EXPECT_DOUBLE_EQ(satir.field(QStringLiteral("BFiyat")).asFloat(), 39.5);
        // The total takes in the new line once it is saved: 59 plus 39.50 is 98.50.
        w.BTNKaydet->click();
        EXPECT_EQ(w.LblFisToplam->text(), QLocale().toString(98.5, 'f', 2) + QStringLiteral(" ₺"));
    });
    FormGetir(FrmPerakendeSatis)->PerkSatisIslemler(0, 0, PsIYYeniEkle);
    Servis::fnkStokBulSec = nullptr;
    EXPECT_DOUBLE_EQ(stokCikan(c), 1);
}

TEST_P(FrmPerakendeSatisTest, TheThreeTemplatesRender)
{
    oyna([&](TFrmPerakendeSatis& f) {
        // One piece at 59 and 1.25 kg at 80 make the 159,00 looked for in each template; the
        // weight itself is expected as 1,25.
        okut(f, QStringLiteral("8690001"));
        okut(f, QStringLiteral("2700001012505"));
        f.BTNFaturaKalemGuncelle();
        ASSERT_TRUE(f.Belge.RaporVerileriAc());
        // Goes by the till's own list of print commands, so a template added to it is covered as
        // well.
        for (const TPerkYazdirKomutu& k : PerkYazdirKomutlari()) {
            SCOPED_TRACE(k.sablon);
            vn::report::Report r;
            ASSERT_TRUE(r.load(QStringLiteral(VN_SOURCE_DIR "/templates/") + QLatin1String(k.sablon)))
                << r.errorString().toStdString();
            r.setDataset(QStringLiteral("AktifSirket"), AktifOturum->ADOAktifSirket);
            PerkRaporaBagla(r, f);
            const QString pdf = tempPath(QLatin1String(k.sablon) + QStringLiteral(".pdf"));
            ASSERT_TRUE(r.exportPdf(pdf)) << r.errorString().toStdString();
            EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join(u'\n').toStdString();
            const QString metin = pdfMetni(pdf);
            for (const char* s : {"Ayran Şişe", "Beyaz Peynir", "1,25", "Perakende Satış", "159,00"})
                EXPECT_TRUE(metin.contains(QString::fromUtf8(s))) << s << "\n" << metin.toStdString();
            // Undoes the binding. The check ignores case, so a Prk dataset left under any spelling
            // is found.
            PerkRapordanCikar(r);
            EXPECT_TRUE(r.datasetNames().filter(QStringLiteral("Prk"), Qt::CaseInsensitive).isEmpty());
        }
    });
    FormGetir(FrmPerakendeSatis)->PerkSatisIslemler(0, 0, PsIYYeniEkle);
}

TEST_P(FrmPerakendeSatisTest, AFavouriteTileShowsTheCardsPictureOrKeepsItsAreaEmpty)
{
    const QString dizin = tempPath(QStringLiteral("resim"));
    ASSERT_TRUE(QDir().mkpath(dizin));
    // A wide picture: the tile keeps its shape inside the 50-pixel area.
    QImage genis(400, 200, QImage::Format_RGB32);
    genis.fill(QColor(0, 120, 200));
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&genis);
        p.fillRect(0, 0, 200, 200, QColor(250, 180, 0));
    }
    const QString png = dizin + QStringLiteral("/ayran.png");
    ASSERT_TRUE(genis.save(png));
    // It starts with a genuine PNG signature and goes on as plain text, so a check of the first
    // bytes passes and only decoding fails.
    const QString bozuk = dizin + QStringLiteral("/bozuk.png");
    {
        QFile f(bozuk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x89PNG\r\n\x1a\n not a picture after all");
    }
    struct Durum {
        const char* ad;
        QString yol;
        bool resimVar;
    };
    // One picture that loads and four ways to have none: no path, a missing file, a damaged one
    // and a folder. The four must look alike on the tiles.
    const Durum durumlar[] = {
        {"Resimli Ürün", png, true},
        {"Resimsiz Ürün", QString(), false},
        {"Kayıp Dosya", dizin + QStringLiteral("/yok.png"), false},
        {"Bozuk Dosya", bozuk, false},
        {"Klasör Yolu", dizin, false},
    };
    // Finds a tile's case by its stock id, since the tiles need not come in the order of the
    // table. The pointers stay valid because durumlar lives to the end of the test.
    QHash<int, const Durum*> stokDurum;
    int n = 0;
    // The counter makes both barcode and price: 990001 at 10 up to 990005 at 50. The card with the
    // picture comes first and costs 10.
    for (const Durum& d : durumlar)
        stokDurum.insert(stok({{QStringLiteral("Barkod"), QStringLiteral("99000%1").arg(++n)},
                               {QStringLiteral("StokAdi"), QString::fromUtf8(d.ad)},
                               {QStringLiteral("SatisFiyatPerakende"), 10.0 * n},
                               {QStringLiteral("PerakendeFavoriYap"), true},
                               {QStringLiteral("ResimYolu"), d.yol}}),
                         &d);
    int resimli = 0;
    oyna([&](TFrmPerakendeSatis& w) {
        w.BTNFavoriAcKapa->click();
        ASSERT_EQ(w.LstFavori->count(), 6);  // the five and "Çikolata <Bitter>"
        // Holds the text position of the first tile checked; the later ones are compared with it.
        // -1 means none seen yet.
        int metinX = -1;
        for (int i = 0; i < w.LstFavori->count(); ++i) {
            QListWidgetItem* oge = w.LstFavori->item(i);
            const int stokID = oge->data(Qt::UserRole).toInt();
            // Skips the favourite from SetUp, which has no case in the table.
            if (!stokDurum.contains(stokID))
                continue;
            const Durum& d = *stokDurum.value(stokID);
            SCOPED_TRACE(d.ad);
            QWidget* kutu = w.LstFavori->itemWidget(oge);
            ASSERT_TRUE(kutu);
            auto* resim = kutu->findChild<QLabel*>(QStringLiteral("ImgFavori"));
            auto* metin = kutu->findChild<QLabel*>(QStringLiteral("LblFavori"));
            ASSERT_TRUE(resim && metin);
            EXPECT_TRUE(metin->text().contains(QString::fromUtf8(d.ad)));
            EXPECT_EQ(resim->isVisible(), d.resimVar);
            if (d.resimVar) {
                // A small copy in the area, its shape kept.
                EXPECT_EQ(resim->pixmap().size(), QSize(50, 25));
                EXPECT_EQ(resim->size(), QSize(50, 50));
            }
            // With or without a picture the text starts at the same place.
            const int x = metin->mapTo(kutu, QPoint(0, 0)).x();
            // The picture label is hidden on four of the tiles, yet the text still starts to the
            // right of its 50 pixels.
            EXPECT_GE(x, 50);
            if (metinX < 0)
                metinX = x;
            EXPECT_EQ(x, metinX);
        }
        // A touch on the picture is a touch on the tile.
        for (int i = 0; i < w.LstFavori->count(); ++i) {
            QListWidgetItem* oge = w.LstFavori->item(i);
            const Durum* d = stokDurum.value(oge->data(Qt::UserRole).toInt());
            if (!d || !d->resimVar)
                continue;
            QLabel* resim = w.LstFavori->itemWidget(oge)->findChild<QLabel*>(QStringLiteral("ImgFavori"));
            // The label's centre is translated to viewport coordinates, where the list takes its
            // clicks, so the point tested lies on the picture and not on the text.
            QTest::mouseClick(w.LstFavori->viewport(), Qt::LeftButton, {},
                              resim->mapTo(w.LstFavori->viewport(), resim->rect().center()));
            resimli = oge->data(Qt::UserRole).toInt();
        }
        // One click, one piece at 10: the touch added the card once.
        EXPECT_EQ(w.LblFisToplam->text(), QLocale().toString(10.0, 'f', 2) + QStringLiteral(" ₺"));
        if (isLocal()) {
            w.resize(1400, 700);
            vn::test::processEvents(50);
            EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QStringLiteral("perakende_favori_resimli.png"))));
        }
    });
    FormGetir(FrmPerakendeSatis)->PerkSatisIslemler(0, 0, PsIYYeniEkle);
    ASSERT_GT(resimli, 0);
    EXPECT_DOUBLE_EQ(stokCikan(resimli), 1);
}

TEST_P(FrmPerakendeSatisTest, TheChoosersResetClearsEveryFlagAndRelistsAfterTheWait)
{
    // A favourite that is already deleted: the chooser does not list it, but the reset has to
    // clear its flag too.
    const int silinmis = stok({{QStringLiteral("Barkod"), QStringLiteral("8690009")},
                               {QStringLiteral("StokAdi"), QStringLiteral("Eski Ürün")},
                               {QStringLiteral("PerakendeFavoriYap"), true},
                               {QStringLiteral("Silindi"), true}});
    ASSERT_GT(silinmis, 0);
    auto* s = FormGetir(PerkFavStokSec);
    // Counts the flags in the list as loaded, without reading the table again. It moves the cursor
    // to the end.
    auto isaretli = [s] {
        int n = 0;
        for (s->AdoStokList.first(); !s->AdoStokList.eof(); s->AdoStokList.next())
            n += s->AdoStokList.field(QStringLiteral("PerakendeFavoriYap")).asBoolean() ? 1 : 0;
        return n;
    };
    // Counts the flags in the table, deleted cards included: 2 at the start, against 1 in the
    // list.
    auto kayitli = [this] {
        return db().scalar(QStringLiteral("Select Count(*) From Kx_1_1_StokKart Where PerakendeFavoriYap=True")).toInt();
    };
    vn::test::showActive(s);
    ASSERT_EQ(isaretli(), 1);
    vn::test::ScriptedDialogs& dlg = vn::test::dialogs();

    dlg.answerNo(QStringLiteral("Tüm Favori Stoklar sıfırlanacak."));
    s->BTNSifirla->click();
    EXPECT_EQ(kayitli(), 2) << "No changes nothing";

    dlg.answerYes(QStringLiteral("Devam etmek istiyormusunuz.."));
    // Started before the click, so the time measured covers the whole wait, including the reset
    // itself.
    QElapsedTimer sure;
    sure.start();
    s->BTNSifirla->click();
    EXPECT_EQ(kayitli(), 0) << "deleted cards too";
    // The table is already cleared while the loaded list still shows the old flag, so the
    // relisting comes later and not within the click.
    EXPECT_EQ(isaretli(), 1) << "the list waits";
    // Events must run for the delayed relisting to happen. The limit of five seconds turns a
    // relisting that does not come into a failure instead of a hang.
    while (isaretli() > 0 && sure.elapsed() < 5000)
        vn::test::processEvents(10);
    EXPECT_EQ(isaretli(), 0);
    // Ten milliseconds of slack below 500, as a timer may fire slightly early.
    EXPECT_GE(sure.elapsed(), 490) << "half a second";
    // The three cards from SetUp; the deleted one is still left out after the relisting.
    EXPECT_EQ(s->AdoStokList.recordCount(), 3);
    s->close();
}

TEST_P(FrmPerakendeSatisTest, Screenshots)
{
    if (!isLocal())
        GTEST_SKIP() << "one picture is enough";
    auto* m = FormGetir(FrmMiktarGirin);
    m->EdtMiktar->setValue(1.25);
    vn::test::showActive(m);
    vn::test::processEvents(50);
    EXPECT_TRUE(m->grab().save(vn::test::screenshotPath(QStringLiteral("perakende_miktar_girin.png"))));
    m->close();
    auto* s = FormGetir(PerkFavStokSec);
    vn::test::showActive(s);
    // Fills the list right away, so the picture and the count do not depend on a delayed listing.
    s->Listele();
    vn::test::processEvents(50);
    EXPECT_EQ(s->AdoStokList.recordCount(), 3);
    EXPECT_TRUE(s->grab().save(vn::test::screenshotPath(QStringLiteral("perakende_favori_sec.png"))));
    s->close();
}

}  // namespace

// Registers the fixture's tests for the engines; screenshots skip themselves on the one that is
// not local.
VN_DB_TEST_SUITE(FrmPerakendeSatisTest);
