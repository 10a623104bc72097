#pragma once

#include "platform/private_files.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

namespace velkin {

// Writes a file whole or not at all: the content goes to a new file beside
// the target that replaces it in one step, and only when every write, the
// flush and the sync to disk succeeded. Otherwise the old file stays as it
// was and nothing is left beside it. Every failure is checked here, since
// Qt 6.4's QSaveFile::commit() succeeds after a failed final flush of its
// buffer (a full disk then leaves a short or empty file).
//
// A new file gets `permissions` (private by default); a file replaced keeps
// the mode its user gave it, unless `always` asks for `permissions`.
class WholeFile {
public:
    enum class ModeOf { NewFile, Always };

    explicit WholeFile(const QString& path, QFileDevice::Permissions permissions = kPrivateFilePermissions,
                       ModeOf modeOf = ModeOf::NewFile);
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    bool open();
    // Collected and written in large pieces; false once anything failed.
    bool write(QByteArrayView bytes);
    // For writers that need a device (pictures). Unbuffered, so every
    // failed write is seen by commit().
    QIODevice* device() { return &file_; }
    // Puts the file in place; false (old file untouched) when anything
    // failed since open().
    bool commit();

private:
    bool writeOut();

    QSaveFile file_;
    QFileDevice::Permissions permissions_;
    ModeOf modeOf_;
    QByteArray pending_;
    bool failed_ = false;
};

// The whole of `bytes` as the file's content.
bool writeWholeFile(const QString& path, const QByteArrayView bytes,
                    QFileDevice::Permissions permissions = kPrivateFilePermissions,
                    WholeFile::ModeOf modeOf = WholeFile::ModeOf::NewFile);

// A file that a library wrote under a temporary name takes the target's
// place: synced to disk first, then renamed over the target in one step.
// On failure the temporary file is removed and the target left as it was.
bool replaceWithWritten(const QString& written, const QString& target);

} // namespace velkin
