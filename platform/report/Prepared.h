#pragma once

// A prepared report: pages of placed items, ready to paint or export.

#include "platform/report/Barcode.h"
#include "platform/report/Template.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>
#include <vector>

class QPainter;

namespace vn::report {

struct PreparedItem {
    ObjectKind kind = ObjectKind::Text;
    QRectF rect;                           // mm on the page
    QString text;                          // what a text prints; barcode's readable line
    QVariant value;                        // a text that is one expression: its value (for spreadsheets)
    const ReportObject* style = nullptr;   // font, frame... (owned by PreparedReport::source)
    QImage image;                          // picture
    std::shared_ptr<const BarcodePattern> barcode;
    bool error = false;                    // text is the error marker
};

struct PreparedPage {
    QVector<PreparedItem> items;
};

struct PreparedReport {
    std::shared_ptr<const Template> source;  // keeps the styles alive
    PageSetup page;
    std::vector<PreparedPage> pages;
    QStringList errors;  // expressions that could not be evaluated: "Metin3: Alan bulunamadı: X.Y"

    int pageCount() const { return int(pages.size()); }
    // Printed lines of a page: items grouped by their top edge, left to right.
    std::vector<std::vector<const PreparedItem*>> lines(int page) const;
};

// The marker a text prints when one of its expressions fails.
inline QString errorMarker() { return QStringLiteral("#HATA!"); }

// Padding inside a text box, mm.
constexpr double kTextPadX = 0.5;
constexpr double kTextPadY = 0.25;

// Paints one page. pxPerMm maps millimetres to the painter's device pixels;
// origin is where the page's top-left corner goes.
void paintPage(QPainter& p, const PreparedReport& report, int page, double pxPerMm, QPointF origin = {},
               const PreparedItem* highlight = nullptr);

}  // namespace vn::report
