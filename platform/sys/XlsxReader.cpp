/*
 * Unpacks the XML parts of an xlsx archive and turns them into typed cells. open() and openData()
 * differ only in where the archive comes from; both end in load(), which follows the relationship
 * lists to the workbook, its sheets, shared strings and styles. Sheets themselves are unpacked and
 * parsed on demand by sheet(), using the strings, date styles and 1904 flag that load() left
 * behind. readPart() is the one way to a part's bytes, so size limits, encryption and document
 * types are checked there. Failures set the error text and return false or nullopt.
 */
#include "platform/sys/XlsxReader.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <zip.h>

#include <cmath>

namespace vn::sys {

namespace {

const QString kCorrupt = QStringLiteral("Dosya bozuk veya eksik: %1");
// The grid of the xlsx format; its last column, XFD, is 24 * 676 + 6 * 26 + 4 = 16384. Positions
// beyond it are refused before memory is reserved for them.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

// Local names only: transitional and strict files use other namespaces.
bool is(const QXmlStreamReader& x, const char* name)
{
    return x.name() == QLatin1String(name);
}

// Finds attributes written without a prefix; a missing one and an empty one both give an empty
// string.
QString attr(const QXmlStreamReader& x, const char* name)
{
    return x.attributes().value(QLatin1String(name)).toString();
}

// The relationship id of an element ("r:id" with whatever prefix).
QString relId(const QXmlStreamReader& x)
{
    // The namespace test is what separates the relationship id from a plain id attribute.
    for (const QXmlStreamAttribute& a : x.attributes()) {
        if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty())
            return a.value().toString();
    }
    return {};
}

QString dirOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash);
}

// A relationship target relative to baseDir, "." and ".." resolved and kept
// inside the archive.
QString resolve(const QString& baseDir, const QString& target)
{
    // With baseDir "xl", "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml" and
    // "../media/a.png" becomes "media/a.png". A leading slash means the archive root, so baseDir
    // is ignored. A ".." with nothing left to remove is dropped, and the result has no leading
    // slash, as archive names have none.
    QString t = target;
    t.replace(u'\\', u'/');
    const QString joined = t.startsWith(u'/') ? t : baseDir + u'/' + t;
    QStringList kept;
    for (const QString& p : joined.split(u'/', Qt::SkipEmptyParts)) {
        if (p == QLatin1String("."))
            continue;
        if (p == QLatin1String("..")) {
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept << p;
    }
    return kept.join(u'/');
}

// Text of an <si> or <is> element: its runs, without phonetic hints.
QString readRichText(QXmlStreamReader& x)
{
    // Expects the reader on the opening tag, hence depth 1, and returns after consuming the
    // matching end tag. An rPh opened at depth 2 sets skipDepth to 2; the t inside it is passed
    // over, and the end tag met at depth 2 clears the mark.
    QString out;
    int skipDepth = 0;
    int depth = 1;
    while (depth > 0 && !x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            ++depth;
            if (skipDepth == 0 && (is(x, "rPh") || is(x, "phoneticPr")))
                skipDepth = depth;
            else if (skipDepth == 0 && is(x, "t")) {
                // readElementText also consumes the end tag, so the loop does not see it and the
                // depth is taken back here.
                out += x.readElementText(QXmlStreamReader::IncludeChildElements);
                --depth;
            }
        } else if (x.isEndElement()) {
            // Must be compared before depth drops, while it still names the element being closed.
            if (skipDepth == depth)
                skipDepth = 0;
            --depth;
        }
    }
    return out;
}

// A DTD may declare entities that expand at every reference; no workbook
// part carries one. Only the prolog is read.
bool hasDocumentType(const QByteArray& xml)
{
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        switch (x.readNext()) {
        case QXmlStreamReader::DTD:
            return true;
        case QXmlStreamReader::StartElement:
        // Malformed XML is not reported from here; the parser of the part meets the same error and
        // words it for that part.
        case QXmlStreamReader::Invalid:
            return false;
        default:
            break;
        }
    }
    return false;
}

// "AB12" -> column 27, row 12 (both from 1).
bool parseCellRef(const QString& ref, int& row, int& column)
{
    // Letters are digits in base 26 with A as 1: for "AB12", A gives 1 and B gives 1 * 26 + 2 =
    // 28, so the column is 28 and the row 12. row and column are written only on success.
    qsizetype i = 0;
    int c = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        c = c * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        // Tested after each letter, so a long run of letters stops before the int can overflow.
        if (c > kMaxColumns)
            return false;
        ++i;
    }
    // Letters alone or digits alone are not a cell address.
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (!ok || r < 1 || r > kMaxRows)
        return false;
    row = r;
    column = c;
    return true;
}

}  // namespace

// Owns the libzip handle. The archive is only read, so it is discarded and not closed with a
// write.
struct XlsxReader::Zip {
    zip_t* archive = nullptr;
    ~Zip()
    {
        if (archive)
            zip_discard(archive);
    }
};

// Defined after Zip because destroying the archive holder needs the complete type.
XlsxReader::XlsxReader() = default;
XlsxReader::~XlsxReader() = default;

// Does not touch m_data: an archive opened by openData() reads from those bytes, so callers run
// close() first and change m_data afterwards.
void XlsxReader::close()
{
    m_zip.reset();
    m_sheets.clear();
    m_strings.clear();
    m_dateStyles.clear();
    m_date1904 = false;
    m_bytesRead = 0;
    m_memory = 0;
}

bool XlsxReader::isEncryptedPackage(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    if (!f.peek(4).startsWith("\xD0\xCF\x11\xE0"))
        return false;
    // The package sits in an OLE stream of this name (UTF-16 in the
    // directory); search in pieces that overlap by the name's length.
    static const QByteArray name = QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
    // The last 32 bytes of each piece are put before the next one. If a piece ends after 10 bytes
    // of the name, those 10 are in the tail and join the other 22.
    QByteArray tail;
    qint64 seen = 0;
    while (!f.atEnd() && seen < 256LL * 1024 * 1024) {
        const QByteArray block = tail + f.read(1 << 20);
        if (block.contains(name))
            return true;
        // The carried tail was counted with the previous piece, so only new bytes go towards the
        // 256 MB search limit.
        seen += block.size() - tail.size();
        tail = block.right(name.size());
    }
    return false;
}

bool XlsxReader::open(const QString& path)
{
    close();
    m_data.clear();
    m_error.clear();
    const QFileInfo fi(path);
    if (!fi.isFile())
        return setError(QStringLiteral("Dosya bulunamadı: %1").arg(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return setError(QStringLiteral("Dosya açılamadı: %1 (%2)").arg(path, f.errorString()));
    const QByteArray head = f.peek(8);
    f.close();
    if (head.isEmpty())
        return setError(QStringLiteral("Dosya boş: %1").arg(path));
    // Old workbooks and password-protected packages share this container signature. Telling them
    // apart before libzip sees the file gives the user a specific message.
    if (head.startsWith("\xD0\xCF\x11\xE0")) {
        if (isEncryptedPackage(path))
            return setError(QStringLiteral("Çalışma kitabı parola korumalı; parolasız kaydedip tekrar deneyin."));
        return setError(QStringLiteral("Dosya bir xlsx çalışma kitabı değil (eski Excel 97-2003 biçiminde)."));
    }
    if (!head.startsWith("PK"))
        return setError(QStringLiteral("Dosya bir Excel (xlsx) çalışma kitabı değil."));
    // zip_open reports only a number; the zip_error_t is set up just to turn it into text.
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        const QString text = QString::fromLocal8Bit(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return setError(kCorrupt.arg(text));
    }
    // From here m_zip owns the handle, so it is released by close() or the destructor even if
    // load() fails.
    m_zip = std::make_unique<Zip>();
    m_zip->archive = z;
    return load();
}

bool XlsxReader::openData(const QByteArray& data)
{
    close();
    m_error.clear();
    // Kept as a member because libzip reads from this buffer without copying it, for as long as
    // the archive is open.
    m_data = data;
    if (m_data.isEmpty())
        return setError(QStringLiteral("Dosya boş."));
    if (m_data.startsWith("\xD0\xCF\x11\xE0")) {
        if (m_data.contains(QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32)))
            return setError(QStringLiteral("Çalışma kitabı parola korumalı; parolasız kaydedip tekrar deneyin."));
        return setError(QStringLiteral("Dosya bir xlsx çalışma kitabı değil (eski Excel 97-2003 biçiminde)."));
    }
    zip_error_t ze;
    zip_error_init(&ze);
    // The 0 tells libzip not to free the buffer, which belongs to m_data.
    zip_source_t* src = zip_source_buffer_create(m_data.constData(), zip_uint64_t(m_data.size()), 0, &ze);
    zip_t* z = src ? zip_open_from_source(src, ZIP_RDONLY, &ze) : nullptr;
    if (!z) {
        const QString text = QString::fromLocal8Bit(zip_error_strerror(&ze));
        // The archive takes over the source only when opening succeeds; after a failure it is
        // still ours to free.
        if (src)
            zip_source_free(src);
        zip_error_fini(&ze);
        return setError(m_data.startsWith("PK") ? kCorrupt.arg(text)
                                                : QStringLiteral("Dosya bir Excel (xlsx) çalışma kitabı değil."));
    }
    zip_error_fini(&ze);
    m_zip = std::make_unique<Zip>();
    m_zip->archive = z;
    return load();
}

// A missing optional part counts as success with out empty, so callers that pass required as false
// must allow for that. On failure out is emptied too, so no partial data gets through.
bool XlsxReader::readPart(const QString& name, QByteArray& out, bool required)
{
    out.clear();
    const zip_int64_t index = zip_name_locate(m_zip->archive, name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0) {
        if (required)
            return setError(kCorrupt.arg(QStringLiteral("%1 bölümü yok").arg(name)));
        return true;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_zip->archive, zip_uint64_t(index), 0, &st) != 0)
        return setError(kCorrupt.arg(name));
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
        return setError(QStringLiteral("Çalışma kitabı parola korumalı; parolasız kaydedip tekrar deneyin."));
    // The smaller of the limit for one part and what is left of the total: with 1024 MB in total
    // and 900 MB read, a part may take 124 MB although 256 MB is the limit for one.
    const qint64 limit = std::min(m_limits.maxPartBytes, m_limits.maxTotalBytes - m_bytesRead);
    // The limit is raised to at least 0 before the cast, as a negative value would become a huge
    // unsigned one.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(std::max<qint64>(limit, 0)))
        return setError(QStringLiteral("Dosya çok büyük (%1 bölümü açılınca sınırı aşıyor).").arg(name));
    zip_file_t* file = zip_fopen_index(m_zip->archive, zip_uint64_t(index), 0);
    if (!file)
        return setError(kCorrupt.arg(QString::fromLocal8Bit(zip_strerror(m_zip->archive))));
    // The stored size may lie: never read past the limit.
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0) {
            ok = setError(kCorrupt.arg(QString::fromLocal8Bit(zip_file_strerror(file))));
            break;
        }
        if (n == 0)
            break;
        // Checked before appending, so out never holds more than the limit. Errors leave the loop
        // by break so that the file is closed below.
        if (out.size() + n > limit) {
            ok = setError(QStringLiteral("Dosya çok büyük (%1 bölümü açılınca sınırı aşıyor).").arg(name));
            break;
        }
        out.append(buffer, qsizetype(n));
    }
    zip_fclose(file);
    // Counted on failure as well, and again each time the same part is read.
    m_bytesRead += out.size();
    if (ok && hasDocumentType(out))
        ok = setError(kCorrupt.arg(QStringLiteral("%1 bölümünde belge türü tanımı (DTD) var").arg(name)));
    if (!ok)
        out.clear();
    return ok;
}

// Fills targets with id to archive path and, if asked, byType with the last piece of the type to
// its path, such as "sharedStrings". Using only that piece lets transitional and strict type names
// match alike. For a repeated type the first target stays; for a repeated id the last one does.
bool XlsxReader::parseRelationships(const QByteArray& xml, const QString& baseDir, QHash<QString, QString>& targets,
                                    QHash<QString, QString>* byType)
{
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && is(x, "Relationship")) {
            // External targets are links out of the workbook and name no part of the archive.
            if (attr(x, "TargetMode").compare(QLatin1String("External"), Qt::CaseInsensitive) == 0)
                continue;
            const QString target = resolve(baseDir, attr(x, "Target"));
            targets.insert(attr(x, "Id"), target);
            if (byType) {
                const QString type = attr(x, "Type").section(u'/', -1);
                if (!byType->contains(type))
                    byType->insert(type, target);
            }
        }
    }
    if (x.hasError())
        return setError(kCorrupt.arg(QStringLiteral("ilişki listesi: %1").arg(x.errorString())));
    return true;
}

// Collects name and relationship id in document order, which becomes the order of the sheet
// indexes. The id still has to be looked up in the workbook's relationships, which load() does
// next.
bool XlsxReader::parseWorkbook(const QByteArray& xml, QList<QPair<QString, QString>>& sheets)
{
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (is(x, "workbookPr")) {
            const QString v = attr(x, "date1904");
            m_date1904 = v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        } else if (is(x, "sheet")) {
            sheets.append({attr(x, "name"), relId(x)});
        }
    }
    if (x.hasError())
        return setError(kCorrupt.arg(QStringLiteral("çalışma kitabı: %1").arg(x.errorString())));
    return true;
}

bool XlsxReader::parseSharedStrings(const QByteArray& xml)
{
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && is(x, "si")) {
            // Cells refer to strings by position, so an empty entry must be appended as well or
            // the later ones would shift.
            m_strings << readRichText(x);
            if (!takeText(m_strings.constLast()))
                return false;
        }
    }
    if (x.hasError())
        return setError(kCorrupt.arg(QStringLiteral("paylaşılan metinler: %1").arg(x.errorString())));
    return true;
}

// Builds m_dateStyles so that a cell's style number indexes it directly. If format 164 is
// "dd.mm.yyyy" and the third xf uses 164, entry 2 is true and cells with s="2" are read as dates.
// This relies on the numFmt elements standing before cellXfs, as the format orders them.
bool XlsxReader::parseStyles(const QByteArray& xml)
{
    QHash<int, bool> customIsDate;
    QXmlStreamReader x(xml);
    bool inCellXfs = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (is(x, "numFmt")) {
                customIsDate.insert(attr(x, "numFmtId").toInt(), isDateFormatCode(attr(x, "formatCode")));
            } else if (is(x, "cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && is(x, "xf")) {
                // xf elements also occur in cellStyleXfs; counting those would shift the index. A
                // code defined in the workbook takes precedence over the built-in meaning of its
                // id.
                const int id = attr(x, "numFmtId").toInt();
                m_dateStyles.push_back(customIsDate.contains(id) ? customIsDate.value(id) : isBuiltInDateFormat(id));
            }
        } else if (x.isEndElement() && is(x, "cellXfs")) {
            inCellXfs = false;
        }
    }
    if (x.hasError())
        return setError(kCorrupt.arg(QStringLiteral("biçimler: %1").arg(x.errorString())));
    return true;
}

bool XlsxReader::load()
{
    QByteArray data;
    // The usual place, used when the package's relationship list is absent or names no
    // officeDocument.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    if (!readPart(QStringLiteral("_rels/.rels"), data, false))
        return false;
    if (!data.isEmpty()) {
        QHash<QString, QString> ids;
        QHash<QString, QString> types;
        if (!parseRelationships(data, QString(), ids, &types))
            return false;
        if (types.contains(QStringLiteral("officeDocument")))
            workbookPart = types.value(QStringLiteral("officeDocument"));
    }
    if (!readPart(workbookPart, data, true))
        return false;
    QList<QPair<QString, QString>> sheets;
    if (!parseWorkbook(data, sheets))
        return false;

    const QString dir = dirOf(workbookPart);
    // A part's relationships lie in a _rels folder beside it: "xl/workbook.xml" has
    // "xl/_rels/workbook.xml.rels".
    const QString relsPart = (dir.isEmpty() ? QString() : dir + u'/') + QStringLiteral("_rels/")
        + workbookPart.section(u'/', -1) + QStringLiteral(".rels");
    if (!readPart(relsPart, data, true))
        return false;
    QHash<QString, QString> targets;
    QHash<QString, QString> types;
    if (!parseRelationships(data, dir, targets, &types))
        return false;

    // Entries whose id has no target inside the archive are left out, so indexes count the sheets
    // kept, not the entries in the workbook part.
    for (const auto& [name, id] : sheets) {
        if (targets.contains(id))
            m_sheets.push_back({name, targets.value(id)});
    }
    if (m_sheets.empty())
        return setError(kCorrupt.arg(QStringLiteral("çalışma kitabında sayfa yok")));

    // Strings and styles are loaded before any sheet can be asked for, because cells hold only
    // numbers into both tables.
    if (types.contains(QStringLiteral("sharedStrings"))) {
        if (!readPart(types.value(QStringLiteral("sharedStrings")), data, false) || !parseSharedStrings(data))
            return false;
    }
    if (types.contains(QStringLiteral("styles"))) {
        if (!readPart(types.value(QStringLiteral("styles")), data, false) || !parseStyles(data))
            return false;
    }
    return true;
}

QStringList XlsxReader::sheetNames() const
{
    QStringList names;
    for (const SheetRef& s : m_sheets)
        names << s.name;
    return names;
}

// Nothing is cached: each call unpacks and parses the part again and counts anew towards the byte
// and memory limits.
std::optional<Sheet> XlsxReader::sheet(int index)
{
    if (!m_zip) {
        setError(m_error.isEmpty() ? QStringLiteral("Çalışma kitabı açık değil.") : m_error);
        return std::nullopt;
    }
    if (index < 0 || index >= int(m_sheets.size())) {
        setError(QStringLiteral("Sayfa bulunamadı: %1").arg(index + 1));
        return std::nullopt;
    }
    QByteArray xml;
    if (!readPart(m_sheets[size_t(index)].part, xml, true))
        return std::nullopt;
    Sheet s;
    s.name = m_sheets[size_t(index)].name;
    if (!parseSheet(xml, s))
        return std::nullopt;
    return s;
}

bool XlsxReader::parseSheet(const QByteArray& xml, Sheet& sheet)
{
    QXmlStreamReader x(xml);
    qint64 cells = 0;
    // The position of the last cell, from 1, with 0 for none yet. Row and cell addresses are
    // optional, so the next position is derived from it: a cell without an address after B2 is C2.
    int row = 0;
    int column = 0;
    auto& rows = sheet.rows;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (is(x, "row")) {
            const QString r = attr(x, "r");
            bool ok = true;
            const int n = r.isEmpty() ? row + 1 : r.toInt(&ok);
            if (!ok || n < 1 || n > kMaxRows)
                return setError(kCorrupt.arg(QStringLiteral("geçersiz satır numarası %1").arg(r)));
            row = n;
            // Cells without an address start again in the first column of each row.
            column = 0;
            continue;
        }
        if (!is(x, "c"))
            continue;
        if (row == 0)
            row = 1;  // a cell outside any row element
        const QString ref = attr(x, "r");
        int r = row;
        int c = column + 1;
        // An address in the cell overrides the counted position, its row included, and the count
        // goes on from there.
        if (!ref.isEmpty() && !parseCellRef(ref, r, c))
            return setError(kCorrupt.arg(QStringLiteral("geçersiz hücre adresi %1").arg(ref)));
        // Only a counted column can still be too large here; parseCellRef has already checked a
        // written one.
        if (c > kMaxColumns)
            return setError(kCorrupt.arg(QStringLiteral("sütun sayısı sınırı aşıyor")));
        row = r;
        column = c;
        const QString type = attr(x, "t");
        const QString styleText = attr(x, "s");
        // A cell without a style uses entry 0 of the style table.
        const int style = styleText.isEmpty() ? 0 : styleText.toInt();

        QString v;
        QString inlineText;
        // Kept apart from the text so that an empty v element in a text cell gives an empty
        // string, while a missing one leaves the cell Empty.
        bool haveValue = false;
        bool haveInline = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isEndElement() && is(x, "c"))
                break;
            if (x.isStartElement()) {
                if (is(x, "v")) {
                    v = x.readElementText(QXmlStreamReader::SkipChildElements);
                    haveValue = true;
                } else if (is(x, "is")) {
                    inlineText = readRichText(x);
                    haveInline = true;
                }
            }
        }
        // Leaves for the error check after the loop, so a cell cut off in the middle is not
        // stored.
        if (x.hasError())
            break;

        Cell cell;
        if (type == QLatin1String("s")) {
            bool ok = false;
            // The value is a position in the shared string table. One outside the table fails the
            // sheet, since no text could be shown for it.
            const int i = v.trimmed().toInt(&ok);
            if (haveValue) {
                if (!ok || i < 0 || i >= m_strings.size())
                    return setError(kCorrupt.arg(QStringLiteral("paylaşılan metin %1 yok").arg(v)));
                cell = Cell::string(m_strings[i]);
            }
        } else if (type == QLatin1String("inlineStr")) {
            if (haveInline)
                cell = Cell::string(inlineText);
        } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
            // Cached text results of formulas and error values such as #DIV/0! are both kept as
            // plain text.
            if (haveValue)
                cell = Cell::string(v);
        } else if (type == QLatin1String("b")) {
            if (haveValue)
                cell = Cell::boolean(v.trimmed() == QLatin1String("1")
                                     || v.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
        } else if (type == QLatin1String("d")) {
            // Date and time are taken as written. Text that is no ISO date is kept as a string so
            // that its content is not lost.
            const QDateTime dt = QDateTime::fromString(v.trimmed(), Qt::ISODate);
            if (dt.isValid())
                cell = Cell::dateTime(sheetDateTime(dt.date(), dt.time()));
            else if (haveValue)
                cell = Cell::string(v);
        } else if (haveValue && !v.trimmed().isEmpty()) {
            bool ok = false;
            const double d = v.trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(d)) {
                cell = Cell::string(v);
            } else {
                std::optional<QDateTime> dt;
                // A style number outside the table means a plain number. With a date style 45292.5
                // becomes 1 January 2024 12:00 in the 1900 system, while -1 has no date and stays
                // the number -1.
                if (style >= 0 && size_t(style) < m_dateStyles.size() && m_dateStyles[size_t(style)])
                    dt = serialToDateTime(d, m_date1904);
                cell = dt ? Cell::dateTime(*dt) : Cell::number(d);
            }
        }
        // Formatted but blank cells take no space and do not lengthen the sheet.
        if (cell.isEmpty())
            continue;
        // Shared strings are counted once, when the workbook opens.
        if (type != QLatin1String("s") && cell.type == CellType::String && !takeText(cell.value.toString()))
            return false;

        if (!growRows(rows, size_t(r)))
            return false;
        auto& cellsOfRow = rows[size_t(r - 1)];
        if (size_t(c) > cellsOfRow.size()) {
            // Padding counts as well: a value in column 5 of a row holding 2 cells adds 3. The
            // limit is tested before the row grows.
            cells += c - qint64(cellsOfRow.size());
            if (cells > m_limits.maxCells)
                return setError(QStringLiteral("Sayfa çok büyük (%1 hücreden fazla).").arg(m_limits.maxCells));
            if (!growRow(cellsOfRow, size_t(c)))
                return false;
        }
        // If an address occurs twice, the later cell replaces the earlier one.
        cellsOfRow[size_t(c - 1)] = std::move(cell);
    }
    // Also catches a document that ends early, so a truncated sheet is reported and not returned
    // in part.
    if (x.hasError())
        return setError(kCorrupt.arg(QStringLiteral("sayfa: %1").arg(x.errorString())));
    while (!rows.empty() && rows.back().empty())
        rows.pop_back();
    return true;
}

}  // namespace vn::sys
