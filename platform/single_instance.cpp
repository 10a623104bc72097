#include "platform/single_instance.h"

#include <QDir>
#include <QStandardPaths>

namespace velkin {

SingleInstance::SingleInstance(const QString& lockPath) : lock_(lockPath)
{
    // Only a lock whose owner has died is stale, however old it is.
    lock_.setStaleLockTime(0);
}

bool SingleInstance::acquire()
{
    return lock_.isLocked() || lock_.tryLock(0);
}

QString SingleInstance::defaultLockPath(const QString& program)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(program + QStringLiteral(".lock"));
}

} // namespace velkin
