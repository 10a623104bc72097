/*
 * Finds executables beside the running one and ends processes by executable path. KillTask walks
 * the numbered /proc entries, keeps those whose owner is the current real user, and compares each
 * entry's exe link with the path it was given.
 */
#include "platform/sibling_process.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace velkin {

namespace {

// The executable of a process, "" when it cannot be read. A program file
// replaced since it started still counts as its old path.
QString executableOf(const QString& procEntry)
{
    QString target = QFile::symLinkTarget(procEntry + QStringLiteral("/exe"));
    const QLatin1String deleted(" (deleted)");
    // Linux appends this suffix to the exe link when the file has been removed or replaced.
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return target;
}

bool ownedByUs(const QString& procEntry)
{
    struct stat info {};
    // The owner of the /proc entry is compared with this process's real user id.
    return ::stat(QFile::encodeName(procEntry).constData(), &info) == 0 && info.st_uid == ::getuid();
}

} // namespace

QString runningExecutable()
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

QString siblingExecutable(const QString& name)
{
    return QFileInfo(runningExecutable()).dir().filePath(name);
}

int KillTask(const QString& executablePath)
{
    const QString wanted = QFileInfo(executablePath).absoluteFilePath();
    // Both forms are kept because the exe link holds the resolved path, which differs from the
    // absolute path when a symbolic link lies on the way.
    const QString canonical = QFileInfo(executablePath).canonicalFilePath();
    const pid_t self = ::getpid();
    int ended = 0;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const pid_t pid = pid_t(entry.toInt(&isPid));
        if (!isPid || pid == self)
            continue;
        const QString procEntry = proc.filePath(entry);
        if (!ownedByUs(procEntry))
            continue;
        const QString exe = executableOf(procEntry);
        if (exe.isEmpty() || (exe != wanted && exe != canonical))
            continue;
        // Counts only signals that were sent successfully; a process that ended in the meantime is
        // not counted.
        if (::kill(pid, SIGTERM) == 0)
            ++ended;
    }
    return ended;
}

} // namespace velkin
