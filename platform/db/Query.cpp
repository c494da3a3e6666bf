/*
 * Keeps a statement's values as an ordered list of name and value pairs, and hands them out by
 * name, as a map or by position. Lookups go through indexOf, which ignores case, outer spaces and
 * one leading colon, so ":Id" and "id" reach the same entry.
 */
#include "platform/db/Query.h"

#include "platform/db/DatasetSql.h"

namespace vn::db {

namespace {

// The result points into name's own characters and must not outlive it, which is why bind stores a
// copy made with toString.
QStringView bareName(const QString& name)
{
    QStringView n = QStringView(name).trimmed();
    if (n.startsWith(QLatin1Char(':')))
        n = n.mid(1);
    return n;
}

qsizetype indexOf(const Query::Params& params, const QString& name)
{
    const QStringView n = bareName(name);
    for (qsizetype i = 0; i < params.size(); ++i)
        if (bareName(params[i].first).compare(n, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

}  // namespace

Query& Query::bind(const QString& name, const QVariant& value)
{
    const qsizetype i = indexOf(params, name);
    if (i >= 0)
        params[i].second = value;
    else
        params.append({bareName(name).toString(), value});
    return *this;
}

QVariant Query::param(const QString& name) const
{
    const qsizetype i = indexOf(params, name);
    return i >= 0 ? params[i].second : QVariant();
}

bool Query::hasParam(const QString& name) const
{
    return indexOf(params, name) >= 0;
}

QVariantMap Query::paramMap() const
{
    // The map sorts by name, so the order of params is lost here; values keeps it.
    QVariantMap m;
    for (const Param& p : params)
        m.insert(p.first, p.second);
    return m;
}

QVariantList Query::values() const
{
    QVariantList out;
    out.reserve(params.size());
    for (const Param& p : params)
        out << p.second;
    return out;
}

bool Query::positional(QString* text, QVariantList* ordered, QString* missing) const
{
    QStringList names;
    *text = detail::namedToPositional(sql, &names);
    ordered->clear();
    if (names.isEmpty()) {
        if (text->contains(QLatin1Char('?')))
            *ordered = values();
        return true;
    }
    // On false, *text is already rewritten and *ordered holds the values found before the missing
    // name.
    for (const QString& n : names) {
        const qsizetype i = indexOf(params, n);
        if (i < 0) {
            *missing = n;
            return false;
        }
        *ordered << params[i].second;
    }
    return true;
}

}  // namespace vn::db
