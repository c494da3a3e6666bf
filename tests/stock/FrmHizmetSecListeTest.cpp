// The two service card pickers through the service slots their callers
// use, played with the scripted protocol of tests/support, on both engines:
// the direction and the account of the caller, the account forgotten on
// closing, ten rows by default, "KAPAT" choosing nothing, the kind switched
// in the picker, a card added with F3 (a stock card) not listed, and the
// labour picker's choice and its empty list; pictures of both.
#include "StokFixture.h"

#include "core/Servisler.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"
#include "stock/FrmHizmetSecListe.h"
#include "stock/FrmStokKartEkleDuzelt.h"
#include "stock/FrmTServisKartList.h"
#include "stock/StokKurulum.h"
#include "support/HizmetSecimSenaryosu.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

using vn::ui::ModalRunner;

namespace {

// Drives the two service card pickers without a person at the screen: a script is registered with
// ModalRunner under the form's class name, then the Servis function that opens the form is called
// and the script acts on it. The tests write their cards through hizmet first, then compare the
// ids or names the picker lists with the ones just inserted. The returned dataset is the choice,
// and a null pointer means nothing was chosen. A script has to be registered before the call that
// opens its form, and TearDown takes the scripts away again.
class FrmHizmetSecListeTest : public StokTest {
protected:
    void SetUp() override
    {
        StokTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before anything more is set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        StokKur();
    }
    void TearDown() override
    {
        // Scripts are kept by class name outside the fixture, so one left behind would answer for
        // the form in a later test. Names the test did not register are removed too.
        for (const char* p : {"TFrmHizmetSecListe", "TFrmTServisKartList", "TFrmStokKartEkleDuzelt"})
            ModalRunner::removeScript(QLatin1String(p));
        StokTest::TearDown();
    }
    // Stores a card with StokTurKodu 1, which is what makes it a service card to the pickers, and
    // returns its StokID. The insert replaces a StokTurKodu given in alanlar; the map is taken by
    // value, so the caller's own stays as it was.
    int hizmet(const QString& ad, QVariantMap alanlar = {})
    {
        alanlar.insert(QStringLiteral("StokTurKodu"), 1);
        return stok(ad, alanlar);
    }
    // Shows the picker through the slot with a script of the test's own.
    vn::db::Dataset* oyna(int IslemKodu, int CariID, std::function<void(TFrmHizmetSecListe&)> adimlar,
                          const QString& aranan = QString())
    {
        ModalRunner::script(QStringLiteral("TFrmHizmetSecListe"), [adimlar](vn::ui::Form& f) {
            adimlar(static_cast<TFrmHizmetSecListe&>(f));
            // The modal result does not decide the choice: the barcode test below also returns
            // mrCancel after Enter in the grid and still expects a dataset back.
            return vn::ui::mrCancel;
        });
        return Servis::fnkHizmetBulSec(aranan, QStringLiteral("StokAdi"), IslemKodu, CariID);
    }
    static QStringList adlar(TFrmHizmetSecListe& f) { return sutun(*f.AdoStokSec, QStringLiteral("StokAdi")); }
};

TEST_P(FrmHizmetSecListeTest, DirectionAndAccountOfTheCaller)
{
    // One card for each case of the filter: gelir leaves IslemKodu out and is expected among the
    // income cards (0), kira and elektrik are expense cards (1) tied to accounts 7 and 9, and
    // kargo is an expense card tied to none.
    const int gelir = hizmet(QStringLiteral("DANIŞMANLIK"));
    const int kira = hizmet(QStringLiteral("KİRA GİDERİ"), {{QStringLiteral("IslemKodu"), 1}, {QStringLiteral("BagliCariID"), 7},
                                                             {QStringLiteral("KDVOran"), 20}});
    const int elektrik = hizmet(QStringLiteral("ELEKTRİK GİDERİ"), {{QStringLiteral("IslemKodu"), 1}, {QStringLiteral("BagliCariID"), 9}});
    const int kargo = hizmet(QStringLiteral("KARGO GİDERİ"), {{QStringLiteral("IslemKodu"), 1}});
    // A plain stock card without StokTurKodu 1; it must stay out of every list compared below.
    stok(QStringLiteral("KALEM"));
    // Sorts a copy, so the comparisons don't depend on the order of the picker's rows.
    const auto kume = [](QList<int> l) {
        std::sort(l.begin(), l.end());
        return l;
    };

    // An expense document of account 7: its cards and those of none, chosen one comes back alone.
    QList<int> gorulen;
    // gorulen is filled while the picker runs, so it means something only after the slot has
    // returned.
    vn::test::hizmetSeciciSec(kira, &gorulen);
    vn::db::Dataset* secilen = Servis::fnkHizmetBulSec(QString(), QStringLiteral("StokAdi"), 1, 7);
    EXPECT_EQ(kume(gorulen), kume({kira, kargo}));
    ASSERT_NE(secilen, nullptr);
    ASSERT_EQ(secilen->rowCount(), 1);
    EXPECT_EQ(secilen->field(QStringLiteral("StokID")).asInteger(), kira);
    EXPECT_EQ(secilen->field(QStringLiteral("IslemTuruTXT")).asString(), QStringLiteral("Masraf (Gider)"));
    EXPECT_DOUBLE_EQ(secilen->field(QStringLiteral("KDVOran")).asFloat(), 20.0);
    // The form object outlives the call; an account of 7 left in it would narrow the list of the
    // next caller.
    EXPECT_EQ(FrmHizmetSecListe->edtBagliCariID, 0);

    // A later caller without an account sees every expense card; an income document the income cards.
    vn::test::hizmetSeciciKapat(&gorulen);
    // Account 0 turns the account filter off instead of asking for cards without an account:
    // elektrik, tied to 9, is listed as well.
    EXPECT_EQ(Servis::fnkHizmetBulSec(QString(), QStringLiteral("StokAdi"), 1, 0), nullptr);
    EXPECT_EQ(kume(gorulen), kume({kira, elektrik, kargo}));
    // The script registered above plays this run too, and gorulen is expected to hold only this
    // run's ids, not those of the run before.
    EXPECT_EQ(Servis::fnkHizmetBulSec(QString(), QStringLiteral("StokAdi"), 0, 0), nullptr);
    EXPECT_EQ(gorulen, QList<int>{gelir});

    // Switching "Kart İşlem Türü :" in the picker and searching lists the other kind.
    oyna(1, 0, [&](TFrmHizmetSecListe& f) {
        // The index of the combo is the IslemKodu itself, 1 for expense and 0 for income, and it
        // opens on the caller's value.
        EXPECT_EQ(f.cbIslemKodu->currentIndex(), 1);
        f.cbIslemKodu->setCurrentIndex(0);
        f.BTNStokBulClick();
        EXPECT_EQ(adlar(f), QStringList{QStringLiteral("DANIŞMANLIK")});
        // "KAPAT" chooses nothing even with a card current.
        f.BTNKapatClick();
    });
    EXPECT_FALSE(FrmHizmetSecListe->CBStokDegistirOnay);
    EXPECT_TRUE(QFileInfo::exists(Klasor().IniDizini + QStringLiteral("/cxStokListeBul1.ini")));
}

TEST_P(FrmHizmetSecListeTest, TenRowsByDefaultAndTheTextSearched)
{
    // Twelve cards lie between the default limit of 10 and the 20 asked for later, so a list cut
    // by the limit differs from a full one. Names are padded and barcodes are not: i = 11 gives
    // "GİDER 11" and "B11", a barcode no other card contains.
    for (int i = 1; i <= 12; ++i)
        hizmet(QStringLiteral("GİDER %1").arg(i, 2, 10, QLatin1Char('0')),
               {{QStringLiteral("IslemKodu"), 1}, {QStringLiteral("Barkod"), QStringLiteral("B%1").arg(i)}});
    oyna(1, 0, [&](TFrmHizmetSecListe& f) {
        EXPECT_EQ(f.EdtListeSayisi->text(), QStringLiteral("10"));
        EXPECT_EQ(adlar(f).size(), 10);
        // Not a whole number: the default again.
        f.EdtListeSayisi->setText(QStringLiteral("3 OR 1=1"));
        f.BTNStokBulClick();
        // Ten rows show that the leading 3 is not taken as the limit, and that the limit is not
        // dropped either, which would list 12.
        EXPECT_EQ(adlar(f).size(), 10);
        f.EdtListeSayisi->setText(QStringLiteral("20"));
        f.BTNStokBulClick();
        EXPECT_EQ(adlar(f).size(), 12);
    });
    // Written out instead of using oyna, which fixes the search column to StokAdi; here the column
    // passed is Barkod, and it must check the matching radio button.
    ModalRunner::script(QStringLiteral("TFrmHizmetSecListe"), [](vn::ui::Form& w) {
        auto& f = static_cast<TFrmHizmetSecListe&>(w);
        EXPECT_TRUE(f.RBBarkod->isChecked());
        EXPECT_EQ(adlar(f), QStringList{QStringLiteral("GİDER 11")});
        vn::test::showActive(&f);
        f.cxStokListeBul1->view()->setFocus();
        QTest::keyClick(f.cxStokListeBul1->view(), Qt::Key_Return);
        return vn::ui::mrCancel;
    });
    vn::db::Dataset* secilen = Servis::fnkHizmetBulSec(QStringLiteral("B11"), QStringLiteral("Barkod"), 1, 0);
    ASSERT_NE(secilen, nullptr);
    EXPECT_EQ(secilen->field(QStringLiteral("StokAdi")).asString(), QStringLiteral("GİDER 11"));
}

TEST_P(FrmHizmetSecListeTest, ACardAddedWithF3IsAStockCardAndNotListed)
{
    hizmet(QStringLiteral("DANIŞMANLIK"));
    // Registered before the picker runs, because F3 opens the card window from inside the picker's
    // own script.
    ModalRunner::script(QStringLiteral("TFrmStokKartEkleDuzelt"), [](vn::ui::Form& w) {
        auto& d = static_cast<TFrmStokKartEkleDuzelt&>(w);
        d.AdoStokKart->field(QStringLiteral("StokAdi")).setValue(QStringLiteral("DANIŞMANLIK YENİ"));
        d.BTNKaydetClick();
        return vn::ui::mrOk;
    });
    oyna(0, 0, [&](TFrmHizmetSecListe& f) {
        vn::test::showActive(&f);
        vn::test::clickKey(f.EdtAraBul, Qt::Key_F3);
        EXPECT_EQ(adlar(f), QStringList{QStringLiteral("DANIŞMANLIK")});
    });
    EXPECT_EQ(db().scalar(QStringLiteral("Select StokTurKodu From Kx_1_1_StokKart Where StokAdi=?"),
                          {QStringLiteral("DANIŞMANLIK YENİ")})
                  .toInt(),
              0);
}

TEST_P(FrmHizmetSecListeTest, LabourPickerChoosesOrNot)
{
    // An empty list: "SEÇİMİ UYGULA" chooses nothing.
    ModalRunner::script(QStringLiteral("TFrmTServisKartList"), [](vn::ui::Form& w) {
        auto& f = static_cast<TFrmTServisKartList&>(w);
        EXPECT_TRUE(f.AdoStokKart->isEmpty());
        // With no row to take, the mrOk returned below makes no choice: CBOKSecimUygula stays
        // false and the slot gives null.
        f.BTNSecimiUygulaClick();
        return vn::ui::mrOk;
    });
    EXPECT_EQ(Servis::fnkTServisKartSec(), nullptr);
    EXPECT_FALSE(FrmTServisKartList->CBOKSecimUygula);

    // No HizmetTurID, so this service card is not a labour card and must be missing from the list.
    hizmet(QStringLiteral("DANIŞMANLIK"));
    const int montaj = hizmet(QStringLiteral("MONTAJ İŞÇİLİĞİ"), {{QStringLiteral("HizmetTurID"), 1},
                                                                   {QStringLiteral("SatisFiyat1"), 350},
                                                                   {QStringLiteral("KDVDahilSatisFiyat"), true},
                                                                   {QStringLiteral("KDVOran"), 20}});
    // A card marked EskiStok is still listed, while the one marked Silindi below is left out.
    const int eski = hizmet(QStringLiteral("ESKİ İŞÇİLİK"), {{QStringLiteral("HizmetTurID"), 1}, {QStringLiteral("EskiStok"), true}});
    hizmet(QStringLiteral("SİLİNMİŞ İŞÇİLİK"), {{QStringLiteral("HizmetTurID"), 1}, {QStringLiteral("Silindi"), true}});
    QList<int> gorulen;
    vn::test::tServisKartSeciciSec(montaj, &gorulen);
    vn::db::Dataset* secilen = Servis::fnkTServisKartSec();
    // Compared unsorted: montaj comes first because it was entered first; by name, "ESKİ İŞÇİLİK"
    // would lead.
    EXPECT_EQ(gorulen, (QList<int>{montaj, eski}));
    ASSERT_NE(secilen, nullptr);
    EXPECT_EQ(secilen->field(QStringLiteral("StokID")).asInteger(), montaj);
    // The price comes back as stored, 350, together with its VAT flag and rate; the 20 percent
    // included in it is not taken out.
    EXPECT_DOUBLE_EQ(secilen->field(QStringLiteral("SatisFiyat1")).asFloat(), 350.0);
    EXPECT_TRUE(secilen->field(QStringLiteral("KDVDahilSatisFiyat")).asBoolean());
    EXPECT_DOUBLE_EQ(secilen->field(QStringLiteral("KDVOran")).asFloat(), 20.0);
    vn::test::tServisKartSeciciKapat();
    // Closing without a choice gives null even though the run before chose a card.
    EXPECT_EQ(Servis::fnkTServisKartSec(), nullptr);
}

TEST_P(FrmHizmetSecListeTest, Screenshots)
{
    if (!isLocal())
        GTEST_SKIP() << "one set of pictures is enough";
    // islem and tur sort the cards into the two pictures: three expense cards for the first
    // picker, two labour cards for the second.
    const struct {
        const char* ad;
        const char* kod;
        int islem;
        int tur;
    } kartlar[] = {{"NAKLİYE GİDERİ (İSTANBUL–İZMİR)", "GDR-001", 1, 0},
                   {"OFİS KİRASI ŞUBAT", "GDR-002", 1, 0},
                   {"DOĞALGAZ FATURASI", "GDR-003", 1, 0},
                   {"KOMBİ BAKIM İŞÇİLİĞİ", "SRV-001", 0, 1},
                   {"ÇAĞRI MERKEZİ HİZMETİ", "SRV-002", 0, 1}};
    // The barcode takes the last three characters of the code, so "GDR-002" becomes "869002".
    for (const auto& k : kartlar)
        hizmet(QString::fromUtf8(k.ad), {{QStringLiteral("StokKoduTXT"), QLatin1String(k.kod)},
                                         {QStringLiteral("IslemKodu"), k.islem},
                                         {QStringLiteral("HizmetTurID"), k.tur},
                                         {QStringLiteral("StokBirim"), QStringLiteral("Adet")},
                                         {QStringLiteral("Barkod"), QStringLiteral("869%1").arg(QLatin1String(k.kod).right(3))}});
    // On xcb the picture is taken from the screen, elsewhere the widget paints itself into a
    // pixmap; the file suffix keeps the two kinds apart.
    const bool ekran = QGuiApplication::platformName() == QLatin1String("xcb");
    const auto resim = [ekran](QWidget& w, const QString& ad) {
        vn::test::processEvents(200);
        const QString yol = vn::test::screenshotPath(ad + (ekran ? QStringLiteral("-xvfb.png") : QStringLiteral(".png")));
        const QPixmap p = ekran ? w.screen()->grabWindow(w.winId()) : w.grab();
        EXPECT_TRUE(p.save(yol)) << yol.toStdString();
    };
    oyna(1, 0, [&](TFrmHizmetSecListe& f) {
        f.resize(1000, 480);
        vn::test::showActive(&f);
        resim(f, QStringLiteral("hizmet-sec-liste"));
    });
    ModalRunner::script(QStringLiteral("TFrmTServisKartList"), [&](vn::ui::Form& w) {
        w.resize(520, 420);
        vn::test::showActive(&w);
        resim(w, QStringLiteral("tservis-kart-liste"));
        return vn::ui::mrCancel;
    });
    Servis::fnkTServisKartSec();
}

VN_DB_TEST_SUITE(FrmHizmetSecListeTest);

}  // namespace
