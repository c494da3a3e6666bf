#pragma once

// The schema build: creates and upgrades the tables, columns, indexes, seed
// rows and stored procedures of a database from the schema catalog, on every
// database kind. Upgrading is adding: what exists is never altered, renamed
// or dropped; only what is missing is issued, so a second build on an
// up-to-date database issues nothing and reports nothing failed.
//
// Each step is one call that the setup windows wrap: TabloOlustur (one table
// pass for one prefix), fnkStoredProcCreate, fnkIndeksOlustur,
// fnkMySqlFonksiyonOlustur, DBSQLOlustur, TaramaBaslat (the whole scan),
// fnkCreateDBAccess (an empty local data file) and AyarDosyasiOlustur (the
// settings file VNuvesta.fdb). Statements go through an executor callback
// (default: the connection), lines through the status-log and progress sinks.
// Failed statements never stop a pass; they are counted in report().

#include "common/SchemaCatalog.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vn::database {

struct SchemaBuildReport {
    int statements = 0;    // statements issued (DDL, seed queries and inserts)
    int failed = 0;        // of them failed
    QStringList failures;  // statement + " >> " + error, one per failure
    bool ok() const { return failed == 0; }
    void add(const SchemaBuildReport& other)
    {
        statements += other.statements;
        failed += other.failed;
        failures += other.failures;
    }
};

// Statement texts, one function per statement form (tested as texts).
namespace ddl {
// The Access build's type map: NVarChar(Max|1000|500) and VarChar(Max) become
// "NText", VarChar(1000|500) "VarChar(225)", any other type is written in
// capitals (so "ID" in any case stays "ID", the identity column).
QString accessColumnType(const QString& catalogType);
// The collation of the local engine's text columns (Turkish case folding).
QString localTextCollation();
// Column declarations of the local engine and of MariaDB.
QString localColumnDefinition(const CatalogColumn& column);
QString mysqlColumnDefinition(const CatalogColumn& column);

// SQL Server, as the setup writes them. A new column with a default gets
// "WITH VALUES", so rows already in the table take the default, not NULL.
QString sqlServerCreateTable(const QString& table);
QString sqlServerAddColumn(const QString& table, const CatalogColumn& column);
QString sqlServerDropProcedure(const QString& procedure);
// A procedure's name or text with every placeholder replaced by the prefix.
QString withPrefix(const QString& text, const QString& prefix);
// Sizes of a new SQL Server database's files, in megabytes. There is no
// MAXSIZE: a capped file makes every write fail once it is full.
struct DatabaseFileSizes {
    int data = 30;
    int dataGrowth = 10;
    int log = 30;
    int logGrowth = 30;
};
// Database creation on the server (connected to "Master"): attach the files
// when the data file exists, else create the database with its files; with
// no folder the server places them in its own default folders. Folders are
// the server's; the log file goes to logFolder when given. The file paths
// join folder and name with the folder's own separator ("\\" for a Windows
// folder, "/" for one written with "/"). Names are written delimited
// ([name]) and paths as string literals (N'...'), whatever they hold.
QString sqlServerCreateDatabase(const QString& database, const QString& folder, const QString& fileName,
                                const QString& logFolder = {}, const DatabaseFileSizes& sizes = {});
QString sqlServerAttachDatabase(const QString& database, const QString& folder, const QString& fileName,
                                const QString& logFolder = {});
// A delimited SQL Server name: [name] with "]" doubled.
QString sqlServerName(const QString& name);
// A SQL Server string literal: N'text' with "'" doubled.
QString sqlServerString(const QString& text);
// MySQL: the database with the character set and Turkish order of its tables.
QString mysqlCreateDatabase(const QString& database);

// One index: "CREATE INDEX <prefix><name> ON <prefix><table> (<columns>)";
// on MariaDB long text columns get a key prefix length.
// A unique index is "CREATE UNIQUE INDEX", on SQL Server filtered to the
// rows whose columns are all set (as NULLs behave on the other engines).
QString createIndex(vn::db::Kind kind, const QString& prefix, const CatalogTable& table, const CatalogIndex& index);
// Removes the rows a new unique index would refuse, keeping the first
// (smallest identity) of each set of values; rows with a NULL among the
// columns stay.
QString removeDuplicates(const QString& prefix, const CatalogTable& table, const CatalogIndex& index);
}  // namespace ddl

class SchemaBuild {
public:
    using Executor = std::function<bool(const QString& sql, QString* error)>;
    using LineSink = std::function<void(const QString& line)>;
    using TextSource = std::function<QString()>;

    // A build of the database behind the connection; its kind picks the dialect.
    SchemaBuild(const SchemaCatalog& catalog, vn::db::Connection& connection);
    // A dry run for a kind: nothing exists and nothing is read; the statements
    // of a fresh build go to the executor (texts for review and tests).
    SchemaBuild(const SchemaCatalog& catalog, vn::db::Kind kind);

    vn::db::Kind kind() const { return m_kind; }

    // Where statements go; the default runs them on the connection.
    void setExecutor(Executor executor);
    // The status log (failures and key events) and the progress panel lines.
    void setStatusLog(LineSink sink) { m_status = std::move(sink); }
    void setProgressLog(LineSink sink) { m_progress = std::move(sink); }
    // The stored Sifre of the demonstration user "demo", asked only when
    // Kullanici has no row. Without a source, or when it gives an empty text,
    // no demonstration user is made. The user gets rows of UserYetki that let
    // it look only (SaltOkurYetkiDegeri, common/YetkiAnahtarlari.h).
    void setSeedPassword(TextSource source) { m_seedPassword = std::move(source); }
    // The installation's demonstration password (KurulumAyar::demoSifresi) in
    // the form Kullanici.Sifre keeps passwords: an Argon2id hash
    // (common/SifreHash.h); empty when the installation gives none. The
    // program's builds pass it to setSeedPassword.
    static QString demoSeedPassword();
    // Texts of the seed company and period.
    void setSeedTexts(const QString& company, const QString& period);
    // Whether deleted companies count: the scan builds them, and a seed company
    // or period is inserted only into a table without any row. Off, only live
    // companies are built and live rows decide the seeds. Default: on for every
    // kind but SQL Server, whose setup in the main program works on live rows.
    void setIncludeDeletedCompanies(bool include) { m_includeDeleted = include; }
    // Sizes of the files of a database DBSQLOlustur creates on SQL Server.
    void setDatabaseFileSizes(const ddl::DatabaseFileSizes& sizes) { m_fileSizes = sizes; }
    // The SQL functions the MySQL kind needs (default: the dialect's DateAdd,
    // DATEPART, GETDATE, ...): CREATE FUNCTION texts; DROP FUNCTION texts
    // among them are left out, the build drops what it re-creates.
    void setMySqlFunctions(const QStringList& createTexts) { m_mysqlFunctions = createTexts; }

    // One table pass for one prefix: the tables of the root (anaTablo) or the
    // company catalog and their missing columns, then their indexes, then (root
    // only) the seed rows, then on SQL Server the company procedures of the prefix.
    bool TabloOlustur(const QString& prefix, bool anaTablo);
    // The same pass; the local form's name.
    bool fnkTabloOlustur(const QString& prefix, bool anaTablo) { return TabloOlustur(prefix, anaTablo); }
    // The catalog's indexes of the pass's tables that are missing.
    bool fnkIndeksOlustur(const QString& prefix, bool anaTablo);
    // SQL Server: drops (when present) and creates the root or company
    // procedures for a prefix. Other kinds have none.
    bool fnkStoredProcCreate(const QString& prefix, bool anaTablo);
    // MySQL: creates the SQL functions of the dialect layer that are missing
    // or differ. Other kinds: nothing.
    bool fnkMySqlFonksiyonOlustur();
    // Creates the database on an executor connected to the server: SQL Server
    // creates or attaches it (connected to "Master"), MySQL creates it with
    // its character set; the local kind has nothing to do. databaseExists,
    // when given, skips an existing database. SQL Server: `folder` and
    // `logFolder` are the server's (empty: its default folders, nothing to
    // attach); serverFileExists asks the server whether the data file of an
    // earlier database is in the folder, which is then attached.
    bool DBSQLOlustur(const QString& database, QString folder, QString fileName, const Executor& master,
                      const std::function<bool()>& databaseExists = {},
                      const std::function<bool(const QString& path)>& serverFileExists = {},
                      const QString& logFolder = {});
    // The whole scan: root pass, shared procedures (SQL Server) or functions
    // (MySQL), then one company pass per period of every company. Adds to the
    // report (clearReport() starts a new one) and ends with a status line that
    // counts the statements and failures of the report. False when any failed.
    // On a database, the scan empties the version row (versionKey) when it
    // begins and writes the catalog's version into it last, when nothing
    // failed: a scan that was killed or failed leaves no version behind.
    bool TaramaBaslat();

    // The row of VNuvestaAyar that holds the version of the last complete scan.
    static QString versionKey() { return QStringLiteral("KatalogSurumu"); }
    // The version of what a scan of this catalog builds: a digest of the
    // catalog and of the program's own part of the build (the MySQL
    // functions, the build's rules). Any change of either changes it.
    static QString catalogVersion(const SchemaCatalog& catalog);
    // The version the last complete scan left in the database; empty when
    // there is none (never built, interrupted, failed, no table).
    static QString builtVersion(vn::db::Connection& connection);
    // True when the database holds no complete scan of this catalog: a
    // missing or empty version row, or one of another catalog.
    static bool needsScan(vn::db::Connection& connection, const SchemaCatalog& catalog);

    // What the build did so far.
    const SchemaBuildReport& report() const { return m_report; }
    void clearReport() { m_report = {}; }
    // Counts steps done outside the build (database creation on another
    // connection, a catalog that could not be read) in its report.
    void addToReport(const SchemaBuildReport& other) { m_report.add(other); }

    // The whole scan of a database from the shipped catalog, with the default
    // texts and sinks; false (with the reason in *error) when the catalog
    // cannot be read or a statement failed.
    static bool buildFromShippedCatalog(vn::db::Connection& connection, SchemaBuildReport* report = nullptr,
                                        QString* error = nullptr);

    // "Kx_" + company id + "_" + period id + "_".
    static QString tabloOnEki(int sirketId, int donemId);

    // An empty local data file iDirectory/DataBaseAdi; an existing file is left
    // alone. 0 on success, -1 when the file cannot be made (folder missing).
    static int fnkCreateDBAccess(const QString& dataBaseAdi, const QString& iDirectory);
    // The settings file programDizini/VNuvesta.fdb with its table VNuvestaAyar,
    // when the file is missing; an existing file is not opened. The file is
    // written under a temporary name and renamed when complete, so a failed
    // creation leaves no file without its table. False on failure.
    static bool AyarDosyasiOlustur(const QString& programDizini, QString* error = nullptr);
    static QString ayarDosyasiAdi() { return QStringLiteral("VNuvesta.fdb"); }

private:
    void init();
    bool run(const QString& sql, const QString& failLine = {}, QString* error = nullptr);
    void fail(const QString& what, const QString& error, const QString& failLine = {});
    void status(const QString& line);
    void progress(const QString& line);
    const vn::db::TableInfo* existingTable(const QString& name);
    QStringList existingIndexes(const QString& table);
    QStringList existingProcedures();
    void buildTable(const QString& prefix, const CatalogTable& table);
    bool rebuildWithIdentity(const QString& table, const CatalogColumn& identity);
    void removeDuplicates(const QString& prefix, const CatalogTable& table, const CatalogIndex& index);
    void seedRows();
    void seedDemoUser();
    void setVersion(const QString& version);
    QList<CatalogColumn> usableColumns(const CatalogTable& table);
    QString createTableSql(const QString& name, const CatalogTable& table, const QList<CatalogColumn>& columns,
                           const QString& prefix) const;

    const SchemaCatalog& m_catalog;
    vn::db::Connection* m_conn = nullptr;
    vn::db::Kind m_kind;
    Executor m_exec;
    LineSink m_status;
    LineSink m_progress;
    TextSource m_seedPassword;
    QString m_seedCompany;
    QString m_seedPeriod;
    bool m_includeDeleted = true;
    ddl::DatabaseFileSizes m_fileSizes;
    QStringList m_mysqlFunctions;
    SchemaBuildReport m_report;
};

}  // namespace vn::database
