/*
 * Writes a prepared report out as PDF, XLSX, CSV, HTML, ODT, page images or plain text. The PDF
 * and image writers draw whole pages through paintPage, and the HTML writer places each styled
 * item at its own millimetre position. The other formats work on the lines of text that r.lines(p)
 * gives for a page: XLSX, CSV and ODT turn left edges into columns through LineGrid, while
 * renderText rounds positions to a fixed character grid. The writers share no state and read the
 * report without changing it. They report failure by returning false with a message in *error,
 * which must therefore not be null.
 */
#include "platform/report/Exporters.h"

#include "platform/report/Engine.h"
#include "platform/report/Format.h"
#include "platform/sys/CodePage1254.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <QXmlStreamWriter>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>

namespace vn::report {

namespace {

QByteArray pdfString(const QString& s)
{
    // UTF-16BE with a byte order mark, hex-encoded: safe for any text.
    QByteArray out = "<FEFF";
    // Adding 0x10000 forces five hex digits, so the last four keep their leading zeros: 'A' is
    // 0x41, becomes 10041 and is written as 0041.
    for (QChar c : s)
        out += QByteArray::number(c.unicode() + 0x10000, 16).right(4).toUpper();
    out += '>';
    return out;
}

bool saveBytes(const QString& path, const QByteArray& data, QString* error)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // or short write leaves an existing file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        *error = QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(path, f.errorString());
        return false;
    }
    return true;
}

QString cssColor(const QColor& c) { return c.name(QColor::HexRgb); }

// Two decimals and a point whatever the locale, as CSS needs: 12.5 becomes "12.50mm".
QString mm(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }

QByteArray pngOf(const QImage& img)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// Draws one item through paintPage, so a barcode in the HTML looks the same as on a printed page.
// The item becomes the single entry of a one-page report made just for this call.
QImage barcodeImage(const PreparedItem& it, double pxPerMm)
{
    // At 12 px per mm, an item 40 mm wide gives 480 pixels. The lower bound of 1 matters because a
    // QImage with a zero side is null and cannot be painted on.
    QImage img(std::max(1, int(std::lround(it.rect.width() * pxPerMm))), std::max(1, int(std::lround(it.rect.height() * pxPerMm))),
               QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    PreparedReport one;
    PreparedPage page;
    PreparedItem copy = it;
    // The image covers just the item, not the page, so the copy moves to the origin; at its page
    // position it would be drawn outside the image.
    copy.rect.moveTopLeft(QPointF(0, 0));
    page.items << copy;
    one.pages.push_back(page);
    paintPage(p, one, 0, pxPerMm);
    return img;
}

}  // namespace

// Binary search, which relies on lefts being sorted. An edge that is not in the list gets the
// index of the next larger one, or lefts.size() when there is none.
int LineGrid::column(const PreparedItem& it) const
{
    // Must round exactly as of() does, or an item would miss its own entry in lefts.
    const int left = int(std::lround(it.rect.left()));
    const auto pos = std::lower_bound(lefts.begin(), lefts.end(), left);
    return int(pos - lefts.begin());
}

// Collects the edges over all pages, so a column keeps its index from the first page to the last.
// Edges at 9.8 and 10.2 mm both round to 10 and share a column. Items without text add no column.
LineGrid LineGrid::of(const PreparedReport& r)
{
    LineGrid g;
    QSet<int> seen;
    for (const PreparedPage& p : r.pages)
        for (const PreparedItem& it : p.items)
            if ((it.kind == ObjectKind::Text || it.kind == ObjectKind::Barcode) && !it.text.isEmpty())
                seen.insert(int(std::lround(it.rect.left())));
    g.lefts = QVector<int>(seen.begin(), seen.end());
    std::sort(g.lefts.begin(), g.lefts.end());
    return g;
}

// Sets only the title and creator; author and subject are left to addPdfInfo, which works on the
// finished bytes.
bool writePdf(const PreparedReport& r, QIODevice* out, const PdfInfo& info, QString* error)
{
    {
        QPdfWriter w(out);
        w.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
        w.setTitle(info.title);
        w.setCreator(info.creator);
        w.setResolution(600);
        // The size already has the final width and height, so the orientation stays Portrait even
        // for a wide page. Zero margins put the painter's origin at the corner of the paper, where
        // item positions are measured from.
        w.setPageLayout(QPageLayout(QPageSize(QSizeF(r.page.pageWidth(), r.page.pageHeight()), QPageSize::Millimeter),
                                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter p;
        if (!p.begin(&w)) {
            *error = QStringLiteral("PDF yazılamadı");
            return false;
        }
        // Dots per millimetre: 600 / 25.4 is about 23.6.
        const double pxPerMm = w.resolution() / 25.4;
        for (int i = 0; i < r.pageCount(); ++i) {
            // Starting the painter already opens the first page, so newPage() comes only between
            // pages; calling it for page 0 would put a blank sheet in front.
            if (i > 0)
                w.newPage();
            paintPage(p, r, i, pxPerMm);
        }
        p.end();
    }
    return true;
}

// Leaves the existing bytes in place and appends an information object, a cross-reference section
// for it and a new trailer that links back to the old section.
QByteArray addPdfInfo(const QByteArray& pdf, const PdfInfo& info)
{
    // The last trailer is the one in force. A PDF without that keyword is returned unchanged, and
    // so is one where startxref does not follow it.
    const int trailer = pdf.lastIndexOf("trailer");
    const int sx = pdf.lastIndexOf("startxref");
    if (trailer < 0 || sx < trailer)
        return pdf;
    const QString tail = QString::fromLatin1(pdf.mid(trailer));
    const auto size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(tail);
    const auto root = QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(tail);
    const auto prev = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)")).match(tail);
    if (!size.hasMatch() || !root.hasMatch() || !prev.hasMatch())
        return pdf;
    // /Size is one more than the highest object number, so it is also the first free number: with
    // /Size 12 the new object is 12 and the new trailer says 13.
    const int obj = size.captured(1).toInt();
    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out += '\n';
    // Taken after the newline is added and before the object is written, because the
    // cross-reference entry must hold the exact byte where the object starts.
    const qint64 objOffset = out.size();
    out += QByteArray::number(obj) + " 0 obj\n<<";
    if (!info.title.isEmpty())
        out += " /Title " + pdfString(info.title);
    if (!info.author.isEmpty())
        out += " /Author " + pdfString(info.author);
    if (!info.subject.isEmpty())
        out += " /Subject " + pdfString(info.subject);
    if (!info.creator.isEmpty())
        out += " /Creator " + pdfString(info.creator);
    out += " /Producer " + pdfString(QStringLiteral("VNuvesta"));
    // The trailing Z marks the time as UTC, which is why the UTC clock is read here.
    out += " /CreationDate (D:" + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
    out += " >>\nendobj\n";
    const qint64 xref = out.size();
    // Each entry must be exactly 20 bytes, so the space before the newline and the padding to ten
    // digits are part of the format. The first section repeats the head of the free list, the
    // second lists the new object.
    out += "xref\n0 1\n0000000000 65535 f \n" + QByteArray::number(obj) + " 1\n"
           + QByteArray::number(objOffset).rightJustified(10, '0') + " 00000 n \n";
    // /Prev holds the offset of the old cross-reference section, through which readers still find
    // the earlier objects. /Root is copied because the newest trailer has to name the catalog.
    out += "trailer\n<< /Size " + QByteArray::number(obj + 1) + " /Root " + root.captured(1).toLatin1() + " /Info "
           + QByteArray::number(obj) + " 0 R /Prev " + prev.captured(1).toLatin1() + " >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

bool writeXlsx(const PreparedReport& r, const QString& path, QString* error)
{
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* wb = workbook_new(file.constData());
    if (!wb) {
        *error = QStringLiteral("Excel dosyası oluşturulamadı: %1").arg(path);
        return false;
    }
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    // One format object per number pattern, shared by the cells that use it. The workbook owns
    // these objects and workbook_close frees them, so nothing here deletes them.
    QHash<QString, lxw_format*> formats;
    auto formatFor = [&](const QString& pattern) -> lxw_format* {
        if (pattern.isEmpty())
            return nullptr;
        auto it = formats.find(pattern);
        if (it == formats.end()) {
            lxw_format* f = workbook_add_format(wb);
            format_set_num_format(f, pattern.toUtf8().constData());
            it = formats.insert(pattern, f);
        }
        return *it;
    };
    const LineGrid grid = LineGrid::of(r);
    // Runs on across pages, so the sheet is one continuous table with no gap at a page break.
    lxw_row_t row = 0;
    for (int p = 0; p < r.pageCount(); ++p) {
        for (const auto& line : r.lines(p)) {
            for (const PreparedItem* it : line) {
                const lxw_col_t col = lxw_col_t(grid.column(*it));
                const QVariant& v = it->value;
                double d = 0;
                const int t = v.typeId();
                // Only real numbers become numeric cells. Strings are ruled out before toNumber is
                // tried, so a code such as 00123 stays text and keeps its zeros. Items in error
                // and booleans fall through to the printed text.
                if (!it->error && v.isValid() && !v.isNull() && t != QMetaType::QString && t != QMetaType::QDate
                    && t != QMetaType::QDateTime && t != QMetaType::Bool && toNumber(v, &d)) {
                    worksheet_write_number(ws, row, col, d, formatFor(it->style ? it->style->numberFormat : QString()));
                } else if (!it->error && (t == QMetaType::QDate || t == QMetaType::QDateTime)) {
                    QDateTime dt;
                    toDateTime(v, &dt);
                    // The fields are year, month, day, hour, minute and second in that order;
                    // milliseconds are dropped.
                    lxw_datetime x{dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
                                   double(dt.time().second())};
                    QString pattern = it->style && !it->style->dateFormat.isEmpty() ? it->style->dateFormat
                                                                                      : QStringLiteral("dd.mm.yyyy");
                    worksheet_write_datetime(ws, row, col, &x, formatFor(pattern));
                } else {
                    worksheet_write_string(ws, row, col, it->text.toUtf8().constData(), nullptr);
                }
            }
            ++row;
        }
    }
    // libxlsxwriter creates the file only here, so a bad path or a full disk shows up in this
    // result. The call also frees the workbook, so wb must not be used after it.
    const lxw_error rc = workbook_close(wb);
    if (rc != LXW_NO_ERROR) {
        *error = QStringLiteral("Excel dosyası yazılamadı: %1 (%2)").arg(path, QString::fromUtf8(lxw_strerror(rc)));
        return false;
    }
    return true;
}

bool writeCsv(const PreparedReport& r, const QString& path, QString* error)
{
    const LineGrid grid = LineGrid::of(r);
    QString out;
    // Quotes a cell only when it holds the separator, a quote or a line break, and doubles the
    // quotes inside: a;"b" becomes "a;""b""".
    auto quote = [](const QString& s) {
        if (!s.contains(QLatin1Char(';')) && !s.contains(QLatin1Char('"')) && !s.contains(QLatin1Char('\n'))
            && !s.contains(QLatin1Char('\r')))
            return s;
        QString q = s;
        q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    };
    for (int p = 0; p < r.pageCount(); ++p) {
        for (const auto& line : r.lines(p)) {
            QStringList cells;
            for (const PreparedItem* it : line) {
                const int col = grid.column(*it);
                // Pads the row up to the column in use, so a row ends at its last filled column
                // and rows can differ in length.
                while (cells.size() <= col)
                    cells << QString();
                // Items that share a column on one line are joined with a space, so no text is
                // lost.
                cells[col] = cells[col].isEmpty() ? it->text : cells[col] + QLatin1Char(' ') + it->text;
            }
            // Quoting waits until the cells are complete; quoting each item before the join would
            // leave quote marks in the middle of a cell.
            for (QString& c : cells)
                c = quote(c);
            out += cells.join(QLatin1Char(';')) + QStringLiteral("\r\n");
        }
    }
    // The byte order mark lets spreadsheet programs read the Turkish letters.
    return saveBytes(path, QByteArray("\xEF\xBB\xBF") + out.toUtf8(), error);
}

bool writeHtml(const PreparedReport& r, const QString& path, QString* error)
{
    QByteArray data;
    // The stream writer escapes text and attribute values, so item texts and font names can be
    // passed to it as they are.
    QXmlStreamWriter w(&data);
    w.writeDTD(QStringLiteral("<!DOCTYPE html>"));
    w.writeStartElement(QStringLiteral("html"));
    w.writeDefaultNamespace(QStringLiteral("http://www.w3.org/1999/xhtml"));
    w.writeStartElement(QStringLiteral("head"));
    w.writeEmptyElement(QStringLiteral("meta"));
    w.writeAttribute(QStringLiteral("charset"), QStringLiteral("utf-8"));
    w.writeTextElement(QStringLiteral("title"), r.source ? r.source->name : QString());
    w.writeTextElement(QStringLiteral("style"),
                       QStringLiteral("body{background:#888;margin:0;padding:8px}"
                                      ".page{position:relative;background:#fff;margin:0 auto 8px auto;overflow:hidden}"
                                      ".page div,.page img{position:absolute;box-sizing:border-box;overflow:hidden}"
                                      ".t{white-space:pre-wrap;padding:0.25mm 0.5mm}"));
    w.writeEndElement();  // head
    w.writeStartElement(QStringLiteral("body"));
    for (int p = 0; p < r.pageCount(); ++p) {
        // The page is positioned relative, so the absolute left and top of its items count from
        // the corner of the page and not from that of the document.
        w.writeStartElement(QStringLiteral("div"));
        w.writeAttribute(QStringLiteral("class"), QStringLiteral("page"));
        w.writeAttribute(QStringLiteral("id"), QStringLiteral("sayfa%1").arg(p + 1));
        w.writeAttribute(QStringLiteral("style"),
                         QStringLiteral("width:%1;height:%2").arg(mm(r.page.pageWidth()), mm(r.page.pageHeight())));
        // Goes through the raw items rather than r.lines(), because rules, boxes and pictures have
        // to appear too. Their order in the list decides which one covers another.
        for (const PreparedItem& it : r.pages[p].items) {
            const ReportObject* o = it.style;
            if (!o)
                continue;
            QString style = QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
                                .arg(mm(it.rect.left()), mm(it.rect.top()), mm(it.rect.width()), mm(it.rect.height()));
            // Builds one CSS rule for each side whose bit is set in b; with no bits the result is
            // empty.
            auto borderCss = [&](int b) {
                const QString line = QStringLiteral("%1 solid %2").arg(mm(o->borderWidth), cssColor(o->borderColor));
                QString s;
                if (b & BorderLeft)
                    s += QStringLiteral("border-left:%1;").arg(line);
                if (b & BorderTop)
                    s += QStringLiteral("border-top:%1;").arg(line);
                if (b & BorderRight)
                    s += QStringLiteral("border-right:%1;").arg(line);
                if (b & BorderBottom)
                    s += QStringLiteral("border-bottom:%1;").arg(line);
                return s;
            };
            switch (it.kind) {
            case ObjectKind::Text: {
                style += QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;")
                             .arg(o->fontFamily, QString::number(o->fontSize), cssColor(it.error ? QColor(Qt::red) : o->color));
                if (o->bold)
                    style += QStringLiteral("font-weight:bold;");
                if (o->italic)
                    style += QStringLiteral("font-style:italic;");
                if (o->underline)
                    style += QStringLiteral("text-decoration:underline;");
                // Indexed by the numeric value of o->align, so the order of these words must
                // follow the order of the HAlign values.
                static const char* const aligns[] = {"left", "center", "right", "justify"};
                style += QStringLiteral("text-align:%1;").arg(QLatin1String(aligns[int(o->align)]));
                // The inline style overrides the pre-wrap of class t, so the text breaks only at
                // its own line breaks.
                if (!o->wordWrap)
                    style += QStringLiteral("white-space:pre;");
                if (o->fill.isValid())
                    style += QStringLiteral("background:%1;").arg(cssColor(o->fill));
                style += borderCss(o->borders);
                w.writeStartElement(QStringLiteral("div"));
                w.writeAttribute(QStringLiteral("class"), QStringLiteral("t"));
                w.writeAttribute(QStringLiteral("style"), style);
                w.writeCharacters(it.text);
                w.writeEndElement();
                break;
            }
            case ObjectKind::Line: {
                // A line as an SVG-free div: horizontal or vertical only.
                const bool vertical = it.rect.width() < it.rect.height();
                const QString line = QStringLiteral("%1 solid %2").arg(mm(o->borderWidth), cssColor(o->borderColor));
                // Replaces the style built above. The side across the line is set to 0 and one
                // border draws it, so a rule 50 mm wide and 0.3 mm high becomes a 50 mm box with
                // only a top border. Equal sides count as horizontal.
                style = QStringLiteral("left:%1;top:%2;width:%3;height:%4;%5")
                            .arg(mm(it.rect.left()), mm(it.rect.top()), mm(vertical ? 0 : it.rect.width()),
                                 mm(vertical ? it.rect.height() : 0),
                                 vertical ? QStringLiteral("border-left:%1;").arg(line) : QStringLiteral("border-top:%1;").arg(line));
                w.writeEmptyElement(QStringLiteral("div"));
                w.writeAttribute(QStringLiteral("style"), style);
                break;
            }
            case ObjectKind::Rect:
                if (o->fill.isValid())
                    style += QStringLiteral("background:%1;").arg(cssColor(o->fill));
                // A box with no borders chosen gets all four, unlike a text, which then has none.
                style += borderCss(o->borders ? o->borders : int(BorderAll));
                w.writeEmptyElement(QStringLiteral("div"));
                w.writeAttribute(QStringLiteral("style"), style);
                break;
            case ObjectKind::Picture:
            case ObjectKind::Barcode: {
                // Barcodes are drawn at 12 px per mm, about 305 dpi, so the bars stay sharp when
                // the page is printed.
                const QImage img = it.kind == ObjectKind::Picture ? it.image : barcodeImage(it, 12.0);
                // Leaves the switch, so an item without an image writes no img element.
                if (img.isNull())
                    break;
                if (it.kind == ObjectKind::Picture && o->keepAspect)
                    style += QStringLiteral("object-fit:contain;");
                w.writeEmptyElement(QStringLiteral("img"));
                w.writeAttribute(QStringLiteral("style"), style);
                w.writeAttribute(QStringLiteral("alt"), it.text);
                // The picture is embedded as base64, so the HTML file needs no other files beside
                // it.
                w.writeAttribute(QStringLiteral("src"),
                                 QStringLiteral("data:image/png;base64,") + QString::fromLatin1(pngOf(img).toBase64()));
                break;
            }
            }
        }
        w.writeEndElement();  // page
    }
    w.writeEndElement();  // body
    w.writeEndElement();  // html
    w.writeEndDocument();
    return saveBytes(path, data, error);
}

bool writeOdt(const PreparedReport& r, const QString& path, QString* error)
{
    QTextDocument doc;
    QTextCursor cur(&doc);
    const LineGrid grid = LineGrid::of(r);
    // A table needs at least one column, even when no item has text.
    const int cols = std::max(1, int(grid.lefts.size()));
    for (int p = 0; p < r.pageCount(); ++p) {
        const auto lines = r.lines(p);
        if (p > 0) {
            // The page break belongs to a new block, inserted before the check for an empty page,
            // so a page without lines still counts as a page.
            QTextBlockFormat bf;
            bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cur.insertBlock(bf);
        }
        if (lines.empty())
            continue;
        QTextTableFormat tf;
        tf.setBorder(0);
        tf.setCellPadding(1);
        QTextTable* table = cur.insertTable(int(lines.size()), cols, tf);
        for (int l = 0; l < int(lines.size()); ++l) {
            for (const PreparedItem* it : lines[l]) {
                QTextTableCell cell = table->cellAt(l, grid.column(*it));
                // Writes at the end of the cell, so a second item in the same cell follows the
                // first; the test below puts a space between them.
                QTextCursor cc = cell.lastCursorPosition();
                QTextCharFormat cf;
                cf.setFontFamilies({it->style->fontFamily});
                cf.setFontPointSize(it->style->fontSize);
                cf.setFontWeight(it->style->bold ? QFont::Bold : QFont::Normal);
                cf.setFontItalic(it->style->italic);
                if (cc.positionInBlock() > 0)
                    cc.insertText(QStringLiteral(" "), cf);
                cc.insertText(it->text, cf);
                if (it->style->align == HAlign::Right || it->style->align == HAlign::Center) {
                    QTextBlockFormat bf = cc.blockFormat();
                    bf.setAlignment(it->style->align == HAlign::Right ? Qt::AlignRight : Qt::AlignHCenter);
                    cc.setBlockFormat(bf);
                }
            }
        }
        // insertTable leaves the cursor in the first cell. Without this move the next page would
        // be inserted inside the table of this one.
        cur.movePosition(QTextCursor::End);
    }
    QTextDocumentWriter writer(path, "odf");
    if (!writer.write(&doc)) {
        *error = QStringLiteral("ODT dosyası yazılamadı: %1").arg(path);
        return false;
    }
    return true;
}

bool writeImages(const PreparedReport& r, const QString& path, const char* format, int dpi, QStringList* written,
                 QString* error)
{
    const QFileInfo fi(path);
    const double pxPerMm = dpi / 25.4;
    // At 300 dpi a page 210 mm wide gives 2480 pixels.
    const QSize size(int(std::lround(r.page.pageWidth() * pxPerMm)), int(std::lround(r.page.pageHeight() * pxPerMm)));
    for (int p = 0; p < r.pageCount(); ++p) {
        QImage img(size, QImage::Format_RGB32);
        // Dots per metre, stored in the image so that programs can show it at its true size: 300
        // dpi becomes 11811.
        const int dpm = int(std::lround(dpi / 0.0254));
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        img.fill(Qt::white);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&img);
            paintPage(painter, r, p, pxPerMm);
        }
        // A single page keeps the given name. With more, the page number goes before the suffix:
        // fatura.png becomes fatura_1.png, fatura_2.png and so on.
        const QString file = r.pageCount() == 1 ? path
                                                : fi.dir().filePath(QStringLiteral("%1_%2.%3").arg(fi.completeBaseName()).arg(p + 1).arg(fi.suffix()));
        if (!img.save(file, format, 95)) {
            *error = QStringLiteral("Resim yazılamadı: %1").arg(file);
            return false;
        }
        // Added only after a successful save, so when a later page fails the list still names the
        // files already on disk.
        if (written)
            written->append(file);
    }
    return true;
}

// Lays each page on a grid of blanks and writes the items into it. A page of 210 by 297 mm gives
// 82 columns and 70 rows.
QString renderText(const PreparedReport& r)
{
    constexpr double kCharMm = 25.4 / 10.0;  // 10 characters per inch
    constexpr double kLineMm = 25.4 / 6.0;   // 6 lines per inch
    const int cols = std::max(1, int(std::floor(r.page.pageWidth() / kCharMm)));
    const int rows = std::max(1, int(std::floor(r.page.pageHeight() / kLineMm)));
    QString out;
    for (int p = 0; p < r.pageCount(); ++p) {
        QVector<QString> grid(rows, QString(cols, QLatin1Char(' ')));
        for (const auto& line : r.lines(p)) {
            for (const PreparedItem* it : line) {
                // The padding is added because the text starts that far inside its box. Clamping
                // moves items that lie off the page to its nearest edge, so the index into the
                // grid stays valid.
                const int row0 = std::clamp(int(std::lround((it->rect.top() + kTextPadY) / kLineMm)), 0, rows - 1);
                const int col0 = std::clamp(int(std::lround((it->rect.left() + kTextPadX) / kCharMm)), 0, cols - 1);
                const int width = std::max(1, int(std::lround(it->rect.width() / kCharMm)));
                const QStringList parts = it->text.split(QLatin1Char('\n'));
                // Lines of a text that would fall below the last row are dropped.
                for (int k = 0; k < parts.size() && row0 + k < rows; ++k) {
                    QString s = parts[k].trimmed().left(width);
                    int col = col0;
                    const HAlign a = it->style ? it->style->align : HAlign::Left;
                    // With col0 10, width 8 and a text of 6 characters, right alignment starts at
                    // column 12 and centring at column 11.
                    if (a == HAlign::Right)
                        col = col0 + width - int(s.size());
                    else if (a == HAlign::Center)
                        col = col0 + (width - int(s.size())) / 2;
                    col = std::clamp(col, 0, cols - 1);
                    // Cut to the space left in the row, so the replacement never makes the row
                    // longer than cols. Where items overlap, the later one overwrites the earlier.
                    s = s.left(cols - col);
                    grid[row0 + k].replace(col, s.size(), s);
                }
            }
        }
        // Blank rows at the foot of the page are left out, but at least one row is kept, so an
        // empty page still gives one line.
        int last = rows - 1;
        while (last > 0 && grid[last].trimmed().isEmpty())
            --last;
        for (int i = 0; i <= last; ++i) {
            QString l = grid[i];
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
            out += l + QStringLiteral("\r\n");
        }
        // Each page ends with a form feed, the last one included.
        out += QLatin1Char('\f');
    }
    return out;
}

bool writeText(const PreparedReport& r, const QString& path, TextEncoding encoding, QString* error)
{
    const QString text = renderText(r);
    const QByteArray bytes = encoding == TextEncoding::Windows1254 ? vn::sys::CodePage1254::fromUnicode(text) : text.toUtf8();
    return saveBytes(path, bytes, error);
}

}  // namespace vn::report
