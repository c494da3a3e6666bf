/*
 * Builds absolute paths for the files the programs write and finds the read-only files shipped
 * with them. Writable paths are joined below one root, with ".." resolved on the text before the
 * join. Nothing is cached, so a changed environment variable counts from the next call.
 */
#include "platform/sys/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vn::sys {

namespace {

// Path below a root with "." and ".." resolved inside it only.
QString below(const QString& root, const QString& relative)
{
    QStringList kept;
    for (const QString& part : ProgramFolders::toLocalSeparators(relative).split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            // With nothing left to remove, ".." is dropped, so "a/../../b" gives root/b and not a
            // path above the root.
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept << part;
    }
    return kept.isEmpty() ? root : root + u'/' + kept.join(u'/');
}

}  // namespace

QString ProgramFolders::toLocalSeparators(const QString& path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

QString ProgramFolders::writableRoot()
{
    QString root = qEnvironmentVariable("VNUVESTA_HOME");
    if (root.trimmed().isEmpty())
        root = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/VNuvesta");
    // A relative VNUVESTA_HOME is taken from the current working folder.
    root = QDir::cleanPath(QDir(root).absolutePath());
    return root;
}

QString ProgramFolders::writablePath(const QString& relative)
{
    return below(writableRoot(), relative);
}

QString ProgramFolders::mapWindowsPath(const QString& windowsPath)
{
    QString p = windowsPath.trimmed();
    // "C:\Veri" leaves "\Veri"; below() then skips the empty part before the separator.
    if (p.size() >= 2 && p[1] == u':' && p[0].isLetter())
        p = p.mid(2);
    return below(writableRoot(), p);
}

QStringList ProgramFolders::sharedSearchPaths()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    return {exeDir, QDir::cleanPath(exeDir + QStringLiteral("/../share/vnuvesta"))};
}

QString ProgramFolders::sharedFile(const QString& name)
{
    if (name.isEmpty())
        return {};
    for (const QString& dir : sharedSearchPaths()) {
        const QString candidate = dir + u'/' + toLocalSeparators(name);
        // isFile() passes over a folder of the same name, so the search goes on.
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

}  // namespace vn::sys
