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
    // Sets a value; a name already bound (case-insensitive, ':' optional) keeps its place.
    Query& bind(const QString& name, const QVariant& value);
    // The value of a name (case-insensitive, ':' optional); invalid when unbound.
    QVariant param(const QString& name) const;
    bool hasParam(const QString& name) const;
    QVariantMap paramMap() const;
    QVariantList values() const;  // in order, for "?" placeholders
    // The text with "?" for each ":Name" and the values in that order; false
    // (with the name in *missing) when a name has no value. A text without
    // names takes the values in order for its "?" placeholders, if it has any.
    bool positional(QString* text, QVariantList* ordered, QString* missing) const;

    friend bool operator==(const Query&, const Query&) = default;
};

}  // namespace vn::db
