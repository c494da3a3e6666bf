// Grid export: what a grid shows (visible, chooser-allowed columns in the
// order seen; the grid's filtered rows in its sort order) written as xlsx,
// ODT and HTML and read back; the export window's buttons, messages, a
// cancelled dialog and a failed write; the grid unchanged afterwards.
#include "core/ui/FAktarGridForm.h"
#include "core/FonkDB.h"
#include "core/ui/FormGetir.h"
#include "core/ui/GridAktarim.h"

#include "support/CoreFixture.h"
#include "support/OdtTable.h"
#include "support/UiTestSupport.h"

#include "platform/sys/XlsxReader.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ModalRunner.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

using vn::ui::DataGrid;
using vn::ui::GridColumn;
using vn::ui::ModalRunner;

namespace {

// The columns the export takes, in the order the user sees them (Bakiye
// was moved to the front); Gizli is hidden, SecimDisi may not be shown by
// the column chooser, the check column is the grid's own.
const QStringList kBasliklar = {QStringLiteral("BAKİYE"), QStringLiteral("KOD"),   QStringLiteral("ÜNVAN"),
                                QStringLiteral("ADET"),   QStringLiteral("TARİH"), QStringLiteral("AKTİF"),
                                QStringLiteral("ÖDEME ŞEKLİ")};
// Rows with a positive balance, by title descending ("Ş" after "Ç" in
// Turkish order as in code order; "<b>" sorts first).
const QStringList kKodlar = {QStringLiteral("C6"), QStringLiteral("C1"), QStringLiteral("C3"), QStringLiteral("C5")};

// Builds a six-row table and a grid whose column order, hidden columns, filter and sort all differ
// from the plain dataset, so that an export taken from the dataset instead of the grid would fail
// the comparisons. The dataset is a member and the grid keeps a pointer to it, so the grid is
// deleted in TearDown while the dataset still exists.
class GridAktarimTest : public vn::test::CoreDbTest {
protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        vn::test::dialogs().reset();
        createTable(QStringLiteral("Kx_1_1_Liste"),
                    QStringLiteral("ID:id, Kod:text, Unvan:text, Bakiye:float, Adet:int, Tarih:date, "
                                   "OdemeKodu:int, Gizli:text, SecimDisi:text"));
        // A yes/no column as the schema declares it on each engine.
        execAll({QStringLiteral("ALTER TABLE Kx_1_1_Liste ADD Aktif %1 NOT NULL DEFAULT 0")
                     .arg(isLocal() ? QStringLiteral("BIT") : QStringLiteral("TINYINT(1)"))});
        // The column was added by plain SQL, so table metadata read before that would not include
        // it.
        db().invalidateMetadata();
        struct Satir {
            const char* kod;
            const char* unvan;
            double bakiye;
            int adet;
            const char* tarih;
            bool aktif;
            int odeme;
        };
        // The filter Bakiye > 0 drops C2 (-10) and C4 (0). Sorting the rest by title descending
        // gives C6, C1, C3, C5; C3 precedes C5 because its title is C5's title with more text
        // after it. Quotes, markup and a line break are there to test escaping in the written
        // files.
        const Satir satirlar[] = {
            {"C1", "ŞAHİN GÖK \"ÇİĞ\" TİC.", 1234.5, 3, "2024-03-15 00:00:00", true, 0},
            {"C2", "ALİ VELİ", -10, 1, "2024-03-16 00:00:00", false, 1},
            {"C3", "<b>x</b> & KÖR", 0.25, 7, "2024-01-02 00:00:00", true, 2},
            {"C4", "SIFIR BAKİYE", 0, 0, "2024-02-01 00:00:00", true, 0},
            {"C5", "<b>x</b>", 99999.99, 12, "2023-12-31 00:00:00", false, 1},
            {"C6", "ÜMİT İNŞAAT\nŞUBE 2", 10, 2, "2024-03-01 00:00:00", true, 2},
        };
        for (const Satir& s : satirlar)
            ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO Kx_1_1_Liste (Kod, Unvan, Bakiye, Adet, Tarih, Aktif, "
                                                 "OdemeKodu, Gizli, SecimDisi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                  {QString::fromUtf8(s.kod), QString::fromUtf8(s.unvan), s.bakiye, s.adet,
                                   QString::fromLatin1(s.tarih), s.aktif ? 1 : 0, s.odeme, QStringLiteral("gizli"),
                                   QStringLiteral("seçilemez")}))
                << db().lastError().toStdString();
        liste.setName(QStringLiteral("AdoListe"));
        liste.setSql(QStringLiteral("Select * from Kx_1_1_Liste Order by ID"));
        ASSERT_TRUE(FonkDB->fnkAdoAktif(liste));

        grid = new DataGrid;
        grid->setDataset(&liste);
        grid->addCheckColumn(QStringLiteral("Seç"));
        grid->addColumn(GridColumn::field(QStringLiteral("Kod"), QStringLiteral("KOD"), 60));
        grid->addColumn(GridColumn::field(QStringLiteral("Unvan"), QStringLiteral("ÜNVAN"), 240));
        GridColumn bakiye = GridColumn::field(QStringLiteral("Bakiye"), QStringLiteral("BAKİYE"), 110);
        // Shows 1234.5 as 1.234,50, the text expected in the ODT cell, while the xlsx cell is
        // checked for the bare number.
        bakiye.displayFormat = QStringLiteral("###,###,##0.00");
        grid->addColumn(bakiye);
        grid->addColumn(GridColumn::field(QStringLiteral("Adet"), QStringLiteral("ADET"), 50));
        grid->addColumn(GridColumn::field(QStringLiteral("Tarih"), QStringLiteral("TARİH"), 90));
        grid->addColumn(GridColumn::field(QStringLiteral("Aktif"), QStringLiteral("AKTİF"), 50));
        GridColumn odeme = GridColumn::field(QStringLiteral("OdemeKodu"), QStringLiteral("ÖDEME ŞEKLİ"), 100);
        // The stored number stands for a text: C1 holds 0 and must be exported as "AÇIK HESAP".
        odeme.choices = {{0, QStringLiteral("AÇIK HESAP")}, {1, QStringLiteral("PEŞİN KASA")}, {2, QStringLiteral("BANKA")}};
        grid->addColumn(odeme);
        GridColumn gizli = GridColumn::field(QStringLiteral("Gizli"), QStringLiteral("GİZLİ"));
        gizli.visible = false;
        grid->addColumn(gizli);
        GridColumn secimDisi = GridColumn::field(QStringLiteral("SecimDisi"), QStringLiteral("SEÇİM DIŞI"));
        // Unlike Gizli, this column is not switched off through visible; being barred from the
        // chooser must be enough to keep it out of the export.
        secimDisi.chooserAllowed = false;
        grid->addColumn(secimDisi);
        // Position 0 is taken by the check column, so 1 puts Bakiye directly before Kod and makes
        // it the first exported column.
        grid->moveColumn(QStringLiteral("Bakiye"), 1);
        grid->resize(900, 300);
        grid->show();
        // The condition belongs to the grid and not to the dataset, which is why the tests can
        // later expect an empty dataset filter and six records.
        grid->filter().setCondition(QStringLiteral("Bakiye"), vn::ui::FilterOp::Greater, 0);
        grid->applyFilter();
        grid->setSort(QStringLiteral("Unvan"), Qt::DescendingOrder);
        // Set last, after filtering and sorting, as the known position that the tests expect to
        // find again after an export.
        liste.setRecNo(2);
    }
    void TearDown() override
    {
        ModalRunner::removeScript(QStringLiteral("TFAktarGridForm"));
        // The form pointer is global and outlives the test, so it is cleared after the delete;
        // otherwise the next test would find a dangling pointer. Deleting is harmless when no form
        // was made or SetUp stopped early, as both pointers are then null.
        delete FAktarGridForm;
        FAktarGridForm = nullptr;
        delete grid;
        CoreDbTest::TearDown();
    }

    // The Kod column of a read-back table, by header.
    static QStringList kodlar(const QList<QStringList>& tablo)
    {
        QStringList l;
        // Without a KOD header the index is -1 and value() yields empty strings, so a wrong table
        // ends in a failed comparison and not in an out-of-range access.
        const int k = tablo.value(0).indexOf(QStringLiteral("KOD"));
        for (int i = 1; i < tablo.size(); ++i)
            l << tablo[i].value(k);
        return l;
    }

    vn::db::Dataset liste;
    DataGrid* grid = nullptr;
};

// Reads the page back through Qt's HTML parser and returns the table rows as plain text, with the
// page title in baslik, which must not be null. The checks inside are non-fatal because gtest's
// fatal ones cannot be used in a function that returns a value.
QList<QStringList> htmlTablosu(const QString& yol, QString* baslik)
{
    QFile f(yol);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray veri = f.readAll();
    // Looked for in the raw bytes, since the decoding below assumes UTF-8 whatever the page
    // declares.
    EXPECT_TRUE(veri.contains("<meta charset=\"utf-8\">"));
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(veri));
    *baslik = doc.metaInformation(QTextDocument::DocumentTitle);
    QList<QStringList> out;
    // Tables are frames of the document. Only direct children of the root are visited, and the
    // rows of several tables would be joined into one list.
    for (QTextFrame* cerceve : doc.rootFrame()->childFrames()) {
        auto* t = qobject_cast<QTextTable*>(cerceve);
        if (!t)
            continue;
        for (int r = 0; r < t->rows(); ++r) {
            QStringList satir;
            for (int c = 0; c < t->columns(); ++c) {
                QTextCursor a = t->cellAt(r, c).firstCursorPosition();
                a.setPosition(t->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
                // Qt gives a line break inside a cell as U+2028; turning it into a line feed lets
                // the two-line title of C6 compare equal to the stored one.
                satir << a.selectedText().replace(QChar::LineSeparator, u'\n');
            }
            out << satir;
        }
    }
    return out;
}

TEST_P(GridAktarimTest, WritesWhatTheGridShowsInEveryFormat)
{
    const std::vector<int> onceSatirlar = grid->visibleDatasetRows();
    // Taken once and used for all formats, so writing one format must not use up or alter the
    // content needed by the next.
    const TAktarIcerik ic = GridAktarIcerigi(*grid);
    ASSERT_EQ(ic.sutunlar.size(), kBasliklar.size());
    for (const TAktarBicimi& b : AktarBicimleri()) {
        SCOPED_TRACE(b.uzanti.toStdString());
        const QString yol = tempPath(QStringLiteral("liste.") + b.uzanti);
        QList<int> ilerleme;
        QString hata;
        // The callback must report a total of 4 on each call, start at 0 and finish at 4. If it
        // were never called, the check for 0 would still pass on value()'s default, but the check
        // for 4 would fail.
        ASSERT_TRUE(GridAktar(ic, b.tur, yol, [&](int konum, int toplam, const QString& metin) {
            EXPECT_EQ(toplam, kKodlar.size());
            EXPECT_EQ(metin, b.ilerleme);
            ilerleme << konum;
        }, &hata)) << hata.toStdString();
        EXPECT_EQ(ilerleme.value(0), 0);
        EXPECT_EQ(ilerleme.value(ilerleme.size() - 1), int(kKodlar.size()));

        QList<QStringList> tablo;
        if (b.tur == ATExcel) {
            vn::sys::XlsxReader r;
            ASSERT_TRUE(r.open(yol)) << r.errorString().toStdString();
            const auto s = r.sheet(0);
            ASSERT_TRUE(s.has_value());
            for (const auto& satir : s->rows) {
                QStringList metinler;
                for (const auto& h : satir)
                    metinler << h.value.toString();
                tablo << metinler;
            }
            // Typed cells: numbers, dates, Booleans; a value list as its text.
            using vn::sys::CellType;
            // Row 0 holds the headers, so C1, at index 1 in kKodlar, is in sheet row 2. The column
            // numbers below follow kBasliklar: 0 is the balance, 2 the title, 4 the date, 6 the
            // payment type.
            const int i = 1 + int(kKodlar.indexOf(QStringLiteral("C1")));
            EXPECT_EQ(s->cell(i, 0).type, CellType::Number);
            EXPECT_DOUBLE_EQ(s->cell(i, 0).value.toDouble(), 1234.5);
            EXPECT_EQ(s->cell(i, 2).value.toString(), QStringLiteral("ŞAHİN GÖK \"ÇİĞ\" TİC."));
            EXPECT_EQ(s->cell(i, 3).type, CellType::Number);
            EXPECT_EQ(s->cell(i, 4).type, CellType::DateTime);
            EXPECT_EQ(s->cell(i, 4).value.toDateTime().date(), QDate(2024, 3, 15));
            EXPECT_EQ(s->cell(i, 5).type, CellType::Boolean);
            EXPECT_EQ(s->cell(i, 5).value, QVariant(true));
            EXPECT_EQ(s->cell(i, 6).value.toString(), QStringLiteral("AÇIK HESAP"));
            // Columns fitted to their contents.
            EXPECT_TRUE(vn::test::zipEntry(yol, QStringLiteral("xl/worksheets/sheet1.xml")).contains("<cols>"));
        } else if (b.tur == ATWord) {
            const vn::test::OdtTable t = vn::test::odtTable(yol);
            EXPECT_TRUE(t.error.isEmpty()) << t.error.toStdString();
            EXPECT_TRUE(t.otherElements.isEmpty()) << t.otherElements.join(u',').toStdString();
            for (const auto& satir : t.rows) {
                QStringList metinler;
                for (const auto& h : satir)
                    metinler << h.text;
                tablo << metinler;
            }
            const int i = 1 + int(kKodlar.indexOf(QStringLiteral("C1")));
            EXPECT_EQ(t.rows.value(i).value(0).type, QStringLiteral("float"));
            // The cell is typed as a number but its text is the one formatted for display, with
            // Turkish separators.
            EXPECT_EQ(t.rows.value(i).value(0).text, QStringLiteral("1.234,50"));
        } else {
            QString baslik;
            tablo = htmlTablosu(yol, &baslik);
            EXPECT_EQ(baslik, QStringLiteral("Grid to HTML Export"));
        }
        // Fatal, because first() on an empty list is invalid.
        ASSERT_FALSE(tablo.isEmpty());
        EXPECT_EQ(tablo.first(), kBasliklar);
        EXPECT_EQ(kodlar(tablo), kKodlar);
        // Markup in a title stays text.
        const int unvan = kBasliklar.indexOf(QStringLiteral("ÜNVAN"));
        // If the markup were written unescaped, the HTML parser would consume the tags and this
        // cell would read just "x".
        EXPECT_EQ(tablo.value(1 + int(kKodlar.indexOf(QStringLiteral("C5")))).value(unvan), QStringLiteral("<b>x</b>"));
        EXPECT_EQ(tablo.value(1 + int(kKodlar.indexOf(QStringLiteral("C6")))).value(unvan),
                  QStringLiteral("ÜMİT İNŞAAT\nŞUBE 2"));
    }
    // The grid and its dataset are as they were.
    EXPECT_EQ(grid->visibleDatasetRows(), onceSatirlar);
    EXPECT_TRUE(liste.filter().isEmpty());
    EXPECT_EQ(liste.recNo(), 2);
    // All six records are still reachable, including the two that the grid's filter hides.
    EXPECT_EQ(liste.recordCount(), 6);
}

TEST_P(GridAktarimTest, TheWindowExportsTellsAndLeavesTheGridAsItWas)
{
    const std::vector<int> onceSatirlar = grid->visibleDatasetRows();
    // Answers for the save dialog in the order of the clicks below: two Excel files, a cancel (the
    // empty string), a path that cannot be written, and a Word file. A sixth request would call
    // takeFirst() on an empty list, so clicks and entries must be kept in step.
    QStringList yollar = {tempPath(QStringLiteral("bir.xlsx")), tempPath(QStringLiteral("iki.xlsx")), QString(),
                          tempPath(QStringLiteral("engel/liste.html")), tempPath(QStringLiteral("liste.odt"))};
    // A plain file takes the name that the HTML path needs as a folder, so opening
    // engel/liste.html fails without relying on access rights.
    QFile engel(tempPath(QStringLiteral("engel")));
    ASSERT_TRUE(engel.open(QIODevice::WriteOnly));
    engel.close();
    TFAktarGridForm* f = FormGetir(FAktarGridForm);
    QStringList sorulan;
    f->SaveDialog1 = [&](const QString& uzanti, const QString&) {
        sorulan << uzanti;
        return yollar.takeFirst();
    };
    bool goruldu = false;
    // The script runs while the window is open inside fnkAktarFormAc() below. It sets goruldu
    // because its checks would otherwise be silently left out if the window never opened.
    ModalRunner::script(QStringLiteral("TFAktarGridForm"), [&](vn::ui::Form&) {
        goruldu = true;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Liste Aktarımı"));
        // The export grid shows the exported columns, the rows as the list does.
        QStringList gorunen;
        // columnOrder() gives the order seen by the user, while headerData() needs the model's own
        // index, hence the lookup through columnIndex().
        for (const QString& id : f->AktarGridComp->columnOrder())
            if (f->AktarGridComp->isColumnVisible(id))
                gorunen << f->AktarGridComp->model()
                               ->headerData(f->AktarGridComp->columnIndex(id), Qt::Horizontal)
                               .toString();
        EXPECT_EQ(gorunen, kBasliklar);
        EXPECT_EQ(f->AktarGridComp->visibleDatasetRows(), onceSatirlar);
        // A click in the export grid moves the list's row; closing puts it back.
        f->AktarGridComp->view()->setCurrentIndex(f->AktarGridComp->model()->index(2, 2));
        // Shows that the click really moved the list's row; without this, finding row 2 again
        // after closing would prove nothing.
        EXPECT_NE(liste.recNo(), 2);

        // Twice with the window open: the same columns each time.
        f->BTNExcelAktarClick();
        f->BTNExcelAktarClick();
        for (const QString& ad : {QStringLiteral("bir.xlsx"), QStringLiteral("iki.xlsx")}) {
            vn::sys::XlsxReader r;
            EXPECT_TRUE(r.open(tempPath(ad)));
            const auto s = r.sheet(0);
            // Seven columns and five rows, the header plus four records. A second export that
            // added to the columns of the first would be caught here.
            EXPECT_TRUE(s && s->columnCount() == kBasliklar.size() && s->rowCount() == kKodlar.size() + 1);
        }
        EXPECT_TRUE(vn::test::dialogs().shown(tempPath(QStringLiteral("iki.xlsx")) +
                                              QStringLiteral("\nMicrosoft Excel Belgesi olarak kaydedildi.")));
        // The buttons must be usable again after an export, and also after the failed one further
        // down.
        EXPECT_TRUE(f->PNLButonLar->isEnabled());
        EXPECT_EQ(f->ProgressBarX->value(), f->ProgressBarX->maximum());

        // A cancelled dialog: nothing written, nothing said, the window stays.
        const int mesajlar = vn::test::dialogs().count();
        f->BTNWordAktarClick();
        EXPECT_EQ(vn::test::dialogs().count(), mesajlar);
        // The two Excel exports before this succeeded, so an empty name shows that a cancel does
        // not leave the earlier file standing as the last one.
        EXPECT_TRUE(f->SonDosya().isEmpty());

        // A failed write: the error, never the success message.
        f->BTNHtmlAktarClick();
        EXPECT_EQ(vn::test::dialogs().last().kind, vn::ui::DialogKind::Error);
        // The message must name the path that could not be written.
        EXPECT_TRUE(vn::test::dialogs().last().text.contains(QStringLiteral("engel/liste.html")));
        EXPECT_FALSE(vn::test::dialogs().shown(QStringLiteral("HTML Web belgesi olarak kaydedildi.")));
        EXPECT_TRUE(f->PNLButonLar->isEnabled());

        // The same button that was cancelled before now gets a path, which also shows that the
        // window still works after a failed write.
        f->BTNWordAktarClick();
        EXPECT_TRUE(vn::test::dialogs().shown(QStringLiteral("Microsoft Word belgesi olarak kaydedildi.")));
        if (kind() == vn::db::Kind::Local) {
            f->resize(900, 420);
            // Lets the new size take effect before the picture is taken.
            vn::test::processEvents(50);
            EXPECT_TRUE(f->grab().save(vn::test::screenshotPath(QStringLiteral("liste-aktarimi.png"))));
        }
        f->BTNKapatClick();
        // The close button has already ended the window, so the script supplies no result of its
        // own.
        return int(vn::ui::mrNone);
    });
    f->fnkAktarFormAc(*grid);
    EXPECT_TRUE(goruldu);
    // The extension is asked for once per click, including the cancelled and the failed one.
    EXPECT_EQ(sorulan, (QStringList{QStringLiteral("xlsx"), QStringLiteral("xlsx"), QStringLiteral("odt"),
                                    QStringLiteral("html"), QStringLiteral("odt")}));
    EXPECT_EQ(vn::test::odtTable(tempPath(QStringLiteral("liste.odt"))).rows.size(), kKodlar.size() + 1);
    // The form object stays alive after closing, so it must let go of the list's dataset, which it
    // does not own.
    EXPECT_EQ(f->AktarGridComp->dataset(), nullptr);
    EXPECT_EQ(grid->visibleDatasetRows(), onceSatirlar);
    EXPECT_EQ(liste.recNo(), 2);
    EXPECT_TRUE(liste.filter().isEmpty());
    // Nothing half written beside the files.
    EXPECT_EQ(QDir(tempPath()).entryList({QStringLiteral(".*.xlsx.*"), QStringLiteral(".*.odt.*")},
                                          QDir::Files | QDir::Hidden),
              QStringList());

    // One format at once: no success message.
    const int mesajlar = vn::test::dialogs().count();
    // The five answers are used up by now, so the list is refilled for the single dialog of the
    // direct export.
    yollar = {tempPath(QStringLiteral("hemen.html"))};
    EXPECT_EQ(f->fnkAktarGrid1(*grid, ATHtml), tempPath(QStringLiteral("hemen.html")));
    // This call returns with the window still showing, and it has to be closed explicitly below.
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(vn::test::dialogs().count(), mesajlar);
    QString baslik;
    EXPECT_EQ(kodlar(htmlTablosu(tempPath(QStringLiteral("hemen.html")), &baslik)), kKodlar);
    f->BTNKapatClick();
    EXPECT_FALSE(f->isVisible());
}

// Tests written with TEST_P run only once they are instantiated with parameters, which this line
// does for the fixture.
VN_DB_TEST_SUITE(GridAktarimTest);

}  // namespace
