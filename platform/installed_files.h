#pragma once

#include <QString>

namespace velkin {

// Files installed with the program: the executables in <prefix>/bin, the
// rest under <prefix>/share. They are found from the executable's own
// folder, so an install works under any prefix and a build never reads
// the source tree.

// The <prefix>/share of the install that holds `executable` (its path
// need not be canonical); "" when that folder does not exist.
QString installedShareFolder(const QString& executable);

// <prefix>/share/<relative> of that install when the file exists, else "".
QString installedFile(const QString& executable, const QString& relative);

// The same for the running program.
QString installedFile(const QString& relative);

// Whether desktops look for icons and menu entries in `shareFolder`: it is
// $XDG_DATA_HOME or one of $XDG_DATA_DIRS.
bool isDesktopDataFolder(const QString& shareFolder);

} // namespace velkin
