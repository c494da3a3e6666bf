// The account picker through its window, on both engines: the reset on
// every show, the card search's options, checks and apply, closing, the
// card editor's buttons under the rights, the sub-account picker, the
// layout file, the print.
#include "CariKartSecFixture.h"

#include "accounts/CariKurulum.h"
#include "accounts/FrmCariAltHesapSec.h"
#include "accounts/FrmCariKartSec.h"
#include "accounts/KategoriKutusu.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/MenuKomutlari.h"
#include "core/ProgramAyarlari.h"
#include "core/Yetki.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/ModalRunner.h"
#include "support/CariSecimSenaryosu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QTableView>

using vn::ui::ModalRunner;

namespace {

// Drives the modal account picker by scripts and checks the choice it leaves behind. SetUp writes
// five ordinary cards and several that are hidden by default; goster() registers a script, shows
// the window and returns it after closing, so a test acts inside the lambda and reads the outcome
// afterwards. The outcome is the flag CBCariSecimOK, the focused card in ADOCariSec and the
// checked cards in lstSelectList. Later tests do the same with the sub-account picker, the service
// slot other subsystems call and the prints. Rights, the editor hook and settings have to be in
// place before goster().
class FrmCariKartSecTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        // The base class may skip or fail, which only returns from its own SetUp(); without this
        // test the cards would be written all the same.
        CariKartSecTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The second category lies below the first. ALTIN is in the lower one and ANKARA in the
        // upper one, so a search for the upper category must find both and a search for the lower
        // one only ALTIN.
        toptanci = kategori(QStringLiteral("TOPTANCI"));
        buyuk = kategori(QStringLiteral("BÜYÜK TOPTANCI"), toptanci);
        perakendeci = kategori(QStringLiteral("PERAKENDECİ"));
        // The richest card: it is the only one marked as frequently used, which puts it first in
        // the list, and it carries a password that must reach neither the dataset nor a print.
        altin = kart(QStringLiteral("ALTIN TİCARET A.Ş."),
                     {{QStringLiteral("Sehir1"), QStringLiteral("İSTANBUL")}, {QStringLiteral("Ilce1"), QStringLiteral("KADIKÖY")},
                      {QStringLiteral("Yetkili"), QStringLiteral("Ayşe Kaya")}, {QStringLiteral("ChKoduTXT"), QStringLiteral("C-001")},
                      {QStringLiteral("Adres1"), QStringLiteral("Bağdat Cad. 5")}, {QStringLiteral("KategoriID"), buyuk},
                      {QStringLiteral("SikKullanilan"), true}, {QStringLiteral("Tel1"), QStringLiteral("0216 555 11 22")},
                      {QStringLiteral("Sifre"), QStringLiteral("gizli-parola-1")}});
        ankara = kart(QStringLiteral("ANKARA GIDA LTD"),
                      {{QStringLiteral("Sehir1"), QStringLiteral("ANKARA")}, {QStringLiteral("Ilce1"), QStringLiteral("ÇANKAYA")},
                       {QStringLiteral("Yetkili"), QStringLiteral("Mehmet Demir")}, {QStringLiteral("ChKoduTXT"), QStringLiteral("C-002")},
                       {QStringLiteral("KategoriID"), toptanci}});
        // The name contains a quote, to be found both as part of a text and alone. The card has no
        // movement, so it counts as a zero balance.
        oneil = kart(QStringLiteral("O'NEIL DIŞ TİCARET"),
                     {{QStringLiteral("Sehir1"), QStringLiteral("İZMİR")}, {QStringLiteral("Ilce1"), QStringLiteral("KONAK")},
                      {QStringLiteral("ChKoduTXT"), QStringLiteral("C-003")}});
        // Its city is ANKARA while its name starts with İSTANBUL. That separates a search in the
        // name from one in the city.
        kirtasiye = kart(QStringLiteral("İSTANBUL KIRTASİYE"),
                         {{QStringLiteral("Sehir1"), QStringLiteral("ANKARA")}, {QStringLiteral("ChKoduTXT"), QStringLiteral("C-004")},
                          {QStringLiteral("KategoriID"), perakendeci}});
        kurus = kart(QStringLiteral("BİR KURUŞ"), {{QStringLiteral("ChKoduTXT"), QStringLiteral("C-005")}});
        // From here on come cards the default list leaves out, each for its own reason. The old
        // and the opening card appear when their box is ticked; the staff list shows the cashier
        // and PERSONEL ZEYNEP; the retail card and the two deleted ones turn up in none of the
        // searches.
        eski = kart(QStringLiteral("ESKİ MÜŞTERİ"), {{QStringLiteral("EskiCari"), true}});
        devir = kart(QStringLiteral("DEVİR HESABI"), {{QStringLiteral("DevirCariHesabi"), true}});
        // Carries both marks, retail and staff. The retail mark must not remove it from the staff
        // list, whereas the next card, retail without being staff, stays out.
        kasiyer = kart(QStringLiteral("KASİYER AHMET"),
                       {{QStringLiteral("PerakendeCari"), true}, {QStringLiteral("CariHesapTurID"), 1}});
        perakende = kart(QStringLiteral("PERAKENDE CARİ"), {{QStringLiteral("PerakendeCari"), true}});
        silinmis = kart(QStringLiteral("SİLİNMİŞ FİRMA"), {{QStringLiteral("Silindi"), true}});
        personel = kart(QStringLiteral("PERSONEL ZEYNEP"), {{QStringLiteral("CariHesapTurID"), 1}});
        kart(QStringLiteral("SİLİNMİŞ PERSONEL"), {{QStringLiteral("CariHesapTurID"), 1}, {QStringLiteral("Silindi"), true}});
        // The balances that follow: ALTIN 1500, ANKARA -250.75, İSTANBUL KIRTASİYE 100 - 100 = 0
        // and BİR KURUŞ 0.05. The footers come to 1500.05 debit and 250.75 credit.
        hareket(altin, 1500, 0);
        hareket(altin, 9000, 0, 3);  // a line: not in the balance
        hareket(ankara, 0, 250.75);
        hareket(kirtasiye, 100, 0);
        hareket(kirtasiye, 0, 100);
        // This amount lies between the states: too small to be listed among the debit balances,
        // yet not zero either.
        hareket(kurus, 0.05, 0);
    }
    void TearDown() override
    {
        // The hook is static and outlives the test, while the function a test puts there refers to
        // that test's locals. It is cleared even after a failure.
        TFrmCariKartSec::CariProfilGoster = nullptr;
        for (const char* ad : {"TFrmCariKartSec", "TfrmCariAltHesapSec", "PreviewWindow"})
            ModalRunner::removeScript(QLatin1String(ad));
        CariKartSecTest::TearDown();
    }

    // Shows the picker; the script plays the user.
    TFrmCariKartSec* goster(std::function<void(TFrmCariKartSec&)> oyna)
    {
        // The action is captured by value, so the registered script owns its copy after goster()
        // has returned. The modal result is always mrCancel and says nothing; whether a card was
        // chosen is read from CBCariSecimOK.
        ModalRunner::script(QStringLiteral("TFrmCariKartSec"), [oyna](vn::ui::Form& f) {
            oyna(static_cast<TFrmCariKartSec&>(f));
            return static_cast<int>(vn::ui::mrCancel);
        });
        // The window is reached through its global pointer and remains usable after closing. That
        // is what lets a test read the dataset and the list of the finished show.
        TFrmCariKartSec* sec = FormGetir(FrmCariKartSec);
        sec->showModal();
        return sec;
    }

    static QStringList unvanlar(TFrmCariKartSec& f) { return sutun(*f.ADOCariSec, QStringLiteral("Unvan")); }
    // Turns a list into a set for comparisons where the order does not matter, such as staff or
    // balance searches.
    static QSet<QString> kume(const QStringList& l) { return {l.cbegin(), l.cend()}; }

    void yetki(const QString& deger)
    {
        // Stores the right for the test user. Each test calls it ahead of the next goster(), since
        // the buttons are checked as that show finds them.
        EXPECT_TRUE(YetkiDeposu->fnkUserYetkiIslem(QStringLiteral("ScrYetkiCari"), deger, QStringLiteral("Cari Hesap Kartları"),
                                       kullanici, 0, UYIKaydet, false));
    }

    int toptanci = 0, buyuk = 0, perakendeci = 0;
    int altin = 0, ankara = 0, oneil = 0, kirtasiye = 0, kurus = 0, eski = 0, devir = 0, kasiyer = 0, perakende = 0,
        silinmis = 0, personel = 0;
};

// The options a user leaves behind, and what the next show finds.
TEST_P(FrmCariKartSecTest, EveryShowResetsItsOptionsAndSearches)
{
    TFrmCariKartSec* sec = goster([&](TFrmCariKartSec& f) {
        EXPECT_FALSE(f.CBCariSecimOK);
        // Frequently used first, then by name; deleted, old, opening, retail and staff cards never.
        EXPECT_EQ(unvanlar(f), (QStringList{QStringLiteral("ALTIN TİCARET A.Ş."), QStringLiteral("ANKARA GIDA LTD"),
                                            QStringLiteral("BİR KURUŞ"), QStringLiteral("İSTANBUL KIRTASİYE"),
                                            QStringLiteral("O'NEIL DIŞ TİCARET")}));
        // Leaves a trail of options behind: a text, a second search field, a category, a balance
        // state, another order and the staff list. The next show has to undo some of them and keep
        // others.
        f.EdtAraBul->setText(QStringLiteral("ANKARA"));
        f.CbAraSehir->setChecked(true);
        f.CBKategoriAraAktif->setChecked(true);
        f.GBAraBakiyeDurum->setChecked(true);
        f.GBAraBakiyeDurum->setItemIndex(BDAlacakKalani);
        f.SiralamaTXT = QStringLiteral(" ChKoduTXT DESC");
        f.RDKimler->setItemIndex(1);
        // No search button was pressed, yet the five cards are gone: setting the options has
        // already searched again, and no staff card has ANKARA in both its name and its city.
        EXPECT_EQ(f.ADOCariSec->recordCount(), 0);
        f.BTNSecimiUygulaClick();  // an empty list finds no card
    });
    EXPECT_FALSE(sec->CBCariSecimOK);
    goster([&](TFrmCariKartSec& f) {
        EXPECT_EQ(f.RDKimler->itemIndex(), 0);
        EXPECT_FALSE(f.CBKategoriAraAktif->isChecked());
        EXPECT_FALSE(f.GBAraBakiyeDurum->isChecked());
        EXPECT_EQ(f.SiralamaTXT, QStringLiteral(" Unvan"));
        // The text and the fields stay, and the search ran with them.
        EXPECT_EQ(f.EdtAraBul->text(), QStringLiteral("ANKARA"));
        EXPECT_TRUE(f.CbAraSehir->isChecked() && f.CbAraUnvan->isChecked());
        // With name and city ticked both have to match. İSTANBUL KIRTASİYE has the city only and
        // stays out, which shows that the kept options really took part in the search made on
        // showing.
        EXPECT_EQ(unvanlar(f), QStringList{QStringLiteral("ANKARA GIDA LTD")});
        f.BTNKapatClick();
    });
    EXPECT_FALSE(sec->CBCariSecimOK);
    EXPECT_EQ(ModalRunner::history().count(QStringLiteral("TFrmCariKartSec")), 2);
}

TEST_P(FrmCariKartSecTest, SearchOptions)
{
    // One search: a label for the failure message, the options to set on a freshly reset window,
    // and the names expected in any order.
    struct Durum {
        const char* ad;
        std::function<void(TFrmCariKartSec&)> ayarla;
        QStringList beklenen;
    };
    const QStringList hepsi{QStringLiteral("ALTIN TİCARET A.Ş."), QStringLiteral("ANKARA GIDA LTD"),
                            QStringLiteral("BİR KURUŞ"), QStringLiteral("İSTANBUL KIRTASİYE"),
                            QStringLiteral("O'NEIL DIŞ TİCARET")};
    // Copied into locals because a lambda captures by value only local variables, not members of
    // the fixture.
    const int toptanciID = toptanci, buyukID = buyuk;
    const Durum durumlar[] = {
        {"name", [](TFrmCariKartSec& f) { f.EdtAraBul->setText(QStringLiteral("ankara")); },
         {QStringLiteral("ANKARA GIDA LTD")}},
        {"name and city both required",
         [](TFrmCariKartSec& f) {
             f.EdtAraBul->setText(QStringLiteral("ANKARA"));
             f.CbAraSehir->setChecked(true);
         },
         {QStringLiteral("ANKARA GIDA LTD")}},
        {"city only",
         [](TFrmCariKartSec& f) {
             // The counterpart of the case before: without the name box the city alone decides,
             // and İSTANBUL KIRTASİYE joins ANKARA GIDA.
             f.EdtAraBul->setText(QStringLiteral("ANKARA"));
             f.CbAraUnvan->setChecked(false);
             f.CbAraSehir->setChecked(true);
         },
         {QStringLiteral("ANKARA GIDA LTD"), QStringLiteral("İSTANBUL KIRTASİYE")}},
        {"a quote", [](TFrmCariKartSec& f) { f.EdtAraBul->setText(QStringLiteral("O'NEIL")); },
         {QStringLiteral("O'NEIL DIŞ TİCARET")}},
        {"a quote alone", [](TFrmCariKartSec& f) { f.EdtAraBul->setText(QStringLiteral("'")); },
         {QStringLiteral("O'NEIL DIŞ TİCARET")}},
        {"contact",
         [](TFrmCariKartSec& f) {
             f.EdtAraBul->setText(QStringLiteral("Ayşe"));
             f.CbAraUnvan->setChecked(false);
             f.CBAraYetkili->setChecked(true);
         },
         {QStringLiteral("ALTIN TİCARET A.Ş.")}},
        {"district",
         [](TFrmCariKartSec& f) {
             f.EdtAraBul->setText(QStringLiteral("KONAK"));
             f.CbAraUnvan->setChecked(false);
             f.CBAraIlce->setChecked(true);
         },
         {QStringLiteral("O'NEIL DIŞ TİCARET")}},
        {"code",
         [](TFrmCariKartSec& f) {
             // The five default cards have the codes C-001 to C-005, so this beginning matches
             // each of them.
             f.EdtAraBul->setText(QStringLiteral("C-00"));
             f.CbAraUnvan->setChecked(false);
             f.CBAraCariKoduTXT->setChecked(true);
         },
         hepsi},
        {"address",
         [](TFrmCariKartSec& f) {
             f.EdtAraBul->setText(QStringLiteral("Bağdat"));
             f.CbAraUnvan->setChecked(false);
             f.CBAraAdres->setChecked(true);
         },
         {QStringLiteral("ALTIN TİCARET A.Ş.")}},
        {"a text without a field ticked lists all",
         [](TFrmCariKartSec& f) {
             // No field is left to search in, so the text has no effect, even though no card
             // contains it.
             f.EdtAraBul->setText(QStringLiteral("yok böyle"));
             f.CbAraUnvan->setChecked(false);
         },
         hepsi},
        {"old cards", [](TFrmCariKartSec& f) { f.CBEskiCarileriGoster->setChecked(true); },
         hepsi + QStringList{QStringLiteral("ESKİ MÜŞTERİ")}},
        {"the opening account", [](TFrmCariKartSec& f) { f.CBDevirCariHesapGoster->setChecked(true); },
         hepsi + QStringList{QStringLiteral("DEVİR HESABI")}},
        {"frequently used", [](TFrmCariKartSec& f) { f.CBSikKullanilan->setChecked(true); },
         {QStringLiteral("ALTIN TİCARET A.Ş.")}},
        {"staff, cashiers included", [](TFrmCariKartSec& f) { f.RDKimler->setItemIndex(1); },
         {QStringLiteral("KASİYER AHMET"), QStringLiteral("PERSONEL ZEYNEP")}},
        {"a category and the ones below it",
         [toptanciID](TFrmCariKartSec& f) {
             f.CBKategoriAraAktif->setChecked(true);
             // The box is set through the category's ID, kept as item data, so the test does not
             // depend on the order of the entries.
             f.EdtKategori->setCurrentIndex(f.EdtKategori->findData(toptanciID));
         },
         {QStringLiteral("ALTIN TİCARET A.Ş."), QStringLiteral("ANKARA GIDA LTD")}},
        {"a sub-category",
         [buyukID](TFrmCariKartSec& f) {
             f.CBKategoriAraAktif->setChecked(true);
             f.EdtKategori->setCurrentIndex(f.EdtKategori->findData(buyukID));
         },
         {QStringLiteral("ALTIN TİCARET A.Ş.")}},
        {"debit balances",
         [](TFrmCariKartSec& f) {
             f.GBAraBakiyeDurum->setChecked(true);
             f.GBAraBakiyeDurum->setItemIndex(BDBorcKalani);
         },
         {QStringLiteral("ALTIN TİCARET A.Ş.")}},
        {"credit balances",
         [](TFrmCariKartSec& f) {
             f.GBAraBakiyeDurum->setChecked(true);
             f.GBAraBakiyeDurum->setItemIndex(BDAlacakKalani);
         },
         {QStringLiteral("ANKARA GIDA LTD")}},
        {"zero balances",
         [](TFrmCariKartSec& f) {
             // Zero is reached in two ways: İSTANBUL KIRTASİYE has 100 on both sides, O'NEIL has
             // no movement at all.
             f.GBAraBakiyeDurum->setChecked(true);
             f.GBAraBakiyeDurum->setItemIndex(BDSifir);
         },
         {QStringLiteral("İSTANBUL KIRTASİYE"), QStringLiteral("O'NEIL DIŞ TİCARET")}},
        {"balances not zero",
         [](TFrmCariKartSec& f) {
             f.GBAraBakiyeDurum->setChecked(true);
             f.GBAraBakiyeDurum->setItemIndex(BDSifirDegil);
         },
         {QStringLiteral("ALTIN TİCARET A.Ş."), QStringLiteral("ANKARA GIDA LTD"), QStringLiteral("BİR KURUŞ")}},
        {"the balance box without a choice", [](TFrmCariKartSec& f) { f.GBAraBakiyeDurum->setChecked(true); }, hepsi},
    };
    // The cases share a single show of the window, so the options of one would leak into the next.
    // Each round therefore first puts everything back to the default state and only then applies
    // its own change.
    goster([&](TFrmCariKartSec& f) {
        for (const Durum& d : durumlar) {
            f.EdtAraBul->clear();
            for (QCheckBox* cb : {f.CBAraYetkili, f.CbAraSehir, f.CBAraIlce, f.CBAraCariKoduTXT, f.CBAraAdres,
                                  f.CBSikKullanilan, f.CBEskiCarileriGoster, f.CBDevirCariHesapGoster,
                                  f.CBKategoriAraAktif})
                cb->setChecked(false);
            f.CbAraUnvan->setChecked(true);
            f.RDKimler->setItemIndex(0);
            f.GBAraBakiyeDurum->setChecked(false);
            // Taking the choice away matters for the last case, which ticks the group and expects
            // it to filter nothing; the state left by the case before would otherwise still be
            // selected.
            f.GBAraBakiyeDurum->setItemIndex(-1);
            d.ayarla(f);
            f.btnCariBulClick();
            // Compared as sets, since the order of the list has its own check in the test of the
            // first show.
            EXPECT_EQ(kume(unvanlar(f)), kume(d.beklenen)) << d.ad << ": " << unvanlar(f).join(u'|').toStdString();
        }
    });
}

TEST_P(FrmCariKartSecTest, ChecksGoToTheListAndTheFocusedCardIsTheChoice)
{
    TFrmCariKartSec* sec = goster([&](TFrmCariKartSec& f) {
        vn::ui::DataGrid& g = *f.cxCariKartSec1;
        // A new search clears the checks.
        g.setChecked(0, true);
        g.setChecked(1, true);
        // The two checks are set just before, so an empty result can only come from the new
        // search.
        f.btnCariBulClick();
        EXPECT_TRUE(g.checkedRows().isEmpty());
        // The header toggles every row.
        g.toggleAllChecked();
        EXPECT_EQ(g.checkedRows().size(), 5);
        g.toggleAllChecked();
        EXPECT_TRUE(g.checkedRows().isEmpty());
        // Three checked, a fourth focused.
        const QStringList l = unvanlar(f);
        // Checked in an order different from that of the list, so the comparison after closing
        // shows that the result follows the list and not the sequence of the checks.
        for (const QString& ad : {QStringLiteral("O'NEIL DIŞ TİCARET"), QStringLiteral("ALTIN TİCARET A.Ş."),
                                  QStringLiteral("BİR KURUŞ")})
            g.setChecked(int(l.indexOf(ad)), true);
        ASSERT_TRUE(f.ADOCariSec->locate(QStringLiteral("Unvan"), QStringLiteral("ANKARA GIDA LTD")));
        // Moving the dataset must move the grid's focus too, as the focused row is the card that
        // Apply returns, whether or not it is checked.
        EXPECT_EQ(g.focusedDatasetRow(), int(l.indexOf(QStringLiteral("ANKARA GIDA LTD"))));
        vn::test::showActive(&f);
        g.view()->setFocus();
        vn::test::clickKey(g.view(), Qt::Key_Return);  // Enter in the list applies
    });
    EXPECT_FALSE(sec->isVisible());
    ASSERT_TRUE(sec->CBCariSecimOK);
    QStringList secilen;
    // Each chosen card is an entry with the ID as its caption and the name as its first sub-item,
    // here joined as "ID=name" for one comparison.
    for (const TListeOgesi& o : sec->lstSelectList)
        secilen << o.Caption + u'=' + o.SubItems.value(0);
    // In the list's order.
    EXPECT_EQ(secilen, (QStringList{QString::number(altin) + QStringLiteral("=ALTIN TİCARET A.Ş."),
                                    QString::number(kurus) + QStringLiteral("=BİR KURUŞ"),
                                    QString::number(oneil) + QStringLiteral("=O'NEIL DIŞ TİCARET")}));
    // Applying narrows the dataset from five rows to the focused card. ANKARA was focused but not
    // checked, so it is here and absent from the list of checked cards.
    ASSERT_EQ(sec->ADOCariSec->recordCount(), 1);
    EXPECT_EQ(sec->ADOCariSec->field(QStringLiteral("CariID")).asInteger(), ankara);
    EXPECT_EQ(sec->ADOCariSec->field(QStringLiteral("Sehir1")).asString(), QStringLiteral("ANKARA"));
    // An exact comparison is fine here: 250.75 has a finite binary form, so no rounding takes
    // place.
    EXPECT_EQ(sec->ADOCariSec->field(QStringLiteral("TTAlacak")).asFloat(), 250.75);
    EXPECT_EQ(sec->ADOCariSec->field(QStringLiteral("TBakiyeDurumTXT")).asString(), QStringLiteral("ALACAKLI"));
    EXPECT_EQ(sec->ADOCariSec->field(QStringLiteral("TTKategoriAdiTXT")).asString(), QStringLiteral("TOPTANCI"));
    // The card's password is never read.
    EXPECT_EQ(sec->ADOCariSec->findField(QStringLiteral("Sifre")), nullptr);

    // A single choice leaves the list empty; the next show clears the flag.
    goster([&](TFrmCariKartSec& f) {
        EXPECT_FALSE(f.CBCariSecimOK);
        ASSERT_TRUE(f.ADOCariSec->locate(QStringLiteral("CariID"), oneil));
        f.BTNSecimiUygulaClick();
    });
    // The checks of the previous show must not come back: one focused card and no checks give a
    // set flag and an empty list.
    EXPECT_TRUE(sec->CBCariSecimOK);
    EXPECT_TRUE(sec->lstSelectList.isEmpty());
    EXPECT_EQ(sec->ADOCariSec->field(QStringLiteral("Unvan")).asString(), QStringLiteral("O'NEIL DIŞ TİCARET"));
}

TEST_P(FrmCariKartSecTest, ClosingChoosesNothingAndKeepsTheList)
{
    // Two ways of leaving without a choice, first the button and then the Escape key pressed in
    // the search box.
    for (const bool esc : {false, true}) {
        TFrmCariKartSec* sec = goster([&](TFrmCariKartSec& f) {
            ASSERT_TRUE(f.ADOCariSec->locate(QStringLiteral("CariID"), kurus));
            if (esc) {
                vn::test::showActive(&f);
                vn::test::clickKey(f.EdtAraBul, Qt::Key_Escape);
            } else {
                f.BTNKapat->click();
            }
        });
        EXPECT_FALSE(sec->isVisible());
        EXPECT_FALSE(sec->CBCariSecimOK);
        // Unlike Apply, closing does not narrow the dataset: the five rows are still there and the
        // cursor is on the card visited last.
        EXPECT_EQ(sec->ADOCariSec->recordCount(), 5);
        EXPECT_EQ(sec->ADOCariSec->field(QStringLiteral("CariID")).asInteger(), kurus);
    }
    // Its layout is stored on closing, in the file both pickers share.
    const QString layout = Klasor().IniDizini + QStringLiteral("/cxCariKartSec1_band1.ini");
    EXPECT_TRUE(QFileInfo::exists(layout));
}

TEST_P(FrmCariKartSecTest, TheSearchTextRunsOnEnterAndF6)
{
    goster([&](TFrmCariKartSec& f) {
        vn::test::showActive(&f);
        f.EdtAraBul->setFocus();
        f.EdtAraBul->setText(QStringLiteral("KURUŞ"));
        // F6 in the search box runs the search. The next text is different, so the list after
        // Enter cannot be a leftover of this one.
        vn::test::clickKey(f.EdtAraBul, Qt::Key_F6);
        EXPECT_EQ(unvanlar(f), QStringList{QStringLiteral("BİR KURUŞ")});
        f.EdtAraBul->setText(QStringLiteral("ALTIN"));
        vn::test::clickKey(f.EdtAraBul, Qt::Key_Return);
        EXPECT_EQ(unvanlar(f), QStringList{QStringLiteral("ALTIN TİCARET A.Ş.")});
        // The focus sits on a widget inside the grid and not on the grid itself, so it is looked
        // for among the grid's descendants.
        EXPECT_TRUE(f.cxCariKartSec1->isAncestorOf(QApplication::focusWidget()));
        // F6 elsewhere goes back to the text.
        vn::test::clickKey(f.cxCariKartSec1->view(), Qt::Key_F6);
        EXPECT_EQ(QApplication::focusWidget(), f.EdtAraBul);
        f.BTNKapatClick();
    });
}

TEST_P(FrmCariKartSecTest, NewAndEditCardUnderTheRights)
{
    QList<std::pair<int, bool>> cagrilar;
    int yeniID = 0;
    // Stands in for the card editor. It is called with the card's ID and false to edit, or with 0
    // and true for a new card, and returns the ID of the card the picker should go to. It writes
    // to the database, so only a new search can show the change.
    TFrmCariKartSec::CariProfilGoster = [&](int id, bool yeni) {
        cagrilar.append({id, yeni});
        if (yeni)
            yeniID = kart(QStringLiteral("YENİ EKLENEN"));
        else
            db().exec(QStringLiteral("UPDATE Kx_1_1_ChKart SET Unvan='BİR KURUŞ (DÜZELTİLDİ)' WHERE CariID=?"), {id});
        return yeni ? yeniID : id;
    };
    goster([&](TFrmCariKartSec& f) {
        EXPECT_TRUE(f.BTNCariEkle->isEnabled());
        EXPECT_TRUE(f.BTNCariDuzelt->isEnabled());
        // Edit: searched again, back on the same card.
        ASSERT_TRUE(f.ADOCariSec->locate(QStringLiteral("CariID"), kurus));
        vn::test::showActive(&f);
        vn::test::clickKey(f.EdtAraBul, Qt::Key_F4);
        // F4 has called the hook, which renamed the card. The new name on the current row proves
        // both that the list was read again and that the cursor returned to the card.
        EXPECT_EQ(f.ADOCariSec->recordCount(), 5);
        EXPECT_EQ(f.ADOCariSec->field(QStringLiteral("Unvan")).asString(), QStringLiteral("BİR KURUŞ (DÜZELTİLDİ)"));
        // New: the list shows the new card alone; nothing chosen yet.
        vn::test::clickKey(f.EdtAraBul, Qt::Key_F3);
        EXPECT_EQ(unvanlar(f), QStringList{QStringLiteral("YENİ EKLENEN")});
        EXPECT_FALSE(f.CBCariSecimOK);
        EXPECT_TRUE(f.isVisible());
        // The new card is the only row left, so Apply takes it; its ID is compared with the one
        // the hook returned.
        f.BTNSecimiUygulaClick();
    });
    EXPECT_EQ(cagrilar, (QList<std::pair<int, bool>>{{kurus, false}, {0, true}}));
    EXPECT_TRUE(FrmCariKartSec->CBCariSecimOK);
    EXPECT_EQ(FrmCariKartSec->ADOCariSec->field(QStringLiteral("CariID")).asInteger(), yeniID);

    // Read only: choosing yes, creating or editing no.
    yetki(QStringLiteral("SALTOKUNUR"));
    // Emptied so that a single call during the read-only show is noticed. The hook is still in
    // place, which leaves the right as the only reason for the buttons to be off.
    cagrilar.clear();
    goster([&](TFrmCariKartSec& f) {
        EXPECT_FALSE(f.BTNCariEkle->isEnabled());
        EXPECT_FALSE(f.BTNCariDuzelt->isEnabled());
        vn::test::showActive(&f);
        // The shortcut keys have to respect the right as the buttons do. Pressing both must leave
        // the list of calls empty, while choosing a card still works.
        vn::test::clickKey(f.EdtAraBul, Qt::Key_F3);
        vn::test::clickKey(f.EdtAraBul, Qt::Key_F4);
        ASSERT_TRUE(f.ADOCariSec->locate(QStringLiteral("CariID"), ankara));
        f.BTNSecimiUygulaClick();
    });
    EXPECT_TRUE(cagrilar.isEmpty());
    EXPECT_TRUE(FrmCariKartSec->CBCariSecimOK);
    EXPECT_EQ(FrmCariKartSec->ADOCariSec->field(QStringLiteral("CariID")).asInteger(), ankara);

    // Without the card editor the buttons stay off, whatever the right.
    yetki(QStringLiteral("ACIK"));
    // The reverse of the part before: the right is open again, but the hook is gone, and the
    // tooltip has to give the reason.
    TFrmCariKartSec::CariProfilGoster = nullptr;
    goster([&](TFrmCariKartSec& f) {
        EXPECT_FALSE(f.BTNCariEkle->isEnabled());
        EXPECT_EQ(f.BTNCariEkle->toolTip(), QStringLiteral("Bu bölüm henüz kullanılamıyor."));
        f.BTNKapatClick();
    });
}

TEST_P(FrmCariKartSecTest, AmountsFollowTheSettingsAndTheFooterSums)
{
    // Set before the window is shown, so that the amount fields take their format from it. Three
    // decimals are unlike the usual two and cannot be met by chance.
    ProgramAyari().EdtSayiFormatTutar = QStringLiteral("#,##0.000");
    goster([&](TFrmCariKartSec& f) {
        for (const char* alan : {"TTBorc", "TTAlacak", "TTBakiye", "TBorcBakiyesi", "TAlacakBakiyesi"})
            EXPECT_EQ(f.ADOCariSec->field(QLatin1String(alan)).displayFormat, QStringLiteral("#,##0.000")) << alan;
        const int borc = f.cxCariKartSec1->columnIndex(QStringLiteral("TBorcBakiyesi"));
        // Row 0 is ALTIN, listed first as frequently used. The comma and the point of the pattern
        // stand for grouping and decimals and come out in the Turkish form, hence 1.500,000.
        EXPECT_EQ(f.cxCariKartSec1->model()->index(0, borc).data().toString(), QStringLiteral("1.500,000"));
        // 1500 from ALTIN plus 0.05 from BİR KURUŞ. The movement of 9000 of kind 3 would be
        // visible here if it were counted.
        EXPECT_DOUBLE_EQ(f.cxCariKartSec1->summaryValue(QStringLiteral("TBorcBakiyesi")).toDouble(), 1500.05);
        // The footer keeps two decimals although the cells show three.
        EXPECT_EQ(f.cxCariKartSec1->summaryText(QStringLiteral("TAlacakBakiyesi")), QStringLiteral("250,75"));
        EXPECT_DOUBLE_EQ(f.cxCariKartSec1->summaryValue(QStringLiteral("TAlacakBakiyesi")).toDouble(), 250.75);
        // Only the check column takes input; the other fields cannot be shown.
        EXPECT_EQ(f.cxCariKartSec1->mode(), vn::ui::GridEditMode::ReadOnly);
        EXPECT_FALSE(f.cxCariKartSec1->chooserColumns().contains(QStringLiteral("Sehir1")));
        f.BTNKapatClick();
    });
}

TEST_P(FrmCariKartSecTest, TheSubAccountPickerChoosesOneCardAndItsRowCanBePosted)
{
    // The account picker stores its layout first: the sub-account picker
    // still has no check column, and the other way round.
    goster([](TFrmCariKartSec& f) { f.BTNKapatClick(); });
    // Registered under the sub-account window's own name, apart from the one goster() uses, since
    // the two pickers share a layout file but are different windows.
    ModalRunner::script(QStringLiteral("TfrmCariAltHesapSec"), [&](vn::ui::Form& form) {
        auto& f = static_cast<TfrmCariAltHesapSec&>(form);
        EXPECT_FALSE(f.cxCariKartSec1->isColumnVisible(QStringLiteral("TumunuSec")));
        EXPECT_TRUE(f.BTNCariEkle->isHidden());
        EXPECT_TRUE(f.BTNCariDuzelt->isHidden());
        EXPECT_TRUE(f.BTNYazdir->isHidden());
        f.cxCariKartSec1->setChecked(0, true);  // not the user's doing: still nothing in the list
        // EXPECT is needed here: the script returns an int, and an ASSERT would try to return
        // without a value.
        EXPECT_TRUE(f.ADOCariSec->locate(QStringLiteral("CariID"), oneil));
        f.BTNSecimiUygulaClick();
        return static_cast<int>(vn::ui::mrOk);
    });
    TfrmCariAltHesapSec* alt = FormGetir(frmCariAltHesapSec);
    alt->showModal();
    ASSERT_TRUE(alt->CBCariSecimOK);
    EXPECT_TRUE(alt->lstSelectList.isEmpty());
    // The card editor makes it a sub-account on this row.
    ASSERT_TRUE(alt->ADOCariSec->edit());
    // Works on the row that Apply left in the dataset. It must stay editable and write back to the
    // card's table even though the dataset also carries computed columns.
    alt->ADOCariSec->field(QStringLiteral("AnaCariID")).setValue(altin);
    ASSERT_TRUE(alt->ADOCariSec->post()) << alt->ADOCariSec->lastError().toStdString();
    // Read with a query of its own, so that the stored value is checked and not the one in the
    // dataset's buffer.
    QSqlQuery q = db().query(QStringLiteral("SELECT AnaCariID, Sifre, TBorcBakiyesi FROM Kx_1_1_ChKart WHERE CariID=?"),
                             {oneil});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), altin);
    EXPECT_TRUE(q.value(1).toString().isEmpty());
    goster([](TFrmCariKartSec& f) {
        EXPECT_TRUE(f.cxCariKartSec1->isColumnVisible(QStringLiteral("TumunuSec")));
        f.BTNKapatClick();
    });
}

TEST_P(FrmCariKartSecTest, CallersOfEverySubsystemThroughTheSlotAndTheTestScript)
{
    // Called in this test only, not in SetUp(). The menu command checked next and the slot used
    // below are global, so both are taken back at the end of the test.
    CariKur();
    EXPECT_TRUE(MenuKomutlari::Kayitli(QStringLiteral("MCariArama")));
    // Prepares the picker to be closed without a choice, since the call through the slot shows the
    // window and would otherwise wait for a user.
    vn::test::cariSeciciKapat();
    TCariKartSecimi s = Servis::FrmCariKartSecGoster();
    EXPECT_FALSE(s.CBCariSecimOK);

    vn::test::cariSeciciSec(ankara);
    // Callers reach the picker through this slot and get a result object with the flag, the list
    // and the dataset, without knowing the window's class.
    s = Servis::FrmCariKartSecGoster();
    ASSERT_TRUE(s.CBCariSecimOK);
    EXPECT_TRUE(s.lstSelectList.isEmpty());
    EXPECT_EQ(s.ADOCariSec->field(QStringLiteral("CariID")).asInteger(), ankara);
    EXPECT_EQ(s.ADOCariSec->field(QStringLiteral("CariHesapTurID")).asInteger(), 0);

    // A staff card: the script looks under "Personeller".
    vn::test::cariSeciciSec(personel);
    s = Servis::FrmCariKartSecGoster();
    ASSERT_TRUE(s.CBCariSecimOK);
    EXPECT_EQ(s.ADOCariSec->field(QStringLiteral("CariHesapTurID")).asInteger(), 1);

    // Checks two cards and focuses a third. The IDs are given with BİR KURUŞ first, but the result
    // has ALTIN first, as the list does.
    vn::test::cariSeciciIsaretle({kurus, altin}, oneil);
    s = Servis::FrmCariKartSecGoster();
    ASSERT_TRUE(s.CBCariSecimOK);
    ASSERT_EQ(s.lstSelectList.size(), 2);
    EXPECT_EQ(s.lstSelectList[0].Caption, QString::number(altin));
    EXPECT_EQ(s.lstSelectList[1].SubItems.value(0), QStringLiteral("BİR KURUŞ"));
    EXPECT_EQ(s.ADOCariSec->field(QStringLiteral("CariID")).asInteger(), oneil);
    MenuKomutlari::Kaldir(QStringLiteral("MCariArama"));
    Servis::FrmCariKartSecGoster = nullptr;
}

TEST_P(FrmCariKartSecTest, PrintsTheSearchResultWithoutPasswords)
{
    FrmYazdirDizayn->btnFr3Copy();
    // The menu handlers are kept as pointers to members, so that one loop can call either print on
    // the window the script receives.
    struct Baski {
        void (TFrmCariKartSec::*menu)();
        const char* pdf;
        const char* satir;  // a card's line as pdftotext lays it out
    };
    const Baski baskilar[] = {
        {&TFrmCariKartSec::mYazdirDikeyClick, "CariSec-Liste1.pdf",
         "1 C-001 ALTIN TİCARET A.Ş. 0216 555 11 22 1.500,00 0,00 BORÇLU"},
        {&TFrmCariKartSec::mYazdirYatayClick, "CariSec-Liste1-yatay.pdf",
         "1 C-001 ALTIN TİCARET A.Ş. Ayşe Kaya 0216 555 11 22 İSTANBUL KADIKÖY 1.500,00 0,00 BORÇLU"},
    };
    for (const Baski& b : baskilar) {
        const QString pdf = tempPath(QLatin1String(b.pdf));
        // Two modal windows are nested here: the picker's script calls the menu, which opens the
        // preview with a script of its own. This one must be registered before goster() starts the
        // chain.
        ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& f) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(f).exportTo(QStringLiteral("pdf"), pdf));
            return static_cast<int>(vn::ui::mrClose);
        });
        goster([&](TFrmCariKartSec& f) {
            (f.*b.menu)();
            f.BTNKapatClick();
        });
        const QString metin = vn::report::test::pdfText(pdf);
        const QStringList satirlar = vn::report::test::normLines(metin);
        // The heading carries the day of printing, so the expected text is built from today's
        // date.
        EXPECT_TRUE(satirlar.contains(QStringLiteral("CARİ HESAP KARTLARI") + u' ' + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))))
            << metin.toStdString();
        EXPECT_TRUE(satirlar.contains(QString::fromUtf8(b.satir))) << metin.toStdString();
        EXPECT_TRUE(metin.contains(QStringLiteral("O'NEIL DIŞ TİCARET")));
        // The total row has to agree with the balances written in SetUp: 1500 + 0.05 debit and
        // 250.75 credit over the five default cards.
        EXPECT_TRUE(satirlar.contains(QStringLiteral("Toplam (5 kart) 1.500,05 250,75"))) << metin.toStdString();
        // ALTIN has such a password and is on both prints, so the text would be found if the field
        // had reached the report.
        EXPECT_FALSE(metin.contains(QStringLiteral("gizli-parola")));
        if (isLocal()) {
            // An existing file has to go first, because QFile::copy() does not replace it.
            QFile::remove(vn::test::screenshotPath(QLatin1String(b.pdf)));
            QFile::copy(pdf, vn::test::screenshotPath(QLatin1String(b.pdf)));
        }
    }
    // Two prints in two separate shows must leave a single registration of the dataset in the
    // shared report.
    EXPECT_EQ(FrmYazdirDizayn->frxReport1.datasetNames().count(QStringLiteral("CariHesapSec")), 1);
}

TEST_P(FrmCariKartSecTest, Screenshot)
{
    // Only the run on the local engine takes the picture; the other one would repeat the same
    // window.
    if (!isLocal())
        GTEST_SKIP() << "one picture is enough";
    goster([&](TFrmCariKartSec& f) {
        f.resize(1150, 620);
        vn::test::showActive(&f);
        for (int r : {0, 2, 4})
            f.cxCariKartSec1->setChecked(r, true);
        // Moves the cursor to the second row, which is not one of the checked ones, so that the
        // picture shows checks and focus apart from each other.
        f.ADOCariSec->setRecNo(2);
        vn::test::processEvents(50);
        EXPECT_TRUE(f.grab().save(vn::test::screenshotPath(QStringLiteral("cari-kart-sec.png"))));
        f.BTNKapatClick();
    });
}

VN_DB_TEST_SUITE(FrmCariKartSecTest);

}  // namespace
