/*
 * Strips group and other rights: a umask covers files yet to be created, and permission changes
 * repair existing ones.
 */
#include "platform/sys/FileModes.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace vn::sys {

namespace {

constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                             | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

}  // namespace

unsigned restrictNewFilesToOwner()
{
    return static_cast<unsigned>(::umask(S_IRWXG | S_IRWXO));
}

bool makeOwnerOnly(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return true;
    // With nothing to remove no mode change is attempted, so a file that is already private
    // succeeds.
    if (!(info.permissions() & kOthers))
        return true;
    return QFile::setPermissions(path, info.permissions() & ~kOthers);
}

bool makeDatabaseOwnerOnly(const QString& path)
{
    bool ok = true;
    // The call stands left of && so that a failure on one file does not keep the rest from being
    // tried.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        ok = makeOwnerOnly(path + QLatin1String(suffix)) && ok;
    return ok;
}

bool isOwnerOnly(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !(info.permissions() & kOthers);
}

}  // namespace vn::sys
