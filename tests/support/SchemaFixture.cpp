#include "SchemaFixture.h"

#include "common/SchemaBuild.h"
#include "common/SchemaCatalog.h"
#include "SchemaReference.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>

#include <sqlite3.h>

namespace vn::test {

namespace {

// Marks a finished template on MariaDB; never copied.
constexpr char kHazirTablosu[] = "zz_sablon_hazir";

// The template's key: the catalog and this build of the test program (which
// holds the schema build), so a changed catalog or build code makes a new one.
QString sablonAnahtari()
{
    static const QString anahtar = [] {
        QCryptographicHash h(QCryptographicHash::Sha1);
        QFile katalog(vn::database::SchemaCatalog::defaultPath());
        if (katalog.open(QIODevice::ReadOnly))
            h.addData(katalog.readAll());
        const QFileInfo exe(QCoreApplication::applicationFilePath());
        h.addData(QByteArray::number(exe.size()));
        h.addData(exe.lastModified().toString(Qt::ISODateWithMs).toUtf8());
        return QString::fromLatin1(h.result().toHex().left(16));
    }();
    return anahtar;
}

bool kur(vn::db::Connection& c, QString* hata)
{
    return vn::database::SchemaBuild::buildFromShippedCatalog(c, nullptr, hata);
}

// ---------------------------------------------------------------- local engine

// The template file, built once per build of the test program; parallel test
// processes that build it at the same time each rename a complete file.
QString yerelSablon(QString* hata)
{
    static QString hazir;
    if (!hazir.isEmpty())
        return hazir;
    const QString klasor = QStringLiteral(VN_BINARY_DIR "/schema-cache");
    QDir().mkpath(klasor);
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString yol = klasor + u'/' + program + u'-' + sablonAnahtari() + QStringLiteral(".data");
    if (!QFileInfo::exists(yol)) {
        const QString gecici = yol + QStringLiteral(".%1.yeni").arg(QCoreApplication::applicationPid());
        bool tamam = false;
        {
            vn::db::ConnectionParams p;
            p.path = gecici;
            auto c = vn::db::Connection::open(p, hata);
            // One self-contained file that many processes can read at once.
            tamam = c && kur(*c, hata) && c->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        }
        tamam = tamam && (QFile::rename(gecici, yol) || QFileInfo::exists(yol));
        for (const QString& ek : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(gecici + ek);
        if (!tamam)
            return {};
        // Templates of earlier builds of this program are of no more use.
        for (const QString& eski : QDir(klasor).entryList({program + QStringLiteral("-*.data")}, QDir::Files))
            if (klasor + u'/' + eski != yol)
                QFile::remove(klasor + u'/' + eski);
    }
    hazir = yol;
    return hazir;
}

// Copies the template's pages into the test's open, empty database.
bool yerelKopyala(vn::db::Connection& c, const QString& sablon, QString* hata)
{
    const QVariant h = c.database().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) {
        *hata = QStringLiteral("no SQLite handle");
        return false;
    }
    sqlite3* hedef = *static_cast<sqlite3* const*>(h.constData());
    sqlite3* kaynak = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(sablon).constData(), &kaynak, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* b = sqlite3_backup_init(hedef, "main", kaynak, "main");
        if (b) {
            rc = sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        } else {
            rc = sqlite3_errcode(hedef);
        }
    }
    if (rc != SQLITE_OK)
        *hata = QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close(kaynak);
    return rc == SQLITE_OK;
}

// ---------------------------------------------------------------- MariaDB

// A cluster node gives the seeded company and period ids of its own, whatever
// the session asks: they become company 1 and period 1, with their tables
// built under Kx_1_1_ in place of the others.
bool tohumuBireTasi(vn::db::Connection& c, QString* hata)
{
    const QString eski = tohumOnEki(c);
    if (eski == QLatin1String("Kx_1_1_"))
        return true;
    QStringList tablolar;
    {
        QSqlQuery q = c.query(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA=DATABASE() "
                                             "AND TABLE_NAME LIKE ?"),
                              {eski + u'%'});
        while (q.next())
            tablolar << q.value(0).toString();
    }
    bool tamam = c.exec(QStringLiteral("UPDATE SirketKarti SET SirketID=1"))
                 && c.exec(QStringLiteral("UPDATE CalismaYili SET DonemID=1, BagliSirketID=1"));
    for (const QString& t : tablolar)
        tamam = tamam && c.exec(QStringLiteral("DROP TABLE ") + t);
    c.invalidateMetadata();
    if (!tamam) {
        *hata = c.lastError();
        return false;
    }
    vn::database::SchemaBuild b(vn::database::test::shippedCatalog(), c);
    if (!b.TabloOlustur(QStringLiteral("Kx_1_1_"), false)) {
        *hata = b.report().failures.join(u'\n');
        return false;
    }
    c.invalidateMetadata();
    return true;
}

// The template database on the test server, built by the first process that
// needs it while the others wait on its lock.
QString mariadbSablon(QString* hata)
{
    static QString hazir;
    if (!hazir.isEmpty())
        return hazir;
    auto admin = vn::db::Connection::open(mariadbServerParams(), hata);
    if (!admin)
        return {};
    const QString ad = QStringLiteral("vnt_sablon_") + sablonAnahtari();
    if (admin->scalar(QStringLiteral("SELECT GET_LOCK(?, 300)"), {ad}).toInt() != 1) {
        *hata = QStringLiteral("template lock: ") + admin->lastError();
        return {};
    }
    const auto tabloVar = [&](const QString& tablo) {
        return admin
                   ->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA=? "
                                           "AND TABLE_NAME=?"),
                            {ad, tablo})
                   .toInt()
               > 0;
    };
    bool tamam = tabloVar(QString::fromLatin1(kHazirTablosu));
    if (!tamam) {
        // A template left half-built by a killed process is built again.
        tamam = admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(ad))
                && admin->exec(
                    QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4 COLLATE utf8mb4_turkish_ci").arg(ad));
        if (!tamam)
            *hata = admin->lastError();
        if (tamam) {
            vn::db::ConnectionParams p = mariadbServerParams();
            p.database = ad;
            auto c = vn::db::Connection::open(p, hata);
            // The seeded company and period are the fixture's company 1 and
            // period 1 (the tests' prefix Kx_1_1_), as on the local engine,
            // whatever step the server gives ids (a cluster node keeps its
            // own: tohumuBireTasi); rows the tests add take the server's own
            // steps.
            tamam = c && c->exec(QStringLiteral("SET SESSION auto_increment_increment=1, auto_increment_offset=1"))
                    && kur(*c, hata) && tohumuBireTasi(*c, hata)
                    && c->exec(QStringLiteral("CREATE TABLE %1 (x INT)").arg(QString::fromLatin1(kHazirTablosu)));
            if (c && !tamam && hata->isEmpty())
                *hata = c->lastError();
        }
    }
    admin->scalar(QStringLiteral("SELECT RELEASE_LOCK(?)"), {ad});
    if (tamam)
        hazir = ad;
    return hazir;
}

bool mariadbKopyala(vn::db::Connection& c, const QString& sablon, QString* hata)
{
    QStringList tablolar;
    {
        QSqlQuery q = c.query(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA=? "
                                             "AND TABLE_NAME<>? ORDER BY TABLE_NAME"),
                              {sablon, QString::fromLatin1(kHazirTablosu)});
        while (q.next())
            tablolar << q.value(0).toString();
    }
    if (tablolar.isEmpty()) {
        *hata = QStringLiteral("empty template ") + sablon + u' ' + c.lastError();
        return false;
    }
    for (const QString& t : tablolar) {
        if (!c.exec(QStringLiteral("CREATE TABLE %1 LIKE %2.%1").arg(t, sablon))
            || !c.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2.%1").arg(t, sablon))) {
            *hata = c.lastError();
            return false;
        }
    }
    return true;
}

}  // namespace

QString tohumOnEki(vn::db::Connection& c)
{
    const int sirket = c.scalar(QStringLiteral("SELECT MIN(SirketID) FROM SirketKarti")).toInt();
    const int donem =
        c.scalar(QStringLiteral("SELECT MIN(DonemID) FROM CalismaYili WHERE BagliSirketID=?"), {sirket}).toInt();
    return vn::database::SchemaBuild::tabloOnEki(sirket, donem);
}

bool semayiKopyala(vn::db::Connection& db, QString* hata)
{
    bool tamam;
    if (db.kind() == vn::db::Kind::Local) {
        const QString sablon = yerelSablon(hata);
        tamam = !sablon.isEmpty() && yerelKopyala(db, sablon, hata);
    } else {
        const QString sablon = mariadbSablon(hata);
        tamam = !sablon.isEmpty() && mariadbKopyala(db, sablon, hata);
    }
    db.invalidateMetadata();
    return tamam;
}

void SchemaTest::SetUp()
{
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    QString hata;
    ASSERT_TRUE(semayiKopyala(db(), &hata)) << "schema: " << hata.toStdString();
}

}  // namespace vn::test
