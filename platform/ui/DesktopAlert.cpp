/*
 * Shows small frameless windows above one another at the bottom right of the primary screen. show
 * creates an alert, enters it in the shared alerts() list, places it above the others and starts
 * its timer; the timeout fades it out and closes it. Closing deletes the alert, and its destroyed
 * signal drops the entry from the list.
 */
#include "platform/ui/DesktopAlert.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace vn::ui {

namespace {
QList<QPointer<DesktopAlert>>& alerts()
{
    static QList<QPointer<DesktopAlert>> list;
    return list;
}
constexpr int kWidth = 300;
constexpr int kFadeMs = 250;

// Platforms without a window manager cannot fade windows.
bool canFade()
{
    const QString p = QGuiApplication::platformName();
    return p != QLatin1String("offscreen") && p != QLatin1String("minimal");
}
}  // namespace

DesktopAlert::DesktopAlert(const QString& header, const QString& message)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    // The alert has no parent and is deleted on close, so plain pointers from show or showing
    // become invalid then.
    setAttribute(Qt::WA_DeleteOnClose);
    // Keyboard focus stays in the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("vnDesktopAlert"));
    setStyleSheet(QStringLiteral("#vnDesktopAlert { background: #fdfdf4; border: 1px solid #8a8a8a; }"));
    setAttribute(Qt::WA_StyledBackground);

    m_header = new QLabel(header);
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    m_message = new QLabel(message);
    m_message->setWordWrap(true);
    auto* closeBtn = new QToolButton;
    closeBtn->setText(QStringLiteral("×"));
    closeBtn->setAutoRaise(true);
    connect(closeBtn, &QToolButton::clicked, this, &QWidget::close);

    auto* top = new QHBoxLayout;
    top->addWidget(m_header, 1);
    top->addWidget(closeBtn);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(m_message, 1);
    setFixedWidth(kWidth);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!canFade()) {
            close();
            return;
        }
        auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
        fade->setDuration(kFadeMs);
        fade->setStartValue(1.0);
        fade->setEndValue(0.0);
        connect(fade, &QPropertyAnimation::finished, this, &QWidget::close);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    });
    // QPointers are already null when destroyed is sent, so removing the null entries removes this
    // alert.
    connect(this, &QObject::destroyed, [] {
        alerts().removeIf([](const QPointer<DesktopAlert>& p) { return p.isNull(); });
    });
}

DesktopAlert* DesktopAlert::show(const QString& header, const QString& message, int displayMs)
{
    auto* a = new DesktopAlert(header, message);
    alerts() << a;
    // The size must be settled first, since restack uses the height.
    a->adjustSize();
    a->restack();
    if (canFade()) {
        a->setWindowOpacity(0.0);
        auto* fade = new QPropertyAnimation(a, "windowOpacity", a);
        fade->setDuration(kFadeMs);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    // Qualified because the static show hides QWidget's.
    a->QWidget::show();
    // Zero or less starts no timer, and the alert stays until it is closed.
    if (displayMs > 0)
        a->m_timer.start(displayMs);
    return a;
}

QList<DesktopAlert*> DesktopAlert::showing()
{
    QList<DesktopAlert*> out;
    for (const auto& p : alerts())
        if (p && p->isVisible())
            out << p.data();
    return out;
}

QString DesktopAlert::header() const
{
    return m_header->text();
}

QString DesktopAlert::message() const
{
    return m_message->text();
}

// Places this alert 8 pixels above the topmost other one; the others don't move. In the 1920 by
// 1080 fallback, a first alert 80 pixels high has its top at 1071 - 80 = 991, and the next one of
// that height at 983 - 80 = 903.
void DesktopAlert::restack()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    int bottom = avail.bottom() - 8;
    for (const auto& p : alerts()) {
        if (!p || p == this)
            continue;
        bottom = qMin(bottom, p->y() - 8);
    }
    move(avail.right() - width() - 8, bottom - height());
}

}  // namespace vn::ui
