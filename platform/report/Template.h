#pragma once

// The report template: our own XML text kept under the ".fr3" names.
//
//   <vnreport version="1" name="..." doublePass="true">
//     <page paper="A4" orientation="portrait" left="10" top="10" right="10" bottom="10">
//       <reportTitle height="20"> objects </reportTitle>
//       <pageHeader height="8"> ... </pageHeader>         every page
//       <columnHeader height="6"> ... </columnHeader>     every page, under the page header
//       <masterData name="Liste" dataset="Hareket" height="5" columns="1">
//         <group condition="[Hareket.&quot;Grup&quot;]">   outer groups first
//           <groupHeader height="6"> ... </groupHeader>
//           <groupFooter height="6"> ... </groupFooter>
//         </group>
//         <detailData dataset="Satir" masterField="FaturaID" detailField="FaturaID" height="5">
//           ... objects, may hold its own detailData ...
//         </detailData>
//         ... objects ...
//       </masterData>
//       <pageFooter height="8"> ... </pageFooter>         every page, at the bottom
//       <reportSummary height="10"> ... </reportSummary>  after the last data band
//     </page>
//   </vnreport>
//
// Objects, positions and sizes in millimetres relative to their band:
//   <text name= left= top= width= height= align="left|center|right|justify"
//         valign="top|center|bottom" wrap="true" stretch="false"
//         font="DejaVu Sans" size="10" bold= italic= underline= color="#000000"
//         border="left,top,right,bottom" borderWidth="0.2" borderColor= fill=
//         numberFormat="###,###,##0.00" dateFormat="dd.mm.yyyy" rotation="90">text [expr]</text>
//      rotation 90: the text reads upwards, its lines laid out in the box turned
//      a quarter left (align along the text, valign across it); 0 otherwise
//   <line left= top= width= height= lineWidth="0.2" color=/>   from top-left to bottom-right
//   <rect ... borderWidth= borderColor= fill=/>
//   <picture ... file="[AktifSirket.&quot;LogoYolu&quot;]" keepAspect="true"/>
//      (a relative path is read beside the template)
//   <barcode ... type="EAN13|CODE128" showText="true">[Stok."Barkod"]</barcode>
//
// "masterData" bands print one after the other. A data band with columns="3"
// prints its rows side by side (label sheets).

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vn::report {

enum class BandKind { ReportTitle, PageHeader, ColumnHeader, MasterData, DetailData, GroupHeader, GroupFooter, PageFooter, ReportSummary };
enum class ObjectKind { Text, Line, Rect, Picture, Barcode };
enum class HAlign { Left, Center, Right, Justify };
enum class VAlign { Top, Center, Bottom };
enum Border { BorderLeft = 1, BorderTop = 2, BorderRight = 4, BorderBottom = 8, BorderAll = 15 };

QString bandKindName(BandKind k);    // the XML element name, e.g. "masterData"
QString bandKindCaption(BandKind k);  // Turkish caption for the designer

struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QString name;
    QRectF geometry;  // mm, relative to the band
    QString text;     // Text/Barcode: content with [expressions]; Picture: file path text

    // Text
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wordWrap = true;
    bool stretch = false;  // grows the band to fit its text
    QString numberFormat;
    QString dateFormat;
    int rotation = 0;  // 0 or 90 degrees (counter-clockwise)

    // Frame (text, rect), line width and colour (line)
    int borders = 0;
    double borderWidth = 0.2;  // mm
    QColor borderColor = Qt::black;
    QColor fill;  // invalid: transparent

    // Picture
    bool keepAspect = true;
    // Barcode: "EAN13" or "CODE128"
    QString barcodeType = QStringLiteral("CODE128");
    bool showText = true;
};

struct Group;

struct Band {
    BandKind kind = BandKind::MasterData;
    QString name;
    double height = 5;  // mm
    std::vector<ReportObject> objects;

    // Data bands
    QString dataset;
    int columns = 1;
    QString masterField;  // detail: field of the master's dataset
    QString detailField;  // detail: field of this dataset that must equal it
    std::vector<Group> groups;   // outer first
    std::vector<Band> details;   // detailData bands under this one

    ReportObject* findObject(const QString& name);
};

struct Group {
    QString condition;  // text with an [expression]; a change starts a new group
    std::optional<Band> header;
    std::optional<Band> footer;
};

struct PageSetup {
    QString paper = QStringLiteral("A4");  // A3, A4, A5, Letter or "Custom"
    bool landscape = false;
    double width = 210;   // mm, portrait sizes; see pageWidth()
    double height = 297;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;

    double pageWidth() const { return landscape ? height : width; }
    double pageHeight() const { return landscape ? width : height; }
    // Sets width/height from a paper name; false for an unknown name.
    bool setPaper(const QString& name);
};

class Template {
public:
    QString name;
    bool doublePass = true;
    PageSetup page;
    std::optional<Band> reportTitle;
    std::optional<Band> pageHeader;
    std::optional<Band> columnHeader;
    std::vector<Band> dataBands;  // masterData bands in print order
    std::optional<Band> pageFooter;
    std::optional<Band> reportSummary;

    // Reads a template; on failure returns false with a Turkish message.
    bool load(const QString& path, QString* error);
    bool parse(const QByteArray& xml, QString* error);
    // Writes atomically; false with a message on failure.
    bool save(const QString& path, QString* error) const;
    QByteArray serialize() const;

    // Every band in print order (groups and details included), for the
    // designer and for lookups by name.
    std::vector<Band*> allBands();
    Band* findBand(const QString& name);
    ReportObject* findObject(const QString& name, Band** band = nullptr);
    // A name not used by any band or object yet, e.g. "Metin3".
    QString uniqueName(const QString& base);
};

}  // namespace vn::report
