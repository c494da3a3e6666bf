#pragma once

// A date box: typed as "dd.MM.yyyy" (other common forms are read too),
// empty allowed, with a drop-down calendar that has "Bugün" (today) and
// "Temizle" (clear) buttons. Bound to a date field or unbound.
//   EdtTarih->bind(AdoHareketCH, QStringLiteral("Tarih"));
//   EdtBaslangic->setDate(QDate::currentDate());   // unbound
//   connect(EdtVade, &DbDateEdit::dateChanged, ...);

#include "platform/ui/FieldLink.h"

#include <QDate>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace vn::ui {

class DbDateEdit : public QWidget {
    Q_OBJECT
public:
    explicit DbDateEdit(QWidget* parent = nullptr);
    void bind(vn::db::Dataset* ds, const QString& fieldName) { m_link.bind(ds, fieldName); }
    FieldLink& link() { return m_link; }

    QDate date() const { return m_date; }  // null when empty
    bool isEmpty() const { return m_date.isNull(); }
    // From code: shows the date; bound, it is written to the field as the user would.
    void setDate(const QDate& d);
    void clear() { setDate(QDate()); }
    void setToday() { setDate(QDate::currentDate()); }
    void setTodayButtonVisible(bool on) { m_todayButton = on; }
    QLineEdit* lineEdit() const { return m_edit; }
    void setReadOnly(bool ro);
    bool isReadOnly() const { return m_readOnly; }

    // Shows the calendar (what the drop-down button does).
    void showCalendar();

    void refresh();

signals:
    void dateChanged(const QDate& date);

private:
    void commitText();
    void apply(const QDate& d, bool write);

    FieldLink m_link;
    QLineEdit* m_edit;
    QToolButton* m_button;
    QDate m_date;
    bool m_todayButton = true;
    bool m_readOnly = false;
};

}  // namespace vn::ui
