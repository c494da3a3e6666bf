/*
 * Reads report templates from XML, writes them back, and finds bands and objects in them by name.
 * load() hands the file to parse(), where a Reader goes down from page to bands to objects and
 * fills a fresh Template that replaces the old one only when everything was read. An error is
 * raised on the XML stream itself, which ends the nested reading loops, and the first message is
 * kept. serialize() takes the same path in the other direction through writeBand() and
 * writeObject(). Element and attribute names stand in both halves, so a change to one needs the
 * same change in the other.
 */
#include "platform/report/Template.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace vn::report {

namespace {

// Width and height in millimetres, upright; the orientation is kept apart in PageSetup::landscape.
struct Paper {
    const char* name;
    double w, h;
};
const Paper kPapers[] = {{"A3", 297, 420}, {"A4", 210, 297}, {"A5", 148, 210}, {"Letter", 215.9, 279.4}};

// Ten significant digits hide binary rounding: 0.1 + 0.2 is written as "0.3" and 297 as "297". The
// decimal sign is a point in any locale, as number() expects when it reads.
QString num(double v) { return QString::number(v, 'g', 10); }

// Sizes in millimetres stay within ten metres: a larger or non-finite size
// (a band of "inf") would lay out pages without end.
constexpr double kMaxMm = 10000;
// The lower limit is above zero so that no text gets a font without a size.
constexpr double kMinFontSize = 0.5;
constexpr double kMaxFontSize = 1000;
// Detail bands inside detail bands; each level is a recursion of the reader
// and of the engine.
constexpr int kMaxDetailLevels = 16;

// A missing or blank attribute gives `def`, but an unknown word gives false even where `def` is
// true.
bool attrBool(const QXmlStreamAttributes& a, const char* name, bool def)
{
    const QString s = a.value(QLatin1String(name)).toString().trimmed().toLower();
    if (s.isEmpty())
        return def;
    return s == QLatin1String("true") || s == QLatin1String("1") || s == QLatin1String("yes");
}

// An unreadable colour falls back to `def` without an error, unlike a bad number. For "fill" the
// default is an invalid colour, which stands for no fill.
QColor attrColor(const QXmlStreamAttributes& a, const char* name, const QColor& def)
{
    const QString s = a.value(QLatin1String(name)).toString().trimmed();
    if (s.isEmpty())
        return def;
    QColor c = QColor::fromString(s);
    return c.isValid() ? c : def;
}

// The words must match those readObject() compares with; Left is also what it assumes for a
// missing or unknown word.
QString alignName(HAlign a)
{
    switch (a) {
    case HAlign::Center:
        return QStringLiteral("center");
    case HAlign::Right:
        return QStringLiteral("right");
    case HAlign::Justify:
        return QStringLiteral("justify");
    default:
        return QStringLiteral("left");
    }
}

// Left and bottom together give "left,bottom". No border gives an empty text, which writeObject()
// leaves out.
QString borderText(int b)
{
    if (b == BorderAll)
        return QStringLiteral("all");
    QStringList parts;
    if (b & BorderLeft)
        parts << QStringLiteral("left");
    if (b & BorderTop)
        parts << QStringLiteral("top");
    if (b & BorderRight)
        parts << QStringLiteral("right");
    if (b & BorderBottom)
        parts << QStringLiteral("bottom");
    return parts.join(QLatin1Char(','));
}

// The reverse of borderText(), more lenient: order, case and blanks do not matter, " Bottom, left"
// works, and unknown words are ignored.
int parseBorders(const QString& s)
{
    int b = 0;
    for (const QString& p : s.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString t = p.trimmed().toLower();
        if (t == QLatin1String("all"))
            b |= BorderAll;
        else if (t == QLatin1String("left"))
            b |= BorderLeft;
        else if (t == QLatin1String("top"))
            b |= BorderTop;
        else if (t == QLatin1String("right"))
            b |= BorderRight;
        else if (t == QLatin1String("bottom"))
            b |= BorderBottom;
    }
    return b;
}

// Recursive reader over one XML stream. A method is entered with the stream on the start tag of
// its element and, on success, leaves it at the matching end tag; only then does the caller's
// readNextStartElement() find the next sibling. On failure a method returns false with the stream
// in its error state, and no caller reads on. An object serves for one document, because m_error
// and m_badValue are not reset.
class Reader {
public:
    explicit Reader(const QByteArray& xml) : r(xml) {}

    bool read(Template* t, QString* error)
    {
        // An empty or broken file also ends here, since no root element can be read from it.
        if (!r.readNextStartElement() || r.name() != QLatin1String("vnreport"))
            return fail(error, QStringLiteral("Rapor şablonu değil (kök öğe 'vnreport' olmalı)"));
        t->name = r.attributes().value(QLatin1String("name")).toString();
        t->doublePass = attrBool(r.attributes(), "doublePass", true);
        bool sawPage = false;
        while (r.readNextStartElement()) {
            // A second page is treated as an unexpected element.
            if (r.name() == QLatin1String("page") && !sawPage) {
                sawPage = true;
                if (!readPage(t))
                    break;
            } else {
                unexpected();
                break;
            }
        }
        // Covers a root without children; with a stream error the cause is a different one and is
        // reported below.
        if (!r.hasError() && !sawPage)
            m_error = QStringLiteral("Şablonda sayfa tanımı yok");
        // m_error is still empty when the XML itself is malformed; the text then comes from the
        // stream. The reader's own messages take precedence, as they say more.
        if (r.hasError() && m_error.isEmpty())
            m_error = QStringLiteral("%1 (satır %2)").arg(r.errorString()).arg(r.lineNumber());
        if (!m_error.isEmpty())
            return fail(error, m_error);
        return true;
    }

private:
    // Writes through `error` without a test, so it must not be null.
    bool fail(QString* error, const QString& msg)
    {
        *error = msg;
        return false;
    }
    // A number attribute within [lo, hi]; def when absent. A bad one is
    // remembered for badNumber() and gives def.
    double number(const QXmlStreamAttributes& a, const char* name, double def, double lo, double hi)
    {
        const QStringView s = a.value(QLatin1String(name));
        if (s.isEmpty())
            return def;
        bool good = false;
        const double d = s.toString().trimmed().toDouble(&good);
        if (good && std::isfinite(d) && d >= lo && d <= hi)
            return d;
        // Only the first bad value is kept, so the message names the one that comes first in
        // reading order. height="-5" is reported with its limits 0 and 10000.
        if (m_badValue.isEmpty())
            m_badValue = QStringLiteral("%1=\"%2\" (%3 ile %4 arasında bir sayı olmalı)")
                             .arg(QLatin1String(name), s.toString(), num(lo), num(hi));
        return def;
    }
    double size(const QXmlStreamAttributes& a, const char* name, double def) { return number(a, name, def, 0, kMaxMm); }
    // Unlike a size, a position may be negative.
    double position(const QXmlStreamAttributes& a, const char* name, double def)
    {
        return number(a, name, def, -kMaxMm, kMaxMm);
    }
    // raiseError() makes later readNextStartElement() calls return false, which unwinds the loops.
    // The message is built before that, while name and line still belong to the offending element.
    void unexpected()
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("Beklenmeyen öğe '%1' (satır %2)").arg(r.name().toString()).arg(r.lineNumber());
        r.raiseError(m_error);
    }
    // To be called right after the attributes are read, before moving to a child, so that the
    // reported name and line are those of the element with the bad number.
    void badNumber()
    {
        if (m_error.isEmpty()) {
            m_error = QStringLiteral("Geçersiz sayı, öğe '%1' (satır %2)").arg(r.name().toString()).arg(r.lineNumber());
            if (!m_badValue.isEmpty())
                m_error += QStringLiteral(": ") + m_badValue;
        }
        r.raiseError(m_error);
    }
    // For rules about content that is well-formed XML with readable numbers; adds the line to the
    // message.
    void raise(const QString& msg)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1 (satır %2)").arg(msg).arg(r.lineNumber());
        r.raiseError(m_error);
    }

    bool readPage(Template* t)
    {
        const auto a = r.attributes();
        PageSetup& p = t->page;
        const QString paper = a.value(QLatin1String("paper")).toString();
        // The paper comes first because it sets the size that the width and height attributes fall
        // back on. An unknown paper becomes "Custom" and lives from those two attributes, or from
        // the defaults where they are missing.
        if (!paper.isEmpty() && !p.setPaper(paper))
            p.paper = QStringLiteral("Custom");
        p.width = number(a, "width", p.width, 1, kMaxMm);
        p.height = number(a, "height", p.height, 1, kMaxMm);
        p.landscape = a.value(QLatin1String("orientation")).toString().compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0;
        p.marginLeft = size(a, "left", p.marginLeft);
        p.marginTop = size(a, "top", p.marginTop);
        p.marginRight = size(a, "right", p.marginRight);
        p.marginBottom = size(a, "bottom", p.marginBottom);
        if (!m_badValue.isEmpty()) {
            badNumber();
            return false;
        }
        // Comes after the orientation, as it measures the page through pageWidth() and
        // pageHeight(). Equality is refused too: margins of 110 and 100 on a width of 210 leave no
        // room to print.
        if (p.marginLeft + p.marginRight >= p.pageWidth() || p.marginTop + p.marginBottom >= p.pageHeight()) {
            raise(QStringLiteral("Kenar boşlukları sayfaya sığmıyor"));
            return false;
        }
        while (r.readNextStartElement()) {
            // The name is a view into the stream's data, so the comparisons must be finished
            // before a nested read moves the stream on.
            const QStringView n = r.name();
            Band b;
            // Sets the kind before reading, because readBand() decides by it which children are
            // allowed. The slot is filled only after a complete read, and a second band of the
            // same kind replaces the first.
            auto slot = [&](std::optional<Band>& s, BandKind k) {
                b.kind = k;
                if (!readBand(&b))
                    return false;
                s = std::move(b);
                return true;
            };
            bool good = true;
            if (n == QLatin1String("reportTitle"))
                good = slot(t->reportTitle, BandKind::ReportTitle);
            else if (n == QLatin1String("pageHeader"))
                good = slot(t->pageHeader, BandKind::PageHeader);
            else if (n == QLatin1String("columnHeader"))
                good = slot(t->columnHeader, BandKind::ColumnHeader);
            else if (n == QLatin1String("pageFooter"))
                good = slot(t->pageFooter, BandKind::PageFooter);
            else if (n == QLatin1String("reportSummary"))
                good = slot(t->reportSummary, BandKind::ReportSummary);
            else if (n == QLatin1String("masterData")) {
                // Master bands may occur several times and keep their document order.
                b.kind = BandKind::MasterData;
                good = readBand(&b);
                if (good)
                    t->dataBands.push_back(std::move(b));
            } else {
                unexpected();
                good = false;
            }
            if (!good)
                return false;
        }
        return !r.hasError();
    }

    // `level` counts detail bands only: a master band has 0 and its direct details 1. Group
    // headers and footers start at 0 again, which does no harm, since their kind admits neither
    // groups nor details.
    bool readBand(Band* b, int level = 0)
    {
        const auto a = r.attributes();
        b->name = a.value(QLatin1String("name")).toString();
        b->height = size(a, "height", b->height);
        b->dataset = a.value(QLatin1String("dataset")).toString();
        // A fraction is cut off, so "2.7" gives 2 columns; values outside 1 to 20 are an error.
        b->columns = int(number(a, "columns", 1, 1, 20));
        b->masterField = a.value(QLatin1String("masterField")).toString();
        b->detailField = a.value(QLatin1String("detailField")).toString();
        if (!m_badValue.isEmpty()) {
            badNumber();
            return false;
        }
        const bool isData = b->kind == BandKind::MasterData || b->kind == BandKind::DetailData;
        while (r.readNextStartElement()) {
            const QStringView n = r.name();
            // Groups belong to master bands only. Inside a detail band "group" falls through to
            // readObject(), which rejects it as unexpected.
            if (isData && n == QLatin1String("group") && b->kind == BandKind::MasterData) {
                Group g;
                g.condition = r.attributes().value(QLatin1String("condition")).toString();
                while (r.readNextStartElement()) {
                    Band gb;
                    if (r.name() == QLatin1String("groupHeader")) {
                        gb.kind = BandKind::GroupHeader;
                        if (!readBand(&gb))
                            return false;
                        g.header = std::move(gb);
                    } else if (r.name() == QLatin1String("groupFooter")) {
                        gb.kind = BandKind::GroupFooter;
                        if (!readBand(&gb))
                            return false;
                        g.footer = std::move(gb);
                    } else {
                        unexpected();
                        return false;
                    }
                }
                // Document order is nesting order, the outermost group first; collect() relies on
                // it.
                b->groups.push_back(std::move(g));
            } else if (isData && n == QLatin1String("detailData")) {
                // The master reads the first detail as level 1 and so on; the sixteenth has level
                // 16 and refuses a seventeenth inside it. This bounds the recursion whatever the
                // file contains.
                if (level >= kMaxDetailLevels) {
                    raise(QStringLiteral("Alt veri bantları en çok %1 düzey iç içe olabilir").arg(kMaxDetailLevels));
                    return false;
                }
                Band d;
                d.kind = BandKind::DetailData;
                if (!readBand(&d, level + 1))
                    return false;
                b->details.push_back(std::move(d));
            } else {
                // Any other element must be an object; readObject() raises the error if it is not.
                ReportObject o;
                if (!readObject(&o))
                    return false;
                b->objects.push_back(std::move(o));
            }
        }
        return !r.hasError();
    }

    // Starts from the defaults of a fresh ReportObject, which stay where attributes are missing.
    // Attributes are read for every kind alike, whether or not the kind uses them. Unknown
    // alignment words mean left and top, while a bad number fails the template.
    bool readObject(ReportObject* o)
    {
        const QStringView n = r.name();
        if (n == QLatin1String("text"))
            o->kind = ObjectKind::Text;
        else if (n == QLatin1String("line"))
            o->kind = ObjectKind::Line;
        else if (n == QLatin1String("rect"))
            o->kind = ObjectKind::Rect;
        else if (n == QLatin1String("picture"))
            o->kind = ObjectKind::Picture;
        else if (n == QLatin1String("barcode"))
            o->kind = ObjectKind::Barcode;
        else {
            unexpected();
            return false;
        }
        // Copied before the stream moves on to the element's text.
        const auto a = r.attributes();
        o->name = a.value(QLatin1String("name")).toString();
        o->geometry = QRectF(position(a, "left", 0), position(a, "top", 0), size(a, "width", 0), size(a, "height", 0));
        o->fontFamily = a.hasAttribute(QLatin1String("font")) ? a.value(QLatin1String("font")).toString() : o->fontFamily;
        o->fontSize = number(a, "size", o->fontSize, kMinFontSize, kMaxFontSize);
        o->bold = attrBool(a, "bold", false);
        o->italic = attrBool(a, "italic", false);
        o->underline = attrBool(a, "underline", false);
        o->color = attrColor(a, "color", o->color);
        const QString al = a.value(QLatin1String("align")).toString().toLower();
        o->align = al == QLatin1String("center") ? HAlign::Center
                   : al == QLatin1String("right") ? HAlign::Right
                   : al == QLatin1String("justify") ? HAlign::Justify
                                                    : HAlign::Left;
        const QString va = a.value(QLatin1String("valign")).toString().toLower();
        o->valign = va == QLatin1String("center") ? VAlign::Center : va == QLatin1String("bottom") ? VAlign::Bottom : VAlign::Top;
        o->wordWrap = attrBool(a, "wrap", true);
        o->stretch = attrBool(a, "stretch", false);
        o->numberFormat = a.value(QLatin1String("numberFormat")).toString();
        o->dateFormat = a.value(QLatin1String("dateFormat")).toString();
        // Only the quarter turn headings need; any other angle prints upright.
        o->rotation = a.value(QLatin1String("rotation")).trimmed() == QLatin1String("90") ? 90 : 0;
        o->borders = parseBorders(a.value(QLatin1String("border")).toString());
        // Lines have no border, so they keep their own width and colour in the border fields,
        // under the attribute names "lineWidth" and "color". writeObject() mirrors this.
        o->borderWidth = size(a, o->kind == ObjectKind::Line ? "lineWidth" : "borderWidth", 0.2);
        o->borderColor = attrColor(a, o->kind == ObjectKind::Line ? "color" : "borderColor", Qt::black);
        o->fill = attrColor(a, "fill", QColor());
        o->keepAspect = attrBool(a, "keepAspect", true);
        if (a.hasAttribute(QLatin1String("type")))
            o->barcodeType = a.value(QLatin1String("type")).toString().toUpper();
        o->showText = attrBool(a, "showText", true);
        if (!m_badValue.isEmpty()) {
            badNumber();
            return false;
        }
        // A picture has no text of its own and keeps its file name in that field.
        if (o->kind == ObjectKind::Picture)
            o->text = a.value(QLatin1String("file")).toString();
        if (o->kind == ObjectKind::Text || o->kind == ObjectKind::Barcode) {
            // The expression is the element's content, so a nested element is an error here. The
            // call stops at the end tag, as the caller needs.
            o->text = r.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (r.hasError()) {
                if (m_error.isEmpty())
                    m_error = QStringLiteral("'%1' içinde öğe olamaz (satır %2)").arg(o->name).arg(r.lineNumber());
                return false;
            }
        } else {
            // Whatever stands inside a line, rect or picture is ignored; the skip is still needed
            // to reach the end tag.
            r.skipCurrentElement();
        }
        return true;
    }

    QXmlStreamReader r;
    QString m_error;
    // First number rejected by number(), kept until the caller has read the element's remaining
    // attributes and asks badNumber() for the message.
    QString m_badValue;
};

// Leaves out values equal to the defaults readObject() assumes, so a new default there needs the
// same change here, or old files would read back differently.
void writeObject(QXmlStreamWriter& w, const ReportObject& o)
{
    // Indexed by the enum value, so the order must follow ObjectKind.
    static const char* const names[] = {"text", "line", "rect", "picture", "barcode"};
    w.writeStartElement(QLatin1String(names[int(o.kind)]));
    if (!o.name.isEmpty())
        w.writeAttribute(QStringLiteral("name"), o.name);
    w.writeAttribute(QStringLiteral("left"), num(o.geometry.left()));
    w.writeAttribute(QStringLiteral("top"), num(o.geometry.top()));
    w.writeAttribute(QStringLiteral("width"), num(o.geometry.width()));
    w.writeAttribute(QStringLiteral("height"), num(o.geometry.height()));
    // A fresh object supplies the defaults to compare with, the same ones the reader starts from.
    const ReportObject def;
    switch (o.kind) {
    case ObjectKind::Text:
    case ObjectKind::Barcode:
        if (o.kind == ObjectKind::Barcode) {
            w.writeAttribute(QStringLiteral("type"), o.barcodeType);
            if (!o.showText)
                w.writeAttribute(QStringLiteral("showText"), QStringLiteral("false"));
        }
        if (o.align != HAlign::Left)
            w.writeAttribute(QStringLiteral("align"), alignName(o.align));
        if (o.valign != VAlign::Top)
            w.writeAttribute(QStringLiteral("valign"), o.valign == VAlign::Center ? QStringLiteral("center") : QStringLiteral("bottom"));
        if (!o.wordWrap)
            w.writeAttribute(QStringLiteral("wrap"), QStringLiteral("false"));
        if (o.stretch)
            w.writeAttribute(QStringLiteral("stretch"), QStringLiteral("true"));
        if (o.fontFamily != def.fontFamily)
            w.writeAttribute(QStringLiteral("font"), o.fontFamily);
        if (o.fontSize != def.fontSize)
            w.writeAttribute(QStringLiteral("size"), num(o.fontSize));
        if (o.bold)
            w.writeAttribute(QStringLiteral("bold"), QStringLiteral("true"));
        if (o.italic)
            w.writeAttribute(QStringLiteral("italic"), QStringLiteral("true"));
        if (o.underline)
            w.writeAttribute(QStringLiteral("underline"), QStringLiteral("true"));
        if (o.color != def.color)
            w.writeAttribute(QStringLiteral("color"), o.color.name());
        if (!o.numberFormat.isEmpty())
            w.writeAttribute(QStringLiteral("numberFormat"), o.numberFormat);
        if (!o.dateFormat.isEmpty())
            w.writeAttribute(QStringLiteral("dateFormat"), o.dateFormat);
        if (o.rotation == 90)
            w.writeAttribute(QStringLiteral("rotation"), QStringLiteral("90"));
        // Texts and barcodes can have a border and a fill as well, so they go on into the part for
        // rectangles.
        [[fallthrough]];
    case ObjectKind::Rect:
        if (o.borders)
            w.writeAttribute(QStringLiteral("border"), borderText(o.borders));
        // A rectangle always states its line width; a text or barcode does so only when it has a
        // border at all.
        if (o.borders || o.kind == ObjectKind::Rect) {
            w.writeAttribute(QStringLiteral("borderWidth"), num(o.borderWidth));
            if (o.borderColor != def.borderColor)
                w.writeAttribute(QStringLiteral("borderColor"), o.borderColor.name());
        }
        if (o.fill.isValid())
            w.writeAttribute(QStringLiteral("fill"), o.fill.name());
        break;
    case ObjectKind::Line:
        w.writeAttribute(QStringLiteral("lineWidth"), num(o.borderWidth));
        if (o.borderColor != def.borderColor)
            w.writeAttribute(QStringLiteral("color"), o.borderColor.name());
        break;
    case ObjectKind::Picture:
        w.writeAttribute(QStringLiteral("file"), o.text);
        if (!o.keepAspect)
            w.writeAttribute(QStringLiteral("keepAspect"), QStringLiteral("false"));
        break;
    }
    if (o.kind == ObjectKind::Text || o.kind == ObjectKind::Barcode)
        w.writeCharacters(o.text);
    w.writeEndElement();
}

// Calls itself for group bands and details, so the XML nests as the template does. Groups, details
// and objects each keep their own order; how the three follow one another does not matter to the
// reader, which sorts children by element name.
void writeBand(QXmlStreamWriter& w, const Band& b)
{
    w.writeStartElement(bandKindName(b.kind));
    if (!b.name.isEmpty())
        w.writeAttribute(QStringLiteral("name"), b.name);
    w.writeAttribute(QStringLiteral("height"), num(b.height));
    if (!b.dataset.isEmpty())
        w.writeAttribute(QStringLiteral("dataset"), b.dataset);
    // One column is the reader's default and is not written.
    if (b.columns > 1)
        w.writeAttribute(QStringLiteral("columns"), QString::number(b.columns));
    if (!b.masterField.isEmpty())
        w.writeAttribute(QStringLiteral("masterField"), b.masterField);
    if (!b.detailField.isEmpty())
        w.writeAttribute(QStringLiteral("detailField"), b.detailField);
    for (const Group& g : b.groups) {
        w.writeStartElement(QStringLiteral("group"));
        w.writeAttribute(QStringLiteral("condition"), g.condition);
        if (g.header)
            writeBand(w, *g.header);
        if (g.footer)
            writeBand(w, *g.footer);
        w.writeEndElement();
    }
    for (const Band& d : b.details)
        writeBand(w, d);
    for (const ReportObject& o : b.objects)
        writeObject(w, o);
    w.writeEndElement();
}

// Appends the bands around one data band in reading order. Headers go from the outer group to the
// inner and footers the opposite way: with groups 1 and 2 the result is header 1, header 2, the
// band, its details, footer 2, footer 1.
void collect(Band& b, std::vector<Band*>* out)
{
    for (Group& g : b.groups)
        if (g.header)
            out->push_back(&*g.header);
    out->push_back(&b);
    for (Band& d : b.details)
        collect(d, out);
    for (auto it = b.groups.rbegin(); it != b.groups.rend(); ++it)
        if (it->footer)
            out->push_back(&*it->footer);
}

}  // namespace

// These are the XML element names as well, so they must equal the words readPage() and readBand()
// compare with. The order must follow BandKind.
QString bandKindName(BandKind k)
{
    static const char* const names[] = {"reportTitle", "pageHeader", "columnHeader", "masterData", "detailData",
                                        "groupHeader", "groupFooter", "pageFooter", "reportSummary"};
    return QLatin1String(names[int(k)]);
}

// Shown to the user. The Turkish letters are UTF-8 in the source, so they need fromUtf8(); a
// Latin-1 conversion would garble them. The order must follow BandKind here too.
QString bandKindCaption(BandKind k)
{
    static const char* const names[] = {"Rapor Başlığı", "Sayfa Başlığı", "Sütun Başlığı", "Ana Veri", "Alt Veri",
                                        "Grup Başlığı",  "Grup Altlığı",  "Sayfa Altlığı", "Rapor Özeti"};
    return QString::fromUtf8(names[int(k)]);
}

// Searches this band's own objects, not those of its groups or details, and returns the first
// match. The pointer holds until the object list changes.
ReportObject* Band::findObject(const QString& n)
{
    for (ReportObject& o : objects)
        if (o.name.compare(n, Qt::CaseInsensitive) == 0)
            return &o;
    return nullptr;
}

// Stores the table's spelling, so "a4" becomes "A4" with 210 x 297. An unknown name changes
// nothing and returns false; the orientation is left alone in both cases.
bool PageSetup::setPaper(const QString& n)
{
    for (const Paper& p : kPapers) {
        if (n.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0) {
            paper = QLatin1String(p.name);
            width = p.w;
            height = p.h;
            return true;
        }
    }
    return false;
}

bool Template::load(const QString& path, QString* error)
{
    QFile f(path);
    // Tested separately to tell a missing file from one that cannot be opened.
    if (!f.exists()) {
        *error = QStringLiteral("Rapor şablonu bulunamadı: %1").arg(path);
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Rapor şablonu açılamadı: %1 (%2)").arg(path, f.errorString());
        return false;
    }
    QString err;
    if (!parse(f.readAll(), &err)) {
        *error = QStringLiteral("Rapor şablonu okunamadı: %1: %2").arg(path, err);
        return false;
    }
    return true;
}

// Reads into a separate object, so a failure leaves this template untouched and a success keeps
// nothing of the old content, such as a page header the new file lacks.
bool Template::parse(const QByteArray& xml, QString* error)
{
    Template t;
    Reader reader(xml);
    if (!reader.read(&t, error))
        return false;
    *this = std::move(t);
    return true;
}

// The result is meant to be read back by parse(). Data bands keep their order; the single bands
// come in a fixed one, which the reader does not depend on.
QByteArray Template::serialize() const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("vnreport"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    if (!name.isEmpty())
        w.writeAttribute(QStringLiteral("name"), name);
    w.writeAttribute(QStringLiteral("doublePass"), doublePass ? QStringLiteral("true") : QStringLiteral("false"));
    w.writeStartElement(QStringLiteral("page"));
    w.writeAttribute(QStringLiteral("paper"), page.paper);
    // For a named paper the reader takes the size from the table, so only a custom one states it.
    if (page.paper == QLatin1String("Custom")) {
        w.writeAttribute(QStringLiteral("width"), num(page.width));
        w.writeAttribute(QStringLiteral("height"), num(page.height));
    }
    w.writeAttribute(QStringLiteral("orientation"), page.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    w.writeAttribute(QStringLiteral("left"), num(page.marginLeft));
    w.writeAttribute(QStringLiteral("top"), num(page.marginTop));
    w.writeAttribute(QStringLiteral("right"), num(page.marginRight));
    w.writeAttribute(QStringLiteral("bottom"), num(page.marginBottom));
    if (reportTitle)
        writeBand(w, *reportTitle);
    if (pageHeader)
        writeBand(w, *pageHeader);
    if (columnHeader)
        writeBand(w, *columnHeader);
    for (const Band& b : dataBands)
        writeBand(w, b);
    if (pageFooter)
        writeBand(w, *pageFooter);
    if (reportSummary)
        writeBand(w, *reportSummary);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

bool Template::save(const QString& path, QString* error) const
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("Rapor şablonu yazılamadı: %1 (%2)").arg(path, f.errorString());
        return false;
    }
    // The result need not be tested here: QSaveFile remembers a write error and commit() then
    // fails, leaving the existing file in place.
    f.write(serialize());
    if (!f.commit()) {
        *error = QStringLiteral("Rapor şablonu yazılamadı: %1 (%2)").arg(path, f.errorString());
        return false;
    }
    return true;
}

// The report summary comes before the page footer here, unlike in serialize(). The pointers lead
// into this template and become invalid when its bands are added, removed or replaced.
std::vector<Band*> Template::allBands()
{
    std::vector<Band*> out;
    if (reportTitle)
        out.push_back(&*reportTitle);
    if (pageHeader)
        out.push_back(&*pageHeader);
    if (columnHeader)
        out.push_back(&*columnHeader);
    for (Band& b : dataBands)
        collect(b, &out);
    if (reportSummary)
        out.push_back(&*reportSummary);
    if (pageFooter)
        out.push_back(&*pageFooter);
    return out;
}

// Unnamed bands are passed over, so an empty name finds nothing. With duplicate names the first in
// allBands() order wins.
Band* Template::findBand(const QString& n)
{
    for (Band* b : allBands())
        if (!b->name.isEmpty() && b->name.compare(n, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

// `band` may be null. When nothing is found, *band keeps the value it had.
ReportObject* Template::findObject(const QString& n, Band** band)
{
    for (Band* b : allBands()) {
        if (ReportObject* o = b->findObject(n)) {
            if (band)
                *band = b;
            return o;
        }
    }
    return nullptr;
}

// Bands and objects share one set of names, compared without regard to case: with "Memo1" an
// object and "memo2" a band, the base "Memo" gives "Memo3". The loop ends because a template holds
// finitely many names. A gap is reused, so the name of a deleted object can come back.
QString Template::uniqueName(const QString& base)
{
    for (int i = 1;; ++i) {
        const QString n = base + QString::number(i);
        if (!findBand(n) && !findObject(n))
            return n;
    }
}

}  // namespace vn::report
