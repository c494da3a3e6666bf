/*
 * Builds the SQL Server statements for backup, restore, attach, drop and log shrink, and runs the
 * backup and restore sequences. YedekAl and GeriYukle send their statements one by one through
 * sqlYedekAdim, which calls the given Yurutucu and collects each step and error in the TSonuc they
 * return. The other builders only return text for the caller to run. BaglantiYurutucusu supplies a
 * Yurutucu over a live connection.
 */
#include "common/SQLYedek.h"

#include "common/SQLServerDosyalari.h"
#include "platform/db/Connection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace SQLYedek {

namespace {

// Runs one step and records it; false when it failed.
bool sqlYedekAdim(const Yurutucu& y, const QString& sql, TSonuc& s, QList<QVariantMap>* satirlar = nullptr)
{
    TAdim a;
    a.sql = sql;
    QString hata;
    // An empty executor counts as a failed step, and the fallback message below then stands in for
    // the missing error text.
    a.tamam = y && y(sql, satirlar, &hata);
    if (!a.tamam) {
        a.hata = hata.isEmpty() ? QStringLiteral("Komut çalıştırılamadı.") : hata;
        // Appended, not replaced: after a failed restore, an error from bringing the database
        // online follows the first one.
        s.hata += (s.hata.isEmpty() ? QString() : QStringLiteral("\n")) + a.hata;
    }
    s.adimlar << a;
    return a.tamam;
}

}  // namespace

QString KoseliAd(const QString& ad)
{
    // Replaces in a copy, as replace() changes its object: a]b becomes [a]]b].
    return u'[' + QString(ad).replace(u']', QStringLiteral("]]")) + u']';
}

QString NMetin(const QString& metin)
{
    return QStringLiteral("N'") + QString(metin).replace(u'\'', QStringLiteral("''")) + u'\'';
}

QString YedekDosyasi(const QString& klasor, const QString& ad)
{
    QString k = klasor;
    const QChar ayrac = k.contains(u'\\') && !k.contains(u'/') ? u'\\' : u'/';
    // Trailing separators are removed and one is put back, so "D:\yedek\" and "D:\yedek" give the
    // same path. The root "/" becomes empty here and still yields "/name.bak".
    while (k.endsWith(ayrac))
        k.chop(1);
    return k + ayrac + ad + QStringLiteral(".bak");
}

QString YedekleSQL(const QString& veriTabani, const QString& dosya)
{
    // NOINIT leaves earlier sets in the file, which is why GeriYukle has to look for the highest
    // Position.
    return QStringLiteral("BACKUP DATABASE ") + KoseliAd(veriTabani) + QStringLiteral(" TO DISK = ") + NMetin(dosya) +
           QStringLiteral(" WITH NOFORMAT, NOINIT, NAME = N'VelkoraDB-Full Database Backup', SKIP, NOREWIND, "
                          "NOUNLOAD, STATS = 10");
}

QString YedekVarMiSQL(const QString& veriTabani, const QString& dosya)
{
    // Type 'D' is a full database backup. The path is compared as text with the one the server
    // recorded, so the check needs the same spelling that was given to BACKUP.
    return QStringLiteral("SELECT COUNT(*) AS Adet FROM msdb.dbo.backupset s INNER JOIN msdb.dbo.backupmediafamily m "
                          "ON m.media_set_id = s.media_set_id WHERE s.type = 'D' AND s.database_name = ") +
           NMetin(veriTabani) + QStringLiteral(" AND m.physical_device_name = ") + NMetin(dosya);
}

QString YedekBaslikSQL(const QString& dosya)
{
    return QStringLiteral("RESTORE HEADERONLY FROM DISK = ") + NMetin(dosya);
}

QString CevrimdisiSQL(const QString& veriTabani)
{
    return QStringLiteral("ALTER DATABASE ") + KoseliAd(veriTabani) + QStringLiteral(" SET OFFLINE WITH ROLLBACK IMMEDIATE");
}

QString GeriYukleSQL(const QString& veriTabani, const QString& dosya, int yedekNo)
{
    // arg() applies to the last literal alone, so a "%1" inside the database name or path is left
    // as it is.
    return QStringLiteral("RESTORE DATABASE ") + KoseliAd(veriTabani) + QStringLiteral(" FROM DISK = ") + NMetin(dosya) +
           QStringLiteral(" WITH FILE = %1, NOUNLOAD, STATS = 10").arg(yedekNo);
}

QString CevrimiciSQL(const QString& veriTabani)
{
    return QStringLiteral("ALTER DATABASE ") + KoseliAd(veriTabani) + QStringLiteral(" SET ONLINE");
}

QString ElleIliskilendirSQL(const QString& veriTabani, const QString& mdfYolu)
{
    const QString klasor = SQLServerDosyalari::Klasoru(mdfYolu);
    QString ad = SQLServerDosyalari::DosyaAdi(mdfYolu);
    // Cuts the extension at the last dot; a dot in first place is kept as part of the name.
    // "D:\veri\Firma.mdf" gives Firma.mdf and Firma.ldf in D:\veri.
    if (const qsizetype nokta = ad.lastIndexOf(u'.'); nokta > 0)
        ad.truncate(nokta);
    return QStringLiteral("CREATE DATABASE ") + KoseliAd(veriTabani) + QStringLiteral(" ON (FILENAME = ") +
           NMetin(SQLServerDosyalari::Yol(klasor, ad + QStringLiteral(".mdf"))) + QStringLiteral("), (FILENAME = ") +
           NMetin(SQLServerDosyalari::Yol(klasor, ad + QStringLiteral(".ldf"))) + QStringLiteral(") FOR ATTACH");
}

QString VeriTabaniSilSQL(const QString& veriTabani)
{
    return QStringLiteral("DROP DATABASE ") + KoseliAd(veriTabani);
}

QStringList LogKucultSQL(const QString& veriTabani, const QString& dosyaAdi)
{
    const QString db = KoseliAd(veriTabani);
    // Run these in order on one connection: DBCC SHRINKFILE works on the current database, which
    // USE selects. Simple recovery lets the log be truncated but breaks the log backup chain, so
    // log backups need a new full or differential backup afterwards. Stopping before the last
    // statement leaves the database in simple recovery.
    return {QStringLiteral("USE ") + db, QStringLiteral("ALTER DATABASE ") + db + QStringLiteral(" SET RECOVERY SIMPLE WITH NO_WAIT"),
            QStringLiteral("DBCC SHRINKFILE(") + NMetin(dosyaAdi + QStringLiteral("_log")) + u')',
            QStringLiteral("ALTER DATABASE ") + db + QStringLiteral(" SET RECOVERY FULL WITH NO_WAIT")};
}

Yurutucu BaglantiYurutucusu(vn::db::Connection& c)
{
    // Captures the connection by reference, so it must outlive the returned executor.
    return [&c](const QString& sql, QList<QVariantMap>* satirlar, QString* hata) {
        QSqlQuery q = c.query(sql);
        if (q.lastError().isValid()) {
            if (hata)
                *hata = c.lastError();
            return false;
        }
        if (satirlar)
            satirlar->clear();
        // Every result of the batch: the server reports progress as results
        // and ends its work only when they are read.
        do {
            // Decided anew for each result, since a batch can mix row sets with results that have
            // no rows. Rows of several results are collected in the same list.
            const bool okunacak = satirlar && q.isSelect();
            while (q.next()) {
                if (!okunacak)
                    continue;
                const QSqlRecord r = q.record();
                QVariantMap satir;
                for (int i = 0; i < r.count(); ++i)
                    satir.insert(r.fieldName(i), r.value(i));
                satirlar->append(satir);
            }
        } while (q.nextResult());
        // An error can surface only while the later results are read, so a good start alone does
        // not count as success.
        if (q.lastError().isValid()) {
            if (hata)
                *hata = q.lastError().text();
            return false;
        }
        return true;
    };
}

TSonuc YedekAl(const Yurutucu& y, const QString& veriTabani, const QString& dosya, bool gunluk)
{
    TSonuc s;
    if (gunluk) {
        QList<QVariantMap> satirlar;
        // If the history cannot be read, no backup is made: the result carries the query's error.
        if (!sqlYedekAdim(y, YedekVarMiSQL(veriTabani, dosya), s, &satirlar))
            return s;
        if (!satirlar.isEmpty() && satirlar.first().value(QStringLiteral("Adet")).toInt() > 0) {
            s.tamam = true;
            s.zatenVar = true;
            return s;
        }
    }
    s.tamam = sqlYedekAdim(y, YedekleSQL(veriTabani, dosya), s);
    return s;
}

TSonuc GeriYukle(const Yurutucu& y, const QString& veriTabani, const QString& dosya)
{
    TSonuc s;
    // The file is read by the server: a missing or unreadable file stops here,
    // with the database untouched.
    QList<QVariantMap> setler;
    if (!sqlYedekAdim(y, YedekBaslikSQL(dosya), s, &setler))
        return s;
    // Sets at positions 1, 2 and 3 give yedekNo 3, restored with FILE = 3.
    for (const QVariantMap& set : setler)
        s.yedekNo = qMax(s.yedekNo, set.value(QStringLiteral("Position")).toInt());
    // Checked before the database is taken offline, so a file without sets leaves it running.
    if (s.yedekNo < 1) {
        s.hata = QStringLiteral("Yedekleme dosyasında geri yüklenecek yedek bulunamadı: ") + dosya;
        return s;
    }
    if (!sqlYedekAdim(y, CevrimdisiSQL(veriTabani), s))
        return s;
    if (sqlYedekAdim(y, GeriYukleSQL(veriTabani, dosya, s.yedekNo), s)) {
        s.tamam = true;
        return s;
    }
    // A failed restore must not leave the database offline.
    sqlYedekAdim(y, CevrimiciSQL(veriTabani), s);
    // tamam stays false even when the database came back online, because the restore itself
    // failed.
    return s;
}

}  // namespace SQLYedek
