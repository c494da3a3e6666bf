/*
 * Creates a database's tables, indexes, seed rows, procedures and functions from a catalog, or
 * completes those already there, for SQL Server, MariaDB/MySQL and a local SQLite file. The ddl
 * functions only compose statement text; the SchemaBuild methods decide what is absent and send
 * most statements through run(), which counts them and gathers failures in m_report. TaramaBaslat
 * drives a scan: it clears the stored version mark, builds and seeds the root tables, then builds
 * one prefixed table set for each period of each company. The mark is written again at the end,
 * and only when the report holds no failure, so needsScan can tell a finished scan from a broken
 * one.
 */
#include "common/SchemaBuild.h"

#include "common/SQLServerDosyalari.h"

#include "common/AyarDeposu.h"
#include "common/AyarDosyasi.h"
#include "common/KurulumAyar.h"
#include "common/SifreHash.h"
#include "common/YetkiAnahtarlari.h"
#include "platform/db/AccessSql.h"
#include "platform/sys/FileModes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

namespace vn::database {

using vn::db::Kind;

namespace {

// MariaDB tables hold Turkish text and compare it as Turkish.
constexpr char kMySqlTableOptions[] = " ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci";

QString lowerType(const QString& type)
{
    return type.trimmed().toLower();
}

// MariaDB keys are at most 3072 bytes; four bytes a character in utf8mb4.
bool needsKeyPrefix(const QString& type)
{
    // Captures the length of char, varchar, nchar and nvarchar, so both the national and the plain
    // spellings are measured alike.
    static const QRegularExpression re(QStringLiteral("^n?(?:var)?char\\(([0-9]+)\\)$"));
    const QString t = lowerType(type);
    if (t == QLatin1String("text") || t == QLatin1String("ntext") || t.endsWith(QLatin1String("(max)")))
        return true;
    const auto m = re.match(t);
    // 255 characters take at most 1020 bytes, so VARCHAR(255) is indexed whole, while VARCHAR(256)
    // and longer get a (255) prefix in createIndex.
    return m.hasMatch() && m.captured(1).toInt() > 255;
}

// The column definitions of a CREATE TABLE text, split at top-level commas.
QStringList splitDefinitions(const QString& createSql)
{
    // The body runs from the first opening to the last closing parenthesis, so nested ones such as
    // DECIMAL(10,2) stay inside it. A text without such a pair gives an empty list, which
    // rebuildWithIdentity treats as an unreadable table.
    const int open = createSql.indexOf(QLatin1Char('('));
    const int close = createSql.lastIndexOf(QLatin1Char(')'));
    QStringList out;
    if (open < 0 || close <= open)
        return out;
    const QString body = createSql.mid(open + 1, close - open - 1);
    int depth = 0;
    QChar quote;
    QString cur;
    for (const QChar ch : body) {
        // Inside quotes, commas and parentheses are plain text. A doubled quote needs no case of
        // its own: in 'a''b' the second quote closes and the third opens again at once.
        if (!quote.isNull()) {
            cur += ch;
            if (ch == quote)
                quote = QChar();
            continue;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`')) {
            quote = ch;
        } else if (ch == QLatin1Char('(')) {
            ++depth;
        } else if (ch == QLatin1Char(')')) {
            --depth;
        } else if (ch == QLatin1Char(',') && depth == 0) {
            // Only a comma outside parentheses ends a definition: "A DECIMAL(10,2), B TEXT" gives
            // two entries, "A DECIMAL(10,2)" and "B TEXT".
            out << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += ch;
    }
    // The last definition has no comma after it and is added here.
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}

// The name is the first word of a definition, without its surrounding quote characters: "[Ad]
// TEXT" gives Ad. For a table constraint the result is its keyword, which is why
// rebuildWithIdentity sorts constraints out separately.
QString definitionName(const QString& def)
{
    QString n = def.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
    if (n.size() >= 2 && (n.startsWith(QLatin1Char('"')) || n.startsWith(QLatin1Char('['))
                          || n.startsWith(QLatin1Char('`'))))
        n = n.mid(1, n.size() - 2);
    return n;
}

}  // namespace

// ---------------------------------------------------------------------------
// Statement texts

namespace ddl {

QString localTextCollation()
{
    return QString::fromLatin1(vn::db::kTurkishCollation);
}

// Maps a catalog type to the local form. Only the listed lengths are changed, compared after
// trimming and upper-casing: nvarchar(500) becomes NText, while nvarchar(50) comes back as
// NVARCHAR(50).
QString accessColumnType(const QString& catalogType)
{
    const QString upper = catalogType.trimmed().toUpper();
    if (upper == QLatin1String("NVARCHAR(MAX)") || upper == QLatin1String("NVARCHAR(1000)")
        || upper == QLatin1String("NVARCHAR(500)") || upper == QLatin1String("VARCHAR(MAX)"))
        return QStringLiteral("NText");
    if (upper == QLatin1String("VARCHAR(1000)") || upper == QLatin1String("VARCHAR(500)"))
        return QStringLiteral("VarChar(225)");
    return upper;
}

QString localColumnDefinition(const CatalogColumn& column)
{
    // The mapped type is in upper case unless it was replaced, so an identity column arrives here
    // as ID. It returns at once, without collation or default: SQLite accepts AUTOINCREMENT only
    // on INTEGER PRIMARY KEY.
    const QString type = accessColumnType(column.type);
    if (type == QLatin1String("ID"))
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    // Upper-cased again because the mapping can return mixed case such as NText or VarChar(225),
    // which the CHAR and TEXT tests below would otherwise miss.
    const QString upper = type.toUpper();
    QString def = type;
    if (upper.contains(QLatin1String("CHAR")) || upper.contains(QLatin1String("TEXT")))
        def += QStringLiteral(" COLLATE ") + localTextCollation();
    // A BIT column is NOT NULL and therefore needs a default: SQLite refuses to add a NOT NULL
    // column to an existing table without one. BIT with no catalog default becomes "BIT NOT NULL
    // DEFAULT 0".
    const bool boolean = upper == QLatin1String("BIT");
    if (boolean)
        def += QStringLiteral(" NOT NULL");
    if (!column.defaultValue.isEmpty())
        def += QStringLiteral(" DEFAULT ") + column.defaultValue;
    else if (boolean)
        def += QStringLiteral(" DEFAULT 0");
    return def;
}

QString mysqlColumnDefinition(const CatalogColumn& column)
{
    // The key is declared in the column itself, since MariaDB requires an AUTO_INCREMENT column to
    // be a key. A catalog default is not used for it.
    if (column.isIdentity())
        return QStringLiteral("INT NOT NULL AUTO_INCREMENT PRIMARY KEY");
    // A length up to 16383 stays a VARCHAR, because 65535 bytes divided by four bytes a character
    // is 16383 and a fraction. Longer ones turn into LONGTEXT. National types lose their N, as the
    // table's utf8mb4 already holds every character.
    static const QRegularExpression sized(QStringLiteral("^n?(?:var)?char\\(([0-9]+)\\)$"));
    // Precision and scale are carried over as written: numeric(18,4) becomes DECIMAL(18,4).
    // Without parentheses the type does not match and passes through the last branch in upper
    // case.
    static const QRegularExpression decimal(QStringLiteral("^(?:decimal|numeric)(\\([0-9, ]+\\))$"));
    const QString t = lowerType(column.type);
    QString def;
    bool boolean = false;
    if (t == QLatin1String("int") || t == QLatin1String("integer"))
        def = QStringLiteral("INT");
    else if (t == QLatin1String("smallint") || t == QLatin1String("bigint") || t == QLatin1String("tinyint"))
        def = t.toUpper();
    else if (t == QLatin1String("float") || t == QLatin1String("real"))
        def = QStringLiteral("DOUBLE");
    else if (t == QLatin1String("money"))
        def = QStringLiteral("DECIMAL(19,4)");
    else if (t == QLatin1String("bit")) {
        def = QStringLiteral("TINYINT(1) NOT NULL");
        // Remembered so that a missing catalog default becomes DEFAULT 0 below, which keeps
        // inserts that leave the column out working under NOT NULL.
        boolean = true;
    } else if (t == QLatin1String("datetime") || t == QLatin1String("date"))
        def = QStringLiteral("DATETIME");
    else if (t == QLatin1String("text") || t == QLatin1String("ntext") || t.endsWith(QLatin1String("(max)")))
        def = QStringLiteral("LONGTEXT");
    else if (const auto m = sized.match(t); m.hasMatch())
        def = m.captured(1).toInt() <= 16383 ? QStringLiteral("VARCHAR(%1)").arg(m.captured(1))
                                             : QStringLiteral("LONGTEXT");
    else if (const auto d = decimal.match(t); d.hasMatch())
        def = QStringLiteral("DECIMAL") + d.captured(1);
    else
        def = column.type.toUpper();
    if (!column.defaultValue.isEmpty())
        def += QStringLiteral(" DEFAULT ") + column.defaultValue;
    else if (boolean)
        def += QStringLiteral(" DEFAULT 0");
    return def;
}

// SQL Server tables start with the placeholder column alone, as a table needs at least one.
// buildTable then adds the catalog's columns one ALTER at a time, so a refused column does not
// stop the rest.
QString sqlServerCreateTable(const QString& table)
{
    return QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (KxmID  integer) ");
}

QString sqlServerAddColumn(const QString& table, const CatalogColumn& column)
{
    const QString head = QStringLiteral("ALTER TABLE ") + table + QStringLiteral("  ADD ") + column.name;
    // On a table that already holds rows, SQL Server numbers them when the IDENTITY column is
    // added, so no rebuild is needed as it is for the local engine.
    if (column.type == QLatin1String("ID"))
        return head + QStringLiteral(" int IDENTITY (1, 1) NOT NULL  PRIMARY KEY");
    // WITH VALUES writes the default into the rows that already exist. Without it a nullable new
    // column would be NULL in them and the default would reach later rows only.
    if (!column.defaultValue.isEmpty())
        return head + QLatin1Char(' ') + column.type + QStringLiteral(" default ") + column.defaultValue
               + QStringLiteral(" WITH VALUES");
    return head + QLatin1Char(' ') + column.type + QLatin1Char(' ');
}

QString sqlServerDropProcedure(const QString& procedure)
{
    return QStringLiteral("DROP PROCEDURE ") + procedure;
}

// Replaces every placeholder in the text. It works on a copy because QString::replace changes the
// string it is called on.
QString withPrefix(const QString& text, const QString& prefix)
{
    QString s = text;
    return s.replace(QLatin1String(kPrefixPlaceholder), prefix);
}

// Quotes a name for SQL Server; a closing bracket inside it is doubled so that it does not end the
// name: a]b becomes [a]]b].
QString sqlServerName(const QString& name)
{
    QString s = name;
    return QLatin1Char('[') + s.replace(QLatin1Char(']'), QStringLiteral("]]")) + QLatin1Char(']');
}

// Quotes a text value, doubling each apostrophe: a'b becomes N'a''b'. The N prefix makes it a
// Unicode literal, so Turkish letters do not depend on the server's code page.
QString sqlServerString(const QString& text)
{
    QString s = text;
    return QStringLiteral("N'") + s.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString sqlServerCreateDatabase(const QString& database, const QString& folder, const QString& fileName,
                                const QString& logFolder, const DatabaseFileSizes& sizes)
{
    // Without a folder the server puts the files in its own default place, and the file name, log
    // folder and sizes are not used.
    if (folder.isEmpty())
        return QStringLiteral("CREATE DATABASE ") + sqlServerName(database) + QStringLiteral(" COLLATE Turkish_CI_AS");
    const QString log = logFolder.isEmpty() ? folder : logFolder;
    // The data size and growth are inserted as given, so they must bring their own unit, while the
    // log numbers get MB appended. Each arg() call fills only the literal it is attached to, so a
    // percent sign in a path is not taken for a placeholder.
    return QStringLiteral("CREATE DATABASE ") + sqlServerName(database) + QStringLiteral(" ON ( NAME = ")
           + sqlServerName(fileName + QStringLiteral("_dat")) + QStringLiteral(", FILENAME = ")
           + sqlServerString(SQLServerDosyalari::Yol(folder, fileName + QStringLiteral(".mdf")))
           + QStringLiteral(", SIZE = %1, FILEGROWTH = %2 ) LOG ON ( NAME = ").arg(sizes.data).arg(sizes.dataGrowth)
           + sqlServerName(fileName + QStringLiteral("_log")) + QStringLiteral(", FILENAME = ")
           + sqlServerString(SQLServerDosyalari::Yol(log, fileName + QStringLiteral(".ldf")))
           + QStringLiteral(", SIZE = %1MB, FILEGROWTH = %2MB ) COLLATE Turkish_CI_AS").arg(sizes.log).arg(sizes.logGrowth);
}

QString sqlServerAttachDatabase(const QString& database, const QString& folder, const QString& fileName,
                                const QString& logFolder)
{
    // The log lies beside the data file unless it has a folder of its own. File names are formed
    // as in sqlServerCreateDatabase, so files made there are found again here.
    const QString log = logFolder.isEmpty() ? folder : logFolder;
    return QStringLiteral("EXEC sp_attach_db @dbname = ") + sqlServerString(database) + QStringLiteral(", @filename1 = ")
           + sqlServerString(SQLServerDosyalari::Yol(folder, fileName + QStringLiteral(".mdf")))
           + QStringLiteral(", @filename2 = ")
           + sqlServerString(SQLServerDosyalari::Yol(log, fileName + QStringLiteral(".ldf")));
}

// The name goes in unquoted, so it has to be a plain identifier; DBSQLOlustur checks that before
// calling.
QString mysqlCreateDatabase(const QString& database)
{
    return QStringLiteral("CREATE DATABASE ") + database + QStringLiteral(" CHARACTER SET utf8mb4 COLLATE utf8mb4_turkish_ci");
}

QString createIndex(Kind kind, const QString& prefix, const CatalogTable& table, const CatalogIndex& index)
{
    QStringList cols;
    for (const QString& c : index.columns) {
        const CatalogColumn* col = table.column(c);
        // col is null when the index names a column the table does not have, and the name then
        // goes in without a prefix. The length limit concerns MySQL only; the other engines get
        // the bare column names.
        if (kind == Kind::MySql && col && needsKeyPrefix(col->type))
            cols << c + QStringLiteral("(255)");
        else
            cols << c;
    }
    QString sql = (index.unique ? QStringLiteral("CREATE UNIQUE INDEX ") : QStringLiteral("CREATE INDEX ")) + prefix
                  + index.name + QStringLiteral(" ON ") + prefix + table.name + QStringLiteral(" (")
                  + cols.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (index.unique && kind == Kind::SqlServer) {
        // SQL Server counts NULLs as equal; the other engines let any number
        // of rows without a name be.
        QStringList dolu;
        for (const QString& c : index.columns)
            dolu << c + QStringLiteral(" IS NOT NULL");
        // An index over A and B ends in "WHERE A IS NOT NULL AND B IS NOT NULL": a row with either
        // one empty is outside the index and may repeat.
        sql += QStringLiteral(" WHERE ") + dolu.join(QStringLiteral(" AND "));
    }
    return sql;
}

// Composes the DELETE that keeps the row with the smallest id of each group of equal keys. With
// ids 3, 7 and 9 sharing a key, 7 and 9 each find a smaller id and go, while 3 finds none and
// stays.
QString removeDuplicates(const QString& prefix, const CatalogTable& table, const CatalogIndex& index)
{
    const QString name = prefix + table.name;
    const QString id = table.identityColumn();
    QStringList filled, same;
    for (const QString& c : index.columns) {
        // Rows with a NULL in an index column are left out, as unique indexes built by createIndex
        // let those repeat.
        filled << name + u'.' + c + QStringLiteral(" IS NOT NULL");
        same << QStringLiteral("d.") + c + u'=' + name + u'.' + c;
    }
    // The outer table keeps its full name and the inner copy is called d, so the comparison can
    // tell the two rows apart. The first " FROM " must remain the DELETE's own:
    // SchemaBuild::removeDuplicates cuts the text there to count the rows.
    return QStringLiteral("DELETE FROM ") + name + QStringLiteral(" WHERE ") + filled.join(QStringLiteral(" AND "))
           + QStringLiteral(" AND EXISTS (SELECT 1 FROM ") + name + QStringLiteral(" d WHERE ")
           + same.join(QStringLiteral(" AND ")) + QStringLiteral(" AND d.") + id + QStringLiteral("<") + name + u'.'
           + id + u')';
}

}  // namespace ddl

// ---------------------------------------------------------------------------
// The build

SchemaBuild::SchemaBuild(const SchemaCatalog& catalog, vn::db::Connection& connection)
    : m_catalog(catalog), m_conn(&connection), m_kind(connection.kind())
{
    // Runs after the members are set, because init() chooses the executor by m_conn and the other
    // defaults by m_kind.
    init();
}

// For use without a connection: nothing is read back from a database, and statements go to the
// executor given to setExecutor, or to one that accepts them all.
SchemaBuild::SchemaBuild(const SchemaCatalog& catalog, Kind kind) : m_catalog(catalog), m_kind(kind)
{
    init();
}

void SchemaBuild::init()
{
    setExecutor({});
    setSeedTexts({}, {});
    // Decides whether the seed checks and the company list pass over rows marked in Silindi: SQL
    // Server leaves them out, the other two engines include them.
    m_includeDeleted = m_kind != Kind::SqlServer;
    if (m_kind == Kind::MySql)
        m_mysqlFunctions = vn::db::mysqlCompatFunctionSql();
}

// A given executor comes first, then the connection, then one that does nothing. Passing an empty
// executor therefore returns to the default.
void SchemaBuild::setExecutor(Executor executor)
{
    if (executor) {
        m_exec = std::move(executor);
    } else if (m_conn) {
        // The lambda holds this object's address, so it stays valid only while the object lives at
        // the same place; in a copied or moved SchemaBuild it would still use the first one.
        m_exec = [this](const QString& sql, QString* error) {
            const bool ok = m_conn->exec(sql);
            if (!ok && error)
                *error = m_conn->lastError();
            return ok;
        };
    } else {
        // Reports success without running anything, so a build without a connection still walks
        // through its statements and counts them.
        m_exec = [](const QString&, QString*) { return true; };
    }
}

// Each empty text is replaced by its default, so the seeded company and period always have a title
// and a code.
void SchemaBuild::setSeedTexts(const QString& company, const QString& period)
{
    m_seedCompany = company.isEmpty() ? QStringLiteral("YENİ ŞİRKET") : company;
    m_seedPeriod = period.isEmpty() ? QStringLiteral("2020") : period;
}

bool SchemaBuild::buildFromShippedCatalog(vn::db::Connection& connection, SchemaBuildReport* report, QString* error)
{
    SchemaCatalog catalog;
    const QString path = SchemaCatalog::defaultPath();
    // A message already in error, for instance from load(), is kept; the general one is set only
    // when there is none, as when no catalog path was found.
    if (path.isEmpty() || !catalog.load(path, error)) {
        if (error && error->isEmpty())
            *error = QStringLiteral("Şema kataloğu bulunamadı: %1").arg(SchemaCatalog::fileName());
        return false;
    }
    SchemaBuild build(catalog, connection);
    // Without this call there is no password source and seedDemoUser adds no user.
    build.setSeedPassword(&SchemaBuild::demoSeedPassword);
    const bool ok = build.TaramaBaslat();
    // The report is handed out on failure too, so the caller can see which statements were
    // refused.
    if (report)
        *report = build.report();
    if (!ok && error)
        *error = QStringLiteral("Şema kurulumunda %1 komut hatalı:\n%2")
                     .arg(build.report().failed)
                     .arg(build.report().failures.join(QLatin1Char('\n')));
    return ok;
}

QString SchemaBuild::demoSeedPassword()
{
    // No built-in password: without one from the installation there is no
    // demonstration user (and an empty hash, which cannot be made, means none too).
    const QString password = KurulumAyar::ortak().demoSifresi();
    return password.isEmpty() ? QString() : SifreHashle(password);
}

// Company 3 with period 7 gives "Kx_3_7_", which is put before the name of every table and index
// of that period.
QString SchemaBuild::tabloOnEki(int sirketId, int donemId)
{
    return QStringLiteral("Kx_%1_%2_").arg(sirketId).arg(donemId);
}

void SchemaBuild::status(const QString& line)
{
    if (m_status)
        m_status(line);
}

void SchemaBuild::progress(const QString& line)
{
    if (m_progress)
        m_progress(line);
}

// Records a failure without stopping the build; callers decide whether to go on. The report always
// gets "what >> error", while failLine, when given, replaces that text in the status log only.
void SchemaBuild::fail(const QString& what, const QString& error, const QString& failLine)
{
    ++m_report.failed;
    m_report.failures << what + QStringLiteral(" >> ") + error;
    status(failLine.isEmpty() ? what + QStringLiteral(" >> ") + error : failLine);
    // The local form shows its failures in the progress memo.
    if (m_kind == Kind::Local)
        progress(QStringLiteral("Zaten Var :") + error + QLatin1Char('\r'));
}

// Counts and executes one statement. The count includes failed statements, and errorOut is written
// only on failure. Bound values cannot be passed here, which is why the seed and version code
// calls the connection directly and counts for itself.
bool SchemaBuild::run(const QString& sql, const QString& failLine, QString* errorOut)
{
    ++m_report.statements;
    QString error;
    const bool ok = m_exec(sql, &error);
    if (!ok) {
        // An executor may fail without a message; the report line still needs a reason.
        if (error.isEmpty())
            error = QStringLiteral("bilinmeyen hata");
        fail(sql, error, failLine);
        if (errorOut)
            *errorOut = error;
    }
    return ok;
}

// Looks a table up and gives null when there is no connection or no such table. It can also change
// the database: on MySQL a table stored in another letter case may be renamed first.
const vn::db::TableInfo* SchemaBuild::existingTable(const QString& name)
{
    if (!m_conn)
        return nullptr;
    const vn::db::TableInfo* info = m_conn->tableInfo(name);
    // A server with case-sensitive table names (Linux's default) keeps a
    // table stored in another case (made by hand, or on a server that folded
    // names) apart from the one the program's statements name: it takes the
    // catalog's spelling.
    if (info && m_kind == Kind::MySql && info->name != name && isPlainIdentifier(info->name)
        && m_conn->scalar(QStringLiteral("SELECT @@lower_case_table_names")).toInt() == 0) {
        if (run(QStringLiteral("RENAME TABLE ") + info->name + QStringLiteral(" TO ") + name)) {
            // The metadata read before the rename describes the old name, so it is dropped and
            // looked up again. If the rename fails, the info under the old spelling is returned
            // and the failure is in the report.
            m_conn->invalidateMetadata();
            info = m_conn->tableInfo(name);
        }
    }
    return info;
}

// Names come back as the server stores them, so the caller compares them in lower case. Without a
// connection the list is empty.
QStringList SchemaBuild::existingIndexes(const QString& table)
{
    QStringList out;
    if (!m_conn)
        return out;
    QString sql;
    switch (m_kind) {
    case Kind::Local:
        // NOCASE folds ASCII only: the local lower() folds I to dotless ı.
        sql = QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=? COLLATE NOCASE");
        break;
    case Kind::MySql:
        sql = QStringLiteral("SELECT DISTINCT INDEX_NAME FROM information_schema.STATISTICS "
                             "WHERE TABLE_SCHEMA=DATABASE() AND LOWER(TABLE_NAME)=LOWER(?)");
        break;
    case Kind::SqlServer:
        // OBJECT_ID gives NULL for an unknown table, which matches no row and so yields an empty
        // list.
        sql = QStringLiteral("SELECT name FROM sys.indexes WHERE object_id=OBJECT_ID(?)");
        break;
    }
    QSqlQuery q = m_conn->query(sql, {table});
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QStringList SchemaBuild::existingProcedures()
{
    QStringList out;
    if (!m_conn || m_kind != Kind::SqlServer)
        return out;
    QSqlQuery q = m_conn->query(QStringLiteral("SELECT name FROM sys.procedures"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The columns of a catalog table that may go into DDL; every other one is a
// counted failure with a status line.
QList<CatalogColumn> SchemaBuild::usableColumns(const CatalogTable& table)
{
    // The tests below run in order and the first one that applies names the problem, so a column
    // is counted once however many faults it has.
    QList<CatalogColumn> out;
    QSet<QString> seen;
    bool identity = false;
    for (const auto& c : table.columns) {
        QString problem;
        // KxmID is refused because the create statements add that placeholder column themselves; a
        // second one would make the whole table fail.
        if (!isPlainIdentifier(c.name) || c.name.compare(QLatin1String("KxmID"), Qt::CaseInsensitive) == 0)
            problem = QStringLiteral("geçersiz sütun adı");
        else if (seen.contains(c.name.toLower()))
            problem = QStringLiteral("sütun iki kez tanımlı");
        else if (!isCatalogType(c.type))
            problem = QStringLiteral("geçersiz sütun türü ") + c.type;
        else if (!c.defaultValue.isEmpty() && (c.isIdentity() || !isLiteralDefault(c.defaultValue)))
            problem = QStringLiteral("geçersiz varsayılan değer ") + c.defaultValue;
        else if (c.isIdentity() && identity)
            problem = QStringLiteral("ikinci kimlik sütunu");
        if (!problem.isEmpty()) {
            ++m_report.failed;
            m_report.failures << table.name + QLatin1Char('.') + c.name + QStringLiteral(" >> ") + problem;
            status(QStringLiteral("Katalog hatası: ") + table.name + QLatin1Char('.') + c.name + QStringLiteral(" >> ")
                   + problem);
            continue;
        }
        // Only accepted columns are remembered. A definition refused for its type does not block a
        // later, correct one of the same name.
        seen.insert(c.name.toLower());
        identity = identity || c.isIdentity();
        out << c;
    }
    return out;
}

QString SchemaBuild::createTableSql(const QString& name, const CatalogTable& table,
                                    const QList<CatalogColumn>& columns, const QString& prefix) const
{
    // The placeholder column comes first, followed by the usable columns in catalog order.
    QStringList defs{QStringLiteral("KxmID integer")};
    QSet<QString> have;
    for (const auto& c : columns) {
        defs << c.name + QLatin1Char(' ')
                    + (m_kind == Kind::MySql ? ddl::mysqlColumnDefinition(c) : ddl::localColumnDefinition(c));
        have.insert(c.name.toLower());
    }
    if (m_kind == Kind::MySql) {
        // Indexes go into the new table at once: one statement instead of one
        // table rebuild per index.
        for (const auto& ix : table.indexes) {
            // An unusable index is passed over here without a message; fnkIndeksOlustur comes
            // after the tables and reports it.
            if (!isPlainIdentifier(ix.name) || !isPlainIdentifier(prefix + ix.name) || ix.columns.isEmpty())
                continue;
            bool all = true;
            // An index on a refused column would make the entire CREATE TABLE fail, so it is left
            // out unless all of its columns are in the statement.
            for (const QString& c : ix.columns)
                all = all && have.contains(c.toLower());
            if (!all)
                continue;
            const QString create = ddl::createIndex(m_kind, prefix, table, ix);
            // Reuses the column list of createIndex, key prefixes included. From "CREATE INDEX
            // Kx_1_1_I ON Kx_1_1_T (Ad(255))" the part from the first " (" is taken, giving "INDEX
            // Kx_1_1_I (Ad(255))". Plain names contain no parenthesis, so the first one opens the
            // list.
            defs << (ix.unique ? QStringLiteral("UNIQUE INDEX ") : QStringLiteral("INDEX ")) + prefix + ix.name
                        + create.mid(create.indexOf(QStringLiteral(" (")));
        }
    }
    QString sql = QStringLiteral("CREATE TABLE ") + name + QStringLiteral(" (") + defs.join(QStringLiteral(", "))
                  + QLatin1Char(')');
    if (m_kind == Kind::MySql)
        sql += QLatin1String(kMySqlTableOptions);
    return sql;
}

// Creates the table if it is absent and otherwise adds the columns it lacks. Columns already there
// are matched by name only; their type and default are not altered.
void SchemaBuild::buildTable(const QString& prefix, const CatalogTable& table)
{
    const QString name = prefix + table.name;
    if (!isPlainIdentifier(table.name) || !isPlainIdentifier(name)) {
        ++m_report.failed;
        m_report.failures << name + QStringLiteral(" >> geçersiz tablo adı");
        status(QStringLiteral("Katalog hatası: geçersiz tablo adı ") + name);
        return;
    }
    const QList<CatalogColumn> columns = usableColumns(table);
    const vn::db::TableInfo* existing = existingTable(name);
    // The names are copied out in lower case, since the metadata is invalidated further down and
    // names are compared without regard to case.
    QSet<QString> present;
    if (existing)
        for (const auto& c : existing->columns)
            present.insert(c.name.toLower());

    if (!existing) {
        if (m_kind == Kind::SqlServer) {
            // After a successful create nothing is marked as present, so the column loop below
            // adds every usable column.
            if (!run(ddl::sqlServerCreateTable(name)))
                return;
        } else {
            if (m_kind == Kind::MySql)
                for (const auto& c : columns)
                    progress(c.name + QStringLiteral(" Alan Adı Eklendi / Düzenlendi "));
            // The usual way: the whole table in one statement. If it fails, that failure stays in
            // the report even when the fallback below succeeds, so the scan is not marked
            // complete.
            if (run(createTableSql(name, table, columns, prefix))) {
                if (m_conn)
                    m_conn->invalidateMetadata();
                return;
            }
            // A column the engine refused must not cost the others: start
            // from the placeholder column and add the columns one by one.
            QList<CatalogColumn> start;
            // The identity column has to be in the first statement, because the local engine
            // cannot add a key column later.
            for (const auto& c : columns)
                if (c.isIdentity())
                    start << c;
            // An empty CatalogTable carries no indexes, so a faulty index cannot make this second
            // attempt fail; fnkIndeksOlustur creates them afterwards.
            if (!run(createTableSql(name, CatalogTable{}, start, prefix)))
                return;
            for (const auto& c : start)
                present.insert(c.name.toLower());
        }
        if (m_conn)
            m_conn->invalidateMetadata();
    }

    bool changed = false;
    if (m_kind == Kind::Local && existing) {
        // The local engine cannot add a key column to a table: rebuild it.
        for (const auto& c : columns) {
            if (c.isIdentity() && !present.contains(c.name.toLower())) {
                // Marked as present only on success. Either way the column loop below sends no
                // ALTER for it.
                if (rebuildWithIdentity(name, c))
                    present.insert(c.name.toLower());
                changed = true;
            }
        }
    }
    for (const auto& c : columns) {
        if (present.contains(c.name.toLower()))
            continue;
        QString sql;
        switch (m_kind) {
        case Kind::SqlServer:
            progress(c.name + QStringLiteral(" Alan Adı Eklendi / Düzenlendi "));
            sql = ddl::sqlServerAddColumn(name, c);
            if (c.isIdentity())
                status(c.name + QStringLiteral(" Birincil Anahtar Oluşturuldu "));
            break;
        case Kind::MySql:
            progress(c.name + QStringLiteral(" Alan Adı Eklendi / Düzenlendi "));
            sql = QStringLiteral("ALTER TABLE ") + name + QStringLiteral(" ADD COLUMN ") + c.name + QLatin1Char(' ')
                  + ddl::mysqlColumnDefinition(c);
            break;
        case Kind::Local:
            if (c.isIdentity())
                continue;  // a failed rebuild is counted already
            sql = QStringLiteral("ALTER TABLE ") + name + QStringLiteral(" ADD COLUMN ") + c.name + QLatin1Char(' ')
                  + ddl::localColumnDefinition(c);
            break;
        }
        // The empty text for the local form makes fail() compose the status line from the
        // statement and the error.
        const QString failLine = m_kind == Kind::Local
                                     ? QString()
                                     : sql + QStringLiteral(" >> ") + c.name + QStringLiteral(" Hatalı!");
        // The result is not tested: a refused column is counted and the next one is still tried.
        run(sql, failLine);
        changed = true;
    }
    if (changed && m_conn)
        m_conn->invalidateMetadata();
}

// Rows of an existing table that a new unique index would refuse: the
// program has always read the first row of a name (the smallest id), so the
// later ones go, and the status log counts them.
void SchemaBuild::removeDuplicates(const QString& prefix, const CatalogTable& table, const CatalogIndex& index)
{
    // Without an identity column there is no telling which row came first, so nothing is deleted.
    // Rows that still clash then show up as a failed CREATE INDEX.
    if (!m_conn || table.identityColumn().isEmpty())
        return;
    const QString sil = ddl::removeDuplicates(prefix, table, index);
    // Turns "DELETE FROM T WHERE ..." into "SELECT COUNT(*) FROM T WHERE ...", so the count and
    // the deletion share the same condition.
    const QString say = QStringLiteral("SELECT COUNT(*)") + sil.mid(sil.indexOf(QStringLiteral(" FROM ")));
    const int n = m_conn->scalar(say).toInt();
    // A failed count also reads as 0, and then no row is deleted.
    if (n <= 0)
        return;
    if (run(sil))
        status(QStringLiteral("%1: %2 tekil indeksi için aynı adı taşıyan sonraki %3 satır silindi; her adın ilk "
                              "satırı kaldı.")
                   .arg(prefix + table.name, prefix + index.name)
                   .arg(n));
}

// Adds a key column to a local table by building a second table with it, copying the rows,
// dropping the old table and renaming the new one. It works from the definition SQLite keeps, so
// columns the catalog does not know survive.
bool SchemaBuild::rebuildWithIdentity(const QString& table, const CatalogColumn& identity)
{
    if (!m_conn)
        return false;
    const QString createSql =
        m_conn->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"),
                       {table})
            .toString();
    // Index texts are read before the table is dropped, because its indexes go with it. Those
    // without SQL text belong to UNIQUE or PRIMARY KEY constraints and return with the table
    // definition.
    QStringList indexSql;
    {
        QSqlQuery q = m_conn->query(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' AND tbl_name=? COLLATE NOCASE "
                           "AND sql IS NOT NULL"),
            {table});
        while (q.next())
            indexSql << q.value(0).toString();
    }
    const QStringList defs = splitDefinitions(createSql);
    QString kxm = QStringLiteral("KxmID integer");
    QStringList rest;
    QStringList names;
    // The word boundary keeps a column such as CheckNo from being taken for a CHECK constraint.
    static const QRegularExpression constraint(QStringLiteral("^(CONSTRAINT|PRIMARY|UNIQUE|CHECK|FOREIGN)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    for (const QString& d : defs) {
        const QString n = definitionName(d);
        // A KxmID column keeps its stored definition and its place at the front; a table that has
        // none gets the standard one.
        if (n.compare(QLatin1String("KxmID"), Qt::CaseInsensitive) == 0)
            kxm = d;
        else
            rest << d;
        // Constraints are carried into the new table but are not columns, so they must stay out of
        // the INSERT and SELECT lists.
        if (!constraint.match(d).hasMatch())
            names << n;
    }
    const QString temp = table + QStringLiteral("_yeniden");
    if (defs.isEmpty() || !isPlainIdentifier(temp)) {
        fail(table, QStringLiteral("tablo tanımı okunamadı"));
        return false;
    }
    // The identity column goes before the remaining definitions, since SQLite wants all columns
    // ahead of the table constraints.
    QStringList all{kxm, identity.name + QLatin1Char(' ') + ddl::localColumnDefinition(identity)};
    all << rest;
    vn::db::Transaction tx(*m_conn);
    // Each step runs only if the one before succeeded, so the old table is not dropped unless its
    // rows were copied. The new key is missing from the column list and the engine numbers it in
    // rowid order: rows 2, 5 and 9 get 1, 2 and 3.
    bool ok = tx.ok() && run(QStringLiteral("CREATE TABLE ") + temp + QStringLiteral(" (") + all.join(QStringLiteral(", "))
                             + QLatin1Char(')'))
              && run(QStringLiteral("INSERT INTO ") + temp + QStringLiteral(" (") + names.join(QStringLiteral(", "))
                     + QStringLiteral(") SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table
                     + QStringLiteral(" ORDER BY rowid"))
              && run(QStringLiteral("DROP TABLE ") + table)
              && run(QStringLiteral("ALTER TABLE ") + temp + QStringLiteral(" RENAME TO ") + table);
    // Indexes are made again only after the rename, because their texts name the table by its
    // final name.
    for (const QString& s : indexSql)
        ok = ok && run(s);
    ok = ok && tx.commit();
    // Refused statements were counted by run(); this adds a failure of the transaction itself.
    if (!ok && !tx.ok())
        fail(table, m_conn->lastError());
    // Also needed after a failure, since some of the steps may have been executed before it.
    m_conn->invalidateMetadata();
    return ok;
}

// Builds one set: the root tables, or the tables of one company and period under its prefix.
// Tables come first because indexes, seeds and procedures refer to them.
bool SchemaBuild::TabloOlustur(const QString& prefix, bool anaTablo)
{
    // The report adds up over the whole scan, so the result of this call is the difference: true
    // when it added no failure.
    const int failedBefore = m_report.failed;
    if (!isTablePrefix(prefix)) {
        fail(QStringLiteral("Tablo öneki"), QStringLiteral("geçersiz önek: ") + prefix);
        return false;
    }
    for (const auto& t : m_catalog.tables())
        if (t.root == anaTablo)
            buildTable(prefix, t);
    // MySQL tables created just now already have their indexes and are skipped by name; older
    // tables receive the ones they lack.
    fnkIndeksOlustur(prefix, anaTablo);
    if (anaTablo)
        seedRows();
    // Makes the procedures not marked as root, with this call's prefix. The root ones are created
    // by TaramaBaslat.
    if (m_kind == Kind::SqlServer)
        fnkStoredProcCreate(prefix, false);
    return m_report.failed == failedBefore;
}

bool SchemaBuild::fnkIndeksOlustur(const QString& prefix, bool anaTablo)
{
    const int failedBefore = m_report.failed;
    if (!isTablePrefix(prefix)) {
        fail(QStringLiteral("İndeks"), QStringLiteral("geçersiz önek: ") + prefix);
        return false;
    }
    for (const auto& t : m_catalog.tables()) {
        if (t.root != anaTablo || t.indexes.isEmpty())
            continue;
        const QString name = prefix + t.name;
        if (!isPlainIdentifier(t.name) || !isPlainIdentifier(name))
            continue;  // counted by the table step
        // Without a connection info stays null, and the checks against the real table's columns
        // are left out.
        const vn::db::TableInfo* info = existingTable(name);
        if (m_conn && !info)
            continue;  // the table could not be made: counted there
        QSet<QString> have;
        for (const QString& n : existingIndexes(name))
            have.insert(n.toLower());
        bool created = false;
        for (const auto& ix : t.indexes) {
            const QString full = prefix + ix.name;
            if (!isPlainIdentifier(ix.name) || !isPlainIdentifier(full) || ix.columns.isEmpty()) {
                fail(name + QLatin1Char('/') + ix.name, QStringLiteral("geçersiz indeks adı"));
                continue;
            }
            // Matched by name alone: an index already there under this name is left as it is,
            // whatever columns it covers.
            if (have.contains(full.toLower()))
                continue;
            QString missing;
            // The real table is consulted, not the catalog, so a column whose ALTER failed is
            // reported by name instead of through a refused CREATE INDEX.
            for (const QString& c : ix.columns)
                if (!isPlainIdentifier(c) || (info && info->indexOf(c) < 0))
                    missing = c;
            if (!missing.isEmpty()) {
                fail(name + QLatin1Char('/') + ix.name, QStringLiteral("indeks sütunu yok: ") + missing);
                continue;
            }
            // Has to come before the index is created, since a unique index is refused while equal
            // keys remain.
            if (ix.unique && info)
                removeDuplicates(prefix, t, ix);
            run(ddl::createIndex(m_kind, prefix, t, ix));
            created = true;
        }
        if (created && m_conn)
            m_conn->invalidateMetadata();
    }
    return m_report.failed == failedBefore;
}

// Puts a first company, period and user into empty tables. The statements go straight to the
// connection because they bind values, so an executor set by setExecutor does not see them.
void SchemaBuild::seedRows()
{
    if (!m_conn)
        return;
    auto count = [this](const QString& sql, bool* ok) -> int {
        ++m_report.statements;
        // A failed query gives an invalid value that reads as 0, just like an empty table. The ok
        // flag keeps the two apart; without it a failed count would lead to an insert.
        const QVariant v = m_conn->scalar(sql);
        *ok = v.isValid();
        if (!*ok)
            fail(sql, m_conn->lastError());
        return v.toInt();
    };
    auto insert = [this](const QString& sql, const QVariantList& values) -> bool {
        ++m_report.statements;
        if (m_conn->exec(sql, values))
            return true;
        fail(sql, m_conn->lastError());
        return false;
    };
    // SQL Server's setup looks for live rows only; the other forms for any row.
    const QString live = m_includeDeleted ? QString() : QStringLiteral(" WHERE Silindi=0");
    {
        // The company and its period stand or fall together.
        vn::db::Transaction tx(*m_conn);
        bool ok = false;
        int companyId = 0;
        bool inserted = false;
        // count() runs first and sets ok, which is then tested in the same condition; the order of
        // the two matters.
        if (count(QStringLiteral("SELECT COUNT(*) FROM SirketKarti") + live, &ok) == 0 && ok) {
            if (insert(QStringLiteral("INSERT INTO SirketKarti (SirketUnvan) VALUES (?)"), {m_seedCompany})) {
                companyId = m_conn->lastInsertId().toInt();
                // Falls back to the highest id when the driver reports none for the insert.
                if (companyId <= 0)
                    companyId = m_conn->scalar(QStringLiteral("SELECT MAX(SirketID) FROM SirketKarti")).toInt();
                inserted = true;
            }
        }
        if (count(QStringLiteral("SELECT COUNT(*) FROM CalismaYili") + live, &ok) == 0 && ok) {
            // Beside existing companies the period goes to the first of them:
            // a period of company 0 belongs to nobody and no login offers it.
            if (companyId <= 0) {
                ++m_report.statements;
                const QString first = QStringLiteral("SELECT MIN(SirketID) FROM SirketKarti") + live;
                const QVariant v = m_conn->scalar(first);
                // MIN over no rows is NULL and not an error, so the error text is tested here
                // instead of the value.
                if (!m_conn->lastError().isEmpty())
                    fail(first, m_conn->lastError());
                companyId = v.toInt();
            }
            if (insert(QStringLiteral("INSERT INTO CalismaYili (BagliSirketID, DonemKodu) VALUES (?, ?)"),
                       {companyId, m_seedPeriod}))
                inserted = true;
        }
        if (inserted && !tx.commit())
            fail(QStringLiteral("COMMIT"), m_conn->lastError());
    }
    bool ok = false;
    // Counted without the Silindi filter on any engine: a user table that holds only deleted users
    // does not get a demonstration user again.
    if (count(QStringLiteral("SELECT COUNT(*) FROM Kullanici"), &ok) == 0 && ok)
        seedDemoUser();
}

// Runs only for an empty user table. The text from m_seedPassword is stored in Sifre unchanged, so
// the source has to deliver it already hashed, as demoSeedPassword does.
void SchemaBuild::seedDemoUser()
{
    const QString password = m_seedPassword ? m_seedPassword() : QString();
    if (password.isEmpty())
        return;
    // The user and its rights stand or fall together: never a demonstration
    // user with every right.
    vn::db::Transaction tx(*m_conn);
    ++m_report.statements;
    if (!m_conn->exec(QStringLiteral("INSERT INTO Kullanici (KullaniciAdi, Sifre) VALUES (?, ?)"),
                      {QStringLiteral("demo"), password})) {
        fail(QStringLiteral("INSERT INTO Kullanici"), m_conn->lastError());
        return;
    }
    int userId = m_conn->lastInsertId().toInt();
    if (userId <= 0)
        userId = m_conn->scalar(QStringLiteral("SELECT MAX(KullaniciID) FROM Kullanici")).toInt();
    const QString sql =
        QStringLiteral("INSERT INTO UserYetki (UserID, AyarKodu, DegerTXT, YetkiBaslik) VALUES (?, ?, ?, ?)");
    for (const TYetkiAnahtari& a : YetkiAnahtarlari()) {
        // Only rights whose read-only value differs from their default get a row, as the default
        // needs no entry.
        const QString value = SaltOkurYetkiDegeri(a);
        if (value == QString::fromUtf8(a.varsayilan))
            continue;
        ++m_report.statements;
        if (!m_conn->exec(sql, {userId, QLatin1String(a.AyarKodu), value, QString::fromUtf8(a.baslik)})) {
            fail(sql, m_conn->lastError());
            // Leaves before the commit, so a user with only part of these rows is not committed.
            return;
        }
    }
    if (!tx.commit())
        fail(QStringLiteral("COMMIT"), m_conn->lastError());
}

// ---------------------------------------------------------------------------
// The version of a complete scan

namespace {

// Rules of the build itself that a catalog does not show (the seeds, the
// statement forms): raised when they change, so every database is scanned again.
constexpr int kBuildRules = 3;

}  // namespace

// Hashes the build rules, the catalog in its stored order and the MySQL functions. Any change,
// even a new order of tables or columns, gives another version and makes needsScan ask for a scan.
QString SchemaBuild::catalogVersion(const SchemaCatalog& catalog)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    const auto add = [&h](const QString& part) {
        h.addData(part.toUtf8());
        // The separator keeps neighbouring parts apart: without it "ab" and "c" would hash the
        // same as "a" and "bc".
        h.addData(QByteArrayView("\x1f", 1));
    };
    add(QString::number(kBuildRules));
    for (const CatalogTable& t : catalog.tables()) {
        add(QStringLiteral("table"));
        add(t.name);
        add(t.root ? QStringLiteral("root") : QStringLiteral("company"));
        for (const CatalogColumn& c : t.columns) {
            add(c.name);
            add(c.type);
            add(c.defaultValue);
        }
        for (const CatalogIndex& ix : t.indexes) {
            add(ix.name);
            add(ix.columns.join(QLatin1Char(',')));
            if (ix.unique)
                add(QStringLiteral("unique"));
        }
    }
    for (const CatalogProcedure& p : catalog.procedures()) {
        add(QStringLiteral("procedure"));
        add(p.name);
        add(p.root ? QStringLiteral("root") : QStringLiteral("company"));
        add(p.command);
    }
    // Added whatever the engine, as the version does not depend on the kind: a changed function
    // text makes SQL Server and local databases scan again too.
    for (const QString& f : vn::db::mysqlCompatFunctionSql())
        add(f);
    // The first 16 hex digits, 64 bits of the hash, are kept; they only have to show a difference.
    return QString::fromLatin1(h.result().toHex().left(16));
}

QString SchemaBuild::builtVersion(vn::db::Connection& connection)
{
    // A new database has no settings table yet; the empty result then means that no complete scan
    // was recorded.
    if (!connection.hasTable(QStringLiteral("VNuvestaAyar")))
        return {};
    return connection
        .scalar(QStringLiteral("SELECT DegerTXT FROM VNuvestaAyar WHERE AyarKodu=? ORDER BY AyarID"), {versionKey()})
        .toString();
}

bool SchemaBuild::needsScan(vn::db::Connection& connection, const SchemaCatalog& catalog)
{
    const QString built = builtVersion(connection);
    // An empty version stands for a scan that never finished, because TaramaBaslat clears the mark
    // before it changes anything.
    return built.isEmpty() || built != catalogVersion(catalog);
}

// An empty version takes the mark back and any other stores it. Both count as statements, and a
// failure enters the report like that of any other step.
void SchemaBuild::setVersion(const QString& version)
{
    if (!m_conn)
        return;
    if (version.isEmpty()) {
        // A database without the table has no version to take back.
        if (!existingTable(QStringLiteral("VNuvestaAyar")))
            return;
        ++m_report.statements;
        // An UPDATE changes nothing when the key has no row, so clearing does not create one.
        const QString sql = QStringLiteral("UPDATE VNuvestaAyar SET DegerTXT='' WHERE AyarKodu=?");
        if (!m_conn->exec(sql, {versionKey()}))
            fail(sql, m_conn->lastError());
        return;
    }
    ++m_report.statements;
    const TAyarSonucu r = AyarDeposu::MakineAyari(*m_conn, versionKey(), version, AIKaydet, false,
                                                  KurulumAyar::ortak().sifrelemeAnahtari());
    if (!r)
        fail(r.sql.isEmpty() ? versionKey() : r.sql, r.mesaj);
}

bool SchemaBuild::fnkStoredProcCreate(const QString& prefix, bool anaTablo)
{
    if (m_kind != Kind::SqlServer)
        return true;
    const int failedBefore = m_report.failed;
    if (!isTablePrefix(prefix)) {
        fail(QStringLiteral("Yordam"), QStringLiteral("geçersiz önek: ") + prefix);
        return false;
    }
    QSet<QString> have;
    // Compared in lower case, so a procedure stored in another letter case is also dropped before
    // it is made again.
    for (const QString& n : existingProcedures())
        have.insert(n.toLower());
    for (const auto& p : m_catalog.procedures()) {
        if (p.root != anaTablo)
            continue;
        // The prefix is filled into the name and into the command, so the existence check and the
        // CREATE speak of the same procedure.
        const QString name = ddl::withPrefix(p.name, prefix).trimmed();
        if (!isPlainIdentifier(name)) {
            fail(name, QStringLiteral("geçersiz yordam adı"));
            continue;
        }
        QString error;
        // Procedures are replaced on every scan. If the drop fails the old one stays and the
        // CREATE is skipped, since it would only fail on the existing name.
        if (have.contains(name.toLower()) && !run(ddl::sqlServerDropProcedure(name), QString(), &error))
            continue;
        run(ddl::withPrefix(p.command, prefix));
    }
    return m_report.failed == failedBefore;
}

bool SchemaBuild::fnkMySqlFonksiyonOlustur()
{
    if (m_kind != Kind::MySql)
        return true;
    const int failedBefore = m_report.failed;
    // Group 1 is set when the text says OR REPLACE, group 2 holds the function's name.
    static const QRegularExpression createRe(
        QStringLiteral("^\\s*CREATE\\s+(OR\\s+REPLACE\\s+)?(?:DEFINER\\s*=\\s*\\S+\\s+)?FUNCTION\\s+"
                       "(?:IF\\s+NOT\\s+EXISTS\\s+)?`?([A-Za-z_][A-Za-z0-9_]*)`?"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dropRe(QStringLiteral("^\\s*DROP\\s+FUNCTION\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Bodies by lower-case name. Without a connection the table stays empty and every CREATE text
    // is run.
    QHash<QString, QString> bodies;
    if (m_conn) {
        QSqlQuery q = m_conn->query(QStringLiteral(
            "SELECT ROUTINE_NAME, ROUTINE_DEFINITION FROM information_schema.ROUTINES "
            "WHERE ROUTINE_SCHEMA=DATABASE() AND ROUTINE_TYPE='FUNCTION'"));
        while (q.next())
            bodies.insert(q.value(0).toString().toLower(), q.value(1).toString().trimmed());
    }
    for (const QString& text : m_mysqlFunctions) {
        // Each function is dropped here only when it must be made again.
        if (dropRe.match(text).hasMatch())
            continue;
        const auto m = createRe.match(text);
        if (!m.hasMatch()) {
            // A text that is neither a DROP nor a recognised CREATE FUNCTION is run as it stands
            // on each scan.
            run(text);
            continue;
        }
        const QString name = m.captured(2);
        const auto it = bodies.constFind(name.toLower());
        // The stored body is looked for inside the CREATE text, which also holds the header. An
        // empty body proves nothing, so such a function is made again.
        if (it != bodies.constEnd() && !it->isEmpty() && text.contains(*it))
            continue;  // present with the same body
        // OR REPLACE takes the place of the old function by itself; a plain CREATE needs the DROP
        // first, and is skipped when that fails.
        if (it != bodies.constEnd() && m.captured(1).isEmpty()
            && !run(QStringLiteral("DROP FUNCTION IF EXISTS ") + name))
            continue;
        run(text);
    }
    return m_report.failed == failedBefore;
}

// Creates the server database, or attaches its files, before a scan can connect to it. The local
// kind has nothing to do here, as fnkCreateDBAccess makes its file.
bool SchemaBuild::DBSQLOlustur(const QString& database, QString folder, QString fileName, const Executor& master,
                               const std::function<bool()>& databaseExists,
                               const std::function<bool(const QString&)>& serverFileExists, const QString& logFolder)
{
    if (m_kind == Kind::Local)
        return true;
    folder = folder.trimmed();
    if (fileName.trimmed().isEmpty())
        fileName = QStringLiteral("VNuvestaDB");
    // Names go into the statement as they are: only plain names are taken.
    if (!isPlainIdentifier(database) || !isPlainIdentifier(fileName)) {
        fail(QStringLiteral("CREATE DATABASE"), QStringLiteral("geçersiz veritabanı ya da dosya adı: ") + database
                                                    + QStringLiteral(" / ") + fileName);
        return false;
    }
    // An existing database is success and is left untouched.
    if (databaseExists && databaseExists())
        return true;
    // The database does not exist yet, so the statement has to run through the master executor.
    // The previous one is put back on both ways out, or later statements would go to the wrong
    // place.
    const Executor keep = m_exec;
    if (master)
        m_exec = master;
    if (m_kind == Kind::MySql) {
        const bool ok = run(ddl::mysqlCreateDatabase(database));
        m_exec = keep;
        return ok;
    }
    // Data files of an earlier database in the folder are attached; the
    // server says whether they are there.
    const bool attach = !folder.isEmpty() && serverFileExists &&
                        serverFileExists(SQLServerDosyalari::Yol(folder, fileName + QStringLiteral(".mdf")));
    const QString sql = attach ? ddl::sqlServerAttachDatabase(database, folder, fileName, logFolder.trimmed())
                               : ddl::sqlServerCreateDatabase(database, folder, fileName, logFolder.trimmed(), m_fileSizes);
    const bool ok = run(sql);
    m_exec = keep;
    return ok;
}

// Runs the complete scan and may be repeated, since steps already done are found and skipped or
// replaced. The report is not reset here, so earlier failures of the same object also count
// against the result.
bool SchemaBuild::TaramaBaslat()
{
    // Until this scan is complete the database holds no complete scan.
    setVersion(QString());
    // The root tables come first: the company and period lists read below are in them, and on a
    // new database the seeds supply the first entries.
    TabloOlustur(QString(), true);
    if (m_kind == Kind::SqlServer && !fnkStoredProcCreate(QStringLiteral("Kx_1_1_"), true))
        status(QStringLiteral("Stored Proc Üretme Hatası ") + m_report.failures.value(m_report.failures.size() - 1));
    fnkMySqlFonksiyonOlustur();
    if (m_conn) {
        // The ids are read into a list and the query ends with its block. Tables are then built
        // with no open cursor on the connection, which could block schema changes.
        QList<int> companies;
        {
            ++m_report.statements;
            const QString sql = m_includeDeleted
                                    ? QStringLiteral("SELECT SirketID FROM SirketKarti ORDER BY SirketID")
                                    : QStringLiteral("SELECT SirketID FROM SirketKarti WHERE (Silindi=0 OR Silindi IS NULL) "
                                                     "ORDER BY SirketID");
            QSqlQuery q = m_conn->query(sql);
            // An inactive query failed; without this test it would look like a database without
            // companies and the scan would pass as complete.
            if (!q.isActive())
                fail(sql, m_conn->lastError());
            while (q.next())
                companies << q.value(0).toInt();
        }
        for (int sirketId : companies) {
            progress(QStringLiteral("Şirket taranıyor...."));
            QList<int> periods;
            {
                ++m_report.statements;
                const QString sql =
                    QStringLiteral("SELECT DonemID FROM CalismaYili WHERE BagliSirketID=? ORDER BY DonemID");
                QSqlQuery q = m_conn->query(sql, {sirketId});
                if (!q.isActive())
                    fail(sql, m_conn->lastError());
                while (q.next())
                    periods << q.value(0).toInt();
            }
            for (int donemId : periods) {
                progress(QStringLiteral("Dönem taranıyor...."));
                // The result is not tested, so one faulty period does not keep the others from
                // being built. Its failures are in the report and keep the version mark from being
                // set.
                TabloOlustur(tabloOnEki(sirketId, donemId), false);
            }
        }
        // Last: the mark of a complete scan.
        if (m_report.ok())
            setVersion(catalogVersion(m_catalog));
    }
    status(QStringLiteral("Kurulum denetimi tamamlandı: %1 komut çalıştı, %2 komut hatalı.")
               .arg(m_report.statements).arg(m_report.failed));
    // Read after the mark is written, so a mark that could not be stored makes the scan fail as
    // well.
    return m_report.ok();
}

// ---------------------------------------------------------------------------
// Local files

int SchemaBuild::fnkCreateDBAccess(const QString& dataBaseAdi, const QString& iDirectory)
{
    const QString path = QDir(iDirectory).filePath(dataBaseAdi);
    if (QFileInfo::exists(path))
        return 0;
    if (dataBaseAdi.trimmed().isEmpty() || !QFileInfo(iDirectory).isDir())
        return -1;
    vn::db::ConnectionParams p;
    p.kind = Kind::Local;
    p.path = path;
    QString error;
    // Opening the local engine on a new path creates the database file.
    auto conn = vn::db::Connection::open(p, &error);
    if (!conn)
        return -1;
    // Business data: the owner's only, whatever the process's mask.
    vn::sys::makeDatabaseOwnerOnly(path);
    // The connection is closed before the check, so the file is looked at in its final state.
    conn.reset();
    // SQLite can open a path successfully without having written a file, so the file itself
    // decides the result.
    return QFileInfo::exists(path) ? 0 : -1;
}

bool SchemaBuild::AyarDosyasiOlustur(const QString& programDizini, QString* error)
{
    // One implementation of the settings file, shared with the settings store.
    return ::AyarDosyasiOlustur(QDir(programDizini).filePath(ayarDosyasiAdi()), error);
}

}  // namespace vn::database
