// The stock picker through its window, on both engines: the field chosen by
// the caller, paging in name order, the reset past the last page, the
// filters, a new card off the page, choosing and closing.
#include "StokFixture.h"

#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"
#include "stock/FrmStokSecListe.h"
#include "stock/StokKurulum.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using vn::ui::ModalRunner;

namespace {

// Base for the picker tests. A test adds cards, then opens the picker either through sec, which
// calls the form's own method and gives a bool, or through the hook Servis::fnkStokBulSec, which
// gives the dataset or null. In both cases the steps run inside a script while the window is
// modal.
class FrmStokSecListeTest : public StokTest {
protected:
    void TearDown() override
    {
        // These hooks, the menu command and the script are global state that outlives a test, so
        // they are emptied here before the base class tears down its own part.
        TFrmStokSecListe::StokKartIslem = nullptr;
        Servis::fnkStokBulSec = nullptr;
        MenuKomutlari::Kaldir(QStringLiteral("MStokKartiYeni"));
        ModalRunner::removeScript(QStringLiteral("TFrmStokSecListe"));
        StokTest::TearDown();
    }

    // Shows the picker through the caller's method with a script.
    bool sec(const QString& aranan, const QString& alan, std::function<void(TFrmStokSecListe&)> oyna)
    {
        // oyna is captured by value because the script runs later, inside the modal call. The
        // mrCancel returned here does not decide the outcome: a test whose steps choose a card
        // still expects sec to give true.
        ModalRunner::script(QStringLiteral("TFrmStokSecListe"), [oyna](vn::ui::Form& f) {
            oyna(static_cast<TFrmStokSecListe&>(f));
            return vn::ui::mrCancel;
        });
        return FormGetir(FrmStokSecListe)->fnkStokBulSec(aranan, alan);
    }
    // Names on the loaded page in dataset order, so comparing with a list checks the sorting as
    // well as the content.
    static QStringList adlar(TFrmStokSecListe& f) { return sutun(*f.AdoStokSec, QStringLiteral("StokAdi")); }
};

TEST_P(FrmStokSecListeTest, CallerFieldFiltersAndChoosingLeavesOneRow)
{
    // The cards are built so that 869 hits a different set in each field: barcodes 8690001 and
    // 1869 contain it, 8609 does not, one code is S-869 and one name is 869 UN.
    stok(QStringLiteral("ÇAY 1 KG"), {{QStringLiteral("Barkod"), QStringLiteral("8690001")}});
    const int seker = stok(QStringLiteral("ŞEKER"), {{QStringLiteral("Barkod"), QStringLiteral("1869")},
                                                      {QStringLiteral("StokKoduTXT"), QStringLiteral("S-869")}});
    stok(QStringLiteral("869 UN"), {{QStringLiteral("Barkod"), QStringLiteral("8609")}});
    // TearDown empties Servis::fnkStokBulSec, so a test that calls through that hook has to run
    // the setup again first.
    StokKur();

    bool barkodSecili = false;
    QStringList liste;
    vn::db::Dataset* secilen = nullptr;
    ModalRunner::script(QStringLiteral("TFrmStokSecListe"), [&](vn::ui::Form& f) {
        auto& s = static_cast<TFrmStokSecListe&>(f);
        barkodSecili = s.RBBarkod->isChecked();
        liste = adlar(s);
        // ŞEKER is the second of the two rows, so a choice that just took the first row would fail
        // the checks below.
        s.AdoStokSec->locate(QStringLiteral("StokID"), seker);
        s.BTNSecimiUygulaClick();
        return vn::ui::mrOk;
    });
    // The script runs inside this call, so barkodSecili and liste are filled by the time it
    // returns.
    secilen = Servis::fnkStokBulSec(QStringLiteral("869"), QStringLiteral("Barkod"));
    EXPECT_TRUE(barkodSecili);
    EXPECT_EQ(liste, (QStringList{QStringLiteral("ÇAY 1 KG"), QStringLiteral("ŞEKER")}));
    ASSERT_NE(secilen, nullptr);
    // The caller gets the picker's dataset cut down to the chosen card, so it can read fields
    // without locating the row first.
    ASSERT_EQ(secilen->rowCount(), 1);
    EXPECT_EQ(secilen->field(QStringLiteral("StokID")).asInteger(), seker);
    EXPECT_EQ(secilen->field(QStringLiteral("StokKoduTXT")).asString(), QStringLiteral("S-869"));
    EXPECT_TRUE(secilen->findField(QStringLiteral("HSB_OrtBirimFiyatGirenKDVDahil")));

    // An unknown field name keeps the last choice; the code field searches codes.
    EXPECT_FALSE(sec(QStringLiteral("869"), QStringLiteral("Unvan"), [&](TFrmStokSecListe& s) {
        // Unvan matches none of the search fields, so the barcode button stays checked from the
        // call before. This relies on both calls using the same form instance.
        EXPECT_TRUE(s.RBBarkod->isChecked());
        EXPECT_FALSE(s.CBStokDegistirOnay);  // cleared on opening
    }));
    EXPECT_FALSE(sec(QStringLiteral("869"), QStringLiteral("StokKoduTXT"),
                     [&](TFrmStokSecListe& s) { EXPECT_EQ(adlar(s), QStringList{QStringLiteral("ŞEKER")}); }));
    EXPECT_FALSE(sec(QStringLiteral("869"), QStringLiteral("StokAdi"),
                     [&](TFrmStokSecListe& s) { EXPECT_EQ(adlar(s), QStringList{QStringLiteral("869 UN")}); }));
}

TEST_P(FrmStokSecListeTest, PagesInNameOrderAndResetPastTheLast)
{
    // Inserted out of order: the pages follow the names.
    for (int i = 120; i >= 1; --i)
        stok(QStringLiteral("URUN %1").arg(i, 3, 10, QLatin1Char('0')));
    // BASKA does not contain URUN, so it must be missing from the first search, yet it sorts
    // before the others when the search text is empty.
    stok(QStringLiteral("BASKA"));
    // Builds the expected names from ilk to son. The numbers are padded to three digits so that
    // text order equals number order: 002 comes before 010, where 2 would come after 10.
    const auto urunler = [](int ilk, int son) {
        QStringList l;
        for (int i = ilk; i <= son; ++i)
            l << QStringLiteral("URUN %1").arg(i, 3, 10, QLatin1Char('0'));
        return l;
    };
    EXPECT_FALSE(sec(QStringLiteral("URUN"), QStringLiteral("StokAdi"), [&](TFrmStokSecListe& s) {
        // 120 matches at 50 a page give pages of 50, 50 and 20.
        EXPECT_EQ(adlar(s), urunler(1, 50));
        s.BTNIleriClick();
        EXPECT_EQ(adlar(s), urunler(51, 100));
        s.BTNIleriClick();
        EXPECT_EQ(s.iSayfaNo, 3);
        EXPECT_EQ(adlar(s), urunler(101, 120));
        // There is no fourth page. The list comes back empty and the page number returns to 1, but
        // the rows are not reloaded until the next search.
        s.BTNIleriClick();
        EXPECT_TRUE(adlar(s).isEmpty());
        EXPECT_EQ(s.iSayfaNo, 1);
        s.BTNStokBulClick();
        EXPECT_EQ(adlar(s), urunler(1, 50));
        s.BTNGeriClick();  // not below the first
        EXPECT_EQ(s.iSayfaNo, 1);
        // A page size below 5 is set back on the next opening.
        s.iSayfaListeSayisi = 3;
    }));
    // The same form is opened again with the page size left at 3, so the 50 seen here comes from
    // the opening and not from a new object.
    EXPECT_FALSE(sec(QString(), QStringLiteral("StokAdi"), [&](TFrmStokSecListe& s) {
        EXPECT_EQ(s.iSayfaListeSayisi, 50);
        EXPECT_EQ(adlar(s).first(), QStringLiteral("BASKA"));
    }));
}

// Each card differs from KALEM in one property, so a wrong row in a result points at the filter
// that let it through.
TEST_P(FrmStokSecListeTest, FiltersNeverShowServiceOrDeletedCards)
{
    const int kategori = ekle(QStringLiteral("Kategoriler"),
                              {{QStringLiteral("KategoriAdi"), QStringLiteral("KIRTASİYE")}, {QStringLiteral("KatTurID"), 1}});
    const int kalem = stok(QStringLiteral("KALEM"), {{QStringLiteral("KategoriID"), kategori}});
    stok(QStringLiteral("KALEM SERVİSİ"), {{QStringLiteral("StokTurKodu"), 1}});
    stok(QStringLiteral("KALEM SİLİK"), {{QStringLiteral("Silindi"), true}});
    stok(QStringLiteral("KALEM ESKİ"), {{QStringLiteral("EskiStok"), true}});
    const int sik = stok(QStringLiteral("KALEM O'NEIL %"), {{QStringLiteral("SikKullanilan"), true}});
    // The stock on hand becomes 8 for KALEM and 2 for the O'NEIL card, which the two quantity
    // cases tell apart.
    hareket(kalem, 1, 1, {{QStringLiteral("GirenStokMik"), 8}});
    hareket(sik, 1, 1, {{QStringLiteral("GirenStokMik"), 2}});

    // One row per case: the name printed on failure, the search text, the filter settings to make
    // in the open window, and the names expected in order.
    const struct {
        const char* durum;
        const char* aranan;
        std::function<void(TFrmStokSecListe&)> ayarla;
        QStringList beklenen;
    } durumlar[] = {
        {"default", "KALEM", [](TFrmStokSecListe&) {}, {QStringLiteral("KALEM"), QStringLiteral("KALEM O'NEIL %")}},
        {"old cards", "KALEM", [](TFrmStokSecListe& s) { s.CBEskiStoklariGoster->setChecked(true); },
         {QStringLiteral("KALEM"), QStringLiteral("KALEM ESKİ"), QStringLiteral("KALEM O'NEIL %")}},
        {"frequent", "", [](TFrmStokSecListe& s) { s.CBSikKullanilan->setChecked(true); },
         {QStringLiteral("KALEM O'NEIL %")}},
        {"quote and wildcard typed", "O'NEIL %", [](TFrmStokSecListe&) {}, {QStringLiteral("KALEM O'NEIL %")}},
        {"category", "", [kategori](TFrmStokSecListe& s) {
             s.CBKategoriAraAktif->setChecked(true);
             // The entry is found by its category ID, so the case does not depend on the order of
             // the list.
             s.EdtKategoriList->setCurrentIndex(s.EdtKategoriList->findData(kategori));
         },
         {QStringLiteral("KALEM")}},
        {"quantity above 5", "", [](TFrmStokSecListe& s) {
             s.CBMiktarAraAktif->setChecked(true);
             // Entry 1 compares with above and entry 0 with equal. With 5, the stock of 8 passes
             // and 2 does not.
             s.EdtBulStkMikBK->setCurrentIndex(1);
             s.EdtBulStokMiktar->setValue(5);
         },
         {QStringLiteral("KALEM")}},
        {"quantity equal to 2", "", [](TFrmStokSecListe& s) {
             s.CBMiktarAraAktif->setChecked(true);
             s.EdtBulStkMikBK->setCurrentIndex(0);
             s.EdtBulStokMiktar->setValue(2);
         },
         {QStringLiteral("KALEM O'NEIL %")}},
    };
    for (const auto& d : durumlar) {
        // The window has already searched on opening, so the settings take effect with the second
        // search inside the script. The result of sec is ignored, as no case chooses a card.
        sec(QString::fromUtf8(d.aranan), QStringLiteral("StokAdi"), [&](TFrmStokSecListe& s) {
            d.ayarla(s);
            s.BTNStokBulClick();
            EXPECT_EQ(adlar(s).join(u'|'), d.beklenen.join(u'|')) << d.durum;
        });
        // The form lives on between cases, so these two boxes would leak into the next one. The
        // last case expects a card without a category, so it holds only if the category filter is
        // off again after opening.
        if (FrmStokSecListe) {
            FrmStokSecListe->CBEskiStoklariGoster->setChecked(false);
            FrmStokSecListe->CBSikKullanilan->setChecked(false);
        }
    }
}

TEST_P(FrmStokSecListeTest, NewCardOffThePageIsShownAloneAndChosenWithEnter)
{
    // With 60 cards named A01 to A60 and pages of 50, the new ZZ card sorts last and cannot be on
    // the first page.
    for (int i = 1; i <= 60; ++i)
        stok(QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0')));
    int yeni = 0;
    int istenenTur = -1;
    // Plays the card dialog: it notes the second argument, stores a card and returns its ID. The
    // start values 0 and -1 would show that it was not called.
    TFrmStokSecListe::StokKartIslem = [&](int, int tur) {
        istenenTur = tur;
        yeni = stok(QStringLiteral("ZZ YENİ KART"));
        return yeni;
    };
    EXPECT_TRUE(sec(QString(), QStringLiteral("StokAdi"), [&](TFrmStokSecListe& s) {
        // An ASSERT in a lambda leaves just the lambda, so the checks after sec run even when this
        // one fails.
        ASSERT_TRUE(s.BTNYeniStok->isEnabled());
        s.BTNYeniStokClick();
        EXPECT_EQ(adlar(s), QStringList{QStringLiteral("ZZ YENİ KART")});
        // The key goes to the grid's inner view, which needs the focus for Enter to count as
        // choosing the row.
        s.cxStokSecListe1->view()->setFocus();
        QTest::keyClick(s.cxStokSecListe1->view(), Qt::Key_Return);
    }));
    EXPECT_EQ(istenenTur, 2);
    EXPECT_EQ(FrmStokSecListe->AdoStokSec->field(QStringLiteral("StokID")).asInteger(), yeni);
}

TEST_P(FrmStokSecListeTest, ClosingReturnsFalse)
{
    stok(QStringLiteral("KALEM"));
    StokKur();
    // Emptied after StokKur and before the first opening, so the picker certainly starts without a
    // card dialog; the last checks depend on this order.
    TFrmStokSecListe::StokKartIslem = nullptr;
    const struct {
        const char* yol;
        std::function<void(TFrmStokSecListe&)> kapat;
    } yollar[] = {
        {"KAPAT", [](TFrmStokSecListe& s) { s.BTNKapatClick(); }},
        {"close box", [](TFrmStokSecListe& s) { s.close(); }},
        {"Esc", [](TFrmStokSecListe& s) { QTest::keyClick(s.EdtAraBul, Qt::Key_Escape); }},
    };
    for (const auto& y : yollar) {
        // The three ways out differ just in the step played. Each has to give the caller null,
        // which is how it learns that nothing was chosen.
        ModalRunner::script(QStringLiteral("TFrmStokSecListe"), [&](vn::ui::Form& f) {
            y.kapat(static_cast<TFrmStokSecListe&>(f));
            return vn::ui::mrCancel;
        });
        EXPECT_EQ(Servis::fnkStokBulSec(QStringLiteral("KALEM"), QStringLiteral("StokAdi")), nullptr) << y.yol;
    }
    // The layout is stored on closing.
    EXPECT_TRUE(QFileInfo::exists(Klasor().IniDizini + QStringLiteral("/cxStokSecListe1.ini")));
    // Without the card dialog both card buttons stay disabled.
    EXPECT_FALSE(FrmStokSecListe->BTNYeniStok->isEnabled());
    EXPECT_FALSE(FrmStokSecListe->BTNStokDuzelt->isEnabled());
}

TEST_P(FrmStokSecListeTest, EnterAndF6SearchAndEnterInTheListChooses)
{
    stok(QStringLiteral("KALEM"));
    const int silgi = stok(QStringLiteral("SİLGİ"));
    EXPECT_TRUE(sec(QString(), QStringLiteral("StokAdi"), [&](TFrmStokSecListe& s) {
        // Focus and key handling need a shown, active window; the focus check below would
        // otherwise fail for the wrong reason.
        vn::test::showActive(&s);
        s.EdtAraBul->setFocus();
        s.EdtAraBul->setText(QStringLiteral("KAL"));
        vn::test::clickKey(s.EdtAraBul, Qt::Key_F6);
        EXPECT_EQ(adlar(s), QStringList{QStringLiteral("KALEM")});
        s.EdtAraBul->setText(QStringLiteral("SİL"));
        // Enter in the search box searches like F6 but also moves the focus into the list, so a
        // second Enter chooses the card found.
        vn::test::clickKey(s.EdtAraBul, Qt::Key_Return);
        EXPECT_EQ(adlar(s), QStringList{QStringLiteral("SİLGİ")});
        // The focus sits on a child of the grid widget, hence the ancestor test instead of a
        // direct comparison.
        EXPECT_TRUE(s.cxStokSecListe1->isAncestorOf(QApplication::focusWidget()));
        vn::test::clickKey(s.cxStokSecListe1->view(), Qt::Key_Return);
    }));
    EXPECT_EQ(FrmStokSecListe->AdoStokSec->field(QStringLiteral("StokID")).asInteger(), silgi);
}

TEST_P(FrmStokSecListeTest, DeleteAsksAndReloadsInPlace)
{
    const int kalem = stok(QStringLiteral("KALEM"));
    const int silgi = stok(QStringLiteral("SİLGİ"));
    // The movement is what blocks the deletion of this card; KALEM has none and can go.
    hareket(silgi, 1, 1, {{QStringLiteral("GirenStokMik"), 1}});
    auto& dlg = vn::test::dialogs();
    dlg.answerYes(QStringLiteral("Stok Kartını Silmek İstiyor musunuz?"));
    // A card with movements is not deleted; the offer to mark it old is declined.
    dlg.answerNo(QStringLiteral("Stok Kartı Silinemez."));
    sec(QString(), QStringLiteral("StokAdi"), [&](TFrmStokSecListe& s) {
        ASSERT_TRUE(s.AdoStokSec->locate(QStringLiteral("StokID"), kalem));
        s.BTNStokSilClick();
        EXPECT_EQ(adlar(s), QStringList{QStringLiteral("SİLGİ")});
        // No locate is needed here: after the reload SİLGİ is the one row left and so the current
        // one.
        s.BTNStokSilClick();
        EXPECT_EQ(adlar(s), QStringList{QStringLiteral("SİLGİ")});
    });
}

TEST_P(FrmStokSecListeTest, Screenshot)
{
    // The suite runs once per engine and both runs would write the same picture file.
    if (!isLocal())
        GTEST_SKIP() << "one picture is enough";
    const int kategori = ekle(QStringLiteral("Kategoriler"),
                              {{QStringLiteral("KategoriAdi"), QStringLiteral("İÇECEKLER")}, {QStringLiteral("KatTurID"), 1}});
    const struct {
        const char* ad;
        const char* barkod;
        double fiyat;
        double giren;
    } kartlar[] = {{"ÇAY 1 KG", "8690001", 185.5, 40}, {"SOĞUK ÇAY ŞEFTALİ", "8690002", 32.75, 3},
                   {"TÜRK KAHVESİ 100 GR", "8690003", 64, 0}};
    for (const auto& k : kartlar) {
        const int id = stok(QString::fromUtf8(k.ad), {{QStringLiteral("Barkod"), QLatin1String(k.barkod)},
                                                     {QStringLiteral("SatisFiyat1"), k.fiyat},
                                                     {QStringLiteral("KDVOran"), 20},
                                                     {QStringLiteral("StokBirim"), QStringLiteral("Adet")},
                                                     {QStringLiteral("KategoriID"), kategori}});
        // The coffee gets no movement row at all instead of one with quantity 0, so the picture
        // also shows a card without movements.
        if (k.giren > 0)
            hareket(id, 1, 1, {{QStringLiteral("GirenStokMik"), k.giren}});
    }
    sec(QString(), QStringLiteral("StokAdi"), [&](TFrmStokSecListe& s) {
        s.resize(1150, 560);
        vn::test::showActive(&s);
        vn::test::processEvents(50);
        EXPECT_TRUE(s.grab().save(vn::test::screenshotPath(QStringLiteral("stok-sec-liste.png"))));
    });
}

// TEST_P bodies run only when the suite is instantiated with parameters, here the engines.
VN_DB_TEST_SUITE(FrmStokSecListeTest);

}  // namespace
