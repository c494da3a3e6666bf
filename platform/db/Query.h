#pragma once

// A statement with its bound values: what rules return per database kind and
// what Connection and Dataset run. The text is in the program's dialect with
// ":Name" placeholders (or "?" ones, bound in the order of params); values
// never become SQL text.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace vn::db {

struct Query {
    using Param = QPair<QString, QVariant>;
    using Params = QList<Param>;

    QString sql;
    Params params;  // placeholder name (without ':') and value, in the order of the text

    bool isEmpty() const { return sql.isEmpty(); }
    // The value of a name (case-insensitive, ':' optional); invalid when unbound.
    QVariant param(const QString& name) const;
    bool hasParam(const QString& name) const;
    QVariantMap paramMap() const;
    QVariantList values() const;  // in order, for "?" placeholders

    friend bool operator==(const Query&, const Query&) = default;
};

}  // namespace vn::db
