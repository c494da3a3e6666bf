#pragma once

// Client-side filter and sort texts of the dataset (the ADO syntax the
// windows and grids produce), and the Turkish text rules they compare with.

#include "platform/db/Dataset.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace vn::db::detail {

// Case-insensitive form under Turkish rules (i/İ and ı/I are pairs).
QString foldTurkish(QStringView s);
// An ordering key: Turkish alphabet order, case-insensitive; compare keys
// with QString::compare (binary).
QString turkishSortKey(QStringView s);
// Glob match of folded texts: "*" and "%" stand for any run of characters.
bool likeMatch(QStringView text, QStringView pattern);

// 'yyyy-MM-dd', 'yyyy-MM-dd HH:mm' or 'yyyy-MM-dd HH:mm:ss' (also with 'T'),
// as the local engine stores dates; invalid on anything else.
QDateTime parseStoredDateTime(QStringView s);
// A date typed in a filter: the stored forms, 'dd.MM.yyyy[ HH:mm[:ss]]' or
// the US form 'M/d/yyyy[ HH:mm[:ss]]'.
QDateTime parseFilterDate(QStringView s);

struct SortKey {
    QString field;
    bool descending = false;
};
// "[Unvan] ASC,[Tarih] DESC", "Unvan, Tarih desc"; empty text gives no keys.
bool parseSort(const QString& text, QList<SortKey>* keys, QString* error);

// A parsed filter text: comparisons joined by AND/OR with parentheses.
class Filter {
public:
    enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like, IsNull, IsNotNull };
    struct Literal {
        enum class Kind { Null, Number, Text, Date, Bool } kind = Kind::Null;
        double number = 0;
        QString text;
        QString folded;   // text, folded
        QString sortKey;  // text, ordering key
        QDateTime date;
        bool boolean = false;
    };
    struct Node {
        enum class Type { And, Or, Compare } type = Type::Compare;
        std::vector<std::unique_ptr<Node>> children;
        QString fieldName;
        int fieldIndex = -1;
        DataType fieldType = DataType::Unknown;
        Op op = Op::Eq;
        Literal value;
    };

    // Null (and *error filled) when the text is not a valid filter; an empty
    // text is valid and matches every row.
    static std::unique_ptr<Filter> parse(const QString& text, QString* error);

    // Binds field names to indexes; false (and *error) for an unknown name.
    using Resolver = std::function<bool(const QString& name, int* index, DataType* type)>;
    bool resolve(const Resolver& resolver, QString* error);

    using ValueFn = std::function<QVariant(int fieldIndex)>;
    bool matches(const ValueFn& value) const;
    bool isEmpty() const { return !m_root; }

private:
    std::unique_ptr<Node> m_root;
};

// True for the driver value types that hold numbers (Booleans included).
bool isNumericMetaType(int typeId);

}  // namespace vn::db::detail
