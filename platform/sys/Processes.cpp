/*
 * Starts programs and documents, finds and ends processes, and reads the system's name, using Qt,
 * POSIX signals and Linux's /proc. list() takes a snapshot of /proc, the two find functions filter
 * it by name or by file, and the terminateAll pair passes the matches one by one to terminate().
 * Processes may end between these steps, so a missing /proc entry is an ordinary case. No state is
 * kept between calls.
 */
#include "platform/sys/Processes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace vn::sys {

namespace {

QString withoutExe(const QString& name)
{
    return name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) ? name.chopped(4) : name;
}

// An unreadable file gives an empty string, the same as an empty one; callers treat both as "not
// known".
QString readSmallFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.read(4096));
}

// Alive and not a zombie waiting to be reaped.
bool isRunning(qint64 pid)
{
    // Signal 0 only tests whether the process exists. Failing for lack of permission still proves
    // that it does, so only ESRCH counts as gone.
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    const QString stat = readSmallFile(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.isEmpty())
        return ::kill(pid_t(pid), 0) == 0;
    // The line reads "pid (name) state ...", and the name may itself contain blanks and brackets,
    // so the last bracket counts. In "42 (a) b) Z 1" it is at 8 and the state at 10: Z, a zombie.
    // A line without a bracket counts as running.
    const qsizetype close = stat.lastIndexOf(u')');
    const QChar state = close >= 0 && close + 2 < stat.size() ? stat.at(close + 2) : QChar();
    return state != u'Z' && state != u'X';
}

bool waitGone(qint64 pid, int ms)
{
    QDeadlineTimer deadline(ms);
    // The process is checked before the deadline, so even a wait of 0 ms looks once.
    while (isRunning(pid)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

QString unquote(QString v)
{
    v = v.trimmed();
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) {
        const QChar q = v.front();
        v = v.mid(1, v.size() - 2);
        // Only double quotes know escapes: a backslash is dropped and the character after it kept,
        // so "a \"b\"" becomes a "b". Text in single quotes is taken as it stands, and a backslash
        // at the very end stays.
        if (q == u'"') {
            QString out;
            for (qsizetype i = 0; i < v.size(); ++i) {
                if (v[i] == u'\\' && i + 1 < v.size())
                    ++i;
                out += v[i];
            }
            v = out;
        }
    }
    return v;
}

}  // namespace

bool Processes::startDetached(const QString& program, const QStringList& args, const QString& workDir, qint64* pid,
                              QString* error)
{
    QString dir = workDir;
    if (dir.isEmpty() && program.contains(u'/'))
        dir = QFileInfo(program).absolutePath();
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    if (!dir.isEmpty())
        p.setWorkingDirectory(dir);
    // The caller's pid is written only on success.
    qint64 id = 0;
    if (!p.startDetached(&id)) {
        if (error)
            *error = QStringLiteral("%1 çalıştırılamadı: %2").arg(program, p.errorString());
        return false;
    }
    if (pid)
        *pid = id;
    return true;
}

bool Processes::openDocument(const QString& pathOrUrl)
{
    // Without "://" the argument is a path, made absolute against the current folder.
    const QUrl url = pathOrUrl.contains(QLatin1String("://")) ? QUrl(pathOrUrl)
                                                              : QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath());
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool Processes::open(const QString& file, const QStringList& args, const QString& workDir, QString* error)
{
    const QFileInfo fi(file);
    // A bare name counts as a program only if nothing in the current folder has that name; a
    // non-executable file there is opened as a document even if PATH has a program so called. args
    // and workDir matter only for programs.
    const bool program = (fi.isFile() && fi.isExecutable())
        || (!file.contains(u'/') && !fi.exists() && !QStandardPaths::findExecutable(file).isEmpty());
    if (program)
        return startDetached(file, args, workDir, nullptr, error);
    if (openDocument(file))
        return true;
    if (error)
        *error = QStringLiteral("%1 açılamadı.").arg(file);
    return false;
}

RunResult Processes::runAndWait(const QString& program, const QStringList& args, const QString& workDir,
                                int timeoutMs)
{
    RunResult r;
    QProcess p;
    // The child uses our own input and output channels, so nothing it prints is captured in the
    // result.
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.setInputChannelMode(QProcess::ForwardedInputChannel);
    QString dir = workDir;
    if (dir.isEmpty() && program.contains(u'/'))
        dir = QFileInfo(program).absolutePath();
    if (!dir.isEmpty())
        p.setWorkingDirectory(dir);
    // A group of its own, so that a time-out ends what it started as well.
    p.setChildProcessModifier([] { ::setpgid(0, 0); });
    p.start(program, args);
    if (!p.waitForStarted(-1)) {
        r.errorText = QStringLiteral("%1 çalıştırılamadı: %2").arg(program, p.errorString());
        return r;
    }
    r.started = true;
    // Counted from the successful start; the wait for the start itself has no limit.
    QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(timeoutMs));
    while (!p.waitForFinished(50)) {
        // waitForFinished() also returns false when the process is no longer running, for instance
        // because its end was noticed while events were processed. Without this check the loop
        // would go on until the time-out.
        if (p.state() == QProcess::NotRunning)
            break;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        if (deadline.hasExpired()) {
            // The child leads its own group, so its pid is also the group's id, and the negative
            // value signals all members. It is read before the kill, while QProcess still knows
            // it.
            const qint64 pid = p.processId();
            if (pid > 1)  // never 0: that would be our own group
                ::kill(-pid_t(pid), SIGKILL);
            p.kill();
            p.waitForFinished(2000);
            r.errorText = QStringLiteral("%1 süresinde bitmedi.").arg(program);
            return r;
        }
    }
    // A crash counts as finished too; errorText tells it from a normal end.
    r.finished = true;
    r.exitCode = p.exitCode();
    if (p.exitStatus() == QProcess::CrashExit)
        r.errorText = QStringLiteral("%1 beklenmedik biçimde sonlandı.").arg(program);
    return r;
}

std::vector<ProcessInfo> Processes::list()
{
    std::vector<ProcessInfo> out;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& e : entries) {
        bool ok = false;
        const qint64 pid = e.toLongLong(&ok);
        if (!ok || pid <= 0)
            continue;
        ProcessInfo info;
        info.pid = pid;
        info.executable = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
        // The kernel adds this 10-character ending when the file was removed or replaced while
        // running. Cutting it lets such a process still match its old path.
        if (info.executable.endsWith(QLatin1String(" (deleted)")))
            info.executable.chop(10);
        // The link is unreadable for many processes of other users and absent for kernel threads;
        // comm then supplies the short name. If both are empty, as for a process that has just
        // ended, the entry is skipped.
        if (!info.executable.isEmpty())
            info.name = QFileInfo(info.executable).fileName();
        else
            info.name = readSmallFile(QStringLiteral("/proc/%1/comm").arg(pid)).trimmed();
        if (!info.name.isEmpty())
            out.push_back(std::move(info));
    }
    return out;
}

std::vector<ProcessInfo> Processes::findByExecutableName(const QString& name)
{
    std::vector<ProcessInfo> out;
    const QString wanted = withoutExe(name.trimmed());
    if (wanted.isEmpty())
        return out;
    const auto same = [&](const QString& s) { return withoutExe(s).compare(wanted, Qt::CaseInsensitive) == 0; };
    for (ProcessInfo& p : list()) {
        // With only the short name known, a wanted name over 15 characters could match just its
        // beginning, so it is not matched at all.
        bool match;
        if (!p.executable.isEmpty())
            match = same(p.name) || same(p.executable);
        else  // the kernel's short name is cut at 15 characters
            match = wanted.size() <= 15 && same(p.name);
        if (match)
            out.push_back(std::move(p));
    }
    return out;
}

std::vector<ProcessInfo> Processes::findByExecutablePath(const QString& path)
{
    std::vector<ProcessInfo> out;
    const QString given = path.trimmed();
    if (given.isEmpty())
        return out;
    QStringList files;
    // Tries the path as given and with ".exe" removed or added: "/opt/a.exe" also tries "/opt/a",
    // and the reverse. Missing files have no canonical path and drop out; links are resolved
    // because /proc names the real file.
    for (const QString& candidate : {given, withoutExe(given) == given ? given + QStringLiteral(".exe") : withoutExe(given)}) {
        const QString real = QFileInfo(candidate).canonicalFilePath();
        if (!real.isEmpty() && !files.contains(real))
            files << real;
    }
    if (files.isEmpty())
        return out;
    const uint self = ::geteuid();
    for (ProcessInfo& p : list()) {
        // /proc/<pid> belongs to the process's user.
        if (p.executable.isEmpty() || !files.contains(p.executable)
            || QFileInfo(QStringLiteral("/proc/%1").arg(p.pid)).ownerId() != self)
            continue;
        out.push_back(std::move(p));
    }
    return out;
}

bool Processes::terminate(qint64 pid, int graceMs)
{
    // kill() takes 0 and negative numbers as whole process groups, and 1 is the init process.
    if (pid <= 1)
        return false;
    // A process already gone gives false: nothing was ended by this call.
    if (!isRunning(pid))
        return false;
    if (::kill(pid_t(pid), SIGTERM) != 0)
        return false;
    if (waitGone(pid, graceMs))
        return true;
    // The signal can fail because the process ended just after the grace period, which still
    // counts as success.
    if (::kill(pid_t(pid), SIGKILL) != 0)
        return !isRunning(pid);
    return waitGone(pid, 2000);
}

bool Processes::terminateAll(const QString& name, bool includeSelf)
{
    const QString wanted = name.trimmed().isEmpty() ? ownExecutableName() : name;
    const qint64 self = QCoreApplication::applicationPid();
    bool found = false;
    bool result = false;
    bool selfToo = false;
    // Matches are ended one after another, each with its own grace period. Our own process is put
    // off, since ending it first would leave the rest running.
    for (const ProcessInfo& p : findByExecutableName(wanted)) {
        if (p.pid == self) {
            selfToo = includeSelf;
            continue;
        }
        found = true;
        result = terminate(p.pid);
    }
    // Signalled directly, as terminate() would wait here for our own end. It does not count as
    // found, so the result is false when no other process matched.
    if (selfToo)
        ::kill(pid_t(self), SIGTERM);
    return found && result;
}

bool Processes::terminateAllAt(const QString& path)
{
    const qint64 self = QCoreApplication::applicationPid();
    bool found = false;
    bool result = false;
    for (const ProcessInfo& p : findByExecutablePath(path)) {
        if (p.pid == self)
            continue;
        found = true;
        result = terminate(p.pid);
    }
    return found && result;
}

QString Processes::ownExecutableName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

OsInfo Processes::osInfo(const QString& osReleasePath)
{
    OsInfo info;
    QStringList candidates;
    if (!osReleasePath.isEmpty())
        candidates << osReleasePath;
    else
        candidates << QStringLiteral("/etc/os-release") << QStringLiteral("/usr/lib/os-release");
    // The first file that opens is used alone; the second is not merged in.
    for (const QString& path : candidates) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromUtf8(f.read(64 * 1024)).split(u'\n');
        for (const QString& line : lines) {
            // Split at the first "=", so a value may contain more of them; lines without a key are
            // skipped.
            const qsizetype eq = line.indexOf(u'=');
            if (line.trimmed().startsWith(u'#') || eq <= 0)
                continue;
            const QString key = line.left(eq).trimmed();
            const QString value = unquote(line.mid(eq + 1));
            if (key == QLatin1String("ID"))
                info.id = value;
            else if (key == QLatin1String("NAME"))
                info.name = value;
            else if (key == QLatin1String("VERSION_ID"))
                info.versionId = value;
            else if (key == QLatin1String("PRETTY_NAME"))
                info.prettyName = value;
        }
        break;
    }
    return info;
}

QString Processes::osShortName(const QString& osReleasePath)
{
    const OsInfo info = osInfo(osReleasePath);
    // The first word of the name is enough: "Debian GNU/Linux" with version "12" gives "Debian
    // 12". Without a name the id stands in, and without a version the name stands alone.
    QString name = info.name.section(u' ', 0, 0, QString::SectionSkipEmpty);
    if (name.isEmpty())
        name = info.id;
    if (name.isEmpty())
        return QStringLiteral("Unknown");
    return info.versionId.isEmpty() ? name : name + u' ' + info.versionId;
}

}  // namespace vn::sys
