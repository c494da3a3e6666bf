/*
 * Turns the placed items of a prepared page into reading lines and into paint. lines() groups
 * texts and barcodes by height for callers that need rows, while paintPage draws the styled items
 * in stored order, so later ones cover earlier ones. Both leave the report unchanged, and an
 * out-of-range page gives an empty result or paints nothing.
 */
#include "platform/report/Prepared.h"

#include "platform/report/Engine.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace vn::report {

// The result points into pages[page].items, so it is valid only while those pages stay in place
// and unchanged.
std::vector<std::vector<const PreparedItem*>> PreparedReport::lines(int page) const
{
    std::vector<std::vector<const PreparedItem*>> out;
    if (page < 0 || page >= pageCount())
        return out;
    std::vector<const PreparedItem*> items;
    for (const PreparedItem& it : pages[page].items)
        if ((it.kind == ObjectKind::Text || it.kind == ObjectKind::Barcode) && !it.text.isEmpty())
            items.push_back(&it);
    std::stable_sort(items.begin(), items.end(), [](const PreparedItem* a, const PreparedItem* b) {
        if (std::abs(a->rect.top() - b->rect.top()) > 0.01)
            return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    // Items whose tops lie within a millimetre share a line.
    double lineTop = -1e9;
    for (const PreparedItem* it : items) {
        // lineTop stays at the line's first item and does not creep down with later ones. Tops of
        // 10.0, 10.8 and 11.2 give two lines, as 11.2 is 1.2 below the first top.
        if (out.empty() || it->rect.top() - lineTop > 1.0) {
            out.emplace_back();
            lineTop = it->rect.top();
        }
        out.back().push_back(it);
    }
    // Within a line the earlier order still follows the tops: an item at top 10.0, left 50 stands
    // before one at top 10.4, left 5. This sort puts them left to right.
    for (auto& line : out)
        std::stable_sort(line.begin(), line.end(),
                         [](const PreparedItem* a, const PreparedItem* b) { return a->rect.left() < b->rect.left(); });
    return out;
}

namespace {

void drawBorders(QPainter& p, const QRectF& rc, int borders, double widthPx, const QColor& color)
{
    if (!borders)
        return;
    QPen pen(color);
    pen.setWidthF(std::max(widthPx, 0.5));
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (borders == BorderAll) {
        p.drawRect(rc);
        return;
    }
    if (borders & BorderLeft)
        p.drawLine(rc.topLeft(), rc.bottomLeft());
    if (borders & BorderTop)
        p.drawLine(rc.topLeft(), rc.topRight());
    if (borders & BorderRight)
        p.drawLine(rc.topRight(), rc.bottomRight());
    if (borders & BorderBottom)
        p.drawLine(rc.bottomLeft(), rc.bottomRight());
}

QFont scaledFont(const ReportObject& o, double pxPerMm, double dpi, double pointSize)
{
    QFont f = fontFor(o);
    // Qt turns points into pixels with dpi / 72, so dividing by dpi here cancels it and the text
    // scales with the page alone. At 96 dpi and 96 / 25.4 px per mm, 10 pt stays 10; at twice that
    // scale it becomes 20.
    f.setPointSizeF(pointSize * 25.4 * pxPerMm / dpi);
    return f;
}

}  // namespace

void paintPage(QPainter& p, const PreparedReport& report, int page, double s, QPointF origin, const PreparedItem* highlight)
{
    if (page < 0 || page >= report.pageCount())
        return;
    const double dpi = p.device() ? p.device()->logicalDpiY() : 96.0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const PreparedItem& it : report.pages[page].items) {
        const QRectF rc(origin.x() + it.rect.x() * s, origin.y() + it.rect.y() * s, it.rect.width() * s, it.rect.height() * s);
        const ReportObject* o = it.style;
        if (!o)
            continue;
        // The highlight is matched by address, so it must point into this report's items, not at a
        // copy.
        if (&it == highlight)
            p.fillRect(rc, QColor(255, 230, 0, 140));
        switch (it.kind) {
        case ObjectKind::Text: {
            if (o->fill.isValid())
                p.fillRect(rc, o->fill);
            if (!it.text.isEmpty()) {
                p.setFont(scaledFont(*o, s, dpi, o->fontSize));
                p.setPen(it.error ? QColor(Qt::red) : o->color);
                if (o->rotation == 90) {
                    // The box turned a quarter left around its bottom-left
                    // corner: the text's lines run upwards.
                    p.save();
                    p.translate(rc.bottomLeft());
                    p.rotate(-90);
                    // In the turned system x runs up the page and y to the right, hence the
                    // swapped width and height. The paddings swap too, so each keeps to the same
                    // sides of the box as in upright text.
                    const QRectF turned(0, 0, rc.height(), rc.width());
                    p.drawText(turned.adjusted(kTextPadY * s, kTextPadX * s, -kTextPadY * s, -kTextPadX * s),
                               reportTextFlags(*o), it.text);
                    p.restore();
                } else {
                    const QRectF inner = rc.adjusted(kTextPadX * s, kTextPadY * s, -kTextPadX * s, -kTextPadY * s);
                    p.drawText(inner, reportTextFlags(*o), it.text);
                }
            }
            drawBorders(p, rc, o->borders, o->borderWidth * s, o->borderColor);
            break;
        }
        case ObjectKind::Line: {
            QPen pen(o->borderColor);
            pen.setWidthF(std::max(o->borderWidth * s, 0.5));
            p.setPen(pen);
            p.drawLine(rc.topLeft(), rc.bottomRight());
            break;
        }
        case ObjectKind::Rect:
            if (o->fill.isValid())
                p.fillRect(rc, o->fill);
            // A rectangle without border flags still gets its full outline, unlike the other
            // kinds.
            drawBorders(p, rc, o->borders ? o->borders : int(BorderAll), o->borderWidth * s, o->borderColor);
            break;
        case ObjectKind::Picture: {
            if (it.image.isNull())
                break;
            QRectF target = rc;
            if (o->keepAspect) {
                const QSizeF sz = QSizeF(it.image.size()).scaled(rc.size(), Qt::KeepAspectRatio);
                target = QRectF(rc.left() + (rc.width() - sz.width()) / 2, rc.top() + (rc.height() - sz.height()) / 2,
                                sz.width(), sz.height());
            }
            p.drawImage(target, it.image);
            drawBorders(p, rc, o->borders, o->borderWidth * s, o->borderColor);
            break;
        }
        case ObjectKind::Barcode: {
            if (!it.barcode)
                break;
            const int total = it.barcode->totalModules();
            if (total <= 0)
                break;
            // The readable line takes its font height plus 0.5 mm, but at most 30% of the box: 8
            // pt needs about 3.3 mm, so a 10 mm box gives it 3 mm and leaves 7 mm for the bars.
            const double textH = o->showText ? std::min(rc.height() * 0.3, (o->fontSize * 25.4 / 72.0 + 0.5) * s) : 0;
            const double barH = rc.height() - textH;
            const double mw = rc.width() / total;
            double x = rc.left();
            p.setPen(Qt::NoPen);
            for (int i = 0; i < it.barcode->modules.size(); ++i) {
                const double w = it.barcode->modules[i] * mw;
                // Even entries are bars and odd ones gaps, so x moves on for both. Entries 2, 1, 1
                // with a total of 4 in a 40 px box give a 20 px bar, a 10 px gap and a 10 px bar.
                if (i % 2 == 0)
                    p.fillRect(QRectF(x, rc.top(), w, barH), Qt::black);
                x += w;
            }
            if (o->showText) {
                p.setFont(scaledFont(*o, s, dpi, o->fontSize));
                p.setPen(Qt::black);
                p.drawText(QRectF(rc.left(), rc.top() + barH, rc.width(), textH), Qt::AlignHCenter | Qt::AlignTop,
                           it.barcode->text);
            }
            break;
        }
        }
    }
    p.restore();
}

}  // namespace vn::report
