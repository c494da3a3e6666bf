// The five report windows of the "Raporlar" menu on both engines, opened
// from the menu over the hand-computed company of RaporFixture.h: their
// wiring (filters to statement, the computed VAT columns, the business
// status fields, empty where a sum has no rows), the ten prints rendered to
// PDF with their figures, and screenshots.
#include "RaporFixture.h"

#include "accounts/CariKurulum.h"
#include "accounts/FrmRaporIsletmeDurum.h"
#include "accounts/FrmRaporKDV.h"
#include "accounts/RaporFaturaListele.h"
#include "accounts/RaporStokAlisSatis.h"
#include "core/MenuKomutlari.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/ModalRunner.h"
#include "support/CariSecimSenaryosu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>

#include <gtest/gtest.h>

using vn::ui::ModalRunner;

namespace {

// Each test runs once per engine, because VN_DB_TEST_SUITE below supplies the parameter. The base
// SetUp writes the company's rows, the tests reach a window through its menu command, and yazdir()
// and resim() turn what the window shows into text or a picture.
class RaporPencereleriTest : public RaporFixture {
protected:
    void SetUp() override
    {
        RaporFixture::SetUp();
        // A return inside the base SetUp does not end this one, so a skip or a fatal failure has
        // to be asked for again; going on would set up the commands over a company that was not
        // fully written.
        if (IsSkipped() || HasFatalFailure())
            return;
        CariKur();
        FrmYazdirDizayn->btnFr3Copy();
    }
    void TearDown() override
    {
        // The scripts capture locals of the test by reference, so they must not stay registered
        // once the test body has returned.
        ModalRunner::removeScript(QStringLiteral("PreviewWindow"));
        ModalRunner::removeScript(QStringLiteral("TFrmRaporIsletmeDurum"));
        // These are the five command names the tests below run. Removing them lets the next test,
        // perhaps on the other engine, start without commands left over from this one.
        for (const char* k : {"mRaporStokGirisCikis", "mRaporCariBorcAlacak", "mRaporFaturaList", "mRaporKDV", "mRaporGENEL1"})
            MenuKomutlari::Kaldir(QLatin1String(k));
        RaporFixture::TearDown();
    }

    // Runs a menu command and shows its window modeless, so the test goes on while the window is
    // open. The cast is unchecked: T must be the class the command creates. A null result is
    // recorded as a failure and still returned, which is why callers follow with ASSERT_TRUE
    // before they touch the window.
    template <class T>
    T* ac(const char* komut)
    {
        auto* f = static_cast<T*>(MenuKomutlari::Calistir(QLatin1String(komut)));
        EXPECT_TRUE(f) << komut;
        if (f) {
            f->showModeless();
            vn::test::showActive(f);
        }
        return f;
    }
    // Reads the rows of a grid's dataset as a set of their names, so a comparison ignores the
    // order of the rows and would not notice a row listed twice.
    QSet<QString> adlar(vn::db::Dataset& ds)
    {
        const QStringList l = sutun(ds, QStringLiteral("Aciklama"));
        return {l.cbegin(), l.cend()};
    }
    // Prints through the preview to a PDF and returns its text, lines joined.
    QString yazdir(const QString& ad, const std::function<void()>& baski)
    {
        const QString pdf = tempPath(ad);
        // The script must be in place before baski() runs, because it does the work inside the
        // preview: it exports the PDF and then closes the window by returning mrClose.
        ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& w) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(w).exportTo(QStringLiteral("pdf"), pdf));
            return static_cast<int>(vn::ui::mrClose);
        });
        baski();
        const QString metin = vn::report::test::pdfText(pdf);
        EXPECT_FALSE(metin.contains(QStringLiteral("Alan bulunamadı"))) << ad.toStdString() << "\n" << metin.toStdString();
        // QFile::copy refuses to overwrite, so the copy of an earlier run is removed first;
        // without that the old PDF would stay under the screenshot path.
        if (isLocal()) {
            QFile::remove(vn::test::screenshotPath(ad));
            QFile::copy(pdf, vn::test::screenshotPath(ad));
        }
        return vn::report::test::normLines(metin).join(u'\n');
    }
    // Saves a picture at a fixed size, so runs can be compared. The events are processed between
    // resize and grab to let the new layout be applied before the pixels are taken.
    void resim(QWidget* w, const char* ad)
    {
        if (!isLocal())
            return;
        w->resize(1280, 720);
        vn::test::processEvents(50);
        EXPECT_TRUE(w->grab().save(vn::test::screenshotPath(QLatin1String(ad))));
    }
};

TEST_P(RaporPencereleriTest, StockEntriesAndExitsWindowAndItsPrints)
{
    auto* f = ac<TRaporStokAlisSatis>("mRaporStokGirisCikis");
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isMaximized());
    // The range from the first day of the month of today - 15 to this month's end.
    EXPECT_TRUE(f->CBTarihAraligi->isChecked());
    // The expected dates come from the same two functions the window's range rests on, so the test
    // holds on whatever day it runs. Their results for fixed days are checked in RaporSQLTest.cpp.
    EXPECT_EQ(f->EdtTarihBasla->date(), TRaporSQL::AlisSatisBaslangic(QDate::currentDate()));
    EXPECT_EQ(f->EdtTarihBitis->date(), TRaporSQL::AlisSatisBitis(QDate::currentDate()));
    EXPECT_EQ(f->RGTransferTuru->itemIndex(), int(DTTransferHaric));
    // The invoice line choice is hidden here and shown in the account window, which shares these
    // controls. isVisible() tells the two apart only because ac() has already shown the window.
    EXPECT_FALSE(f->CBFaturaHareketleri->isVisible());
    // Filter lists show numbers with a point.
    for (vn::ui::DataGrid* g : {f->cxSatislar, f->cxAlislar}) {
        ASSERT_TRUE(g->filterValueText());
        // The filter text is built from the value and not from the displayed text: 12.5 shown as
        // 12,50 must come back as 12.5, without the padding zero.
        EXPECT_EQ(g->filterValueText()(12.5, QStringLiteral("12,50")), QStringLiteral("12.5"));
    }

    f->EdtTarihBasla->setDate(QDate(2024, 3, 1));
    // The end of May is chosen to reach R16 of 2 May. The sales and purchase lines of March and
    // April also fall in the range but stay out of both grids, since the invoice line choice is
    // off.
    f->EdtTarihBitis->setDate(QDate(2024, 5, 31));
    f->RGTransferTuru->setItemIndex(DTTumu);
    f->CBIslemGrupla->setChecked(true);
    f->BTNListeleClick();
    EXPECT_EQ(adlar(*f->AdoSatislar), (QSet<QString>{QStringLiteral("R16"), QStringLiteral("R18")}));
    EXPECT_EQ(adlar(*f->AdoAlislar), (QSet<QString>{QStringLiteral("R15"), QStringLiteral("R17"), QStringLiteral("R19")}));
    // Grouped by kind with every group closed; the footers still sum every row.
    for (vn::ui::DataGrid* g : {f->cxSatislar, f->cxAlislar}) {
        EXPECT_EQ(g->groupColumn(), QStringLiteral("TTIslemTuruTXT"));
        ASSERT_FALSE(g->groupKeys().isEmpty());
        for (const QString& k : g->groupKeys())
            EXPECT_FALSE(g->isGroupExpanded(k)) << k.toStdString();
        // With every group closed the model holds one row per group, while visibleDatasetRows()
        // still counts each row of the dataset. The footers need the second figure, or they would
        // lose their sums as groups close.
        EXPECT_EQ(g->model()->rowCount(), g->groupKeys().size());
        EXPECT_EQ(g->visibleDatasetRows().size(), size_t(g->dataset()->rowCount()));
    }
    // The entries are R15 with 10, R17 with 5 and R19 with 3, so the footer reads 18 although no
    // detail row is showing.
    EXPECT_EQ(f->cxAlislar->summaryText(QStringLiteral("Miktar")), QStringLiteral("18,00"));
    resim(f, "rapor-stok-giris-cikis.png");
    const QString acilan = f->cxAlislar->groupKeys().constFirst();
    // One group is opened by hand so that the next listing has something to close; otherwise the
    // check after it would pass without proving anything.
    f->cxAlislar->setGroupExpanded(acilan, true);
    EXPECT_GT(f->cxAlislar->model()->rowCount(), f->cxAlislar->groupKeys().size());
    // Listing again closes them again.
    f->BTNListeleClick();
    EXPECT_FALSE(f->cxAlislar->isGroupExpanded(acilan));
    EXPECT_EQ(f->cxAlislar->summaryText(QStringLiteral("Miktar")), QStringLiteral("18,00"));

    f->CBIslemGrupla->setChecked(false);
    f->BTNListeleClick();
    EXPECT_TRUE(f->cxAlislar->groupColumn().isEmpty());
    EXPECT_EQ(f->cxAlislar->model()->rowCount(), f->AdoAlislar->rowCount());
    for (int i = 0; i < 3; ++i) {
        // The three prints differ in layout, so the expectations do too: the first is excused from
        // naming the warehouse, and the third is checked for R15's 10,00 where the others must
        // show the total of 18,00.
        const QString t = yazdir(QStringLiteral("Rapor-StokAlisSatis%1.pdf").arg(i + 1), [&] { f->Yazdir(i); });
        for (const char* var : {"ŞEKER", "ÜRETİM-GİRİŞİ", "MERKEZ DEPO", "01.03.2024", "31.05.2024"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(var)) || (i == 0 && QByteArray(var) == "MERKEZ DEPO"))
                << i << " " << var << "\n" << t.toStdString();
        // Quantities in: 10 + 5 + 3; the third print sums per kind.
        EXPECT_TRUE(t.contains(i == 2 ? QStringLiteral("10,00") : QStringLiteral("18,00"))) << i << "\n" << t.toStdString();
    }
    // Three prints have run by now, and each hands its data to the same report object. A count of
    // 1 shows that a repeated print does not leave a second dataset under the same name.
    EXPECT_EQ(FrmYazdirDizayn->frxReport1.datasetNames().count(QStringLiteral("rpr_StokGC_Alislar")), 1);
    f->close();
}

TEST_P(RaporPencereleriTest, AccountDebitsAndCreditsWindowAndItsPrints)
{
    auto* f = ac<TRaporCariBorcAlacak>("mRaporCariBorcAlacak");
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->RGTransferTuru->isVisible());
    EXPECT_TRUE(f->CBFaturaHareketleri->isVisible());
    EXPECT_FALSE(f->cxSatislar->isColumnVisible(QStringLiteral("HSB_StokAdi")));
    f->EdtTarihBasla->setDate(QDate(2024, 3, 1));
    f->EdtTarihBitis->setDate(QDate(2024, 3, 31));
    f->BTNListeleClick();
    // R29, the order's line, is listed as well but sets no Tutar, so it adds nothing to the footer
    // checked below.
    const QSet<QString> borclar{QStringLiteral("R1"), QStringLiteral("R6"), QStringLiteral("R21"), QStringLiteral("R22"),
                                QStringLiteral("R29")};
    EXPECT_EQ(adlar(*f->AdoSatislar), borclar);
    // 1000 + 50 + 3000 + 4000 (a listing without sums of their own kind).
    EXPECT_EQ(f->cxSatislar->summaryText(QStringLiteral("Tutar")), QStringLiteral("8.050,00"));
    resim(f, "rapor-cari-borc-alacak.png");
    for (int i = 0; i < 3; ++i) {
        const QString t = yazdir(QStringLiteral("Rapor-CariBorcAlacak%1.pdf").arg(i + 1), [&] { f->Yazdir(i); });
        // The third print is excused from the grand total; the names and the end date are expected
        // in all three.
        for (const char* var : {"ALFA TİCARET", "BETA GIDA", "8.050,00", "31.03.2024"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(var)) || (i == 2 && QByteArray(var) == "8.050,00"))
                << i << " " << var << "\n" << t.toStdString();
    }
    EXPECT_EQ(FrmYazdirDizayn->frxReport1.datasetNames().count(QStringLiteral("rpr_CariBA_Alacaklar")), 1);
    f->close();
}

TEST_P(RaporPencereleriTest, InvoiceListFiltersListAgainAndPrint)
{
    auto* f = ac<TRaporFaturaListele>("mRaporFaturaList");
    ASSERT_TRUE(f);
    const QDate bugun = QDate::currentDate();
    // This range ends today, unlike the stock window's, which runs to the end of the month.
    EXPECT_EQ(f->EdtTarihBasla->date(), QDate(bugun.year(), bugun.month(), 1));
    EXPECT_EQ(f->EdtTarihBitis->date(), bugun);
    ASSERT_TRUE(f->cxFaturalar->filterValueText());
    EXPECT_EQ(f->cxFaturalar->filterValueText()(1000.25, QStringLiteral("1.000,25")), QStringLiteral("1000.25"));
    // Every change lists again: kind, range, each key of the number.
    f->CBTarihAraligi->setChecked(false);
    EXPECT_EQ(adlar(*f->AdoFaturalar), (QSet<QString>{QStringLiteral("R1"), QStringLiteral("R27")}));
    f->RGIslemTuru->setItemIndex(FLTumu);
    // No list button is pressed between these checks: setting the kind alone has to bring in the
    // purchase invoice R4.
    EXPECT_EQ(adlar(*f->AdoFaturalar), (QSet<QString>{QStringLiteral("R1"), QStringLiteral("R4"), QStringLiteral("R27")}));
    f->EdtFaturaNo->setText(QStringLiteral("S"));
    EXPECT_EQ(adlar(*f->AdoFaturalar), (QSet<QString>{QStringLiteral("R1"), QStringLiteral("R27")}));
    f->EdtFaturaNo->setText(QStringLiteral("SF-001"));
    EXPECT_EQ(adlar(*f->AdoFaturalar), QSet<QString>{QStringLiteral("R1")});
    f->EdtFaturaNo->clear();
    // The picker adds an account; clearing the list lists every account again.
    vn::test::cariSeciciSec(B);
    // The choice of B is prepared before the click, because the click opens the picker and returns
    // only when an account has been taken.
    f->BTNCariEkleClick();
    ASSERT_EQ(f->lstCariler->count(), 1);
    EXPECT_EQ(f->lstCariler->item(0)->text(), QStringLiteral("BETA GIDA"));
    f->BTNListeleClick();
    EXPECT_EQ(adlar(*f->AdoFaturalar), QSet<QString>{QStringLiteral("R4")});
    f->BTNCariTemizle->click();
    f->BTNListeleClick();
    EXPECT_EQ(f->AdoFaturalar->recordCount(), 3);
    // R1 has 300 and 200 paid, and its deleted payment of 100 does not count. What remains is 500
    // on R1, 2000 on R4 and 500 on R27, together 3.000,00. The print below also shows the invoice
    // total, 1000 + 2000 + 500 = 3.500,00.
    EXPECT_EQ(f->cxFaturalar->summaryText(QStringLiteral("HSB_OdenenTutar")), QStringLiteral("500,00"));
    EXPECT_EQ(f->cxFaturalar->summaryText(QStringLiteral("HSB_KalanOdeme")), QStringLiteral("3.000,00"));
    resim(f, "rapor-fatura-listesi.png");
    const QString t = yazdir(QStringLiteral("Rapor-FaturaListesi1.pdf"), [&] { f->BTNYazdirClick(); });
    for (const char* var : {"SF-001", "AF-007", "ALFA TİCARET", "3.000,00", "500,00", "3.500,00"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(var))) << var << "\n" << t.toStdString();
    // SF-002 is the retail account's invoice R6, which this report leaves out.
    EXPECT_FALSE(t.contains(QStringLiteral("SF-002")));
    f->close();
}

TEST_P(RaporPencereleriTest, VatWindowComputedColumnsAndPrints)
{
    // A default constructed QLocale is a copy of the current default, kept here so that it can be
    // put back at the end. The expected amounts need the Turkish decimal comma.
    QLocale eski;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    auto* f = ac<TfrmRaporKDV>("mRaporKDV");
    ASSERT_TRUE(f);
    ASSERT_EQ(f->fKDVRapor->recordCount(), 5);
    // Each month stands for itself: March is 1800 - 1000 = 800 to pay, April 500 - 900 = 400 to
    // carry. The previous month's carry is not deducted here, so January still shows 100 to pay
    // although December carried 300.
    const struct {
        int yil, ay;
        double odenecek, devreden;
        const char* durum;
    } aylar[] = {
        {2024, 3, 800, 0, "800 TL ÖDENECEK KDVniz Var (360)"},
        {2024, 4, 0, 400, "400 TL Devreden KDV (190)"},
        {2024, 1, 100, 0, "100 TL ÖDENECEK KDVniz Var (360)"},
        {2023, 12, 0, 300, "300 TL Devreden KDV (190)"},
    };
    for (const auto& a : aylar) {
        // The year belongs in the key, since a month number alone could match the same month of
        // another year.
        ASSERT_TRUE(f->fKDVRapor->locate(QStringLiteral("KDVYili;KDVAyi"), QVariantList{a.yil, a.ay})) << a.ay;
        EXPECT_NEAR(f->fKDVRapor->field(QStringLiteral("HSBOdenecekKDV")).asFloat(), a.odenecek, 0.005) << a.ay;
        EXPECT_NEAR(f->fKDVRapor->field(QStringLiteral("HSBMahsubEdilenKDV")).asFloat(), a.devreden, 0.005) << a.ay;
        EXPECT_EQ(f->fKDVRapor->field(QStringLiteral("HSBDurum")).asString(), QString::fromUtf8(a.durum)) << a.ay;
    }
    f->fKDVRapor->first();
    // The newest month comes first, here May with the VAT of the stock exit R16.
    EXPECT_EQ(f->fKDVRapor->field(QStringLiteral("HSBAciklama")).asString(), QStringLiteral("MAYIS AYI 2024 YILI KDV TUTARLARI"));
    resim(f, "rapor-kdv.png");
    const QString t1 = yazdir(QStringLiteral("KDVAylikRapor.pdf"), [&] { f->Yazdir(0); });
    for (const char* var : {"MART", "1.800,00", "800 TL ÖDENECEK KDVniz Var (360)", "400 TL Devreden KDV (190)", "ARALIK"})
        EXPECT_TRUE(t1.contains(QString::fromUtf8(var))) << var << "\n" << t1.toStdString();
    // The second print also shows the carry from the month before: -800,00 stands in April, for
    // March's 1000 - 1800, and 300,00 in January, for December's purchase line.
    const QString t2 = yazdir(QStringLiteral("KDVAylikRapor2.pdf"), [&] { f->Yazdir(1); });
    for (const char* var : {"MART AYI 2024 YILI KDV TUTARLARI", "-800,00", "OCAK AYI 2024", "300,00"})
        EXPECT_TRUE(t2.contains(QString::fromUtf8(var))) << var << "\n" << t2.toStdString();

    // Another scope builds again.
    f->RGRaporlamaSekli->setItemIndex(KDVStok);
    f->BTNRaporOlusturClick();
    // The stock scope leaves two months: May with R16's 50, and March, whose stock rows carry no
    // VAT but still make a month.
    EXPECT_EQ(f->fKDVRapor->recordCount(), 2);
    f->close();
    QLocale::setDefault(eski);
}

TEST_P(RaporPencereleriTest, BusinessStatusWindowPeriodFieldsAndPrint)
{
    // This window is modal, so showModal() at the end blocks until it closes. All checks therefore
    // run inside the script, which has to be registered before the command is run.
    ModalRunner::script(QStringLiteral("TFrmRaporIsletmeDurum"), [&](vn::ui::Form& w) {
        auto& f = static_cast<TFrmRaporIsletmeDurum&>(w);
        const QDate bugun = QDate::currentDate();
        EXPECT_EQ(f.EdtBaslangic->date(), QDate(bugun.year(), bugun.month(), 1));
        EXPECT_EQ(f.EdtBitis->date(), QDate(bugun.year(), bugun.month(), bugun.daysInMonth()));
        // A month of the current year: the dates follow it and cannot be typed.
        f.RBAyOlarak->setChecked(true);
        EXPECT_FALSE(f.EdtBaslangic->isEnabled());
        // Index 1 is February, so the months count from 0. Its last day is worked out from the
        // current year, because it may be the 28th or the 29th.
        f.CmbAy->setCurrentIndex(1);
        f.AySecildi();
        EXPECT_EQ(f.EdtBaslangic->date(), QDate(bugun.year(), 2, 1));
        EXPECT_EQ(f.EdtBitis->date(), QDate(bugun.year(), 2, QDate(bugun.year(), 2, 1).daysInMonth()));
        f.RBIkiTarih->setChecked(true);
        EXPECT_TRUE(f.EdtBaslangic->isEnabled());
        EXPECT_FALSE(f.CmbAy->isEnabled());

        f.EdtBaslangic->setDate(QDate(2024, 3, 1));
        f.EdtBitis->setDate(QDate(2024, 3, 31));
        f.BTNRaporOlusturClick();
        // An empty text and 0,00 mean different things. March has cash rows but none going out, so
        // PesinKasaCikan reads 0,00; it has no notes at all, so both note fields stay empty.
        // FaturaSatisTutar includes the retail invoice: 1000 + 50.
        const struct {
            const char* alan;
            const char* metin;
        } alanlar[] = {
            {"ChTopBorc", "1.000,00"},  {"ChTopAlacak", "3.800,00"},   {"PesinKasaGiren", "1.100,00"},
            {"PesinKasaCikan", "0,00"}, {"CekAlinanTutar", "500,00"},  {"BankaOdemeGiren", "200,00"},
            {"SenetBorcTutar", ""},     {"SenetAlacakTutar", ""},     {"FaturaSatisTutar", "1.050,00"},
        };
        for (const auto& a : alanlar)
            EXPECT_EQ(f.Alanlar.value(QLatin1String(a.alan))->text(), QString::fromUtf8(a.metin)) << a.alan;
        resim(&f, "rapor-isletme-durum.png");
        // The preview opens on top of the running modal window, and its own script closes it
        // again. The box's 950,00 is 1100 - 150, where the 150 is April's R28: the box list does
        // not follow the chosen period.
        const QString t = yazdir(QStringLiteral("RaporGenelRapor1.pdf"), [&] { f.BTNYazdirClick(); });
        // The period's figures, the box's all-time 1.100 in and 150 out, the bank.
        for (const char* var : {"3.800,00", "ÇARŞI KASA", "950,00", "150,00", "İŞ BANKASI", "01.03.2024", "31.03.2024"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(var))) << var << "\n" << t.toStdString();
        return static_cast<int>(vn::ui::mrCancel);
    });
    // ac() is not used here because it would show the window modeless, and the script above is
    // meant for a modal run.
    vn::ui::Form* f = MenuKomutlari::Calistir(QStringLiteral("mRaporGENEL1"));
    ASSERT_TRUE(f);
    f->showModal();
}

VN_DB_TEST_SUITE(RaporPencereleriTest);

}  // namespace
