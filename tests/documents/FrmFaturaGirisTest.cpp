// The invoice window on both engines, driven as a user would: choose the
// account, scan a barcode, read the sums, close; open again for editing and
// read only.
#include "documents/FrmFaturaGiris.h"

#include <QTableWidget>

#include "core/AktifOturum.h"
#include "core/ui/FormGetir.h"
#include "core/ProgramAyarlari.h"
#include "core/Globals.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/Formats.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/PageControl.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using vn::ui::ModalRunner;

// Drives the real window against a prepared user, warehouse, account and stock card. A test
// registers its steps with oyna() and then opens the window with FaturaIslemler(), which runs
// those steps while the window is shown and returns once it closes. Values from inside go out
// through captured variables and are checked against the table afterwards.
class FrmFaturaGirisTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The window saves its grid layout as an ini file on closing, so the directory is moved to
        // a temporary path before any window opens.
        Klasor().IniDizini = tempPath(QStringLiteral("ini"));
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        kullanici = db().lastInsertId().toInt();
        // Unlike a rule called with a context, the window reads the active session. Company 1 and
        // period 1 match the Kx_1_1_ tables filled below, and the user row must exist before it
        // can be made active.
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(kullanici));
        ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ANA DEPO")}});
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("ŞÜKRÜ ĞÜNEŞ")}});
        stok = ekleSatir(QStringLiteral("Kx_1_1_StokKart"),
                         {{QStringLiteral("StokAdi"), QStringLiteral("Çay Bardağı")},
                          {QStringLiteral("StokKoduTXT"), QStringLiteral("ÇB-1")},
                          {QStringLiteral("Barkod"), QStringLiteral("8690001")},
                          {QStringLiteral("StokBirim"), QStringLiteral("Adet")},
                          {QStringLiteral("SatisFiyat1"), 59},
                          {QStringLiteral("KdvOran"), 18}});
        // The account picker chooses the test's card.
        Servis::FrmCariKartSecGoster = [this] {
            // The picker is called again for each new invoice in a test, so the dataset is closed
            // before it is pointed at the card once more. It is a member because the returned
            // selection keeps a pointer to it.
            secilen.close();
            secilen.setSql(QStringLiteral("Select * From Kx_1_1_ChKart Where CariID=%1").arg(cari));
            secilen.setConnection(&db());
            secilen.open();
            TCariKartSecimi s;
            s.CBCariSecimOK = true;
            s.ADOCariSec = &secilen;
            return s;
        };
    }
    void TearDown() override
    {
        // The hook is global and captures this fixture, so it is cleared before the fixture goes
        // away.
        Servis::FrmCariKartSecGoster = nullptr;
        // Windows outlive a single opening and hold datasets, so they are removed while the
        // database is still there; the base class is torn down last.
        FormlariKaldir();
        // Checks the dialog answers a test queued, so an answer that was never asked for does not
        // go unnoticed.
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }
    // Registers the steps for the next opening of the window, so it has to be called before
    // FaturaIslemler(). Returning mrCancel ends the modal run and takes the window through its
    // normal closing. A failed ASSERT inside the steps leaves the steps alone, not the test around
    // them.
    void oyna(std::function<void(TFrmFaturaGiris&)> f)
    {
        ModalRunner::script(QStringLiteral("TFrmFaturaGiris"), [f](vn::ui::Form& w) {
            f(static_cast<TFrmFaturaGiris&>(w));
            return static_cast<int>(vn::ui::mrCancel);
        });
    }
    QVariant deger(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p); }

    vn::db::Dataset secilen;
    int kullanici = 0, cari = 0, stok = 0;
};

// Asked on closing when a line has been typed but not posted. A test that leaves such a line
// queues its answer before the window opens.
const QString kKapatSorusu = QStringLiteral("Kayıt Yapılmamış Şimdi kaydetmek ister misiniz?");

// A written sales invoice with its account, the lines open on their empty line.
void faturaAc(TFrmFaturaGiris& w)
{
    // Choosing the account is what writes the header and opens the lines; before that the header
    // has no account and no line can be entered. The ASSERT leaves just this helper, so the
    // caller's steps go on after a failure.
    w.BTNCariSecDegistir->click();
    ASSERT_TRUE(w.Belge.ADOStokHareket.isOpen());
}

// Sets a field of the current line as a cell edit would. Several calls in a row build up one
// unposted line, because an edit already under way is continued.
void satiraYaz(TFrmFaturaGiris& w, const char* alan, const QVariant& deger)
{
    vn::db::Dataset& satir = w.Belge.ADOStokHareket;
    if (!satir.isEditing())
        satir.edit();
    satir.field(QLatin1String(alan)).setValue(deger);
    QCoreApplication::processEvents();  // the cell lookup runs once the edit is over
}

// The hint to choose an account is a balloon, not a dialog: it stays up beside the window and has
// to be taken down by the choice itself.
TEST_P(FrmFaturaGirisTest, TheAccountBalloonGoesOnceTheAccountIsChosen)
{
    oyna([&](TFrmFaturaGiris& w) {
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Fatura Edilecek Cariyi Seçin (Kısayol Ctrl+F6)")));
        EXPECT_TRUE(vn::test::dialogs().balloonShowing());
        w.BTNCariSecDegistir->click();
        EXPECT_FALSE(vn::test::dialogs().balloonShowing());
    });
    // The call does not return before the scripted steps have run and the window has closed. Here
    // 0 as the id asks for a new invoice and the second 0 makes it a sale.
    FormGetir(FrmFaturaGiris)->FaturaIslemler(0, 0, FIYYeniFatura);
}

TEST_P(FrmFaturaGirisTest, SaleByBarcodeThenOpenedAgain)
{
    // Filled inside the window once the header exists, so the rows can be looked up after closing.
    // It stays 0 if the steps never got that far, which the ASSERT below catches.
    int fatura = 0;
    oyna([&](TFrmFaturaGiris& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("FATURA GİRİŞİ"));
        EXPECT_EQ(w.LblIslemTuru->text(), QStringLiteral("SATIŞ FATURASI"));
        // Nothing to do before the account.
        EXPECT_FALSE(w.BTNEkle->isEnabled());
        EXPECT_FALSE(w.BTNKaydet->isEnabled());
        w.BTNCariSecDegistir->click();
        EXPECT_TRUE(w.BTNEkle->isEnabled());
        fatura = w.Belge.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
        w.edtHZ_Barkod->setText(QStringLiteral("8690001"));
        // Return in the barcode box finds the card, adds the line and saves it in one go, with no
        // further click.
        QTest::keyClick(w.edtHZ_Barkod, Qt::Key_Return);
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Fatura başarıyla kaydedildi!")));
        w.edtHZ_Barkod->setText(QStringLiteral("8690001"));
        QTest::keyClick(w.edtHZ_Barkod, Qt::Key_Return);
        // Two scans at 59 with 18 % VAT: 2 x 59 x 1.18 = 139.24, shown in the format of the user's
        // locale.
        EXPECT_EQ(w.LblNetTutar->text(), QLocale().toString(2 * 59 * 1.18, 'f', 2));
        w.resize(1100, 500);
        EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QStringLiteral("fatura_giris.png"))));
    });
    FormGetir(FrmFaturaGiris)->FaturaIslemler(0, 0, FIYYeniFatura);
    ASSERT_GT(fatura, 0);
    // The header in the table carries the same 139.24 as the panel did, on the debit side because
    // it is a sale.
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("Select Borc From Kx_1_1_CariHareket Where CariHareketID=?"), {fatura})
                         .toDouble(),
                     2 * 59 * 1.18);
    // Scanning the same barcode twice gives two lines of one piece each; the second scan does not
    // raise the quantity of the first.
    EXPECT_EQ(deger(QStringLiteral("Select Count(*) From Kx_1_1_CariHareket Where FaturaID=? and StokID=? and "
                                   "CikanStokMik=1"),
                    {fatura, stok})
                  .toInt(),
              2);

    // Opened again to edit, then read only: the lines are there; read only writes nothing.
    for (TFaturaIslemYap mod : {FIYDuzelt, FIYSaltOkunur}) {
        oyna([&](TFrmFaturaGiris& w) {
            EXPECT_EQ(w.Belge.ADOStokHareket.recordCount(), 2);
            EXPECT_EQ(w.EdtCariSec->isEnabled(), mod == FIYDuzelt);
            EXPECT_EQ(w.BTNKaydet->isEnabled(), mod == FIYDuzelt);
            EXPECT_EQ(w.DBGCxStokHareket->mode(),
                      mod == FIYDuzelt ? vn::ui::GridEditMode::EditAppend : vn::ui::GridEditMode::ReadOnly);
        });
        // A total of 1 is planted as a marker. Closing after an edit calculates the total from the
        // lines and overwrites it, while a read-only opening must leave the 1 standing.
        ASSERT_TRUE(db().exec(QStringLiteral("Update Kx_1_1_CariHareket Set Tutar=1 Where CariHareketID=?"), {fatura}));
        FormGetir(FrmFaturaGiris)->FaturaIslemler(fatura, 0, mod);
        EXPECT_EQ(deger(QStringLiteral("Select Tutar From Kx_1_1_CariHareket Where CariHareketID=?"), {fatura})
                          .toDouble() == 1,
                  mod == FIYSaltOkunur);
    }
}

// A new invoice has no row in the table until an account is chosen, so leaving the window earlier
// must not produce an empty header. The focus is put in the number box to show that merely
// visiting it changes nothing.
TEST_P(FrmFaturaGirisTest, ClosingWithoutAccountWritesNothing)
{
    oyna([](TFrmFaturaGiris& w) { w.EdtEvrakNo->setFocus(); });
    // The second argument is 1 here, a purchase, and the layout file looked for below ends in the
    // same 1.
    FormGetir(FrmFaturaGiris)->FaturaIslemler(0, 1, FIYYeniFatura);
    EXPECT_EQ(deger(QStringLiteral("Select Count(*) From Kx_1_1_CariHareket")).toInt(), 0);
    // The lines grid's layout is kept for the next opening.
    EXPECT_TRUE(QFileInfo::exists(Klasor().IniDizini + QStringLiteral("/cxFaturaGiris1.ini")));
}

TEST_P(FrmFaturaGirisTest, LinesWaitForTheAccountAndEnterInTheDescriptionGoesToTheBarcodeBox)
{
    oyna([](TFrmFaturaGiris& w) {
        // Qt reports a focus widget just for an active window, so the window is activated before
        // any focus is checked.
        w.activateWindow();
        w.edtHZ_Barkod->setFocus();
        // The redirected focus settles in the event loop; checking without this turn could still
        // see the barcode box.
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), w.EdtCariSec);
        faturaAc(w);
        w.EdtAciklama->setFocus();
        QTest::keyClick(w.EdtAciklama, Qt::Key_Return);
        QCoreApplication::processEvents();
        // Return in the description leads to the barcode box once the account is there, and this
        // time the focus may stay, unlike in the first half of the test.
        EXPECT_EQ(QApplication::focusWidget(), w.edtHZ_Barkod);
    });
    FormGetir(FrmFaturaGiris)->FaturaIslemler(0, 0, FIYYeniFatura);
}

TEST_P(FrmFaturaGirisTest, LeavingTheNumberBoxClearsATakenSalesNumber)
{
    // A sales invoice that already holds the number S-1. It is written straight to the table, so
    // no window or number series takes part.
    ekleSatir(QStringLiteral("Kx_1_1_CariHareket"),
              {{QStringLiteral("HareketTurKodu"), 2}, {QStringLiteral("FaturaTurID"), 0}, {QStringLiteral("IslemKodu"), 0},
               {QStringLiteral("CariID"), cari}, {QStringLiteral("EvrakNo"), QStringLiteral("S-1")}});
    for (int yon : {0, 1}) {
        SCOPED_TRACE(yon);
        oyna([yon](TFrmFaturaGiris& w) {
            // Typing by itself does not signal that editing is finished. The signal is sent by
            // hand, as leaving the box would do, and it triggers the check of the number.
            QTest::keyClicks(w.EdtEvrakNo, QStringLiteral("S-1"));
            emit w.EdtEvrakNo->editingFinished();
            // Purchase invoices are never checked.
            EXPECT_EQ(w.Belge.AdoFatura.field(QStringLiteral("EvrakNo")).asString(),
                      yon == 0 ? QString() : QStringLiteral("S-1"));
        });
        FormGetir(FrmFaturaGiris)->FaturaIslemler(0, yon, FIYYeniFatura);
    }
    // The warning must have appeared once for the two passes: the sale raised it and the purchase
    // with the same number did not.
    EXPECT_EQ(vn::test::dialogs().texts().count(QStringLiteral("S-1 nolu Fatura Zaten Mevcut")), 1);
}

TEST_P(FrmFaturaGirisTest, TypingIntoCodeBarcodeOrNameCellFindsTheStock)
{
    // Three ways to name the same card. Whichever cell is typed into, the other fields must be
    // filled from the card.
    const struct {
        const char* alan;
        QString metin;
    } durumlar[] = {{"StokKoduTXT", QStringLiteral("ÇB-1")},
                    {"Barkod", QStringLiteral("8690001")},
                    {"StokAdi", QStringLiteral("Çay Bardağı")}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.alan);
        // The line found below is never posted, so closing asks about it. The answer is No, which
        // keeps the passes from piling up lines.
        vn::test::dialogs().answerNo(kKapatSorusu);
        oyna([&](TFrmFaturaGiris& w) {
            faturaAc(w);
            satiraYaz(w, d.alan, d.metin);
            vn::db::Dataset& satir = w.Belge.ADOStokHareket;
            EXPECT_EQ(satir.field(QStringLiteral("StokID")).asInteger(), stok);
            EXPECT_EQ(satir.field(QStringLiteral("StokKoduTXT")).asString(), QStringLiteral("ÇB-1"));
            EXPECT_EQ(satir.field(QStringLiteral("StokBirim")).asString(), QStringLiteral("Adet"));
            EXPECT_DOUBLE_EQ(satir.field(QStringLiteral("BFiyat")).asFloat(), 59);
            // The subtotal follows from the card's price at once: one piece at 59, before any VAT
            // is added.
            EXPECT_DOUBLE_EQ(satir.field(QStringLiteral("HSBAraToplam")).asFloat(), 59);
        });
        FormGetir(FrmFaturaGiris)->FaturaIslemler(0, 0, FIYYeniFatura);
    }
    // Unknown text: the picker is offered; No leaves the line without a stock, and nothing is written for it.
    vn::test::dialogs().answerNo(QStringLiteral("Stok bulunamadı. Listeden Seçmek İster misiniz?"));
    // Read inside the window and used afterwards to show that the invoice exists but has no line.
    int fatura = 0;
    oyna([&](TFrmFaturaGiris& w) {
        faturaAc(w);
        fatura = w.Belge.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
        satiraYaz(w, "StokKoduTXT", QStringLiteral("YOK-1"));
        EXPECT_EQ(w.Belge.ADOStokHareket.field(QStringLiteral("StokID")).asInteger(), 0);
    });
    FormGetir(FrmFaturaGiris)->FaturaIslemler(0, 0, FIYYeniFatura);
    // No queued answer is left, so the question about the picker really was asked.
    EXPECT_EQ(vn::test::dialogs().pendingAnswers(), 0);
    // A line without a stock is dropped silently on closing; no answer to the closing question was
    // queued for it.
    EXPECT_EQ(deger(QStringLiteral("Select Count(*) From Kx_1_1_CariHareket Where FaturaID=?"), {fatura}).toInt(), 0);
}

TEST_P(FrmFaturaGirisTest, SubtotalAndDiscountBoxesTakeOnlyNumbers)
{
    // The input boxes read numbers in the user's locale, so the test writes its answers with the
    // same locale and not with a fixed decimal point.
    const QLocale yerel;
    // Subtotal: 118 on a VAT-included line at 18 % with quantity 2 and no price.
    const struct {
        // The typed 118 is a subtotal before VAT, while the line's price includes it: 118 x 1.18 =
        // 139.24 for two pieces, so 69.62 each. Text with two dots, a lone minus and an empty box
        // must leave the price at 0.
        QString cevap;
        double bFiyat;
    } araToplam[] = {{yerel.toString(118), 118 * 1.18 / 2}, {QStringLiteral("1.2.3"), 0}, {QStringLiteral("-"), 0},
                     {QString(), 0}};
    for (const auto& d : araToplam) {
        SCOPED_TRACE(d.cevap.toStdString());
        // The answer is queued together with the prompt it belongs to, before the window opens,
        // since the box waits for it in the middle of the steps.
        vn::test::dialogs().answerInput(d.cevap, QStringLiteral("Ara Toplam Girin: "));
        if (d.bFiyat == 0)
            vn::test::dialogs().answerNo(kKapatSorusu);  // the line was left as it was, unposted
        oyna([&](TFrmFaturaGiris& w) {
            faturaAc(w);
            satiraYaz(w, "StokAdi", QStringLiteral("Çay Bardağı"));
            // Finding the stock has just filled in 59 as the price, so it is set back to 0.
            // Otherwise a refused entry could not be told from one that changed nothing.
            satiraYaz(w, "BFiyat", 0.0);
            satiraYaz(w, "Miktar", 2.0);
            satiraYaz(w, "KdvDahil", true);
            satiraYaz(w, "KDVOran", 18.0);
            w.AraToplamClick();
            // The price comes from a division, so it is compared with a small tolerance.
            EXPECT_NEAR(w.Belge.ADOStokHareket.field(QStringLiteral("BFiyat")).asFloat(), d.bFiyat, 1e-9);
        });
        FormGetir(FrmFaturaGiris)->FaturaIslemler(0, 0, FIYYeniFatura);
    }
    // Discount amount: 5,9 of the subtotal 59 is 10 % in the first rate; a line without a subtotal says so.
    const struct {
        // 5.9 / 59 x 100 = 10, so the amount becomes 10 % in the first rate. With a price of 0
        // there is nothing to take a share of, and a warning is expected in place of a rate.
        double fiyat;
        double oran;
        bool uyari;
    } iskonto[] = {{59, 10, false}, {0, 0, true}};
    for (const auto& d : iskonto) {
        SCOPED_TRACE(d.fiyat);
        vn::test::dialogs().answerInput(yerel.toString(5.9), QStringLiteral("İskonto Tutarı Girin"));
        if (d.uyari)
            vn::test::dialogs().answerNo(kKapatSorusu);
        oyna([&](TFrmFaturaGiris& w) {
            faturaAc(w);
            satiraYaz(w, "StokAdi", QStringLiteral("Çay Bardağı"));
            satiraYaz(w, "BFiyat", d.fiyat);
            // A second rate is already on the line. An accepted amount clears it, so the typed
            // discount is the whole discount; a refused one leaves the 3 as it was.
            satiraYaz(w, "IskOran2", 3.0);
            w.IskontoTutarClick();
            vn::db::Dataset& satir = w.Belge.ADOStokHareket;
            EXPECT_NEAR(satir.field(QStringLiteral("IskOran1")).asFloat(), d.oran, 1e-9);
            EXPECT_DOUBLE_EQ(satir.field(QStringLiteral("IskOran2")).asFloat(), d.uyari ? 3.0 : 0.0);
        });
        FormGetir(FrmFaturaGiris)->FaturaIslemler(0, 0, FIYYeniFatura);
        EXPECT_EQ(vn::test::dialogs().shown(QStringLiteral("Iskonto uygulanacak bir tutar yok")), d.uyari);
        // Shown texts are remembered across openings, so they are cleared; a warning from one pass
        // would otherwise count for the next.
        vn::test::dialogs().reset();
    }
}

// A new list starts on an empty line that is in insert state but holds nothing typed. Closing must
// tell that line from one the user has begun, and ask just about the second.
TEST_P(FrmFaturaGirisTest, ClosingAsksForAPendingLineOnly)
{
    // No pending line: no question and the empty line an open list starts with is not written.
    int fatura = 0;
    oyna([&](TFrmFaturaGiris& w) {
        faturaAc(w);
        fatura = w.Belge.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
    });
    FormGetir(FrmFaturaGiris)->FaturaIslemler(0, 0, FIYYeniFatura);
    EXPECT_FALSE(vn::test::dialogs().shown(QStringLiteral("Kayıt Yapılmamış")));
    // The header was written when the account was chosen, so the invoice exists; it simply has no
    // lines.
    EXPECT_EQ(deger(QStringLiteral("Select Count(*) From Kx_1_1_CariHareket Where FaturaID=?"), {fatura}).toInt(), 0);

    // A typed line: No drops it, Yes writes it.
    for (bool evet : {false, true}) {
        SCOPED_TRACE(evet);
        // The answer is queued for the exact question, and the pendingAnswers() check after
        // closing proves it was used.
        vn::test::dialogs().answer(evet ? vn::ui::mrYes : vn::ui::mrNo, kKapatSorusu);
        oyna([&](TFrmFaturaGiris& w) {
            faturaAc(w);
            fatura = w.Belge.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
            satiraYaz(w, "Barkod", QStringLiteral("8690001"));
        });
        FormGetir(FrmFaturaGiris)->FaturaIslemler(0, 0, FIYYeniFatura);
        EXPECT_EQ(vn::test::dialogs().pendingAnswers(), 0);
        // Yes must both store the line and count it in the header, which is why the total is
        // checked next: 59 x 1.18 = 69.62, against 0 when the line is dropped.
        EXPECT_EQ(deger(QStringLiteral("Select Count(*) From Kx_1_1_CariHareket Where FaturaID=? and StokID=?"),
                        {fatura, stok})
                      .toInt(),
                  evet ? 1 : 0);
        EXPECT_DOUBLE_EQ(
            deger(QStringLiteral("Select Borc From Kx_1_1_CariHareket Where CariHareketID=?"), {fatura}).toDouble(),
            evet ? 59 * 1.18 : 0);
    }
}

TEST_P(FrmFaturaGirisTest, EnterFlowWarehouseAndLists)
{
    // A second warehouse beside the fixture's own, so that choosing it is a real change of the
    // header's value.
    const int depo2 = ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ŞUBE DEPO")}});
    int fatura = 0;
    oyna([&](TFrmFaturaGiris& w) {
        faturaAc(w);
        fatura = w.Belge.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
        vn::db::Dataset& satir = w.Belge.ADOStokHareket;
        // After the code, Enter jumps to the quantity when asked to.
        w.CBAtlaStokKodu_Miktar->setChecked(true);
        // True means the window has dealt with Enter and moved the focus itself; false, as for the
        // quantity below, means it has not.
        EXPECT_TRUE(w.DBGCxStokHareketEnter(QStringLiteral("StokKoduTXT")));
        EXPECT_EQ(w.DBGCxStokHareket->focusedColumn(), QStringLiteral("Miktar"));
        EXPECT_FALSE(w.DBGCxStokHareketEnter(QStringLiteral("Miktar")));
        // After the unit price: the line is posted and the next one starts in the chosen column.
        satiraYaz(w, "StokKoduTXT", QStringLiteral("ÇB-1"));
        // 10 % of the price of 59 is 5.9, the amount the discount list is expected to show further
        // down.
        satiraYaz(w, "IskOran1", 10.0);
        w.CBAltSatirBasla->setCurrentIndex(w.CBAltSatirBasla->findText(QStringLiteral("Barkod")));
        // Enter in the price column posts the line, appends the next one and puts the focus in the
        // column picked in the box above.
        EXPECT_TRUE(w.DBGCxStokHareketEnter(QStringLiteral("BFiyat")));
        EXPECT_EQ(satir.state(), vn::db::DatasetState::Insert);
        // The count includes the new line, which is still being inserted: one posted and one open.
        EXPECT_EQ(satir.recordCount(), 2);
        EXPECT_EQ(w.DBGCxStokHareket->focusedColumn(), QStringLiteral("Barkod"));
        // The VAT and discount lists show the posted line and follow the next posts.
        w.PgcBaslik->setCurrentPage(w.DBGKDVListe->parentWidget());
        // One line with one VAT rate gives one row. After a second line at 8 % is saved the list
        // has two, so it groups by rate and refreshes on each post.
        EXPECT_EQ(w.DBGKDVListe->rowCount(), 1);
        ASSERT_EQ(w.DBGIskontoListe->rowCount(), 1);
        EXPECT_EQ(w.DBGIskontoListe->item(0, 0)->text(), vn::ui::formatFloat(ProgramAyari().EdtSayiFormatTutar, 5.9));
        satiraYaz(w, "StokKoduTXT", QStringLiteral("ÇB-1"));
        satiraYaz(w, "KDVOran", 8.0);
        // The save must succeed before the list is read again, since the list follows posted lines
        // and not the one being typed.
        ASSERT_TRUE(w.Belge.SatirKaydet());
        EXPECT_EQ(w.DBGKDVListe->rowCount(), 2);
        ASSERT_TRUE(w.Belge.SatirEkle());
        // The warehouse box writes the header's warehouse.
        w.CBDepoSec->setKeyValue(depo2);
        EXPECT_EQ(w.Belge.AdoFatura.field(QStringLiteral("DepoID")).asInteger(), depo2);
        // Saving from here writes the header with the new warehouse; the lines were entered while
        // the old one was set.
        w.BTNKaydetClick();
        w.resize(1400, 560);
        for (int i = 0; i < w.PgcBaslik->count(); ++i) {
            w.PgcBaslik->setCurrentIndex(i);
            EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QStringLiteral("fatura_giris_sekme%1.png").arg(i))));
        }
    });
    FormGetir(FrmFaturaGiris)->FaturaIslemler(0, 0, FIYYeniFatura);
    EXPECT_EQ(deger(QStringLiteral("Select DepoID From Kx_1_1_CariHareket Where CariHareketID=?"), {fatura}).toInt(), depo2);
    // The write-back carried the warehouse into the line.
    EXPECT_EQ(deger(QStringLiteral("Select DepoID From Kx_1_1_CariHareket Where FaturaID=?"), {fatura}).toInt(), depo2);
}

TEST_P(FrmFaturaGirisTest, DeletingAPlainLineOrADispatchNoteLine)
{
    const QString irsSorusu = QStringLiteral("Kayıtlı irsaliye Faturadan çıkartılsın mı?");
    // For a plain line, Yes removes one of the two lines. For a line that came from a dispatch
    // note, Yes takes the whole note off the invoice, so both lines go and 0 remain.
    const struct {
        bool irsaliye;
        bool evet;
        int kalanSatir;  // live lines left on the invoice
    } durumlar[] = {{false, false, 2}, {false, true, 1}, {true, false, 2}, {true, true, 0}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(testing::Message() << d.irsaliye << d.evet);
        // The rows are inserted directly, so each case starts from an exact state. The two flags
        // give each invoice its own number, F-0 to F-3.
        const int fatura = ekleSatir(QStringLiteral("Kx_1_1_CariHareket"),
                                     {{QStringLiteral("HareketTurKodu"), 2}, {QStringLiteral("FaturaTurID"), 0},
                                      {QStringLiteral("IslemKodu"), 0}, {QStringLiteral("CariID"), cari},
                                      {QStringLiteral("EvrakNo"), QStringLiteral("F-%1").arg(d.irsaliye * 2 + d.evet)}});
        // The note's header is written in the plain cases as well, marked as invoiced. There it
        // serves as a control: deleting a plain line must not touch it.
        const int irs = ekleSatir(QStringLiteral("Kx_1_1_CariHareket"),
                                  {{QStringLiteral("HareketTurKodu"), 300}, {QStringLiteral("Faturalandi"), true},
                                   {QStringLiteral("BagliFaturaID"), fatura}});
        // Both lines point at the same note in the dispatch note cases, and at none (0) in the
        // plain ones. This link decides which of the two questions the delete button asks.
        for (int i = 0; i < 2; ++i)
            ekleSatir(QStringLiteral("Kx_1_1_CariHareket"),
                      {{QStringLiteral("HareketTurKodu"), 3}, {QStringLiteral("FaturaID"), fatura},
                       {QStringLiteral("CariID"), cari}, {QStringLiteral("StokID"), stok},
                       {QStringLiteral("IrsBaslikID"), d.irsaliye ? irs : 0}, {QStringLiteral("Faturalandi"), d.irsaliye},
                       {QStringLiteral("BagliFaturaID"), d.irsaliye ? fatura : 0}});
        vn::test::dialogs().answer(d.evet ? vn::ui::mrYes : vn::ui::mrNo,
                                   d.irsaliye ? irsSorusu : QStringLiteral("Hareket Kaydını Silmek İstiyor musunuz?"));
        oyna([&](TFrmFaturaGiris& w) {
            w.BTNHarSil->click();
            EXPECT_EQ(w.Belge.ADOStokHareket.recordCount(), std::max(d.kalanSatir, 1));  // an empty line when none is left
        });
        FormGetir(FrmFaturaGiris)->FaturaIslemler(fatura, 0, FIYDuzelt);
        EXPECT_EQ(vn::test::dialogs().pendingAnswers(), 0);
        // The count goes by the invoice id and the deleted flag together, so a line leaves it
        // either by being marked deleted or by being released from the invoice.
        EXPECT_EQ(deger(QStringLiteral("Select Count(*) From Kx_1_1_CariHareket Where FaturaID=? and Silindi=?"),
                        {fatura, false})
                      .toInt(),
                  d.kalanSatir);
        // The note becomes open for invoicing again in one case of the four: it was on the invoice
        // and the user said Yes.
        EXPECT_EQ(deger(QStringLiteral("Select Faturalandi From Kx_1_1_CariHareket Where CariHareketID=?"), {irs}).toBool(),
                  !(d.irsaliye && d.evet));
        EXPECT_EQ(vn::test::dialogs().shown(QStringLiteral("Kayıt başarıyla silindi")), !d.irsaliye && d.evet);
        vn::test::dialogs().reset();
    }
}

// A line the grid posts on its own (leaving the row) moves the sums panel
// like a saved one; the hidden serial column offers the card's serials in
// stock on a sale (list only) and takes any text on a purchase, and the
// choice is the line's SeriNoTXT.
TEST_P(FrmFaturaGirisTest, GridPostRefreshesTheSumsAndTheSerialColumnStoresTheChoice)
{
    // Stands in for the service that fills the serial list. It reads the direction from the line
    // itself: a purchase gets no suggestions, anything else gets two serials.
    Servis::fnkComboBoxSeriNoStok = [](QComboBox* cb, vn::db::Dataset& satir) {
        if (satir.field(QStringLiteral("IslemKodu")).asInteger() != 1)
            cb->addItems({QStringLiteral("SN-1"), QStringLiteral("SN-2")});
    };
    // The serials offered are bought: a sale of one never bought is refused.
    for (const char* seri : {"SN-1", "SN-2"})
        ekleSatir(QStringLiteral("Kx_1_1_StokSeriNoHareket"), {{QStringLiteral("SeriNoTXT"), QString::fromLatin1(seri)},
                                                               {QStringLiteral("StokID"), stok},
                                                               {QStringLiteral("IslemKodu"), 1},
                                                               {QStringLiteral("DirektGiris"), true}});
    // On a sale the list offers two serials and no other text can be typed. On a purchase the list
    // is empty and the serial is typed in, here with a letter outside ASCII to see it stored
    // unchanged.
    const struct {
        int yon;
        bool serbest;  // typed text allowed
        const char* secilen;
        int liste;     // items offered
    } durumlar[] = {{0, false, "SN-2", 2}, {1, true, "ALIŞ-77", 0}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.yon);
        int fatura = 0;
        oyna([&](TFrmFaturaGiris& w) {
            faturaAc(w);
            fatura = w.Belge.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
            vn::db::Dataset& satir = w.Belge.ADOStokHareket;
            satiraYaz(w, "StokKoduTXT", QStringLiteral("ÇB-1"));
            satiraYaz(w, "Miktar", 2.0);
            satiraYaz(w, "BFiyat", 59.0);
            satiraYaz(w, "IskOran1", 10.0);
            ASSERT_TRUE(satir.post());  // as the grid does when the row is left
            // Two pieces at 59 make 118. The 10 % discount is 11.8 and leaves 106.2, and 18 % VAT
            // brings it to 125.316, shown as 125.32. Nothing has been paid, so the remaining
            // amount is the same.
            const double net = 2 * 59 * 0.9 * 1.18;
            EXPECT_EQ(w.LblNetTutar->text(), QLocale().toString(net, 'f', 2));
            EXPECT_EQ(w.LblFaturaTutari->text(), QLocale().toString(net, 'f', 2));
            EXPECT_EQ(w.LblIskontoTutar->text(), QLocale().toString(11.8, 'f', 2));
            EXPECT_EQ(w.LblKalanOdeme->text(), QLocale().toString(net, 'f', 2));

            vn::ui::DataGrid& g = *w.DBGCxStokHareket;
            if (d.yon == 0) {
                EXPECT_FALSE(g.isColumnVisible(QStringLiteral("SeriNoTXT")));  // kept shown by the layout afterwards
            }
            // The cell can be edited through the view just when its column is shown, so the column
            // is made visible before the editor is opened.
            g.setColumnVisible(QStringLiteral("SeriNoTXT"), true);
            w.resize(1400, 560);
            QTableView* v = g.view();
            const QModelIndex i = g.model()->index(0, g.columnIndex(QStringLiteral("SeriNoTXT")));
            // The column may lie outside the visible part of the grid, so the view is scrolled to
            // the cell before it becomes current and is edited.
            v->scrollTo(i);
            v->setCurrentIndex(i);
            v->edit(i);
            // The editor is created by the view as a child of its viewport, which is the way to
            // reach it from outside.
            auto* cb = v->viewport()->findChild<QComboBox*>();
            ASSERT_NE(cb, nullptr);
            EXPECT_EQ(cb->isEditable(), d.serbest);
            EXPECT_EQ(cb->count(), d.liste);
            if (d.serbest)
                cb->setEditText(QString::fromUtf8(d.secilen));
            else
                cb->setCurrentIndex(cb->findText(QString::fromUtf8(d.secilen)));
            // These two steps do by hand what the view does when a user leaves the cell: the
            // delegate writes the editor's value into the model, then the editor is closed. The
            // event turn after them lets the closing finish before the cell is opened a second
            // time.
            v->itemDelegate()->setModelData(cb, g.model(), i);
            emit v->itemDelegate()->closeEditor(cb, QAbstractItemDelegate::NoHint);
            QCoreApplication::processEvents();
            w.BTNKaydetClick();
            // Opened again, the stored serial stays on offer and chosen.
            v->edit(i);
            // A new editor was created for the second edit, so it is looked up again; the earlier
            // pointer belongs to one that has been closed.
            cb = v->viewport()->findChild<QComboBox*>();
            ASSERT_NE(cb, nullptr);
            EXPECT_EQ(cb->currentText(), QString::fromUtf8(d.secilen));
            emit v->itemDelegate()->closeEditor(cb, QAbstractItemDelegate::NoHint);
            QCoreApplication::processEvents();
            // Storing the serial posts the line again, and this must not change the sums or count
            // the line twice.
            EXPECT_EQ(w.LblNetTutar->text(), QLocale().toString(net, 'f', 2));
            if (d.yon == 0) {
                EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QStringLiteral("fatura_giris_serino.png"))));
            }
        });
        FormGetir(FrmFaturaGiris)->FaturaIslemler(0, d.yon, FIYYeniFatura);
        EXPECT_EQ(deger(QStringLiteral("Select SeriNoTXT From Kx_1_1_CariHareket Where FaturaID=? and Silindi=?"),
                        {fatura, false})
                      .toString(),
                  QString::fromUtf8(d.secilen));
        vn::test::dialogs().reset();
    }
    // The hook is global and would otherwise fill the serial lists of later tests.
    Servis::fnkComboBoxSeriNoStok = nullptr;
}

// The second button of "Stk": the card edited in its dialog comes back onto
// the line; a price already on the line stays. A refused dialog changes nothing.
TEST_P(FrmFaturaGirisTest, StockCardButtonCopiesTheEditedCard)
{
    // Declared outside the hook because the hook returns a pointer to it, and the window reads the
    // card through that pointer after the hook has ended.
    vn::db::Dataset kart;
    for (bool acildi : {true, false}) {
        SCOPED_TRACE(acildi);
        // Plays the card dialog: it checks which card was asked for, changes that card in the
        // table and returns it freshly read. A null pointer stands for a dialog that was refused.
        Servis::FnkStokKartIslem = [&](int StokID, int tur) -> vn::db::Dataset* {
            EXPECT_EQ(StokID, stok);
            EXPECT_EQ(tur, 1);
            if (!acildi)
                return nullptr;
            // What the user changed in the dialog.
            EXPECT_TRUE(db().exec(QStringLiteral("Update Kx_1_1_StokKart Set StokAdi=?, StokKoduTXT=?, Barkod=?, "
                                                 "StokBirim=?, EkAlan2=?, SatisFiyat1=? Where StokID=?"),
                                  {QStringLiteral("Çay Bardağı İnce Belli"), QStringLiteral("ÇB-2"),
                                   QStringLiteral("8690002"), QStringLiteral("Düzine"), QStringLiteral("cam"), 70,
                                   StokID}));
            kart.close();
            kart.setConnection(&db());
            kart.setSql(QStringLiteral("Select * From Kx_1_1_StokKart Where StokID=%1").arg(StokID));
            EXPECT_TRUE(kart.open());
            return &kart;
        };
        // The line is edited but never posted, so closing asks about it in both passes.
        vn::test::dialogs().answerNo(kKapatSorusu);
        oyna([&](TFrmFaturaGiris& w) {
            faturaAc(w);
            satiraYaz(w, "StokKoduTXT", QStringLiteral("ÇB-1"));
            w.DBGCxStokHareket->clickButton(QStringLiteral("StkKart"), 0);
            vn::db::Dataset& satir = w.Belge.ADOStokHareket;
            const auto metin = [&](const char* a) { return satir.field(QLatin1String(a)).asString(); };
            EXPECT_EQ(metin("StokAdi"), acildi ? QStringLiteral("Çay Bardağı İnce Belli") : QStringLiteral("Çay Bardağı"));
            // This field is still empty after a stock is found by its code; it is filled when the
            // edited card is copied onto the line, so it shows that the copy took place.
            EXPECT_EQ(metin("HSB_StokAdi"), acildi ? metin("StokAdi") : QString());
            EXPECT_EQ(metin("StokKoduTXT"), acildi ? QStringLiteral("ÇB-2") : QStringLiteral("ÇB-1"));
            EXPECT_EQ(metin("Barkod"), acildi ? QStringLiteral("8690002") : QStringLiteral("8690001"));
            EXPECT_EQ(metin("StokBirim"), acildi ? QStringLiteral("Düzine") : QStringLiteral("Adet"));
            EXPECT_EQ(metin("stok_ekalan2"), acildi ? QStringLiteral("cam") : QString());
            EXPECT_EQ(satir.field(QStringLiteral("StokID")).asInteger(), stok);
            // The card now costs 70, yet the line keeps 59: the price was on the line before the
            // button was pressed, and it may have been agreed for this sale.
            EXPECT_DOUBLE_EQ(satir.field(QStringLiteral("BFiyat")).asFloat(), 59);
        });
        FormGetir(FrmFaturaGiris)->FaturaIslemler(0, 0, FIYYeniFatura);
        // The card is put back as it was, because the second pass finds it by the code ÇB-1 and
        // compares the line with the original values.
        ASSERT_TRUE(db().exec(QStringLiteral("Update Kx_1_1_StokKart Set StokAdi=?, StokKoduTXT=?, Barkod=?, "
                                             "StokBirim=?, EkAlan2=?, SatisFiyat1=? Where StokID=?"),
                              {QStringLiteral("Çay Bardağı"), QStringLiteral("ÇB-1"), QStringLiteral("8690001"),
                               QStringLiteral("Adet"), QString(), 59, stok}));
    }
    Servis::FnkStokKartIslem = nullptr;
}

// The line-entry settings live as long as the window: kept from one invoice
// to the next, back at their defaults in a new run.
TEST_P(FrmFaturaGirisTest, LineEntrySettingsLastForTheRunOnly)
{
    // Collects the four settings as text so they can be compared in one go. The check boxes read
    // as "1" or "0", and the two lists by their column name, not by the caption shown.
    const auto oku = [](TFrmFaturaGiris& w) {
        return QStringList{QString::number(w.CBAtlaBarkod_Miktar->isChecked()),
                           QString::number(w.CBAtlaStokKodu_Miktar->isChecked()),
                           w.CBAltSatiraAtla->currentData().toString(), w.CBAltSatirBasla->currentData().toString()};
    };
    const QStringList varsayilan{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("BFiyat"),
                                 QStringLiteral("StokKoduTXT")};
    const QStringList secilen{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("BFiyat"), QStringLiteral("Miktar")};
    // The first pass sees the defaults and changes two settings. The second finds them kept in the
    // same window. The windows are then removed, so the third pass gets a new one and sees the
    // defaults again.
    for (int tur = 0; tur < 3; ++tur) {
        SCOPED_TRACE(tur);
        oyna([&](TFrmFaturaGiris& w) {
            // Read before the steps below change anything, so the values are what the previous
            // opening left behind.
            EXPECT_EQ(oku(w), tur == 1 ? secilen : varsayilan);
            w.CBAtlaBarkod_Miktar->setChecked(true);
            w.CBAltSatirBasla->setCurrentIndex(w.CBAltSatirBasla->findData(QStringLiteral("Miktar")));
        });
        FormGetir(FrmFaturaGiris)->FaturaIslemler(0, 0, FIYYeniFatura);
        if (tur == 1)
            FormlariKaldir();  // the program ends; the next run starts afresh
    }
}

// googletest expands parameterized tests when the run starts, so a TEST_P of this fixture written
// after this line still runs on the engines.
VN_DB_TEST_SUITE(FrmFaturaGirisTest);

}  // namespace

// Keys typed in the boxes of the window reach it: a line edit keeps the
// release of a function key to itself.
TEST_P(FrmFaturaGirisTest, FunctionKeysWorkWhileABoxHasTheFocus)
{
    oyna([&](TFrmFaturaGiris& w) {
        // Ctrl+F6 is the picker only in the account box.
        QTest::keyClick(w.EdtAciklama, Qt::Key_F6, Qt::ControlModifier);
        // The shortcut was pressed in the description box, so no account may have been chosen. The
        // same keys in the account box then choose one.
        EXPECT_EQ(w.Belge.AdoFatura.field(QStringLiteral("CariID")).asInteger(), 0);
        QTest::keyClick(w.EdtCariSec, Qt::Key_F6, Qt::ControlModifier);
        ASSERT_EQ(w.Belge.AdoFatura.field(QStringLiteral("CariID")).asInteger(), cari);
        const int fatura = w.Belge.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
        // The number drawn for this invoice, kept so that the one given by the shortcut later can
        // be told from it.
        const QString ilkNo = w.Belge.AdoFatura.field(QStringLiteral("EvrakNo")).asString();
        // F5 saves from the box being typed in.
        struct Durum {
            QLineEdit* kutu;
            const char* alan;
            QString metin;
        };
        for (const Durum& d : {Durum{w.EdtAciklama, "Aciklama", QStringLiteral("Ofis alimi")},
                               Durum{w.EdtEvrakNo, "EvrakNo", QStringLiteral("S-77")}}) {
            // The focus stays in the box throughout. F5 must therefore take over text that is
            // still being typed, without the box having been left first.
            d.kutu->setFocus();
            // Both boxes may hold text already, so it is selected and the first key typed replaces
            // it.
            d.kutu->selectAll();
            QTest::keyClicks(d.kutu, d.metin);
            QTest::keyClick(d.kutu, Qt::Key_F5);
            // Browse means the header is no longer being edited, so F5 has posted it; the query
            // after it confirms that the text reached the table.
            EXPECT_EQ(w.Belge.AdoFatura.state(), vn::db::DatasetState::Browse) << d.alan;
            EXPECT_EQ(deger(QStringLiteral("select %1 from Kx_1_1_CariHareket where CariHareketID=?")
                                .arg(QLatin1String(d.alan)),
                            {fatura})
                          .toString(),
                      d.metin);
        }
        // Ctrl+F6 in the number box: "Oto.Kod Ver". With "give a code only to
        // an empty box" a typed number stays; without it the series' next one.
        const bool eski = ProgramAyari().CBKodBolumuBossaKodVer;
        // The program setting is shared by all windows, so the test remembers the old value and
        // puts it back after the two presses.
        ProgramAyari().CBKodBolumuBossaKodVer = true;
        QTest::keyClick(w.EdtEvrakNo, Qt::Key_F6, Qt::ControlModifier);
        EXPECT_EQ(w.Belge.AdoFatura.field(QStringLiteral("EvrakNo")).asString(), QStringLiteral("S-77"));
        ProgramAyari().CBKodBolumuBossaKodVer = false;
        QTest::keyClick(w.EdtEvrakNo, Qt::Key_F6, Qt::ControlModifier);
        ProgramAyari().CBKodBolumuBossaKodVer = eski;
        const QString yeniNo = w.Belge.AdoFatura.field(QStringLiteral("EvrakNo")).asString();
        // The new number must differ both from the typed S-77 and from the one drawn at the start;
        // getting the first one again would mean the series had not advanced.
        EXPECT_FALSE(yeniNo.isEmpty());
        EXPECT_NE(yeniNo, QStringLiteral("S-77"));
        EXPECT_NE(yeniNo, ilkNo) << "the counter moves on";
        // The shortcut changes just the field on screen. Saving is what carries the new number
        // into the table.
        QTest::keyClick(w.EdtEvrakNo, Qt::Key_F5);
        EXPECT_EQ(deger(QStringLiteral("select EvrakNo from Kx_1_1_CariHareket where CariHareketID=?"), {fatura})
                      .toString(),
                  yeniNo);
    });
    FormGetir(FrmFaturaGiris)->FaturaIslemler(0, 0, FIYYeniFatura);
}
