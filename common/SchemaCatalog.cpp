/*
 * Keeps the schema catalog as lists of tables and procedures and moves it between text
 * definitions, memory and an SQLite file. The parse functions append to the lists and renumber the
 * ids, validate reports what breaks the rules, write stores the lists and load replaces them with
 * a file's contents. None of the parse, write or load steps calls validate, so a caller that needs
 * a checked catalog has to run it itself. In the file, columns and indexes find their table by its
 * id, so the ids must be current when write runs. write and load each open an SQLite connection
 * under a name of its own and remove it before returning.
 */
#include "common/SchemaCatalog.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace vn::database {

namespace {

// Qt keeps connections by name for the whole process, and adding a name already in use replaces
// the earlier connection. The counter gives each write or load its own name, also when several
// threads use catalogs.
QAtomicInt g_catalogConnections;

// Longest table name: the longest prefix "Kx_" + two ids must still fit the
// 64 characters of the strictest engine.
constexpr int kMaxTableName = 50;
// SQLite does not enforce the declared VARCHAR(50) of the catalog file, so validate has to hold
// names to this length.
constexpr int kMaxColumnName = 50;
// Index names get the table prefix too: 48 plus the 15 characters of kLongestPrefix makes 63,
// which still fits in 64.
constexpr int kMaxIndexName = 48;
// Stands in for a real prefix when validate measures procedure names.
constexpr char kLongestPrefix[] = "Kx_99999_99999_";

QString connectionName()
{
    // Relaxed ordering is enough: the numbers only have to differ, they guard no other data.
    return QStringLiteral("vn_catalog_%1").arg(g_catalogConnections.fetchAndAddRelaxed(1));
}

// True only for text, ntext and the (max) forms. A sized type such as varchar(4000) is not long
// text here; its length comes from textLength.
bool isLongTextType(const QString& type)
{
    static const QRegularExpression re(QStringLiteral("^(n?text|n?varchar\\(max\\))$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(type.trimmed()).hasMatch();
}

// The length of a (n)char/(n)varchar type, 0 for other types.
int textLength(const QString& type)
{
    // nvarchar(50) gives 50 and char(10) gives 10. varchar(max) gives 0 like a number type does,
    // so it has to be caught by isLongTextType first.
    static const QRegularExpression re(QStringLiteral("^n?(?:var)?char\\(([0-9]+)\\)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(type.trimmed());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Splits "Name Type default value" into its parts; the default may hold blanks.
bool splitColumnLine(const QString& line, CatalogColumn* col, QString* error)
{
    // The type may hold no blank: "Tutar decimal(18,2) default 0" splits into three parts, while
    // "decimal(18, 2)" fails the whole line. The word default must be in lower case; everything
    // after it belongs to the value, so 'a b' stays in one piece.
    static const QRegularExpression re(
        QStringLiteral("^(\\S+)\\s+(\\S+)(?:\\s+default\\s+(.+))?$"));
    const auto m = re.match(line);
    if (!m.hasMatch()) {
        *error = QStringLiteral("sütun satırı anlaşılmadı: %1").arg(line);
        return false;
    }
    col->name = m.captured(1);
    col->type = m.captured(2);
    // Without a default clause the third group is empty, so an empty defaultValue means that the
    // column has no default.
    col->defaultValue = m.captured(3).trimmed();
    return true;
}

// Runs one statement on the catalog file; false with the error text.
bool run(QSqlQuery& q, const QString& sql, QString* error)
{
    if (q.exec(sql))
        return true;
    if (error)
        *error = q.lastError().text() + QStringLiteral(" [") + sql + QStringLiteral("]");
    return false;
}

}  // namespace

// Ignores case. The pointer leads into this table's column list and is good only until that list
// changes; null when the column is missing.
const CatalogColumn* CatalogTable::column(const QString& n) const
{
    for (const auto& c : columns)
        if (c.name.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Returns the first identity column, or an empty text when there is none; validate reports a table
// with more than one.
QString CatalogTable::identityColumn() const
{
    for (const auto& c : columns)
        if (c.isIdentity())
            return c.name;
    return {};
}

// Accepts ASCII letters, digits and underscores with no digit in front, up to 64 characters;
// "1Stok" and "Açıklama" are refused. Table, column and index names get tighter length limits in
// validate.
bool isPlainIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return !name.isEmpty() && name.size() <= 64 && re.match(name).hasMatch();
}

// The empty prefix is valid and belongs to the root tables. Otherwise the form is the one
// tabloOnEki builds: "Kx_12_3_" passes, "Kx_12_" does not. Nine digits at most keep each id within
// an int.
bool isTablePrefix(const QString& prefix)
{
    static const QRegularExpression re(QStringLiteral("^Kx_[0-9]{1,9}_[0-9]{1,9}_$"));
    return prefix.isEmpty() || re.match(prefix).hasMatch();
}

// The type is not trimmed here, so the caller passes it without blanks around it. Lengths run from
// 1 to 9999 without a leading zero: nvarchar(50) and varchar(max) pass, nvarchar(0) and float(53)
// do not.
bool isCatalogType(const QString& type)
{
    // The identity type is accepted in capitals only; "id" falls through to the pattern, which
    // does not list it. The other types match in any case.
    if (type == QLatin1String("ID"))
        return true;
    static const QRegularExpression re(
        QStringLiteral("^(int|integer|smallint|bigint|tinyint|float|real|money|bit|datetime|date|text|ntext"
                       "|n?varchar\\((?:[1-9][0-9]{0,3}|max)\\)"
                       "|n?char\\([1-9][0-9]{0,3}\\)"
                       "|(?:decimal|numeric)\\([1-9][0-9]?(?:,[0-9]{1,2})?\\))$"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(type).hasMatch();
}

// A default is a plain number or a quoted text with inner quotes doubled: -1, 0.5 and 'a''b' pass,
// while .5, 'a'b' and a call such as getdate() are refused.
bool isLiteralDefault(const QString& value)
{
    static const QRegularExpression re(QStringLiteral("^(-?[0-9]+(\\.[0-9]+)?|'([^']|'')*')$"));
    return re.match(value).hasMatch();
}

// A catalog beside the executable wins over the one in the share folder. The result is empty when
// neither exists, which load then reports as not found. The application object must exist first,
// since Qt takes the folder from it.
QString SchemaCatalog::defaultPath()
{
    const QString dir = QCoreApplication::applicationDirPath();
    const QStringList candidates = {
        QDir(dir).filePath(fileName()),
        QDir(dir).filePath(QStringLiteral("../share/vnuvesta/") + fileName()),
    };
    for (const QString& p : candidates)
        if (QFileInfo::exists(p))
            return QDir::cleanPath(p);
    return {};
}

// Returns copies in catalog order, so changing them leaves the catalog as it was.
QList<CatalogTable> SchemaCatalog::tables(bool root) const
{
    QList<CatalogTable> out;
    for (const auto& t : m_tables)
        if (t.root == root)
            out << t;
    return out;
}

// The pointer leads into m_tables: a later parseTables or load can leave it dangling.
const CatalogTable* SchemaCatalog::table(const QString& name) const
{
    for (const auto& t : m_tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// Lets the caller edit a table in place. Columns added this way need renumber before write,
// because their ids become primary keys in the file.
CatalogTable* SchemaCatalog::table(const QString& name)
{
    for (auto& t : m_tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// The copies still carry the prefix placeholder in names and texts; it has to be replaced before
// the statements are issued.
QList<CatalogProcedure> SchemaCatalog::procedures(bool root) const
{
    QList<CatalogProcedure> out;
    for (const auto& p : m_procedures)
        if (p.root == root)
            out << p;
    return out;
}

// Ids follow position and start at 1. Column ids run on across tables: with three columns in the
// first table and two in the second, they are 1 to 3 and 4 to 5. Adding something in the middle
// therefore shifts the ids after it.
void SchemaCatalog::renumber()
{
    int alan = 0;
    for (int i = 0; i < m_tables.size(); ++i) {
        m_tables[i].tabloId = i + 1;
        for (auto& c : m_tables[i].columns)
            c.alanId = ++alan;
    }
    for (int i = 0; i < m_procedures.size(); ++i)
        m_procedures[i].id = i + 1;
}

// Adds to the tables already held, so several files can be read one after another. Faulty lines
// are reported and skipped while the good ones stay, so a false result leaves a partly filled
// catalog. errors must not be null.
bool SchemaCatalog::parseTables(const QString& text, const QString& file, QStringList* errors)
{
    static const QRegularExpression tableRe(
        QStringLiteral("^table\\s+(\\S+)\\s+(root|company)(?:\\s+\"([^\"]*)\")?\\s*$"));
    static const QRegularExpression indexRe(
        QStringLiteral("^(unique\\s+)?index\\s+(\\S+)\\s*\\(([^)]*)\\)\\s*$"));
    // The list may already hold messages from earlier files; comparing counts makes the result
    // speak for this text only.
    const int errorsBefore = errors->size();
    CatalogTable* current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QString where = QStringLiteral("%1:%2: ").arg(file).arg(i + 1);
        if (line.startsWith(QLatin1String("table"))) {
            const auto m = tableRe.match(line);
            if (!m.hasMatch()) {
                *errors << where + QStringLiteral("tablo satırı anlaşılmadı: ") + line;
                // Dropping the current table keeps the lines under a broken header from landing in
                // the table before it. Each of them is reported instead, until the next good table
                // line.
                current = nullptr;
                continue;
            }
            CatalogTable t;
            t.name = m.captured(1);
            t.root = m.captured(2) == QLatin1String("root");
            t.description = m.captured(3);
            m_tables << t;
            // The append may move the list's elements, so the pointer is taken anew after each one
            // and nothing is appended while it is in use.
            current = &m_tables.last();
            continue;
        }
        if (!current) {
            *errors << where + QStringLiteral("tablo satırından önce sütun: ") + line;
            continue;
        }
        // The blank after unique matters: a column line such as "uniqueNo int" is still read as a
        // column.
        if (line.startsWith(QLatin1String("index")) || line.startsWith(QLatin1String("unique "))) {
            const auto m = indexRe.match(line);
            if (!m.hasMatch()) {
                *errors << where + QStringLiteral("indeks satırı anlaşılmadı: ") + line;
                continue;
            }
            CatalogIndex ix;
            ix.unique = m.hasCaptured(1);
            ix.name = m.captured(2);
            // Empty parts are dropped, so "(A,,B)" gives A and B. "()" gives no columns at all,
            // which passes here and is reported by validate.
            for (const QString& c : m.captured(3).split(QLatin1Char(','), Qt::SkipEmptyParts))
                ix.columns << c.trimmed();
            current->indexes << ix;
            continue;
        }
        CatalogColumn col;
        QString err;
        if (!splitColumnLine(line, &col, &err)) {
            *errors << where + err;
            continue;
        }
        current->columns << col;
    }
    renumber();
    return errors->size() == errorsBefore;
}

// Unlike parseTables, this takes all or nothing: the procedure is added only when name, scope and
// text are all there, and each missing part gets its own message.
bool SchemaCatalog::parseProcedure(const QString& text, const QString& file, QStringList* errors)
{
    static const QRegularExpression headerRe(QStringLiteral("^--\\s*(name|scope):\\s*(.*)$"));
    CatalogProcedure p;
    QString scope;
    QStringList lines = text.split(QLatin1Char('\n'));
    int body = 0;
    for (; body < lines.size(); ++body) {
        // The first line that is not a name or scope line ends the header, even a blank line or
        // another comment, and the command starts there. When a header line is repeated, the last
        // one counts.
        const auto m = headerRe.match(lines[body].trimmed());
        if (!m.hasMatch())
            break;
        if (m.captured(1) == QLatin1String("name"))
            p.name = m.captured(2).trimmed();
        else
            scope = m.captured(2).trimmed();
    }
    p.command = lines.mid(body).join(QLatin1Char('\n')).trimmed();
    const int errorsBefore = errors->size();
    if (p.name.isEmpty())
        *errors << file + QStringLiteral(": \"-- name:\" satırı yok");
    if (scope != QLatin1String("root") && scope != QLatin1String("company"))
        *errors << file + QStringLiteral(": \"-- scope: root|company\" satırı yok");
    if (p.command.isEmpty())
        *errors << file + QStringLiteral(": yordam metni boş");
    if (errors->size() != errorsBefore)
        return false;
    p.root = scope == QLatin1String("root");
    m_procedures << p;
    renumber();
    return true;
}

// Changes nothing and goes through the whole catalog instead of stopping at the first problem; an
// empty list means that every rule holds.
QStringList SchemaCatalog::validate() const
{
    QStringList e;
    QSet<QString> tableNames;
    // One set for all tables, because an index is created under prefix and index name without its
    // table's name. Two equal names under one prefix would clash on engines such as SQLite, where
    // index names are unique per database.
    QSet<QString> indexNames;
    for (const auto& t : m_tables) {
        const QString tn = QStringLiteral("%1: ").arg(t.name);
        if (!isPlainIdentifier(t.name) || t.name.size() > kMaxTableName)
            e << tn + QStringLiteral("tablo adı düz bir ad değil ya da çok uzun");
        // Lower case makes Stok and STOK the same table, in line with table(), which would find
        // only the first of them.
        if (tableNames.contains(t.name.toLower()))
            e << tn + QStringLiteral("tablo iki kez tanımlı");
        tableNames.insert(t.name.toLower());
        // This limit and the 50 for types and defaults below match the column widths declared in
        // write.
        if (t.description.size() > 50)
            e << tn + QStringLiteral("açıklama 50 karakterden uzun");
        if (t.columns.isEmpty())
            e << tn + QStringLiteral("sütunu yok");
        QSet<QString> columnNames;
        int identities = 0;
        for (const auto& c : t.columns) {
            const QString cn = QStringLiteral("%1.%2: ").arg(t.name, c.name);
            if (!isPlainIdentifier(c.name) || c.name.size() > kMaxColumnName)
                e << cn + QStringLiteral("sütun adı düz bir ad değil ya da çok uzun");
            if (c.name.compare(QLatin1String("KxmID"), Qt::CaseInsensitive) == 0)
                e << cn + QStringLiteral("KxmID her tabloya kurulumca eklenir; katalogda yer almaz");
            if (columnNames.contains(c.name.toLower()))
                e << cn + QStringLiteral("sütun iki kez tanımlı");
            columnNames.insert(c.name.toLower());
            if (!isCatalogType(c.type) || c.type.size() > 50)
                e << cn + QStringLiteral("bilinmeyen tür ") + c.type;
            if (c.isIdentity()) {
                ++identities;
                if (!c.defaultValue.isEmpty())
                    e << cn + QStringLiteral("kimlik sütununun varsayılanı olmaz");
            }
            if (!c.defaultValue.isEmpty() && (!isLiteralDefault(c.defaultValue) || c.defaultValue.size() > 50))
                e << cn + QStringLiteral("varsayılan değer düz bir sabit değil: ") + c.defaultValue;
            // A bit column must state its default: an empty one is neither 0 nor 1 and is reported
            // as well.
            if (c.type.compare(QLatin1String("bit"), Qt::CaseInsensitive) == 0 && c.defaultValue != QLatin1String("0")
                && c.defaultValue != QLatin1String("1"))
                e << cn + QStringLiteral("mantıksal sütunun varsayılanı 0 ya da 1 olmalı");
        }
        if (identities > 1)
            e << tn + QStringLiteral("birden çok kimlik sütunu");
        for (const auto& ix : t.indexes) {
            const QString in = QStringLiteral("%1/%2: ").arg(t.name, ix.name);
            if (!isPlainIdentifier(ix.name) || ix.name.size() > kMaxIndexName)
                e << in + QStringLiteral("indeks adı düz bir ad değil ya da çok uzun");
            if (indexNames.contains(ix.name.toLower()))
                e << in + QStringLiteral("indeks adı iki kez kullanılmış");
            indexNames.insert(ix.name.toLower());
            if (ix.columns.isEmpty())
                e << in + QStringLiteral("indeksin sütunu yok");
            for (const QString& c : ix.columns) {
                // The order of the tests matters. A missing column has no type to look at, and a
                // (max) type has length 0 in textLength, so only the long text test catches it. A
                // unique index takes nvarchar(255) but not nvarchar(256); a plain index takes
                // both.
                const CatalogColumn* col = t.column(c);
                if (!col)
                    e << in + QStringLiteral("tabloda olmayan sütun ") + c;
                else if (isLongTextType(col->type))
                    e << in + QStringLiteral("uzun metin sütunu indekslenemez: ") + c;
                else if (ix.unique && textLength(col->type) > 255)
                    // MariaDB indexes such a column by its first 255
                    // characters only: longer names would clash.
                    e << in + QStringLiteral("tekil indeksin metin sütunu 255 karakterden uzun: ") + c;
            }
        }
    }
    QSet<QString> procNames;
    for (const auto& p : m_procedures) {
        const QString pn = p.name + QStringLiteral(": ");
        const bool hasPlaceholder = p.name.contains(QLatin1String(kPrefixPlaceholder));
        // The name is tested with the sample prefix and with none. Beside one placeholder 49
        // characters still fit, since 49 + 15 = 64. The bare form must also be a valid name, so a
        // digit may not follow a leading placeholder.
        QString sample = p.name;
        sample.replace(QLatin1String(kPrefixPlaceholder), QLatin1String(kLongestPrefix));
        QString bare = p.name;
        bare.replace(QLatin1String(kPrefixPlaceholder), QString());
        if (!isPlainIdentifier(sample) || !isPlainIdentifier(bare))
            e << pn + QStringLiteral("yordam adı düz bir ad değil ya da çok uzun");
        // Without the placeholder every company's procedure would have the same name, and creating
        // one would drop the one made before it.
        if (!p.root && !hasPlaceholder)
            e << pn + QStringLiteral("şirket yordamının adında önek yeri yok");
        if (!p.command.contains(QLatin1String("CREATE PROCEDURE"), Qt::CaseInsensitive))
            e << pn + QStringLiteral("metin CREATE PROCEDURE içermiyor");
        if (procNames.contains(p.name.toLower()))
            e << pn + QStringLiteral("yordam iki kez tanımlı");
        procNames.insert(p.name.toLower());
    }
    return e;
}

// Builds the whole file under a temporary name and puts it at path only after the commit, so a
// failure while filling it leaves an existing catalog untouched.
bool SchemaCatalog::write(const QString& path, QString* error) const
{
    const QString tmp = path + QStringLiteral(".tmp");
    // Tables in a leftover temporary file would make the CREATE TABLE statements below fail.
    QFile::remove(tmp);
    const QString name = connectionName();
    bool ok = true;
    {
        // The inner block destroys db and q before removeDatabase runs; Qt warns about a
        // connection still in use when either is alive at that point.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(tmp);
        if (!db.open()) {
            if (error)
                *error = db.lastError().text();
            ok = false;
        }
        QSqlQuery q(db);
        const QStringList ddl = {
            QStringLiteral("CREATE TABLE Tablo (TabloID INTEGER PRIMARY KEY, VeriTabaniID INT DEFAULT 1, "
                           "TabloAdi VARCHAR(50), Aciklama VARCHAR(50), KokDizin BIT NOT NULL DEFAULT 0)"),
            QStringLiteral("CREATE TABLE AlanOzellik (AlanID INTEGER PRIMARY KEY, VeriTabaniID INT DEFAULT 1, "
                           "TabloID INT, TabloAdi VARCHAR(50), AlanAdi VARCHAR(50), Turu VARCHAR(50), "
                           "VarSayilanDeger VARCHAR(50), Degistirme BIT NOT NULL DEFAULT 0, YeniAlanAdi VARCHAR(50), "
                           "YeniAlanTuru VARCHAR(50), Baslik VARCHAR(50), KisaBaslik VARCHAR(50), "
                           "Aciklama VARCHAR(255))"),
            QStringLiteral("CREATE TABLE StoredProcTBL (StoredID INTEGER PRIMARY KEY, StoredName TEXT, "
                           "Command TEXT, KokDizin BIT NOT NULL DEFAULT 0)"),
            // Our own addition: readers that know only the first three ignore it.
            QStringLiteral("CREATE TABLE Indeksler (IndeksID INTEGER PRIMARY KEY, TabloID INT, "
                           "TabloAdi VARCHAR(50), IndeksAdi VARCHAR(64), Alanlar VARCHAR(255), "
                           "Tekil BIT NOT NULL DEFAULT 0)"),
        };
        // ok is tested first, so nothing runs on a file that did not open. One transaction also
        // spares SQLite a disk sync for each insert.
        ok = ok && db.transaction();
        for (const QString& s : ddl)
            ok = ok && run(q, s, error);
        // Index ids are given out only here; load uses them just to restore the order.
        int indexId = 0;
        for (const auto& t : m_tables) {
            // Stopping at the first failure, here and in the loops below, keeps q.lastError() on
            // the statement that failed.
            if (!ok)
                break;
            // VeriTabaniID is not listed and takes its default of 1, for the columns below too.
            q.prepare(QStringLiteral("INSERT INTO Tablo (TabloID, TabloAdi, Aciklama, KokDizin) VALUES (?,?,?,?)"));
            q.addBindValue(t.tabloId);
            q.addBindValue(t.name);
            q.addBindValue(t.description);
            q.addBindValue(t.root ? 1 : 0);
            ok = q.exec();
            for (const auto& c : t.columns) {
                if (!ok)
                    break;
                q.prepare(QStringLiteral("INSERT INTO AlanOzellik (AlanID, TabloID, TabloAdi, AlanAdi, Turu, "
                                         "VarSayilanDeger, Baslik) VALUES (?,?,?,?,?,?,?)"));
                q.addBindValue(c.alanId);
                q.addBindValue(t.tabloId);
                q.addBindValue(t.name);
                q.addBindValue(c.name);
                q.addBindValue(c.type);
                q.addBindValue(c.defaultValue);
                q.addBindValue(c.caption);
                ok = q.exec();
            }
            for (const auto& ix : t.indexes) {
                if (!ok)
                    break;
                q.prepare(QStringLiteral("INSERT INTO Indeksler (IndeksID, TabloID, TabloAdi, IndeksAdi, Alanlar, Tekil) "
                                         "VALUES (?,?,?,?,?,?)"));
                q.addBindValue(++indexId);
                q.addBindValue(t.tabloId);
                q.addBindValue(t.name);
                q.addBindValue(ix.name);
                // load splits this text at the commas again, which works because a valid column
                // name cannot hold one.
                q.addBindValue(ix.columns.join(QLatin1Char(',')));
                q.addBindValue(ix.unique ? 1 : 0);
                ok = q.exec();
            }
        }
        for (const auto& p : m_procedures) {
            if (!ok)
                break;
            q.prepare(QStringLiteral("INSERT INTO StoredProcTBL (StoredID, StoredName, Command, KokDizin) "
                                     "VALUES (?,?,?,?)"));
            q.addBindValue(p.id);
            q.addBindValue(p.name);
            q.addBindValue(p.command);
            q.addBindValue(p.root ? 1 : 0);
            ok = q.exec();
        }
        // Opening and run have already written their own text; this covers the inserts, whose
        // failures set only ok. It relies on the caller's string being empty at the start.
        if (!ok && error && error->isEmpty())
            *error = q.lastError().text();
        if (ok)
            ok = db.commit();
        else
            db.rollback();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (ok) {
        // QFile::rename does not overwrite, so the old file has to go first. The new one is
        // committed and closed by now.
        QFile::remove(path);
        ok = QFile::rename(tmp, path);
        if (!ok && error)
            *error = QStringLiteral("%1 yazılamadı").arg(path);
    }
    if (!ok)
        QFile::remove(tmp);
    return ok;
}

// Replaces whatever the catalog held, and leaves it empty on failure. Ids are taken from the file
// as they are and are not renumbered.
bool SchemaCatalog::load(const QString& path, QString* error)
{
    m_tables.clear();
    m_procedures.clear();
    if (!QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("Şema kataloğu bulunamadı: %1").arg(path);
        return false;
    }
    const QString name = connectionName();
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // Read-only, so loading never creates or alters the file and also works where the user may
        // not write.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            if (error)
                *error = db.lastError().text();
            ok = false;
        }
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // Tables come first, because the column and index rows below are attached to them by
        // TabloID.
        if (ok && q.exec(QStringLiteral("SELECT TabloID, TabloAdi, Aciklama, KokDizin FROM Tablo ORDER BY TabloID"))) {
            while (q.next()) {
                CatalogTable t;
                t.tabloId = q.value(0).toInt();
                t.name = q.value(1).toString().trimmed();
                t.description = q.value(2).toString();
                t.root = q.value(3).toInt() != 0;
                m_tables << t;
            }
        } else if (ok) {
            ok = false;
            if (error)
                *error = q.lastError().text();
        }
        // Searches by id instead of using it as a position, since ids in a file may have gaps. The
        // pointers hold because m_tables no longer grows from here on.
        auto tableById = [this](int id) -> CatalogTable* {
            for (auto& t : m_tables)
                if (t.tabloId == id)
                    return &t;
            return nullptr;
        };
        if (ok && q.exec(QStringLiteral("SELECT AlanID, TabloID, AlanAdi, Turu, VarSayilanDeger, Baslik "
                                        "FROM AlanOzellik ORDER BY AlanID"))) {
            while (q.next()) {
                CatalogTable* t = tableById(q.value(1).toInt());
                // A column row whose table is missing is passed over without an error; index rows
                // are treated the same way.
                if (!t)
                    continue;
                CatalogColumn c;
                c.alanId = q.value(0).toInt();
                c.name = q.value(2).toString().trimmed();
                c.type = q.value(3).toString().trimmed();
                c.defaultValue = q.value(4).toString().trimmed();
                c.caption = q.value(5).toString();
                t->columns << c;
            }
        } else if (ok) {
            ok = false;
            if (error)
                *error = q.lastError().text();
        }
        if (ok && q.exec(QStringLiteral("SELECT StoredID, StoredName, Command, KokDizin FROM StoredProcTBL "
                                        "ORDER BY StoredID"))) {
            while (q.next()) {
                CatalogProcedure p;
                p.id = q.value(0).toInt();
                p.name = q.value(1).toString();
                p.command = q.value(2).toString();
                p.root = q.value(3).toInt() != 0;
                m_procedures << p;
            }
        } else if (ok) {
            ok = false;
            if (error)
                *error = q.lastError().text();
        }
        // Optional: catalogs written before the index table carry none, those
        // written before unique indexes no Tekil column.
        const bool tekil = ok && q.exec(QStringLiteral("SELECT Tekil FROM Indeksler WHERE 0=1"));
        // A constant 0 takes the place of a missing Tekil, so value(3) exists either way and old
        // indexes load as not unique. When this query fails, load still succeeds and the tables
        // simply have no indexes.
        if (ok && q.exec(QStringLiteral("SELECT TabloID, IndeksAdi, Alanlar, %1 FROM Indeksler ORDER BY IndeksID")
                             .arg(tekil ? QStringLiteral("Tekil") : QStringLiteral("0")))) {
            while (q.next()) {
                CatalogTable* t = tableById(q.value(0).toInt());
                if (!t)
                    continue;
                CatalogIndex ix;
                ix.name = q.value(1).toString().trimmed();
                for (const QString& c : q.value(2).toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
                    ix.columns << c.trimmed();
                ix.unique = q.value(3).toInt() != 0;
                t->indexes << ix;
            }
        }
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!ok) {
        // A failure in a later query must not leave tables without their columns for the caller to
        // use.
        m_tables.clear();
        m_procedures.clear();
    }
    return ok;
}

}  // namespace vn::database
