// The account list, its search with pages and the account notes, on both
// engines: the balance bands against hand-computed balances, the text over
// two fields, the category subtree, the balance date range, pages that
// together list every card once in any header order, the rights, the two
// prints, the notes' add, edit and delete, and the screenshots.
#include "CariKartSecFixture.h"

#include "accounts/CariAramaPaneli.h"
#include "accounts/CariKurulum.h"
#include "accounts/FrmCariListesi.h"
#include "accounts/FrmCariNotlar.h"
#include "accounts/KategoriKutusu.h"
#include "core/Baglam.h"
#include "core/FonkDB.h"
#include "core/MenuKomutlari.h"
#include "core/Yetki.h"
#include "core/ui/FrmYazdirDizayn.h"
#include "core/ui/GridYardimci.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportTestUtil.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

using vn::ui::ModalRunner;

namespace {

// Cards, categories and movements are written straight to the tables, and the list is then checked
// from two sides. One side runs the SQL of TCariKartArama::AramaSQL on a bare dataset, through
// ara(); the other drives the real window, which pencere() opens by its menu command. The notes
// window and the print preview are modal, so each test registers a ModalRunner script before the
// call that opens them, and the test's own locals carry results out of that script. Rights are
// changed only between two openings of the window.
class FrmCariListesiTest : public CariKartSecTest {
protected:
    void SetUp() override
    {
        CariKartSecTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends only that function, not this one.
        // Without this check CariKur would run on a fixture that was never finished.
        if (IsSkipped() || HasFatalFailure())
            return;
        CariKur();
    }
    void TearDown() override
    {
        // The scripts are kept by window name outside the fixture and capture locals of the test
        // body by reference. One that outlived its test would write into variables that no longer
        // exist. TearDown also runs after a skipped SetUp, so the names are removed whether or not
        // a script was set.
        for (const char* ad : {"PreviewWindow", "TFrmCariNotlar"})
            ModalRunner::removeScript(QLatin1String(ad));
        MenuKomutlari::Kaldir(QStringLiteral("mCariIslem"));
        CariKartSecTest::TearDown();
    }
    // A card with its movements (debit, credit, date).
    int kartVeHareket(const QString& unvan, double borc, double alacak, QVariantMap alanlar = {},
                      const QDate& tarih = QDate(2024, 5, 1))
    {
        const int id = kart(unvan, alanlar);
        // With both amounts zero no movement row is written at all. "F ALİ SIFIR" and "I SIK" are
        // therefore cards without any movement, and the list must still show them with a zero
        // balance.
        if (borc != 0 || alacak != 0)
            ekle(QStringLiteral("Kx_1_1_CariHareket"),
                 {{QStringLiteral("CariID"), id}, {QStringLiteral("Borc"), borc}, {QStringLiteral("Alacak"), alacak},
                  {QStringLiteral("HareketTurKodu"), 0}, {QStringLiteral("Tarih"), QDateTime(tarih, QTime(10, 0))}});
        return id;
    }
    // The search's rows as "Unvan" in their order.
    QStringList ara(const TCariAramaSecenekleri& s, vn::db::Dataset& ds)
    {
        // The same dataset serves one search after another, so it is closed before it gets the
        // next query. The SQL is built from the dataset's own field list, so the caller must have
        // run KartAlanlari on it once before the first search.
        ds.close();
        const TDegerSonuc<vn::db::Query> q = TCariKartArama::AramaSQL(AktifBaglam(), s, AdoAlanListesi(ds));
        EXPECT_TRUE(q.tamam());
        ds.setQuery(q.deger);
        // On failure the message carries both the engine's error and the SQL text, since the
        // statement differs with the options and can differ with the engine.
        EXPECT_TRUE(FonkDB->fnkAdoAktif(ds)) << ds.lastError().toStdString() << "\n" << q.deger.sql.toStdString();
        return sutun(ds, QStringLiteral("Unvan"));
    }
    // The base that each case alters. Favourites-first is off and the order is by name, so the
    // expected rows can be written alphabetically, and a page of 100 holds all the cards of a
    // test.
    static TCariAramaSecenekleri liste()
    {
        TCariAramaSecenekleri s;
        s.SikKullanilanOnde = false;
        s.Siralama = QStringLiteral("Unvan ASC");
        s.SayfaBoyu = 100;
        return s;
    }
    TFrmCariListesi* pencere()
    {
        auto* f = static_cast<TFrmCariListesi*>(MenuKomutlari::Calistir(QStringLiteral("mCariIslem")));
        EXPECT_TRUE(f);
        f->showModeless();
        vn::test::showActive(f);
        return f;
    }
    // Stores the right of the fixture's user. It is called while the window is closed, so that the
    // next pencere() opens under the new right.
    void yetki(const QString& deger)
    {
        EXPECT_TRUE(YetkiDeposu->fnkUserYetkiIslem(QStringLiteral("ScrYetkiCari"), deger,
                                                   QStringLiteral("Cari Hesap Kartları"), kullanici, 0, UYIKaydet,
                                                   false));
    }
    // Returns -1 when the query gives no row, which keeps "nothing found" apart from a count of 0.
    int sayi(const QString& sql, const QVariantList& p = {})
    {
        QSqlQuery q = db().query(sql, p);
        return q.next() ? q.value(0).toInt() : -1;
    }
};

}  // namespace

// The bands of the balance choice on the cent balance, the text over two
// ticked fields, the flags, the category with its sub-categories, and the
// date range that changes the columns but not the bands.
TEST_P(FrmCariListesiTest, ConditionsOfTheListAgainstHandComputedBalances)
{
    const int ust = kategori(QStringLiteral("TOPTAN"));
    // The only category with a parent. The subtree cases need it: one card sits in the parent, one
    // in this child and one in an unrelated category.
    const int alt = kategori(QStringLiteral("İSTANBUL"), ust);
    const int baska = kategori(QStringLiteral("PERAKENDE"));
    // 150 - 50 leaves 100 in debit. "Ali" stands only in the Yetkili field here, while card F has
    // it in the name as well, which tells the one-field search from the two-field search.
    kartVeHareket(QStringLiteral("A BORÇLU 100"), 150, 50, {{QStringLiteral("Yetkili"), QStringLiteral("Ali Çelik")},
                                                          {QStringLiteral("KategoriID"), ust}});
    kartVeHareket(QStringLiteral("B ALACAKLI 40"), 10, 50, {{QStringLiteral("Yetkili"), QStringLiteral("Veli")},
                                                           {QStringLiteral("KategoriID"), alt}});
    // 0.004 rounds to 0.00, so this card belongs to the zero band although it has a movement.
    kartVeHareket(QStringLiteral("C YARIM KURUŞ"), 0.004, 0, {{QStringLiteral("KategoriID"), baska}});
    // 0.05 is not zero, yet it is below the 0.1 limit of the debit band, so the card appears under
    // "sıfır değil" and in neither of the one-sided bands.
    kartVeHareket(QStringLiteral("D BEŞ KURUŞ"), 0.05, 0);
    // Exactly on the limit, which shows that the debit band includes 0.1 itself.
    kartVeHareket(QStringLiteral("E ON KURUŞ"), 0.1, 0);
    kartVeHareket(QStringLiteral("F ALİ SIFIR"), 0, 0, {{QStringLiteral("Yetkili"), QStringLiteral("Ali")}});
    // Hidden unless its flag is asked for. Its debit of 5 would put it in the debit band, and the
    // credit of 5 on H would put that card in the credit band, so a forgotten flag condition shows
    // up in those cases too.
    kartVeHareket(QStringLiteral("G ESKİ"), 5, 0, {{QStringLiteral("EskiCari"), true}});
    kartVeHareket(QStringLiteral("H DEVİR"), 0, 5, {{QStringLiteral("DevirCariHesabi"), true}});
    kartVeHareket(QStringLiteral("I SIK"), 0, 0, {{QStringLiteral("SikKullanilan"), true}});
    // The staff card, the retail card and the deleted card below belong to no case: no expected
    // list has a P or an S.
    kart(QStringLiteral("PERSONEL"), {{QStringLiteral("CariHesapTurID"), 1}});
    kart(QStringLiteral("PERAKENDE MÜŞTERİ"), {{QStringLiteral("PerakendeCari"), true}});
    kart(QStringLiteral("SİLİNMİŞ"), {{QStringLiteral("Silindi"), true}});
    // A half cent is one cent, as the balance columns show it.
    kartVeHareket(QStringLiteral("J BUÇUK KURUŞ"), 0.005, 0);

    const QString hepsi = QStringLiteral("A B C D E F I J");
    // One case: a name for the failure message, a change to the base options, and the first
    // letters of the expected names in name order. The cards start with different plain letters
    // from A to J, so one letter identifies a card.
    struct Durum {
        const char* ad;
        std::function<void(TCariAramaSecenekleri&)> ayar;
        const char* ilkHarfler;
    };
    const Durum durumlar[] = {
        {"hepsi", [](TCariAramaSecenekleri&) {}, "A B C D E F I J"},
        {"borç kalanı (>= 0,1)", [](TCariAramaSecenekleri& s) { s.BakiyeDurumu = BDBorcKalani; }, "A E"},
        {"alacak kalanı (<= -0,1)", [](TCariAramaSecenekleri& s) { s.BakiyeDurumu = BDAlacakKalani; }, "B"},
        {"sıfır", [](TCariAramaSecenekleri& s) { s.BakiyeDurumu = BDSifir; }, "C F I"},
        {"sıfır değil", [](TCariAramaSecenekleri& s) { s.BakiyeDurumu = BDSifirDegil; }, "A B D E J"},
        {"ünvan ve yetkili ikisi de",
         [](TCariAramaSecenekleri& s) {
             // The text must be in both ticked fields. A has "Ali" only in Yetkili and drops out,
             // while F has it in both. The name there is written "ALİ", so the match must ignore
             // case, the dotted capital İ included.
             s.AraBul = QStringLiteral("Ali");
             s.AraUnvan = s.AraYetkili = true;
         },
         "F"},
        {"yalnız yetkili",
         [](TCariAramaSecenekleri& s) {
             // The name field is switched off explicitly, so the case does not depend on the
             // default. A now matches through "Ali Çelik" and F through "Ali".
             s.AraBul = QStringLiteral("Ali");
             s.AraUnvan = false;
             s.AraYetkili = true;
         },
         "A F"},
        {"sık kullanılanlar", [](TCariAramaSecenekleri& s) { s.SikKullanilan = true; }, "I"},
        {"eskiler de", [](TCariAramaSecenekleri& s) { s.EskiCarileriGoster = true; }, "A B C D E F G I J"},
        {"devir de", [](TCariAramaSecenekleri& s) { s.DevirCariHesapGoster = true; }, "A B C D E F H I J"},
        {"kategori ve altı",
         [ust](TCariAramaSecenekleri& s) {
             // A is in the chosen category itself and B in the category below it. C, in another
             // category, and the cards without one stay out.
             s.KategoriAraAktif = true;
             s.KatID = ust;
         },
         "A B"},
        {"alt kategori",
         [alt](TCariAramaSecenekleri& s) {
             // The subtree only goes downwards: choosing the child does not bring in A from its
             // parent.
             s.KategoriAraAktif = true;
             s.KatID = alt;
         },
         "B"},
    };
    Q_UNUSED(hepsi);
    vn::db::Dataset ds;
    TFrmCariListesi::KartAlanlari(ds);
    for (const Durum& d : durumlar) {
        // Each case starts from fresh options, so a band or flag set by one case cannot reach the
        // next.
        TCariAramaSecenekleri s = liste();
        d.ayar(s);
        QStringList ilk;
        for (const QString& u : ara(s, ds))
            ilk << u.left(1);
        EXPECT_EQ(ilk.join(u' '), QLatin1String(d.ilkHarfler)) << d.ad;
    }

    // The columns against hand-computed sums.
    TCariAramaSecenekleri s = liste();
    // The last case left only B in the dataset. The search runs again without conditions so that A
    // can be found.
    ara(s, ds);
    // The field reads below use the current row, so a failed locate must end the test rather than
    // let another card's figures be compared.
    ASSERT_TRUE(ds.locate(QStringLiteral("Unvan"), QStringLiteral("A BORÇLU 100")));
    EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("TTBorc")).asFloat(), 150);
    EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("TTAlacak")).asFloat(), 50);
    EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("TBorcBakiyesi")).asFloat(), 100);
    EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("HSBBakiyeFark")).asFloat(), 100);
    EXPECT_EQ(ds.field(QStringLiteral("TBakiyeDurumTXT")).asString(), QStringLiteral("BORÇLU"));
    ASSERT_TRUE(ds.locate(QStringLiteral("Unvan"), QStringLiteral("B ALACAKLI 40")));
    // 10 - 50 is -40. The credit column shows it without the sign, and the debit column shows 0
    // rather than a negative number.
    EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("TAlacakBakiyesi")).asFloat(), 40);
    EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("TBorcBakiyesi")).asFloat(), 0);

    // The date range: a movement before it leaves the columns, not the band.
    const int a = sayi(QStringLiteral("SELECT CariID FROM Kx_1_1_ChKart WHERE Unvan='A BORÇLU 100'"));
    // Dated before the range set below, while the card's first movement, on 1 May 2024, is inside
    // it. TTBorc is then 150 with the range on and 150 + 1000 = 1150 with it off.
    ekle(QStringLiteral("Kx_1_1_CariHareket"), {{QStringLiteral("CariID"), a}, {QStringLiteral("Borc"), 1000.0},
                                                {QStringLiteral("Alacak"), 0.0}, {QStringLiteral("HareketTurKodu"), 0},
                                                {QStringLiteral("Tarih"), QDateTime(QDate(2023, 1, 1), QTime(9, 0))}});
    s.BakiyeTarihAktif = true;
    s.BakiyeTarihBasla = QDate(2024, 1, 1);
    s.BakiyeTarihBitis = QDate(2024, 12, 31);
    s.BakiyeDurumu = BDBorcKalani;
    EXPECT_EQ(ara(s, ds), (QStringList{QStringLiteral("A BORÇLU 100"), QStringLiteral("E ON KURUŞ")}));
    ASSERT_TRUE(ds.locate(QStringLiteral("CariID"), a));
    EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("TTBorc")).asFloat(), 150);
    // Only the switch is turned off. The two dates stay filled in and must no longer have any
    // effect.
    s.BakiyeTarihAktif = false;
    ara(s, ds);
    ASSERT_TRUE(ds.locate(QStringLiteral("CariID"), a));
    EXPECT_DOUBLE_EQ(ds.field(QStringLiteral("TTBorc")).asFloat(), 1150);
}

// Pages in any order text list every card exactly once, names that repeat
// included; a page past the last is empty.
TEST_P(FrmCariListesiTest, PagesTogetherListEveryCardOnce)
{
    // The ids are collected rather than the names, because five of the eleven cards share the name
    // "AYNI".
    QSet<int> hepsi;
    const char* adlar[] = {"AYNI", "AYNI", "AYNI", "BEYAZ", "ÇINAR", "AYNI", "DAL", "EFE", "AYNI", "FİL", "GÜL"};
    // The debits run from 1 to 11, so every card has a positive TTBorc. The loop over the page can
    // then tell a card whose balance was not joined from one that has it.
    int n = 0;
    for (const char* ad : adlar)
        hepsi.insert(kartVeHareket(QString::fromUtf8(ad), ++n, 0, {{QStringLiteral("Sehir1"), n % 3 ? "X" : "Y"}}));
    vn::db::Dataset ds;
    TFrmCariListesi::KartAlanlari(ds);
    // The order texts leave ties: the names repeat, and the city has only two values. Rows that
    // tie have no fixed order in SQL by themselves, so without a unique last key a card could come
    // on two pages and another on none.
    for (const char* sira : {"", "Unvan ASC", "Unvan DESC", "Sehir1 DESC, Unvan ASC"}) {
        QList<int> gorulen;
        // Eleven cards at three a page make pages of 3, 3, 3 and 2. The fifth page lies past the
        // end and must be empty without an error.
        for (int sayfa = 1; sayfa <= 5; ++sayfa) {
            TCariAramaSecenekleri s = liste();
            s.Siralama = QLatin1String(sira);
            s.SayfaBoyu = 3;
            s.SayfaNo = sayfa;
            const QStringList satirlar = ara(s, ds);
            EXPECT_EQ(satirlar.size(), sayfa <= 3 ? 3 : (sayfa == 4 ? 2 : 0)) << sira << " sayfa " << sayfa;
            for (const QString& id : sutun(ds, QStringLiteral("CariID")))
                gorulen << id.toInt();
            // The balances belong to the page's cards.
            for (ds.first(); !ds.eof(); ds.next())
                EXPECT_GT(ds.field(QStringLiteral("TTBorc")).asFloat(), 0) << sira;
        }
        // The two checks belong together: the count catches a card listed twice, and the set
        // comparison catches one left out or one that is not ours.
        EXPECT_EQ(gorulen.size(), hepsi.size()) << sira;
        EXPECT_EQ(QSet<int>(gorulen.begin(), gorulen.end()), hepsi) << sira;
    }
}

// The window: from the menu, page buttons, a page past the last back to 1,
// a header click ordering the pages, rights, prints and screenshots.
TEST_P(FrmCariListesiTest, TheWindowPagesByTheHeaderSortAndPrints)
{
    // Seven cards, "CARİ A" with a debit of 10 up to "CARİ G" with 70. The codes run the other
    // way, from K9 down to K3. At three a page this makes pages of 3, 3 and 1.
    for (int i = 0; i < 7; ++i)
        kartVeHareket(QStringLiteral("CARİ %1").arg(QChar(u'A' + i)), 10 * (i + 1), 0,
                      {{QStringLiteral("ChKoduTXT"), QStringLiteral("K%1").arg(9 - i)}});
    TFrmCariListesi* f = pencere();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cari Hesap Listesi"));
    EXPECT_EQ(f->EdtBitisT->date(), QDate::currentDate().addDays(10));
    f->EdtKayitSayisi->setValue(3);
    // Setting the page size alone does not fill the list; the search click runs the query with it.
    f->btnCariBulClick();
    EXPECT_EQ(f->ADOCariKart->recordCount(), 3);

    // A click on "FİRMA ADI / ÜNVANI" twice: descending names over all pages.
    QHeaderView* baslik = f->DBGCxCariListe->view()->horizontalHeader();
    const int unvan = f->DBGCxCariListe->columnIndex(QStringLiteral("Unvan"));
    // The first click orders upwards and the second turns it round. The point is ten pixels inside
    // the section, clear of the edge where a press would resize the column.
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(baslik->viewport(), Qt::LeftButton, {},
                          QPoint(baslik->sectionViewportPosition(unvan) + 10, baslik->height() / 2));
    EXPECT_EQ(f->SiralamaTXT, QStringLiteral("Unvan DESC"));
    QStringList hepsi;
    // Each turn reads the page first and moves on afterwards, so the third turn ends on page 4,
    // which does not exist.
    for (int s = 0; s < 3; ++s) {
        hepsi += sutun(*f->ADOCariKart, QStringLiteral("Unvan"));
        f->BTNIleriClick();
    }
    // G to A without a break across three pages shows that the query is ordered. Sorting only the
    // rows already fetched could not bring G to the first page.
    EXPECT_EQ(hepsi.join(u','), QStringLiteral("CARİ G,CARİ F,CARİ E,CARİ D,CARİ C,CARİ B,CARİ A"));
    // Page 4 is past the last: empty, and the number back to 1.
    EXPECT_EQ(f->ADOCariKart->recordCount(), 0);
    // At this point the number says 1 while the grid is still empty; page 1 is not fetched until
    // the next move.
    EXPECT_EQ(f->SayfaNo, 1);
    EXPECT_EQ(f->LblSayfaNo->text(), QStringLiteral("1"));
    // Going back from page 1 keeps the number at 1 but runs the query again, which brings the
    // first page, starting with G, back into the grid.
    f->BTNGeriClick();
    EXPECT_EQ(f->SayfaNo, 1);
    EXPECT_EQ(sutun(*f->ADOCariKart, QStringLiteral("Unvan")).value(0), QStringLiteral("CARİ G"));

    if (isLocal()) {
        // All seven cards fit on one page for the picture. On the other engine the page stays at
        // three, so the print checks below use only G, which is listed in both cases.
        f->EdtKayitSayisi->setValue(20);
        f->btnCariBulClick();
        f->resize(1280, 720);
        vn::test::processEvents(20);
        EXPECT_TRUE(f->grab().save(vn::test::screenshotPath(QStringLiteral("cari-listesi.png"))));
    }

    // Both prints of the list as it stands.
    FrmYazdirDizayn->btnFr3Copy();
    const char* pdfler[] = {"CariList-ChListesi1.pdf", "CariList-ChListesi2-kartli.pdf"};
    for (int i = 0; i < 2; ++i) {
        const QString pdf = tempPath(QLatin1String(pdfler[i]));
        // Registered before Yazdir, because the preview is modal and the script is what closes it.
        // By the time Yazdir returns, the PDF has been written.
        ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& w) {
            EXPECT_TRUE(static_cast<vn::report::PreviewWindow&>(w).exportTo(QStringLiteral("pdf"), pdf));
            return static_cast<int>(vn::ui::mrClose);
        });
        f->Yazdir(i);
        const QString metin = vn::report::test::normLines(vn::report::test::pdfText(pdf)).join(u'\n');
        EXPECT_TRUE(metin.contains(QStringLiteral("CARİ G"))) << pdfler[i] << "\n" << metin.toStdString();
        // The debit of G, 10 * 7, in the Turkish number form with a decimal comma.
        EXPECT_TRUE(metin.contains(QStringLiteral("70,00"))) << pdfler[i];
        EXPECT_FALSE(metin.contains(QStringLiteral("Alan bulunamadı"))) << pdfler[i];
        if (isLocal()) {
            // QFile::copy does not overwrite an existing file, so the copy of an earlier run has
            // to go first.
            QFile::remove(vn::test::screenshotPath(QLatin1String(pdfler[i])));
            QFile::copy(pdf, vn::test::screenshotPath(QLatin1String(pdfler[i])));
        }
    }
    // The window is closed before the check that follows, which expects the grid layout file to
    // exist by then.
    f->close();
    EXPECT_TRUE(QFile::exists(Klasor().IniDizini + u'/' + TFrmCariListesi::LayoutDosyasi()));

    // A read-only right leaves the list and closes the five card buttons.
    yetki(QStringLiteral("SALTOKUNUR"));
    f = pencere();
    for (QPushButton* b : {f->BTNCariEkle, f->BTNCariDuzelt, f->BTNCariSil, f->BTNBorcAlacakIslem, f->BTNBorcAlacakEkle})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_TRUE(f->BTNNotlar->isEnabled());
    // No search is clicked after this second opening, and the list must have rows all the same.
    EXPECT_GT(f->ADOCariKart->recordCount(), 0);
    f->close();
}

// The notes: added, edited, deleted for good; a card that is gone shows
// nothing; closing while typing stores nothing.
TEST_P(FrmCariListesiTest, NotesAreAddedEditedAndDeleted)
{
    const int cari = kart(QStringLiteral("NOT KARTI"));
    auto& dlg = vn::test::dialogs();
    // Counts the rows in the table without looking at a deleted flag, so 0 can only mean that the
    // note is really gone.
    const auto notSayisi = [&] { return sayi(QStringLiteral("SELECT COUNT(*) FROM Kx_1_1_CariNotlar WHERE CariID=?"), {cari}); };

    // Added through the panel's "KAYDET", which closes the window.
    int gosterim = 0;
    ModalRunner::script(QStringLiteral("TFrmCariNotlar"), [&](vn::ui::Form& w) {
        auto& n = static_cast<TFrmCariNotlar&>(w);
        // Expectations inside a script that never runs would pass unnoticed. The counter proves
        // that the window was shown, exactly once.
        ++gosterim;
        EXPECT_EQ(n.LblUnvan->text(), QStringLiteral("NOT KARTI"));
        n.BTNNotEkleClick();
        // isVisibleTo asks whether the panel would show inside the window, whatever the state of
        // the window itself on the screen.
        EXPECT_TRUE(n.PnlNotEkleDuzelt->isVisibleTo(&n));
        EXPECT_EQ(n.EdtTarih->date(), QDate::currentDate());
        n.EdtAciklama->setPlainText(QStringLiteral("Çarşamba arayın, ödeme sözü var."));
        n.BTNPnlKaydetClick();
        return static_cast<int>(vn::ui::mrClose);
    });
    FormGetir(FrmCariNotlar)->fnkCariNotlarFormAC(CNFListele, cari, 0);
    EXPECT_EQ(gosterim, 1);
    EXPECT_EQ(notSayisi(), 1);

    // Edited with " Kaydet"; then a new one typed and the window closed: not stored.
    ModalRunner::script(QStringLiteral("TFrmCariNotlar"), [&](vn::ui::Form& w) {
        auto& n = static_cast<TFrmCariNotlar&>(w);
        EXPECT_EQ(n.adoCariNotlar->recordCount(), 1);
        // The list holds a single note, so the edit works on that one without choosing a row
        // first.
        n.BTNDuzeltClick();
        n.EdtAciklama->setPlainText(QStringLiteral("Ödendi."));
        // Unlike the panel's own save button, this one leaves the window open, so another note can
        // be started straight after it.
        n.BTNKaydetClick();
        n.BTNNotEkleClick();
        n.EdtAciklama->setPlainText(QStringLiteral("yarım kalan not"));
        if (isLocal()) {
            EXPECT_TRUE(n.grab().save(vn::test::screenshotPath(QStringLiteral("cari-notlar.png"))));
        }
        // Closes with the panel still open and text in it. That must neither save the text nor
        // touch the note already stored.
        n.close();
        return static_cast<int>(vn::ui::mrClose);
    });
    FormGetir(FrmCariNotlar)->fnkCariNotlarFormAC(CNFListele, cari, 0);
    EXPECT_TRUE(dlg.shown(QStringLiteral("Not başarıyla kaydedildi.")));
    // Still 1 for two reasons: the edit changed the row instead of adding one, and the half-typed
    // note was dropped.
    EXPECT_EQ(notSayisi(), 1);
    QSqlQuery q = db().query(QStringLiteral("SELECT Aciklama FROM Kx_1_1_CariNotlar WHERE CariID=?"), {cari});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Ödendi."));

    // Deleted on Yes: gone from the table; with none left, told so.
    dlg.answerYes(QStringLiteral("Notu silmek istiyor musunuz?"));
    ModalRunner::script(QStringLiteral("TFrmCariNotlar"), [&](vn::ui::Form& w) {
        auto& n = static_cast<TFrmCariNotlar&>(w);
        // The first click asks and deletes the only note. The second finds the list empty and must
        // give the message instead of asking again.
        n.BTNNotSilClick();
        n.BTNNotSilClick();
        return static_cast<int>(vn::ui::mrClose);
    });
    FormGetir(FrmCariNotlar)->fnkCariNotlarFormAC(CNFListele, cari, 0);
    EXPECT_EQ(notSayisi(), 0);
    EXPECT_TRUE(dlg.shown(QStringLiteral("Silinecek not Bulunamadı!")));

    // A card that does not exist: nothing shown.
    gosterim = 0;
    ModalRunner::script(QStringLiteral("TFrmCariNotlar"), [&](vn::ui::Form&) {
        ++gosterim;
        return static_cast<int>(vn::ui::mrClose);
    });
    // The test made one card, so this id belongs to none. The call must return without opening the
    // window, and the script's counter stays at 0.
    FormGetir(FrmCariNotlar)->fnkCariNotlarFormAC(CNFListele, cari + 1000, 0);
    EXPECT_EQ(gosterim, 0);
}

// TEST_P only defines the cases; they run once the suite is instantiated with its parameters, here
// the engines.
VN_DB_TEST_SUITE(FrmCariListesiTest);
