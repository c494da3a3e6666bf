#pragma once

// The schema catalog: every table, column, index and stored procedure the
// database must hold. It is written as reviewed text under catalog/, compiled
// at build time into the local-engine file KxmSQLAyar.data (tables Tablo,
// AlanOzellik, StoredProcTBL and Indeksler) and read back by the schema build.
//
// This file depends on Qt only, so the catalog compiler can build it alone.

#include <QList>
#include <QString>
#include <QStringList>

namespace vn::database {

struct CatalogColumn {
    int alanId = 0;        // order in which the build adds columns
    QString name;          // AlanAdi
    QString type;          // Turu: SQL Server type text, or "ID" for the identity key
    QString defaultValue;  // VarSayilanDeger: SQL literal, empty when none
    QString caption;       // Baslik
    bool isIdentity() const { return type == QLatin1String("ID"); }
};

struct CatalogIndex {
    QString name;  // without the table prefix
    QStringList columns;
    // No two rows with the same values (rows with a NULL among them aside):
    // what makes a name one row on every node of a cluster.
    bool unique = false;
};

struct CatalogTable {
    int tabloId = 0;
    QString name;         // TabloAdi, without prefix
    QString description;  // Aciklama
    bool root = false;    // KokDizin: shared table built once without prefix
    QList<CatalogColumn> columns;
    QList<CatalogIndex> indexes;

    const CatalogColumn* column(const QString& name) const;  // case-insensitive
    QString identityColumn() const;                           // empty when none
};

struct CatalogProcedure {
    int id = 0;
    QString name;     // StoredName, with the prefix placeholder
    QString command;  // the whole CREATE PROCEDURE text, with the placeholder
    bool root = false;
};

// Placeholder of the table prefix in procedure names and texts.
inline constexpr char kPrefixPlaceholder[] = "[[KxmTBL-Eki]]";

class SchemaCatalog {
public:
    static QString fileName() { return QStringLiteral("KxmSQLAyar.data"); }
    // The shipped catalog: beside the executable, else in the installation's
    // share/vnuvesta folder. Empty when neither holds it.
    static QString defaultPath();

    // Reads a compiled catalog file (read-only). Existing content is replaced.
    bool load(const QString& path, QString* error = nullptr);
    // Writes the compiled file; replaces an existing file only when complete.
    bool write(const QString& path, QString* error = nullptr) const;

    // Adds the tables of one source text. Errors are "file:line: text".
    bool parseTables(const QString& text, const QString& fileName, QStringList* errors);
    // Adds one procedure source: header lines "-- name: ..." and
    // "-- scope: root|company", then the CREATE PROCEDURE text.
    bool parseProcedure(const QString& text, const QString& fileName, QStringList* errors);
    // Checks what the compiler refuses to ship; empty when all is well.
    QStringList validate() const;
    // Numbers tables, columns and procedures in their present order.
    void renumber();

    QList<CatalogTable>& tables() { return m_tables; }
    const QList<CatalogTable>& tables() const { return m_tables; }
    QList<CatalogTable> tables(bool root) const;
    const CatalogTable* table(const QString& name) const;  // case-insensitive
    CatalogTable* table(const QString& name);
    QList<CatalogProcedure>& procedures() { return m_procedures; }
    const QList<CatalogProcedure>& procedures() const { return m_procedures; }
    QList<CatalogProcedure> procedures(bool root) const;

private:
    QList<CatalogTable> m_tables;
    QList<CatalogProcedure> m_procedures;
};

// Names that may be put into DDL without quoting: [A-Za-z_][A-Za-z0-9_]*,
// at most 64 characters (the shortest limit of the engines).
bool isPlainIdentifier(const QString& name);
// A table prefix: empty (root) or "Kx_" + company id + "_" + period id + "_".
bool isTablePrefix(const QString& prefix);
// A column type the build knows how to write on every kind: int, integer,
// smallint, bigint, tinyint, float, real, money, decimal(p,s), numeric(p,s),
// bit, datetime, date, char(n), nchar(n), varchar(n|max), nvarchar(n|max),
// text, ntext, or ID. Case does not matter.
bool isCatalogType(const QString& type);
// A default that is a plain literal: a number or a quoted string.
bool isLiteralDefault(const QString& value);

}  // namespace vn::database
