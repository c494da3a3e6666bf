/*
 * Keeps a grid's filter as a list of per-column conditions and writes it as dataset filter text,
 * as a WHERE fragment with bound values, or as lines for storage. Changes to a column run through
 * setColumn, which keeps one entry per field name and none without conditions; joinColumn relies
 * on that. text and whereCondition walk the columns alike but write names and values differently.
 * toLines and fromLines mirror each other through the operator codes and the typed value encoding.
 */
#include "platform/ui/GridFilter.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>

namespace vn::ui {

namespace {

bool isNullValue(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// Field names come from the grid's own column definitions, never from the
// user; a name that is not a plain identifier is bracketed (base dialect).
QString sqlName(const QString& field)
{
    // Static, so the expression is built once. "Kod" matches and is returned bare; "Cari Kod"
    // holds a blank and comes back as "[Cari Kod]".
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (plain.match(field).hasMatch())
        return field;
    QString f = field;
    f.remove(QLatin1Char('['));
    f.remove(QLatin1Char(']'));
    return QLatin1Char('[') + f + QLatin1Char(']');
}

// Unlike sqlName, brackets plain names too. Brackets inside the name are dropped, because a "]"
// would end it early.
QString filterName(const QString& field)
{
    QString f = field;
    f.remove(QLatin1Char('['));
    f.remove(QLatin1Char(']'));
    return QLatin1Char('[') + f + QLatin1Char(']');
}

// The conditions of one column, bracketed when there are several.
QString joinColumn(const QStringList& parts, bool orJoin)
{
    // A single condition already has its own brackets. Several need an outer pair, because AND
    // binds tighter than OR: "(a) OR (b) AND (c)" would tie b to c. An empty parts would give
    // "()".
    if (parts.size() == 1)
        return parts.first();
    return QLatin1Char('(') + parts.join(orJoin ? QStringLiteral(" OR ") : QStringLiteral(" AND ")) + QLatin1Char(')');
}

// Codes for stored lines, kept apart from opText because fromLines ends the code at the first
// blank, which "IS NULL" contains. A code must match the table in opFromCode, or the stored
// condition is dropped on reading.
QString opCode(FilterOp op)
{
    switch (op) {
    case FilterOp::Equal: return QStringLiteral("EQ");
    case FilterOp::NotEqual: return QStringLiteral("NE");
    case FilterOp::Less: return QStringLiteral("LT");
    case FilterOp::LessEqual: return QStringLiteral("LE");
    case FilterOp::Greater: return QStringLiteral("GT");
    case FilterOp::GreaterEqual: return QStringLiteral("GE");
    case FilterOp::Like: return QStringLiteral("LIKE");
    case FilterOp::IsNull: return QStringLiteral("NULL");
    case FilterOp::IsNotNull: return QStringLiteral("NOTNULL");
    }
    return QString();
}

bool opFromCode(const QString& code, FilterOp* op)
{
    static const QList<QPair<QString, FilterOp>> map = {
        {QStringLiteral("EQ"), FilterOp::Equal},       {QStringLiteral("NE"), FilterOp::NotEqual},
        {QStringLiteral("LT"), FilterOp::Less},        {QStringLiteral("LE"), FilterOp::LessEqual},
        {QStringLiteral("GT"), FilterOp::Greater},     {QStringLiteral("GE"), FilterOp::GreaterEqual},
        {QStringLiteral("LIKE"), FilterOp::Like},      {QStringLiteral("NULL"), FilterOp::IsNull},
        {QStringLiteral("NOTNULL"), FilterOp::IsNotNull},
    };
    for (const auto& p : map)
        if (p.first == code) {
            *op = p.second;
            return true;
        }
    return false;
}

// Writes a type tag, a colon and the percent-encoded text, so that decodeValue can rebuild the
// type. Encoding also escapes "|", blanks and ":", which keeps the separators of a stored line
// unambiguous: the text "A|B" becomes "S:A%7CB".
QString encodeValue(const QVariant& v)
{
    if (isNullValue(v))
        return QStringLiteral("N:");
    QString type;
    QString text;
    switch (v.typeId()) {
    case QMetaType::Bool:
        type = QStringLiteral("B");
        text = v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        type = QStringLiteral("I");
        text = QString::number(v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        type = QStringLiteral("F");
        // Seventeen digits bring the same double back on reading; literal makes do with 15, so 0.1
        // stays "0.1" there.
        text = QString::number(v.toDouble(), 'g', 17);
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        type = QStringLiteral("T");
        text = v.toDateTime().toString(Qt::ISODate);
        break;
    default:
        type = QStringLiteral("S");
        text = v.toString();
        break;
    }
    return type + QLatin1Char(':') + QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QVariant decodeValue(const QString& s)
{
    const int colon = s.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return QVariant();
    const QString type = s.left(colon);
    const QString text = QUrl::fromPercentEncoding(s.mid(colon + 1).toLatin1());
    if (type == QLatin1String("B"))
        return text == QLatin1String("1");
    if (type == QLatin1String("I"))
        return text.toLongLong();
    if (type == QLatin1String("F"))
        return text.toDouble();
    if (type == QLatin1String("T"))
        return QDateTime::fromString(text, Qt::ISODate);
    if (type == QLatin1String("S"))
        return text;
    // Reached by "N:" and by an unknown tag; both become a null value.
    return QVariant();
}

}  // namespace

QStringList GridFilter::fields() const
{
    QStringList out;
    for (const ColumnFilter& c : m_columns)
        out << c.field;
    return out;
}

// Ignores case in the field name. The pointer leads into m_columns, so it must not be kept across
// a change to the filter; nullptr means the column has no filter.
const ColumnFilter* GridFilter::column(const QString& field) const
{
    for (const ColumnFilter& c : m_columns)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Replaces the whole entry of the field, conditions and join alike, and keeps its place; a new
// field goes to the end. The place matters, because it sets the order of the texts, the parameter
// numbers and the comparison in operator==.
void GridFilter::setColumn(const ColumnFilter& filter)
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].field.compare(filter.field, Qt::CaseInsensitive) == 0) {
            if (filter.conditions.isEmpty())
                m_columns.removeAt(i);
            else
                m_columns[i] = filter;
            return;
        }
    }
    if (!filter.conditions.isEmpty())
        m_columns << filter;
}

// Nulls turn into IsNull, because an equality with null finds nothing in SQL. {"A", null} for Kod
// ends as "((Kod = :gf1) OR (Kod IS NULL))" in whereCondition. An empty list clears the column.
void GridFilter::setValues(const QString& field, const QVariantList& values)
{
    ColumnFilter c;
    c.field = field;
    c.orJoin = true;
    for (const QVariant& v : values)
        c.conditions << FilterCondition{isNullValue(v) ? FilterOp::IsNull : FilterOp::Equal, v};
    setColumn(c);
}

void GridFilter::setCondition(const QString& field, FilterOp op, const QVariant& value)
{
    ColumnFilter c;
    c.field = field;
    c.conditions << FilterCondition{op, value};
    setColumn(c);
}

void GridFilter::clearColumn(const QString& field)
{
    setColumn(ColumnFilter{field, {}, true});
}

QString GridFilter::opText(FilterOp op)
{
    switch (op) {
    case FilterOp::Equal: return QStringLiteral("=");
    case FilterOp::NotEqual: return QStringLiteral("<>");
    case FilterOp::Less: return QStringLiteral("<");
    case FilterOp::LessEqual: return QStringLiteral("<=");
    case FilterOp::Greater: return QStringLiteral(">");
    case FilterOp::GreaterEqual: return QStringLiteral(">=");
    case FilterOp::Like: return QStringLiteral("LIKE");
    case FilterOp::IsNull: return QStringLiteral("IS NULL");
    case FilterOp::IsNotNull: return QStringLiteral("IS NOT NULL");
    }
    return QString();
}

QString GridFilter::literal(const QVariant& v)
{
    if (isNullValue(v))
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 15);  // "." as decimal separator
    case QMetaType::QDate:
        return QLatin1Char('#') + v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('#');
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        const QString f = dt.time() == QTime(0, 0) ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyy-MM-dd HH:mm:ss");
        return QLatin1Char('#') + dt.toString(f) + QLatin1Char('#');
    }
    default: {
        QString s = v.toString();
        // Doubling the quote keeps it inside the literal: AB'C becomes 'AB''C'.
        s.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
}

QString GridFilter::filterText() const
{
    return text(false);
}

QString GridFilter::datasetFilterText() const
{
    return text(true);
}

// The operator is chosen per condition, so a typed value that contains
// "IS NULL" is never rewritten.
QString GridFilter::text(bool datasetForm) const
{
    QStringList cols;
    for (const ColumnFilter& c : m_columns) {
        QStringList parts;
        for (const FilterCondition& cond : c.conditions) {
            QString p = filterName(c.field) + QLatin1Char(' ');
            if (cond.op == FilterOp::IsNull || cond.op == FilterOp::IsNotNull) {
                // The dataset form gives "([Kod] =NULL)", the other "([Kod] IS NULL)"; the
                // condition's value plays no part in either.
                if (datasetForm)
                    p += cond.op == FilterOp::IsNull ? QStringLiteral("=NULL") : QStringLiteral("<>NULL");
                else
                    p += opText(cond.op);
            } else {
                p += opText(cond.op) + QLatin1Char(' ') + literal(cond.value);
            }
            parts << QLatin1Char('(') + p + QLatin1Char(')');
        }
        cols << joinColumn(parts, c.orJoin);
    }
    return cols.join(QStringLiteral(" AND "));
}

BoundCondition GridFilter::whereCondition(const QString& paramPrefix, bool positional) const
{
    BoundCondition out;
    QStringList cols;
    // Runs on across the columns, so two columns never share a parameter name. Conditions that
    // bind nothing take no number.
    int n = 0;
    for (const ColumnFilter& c : m_columns) {
        QStringList parts;
        for (const FilterCondition& cond : c.conditions) {
            QString p = sqlName(c.field) + QLatin1Char(' ') + opText(cond.op);
            if (cond.op != FilterOp::IsNull && cond.op != FilterOp::IsNotNull) {
                // A null value binds no parameter. NotEqual becomes IS NOT NULL; the other
                // operators, LIKE and "<" included, become IS NULL.
                if (isNullValue(cond.value)) {
                    // "= NULL" matches nothing in SQL; the user meant "is empty".
                    p = sqlName(c.field) + (cond.op == FilterOp::NotEqual ? QStringLiteral(" IS NOT NULL")
                                                                          : QStringLiteral(" IS NULL"));
                } else {
                    const QString name = paramPrefix + QString::number(++n);
                    p += positional ? QStringLiteral(" ?") : QStringLiteral(" :") + name;
                    QVariant v = cond.value;
                    if (v.typeId() == QMetaType::QDate)
                        v = QDateTime(v.toDate(), QTime(0, 0));
                    // The order counts for the positional form: "?" carries no name, so the params
                    // must stand in the order of their placeholders.
                    out.params << qMakePair(name, v);
                }
            }
            parts << QLatin1Char('(') + p + QLatin1Char(')');
        }
        cols << joinColumn(parts, c.orJoin);
    }
    out.sql = cols.join(QStringLiteral(" AND "));
    return out;
}

// A line holds the field, the join and then the conditions, parted by "|". Kod filtered to "A" or
// empty gives "Kod|OR|EQ S:A|NULL N:".
QStringList GridFilter::toLines() const
{
    QStringList lines;
    for (const ColumnFilter& c : m_columns) {
        QStringList parts;
        parts << QString::fromLatin1(QUrl::toPercentEncoding(c.field))
              << (c.orJoin ? QStringLiteral("OR") : QStringLiteral("AND"));
        for (const FilterCondition& cond : c.conditions)
            parts << opCode(cond.op) + QLatin1Char(' ') + encodeValue(cond.value);
        lines << parts.join(QLatin1Char('|'));
    }
    return lines;
}

// Skips what it can't read without reporting it. Because setColumn stores the result, a later line
// replaces an earlier one for the same field, and a line whose conditions were all unreadable
// leaves that field unfiltered.
GridFilter GridFilter::fromLines(const QStringList& lines)
{
    GridFilter f;
    for (const QString& line : lines) {
        const QStringList parts = line.split(QLatin1Char('|'));
        if (parts.size() < 3)
            continue;
        ColumnFilter c;
        c.field = QUrl::fromPercentEncoding(parts.at(0).toLatin1());
        c.orJoin = parts.at(1) != QLatin1String("AND");
        for (int i = 2; i < parts.size(); ++i) {
            const QString& p = parts.at(i);
            const int sp = p.indexOf(QLatin1Char(' '));
            FilterOp op;
            // The order of the tests matters: op has no value until opFromCode succeeds, and
            // continue skips its use otherwise.
            if (sp < 0 || !opFromCode(p.left(sp), &op))
                continue;
            c.conditions << FilterCondition{op, decodeValue(p.mid(sp + 1))};
        }
        if (!c.field.isEmpty())
            f.setColumn(c);
    }
    return f;
}

// Order counts for columns and for conditions: the same choices entered in another order compare
// as different.
bool GridFilter::operator==(const GridFilter& o) const
{
    if (m_columns.size() != o.m_columns.size())
        return false;
    for (int i = 0; i < m_columns.size(); ++i) {
        const ColumnFilter& a = m_columns.at(i);
        const ColumnFilter& b = o.m_columns.at(i);
        if (a.field != b.field || a.orJoin != b.orJoin || a.conditions != b.conditions)
            return false;
    }
    return true;
}

}  // namespace vn::ui
