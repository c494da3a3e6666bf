#pragma once

// A month calendar whose days that hold events show in bold. It asks its
// storage for the days of the month it shows (and the days of the
// neighbouring months it shows with it) whenever the month changes or
// refresh() is called.
//
//   nav = new vn::ui::DateNavigator(this);
//   nav->setStorage(depo);               // a SchedulerStorage
//   connect(nav, &vn::ui::DateNavigator::dateActivated, ...);   // double click

#include <QCalendarWidget>
#include <QDate>
#include <QSet>

namespace vn::ui {

class SchedulerStorage;

class DateNavigator : public QCalendarWidget {
    Q_OBJECT
public:
    explicit DateNavigator(QWidget* parent = nullptr);

    void setStorage(SchedulerStorage* storage);
    // Reads the event days of the shown month again.
    void refresh();
    // The bold days now.
    QSet<QDate> boldDays() const { return m_bold; }
    // The first and last day the month page shows.
    QDate firstShownDay() const;
    QDate lastShownDay() const;

private:
    void applyBold(const QSet<QDate>& days);

    SchedulerStorage* m_storage = nullptr;
    QSet<QDate> m_bold;
};

}  // namespace vn::ui
