#pragma once

// The filter of a grid: per column, values the user chose from the column's
// list, a typed condition, or "is empty" / "is not empty". Columns are joined
// with AND; the conditions of one column with OR (chosen values) or with the
// join the user picked.
//
// The filter gives three things:
//   filterText()      the dataset filter text the grid helpers hand on, e.g.
//                     ([Unvan] LIKE '%ABC%') AND ([Kod] IS NOT NULL)
//                     ("IS NULL"/"IS NOT NULL" are left for the caller to turn
//                     into "=NULL"/"<>NULL"; datasetFilterText() does that);
//   whereCondition()  the same as a WHERE fragment whose values are bound
//                     parameters: "(Unvan LIKE :gf1) AND (Kod IS NOT NULL)",
//                     values {"%ABC%"} — no typed text ever enters the SQL;
//   the rows the grid shows (DatasetModel applies it).
//
//   grid->filter().setCondition("Unvan", vn::ui::FilterOp::Like, "%ABC%");
//   grid->filter().setNotEmpty("Kod");
//   grid->applyFilter();
//   auto cond = grid->filter().whereCondition();
//   sql += " AND " + cond.sql;  for (auto& [n, v] : cond.params) ds->setParam(n, v);

#include "platform/db/Query.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace vn::ui {

enum class FilterOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Like, IsNull, IsNotNull };

struct FilterCondition {
    FilterOp op = FilterOp::Equal;
    QVariant value;  // LIKE: the pattern with its "%" wildcards
    bool operator==(const FilterCondition& o) const { return op == o.op && value == o.value; }
};

struct ColumnFilter {
    QString field;
    QList<FilterCondition> conditions;
    bool orJoin = true;
};

// A WHERE fragment with its bound values; the text is empty when there is no filter.
using BoundCondition = vn::db::Query;

class GridFilter {
public:
    bool isEmpty() const { return m_columns.isEmpty(); }
    QStringList fields() const;
    const ColumnFilter* column(const QString& field) const;

    void setColumn(const ColumnFilter& filter);  // an empty condition list clears the column
    // Values chosen from the column's list (OR of equalities); a null value in
    // the list stands for the empty entry.
    void setValues(const QString& field, const QVariantList& values);
    void setCondition(const QString& field, FilterOp op, const QVariant& value = QVariant());
    void setEmpty(const QString& field) { setCondition(field, FilterOp::IsNull); }
    void setNotEmpty(const QString& field) { setCondition(field, FilterOp::IsNotNull); }
    void clearColumn(const QString& field);
    void clear() { m_columns.clear(); }

    QString filterText() const;
    QString datasetFilterText() const;  // with "=NULL"/"<>NULL"
    // Named placeholders ":<prefix>1", ":<prefix>2"…; with positional = true "?".
    BoundCondition whereCondition(const QString& paramPrefix = QStringLiteral("gf"), bool positional = false) const;

    // Literal of a value in the dataset filter syntax.
    static QString literal(const QVariant& v);
    // The operator's text ("=", "<>", "LIKE"…).
    static QString opText(FilterOp op);

    // Storage in a layout file: one line per column.
    QStringList toLines() const;
    static GridFilter fromLines(const QStringList& lines);

    bool operator==(const GridFilter& o) const;

private:
    QString text(bool datasetForm) const;

    QList<ColumnFilter> m_columns;
};

}  // namespace vn::ui
