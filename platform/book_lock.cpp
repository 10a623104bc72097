#include "platform/book_lock.h"

#include "platform/private_files.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace velkin {

namespace {

constexpr int kPollMs = 100;

// Open-file-description locks: owned by the open file rather than the
// process, so threads and objects of one process see each other, and
// turning a shared lock into an exclusive one either succeeds or leaves
// the shared lock in place.
bool setLock(int fd, short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

} // namespace

BookLock::BookLock(QString lockPath) : path_(std::move(lockPath)) {}

BookLock::~BookLock()
{
    release();
}

QString BookLock::pathFor(const QString& bookPath)
{
    return bookPath + QStringLiteral(".inuse");
}

bool BookLock::take(Hold hold)
{
    if (hold == hold_)
        return true;
    if (hold == Hold::None) {
        release();
        return true;
    }
    if (fd_ < 0) {
        if (!makePrivateFolder(QFileInfo(path_).absolutePath()))
            return false;
        // Never removed: a lock file deleted while another process waits on
        // it would let two processes lock two different files.
        fd_ = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0)
            return false;
    }
    if (!setLock(fd_, hold == Hold::Exclusive ? F_WRLCK : F_RDLCK)) {
        if (hold_ == Hold::None)
            release();
        return false;
    }
    hold_ = hold;
    return true;
}

bool BookLock::waitFor(Hold hold, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs));
    while (!take(hold)) {
        if (deadline.hasExpired())
            return false;
        const qint64 left = deadline.remainingTime(); // -1: no end
        QThread::msleep(left < 0 ? kPollMs : std::clamp<qint64>(left, 1, kPollMs));
    }
    return true;
}

void BookLock::release()
{
    if (fd_ >= 0)
        ::close(fd_); // drops the lock with the file
    fd_ = -1;
    hold_ = Hold::None;
}

} // namespace velkin
