#include "platform/db/Dataset.h"

#include "platform/db/DatasetFilter.h"
#include "platform/db/DatasetSql.h"
#include "platform/db/Log.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QLoggingCategory>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace vn::db {


namespace {

DataType typeFromDriver(const QMetaType& mt)
{
    switch (mt.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
        return DataType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return DataType::Float;
    case QMetaType::Bool:
        return DataType::Boolean;
    case QMetaType::QString:
        return DataType::String;
    case QMetaType::QByteArray:
        return DataType::Blob;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
        return DataType::DateTime;
    default:
        return DataType::Unknown;
    }
}

// The type a declared column type stands for; Unknown when it says nothing.
DataType typeFromDeclared(const QString& declared)
{
    const QString d = declared.trimmed().toLower();
    if (d.isEmpty())
        return DataType::Unknown;
    auto starts = [&](const char* p) { return d.startsWith(QLatin1String(p)); };
    if (starts("datetime") || d == QLatin1String("date") || starts("timestamp") || d == QLatin1String("time")
        || starts("smalldatetime") || starts("datetime2"))
        return DataType::DateTime;
    if (d == QLatin1String("bit") || d == QLatin1String("bit(1)") || starts("bool") || d == QLatin1String("yesno")
        || starts("tinyint(1)") || d == QLatin1String("logical"))
        return DataType::Boolean;
    if (d == QLatin1String("text") || d == QLatin1String("longtext") || d == QLatin1String("mediumtext")
        || d == QLatin1String("memo") || d == QLatin1String("ntext") || d == QLatin1String("longchar")
        || starts("nvarchar(max)") || starts("varchar(max)"))
        return DataType::Memo;
    if (starts("int") || starts("bigint") || starts("smallint") || starts("tinyint") || starts("mediumint")
        || d == QLatin1String("integer") || starts("counter") || starts("autoincrement") || starts("long")
        || starts("byte"))
        return DataType::Integer;
    if (starts("double") || starts("float") || starts("real") || starts("decimal") || starts("numeric")
        || starts("currency") || starts("money") || starts("smallmoney") || starts("single"))
        return DataType::Float;
    if (starts("varchar") || starts("char") || starts("nvarchar") || starts("nchar") || starts("character")
        || starts("tinytext") || starts("string"))
        return DataType::String;
    if (starts("blob") || starts("longblob") || starts("mediumblob") || starts("varbinary") || starts("binary")
        || starts("image") || starts("longbinary"))
        return DataType::Blob;
    return DataType::Unknown;
}

int sizeFromDeclared(const QString& declared)
{
    const int open = declared.indexOf(QLatin1Char('('));
    const int close = declared.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return 0;
    bool ok = false;
    const int n = declared.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool isNullish(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// Brings a stored value into the form value() promises, in place, once.
const QVariant& normalize(QVariant& v, DataType t)
{
    if (isNullish(v))
        return v;
    const int id = v.typeId();
    switch (t) {
    case DataType::DateTime:
        if (id == QMetaType::QDateTime)
            return v;
        if (id == QMetaType::QString) {
            const QDateTime dt = detail::parseStoredDateTime(v.toString());
            v = dt.isValid() ? QVariant(dt) : QVariant(QMetaType(QMetaType::QDateTime));
        } else if (id == QMetaType::QDate) {
            v = QDateTime(v.toDate(), QTime(0, 0));
        } else if (id == QMetaType::QTime) {
            v = QDateTime(QDate(1899, 12, 30), v.toTime());
        }
        return v;
    case DataType::Boolean:
        if (id != QMetaType::Bool) {
            if (id == QMetaType::QString) {
                const QString s = v.toString().trimmed();
                v = !(s.isEmpty() || s == QLatin1String("0") || s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
            } else {
                v = v.toDouble() != 0;
            }
        }
        return v;
    case DataType::Float:
        if (id != QMetaType::Double)
            v = v.toDouble();
        return v;
    case DataType::Integer:
        if (id == QMetaType::Double)
            v = qlonglong(std::llround(v.toDouble()));
        else if (id == QMetaType::QString)
            v = v.toString().trimmed().toLongLong();
        return v;
    default:
        return v;
    }
}

bool isNumericId(int id)
{
    return detail::isNumericMetaType(id);
}

// A hash key for lookups: numbers of any type match each other.
QString keyPart(const QVariant& v)
{
    if (isNullish(v))
        return QStringLiteral("\x01");
    const int id = v.typeId();
    if (isNumericId(id))
        return QLatin1Char('n') + QString::number(v.toDouble(), 'g', 17);
    if (id == QMetaType::QDateTime)
        return QLatin1Char('d') + QString::number(v.toDateTime().toMSecsSinceEpoch());
    return QLatin1Char('s') + v.toString();
}

QStringList splitFieldList(const QString& s)
{
    QStringList out;
    for (const QString& p : s.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = p.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

QString typeName(DataType t)
{
    switch (t) {
    case DataType::Integer:
        return QStringLiteral("tamsayı");
    case DataType::Float:
        return QStringLiteral("sayı");
    case DataType::Boolean:
        return QStringLiteral("evet/hayır");
    case DataType::DateTime:
        return QStringLiteral("tarih");
    default:
        return QStringLiteral("metin");
    }
}

}  // namespace

// ---------------------------------------------------------------------------

struct Dataset::Private {
    explicit Private(Dataset* owner) : q(owner) {}

    Dataset* q;
    QHash<QString, QVariant> params;  // key: lower-case name without ':'
    QString baseOverride;

    // Base table of the current open.
    detail::BaseTableRef baseRef;
    TableInfo table;
    bool hasTable = false;
    int identityField = -1;
    QList<int> keyFieldIdx;  // identity, else primary key columns present in the dataset
    QStringList keyColumns;  // their column names

    // Fields.
    std::vector<std::unique_ptr<Field>> dataFields;
    std::vector<std::unique_ptr<Field>> defs;  // calculated and lookup definitions
    std::vector<Field*> fields;
    QHash<QString, int> nameIndex;  // lower-case name -> index
    Field nullField;
    bool hasCalc = false;
    std::vector<int> sourceCol;  // result column of each data field
    QHash<const Field*, QPair<DataType, int>> declaredTypes;  // of persistent data fields

    // Rows: a flat copy, stride values per row; visible = filtered, sorted view.
    int stride = 0;
    int dataCount = 0;
    // Rows live in fixed chunks: growing never moves or copies them.
    std::vector<std::unique_ptr<QVariant[]>> chunks;
    int rowsPerChunk = 1;
    std::vector<uint8_t> alive;
    int physRows = 0;
    std::vector<int> visible;
    int cur = -1;

    // Edit buffer.
    std::vector<QVariant> buffer;
    std::vector<uint8_t> assigned;
    int editPhys = -1;
    int insertPrevCur = -1;

    // Calculation of one row.
    QVariant* calcRow = nullptr;
    bool posting = false;

    quint64 generation = 0;
    quint64 version = 0;

    std::unique_ptr<detail::Filter> filter;
    QList<detail::SortKey> sortKeys;

    struct KeyIndex {
        quint64 version = ~quint64(0);
        QHash<QString, int> rows;  // key -> physical row
    };
    QHash<QString, KeyIndex> keyIndexes;

    QHash<QString, QSqlQuery> statements;
    QHash<QByteArray, QString> insertSql;  // assigned-column mask -> INSERT text

    // What views last heard before controls were disabled.
    DatasetState stateAtDisable = DatasetState::Inactive;

    // --- helpers -----------------------------------------------------------
    bool quiet() const { return q->m_disableCount > 0; }
    bool editing() const { return q->isEditing(); }

    void setError(const QString& e) { q->m_lastError = e; }

    enum class Fired { Ok, Aborted, Failed };
    Fired fire(const Handler& h)
    {
        if (!h)
            return Fired::Ok;
        const DatasetState st = q->m_state;
        try {
            h(*q);
            return Fired::Ok;
        } catch (const Abort&) {
            return Fired::Aborted;
        } catch (const std::exception& e) {
            if (q->m_state == DatasetState::CalcFields)
                q->m_state = st;
            setError(QStringLiteral("İşlem sırasında hata oluştu: %1").arg(QString::fromUtf8(e.what())));
            return Fired::Failed;
        } catch (...) {
            setError(QStringLiteral("İşlem sırasında beklenmeyen bir hata oluştu."));
            return Fired::Failed;
        }
    }

    void setState(DatasetState s)
    {
        if (q->m_state == s)
            return;
        q->m_state = s;
        if (!quiet())
            emit q->stateChanged(s);
    }
    void emitCurrent()
    {
        if (!quiet())
            emit q->currentRowChanged(cur);
    }
    void emitReset()
    {
        if (!quiet())
            emit q->dataReset();
    }
    void emitRowChanged(int row)
    {
        if (!quiet() && row >= 0)
            emit q->rowChanged(row);
    }

    QVariant* physRow(int phys)
    {
        return chunks[size_t(phys / rowsPerChunk)].get() + size_t(phys % rowsPerChunk) * size_t(stride);
    }
    // A new row of null values at the end of the storage.
    QVariant* addRow()
    {
        if (physRows % rowsPerChunk == 0)
            chunks.emplace_back(new QVariant[size_t(rowsPerChunk) * size_t(stride)]);
        alive.push_back(1);
        return physRow(physRows++);
    }
    void dropLastRow()
    {
        QVariant* row = physRow(physRows - 1);
        for (int i = 0; i < stride; ++i)
            row[i] = QVariant();
        alive.pop_back();
        if (--physRows % rowsPerChunk == 0)
            chunks.pop_back();
    }

    QVariant* currentData()
    {
        switch (q->m_state) {
        case DatasetState::Edit:
        case DatasetState::Insert:
            return buffer.data();
        case DatasetState::CalcFields:
            return calcRow;
        case DatasetState::Browse:
            return cur >= 0 ? physRow(visible[size_t(cur)]) : nullptr;
        default:
            return nullptr;
        }
    }

    int indexOf(const QString& name) const { return nameIndex.value(name.toLower(), -1); }

    QVariant valueIn(QVariant* row, const Field& f)
    {
        if (!row || f.m_index < 0)
            return {};
        if (f.m_kind == FieldKind::Lookup)
            return lookupValue(f, row);
        return normalize(row[f.m_index], f.m_type);
    }

    QVariant lookupValue(const Field& f, QVariant* row)
    {
        Dataset* src = f.lookupDataset;
        if (!src || !src->isOpen())
            return {};
        const QStringList keys = splitFieldList(f.keyFields);
        QString key;
        for (int i = 0; i < keys.size(); ++i) {
            const int idx = indexOf(keys[i]);
            if (idx < 0 || fields[size_t(idx)]->m_kind == FieldKind::Lookup)
                return {};
            if (i)
                key += QChar(0x1f);
            key += keyPart(normalize(row[idx], fields[size_t(idx)]->m_type));
        }
        const int phys = src->d->findByKey(f.lookupKeyFields, key);
        if (phys < 0)
            return {};
        Field* rf = src->findField(f.lookupResultField);
        if (!rf)
            return {};
        return src->d->valueIn(src->d->physRow(phys), *rf);
    }

    // First visible row whose key fields give `key`; -1 when none. The index
    // is rebuilt after every change of the rows.
    int findByKey(const QString& keyFields, const QString& key)
    {
        const QString id = keyFields.toLower();
        KeyIndex& ix = keyIndexes[id];
        if (ix.version != version) {
            ix.rows.clear();
            ix.version = version;
            QList<Field*> kf;
            for (const QString& n : splitFieldList(keyFields)) {
                const int idx = indexOf(n);
                if (idx < 0)
                    return -1;
                kf << fields[size_t(idx)];
            }
            ix.rows.reserve(qsizetype(visible.size()));
            for (int phys : visible) {
                QVariant* row = physRow(phys);
                QString k;
                for (int i = 0; i < kf.size(); ++i) {
                    if (i)
                        k += QChar(0x1f);
                    k += keyPart(valueIn(row, *kf[i]));
                }
                if (!ix.rows.contains(k))
                    ix.rows.insert(k, phys);
            }
        }
        return ix.rows.value(key, -1);
    }

    // Runs onCalcFields for one row (stored or the edit buffer).
    void calculate(QVariant* row)
    {
        if (!hasCalc || !q->onCalcFields || !row)
            return;
        for (Field* f : fields)
            if (f->m_kind == FieldKind::Calculated)
                row[f->m_index] = QVariant();
        QVariant* savedRow = calcRow;
        const DatasetState savedState = q->m_state;
        const QString savedError = q->m_lastError;
        calcRow = row;
        q->m_state = DatasetState::CalcFields;
        fire(q->onCalcFields);
        q->m_state = savedState;
        calcRow = savedRow;
        q->m_lastError = savedError;
    }

    void calculateAll()
    {
        if (!hasCalc || !q->onCalcFields)
            return;
        for (int r = 0; r < physRows; ++r)
            if (alive[size_t(r)])
                calculate(physRow(r));
    }

    // Converts an assigned value to the field's type; false when it cannot.
    bool coerce(const Field& f, const QVariant& v, QVariant* out)
    {
        if (isNullish(v)) {
            *out = QVariant();
            return true;
        }
        const int id = v.typeId();
        bool ok = true;
        switch (f.m_type) {
        case DataType::Integer:
            if (id == QMetaType::QString) {
                const QString s = v.toString().trimmed();
                if (s.isEmpty()) {
                    *out = QVariant();
                    return true;
                }
                *out = s.toLongLong(&ok);
                if (!ok) {
                    QString t = s;
                    const double d = t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
                    if (ok)
                        *out = qlonglong(std::llround(d));
                }
            } else if (id == QMetaType::Double || id == QMetaType::Float) {
                *out = qlonglong(std::llround(v.toDouble()));
            } else if (isNumericId(id)) {
                *out = v.toLongLong();
            } else {
                ok = false;
            }
            break;
        case DataType::Float:
            if (id == QMetaType::QString) {
                QString s = v.toString().trimmed();
                if (s.isEmpty()) {
                    *out = QVariant();
                    return true;
                }
                double d = s.toDouble(&ok);
                if (!ok)
                    d = s.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
                *out = d;
            } else if (isNumericId(id)) {
                *out = v.toDouble();
            } else {
                ok = false;
            }
            break;
        case DataType::Boolean:
            if (id == QMetaType::QString) {
                const QString s = v.toString().trimmed();
                if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1"))
                    *out = true;
                else if (s.isEmpty() || s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0
                         || s == QLatin1String("0"))
                    *out = false;
                else
                    ok = false;
            } else if (isNumericId(id)) {
                *out = v.toDouble() != 0;
            } else {
                ok = false;
            }
            break;
        case DataType::DateTime:
            if (id == QMetaType::QDateTime) {
                *out = v;
            } else if (id == QMetaType::QDate) {
                *out = QDateTime(v.toDate(), QTime(0, 0));
            } else if (id == QMetaType::QTime) {
                *out = QDateTime(QDate(1899, 12, 30), v.toTime());
            } else if (id == QMetaType::QString) {
                if (v.toString().trimmed().isEmpty()) {
                    *out = QVariant();
                    return true;
                }
                const QDateTime dt = detail::parseFilterDate(v.toString());
                ok = dt.isValid();
                *out = dt;
            } else {
                ok = false;
            }
            break;
        case DataType::String:
        case DataType::Memo:
            if (id == QMetaType::QDateTime)
                *out = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            else
                *out = v.toString();
            break;
        default:
            *out = v;
            break;
        }
        if (!ok)
            setError(QStringLiteral("'%1' alanına verilen değer (%2) %3 değil.")
                         .arg(f.m_name, v.toString(), typeName(f.m_type)));
        return ok;
    }

    bool setFieldValue(Field& f, const QVariant& v)
    {
        if (f.m_index < 0) {
            setError(QStringLiteral("'%1' adında bir alan yok.").arg(f.m_name));
            return false;
        }
        if (q->m_state == DatasetState::CalcFields) {
            if (f.m_kind != FieldKind::Calculated || !calcRow)
                return false;
            QVariant c;
            if (!coerce(f, v, &c))
                return false;
            calcRow[f.m_index] = c;
            return true;
        }
        if (!editing()) {
            setError(QStringLiteral("'%1' alanı değiştirilemez: kayıt düzenleme ya da ekleme kipinde değil.")
                         .arg(f.m_name));
            return false;
        }
        if (f.m_kind == FieldKind::Lookup)
            return setLookupValue(f, v);
        if (f.m_identity) {
            setError(QStringLiteral("'%1' alanı otomatik numaralıdır, değiştirilemez.").arg(f.m_name));
            return false;
        }
        QVariant c;
        if (!coerce(f, v, &c))
            return false;
        QVariant& slot = buffer[size_t(f.m_index)];
        const QVariant old = slot;
        const bool wasAssigned = assigned[size_t(f.m_index)];
        slot = c;
        assigned[size_t(f.m_index)] = 1;
        if (q->onFieldChange) {
            try {
                q->onFieldChange(f);
            } catch (const Abort&) {
                buffer[size_t(f.m_index)] = old;
                assigned[size_t(f.m_index)] = wasAssigned;
                return false;
            } catch (const std::exception& e) {
                buffer[size_t(f.m_index)] = old;
                assigned[size_t(f.m_index)] = wasAssigned;
                setError(QStringLiteral("İşlem sırasında hata oluştu: %1").arg(QString::fromUtf8(e.what())));
                return false;
            }
        }
        if (f.m_kind != FieldKind::Calculated)
            calculate(buffer.data());
        emitRowChanged(cur);
        return true;
    }

    bool setLookupValue(Field& f, const QVariant& v)
    {
        const QStringList keys = splitFieldList(f.keyFields);
        const QStringList lkeys = splitFieldList(f.lookupKeyFields);
        if (keys.isEmpty() || keys.size() != lkeys.size()) {
            setError(QStringLiteral("'%1' arama alanının anahtarları tanımlı değil.").arg(f.m_name));
            return false;
        }
        Dataset* src = f.lookupDataset;
        QVariantList values;
        if (isNullish(v)) {
            for (int i = 0; i < keys.size(); ++i)
                values << QVariant();
        } else {
            if (!src || !src->isOpen() || !src->findField(f.lookupResultField)) {
                setError(QStringLiteral("'%1' arama alanının kaynağı açık değil.").arg(f.m_name));
                return false;
            }
            const int row = src->d->findRow({src->findField(f.lookupResultField)}, {v}, {});
            if (row < 0) {
                setError(QStringLiteral("'%1' için '%2' bulunamadı.").arg(f.m_name, v.toString()));
                return false;
            }
            for (const QString& lk : lkeys) {
                Field* kf = src->findField(lk);
                values << (kf ? src->d->valueIn(src->d->physRow(src->d->visible[size_t(row)]), *kf) : QVariant());
            }
        }
        for (int i = 0; i < keys.size(); ++i) {
            Field* kf = q->findField(keys[i]);
            if (!kf || !setFieldValue(*kf, values[i]))
                return false;
        }
        return true;
    }

    // Visible index of the first row matching; -1 when none.
    int findRow(const QList<Field*>& keyFields, const QVariantList& values, LocateOptions options)
    {
        if (keyFields.isEmpty() || keyFields.size() != values.size())
            return -1;
        struct Target {
            Field* f;
            QVariant v;
            bool null;
            bool text;
            QString s;
        };
        QList<Target> targets;
        for (int i = 0; i < keyFields.size(); ++i) {
            Field* f = keyFields[i];
            Target t{f, {}, isNullish(values[i]), false, {}};
            if (!t.null) {
                const DataType ty = f->m_type;
                t.text = ty == DataType::String || ty == DataType::Memo || ty == DataType::Unknown;
                if (t.text) {
                    t.s = values[i].toString();
                    if (options & LocateCaseInsensitive)
                        t.s = detail::foldTurkish(t.s);
                } else {
                    const QString saved = q->m_lastError;
                    if (!coerce(*f, values[i], &t.v)) {
                        q->m_lastError = saved;
                        return -1;
                    }
                    t.null = isNullish(t.v);
                }
            }
            targets << t;
        }
        for (int r = 0; r < int(visible.size()); ++r) {
            QVariant* row = physRow(visible[size_t(r)]);
            bool all = true;
            for (const Target& t : targets) {
                const QVariant v = valueIn(row, *t.f);
                if (t.null) {
                    all = isNullish(v);
                } else if (isNullish(v)) {
                    all = false;
                } else if (t.text) {
                    QString s = v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15) : v.toString();
                    if (options & LocateCaseInsensitive)
                        s = detail::foldTurkish(s);
                    all = (options & LocatePartialKey) ? s.startsWith(t.s) : s == t.s;
                } else if (t.f->m_type == DataType::DateTime) {
                    all = v.toDateTime() == t.v.toDateTime();
                } else if (t.f->m_type == DataType::Boolean) {
                    all = v.toBool() == t.v.toBool();
                } else {
                    all = v.toDouble() == t.v.toDouble();
                }
                if (!all)
                    break;
            }
            if (all)
                return r;
        }
        return -1;
    }

    // --- opening -------------------------------------------------------------

    bool persistentData() const
    {
        for (const auto& def : defs)
            if (def->m_kind == FieldKind::Data)
                return true;
        return false;
    }

    // The field list of a closed dataset: declared data fields (or those of
    // the last open), then calculated and lookup fields.
    void rebuildClosedFieldList()
    {
        fields.clear();
        nameIndex.clear();
        const bool persistent = persistentData();
        if (persistent) {
            dataFields.clear();
            for (auto& def : defs)
                if (def->m_kind == FieldKind::Data)
                    fields.push_back(def.get());
        } else {
            for (auto& f : dataFields)
                fields.push_back(f.get());
        }
        dataCount = int(fields.size());
        for (auto& def : defs)
            if (def->m_kind != FieldKind::Data)
                fields.push_back(def.get());
        for (int i = 0; i < int(fields.size()); ++i) {
            fields[size_t(i)]->m_index = i;
            fields[size_t(i)]->m_dataset = q;
            nameIndex.insert(fields[size_t(i)]->m_name.toLower(), i);
        }
        stride = int(fields.size());
    }

    // The base table's columns, read before the query runs so that no
    // metadata query interleaves with reading the rows.
    void loadBaseTable()
    {
        baseRef = detail::findBaseTable(q->m_sql);
        const QString baseName = baseOverride.isEmpty() ? baseRef.table : baseOverride;
        hasTable = false;
        table = TableInfo();
        if (!baseName.isEmpty() && q->m_connection) {
            if (const TableInfo* ti = q->m_connection->tableInfo(baseName)) {
                table = *ti;
                hasTable = true;
            }
        }
    }

    // Builds the field list of an open from the result's columns; false when
    // a declared data field is missing from them.
    bool setupFields(const QSqlRecord& rec)
    {
        const bool persistent = persistentData();
        std::unordered_map<QString, std::unique_ptr<Field>> old;
        for (auto& f : dataFields)
            old[f->m_name.toLower()] = std::move(f);
        dataFields.clear();
        fields.clear();
        nameIndex.clear();
        sourceCol.clear();

        const QString baseName = baseOverride.isEmpty() ? baseRef.table : baseOverride;
        const QString alias = baseOverride.isEmpty() ? baseRef.alias : QString();
        bool driverNamesTables = false;
        for (int i = 0; i < rec.count(); ++i)
            if (!rec.field(i).tableName().isEmpty())
                driverNamesTables = true;
        auto sameName = [](const QString& a, const QString& b) {
            return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
        };

        // Which column feeds which data field.
        if (persistent) {
            for (auto& def : defs) {
                if (def->m_kind != FieldKind::Data)
                    continue;
                int col = -1;
                for (int i = 0; i < rec.count() && col < 0; ++i)
                    if (sameName(rec.fieldName(i), def->m_name))
                        col = i;
                if (col < 0) {
                    setError(QStringLiteral("'%1' alanı sorgunun sonucunda yok.").arg(def->m_name));
                    rebuildClosedFieldList();
                    return false;
                }
                fields.push_back(def.get());
                sourceCol.push_back(col);
            }
        } else {
            for (int i = 0; i < rec.count(); ++i) {
                QString name = rec.fieldName(i);
                if (nameIndex.contains(name.toLower())) {
                    int k = 1;
                    while (nameIndex.contains(QStringLiteral("%1_%2").arg(name).arg(k).toLower()))
                        ++k;
                    name = QStringLiteral("%1_%2").arg(name).arg(k);
                }
                std::unique_ptr<Field> f;
                if (auto it = old.find(name.toLower()); it != old.end())
                    f = std::move(it->second);
                if (!f)
                    f = std::make_unique<Field>();
                f->m_name = name;
                nameIndex.insert(name.toLower(), i);
                fields.push_back(f.get());
                dataFields.push_back(std::move(f));
                sourceCol.push_back(i);
            }
        }

        QSet<int> claimed;
        const QString identityName = table.identityColumn();
        identityField = -1;
        for (int i = 0; i < int(fields.size()); ++i) {
            Field* f = fields[size_t(i)];
            const QSqlField sf = rec.field(sourceCol[size_t(i)]);
            f->m_dataset = q;
            f->m_index = i;
            f->m_kind = FieldKind::Data;
            f->m_type = typeFromDriver(sf.metaType());
            f->m_size = f->m_type == DataType::String && sf.length() > 0 ? sf.length() : 0;
            f->m_identity = false;
            f->m_inBaseTable = false;
            if (hasTable) {
                const int col = table.indexOf(sf.name());
                const QString tn = sf.tableName();
                const bool tableOk = !driverNamesTables
                    || sameName(tn, baseName) || sameName(tn, alias) || sameName(tn, table.name);
                if (col >= 0 && tableOk && !claimed.contains(col)) {
                    claimed.insert(col);
                    const ColumnInfo& ci = table.columns[col];
                    f->m_inBaseTable = true;
                    const DataType declared = typeFromDeclared(ci.declaredType);
                    if (declared != DataType::Unknown)
                        f->m_type = declared;
                    const int sz = sizeFromDeclared(ci.declaredType);
                    if (f->m_type == DataType::String && sz > 0)
                        f->m_size = sz;
                    if (ci.identity || (!identityName.isEmpty() && sameName(ci.name, identityName))) {
                        f->m_identity = true;
                        identityField = i;
                    }
                }
            }
            if (auto it = declaredTypes.constFind(f); it != declaredTypes.constEnd()) {
                if (it->first != DataType::Unknown)
                    f->m_type = it->first;
                if (it->second > 0)
                    f->m_size = it->second;
            }
            f->m_readOnly = f->m_identity || !f->m_inBaseTable;
            nameIndex.insert(f->m_name.toLower(), i);
        }
        dataCount = int(fields.size());
        hasCalc = false;
        for (auto& def : defs) {
            if (def->m_kind == FieldKind::Data)
                continue;
            if (nameIndex.contains(def->m_name.toLower())) {
                qCWarning(lcDb) << "field" << def->m_name << "of" << q->name()
                                     << "is also a column of the query; the column wins";
                def->m_index = -1;
                continue;
            }
            def->m_dataset = q;
            def->m_index = int(fields.size());
            def->m_readOnly = true;
            def->m_inBaseTable = false;
            def->m_identity = false;
            hasCalc = hasCalc || def->m_kind == FieldKind::Calculated;
            nameIndex.insert(def->m_name.toLower(), def->m_index);
            fields.push_back(def.get());
        }
        stride = int(fields.size());

        // Keys for UPDATE and DELETE: the identity, else the primary key.
        keyFieldIdx.clear();
        keyColumns.clear();
        if (hasTable) {
            if (identityField >= 0) {
                keyFieldIdx << identityField;
                keyColumns << table.columns[table.indexOf(fields[size_t(identityField)]->m_name)].name;
            } else {
                for (const ColumnInfo& ci : table.columns) {
                    if (!ci.primaryKey)
                        continue;
                    const int idx = indexOf(ci.name);
                    if (idx < 0 || idx >= dataCount || !fields[size_t(idx)]->m_inBaseTable) {
                        keyFieldIdx.clear();
                        keyColumns.clear();
                        keyColumns << QStringLiteral("?missing:") + ci.name;
                        break;
                    }
                    keyFieldIdx << idx;
                    keyColumns << ci.name;
                }
            }
        }
        return true;
    }

    // --- filter and sort ---------------------------------------------------

    bool resolveName(const QString& name, int* index, DataType* type)
    {
        const int idx = indexOf(name);
        if (idx < 0)
            return false;
        *index = idx;
        *type = fields[size_t(idx)]->m_type;
        return true;
    }

    // Rebuilds the visible rows from the stored ones. False (with lastError)
    // when the filter or the sort names a missing field; that part is then
    // not applied.
    bool rebuildVisible()
    {
        bool ok = true;
        visible.clear();
        visible.reserve(size_t(physRows));
        detail::Filter* flt = nullptr;
        if (q->m_filtered && filter && !filter->isEmpty()) {
            QString err;
            if (filter->resolve([this](const QString& n, int* i, DataType* t) { return resolveName(n, i, t); }, &err))
                flt = filter.get();
            else {
                setError(err);
                ok = false;
            }
        }
        if (flt) {
            QVariant* row = nullptr;
            const detail::Filter::ValueFn fn = [&](int idx) { return valueIn(row, *fields[size_t(idx)]); };
            for (int r = 0; r < physRows; ++r) {
                if (!alive[size_t(r)])
                    continue;
                row = physRow(r);
                if (flt->matches(fn))
                    visible.push_back(r);
            }
        } else {
            for (int r = 0; r < physRows; ++r)
                if (alive[size_t(r)])
                    visible.push_back(r);
        }
        if (!sortKeys.isEmpty() && !sortVisible())
            ok = false;
        ++version;
        return ok;
    }

    bool sortVisible()
    {
        struct Col {
            Field* f;
            bool desc;
            bool text;
            std::vector<double> num;
            std::vector<QString> key;
            std::vector<uint8_t> null;
        };
        std::vector<Col> cols;
        for (const auto& k : sortKeys) {
            const int idx = indexOf(k.field);
            if (idx < 0) {
                setError(QStringLiteral("Sıralamadaki alan bulunamadı: %1").arg(k.field));
                return false;
            }
            Col c{fields[size_t(idx)], k.descending, false, {}, {}, {}};
            const DataType t = c.f->m_type;
            c.text = t == DataType::String || t == DataType::Memo || t == DataType::Blob;
            if (t == DataType::Unknown) {
                c.text = true;
                for (int phys : visible) {
                    const QVariant v = valueIn(physRow(phys), *c.f);
                    if (!isNullish(v)) {
                        c.text = !isNumericId(v.typeId()) && v.typeId() != QMetaType::QDateTime;
                        break;
                    }
                }
            }
            cols.push_back(std::move(c));
        }
        const size_t n = visible.size();
        for (Col& c : cols) {
            c.null.resize(n);
            if (c.text)
                c.key.resize(n);
            else
                c.num.resize(n);
            for (size_t i = 0; i < n; ++i) {
                const QVariant v = valueIn(physRow(visible[i]), *c.f);
                c.null[i] = isNullish(v);
                if (c.null[i])
                    continue;
                if (c.text)
                    c.key[i] = detail::turkishSortKey(v.toString());
                else if (v.typeId() == QMetaType::QDateTime)
                    c.num[i] = double(v.toDateTime().toMSecsSinceEpoch());
                else
                    c.num[i] = v.toDouble();
            }
        }
        std::vector<int> order(n);
        for (size_t i = 0; i < n; ++i)
            order[i] = int(i);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            for (const Col& c : cols) {
                int r;
                const bool na = c.null[size_t(a)], nb = c.null[size_t(b)];
                if (na || nb)
                    r = na == nb ? 0 : (na ? -1 : 1);  // NULL is the smallest value
                else if (c.text)
                    r = QString::compare(c.key[size_t(a)], c.key[size_t(b)]);
                else
                    r = c.num[size_t(a)] < c.num[size_t(b)] ? -1 : (c.num[size_t(a)] > c.num[size_t(b)] ? 1 : 0);
                if (r != 0)
                    return c.desc ? r > 0 : r < 0;
            }
            return false;
        });
        std::vector<int> sorted(n);
        for (size_t i = 0; i < n; ++i)
            sorted[i] = visible[size_t(order[i])];
        visible.swap(sorted);
        return true;
    }

    int visibleIndexOf(int phys) const
    {
        const auto it = std::find(visible.begin(), visible.end(), phys);
        return it == visible.end() ? -1 : int(it - visible.begin());
    }

    // Applies a new view of the rows (filter or sort changed) and moves to
    // `keepPhys` when still visible, else to the first row.
    bool reapplyView(int keepPhys)
    {
        const bool ok = rebuildVisible();
        int pos = keepPhys >= 0 ? visibleIndexOf(keepPhys) : -1;
        if (pos < 0)
            pos = visible.empty() ? -1 : 0;
        cur = pos;
        q->m_bof = cur <= 0;
        q->m_eof = visible.empty();
        emitReset();
        emitCurrent();
        fire(q->afterScroll);
        return ok;
    }

    // --- navigation ----------------------------------------------------------

    // Posts a pending edit before the cursor moves.
    bool checkBrowseMode() { return !editing() || q->post(); }

    bool moveTo(int pos)
    {
        if (visible.empty())
            return false;
        pos = std::clamp(pos, 0, int(visible.size()) - 1);
        if (pos == cur)
            return true;
        if (!checkBrowseMode())
            return false;
        if (fire(q->beforeScroll) != Fired::Ok)
            return false;
        cur = pos;
        emitCurrent();
        fire(q->afterScroll);
        return true;
    }

    // --- writing -----------------------------------------------------------

    QString quoteTable() const
    {
        return q->m_connection->database().driver()->escapeIdentifier(table.name, QSqlDriver::TableName);
    }
    QString quoteColumn(const QString& c) const
    {
        return q->m_connection->database().driver()->escapeIdentifier(c, QSqlDriver::FieldName);
    }
    QString columnName(const Field& f) const
    {
        const int col = table.indexOf(f.m_name);
        return col >= 0 ? table.columns[col].name : f.m_name;
    }

    QSqlQuery* statement(const QString& sql)
    {
        auto it = statements.find(sql);
        if (it == statements.end()) {
            Connection* c = q->m_connection;
            QSqlQuery st = c->prepareNative(sql);
            if (!c->lastError().isEmpty()) {
                setError(c->lastError());
                return nullptr;
            }
            it = statements.insert(sql, std::move(st));
        }
        return &it.value();
    }

    // The connection prepares the statement again when it had to reconnect.
    bool run(QSqlQuery* st, const QVariantList& values)
    {
        q->m_connection->bind(*st, values);
        if (!q->m_connection->execPrepared(*st)) {
            setError(QStringLiteral("Kayıt yazılamadı: %1").arg(q->m_connection->lastError()));
            st->finish();
            return false;
        }
        return true;
    }

    bool checkWritable(const char* what)
    {
        if (!q->m_connection || !q->m_connection->isOpen()) {
            setError(QStringLiteral("Veritabanı bağlantısı yok."));
            return false;
        }
        if (!hasTable) {
            const QString name = baseOverride.isEmpty() ? baseRef.table : baseOverride;
            setError(name.isEmpty()
                         ? QStringLiteral("Sorgunun yazılacağı tablo belirlenemedi; kayıt %1.").arg(QLatin1String(what))
                         : QStringLiteral("'%1' tablosu bulunamadı; kayıt %2.").arg(name, QLatin1String(what)));
            return false;
        }
        return true;
    }

    // WHERE clause and values that find the stored row.
    bool keyWhere(int phys, QString* where, QVariantList* values, const char* what)
    {
        if (keyFieldIdx.isEmpty()) {
            if (!keyColumns.isEmpty() && keyColumns.first().startsWith(QLatin1String("?missing:")))
                setError(QStringLiteral("'%1' tablosunun anahtar alanı (%2) sorguda yok; kayıt %3.")
                             .arg(table.name, keyColumns.first().mid(9), QLatin1String(what)));
            else
                setError(QStringLiteral("'%1' tablosunda otomatik numara ya da birincil anahtar yok; kayıt %2.")
                             .arg(table.name, QLatin1String(what)));
            return false;
        }
        QStringList parts;
        for (int i = 0; i < keyFieldIdx.size(); ++i) {
            const Field& kf = *fields[size_t(keyFieldIdx[i])];
            const QVariant v = valueIn(physRow(phys), kf);
            if (isNullish(v)) {
                setError(QStringLiteral("Kaydın anahtar alanı (%1) boş; kayıt %2.").arg(kf.m_name, QLatin1String(what)));
                return false;
            }
            parts << quoteColumn(keyColumns[i]) + QStringLiteral("=?");
            *values << v;
        }
        *where = parts.join(QStringLiteral(" AND "));
        return true;
    }

    bool writeInsert()
    {
        if (!checkWritable("eklenemedi"))
            return false;
        // The statement depends only on which columns were assigned.
        QByteArray mask(dataCount, '0');
        QVariantList values;
        for (int i = 0; i < dataCount; ++i) {
            const Field& f = *fields[size_t(i)];
            if (f.m_inBaseTable && !f.m_identity && assigned[size_t(i)]) {
                mask[i] = '1';
                values << buffer[size_t(i)];
            }
        }
        QString& sql = insertSql[mask];
        if (sql.isEmpty()) {
            QStringList cols;
            for (int i = 0; i < dataCount; ++i)
                if (mask[i] == '1')
                    cols << quoteColumn(columnName(*fields[size_t(i)]));
            if (cols.isEmpty()) {
                sql = q->m_connection->kind() == Kind::MySql
                    ? QStringLiteral("INSERT INTO %1 () VALUES ()").arg(quoteTable())
                    : QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteTable());
            } else {
                QString marks = QStringLiteral("?");
                for (int i = 1; i < cols.size(); ++i)
                    marks += QStringLiteral(",?");
                sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(quoteTable(), cols.join(QLatin1Char(',')), marks);
            }
        }
        QSqlQuery* st = statement(sql);
        if (!st || !run(st, values))
            return false;
        QVariant id = st->lastInsertId();
        st->finish();
        if (identityField >= 0) {
            if (isNullish(id) && q->m_connection->kind() == Kind::Local)
                id = q->m_connection->scalar(QStringLiteral("SELECT last_insert_rowid()"));
            if (!isNullish(id))
                buffer[size_t(identityField)] = id.toLongLong();
        }
        // Columns left to the database show their literal default at once.
        for (int i = 0; i < dataCount; ++i) {
            const Field& f = *fields[size_t(i)];
            if (!f.m_inBaseTable || f.m_identity || assigned[size_t(i)] || !isNullish(buffer[size_t(i)]))
                continue;
            const int col = table.indexOf(f.m_name);
            if (col < 0 || !table.columns[col].defaultValue.isValid())
                continue;
            QVariant c;
            const QString saved = q->m_lastError;
            if (coerce(f, table.columns[col].defaultValue, &c))
                buffer[size_t(i)] = c;
            q->m_lastError = saved;
        }
        return true;
    }

    bool writeUpdate()
    {
        if (!checkWritable("güncellenemedi"))
            return false;
        QStringList sets;
        QVariantList values;
        for (int i = 0; i < dataCount; ++i) {
            const Field& f = *fields[size_t(i)];
            if (f.m_inBaseTable && !f.m_identity && assigned[size_t(i)]) {
                sets << quoteColumn(columnName(f)) + QStringLiteral("=?");
                values << buffer[size_t(i)];
            }
        }
        QString where;
        QVariantList keyValues;
        if (!keyWhere(editPhys, &where, &keyValues, "güncellenemedi"))
            return false;
        if (sets.isEmpty())
            return true;
        values += keyValues;
        QSqlQuery* st = statement(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoteTable(), sets.join(QLatin1Char(',')), where));
        if (!st || !run(st, values))
            return false;
        const int affected = st->numRowsAffected();
        st->finish();
        if (affected == 0) {
            // MariaDB counts changed rows only: an unchanged row also gives 0.
            bool exists = false;
            if (q->m_connection->kind() != Kind::Local) {
                QSqlQuery* probe = statement(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(quoteTable(), where));
                if (probe && run(probe, keyValues)) {
                    exists = probe->next();
                    probe->finish();
                }
            }
            if (!exists) {
                setError(QStringLiteral(
                    "Güncellenecek kayıt veritabanında bulunamadı; başka bir kullanıcı silmiş olabilir."));
                return false;
            }
        }
        return true;
    }

    bool writeDelete(int phys)
    {
        if (!checkWritable("silinemedi"))
            return false;
        QString where;
        QVariantList values;
        if (!keyWhere(phys, &where, &values, "silinemedi"))
            return false;
        QSqlQuery* st = statement(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteTable(), where));
        if (!st || !run(st, values))
            return false;
        st->finish();
        return true;
    }

    void clearRows()
    {
        chunks.clear();
        alive.clear();
        visible.clear();
        physRows = 0;
        cur = -1;
        buffer.clear();
        assigned.clear();
        editPhys = -1;
        statements.clear();
        insertSql.clear();
        keyIndexes.clear();
        ++version;
    }

    // append (at the end) or insert (before the current row): a provisional
    // row that post() writes and cancel() takes away again.
    bool newRow(bool atEnd)
    {
        q->m_lastError.clear();
        if (!q->isOpen()) {
            setError(QStringLiteral("Veri kümesi açık değil."));
            return false;
        }
        if (q->m_readOnlyDs) {
            setError(QStringLiteral("Veri kümesi salt okunur; kayıt eklenemez."));
            return false;
        }
        if (!checkBrowseMode())
            return false;
        if (fire(q->beforeInsert) != Fired::Ok)
            return false;
        if (fire(q->beforeScroll) != Fired::Ok)
            return false;
        const int phys = physRows;
        addRow();
        const int pos = atEnd || cur < 0 ? int(visible.size()) : cur;
        visible.insert(visible.begin() + pos, phys);
        insertPrevCur = cur;  // where the old current row is again once this one is gone
        cur = pos;
        buffer.assign(size_t(stride), QVariant());
        assigned.assign(size_t(stride), 0);
        editPhys = phys;
        q->m_bof = q->m_eof = false;
        if (!quiet())
            emit q->rowInserted(pos);
        setState(DatasetState::Insert);
        emitCurrent();
        const Fired f = fire(q->onNewRecord);
        if (f != Fired::Ok) {
            const QString err = q->m_lastError;
            dropInsertedRow();
            q->m_bof = cur <= 0;
            q->m_eof = visible.empty();
            setState(DatasetState::Browse);
            emitCurrent();
            q->m_lastError = err;
            return false;
        }
        calculate(buffer.data());
        fire(q->afterInsert);
        fire(q->afterScroll);
        return true;
    }

    // Removes the provisional row of an insert.
    void dropInsertedRow()
    {
        const int pos = cur;
        const int phys = editPhys;
        if (pos >= 0 && pos < int(visible.size()))
            visible.erase(visible.begin() + pos);
        if (phys >= 0) {
            if (phys == physRows - 1)
                dropLastRow();
            else
                alive[size_t(phys)] = 0;
        }
        editPhys = -1;
        buffer.clear();
        assigned.clear();
        cur = visible.empty() ? -1 : std::clamp(insertPrevCur, 0, int(visible.size()) - 1);
        ++version;
        if (!quiet() && pos >= 0)
            emit q->rowRemoved(pos);
    }
};

// ---------------------------------------------------------------------------
// Field

QVariant Field::value() const
{
    if (!m_dataset || m_index < 0)
        return {};
    Dataset::Private* d = m_dataset->d.get();
    return d->valueIn(d->currentData(), *this);
}

bool Field::isNull() const
{
    return isNullish(value());
}

qint64 Field::asLargeInt() const
{
    const QVariant v = value();
    if (isNullish(v))
        return 0;
    if (v.typeId() == QMetaType::Double)
        return qint64(std::llround(v.toDouble()));
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
        return qint64(std::llround(v.toString().trimmed().toDouble()));
    }
    return v.toLongLong();
}

int Field::asInteger() const
{
    return int(asLargeInt());
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (isNullish(v))
        return 0;
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        bool ok = false;
        const double d = s.toDouble(&ok);
        return ok ? d : s.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    return v.toDouble();
}

QString Field::asString() const
{
    const QVariant v = value();
    if (isNullish(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                        : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    if (isNullish(v))
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        return !(s.isEmpty() || s == QLatin1String("0") || s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
    }
    return v.toBool();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (isNullish(v))
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QString)
        return detail::parseFilterDate(v.toString());
    return {};
}

QVariant Field::oldValue() const
{
    if (!m_dataset || m_index < 0)
        return {};
    Dataset::Private* d = m_dataset->d.get();
    switch (m_dataset->state()) {
    case DatasetState::Insert:
        return {};
    case DatasetState::Edit:
        return d->valueIn(d->physRow(d->editPhys), *this);
    default:
        return value();
    }
}

bool Field::setValue(const QVariant& v)
{
    if (!m_dataset)
        return false;
    return m_dataset->d->setFieldValue(*this, v);
}

// ---------------------------------------------------------------------------
// Dataset

Dataset::Dataset(Connection* connection, QObject* parent)
    : QObject(parent), m_connection(connection), d(std::make_unique<Private>(this))
{
    d->nullField.m_dataset = this;
}

Dataset::~Dataset()
{
    d->statements.clear();
}

void Dataset::setConnection(Connection* c)
{
    if (c == m_connection)
        return;
    close();
    d->statements.clear();
    d->insertSql.clear();
    m_connection = c;
}

void Dataset::setSql(const QString& sql)
{
    if (isOpen())
        close();
    m_sql = sql;
}

void Dataset::setQuery(const Query& query)
{
    setSql(query.sql);
    clearParams();
    for (const Query::Param& p : query.params)
        setParam(p.first, p.second);
}

void Dataset::setParam(const QString& name, const QVariant& v)
{
    QString n = name.trimmed();
    if (n.startsWith(QLatin1Char(':')))
        n.remove(0, 1);
    d->params.insert(n.toLower(), v);
}

QVariant Dataset::param(const QString& name) const
{
    QString n = name.trimmed();
    if (n.startsWith(QLatin1Char(':')))
        n.remove(0, 1);
    return d->params.value(n.toLower());
}

void Dataset::clearParams()
{
    d->params.clear();
}

void Dataset::setBaseTable(const QString& table)
{
    d->baseOverride = table.trimmed();
}

QString Dataset::baseTable() const
{
    if (!d->baseOverride.isEmpty())
        return d->baseOverride;
    if (d->hasTable)
        return d->table.name;
    return detail::findBaseTable(m_sql).table;
}

Field& Dataset::addDataField(const QString& name, DataType type, int size)
{
    Field& f = addCalculatedField(name, type, size);
    f.m_kind = FieldKind::Data;
    d->declaredTypes.insert(&f, qMakePair(type, size));
    if (!isOpen())
        d->rebuildClosedFieldList();
    return f;
}

Field& Dataset::addCalculatedField(const QString& name, DataType type, int size)
{
    Field* f = nullptr;
    for (auto& def : d->defs)
        if (def->m_name.compare(name, Qt::CaseInsensitive) == 0)
            f = def.get();
    if (!f) {
        d->defs.push_back(std::make_unique<Field>());
        f = d->defs.back().get();
        f->m_dataset = this;
        f->m_name = name;
    }
    f->m_kind = FieldKind::Calculated;
    f->m_type = type;
    f->m_size = size;
    f->m_readOnly = true;
    d->declaredTypes.remove(f);
    if (!isOpen())
        d->rebuildClosedFieldList();
    return *f;
}

Field& Dataset::addLookupField(const QString& name, DataType type, const QString& keyFields, Dataset* lookupDataset,
                               const QString& lookupKeyFields, const QString& lookupResultField)
{
    Field& f = addCalculatedField(name, type);
    f.m_kind = FieldKind::Lookup;
    f.keyFields = keyFields;
    f.lookupDataset = lookupDataset;
    f.lookupKeyFields = lookupKeyFields;
    f.lookupResultField = lookupResultField;
    if (!isOpen())
        d->rebuildClosedFieldList();
    return f;
}

void Dataset::clearFieldDefs()
{
    if (isOpen())
        close();
    if (isOpen())
        return;  // beforeClose refused
    const bool wasPersistent = d->persistentData();
    d->fields.clear();
    d->defs.clear();
    d->declaredTypes.clear();
    if (wasPersistent)
        d->dataFields.clear();
    d->rebuildClosedFieldList();
    d->hasCalc = false;
}

bool Dataset::open()
{
    m_lastError.clear();
    if (isOpen())
        return true;
    if (!m_connection || !m_connection->isOpen()) {
        m_lastError = QStringLiteral("Veritabanı bağlantısı yok.");
        return false;
    }
    if (m_sql.trimmed().isEmpty()) {
        m_lastError = QStringLiteral("Sorgu metni boş.");
        return false;
    }
    if (d->fire(beforeOpen) != Private::Fired::Ok)
        return false;

    QStringList names;
    const QString sql = detail::namedToPositional(m_sql, &names);
    QVariantList values;
    for (const QString& n : names) {
        const QString key = n.toLower();
        if (!d->params.contains(key)) {
            m_lastError = QStringLiteral("Sorgu parametresinin değeri verilmemiş: %1").arg(n);
            return false;
        }
        values << d->params.value(key);
    }
    d->loadBaseTable();
    QSqlQuery query = m_connection->query(sql, values);
    if (query.lastError().isValid() || !query.isActive()) {
        m_lastError = m_connection->lastError().isEmpty() ? query.lastError().text() : m_connection->lastError();
        return false;
    }
    const QSqlRecord rec = query.record();
    d->clearRows();
    if (!d->setupFields(rec))
        return false;

    const int nData = d->dataCount;
    d->rowsPerChunk = std::max(1, (1 << 15) / std::max(1, d->stride));
    while (query.next()) {
        QVariant* row = d->addRow();
        for (int c = 0; c < nData; ++c)
            row[c] = query.value(d->sourceCol[size_t(c)]);
    }
    if (query.lastError().isValid()) {
        m_lastError = query.lastError().text();
        d->clearRows();
        return false;
    }
    query.finish();
    ++d->generation;
    m_state = DatasetState::Browse;
    d->calculateAll();
    const QString err = m_lastError;
    d->rebuildVisible();
    d->cur = d->visible.empty() ? -1 : 0;
    m_bof = true;
    m_eof = d->visible.empty();
    if (!d->quiet()) {
        emit activeChanged(true);
        emit stateChanged(m_state);
        emit dataReset();
        emit currentRowChanged(d->cur);
    }
    d->fire(afterOpen);
    d->fire(afterScroll);
    if (m_lastError.isEmpty())
        m_lastError = err;
    return true;
}

void Dataset::close()
{
    if (!isOpen())
        return;
    if (d->fire(beforeClose) == Private::Fired::Aborted)
        return;
    d->clearRows();
    m_state = DatasetState::Inactive;
    m_bof = m_eof = true;
    if (!d->quiet()) {
        emit activeChanged(false);
        emit stateChanged(m_state);
        emit dataReset();
    }
    d->fire(afterClose);
}

bool Dataset::requery()
{
    if (isOpen()) {
        if (!d->checkBrowseMode())
            return false;
        close();
        if (isOpen())
            return false;  // beforeClose refused
    }
    return open();
}

int Dataset::fieldCount() const
{
    return int(d->fields.size());
}

Field& Dataset::field(int index)
{
    if (index < 0 || index >= int(d->fields.size())) {
        qCWarning(lcDb) << "no field number" << index << "in" << name();
        d->nullField = Field();
        d->nullField.m_dataset = this;
        d->nullField.m_name = QString::number(index);
        return d->nullField;
    }
    return *d->fields[size_t(index)];
}

const Field& Dataset::field(int index) const
{
    return const_cast<Dataset*>(this)->field(index);
}

Field& Dataset::field(const QString& fieldName)
{
    const int idx = d->indexOf(fieldName);
    if (idx >= 0)
        return *d->fields[size_t(idx)];
    qCWarning(lcDb) << "no field" << fieldName << "in" << name();
    d->nullField = Field();
    d->nullField.m_dataset = this;
    d->nullField.m_name = fieldName;
    return d->nullField;
}

Field* Dataset::findField(const QString& fieldName)
{
    const int idx = d->indexOf(fieldName);
    return idx >= 0 ? d->fields[size_t(idx)] : nullptr;
}

QStringList Dataset::fieldNames() const
{
    QStringList out;
    for (const Field* f : d->fields)
        out << f->m_name;
    return out;
}

QVariant Dataset::value(const QString& fieldName) const
{
    const int idx = d->indexOf(fieldName);
    if (idx < 0)
        return {};
    return d->valueIn(d->currentData(), *d->fields[size_t(idx)]);
}

void Dataset::first()
{
    if (d->visible.empty()) {
        m_bof = m_eof = true;
        return;
    }
    if (d->moveTo(0)) {
        m_bof = true;
        m_eof = false;
    }
}

void Dataset::last()
{
    if (d->visible.empty()) {
        m_bof = m_eof = true;
        return;
    }
    if (d->moveTo(int(d->visible.size()) - 1)) {
        m_eof = true;
        m_bof = false;
    }
}

void Dataset::next()
{
    if (d->visible.empty()) {
        m_bof = m_eof = true;
        return;
    }
    if (d->cur + 1 >= int(d->visible.size())) {
        if (d->checkBrowseMode()) {
            m_eof = true;
            m_bof = false;
        } else {
            m_eof = true;  // a refused post must not keep a loop over the rows running
        }
        return;
    }
    if (d->moveTo(d->cur + 1)) {
        m_bof = m_eof = false;
    } else {
        m_eof = true;
    }
}

void Dataset::prior()
{
    if (d->visible.empty()) {
        m_bof = m_eof = true;
        return;
    }
    if (d->cur <= 0) {
        d->checkBrowseMode();
        m_bof = true;
        m_eof = false;
        return;
    }
    if (d->moveTo(d->cur - 1)) {
        m_bof = m_eof = false;
    } else {
        m_bof = true;
    }
}

int Dataset::moveBy(int distance)
{
    if (d->visible.empty() || distance == 0)
        return 0;
    const int from = d->cur;
    const int target = from + distance;
    const int last = int(d->visible.size()) - 1;
    if (!d->moveTo(std::clamp(target, 0, last)))
        return 0;
    m_eof = target > last;
    m_bof = target < 0;
    return d->cur - from;
}

int Dataset::recordCount() const
{
    return int(d->visible.size());
}

int Dataset::recNo() const
{
    return d->cur + 1;
}

void Dataset::setRecNo(int no)
{
    if (no < 1 || no > int(d->visible.size()))
        return;
    if (d->moveTo(no - 1)) {
        m_bof = false;
        m_eof = false;
    }
}

bool Dataset::append()
{
    return d->newRow(true);
}

bool Dataset::insert()
{
    return d->newRow(false);
}

bool Dataset::edit()
{
    m_lastError.clear();
    if (!isOpen()) {
        m_lastError = QStringLiteral("Veri kümesi açık değil.");
        return false;
    }
    if (isEditing())
        return true;
    if (m_readOnlyDs) {
        m_lastError = QStringLiteral("Veri kümesi salt okunur; kayıt değiştirilemez.");
        return false;
    }
    if (d->cur < 0) {
        m_lastError = QStringLiteral("Düzenlenecek kayıt yok.");
        return false;
    }
    if (d->fire(beforeEdit) != Private::Fired::Ok)
        return false;
    const int phys = d->visible[size_t(d->cur)];
    QVariant* row = d->physRow(phys);
    d->buffer.assign(row, row + d->stride);
    d->assigned.assign(size_t(d->stride), 0);
    d->editPhys = phys;
    d->setState(DatasetState::Edit);
    d->fire(afterEdit);
    return true;
}

bool Dataset::post()
{
    m_lastError.clear();
    if (!isOpen()) {
        m_lastError = QStringLiteral("Veri kümesi açık değil.");
        return false;
    }
    if (!isEditing()) {
        m_lastError = QStringLiteral("Kaydedilecek değişiklik yok: veri kümesi düzenleme ya da ekleme kipinde değil.");
        return false;
    }
    if (d->posting) {
        m_lastError = QStringLiteral("Kayıt zaten kaydediliyor.");
        return false;
    }
    d->posting = true;
    const Private::Fired fired = d->fire(beforePost);
    d->posting = false;
    if (fired != Private::Fired::Ok)
        return false;
    if (!isEditing())
        return false;  // the handler cancelled the row
    for (int i = 0; i < d->dataCount; ++i) {
        const Field& f = *d->fields[size_t(i)];
        if (f.required && !f.m_identity && isNullish(d->buffer[size_t(i)])) {
            m_lastError = QStringLiteral("'%1' alanı boş bırakılamaz.")
                              .arg(f.displayLabel.isEmpty() ? f.m_name : f.displayLabel);
            return false;
        }
    }
    const bool inserting = m_state == DatasetState::Insert;
    if (!(inserting ? d->writeInsert() : d->writeUpdate()))
        return false;
    QVariant* row = d->physRow(d->editPhys);
    std::move(d->buffer.begin(), d->buffer.end(), row);
    d->buffer.clear();
    d->assigned.clear();
    d->editPhys = -1;
    ++d->version;
    d->setState(DatasetState::Browse);
    d->calculate(row);
    d->emitRowChanged(d->cur);
    d->fire(afterPost);
    return true;
}

void Dataset::cancel()
{
    m_lastError.clear();
    if (!isEditing())
        return;
    if (d->fire(beforeCancel) != Private::Fired::Ok)
        return;
    if (m_state == DatasetState::Insert) {
        d->dropInsertedRow();
        m_bof = d->cur <= 0;
        m_eof = d->visible.empty();
        d->setState(DatasetState::Browse);
        d->emitCurrent();
    } else {
        d->buffer.clear();
        d->assigned.clear();
        d->editPhys = -1;
        d->setState(DatasetState::Browse);
        d->emitRowChanged(d->cur);
    }
    d->fire(afterCancel);
}

bool Dataset::remove()
{
    m_lastError.clear();
    if (!isOpen()) {
        m_lastError = QStringLiteral("Veri kümesi açık değil.");
        return false;
    }
    if (m_readOnlyDs) {
        m_lastError = QStringLiteral("Veri kümesi salt okunur; kayıt silinemez.");
        return false;
    }
    if (m_state == DatasetState::Insert) {
        cancel();
        return !isEditing();
    }
    if (d->cur < 0) {
        m_lastError = QStringLiteral("Silinecek kayıt yok.");
        return false;
    }
    if (m_state == DatasetState::Edit) {
        cancel();
        if (isEditing())
            return false;
    }
    if (d->fire(beforeDelete) != Private::Fired::Ok)
        return false;
    const int pos = d->cur;
    const int phys = d->visible[size_t(pos)];
    if (!d->writeDelete(phys))
        return false;
    d->alive[size_t(phys)] = 0;
    QVariant* row = d->physRow(phys);
    for (int i = 0; i < d->stride; ++i)
        row[i] = QVariant();
    d->visible.erase(d->visible.begin() + pos);
    ++d->version;
    d->cur = d->visible.empty() ? -1 : std::min(pos, int(d->visible.size()) - 1);
    m_eof = d->visible.empty() || pos >= int(d->visible.size());
    m_bof = d->visible.empty();
    if (!d->quiet())
        emit rowRemoved(pos);
    d->emitCurrent();
    d->fire(afterDelete);
    d->fire(afterScroll);
    return true;
}

bool Dataset::locate(const QString& keyFields, const QVariant& value, LocateOptions options)
{
    const QStringList names = splitFieldList(keyFields);
    if (names.size() > 1 && value.typeId() == QMetaType::QVariantList)
        return locate(keyFields, value.toList(), options);
    return locate(keyFields, QVariantList{value}, options);
}

bool Dataset::locate(const QString& keyFields, const QVariantList& values, LocateOptions options)
{
    m_lastError.clear();
    if (!isOpen())
        return false;
    QList<Field*> fs;
    for (const QString& n : splitFieldList(keyFields)) {
        Field* f = findField(n);
        if (!f) {
            m_lastError = QStringLiteral("Aranan alan bulunamadı: %1").arg(n);
            return false;
        }
        fs << f;
    }
    if (!d->checkBrowseMode())
        return false;
    const int row = d->findRow(fs, values, options);
    if (row < 0)
        return false;
    if (!d->moveTo(row))
        return false;
    m_bof = row == 0;
    m_eof = false;
    return true;
}

QVariant Dataset::lookup(const QString& keyFields, const QVariant& value, const QString& resultField) const
{
    if (!isOpen())
        return {};
    QList<Field*> fs;
    auto* self = const_cast<Dataset*>(this);
    for (const QString& n : splitFieldList(keyFields)) {
        Field* f = self->findField(n);
        if (!f)
            return {};
        fs << f;
    }
    Field* rf = self->findField(resultField);
    if (!rf)
        return {};
    const QVariantList values = fs.size() > 1 && value.typeId() == QMetaType::QVariantList ? value.toList()
                                                                                         : QVariantList{value};
    const QString saved = m_lastError;
    const int row = d->findRow(fs, values, {});
    self->m_lastError = saved;
    if (row < 0)
        return {};
    return d->valueIn(d->physRow(d->visible[size_t(row)]), *rf);
}

Bookmark Dataset::bookmark() const
{
    Bookmark b;
    if (!isOpen() || d->cur < 0)
        return b;
    b.generation = d->generation;
    b.rowId = d->visible[size_t(d->cur)];
    b.ordinal = d->cur;
    return b;
}

bool Dataset::bookmarkValid(const Bookmark& b) const
{
    if (!isOpen() || !b.isValid())
        return false;
    if (b.generation == d->generation)
        return b.rowId >= 0 && b.rowId < d->physRows && d->alive[size_t(b.rowId)] && d->visibleIndexOf(int(b.rowId)) >= 0;
    return b.ordinal >= 0 && b.ordinal < int(d->visible.size());
}

bool Dataset::gotoBookmark(const Bookmark& b)
{
    m_lastError.clear();
    if (!isOpen() || d->visible.empty())
        return false;
    int pos = -1;
    if (b.isValid()) {
        if (b.generation == d->generation) {
            if (b.rowId >= 0 && b.rowId < d->physRows && d->alive[size_t(b.rowId)])
                pos = d->visibleIndexOf(int(b.rowId));
        } else if (b.ordinal >= 0 && b.ordinal < int(d->visible.size())) {
            pos = b.ordinal;  // after a requery: the same ordinal position
        }
    }
    if (pos < 0) {
        first();
        return false;
    }
    if (!d->moveTo(pos))
        return false;
    m_bof = pos == 0;
    m_eof = false;
    return true;
}

bool Dataset::setFilter(const QString& filterText)
{
    m_lastError.clear();
    QString err;
    auto parsed = detail::Filter::parse(filterText, &err);
    if (!parsed) {
        m_lastError = err;
        return false;
    }
    if (isOpen() && !parsed->isEmpty()) {
        if (!parsed->resolve([this](const QString& n, int* i, DataType* t) { return d->resolveName(n, i, t); }, &err)) {
            m_lastError = err;
            return false;
        }
    }
    if (isOpen() && !d->checkBrowseMode())
        return false;
    d->filter = std::move(parsed);
    m_filterText = filterText;
    m_filtered = !filterText.trimmed().isEmpty();
    if (isOpen())
        d->reapplyView(-1);
    return true;
}

void Dataset::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    if (isOpen() && !d->checkBrowseMode())
        return;
    m_filtered = on;
    if (isOpen())
        d->reapplyView(-1);
}

bool Dataset::setSort(const QString& sortText)
{
    m_lastError.clear();
    QList<detail::SortKey> keys;
    QString err;
    if (!detail::parseSort(sortText, &keys, &err)) {
        m_lastError = err;
        return false;
    }
    if (isOpen()) {
        for (const auto& k : keys) {
            if (d->indexOf(k.field) < 0) {
                m_lastError = QStringLiteral("Sıralamadaki alan bulunamadı: %1").arg(k.field);
                return false;
            }
        }
        if (!d->checkBrowseMode())
            return false;
    }
    d->sortKeys = keys;
    m_sortText = sortText;
    if (isOpen()) {
        const int keep = d->cur >= 0 ? d->visible[size_t(d->cur)] : -1;
        d->reapplyView(keep);
    }
    return true;
}

void Dataset::disableControls()
{
    if (m_disableCount++ == 0)
        d->stateAtDisable = m_state;
}

void Dataset::enableControls()
{
    if (m_disableCount == 0)
        return;
    if (--m_disableCount > 0)
        return;
    if (d->stateAtDisable != m_state) {
        if ((d->stateAtDisable == DatasetState::Inactive) != (m_state == DatasetState::Inactive))
            emit activeChanged(isOpen());
        emit stateChanged(m_state);
    }
    emit dataReset();
    emit currentRowChanged(d->cur);
}

int Dataset::currentRow() const
{
    return d->cur;
}

QVariant Dataset::valueAt(int row, int fieldIndex) const
{
    if (row < 0 || row >= int(d->visible.size()) || fieldIndex < 0 || fieldIndex >= int(d->fields.size()))
        return {};
    const Field& f = *d->fields[size_t(fieldIndex)];
    if (isEditing() && row == d->cur)
        return d->valueIn(d->buffer.data(), f);
    return d->valueIn(d->physRow(d->visible[size_t(row)]), f);
}

}  // namespace vn::db
