/*
 * Shows a hint bubble as a frameless window that leaves the keyboard focus where it is. show()
 * first cancels the previous balloon, then place() measures the texts and picks the side, and
 * paintEvent() draws with the same constants. The timer and a mouse click both end in close(),
 * which deletes the object.
 */
#include "platform/ui/BalloonHint.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>

namespace vn::ui {

namespace {
// A guarded pointer: it turns null by itself once a closed balloon has been deleted.
QPointer<BalloonHint> g_current;
// place() and paintEvent() both lay out with these values; a distance changed in one has to change
// in the other.
constexpr int kPad = 8;
constexpr int kIcon = 20;
constexpr int kMaxTextWidth = 320;
}  // namespace

BalloonHint::BalloonHint(QWidget* at, const QString& title, const QString& text, BalloonIcon icon)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint), m_target(at), m_title(title), m_text(text), m_icon(icon)
{
    // The window has no parent that would free it after the timer or a click closes it.
    setAttribute(Qt::WA_DeleteOnClose);
    // Lets the desktop show through around the rounded corners and the tail.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("vnBalloonHint"));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &QWidget::close);
}

BalloonHint* BalloonHint::show(QWidget* at, const QString& title, const QString& text, BalloonIcon icon, int ms,
                               Position pos)
{
    cancel();
    auto* b = new BalloonHint(at, title, text, icon);
    g_current = b;
    // Placed before it is shown, so that it does not flash up elsewhere.
    b->place(pos);
    // Qualified, because the static show() hides QWidget's.
    b->QWidget::show();
    // With ms of 0 or less the balloon stays until a click or cancel().
    if (ms > 0)
        b->m_timer.start(ms);
    return b;
}

void BalloonHint::cancel()
{
    if (g_current) {
        BalloonHint* old = g_current;
        g_current = nullptr;
        old->hide();
        // Deleted later, since cancel() may run inside one of the balloon's own event handlers.
        old->deleteLater();
    }
}

BalloonHint* BalloonHint::current()
{
    return (g_current && g_current->isVisible()) ? g_current.data() : nullptr;
}

void BalloonHint::place(Position pos)
{
    const QFontMetrics fm(font());
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics fmb(bold);
    // The height of 10000 only leaves room to wrap; the result is the size that the text needs.
    const QRect textRect = fm.boundingRect(QRect(0, 0, kMaxTextWidth, 10000), Qt::TextWordWrap, m_text);
    const int titleW = fmb.horizontalAdvance(m_title);
    const int iconW = m_icon == BalloonIcon::None ? 0 : kIcon + kPad;
    // The wider of the text and the title line. Without an icon, a 200 px text and a 60 px title
    // give 200 + 16 = 216.
    const int w = qMax(textRect.width(), iconW + titleW) + 2 * kPad;
    const int h = (m_title.isEmpty() ? 0 : fmb.height() + 4) + textRect.height() + 2 * kPad + kTail;
    // One extra pixel on each side for the outline.
    resize(w + 2, h + 2);

    QPoint anchor;
    QRect avail;
    if (m_target) {
        const QRect r(m_target->mapToGlobal(QPoint(0, 0)), m_target->size());
        anchor = QPoint(r.center().x(), r.bottom());
        QScreen* screen = m_target->screen();
        avail = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
        m_below = true;
        m_right = true;
        switch (pos) {
        case Position::Auto:
            m_below = r.bottom() + height() <= avail.bottom();
            m_right = anchor.x() + width() <= avail.right();
            break;
        case Position::LeftDown:
            m_right = false;
            break;
        case Position::RightDown:
            break;
        case Position::LeftUp:
            m_right = false;
            m_below = false;
            break;
        case Position::RightUp:
            m_below = false;
            break;
        }
        // Above the control, the tail points at its top edge.
        if (!m_below)
            anchor.setY(r.top());
    } else {
        // Without a control the balloon hangs from the mouse pointer, with m_below and m_right
        // left true.
        anchor = QCursor::pos();
    }
    // The tail's tip is 20 px in from the balloon's edge and has to meet the anchor. With the
    // anchor at 500 and a width of 200, x is 480 to the right and 320 to the left.
    const int x = m_right ? anchor.x() - 2 * kTail : anchor.x() - width() + 2 * kTail;
    const int y = m_below ? anchor.y() : anchor.y() - height();
    move(x, y);
}

void BalloonHint::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = m_below ? QRectF(1, kTail + 1, width() - 2, height() - kTail - 2)
                                : QRectF(1, 1, width() - 2, height() - kTail - 2);
    QPainterPath path;
    path.addRoundedRect(body, 6, 6);
    const qreal tx = m_right ? 2 * kTail : width() - 2 * kTail;
    QPolygonF tail;
    // The base reaches one pixel into the body, so the two shapes overlap and can merge.
    if (m_below)
        tail << QPointF(tx - kTail / 2.0, body.top() + 1) << QPointF(tx, 1) << QPointF(tx + kTail / 2.0, body.top() + 1);
    else
        tail << QPointF(tx - kTail / 2.0, body.bottom() - 1) << QPointF(tx, height() - 1)
             << QPointF(tx + kTail / 2.0, body.bottom() - 1);
    path.addPolygon(tail);
    // Merges body and tail; otherwise the outline would run across the tail's base.
    path = path.simplified();
    p.setPen(QColor(118, 118, 118));
    p.setBrush(QColor(255, 255, 225));
    p.drawPath(path);

    int x = int(body.left()) + kPad;
    int y = int(body.top()) + kPad;
    if (m_icon != BalloonIcon::None) {
        QStyle::StandardPixmap sp = QStyle::SP_MessageBoxInformation;
        if (m_icon == BalloonIcon::Warning)
            sp = QStyle::SP_MessageBoxWarning;
        else if (m_icon == BalloonIcon::Error)
            sp = QStyle::SP_MessageBoxCritical;
        style()->standardIcon(sp).paint(&p, QRect(x, y, kIcon, kIcon));
    }
    p.setPen(Qt::black);
    if (!m_title.isEmpty()) {
        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        const int tx0 = x + (m_icon == BalloonIcon::None ? 0 : kIcon + kPad);
        p.drawText(QRect(tx0, y, width() - tx0 - kPad, QFontMetrics(bold).height()), Qt::AlignLeft, m_title);
        // The same 4 px gap that place() added to the height.
        y += QFontMetrics(bold).height() + 4;
        p.setFont(font());
    }
    p.drawText(QRect(x, y, width() - x - kPad, height() - y), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_text);
}

void BalloonHint::mousePressEvent(QMouseEvent*)
{
    close();
}

}  // namespace vn::ui
