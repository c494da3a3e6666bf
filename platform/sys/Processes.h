#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace vn::sys {

struct ProcessInfo {
    qint64 pid = 0;
    QString name;        // file name of the executable (or the kernel's short name)
    QString executable;  // full path; empty when it cannot be read
};

struct RunResult {
    bool started = false;
    bool finished = false;  // false on time-out
    int exitCode = -1;
    QString errorText;  // why it could not start, or how it ended abnormally
};

struct OsInfo {
    QString id;         // "debian"
    QString name;       // "Debian GNU/Linux"
    QString versionId;  // "12"
    QString prettyName;
};

// Starting programs and documents, the process list, ending processes.
class Processes {
public:
    // Starts a program without waiting. The working folder is the given one
    // or, when empty, the program's own folder (current folder for a bare
    // name found on PATH).
    static bool startDetached(const QString& program, const QStringList& args = {}, const QString& workDir = {},
                              qint64* pid = nullptr, QString* error = nullptr);

    // Opens a document or URL with the desktop's handler.
    static bool openDocument(const QString& pathOrUrl);

    // An executable file is started, anything else opened as a document.
    static bool open(const QString& file, const QStringList& args = {}, const QString& workDir = {},
                     QString* error = nullptr);

    // Starts and waits for the end, processing the thread's events every
    // 50 ms so that windows stay responsive. timeoutMs < 0 waits for ever;
    // on time-out the process and what it started are killed.
    static RunResult runAndWait(const QString& program, const QStringList& args = {}, const QString& workDir = {},
                                int timeoutMs = -1);

    // Running processes from /proc.
    static std::vector<ProcessInfo> list();

    // Processes whose executable's file name or full path equals the name,
    // ignoring case; a trailing ".exe" on either side is ignored.
    static std::vector<ProcessInfo> findByExecutableName(const QString& name);

    // This user's processes whose executable is exactly the file at `path`
    // (links resolved; a ".exe" on the path is optional), never matched by
    // name: a program of the same name elsewhere, or another user's, is not
    // one of them. Empty when the path names no file.
    static std::vector<ProcessInfo> findByExecutablePath(const QString& path);

    // SIGTERM, then SIGKILL after graceMs. True when the process is gone.
    // Never signals pid 0, 1 or negative ids (process groups).
    static bool terminate(qint64 pid, int graceMs = 3000);

    // Ends every process of that executable name (empty: our own executable);
    // our own process last, or not at all without includeSelf. The result is
    // that of the last termination; false when none was found.
    static bool terminateAll(const QString& name, bool includeSelf = true);

    // Ends every process of findByExecutablePath but our own. True when one
    // was found and the last one ended.
    static bool terminateAllAt(const QString& path);

    static QString ownExecutableName();

    // From /etc/os-release (or /usr/lib/os-release).
    static OsInfo osInfo(const QString& osReleasePath = {});
    // "Debian 12"; "Unknown" when nothing can be read.
    static QString osShortName(const QString& osReleasePath = {});
};

}  // namespace vn::sys
