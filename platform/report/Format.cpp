/*
 * Turns report values into text and loosely typed variants into numbers or date-times. Formatting
 * hands the layout to the vn::ui helpers, adding a per-thread cache of parsed number patterns. The
 * two converters report failure through their bool result, so a caller must check it before using
 * the output.
 */
#include "platform/report/Format.h"

#include "platform/ui/Formats.h"

#include <QHash>

#include <cmath>

namespace vn::report {

namespace {
const QChar kDecimal = QLatin1Char(',');
const QChar kThousands = QLatin1Char('.');
}  // namespace

QString formatFloat(const QString& pattern, double value)
{
    if (std::isnan(value) || std::isinf(value))
        return QString();
    // A report formats thousands of values with a handful of patterns.
    thread_local QHash<QString, vn::ui::NumberFormat> cache;
    auto it = cache.find(pattern);
    // The size is tested before inserting, so the cache peaks at 257 patterns and is then emptied
    // whole. Clearing invalidates the iterator, which the insert sets again.
    if (it == cache.end()) {
        if (cache.size() > 256)
            cache.clear();
        it = cache.insert(pattern, vn::ui::NumberFormat(pattern));
    }
    return it->format(value);
}

QString formatDateTime(const QString& pattern, const QDateTime& value)
{
    return vn::ui::formatDateTime(value, pattern.isEmpty() ? QStringLiteral("dd.MM.yyyy") : pattern);
}

QString defaultText(const QVariant& value)
{
    // Floating-point values take the cached path with an empty pattern, so NaN and infinity come
    // out as empty text.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return formatFloat(QString(), value.toDouble());
    return vn::ui::formatValue(value);
}

bool toNumber(const QVariant& v, double* out)
{
    if (!v.isValid() || v.isNull())
        return false;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::Bool:
        *out = v.toDouble();
        return true;
    case QMetaType::QString: {
        QString s = v.toString().trimmed();
        if (s.isEmpty())
            return false;
        bool ok = false;
        double d = s.toDouble(&ok);
        // "1.234,50" fails the first parse because of its comma. Dots must go before the comma
        // becomes one, giving "1234.50"; the reverse order would lose the decimal point.
        if (!ok) {
            // Turkish form: "1.234,50"
            s.remove(kThousands);
            s.replace(kDecimal, QLatin1Char('.'));
            d = s.toDouble(&ok);
        }
        if (ok)
            *out = d;
        return ok;
    }
    default:
        return false;
    }
}

bool toDateTime(const QVariant& v, QDateTime* out)
{
    if (!v.isValid() || v.isNull())
        return false;
    switch (v.typeId()) {
    case QMetaType::QDate:
        *out = QDateTime(v.toDate(), QTime(0, 0));
        return out->isValid();
    case QMetaType::QDateTime:
        *out = v.toDateTime();
        return out->isValid();
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        static const char* const forms[] = {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm",
                                            "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"};
        // A form must match the whole text: "05.03.2024 14:30" fails the first three and fits the
        // fourth. Forms without a time give midnight.
        for (const char* f : forms) {
            const QDateTime dt = QDateTime::fromString(s, QLatin1String(f));
            if (dt.isValid()) {
                *out = dt;
                return true;
            }
        }
        return false;
    }
    default:
        return false;
    }
}

}  // namespace vn::report
