// The dispatch-note window and list on both engines, for their wiring: an
// outgoing note from the menu's entry, a line by the barcode box and one by
// code, printed to PDF; the read-only right; the outgoing number check; the
// payment of an empty note; an invoiced note's state and its way to the
// invoice; the list's delete of an invoiced note; the five templates.
#include "documents/FrmIrsaliyeGiris.h"
#include "documents/FrmIrsaliyeList.h"

#include "core/AktifOturum.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "core/ui/FormGetir.h"
#include "documents/BelgeKurulum.h"
#include "platform/db/Connection.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/ModalRunner.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

using vn::ui::ModalRunner;

// Notes, their lines and invoices share this one table and differ by HareketTurKodu: the rows
// stored below use 300 for a note's header, 3 for a stock line and 2 for an invoice. A query for
// lines has to name the code or the IrsBaslikID link, or it picks up headers as well.
const QString kFigHareket = QStringLiteral("Kx_1_1_CariHareket");

// Gives the tests one user, one customer and two stock cards in the Kx_1_1 tables. The note window
// is modal, so a test first registers its steps with oyna() and then opens the window; the steps
// run inside that opening call, and the checks on stored rows follow once it returns.
class FrmIrsaliyeGirisTest : public vn::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp leaves that function alone, not this one.
        // Without the return the inserts below would run with no usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        Klasor().IniDizini = tempPath(QStringLiteral("ini"));
        Klasor().YazdirDizini = QStringLiteral(VN_SOURCE_DIR "/templates");
        Klasor().YazdirYedekDizini = tempPath(QStringLiteral("yedek"));
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        // The id has to be read before the next insert, since ekleSatir() adds further rows. It is
        // kept because the read-only test binds a right to this user.
        kullanici = db().lastInsertId().toInt();
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(kullanici));
        ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ANA DEPO")}});
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("ŞÜKRÜ ĞÜNEŞ")},
                                                           {QStringLiteral("Adres1"), QStringLiteral("Gül Sk. 3")}});
        // The price is without VAT: 10 at 18 % makes 11.80 on the note. This card is the one with
        // a barcode, so the scan finds it.
        ekleSatir(QStringLiteral("Kx_1_1_StokKart"), {{QStringLiteral("StokAdi"), QStringLiteral("Çay Bardağı")},
                                                      {QStringLiteral("StokKoduTXT"), QStringLiteral("ÇB-1")},
                                                      {QStringLiteral("Barkod"), QStringLiteral("8690001")},
                                                      {QStringLiteral("StokBirim"), QStringLiteral("Adet")},
                                                      {QStringLiteral("SatisFiyat1"), 10},
                                                      {QStringLiteral("KdvOran"), 18}});
        // It has no barcode, so the test reaches it by StokKoduTXT. Its other VAT rate, 30 at 8 %
        // making 32.40, would show up a total worked out with a single rate.
        ekleSatir(QStringLiteral("Kx_1_1_StokKart"), {{QStringLiteral("StokAdi"), QStringLiteral("Tabak")},
                                                      {QStringLiteral("StokKoduTXT"), QStringLiteral("TB-1")},
                                                      {QStringLiteral("StokBirim"), QStringLiteral("Adet")},
                                                      {QStringLiteral("SatisFiyat1"), 30},
                                                      {QStringLiteral("KdvOran"), 8}});
        // Stands in for the customer chooser and answers at once with the customer stored above.
        // The selection it returns points at the member secilen, which must therefore outlive the
        // call; a local dataset would leave the window with a dangling pointer.
        Servis::FrmCariKartSecGoster = [this] {
            // The chooser can be asked more than once in a test, so the dataset is closed before
            // it gets its query again.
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
        // The stub captures this fixture, and Servis outlives it. Left in place, it would call
        // into a destroyed object from a later test.
        Servis::FrmCariKartSecGoster = nullptr;
        // The forms go before the base class takes the database down, since they hold datasets on
        // its connection.
        FormlariKaldir();
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }
    void oyna(std::function<void(TFrmIrsaliyeGiris&)> f)
    {
        // This registers the steps and opens nothing. The callback is copied into the script
        // because the script runs after oyna() has returned; what a test captures by reference
        // stays valid as the test itself opens the window. The cast relies on the script's class
        // name. An ASSERT that fails in the callback ends just the callback, and the window still
        // closes with mrCancel.
        ModalRunner::script(QStringLiteral("TFrmIrsaliyeGiris"), [f](vn::ui::Form& w) {
            f(static_cast<TFrmIrsaliyeGiris&>(w));
            return static_cast<int>(vn::ui::mrCancel);
        });
    }
    // A stored note of 23.6 with one line; invoiced into a new invoice when asked.
    int not_(bool faturalandi, int* faturaID = nullptr)
    {
        // The invoice is stored first because both the note and its line carry its id. For a note
        // not yet invoiced the id is 0 in both places.
        const int fatura = faturalandi ? ekleSatir(kFigHareket, {{QStringLiteral("HareketTurKodu"), 2},
                                                                 {QStringLiteral("CariID"), cari},
                                                                 {QStringLiteral("EvrakNo"), QStringLiteral("F-1")},
                                                                 {QStringLiteral("Tutar"), 23.6},
                                                                 {QStringLiteral("Borc"), 23.6}})
                                       : 0;
        const int id = ekleSatir(kFigHareket, {{QStringLiteral("HareketTurKodu"), 300},
                                               {QStringLiteral("CariID"), cari},
                                               {QStringLiteral("EvrakNo"), QStringLiteral("IR-5")},
                                               {QStringLiteral("ChUnvan"), QStringLiteral("ŞÜKRÜ ĞÜNEŞ")},
                                               {QStringLiteral("IslemTuru"), QStringLiteral("GİDEN İRSALİYE")},
                                               {QStringLiteral("Tarih"), QDateTime(QDate(2026, 3, 2), QTime(0, 0))},
                                               {QStringLiteral("Tutar"), 23.6},
                                               {QStringLiteral("Faturalandi"), faturalandi},
                                               {QStringLiteral("BagliFaturaID"), fatura}});
        // IrsaliyeNo is left out on purpose of the stored line, so a test that later finds IR-5
        // there knows that the window wrote it.
        ekleSatir(kFigHareket, {{QStringLiteral("HareketTurKodu"), 3},
                                {QStringLiteral("IrsBaslikID"), id},
                                {QStringLiteral("FaturaID"), fatura},
                                {QStringLiteral("StokAdi"), QStringLiteral("Vida")},
                                {QStringLiteral("Tutar"), 23.6},
                                {QStringLiteral("Borc"), 23.6}});
        // Set for a plain note too, where the caller receives 0.
        if (faturaID)
            *faturaID = fatura;
        return id;
    }
    // The lines are normalised and joined again, so a searched phrase has to stand on one line of
    // the PDF's text.
    QString pdfMetni(const QString& pdf) { return vn::report::test::normLines(vn::report::test::pdfText(pdf)).join(u'\n'); }
    QVariant deger(int id, const char* alan)
    {
        // A column name cannot be a bound parameter, so it is joined into the statement; pass
        // literal column names here. The id is bound.
        return db().scalar(QStringLiteral("Select ") + QLatin1String(alan) + QStringLiteral(" From ") + kFigHareket +
                               QStringLiteral(" Where CariHareketID=?"),
                           {id});
    }
    vn::db::Dataset secilen;
    int kullanici = 0, cari = 0;
};

TEST_P(FrmIrsaliyeGirisTest, OutgoingNoteFromTheMenuByBarcodeAndCodePrinted)
{
    // This test goes through the menu command instead of FormGetir, so the setup call comes before
    // MenuKomutlari::Calistir below.
    BelgeKur();
    // Filled inside the script. If the window did not open, it stays 0 and the ASSERT after the
    // menu command stops the test before it reads a PDF that does not exist.
    int irs = 0;
    const QString pdf = tempPath(QStringLiteral("irsaliye.pdf"));
    oyna([&](TFrmIrsaliyeGiris& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("İRSALİYE GİRİŞİ"));
        EXPECT_EQ(w.LblIslemTuru->text(), QStringLiteral("GİDEN İRSALİYE"));
        // The script starts after the window has opened, so this message belongs to the opening.
        // Until a customer is chosen, no line can be added.
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Fatura Edilecek Cariyi Seçin (Kısayol Ctrl+F6)")));
        EXPECT_FALSE(w.BTNEkle->isEnabled());
        // The click runs the chooser stub from SetUp, which answers with the stored customer.
        w.BTNCariSecDegistir->click();
        EXPECT_TRUE(w.BTNEkle->isEnabled());
        EXPECT_TRUE(w.BTNFaturaOdemeYap->isEnabled());
        // A written note can be invoiced.
        EXPECT_TRUE(w.BTNFaturalandir->isEnabled());
        irs = w.Belge.BaslikID();
        w.edtHZ_Barkod->setText(QStringLiteral("8690001"));
        QTest::keyClick(w.edtHZ_Barkod, Qt::Key_Return);
        // The second line comes without the barcode box: an empty line is added and the stock code
        // written to its field, which brings in the card's name and price.
        w.BTNEkleClick();
        w.Belge.ADOStokHareket.field(QStringLiteral("StokKoduTXT")).setValue(QStringLiteral("TB-1"));
        // Lets work queued by the field change finish before the line is saved.
        QCoreApplication::processEvents();
        w.BTNKaydetClick();
        // 10 plus 18 % is 11.80 and 30 plus 8 % is 32.40, together 44.20. The text is built with
        // the default locale, so the check does not depend on the machine's decimal sign.
        EXPECT_EQ(w.LblNetTutar->text(), QLocale().toString(11.8 + 32.4, 'f', 2));
        // The lines are stored, the header's sums wait for the write-back.
        EXPECT_DOUBLE_EQ(deger(irs, "Tutar").toDouble(), 0);
        // One engine is enough for the picture; both would write to the same file name.
        if (kind() == vn::db::Kind::Local) {
            w.resize(1200, 600);
            EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QStringLiteral("irsaliye_giris.png"))));
        }
        // The preview opens while the print action runs, so its script must be registered before
        // the trigger.
        ModalRunner::script(QStringLiteral("PreviewWindow"), [pdf](vn::ui::Form& f) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(f).exportTo(QStringLiteral("pdf"), pdf));
            return int(vn::ui::mrClose);
        });
        w.PopYazdir->findChild<QAction*>(QStringLiteral("IrsaliyeYazdir1"))->trigger();
        // Printing has brought the header up to date: the sum that was 0 after saving the lines is
        // now 44.20. The tolerance absorbs rounding in the stored value.
        EXPECT_NEAR(deger(irs, "Tutar").toDouble(), 44.2, 0.005);
    });
    MenuKomutlari::Calistir(QStringLiteral("mIrsaliyeGidenEkle"));
    ASSERT_GT(irs, 0);
    const QString metin = pdfMetni(pdf);
    for (const char* s : {"ŞÜKRÜ ĞÜNEŞ", "Çay Bardağı", "Tabak", "GİDEN İRSALİYE", "KDV %18", "44,20"})
        EXPECT_TRUE(metin.contains(QString::fromUtf8(s))) << s << "\n" << metin.toStdString();
    // Both lines must match: one piece going out on each, and the note's number copied to the line
    // as both IrsaliyeNo and EvrakNo.
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From ") + kFigHareket +
                              QStringLiteral(" Where IrsBaslikID=? and HareketTurKodu=3 and CikanStokMik=1 and "
                                             "IrsaliyeNo=EvrakNo"),
                          {irs})
                  .toInt(),
              2);
}

TEST_P(FrmIrsaliyeGirisTest, ReadOnlyRightRefusesANewNoteAndOpensOthersReadOnly)
{
    const int irs = not_(false);
    ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO UserYetki (AyarKodu, DegerTXT, UserID, YetkiBaslik) "
                                         "VALUES ('ScrYetkiIrsaliyeler', 'SALTOKUNUR', ?, 'ScrYetkiIrsaliyeler')"),
                          {kullanici}));
    // No window script is registered for this call, because the missing right has to stop a new
    // note with a message before the window runs.
    FormGetir(FrmIrsaliyeGiris)->IrsaliyeIslemler(0, 0, IrsIYYeniEkle);
    EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Yeni Fatura Ekleme yetkiniz yok!")));
    // The line is worth 23.60, so a header sum of 1 is wrong on purpose. Should closing the
    // read-only window write the header back, the sum would change and the last check would fail.
    ASSERT_TRUE(db().exec(QStringLiteral("Update ") + kFigHareket + QStringLiteral(" Set Tutar=1 Where CariHareketID=?"),
                          {irs}));
    oyna([&](TFrmIrsaliyeGiris& w) {
        // The call below asks for IrsIYDuzelt; the right turns it into the read-only mode.
        EXPECT_EQ(w.Belge.Mod(), IrsIYSaltOkunur);
        EXPECT_FALSE(w.BTNKaydet->isEnabled());
        EXPECT_FALSE(w.BTNFaturaOdemeYap->isEnabled());
        EXPECT_EQ(w.DBGCxStokHareket->mode(), vn::ui::GridEditMode::ReadOnly);
    });
    FormGetir(FrmIrsaliyeGiris)->IrsaliyeIslemler(irs, 0, IrsIYDuzelt);
    EXPECT_DOUBLE_EQ(deger(irs, "Tutar").toDouble(), 1);
}

TEST_P(FrmIrsaliyeGirisTest, OutgoingNumberOfAnotherNoteIsClearedAndAnEmptyNoteIsNotPaid)
{
    // Stores a note that already bears the number IR-5, for the new notes below to collide with.
    not_(false);
    // The number check depends on the kind of note. With 0 the taken number brings the message and
    // empties the field; with 1 the same number is accepted and stays.
    for (const int islem : {0, 1}) {
        SCOPED_TRACE(islem);
        // The record of shown dialogs outlasts a pass. Without the reset, the message from the
        // first pass would still count as shown in the second.
        vn::test::dialogs().reset();
        oyna([&](TFrmIrsaliyeGiris& w) {
            w.BTNCariSecDegistir->click();
            w.EdtEvrakNo->setText(QStringLiteral("IR-5"));
            // Setting the text from code does not move the focus, so the exit handler that checks
            // the number is called by hand.
            w.EdtEvrakNoExit();
            EXPECT_EQ(vn::test::dialogs().shown(QStringLiteral("IR-5 nolu İrsaliye Zaten Mevcut")), islem == 0);
            EXPECT_EQ(w.Belge.AdoFatura.field(QStringLiteral("EvrakNo")).asString().isEmpty(), islem == 0);
            // The note has no lines and a total of 0, so the payment is refused whatever the
            // number check decided.
            w.BTNFaturaOdemeYapClick();
            EXPECT_EQ(vn::test::dialogs().last().text,
                      QStringLiteral("Ödeme yapılacak fatura bedeli 0 (Sıfır)dan fazla olmalı."));
        });
        FormGetir(FrmIrsaliyeGiris)->IrsaliyeIslemler(0, islem, IrsIYYeniEkle);
    }
}

TEST_P(FrmIrsaliyeGirisTest, InvoicedNoteOpensClosedAndOffersItsInvoice)
{
    int fatura = 0;
    const int irs = not_(true, &fatura);
    oyna([&](TFrmIrsaliyeGiris& w) {
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("İrsaliye Faturalandırılmış. İşlem yapmaya kapalı")));
        // These change the note and are closed. Printing and the way to the invoice stay open, as
        // the next two checks show.
        for (QPushButton* b : {w.BTNEkle, w.BTNKaydet, w.BTNStokDegistir, w.BTNHarSil, w.BTNFaturaOdemeYap})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(w.BTNYazdir->isEnabled());
        EXPECT_TRUE(w.BTNFaturalandir->isEnabled());
        EXPECT_FALSE(w.PNLFaturaBaslik->isEnabled());
        EXPECT_EQ(w.DBGCxStokHareket->mode(), vn::ui::GridEditMode::ReadOnly);
        // The answer has to be in place before the click, which waits for it. Even after a "No"
        // the window goes on to announce the reload.
        vn::test::dialogs().answerNo(QStringLiteral("İrsaliye Zaten Faturalandırılmış Durumda"));
        w.BTNFaturalandirClick();
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("İşlem Tamamlandı. Kayıtlar Yeniden Yüklenecek.")));
    });
    FormGetir(FrmIrsaliyeGiris)->IrsaliyeIslemler(irs, 0, IrsIYDuzelt);
    // Closing wrote the header back and left the line with the invoice's number.
    EXPECT_EQ(db().scalar(QStringLiteral("Select Count(*) From ") + kFigHareket +
                              QStringLiteral(" Where IrsBaslikID=? and FaturaID=? and IrsaliyeNo='IR-5'"),
                          {irs, fatura})
                  .toInt(),
              1);
}

TEST_P(FrmIrsaliyeGirisTest, ListDeletesAnInvoicedNoteAfterItsWarning)
{
    int fatura = 0;
    const int irs = not_(true, &fatura);
    // Both notes carry the number IR-5, so the list checks tell them apart by id.
    const int bekleyen = not_(false);
    TFrmIrsaliyeList* l = FormGetir(FrmIrsaliyeList);
    // The notes have the fixed date 02.03.2026, which a date range in the list need not contain.
    l->CBFaturaTarihAralik->setChecked(false);
    l->BTNAcFaturalarClick();
    // The invoice F-1 sits in the same table but is not counted: two notes, two rows.
    ASSERT_EQ(l->AdoFatura->recordCount(), 2);
    l->CBFaturalanmisGizle->setChecked(true);
    l->BTNAcFaturalarClick();
    ASSERT_EQ(l->AdoFatura->recordCount(), 1);
    EXPECT_EQ(l->AktifID(), bekleyen);
    l->BTNFaturayaGitClick();
    EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Bu irsaliye henüz faturalandırılmamış!"));
    l->CBFaturalanmisGizle->setChecked(false);
    // No click on the open button follows; typing alone filters the list. The number belongs to
    // the linked invoice, so the pending note drops out. There was one row before as well, so it
    // is the id check that proves the filter worked.
    l->EdtFaturaNo->setText(QStringLiteral("F-"));
    ASSERT_EQ(l->AdoFatura->recordCount(), 1);
    ASSERT_EQ(l->AktifID(), irs);
    if (kind() == vn::db::Kind::Local) {
        l->resize(1200, 500);
        EXPECT_TRUE(l->grab().save(vn::test::screenshotPath(QStringLiteral("irsaliye_listesi.png"))));
    }
    vn::test::dialogs().answerYes(QStringLiteral("İrsaliye Kaydını Silmek İstiyor musunuz?"));
    l->BTNSilClick();
    EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Faturalandirilmiş İrsaliye Kaydını siliyorsunuz")));
    EXPECT_EQ(vn::test::dialogs().last().text, QStringLiteral("Kayıt başarıyla silindi"));
    // The row stays in the table with its flag set, which is why it can still be read here.
    EXPECT_TRUE(deger(irs, "Silindi").toBool());
    // The invoice's 23.60 came from this note's line alone, so its debit falls to 0 when the note
    // goes.
    EXPECT_NEAR(deger(fatura, "Borc").toDouble(), 0, 0.005);
    EXPECT_EQ(l->AdoFatura->recordCount(), 0);
}

TEST_P(FrmIrsaliyeGirisTest, TheFiveTemplatesRender)
{
    const int irs = not_(false);
    TIrsaliyeBelge b;
    // The document is used here without its window. It has to be open before the lines are
    // refreshed, and the report data are opened last.
    ASSERT_EQ(b.Ac(AktifBaglam(), irs, 0, IrsIYDuzelt).deger, TBelge::TAcilis::Acik);
    ASSERT_TRUE(b.KalemGuncelle());
    ASSERT_TRUE(b.RaporVerileriAc());
    // Renders one template and looks for the expected texts in its PDF. The data binding is passed
    // in because note templates and list templates need different datasets.
    const auto ciz = [&](const QString& sablon, const std::function<void(vn::report::Report&)>& bagla,
                         std::initializer_list<const char*> beklenen) {
        SCOPED_TRACE(sablon.toStdString());
        vn::report::Report r;
        ASSERT_TRUE(r.load(QStringLiteral(VN_SOURCE_DIR "/templates/") + sablon)) << r.errorString().toStdString();
        r.setDataset(QStringLiteral("AktifSirket"), AktifOturum->ADOAktifSirket);
        // The value is an expression, so the date needs its own quotes inside the string to be
        // read as text.
        r.setVariableExpression(QStringLiteral("TarihBasla"), QStringLiteral("'01.03.2026 '"));
        r.setVariableExpression(QStringLiteral("TarihBitis"), QStringLiteral("'31.03.2026 '"));
        bagla(r);
        const QString pdf = tempPath(sablon + QStringLiteral(".pdf"));
        ASSERT_TRUE(r.exportPdf(pdf)) << r.errorString().toStdString();
        // Checked apart from the export's result, so that errors collected by a report that still
        // produced a PDF are noticed.
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join(u'\n').toStdString();
        const QString metin = pdfMetni(pdf);
        for (const char* s : beklenen)
            EXPECT_TRUE(metin.contains(QString::fromUtf8(s))) << s << "\n" << metin.toStdString();
    };
    // Walks the window's own print commands, so a template added there is rendered here too.
    for (const TIrsaliyeYazdirKomutu& k : IrsaliyeYazdirKomutlari())
        ciz(QLatin1String(k.sablon), [&](vn::report::Report& r) { IrsaliyeRaporaBagla(r, b); },
            {"ŞÜKRÜ ĞÜNEŞ", "Vida", "GİDEN İRSALİYE", "IR-5", "23,60"});
    EXPECT_TRUE(b.Kapat());
    TFrmIrsaliyeList* l = FormGetir(FrmIrsaliyeList);
    l->CBFaturaTarihAralik->setChecked(false);
    l->BTNAcFaturalarClick();
    ASSERT_EQ(l->AdoFatura->recordCount(), 1);
    // The expected 01.03.2026 can come just from the TarihBasla variable, as the note itself is
    // dated 02.03.2026.
    for (const char* s : {"IrsaliyeList-IrsaliyeListesi1.fr3", "IrsaliyeList-IrsaliyeListesi2.fr3"})
        ciz(QLatin1String(s), [&](vn::report::Report& r) { r.setDataset(QStringLiteral("Irsaliyeler_IrsaliyeList"), l->AdoFatura); },
            {"İRSALİYE LİSTESİ", "ŞÜKRÜ ĞÜNEŞ", "IR-5", "23,60", "01.03.2026"});
}

}  // namespace

// TEST_P bodies run for the parameters their suite is instantiated with, so the fixture has to be
// registered here.
VN_DB_TEST_SUITE(FrmIrsaliyeGirisTest);
