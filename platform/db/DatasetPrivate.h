#pragma once

// The inside of Dataset, shared by its source files: Dataset.cpp (opening,
// state, editing), DatasetFields.cpp (fields, values, calculated and lookup
// fields), DatasetView.cpp (filter, sort, navigation, finding, bookmarks) and
// DatasetWriter.cpp (the SQL that post() and remove() run). The rows
// themselves are a RowStore (DatasetRows.h).

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetFilter.h"
#include "platform/db/DatasetRows.h"
#include "platform/db/DatasetSql.h"
#include "platform/db/Query.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class QSqlRecord;
class QTimer;
struct sqlite3_stmt;

namespace vn::db {

namespace detail {

bool isNullish(const QVariant& v);
// Brings a stored value into the form Field::value() promises, in place.
const QVariant& normalize(QVariant& v, DataType t);
// A hash key for lookups: numbers of any type match each other.
QString keyPart(const QVariant& v);
QStringList splitFieldList(const QString& s);

}  // namespace detail

// A row to read or write: the edit buffer, or a stored row.
struct RowRef {
    QVariant* buffer = nullptr;
    int phys = -1;
    bool valid() const { return buffer || phys >= 0; }
};

struct Dataset::Private {
    explicit Private(Dataset* owner) : q(owner) {}

    Dataset* q;
    Query::Params params;  // names without ':'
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
    std::vector<int> tableCol;   // base-table column of each data field, -1 when none (posts look it up per field)
    QHash<const Field*, QPair<DataType, int>> declaredTypes;  // of persistent data fields

    // Rows: one value per field (data, calculated and a slot per lookup
    // field); visible = the filtered, sorted view of the living rows.
    int stride = 0;
    int dataCount = 0;
    detail::RowStore rows;
    std::vector<int> visible;
    int cur = -1;

    // Edit buffer.
    std::vector<QVariant> buffer;
    std::vector<uint8_t> assigned;
    int editPhys = -1;
    int insertPrevCur = -1;

    // Calculation of one row.
    RowRef calcRow;
    bool posting = false;
    // Bound controls whose text is no value of their field, in the order set.
    std::vector<std::pair<const QObject*, QString>> inputErrors;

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

    // A read left open by a background fetch (a local statement, or a
    // MariaDB one read with the client library), and the connection's hold on it.
    std::unique_ptr<QSqlQuery> openRead;
    sqlite3_stmt* openStmt = nullptr;
    std::vector<uint8_t> openDates;
    struct MyReader;
    struct MyReaderFree {
        void operator()(MyReader* r) const;
    };
    std::unique_ptr<MyReader, MyReaderFree> openMy;
    int openReadId = 0;
    QTimer* fetchTimer = nullptr;
    bool viewOrdered() const { return (q->m_filtered && filter && !filter->isEmpty()) || !sortKeys.isEmpty(); }
    bool pendingRead() const { return openRead || openMy; }
    std::function<void()> pendingValues;  // see setPendingValues
    void startFetch();
    bool fetchSlice(qint64 budgetNs);  // budget < 0: to the end
    void endFetch();

    // What views last heard before controls were disabled.
    DatasetState stateAtDisable = DatasetState::Inactive;

    // --- state and events (Dataset.cpp) ---------------------------------------
    bool quiet() const { return q->m_disableCount > 0; }
    bool editing() const { return q->isEditing(); }
    void setError(const QString& e) { q->m_lastError = e; }

    enum class Fired { Ok, Aborted, Failed };
    Fired fire(const Handler& h);
    void setState(DatasetState s);
    void emitCurrent();
    void emitReset();
    void emitRowChanged(int row);

    void clearRows();
    // The end of every open: Browse, the visible rows, the signals and events.
    bool opened();
    bool newRow(bool atEnd);
    int dropInsertedRow();
    void emitRemoved(int pos);
    // firstRows > 0 stops after that many rows where the rest can be read
    // later (*more tells whether any are left).
    bool readRows(QSqlQuery& query, int firstRows = 0, bool* more = nullptr);
    bool readLocalRows(sqlite3_stmt* st, const std::vector<uint8_t>& dates, int maxRows = -1, bool* more = nullptr);
    // A MariaDB result read with the client library (DatasetMySql.cpp).
    enum class Direct { Unused, Read, Failed };
    // firstRows > 0: the rest of the rows stay to be read (openMy).
    Direct openMySql(int firstRows = 0);
    bool readMyRows(MyReader& my, int maxRows, bool* more);

    // --- fields and values (DatasetFields.cpp) -----------------------------
    RowRef currentRow();
    int indexOf(const QString& name) const { return nameIndex.value(name.toLower(), -1); }
    QVariant valueIn(const RowRef& row, const Field& f);
    void setIn(const RowRef& row, int index, const QVariant& v);
    QVariant lookupValue(const Field& f, const RowRef& row);
    void calculate(const RowRef& row);
    void calculateAll();
    bool coerce(const Field& f, const QVariant& v, QVariant* out);
    bool setFieldValue(Field& f, const QVariant& v);
    bool setLookupValue(Field& f, const QVariant& v);
    bool persistentData() const;
    void rebuildClosedFieldList();
    void loadBaseTable();
    bool setupFields(const QSqlRecord& rec);

    // --- view (DatasetView.cpp) ----------------------------------------------
    bool resolveName(const QString& name, int* index, DataType* type);
    int findByKey(const QString& keyFields, const QString& key);
    int findRow(const QList<Field*>& keyFields, const QVariantList& values, LocateOptions options);
    bool rebuildVisible();
    bool sortVisible();
    int visibleIndexOf(int phys) const;
    bool reapplyView(int keepPhys);
    bool checkBrowseMode() { return !editing() || q->post(); }
    bool moveTo(int pos);

    // --- writing (DatasetWriter.cpp) -----------------------------------------
    QString quoteTable() const;
    QString quoteColumn(const QString& c) const;
    QString columnName(const Field& f) const;
    QSqlQuery* statement(const QString& sql);
    bool run(QSqlQuery* st, const QVariantList& values);
    bool checkWritable(const char* what);
    bool keyWhere(int phys, QString* where, QVariantList* values, const char* what);
    bool writeInsert();
    bool writeUpdate();
    bool writeDelete(int phys);
};

}  // namespace vn::db
