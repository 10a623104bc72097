#pragma once

#include <QFileDevice>
#include <QString>

namespace velkin {

// The household's money records are for its user alone: folders the
// program makes for them are 0700, files 0600.
inline constexpr QFileDevice::Permissions kPrivateFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Makes the folder when missing, and each missing folder above it, all
// private. A folder already there is left as it is. False when there is
// no folder at the end.
bool makePrivateFolder(const QString& path);

// Creates a new empty private file; false when the file exists already or
// cannot be made. SQLite gives a book's side files the mode of the book.
bool createPrivateFile(const QString& path);

} // namespace velkin
