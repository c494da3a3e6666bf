/*
 * Checks how a grid's filter, sort, layout and common setup pass between the grid, its dataset and
 * the SQL built from it, on a real table of five rows. The user's choices are set on the grid, a
 * helper carries them on as dataset filter and sort texts or as an SQL condition with bound
 * values, and the rows that come back are compared by id. A filter takes effect only after
 * applyFilter, so the tests call it before they ask a helper for the result. The grid keeps a
 * plain pointer to its dataset, which makes the order of setting up and clearing away part of the
 * fixture's work.
 */
#include "support/CoreFixture.h"

#include "core/ui/Fonk.h"
#include "core/FonkDB.h"
#include "core/Globals.h"
#include "core/ui/GridYardimci.h"
#include "core/ui/ResimYardimci.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"

#include <QFile>
#include <QHeaderView>
#include <QTableView>

#include <memory>
#include <vector>

using vn::db::Dataset;
using vn::ui::DataGrid;
using vn::ui::FilterOp;
using vn::ui::GridColumn;
using vn::ui::GridEditMode;
using vn::ui::NavigatorButton;

namespace {

class FonkGridTest : public vn::test::CoreDbTest {
protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("Kx_1_1_Liste"),
                    QStringLiteral("ID:id, Unvan:text, Kod:text, Tutar:float, Tarih:date, ResimYolu:text"));
        // Rows 1 to 5 by their own ids (the cases name them): a server may step ids.
        const QString ekle =
            QStringLiteral("INSERT INTO Kx_1_1_Liste (ID, Unvan, Kod, Tutar, Tarih) VALUES (?, ?, ?, ?, ?)");
        // Raised before each insert and put in front of the row's values, so the ids follow the
        // order of the list below.
        int id = 0;
        // An invalid QVariant is bound as NULL; it stands for the missing code of row 2 and the
        // missing name of row 3.
        const QVariant yok;
        const auto tarih = [](int ay, int gun) { return QDateTime(QDate(2024, ay, gun), QTime(0, 0)); };
        // The values serve the filter cases: a comma in the name of row 1, a quote in that of row
        // 4, the amount 12.5 in rows 1 and 3, and one negative amount in row 4.
        for (const QVariantList& r : std::vector<QVariantList>{
                 {QStringLiteral("Demir, Çelik"), QStringLiteral("K1"), 12.5, tarih(1, 10)},
                 {QStringLiteral("Ahmet"), yok, 100.0, tarih(3, 1)},
                 {yok, QStringLiteral("K3"), 12.5, tarih(3, 15)},
                 {QStringLiteral("O'Neil"), QStringLiteral("K4"), -3.0, tarih(2, 1)},
                 {QStringLiteral("Zeki"), QStringLiteral("K5"), 7.0, tarih(4, 1)}})
            ASSERT_TRUE(db().exec(ekle, QVariantList{++id} + r)) << db().lastError().toStdString();

        // Sends layout files to the test's temporary folder, so that none is left over from
        // another place when the first restore is tested.
        Klasor().IniDizini = tempPath(QStringLiteral("ini"));
        ds = std::make_unique<Dataset>(&db());
        ds->setSql(QStringLiteral("Select * From Kx_1_1_Liste"));
        // Hesap exists only in the dataset and not in the table: for Tutar 12.5 the handler below
        // sets 25. Field and handler are in place before the open, so the rows have their value
        // from the start.
        ds->addCalculatedField(QStringLiteral("Hesap"), vn::db::DataType::Float);
        ds->onCalcFields = [](Dataset& d) {
            d.field(QStringLiteral("Hesap")).setValue(d.field(QStringLiteral("Tutar")).asFloat() * 2);
        };
        ASSERT_TRUE(ds->open()) << ds->lastError().toStdString();
        grid = yeniGrid();
    }
    void TearDown() override
    {
        // The grid goes first because it points to the dataset, and the dataset goes before the
        // base class clears away the connection it uses.
        grid.reset();
        ds.reset();
        // The picker is static and outlives the test, while the function a test puts there refers
        // to that test's local variables; left in place it would reach into variables that are
        // gone.
        TResimYardimci::ResimDosyasiSec = nullptr;
        CoreDbTest::TearDown();
    }

    std::unique_ptr<DataGrid> yeniGrid()
    {
        // Builds a fresh grid over the same dataset, so that a test can restore a layout into a
        // grid that has not been changed.
        auto g = std::make_unique<DataGrid>();
        g->setDataset(ds.get());
        for (const char* ad : {"ID", "Unvan", "Kod", "Tutar", "Tarih", "Hesap"})
            g->addColumn(GridColumn::field(QString::fromLatin1(ad)));
        return g;
    }

    // Walks the dataset itself, so a filter set on it limits the ids and its sort orders them. The
    // walk moves the current record and leaves it at the end.
    std::vector<int> idler(Dataset& d)
    {
        std::vector<int> out;
        for (d.first(); !d.eof(); d.next())
            out.push_back(d.field(QStringLiteral("ID")).asInteger());
        return out;
    }

    std::unique_ptr<Dataset> ds;
    std::unique_ptr<DataGrid> grid;
};

TEST_P(FonkGridTest, FilterAndSortReachTheDatasetAndLeaveIt)
{
    // Row 2 has no code and row 3 has no name, so only row 3 meets both conditions.
    grid->filter().setNotEmpty(QStringLiteral("Kod"));
    grid->filter().setEmpty(QStringLiteral("Unvan"));
    grid->applyFilter();
    grid->setSort(QStringLiteral("Unvan"), Qt::AscendingOrder);
    // The last argument adds the column to the sort; without it, Tarih would replace Unvan.
    grid->setSort(QStringLiteral("Tarih"), Qt::DescendingOrder, true);

    // The returned text comes from the grid's filter alone: the text passed as third argument does
    // not appear in it. The same call also switches on the dataset's filter and hands it the sort.
    EXPECT_EQ(Fonk->cxFilterToDateSetAcKapa(*grid, *ds, QStringLiteral("yok sayılır"), true),
              QStringLiteral("([Kod] <>NULL) AND ([Unvan] =NULL)"));
    EXPECT_TRUE(ds->filtered());
    EXPECT_EQ(idler(*ds), std::vector<int>{3});
    EXPECT_EQ(ds->sort(), QStringLiteral("[Unvan] ASC,[Tarih] DESC"));
    EXPECT_EQ(grid->sortColumns().size(), 2) << "a sort of data columns stays on the grid";

    // With false the filter is taken off the dataset again, its text as well as its switch.
    EXPECT_EQ(Fonk->cxFilterToDateSetAcKapa(*grid, *ds, QString(), false), QString());
    EXPECT_FALSE(ds->filtered());
    EXPECT_TRUE(ds->filter().isEmpty());
    EXPECT_EQ(idler(*ds).size(), 5u);

    // The data-source form moves the filter only.
    ds->setSort(QString());
    grid->filter().clear();
    // The amounts above 10 are 12.5, 100 and 12.5, in rows 1 to 3.
    grid->filter().setCondition(QStringLiteral("Tutar"), FilterOp::Greater, 10.0);
    grid->applyFilter();
    EXPECT_EQ(Fonk->cxFilterAcKapaDS(*grid, *ds, QString(), true), QStringLiteral("([Tutar] > 10)"));
    EXPECT_EQ(idler(*ds), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(ds->sort().isEmpty());
    EXPECT_EQ(Fonk->cxFilterAcKapaDS(*grid, *ds, QString(), false), QString());
    EXPECT_EQ(idler(*ds).size(), 5u);
}

TEST_P(FonkGridTest, ACalculatedColumnNeverReachesTheSort)
{
    grid->setSort(QStringLiteral("Unvan"), Qt::AscendingOrder);
    // Placed between two data columns to show that it is dropped while the columns around it keep
    // their order and directions.
    grid->setSort(QStringLiteral("Hesap"), Qt::DescendingOrder, true);
    grid->setSort(QStringLiteral("Tarih"), Qt::DescendingOrder, true);
    // Empty because no filter is set; the sort is handed over all the same.
    EXPECT_EQ(Fonk->cxFilterToDateSetAcKapa(*grid, *ds, QString(), true), QString());
    EXPECT_EQ(ds->sort(), QStringLiteral("[Unvan] ASC,[Tarih] DESC"));
    EXPECT_TRUE(grid->sortColumns().isEmpty()) << "the grid's sorting is cleared";
    EXPECT_TRUE(Fonk->CxSirala(*grid).isEmpty());
}

// The header sort as an order text for the pages: columns of the list's
// own table only, each with its direction; nothing for the rest.
TEST_P(FonkGridTest, TheHeaderSortAsAnOrderText)
{
    // A sub-select column is a data field of the dataset but not of the table.
    Dataset alt(&db());
    // EnBuyuk arrives from the database like an ordinary field, so being a data field is not
    // enough for a column to enter the order text; it must belong to the table.
    alt.setSql(QStringLiteral("Select (select max(Tutar) from Kx_1_1_Liste) as EnBuyuk, * From Kx_1_1_Liste"));
    alt.addCalculatedField(QStringLiteral("Hesap"), vn::db::DataType::Float);
    ASSERT_TRUE(alt.open()) << alt.lastError().toStdString();
    grid->setDataset(&alt);
    grid->addColumn(GridColumn::field(QStringLiteral("EnBuyuk")));
    // A column without a field name, as for a button.
    GridColumn bos;
    bos.name = QStringLiteral("Dugme");
    grid->addColumn(bos);

    const struct {
        std::vector<std::pair<const char*, Qt::SortOrder>> sira;
        const char* metin;
    } durumlar[] = {
        {{}, ""},
        {{{"Unvan", Qt::AscendingOrder}}, "Unvan ASC"},
        {{{"Tarih", Qt::DescendingOrder}, {"Kod", Qt::AscendingOrder}}, "Tarih DESC, Kod ASC"},
        {{{"Hesap", Qt::AscendingOrder}}, ""},                                   // calculated
        {{{"EnBuyuk", Qt::DescendingOrder}}, ""},                                // sub-select
        {{{"Dugme", Qt::AscendingOrder}}, ""},                                   // no field
        {{{"Hesap", Qt::AscendingOrder}, {"Tutar", Qt::DescendingOrder}}, "Tutar DESC"},
    };
    for (const auto& d : durumlar) {
        grid->clearSort();
        // The first column of a case starts a new sort and the following ones are added, so the
        // order in the list is the order of the sort.
        bool ekle = false;
        for (const auto& [sutun, yon] : d.sira) {
            grid->setSort(QLatin1String(sutun), yon, ekle);
            ekle = true;
        }
        // This text has no brackets and a blank after the comma, unlike the sort text given to the
        // dataset. Where a calculated column stands in front, as with Hesap and Tutar, the
        // remaining column moves up to the first place.
        EXPECT_EQ(TGridYardimci::CxSirala(*grid), QLatin1String(d.metin)) << d.metin;
    }
    // An unknown column and a closed list give nothing.
    grid->clearSort();
    grid->setSort(QStringLiteral("YokBoyle"), Qt::AscendingOrder);
    EXPECT_TRUE(TGridYardimci::CxSirala(*grid).isEmpty());
    grid->setSort(QStringLiteral("Unvan"), Qt::AscendingOrder);
    alt.close();
    EXPECT_TRUE(TGridYardimci::CxSirala(*grid).isEmpty());
    // The local dataset ends with this test, so the grid is set back to the fixture's one before
    // that happens.
    grid->setDataset(ds.get());
}

// A click on a header hands the change on after the grid's own sort; the
// check and button columns sort nothing and a gone window hears nothing.
TEST_P(FonkGridTest, AHeaderClickThatSortsIsHandedOn)
{
    GridColumn isaret;
    isaret.name = QStringLiteral("Isaret");
    isaret.isCheck = true;
    grid->addColumn(isaret);
    GridColumn dugme;
    dugme.name = QStringLiteral("Dugme");
    grid->addColumn(dugme);
    // Stands for the window that listens. It is the context of the connection, so its end also
    // ends the notifications.
    auto pencere = std::make_unique<QObject>();
    QStringList gorulen;
    // The function reads the sort text at the moment it is called; the texts collected show that
    // the grid had already sorted by then.
    TGridYardimci::SiralamaDegisince(*grid, pencere.get(), [&] { gorulen << grid->sortText(); });
    QHeaderView* baslik = grid->view()->horizontalHeader();
    // Emits the header's own signal, which takes the same path as a mouse click without needing a
    // visible grid. The header works with positions, so the column name is translated first.
    const auto tikla = [&](const char* sutun) { emit baslik->sectionClicked(grid->columnIndex(QLatin1String(sutun))); };

    // The first click sorts upwards and the second turns the direction round. The clicks on the
    // check and button columns add no entry, which leaves two.
    tikla("Unvan");
    tikla("Unvan");
    tikla("Isaret");
    tikla("Dugme");
    EXPECT_EQ(gorulen, QStringList({QStringLiteral("[Unvan] ASC"), QStringLiteral("[Unvan] DESC")}));
    pencere.reset();
    // The column can be sorted, so only the missing listener explains why the count stays at 2.
    tikla("Tarih");
    EXPECT_EQ(gorulen.size(), 2);
}

TEST_P(FonkGridTest, GridFilterBecomesABoundCondition)
{
    struct Durum {
        const char* ad;
        std::function<void(vn::ui::GridFilter&)> filtre;
        std::vector<int> beklenen;
    };
    // The expected ids follow from the five rows. For the two columns, amounts from 7 up are in
    // rows 1, 2, 3 and 5, and row 2 drops out because it has no code. The Like text matches no
    // name, since it is compared as a value; read as SQL its OR would return every row.
    const std::vector<Durum> durumlar = {
        {"text with a comma", [](auto& f) { f.setCondition("Unvan", FilterOp::Equal, QStringLiteral("Demir, Çelik")); }, {1}},
        {"number", [](auto& f) { f.setCondition("Tutar", FilterOp::Equal, 12.5); }, {1, 3}},
        {"negative number", [](auto& f) { f.setCondition("Tutar", FilterOp::Less, -1.5); }, {4}},
        {"quote in a value", [](auto& f) { f.setCondition("Unvan", FilterOp::Equal, QStringLiteral("O'Neil")); }, {4}},
        {"value that tries to change the statement",
         [](auto& f) { f.setCondition("Unvan", FilterOp::Like, QStringLiteral("%' OR '1'='1%")); }, {}},
        {"date", [](auto& f) { f.setCondition("Tarih", FilterOp::GreaterEqual, QDate(2024, 3, 1)); }, {2, 3, 5}},
        {"chosen values", [](auto& f) { f.setValues("Unvan", {QStringLiteral("Ahmet"), QStringLiteral("Zeki")}); }, {2, 5}},
        {"two columns",
         [](auto& f) {
             f.setNotEmpty("Kod");
             f.setCondition("Tutar", FilterOp::GreaterEqual, 7);
         },
         {1, 3, 5}},
        {"empty", [](auto& f) { f.setEmpty("Kod"); }, {2}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        grid->filter().clear();
        d.filtre(grid->filter());
        grid->applyFilter();
        const vn::ui::BoundCondition k = Fonk->CxSorguSQLYap(*grid);
        // The condition is made to be joined between an existing Where and an Order By: it brings
        // its own AND in front and a blank behind. That is why the query below starts with ID>0
        // and adds "Order By" without a space.
        ASSERT_TRUE(k.sql.startsWith(QStringLiteral(" AND "))) << k.sql.toStdString();
        EXPECT_TRUE(k.sql.endsWith(u' '));
        for (const auto& p : k.params) {
            if (p.second.typeId() == QMetaType::QString) {
                EXPECT_FALSE(k.sql.contains(p.second.toString())) << "values are never SQL text";
            }
        }

        Dataset q;
        q.setSql(QStringLiteral("Select ID From Kx_1_1_Liste Where ID>0") + k.sql + QStringLiteral("Order By ID"));
        // The condition names its parameters and k.params holds their values; a query that takes
        // the text must take the parameters too, or the names stay unbound.
        for (const auto& p : k.params)
            q.setParam(p.first, p.second);
        ASSERT_TRUE(FonkDB->fnkAdoAktif(q)) << k.sql.toStdString();
        EXPECT_EQ(idler(q), d.beklenen) << k.sql.toStdString();
    }

    // Without a filter there is neither text nor parameter, so the result can be joined to a query
    // unconditionally.
    grid->clearFilter();
    const vn::ui::BoundCondition bos = Fonk->CxSorguSQLYap(*grid);
    EXPECT_TRUE(bos.sql.isEmpty());
    EXPECT_TRUE(bos.params.isEmpty());
}

TEST_P(FonkGridTest, LayoutFileIsWrittenOnFirstRestoreAndSortingClearedAfterwards)
{
    const QString yol = Klasor().IniDizini + QStringLiteral("/cxListe1.ini");
    const QStringList tasarim = grid->columnOrder();
    grid->setSort(QStringLiteral("Unvan"), Qt::AscendingOrder);
    // Makes sure the next call meets the case without a file, in which it stores the current
    // layout before it restores it.
    ASSERT_FALSE(QFile::exists(yol));
    Fonk->CxIniKaydetYukle(*grid, QStringLiteral("cxListe1.ini"), QStringLiteral("YUKLE"));
    EXPECT_TRUE(QFile::exists(yol)) << "the design layout is stored first";
    EXPECT_EQ(grid->columnOrder(), tasarim) << "and restored unchanged";
    EXPECT_TRUE(grid->sortColumns().isEmpty());

    // Order, width, visibility and sort all differ from the design now, so the second grid can
    // only get these values from the file.
    grid->moveColumn(QStringLiteral("Tutar"), 1);
    grid->setColumnWidth(QStringLiteral("Unvan"), 240);
    grid->setColumnVisible(QStringLiteral("Kod"), false);
    grid->setSort(QStringLiteral("Tarih"), Qt::DescendingOrder);
    Fonk->CxIniKaydetYukle(*grid, QStringLiteral("cxListe1.ini"), QStringLiteral("KAYDET"));
    EXPECT_TRUE(grid->sortColumns().isEmpty());

    auto ikinci = yeniGrid();
    // The band is added before the restore, to see that it survives it. The file was written by
    // the form without bands and is read here by the one for banded grids.
    ikinci->addBand(QStringLiteral("Kart"), {QStringLiteral("ID"), QStringLiteral("Unvan")});
    Fonk->CxIniKaydetYukleBand(*ikinci, QStringLiteral("cxListe1.ini"), QStringLiteral("YUKLE"));
    EXPECT_EQ(ikinci->columnOrder(), grid->columnOrder());
    EXPECT_EQ(ikinci->columnWidth(QStringLiteral("Unvan")), 240);
    EXPECT_FALSE(ikinci->isColumnVisible(QStringLiteral("Kod")));
    EXPECT_TRUE(ikinci->sortColumns().isEmpty()) << "a stored sort is cleared after the restore";
    EXPECT_EQ(ikinci->bandCaptions(), QStringList{QStringLiteral("Kart")});
}

TEST_P(FonkGridTest, CommonSetupByMode)
{
    struct Durum {
        TCxIslemTipi tip;
        GridEditMode mod;
    };
    for (const Durum& d : std::vector<Durum>{{ITDuzelEkle, GridEditMode::EditAppend},
                                             {ITSadeceDuzelt, GridEditMode::EditOnly},
                                             {ITSaltOkunur, GridEditMode::ReadOnly}}) {
        SCOPED_TRACE(int(d.tip));
        // One grid serves the three modes, so the sort and the filter are set again in each round;
        // otherwise only the first would show that the setup clears them.
        grid->setSort(QStringLiteral("Unvan"), Qt::AscendingOrder);
        grid->filter().setNotEmpty(QStringLiteral("Kod"));
        grid->applyFilter();
        Fonk->CxDuzenleme(*grid, d.tip);
        EXPECT_EQ(grid->mode(), d.mod);
        EXPECT_TRUE(grid->sortColumns().isEmpty());
        EXPECT_TRUE(grid->activeFilter().isEmpty());
        EXPECT_TRUE(grid->view()->tabKeyNavigation());
        EXPECT_FALSE(grid->view()->verticalHeader()->isHidden()) << "row indicator";
        EXPECT_EQ(grid->view()->verticalHeader()->width(), 15);
        EXPECT_TRUE(grid->navigatorVisible());
        for (NavigatorButton b : {NavigatorButton::First, NavigatorButton::PriorPage, NavigatorButton::Prior,
                                  NavigatorButton::Next, NavigatorButton::NextPage, NavigatorButton::Last,
                                  NavigatorButton::SaveBookmark, NavigatorButton::GotoBookmark, NavigatorButton::Filter})
            EXPECT_TRUE(grid->navigatorButtonVisible(b)) << int(b);
        // The buttons that change or refresh records stay hidden in the mode that allows appending
        // as well; the mode governs the grid's editing, not the navigator.
        for (NavigatorButton b : {NavigatorButton::Insert, NavigatorButton::Append, NavigatorButton::Delete,
                                  NavigatorButton::Edit, NavigatorButton::Post, NavigatorButton::Cancel,
                                  NavigatorButton::Refresh})
            EXPECT_FALSE(grid->navigatorButtonVisible(b)) << int(b);
        EXPECT_FALSE(grid->newItemRowVisible());
        EXPECT_EQ(grid->newItemRowText(), QStringLiteral("Yeni Kayıt Eklemek için tıklayın."));
        EXPECT_EQ(grid->newItemRowSeparator(), 1);
    }
}

TEST_P(FonkGridTest, PictureChosenForTheRecord)
{
    int sorulan = 0;
    QString secilen = QStringLiteral("/resimler/urun.png");
    // Takes the place of the file dialog. It captures by reference, so changing secilen between
    // the calls changes the next answer, and sorulan tells whether the user would have been asked
    // at all.
    TResimYardimci::ResimDosyasiSec = [&] {
        ++sorulan;
        return secilen;
    };
    Dataset kayit(&db());
    kayit.setSql(QStringLiteral("Select * From Kx_1_1_Liste Where ID=2"));
    Fonk->ResimYukle(kayit);
    EXPECT_EQ(sorulan, 0) << "a closed dataset: nothing happens";

    ASSERT_TRUE(kayit.open());
    // An empty path is what a cancelled dialog returns. The question is asked, but the record must
    // not enter edit mode.
    secilen.clear();
    Fonk->ResimYukle(kayit);
    EXPECT_EQ(sorulan, 1);
    EXPECT_FALSE(kayit.isEditing()) << "cancelled";

    secilen = QStringLiteral("/resimler/urun.png");
    Fonk->ResimYukle(kayit);
    // ResimYukle puts the record into edit mode and sets the path, then leaves it open; the path
    // reaches the table only with the post below.
    EXPECT_TRUE(kayit.isEditing());
    EXPECT_EQ(kayit.field(QStringLiteral("ResimYolu")).asString(), secilen);
    ASSERT_TRUE(kayit.post());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ResimYolu FROM Kx_1_1_Liste WHERE ID=2")).toString(), secilen);
}

VN_DB_TEST_SUITE(FonkGridTest);

}  // namespace
