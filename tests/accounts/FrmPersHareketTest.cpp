// The staff movements window on both engines: from the menu, the salary
// balance and what "MAAŞ ÖDE" proposes, rows of other kinds shown but never
// changed, a salary typed in the grid, the written balance, the read-only
// right, the delete, the three prints as PDF and the screenshot.
#include "CariKartSecFixture.h"

#include "accounts/CariKurulum.h"
#include "accounts/FrmPersHareket.h"
#include "accounts/FrmPersMaasGiris.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/MenuKomutlari.h"
#include "core/Yetki.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using vn::ui::ModalRunner;

namespace {

// The tests share one staff card, made in SetUp and kept in pers, and write its movements straight
// to the table with satir(). They then open the window from the menu and compare its labels, its
// dataset and the stored rows. Rows of kind 50 are the salary rows: Alacak is what was accrued,
// Borc what was paid, and the first sum less the second is what the member is still owed. Scripts
// for modal windows and answers to questions must be set before the click that raises them.
class FrmPersHareketTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CariKur();
        // CariHesapTurID 1 makes the card a staff member. The salary of 1000 is split into 600 by
        // bank and 400 in cash, and the header labels show these figures.
        pers = kart(QStringLiteral("ŞÜKRÜ ÇELİK"), {{QStringLiteral("CariHesapTurID"), 1},
                                                   {QStringLiteral("Prs_Maas"), 1000},
                                                   {QStringLiteral("Prs_MaasBankadanOdenecek"), 600},
                                                   {QStringLiteral("Prs_MaasKasadanOdenecek"), 400},
                                                   {QStringLiteral("Tel1"), QStringLiteral("0232 111 22 33")}});
        ekle(QStringLiteral("Kx_1_1_KasaBankaTanim"), {{QStringLiteral("KasaBankaAdi"), QStringLiteral("AÇIK HESAP")},
                                                        {QStringLiteral("KasaBankaTuru"), 0},
                                                        {QStringLiteral("Silindi"), false}});
    }
    void TearDown() override
    {
        for (const char* ad : {"PreviewWindow", "TFrmPersMaasEkle", "TFrmPersOdemeAvans", "TFrmPersMaasEkleDuzelt"})
            ModalRunner::removeScript(QLatin1String(ad));
        for (const char* k : {"mPersonelOdemeleri", "MCariHareket"})
            MenuKomutlari::Kaldir(QLatin1String(k));
        // The pointer is null when a test opened no window, as when the print test is skipped.
        // Otherwise the window is hidden here, because a failed ASSERT leaves the test before its
        // own close().
        if (FrmPersHareket)
            FrmPersHareket->hide();
        CariKartSecTest::TearDown();
    }
    TFrmPersHareket* pencere()
    {
        auto* f = static_cast<TFrmPersHareket*>(MenuKomutlari::Calistir(QStringLiteral("mPersonelOdemeleri")));
        EXPECT_TRUE(f);
        f->showModeless();
        vn::test::showActive(f);
        return f;
    }
    // A row of the member on the given day of this month (kind 50 unless told).
    int satir(int gun, double borc, double alacak, int tur = 50, const QString& aciklama = {}, int saat = 9)
    {
        // Day 1 is the first of the current month, so gun - 1 days are added. The rows follow the
        // calendar because the window works on the current month and takes what lies before it as
        // the previous balance.
        const QDate ilk(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        // IslemKodu follows the amounts: 1 for a row with a credit, which is an accrual, and 0
        // otherwise, which is a payment.
        return ekle(QStringLiteral("Kx_1_1_CariHareket"),
                    {{QStringLiteral("CariID"), pers},
                     {QStringLiteral("Tarih"), QDateTime(ilk.addDays(gun - 1), QTime(saat, 0))
                                                   .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                     {QStringLiteral("Borc"), borc}, {QStringLiteral("Alacak"), alacak},
                     {QStringLiteral("IslemKodu"), alacak > 0 ? 1 : 0}, {QStringLiteral("HareketTurKodu"), tur},
                     {QStringLiteral("Aciklama"), aciklama}, {QStringLiteral("Silindi"), false}});
    }
    // The stored row by column name, read from the table and not from the window's dataset. An id
    // without a row gives an empty map, whose values read as 0 or as empty text.
    QVariantMap kayit(int id)
    {
        QSqlQuery q = db().query(QStringLiteral("SELECT * FROM Kx_1_1_CariHareket WHERE CariHareketID=?"), {id});
        QVariantMap m;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                m.insert(q.record().fieldName(i), q.value(i));
        return m;
    }
    // Counts the rows of all the cards, not just those of pers. A row whose Silindi is NULL is not
    // counted, so satir() writes false explicitly.
    int canliSayi()
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket WHERE Silindi=0")).toInt();
    }
    // What the payment window is opened with; it is closed unsaved.
    double odemeOnerisi(TFrmPersHareket& f)
    {
        // Stays -1 if the payment window never opens, which keeps that case apart from a proposal
        // of 0.
        double tutar = -1;
        ModalRunner::script(QStringLiteral("TFrmPersOdemeAvans"), [&tutar](vn::ui::Form& w) {
            auto& g = static_cast<TFrmPersMaasGiris&>(w);
            tutar = g.AdoHareketCH->field(QStringLiteral("Tutar")).asFloat();
            // The window opens with a new row already being entered. It is cancelled before
            // closing, so that reading the proposal leaves nothing in the table.
            g.AdoHareketCH->cancel();
            return static_cast<int>(vn::ui::mrCancel);
        });
        f.BTNMaasOdeClick();
        return tutar;
    }
    int pers = 0;
};

// Follows one balance through four steps: 1000 accrued and 600 paid leave 400 owed, another 600
// paid turns it into 200 overpaid, and a new salary of 1000 brings it to 800 owed.
TEST_P(FrmPersHareketTest, FromTheMenuTheBalanceIsTheMembersAndPaymentProposesWhatIsOwed)
{
    satir(1, 0, 1000, 50, QStringLiteral("maaş"));
    satir(2, 600, 0, 50, QStringLiteral("ödeme"));
    // If this row counted as a payment, the balance would be 1000 - 850 = 150 instead of 400.
    satir(2, 250, 0, 0, QStringLiteral("cari borç"));  // a plain account row of the same card
    TFrmPersHareket* f = pencere();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Personel Hareketleri"));
    EXPECT_EQ(f->LblUnvan->text(), QStringLiteral("ŞÜKRÜ ÇELİK"));
    EXPECT_EQ(f->LblMaas->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(f->LblKasadan->text(), QStringLiteral("400,00"));
    // Only salary rows are listed while cbTumHareketler is not ticked, so the plain row is absent
    // here.
    EXPECT_EQ(sutun(*f->AdoHareketCH, QStringLiteral("Aciklama")), (QStringList{"maaş", "ödeme"}));
    // What is owed to the member stands in LblBorcB, and an overpayment in LblAlacakB. The side
    // that does not apply shows 0,00.
    EXPECT_EQ(f->LblBorcB->text(), QStringLiteral("400,00"));
    EXPECT_EQ(f->LblAlacakB->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f->LblBakiyeDurum->text(), QStringLiteral("MAAŞ ALACAKLI"));
    EXPECT_DOUBLE_EQ(odemeOnerisi(*f), 400);
    // The two salary rows and the plain one: the cancelled payment window added nothing.
    EXPECT_EQ(canliSayi(), 3);

    // Paid 1200 of 1000: an overpayment, nothing proposed.
    satir(3, 600, 0, 50, QStringLiteral("fazla"));
    // The row was written behind the window's back, so the list has to be read again before the
    // labels can change. 1000 - 1200 is -200, shown without the sign as an overpayment.
    f->BTNListeleClick();
    EXPECT_EQ(f->LblAlacakB->text(), QStringLiteral("200,00"));
    EXPECT_EQ(f->LblBorcB->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f->LblBakiyeDurum->text(), QStringLiteral("FAZLA ÖDEME"));
    // The result is 0 and not -1: the payment window still opens, but it proposes no amount and no
    // negative one.
    EXPECT_DOUBLE_EQ(odemeOnerisi(*f), 0);

    // "MAAŞ EKLE" proposes the full salary and lists the stored row.
    double onerilen = -1;
    ModalRunner::script(QStringLiteral("TFrmPersMaasEkle"), [&onerilen](vn::ui::Form& w) {
        auto& g = static_cast<TFrmPersMaasGiris&>(w);
        onerilen = g.AdoHareketCH->field(QStringLiteral("Tutar")).asFloat();
        EXPECT_TRUE(g.BTNKaydetClick());
        // Hands back the result that the save itself set, so the caller sees a saved window and
        // lists the new row.
        return g.modalResult();
    });
    f->BTNMaasEkleClick();
    // The proposal is the full salary on the card. The 200 already overpaid is not taken off it.
    EXPECT_DOUBLE_EQ(onerilen, 1000);
    EXPECT_EQ(f->AdoHareketCH->recordCount(), 4);
    // 2000 accrued less 1200 paid.
    EXPECT_EQ(f->LblBorcB->text(), QStringLiteral("800,00"));
    f->close();
}

// Whether a row may be changed depends on its kind, not on the column or the button. The same cell
// and the same two buttons are therefore tried on a salary row and on a plain one.
TEST_P(FrmPersHareketTest, RowsOfOtherKindsAreShownButNeverChanged)
{
    const int maas = satir(1, 0, 1000, 50, QStringLiteral("maaş"));
    // In the totals this row would bring the balance down to 750,00, so the 1.000,00 expected
    // below shows that it is listed without being counted.
    const int cari = satir(2, 250, 0, 0, QStringLiteral("cari borç"));
    TFrmPersHareket* f = pencere();
    // Ticking the box is followed by a new listing, which is what brings the other kinds in.
    f->cbTumHareketler->setChecked(true);
    f->BTNListeleClick();
    EXPECT_EQ(sutun(*f->AdoHareketCH, QStringLiteral("Aciklama")), (QStringList{"maaş", "cari borç"}));
    // Totals stay over the salary rows.
    EXPECT_EQ(f->LblBorcB->text(), QStringLiteral("1.000,00"));
    const int kolon = f->cxHareket->columnIndex(QStringLiteral("Aciklama"));
    for (const auto& [id, duzenlenir] : {std::pair{maas, true}, std::pair{cari, false}}) {
        ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), id));
        // The dataset's row number is turned into the grid model's row before the index is made,
        // because the two need not be the same. The locate above sets the current row it starts
        // from.
        const QModelIndex i =
            f->cxHareket->model()->index(f->cxHareket->model()->modelRow(f->AdoHareketCH->currentRow()), kolon);
        EXPECT_EQ(bool(f->cxHareket->model()->flags(i) & Qt::ItemIsEditable), duzenlenir) << id;
    }
    // Neither the editor nor the delete touches the plain row: no window, no question.
    ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), cari));
    // The number of messages so far. If it is unchanged after both clicks, neither of them asked
    // or told the user anything.
    const int once = vn::test::dialogs().texts().size();
    f->BTNDuzeltClick();
    f->BTNHarSilClick();
    EXPECT_EQ(vn::test::dialogs().texts().size(), once);
    EXPECT_EQ(kayit(cari).value(QStringLiteral("Silindi")).toInt(), 0);

    // The salary row is deleted after the question.
    ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), maas));
    // The answer is set before the click, because the question comes up inside it.
    vn::test::dialogs().answerYes(QStringLiteral("Maaş / Ödeme Hareket Kaydını Silmek İstiyor musunuz?"));
    f->BTNHarSilClick();
    EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Kayıt başarıyla silindi")));
    // The salary row stays in the table with Silindi set to 1 and only leaves the list.
    EXPECT_EQ(kayit(maas).value(QStringLiteral("Silindi")).toInt(), 1);
    EXPECT_EQ(sutun(*f->AdoHareketCH, QStringLiteral("Aciklama")), QStringList{"cari borç"});
    f->close();
}

// The user types a text and a credit; the rest of the row must be filled in by the window when it
// is stored.
TEST_P(FrmPersHareketTest, ASalaryTypedInTheGridIsAnAccrual)
{
    TFrmPersHareket* f = pencere();
    vn::db::Dataset& ds = *f->AdoHareketCH;
    // An empty list opens on a new row. The test stops if it does not, since the values below need
    // a row that is being entered.
    ASSERT_EQ(ds.state(), vn::db::DatasetState::Insert);  // no row yet: one to type in
    ds.field(QStringLiteral("Aciklama")).setValue(QStringLiteral("prim"));
    ds.field(QStringLiteral("Alacak")).setValue(500.0);
    // The key goes to the grid with Alacak as the focused column, where Return stores the row.
    f->cxHareket->focusColumn(QStringLiteral("Alacak"));
    QTest::keyClick(f->cxHareket->view(), Qt::Key_Return);
    ASSERT_EQ(canliSayi(), 1);
    // The table holds just the row stored now, so the highest id is its own.
    const QVariantMap r = kayit(db().scalar(QStringLiteral("SELECT MAX(CariHareketID) FROM Kx_1_1_CariHareket")).toInt());
    // None of the values from here to EvrakNo was typed. The row gets the listed member, the
    // salary kind with its name, code 1 because a credit was entered, and Tutar equal to that
    // credit.
    EXPECT_EQ(r.value(QStringLiteral("CariID")).toInt(), pers);
    EXPECT_EQ(r.value(QStringLiteral("HareketTurKodu")).toInt(), 50);
    EXPECT_EQ(r.value(QStringLiteral("HareketTurAdi")).toString(), QStringLiteral("PERSONEL"));
    EXPECT_EQ(r.value(QStringLiteral("IslemKodu")).toInt(), 1);
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Tutar")).toDouble(), 500);
    EXPECT_FALSE(r.value(QStringLiteral("EvrakNo")).toString().isEmpty());
    // The balance follows the stored row at once; no new listing was asked for.
    EXPECT_EQ(f->LblBorcB->text(), QStringLiteral("500,00"));
    f->close();
}

// Each row must hold the balance after itself, starting from the 300 owed before this month: 300 +
// 1000 = 1300 after the salary, then 1300 - 1000 = 300 after the payment.
TEST_P(FrmPersHareketTest, WrittenBalanceRunsFromThePreviousBalance)
{
    // 300 owed from last month, then 1000 accrued and 1000 paid this month.
    ekle(QStringLiteral("Kx_1_1_CariHareket"),
         {{QStringLiteral("CariID"), pers}, {QStringLiteral("Alacak"), 300}, {QStringLiteral("HareketTurKodu"), 50},
          {QStringLiteral("Tarih"), QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyy-MM-01 09:00:00"))}});
    const int maas = satir(1, 0, 1000);
    // On the same day as the salary but at 15:00 instead of 09:00, so only the time decides the
    // order. The other way round, this row would hold 300 - 1000 = -700 and the salary row 300.
    const int odeme = satir(1, 1000, 0, 50, {}, 15);
    TFrmPersHareket* f = pencere();
    // Answered with No, the call returns false and the rows stay as they were. The same call with
    // Yes then does the writing, so the first half must come before it.
    vn::test::dialogs().answerNo(QStringLiteral("Bakiyeler Yeniden Hesaplanacak."));
    EXPECT_FALSE(f->BakiyeYenidenHesapla());
    EXPECT_DOUBLE_EQ(kayit(maas).value(QStringLiteral("Bakiye")).toDouble(), 0);
    vn::test::dialogs().answerYes(QStringLiteral("Bakiyeler Yeniden Hesaplanacak."));
    EXPECT_TRUE(f->BakiyeYenidenHesapla());
    struct Beklenen {
        int id;
        double bakiye, borc, alacak;
    };
    // A balance in the member's favour is repeated in BakiyeAlacak, and BakiyeBorc is 0.
    for (const Beklenen& e : {Beklenen{maas, 1300, 0, 1300}, Beklenen{odeme, 300, 0, 300}}) {
        const QVariantMap k = kayit(e.id);
        EXPECT_DOUBLE_EQ(k.value(QStringLiteral("Bakiye")).toDouble(), e.bakiye) << e.id;
        EXPECT_DOUBLE_EQ(k.value(QStringLiteral("BakiyeBorc")).toDouble(), e.borc) << e.id;
        EXPECT_DOUBLE_EQ(k.value(QStringLiteral("BakiyeAlacak")).toDouble(), e.alacak) << e.id;
    }
    // Owed to the member reads "ALACAKLI" on the row, as the header reads it.
    ASSERT_TRUE(f->AdoHareketCH->locate(QStringLiteral("CariHareketID"), odeme));
    EXPECT_EQ(f->AdoHareketCH->field(QStringLiteral("HSBBakiyeDurumTXT")).asString(), QStringLiteral("ALACAKLI"));
    f->close();
}

// Beside the member from SetUp there is one who has left, one marked old, one deleted and one
// ordinary account. The last two are in no expected list, whichever boxes are ticked.
TEST_P(FrmPersHareketTest, StaffSearchOptions)
{
    kart(QStringLiteral("AYRILAN ÖZ"), {{QStringLiteral("CariHesapTurID"), 1}, {QStringLiteral("Prs_IsiBirakti"), true}});
    kart(QStringLiteral("ESKİ İŞÇİ"), {{QStringLiteral("CariHesapTurID"), 1}, {QStringLiteral("EskiCari"), true}});
    kart(QStringLiteral("SİLİNEN"), {{QStringLiteral("CariHesapTurID"), 1}, {QStringLiteral("Silindi"), true}});
    kart(QStringLiteral("ADA TİCARET"));  // an account, never a member
    TFrmPersHareket* f = pencere();
    struct Durum {
        const char* ad;
        const char* metin;
        bool istenCikan, eski;
        QStringList beklenen;
    };
    // Each of the two boxes adds only its own group to the working staff. The fourth case ticks
    // both, so only the text can narrow the list to one. In the last case the quotes must be taken
    // as part of the searched text, which is in no name, so nobody is listed.
    const Durum durumlar[] = {
        {"çalışanlar", "", false, false, {"ŞÜKRÜ ÇELİK"}},
        {"işten çıkanlar da", "", true, false, {"AYRILAN ÖZ", "ŞÜKRÜ ÇELİK"}},
        {"eskiler de", "", false, true, {"ESKİ İŞÇİ", "ŞÜKRÜ ÇELİK"}},
        {"metin bağlı", "ÇEL", true, true, {"ŞÜKRÜ ÇELİK"}},
        {"tırnaklı metin", "x' or '1'='1", true, true, {}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // All three inputs are set in every case, so nothing stays over from the case before.
        f->EdtAraBul->setText(QString::fromUtf8(d.metin));
        f->CBIstenCikanlar->setChecked(d.istenCikan);
        f->CBEskiCarileriGoster->setChecked(d.eski);
        f->btnCariBulClick();
        // The names are compared in order, so the list must be sorted by name. In the last case
        // the expected list is empty and its value(0) is an empty string, which is what the name
        // label must then show.
        EXPECT_EQ(sutun(*f->adoAnaCariList, QStringLiteral("Unvan")), d.beklenen);
        // The first listed member is loaded; nobody listed, nobody loaded.
        EXPECT_EQ(f->LblUnvan->text(), d.beklenen.value(0));
    }
    // The text of the last case is still in the search box, so nobody is listed here. The group
    // column must be set even for an empty list.
    f->CBGrupla->setChecked(true);
    f->btnCariBulClick();
    EXPECT_EQ(f->cxAnaCariList->groupColumn(), QStringLiteral("TTKategoriTreeTXT"));
    f->close();
}

// The right has to hold on each way to a change: the buttons, typing in the grid, and the shortcut
// keys. The row is there so that there would be something to change.
TEST_P(FrmPersHareketTest, ReadOnlyUserCanListButChangesNothing)
{
    satir(1, 0, 1000);
    // Stored before the window is opened, so that it opens under the read-only right.
    EXPECT_TRUE(YetkiDeposu->fnkUserYetkiIslem(QStringLiteral("ScrYetkiPersonelHareket"), QStringLiteral("SALTOKUNUR"),
                                   QStringLiteral("Personel"), kullanici, 0, UYIKaydet, false));
    TFrmPersHareket* f = pencere();
    for (QPushButton* b : {f->BTNMaasEkle, f->BTNMaasOde, f->BTNDuzelt, f->BTNHarSil, f->BTNKaydet})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Disabled buttons alone would still leave the cells open to typing, so the grid itself must
    // be read-only too.
    EXPECT_EQ(f->cxHareket->mode(), vn::ui::GridEditMode::ReadOnly);
    EXPECT_EQ(f->AdoHareketCH->recordCount(), 1);
    // A shortcut does not pass through a disabled button, so it needs its own check of the right.
    // Only the messages added by this key are compared, and there must be exactly one.
    for (Qt::Key k : {Qt::Key_F8, Qt::Key_F5}) {
        const int once = vn::test::dialogs().texts().size();
        QTest::keyClick(f, k);
        EXPECT_EQ(vn::test::dialogs().texts().mid(once), QStringList{QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!")}) << k;
    }
    EXPECT_EQ(canliSayi(), 1);
    f->close();
}

TEST_P(FrmPersHareketTest, TheThreeListsPrintAsPdf)
{
    if (!isLocal())
        GTEST_SKIP() << "the print does not depend on the engine";
    FrmYazdirDizayn->btnFr3Copy();
    // The text and the 1000 - 600 = 400,00 that follows from these two rows are looked for in each
    // of the three PDFs.
    satir(1, 0, 1000, 50, QStringLiteral("mart maaşı"));
    satir(2, 600, 0, 50, QStringLiteral("avans ödemesi"));
    TFrmPersHareket* f = pencere();
    for (int i = 0; i < 3; ++i) {
        // The PDF takes its name from the report file of the same index, so the three outputs do
        // not overwrite each other.
        const QString ad = QString::fromLatin1(TFrmPersHareket::PersBaskilar[i]).replace(QStringLiteral(".fr3"), QStringLiteral(".pdf"));
        const QString pdf = tempPath(ad);
        ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& w) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(w).exportTo(QStringLiteral("pdf"), pdf));
            return static_cast<int>(vn::ui::mrClose);
        });
        // Set anew for each print, beside the preview script: both must be in place before the
        // action runs, because nobody is there to answer.
        vn::test::dialogs().answerYes(QStringLiteral("Bakiyeler Yeniden Hesaplanacak."));
        // The menu actions are taken by position, so they must stay in the order of PersBaskilar.
        // An entry put in between would save a print under another one's name.
        f->PMPersYazdir->actions().at(i)->trigger();
        const QString metin = vn::report::test::normLines(vn::report::test::pdfText(pdf)).join(u'\n');
        SCOPED_TRACE(ad.toStdString());
        for (const QString& beklenen : {QStringLiteral("ŞÜKRÜ ÇELİK"), QStringLiteral("mart maaşı"),
                                        QStringLiteral("avans ödemesi"), QStringLiteral("400,00")})
            EXPECT_TRUE(metin.contains(beklenen)) << beklenen.toStdString() << '\n' << metin.toStdString();
        EXPECT_FALSE(metin.contains(QStringLiteral("#HATA!")));
        // The old copy is removed first, because QFile::copy fails when the target exists.
        QFile::remove(vn::test::screenshotPath(ad));
        QFile::copy(pdf, vn::test::screenshotPath(ad));
    }
    f->resize(1280, 720);
    f->BTNAramaClick();
    // Lets the pending layout and paint events run before the picture is taken.
    vn::test::processEvents(50);
    EXPECT_TRUE(f->grab().save(vn::test::screenshotPath(QStringLiteral("personel-hareketleri.png"))));
    f->close();
}

}  // namespace

// The fixture sits in the unnamed namespace above, and its name can still be used here because
// this is the same source file.
VN_DB_TEST_SUITE(FrmPersHareketTest);
