#pragma once

// The desktop alert that Dialogs::desktopAlert shows: a small window at the
// bottom right of the screen with a header and a message that fades in,
// stays for the display time and fades out; the user may close it. Alerts
// showing at the same time stack upwards. Windows call Dialogs::desktopAlert.

#include <QTimer>
#include <QWidget>

class QLabel;

namespace vn::ui {

class DesktopAlert : public QWidget {
    Q_OBJECT
public:
    static DesktopAlert* show(const QString& header, const QString& message, int displayMs);
    // Alerts showing now, oldest first.
    static QList<DesktopAlert*> showing();

    QString header() const;
    QString message() const;

private:
    DesktopAlert(const QString& header, const QString& message);
    void restack();

    QLabel* m_header;
    QLabel* m_message;
    QTimer m_timer;
};

}  // namespace vn::ui
