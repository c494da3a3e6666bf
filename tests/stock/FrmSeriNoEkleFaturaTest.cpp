// The serial-number window of a document line: the scan flow (Enter adds,
// empties the combo, keeps the focus) up to the line's quantity; a row typed
// into the grid passes the same guards; the clean-up on showing; the two
// refusals before the window opens; the combos and the drop-downs by the
// line's direction; the grid's delete button; screenshot.
#include "StokFixture.h"

#include "core/FonkDB.h"
#include "platform/ui/ModalRunner.h"
#include "stock/FrmSeriNoEkleFatura.h"
#include "stock/SeriNoKurali.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>

namespace {

using vn::ui::ModalRunner;

// Plays the serial-number window on stored movement lines: hareket writes a line, satir loads it
// into a dataset, and ac hands that dataset to fnkSeriNoGirAc with a script that types, scans or
// clicks. What was kept is read back from the table with seriler, not from the window. The
// direction of a line decides most of the behaviour: IslemKodu 1 is a purchase, which brings
// serials in, and 0 a sale, which may only use serials already bought. The lines hang on the one
// card that SetUp creates, apart from the line made without a card for the first refusal.
class FrmSeriNoEkleFaturaTest : public StokTest {
protected:
    void SetUp() override
    {
        StokTest::SetUp();
        // The base SetUp may have skipped or failed, which does not leave this function by itself;
        // without the check the card would be inserted regardless.
        if (IsSkipped() || HasFatalFailure())
            return;
        kart = stok(QStringLiteral("AKILLI TELEFON X1"));
    }
    void TearDown() override
    {
        // The script ac registered is kept by class name and would otherwise still be there for a
        // later test.
        ModalRunner::removeScript(QStringLiteral("TfrmSeriNoEkleFatura"));
        StokTest::TearDown();
    }
    // The caller's line dataset on one movement row.
    void satir(vn::db::Dataset& ds, int id)
    {
        // An id of 0 matches no movement, which gives an open dataset without rows; the test of
        // the refusals appends its unsaved line to one.
        ds.setSql(QStringLiteral("Select * from Kx_1_1_CariHareket Where CariHareketID=%1").arg(id));
        // ASSERT_TRUE returns from the function it stands in, so it needs a void helper, and the
        // dataset is therefore passed in by the caller.
        ASSERT_TRUE(FonkDB->fnkAdoAktif(ds));
    }
    void ac(vn::db::Dataset& line, const std::function<void(TfrmSeriNoEkleFatura&)>& oyna)
    {
        // The scripts take the test's locals by reference; that holds because the window runs and
        // closes inside ac. The mrOk is the same for each script, so what ends up stored comes
        // from the rows posted while the script plays.
        ModalRunner::script(QStringLiteral("TfrmSeriNoEkleFatura"), [oyna](vn::ui::Form& f) {
            oyna(static_cast<TfrmSeriNoEkleFatura&>(f));
            return vn::ui::mrOk;
        });
        FormGetir(frmSeriNoEkleFatura)->fnkSeriNoGirAc(line);
    }
    QStringList seriler(int hareketID)
    {
        QStringList l;
        // Sorted by SeriNoID, so the list shows the order of entry and not the alphabet: a sale of
        // ST-2 and then ST-1 reads back in that order.
        QSqlQuery q = db().query(
            QStringLiteral("Select SeriNoTXT from Kx_1_1_StokSeriNoHareket Where CariHareketID=? Order by SeriNoID"),
            {hareketID});
        while (q.next())
            l << q.value(0).toString();
        return l;
    }
    // StokID of the card, set by SetUp for each test anew.
    int kart = 0;
};

TEST_P(FrmSeriNoEkleFaturaTest, ScanFlowStopsAtTheQuantity)
{
    // A quantity of 2 against three scans, so the third is the one over the limit. The account 3
    // is there to be found again in the stored serial rows.
    const int alis = hareket(kart, 1, 1, {{QStringLiteral("Miktar"), 2}, {QStringLiteral("CariID"), 3}});
    vn::db::Dataset line;
    satir(line, alis);
    ac(line, [&](TfrmSeriNoEkleFatura& f) {
        vn::test::showActive(&f);
        // One round is what a scanner does: text into the combo, then Enter. The combo must be
        // empty after the refused third scan too, or the next scan would be added to leftover
        // text.
        for (const char* s : {"IMEI-1", "IMEI-2", "IMEI-3"}) {
            f.CmbSeriNo->lineEdit()->setFocus();
            f.CmbSeriNo->setEditText(QLatin1String(s));
            vn::test::clickKey(f.CmbSeriNo->lineEdit(), Qt::Key_Return);
            EXPECT_TRUE(f.CmbSeriNo->currentText().isEmpty());
        }
        QWidget* odak = QApplication::focusWidget();
        // In an editable combo the inner line edit usually holds the focus, so the combo itself or
        // a child of it is accepted.
        EXPECT_TRUE(odak == f.CmbSeriNo || f.CmbSeriNo->isAncestorOf(odak)) << (odak ? odak->metaObject()->className() : "none");
    });
    EXPECT_EQ(seriler(alis), (QStringList{"IMEI-1", "IMEI-2"}));
    EXPECT_TRUE(vn::test::dialogs().shown(kSeriNoFazlaMesaji));
    // The window fills these columns from the line: its card, its direction and its account.
    QSqlQuery q = db().query(QStringLiteral("Select StokID, IslemKodu, CariID from Kx_1_1_StokSeriNoHareket"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), kart);
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toInt(), 3);
}

TEST_P(FrmSeriNoEkleFaturaTest, RowTypedIntoTheGridPassesTheSameGuards)
{
    // A quantity of 5 is more than either script types, so the quantity cannot be the reason for a
    // refusal here.
    const int alis = hareket(kart, 1, 1, {{QStringLiteral("Miktar"), 5}});
    const int satis = hareket(kart, 1, 0, {{QStringLiteral("Miktar"), 5}});
    vn::db::Dataset alisSatiri, satisSatiri;
    satir(alisSatiri, alis);
    satir(satisSatiri, satis);
    const auto yaz = [](TfrmSeriNoEkleFatura& f, const char* seri) {
        f.AdoSeriNo->append();
        f.AdoSeriNo->field(QStringLiteral("SeriNoTXT")).setValue(QLatin1String(seri));
        // A refused post leaves the row in edit; cancelling drops it, so the next append starts
        // from a clean state.
        if (!f.AdoSeriNo->post())
            f.AdoSeriNo->cancel();
    };
    ac(alisSatiri, [&](TfrmSeriNoEkleFatura& f) {
        yaz(f, "A-1");
        yaz(f, "A-1");  // bought twice
    });
    // Has to follow the purchase: A-1 can be sold only because the run above stored it as bought,
    // while the other serial has no purchase and is refused.
    ac(satisSatiri, [&](TfrmSeriNoEkleFatura& f) {
        yaz(f, "HİÇ-ALINMADI");
        yaz(f, "A-1");
        EXPECT_EQ(f.CmbSeriNo->count(), 0);
    });
    // A-1 stands once on each line: the second purchase was turned away, and so was the sale of
    // the serial that was not bought.
    EXPECT_EQ(seriler(alis), QStringList{"A-1"});
    EXPECT_EQ(seriler(satis), QStringList{"A-1"});
    const QStringList mesajlar = vn::test::dialogs().texts();
    EXPECT_TRUE(mesajlar.contains(QStringLiteral("Seri Numarası zaten alış yapılmış..")));
    EXPECT_TRUE(mesajlar.contains(QStringLiteral(
        "Alışı yapılan böyle bir seri no yok. Alış işlemi yapılmayan ürün seri numarası çıkışı yapılamaz.")));
}

TEST_P(FrmSeriNoEkleFaturaTest, RefusalsCleanUpAndCombos)
{
    auto& dlg = vn::test::dialogs();
    vn::db::Dataset bos;
    // Card 0 means the line has no stock card, which is the first refusal.
    const int kartsiz = hareket(0, 1, 1);
    satir(bos, kartsiz);
    // Called directly and not through ac: the refusal comes before the window opens, so no script
    // is needed.
    FormGetir(frmSeriNoEkleFatura)->fnkSeriNoGirAc(bos);
    EXPECT_TRUE(dlg.shown(QStringLiteral("Seri No girilecek stok bulunamadı!")));
    // A line not stored yet.
    vn::db::Dataset yeni;
    satir(yeni, 0);
    yeni.append();
    // With a card set, the line passes the first check and is stopped by the second, for want of a
    // stored movement.
    yeni.field(QStringLiteral("StokID")).setValue(kart);
    FormGetir(frmSeriNoEkleFatura)->fnkSeriNoGirAc(yeni);
    EXPECT_TRUE(dlg.shown(QStringLiteral("İşlem yapılacak geçerli bir kayıt yok!")));
    // Drops the appended row, so it does not reach the table.
    yeni.cancel();

    // A serial hanging on a movement marked Silindi: the clean-up on showing must remove it,
    // although the window is opened for a different line.
    const int silinen = hareket(kart, 1, 1, {{QStringLiteral("Miktar"), 1}, {QStringLiteral("Silindi"), true}});
    ekle(QStringLiteral("Kx_1_1_StokSeriNoHareket"), {{QStringLiteral("SeriNoTXT"), QStringLiteral("ESKİ")},
                                                      {QStringLiteral("StokID"), kart},
                                                      {QStringLiteral("IslemKodu"), 1},
                                                      {QStringLiteral("CariHareketID"), silinen}});
    // The counterpart on a live purchase, which the clean-up must leave alone and the sale line
    // must be offered.
    const int alis = hareket(kart, 1, 1, {{QStringLiteral("Miktar"), 1}});
    ekle(QStringLiteral("Kx_1_1_StokSeriNoHareket"), {{QStringLiteral("SeriNoTXT"), QStringLiteral("YENİ")},
                                                      {QStringLiteral("StokID"), kart},
                                                      {QStringLiteral("IslemKodu"), 1},
                                                      {QStringLiteral("CariHareketID"), alis}});
    const int satis = hareket(kart, 1, 0, {{QStringLiteral("Miktar"), 1}});
    vn::db::Dataset satisSatiri, alisSatiri;
    satir(satisSatiri, satis);
    satir(alisSatiri, alis);
    ac(satisSatiri, [&](TfrmSeriNoEkleFatura& f) {
        f.SeriNoListesiHazirla(f.CmbSeriNo);
        QStringList l;
        for (int i = 0; i < f.CmbSeriNo->count(); ++i)
            l << f.CmbSeriNo->itemText(i);
        EXPECT_EQ(l, QStringList{QStringLiteral("YENİ")});  // ESKİ's line is deleted
        // A purchase line has no serials to choose from, so its combo stays empty even though YENİ
        // is in stock for the same card.
        QComboBox alisCombo;
        f.fnkComboBoxSeriNoStok(&alisCombo, alisSatiri);
        EXPECT_EQ(alisCombo.count(), 0);
    });
    // ESKİ is gone from the table itself, not just hidden from the list.
    EXPECT_TRUE(seriler(silinen).isEmpty());
    EXPECT_EQ(seriler(alis), QStringList{QStringLiteral("YENİ")});
}

// Opening a drop-down (the entry combo's or the grid cell's) makes it
// list-only on a sale line and free on a purchase line; a listed serial
// chosen in either is stored.
TEST_P(FrmSeriNoEkleFaturaTest, DropDownsListOnlyOnSaleLines)
{
    // Two bought serials and a sale line for two, so the sale below can use up both, one through
    // the entry combo and one through the grid.
    const int alis = hareket(kart, 1, 1, {{QStringLiteral("Miktar"), 3}});
    for (const char* s : {"ST-1", "ST-2"})
        ekle(QStringLiteral("Kx_1_1_StokSeriNoHareket"), {{QStringLiteral("SeriNoTXT"), QLatin1String(s)},
                                                          {QStringLiteral("StokID"), kart},
                                                          {QStringLiteral("IslemKodu"), 1},
                                                          {QStringLiteral("CariHareketID"), alis}});
    const int satis = hareket(kart, 1, 0, {{QStringLiteral("Miktar"), 2}});
    vn::db::Dataset alisSatiri, satisSatiri;
    satir(alisSatiri, alis);
    satir(satisSatiri, satis);
    const auto ogeler = [](QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    // The grid cell's editor, as a click on it opens it.
    const auto hucreEditoru = [](TfrmSeriNoEkleFatura& f, int satirNo) -> QComboBox* {
        // Making the cell current and calling edit lets the view create the delegate's editor as a
        // child of its viewport, where it is found by type. The result is null when no combo was
        // opened, so callers check it before use.
        QTableView* v = f.GrdSeriNo->view();
        const QModelIndex i = v->model()->index(satirNo, f.GrdSeriNo->columnIndex(QStringLiteral("SeriNoTXT")));
        v->setCurrentIndex(i);
        v->edit(i);
        return v->viewport()->findChild<QComboBox*>();
    };
    ac(satisSatiri, [&](TfrmSeriNoEkleFatura& f) {
        vn::test::showActive(&f);
        EXPECT_TRUE(f.CmbSeriNo->isEditable());  // scanning works before the list is opened
        // Opening the list is what fills the combo and changes its mode; it is closed at once, and
        // the mode stays.
        f.CmbSeriNo->showPopup();
        f.CmbSeriNo->hidePopup();
        EXPECT_FALSE(f.CmbSeriNo->isEditable());
        EXPECT_EQ(ogeler(f.CmbSeriNo), (QStringList{"ST-1", "ST-2"}));
        // Index 1 is ST-2. A list-only combo has no line edit, so Enter goes to the combo itself,
        // and being emptied shows as index -1 instead of an empty text.
        f.CmbSeriNo->setCurrentIndex(1);
        vn::test::clickKey(f.CmbSeriNo, Qt::Key_Return);  // the scan flow without a line edit
        EXPECT_EQ(f.CmbSeriNo->currentIndex(), -1);
        // A row typed into the grid: its cell offers only the listed serials.
        f.AdoSeriNo->append();
        QComboBox* ed = hucreEditoru(f, f.AdoSeriNo->currentRow());
        ASSERT_NE(ed, nullptr);
        EXPECT_FALSE(ed->isEditable());
        EXPECT_EQ(ogeler(ed), (QStringList{"ST-1"}));  // ST-2 is sold now
        ed->setCurrentIndex(0);
        QTableView* v = f.GrdSeriNo->view();
        // Writes the editor's choice into the row through the delegate, as leaving the cell would;
        // only the post after it stores the serial.
        v->itemDelegate()->setModelData(ed, v->model(), v->currentIndex());
        EXPECT_TRUE(f.AdoSeriNo->post());
    });
    // ST-2 was sold first through the combo, ST-1 second through the grid.
    EXPECT_EQ(seriler(satis), (QStringList{"ST-2", "ST-1"}));
    // The same steps on the purchase line: the drop-down offers nothing and typing stays possible.
    ac(alisSatiri, [&](TfrmSeriNoEkleFatura& f) {
        vn::test::showActive(&f);
        f.CmbSeriNo->showPopup();
        f.CmbSeriNo->hidePopup();
        EXPECT_TRUE(f.CmbSeriNo->isEditable());
        EXPECT_EQ(f.CmbSeriNo->count(), 0);
        // Row 0 already holds a serial, and the editor must show it although its list is empty.
        QComboBox* ed = hucreEditoru(f, 0);
        ASSERT_NE(ed, nullptr);
        EXPECT_TRUE(ed->isEditable());
        EXPECT_EQ(ed->count(), 0);
        EXPECT_EQ(ed->currentText(), QStringLiteral("ST-1"));
    });
}

// "[ SİL ]" is a button in every row of the grid: it deletes that row after
// the question, and nothing on No.
TEST_P(FrmSeriNoEkleFaturaTest, DeleteButtonOfTheGridRow)
{
    const int alis = hareket(kart, 1, 1, {{QStringLiteral("Miktar"), 3}});
    for (const char* s : {"D-1", "D-2", "D-3"})
        ekle(QStringLiteral("Kx_1_1_StokSeriNoHareket"), {{QStringLiteral("SeriNoTXT"), QLatin1String(s)},
                                                          {QStringLiteral("StokID"), kart},
                                                          {QStringLiteral("IslemKodu"), 1},
                                                          {QStringLiteral("CariHareketID"), alis}});
    vn::db::Dataset line;
    satir(line, alis);
    auto& dlg = vn::test::dialogs();
    // Two answers are lined up for the same question and used in turn: No for the first click, Yes
    // for the second.
    dlg.answerNo(QStringLiteral("Seri Numarasını silmek istiyor musunuz?"));
    dlg.answerYes(QStringLiteral("Seri Numarasını silmek istiyor musunuz?"));
    ac(line, [&](TfrmSeriNoEkleFatura& f) {
        const int kolon = f.GrdSeriNo->columnIndex(QStringLiteral("BTNSil"));
        ASSERT_GE(kolon, 0);
        // Row 1 is D-2, a middle row, so deleting the first or the last one by mistake would show
        // in the result.
        const QModelIndex hucre = f.GrdSeriNo->view()->model()->index(1, kolon);
        EXPECT_EQ(hucre.data().toString(), QStringLiteral("[ SİL ]"));
        EXPECT_FALSE(hucre.flags() & Qt::ItemIsEditable);
        // True means the click reached a button, whatever the answer to the question: the row
        // count is still 3 after No.
        EXPECT_TRUE(f.GrdSeriNo->clickButton(QStringLiteral("BTNSil"), 1));  // No
        EXPECT_EQ(f.AdoSeriNo->recordCount(), 3);
        EXPECT_TRUE(f.GrdSeriNo->clickButton(QStringLiteral("BTNSil"), 1));  // Yes: the clicked row, not the first
        EXPECT_EQ(f.AdoSeriNo->recordCount(), 2);
        // False where there is nothing to press: row 5 is beyond the two rows left, and SeriNoTXT
        // is not a button column.
        EXPECT_FALSE(f.GrdSeriNo->clickButton(QStringLiteral("BTNSil"), 5));
        EXPECT_FALSE(f.GrdSeriNo->clickButton(QStringLiteral("SeriNoTXT"), 0));
    });
    EXPECT_EQ(seriler(alis), (QStringList{"D-1", "D-3"}));
}

// Entering the grid of a line without serials starts a row to type into;
// with rows there, entering it adds nothing.
TEST_P(FrmSeriNoEkleFaturaTest, EnteringAnEmptyGridStartsARow)
{
    const int alis = hareket(kart, 1, 1, {{QStringLiteral("Miktar"), 2}});
    vn::db::Dataset line;
    satir(line, alis);
    ac(line, [&](TfrmSeriNoEkleFatura& f) {
        vn::test::showActive(&f);
        // Focus alone must start the row; the events are processed before the state is read, so
        // that work queued by the focus change is done.
        f.GrdSeriNo->view()->setFocus();
        vn::test::processEvents(10);
        EXPECT_EQ(f.AdoSeriNo->state(), vn::db::DatasetState::Insert);
        f.AdoSeriNo->field(QStringLiteral("SeriNoTXT")).setValue(QStringLiteral("G-1"));
        EXPECT_TRUE(f.AdoSeriNo->post());
        // The focus has to leave the grid first, since setting it on a widget that already has it
        // brings no new focus event.
        f.CmbSeriNo->setFocus();
        f.GrdSeriNo->view()->setFocus();
        vn::test::processEvents(10);
        // G-1 is now a row of the grid, so the second entry must neither open an insert nor change
        // the count of 1.
        EXPECT_FALSE(f.AdoSeriNo->isEditing());
        EXPECT_EQ(f.AdoSeriNo->recordCount(), 1);
    });
    EXPECT_EQ(seriler(alis), QStringList{QStringLiteral("G-1")});
}

TEST_P(FrmSeriNoEkleFaturaTest, LookupsAndSoldListThroughTheWindow)
{
    // The account lookup starts from a serial and ends at this card's Unvan by way of the movement
    // row, so the account, the movement and the serials must all be stored.
    const int cari = ekle(QStringLiteral("Kx_1_1_ChKart"), {{QStringLiteral("Unvan"), QStringLiteral("MÜŞTERİ")}});
    const int satis = hareket(kart, 1, 0, {{QStringLiteral("CariID"), cari}});
    for (const char* s : {"SAT-1", "SAT-2"})
        ekle(QStringLiteral("Kx_1_1_StokSeriNoHareket"), {{QStringLiteral("SeriNoTXT"), QLatin1String(s)},
                                                          {QStringLiteral("StokID"), kart},
                                                          {QStringLiteral("IslemKodu"), 0},
                                                          {QStringLiteral("CariHareketID"), satis}});
    // A direct entry has no movement row: never found.
    ekle(QStringLiteral("Kx_1_1_StokSeriNoHareket"), {{QStringLiteral("SeriNoTXT"), QStringLiteral("DİREKT")},
                                                      {QStringLiteral("StokID"), kart},
                                                      {QStringLiteral("IslemKodu"), 0},
                                                      {QStringLiteral("DirektGiris"), true}});
    // The lookups work on the form object without showing it, so no script is registered here.
    TfrmSeriNoEkleFatura* f = FormGetir(frmSeriNoEkleFatura);
    vn::db::Dataset cariBul, stokBul;
    f->fnkSeriNoCariKartBul(QStringLiteral("SAT-2"), cariBul);
    f->fnkSeriNoStokKartBul(QStringLiteral("SAT-2"), stokBul);
    ASSERT_EQ(cariBul.recordCount(), 1);
    EXPECT_EQ(cariBul.field(QStringLiteral("Unvan")).asString(), QStringLiteral("MÜŞTERİ"));
    ASSERT_EQ(stokBul.recordCount(), 1);
    EXPECT_EQ(stokBul.field(QStringLiteral("StokID")).asInteger(), kart);
    // The dataset is used again: its one row from SAT-2 must give way to an empty result.
    f->fnkSeriNoCariKartBul(QStringLiteral("DİREKT"), cariBul);
    EXPECT_EQ(cariBul.recordCount(), 0);

    QComboBox combo;
    combo.setEditable(true);
    // The text typed before the list is filled must survive the filling. Three serials with
    // IslemKodu 0 are stored and two are expected: DİREKT has no movement row, nor does it contain
    // SAT.
    combo.setEditText(QStringLiteral("SAT"));
    f->fnkComboBoxSeriNoList(&combo);
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentText(), QStringLiteral("SAT"));
}

TEST_P(FrmSeriNoEkleFaturaTest, Screenshot)
{
    if (!isLocal())
        GTEST_SKIP() << "one picture is enough";
    const int alis = hareket(kart, 1, 1, {{QStringLiteral("Miktar"), 3}, {QStringLiteral("StokAdi"), QStringLiteral("AKILLI TELEFON X1")}});
    vn::db::Dataset line;
    satir(line, alis);
    ac(line, [&](TfrmSeriNoEkleFatura& f) {
        // Serials are added with the button here, two for a quantity of 3, so no warning gets in
        // the way. The names hold Ç and Ğ, hence fromUtf8; QLatin1String would turn each of those
        // letters into two wrong ones.
        for (const char* s : {"SN-ÇĞ-0001", "SN-ÇĞ-0002"}) {
            f.CmbSeriNo->setEditText(QString::fromUtf8(s));
            f.BTNSeriNoEkleClick();
        }
        vn::test::showActive(&f);
        // Gives the window time to lay itself out and paint before it is grabbed.
        vn::test::processEvents(50);
        EXPECT_TRUE(f.grab().save(vn::test::screenshotPath(QStringLiteral("seri-no-ekle.png"))));
    });
}

VN_DB_TEST_SUITE(FrmSeriNoEkleFaturaTest);

}  // namespace
