#include "platform/single_instance.h"

#include "platform/private_files.h"

#include <QDir>
#include <QFileInfo>

namespace velkin {

SingleInstance::SingleInstance(const QString& lockPath) : path_(lockPath), lock_(lockPath)
{
    // Only a lock whose owner has died is stale, however old it is.
    lock_.setStaleLockTime(0);
}

bool SingleInstance::acquire()
{
    if (lock_.isLocked())
        return true;
    return makePrivateFolder(QFileInfo(path_).absolutePath()) && lock_.tryLock(0);
}

QString SingleInstance::lockPathFor(const QString& appDir, const QString& program)
{
    return QDir(appDir).filePath(QStringLiteral("database/") + program + QStringLiteral(".lock"));
}

} // namespace velkin
