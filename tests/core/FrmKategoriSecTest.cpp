// The category picker and editor, the path text, the subtree filter and the
// category columns of card queries, on both engines; the SQL Server texts as
// text; a screenshot of the picker.
#include "KontrolDataFixture.h"

#include "core/ui/CoreKurulum.h"
#include "core/FonkDB.h"
#include "core/ui/FrmKategoriSec.h"
#include "core/MenuKomutlari.h"
#include "platform/ui/DatasetTreeView.h"
#include "platform/ui/ModalRunner.h"

#include "support/UiTestSupport.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

namespace {

using vn::ui::ModalRunner;

// Runs the category picker on a small tree written straight into the Kategoriler table. Because
// fnkKategoriSecBul blocks in a modal window, a test first registers a script with betik(), then
// makes the call, and the script presses buttons and answers input boxes from inside. The static
// helpers for path text, subtree filter and card columns need no window and are run against the
// same tree. The last tests use no database and compare generated SQL and the subtree walk with
// fixed values.
class FrmKategoriSecTest : public vn::test::KontrolDataDbTest {
protected:
    void SetUp() override
    {
        KontrolDataDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp leaves just that function, so it has to be
        // asked for here before a form is built on a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        FrmKategoriSec = vn::ui::Form::create<TFrmKategoriSec>();
    }
    void TearDown() override
    {
        delete FrmKategoriSec;
        FrmKategoriSec = nullptr;
        vn::test::verifyDialogsUsed();
        KontrolDataDbTest::TearDown();
    }

    void kategori(int katID, int anaKatID, const char* ad, int tur = KatCariKart2)
    {
        // Ids and parents are given by the caller and no parent is checked here, which lets tests
        // build loops and orphans. Parent 0 marks a top category. A failed insert ends this helper
        // but not the test that called it.
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kategoriler (KatID, KatTurID, AnaKatID, KategoriAdi) "
                                             "VALUES (?, ?, ?, ?)"),
                              {katID, tur, anaKatID, QString::fromUtf8(ad)}));
    }
    // A three-level tree of accounts and one of stock.
    void agac()
    {
        // The account tree is ALICI 999 > Yurt İçi 1000 > İstanbul Şubeleri 12345 and SATICI 5 >
        // Toptancı 1001, five rows in all; the stock kind has the single row 7. Expected node
        // counts and ids in the tests rest on these numbers.
        kategori(999, 0, "ALICI");
        kategori(1000, 999, "Yurt İçi");
        kategori(12345, 1000, "İstanbul Şubeleri");
        kategori(5, 0, "SATICI");
        kategori(1001, 5, "Toptancı");
        kategori(7, 0, "Hammadde", KatStokKart1);
    }
    // Plays the picker: runs `adim` on the shown window, then closes it with
    // the result given.
    void betik(std::function<void(TFrmKategoriSec&)> adim, int sonuc)
    {
        // The step and the result are captured by value because betik() returns before the window
        // opens. What the step itself captures by reference must live until the modal call is
        // over. Steps that close the window themselves pass mrNone.
        ModalRunner::script(QStringLiteral("TFrmKategoriSec"), [=](vn::ui::Form& f) {
            if (adim)
                adim(static_cast<TFrmKategoriSec&>(f));
            return sonuc;
        });
    }
    void kapatTusu()
    {
        betik([](TFrmKategoriSec& f) { f.BTNKapatClick(); }, vn::ui::mrNone);
    }
    // The tree's key is the KatID, so this is the id of the selected row.
    int aktif() const { return FrmKategoriSec->EdtKategoriList->currentKey().toInt(); }
};

TEST_P(FrmKategoriSecTest, PickerReturnsTheRowOnKapatAndTheGivenIdOnEsc)
{
    agac();
    struct Durum {
        const char* ad;
        int verilen;
        TKategoriTurID tur;
        bool esc;
        int sonuc;
    };
    // Closing with the button gives the selected row: 4242 does not exist and 7 belongs to stock,
    // so both fall to 5, the lowest id of the account kind though neither the first inserted nor
    // the first by name. Esc gives back the argument untouched, even the unknown 4242.
    const Durum durumlar[] = {
        {"known id", 1000, KatCariKart2, false, 1000},
        {"unknown id: the first row", 4242, KatCariKart2, false, 5},
        {"id of another kind: the first row", 7, KatCariKart2, false, 5},
        {"stock kind", 7, KatStokKart1, false, 7},
        {"empty kind", 0, KatPersPozisyon4, false, 0},
        {"Esc keeps the given id", 12345, KatCariKart2, true, 12345},
        {"Esc on an unknown id", 4242, KatCariKart2, true, 4242},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        if (d.esc)
            betik([](TFrmKategoriSec& f) { vn::test::clickKey(&f, Qt::Key_Escape); }, vn::ui::mrNone);
        else
            kapatTusu();
        EXPECT_EQ(FrmKategoriSec->fnkKategoriSecBul(d.verilen, d.tur), d.sonuc);
        // The kind list's index must equal the enum value; it is read after the picker has closed,
        // as the form outlives the call.
        EXPECT_EQ(FrmKategoriSec->EdtKatTurID->currentIndex(), int(d.tur));
    }
    // The close box is a cancel too.
    betik(nullptr, vn::ui::mrCancel);
    EXPECT_EQ(FrmKategoriSec->fnkKategoriSecBul(12345, KatCariKart2), 12345);
    // A kind outside 0..4 keeps the list's kind.
    kapatTusu();
    // The call before left the list on KatCariKart2, so that is the kind which the out-of-range 5
    // must leave standing.
    FrmKategoriSec->fnkKategoriSecBul(0, TKategoriTurID(5));
    EXPECT_EQ(FrmKategoriSec->EdtKatTurID->currentIndex(), int(KatCariKart2));
}

TEST_P(FrmKategoriSecTest, AddingAndRenamingInThePicker)
{
    agac();
    auto& dlg = vn::test::dialogs();
    // The script runs inside fnkKategoriSecBul below. Each answer has to be queued before the
    // click that opens its input box, because the click does not return until the box is answered.
    betik(
        [&](TFrmKategoriSec& f) {
            EXPECT_EQ(f.EdtKategoriList->nodeCount(), 5);
            // Cancelled or empty input boxes add and rename nothing.
            dlg.cancelInput(QStringLiteral("Ana Kategori Girin"));
            f.BTNAnaKatEkleClick();
            // Three blanks count as no name at all, just like a cancelled box.
            dlg.answerInput(QStringLiteral("   "), QStringLiteral("Ana Kategori Girin"));
            f.BTNAnaKatEkleClick();
            dlg.cancelInput(QStringLiteral("Yurt İçi için Alt Kategori Girin"));
            f.BTNAltKatEkleClick();
            dlg.cancelInput(QStringLiteral("Yurt İçi Düzeltme :"));
            f.BTNDuzeltClick();
            dlg.answerInput(QString(), QStringLiteral("Yurt İçi Düzeltme :"));
            f.BTNDuzeltClick();
            // Five attempts were made so far, two of them for a main category, one for a
            // subcategory and two to rename; the tree must be as it was.
            EXPECT_EQ(f.EdtKategoriList->nodeCount(), 5);
            EXPECT_EQ(aktif(), 1000);

            // A subcategory goes below the current row, which stays selected.
            dlg.answerInput(QStringLiteral("Ankara Şubesi"), QStringLiteral("Yurt İçi için Alt Kategori Girin"));
            f.BTNAltKatEkleClick();
            EXPECT_EQ(aktif(), 1000);
            // The tree and the dataset behind it must stand on the same row after the insert. If
            // they parted, the rename that follows could change a different category from the one
            // shown.
            EXPECT_EQ(f.AdoKategori->field(QStringLiteral("KatID")).asInteger(), 1000);
            EXPECT_EQ(f.EdtKategoriList->nodeCount(), 6);

            dlg.answerInput(QStringLiteral("YURT İÇİ"), QStringLiteral("Kategori Düzelt"));
            f.BTNDuzeltClick();
            EXPECT_EQ(aktif(), 1000);

            // Unlike a subcategory, a new main category becomes the current row, so closing now
            // returns its id and not the 1000 that was passed in.
            dlg.answerInput(QStringLiteral("KAMU"), QStringLiteral("Ana Kategori"));
            f.BTNAnaKatEkleClick();
            f.BTNKapatClick();
        },
        vn::ui::mrNone);
    const int secilen = FrmKategoriSec->fnkKategoriSecBul(1000, KatCariKart2);

    // The database gives the new ids, so the rows are found again by name.
    const int ankara = sayi("SELECT KatID FROM Kategoriler WHERE KategoriAdi=?", {QStringLiteral("Ankara Şubesi")});
    EXPECT_EQ(sayi("SELECT AnaKatID FROM Kategoriler WHERE KatID=?", {ankara}), 1000);
    // The new row takes the kind the picker was opened on.
    EXPECT_EQ(sayi("SELECT KatTurID FROM Kategoriler WHERE KatID=?", {ankara}), 2);
    EXPECT_EQ(sutun("SELECT KategoriAdi FROM Kategoriler WHERE KatID=1000"), QStringList{QStringLiteral("YURT İÇİ")});
    const int kamu = sayi("SELECT KatID FROM Kategoriler WHERE KategoriAdi='KAMU'");
    EXPECT_EQ(sayi("SELECT AnaKatID FROM Kategoriler WHERE KatID=?", {kamu}), 0);
    EXPECT_EQ(secilen, kamu) << "the new main category is the current row";
    // Six rows from agac() plus one subcategory and one main category; the cancelled and blank
    // boxes left none behind.
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM Kategoriler"), 8);
    // The path is read from the table, so it already shows the renamed middle level. Two blanks
    // stand between levels.
    EXPECT_EQ(TFrmKategoriSec::fnkKategoriTXT(ankara), QStringLiteral("ALICI  YURT İÇİ  Ankara Şubesi"));
}

TEST_P(FrmKategoriSecTest, PathTextFromTheTop)
{
    agac();
    // 30 and 31 are each other's parent, and 40 names a parent that has no row.
    kategori(30, 31, "Döngü A");
    kategori(31, 30, "Döngü B");
    kategori(40, 4444, "Yetim");
    struct Durum {
        int katID;
        const char* yol;
    };
    // The walk goes from the category upwards and puts each parent's name in front. For 30 it
    // takes Döngü A, then its parent 31, Döngü B, and stops when 31 leads back to 30. An unknown
    // id, or 0, gives an empty text.
    const Durum durumlar[] = {
        {12345, "ALICI  Yurt İçi  İstanbul Şubeleri"},
        {1000, "ALICI  Yurt İçi"},
        {999, "ALICI"},
        {4242, ""},
        {0, ""},
        {40, "Yetim"},             // a missing parent ends the path
        {30, "Döngü B  Döngü A"},  // a loop ends it too
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(TFrmKategoriSec::fnkKategoriTXT(d.katID), QString::fromUtf8(d.yol)) << d.katID;
}

// Ids of four and five digits travel whole, on every level.
TEST_P(FrmKategoriSecTest, SubtreeFilterSelectsTheCardsOfACategoryAndAllBelowIt)
{
    agac();
    kategori(2000, 2001, "Döngü 1");
    kategori(2001, 2000, "Döngü 2");
    // Cards 7 and 9 are decoys: 99 is a part of 999 and 123 a part of 12345, so a filter that
    // compared pieces of ids as text, or cut them short, would pick them up.
    execAll({"INSERT INTO Kx_1_1_ChKart (CariID, Unvan, KategoriID) VALUES (1, 'a', 999), (2, 'b', 1000), "
             "(3, 'c', 12345), (4, 'd', 5), (5, 'e', 1001), (6, 'f', 0), (7, 'g', 99), (8, 'h', 2001), (9, 'i', 123)"});
    struct Durum {
        int katID;
        QList<int> kartlar;
    };
    // 999 takes in 1000 and 12345 below it, hence cards 1, 2 and 3. 0 means the cards without a
    // category, here card 6, and not the whole tree, although the top categories have 0 as parent.
    // 2000 reaches 2001 through the loop and finds card 8.
    const Durum durumlar[] = {
        {999, {1, 2, 3}}, {1000, {2, 3}}, {12345, {3}}, {5, {4, 5}}, {0, {6}}, {4242, {}}, {2000, {8}},
    };
    for (const Durum& d : durumlar) {
        const QString kosul = TFrmKategoriSec::fnkKategoriSQL_ID_Query(d.katID);
        QList<int> kartlar;
        // The filter starts with " and" and ends with a blank, so it fits between a WHERE
        // condition and the ORDER BY without more glue.
        QSqlQuery q = db().query(QStringLiteral("SELECT CariID FROM Kx_1_1_ChKart WHERE Silindi=0") + kosul
                                 + QStringLiteral("ORDER BY CariID"));
        // Without this check a broken statement would read as an empty list, which is the right
        // answer for 4242.
        ASSERT_FALSE(q.lastError().isValid()) << kosul.toStdString();
        while (q.next())
            kartlar << q.value(0).toInt();
        EXPECT_EQ(kartlar, d.kartlar) << d.katID << kosul.toStdString();
    }
    EXPECT_EQ(TFrmKategoriSec::fnkKategoriSQL_ID_Query(999), QStringLiteral(" and KategoriID IN (999,1000,12345) "));
}

TEST_P(FrmKategoriSecTest, CategoryColumnsOfCardQueries)
{
    agac();
    execAll({"INSERT INTO Kx_1_1_ChKart (CariID, Unvan, KategoriID) VALUES (1, 'a', 12345)",
             "INSERT INTO Kx_1_1_StokKart (StokID, StokAdi, KategoriID) VALUES (1, 'b', 7)"});
    vn::db::Dataset cari;
    // The tree prefix has to stand before the Select, since on SQL Server it is a WITH clause that
    // the columns refer to. The column text ends with a comma, so another column must follow it.
    cari.setSql(TFrmKategoriSec::fnkKatTreeSQL_adoQuery() + QStringLiteral(" Select ")
                + TFrmKategoriSec::fnkSQLKatLevel(QStringLiteral("CariKart")) + QStringLiteral(" CariID From Kx_1_1_ChKart"));
    ASSERT_TRUE(FonkDB->fnkAdoAktif(cari));
    // On the engines run here the tree column holds the category's own name and not the path from
    // the top.
    EXPECT_EQ(cari.field(QStringLiteral("TTKategoriTreeTXT")).asString(), QStringLiteral("İstanbul Şubeleri"));
    EXPECT_EQ(cari.field(QStringLiteral("TTKategoriAdiTXT")).asString(), QStringLiteral("İstanbul Şubeleri"));
    vn::db::Dataset stok;
    // The stock query goes without the tree prefix; on these engines the column looks up
    // Kategoriler directly.
    stok.setSql(QStringLiteral("Select ") + TFrmKategoriSec::fnkSQLKatLevel(QStringLiteral("StokKart"))
                + QStringLiteral(" StokID From Kx_1_1_StokKart"));
    ASSERT_TRUE(FonkDB->fnkAdoAktif(stok));
    EXPECT_EQ(stok.field(QStringLiteral("TTKategoriTreeTXT")).asString(), QStringLiteral("Hammadde"));

    vn::db::Dataset liste;
    ASSERT_TRUE(TFrmKategoriSec::fnkAdoOPEN(liste, KatCariKart2));
    // The list holds the account rows alone; the stock row 7 is left out.
    EXPECT_EQ(liste.recordCount(), 5);
}

TEST_P(FrmKategoriSecTest, MenuCommandsOpenThePickerOnTheirKind)
{
    agac();
    CoreKur();
    for (const auto& [komut, tur] : {std::pair{"MCariKategori", KatCariKart2}, std::pair{"mStokKategori", KatStokKart1}}) {
        int gosterildi = 0;
        // tur is copied under its own name because a structured binding cannot be captured
        // directly before C++20.
        betik(
            [&, tur = tur](TFrmKategoriSec& f) {
                ++gosterildi;
                EXPECT_EQ(f.EdtKatTurID->currentIndex(), int(tur));
                EXPECT_EQ(f.EdtKategoriList->nodeCount(), tur == KatCariKart2 ? 5 : 1);
                f.BTNKapatClick();
            },
            vn::ui::mrNone);
        MenuKomutlari::Calistir(QLatin1String(komut));
        // The checks inside the script would pass unnoticed if the command opened nothing; the
        // counter rules that out.
        EXPECT_EQ(gosterildi, 1) << komut;
    }
    // Registered commands outlive the test, so the two used here are taken out again.
    MenuKomutlari::Kaldir(QStringLiteral("MCariKategori"));
    MenuKomutlari::Kaldir(QStringLiteral("mStokKategori"));
}

TEST_P(FrmKategoriSecTest, ScreenshotOfAThreeLevelTree)
{
    if (!isLocal())
        GTEST_SKIP() << "one picture is enough";
    agac();
    betik(
        [](TFrmKategoriSec& f) {
            f.show();
            vn::test::processEvents(200);
            // On a real (virtual) display the screen's pixels, else the window's own painting.
            const bool ekran = QGuiApplication::platformName() == QLatin1String("xcb");
            const QString yol = vn::test::screenshotPath(ekran ? QStringLiteral("kategori-sec-xvfb.png")
                                                               : QStringLiteral("kategori-sec.png"));
            const QPixmap resim = ekran ? f.screen()->grabWindow(f.winId()) : f.grab();
            // A failed assertion returns from this step alone, which is allowed because the lambda
            // returns nothing.
            ASSERT_TRUE(resim.save(yol)) << yol.toStdString();
            EXPECT_FALSE(QImage(yol).isNull());
            EXPECT_EQ(f.EdtKategoriList->pathOf(12345),
                      (QStringList{QStringLiteral("ALICI"), QStringLiteral("Yurt İçi"), QStringLiteral("İstanbul Şubeleri")}));
            f.BTNKapatClick();
        },
        vn::ui::mrNone);
    EXPECT_EQ(FrmKategoriSec->fnkKategoriSecBul(12345, KatCariKart2), 12345);
}

VN_DB_TEST_SUITE(FrmKategoriSecTest);

// ================================================================ without a database

TEST(KategoriSqlTest, SubtreeWalkEndsOnLoops)
{
    // Each pair is a category and its parent. 5 and 9 form a loop, 6 is its own parent and 7 is a
    // top category.
    const QList<QPair<int, int>> satirlar{{2, 1}, {3, 2}, {4, 1}, {5, 9}, {9, 5}, {6, 6}, {7, 0}};
    struct Durum {
        int katID;
        QList<int> ids;
    };
    // The walk goes level by level: from 1 it takes the children 2 and 4, then 3 below 2. An id
    // met before is not taken again, so 5 ends after 9. 8 has no row and still yields itself,
    // which keeps the IN list from being empty.
    const Durum durumlar[] = {{1, {1, 2, 4, 3}}, {2, {2, 3}}, {3, {3}}, {5, {5, 9}}, {6, {6}}, {8, {8}}};
    for (const Durum& d : durumlar)
        EXPECT_EQ(AltAgacIDleri(d.katID, satirlar), d.ids) << d.katID;
    const vn::db::Query kosul = AltAgacKosulu({12345, 1000});
    // This form binds the ids as parameters in the order given, while fnkKategoriSQL_ID_Query
    // writes them into the text.
    EXPECT_EQ(kosul.sql, QStringLiteral(" and KategoriID IN (:KatAlt1,:KatAlt2) "));
    EXPECT_EQ(kosul.param(QStringLiteral("KatAlt1")).toInt(), 12345);
    EXPECT_EQ(kosul.param(QStringLiteral("KatAlt2")).toInt(), 1000);
}

TEST(KategoriSqlTest, CategoryColumnsAndTreePrefixPerKind)
{
    const QString p = QStringLiteral("Kx_1_1_");
    struct Durum {
        const char* kod;
        int tur;
        const char* beklenen;
    };
    // SQL Server reads the tree column from KategoriTreeTXT, the other two read the plain name
    // from Kategoriler. CariKart gets a second column with the name, StokKart does not. Codes are
    // matched with case, so "cariKart" gives an empty text just like the unlisted "HizmetKart".
    // Blanks are compared too.
    const Durum durumlar[] = {
        {"CariKart", VT_MSSQL,
         " (SELECT Level  FROM KategoriTreeTXT Where KategoriTreeTXT.KatID=Kx_1_1_ChKart.KategoriID) as "
         "TTKategoriTreeTXT,  ( SELECT KategoriAdi  FROM Kategoriler Where Kategoriler.KatID= "
         "Kx_1_1_ChKart.KategoriID) as TTKategoriAdiTXT, "},
        {"CariKart", VT_ACCESS,
         "  ( SELECT KategoriAdi  FROM Kategoriler Where Kategoriler.KatID= Kx_1_1_ChKart.KategoriID)  as "
         "TTKategoriTreeTXT,  ( SELECT KategoriAdi  FROM Kategoriler Where Kategoriler.KatID= "
         "Kx_1_1_ChKart.KategoriID)  as TTKategoriAdiTXT, "},
        {"CariKart", VT_MYSQL,
         "  ( SELECT KategoriAdi  FROM Kategoriler Where Kategoriler.KatID= Kx_1_1_ChKart.KategoriID)  as "
         "TTKategoriTreeTXT,  ( SELECT KategoriAdi  FROM Kategoriler Where Kategoriler.KatID= "
         "Kx_1_1_ChKart.KategoriID)  as TTKategoriAdiTXT, "},
        {"StokKart", VT_MSSQL,
         " (SELECT Level  FROM KategoriTreeTXT Where KategoriTreeTXT.KatID=Kx_1_1_StokKart.KategoriID) as "
         "TTKategoriTreeTXT, "},
        {"StokKart", VT_ACCESS,
         "  ( SELECT KategoriAdi  FROM Kategoriler Where Kategoriler.KatID= Kx_1_1_StokKart.KategoriID)  as "
         "TTKategoriTreeTXT, "},
        {"StokKart", VT_MYSQL,
         " (SELECT KategoriAdi FROM Kategoriler Where Kategoriler.KatID= Kx_1_1_StokKart.KategoriID) as "
         "TTKategoriTreeTXT,"},
        {"HizmetKart", VT_MSSQL, ""},
        {"cariKart", VT_ACCESS, ""},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(TFrmKategoriSec::KatLevelSQL(QLatin1String(d.kod), d.tur, p), QString::fromLatin1(d.beklenen))
            << d.kod << " " << d.tur;

    // The recursion starts at the rows with parent 0 and joins the children on, so a loop that
    // hangs from no top row is not reached. Names are joined without a separator and cast to 225
    // characters at each level.
    EXPECT_EQ(TFrmKategoriSec::KatTreeSQL(VT_MSSQL),
              QStringLiteral(" ;WITH KategoriTreeTXT (katID, anaKatID, level, KategoriAdi) as (    SELECT KatID, "
                             "AnaKatID,CAST(Kategoriadi AS varchar(225)) as  level ,Kategoriadi    FROM Kategoriler     "
                             "    Where AnaKatID=0    UNION ALL   SELECT c2.KatID, c2.AnaKatID, "
                             "(CAST(KategoriTreeTXT.level + c2.Kategoriadi  AS varchar(225))   ) as level "
                             ",c2.Kategoriadi   FROM Kategoriler c2      INNER JOIN KategoriTreeTXT ON "
                             "KategoriTreeTXT.katID = c2.AnaKatID ) "));
    // The other engines get a single blank, so a caller can put the prefix in front of its query
    // whatever the engine.
    EXPECT_EQ(TFrmKategoriSec::KatTreeSQL(VT_ACCESS), QStringLiteral(" "));
    EXPECT_EQ(TFrmKategoriSec::KatTreeSQL(VT_MYSQL), QStringLiteral(" "));
    // The rewrite for SQL Server leaves both pieces as they are.
    EXPECT_EQ(TFonkDB::MSSQLSorgu(TFrmKategoriSec::KatTreeSQL(VT_MSSQL), VT_MSSQL), TFrmKategoriSec::KatTreeSQL(VT_MSSQL));
    EXPECT_TRUE(TFonkDB::KuralTehlikeleri(TFrmKategoriSec::KatTreeSQL(VT_MSSQL), VT_MSSQL).isEmpty());
}

}  // namespace
