// Printing an invoice and the invoice window's settings, payment button and
// print menu on both engines: the account balance the forms print, the
// dispatch-note list, each of the eight templates rendered to PDF from a
// two-line invoice and read back with pdftotext, a filtered grid printing
// only its lines, a renamed deduction and a hidden extra field, and paying
// from the invoice window.
#include "documents/FaturaYazdir.h"

#include "core/AktifOturum.h"
#include "core/FaturaOdenen.h"
#include "core/ui/FormGetir.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/Globals.h"
#include "core/ProgramAyarlari.h"
#include "core/Baglam.h"
#include "documents/FaturaBelge.h"
#include "documents/FrmFaturaGiris.h"
#include "documents/FrmFaturaOdeme.h"
#include "platform/db/Connection.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/ModalRunner.h"

#include "support/CoreSchemaFixture.h"
#include "support/UiTestSupport.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace {

using vn::ui::ModalRunner;

// One table holds the invoice header, its lines, payments and plain account movements.
// HareketTurKodu and OdemeKodu separate the kinds, lines point to their header through FaturaID,
// and the header is found by CariHareketID. The name is joined into the SQL text because a table
// name cannot be a bound parameter.
const QString kYzdHareket = QStringLiteral("Kx_1_1_CariHareket");

// Fixture for the print and payment tests. SetUp prepares a user, the active company and period, a
// warehouse, a cash account and a customer; tests then call faturaYaz() for a stored invoice and
// queue scripts that act inside the modal windows.
class FaturaYazdirTest : public vn::test::SchemaDbTest {
protected:
    // Builds the records an invoice needs before any document is opened. The ids of the cash
    // account and the customer are kept in kasa and cari for the queries of the tests.
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // Returning from the base SetUp does not stop this one, so a skipped engine or a fatal
        // failure has to be checked here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Settings and template backups go to temporary directories, while the templates are read
        // from the source tree, so the tests print the real layouts.
        Klasor().IniDizini = tempPath(QStringLiteral("ini"));
        Klasor().YazdirDizini = QStringLiteral(VN_SOURCE_DIR "/templates");
        Klasor().YazdirYedekDizini = tempPath(QStringLiteral("yedek"));
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, AnaHesap) VALUES ('ayse', 0)")));
        EXPECT_TRUE(AktifOturum->fnkBulAktifSirketDonem(1, 1));
        // The id of the user just inserted selects the active user. It has to be read before the
        // inserts below, which would replace the last insert id.
        EXPECT_TRUE(AktifOturum->fnkBulAktifUser(db().lastInsertId().toInt()));
        ekleSatir(QStringLiteral("Kx_1_1_DepoTanim"), {{QStringLiteral("DepoAdi"), QStringLiteral("ANA DEPO")}});
        kasa = ekleSatir(QStringLiteral("Kx_1_1_KasaBankaTanim"),
                         {{QStringLiteral("KasaBankaTuru"), 1}, {QStringLiteral("KasaBankaAdi"), QStringLiteral("MERKEZ KASA")}});
        // The accented name, the address and the city are searched for in the PDF text later, so
        // they also check that Turkish letters survive storage, rendering and text extraction.
        cari = ekleSatir(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("ÇAĞLA TİCARET")},
                                                           {QStringLiteral("Adres1"), QStringLiteral("Gül Sk. 3")},
                                                           {QStringLiteral("Sehir1"), QStringLiteral("İZMİR")}});
    }
    void TearDown() override
    {
        // The forms are removed before the base class tears down the database that their datasets
        // were opened on.
        FormlariKaldir();
        vn::test::verifyDialogsUsed();
        SchemaDbTest::TearDown();
    }
    // A sales invoice of 118 + 59 (VAT 18 %) on lines from dispatch notes A
    // and B, written back and closed; an older debit of 50 on the account.
    int faturaYaz()
    {
        // This debit is dated before the invoice and gives the previous balance of 50. With the
        // invoice total of 177 the account then stands at 227.
        ekleSatir(kYzdHareket, {{QStringLiteral("CariID"), cari},
                                {QStringLiteral("HareketTurKodu"), 0},
                                {QStringLiteral("Tarih"), QDateTime(QDate(2026, 1, 5), QTime(0, 0))},
                                {QStringLiteral("Borc"), 50.0}});
        TFaturaBelge b;
        // A failed opening gives 0, which callers catch with ASSERT_GT(f, 0) before using the id.
        if (b.Ac(AktifBaglam(), 0, cari, 0, FIYYeniFatura).deger != TFaturaBelge::TAcilis::Acik)
            return 0;
        const struct {
            const char* ad;
            double miktar, fiyat;
        } satirlar[] = {{"Çay Bardağı", 2, 50}, {"Şeker", 1, 50}};
        for (const auto& s : satirlar) {
            // A line is added only when the dataset is not already in edit mode, so a line that is
            // already open gets filled instead of being left behind empty.
            if (!b.ADOStokHareket.isEditing()) {
                EXPECT_TRUE(b.SatirEkle());
            }
            b.ADOStokHareket.field(QStringLiteral("StokAdi")).setValue(QString::fromUtf8(s.ad));
            b.ADOStokHareket.field(QStringLiteral("Miktar")).setValue(s.miktar);
            b.ADOStokHareket.field(QStringLiteral("BFiyat")).setValue(s.fiyat);
            b.ADOStokHareket.field(QStringLiteral("KDVOran")).setValue(18);
            // With prices excluding VAT, 2 x 50 = 100 becomes 118 and 1 x 50 becomes 59, 177
            // together with 27 of VAT. Prices including VAT would total 150 and break the amounts
            // expected by the tests.
            b.ADOStokHareket.field(QStringLiteral("KdvDahil")).setValue(false);
            EXPECT_TRUE(b.SatirKaydet());
        }
        // The id is taken while the document is still open, since it is needed after Kapat() for
        // the update below and as the return value.
        const int id = b.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
        EXPECT_TRUE(b.Kapat());
        // The dispatch-note data is written straight to the stored lines once the document is
        // closed. The quantity tells the lines apart: 2 gets note A, the other gets B.
        db().exec(QStringLiteral("Update ") + kYzdHareket +
                      QStringLiteral(" Set IrsaliyeTarihi=?, IrsaliyeNo=(CASE WHEN Miktar=2 THEN 'A' ELSE 'B' END) "
                                     "Where FaturaID=?"),
                  {QDateTime(QDate(2026, 2, 1), QTime(0, 0)), id});
        return id;
    }
    // Lines are normalised and joined with line breaks, so an expected text without a break is
    // found only if the layout prints it within one line.
    QString pdfMetni(const QString& pdf) { return vn::report::test::normLines(vn::report::test::pdfText(pdf)).join(u'\n'); }
    // Queues a script for the invoice window: f runs when the window opens modally, then mrCancel
    // closes it. Call it before FaturaIslemler(). The callback is copied, but locals it captures
    // by reference must still be alive when the window runs.
    void oyna(std::function<void(TFrmFaturaGiris&)> f)
    {
        ModalRunner::script(QStringLiteral("TFrmFaturaGiris"), [f](vn::ui::Form& w) {
            f(static_cast<TFrmFaturaGiris&>(w));
            return static_cast<int>(vn::ui::mrCancel);
        });
    }
    // The preview exports the report to pdf and closes.
    void onizlemePdf(const QString& pdf, const char* resim = nullptr)
    {
        // The script runs later than this call, so pdf is captured by value. resim is kept as a
        // bare pointer and must outlive the script, as a string literal does.
        ModalRunner::script(QStringLiteral("PreviewWindow"), [this, pdf, resim](vn::ui::Form& f) {
            auto& w = static_cast<vn::report::PreviewWindow&>(f);
            EXPECT_TRUE(w.exportTo(QStringLiteral("pdf"), pdf));
            // The screenshot is taken on the local engine alone, so the runs on the two engines do
            // not write the same picture. Events are processed first to let the resize and the fit
            // take effect before the grab.
            if (resim && kind() == vn::db::Kind::Local) {
                w.resize(1000, 800);
                w.setFit(vn::report::PreviewWindow::Fit::Width);
                vn::test::processEvents(50);
                EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QLatin1String(resim))));
            }
            return int(vn::ui::mrClose);
        });
    }
    // Both ids stay 0 until SetUp fills them. GoogleTest creates a new fixture object for each
    // test, so no id carries over.
    int kasa = 0, cari = 0;
};

// Checks the figures without rendering a report: the joined dispatch-note numbers, then the
// balance fields for a customer who owes money and for one in credit.
TEST_P(FaturaYazdirTest, BalanceAndDispatchNotesOfThePrint)
{
    const int f = faturaYaz();
    ASSERT_GT(f, 0);
    TFaturaBelge b;
    ASSERT_EQ(b.Ac(AktifBaglam(), f, 0, 0, FIYDuzelt).deger, TFaturaBelge::TAcilis::Acik);
    TFaturaYazdir y;
    EXPECT_EQ(y.IrsNoListTXT(baglam(), f, QStringLiteral(",")).deger, QStringLiteral("A,B"));
    // An id that belongs to no invoice gives an empty list, not an error.
    EXPECT_EQ(y.IrsNoListTXT(baglam(), f + 1000, QStringLiteral(",")).deger, QString());

    // The lines (kind 3) and documents of 100 and above never count; the
    // balance at the end date is the one before the invoice's day.
    ekleSatir(kYzdHareket, {{QStringLiteral("CariID"), cari}, {QStringLiteral("HareketTurKodu"), 120},
                            {QStringLiteral("Borc"), 1000.0}});
    const struct {
        const char* ad;
        double onceki;  // an older movement: + debit, - credit
        double oncekiBakiye, topBakiye, oncekiBorc, oncekiAlacak;
        const char* durum;
    } durumlar[] = {
        {"older debit", 0, 50, 227, 50, 0, "BORÇLU"},
        {"older credit exceeding everything", -400, -350, -173, 0, -350, "ALACAKLI"},
    };
    // The cases build on each other, so their order matters. The first has 50 before the invoice
    // and 50 + 177 = 227 after it; the second adds a credit of 400, giving 50 - 400 = -350 and
    // -350 + 177 = -173.
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        if (d.onceki < 0)
            ekleSatir(kYzdHareket, {{QStringLiteral("CariID"), cari},
                                    {QStringLiteral("HareketTurKodu"), 0},
                                    {QStringLiteral("Tarih"), QDateTime(QDate(2026, 1, 6), QTime(0, 0))},
                                    {QStringLiteral("Alacak"), -d.onceki}});
        // The same object is opened again in the second round and must pick up the movement
        // inserted just before.
        ASSERT_TRUE(y.CariBakiyeAc(b));
        vn::db::Dataset& k = y.HSBCariBakiye;
        const auto v = [&](const char* a) { return k.field(QLatin1String(a)).asFloat(); };
        EXPECT_DOUBLE_EQ(v("HSB_OncekiBakiye"), d.oncekiBakiye);
        EXPECT_DOUBLE_EQ(v("HSB_BitisTarihBakiye"), d.oncekiBakiye);
        EXPECT_DOUBLE_EQ(v("TopBakiye"), d.topBakiye);
        EXPECT_DOUBLE_EQ(v("HsbOncekiBorcBakiye"), d.oncekiBorc);
        // The credit side keeps its sign: a previous balance of -350 appears here as -350, while
        // the debit field shows 0.
        EXPECT_DOUBLE_EQ(v("HSBOncekiAlacakBakiye"), d.oncekiAlacak);
        EXPECT_EQ(k.field(QStringLiteral("HSBBakiyeDurum")).asString(), QString::fromUtf8(d.durum));
    }
}

// Renders the templates one after another from the same open invoice and searches the extracted
// text. Binding, export and unbinding are done directly here, without the invoice window or the
// preview.
TEST_P(FaturaYazdirTest, EveryInvoiceTemplatePrintsTheInvoice)
{
    const int f = faturaYaz();
    ASSERT_GT(f, 0);
    TFaturaBelge b;
    ASSERT_EQ(b.Ac(AktifBaglam(), f, 0, 0, FIYDuzelt).deger, TFaturaBelge::TAcilis::Acik);
    // The report data of the document and the account balance are opened once before the loop;
    // each report is then bound to these same datasets.
    ASSERT_TRUE(b.RaporVerileriAc());
    TFaturaYazdir y;
    ASSERT_TRUE(y.CariBakiyeAc(b));
    const QString irs = y.IrsNoListTXT(baglam(), f, QStringLiteral(",")).deger;
    // What each layout must show (beside the name of the first line).
    const struct {
        const char* sablon;
        QStringList gorunen;
    } durumlar[] = {
        {"Ana-Fatura-Formu-1.fr3",
         {"ÇAĞLA TİCARET", "Şeker", "KDV %18", "27,00", "177,00", "YÜZYETMİŞYEDİ", "A,B", "Önceki Bakiye : 50,00",
          "Toplam Bakiye : 227,00"}},
        {"Ana-Fatura-Formu-2.fr3", {"ÇAĞLA TİCARET", "Şeker", "177,00", "YÜZYETMİŞYEDİ", "A,B", "227,00"}},
        {"Ana-Fatura-Formu-3.fr3", {"ÇAĞLA TİCARET", "KDV %18", "177,00", "YÜZYETMİŞYEDİ", "A,B", "227,00"}},
        {"Ana-Fatura-Formu-4.fr3", {"ÇAĞLA TİCARET", "Gül Sk. 3", "177,00", "YÜZYETMİŞYEDİ", "A,B"}},
        {"Ana-Fatura-Mini-1.fr3", {"SATIŞ FATURASI", "Şeker", "177,00", "YÜZYETMİŞYEDİ"}},
        {"Ftr-MalAlisSatisFisi1.fr3", {"MAL ALIŞ / SATIŞ FİŞİ", "ÇAĞLA TİCARET", "Şeker", "177,00", "Teslim Alan"}},
        {"Ftr-MalAlisSatisFisi2.fr3", {"MAL ALIŞ / SATIŞ FİŞİ", "ÇAĞLA TİCARET", "Şeker", "177,00"}},
        {"Fatura-FaturaZarfi.fr3", {"Sayın", "ÇAĞLA TİCARET", "Gül Sk. 3", "İZMİR"}},
    };
    // The table is matched to the command list by position, so the sizes must agree before the
    // loop indexes both with i. A new print command needs a row at the same place here.
    ASSERT_EQ(std::size(durumlar), FaturaYazdirKomutlari().size());
    for (std::size_t i = 0; i < std::size(durumlar); ++i) {
        const auto& d = durumlar[i];
        const TFaturaYazdirKomutu& k = FaturaYazdirKomutlari()[i];
        SCOPED_TRACE(d.sablon);
        // The command stores its template name with a leading backslash, which the table leaves
        // out.
        EXPECT_EQ(QString::fromUtf8(k.sablon), QStringLiteral("\\") + QLatin1String(d.sablon));
        vn::report::Report r;
        ASSERT_TRUE(r.load(QStringLiteral(VN_SOURCE_DIR "/templates/") + QLatin1String(d.sablon))) << r.errorString().toStdString();
        r.setDataset(QStringLiteral("AktifSirket"), AktifOturum->ADOAktifSirket);
        FaturaRaporaBagla(r, y, b);
        // The dispatch-note list is a report variable, not a dataset field, and is set only for
        // commands that ask for it. It must be in place before the export.
        if (k.irsaliyeNoList)
            r.setVariable(QStringLiteral("irsaliyeNoList"), irs);
        const QString pdf = tempPath(QLatin1String(d.sablon) + QStringLiteral(".pdf"));
        ASSERT_TRUE(r.exportPdf(pdf)) << r.errorString().toStdString();
        EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join(u'\n').toStdString();
        const QString metin = pdfMetni(pdf);
        // The envelope layout is let off this check because it carries the address and no invoice
        // lines.
        EXPECT_TRUE(metin.contains(QStringLiteral("Çay Bardağı")) || QLatin1String(d.sablon).contains(QLatin1String("Zarf")))
            << metin.toStdString();
        for (const QString& s : d.gorunen)
            EXPECT_TRUE(metin.contains(s)) << s.toStdString() << "\n" << metin.toStdString();
        // The list has to appear exactly where the command requests it and the layout is one of
        // the first four. In the other layouts its presence would fail the test, just as its
        // absence would in those four.
        EXPECT_EQ(metin.contains(QStringLiteral("A,B")), k.irsaliyeNoList && i < 4);
        FaturaRapordanCikar(r);
        // After unbinding, no dataset with "ftr" in its name, in any letter case, may remain in
        // the report.
        EXPECT_TRUE(r.datasetNames().filter(QStringLiteral("ftr"), Qt::CaseInsensitive).isEmpty());
    }
}

// The account's first invoice: nothing before it, the previous balance prints
// as a formatted zero on both engines.
TEST_P(FaturaYazdirTest, AFirstInvoicePrintsAZeroPreviousBalance)
{
    const int f = faturaYaz();
    ASSERT_GT(f, 0);
    // The older debit is marked as deleted and not removed, so this also shows that deleted
    // movements stay out of the balance. The flag is bound as a parameter, leaving its form to the
    // engine.
    ASSERT_TRUE(db().exec(QStringLiteral("Update ") + kYzdHareket + QStringLiteral(" Set Silindi=? Where CariID=? and Borc=50"),
                          {true, cari}));
    TFaturaBelge b;
    ASSERT_EQ(b.Ac(AktifBaglam(), f, 0, 0, FIYDuzelt).deger, TFaturaBelge::TAcilis::Acik);
    ASSERT_TRUE(b.RaporVerileriAc());
    TFaturaYazdir y;
    ASSERT_TRUE(y.CariBakiyeAc(b));
    EXPECT_DOUBLE_EQ(y.HSBCariBakiye.field(QStringLiteral("HSB_OncekiBakiye")).asFloat(), 0);
    EXPECT_DOUBLE_EQ(y.HSBCariBakiye.field(QStringLiteral("HSBOncekiAlacakBakiye")).asFloat(), 0);
    vn::report::Report r;
    ASSERT_TRUE(r.load(QStringLiteral(VN_SOURCE_DIR "/templates/Ana-Fatura-Formu-1.fr3")));
    r.setDataset(QStringLiteral("AktifSirket"), AktifOturum->ADOAktifSirket);
    FaturaRaporaBagla(r, y, b);
    r.setVariable(QStringLiteral("irsaliyeNoList"), y.IrsNoListTXT(baglam(), f, QStringLiteral(",")).deger);
    const QString pdf = tempPath(QStringLiteral("ilk.pdf"));
    ASSERT_TRUE(r.exportPdf(pdf)) << r.errorString().toStdString();
    const QString metin = pdfMetni(pdf);
    EXPECT_TRUE(metin.contains(QStringLiteral("Önceki Bakiye : 0,00"))) << metin.toStdString();
    // With nothing before it, the total balance equals the invoice itself: 0 + 177.
    EXPECT_TRUE(metin.contains(QStringLiteral("Toplam Bakiye : 177,00"))) << metin.toStdString();
    EXPECT_TRUE(r.errors().isEmpty()) << r.errors().join(u'\n').toStdString();
    FaturaRapordanCikar(r);
}

// Goes through the print menu of an open window with an unsaved line and an active grid filter.
// Paper must show the filtered lines but the full totals, and the database must hold the new total
// afterwards.
TEST_P(FaturaYazdirTest, PrintFromTheWindowWritesBackAndPrintsTheFilteredLines)
{
    const int f = faturaYaz();
    ASSERT_GT(f, 0);
    // A quote in a dispatch-note number is printed as it is.
    ASSERT_TRUE(db().exec(QStringLiteral("Update ") + kYzdHareket +
                              QStringLiteral(" Set IrsaliyeNo=? Where FaturaID=? and IrsaliyeNo='B'"),
                          {QStringLiteral("O'B"), f}));
    const QString pdf = tempPath(QStringLiteral("form1.pdf"));
    // The script captures by reference, which works because FaturaIslemler() below runs it within
    // this same test body.
    oyna([&](TFrmFaturaGiris& w) {
        // The menu as the toolbar shows it.
        QStringList basliklar;
        for (QAction* a : w.PopYazdir->actions())
            basliklar << (a->isSeparator() ? QStringLiteral("-") : a->text());
        EXPECT_EQ(basliklar, (QStringList{"1. Fatura Yazdır", "2.Fatura Yazdır", "3. Fatura Yazdır", "4. Fatura Yazdır",
                                          "Mini Fatura", "-", "Mal Alış Satış Fişi 1", "Mal Alış Satış Fişi 2",
                                          "Fatura Zarfı"}));
        // A changed invoice: a third line not yet written back, a name
        // without a card (the picker offered for it is declined).
        vn::test::dialogs().answerNo(QStringLiteral("Stok bulunamadı. Listeden Seçmek İster misiniz?"));
        ASSERT_TRUE(w.Belge.SatirEkle());
        // The new line is 1 x 100 at 0 % VAT, which raises the invoice from 177 to 277 and leaves
        // the VAT amount at 27.
        w.Belge.ADOStokHareket.field(QStringLiteral("StokAdi")).setValue(QStringLiteral("Çatal"));
        w.Belge.ADOStokHareket.field(QStringLiteral("Miktar")).setValue(1);
        w.Belge.ADOStokHareket.field(QStringLiteral("BFiyat")).setValue(100);
        w.Belge.ADOStokHareket.field(QStringLiteral("KDVOran")).setValue(0);
        ASSERT_TRUE(w.Belge.SatirKaydet());
        vn::ui::GridFilter filtre;
        // The filter keeps one stored line and the new one and hides the first, so the PDF can
        // show both that the filter was applied and that the new line was included.
        filtre.setValues(QStringLiteral("StokAdi"), {QStringLiteral("Şeker"), QStringLiteral("Çatal")});
        w.DBGCxStokHareket->setFilter(filtre);
        // The preview script is queued before the click, because the print command opens the
        // preview while PopYazdirClick() is still running. Argument 0 selects the first form.
        onizlemePdf(pdf, "fatura_onizleme.png");
        w.PopYazdirClick(0);
        // The report had the VAT list as stored.
        ASSERT_EQ(w.Belge.AdoKDVListe.recordCount(), 1);
        EXPECT_DOUBLE_EQ(w.Belge.AdoKDVListe.field(QStringLiteral("KDVOran")).asFloat(), 18);
        // The filter is gone from the dataset, kept by the grid.
        EXPECT_FALSE(w.Belge.ADOStokHareket.filtered());
        // The three lines are visible again in the dataset, so work after printing sees the
        // complete invoice.
        EXPECT_EQ(w.Belge.ADOStokHareket.recordCount(), 3);
        EXPECT_FALSE(w.DBGCxStokHareket->activeFilter().isEmpty());
        // The new line has no dispatch-note number and adds neither an entry nor a stray comma to
        // the list.
        EXPECT_EQ(w.fnkIrsNoListTXT(QStringLiteral(",")), QStringLiteral("A,O'B"));
    });
    FormGetir(FrmFaturaGiris)->FaturaIslemler(f, 0, FIYDuzelt);
    const QString metin = pdfMetni(pdf);
    EXPECT_TRUE(metin.contains(QStringLiteral("Şeker"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("Çatal")));
    EXPECT_FALSE(metin.contains(QStringLiteral("Çay Bardağı")));
    EXPECT_TRUE(metin.contains(QStringLiteral("A,O'B")));
    // The totals were in the header before the report read them.
    EXPECT_TRUE(metin.contains(QStringLiteral("GENEL TOPLAM : 277,00"))) << metin.toStdString();
    // The window was closed with mrCancel, yet the stored header has the new total, 177 + 100 =
    // 277.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("Select Borc From ") + kYzdHareket +
                                     QStringLiteral(" Where CariHareketID=?"),
                                 {f})
                         .toDouble(),
                     277);
}

// The settings are changed before the window is opened, and the script then reads the labels the
// window built from them. Setting numbers start at 1 and the control arrays at 0, so deduction 2
// is index 1.
TEST_P(FaturaYazdirTest, SettingsRenameDeductionsAndHideExtraFields)
{
    const int f = faturaYaz();
    ASSERT_GT(f, 0);
    ProgramAyari().edtKesinti2_LBL = QStringLiteral("Stopaj");
    ProgramAyari().EkBilgiLBL6OK = false;
    for (bool* ok : {&ProgramAyari().EkBilgiLBL7OK, &ProgramAyari().EkBilgiLBL8OK, &ProgramAyari().EkBilgiLBL9OK,
                     &ProgramAyari().EkBilgiLBL10OK})
        *ok = true;
    ProgramAyari().EkBilgiLBL8 = QStringLiteral("Şoför:");
    oyna([](TFrmFaturaGiris& w) {
        // The setting holds the bare name; the window adds the endings for the amount and the
        // rate. Deduction 1 was left alone and shows its default caption.
        EXPECT_EQ(w.LblKesintiTutar[1]->text(), QStringLiteral("Stopaj T.:"));
        EXPECT_EQ(w.LblKesintiOran[1]->text(), QStringLiteral("Stopaj%:"));
        EXPECT_EQ(w.LblKesintiTutar[0]->text(), QStringLiteral("1. Kesinti T.:"));
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(i + 1);
            // Field 6 is the one switched off, so index 5 must be hidden. Label and edit box are
            // checked separately, since hiding one alone would leave half a field on screen.
            EXPECT_EQ(w.EkBilgiLBL[i]->isHidden(), i == 5);
            EXPECT_EQ(w.EdtEkBilgi[i]->isHidden(), i == 5);
        }
        EXPECT_EQ(w.EkBilgiLBL[7]->text(), QStringLiteral("Şoför:"));
        // The caption takes the new text while the tooltip still gives the original name, so a
        // renamed field can be traced to its number.
        EXPECT_EQ(w.EkBilgiLBL[7]->toolTip(), QStringLiteral("Ek Bilgi 8 :"));
    });
    FormGetir(FrmFaturaGiris)->FaturaIslemler(f, 0, FIYDuzelt);
}

// Two modal windows are nested here: the payment button in the invoice window opens the payment
// window. The payment script is therefore queued before the invoice window is run.
TEST_P(FaturaYazdirTest, PayingFromTheInvoiceWindow)
{
    const int f = faturaYaz();
    ASSERT_GT(f, 0);
    ModalRunner::script(QStringLiteral("TFrmFaturaOdeme"), [this](vn::ui::Form& fw) {
        auto& w = static_cast<TFrmFaturaOdeme&>(fw);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Fatura Ödeme İşlemi"));
        EXPECT_EQ(w.LblUnvan->text(), QStringLiteral("ÇAĞLA TİCARET"));
        // The doubled ampersand is how Qt writes a literal one in a tab caption; a single one
        // would mark a shortcut key.
        EXPECT_EQ(w.PageControl1->tabText(0), QStringLiteral("Kasa && Banka Ödemesi "));
        // Opened on the open amount with the entry panel showing.
        EXPECT_FALSE(w.PNLOdemeEkle->isHidden());
        EXPECT_DOUBLE_EQ(w.Odeme.AdoKasaHarEKLE.field(QStringLiteral("Tutar")).asFloat(), 177);
        // The proposed 177 is lowered to 100, so the test covers a part payment and can tell the
        // entered amount from the proposed one.
        w.Odeme.AdoKasaHarEKLE.field(QStringLiteral("Tutar")).setValue(100.0);
        if (kind() == vn::db::Kind::Local) {
            w.resize(900, 560);
            vn::test::processEvents(50);
            EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QStringLiteral("fatura_odeme.png"))));
        }
        w.BTNKaydet->click();
        return int(vn::ui::mrOk);
    });
    oyna([](TFrmFaturaGiris& w) {
        // click() returns only after the payment window has closed, so the message can be checked
        // on the next line. The invoice window itself must stay open.
        w.BTNOdeme1->click();
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Fatura ödemesi yapıldı. Fatura Yeniden Yükleniyor.")));
        EXPECT_TRUE(w.isVisible());
    });
    FormGetir(FrmFaturaGiris)->FaturaIslemler(f, 0, FIYDuzelt);
    // The payment is checked from both sides: as the amount paid on the invoice, and as a credit
    // of 100 booked to the cash account made in SetUp.
    EXPECT_DOUBLE_EQ(FnFaturaOdenenTutar(f), 100);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("Select Sum(Alacak-Borc) From ") + kYzdHareket +
                                     QStringLiteral(" Where Silindi=0 and HareketTurKodu<100 and OdemeKodu=1 and KasaBankaID=?"),
                                 {kasa})
                         .toDouble(),
                     100);

    // An invoice without a positive total is not paid.
    TFaturaBelge bos;
    ASSERT_EQ(bos.Ac(AktifBaglam(), 0, cari, 0, FIYYeniFatura).deger, TFaturaBelge::TAcilis::Acik);
    const int bosID = bos.AdoFatura.field(QStringLiteral("CariHareketID")).asInteger();
    // The document is closed without any line, which leaves a stored invoice with a total of 0.
    EXPECT_TRUE(bos.Kapat());
    // For this invoice the button must lead to the warning checked below and not to a payment.
    oyna([](TFrmFaturaGiris& w) { w.BTNOdeme1->click(); });
    FormGetir(FrmFaturaGiris)->FaturaIslemler(bosID, 0, FIYDuzelt);
    EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Ödeme yapılacak fatura bedeli 0 (Sıfır)dan fazla olmalı.")));
}

// Parameterised tests run only once their suite is instantiated; this line does that for the
// fixture, and the cases above then run per database engine.
VN_DB_TEST_SUITE(FaturaYazdirTest);

}  // namespace
