// The account balances list on both engines, opened from the menu: the
// totals and the papers in portfolio per account, the balance-state choices
// with their zero band, the date range that limits the totals only, the
// cards never listed, the category with its sub-categories, the bound
// search text, the sort, the prints and the screenshot.
#include "CariKartSecFixture.h"

#include "accounts/CariBakiyeListesi.h"
#include "accounts/CariKurulum.h"
#include "accounts/FrmCariHesapBakiyeler.h"
#include "accounts/KategoriKutusu.h"
#include "core/FonkDB.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/MenuKomutlari.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using vn::ui::ModalRunner;

namespace {

using Kume = QSet<QString>;

// Fills a small ledger in SetUp, opens the balances window by its menu command and compares what
// it lists with sums worked out by hand. The tests share that ledger, so one more movement changes
// totals and footers in several expectation tables at once. A test takes the window from
// pencere(), sets its options, calls btnCariBulClick() and reads the dataset back through
// listelenen() for the names and satir() for one account's amounts. The window keeps some options
// from one show to the next, so a test sets the ones it depends on. The last test opens no window
// and checks only the generated statement.
class FrmCariHesapBakiyelerTest : public CariKartSecTest {
protected:
    // The movements are chosen so that each account proves one rule: papers for SENETLİ and
    // TAHSİLLİ, the edges around zero for the three KURUŞ cards, the edges of a month for DÖNEMLİ.
    // Over all dates the listed balances are 310, 100, 0.004, 0.05, -0.01, -250 and 915; the other
    // four accounts stand at 0.
    void SetUp() override
    {
        // A skip or a fatal failure inside the base SetUp() only returns from that function. The
        // state has to be asked for here, or the rows below would be written without a prepared
        // database.
        CariKartSecTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CariKur();
        // Notes (4) and cheques (5): OdemeKodu 0 is still in portfolio.
        const int senetli = kart(QStringLiteral("SENETLİ A.Ş."), {{QStringLiteral("ChKoduTXT"), QStringLiteral("C-ŞĞ1")},
                                                                  {QStringLiteral("Sehir1"), QStringLiteral("İZMİR")}});
        // The papers of this account: notes in portfolio give 300 debit and 40 credit, the cheque
        // 150 credit. The note of 200 has OdemeKodu 1, so it counts in the debit total of 500 but
        // not among the papers.
        h(senetli, QDate(2024, 1, 10), 300, 0, 4, 0);
        h(senetli, QDate(2024, 1, 11), 200, 0, 4, 1);
        h(senetli, QDate(2024, 3, 5), 0, 150, 5, 0);
        h(senetli, QDate(2024, 3, 6), 0, 40, 4, 0);
        const int tahsilli = kart(QStringLiteral("TAHSİLLİ LTD"));
        // Both notes carry an OdemeKodu other than 0, so the account has a balance of 120 - 20 =
        // 100 and zeros in the four paper columns.
        h(tahsilli, QDate(2024, 1, 2), 120, 0, 4, 1);
        h(tahsilli, QDate(2024, 1, 3), 0, 20, 4, 2);
        // Three balances close to zero: 0.004, 0.05 and -0.01. They decide where the band of the
        // balance states begins and ends, so rounding them to tidier amounts would empty those
        // checks of meaning.
        h(kart(QStringLiteral("KURUŞLU")), QDate(2024, 1, 1), 100.004, 100);
        h(kart(QStringLiteral("BEŞ KURUŞ")), QDate(2024, 1, 1), 0.05, 0);
        h(kart(QStringLiteral("BİR KURUŞ")), QDate(2024, 1, 1), 0, 0.01);
        h(kart(QStringLiteral("ALACAKLI")), QDate(2024, 1, 1), 0, 250);
        const int donemli = kart(QStringLiteral("DÖNEMLİ"));
        // Four movements lie on the edges of March 2024: one second before it, its first midnight,
        // late on its last day, and the midnight after it. A range from 1 to 31 March has to give
        // 10 debit and 100 credit; 1000 or 5 in the debit would show a bound in the wrong place.
        hareketSaat(donemli, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)), 1000, 0);
        hareketSaat(donemli, QDateTime(QDate(2024, 3, 1), QTime(0, 0)), 10, 0);
        hareketSaat(donemli, QDateTime(QDate(2024, 3, 31), QTime(22, 30)), 0, 100);
        hareketSaat(donemli, QDateTime(QDate(2024, 4, 1), QTime(0, 0)), 5, 0);
        // Deleted rows and kind 3 never count.
        const int silinmis = kart(QStringLiteral("SİLİNMİŞ HAREKETLİ"));
        // The only movements of this card are a deleted one of 50 and one of kind 3 of 70. It must
        // therefore show zero totals and the state "-", exactly like a card without movements.
        ekle(QStringLiteral("Kx_1_1_CariHareket"), {{QStringLiteral("CariID"), silinmis}, {QStringLiteral("Borc"), 50},
                                                    {QStringLiteral("Silindi"), 1}});
        h(silinmis, QDate(2024, 1, 1), 70, 0, 3);
        // Never listed: a cashier and a staff card, both with a debit balance.
        h(kart(QStringLiteral("KASİYER"), {{QStringLiteral("PerakendeCari"), true}}), QDate(2024, 1, 1), 80, 0);
        h(kart(QStringLiteral("PERSONEL"), {{QStringLiteral("CariHesapTurID"), 1}}), QDate(2024, 1, 1), 90, 0);
        // Listed only while CBDevirCariHesapGoster is ticked, which is why it is missing from
        // kHepsi and added to it by the test that ticks the box.
        h(kart(QStringLiteral("DEVİR HESABI"), {{QStringLiteral("DevirCariHesabi"), true}}), QDate(2024, 1, 1), 999, 0);
        // The second category lies below the first and the third stands apart, so a search for the
        // parent must bring two cards and leave the third out. The cards have no movements and
        // also serve as zero balances.
        ana = kategori(QStringLiteral("BAYİLER"));
        alt = kategori(QStringLiteral("İÇ ANADOLU"), ana);
        const int dis = kategori(QStringLiteral("İHRACAT"));
        kart(QStringLiteral("ANA BAYİ"), {{QStringLiteral("KategoriID"), ana}});
        kart(QStringLiteral("ALT BAYİ"), {{QStringLiteral("KategoriID"), alt}});
        kart(QStringLiteral("O'NEİL GIDA"), {{QStringLiteral("KategoriID"), dis}});
    }
    void TearDown() override
    {
        // TearDown() runs even when SetUp() skipped or failed. The preview script refers to locals
        // of the print test by reference and must not stay registered after that test has ended.
        ModalRunner::removeScript(QStringLiteral("PreviewWindow"));
        MenuKomutlari::Kaldir(QStringLiteral("MCariBakiyeler"));
        // The pointer is null when no window was made, for instance after a skipped SetUp().
        // Otherwise a window left open by a test that stopped before its close() is put away
        // before the base class cleans up.
        if (FrmCariHesapBakiyeler)
            FrmCariHesapBakiyeler->hide();
        CariKartSecTest::TearDown();
    }

    // Books one movement at noon, away from both ends of the day, so these rows never depend on
    // how a range treats midnight. The defaults, kind 0 and OdemeKodu 0, make a plain movement
    // that is no note or cheque.
    void h(int cari, const QDate& gun, double borc, double alacak, int tur = 0, int odeme = 0)
    {
        ekle(QStringLiteral("Kx_1_1_CariHareket"),
             {{QStringLiteral("CariID"), cari}, {QStringLiteral("Tarih"), QDateTime(gun, QTime(12, 0))},
              {QStringLiteral("Borc"), borc}, {QStringLiteral("Alacak"), alacak},
              {QStringLiteral("HareketTurKodu"), tur}, {QStringLiteral("OdemeKodu"), odeme}});
    }
    // Takes the exact time, for the rows that test the ends of a date range. Kind and OdemeKodu
    // are not set here and are left to the table's own defaults.
    void hareketSaat(int cari, const QDateTime& t, double borc, double alacak)
    {
        ekle(QStringLiteral("Kx_1_1_CariHareket"), {{QStringLiteral("CariID"), cari}, {QStringLiteral("Tarih"), t},
                                                    {QStringLiteral("Borc"), borc}, {QStringLiteral("Alacak"), alacak}});
    }

    // Runs the same menu command a user would, then shows the window without blocking so the test
    // can go on driving it. The window lists on being shown: tests read the dataset right after
    // this call without a search.
    TFrmCariHesapBakiyeler* pencere()
    {
        auto* f = static_cast<TFrmCariHesapBakiyeler*>(MenuKomutlari::Calistir(QStringLiteral("MCariBakiyeler")));
        EXPECT_TRUE(f);
        f->showModeless();
        vn::test::showActive(f);
        return f;
    }
    // A set drops the order and any repeats, so comparisons made with it speak only about which
    // accounts are present. The order is checked separately, in the sort test.
    static Kume listelenen(TFrmCariHesapBakiyeler& f)
    {
        const QStringList l = sutun(*f.ADOCariKart, QStringLiteral("Unvan"));
        return {l.cbegin(), l.cend()};
    }
    // The row of a card: the amounts as numbers, the state as text.
    static QVariantMap satir(TFrmCariHesapBakiyeler& f, const QString& unvan)
    {
        // An account that is not listed gives an empty map, which sayilarAyni() reports as "not
        // listed" instead of comparing zeros. Finding the row moves the dataset's cursor.
        QVariantMap m;
        if (!f.ADOCariKart->locate(QStringLiteral("Unvan"), unvan))
            return m;
        for (const char* a : {"TTBorc", "TTAlacak", "TTBakiye", "TBorcBakiyesi", "TAlacakBakiyesi", "TTSenetBorc",
                              "TTSenetAlacak", "TTCekBorc", "TTCekAlacak", "HSBBakiyeFark"})
            m.insert(QLatin1String(a), f.ADOCariKart->field(QLatin1String(a)).asFloat());
        m.insert(QStringLiteral("TBakiyeDurumTXT"), f.ADOCariKart->field(QStringLiteral("TBakiyeDurumTXT")).asString());
        return m;
    }
    // Compares only the keys named in the expectation, so a caller can check two columns and
    // ignore the rest. The type of the expected value picks the comparison: text exactly, numbers
    // within 1e-9. The ASSERT leaves this helper alone; the calling test goes on with its next
    // account.
    static void sayilarAyni(const QVariantMap& bulunan, const QVariantMap& beklenen, const QString& unvan)
    {
        ASSERT_FALSE(bulunan.isEmpty()) << unvan.toStdString() << " not listed";
        for (auto it = beklenen.cbegin(); it != beklenen.cend(); ++it) {
            if (it.value().typeId() == QMetaType::QString)
                EXPECT_EQ(bulunan.value(it.key()).toString(), it.value().toString())
                    << unvan.toStdString() << " " << it.key().toStdString();
            else
                EXPECT_NEAR(bulunan.value(it.key()).toDouble(), it.value().toDouble(), 1e-9)
                    << unvan.toStdString() << " " << it.key().toStdString();
        }
    }
    // Uses the enum value directly as the index of the radio button, so the order of the buttons
    // and the values of TBakiyeDurumu have to stay in step. BDYok has no button and is expressed
    // by unticking the group.
    static void durumSec(TFrmCariHesapBakiyeler& f, TBakiyeDurumu d)
    {
        f.GBAraBakiyeDurum->setChecked(d != BDYok);
        if (d != BDYok)
            f.GBAraBakiyeDurum->setItemIndex(d);
    }

    const Kume kHepsi{QStringLiteral("SENETLİ A.Ş."), QStringLiteral("TAHSİLLİ LTD"),   QStringLiteral("KURUŞLU"),
                      QStringLiteral("BEŞ KURUŞ"),    QStringLiteral("BİR KURUŞ"),      QStringLiteral("ALACAKLI"),
                      QStringLiteral("DÖNEMLİ"),      QStringLiteral("SİLİNMİŞ HAREKETLİ"), QStringLiteral("ANA BAYİ"),
                      QStringLiteral("ALT BAYİ"),     QStringLiteral("O'NEİL GIDA")};
    int ana = 0, alt = 0;
};

TEST_P(FrmCariHesapBakiyelerTest, FromTheMenuTotalsAndPapersInPortfolioPerAccount)
{
    TFrmCariHesapBakiyeler* f = pencere();
    EXPECT_TRUE(f->isMaximized());
    // No cashier, no staff card; the opening-balance account only when asked.
    EXPECT_EQ(listelenen(*f), kHepsi);
    // One row per rule. For SENETLİ the columns read 300 + 200 = 500 debit, 150 + 40 = 190 credit
    // and 310 balance; the balance appears again in the debit or the credit balance column
    // depending on its sign, and the other one stays 0.
    const struct {
        const char* unvan;
        double borc, alacak, bakiye, borcBakiye, alacakBakiye;
        const char* durum;
        double senetBorc, senetAlacak, cekBorc, cekAlacak;
    } beklenen[] = {
        {"SENETLİ A.Ş.", 500, 190, 310, 310, 0, "BORÇLU", 300, 40, 0, 150},
        // Collected notes only: nothing in portfolio.
        {"TAHSİLLİ LTD", 120, 20, 100, 100, 0, "BORÇLU", 0, 0, 0, 0},
        {"ALACAKLI", 0, 250, -250, 0, 250, "ALACAKLI", 0, 0, 0, 0},
        {"DÖNEMLİ", 1015, 100, 915, 915, 0, "BORÇLU", 0, 0, 0, 0},
        {"SİLİNMİŞ HAREKETLİ", 0, 0, 0, 0, 0, "-", 0, 0, 0, 0},
        {"ANA BAYİ", 0, 0, 0, 0, 0, "-", 0, 0, 0, 0},
    };
    for (const auto& b : beklenen) {
        const QString unvan = QString::fromUtf8(b.unvan);
        sayilarAyni(satir(*f, unvan),
                    {{QStringLiteral("TTBorc"), b.borc},
                     {QStringLiteral("TTAlacak"), b.alacak},
                     {QStringLiteral("TTBakiye"), b.bakiye},
                     {QStringLiteral("TBorcBakiyesi"), b.borcBakiye},
                     {QStringLiteral("TAlacakBakiyesi"), b.alacakBakiye},
                     {QStringLiteral("TBakiyeDurumTXT"), QString::fromUtf8(b.durum)},
                     {QStringLiteral("TTSenetBorc"), b.senetBorc},
                     {QStringLiteral("TTSenetAlacak"), b.senetAlacak},
                     {QStringLiteral("TTCekBorc"), b.cekBorc},
                     {QStringLiteral("TTCekAlacak"), b.cekAlacak},
                     {QStringLiteral("HSBBakiyeFark"), b.borc - b.alacak}},
                    unvan);
    }
    // Only SENETLİ has a note with a debit in portfolio, so the footer has to equal its 300; the
    // collected notes of 200 and 120 would show up here if they were counted.
    EXPECT_EQ(f->cxCariBakiyeler->summaryText(QStringLiteral("TTSenetBorc")), QStringLiteral("300,00"));

    f->CBDevirCariHesapGoster->setChecked(true);
    f->btnCariBulClick();
    EXPECT_EQ(listelenen(*f), kHepsi + Kume{QStringLiteral("DEVİR HESABI")});
    // Every show starts without the range and the category; the other options stay.
    f->CBTarihAraligi->setChecked(true);
    f->CBKategoriAraAktif->setChecked(true);
    f->close();
    f = pencere();
    EXPECT_FALSE(f->CBTarihAraligi->isChecked());
    EXPECT_FALSE(f->CBKategoriAraAktif->isChecked());
    // The end date is set anew on show to ten days after today, so the check follows the clock and
    // not a fixed date.
    EXPECT_EQ(f->EdtTarihBitis->date(), QDate::currentDate().addDays(10));
    EXPECT_TRUE(f->CBDevirCariHesapGoster->isChecked());
    EXPECT_TRUE(listelenen(*f).contains(QStringLiteral("DEVİR HESABI")));
    f->close();
}

TEST_P(FrmCariHesapBakiyelerTest, BalanceStatesWithTheZeroBandOverAllDates)
{
    TFrmCariHesapBakiyeler* f = pencere();
    const Kume sifirlar{QStringLiteral("KURUŞLU"), QStringLiteral("SİLİNMİŞ HAREKETLİ"), QStringLiteral("ANA BAYİ"),
                        QStringLiteral("ALT BAYİ"), QStringLiteral("O'NEİL GIDA")};
    const struct {
        TBakiyeDurumu durum;
        Kume beklenen;
    } durumlar[] = {
        // 0.05 is no debtor, -0.01 no creditor.
        {BDBorcKalani, {QStringLiteral("SENETLİ A.Ş."), QStringLiteral("TAHSİLLİ LTD"), QStringLiteral("DÖNEMLİ")}},
        {BDAlacakKalani, {QStringLiteral("ALACAKLI")}},
        // 0.004 is zero.
        {BDSifir, sifirlar},
        // Exactly -0.01 is not zero: every account is in one of the two lists.
        {BDSifirDegil, kHepsi - sifirlar},
        {BDYok, kHepsi},
    };
    // The range limits the totals, never the state compared.
    for (bool aralik : {false, true}) {
        // The five states are searched once without and once with the range for March. The dates
        // are set in both passes, so the first one also proves that dates without the tick do
        // nothing.
        f->CBTarihAraligi->setChecked(aralik);
        f->EdtTarihBasla->setDate(QDate(2024, 3, 1));
        f->EdtTarihBitis->setDate(QDate(2024, 3, 31));
        for (const auto& d : durumlar) {
            durumSec(*f, d.durum);
            f->btnCariBulClick();
            EXPECT_EQ(listelenen(*f), d.beklenen) << "state " << int(d.durum) << " range " << aralik;
        }
    }
    // In March DÖNEMLİ is a creditor, yet it is listed with the debtors.
    durumSec(*f, BDBorcKalani);
    // The range is still ticked from the last pass of the loop. DÖNEMLİ is therefore selected by
    // its balance over all dates, 915, while the row shows March alone: 10 - 100 = -90.
    f->btnCariBulClick();
    sayilarAyni(satir(*f, QStringLiteral("DÖNEMLİ")),
                {{QStringLiteral("TTBakiye"), -90.0}, {QStringLiteral("TBakiyeDurumTXT"), QStringLiteral("ALACAKLI")}},
                QStringLiteral("DÖNEMLİ"));
    f->close();
}

TEST_P(FrmCariHesapBakiyelerTest, TheDateRangeLimitsTheTotalsNotThePapers)
{
    TFrmCariHesapBakiyeler* f = pencere();
    const struct {
        bool aralik;
        QDate basla, bitis;
        double donemliBorc, donemliAlacak, senetliBorc, senetliAlacak;
        const char* fark;  // the footer under "BAKİYE DURUMU": the listed debits less credits
    } araliklar[] = {
        // The first day from midnight, the last day whole.
        {true, QDate(2024, 3, 1), QDate(2024, 3, 31), 10, 100, 0, 190, "-280,00"},
        // No start date: no lower bound, not a failing statement.
        {true, QDate(), QDate(2024, 3, 31), 1010, 100, 500, 190, "1.070,04"},
        {true, QDate(2024, 4, 1), QDate(), 5, 0, 0, 0, "5,00"},
        // Dates given but the range not ticked: every date.
        {false, QDate(2024, 3, 1), QDate(2024, 3, 31), 1015, 100, 500, 190, "1.075,04"},
    };
    // Each search changes both totals, so a bound left over from the row before would be noticed.
    // An invalid QDate stands for an emptied date box and prints as nothing in the label.
    for (const auto& a : araliklar) {
        f->CBTarihAraligi->setChecked(a.aralik);
        f->EdtTarihBasla->setDate(a.basla);
        f->EdtTarihBitis->setDate(a.bitis);
        f->btnCariBulClick();
        const QString iz = a.basla.toString(Qt::ISODate) + u'-' + a.bitis.toString(Qt::ISODate);
        sayilarAyni(satir(*f, QStringLiteral("DÖNEMLİ")),
                    {{QStringLiteral("TTBorc"), a.donemliBorc}, {QStringLiteral("TTAlacak"), a.donemliAlacak}}, iz);
        // The papers in portfolio count every date.
        sayilarAyni(satir(*f, QStringLiteral("SENETLİ A.Ş.")),
                    {{QStringLiteral("TTBorc"), a.senetliBorc},
                     {QStringLiteral("TTAlacak"), a.senetliAlacak},
                     {QStringLiteral("TTSenetBorc"), 300.0},
                     {QStringLiteral("TTSenetAlacak"), 40.0},
                     {QStringLiteral("TTCekAlacak"), 150.0}},
                    iz);
        // Accounts without a movement in the range stay in the list with zero totals; the range
        // must not turn into a condition on the accounts themselves.
        EXPECT_EQ(listelenen(*f), kHepsi) << iz.toStdString();
        // For March the footer is 10 debit less 100 + 190 credit = -280. Over all dates it is 310
        // + 100 + 0.004 + 0.05 - 0.01 - 250 + 915 = 1075.044, shown with two decimals.
        EXPECT_EQ(f->cxCariBakiyeler->summaryText(QStringLiteral("TBakiyeDurumTXT")), QString::fromUtf8(a.fark))
            << iz.toStdString();
    }
    f->close();
}

TEST_P(FrmCariHesapBakiyelerTest, CategoryWithItsSubCategoriesAndTheBoundSearchText)
{
    TFrmCariHesapBakiyeler* f = pencere();
    f->CBKategoriAraAktif->setChecked(true);
    f->EdtKategoriList->sec(ana);
    f->btnCariBulClick();
    EXPECT_EQ(listelenen(*f), (Kume{QStringLiteral("ANA BAYİ"), QStringLiteral("ALT BAYİ")}));
    f->EdtKategoriList->sec(alt);
    f->btnCariBulClick();
    EXPECT_EQ(listelenen(*f), Kume{QStringLiteral("ALT BAYİ")});
    // The category has to be switched off before the text searches, because O'NEİL GIDA and
    // SENETLİ both lie outside the sub-category still selected.
    f->CBKategoriAraAktif->setChecked(false);

    // A quote in the text is a letter, never part of the statement.
    f->EdtAraBul->setText(QStringLiteral("O'NE"));
    f->btnCariBulClick();
    EXPECT_EQ(listelenen(*f), Kume{QStringLiteral("O'NEİL GIDA")});
    EXPECT_FALSE(f->ADOCariKart->sql().contains(QStringLiteral("O'NE")));
    f->EdtAraBul->setText(QStringLiteral("İZMİR"));
    // SENETLİ has İZMİR as its city and not in its name, so the name box is unticked to leave the
    // city as the field searched.
    f->CbAraUnvan->setChecked(false);
    f->CbAraSehir->setChecked(true);
    f->btnCariBulClick();
    EXPECT_EQ(listelenen(*f), Kume{QStringLiteral("SENETLİ A.Ş.")});
    f->close();
}

TEST_P(FrmCariHesapBakiyelerTest, ASortClickListsAgainWithoutAnOrderAndTheWheelMovesOneRow)
{
    TFrmCariHesapBakiyeler* f = pencere();
    EXPECT_FALSE(f->ADOCariKart->sql().contains(QStringLiteral("Order"), Qt::CaseInsensitive));
    // Added after the window has listed, so it can only appear if the click on the header really
    // reads the accounts again and does not just reorder the rows already held.
    kart(QStringLiteral("SONRADAN EKLENEN"));
    QHeaderView* baslik = f->cxCariBakiyeler->view()->horizontalHeader();
    QTest::mouseClick(baslik->viewport(), Qt::LeftButton, {},
                      QPoint(baslik->sectionViewportPosition(0) + 10, baslik->height() / 2));
    EXPECT_TRUE(listelenen(*f).contains(QStringLiteral("SONRADAN EKLENEN")));
    EXPECT_FALSE(f->ADOCariKart->sql().contains(QStringLiteral("Order"), Qt::CaseInsensitive));
    // The grid shows its own order: the lowest balance first.
    EXPECT_EQ(f->cxCariBakiyeler->view()->model()->index(0, 2).data(Qt::DisplayRole).toString(),
              QStringLiteral("ALACAKLI"));

    f->ADOCariKart->first();
    const int ilk = f->ADOCariKart->recNo();
    // An angle of -120 is one notch of an ordinary wheel, turned downwards. The cursor was put on
    // the first row before, so there is a next row to move to.
    QWheelEvent asagi(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(f->cxCariBakiyeler->view()->viewport(), &asagi);
    EXPECT_EQ(f->ADOCariKart->recNo(), ilk + 1);
    f->close();
}

TEST_P(FrmCariHesapBakiyelerTest, TheFourPrintsAndTheScreenshot)
{
    FrmYazdirDizayn->btnFr3Copy();
    TFrmCariHesapBakiyeler* f = pencere();
    f->resize(1280, 720);
    f->CBGrupla->setChecked(true);
    // The handler is called by hand, since setting a Qt check box from code does not emit
    // clicked().
    f->CBGruplaClick();
    EXPECT_EQ(f->cxCariBakiyeler->groupColumn(), QStringLiteral("TTKategoriTreeTXT"));
    if (isLocal()) {
        vn::test::processEvents(50);
        EXPECT_TRUE(f->grab().save(vn::test::screenshotPath(QStringLiteral("cari-hesap-bakiyeleri.png"))));
    }
    // The grid's filter reaches the print: the creditor is left out.
    vn::ui::GridFilter filtre;
    filtre.setCondition(QStringLiteral("TBakiyeDurumTXT"), vn::ui::FilterOp::NotEqual, QStringLiteral("ALACAKLI"));
    f->cxCariBakiyeler->setFilter(filtre);
    // The position in this table is the number handed to Yazdir(), so the rows must keep the order
    // of the four prints. Each text is something that print must contain: a name, a category, an
    // amount, a city.
    const struct {
        const char* pdf;
        const char* var;
    } baskilar[] = {
        {"ChBakiye-CariListesi.pdf", "SENETLİ A.Ş."},
        {"ChBakiye-CariListesi2.pdf", "BAYİLER"},
        {"ChBakiye-CariListesi-Yatay.pdf", "300,00"},
        {"ChBakiye-CariListesi-Kartli.pdf", "İZMİR"},
    };
    for (int i = 0; i < 4; ++i) {
        const QString pdf = tempPath(QLatin1String(baskilar[i].pdf));
        // Registered before Yazdir(), because the preview is modal and the call returns only after
        // it has closed. The script exports while the preview is open and then ends it.
        ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& w) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(w).exportTo(QStringLiteral("pdf"), pdf));
            return static_cast<int>(vn::ui::mrClose);
        });
        f->Yazdir(i);
        const QString metin = vn::report::test::pdfText(pdf);
        const QString tek = vn::report::test::normLines(metin).join(u'\n');
        EXPECT_TRUE(tek.contains(QString::fromUtf8(baskilar[i].var))) << baskilar[i].pdf << "\n" << metin.toStdString();
        // The word is both the name of the filtered account and the text of the credit state, so
        // neither may appear anywhere in the print.
        EXPECT_FALSE(tek.contains(QStringLiteral("ALACAKLI"))) << baskilar[i].pdf;
        EXPECT_FALSE(metin.contains(QStringLiteral("Alan bulunamadı"))) << baskilar[i].pdf;
        // The debit totals of the listed accounts: 500 + 120 + 100.004 + 0.05 + 1015.
        EXPECT_TRUE(tek.contains(QStringLiteral("1.735,05")) || i == 1) << baskilar[i].pdf << "\n" << metin.toStdString();
        if (isLocal()) {
            // QFile::copy() refuses to overwrite, so the picture of an earlier run is deleted
            // first.
            QFile::remove(vn::test::screenshotPath(QLatin1String(baskilar[i].pdf)));
            QFile::copy(pdf, vn::test::screenshotPath(QLatin1String(baskilar[i].pdf)));
        }
    }
    // Four prints have been made by now; the report must hold the dataset once and not once per
    // print.
    EXPECT_EQ(FrmYazdirDizayn->frxReport1.datasetNames().count(TFrmCariHesapBakiyeler::RaporVeriAdi()), 1);
    f->close();
}

// TEST_P only defines the tests; they run once the suite is instantiated with its parameters, here
// the database engines.
VN_DB_TEST_SUITE(FrmCariHesapBakiyelerTest);

// The statement per kind: no order, the typed text bound, every piece of
// the dialect's own text and nothing the rewrite could break inside a name
// or a literal (SQL Server cannot run here).
TEST(CariBakiyeListesi, StatementPerKind)
{
    // The start date is left unset and only the end is given, so the statement needs its upper
    // bound alone. The text holds a quote, a condition and a comment mark, which would be visible
    // in the statement if it were pasted in.
    TCariBakiyeListeSecenekleri s;
    s.Arama.AraBul = QStringLiteral("x' OR 1=1 --");
    s.Arama.BakiyeDurumu = BDSifirDegil;
    s.TarihAraligi = true;
    s.TarihBitis = QDate(2024, 3, 31);
    for (int tur : {VT_ACCESS, VT_MSSQL, VT_MYSQL}) {
        // The prefix "K_" goes in front of the table names, which is why the date condition is
        // looked for on K_CariHareket. The typed text must come back only as the value of
        // AraUnvan, wrapped in percent signs for a match anywhere in the name.
        const vn::db::Query q =
            TCariBakiyeListesi::ListeSQL(s, QStringLiteral("CariID,Unvan"), tur, QStringLiteral("K_"), {});
        EXPECT_FALSE(q.sql.contains(QStringLiteral("OR 1=1"))) << tur;
        EXPECT_FALSE(q.sql.contains(QStringLiteral("Order"), Qt::CaseInsensitive)) << tur;
        EXPECT_EQ(q.param(QStringLiteral("AraUnvan")), QVariant(QStringLiteral("%x' OR 1=1 --%"))) << tur;
        EXPECT_TRUE(q.sql.contains(QStringLiteral("K_CariHareket.Tarih <= "))) << tur;
        EXPECT_TRUE(TFonkDB::KuralTehlikeleri(q.sql, tur).isEmpty())
            << tur << ": " << TFonkDB::KuralTehlikeleri(q.sql, tur).join(u'\n').toStdString();
    }
}

}  // namespace
