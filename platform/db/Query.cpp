#include "platform/db/Query.h"

namespace vn::db {

namespace {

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

}  // namespace vn::db
