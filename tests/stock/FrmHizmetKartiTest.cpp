// The service cards window and its labour-card form through their windows,
// on both engines: the menu entries and the "Teknik Servis" button, the read
// only right closing each window after its message, a new card saved and a
// changed one kept or dropped on closing, the retail price on leaving the
// sale price, the supplier, the balances following the current card (and
// the wheel), the delete, and pictures of every page.
#include "StokFixture.h"

#include "core/FonkDB.h"
#include "core/MenuKomutlari.h"
#include "core/Servisler.h"
#include "core/Yetki.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/ModalRunner.h"
#include "stock/FrmHizmetKarti.h"
#include "stock/FrmTServisKarti.h"
#include "stock/StokKurulum.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QWheelEvent>

using vn::ui::ModalRunner;

namespace {

// Both windows are played as TFrmHizmetKarti, the base of TFrmTServisKarti, so one set of helpers
// serves the two. Checks inside a script see the open window; checks after it read the database.
class FrmHizmetKartiTest : public StokTest {
protected:
    void SetUp() override
    {
        StokTest::SetUp();
        // The base's skip or failure does not end this function by itself, and StokKur should not
        // run on a fixture that was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tests open their windows by menu command, so the commands have to be registered
        // first.
        StokKur();
    }
    void TearDown() override
    {
        // The scripts capture locals of the test by reference and are not removed by menudenAc.
        for (const char* p : {"TFrmHizmetKarti", "TFrmTServisKarti"})
            ModalRunner::removeScript(QLatin1String(p));
        // The supplier test points this process-wide hook at a dataset on its own stack. Left in
        // place, it would refer to a dataset that no longer exists.
        Servis::FrmCariKartSecGoster = nullptr;
        StokTest::TearDown();
    }
    // Stores one right for the test's user. The value is kept until it is written again, so a test
    // that goes through several rights must reset them itself.
    void yetki(const QString& anahtar, const QString& v)
    {
        EXPECT_TRUE(YetkiDeposu->fnkUserYetkiIslem(anahtar, v, QStringLiteral("Acıklama"), kullanici, 0, UYIKaydet, false));
    }
    // The menu's command shown modally with a script, as the menu shows it.
    bool menudenAc(const char* komut, std::function<void(TFrmHizmetKarti&)> oyna)
    {
        // For these commands the call hands back the form and the showing is done below, after the
        // script is registered. A command without a window gives false.
        vn::ui::Form* f = MenuKomutlari::Calistir(QLatin1String(komut));
        if (!f)
            return false;
        // The form names its own script key, so the same helper serves both card windows.
        ModalRunner::script(f->modalName(), [oyna](vn::ui::Form& w) {
            oyna(static_cast<TFrmHizmetKarti&>(w));
            return vn::ui::mrCancel;
        });
        f->showModal();
        // True only says that the window was shown. A test that must be sure its checks ran sets a
        // flag in oyna.
        return true;
    }
    // A service card is a stock card with StokTurKodu 1. insert replaces a value the caller gave
    // under the same key, so no caller can turn it into another kind.
    int hizmet(const QString& ad, QVariantMap alanlar = {})
    {
        alanlar.insert(QStringLiteral("StokTurKodu"), 1);
        return stok(ad, alanlar);
    }
    // A column name cannot be a bound parameter, so alan is put into the text and only the id is
    // bound. Callers pass literals.
    QVariant kartDegeri(int StokID, const char* alan)
    {
        return db().scalar(QStringLiteral("Select %1 From Kx_1_1_StokKart Where StokID=?").arg(QLatin1String(alan)), {StokID});
    }
    static QStringList adlar(TFrmHizmetKarti& f) { return sutun(*f.AdoStokKart, QStringLiteral("StokAdi")); }
};

TEST_P(FrmHizmetKartiTest, MenuEntriesOpenTheirWindows)
{
    hizmet(QStringLiteral("DANIŞMANLIK"));
    hizmet(QStringLiteral("İŞÇİLİK"), {{QStringLiteral("HizmetTurID"), 1}});
    // An ordinary article, expected in none of the lists. The two cards above differ in
    // HizmetTurID, which is what the labour-card list selects by.
    stok(QStringLiteral("KALEM"));
    // One row for each menu entry: the title, the cards listed in order and whether the edit
    // button is offered. The first two rows differ only in the command.
    const struct {
        const char* komut;
        const char* baslik;
        QStringList liste;
        bool duzelt;
    } durumlar[] = {
        {"MHizmetKartlari", "Hizmet Kartları", {"DANIŞMANLIK", "İŞÇİLİK"}, true},
        {"mGGKartlari", "Hizmet Kartları", {"DANIŞMANLIK", "İŞÇİLİK"}, true},
        {"mTServisHizmetKartlari", "Servis Hizmet Kartları", {"İŞÇİLİK"}, false},
    };
    for (const auto& d : durumlar) {
        // Checks in a script that never runs cannot fail; the flag proves that they did run.
        bool gosterildi = false;
        EXPECT_TRUE(menudenAc(d.komut, [&](TFrmHizmetKarti& f) {
            gosterildi = true;
            EXPECT_EQ(f.windowTitle(), QString::fromUtf8(d.baslik));
            EXPECT_EQ(adlar(f), d.liste);
            // isVisibleTo asks whether the button would show once its form does, so a hidden
            // button is told apart from a window not on the screen.
            EXPECT_EQ(f.BTNDuzelt->isVisibleTo(&f), d.duzelt);
            EXPECT_FALSE(f.GBAramaSecenekleri->isVisibleTo(&f));
            EXPECT_EQ(f.PageControl1->currentIndex(), 0);
            EXPECT_EQ(f.EdtListeSayisi->text(), QStringLiteral("200"));
            // The detail page shows the first card of the list without a click.
            EXPECT_EQ(f.EdtStokAdi->text(), d.liste.first());
        })) << d.komut;
        EXPECT_TRUE(gosterildi) << d.komut;
    }
    // Both service card entries show the one window.
    EXPECT_EQ(MenuKomutlari::Calistir(QStringLiteral("MHizmetKartlari")), FrmHizmetKarti);
    EXPECT_EQ(MenuKomutlari::Calistir(QStringLiteral("mGGKartlari")), FrmHizmetKarti);
    // Both pointers are cast to the common base so that they can be compared; the labour-card
    // window is an object of its own.
    EXPECT_NE(static_cast<vn::ui::Form*>(FrmTServisKarti), static_cast<vn::ui::Form*>(FrmHizmetKarti));
    // The layout is kept under the window's own name.
    EXPECT_TRUE(QFileInfo::exists(Klasor().IniDizini + QStringLiteral("/cxHizmetKarti1.ini")));
    EXPECT_TRUE(QFileInfo::exists(Klasor().IniDizini + QStringLiteral("/cxTServisKarti1.ini")));
}

TEST_P(FrmHizmetKartiTest, ReadOnlyRightClosesEachWindowAfterItsMessage)
{
    hizmet(QStringLiteral("İŞÇİLİK"), {{QStringLiteral("HizmetTurID"), 1}});
    auto& dlg = vn::test::dialogs();
    // Each row makes one right read-only and says whether the window still opens. The third row is
    // the counter-check: the labour-card window opens although the service-card right is
    // read-only, so each window obeys its own key.
    const struct {
        const char* durum;
        const char* anahtar;
        bool servis;
        bool acilir;
    } durumlar[] = {
        {"service cards, its right", "ScrYetkiHizmetKart", false, false},
        {"labour cards, its right", "ScrYetkiTeknikServis", true, false},
        {"labour cards, the service card right", "ScrYetkiHizmetKart", true, true},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.durum);
        // Opens both rights again first, or the read-only value of the row before would still be
        // in force.
        for (const char* a : {"ScrYetkiHizmetKart", "ScrYetkiTeknikServis"})
            yetki(QLatin1String(a), QStringLiteral("ACIK"));
        yetki(QLatin1String(d.anahtar), QStringLiteral("SALTOKUNUR"));
        // Drops the messages of earlier rows, because the texts are compared as a whole below.
        dlg.reset();
        TFrmHizmetKarti* f = d.servis ? static_cast<TFrmHizmetKarti*>(FormGetir(FrmTServisKarti))
                                      : FormGetir(FrmHizmetKarti);
        // The forms live on between rows. A dataset still open from an earlier showing would make
        // the isOpen check say nothing about this one.
        f->AdoStokKart->close();
        f->showModeless();
        // Lets pending events run before the visibility is read, so that a closing that passes
        // through the event loop counts too.
        vn::test::processEvents(20);
        EXPECT_EQ(f->isVisible(), d.acilir);
        EXPECT_EQ(f->AdoStokKart->isOpen(), d.acilir);
        EXPECT_EQ(dlg.texts(), d.acilir ? QStringList() : QStringList{QStringLiteral("Bu Bölüme girmeye yetkiniz Yok!")});
        // Needed for the row where the window did open; the next row starts with it closed.
        f->close();
    }
}

TEST_P(FrmHizmetKartiTest, TechnicalServiceButtonMakesTheFirstLabourCardAndShowsIt)
{
    // Gains one entry per showing, with the names of the listed cards joined by a bar. It
    // therefore records how often the window came up as well as what it listed.
    QStringList gorulen;
    ModalRunner::script(QStringLiteral("TFrmTServisKarti"), [&](vn::ui::Form& w) {
        gorulen << adlar(static_cast<TFrmHizmetKarti&>(w)).join(u'|');
        return vn::ui::mrCancel;
    });
    const auto say = [this] {
        return db().scalar(QStringLiteral("Select Count(*) From Kx_1_1_StokKart Where HizmetTurID=1")).toInt();
    };
    // Read only: nothing written, nothing shown.
    yetki(QStringLiteral("ScrYetkiTeknikServis"), QStringLiteral("SALTOKUNUR"));
    MenuKomutlari::Calistir(QStringLiteral("MNUBtnTServis"));
    EXPECT_EQ(say(), 0);
    EXPECT_TRUE(gorulen.isEmpty());
    yetki(QStringLiteral("ScrYetkiTeknikServis"), QStringLiteral("ACIK"));
    MenuKomutlari::Calistir(QStringLiteral("MNUBtnTServis"));
    // Pressed a second time on purpose. The count stays 1 and gorulen keeps a single entry, so
    // with a labour card already there the button neither adds another nor shows the window.
    MenuKomutlari::Calistir(QStringLiteral("MNUBtnTServis"));
    EXPECT_EQ(say(), 1);
    EXPECT_EQ(gorulen, QStringList{QStringLiteral("SERVİS HİZMETİ")});
    // Covers the read-only press as well: that refusal comes without a message, unlike the one on
    // opening a card window.
    EXPECT_TRUE(vn::test::dialogs().texts().isEmpty()) << vn::test::dialogs().texts().join(u'|').toStdString();
}

TEST_P(FrmHizmetKartiTest, NewCardSavedAndChangesKeptOrDroppedOnClosing)
{
    auto& dlg = vn::test::dialogs();
    // Filled inside the script and used after the window has closed, so 0 means that the save was
    // never reached.
    int yeni = 0;
    EXPECT_TRUE(menudenAc("MHizmetKartlari", [&](TFrmHizmetKarti& f) {
        EXPECT_TRUE(f.AdoStokKart->isEmpty());
        f.BTNYeniStokClick();
        EXPECT_EQ(f.EdtStokAdi->text(), QStringLiteral("HİZMET ADI"));
        f.AdoStokKart->field(QStringLiteral("StokAdi")).setValue(QStringLiteral("KURULUM ÜCRETİ"));
        // Setting the index does not emit activated, so the signal is sent by hand for the handler
        // that carries the choice to the card.
        f.EdtIslemKodu->setCurrentIndex(1);
        emit f.EdtIslemKodu->activated(1);
        f.BTNKaydetClick();
        // Read after the save, when the card has its id.
        yeni = f.AdoStokKart->field(QStringLiteral("StokID")).asInteger();
        // Changed, then closed: No drops it.
        f.AdoStokKart->edit();
        f.AdoStokKart->field(QStringLiteral("StokAdi")).setValue(QStringLiteral("DEĞİŞMEYECEK"));
        // The question comes on closing, after the script has returned; the answer only has to be
        // waiting by then.
        dlg.answerNo(QStringLiteral("Kayıt Yapılmamış Şimdi kaydetmek ister misiniz?"));
    }));
    // The whole list is compared in order, so an extra message anywhere in the opening would fail
    // here too.
    EXPECT_EQ(dlg.texts(), (QStringList{QStringLiteral("Hizmet Kartı Açıldı. Bilgileri doldurarak Kaydeti Tıklayın."),
                                        QStringLiteral("Hizmet Kartı Kaydedildi."),
                                        QStringLiteral("Kayıt Yapılmamış Şimdi kaydetmek ister misiniz?")}));
    ASSERT_GT(yeni, 0);
    // The name from before the second edit: No dropped DEĞİŞMEYECEK.
    EXPECT_EQ(kartDegeri(yeni, "StokAdi").toString(), QStringLiteral("KURULUM ÜCRETİ"));
    EXPECT_EQ(kartDegeri(yeni, "IslemKodu").toInt(), 1);
    // Yes keeps it; the sale price's retail copy comes on leaving the box.
    EXPECT_TRUE(menudenAc("MHizmetKartlari", [&](TFrmHizmetKarti& f) {
        ASSERT_EQ(adlar(f), QStringList{QStringLiteral("KURULUM ÜCRETİ")});
        f.EdtSatisFiyat1->setValue(250.0);
        // The exit handler is called directly, since no real focus change takes place.
        f.EdtSatisFiyat1Exit();
        // valueOr(-1) gives -1 for an empty box, which keeps a missing copy apart from a price of
        // 0.
        EXPECT_DOUBLE_EQ(f.EdtSatisFiyatPerakende->valueOr(-1), 250.0);
        // Nothing is saved in the script itself, so the prices read below can only have been
        // stored by this answer.
        dlg.answerYes(QStringLiteral("Kayıt Yapılmamış"));
    }));
    EXPECT_DOUBLE_EQ(kartDegeri(yeni, "SatisFiyatPerakende").toDouble(), 250.0);
    EXPECT_DOUBLE_EQ(kartDegeri(yeni, "SatisFiyat1").toDouble(), 250.0);
}

TEST_P(FrmHizmetKartiTest, SupplierBalancesWheelAndDelete)
{
    const int cari = ekle(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("ÖZ NAKLİYAT")}});
    // A before B in the list, so this card is the current one at first and one step down reaches
    // the other.
    const int a = hizmet(QStringLiteral("A NAKLİYE"), {{QStringLiteral("IslemKodu"), 1}});
    const int b = hizmet(QStringLiteral("B MONTAJ"));
    // The movement belongs to B alone. Without its tax it is 88.5 − 13.5 = 75, the figure expected
    // once B is current; A shows 0. It also leaves A as the card without movements for the
    // deletion.
    hareket(b, 3, 0, {{QStringLiteral("CikanStokMik"), 1}, {QStringLiteral("CikanStokTutar"), 88.5},
                      {QStringLiteral("KDVTutar"), 13.5}});
    vn::db::Dataset cariSec;
    cariSec.setSql(QStringLiteral("Select CariID, Unvan From Kx_1_1_ChKart Where CariID=%1").arg(cari));
    ASSERT_TRUE(FonkDB->fnkAdoAktif(cariSec));
    // Takes the place of the customer picker: true means a choice was made, and the row comes from
    // cariSec. The dataset is passed by address, so it must stay open and alive for as long as the
    // hook can be called.
    Servis::FrmCariKartSecGoster = [&] { return TCariKartSecimi{true, &cariSec, {}}; };
    auto& dlg = vn::test::dialogs();
    EXPECT_TRUE(menudenAc("MHizmetKartlari", [&](TFrmHizmetKarti& f) {
        ASSERT_EQ(f.AdoStokKart->field(QStringLiteral("StokID")).asInteger(), a);
        f.BTNFirmaSecClick();
        EXPECT_EQ(f.EdtBagliCariUnvan->text(), QStringLiteral("ÖZ NAKLİYAT"));
        // Read from the table, so the choice is stored at once, without the save button.
        EXPECT_EQ(kartDegeri(a, "BagliCariID").toInt(), cari);
        // The balances follow the current card, also by the wheel.
        EXPECT_DOUBLE_EQ(f.HSBStokBakiye->field(QStringLiteral("HSB_CikStokTutar")).asFloat(), 0.0);
        // An angle of -120 is one notch of an ordinary wheel towards the user, and is expected to
        // move the list by one card.
        QWheelEvent asagi(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // Sent to the viewport, because that is the widget of a table view that receives wheel
        // events.
        QApplication::sendEvent(f.cxHizmetListe->view()->viewport(), &asagi);
        EXPECT_EQ(f.AdoStokKart->field(QStringLiteral("StokID")).asInteger(), b);
        EXPECT_DOUBLE_EQ(f.HSBStokBakiye->field(QStringLiteral("HSB_CikStokTutar")).asFloat(), 88.5);
        EXPECT_DOUBLE_EQ(f.HSBStokBakiye->field(QStringLiteral("HSB_KDVSizCikanStokTutar")).asFloat(), 75.0);
        // Back to A, since removing the supplier and deleting both act on the current card.
        f.AdoStokKart->prior();
        dlg.answerYes(QStringLiteral("Firma bağlantısı koparılsın mı?"));
        f.BTNFirmaTemizleClick();
        EXPECT_EQ(kartDegeri(a, "BagliCariID").toInt(), 0);
        // A card without movements is deleted and leaves the list.
        dlg.answerYes(QStringLiteral("Stok Kartını Silmek İstiyor musunuz?"));
        // The list is checked right after the call, so the deleted card must leave it without a
        // new listing by the test.
        f.BTNKayitSilClick();
        EXPECT_EQ(adlar(f), QStringList{QStringLiteral("B MONTAJ")});
    }));
    // The card stays in the table and is only marked as deleted.
    EXPECT_EQ(kartDegeri(a, "Silindi").toInt(), 1);
}

TEST_P(FrmHizmetKartiTest, Screenshots)
{
    if (!isLocal())
        GTEST_SKIP() << "one set of pictures is enough";
    const int kategori = ekle(QStringLiteral("Kategoriler"), {{QStringLiteral("KategoriAdi"), QStringLiteral("TEKNİK HİZMETLER")},
                                                              {QStringLiteral("KatTurID"), 1}});
    // The picture for the card is drawn here and saved to a temporary path, so the test needs no
    // image file of its own.
    QImage resimDosyasi(160, 160, QImage::Format_RGB32);
    resimDosyasi.fill(QColor(70, 130, 180));
    const QString resimYolu = tempPath(QStringLiteral("klima.png"));
    ASSERT_TRUE(resimDosyasi.save(resimYolu));
    // The amounts agree with one another: 1250.75 plus 18 percent is 1475.885, rounded to the
    // 1475.89 of the retail price. HizmetTurID 1 puts the card in the labour-card window as well,
    // for the last picture.
    const int kurulum = hizmet(QStringLiteral("KLİMA KURULUM İŞÇİLİĞİ"),
                               {{QStringLiteral("StokKoduTXT"), QStringLiteral("HZM-0001")},
                                {QStringLiteral("Barkod"), QStringLiteral("2700000000017")},
                                {QStringLiteral("StokBirim"), QStringLiteral("Saat")},
                                {QStringLiteral("KDVOran"), 18},
                                {QStringLiteral("AlisFiyat1"), 50},
                                {QStringLiteral("SatisFiyat1"), 1250.75},
                                {QStringLiteral("SatisFiyatPerakende"), 1475.89},
                                {QStringLiteral("KdvDahilAlisFiyat"), true},
                                {QStringLiteral("KDVDahilSatisFiyat"), true},
                                {QStringLiteral("KategoriID"), kategori},
                                {QStringLiteral("KategoriAdi"), QStringLiteral("TEKNİK HİZMETLER")},
                                {QStringLiteral("HizmetTurID"), 1},
                                {QStringLiteral("SatisIskOran1"), 5},
                                {QStringLiteral("AlisIskOran2"), 2.5},
                                {QStringLiteral("BagliCariID"), 7},
                                {QStringLiteral("ResimYolu"), resimYolu},
                                {QStringLiteral("BagliCariUnvan"), QStringLiteral("ŞİŞLİ ÇÖZÜM SOĞUTMA LTD. ŞTİ.")}});
    hizmet(QStringLiteral("DANIŞMANLIK ÜCRETİ"), {{QStringLiteral("SatisFiyat1"), 900}});
    hizmet(QStringLiteral("ELEKTRİK GİDERİ"), {{QStringLiteral("IslemKodu"), 1}});
    // Two units at the purchase price of 50 are 100, and with 18 tax 118. The sale below carries
    // 1475.89 − 1250.75 = 225.14 as its tax.
    hareket(kurulum, 3, 1, {{QStringLiteral("GirenStokMik"), 2}, {QStringLiteral("GirenStokTutar"), 118},
                            {QStringLiteral("KDVTutar"), 18}});
    hareket(kurulum, 3, 0, {{QStringLiteral("CikanStokMik"), 1}, {QStringLiteral("CikanStokTutar"), 1475.89},
                            {QStringLiteral("KDVTutar"), 225.14}, {QStringLiteral("IskontoTutar"), 12.5}});
    // On a real X server the window is photographed from the screen; elsewhere grab() has the
    // widget paint itself, which needs no screen. The differing suffix lets both sets lie side by
    // side.
    const bool ekran = QGuiApplication::platformName() == QLatin1String("xcb");
    const auto resim = [ekran](QWidget& w, const QString& ad) {
        vn::test::processEvents(200);
        const QString yol = vn::test::screenshotPath(ad + (ekran ? QStringLiteral("-xvfb.png") : QStringLiteral(".png")));
        const QPixmap p = ekran ? w.screen()->grabWindow(w.winId()) : w.grab();
        EXPECT_TRUE(p.save(yol)) << yol.toStdString();
    };
    EXPECT_TRUE(menudenAc("MHizmetKartlari", [&](TFrmHizmetKarti& f) {
        // A fixed size, so that the pictures do not depend on a stored or default one.
        f.resize(1100, 560);
        vn::test::showActive(&f);
        ASSERT_TRUE(f.AdoStokKart->locate(QStringLiteral("StokID"), kurulum));
        // In the order of the tabs, as the loop index picks both the page and the name. Inside
        // this lambda it hides the fixture's adlar function.
        const char* adlar[] = {"hizmet-karti-bilgiler", "hizmet-karti-ayarlar", "hizmet-karti-fiyat-isk",
                               "hizmet-karti-bakiyeler"};
        for (int i = 0; i < 4; ++i) {
            // Only switches the page; resim then lets the events run, so the new page is painted
            // before it is taken.
            f.PageControl1->setCurrentIndex(i);
            resim(f, QString::fromLatin1(adlar[i]));
        }
    }));
    // Lists just the first of the three cards, the one with HizmetTurID 1.
    EXPECT_TRUE(menudenAc("mTServisHizmetKartlari", [&](TFrmHizmetKarti& f) {
        f.resize(1100, 560);
        vn::test::showActive(&f);
        resim(f, QStringLiteral("servis-hizmet-kartlari"));
    }));
}

// Supplies the parameters the TEST_P bodies above run with.
VN_DB_TEST_SUITE(FrmHizmetKartiTest);

}  // namespace
