/*
 * Writes a file through QSaveFile so that it replaces its target in one step, checking each step
 * itself. open() sets the permissions and write() gathers bytes in pending_ until a piece is full.
 * commit() writes the rest, flushes, syncs and only then commits. failed_ holds the first failure,
 * so later writes do nothing and commit() discards the temporary file. writeWholeFile runs open,
 * write and commit once, and replaceWithWritten syncs a file written elsewhere and renames it over
 * the target.
 */
#include "platform/whole_file.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace velkin {

namespace {

// Pieces handed to the system at once.
constexpr qsizetype kPiece = 64 * 1024;

// Opens the path only to fsync it. close() runs even when fsync fails, and either failure gives
// false.
bool syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

} // namespace

WholeFile::WholeFile(const QString& path, QFileDevice::Permissions permissions, ModeOf modeOf)
    : file_(path), permissions_(permissions), modeOf_(modeOf)
{
}

WholeFile::~WholeFile()
{
    if (file_.isOpen())
        file_.cancelWriting(); // the temporary file goes when the object does
}

bool WholeFile::open()
{
    // QSaveFile gives its new file the mode of the file it replaces.
    const bool keepMode = modeOf_ == ModeOf::NewFile && QFile::exists(file_.fileName());
    // keepMode holds only for ModeOf::NewFile over an existing file; then QSaveFile's copied mode
    // stands and permissions_ is not applied.
    failed_ = !file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
              || (!keepMode && !file_.setPermissions(permissions_));
    return !failed_;
}

bool WholeFile::writeOut()
{
    if (!failed_ && !pending_.isEmpty())
        failed_ = file_.write(pending_) != pending_.size();
    pending_.clear();
    return !failed_;
}

bool WholeFile::write(QByteArrayView bytes)
{
    if (failed_)
        return false;
    pending_.append(bytes);
    // Example: three writes of 30 KiB stay pending until the third makes 90 KiB, which passes
    // kPiece and goes out in one write.
    return pending_.size() < kPiece || writeOut();
}

bool WholeFile::commit()
{
    if (!file_.isOpen())
        return false;
    const bool written = writeOut() && file_.error() == QFileDevice::NoError && file_.flush()
                         && ::fsync(file_.handle()) == 0;
    if (!written) {
        file_.cancelWriting();
        file_.commit(); // removes the temporary file
        return false;
    }
    return file_.commit();
}

bool writeWholeFile(const QString& path, const QByteArrayView bytes, QFileDevice::Permissions permissions,
                    WholeFile::ModeOf modeOf)
{
    WholeFile file(path, permissions, modeOf);
    return file.open() && file.write(bytes) && file.commit();
}

bool replaceWithWritten(const QString& written, const QString& target)
{
    if (syncFile(written)
        && ::rename(QFile::encodeName(written).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    QFile::remove(written);
    return false;
}

} // namespace velkin
