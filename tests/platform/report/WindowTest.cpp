/*
 * Runs the report preview and the designer end to end, with scripted lambdas playing the user in
 * each modal form. A test prepares a Report, registers a script under the form's name with
 * ModalRunner::script, and only then makes the call that opens the form; the script gets the live
 * form, clicks and checks, and returns the modal result. Scripts nest: page setup, mail and the
 * designer's preview are scripted from inside the window that opens them. The results are then
 * checked outside the windows too, in files of a temporary folder, recorded messages and a
 * loopback mail server.
 */
#include "support/LoopbackSmtpServer.h"
#include "ReportTestUtil.h"
#include "support/UiTestSupport.h"

#include "platform/report/DesignerWindow.h"
#include "platform/report/MailExportDialog.h"
#include "platform/report/PageSetupDialog.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace vn::report;
using namespace vn::report::test;
using vn::ui::ModalRunner;

namespace {

// A file that cannot be opened reads as empty, the same as an empty file, so comparing with known
// content also catches a missing file.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ReportWindows : public vn::test::UiTest {
protected:
    // A failed ASSERT here returns from the helper only; the calling test goes on with the
    // half-prepared report.
    void loadList(Report& r, int perGroup = 30)
    {
        ASSERT_TRUE(r.load(fixture(QStringLiteral("liste-grup.fr3"))));
        r.setDataSource(QStringLiteral("Hareket"), movements(perGroup));
        // The value is an expression, hence the inner quotes that make it a string literal.
        r.setVariableExpression(QStringLiteral("TarihBasla"), QStringLiteral("'01.03.2024 '"));
        r.setVariableExpression(QStringLiteral("TarihBitis"), QStringLiteral("'31.03.2024 '"));
    }
    // Takes the path from the caller, so that a test can hand in a writable copy for the designer
    // to save over. The ASSERT leaves this helper only, not the test.
    void loadInvoice(Report& r, const QString& path)
    {
        ASSERT_TRUE(r.load(path)) << r.errorString().toStdString();
        auto firma = std::make_shared<TableSource>(QStringList{QStringLiteral("Unvan"), QStringLiteral("Adres"), QStringLiteral("LogoYolu")});
        firma->addRow({QStringLiteral("ÖZGÜR ŞİMŞEK TİCARET A.Ş."), QStringLiteral("Ümraniye/İSTANBUL"), fixture(QStringLiteral("logo.png"))});
        auto fatura = std::make_shared<TableSource>(QStringList{QStringLiteral("FaturaID"), QStringLiteral("FaturaNo"), QStringLiteral("Tarih"),
                                                                QStringLiteral("Unvan"), QStringLiteral("Tutar"), QStringLiteral("Yazi")});
        fatura->addRow({1, QStringLiteral("A-000123"), QDate(2024, 3, 15), QStringLiteral("IŞIK GÜNEŞ LTD. ŞTİ."), 30.0,
                        QStringLiteral("Otuz Türk Lirası")});
        auto satir = std::make_shared<TableSource>(QStringList{QStringLiteral("FaturaID"), QStringLiteral("StokAdi"), QStringLiteral("Miktar"),
                                                               QStringLiteral("Fiyat"), QStringLiteral("Tutar")});
        // FaturaID 1 matches the invoice row above. The amounts are plain literals: 10 x 2.5 gives
        // the 25.0 here, while the 30.0 of the invoice is not derived from it.
        satir->addRow({1, QStringLiteral("Çivi"), 10, 2.5, 25.0});
        r.setDataSource(QStringLiteral("AktifSirket"), firma);
        r.setDataSource(QStringLiteral("Fatura"), fatura);
        r.setDataSource(QStringLiteral("FaturaSatir"), satir);
    }
    // Plays a left-button drag as press, two moves and release. For a drag from y 20 to y 60 the
    // moves land at 40 and 60, so the widget sees an intermediate position before the final one.
    static void drag(QWidget* w, QPoint from, QPoint to)
    {
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
        const QPoint mid = (from + to) / 2;
        for (QPoint p : {mid, to}) {
            // Built by hand so that the left button counts as held during the move: the button
            // that caused the event is none, the buttons held are left. sendEvent delivers at
            // once, so each move is handled before the next step.
            QMouseEvent move(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w, &move);
        }
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
    }
    // Removed with its contents when the fixture goes; gtest builds a new fixture for each test,
    // so no files carry over.
    QTemporaryDir dir;
};

// One long preview session; its steps build on each other, as the later page count and mail checks
// use the report as the earlier steps left it.
TEST_F(ReportWindows, PreviewNavigatesFindsPrintsExportsAndMails)
{
    Report r;
    loadList(r);
    bool designClicked = false;
    // The spaces belong to the label: the toolbar action is looked up below by this exact text.
    r.setPreviewButtons({{QStringLiteral(" TASARLA "), [&] { designClicked = true; }}});
    vn::test::LoopbackSmtpServer smtp;
    MailSettings mail;
    mail.host = QStringLiteral("127.0.0.1");
    mail.port = smtp.port();
    mail.senderAddress = QStringLiteral("satis@ornek.com.tr");
    mail.timeoutSeconds = 10;
    r.setMailSettings(mail);
    bool ran = false;
    // The lambda captures locals by reference, which holds because showPreview() runs it before
    // this function returns.
    ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& f) -> int {
        auto& w = static_cast<PreviewWindow&>(f);
        // Checked after showPreview(); without it the test would pass even if the script, with all
        // its expectations, had not run.
        ran = true;
        EXPECT_EQ(w.pageCount(), r.pageCount());
        EXPECT_GE(w.pageCount(), 2);
        w.setZoom(1.5);
        EXPECT_DOUBLE_EQ(w.zoom(), 1.5);
        // A page past the end lands on the last one. Pages count from 0, so with 2 pages the
        // result is 1.
        w.goToPage(99);
        EXPECT_EQ(w.currentPage(), w.pageCount() - 1);
        w.goToPage(0);

        EXPECT_TRUE(w.find(QStringLiteral("KASA HAREKETİ 2 ĞÜŞIÖÇ")));  // case folded the Turkish way
        // The match is dereferenced next, so the script has to leave here when there is none.
        // ASSERT macros need a function returning void, and this lambda returns int.
        if (!w.currentMatch()) {
            ADD_FAILURE() << "no match";
            return vn::ui::mrClose;
        }
        EXPECT_EQ(w.currentMatch()->text, QStringLiteral("Kasa hareketi 2 ğüşıöç"));
        EXPECT_GT(w.currentPage(), 0);
        EXPECT_TRUE(w.find(QStringLiteral("Sayfa Toplamı")));
        const int first = w.currentPage();
        // Searching for the same text again moves on from the current match instead of finding it
        // once more.
        EXPECT_TRUE(w.find(QStringLiteral("Sayfa Toplamı")));
        EXPECT_NE(w.currentPage(), first);  // the next match, on the next page
        EXPECT_FALSE(w.find(QStringLiteral("böyle bir metin yok")));
        EXPECT_TRUE(dialogs().shown(QStringLiteral("Aranan metin bulunamadı")));

        // If no action carries the label, nothing is triggered and the flag checked below stays
        // false.
        for (QAction* a : w.toolBar()->actions())
            if (a->text() == QLatin1String(" TASARLA "))
                a->trigger();
        EXPECT_TRUE(designClicked);

        // Print through the print step, to a PDF printer.
        const QString printed = dir.filePath(QStringLiteral("yazici.pdf"));
        // Takes the place of the print step and writes to a file, so no real printer is needed and
        // the printed text can be read back.
        w.printHook = [&](Report& rep) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printed);
            return rep.print(&printer);
        };
        w.BTNYazdirClick();
        EXPECT_TRUE(pdfText(printed).contains(QStringLiteral("CARİ HAREKET LİSTESİ")));

        QString asked;
        // Answers for the file dialog. Filter and suggested name are joined with a bar, so that
        // one comparison covers both.
        w.askSavePath = [&](const QString&, const QString& filter, const QString& suggested) {
            asked = filter + QLatin1Char('|') + suggested;
            return dir.filePath(suggested);
        };
        w.exportClicked(QStringLiteral("xlsx"));
        EXPECT_EQ(asked, QStringLiteral("Excel (*.xlsx)|liste-grup.xlsx"));
        // An xlsx file is a ZIP package, and those begin with the letters PK.
        EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("liste-grup.xlsx"))).startsWith("PK"));
        // The folder does not exist, so opening the file for writing fails; the user must get a
        // message for it.
        w.askSavePath = [](const QString&, const QString&, const QString&) { return QStringLiteral("/yok/klasor/x.pdf"); };
        w.exportClicked(QStringLiteral("pdf"));
        EXPECT_TRUE(dialogs().shown(QStringLiteral("PDF dosyası yazılamadı")));

        w.resize(1200, 850);
        w.setFit(PreviewWindow::Fit::Width);
        // Lets the resize and the new fit take effect before the window is captured.
        vn::test::processEvents(50);
        EXPECT_TRUE(w.grab().save(vn::test::screenshotPath(QStringLiteral("report-preview.png"))));

        // Page setup: landscape gives wider, fewer-row pages.
        const int portraitPages = w.pageCount();
        // Registered while the preview's own script is still running, just before the click that
        // opens the dialog.
        ModalRunner::script(QStringLiteral("PageSetupDialog"), [](vn::ui::Form& d) {
            static_cast<PageSetupDialog&>(d).rbYatay->setChecked(true);
            return int(vn::ui::mrOk);
        });
        w.BTNSayfaYapisiClick();
        // 297 mm is the long side of A4, now the width. Pages are shorter, so the same rows need
        // more of them than in portrait.
        EXPECT_DOUBLE_EQ(r.prepared().page.pageWidth(), 297);
        EXPECT_GT(w.pageCount(), portraitPages);

        ModalRunner::script(QStringLiteral("MailExportDialog"), [](vn::ui::Form& d) {
            auto& m = static_cast<MailExportDialog&>(d);
            m.edAlici->setText(QStringLiteral("yanlis-adres"));
            m.BTNGonderClick();  // refused, stays open
            m.edAlici->setText(QStringLiteral("muhasebe@musteri.com"));
            m.edKonu->setText(QStringLiteral("Liste"));
            m.BTNGonderClick();
            return int(vn::ui::mrNone);
        });
        w.BTNEpostaClick();
        EXPECT_TRUE(dialogs().shown(QStringLiteral("Geçersiz e-posta adresi: yanlis-adres")));
        EXPECT_TRUE(dialogs().shown(QStringLiteral("E-posta gönderildi."))) << dialogs().texts().join(QLatin1Char('\n')).toStdString();
        // The refused address must not have reached the server: two clicks, one mail.
        EXPECT_EQ(smtp.mails().size(), 1);
        return int(vn::ui::mrClose);
    });
    r.showPreview();
    EXPECT_TRUE(ran);
}

TEST_F(ReportWindows, DesignerMovesAnObjectChangesItsTextAndSavesWithABackup)
{
    // The designer saves over the file it was given, so it works on a copy and the fixture stays
    // as it is.
    const QString path = dir.filePath(QStringLiteral("Ana-Fatura-Formu-1.fr3"));
    ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("fatura.fr3")), path));
    // QFile::copy carries the permissions over; a copy of a read-only fixture could not be saved.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // Taken before the designer runs, to compare with the backup afterwards.
    const QByteArray original = readAll(path);
    Report r;
    loadInvoice(r, path);
    ModalRunner::script(QStringLiteral("DesignerWindow"), [&](vn::ui::Form& f) {
        auto& d = static_cast<DesignerWindow&>(f);
        EXPECT_TRUE(d.selectObject(QStringLiteral("FaturaNo")));
        const QRect at = d.objectRectOnCanvas(QStringLiteral("FaturaNo"));
        EXPECT_FALSE(at.isEmpty());
        // Drag it 10 mm down.
        drag(d.canvas(), at.center(), at.center() + QPoint(0, int(std::lround(10 * d.scale()))));
        EXPECT_EQ(d.selectedObject()->name, QStringLiteral("FaturaNo"));
        // Compared exactly: the drag distance was rounded to whole pixels, and that rounding must
        // not show up in the millimetres.
        EXPECT_DOUBLE_EQ(d.selectedObject()->geometry.top(), 10.0);
        // A vertical drag leaves the left edge alone.
        EXPECT_DOUBLE_EQ(d.selectedObject()->geometry.left(), 155.0);
        EXPECT_TRUE(d.isModified());

        EXPECT_TRUE(d.selectObject(QStringLiteral("BelgeAdi")));
        d.edMetin->setPlainText(QStringLiteral("SATIŞ FATURASI - ÖRNEK"));
        d.chItalik->setChecked(true);
        // Read straight after the widgets change: edits reach the selected object without a
        // separate step to apply them.
        EXPECT_EQ(d.selectedObject()->text, QStringLiteral("SATIŞ FATURASI - ÖRNEK"));

        d.resize(1200, 850);
        vn::test::processEvents(50);
        EXPECT_TRUE(d.grab().save(vn::test::screenshotPath(QStringLiteral("report-designer.png"))));
        // Saving inside the script clears the modified state, so the window closes with nothing
        // left to ask about.
        EXPECT_TRUE(d.BTNKaydetClick());
        EXPECT_FALSE(d.isModified());
        return int(vn::ui::mrClose);
    });
    EXPECT_TRUE(r.design());
    EXPECT_EQ(readAll(path + QStringLiteral(".bak")), original);

    // Read from disk into a separate template, so the checks do not rely on what the report holds
    // in memory.
    Template back;
    QString err;
    ASSERT_TRUE(back.load(path, &err)) << err.toStdString();
    // The position changed, the size of 25 x 5 did not.
    EXPECT_EQ(back.findObject(QStringLiteral("FaturaNo"))->geometry, QRectF(155, 10, 25, 5));
    EXPECT_TRUE(back.findObject(QStringLiteral("BelgeAdi"))->italic);

    // The report reloaded the saved file.
    const QString pdf = dir.filePath(QStringLiteral("f.pdf"));
    ASSERT_TRUE(r.exportPdf(pdf));
    const QStringList lines = normLines(pdfText(pdf));
    EXPECT_TRUE(lines.contains(QStringLiteral("SATIŞ FATURASI - ÖRNEK"))) << lines.join(QLatin1Char('\n')).toStdString();
    // The label now ends its line alone, since the number beside it was dragged away.
    EXPECT_TRUE(lines.contains(QStringLiteral("Sayın : IŞIK GÜNEŞ LTD. ŞTİ. Fatura No :")));
    const int date = lines.indexOf(QStringLiteral("Tarih : 15.03.2024"));
    // indexOf gives -1 when the text is missing, and date + 1 would then point at the first line.
    ASSERT_GE(date, 0);
    EXPECT_EQ(lines.value(date + 1), QStringLiteral("A-000123"));  // moved under the date
}

TEST_F(ReportWindows, DesignerEditsBandsAndAsksBeforeDroppingChanges)
{
    const QString path = dir.filePath(QStringLiteral("liste.fr3"));
    ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("liste-grup.fr3")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray original = readAll(path);
    Report r;
    ASSERT_TRUE(r.load(path));
    r.setDataSource(QStringLiteral("Hareket"), movements(2));
    r.setVariable(QStringLiteral("TarihBasla"), QString());
    r.setVariable(QStringLiteral("TarihBitis"), QString());
    const int bandsBefore = int(r.templ().dataBands.size());

    // Both answers are set before the window opens, because the questions come up while the script
    // runs and when it closes.
    dialogs().answerYes(QStringLiteral("silinsin mi"));
    dialogs().answerNo(QStringLiteral("Değişiklikler kaydedilsin mi?"));
    bool previewed = false;
    ModalRunner::script(QStringLiteral("DesignerWindow"), [&](vn::ui::Form& f) -> int {
        auto& d = static_cast<DesignerWindow&>(f);
        const size_t before = d.templ().allBands().size();
        EXPECT_FALSE(d.addBand(BandKind::ReportTitle));  // there is one already
        EXPECT_TRUE(dialogs().shown(QStringLiteral("Bu bant zaten var")));
        // Unlike the report title, a data band may be added to a template that has others.
        EXPECT_TRUE(d.addBand(BandKind::MasterData, QStringLiteral("Ek")));
        EXPECT_EQ(d.templ().dataBands.back().dataset, QStringLiteral("Ek"));
        // With 8 bands the last index is 7: footer 7, summary 6, new band 5, which is 8 - 3.
        d.selectBand(int(d.templ().allBands().size()) - 3);  // the new data band (summary and footer follow)
        EXPECT_EQ(d.selectedBand()->dataset, QStringLiteral("Ek"));
        d.addObject(ObjectKind::Text);
        EXPECT_EQ(d.selectedObject()->name, QStringLiteral("Metin1"));
        d.BTNSilClick();
        EXPECT_EQ(d.selectedObject(), nullptr);
        // Selects the band again, as the object was the last thing worked on and the delete button
        // needs its band.
        d.selectBand(int(d.templ().allBands().size()) - 3);
        d.BTNBantSilClick();
        // Adding and deleting cancel out, so only the title edit below is left as a change.
        EXPECT_EQ(d.templ().allBands().size(), before);

        // Preview what is on the canvas.
        EXPECT_TRUE(d.selectObject(QStringLiteral("Baslik")));
        d.edMetin->setPlainText(QStringLiteral("DENEME BAŞLIK"));
        // The edit is unsaved, so finding the new text proves that the preview is built from the
        // canvas and not from the file.
        ModalRunner::script(QStringLiteral("PreviewWindow"), [&](vn::ui::Form& p) {
            previewed = true;
            auto& w = static_cast<PreviewWindow&>(p);
            EXPECT_TRUE(w.find(QStringLiteral("DENEME BAŞLIK")));
            return int(vn::ui::mrClose);
        });
        d.BTNOnizleClick();
        // Closing asks; "Hayır" drops the changes.
        return int(vn::ui::mrClose);
    });
    // False, as nothing was saved. The checks that follow make sure neither the file nor the
    // report in memory kept the band or title edits, although a preview had been made from them.
    EXPECT_FALSE(r.design());
    EXPECT_TRUE(previewed);
    EXPECT_EQ(readAll(path), original);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".bak")));
    EXPECT_EQ(int(r.templ().dataBands.size()), bandsBefore);
    EXPECT_EQ(r.templ().reportTitle->objects[0].text, QStringLiteral("CARİ HAREKET LİSTESİ ÇĞİÖŞÜ çğıöşü"));
    // The preview of the unsaved template must not have changed which file the report belongs to.
    EXPECT_EQ(r.fileName(), QFileInfo(path).absoluteFilePath());
}

}  // namespace
