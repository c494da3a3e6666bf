/*
 * Loads a text file as a list of its lines and saves such a list as UTF-8, one entry per line.
 * Failures give std::nullopt or false, with a Turkish message if the caller passed error.
 */
#include "platform/sys/LineListFile.h"

#include "platform/sys/CodePage1254.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace vn::sys {

std::optional<QStringList> LineListFile::load(const QString& path, QString* error)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1 dosyası okunamadı: %2")
                         .arg(path, QFileInfo::exists(path) ? f.errorString() : QStringLiteral("dosya yok"));
        return std::nullopt;
    }
    const QString text = CodePage1254::decodeUtf8Or1254(f.readAll());
    // An empty file is a success without lines, distinct from the std::nullopt of a failed read.
    if (text.isEmpty())
        return QStringList();
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    // The final break leaves an empty piece that is no line: "a\n\n" splits into "a", "", "" and
    // gives "a" and one blank line.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool LineListFile::save(const QString& path, const QStringList& lines, QString* error)
{
    const QFileInfo fi(path);
    // The write bits stand for the read-only attribute; access() alone
    // would let root write anyway.
    constexpr auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup
                               | QFileDevice::WriteOther;
    if (fi.exists() && (!fi.isWritable() || !(fi.permissions() & writeBits))) {
        if (error)
            *error = QStringLiteral("%1 dosyasına yazılamıyor: dosya salt okunur.").arg(path);
        return false;
    }
    if (!QDir().mkpath(fi.absolutePath())) {
        if (error)
            *error = QStringLiteral("%1 klasörü oluşturulamadı.").arg(fi.absolutePath());
        return false;
    }
    QString text;
    for (QString line : lines) {
        // A break inside an entry would turn it into two lines on the next load. The pair is
        // replaced first, so it leaves one blank.
        line.replace(QLatin1String("\r\n"), QLatin1String(" "));
        line.replace(u'\r', u' ');
        line.replace(u'\n', u' ');
        text += line;
        text += u'\n';
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit()) {
        if (error)
            *error = QStringLiteral("%1 dosyasına yazılamadı: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

std::optional<QStringList> LineListFile::loadOrCreate(const QString& path, const QStringList& defaults,
                                                      QString* error)
{
    // Defaults go only into a missing file, so a list the user emptied stays empty. The result is
    // read back from disk either way.
    if (!QFileInfo::exists(path) && !save(path, defaults, error))
        return std::nullopt;
    return load(path, error);
}

}  // namespace vn::sys
