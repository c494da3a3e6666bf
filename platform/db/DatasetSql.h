#pragma once

// Small SQL-text helpers of the dataset: finding the base table of a SELECT
// and turning ":Name" placeholders into positional ones.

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

}  // namespace vn::db::detail
