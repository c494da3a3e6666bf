#pragma once

// The scheduler's dialogs: an event (subject, place, label, times, all day,
// state, reminder, note, and its repetition) and the repetition of an event.
// Shown modally through Form::showModal(), so tests script them by their
// class names ("vn::ui::SchedulerEventDialog", "vn::ui::RecurrenceDialog").

#include "platform/sys/Recurrence.h"
#include "platform/ui/Form.h"
#include "platform/ui/SchedulerTypes.h"

#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;

namespace vn::ui {

class DbDateEdit;

class SchedulerEventDialog : public Form {
    Q_OBJECT
public:
    explicit SchedulerEventDialog(QWidget* parent = nullptr);

    // Fills the controls. recurrenceAllowed: the repetition button is offered
    // (not for one occurrence of a series).
    void setEvent(const SchedulerEvent& e, bool recurrenceAllowed);
    // The event as the controls give it (the given one's id, kind and links kept).
    SchedulerEvent event() const;
    // Longest texts the storage keeps (0: no limit).
    void setTextLimits(int caption, int location, int message);
    // Extra check on "Tamam" (e.g. no overlapping events): the message to
    // show, empty when the event may be stored.
    void setValidator(std::function<QString(const SchedulerEvent&)> v) { m_validator = std::move(v); }
    // True when the dialog closed with "Sil".
    bool deleteRequested() const { return m_delete; }

    // "Tamam": checks and closes with mrOk; false (and a message) when refused.
    bool btnOkClick();
    // "Tekrar...": the repetition dialog.
    void btnRecurrenceClick();
    void btnDeleteClick();

    QLineEdit* edtSubject;
    QLineEdit* edtLocation;
    QComboBox* cbLabel;
    DbDateEdit* edtStartDate;
    QTimeEdit* edtStartTime;
    DbDateEdit* edtEndDate;
    QTimeEdit* edtEndTime;
    QCheckBox* chkAllDay;
    QComboBox* cbState;
    QCheckBox* chkReminder;
    QComboBox* cbReminder;
    QPlainTextEdit* memMessage;
    QLabel* lblRecurrence;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QPushButton* btnRecurrence;
    QPushButton* btnDelete;

private:
    void allDayChanged();
    void showRecurrence();

    SchedulerEvent m_event;
    QString m_rule;
    int m_limits[3] = {0, 0, 0};
    std::function<QString(const SchedulerEvent&)> m_validator;
    bool m_delete = false;
};

class RecurrenceDialog : public Form {
    Q_OBJECT
public:
    explicit RecurrenceDialog(QWidget* parent = nullptr);

    // The rule to edit (none: a weekly one on the start's day) and the day
    // of the first occurrence.
    void setRule(const std::optional<vn::sys::RecurrenceRule>& rule, const QDate& start);
    // The rule the controls give; nullopt when they hold no valid one.
    std::optional<vn::sys::RecurrenceRule> rule() const;
    QDate start() const;
    // True when the dialog closed with "Tekrarı Kaldır".
    bool removeRequested() const { return m_remove; }

    bool btnOkClick();
    void btnRemoveClick();

    QRadioButton* rbDaily;
    QRadioButton* rbWeekly;
    QRadioButton* rbMonthly;
    QRadioButton* rbYearly;
    QStackedWidget* pages;
    // Daily
    QRadioButton* rbDailyEvery;
    QSpinBox* spDailyInterval;
    QRadioButton* rbDailyWorkDays;
    // Weekly
    QSpinBox* spWeeklyInterval;
    QCheckBox* chkWeekDay[7];
    // Monthly
    QRadioButton* rbMonthlyDay;
    QSpinBox* spMonthlyDay;
    QSpinBox* spMonthlyInterval;
    QRadioButton* rbMonthlyWeekDay;
    QComboBox* cbMonthlyOrdinal;
    QComboBox* cbMonthlyWeekDay;
    QSpinBox* spMonthlyInterval2;
    // Yearly
    QRadioButton* rbYearlyDay;
    QComboBox* cbYearlyMonth;
    QSpinBox* spYearlyDay;
    QRadioButton* rbYearlyWeekDay;
    QComboBox* cbYearlyOrdinal;
    QComboBox* cbYearlyWeekDay;
    QComboBox* cbYearlyMonth2;
    // Range
    DbDateEdit* edtStart;
    QRadioButton* rbNoEnd;
    QRadioButton* rbEndAfter;
    QSpinBox* spCount;
    QRadioButton* rbEndBy;
    DbDateEdit* edtEndBy;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QPushButton* btnRemove;

private:
    bool m_remove = false;
};

// "Tarihe Git": a date and the view to show it in (an index of
// Scheduler::View).
class GoToDateDialog : public Form {
    Q_OBJECT
public:
    explicit GoToDateDialog(QWidget* parent = nullptr);
    void setValues(const QDate& date, int view);
    QDate date() const;
    int view() const;
    bool btnOkClick();

    DbDateEdit* edtDate;
    QComboBox* cbView;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};

}  // namespace vn::ui
