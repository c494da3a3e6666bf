/*
 * Creates the settings database and its one table. A new file is built complete under a temporary
 * name beside the target and then renamed, so the final path doesn't show a half-made file. The
 * table step takes an open connection, so it can also be run on a database that already exists.
 */
#include "common/AyarDosyasi.h"

#include "platform/db/AccessSql.h"

#include <QFile>
#include <QFileInfo>

bool AyarTablosuOlustur(vn::db::Connection& baglanti, QString* hata)
{
    // The single arg() call fills both %1 marks, giving the two text columns the same collation.
    const QString harmanlama = QString::fromLatin1(vn::db::kTurkishCollation);
    const QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS VNuvestaAyar (KxmID integer, "
                                       "AyarID INTEGER PRIMARY KEY AUTOINCREMENT, AyarKodu VarChar(225) COLLATE %1, "
                                       "DegerTXT NText COLLATE %1, Sifreli Bit NOT NULL DEFAULT 0)")
                            .arg(harmanlama);
    if (!baglanti.exec(sql)) {
        if (hata)
            *hata = baglanti.lastError();
        return false;
    }
    baglanti.invalidateMetadata();
    return true;
}

bool AyarDosyasiOlustur(const QString& yol, QString* hata)
{
    // An existing file counts as success; its contents are not checked here.
    if (QFileInfo::exists(yol))
        return true;
    const QString gecici = yol + QStringLiteral(".yeni");
    const auto temizle = [&gecici] {
        for (const QString& ek : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
            QFile::remove(gecici + ek);
    };
    // Leftovers of an interrupted run would otherwise be opened as the new database.
    temizle();
    bool tamam = false;
    {
        // The connection lives only in this block, so it is closed before the file is renamed.
        vn::db::ConnectionParams p;
        p.kind = vn::db::Kind::Local;
        p.path = gecici;
        QString acmaHatasi;
        auto c = vn::db::Connection::open(p, &acmaHatasi);
        if (!c) {
            if (hata)
                *hata = acmaHatasi;
        } else {
            tamam = AyarTablosuOlustur(*c, hata);
            // One self-contained file, without a write-ahead log beside it.
            tamam = tamam && c->exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
            // A message already set by the table step is kept.
            if (!tamam && hata && hata->isEmpty())
                *hata = c->lastError();
        }
    }
    if (tamam) {
        // It holds scrambled connection passwords: readable by its owner only.
        QFile::setPermissions(gecici, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Another program may have made the file meanwhile: theirs stays.
        tamam = QFile::rename(gecici, yol) || QFileInfo::exists(yol);
        if (!tamam && hata)
            *hata = QStringLiteral("%1 yazılamadı").arg(yol);
    }
    // After a successful rename the main file is already gone; otherwise the unused copy is
    // removed.
    temizle();
    return tamam;
}
