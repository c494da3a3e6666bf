#pragma once

// A column definition of a DataGrid (see DataGrid.h).

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

class QComboBox;

namespace vn::ui {

// Modes of a grid: read only; edit and add rows; edit only.
enum class GridEditMode { ReadOnly = 0, EditAppend = 1, EditOnly = 2 };

enum class SummaryKind { None, Sum, Count, Min, Max, Average };

struct GridColumn {
    QString name;           // identity in layout files; empty means fieldName
    QString fieldName;      // dataset field; empty for a column the grid holds itself
    QString caption;        // empty means the field's label or name
    int width = 100;
    bool visible = true;
    bool chooserAllowed = true;  // the user may show it through the column chooser
    QString displayFormat;  // empty means the field's display format
    Qt::Alignment alignment = {};  // empty: numbers right, other values left
    bool readOnly = false;
    bool isCheck = false;   // the unbound check column (a check box per row, header toggles all)
    // Shown as the text of the matching value and edited with a drop-down.
    QList<QPair<QVariant, QString>> choices;
    // Edited with a drop-down the owner fills (and makes list-only or not)
    // each time the editor opens; the cell takes the combo's text.
    std::function<void(QComboBox*)> pickList;
    // Not empty: an unbound column of push buttons with this text; a click
    // emits DataGrid::buttonClicked.
    QString buttonText;
    // Footer summary of the column.
    SummaryKind summary = SummaryKind::None;
    QString summaryFormat;  // e.g. "###,###,###.00" or "Kayit Sayisi ###"
    // Not empty: the footer cell of this column shows the summary of this
    // dataset field instead of the column's own values (e.g. a balance sum
    // under a text column).
    QString summaryField;

    QString id() const { return name.isEmpty() ? fieldName : name; }

    static GridColumn button(const QString& name, const QString& text, int width = 70)
    {
        GridColumn c;
        c.name = name;
        c.caption = text;
        c.buttonText = text;
        c.width = width;
        c.chooserAllowed = false;
        return c;
    }

    static GridColumn field(const QString& fieldName, const QString& caption = QString(), int width = 100)
    {
        GridColumn c;
        c.fieldName = fieldName;
        c.caption = caption;
        c.width = width;
        return c;
    }
};

}  // namespace vn::ui
