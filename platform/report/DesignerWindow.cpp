/*
 * Lets the user edit a report template on a drawn page and in a property panel, then save or
 * preview it. The window owns the template and the selection, kept as a band index in allBands()
 * order plus an object index, with -1 for none. The canvas changes geometry directly and reports
 * through canvasChanged(), while panel edits go through applyPanel(). Code that changes the
 * selection sets both indexes first and then calls selectionChanged(), which refills the panel and
 * repaints. Changes to band sizes or to the band list also need relayout(), because the canvas
 * height follows from them.
 */
#include "platform/report/DesignerWindow.h"

#include "platform/report/Engine.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace vn::report {

namespace {
// Canvas pixels per millimetre: 96 dpi enlarged by 1.25, about 4.72, so 100 mm is drawn as 472
// pixels. Template geometry stays in millimetres and is converted when drawing or handling the
// mouse.
constexpr double kPxPerMm = 96.0 / 25.4 * 1.25;
constexpr int kCaption = 18;
constexpr int kHandle = 7;

// Rounds to the nearest half millimetre: 12.3 becomes 24.6, rounds to 25 and gives 12.5, while
// 12.2 gives 12.0.
double snap(double mm) { return std::round(mm * 2.0) / 2.0; }
}  // namespace

// The page canvas: bands one under the other, each under a caption strip.
class DesignCanvas : public QWidget {
public:
    explicit DesignCanvas(DesignerWindow* w) : QWidget(w), m_w(w)
    {
        // With tracking on, move events also arrive while no button is held, which is why
        // mouseMoveEvent() tests m_dragging and the button state first.
        setMouseTracking(true);
        // Without a focus policy the canvas would not get the Delete and arrow keys by click or
        // Tab.
        setFocusPolicy(Qt::StrongFocus);
    }

    // Pixel layout of one band. The index is its position in allBands(), the same numbering that
    // m_band uses, so it can be handed to selectBand() unchanged.
    struct BandGeom {
        int index;
        QRect caption;
        QRect area;
    };

    // Computes the layout afresh from the template on each call, so painting, hit testing and
    // sizing agree without a cache to invalidate. With a first band of 20 mm, the caption starts
    // at y 10, the area at 28 with 94 pixels of height, and the next caption at 28 + 94 + 6 = 128.
    std::vector<BandGeom> geometry() const
    {
        std::vector<BandGeom> out;
        const PageSetup& p = m_w->m_t.page;
        const int left = int(p.marginLeft * kPxPerMm);
        const int width = int((p.pageWidth() - p.marginLeft - p.marginRight) * kPxPerMm);
        int y = 10;
        const auto bands = m_w->m_t.allBands();
        for (int i = 0; i < int(bands.size()); ++i) {
            BandGeom g;
            g.index = i;
            g.caption = QRect(left, y, width, kCaption);
            y += kCaption;
            // A band of zero height still gets one pixel, so its rectangle is not empty.
            g.area = QRect(left, y, width, std::max(1, int(std::lround(bands[i]->height * kPxPerMm))));
            y += g.area.height() + 6;
            out.push_back(g);
        }
        return out;
    }

    // Converts an object's millimetres, which are relative to its band, into canvas pixels. An
    // object at left 10 mm and 40 by 5 mm in size starts 47 pixels into the band and measures 189
    // by 24. Indexes out of range give an empty rectangle.
    QRect objectRect(int band, int object) const
    {
        const auto geo = geometry();
        const auto bands = m_w->m_t.allBands();
        if (band < 0 || band >= int(geo.size()) || object < 0 || object >= int(bands[band]->objects.size()))
            return {};
        const QRectF g = bands[band]->objects[object].geometry;
        const QRect& a = geo[band].area;
        // The minimum of 3 pixels keeps flat objects clickable, such as a new line whose height is
        // 0.
        return QRect(a.left() + int(std::lround(g.left() * kPxPerMm)), a.top() + int(std::lround(g.top() * kPxPerMm)),
                     std::max(3, int(std::lround(g.width() * kPxPerMm))), std::max(3, int(std::lround(g.height() * kPxPerMm))));
    }

    // Must follow any change to band heights, the band list or the page width, since the scroll
    // area takes its range from this fixed size. A template without bands gets a height of 100
    // pixels.
    void relayout()
    {
        const auto geo = geometry();
        const PageSetup& p = m_w->m_t.page;
        const int h = geo.empty() ? 100 : geo.back().area.bottom() + 20;
        setFixedSize(int(p.pageWidth() * kPxPerMm) + 20, h);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xe8, 0xe8, 0xe8));
        const PageSetup& ps = m_w->m_t.page;
        p.fillRect(QRect(0, 0, int(ps.pageWidth() * kPxPerMm), height()), Qt::white);
        const auto bands = m_w->m_t.allBands();
        // geometry() numbers the bands in allBands() order, so g.index is valid for the list
        // fetched above.
        for (const BandGeom& g : geometry()) {
            const Band& b = *bands[g.index];
            // The caption is highlighted when the band itself is selected; once an object in it is
            // selected, the object's frame shows the selection instead.
            const bool sel = g.index == m_w->m_band && m_w->m_object < 0;
            p.fillRect(g.caption, sel ? QColor(0x9c, 0xc3, 0xe6) : QColor(0xd6, 0xe0, 0xea));
            p.setPen(Qt::black);
            QFont f = font();
            f.setPointSizeF(8);
            p.setFont(f);
            QString cap = bandKindCaption(b.kind);
            if (!b.name.isEmpty())
                cap += QStringLiteral(": ") + b.name;
            if (!b.dataset.isEmpty())
                cap += QStringLiteral(" (%1)").arg(b.dataset);
            p.drawText(g.caption.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, cap);
            p.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 1, Qt::DashLine));
            p.drawRect(g.area.adjusted(0, 0, -1, -1));
            // Objects are painted in list order, so later ones lie on top. mousePressEvent()
            // searches backwards to match this.
            for (int i = 0; i < int(b.objects.size()); ++i)
                paintObject(p, b.objects[i], objectRect(g.index, i), g.index == m_w->m_band && i == m_w->m_object);
        }
    }

    // Draws a design-time likeness of the object: texts show their raw expression, and barcodes
    // and pictures are placeholders. The painter state is saved and restored so that pens and
    // fonts do not leak into the next object.
    void paintObject(QPainter& p, const ReportObject& o, const QRect& r, bool selected)
    {
        p.save();
        switch (o.kind) {
        case ObjectKind::Text:
        case ObjectKind::Barcode: {
            if (o.fill.isValid())
                p.fillRect(r, o.fill);
            QFont f = fontFor(o);
            // Scales the font by the same zoom as the geometry. The factor is 120 / logicalDpiY,
            // so 10 pt becomes 12.5 pt on a 96 dpi screen and the text fills its box as it would
            // on the page.
            f.setPointSizeF(o.fontSize * kPxPerMm * 25.4 / logicalDpiY());
            p.setFont(f);
            p.setPen(o.color);
            // The bars are not drawn here; the type and the text stand in for them.
            const QString shown = o.kind == ObjectKind::Barcode ? QStringLiteral("||| %1 %2").arg(o.barcodeType, o.text) : o.text;
            p.drawText(QRectF(r).adjusted(kTextPadX * kPxPerMm, kTextPadY * kPxPerMm, -kTextPadX * kPxPerMm, 0),
                       reportTextFlags(o), shown);
            // Text without borders gets a grey dotted outline, so that its extent stays visible
            // while designing.
            p.setPen(QPen(o.borders ? o.borderColor : QColor(0xc0, 0xc0, 0xc0), o.borders ? 1 : 1, o.borders ? Qt::SolidLine : Qt::DotLine));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            break;
        }
        case ObjectKind::Line:
            // Thin lines are held at one pixel or more so that they remain visible at this scale.
            p.setPen(QPen(o.borderColor, std::max(1.0, o.borderWidth * kPxPerMm)));
            // The end point comes from the geometry and not from r, because r is at least 3 pixels
            // high and would make a horizontal line slope.
            p.drawLine(r.topLeft(), QPoint(r.left() + int(o.geometry.width() * kPxPerMm), r.top() + int(o.geometry.height() * kPxPerMm)));
            break;
        case ObjectKind::Rect:
            if (o.fill.isValid())
                p.fillRect(r, o.fill);
            p.setPen(QPen(o.borderColor, std::max(1.0, o.borderWidth * kPxPerMm)));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            break;
        case ObjectKind::Picture:
            p.fillRect(r, QColor(0xf4, 0xf4, 0xd8));
            p.setPen(Qt::darkGray);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("Resim\n%1").arg(o.text));
            break;
        }
        if (selected) {
            p.setPen(QPen(QColor(0x20, 0x60, 0xd0), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(-1, -1, 0, 0));
            // Resize handle inside the bottom right corner. mousePressEvent() accepts a larger
            // square around the same corner.
            p.fillRect(QRect(r.right() - kHandle + 1, r.bottom() - kHandle + 1, kHandle, kHandle), QColor(0x20, 0x60, 0xd0));
        }
        p.restore();
    }

    // Turns a click into a selection and possibly the start of a drag. The order of the tests
    // decides what wins where areas overlap: the handle, then the caption, then objects, then the
    // empty band area.
    void mousePressEvent(QMouseEvent* e) override
    {
        setFocus();
        if (e->button() != Qt::LeftButton)
            return;
        const QPoint pos = e->position().toPoint();
        const auto bands = m_w->m_t.allBands();
        // The selected object's handle first, then objects from the top down.
        if (m_w->m_object >= 0) {
            const QRect r = objectRect(m_w->m_band, m_w->m_object);
            // The hit square runs from 7 pixels before the corner to 6 pixels past it, so the
            // handle can be caught slightly outside the object. Testing it first also keeps it
            // reachable where the object overlaps another one or sticks out of its band.
            if (QRect(r.right() - kHandle, r.bottom() - kHandle, kHandle * 2, kHandle * 2).contains(pos)) {
                startDrag(pos, true);
                return;
            }
        }
        for (const BandGeom& g : geometry()) {
            // Tested before the area, because the area is widened by 2 pixels below and would
            // otherwise take the lowest rows of its own caption.
            if (g.caption.contains(pos)) {
                m_w->selectBand(g.index);
                return;
            }
            if (!g.area.adjusted(-2, -2, 2, 2).contains(pos))
                continue;
            // The last object is painted on top, so the backward search picks the one the user
            // sees.
            for (int i = int(bands[g.index]->objects.size()) - 1; i >= 0; --i) {
                if (objectRect(g.index, i).adjusted(-2, -2, 2, 2).contains(pos)) {
                    // Both indexes are set directly, since selectBand() would reset the object
                    // index to -1. They must be in place before startDrag(), which looks the
                    // object up through them.
                    m_w->m_band = g.index;
                    m_w->m_object = i;
                    m_w->selectionChanged();
                    startDrag(pos, false);
                    return;
                }
            }
            // A click on an empty part of the area selects the band and drops any object
            // selection.
            m_w->selectBand(g.index);
            return;
        }
    }

    // Moves or resizes the selected object live. The panel and the modified mark are left until
    // the button is released.
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!m_dragging || !(e->buttons() & Qt::LeftButton))
            return;
        ReportObject* o = m_w->selectedObject();
        if (!o)
            return;
        // The distance is measured from the press position and applied to the geometry saved then.
        // Adding up single steps would lose movements smaller than the half millimetre grid.
        // Example: 47 pixels are 9.95 mm, so a left edge of 10 becomes 19.95 and snaps to 20.
        const QPointF d = (e->position() - QPointF(m_dragStart)) / kPxPerMm;
        if (m_resizing) {
            // A resize never goes below 1 mm in either direction, so the object cannot be turned
            // inside out.
            o->geometry.setWidth(std::max(1.0, snap(m_startGeom.width() + d.x())));
            o->geometry.setHeight(std::max(1.0, snap(m_startGeom.height() + d.y())));
        } else {
            // The position is held at 0 or more at the left and top; the right and bottom are not
            // limited by the band.
            o->geometry.moveTo(std::max(0.0, snap(m_startGeom.left() + d.x())), std::max(0.0, snap(m_startGeom.top() + d.y())));
        }
        m_moved = true;
        update();
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton || !m_dragging)
            return;
        m_dragging = false;
        // A plain click starts a drag too, but without movement it must not mark the template as
        // modified.
        if (m_moved)
            m_w->canvasChanged();
    }

    // Delete removes the selected object, and the arrow keys move it by 0.5 mm, or by 5 mm with
    // Shift. Other keys go to QWidget, which lets them pass on to the parent.
    void keyPressEvent(QKeyEvent* e) override
    {
        ReportObject* o = m_w->selectedObject();
        // Handled before the null test because BTNSilClick() makes its own check and does nothing
        // without an object.
        if (e->key() == Qt::Key_Delete) {
            m_w->BTNSilClick();
            return;
        }
        if (!o) {
            QWidget::keyPressEvent(e);
            return;
        }
        const double step = (e->modifiers() & Qt::ShiftModifier) ? 5.0 : 0.5;
        QPointF d;
        switch (e->key()) {
        case Qt::Key_Left:
            d = {-step, 0};
            break;
        case Qt::Key_Right:
            d = {step, 0};
            break;
        case Qt::Key_Up:
            d = {0, -step};
            break;
        case Qt::Key_Down:
            d = {0, step};
            break;
        default:
            QWidget::keyPressEvent(e);
            return;
        }
        // Adds the step without snapping, so an object at 10.2 mm goes to 10.7 and keeps its
        // offset from the grid.
        o->geometry.moveTo(std::max(0.0, o->geometry.left() + d.x()), std::max(0.0, o->geometry.top() + d.y()));
        m_w->canvasChanged();
    }

private:
    // Records the starting state for mouseMoveEvent(). It stores a copy of the geometry and no
    // pointer to the object, which is looked up again on each move.
    void startDrag(const QPoint& pos, bool resize)
    {
        ReportObject* o = m_w->selectedObject();
        if (!o)
            return;
        m_dragging = true;
        m_resizing = resize;
        m_moved = false;
        m_dragStart = pos;
        m_startGeom = o->geometry;
    }

    DesignerWindow* m_w;
    bool m_dragging = false;
    bool m_resizing = false;
    bool m_moved = false;
    QPoint m_dragStart;
    QRectF m_startGeom;
};

// Loads the template from the file, builds the toolbar, canvas and panel in code, and ends by
// showing the empty selection.
DesignerWindow::DesignerWindow(Report* report, const QString& fileName, QWidget* parent)
    : vn::ui::Form(parent), m_report(report), m_fileName(fileName)
{
    setWindowTitle(QStringLiteral("Rapor Tasarımı - %1").arg(fileName));
    setModalName(QStringLiteral("DesignerWindow"));
    resize(1200, 850);
    QString err;
    if (!m_t.load(fileName, &err)) {
        // Start from the report's template so that nothing of it is lost.
        m_t = report->templ();
        vn::ui::Dialogs::error(QStringLiteral("Rapor Tasarımı"), err);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(m_toolBar);
    m_toolBar->addAction(QStringLiteral("Kaydet"), this, [this] { BTNKaydetClick(); });
    m_toolBar->addAction(QStringLiteral("Önizle"), this, [this] { BTNOnizleClick(); });
    m_toolBar->addSeparator();
    m_toolBar->addAction(QStringLiteral("Metin"), this, [this] { addObject(ObjectKind::Text); });
    m_toolBar->addAction(QStringLiteral("Çizgi"), this, [this] { addObject(ObjectKind::Line); });
    m_toolBar->addAction(QStringLiteral("Dikdörtgen"), this, [this] { addObject(ObjectKind::Rect); });
    m_toolBar->addAction(QStringLiteral("Resim"), this, [this] { addObject(ObjectKind::Picture); });
    m_toolBar->addAction(QStringLiteral("Barkod"), this, [this] { addObject(ObjectKind::Barcode); });
    m_toolBar->addAction(QStringLiteral("Nesneyi Sil"), this, [this] { BTNSilClick(); });
    m_toolBar->addSeparator();
    auto* bandButton = new QToolButton(m_toolBar);
    bandButton->setText(QStringLiteral("Bant Ekle"));
    bandButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(bandButton);
    for (BandKind k : {BandKind::ReportTitle, BandKind::PageHeader, BandKind::ColumnHeader, BandKind::MasterData,
                       BandKind::DetailData, BandKind::GroupHeader, BandKind::PageFooter, BandKind::ReportSummary}) {
        const QString caption = k == BandKind::GroupHeader ? QStringLiteral("Grup") : bandKindCaption(k);
        // k is captured by value because the loop variable is gone by the time the menu entry is
        // used.
        menu->addAction(caption, this, [this, k] {
            QString ds;
            // Data bands need a dataset name, so a blank answer adds nothing. The other kinds are
            // added without asking.
            if (k == BandKind::MasterData || k == BandKind::DetailData) {
                ds = vn::ui::Dialogs::inputBox(QStringLiteral("Bant Ekle"), QStringLiteral("Veri kümesi adı :"), QString()).trimmed();
                if (ds.isEmpty())
                    return;
            }
            addBand(k, ds);
        });
    }
    bandButton->setMenu(menu);
    m_toolBar->addWidget(bandButton);
    m_toolBar->addAction(QStringLiteral("Bandı Sil"), this, [this] { BTNBantSilClick(); });
    m_toolBar->addSeparator();
    m_toolBar->addAction(QStringLiteral("Kapat"), this, [this] { setModalResult(vn::ui::mrClose); });

    auto* split = new QSplitter(Qt::Horizontal, this);
    m_scroll = new QScrollArea(split);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_canvas = new DesignCanvas(this);
    // The scroll area takes ownership of the canvas, and m_canvas remains a plain pointer to it.
    m_scroll->setWidget(m_canvas);
    auto* panel = new QWidget(split);
    buildPanel(panel);
    split->addWidget(m_scroll);
    split->addWidget(panel);
    split->setStretchFactor(0, 1);
    layout->addWidget(split, 1);
    m_status = new QLabel(this);
    m_status->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(m_status);

    addKey(Qt::Key_F5, [this] { BTNKaydetClick(); });
    addKey(Qt::Key_Escape, [this] { setModalResult(vn::ui::mrClose); });
    m_canvas->relayout();
    // Has to come last: it calls loadPanel(), which writes to the panel fields and to m_status.
    selectionChanged();
}

DesignerWindow::~DesignerWindow() = default;

double DesignerWindow::scale() const { return kPxPerMm; }

QWidget* DesignerWindow::canvas() const { return m_canvas; }

// Creates the property fields and connects them all to applyPanel(). The connections come after
// the fields are set up, so the initial values and ranges do not trigger it.
void DesignerWindow::buildPanel(QWidget* panel)
{
    panel->setMinimumWidth(300);
    panel->setMaximumWidth(380);
    auto* form = new QFormLayout(panel);
    // Shared settings for the numeric fields: one decimal, steps of 0.5 and no negative values.
    auto spin = [panel](double max) {
        auto* s = new QDoubleSpinBox(panel);
        s->setRange(0, max);
        s->setDecimals(1);
        s->setSingleStep(0.5);
        return s;
    };
    edAd = new QLineEdit(panel);
    form->addRow(QStringLiteral("Ad :"), edAd);
    edMetin = new QPlainTextEdit(panel);
    edMetin->setMaximumHeight(90);
    form->addRow(QStringLiteral("Metin / İfade :"), edMetin);
    edSol = spin(2000);
    edUst = spin(2000);
    edGenislik = spin(2000);
    edYukseklik = spin(2000);
    form->addRow(QStringLiteral("Sol (mm) :"), edSol);
    form->addRow(QStringLiteral("Üst (mm) :"), edUst);
    form->addRow(QStringLiteral("Genişlik (mm) :"), edGenislik);
    form->addRow(QStringLiteral("Yükseklik (mm) :"), edYukseklik);
    cbFont = new QFontComboBox(panel);
    form->addRow(QStringLiteral("Yazı tipi :"), cbFont);
    edBoyut = spin(200);
    // Overrides the lower limit of 0 from spin(), since a font size of 0 is not usable.
    edBoyut->setMinimum(1);
    form->addRow(QStringLiteral("Boyut :"), edBoyut);
    auto* styles = new QHBoxLayout;
    chKalin = new QCheckBox(QStringLiteral("Kalın"), panel);
    chItalik = new QCheckBox(QStringLiteral("İtalik"), panel);
    chAltCizili = new QCheckBox(QStringLiteral("Altı çizili"), panel);
    styles->addWidget(chKalin);
    styles->addWidget(chItalik);
    styles->addWidget(chAltCizili);
    form->addRow(styles);
    cbHizala = new QComboBox(panel);
    // The order of these entries, and of the vertical ones below, must match the values of HAlign
    // and VAlign: loadPanel() and applyPanel() cast between index and enum.
    cbHizala->addItems({QStringLiteral("Sola"), QStringLiteral("Ortaya"), QStringLiteral("Sağa"), QStringLiteral("İki yana")});
    form->addRow(QStringLiteral("Hizalama :"), cbHizala);
    cbDikeyHizala = new QComboBox(panel);
    cbDikeyHizala->addItems({QStringLiteral("Üste"), QStringLiteral("Ortaya"), QStringLiteral("Alta")});
    form->addRow(QStringLiteral("Dikey hizalama :"), cbDikeyHizala);
    auto* flags = new QHBoxLayout;
    chSar = new QCheckBox(QStringLiteral("Satır kaydır"), panel);
    chUzat = new QCheckBox(QStringLiteral("İçeriğe göre uzat"), panel);
    chCerceve = new QCheckBox(QStringLiteral("Çerçeve"), panel);
    flags->addWidget(chSar);
    flags->addWidget(chUzat);
    flags->addWidget(chCerceve);
    form->addRow(flags);
    edSayiBicimi = new QLineEdit(panel);
    edSayiBicimi->setPlaceholderText(QStringLiteral("###,###,##0.00"));
    form->addRow(QStringLiteral("Sayı biçimi :"), edSayiBicimi);
    edTarihBicimi = new QLineEdit(panel);
    edTarihBicimi->setPlaceholderText(QStringLiteral("dd.mm.yyyy"));
    form->addRow(QStringLiteral("Tarih biçimi :"), edTarihBicimi);
    cbBarkodTuru = new QComboBox(panel);
    cbBarkodTuru->addItems({QStringLiteral("EAN13"), QStringLiteral("CODE128")});
    form->addRow(QStringLiteral("Barkod türü :"), cbBarkodTuru);

    auto* bandTitle = new QLabel(QStringLiteral("<b>Bant</b>"), panel);
    form->addRow(bandTitle);
    edBantYukseklik = spin(1000);
    form->addRow(QStringLiteral("Bant yüksekliği :"), edBantYukseklik);
    edVeriKumesi = new QLineEdit(panel);
    form->addRow(QStringLiteral("Veri kümesi :"), edVeriKumesi);
    edSutun = new QSpinBox(panel);
    edSutun->setRange(1, 20);
    form->addRow(QStringLiteral("Sütun sayısı :"), edSutun);
    edGrupKosulu = new QLineEdit(panel);
    form->addRow(QStringLiteral("Grup koşulu :"), edGrupKosulu);

    auto apply = [this] { applyPanel(); };
    // textEdited fires for typing but not for setText(). The text box, spin boxes, check boxes and
    // combos also signal when code sets them, which is what m_loadingPanel guards against.
    connect(edAd, &QLineEdit::textEdited, this, apply);
    connect(edMetin, &QPlainTextEdit::textChanged, this, apply);
    for (QDoubleSpinBox* s : {edSol, edUst, edGenislik, edYukseklik, edBoyut, edBantYukseklik})
        connect(s, &QDoubleSpinBox::valueChanged, this, apply);
    connect(cbFont, &QFontComboBox::currentFontChanged, this, apply);
    for (QCheckBox* c : {chKalin, chItalik, chAltCizili, chSar, chUzat, chCerceve})
        connect(c, &QCheckBox::toggled, this, apply);
    for (QComboBox* c : {cbHizala, cbDikeyHizala, cbBarkodTuru})
        connect(c, &QComboBox::currentIndexChanged, this, apply);
    for (QLineEdit* e : {edSayiBicimi, edTarihBicimi, edVeriKumesi, edGrupKosulu})
        connect(e, &QLineEdit::textEdited, this, apply);
    connect(edSutun, &QSpinBox::valueChanged, this, apply);
    Form::keepEnter(edMetin);
}

// Resolves the index on each call instead of keeping a pointer, because adding or erasing bands
// can move them in memory. Use the result before the band list changes; it is null when nothing
// valid is selected.
Band* DesignerWindow::selectedBand()
{
    const auto bands = m_t.allBands();
    return m_band >= 0 && m_band < int(bands.size()) ? bands[m_band] : nullptr;
}

// Returns null when a band alone is selected. The pointer is good until the band's object list or
// the band list changes.
ReportObject* DesignerWindow::selectedObject()
{
    Band* b = selectedBand();
    return b && m_object >= 0 && m_object < int(b->objects.size()) ? &b->objects[m_object] : nullptr;
}

// Finds the object by name, ignoring case, and selects the first match in band order. Without a
// match the selection stays as it was.
bool DesignerWindow::selectObject(const QString& name)
{
    const auto bands = m_t.allBands();
    for (int i = 0; i < int(bands.size()); ++i) {
        for (int j = 0; j < int(bands[i]->objects.size()); ++j) {
            if (bands[i]->objects[j].name.compare(name, Qt::CaseInsensitive) == 0) {
                m_band = i;
                m_object = j;
                selectionChanged();
                return true;
            }
        }
    }
    return false;
}

// The object index is cleared as well, since it refers to a position in the previous band.
void DesignerWindow::selectBand(int band)
{
    m_band = band;
    m_object = -1;
    selectionChanged();
}

// Uses the same search as selectObject() but leaves the selection alone. An unknown name gives an
// empty rectangle.
QRect DesignerWindow::objectRectOnCanvas(const QString& name) const
{
    // The cast pointer is used for reading the band list; nothing is changed through it.
    auto* self = const_cast<DesignerWindow*>(this);
    const auto bands = self->m_t.allBands();
    for (int i = 0; i < int(bands.size()); ++i)
        for (int j = 0; j < int(bands[i]->objects.size()); ++j)
            if (bands[i]->objects[j].name.compare(name, Qt::CaseInsensitive) == 0)
                return m_canvas->objectRect(i, j);
    return {};
}

// Finds the group whose header or footer is the given band, searching the data bands and their
// details recursively. Bands are compared by address, so the argument must point into this
// template; a copy would never match. owner is written when a group is found and is otherwise left
// untouched.
Group* DesignerWindow::groupOf(const Band* band, Band** owner)
{
    std::function<Group*(Band&)> walk = [&](Band& b) -> Group* {
        for (Group& g : b.groups) {
            if ((g.header && &*g.header == band) || (g.footer && &*g.footer == band)) {
                if (owner)
                    *owner = &b;
                return &g;
            }
        }
        for (Band& d : b.details)
            if (Group* g = walk(d))
                return g;
        return nullptr;
    };
    for (Band& b : m_t.dataBands)
        if (Group* g = walk(b))
            return g;
    return nullptr;
}

// Call after m_band and m_object are set. It does not resize the canvas, so callers that alter
// heights or bands run relayout() themselves.
void DesignerWindow::selectionChanged()
{
    loadPanel();
    m_canvas->update();
}

// Copies the selected object and band into the panel, enables the fields that apply to them and
// rebuilds the status line.
void DesignerWindow::loadPanel()
{
    // The setters below emit change signals. Without this flag, filling in the first fields of a
    // newly selected object would run applyPanel() and overwrite its remaining properties with
    // those of the object shown before.
    m_loadingPanel = true;
    ReportObject* o = selectedObject();
    Band* b = selectedBand();
    const bool has = o != nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{edAd, edMetin, edSol, edUst, edGenislik, edYukseklik, cbFont, edBoyut,
                                                      chKalin, chItalik, chAltCizili, cbHizala, cbDikeyHizala, chSar, chUzat,
                                                      edSayiBicimi, edTarihBicimi, chCerceve, cbBarkodTuru})
        w->setEnabled(has);
    if (o) {
        edAd->setText(o->name);
        edMetin->setPlainText(o->text);
        edSol->setValue(o->geometry.left());
        edUst->setValue(o->geometry.top());
        edGenislik->setValue(o->geometry.width());
        edYukseklik->setValue(o->geometry.height());
        cbFont->setCurrentFont(QFont(o->fontFamily));
        edBoyut->setValue(o->fontSize);
        chKalin->setChecked(o->bold);
        chItalik->setChecked(o->italic);
        chAltCizili->setChecked(o->underline);
        cbHizala->setCurrentIndex(int(o->align));
        cbDikeyHizala->setCurrentIndex(int(o->valign));
        chSar->setChecked(o->wordWrap);
        chUzat->setChecked(o->stretch);
        edSayiBicimi->setText(o->numberFormat);
        edTarihBicimi->setText(o->dateFormat);
        // The box stands for a full frame, so an object with borders on some sides shows as
        // unchecked.
        chCerceve->setChecked(o->borders == BorderAll);
        cbBarkodTuru->setCurrentText(o->barcodeType);
    } else {
        edAd->clear();
        edMetin->clear();
    }
    edBantYukseklik->setEnabled(b);
    // The dataset can be edited for master and detail bands, the column count for master bands
    // alone.
    const bool data = b && (b->kind == BandKind::MasterData || b->kind == BandKind::DetailData);
    edVeriKumesi->setEnabled(data);
    edSutun->setEnabled(b && b->kind == BandKind::MasterData);
    // Null for anything but a group header or footer, so the condition field is enabled just for
    // those two.
    Group* g = b ? groupOf(b) : nullptr;
    edGrupKosulu->setEnabled(g != nullptr);
    if (b) {
        edBantYukseklik->setValue(b->height);
        edVeriKumesi->setText(b->dataset);
        edSutun->setValue(b->columns);
        edGrupKosulu->setText(g ? g->condition : QString());
    }
    QString status;
    // With an object selected its band is selected too, so the object is tested first and takes
    // precedence in the status line.
    if (o)
        status = QStringLiteral("%1  (%2; %3 mm)").arg(o->name).arg(o->geometry.left()).arg(o->geometry.top());
    else if (b)
        status = bandKindCaption(b->kind) + (b->name.isEmpty() ? QString() : QStringLiteral(": ") + b->name);
    m_status->setText(status + (m_modified ? QStringLiteral("   [değişti]") : QString()));
    m_loadingPanel = false;
}

// Writes the panel back to the selection on each edit, so there is no separate confirm step.
// Fields are stored together, whichever one was changed.
void DesignerWindow::applyPanel()
{
    if (m_loadingPanel)
        return;
    if (ReportObject* o = selectedObject()) {
        o->name = edAd->text().trimmed();
        o->text = edMetin->toPlainText();
        o->geometry = QRectF(edSol->value(), edUst->value(), edGenislik->value(), edYukseklik->value());
        o->fontFamily = cbFont->currentFont().family();
        o->fontSize = edBoyut->value();
        o->bold = chKalin->isChecked();
        o->italic = chItalik->isChecked();
        o->underline = chAltCizili->isChecked();
        // A combo without a current entry reports -1, which is stored as the first alignment.
        o->align = HAlign(std::max(0, cbHizala->currentIndex()));
        o->valign = VAlign(std::max(0, cbDikeyHizala->currentIndex()));
        o->wordWrap = chSar->isChecked();
        o->stretch = chUzat->isChecked();
        o->numberFormat = edSayiBicimi->text().trimmed();
        o->dateFormat = edTarihBicimi->text().trimmed();
        // Ticking sets all borders, but unticking clears them only if all were set. An object with
        // borders on some sides therefore keeps them when another field is edited.
        if (chCerceve->isChecked())
            o->borders = BorderAll;
        else if (o->borders == BorderAll)
            o->borders = 0;
        o->barcodeType = cbBarkodTuru->currentText();
    }
    // Runs for a selected object as well, because the height field then shows its band.
    if (Band* b = selectedBand()) {
        b->height = edBantYukseklik->value();
        if (b->kind == BandKind::MasterData || b->kind == BandKind::DetailData)
            b->dataset = edVeriKumesi->text().trimmed();
        if (b->kind == BandKind::MasterData)
            b->columns = edSutun->value();
        // The condition belongs to the group, so editing it at the header or at the footer changes
        // the same value.
        if (Group* g = groupOf(b))
            g->condition = edGrupKosulu->text();
    }
    markModified();
    // The panel is deliberately not reloaded here: that would replace text while it is being
    // typed, for example dropping a space at the end of a name that trimmed() has just removed
    // from the stored value.
    m_canvas->relayout();
}

// Adds the star to the title once, however often it is called. BTNKaydetClick() takes it off
// again.
void DesignerWindow::markModified()
{
    m_modified = true;
    if (!windowTitle().endsWith(QLatin1Char('*')))
        setWindowTitle(windowTitle() + QLatin1Char('*'));
}

// Counterpart of applyPanel() for changes made on the canvas: here the geometry is already updated
// and the panel has to catch up.
void DesignerWindow::canvasChanged()
{
    markModified();
    m_canvas->relayout();
    loadPanel();
}

// Adds an object with default size and content at the top left of the selected band and selects
// it. Without a selection the first band is used, and a template without bands gives a warning.
void DesignerWindow::addObject(ObjectKind kind)
{
    Band* b = selectedBand();
    if (!b) {
        const auto bands = m_t.allBands();
        if (bands.empty()) {
            vn::ui::Dialogs::warning(QStringLiteral("Rapor Tasarımı"), QStringLiteral("Önce bir bant ekleyin."));
            return;
        }
        m_band = 0;
        b = bands[0];
    }
    ReportObject o;
    o.kind = kind;
    // Indexed by the numeric value of kind, so the order must follow ObjectKind; a new kind needs
    // an entry here and a case below.
    static const char* const bases[] = {"Metin", "Cizgi", "Dikdortgen", "Resim", "Barkod"};
    o.name = m_t.uniqueName(QLatin1String(bases[int(kind)]));
    switch (kind) {
    case ObjectKind::Text:
        o.geometry = QRectF(0, 0, 40, 5);
        o.text = QStringLiteral("Metin");
        break;
    case ObjectKind::Line:
        o.geometry = QRectF(0, 0, 40, 0);
        break;
    case ObjectKind::Rect:
        o.geometry = QRectF(0, 0, 40, 10);
        o.borders = BorderAll;
        break;
    case ObjectKind::Picture:
        o.geometry = QRectF(0, 0, 30, 20);
        break;
    case ObjectKind::Barcode:
        o.geometry = QRectF(0, 0, 40, 15);
        o.text = QStringLiteral("123456789012");
        o.barcodeType = QStringLiteral("EAN13");
        break;
    }
    // Grows the band when the object does not fit and never shrinks it. A 15 mm barcode raises an
    // 8 mm band to 15 mm, while a 5 mm text leaves it at 8.
    b->height = std::max(b->height, o.geometry.bottom());
    b->objects.push_back(o);
    m_object = int(b->objects.size()) - 1;
    markModified();
    m_canvas->relayout();
    selectionChanged();
}

// Removes the selected object but never a band; with just a band selected it returns without a
// change.
void DesignerWindow::BTNSilClick()
{
    Band* b = selectedBand();
    if (!b || m_object < 0 || m_object >= int(b->objects.size()))
        return;
    b->objects.erase(b->objects.begin() + m_object);
    // The old index would now point at the following object, or past the end.
    m_object = -1;
    markModified();
    m_canvas->relayout();
    selectionChanged();
}

// Adds a band where its kind belongs: in a single slot, in the list of data bands, or below the
// selected data band. Returns false after a warning if the slot is taken or no suitable band is
// selected; template and selection then stay unchanged.
bool DesignerWindow::addBand(BandKind kind, const QString& dataset)
{
    Band nb;
    nb.kind = kind;
    nb.height = 8;
    Band* sel = selectedBand();
    // For kinds that can occur once per template. An occupied slot is reported and not
    // overwritten, so its objects are kept.
    auto single = [&](std::optional<Band>& slot) {
        if (slot) {
            vn::ui::Dialogs::warning(QStringLiteral("Rapor Tasarımı"), QStringLiteral("Bu bant zaten var: %1").arg(bandKindCaption(kind)));
            return false;
        }
        slot = nb;
        return true;
    };
    bool ok = false;
    switch (kind) {
    case BandKind::ReportTitle:
        ok = single(m_t.reportTitle);
        break;
    case BandKind::PageHeader:
        ok = single(m_t.pageHeader);
        break;
    case BandKind::ColumnHeader:
        ok = single(m_t.columnHeader);
        break;
    case BandKind::PageFooter:
        ok = single(m_t.pageFooter);
        break;
    case BandKind::ReportSummary:
        ok = single(m_t.reportSummary);
        break;
    case BandKind::MasterData:
        nb.dataset = dataset;
        nb.name = m_t.uniqueName(QStringLiteral("AnaVeri"));
        m_t.dataBands.push_back(nb);
        ok = true;
        break;
    case BandKind::DetailData:
    case BandKind::GroupHeader:
    case BandKind::GroupFooter:
        // Groups can be added to a master band only, details to a master or to another detail
        // band, which allows nesting.
        if (!sel || (sel->kind != BandKind::MasterData && !(kind == BandKind::DetailData && sel->kind == BandKind::DetailData))) {
            vn::ui::Dialogs::warning(QStringLiteral("Rapor Tasarımı"), QStringLiteral("Önce bir veri bandı seçin."));
            return false;
        }
        if (kind == BandKind::DetailData) {
            nb.dataset = dataset;
            nb.name = m_t.uniqueName(QStringLiteral("AltVeri"));
            sel->details.push_back(nb);
        } else {
            Group g;
            g.condition = QStringLiteral("[%1.\"\"]").arg(sel->dataset);
            // Header and footer are made together from the same 8 mm blank band, so asking for
            // either kind yields a complete group.
            Band h = nb;
            h.kind = BandKind::GroupHeader;
            Band f = nb;
            f.kind = BandKind::GroupFooter;
            g.header = h;
            g.footer = f;
            sel->groups.push_back(g);
        }
        ok = true;
        break;
    }
    if (ok) {
        markModified();
        m_object = -1;
        // A new band can shift the positions in allBands(), so the old index might now mean a
        // different band. The selection is dropped instead of being recalculated.
        m_band = -1;
        m_canvas->relayout();
        selectionChanged();
    }
    return ok;
}

// Deletes the selected band after a confirmation. The band is located by its address, first in the
// single slots and then in the data bands.
void DesignerWindow::BTNBantSilClick()
{
    Band* b = selectedBand();
    if (!b)
        return;
    if (!vn::ui::Dialogs::yesNo(QStringLiteral("Rapor Tasarımı"),
                                QStringLiteral("%1 bandı içindekilerle birlikte silinsin mi?").arg(bandKindCaption(b->kind))))
        return;
    auto dropOpt = [b](std::optional<Band>& s) {
        if (s && &*s == b) {
            s.reset();
            return true;
        }
        return false;
    };
    // A std::function because the lambda calls itself for nested details. Each erase is followed
    // at once by a return, since the iterators into that list are no longer valid and b no longer
    // refers to the deleted band.
    std::function<bool(std::vector<Band>&)> dropData = [&](std::vector<Band>& list) {
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (&*it == b) {
                // Erasing a data band takes its groups and details with it, as they are stored
                // inside it.
                list.erase(it);
                return true;
            }
            for (auto g = it->groups.begin(); g != it->groups.end(); ++g) {
                if ((g->header && &*g->header == b) || (g->footer && &*g->footer == b)) {
                    // A group goes with both of its bands.
                    it->groups.erase(g);
                    return true;
                }
            }
            if (dropData(it->details))
                return true;
        }
        return false;
    };
    // The chain stops at the first slot that matches, so the data bands are searched only when
    // none did.
    if (!(dropOpt(m_t.reportTitle) || dropOpt(m_t.pageHeader) || dropOpt(m_t.columnHeader) || dropOpt(m_t.pageFooter)
          || dropOpt(m_t.reportSummary)))
        dropData(m_t.dataBands);
    // Indexes after the deleted band have moved down, so the selection is cleared before the
    // canvas and panel are refreshed.
    m_band = -1;
    m_object = -1;
    markModified();
    m_canvas->relayout();
    selectionChanged();
}

// Saves the template and returns whether it was written. FormCloseQuery() relies on the result to
// keep the window open after a failure.
bool DesignerWindow::BTNKaydetClick()
{
    // Keep the file as it was before this save.
    const QString backup = m_fileName + QStringLiteral(".bak");
    if (QFile::exists(m_fileName)) {
        // QFile::copy() does not overwrite an existing file, so the previous backup has to go
        // first. The backup therefore holds the state before the latest save, not the first one.
        QFile::remove(backup);
        // If the copy fails, nothing is saved and the template file keeps its content.
        if (!QFile::copy(m_fileName, backup)) {
            vn::ui::Dialogs::error(QStringLiteral("Rapor Tasarımı"),
                                   QStringLiteral("Yedek dosyası yazılamadı, şablon kaydedilmedi: %1").arg(backup));
            return false;
        }
    }
    QString err;
    // On failure m_modified and the star in the title stay, so the changes still count as unsaved.
    if (!m_t.save(m_fileName, &err)) {
        vn::ui::Dialogs::error(QStringLiteral("Rapor Tasarımı"), err);
        return false;
    }
    m_modified = false;
    m_savedOnce = true;
    QString title = windowTitle();
    if (title.endsWith(QLatin1Char('*')))
        title.chop(1);
    setWindowTitle(title);
    // Rebuilds the status line, which drops its modified note now that m_modified is false.
    loadPanel();
    return true;
}

// Works on unsaved edits: the file is not written and the modified mark is kept.
void DesignerWindow::BTNOnizleClick()
{
    // The preview shows the template as it is on the canvas, with the
    // report's data; Report::design() restores the report afterwards.
    m_report->setTemplate(m_t);
    m_report->showPreview(this);
}

// Decides whether the window may close. Unchanged templates pass at once; otherwise the user can
// save, discard or cancel. Choosing to save returns the outcome of the save, so a failed one keeps
// the edits on screen.
bool DesignerWindow::FormCloseQuery()
{
    if (!m_modified)
        return true;
    const int answer = vn::ui::Dialogs::yesNoCancel(QStringLiteral("Rapor Tasarımı"), QStringLiteral("Değişiklikler kaydedilsin mi?"));
    if (answer == vn::ui::mrCancel)
        return false;
    if (answer == vn::ui::mrYes)
        return BTNKaydetClick();
    return true;
}

}  // namespace vn::report
