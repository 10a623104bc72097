#pragma once

#include <QString>

namespace velkin {

// The HTML manual the help command opens: the one installed with the
// program; else (a program run from its build folder) the program's own
// copied to appDir/help/, refreshing a copy left by an older version. ""
// when that cannot be written.
QString installHelpManual(const QString& appDir);

} // namespace velkin
