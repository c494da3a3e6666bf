#pragma once

// The balloon hint that Dialogs::balloon shows: a small bubble with a title,
// a text and an optional icon, pointing at a control, closing itself after a
// given time or on a click. Only one balloon shows at a time.
//
// Windows do not use this class directly; they call Dialogs::balloon. It is
// public so that a test of the Qt backend can look at the balloon showing.

#include "platform/ui/Dialogs.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace vn::ui {

class BalloonHint : public QWidget {
    Q_OBJECT
public:
    using Position = BalloonPosition;

    // Replaces the balloon showing (if any) by a new one.
    static BalloonHint* show(QWidget* at, const QString& title, const QString& text, BalloonIcon icon, int ms,
                             Position pos = Position::Auto);
    static void cancel();
    // The balloon showing, or null.
    static BalloonHint* current();

    QString title() const { return m_title; }
    QString text() const { return m_text; }
    QWidget* target() const { return m_target; }
    // Where the balloon was put: below (true) or above the control, and on
    // its right (true) or left.
    bool below() const { return m_below; }
    bool toRight() const { return m_right; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    BalloonHint(QWidget* at, const QString& title, const QString& text, BalloonIcon icon);
    void place(Position pos);

    QPointer<QWidget> m_target;
    QString m_title;
    QString m_text;
    BalloonIcon m_icon;
    QTimer m_timer;
    bool m_below = true;
    bool m_right = true;
    static constexpr int kTail = 10;
};

}  // namespace vn::ui
