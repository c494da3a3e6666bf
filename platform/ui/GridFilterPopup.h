#pragma once

// The filter drop-down of a grid column: the column's values to tick,
// "(Boş olanlar)" and "(Boş olmayanlar)", and a typed condition (operator
// and value). DataGrid opens it from the header's menu; windows do not use
// it directly.

#include "platform/ui/GridFilter.h"

#include <QFrame>
#include <QVariantList>

class QComboBox;
class QLineEdit;
class QListWidget;

#include <functional>

namespace vn::ui {

class GridFilterPopup : public QFrame {
    Q_OBJECT
public:
    // valueText: the text a listed value shows (value, the grid's text of it).
    using ValueText = std::function<QString(const QVariant& value, const QString& shown)>;
    GridFilterPopup(const QString& caption, const QVariantList& values, const ColumnFilter* current,
                    QWidget* parent = nullptr, const ValueText& valueText = {});
    void popupAt(const QPoint& globalPos);

    // What the choices give now (also used by tests).
    ColumnFilter result() const;
    QListWidget* valueList() const { return m_list; }
    QComboBox* operatorBox() const { return m_op; }
    QLineEdit* valueEdit() const { return m_value; }
    void apply();

signals:
    void applied(const ColumnFilter& filter);  // an empty condition list clears the column's filter

private:
    QVariantList m_values;
    QListWidget* m_list;
    QComboBox* m_op;
    QLineEdit* m_value;
};

}  // namespace vn::ui
