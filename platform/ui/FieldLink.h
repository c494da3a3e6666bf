#pragma once

// The tie between a data-aware control and one field of a Dataset. The
// control shows the field of the current row, follows scrolling, opening,
// closing and state changes, and writes what the user changes (putting the
// dataset into edit state first, as data-aware controls did).
//
// Controls own a FieldLink; windows only call the controls' bind():
//   EdtAciklama->bind(AdoHareketCH, QStringLiteral("Aciklama"));

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

namespace vn::db {
class Dataset;
class Field;
}  // namespace vn::db

namespace vn::ui {

class FieldLink : public QObject {
    Q_OBJECT
public:
    // `refresh` is called whenever the control must show the field again.
    FieldLink(QWidget* control, std::function<void()> refresh);

    void bind(vn::db::Dataset* ds, const QString& fieldName);
    void unbind() { bind(nullptr, QString()); }
    bool isBound() const { return m_ds != nullptr && !m_field.isEmpty(); }
    vn::db::Dataset* dataset() const { return m_ds; }
    QString fieldName() const { return m_field; }

    // The field, or null while the dataset is closed or has no such field.
    vn::db::Field* field() const;
    // The field's value in the current row (null when there is none).
    QVariant value() const;
    // Whether the user may change the value now.
    bool canModify() const;
    // Writes a value typed by the user; false when refused (the control
    // should show the field again).
    bool write(const QVariant& v);
    // True while the control itself writes (its refresh is not needed).
    bool writing() const { return m_writing; }

private:
    void changed();

    QWidget* m_control;
    std::function<void()> m_refresh;
    QPointer<vn::db::Dataset> m_ds;
    QString m_field;
    bool m_writing = false;
};

}  // namespace vn::ui
