/*
 * Asks SQL Server for its default folders and for the existence of a file, and splits and joins
 * server paths as plain text. The query functions only build statements; Klasorler and DosyaVar
 * send them through the given Okuyucu and read the single row by column position. A failed query
 * arrives as an empty row, which ends as empty folders or false.
 */
#include "common/SQLServerDosyalari.h"

#include "platform/db/Connection.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace SQLServerDosyalari {

namespace {

// An index beyond the row gives an invalid QVariant, which counts as null, so an empty row needs
// no check.
QString metin(const QVariantList& satir, int i)
{
    const QVariant v = satir.value(i);
    return v.isNull() ? QString() : v.toString().trimmed();
}

}  // namespace

// Klasorler reads these columns by position, 0 to 3, so their order must stay. SERVERPROPERTY
// returns sql_variant, hence the casts.
QString KlasorSorgusu()
{
    return QStringLiteral(
        "SELECT CAST(SERVERPROPERTY('InstanceDefaultDataPath') AS nvarchar(4000)) AS VeriKlasoru, "
        "CAST(SERVERPROPERTY('InstanceDefaultLogPath') AS nvarchar(4000)) AS LogKlasoru, "
        "CAST(SERVERPROPERTY('InstanceDefaultBackupPath') AS nvarchar(4000)) AS YedekKlasoru, "
        "(SELECT physical_name FROM sys.master_files WHERE database_id = 1 AND file_id = 1) AS MasterDosyasi");
}

QString YedekKlasoruSorgusu()
{
    return QStringLiteral("EXEC master.dbo.xp_instance_regread N'HKEY_LOCAL_MACHINE', "
                          "N'Software\\Microsoft\\MSSQLServer\\MSSQLServer', N'BackupDirectory'");
}

QString DosyaVarSorgusu()
{
    return QStringLiteral("EXEC master.dbo.xp_fileexist ?");
}

TSunucuKlasorleri Klasorler(const Okuyucu& oku)
{
    TSunucuKlasorleri k;
    if (!oku)
        return k;
    const QVariantList satir = oku(KlasorSorgusu(), {});
    k.veri = metin(satir, 0);
    if (k.veri.isEmpty())
        k.veri = Klasoru(metin(satir, 3));
    k.log = metin(satir, 1);
    if (k.log.isEmpty())
        k.log = k.veri;
    k.yedek = metin(satir, 2);
    // The registry is asked only if the first query returned a row; after a failed one there is no
    // second attempt.
    if (k.yedek.isEmpty() && !satir.isEmpty())
        k.yedek = metin(oku(YedekKlasoruSorgusu(), {}), 1);  // columns Value, Data
    return k;
}

bool DosyaVar(const Okuyucu& oku, const QString& yol)
{
    if (!oku || yol.isEmpty())
        return false;
    const QVariantList satir = oku(DosyaVarSorgusu(), {yol});
    // An empty answer reads as 0, so false also covers a query that failed.
    return satir.value(0).toInt() == 1 && satir.value(1).toInt() == 0;
}

QString Yol(const QString& klasor, const QString& dosyaAdi)
{
    if (klasor.isEmpty())
        return dosyaAdi;
    // A folder without any separator counts as Windows: "C:" and "a.mdf" give "C:\a.mdf".
    const bool windows = klasor.contains(u'\\') || !klasor.contains(u'/');
    const QChar ayrac = windows ? u'\\' : u'/';
    return (klasor.endsWith(ayrac) ? klasor : klasor + ayrac) + dosyaAdi;
}

QString Klasoru(const QString& yol)
{
    const qsizetype i = std::max(yol.lastIndexOf(u'\\'), yol.lastIndexOf(u'/'));
    return i > 0 ? yol.left(i) : QString();
}

QString DosyaAdi(const QString& yol)
{
    // Without a separator the index is -1, and mid(0) returns the whole text.
    return yol.mid(std::max(yol.lastIndexOf(u'\\'), yol.lastIndexOf(u'/')) + 1);
}

Okuyucu BaglantiOkuyucusu(vn::db::Connection& c)
{
    // Holds the connection by reference: it must outlive the returned reader.
    return [&c](const QString& sql, const QVariantList& params) {
        QSqlQuery q = c.query(sql, params);
        QVariantList satir;
        if (!q.isActive() || !q.next())
            return satir;
        for (int i = 0; i < q.record().count(); ++i)
            satir << q.value(i);
        return satir;
    };
}

}  // namespace SQLServerDosyalari
