#pragma once

// The ADO-like dataset that windows, grids, data-aware controls and reports
// work on: SQL text with named parameters, a client-side copy of the rows,
// navigation, editing with posting back to the base table, calculated and
// lookup fields, a client-side filter and sort, bookmarks and events.
//
// Errors never escape as exceptions: operations return false and lastError()
// tells why. An event handler may throw vn::db::Abort to stop the operation
// silently (the operation then returns false and the state is unchanged).

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <functional>
#include <memory>

namespace vn::db {

class Connection;
class Dataset;
struct Query;

// Thrown by an event handler to cancel the operation in progress silently.
struct Abort : std::exception {
    const char* what() const noexcept override { return "aborted"; }
};

enum class FieldKind { Data, Calculated, Lookup };
enum class DataType { Unknown, Integer, Float, Boolean, String, Memo, DateTime, Blob };
enum class DatasetState { Inactive, Browse, Edit, Insert, CalcFields };

class Field {
public:
    const QString& name() const { return m_name; }
    int index() const { return m_index; }
    FieldKind kind() const { return m_kind; }
    bool isData() const { return m_kind == FieldKind::Data; }
    DataType dataType() const { return m_type; }
    int size() const { return m_size; }          // text length when known, else 0
    bool isIdentity() const { return m_identity; }
    // True for identity, calculated and lookup fields and for columns that are
    // not in the base table (sub-select columns, joined columns).
    bool isReadOnly() const { return m_readOnly; }
    bool inBaseTable() const { return m_inBaseTable; }
    Dataset* dataset() const { return m_dataset; }

    // Presentation hints used by grids and controls.
    QString displayLabel;   // caption; empty means the name
    QString displayFormat;  // e.g. "###,###,##0.00"
    QString editFormat;
    bool visible = true;
    bool required = false;

    // Value of the current row (the edit buffer while editing).
    QVariant value() const;
    bool isNull() const;
    qint64 asLargeInt() const;
    int asInteger() const;
    double asFloat() const;
    QString asString() const;
    bool asBoolean() const;
    QDateTime asDateTime() const;
    QVariant oldValue() const;  // value before the current edit

    // Writes into the edit buffer; the dataset must be in Edit or Insert state
    // (calculated fields also inside onCalcFields). Returns false otherwise.
    // A lookup field's write sets its key field(s) from the lookup dataset.
    bool setValue(const QVariant& v);
    bool clear() { return setValue(QVariant()); }

    // Lookup definition (kind Lookup): value = lookupDataset row where
    // lookupKeyFields match this dataset's keyFields, column resultField.
    QString keyFields;
    Dataset* lookupDataset = nullptr;
    QString lookupKeyFields;
    QString lookupResultField;

private:
    friend class Dataset;
    Dataset* m_dataset = nullptr;
    QString m_name;
    int m_index = -1;
    FieldKind m_kind = FieldKind::Data;
    DataType m_type = DataType::Unknown;
    int m_size = 0;
    bool m_identity = false;
    bool m_readOnly = false;
    bool m_inBaseTable = false;
};

// A position to come back to. Valid within the same open; after requery the
// dataset returns to the same ordinal position, as client cursors did.
struct Bookmark {
    quint64 generation = 0;
    qint64 rowId = -1;
    int ordinal = -1;
    bool isValid() const { return rowId >= 0 || ordinal >= 0; }
};

enum LocateOption { LocateCaseInsensitive = 1, LocatePartialKey = 2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)

class Dataset : public QObject {
    Q_OBJECT
public:
    explicit Dataset(Connection* connection = nullptr, QObject* parent = nullptr);
    ~Dataset() override;

    void setConnection(Connection* c);
    Connection* connection() const { return m_connection; }
    // A name for messages (the component name of the window).
    void setName(const QString& n) { m_objectName = n; }
    QString name() const { return m_objectName; }

    // SQL in the program's dialect (see Connection::nativeSql). Setting the
    // text closes an open dataset.
    void setSql(const QString& sql);
    QString sql() const { return m_sql; }
    // The text and its parameters at once (replacing the old parameters).
    void setQuery(const Query& query);
    // Named parameters ":Name" of the SQL text.
    void setParam(const QString& name, const QVariant& v);
    QVariant param(const QString& name) const;
    void clearParams();

    // Table that post() writes to; by default the first table after FROM.
    void setBaseTable(const QString& table);
    QString baseTable() const;
    // When read-only, append/insert/edit/remove refuse.
    void setReadOnly(bool ro) { m_readOnlyDs = ro; }
    bool isReadOnly() const { return m_readOnlyDs; }

    // Persistent data fields. Once one is declared, the data fields of the
    // dataset are exactly the declared ones, in declaration order (before the
    // calculated and lookup fields), listed even while the dataset is closed;
    // other columns of the query are not read, and open() fails when the
    // query lacks a declared field. DataType::Unknown takes the column's type.
    Field& addDataField(const QString& name, DataType type = DataType::Unknown, int size = 0);
    // Persistent calculated and lookup fields, declared before open().
    Field& addCalculatedField(const QString& name, DataType type, int size = 0);
    Field& addLookupField(const QString& name, DataType type, const QString& keyFields, Dataset* lookupDataset,
                          const QString& lookupKeyFields, const QString& lookupResultField);
    void clearFieldDefs();

    // Opening and closing.
    bool open();
    void close();
    bool requery();  // reopen with the same SQL and parameters, at the first row
    // Opens on rows the caller computed (a pivot of a query's rows): no SQL
    // and no connection; one field per name, typed by the column's first
    // value that is not NULL (text when there is none). Nothing is posted
    // back anywhere: keep it read-only.
    bool openRows(const QStringList& fieldNames, const QList<QVariantList>& rows);
    // Reading in the background: open() reads the first `firstRows` rows and
    // returns; the rest are read in short slices from the event loop, each
    // slice announced by rowsFetched(). Whatever needs every row reads the
    // rest first: recordCount(), last(), next() past the rows read, finding,
    // the filter and sort, editing, a transaction or (on MariaDB) any other
    // statement on the connection. 0 (the default) reads every row in
    // open(), as does an open with a filter or sort set, or one the local
    // engine's or MariaDB's own reader cannot take (the driver's path).
    void setBackgroundFetch(int firstRows) { m_fetchFirst = firstRows; }
    bool fetching() const;
    void fetchAll();
    // Values the rows still lack, filled in later by their owner (with
    // setReadValues): until then the dataset counts as fetching, and
    // fetchAll() (and whatever reads every row through it) runs complete
    // once, which fills them in. Appending, editing and deleting do not wait
    // for them; a close or a new open drops the hook.
    void setPendingValues(std::function<void()> complete);
    bool isOpen() const { return m_state != DatasetState::Inactive; }
    bool active() const { return isOpen(); }
    DatasetState state() const { return m_state; }
    bool isEditing() const { return m_state == DatasetState::Edit || m_state == DatasetState::Insert; }
    QString lastError() const { return m_lastError; }

    // Fields, in the order of the SELECT, then calculated and lookup fields.
    int fieldCount() const;
    Field& field(int index);
    const Field& field(int index) const;
    // The named field; a missing name returns a detached null field (and
    // logs a warning) so that a wrong name never crashes.
    Field& field(const QString& name);
    Field* findField(const QString& name);
    QStringList fieldNames() const;
    // The named field's value; invalid (and a warning) for a missing name.
    QVariant value(const QString& fieldName) const;

    // Navigation over the visible (filtered, sorted) rows.
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return rowCount() == 0; }
    int recordCount() const;  // every row: the rest of a background read is read first
    int recNo() const;  // 1-based; 0 when empty
    void setRecNo(int recNo);

    // Editing.
    bool append();
    bool insert();
    bool edit();
    bool post();
    void cancel();
    bool remove();  // deletes the current row from the base table

    // A bound control whose text is no value of its field (an amount that
    // does not read as a number) sets its message here: post() then fails
    // with it until the control clears it (an empty message).
    void setInputError(const QObject* control, const QString& message);
    QString inputError() const;  // the first one set, empty when none

    // Finding rows. keyFields separated by ";".
    bool locate(const QString& keyFields, const QVariant& value, LocateOptions options = {});
    bool locate(const QString& keyFields, const QVariantList& values, LocateOptions options = {});
    QVariant lookup(const QString& keyFields, const QVariant& value, const QString& resultField) const;

    Bookmark bookmark() const;
    bool gotoBookmark(const Bookmark& b);
    bool bookmarkValid(const Bookmark& b) const;

    // Client-side filter in the ADO filter syntax, e.g.
    // "([Unvan] LIKE '*ABC*' OR Tutar>=10) AND Tarih>=#2021-01-01# AND Kod=NULL".
    // Returns false (and keeps the old filter) when the text cannot be parsed.
    // A non-empty text switches filtering on; setFiltered(false) suspends it.
    bool setFilter(const QString& filterText);
    QString filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }
    // Client-side sort, e.g. "[Unvan] ASC,[Tarih] DESC"; empty restores SQL order.
    bool setSort(const QString& sortText);
    QString sort() const { return m_sortText; }

    // While disabled, views get no signals; enabling emits dataReset().
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // Row access for views (0-based over the visible rows) without scrolling;
    // rowCount() counts the rows read so far.
    int rowCount() const;
    int currentRow() const;  // -1 when empty
    QVariant valueAt(int row, int fieldIndex) const;
    // Values read after the rows (columns a list fills in later) written into
    // a row as if read with it: nothing to post, the state unchanged, the row
    // being edited keeps them too. Views hear rowChanged. False for a row or
    // field out of range, or a calculated or lookup field.
    bool setReadValues(int row, const QList<int>& fieldIndexes, const QVariantList& values);

    // Events. A handler may throw vn::db::Abort to cancel.
    using Handler = std::function<void(Dataset&)>;
    Handler beforeOpen, afterOpen, beforeClose, afterClose;
    Handler beforeInsert, afterInsert, onNewRecord;
    Handler beforeEdit, afterEdit;
    Handler beforePost, afterPost;
    Handler beforeCancel, afterCancel;
    Handler beforeDelete, afterDelete;
    Handler beforeScroll, afterScroll;
    Handler onCalcFields;
    // Called after a field's value changed in the edit buffer.
    std::function<void(Field&)> onFieldChange;

signals:
    void activeChanged(bool open);
    void stateChanged(vn::db::DatasetState state);
    void currentRowChanged(int row);  // after a scroll
    void dataReset();                 // rows replaced: open, requery, filter, sort, enableControls
    void rowChanged(int row);         // values of one row changed (edit buffer or post)
    void rowInserted(int row);        // a provisional row appeared (append/insert)
    void rowRemoved(int row);         // a row disappeared (cancel of an insert, remove)
    void rowsFetched(int first, int count);  // rows of a background read appended to the view
    void fetchFailed(const QString& error);  // a background read stopped short

private:
    struct Private;
    friend class Field;
    Connection* m_connection = nullptr;
    QString m_objectName;
    QString m_sql;
    QString m_lastError;
    QString m_filterText;
    QString m_sortText;
    bool m_filtered = false;
    bool m_readOnlyDs = false;
    bool m_eof = true;
    bool m_bof = true;
    int m_disableCount = 0;
    int m_fetchFirst = 0;
    DatasetState m_state = DatasetState::Inactive;
    std::unique_ptr<Private> d;
};

}  // namespace vn::db

Q_DECLARE_OPERATORS_FOR_FLAGS(vn::db::LocateOptions)
