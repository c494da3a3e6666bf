// The cash and bank books, movement windows and daily lists through their
// windows, on both engines: opened from the menu, a row typed into a book
// and its balance, the rights in the handlers, the delete, the lists, the
// prints of every template and the pictures.
#include "KasaBankaFixture.h"

#include "cashbank/CekSenet.h"
#include "cashbank/FrmKasaDefteri.h"
#include "cashbank/FrmKasaGunlukHareketler.h"
#include "cashbank/FrmKasaHareket.h"
#include "cashbank/KasaBankaKurulum.h"
#include "core/MenuKomutlari.h"
#include "core/ProgramAyarlari.h"
#include "core/Servisler.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <memory>

using vn::ui::ModalRunner;

namespace {

// Gives each test one box and one bank, each with an incoming and an outgoing movement of today on
// the same account. The numbers expected in the tests are built on these four rows, so a change to
// them moves the totals, balances and lists below.
class FrmKasaDefteriTest : public KasaBankaTest {
protected:
    void SetUp() override
    {
        KasaBankaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KasaBankaKur();
        // The tests look for amounts such as 1.540,00 in the labels, so the format needs grouping
        // and two decimals.
        ProgramAyari().EdtSayiFormatTutar = QStringLiteral("###,###,##0.00");
        // Taken once, so the rows and the expected dates of a test rest on the same day.
        bugun = QDate::currentDate();
        merkez = kasa(QStringLiteral("MERKEZ KASA"));
        ziraat = banka(QStringLiteral("ZİRAAT BANKASI"));
        ali = kart(QStringLiteral("ALİ YILMAZ"));
        // Derives IslemKodu from the amounts: 0 for money going out (borc above zero), otherwise 1
        // for money coming in. The map is passed by value, so the keys added here do not reach the
        // caller; they replace equal keys in it.
        const auto h = [this](int tur, int yer, double borc, double alacak, const char* no, QVariantMap ek = {}) {
            ek.insert(QStringLiteral("EvrakNo"), QString::fromUtf8(no));
            ek.insert(QStringLiteral("IslemKodu"), borc > 0 ? 0 : 1);
            ek.insert(QStringLiteral("Aciklama"), QStringLiteral("Açıklama ") + QString::fromUtf8(no));
            ek.insert(QStringLiteral("CariID"), ali);
            return hareket(tur, yer, borc, alacak, bugun, ek);
        };
        // The box ends at 1000 - 250 = 750 and the bank at 5000 - 1200 = 3800.
        h(1, merkez, 0, 1000, "K-GIR");
        h(1, merkez, 250, 0, "K-CIK");
        h(2, ziraat, 0, 5000, "B-GIR");
        h(2, ziraat, 1200, 0, "B-CIK");
    }
    void TearDown() override
    {
        ModalRunner::removeScript(QStringLiteral("PreviewWindow"));
        // These hooks are global, while the function made by secici() holds this fixture's
        // pointer. They are cleared here so that no later test calls into a destroyed fixture.
        Servis::FrmCariKartSecGoster = nullptr;
        Servis::FrmPersKartSecGoster = nullptr;
        KasaBankaTest::TearDown();
    }

    // F must be the class that the command creates, because the cast is not checked.
    template <class F>
    F* ac(const char* komut)
    {
        auto* f = static_cast<F*>(MenuKomutlari::Calistir(QLatin1String(komut)));
        f->showModeless();
        return f;
    }
    // Counts live rows only, so a row deleted by its flag gives 0 although it is still in the
    // table. OdemeKodu holds the kind, 1 for cash and 2 for bank.
    int satirSayisi(int tur, const QString& evrak)
    {
        return deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket WHERE OdemeKodu=? AND EvrakNo=? AND Silindi=0"),
                     {tur, evrak})
            .toInt();
    }
    // For lists where the test cares which rows are there and not in what order.
    static QStringList sirali(QStringList l)
    {
        l.sort();
        return l;
    }
    // Prints through the menu item, returns the PDF's text.
    QString yazdir(QMenu* menu, int i, const QString& ad)
    {
        const QString pdf = tempPath(ad + QStringLiteral(".pdf"));
        // Must be registered before the menu item is triggered: the preview opens inside
        // trigger(), and the script exports the PDF and closes it, so the file exists when
        // trigger() returns.
        ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& w) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(w).exportTo(QStringLiteral("pdf"), pdf));
            return static_cast<int>(vn::ui::mrClose);
        });
        menu->actions().at(i)->trigger();
        if (isLocal()) {
            // The old copy is removed first because QFile::copy refuses to overwrite.
            QFile::remove(vn::test::screenshotPath(ad + QStringLiteral(".pdf")));
            QFile::copy(pdf, vn::test::screenshotPath(ad + QStringLiteral(".pdf")));
        }
        return vn::report::test::pdfText(pdf);
    }

    // The account picker closing on the card.
    std::function<TCariKartSecimi()> secici(int CariID)
    {
        return [this, CariID] {
            // The selection hands out a raw pointer to this dataset, so the fixture owns it beyond
            // the call. The next pick replaces it, and pointers from the former pick are then no
            // longer valid.
            secim = std::make_unique<vn::db::Dataset>(&db());
            secim->setSql(QStringLiteral("SELECT CariID, Unvan, CariHesapTurID FROM Kx_1_1_ChKart WHERE CariID=:id"));
            secim->setParam(QStringLiteral("id"), CariID);
            secim->open();
            // An id of 0 stands for a picker closed without a choice.
            return TCariKartSecimi{CariID != 0, secim.get(), {}};
        };
    }

    // Owns the dataset behind the latest pick of secici().
    std::unique_ptr<vn::db::Dataset> secim;
    QDate bugun;
    int merkez = 0, ziraat = 0, ali = 0;
};

TEST_P(FrmKasaDefteriTest, BooksListTypeStoreAndDropUntouchedRows)
{
    struct Defter {
        const char* komut;
        int tur;
        const char* giren;
        const char* cikan;
        double bakiye;
    };
    const Defter defterler[] = {{"mKasaDefteri", 1, "K-GIR", "K-CIK", 750}, {"mBankaDefteri", 2, "B-GIR", "B-CIK", 3800}};
    for (const Defter& d : defterler) {
        SCOPED_TRACE(d.komut);
        TfrmKasaDefteri* f = ac<TfrmKasaDefteri>(d.komut);
        EXPECT_TRUE(f->CBTarihAraligi->isChecked());
        // The range starts on the first of the current month, so the seeded rows of today are
        // listed without touching the dates.
        EXPECT_EQ(f->EdtBaslaT->date(), QDate(bugun.year(), bugun.month(), 1));
        EXPECT_EQ(sutun(*f->AdoGiren, QStringLiteral("EvrakNo")), QStringList{QString::fromUtf8(d.giren)});
        EXPECT_EQ(sutun(*f->AdoCikan, QStringLiteral("EvrakNo")), QStringList{QString::fromUtf8(d.cikan)});
        EXPECT_EQ(sutun(*f->AdoGiren, QStringLiteral("HSB_Unvan")), QStringList{QStringLiteral("ALİ YILMAZ")});
        EXPECT_NEAR(f->HSBKasaBakiye->field(QStringLiteral("KalanTutar")).asFloat(), d.bakiye, 0.001);
        EXPECT_EQ(f->cxGiren->summaryText(QStringLiteral("Alacak")).isEmpty(), false);

        // A row appended and left untouched is no movement.
        const int once = deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toInt();
        ASSERT_TRUE(f->cxGiren->appendRecord(false));
        f->BTNListeleClick();
        EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket")).toInt(), once);

        // A typed row, stored by "KAYDET": the balance grows by it.
        ASSERT_TRUE(f->cxGiren->appendRecord(false));
        // Only the amount and the document number are typed; Tutar, checked below, has to be
        // filled in by the window.
        f->AdoGiren->field(QStringLiteral("Alacak")).setValue(150.0);
        f->AdoGiren->field(QStringLiteral("EvrakNo")).setValue(QStringLiteral("YAZILAN"));
        f->BTNKaydetClick();
        EXPECT_FALSE(f->BTNKaydet->isEnabled());
        EXPECT_EQ(satirSayisi(d.tur, QStringLiteral("YAZILAN")), 1);
        EXPECT_EQ(deger(QStringLiteral("SELECT Tutar FROM Kx_1_1_CariHareket WHERE EvrakNo='YAZILAN'")).toDouble(), 150.0);
        // The balance becomes 750 + 150 = 900 in the cash book and 3800 + 150 = 3950 in the bank
        // book.
        EXPECT_NEAR(f->HSBKasaBakiye->field(QStringLiteral("KalanTutar")).asFloat(), d.bakiye + 150, 0.001);
        // The incoming total is 1000 + 150 for the box or 5000 + 150 for the bank; either text is
        // accepted since both kinds pass here.
        EXPECT_TRUE(f->LblGirenTutar->text().contains(QStringLiteral("1.150,00")) ||
                    f->LblGirenTutar->text().contains(QStringLiteral("5.150,00")))
            << f->LblGirenTutar->text().toStdString();

        // "SİL" on it: asked, flagged, told.
        f->BTNListeleClick();
        // Listing loads the rows anew, so the cursor has to be put back on the typed row before it
        // is deleted.
        ASSERT_TRUE(f->AdoGiren->locate(QStringLiteral("EvrakNo"), QStringLiteral("YAZILAN")));
        vn::test::dialogs().reset();
        vn::test::dialogs().answerYes(QString::fromUtf8(f->Tanim().girisSoru));
        // The argument names the grid: 1 is the incoming one, asked with girisSoru, and 0 the
        // outgoing one, asked with cikisSoru.
        f->SilClick(1);
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Kayıt başarıyla silindi")));
        EXPECT_EQ(satirSayisi(d.tur, QStringLiteral("YAZILAN")), 0);
        f->closeWithResult(vn::ui::mrCancel);
    }
    // The bank book was opened last, yet the cash book's form must still hold its own kind.
    EXPECT_EQ(FrmKasaDefteri->RDKasaBankaTuru, 1);
}

// Empty grids start a row; the totals above the grids cover every date
// while the footers sum the listed rows; the ellipsis stores the account
// in the cash book only, and a staff card makes the cash row a staff row.
TEST_P(FrmKasaDefteriTest, EmptyGridsTotalsAndTheEllipsis)
{
    // Three days before the first of this month always falls in the previous month, for example 1
    // May gives 28 April, so the row lies outside the default date range.
    const QDate gecenAy = QDate(bugun.year(), bugun.month(), 1).addDays(-3);
    hareket(1, merkez, 0, 500, gecenAy, {{QStringLiteral("IslemKodu"), 1}, {QStringLiteral("EvrakNo"), QStringLiteral("ESKI")}});
    const int personel = kart(QStringLiteral("AYŞE PERSONEL"), {{QStringLiteral("CariHesapTurID"), 1}});
    // The filled OdemeYapilanHareketID makes this a payment tied to a document, whose account the
    // window refuses to change.
    const int odeme = hareket(1, merkez, 0, 40, bugun,
                              {{QStringLiteral("IslemKodu"), 1}, {QStringLiteral("OdemeYapilanHareketID"), 77},
                               {QStringLiteral("EvrakNo"), QStringLiteral("ODEME")}});
    struct Defter {
        const char* komut;
        int tur;
        int yerHareketli;
        bool kaydeder;  // the ellipsis stores the row
        int turKodu;    // HareketTurKodu after a staff card
    };
    const Defter defterler[] = {{"mKasaDefteri", 1, merkez, true, 50}, {"mBankaDefteri", 2, ziraat, false, 0}};
    for (const Defter& d : defterler) {
        SCOPED_TRACE(d.komut);
        const int bos = yer(QStringLiteral("BOŞ YER"), d.tur);
        TfrmKasaDefteri* f = ac<TfrmKasaDefteri>(d.komut);
        // The two extra rows were added to the box only, so these sums hold for the cash book
        // alone.
        if (d.tur == 1) {
            // The label counts every date, 1000 + 40 + 500 = 1540, while the footer below leaves
            // out last month's 500 and shows 1040.
            EXPECT_TRUE(f->LblGirenTutar->text().contains(QStringLiteral("1.540,00"))) << f->LblGirenTutar->text().toStdString();
            EXPECT_EQ(f->cxGiren->summaryText(QStringLiteral("Alacak")), QStringLiteral("1.040,00"));
            // A payment tied to a document keeps its account.
            ASSERT_TRUE(f->AdoGiren->locate(QStringLiteral("CariHareketID"), odeme));
            vn::test::dialogs().reset();
            // No account picker is installed yet at this point; the refusal has to come before one
            // is needed.
            f->CariSecClick(1);
            EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Bu işlem için cari değiştiremezsiniz.")));
        }
        // An empty place: both grids start a row.
        ASSERT_TRUE(f->AdoKasaList->locate(QStringLiteral("KasaBankaID"), bos));
        f->BTNListeleClick();
        EXPECT_EQ(f->AdoGiren->state(), vn::db::DatasetState::Insert);
        EXPECT_EQ(f->AdoCikan->state(), vn::db::DatasetState::Insert);
        // A typed row, its account picked through the ellipsis: a staff card.
        f->AdoCikan->field(QStringLiteral("Borc")).setValue(60.0);
        // Must be in place before the ellipsis is clicked, as the handler gets its account from
        // this hook.
        Servis::FrmCariKartSecGoster = secici(personel);
        f->CariSecClick(0);
        // In the bank book the picked account only sits in the open row until it is saved. The
        // cash book has already stored the row, so it needs no save before the query below.
        if (!d.kaydeder) {
            EXPECT_EQ(f->AdoCikan->state(), vn::db::DatasetState::Insert);  // stored with "KAYDET"
            f->BTNKaydetClick();
        }
        // The place is new in this pass, so its highest movement id belongs to the row just typed.
        const QVariant id = deger(QStringLiteral("SELECT MAX(CariHareketID) FROM Kx_1_1_CariHareket WHERE KasaBankaID=? "
                                                 "AND OdemeKodu=?"),
                                  {bos, d.tur});
        // Stops here when nothing was stored, as the queries below need an id.
        ASSERT_FALSE(id.isNull());
        EXPECT_EQ(deger(QStringLiteral("SELECT CariID FROM Kx_1_1_CariHareket WHERE CariHareketID=?"), {id}).toInt(), personel);
        EXPECT_EQ(deger(QStringLiteral("SELECT HareketTurKodu FROM Kx_1_1_CariHareket WHERE CariHareketID=?"), {id}).toInt(),
                  d.turKodu);
        // value(0) gives an empty text on an empty list, so a missing row fails the comparison and
        // does not crash the test.
        EXPECT_EQ(sutun(*f->AdoCikan, QStringLiteral("HSB_Unvan")).value(0), QStringLiteral("AYŞE PERSONEL"));
        // Deleting the only row leaves a fresh one to type into.
        f->BTNListeleClick();
        ASSERT_EQ(f->AdoCikan->recordCount(), 1);
        vn::test::dialogs().reset();
        vn::test::dialogs().answerYes(QString::fromUtf8(f->Tanim().cikisSoru));
        f->SilClick(0);
        EXPECT_EQ(f->AdoCikan->state(), vn::db::DatasetState::Insert);
        // The one record is the new, still unsaved row, not the deleted one.
        EXPECT_EQ(f->AdoCikan->recordCount(), 1);
        f->closeWithResult(vn::ui::mrCancel);
        // The deleted row is flagged and the untouched new one was dropped on closing, so no live
        // movement is left on the place.
        EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariHareket WHERE KasaBankaID=? AND Silindi=0"), {bos})
                      .toInt(),
                  0);
    }
}

TEST_P(FrmKasaDefteriTest, ReadOnlyUsersAreRefusedInTheHandlersAndPapersAreNotDeleted)
{
    // The ETCek type makes this row a cheque. The cash book lists it, but must not delete it even
    // for a user with full rights.
    const int cek = hareket(1, merkez, 0, 300, bugun,
                            {{QStringLiteral("HareketTurKodu"), int(ETCek)}, {QStringLiteral("IslemKodu"), 1},
                             {QStringLiteral("EvrakNo"), QStringLiteral("CEK")}});
    TfrmKasaDefteri* f = ac<TfrmKasaDefteri>("mKasaDefteri");
    ASSERT_TRUE(f->AdoGiren->locate(QStringLiteral("CariHareketID"), cek));
    vn::test::dialogs().reset();
    // Two questions are expected in a row: the usual one about deleting, then the offer to open
    // the payment window.
    vn::test::dialogs().answerYes(QString::fromUtf8(f->Tanim().girisSoru));
    vn::test::dialogs().answerNo(QStringLiteral("Şimdi açılsın mı?"));  // not into its payment window
    f->SilClick(1);
    EXPECT_FALSE(vn::test::dialogs().shown(QStringLiteral("Kayıt başarıyla silindi")));
    EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("çek")));
    // The Yes to the first question changes nothing; the cheque is still a live row.
    EXPECT_EQ(satirSayisi(1, QStringLiteral("CEK")), 1);
    f->closeWithResult(vn::ui::mrCancel);

    yetki(QStringLiteral("ScrYetkiKasaHareket"), QStringLiteral("SALTOKUNUR"));
    // The window is opened again after the right was changed, so that it starts with the read-only
    // right.
    f = ac<TfrmKasaDefteri>("mKasaDefteri");
    EXPECT_FALSE(f->BTNEkle->isEnabled());
    EXPECT_FALSE(f->BTNKaydet->isEnabled());
    vn::test::dialogs().reset();
    // The handlers are called directly, past the disabled buttons, to show that each checks the
    // right itself. Three calls must give exactly three refusals.
    f->SilClick(1);
    f->CariSecClick(1);
    f->BTNKaydetClick();
    EXPECT_EQ(vn::test::dialogs().texts().count(QStringLiteral("kullanma yetkiniz yok!")), 3);
    EXPECT_EQ(satirSayisi(1, QStringLiteral("CEK")), 1);
    f->closeWithResult(vn::ui::mrCancel);

    // The movement window refuses on its own too.
    TFrmKasaHareket* h = ac<TFrmKasaHareket>("mKasaHareketleri");
    EXPECT_FALSE(h->BTNSil->isEnabled());
    vn::test::dialogs().reset();
    h->BTNSilClick();
    EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("kullanma yetkiniz yok!")));
    h->closeWithResult(vn::ui::mrCancel);
}

TEST_P(FrmKasaDefteriTest, MovementWindowsAndDailyListsListAndSum)
{
    TFrmKasaHareket* h = ac<TFrmKasaHareket>("mKasaHareketleri");
    EXPECT_EQ(sirali(sutun(*h->AdoKasaHareket, QStringLiteral("EvrakNo"))),
              (QStringList{QStringLiteral("K-CIK"), QStringLiteral("K-GIR")}));
    // This footer shows incoming less outgoing, 1000 - 250 = 750, under the payment type column.
    EXPECT_EQ(h->cxHareket->summaryText(QStringLiteral("OdemeSekli")), QStringLiteral("750,00"));
    h->RGIslemTuru->setCurrentIndex(1);  // out only
    h->BTNListeleClick();
    EXPECT_EQ(sutun(*h->AdoKasaHareket, QStringLiteral("EvrakNo")), QStringList{QStringLiteral("K-CIK")});
    // F8 on the window itself: the question; No keeps the row.
    vn::test::showActive(h);
    // The focus goes to the form itself so that the key does not end in the grid or an edit field.
    h->setFocus();
    vn::test::dialogs().reset();
    vn::test::dialogs().answerNo(QStringLiteral("Kasa Hareketini Silmek İstiyor musunuz?"));
    vn::test::clickKey(h, Qt::Key_F8);
    EXPECT_EQ(satirSayisi(1, QStringLiteral("K-CIK")), 1);
    h->closeWithResult(vn::ui::mrCancel);

    TFrmBANKAHareket* bh = ac<TFrmBANKAHareket>("mBankaHareketleri");
    EXPECT_EQ(sirali(sutun(*bh->AdoKasaHareket, QStringLiteral("EvrakNo"))),
              (QStringList{QStringLiteral("B-CIK"), QStringLiteral("B-GIR")}));
    // Ctrl+Delete is swallowed with its warning; nothing is deleted.
    vn::test::showActive(bh);
    bh->setFocus();
    vn::test::dialogs().reset();
    vn::test::clickKey(bh, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Bu Şekilde Kayıt silmek Hataya Yol Açar")));
    // One live row of each document, 1 + 1, must remain.
    EXPECT_EQ(satirSayisi(2, QStringLiteral("B-CIK")) + satirSayisi(2, QStringLiteral("B-GIR")), 2);
    bh->closeWithResult(vn::ui::mrCancel);

    const int sube = kasa(QStringLiteral("ŞUBE KASA"));
    hareket(1, sube, 0, 10, bugun, {{QStringLiteral("EvrakNo"), QStringLiteral("S-GIR")}, {QStringLiteral("IslemKodu"), 1}});
    TFrmKasaGunlukHareketler* g = ac<TFrmKasaGunlukHareketler>("mKasaGunlukHareket");
    // With no box chosen the daily list shows the movements of all boxes.
    EXPECT_EQ(sirali(sutun(*g->AdoKasaHareket, QStringLiteral("EvrakNo"))),
              (QStringList{QStringLiteral("K-CIK"), QStringLiteral("K-GIR"), QStringLiteral("S-GIR")}));
    // Fills the box choice directly instead of going through a picker; the id is held as text. The
    // list follows it after the next BTNListeleClick.
    g->lstKasaList << TListeOgesi{QString::number(sube), {QStringLiteral("ŞUBE KASA")}};
    g->BTNListeleClick();
    EXPECT_EQ(sutun(*g->AdoKasaHareket, QStringLiteral("EvrakNo")), QStringList{QStringLiteral("S-GIR")});
    // The balance still covers every box.
    EXPECT_NEAR(g->HSBKasaBakiye->field(QStringLiteral("KalanTutar")).asFloat(), 760, 0.001);
    g->BTNKasaTemizleClick();
    g->closeWithResult(vn::ui::mrCancel);
}

TEST_P(FrmKasaDefteriTest, EveryTemplatePrints)
{
    if (!isLocal())
        GTEST_SKIP() << "the templates are the same on both engines";
    FrmYazdirDizayn->btnFr3Copy();
    struct Baski {
        QMenu* menu;
        // The number of templates in the menu. A template added to a menu needs its count raised
        // here, and the total of 21 below as well.
        int adet;
        const char* baslik;
        // A text from the seeded rows that each print of the menu must contain, which shows that
        // data and not only the title was printed.
        const char* satir;
    };
    TfrmKasaDefteri* kd = ac<TfrmKasaDefteri>("mKasaDefteri");
    TFrmBankaDefteri* bd = ac<TFrmBankaDefteri>("mBankaDefteri");
    TFrmKasaHareket* kh = ac<TFrmKasaHareket>("mKasaHareketleri");
    TFrmBANKAHareket* bh = ac<TFrmBANKAHareket>("mBankaHareketleri");
    TFrmKasaGunlukHareketler* kg = ac<TFrmKasaGunlukHareketler>("mKasaGunlukHareket");
    TFrmBankaGunlukHareketler* bg = ac<TFrmBankaGunlukHareketler>("mBankaGunlukHareket");
    const Baski baskilar[] = {
        {kd->PMYazdir, 4, "KASA DEFTERİ", "K-GIR"},       {bd->PMYazdir, 2, "BANKA DEFTERİ", "B-GIR"},
        {kh->PMYazdir, 5, "KASA", "K-CIK"},               {bh->PMYazdir, 4, "BANKA HAREKET LİSTESİ", "B-CIK"},
        {kg->PMYazdir, 3, "GÜNLÜK KASA HAREKETLERİ", "1.000,00"},
        {bg->PMYazdir, 3, "GÜNLÜK BANKA HAREKETLERİ", "5.000,00"},
    };
    int toplam = 0;
    for (const Baski& b : baskilar) {
        // Asserted, not just expected, because the loop below takes the actions by index up to
        // this number.
        ASSERT_EQ(b.menu->actions().size(), b.adet);
        for (int i = 0; i < b.adet; ++i) {
            const QString ad = b.menu->actions().at(i)->text();
            SCOPED_TRACE(ad.toStdString());
            // The running number gives every print a file of its own and counts the prints at the
            // same time.
            const QString metin = yazdir(b.menu, i, QStringLiteral("kasa-banka-baski-%1").arg(++toplam));
            EXPECT_TRUE(metin.contains(QString::fromUtf8(b.baslik))) << metin.toStdString();
            EXPECT_TRUE(metin.contains(QString::fromUtf8(b.satir))) << metin.toStdString();
        }
    }
    // 4 + 2 + 5 + 4 + 3 + 3 = 21.
    EXPECT_EQ(toplam, 21);
    // The cash book narrowed its place list to print and has every box again.
    EXPECT_EQ(kd->AdoKasaList->recordCount(),
              deger(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_KasaBankaTanim WHERE KasaBankaTuru=1 AND Silindi=0")).toInt());
    // The element type is written out because the pointers are of different form classes and a
    // plain braced list would not deduce a common one.
    for (vn::ui::Form* f : std::initializer_list<vn::ui::Form*>{kd, bd, kh, bh, kg, bg})
        f->closeWithResult(vn::ui::mrCancel);
}

TEST_P(FrmKasaDefteriTest, Screenshots)
{
    if (!isLocal())
        GTEST_SKIP() << "one picture is enough";
    const struct {
        const char* komut;
        const char* dosya;
    } pencereler[] = {
        {"mKasaDefteri", "kasa-defteri.png"},           {"mBankaDefteri", "banka-defteri.png"},
        {"mKasaHareketleri", "kasa-hareketleri.png"},   {"mBankaHareketleri", "banka-hareketleri.png"},
        {"mKasaGunlukHareket", "kasa-gunluk.png"},      {"mBankaGunlukHareket", "banka-gunluk.png"},
    };
    for (const auto& p : pencereler) {
        // The commands create different classes, so the windows are handled through their common
        // base.
        auto* f = static_cast<vn::ui::Form*>(MenuKomutlari::Calistir(QLatin1String(p.komut)));
        f->resize(1200, 700);
        vn::test::showActive(f);
        vn::test::processEvents(50);
        EXPECT_TRUE(f->grab().save(vn::test::screenshotPath(QLatin1String(p.dosya))));
        // All windows are closed before the layout files are looked for. Each book has two grids
        // and each of the other four windows one, which makes the eight files below.
        f->closeWithResult(vn::ui::mrCancel);
    }
    // Each grid's layout is kept under its own name.
    for (const char* ini : {"cxKasaDeftGiren.ini", "cxKasaDeftCikan.ini", "cxBankaDeftGiren.ini", "cxBankaDeftCikan.ini",
                            "cxKasaHareket1.ini", "cxBankaHareket1.ini", "cxKasaGunlukHar1.ini", "cxBankaGunlukHar1.ini"})
        EXPECT_TRUE(QFileInfo::exists(QDir(Klasor().IniDizini).filePath(QLatin1String(ini)))) << ini;
}

}  // namespace

VN_DB_TEST_SUITE(FrmKasaDefteriTest);
