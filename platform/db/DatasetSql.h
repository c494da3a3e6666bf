#pragma once

// Small SQL-text helpers of the dataset and the connection: finding the base
// table of a SELECT, turning ":Name" placeholders into positional ones, and
// which column of an INSERT or UPDATE each placeholder writes.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace vn::db::detail {

struct BaseTableRef {
    QString table;  // without brackets or quotes; empty when none was found
    QString alias;  // empty when the table has none
};

// The first table after the top-level FROM of a SELECT. Sub-selects in the
// column list, string literals and bracketed names are skipped.
BaseTableRef findBaseTable(const QString& sql);

// Replaces each ":Name" outside literals and bracketed names by "?" and
// returns the names in order of appearance (a name may repeat).
QString namedToPositional(const QString& sql, QStringList* names);

// The columns an INSERT ... VALUES or a single-table UPDATE ... SET writes
// straight from a placeholder ("?" or ":Name", counted in order of
// appearance). A value written through an expression is not listed; a
// statement of another form gives an empty table.
struct WriteTarget {
    QString table;                       // without brackets or quotes; empty: not understood
    QList<QPair<QString, int>> columns;  // column, placeholder number (0-based)
    int placeholders = 0;                // every placeholder of the text
};
WriteTarget findWriteTarget(const QString& sql);

}  // namespace vn::db::detail
