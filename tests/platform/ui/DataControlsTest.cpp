/*
 * Drives the data-bound controls of SampleWindow against a table of three generated rows. Data is
 * checked in both directions: moving, editing or closing the dataset must change what the controls
 * show, while input to the controls must reach the dataset's field first and the database only
 * after a post. The fixture creates the tables and opens the window before each test, and drops
 * the window before the database goes. Amounts and dates are expected in Turkish form, for example
 * 1.234,50 TL.
 */
#include "SampleWindow.h"
#include "support/DbFixture.h"
#include "support/UiTestSupport.h"

#include "platform/ui/DbAmountEdit.h"
#include "platform/ui/DbIncrementalCombo.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace vn::ui;
using vn::db::DatasetState;

namespace {

class DataControlsTest : public vn::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp() ends only that call, so it has to be asked
        // about here; otherwise the tables would be created without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        vn::test::createSampleTables(db());
        vn::test::fillSampleRows(db(), 3);
        // Row 3 has no city, no code... row values are known from the generator.
        window = std::make_unique<vn::test::SampleWindow>(&db());
        ASSERT_TRUE(window->openAll()) << window->rows->lastError().toStdString();
    }
    void TearDown() override
    {
        // The window works on db(), so it goes first. After a skipped SetUp() the pointer is still
        // null and reset() does nothing.
        window.reset();
        vn::test::verifyDialogsUsed();
        DbTest::TearDown();
    }
    // Reads the column from the table by ID, past the dataset, so an expectation on it proves that
    // a post reached the database. The column name goes into the text because a name cannot be a
    // bound parameter.
    QVariant stored(int id, const QString& column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Ornek WHERE ID=?").arg(column), {id});
    }
    std::unique_ptr<vn::test::SampleWindow> window;
};

TEST_P(DataControlsTest, ControlsShowTheCurrentRowAndFollowScrolling)
{
    auto& w = *window;
    // Row 1: "Öztürk Gıda 1", Tutar 37/4 = 9.25, Tarih 2024-01-02, city 1 (Ankara), Aktif 1, Tur 1.
    EXPECT_EQ(w.edtUnvan->text(), QStringLiteral("Öztürk Gıda 1"));
    EXPECT_EQ(w.edtTutar->text(), QStringLiteral("9,25 TL"));
    EXPECT_EQ(w.edtTarih->lineEdit()->text(), QStringLiteral("02.01.2024"));
    EXPECT_EQ(w.edtTarih->date(), QDate(2024, 1, 2));
    EXPECT_TRUE(w.cbAktif->isChecked());
    EXPECT_EQ(w.rdTur->itemIndex(), 1);
    EXPECT_EQ(w.lcbSehir->currentText(), QStringLiteral("Ankara"));

    w.rows->next();  // row 2: Ilgaz... city 2 İstanbul, Aktif 0, Tur 2, Tutar 18.5
    EXPECT_EQ(w.edtUnvan->text(), QStringLiteral("Çelik Yapı 2"));
    // A narrow box shows the start of the value, not its tail.
    EXPECT_EQ(w.edtUnvan->cursorPosition(), 0);
    EXPECT_EQ(w.edtTutar->text(), QStringLiteral("18,50 TL"));
    EXPECT_FALSE(w.cbAktif->isChecked());
    EXPECT_EQ(w.rdTur->itemIndex(), 2);
    EXPECT_EQ(w.lcbSehir->currentText(), QStringLiteral("İstanbul"));
    EXPECT_EQ(w.grid->focusedDatasetRow(), 1) << "the grid follows the dataset";

    // Item labels change at run time without touching the value.
    w.rdTur->setItemText(2, QStringLiteral("BANKADAN TAHSİL EDİLDİ"));
    EXPECT_EQ(w.rdTur->itemText(2), QStringLiteral("BANKADAN TAHSİL EDİLDİ"));
    EXPECT_EQ(w.rdTur->itemIndex(), 2);

    // Closing the dataset must empty the controls and lock the text box, so that no old value
    // stays on screen and nothing can be typed without a row.
    w.rows->close();
    EXPECT_EQ(w.edtUnvan->text(), QString());
    EXPECT_TRUE(w.edtUnvan->isReadOnly());
    EXPECT_FALSE(w.edtTutar->value().has_value());
    EXPECT_TRUE(w.edtTarih->isEmpty());
}

TEST_P(DataControlsTest, TypingWritesTheFieldAndPostStoresIt)
{
    auto& w = *window;
    vn::test::showActive(&w);
    const int id = w.rows->field(QStringLiteral("ID")).asInteger();

    w.edtUnvan->setFocus();
    w.edtUnvan->selectAll();
    vn::test::typeText(w.edtUnvan, QStringLiteral("Işık Şükrü 'Ltd'"));
    EXPECT_EQ(w.rows->state(), DatasetState::Edit) << "typing puts the dataset into edit state";
    EXPECT_EQ(w.rows->field(QStringLiteral("Unvan")).asString(), QStringLiteral("Işık Şükrü 'Ltd'"));

    w.edtTutar->setFocus();
    EXPECT_EQ(w.edtTutar->text(), QStringLiteral("9,25")) << "the edit format while focused";
    w.edtTutar->selectAll();
    vn::test::typeText(w.edtTutar, QStringLiteral("1.234,5"));
    // The point groups thousands and the comma starts the decimals, so 1.234,5 is 1234.5.
    EXPECT_DOUBLE_EQ(w.rows->field(QStringLiteral("Tutar")).asFloat(), 1234.5);
    vn::test::typeText(w.edtTutar, QStringLiteral("x"));  // letters never reach an amount
    EXPECT_EQ(w.edtTutar->text(), QStringLiteral("1.234,5"));
    w.edtTutar->selectAll();
    vn::test::typeText(w.edtTutar, QStringLiteral("7"));
    QKeyEvent keypadPoint(QEvent::KeyPress, Qt::Key_Period, Qt::KeypadModifier, QStringLiteral("."));
    QApplication::sendEvent(w.edtTutar, &keypadPoint);
    vn::test::typeText(w.edtTutar, QStringLiteral("5"));
    EXPECT_EQ(w.edtTutar->text(), QStringLiteral("7,5")) << "the keypad's point types the decimal comma";
    EXPECT_DOUBLE_EQ(w.rows->field(QStringLiteral("Tutar")).asFloat(), 7.5);
    w.edtTutar->selectAll();
    vn::test::typeText(w.edtTutar, QStringLiteral("1.234,5"));

    w.edtTarih->lineEdit()->setText(QStringLiteral("31.12.2024"));
    // setText() does not emit editingFinished(), so the signal is sent by hand; the control writes
    // the date at that point.
    emit w.edtTarih->lineEdit()->editingFinished();
    EXPECT_EQ(w.rows->field(QStringLiteral("Tarih")).asDateTime().date(), QDate(2024, 12, 31));
    w.edtTarih->lineEdit()->setText(QStringLiteral("31.02.2024"));  // not a date
    emit w.edtTarih->lineEdit()->editingFinished();
    // February has no 31st, so the box goes back to the last date it accepted.
    EXPECT_EQ(w.edtTarih->lineEdit()->text(), QStringLiteral("31.12.2024"));

    w.cbAktif->click();
    EXPECT_FALSE(w.rows->field(QStringLiteral("Aktif")).asBoolean());
    w.rdTur->findChildren<QRadioButton*>().at(0)->click();
    EXPECT_EQ(w.rows->field(QStringLiteral("Tur")).asInteger(), 0);
    w.lcbSehir->setCurrentIndex(3);
    // Setting the index from code does not emit activated(), which Qt keeps for a choice by the
    // user. Index 3 is the fourth entry and carries SehirID 4.
    emit w.lcbSehir->activated(3);
    EXPECT_EQ(w.rows->field(QStringLiteral("SehirID")).asInteger(), 4);
    w.memoNotlar->setPlainText(QStringLiteral("çok satırlı\nnot"));

    // The key goes to edtUnvan while the focus stays in edtTutar, which is why the amount is still
    // in edit form after the save.
    vn::test::clickKey(w.edtUnvan, Qt::Key_F5);
    EXPECT_EQ(w.saves, 1);
    ASSERT_EQ(w.rows->state(), DatasetState::Browse) << w.rows->lastError().toStdString();
    EXPECT_EQ(stored(id, QStringLiteral("Unvan")).toString(), QStringLiteral("Işık Şükrü 'Ltd'"));
    EXPECT_DOUBLE_EQ(stored(id, QStringLiteral("Tutar")).toDouble(), 1234.5);
    EXPECT_EQ(stored(id, QStringLiteral("Aktif")).toInt(), 0);
    EXPECT_EQ(stored(id, QStringLiteral("Tur")).toInt(), 0);
    EXPECT_EQ(stored(id, QStringLiteral("SehirID")).toInt(), 4);
    EXPECT_EQ(stored(id, QStringLiteral("Notlar")).toString(), QStringLiteral("çok satırlı\nnot"));
    EXPECT_EQ(w.edtTutar->text(), QStringLiteral("1234,5")) << "still focused: edit form";
    w.edtUnvan->setFocus();
    EXPECT_EQ(w.edtTutar->text(), QStringLiteral("1.234,50 TL"));
    w.close();
}

// Text that does not read as an amount is kept as typed and marked, the
// field keeps its value from before the typing (not the part that read while
// typing), and the row cannot be posted until the text is corrected.
TEST_P(DataControlsTest, AmountThatIsNotANumberKeepsTheFieldAndRefusesThePost)
{
    auto& w = *window;
    vn::test::showActive(&w);
    const int id = w.rows->field(QStringLiteral("ID")).asInteger();
    auto tutar = [&] { return w.rows->field(QStringLiteral("Tutar")).asFloat(); };
    // The mark counts only when the property is set and the style sheet has a border.
    auto framed = [&] { return w.edtTutar->property("invalid").toBool() && w.edtTutar->styleSheet().contains("border"); };

    // Each text fails in its own way: points that do not group thousands, a number too large for a
    // double, two commas, and a group of only two digits. All of them begin with a part that reads
    // as a number, such as the 1 of 1.2.3, so the field must return to 9.25 once the text turns
    // bad.
    for (const char* typed : {"1.2.3", "1e400", "12,5,1", "1.23,5"}) {
        w.edtTutar->setFocus();
        w.edtTutar->selectAll();
        vn::test::typeText(w.edtTutar, QString::fromLatin1(typed));
        EXPECT_EQ(w.edtTutar->text(), QString::fromLatin1(typed)) << typed;
        EXPECT_FALSE(w.edtTutar->isInputValid()) << typed;
        EXPECT_TRUE(framed()) << typed;
        EXPECT_DOUBLE_EQ(tutar(), 9.25) << typed;
        EXPECT_EQ(w.edtTutar->value(), 9.25) << typed;
        EXPECT_EQ(w.rows->state(), DatasetState::Edit) << typed;
    }
    // Leaving the box, typing elsewhere in the row and saving keep it so.
    w.edtUnvan->setFocus();
    vn::test::typeText(w.edtUnvan, QStringLiteral("x"));
    EXPECT_EQ(w.edtTutar->text(), QStringLiteral("1.23,5"));
    EXPECT_FALSE(w.edtTutar->isInputValid());
    vn::test::clickKey(w.edtUnvan, Qt::Key_F5);
    EXPECT_EQ(w.rows->state(), DatasetState::Edit);
    EXPECT_EQ(w.rows->lastError(), QStringLiteral("'Tutar' alanına yazılan \"1.23,5\" geçerli bir sayı değil (örnek: 1.234,56)."));
    EXPECT_EQ(w.edtTutar->toolTip(), w.rows->lastError());
    w.rows->next();
    EXPECT_EQ(w.rows->field(QStringLiteral("ID")).asInteger(), id) << "a scroll posts first: refused too";
    // The stored amount is still the generated 37 / 4, so neither F5 nor next() wrote anything.
    EXPECT_DOUBLE_EQ(stored(id, QStringLiteral("Tutar")).toDouble(), 9.25);

    // Corrected, it is written and saved, and the mark goes.
    w.edtTutar->setFocus();
    w.edtTutar->selectAll();
    vn::test::typeText(w.edtTutar, QStringLiteral("2.500"));
    EXPECT_TRUE(w.edtTutar->isInputValid());
    EXPECT_FALSE(framed());
    EXPECT_TRUE(w.edtTutar->styleSheet().isEmpty());
    EXPECT_DOUBLE_EQ(tutar(), 2500);
    ASSERT_TRUE(w.rows->post()) << w.rows->lastError().toStdString();
    EXPECT_DOUBLE_EQ(stored(id, QStringLiteral("Tutar")).toDouble(), 2500);

    // A cancel takes the typed text away with the edit.
    w.edtTutar->selectAll();
    vn::test::typeText(w.edtTutar, QStringLiteral("5e"));
    EXPECT_FALSE(w.edtTutar->isInputValid());
    w.rows->cancel();
    EXPECT_TRUE(w.edtTutar->isInputValid());
    // 2500 is the amount posted above, in edit form because the box still has the focus.
    EXPECT_EQ(w.edtTutar->text(), QStringLiteral("2500"));
    EXPECT_TRUE(w.rows->inputError().isEmpty());
    w.close();

    // Unbound, value() keeps what it was.
    DbAmountEdit box;
    box.setValue(40);
    box.selectAll();
    vn::test::typeText(&box, QStringLiteral("1.2.3"));
    EXPECT_FALSE(box.isInputValid());
    EXPECT_EQ(box.value(), 40);
    // With no field behind the box, the message leaves out the field name.
    EXPECT_EQ(box.inputError(), QStringLiteral("\"1.2.3\" geçerli bir sayı değil (örnek: 1.234,56)."));
}

TEST_P(DataControlsTest, EmptyValuesAndReadOnlyDatasets)
{
    auto& w = *window;
    vn::test::showActive(&w);
    w.rows->last();  // row 3: generated with a city; clear the values through the controls
    w.edtTutar->setFocus();
    w.edtTutar->selectAll();
    w.edtTutar->del();
    emit w.edtTutar->textEdited(w.edtTutar->text());
    EXPECT_TRUE(w.rows->field(QStringLiteral("Tutar")).isNull()) << "an empty amount is stored as empty";
    w.edtTarih->clear();
    EXPECT_TRUE(w.rows->field(QStringLiteral("Tarih")).isNull());
    ASSERT_TRUE(w.rows->post()) << w.rows->lastError().toStdString();
    const int id = w.rows->field(QStringLiteral("ID")).asInteger();
    EXPECT_TRUE(stored(id, QStringLiteral("Tutar")).isNull());
    EXPECT_TRUE(stored(id, QStringLiteral("Tarih")).isNull());

    // A read-only dataset: controls refuse and show the field again.
    w.rows->setReadOnly(true);
    w.rows->first();
    EXPECT_TRUE(w.edtUnvan->isReadOnly());
    const bool before = w.cbAktif->isChecked();
    w.cbAktif->click();
    // click() flips the box first; with the dataset read only, the control has to put the mark
    // back from the field.
    EXPECT_EQ(w.cbAktif->isChecked(), before);
    EXPECT_EQ(w.rows->state(), DatasetState::Browse);
    w.close();
}

TEST_P(DataControlsTest, PictureBoxShowsAFileStretchedAndHidesWhenMissing)
{
    auto& w = *window;
    const QString png = tempPath(QStringLiteral("resim.png"));
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(png));
    EXPECT_EQ(w.imgResim->showFile(png), png);
    // isHidden() tells whether the box itself was hidden. isVisible() would also need the window
    // to be on screen, and this test does not show it.
    EXPECT_FALSE(w.imgResim->isHidden());
    EXPECT_TRUE(w.imgResim->hasScaledContents());
    EXPECT_EQ(w.imgResim->showFile(tempPath(QStringLiteral("yok.png"))), QString());
    EXPECT_TRUE(w.imgResim->isHidden());

    ASSERT_TRUE(w.rows->edit());
    w.rows->field(QStringLiteral("Resim")).setValue(png);
    EXPECT_FALSE(w.imgResim->isHidden()) << "bound: follows the path in the field";
    w.rows->cancel();
    // The cancel restores the field's value from before the edit, and the picture must follow it.
    EXPECT_TRUE(w.imgResim->isHidden());
}

TEST_P(DataControlsTest, IncrementalComboAsksItsOwnerOnEveryKeystroke)
{
    QWidget host;
    auto* combo = new DbIncrementalCombo(&host);
    QStringList asked;
    combo->setRowSource([&](const QString& text) {
        asked << text;
        QStringList rows;
        // LIKE with % on both sides finds the text anywhere in the name; of the three rows only
        // Çelik Yapı 2 contains Çe.
        QSqlQuery query = db().query(QStringLiteral("SELECT Unvan FROM Ornek WHERE Unvan LIKE ? ORDER BY Unvan"),
                                     {QLatin1Char('%') + text + QLatin1Char('%')});
        while (query.next())
            rows << query.value(0).toString();
        return rows;
    });
    QStringList accepted;
    QObject::connect(combo, &DbIncrementalCombo::accepted, [&](const QString& t) { accepted << t; });
    host.show();
    combo->setFocus();
    vn::test::typeText(combo, QStringLiteral("Ç"));
    vn::test::typeText(combo, QStringLiteral("e"));
    EXPECT_EQ(asked, QStringList({QStringLiteral("Ç"), QStringLiteral("Çe")}));
    EXPECT_EQ(combo->rows(), QStringList({QStringLiteral("Çelik Yapı 2")}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Çe")) << "the typed text stays";
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 2);
    combo->showPopup();
    EXPECT_EQ(asked.size(), 3) << "opening the list asks again";
    combo->hidePopup();
    // activated(0) stands for the user picking the first row; accepted() must carry that row's
    // full text and not the typed Çe.
    emit combo->activated(0);
    EXPECT_EQ(accepted, QStringList({QStringLiteral("Çelik Yapı 2")}));
}

// A TEST_P body runs only when its suite is instantiated, so the fixture needs this line.
VN_DB_TEST_SUITE(DataControlsTest);

}  // namespace
