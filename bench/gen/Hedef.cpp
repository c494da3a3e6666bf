/*
 * Opens, recreates, measures and stamps the databases that the benchmarks work on, each either a
 * local file or a database on a MariaDB server named by environment variables. An existing target
 * is opened as it stands by one function, while another deletes whatever is there and starts
 * empty. A small stamp table records the options and the catalogue signature a database was made
 * with. A caller can compare the stored stamp with a freshly computed one to tell whether the data
 * still fits.
 */
#include "bench/gen/Uretici.h"

#include "common/SchemaBuild.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vn::gen {

// Returns false and leaves p untouched when no host is set. The database name is not filled in
// here, since bosHedef() first connects without one. A missing or non-numeric port becomes 0.
bool mariadbSunucusu(vn::db::ConnectionParams* p)
{
    if (qEnvironmentVariableIsEmpty("VN_MARIADB_HOST"))
        return false;
    p->kind = vn::db::Kind::MySql;
    p->host = qEnvironmentVariable("VN_MARIADB_HOST");
    p->port = qEnvironmentVariableIntValue("VN_MARIADB_PORT");
    p->user = qEnvironmentVariable("VN_MARIADB_USER");
    p->password = qEnvironmentVariable("VN_MARIADB_PASSWORD");
    return true;
}

namespace {
// Accepts ASCII letters, digits and underscores only. The limit of 128 matters because Qt counts ğ
// or ş as letters too; an empty name or one like a-b is refused.
bool duzAd(const QString& ad)
{
    if (ad.isEmpty())
        return false;
    for (QChar ch : ad)
        if (!(ch.isLetterOrNumber() && ch.unicode() < 128) && ch != u'_')
            return false;
    return true;
}
}  // namespace

std::unique_ptr<vn::db::Connection> hedefiAc(const Hedef& h, QString* hata)
{
    vn::db::ConnectionParams p;
    if (h.kind == vn::db::Kind::Local) {
        // bosHedef() relies on open() creating a missing file, so a mistyped path has to be
        // refused here or it would yield an empty database.
        if (!QFileInfo(h.dosya).isFile()) {
            *hata = QStringLiteral("Veri dosyası yok: ") + h.dosya;
            return nullptr;
        }
        p.kind = vn::db::Kind::Local;
        p.path = h.dosya;
    } else {
        if (!mariadbSunucusu(&p)) {
            *hata = QStringLiteral("MariaDB sunucusu verilmedi (VN_MARIADB_HOST)");
            return nullptr;
        }
        p.database = h.veritabani;
    }
    return vn::db::Connection::open(p, hata);
}

// Destroys the existing target: the local file or the whole server database is removed before the
// new one is opened.
std::unique_ptr<vn::db::Connection> bosHedef(const Hedef& h, QString* hata)
{
    if (h.kind == vn::db::Kind::Local) {
        QDir().mkpath(QFileInfo(h.dosya).absolutePath());
        // The side files go as well, because a log or journal left behind belongs to the old
        // database, not to the new file of the same name. Removing a file that does not exist does
        // no harm.
        for (const char* ek : {"", "-wal", "-shm", "-journal"})
            QFile::remove(h.dosya + QLatin1String(ek));
        vn::db::ConnectionParams p;
        p.kind = vn::db::Kind::Local;
        p.path = h.dosya;
        return vn::db::Connection::open(p, hata);
    }
    vn::db::ConnectionParams p;
    if (!mariadbSunucusu(&p)) {
        *hata = QStringLiteral("MariaDB sunucusu verilmedi (VN_MARIADB_HOST)");
        return nullptr;
    }
    // The name goes into DDL text: only a plain identifier is taken.
    if (!duzAd(h.veritabani)) {
        *hata = QStringLiteral("Geçersiz veri tabanı adı: ") + h.veritabani;
        return nullptr;
    }
    // The first connection names no database, as the target may not exist yet. Once it has been
    // created, a second connection is opened into it.
    auto sunucu = vn::db::Connection::open(p, hata);
    if (!sunucu)
        return nullptr;
    if (!sunucu->exec(QStringLiteral("DROP DATABASE IF EXISTS ") + h.veritabani) ||
        !sunucu->exec(vn::database::ddl::mysqlCreateDatabase(h.veritabani))) {
        *hata = sunucu->lastError();
        return nullptr;
    }
    p.database = h.veritabani;
    return vn::db::Connection::open(p, hata);
}

// For a local file the write-ahead log is added, since recent changes may not have reached the
// main file yet; a missing file counts as 0. On the server it is the data plus the indexes of all
// tables in the database.
qint64 hedefBoyutu(vn::db::Connection& c, const Hedef& h)
{
    if (h.kind == vn::db::Kind::Local) {
        qint64 n = 0;
        for (const char* ek : {"", "-wal"})
            n += QFileInfo(h.dosya + QLatin1String(ek)).size();
        return n;
    }
    return c.scalar(QStringLiteral("SELECT SUM(data_length + index_length) FROM information_schema.tables "
                                   "WHERE table_schema = ?"),
                    {h.veritabani})
        .toLongLong();
}

// Fills in both the file and the database name, whatever the kind. Size orta with seed 7 gives
// orta-7.data and vnbench_orta_7; the size text must be plain ASCII for bosHedef() to accept the
// latter.
Hedef varsayilanHedef(vn::db::Kind kind, const QString& klasor, const QString& boyut, quint64 tohum)
{
    Hedef h;
    h.kind = kind;
    h.dosya = QDir(klasor).absoluteFilePath(QStringLiteral("%1-%2.data").arg(boyut).arg(tohum));
    h.veritabani = QStringLiteral("vnbench_%1_%2").arg(boyut).arg(tohum);
    return h;
}

namespace {
const QString kDamgaTablosu = QStringLiteral("VnBenchImza");
}

QString damga(const Secenekler& s)
{
    return s.imza() + QStringLiteral(" katalog=") + katalogImzasi();
}

// An empty result means that the database has no stamp table.
QString damgaOku(vn::db::Connection& c)
{
    if (!c.hasTable(kDamgaTablosu))
        return {};
    return c.scalar(QStringLiteral("Select Imza From ") + kDamgaTablosu).toString();
}

// Meant for a newly created database: the table is created without an existence check, so a second
// call fails. The cached metadata is dropped afterwards so that hasTable() in damgaOku() can see
// the new table.
bool damgaYaz(vn::db::Connection& c, const Secenekler& s, QString* hata)
{
    const bool ok = c.exec(QStringLiteral("CREATE TABLE %1 (Imza VARCHAR(250))").arg(kDamgaTablosu)) &&
                    c.exec(QStringLiteral("INSERT INTO %1 (Imza) VALUES (?)").arg(kDamgaTablosu), {damga(s)});
    if (!ok && hata)
        *hata = c.lastError();
    c.invalidateMetadata();
    return ok;
}

}  // namespace vn::gen
