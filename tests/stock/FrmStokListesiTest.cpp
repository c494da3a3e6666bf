// The stock list through its window, on both engines: opened from the menu,
// pages and a new card off the page, the warehouse and earlier purchases and
// sales panels following the row, "ALIŞ/SATIŞ YAP", the bulk update's
// questions and refusal, Enter narrowing and closing, the nine prints and a
// screenshot of each panel.
#include "StokFixture.h"

#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"
#include "stock/FrmStokListesi.h"
#include "stock/StokKurulum.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using vn::ui::ModalRunner;

namespace {

// Used both for the rows the tests insert and for the SQL they build, so the two name the same
// tables.
const QString kSlOnEk = QStringLiteral("Kx_1_1_");

// The list is shown modeless, so the tests drive it with plain statements and an ASSERT ends the
// whole test, possibly with the window still open. Each test enters its first data, calls
// StokKur() and then ac(); replacement services go into Servis between those two calls. TearDown
// closes a window left open and clears the process-wide pointers, menu commands and locale.
class FrmStokListesiTest : public StokTest {
protected:
    void SetUp() override
    {
        StokTest::SetUp();
        // A skip or fatal failure in the base returns only from the base SetUp, so it has to be
        // checked again here.
        if (IsSkipped() || HasFatalFailure())
            return;
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    }
    void TearDown() override
    {
        // A failed ASSERT can leave the window open. It is closed before the base fixture is torn
        // down; the null check covers a test that never opened it.
        if (FrmStokListesi && FrmStokListesi->isVisible())
            FrmStokListesi->BTNKapatClick();
        // The tests' replacement services capture locals by reference, and those locals no longer
        // exist at this point, so the pointers must not stay callable.
        Servis::FnkStokHareketIslem = nullptr;
        Servis::FnkStokKartIslem = nullptr;
        for (const char* k : {"MStokListesi", "mSiparisStokDurum"})
            MenuKomutlari::Kaldir(QLatin1String(k));
        ModalRunner::removeScript(QStringLiteral("PreviewWindow"));
        QLocale::setDefault(QLocale::c());
        StokTest::TearDown();
    }
    // Opens the list from the menu (StokKur() has run; the services a test
    // installs after it stay).
    TFrmStokListesi* ac()
    {
        vn::ui::Form* f = MenuKomutlari::Calistir(QStringLiteral("MStokListesi"));
        // The menu command must hand back the same object as the global pointer, which is what the
        // tests go on to use. The result can be null, so callers check it with ASSERT_NE.
        EXPECT_EQ(f, FrmStokListesi);
        if (f)
            f->showModeless();
        return FrmStokListesi;
    }
    static QStringList adlar(TFrmStokListesi& w) { return sutun(*w.AdoStokKart, QStringLiteral("StokAdi")); }
    // Reads the stored price from the table and not the window's dataset, so it proves what was
    // written.
    double fiyat(int id) { return db().scalar(QStringLiteral("Select AlisFiyat1 From ") + kSlOnEk + QStringLiteral("StokKart Where StokID=?"), {id}).toDouble(); }
    // Runs one print and returns the text of its PDF. The preview script is registered before
    // yazdir() is called, because the preview appears during that call; the script exports and
    // closes it. The file name comes from ad, so "stok-listesi-3.fr3" is written as
    // "stok-listesi-3.pdf".
    QString pdf(const QString& ad, const std::function<void()>& yazdir)
    {
        // replace() changes its string in place, hence the copy of the const argument.
        const QString yol = tempPath(QString(ad).replace(QStringLiteral(".fr3"), QStringLiteral(".pdf")));
        ModalRunner::script(QStringLiteral("PreviewWindow"), [yol](vn::ui::Form& w) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(w).exportTo(QStringLiteral("pdf"), yol));
            return int(vn::ui::mrClose);
        });
        yazdir();
        const QString metin = vn::report::test::pdfText(yol);
        EXPECT_FALSE(metin.contains(QStringLiteral("#HATA!"))) << ad.toStdString();
        if (isLocal()) {
            const QString hedef = vn::test::screenshotPath(QFileInfo(yol).fileName());
            // QFile::copy() fails if the target exists, so the previous copy is removed first.
            QFile::remove(hedef);
            QFile::copy(yol, hedef);
        }
        return metin;
    }
};

TEST_P(FrmStokListesiTest, PagesPanelsMovementAndChoosing)
{
    // Latin-1 only, which is enough for column names; Turkish texts go through QStringLiteral.
    const auto k = [](const char* a) { return QString::fromLatin1(a); };
    // Sixty cards and KALEM make 61, entered so that insertion order differs from name order.
    for (int i = 60; i >= 1; --i)
        stok(QStringLiteral("URUN %1").arg(i, 3, 10, QLatin1Char('0')));
    const int kalem = stok(QStringLiteral("KALEM"));
    const int depo = ekle(kSlOnEk + k("DepoTanim"), {{k("DepoAdi"), QStringLiteral("MERKEZ DEPO")}});
    // Each day brings 2 in and 1 out, so 25 days leave 50 - 25 = 25 in the one warehouse.
    for (int gun = 1; gun <= 25; ++gun) {
        const QDateTime t(QDate(2026, 1, gun), QTime(0, 0));
        hareket(kalem, 1, 1, {{k("Tarih"), t}, {k("Miktar"), 2}, {k("GirenStokMik"), 2}, {k("DepoID"), depo}});
        hareket(kalem, 3, 0, {{k("Tarih"), t}, {k("Miktar"), 1}, {k("CikanStokMik"), 1}, {k("DepoID"), depo}});
    }
    StokKur();
    // No card has the id -1, so the later comparison also fails if the service was never called.
    int hareketKarti = -1;
    // Takes the place of the movement entry: it notes the card it was called for and books 5 in,
    // so the window has a real change to pick up.
    Servis::FnkStokHareketIslem = [&](int, int, int StokID, int, TStokHareketGirForm) {
        hareketKarti = StokID;
        hareket(StokID, 3, 1, {{k("GirenStokMik"), 5}, {k("DepoID"), depo}});
        return 1;
    };
    // The service below returns a pointer to this dataset, so it lives in the test body and not
    // inside the lambda.
    vn::db::Dataset yeniKart;
    // Takes the place of the card window: it checks the mode, inserts a card and returns an open
    // dataset holding the new StokID.
    Servis::FnkStokKartIslem = [&](int, int mod) -> vn::db::Dataset* {
        EXPECT_EQ(mod, 2);
        const int id = stok(QStringLiteral("ZZZ YENİ"));
        yeniKart.setSql(QStringLiteral("Select StokID From ") + kSlOnEk + QStringLiteral("StokKart Where StokID=") +
                        QString::number(id));
        EXPECT_TRUE(FonkDB->fnkAdoAktif(yeniKart));
        return &yeniKart;
    };

    TFrmStokListesi* w = ac();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("STOK LİSTESİ"));
    EXPECT_EQ(adlar(*w).size(), 50);
    // KALEM was inserted last but sorts before the URUN names.
    EXPECT_EQ(adlar(*w).first(), QStringLiteral("KALEM"));
    EXPECT_TRUE(w->BTNExcel->isEnabled());
    w->BTNIleriClick();
    // The rest of the 61 cards: 61 - 50 = 11.
    EXPECT_EQ(adlar(*w).size(), 11);
    w->BTNIleriClick();
    EXPECT_TRUE(adlar(*w).isEmpty());
    // Running past the last page sets the number back, so the next search starts from page 1.
    EXPECT_EQ(w->iSayfaNo, 1);
    w->BTNStokBulClick();

    // A new card off the page is shown alone.
    w->BTNYeniStokClick();
    // With 62 cards the new one sorts last, twelfth on page two, so the first page could not have
    // shown it.
    EXPECT_EQ(adlar(*w), QStringList{QStringLiteral("ZZZ YENİ")});

    w->EdtAraBul->setText(QStringLiteral("KALEM"));
    // A real key press and not a handler call, so the connection of the search box is tested as
    // well.
    QTest::keyClick(w->EdtAraBul, Qt::Key_Return);
    // The panels and the purchase below work on the current row, so the test stops here if it is
    // not KALEM.
    ASSERT_EQ(adlar(*w), QStringList{QStringLiteral("KALEM")});
    EXPECT_DOUBLE_EQ(w->AdoStokKart->field(k("HSB_MikKalanStok")).asFloat(), 25);

    // The warehouse panel and the earlier purchases and sales.
    w->BTNDepoDurumuClick();
    EXPECT_TRUE(w->PnlDepoDurum->isVisible());
    ASSERT_EQ(w->AdoDepoDurum->rowCount(), 1);
    EXPECT_EQ(w->AdoDepoDurum->field(k("HSBDepoAdi")).asString(), QStringLiteral("MERKEZ DEPO"));
    EXPECT_DOUBLE_EQ(w->AdoDepoDurum->field(k("TopKalan")).asFloat(), 25);
    w->BTNEskiAlisSatisClick();
    EXPECT_TRUE(w->PnlEskiAlisSatis->isVisible());
    // 25 purchases were entered and 20 are listed; the sales list, read after switching its tab,
    // holds all 25.
    EXPECT_EQ(w->AdoAlislar->rowCount(), 20);
    w->PCAlisSatis->setCurrentIndex(1);
    EXPECT_EQ(w->AdoSatislar->rowCount(), 25);
    if (isLocal()) {
        vn::test::processEvents(50);
        EXPECT_TRUE(w->grab().save(vn::test::screenshotPath(QStringLiteral("stok-listesi-paneller.png"))));
    }

    // A purchase of 5 is shown at once, in the list and the panels.
    w->BTNAlisSatisClick();
    // The service must have been called for the selected card.
    EXPECT_EQ(hareketKarti, kalem);
    // Reloading must leave the same card selected, otherwise the two balances below would belong
    // to another row. Both rise from 25 to 30.
    EXPECT_EQ(w->AdoStokKart->field(k("StokID")).asInteger(), kalem);
    EXPECT_DOUBLE_EQ(w->AdoStokKart->field(k("HSB_MikKalanStok")).asFloat(), 30);
    EXPECT_DOUBLE_EQ(w->AdoDepoDurum->field(k("TopKalan")).asFloat(), 30);

    // Enter narrows to the card with the full balance columns and closes.
    w->cxStokListesi->view()->setFocus();
    QTest::keyClick(w->cxStokListesi->view(), Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
    // The dataset is still readable after closing, so whoever opened the list can take the chosen
    // card from it.
    ASSERT_EQ(w->AdoStokKart->rowCount(), 1);
    EXPECT_EQ(w->AdoStokKart->field(k("StokID")).asInteger(), kalem);
    // This column comes with the full balance set, so finding it shows that the narrowed query has
    // replaced the list's.
    EXPECT_TRUE(w->AdoStokKart->findField(k("HSB_OrtBirimFiyatGirenKDVDahil")));
    EXPECT_TRUE(QFileInfo::exists(Klasor().IniDizini + u'/' + TFrmStokListesi::LayoutDosyasi()));
}

TEST_P(FrmStokListesiTest, BulkUpdateAsksRefusesAndChangesTheListedCards)
{
    // All three cards start at 80, so a price that has moved shows exactly which cards the update
    // reached.
    const QList<int> kartlar{stok(QStringLiteral("A"), {{QStringLiteral("AlisFiyat1"), 80}}),
                             stok(QStringLiteral("B"), {{QStringLiteral("AlisFiyat1"), 80}})};
    const int disarida = stok(QStringLiteral("C DIŞARIDA"), {{QStringLiteral("AlisFiyat1"), 80}});
    auto& dlg = vn::test::dialogs();
    StokKur();

    // The fixture's user is not the main account.
    TFrmStokListesi* w = ac();
    ASSERT_NE(w, nullptr);
    w->BTNGuncelleClick();
    EXPECT_TRUE(dlg.shown(QStringLiteral("yalnızca yönetici hesabı")));
    EXPECT_FALSE(w->PnlTopluGuncelle->isVisible());
    // Closed here so that ac() can open it again for the other user.
    w->BTNKapatClick();

    // A user with AnaHesap set to 1, made the active one; the same button that was refused above
    // now opens the panel.
    const int yonetici = ekle(QStringLiteral("Kullanici"), {{QStringLiteral("KullaniciAdi"), QStringLiteral("yonetici")},
                                                            {QStringLiteral("AnaHesap"), 1}});
    ASSERT_TRUE(AktifOturum->fnkBulAktifUser(yonetici));
    w = ac();
    // A page of two: the third card is not listed.
    w->EdtListeSayisi->setValue(2);
    w->BTNStokBulClick();
    // The update works on the listed cards, so the test makes sure that the third one really is
    // off the page.
    ASSERT_EQ(adlar(*w), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    w->BTNGuncelleClick();
    EXPECT_TRUE(w->PnlTopluGuncelle->isVisible());
    EXPECT_EQ(w->EdtSatisKDV->currentData().toInt(), 0);  // "Hiçbirşey Yapma"
    if (isLocal()) {
        vn::test::processEvents(50);
        EXPECT_TRUE(w->grab().save(vn::test::screenshotPath(QStringLiteral("stok-listesi-toplu.png"))));
    }
    w->EdtAlisYuzde->setValue(10);
    // No at the second question changes nothing.
    dlg.answerYes(QStringLiteral("ÖNEMLİ UYARI!"));
    dlg.answerNo(QStringLiteral("güncellemek istiyor musunuz"));
    // Two questions come one after the other: Yes to the first and No to the second must leave
    // both prices at 80.
    w->BTNListeGuncelleClick();
    for (int id : kartlar)
        EXPECT_DOUBLE_EQ(fiyat(id), 80);
    dlg.answerYes(QStringLiteral("ÖNEMLİ UYARI!"));
    dlg.answerYes(QStringLiteral("güncellemek istiyor musunuz"));
    w->BTNListeGuncelleClick();
    // 80 plus 10 percent is 88. Applying it twice would give 96.8, so this also shows that the
    // declined run left nothing behind.
    for (int id : kartlar)
        EXPECT_NEAR(fiyat(id), 88, 0.005);
    EXPECT_DOUBLE_EQ(fiyat(disarida), 80);
    // The list itself must show the new price without another search.
    EXPECT_NEAR(w->AdoStokKart->field(QStringLiteral("AlisFiyat1")).asFloat(), 88, 0.005);
    // Goes through the button's own signal, so its connection is tested too.
    w->BTNTopluKapat->click();
    EXPECT_FALSE(w->PnlTopluGuncelle->isVisible());
}

TEST_P(FrmStokListesiTest, TheNinePrintsRenderTheirData)
{
    FrmYazdirDizayn->btnFr3Copy();
    const int k = stok(QStringLiteral("ÇAY 1 KG"), {{QStringLiteral("StokKoduTXT"), QStringLiteral("ÇAY-1")},
                                                      {QStringLiteral("Barkod"), QStringLiteral("8690001")},
                                                      {QStringLiteral("AlisFiyat1"), 12.5},
                                                      {QStringLiteral("SatisFiyat1"), 19.9}});
    const int cari = ekle(kSlOnEk + QStringLiteral("ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("TOPTANCI A.Ş.")}});
    // Ties the card to the supplier: 7 pieces at 12.5 make the 87.5 that the first print must show
    // as "87,50".
    hareket(k, 1, 1, {{QStringLiteral("GirenStokMik"), 7}, {QStringLiteral("Miktar"), 7}, {QStringLiteral("CariID"), cari},
                      {QStringLiteral("NetTutar"), 87.5}, {QStringLiteral("Tarih"), QDateTime(QDate(2026, 3, 2), QTime(0, 0))}});
    StokKur();
    TFrmStokListesi* w = ac();
    ASSERT_NE(w, nullptr);
    QStringList metinler;
    // pdf() runs the lambda before it returns, so capturing the loop variable by reference is
    // fine.
    for (int i = 0; i < TFrmStokListesi::YazdirSayisi(); ++i)
        metinler << pdf(QStringLiteral("stok-listesi-%1.fr3").arg(i), [&] { w->Yazdir(i); });
    // The fixed indexes below need all nine texts, so a different count stops the test here.
    ASSERT_EQ(metinler.size(), 9);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(metinler[i].contains(QStringLiteral("ÇAY 1 KG"))) << metinler[i].toStdString();
    }
    // The supplier's name is stored with the account and not the card, so it can only get here
    // through the movement.
    EXPECT_TRUE(metinler[0].contains(QStringLiteral("TOPTANCI A.Ş."))) << metinler[0].toStdString();
    EXPECT_TRUE(metinler[0].contains(QStringLiteral("87,50")));
    for (int i : {1, 2, 3, 4})
        EXPECT_TRUE(metinler[i].contains(QStringLiteral("19,90"))) << i;
    EXPECT_TRUE(metinler[7].contains(QStringLiteral("7,00")));
    // The single-card sheet: 51 labels of the card, code and price on each.
    EXPECT_EQ(metinler[6].count(QStringLiteral("ÇAY-1")), 51) << metinler[6].toStdString();
    EXPECT_EQ(metinler[6].count(QStringLiteral("19,90")), 51);
    // The label list holds one row per label, which is where the 51 repeats in the text come from.
    EXPECT_EQ(w->stkBarkodList->rowCount(), 51);
}

}  // namespace

// Without an instantiation the TEST_P bodies above would not run, so the fixture is named here.
VN_DB_TEST_SUITE(FrmStokListesiTest);
