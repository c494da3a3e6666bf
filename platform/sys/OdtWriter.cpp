/*
 * Streams a single table as ODF content XML into a hidden temporary file next to the target, then
 * packs it with small parts built in memory into a zip through libzip. Calls go beginTable(),
 * writeRow() for each row, then close(); the XML writer existing is what marks a table as open.
 * The first two leave elements open that close() ends, so all three must agree on the nesting. A
 * failure goes through fail(), which drops the writer and the temporary file, so later rows and
 * close() report the stored error again.
 */
#include "platform/sys/OdtWriter.h"

#include "platform/sys/Spreadsheet.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QXmlStreamWriter>

#include <zip.h>

#include <cmath>

namespace vn::sys {

namespace {

const QString kOffice = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kStyle = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kTable = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kFo = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
const QString kMeta = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:meta:1.0");
const QString kDc = QStringLiteral("http://purl.org/dc/elements/1.1/");
const QString kManifest = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");

constexpr double kDefaultWidthMm = 25;

// "A", "B", ... "Z", "AA": names of the column styles.
QString columnName(int i)
{
    // Counts in base 26 without a zero digit, hence the shift to 1 first. Index 25 becomes 26 and
    // gives "Z"; index 26 becomes 27, gives "A", leaves (27 - 1) / 26 = 1 and puts another "A" in
    // front: "AA".
    QString s;
    for (++i; i > 0; i = (i - 1) / 26)
        s.prepend(QChar(u'A' + (i - 1) % 26));
    return s;
}

QString cm(double mm)
{
    // QString::number ignores the locale, so the decimal separator is a point, as ODF lengths
    // need: 25 mm gives "2.500cm".
    return QString::number(mm / 10.0, 'f', 3) + QStringLiteral("cm");
}

// Lists the parts of the package. withMeta must agree with whether close() really adds meta.xml;
// both depend on the title being non-empty.
QByteArray manifestXml(bool withMeta)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    // Namespaces written before the first element are declared on that element, so the root
    // carries the prefix for all entries.
    w.writeStartDocument();
    w.writeNamespace(kManifest, QStringLiteral("manifest"));
    w.writeStartElement(kManifest, QStringLiteral("manifest"));
    w.writeAttribute(kManifest, QStringLiteral("version"), QStringLiteral("1.2"));
    auto entry = [&](const QString& path, const QString& type) {
        w.writeEmptyElement(kManifest, QStringLiteral("file-entry"));
        w.writeAttribute(kManifest, QStringLiteral("full-path"), path);
        w.writeAttribute(kManifest, QStringLiteral("media-type"), type);
    };
    entry(QStringLiteral("/"), QStringLiteral("application/vnd.oasis.opendocument.text"));
    entry(QStringLiteral("content.xml"), QStringLiteral("text/xml"));
    entry(QStringLiteral("styles.xml"), QStringLiteral("text/xml"));
    if (withMeta)
        entry(QStringLiteral("meta.xml"), QStringLiteral("text/xml"));
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

QByteArray stylesXml()
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(kOffice, QStringLiteral("office"));
    w.writeNamespace(kStyle, QStringLiteral("style"));
    w.writeNamespace(kFo, QStringLiteral("fo"));
    w.writeStartElement(kOffice, QStringLiteral("document-styles"));
    w.writeAttribute(kOffice, QStringLiteral("version"), QStringLiteral("1.2"));
    w.writeStartElement(kOffice, QStringLiteral("styles"));
    // The default for the paragraph family applies to every paragraph whose own style does not
    // override it, so the cell styles in content.xml set only weight or alignment.
    w.writeStartElement(kStyle, QStringLiteral("default-style"));
    w.writeAttribute(kStyle, QStringLiteral("family"), QStringLiteral("paragraph"));
    w.writeEmptyElement(kStyle, QStringLiteral("text-properties"));
    w.writeAttribute(kStyle, QStringLiteral("font-name"), QStringLiteral("DejaVu Sans"));
    w.writeAttribute(kFo, QStringLiteral("font-family"), QStringLiteral("'DejaVu Sans'"));
    w.writeAttribute(kFo, QStringLiteral("font-size"), QStringLiteral("9pt"));
    w.writeEndElement();  // default-style
    w.writeEndElement();  // styles
    w.writeEndElement();  // document-styles
    w.writeEndDocument();
    return out;
}

QByteArray metaXml(const QString& title)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(kOffice, QStringLiteral("office"));
    w.writeNamespace(kMeta, QStringLiteral("meta"));
    w.writeNamespace(kDc, QStringLiteral("dc"));
    w.writeStartElement(kOffice, QStringLiteral("document-meta"));
    w.writeAttribute(kOffice, QStringLiteral("version"), QStringLiteral("1.2"));
    w.writeStartElement(kOffice, QStringLiteral("meta"));
    w.writeTextElement(kDc, QStringLiteral("title"), title);
    w.writeTextElement(kMeta, QStringLiteral("creation-date"),
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Characters XML 1.0 cannot carry become blanks.
QString xmlSafe(const QString& s)
{
    QString out = s;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // Tab and line feed stay, the latter because writeText() splits on it. A carriage return
        // is replaced, so "a\r\nb" turns into "a ", a line break and "b".
        if ((u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF)
            c = u' ';
    }
    return out;
}

}  // namespace

OdtWriter::OdtWriter(QString path) : m_path(std::move(path)) {}

// Defined here, where QTemporaryFile and QXmlStreamWriter are complete types; the header only
// declares them, and unique_ptr cannot delete an incomplete type. The temporary file removes
// itself when destroyed.
OdtWriter::~OdtWriter() = default;

// Returns false so that callers can write "return fail(...)". The message is built before the
// call, so it may still read m_content->errorString(). The XML writer goes first because it holds
// a pointer to the file.
bool OdtWriter::fail(const QString& error)
{
    m_error = error;
    m_xml.reset();
    m_content.reset();
    return false;
}

bool OdtWriter::beginTable(const QStringList& headers, const QList<double>& widthsMm)
{
    // A second call while a table is open ends in fail(), which also discards the rows written so
    // far.
    if (m_xml)
        return fail(QStringLiteral("Tablo zaten başlatıldı."));
    const QFileInfo fi(m_path);
    if (!QDir().mkpath(fi.absolutePath()))
        return fail(QStringLiteral("%1 klasörü oluşturulamadı.").arg(fi.absolutePath()));
    // QTemporaryFile replaces the XXXXXX with a unique ending, so two writers for the same target
    // do not share a file.
    m_content = std::make_unique<QTemporaryFile>(fi.absolutePath() + QStringLiteral("/.") + fi.fileName() +
                                                 QStringLiteral(".XXXXXX"));
    if (!m_content->open())
        return fail(QStringLiteral("%1 yazılamadı: %2").arg(m_path, m_content->errorString()));
    // At least one column, so that empty headers still give a table with a cell in each row. This
    // count also fixes the width of every later row.
    m_columns = std::max<int>(1, int(headers.size()));
    m_xml = std::make_unique<QXmlStreamWriter>(m_content.get());
    QXmlStreamWriter& w = *m_xml;
    w.writeStartDocument();
    w.writeNamespace(kOffice, QStringLiteral("office"));
    w.writeNamespace(kStyle, QStringLiteral("style"));
    w.writeNamespace(kText, QStringLiteral("text"));
    w.writeNamespace(kTable, QStringLiteral("table"));
    w.writeNamespace(kFo, QStringLiteral("fo"));
    w.writeStartElement(kOffice, QStringLiteral("document-content"));
    w.writeAttribute(kOffice, QStringLiteral("version"), QStringLiteral("1.2"));

    // Widths are settled before any row because the styles come ahead of the body in the stream.
    // With three headers and widths {60, 30} the columns get 60, 30 and 25 mm, and the table 115
    // mm, written as "11.500cm". Zero and negative widths count as missing.
    double total = 0;
    QList<double> widths;
    for (int c = 0; c < m_columns; ++c) {
        const double mm = c < widthsMm.size() && widthsMm[c] > 0 ? widthsMm[c] : kDefaultWidthMm;
        widths << mm;
        total += mm;
    }
    w.writeStartElement(kOffice, QStringLiteral("automatic-styles"));
    // <style:style name family><style:<props> attributes/></style:style>
    auto stil = [&w](const QString& ad, const QString& aile, const QString& ozellik,
                     const QList<std::pair<QString, QString>>& degerler) {
        w.writeStartElement(kStyle, QStringLiteral("style"));
        w.writeAttribute(kStyle, QStringLiteral("name"), ad);
        w.writeAttribute(kStyle, QStringLiteral("family"), aile);
        w.writeEmptyElement(kStyle, ozellik);
        // The prefix selects the namespace and the rest is the attribute's local name: "fo:border"
        // has its colon at 2, so "border" is written under kFo. Prefixes other than fo and table
        // fall to kStyle. The attributes land on the empty element, which stays open until the
        // next element is written.
        for (const auto& [nitelik, deger] : degerler) {
            const qsizetype i = nitelik.indexOf(u':');
            w.writeAttribute(nitelik.startsWith(QLatin1String("fo:"))      ? kFo
                             : nitelik.startsWith(QLatin1String("table:")) ? kTable
                                                                           : kStyle,
                             nitelik.mid(i + 1), deger);
        }
        w.writeEndElement();
    };
    stil(QStringLiteral("Tablo"), QStringLiteral("table"), QStringLiteral("table-properties"),
         {{QStringLiteral("style:width"), cm(total)}, {QStringLiteral("table:align"), QStringLiteral("left")}});
    // One style per column, named "Tablo.A", "Tablo.B" and so on; the table-column elements below
    // refer to them by the same names, so both loops must build them alike.
    for (int c = 0; c < m_columns; ++c)
        stil(QStringLiteral("Tablo.") + columnName(c), QStringLiteral("table-column"),
             QStringLiteral("table-column-properties"), {{QStringLiteral("style:column-width"), cm(widths[c])}});
    // Shared by the header cells and all cells of writeRow(), which refer to it by name.
    stil(QStringLiteral("Hucre"), QStringLiteral("table-cell"), QStringLiteral("table-cell-properties"),
         {{QStringLiteral("fo:border"), QStringLiteral("0.5pt solid #808080")},
          {QStringLiteral("fo:padding"), QStringLiteral("0.05cm")}});
    stil(QStringLiteral("Baslik"), QStringLiteral("paragraph"), QStringLiteral("text-properties"),
         {{QStringLiteral("fo:font-weight"), QStringLiteral("bold")}});
    stil(QStringLiteral("Sayi"), QStringLiteral("paragraph"), QStringLiteral("paragraph-properties"),
         {{QStringLiteral("fo:text-align"), QStringLiteral("end")}});
    w.writeEndElement();  // automatic-styles

    // These three elements and the root stay open on return: writeRow() appends into the table,
    // and close() ends all four.
    w.writeStartElement(kOffice, QStringLiteral("body"));
    w.writeStartElement(kOffice, QStringLiteral("text"));
    w.writeStartElement(kTable, QStringLiteral("table"));
    w.writeAttribute(kTable, QStringLiteral("name"), QStringLiteral("Tablo1"));
    w.writeAttribute(kTable, QStringLiteral("style-name"), QStringLiteral("Tablo"));
    for (int c = 0; c < m_columns; ++c) {
        w.writeEmptyElement(kTable, QStringLiteral("table-column"));
        w.writeAttribute(kTable, QStringLiteral("style-name"), QStringLiteral("Tablo.") + columnName(c));
    }
    // Rows in this element are repeated at the top of each page the table runs on to.
    w.writeStartElement(kTable, QStringLiteral("table-header-rows"));
    w.writeStartElement(kTable, QStringLiteral("table-row"));
    for (int c = 0; c < m_columns; ++c) {
        w.writeStartElement(kTable, QStringLiteral("table-cell"));
        w.writeAttribute(kTable, QStringLiteral("style-name"), QStringLiteral("Hucre"));
        w.writeAttribute(kOffice, QStringLiteral("value-type"), QStringLiteral("string"));
        w.writeStartElement(kText, QStringLiteral("p"));
        w.writeAttribute(kText, QStringLiteral("style-name"), QStringLiteral("Baslik"));
        // value() gives an empty string past the end, which covers the single column made for
        // empty headers.
        writeText(headers.value(c));
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();  // table-row
    w.writeEndElement();  // table-header-rows
    return !w.hasError() || fail(QStringLiteral("%1 yazılamadı: %2").arg(m_path, m_content->errorString()));
}

// Expects an open paragraph element and the text prefix declared on the root. The text is escaped
// by writeCharacters(), so "<" in a cell cannot become markup.
void OdtWriter::writeText(const QString& text)
{
    // Line breaks inside a cell stay line breaks; everything else is text.
    const QStringList lines = xmlSafe(text).split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        // A break goes before every line but the first: "a\nb" gives a, break, b, and an empty
        // text writes nothing.
        if (i > 0)
            m_xml->writeEmptyElement(QStringLiteral("text:line-break"));
        if (!lines[i].isEmpty())
            m_xml->writeCharacters(lines[i]);
    }
}

bool OdtWriter::writeRow(const QList<Cell>& cells)
{
    // After a failure the stored message is passed on, so errorString() keeps naming the first
    // cause instead of a missing table.
    if (!m_xml)
        return fail(m_error.isEmpty() ? QStringLiteral("Tablo başlatılmadı.") : m_error);
    // Rows use the prefixes declared on the root: no namespace look-up per
    // cell on a long table.
    QXmlStreamWriter& w = *m_xml;
    w.writeStartElement(QStringLiteral("table:table-row"));
    for (int c = 0; c < m_columns; ++c) {
        // Each row gets exactly m_columns cells: a short row is filled with empty ones, and cells
        // beyond the last column are dropped.
        const Cell cell = c < cells.size() ? cells[c] : Cell{};
        const QVariant& v = cell.value;
        w.writeStartElement(QStringLiteral("table:table-cell"));
        w.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("Hucre"));
        // Set only once a finite number has been written, and then selects the right-aligned
        // paragraph style. Infinity and NaN get no value attributes and show just their text.
        bool sayi = false;
        switch (cellTypeOf(v)) {
        case CellType::Empty:
            break;
        case CellType::Number:
            if (std::isfinite(v.toDouble())) {
                w.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("float"));
                // Seventeen significant digits bring any double back unchanged when read: 1234.5
                // stays "1234.5", while 0.1 becomes "0.10000000000000001". What the reader sees is
                // cell.text, not this number.
                w.writeAttribute(QStringLiteral("office:value"), QString::number(v.toDouble(), 'g', 17));
                sayi = true;
            }
            break;
        case CellType::Boolean:
            w.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("boolean"));
            w.writeAttribute(QStringLiteral("office:boolean-value"),
                             v.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
            break;
        case CellType::DateTime: {
            // A time alone stays text: ODF dates need a day.
            const QDateTime dt = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
            // A plain date has been given midnight above, so its value ends in T00:00:00. An
            // invalid one leaves the cell untyped, with its text only.
            if (dt.isValid()) {
                w.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("date"));
                w.writeAttribute(QStringLiteral("office:date-value"), dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
            }
            break;
        }
        case CellType::String:
            w.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("string"));
            break;
        }
        w.writeStartElement(QStringLiteral("text:p"));
        if (sayi)
            w.writeAttribute(QStringLiteral("text:style-name"), QStringLiteral("Sayi"));
        writeText(cell.text);
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
    // The writer remembers a failed write, so one check at the end covers the whole row.
    if (w.hasError())
        return fail(QStringLiteral("%1 yazılamadı: %2").arg(m_path, m_content->errorString()));
    return true;
}

bool OdtWriter::close()
{
    if (!m_xml)
        return fail(m_error.isEmpty() ? QStringLiteral("Tablo başlatılmadı.") : m_error);
    // Ends, innermost first, what beginTable() left open; the header rows were already closed
    // there.
    m_xml->writeEndElement();  // table
    m_xml->writeEndElement();  // office:text
    m_xml->writeEndElement();  // office:body
    m_xml->writeEndElement();  // office:document-content
    m_xml->writeEndDocument();
    // libzip reads the content by file name and not through m_content, so everything buffered must
    // reach the file first.
    if (m_xml->hasError() || !m_content->flush())
        return fail(QStringLiteral("%1 yazılamadı: %2").arg(m_path, m_content->errorString()));
    // From here on no table is open, and a further writeRow() or close() fails.
    m_xml.reset();

    // libzip builds the package in a temporary file beside the target and
    // renames it on zip_close: the document appears whole or not at all.
    int zerr = 0;
    zip_t* za = zip_open(QFile::encodeName(m_path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
    if (!za) {
        // There is no archive to ask for a message, so the text is made from the error code alone.
        zip_error_t ze;
        zip_error_init_with_code(&ze, zerr);
        const QString why = QString::fromLocal8Bit(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return fail(QStringLiteral("%1 yazılamadı: %2").arg(m_path, why));
    }
    // libzip does not copy these buffers and reads them only in zip_close(). They must therefore
    // outlive that call, which is why they are named variables and not temporaries.
    static const QByteArray mimetype("application/vnd.oasis.opendocument.text");
    const QByteArray manifest = manifestXml(!m_title.isEmpty());
    const QByteArray styles = stylesXml();
    const QByteArray meta = m_title.isEmpty() ? QByteArray() : metaXml(m_title);
    auto addBuffer = [&](const char* name, const QByteArray& data, bool store) {
        zip_source_t* src = zip_source_buffer(za, data.constData(), zip_uint64_t(data.size()), 0);
        if (!src)
            return false;
        // Once added, the source belongs to the archive; it is freed here only when adding it
        // failed.
        const zip_int64_t idx = zip_file_add(za, name, src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_source_free(src);
            return false;
        }
        return !store || zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_STORE, 0) == 0;
    };
    // The media type first and uncompressed, as the format requires.
    bool ok = addBuffer("mimetype", mimetype, true) && addBuffer("META-INF/manifest.xml", manifest, false) &&
              addBuffer("styles.xml", styles, false) && (meta.isEmpty() || addBuffer("meta.xml", meta, false));
    if (ok) {
        // Also read only during zip_close(), so the temporary file has to exist until then. The
        // length of -1 takes the file to its end.
        zip_source_t* src = zip_source_file(za, QFile::encodeName(m_content->fileName()).constData(), 0, -1);
        ok = src != nullptr;
        const zip_int64_t idx = ok ? zip_file_add(za, "content.xml", src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        // Testing ok first keeps a source that was never created from being freed.
        if (ok && idx < 0) {
            zip_source_free(src);
            ok = false;
        }
        // The table is long and repetitive: the fastest level packs it
        // nearly as well.
        ok = ok && zip_set_file_compression(za, zip_uint64_t(idx), ZIP_CM_DEFLATE, 1) == 0;
    }
    if (!ok) {
        // The message is fetched before zip_discard(), which frees the archive it belongs to.
        const QString why = QString::fromLocal8Bit(zip_strerror(za));
        zip_discard(za);
        return fail(QStringLiteral("%1 yazılamadı: %2").arg(m_path, why));
    }
    // The parts are read, compressed and written here, so missing space or an unreadable source
    // shows up only now. A failed zip_close() leaves the archive open, and it must still be
    // discarded.
    if (zip_close(za) != 0) {
        const QString why = QString::fromLocal8Bit(zip_strerror(za));
        zip_discard(za);
        return fail(QStringLiteral("%1 yazılamadı: %2").arg(m_path, why));
    }
    // Gives the document fixed rights, owner read and write, others read, whatever mode it was
    // created with. A failure here does not fail close().
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    m_content.reset();
    return true;
}

}  // namespace vn::sys
