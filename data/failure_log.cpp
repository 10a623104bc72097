/*
 * Appends entries to a size-capped text log and rotates it into numbered older files. A
 * process-wide path, guarded by one mutex, selects the log that the free functions write to. Until
 * setProcessFailureLog names a path, appends return false because the path is empty.
 */
#include "data/failure_log.h"

#include "platform/private_files.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace velkin {

namespace {

QMutex& processLogMutex()
{
    static QMutex mutex;
    return mutex;
}

QString& processLogPath()
{
    static QString path;
    return path;
}

QString olderFile(const QString& path, int n)
{
    return path + QLatin1Char('.') + QString::number(n);
}

} // namespace

FailureLog::FailureLog(QString path, qint64 fileLimit) : path_(std::move(path)), fileLimit_(fileLimit) {}

void FailureLog::rotate() const
{
    // With kOlderFiles at 2: path.2 is dropped, path.1 becomes path.2 and the live file becomes
    // path.1, so the next append starts a fresh file.
    QFile::remove(olderFile(path_, kOlderFiles));
    for (int n = kOlderFiles - 1; n >= 1; --n)
        QFile::rename(olderFile(path_, n), olderFile(path_, n + 1));
    QFile::rename(path_, olderFile(path_, 1));
}

bool FailureLog::append(const QString& entry) const
{
    if (path_.isEmpty())
        return false;
    // The log's folder is made inside the data home, never the home itself.
    const QFileInfo info(path_);
    const QString folder = info.absolutePath();
    // The folder is created only when its parent already exists, so an append fails when the data
    // home itself does not exist.
    if (!QFileInfo(folder).isDir()
        && !(QFileInfo(QFileInfo(folder).absolutePath()).isDir() && makePrivateFolder(folder)))
        return false;
    QByteArray bytes = entry.toUtf8();
    if (!bytes.endsWith('\n'))
        bytes.append('\n');
    // Rotation comes before the write, so one entry never spans two files.
    if (info.exists() && info.size() + bytes.size() > fileLimit_)
        rotate();
    if (!QFileInfo::exists(path_))
        createPrivateFile(path_);
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    return file.write(bytes) == bytes.size() && file.flush();
}

QString failureLogPathIn(const QString& appDir)
{
    return appDir + QStringLiteral("log/velkin.log");
}

void setProcessFailureLog(const QString& path)
{
    QMutexLocker lock(&processLogMutex());
    processLogPath() = path;
}

QString processFailureLogPath()
{
    QMutexLocker lock(&processLogMutex());
    return processLogPath();
}

bool appendToProcessFailureLog(const QString& entry)
{
    QMutexLocker lock(&processLogMutex());
    return FailureLog(processLogPath()).append(entry);
}

} // namespace velkin
