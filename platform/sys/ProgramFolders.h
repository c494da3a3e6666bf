#pragma once

#include <QString>
#include <QStringList>

namespace vn::sys {

// Where the programs keep their files on Linux.
//
// Writable root: $VNUVESTA_HOME when set, otherwise "VNuvesta" in the user's
// XDG data folder (~/.local/share/VNuvesta). Shipped read-only files: beside
// the executable (build tree), otherwise in the install's share/vnuvesta.
class ProgramFolders {
public:
    // Absolute, without a trailing separator. Not created here.
    static QString writableRoot();

    // root + "/" + relative; backslashes count as separators, so
    // "\\Veri" and "Yazdir\\Yedek" work as the Windows texts are written.
    static QString writablePath(const QString& relative);

    // A Windows path such as "C:\\VelkoraDB\\Yedek" below the writable root
    // (drive letter dropped: root/VelkoraDB/Yedek). ".." cannot climb out of
    // the root.
    static QString mapWindowsPath(const QString& windowsPath);

    // Folders searched for shipped files, in order.
    static QStringList sharedSearchPaths();

    // The first existing file of that name in the shared folders; empty when
    // there is none.
    static QString sharedFile(const QString& name);

    // Backslashes to '/', doubled separators kept as the callers join them
    // (the file system reads them as one).
    static QString toLocalSeparators(const QString& path);
};

}  // namespace vn::sys
