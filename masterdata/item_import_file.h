#pragma once

#include <QString>

namespace velkin {

// The item import file in appDir: "科目明细.txt".
QString itemImportFilePath(const QString& appDir);

// Puts the shipped item list into appDir as the import file unless one is
// there already (the user's own list is never overwritten). False when it
// is missing and cannot be written.
bool installItemImportFile(const QString& appDir);

} // namespace velkin
