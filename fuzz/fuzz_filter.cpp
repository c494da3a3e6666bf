// Parses arbitrary text as a dataset filter and as a sort text, binds the
// names to fields of every type and matches rows against the filter.
#include "platform/db/DatasetFilter.h"

#include <QDateTime>

#include <cstddef>
#include <cstdint>

using namespace vn::db;
using namespace vn::db::detail;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QString err;
    if (auto f = Filter::parse(text, &err)) {
        // The position in this list is also the column number in rows below: index 0 is Integer
        // and meets 42, index 4 is DateTime. The hash is taken modulo 6 for that reason, so list,
        // modulus and row width must change together.
        static const DataType types[] = {DataType::Integer, DataType::Float,    DataType::Boolean,
                                         DataType::String,  DataType::DateTime, DataType::Unknown};
        const bool bound = f->resolve(
            [](const QString& name, int* index, DataType* type) {
                *index = int(qHash(name.toLower()) % 6);
                *type = types[*index];
                // A name starting with ? is refused, so that failed binding is reached too; it
                // must leave an error text.
                return !name.startsWith(u'?');
            },
            &err);
        if (bound) {
            // One row of nulls, one of ordinary values, and one of awkward ones: negative zero, an
            // empty string and a date held as text.
            const QVariant rows[][6] = {
                {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
                {42, 3.5, true, QStringLiteral("Çağrı İnşaat"), QDateTime(QDate(2024, 2, 29), QTime(12, 0)), QStringLiteral("12")},
                {-1, -0.0, false, QString(), QStringLiteral("2021-03-14 09:05:07"), 7.25},
            };
            for (const auto& row : rows)
                f->matches([&](int i) { return i >= 0 && i < 6 ? row[i] : QVariant(); });
        } else if (err.isEmpty()) {
            __builtin_trap();
        }
    } else if (err.isEmpty()) {
        __builtin_trap();  // a refusal always says why
    }
    QList<SortKey> keys;
    parseSort(text, &keys, &err);
    parseFilterDate(text);
    // Both sides come from the same input, cut to 64 and 32 characters to bound the matching work;
    // a short input leaves the second side empty.
    likeMatch(foldTurkish(QStringView(text).left(64)), foldTurkish(QStringView(text).mid(64, 32)));
    turkishSortKey(text);
    return 0;
}
